-- Service records of the installed system: client complaints with their
-- event and resolution codes, the enhancement history with notes per
-- database object, the system update history and the client customisation
-- requests the vendor's support user keeps.

-- A complaint ("event") of a client and how it was resolved; its status runs
-- from "DATA ENTRY" through "WAITING" to "CLOSED".
create table if not exists complaint_event (
  reference          text primary key,
  client             text not null references client_master (client) on update cascade,
  status             text not null default 'DATA ENTRY'
                       check (status in ('DATA ENTRY', 'WAITING', 'CLOSED')),
  complaint_date     date,
  complaint_name     text,
  complaint_code     text,
  complaint_detail   text,
  resolution_code    text,
  resolution_detail  text,
  doc_type           text,
  created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at         timestamptz not null default now(),
  updated_by         text,
  updated_at         timestamptz
);
create index if not exists complaint_event_client on complaint_event (client, status);
create sequence if not exists complaint_event_seq;

-- A client's event codes (type "COMPLAINT") and resolution codes ("RESOLUTION").
create table if not exists complaint_code (
  client       text not null references client_master (client) on update cascade,
  code_type    text not null check (code_type in ('COMPLAINT', 'RESOLUTION')),
  code         text not null,
  description  text,
  category_1   text,
  category_2   text,
  category_3   text,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (client, code_type, code)
);

-- One enhancement, patch or system change of the installed system.
create table if not exists enhancement_history (
  enhance_ref        text primary key,
  enhance_date       date,
  enhance_summary    text,
  form_name          text,
  program_procedure  text,
  stored_procedure   text,
  program_version    text,
  program_build      text,
  db_version         text,
  requestor          text,
  contact            text,
  enhance_descr      text,
  enhance_change     text,
  modify_type        text,
  created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at         timestamptz not null default now(),
  updated_by         text,
  updated_at         timestamptz
);
create sequence if not exists enhancement_history_seq;

-- The free note of a database object (stored procedure or function), kept as
-- numbered chunks of at most 2000 characters; the note is the chunks in order.
create table if not exists procedure_note (
  object_name  text not null,
  chunk_no     integer not null check (chunk_no >= 1),
  descr        text check (length(descr) <= 2000),
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  primary key (object_name, chunk_no)
);

-- One update installed on the system: program and procedure versions.
create table if not exists system_update_history (
  update_ref       text primary key,
  program_version  text,
  sp_version       text,
  remark           text,
  created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at       timestamptz not null default now(),
  updated_by       text,
  updated_at       timestamptz
);
create sequence if not exists system_update_history_seq;

-- Customisation work a client asked of the vendor (kept on the vendor's own
-- support database only).
create table if not exists enhance_client_request (
  ref_no          text primary key,
  status          text not null default 'OPEN',
  ref_date        date,
  approved_date   date,
  delivery_date   date,
  invoice_date    date,
  client          text,
  client_ref      text,
  contact_person  text,
  enhance_title   text,
  invoice         text,
  uom             text,
  qty             numeric(18, 4),
  unit_rate       numeric(18, 4),
  amount          numeric(18, 4),
  file_link       text,
  remark          text,
  developer       text,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz
);
create sequence if not exists enhance_client_request_seq;
