begin;
select plan(59);

-- Service jobs of one department (SVCT): two appointment times, two slots
-- offered tomorrow, three technicians.
set local wms.user_id = 'ADMIN';
insert into employee (company_code, employee_code, employee_name, department, status) values
  ('VANTREL', 'TJ1', 'Tech One', 'SVCT', 'ACTIVE'),
  ('VANTREL', 'TJ2', 'Tech Two', 'SVCT', 'ACTIVE'),
  ('VANTREL', 'TJ3', 'Tech Three', 'OPS', 'ACTIVE');

select is((select sqlmsg from crm_appt_time_update('SVCT', null, '09:00 - 12:00')), 'Appointment time 09:00 - 12:00 added.',
  'a new appointment time gets the next sequence');
select is((select "SQLstatus" from crm_appt_time_update('svct', null, '13:00 - 17:00')), 0, 'a second time');
select is((select string_agg(appt_time_seq || '=' || appt_time, ',') from crm_appt_time_get('SVCT')),
  '1=09:00 - 12:00,2=13:00 - 17:00', 'the department''s times, numbered in turn');
select is((select sqlmsg from crm_appt_time_update('SVCT', null, '13:00 - 17:00')), 'Error! Appointment time already exists.',
  'a time is kept once per department');
select is((select sqlmsg from crm_appt_slot_update('SVCT', current_date - 1, 5)),
  'Past date''s number of available slots cannot be changed.', 'no slots offered for a past date');
select is((select "SQLstatus" from crm_appt_slot_update('SVCT', current_date + 1, 2)), 0, 'two slots offered tomorrow');
select is((select "SQLstatus" from crm_appt_slot_update('SVCT', current_date, 0)), 0, 'none offered today');

create function pg_temp.book(p_techs text[], p_date date default current_date + 1, p_job text default null,
                             p_status text default null, p_slot text default '09:00 - 12:00')
returns text language sql as $$
  select coalesce(job_no, '') || '|' || coalesce(job_status, '') || '|' || sqlmsg
    from crm_service_history_update('BETA', 'C00000001', 'W00000001', p_job, 'OUTDOOR', 'N', 'Noisy fan', null,
           null, null, null, null, 'SVCT', p_date, p_slot, null, null, null, null, p_status,
           p_techs[1], p_techs[2], p_techs[3], p_techs[4], null, null, 'SOMEONE')
$$;

-- A booking with two technicians from the lists (their items end in a tab).
select matches(pg_temp.book(array[E'tj1\t', E'TJ2\t']), '^J\d{7}\|DATA ENTRY\|Service job J\d{7} created\.$',
  'a new job is booked and numbered');
select is((select tech_assign_1 || ',' || tech_assign_2 from crm_service_job where department = 'SVCT'),
  'TJ1,TJ2', 'technicians are stored by employee code, without the tab');
select is((select allocated from crm_appt_slot_get('SVCT', current_date + 1) where "Today" = current_date + 1), 1,
  'the booking takes one of tomorrow''s slots');
select is((select created_by from crm_service_job where department = 'SVCT'), 'ADMIN',
  'the maker is the acting user, not the user argument');
select is(split_part(pg_temp.book(array['TJ1', 'TJ1']), '|', 3), 'Assigned Technician 1 and 2 cannot be the same',
  'the same technician twice is refused');
select is(split_part(pg_temp.book(array['TJ1', 'TJ3']), '|', 3), 'Error! Technician TJ3 is not staff of department SVCT.',
  'a technician of another department is refused');
select is(split_part(pg_temp.book(array['TJ1'], current_date), '|', 3),
  'Error! Appointment slots of SVCT on ' || to_char(current_date, 'DD Mon YYYY') || ' are fully booked.',
  'a date with no slot free is refused');
select is(split_part(pg_temp.book(array['TJ1'], current_date + 3), '|', 3),
  'Error! No appointment slots are offered for SVCT on ' || to_char(current_date + 3, 'DD Mon YYYY') || '.',
  'a date without slots offered is refused');
select is(split_part(pg_temp.book(array['TJ1'], current_date + 1, null, null, '18:00'), '|', 3),
  'Error! Invalid appointment time slot.', 'a time slot that is not the department''s is refused');
select is(split_part(pg_temp.book(array['TJ2']), '|', 2), 'DATA ENTRY', 'the second slot is booked');
select is(split_part(pg_temp.book(array['TJ2']), '|', 3),
  'Error! Appointment slots of SVCT on ' || to_char(current_date + 1, 'DD Mon YYYY') || ' are fully booked.',
  'a full slot refuses the next booking');
select is((select count(*)::int from crm_service_job where department = 'SVCT'), 2, 'no job beyond the slots offered');
select is((select sqlmsg from crm_appt_slot_update('SVCT', current_date + 1, 1)),
  'Error! 2 appointment slots are already booked on ' || to_char(current_date + 1, 'DD Mon YYYY') || '.',
  'the slots offered never drop below those booked');

