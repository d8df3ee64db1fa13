begin;
select plan(7);

select has_function('about_system', 'about_system exists');
select results_eq($$ select "SQLstatus", cfg_value from get_system_config('key field') $$,
                  $$ values (0, '20'::text) $$, 'a key is found in any case');
select is_empty($$ select * from get_system_config('NO SUCH KEY') $$, 'a missing key answers no row');

select results_eq($$ select "SQLstatus" from upd_config('New Key', 'A key', 'v1') $$, $$ values (0) $$, 'upd_config inserts');
select results_eq($$ select "SQLstatus" from upd_config('NEW KEY', null, 'v2') $$, $$ values (0) $$, 'upd_config updates');
select results_eq($$ select cfg_value, description from system_config where cfg_code = 'NEW KEY' $$,
                  $$ values ('v2'::text, 'A key'::text) $$, 'an empty description keeps the old one');
select results_eq($$ select "SQLstatus" from upd_config('  ', 'x', 'y') $$, $$ values (-1) $$, 'a blank code is refused');

select * from finish();
rollback;
