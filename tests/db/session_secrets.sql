begin;
select plan(22);

-- The working login signs nobody on. Even were it given the right to call the
-- sign-on, a client of the working login learns nothing there: a right and a
-- wrong password answer alike, and nothing is counted or recorded.
grant execute on function valid_user(text, text, text, text) to wms_user;
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg || coalesce(session_key, '-') from public.valid_user('SUPER1', 'super1-demo', 'ST1', 'WMS') $$),
          '-1Error! Invalid User ID or Password.-', 'the working login is refused the sign-on with the right password');
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg || sqlmsg2 from public.valid_user('SUPER1', 'super1-demo', 'ST1', 'WMS') $$),
          pg_temp.as_worker($$ select "SQLstatus" || sqlmsg || sqlmsg2 from public.valid_user('SUPER1', 'wrong', 'ST1', 'WMS') $$),
          'and answered as with a wrong one');
revoke execute on function valid_user(text, text, text, text) from wms_user;
select is((select count(*)::int from user_login_event where user_id = 'SUPER1'), 0, 'nothing recorded for it');

-- An authoriser's password is checked only for a connection that may act: an
-- unbound one is refused before, with one answer whatever the password (no
-- write gate error whose context tells which statement it reached).
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'super1-demo', 'CLERK1', 'N') $$),
          '-1Error! You are not signed on.', 'an unbound connection is refused the authorisation');
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'wrong', 'CLERK1', 'N') $$),
          '-1Error! You are not signed on.', 'the same answer for a wrong password');
select is((select failed_attempts from user_profile where user_id = 'SUPER1'), 0, 'no password was checked');

-- A user who must change the password first is refused before the check too.
select pg_temp.bind_as('CLERK2');
update user_password set must_change = true where user_id = 'CLERK2';
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'wrong', 'CLERK2', 'N') $$),
          '-1Error! Please change your password first.', 'a password to be changed: refused, not an error');
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'super1-demo', 'CLERK2', 'N') $$),
          '-1Error! Please change your password first.', 'alike for the right password');
update user_password set must_change = false where user_id = 'CLERK2';

-- A signed-on user's wrong guesses of an authoriser's password are counted and
-- lock the authoriser as wrong sign-ons do; once locked, the right password
-- answers as a wrong one.
select pg_temp.bind_as('CLERK1');
select pg_temp.as_worker(format($$ select "SQLstatus" from authorisation_checks('SUPER1', 'guess %s', 'CLERK1', 'N') $$, g))
  from generate_series(1, 3) g;
select is((select failed_attempts || lockout_flag from user_profile where user_id = 'SUPER1'), '3L',
          'three wrong authoriser passwords lock the authoriser');
select is((select count(*)::int from user_login_event where user_id = 'SUPER1' and event = 'AUTH FAILED'), 3,
          'each failure recorded');
select is(pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'super1-demo', 'CLERK1', 'N') $$),
          pg_temp.as_worker($$ select "SQLstatus" || sqlmsg from authorisation_checks('SUPER1', 'wrong', 'CLERK1', 'N') $$),
          'a locked authoriser: the right password answers as a wrong one');

-- The application log: only a bound session writes it, as its own user and
-- station whatever the connection sets, and within a size.
delete from session_binding where backend_pid = pg_backend_pid();
select alike(pg_temp.as_worker_exec($$ select ins_application_log('DEBUG', 1, 'forged', 'unbound') $$), 'ERROR: %',
            'an unbound connection writes no log row');
select pg_temp.bind_as('CLERK1', 'LOGPC');
select is(pg_temp.as_worker_exec($$ select set_config('wms.user_id', 'SUPER1', false), set_config('wms.station', 'ELSEWHERE', false),
                                          ins_application_log('DEBUG', 1, 'forged', repeat('x', 100000)) $$),
          'done', 'a bound connection writes its log row');
select is((select user_id || ' ' || station || ' ' || length(message) from application_log where source = 'forged'),
          'CLERK1 LOGPC 4000', 'the row is the bound user''s, at its station, its text cut to size');
select is((select count(*)::int from application_log where source = 'forged'), 1, 'the unbound call left nothing');
select set_config('wms.user_id', '', false), set_config('wms.station', '', false);

-- What the check login writes for a refused sign-on is cut to size.
select valid_user(repeat('U', 5000), 'x', repeat('S', 100000), repeat('P', 1000));
select is((select length(user_id) || ' ' || length(station) || ' ' || length(product_code) from user_login_event
            where user_id like 'UUU%'), '20 64 10', 'a sign-on event keeps at most the sizes of its keys');

-- One rule for passwords: stored trimmed, compared trimmed.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$ select "SQLstatus" from change_password('GUEST1', '  with blanks  ', 'guest1-demo', 'N', 'GUEST1') $$),
          '0', 'a password with blanks around it is changed');
delete from session_binding where backend_pid = pg_backend_pid();
select is((select "SQLstatus" from valid_user('GUEST1', '  with blanks  ', 'TESTPC', 'WMS')), 0,
          'the password as typed signs on');
select is((select "SQLstatus" from valid_user('GUEST1', 'with blanks', 'TESTPC', 'WMS')), 0,
          'and as stored');
select is((select "SQLstatus" from valid_user('CLERK2', ' clerk2-demo ', 'TESTPC', 'WMS')), 0,
          'a password stored before signs on typed with blanks around it');
select is((select "SQLstatus" from valid_user('CLERK2', 'clerk2-dem', 'ST9', 'WMS')), -1,
          'a different password still does not');
select is((select "SQLstatus" from valid_user('GUEST1', '    ', 'TESTPC', 'WMS')), -1, 'blanks alone are no password');

select * from finish();
rollback;
