-- The serial number entry dialog and the serial number maintenance screen.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SERIALUPDATE', 0, '#', 5, 'R', 6500),
  ('SERIALUPDATE', 1, 'Serial Number', 22, 'L', null),
  ('SERIALUPDATE', 2, 'Warranty Number', 18, 'L', null),
  ('SERIALMAINTAIN', 0, '#', 5, 'R', 16000),
  ('SERIALMAINTAIN', 1, 'Item Code', 13, 'L', null),
  ('SERIALMAINTAIN', 2, 'Serial #', 18, 'L', null),
  ('SERIALMAINTAIN', 3, 'Supplier', 10, 'L', null),
  ('SERIALMAINTAIN', 4, 'Receipt', 12, 'L', null),
  ('SERIALMAINTAIN', 5, 'Receipt Date', 12, 'C', null),
  ('SERIALMAINTAIN', 6, 'Customer', 10, 'L', null),
  ('SERIALMAINTAIN', 7, 'Sales Order', 12, 'L', null),
  ('SERIALMAINTAIN', 8, 'Delivery Order', 14, 'L', null),
  ('SERIALMAINTAIN', 9, 'Delivery Date', 13, 'C', null),
  ('SERIALMAINTAIN', 10, 'Works Order', 12, 'L', null),
  ('SERIALMAINTAIN', 11, 'Pallet', 12, 'L', null),
  ('SERIALMAINTAIN', 12, 'Last Update', 16, 'C', null),
  ('SERIALMAINTAIN', 13, 'Maker', 10, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- The serial list of a sales order, printed by the serial number maintenance screen.
insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - SALES ORDER SERIAL LIST', 'SALES ORDERS', 'SaleOrderSerialList.rpt', null,
   'The serial numbers recorded for a sales order, by item')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values (1, 'CLIENT', 'M'), (2, 'SALESORDER', 'M'), (3, 'ITEM', 'O')) as p (seq, code, flag)
  join report_master m on m.report_name = 'SYSRPT - SALES ORDER SERIAL LIST'
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_sales_order_serial_list', 'Sales order serial list')
on conflict do nothing;
