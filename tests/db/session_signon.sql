begin;
select plan(41);

-- Rights of the client logins.
select ok(has_function_privilege('wms_check', 'valid_user(text,text,text,text)', 'execute'), 'the check login may sign users on');
select ok(has_function_privilege('wms_check', 'reset_station_login(text,text)', 'execute'), 'the check login may release its station');
select ok(not has_function_privilege('wms_user', 'valid_user(text,text,text,text)', 'execute'), 'the working login signs nobody on');
select ok(not has_function_privilege('wms_check', 'get_user_profile(text)', 'execute'), 'the check login reads no profile');
select ok(not has_function_privilege('wms_check', 'authorisation_checks(text,text,text,text,text)', 'execute'), 'the check login checks no authoriser');
select ok(not has_table_privilege('wms_user', 'user_password', 'select'), 'the working login cannot read password hashes');
select ok(not has_table_privilege('wms_user', 'user_session', 'select'), 'the working login cannot read session keys');
select ok(not has_function_privilege('wms_user', 'set_first_admin_password(text)', 'execute'), 'only the owner sets the first password');

-- A good sign-on answers the profile and a session key and marks the user signed on.
select results_eq($$ select "SQLstatus", user_id, user_group, access_level, length(session_key)
                       from valid_user('clerk1', 'clerk1-demo', 'ST1', 'WMS') $$,
                  $$ values (0, 'CLERK1'::text, 'CLERKS'::text, 30, 48) $$, 'good password signs on');
select is((select lockout_flag::text from user_profile where user_id = 'CLERK1'), 'C', 'user marked signed on');
select is((select count(*)::int from user_login_event where user_id = 'CLERK1' and event = 'LOGIN'), 1, 'sign-on recorded');

-- Unknown user and wrong password read the same; nothing of the profile comes back.
select results_eq($$ select "SQLstatus", sqlmsg, user_id, session_key from valid_user('NOBODY', 'x', 'ST1') $$,
                  $$ values (-1, 'Error! Invalid User ID or Password.'::text, null::text, null::text) $$, 'unknown user refused');
select results_eq($$ select "SQLstatus", sqlmsg, user_id, session_key from valid_user('GUEST1', 'wrong', 'ST1') $$,
                  $$ values (-1, 'Error! Invalid User ID or Password.'::text, null::text, null::text) $$, 'wrong password refused alike');
-- Each failure says what is left, from the count the database keeps; the
-- same count reads the same for an ID that exists and one that does not.
select results_eq($$ select "SQLstatus", sqlmsg2 from valid_user('GUEST1', 'wrong', 'ST1') $$,
                  $$ values (-1, '1 attempt left before the user ID is locked.'::text) $$, 'second failure: one attempt left');
select is((select sqlmsg2 from valid_user('NOBODY', 'x', 'ST1')), '1 attempt left before the user ID is locked.',
          'an unknown ID counts its failures alike');
select is((select sqlmsg2 from valid_user('NOBODY2', 'x', 'ST1')), '2 attempts left before the user ID is locked.',
          'a first failure leaves two, not "locked"');
select results_eq($$ select "SQLstatus", sqlmsg, sqlmsg2 from valid_user('GUEST1', 'wrong', 'ST1') $$,
                  $$ select "SQLstatus", sqlmsg, sqlmsg2 from valid_user('NOBODY', 'wrong', 'ST1') $$,
                  'third failure locks, and answers as an unknown ID''s third does');
select is((select sqlmsg2 from valid_user('NOBODY2', 'x', 'ST1')), '1 attempt left before the user ID is locked.',
          'the second failure leaves one');
select is((select sqlmsg2 from valid_user('NOBODY2', 'x', 'ST1')),
          'The user ID is now locked after 3 failed attempts. Please contact the System Administrator.',
          'the failure that locks says the ID is now locked');
select is((select lockout_flag::text from user_profile where user_id = 'GUEST1'), 'L', 'lock-out stored');
select is((select detail from user_login_event where user_id = 'GUEST1' and event = 'LOCKED'), '3 failed attempts',
          'the lock-out recorded');
select results_eq($$ select "SQLstatus", sqlmsg, sqlmsg2, session_key from valid_user('GUEST1', 'guest1-demo', 'ST1') $$,
                  $$ select "SQLstatus", sqlmsg, sqlmsg2, session_key from valid_user('GUEST1', 'wrong', 'ST1') $$,
                  'a locked user is refused with the right password, and that answer is a wrong one''s');
select results_eq($$ select "SQLstatus", sqlmsg, sqlmsg2 from valid_user('GUEST1', 'wrong', 'ST1') $$,
                  $$ select "SQLstatus", sqlmsg, sqlmsg2 from valid_user('NOBODY', 'wrong', 'ST1') $$,
                  'a locked ID tells a wrong password nothing more than an unknown ID');
