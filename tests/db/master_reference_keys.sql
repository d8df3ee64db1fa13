begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- The columns that name a master record are keys the database keeps. Every
-- column the delete checks read (master_reference_column, found from the
-- catalogue) is a key to the master's row that restricts its delete, or is
-- named below with why it cannot be one and how its writers and the delete
-- meet instead: 'held', its trigger holds the master's row as a row is
-- written (master_reference_hold, or an insert statement's rows at once);
-- 'range', the writer and the delete meet on the warehouse's row. A code
-- scoped through its document (its client is the document's), a history or
-- interface row kept as it came, a record naming one of its own kind: held
-- too, so every road of a delete meets every writer. 'read': a record that
-- outlives the master by design, which the screens' delete reads (a client
-- purge's authorisation, kept after the purge deletes the client).
-- Found also from the code: every column a procedure
-- writes from a master's argument is read by that master's delete check.
create temp table not_keyed(kind text, table_name text, column_name text, how text, reason text);
insert into not_keyed values
  -- every-client values and codes of no client
  ('CLIENT', 'cycle_count_plan', 'client', 'held', 'a plan for every client ("*")'),
  ('CLIENT', 'email_address', 'client', 'held', 'an address for every client ("*")'),
  ('CLIENT', 'email_schedule', 'client', 'held', 'a schedule for every client ("*")'),
  ('CLIENT', 'enhance_client_request', 'client', 'held', 'a request may name a client to come'),
  ('CLIENT', 'exchange_rate', 'client', 'held', 'a rate for every client ("*", "ALL")'),
  ('CLIENT', 'file_attachment', 'client', 'held', 'an attachment of no client'),
  ('CLIENT', 'job_rate_detail', 'client', 'held', 'a rate for every client'),
  ('CLIENT', 'label_user', 'client', 'held', 'a label for every client'),
  ('CLIENT', 'label_utility', 'client', 'held', 'a label for every client'),
  ('CLIENT', 'product_attribute_exclusion', 'client', 'held', 'an exclusion for every client'),
  ('CLIENT', 'product_size_color_class', 'client', 'held', 'a class list for every client'),
  ('CLIENT', 'report_template', 'client', 'held', 'a template for every client'),
  ('CLIENT', 'system_post_it', 'client', 'held', 'a note of no client'),
  ('CLIENT', 'transport_point', 'client', 'held', 'a point for every client'),
  ('CLIENT', 'stocktake_master', 'client', 'held', 'a count of all clients ("All Clients")'),
  ('CLIENT', 'realtime_order_alert', 'client', 'held', 'an alert for every client'),
  ('CLIENT', 'realtime_order_alerted', 'client', 'held', 'an alert for every client'),
  ('CLIENT', 'interface_file_register', 'client', 'held', 'an interface table keeps what a file held, as it came'),
  ('CLIENT', 'interface_queue', 'client', 'held', 'an interface table keeps what a file held, as it came'),
  ('CLIENT', 'interface_upload_msg', 'client', 'held', 'an interface table keeps what a file held, as it came'),
  ('CLIENT', 'stock_status_snapshot', 'client', 'held', 'a snapshot of stock as it stood, written from stock rows that name the client by their keys'),
  ('CLIENT', 'stock_status_snapshot_run', 'client', 'held', 'a snapshot run, written with its snapshot'),
  ('CLIENT', 'utility_authorisation_use', 'client', 'read', 'the record of a client purge''s authorisation outlives the purged client: no hold, no guard'),
  ('CUSTOMER', 'cycle_count_plan', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'email_address', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'label_user', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'label_utility', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'product_attribute_exclusion', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'report_template', 'customer', 'held', 'beside a client that may be every client'),
  ('CUSTOMER', 'stock_status_snapshot', 'customer', 'held', 'a snapshot of stock as it stood'),
  ('ITEM', 'cycle_count_plan', 'item_no', 'held', 'beside a client that may be every client'),
  ('ITEM', 'label_user', 'item_no', 'held', 'beside a client that may be every client'),
  ('ITEM', 'product_attribute_exclusion', 'item_no', 'held', 'beside a client that may be every client'),
  ('ITEM', 'stock_status_snapshot', 'item_no', 'held', 'a snapshot of stock as it stood'),
  -- stock owners: the client itself, a customer or a stock owner of the client's list
  ('CUSTOMER', 'client_stockowner', 'stock_owner', 'held', 'a stock owner: the client itself, a customer or one of the client''s own list'),
  ('CUSTOMER', 'stock', 'customer', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'stock_count_line', 'customer', 'held', 'the counted stock''s owner'),
  ('CUSTOMER', 'receipt_master', 'customer', 'held', 'a receipt''s stock owner: the client itself or a customer'),
  ('CUSTOMER', 'receipt_detail', 'owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'receipt_asn_line', 'owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'purchase_order_line', 'owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'sales_order_line', 'stock_owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'kit_order', 'owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'kit_order_detail', 'owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'owner_trf_detail', 'orig_owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'owner_trf_detail', 'dest_owner', 'held', 'a stock owner: the client itself or a customer'),
  ('CUSTOMER', 'sales_order_master', 'customer', 'held', 'a transfer order''s customer is its client itself; any other code names a customer (refused otherwise)'),
  ('CUSTOMER', 'delivery_order', 'customer', 'held', 'a delivery order''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'delivery_package', 'customer', 'held', 'a package''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'delivery_pallet', 'customer', 'held', 'a delivered pallet''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'despatch_load', 'customer', 'held', 'a despatch load''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'invoice_master', 'customer', 'held', 'a invoice''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'sales_order_carton', 'customer', 'held', 'a carton''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'shipment_packing', 'customer', 'held', 'a shipment packing''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'shipment_packing_order', 'customer', 'held', 'a shipment packing order''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'truck_load_order', 'customer', 'held', 'a truck load order''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'batch_pick_order', 'customer', 'held', 'a batch pick order''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'shipment_container_pallet', 'customer', 'held', 'a container pallet''s customer is its order''s: the client itself for a transfer (refused otherwise)'),
  ('CUSTOMER', 'pallet', 'customer', 'held', 'a pallet''s stock owner: the client itself or a customer'),
  ('SUPPLIER', 'stock', 'supplier', 'held', 'kept when an ownership transfer gives the stock to another client, whose supplier it is not'),
  ('CUSTOMER', 'sales_order_master', 'dlvr_code', 'held', 'the customer''s own code, one of its addresses or another customer (refused otherwise)'),
  ('CUSTOMER', 'airwaybill_master', 'consignee', 'held', 'a consignee: a customer or one of its delivery addresses'),
  ('CUSTOMER', 'customer_master', 'stk_owner_group', 'held', 'a customer names itself as its own group: its delete would refuse itself'),
  -- carriers typed as free text
  ('ENTITY', 'airwaybill_master', 'carrier_via', 'held', 'an airline''s code as typed on the air waybill'),
  ('ENTITY', 'airwaybill_master', 'carrier_via_2', 'held', 'an airline''s code as typed on the air waybill'),
  ('ENTITY', 'airwaybill_master', 'carrier_via_3', 'held', 'an airline''s code as typed on the air waybill'),
  ('ENTITY', 'bill_lading', 'on_behalf_carrier', 'held', 'the carrier on whose behalf, as typed'),
  ('ENTITY', 'sales_transport_order', 'carrier', 'held', 'a fleet or carrier as typed'),
  ('ENTITY', 'delivery_order', 'carrier', 'held', 'a carrier typed as free text on the truck load, travelling with it'),
  ('ENTITY', 'despatch_load', 'carrier', 'held', 'a carrier typed as free text on the despatch screen'),
  ('ENTITY', 'despatch_load_pallet', 'carrier', 'held', 'a carrier typed as free text on the despatch screen'),
  ('ENTITY', 'sales_order_master', 'carrier', 'held', 'a carrier typed as free text on the order and its load'),
  ('ENTITY', 'truck_load', 'carrier', 'held', 'a carrier typed as free text on the truck load'),
  ('ENTITY', 'visitor_visit', 'company_id', 'held', 'a visitor''s company, which may be none of the entities'),
  ('ENTITY', 'acc_credit_note', 'billto_code', 'held', 'the billed partner: a client''s code or an entity'),
  ('ENTITY', 'acc_debit_note', 'bill_to', 'held', 'the billed partner: a client''s code or an entity'),
  ('ENTITY', 'acc_journal', 'partner', 'held', 'the partner posted to: a client''s code or an entity'),
  ('ENTITY', 'acc_open_item', 'partner', 'held', 'the partner posted to: a client''s code or an entity'),
  ('ENTITY', 'batch_pick_order', 'carrier', 'held', 'a carrier typed as free text'),
  ('ENTITY', 'delivery_package', 'carrier', 'held', 'a carrier or courier typed as free text'),
  ('ENTITY', 'job_cost_detail', 'service_provider', 'held', 'a service provider typed as free text'),
  ('ENTITY', 'job_rate_detail', 'service_provider', 'held', 'a service provider typed as free text'),
  ('ENTITY', 'purchase_order', 'carrier', 'held', 'a carrier typed as free text'),
  ('ENTITY', 'receipt_master', 'carrier', 'held', 'a carrier typed as free text'),
  ('ENTITY', 'shipment_container', 'carrier', 'held', 'a carrier typed as free text'),
  ('ENTITY', 'shipment_packing', 'carrier', 'held', 'a carrier typed as free text (DHL)'),
  ('ITEM', 'receipt_costing', 'item_no', 'held', 'a cost line''s code: an item, or a charge (FREIGHT) by its code type'),
  ('SUPPLIER', 'stock_serial', 'supplier', 'held', 'a serial''s supplier as its entry gives it'),
  ('ITEM', 'crm_service_parts', 'item_no', 'held', 'a service job''s part as the service records give it'),
  ('WAREHOUSE', 'crm_service_parts', 'warehouse', 'held', 'a service job''s part as the service records give it'),
  ('LOCATION', 'crm_service_parts', 'location', 'held', 'a service job''s part as the service records give it'),
  ('WAREHOUSE', 'user_group', 'warehouse', 'held', 'a group''s warehouse as the group screen types it'),
  ('WAREHOUSE', 'user_group_access', 'warehouse', 'held', 'a group''s warehouse as the group screen types it'),
  ('LOCATION', 'pallet', 'location', 'held', 'where a pallet stands: a location, or the dock or station a received pallet waits at'),
  ('LOCATION', 'works_orders', 'from_location', 'held', 'a location, or the dock or station (IN01) stock is put away from'),
  ('LOCATION', 'works_orders', 'to_location', 'held', 'a location, or the dock or station stock goes to'),
  ('LOCATION', 'works_order_task', 'from_location', 'held', 'a location, or the dock or station stock is put away from'),
  ('LOCATION', 'stock_count_line', 'location', 'held', 'the counted stock''s location as the stock record held it, kept when the stock moves on'),
  -- codes kept without their scope
  ('ITEM', 'airwaybill_detail', 'item_no', 'held', 'its client is its document''s, whose item lines name it by their keys'),
  ('ITEM', 'delivery_order_line', 'item_no', 'held', 'its client is its document''s; the line is made from picked stock, which names the item by its key'),
  ('LOCATION', 'attribute_series', 'location', 'held', 'a location code kept without its warehouse: held in every warehouse'),
  ('LOCATION', 'kit_order_set', 'location', 'held', 'a location code kept without its warehouse: held in every warehouse'),
  ('LOCATION', 'owner_trf_detail', 'location', 'held', 'a location code kept without its warehouse: held in every warehouse'),
  ('LOCATION', 'receipt_detail', 'location', 'held', 'a location code kept without its warehouse, given at check-in with the stock record standing there, whose key (stock.location) holds the location'),
  ('LOCATION', 'sales_order_line', 'location', 'held', 'a location code kept without its warehouse: held in every warehouse'),
  ('LOCATION', 'works_order_task', 'to_location', 'held', 'in the task''s destination warehouse, which may differ from the row''s warehouse'),
  ('LOCATION', 'stock_transaction', 'location', 'held', 'a transaction''s place: a location or the station stock came in at; written beside the stock record standing there, whose key (stock.location) the location''s delete meets'),
  ('WAREHOUSE', 'sales_transport_order', 'src_code', 'held', 'a pick-up point: a load point, a warehouse or a customer, typed with its address'),
  ('WAREHOUSE', 'warehouse', 'host_whse', 'held', 'a warehouse names itself as its own host: its delete would refuse itself'),
  ('WAREHOUSE', 'whse_move_import_line', 'new_warehouse', 'held', 'an import line keeps what its file held, as it came');

select is(array(select format('%s %s.%s', r.master, r.table_name, r.code_column) from master_reference_column r
                 where not r.keyed
                   and not exists (select 1 from not_keyed n where (n.kind, n.table_name, n.column_name)
                                                                 = (r.master, r.table_name, r.code_column))
                 order by 1),
          '{}'::text[], 'every column a delete check reads is a key to the master, or named with why it is not');
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from not_keyed n
                 where not exists (select 1 from master_reference_column r
                                    where (n.kind, n.table_name, n.column_name) = (r.master, r.table_name, r.code_column)
                                      and not r.keyed)
                 order by 1),
          '{}'::text[], 'each column named as no key is read by the delete check and has no key');

-- The tables a master's discovery leaves out as the master's own parts are
-- those its delete removes with it: the master's own table, a table whose
-- key to it deletes its rows, or one a procedure's delete of the master
-- deletes from (the body of a procedure that deletes from the master's
-- table). A table kept on record after the delete names the master and is
-- no part (an entity's issued waybills were left out so and never stopped
-- its delete).
create temp table master_table(kind text, table_name text);
insert into master_table values ('CLIENT', 'client_master'), ('CUSTOMER', 'customer_master'),
  ('ITEM', 'product_master'), ('SUPPLIER', 'supplier_master'), ('LOCATION', 'location'), ('WAREHOUSE', 'warehouse'),
  ('ENTITY', 'entity');
select is(array(select format('%s %s', m.kind, p.table_name)
                  from master_table m cross join lateral master_reference_parts(m.kind) p
                 where p.table_name <> m.table_name
                   and not exists (select 1 from pg_constraint f
                                    where f.conrelid = p.table_name::regclass and f.contype = 'f' and f.confdeltype = 'c'
                                      and f.confrelid in (select x.table_name::regclass from master_reference_parts(m.kind) x))
                   and not exists (select 1 from pg_proc d
                                    where d.pronamespace = 'public'::regnamespace
                                      and d.prosrc ~* ('\mdelete\s+from\s+' || m.table_name || '\M')
                                      and d.prosrc ~* ('\mdelete\s+from\s+' || p.table_name || '\M'))
                 order by 1),
          '{}'::text[], 'the parts a discovery leaves out are those the master''s delete removes with it');

-- By value: a column the discovery takes for a master's code by its name
-- whose stored codes name no record of the master but codes of a code list
-- (parameter) is that list's: keyed to the list, and left out of the
-- master's columns (a fixed asset's location is a code of the asset
-- locations list, "Main warehouse" among them, no location).
create temp table list_coded(kind text, table_name text, column_name text, list_codes text);
do $$
declare r record; v text;
begin
  for r in
    select m.master, m.table_name, m.code_column from master_reference_column m where not m.keyed
    union
    select v.kind, c.relname::text, a.attname::text
      from pg_constraint f join pg_class c on c.oid = f.conrelid
      join pg_attribute a on a.attrelid = f.conrelid and a.attnum = any (f.conkey)
      join (values ('LOCATION', array['location', 'from_location', 'to_location']),
                   ('WAREHOUSE', array['warehouse', 'to_warehouse', 'whse_dest', 'new_warehouse']),
                   ('ENTITY', array['carrier', 'entity_code', 'service_provider']),
                   ('ITEM', array['item_no']), ('SUPPLIER', array['supplier']),
                   ('CUSTOMER', array['customer', 'cust_no', 'consignee'])) v(kind, names) on a.attname = any (v.names)
     where f.contype = 'f' and f.confrelid = 'parameter'::regclass
  loop
    execute format('select string_agg(distinct p.param_group || '' '' || x.%1$I, '', '') from %2$I x
                     join parameter p on p.param_code = x.%1$I
                    where not exists (select 1 from %3$s m where m.%4$I = x.%1$I)',
                   r.code_column, r.table_name,
                   (select t.table_name from master_table t where t.kind = r.master),
                   case r.master when 'LOCATION' then 'location' when 'WAREHOUSE' then 'warehouse'
                                 when 'ENTITY' then 'entity_code' when 'CLIENT' then 'client'
                                 when 'CUSTOMER' then 'customer' when 'ITEM' then 'item_no' else 'supplier' end)
      into v;
    if v is not null then
      insert into list_coded values (r.master, r.table_name, r.code_column, v);
    end if;
  end loop;
