begin;
select plan(62);

-- A level-40 administrator with both administration rights, beside the
-- system administrators (50), supervisors (40), clerks (30) and guests (10).
insert into user_group (groupid, group_name, access_level, warehouse) values ('ADMIN40', 'Level 40 admins', 40, 'WH1');
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
values ('ADMIN40', 'WMS', 'mnuAdminUsers', 'Y'), ('ADMIN40', 'WMS', 'mnuAdminGroup', 'Y');
insert into user_profile (user_id, user_name, user_group, access_lvl) values ('ADM40', 'Level 40', 'ADMIN40', 40);
insert into user_password (user_id, password_hash) values ('ADM40', crypt('adm40-pw', gen_salt('bf', 4)));
insert into user_profile (user_id, user_name, user_group, access_lvl) values ('PEER40', 'Peer', 'ADMIN40', 40);

-- Each case: signer, the call as the working login, allowed (status 0 or more) or refused.
create temp table rights_case (n serial, signer text, call text, allowed boolean);
insert into rights_case (signer, call, allowed) values
  ('ADM40', $$ins_user_group('T30', 'Thirty', 30, 'X', 20, 'WH1', null, 1000, 'yyyy-MM-dd')$$, true),
  ('ADM40', $$ins_user_group('T40', 'Forty', 40, 'X', 20, 'WH1', null, 1000, null)$$, true),
  ('ADM40', $$ins_user_group('T50', 'Fifty', 50, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADM40', $$ins_user_group('ADMIN40', 'Own group', 40, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADM40', $$ins_user_group('ADMINISTRATORS', 'Taken', 40, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADM40', $$ins_user_group('CLERKS', 'Raised', 50, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADM40', $$update_group_access('CLERKS', 'mnuEditSO', 'Y', 'X')$$, true),
  ('ADM40', $$update_group_access('ADMIN40', 'mnuAdminConfig', 'Y', 'X')$$, false),
  ('ADM40', $$update_group_access('ADMINISTRATORS', 'mnuEditSO', 'N', 'X')$$, false),
  ('ADM40', $$user_group_access_control_update('CLERKS', 'BRAND', 'B1', 'Y', 'X')$$, true),
  ('ADM40', $$user_group_access_control_update('ADMIN40', 'BRAND', 'B1', 'Y', 'X')$$, false),
  ('ADM40', $$user_group_access_control_update('ADMINISTRATORS', 'BRAND', 'B1', 'Y', 'X')$$, false),
  ('ADM40', $$user_group_field_access_control_update('X', 'CLERKS', 'frmUserGroup', 'cmdSave', 'N')$$, true),
  ('ADM40', $$user_group_field_access_control_update('X', 'ADMIN40', 'frmUserGroup', 'cmdSave', 'N')$$, false),
  ('ADM40', $$user_group_field_access_control_update('X', 'ADMINISTRATORS', 'frmUserGroup', 'cmdSave', 'N')$$, false),
  ('ADM40', $$(select "SQLstatus", sqlmsg from user_group_client_customer_update('ADMIN40', 'Y', 'ACME', 'C1', 'X'))$$, false),
  ('ADM40', $$user_group_access_update('ADMINISTRATORS', 'WH1', 'Z1', 'S', 'X')$$, false),
  ('ADM40', $$user_group_tasks_priority_update('ADMIN40', 'Picking', 'P', 60, 'X')$$, false),
  ('ADM40', $$user_group_tasks_priority_update('CLERKS', 'Picking', 'P', 60, 'X')$$, true),
  ('ADM40', $$user_group_zone_access_clear('ADMINISTRATORS')$$, false),
  ('ADM40', $$user_group_tasks_priority_clear('ADMIN40')$$, false),
  ('ADM40', $$user_group_tasks_priority_clear('CLERKS')$$, true),
  ('ADM40', $$user_group_members_update('ADMINISTRATORS', 'X')$$, false),
  ('ADM40', $$delete_access_group('ADMINISTRATORS', 'X')$$, false),
  ('ADM40', $$delete_access_group('T40', 'X')$$, true),
  ('ADM40', $$user_group_access_control_copy('ADMINISTRATORS', 'COPY50', 'Copy', 'X')$$, false),
  ('ADM40', $$user_group_access_control_copy('CLERKS', 'COPY30', 'Copy', 'X')$$, true),
  ('ADM40', $$update_user('NEW1', 'New', 'pw-new-1', null, 'CLERKS', null, 'N', 'Y', null, 30, 60, 30, 'X', 'FULL', 'N', 'N', 'N', null, null, null)$$, true),
  ('ADM40', $$update_user('NEW2', 'New', 'pw-new-2', null, 'ADMINISTRATORS', null, 'N', 'Y', null, 30, 60, 50, 'X', 'FULL', 'N', 'N', 'N', null, null, null)$$, false),
  ('ADM40', $$update_user('ADMIN', 'Renamed', '', null, 'ADMINISTRATORS', null, 'N', 'Y', null, 30, 60, 50, 'X', 'FULL', 'N', 'N', 'N', null, null, null)$$, false),
  ('ADM40', $$update_user('CLERK1', 'Chris Clerk', '', null, 'ADMINISTRATORS', null, 'N', 'Y', null, 30, 60, 50, 'X', 'FULL', 'N', 'N', 'N', null, null, null)$$, false),
  ('ADM40', $$user_access_fr_group_update('CLERK1', 'ADMINISTRATORS', 'X')$$, false),
  ('ADM40', $$user_access_fr_group_update('CLERK1', 'CLERKS', 'X')$$, true),
  ('ADM40', $$change_password('ADMIN', 'taken-1', null, 'Y', 'X')$$, false),
  ('ADM40', $$reset_user('ADMIN', 'X')$$, false),
  ('ADM40', $$reset_lockout('ADMIN', 'X')$$, false),
  ('ADM40', $$delete_user('ADMIN', 'X')$$, false),
  ('ADM40', $$reset_lockout('CLERK1', 'X')$$, true),
  ('ADMIN', $$ins_user_group('DEV60', 'Developers', 60, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADMIN', $$ins_user_group('ADMINISTRATORS', 'Own', 50, 'X', 20, 'WH1', null, 1000, null)$$, false),
  ('ADMIN', $$update_group_access('ADMIN40', 'mnuAdminConfig', 'N', 'X')$$, true),
  ('ADMIN', $$update_user('ADM40', 'Level 40', '', null, 'ADMIN40', null, 'N', 'Y', null, 30, 60, 40, 'X', 'FULL', 'N', 'N', 'N', null, null, null)$$, true),
  ('GUEST1', $$update_group_access('GUESTS', 'mnuEditSO', 'Y', 'ADMIN')$$, false),
  ('ADMIN', $$employee_master_update('X', null, 'CLERK1', null, 'Chris Clerk', null, null, null, null, null, null, null, null, '6123', '9123', null, null, null, null, 'clerk1@vantrel.example')$$, true),
  ('ADMIN', $$employee_master_job_update(null, 'CLERK1', null, 'PICKER', null, 'OPS', null, null, null, null, null, null, null, null, 'X')$$, true),
  ('ADM40', $$employee_master_update('X', null, 'ADMIN', null, 'Taken', null, null, null, null, null, null, null, null, '1', '1', null, null, null, null, null)$$, false),
  ('GUEST1', $$form_control_register('frmTest', E'txtOne\tOne')$$, false),
  ('ADM40', $$form_control_register('frmTest', E'txtOne\tOne\ncmdTwo\tTwo')$$, true),
  ('ADM40', $$form_control_register('frm; drop table x', 'txtOne')$$, false),
  ('CLERK1', $$update_user('NEW3', 'New', 'pw-new-3', null, 'GUESTS', null, 'N', 'Y', null, 30, 60, 10, 'ADMIN', 'FULL', 'N', 'N', 'N', null, null, null)$$, false);

create function pg_temp.run_cases() returns setof text language plpgsql as $$
declare c record; v text;
begin
  for c in select * from rights_case order by n loop
    perform pg_temp.bind_as(c.signer);
    v := pg_temp.as_worker('select "SQLstatus"::text from ' || c.call || ' x');
    return next ok(case when c.allowed then v ~ '^[0-9]+$' else v ~ '^-[0-9]+$' end,
                   c.signer || ': ' || c.call || ' -> ' || coalesce(v, '(no row)'));
  end loop;
end $$;
select * from pg_temp.run_cases();

-- The support user alone gives the level 60; the privileged user's groups are saved at 50.
update system_config set cfg_value = 'ADMIN' where cfg_code = 'SUPPORT USER ID';
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "SQLstatus"::text from ins_user_group('DEV60', 'Developers', 60, 'X', 20, 'WH1', null, 0, null) $$),
          '-1', 'level 60 is above the administrator''s own level even for the support user');
update system_config set cfg_value = 'HOBKERZ4' where cfg_code = 'SUPPORT USER ID';
update system_config set cfg_value = 'ADMIN' where cfg_code = 'PRIVILEGED USER ID';
select is(pg_temp.as_worker($$ select "SQLstatus"::text from ins_user_group('P20', 'Saved at 50', 20, 'X', 20, 'WH1', null, 0, null) $$),
          '0', 'the privileged user saves');
select is((select access_level from user_group where groupid = 'P20'), 50, '... at level 50 whatever was chosen');

select is((select string_agg(control_name, ',' order by control_name) from form_control where form_name = 'frmTest'),
          'cmdTwo,txtOne', 'registered controls are kept for the field rules');

select results_eq($$ select e.phone_office, e.phone_mobile, e.job_title, e.department
                      from employee e join user_profile u on (u.employee_company, u.employee_code) = (e.company_code, e.employee_code)
                     where u.user_id = 'CLERK1' $$,
                  $$ values ('6123'::text, '9123'::text, 'PICKER'::text, 'OPS'::text) $$,
                  'the user''s linked employee takes the profile''s contact and job data');

-- The member rights a refused save leaves alone.
select is((select grant_flag from user_group_menu where groupid = 'ADMINISTRATORS' and option_name = 'mnuEditSO'), 'Y',
          'the higher group''s rights are unchanged');

-- Passwords: hashes only, salted, no plain text anywhere in the tables.
select pg_temp.bind_as('ADMIN');
select pg_temp.as_worker($$ select "SQLstatus"::text from update_user('PW1', 'Pw One', 'Same-Secret-77', null, 'CLERKS', null, 'N', 'Y', null, 30, 60, 30, 'X', 'FULL', 'N', 'N', 'N', null, null, null) $$);
select pg_temp.as_worker($$ select "SQLstatus"::text from update_user('PW2', 'Pw Two', 'Same-Secret-77', null, 'CLERKS', null, 'N', 'Y', null, 30, 60, 30, 'X', 'FULL', 'N', 'N', 'N', null, null, null) $$);
select ok((select bool_and(password_hash like '$2a$%' and crypt('Same-Secret-77', password_hash) = password_hash)
             from user_password where user_id in ('PW1', 'PW2')), 'bcrypt hashes of the password');
select isnt((select password_hash from user_password where user_id = 'PW1'),
            (select password_hash from user_password where user_id = 'PW2'), 'salts differ');
create function pg_temp.tables_holding(p_text text) returns text language plpgsql as $$
declare t record; n bigint; found_in text := '';
begin
  for t in select tablename from pg_tables where schemaname = 'public' loop
    execute format('select count(*) from %I x where x::text like %L', t.tablename, '%' || p_text || '%') into n;
    if n > 0 then found_in := found_in || t.tablename || ' '; end if;
  end loop;
  return found_in;
end $$;
select is(pg_temp.tables_holding('Same-Secret-77'), '', 'no table holds the plain password');

-- An ordinary save keeps the password, also when one is sent.
select pg_temp.as_worker($$ select "SQLstatus"::text from update_user('PW1', 'Pw One Renamed', '', null, 'CLERKS', null, 'N', 'N', null, 30, 60, 30, 'X', 'FULL', 'N', 'N', 'N', null, null, null) $$);
select ok((select crypt('Same-Secret-77', password_hash) = password_hash from user_password where user_id = 'PW1'),
          'saving without a password keeps it');
select pg_temp.as_worker($$ select "SQLstatus"::text from update_user('PW1', 'Pw One', 'Other-Secret-88', null, 'CLERKS', null, 'N', 'Y', null, 30, 60, 30, 'X', 'FULL', 'N', 'N', 'N', null, null, null) $$);
select ok((select crypt('Same-Secret-77', password_hash) = password_hash from user_password where user_id = 'PW1'),
          'a password sent with an ordinary save changes nothing: Reset Password does');
select pg_temp.as_worker($$ select "SQLstatus"::text from change_password('PW1', 'Reset-Secret-99', null, 'Y', 'X') $$);
select ok((select crypt('Reset-Secret-99', password_hash) = password_hash and must_change
             and crypt('Other-Secret-88', password_hash) <> password_hash from user_password where user_id = 'PW1'),
          'a reset password replaces the old one and is to be changed');

select * from finish();
rollback;
