begin;
select plan(7);
select results_eq($$ select "SQLstatus", authoriser_id, access_level
                       from authorisation_checks('super1', 'super1-demo', 'CLERK1', 'N', 'Delete User - X') $$,
                  $$ values (0, 'SUPER1'::text, 40) $$, 'another user authorises');
select results_eq($$ select "SQLstatus", sqlmsg from authorisation_checks('CLERK1', 'clerk1-demo', 'CLERK1', 'N') $$,
                  $$ values (-3, 'Error! You cannot authorise your own action.'::text) $$, 'same user refused');
select results_eq($$ select "SQLstatus" from authorisation_checks('CLERK1', 'clerk1-demo', 'CLERK1', '') $$,
                  $$ values (-3) $$, 'an empty same-user flag counts as N');
select results_eq($$ select "SQLstatus" from authorisation_checks('CLERK1', 'clerk1-demo', 'CLERK1', 'Y') $$,
                  $$ values (0) $$, 'same user allowed when the caller says so');
select results_eq($$ select "SQLstatus" from authorisation_checks('SUPER1', 'nope', 'CLERK1', 'N') $$,
                  $$ values (-1) $$, 'wrong authoriser password');
select is((select failed_attempts from user_profile where user_id = 'SUPER1'), 1, 'authoriser failures are counted');
select is((select count(*)::int from authorisation_log), 5, 'every decision logged');
select * from finish();
rollback;