end $$;
select ok(exists (select 1 from list_coded where (table_name, column_name) = ('acc_fixed_asset', 'location')),
          'a fixed asset''s location is found by its value, a code of the asset locations list');
select is(array(select format('%s %s.%s (%s)', l.kind, l.table_name, l.column_name, l.list_codes) from list_coded l
                 where not exists (select 1 from pg_constraint f join pg_attribute a on a.attrelid = f.conrelid
                                                                     and a.attnum = any (f.conkey)
                                    where f.conrelid = l.table_name::regclass and f.contype = 'f'
                                      and f.confrelid = 'parameter'::regclass and a.attname = l.column_name
                                      and not f.condeferrable)
                    or exists (select 1 from master_reference_column m
                                where (m.table_name, m.code_column) = (l.table_name, l.column_name))
                 order by 1),
          '{}'::text[], 'each column whose codes are a code list''s is keyed to the list, and no master''s');

-- Flags are no references: an item's owner and a pickface's preferred
-- location are Y/N.
select is(array(select format('%s %s.%s', r.master, r.table_name, r.code_column) from master_reference_column r
                 where (r.table_name, r.code_column) in (('product_master', 'owner'), ('product_pickface', 'prefer_location'))),
          '{}'::text[], 'an item''s owner and a pickface''s preferred location are flags, read by no delete check');

-- A held column holds the master's row on insert and on a change of its code
-- (a row's, master_reference_hold, or an insert statement's rows at once, the
-- functions master_reference_hold_statement_make writes).
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from not_keyed n
                 where n.how = 'held'
                   and (select count(*) from pg_trigger t
                         where t.tgrelid = n.table_name::regclass
                           and (t.tgfoid = 'master_reference_hold'::regproc
                                or t.tgfoid::regproc::text like 'master\_reference\_hold\_%' and t.tgtype & 1 = 0
                                   and t.tgnewtable is not null)
                           and (string_to_array(encode(t.tgargs, 'escape'), '\000'))[1:2] = array[n.kind, n.column_name])
                       <> 2
                 order by 1),
          '{}'::text[], 'each held column holds its master''s row when a row is written and when its code changes');
-- ... and that is every column a delete check reads without a key, found
-- from the catalogue alone: none is merely read.
select is(array(select format('%s %s.%s', r.master, r.table_name, r.code_column) from master_reference_column r
                 where not r.keyed
                   and not exists (select 1 from not_keyed n where (n.kind, n.table_name, n.column_name)
                                                                 = (r.master, r.table_name, r.code_column)
                                                             and n.how in ('range', 'read'))
                   and (select count(*) from pg_trigger t
                         where t.tgrelid = r.table_name::regclass
                           and (t.tgfoid = 'master_reference_hold'::regproc
                                or t.tgfoid::regproc::text like 'master\_reference\_hold\_%' and t.tgtype & 1 = 0
                                   and t.tgnewtable is not null)
                           and (string_to_array(encode(t.tgargs, 'escape'), '\000'))[1:2] = array[r.master, r.code_column])
                       <> 2
                 order by 1),
          '{}'::text[], 'every column a delete check reads is a key or held, on insert and on a change of its code');

-- Every new key restricts the master's delete, is checked at once and follows
-- a renamed code; none deletes or clears the rows naming the master.
select is(array(select f.conname::text from pg_constraint f
                 where f.contype = 'f' and f.conname like '%\_ref\_fkey'
                   and f.confrelid in ('client_master'::regclass, 'customer_master'::regclass, 'product_master'::regclass,
                                       'supplier_master'::regclass, 'location'::regclass, 'warehouse'::regclass,
                                       'entity'::regclass)
                   and (f.confdeltype not in ('a', 'r') or f.condeferrable or f.confupdtype <> 'c')
                 order by 1),
          '{}'::text[], 'the keys restrict the delete at once and follow a renamed code');

-- Found from the code: the columns a procedure writes from an argument that
-- names a master (p_client, p_customer, p_item, p_supplier, p_location,
-- p_warehouse, p_carrier, or a variable holding one as a key), in an insert's
-- values or an update's set, each read by that master's delete check, part of
-- the master's own record, or named below.
create function pg_temp.split_top(p text) returns text[] language plpgsql immutable as $$
declare d int := 0; cur text := ''; res text[] := '{}'; ch text; q boolean := false;
begin
  for i in 1..length(p) loop
    ch := substr(p, i, 1);
    if ch = '''' then q := not q; end if;
    if not q and ch = '(' then d := d + 1; elsif not q and ch = ')' then d := d - 1; end if;
    if d = 0 and not q and ch = ',' then res := res || btrim(cur, E' \n\t'); cur := ''; else cur := cur || ch; end if;
  end loop;
  return res || btrim(cur, E' \n\t');
end $$;
-- The text up to the parenthesis that closes the one opened just before it.
create function pg_temp.until_close(p text) returns text language plpgsql immutable as $$
declare d int := 1; ch text; q boolean := false;
begin
  for i in 1..length(p) loop
    ch := substr(p, i, 1);
    if ch = '''' then q := not q; end if;
    if not q and ch = '(' then d := d + 1;
    elsif not q and ch = ')' then d := d - 1; if d = 0 then return substr(p, 1, i - 1); end if; end if;
  end loop;
  return p;
end $$;
create temp table master_arg(kind text, pattern text);
insert into master_arg values ('CLIENT', '^p_client$'), ('CUSTOMER', '^p_(customer|cust|customer_code|consignee)$'),
  ('ITEM', '^p_(item|item_no|setcode|set_code)$'), ('SUPPLIER', '^p_supplier$'), ('LOCATION', '^p_(location|loc)$'),
  ('WAREHOUSE', '^p_(warehouse|whse)$'), ('ENTITY', '^p_(carrier|entity|entity_code)$'),
  -- the units, bill codes and quotations (read below, after the masters)
  ('UNIT', '^p_(uom|packing|pack_uom|input_uom|whole_uom|pick_uom|bill_uom|billing_uom|unit_uom)$'),
  ('BILL CODE', '^p_(bill_code|trx_code|charge_code|service_code)$'), ('QUOTATION', '^p_(quotation_no|quotation)$'),
  ('ZONE', '^p_(zone|zone_code|to_zone)$'),
  ('EQUIPMENT', '^p_(vehicle|vehicle_id|vehicle_no|truck|vessel|equipment|equipment_code)$'), ('ROUTE', '^p_(route|route_id)$'),
  ('STATION', '^p_(station|despatch_station)$');
