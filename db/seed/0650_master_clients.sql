-- Client, customer and supplier screens: grid layouts, code lists, the
-- parameter groups of the parameter editor and the parameters they define.

-- Grid layouts (widths in characters). The list answers carry the whole
-- record; the columns after the shown ones are hidden.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('CLIENTPROFILE', 0, 'Client', 12, 'L', 7200), ('CLIENTPROFILE', 1, 'Client Name', 30, 'L', null),
  ('CLIENTPROFILE', 2, 'Access', 7, 'C', null), ('CLIENTPROFILE', 3, 'Status', 9, 'L', null),
  ('CLIENTPROFILE', 4, 'Contact Person', 20, 'L', null), ('CLIENTPROFILE', 5, 'Telephone', 15, 'L', null),
  ('CLIENTPROFILE', 6, 'Town', 15, 'L', null), ('CLIENTPROFILE', 7, 'Country', 8, 'L', null),
  ('CLIENTSTOCKOWNER', 0, 'Stock Owner', 12, 'L', 7200), ('CLIENTSTOCKOWNER', 1, 'Name', 30, 'L', null),
  ('CLIENTSTOCKOWNER', 2, 'Remark', 30, 'L', null),
  ('CUSTPROFILER1', 0, 'Customer', 14, 'L', 7200), ('CUSTPROFILER1', 1, 'Customer Name', 30, 'L', null),
  ('CUSTPROFILER1', 2, 'Status', 9, 'L', null), ('CUSTPROFILER1', 3, 'Short Name', 12, 'L', null),
  ('CUSTPROFILER1', 4, 'Town', 15, 'L', null), ('CUSTPROFILER1', 5, 'Country', 8, 'L', null),
  ('CUSTPROFILER1', 6, 'Telephone', 15, 'L', null), ('CUSTPROFILER1', 7, 'Contact Person', 20, 'L', null),
  ('CUSTPROFILER2', 0, 'Delivery', 14, 'L', 7200), ('CUSTPROFILER2', 1, 'Deliver To', 30, 'L', null),
  ('CUSTPROFILER2', 2, 'Town', 15, 'L', null), ('CUSTPROFILER2', 3, 'Country', 8, 'L', null),
  ('CUSTPROFILER2', 4, 'Route', 10, 'L', null), ('CUSTPROFILER2', 5, 'Drop', 5, 'R', null),
  ('CUSTPROFILER3', 0, 'Reference', 14, 'L', 7200), ('CUSTPROFILER3', 1, 'Valid Till', 11, 'C', null),
  ('CUSTPROFILER3', 2, 'Instruction', 40, 'L', null), ('CUSTPROFILER3', 3, 'Type', 10, 'L', null),
  ('CUSTPROFILER3', 4, 'Status', 9, 'L', null), ('CUSTPROFILER3', 5, 'Updated By', 11, 'L', null),
  ('CUSTPROFILER3', 6, 'Updated', 16, 'L', null),
  ('UDFPARAM', 0, 'Parameter', 24, 'L', 7200), ('UDFPARAM', 1, 'Description', 30, 'L', null),
  ('UDFPARAM', 2, 'Default', 7, 'C', null), ('UDFPARAM', 3, 'Value', 25, 'L', null),
  ('UDFPARAM', 4, 'Type', 9, 'L', null)
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
      form_width = excluded.form_width;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align)
select k.grid_key, g, '-', 0, 'L'
from (values ('CLIENTPROFILE', 8, 54), ('CUSTPROFILER1', 8, 41), ('CUSTPROFILER2', 6, 18)) k(grid_key, first_no, last_no),
     generate_series(k.first_no, k.last_no) g
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;