select is((select sqlmsg2 from valid_user('GUEST1', 'wrong', 'ST1')),
          'The user ID is locked after 3 failed attempts. Please contact the System Administrator.',
          'a locked ID says it is locked');

-- With LOGIN_ATTEMPTS 0 no number of failures locks.
update system_config set cfg_value = '0' where cfg_code = 'LOGIN_ATTEMPTS';
select results_eq($$ select max("SQLstatus") from (select "SQLstatus" from valid_user('SUPER1', 'x', 'ST9')
                       union all select "SQLstatus" from valid_user('SUPER1', 'x', 'ST9')
                       union all select "SQLstatus" from valid_user('SUPER1', 'x', 'ST9')
                       union all select "SQLstatus" from valid_user('SUPER1', 'x', 'ST9')) t $$,
                  $$ values (-1) $$, 'no lock-out when switched off');
select is((select lockout_flag::text from user_profile where user_id = 'SUPER1'), null, 'still not locked');
update system_config set cfg_value = '3' where cfg_code = 'LOGIN_ATTEMPTS';

-- A user without a password (the new ADMIN) cannot sign on.
select results_eq($$ select "SQLstatus" from valid_user('ADMIN', '', 'ST1') $$, $$ values (-1) $$, 'no password, no sign-on');

-- A disabled user learns it only with the right password.
update user_profile set disable_flag = 'Y' where user_id = 'CLERK2';
select results_eq($$ select "SQLstatus" from valid_user('CLERK2', 'clerk2-demo', 'ST3') $$, $$ values (-3) $$, 'disabled user refused');
update user_profile set disable_flag = 'N' where user_id = 'CLERK2';

-- Signed on elsewhere: refused unless concurrency is allowed; the same station replaces its session.
select results_eq($$ select "SQLstatus" from valid_user('CLERK1', 'clerk1-demo', 'ST2') $$, $$ values (-5) $$, 'already signed on elsewhere');
select results_eq($$ select "SQLstatus" from valid_user('CLERK1', 'clerk1-demo', 'ST1') $$, $$ values (0) $$, 'same station signs on again');
select is((select count(*)::int from user_session where user_id = 'CLERK1' and ended_at is null), 1, 'one open session');

-- The session key binds a working connection once.
create temporary table k as select session_key from valid_user('SUPER1', 'super1-demo', 'ST5', 'WMS');
select results_eq($$ select "SQLstatus", user_id from user_session_open((select session_key from k)) $$,
                  $$ values (0, 'SUPER1'::text) $$, 'key binds the connection');
select is((select s.user_id from session_binding b join user_session s using (session_id)
            where b.backend_pid = pg_backend_pid()), 'SUPER1', 'the backend is bound to the user');
select results_eq($$ select "SQLstatus" from user_session_open((select session_key from k)) $$, $$ values (-1) $$, 'a key works once');

-- Logout closes the session and clears the signed-on mark.
select results_eq($$ select "SQLstatus" from system_logout('SUPER1', 'WMS') $$, $$ values (0) $$, 'logout');
select is((select lockout_flag::text from user_profile where user_id = 'SUPER1'), null, 'no longer signed on');

-- Start-up releases what a crashed program left on the station.
select lives_ok($$ select * from reset_station_login('ST1', 'WMS') $$, 'station released');
select is((select lockout_flag::text from user_profile where user_id = 'CLERK1'), null, 'crashed session released');

-- A password is compared as typed, apostrophe and all; one stored before
-- texts went as typed (with "^" for the apostrophe) still signs on.
update user_password set password_hash = crypt('It''s-mine-1', gen_salt('bf', 4)) where user_id = 'CLERK1';
select is((select "SQLstatus" from valid_user('CLERK1', 'It''s-mine-1', 'ST2', 'WMS')), 0, 'a password with an apostrophe signs on as typed');
update user_password set password_hash = crypt('It^s-mine-1', gen_salt('bf', 4)) where user_id = 'CLERK2';
select is((select "SQLstatus" from valid_user('CLERK2', 'It''s-mine-1', 'ST3', 'WMS')), 0, 'one stored with "^" for the apostrophe too');

-- A user starts in the group's warehouse (WH01), unless the group is limited
-- to others: then in the first it may work in, not in one it is refused.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select is((select "Warehouse" from valid_user('CLERK2', 'It''s-mine-1', 'ST3', 'WMS')) || ' / '
          || (select string_agg(coalesce(user_home_warehouse(g, 'WH01'), '(none)'), ' ' order by g)
                from unnest(array['SUPERVISORS', 'CLERKS']) g),
          'WH02 / WH02 WH01', 'a user of a group limited to WH02 starts in WH02, one of a group not limited in WH01');
select * from finish();
rollback;