-- a procedure's names for a master's code: the argument, and a variable set
-- from it as a key (v_client text := clean_key(p_client))
create temp table proc_name as
with arg as (
  select p.oid, p.proname::text as proname, lower(p.prosrc) as src, a.kind, n.name as arg
    from pg_proc p cross join lateral unnest(p.proargnames) n(name) join master_arg a on n.name ~ a.pattern
   where p.pronamespace = 'public'::regnamespace and p.prolang = (select l.oid from pg_language l where l.lanname = 'plpgsql')
)
select oid, proname, src, kind, arg as name from arg
union
select a.oid, a.proname, a.src, a.kind, m[1]
  from arg a cross join lateral regexp_matches(a.src, '(\w+)\s+text\s*:=\s*(?:clean_key|trim|upper|btrim)?\(?\s*'
                                                      || a.arg || '\M\s*\)?\s*;', 'g') m;
-- An expression that is the name itself, or the name as a key (trimmed,
-- upper case, a blank as null) or as a text (trimmed, a blank as null: a
-- code kept as typed is found too, and is a key or named with why not): not
-- a flag or a text made from it.
create function pg_temp.is_code_of(p_expr text, p_name text) returns boolean language sql immutable as $$
  select p_expr ~ ('^(?:(?:clean_key|clean_text|trim|btrim|upper|nullif|coalesce)\s*\(\s*)*' || p_name
                   || '(?:\s*\)|\s*,\s*[^,()]*)*\s*$')
$$;
create temp table written(proname text, kind text, table_name text, column_name text);
-- a column written from a column of another row (a copy: d.vehicle), by the
-- source column's name
create temp table copied(proname text, table_name text, column_name text, source_column text);
create function pg_temp.copy_of(p_expr text) returns text language sql immutable as $$
  select (regexp_match(p_expr, '^(?:(?:clean_key|clean_text|trim|btrim|upper|nullif|coalesce)\s*\(\s*)*\w+\.(\w+)(?:\s*\)|\s*,\s*[^,()]*)*\s*$'))[1]
$$;
do $$
declare
  r record; m text[]; cols text[]; vals text[]; s text; kv text[];
begin
  for r in select distinct oid, proname, src from proc_name loop
    -- (each insert by itself: the text from one "insert into" to the next,
    -- so that a greedy match of the first cannot take in the others)
    for m in select regexp_match(piece, '^(\w+)(?:\s+as\s+\w+)?\s*\(([^)]*)\)\s*values\s*\((.*)$')
               from regexp_split_to_table(r.src, '\minsert\s+into\s+') with ordinality t(piece, n)
              where n > 1 and piece ~ '^(\w+)(?:\s+as\s+\w+)?\s*\(([^)]*)\)\s*values\s*\(' loop
      cols := pg_temp.split_top(m[2]);
      vals := pg_temp.split_top(pg_temp.until_close(m[3]));
      continue when cardinality(cols) <> cardinality(vals);
      for i in 1..cardinality(cols) loop
        insert into written select r.proname, n.kind, m[1], cols[i] from proc_name n
         where n.oid = r.oid and pg_temp.is_code_of(vals[i], n.name);
        insert into copied select r.proname, m[1], btrim(cols[i], E' \n\t'), pg_temp.copy_of(btrim(vals[i], E' \n\t'))
         where pg_temp.copy_of(btrim(vals[i], E' \n\t')) is not null;
      end loop;
    end loop;
    -- (non-greedy from its first quantifier: a regular expression takes the
    -- greediness of its first, and a greedy one ran from a procedure's first
    -- update to its last "where", its later updates taken for the first's)
    for m in select regexp_matches(r.src, 'update\s+?(\w+)(?:\s+(?!set\M)\w+)?\s+set\s+(.*?)\s(?:where|from|returning)\M', 'g') loop
      foreach s in array pg_temp.split_top(m[2]) loop
        kv := regexp_match(s, '^(?:\w+\.)?(\w+)\s*=\s*(.*)$');
        continue when kv is null;
        insert into written select r.proname, n.kind, m[1], kv[1] from proc_name n
         where n.oid = r.oid and pg_temp.is_code_of(btrim(kv[2], E' \n\t'), n.name);
        insert into copied select r.proname, m[1], kv[1], pg_temp.copy_of(btrim(kv[2], E' \n\t'))
         where pg_temp.copy_of(btrim(kv[2], E' \n\t')) is not null;
      end loop;
    end loop;
  end loop;
end $$;
-- Written from a master's argument, and why no check of that master reads it.
create temp table written_not_read(kind text, table_name text, column_name text, reason text);
insert into written_not_read values
  ('CLIENT', 'receipt_master', 'customer', 'a transfer''s receipt is owned by its client itself (the row''s client column names it)'),
  ('CLIENT', 'sales_order_master', 'customer', 'a transfer order''s customer is its client itself (the row''s client column names it)'),
  ('LOCATION', 'acc_fixed_asset', 'location', 'a fixed asset''s location is a code of the asset locations list, keyed to it (below)');

select cmp_ok((select count(*) from written), '>', 100::bigint, 'the writes from a master''s argument are found in the code');
select is(array(select distinct format('%s %s.%s (%s)', w.kind, w.table_name, w.column_name, w.proname) from written w
                 where to_regclass(w.table_name) is not null
                   and w.kind in (select t.kind from master_table t)
                   and not exists (select 1 from master_reference_column r where (r.master, r.table_name, r.code_column)
                                                                              = (w.kind, w.table_name, w.column_name))
                   and not exists (select 1 from master_reference_parts(w.kind) p where p.table_name = w.table_name)
                   and not exists (select 1 from written_not_read n where (n.kind, n.table_name, n.column_name)
                                                                       = (w.kind, w.table_name, w.column_name))
                 order by 1),
          '{}'::text[], 'every column a procedure writes from a master''s argument is read by that master''s delete check');
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from written_not_read n
                 where not exists (select 1 from written w where (w.kind, w.table_name, w.column_name)
                                                              = (n.kind, n.table_name, n.column_name))
                 order by 1),
          '{}'::text[], 'each column named as written but not read is still written so');
-- The parse finds what the issue's cases write.
select ok(exists (select 1 from written w where (w.kind, w.table_name, w.column_name) = (k, t, c)), format('%s %s.%s is found', k, t, c))
  from (values ('ITEM', 'sales_order_line', 'item_no'), ('CUSTOMER', 'sales_order_master', 'customer'),
               ('WAREHOUSE', 'sales_order_master', 'warehouse')) v(k, t, c);

-- A new write naming nothing is refused by the key; the refusal of a held
-- column that must name a customer says so.
savepoint writes;
select throws_ok($$ insert into delivery_order (delivery_order_no, client, customer, status)
                    values ('DOKEY', 'ACME', 'NOSUCHCUST', 'DATA ENTRY') $$, '23503', null,
                 'a delivery order naming no customer is refused');
select throws_ok($$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
                    values ('ACME', 'SO-1001', 99, 'NOSUCHITEM', 'EA', 1, 'DATA ENTRY') $$, '23503', null,
                 'an order line naming no item is refused');
select throws_ok($$ insert into sales_order_master (client, order_no, customer, status)
                    values ('ACME', 'SOKEY', 'NOSUCHCUST', 'DATA ENTRY') $$, '23503',
                 'Error! NOSUCHCUST is no customer of client ACME.', 'an order naming no customer is refused, in words');
select lives_ok($$ insert into sales_order_master (client, order_no, customer, status)
                   values ('ACME', 'SOKEY2', 'ACME', 'DATA ENTRY') $$, 'a transfer order names its client as its customer');
select throws_ok($$ update sales_order_master set dlvr_code = 'NOWHERE' where client = 'ACME' and order_no = 'SOKEY2' $$,
                 '23503', 'Error! Delivery code NOWHERE is no customer of client ACME nor an address of customer ACME.',
                 'a delivery code naming nothing is refused, in words');
rollback to savepoint writes;

-- A key's or a hold's refusal of a save, in words (key_refusal, which the
-- wrapper of a changing call that takes a currency answers with); a
-- delete's, and a key to no master, keep the key's error.
create function pg_temp.refusal_of(p_sql text) returns text language plpgsql as $$
declare v_con text; v_table text; v_detail text; v_msg text;
begin
  execute p_sql;
  return 'no error';
exception when foreign_key_violation then
  get stacked diagnostics v_con = constraint_name, v_table = table_name, v_detail = pg_exception_detail,
                          v_msg = message_text;
  return coalesce(key_refusal(v_con, v_table, v_detail, v_msg), 'the key''s error');
end $$;
select is(pg_temp.refusal_of(q), e, d)
  from (values
    ($$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
        select client, order_no, 999, 'NOSUCHITEM', 'EA', 1, 'DATA ENTRY' from sales_order_master
         where client = 'ACME' order by order_no limit 1 $$,
     'Error! Item NOSUCHITEM does not exist.', 'an item a key names that is not there'),
    ($$ insert into stock_movement (movement_id, move_type, stock_id, client, item_no, moved_by, warehouse_before,
                                   location_before)
        overriding system value
        select 999000002, 'MOVE', s.stock_id, s.client, s.item_no, 'ADMIN', 'WH01', 'NOSUCH-LOC'
          from stock s where s.stock_id = (select min(stock_id) from stock where client = 'ACME') $$,
     'Error! Location NOSUCH-LOC does not exist.', 'a location a key names, beside its warehouse'),
    ($$ insert into sales_order_master (client, order_no, customer, status)
        values ('ACME', 'SOKEYR', 'NOSUCHCUST', 'DATA ENTRY') $$,
     'Error! NOSUCHCUST is no customer of client ACME.', 'a hold''s own words'),
    ($$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
        select client, order_no, 997, 'CEREAL-500', 'NOSUCHUOM', 1, 'DATA ENTRY' from sales_order_master
         where client = 'ACME' order by order_no limit 1 $$,
     'Error! Unit of Measure NOSUCHUOM does not exist.', 'a unit a key names that is not there'),
    ($$ insert into acc_credit_note_line (company, credit_note, dn_line_no, bill_code, unit_price, qty)
        select company, credit_note, 97, 'NOSUCHBC', 0, 1 from acc_credit_note where company = 'VANTREL'
         order by credit_note limit 1 $$,
     'Error! Bill code NOSUCHBC does not exist.', 'a bill code a key names, beside its company'),
    ($$ insert into acc_quotation_authorisation_use (log_id, company, quotation_no) values (999997, 'VANTREL', 'NOSUCHQ') $$,
     'Error! Quotation NOSUCHQ does not exist.', 'a quotation a key names, beside its company'),
    ($$ delete from product_master where (client, item_no) = (select s.client, s.item_no from stock s
                                                              where not master_reference_held_named('ITEM', s.client, s.item_no)
                                                              order by s.stock_id limit 1) $$,
     'the key''s error', 'a delete the key refuses keeps its error')) v(q, e, d);

-- The procedures that write an order's delivery code say the same before
-- they write (update_delivery_info, as the order header's save and the merge).
insert into sales_order_master (client, order_no, customer, status) values ('ACME', 'SOKEY3', 'FAIRMART', 'DATA ENTRY');
select is((select "SQLstatus" || ' ' || sqlmsg from update_delivery_info('ACME', 'FAIRMART', 'SOKEY3', c, date '2027-01-05',
             'To', '1 Street', null, 'Singapore', 'SG', '100001', null, null, null, 'ADMIN')), e, d)
  from (values ('FM-EAST', '0 Delivery address of SOKEY3 updated.', 'a delivery code that is an address of the customer is taken'),
               ('HOMEPLUS', '0 Delivery address of SOKEY3 updated.', 'so is another customer of the client'),
               ('NOWHERE', '-1 Error! Delivery code NOWHERE is no customer of client ACME nor an address of customer FAIRMART.',
                'a code that names nothing is refused, in words, before it is written')) v(c, e, d);
select is((select dlvr_code from sales_order_master where client = 'ACME' and order_no = 'SOKEY3'), 'HOMEPLUS',
          'and the refused one is not stored');

-- A user's web customer is a customer of the web client.
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from update_user('WEBKEY', 'Web user', 'Web-Pass-1', '',
            'GUESTS', null, 'N', 'Y', null, 30, 60, 10, 'ADMIN', 'WEB', 'N', 'N', 'N', 'ACME', 'BCUST', null) $$),
          '-1 Error! Web customer BCUST is no customer of web client ACME.', 'a web customer that does not exist is refused');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from update_user('WEBKEY', 'Web user', 'Web-Pass-1', '',
            'GUESTS', null, 'N', 'Y', null, 30, 60, 10, 'ADMIN', 'WEB', 'N', 'N', 'N', null, 'FAIRMART', null) $$),
          '-1 Error! Web customer FAIRMART is no customer of a web client.', 'so is one without its web client');
