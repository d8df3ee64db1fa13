begin;
select plan(4);
select results_eq($$ select "SQLstatus" from validate_procedure('about_system') $$, $$ values (0) $$, 'an existing procedure passes');
select results_eq($$ select "SQLstatus" from validate_procedure('About_System') $$, $$ values (0) $$, 'case does not matter');
select results_eq($$ select "SQLstatus" from validate_procedure('about_system; drop table x') $$, $$ values (-1) $$, 'not an identifier');
select results_eq($$ select "SQLstatus" from validate_procedure('no_such_proc') $$, $$ values (-2) $$, 'unknown procedure');
select * from finish();
rollback;
