-- A group limited in a kind of access stays limited: with every code of the
-- kind taken back, or its only client purged, it works on none. A group is
-- unrestricted only while it was never limited. The upgrade keeps the groups
-- stored before: a row of a kind (granted or taken back) means limited, no
-- row unrestricted.
begin;
select plan(17);
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.clients_of(p_user text) returns text language plpgsql as $$
declare v text;
begin
  perform set_config('wms.user_id', p_user, true);
  select coalesce(string_agg(c.client, ',' order by c.client), '') into v from get_client(null) c;
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;
create function pg_temp.grant_client(p_group text, p_client text, p_flag text) returns integer language sql as $$
  select "SQLstatus" from user_group_access_control_update(p_group, 'CLIENT', p_client, p_flag, 'ADMIN')
$$;
create function pg_temp.refusal_of(p_user text, p_client text) returns text language plpgsql as $$
declare v text;
begin
  perform set_config('wms.user_id', p_user, true);
  v := client_refusal(p_client);
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;

select is(pg_temp.clients_of('CLERK1'), 'ACME,BETA,CORAL', 'a group never limited works on every client');
select results_eq($$ select limited from user_group_access_limit_get('CLERKS', 'CLIENT') $$, $$ values ('N') $$,
  'and shows as not limited');

select is(pg_temp.grant_client('CLERKS', 'BETA', 'Y'), 0, 'CLERKS limited to BETA');
select is(pg_temp.clients_of('CLERK1'), 'BETA', 'works on BETA only');
select is(pg_temp.grant_client('CLERKS', 'BETA', 'N'), 0, 'BETA taken back');
select is(pg_temp.clients_of('CLERK1'), '', 'with every client unticked the group works on none');
select is(pg_temp.refusal_of('CLERK1', 'ACME'), 'Error! User CLERK1 is not authorised for client ACME.',
  'and each client is refused');
select results_eq($$ select limited from user_group_access_limit_get('clerks', 'client') $$, $$ values ('Y') $$,
  'the group shows as limited');
select is((select count(*)::int from user_group_access_control_get('CLERKS', 'CLIENT') where "Param_Code" is not null), 0,
  'the rights list offers it no client');

-- A copy of a limited group is limited as well.
select results_eq($$ select "SQLstatus" from user_group_access_control_copy('CLERKS', 'CLERKS2', 'Copy', 'ADMIN') $$,
  $$ values (0) $$, 'a limited group copied');
select results_eq($$ select limited from user_group_access_limit_get('CLERKS2', 'CLIENT') $$, $$ values ('Y') $$,
  'the copy is limited too');

-- The purge of a group's only client leaves the group limited (to none).
select is(pg_temp.grant_client('SUPERVISORS', 'BETA', 'Y'), 0, 'SUPERVISORS limited to BETA');
update stocktake_master set status = 'CANCELLED' where status = 'WAITING';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('ADMINISTRATORS', 'MISCELL_UTILITY_WMS', 'DELETE CLIENT', 'Y', 'TEST') on conflict do nothing;
insert into authorisation_log (user_id, authoriser_id, action, accepted, reason, backend_pid)
values ('ADMIN', 'SUPER1', 'Delete ALL DATA of selected client?', true, null, pg_backend_pid());
select results_eq($$ select "SQLstatus" from client_data_redundant_delete('BETA', 'ADMIN') $$, $$ values (0) $$,
  'BETA purged');
select is(pg_temp.clients_of('SUPER1'), '', 'the group limited to the purged client works on none');

-- Warehouses follow the same rule.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('GUESTS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');
update user_group_access_control set grant_flag = 'N' where groupid = 'GUESTS' and access_kind = 'WAREHOUSE';
select set_config('wms.user_id', 'GUEST1', true);
select is((select count(*)::int from get_facility_type('WAREHOUSE')), 0,
  'a group whose every warehouse is taken back sees none');
select set_config('wms.user_id', 'ADMIN', true);

-- The upgrade of the groups stored before the mark: a group with a granted
-- row, one with only rows taken back, and one without rows.
insert into user_group (groupid, group_name, access_level) values ('UPGRANTED', 'g', 30), ('UPTAKEN', 't', 30),
                                                                    ('UPNONE', 'n', 30);
alter table user_group_access_control disable trigger user_group_access_limit_mark;
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) values
  ('UPGRANTED', 'CLIENT', 'ACME', 'Y', 'OLD'), ('UPGRANTED', 'CLIENT', 'CORAL', 'N', 'OLD'),
  ('UPTAKEN', 'CLIENT', 'ACME', 'N', 'OLD'), ('UPTAKEN', 'BRAND', 'B1', 'N', 'OLD'),
  ('UPNONE', 'DEPARTMENT', 'SVC', 'Y', 'OLD');
alter table user_group_access_control enable trigger user_group_access_limit_mark;
delete from user_group_access_limit where groupid like 'UP%';
select is(user_group_access_limit_upgrade(), 4::bigint, 'the upgrade marks the kinds that hold rows');
select set_eq($$ select groupid || ' ' || access_kind from user_group_access_limit where groupid like 'UP%' $$,
  $$ values ('UPGRANTED CLIENT'), ('UPTAKEN CLIENT'), ('UPTAKEN BRAND'), ('UPNONE DEPARTMENT') $$,
  'a granted or taken-back row limits its kind; a group without client rows stays unrestricted in clients');

select * from finish();
rollback;
