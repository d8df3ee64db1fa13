-- The despatch data dialog's customs declaration types and document, and the
-- lookups of delivery orders and transport orders.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('CUSTOM_DECLARE_TYPE', 'EXPORT', 'Export declaration', null, 1, 'N'),
  ('CUSTOM_DECLARE_TYPE', 'RE-EXPORT', 'Re-export declaration', null, 2, 'N'),
  ('CUSTOM_DECLARE_TYPE', 'TRANSHIPMENT', 'Transhipment declaration', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('DELIVERY ORDER', 0, 'Document', 14, 'L', 9000),
  ('DELIVERY ORDER', 1, 'Delivery Order', 14, 'L', null),
  ('DELIVERY ORDER', 2, 'Sales Order', 14, 'L', null),
  ('DELIVERY ORDER', 3, 'Customer', 12, 'L', null),
  ('DELIVERY ORDER', 4, 'Delivery Date', 12, 'C', null),
  ('DELIVERY ORDER', 5, 'Status', 10, 'L', null),
  ('TRANSPORT', 0, 'Transport Order', 14, 'L', 9000),
  ('TRANSPORT', 1, 'Order / Load', 14, 'L', null),
  ('TRANSPORT', 2, 'Customer', 12, 'L', null),
  ('TRANSPORT', 3, 'Pick Up Date', 12, 'C', null),
  ('TRANSPORT', 4, 'Status', 10, 'L', null),
  ('TRANSPORT', 5, 'Carrier', 12, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
delete from grid_title g where g.grid_key in ('DELIVERY ORDER', 'TRANSPORT') and g.col_no > 5;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('DELIVERY ORDER', 'popup_delivery_order_get', 'Delivery orders of a client'),
  ('TRANSPORT', 'popup_transport_get', 'Transport orders of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - DESPATCH LABEL', 'SALES ORDERS', 'Despatch Label.rpt', null,
   'Despatch labels of an order (parameters: client, sales order)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from report_master m
  cross join (values (1, 'CLIENT', 'M'), (2, 'SALESORDER', 'M'), (3, 'LOADSESSION', 'O')) as p (seq, code, flag)
 where m.report_name = 'SYSRPT - DESPATCH LABEL'
on conflict (report_id, param_seq) do nothing;
