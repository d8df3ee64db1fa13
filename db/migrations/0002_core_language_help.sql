-- Languages with their screen fonts, the screen labels of each language and
-- the help subjects. Conventions: docs/database.md.
create table system_language (
  language_code text primary key,
  description   text,
  font_type     text not null default 'TAHOMA',
  font_size     numeric(6,2) not null default 8,
  font_height   integer not null default 255,
  dbcs_flag     text not null default 'N' check (dbcs_flag in ('Y', 'N')),
  char_set      integer not null default 3,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz
);

-- One row per default label and language. ud_name is the site's wording;
-- a label seen on a screen without a translation is kept with ud_name null.
create table field_label (
  language_code text not null,
  org_name      text not null,
  ud_name       text,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (language_code, org_name)
);
create index field_label_lower_idx on field_label (language_code, lower(org_name));

create table help_subject (
  help_subject text primary key,
  help_file    text,
  description  text,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);
