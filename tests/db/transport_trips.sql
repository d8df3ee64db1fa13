begin;
select plan(53);

-- Vessel trips: passengers boarding against the vessel's capacity, close and
-- reopen, the movement types and the rights of the screens that keep them.
select set_config('wms.user_id', 'ADMIN', true);

insert into equipment (equipment_code, equipment_type, description, load_unit) values
  ('VSLT0', 'VESSEL', 'No seats', 0),
  ('VSLTN', 'VESSEL', 'Capacity not given', null),
  ('VSLT3', 'VESSEL', 'Three seats', 3),
  ('TRKT3', 'TRUCK', 'A truck, no vessel', 3);
insert into passenger (passenger_no, client, passenger_name, status, valid_till) values
  ('TP1', 'ACME', 'Test One', 'ACTIVE', null),
  ('TP2', 'ACME', 'Test Two', 'ACTIVE', current_date + 10),
  ('TP3', 'ACME', 'Test Three', 'ACTIVE', null),
  ('TP4', 'ACME', 'Test Four', 'ACTIVE', null),
  ('TPX', 'ACME', 'Test Expired', 'ACTIVE', current_date - 1),
  ('TPB', 'ACME', 'Test Blocked', 'BLOCKED', null);

-- A new trip of a movement type on a vessel; answers its number.
create function pg_temp.new_trip(p_type text, p_vessel text)
returns text language sql as $$
  select trip_no from trip_master_update('ADMIN', null, current_date, '08:00', 'MARINA', 'ISLAND', p_vessel, null,
                                         'test', p_type, null)
$$;
-- A scan: its status and message.
create function pg_temp.scan(p_trip text, p_action text, p_passenger text, p_type text default 'EMBARK')
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from trip_detail_update('ADMIN', p_trip, p_type, p_action, p_passenger)
$$;
create function pg_temp.aboard(p_trip text)
returns text language sql as $$
  select coalesce(string_agg(passenger_no, ' ' order by passenger_no), '') from trip_detail_get(p_trip)
$$;

-- Capacity: a table of cases, each a trip on its vessel and the scans in order.
create temp table capacity_case (name text, vessel text, scans text[], expected text[], aboard text);
insert into capacity_case values
  ('a vessel of capacity 0 takes nobody', 'VSLT0', '{ADD TP1}', '{"-1 PAX capacity reached"}', ''),
  ('a vessel without a capacity takes nobody', 'VSLTN', '{ADD TP1}', '{"-1 PAX capacity reached"}', ''),
  ('a trip without a vessel takes nobody', null, '{ADD TP1}', '{"-1 PAX capacity reached"}', ''),
  ('three seats: the fourth is refused', 'VSLT3', '{ADD TP1,ADD TP2,ADD TP3,ADD TP4}',
   '{"0 Passenger TP1 added.","0 Passenger TP2 added.","0 Passenger TP3 added.","-1 PAX capacity reached"}',
   'TP1 TP2 TP3'),
  ('one lands, the fourth boards', 'VSLT3', '{ADD TP1,ADD TP2,ADD TP3,DEL TP2,ADD TP4}',
   '{"0 Passenger TP1 added.","0 Passenger TP2 added.","0 Passenger TP3 added.","0 Passenger TP2 removed.","0 Passenger TP4 added."}',
   'TP1 TP3 TP4'),
  ('a passenger boards once', 'VSLT3', '{ADD tp1,ADD TP1}',
   '{"0 Passenger TP1 added.","-1 Error! Passenger TP1 is already on this trip."}', 'TP1'),
  ('only a passenger on board lands', 'VSLT3', '{DEL TP1}', '{"-1 Error! Passenger TP1 is not on this trip."}', ''),
  ('an expired pass or a blocked passenger does not board', 'VSLT3', '{ADD TPX,ADD TPB,ADD NOSUCH}',
   '{"-1 Error! Pass of passenger TPX expired.","-1 Error! Passenger TPB is BLOCKED.","-1 Error! Passenger NOSUCH not found."}',
   '');

create temp table capacity_result (name text, got text[], aboard text);
do $$
declare
  c record;
  v_trip text;
  v_got text[];
  v_scan text;
begin
  for c in select * from capacity_case loop
    v_trip := pg_temp.new_trip('EMBARK', c.vessel);
    v_got := '{}';
    foreach v_scan in array c.scans loop
      v_got := v_got || pg_temp.scan(v_trip, split_part(v_scan, ' ', 1), split_part(v_scan, ' ', 2));
    end loop;
    insert into capacity_result values (c.name, v_got, pg_temp.aboard(v_trip));
  end loop;
end $$;
select is(r.got, c.expected, c.name) from capacity_case c join capacity_result r using (name) order by c.name;
select is(r.aboard, c.aboard, c.name || ': on board') from capacity_case c join capacity_result r using (name)
 order by c.name;

