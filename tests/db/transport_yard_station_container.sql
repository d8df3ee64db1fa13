-- A yard station given a container or vehicle and no shipment takes the
-- client of the records that bear its number, with the same client check as a
-- shipment's; the stations stored so before get it where one client's
-- records bear the number.
begin;
select plan(8);
select set_config('wms.user_id', 'ADMIN', true);
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');

create function pg_temp.put(p_user text, p_station text, p_number text) returns text language plpgsql as $$
declare v text;
begin
  perform set_config('wms.user_id', p_user, true);
  select "SQLstatus" || ' ' || sqlmsg into v
    from tms_station_master_update('DC01', p_station, 'YARD', '40HC', 0, 0, 0, 1, 'Y', 'AVAILABLE', null, p_number,
                                   null, null, p_user);
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;

select is(pg_temp.put('SUPER1', 'YD01', 'MSKU7000011'), '-1 Error! User SUPER1 is not authorised for client ACME.',
  'a limited user cannot put ACME''s container on a free station');
select is((select coalesce(container_no, '') || '/' || coalesce(client, '') from station
            where warehouse = 'DC01' and station = 'YD01'), '/', 'the station stays free');
select is(pg_temp.put('ADMIN', 'YD01', 'msku7000011'), '0 Station YD01 updated.', 'a user of ACME may');
select is((select client from station where warehouse = 'DC01' and station = 'YD01'), 'ACME',
  'and the station takes the container''s client');
select set_config('wms.user_id', 'SUPER1', true);
select is((select coalesce("Container_No", '') from tms_station_master_get('DC01', null, 'ALL') where station = 'YD01'), '',
  'a limited user does not see the container');
select set_config('wms.user_id', 'ADMIN', true);
select is(pg_temp.put('SUPER1', 'YD02', 'TRUCK-NOBODY'), '0 Station YD02 updated.',
  'a vehicle no record bears takes no client');

-- Stations stored before with a number and no client.
update station set container_no = 'MSKU7000022', client = null, shipment_no = null where warehouse = 'DC01' and station = 'YD03';
update station set container_no = 'NOSUCHBOX', client = null, shipment_no = null where warehouse = 'DC01' and station = 'YD02';
select is(station_number_client_upgrade(), 1::bigint, 'the upgrade gives one stored station a client');
select results_eq($$ select station, coalesce(client, '-') from station where warehouse = 'DC01' and station in ('YD02', 'YD03')
                    order by 1 $$,
  $$ values ('YD02', '-'), ('YD03', 'ACME') $$, 'the container''s client; a number no record bears keeps none');

select * from finish();
rollback;
