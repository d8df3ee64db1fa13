-- Grid layouts of the export definition editor and its import layouts page.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('UDFEXPORT1', 0, 'Prompt Description', 25, 'L', null),
  ('UDFEXPORT1', 1, 'Field', 18, 'L', null),
  ('UDFEXPORT1', 2, 'Operator', 9, 'C', null),
  ('UDFEXPORT1', 3, 'Value', 0, 'L', null),
  ('UDFEXPORT2', 0, 'Field', 25, 'L', null),
  ('UDFIMPORT1', 0, 'Description', 30, 'L', null),
  ('UDFIMPORT1', 1, 'Import ID', 15, 'L', null),
  ('UDFIMPORT1', 2, 'Sample String', 40, 'L', null),
  ('UDFIMPORT2', 0, 'Pos', 5, 'R', null),
  ('UDFIMPORT2', 1, 'Field Name', 18, 'L', null),
  ('UDFIMPORT2', 2, 'Description', 25, 'L', null),
  ('UDFIMPORT2', 3, 'Data Type', 10, 'L', null),
  ('UDFIMPORT2', 4, 'Start', 6, 'R', null),
  ('UDFIMPORT2', 5, 'Width', 6, 'R', null),
  ('UDFIMPORT2', 6, 'Flag', 5, 'C', null)
on conflict do nothing;
