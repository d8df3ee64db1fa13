-- The bill of lading and courier waybill screens: grid layouts, the bill of
-- lading lookup, the templates and the procedures reports and courier
-- interfaces may call.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('BILLLADGPACK', 0, 'Line', 5, 'R', 11000),
  ('BILLLADGPACK', 1, 'Marks / Containers / Seals', 30, 'L', null),
  ('BILLLADGPACK', 2, 'Packages / Description of Goods', 40, 'L', null),
  ('BILLLADGPACK', 3, 'Gross Weight (Kg)', 17, 'R', null),
  ('BILLLADGPACK', 4, 'Volume (M3)', 12, 'R', null),
  ('BILLLADGCHRG', 0, 'Line', 5, 'R', 11000),
  ('BILLLADGCHRG', 1, 'Freight and Charges', 28, 'L', null),
  ('BILLLADGCHRG', 2, 'Revenue Ton', 11, 'R', null),
  ('BILLLADGCHRG', 3, 'Rate', 10, 'R', null),
  ('BILLLADGCHRG', 4, 'UOM', 6, 'C', null),
  ('BILLLADGCHRG', 5, 'Prepaid', 12, 'R', null),
  ('BILLLADGCHRG', 6, 'Collect', 12, 'R', null),
  ('BILLLADGCHRG', 7, 'Mode', 5, 'C', null),
  ('DELIVERYCFMPACKING', 0, 'Waybill No', 11, 'R', 9000),
  ('DELIVERYCFMPACKING', 1, 'Waybill ID', 16, 'L', null),
  ('DELIVERYCFMPACKING', 2, 'Weight', 9, 'R', null),
  ('DELIVERYCFMPACKING', 3, 'Delivery Order', 14, 'L', null),
  ('DELIVERYCFMPACKING', 4, 'Carrier', 12, 'L', null),
  ('DELIVERYCFMPACKING', 5, 'Excluded', 9, 'L', null),
  ('DELIVERYCFMPACKING', 6, 'Previous ID', 16, 'L', null),
  ('DELIVERYCFMPACKING', 7, 'Delete', 6, 'C', null),
  ('DELIVERYCFMPACKING', 8, 'Customer', 12, 'L', null),
  ('POPUPHELPBILLLADING', 0, 'Bill of Lading', 16, 'L', 7500),
  ('POPUPHELPBILLLADING', 1, 'Client', 10, 'L', null),
  ('POPUPHELPBILLLADING', 2, 'Consignee', 12, 'L', null),
  ('POPUPHELPBILLLADING', 3, 'Vessel', 16, 'L', null),
  ('POPUPHELPBILLLADING', 4, 'Status', 10, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('BILLLADING', 'popup_bill_lading_get', 'Bills of lading')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('BILL OF LADING', 'Bill of Lading', 'STRING', null),
  ('ORIGINAL', 'Original (Y/N)', 'STRING', 'Y prints the original, N a copy')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_BILLLADING', 'SHIPPING DOCUMENTS', 'Bill of Lading.rpt', null,
   'Bill of lading (parameters: bill of lading, original Y or copy N)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from report_master m
  join (values ('REPORT_TEMPLATE_BILLLADING', 1, 'BILL OF LADING', 'M'),
               ('REPORT_TEMPLATE_BILLLADING', 2, 'ORIGINAL', 'O')) as p (name, seq, code, flag)
    on p.name = m.report_name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_bill_lading', 'Bill of lading'),
  ('REPORT', 'rpt_courier_waybill', 'Courier waybills of a delivery order'),
  ('WAYBILL_EXPORT', 'waybill_fc_interface', 'Courier interface file: header and package record of a waybill')
on conflict do nothing;
