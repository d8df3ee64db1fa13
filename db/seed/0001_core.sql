-- Procedures the check login may call: start-up reads the configuration.
insert into check_login_procedure (proc_name) values
  ('about_system'), ('get_system_config')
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
