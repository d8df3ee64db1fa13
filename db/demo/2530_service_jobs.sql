-- Demo service jobs: the customer service department "CS" with four
-- appointment times and a week of slots from the day the data set is loaded
-- (four a day), and a job of the demo consumer's warranty booked tomorrow
-- with the department's two technicians.
insert into crm_appt_time (department, appt_time_seq, appt_time, created_by) values
  ('CS', 1, '09:00 - 11:00', 'DEMO'),
  ('CS', 2, '11:00 - 13:00', 'DEMO'),
  ('CS', 3, '14:00 - 16:00', 'DEMO'),
  ('CS', 4, '16:00 - 18:00', 'DEMO')
on conflict do nothing;

insert into crm_appt_slot (department, appt_date, daily_max, created_by)
select 'CS', current_date + d, 4, 'DEMO' from generate_series(0, 6) d
on conflict (department, appt_date) do nothing;

insert into crm_service_job (client, job_no, cust_no, warranty_no, job_type, symptom, department, appt_date,
                             appt_time_slot, tech_assign_1, tech_assign_2, district, created_by)
select 'BETA', 'J' || lpad(nextval('crm_service_job_no_seq')::text, 7, '0'), 'C00000001', 'W00000001', 'OUTDOOR',
       'Adapter does not power the laptop', 'CS', current_date + 1, '09:00 - 11:00', 'TECH01', 'TECH02', 'CENTRAL',
       'DEMO'
 where exists (select 1 from crm_warranty w where w.client = 'BETA' and w.cust_no = 'C00000001'
                  and w.warranty_no = 'W00000001')
   and not exists (select 1 from crm_service_job j where j.client = 'BETA' and j.warranty_no = 'W00000001');
insert into crm_service_job_history (client, job_no, event, job_status, department, appt_date, appt_time_slot,
                                     created_by)
select j.client, j.job_no, 'BOOKED', j.job_status, j.department, j.appt_date, j.appt_time_slot, 'DEMO'
  from crm_service_job j
 where j.created_by = 'DEMO'
   and not exists (select 1 from crm_service_job_history h where h.client = j.client and h.job_no = j.job_no);