select matches(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from update_user('WEBKEY', 'Web user', 'Web-Pass-1', '',
            'GUESTS', null, 'N', 'Y', null, 30, 60, 10, 'ADMIN', 'WEB', 'N', 'N', 'N', 'ACME', 'FAIRMART', null) $$),
          '^\d+ ', 'a customer of the web client is taken');
select is((select web_client || ' ' || web_customer from user_profile where user_id = 'WEBKEY'), 'ACME FAIRMART',
          'and stored');

-- A fixed asset's location is a code of the asset locations list: a code
-- the list does not hold is refused and not stored, the list's code stays
-- while an asset names it; a location of a warehouse is no asset's.
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-KEY1',
            'Pallet wrapper', 'EQUIPMENT', 'OPS', date '2026-01-05', 5000, 500, 'STRAIGHT_LINE', '5', null, null, %L) $$, c)),
          e, d)
  from (values ('NOSUCHLOC', '-1 Error! Asset location NOSUCHLOC does not exist.', 'an asset location the list does not hold is refused'),
               ('A01-01-1', '-1 Error! Asset location A01-01-1 does not exist.', 'so is a warehouse''s location'),
               ('OFFICE', '0 Fixed asset FA-KEY1 saved.', 'a code of the list is taken')) v(c, e, d);
select is((select location from acc_fixed_asset where company = 'VANTREL' and asset_id = 'FA-KEY1'), 'OFFICE',
          'and only that one stored');
select throws_ok($$ update acc_fixed_asset set location = 'NOSUCHLOC' where asset_id = 'FA-KEY1' $$, '23503', null,
                 'the key refuses a write past the procedure');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from del_parameters('ASSET_LOCATION', 'OFFICE', 'ADMIN') $$),
          '-1 Error! Asset location OFFICE is named by fixed asset VANTREL FA-KEY1 and cannot be deleted.',
          'an asset location a fixed asset names stays, in words');
select is((select count(*) from master_reference_column where table_name = 'acc_fixed_asset'), 0::bigint,
          'a location''s or warehouse''s delete reads no fixed asset');

-- A courier's issued waybill numbers keep it: its delete is refused while
-- they are on record, and goes through without them.
insert into entity (entity_code, entity_name, entity_type) values ('WBKEY', 'Waybill courier', 'COURIER');
insert into waybill_issued (entity_code, waybill_no, waybill_id) values ('WBKEY', 7, 'WB0000007');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from entity_master_delete('WBKEY', 'ADMIN') $$),
          '-1 Error! Entity is named by issued waybill 7 (its entity code) and cannot be deleted.',
          'a courier with issued waybills on record stays');
select is((select count(*) from entity where entity_code = 'WBKEY'), 1::bigint, 'and is kept');
delete from waybill_issued where entity_code = 'WBKEY';
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from entity_master_delete('WBKEY', 'ADMIN') $$),
          '0 Entity WBKEY deleted.', 'one without them is deleted');

-- Units of measure, bill codes, quotations and zones. Each column that names
-- one, found by its name, by the codes its stored rows hold (a zone: of the
-- row's warehouse where the row has one; a column whose codes are all codes
-- of one code list, as a stock grade's A and B, is that list's) and by the
-- procedures that write it from such an argument (written, above), is a key
-- to the master's row (beside the row's company for a bill code or a
-- quotation, kept per billing company; beside its warehouse for a zone, kept
-- per warehouse) that restricts its delete at once, or
-- is named below: 'held', its writers and the master's delete meet on the
-- master's row (code_reference_hold, read by code_reference_in_use), or
-- 'none', it names no such master (with why). The master's own parts (the
-- rows its delete removes with it) are left out.
create temp table code_master(kind text, master regclass, code text, names text);
insert into code_master values
  ('UNIT', 'uom', 'uom', '(^|_)uom$|^packing$|^pack_uom$|^packing_type$|_packing$'),
  ('BILL CODE', 'acc_trx_code', 'trx_code', '^(bill_code|trx_code|charge_code)$'),
  ('QUOTATION', 'acc_service_quotation', 'quotation_no', '^(quotation_no|quote_no)$'),
  ('ZONE', 'zone', 'zone', '(^|_)zone(_code)?$'),
  ('EQUIPMENT', 'equipment', 'equipment_code', '^equipment_code$'),
  ('ROUTE', 'delivery_route', 'route_id', '^route_id$'),
  ('STATION', 'station', 'station', '^(receipt_station|despatch_grid)$');
create temp table code_not_keyed(kind text, table_name text, column_name text, how text, reason text);
insert into code_not_keyed values
  ('UNIT', 'acc_ap_detail', 'uom', 'held', 'a payable line''s unit as typed'),
  ('UNIT', 'enhance_client_request', 'uom', 'held', 'an enhancement request''s unit as typed'),
  ('UNIT', 'receipt_costing', 'uom', 'held', 'a cost line''s unit as typed (a charge''s too)'),
  ('UNIT', 'job_cost_detail', 'uom', 'held', 'a job''s unit as typed (HR)'),
  ('UNIT', 'job_rate_detail', 'uom', 'held', 'a job rate''s unit as typed (HR)'),
  ('UNIT', 'acc_billable_activity', 'bill_uom', 'held', 'a billing unit: of the billing units list (PLT, TRIP, MONTH ...)'),
  ('UNIT', 'acc_billable_activity', 'unit_uom', 'held', 'a billing unit: of the billing units list'),
  ('UNIT', 'acc_credit_note_line', 'bill_uom', 'held', 'a billing unit: of the billing units list'),
  ('UNIT', 'acc_debit_note_line', 'uom', 'held', 'a billing unit: of the billing units list (MONTH)'),
  ('UNIT', 'acc_service_bill_uom', 'bill_uom', 'held', 'the billing units list itself (PLT, M2, TRIP ... beside CTN, KG)'),
  ('UNIT', 'acc_service_quotation_detail', 'billing_uom', 'held', 'a billing unit: of the billing units list (LINE, PLT)'),
  ('UNIT', 'receipt_billable_activity', 'uom', 'held', 'a billing unit (PALLET, LINE, UNIT)'),
  ('UNIT', 'transport_order_line', 'uom', 'held', 'a billing unit (TRIP)'),
  ('UNIT', 'value_add_activity', 'uom', 'held', 'a billing unit (PLT)'),
  ('UNIT', 'value_add_service', 'uom', 'held', 'a billing unit (PLT)'),
  ('UNIT', 'label_user', 'uom', 'none', 'a flag (Y/N): whether the label shows the unit'),
  ('UNIT', 'label_utility', 'uom', 'none', 'a flag (Y/N): whether the label shows the unit'),
  ('UNIT', 'product_master', 'dual_uom', 'none', 'a flag (Y/N)'),
  ('UNIT', 'product_uom', 'lowest_uom', 'none', 'a flag (Y/N)'),
  ('UNIT', 'receipt_asn_line', 'ppq_packing', 'none', 'a code of the PPQ packing list'),
  ('UNIT', 'receipt_detail', 'ppq_packing', 'none', 'a code of the PPQ packing list'),
  ('UNIT', 'sales_order_line', 'ppq_packing', 'none', 'a code of the PPQ packing list'),
  ('UNIT', 'stock', 'ppq_packing', 'none', 'a code of the PPQ packing list'),
  ('UNIT', 'product_master', 'ship_packing', 'none', 'a shipping package as typed'),
  ('UNIT', 'shipment_packing_carton', 'ship_packing', 'none', 'a shipping package as typed'),
  ('UNIT', 'stock', 'item_size', 'none', 'a size (M)'),
  ('UNIT', 'sales_order_line', 'item_size', 'none', 'a size (M)'),
  ('BILL CODE', 'acc_billable_activity', 'bill_code', 'held', 'kept beside its client: the code of the client''s billing company'),
  ('BILL CODE', 'transport_order_line', 'bill_code', 'held', 'kept beside its client: the code of the client''s billing company'),
  ('BILL CODE', 'value_add_activity', 'bill_code', 'held', 'kept beside its client: the code of the client''s billing company'),
  ('BILL CODE', 'value_add_service', 'bill_code', 'held', 'kept beside its client: the code of the client''s billing company'),
  ('BILL CODE', 'job_cost_detail', 'service_code', 'held', 'a job''s service, kept beside its client: the code of the client''s billing company'),
  ('BILL CODE', 'job_rate_detail', 'service_code', 'held', 'a job rate''s service, kept beside its client: the code of the client''s billing company'),
  ('UNIT', 'delivery_pallet', 'packing_type', 'none', 'a packing type (PALLET, CARTON, UNIT), of the despatch screen''s list'),
  ('UNIT', 'label_utility', 'label_type', 'none', 'a kind of label (PALLET, CARTON ...)'),
  ('BILL CODE', 'acc_unbilled_quantity', 'bill_code', 'held', 'kept beside its client: the code of the client''s billing company'),
  ('UNIT', 'acc_unbilled_quantity', 'bill_uom', 'held', 'a billing unit: of the billing units list'),
  ('UNIT', 'acc_unbilled_quantity', 'unit_uom', 'held', 'an item''s unit as a billing computation found it, beside a billable activity''s'),
  ('BILL CODE', 'acc_journal_line', 'trx_code', 'held', 'kept beside its journal: the code of the journal''s company'),
  ('BILL CODE', 'airwaybill_etc_charge', 'charge_code', 'none', 'an airline''s charge code on the air waybill'),
  ('BILL CODE', 'airwaybill_master', 'charge_code', 'none', 'an airline''s charge code on the air waybill'),
  ('ZONE', 'product_zoning', 'zone', 'held', 'an item''s zones: a zone code kept without its warehouse, a zone of that code in any warehouse'),
  ('ZONE', 'works_order_task', 'to_zone', 'held', 'in the task''s destination warehouse, which may differ from the row''s warehouse'),
  ('ZONE', 'warehouse_cost', 'year_zone', 'held', 'a costing page''s zone; the same column holds a year on the warehouse page'),
  ('ZONE', 'receipt_master', 'zone', 'held', 'a receipt''s putaway zone; a cross-dock receipt''s names its despatch station'),
  ('ZONE', 'user_group_access', 'zone', 'held', 'beside the group''s warehouse as the group screen types it, which may name none'),
  ('ZONE', 'post_code_delivery_zone', 'delivery_zone', 'none', 'a delivery route (delivery_route), no storage zone'),
  ('ZONE', 'mra_detail', 'return_grade', 'none', 'the grade a return comes back in (A)'),
  ('ZONE', 'airwaybill_detail', 'weight_unit', 'none', 'an air waybill''s weight unit (K: kilograms)'),
  ('ZONE', 'airwaybill_detail', 'rate_class', 'none', 'an air waybill''s IATA rate class (Q: quantity rate)'),
  ('ZONE', 'airwaybill_detail', 'pay_mode', 'none', 'prepaid or collect (P)'),
  ('ZONE', 'bill_lading_charge', 'pay_mode', 'none', 'prepaid or collect (P)'),
  ('EQUIPMENT', 'receipt_master', 'vehicle', 'none', 'the number of the vehicle that brought a receipt in, typed (a supplier''s or a haulier''s)'),
  ('EQUIPMENT', 'receipt_master', 'vessel', 'none', 'the ship or flight that brought a receipt in, typed beside its voyage'),
  ('EQUIPMENT', 'visitor_visit', 'vehicle_no', 'none', 'a visitor''s own car plate, typed'),
  ('EQUIPMENT', 'transport_order_line', 'vehicle_no', 'none', 'a line''s prime mover or truck number, typed as the haulier gives it'),
  ('EQUIPMENT', 'trip_line', 'vehicle', 'none', 'a charter line''s vehicle number, typed beside its driver (a passenger''s or a cargo''s own)'),
  ('EQUIPMENT', 'sales_order_master', 'vessel', 'none', 'the ship or flight an order goes by, typed beside its voyage'),
  ('EQUIPMENT', 'shipment_packing', 'vessel', 'none', 'the ship or flight a packing goes by, typed beside its voyage'),
  ('EQUIPMENT', 'sales_transport_order', 'vessel_name', 'none', 'a transport order''s vessel name or flight number, typed'),
  ('EQUIPMENT', 'bill_lading', 'vessel', 'none', 'the ocean vessel''s name on a bill of lading, typed (no master lists sea vessels)'),
  ('EQUIPMENT', 'purchase_order', 'vessel', 'none', 'the vessel a purchase order ships by, typed'),
  ('UNIT', 'sales_order_master', 'packing_instruction', 'none', 'a packing instruction, typed'),
  ('STATION', 'kit_order', 'pack_station', 'none', 'the location a kit is packed at (its stock stands there)'),
  ('STATION', 'works_orders', 'to_location', 'none', 'a location'),
  ('STATION', 'works_order_task', 'to_location', 'none', 'a location'),
  ('STATION', 'location', 'location', 'none', 'the location a station''s stock stands at, of the station''s code'),
  ('STATION', 'station_history', 'station', 'none', 'a station''s history, kept as it came after the station goes'),
  ('STATION', 'user_login_event', 'station', 'none', 'the workstation a user signed on at');

