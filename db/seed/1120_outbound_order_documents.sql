-- The transport order and the customer tag of the sales order screen, with
-- the data procedures their templates call.
insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('TRANSPORT ORDER', 'Transport Order', 'STRING', null),
  ('PRINT PRICE', 'Print Price (Y/N)', 'STRING', 'Y prints the agreed transport price')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_TO', 'SALES ORDERS', 'Transport Order.rpt', null,
   'Transport order (parameters: client, sales order, transport order, print price)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_TAG', 'SALES ORDERS', 'Customer Tag.rpt', null,
   'Customer tags of a sales order, one per pallet (parameters: client, sales order)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from report_master m
  join (values ('REPORT_TEMPLATE_TO', 1, 'CLIENT', 'M'), ('REPORT_TEMPLATE_TO', 2, 'SALESORDER', 'O'),
               ('REPORT_TEMPLATE_TO', 3, 'TRANSPORT ORDER', 'O'), ('REPORT_TEMPLATE_TO', 4, 'PRINT PRICE', 'O'),
               ('REPORT_TEMPLATE_TAG', 1, 'CLIENT', 'M'), ('REPORT_TEMPLATE_TAG', 2, 'SALESORDER', 'M'))
       as p (name, seq, code, flag) on p.name = m.report_name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_transport_order', 'Transport order'),
  ('REPORT', 'rpt_customer_tag', 'Customer tags of a sales order')
on conflict do nothing;

-- The delivery ASN file: the customer's procedure runs only when allowed for
-- that use; the standard one ships here.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('DELIVERY_ASN', 'delivery_asn_get', 'Delivery ASN: the lines of the order''s delivery orders')
on conflict do nothing;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_PARAMETER', 'DISABLED_SO_TO', 'No transport order page on sales orders', 'BOOLEAN', null, 40),
  ('CUSTOMER_PARAMETER', 'DELIVERY_ASN_SP', 'Delivery ASN procedure', 'TEXT', 'DELIVERY_ASN', 40),
  ('CUSTOMER_PARAMETER', 'DELIVERY_ASN_PREFIX', 'Delivery ASN file name prefix', 'TEXT', null, 41),
  ('CUSTOMER_PARAMETER', 'DELIVERY_ASN_FILETYPE', 'Delivery ASN file type (CSV, XLS, XLSX, TXT)', 'TEXT', null, 42)
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, value_type = excluded.value_type, proc_purpose = excluded.proc_purpose,
      seq_no = excluded.seq_no;
