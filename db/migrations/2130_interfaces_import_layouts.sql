-- Fixed-position import layouts: per import ID a description and a sample
-- record, and the fields cut from a record by start position and width.
-- The name-driven import reads the layout "TXT_" + a file's prefix.
-- Conventions: docs/database.md.
create table itf_fix_pos (
  import_id    text primary key check (import_id = upper(trim(import_id)) and import_id <> ''),
  description  text,
  sample       text,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);

create table itf_fix_pos_detail (
  import_id    text not null references itf_fix_pos (import_id) on delete cascade on update cascade,
  pos          integer not null check (pos > 0),
  field_name   text not null check (field_name ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
  field_descr  text,
  data_type    text,
  start_pos    integer not null check (start_pos >= 1),
  width        integer not null check (width >= 1),
  flag         text,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (import_id, pos)
);
insert into secret_table (table_name) values ('itf_fix_pos'), ('itf_fix_pos_detail') on conflict do nothing;
