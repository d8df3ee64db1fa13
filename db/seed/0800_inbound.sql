-- Receipts: receipt types, number series, configuration keys, grid layouts,
-- lookup types, the receipt note templates and the procedures that client
-- parameters may name for receipts.

insert into order_type (doc_type, order_type, description, seq_no) values
  ('RECEIPT', 'RETURNS', 'Customer returns', 4),
  ('RECEIPT', 'MANUAL', 'Manual putaway receipt', 5),
  ('RECEIPT', 'XDOCK-D', 'Cross-dock to customer', 6),
  ('RECEIPT', 'XDOCK-B', 'Cross-dock break bulk', 7),
  ('RECEIPT', 'DROPSHIP', 'Drop shipment', 8)
on conflict (doc_type, order_type) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('PALLET_TYPE', 'CHEP', 'CHEP pallet', null, 1, 'Y'),
  ('PALLET_TYPE', 'WOOD', 'Wooden pallet', null, 2, 'N')
on conflict (param_group, param_code) do nothing;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'RECEIPT', 'Receipt', 'RC', 0, 8),
  ('DEFAULT', 'WORKS ORDER', 'Works order (warehouse task)', 'WO', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('RcptCLEAR4ITEM', 'N', 'Receipt: clear the whole line entry after a line is saved by pallet (Y/N)'),
  ('RCVDDATECHANGE', 'N', 'Receipt: changing the receipt date needs authorisation (Y/N)'),
  ('LOCATIONPALLET', 'N', 'Receipt: pallet IDs are taken from putaway locations (Y/N)'),
  ('prtCHECKLIST', 'N', 'Receipt: print the check list when a new receipt is first saved (Y/N)'),
  ('prtGRN', 'N', 'Receipt: print the goods received note at check-in (Y/N)'),
  ('DATE_MANUAL', 'N', 'Receipt: expiry and production dates may be typed (Y/N)'),
  ('CUSTOM_LOT_AS_PERMIT_NO', 'N', 'Receipt: the customs lot holds the customs permit number (Y/N)'),
  ('DEFAULT RCPTTYPE', 'NORMAL', 'Receipt type of a new receipt'),
  ('DEFAULT_LOCATION_ASSIGN', 'SYSTEM', 'Location assign of a new receipt (SYSTEM or MANUAL)')
on conflict (cfg_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('RCD2', 0, 'Line #', 6, 'R', 11000),
  ('RCD2', 1, 'Pallet', 12, 'L', null),
  ('RCD2', 2, 'Product ID', 14, 'L', null),
  ('RCD2', 3, 'Description', 24, 'L', null),
  ('RCD2', 4, 'UOM', 6, 'C', null),
  ('RCD2', 5, 'Quantity', 9, 'R', null),
  ('RCD2', 6, 'Grade', 6, 'C', null),
  ('RCD2', 7, 'Lot Number', 11, 'L', null),
  ('RCD2', 8, 'Batch Number', 13, 'L', null),
  ('RCD2', 9, 'Expiry Date', 11, 'C', null),
  ('RCD2', 10, 'Location', 12, 'L', null),
  ('RCD2', 11, 'Status', 12, 'L', null),
  ('RCD2', 12, 'Line PO', 12, 'L', null),
  ('POPUPHELPRECEIPT', 0, 'Receipt Number', 14, 'L', 9000),
  ('POPUPHELPRECEIPT', 1, 'Document Ref', 14, 'L', null),
  ('POPUPHELPRECEIPT', 2, 'Date', 10, 'C', null),
  ('POPUPHELPRECEIPT', 3, 'Status', 12, 'L', null),
  ('POPUPHELPRECEIPT', 4, 'Type', 9, 'L', null),
  ('POPUPHELPRECEIPT', 5, 'Supplier', 12, 'L', null),
  ('POPUPHELPPURCHASE', 0, 'Purchase Order', 14, 'L', 6500),
  ('POPUPHELPPURCHASE', 1, 'Supplier', 12, 'L', null),
  ('POPUPHELPPURCHASE', 2, 'Date', 10, 'C', null),
  ('POPUPHELPPURCHASE', 3, 'Status', 12, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('RECEIPT', 'popup_receipt_get', 'Receipts of a client'),
  ('PURCHASE', 'popup_purchase_get', 'Purchase orders of a client'),
  ('PALLET_SCAN', 'popup_pallet_scan_get', 'Pallets of a receipt'),
  ('RECEIPT LOCATION', 'popup_receipt_location_get', 'Putaway locations of a receipt line')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

-- The receipt notes and the receipt's pallet label report.
insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_CHECKLIST', 'RECEIPTS', 'Receipt Check List.rpt', null,
   'Receipt check list (parameters: client, receipt number)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_GRN', 'RECEIPTS', 'Goods Received Note.rpt', null,
   'Goods received note (parameters: client, receipt number)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_GRN_LABEL', 'RECEIPTS', 'Receipt Pallet Labels.rpt', null,
   'Pallet labels of a receipt (parameters: client, receipt number)'),
  ('SYSTEM REPORTS', 'SYSRPT - ASN ADVICE', 'RECEIPTS', 'ASN Advice.rpt', null,
   'Advance shipping notice (parameters: client, receipt number)'),
  ('SYSTEM REPORTS', 'SYSRPT - GOODS RECEIPT NOTE (COSTING)', 'RECEIPTS', 'Goods Receipt Note Costing.rpt', null,
   'Goods received note with costs (parameters: client, receipt number)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  cross join (values (1, 'CLIENT'), (2, 'RECEIPT')) as p (seq, code)
 where m.report_name in ('REPORT_TEMPLATE_CHECKLIST', 'REPORT_TEMPLATE_GRN', 'REPORT_TEMPLATE_GRN_LABEL',
                         'SYSRPT - ASN ADVICE', 'SYSRPT - GOODS RECEIPT NOTE (COSTING)')
on conflict (report_id, param_seq) do nothing;

-- Receipt export procedures (client parameter ORDER_CONFIRM_IN) and receipt
-- e-mail procedures (EMAIL_RECEIPT_PROCEDURE) that may be called by name.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('EXPORT RECEIPT', 'export_receipt_confirm', 'Receipt confirmation file')
on conflict do nothing;