-- The master's parts: its own table and the tables whose rows a key deletes
-- with it (a quotation's lines, tiers and terms).
create temp table code_part as
with recursive part(kind, t) as (
  select m.kind, m.master from code_master m
  union
  select p.kind, f.conrelid::regclass from part p join pg_constraint f on f.confrelid = p.t
   where f.contype = 'f' and f.confdeltype = 'c'
)
select kind, t::text as table_name from part;
create temp table code_column as
select m.kind, c.relname::text as table_name, a.attname::text as column_name, a.attnum, c.oid
  from code_master m cross join pg_class c join pg_attribute a on a.attrelid = c.oid
 where c.relnamespace = 'public'::regnamespace and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped
   and a.atttypid in ('text'::regtype, 'bpchar'::regtype)
   and not exists (select 1 from code_part p where p.kind = m.kind and p.table_name = c.relname::text);
-- found by the codes stored: every code in the column names the master
create temp table code_found(kind text, table_name text, column_name text, how text);
insert into code_found select kind, table_name, column_name, 'name' from code_column c
 where c.column_name ~ (select m.names from code_master m where m.kind = c.kind);
do $$
declare r record; v boolean;
begin
  for r in select c.*, m.master, m.code,
                  c.kind in ('ZONE', 'STATION') and exists (select 1 from pg_attribute w where w.attrelid = c.oid and w.attname = 'warehouse'
                                                                           and not w.attisdropped) as by_warehouse
             from code_column c join code_master m on m.kind = c.kind loop
    execute format('select count(*) > 0 and bool_and(exists (select 1 from %s m where m.%I = x.%I%s)) '
                   '  from %I x where nullif(btrim(x.%I), '''') is not null',
                   r.master, r.code, r.column_name, case when r.by_warehouse then ' and m.warehouse = x.warehouse' else '' end,
                   r.table_name, r.column_name) into v;
    if v and r.kind = 'ZONE' then
      -- a zone's short codes (A, B, P) are also a code list's (a grade):
      -- a column whose every code is of one list is that list's
      execute format('select exists (select 1 from (select distinct p.param_group from parameter p) g '
                     '  where not exists (select 1 from %I x where nullif(btrim(x.%I), '''') is not null '
                     '    and not exists (select 1 from parameter q where q.param_group = g.param_group '
                     '                                               and q.param_code = x.%I)))',
                     r.table_name, r.column_name, r.column_name) into v;
      v := not v;
    end if;
    if v then
      insert into code_found values (r.kind, r.table_name, r.column_name, 'value');
    end if;
  end loop;
end $$;
insert into code_found select distinct w.kind, w.table_name, w.column_name, 'written' from written w
  join code_column c on (c.kind, c.table_name, c.column_name) = (w.kind, w.table_name, w.column_name);
-- a key of the column (and its company) to the master's row, restricting its
-- delete at once
create temp table code_keyed as
select c.kind, c.table_name, c.column_name, f.conname::text as key_name
  from code_column c join code_master m on m.kind = c.kind
  join pg_constraint f on f.conrelid = c.oid and f.contype = 'f' and f.confrelid = m.master
 where f.confdeltype in ('a', 'r') and not f.condeferrable
   and exists (select 1 from unnest(f.conkey, f.confkey) u(ck, pk)
                join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
               where u.ck = c.attnum and pa.attname = m.code)
   and (select array_agg(pa.attname::text order by pa.attname) from unnest(f.confkey) u(pk)
          join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk)
       = case c.kind when 'UNIT' then array['uom'] when 'BILL CODE' then array['company', 'trx_code']
                     when 'ZONE' then array['warehouse', 'zone'] when 'EQUIPMENT' then array['equipment_code']
                     when 'ROUTE' then array['route_id'] when 'STATION' then array['station', 'warehouse']
                     else array['company', 'quotation_no'] end
   and (c.kind in ('UNIT', 'EQUIPMENT', 'ROUTE') or exists (select 1 from unnest(f.conkey, f.confkey) u(ck, pk)
                                     join pg_attribute ca on ca.attrelid = f.conrelid and ca.attnum = u.ck
                                     join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
                                    where pa.attname = case when c.kind in ('ZONE', 'STATION') then 'warehouse' else 'company' end
                                      and ca.attname = pa.attname));

-- found by what it is copied from: a column a procedure writes from a
-- column of the same name of another row that names the master, a key or
-- a column found above and not named as naming none (a delivery order's
-- vehicle from its load's)
insert into code_found
select distinct c.kind, c.table_name, c.column_name, 'copied' from copied x
  join code_column c on (c.table_name, c.column_name) = (x.table_name, x.column_name)
 where x.source_column = x.column_name
   and (exists (select 1 from code_keyed k where k.kind = c.kind and k.column_name = x.source_column
                                             and k.table_name <> c.table_name)
        or exists (select 1 from code_found f where f.kind = c.kind and f.column_name = x.source_column
                                                and f.table_name <> c.table_name and f.how <> 'copied'
                      and not exists (select 1 from code_not_keyed n where (n.kind, n.table_name, n.column_name, n.how)
                                                                         = (f.kind, f.table_name, f.column_name, 'none'))));

select ok(exists (select 1 from code_found f where (f.kind, f.table_name, f.column_name, f.how) = (k, t, c, h)),
          format('%s %s.%s is found by its %s', k, t, c, h))
  from (values ('UNIT', 'product_uom', 'packing', 'value'), ('UNIT', 'stock', 'packing', 'value'),
               ('UNIT', 'kit_order', 'uom', 'written'), ('UNIT', 'product_barcode', 'pack_uom', 'value'),
               ('BILL CODE', 'job_rate_detail', 'service_code', 'value'),
               ('BILL CODE', 'acc_credit_note_line', 'bill_code', 'value'),
               ('BILL CODE', 'value_add_activity', 'bill_code', 'written'),
               ('ZONE', 'location', 'zone', 'value'), ('ZONE', 'aisle_definition', 'zone', 'value'),
               ('ZONE', 'product_zoning', 'zone', 'value'), ('ZONE', 'receipt_master', 'zone', 'written'),
               ('ZONE', 'works_orders', 'zone', 'written'),
               ('EQUIPMENT', 'trip_master', 'vessel', 'value'), ('EQUIPMENT', 'fleet_job_assignment', 'vehicle_no', 'value'),
               ('EQUIPMENT', 'delivery_route', 'vehicle_id', 'written'),
               ('EQUIPMENT', 'sales_order_master', 'vehicle', 'written'), ('EQUIPMENT', 'truck_load', 'vehicle', 'written'),
               ('EQUIPMENT', 'batch_pick_order', 'vehicle', 'written'), ('ROUTE', 'shipment_packing', 'route', 'written'),
               ('EQUIPMENT', 'transport_order_line', 'vehicle_no', 'written'),
               ('EQUIPMENT', 'despatch_load', 'vehicle', 'written'), ('ROUTE', 'despatch_load_pallet', 'route', 'written'),
               ('EQUIPMENT', 'delivery_order', 'vehicle', 'copied'), ('ROUTE', 'delivery_order', 'route', 'copied'),
               ('EQUIPMENT', 'trip_line', 'vehicle', 'written'), ('EQUIPMENT', 'bill_lading', 'vessel', 'written'),
               ('ROUTE', 'post_code_delivery_zone', 'delivery_zone', 'value'), ('ROUTE', 'customer_delivery', 'route', 'value'),
               ('QUOTATION', 'acc_quotation_authorisation_use', 'quotation_no', 'name')) v(k, t, c, h);
select is(array(select distinct format('%s %s.%s', f.kind, f.table_name, f.column_name) from code_found f
                 where not exists (select 1 from code_keyed k where (k.kind, k.table_name, k.column_name)
                                                                  = (f.kind, f.table_name, f.column_name))
                   and not exists (select 1 from code_not_keyed n where (n.kind, n.table_name, n.column_name)
                                                                     = (f.kind, f.table_name, f.column_name))
                 order by 1),
          '{}'::text[], 'every column naming a unit, a bill code, a quotation or a zone is a key to it, or named with why not');
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from code_not_keyed n
                 where not exists (select 1 from code_found f where (f.kind, f.table_name, f.column_name)
                                                                 = (n.kind, n.table_name, n.column_name))
                    or exists (select 1 from code_keyed k where (k.kind, k.table_name, k.column_name)
                                                             = (n.kind, n.table_name, n.column_name))
                 order by 1),
          '{}'::text[], 'each column named as no key is found and has no key');
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from code_not_keyed n
                 where n.how = 'held'
                   and (select count(*) from pg_trigger t
                         where t.tgrelid = n.table_name::regclass and t.tgfoid = 'code_reference_hold'::regproc
                           and (string_to_array(encode(t.tgargs, 'escape'), '\000'))[1:2] = array[n.kind, n.column_name])
                       <> 2
                 order by 1),
          '{}'::text[], 'each held column holds the master''s row when a row is written and when its code changes');
-- Every key to a unit, bill code or quotation that is no part of it
-- restricts the delete at once, and each key and held column is read by an
-- index leading on its code.
select is(array(select format('%s.%s', f.conrelid::regclass, f.conname) from pg_constraint f join code_master m on m.master = f.confrelid
                 where f.contype = 'f' and (f.confdeltype not in ('a', 'r') or f.condeferrable)
                   and not exists (select 1 from code_part p where p.kind = m.kind and p.table_name = f.conrelid::regclass::text)
                 order by 1),
          '{}'::text[], 'the keys to units, bill codes, quotations and zones restrict the delete at once');
select is(array(select format('%s.%s', x.table_name, x.column_name)
                  from (select k.table_name, k.column_name from code_keyed k
                        union select n.table_name, n.column_name from code_not_keyed n where n.how = 'held') x
                 where not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid
                                                                                  and a.attnum = i.indkey[0]
                                    where i.indrelid = x.table_name::regclass and a.attname = x.column_name)
                 order by 1),
          '{}'::text[], 'each key and held column has an index leading on its code');

