-- Warehouse layout: the facility record, stations, storage zones and their
-- stations, aisle definitions and the locations generated from them.
-- The base tables exist already (warehouse, station, zone, location); this
-- adds what layout maintenance keeps on them.

alter table warehouse
  add column if not exists remark         text,
  add column if not exists warehouse_area numeric,
  add column if not exists walk_seq       numeric,
  add column if not exists gs1_country    numeric,
  add column if not exists gs1_company    numeric,
  add column if not exists last_sscc      numeric;

create index if not exists station_type_idx on station (warehouse, station_type);

-- The check-in and despatch stations that serve a zone (at most 8 of each type).
create table zone_station (
  warehouse      text not null,
  zone           text not null,
  station_type   text not null check (station_type in ('CHECK-IN', 'DESPATCH')),
  station        text not null,
  created_by     text,
  created_at     timestamptz not null default now(),
  primary key (warehouse, zone, station_type, station),
  foreign key (warehouse, zone) references zone (warehouse, zone) on update cascade on delete cascade
);
create index zone_station_station_idx on zone_station (warehouse, station);

-- A block of locations in one aisle: bay, level and slot ranges with the
-- attributes every generated location takes. gen_mark 'Y' marks the
-- definitions that the next generation run creates.
create table aisle_definition (
  row_id         bigint generated always as identity primary key,
  warehouse      text not null,
  aisle          text not null,
  bay_fr         integer not null,
  bay_to         integer not null,
  level_fr       integer not null,
  level_to       integer not null,
  slot_fr        integer not null,
  slot_to        integer not null,
  phy_height     numeric,
  phy_width      numeric,
  phy_depth      numeric,
  height         numeric,
  width          numeric,
  depth          numeric,
  max_weight     numeric,
  multi_sku      numeric,
  pallet_unit    numeric,
  zone           text not null,
  storage_type   text not null,
  bonded         text not null default 'N',
  walk_seq       text not null default 'A',
  check_digit    text not null default 'N',
  status         text not null default 'NEW',
  gen_mark       text not null default 'N',
  generated_at   timestamptz,
  generated_by   text,
  created_by     text,
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  unique (warehouse, aisle, bay_fr, level_fr, slot_fr),
  check (bay_fr <= bay_to and level_fr <= level_to and slot_fr <= slot_to)
);

-- How a generated location came about: its definition and walking direction.
alter table location
  add column if not exists walk_seq       text,
  add column if not exists definition_id  bigint;
create index if not exists location_level_idx on location (warehouse, level_no);
create index if not exists location_aisle_idx on location (warehouse, aisle);
