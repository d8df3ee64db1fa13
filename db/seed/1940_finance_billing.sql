-- Billing of services: grid layouts of the billable activity, batch billing,
-- job costing and warehouse costing screens; their lookups, reports, the
-- debit note series and the warehouse cost items.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('BILLENTRYDET', 0, 'Sel', 3, 'C', 14000),
  ('BILLENTRYDET', 1, 'Source Ref', 11, 'L', null),
  ('BILLENTRYDET', 2, 'Source', 9, 'L', null),
  ('BILLENTRYDET', 3, 'Line', 5, 'R', null),
  ('BILLENTRYDET', 4, 'Date', 10, 'C', null),
  ('BILLENTRYDET', 5, 'Billing Group', 12, 'L', null),
  ('BILLENTRYDET', 6, 'Bill Code', 12, 'L', null),
  ('BILLENTRYDET', 7, 'Description', 24, 'L', null),
  ('BILLENTRYDET', 8, 'UOM', 6, 'C', null),
  ('BILLENTRYDET', 9, 'Quantity', 8, 'R', null),
  ('BILLENTRYDET', 10, 'Curr', 5, 'C', null),
  ('BILLENTRYDET', 11, 'Unit Rate', 9, 'R', null),
  ('BILLENTRYDET', 12, 'Amount', 10, 'R', null),
  ('BILLENTRYDET', 13, 'Item Code', 12, 'L', null),
  ('BILLENTRYDET', 14, 'Row ID', 0, 'R', null),
  ('BILLENTRYDET', 15, 'Item UOM', 9, 'C', null),
  ('BILLENTRYDET', 16, 'Item Qty', 8, 'R', null),
  ('BILLENTRYDET', 17, 'Bill Ref', 0, 'L', null),
  ('BILLENTRYDET', 18, 'Debit Note', 0, 'L', null),
  ('BILLENTRYDET', 19, 'From', 0, 'C', null),
  ('BILLENTRYDET', 20, 'To', 0, 'C', null),
  ('BILLENTRYDET', 21, 'Status', 0, 'L', null),
  ('BILLENTRYDET', 22, 'Pages', 0, 'R', null),
  ('BILLENTRYCAL', 0, 'Billing Group', 12, 'L', 9000),
  ('BILLENTRYCAL', 1, 'Bill Code', 14, 'L', null),
  ('BILLENTRYCAL', 2, 'Calculation', 12, 'L', null),
  ('BILLENTRYCAL', 3, 'Date Type', 9, 'L', null),
  ('BILLENTRYCAL', 4, 'Period', 10, 'L', null),
  ('BILLENTRYCAL', 5, 'Method', 11, 'L', null),
  ('BILLBATCHSRV', 0, 'Sel', 3, 'C', 9000),
  ('BILLBATCHSRV', 1, 'Client', 10, 'L', null),
  ('BILLBATCHSRV', 2, 'Client Name', 28, 'L', null),
  ('BILLBATCHSRV', 3, 'Quotation', 12, 'L', null),
  ('BILLBATCHSRV', 4, 'Billing Reference', 16, 'L', null),
  ('BILLBATCHSRV', 5, 'Service', 9, 'L', null),
  ('BILLBATCHDOC', 0, 'Sel', 3, 'C', 9000),
  ('BILLBATCHDOC', 1, 'Client', 10, 'L', null),
  ('BILLBATCHDOC', 2, 'Kind', 10, 'L', null),
  ('BILLBATCHDOC', 3, 'Number', 19, 'L', null),
  ('BILLBATCHDOC', 4, 'Date', 10, 'C', null),
  ('BILLBATCHDOC', 5, 'Computed', 14, 'L', null),
  ('BILLBATCHDOC', 6, 'Status', 10, 'L', null),
  ('JOBCOST', 0, 'Line', 4, 'R', 11000),
  ('JOBCOST', 1, 'Service Code', 12, 'L', null),
  ('JOBCOST', 2, 'Provider', 12, 'L', null),
  ('JOBCOST', 3, 'Job Date', 10, 'C', null),
  ('JOBCOST', 4, 'UOM', 6, 'C', null),
  ('JOBCOST', 5, 'Quantity', 9, 'R', null),
  ('JOBCOST', 6, 'Unit Rate', 9, 'R', null),
  ('JOBCOST', 7, 'Amount', 9, 'R', null),
  ('JOBCOST', 8, 'Tax %', 6, 'R', null),
  ('JOBCOST', 9, 'Tax', 8, 'R', null),
  ('JOBCOST', 10, 'Total', 9, 'R', null),
  ('JOBCOST', 11, 'Invoice Ref', 12, 'L', null),
  ('JOBCOST', 12, 'Invoice Date', 12, 'C', null),
  ('JOBRATE', 0, 'Line', 4, 'R', 9000),
  ('JOBRATE', 1, 'Service Code', 12, 'L', null),
  ('JOBRATE', 2, 'Provider', 12, 'L', null),
  ('JOBRATE', 3, 'Valid From', 10, 'C', null),
  ('JOBRATE', 4, 'UOM', 6, 'C', null),
  ('JOBRATE', 5, 'Unit Rate', 9, 'R', null),
  ('JOBRATE', 6, 'Valid Till', 10, 'C', null),
  ('WHSE_COST1', 0, 'Cost Code', 10, 'L', 9000),
  ('WHSE_COST1', 1, 'Description', 28, 'L', null),
  ('WHSE_COST1', 2, 'Cost Group', 10, 'L', null),
  ('WHSE_COST1', 3, 'Year', 6, 'C', null),
  ('WHSE_COST1', 4, 'Amount', 11, 'R', null),
  ('WHSE_COST1', 5, 'Simulation', 11, 'R', null),
  ('WHSE_COST2', 0, 'Bill Code', 12, 'L', 7000),
  ('WHSE_COST2', 1, 'Description', 26, 'L', null),
  ('WHSE_COST2', 2, 'Work Unit', 9, 'R', null),
  ('WHSE_COST2', 3, 'Service Cost', 11, 'R', null),
  ('WHSE_COST3', 0, 'Cost Code', 10, 'L', 7000),
  ('WHSE_COST3', 1, 'Description', 24, 'L', null),
  ('WHSE_COST3', 2, 'Cost Group', 10, 'L', null),
  ('WHSE_COST3', 3, 'Zone', 6, 'C', null),
  ('WHSE_COST3', 4, 'Amount', 11, 'R', null),
  ('WHSE_COST3', 5, 'Simulation', 0, 'R', null),
  ('POPUPHELPBILLREF', 0, 'Billing Reference', 16, 'L', 6800),
  ('POPUPHELPBILLREF', 1, 'Status', 9, 'L', null),
  ('POPUPHELPBILLREF', 2, 'From', 10, 'C', null),
  ('POPUPHELPBILLREF', 3, 'To', 10, 'C', null),
  ('POPUPHELPBILLREF', 4, 'Debit Note', 12, 'L', null),
  ('POPUPHELPBILLABLE', 0, 'Document', 14, 'L', 6000),
  ('POPUPHELPBILLABLE', 1, 'Kind', 10, 'L', null),
  ('POPUPHELPBILLABLE', 2, 'Date', 10, 'C', null),
  ('POPUPHELPBILLABLE', 3, 'Status', 9, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('BILLREF', 'popup_bill_ref_get', 'Billing references of a client'),
  ('BILLABLE', 'popup_billable_doc_get', 'Documents of a client waiting for billing')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'DEBIT NOTE', 'Debit note', 'DN', 0, 8)
