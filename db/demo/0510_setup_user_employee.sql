-- The demo users are employees of the demo company, each with an address, so
-- mail they send has a sender.
insert into employee (company_code, employee_code, employee_name, status, email, created_by) values
  ('VANTREL', 'E011', 'Tan Mei Ling', 'ACTIVE', 'clerk2@vantrel.example', 'DEMO'),
  ('VANTREL', 'E012', 'Raj Kumar', 'ACTIVE', 'guest1@vantrel.example', 'DEMO'),
  ('VANTREL', 'E013', 'System Administrator', 'ACTIVE', 'admin@vantrel.example', 'DEMO')
on conflict (company_code, employee_code) do nothing;
update employee set email = 'super1@vantrel.example'
 where company_code = 'VANTREL' and employee_code = 'E001' and email is null;
update employee set email = 'clerk1@vantrel.example'
 where company_code = 'VANTREL' and employee_code = 'E002' and email is null;
update user_profile u set employee_company = 'VANTREL', employee_code = l.employee_code
  from (values ('SUPER1', 'E001'), ('CLERK1', 'E002'), ('CLERK2', 'E011'), ('GUEST1', 'E012'), ('ADMIN', 'E013'))
       as l(user_id, employee_code)
 where u.user_id = l.user_id and u.employee_code is null;
