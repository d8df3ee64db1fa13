begin;
select plan(9);
select results_eq($$ select "SQLstatus" from user_login_history_update('CLERK1', 'WMS', '2026-03-01 08:00:00', null, 'Receipts') $$,
                  $$ values (0) $$, 'opening recorded');
select results_eq($$ select "SQLstatus" from user_login_history_update('CLERK1', 'WMS', '2026-03-01 08:00:00', '2026-03-01 08:30:05', 'Receipts') $$,
                  $$ values (0) $$, 'closing recorded');
select results_eq($$ select count(*)::int, max(end_time) from user_login_history where user_id = 'CLERK1' $$,
                  $$ values (1, '2026-03-01 08:30:05'::timestamp) $$, 'one row, closed');
select throws_ok($$ select "SQLstatus" from user_login_history_update('CLERK1', 'WMS', 'not a time', null, 'x') $$,
                 '22007', null, 'the times are time stamps: a text that is no time never reaches the log');
select results_eq($$ select message_count from user_message_count_get('super1') $$, $$ values (1::bigint) $$, 'waiting messages');
set local wms.user_id = 'SUPER1';
select results_eq($$ select message_count from user_message_count_get('super1') $$,
                  $$ select count(*) from msg_center_get('SUPER1', null) $$, 'sign-on counts what the Message Center lists');
insert into msg_center (user_id, msg_type, message, created_by) values ('SUPER1', 'UPLOAD', 'Error opening x.', 'SUPER1');
select results_eq($$ select message_count from user_message_count_get('super1') $$, $$ values (2::bigint) $$,
                  'an upload note counts too');
select results_eq($$ select "SQLstatus" from sql_database_vs_diskspace_check() $$, $$ values (0) $$, 'no size limit, no warning');
update system_config set cfg_value = '1' where cfg_code = 'DATABASE SIZE LIMIT MB';
select results_eq($$ select "SQLstatus" from sql_database_vs_diskspace_check() $$, $$ values (-1) $$, 'over the limit warns');
select * from finish();
rollback;
