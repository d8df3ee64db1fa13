-- Employees of a company: personal data and job data.

-- The employee a user is linked to (none when the user is not an employee).
-- Reads the user table, which the working login cannot.
create or replace function user_employee_of(p_user_id text)
returns table(company_code text, employee_code text)
language sql stable security definer set search_path = public, pg_temp as $$
  select u.employee_company, u.employee_code from user_profile u
   where u.user_id = upper(trim(p_user_id)) and u.employee_code is not null
$$;

-- Readings, by the first value:
-- - a company: its employees (code, NRIC, name first); with a staff ID too:
--   that employee;
-- - NULL (no company) and a user ID: the employee linked to that user (the
--   sender of the user's mail), no row when the user is not linked;
-- - nothing at all: the service staff (employees kept by the service staff
--   screen, who have a personnel code);
-- - a blank text ('') and an employee code: that service staff member; a
--   blank text, a department and a status: the department's staff in that
--   status (the technicians of the appointment slot inquiry), in code order.
-- personnel_code is the code by which service jobs name a technician.
create or replace function employee_master_field_get(p_company text default null, p_employee text default null,
                                                     p_status text default null)
returns table(employee_code text, nric text, employee_name text, "Status" text, "Street" text,
              "Building" text, "Street3" text, "Town" text, "State" text, "Country" text, post_code text,
              birth_date date, commence_date date, phone_home text, phone_office text, phone_mobile text,
              fax text, email text, job_title text, job_type text, department text, pay_rate numeric,
              pay_term text, pay_period text, exempt text, tax_withholding text, benefits text,
              payroll_deduction text, "Remark" text, district text, personnel_code text, block_no text,
              unit_no text)
language sql stable as $$
  select e.employee_code, e.nric, e.employee_name, e.status, e.street, e.building, e.street3, e.town, e.state,
         e.country, e.post_code, e.birth_date, e.commence_date, e.phone_home, e.phone_office, e.phone_mobile,
         e.fax, e.email, e.job_title, e.job_type, e.department, e.pay_rate, e.pay_term, e.pay_period, e.exempt,
         e.tax_withholding, e.benefits, e.payroll_deduction, e.remark, e.district, e.personnel_code, e.block_no,
         e.unit_no
  from employee e
  where (clean_key(p_company) is not null
         and e.company_code = clean_key(p_company)
         and (clean_key(p_employee) is null or e.employee_code = clean_key(p_employee)))
     or (p_company is null and clean_key(p_employee) is not null
         and (e.company_code, e.employee_code) in (select l.company_code, l.employee_code
                                                      from user_employee_of(p_employee) l))
     or (p_company is null and clean_key(p_employee) is null and e.personnel_code is not null)
     or (p_company is not null and clean_key(p_company) is null and clean_key(p_status) is null
         and e.personnel_code = clean_key(p_employee))
     or (p_company is not null and clean_key(p_company) is null and clean_key(p_status) is not null
         and upper(trim(e.department)) = clean_key(p_employee) and upper(trim(e.status)) = clean_key(p_status))
  order by e.employee_code, e.company_code
$$;

-- The staff of a department in a status (the technician lists of the service
-- screens): their employee codes as stored, without anything appended.
create or replace function employee_master_dept_get(p_department text, p_status text default 'ACTIVE')
returns table(employee_code text, employee_name text, personnel_code text, district text, job_title text)
language sql stable as $$
  select e.employee_code, e.employee_name, e.personnel_code, e.district, e.job_title
    from employee e
   where clean_key(p_department) is not null
     and upper(trim(e.department)) = clean_key(p_department)
     and upper(trim(e.status)) = coalesce(clean_key(p_status), 'ACTIVE')
   order by e.employee_code
$$;

-- Whether the acting user's group serves a department: one of its list
-- rights of kind "DEPARTMENT" (every department while it holds none). A blank
-- department is never served.
create or replace function acting_serves_department(p_department text)
returns boolean
language sql stable as $$
  select clean_key(p_department) is not null
     and clean_key(p_department) in (select d."Param_Code"
                                       from user_group_access_control_get(
                                              (select u.user_group from user_profile u
                                                where u.user_id = acting_user()), 'DEPARTMENT') d
                                      where d."Param_Code" is not null)
$$;

-- Keeps a service staff member (the service staff screen): adds or changes the
-- employee record of that employee code, which becomes the personnel code
-- service jobs name. A new one joins the company of the acting user's own
-- employee record, else the first company. The department must be one the
-- acting user's group may serve, the status a code of "STAFF STATUS".
create or replace function hrm_personnel_profile_update(
  p_code text, p_name text, p_department text, p_job_title text, p_district text, p_status text,
  p_block text, p_unit text, p_street text, p_building text, p_town text, p_country text, p_post_code text,
  p_phone_home text, p_phone_mobile text, p_email text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code    text := clean_key(p_code);
  v_dept    text := clean_key(p_department);
  v_company text;
  v_new     boolean;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_code is null or length(v_code) > 20 then
    return query select * from status_row(-1, 'Error! Invalid staff code / NRIC.', coalesce(v_code, ''));
    return;
  end if;
  if clean_text(p_name) is null then
    return query select * from status_row(-1, 'Error! Staff name must be specified.', v_code);
    return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = 'STAFF STATUS' and p.param_code = clean_key(p_status)) then
    return query select * from status_row(-1, 'Error! Invalid staff status.', coalesce(p_status, ''));
    return;
  end if;
  if clean_text(p_job_title) is null then
    return query select * from status_row(-1, 'Error! Job title must be specified.', v_code);
    return;
  end if;
  if not acting_serves_department(v_dept) then
    return query select * from status_row(-1, 'Error! Invalid department.', coalesce(p_department, ''));
    return;
  end if;
  return query select * from refusal_row((select parameter_code_refusal('Job Title', 'JOB_TITLE', p_job_title, min(e.job_title))
                                            from employee e
                                           where e.personnel_code = v_code
                                              or (e.employee_code = v_code and e.personnel_code is null)), v_code);
  if found then return; end if;
  if clean_text(p_email) is not null and clean_text(p_email) !~ '^[^@[:space:]]+@[^@[:space:]]+$' then
    return query select * from status_row(-1, 'Error! Invalid e-mail address.', p_email);
    return;
  end if;
  return query select * from refusal_row((select parameter_code_refusal('Country', 'COUNTRY', p_country, min(e.country))
                                            from employee e
                                           where e.personnel_code = v_code
                                              or (e.employee_code = v_code and e.personnel_code is null)), v_code);
  if found then return; end if;
  select e.company_code into v_company from employee e
   where e.personnel_code = v_code or (e.employee_code = v_code and e.personnel_code is null)
   order by (e.personnel_code is null), e.company_code limit 1;
  v_new := v_company is null;
  if v_new then
    select coalesce((select l.company_code from user_employee_of(acting_user()) l limit 1),
                    (select c.company from company c order by c.company limit 1))
      into v_company;
  end if;
  if v_company is null then
    return query select * from status_row(-1, 'Error! No company to keep the staff under.', v_code);
    return;
  end if;
  insert into employee as e (company_code, employee_code, personnel_code, employee_name, department, job_title,
                             district, status, block_no, unit_no, street, building, town, country, post_code,
                             phone_home, phone_mobile, email, created_by)
  values (v_company, v_code, v_code, clean_text(p_name), v_dept, clean_key(p_job_title), clean_key(p_district),
          clean_key(p_status), clean_text(p_block), clean_text(p_unit), clean_text(p_street),
          clean_text(p_building), clean_text(p_town), clean_text(p_country), clean_text(p_post_code),
          clean_text(p_phone_home), clean_text(p_phone_mobile), clean_text(p_email), acting_user())
  on conflict (company_code, employee_code) do update set
    personnel_code = excluded.personnel_code, employee_name = excluded.employee_name,
    department = excluded.department, job_title = excluded.job_title, district = excluded.district,
    status = excluded.status, block_no = excluded.block_no, unit_no = excluded.unit_no,
    street = excluded.street, building = excluded.building, town = excluded.town, country = excluded.country,
    post_code = excluded.post_code, phone_home = excluded.phone_home, phone_mobile = excluded.phone_mobile,
    email = excluded.email, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Service staff ' || v_code || case when v_new then ' created.' else ' updated.' end);
end $$;

-- Links a user to an employee (a blank employee removes the link); an
-- administration of users, checked as for the user's profile.
create or replace function user_employee_update(p_user_id text, p_company text, p_employee text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user     text := clean_key(p_user_id);
  v_company  text := clean_key(p_company);
  v_employee text := clean_key(p_employee);
  v_refuse   text;
begin
  if v_user is null or not exists (select 1 from user_profile u where u.user_id = v_user) then
    return query select * from status_row(-1, 'Error! User ID not found.', coalesce(v_user, ''));
    return;
  end if;
  v_refuse := session_may_manage(acting_user(p_by_user), v_user);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if v_employee is not null
     and not exists (select 1 from employee e where e.company_code = v_company and e.employee_code = v_employee) then
    return query select * from status_row(-1, 'Error! Invalid Staff ID.', coalesce(v_company, '') || ' ' || v_employee);
    return;
  end if;
  update user_profile u
     set employee_company = case when v_employee is null then null else v_company end,
         employee_code = v_employee, updated_by = acting_user(p_by_user), updated_at = now()
   where u.user_id = v_user;
  return query select * from status_row(0, 'User profile updated.', v_user);
end $$;

create or replace function employee_master_update(
  p_user text, p_company text, p_employee text, p_nric text, p_name text, p_street text, p_building text,
  p_street3 text, p_town text, p_state text, p_country text, p_post_code text, p_phone_home text,
  p_phone_office text, p_phone_mobile text, p_fax text, p_birth_date date, p_remark text, p_status text,
  p_email text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code    text := clean_key(p_employee);
  v_new     boolean;
begin
  -- Without a company the staff ID is a user ID: the user profile screen
  -- updates the contact data of the employee linked to that user.
  if v_company is null and exists (select 1 from user_profile u where u.user_id = v_code) then
    return query select * from user_employee_contact_update(v_code, p_name, p_phone_office, p_phone_mobile, p_fax,
                                                            p_email, p_user);
    return;
  end if;
  if v_company is null then
    return query select * from status_row(-1, 'Error! Company must be specified.');
    return;
  end if;
  if v_code is null or length(v_code) > 20 then
    return query select * from status_row(-1, 'Error! Invalid Staff ID.', coalesce(v_code, ''));
    return;
  end if;
  if clean_text(p_name) is null then
    return query select * from status_row(-1, 'Error! Staff name must be specified.', v_code);
    return;
  end if;
  if p_birth_date > current_date then
    return query select * from status_row(-1, 'Error! Date of birth lies in the future.', v_code);
    return;
  end if;
  if clean_text(p_email) is not null and clean_text(p_email) !~ '^[^@[:space:]]+@[^@[:space:]]+$' then
    return query select * from status_row(-1, 'Error! Invalid e-mail address.', p_email);
    return;
  end if;
  return query select r.* from (select 1) one
    left join employee e on e.company_code = v_company and e.employee_code = v_code,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, e.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, e.state),
      v_code) r;
  if found then return; end if;
  v_new := not exists (select 1 from employee e where e.company_code = v_company and e.employee_code = v_code);
  insert into employee as e (company_code, employee_code, nric, employee_name, street, building, street3, town,
                             state, country, post_code, phone_home, phone_office, phone_mobile, fax,
                             birth_date, remark, status, email, created_by)
  values (v_company, v_code, clean_text(p_nric), clean_text(p_name), clean_text(p_street), clean_text(p_building),
          clean_text(p_street3), clean_text(p_town), clean_text(p_state), clean_text(p_country),
          clean_text(p_post_code), clean_text(p_phone_home), clean_text(p_phone_office),
          clean_text(p_phone_mobile), clean_text(p_fax), p_birth_date, clean_text(p_remark),
          clean_key(p_status), clean_text(p_email), acting_user(p_user))
  on conflict (company_code, employee_code) do update set
    nric = excluded.nric, employee_name = excluded.employee_name, street = excluded.street,
    building = excluded.building, street3 = excluded.street3, town = excluded.town, state = excluded.state,
    country = excluded.country, post_code = excluded.post_code, phone_home = excluded.phone_home,
    phone_office = excluded.phone_office, phone_mobile = excluded.phone_mobile, fax = excluded.fax,
    birth_date = excluded.birth_date, remark = excluded.remark, status = excluded.status,
    email = excluded.email, updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Staff ' || v_code || case when v_new then ' created.' else ' updated.' end);
end $$;

-- The pay rate arrives as a number; a rate sent as text is not read.
drop function if exists employee_master_job_update(text, text, text, text, text, text, text, text, text, date, text,
                                                   text, text, text, text);
create or replace function employee_master_job_update(
  p_company text, p_employee text, p_nric text, p_job_title text, p_job_type text, p_department text,
  p_pay_rate numeric, p_pay_period text, p_pay_term text, p_commence_date date, p_exempt text,
  p_tax_withholding text, p_benefits text, p_payroll_deduction text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code    text := clean_key(p_employee);
begin
  -- Without a company the staff ID is a user ID (the user profile screen).
  if v_company is null and exists (select 1 from user_profile u where u.user_id = v_code) then
    return query select * from user_employee_job_update(v_code, p_job_title, p_department, p_user);
    return;
  end if;
  if p_pay_rate < 0 then
    return query select * from status_row(-1, 'Error! Pay rate cannot be negative.', p_pay_rate::text);
    return;
  end if;
  -- Job title, job type, department, pay period and pay term are codes of
  -- their lists; what the staff member holds passes.
  return query select r.* from (select 1) one
    left join employee e on e.company_code = v_company and e.employee_code = v_code,
    lateral refusal_row(parameter_code_refusal('Job Title', 'JOB_TITLE', p_job_title, e.job_title,
                                               'Job Type', 'JOB_TYPE', p_job_type, e.job_type,
                                               'Department', 'DEPARTMENT', p_department, e.department,
                                               'Pay Period', 'SALARY_PERIOD', p_pay_period, e.pay_period,
                                               'Pay Term', 'SALARY_TERM', p_pay_term, e.pay_term),
                        coalesce(v_code, '')) r;
  if found then
    return;
  end if;
  update employee e set
    job_title = clean_key(p_job_title), job_type = clean_key(p_job_type), department = clean_key(p_department),
    pay_rate = p_pay_rate, pay_period = clean_key(p_pay_period),
    pay_term = clean_key(p_pay_term), commence_date = p_commence_date, exempt = clean_text(p_exempt),
    tax_withholding = clean_text(p_tax_withholding), benefits = clean_text(p_benefits),
    payroll_deduction = clean_text(p_payroll_deduction), nric = coalesce(clean_text(p_nric), e.nric),
    updated_by = acting_user(p_user), updated_at = now()
  where e.company_code = v_company and e.employee_code = v_code;
  if not found then
    return query select * from status_row(-1, key_not_found('Staff', v_code));
    return;
  end if;
  return query select * from status_row(0, 'Staff job data updated.');
end $$;
