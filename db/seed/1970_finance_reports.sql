-- The billing reports: their parameters in the report catalogue and the data
-- procedures their templates read.

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('QUOTATION', 'Quotation', 'LOOKUP', 'The service quotation'),
  ('JOB TYPE', 'Job Type', 'STRING', 'INBOUND or OUTBOUND'),
  ('JOB NO FROM', 'Job Number From', 'STRING', 'Blank for the first job'),
  ('JOB NO TO', 'Job Number To', 'STRING', 'Blank for the last job'),
  ('SUMMARY', 'Summary Report', 'STRING', 'Y: one line per bill code; N: every activity')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - Services Quotation', 1, 'COMPANY', 'M'),
               ('SYSRPT - Services Quotation', 2, 'CLIENT', 'O'),
               ('SYSRPT - Services Quotation', 3, 'QUOTATION', 'M'),
               ('SYSRPT - Services Quotation', 4, 'USER ID', 'D'),
               ('REPORT_TEMPLATE_ACC_BILLABLE_SERVICE', 1, 'CLIENT', 'M'),
               ('REPORT_TEMPLATE_ACC_BILLABLE_SERVICE', 2, 'BILLREF', 'M'),
               ('REPORT_TEMPLATE_ACC_BILLABLE_SERVICE', 3, 'USER ID', 'D'),
               ('REPORT_TEMPLATE_ACC_BILLABLE_SERVICE', 4, 'SUMMARY', 'O'),
               ('SYSRPT - JOB_COSTING', 1, 'CLIENT', 'M'),
               ('SYSRPT - JOB_COSTING', 2, 'JOB TYPE', 'M'),
               ('SYSRPT - JOB_COSTING', 3, 'JOB NO FROM', 'O'),
               ('SYSRPT - JOB_COSTING', 4, 'JOB NO TO', 'O'))
       as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_services_quotation', 'Service quotation'),
  ('REPORT', 'rpt_services_quotation_terms', 'Service quotation terms'),
  ('REPORT', 'rpt_billable_services', 'Billable services of a billing reference'),
  ('REPORT', 'rpt_job_costing', 'Job costing'),
  ('REPORT', 'rpt_warehouse_costing', 'Warehouse operation costs')
on conflict do nothing;
