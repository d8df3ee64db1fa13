-- Attached files are kept in one folder that every workstation reaches;
-- attachments outside it are refused and never opened.
insert into system_config (cfg_code, cfg_value, description) values
  ('ATTACHMENT_PATH', '', 'Folder that holds attached files (empty: "Attachments" in the data folder)')
on conflict (cfg_code) do nothing;
