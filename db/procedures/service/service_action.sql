-- The technician side of service jobs: the jobs booked in a department's
-- appointment slots of a date (the appointment slot inquiry).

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
     and j.client in (select ac from acting_clients() ac)
   order by j.created_at, j.job_no
$$;
