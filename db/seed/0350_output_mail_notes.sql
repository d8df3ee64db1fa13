-- Configuration keys of mail, labels and alerts. Existing values are kept.
insert into system_config (cfg_code, cfg_value, description) values
  ('EMAIL_SMTP_PORT', '25', 'SMTP port (25 when blank; 465 means TLS from the start)'),
  ('SMTP_LOGIN_ID', '', 'SMTP login; blank sends without authentication'),
  ('SMTP_LOGIN_PW', '', 'SMTP password (kept apart from the configuration, shown masked)'),
  ('VMI_DEST_EMAIL', '', 'Recipients of mails through the mail client when none are given'),
  ('PRINT_LABEL_PRINTER', '', 'Part of the device name of the label printer'),
  ('PRINT_LABEL_METHOD', '', 'DIRECT prints receipt labels straight on the label printer'),
  ('SO_CANCEL_ALERT', 'N', 'Alert on cancelled sales orders (Y/N)')
on conflict (cfg_code) do nothing;

-- Document procedures that e-mail advices and the e-mail queue may call by name.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('EMAIL_DOCUMENT', 'email_delivery_asn_get', 'Delivery advance shipping notice')
on conflict do nothing;
