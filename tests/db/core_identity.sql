begin;
select plan(45);

-- What the working login may touch at all.
select ok(not has_table_privilege('wms_user', 'session_binding', 'select'), 'the binding is the owner''s');
select ok(not has_table_privilege('wms_user', 'user_profile', 'insert'), 'no direct writes to users');
select ok(not has_table_privilege('wms_user', 'system_config', 'update'), 'no direct writes to the configuration');
select ok(not has_table_privilege('wms_user', 'user_group_menu', 'select'), 'rights are not read directly');
select ok(not has_function_privilege('wms_user', 'acting_user(text)', 'execute'), 'helpers run inside procedures only');
select ok(not has_function_privilege('wms_user', 'release_first_admin()', 'execute'), 'only the owner releases the administrator');
select is((select array_agg(p.proname::text order by p.proname) from pg_proc p
            where p.pronamespace = 'public'::regnamespace
              and p.proname in ('inbound_save_line', 'inventory_qa_move', 'inventory_count_open', 'master_partner_code_save',
                                'outbound_line_candidates', 'outbound_nonpick_places', 'operations_close_answer', 'refusal_row')
              and has_function_privilege('wms_user', p.oid, 'execute')), null,
  'steps of a call name that answer rows are not call names themselves');
select ok(has_function_privilege('wms_user', 'calls.update_user(text,text,text,text,text,text,text,text,numeric,numeric,numeric,numeric,text,text,text,text,text,text,text,text)', 'execute'),
  'call names are executable (a changing one through its wrapper of schema calls)');

-- Unbound, nothing that names a user or sets a parameter makes the connection someone.
select is(pg_temp.as_worker($$ select set_config('wms.user_id', 'ADMIN', false) $$), 'ADMIN', 'the parameter can be set ...');
select is(pg_temp.as_worker($$ select sqlmsg from change_password('ADMIN', 'Taken-Over-1', 'Taken-Over-1', 'N', 'ADMIN') $$),
  'Error! You are not signed on.', '... but a forged identity changes no password');
select is((select count(*)::int from user_password where user_id = 'ADMIN'), 0, 'no password was written');
select is(pg_temp.as_worker($$ select "SQLstatus"::text || sqlmsg from update_user('EVIL', 'Evil', 'pw-123456', '', 'ADMINISTRATORS',
            'EN', 'N', 'Y', 0, 0, 0, 50, 'ADMIN', 'FULL', 'N', 'N', 'N', null, null, null) $$),
  '-1Error! You are not signed on.', 'no user is created unbound');
select is(pg_temp.as_worker($$ select sqlmsg from upd_config('LOGIN_ATTEMPTS', null, '0') $$),
  'Error! You are not signed on.', 'no configuration is changed unbound');
select alike(pg_temp.as_worker($$ select sqlmsg from zones_update('ADMIN', 'DC01', 'ZZ', 'Forged', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$),
  '%Error! You are not signed on.', 'a procedure without its own check writes nothing either');
select is((select count(*)::int from zone where zone = 'ZZ'), 0, 'no zone written');

-- The logo upload needs a binding too.
select is(pg_temp.as_worker($$ select sqlmsg from client_master_logo_update('ACME', '00') $$),
  'Error! You are not signed on.', 'no logo upload unbound');

-- Direct table writes are refused whoever is bound.
select pg_temp.bind_as('ADMIN');
select alike(pg_temp.as_worker_exec($$ insert into user_profile (user_id, user_group) values ('EVIL', 'ADMINISTRATORS') $$),
  'ERROR: permission denied%', 'no direct insert of a user');
select alike(pg_temp.as_worker_exec($$ update user_password set must_change = false $$),
  'ERROR: permission denied%', 'no direct write of passwords');
select alike(pg_temp.as_worker_exec($$ delete from session_binding $$), 'ERROR: permission denied%', 'no direct write of the binding');

select is(pg_temp.as_worker($$ select sqlmsg from client_master_logo_update('ACME', '00') $$), 'Logo saved.',
  'a signed-on user uploads a logo');
select alike(pg_temp.as_worker_exec($$ update client_master set logo = '\x00' where client = 'ACME' $$),
  'ERROR: permission denied%', 'but changes no column directly');

-- Bound, the binding decides who acts: the user argument does not.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from upd_config('LOGIN_ATTEMPTS', null, '0') $$),
  'Error! You are not authorised for this function.', 'a clerk naming no one changes no configuration');
select is(pg_temp.as_worker($$ select sqlmsg from update_user('EVIL', 'Evil', 'pw-123456', '', 'CLERKS',
            'EN', 'N', 'Y', 0, 0, 0, 30, 'ADMIN', 'FULL', 'N', 'N', 'N', null, null, null) $$),
  'Error! You are not authorised for this function.', 'naming ADMIN as the acting user changes nothing');
select is(pg_temp.as_worker($$ select sqlmsg from warehouses_delete('DC01', 'ADMIN') $$),
  'Error! You are not authorised for this function.', 'the warehouse delete is checked in the procedure');
