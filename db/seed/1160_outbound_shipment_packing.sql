-- Shipment packing: settings, code lists, the "SHIP PACK" lookup and the grid
-- layouts of carton item packing.

insert into system_config (cfg_code, cfg_value, description) values
  ('SHIPMENT_PACKING_REOPEN_LEVEL', '40', 'Lowest access level that may reopen a closed shipment packing')
on conflict (cfg_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('SHIP_PACKING', 'CARTON', 'Carton', null, 1, 'Y'),
  ('SHIP_PACKING', 'BOX', 'Box', null, 2, 'N'),
  ('SHIP_PACKING', 'CRATE', 'Wooden crate', null, 3, 'N'),
  ('SHIP_PACKING', 'BAG', 'Bag', null, 4, 'N'),
  ('SHIP MODE', 'AIR', 'Air freight', null, 1, 'N'),
  ('SHIP MODE', 'SEA', 'Sea freight', null, 2, 'N'),
  ('SHIP MODE', 'ROAD', 'Road', null, 3, 'Y'),
  ('SHIP MODE', 'COURIER', 'Courier', null, 4, 'N')
on conflict do nothing;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('SHIP PACK', 'popup_ship_pack_get', 'Shipment packings of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('CARTONITEMPACK1', 0, 'Attach', 6, 'C', 11500),
  ('CARTONITEMPACK1', 1, 'Sales Order', 14, 'L', null),
  ('CARTONITEMPACK1', 2, 'Delivery Order', 14, 'L', null),
  ('CARTONITEMPACK1', 3, 'Shipment Packing', 17, 'L', null),
  ('CARTONITEMPACK1', 4, 'Customer', 11, 'L', null),
  ('CARTONITEMPACK1', 5, 'Status', 10, 'C', null),
  ('CARTONITEMPACK1', 6, 'Delivery Date', 12, 'C', null),
  ('CARTONITEMPACK1', 7, 'Picked', 9, 'R', null),
  ('CARTONITEMPACK1', 8, 'Packed', 9, 'R', null),
  ('CARTONITEMPACK1', 9, 'Reference', 14, 'L', null),
  ('CARTONITEMPACK2', 0, 'Product ID', 13, 'L', 11500),
  ('CARTONITEMPACK2', 1, 'UOM', 6, 'C', null),
  ('CARTONITEMPACK2', 2, 'To Pack', 9, 'R', null),
  ('CARTONITEMPACK2', 3, 'Grade', 6, 'C', null),
  ('CARTONITEMPACK2', 4, 'Size', 6, 'C', null),
  ('CARTONITEMPACK2', 5, 'Color', 7, 'C', null),
  ('CARTONITEMPACK2', 6, 'Class', 6, 'C', null),
  ('CARTONITEMPACK2', 7, 'Batch', 10, 'L', null),
  ('CARTONITEMPACK2', 8, 'Lot', 10, 'L', null),
  ('CARTONITEMPACK2', 9, 'Custom Lot', 10, 'L', null),
  ('CARTONITEMPACK2', 10, 'Expiry', 11, 'C', null),
  ('CARTONITEMPACK2', 11, 'Production', 11, 'C', null),
  ('CARTONITEMPACK2', 12, 'Supplier', 10, 'L', null),
  ('CARTONITEMPACK2', 13, 'Description', 22, 'L', null),
  ('CARTONITEMPACK2', 14, 'Picked', 9, 'R', null),
  ('CARTONITEMPACK2', 15, 'Packed', 9, 'R', null),
  ('CARTONITEMPACKED', 0, 'Product ID', 13, 'L', 11500),
  ('CARTONITEMPACKED', 1, 'UOM', 6, 'C', null),
  ('CARTONITEMPACKED', 2, 'Packed', 9, 'R', null),
  ('CARTONITEMPACKED', 3, 'Grade', 6, 'C', null),
  ('CARTONITEMPACKED', 4, 'Size', 6, 'C', null),
  ('CARTONITEMPACKED', 5, 'Color', 7, 'C', null),
  ('CARTONITEMPACKED', 6, 'Class', 6, 'C', null),
  ('CARTONITEMPACKED', 7, 'Batch', 10, 'L', null),
  ('CARTONITEMPACKED', 8, 'Lot', 10, 'L', null),
  ('CARTONITEMPACKED', 9, 'Custom Lot', 10, 'L', null),
  ('CARTONITEMPACKED', 10, 'Expiry', 11, 'C', null),
  ('CARTONITEMPACKED', 11, 'Production', 11, 'C', null),
  ('CARTONITEMPACKED', 12, 'Supplier', 10, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- The packing list and the carton and pallet labels of a shipment packing.
insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_PACKING', 'SALES ORDERS', 'Shipment Packing List.rpt', null,
   'Packing list of a shipment packing (parameters: client, shipment packing, user)'),
  ('SYSTEM REPORTS', 'LABEL_SHIP_PACK_CARTON', 'SALES ORDERS', 'Shipment Carton Label.rpt', null,
   'Carton label of a shipment packing (parameters: client, shipment packing, carton)'),
  ('SYSTEM REPORTS', 'LABEL_SHIP_PACK_PALLET', 'SALES ORDERS', 'Shipment Pallet Label.rpt', null,
   'Pallet label of a shipment packing (parameters: client, shipment packing, pallet)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('SHIPMENT PACKING', 'Shipment Packing', 'STRING', 'The number of a shipment packing'),
  ('USER', 'User ID', 'STRING', null),
  ('CARTON', 'Carton Number', 'STRING', null),
  ('PALLET', 'Pallet Number', 'STRING', 'A pallet number as shown, without its check suffix')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  join (values ('REPORT_TEMPLATE_PACKING', 1, 'CLIENT'), ('REPORT_TEMPLATE_PACKING', 2, 'SHIPMENT PACKING'),
               ('REPORT_TEMPLATE_PACKING', 3, 'USER'),
               ('LABEL_SHIP_PACK_CARTON', 1, 'CLIENT'), ('LABEL_SHIP_PACK_CARTON', 2, 'SHIPMENT PACKING'),
               ('LABEL_SHIP_PACK_CARTON', 3, 'CARTON'),
               ('LABEL_SHIP_PACK_PALLET', 1, 'CLIENT'), ('LABEL_SHIP_PACK_PALLET', 2, 'SHIPMENT PACKING'),
               ('LABEL_SHIP_PACK_PALLET', 3, 'PALLET')) as p (report, seq, code) on p.report = m.report_name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_shipment_packing', 'Packing list of a shipment packing'),
  ('REPORT', 'rpt_shipment_carton_label', 'Carton label of a shipment packing'),
  ('REPORT', 'rpt_shipment_pallet_label', 'Pallet label of a shipment packing')
on conflict do nothing;
