-- Warehouses (facilities), stations, storage zones and locations as the
-- pickers read them. The warehouse set-up adds its own columns in its own
-- migrations; the keys stay: warehouse; warehouse and station; warehouse and
-- zone; warehouse and location. Another migration may have made a table
-- already: each is made with its key when missing, then given every column
-- and constraint it lacks, so the result is the same in either order.

create table if not exists warehouse (
  warehouse      text,
  primary key (warehouse)
);
alter table warehouse
  add column if not exists description    text,
  add column if not exists facility_type  text not null default 'WAREHOUSE',
  add column if not exists address        text,
  add column if not exists building       text,
  add column if not exists street3        text,
  add column if not exists town           text,
  add column if not exists state          text,
  add column if not exists country        text,
  add column if not exists post_code      text,
  add column if not exists phone          text,
  add column if not exists fax            text,
  add column if not exists seq_group      text,
  add column if not exists warehouse_cfg  text,
  add column if not exists status         text not null default 'ACTIVE',
  add column if not exists host_whse      text,
  add column if not exists ean_code       text,
  add column if not exists country_code   text,
  add column if not exists printer_name   text,
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;

-- The warehouses a client is served from; one of them is its default.
create table client_warehouse (
  client        text not null references client_master (client) on update cascade on delete cascade,
  warehouse     text not null references warehouse (warehouse) on update cascade,
  default_flag  text not null default 'N',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  primary key (client, warehouse)
);

create table if not exists station (
  warehouse     text not null,
  station       text not null,
  primary key (warehouse, station)
);
alter table station
  add column if not exists description   text,
  add column if not exists station_task  text,
  add column if not exists station_type  text,
  add column if not exists length        numeric,
  add column if not exists width         numeric,
  add column if not exists height        numeric,
  add column if not exists stack_factor  numeric not null default 1,
  add column if not exists allocated     text not null default 'N',
  add column if not exists status        text not null default 'ACTIVE',
  add column if not exists shipment_no   text,
  add column if not exists container_no  text,
  add column if not exists arrival_date  timestamp,
  add column if not exists depart_date   timestamp,
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now(),
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'station_warehouse_fkey') then
    alter table station add constraint station_warehouse_fkey foreign key (warehouse) references warehouse (warehouse) on update cascade;
  end if;
end $$;

create table if not exists zone (
  warehouse     text not null,
  zone          text not null,
  primary key (warehouse, zone)
);
alter table zone
  add column if not exists description   text,
  add column if not exists zone_type     text,
  add column if not exists default_zone  text not null default 'N',
  add column if not exists pick_rate     numeric,
  add column if not exists period        text,
  add column if not exists degree_from   numeric,
  add column if not exists degree_to     numeric,
  add column if not exists humidity      numeric,
  add column if not exists zone_area     numeric,
  add column if not exists status        text not null default 'ACTIVE',
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now(),
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'zone_warehouse_fkey') then
    alter table zone add constraint zone_warehouse_fkey foreign key (warehouse) references warehouse (warehouse) on update cascade;
  end if;
end $$;

create table if not exists location (
  warehouse     text not null,
  location      text not null,
  primary key (warehouse, location)
);
alter table location
  add column if not exists zone          text,
  add column if not exists aisle         text,
  add column if not exists bay           text,
  add column if not exists level_no      text,
  add column if not exists position_no   text,
  add column if not exists storage       text,
  add column if not exists bonded        text not null default 'N',
  add column if not exists status        text not null default 'AVAIL',
  add column if not exists checkdigit    text,
  add column if not exists phy_height    numeric,
  add column if not exists phy_width     numeric,
  add column if not exists phy_depth     numeric,
  add column if not exists height        numeric,
  add column if not exists width         numeric,
  add column if not exists depth         numeric,
  add column if not exists volume        numeric,
  add column if not exists weight        numeric,
  add column if not exists pallet_unit   numeric not null default 1,
  add column if not exists multi_sku     numeric not null default 1,
  add column if not exists pick_seq      integer,
  add column if not exists pick_hold     text not null default 'N',
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now(),
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'location_warehouse_fkey') then
    alter table location add constraint location_warehouse_fkey foreign key (warehouse) references warehouse (warehouse) on update cascade;
  end if;
  if not exists (select 1 from pg_constraint where conname = 'location_warehouse_zone_fkey') then
    alter table location add constraint location_warehouse_zone_fkey foreign key (warehouse, zone) references zone (warehouse, zone) on update cascade;
  end if;
end $$;
create index if not exists location_zone_idx on location (warehouse, zone);