on conflict do nothing;

-- Warehouse cost items (the value is the item's default cost group) and the
-- cost groups.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('WAREHOUSE COST', 'RENT', 'Warehouse rent', 'STORAGE', 1, 'N'),
  ('WAREHOUSE COST', 'UTILITIES', 'Power and water', 'STORAGE', 2, 'N'),
  ('WAREHOUSE COST', 'RACKING', 'Racking depreciation', 'STORAGE', 3, 'N'),
  ('WAREHOUSE COST', 'STAFF', 'Warehouse staff', 'HANDLING', 4, 'N'),
  ('WAREHOUSE COST', 'FORKLIFT', 'Forklifts and fuel', 'HANDLING', 5, 'N'),
  ('COST TYPE', 'STORAGE', 'Storage cost', null, 1, 'Y'),
  ('COST TYPE', 'HANDLING', 'Handling cost', null, 2, 'N'),
  ('COST TYPE', 'OVERHEAD', 'Overhead', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_ACC_BILLABLE_SERVICE', 'BILLING', 'Billable Services.rpt', null,
   'Billable services of a billing reference (parameters: client, billing reference, user, summary flag)'),
  ('SYSTEM REPORTS', 'SYSRPT - JOB_COSTING', 'BILLING', 'Job Costing.rpt', null,
   'Job costs of a job (parameters: client, job type, job number, job number)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;