-- Over-full after the capacity was lowered: nobody boards until the list is
-- below the new capacity; landing is never limited.
select set_config('test.full', pg_temp.new_trip('EMBARK', 'VSLT3'), true);
select pg_temp.scan(current_setting('test.full'), 'ADD', p) from unnest('{TP1,TP2,TP3}'::text[]) p;
update equipment set load_unit = 2 where equipment_code = 'VSLT3';
select is(pg_temp.scan(current_setting('test.full'), 'ADD', 'TP4'), '-1 PAX capacity reached',
  'a trip above its lowered capacity takes nobody');
select is(pg_temp.scan(current_setting('test.full'), 'DEL', 'TP1'), '0 Passenger TP1 removed.', 'landing is not limited');
select is(pg_temp.scan(current_setting('test.full'), 'ADD', 'TP4'), '-1 PAX capacity reached',
  'at the capacity still nobody boards');
select is(pg_temp.scan(current_setting('test.full'), 'DEL', 'TP2'), '0 Passenger TP2 removed.', 'another lands');
select is(pg_temp.scan(current_setting('test.full'), 'ADD', 'TP4'), '0 Passenger TP4 added.', 'below it one boards');
update equipment set load_unit = 3 where equipment_code = 'VSLT3';

-- The trip header: numbers, movement types, vessel, ports, voyages.
select is((select "SQLstatus" || ' ' || sqlmsg from trip_master_update('ADMIN', null, current_date, null, 'MARINA',
   'MARINA', 'VSLT3', null, null, 'EMBARK', null)), '-1 Port From and Port To cannot be the same', 'two equal ports');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_master_update('ADMIN', null, current_date, null, 'MARINA',
   'ISLAND', 'TRKT3', null, null, 'EMBARK', null)), '-1 Error! Invalid vessel TRKT3.', 'a truck is no vessel');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_master_update('ADMIN', null, current_date, null, 'MARINA',
   'ISLAND', 'VSLT3', null, null, 'Passenger Embarkation', null)), '-1 Error! Invalid movement type.',
  'a caption is no movement type');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_master_update('ADMIN', null, current_date, null, 'MARINA',
   'NOWHERE', 'VSLT3', null, null, 'EMBARK', null)), '-1 Error! Invalid port NOWHERE.', 'a port of the port list');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_master_update('ADMIN', current_setting('test.full'),
   current_date, null, 'MARINA', 'ISLAND', 'VSLT3', null, null, 'DISEMBARK', null)),
  '-1 Error! Trip ' || current_setting('test.full') || ' is a EMBARK trip.', 'a trip keeps its movement type');
select is((select "SQLstatus" from trip_master_update('ADMIN', null, current_date, null, null, null, 'VSLT3', 7, null,
   'DISEMBARK', null)), 0, 'a disembarkation trip with a voyage number');
select is((select voyage from trip_vessel_voyage_next('vslt3')), 8::numeric, 'the next voyage of a vessel');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_vessel_voyage_next('TRKT3')), '-1 Error! Invalid vessel TRKT3.',
  'no voyage for a truck');
select is(pg_temp.scan(current_setting('test.full'), 'ADD', 'TP3', 'DISEMBARK'),
  '-1 Error! Trip ' || current_setting('test.full') || ' is a EMBARK trip.', 'a scan of the other movement type');
select is((select count(*)::int from frmpopuphelp_grid_get('PSGR_TRIP', current_setting('test.full'), 'EMBARK')), 1,
  'the trip lookup lists the trip for its movement type');
select is((select count(*)::int from frmpopuphelp_grid_get('PSGR_TRIP', current_setting('test.full'), 'DISEMBARK')), 0,
  'and not for the other');

-- Close and reopen.
select set_config('test.close', pg_temp.new_trip('EMBARK', 'VSLT3'), true);
select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || "Status" from trip_status_update(current_setting('test.close'),
   'ADMIN', 'REOPEN')), '-1 Error! Trip ' || current_setting('test.close') || ' is not closed. OPEN',
  'an open trip is not reopened');
select is((select "Status" from trip_status_update(current_setting('test.close'), 'ADMIN')), 'CLOSED', 'closing');
select is((select "SQLstatus" || ' ' || "Status" from trip_status_update(current_setting('test.close'), 'ADMIN')),
  '-1 CLOSED', 'a closed trip is not closed again');
select is(pg_temp.scan(current_setting('test.close'), 'ADD', 'TP1'),
  '-1 Error! Trip ' || current_setting('test.close') || ' is CLOSED.', 'a closed trip takes nobody');
select is((select "SQLstatus" from trip_master_update('ADMIN', current_setting('test.close'), current_date, null,
   null, null, 'VSLT3', null, 'changed', 'EMBARK', null)), -1, 'nor a change of its header');
select is((select "SQLstatus" || ' ' || sqlmsg from trip_status_update(current_setting('test.close'), 'ADMIN', 'LATER')),
  '-1 Error! Invalid action.', 'an unknown action');
select is((select "Status" from trip_status_update(current_setting('test.close'), 'ADMIN', 'REOPEN')), 'OPEN',
  'reopening');
select is((select reopened_by from trip_master where trip_no = current_setting('test.close')), 'ADMIN',
  'the reopening is recorded with its user');
