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

-- Grid layouts of the note, attachment, label and e-mail schedule forms
-- (title, width in characters, alignment), once the layout table stands.
do $$ begin
  if to_regclass('grid_title') is not null then
    insert into grid_title (grid_key, col_no, col_title, col_width, col_align) values
      ('POSTIT', 0, 'Date', 14, 'L'), ('POSTIT', 1, 'Reason Code', 12, 'L'),
      ('POSTIT', 2, 'Remark', 40, 'L'), ('POSTIT', 3, 'Created By', 10, 'L'),
      ('FILEATTACH', 0, 'File Path and Name', 50, 'L'), ('FILEATTACH', 1, 'Remark', 30, 'L'),
      ('LABELUTILITY', 0, 'Label', 30, 'L'), ('LABELUTILITY', 1, 'Template', 35, 'L'),
      ('EMAILSCHREPORT', 0, 'Client', 10, 'L'), ('EMAILSCHREPORT', 1, 'Email Report Code', 22, 'L'),
      ('EMAILSCHREPORT', 2, 'Interval', 8, 'L'), ('EMAILSCHREPORT', 3, 'Time', 6, 'C'),
      ('EMAILSCHREPORT', 4, 'Next Due', 10, 'L'), ('EMAILSCHREPORT', 5, 'Last Sent', 14, 'L'),
      ('EMAILSCHREPORT', 6, 'Subject', 25, 'L'), ('EMAILSCHREPORT', 7, 'Message', 30, 'L'),
      ('EMAILSCHJOB', 0, 'Job No.', 8, 'R'), ('EMAILSCHJOB', 1, 'Status', 10, 'L'),
      ('EMAILSCHJOB', 2, 'Queued By', 10, 'L'), ('EMAILSCHJOB', 3, 'Procedure', 22, 'L'),
      ('EMAILSCHJOB', 4, 'Key 1', 10, 'L'), ('EMAILSCHJOB', 5, 'Key 2', 10, 'L'),
      ('EMAILSCHJOB', 6, 'Key 3', 10, 'L'), ('EMAILSCHJOB', 7, 'Key 4', 10, 'L'),
      ('EMAILSCHJOB', 8, 'Attachment', 25, 'L'), ('EMAILSCHJOB', 9, 'Queued At', 16, 'L'),
      ('EMAILSCHJOB', 10, 'Processed At', 16, 'L')
    on conflict (grid_key, col_no) do update
      set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;
  end if;
end $$;

-- The alert reports of the "SYSTEM REPORTS" group, once the report catalogue stands.
do $$ begin
  if to_regclass('report_master') is not null then
    insert into report_master (report_type, report_name, report_group, template_name, report_description) values
      ('SYSTEM REPORTS', 'SYSRPT - SHORT SUPPLIED ALERT', 'ALERTS', 'SO Short Supplied Alert.rpt',
       'Sales order released with short-supplied lines'),
      ('SYSTEM REPORTS', 'SYSRPT - SHORT PICKED ALERT', 'ALERTS', 'SO Short Picked Alert.rpt',
       'Sales order picked short'),
      ('SYSTEM REPORTS', 'SYSRPT - SO_CANCELLED_ALERT', 'ALERTS', 'SO Cancelled Alert.rpt',
       'Sales order cancelled'),
      ('SYSTEM REPORTS', 'SYSRPT - CONFIRMATION VARIANCE', 'ALERTS', 'WO Confirmation Variance.rpt',
       'Works order tasks confirmed with variances')
    on conflict (report_name) do nothing;
    insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
      ('REASON', 'Reason', 'STRING', null)
    on conflict (param_code) do nothing;
    insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
    select m.report_id, p.seq, p.code, 'M', null
      from (values ('SYSRPT - SHORT SUPPLIED ALERT', 1, 'CLIENT'), ('SYSRPT - SHORT SUPPLIED ALERT', 2, 'SALESORDER'),
                   ('SYSRPT - SHORT PICKED ALERT', 1, 'CLIENT'), ('SYSRPT - SHORT PICKED ALERT', 2, 'SALESORDER'),
                   ('SYSRPT - SO_CANCELLED_ALERT', 1, 'CLIENT'), ('SYSRPT - SO_CANCELLED_ALERT', 2, 'SALESORDER'),
                   ('SYSRPT - SO_CANCELLED_ALERT', 3, 'REASON'),
                   ('SYSRPT - CONFIRMATION VARIANCE', 1, 'CLIENT'), ('SYSRPT - CONFIRMATION VARIANCE', 2, 'WORK ORDER'))
           as p (report, seq, code)
      join report_master m on m.report_name = p.report
    on conflict (report_id, param_seq) do nothing;
  end if;
end $$;
