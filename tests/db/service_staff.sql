-- Service staff as employees: the readings of "employee_master_field_get"
-- (setup's kept), the technician lists, keeping a staff member and a service
-- code, and the jobs of a department's slots.
begin;
select * from no_plan();
set local wms.user_id = 'SUPER1';

-- Setup's readings are unchanged.
select results_eq($$ select employee_code from employee_master_field_get('VANTREL', 'E001') $$,
                  $$ values ('E001'::text) $$, 'a company and a staff ID: that employee');
select results_eq($$ select employee_code from employee_master_field_get(null, 'CLERK1') $$,
                  $$ values ('E002'::text) $$, 'no company and a user ID: the user''s employee');
select is_empty($$ select * from employee_master_field_get(null, 'TECH01') $$,
                'no company and an employee code that is no user: nothing (never another person''s mail address)');

-- The service readings.
select results_eq($$ select employee_code, district, personnel_code, block_no, unit_no from employee_master_field_get() $$,
                  $$ values ('TECH01'::text, 'CENTRAL'::text, 'TECH01'::text, '12'::text, '#03-04'::text),
                            ('TECH02', 'EAST', 'TECH02', '5', '#11-02') $$,
                  'without arguments: the service staff with district, personnel code, block and unit');
select results_eq($$ select employee_name, "Street", job_title from employee_master_field_get('', 'tech02') $$,
                  $$ values ('Nur Aisyah'::text, 'Tampines Street 1'::text, 'TECHNICIAN'::text) $$,
                  'a blank company and an employee code: that staff member');
select is_empty($$ select * from employee_master_field_get('', 'E001') $$,
                'an employee who is no service staff is not read as one');
select results_eq($$ select district, personnel_code from employee_master_field_get('', 'cs', 'ACTIVE') $$,
                  $$ values ('CENTRAL'::text, 'TECH01'::text), ('EAST', 'TECH02') $$,
                  'a blank company, a department and a status: the department''s active staff');
select results_eq($$ select employee_code from employee_master_dept_get('CS', 'ACTIVE') $$,
                  $$ values ('TECH01'::text), ('TECH02') $$,
                  'the technician list holds the employee codes as stored, nothing appended');
select ok((select bool_and(employee_code !~ '[[:space:]]') from employee_master_dept_get('CS', 'ACTIVE')),
          'no technician code carries a tab or a blank');

-- Keeping a staff member: the checks, as a table of cases.
create temp table staff_cases (label text, code text, name text, dept text, title text, status text, email text,
                               msg text) on commit drop;
insert into staff_cases values
  ('a blank code', ' ', 'X', 'CS', 'TECHNICIAN', 'ACTIVE', null, 'Error! Invalid staff code / NRIC.'),
  ('a blank name', 'TECH09', ' ', 'CS', 'TECHNICIAN', 'ACTIVE', null, 'Error! Staff name must be specified.'),
  ('a status not listed', 'TECH09', 'New', 'CS', 'TECHNICIAN', 'ASLEEP', null, 'Error! Invalid staff status.'),
  ('no job title', 'TECH09', 'New', 'CS', null, 'ACTIVE', null, 'Error! Job title must be specified.'),
  ('a department the group does not serve', 'TECH09', 'New', 'FIN', 'TECHNICIAN', 'ACTIVE', null,
   'Error! Invalid department.'),
  ('a bad e-mail address', 'TECH09', 'New', 'CS', 'TECHNICIAN', 'ACTIVE', 'nobody', 'Error! Invalid e-mail address.');
select results_eq(
  format($$ select "SQLstatus", sqlmsg from hrm_personnel_profile_update(%L, %L, %L, %L, null, %L, null, null, null,
            null, null, null, null, null, null, %L, 'X') $$, c.code, c.name, c.dept, c.title, c.status, c.email),
  format($$ values (-1, %L::text) $$, c.msg), c.label || ' is refused')
  from staff_cases c;
select is_empty($$ select 1 from employee where employee_code = 'TECH09' $$, 'and nothing is stored');

select results_eq($$ select "SQLstatus", sqlmsg from hrm_personnel_profile_update('tech09', 'New Tech', 'cs', 'TECHNICIAN',
                    'WEST', 'ACTIVE', '1', '#01-01', 'Orchard Road', null, 'Singapore', 'SG', '238801', '6000', '9000',
                    'new@vantrel.example', 'X') $$,
                  $$ values (0, 'Service staff TECH09 created.'::text) $$, 'a new staff member is added');
select results_eq($$ select company_code, personnel_code, department, created_by from employee where employee_code = 'TECH09' $$,
                  $$ values ('VANTREL'::text, 'TECH09'::text, 'CS'::text, 'SUPER1'::text) $$,
                  'under the acting user''s company, named by the code, by the acting user');
select results_eq($$ select sqlmsg from hrm_personnel_profile_update('TECH01', 'Lim Wei Jie', 'CS', 'SUPERVISOR',
                    'NORTH', 'INACTIVE', null, null, null, null, null, null, null, null, null, null, 'X') $$,
                  $$ values ('Service staff TECH01 updated.'::text) $$, 'an existing one is changed');
select results_eq($$ select company_code, job_title, status from employee where employee_code = 'TECH01' $$,
                  $$ values ('VTMY'::text, 'SUPERVISOR'::text, 'INACTIVE'::text) $$, 'in its own company');
select results_eq($$ select employee_code from employee_master_dept_get('CS', 'ACTIVE') $$,
                  $$ values ('TECH02'::text), ('TECH09') $$, 'an inactive technician leaves the list');

-- Service codes.
select results_eq($$ select "SQLstatus" from crm_service_code_update('defect', 'cs', 'wet', 'Water damage', 'electrical', 'X') $$,
                  $$ values (0) $$, 'a service code is added');
select results_eq($$ select description, category, created_by from crm_service_code
                      where code_type = 'DEFECT' and department = 'CS' and service_code = 'WET' $$,
                  $$ values ('Water damage'::text, 'ELECTRICAL'::text, 'SUPER1'::text) $$, 'with its category');
select results_eq($$ select "SQLstatus" from crm_service_code_update('DEFECT', 'CS', 'WET', 'Water damage', null, 'X') $$,
                  $$ values (0) $$, 'a save without a category');
select results_eq($$ select category from crm_service_code
                      where code_type = 'DEFECT' and department = 'CS' and service_code = 'WET' $$,
                  $$ values ('ELECTRICAL'::text) $$, 'keeps the stored category');
select results_eq($$ select sqlmsg from crm_service_code_update('OTHER', 'CS', 'X', null, null, 'X') $$,
                  $$ values ('Error! Invalid service code type.'::text) $$, 'an unknown kind is refused');
select results_eq($$ select sqlmsg from crm_service_code_update('DEFECT', 'FIN', 'X', null, null, 'X') $$,
                  $$ values ('Error! Invalid department.'::text) $$, 'a department the group does not serve is refused');
select results_eq($$ select sqlmsg from crm_service_code_update('DEFECT', 'CS', 'X', null, 'NOPE', 'X') $$,
                  $$ values ('Error! Invalid service category.'::text) $$, 'an unknown category is refused');

-- The group list tab maintains the departments.
select results_eq($$ select param_code from parameter where param_group = 'GROUP_ACCESS' and param_code = 'DEPARTMENT' $$,
                  $$ values ('DEPARTMENT'::text) $$, 'departments are a kind of the group list rights');

select * from finish();
rollback;
