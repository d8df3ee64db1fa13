-- The stock query pop-up: its pallet list and the layout of that list.
insert into popup_help_query (lookup_type, proc_name, description) values
  ('STKQRYPLT', 'stock_query_pallet_get', 'Available stock of an item by pallet')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('STKQRYPLT', 0, 'Grade', 6, 'C', 14000),
  ('STKQRYPLT', 1, 'Qty Avail', 10, 'R', null),
  ('STKQRYPLT', 2, 'Reference', 11, 'L', null),
  ('STKQRYPLT', 3, 'Receipt Date', 12, 'C', null),
  ('STKQRYPLT', 4, 'Location', 10, 'L', null),
  ('STKQRYPLT', 5, 'Lot No', 10, 'L', null),
  ('STKQRYPLT', 6, 'Batch No', 10, 'L', null),
  ('STKQRYPLT', 7, 'Expiry Date', 11, 'C', null),
  ('STKQRYPLT', 8, 'Prodn Date', 11, 'C', null),
  ('STKQRYPLT', 9, 'Color', 7, 'L', null),
  ('STKQRYPLT', 10, 'Size', 7, 'L', null),
  ('STKQRYPLT', 11, 'Class', 7, 'L', null),
  ('STKQRYPLT', 12, 'Custom Lot', 11, 'L', null),
  ('STKQRYPLT', 13, 'Warehouse', 11, 'L', null),
  ('STKQRYPLT', 14, 'PPQ Packing', 12, 'L', null),
  ('STKQRYPLT', 15, 'PPQ Qty', 9, 'R', null),
  ('STKQRYPLT', 16, 'Supplier', 10, 'L', null),
  ('STKQRYPLT', 17, 'Pallet ID', 11, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
