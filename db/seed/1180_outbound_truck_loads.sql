-- Truck loading and carton sorting: grid layouts, the load reference lookup,
-- the load documents and the invoice.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('TRUCKLOAD', 0, 'Client', 7, 'L', 6000),
  ('TRUCKLOAD', 1, 'Delivery Order', 13, 'L', null),
  ('TRUCKLOAD', 2, 'Despatched', 11, 'C', null),
  ('TRUCKLOAD', 3, 'Customer', 10, 'L', null),
  ('TRUCKLOAD', 4, 'Sales Order', 13, 'L', null),
  ('TRUCKLOAD', 5, 'Invoice', 11, 'L', null),
  ('TRUCKLOAD', 6, 'Customer Name', 20, 'L', null),
  ('TRUCKLOAD', 7, 'Delivery Date', 13, 'C', null),
  ('TRUCKLOAD', 8, 'Route', 7, 'L', null),
  ('TRUCKLOAD', 9, 'Pallets', 6, 'R', null),
  ('TRUCKLOAD', 10, 'Units', 7, 'R', null),
  ('TRUCKLOAD', 11, 'Status', 9, 'C', null),
  ('CARTONPACK', 0, 'Carton', 14, 'L', 4000),
  ('CARTONPACK', 1, 'Quantity', 8, 'R', null),
  ('CARTONPACK', 2, 'On Pallet', 9, 'C', null),
  ('LOAD REFERENCE', 0, 'Load Reference', 14, 'L', 7000),
  ('LOAD REFERENCE', 1, 'Status', 9, 'C', null),
  ('LOAD REFERENCE', 2, 'Warehouse', 10, 'L', null),
  ('LOAD REFERENCE', 3, 'Vehicle', 9, 'L', null),
  ('LOAD REFERENCE', 4, 'Orders', 6, 'R', null),
  ('LOAD REFERENCE', 5, 'Created', 14, 'C', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('LOAD REFERENCE', 'popup_load_reference_get', 'Truck loads of a client and warehouse')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_LM', 'SALES ORDERS', 'Load Manifest.rpt', null,
   'Manifest of a truck load (parameter: load reference)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_CARRIER_ORDER', 'SALES ORDERS', 'Carrier Order.rpt', null,
   'Carrier order of a truck load (parameter: load reference)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_LS', 'SALES ORDERS', 'Load Summary.rpt', null,
   'Summary of a truck load (parameter: load reference)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_INV', 'SALES ORDERS', 'Invoice.rpt', null,
   'Invoice of a delivery order (parameters: client, invoice)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('LOADREF', 'Load Reference', 'STRING', 'The load reference of a truck load'),
  ('INVOICE', 'Invoice', 'STRING', 'An invoice number')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, 1, 'LOADREF', 'M', null
  from report_master m
 where m.report_name in ('REPORT_TEMPLATE_LM', 'REPORT_TEMPLATE_CARRIER_ORDER', 'REPORT_TEMPLATE_LS')
on conflict (report_id, param_seq) do nothing;
insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  cross join (values (1, 'CLIENT'), (2, 'INVOICE')) as p (seq, code)
 where m.report_name = 'REPORT_TEMPLATE_INV'
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_truck_load', 'Manifest, carrier order and summary of a truck load'),
  ('REPORT', 'rpt_invoice', 'Invoice of a delivery order')
on conflict do nothing;
