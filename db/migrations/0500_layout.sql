-- Warehouse layout: the facility record, stations, storage zones and their
-- stations, aisle definitions and the locations generated from them.
-- The four base tables exist already (warehouse, station, zone, location);
-- this adds what layout maintenance keeps on them.

alter table warehouse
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
  add column if not exists warehouse_cfg  text not null default 'NNN',
  add column if not exists host_whse      text,
  add column if not exists remark         text,
  add column if not exists warehouse_area numeric,
  add column if not exists walk_seq       numeric,
  add column if not exists report_printer text,
  add column if not exists gs1_country    numeric,
  add column if not exists gs1_company    numeric,
  add column if not exists last_sscc      numeric,
  add column if not exists created_by     text,
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;

alter table station
  add column if not exists station_task   text,
  add column if not exists length         numeric,
  add column if not exists width          numeric,
  add column if not exists height         numeric,
  add column if not exists stack_factor   numeric not null default 1,
  add column if not exists allocated      text not null default 'N',
  add column if not exists shipment_no    text,
  add column if not exists container_no   text,
  add column if not exists arrival_date   timestamp,
  add column if not exists depart_date    timestamp,
  add column if not exists created_by     text,
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;
create index if not exists station_type_idx on station (warehouse_code, station_type);

alter table zone
  add column if not exists pick_rate      numeric,
  add column if not exists period         text,
  add column if not exists default_zone   text not null default 'N',
  add column if not exists degree_from    numeric,
  add column if not exists degree_to      numeric,
  add column if not exists humidity       numeric,
  add column if not exists zone_area      numeric,
  add column if not exists created_by     text,
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;

-- The check-in and despatch stations that serve a zone (at most 8 of each type).
create table zone_station (
  warehouse_code text not null,
  zone           text not null,
  station_type   text not null check (station_type in ('CHECK-IN', 'DESPATCH')),
  station        text not null,
  created_by     text,
  created_at     timestamptz not null default now(),
  primary key (warehouse_code, zone, station_type, station),
  foreign key (warehouse_code, zone) references zone (warehouse_code, zone) on delete cascade
);
create index zone_station_station_idx on zone_station (warehouse_code, station);

-- A block of locations in one aisle: bay, level and slot ranges with the
-- attributes every generated location takes. gen_mark 'Y' marks the
-- definitions that the next generation run creates.
create table aisle_definition (
  row_id         bigint generated always as identity primary key,
  warehouse_code text not null,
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
  unique (warehouse_code, aisle, bay_fr, level_fr, slot_fr),
  check (bay_fr <= bay_to and level_fr <= level_to and slot_fr <= slot_to)
);

-- Location attributes. aisle, bay, loc_level and slot hold the parts exactly as
-- they stand in the location code, so the level map can join them back.
alter table location
  add column if not exists aisle          text,
  add column if not exists bay            text,
  add column if not exists loc_level      text,
  add column if not exists slot           text,
  add column if not exists checkdigit     smallint,
  add column if not exists phy_height     numeric,
  add column if not exists phy_width      numeric,
  add column if not exists phy_depth      numeric,
  add column if not exists height         numeric,
  add column if not exists width          numeric,
  add column if not exists depth          numeric,
  add column if not exists volume         numeric,
  add column if not exists weight         numeric,
  add column if not exists pallet_unit    numeric,
  add column if not exists multi_sku      numeric,
  add column if not exists bonded         text not null default 'N',
  add column if not exists storage        text,
  add column if not exists walk_seq       text,
  add column if not exists pallet_count   numeric not null default 0,
  add column if not exists definition_id  bigint,
  add column if not exists created_by     text,
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;
create index if not exists location_level_idx on location (warehouse_code, loc_level);
create index if not exists location_aisle_idx on location (warehouse_code, aisle);
create index if not exists location_zone_idx on location (warehouse_code, zone);

-- Procedure names that records may carry, by use (a carrier's waybill export
-- procedure): a name is accepted only when it is listed here and exists.
create table allowed_procedure (
  usage      text not null,
  proc_name  text not null,
  primary key (usage, proc_name)
);
