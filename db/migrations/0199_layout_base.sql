-- The base tables of the warehouse layout: warehouses, their stations, storage
-- zones and locations. Other folders read them by these keys; the layout
-- migrations (0500 range) add the columns that layout maintenance keeps.
create table if not exists warehouse (
  warehouse_code text primary key,
  description    text,
  status         text not null default 'ACTIVE'
);

create table if not exists station (
  warehouse_code text not null,
  station        text not null,
  station_type   text,
  status         text,
  primary key (warehouse_code, station)
);

create table if not exists zone (
  warehouse_code text not null,
  zone           text not null,
  description    text,
  zone_type      text,
  primary key (warehouse_code, zone)
);

create table if not exists location (
  warehouse_code text not null,
  location       text not null,
  zone           text,
  status         text not null default 'AVAIL',
  primary key (warehouse_code, location)
);
