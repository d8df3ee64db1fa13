-- The location and pallet query reads one aisle, one location pattern, one
-- pallet or one location's movements among a million pallets: these indexes
-- keep each to the rows it answers.
create index if not exists location_pattern_idx on location (warehouse, location text_pattern_ops);
create index if not exists stock_transaction_location_idx on stock_transaction (warehouse, location, created_at);
create index if not exists stock_transaction_pallet_idx on stock_transaction (pallet_no);
create index if not exists stock_movement_location_after_idx on stock_movement (warehouse_after, location_after, moved_at);
create index if not exists stock_movement_location_before_idx on stock_movement (warehouse_before, location_before, moved_at);
create index if not exists stock_movement_pallet_after_idx on stock_movement (pallet_after);
create index if not exists stock_movement_pallet_before_idx on stock_movement (pallet_before);
create index if not exists product_master_brand_idx on product_master (client, brand, product_group, category);
