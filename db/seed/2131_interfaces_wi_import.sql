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
