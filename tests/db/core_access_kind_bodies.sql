-- A group limited to warehouses reads nothing of another warehouse through
-- any read, also where the answer names no warehouse: a document's lines, the
-- orders to pack or load, stock to relabel. The reads come from the
-- catalogue by what their bodies read (pg_proc.prosrc, and the bodies of the
-- procedures they call): a table with a warehouse column, or one that reaches
-- such a table through a document key (a foreign key to an order, delivery
-- order, receipt, pallet, location, works order ...). Each is called with the
-- values that reach ACME's demo rows (a warehouse it names: WH02, the one
-- granted), and again with its document keys blank (the road a screen takes
-- before a document is chosen), by SUPER1 limited to WH02; its answer is
-- compared with the answer of the same call once every row of a warehouse
-- but WH02 is gone, and with it every row that reaches one through a key
-- (a WH01 order's lines, a WH01 pallet's stock). Each row it is answered is
-- among those, or the call is refused for the warehouse naming nothing but
-- what it sent. Each call runs in a subtransaction that is undone.
-- Changes are read too: a change whose body (or a helper it calls, to any
-- depth) reads such a table answers what it would answer were the other
-- warehouses' rows gone (an alert listing new orders, a merge naming its
-- plan's status), its numbers drawn from the same sequences each time, by a
-- key and with none (a waybill deleted by its number alone).
begin;
select plan(9);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
select pg_temp.key_args_make();
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select pg_temp.bind_as('SUPER1');

-- The tables of a warehouse: those with a warehouse column (but the users'
-- and groups', whose warehouse is the home one they start in), and those
-- that reach one through a foreign key (not to the warehouse's own row: a
-- row naming a warehouse has the column), to any depth, or name a document
-- of one by its key.
create temp table t_wh_table as
select rel, tbl, true as own from pg_temp.sweep_warehouse_tables();
create temp table t_wh_key as
select * from pg_temp.sweep_keys_reaching(array(select rel from t_wh_table),
                                          array['warehouse'::regclass, 'user_profile'::regclass, 'user_group'::regclass]::oid[]);
insert into t_wh_table
select distinct k.conrelid, k.conrelid::regclass::text, false from t_wh_key k;
-- ... and those that name a document of a warehouse by its key without a
-- foreign key (a delivered pallet's order, a scan's receipt): the columns of
-- the document's key, by name.
create temp table t_doc_key (parent text, cols text[]);
insert into t_doc_key values ('sales_order_master', '{client,order_no}'), ('receipt_master', '{client,receipt_no}'),
  ('delivery_order', '{delivery_order_no}'), ('pallet', '{pallet_no}'), ('works_orders', '{works_order_no}');
create temp table t_doc_link as
select c.oid as rel, c.relname::text as child, d.parent, d.cols from pg_class c cross join t_doc_key d
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p') and c.relname <> d.parent
   and c.oid not in (select rel from t_wh_table)
   and (select count(*) from pg_attribute a where a.attrelid = c.oid and a.attname = any (d.cols) and not a.attisdropped)
       = cardinality(d.cols);
-- ... and those that name a code a warehouse keeps for itself, its layout's
-- (a table keyed by the warehouse and one code: a location, and the codes a
-- location names by a foreign key, its zone) without the warehouse: an
-- item's storage zones.
insert into t_doc_link
select c.oid, c.relname::text, k.parent, k.cols
  from (select l.relname::text as parent, array[a.attname::text] as cols
          from pg_constraint pk join pg_class l on l.oid = pk.conrelid
          join pg_attribute a on a.attrelid = l.oid and a.attnum = any (pk.conkey) and a.attname <> 'warehouse'
         where pk.contype = 'p' and l.relnamespace = 'public'::regnamespace and cardinality(pk.conkey) = 2
           and exists (select 1 from pg_attribute w where w.attrelid = l.oid and w.attnum = any (pk.conkey)
                                                          and w.attname = 'warehouse')
           and (l.oid = 'location'::regclass
                or exists (select 1 from pg_constraint f where f.contype = 'f' and f.conrelid = 'location'::regclass
                                                           and f.confrelid = l.oid))) k
  join pg_class c on c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
 where c.oid not in (select rel from t_wh_table) and c.relname <> k.parent
   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = k.cols[1] and not a.attisdropped);
