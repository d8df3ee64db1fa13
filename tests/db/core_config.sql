begin;
select plan(11);

select has_function('about_system', 'about_system exists');
select results_eq($$ select "SQLstatus", cfg_value from get_system_config('key field') $$,
                  $$ values (0, '20'::text) $$, 'a key is found in any case');
select is_empty($$ select * from get_system_config('NO SUCH KEY') $$, 'a missing key answers no row');

select results_eq($$ select "SQLstatus" from upd_config('New Key', 'A key', 'v1') $$, $$ values (0) $$, 'upd_config inserts');
select results_eq($$ select "SQLstatus" from upd_config('NEW KEY', null, 'v2') $$, $$ values (0) $$, 'upd_config updates');
select results_eq($$ select cfg_value, description from system_config where cfg_code = 'NEW KEY' $$,
                  $$ values ('v2'::text, 'A key'::text) $$, 'an empty description keeps the old one');
select results_eq($$ select "SQLstatus" from upd_config('  ', 'x', 'y') $$, $$ values (-1) $$, 'a blank code is refused');


-- Before sign-on (the check login) only the settings the sign-on reads: not
-- who the support and privileged users are, nor any other setting.
create function pg_temp.keys_as(p_role text, p_sql text) returns text language plpgsql as $$
declare
  v text;
  v_owner text := session_user;
begin
  perform set_config('session_authorization', p_role, true);
  execute p_sql into v;
  perform set_config('session_authorization', v_owner, true);
  return v;
end $$;
select is(pg_temp.keys_as('wms_check', $$ select string_agg(cfg_code, ',' order by cfg_code) from calls.about_system() $$),
          (select string_agg(cfg_code, ',' order by cfg_code) from system_config_sign_on), 'the check login reads the sign-on''s settings alone');
select is((select string_agg(cfg_code, ',' order by cfg_code) from system_config_sign_on),
          'HELPPATH,SQL_QUERYTIMEOUT,TEXT2SPEECH', 'which are the time-out, speech and the help folder');
select ok(not has_function_privilege('wms_check', 'get_system_config(text)', 'execute')
          and not has_function_privilege('wms_check', 'calls.get_system_config(text)', 'execute'),
          'the check login reads no single key');
select is((select count(*) from about_system()), (select count(*) from system_config), 'the owner''s scripts read every setting');

select * from finish();
rollback;
