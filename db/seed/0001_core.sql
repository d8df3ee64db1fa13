-- Procedures the check login may call: start-up reads the settings of the
-- sign-on (about_system answers it those alone); the rest, and single keys
-- (get_system_config), are read after sign-on.
insert into check_login_procedure (proc_name) values
  ('about_system')
on conflict do nothing;
delete from check_login_procedure where proc_name = 'get_system_config';

-- The settings read before sign-on: the working connection's time-out, which
-- it opens with, and how the sign-on's messages sound (spoken, or the help
-- folder's sounds) and where its help is. Nothing else: who the support and
-- privileged users are, mail and interface settings are read once signed on.
delete from system_config_sign_on where cfg_code not in ('SQL_QUERYTIMEOUT', 'TEXT2SPEECH', 'HELPPATH');
insert into system_config_sign_on (cfg_code) values
  ('SQL_QUERYTIMEOUT'), ('TEXT2SPEECH'), ('HELPPATH')
on conflict do nothing;

-- Configuration keys the program reads, with their defaults. Existing values are kept.
insert into system_config (cfg_code, cfg_value, description) values
  ('SQL_QUERYTIMEOUT', '1800', 'Query time-out in seconds (below 600 counts as 1800)'),
  ('MINUTE INACTIVE', '0', 'Minutes of inactivity before the program signs off (0: never)'),
  ('TIME_DIFF', '30', 'Allowed difference in minutes between workstation and server clocks'),
  ('KEY FIELD', '20', 'Maximum length of key fields'),
  ('AUTHORISATION', '1', 'Maker/checker authorisation (1: on)'),
  ('TEXT2SPEECH', 'N', 'Speak error messages (Y/N)'),
  ('COMPANY', 'VANTREL', 'Company'),
  ('EMAIL_METHOD', 'SMTP', 'SMTP or MAPI'),
  ('EMAIL_SMTP_SERVER', '', 'SMTP server')
on conflict (cfg_code) do nothing;
