-- A user may be an employee: the employee record holds the user's own e-mail
-- address, which mail sent by the user carries as its sender.
alter table user_profile
  add column employee_company text,
  add column employee_code    text,
  add constraint user_profile_employee_fk foreign key (employee_company, employee_code)
      references employee (company_code, employee_code) on update cascade on delete set null;
