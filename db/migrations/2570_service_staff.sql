-- Service staff are employees: the service district they cover, the code by
-- which service jobs name them (their employee code; set when the service
-- staff screen keeps them), and the block and unit of their address.
-- Service codes carry a category.
alter table employee
  add column if not exists district       text,
  add column if not exists personnel_code text,
  add column if not exists block_no       text,
  add column if not exists unit_no        text;
create index if not exists employee_department_idx on employee (upper(department), status);

alter table if exists crm_service_code add column if not exists category text;
