-- The documents a receipt refers to, kept small until their own subsystems
-- take them over: purchase orders waiting for receipt, inbound shipments with
-- their containers, pending sales orders, and works orders (a putaway task is
-- a works order of type "S"). Each is created only when missing and given the
-- columns receipts read, so a fuller table made elsewhere first is kept.

create table if not exists purchase_order (
  client      text not null,
  po_no       text not null,
  primary key (client, po_no)
);
alter table purchase_order
  add column if not exists supplier        text,
  add column if not exists status          text not null default 'WAITING',
  add column if not exists po_date         date not null default current_date,
  add column if not exists transport_mode  text,
  add column if not exists remarks         text,
  add column if not exists created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at      timestamptz not null default now(),
  add column if not exists updated_by      text,
  add column if not exists updated_at      timestamptz;

-- Ordered and received quantities are in the line's unit (uom).
create table if not exists purchase_order_line (
  client      text not null,
  po_no       text not null,
  line_no     integer not null,
  primary key (client, po_no, line_no)
);
alter table purchase_order_line
  add column if not exists item_no       text not null,
  add column if not exists owner         text,
  add column if not exists uom           text not null,
  add column if not exists qty_ordered   numeric not null default 0,
  add column if not exists qty_received  numeric not null default 0,
  add column if not exists grade         text,
  add column if not exists lot_no        text,
  add column if not exists batch_no      text,
  add column if not exists expiry_date   date,
  add column if not exists prod_date     date,
  add column if not exists currency      text,
  add column if not exists unit_cost     numeric,
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;

create table if not exists shipment_master (
  client       text not null,
  direction    text not null,
  shipment_no  text not null,
  primary key (client, direction, shipment_no)
);
alter table shipment_master
  add column if not exists status         text not null default 'OPEN',
  add column if not exists supplier       text,
  add column if not exists awb_no         text,
  add column if not exists hawb_no        text,
  add column if not exists bl_no          text,
  add column if not exists eta            date,
  add column if not exists vessel_flight  text,
  add column if not exists remarks        text;

create table if not exists shipment_container (
  client        text not null,
  direction     text not null,
  shipment_no   text not null,
  container_no  text not null,
  primary key (client, direction, shipment_no, container_no)
);

create table if not exists sales_order_master (
  client    text not null,
  order_no  text not null,
  primary key (client, order_no)
);
alter table sales_order_master
  add column if not exists customer    text,
  add column if not exists status      text not null default 'PENDING',
  add column if not exists order_date  date not null default current_date;

-- Warehouse tasks. A putaway task (wo_type "S") moves one pallet from the
-- check-in station (from_location) to its putaway location (to_location); the
-- task screen assigns an operator and confirms it.
create table if not exists works_orders (
  works_order_no  text primary key
);
alter table works_orders
  add column if not exists wo_type        text not null default 'S',
  add column if not exists client         text,
  add column if not exists warehouse      text,
  add column if not exists doc_no         text,
  add column if not exists doc_line       integer,
  add column if not exists pallet_no      text,
  add column if not exists from_location  text,
  add column if not exists to_location    text,
  add column if not exists zone           text,
  add column if not exists operator       text,
  add column if not exists status         text not null default 'OPEN',
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;
create index if not exists works_orders_target_idx on works_orders (warehouse, to_location, status);
create index if not exists works_orders_doc_idx on works_orders (client, doc_no);
