-- A group limited to warehouses learns nothing of another warehouse from any
-- read: lists, enquiries and reports that gather several warehouses answer
-- only the rows of the warehouses the group may work in. Every read of
-- schema calls the working login may execute comes from the catalogue and is
-- called, with the values that reach ACME's demo rows (the warehouse it
-- names: WH02, the one granted), by SUPER1 limited to WH02; its answer is
-- compared with the answers of the same call once every row of a warehouse
-- but WH02 is gone (each row of a table with a warehouse column, but the
-- home warehouse of a user or group). A group that may work in WH02 only
-- learns nothing of the others, so each row it is answered is among those
-- answered without them, or the call is refused for the warehouse and names
-- nothing but what the call sent; and without them it reads what a user not
-- limited reads. Each call runs in a subtransaction that is undone.
begin;
select plan(8);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select pg_temp.bind_as('SUPER1');

-- The rows of a warehouse: every table with a warehouse column but the
-- users' and groups' (their warehouse is the home one they start in).
create temp table t_wh_table as
select tbl from pg_temp.sweep_warehouse_tables();

-- The reads: every function of schema calls that is no change, with the
-- values by name; a warehouse it names is the granted WH02. A read of the
-- database's own figures (its procedure measures the database's or a
-- table's size) answers no row of any client, warehouse or item, and its
-- figure moves with whatever other sessions write between two asks: left out.
create temp table t_read as
select c.oid, c.name, c.call, c.change from pg_temp.sweep_calls('WH02') c where not c.change and not c.sizes;
-- ... and a read that takes a warehouse once more with none, its road over
-- every warehouse (a lookup's numbered warehouse too).
select pg_temp.sweep_read_no_warehouse();
select pg_temp.sweep_start();

-- Warehouses: the world of WH02 alone.
select pg_temp.sweep('WH02', 'WAREHOUSE',
                     $w$select pg_temp.sweep_warehouse_rows_delete(array(select tbl from t_wh_table), 'WH02')$w$);

-- Reads that may show what stands in another warehouse, with why (a name
-- here that answers alike fails the test, so the list only shrinks).
create temp table t_other_warehouse (name text primary key, reason text not null);

select cmp_ok((select count(*) from t_read), '>', 500::bigint, 'the reads are found in the catalogue');
select cmp_ok((select count(*) from t_answer where label = 'WH02' and pg_temp.sweep_tells(open, open_gone)), '>', 100::bigint,
  'many of them answer a user not limited to warehouses rows of the others');
select is(pg_temp.sweep_telling('WH02', 'warehouse', array(select name from t_other_warehouse)), null,
  'a group limited to WH02 learns nothing of another warehouse from any read');
select is((select array_agg(name order by name) from t_other_warehouse
            where name in (select split_part(r.name, ' ', 1) from t_read r join t_answer a on a.label = 'WH02' and a.id = r.id
                            where not pg_temp.sweep_tells(a.seen, a.seen_gone) or pg_temp.sweep_clean_refusal(a.seen, r.call, 'warehouse'))), null,
  '... but the reads named as showing another warehouse, each of which still does');
-- Nothing more is refused than the limit says: where WH02 is all there is,
-- the group reads what a user not limited reads; but for the reads that
-- answer a limited group otherwise by design, with why.
create temp table t_limited_answer (name text primary key, reason text not null);
insert into t_limited_answer values
  ('rf_get_user_profile', 'the warehouse an operator starts in: for a group limited to warehouses, the first one granted when its own is not');
select is(pg_temp.sweep_refusing('WH02', 'warehouse', array(select name from t_other_warehouse
                                                            union all select name from t_limited_answer)), null,
  'where WH02 is all there is, the group limited to it reads what a user not limited reads');

-- Items likewise: a group limited to product group FOOD (CEREAL-500's)
-- learns nothing of the items of another group, nor of one of none: the
-- same reads, with the warehouse limit lifted, against a world where every
-- row of a client's item of another group (each row of a table with a client
-- and an item_no column) is gone.
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
-- Reads that may show an item of another product group, with why (a name
-- here that answers alike fails the test, so the list only shrinks).
create temp table t_other_item (name text primary key, reason text not null);
select pg_temp.sweep('FOOD', 'PRODUCT GROUP',
                     $w$select pg_temp.sweep_item_rows_delete(array(select tbl from pg_temp.sweep_item_tables()),
                                                              'm.product_group = ''FOOD''')$w$);

select cmp_ok((select count(*) from t_answer where label = 'FOOD' and pg_temp.sweep_tells(open, open_gone)), '>', 50::bigint,
  'many reads answer a user not limited to product groups rows of items of the others');
-- (refused for an item or its kind, naming nothing but what the call sent)
select is(pg_temp.sweep_telling('FOOD', '(item|brand|product group)',
                                array(select name from t_other_item union all select name from t_other_warehouse)), null,
  'a group limited to product group FOOD learns nothing of the items of another from any read');
select is(pg_temp.sweep_refusing('FOOD', '(item|brand|product group)',
                                 array(select name from t_other_item union all select name from t_other_warehouse)), null,
  'where FOOD''s items are all there are, the group limited to FOOD reads what a user not limited reads');
select * from finish();
rollback;
