-- Users linked to employees: the sender address of a user's mail.
begin;
select * from no_plan();

select results_eq($$ select employee_code, email from employee_master_field_get(null, 'clerk1') $$,
                  $$ values ('E002'::text, 'clerk1@vantrel.example'::text) $$,
                  'a user''s own employee, by user ID');
select results_eq($$ select email from employee_master_field_get(null, 'SUPER1') $$,
                  $$ values ('super1@vantrel.example'::text) $$, 'each demo user has an address');
select is_empty($$ select * from employee_master_field_get(null, 'NOBODY') $$, 'an unknown user has no employee');
select is((select count(*)::int from employee_master_field_get('VANTREL')), 5, 'a company lists all its employees');

select results_eq($$ select "SQLstatus" from user_employee_update('CLERK1', null, null, 'ADMIN') $$,
                  $$ values (0) $$, 'the link is removed');
select is_empty($$ select * from employee_master_field_get(null, 'CLERK1') $$, 'and the user has no sender address');
select results_eq($$ select "SQLstatus", sqlmsg from user_employee_update('CLERK1', 'VANTREL', 'E999', 'ADMIN') $$,
                  $$ values (-1, 'Error! Invalid Staff ID.'::text) $$, 'an unknown employee is refused');
select results_eq($$ select "SQLstatus" from user_employee_update('CLERK1', 'vantrel', 'e011', 'ADMIN') $$,
                  $$ values (0) $$, 'a user is linked');
select results_eq($$ select email from employee_master_field_get(null, 'CLERK1') $$,
                  $$ values ('clerk2@vantrel.example'::text) $$, 'and sends from that employee''s address');
select results_eq($$ select "SQLstatus" from user_employee_update('SUPER1', null, null, 'GUEST1') $$,
                  $$ values (-1) $$, 'a guest cannot change the link');
select results_eq($$ select email from employee_master_field_get(null, 'SUPER1') $$,
                  $$ values ('super1@vantrel.example'::text) $$, 'which stays');

select * from finish();
rollback;
