-- The range of every numeric setting (upd_config refuses a value outside it);
-- the settings are numeric on the configuration screen too.
insert into system_config_range (cfg_code, min_value, max_value, whole) values
  ('AUTHORISATION', 0, 1, true),
  ('CYCLE_COUNT_LOCATIONS', 1, 10000, true),
  ('DATABASE SIZE LIMIT MB', 0, 100000000, true),
  ('DESPATCH_UNPICK_LEVEL', 10, 60, true),
  ('EMAIL_SMTP_PORT', 1, 65535, true),
  ('GRIDROWHEIGHT', 100, 2000, true),
  ('GST PERCENT', 0, 100, false),
  ('INTERFACE_FILE_EXPORT_UNICODE', -2, 0, true),
  ('KEY FIELD', 1, 100, true),
  ('LOC_AISLE_DIGIT', 1, 9, true),
  ('LOC_BAY_DIGIT', 1, 9, true),
  ('LOC_LEVEL_DIGIT', 1, 9, true),
  ('LOC_SLOT_DIGIT', 1, 9, true),
  ('LOGIN_ATTEMPTS', 0, 99, true),
  ('MANAGE_CONSOLE_LEVEL', 10, 60, true),
  ('MINUTE INACTIVE', 0, 1440, true),
  ('PALLET DEPTH', 0, 100000, true),
  ('PALLET HEIGHT', 0, 100000, true),
  ('PALLET QTY', 0, 100000, true),
  ('PALLET WEIGHT', 0, 100000, false),
  ('PALLET WIDTH', 0, 100000, true),
  ('PRODUCT CFG', 20, 30, true),
  ('REALTIME_ORDER_MONITOR', 1, 1440, true),
  ('SHIPMENT_PACKING_REOPEN_LEVEL', 10, 60, true),
  ('SQL_QUERYTIMEOUT', 0, 86400, true),
  ('TIME_DIFF', 0, 1440, true),
  ('WAREHOUSE_DELETE_LEVEL', 10, 60, true)
on conflict (cfg_code) do update
  set min_value = excluded.min_value, max_value = excluded.max_value, whole = excluded.whole;
update system_config c set value_type = 'NUMERIC'
  from system_config_range r where r.cfg_code = c.cfg_code and c.value_type <> 'NUMERIC';