-- No road deletes a unit, a bill code or a quotation a row names: the
-- delete itself refuses a keyed one; the screens' deletes say so in words
-- for keyed and held ones alike; what nothing names is deleted.
select throws_ok($$ delete from uom where uom = 'CTN' $$, '23503', null,
                 'a unit that packings name is not deleted by a plain delete');
insert into uom (uom, description) values ('ZQU1', 'held'), ('ZQU2', 'free');
insert into acc_trx_code (company, trx_code, trx_descr) values ('VANTREL', 'ZQBC1', 'held'), ('VANTREL', 'ZQBC2', 'keyed'),
                                                             ('VTMY', 'ZQBC1', 'other company'), ('VANTREL', 'ZQBC3', 'free');
insert into value_add_service (client, bill_code, uom) values ('ACME', 'ZQBC1', 'ZQU1');
insert into acc_credit_note_line (company, credit_note, dn_line_no, bill_code, unit_price, qty)
select company, credit_note, 99, 'ZQBC2', 0, 1 from acc_credit_note where company = 'VANTREL' order by credit_note limit 1;
insert into acc_quotation_authorisation_use (log_id, company, quotation_no)
select 999999, company, quotation_no from acc_service_quotation where company = 'VANTREL' order by quotation_no limit 1;
select throws_ok($$ delete from acc_service_quotation q
                     where (q.company, q.quotation_no) in (select company, quotation_no from acc_quotation_authorisation_use
                                                            where log_id = 999999) $$,
                 '23503', null, 'nor a quotation whose activation''s authorisation is on record');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from %s $$, c)), e, d)
  from (values ($$del_uom('CTN', 'ADMIN')$$, '-1 Error! Unit of Measure is in use and cannot be deleted.',
                'a unit packings name stays, in words'),
               ($$del_uom('ZQU1', 'ADMIN')$$, '-1 Error! Unit of Measure is in use and cannot be deleted.',
                'so does one a billing unit names (held)'),
               ($$del_uom('ZQU2', 'ADMIN')$$, '0 Unit of Measure ZQU2 deleted.', 'a unit nothing names is deleted'),
               ($$acc_trx_code_delete('VANTREL', 'AR', 'ZQBC1', 'ADMIN')$$,
                '-1 Transaction code ZQBC1 is in use and cannot be deleted.',
                'a bill code a value-added service of a client of the company names stays (held)'),
               ($$acc_trx_code_delete('VANTREL', 'AR', 'ZQBC2', 'ADMIN')$$,
                '-1 Transaction code ZQBC2 is in use and cannot be deleted.', 'so does one a credit note line names (key)'),
               ($$acc_trx_code_delete('VTMY', 'AR', 'ZQBC1', 'ADMIN')$$, '0 Transaction code ZQBC1 deleted.',
                'the same code of another company, which no row of its own names, is deleted'),
               ($$acc_trx_code_delete('VANTREL', 'AR', 'ZQBC3', 'ADMIN')$$, '0 Transaction code ZQBC3 deleted.',
                'a bill code nothing names is deleted')) v(c, e, d);
select throws_ok($$ delete from uom where uom = 'ZQU1' $$, '23503',
                 'Error! Unit of Measure ZQU1 is in use and cannot be deleted.',
                 'a plain delete of a unit only a held column names is refused too');
select throws_ok($$ delete from acc_trx_code where company = 'VANTREL' and trx_code = 'ZQBC1' $$, '23503',
                 'Error! Transaction code ZQBC1 is in use and cannot be deleted.',
                 'so is one of a bill code only a held column names');
select throws_ok($$ update acc_credit_note_line set bill_code = 'NOSUCHBC' where bill_code = 'ZQBC2' $$, '23503', null,
                 'a credit note line naming no bill code is refused');
select throws_ok($$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
                    select client, order_no, 998, 'CEREAL-500', 'NOSUCHUOM', 1, 'DATA ENTRY' from sales_order_master
                     where client = 'ACME' order by order_no limit 1 $$, '23503', null,
                 'an order line naming no unit is refused');
-- Zones: the zone screen's delete and a plain delete refuse a zone a key or
-- a held column names (a zone code without its warehouse holds that code in
-- every warehouse; a cost row holds a zone only on the costing page, a
-- receipt but on a cross-dock receipt, whose zone is its despatch station);
-- the same code in another warehouse, which nothing names, and a zone
-- nothing names are deleted.
insert into zone (warehouse, zone) values ('WH01', 'ZQZ1'), ('WH01', 'ZQZ2'), ('WH01', 'ZQZ3'), ('WH01', 'ZQZ4'),
                                          ('WH01', 'ZQZ5'), ('WH01', '2031'), ('WH02', 'ZQZ2'), ('WH02', 'ZQZ6'),
                                          ('WH01', 'ZQZ7'), ('WH01', 'ZQZ8');
update works_orders set zone = 'ZQZ7'
 where works_order_no = (select min(works_order_no) from works_orders where warehouse = 'WH01');
insert into receipt_master (client, receipt_no, warehouse, zone, receipt_type) values ('ACME', 'RCZQZ8', 'WH01', 'ZQZ8', 'XDOCK-D');
insert into product_zoning (client, item_no, zone, seq_no) values ('ACME', 'CEREAL-500', 'ZQZ1', 9);
update receipt_master set zone = 'ZQZ2'
 where (client, receipt_no) = (select client, receipt_no from receipt_master where warehouse = 'WH01' order by receipt_no limit 1);
update works_order_task set to_zone = 'ZQZ4'
 where (works_order_no, task_no) = (select works_order_no, task_no from works_order_task
                                     where warehouse = 'WH01' and to_warehouse is null order by 1, 2 limit 1);
insert into warehouse_cost (warehouse, cost_kind, year_zone, whse_cost_code, amount)
values ('WH01', 'COSTING', 'ZQZ5', 'RENT', 1), ('WH01', 'WAREHOUSE', '2031', 'RENT', 1);
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from del_zone_details(%L, %L, 'ADMIN') $$, w, z)), e, d)
  from (values ('WH01', 'ZQZ1', '-1 Error! Zone ZQZ1 is in use and cannot be deleted.', 'a zone an item''s zoning names stays (held)'),
               ('WH01', 'ZQZ2', '-1 Error! Zone ZQZ2 is in use and cannot be deleted.', 'so does one a receipt names (held)'),
               ('WH01', 'ZQZ7', '-1 Error! Zone ZQZ7 is in use and cannot be deleted.', 'and one a works order names (key)'),
               ('WH01', 'ZQZ8', '0 Zone ZQZ8 deleted.', 'a cross-dock receipt''s zone is its despatch station: it holds no zone'),
               ('WH02', 'ZQZ2', '0 Zone ZQZ2 deleted.', 'the same code of another warehouse, which no row names, is deleted'),
               ('WH01', 'ZQZ4', '-1 Error! Zone ZQZ4 is in use and cannot be deleted.',
                'a zone a task takes stock to stays (held, in the task''s warehouse)'),
               ('WH01', 'ZQZ5', '-1 Error! Zone ZQZ5 is in use and cannot be deleted.', 'so does a costing page''s zone (held)'),
               ('WH01', '2031', '0 Zone 2031 deleted.', 'a year of the costs'' warehouse page names no zone'),
               ('WH01', 'ZQZ3', '0 Zone ZQZ3 deleted.', 'a zone nothing names is deleted')) v(w, z, e, d);
select throws_ok($$ delete from zone where warehouse = 'WH01' and zone = 'ZQZ1' $$, '23503',
                 'Error! Zone ZQZ1 is in use and cannot be deleted.',
                 'a plain delete of a zone only a held column names is refused');
select throws_ok($$ delete from zone where warehouse = 'WH01' and zone = 'ZQZ7' $$, '23503', null,
                 'so is one a key names');
select is(pg_temp.refusal_of($$ update works_orders set zone = 'ZQZ6' where zone = 'ZQZ7' $$),
          'Error! Zone ZQZ6 does not exist.', 'a works order naming a zone of another warehouse is refused, in words');
-- A costing page's zone typed on the costs screen is a zone of the
-- warehouse: one that is not (another warehouse's too) is refused in the
-- key's words and nothing is stored; a zone of the warehouse is saved.
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from warehouse_costs_update('ADMIN', 'WH01',
            'COSTING', %L, 'RENT', 'Rent', 'STORAGE', 10, null) $$, z)), e, d)
  from (values ('NOSUCHZ', '-1 Error! Zone NOSUCHZ does not exist.', 'a costing page''s zone that is no zone is refused'),
               ('ZQZ6', '-1 Error! Zone ZQZ6 does not exist.', 'so is one of another warehouse only'),
               ('zqz5', '0 Cost saved.', 'a zone of the warehouse, as typed, is saved')) v(z, e, d);
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from user_group_access_update('CLERKS', %L, %L,
            'S', 'ADMIN') $$, w, z)), e, d)
  from (values ('WH01', 'NOSUCHZ', '-1 Error! Zone NOSUCHZ does not exist.', 'a group''s zone right to no zone is refused'),
               ('WH01', 'ZQZ6', '-1 Error! Zone ZQZ6 does not exist.', 'so is one to a zone of another warehouse only')) v(w, z, e, d);
select is((select count(*) from user_group_access where groupid = 'CLERKS' and zone in ('NOSUCHZ', 'ZQZ6')), 0::bigint,
          'and neither is stored');
select is((select string_agg(year_zone, ',' order by year_zone) from warehouse_cost
            where warehouse = 'WH01' and cost_kind = 'COSTING' and year_zone in ('NOSUCHZ', 'ZQZ6', 'ZQZ5')),
          'ZQZ5', 'and only that one is stored');

-- Vehicles and delivery routes: the equipment screen's delete refuses, in
-- words, equipment a route, a transport order, a fleet job (a past one too)
-- or a trip names; the route screen's, a route a delivery point or a postal
-- code names; a plain delete is refused by the keys; what nothing names is
-- deleted. A write naming none is refused in words.
insert into equipment (equipment_code, equipment_type) values ('ZQTRK1', 'TRUCK'), ('ZQTRK2', 'TRUCK'), ('ZQVSL1', 'VESSEL');
insert into fleet_job_assignment (client, transport_order, vehicle_no)
select client, transport_order, 'ZQTRK1' from sales_transport_order order by client, transport_order limit 1;
insert into trip_master (trip_no, movement_type, vessel) values ('ZQTRIP1', 'SCHEDULED', 'ZQVSL1');
insert into delivery_route (route_id, warehouse) values ('ZQR1', 'WH01'), ('ZQR2', 'WH01'), ('ZQR3', 'WH01');
update customer_delivery set route = 'ZQR1'
 where (client, customer, delivery) = (select client, customer, delivery from customer_delivery order by 1, 2, 3 limit 1);
