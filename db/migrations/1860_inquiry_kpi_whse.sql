-- The activity dashboard counts a warehouse's tasks and orders over a range of
-- dates: indexes that reach a range without reading the year.
create index if not exists works_order_task_whse_created_idx
  on works_order_task (warehouse, created_at) include (movement, status, operator, client);
create index if not exists sales_order_master_whse_date_idx on sales_order_master (warehouse, order_date);
create index if not exists purchase_order_date_idx on purchase_order (po_date);
create index if not exists delivery_order_whse_idx on delivery_order (warehouse, delivery_date);