select is(pg_temp.scan(current_setting('test.close'), 'ADD', 'TP1'), '0 Passenger TP1 added.', 'the reopened trip boards');

-- Rights: each change needs the right of the screen that keeps the trip's
-- movement type. TRIPPER1's group holds embarkation only.
insert into user_group (groupid, group_name, access_level) values ('TRIPPERS', 'Embarkation only', 30);
insert into user_group_menu (groupid, product_code, option_name, grant_flag) values
  ('TRIPPERS', 'WMS', 'mnuPsgrEmbark', 'Y');
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type) values
  ('TRIPPER1', 'Trip Clerk', 'TRIPPERS', 30, 'FULL');
select set_config('test.dis', pg_temp.new_trip('DISEMBARK', 'VSLT3'), true);

create function pg_temp.try_as(p_user text, p_call text)
returns text language plpgsql as $$
declare v text;
begin
  begin
    perform pg_temp.bind_as(p_user);
    v := pg_temp.as_worker('select "SQLstatus" || '' '' || sqlmsg from ' || p_call);
    raise exception using message = 'undo', detail = coalesce(v, 'no answer');
  exception when raise_exception then
    get stacked diagnostics v = pg_exception_detail;
  end;
  return v;
end $$;

select is(pg_temp.try_as('CLERK1', format($$trip_detail_update('CLERK1', %L, 'EMBARK', 'ADD', 'TP2')$$,
   current_setting('test.close'))), '-1 Error! You are not authorised for this function.',
  'a group without the movement screens scans nobody');
select is(pg_temp.try_as('TRIPPER1', format($$trip_detail_update('TRIPPER1', %L, 'EMBARK', 'ADD', 'TP2')$$,
   current_setting('test.close'))), '0 Passenger TP2 added.', 'embarkation scans on an embarkation trip');
select is(pg_temp.try_as('TRIPPER1', format($$trip_detail_update('TRIPPER1', %L, 'DISEMBARK', 'ADD', 'TP2')$$,
   current_setting('test.dis'))), '-1 Error! You are not authorised for this function.',
  'but not on a disembarkation trip');
select is(pg_temp.try_as('TRIPPER1', format($$trip_status_update(%L, 'TRIPPER1')$$, current_setting('test.dis'))),
  '-1 Error! You are not authorised for this function.', 'nor closes one');
select is(pg_temp.try_as('TRIPPER1', $$trip_master_update('TRIPPER1', null, current_date, null, null, null, 'VSLT3',
   null, null, 'CHARTERED', null, 'ACME')$$), '-1 Error! You are not authorised for this function.',
  'nor saves a charter');
select is(pg_temp.try_as('TRIPPER1', format($$trip_status_update(%L, 'TRIPPER1')$$, current_setting('test.close'))),
  '0 Trip ' || current_setting('test.close') || ' closed.', 'it closes its own kind of trip');
select is(pg_temp.try_as('TRIPPER1', $$trip_master_update('TRIPPER1', null, current_date, null, null, null, 'VSLT3',
   null, null, 'EMBARK', null)$$) like '0 Trip % created.', true, 'and creates one');
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('TRIPPERS', 'CLIENT', 'BETA', 'Y');
select is(pg_temp.try_as('TRIPPER1', format($$trip_detail_update('TRIPPER1', %L, 'EMBARK', 'ADD', 'TP3')$$,
   current_setting('test.close'))),
  '-1 Error! User TRIPPER1 is not authorised for client ACME.', 'nor a passenger of a client outside its group');

-- Two scanners at once at the last seat: the second waits for the first's
-- lock on the trip, then finds the vessel full. The connections commit, so
-- what they made is removed at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');
select set_config('test.race', 'TRPRACE', true);
select dblink_exec('c1', $$ insert into trip_master (trip_no, movement_type, trip_date, vessel)
                            values ('TRPRACE', 'EMBARK', current_date, 'VSL02') $$);
select dblink_exec('c1', $$ do $f$ begin perform trip_detail_update('ADMIN', 'TRPRACE', 'EMBARK', 'ADD', p)
                                           from unnest('{PSG001,PSG002}'::text[]) p; end $f$ $$);
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', format($$ select "SQLstatus" from trip_detail_update('ADMIN', %L, 'EMBARK',
  'ADD', 'PSG003') $$, current_setting('test.race'))) as t(x int)), 0, 'the first scanner takes the last seat');
select dblink_send_query('c2', format($$ select "SQLstatus" || ' ' || sqlmsg from trip_detail_update('ADMIN', %L,
  'EMBARK', 'ADD', 'PSG004') $$, current_setting('test.race')));
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second waits for the trip');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1 PAX capacity reached',
  'then finds the vessel full');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select x from dblink('c1', format($$ select count(*)::int from trip_line where trip_no = %L $$,
  current_setting('test.race'))) as t(x int)), 3, 'three on board, never four');
select dblink_exec('c1', format($$ delete from trip_master where trip_no = %L $$, current_setting('test.race')));
select dblink_disconnect(x) from unnest('{c1,c2}'::text[]) x;

select * from finish();
rollback;
