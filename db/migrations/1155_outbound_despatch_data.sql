-- The driver of an order's despatch data (the despatch data dialog keeps it
-- with the carrier, vehicle and route).
alter table sales_order_master add column if not exists driver text;
