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
