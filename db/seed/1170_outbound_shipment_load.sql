-- Shipment loading and the packing list: grid layouts (with the shipment
-- packing lookup's) and the container report.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SHIPLOADSO', 0, 'Sel', 4, 'C', 9000),
  ('SHIPLOADSO', 1, 'Sales Order', 14, 'L', null),
  ('SHIPLOADSO', 2, 'Customer', 11, 'L', null),
  ('SHIPLOADSO', 3, 'Delivery Order', 14, 'L', null),
  ('SHIPLOADSO', 4, 'Delivery Date', 13, 'C', null),
  ('SHIPLOADPLT', 0, 'Pallet', 12, 'L', 5600),
  ('SHIPLOADPLT', 1, 'Sales Order', 13, 'L', null),
  ('SHIPLOADPLT', 2, 'Customer', 10, 'L', null),
  ('SHIPLOADPLT', 3, 'Volume (m3)', 12, 'R', null),
  ('SHIPLOADPLT', 4, 'Weight (kg)', 12, 'R', null),
  ('SHIPLOADPLT', 5, 'Container', 12, 'L', null),
  ('DELVRYPACKITEM', 0, 'Line #', 6, 'R', 11500),
  ('DELVRYPACKITEM', 1, 'Row', 5, 'R', null),
  ('DELVRYPACKITEM', 2, 'Rec #', 7, 'R', null),
  ('DELVRYPACKITEM', 3, 'Product ID', 13, 'L', null),
  ('DELVRYPACKITEM', 4, 'UOM', 6, 'C', null),
  ('DELVRYPACKITEM', 5, 'To Pack', 8, 'R', null),
  ('DELVRYPACKITEM', 6, 'Grade', 6, 'C', null),
  ('DELVRYPACKITEM', 7, 'Batch', 10, 'L', null),
  ('DELVRYPACKITEM', 8, 'Lot #', 10, 'L', null),
  ('DELVRYPACKITEM', 9, 'Expiry', 10, 'C', null),
  ('DELVRYPACKITEM', 10, 'Prod Date', 10, 'C', null),
  ('DELVRYPACKITEM', 11, 'Size', 6, 'L', null),
  ('DELVRYPACKITEM', 12, 'Colour', 7, 'L', null),
  ('DELVRYPACKITEM', 13, 'Class', 6, 'L', null),
  ('DELVRYPACKITEM', 14, 'Supplier', 9, 'L', null),
  ('DELVRYPACKITEM', 15, 'Custom Lot', 10, 'L', null),
  ('DELVRYPACKCTN', 0, 'Line #', 6, 'R', 11500),
  ('DELVRYPACKCTN', 1, 'Order #', 13, 'L', null),
  ('DELVRYPACKCTN', 2, 'Order Line', 10, 'R', null),
  ('DELVRYPACKCTN', 3, 'Rec #', 7, 'R', null),
  ('DELVRYPACKCTN', 4, 'Product ID', 13, 'L', null),
  ('DELVRYPACKCTN', 5, 'UOM', 6, 'C', null),
  ('DELVRYPACKCTN', 6, 'Packed', 8, 'R', null),
  ('DELVRYPACKCTN', 7, 'Grade', 6, 'C', null),
  ('DELVRYPACKCTN', 8, 'Batch', 10, 'L', null),
  ('DELVRYPACKCTN', 9, 'Lot #', 10, 'L', null),
  ('DELVRYPACKCTN', 10, 'Expiry', 10, 'C', null),
  ('DELVRYPACKCTN', 11, 'Prod Date', 10, 'C', null),
  ('DELVRYPACKCTN', 12, 'Size', 6, 'L', null),
  ('DELVRYPACKCTN', 13, 'Colour', 7, 'L', null),
  ('DELVRYPACKCTN', 14, 'Class', 6, 'L', null),
  ('DELVRYPACKCTN', 15, 'Supplier', 9, 'L', null),
  ('DELVRYPACKCTN', 16, 'Custom Lot', 10, 'L', null),
  ('POPUPHELPSHIP PACK', 0, 'Shipment No', 14, 'L', 9000),
  ('POPUPHELPSHIP PACK', 1, 'Customer', 11, 'L', null),
  ('POPUPHELPSHIP PACK', 2, 'Ship Date', 10, 'C', null),
  ('POPUPHELPSHIP PACK', 3, 'Status', 11, 'L', null),
  ('POPUPHELPSHIP PACK', 4, 'Remark', 20, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('CONTAINER', 'Container', 'STRING', 'Container number; blank for every container')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_SHIPMENT_CONTAINER', 'SALES ORDERS', 'Shipment Container.rpt', null,
   'Pallets of a shipment by container with volume and weight (parameters: client, container, shipment)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from report_master m
  cross join (values (1, 'CLIENT', 'M'), (2, 'CONTAINER', 'O'), (3, 'SHIPMENT PACKING', 'M')) as p (seq, code, flag)
 where m.report_name = 'REPORT_TEMPLATE_SHIPMENT_CONTAINER'
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_shipment_container', 'Pallets of a shipment by container')
on conflict do nothing;
