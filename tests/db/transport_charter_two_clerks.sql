begin;
select plan(3);

-- Two clerks add passengers to one charter at once: the second waits for the
-- first's hold on the trip and then counts the passenger the first added, so
-- the vessel's capacity is never passed. The connections commit, so what
-- they made is removed at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');

select dblink_exec('c1', $$
  do $f$ begin
    insert into equipment (equipment_code, equipment_type, description, load_unit, created_by)
    values ('VSLRACE', 'VESSEL', 'Race boat of two', 2, 'ADMIN');
    insert into trip_master (trip_no, movement_type, status, vessel, client)
    values ('TCHRACE', 'CHARTERED', 'OPEN', 'VSLRACE', 'ACME');
    insert into trip_line (trip_no, line_kind, line_no, client) values ('TCHRACE', 'PAX', 'PSG001', 'ACME');
  end $f$ $$);

select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" || ':' || sqlmsg from trip_detail_charter_update('ADMIN',
             'TCHRACE', 'PAX', 'PSG002', null, null, null, null, null, null, null, null) $$) as t(x text)),
  '0:Passenger PSG002 saved.', 'the first clerk adds the second passenger of two');
select dblink_send_query('c2', $$ select "SQLstatus" || ':' || sqlmsg from trip_detail_charter_update('ADMIN',
             'TCHRACE', 'PAX', 'PSG003', null, null, null, null, null, null, null, null) $$);
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1:PAX capacity reached',
  'the second clerk, waiting for the trip, then finds the vessel full');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select count(*) from trip_line where trip_no = 'TCHRACE'), 2::bigint, 'two passengers aboard a vessel of two');

select dblink_exec('c1', $$
  do $f$ begin
    delete from trip_master where trip_no = 'TCHRACE';
    delete from equipment where equipment_code = 'VSLRACE';
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
