-- Sign-on and settings: an unknown user ID's failed sign-ons are counted as
-- a known ID's are, bounded and reset alike; numeric settings take only
-- numbers in their range; every stored password is hashed at one cost.
begin;
select plan(13);
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.sign_on(p_user text) returns text language sql as $$
  select sqlmsg2 from valid_user(p_user, 'wrong', 'PC1', 'WMS')
$$;
create function pg_temp.rows_of(p_user text) returns bigint language sql as $$
  select count(*) from user_login_event where user_id = p_user
$$;

-- LOGIN_ATTEMPTS is 3: the fourth and later attempts answer as a locked ID.
select results_eq($$ select pg_temp.sign_on(u) from (values ('NOSUCH'), ('NOSUCH'), ('NOSUCH'), ('NOSUCH'), ('NOSUCH')) v(u) $$,
  $$ values ('2 attempts left before the user ID is locked.'), ('1 attempt left before the user ID is locked.'),
            ('The user ID is now locked after 3 failed attempts. Please contact the System Administrator.'),
            ('The user ID is locked after 3 failed attempts. Please contact the System Administrator.'),
            ('The user ID is locked after 3 failed attempts. Please contact the System Administrator.') $$,
  'an unknown ID counts to the lock-out as a known one does');
select results_eq($$ select pg_temp.sign_on('CLERK2') from generate_series(1, 5) $$,
  $$ select pg_temp.sign_on('NOSUCH2') from generate_series(1, 5) $$,
  'and answers as a known ID with wrong passwords, attempt by attempt');
select is(pg_temp.rows_of('NOSUCH'), 3::bigint, 'its rows stop at the lock-out');
select results_eq($$ select "SQLstatus" from reset_lockout('NOSUCH', 'ADMIN') $$, $$ values (0) $$,
  'an administrator resets it as a known ID');
select is(pg_temp.sign_on('NOSUCH'), '2 attempts left before the user ID is locked.', 'counted afresh after the reset');
select results_eq($$ select "SQLstatus" from reset_lockout('NEVERTRIED', 'ADMIN') $$, $$ values (-1) $$,
  'an ID that names no user and has no failures is not found');
update system_config set cfg_value = '0' where cfg_code = 'LOGIN_ATTEMPTS';
select is(pg_temp.sign_on('NOLIMIT') || pg_temp.sign_on('NOLIMIT') || pg_temp.sign_on('NOLIMIT'), '',
  'with no lock-out nothing is told');
select is(pg_temp.rows_of('NOLIMIT'), 1::bigint, 'and one row is kept');
update system_config set cfg_value = '3' where cfg_code = 'LOGIN_ATTEMPTS';

-- Numeric settings: every one, by its range.
select results_eq($$ select u."SQLstatus" || ' ' || u.sqlmsg
                      from (values ('LOGIN_ATTEMPTS', '-5'), ('LOGIN_ATTEMPTS', 'ADMIN'), ('LOGIN_ATTEMPTS', '2.5'),
                                   ('LOGIN_ATTEMPTS', ''), ('LOGIN_ATTEMPTS', '1,5')) x(c, v),
                           upd_config(x.c, null, x.v) u $$,
  $$ select '-1 Error! LOGIN_ATTEMPTS takes a whole number from 0 to 99.' from generate_series(1, 5) $$,
  'text, a negative, a fraction or a blank is refused');
select is((select cfg_value from system_config where cfg_code = 'LOGIN_ATTEMPTS'), '3', 'and the setting keeps its value');
select results_eq($$ select "SQLstatus" from upd_config(' login_attempts ', null, ' 5 ') $$, $$ values (0) $$,
  'a number in range is stored');
select is_empty($$ select r.cfg_code from system_config_range r
                    where (select "SQLstatus" from upd_config(r.cfg_code, null, (r.max_value + 1)::text)) <> -1
                       or (select "SQLstatus" from upd_config(r.cfg_code, null, (r.min_value - 1)::text)) <> -1
                       or (select "SQLstatus" from upd_config(r.cfg_code, null, 'x')) <> -1
                       or (select "SQLstatus" from upd_config(r.cfg_code, null, r.min_value::text)) <> 0
                       or (select "SQLstatus" from upd_config(r.cfg_code, null, r.max_value::text)) <> 0 $$,
  'every numeric setting takes its range and nothing else');

select is_empty($$ select user_id from user_password where password_hash !~ '^\$2[abxy]?\$10\$' $$,
  'every stored password, the demo users'' too, is hashed at cost 10');

select * from finish();
rollback;
