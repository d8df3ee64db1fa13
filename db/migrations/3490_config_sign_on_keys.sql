-- The settings a connection reads before it signs on (the check login at
-- start-up): only what the sign-on itself needs. about_system answers such a
-- connection these keys alone; every other setting is read after sign-on,
-- on the working connection. Filled by db/seed/0001_core.sql.
create table if not exists system_config_sign_on (
  cfg_code text primary key
);
