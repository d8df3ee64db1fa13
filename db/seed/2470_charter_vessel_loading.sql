-- Charters and vessel loading: the line lists of the charter's PAX and GOODS
-- tabs and the vessel loading pallet list.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('PSGRCHARTERPAX', 0, 'PAX Number', 12, 'L', null),
  ('PSGRCHARTERPAX', 1, 'Name', 24, 'L', null),
  ('PSGRCHARTERPAX', 2, 'Designation', 14, 'L', null),
  ('PSGRCHARTERPAX', 3, 'Company', 12, 'L', null),
  ('PSGRCHARTERPAX', 4, 'Site of Work', 14, 'L', null),
  ('PSGRCHARTERPAX', 5, 'Vehicle Number', 15, 'L', null),
  ('PSGRCHARTERPAX', 6, 'Driver', 12, 'L', null),
  ('PSGRCHARTERPAX', 7, 'Remarks', 20, 'L', null),
  ('PSGRCHARTERPAX', 8, 'PAN Reference', 14, 'L', null),
  ('PSGRCHARTERGOODS', 0, 'Cargo Number', 14, 'L', null),
  ('PSGRCHARTERGOODS', 1, 'Tools / Equipment Description', 27, 'L', null),
  ('PSGRCHARTERGOODS', 2, 'Quantity', 9, 'R', null),
  ('PSGRCHARTERGOODS', 3, 'Dimensions', 12, 'L', null),
  ('PSGRCHARTERGOODS', 4, 'Weight (Kg)', 12, 'R', null),
  ('PSGRCHARTERGOODS', 5, 'Vehicle Number', 15, 'L', null),
  ('PSGRCHARTERGOODS', 6, 'Driver', 12, 'L', null),
  ('PSGRCHARTERGOODS', 7, 'Remarks', 20, 'L', null),
  ('PSGRCHARTERGOODS', 8, 'CAN Reference', 14, 'L', null),
  ('NBDESPATCH', 0, 'Pallet Number', 14, 'L', null),
  ('NBDESPATCH', 1, 'Dimension', 12, 'L', null),
  ('NBDESPATCH', 2, 'Weight', 10, 'R', null),
  ('NBDESPATCH', 3, 'Client', 10, 'L', null),
  ('NBDESPATCH', 4, 'Status', 10, 'L', null)
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
      form_width = excluded.form_width;
