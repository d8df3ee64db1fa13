-- Storage zones and customers: a group limited to some stays limited when
-- its last one is taken back (the group Save rewrites the zones, a double
-- click unticks a customer), or its zone or customer is purged; it then works
-- in no zone, for no customer. A group is unrestricted only while it was
-- never limited. The upgrade keeps each stored group's meaning where its rows
-- tell it.
begin;
select plan(32);
select set_config('wms.user_id', 'ADMIN', true);

-- The zones of WH01 a user may work in, and the warehouses he sees.
create function pg_temp.zones_of(p_user text) returns text language sql as $$
  select coalesce(string_agg(z.zone, ',' order by z.zone), '')
    from (values ('A'), ('B'), ('P')) z(zone)
   where exists (select 1 from user_group_access_zone_check(p_user, z.zone))
$$;
create function pg_temp.limited(p_group text, p_kind text) returns text language sql as $$
  select limited from user_group_access_limit_get(p_group, p_kind)
$$;
create function pg_temp.zone_grant(p_group text, p_zone text) returns integer language sql as $$
  select "SQLstatus" from user_group_access_update(p_group, 'WH01', p_zone, 'S', 'ADMIN')
$$;
create function pg_temp.customer_grant(p_group text, p_customer text, p_flag text) returns integer language sql as $$
  select "SQLstatus" from user_group_client_customer_update(p_group, p_flag, 'ACME', p_customer, 'ADMIN')
$$;

-- Zones, step by step as the group Save writes them (clear, then the ticked).
select is(pg_temp.zones_of('CLERK1'), 'A,B,P', 'a group never limited to zones works in every zone');
select is(pg_temp.limited('CLERKS', 'STORAGE ZONE'), 'N', 'and shows as not limited');
select is(pg_temp.zone_grant('CLERKS', 'A'), 0, 'zone A ticked and saved');
select is(pg_temp.zones_of('CLERK1'), 'A', 'the group works in zone A only');
select results_eq($$ select "SQLstatus" from user_group_zone_access_clear('CLERKS') $$, $$ values (0) $$,
  'saved again with no zone ticked');
select is(pg_temp.zones_of('CLERK1'), '', 'with every zone unticked the group works in none');
select is(pg_temp.limited('clerks', 'storage zone'), 'Y', 'and shows as limited');
select set_config('wms.user_id', 'CLERK1', true);
select set_eq($$ select "Warehouse" from get_user_warehouse('CLERK1') $$,
  $$ select coalesce(nullif(u.warehouse, ''), g.warehouse) from user_profile u join user_group g on g.groupid = u.user_group
      where u.user_id = 'CLERK1' $$,
  'a group limited to no zone sees its own warehouse only');
select set_config('wms.user_id', 'ADMIN', true);

-- A zone granted and then deleted from the layout leaves the group limited.
select is(pg_temp.zone_grant('SUPERVISORS', 'Q'), 0, 'SUPERVISORS limited to zone Q');
delete from user_group_access where groupid = 'SUPERVISORS' and zone = 'Q';
select is(pg_temp.zones_of('SUPER1'), '', 'a group whose only zone is gone works in none');

-- Customers: ticked and unticked at once on the screen.
select is(pg_temp.limited('CLERKS', 'CUSTOMER'), 'N', 'a group never limited to customers shows as not limited');
select is(pg_temp.customer_grant('CLERKS', 'FAIRMART', 'Y'), 0, 'FAIRMART ticked');
select is(pg_temp.customer_grant('CLERKS', 'FAIRMART', 'N'), 0, 'FAIRMART unticked');
select is(pg_temp.limited('CLERKS', 'CUSTOMER'), 'Y', 'the group stays limited to customers, to none');
delete from user_group_customer where groupid = 'CLERKS';
select is(pg_temp.limited('CLERKS', 'CUSTOMER'), 'Y', 'and stays so when its customer rows are purged');

-- A copy of a group limited to zones and customers is limited as well.
select results_eq($$ select "SQLstatus" from user_group_access_control_copy('CLERKS', 'CLERKS3', 'Copy', 'ADMIN') $$,
  $$ values (0) $$, 'a limited group copied');
select is(pg_temp.limited('CLERKS3', 'STORAGE ZONE') || pg_temp.limited('CLERKS3', 'CUSTOMER'), 'YY',
  'the copy is limited to zones and customers too');

-- The upgrade, on stored rows of every state (written without the marks).
insert into user_group (groupid, group_name, access_level) values
  ('UPZONE', 'zone rows', 30), ('UPNOZONE', 'no rows', 30), ('UPCUSTY', 'customer granted', 30),
  ('UPCUSTN', 'customers unticked', 30), ('UPCUSTX', 'odd flag', 30);
alter table user_group_access disable trigger user_group_zone_limit_mark;
alter table user_group_customer disable trigger user_group_customer_limit_mark;
insert into user_group_access (groupid, warehouse, zone, access_type, updated_by) values
  ('UPZONE', 'WH01', 'A', 'S', 'OLD'), ('NOSUCHGROUP', 'WH01', 'A', 'S', 'OLD');
insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by) values
  ('UPCUSTY', 'ACME', 'FAIRMART', 'Y', 'OLD'), ('UPCUSTY', 'ACME', 'GROCERLY', 'N', 'OLD'),
  ('UPCUSTN', 'ACME', 'FAIRMART', 'N', 'OLD'), ('UPCUSTN', 'BETA', 'CIRCUITCO', 'N', 'OLD'),
  ('UPCUSTX', 'ACME', 'HOMEPLUS', ' ', 'OLD');
alter table user_group_access enable trigger user_group_zone_limit_mark;
alter table user_group_customer enable trigger user_group_customer_limit_mark;
delete from user_group_access_limit where groupid like 'UP%';
select is((select count(*)::int from user_group_access_limit where groupid like 'UP%'), 0, 'no group marked before');
\set m :migrations '/3080_group_zone_customer_limits.sql'
\i :m
select set_eq($$ select groupid || ' ' || access_kind from user_group_access_limit where groupid like 'UP%' $$,
  $$ values ('UPZONE STORAGE ZONE'), ('UPCUSTY CUSTOMER'), ('UPCUSTN CUSTOMER'), ('UPCUSTX CUSTOMER') $$,
  'zone rows and customer rows of any flag mark their kind; a group without rows stays unrestricted');
select is(pg_temp.limited('UPNOZONE', 'STORAGE ZONE') || pg_temp.limited('UPNOZONE', 'CUSTOMER')
          || pg_temp.limited('UPCUSTY', 'STORAGE ZONE'), 'NNN',
  'kinds without stored rows are not limited by the upgrade');


-- Customers are limited per client: the stored group-wide marks become marks
-- of the clients the group holds customer rows of (3470).
delete from user_group_customer_limit where groupid like 'UP%';
\set m :migrations '/3470_group_customer_limit_per_client.sql'
\i :m
select set_eq($$ select groupid || ' ' || client_code from user_group_customer_limit where groupid like 'UP%' $$,
  $$ values ('UPCUSTY ACME'), ('UPCUSTN ACME'), ('UPCUSTN BETA'), ('UPCUSTX ACME') $$,
  'a group limited to customers stays limited for each client it holds customer rows of');
select is(pg_temp.limited('UPCUSTY', 'CUSTOMER') || (select limited from user_group_access_limit_get('UPCUSTY', 'CUSTOMER', 'CORAL'))
          || (select limited from user_group_access_limit_get('UPCUSTN', 'CUSTOMER', 'BETA')), 'YNY',
  '... and for no other client');
select is((select count(*)::int from user_group_access_limit where access_kind = 'CUSTOMER'), 0,
  'no group-wide customer mark is left');

-- A customer ticked for ACME limits ACME's customers only.
insert into user_group (groupid, group_name, access_level) values ('CUSTPER', 'customers per client', 30);
select is(pg_temp.customer_grant('CUSTPER', 'FAIRMART', 'Y'), 0, 'FAIRMART of ACME ticked');
select is(concat_ws(' ', group_customer_open('CUSTPER', 'ACME', 'FAIRMART'), group_customer_open('CUSTPER', 'ACME', 'GROCERLY'),
                    group_customer_open('CUSTPER', 'CORAL', 'STYLEHUB'), group_customer_open('CUSTPER', 'ACME', 'ACME')),
          't f t t',
  'the group picks for FAIRMART, not another customer of ACME, for every customer of CORAL, and ACME''s transfers');

-- Lifting a limit: every code of the kind taken back, the group "Not
-- limited" again, recorded.
select is((select "SQLstatus" || ' ' || sqlmsg from user_group_access_limit_lift('CUSTPER', 'CUSTOMER', 'ACME', 'ADMIN')),
          '0 Not limited: customer of client ACME.', 'the customer limit of ACME lifted');
select is(concat_ws(' ', pg_temp.limited('CUSTPER', 'CUSTOMER'), group_customer_open('CUSTPER', 'ACME', 'GROCERLY'),
                    (select grant_flag from user_group_customer where groupid = 'CUSTPER' and customer_code = 'FAIRMART')),
          'N t N', 'the group picks for every customer of ACME again; FAIRMART shows unticked');
select is(pg_temp.zone_grant('CUSTPER', 'A'), 0, 'zone A granted');
select is((select "SQLstatus" from user_group_access_limit_lift('CUSTPER', 'STORAGE ZONE', null, 'ADMIN')), 0, 'the zone limit lifted');
select is(pg_temp.limited('CUSTPER', 'STORAGE ZONE'), 'N', 'the group works in every zone again');
select is((select message from application_log where source = 'user_group_access_limit_lift' order by log_id desc limit 1),
          'User group CUSTPER: storage zone limit lifted; 1 granted code taken back.',
  'each lift is recorded in the application log');
select is((select "SQLstatus" || ' ' || sqlmsg from user_group_access_limit_lift('CUSTPER', 'CUSTOMER', null, 'ADMIN')),
          '-1 Error! Please specify the client.', 'a customer limit is lifted per client');

select * from finish();
rollback;
