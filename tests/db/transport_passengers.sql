begin;
select plan(24);

-- The passenger registry and the visitor registry: numbering and checks of a
-- passenger save, addresses that belong to one passenger, the clients of the
-- user's group, the delete of a passenger on board, and visits keyed by
-- their row ID.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.save(p_client text, p_no text, p_name text, p_status text default 'ACTIVE',
                             p_address numeric default null)
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from passenger_master_update(p_client, p_no, p_status, p_name, p_address,
    null, 'SG', null, null, null, null, null, null, null, null)
$$;
create function pg_temp.address(p_id numeric, p_no text, p_line text)
returns text language sql as $$
  select "SQLstatus" || ' ' || coalesce(address_id::text, sqlmsg) from address_master_update(p_id, p_no, p_line,
    null, null, 'Singapore', null, 'SG', '049315')
$$;

-- Saving.
select matches(pg_temp.save('ACME', null, 'Nina Tay'), '^0 Passenger PX[0-9]{6} created\.$',
  'a blank number makes a passenger under the next number');
select is(pg_temp.save('ACME', 'tp-9', 'Tara Pang'), '0 Passenger TP-9 created.', 'a new number given is kept');
select is(pg_temp.save('ACME', 'TP-9', 'Tara Pang', 'RETIRED'),
  '-1 Error! Passenger status must be ACTIVE, INACTIVE or BLOCKED.', 'a status outside the three is refused');
select is(pg_temp.save('ACME', 'TP-9', '  '), '-1 Error! Passenger name is required.', 'a name is required');
select is(pg_temp.save('ACME', '../TP-9', 'Tara Pang'),
  '-1 Error! A passenger number may hold only letters, digits, "-" and "_".', 'no path characters in a number');
select is(pg_temp.save('BETA', 'TP-9', 'Tara Pang'), '-1 Error! Passenger number is used by another client.',
  'a number of another client stays its own');
select is((select passenger_name || '/' || client from passenger where passenger_no = 'TP-9'), 'Tara Pang/ACME',
  'the refusals changed nothing');

-- The tabs.
select is((select string_agg(passenger_no, ' ' order by passenger_no) from passenger_master_get('ACME', null, 't')),
  'TP-9', 'a tab lists the names of its initial, in either case');
select cmp_ok((select count(*) from passenger_master_get('ACME', null, 'ALL')), '>=', 7::bigint,
  '"ALL" lists every passenger of the client');

-- Addresses.
select matches(pg_temp.address(null, 'TP-9', '3 Ferry Road'), '^0 [0-9]+$', 'an address is made for a passenger');
select is((select p.address_id = a.address_id and p.address = a.address and a.passenger_no = 'TP-9'
             from passenger p join address_master a on a.passenger_no = p.passenger_no where p.passenger_no = 'TP-9'),
  true, 'and becomes the passenger''s');
select set_config('test.tp9_address', (select address_id::text from passenger where passenger_no = 'TP-9'), true);
select is(pg_temp.address(current_setting('test.tp9_address')::numeric, 'PSG001', 'Taken'),
  '-1 Error! The address belongs to another passenger.', 'another passenger''s address is not written');
select is(pg_temp.save('ACME', 'PSG001', 'Adam Ng', 'ACTIVE', current_setting('test.tp9_address')::numeric),
  '-1 Error! The address belongs to another passenger.', 'nor taken by a passenger save');
select set_config('wms.user_id', 'SUPER1', true);
select set_config('test.loose', (select address_id::text from address_master_update(null, null, 'Loose', null, null,
  null, null, null, null)), true);
select set_config('wms.user_id', 'ADMIN', true);
select is(pg_temp.save('ACME', 'PSG002', 'Betty Ong', 'ACTIVE', current_setting('test.loose')::numeric),
  '-1 Error! The address belongs to another passenger.', 'an address not yet given is its maker''s');
select is((select count(*) from address_master_get(current_setting('test.loose')::numeric)), 0::bigint,
  'and only its maker reads it');

-- The clients of the user's group: supervisors may work on BETA only.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST');
select set_config('wms.user_id', 'SUPER1', true);
select is((select "SQLstatus" || ' ' || sqlmsg from passenger_master_get('ACME', null, 'ALL')),
  '-1 Error! User SUPER1 is not authorised for client ACME.', 'another client''s list is refused');
select is((select count(*) from passenger_data_get('TP-9')), 0::bigint, 'its passenger is not found by number');
select is((select count(*) from address_master_get(current_setting('test.tp9_address')::numeric)), 0::bigint,
  'nor its passenger''s address');
select is((select count(*) from rpt_passenger_list('ACME')), 0::bigint, 'nor printed');
select is((select "SQLstatus" from passenger_master_delete('ACME', 'TP-9')), -1, 'nor deleted');
select set_config('wms.user_id', 'ADMIN', true);

-- A passenger on board an open trip stays.
insert into trip_master (trip_no, movement_type, status) values ('TPTRIP1', 'EMBARK', 'OPEN');
insert into trip_line (trip_no, line_kind, line_no) values ('TPTRIP1', 'PAX', 'TP-9');
select is((select sqlmsg || ' ' || sqlmsg2 from passenger_master_delete('ACME', 'TP-9')),
  'Error! Passenger is on board an open trip. TPTRIP1', 'a passenger on board is not deleted');

-- Visits.
select set_config('test.visit', (select row_id::text from visitor_registry_update(null, 'v1', 'Vic', 'Male', null, null,
  null, null, null, null, null, null, null, null, null, 'P7', '2026-12-14 08:15', null, 'Ops', 'MEETING', null)), true);
select is((select "SQLstatus" || ' ' || sqlmsg from visitor_registry_update(null, 'V2', 'Val', null, null, null, null,
  null, null, null, null, null, null, null, null, null, null, '2026-12-14 17:00', null, null, null,
  current_setting('test.visit')::numeric)), '-1 Error! The visit shown is of another visitor.',
  'a row ID of another visitor''s visit changes nothing');
select is((select "SQLstatus" || ' ' || sqlmsg from visitor_registry_update(null, 'V1', 'Vic', 'Male', null, null, null,
  null, null, null, null, null, null, null, null, 'P7', null, '2026-12-14 17:30', 'Ops', 'MEETING', null,
  current_setting('test.visit')::numeric)), '0 Visit of V1 saved.', 'the visit shown departs');
select is((select count(*) || ' ' || to_char(min(arrival_date), 'HH24:MI') || '-' || to_char(min(depart_date), 'HH24:MI')
             from visitor_visit where visitor_id = 'V1'), '1 08:15-17:30', 'one visit, its times kept');

select * from finish();
rollback;
