-- Purchase orders, returns advices, receipt scanning, carton labels and
-- putaway by scanner: number series, configuration keys, grid layouts,
-- lookup types, report templates and the procedures those templates read.

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'PURCHASE ORDER', 'Purchase order', 'PO', 0, 8),
  ('DEFAULT', 'MRA', 'Material returns advice', 'MRA', 0, 7)
on conflict (seq_group, seq_code) do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('DEFAULT POTYPE', 'NORMAL', 'Order type of a new purchase order')
on conflict (cfg_code) do nothing;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, seq_no) values
  ('CLIENT_PARAMETER', 'PO_AUTHORISATION', 'Purchase order release needs a second user''s authorisation (Y/N)', 'TEXT', 200)
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('POENTRY', 0, 'Line #', 6, 'R', 11000),
  ('POENTRY', 1, 'Product ID', 14, 'L', null),
  ('POENTRY', 2, 'UOM', 6, 'C', null),
  ('POENTRY', 3, 'Quantity', 9, 'R', null),
  ('POENTRY', 4, 'Grade', 6, 'C', null),
  ('POENTRY', 5, 'Lot Number', 11, 'L', null),
  ('POENTRY', 6, 'Batch Number', 13, 'L', null),
  ('POENTRY', 7, 'Expiry Date', 11, 'C', null),
  ('POENTRY', 8, 'Production Date', 14, 'C', null),
  ('POENTRY', 9, 'Description', 24, 'L', null),
  ('POENTRY', 10, 'Received', 9, 'R', null),
  ('POENTRY', 11, 'Status', 12, 'L', null),
  ('POENTRY', 12, 'Required', 10, 'C', null),
  ('POENTRY', 13, 'Currency', 9, 'C', null),
  ('POENTRY', 14, 'Unit Cost', 10, 'R', null),
  ('POENTRY', 15, 'Owner', 10, 'L', null),
  ('POENTRY', 16, 'Size', 6, 'L', null),
  ('POENTRY', 17, 'Color', 7, 'L', null),
  ('POENTRY', 18, 'Class', 7, 'L', null),
  ('POENTRY', 19, 'Width', 7, 'R', null),
  ('POENTRY', 20, 'Depth', 7, 'R', null),
  ('POENTRY', 21, 'Height', 7, 'R', null),
  ('POENTRY', 22, 'Weight', 7, 'R', null),
  ('POENTRY', 23, 'Line Remark', 20, 'L', null),
  ('POENTRY', 24, 'UDF 1', 8, 'L', null),
  ('POENTRY', 25, 'UDF 2', 8, 'L', null),
  ('POENTRY', 26, 'UDF 3', 8, 'L', null),
  ('POENTRY', 27, 'UDF 4', 8, 'L', null),
  ('POENTRY', 28, 'UDF 5', 8, 'L', null),
  ('POENTRY', 29, 'Whole UOM', 11, 'C', null),
  ('POENTRY', 30, 'Whole Qty', 10, 'R', null),
  ('QUERYPO', 0, 'Line #', 6, 'R', 9500),
  ('QUERYPO', 1, 'Product ID', 14, 'L', null),
  ('QUERYPO', 2, 'UOM', 6, 'C', null),
  ('QUERYPO', 3, 'Open Qty', 9, 'R', null),
  ('QUERYPO', 4, 'Grade', 6, 'C', null),
  ('QUERYPO', 5, 'Lot Number', 11, 'L', null),
  ('QUERYPO', 6, 'Batch Number', 13, 'L', null),
  ('QUERYPO', 7, 'Expiry Date', 11, 'C', null),
  ('QUERYPO', 8, 'Production Date', 14, 'C', null),
  ('QUERYPO', 9, 'Description', 24, 'L', null),
  ('QUERYPO', 10, 'Received', 9, 'R', null),
  ('QUERYPO', 11, 'Status', 12, 'L', null),
  ('QUERYPO', 12, 'Required', 10, 'C', null),
  ('QUERYPO', 13, 'Currency', 9, 'C', null),
  ('QUERYPO', 14, 'Unit Cost', 10, 'R', null),
  ('QUERYPO', 15, 'Owner', 10, 'L', null),
  ('QUERYPO', 16, 'Size', 6, 'L', null),
  ('QUERYPO', 17, 'Color', 7, 'L', null),
  ('QUERYPO', 18, 'Class', 7, 'L', null),
  ('QUERYPO', 19, 'Width', 7, 'R', null),
  ('QUERYPO', 20, 'Depth', 7, 'R', null),
  ('QUERYPO', 21, 'Height', 7, 'R', null),
  ('QUERYPO', 22, 'Weight', 7, 'R', null),
  ('QUERYPO', 23, 'Line Remark', 20, 'L', null),
  ('QUERYPO', 24, 'UDF 1', 8, 'L', null),
  ('QUERYPO', 25, 'UDF 2', 8, 'L', null),
  ('QUERYPO', 26, 'UDF 3', 8, 'L', null),
  ('QUERYPO', 27, 'UDF 4', 8, 'L', null),
  ('QUERYPO', 28, 'UDF 5', 8, 'L', null),
  ('MRAUPDATE', 0, 'Line #', 6, 'R', 9000),
  ('MRAUPDATE', 1, 'Product ID', 14, 'L', null),
  ('MRAUPDATE', 2, 'Description', 26, 'L', null),
  ('MRAUPDATE', 3, 'UOM', 6, 'C', null),
  ('MRAUPDATE', 4, 'Quantity', 9, 'R', null),
  ('MRAUPDATE', 5, 'Line Instruction', 30, 'L', null),
  ('RECEIPTSCAN', 0, '#', 4, 'R', 6500),
  ('RECEIPTSCAN', 1, 'Barcode', 14, 'L', null),
  ('RECEIPTSCAN', 2, 'Product ID', 12, 'L', null),
  ('RECEIPTSCAN', 3, 'Qty', 6, 'R', null),
  ('RECEIPTSCAN', 4, 'Grade', 6, 'C', null),
  ('RECEIPTSCAN', 5, 'Size', 5, 'L', null),
  ('RECEIPTSCAN', 6, 'Color', 5, 'L', null),
  ('RECEIPTSCAN', 7, 'Class', 5, 'L', null),
  ('RECEIPTSCAN', 8, 'Batch', 8, 'L', null),
  ('RECEIPTSCAN', 9, 'Lot', 8, 'L', null),
  ('RECEIPTSCAN', 10, 'Expiry', 9, 'C', null),
  ('RECEIPTSCAN', 11, 'Production', 10, 'C', null),
  ('RECEIPTSCAN', 12, 'Status', 8, 'L', null),
  ('NBPUTAWAYPALLET', 0, 'Pallet', 14, 'L', 9000),
  ('NBPUTAWAYPALLET', 1, 'Location', 12, 'L', null),
  ('NBPUTAWAYPALLET', 2, 'Volume', 8, 'R', null),
  ('NBPUTAWAYPALLET', 3, 'Weight', 8, 'R', null),
  ('NBPUTAWAYPALLET', 4, 'Status', 9, 'L', null),
  ('NBPUTAWAYLINE', 0, 'Line #', 6, 'R', 9000),
  ('NBPUTAWAYLINE', 1, 'Pallet', 12, 'L', null),
  ('NBPUTAWAYLINE', 2, 'Product ID', 12, 'L', null),
  ('NBPUTAWAYLINE', 3, 'UOM', 5, 'C', null),
  ('NBPUTAWAYLINE', 4, 'Qty', 7, 'R', null),
  ('NBPUTAWAYLINE', 5, 'Grade', 6, 'C', null),
  ('NBPUTAWAYLINE', 6, 'Lot', 9, 'L', null),
  ('NBPUTAWAYLINE', 7, 'Batch', 9, 'L', null),
  ('NBPUTAWAYLINE', 8, 'Volume', 7, 'R', null),
  ('NBPUTAWAYLINE', 9, 'Weight', 7, 'R', null),
  ('NBPUTAWAYLINE', 10, 'Location', 10, 'L', null),
  ('NBPUTAWAYLINE', 11, 'Status', 8, 'L', null),
  ('NBPUTAWAYLINE', 12, 'Description', 20, 'L', null),
  ('RECEIPTCARTONLBL', 0, 'Print', 5, 'C', 9000),
  ('RECEIPTCARTONLBL', 1, 'Serial #', 14, 'L', null),
  ('RECEIPTCARTONLBL', 2, 'Carton', 12, 'L', null),
  ('RECEIPTCARTONLBL', 3, 'Product ID', 12, 'L', null),
  ('RECEIPTCARTONLBL', 4, 'Description', 22, 'L', null),
  ('RECEIPTCARTONLBL', 5, 'Pack Qty', 8, 'R', null),
  ('POPUPHELPMRA', 0, 'MRA Reference', 14, 'L', 7500),
  ('POPUPHELPMRA', 1, 'Customer', 12, 'L', null),
  ('POPUPHELPMRA', 2, 'Date', 10, 'C', null),
  ('POPUPHELPMRA', 3, 'Status', 12, 'L', null),
  ('POPUPHELPMRA', 4, 'Delivery Note', 12, 'L', null),
  ('POPUPHELPDELIVERY ORDER', 0, 'Delivery Order', 14, 'L', 7500),
  ('POPUPHELPDELIVERY ORDER', 1, 'Customer', 12, 'L', null),
  ('POPUPHELPDELIVERY ORDER', 2, 'Date', 10, 'C', null),
  ('POPUPHELPDELIVERY ORDER', 3, 'Sales Order', 12, 'L', null),
  ('POPUPHELPDELIVERY ORDER', 4, 'Status', 9, 'L', null),
  ('POPUPHELPPO_LC', 0, 'Purchase Order', 14, 'L', 7000),
  ('POPUPHELPPO_LC', 1, 'Letter of Credit', 14, 'L', null),
  ('POPUPHELPPO_LC', 2, 'Supplier', 12, 'L', null),
  ('POPUPHELPPO_LC', 3, 'Status', 12, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('MRA', 'popup_mra_get', 'Material returns advices of a client'),
  ('DELIVERY ORDER', 'popup_delivery_order_get', 'Delivery orders of a client'),
  ('PO_LC', 'popup_po_lc_get', 'Purchase orders of a client by letter of credit')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('MRA', 'MRA Reference', 'STRING', null),
  ('CARTON', 'Carton Number', 'STRING', null)
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_PO', 'PURCHASE ORDERS', 'Purchase Order.rpt', null,
   'Purchase order (parameters: client, order number, user)'),
  ('SYSTEM REPORTS', 'SYSRPT - MRA ADVICE', 'RETURNS', 'MRA Advice.rpt', null,
   'Material returns advice (parameters: client, MRA reference)'),
  ('SYSTEM REPORTS', 'SYSRPT - RECEIPT CARTON LABEL', 'LABELS', 'Receipt Carton Label.rpt', null,
   'Selected carton labels of a receipt (parameters: client, receipt number, user)'),
  ('SYSTEM REPORTS', 'LABEL_RECEIPT_CARTON', 'LABELS', 'Scanned Carton Label.rpt', null,
   'Carton label of a scanned carton (parameters: client, receipt number, carton)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from (values ('REPORT_TEMPLATE_PO', 1, 'CLIENT'), ('REPORT_TEMPLATE_PO', 2, 'PURCHASE ORDER'),
               ('REPORT_TEMPLATE_PO', 3, 'USER ID'),
               ('SYSRPT - MRA ADVICE', 1, 'CLIENT'), ('SYSRPT - MRA ADVICE', 2, 'MRA'),
               ('SYSRPT - RECEIPT CARTON LABEL', 1, 'CLIENT'), ('SYSRPT - RECEIPT CARTON LABEL', 2, 'RECEIPT'),
               ('SYSRPT - RECEIPT CARTON LABEL', 3, 'USER ID'),
               ('LABEL_RECEIPT_CARTON', 1, 'CLIENT'), ('LABEL_RECEIPT_CARTON', 2, 'RECEIPT'),
               ('LABEL_RECEIPT_CARTON', 3, 'CARTON')) as p (report, seq, code)
  join report_master m on m.report_name = p.report
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_purchase_order', 'Purchase order'),
  ('REPORT', 'rpt_mra_advice', 'Material returns advice'),
  ('REPORT', 'rpt_receipt_carton_label', 'Receipt carton labels'),
  ('REPORT', 'rpt_receipt_carton_scan', 'Carton label of a scanned carton')
on conflict do nothing;
