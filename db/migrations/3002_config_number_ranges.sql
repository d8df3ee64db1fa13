-- The numeric settings and the range each takes: upd_config refuses any
-- other value of them (text, a number out of range, a fraction where a whole
-- number is read). Filled by db/seed/3002_config_number_ranges.sql.
create table if not exists system_config_range (
  cfg_code   text primary key,
  min_value  numeric not null,
  max_value  numeric not null,
  whole      boolean not null default true
);
