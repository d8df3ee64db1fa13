-- A master's code in a row is a reference the database keeps: each column
-- below names a client, customer, item, supplier, location or warehouse by
-- its code, and gets a foreign key to the master's row
-- (with the client or warehouse beside it where codes are kept per client or
-- warehouse). The key refuses the master's delete while a row names it, and
-- a save of a row naming it and its delete cannot both succeed: the key's
-- check locks the master's row (for key share) against the delete. A code
-- that is renamed (the item code swap) is followed by every row naming it.
-- Every such column has an index leading on the code already (the delete
-- checks read them by it).
--
-- The columns that cannot be keys (a stock owner, which is the client
-- itself or a customer; a pattern or range; an every-client value; a code
-- kept without its warehouse; a dock or station where a location may stand;
-- a charge code beside item codes; a place, carrier or trade partner typed
-- as free text) are
-- named in tests/db/master_reference_values.sql with the reason, and their
-- writers and the master's delete meet on the master's row lock instead.
--
-- Stored rows are never changed or deleted here: each key is added NOT
-- VALID, so it holds for every row written from now on; a stored row that
-- names a master that does not exist stays as it is and is listed in
-- data_repair_log (and raised as a warning of the load), and its key is
-- validated only when no stored row is left naming nothing.
do $$
declare
  r          record;
  v_master   text;
  v_mcode    text;
  v_mscope   text;
  v_name     text;
  v_keycols  text;
  v_count    bigint;
