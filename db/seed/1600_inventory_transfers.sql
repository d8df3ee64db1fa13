-- Stock transfers: the lists of the transfer screens, their look-ups,
-- numbering, reports and settings.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('WHSETRANSFER', 0, 'Line', 5, 'C', null),
  ('WHSETRANSFER', 1, 'Item Code', 14, 'L', null),
  ('WHSETRANSFER', 2, 'Description', 26, 'L', null),
  ('WHSETRANSFER', 3, 'UOM', 6, 'C', null),
  ('WHSETRANSFER', 4, 'Quantity', 9, 'R', null),
  ('WHSETRANSFER', 5, 'Grade', 6, 'C', null),
  ('WHSETRANSFER', 6, 'Batch No', 10, 'L', null),
  ('WHSETRANSFER', 7, 'Lot No', 10, 'L', null),
  ('WHSETRANSFER', 8, 'Expiry Date', 11, 'C', null),
  ('WHSETRANSFER', 9, 'Prodn Date', 11, 'C', null),
  ('WHSETRANSFER', 10, 'Class', 7, 'L', null),
  ('WHSETRANSFER', 11, 'Color', 7, 'L', null),
  ('WHSETRANSFER', 12, 'Size', 7, 'L', null),
  ('WHSETRANSFER', 13, 'Supplier', 10, 'L', null),
  ('WHSETRANSFER', 14, 'Owner', 10, 'L', null),
  ('WHSETRANSFER', 15, 'Allocated', 9, 'R', null),
  ('WHSETRANSFER', 16, 'Picked', 9, 'R', null),
  ('WHSETRANSFER', 17, 'Status', 10, 'L', null),
  ('ITEMOWNERTRF', 0, 'Line', 5, 'C', null),
  ('ITEMOWNERTRF', 1, 'From Client', 11, 'L', null),
  ('ITEMOWNERTRF', 2, 'Product ID', 14, 'L', null),
  ('ITEMOWNERTRF', 3, 'UOM', 6, 'C', null),
  ('ITEMOWNERTRF', 4, 'Quantity', 9, 'R', null),
  ('ITEMOWNERTRF', 5, 'Grade', 6, 'C', null),
  ('ITEMOWNERTRF', 6, 'From Owner', 12, 'L', null),
  ('ITEMOWNERTRF', 7, 'To Client', 11, 'L', null),
  ('ITEMOWNERTRF', 8, 'To Product', 14, 'L', null),
  ('ITEMOWNERTRF', 9, 'To Owner', 10, 'L', null),
  ('ITEMOWNERTRF', 10, 'Status', 8, 'L', null),
  ('PICKZONETRANSFER', 0, 'Trf', 4, 'C', null),
  ('PICKZONETRANSFER', 1, 'Item Code', 14, 'L', null),
  ('PICKZONETRANSFER', 2, 'Grade', 6, 'C', null),
  ('PICKZONETRANSFER', 3, 'UOM', 6, 'C', null),
  ('PICKZONETRANSFER', 4, 'Qty Required', 14, 'R', null),
  ('PICKZONETRANSFER', 5, 'Qty In Zone', 14, 'R', null),
  ('PICKZONETRANSFER', 6, 'Qty In Transfer', 14, 'R', null),
  ('PICKZONETRANSFER', 7, 'Qty To Transfer', 14, 'R', null),
  ('PICKZONETRANSFER', 8, 'Qty Available', 14, 'R', null),
  ('PICKZONETRANSFER', 9, 'Description', 26, 'L', null),
  ('IW_TRANSFER', 0, 'Transfer Ref', 14, 'L', 9000),
  ('IW_TRANSFER', 1, 'Date', 10, 'C', null),
  ('IW_TRANSFER', 2, 'Status', 10, 'L', null),
  ('IW_TRANSFER', 3, 'From Whse', 11, 'L', null),
  ('IW_TRANSFER', 4, 'To Whse', 11, 'L', null),
  ('IW_TRANSFER', 5, 'Remarks', 20, 'L', null),
  ('OWNER_TRF', 0, 'Transfer Order #', 16, 'L', 9000),
  ('OWNER_TRF', 1, 'Date', 10, 'C', null),
  ('OWNER_TRF', 2, 'Status', 10, 'L', null),
  ('OWNER_TRF', 3, 'TO Client', 11, 'L', null),
  ('OWNER_TRF', 4, 'Warehouse', 11, 'L', null),
  ('OWNER_TRF', 5, 'Remarks', 20, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('IW_TRANSFER', 'popup_iw_transfer_get', 'Inter-warehouse transfer orders of a client'),
  ('OWNER_TRF', 'popup_owner_trf_get', 'Stock ownership transfer orders of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'TRANSFER ORDER', 'Inter-warehouse transfer order', 'TRF', 0, 8),
  ('DEFAULT', 'OWNER TRANSFER', 'Stock ownership transfer order', 'OT', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('prtSOT', 'N', 'Preview the stock ownership transfer document after processing (Y/N)')
on conflict (cfg_code) do nothing;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_PARAMETER', 'QTY_HELP_DEFAULT_IWT', 'Transfer line takes the quantity chosen in the stock query (Y/N)',
   'TEXT', null, 160)
on conflict do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - INTER-WHSE TRANSFER', 'INVENTORY', 'Inter Warehouse Transfer.rpt', null,
   'An inter-warehouse transfer order with its lines'),
  ('SYSTEM REPORTS', 'SYSRPT - OWNER-ITEM CHANGE', 'INVENTORY', 'Stock Ownership Transfer.rpt', null,
   'A stock ownership transfer order with its lines')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc) values
  ('TRANSFER REF', 'Transfer order number')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - INTER-WHSE TRANSFER', 1, 'CLIENT', 'M'), ('SYSRPT - INTER-WHSE TRANSFER', 2, 'TRANSFER REF', 'M'),
               ('SYSRPT - OWNER-ITEM CHANGE', 1, 'CLIENT', 'M'), ('SYSRPT - OWNER-ITEM CHANGE', 2, 'TRANSFER REF', 'M'),
               ('SYSRPT - OWNER-ITEM CHANGE', 3, 'REPORT VALUE', 'O'))
       as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_inter_whse_transfer', 'Inter-warehouse transfer order'),
  ('REPORT', 'rpt_owner_transfer', 'Stock ownership transfer order')
on conflict do nothing;
