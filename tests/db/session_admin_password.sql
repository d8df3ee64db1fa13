begin;
select plan(8);
select is(set_first_admin_password('First-Pass-123'), 'ADMIN', 'the first password is set');
select is(set_first_admin_password('Another-Pass-456'), null, 'a second call does nothing');
select results_eq($$ select "SQLstatus", user_id, access_level from valid_user('admin', 'First-Pass-123', 'ST1') $$,
                  $$ values (1, 'ADMIN'::text, 50) $$, 'admin signs on, reminded to change the password');
select results_eq($$ select "SQLstatus" from valid_user('admin', 'Another-Pass-456', 'ST2') $$, $$ values (-1) $$,
                  'the second password was not stored');
select throws_ok($$ select set_first_admin_password('short') $$, 'P0001', null, 'a short first password is refused');

-- Locked out after three wrong passwords: the owner's script releases ADMIN.
select valid_user('admin', 'wrong', 'ST1') from generate_series(1, 3);
select results_eq($$ select "SQLstatus" from valid_user('admin', 'First-Pass-123', 'ST1') $$, $$ values (-1) $$,
                  'the administrator is locked out (the right password answers as a wrong one)');
select is(release_first_admin(), 'ADMIN', 'the owner releases the administrator');
select results_eq($$ select "SQLstatus" from valid_user('admin', 'First-Pass-123', 'ST1') $$, $$ values (1) $$,
                  'and the administrator signs on again');
select * from finish();
rollback;
