-- Passwords and the support staff's IDs. The own password changes only with
-- the current one (checked in the database, a wrong one counted as a failed
-- sign-on); an administrator's reset of another user's needs none. No client
-- connection makes an ID of the support prefix, by a new user or a rename,
-- whichever procedure writes it; the database owner does. The client logins'
-- statement logging never shows a password.
begin;
select plan(10);

-- Each own change as the bound user: its answer and whether the password
-- the user signs on with is then the new one.
create function pg_temp.own_change(p_user text, p_new text, p_current text)
returns text language plpgsql as $$
declare v text;
begin
  perform pg_temp.bind_as(p_user);
  v := pg_temp.as_worker(format('select "SQLstatus" || '' '' || sqlmsg from change_password(%L, %L, %L, %L, %L)',
                                p_user, p_new, p_current, 'N', p_user));
  return v || ' / ' || (select case when crypt(p_new, password_hash) = password_hash then 'new' else 'kept' end
                          from user_password where user_id = p_user);
end $$;

select is(array[pg_temp.own_change('CLERK1', 'Clerk1-New-1', null),
                pg_temp.own_change('CLERK1', 'Clerk1-New-1', 'not-my-password'),
                pg_temp.own_change('CLERK1', 'Clerk1-New-1', 'clerk1-demo')],
          array['-1 Error! The current password is wrong. / kept',
                '-1 Error! The current password is wrong. / kept',
                '0 Password changed. / new'],
          'the own password changes only with the current one');
select is((select failed_attempts from user_profile where user_id = 'CLERK1'), 0,
          'the right current password clears the failures ...');
update user_password set password_hash = crypt('clerk1-demo', gen_salt('bf', 4)) where user_id = 'CLERK1';
update user_profile set failed_attempts = 0, lockout_flag = null where user_id = 'CLERK1';
select pg_temp.own_change('CLERK1', 'Clerk1-New-2', 'wrong-1');
select pg_temp.own_change('CLERK1', 'Clerk1-New-2', 'wrong-2');
select pg_temp.own_change('CLERK1', 'Clerk1-New-2', 'wrong-3');
select is((select lockout_flag from user_profile where user_id = 'CLERK1'), 'L',
          '... and wrong ones count as failed sign-ons, up to the lock-out');

-- The administrator resets another user's password without it.
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from change_password('CLERK2', 'Reset-Clerk-2', null, 'Y', 'ADMIN') $$),
          '0 Password changed.', 'an administrator''s reset of another user needs no current password');
select ok((select must_change and crypt('Reset-Clerk-2', password_hash) = password_hash
             from user_password where user_id = 'CLERK2'), 'the reset password is stored, to be changed');

-- Support IDs: the program's user save, and any write of the table by a
-- client connection (a new row or a changed ID).
create function public.zz_user_put(p_user text) returns text language sql security definer
  set search_path = public, pg_temp as $$
  insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
  values (p_user, 'Put', 'CLERKS', 30, 'FULL', 'ADMIN') returning user_id $$;
create function public.zz_user_rename(p_user text, p_new text) returns text language sql security definer
  set search_path = public, pg_temp as $$
  update user_profile set user_id = p_new where user_id = p_user returning user_id $$;
grant execute on function public.zz_user_put(text), public.zz_user_rename(text, text) to wms_user;
select is(array[
    pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from update_user('hobkerz7', 'Support', 'Support-Pass-1', '',
                        'ADMINISTRATORS', null, 'N', 'Y', null, null, null, null, 'ADMIN', 'FULL', 'N', 'N', 'N', null, null, null) $$),
    pg_temp.as_worker($$ select zz_user_put('HOBKERZ7') $$),
    pg_temp.as_worker($$ select zz_user_rename('CLERK2', 'HOBKERZ8') $$),
    pg_temp.as_worker($$ select zz_user_put('ZZPLAIN1') $$),
    pg_temp.as_worker($$ select zz_user_rename('ZZPLAIN1', 'ZZPLAIN2') $$),
    pg_temp.as_worker($$ select create_support_user('HOBKERZ9', 'Support-Pass-1', 'ADMINISTRATORS') $$)],
  array['-1 Error! Invalid User ID.',
        'ERROR: Error! IDs of the support staff are made by the database owner only.',
        'ERROR: Error! IDs of the support staff are made by the database owner only.',
        'ZZPLAIN1', 'ZZPLAIN2',
        'ERROR: permission denied for function create_support_user'],
  'no client connection makes a support ID; other IDs are written as before');
select is((select count(*)::integer from user_profile where user_id like 'HOBKERZ_'), 0, 'none was made');
select is(create_support_user('hobkerz9', 'Support-Pass-1', 'ADMINISTRATORS'), 'HOBKERZ9',
          'the database owner makes one ...');
select is((select u.user_group || ' ' || p.must_change from user_profile u join user_password p using (user_id)
            where u.user_id = 'HOBKERZ9'), 'ADMINISTRATORS true', '... its password to be changed at the first sign-on');

-- Statement logging of the client logins.
select is((select array_agg(r.rolname || ': ' || s.setting order by r.rolname, s.setting)
             from pg_db_role_setting d join pg_roles r on r.oid = d.setrole, unnest(d.setconfig) s(setting)
            where d.setdatabase = 0 and r.rolname in ('wms_check', 'wms_user') and s.setting like 'log%'),
          array['wms_check: log_min_duration_statement=-1', 'wms_check: log_min_error_statement=panic',
                'wms_check: log_parameter_max_length=0', 'wms_check: log_parameter_max_length_on_error=0',
                'wms_check: log_statement=none',
                'wms_user: log_parameter_max_length=0', 'wms_user: log_parameter_max_length_on_error=0'],
          'the sign-on logs no statement and the working login no parameter value');

select * from finish();
rollback;
