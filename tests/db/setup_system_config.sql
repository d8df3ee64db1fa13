-- The system configuration screen's procedures: code lists and who may change
-- the user-defined ones, country states, workdays, the procedure map and the
-- page menu.
begin;
select * from no_plan();

-- Code lists: a code is added to a type and read where the lists are read.
set local wms.user_id = 'ADMIN';
select results_eq($$ select "SQLstatus" from upd_parameters('PAY-TERM', 'N45', 'Net 45 days', null, 'ADMIN', '45') $$,
                  $$ values (0) $$, 'a code is added to a type');
select results_eq($$ select param_desc, param_value, maker from get_parameters('PAY-TERM', 'N45') $$,
                  $$ values ('Net 45 days'::text, '45'::text, 'ADMIN'::text) $$, 'and read back with who saved it');
select ok(exists (select 1 from parameter_get2('SYSCONFIGPARAM', 'PAY-TERM', null, 'Y', null) where param_code = 'N45'),
          'the code list shows it');
select results_eq($$ select "SQLstatus" from upd_parameters('PAY-TERM', 'N45', 'Net 45', null, 'ADMIN', '46') $$,
                  $$ values (0) $$, 'saving again updates');
select results_eq($$ select param_value from get_parameters('PAY-TERM', 'N45') $$, $$ values ('46'::text) $$, 'the new value');
select results_eq($$ select "SQLstatus" from upd_parameters('PAY-TERM', 'N45TOOLONGCODE', 'x', null, 'ADMIN', '1') $$,
                  $$ values (-1) $$, 'a code longer than its type takes is refused');
select results_eq($$ select "SQLstatus" from upd_parameters('PAY-TERM', '  ', 'x', null, 'ADMIN', '1') $$,
                  $$ values (-1) $$, 'a blank code is refused');

-- The user-defined field lists: only the two installation users, also to delete.
select results_eq($$ select "SQLstatus", sqlmsg from upd_parameters('USER_DEFINE_WMS', 'UDF1', 'Colour', null, 'ADMIN', '10') $$,
                  $$ values (-1, 'WARNING! You are not authorised to modify this parameter reference'::text) $$,
                  'an ordinary user may not save a user-defined field');
set local wms.user_id = 'HOBKERZ4';
select results_eq($$ select "SQLstatus" from upd_parameters('USER_DEFINE_WMS', 'UDF1', 'Colour', null, 'x', '10') $$,
                  $$ values (0) $$, 'the support user may');
set local wms.user_id = 'QUORVANT';
select results_eq($$ select "SQLstatus" from upd_parameters('USER_DEFINE_WMS', 'UDF2', 'Size', null, 'x', '8') $$,
                  $$ values (0) $$, 'the USER DEFINE USER ID user may');
set local wms.user_id = 'ADMIN';
select results_eq($$ select "SQLstatus" from del_parameters('USER_DEFINE_WMS', 'UDF1', 'ADMIN') $$,
                  $$ values (-1) $$, 'nor may an ordinary user delete one');
select results_eq($$ select "SQLstatus" from upd_config('USER DEFINE USER ID', 'x', 'ADMIN') $$,
                  $$ values (-1) $$, 'the setting is not changed through the configuration keys');
select results_eq($$ select "SQLstatus" from upd_config('SUPPORT USER ID', 'x', 'ADMIN') $$,
                  $$ values (-1) $$, 'nor is the support user');

-- Deletes refuse what is still in use.
select results_eq($$ select "SQLstatus" from del_parameters('WMS_PARAMETER', 'PAY-TERM', 'ADMIN') $$,
                  $$ values (-1) $$, 'a type that still has codes stays');
select results_eq($$ select "SQLstatus" from del_parameters('PAY-TERM', 'N45', 'ADMIN') $$, $$ values (0) $$,
                  'a code is deleted');
select is_empty($$ select 1 from get_parameters('PAY-TERM', 'N45') $$, 'and gone');

-- Country states.
select results_eq($$ select "SQLstatus" from country_state_update('sg', 'ce', 'Central', 'ADMIN') $$, $$ values (0) $$,
                  'a state is saved');
select results_eq($$ select state_name from country_state_get('SG', 'CE') $$, $$ values ('Central'::text) $$, 'upper-cased keys');
select results_eq($$ select "SQLstatus" from del_parameters('COUNTRY', 'SG', 'ADMIN') $$, $$ values (-1) $$,
                  'a country with states stays');
select results_eq($$ select "SQLstatus" from country_state_delete('SG', 'CE', 'ADMIN') $$, $$ values (0) $$, 'a state is deleted');
select results_eq($$ select "SQLstatus" from country_state_delete('SG', 'CE', 'ADMIN') $$, $$ values (-1) $$,
                  'a missing state says so');

-- Workdays: a year's twelve months at once, one month changed.
select results_eq($$ select "SQLstatus" from calendar_workday_year_create('2031', 'Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec', 'ADMIN') $$,
                  $$ values (0) $$, 'a year is created');
