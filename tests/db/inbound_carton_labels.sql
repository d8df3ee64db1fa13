begin;
select plan(6);

select set_config('wms.user_id', 'CLERK1', true);

-- A carton number is written on the acting user's own label rows only, and
-- only for a client the user may receive for.
insert into receipt_carton_label (client, receipt_no, user_id, serial_no)
values ('ACME', 'RC-TAP', 'CLERK1', 'RC-TAP-0001'), ('ACME', 'RC-TAP', 'SUPER1', 'RC-TAP-0001');
-- a row stored before its client's key held (references off while it is written)
set local session_replication_role = replica;
insert into receipt_carton_label (client, receipt_no, user_id, serial_no)
values ('NOSUCH', 'RC-TAP2', 'CLERK1', 'RC-TAP2-0001');
set local session_replication_role = origin;
select is((select "SQLstatus" from temp_label_update(' CT9 ', 'RC-TAP-0001', 'NOBODY')), 0, 'a carton number is set');
select results_eq($$ select user_id, pallet from receipt_carton_label where serial_no = 'RC-TAP-0001' order by user_id $$,
  $$ values ('CLERK1', 'CT9'), ('SUPER1', null) $$, 'on the acting user''s row only');
select is((select "SQLstatus" from temp_label_update('   ', 'RC-TAP-0001')), 0, 'a carton number of blanks is taken');
select is((select pallet from receipt_carton_label where user_id = 'CLERK1' and serial_no = 'RC-TAP-0001'), null,
  'as no carton number');
select is((select "SQLstatus" from temp_label_update('CT9', 'RC-TAP2-0001')), -1,
  'a row of a client the user may not receive for is refused');

-- The user's own labels of a client the user may no longer work on are not shown.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
select is((select count(*)::integer from receipt_carton_label_get(null, 'RC-TAP')), 0,
  'the label rows of a client the user may not work on: none');

select * from finish();
rollback;
