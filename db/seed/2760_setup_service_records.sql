-- Service records: the lists of the complaints and enhancement history
-- screens, their code lists, reports and installation setting.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('EVENTLOG1', 0, 'Date', 10, 'C', null),
  ('EVENTLOG1', 1, 'Reference', 12, 'L', null),
  ('EVENTLOG1', 2, 'Status', 11, 'L', null),
  ('EVENTLOG1', 3, 'Event Code', 11, 'L', null),
  ('EVENTLOG1', 4, 'Event Details', 26, 'L', null),
  ('EVENTLOG1', 5, 'Resolution Code', 15, 'L', null),
  ('EVENTLOG1', 6, 'Resolution Details', 26, 'L', null),
  ('EVENTLOG1', 7, 'Contact Name', 14, 'L', null),
  ('EVENTLOG1', 8, 'Document Ref', 14, 'L', null),
  ('EVENTLOG1', 9, 'Last Update', 12, 'C', null),
  ('EVENTLOG1', 10, 'Maker', 10, 'L', null),
  ('EVENTLOG2', 0, 'Code', 12, 'L', null),
  ('EVENTLOG2', 1, 'Description', 26, 'L', null),
  ('EVENTLOG2', 2, 'Category 1', 11, 'L', null),
  ('EVENTLOG2', 3, 'Category 2', 11, 'L', null),
  ('EVENTLOG2', 4, 'Category 3', 11, 'L', null),
  ('EVENTLOG2', 5, 'Last Update', 12, 'C', null),
  ('EVENTLOG2', 6, 'Maker', 10, 'L', null),
  ('ENHANCEMENT', 0, 'Enhancement Ref', 16, 'L', null),
  ('ENHANCEMENT', 1, 'Date', 10, 'C', null),
  ('ENHANCEMENT', 2, 'Type', 11, 'L', null),
  ('ENHANCEMENT', 3, 'Enhancement Description', 30, 'L', null),
  ('ENHANCEMENT', 4, 'Request Company', 17, 'L', null),
  ('ENHANCEMENT', 5, 'Contact Person', 14, 'L', null),
  ('ENHANCEMENT', 6, 'Version', 8, 'L', null),
  ('ENHANCEMENT', 7, 'Build', 6, 'R', null),
  ('ENHANCEMENT', 8, 'Database Version', 16, 'L', null),
  ('ENHANCEMENT', 9, 'Form Name', 16, 'L', null),
  ('ENHANCEMENT', 10, 'Program Procedure', 18, 'L', null),
  ('ENHANCEMENT', 11, 'Stored Procedure', 16, 'L', null),
  ('ENHANCEMENT', 12, 'General Description', 30, 'L', null),
  ('ENHANCEMENT', 13, 'System / Database Modification', 30, 'L', null),
  ('ENHANCEMENT', 14, 'Last Update', 12, 'C', null),
  ('ENHANCEMENT', 15, 'Maker', 10, 'L', null),
  ('ENHANCEMENTPROC', 0, 'No', 5, 'R', null),
  ('ENHANCEMENTPROC', 1, 'Name', 30, 'L', null),
  ('ENHANCEMENTSYS', 0, 'Update Reference', 17, 'L', null),
  ('ENHANCEMENTSYS', 1, 'Updated Date', 13, 'C', null),
  ('ENHANCEMENTSYS', 2, 'EXE Version', 12, 'L', null),
  ('ENHANCEMENTSYS', 3, 'SP Consol Version', 17, 'L', null),
  ('ENHANCEMENTSYS', 4, 'Remark', 30, 'L', null),
  ('ENHANCEMENTSYS', 5, 'Maker', 10, 'L', null),
  ('ENHANCEMENTCUSTOM', 0, 'Reference Number', 17, 'L', null),
  ('ENHANCEMENTCUSTOM', 1, 'Status', 10, 'L', null),
  ('ENHANCEMENTCUSTOM', 2, 'Reference Date', 15, 'C', null),
  ('ENHANCEMENTCUSTOM', 3, 'Approval Date', 14, 'C', null),
  ('ENHANCEMENTCUSTOM', 4, 'Delivery Date', 13, 'C', null),
  ('ENHANCEMENTCUSTOM', 5, 'Invoice Date', 12, 'C', null),
  ('ENHANCEMENTCUSTOM', 6, 'Client', 10, 'L', null),
  ('ENHANCEMENTCUSTOM', 7, 'Client Reference', 15, 'L', null),
  ('ENHANCEMENTCUSTOM', 8, 'Contact Person', 14, 'L', null),
  ('ENHANCEMENTCUSTOM', 9, 'Enhancement Description', 26, 'L', null),
  ('ENHANCEMENTCUSTOM', 10, 'Invoice Number', 15, 'L', null),
  ('ENHANCEMENTCUSTOM', 11, 'UOM', 6, 'C', null),
  ('ENHANCEMENTCUSTOM', 12, 'Quantity', 8, 'R', null),
  ('ENHANCEMENTCUSTOM', 13, 'Unit Rate', 9, 'R', null),
  ('ENHANCEMENTCUSTOM', 14, 'Amount', 10, 'R', null),
  ('ENHANCEMENTCUSTOM', 15, 'Document Link', 20, 'L', null),
  ('ENHANCEMENTCUSTOM', 16, 'Remark', 20, 'L', null),
  ('ENHANCEMENTCUSTOM', 17, 'Developer', 10, 'L', null)
