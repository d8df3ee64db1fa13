-- Users, user groups and their rights, menus, sign-on sessions, login history.
-- Passwords live only as salted bcrypt hashes in user_password, which no
-- client role can read (secret_table); the sign-on procedures read it.

-- Configuration keys carry a page group and a value type for the key editor.
alter table system_config add column if not exists cfg_group text;
alter table system_config add column if not exists value_type text not null default 'TEXT';

-- Pages of the system configuration screen.
create table config_page (
  page_code   text primary key,
  page_title  text not null,
  seq         integer not null default 0
);

create table user_group (
  groupid        text primary key check (groupid = upper(trim(groupid)) and groupid <> ''),
  group_name     text not null,
  access_level   integer not null default 10 check (access_level between 0 and 60),
  warehouse      text,
  max_task       numeric,
  max_task_load  numeric,
  date_format    text,
  printer_group  text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz
);

create table user_profile (
  user_id            text primary key check (user_id = upper(trim(user_id)) and user_id <> ''),
  user_name          text,
  user_group         text references user_group (groupid) on update cascade,
  access_lvl         integer not null default 10,
  language           text,
  user_type          text not null default 'FULL',
  warehouse          text,               -- the user's own warehouse; the group's when empty
  user_active        char(1) not null default 'Y',
  disable_flag       char(1) not null default 'N',
  lockout_flag       char(1),            -- 'L' locked out, 'C' signed on, null neither
  allow_concurrency  char(1) not null default 'N',
  failed_attempts    integer not null default 0,
  acct_expiry        integer,            -- days of inactivity before the ID is disabled
  acct_validity      integer,            -- days a temporary access lasts
  pwd_expiry         integer,            -- days between forced password changes
  resize_form        char(1) not null default 'N',
  resize_grid        char(1) not null default 'N',
  resize_menu        char(1) not null default 'N',
  web_client         text,
  web_customer       text,
  back_color         text,
  disable_date       timestamptz,
  enable_date        timestamptz,
  last_change        timestamptz,
  last_login         timestamptz,
  last_attempt       timestamptz,
  created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at         timestamptz not null default now(),
  updated_by         text,
  updated_at         timestamptz
);
create index user_profile_group on user_profile (user_group);

create table user_password (
  user_id        text primary key references user_profile (user_id) on update cascade on delete cascade,
  password_hash  text not null,
  must_change    boolean not null default false,
  changed_at     timestamptz not null default now()
);

-- A signed-on session: opened by the sign-on on the check connection, bound to
-- the working connection by its one-time key, closed by the logout.
create table user_session (
  session_id    bigint generated always as identity primary key,
  user_id       text not null references user_profile (user_id) on update cascade on delete cascade,
  station       text,
  product_code  text,
  key_hash      bytea not null,
  started_at    timestamptz not null default now(),
  bound_at      timestamptz,
  ended_at      timestamptz,
  end_reason    text
);
create index user_session_open on user_session (user_id) where ended_at is null;

insert into secret_table (table_name) values ('user_password'), ('user_session') on conflict do nothing;

-- Sign-on events (good, refused, locked, logout), one row each.
create table user_login_event (
  event_id      bigint generated always as identity primary key,
  user_id       text,
  station       text,
  product_code  text,
  event         text not null,
  detail        text,
  event_at      timestamptz not null default now()
);
create index user_login_event_user on user_login_event (user_id, event_at);

-- Screen usage: one row per opening of a screen, closed when it unloads.
create table user_login_history (
  history_id    bigint generated always as identity primary key,
  user_id       text,
  product_code  text,
  station       text default nullif(current_setting('wms.station', true), ''),
  start_time    timestamp,
  end_time      timestamp,
  caption       text,
  logged_at     timestamptz not null default now()
);
create index user_login_history_key on user_login_history (user_id, product_code, start_time);

-- Per-user values kept between runs (the last client and company chosen).
create table user_parameter (
  user_id      text not null,
  param_code   text not null,
  param_value  text,
  updated_at   timestamptz not null default now(),
  primary key (user_id, param_code)
);

-- The menu: menus and the options in them, per product.
create table menu_option (
  product_code  text not null,
  option_name   text not null,
  description   text not null,
  parent_name   text,               -- the menu it sits in; null for a top menu
  seq           integer not null default 0,
  is_menu       boolean not null default false,
  primary key (product_code, option_name)
);

create table user_group_menu (
  groupid       text not null references user_group (groupid) on update cascade on delete cascade,
  product_code  text not null,
  option_name   text not null,
  grant_flag    char(1) not null default 'N',
  updated_by    text,
  updated_at    timestamptz not null default now(),
  primary key (groupid, product_code, option_name),
  foreign key (product_code, option_name) references menu_option (product_code, option_name) on delete cascade
);

-- Screens whose controls can carry field access rules, and the rules.
create table form_control (
  form_name     text not null,
  control_name  text not null,
  caption       text,
  primary key (form_name, control_name)
);

create table user_group_field_access (
  groupid       text not null references user_group (groupid) on update cascade on delete cascade,
  form_name     text not null,
  control_name  text not null,
  enable        text not null default 'Y',
  updated_by    text,
  updated_at    timestamptz not null default now(),
  primary key (groupid, form_name, control_name)
);

-- List rights of a group per access kind (brands, product groups, clients...).
-- No granted code of a kind means no restriction of that kind.
create table user_group_access_control (
  groupid       text not null references user_group (groupid) on update cascade on delete cascade,
  access_kind   text not null,
  code          text not null,
  grant_flag    text not null default 'N',
  updated_by    text,
  updated_at    timestamptz not null default now(),
  primary key (groupid, access_kind, code)
);

create table user_group_customer (
  groupid        text not null references user_group (groupid) on update cascade on delete cascade,
  client_code    text not null,
  customer_code  text not null,
  grant_flag     text not null default 'N',
  updated_by     text,
  updated_at     timestamptz not null default now(),
  primary key (groupid, client_code, customer_code)
);

-- Storage zones of a group (access type 'S'); the group screen rewrites them
-- with "delete user_group_access where groupid = ..." and then inserts.
create table user_group_access (
  groupid      text not null,
  warehouse    text not null,
  zone         text not null,
  access_type  text not null default 'S',
  updated_by   text,
  updated_at   timestamptz not null default now(),
  primary key (groupid, warehouse, zone, access_type)
);

create table user_group_tasks_priority (
  groupid    text not null,
  task       text not null,
  task_type  text not null,
  priority   numeric not null,
  updated_by text,
  updated_at timestamptz not null default now(),
  primary key (groupid, task_type)
);

-- Maker/checker decisions.
create table authorisation_log (
  log_id         bigint generated always as identity primary key,
  user_id        text,
  authoriser_id  text,
  action         text,
  accepted       boolean not null,
  reason         text,
  logged_at      timestamptz not null default now()
);

-- Messages waiting for a user (the message centre reads and answers them).
create table user_message (
  message_id  bigint generated always as identity primary key,
  to_user     text not null,
  from_user   text,
  subject     text,
  body        text,
  sent_at     timestamptz not null default now(),
  read_at     timestamptz
);
create index user_message_unread on user_message (to_user) where read_at is null;
