-- Resources around the warehouse: employees, delivery routes and the drops of
-- customers' delivery points, postal delivery zones and the postal reference
-- data, business entities (carriers) with contacts and waybill numbering,
-- and equipment.

create table employee (
  company_code      text not null,
  employee_code     text not null,
  nric              text,
  employee_name     text,
  street            text,
  building          text,
  street3           text,
  town              text,
  state             text,
  country           text,
  post_code         text,
  birth_date        date,
  commence_date     date,
  phone_home        text,
  phone_office      text,
  phone_mobile      text,
  fax               text,
  email             text,
  job_title         text,
  job_type          text,
  department        text,
  pay_rate          numeric,
  pay_term          text,
  pay_period        text,
  exempt            text,
  tax_withholding   text,
  benefits          text,
  payroll_deduction text,
  status            text,
  remark            text,
  created_by        text,
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (company_code, employee_code)
);

-- Equipment: trucks, vessels and the like. The code is unique across types
-- (deletion names the code alone).
create table equipment (
  equipment_code     text primary key,
  equipment_type     text not null,
  description        text,
  equipment_class    text,
  driver             text,
  parking_lot        text,
  load_weight        numeric,
  load_unit          numeric,
  load_length        numeric,
  load_width         numeric,
  load_height        numeric,
  road_tax           numeric,
  road_tax_valid     date,
  insurer            text,
  insurance          numeric,
  insurance_validity date,
  maintain_period    numeric,
  last_maintain      date,
  next_maintain      date,
  remark             text,
  created_by         text,
  created_at         timestamptz not null default now(),
  updated_by         text,
  updated_at         timestamptz
);
create index equipment_type_idx on equipment (equipment_type, equipment_code);

create table delivery_route (
  route_id       text primary key,
  warehouse text not null,
  despatch_grid  text,
  vehicle_id     text,
  load_unit      numeric,
  load_volume    numeric,
  load_weight    numeric,
  num_trip       numeric,
  remark         text,
  created_by     text,
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz
);

-- The drop number of a customer's delivery point on its route, and the
-- warehouse that serves the point.
alter table customer_delivery
  add column if not exists drop_seq  integer,
  add column if not exists warehouse text;
create index if not exists customer_delivery_route_idx on customer_delivery (route, drop_seq);

-- The route (delivery zone) of each postal code of a country.
create table post_code_delivery_zone (
  country_code   text not null,
  post_code      text not null,
  delivery_zone  text not null,
  created_by     text,
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (country_code, post_code)
);
create index post_code_delivery_zone_route_idx on post_code_delivery_zone (delivery_zone);

-- Street names of a country (the customer-service screens read this table by name).
create table tbl_street (
  country_code   text not null,
  street_code    text not null,
  street_name    text,
  street_id      text,
  created_by     text,
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (country_code, street_code)
);

-- Postal reference: the building number, street and building name of each postal code.
create table postal_address (
  country_code    text not null,
  post_code       text not null,
  building_number text,
  street_name     text,
  building_name   text,
  updated_by      text,
  updated_at      timestamptz not null default now(),
  primary key (country_code, post_code)
);

-- Lines of an uploaded text file, one row each, waiting for their import procedure.
create table if not exists interface_manual_workspace (
  row_id     bigint generated always as identity primary key,
  ws_key     text not null,
  data_type  text,
  line_text  text,
  file_path  text,
  user_id    text,
  created_at timestamptz not null default now()
);
create index if not exists interface_manual_workspace_key_idx
  on interface_manual_workspace (ws_key, user_id, data_type, row_id);

-- Notes to users (uploads post their failures here).
create table if not exists msg_center (
  msg_id     bigint generated always as identity primary key,
  user_id    text not null,
  msg_type   text not null,
  message    text,
  created_by text,
  created_at timestamptz not null default now()
);

-- Business entities: carriers and other parties, with the numbering of a
-- carrier's waybills.
create table entity (
  entity_code       text primary key,
  entity_name       text,
  entity_type       text,
  ean_country       text,
  ean_company       text,
  street            text,
  building          text,
  street3           text,
  town              text,
  state             text,
  country           text,
  post_code         text,
  phone             text,
  fax               text,
  email             text,
  contact_person    text,
  business_no       text,
  remark            text,
  surcharge         numeric,
  payment_term      text,
  currency          text,
  waybill_id_method text,
  waybill_prefix    text,
  waybill_from      numeric,
  waybill_to        numeric,
  waybill_last      numeric,
  waybill_procedure text,
  waybill_template  text,
  created_by        text,
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz
);

create table entity_contact (
  entity_code   text not null references entity (entity_code) on delete cascade,
  contact_name  text not null,
  contact_title text,
  birthday      text,
  email         text,
  did           text,
  spouse_name   text,
  remark        text,
  created_by    text,
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (entity_code, contact_name)
);

-- Every waybill number a carrier has issued. Kept when the carrier is deleted
-- or its range is reset, so that no number is ever issued twice.
create table waybill_issued (
  entity_code  text not null,
  waybill_no   numeric not null,
  waybill_id   text not null,
  reference    text,
  issued_by    text,
  issued_at    timestamptz not null default now(),
  primary key (entity_code, waybill_no)
);
