-- The range of every numeric setting (upd_config refuses a value outside it)
-- and its default: the value the code that reads it falls back to when it is
-- missing or unreadable (AUTHORISATION 0: maker/checker off; LOGIN_ATTEMPTS
-- 3; SQL_QUERYTIMEOUT 1800, as any value below 600 reads; EMAIL_SMTP_PORT 25,
-- as a blank port reads), or the shipped value where the code has none (the
-- standard pallet's sizes). The settings are numeric on the configuration
-- screen too.
insert into system_config_range (cfg_code, min_value, max_value, whole, default_value) values
  ('AUTHORISATION', 0, 1, true, 0),
  ('CYCLE_COUNT_LOCATIONS', 1, 10000, true, 20),
  ('DATABASE SIZE LIMIT MB', 0, 100000000, true, 0),
  ('DESPATCH_UNPICK_LEVEL', 10, 60, true, 40),
  ('EMAIL_SMTP_PORT', 1, 65535, true, 25),
  ('GRIDROWHEIGHT', 100, 2000, true, 240),
  ('GST PERCENT', 0, 100, false, 0),
  ('INTERFACE_FILE_EXPORT_UNICODE', -2, 0, true, 0),
  ('KEY FIELD', 1, 100, true, 20),
  ('LOC_AISLE_DIGIT', 1, 9, true, 2),
  ('LOC_BAY_DIGIT', 1, 9, true, 2),
  ('LOC_LEVEL_DIGIT', 1, 9, true, 2),
  ('LOC_SLOT_DIGIT', 1, 9, true, 2),
  ('LOGIN_ATTEMPTS', 0, 99, true, 3),
  ('MANAGE_CONSOLE_LEVEL', 10, 60, true, 50),
  ('MINUTE INACTIVE', 0, 1440, true, 0),
  ('PALLET DEPTH', 0, 100000, true, 1000),
  ('PALLET HEIGHT', 0, 100000, true, 1500),
  ('PALLET QTY', 0, 100000, true, 40),
  ('PALLET WEIGHT', 0, 100000, false, 800),
  ('PALLET WIDTH', 0, 100000, true, 1200),
  ('PRODUCT CFG', 20, 30, true, 20),
  ('REALTIME_ORDER_MONITOR', 1, 1440, true, 1),
  ('SHIPMENT_PACKING_REOPEN_LEVEL', 10, 60, true, 40),
  ('SQL_QUERYTIMEOUT', 0, 86400, true, 1800),
  ('TIME_DIFF', 0, 1440, true, 30),
  ('WAREHOUSE_DELETE_LEVEL', 10, 60, true, 50)
on conflict (cfg_code) do update
  set min_value = excluded.min_value, max_value = excluded.max_value, whole = excluded.whole,
      default_value = excluded.default_value;
update system_config c set value_type = 'NUMERIC'
  from system_config_range r where r.cfg_code = c.cfg_code and c.value_type <> 'NUMERIC';
-- A setting an earlier load reset although the program read it in range gets
-- back what the program read. Then no stored value that the program does not
-- read as a number in its range stays in force: each is reset to its
-- default; one it reads in range is written plainly. Both are logged in
-- data_repair_log and reported by the load.
do $$ begin perform system_config_range_restore(); perform system_config_range_enforce(); end $$;