insert into post_code_delivery_zone (country_code, post_code, delivery_zone) values ('SG', 'ZQ0001', 'ZQR2');
select matches(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from %s $$, c)), e, d)
  from (values ($$delete_equipment('ZQTRK1', 'ADMIN')$$, '^-1 Error! Equipment ZQTRK1 is the truck of transport order\(s\) ',
                'a truck a past fleet job names stays, in words'),
               ($$delete_equipment('TRK01', 'ADMIN')$$, '^-1 Error! Equipment TRK01 is the ',
                'so does the truck of a route and a transport order'),
               ($$delete_equipment('ZQVSL1', 'ADMIN')$$, '^-1 Error! Equipment ZQVSL1 is the vessel of trip\(s\) ZQTRIP1\.$',
                'and a vessel a trip names'),
               ($$delete_equipment('ZQTRK2', 'ADMIN')$$, '^0 Equipment ZQTRK2 deleted\.$', 'equipment nothing names is deleted'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR1')$$, '^-1 Error! Route ZQR1 is in use\.$',
                'a route a delivery point names stays'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR2')$$, '^-1 Error! Route ZQR2 is in use\.$',
                'so does one a postal code names'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR3')$$, '^0 Route ZQR3 deleted\.$', 'a route nothing names is deleted')
       ) v(c, e, d);
select throws_ok(q, '23503', null, d)
  from (values ($$ delete from equipment where equipment_code = 'ZQTRK1' $$, 'a plain delete of a truck a fleet job names is refused'),
               ($$ delete from equipment where equipment_code = 'VSL02' $$, 'so is one of a vessel a trip names'),
               ($$ delete from delivery_route where route_id = 'ZQR1' $$, 'and one of a route a delivery point names'),
               ($$ delete from delivery_route where route_id = 'ZQR2' $$, 'and one of a route a postal code names')) v(q, d);
select is(pg_temp.refusal_of(q), e, d)
  from (values ($$ update trip_master set vessel = 'NOSUCHVSL' where trip_no = 'ZQTRIP1' $$, 'Error! Equipment NOSUCHVSL does not exist.',
                'a trip naming no vessel is refused, in words'),
               ($$ update sales_transport_order set vehicle_no = 'NOSUCHTRK' where vehicle_no = 'TRK01' $$,
                'Error! Equipment NOSUCHTRK does not exist.', 'so is a transport order naming no truck'),
               ($$ update post_code_delivery_zone set delivery_zone = 'NOSUCHR' where delivery_zone = 'ZQR2' $$,
                'Error! Route NOSUCHR does not exist.', 'and a postal code naming no route')) v(q, e, d);

-- A shipment document's vehicle and route (a sales order's, a packing's, a
-- batch pick's order's, a truck load's) are picked from their lists and are
-- keys: the screens' deletes refuse, in words, a vehicle or a route a
-- document names (counted by kind); a plain delete is refused by the key;
-- a save naming none is refused in words and stores nothing; a code as
-- typed is stored as the key.
insert into equipment (equipment_code, equipment_type)
values ('ZQTRK3', 'TRUCK'), ('ZQTRK4', 'TRUCK'), ('ZQTRK5', 'TRUCK'), ('ZQTRK6', 'TRUCK'), ('ZQTRK7', 'TRUCK');
insert into delivery_route (route_id, warehouse) values ('ZQR4', 'WH01'), ('ZQR5', 'WH01'), ('ZQR6', 'WH01');
update sales_order_master set vehicle = 'ZQTRK3', route = 'ZQR4' where client = 'ACME' and order_no = 'PLAN-0001';
insert into truck_load (load_ref, warehouse, client, status, vehicle, route) values ('ZQLOAD', 'WH01', 'ACME', 'LOADING', 'ZQTRK4', 'ZQR5');
insert into shipment_packing (client, shipment_no, customer, status, vehicle, route)
values ('ACME', 'ZQSHP', 'FAIRMART', 'DATA ENTRY', 'ZQTRK5', 'ZQR6');
insert into batch_pick_order (batch_pick_ref, client, order_no, customer, vehicle) values ('ZQBP', 'ACME', 'PLAN-0002', 'HOMEPLUS', 'ZQTRK6');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from %s $$, c)), e, d)
  from (values ($$delete_equipment('ZQTRK3', 'ADMIN')$$, '-1 Error! Equipment ZQTRK3 is the vehicle of 1 sales order. ',
                'a vehicle a sales order names stays, in words'),
               ($$delete_equipment('ZQTRK4', 'ADMIN')$$, '-1 Error! Equipment ZQTRK4 is the vehicle of 1 truck load. ',
                'so does one a truck load names'),
               ($$delete_equipment('ZQTRK5', 'ADMIN')$$, '-1 Error! Equipment ZQTRK5 is the vehicle of 1 packing shipment. ',
                'and one a packing names'),
               ($$delete_equipment('ZQTRK6', 'ADMIN')$$, '-1 Error! Equipment ZQTRK6 is the vehicle of 1 batch pick order. ',
                'and one a batch pick''s order names'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR4')$$,
                '-1 Error! Route ZQR4 is in use. 0 delivery drops and 0 postal codes use it. So do 1 sales order.',
                'a route a sales order names stays, in words'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR5')$$,
                '-1 Error! Route ZQR5 is in use. 0 delivery drops and 0 postal codes use it. So do 1 truck load.',
                'so does one a truck load names'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR6')$$,
                '-1 Error! Route ZQR6 is in use. 0 delivery drops and 0 postal codes use it. So do 1 packing shipment.',
                'and one a packing names')) v(c, e, d);
select throws_ok(q, '23503', null, d)
  from (values ($$ delete from equipment where equipment_code = 'ZQTRK3' $$, 'a plain delete of a sales order''s vehicle is refused'),
               ($$ delete from equipment where equipment_code = 'ZQTRK4' $$, 'so is one of a truck load''s'),
               ($$ delete from equipment where equipment_code = 'ZQTRK5' $$, 'and of a packing''s'),
               ($$ delete from equipment where equipment_code = 'ZQTRK6' $$, 'and of a batch pick''s order''s'),
               ($$ delete from delivery_route where route_id = 'ZQR4' $$, 'and one of a sales order''s route'),
               ($$ delete from delivery_route where route_id = 'ZQR5' $$, 'and of a truck load''s route'),
               ($$ delete from delivery_route where route_id = 'ZQR6' $$, 'and of a packing''s route')) v(q, d);
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from %s $$, c)), e, d)
  from (values
    ($$sales_order_despatch_data_update('ACME', 'PLAN-0001', null, null, null, null, null, null, null, null, null, null,
         'NOSUCHTRK', 'ZQR4', null, 'ADMIN')$$, '-1 Error! Equipment NOSUCHTRK does not exist.',
     'an order''s despatch data naming no vehicle is refused, in words'),
    ($$sales_order_despatch_data_update('ACME', 'PLAN-0001', null, null, null, null, null, null, null, null, null, null,
         'ZQTRK3', 'NOSUCHR', null, 'ADMIN')$$, '-1 Error! Route NOSUCHR does not exist.',
     'so is one naming no route'),
    ($$shipment_packing_master_update('ADMIN', 'ACME', 'ZQSHP', 'FAIRMART', null, null, 'NOSUCHTRK', null, null, null,
         null, null, null, null, null, null, null, null, null, null)$$, '-1 Error! Equipment NOSUCHTRK does not exist.',
     'and a packing naming no vehicle'),
    ($$update_selected_so('ACME', 'FAIRMART', 'PLAN-0001', 'ZQBP2', null, null, null, null, 'NOSUCHR', null, 'ADMIN')$$,
     '-1 Error! Route NOSUCHR does not exist.', 'and a batch pick''s order naming no route'),
    ($$sales_order_despatch_data_update('ACME', 'PLAN-0001', null, null, null, null, null, null, null, null, null, null,
         ' zqtrk7 ', 'zqr6', null, 'ADMIN')$$, '0 Despatch data of PLAN-0001 saved.',
     'a vehicle and a route as typed are taken')) v(c, e, d);
select is((select vehicle || ' ' || route from sales_order_master where client = 'ACME' and order_no = 'PLAN-0001'),
          'ZQTRK7 ZQR6', 'and stored as their keys');
select is((select count(*) from shipment_packing where vehicle = 'NOSUCHTRK')
          + (select count(*) from batch_pick_order where batch_pick_ref = 'ZQBP2'), 0::bigint,
          'a refused save stores nothing');
select is(pg_temp.refusal_of(q), e, d)
  from (values ($$ update truck_load set vehicle = 'NOSUCHTRK' where load_ref = 'ZQLOAD' $$,
                'Error! Equipment NOSUCHTRK does not exist.', 'a truck load naming no vehicle is refused by its key, in words'),
               ($$ update shipment_packing set route = 'NOSUCHR' where shipment_no = 'ZQSHP' $$,
                'Error! Route NOSUCHR does not exist.', 'a packing naming no route too')) v(q, e, d);

-- A despatch's vehicle and route (a despatch load's order and pallet, from
-- the despatch data's lists, and a delivery order, from its load or its
-- truck load) are keys too: the despatch saves refuse a code naming none in
-- words and store one as typed as its key; the screens' deletes say which
-- despatches name it; a plain delete is refused. A load or a truck load kept
-- from before, naming nothing, is refused in words when its delivery orders
-- would take it, and the gathering of picked orders leaves an order naming
-- nothing for the despatch screen.
insert into equipment (equipment_code, equipment_type) values ('ZQTRK8', 'TRUCK'), ('ZQTRK9', 'TRUCK');
insert into delivery_route (route_id, warehouse) values ('ZQR7', 'WH01'), ('ZQR8', 'WH01');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from %s $$, c)), e, d)
  from (values
    ($$update_load_summary('ACME', 'ZQDL', 'DEMO-PACK1', null, 'ADMIN', null, null, 'NOSUCHTRK', 'ZQR7', null)$$,
     '-1 Error! Equipment NOSUCHTRK does not exist.', 'an order put on a despatch load naming no vehicle is refused, in words'),
    ($$update_load_summary('ACME', 'ZQDL', 'DEMO-PACK1', null, 'ADMIN', null, null, 'ZQTRK8', 'NOSUCHR', null)$$,
     '-1 Error! Route NOSUCHR does not exist.', 'so is one naming no route'),
    ($$update_load_summary('ACME', 'ZQDL', 'DEMO-PACK1', null, 'ADMIN', null, null, ' zqtrk8 ', 'zqr7', null)$$,
     '0 Y', 'a vehicle and a route as typed are taken'),
    ($$upd_despatch_delivery('DEMO-PACK1', 'FAIRMART', null, 'ACME', 'NOPALLET', 'ZQDL', null, 'NOSUCHTRK', null, null,
         null, 'ADMIN')$$, '-1 Error! Equipment NOSUCHTRK does not exist.', 'a pallet marked naming no vehicle is refused, in words'),
    ($$upd_despatch_delivery('DEMO-PACK1', 'FAIRMART', null, 'ACME', 'NOPALLET', 'ZQDL', null, null, 'NOSUCHR', null,
         null, 'ADMIN')$$, '-1 Error! Route NOSUCHR does not exist.', 'and one naming no route')) v(c, e, d);
select is((select vehicle || ' ' || route from despatch_load where load_key = 'ZQDL' and client = 'ACME' and order_no = 'DEMO-PACK1'),
          'ZQTRK8 ZQR7', 'and stored as their keys');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from %s $$,
                                   format('upd_despatch_delivery(%L, %L, null, %L, %L, %L, null, %L, %L, null, null, %L)',
                                          'DEMO-PACK1', 'FAIRMART', 'ACME',
                                          (despatch_order_pallets('ACME', 'DEMO-PACK1'))[1], 'ZQDL', 'zqtrk9', ' zqr8', 'ADMIN'))),
          '0 Pallet ' || pallet_shown((despatch_order_pallets('ACME', 'DEMO-PACK1'))[1]) || ' updated.',
          'a pallet marked with a vehicle and a route as typed is taken');
select is((select vehicle || ' ' || route from despatch_load_pallet where load_key = 'ZQDL' and order_no = 'DEMO-PACK1'),
          'ZQTRK9 ZQR8', 'and stored as their keys');
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, status, vehicle, route)
values ('ZQDO', 'ACME', 'FAIRMART', 'DEMO-PACK1', 'WH01', 'DO PRINT', 'ZQTRK9', 'ZQR7');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from %s $$, c)), e, d)
  from (values ($$delete_equipment('ZQTRK8', 'ADMIN')$$, '-1 Error! Equipment ZQTRK8 is the vehicle of 1 despatch load. ',
                'a vehicle a despatch load''s order names stays, in words'),
               ($$delete_equipment('ZQTRK9', 'ADMIN')$$,
                '-1 Error! Equipment ZQTRK9 is the vehicle of 1 despatch load, 1 delivery order. ',
                'so does one a load''s pallet and a delivery order name'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR7')$$,
                '-1 Error! Route ZQR7 is in use. 0 delivery drops and 0 postal codes use it. So do 1 despatch load, 1 delivery order.',
                'and a route a load and a delivery order name'),
               ($$delivery_routes_master_delete('ADMIN', 'ZQR8')$$,
                '-1 Error! Route ZQR8 is in use. 0 delivery drops and 0 postal codes use it. So do 1 despatch load.',
                'and one a load''s pallet names')) v(c, e, d);
