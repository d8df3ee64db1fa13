-- Despatch: the pallets a despatch load carries, loads that generation has
-- ended, proof of delivery on delivery orders and the measured pallets of an
-- order.

-- One row per pallet of a load's order as last saved from the pallet list:
-- marked 'Y' the pallet goes with the load, 'N' it stays.
create table if not exists despatch_load_pallet (
  load_key   text not null,
  client     text not null,
  order_no   text not null,
  pallet_no  text not null,
  primary key (load_key, client, order_no, pallet_no)
);
alter table despatch_load_pallet
  add column if not exists marked      text not null default 'N' check (marked in ('Y', 'N')),
  add column if not exists carrier     text,
  add column if not exists container   text,
  add column if not exists vehicle     text,
  add column if not exists route       text,
  add column if not exists driver      text,
  add column if not exists updated_by  text,
  add column if not exists updated_at  timestamptz not null default now();

alter table despatch_load add column if not exists driver text;

-- A load whose delivery orders were generated; it takes no further change.
create table if not exists despatch_load_end (
  load_key   text primary key,
  ended_by   text not null,
  ended_at   timestamptz not null default now()
);

-- Pallets that received picked stock of an order by repacking (the task
-- screen's pick-to pallets are known from the pick tasks).
create table if not exists despatch_order_pallet (
  client     text not null,
  order_no   text not null,
  pallet_no  text not null,
  created_by text,
  created_at timestamptz not null default now(),
  primary key (client, order_no, pallet_no)
);

alter table delivery_order
  add column if not exists carrier          text,
  add column if not exists container        text,
  add column if not exists vehicle          text,
  add column if not exists route            text,
  add column if not exists driver           text,
  add column if not exists despatch_date    date,
  add column if not exists printed_at       timestamptz,
  add column if not exists received_by      text,
  add column if not exists receiver_id      text,
  add column if not exists received_date    date,
  add column if not exists received_time    text,
  add column if not exists pod_reference    text,
  add column if not exists pod_remarks      text,
  add column if not exists confirmed_by     text,
  add column if not exists confirmed_at     timestamptz;

-- Transport order confirmation (proof of delivery of the transport leg).
alter table sales_transport_order
  add column if not exists status         text not null default 'OPEN',
  add column if not exists received_by    text,
  add column if not exists received_date  date,
  add column if not exists received_time  text,
  add column if not exists pod_reference  text,
  add column if not exists pod_remarks    text,
  add column if not exists confirmed_by   text,
  add column if not exists confirmed_at   timestamptz;

-- Measured pallets of a sales order (pallet dimensions dialog).
create table if not exists delivery_pallet (
  client      text not null,
  order_no    text not null,
  pallet_no   text not null,
  primary key (client, order_no, pallet_no)
);
alter table delivery_pallet
  add column if not exists delivery_order_no text,
  add column if not exists customer          text,
  add column if not exists height            numeric,
  add column if not exists depth             numeric,
  add column if not exists width             numeric,
  add column if not exists weight            numeric,
  add column if not exists packing_type      text,
  add column if not exists pack_count        numeric,
  add column if not exists updated_by        text,
  add column if not exists updated_at        timestamptz not null default now();