-- A save keeps the status whatever the screen sends, and moving a job keeps
-- to the slots offered too.
create temporary table j as select job_no from crm_service_job where department = 'SVCT' order by job_no limit 1;
select is(split_part(pg_temp.book(array['TJ1', 'TJ2'], current_date + 1, (select job_no from j), 'CLOSED'), '|', 2),
  'DATA ENTRY', 'a save does not change the status');
select is(split_part(pg_temp.book(array['TJ1', 'TJ2'], current_date + 1, (select job_no from j), null, '13:00 - 17:00'),
  '|', 3), 'Service job ' || (select job_no from j) || ' updated.', 'the job moves to another time of its date');
select is((select sqlmsg from crm_appt_time_delete('SVCT', 2)), 'Error! Appointment time 13:00 - 17:00 is booked by open service jobs.',
  'a time that open jobs are booked at stays');

select is(split_part(pg_temp.book(array['TJ1', 'TJ2'], current_date + 1, (select job_no from j), null, '13:00 - 17:00'),
  '|', 3), 'Service job ' || (select job_no from j) || ' updated.', 'a save without a change of date keeps its slot');
select is((select sqlmsg from crm_service_history_update('BETA', 'C00000001', 'W00000009', null, 'OUTDOOR', 'N', null,
             null, null, null, null, null, 'SVCT', current_date + 1, '09:00 - 12:00', null, null, null, null, null, null,
             null, null, null, null, null, null)), 'Error! Warranty not found for the consumer.',
  'a job needs a warranty of the consumer');
select is((select sqlmsg from crm_service_history_update('BETA', 'C00000001', 'W00000001', (select job_no from j),
             'OUTDOOR', 'N', null, null, 'NOSUCH', null, null, null, 'SVCT', current_date + 1, '09:00 - 12:00', null,
             null, null, null, null, null, null, null, null, null, null, null)),
  'Error! Invalid Pre-Repair Observation Code NOSUCH for department SVCT.', 'a code that is not the department''s is refused');
select is((select cust_name || '|' || "Item_No" || '|' || "Street" || '|' || appt_time_slot
             from crm_job_get('beta', (select job_no from j))),
  'TAN AH KOW|PWR-65W|ORCHARD ROAD|13:00 - 17:00', 'the job lookup answers the job with its consumer and product');

-- Parts lines: the procedure's own amounts, whatever the screen sends.
create function pg_temp.part(p_line text, p_item text, p_qty numeric, p_price numeric, p_rate numeric,
                             p_discount numeric, p_gst numeric)
returns text language sql as $$
  select coalesce("Line_No"::text, '') || '|' || sqlmsg || '|' || concat_ws('|', line_amount, discount_amount,
         net_amount, gst_amount)
    from crm_service_parts_update('BETA', 'C00000001', (select job_no from j), p_line, p_item, p_qty, p_price, 999,
           p_gst, 999, p_rate, p_discount, 999, 'WH01', 'A01', 'SOMEONE')
$$;
select is(pg_temp.part(null, 'fan-01', 2, 50, 10, null, 7),
  '1|Line 1 of job ' || (select job_no from j) || ' saved.|100.00|10.00|90.00|6.30',
  'a line without a number is line 1, its amounts computed; the amounts sent are not taken');
select is(split_part(pg_temp.part(' ', 'LABOUR', 1, 80, null, 20, 7), '|', 1), '2', 'the next line is line 2');
select is(pg_temp.part('1', 'FAN-01', 3, 50, 10, null, 7),
  '1|Line 1 of job ' || (select job_no from j) || ' saved.|150.00|15.00|135.00|9.45', 'a typed line number changes that line');
select is(split_part(pg_temp.part('x1', 'FAN-01', 1, 1, null, null, 7), '|', 2),
  'Error! Line number must be a whole number above 0.', 'a line number that is no number is refused');
select is((select string_agg(concat_ws(',', "Line_No", "Item_No", "Qty", net_amount, gst_amount), ';')
             from crm_service_parts_get('BETA', (select job_no from j))),
  '1,FAN-01,3,135.00,9.45;2,LABOUR,1,60.00,4.20', 'the job''s lines as stored');

-- "Close Job": the checks in order, then the close or the cancel.
create function pg_temp.close_case(p_code text, p_defect text, p_repair text, p_date date, p_tech text)
returns text language plpgsql as $$
declare v text;
begin
  update crm_service_job set job_closing_code = p_code, defect_code = p_defect, repair_code = p_repair,
         service_date = p_date, tech_repair_1 = p_tech
   where job_no = (select job_no from j);
  select sqlmsg || '|' || coalesce(job_status, '') into v from crm_service_job_close('BETA', (select job_no from j));
  return v;
