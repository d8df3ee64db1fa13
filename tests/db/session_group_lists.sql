begin;
select plan(13);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

insert into warehouse (warehouse, description) values ('TWH', 'Test warehouse') on conflict do nothing;
insert into zone (warehouse, zone, description) values ('TWH', 'ZA', 'Zone A'), ('TWH', 'ZB', 'Zone B') on conflict do nothing;
insert into client_master (client, client_name) values ('TCL', 'Test client') on conflict do nothing;
insert into customer_master (client, customer, customer_name) values ('TCL', 'C1', 'First'), ('TCL', 'C2', 'Second')
  on conflict do nothing;
insert into parameter (param_group, param_code, param_desc) values ('BRAND', 'ACME', 'Acme'), ('BRAND', 'ZENO', 'Zeno')
  on conflict do nothing;

-- Zones: every zone with the group's flag.
insert into user_group_access (groupid, warehouse, zone) values ('CLERKS', 'TWH', 'ZB');
select results_eq($$ select "Access", "Zone", "Description" from user_group_zone_access_get('CLERKS') where "Warehouse" = 'TWH' $$,
                  $$ values ('N'::text, 'ZA'::text, 'Zone A'::text), ('Y', 'ZB', 'Zone B') $$, 'zones with flags');
select results_eq($$ select "SQLstatus" from user_group_tasks_priority_update('CLERKS', 'Picking', 'P', 20, 'SUPER1') $$,
                  $$ values (0) $$, 'task priority written');
select results_eq($$ select "Task", "Priority" from user_group_tasks_priority_get('CLERKS') where "Task" = 'Picking' $$,
                  $$ values ('Picking'::text, 20::numeric) $$, 'task priority read');

-- Customers per client.
select results_eq($$ select "Customers" from client_customer_access_count_get('CLERKS') where "Client" = 'TCL' $$,
                  $$ values (0::bigint) $$, 'no customer granted yet');
select results_eq($$ select "SQLstatus", cust_count from user_group_client_customer_update('CLERKS', 'Y', 'TCL', 'C2', 'SUPER1') $$,
                  $$ values (0, 1::bigint) $$, 'customer granted, count answered');
select results_eq($$ select "Access", "Customer" from user_group_client_customer_get('CLERKS', 'TCL') $$,
                  $$ values ('N'::text, 'C1'::text), ('Y', 'C2') $$, 'customers with flags');

-- List kinds: the code list of the kind, with the flag.
select results_eq($$ select "SQLstatus" from user_group_access_control_update('CLERKS', 'BRAND', 'ZENO', 'Y', 'SUPER1') $$,
                  $$ values (0) $$, 'brand granted');
select results_eq($$ select "Access", "Code" from user_group_access_control_get('CLERKS', 'BRAND') where "Code" in ('ACME', 'ZENO') $$,
                  $$ values ('N'::text, 'ACME'::text), ('Y', 'ZENO') $$, 'brands with flags');
select ok(exists (select 1 from user_group_access_control_get('CLERKS', 'CLIENT') where "Code" = 'TCL' and "Access" = 'N'),
          'clients listed for the client kind');

-- An administrator who may work on BETA and TCL only administers the
-- customer rights of those clients: ACME's customers are neither listed nor
-- granted.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('ADMINISTRATORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('ADMINISTRATORS', 'CLIENT', 'TCL', 'Y', 'TEST');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "Client" from client_customer_access_count_get('CLERKS') where "Client" in ('ACME', 'BETA', 'TCL') $$),
          'BETA|TCL', 'the clients of the administrator''s own access');
select is(pg_temp.as_worker($$ select "Customer" from user_group_client_customer_get('CLERKS', 'ACME') $$), null,
          'no customer of another client');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg
                               from user_group_client_customer_update('CLERKS', 'Y', 'ACME', 'FAIRMART', 'ADMIN') $$),
          '-1 Error! User ADMIN is not authorised for client ACME.', 'nor granted');
select is((select count(*) from user_group_customer where groupid = 'CLERKS' and client_code = 'ACME'), 0::bigint,
          'and nothing was written');

select * from finish();
rollback;
