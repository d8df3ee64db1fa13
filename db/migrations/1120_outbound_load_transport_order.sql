-- A transport order carries one sales order, or one truck load: a load's
-- transport order has no order number and names the load in load_ref. Its
-- number is unique within the client, which is how confirmations find it.
alter table sales_transport_order drop constraint if exists sales_transport_order_pkey;
alter table sales_transport_order alter column order_no drop not null;
alter table sales_transport_order add constraint sales_transport_order_pkey primary key (client, transport_order);
alter table sales_transport_order add constraint sales_transport_order_order_key unique (client, order_no);
alter table sales_transport_order add constraint sales_transport_order_carries
  check (order_no is not null or load_ref is not null);
create unique index if not exists sales_transport_order_load_key
  on sales_transport_order (client, load_ref) where order_no is null;

-- An export shipment departs: its ETD fills the sales order's delivery data.
alter table shipment_master add column if not exists etd date;
