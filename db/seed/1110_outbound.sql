-- Sales order entry: order types, number series, configuration keys, the
-- order lines grid, the order lookup and the order documents.

insert into order_type (doc_type, order_type, description, seq_no, order_class) values
  ('SALES', 'RETAIL', 'Retail order (delivery order printed with the picks)', 4, 'RETAIL'),
  ('SALES', 'BONDED', 'Bonded order (bonded grades only)', 5, 'BONDED')
on conflict (doc_type, order_type) do update set order_class = excluded.order_class;
update order_type set order_class = 'NORMAL' where doc_type = 'SALES' and order_class is null;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'SALES ORDER', 'Sales order', 'SO', 0, 8),
  ('DEFAULT', 'DELIVERY ORDER', 'Delivery order', 'DO', 0, 8),
  ('DEFAULT', 'TRANSPORT ORDER', 'Transport order of a sales order', 'TO', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('DEFAULT SOTYPE', 'NORMAL', 'Sales order: order type of a new order'),
  ('SO INVENTORY', 'Y', 'Sales order: show the stock of an entered item and check line quantities against free stock (Y/N)'),
  ('BACKDATE DELIVERY', 'Y', 'Sales order: a delivery date before today may be entered (Y/N)'),
  ('CLEAR4ITEM', 'N', 'Sales order: clear the item code after a line is saved (Y/N)'),
  ('METHODSTOCKQUERY', 'LOCATION', 'Sales order: stock query of a line (PALLET, LOCATION, SIZE-COLOR, or blank for attributes)'),
  ('USERSORELEASE', 'Y', 'Sales order: offer pick generation right after a release (Y/N)')
on conflict (cfg_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SOENT01', 0, 'Line #', 6, 'R', 11500),
  ('SOENT01', 1, 'Product ID', 14, 'L', null),
  ('SOENT01', 2, 'Description', 24, 'L', null),
  ('SOENT01', 3, 'UOM', 6, 'C', null),
  ('SOENT01', 4, 'Quantity', 9, 'R', null),
  ('SOENT01', 5, 'Whole UOM', 11, 'C', null),
  ('SOENT01', 6, 'Whole', 7, 'R', null),
  ('SOENT01', 7, 'Qty (Units)', 10, 'R', null),
  ('SOENT01', 8, 'Allocated', 9, 'R', null),
  ('SOENT01', 9, 'Back Order', 10, 'R', null),
  ('SOENT01', 10, 'Picked', 8, 'R', null),
  ('SOENT01', 11, 'Status', 12, 'L', null),
  ('SOENT01', 12, 'Grade', 6, 'C', null),
  ('SOENT01', 13, 'Lot Number', 11, 'L', null),
  ('SOENT01', 14, 'Batch Number', 13, 'L', null),
  ('SOENT01', 15, 'Expiry Date', 11, 'C', null),
  ('SOENT01', 16, 'Size', 6, 'C', null),
  ('SOENT01', 17, 'Color', 8, 'C', null),
  ('SOENT01', 18, 'Class', 6, 'C', null),
  ('SOENT01', 19, 'Pallet', 12, 'L', null),
  ('SOENT01', 20, 'Location', 11, 'L', null),
  ('SOENT01', 21, 'Currency', 8, 'C', null),
  ('SOENT01', 22, 'Unit Price', 10, 'R', null),
  ('SOENT01', 23, 'Receipt Date', 11, 'C', null),
  ('SOENT01', 24, 'Prod Date', 11, 'C', null),
  ('SOENT01', 25, 'Supplier', 10, 'L', null),
  ('SOENT01', 26, 'Customs Lot', 11, 'L', null),
  ('SOENT01', 27, 'PPQ Packing', 11, 'L', null),
  ('SOENT01', 28, 'PPQ Qty', 8, 'R', null),
  ('SOENT01', 29, 'User Defined', 12, 'L', null),
  ('SOENT01', 30, 'UDF1', 8, 'L', null),
  ('SOENT01', 31, 'UDF2', 8, 'L', null),
  ('SOENT01', 32, 'UDF3', 8, 'L', null),
  ('SOENT01', 33, 'UDF4', 8, 'L', null),
  ('SOENT01', 34, 'UDF5', 8, 'L', null),
  ('SOENT01', 35, 'UDF6', 8, 'L', null),
  ('SOENT01', 36, 'Remark', 16, 'L', null),
  ('SOENT01', 37, 'Discount (%)', 11, 'R', null),
  ('SOENT01', 38, 'GST', 6, 'R', null),
  ('SOENT01', 39, 'Origin', 7, 'C', null),
  ('SOENT01', 40, 'Serial No', 12, 'L', null),
  ('POPUPHELPSALESORDER', 0, 'Sales Order', 14, 'L', 9000),
  ('POPUPHELPSALESORDER', 1, 'Customer', 12, 'L', null),
  ('POPUPHELPSALESORDER', 2, 'Document Ref', 14, 'L', null),
  ('POPUPHELPSALESORDER', 3, 'Date', 10, 'C', null),
  ('POPUPHELPSALESORDER', 4, 'Status', 12, 'L', null),
  ('POPUPHELPSALESORDER', 5, 'Invoice', 12, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('SALESORDER', 'popup_sales_order_get', 'Sales orders of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - SALES ORDER', 'SALES ORDERS', 'Sales Order.rpt', null,
   'Released sales order (parameters: client, sales order)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_SO', 'SALES ORDERS', 'Sales Order.rpt', null,
   'Sales order (parameters: client, sales order)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_DO', 'SALES ORDERS', 'Delivery Order.rpt', null,
   'Delivery order (parameters: client, delivery order)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_PINVOICE', 'SALES ORDERS', 'Delivery Order With Price.rpt', null,
   'Delivery order with prices (parameters: client, delivery order)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  cross join (values (1, 'CLIENT'), (2, 'SALESORDER')) as p (seq, code)
 where m.report_name in ('SYSRPT - SALES ORDER', 'REPORT_TEMPLATE_SO')
on conflict (report_id, param_seq) do nothing;
insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, 3, 'CUSTOMER', 'O', null
  from report_master m
 where m.report_name in ('SYSRPT - SALES ORDER', 'REPORT_TEMPLATE_SO')
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_sales_order', 'Sales order'),
  ('REPORT', 'rpt_delivery_order', 'Delivery order'),
  ('REPORT', 'rpt_so_short_supplied', 'Lines of a sales order released short'),
  ('REPORT', 'rpt_so_short_picked', 'Picks of a sales order confirmed short')
on conflict do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  cross join (values (1, 'CLIENT'), (2, 'DELIVERY ORDER')) as p (seq, code)
 where m.report_name in ('REPORT_TEMPLATE_DO', 'REPORT_TEMPLATE_PINVOICE')
on conflict (report_id, param_seq) do nothing;