begin
  for r in
    select v.table_name, v.code_column, v.scope_column, c.master
      from (values
    ('user_group_customer', 'client_code', null),
    ('user_profile', 'web_client', null),
    ('merge_order_plan', 'plan_customer', 'client'),
    ('mra_master', 'customer', 'client'),
    ('shipment_master', 'customer', 'client'),
    ('user_group_customer', 'customer_code', 'client_code'),
    ('user_profile', 'web_customer', 'web_client'),
    ('acc_billable_activity', 'item_no', 'client'),
    ('acc_stock_closing', 'item_no', 'client'),
    ('bom_detail', 'item_no', 'client'),
    ('bom_detail', 'setcode', 'client'),
    ('bom_master', 'setcode', 'client'),
    ('invoice_detail', 'item_no', 'client'),
    ('kit_order', 'setcode', 'client'),
    ('kit_order_detail', 'item_no', 'client'),
    ('mra_detail', 'item_no', 'client'),
    ('owner_trf_detail', 'dest_item_no', 'dest_client'),
    ('product_uom_correction', 'item_no', 'client'),
    ('purchase_order_line', 'item_no', 'client'),
    ('receipt_carton_label', 'item_no', 'client'),
    ('receipt_scan', 'item_no', 'client'),
    ('sales_order_line', 'item_no', 'client'),
    ('sales_order_line', 'setcode', 'client'),
    ('sap_material_document_line', 'item_no', 'client'),
    ('shipment_packing_line', 'item_no', 'client'),
    ('stock_count_line', 'item_no', 'client'),
    ('stock_movement', 'item_no', 'client'),
    ('stock_serial', 'item_no', 'client'),
    ('stock_transaction', 'item_no', 'client'),
    ('stocktake_master', 'item_no', 'client'),
    ('works_order_task', 'item_no', 'client'),
    ('stock_movement', 'location_after', 'warehouse_after'),
    ('stock_movement', 'location_before', 'warehouse_before'),
    ('owner_trf_detail', 'supplier', 'client'),
    ('purchase_order', 'supplier', 'client'),
    ('receipt_asn_line', 'supplier', 'client'),
    ('receipt_detail', 'supplier', 'client'),
    ('receipt_master', 'supplier', 'client'),
    ('sales_order_line', 'supplier', 'client'),
    ('shipment_master', 'supplier', 'client'),
    ('shipment_packing_line', 'supplier', 'client'),
    ('customer_delivery', 'warehouse', null),
    ('delivery_order', 'warehouse', null),
    ('despatch_load', 'warehouse', null),
    ('invoice_master', 'warehouse', null),
    ('kit_order', 'warehouse', null),
    ('product_pickface', 'warehouse', null),
    ('sales_order_master', 'warehouse', null),
    ('sap_material_document', 'warehouse', null),
    ('sap_material_document_line', 'warehouse', null),
    ('shipment_container', 'warehouse', null),
    ('shipment_master', 'warehouse', null),
    ('shipment_packing', 'warehouse', null),
    ('station_history', 'warehouse', null),
    ('stock_count_line', 'warehouse', null),
    ('stock_movement', 'warehouse_after', null),
    ('stock_movement', 'warehouse_before', null),
    ('stock_status_snapshot', 'warehouse', null),
    ('stock_transaction', 'warehouse', null),
    ('stocktake_master', 'warehouse', null),
    ('truck_load', 'warehouse', null),
    ('user_profile', 'warehouse', null),
    ('works_order_task', 'to_warehouse', null),
    ('works_order_task', 'warehouse', null),
    ('works_orders', 'warehouse', null)
           ) v(table_name, code_column, scope_column)
      cross join lateral (
        select case
                 when v.code_column in ('client', 'client_code', 'web_client') then 'CLIENT'
                 when v.code_column in ('item_no', 'setcode', 'dest_item_no', 'orig_item_no') then 'ITEM'
                 when v.code_column = 'supplier' then 'SUPPLIER'
                 when v.code_column like '%location%' then 'LOCATION'
                 when v.code_column in ('warehouse', 'to_warehouse', 'whse_dest', 'new_warehouse', 'warehouse_before',
                                        'warehouse_after') then 'WAREHOUSE'
                 when v.code_column in ('carrier', 'service_provider', 'bill_to', 'billto_code', 'partner',
                                        'company_id') then 'ENTITY'
                 else 'CUSTOMER'
               end as master) c
     where to_regclass(v.table_name) is not null
  loop
    select m.t, m.k, m.s into v_master, v_mcode, v_mscope
      from (values ('CLIENT', 'client_master', 'client', null), ('CUSTOMER', 'customer_master', 'customer', 'client'),
                   ('ITEM', 'product_master', 'item_no', 'client'), ('SUPPLIER', 'supplier_master', 'supplier', 'client'),
                   ('LOCATION', 'location', 'location', 'warehouse'), ('WAREHOUSE', 'warehouse', 'warehouse', null),
                   ('ENTITY', 'entity', 'entity_code', null)) m(kind, t, k, s)
     where m.kind = r.master;
    -- a key of this column to the master's row already there: nothing to add
    continue when exists (
      select 1 from pg_constraint f
       where f.conrelid = r.table_name::regclass and f.contype = 'f' and f.confrelid = v_master::regclass
         and (select array_agg(a.attname::text order by a.attname) from pg_attribute a
               where a.attrelid = f.conrelid and a.attnum = any (f.conkey))
             = (select array_agg(x order by x) from unnest(array[r.code_column, r.scope_column]) x where x is not null));
    v_name := left(r.table_name || '_' || r.code_column, 54) || '_ref_fkey';
    execute format('alter table %I add constraint %I foreign key (%s) references %I (%s) '
                   'on update cascade not valid',
                   r.table_name, v_name, concat_ws(', ', quote_ident(r.scope_column), quote_ident(r.code_column)),
                   v_master, concat_ws(', ', quote_ident(case when r.scope_column is not null then v_mscope end),
                                        quote_ident(v_mcode)));
    -- The stored rows that name no such master: listed, kept.
    select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text')
      into v_keycols
      from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
      join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
     where i.indrelid = r.table_name::regclass and i.indisprimary;
    execute format(
      'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
      'select %L, %s, x.%I, x.%I, %L || coalesce(%s, '''') || '': kept; the key holds for every new write'' '
      '  from %I x where x.%I is not null %s '
      '   and not exists (select 1 from %I m where m.%I = x.%I %s)',
      r.table_name || '.' || r.code_column, v_keycols, r.code_column, r.code_column,
      'names no ' || lower(r.master) || case when r.scope_column is not null then ' of ' else '' end,
      case when r.scope_column is not null then format('x.%I', r.scope_column) else 'null' end,
      r.table_name, r.code_column,
      case when r.scope_column is not null then format('and x.%I is not null', r.scope_column) else '' end,
      v_master, v_mcode, r.code_column,
      case when r.scope_column is not null then format('and m.%I = x.%I', v_mscope, r.scope_column) else '' end);
    get diagnostics v_count = row_count;
    if v_count = 0 then
      execute format('alter table %I validate constraint %I', r.table_name, v_name);
    else
      raise warning '%.%: % stored rows name no % (listed in data_repair_log); key % left to validate.',
        r.table_name, r.code_column, v_count, lower(r.master), v_name;
    end if;
  end loop;
end $$;
