-- Customer service jobs: the job closing codes ("C/C" cancels a job) and the
-- grid layouts of the service request screen's job, slot and parts grids and
-- of the parameter screen's appointment slot and time lists. Widths in units
-- of 110 twips.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('JOB_CLOSE_CODE', 'REPAIRED', 'Repaired and completed', null, 1, 'Y'),
  ('JOB_CLOSE_CODE', 'REPLACED', 'Unit replaced', null, 2, 'N'),
  ('JOB_CLOSE_CODE', 'NFF', 'No fault found', null, 3, 'N'),
  ('JOB_CLOSE_CODE', 'C/C', 'Cancelled by consumer', null, 4, 'N')
on conflict (param_group, param_code) do nothing;

-- The appointment slot grid of the service request screen is laid out under
-- "CRMHISTORY" and its service history grid under "CRMAPPTSLOT".
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('CRMHISTORY', 0, 'Date', 11, 'L', null),
  ('CRMHISTORY', 1, 'Day', 10, 'L', null),
  ('CRMHISTORY', 2, 'Offered', 7, 'R', null),
  ('CRMHISTORY', 3, 'Booked', 7, 'R', null),
  ('CRMHISTORY', 4, 'Available', 9, 'R', null),
  ('CRMAPPTSLOT', 0, 'Job #', 10, 'L', null),
  ('CRMAPPTSLOT', 1, 'Status', 10, 'L', null),
  ('CRMAPPTSLOT', 2, 'Appt Date', 10, 'L', null),
  ('CRMAPPTSLOT', 3, 'Time Slot', 10, 'L', null),
  ('CRMAPPTSLOT', 4, 'Service Date', 12, 'L', null),
  ('CRMAPPTSLOT', 5, 'From', 6, 'L', null),
  ('CRMAPPTSLOT', 6, 'To', 6, 'L', null),
  ('CRMAPPTSLOT', 7, 'Reported Symptoms', 20, 'L', null),
  ('CRMAPPTSLOT', 8, 'Instructions', 20, 'L', null),
  ('CRMAPPTSLOT', 9, 'Observation', 12, 'L', null),
  ('CRMAPPTSLOT', 10, 'Repair', 10, 'L', null),
  ('CRMAPPTSLOT', 11, 'Technician 1', 12, 'L', null),
  ('CRMAPPTSLOT', 12, 'Technician 2', 12, 'L', null),
  ('CRMAPPTSLOT', 13, 'Repair Tech 1', 13, 'L', null),
  ('CRMAPPTSLOT', 14, 'Repair Tech 2', 13, 'L', null),
  ('CRMAPPTSLOT', 15, 'Repeat', 7, 'C', null),
  ('CRMAPPTSLOT', 16, 'Bill Status', 10, 'L', null),
  ('CRMAPPTSLOT', 17, 'Date Billed', 10, 'L', null),
  ('CRMAPPTSLOT', 18, 'Cancel Remark', 15, 'L', null),
  ('CRMAPPTSLOT', 19, 'Closing Code', 12, 'L', null),
  ('CRMAPPTSLOT', 20, 'Department', 12, 'L', null),
  ('CRMAPPTSLOT', 21, 'Created by', 10, 'L', null),
  ('CRMAPPTSLOT', 22, 'Create Date', 12, 'L', null),
  ('CRMAPPTSLOT', 23, 'Maker', 10, 'L', null),
  ('CRMAPPTSLOT', 24, 'Last Update', 12, 'L', null),
  ('CRMPARTS', 0, 'Line #', 7, 'R', null),
  ('CRMPARTS', 1, 'Service / Parts Code', 18, 'L', null),
  ('CRMPARTS', 2, 'Quantity', 8, 'R', null),
  ('CRMPARTS', 3, 'Unit Price', 9, 'R', null),
  ('CRMPARTS', 4, 'Amount', 9, 'R', null),
  ('CRMPARTS', 5, 'Disc %', 7, 'R', null),
  ('CRMPARTS', 6, 'Discount', 9, 'R', null),
  ('CRMPARTS', 7, 'GST %', 6, 'R', null),
  ('CRMPARTS', 8, 'GST Amount', 12, 'R', null),
  ('CRMPARTS', 9, 'Net Amount', 12, 'R', null),
  ('CRMPARTS', 10, 'Maker', 10, 'L', null),
  ('CRMPARTS', 11, 'Last Update', 12, 'L', null),
  ('CRMPARAMAPPOINTMENT SLOT', 0, 'Date', 11, 'L', null),
  ('CRMPARAMAPPOINTMENT SLOT', 1, 'Day', 11, 'L', null),
  ('CRMPARAMAPPOINTMENT SLOT', 2, 'Offered', 8, 'R', null),
  ('CRMPARAMAPPOINTMENT SLOT', 3, 'Booked', 8, 'R', null),
  ('CRMPARAMAPPOINTMENT SLOT', 4, 'Available', 8, 'R', null),
  ('CRMPARAMAPPOINTMENT TIME', 0, 'Seq #', 6, 'R', null),
  ('CRMPARAMAPPOINTMENT TIME', 1, 'Appointment Timing', 20, 'L', null),
  ('CRMPARAMAPPOINTMENT TIME', 2, 'Maker', 10, 'L', null),
  ('CRMPARAMAPPOINTMENT TIME', 3, 'Last Update', 11, 'L', null)
on conflict (grid_key, col_no) do update set col_title = excluded.col_title, col_width = excluded.col_width,
  col_align = excluded.col_align, form_width = excluded.form_width;

-- The service request screen's warranty list shows the warranty layout with
-- a fixed first column: its date columns are as wide as their titles.
update grid_title g set col_width = w.width
  from (values (4, 13), (5, 13), (7, 15)) as w(col, width)
 where g.grid_key = 'CRMWARRANTY' and g.col_no = w.col and g.col_width < w.width;
