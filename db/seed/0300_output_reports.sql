-- Reports and labels: configuration keys, parameter codes and the reports
-- the system ships in its catalogue (templates under reports/).

insert into system_config (cfg_code, cfg_value, description) values
  ('PRINTER_APP_DEFAULT', '', 'Printer of reports whose output printer is RPTPRINTER (empty: the current printer)'),
  ('PRINTERCHANGE', 'N', 'The reports menu lets users choose another printer (Y/N)'),
  ('EMAIL_SENDER_NAME', '', 'Sender name of e-mails'),
  ('EMAIL_SENDER_EMAILADDRESS', '', 'Sender address of e-mails')
on conflict (cfg_code) do nothing;

-- What each parameter code means in the reports menu. Types: STRING, NUMBER,
-- DATE, PARAMETER (a code list named by the code) or LOOKUP (the lookup of
-- the code's name).
insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('CLIENT', 'Client', 'LOOKUP', 'Client code; blank or ALL CLIENTS for every client'),
  ('COMPANY', 'Company', 'LOOKUP', null),
  ('WAREHOUSE', 'Warehouse', 'LOOKUP', null),
  ('WHSE_ZONE', 'Zone', 'LOOKUP', null),
  ('CUSTOMER', 'Customer', 'LOOKUP', null),
  ('ITEM', 'Item', 'LOOKUP', null),
  ('LOCATION', 'Location', 'LOOKUP', null),
  ('LOCATION FR', 'Location From', 'LOOKUP', null),
  ('LOCATION TO', 'Location To', 'LOOKUP', null),
  ('PALLET FROM', 'Pallet From', 'LOOKUP', null),
  ('PALLET TO', 'Pallet To', 'LOOKUP', null),
  ('PALLET NO', 'Pallet', 'LOOKUP', null),
  ('RECEIPT', 'Receipt', 'LOOKUP', null),
  ('SALESORDER', 'Sales Order', 'LOOKUP', null),
  ('DELIVERY ORDER', 'Delivery Order', 'LOOKUP', null),
  ('PURCHASE ORDER', 'Purchase Order', 'LOOKUP', null),
  ('STOCKTAKE', 'Stocktake', 'LOOKUP', null),
  ('MOVEMENT', 'Movement', 'LOOKUP', null),
  ('WORK ORDER', 'Works Order', 'LOOKUP', null),
  ('OPERATOR', 'Operator', 'LOOKUP', null),
  ('ACTIVITY', 'Activity', 'LOOKUP', null),
  ('BILLREF', 'Billing Reference', 'LOOKUP', null),
  ('FYR', 'Financial Year', 'LOOKUP', null),
  ('DATE FROM', 'Date From', 'DATE', 'First day of the period'),
  ('DATE TO', 'Date To', 'DATE', 'Last day of the period'),
  ('USER ID', 'User ID', 'STRING', 'Blank for every user'),
  ('USERGROUP', 'User Group', 'STRING', null),
  ('REPORT TYPE', 'Report Type', 'STRING', 'SITE REPORTS, VANTREL REPORTS, DADARI REPORTS, SYSTEM REPORTS; blank for all'),
  ('REPORT GROUP', 'Report Group', 'PARAMETER', null),
  ('LABEL NAME', 'Label Name', 'STRING', null),
  ('QTY', 'Quantity', 'NUMBER', null)
on conflict (param_code) do update
   set param_desc = excluded.param_desc, param_type = excluded.param_type, param_tooltip = excluded.param_tooltip;

-- The shipped reports. Sites keep their own reports under "SITE REPORTS".
insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('VANTREL REPORTS', 'Report History', 'SYSTEM ADMINISTRATION', 'Report History.rpt', null,
   'Report runs of a period by user, with the printers they went to'),
  ('VANTREL REPORTS', 'Report Catalogue', 'SYSTEM ADMINISTRATION', 'Report Catalogue.rpt', null,
   'The reports of the catalogue by type and group, with their parameters'),
  ('VANTREL REPORTS', 'Data Repair Log', 'SYSTEM ADMINISTRATION', 'Data Repair Log.rpt', null,
   'Stored rows an upgrade repaired, or kept though they name nothing'),
  ('VANTREL REPORTS', 'Label Definitions', 'LABELS', 'Label Definitions.rpt', null,
   'Label definitions of a client: template, vendor, customer and the fields printed'),
  ('VANTREL REPORTS', 'Stock By Location', 'INVENTORY', 'Stock By Location.rpt', null,
   'Stock on hand of a client by warehouse and location, with reserved and available quantities'),
  ('SYSTEM REPORTS', 'SYSRPT - PALLET LABEL', 'LABELS', 'Barcode Label - Pallet.rpt', null,
   'Pallet labels of the label printing utility (first parameter: the user ID)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('Report History', 1, 'DATE FROM', 'M'),
               ('Report History', 2, 'DATE TO', 'M'),
               ('Report History', 3, 'USER ID', 'O'),
               ('Report Catalogue', 1, 'REPORT TYPE', 'O'),
               ('Label Definitions', 1, 'CLIENT', 'O'),
               ('Stock By Location', 1, 'CLIENT', 'M'),
               ('Stock By Location', 2, 'WAREHOUSE', 'O'),
               ('SYSRPT - PALLET LABEL', 1, 'USER ID', 'D')) as p (report, seq, code, flag)
  join report_master m on m.report_name = p.report
on conflict (report_id, param_seq) do nothing;

-- The system administrators run every shipped report from the menu.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select g.groupid, report_access_kind(m.report_type), m.report_name, 'Y', 'SYSTEM'
  from report_master m
  join user_group g on g.groupid = 'ADMINISTRATORS'
 where m.report_type <> 'SYSTEM REPORTS'
on conflict (groupid, access_kind, code) do nothing;
