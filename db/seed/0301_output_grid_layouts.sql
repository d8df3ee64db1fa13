-- Grid layouts of the report and label screens (widths in units of 110
-- twips), and the report groups of the catalogue. "-" hides a column that
-- the grid's query answers and the screen does not show.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag) values
  ('REPORTGROUP', 0, 'Report Group', 20, 'L', 'N'),
  ('REPORTGROUP', 1, 'Reports', 8, 'R', 'N'),
  ('REPORTMENU', 0, '#', 4, 'R', 'Y'),
  ('REPORTMENU', 1, 'Report Name', 28, 'L', 'N'),
  ('REPORTMENU', 2, 'Description', 78, 'L', 'N'),
  ('REPORTMENU', 3, 'Report Group', 18, 'L', 'N'),
  ('REPORTMENU', 4, 'Template', 25, 'L', 'N'),
  ('REPORTPARAM', 0, 'Seq', 4, 'R', 'Y'),
  ('REPORTPARAM', 1, 'Parameter', 16, 'L', 'N'),
  ('REPORTPARAM', 2, 'Flag', 4, 'C', 'N'),
  ('REPORTPARAM', 3, 'Fixed Value', 14, 'L', 'N'),
  ('REPORTPARAM', 4, 'Description', 20, 'L', 'N'),
  ('LABELNAME', 0, 'Label Name', 20, 'L', 'N'),
  ('LABELPRINT', 0, 'Line', 5, 'R', 'Y'),
  ('LABELPRINT', 1, 'Item', 18, 'L', 'Y'),
  ('LABELPRINT', 2, 'Description', 30, 'L', 'N'),
  ('LABELPRINT', 3, 'UOM', 6, 'C', 'N'),
  ('LABELPRINT', 4, 'Qty', 8, 'R', 'N'),
  ('GRIDCOL', 0, 'Col #', 5, 'R', 'N'),
  ('GRIDCOL', 1, 'Column', 25, 'L', 'N'),
  ('GRIDCOL', 2, 'Fixed', 5, 'C', 'N'),
  ('GRIDCOL', 3, 'Align', 5, 'C', 'N'),
  ('GRIDCOL', 4, 'Width', 6, 'R', 'N'),
  ('Grid Key', 0, 'Grid Key', 22, 'L', 'N'),
  ('Grid Key', 1, 'Description', 22, 'L', 'N'),
  ('Grid Key', 2, '-', 0, 'L', 'N')
on conflict (grid_key, col_no) do update set col_title = excluded.col_title, col_width = excluded.col_width,
  col_align = excluded.col_align, fixed_flag = excluded.fixed_flag;

insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('REPORT GROUP', 'SYSTEM ADMINISTRATION', 'System administration', 1),
  ('REPORT GROUP', 'LABELS', 'Labels', 2),
  ('REPORT GROUP', 'INBOUND', 'Receipts and putaway', 3),
  ('REPORT GROUP', 'INVENTORY', 'Stock and locations', 4),
  ('REPORT GROUP', 'OUTBOUND', 'Orders and despatch', 5),
  ('REPORT GROUP', 'BILLING', 'Billing', 6)
on conflict do nothing;
