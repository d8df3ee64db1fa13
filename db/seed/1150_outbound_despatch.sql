-- Despatch and proof of delivery: settings, order filters, statuses, grid
-- layouts and the despatch documents.

insert into system_config (cfg_code, cfg_value, description) values
  ('DESPATCH_UNPICK_LEVEL', '40', 'Lowest access level that may unpick lines, pallets and orders on the despatch screen'),
  ('DELIVERY LOGSERVICE', 'N', 'N: Save confirms deliveries on the delivery confirmation screen')
on conflict (cfg_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('SO_SELECT', 'CUSTOMER', 'Customer', null, 1, 'N'),
  ('SO_SELECT', 'ROUTE', 'Route', null, 2, 'N'),
  ('SO_SELECT', 'CARRIER', 'Carrier', null, 3, 'N'),
  ('SO_SELECT', 'ORDER TYPE', 'Order type', null, 4, 'N'),
  ('SO_SELECT', 'DELIVERY DATE', 'Delivery date', null, 5, 'N'),
  ('SO_SELECT', 'DESPATCH', 'Despatch station', null, 6, 'N'),
  ('DELIVERY_SO_STATUS', 'DO PRINT', 'Delivery order printed, awaiting proof of delivery', null, 1, 'Y'),
  ('DELIVERY_SO_STATUS', 'CLOSED', 'Delivered', null, 2, 'N'),
  ('DELIVERY_SO_STATUS', 'OPEN', 'Transport order open', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('DELIVERYSO', 0, 'Sel', 4, 'C', 11500),
  ('DELIVERYSO', 1, 'Warehouse', 10, 'L', null),
  ('DELIVERYSO', 2, 'Sales Order', 14, 'L', null),
  ('DELIVERYSO', 3, 'Customer', 11, 'L', null),
  ('DELIVERYSO', 4, 'Customer Name', 22, 'L', null),
  ('DELIVERYSO', 5, 'Delivery Date', 13, 'C', null),
  ('DELIVERYSO', 6, 'Status', 12, 'C', null),
  ('DELIVERYSO', 7, 'Customs', 8, 'C', null),
  ('DELIVERYSO', 8, 'Permit #', 12, 'L', null),
  ('DELIVERYSO', 9, 'Reference', 12, 'L', null),
  ('DELIVERYSO', 10, 'Route', 8, 'L', null),
  ('DELIVERYSO', 11, 'Carrier', 8, 'L', null),
  ('DELIVERYSO', 12, 'Order Type', 10, 'L', null),
  ('DELIVERYSO', 13, 'Load Session', 18, 'L', null),
  ('DELIVERYPLT', 0, 'Sel', 4, 'C', 11500),
  ('DELIVERYPLT', 1, 'Client', 7, 'L', null),
  ('DELIVERYPLT', 2, 'Sales Order', 13, 'L', null),
  ('DELIVERYPLT', 3, 'Description', 22, 'L', null),
  ('DELIVERYPLT', 4, 'Product ID', 13, 'L', null),
  ('DELIVERYPLT', 5, 'Pallet', 12, 'L', null),
  ('DELIVERYPLT', 6, '', 2, 'L', null),
  ('DELIVERYPLT', 7, 'Customer', 10, 'L', null),
  ('DELIVERYPLT', 8, 'Quantity', 8, 'R', null),
  ('DELIVERYPLT', 9, 'Location', 10, 'L', null),
  ('DELIVERYPLT', 10, 'Lot #', 10, 'L', null),
  ('DELIVERYPLT', 11, 'Expiry', 10, 'C', null),
  ('DELIVERYPLT', 12, 'Rec #', 8, 'R', null),
  ('DELIVERYPICKED', 0, 'Client', 7, 'L', 11500),
  ('DELIVERYPICKED', 1, 'Customer', 10, 'L', null),
  ('DELIVERYPICKED', 2, 'Line #', 6, 'R', null),
  ('DELIVERYPICKED', 3, 'Sales Order', 13, 'L', null),
  ('DELIVERYPICKED', 4, 'Pallet', 12, 'L', null),
  ('DELIVERYPICKED', 5, 'Product ID', 13, 'L', null),
  ('DELIVERYPICKED', 6, 'UOM', 6, 'C', null),
  ('DELIVERYPICKED', 7, 'Picked', 8, 'R', null),
  ('DELIVERYPICKED', 8, 'Description', 22, 'L', null),
  ('DELIVERYPICKED', 9, 'Location', 10, 'L', null),
  ('DELIVERYPICKED', 10, 'Lot #', 10, 'L', null),
  ('DELIVERYPICKED', 11, 'Expiry', 10, 'C', null),
  ('DELIVERYPICKED', 12, 'Grade', 6, 'C', null),
  ('DELIVERYPICKED', 13, 'Line Key', 8, 'R', null),
  ('DELIVERYDOSO', 0, 'Client', 8, 'L', 8000),
  ('DELIVERYDOSO', 1, 'Customer', 10, 'L', null),
  ('DELIVERYDOSO', 2, 'Delivery Order', 14, 'L', null),
  ('DELIVERYDOSO', 3, 'Sales Order', 14, 'L', null),
  ('DELIVERYCFMHEADER', 0, 'Order #', 14, 'L', 11500),
  ('DELIVERYCFMHEADER', 1, 'Sales Order', 14, 'L', null),
  ('DELIVERYCFMHEADER', 2, 'Customer', 10, 'L', null),
  ('DELIVERYCFMHEADER', 3, 'Customer Name', 22, 'L', null),
  ('DELIVERYCFMHEADER', 4, 'Despatch Date', 13, 'C', null),
  ('DELIVERYCFMHEADER', 5, 'Delivery Date', 13, 'C', null),
  ('DELIVERYCFMHEADER', 6, 'Status', 9, 'C', null),
  ('DELIVERYCFMDODETAIL', 0, 'Line #', 6, 'R', 11500),
  ('DELIVERYCFMDODETAIL', 1, 'Product ID', 13, 'L', null),
  ('DELIVERYCFMDODETAIL', 2, 'Description', 22, 'L', null),
  ('DELIVERYCFMDODETAIL', 3, 'UOM', 6, 'C', null),
  ('DELIVERYCFMDODETAIL', 4, 'Quantity', 8, 'R', null),
  ('DELIVERYCFMDODETAIL', 5, 'Pallet', 12, 'L', null),
  ('DELIVERYCFMDODETAIL', 6, 'Lot #', 10, 'L', null),
  ('DELIVERYCFMDODETAIL', 7, 'Expiry', 10, 'C', null),
  ('DELIVERYCFMDODETAIL', 8, 'Grade', 6, 'C', null),
  ('DELIVERYCFMDODETAIL', 9, 'SO Line', 7, 'R', null),
  ('DELIVERYCFMTODETAIL', 0, 'Line #', 6, 'R', 11500),
  ('DELIVERYCFMTODETAIL', 1, 'Product ID', 13, 'L', null),
  ('DELIVERYCFMTODETAIL', 2, 'Description', 22, 'L', null),
  ('DELIVERYCFMTODETAIL', 3, 'UOM', 6, 'C', null),
  ('DELIVERYCFMTODETAIL', 4, 'Ordered', 8, 'R', null),
  ('DELIVERYCFMTODETAIL', 5, 'Despatched', 11, 'R', null),
  ('QUERYDELIVERY', 0, 'Delivery Order', 14, 'L', 6000),
  ('QUERYDELIVERY', 1, 'Status', 9, 'C', null),
  ('QUERYDELIVERY', 2, 'Despatch Date', 13, 'C', null),
  ('QUERYDELIVERY', 3, 'Load', 16, 'L', null),
  ('QUERYDOSERIAL', 0, 'Delivery Order', 14, 'L', 9000),
  ('QUERYDOSERIAL', 1, 'Product ID', 13, 'L', null),
  ('QUERYDOSERIAL', 2, 'Serial #', 18, 'L', null),
  ('QUERYDOSERIAL', 3, 'Pallet', 12, 'L', null),
  ('DESPATCHPALLET', 0, 'License Tag', 12, 'L', 7000),
  ('DESPATCHPALLET', 1, 'Height (mm)', 11, 'R', null),
  ('DESPATCHPALLET', 2, 'Depth (mm)', 11, 'R', null),
  ('DESPATCHPALLET', 3, 'Width (mm)', 11, 'R', null),
  ('DESPATCHPALLET', 4, 'Weight (kg)', 11, 'R', null),
  ('DESPATCHPALLET', 5, 'Packing Type', 12, 'C', null),
  ('DESPATCHPALLET', 6, 'Pack Count', 10, 'R', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- The label screen's sales order lines, from its sixth column on (the first
-- five are the output layouts'), and the delivery confirmation's: both are
-- get_sales_details answering the lines as the sales order screen shows
-- them, so they take its titles.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select 'LABELPRINT', g.col_no, g.col_title, g.col_width, g.col_align, null
  from grid_title g where g.grid_key = 'SOENT01' and g.col_no >= 5
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select 'DELIVERYCFMSODETAIL', g.col_no, g.col_title, g.col_width, g.col_align, case when g.col_no = 0 then 11500 end
  from grid_title g where g.grid_key = 'SOENT01'
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_PACKING2', 'SALES ORDERS', 'Packing List.rpt', null,
   'Packing list of a despatched order (parameters: client, sales order, load session)'),
  ('SYSTEM REPORTS', 'REPORT_PICKS_LABEL', 'SALES ORDERS', 'Despatch Label.rpt', null,
   'Despatch labels of an order (parameters: client, sales order, load session)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('LOADSESSION', 'Despatch Load', 'STRING', 'The session number of a despatch load')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  cross join (values (1, 'CLIENT'), (2, 'SALESORDER'), (3, 'LOADSESSION')) as p (seq, code)
 where m.report_name in ('REPORT_TEMPLATE_PACKING2', 'REPORT_PICKS_LABEL')
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_despatch_pack', 'Packing list and despatch labels of an order on a despatch load')
on conflict do nothing;
