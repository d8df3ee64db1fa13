begin;
select plan(23);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select param_code from parameter_get('grade', null, 'Y', 'ADMIN') $$,
  $$ values ('A'::text), ('B'), ('DMG'), ('QA'), ('01') $$, 'codes of a group in sequence; the group is matched in upper case');
select results_eq($$ select param_code from parameter_get('GRADE', null, 'DESC', 'ADMIN') $$,
  $$ values ('DMG'::text), ('A'), ('QA'), ('01'), ('B') $$, '"DESC" lists by description');
select results_eq($$ select param_desc from parameter_get('GRADE', 'B', 'Y', null) $$, $$ values ('Second grade'::text) $$,
  'one code by its group');
update parameter set active_flag = 'N' where param_group = 'GRADE' and param_code = 'QA';
select is_empty($$ select * from parameter_get('GRADE', 'QA', 'Y', null) $$, 'an inactive code is not listed');

-- user parameters: (group, user ID) without option and group
select is_empty($$ select * from parameter_get('LAST_CLIENT_ACCESSED', 'ALICE') $$, 'no value yet');
select results_eq($$ select "SQLstatus" from last_entity_accessed_update('LAST_CLIENT_ACCESSED', 'ACME', 'ALICE') $$,
  $$ values (0) $$, 'a last-accessed value is recorded');
select results_eq($$ select "SQLstatus" from last_entity_accessed_update('LAST_CLIENT_ACCESSED', 'BETA', 'ALICE') $$,
  $$ values (0) $$, 'and replaced');
select results_eq($$ select param_value from parameter_get('LAST_CLIENT_ACCESSED', 'ALICE') $$, $$ values ('BETA'::text) $$,
  'the user parameter reads back');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select "SQLstatus" from last_entity_accessed_update('LAST_CLIENT_ACCESSED', 'CORAL', 'ALICE') $$),
  '0', 'a signed-on user records a value whatever user the call names');
select is((select string_agg(user_id || '=' || param_value, ',' order by user_id) from user_parameter
            where param_code = 'LAST_CLIENT_ACCESSED' and user_id in ('ALICE', 'CLERK1')),
  'ALICE=BETA,CLERK1=CORAL', '... in the own values: another user''s value is never written');
select results_eq($$ select "SQLstatus" from last_entity_accessed_update('', 'X', 'ALICE') $$, $$ values (-1) $$,
  'a blank entity key is refused');

select results_eq($$ select param_code, param_value from client_parameter_tbl_get('ACME', null, 'BILL GROUP') $$,
  $$ values ('COLD'::text, 'Cold room rates'::text), ('STANDARD', 'Standard rates') $$, 'a client''s codes of a group');
select results_eq($$ select param_value from client_parameter_tbl_get('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DEFAULT_SO_GRADE') $$,
  $$ values ('A'::text) $$, 'a customer''s parameter');
select results_eq($$ select param_value from client_parameter_tbl_get('ACME', 'HOMEPLUS', 'CLIENT_PARAMETER', 'GST_PERCENT') $$,
  $$ values ('9'::text) $$, 'the client''s row stands in for a customer without one');
select is_empty($$ select * from client_parameter_tbl_get('ACME', null, 'CLIENT_PARAMETER', 'NO_SUCH') $$,
  'a missing parameter answers no row');

-- generic_sp_get serves only its fixed pairs
select results_eq($$ select data_value from generic_sp_get('last_number_counter', 'seq_group') $$,
  $$ values ('DEFAULT'::text) $$, 'distinct values of an allowed column');
select results_eq($$ select data_value from generic_sp_get('client_master', 'file_prefix_inship', 'client', 'ACME') $$,
  $$ values (null::text) $$, 'a lookup by the allowed key');
select is_empty($$ select * from generic_sp_get('client_master', 'client_name') $$, 'a pair not on the list answers nothing');
select is_empty($$ select * from generic_sp_get('client_master', 'file_prefix_inship', 'status', 'ACTIVE') $$,
  'a key column other than the allowed one answers nothing');
select is_empty($$ select * from generic_sp_get('client_master; drop table client_master', 'x') $$,
  'a table name with statement text answers nothing');
drop table if exists tbl_street cascade; -- rolled back with the test
select is_empty($$ select * from generic_sp_get('tbl_street', 'street_name') $$,
  'a listed table that does not exist answers nothing');

select results_eq($$ select data_string from client_master_field_get('ACME', '  ') $$,
  $$ values ('Acme Consumer Goods'::text) $$, 'a blank field name reads the client name');
select is_empty($$ select * from client_master_field_get('ACME', 'logo') $$, 'a field not on the list answers nothing');

select * from finish();
rollback;
