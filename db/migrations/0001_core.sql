-- Core of the schema: extensions, the lists that grants.sql reads, the system
-- configuration and the application log. Conventions: docs/database.md.
create extension if not exists pgcrypto;
alter default privileges revoke execute on functions from public;

create table secret_table (
  table_name text primary key
);

create table check_login_procedure (
  proc_name text primary key
);

create table system_config (
  cfg_code     text primary key,
  cfg_value    text,
  description  text,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);

create table application_log (
  log_id      bigint generated always as identity primary key,
  log_type    text not null,
  log_number  numeric,
  source      text,
  message     text,
  user_id     text default nullif(current_setting('wms.user_id', true), ''),
  station     text default nullif(current_setting('wms.station', true), ''),
  logged_at   timestamptz not null default now()
);
