-- Employees of a company: personal data and job data.

-- The employee a user is linked to (none when the user is not an employee).
-- Reads the user table, which the working login cannot.
create or replace function user_employee_of(p_user_id text)
returns table(company_code text, employee_code text)
language sql stable security definer set search_path = public, pg_temp as $$
  select u.employee_company, u.employee_code from user_profile u
   where u.user_id = upper(trim(p_user_id)) and u.employee_code is not null
$$;

-- With a company alone: its employees (code, NRIC, name first); with a staff
-- ID too: that employee. Without a company the second value is a user ID: the
-- employee linked to that user (the sender of the user's mail), no row when
-- the user is not linked.
create or replace function employee_master_field_get(p_company text, p_employee text default null)
returns table(employee_code text, nric text, employee_name text, "Status" text, "Street" text,
              "Building" text, "Street3" text, "Town" text, "State" text, "Country" text, post_code text,
              birth_date date, commence_date date, phone_home text, phone_office text, phone_mobile text,
              fax text, email text, job_title text, job_type text, department text, pay_rate numeric,
              pay_term text, pay_period text, exempt text, tax_withholding text, benefits text,
              payroll_deduction text, "Remark" text)
language sql stable as $$
  select e.employee_code, e.nric, e.employee_name, e.status, e.street, e.building, e.street3, e.town, e.state,
         e.country, e.post_code, e.birth_date, e.commence_date, e.phone_home, e.phone_office, e.phone_mobile,
         e.fax, e.email, e.job_title, e.job_type, e.department, e.pay_rate, e.pay_term, e.pay_period, e.exempt,
         e.tax_withholding, e.benefits, e.payroll_deduction, e.remark
  from employee e
  where (clean_key(p_company) is not null
         and e.company_code = clean_key(p_company)
         and (clean_key(p_employee) is null or e.employee_code = clean_key(p_employee)))
     or (clean_key(p_company) is null
         and (e.company_code, e.employee_code) in (select l.company_code, l.employee_code
                                                      from user_employee_of(p_employee) l))
  order by e.employee_code
$$;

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
  update employee e set
    job_title = clean_key(p_job_title), job_type = clean_key(p_job_type), department = clean_text(p_department),
    pay_rate = p_pay_rate, pay_period = clean_key(p_pay_period),
    pay_term = clean_key(p_pay_term), commence_date = p_commence_date, exempt = clean_text(p_exempt),
    tax_withholding = clean_text(p_tax_withholding), benefits = clean_text(p_benefits),
    payroll_deduction = clean_text(p_payroll_deduction), nric = coalesce(clean_text(p_nric), e.nric),
    updated_by = acting_user(p_user), updated_at = now()
  where e.company_code = v_company and e.employee_code = v_code;
  if not found then
    return query select * from status_row(-1, 'Error! Staff ' || coalesce(v_code, '') || ' not found.');
    return;
  end if;
  return query select * from status_row(0, 'Staff job data updated.');
end $$;
