-- Demo: the customer service department "CS" with two active technicians,
-- served by the supervisors' group (and operations beside it). The
-- technicians are employees of the second demo company.
insert into employee (company_code, employee_code, personnel_code, employee_name, department, job_title, district,
                      status, block_no, unit_no, street, town, country, post_code, phone_mobile, created_by) values
  ('VTMY', 'TECH01', 'TECH01', 'Lim Wei Jie', 'CS', 'TECHNICIAN', 'CENTRAL', 'ACTIVE', '12', '#03-04',
   'Orchard Road', 'Singapore', 'SG', '238826', '91230001', 'DEMO'),
  ('VTMY', 'TECH02', 'TECH02', 'Nur Aisyah', 'CS', 'TECHNICIAN', 'EAST', 'ACTIVE', '5', '#11-02',
   'Tampines Street 1', 'Singapore', 'SG', '529284', '91230002', 'DEMO')
on conflict (company_code, employee_code) do nothing;

insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select v.groupid, 'DEPARTMENT', v.code, 'Y', 'DEMO'
  from (values ('SUPERVISORS', 'CS'), ('SUPERVISORS', 'OPS')) as v (groupid, code)
  join user_group g on g.groupid = v.groupid
on conflict (groupid, access_kind, code) do nothing;
