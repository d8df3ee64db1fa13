-- What keeps the item inventory inquiry on one item fast among a million
-- pallets: the item's journal, tasks, order, purchase and receipt lines by
-- client and item, its stock by lot for the attribute query, its serials by
-- pallet.
create index if not exists stock_transaction_item_idx on stock_transaction (client, item_no, created_at);
create index if not exists stock_movement_item_idx on stock_movement (client, item_no, moved_at);
create index if not exists works_order_task_item_idx on works_order_task (client, item_no, movement);
create index if not exists sales_order_line_item_idx on sales_order_line (client, item_no);
create index if not exists purchase_order_line_item_idx on purchase_order_line (client, item_no);
create index if not exists receipt_detail_item_idx on receipt_detail (client, item_no);
create index if not exists receipt_asn_line_item_idx on receipt_asn_line (client, item_no);
create index if not exists stock_client_lot_idx on stock (client, lot_no) where lot_no is not null;
create index if not exists stock_serial_pallet_idx on stock_serial (client, pallet_no);
