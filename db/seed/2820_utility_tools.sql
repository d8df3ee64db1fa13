-- The tool box's product, reversal and undo tools: the statuses a reversed
-- document may take, the grid layouts of the reversal and walk sequence
-- frames, and the product export of the report procedure map.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('AFT_REVERSE_STATUS', 'WAITING', 'Waiting (checked in or released again)', null, 1),
  ('AFT_REVERSE_STATUS', 'DATA ENTRY', 'Data entry (lines may be deleted)', null, 2),
  ('AFT_REVERSE_STATUS', 'CANCELLED', 'Cancelled', null, 3),
  ('AFT_REVERSE_STATUS', 'DELETE', 'Deleted', null, 4)
on conflict (param_group, param_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('ABC CLASS', 'A', 'Class A', null, 1),
  ('ABC CLASS', 'B', 'Class B', null, 2),
  ('ABC CLASS', 'C', 'Class C', null, 3)
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('UTILITYMISCELREVTRX', 0, ' ', 2, 'L', 9000),
  ('UTILITYMISCELREVTRX', 1, 'Rec No', 8, 'R', null),
  ('UTILITYMISCELREVTRX', 2, 'Movement', 10, 'L', null),
  ('UTILITYMISCELREVTRX', 3, 'Item', 12, 'L', null),
  ('UTILITYMISCELREVTRX', 4, 'Document', 11, 'L', null),
  ('UTILITYMISCELREVTRX', 5, 'Sales Order', 11, 'L', null),
  ('UTILITYMISCELREVTRX', 6, 'Reference', 10, 'L', null),
  ('UTILITYMISCELREVTRX', 7, 'Qty', 8, 'R', null),
  ('UTILITYMISCELWALKSEQ', 0, 'Aisle', 8, 'L', 2500),
  ('UTILITYMISCELWALKSEQ', 1, 'Walk', 5, 'C', null)
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
      form_width = excluded.form_width;

insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('PROCEDURE', 'EXPORT PRODUCT ATTRIBUTES', 'product_attributes_export', 'Product details for update by import')
on conflict (ref_type, ref_code) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('EXPORT PRODUCT ATTRIBUTES', 'product_attributes_export', 'Product details for update by import'),
  ('REPORT', 'rpt_invalid_alternate_code', 'Invalid alternate codes of a loaded file')
on conflict do nothing;
