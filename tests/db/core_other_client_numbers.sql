-- A document number typed under one client that is the number of another
-- client's sales order or receipt (their series are shared by the clients)
-- is said so by the key's refusal ("... belongs to client BETA."), naming
-- only a client the acting user may work on; a new sales order never takes
-- such a number.
begin;
select plan(7);
select set_config('wms.user_id', 'ADMIN', true);

insert into sales_order_master (client, order_no, status, warehouse) values ('BETA', 'OCN-SO1', 'DATA ENTRY', 'WH01'),
                                                                            ('ACME', 'OCN-SO2', 'DATA ENTRY', 'WH01'),
                                                                            ('BETA', 'OCN-SO2', 'DATA ENTRY', 'WH01');
insert into receipt_master (client, receipt_no, warehouse) values ('BETA', 'OCN-RC1', 'WH01');

create function pg_temp.refusal(p_what text, p_key text, p_client text) returns text language sql as $$
  select coalesce(string_agg(refusal, '|'), '-') from key_refusal_get(p_what, p_key, p_client)
$$;

select results_eq($$ select pg_temp.refusal(w, k, c) from (values
    ('Sales order', 'OCN-SO1', 'ACME'), ('Order', ' ocn-so1 ', 'ACME'), ('Receipt', 'ocn-rc1', 'ACME'),
    ('Sales order', 'OCN-SO1', 'BETA'), ('Sales order', 'OCN-SO2', 'ACME'), ('Sales order', 'OCN-NONE', 'ACME'),
    ('Item', 'OCN-SO1', 'ACME')) v(w, k, c) $$,
  $$ values ('Error! Sales order OCN-SO1 belongs to client BETA.'::text), ('Error! Order OCN-SO1 belongs to client BETA.'),
            ('Error! Receipt OCN-RC1 belongs to client BETA.'), ('-'), ('-'), ('-'), ('-') $$,
  'another client''s number is said as that client''s; the client''s own, an unknown number and other kinds are not');

-- A user limited to ACME learns nothing of BETA's documents.
insert into user_group (groupid, group_name, access_level) values ('OCNACME', 'ACME only', 30);
insert into user_profile (user_id, user_name, user_group) values ('OCNUSER', 'ACME only user', 'OCNACME');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('OCNACME', 'CLIENT', 'ACME', 'Y', 'TEST');
select set_config('wms.user_id', 'OCNUSER', true);
select is(pg_temp.refusal('Sales order', 'OCN-SO1', 'ACME'), '-', 'a client the user may not see is never named');
select set_config('wms.user_id', 'ADMIN', true);

-- The order screen's save of a new order under the number.
create function pg_temp.save_new(p_no text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, p_no, null, null, null, null, 'N', 'N', 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, null, 'ADMIN',
    'WH01', null, null, null, null, 'N', null, null, null, 'N', null, null, null, null, null)
$$;
select is(pg_temp.save_new('OCN-SO1'), '-1 Error! Sales order OCN-SO1 belongs to client BETA.',
          'a new order under another client''s number is refused');
select is((select count(*)::int from sales_order_master where client = 'ACME' and order_no = 'OCN-SO1'), 0,
          'and nothing is stored under it');
select set_config('wms.user_id', 'OCNUSER', true);
select is(pg_temp.save_new('OCN-SO1'), '-1 Error! Sales order number OCN-SO1 is in use.',
          'refused without naming a client the user may not see');
select set_config('wms.user_id', 'ADMIN', true);
select is(split_part(pg_temp.save_new('OCN-NEW9'), ' ', 1), '0', 'a number no order holds makes the new order');
select is(split_part(pg_temp.save_new('OCN-SO2'), ' ', 1), '0', 'the client''s own order under a number another client holds too saves');

select * from finish();
rollback;