end $$;
select is(pg_temp.close_case(c.code, c.defect, c.repair, c.sdate, c.tech), c.expected, c.what)
  from (values
    (1, null, 'D1', 'R1', current_date, 'TJ1', 'Please assign Job Closing Code|DATA ENTRY', 'no closing code'),
    (2, 'XX', 'D1', 'R1', current_date, 'TJ1', 'Error! Invalid Job Closing Code.|DATA ENTRY', 'an unknown closing code'),
    (3, 'REPAIRED', null, 'R1', current_date, 'TJ1', 'Please specify Pre-Repair Observation Code|DATA ENTRY', 'no observation code'),
    (4, 'REPAIRED', 'D1', null, current_date, 'TJ1', 'Please specify Repair Action Code|DATA ENTRY', 'no repair code'),
    (5, 'REPAIRED', 'D1', 'R1', null, 'TJ1', 'Please specify service date|DATA ENTRY', 'no service date'),
    (6, 'REPAIRED', 'D1', 'R1', current_date, null, 'Please specify Repair Technician|DATA ENTRY', 'no repair technician'),
    (7, 'REPAIRED', null, null, null, null, 'Please specify Pre-Repair Observation Code|DATA ENTRY', 'the first failing check answers')
  ) c(n, code, defect, repair, sdate, tech, expected, what) order by c.n;
select is((select sqlmsg from crm_service_job_close('BETA', null)), 'Please select Job  to process',
  'Close Job without a job number');
select is(pg_temp.close_case('REPAIRED', 'D1', 'R1', current_date, 'TJ1'),
  'Service job ' || (select job_no from j) || ' closed.|CLOSED', 'all checks passed: the job closes');
select is(pg_temp.close_case('REPAIRED', 'D1', 'R1', current_date, 'TJ1'), 'Job is already Closed|CLOSED',
  'a closed job is not closed again');
select is(split_part(pg_temp.book(array['TJ1', 'TJ2'], current_date + 1, (select job_no from j)), '|', 3),
  'Job is already Closed', 'a closed job is not saved again');
select is(split_part(pg_temp.part(null, 'FAN-01', 1, 1, null, null, 7), '|', 2), 'Job is already Closed',
  'a closed job takes no parts lines');
select is((select event from crm_service_job_history where job_no = (select job_no from j) order by history_no desc limit 1),
  'CLOSED', 'the close is in the job''s history');

-- Cancelling ("C/C") frees the slot.
delete from j;
insert into j select job_no from crm_service_job where department = 'SVCT' and job_status = 'DATA ENTRY';
select is(pg_temp.close_case(' c/c ', 'D1', 'R1', current_date, 'TJ2'),
  'Service job ' || (select job_no from j) || ' cancelled.|CANCELLED', 'the closing code C/C cancels the job');
select is((select allocated from crm_appt_slot_get('SVCT', current_date + 1) where "Today" = current_date + 1), 1,
  'a cancelled job no longer holds its slot');

-- Parts arithmetic, exact: amount, discount by rate or by amount, net, GST.
select is((select coalesce(refusal, concat_ws('|', line_amount, coalesce(discount_rate::text, '-'), discount_amount,
                                              net_amount, gst_rate, gst_amount))
             from crm_parts_amounts(c.qty, c.price, c.rate, c.disc, c.gst)), c.expected, c.what)
  from (values
    (1, 2::numeric, 50::numeric, 10::numeric, null::numeric, 7::numeric, '100.00|10|10.00|90.00|7|6.30', 'discount by rate'),
    (2, 2, 50, 10, 20, 7, '100.00|-|20.00|80.00|7|5.60', 'discount by amount over the rate: the rate is not kept'),
    (3, 2, 50, 10, 10, 7, '100.00|10|10.00|90.00|7|6.30', 'an amount equal to the rate''s keeps the rate'),
    (4, 3, 12.5, null, null, 7, '37.50|-|0.00|37.50|7|2.63', 'no discount; GST rounded half up to cents'),
    (5, 3, 0.1, null, null, 0, '0.30|-|0.00|0.30|0|0.00', 'three times 0.1 is exactly 0.30'),
    (6, 1, 19.99, 15, null, 9, '19.99|15|3.00|16.99|9|1.53', 'a discount rounded to cents'),
    (7, 2, 50, null, null, null, '100.00|-|0.00|100.00|0|0.00', 'a blank GST rate is no GST'),
    (8, null, 50, 10, null, 7, 'Error! Quantity must be a number above 0.', 'a blank or non-numeric quantity'),
    (9, 2, null, 10, null, 7, 'Error! Unit price must be a number of 0 or more.', 'a blank or non-numeric price'),
    (10, 2, 50, null, 101, 7, 'Error! Discount cannot exceed the amount.', 'a discount above the amount'),
    (11, 2, 50, -5, null, 7, 'Error! Discount rate must be from 0 to 100.', 'a negative discount rate'),
    (12, 2, 50, null, 0.001, 7, 'Error! Discount must be an amount of 0 or more in cents.', 'a discount below a cent')
  ) c(n, qty, price, rate, disc, gst, expected, what) order by c.n;

select * from finish();
rollback;
