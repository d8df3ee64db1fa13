-- Customer service jobs: the service jobs of a consumer's warranty, their
-- booking into a department's appointment slots, their closing, the parts
-- and services charged on them, and the department's appointment slots and
-- times.
--
-- A job is "DATA ENTRY" until "crm_service_job_close" closes it ("CLOSED")
-- or cancels it (closing code "C/C": "CANCELLED"); a save never changes the
-- status and a closed or cancelled job is not changed any more. A job holds
-- one slot of its department's appointment date while it is not cancelled;
-- every booking locks that date's slot row, so the bookings never pass the
-- number offered. Technicians are stored as employee codes (a list item's
-- trailing tab is not part of the code).

-- A technician as stored: the employee code without the blanks and tabs
-- around it, upper case; blank is none.
create or replace function crm_technician_code(p_value text)
returns text
language sql immutable as $$
  select nullif(upper(btrim(p_value, E' \t\r\n')), '')
$$;

-- A time of day typed "HH:MM" (or "HH:MM:SS"); null for a blank text. A text
-- that is no time raises invalid_datetime_format.
create or replace function crm_time_of_day(p_value text)
returns time
language plpgsql immutable as $$
begin
  if clean_text(p_value) is null then
    return null;
  end if;
  if clean_text(p_value) !~ '^\d{1,2}:\d{2}(:\d{2})?$' then
    raise invalid_datetime_format using message = 'invalid time: ' || p_value;
  end if;
  return clean_text(p_value)::time;
exception when datetime_field_overflow or invalid_datetime_format then
  raise invalid_datetime_format using message = 'invalid time: ' || p_value;
end $$;

-- The slots of a department's date that jobs hold (cancelled jobs hold none),
-- leaving out one job (the one being moved).
create or replace function crm_slot_booked(p_department text, p_date date, p_except_client text default null,
                                           p_except_job text default null)
returns integer
language sql stable as $$
  select count(*)::integer from crm_service_job j
   where j.department = p_department and j.appt_date = p_date and j.job_status <> 'CANCELLED'
     and not (j.client is not distinct from p_except_client and j.job_no is not distinct from p_except_job)
$$;

-- The refusal of a booking of one slot of the department's date, or null.
-- Locks the slot row first, so the count it reads stays true until the
-- booking commits.
create or replace function crm_slot_booking_refusal(p_department text, p_date date, p_client text,
                                                    p_job_no text)
returns text
language plpgsql volatile as $$
declare
  v_max integer;
begin
  select s.daily_max into v_max from crm_appt_slot s
   where s.department = p_department and s.appt_date = p_date for update;
  if not found then
    return 'Error! No appointment slots are offered for ' || p_department || ' on '
           || to_char(p_date, 'DD Mon YYYY') || '.';
  end if;
  if crm_slot_booked(p_department, p_date, p_client, p_job_no) >= v_max then
    return 'Error! Appointment slots of ' || p_department || ' on ' || to_char(p_date, 'DD Mon YYYY')
           || ' are fully booked.';
  end if;
  return null;
end $$;

-- The refusal of a technician pair of a job, or null: both named technicians
-- are employees of the department and not the same person.
create or replace function crm_technician_refusal(p_department text, p_first text, p_second text,
                                                  p_same_message text)
returns text
language sql stable as $$
  select case
    when p_first is not null and p_first = p_second then p_same_message
    when p_first is not null and not exists (select 1 from employee e where upper(e.employee_code) = p_first
                                              and upper(coalesce(e.department, '')) = p_department)
      then 'Error! Technician ' || p_first || ' is not staff of department ' || p_department || '.'
    when p_second is not null and not exists (select 1 from employee e where upper(e.employee_code) = p_second
                                               and upper(coalesce(e.department, '')) = p_department)
      then 'Error! Technician ' || p_second || ' is not staff of department ' || p_department || '.'
  end
$$;

-- The refusal of a service code of a kind that is not one of the
-- department's, or null (none given is no refusal).
create or replace function crm_service_code_refusal(p_kind text, p_department text, p_code text, p_what text)
returns text
language sql stable as $$
  select 'Error! Invalid ' || p_what || ' ' || p_code || ' for department ' || p_department || '.'
   where p_code is not null
     and not exists (select 1 from crm_service_code c where c.code_type = p_kind and c.department = p_department
                        and c.service_code = p_code)
$$;

-- The jobs of a warranty (with a job number, that one job), newest first.
create or replace function crm_service_history_warranty_get(p_client text, p_cust_no text, p_warranty_no text,
                                                            p_job_no text default null)
