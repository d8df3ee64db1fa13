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

-- Made with its key when missing, then given every column and constraint it
-- lacks (another migration may have made a smaller table first).
-- stock_status: RECEIVING (checked in, not yet put away), AVAIL, HOLD (QA and
-- other holds), PICKING, PICKED, REPLENISH (moving to a pick face).
create table if not exists stock (
  stock_id         bigint generated always as identity,
  primary key (stock_id)
);
alter table stock
  add column if not exists warehouse        text not null,
  add column if not exists location         text,
  add column if not exists pallet_no        text,
  add column if not exists client           text not null,
  add column if not exists item_no          text not null,
  add column if not exists grade            text,
  add column if not exists lot_no           text,
  add column if not exists batch_no         text,
  add column if not exists expiry_date      date,
  add column if not exists production_date  date,
  add column if not exists item_size        text,
  add column if not exists item_color       text,
  add column if not exists item_class       text,
  add column if not exists customer         text,
  add column if not exists supplier         text,
  add column if not exists packing          text,
  add column if not exists qty              numeric not null default 0,
  add column if not exists qty_reserved     numeric not null default 0,
  add column if not exists stock_status     text not null default 'AVAIL',
  add column if not exists receipt_no       text,
  add column if not exists received_at      timestamptz not null default now(),
  add column if not exists created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at       timestamptz not null default now(),
  add column if not exists updated_by       text,
  add column if not exists updated_at       timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'stock_warehouse_fkey') then
    alter table stock add constraint stock_warehouse_fkey foreign key (warehouse) references warehouse (warehouse) on update cascade;
  end if;
  if not exists (select 1 from pg_constraint where conname = 'stock_pallet_no_fkey') then
    alter table stock add constraint stock_pallet_no_fkey foreign key (pallet_no) references pallet (pallet_no) on update cascade;
  end if;
  if not exists (select 1 from pg_constraint where conname = 'stock_client_item_no_fkey') then
    alter table stock add constraint stock_client_item_no_fkey foreign key (client, item_no) references product_master (client, item_no) on update cascade;
  end if;
  if not exists (select 1 from pg_constraint where conname = 'stock_warehouse_location_fkey') then
    alter table stock add constraint stock_warehouse_location_fkey foreign key (warehouse, location) references location (warehouse, location) on update cascade;
  end if;
end $$;
create index if not exists stock_item_idx on stock (client, item_no);
create index if not exists stock_location_idx on stock (warehouse, location);
create index if not exists stock_pallet_idx on stock (pallet_no);
