begin;
select plan(10);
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

-- The answer never tells which IDs exist: an unknown ID, a locked-out one (with
-- its right password too) and the wrong password that locks an ID all answer
-- as a wrong password. A locked ID stays locked and is not counted again; the
-- log keeps why each was refused.
update user_profile set lockout_flag = 'L', failed_attempts = 3 where user_id = 'CLERK2';
update user_profile set failed_attempts = 2 where user_id = 'GUEST1';
select results_eq($$ select a.id, c."SQLstatus", c.sqlmsg
                       from (values ('NOSUCHUSER', 'whatever'), ('CLERK2', 'clerk2-demo'), ('CLERK2', 'wrong'),
                                    ('GUEST1', 'wrong'), ('SUPER1', 'wrong')) a(id, pw),
                            lateral authorisation_checks(a.id, a.pw, 'CLERK1', 'N', 'Delete User - X') c $$,
                  $$ values ('NOSUCHUSER', -1, 'Error! Invalid Authoriser ID or Password.'),
                            ('CLERK2', -1, 'Error! Invalid Authoriser ID or Password.'),
                            ('CLERK2', -1, 'Error! Invalid Authoriser ID or Password.'),
                            ('GUEST1', -1, 'Error! Invalid Authoriser ID or Password.'),
                            ('SUPER1', -1, 'Error! Invalid Authoriser ID or Password.') $$,
                  'unknown, locked and just-locked IDs answer as a wrong password');
select results_eq($$ select user_id, lockout_flag::text, failed_attempts from user_profile
                      where user_id in ('CLERK2', 'GUEST1') order by user_id $$,
                  $$ values ('CLERK2', 'L', 3), ('GUEST1', 'L', 3) $$,
                  'a locked ID stays locked and uncounted; the third failure locks');
select results_eq($$ select authoriser_id, reason from authorisation_log
                      where authoriser_id in ('NOSUCHUSER', 'CLERK2', 'GUEST1') order by log_id $$,
                  $$ values ('NOSUCHUSER', 'Error! Invalid Authoriser ID or Password.'),
                            ('CLERK2', 'Error! Authoriser ID is locked out.'),
                            ('CLERK2', 'Error! Authoriser ID is locked out.'),
                            ('GUEST1', 'Error! Authoriser ID is locked out.') $$,
                  'the log keeps the reason');
select * from finish();
rollback;
