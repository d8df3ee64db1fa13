-- A group limited to brands or product groups reads and changes nothing of
-- an item of another through any procedure, also where the answer names no
-- item and where only a helper the procedure calls reads the rows. The
-- procedures come from the catalogue by what their bodies read (and the
-- bodies of the procedures they call, to any depth): a table with a client
-- and an item column, or one that reaches such a table through a foreign
-- key. Reads and changes alike, each called with the values that reach
-- ACME's demo rows, and again with its document keys blank and with each
-- kind, mode or status its body compares an argument with, by SUPER1
-- limited to product group FOOD and then to brand SUNNY; its answer is
-- compared with the answer of the same call once every row of an item of
-- another group (of another brand, or of none) is gone, and with it every
-- row that reached one by a key. Each row it is answered is among those, or
-- the call is refused for the item, its brand or product group, naming
-- nothing but what it sent. A change's numbers are drawn from the same
-- sequences each time. Each call runs in a subtransaction that is undone.
begin;
select plan(8);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
select pg_temp.key_args_make();
select pg_temp.bind_as('SUPER1');

-- The tables of an item: a client and an item column, and those that reach
-- one by a foreign key, to any depth (not the item's own parts reached by
-- the item's key: those go with it).
create temp table t_item_table as
select rel, tbl, true as own from pg_temp.sweep_item_tables();
create temp table t_item_key as
select * from pg_temp.sweep_keys_reaching(array(select rel from t_item_table));
insert into t_item_table select distinct k.conrelid, k.conrelid::regclass::text, false from t_item_key k;

-- The procedures whose bodies read one of those tables, themselves or
-- through a procedure they call.
create temp table t_read as
select c.oid, c.name, c.call, c.change from pg_temp.sweep_calls('WH01') c
 where c.name in (select p.proname from pg_proc p
                   where p.oid in (select pg_temp.sweep_procs_reading(array(select tbl from t_item_table))))
   -- (the database's own figures move with whatever other sessions write)
   and not c.sizes;
-- ... once more with its document keys blank (no order, receipt, pallet,
-- item chosen: the road a screen takes before one is).
select pg_temp.sweep_read_keys_blank(true);
-- ... and with each kind, mode or status its body compares an argument with
-- (a list of receipts or of orders, a document's kind), keys given and blank.
select pg_temp.sweep_read_kinds('WH01', true);
select pg_temp.sweep_start();

-- The world of the granted items alone (p_keep: a condition on the item's
-- record, product_master m): the rows of another item's, then the rows that
-- named a row gone by a foreign key, until none is left.
create function pg_temp.world_of(p_keep text) returns text language sql as $fn$
  select format('select pg_temp.sweep_item_rows_delete(array(select tbl from t_item_table where own), %L);
                 select pg_temp.sweep_orphans_delete(''t_item_key'')', p_keep)
$fn$;

-- Procedures that answer a limited group otherwise by design, or show
-- figures of a warehouse whoever's items make them, with why (a name here
-- that answers alike fails the test, so the list only shrinks).
create temp table t_other_item (name text primary key, reason text not null);
insert into t_other_item values
  ('zero_balance_client_stock', 'a client''s stock balances cover every item of the client: refused to a limited group'),
  ('realtime_picked_so_select', 'its load is numbered by the time it is made, so no two answers are alike: the orders '
                                || 'it gathers are compared below'),
  ('util_movements_history_closing_qty_update', 'closing quantities cover every item of a client: refused to a limited group'),
  ('open_balance_check', 'opening balances cover every item of a client: refused to a limited group'),
  -- how full the warehouse is, whoever's items fill it: a location's,
  -- aisle's, level's or zone's use and the putaway places it leaves free
  ('get_item_putaway_location', 'the free places of a warehouse and how full each is, whoever''s items fill it'),
  ('get_item_putaway_location_refusal', 'a location is full, whoever''s items fill it (none named)'),
  ('get_matching_location', 'locations and how full each is, whoever''s items fill it'),
  ('pickers_location_usage', 'locations and how full each is, whoever''s items fill it'),
  ('get_whse_location_status', 'locations and how full each is, whoever''s items fill it'),
  ('level_location_status_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_aisle_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_level_get', 'locations and how full each is, whoever''s items fill it'),
  ('get_zone', 'a zone and how full it is, whoever''s items fill it'),
  ('get_warehouse_locations', 'the warehouse''s locations and how full each is, whoever''s items fill it'),
  ('kpi_location_use', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_aisle_utilisation', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_zone_utilisation', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_location_usage', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_space_reqn_projection', 'the space the warehouse will need and have, whoever''s goods come and go'),
  ('delivery_transport_reqn_get', 'the trucks a warehouse''s deliveries need a day, whoever''s goods they carry'),
  ('crm_appt_slot_get', 'how full a service department''s days are, whoever''s jobs fill them'),
  ('warehouses_delete', 'a warehouse is not deleted while any stock stands in it, whoever''s (counted, none named)'),
  -- the work of the warehouse's operators, whoever's items it moves
  ('rpt_whse_activity', 'the warehouse''s tasks by movement: its operators'' work, whoever''s items it moves'),
  ('rpt_whse_activity_barchart', 'the warehouse''s tasks by movement: its operators'' work, whoever''s items it moves'),
  ('rpt_whse_activity_summary', 'the warehouse''s documents and tasks counted: its work, whoever''s items it moves'),
  ('rpt_whse_operator_activity', 'the warehouse''s tasks by operator: its operators'' work, whoever''s items it moves');

-- Product group FOOD.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
select pg_temp.sweep('FOOD', 'PRODUCT GROUP', pg_temp.world_of('m.product_group = ''FOOD'''));
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'PRODUCT GROUP';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'PRODUCT GROUP';

-- Brand SUNNY (an item of no brand is of none granted).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'BRAND', 'SUNNY', 'Y', 'TEST');
select pg_temp.sweep('SUNNY', 'BRAND', pg_temp.world_of('m.brand = ''SUNNY'''));

select cmp_ok((select count(distinct name) from t_read where name !~ ' '), '>', 300::bigint,
              'the procedures that reach an item''s rows are found by their bodies, changes among them');
select cmp_ok((select count(*) from t_answer where label = 'FOOD' and pg_temp.sweep_tells(open, open_gone)), '>', 50::bigint,
  'many of them answer a user not limited to product groups rows of the others');
-- (refused for an item or its kind, naming nothing but what the call sent)
select is(pg_temp.sweep_telling('FOOD', '(item|brand|product group)', array(select name from t_other_item)), null,
  'a group limited to product group FOOD learns nothing of another group''s items from any read or change');
select is(pg_temp.sweep_telling('SUNNY', '(item|brand|product group)', array(select name from t_other_item)), null,
  'a group limited to brand SUNNY learns nothing of another brand''s items from any read or change');
select is(pg_temp.sweep_refusing('FOOD', '(item|brand|product group)', array(select name from t_other_item)), null,
  'where FOOD''s items are all there are, the group limited to FOOD reads what a user not limited reads');
select is(pg_temp.sweep_refusing('SUNNY', '(item|brand|product group)', array(select name from t_other_item)), null,
  'where SUNNY''s items are all there are, the group limited to SUNNY reads what a user not limited reads');

select is(array(select name from t_other_item
                 where name not in (select split_part(r.name, ' ', 1) from t_read r join t_answer a on a.id = r.id
                                     where pg_temp.sweep_tells(a.seen, a.seen_gone) or a.open_gone is distinct from a.seen_gone)
                 order by 1), '{}'::text[],
          '... but the procedures named, each of which still answers a limited group otherwise');

-- The picked orders a group limited to FOOD gathers into a load: ACME's
-- DEMO-CHAIN1 (FOOD alone), not DEMO-PACK1 (a line of DRINKS).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
select is(pg_temp.worker_answer($$select jsonb_agg(to_jsonb(r)) from realtime_picked_so_select('ACME', 'WH01') r$$, null,
                                $a$select string_agg(order_no, ',' order by order_no) from despatch_load
                                    where load_key like 'RT%' and client = 'ACME'$a$)->>'after',
          'DEMO-CHAIN1', 'a group limited to FOOD gathers no picked order with a line of another group''s item');

select * from finish();
rollback;
