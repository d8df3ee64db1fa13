-- A member of staff's company (employee.company_code) names a company with
-- no key: a company could be deleted while its staff name it. It is a key
-- to the company now, restricting the company's delete ("Company X is in
-- use and cannot be deleted.", acc_company_delete) and following a renamed
-- code. Stored rows naming no company are kept and listed in
-- data_repair_log; the key is then left to validate.
do $$
declare
  v_count bigint;
begin
  if exists (select 1 from pg_constraint c where c.conname = 'employee_company_code_ref_fkey') then
    return;
  end if;
  alter table employee add constraint employee_company_code_ref_fkey
    foreign key (company_code) references company (company) on update cascade not valid;
  insert into data_repair_log (subject, row_key, old_value, note)
  select 'employee.company_code', x.company_code || ' ' || x.employee_code, x.company_code,
         'names no company: kept; the key holds for every new write'
    from employee x where not exists (select 1 from company m where m.company = x.company_code);
  get diagnostics v_count = row_count;
  if v_count = 0 then
    alter table employee validate constraint employee_company_code_ref_fkey;
  else
    raise warning 'employee.company_code: % stored rows name no company (listed in data_repair_log); key left to validate.',
      v_count;
  end if;
  if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                  where i.indrelid = 'employee'::regclass and a.attname = 'company_code') then
    create index employee_company_code_ref_idx on employee (company_code);
  end if;
end $$;
