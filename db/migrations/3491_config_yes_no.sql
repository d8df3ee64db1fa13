-- The yes/no settings and how the program reads each: upd_config takes only
-- Y or N for them, and each load writes a stored value that every reading
-- takes alike as Y or N (system_config_yes_no_enforce). readings names each
-- way the value is read (system_config_reads_yes). Filled by
-- db/seed/3491_config_yes_no.sql.
create table if not exists system_config_yes_no (
  cfg_code  text primary key,
  readings  text[] not null check (cardinality(readings) > 0)
);
