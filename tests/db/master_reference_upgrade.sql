begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- The keys on the columns that name a master, added to a database whose
-- stored rows already name masters that are gone: no stored row is changed
-- or deleted; each is listed in data_repair_log; its key holds for every new
-- write and is left to validate; a key whose rows all hold is validated.
alter table sales_order_line drop constraint sales_order_line_item_no_ref_fkey;
alter table user_profile drop constraint user_profile_web_customer_ref_fkey;
alter table sales_order_master drop constraint sales_order_master_warehouse_ref_fkey;

insert into sales_order_master (client, order_no, customer, status) values ('ACME', 'SOGONE', 'FAIRMART', 'CLOSED');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('ACME', 'SOGONE', 1, 'GONEITEM', 'EA', 1, 'CLOSED');
update user_profile set web_client = 'ACME', web_customer = 'BCUST' where user_id = 'GUEST1';
create temp table stored_before as
select 'sales_order_line' as t, order_no || ' ' || item_no as v from sales_order_line where order_no = 'SOGONE'
union all select 'user_profile', user_id || ' ' || web_customer from user_profile where user_id = 'GUEST1';
create temp table log_before as select max(repair_id) as id from data_repair_log;

\set m :migrations '/3420_master_reference_foreign_keys.sql'
\i :m

select set_eq($$ select 'sales_order_line' as t, order_no || ' ' || item_no as v from sales_order_line
                  where order_no = 'SOGONE'
                 union all select 'user_profile', user_id || ' ' || web_customer from user_profile where user_id = 'GUEST1' $$,
              $$ select * from stored_before $$, 'the stored rows naming masters that are gone stay as they were');
select set_eq($$ select subject, row_key, old_value, note from data_repair_log
                  where repair_id > coalesce((select id from log_before), 0) $$,
              $$ values ('sales_order_line.item_no', 'ACME SOGONE 1', 'GONEITEM',
                         'names no item of ACME: kept; the key holds for every new write'),
                        ('user_profile.web_customer', 'GUEST1', 'BCUST',
                         'names no customer of ACME: kept; the key holds for every new write') $$,
              'each is listed in the repair log, and nothing else');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('sales_order_line_item_no_ref_fkey',
                                    'user_profile_web_customer_ref_fkey', 'sales_order_master_warehouse_ref_fkey') $$,
              $$ values ('sales_order_line_item_no_ref_fkey', false),
                        ('user_profile_web_customer_ref_fkey', false), ('sales_order_master_warehouse_ref_fkey', true) $$,
              'their keys are there, left to validate; a key whose rows all hold is validated');
select throws_ok($$ update user_profile set web_customer = 'GONECUST' where user_id = 'GUEST1' $$, '23503', null,
                 'a new write naming a missing customer is refused');
select throws_ok($$ update sales_order_line set item_no = 'GONEITEM2' where order_no = 'SOGONE' $$, '23503', null,
                 'so is a changed code naming a missing item');

-- Run again, it adds nothing and lists nothing again.
create temp table log_again as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again)), 0::bigint,
          'a second run adds no key and lists nothing again');

select * from finish();
rollback;
