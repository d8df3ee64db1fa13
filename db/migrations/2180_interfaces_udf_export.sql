-- User-defined export definitions: a named export over one "VIEW_" view, the
-- fields it exports in their order and up to ten selection criteria, each
-- with a prompt, a field of the view and an operator. The manual interface
-- screen runs them (values per user in udf_export_select_value).
-- Conventions: docs/database.md.
create table udf_export_master (
  export_name  text primary key check (export_name = upper(trim(export_name)) and export_name <> ''),
  export_descr text not null default '',
  table_name   text not null,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);

create table udf_export_select (
  export_name     text not null references udf_export_master (export_name) on delete cascade,
  line_no         integer not null check (line_no between 1 and 10),
  select_name     text not null,
  select_field    text not null,
  select_operator text not null check (select_operator in ('=', '>=', '<=', 'LIKE', 'NOT LIKE', '<>')),
  updated_by      text,
  primary key (export_name, line_no)
);

create table udf_export_detail (
  export_name  text not null references udf_export_master (export_name) on delete cascade,
  line_no      integer not null check (line_no >= 1),
  field_name   text not null,
  updated_by   text,
  primary key (export_name, line_no)
);

insert into secret_table (table_name) values ('udf_export_master'), ('udf_export_select'), ('udf_export_detail')
on conflict do nothing;
