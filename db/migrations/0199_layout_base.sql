-- The base tables that the warehouse layout extends: warehouses, stations,
-- zones, locations, the stock lines that tell how full a location is, and
-- customers' delivery points. They belong to the master-data migrations; this
-- makes them only where those have not run, with the same keys and columns.
create table if not exists warehouse (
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

create table if not exists station (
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

create table if not exists zone (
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

create table if not exists location (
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
create index if not exists location_zone_idx on location (warehouse, zone);

create table if not exists stock (
  stock_id      bigint generated always as identity primary key,
  warehouse     text not null references warehouse (warehouse) on update cascade,
  location      text,
  pallet_no     text,
  client        text not null,
  item_no       text not null,
  qty           numeric not null default 0,
  stock_status  text not null default 'AVAIL',
  foreign key (warehouse, location) references location (warehouse, location) on update cascade
);
create index if not exists stock_location_idx on stock (warehouse, location);

create table if not exists customer_delivery (
  client          text not null,
  customer        text not null,
  delivery        text not null,
  delivery_name   text,
  contact_person  text,
  street          text,
  building        text,
  street3         text,
  town            text,
  state           text,
  country         text,
  post_code       text,
  phone           text,
  fax             text,
  email           text,
  route           text,
  status          text not null default 'ACTIVE',
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, customer, delivery)
);
