-- The document types of vendor-managed (VMI) receipts and sales orders, and
-- the grid layouts of the VMI transaction screen.
insert into order_type (doc_type, order_type, description, seq_no) values
  ('RECEIPT', 'VMI', 'VMI receipt', 9),
  ('SALES', 'VMI', 'VMI order', 9)
on conflict (doc_type, order_type) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align) values
  ('VMIRECEIPT', 0, 'Line #', 6, 'R'),
  ('VMIRECEIPT', 1, 'Item Code', 15, 'L'),
  ('VMIRECEIPT', 2, 'Description', 30, 'L'),
  ('VMIRECEIPT', 3, 'UOM', 8, 'L'),
  ('VMIRECEIPT', 4, 'Quantity', 10, 'R'),
  ('VMIRECEIPT', 5, 'Location', 12, 'L'),
  ('VMIRECEIPT', 6, 'Reference', 15, 'L'),
  ('VMIRECEIPT', 7, 'Supplier', 12, 'L'),
  ('VMIPICK', 0, 'Line #', 6, 'R'),
  ('VMIPICK', 1, 'Item Code', 15, 'L'),
  ('VMIPICK', 2, 'Description', 30, 'L'),
  ('VMIPICK', 3, 'UOM', 8, 'L'),
  ('VMIPICK', 4, 'Quantity', 10, 'R'),
  ('VMIPICK', 5, 'Location', 12, 'L'),
  ('VMIPICK', 6, 'Reference', 15, 'L'),
  ('VMIPICK', 7, 'Status', 12, 'L'),
  ('VMIPICK', 8, 'Whole Qty', 10, 'R'),
  ('VMIPICK', 9, 'Whole UOM', 8, 'L'),
  ('VMIPICK', 10, 'Line Qty', 10, 'R')
on conflict (grid_key, col_no) do nothing;
