-- Grid layouts: one row per column of a grid key, in column order (col_no
-- from 0). A user's own column order and widths per key live in
-- user_grid_title and are applied by system_gridtitle_get for the signed-on
-- user of the connection (current_setting('wms.user_id')).

create table grid_title (
  grid_key    text not null,
  col_no      integer not null check (col_no >= 0),
  col_title   text not null default '',
  col_width   integer not null default 10 check (col_width >= 0),
  col_align   text not null default 'L',
  form_width  integer,
  fixed_flag  text not null default 'N',
  primary key (grid_key, col_no)
);

create table user_grid_title (
  user_id     text not null,
  grid_key    text not null,
  col_title   text not null,
  col_seq     integer check (col_seq >= 1),
  col_width   integer check (col_width between 1 and 50),
  updated_at  timestamptz not null default now(),
  primary key (user_id, grid_key, col_title)
);

-- Lookup types of the popup that other subsystems serve: the popup's general
-- query hands the type's options to the procedure named here (15 text
-- arguments, any columns; the first is the code, the second its description).
create table popup_help_query (
  lookup_type  text primary key,
  proc_name    text not null check (proc_name ~ '^[a-z_][a-z0-9_]*$'),
  description  text
);