-- Code lists of the screens.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('CUST_DELIVERY', 'PICKING', 'Picking', null, 1, 'Y'),
  ('CUST_DELIVERY', 'PACKING', 'Packing', null, 2, 'N'),
  ('CUST_DELIVERY', 'DELIVERY', 'Delivery', null, 3, 'N'),
  ('SUPPLIER_TYPE', 'LOCAL', 'Local supplier', null, 1, 'Y'),
  ('SUPPLIER_TYPE', 'OVERSEAS', 'Overseas supplier', null, 2, 'N'),
  ('DESPATCH_OPTION', 'DELIVERY', 'Deliver to customer', null, 1, 'Y'),
  ('DESPATCH_OPTION', 'COLLECT', 'Customer collects', null, 2, 'N'),
  -- The tabs of the parameter editor: code = parameter group, description =
  -- the tab's caption, value = its tooltip.
  ('CLT_UDF_GROUP', 'CLIENT_PARAMETER', 'Client Parameters', 'General parameters of the client', 1, 'N'),
  ('CLT_UDF_GROUP', 'CLIENT_INTERFACE', 'Interface', 'Interface files of the client', 2, 'N'),
  ('CLT_UDF_GROUP', 'EMAIL_PARAMETER', 'E-mail', 'E-mail advice of the client', 3, 'N'),
  ('CLT_UDF_GROUP', 'CLT_REPORT_FLAG', 'Reports', 'Report templates and printers', 4, 'N'),
  ('CLT_UDF_GROUP', 'CLIENT_LABEL', 'Labels', 'Label templates of the client', 5, 'N'),
  ('CLT_UDF_GROUP', 'BILL GROUP', 'Billing Groups', 'Billing groups of the client', 6, 'N'),
  ('CLT_UDF_GROUP', 'GRADE_ZONE', 'Grade Zones', 'Storage zone of each grade', 7, 'N'),
  ('CUST_UDF_GROUP', 'CUSTOMER_PARAMETER', 'Customer Parameters', 'General parameters of the customer', 1, 'N'),
  ('CUST_UDF_GROUP', 'CUST_REPORT_FLAG', 'Reports', 'Report templates of the customer', 2, 'N'),
  ('COMPANY_UDF_GROUP', 'COMPANY_PARAMETER', 'Company Parameters', 'Parameters of the billing company', 1, 'N')
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, param_value = excluded.param_value, seq_no = excluded.seq_no;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_PARAMETER', 'DEFAULT_LOCATION_ASSIGN', 'Default location assignment', 'TEXT', null, 1),
  ('CLIENT_PARAMETER', 'DEFAULT RCPTTYPE', 'Default receipt type', 'TEXT', null, 2),
  ('CLIENT_PARAMETER', 'INVENTORY_PRICING', 'Inventory pricing', 'TEXT', null, 3),
  ('CLIENT_PARAMETER', 'ITEM_PICK_UOM_DEFAULT', 'Default pick unit of measure', 'TEXT', null, 4),
  ('CLIENT_PARAMETER', 'LANGUAGE', 'Document language', 'TEXT', null, 5),
  ('CLIENT_PARAMETER', 'STOCK_OWNER', 'Default stock owner', 'TEXT', null, 6),
  ('CLIENT_PARAMETER', 'CLIENT_GROUP', 'Client group entity', 'TEXT', null, 7),
  ('CLIENT_PARAMETER', 'WHSE_PRIMARY_SO', 'Primary warehouse for sales orders', 'TEXT', null, 8),
  ('CLIENT_PARAMETER', 'WHSE_PRIMARY_RECEIPT', 'Primary warehouse for receipts', 'TEXT', null, 9),
  ('CLIENT_PARAMETER', 'JOB_COSTING', 'Job costing on receipts', 'BOOLEAN', null, 10),
  ('CLIENT_PARAMETER', 'CLEAR_CHECKIN', 'Clear check-in station after each line', 'BOOLEAN', null, 11),
  ('CLIENT_PARAMETER', 'CLEAR_ITEMDATA', 'Clear item data after each line', 'BOOLEAN', null, 12),
  ('CLIENT_PARAMETER', 'GST_PERCENT', 'GST percentage', 'NUMERIC', null, 13),
  ('CLIENT_INTERFACE', 'INTERFACE_EXPORT_METHOD', 'Export method (QUEUE, CONSOL or file)', 'TEXT', null, 1),
  ('CLIENT_INTERFACE', 'ORDER_CONFIRM_IN', 'Receipt export procedure', 'TEXT', 'ORDER_CONFIRM_IN', 2),
  ('CLIENT_INTERFACE', 'EXPORT_RECEIPT', 'Receipt export file prefix', 'TEXT', null, 3),
  ('CLIENT_INTERFACE', 'EXPORT_FILE_EXT', 'Export file extension', 'TEXT', null, 4),
  ('CLIENT_INTERFACE', 'FTP_EXPORT', 'Export folder', 'TEXT', null, 5),
  ('CLIENT_INTERFACE', 'FTP_IMPORT', 'Import folder', 'TEXT', null, 6),
  ('CLIENT_INTERFACE', 'DESPATCH_OPTION', 'Despatch option', 'TEXT', null, 7),
  ('EMAIL_PARAMETER', 'EMAIL_ENABLED', 'E-mail advice enabled', 'BOOLEAN', null, 1),
  ('EMAIL_PARAMETER', 'EMAIL_QUEUE', 'Queue e-mail advice', 'BOOLEAN', null, 2),
  ('EMAIL_PARAMETER', 'EMAIL_RECEIPT_PROCEDURE', 'Receipt advice procedure', 'TEXT', 'EMAIL_DOCUMENT', 3),
  ('CLT_REPORT_FLAG', 'PRINTER_APP_DEFAULT', 'Default printer', 'TEXT', null, 1),
  ('CLT_REPORT_FLAG', 'REPORT_GRN', 'Goods received note template', 'TEXT', null, 2),
  ('CUSTOMER_PARAMETER', 'DEFAULT_SO_GRADE', 'Default sales order grade', 'TEXT', null, 1),
  ('CUSTOMER_PARAMETER', 'PICK_METHOD', 'Pick method', 'TEXT', null, 2),
  ('CUSTOMER_PARAMETER', 'PICK_METHOD_EXTENSION', 'Pick method extension', 'TEXT', null, 3),
  ('COMPANY_PARAMETER', 'RPT_DEBIT_NOTE', 'Debit note template', 'TEXT', null, 1),
  ('COMPANY_PARAMETER', 'RPT_CREDIT_NOTE', 'Credit note template', 'TEXT', null, 2)
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, value_type = excluded.value_type, proc_purpose = excluded.proc_purpose,
      seq_no = excluded.seq_no;
