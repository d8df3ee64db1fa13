-- The proof of delivery keeps what the clerk gave for it: the invoice date
-- typed with a delivery or transport order's confirmation, and a transport
-- order's receiver ID. Orders confirmed before have none stored and show
-- none.
alter table delivery_order
  add column if not exists pod_invoice_date date;
alter table sales_transport_order
  add column if not exists pod_invoice_date date,
  add column if not exists receiver_id      text;
