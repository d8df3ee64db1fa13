-- Kitting: the lists of the bill of materials, kit order and dekitting
-- screens, their look-ups, the order numbers and the report templates.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('BOMSET', 0, 'Set Code', 14, 'L', 12000),
  ('BOMSET', 1, 'Description', 30, 'L', null),
  ('BOMSET', 2, 'Version', 8, 'L', null),
  ('BOMSET', 3, 'Currency', 8, 'C', null),
  ('BOMSET', 4, 'Set Cost', 11, 'R', null),
  ('BOMSET', 5, 'Status', 10, 'L', null),
  ('BOMSET', 6, 'Maker', 10, 'L', null),
  ('BOMSET', 7, 'Last Update', 11, 'C', null),
  ('BOMBOM', 0, 'Component', 14, 'L', 12000),
  ('BOMBOM', 1, 'UOM', 7, 'L', null),
  ('BOMBOM', 2, 'Quantity', 10, 'R', null),
  ('BOMBOM', 3, 'Unit Cost', 10, 'R', null),
  ('BOMBOM', 4, 'Extended Cost', 14, 'R', null),
  ('BOMBOM', 5, 'Maker', 10, 'L', null),
  ('BOMBOM', 6, 'Last Update', 11, 'C', null),
  ('KITORDERPARTS', 0, 'Component', 14, 'L', 12000),
  ('KITORDERPARTS', 1, 'Description', 28, 'L', null),
  ('KITORDERPARTS', 2, 'Owner', 10, 'L', null),
  ('KITORDERPARTS', 3, 'UOM', 7, 'L', null),
  ('KITORDERPARTS', 4, 'Quantity', 10, 'R', null),
  ('KITORDERPARTS', 5, 'To Station', 10, 'R', null),
  ('KITORDERPARTS', 6, 'At Station', 10, 'R', null),
  ('KITORDERPARTS', 7, 'Grade', 6, 'C', null),
  ('KITORDERSET', 0, 'Line', 5, 'R', 12000),
  ('KITORDERSET', 1, 'Pallet ID', 12, 'L', null),
  ('KITORDERSET', 2, 'Location', 10, 'L', null),
  ('KITORDERSET', 3, 'UOM', 6, 'L', null),
  ('KITORDERSET', 4, 'Quantity', 9, 'R', null),
  ('KITORDERSET', 5, 'Grade', 6, 'C', null),
  ('KITORDERSET', 6, 'Batch No', 10, 'L', null),
  ('KITORDERSET', 7, 'Lot No', 10, 'L', null),
  ('KITORDERSET', 8, 'Country', 8, 'L', null),
  ('KITORDERSET', 9, 'Expiry Date', 11, 'C', null),
  ('KITORDERSET', 10, 'Prodn Date', 11, 'C', null),
  ('KITORDERSET', 11, 'Voucher Ref', 12, 'L', null),
  ('KITORDERSET', 12, 'Voucher Date', 13, 'C', null),
  ('KITORDERSET', 13, 'Status', 8, 'L', null),
  ('KITORDERSET', 14, 'Posted By', 10, 'L', null),
  ('KITORDERSET', 15, 'Posted At', 14, 'C', null),
  ('DEKITTING', 0, 'No', 5, 'R', 10000),
  ('DEKITTING', 1, 'Component', 14, 'L', null),
  ('DEKITTING', 2, 'Description', 30, 'L', null),
  ('DEKITTING', 3, 'UOM', 7, 'L', null),
  ('DEKITTING', 4, 'Qty per Set', 10, 'R', null),
  ('DEKITTING', 5, 'Total Qty', 10, 'R', null),
  ('DEKITTING', 6, 'Owner', 10, 'L', null),
  ('DEKITTING', 7, 'Grade', 6, 'C', null),
  ('KITTING', 0, 'Kit Order', 14, 'L', 9000),
  ('KITTING', 1, 'Set Code', 14, 'L', null),
  ('KITTING', 2, 'Status', 11, 'L', null),
  ('KITTING', 3, 'Kitting Date', 11, 'C', null),
  ('KITTING', 4, 'Quantity', 9, 'R', null),
  ('KITTING', 5, 'Warehouse', 11, 'L', null),
  ('DEKIT', 0, 'Order No', 14, 'L', 8000),
  ('DEKIT', 1, 'Set Code', 14, 'L', null),
  ('DEKIT', 2, 'Status', 11, 'L', null),
  ('DEKIT', 3, 'Date', 11, 'C', null),
  ('DEKIT', 4, 'Sets', 8, 'R', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('KITTING', 'popup_kitting_get', 'Kit orders of a client'),
  ('DEKIT', 'popup_dekit_get', 'Dekitting orders of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'KIT ORDER', 'Kit order number', 'KO', 0, 8),
  ('DEFAULT', 'DEKIT ORDER', 'Dekitting order number', 'DK', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - KIT_ORDER', 'INVENTORY', 'Kit Order.rpt', null,
   'A kit order with its components requirement')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_bill_of_materials', 'Bill of materials'),
  ('REPORT', 'rpt_kit_order', 'Kit order')
on conflict do nothing;

insert into report_parameter_code (param_code, param_desc) values
  ('KIT ORDER', 'Kit order number')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - KIT_ORDER', 1, 'CLIENT', 'M'), ('SYSRPT - KIT_ORDER', 2, 'KIT ORDER', 'M')) as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;
