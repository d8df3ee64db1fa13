-- The manual interface screen's methods, their file structures and grid
-- layouts, and the procedures that data may name for the interface exports.
insert into interface_method (method_code, list_kind, method_kind, description, file_type, upload_file, proc_name, seq_no) values
  ('ITEM DESCRIPTION', 'UPLOAD', 'STD', 'Item descriptions from the client (ITEM_NO, DESCRIPTION)', 'TEXT',
   'ITEMDESC.CSV', 'interface_upload_item_description', 10),
  ('STOCK STATUS', 'EXPORT', 'STD', 'Stock status of the client by item', 'TEXT', 'STOCK.CSV',
   'interface_export_stock_status', 10)
on conflict (method_code) do update
  set list_kind = excluded.list_kind, method_kind = excluded.method_kind, description = excluded.description,
      file_type = excluded.file_type, upload_file = excluded.upload_file, proc_name = excluded.proc_name,
      seq_no = excluded.seq_no;

insert into interface_method_field (method_code, seq_no, field_name, field_type, field_size, remark) values
  ('ITEM DESCRIPTION', 1, 'ITEM_NO', 'TEXT', 30, 'The client''s item code'),
  ('ITEM DESCRIPTION', 2, 'DESCRIPTION', 'TEXT', 100, 'The new description'),
  ('STOCK STATUS', 1, 'ITEM_NO', 'TEXT', 30, ''),
  ('STOCK STATUS', 2, 'DESCRIPTION', 'TEXT', 100, ''),
  ('STOCK STATUS', 3, 'STOCK_STATUS', 'TEXT', 10, ''),
  ('STOCK STATUS', 4, 'QTY', 'NUMBER', null, 'Loose units'),
  ('STOCK STATUS', 5, 'QTY_RESERVED', 'NUMBER', null, 'Loose units')
on conflict (method_code, seq_no) do update
  set field_name = excluded.field_name, field_type = excluded.field_type, field_size = excluded.field_size,
      remark = excluded.remark;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('INTERFACE_UPLOAD', 'interface_upload_item_description', 'Manual interface: item descriptions'),
  ('INTERFACE_EXPORT', 'interface_export_stock_status', 'Manual interface: stock status'),
  ('DELIVERY_SN_ASN_SP', 'delivery_sn_asn_export', 'Serial-number ASN file of a sales order'),
  ('DELIVERY_ASN_SN_EMAIL_ATTACH_SP', 'delivery_sn_asn_export', 'Serial-number ASN mail attachment'),
  ('EMAIL_DOCUMENT', 'email_delivery_asn_get', 'Delivery advance shipping notice')
on conflict do nothing;

-- The method lists answer six columns: the last two (details) stay hidden.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select k, c.col_no, c.col_title, c.col_width, c.col_align, null
  from unnest(array['INTERFACEMANUALIMPORT', 'INTERFACEMANUALEXPORT', 'INTERFACEMANUALMETHOD']) k,
       (values (0, 'Method', 18, 'L'), (1, 'File Type', 8, 'C'), (2, 'Description', 40, 'L'), (3, 'Kind', 5, 'C'),
               (4, 'Details', 0, 'L'), (5, 'File', 0, 'L')) c(col_no, col_title, col_width, col_align)
on conflict do nothing;
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('INTERFACEMANUAL', 0, 'Seq', 5, 'C', null),
  ('INTERFACEMANUAL', 1, 'Field Name', 20, 'L', null),
  ('INTERFACEMANUAL', 2, 'Type', 8, 'C', null),
  ('INTERFACEMANUAL', 3, 'Size', 6, 'R', null),
  ('INTERFACEMANUAL', 4, 'Remark', 30, 'L', null)
on conflict do nothing;