returns table(job_no text, job_status text, appt_date date, appt_time_slot text, service_date date,
              service_from text, service_to text, symptom text, add_instruction text, defect_code text,
              repair_code text, tech_assign_1 text, tech_assign_2 text, tech_repair_1 text, tech_repair_2 text,
              repeat_job text, bill_status text, date_billed date, cancel_remark text, job_closing_code text,
              department text, create_by text, create_date timestamp, maker text, "Last_Update" timestamp,
              defect_remark text, repair_remark text, job_type text, cust_no text, warranty_no text, district text)
language sql stable as $$
  select j.job_no, j.job_status, j.appt_date, j.appt_time_slot, j.service_date,
         to_char(j.service_from, 'HH24:MI'), to_char(j.service_to, 'HH24:MI'), j.symptom, j.add_instruction,
         j.defect_code, j.repair_code, j.tech_assign_1, j.tech_assign_2, j.tech_repair_1, j.tech_repair_2,
         j.repeat_job, j.bill_status, j.date_billed, j.cancel_remark, j.job_closing_code, j.department,
         j.created_by, j.created_at::timestamp(0), coalesce(j.updated_by, j.created_by),
         coalesce(j.updated_at, j.created_at)::timestamp(0), j.defect_remark, j.repair_remark, j.job_type,
         j.cust_no, j.warranty_no, j.district
    from crm_service_job j
   where j.client = clean_key(p_client)
     and (select client_refusal(clean_key(p_client))) is null
     and j.cust_no = clean_key(p_cust_no)
     and j.warranty_no = clean_key(p_warranty_no)
     and (clean_key(p_job_no) is null or j.job_no = clean_key(p_job_no))
   order by j.created_at desc, j.job_no desc
$$;

