-- Code lists, units of measure and the small lists the pickers read: parameter
-- groups, per-client and per-user parameters, application statuses, order
-- types, states of a country, user-group list rights and the tab rows of
-- screens. Conventions: docs/database.md.

-- One code list per parameter group ("COUNTRY", "GRADE", "REASONCODE" ...).
create table parameter (
  param_group   text not null,
  param_code    text not null,
  param_desc    text,
  param_value   text,
  seq_no        integer not null default 0,
  default_flag  text not null default 'N',
  active_flag   text not null default 'Y',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (param_group, param_code)
);

-- Per-client (and, for "CUSTOMER_PARAMETER", per-customer) parameters. second_key
-- is '' when the row is the client's own.
create table client_parameter (
  client        text not null,
  second_key    text not null default '',
  param_group   text not null,
  param_code    text not null,
  param_value   text,
  param_desc    text,
  default_flag  text not null default 'N',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (client, second_key, param_group, param_code)
);

-- What a user chose last ("LAST_CLIENT_ACCESSED", "LAST_COMPANY_ACCESSED"). The
-- session's table: made here only when the session's migration has not made it.
create table if not exists user_parameter (
  user_id      text not null,
  param_code   text not null,
  param_value  text,
  updated_at   timestamptz not null default now(),
  primary key (user_id, param_code)
);

-- The status words each application (entity kind) offers.
create table application_status (
  application  text not null,
  status       text not null,
  description  text,
  seq_no       integer not null default 0,
  primary key (application, status)
);

create table uom (
  uom          text primary key,
  description  text,
  decimals     text not null default 'N',
  uom_type     text,
  status       text not null default 'ACTIVE',
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);

create table order_type (
  doc_type     text not null,
  order_type   text not null,
  description  text,
  seq_no       integer not null default 0,
  primary key (doc_type, order_type)
);

create table country_state (
  country      text not null,
  state_code   text not null,
  state_name   text,
  primary key (country, state_code)
);

-- List rights of a user group per access kind ("CLIENT", "WAREHOUSE" ...); no
-- granted code of a kind means no restriction of that kind. The session's
-- table: made here only when the session's migration has not made it.
create table if not exists user_group_access_control (
  groupid       text not null,
  access_kind   text not null,
  code          text not null,
  grant_flag    text not null default 'N',
  updated_by    text,
  updated_at    timestamptz not null default now(),
  primary key (groupid, access_kind, code)
);

-- The pages (tabs) a screen offers, by menu option; user_group '' serves every group.
create table app_form_control (
  menu_option  text not null,
  user_group   text not null default '',
  key_code     text not null,
  key_desc     text,
  tool_tip     text,
  seq_no       integer not null default 0,
  primary key (menu_option, user_group, key_code)
);
