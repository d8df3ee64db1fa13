-- Receipts, second half: the grids of the notice, costing and sales-order
-- requirement pages, the code lists they pick from, the sales-order lookup,
-- and the procedures that client parameters may name for a receipt's customs
-- export.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('RCASN01', 0, 'Line #', 6, 'R', 9000),
  ('RCASN01', 1, 'Product ID', 14, 'L', null),
  ('RCASN01', 2, 'Description', 24, 'L', null),
  ('RCASN01', 3, 'UOM', 6, 'C', null),
  ('RCASN01', 4, 'Quantity', 9, 'R', null),
  ('RCASN01', 5, 'Grade', 6, 'C', null),
  ('RCASN01', 6, 'Status', 12, 'L', null),
  ('RCASN01', 7, 'Line PO', 12, 'L', null),
  ('RCASN01', 8, 'Lot Number', 11, 'L', null),
  ('RCASN01', 9, 'Batch Number', 13, 'L', null),
  ('RCASN01', 10, 'Expiry Date', 11, 'C', null),
  ('RCASN01', 11, 'Production Date', 14, 'C', null),
  ('RCASN01', 12, 'Size', 8, 'L', null),
  ('RCASN01', 13, 'Color', 8, 'L', null),
  ('RCASN01', 14, 'Class', 8, 'L', null),
  ('RCASN01', 15, 'Supplier', 10, 'L', null),
  ('RCASN01', 16, 'Owner', 10, 'L', null),
  ('RCASN01', 17, 'Origin', 6, 'C', null),
  ('RCASN01', 18, 'PPQ Packing', 11, 'C', null),
  ('RCASN01', 19, 'PPQ Qty', 8, 'R', null),
  ('RCASN01', 20, 'Currency', 9, 'C', null),
  ('RCASN01', 21, 'Price', 9, 'R', null),
  ('RCASN01', 22, 'Carton Number', 14, 'L', null),
  ('RCASN01', 23, 'Remark', 20, 'L', null),
  ('RECEIPTCOSTING', 0, 'Line #', 6, 'R', 9000),
  ('RECEIPTCOSTING', 1, 'Type', 9, 'L', null),
  ('RECEIPTCOSTING', 2, 'Cost Code', 12, 'L', null),
  ('RECEIPTCOSTING', 3, 'Description', 22, 'L', null),
  ('RECEIPTCOSTING', 4, 'Grade', 6, 'C', null),
  ('RECEIPTCOSTING', 5, 'UOM', 6, 'C', null),
  ('RECEIPTCOSTING', 6, 'Quantity', 9, 'R', null),
  ('RECEIPTCOSTING', 7, 'Currency', 8, 'C', null),
  ('RECEIPTCOSTING', 8, 'Unit Price', 10, 'R', null),
  ('RECEIPTCOSTING', 9, 'Exchange Rate', 13, 'R', null),
  ('RECEIPTCOSTING', 10, 'Local Amount', 12, 'R', null),
  ('RECEIPTCOSTING', 11, 'Invoice Total', 12, 'R', null),
  ('RECEIPTCOSTING', 12, 'Services Charges', 15, 'R', null),
  ('RECEIPTCOSTING', 13, 'LCF', 8, 'R', null),
  ('RECEIPTCOSTING', 14, 'Local Currency', 13, 'C', null),
  ('RECEIPTCOSTING', 15, 'Status', 8, 'L', null),
  ('RCSO', 0, 'Customer', 12, 'L', 9000),
  ('RCSO', 1, 'Sales Order', 14, 'L', null),
  ('RCSO', 2, 'UOM', 6, 'C', null),
  ('RCSO', 3, 'Required', 9, 'R', null),
  ('RCSO', 4, 'Pallet ID', 14, 'L', null),
  ('RCSO', 5, 'Packed', 9, 'R', null),
  ('POPUPHELPSALESORDER', 0, 'Sales Order', 14, 'L', 7000),
  ('POPUPHELPSALESORDER', 1, 'Customer', 12, 'L', null),
  ('POPUPHELPSALESORDER', 2, 'Date', 10, 'C', null),
  ('POPUPHELPSALESORDER', 3, 'Status', 9, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
delete from grid_title g
 where (g.grid_key = 'RCASN01' and g.col_no > 23) or (g.grid_key = 'RECEIPTCOSTING' and g.col_no > 15)
    or (g.grid_key = 'RCSO' and g.col_no > 5) or (g.grid_key = 'POPUPHELPSALESORDER' and g.col_no > 3);

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('PPQ_PACKING', 'INNER', 'Inner pack', null, 1, 'Y'),
  ('PPQ_PACKING', 'CTN', 'Carton', null, 2, 'N'),
  ('PPQ_PACKING', 'EA', 'Each', null, 3, 'N'),
  ('SERVICE_CHARGE', 'FREIGHT', 'Freight charges', null, 1, 'N'),
  ('SERVICE_CHARGE', 'INSURANCE', 'Insurance', null, 2, 'N'),
  ('SERVICE_CHARGE', 'DUTY', 'Customs duty', null, 3, 'N'),
  ('SERVICE_CHARGE', 'HANDLING', 'Port handling', null, 4, 'N')
on conflict (param_group, param_code) do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('LOCAL CURRENCY', 'SGD', 'Currency that receipt costing converts into')
on conflict (cfg_code) do nothing;

-- Another subsystem's registration of the sales-order lookup wins.
insert into popup_help_query (lookup_type, proc_name, description) values
  ('SALESORDER', 'popup_receipt_sales_order_get', 'Open sales orders of a client')
on conflict (lookup_type) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('CUSTOMS_RECEIPT', 'export_receipt_customs', 'Customs data of a receipt')
on conflict do nothing;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_INTERFACE', 'CUSTOMS_RECEIPT', 'Customs receipt export procedure', 'TEXT', 'CUSTOMS_RECEIPT', 20),
  ('CLIENT_PARAMETER', 'EXPORT_RECEIPT', 'Customs receipt data export on receipts', 'TEXT', null, 20),
  ('CLIENT_PARAMETER', 'CLEAR_CHECKIN', 'Clear the check-in station with the receipt', 'BOOLEAN', null, 21),
  ('CLIENT_PARAMETER', 'CLEAR_ITEMDATA', 'Clear line attributes when a product is entered again', 'BOOLEAN', null, 22),
  ('CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_START', 'Qualified barcode start identifier', 'TEXT', null, 1),
  ('CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_PALLET', 'Qualified barcode pallet identifier', 'TEXT', null, 2),
  ('CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_END', 'Qualified barcode end identifier', 'TEXT', null, 3)
on conflict (param_group, param_code) do nothing;
