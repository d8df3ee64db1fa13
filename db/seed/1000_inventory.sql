-- Stock maintenance: grid layouts, configuration keys and its report.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('STOCKMNT', 0, 'Rec No', 8, 'R', 15000),
  ('STOCKMNT', 1, 'Product ID', 14, 'L', null),
  ('STOCKMNT', 2, 'Description', 22, 'L', null),
  ('STOCKMNT', 3, 'Grade', 6, 'C', null),
  ('STOCKMNT', 4, 'Qty', 8, 'R', null),
  ('STOCKMNT', 5, 'Allocated', 10, 'R', null),
  ('STOCKMNT', 6, 'Available', 10, 'R', null),
  ('STOCKMNT', 7, 'UOM', 5, 'C', null),
  ('STOCKMNT', 8, 'Lot No', 10, 'L', null),
  ('STOCKMNT', 9, 'Batch No', 10, 'L', null),
  ('STOCKMNT', 10, 'Expiry Date', 11, 'C', null),
  ('STOCKMNTSERIAL', 0, 'Serial No', 16, 'L', 4000),
  ('STOCKMNTSERIAL', 1, '-', 0, 'C', null),
  ('LOC2LOC', 0, 'Rec No', 8, 'R', 9000),
  ('LOC2LOC', 1, 'Pallet ID', 12, 'L', null),
  ('LOC2LOC', 2, 'Product ID', 14, 'L', null),
  ('LOC2LOC', 3, 'Grade', 6, 'C', null),
  ('LOC2LOC', 4, 'Qty', 8, 'R', null),
  ('LOC2LOC', 5, 'Allocated', 10, 'R', null),
  -- Read by the screen, not shown: the record's client is checked before a move.
  ('LOC2LOC', 6, 'Available', 0, 'R', null),
  ('LOC2LOC', 7, 'UOM', 0, 'C', null),
  ('LOC2LOC', 8, 'Lot No', 0, 'L', null),
  ('LOC2LOC', 9, 'Batch No', 0, 'L', null),
  ('LOC2LOC', 10, 'Expiry Date', 0, 'C', null),
  ('LOC2LOC', 11, 'Prod Date', 0, 'C', null),
  ('LOC2LOC', 12, 'Receipt Date', 0, 'C', null),
  ('LOC2LOC', 13, 'Client', 0, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - STOCK MAINTENANCE REPORT', 'INVENTORY', 'Stock Maintenance.rpt', null,
   'The stock records a document reference of the stock maintenance screen changed, before and after')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc) values
  ('DOCUMENT REF', 'Document reference'),
  ('MAINTENANCE MODE', 'Stock maintenance mode (T, U, L, A)')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values (1, 'CLIENT', 'M'), (2, 'DOCUMENT REF', 'M'), (3, 'MAINTENANCE MODE', 'O')) as p (seq, code, flag)
  join report_master m on m.report_name = 'SYSRPT - STOCK MAINTENANCE REPORT'
on conflict (report_id, param_seq) do nothing;
