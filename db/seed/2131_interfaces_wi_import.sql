-- The name-driven import: the standard upload procedures are allowed for
-- imports and registered for their prefixes; the import list's grid layout.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('WI_IMPORT', 'wi_upload_client', 'Clients by file'),
  ('WI_IMPORT', 'wi_upload_customer', 'Customers of a client by file'),
  ('WI_IMPORT', 'wi_upload_product', 'Products of a client by file'),
  ('WI_IMPORT', 'wi_upload_stock', 'Opening stock of a client by file')
on conflict do nothing;

insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('WI_IMPORT', 'CLIENT', 'wi_upload_client', 'Client upload'),
  ('WI_IMPORT', 'CUSTOMER', 'wi_upload_customer', 'Customer upload'),
  ('WI_IMPORT', 'PRODUCT', 'wi_upload_product', 'Product upload'),
  ('WI_IMPORT', 'STOCK', 'wi_upload_stock', 'Opening stock upload')
on conflict do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag) values
  ('WI_IMPORT', 0, 'Prefix', 14, 'L', 'N'),
  ('WI_IMPORT', 1, 'Stored Procedure', 30, 'L', 'N'),
  ('WI_IMPORT', 2, 'Description', 30, 'L', 'N'),
  ('WI_IMPORT', 3, 'Updated By', 12, 'L', 'N'),
  ('WI_IMPORT', 4, 'Last Update', 16, 'L', 'N')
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

-- The inbound / outbound CSV export's grids (the key ends with the mode word).
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag)
select 'INOUTINTERFACEINBOUND', n - 1, t, w, a, 'N'
  from unnest(array['Client', 'Receipt No', 'Receipt Date', 'Status', 'Supplier', 'Client PO', 'Line', 'Item',
                    'Pallet', 'UOM', 'Qty', 'Lot No', 'Expiry'],
              array[8, 12, 13, 10, 10, 12, 5, 14, 12, 6, 8, 10, 10],
              array['L', 'L', 'L', 'L', 'L', 'L', 'R', 'L', 'L', 'C', 'R', 'L', 'L']) with ordinality as x(t, w, a, n)
on conflict do nothing;
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, fixed_flag)
select 'INOUTINTERFACEOUTBOUND', n - 1, t, w, a, 'N'
  from unnest(array['Client', 'Order No', 'Order Date', 'Delivery Date', 'Status', 'Customer', 'Line', 'Item',
                    'UOM', 'Ordered', 'Picked', 'Despatched'],
              array[8, 12, 13, 14, 10, 10, 5, 14, 6, 10, 10, 12],
              array['L', 'L', 'L', 'L', 'L', 'L', 'R', 'L', 'C', 'R', 'R', 'R']) with ordinality as x(t, w, a, n)
on conflict do nothing;

-- The modes of the VMI transaction screen's menu tags.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('OPTION_TYPE', 'g_fVMIreceipt', 'VMI receipt', 'VMIRC', 2130, 'N'),
  ('OPTION_TYPE', 'g_fVMIpick', 'VMI pick', 'VMISO', 2131, 'N')
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, param_value = excluded.param_value;
