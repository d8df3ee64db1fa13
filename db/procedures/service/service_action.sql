-- The technician side of service jobs: closing a job and the jobs booked in a
-- department's appointment slots of a date.

-- Closes a job after checking it in the database: a job already closed or
-- cancelled is refused, and the stored job must hold its closing code, its
-- pre-repair observation and repair action codes, its service date and its
-- first repair technician. The closing code "C/C" cancels the job (it then
-- frees its slot), any other code of "JOB_CLOSE_CODE" closes it. The answer
-- carries the job's status after the call, which is all the screen shows.
create or replace function crm_service_job_close(p_client text, p_job_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, job_status text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_job    text := clean_key(p_job_no);
  j        crm_service_job%rowtype;
  v_status text;
  v_refuse text;
begin
  return query select r.*, null::text from acting_refused() r;
  if found then return; end if;
  if v_job is null then
    return query select s.*, null::text from status_row(-1, 'Please select Job  to process') s;
    return;
  end if;
  select * into j from crm_service_job c
   where c.job_no = v_job and (v_client is null or c.client = v_client)
   for update;
  if not found then
    return query select s.*, null::text from status_row(-1, 'Error! Service job not found.', v_job) s;
    return;
  end if;
  v_refuse := client_refusal(j.client);
  if v_refuse is not null then
    return query select s.*, null::text from status_row(-1, v_refuse, j.client) s;
    return;
  end if;
  v_refuse := case
    when j.job_status = 'CLOSED' then 'Job is already Closed'
    when j.job_status = 'CANCELLED' then 'Job is already Cancelled'
    when clean_key(j.job_closing_code) is null then 'Please assign Job Closing Code'
    when not exists (select 1 from parameter p where p.param_group = 'JOB_CLOSE_CODE'
                                                and p.param_code = clean_key(j.job_closing_code))
      then 'Error! Invalid Job Closing Code.'
    when clean_key(j.defect_code) is null then 'Please specify Pre-Repair Observation Code'
    when clean_key(j.repair_code) is null then 'Please specify Repair Action Code'
    when j.service_date is null then 'Please specify service date'
    when clean_key(j.tech_repair_1) is null then 'Please specify Repair Technician'
  end;
  if v_refuse is not null then
    return query select s.*, j.job_status from status_row(-1, v_refuse, j.job_no) s;
    return;
  end if;
  v_status := case when clean_key(j.job_closing_code) = 'C/C' then 'CANCELLED' else 'CLOSED' end;
  update crm_service_job c
     set job_status = v_status, closed_by = acting_user(), closed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where c.client = j.client and c.job_no = j.job_no;
  insert into crm_service_job_history (client, job_no, event, job_status, job_closing_code, department, appt_date,
                                       appt_time_slot, created_by)
  values (j.client, j.job_no, v_status, v_status, clean_key(j.job_closing_code), j.department, j.appt_date,
          j.appt_time_slot, acting_user());
  return query select s.*, v_status
    from status_row(0, 'Job ' || j.job_no || case when v_status = 'CANCELLED' then ' cancelled.' else ' closed.' end,
                    j.job_no) s;
end $$;

-- The jobs of a department's appointment date that hold a slot (every status
-- but "CANCELLED"), of the clients the acting user may work on, in booking
-- order: the time slot, the first assigned technician's employee code as
-- stored (blank when none) and the client and job number as "CLIENT | JOB".
create or replace function crm_job_slot_get(p_department text, p_date date)
returns table(appt_time_slot text, tech_assign_1 text, clt_job text, job_status text)
language sql stable as $$
  select j.appt_time_slot, coalesce(j.tech_assign_1, ''), j.client || ' | ' || j.job_no, j.job_status
    from crm_service_job j
   where j.department = clean_key(p_department) and j.appt_date = p_date
     and j.job_status <> 'CANCELLED'
     and j.client in (select acting_clients())
   order by j.created_at, j.job_no
$$;
