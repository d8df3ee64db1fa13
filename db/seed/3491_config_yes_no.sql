-- Every yes/no setting with the ways the program reads it (where it reads
-- it): in the program 'Y' (exactly "Y"), 'Y TRIMMED' ("Y" with blanks
-- around), 'Y ANY CASE TRIMMED', 'Y OR 1 TRIMMED', 'NOT N' (anything but
-- exactly "N" is yes), 'NOT N ANY CASE TRIMMED', 'NOT BLANK OR N'; in the
-- procedures 'Y SPACES TRIMMED' and 'Y ANY CASE SPACES TRIMMED'. upd_config
-- takes Y or N for them; the configuration screen offers Y and N.
insert into system_config_yes_no (cfg_code, readings) values
  ('ALERT PREVIEW', '{Y TRIMMED}'),
  ('AUTOPRINT WO', '{Y}'),
  ('AUTORTN_1ROW', '{Y TRIMMED}'),
  ('AUTO_UPLOAD_ENABLED', '{Y}'),
  ('BACKDATE DELIVERY', '{NOT N}'),
  ('CLEAR LOGS', '{Y, Y ANY CASE SPACES TRIMMED}'),
  ('CLEAR4ITEM', '{Y}'),
  ('COLOR_CODING', '{Y}'),
  ('CUSTOM_LOT_AS_PERMIT_NO', '{Y}'),
  ('DATE_MANUAL', '{Y}'),
  ('DEFAULT PALLET', '{Y}'),
  ('DELIVERY LOGSERVICE', '{NOT N ANY CASE TRIMMED}'),
  ('LOCATIONPALLET', '{Y}'),
  ('LOCKSET RESET', '{Y, Y SPACES TRIMMED}'),
  ('MANDATORY SO DOCREF', '{Y}'),
  ('PASSWORD RESET', '{Y, Y SPACES TRIMMED}'),
  ('PRINTERCHANGE', '{Y}'),
  ('PRINTPREVIEW', '{Y}'),
  ('PRINT_QUEUE_ENABLED', '{Y TRIMMED}'),
  ('QA_MULTIREL', '{Y}'),
  ('QA_RELSELECTED', '{Y}'),
  ('RCVDDATECHANGE', '{Y, Y SPACES TRIMMED}'),
  ('RESIZE_GRID_ENABLED', '{Y ANY CASE TRIMMED}'),
  ('RcptCLEAR4ITEM', '{Y}'),
  ('SHORT PICK', '{Y OR 1 TRIMMED}'),
  ('SHORT SUPPLIED', '{Y OR 1 TRIMMED}'),
  ('SO INVENTORY', '{Y}'),
  ('SO_CANCEL_ALERT', '{Y}'),
  ('SYSTEM CONFIGURED', '{Y TRIMMED}'),
  ('TEXT2SPEECH', '{Y TRIMMED}'),
  ('TEXT2SPEECH_RXV', '{Y}'),
  ('USER DELETE', '{Y, Y SPACES TRIMMED}'),
  ('USER ENABLE', '{Y, Y SPACES TRIMMED}'),
  ('USERSORELEASE', '{Y TRIMMED}'),
  ('VAS_UPDATE_FLAG', '{NOT BLANK OR N}'),
  ('WORK_ORDER_SYSTEM', '{Y}'),
  ('WO_SELF_ASSIGN', '{Y}'),
  ('prtCHECKLIST', '{Y}'),
  ('prtGRN', '{Y}'),
  ('prtSOT', '{Y}')
on conflict (cfg_code) do update set readings = excluded.readings;
-- Not a yes/no setting, though it was described as one: the code typed to
-- confirm that no value-added service was done.
update system_config set description = 'Code a user types to confirm that no value-added service was done (blank: not asked)'
 where cfg_code = 'NO ADHOC SERVICE' and description = 'Refuse value-added services outside the quotation (Y/N)';
update system_config c set value_type = 'BOOLEAN'
  from system_config_yes_no y where y.cfg_code = c.cfg_code and c.value_type <> 'BOOLEAN';
-- A stored value that every reading takes alike is written Y or N; one the
-- readings take differently stays; each is logged in data_repair_log.
do $$ begin perform system_config_yes_no_enforce(); end $$;
