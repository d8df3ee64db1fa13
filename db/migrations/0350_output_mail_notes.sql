-- Document output around the report engine: report templates per client and
-- customer, registered report procedures, the print queue, the e-mail queue
-- and schedule, e-mail addresses, post-it notes and file attachments.
-- Conventions: docs/database.md.

-- Procedures whose names come from data (client parameters, queued e-mail
-- jobs, registrations) are called only when they are listed here for the use
-- they are called for. Like the registrations below, only the database's
-- owner changes it (seed data); the client logins read it through procedures.
create table procedure_allow_list (
  purpose    text not null,
  proc_name  text not null check (proc_name ~ '^[a-z_][a-z0-9_]*$'),
  description text,
  primary key (purpose, proc_name)
);
insert into secret_table (table_name) values ('procedure_allow_list') on conflict do nothing;

-- Which template file prints a client's document; customer '' is the
-- client's own template, a customer's row overrides it.
create table report_template (
  client         text not null,
  template_code  text not null,
  customer       text not null default '',
  template_name  text not null,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, template_code, customer)
);

-- Procedures registered by kind and code: "PROCEDURE" (exports and the
-- e-mail reports, codes "EMAIL ..."), "WI_IMPORT" (imports by file name).
create table report_procedure (
  ref_type     text not null,
  ref_code     text not null,
  ref_name     text not null check (ref_name ~ '^[a-z_][a-z0-9_]*$'),
  description  text,
  primary key (ref_type, ref_code)
);
insert into secret_table (table_name) values ('report_procedure') on conflict do nothing;

-- Print jobs for the printing service outside the program.
create table print_queue (
  job_no         bigint generated always as identity primary key,
  template_name  text not null,
  param1 text, param2 text, param3 text, param4 text,
  param5 text, param6 text, param7 text, param8 text,
  printer        text,
  status         text not null default 'WAITING',
  queued_by      text default nullif(current_setting('wms.user_id', true), ''),
  station        text default nullif(current_setting('wms.station', true), ''),
  queued_at      timestamptz not null default now(),
  printed_at     timestamptz
);

-- Document e-mails waiting for the sender outside the program. The sender
-- runs proc_name with the keys (and the queuing user) and mails the answer.
create table email_queue (
  job_no        bigint generated always as identity primary key,
  queued_by     text not null,
  proc_name     text not null check (proc_name ~ '^[a-z_][a-z0-9_]*$'),
  key1          text,
  key2          text,
  key3          text,
  key4          text,
  attachment    text,
  extra_value   text,
  status        text not null default 'WAITING' check (status in ('WAITING', 'PROCESSED')),
  queued_at     timestamptz not null default now(),
  processed_at  timestamptz,
  result        text
);
create index email_queue_status on email_queue (status, queued_at);

-- Reports sent by e-mail to a client at a set interval.
create table email_schedule (
  client       text not null,
  email_code   text not null,
  period_type  text not null check (period_type in ('DAY', 'WEEK', 'MONTH')),
  send_time    text not null check (send_time ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'),
  next_due     date not null,
  subject      text,
  message      text,
  last_sent    timestamptz,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (client, email_code)
);

-- Addresses kept per client, customer ('' for the client's own) and purpose
-- ('' for any): "UPLOAD_MSG", "SHORT_SUPPLY" and the like.
create table email_address (
  client        text not null,
  customer      text not null default '',
  purpose_code  text not null default '',
  email         text not null,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (client, customer, purpose_code)
);

-- Notes on documents: only ever added.
create table system_post_it (
  post_it_id   bigint generated always as identity primary key,
  client       text not null default '',
  doc_type     text not null,
  doc_no       text not null,
  reason_code  text not null,
  remark       text check (char_length(remark) <= 255),
  create_by    text not null,
  create_date  timestamptz not null default now()
);
create index system_post_it_doc on system_post_it (doc_type, client, doc_no, create_date);

-- Files attached to documents, by path; the files stay where they are.
create table file_attachment (
  attachment_id        bigint generated always as identity,
  doc_type             text not null,
  client               text not null default '',
  doc_id               text not null,
  attachment_filename  text not null,
  remark               text check (char_length(remark) <= 255),
  created_by           text not null,
  created_at           timestamptz not null default now(),
  updated_by           text,
  updated_at           timestamptz,
  primary key (doc_type, client, doc_id, attachment_filename)
);

-- The SMTP password is a secret: it lives here, out of reach of the client
-- logins, and system_config keeps only a mask. Maintaining the key through
-- the configuration as before moves the value here.
create table mail_secret (
  secret_code   text primary key,
  secret_value  text,
  updated_by    text,
  updated_at    timestamptz not null default now()
);
insert into secret_table (table_name) values ('mail_secret') on conflict do nothing;

create function mail_secret_capture() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  if new.cfg_code = 'SMTP_LOGIN_PW' and new.cfg_value is distinct from '********' then
    insert into mail_secret as s (secret_code, secret_value, updated_by)
    values ('SMTP_LOGIN_PW', nullif(new.cfg_value, ''), nullif(current_setting('wms.user_id', true), ''))
    on conflict (secret_code) do update
      set secret_value = excluded.secret_value, updated_by = excluded.updated_by, updated_at = now();
    new.cfg_value := case when coalesce(new.cfg_value, '') = '' then '' else '********' end;
  end if;
  return new;
end $$;

create trigger system_config_mail_secret
  before insert or update of cfg_value on system_config
  for each row when (new.cfg_code = 'SMTP_LOGIN_PW')
  execute function mail_secret_capture();

-- A password kept in the configuration before this table existed moves now.
update system_config set cfg_value = cfg_value where cfg_code = 'SMTP_LOGIN_PW';
