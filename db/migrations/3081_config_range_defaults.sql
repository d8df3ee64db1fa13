-- The value each numeric setting falls back to: the default the code that
-- reads it uses when the setting is missing or unreadable (the shipped value
-- where the code has none). Filled by db/seed/3002_config_number_ranges.sql,
-- which also resets every stored value that is not a number in its range to
-- it (system_config_range_enforce) on each load, so an upgrade leaves none
-- in force.
alter table system_config_range add column if not exists default_value numeric;

-- What a load's repair of stored data rewrote or left, one row each: the
-- settings reset to their default, and other rows an upgrade rewrote or
-- could not (web customer codes). Read by the database owner.
create table if not exists data_repair_log (
  repair_id   bigint generated always as identity primary key,
  subject     text not null,
  row_key     text not null,
  old_value   text,
  new_value   text,
  note        text not null,
  logged_at   timestamptz not null default now()
);
