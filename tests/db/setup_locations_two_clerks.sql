begin;
select plan(3);

-- Saving many locations while another clerk deletes one of them: the save
-- checked the list before the delete was committed and its update then finds
-- the location gone. Nothing of the save is kept, and the clerk is told. The
-- fixture is committed through a connection of its own (and removed at the
-- end), since both sessions must see it.
create extension if not exists dblink;
select pg_temp.connect_peers('{p1,p2}', 'ADMIN');
select dblink_exec('p1', $$
  insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, storage, status)
  values ('DC01', 'LRACE-01', 'AMB', 'LR', '01', '01', '01', 'RACKS', 'AVAIL'),
         ('DC01', 'LRACE-02', 'AMB', 'LR', '01', '01', '02', 'RACKS', 'AVAIL') $$);

select dblink_exec('p1', 'begin');
select dblink_exec('p1', $$ delete from location where warehouse = 'DC01' and location = 'LRACE-01' $$);
select dblink_send_query('p2', $$ select "SQLstatus", sqlmsg from redefine_locations_set(
  '[{"warehouse": "DC01", "location": "LRACE-01", "zone": "AMB", "storage": "BULK", "status": "BLOCKED"},
    {"warehouse": "DC01", "location": "LRACE-02", "zone": "AMB", "storage": "BULK", "status": "BLOCKED"}]', 'X') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('p2'), 1, 'the save waits for the clerk deleting one of its locations');
select dblink_exec('p1', 'commit');
select results_eq($$ select * from dblink_get_result('p2') as t(status int, msg text) $$,
                  $$ values (-1, 'Error! The location changes were not saved.'::text) $$,
                  'then finds it gone and is refused');
select is((select status from dblink('p1', $$ select status from location where location = 'LRACE-02' $$) as t(status text)),
          'AVAIL', 'and the other location is not changed');

select dblink_exec('p1', $$ delete from location where warehouse = 'DC01' and location like 'LRACE-%' $$);
select dblink_disconnect('p1');
select dblink_disconnect('p2');

select * from finish();
rollback;
