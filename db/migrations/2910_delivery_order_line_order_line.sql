-- A sales order line's delivery order lines found by their delivery order and
-- the order line they carry: the lines' status sync sums each line's
-- despatched quantity, and asks whether it is on an open delivery order, by
-- this key.
create index if not exists delivery_order_line_order_line_idx on delivery_order_line (delivery_order_no, order_line);
