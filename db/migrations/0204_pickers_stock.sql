-- Pallets and the stock lines on them. A pallet ID is stored with its check
-- suffix; screens show it without. Stock quantities are in the item's loose unit.

create table pallet (
  pallet_no   text primary key,
  warehouse   text references warehouse (warehouse) on update cascade,
  location    text,
  client      text references client_master (client) on update cascade,
  customer    text,
  status      text not null default 'ACTIVE',
  receipt_no  text,
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now(),
  updated_by  text,
  updated_at  timestamptz
);
create index pallet_location_idx on pallet (warehouse, location);

-- stock_status: RECEIVING (checked in, not yet put away), AVAIL, HOLD (QA and
-- other holds), PICKING, PICKED, REPLENISH (moving to a pick face).
create table stock (
  stock_id         bigint generated always as identity primary key,
  warehouse        text not null references warehouse (warehouse) on update cascade,
  location         text,
  pallet_no        text references pallet (pallet_no) on update cascade,
  client           text not null,
  item_no          text not null,
  grade            text,
  lot_no           text,
  batch_no         text,
  expiry_date      date,
  production_date  date,
  item_size        text,
  item_color       text,
  item_class       text,
  customer         text,
  supplier         text,
  packing          text,
  qty              numeric not null default 0,
  qty_reserved     numeric not null default 0,
  stock_status     text not null default 'AVAIL',
  receipt_no       text,
  received_at      timestamptz not null default now(),
  created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at       timestamptz not null default now(),
  updated_by       text,
  updated_at       timestamptz,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade,
  foreign key (warehouse, location) references location (warehouse, location) on update cascade
);
create index stock_item_idx on stock (client, item_no);
create index stock_location_idx on stock (warehouse, location);
create index stock_pallet_idx on stock (pallet_no);
