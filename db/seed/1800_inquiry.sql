-- The stock query pop-up: its pallet list and the layout of that list.
insert into popup_help_query (lookup_type, proc_name, description) values
  ('STKQRYPLT', 'stock_query_pallet_get', 'Available stock of an item by pallet'),
  ('STKQRYLOC', 'stock_query_location_get', 'Available stock of an item by location'),
  ('STKQRY1', 'stock_query_attribute_get', 'Available stock of an item by its attributes')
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

-- The location and attribute lists of the stock query.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('STKQRYLOC', 0, 'Grade', 6, 'C', 14000),
  ('STKQRYLOC', 1, 'Qty Avail', 10, 'R', null),
  ('STKQRYLOC', 2, 'Reference', 11, 'L', null),
  ('STKQRYLOC', 3, 'Receipt Date', 12, 'C', null),
  ('STKQRYLOC', 4, 'Zone', 10, 'L', null),
  ('STKQRYLOC', 5, 'Lot No', 10, 'L', null),
  ('STKQRYLOC', 6, 'Batch No', 10, 'L', null),
  ('STKQRYLOC', 7, 'Expiry Date', 11, 'C', null),
  ('STKQRYLOC', 8, 'Prodn Date', 11, 'C', null),
  ('STKQRYLOC', 9, 'Color', 7, 'L', null),
  ('STKQRYLOC', 10, 'Size', 7, 'L', null),
  ('STKQRYLOC', 11, 'Class', 7, 'L', null),
  ('STKQRYLOC', 12, 'Custom Lot', 11, 'L', null),
  ('STKQRYLOC', 13, 'Warehouse', 11, 'L', null),
  ('STKQRYLOC', 14, 'PPQ Packing', 12, 'L', null),
  ('STKQRYLOC', 15, 'PPQ Qty', 9, 'R', null),
  ('STKQRYLOC', 16, 'Supplier', 10, 'L', null),
  ('STKQRYLOC', 17, 'Location', 11, 'L', null),
  ('STKQRY1', 0, 'Grade', 6, 'C', 14000),
  ('STKQRY1', 1, 'Qty Avail', 10, 'R', null),
  ('STKQRY1', 2, 'Reference', 11, 'L', null),
  ('STKQRY1', 3, 'Receipt Date', 12, 'C', null),
  ('STKQRY1', 4, 'Locations', 10, 'L', null),
  ('STKQRY1', 5, 'Lot No', 10, 'L', null),
  ('STKQRY1', 6, 'Batch No', 10, 'L', null),
  ('STKQRY1', 7, 'Expiry Date', 11, 'C', null),
  ('STKQRY1', 8, 'Prodn Date', 11, 'C', null),
  ('STKQRY1', 9, 'Color', 7, 'L', null),
  ('STKQRY1', 10, 'Size', 7, 'L', null),
  ('STKQRY1', 11, 'Class', 7, 'L', null),
  ('STKQRY1', 12, 'Custom Lot', 11, 'L', null),
  ('STKQRY1', 13, 'Warehouse', 11, 'L', null),
  ('STKQRY1', 14, 'PPQ Packing', 12, 'L', null),
  ('STKQRY1', 15, 'PPQ Qty', 9, 'R', null),
  ('STKQRY1', 16, 'Supplier', 10, 'L', null),
  ('STKQRY1', 17, 'Product ID', 11, 'L', null),
  ('STKQRY1', 18, 'UOM', 6, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
