-- Warehouses (facilities), stations, storage zones and locations as the
-- pickers read them. The warehouse set-up adds its own columns in its own
-- migrations; the keys stay: warehouse; warehouse and station; warehouse and
-- zone; warehouse and location.

create table warehouse (
  warehouse      text primary key,
  description    text,
  facility_type  text not null default 'WAREHOUSE',
  address        text,
  building       text,
  street3        text,
  town           text,
  state          text,
  country        text,
  post_code      text,
  phone          text,
  fax            text,
  seq_group      text,
  warehouse_cfg  text,
  status         text not null default 'ACTIVE',
  host_whse      text,
  ean_code       text,
  country_code   text,
  printer_name   text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz
);

-- The warehouses a client is served from; one of them is its default.
create table client_warehouse (
  client        text not null references client_master (client) on update cascade on delete cascade,
  warehouse     text not null references warehouse (warehouse) on update cascade,
  default_flag  text not null default 'N',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  primary key (client, warehouse)
);

create table station (
  warehouse     text not null references warehouse (warehouse) on update cascade,
  station       text not null,
  description   text,
  station_task  text,
  station_type  text,
  length        numeric,
  width         numeric,
  height        numeric,
  stack_factor  numeric not null default 1,
  allocated     text not null default 'N',
  status        text not null default 'ACTIVE',
  shipment_no   text,
  container_no  text,
  arrival_date  timestamp,
  depart_date   timestamp,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (warehouse, station)
);

create table zone (
  warehouse     text not null references warehouse (warehouse) on update cascade,
  zone          text not null,
  description   text,
  zone_type     text,
  default_zone  text not null default 'N',
  pick_rate     numeric,
  period        text,
  degree_from   numeric,
  degree_to     numeric,
  humidity      numeric,
  zone_area     numeric,
  status        text not null default 'ACTIVE',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (warehouse, zone)
);

create table location (
  warehouse     text not null references warehouse (warehouse) on update cascade,
  location      text not null,
  zone          text,
  aisle         text,
  bay           text,
  level_no      text,
  position_no   text,
  storage       text,
  bonded        text not null default 'N',
  status        text not null default 'AVAIL',
  checkdigit    text,
  phy_height    numeric,
  phy_width     numeric,
  phy_depth     numeric,
  height        numeric,
  width         numeric,
  depth         numeric,
  volume        numeric,
  weight        numeric,
  pallet_unit   numeric not null default 1,
  multi_sku     numeric not null default 1,
  pick_seq      integer,
  pick_hold     text not null default 'N',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (warehouse, location),
  foreign key (warehouse, zone) references zone (warehouse, zone) on update cascade
);
create index location_zone_idx on location (warehouse, zone);