select throws_ok(q, '23503', null, d)
  from (values ($$ delete from equipment where equipment_code = 'ZQTRK8' $$, 'a plain delete of a despatch load''s vehicle is refused'),
               ($$ delete from delivery_route where route_id = 'ZQR8' $$, 'so is one of a load pallet''s route'),
               ($$ delete from delivery_route where route_id = 'ZQR7' $$, 'and of a delivery order''s and a load''s route')) v(q, d);
delete from despatch_load_pallet where load_key = 'ZQDL';
select throws_ok($$ delete from equipment where equipment_code = 'ZQTRK9' $$, '23503', null,
                 'and of a delivery order''s vehicle');
select is(pg_temp.refusal_of(q), e, d)
  from (values ($$ update delivery_order set vehicle = 'NOSUCHTRK' where delivery_order_no = 'ZQDO' $$,
                'Error! Equipment NOSUCHTRK does not exist.', 'a delivery order naming no vehicle is refused by its key, in words'),
               ($$ update despatch_load set route = 'NOSUCHR' where load_key = 'ZQDL' $$,
                'Error! Route NOSUCHR does not exist.', 'a despatch load naming no route too')) v(q, e, d);
-- kept from before the keys (written past them), naming nothing
set local session_replication_role = replica;
update despatch_load set vehicle = 'GONETRK' where load_key = 'ZQDL';
insert into truck_load_order (delivery_order_no, load_ref, client, customer, order_no) values ('ZQDO', 'ZQLOAD', 'ACME', 'FAIRMART', 'DEMO-PACK1');
update truck_load set route = 'GONER' where load_ref = 'ZQLOAD';
update sales_order_master set vehicle = 'GONETRK' where client = 'CORAL' and order_no = 'DEMO-DSP1';
set local session_replication_role = origin;
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from generate_do('ZQDL') $$),
          '-1 Error! Equipment GONETRK does not exist.', 'a kept load naming no vehicle makes no delivery order: refused in words');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from truck_load_update('WH01', 'ZQLOAD', null, null, null,
                                                                                          null, null, 'MANIFEST') $$),
          '-1 Error! Route GONER does not exist.', 'a kept truck load naming no route is refused in words, its delivery orders unchanged');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from truck_load_update('WH01', 'ZQLOAD', null, null, 'zqr7',
                                                                                          null, null, 'MANIFEST') $$),
          '0 Load ZQLOAD saved (MANIFEST).', 'and saved with a listed route');
select is((select route from delivery_order where delivery_order_no = 'ZQDO'), 'ZQR7', 'which its delivery order takes');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from realtime_picked_so_select('CORAL', 'WH01') $$),
          '0 Delivery orders generated.', 'the gathering of picked orders goes on past an order naming no vehicle');
select is(array(select h.order_no || ' ' || h.status || ' ' || (h.do_no is not null) from sales_order_master h
                 where h.client = 'CORAL' and h.order_no in ('DEMO-DSP1', 'DEMO-DSP3') order by 1),
          array['DEMO-DSP1 PICKED false', 'DEMO-DSP3 DO PRINT true'],
          'which it leaves picked, without a delivery order, and delivers the others');

-- Stations: the station screen's delete refuses, in words, a station a
-- route names as its despatch station, a receipt as its check-in station
-- (keys) or a cross-dock receipt as its despatch station (held: its zone
-- column); a plain delete is refused by the keys and by the guard; a
-- station of the same code in another warehouse, which nothing names, and
-- one nothing names are deleted; a write naming none is refused in words.
insert into station (warehouse, station, station_type)
values ('WH01', 'ZQST1', 'DESPATCH'), ('WH01', 'ZQST2', 'CHECK-IN'), ('WH01', 'ZQST3', 'DESPATCH'),
       ('WH01', 'ZQST4', 'DESPATCH'), ('WH02', 'ZQST3', 'DESPATCH');
insert into delivery_route (route_id, warehouse, despatch_grid) values ('ZQRST', 'WH01', 'ZQST1');
insert into receipt_master (client, receipt_no, warehouse, receipt_station, receipt_type)
values ('ACME', 'RCZQST2', 'WH01', 'ZQST2', 'NORMAL');
insert into receipt_master (client, receipt_no, warehouse, zone, receipt_type) values ('ACME', 'RCZQST3', 'WH01', 'ZQST3', 'XDOCK-D');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from tms_station_master_delete(%L, %L, 'ADMIN') $$, w, st)),
          e, d)
  from (values ('WH01', 'ZQST1', '-1 Error! Station ZQST1 is in use and cannot be deleted.', 'a route''s despatch station stays (key)'),
               ('WH01', 'ZQST2', '-1 Error! Station ZQST2 is in use and cannot be deleted.', 'so does a receipt''s check-in station (key)'),
               ('WH01', 'ZQST3', '-1 Error! Station ZQST3 is in use and cannot be deleted.',
                'and a cross-dock receipt''s despatch station (held)'),
               ('WH02', 'ZQST3', '0 Station ZQST3 deleted.', 'the same code of another warehouse, which nothing names, is deleted'),
               ('WH01', 'ZQST4', '0 Station ZQST4 deleted.', 'a station nothing names is deleted')) v(w, st, e, d);
select throws_ok(q, '23503', e, d)
  from (values ($$ delete from station where warehouse = 'WH01' and station = 'ZQST1' $$, null,
                'a plain delete of a route''s despatch station is refused'),
               ($$ delete from station where warehouse = 'WH01' and station = 'ZQST3' $$,
                'Error! Station ZQST3 is in use and cannot be deleted.',
                'so is one of a cross-dock receipt''s despatch station, in words')) v(q, e, d);
select is(pg_temp.refusal_of($$ update delivery_route set despatch_grid = 'NOSUCHST' where route_id = 'ZQRST' $$),
          'Error! Station NOSUCHST does not exist.', 'a route naming no station is refused, in words');
select lives_ok($$ update receipt_master set zone = 'NOTASTATION' where receipt_no = 'RCZQST3' $$,
                'a cross-dock receipt''s despatch station that names none is kept as typed (its receipt screen refuses it)');

-- Consumers: every column naming a consumer, found by its name and by its
-- stored codes (all of them consumers'), reaches the consumer's row by keys
-- whose columns are all set on every row (a key with a column that may be
-- none holds nothing for a row that leaves it none): directly, or through
-- a row keyed to it (a service job through its warranty). So no road
-- deletes a consumer a row names.
create temp table consumer_column as
select c.oid as rel, a.attnum, c.relname::text as table_name, a.attname::text as column_name
  from pg_class c join pg_attribute a on a.attrelid = c.oid
 where c.relnamespace = 'public'::regnamespace and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped
   and a.atttypid in ('text'::regtype, 'bpchar'::regtype) and c.relname <> 'crm_consumer';
create temp table consumer_found(table_name text, column_name text);
insert into consumer_found select table_name, column_name from consumer_column where column_name = 'cust_no'
                                                                               and table_name like 'crm%';
do $$
declare r record; v boolean;
begin
  for r in select * from consumer_column loop
    execute format('select count(*) > 0 and bool_and(exists (select 1 from crm_consumer m where m.cust_no = x.%I)) '
                   '  from %I x where nullif(btrim(x.%I), '''') is not null', r.column_name, r.table_name, r.column_name)
      into v;
    if v then insert into consumer_found values (r.table_name, r.column_name); end if;
  end loop;
end $$;
create temp table consumer_reach as
with recursive reach(rel, attnum) as (
  select f.conrelid, u.ck from pg_constraint f cross join unnest(f.conkey, f.confkey) u(ck, pk)
   where f.contype = 'f' and f.confrelid = 'crm_consumer'::regclass and f.confdeltype in ('a', 'r')
     and (f.confmatchtype = 'f' or not exists (select 1 from unnest(f.conkey) k(n) join pg_attribute x
                                                 on x.attrelid = f.conrelid and x.attnum = k.n where not x.attnotnull))
  union
  select f.conrelid, u.ck from pg_constraint f cross join unnest(f.conkey, f.confkey) u(ck, pk)
    join reach r on r.rel = f.confrelid and r.attnum = u.pk
   where f.contype = 'f' and f.confdeltype in ('a', 'r')
     and (f.confmatchtype = 'f' or not exists (select 1 from unnest(f.conkey) k(n) join pg_attribute x
                                                 on x.attrelid = f.conrelid and x.attnum = k.n where not x.attnotnull))
)
select distinct c.table_name, c.column_name from reach r join consumer_column c on (c.rel, c.attnum) = (r.rel, r.attnum);
select ok(exists (select 1 from consumer_found where (table_name, column_name) = ('crm_service_job', 'cust_no')),
          'a service job''s consumer is found by its stored codes');
select is(array(select distinct format('%s.%s', f.table_name, f.column_name) from consumer_found f
                 where not exists (select 1 from consumer_reach r where (r.table_name, r.column_name) = (f.table_name, f.column_name))
                   and f.table_name <> 'crm_consumer_demography'
                 order by 1),
          '{}'::text[], 'every column naming a consumer reaches it by keys set on every row (a consumer''s own demography goes with it)');
select throws_ok($$ delete from crm_consumer where cust_no = (select min(cust_no) from crm_service_job) $$, '23503', null,
                 'a plain delete of a consumer a service job names is refused');

-- A member of staff's company is a key: a company whose staff name it stays
-- (its delete in words, a plain delete by the key); one without staff goes.
insert into company (company, company_name) values ('ZQCO1', 'Staffed'), ('ZQCO2', 'Empty');
insert into employee (company_code, employee_code, employee_name) values ('ZQCO1', 'ZQSTAFF', 'Staff');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from acc_company_delete(%L, 'ADMIN') $$, c)), e, d)
  from (values ('ZQCO1', '-1 Company ZQCO1 is in use and cannot be deleted.', 'a company its staff name stays'),
               ('ZQCO2', '0 Company ZQCO2 deleted.', 'one no staff names is deleted')) v(c, e, d);
select throws_ok($$ delete from company where company = 'ZQCO1' $$, '23503', null, 'nor by a plain delete');
select is(pg_temp.refusal_of($$ update employee set company_code = 'NOSUCHCO' where employee_code = 'ZQSTAFF' $$),
          'Error! Company NOSUCHCO does not exist.', 'staff naming no company are refused, in words');

-- A payable line's bill code is a payable code of its company, said before
-- the key would refuse it.
insert into acc_ap_master (company, ap_reference, ap_date, creditor, status, currency, created_by)
values ('VANTREL', 'AP-KEYS', date '2026-03-31', 'LIFTCO', 'DATA ENTRY', 'SGD', 'ADMIN');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || sqlmsg from acc_ap_detail_update('VANTREL', 'AP-KEYS',
            null, %L, 'Hire', 'HR', 1, 1, 0, 0, 0, 'ADMIN') $$, c)), e, d)
  from (values ('NOSUCHBC', '-1 Error! Bill Code NOSUCHBC not found.', 'a payable line''s bill code that is not there'),
               ('STORAGE-PLT', '-1 Error! Bill Code STORAGE-PLT not found.', 'nor a charge code (AR), as its screen lists')) v(c, e, d);
select matches(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from acc_ap_detail_update('VANTREL', 'AP-KEYS',
            null, 'FORKLIFT', 'Hire', 'HR', 1, 1, 0, 0, 0, 'ADMIN') $$), '^0 ', 'a payable code is taken');

select * from finish();
rollback;
