-- The name-driven import: the standard upload procedures are allowed for
-- imports and registered for their prefixes; the import list's grid layout.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('WI_IMPORT', 'wi_upload_customer', 'Customers of a client by file'),
  ('WI_IMPORT', 'wi_upload_product', 'Products of a client by file')
on conflict do nothing;

insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('WI_IMPORT', 'CUSTOMER', 'wi_upload_customer', 'Customer upload'),
  ('WI_IMPORT', 'PRODUCT', 'wi_upload_product', 'Product upload')
on conflict do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag) values
  ('WI_IMPORT', 0, 'Prefix', 14, 'L', 'N'),
  ('WI_IMPORT', 1, 'Stored Procedure', 30, 'L', 'N')
on conflict do nothing;

-- The relabelling dialog's pallet grid.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag) values
  ('SAPRELABEL', 0, 'Rec #', 8, 'R', 'N'),
  ('SAPRELABEL', 1, 'Sel', 4, 'C', 'N'),
  ('SAPRELABEL', 2, 'Pallet', 12, 'L', 'N'),
  ('SAPRELABEL', 3, 'Location', 10, 'L', 'N'),
  ('SAPRELABEL', 4, 'UOM', 6, 'C', 'N'),
  ('SAPRELABEL', 5, 'Available', 9, 'R', 'N'),
  ('SAPRELABEL', 6, 'Grade', 6, 'C', 'N'),
  ('SAPRELABEL', 7, 'Lot No', 10, 'L', 'N'),
  ('SAPRELABEL', 8, 'Batch No', 10, 'L', 'N'),
  ('SAPRELABEL', 9, 'Expiry', 10, 'L', 'N'),
  ('SAPRELABEL', 10, 'Prod Date', 10, 'L', 'N'),
  ('SAPRELABEL', 11, 'Size', 6, 'L', 'N'),
  ('SAPRELABEL', 12, 'Color', 6, 'L', 'N'),
  ('SAPRELABEL', 13, 'Class', 6, 'L', 'N')
on conflict do nothing;