-- Saves a service job: a blank job number books a new job, else the job is
-- updated. The status argument (20th) and the 26th are not read: the status
-- is the database's. Answers the job number and the status as stored.
create or replace function crm_service_history_update(
  p_client text, p_cust_no text, p_warranty_no text, p_job_no text, p_job_type text, p_repeat_job text,
  p_symptom text, p_add_instruction text, p_defect_code text, p_defect_remark text, p_repair_code text,
  p_repair_remark text, p_department text, p_appt_date date, p_appt_time_slot text, p_service_date date,
  p_service_from text, p_service_to text, p_job_closing_code text, p_job_status text,
  p_tech_assign_1 text, p_tech_assign_2 text, p_tech_repair_1 text, p_tech_repair_2 text, p_district text,
  p_reserved text default null, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, job_no text, job_status text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_cust     text := clean_key(p_cust_no);
  v_warranty text := clean_key(p_warranty_no);
  v_job      text := clean_key(p_job_no);
  v_dept     text := clean_key(p_department);
  v_slot     text := clean_text(p_appt_time_slot);
  v_type     text := coalesce(clean_key(p_job_type), 'OUTDOOR');
  v_ta1      text := crm_technician_code(p_tech_assign_1);
  v_ta2      text := crm_technician_code(p_tech_assign_2);
  v_tr1      text := crm_technician_code(p_tech_repair_1);
  v_tr2      text := crm_technician_code(p_tech_repair_2);
  v_from     time;
  v_to       time;
  v_row      crm_service_job%rowtype;
  v_refusal  text;
  v_rebook   boolean;
begin
  return query select r.*, v_job, null::text from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then return; end if;
  if v_cust is null or v_warranty is null then
    return query select s.*, v_job, null::text from status_row(-1, 'Please select client code',
      'Error! Consumer and warranty must be specified.') s;
    return;
  end if;
  if not exists (select 1 from crm_warranty w where w.client = v_client and w.cust_no = v_cust
                    and w.warranty_no = v_warranty) then
    return query select s.*, v_job, null::text
      from status_row(-1, 'Error! Warranty not found for the consumer.', v_cust || ' / ' || v_warranty) s;
    return;
  end if;
  if v_job is not null then
    select * into v_row from crm_service_job j where j.client = v_client and j.job_no = v_job for update;
    if not found then
      return query select s.*, v_job, null::text from status_row(-1, 'Error! Service job not found.', v_job) s;
      return;
    end if;
    if v_row.job_status = 'CLOSED' then
      return query select s.*, v_job, v_row.job_status from status_row(-1, 'Job is already Closed', v_job) s;
      return;
    end if;
    if v_row.job_status = 'CANCELLED' then
      return query select s.*, v_job, v_row.job_status from status_row(-1, 'Job is already Cancelled', v_job) s;
      return;
    end if;
    if v_row.cust_no <> v_cust or v_row.warranty_no <> v_warranty then
      return query select s.*, v_job, v_row.job_status
        from status_row(-1, 'Error! Service job belongs to another consumer warranty.',
                        v_row.cust_no || ' / ' || v_row.warranty_no) s;
      return;
    end if;
  end if;
  if v_dept is null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, 'Error! Department must be specified.') s;
    return;
  end if;
  if p_appt_date is null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, 'Error! Appointment date must be specified.') s;
    return;
  end if;
  if v_slot is null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, 'Please specify appointment time slot') s;
    return;
  end if;
  if not exists (select 1 from crm_appt_time t where t.department = v_dept and t.appt_time = v_slot) then
    return query select s.*, v_job, v_row.job_status
      from status_row(-1, 'Error! Invalid appointment time slot.', v_dept || ' / ' || v_slot) s;
    return;
  end if;
  if v_type not in ('OUTDOOR', 'INDOOR') then
    v_type := 'OUTDOOR';
  end if;
  begin
    v_from := crm_time_of_day(p_service_from);
    v_to := crm_time_of_day(p_service_to);
  exception when invalid_datetime_format then
    return query select s.*, v_job, v_row.job_status
      from status_row(-1, 'Error! Service time must be given as HH:MM.',
                      coalesce(p_service_from, '') || ' / ' || coalesce(p_service_to, '')) s;
    return;
  end;
  if v_from is not null and v_to is not null and v_to < v_from then
    return query select s.*, v_job, v_row.job_status
      from status_row(-1, 'Error! Service end time cannot be before its start time.') s;
    return;
  end if;
  v_refusal := crm_technician_refusal(v_dept, v_ta1, v_ta2, 'Assigned Technician 1 and 2 cannot be the same');
  if v_refusal is null then
    v_refusal := crm_technician_refusal(v_dept, v_tr1, v_tr2, 'Repair Technician 1 and 2 cannot be the same');
  end if;
  if v_refusal is not null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, v_refusal) s;
    return;
  end if;
  v_refusal := crm_service_code_refusal('DEFECT', v_dept, clean_key(p_defect_code), 'Pre-Repair Observation Code');
  if v_refusal is null then
    v_refusal := crm_service_code_refusal('REPAIR', v_dept, clean_key(p_repair_code), 'Repair Action Code');
  end if;
  if v_refusal is not null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, v_refusal) s;
    return;
  end if;
  if clean_key(p_job_closing_code) is not null
     and not exists (select 1 from parameter p where p.param_group = 'JOB_CLOSE_CODE'
                        and p.param_code = clean_key(p_job_closing_code)) then
    return query select s.*, v_job, v_row.job_status
      from status_row(-1, 'Error! Invalid Job Closing Code.', clean_key(p_job_closing_code)) s;
    return;
  end if;

  v_rebook := v_job is null or v_row.department <> v_dept or v_row.appt_date <> p_appt_date;
  if v_rebook then
    if p_appt_date < current_date then
      return query select s.*, v_job, v_row.job_status
        from status_row(-1, 'Error! An appointment cannot be booked on a past date.',
                        to_char(p_appt_date, 'DD Mon YYYY')) s;
      return;
    end if;
    v_refusal := crm_slot_booking_refusal(v_dept, p_appt_date, v_client, v_job);
    if v_refusal is not null then
      return query select s.*, v_job, v_row.job_status from status_row(-1, v_refusal) s;
      return;
    end if;
  end if;

  if v_job is null then
    v_job := 'J' || (select lpad(s::text, greatest(7, length(s::text)), '0') from nextval('crm_service_job_no_seq') s);
    insert into crm_service_job (client, job_no, cust_no, warranty_no, job_type, repeat_job, symptom,
                                 add_instruction, defect_code, defect_remark, repair_code, repair_remark,
                                 department, appt_date, appt_time_slot, service_date, service_from, service_to,
                                 job_closing_code, tech_assign_1, tech_assign_2, tech_repair_1, tech_repair_2,
                                 district, created_by)
    values (v_client, v_job, v_cust, v_warranty, v_type, case when clean_key(p_repeat_job) = 'Y' then 'Y' else 'N' end,
            clean_text(p_symptom), clean_text(p_add_instruction), clean_key(p_defect_code),
            clean_text(p_defect_remark), clean_key(p_repair_code), clean_text(p_repair_remark), v_dept,
            p_appt_date, v_slot, p_service_date, v_from, v_to, clean_key(p_job_closing_code),
            v_ta1, v_ta2, v_tr1, v_tr2, clean_key(p_district), acting_user());
    insert into crm_service_job_history (client, job_no, event, job_status, department, appt_date, appt_time_slot,
                                         created_by)
    values (v_client, v_job, 'BOOKED', 'DATA ENTRY', v_dept, p_appt_date, v_slot, acting_user());
    return query select s.*, v_job, 'DATA ENTRY'::text
      from status_row(0, 'Service job ' || v_job || ' created.', v_dept || ' ' || to_char(p_appt_date, 'DD Mon YYYY')
                         || ' ' || v_slot) s;
    return;
  end if;

  update crm_service_job j set
    job_type = v_type, repeat_job = case when clean_key(p_repeat_job) = 'Y' then 'Y' else 'N' end,
    symptom = clean_text(p_symptom), add_instruction = clean_text(p_add_instruction),
    defect_code = clean_key(p_defect_code), defect_remark = clean_text(p_defect_remark),
    repair_code = clean_key(p_repair_code), repair_remark = clean_text(p_repair_remark),
    department = v_dept, appt_date = p_appt_date, appt_time_slot = v_slot, service_date = p_service_date,
    service_from = v_from, service_to = v_to, job_closing_code = clean_key(p_job_closing_code),
    tech_assign_1 = v_ta1, tech_assign_2 = v_ta2, tech_repair_1 = v_tr1, tech_repair_2 = v_tr2,
    district = clean_key(p_district), updated_by = acting_user(), updated_at = now()
   where j.client = v_client and j.job_no = v_job;
  if v_rebook or v_row.appt_time_slot <> v_slot then
    insert into crm_service_job_history (client, job_no, event, job_status, department, appt_date, appt_time_slot,
                                         created_by)
    values (v_client, v_job, 'REBOOKED', v_row.job_status, v_dept, p_appt_date, v_slot, acting_user());
  end if;
  return query select s.*, v_job, v_row.job_status from status_row(0, 'Service job ' || v_job || ' updated.') s;