insert into t_wh_table
select distinct rel, child, false from t_doc_link where rel not in (select rel from t_wh_table);

-- The reads whose bodies read one of those tables, themselves or through a
-- procedure they call (the bodies' names of public functions, to any depth).
-- Changes too (a change reads before it writes, and answers what it read).
create temp table t_read as
select c.oid, c.name, c.call, c.change from pg_temp.sweep_calls('WH02') c
 where c.name in (select p.proname from pg_proc p
                   where p.oid in (select pg_temp.sweep_procs_reading(array(select tbl from t_wh_table))));
-- ... once more naming no warehouse (a lookup's too: its road over every
-- warehouse);
select pg_temp.sweep_read_no_warehouse();
-- ... once more with its document keys blank: no order, delivery order,
-- receipt, pallet, location, shipment, works order, load or document chosen;
-- with each key alone; and with each kind, mode or status its body compares
-- an argument with (a list of receipts or of orders, a load manifested), its
-- keys given and blank.
select pg_temp.sweep_read_keys_blank(false);
-- ... with each of its document keys alone, the others blank (a transport
-- order by its own number, not its sales order's);
insert into t_read
select r.oid, r.name || ' (' || m[1] || ' alone)', v.call, r.change
  from t_read r
  cross join lateral regexp_matches(r.call, '(p_\w+) => ''([^'']+)''::text', 'g') m
  cross join lateral (select regexp_replace(pg_temp.sweep_blank_keys(r.call, false), '\m' || m[1] || ' => ''''::text',
                                            m[1] || ' => ' || quote_literal(m[2]) || '::text') as call) v
 where r.name !~ ' ' and pg_temp.sweep_blank_keys(r.call, false) ~ ('\m' || m[1] || ' => ''''::text')
   and v.call <> r.call;
select pg_temp.sweep_read_kinds('WH02', false);
select pg_temp.sweep_start();

-- The world of WH02 alone (undone once asked): the rows that name a
-- document of another warehouse by its key, the rows of another warehouse,
-- then the rows that named a row gone by a foreign key, until none is left.
-- Each read's answers, limited to WH02 and not, here and there.
select pg_temp.sweep('WH02', 'WAREHOUSE', $w$do $d$ declare t record; begin
         for t in select child, parent, cols from t_doc_link loop
           execute format('delete from %1$I c where exists (select 1 from %2$I p where %3$s
                                                              and coalesce(trim(p.warehouse), '''') not in ('''', ''WH02''))
                                               and not exists (select 1 from %2$I p where %3$s
                                                                  and coalesce(trim(p.warehouse), '''') in ('''', ''WH02''))',
                          t.child, t.parent, (select string_agg(format('p.%1$I = c.%1$I', x), ' and ') from unnest(t.cols) x));
         end loop; end $d$;
       select pg_temp.sweep_warehouse_rows_delete(array(select tbl from t_wh_table where own), 'WH02');
       select pg_temp.sweep_orphans_delete('t_wh_key')$w$);

-- Reads that may show what stands in another warehouse, with why.
create temp table t_other_warehouse (name text primary key, reason text not null);
insert into t_other_warehouse values
  ('receipt_carton_exist_check', 'a carton number is the client''s in every warehouse: one in use in another is refused, '
                                 || 'named only as on a receipt of another warehouse'),
  ('del_purchase_order', 'a purchase order is the client''s, kept in no warehouse: one on a receipt of another warehouse '
                         || 'is not deleted, and the refusal names no receipt'),
  ('delete_bom_master', 'a set is the client''s: one on an open kit order of another warehouse is not deleted, '
                        || 'and the refusal names no kit order'),
  ('delete_product', 'an item is the client''s: one with stock in another warehouse is not deleted, and the refusal '
                     || 'names no stock'),
  ('update_receipt_serial', 'a serial number is the item''s in every warehouse: one recorded in another is refused, '
                            || 'named only as of another warehouse');
-- Changes a limited group is refused whatever the world, with why.
create temp table t_limited_answer (name text primary key, reason text not null);
insert into t_limited_answer values
  ('rf_get_user_profile', 'the warehouse an operator starts in: for a group limited to warehouses, the first one granted '
                          || 'when its own is not'),
  ('util_movements_history_closing_qty_update', 'closing quantities cover every warehouse and item of a client'),
  ('zero_balance_client_stock', 'a client''s stock balances cover every warehouse and item of the client'),
  ('client_data_redundant_delete', 'a client''s data purged covers every warehouse and item of the client'),
  ('client_new_start', 'a client''s data purged covers every warehouse and item of the client'),
  ('open_balance_check', 'a client''s opening balances cover every warehouse and item of the client');

select ok((select count(distinct name) from t_read where name !~ ' ') > 300
          and (select count(*) from t_read where name in ('sales_order_picked_get', 'shipment_load_delivery_order_get',
                                                          'merge_order_detail_get', 'sap_relabel_stock_get')) = 4,
          'the reads that reach a warehouse''s rows are found by their bodies, those without a warehouse column among them');
select is((select array_agg(distinct name order by name) from t_read
            where name in ('realtime_order_emailalert', 'product_zoning_get', 'popup_whse_zone_get (no warehouse)')
               or name = 'merge_order_select_update' and call ~ 'p_plan_order => ''SO-5002'''),
          array['merge_order_select_update', 'popup_whse_zone_get (no warehouse)', 'product_zoning_get', 'realtime_order_emailalert'],
          'so are the changes that read them through a helper they call, the reads of the codes of a warehouse''s layout, '
          || 'a lookup''s road over every warehouse, and keys under names of their own, found by what the body compares them with');
select cmp_ok((select count(*) from t_answer where label = 'WH02' and pg_temp.sweep_tells(open, open_gone)), '>', 100::bigint,
  'many of them answer a user not limited to warehouses rows of the others');
select is(pg_temp.sweep_telling('WH02', 'warehouse', array(select name from t_other_warehouse)), null,
  'a group limited to WH02 learns nothing of another warehouse from any read or change, by a key or with none');
select is(pg_temp.sweep_refusing('WH02', 'warehouse', array(select name from t_other_warehouse
                                                            union all select name from t_limited_answer)), null,
  'where WH02 is all there is, the group limited to it reads what a user not limited reads');

-- The roads the screens take, as a user would type them.
select is(array(select pg_temp.as_worker(q) from (values
            ($$select count(*) from sales_order_picked_get('ACME', 'FAIRMART', '') r$$),
            ($$select count(*) from shipment_load_delivery_order_get('ACME', 'FAIRMART', '') r$$),
            ($$select count(*) from merge_order_detail_get('', 'ACME', 'SO-5002') r$$),
            ($$select count(*) from sap_relabel_stock_get('ACME', 'CEREAL-500', '', '', 'SO-5002', '') r where "SQLstatus" = 0$$),
            ($$select count(*) from delivery_os_so_filter_value_get('CUSTOMER', 'ACME') r$$),
            ($$select count(*) from get_billable_document('', 'VANTREL', 'RECEIPT', 'ACME') r$$),
            ($$select count(*) from rpt_transport_order('ACME', '', 'TO-ACME-1') r$$),
            ($$select count(*) from receipt_carton_exist_check('ACME', 'CT-ACME-1', '', '') r where sqlmsg2 ~ 'RC|A0'$$)) v(q)),
          array['0', '0', '0', '0', '0', '0', '0', '0'],
          'WH01''s picked orders, delivery orders to load, an order''s merge lines, stock to relabel, the customers of its picked orders, its receipts to bill, the transport order of its order and the receipt a carton is on are not read');
-- ... nor its zones, with no warehouse named or by an item (CEREAL-500 is
-- zoned A and P, WH01's);
select is(array[pg_temp.as_worker($$select count(*) from popup_whse_zone_get('', '', '', '', '', '', '', '', '', '', '', '', '', '', '') z$$),
                pg_temp.as_worker($$select count(*) from product_zoning_get('ACME', 'CEREAL-500') z$$)],
          array['2', '0'], 'WH01''s zones are not read, from the zone lookup or an item''s zoning');
-- ... and the changes: the new-orders alert (WH01's PLAN-0001 and
-- RC00000001 are new) neither tells nor claims WH01's orders; a plan of
-- WH01 in data entry is refused, no merged order made; an item's zones
-- saved (the delete before the zones its screen shows) keep WH01's, and so
-- do a client's warehouses saved from its screen (WH02 alone shown).
create function pg_temp.change_answer(p_call text, p_after text)
returns text language sql as $$
  select left(coalesce(a->>'err', '') || (a->'rows')::text, 200) || ' / ' || coalesce(a->>'after', '')
    from pg_temp.worker_answer(p_call, null, p_after) a
$$;
select is(array[
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from realtime_order_emailalert('ACME') r$$,
                        $a$select count(*)::text from realtime_order_alerted a where a.order_no in ('PLAN-0001', 'RC00000001')$a$),
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from merge_order_select_update('SUPER1', 'ACME', '', 'FAIRMART', 'PLAN-0001', 'Y') r$$,
                        $a$select count(*)::text from sales_order_master h where h.merge_flag = 'Y' and h.warehouse = 'WH01'$a$),
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from product_zoning_delete('ACME', 'CEREAL-500') r$$,
                        $a$select string_agg(zone, ',' order by zone) from product_zoning where client = 'ACME' and item_no = 'CEREAL-500'$a$),
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from client_warehouse_update('ACME', 'WH02') r$$,
                        $a$select string_agg(warehouse || ' ' || default_flag, ',' order by warehouse) from client_warehouse where client = 'ACME'$a$)],
  array['[{"sqlmsg": "", "sqlmsg2": "", "alert_id": null, "SQLstatus": 0}] / 0',
        '[{"sqlmsg": "Error! User is not authorised for warehouse WH01.", "sqlmsg2": "PLAN-0001", "SQLstatus": -1, "merge_order": null}] / '
        || (select count(*) from sales_order_master h where h.merge_flag = 'Y' and h.warehouse = 'WH01')::text,
        '[{"sqlmsg": "", "sqlmsg2": "", "SQLstatus": 0}] / A,P',
        '[{"sqlmsg": "Client warehouses saved.", "sqlmsg2": "WH02", "SQLstatus": 0}] / WH01 Y,WH02 N'],
  'a group limited to WH02 is alerted of none of WH01''s new orders, merges none of its plans, keeps its zones on an item''s save '
  || 'and the client''s WH01 on a save of the warehouses its screen shows');

-- A set on WH01's open kit order and a serial recorded on WH01's receipt
-- stop a change of the group limited to WH02, naming neither.
select is(array[
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from delete_bom_master('ACME', 'BREAKFAST-SET') r$$,
                        $a$select count(*)::text from bom_master where client = 'ACME' and setcode = 'BREAKFAST-SET'$a$),
  pg_temp.change_answer($$select jsonb_agg(to_jsonb(r)) from update_receipt_serial('ACME', 'R', 'CEREAL-500', 'SN-ACME-1', 'RC-WH02', '1', null, '', '', '', '', '', 'SUPER1') r$$,
                        null)],
  array['[{"sqlmsg": "Error! Set code is on an open kit order of another warehouse.", "sqlmsg2": "BREAKFAST-SET", "SQLstatus": -1}] / 1',
        '[{"sqlmsg": "Error! Serial number SN-ACME-1 of item CEREAL-500 is already recorded (another warehouse).", "sqlmsg2": "SN-ACME-1", "SQLstatus": -1}] / '],
  'a set or a serial held by another warehouse''s document is refused without naming it');

select * from finish();
rollback;
