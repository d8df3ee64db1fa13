begin;
select plan(5);

-- Two clerks booking the last free appointment slot at once: the second
-- waits for the first's lock on the slot and is then refused. The fixture is
-- committed through a connection of its own (and removed at the end), since
-- both sessions must see it.
create extension if not exists dblink;
select pg_temp.connect_peers(array['c1', 'c2'], 'ADMIN');
select dblink_exec('c1', $$
  do $f$ begin
    perform crm_appt_time_update('CSTWO', null, '09:00 - 12:00');
    perform crm_appt_slot_update('CSTWO', current_date + 1, 2);
    perform crm_service_history_update('BETA', 'C00000001', 'W00000001', null, 'OUTDOOR', 'N', null, null, null, null,
      null, null, 'CSTWO', current_date + 1, '09:00 - 12:00', null, null, null, null, null, null, null, null,
      null, null, null, null);
  end $f$ $$);

create function pg_temp.booking_call() returns text language sql as $$
  select $q$ select "SQLstatus", sqlmsg from crm_service_history_update('BETA', 'C00000001', 'W00000001', null, 'OUTDOOR',
    'N', null, null, null, null, null, null, 'CSTWO', current_date + 1, '09:00 - 12:00', null, null, null, null,
    null, null, null, null, null, null, null, null) $q$
$$;

-- The first clerk books the last slot and holds its lock; the second books
-- meanwhile.
select dblink_exec('c1', 'begin');
select is((select s from dblink('c1', pg_temp.booking_call()) as t(s int, m text)), 0, 'the first clerk books the last slot');
create temporary table c2 as select pid from dblink('c2', 'select pg_backend_pid()') as t(pid int);
select dblink_send_query('c2', pg_temp.booking_call());
-- Until the second waits for a lock (at most ten seconds): right after the
-- send its backend may not have begun the call yet, so an idle backend is
-- no answer.
do $$
declare n int := 0;
begin
  while n < 1000 and not exists (select 1 from pg_stat_activity a join c2 using (pid)
                                  where a.state = 'active' and a.wait_event_type = 'Lock') loop
    perform pg_sleep(0.01);
    n := n + 1;
  end loop;
end $$;
select is((select wait_event_type from pg_stat_activity join c2 using (pid)), 'Lock', 'the second waits for the slot');
select dblink_exec('c1', 'commit');
select is((select m from dblink_get_result('c2') as t(s int, m text)),
  'Error! Appointment slots of CSTWO on ' || to_char(current_date + 1, 'DD Mon YYYY') || ' are fully booked.',
  'the second is refused once the first has committed');
select is((select count(*)::int from crm_service_job where department = 'CSTWO'), 2, 'two jobs for two slots');
select is((select allocated from crm_appt_slot_get('CSTWO', current_date + 1)), 2, 'the slot shows both booked');

-- Clean up what the first connection committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from crm_service_job where department = 'CSTWO';
    delete from crm_appt_slot where department = 'CSTWO';
    delete from crm_appt_time where department = 'CSTWO';
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