-- (the carrier page's right given to the clerks: the level is what is shown)
insert into user_group_menu (groupid, product_code, option_name, grant_flag) values ('CLERKS', 'WMS', 'mnuEntity', 'Y')
  on conflict (groupid, product_code, option_name) do update set grant_flag = 'Y';
select is(pg_temp.as_worker($$ select sqlmsg from waybill_parameter_update('CLERK1', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999, 0, null, null) $$),
  'Error! Access level 40 or above is required.', 'the carrier configuration needs the level its page needs');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from last_entity_accessed_update('LAST_CLIENT_ACCESSED', 'X', 'SUPER1') $$),
  '0', 'a user naming another user records a value');
select is((select string_agg(user_id, ',') from user_parameter where param_code = 'LAST_CLIENT_ACCESSED' and param_value = 'X'),
  'CLERK1', '... only in the own values');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from change_password('CLERK1', 'clerk1-new', 'clerk1-demo', 'N', 'ADMIN') $$),
  '0', 'the own password can be changed');

-- A supervisor has the warehouse screen but not the level the delete needs.
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select sqlmsg from warehouses_delete('DC01', 'SUPER1') $$),
  'Error! Access level 50 or above is required.', 'the delete level holds in the procedure');
select is(pg_temp.as_worker($$ select sqlmsg from zones_update('SUPER1', 'DC01', 'ZY', 'Bound', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$),
  'Zone ZY created.', 'a bound user works');
select is((select created_by from zone where zone = 'ZY'), 'SUPER1', 'audit columns record the bound user');

-- An ended session, a disabled or a locked-out user acts no more.
update user_session set ended_at = now() where session_id = (select session_id from session_binding where backend_pid = pg_backend_pid());
select is(pg_temp.as_worker($$ select sqlmsg from change_password('SUPER1', 'super1-new', '', 'N', 'SUPER1') $$),
  'Error! Your session has ended. Please sign on again.', 'an ended session is refused');
select pg_temp.bind_as('SUPER1');
update user_profile set disable_flag = 'Y' where user_id = 'SUPER1';
select is(pg_temp.as_worker($$ select sqlmsg from change_password('SUPER1', 'super1-new', '', 'N', 'SUPER1') $$),
  'Error! User ID is disabled.', 'a disabled user is refused');
update user_profile set disable_flag = 'N', lockout_flag = 'L' where user_id = 'SUPER1';
select alike(pg_temp.as_worker($$ select sqlmsg from zones_update('SUPER1', 'DC01', 'ZX', 'Locked', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$),
  '%Error! User ID is locked out.', 'a locked-out user writes nothing');
update user_profile set lockout_flag = 'C' where user_id = 'SUPER1';

-- A password set by an administrator must be changed before administration.
select set_first_admin_password('Admin-Pass-1');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select sqlmsg from upd_config('LOGIN_ATTEMPTS', null, '5') $$),
  'Error! Please change your password first.', 'the must-change password gates administration');
select alike(pg_temp.as_worker($$ select sqlmsg from zones_update('ADMIN', 'DC01', 'ZP', 'Pending', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$),
  '%Error! Please change your password first.', '... and every other change, rights checked or not');
select is((select count(*)::int from zone where zone = 'ZP'), 0, 'no zone written before the change');
select is(pg_temp.as_worker($$ select sqlmsg from change_password('ADMIN', 'Admin-Pass-1', 'Admin-Pass-1', 'N', 'ADMIN') $$),
  'Error! The new password must differ from the old one.', 'the password the administrator set is not kept');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from change_password('ADMIN', 'Admin-Pass-2', 'Admin-Pass-1', 'N', 'ADMIN') $$),
  '0', 'the own password can still be changed');
select ok((select not must_change and crypt('Admin-Pass-2', password_hash) = password_hash
             from user_password where user_id = 'ADMIN'), 'the new password is stored and no longer marked');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from zones_update('ADMIN', 'DC01', 'ZP', 'Pending', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$),
  '0', 'then changes go through');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from upd_config('LOGIN_ATTEMPTS', null, '5') $$),
  '0', 'then the administrator works');

-- The station reset releases only sign-ons whose working connection is gone.
update user_session set station = 'LIVE1' where session_id = (select session_id from session_binding where backend_pid = pg_backend_pid());
insert into user_session (user_id, station, product_code, key_hash) values ('GUEST1', 'LIVE1', 'WMS', '\x00');
select is((select count(*)::int from user_session where station = 'LIVE1' and ended_at is null), 2, 'two sign-ons on the station');
select reset_station_login('LIVE1', 'WMS');
select results_eq($$ select user_id from user_session where station = 'LIVE1' and ended_at is null $$,
  $$ values ('ADMIN'::text) $$, 'the live sign-on stays, the dead one is released');

-- A user who must still change the password can sign off.
insert into user_password (user_id, password_hash, must_change) values ('SUPER1', crypt('Set-By-Admin-1', gen_salt('bf', 4)), true)
  on conflict (user_id) do update set must_change = true;
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select "SQLstatus"::text || sqlmsg from system_logout('SUPER1', 'WMS') $$),
  '0User logged out.', 'signing off is not a change the password gate refuses');

select * from finish();
rollback;
