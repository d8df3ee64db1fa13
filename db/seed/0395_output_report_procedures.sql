-- Data procedures the shipped report templates name: a template's procedure
-- runs only when it is listed here for reports.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'barcode_receipt_get', 'Receipt pallet labels'),
  ('REPORT', 'label_user_get', 'Labels queued by the user'),
  ('REPORT', 'rpt_customer_list', 'Customer list'),
  ('REPORT', 'rpt_customer_parts_list', 'Customer parts list'),
  ('REPORT', 'rpt_data_repair_log', 'Data repair log'),
  ('REPORT', 'rpt_delivery_instruction', 'Delivery instruction'),
  ('REPORT', 'rpt_label_definitions', 'Label definitions'),
  ('REPORT', 'rpt_product_price_list', 'Product price list'),
  ('REPORT', 'rpt_receipt_note', 'Goods received note and receipt documents'),
  ('REPORT', 'rpt_report_catalogue', 'Report catalogue'),
  ('REPORT', 'rpt_report_catalogue_parameters', 'Report catalogue parameters'),
  ('REPORT', 'rpt_report_history', 'Report history'),
  ('REPORT', 'rpt_stock_by_location', 'Stock by location'),
  ('REPORT', 'rpt_stock_maintenance', 'Stock maintenance')
on conflict do nothing;
