-- The pages of the system configuration screen: its eleven own pages (the
-- parameter pages follow from the "CONFIG_PAGE" parameter group), the
-- installation setting of the second user who may change the user-defined
-- field lists, and the grid layouts of the screen.

delete from config_page
 where page_code in ('COMPANY', 'DOCREF', 'ORDERTYPE', 'CALENDAR', 'REPORTPROC', 'TASKPRIORITY', 'UOM', 'DEVICE');
insert into config_page (page_code, page_title, seq) values
  ('CONFIGURATION', 'System Configuration', 10),
  ('COMPANY_DATA', 'Company and Site Information', 20),
  ('LANGUAGE', 'Field Captions', 30),
  ('LANG_GROUP', 'Language Setting', 35),
  ('DOC_REF', 'Document Reference Serials', 40),
  ('ORDER_TYPE', 'Order Types', 50),
  ('WORKDAY', 'Calendar Workdays', 60),
  ('PROCEDURE', 'Report Procedures', 70),
  ('TASKS_SETUP', 'Task Priorities', 80),
  ('PRODUCT_UOM', 'Units of Measure', 90),
  ('DEVICE_REGISTRY', 'Device Registry', 100)
on conflict (page_code) do update set page_title = excluded.page_title, seq = excluded.seq;

insert into system_config (cfg_code, cfg_value, description) values
  ('USER DEFINE USER ID', 'QUORVANT', 'User ID who may change the user-defined field lists besides the support user')
on conflict (cfg_code) do nothing;
update system_config set cfg_group = coalesce(cfg_group, 'SECURITY'), value_type = 'TEXT'
 where cfg_code = 'USER DEFINE USER ID';

-- Parameter pages (a group whose codes are parameter types; the value of a
-- type is the longest code it takes, 0 for the key-field length).
insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('CONFIG_PAGE', 'WMS_PARAMETER', 'WMS Parameters', null, 10),
  ('CONFIG_PAGE', 'USER_DEFINE_WMS', 'User Defined Fields', null, 20),
  ('WMS_PARAMETER', 'COUNTRY', 'Countries', '3', 10),
  ('WMS_PARAMETER', 'STATE', 'States of a Country', '5', 20),
  ('WMS_PARAMETER', 'PAY-TERM', 'Payment Terms', '10', 30),
  ('WMS_PARAMETER', 'GRADE', 'Stock Grades', '10', 40),
  ('WMS_PARAMETER', 'CURRENCY', 'Currencies', '3', 50),
  ('WMS_PARAMETER', 'DEPARTMENT', 'Departments', '10', 60),
  ('WMS_PARAMETER', 'REASONCODE', 'Reason Codes', '10', 70),
  ('WMS_PARAMETER', 'ROUTE', 'Routes', '10', 80),
  ('WMS_PARAMETER', 'ITEM_UDF_ATTRIBUTE', 'Item Attributes', '20', 90),
  ('USER_DEFINE_WMS', 'USER_DEFINE_WMS', 'User Defined Fields (WMS)', '20', 10)
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SYSCONFIGMENU', 0, 'Page', 0, 'L', null),
  ('SYSCONFIGMENU', 1, 'Configuration Page', 22, 'L', null),
  ('SYSCONFIGPARAM', 0, 'Code', 12, 'L', null),
  ('SYSCONFIGPARAM', 1, 'Description', 30, 'L', null),
  ('SYSCONFIGPARAM', 2, 'Value', 12, 'L', null),
  ('SYSCONFIGGRP', 0, 'Group', 16, 'L', null),
  ('SYSCONFIGCFG', 0, 'Group', 0, 'L', null),
  ('SYSCONFIGCFG', 1, 'Key', 20, 'L', null),
  ('SYSCONFIGCFG', 2, 'Description', 64, 'L', null),
  ('SYSCONFIGCFG', 3, 'Value', 16, 'L', null),
  ('SYSCONFIGCFG', 4, 'Type', 8, 'L', null),
  ('SYSCONFIGSTATE', 0, 'Country', 8, 'L', null),
  ('SYSCONFIGSTATE', 1, 'State', 8, 'L', null),
  ('SYSCONFIGSTATE', 2, 'State Name', 30, 'L', null),
  ('SYSCONFIGMTH', 0, 'Month', 14, 'L', null),
  ('SYSCONFIGMTH', 1, 'Work Days', 10, 'R', null),
  ('SYSCONFIGPROC', 0, 'Reference Code', 28, 'L', null),
  ('SYSCONFIGPROC', 1, 'Stored Procedure', 28, 'L', null),
  ('SYSCONFIGPROC', 2, 'Updated By', 12, 'L', null),
  ('SYSCONFIGPROC', 3, 'Last Update', 12, 'L', null)
on conflict (grid_key, col_no) do update set
  col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_parameter_list', 'Parameter list')
on conflict do nothing;
