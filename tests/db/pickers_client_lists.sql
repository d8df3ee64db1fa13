-- The client's lists the screens fill their boxes with: its customers (all,
-- one, or their groups), its warehouses (the default first, within the acting
-- user's group's warehouse grants, or by a pattern) and its counts in a
-- status (oldest first). Each answer as "a/b/c" per row, rows joined by ",".
begin;
select plan(14);

select set_config('wms.user_id', 'ADMIN', true);
insert into user_group (groupid, group_name, access_level)
select 'WHCLERKS', 'Warehouse 2 clerks', 10 where not exists (select 1 from user_group where groupid = 'WHCLERKS');
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values
  ('WHCLERKS', 'WAREHOUSE', 'WH02', 'Y'),
  ('WHCLERKS', 'WAREHOUSE', 'WH01', 'N');
insert into stocktake_master (stocktake_ref, client, count_kind, count_type, status, warehouse, created_by, created_at) values
  ('ST-LATER', 'ACME', 'STOCKTAKE', 'LOCATION', 'WAITING', 'WH02', 'ADMIN', now() + interval '1 hour'),
  ('ST-EARLY', 'ACME', 'CYCLECOUNT', 'ITEM', 'WAITING', 'WH01', 'ADMIN', now() - interval '1 hour'),
  ('ST-DONE', 'ACME', 'STOCKTAKE', 'LOCATION', 'POSTED', 'WH01', 'ADMIN', now() - interval '2 hours');

create temp table t_case (label text, rows text, expected text);
insert into t_case
select 'every customer of the client, by code',
       (select string_agg(customer || '/' || customer_group || '/' || (data_string = customer_name)::text, ',')
          from customer_master_field_get('ACME', '', 'customer, customer_name')),
       'FAIRMART/RETAIL/true,GROCERLY/ONLINE/true,HOMEPLUS/RETAIL/true'
union all
select 'no customer argument: every customer',
       (select string_agg(customer, ',') from customer_master_field_get('ACME')),
       'FAIRMART,GROCERLY,HOMEPLUS'
union all
select 'one customer',
       (select string_agg(customer || '/' || customer_group, ',') from customer_master_field_get('ACME', 'HOMEPLUS', '')),
       'HOMEPLUS/RETAIL'
union all
select 'the client''s customer groups, once each, in order',
       (select string_agg(coalesce(customer, '-') || '/' || customer_group || '/' || data_string, ',')
          from customer_master_field_get('ACME', '', ' Customer_Group ')),
       '-/ONLINE/ONLINE,-/RETAIL/RETAIL'
union all
select 'another client''s customers are not listed',
       (select coalesce(string_agg(customer, ','), 'none') from customer_master_field_get('ACME', 'STYLEHUB', '')),
       'none'
union all
select 'the client''s warehouses, the default first',
       (select string_agg(warehouse || '/' || default_flag, ',') from get_client_warehouse('ACME')),
       'WH01/Y,WH02/N'
union all
select 'an item does not narrow them',
       (select string_agg(warehouse, ',') from get_client_warehouse('ACME', 'CEREAL-500', 'ADMINISTRATORS')),
       'WH01,WH02'
union all
select 'a pattern narrows them',
       (select string_agg(warehouse, ',') from get_client_warehouse('ACME', '%2', null)),
       'WH02'
union all
select 'a client without warehouses has none',
       (select coalesce(string_agg(warehouse, ','), 'none') from get_client_warehouse('NOPE')),
       'none'
union all
select 'the client''s waiting counts, oldest first, with type and warehouse',
       (select string_agg(stocktake_ref || '/' || count_type || '/' || "Warehouse", ',')
          from stocktake_ref_get('ACME', ' waiting ')),
       'ST-EARLY/ITEM/WH01,ST-LATER/LOCATION/WH02'
union all
select 'counts in another status',
       (select string_agg(stocktake_ref, ',') from stocktake_ref_get('ACME', 'POSTED')),
       'ST-DONE'
union all
select 'another client''s counts are not listed',
       (select string_agg(stocktake_ref, ',') from stocktake_ref_get('CORAL', 'WAITING')),
       'ST-DEMO-01';
-- A user of a group with warehouse grants: its own group's grants, whatever
-- group the screen sends.
update user_profile set user_group = 'WHCLERKS' where user_id = 'CLERK1';
select set_config('wms.user_id', 'CLERK1', true);
insert into t_case
select 'a user of a group with warehouse grants sees the granted ones only, whatever group is sent',
       (select string_agg(warehouse, ',') from get_client_warehouse('ACME', null, 'ADMINISTRATORS')),
       'WH02'
union all
select '... and the counts of those only',
       (select string_agg(stocktake_ref, ',') from stocktake_ref_get('ACME', 'WAITING')),
       'ST-LATER';
select set_config('wms.user_id', 'ADMIN', true);

select is(c.rows, c.expected, c.label) from t_case c;

select * from finish();
rollback;