on conflict do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('COMPLAINT STATUS', 'DATA ENTRY', 'Recorded, not yet released', null, 1),
  ('COMPLAINT STATUS', 'WAITING', 'Released, waiting for its resolution', null, 2),
  ('COMPLAINT STATUS', 'CLOSED', 'Resolved', null, 3),
  ('COMPLAINT_CLS', 'SERVICE', 'Service', null, 1),
  ('COMPLAINT_CLS', 'DAMAGE', 'Damaged goods', null, 2),
  ('COMPLAINT_CLS', 'DELIVERY', 'Delivery', null, 3),
  ('RESOLUTION_CLS', 'CREDIT', 'Credit note', null, 1),
  ('RESOLUTION_CLS', 'REPLACE', 'Replacement', null, 2),
  ('RESOLUTION_CLS', 'ADVICE', 'Advice given', null, 3)
on conflict do nothing;

-- The database on which the support user keeps the client customisation
-- requests: an installation setting (no screen changes it).
insert into system_config (cfg_code, cfg_value, description) values
  ('SUPPORT DATABASE', 'VANTRELWMS_NQDX', 'Database on which the support user keeps client customisation requests')
on conflict (cfg_code) do nothing;
update system_config set cfg_group = coalesce(cfg_group, 'SECURITY'), value_type = 'TEXT'
 where cfg_code = 'SUPPORT DATABASE';

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('REFERENCE FROM', 'Reference From', 'STRING', 'First reference; blank from the first'),
  ('REFERENCE TO', 'Reference To', 'STRING', 'Last reference; blank to the last'),
  ('DETAILS', 'With Details', 'STRING', 'Y prints the descriptions of each change')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - ENHANCEMENT HISTORY', 'SYSTEM ADMINISTRATION', 'Enhancement Reports.rpt', null,
   'Enhancements of the installed system of a reference range'),
  ('SYSTEM REPORTS', 'SYSRPT - SYSTEM UPDATE HISTORY', 'SYSTEM ADMINISTRATION', 'System Update Reports.rpt', null,
   'Updates installed on the system of a reference range')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - ENHANCEMENT HISTORY', 1, 'USER ID', 'D'),
               ('SYSRPT - ENHANCEMENT HISTORY', 2, 'REFERENCE FROM', 'O'),
               ('SYSRPT - ENHANCEMENT HISTORY', 3, 'REFERENCE TO', 'O'),
               ('SYSRPT - ENHANCEMENT HISTORY', 4, 'DETAILS', 'O'),
               ('SYSRPT - SYSTEM UPDATE HISTORY', 1, 'REFERENCE FROM', 'O'),
               ('SYSRPT - SYSTEM UPDATE HISTORY', 2, 'REFERENCE TO', 'O'),
               ('SYSRPT - SYSTEM UPDATE HISTORY', 3, 'USER ID', 'D'))
       as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_enhancement_history', 'Enhancement history'),
  ('REPORT', 'rpt_system_update_history', 'System update history')
on conflict do nothing;
