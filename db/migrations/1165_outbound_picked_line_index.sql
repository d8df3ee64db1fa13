-- The lines and allocations that picked something, by order: the packing
-- screens' order list reads them without reading an order's unpicked lines.
create index if not exists sales_order_line_picked_idx on sales_order_line (client, order_no)
  where qty_picked > 0;
create index if not exists sales_order_allocation_picked_idx on sales_order_allocation (client, order_no)
  where qty_picked <> 0;
