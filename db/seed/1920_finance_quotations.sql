-- The quotation screen's numbering, code lists, billing units, lookups, grid
-- layouts and report.

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'QUOTATION', 'Service quotation', 'QT', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('SERVICE TYPE', 'ADHOC', 'Ad hoc services entered by hand', null, 1, 'Y'),
  ('SERVICE TYPE', 'STORAGE', 'Storage', null, 2, 'N'),
  ('SERVICE TYPE', 'SYSTEM', 'Handling counted from warehouse tasks and orders', null, 3, 'N'),
  ('SERVICE TYPE', 'FIXED', 'Fixed charge per period', null, 4, 'N'),
  ('SERVICE TYPE', 'FLAT', 'Flat charge', null, 5, 'N'),
  ('SERVICE TYPE', 'TRANSPORT', 'Transport', null, 6, 'N'),
  ('BILL PERIOD', 'DAILY', 'Daily', null, 1, 'N'),
  ('BILL PERIOD', 'MONTHLY', 'Monthly', null, 2, 'Y'),
  ('BILL PERIOD', 'AWEEKLY', 'Weekly in arrears', null, 3, 'N'),
  ('BILL PERIOD', 'AMONTHLY', 'Monthly in arrears', null, 4, 'N'),
  ('FREE DAYS', 'DAYS', 'Free days from receipt', null, 1, 'N'),
  ('FREE DAYS', 'PERIOD', 'Free days per billing period', null, 2, 'N'),
  ('MIN_CHARGE_OPTION', 'MIN', 'Minimum charge per computation', null, 1, 'N'),
  ('MIN_CHARGE_OPTION', 'STEP', 'Step charge per tier', null, 2, 'N'),
  ('RATE METHOD', 'FLAT', 'One rate for the whole quantity (the tier it falls in)', null, 1, 'Y'),
  ('RATE METHOD', 'TIERED', 'Each tier''s quantity at its own rate', null, 2, 'N'),
  ('BILL_CALCULATION', 'SUM', 'Sum of the quantities', null, 1, 'Y'),
  ('BILL_CALCULATION', 'AVERAGE', 'Average of the daily quantities', null, 2, 'N'),
  ('BILL_CALCULATION', 'PEAK', 'Highest daily quantity', null, 3, 'N'),
  ('REGION', 'LOCAL', 'Local', null, 1, 'N'),
  ('REGION', 'ASEAN', 'South-East Asia', null, 2, 'N'),
  ('TAX_TYPE', 'SR', 'Standard rated', null, 1, 'Y'),
  ('TAX_TYPE', 'ZR', 'Zero rated', null, 2, 'N'),
  ('TAX_TYPE', 'ES', 'Exempt', null, 3, 'N'),
  ('COST TYPE', 'STORAGE', 'Storage costs', null, 1, 'N'),
  ('COST TYPE', 'HANDLING', 'Handling costs', null, 2, 'N')
on conflict (param_group, param_code) do nothing;

insert into acc_service_bill_uom (bill_type, billing_method, bill_uom, seq_no) values
  ('STORAGE', 'UNIT', 'PLT', 1), ('STORAGE', 'UNIT', 'CTN', 2), ('STORAGE', 'AREA', 'M2', 3),
  ('STORAGE', 'VOLUME', 'M3', 4), ('STORAGE', 'WEIGHT', 'KG', 5), ('STORAGE', 'REVENUE TON', 'RT', 6),
  ('SYSTEM', 'UNIT', 'PLT', 1), ('SYSTEM', 'UNIT', 'CTN', 2), ('SYSTEM', 'ORDERLINE', 'LINE', 3),
  ('SYSTEM', 'DELIVERY', 'DO', 4), ('SYSTEM', 'RECEIPT', 'GRN', 5), ('SYSTEM', 'VOLUME', 'M3', 6),
  ('SYSTEM', 'WEIGHT', 'KG', 7),
  ('ADHOC', 'UNIT', 'CTN', 1), ('ADHOC', 'UNIT', 'HOUR', 2),
  ('TRANSPORT', 'UNIT', 'TRIP', 1), ('TRANSPORT', 'WEIGHT', 'KG', 2)
