-- Customer service jobs: the service jobs booked against a consumer's product
-- warranty, their status history, the parts and services charged on a job,
-- the appointment slots each service department offers per date and the
-- department's appointment times.
--
-- A job's status is set only by its procedures: "DATA ENTRY" while open,
-- "CLOSED" or "CANCELLED" once closed. Technicians are employee codes as
-- stored (no trailing tab). A job books one slot of its department's
-- appointment date; a cancelled job no longer holds it.

create sequence if not exists crm_service_job_no_seq;

create table if not exists crm_service_job (
  client            text not null,
  job_no            text not null,
  cust_no           text not null,
  warranty_no       text not null,
  job_type          text not null default 'OUTDOOR' check (job_type in ('OUTDOOR', 'INDOOR')),
  job_status        text not null default 'DATA ENTRY'
                    check (job_status in ('DATA ENTRY', 'CLOSED', 'CANCELLED')),
  repeat_job        text not null default 'N' check (repeat_job in ('Y', 'N')),
  symptom           text,
  add_instruction   text,
  defect_code       text,
  defect_remark     text,
  repair_code       text,
  repair_remark     text,
  department        text not null,
  appt_date         date not null,
  appt_time_slot    text not null,
  service_date      date,
  service_from      time,
  service_to        time,
  job_closing_code  text,
  tech_assign_1     text,
  tech_assign_2     text,
  tech_repair_1     text,
  tech_repair_2     text,
  district          text,
  bill_status       text,
  date_billed       date,
  cancel_remark     text,
  closed_by         text,
  closed_at         timestamptz,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, job_no),
  check (service_from is null or service_to is null or service_to >= service_from)
);
create unique index if not exists crm_service_job_no_idx on crm_service_job (job_no);
create index if not exists crm_service_job_warranty_idx on crm_service_job (client, cust_no, warranty_no);
create index if not exists crm_service_job_slot_idx on crm_service_job (department, appt_date);

-- One row per change of a job's state: created, booked to another slot,
-- closed, cancelled.
create table if not exists crm_service_job_history (
  history_no        bigint generated always as identity primary key,
  client            text not null,
  job_no            text not null,
  event             text not null,
  job_status        text not null,
  job_closing_code  text,
  department        text,
  appt_date         date,
  appt_time_slot    text,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  foreign key (client, job_no) references crm_service_job (client, job_no) on delete cascade
);
create index if not exists crm_service_job_history_job_idx on crm_service_job_history (client, job_no);

-- The parts and services charged on a job. Amounts are computed by the
-- procedure from quantity, price and rates, exactly (numeric).
create table if not exists crm_service_parts (
  client            text not null,
  job_no            text not null,
  line_no           integer not null check (line_no > 0),
  item_no           text not null,
  qty               numeric not null check (qty > 0),
  unit_price        numeric not null check (unit_price >= 0),
  line_amount       numeric not null,
  discount_rate     numeric check (discount_rate between 0 and 100),
  discount_amount   numeric not null default 0 check (discount_amount >= 0),
  gst_rate          numeric not null default 0 check (gst_rate >= 0),
  gst_amount        numeric not null default 0,
  net_amount        numeric not null,
  warehouse         text,
  location          text,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, job_no, line_no),
  foreign key (client, job_no) references crm_service_job (client, job_no) on delete cascade,
  check (discount_amount <= line_amount)
);

-- The appointment slots a department offers on a date. The booked count is
-- the number of the department's jobs of that date that are not cancelled;
-- a booking locks this row first, so two bookings never pass the offer.
create table if not exists crm_appt_slot (
  department        text not null,
  appt_date         date not null,
  daily_max         integer not null check (daily_max >= 0),
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (department, appt_date)
);

-- A department's appointment times, numbered by a sequence per department.
create table if not exists crm_appt_time (
  department        text not null,
  appt_time_seq     integer not null check (appt_time_seq > 0),
  appt_time         text not null,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (department, appt_time_seq),
  unique (department, appt_time)
);