select results_eq($$ select count(*)::integer, sum(work_day)::integer, min(maker) from calendar_workday where cyear = '2031' $$,
                  $$ values (12, 240, '{SYSTEM}'::text) $$, 'twelve months of 20 days by {SYSTEM}');
select results_eq($$ select "SQLstatus" from calendar_workday_update('2031', 'Feb', 18, 'ADMIN') $$, $$ values (0) $$,
                  'a month is changed by its name');
select results_eq($$ select cmonth, work_day from calendar_workday_get('2031') limit 3 $$,
                  $$ values ('Jan'::text, 20::numeric), ('Feb', 18), ('Mar', 20) $$, 'only that month, in month order');
select results_eq($$ select work_day from calendar_workday_get('2031', 'FEB') $$, $$ values (18::numeric) $$,
                  'stock control reads the same month');
select results_eq($$ select "SQLstatus" from calendar_workday_update('2031', 'Feb', 40, 'ADMIN') $$, $$ values (-1) $$,
                  'more days than a month has are refused');
select results_eq($$ select "SQLstatus" from calendar_workday_year_create('20x1', '', 'ADMIN') $$, $$ values (-1) $$,
                  'a year that is no year is refused');
select ok('2031' in (select cyear from calendar_workday_cyear_get()), 'the year is listed');

-- The procedure map: stored only when the allow-list permits the name for the reference.
insert into report_procedure (ref_type, ref_code, ref_name) values ('PROCEDURE', 'TEST EXPORT', 'export_stock_status');
insert into procedure_allow_list (purpose, proc_name) values ('TEST EXPORT', 'rpt_parameter_list');
select results_eq($$ select "SQLstatus" from update_report_procedure('PROCEDURE', 'TEST EXPORT', 'get_parameters', 'ADMIN') $$,
                  $$ values (-3) $$, 'a procedure the allow-list does not name for the reference is refused');
select results_eq($$ select "SQLstatus" from update_report_procedure('PROCEDURE', 'TEST EXPORT', 'drop table x', 'ADMIN') $$,
                  $$ values (-1) $$, 'a name that is no identifier is refused');
select results_eq($$ select "SQLstatus" from update_report_procedure('PROCEDURE', 'NO SUCH REF', 'rpt_parameter_list', 'ADMIN') $$,
                  $$ values (-1) $$, 'a reference code that is not mapped is refused');
select results_eq($$ select "SQLstatus" from update_report_procedure('PROCEDURE', 'TEST EXPORT', 'rpt_parameter_list', 'ADMIN') $$,
                  $$ values (0) $$, 'an allowed procedure is stored');
select results_eq($$ select ref_name, maker from get_report_procedure('PROCEDURE', 'TEST EXPORT') $$,
                  $$ values ('rpt_parameter_list'::text, 'ADMIN'::text) $$, 'with who stored it');

-- "stored_procedure_get": "R" answers only the names the map's allow-list rows permit.
select set_eq($$ select "Name" from stored_procedure_get('P', 'R') $$,
              $$ select distinct a.proc_name from procedure_allow_list a join report_procedure r on r.ref_code = a.purpose
                  join pg_proc p on p.proname = a.proc_name and p.pronamespace = 'public'::regnamespace and p.proretset $$,
              'type P, option R: the allow-list of the map only');
select ok('rpt_parameter_list' in (select "Name" from stored_procedure_get('P', 'R')), 'the newly allowed name is offered');
select ok('get_parameters' not in (select "Name" from stored_procedure_get('P', 'R')), 'another call name is not');
select ok('get_parameters' in (select "Name" from stored_procedure_get('P', null)), 'type P lists the call names');
select ok('acting_user' in (select "Name" from stored_procedure_get('FN', null)), 'type FN the other functions');
select ok('acting_user' not in (select "Name" from stored_procedure_get('P', null)), 'which P leaves out');

-- The page menu: the eleven own pages, then the parameter pages.
select set_eq($$ select page_code from config_page $$,
              $$ values ('CONFIGURATION'), ('COMPANY_DATA'), ('LANGUAGE'), ('LANG_GROUP'), ('DOC_REF'), ('ORDER_TYPE'),
                        ('WORKDAY'), ('PROCEDURE'), ('TASKS_SETUP'), ('PRODUCT_UOM'), ('DEVICE_REGISTRY') $$,
              'the own pages carry their fixed keys');
select ok(exists (select 1 from config_system_group_get() where page_code = 'WMS_PARAMETER'), 'a parameter group is a page');

-- The company page reads each key's description with its value.
update system_config set description = 'Acme Logistics', cfg_value = 'ACME' where cfg_code = 'COMPANY';
select results_eq($$ select cfg_description, cfg_value from get_system_config('COMPANY') $$,
                  $$ values ('Acme Logistics'::text, 'ACME'::text) $$, 'the configuration read answers the description');

-- The message centre's user list leaves out locked-out users.
select ok('ADMIN' in (select "UserID" from userid_not_lockout_get('N')), 'a user who is not locked out is listed');

select * from finish();
rollback;