end $$;

-- The checks of closing a job, in order; null when it may be closed.
create or replace function crm_service_job_close_refusal(p_job crm_service_job)
returns text
language sql stable as $$
  select case
    when p_job.job_status = 'CLOSED' then 'Job is already Closed'
    when p_job.job_status = 'CANCELLED' then 'Job is already Cancelled'
    when clean_key(p_job.job_closing_code) is null then 'Please assign Job Closing Code'
    when not exists (select 1 from parameter p where p.param_group = 'JOB_CLOSE_CODE'
                        and p.param_code = clean_key(p_job.job_closing_code)) then 'Error! Invalid Job Closing Code.'
    when p_job.defect_code is null then 'Please specify Pre-Repair Observation Code'
    when p_job.repair_code is null then 'Please specify Repair Action Code'
    when p_job.service_date is null then 'Please specify service date'
    when p_job.tech_repair_1 is null then 'Please specify Repair Technician'
  end
$$;

-- "Close Job": checks the stored job, then closes it, or cancels it when its
-- closing code is "C/C" (a cancelled job frees its appointment slot).
-- Answers the job's status as stored.
create or replace function crm_service_job_close(p_client text, p_job_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, job_no text, job_status text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_job     text := clean_key(p_job_no);
  v_row     crm_service_job%rowtype;
  v_refusal text;
  v_status  text;
begin
  return query select r.*, v_job, null::text from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then return; end if;
  if v_job is null then
    return query select s.*, v_job, null::text from status_row(-1, 'Please select Job  to process') s;
    return;
  end if;
  select * into v_row from crm_service_job j where j.client = v_client and j.job_no = v_job for update;
  if not found then
    return query select s.*, v_job, null::text from status_row(-1, 'Error! Service job not found.', v_job) s;
    return;
  end if;
  v_refusal := crm_service_job_close_refusal(v_row);
  if v_refusal is not null then
    return query select s.*, v_job, v_row.job_status from status_row(-1, v_refusal, v_job) s;
    return;
  end if;
  v_status := case when clean_key(v_row.job_closing_code) = 'C/C' then 'CANCELLED' else 'CLOSED' end;
  update crm_service_job j
     set job_status = v_status, closed_by = acting_user(), closed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where j.client = v_client and j.job_no = v_job;
  insert into crm_service_job_history (client, job_no, event, job_status, job_closing_code, department, appt_date,
                                       appt_time_slot, created_by)
  values (v_client, v_job, case v_status when 'CANCELLED' then 'CANCELLED' else 'CLOSED' end, v_status,
          v_row.job_closing_code, v_row.department, v_row.appt_date, v_row.appt_time_slot, acting_user());
  return query select s.*, v_job, v_status
    from status_row(0, 'Service job ' || v_job || case v_status when 'CANCELLED' then ' cancelled.' else ' closed.' end) s;
end $$;

-- A job, or the jobs of a client, with its consumer, warranty and product:
-- the "CRM JOB" lookup's columns first (job, consumer, status, name,
-- warranty, item, description), then the job's other columns. A job number
-- names that job; a number that names none lists the jobs it begins. A blank
-- client lists the jobs of every client the acting user may work on.
create or replace function crm_job_get(p_client text, p_job_no text default null)
returns table(job_no text, cust_no text, job_status text, cust_name text, warranty_no text, "Item_No" text,
              "Description" text, client text, job_type text, create_date timestamp, create_by text,
              appt_date date, appt_time_slot text, department text, repeat_job text, tech_assign_1 text,
              tech_assign_2 text, tech_repair_1 text, tech_repair_2 text, job_closing_code text, symptom text,
              add_instruction text, defect_code text, defect_remark text, repair_code text, repair_remark text,
              service_date date, service_from text, service_to text, district text, nric text, block_no text,
              unit_no text, "Street" text, "Building" text, city text, post_code text, "Country" text,
              home_phone text, office_phone text, mobile_phone text, pager text, email text,
              application_no text, "Brand" text, purchase_date date, service_expiry date, parts_expiry date,
              key_expiry date, color text, "Serial_No" text, imei_no text, "Batch_No" text, "Dealer" text,
              installer text, maker text, "Last_Update" timestamp)