on conflict (bill_type, billing_method, bill_uom) do nothing;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('QUOTATION', 'popup_quotation_get', 'Service quotations of a company'),
  ('BILL_UOM', 'popup_bill_uom_get', 'Billing units of a service type and billing method'),
  ('BILL_CALCULATION', 'popup_bill_calculation_get', 'Calculation methods of the billing')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

delete from grid_title g where g.grid_key in ('BILLSETUPSRV', 'BILLSETUPRATE', 'BILLSETUPTERM', 'QUOTATION',
  'BILL_UOM', 'BILL_CALCULATION');
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width, fixed_flag) values
  ('BILLSETUPSRV', 0, 'Line', 5, 'R', 15000, 'Y'),
  ('BILLSETUPSRV', 1, 'Service Type', 12, 'L', null, 'N'),
  ('BILLSETUPSRV', 2, 'Billing Group', 12, 'L', null, 'N'),
  ('BILLSETUPSRV', 3, 'Bill Code', 12, 'L', null, 'N'),
  ('BILLSETUPSRV', 4, 'Description', 22, 'L', null, 'N'),
  ('BILLSETUPSRV', 5, 'Period', 9, 'L', null, 'N'),
  ('BILLSETUPSRV', 6, 'Method', 10, 'L', null, 'N'),
  ('BILLSETUPSRV', 7, 'UOM', 6, 'L', null, 'N'),
  ('BILLSETUPSRV', 8, 'Min Charge', 10, 'R', null, 'N'),
  ('BILLSETUPSRV', 9, 'Factor', 7, 'R', null, 'N'),
  ('BILLSETUPSRV', 10, 'Free Option', 11, 'L', null, 'N'),
  ('BILLSETUPSRV', 11, 'Free Days', 10, 'R', null, 'N'),
  ('BILLSETUPSRV', 12, 'Whse Task', 10, 'L', null, 'N'),
  ('BILLSETUPSRV', 13, 'Next Compute', 13, 'L', null, 'N'),
  ('BILLSETUPRATE', 0, 'Tier Greater Than', 16, 'R', 9000, 'Y'),
  ('BILLSETUPRATE', 1, 'Tier To', 10, 'R', null, 'N'),
  ('BILLSETUPRATE', 2, 'Unit Rate', 10, 'R', null, 'N'),
  ('BILLSETUPRATE', 3, 'Fixed Amount', 13, 'R', null, 'N'),
  ('BILLSETUPRATE', 4, 'Percent', 8, 'R', null, 'N'),
  ('BILLSETUPRATE', 5, 'Price Type', 10, 'L', null, 'N'),
  ('BILLSETUPRATE', 6, 'Order Type', 10, 'L', null, 'N'),
  ('BILLSETUPRATE', 7, 'Grade', 10, 'L', null, 'N'),
  ('BILLSETUPTERM', 0, 'Line', 5, 'R', 12000, 'Y'),
  ('BILLSETUPTERM', 1, 'Terms and Conditions', 90, 'L', null, 'N'),
  ('QUOTATION', 0, 'Quotation Ref', 12, 'L', 7000, 'N'),
  ('QUOTATION', 1, 'Client', 10, 'L', null, 'N'),
  ('QUOTATION', 2, 'Status', 10, 'L', null, 'N'),
  ('QUOTATION', 3, 'Valid From', 10, 'L', null, 'N'),
  ('QUOTATION', 4, 'Valid Till', 10, 'L', null, 'N'),
  ('BILL_UOM', 0, 'UOM', 8, 'L', 4000, 'N'),
  ('BILL_UOM', 1, 'Billing Method', 14, 'L', null, 'N'),
  ('BILL_CALCULATION', 0, 'Calculation', 12, 'L', 5000, 'N'),
  ('BILL_CALCULATION', 1, 'Description', 30, 'L', null, 'N');

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - Services Quotation', 'BILLING', 'Services Quotation.rpt', null,
   'A service quotation with its lines, rate tiers and terms (company, client or ALL, quotation, user ID)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;