language sql stable as $$
  select j.job_no, j.cust_no, j.job_status, c.cust_name, j.warranty_no, w.item_no, p.description, j.client,
         j.job_type, j.created_at::timestamp(0), j.created_by, j.appt_date, j.appt_time_slot, j.department,
         j.repeat_job, j.tech_assign_1, j.tech_assign_2, j.tech_repair_1, j.tech_repair_2, j.job_closing_code,
         j.symptom, j.add_instruction, j.defect_code, j.defect_remark, j.repair_code, j.repair_remark,
         j.service_date, to_char(j.service_from, 'HH24:MI'), to_char(j.service_to, 'HH24:MI'),
         coalesce(j.district, c.district), c.nric, c.block_no, c.unit_no, c.street, c.building, c.city,
         c.post_code, c.country, c.home_phone, c.office_phone, c.mobile_phone, c.pager, c.email,
         w.application_no, p.brand, w.purchase_date, w.service_expiry, w.parts_expiry, w.key_expiry, w.color,
         w.serial_no, w.imei_no, w.batch_no, w.dealer, w.installer,
         coalesce(j.updated_by, j.created_by), coalesce(j.updated_at, j.created_at)::timestamp(0)
    from crm_service_job j
    join crm_warranty w on w.client = j.client and w.cust_no = j.cust_no and w.warranty_no = j.warranty_no
    join crm_consumer c on c.cust_no = j.cust_no
    left join product_master p on p.client = w.client and p.item_no = w.item_no
   where (case when clean_key(p_client) is null then j.client in (select ac from acting_clients() ac)
               else j.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null end)
     and (clean_key(p_job_no) is null or j.job_no = clean_key(p_job_no)
          or (not exists (select 1 from crm_service_job x where x.job_no = clean_key(p_job_no))
              and j.job_no like replace(replace(replace(clean_key(p_job_no), '\', '\\'), '%', '\%'), '_', '\_') || '%'))
   order by j.job_no desc
$$;

-- The slots of a department from a date on (the date and the 13 days after
-- it that have slots offered): the date, the slots offered and booked.
create or replace function crm_appt_slot_get(p_department text, p_date date default null)
returns table("Today" date, daily_max integer, allocated integer)
language sql stable as $$
  select s.appt_date, s.daily_max, crm_slot_booked(s.department, s.appt_date)
    from crm_appt_slot s
   where s.department = clean_key(p_department)
     and s.appt_date between coalesce(p_date, current_date) and coalesce(p_date, current_date) + 13
   order by s.appt_date
$$;

-- Sets the number of slots a department offers on a date (today or later);
-- never fewer than the slots already booked.
create or replace function crm_appt_slot_update(p_department text, p_appt_date date, p_daily_max numeric,
                                                p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_dept   text := clean_key(p_department);
  v_booked integer;
begin
  if v_dept is null then
    return query select * from status_row(-1, 'Please specify department');
    return;
  end if;
  if p_appt_date is null then
    return query select * from status_row(-1, 'Error! Appointment date must be specified.');
    return;
  end if;
  if p_daily_max is null or p_daily_max < 0 or p_daily_max <> trunc(p_daily_max) or p_daily_max > 100000 then
    return query select * from status_row(-1, 'Please specify available slot',
      'Error! Available slots must be a whole number of 0 or more.');
    return;
  end if;
  if p_appt_date < current_date then
    return query select * from status_row(-1, 'Past date''s number of available slots cannot be changed.');
    return;
  end if;
  insert into crm_appt_slot as s (department, appt_date, daily_max, created_by)
  values (v_dept, p_appt_date, 0, acting_user())
  on conflict (department, appt_date) do nothing;
  perform 1 from crm_appt_slot s where s.department = v_dept and s.appt_date = p_appt_date for update;
  v_booked := crm_slot_booked(v_dept, p_appt_date);
  if p_daily_max < v_booked then
    return query select * from status_row(-1,
      'Error! ' || v_booked || ' appointment slots are already booked on ' || to_char(p_appt_date, 'DD Mon YYYY') || '.',
      v_dept);
    return;
  end if;
  update crm_appt_slot s set daily_max = p_daily_max::integer, updated_by = acting_user(), updated_at = now()
   where s.department = v_dept and s.appt_date = p_appt_date;
  return query select * from status_row(0, 'Appointment slots of ' || v_dept || ' on '
                                           || to_char(p_appt_date, 'DD Mon YYYY') || ' updated.');
end $$;

-- The appointment times of a department, by sequence.
create or replace function crm_appt_time_get(p_department text)
returns table(appt_time_seq integer, appt_time text, maker text, "Last_Update" timestamp)
language sql stable as $$
  select t.appt_time_seq, t.appt_time, coalesce(t.updated_by, t.created_by),
         coalesce(t.updated_at, t.created_at)::timestamp(0)
    from crm_appt_time t
   where t.department = clean_key(p_department)
   order by t.appt_time_seq
$$;

-- The appointment times of a department for the time-slot lists.
create or replace function crm_appointment_slot_get(p_department text)
returns table(appt_time_seq integer, appt_time text)
language sql stable as $$
  select t.appt_time_seq, t.appt_time from crm_appt_time t
   where t.department = clean_key(p_department)
   order by t.appt_time_seq
$$;

-- The refusal of changing or deleting a department's appointment time that
-- open jobs are booked at, or null.
create or replace function crm_appt_time_in_use_refusal(p_department text, p_time text)
returns text
language sql stable as $$
  select 'Error! Appointment time ' || p_time || ' is booked by open service jobs.'
   where exists (select 1 from crm_service_job j where j.department = p_department
                    and j.appt_time_slot = p_time and j.job_status = 'DATA ENTRY')
$$;

-- Adds a department's appointment time (no sequence: the next number) or
-- changes the time of a sequence.
create or replace function crm_appt_time_update(p_department text, p_appt_time_seq numeric, p_appt_time text,
                                                p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_dept text := clean_key(p_department);
  v_time text := clean_text(p_appt_time);
  v_seq  integer;
  v_old  text;
begin
  if v_dept is null then
    return query select * from status_row(-1, 'Please specify department');
    return;
  end if;
  if v_time is null then
    return query select * from status_row(-1, 'Please specify Apointment Timing');
    return;
  end if;
  if length(v_time) > 30 then
    return query select * from status_row(-1, 'Error! Appointment time is too long.', v_time);
    return;
  end if;
  -- The department's times are numbered one at a time.
  perform pg_advisory_xact_lock(hashtext('crm_appt_time'), hashtext(v_dept));
  if exists (select 1 from crm_appt_time t where t.department = v_dept and t.appt_time = v_time
                and (p_appt_time_seq is null or t.appt_time_seq <> p_appt_time_seq)) then
    return query select * from status_row(-1, 'Error! Appointment time already exists.', v_time);
    return;
  end if;
  if p_appt_time_seq is null then
    select coalesce(max(t.appt_time_seq), 0) + 1 into v_seq from crm_appt_time t where t.department = v_dept;
    insert into crm_appt_time (department, appt_time_seq, appt_time, created_by)
    values (v_dept, v_seq, v_time, acting_user());
    return query select * from status_row(0, 'Appointment time ' || v_time || ' added.', v_seq::text);
    return;
  end if;
  select t.appt_time into v_old from crm_appt_time t
   where t.department = v_dept and t.appt_time_seq = p_appt_time_seq for update;
  if not found then
    return query select * from status_row(-1, 'Error! Appointment time not found.', p_appt_time_seq::text);
    return;
  end if;
  if v_old <> v_time then
    return query select * from refusal_row(crm_appt_time_in_use_refusal(v_dept, v_old), v_old);
    if found then return; end if;
  end if;
  update crm_appt_time t set appt_time = v_time, updated_by = acting_user(), updated_at = now()
   where t.department = v_dept and t.appt_time_seq = p_appt_time_seq;
  return query select * from status_row(0, 'Appointment time ' || v_time || ' updated.', p_appt_time_seq::text);
end $$;

-- Deletes a department's appointment time by its sequence; a time that open
-- jobs are booked at stays.
create or replace function crm_appt_time_delete(p_department text, p_appt_time_seq numeric,
                                                p_appt_time text default null, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_dept text := clean_key(p_department);
  v_old  text;
begin
  if v_dept is null then
    return query select * from status_row(-1, 'Please specify department');
    return;
  end if;
  if p_appt_time_seq is null then
    return query select * from status_row(-1, 'Please select Apointment Sequence');
    return;
  end if;
  select t.appt_time into v_old from crm_appt_time t
   where t.department = v_dept and t.appt_time_seq = p_appt_time_seq for update;
  if not found then
    return query select * from status_row(-1, 'Error! Appointment time not found.', p_appt_time_seq::text);
    return;
  end if;
  return query select * from refusal_row(crm_appt_time_in_use_refusal(v_dept, v_old), v_old);
  if found then return; end if;
  delete from crm_appt_time t where t.department = v_dept and t.appt_time_seq = p_appt_time_seq;
  return query select * from status_row(0, 'Appointment time ' || v_old || ' deleted.', p_appt_time_seq::text);
end $$;

-- The parts and services charged on a job, by line number.
create or replace function crm_service_parts_get(p_client text, p_job_no text)
returns table("Line_No" integer, "Item_No" text, "Qty" numeric, unit_price numeric, line_amount numeric,
              discount_rate numeric, discount_amount numeric, gst_rate numeric, gst_amount numeric,
              net_amount numeric, maker text, "Last_Update" timestamp, warehouse text, location text)
language sql stable as $$
  select p.line_no, p.item_no, p.qty, p.unit_price, p.line_amount, p.discount_rate, p.discount_amount,
         p.gst_rate, p.gst_amount, p.net_amount, coalesce(p.updated_by, p.created_by),
         coalesce(p.updated_at, p.created_at)::timestamp(0), p.warehouse, p.location
    from crm_service_parts p
   where p.client = clean_key(p_client) and p.job_no = clean_key(p_job_no)
     and (select client_refusal(clean_key(p_client))) is null
   order by p.line_no
$$;

-- The amounts of a parts line, exact: amount = quantity x price; the
-- discount is the amount given (by amount) or the rate's share of the
-- amount (by rate); net = amount - discount; GST = the rate's share of the
-- net. Money is rounded to cents, half away from zero. The rate is kept only
-- when the discount is the rate's. A refusal when the figures do not make a
-- line.
create or replace function crm_parts_amounts(p_qty numeric, p_unit_price numeric, p_discount_rate numeric,
                                             p_discount_amount numeric, p_gst_rate numeric,
                                             out refusal text, out line_amount numeric, out discount_rate numeric,
                                             out discount_amount numeric, out net_amount numeric,
                                             out gst_rate numeric, out gst_amount numeric)
language plpgsql immutable as $$
begin
  if p_qty is null or p_qty <= 0 then
    refusal := 'Error! Quantity must be a number above 0.';
  elsif p_unit_price is null or p_unit_price < 0 then
    refusal := 'Error! Unit price must be a number of 0 or more.';
  elsif p_discount_rate < 0 or p_discount_rate > 100 then
    refusal := 'Error! Discount rate must be from 0 to 100.';
  elsif p_gst_rate < 0 or p_gst_rate >= 100 then
    refusal := 'Error! GST rate must be from 0 to below 100.';
  elsif p_discount_amount < 0 or p_discount_amount <> money_round(p_discount_amount) then
    refusal := 'Error! Discount must be an amount of 0 or more in cents.';
  end if;
  if refusal is not null then
    return;
  end if;
  line_amount := money_round(p_qty * p_unit_price);
  discount_rate := p_discount_rate;
  if p_discount_amount is not null then
    discount_amount := money_round(p_discount_amount);
    if discount_rate is not null and money_round(line_amount * discount_rate / 100) <> discount_amount then
      discount_rate := null;
    end if;
  else
    discount_amount := money_round(line_amount * coalesce(discount_rate, 0) / 100);
  end if;
  if discount_amount > line_amount then
    refusal := 'Error! Discount cannot exceed the amount.';
    line_amount := null;
    discount_rate := null;
    discount_amount := null;
    return;
  end if;
  net_amount := line_amount - discount_amount;
  gst_rate := coalesce(p_gst_rate, 0);
  gst_amount := money_round(net_amount * gst_rate / 100);
end $$;

-- Adds a parts line to an open job (a blank line number: the next one) or
-- changes the line of a typed number. The amounts are the procedure's own
-- (crm_parts_amounts); the amount, GST amount and net amount sent are not
-- taken. Answers the line as stored.
create or replace function crm_service_parts_update(
  p_client text, p_cust_no text, p_job_no text, p_line_no text, p_item_no text, p_qty numeric,
  p_unit_price numeric, p_line_amount numeric, p_gst_rate numeric, p_gst_amount numeric,
  p_discount_rate numeric, p_discount_amount numeric, p_net_amount numeric, p_warehouse text,
  p_location text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer, line_amount numeric,
              discount_amount numeric, net_amount numeric, gst_amount numeric)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_job    text := clean_key(p_job_no);
  v_item   text := clean_key(p_item_no);
  v_line   integer;
  v_row    crm_service_job%rowtype;
  v_calc   record;
begin
  return query select r.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
    from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then return; end if;
  if quantity_refusal(p_client, p_item_no, p_qty, null) is not null then
    return query select -1, quantity_refusal(p_client, p_item_no, p_qty, null), ''::text, null::integer, null::numeric, null::numeric, null::numeric, null::numeric;
    return;
  end if;
  select * into v_row from crm_service_job j where j.client = v_client and j.job_no = v_job for update;
  if not found then
    return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
      from status_row(-1, 'Please select Job  to process', coalesce(v_job, '')) s;
    return;
  end if;
  if clean_key(p_cust_no) is not null and clean_key(p_cust_no) <> v_row.cust_no then
    return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
      from status_row(-1, 'Error! Service job belongs to another consumer.', v_row.cust_no) s;
    return;
  end if;
  if v_row.job_status <> 'DATA ENTRY' then
    return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
      from status_row(-1, case v_row.job_status when 'CLOSED' then 'Job is already Closed'
                              else 'Job is already Cancelled' end, v_job) s;
    return;
  end if;
  if clean_text(p_line_no) is not null then
    if clean_text(p_line_no) !~ '^\d{1,6}$' or clean_text(p_line_no)::integer = 0 then
      return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
        from status_row(-1, 'Error! Line number must be a whole number above 0.', p_line_no) s;
      return;
    end if;
    v_line := clean_text(p_line_no)::integer;
  end if;
  if v_item is null then
    return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
      from status_row(-1, 'Error! Service / Parts Code must be specified.') s;
    return;
  end if;
  select * into v_calc from crm_parts_amounts(p_qty, p_unit_price, p_discount_rate, p_discount_amount, p_gst_rate);
  if v_calc.refusal is not null then
    return query select s.*, null::integer, null::numeric, null::numeric, null::numeric, null::numeric
      from status_row(-1, v_calc.refusal) s;
    return;
  end if;
  if v_line is null then
    select coalesce(max(p.line_no), 0) + 1 into v_line from crm_service_parts p
     where p.client = v_client and p.job_no = v_job;
  end if;
  insert into crm_service_parts as p (client, job_no, line_no, item_no, qty, unit_price, line_amount,
                                      discount_rate, discount_amount, gst_rate, gst_amount, net_amount,
                                      warehouse, location, created_by)
  values (v_client, v_job, v_line, v_item, p_qty, p_unit_price, v_calc.line_amount, v_calc.discount_rate,
          v_calc.discount_amount, v_calc.gst_rate, v_calc.gst_amount, v_calc.net_amount,
          clean_key(p_warehouse), clean_key(p_location), acting_user())
  on conflict (client, job_no, line_no) do update set
    item_no = excluded.item_no, qty = excluded.qty, unit_price = excluded.unit_price,
    line_amount = excluded.line_amount, discount_rate = excluded.discount_rate,
    discount_amount = excluded.discount_amount, gst_rate = excluded.gst_rate, gst_amount = excluded.gst_amount,
    net_amount = excluded.net_amount, warehouse = excluded.warehouse, location = excluded.location,
    updated_by = acting_user(), updated_at = now();
  return query select s.*, v_line, v_calc.line_amount, v_calc.discount_amount, v_calc.net_amount, v_calc.gst_amount
    from status_row(0, 'Line ' || v_line || ' of job ' || v_job || ' saved.') s;
end $$;
