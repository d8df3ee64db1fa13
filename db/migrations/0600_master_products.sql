-- Product master: what the item keeps beside its record (zones, pickfaces,
-- data strings, partner codes, attributes, translations, duty, warranty),
-- the price lists, the product groups' allowed attributes and the attribute
-- series that receipts and sales orders generate. The item record and its
-- units and barcodes are the pickers' tables (product_master, product_uom,
-- product_barcode, item_attribute); this adds what their maintenance needs.

-- A unit save writes its levels one call at a time; every level written in one
-- save carries the item's save generation, so the closing call can drop the
-- levels that save no longer holds.
alter table product_master add column if not exists uom_save_gen integer not null default 0;
alter table product_uom add column if not exists save_gen integer not null default 0;
alter table product_uom add column if not exists lowest_uom text not null default 'N';
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'product_master_nesting_factor_check') then
    alter table product_master add constraint product_master_nesting_factor_check check (nesting_factor > 0);
  end if;
end $$;

-- The storage zones an item may be put away to, in order.
create table product_zoning (
  client      text not null,
  item_no     text not null,
  zone        text not null,
  seq_no      integer not null,
  created_by  text,
  created_at  timestamptz not null default now(),
  primary key (client, item_no, zone),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);

-- Fixed pick locations of an item, per warehouse.
create table product_pickface (
  client           text not null,
  item_no          text not null,
  warehouse        text not null,
  location         text not null,
  grade            text,
  pick_uom         text,
  max_qty          numeric not null default 0,
  replenish_level  numeric not null default 0,
  prefer_location  text not null default 'N',
  created_by       text,
  created_at       timestamptz not null default now(),
  updated_by       text,
  updated_at       timestamptz,
  primary key (client, item_no, warehouse, location),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade,
  foreign key (warehouse, location) references location (warehouse, location) on update cascade
);
create index product_pickface_location_idx on product_pickface (warehouse, location);

-- Free-text data strings of an item, one per data ID (parameter group "PRODUCT_DATA_ID").
create table product_data (
  client      text not null,
  item_no     text not null,
  data_id     text not null,
  data_value  text,
  updated_by  text,
  updated_at  timestamptz not null default now(),
  primary key (client, item_no, data_id),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);

-- Customers' and suppliers' own codes for a client's item.
create table customer_product (
  client       text not null,
  customer     text not null,
  item_no      text not null,
  xref         text not null,
  description  text,
  currency     text,
  unit_price   numeric,
  lead_time    numeric,
  qa_flag      text,
  updated_by   text,
  updated_at   timestamptz not null default now(),
  primary key (client, customer, item_no),
  foreign key (client, customer) references customer_master (client, customer) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);
create unique index customer_product_xref_idx on customer_product (client, customer, xref);

create table supplier_item (
  client               text not null,
  supplier             text not null,
  item_no              text not null,
  supplier_item_no     text not null,
  supplier_item_descr  text,
  currency             text,
  unit_price           numeric,
  lead_time            numeric,
  updated_by           text,
  updated_at           timestamptz not null default now(),
  primary key (client, supplier, item_no),
  foreign key (client, supplier) references supplier_master (client, supplier) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);
create unique index supplier_item_no_idx on supplier_item (client, supplier, supplier_item_no);

-- User-defined attributes: their definitions per attribute group, and the items' values.
create table udf_attribute (
  attr_group      text not null,
  attribute_code  text not null,
  description     text,
  value_type      text not null default 'TEXT',
  seq_no          integer not null default 0,
  primary key (attr_group, attribute_code)
);

create table product_attribute_udf (
  client          text not null,
  item_no         text not null,
  attr_group      text not null,
  attribute_code  text not null,
  attr_value      text not null,
  updated_by      text,
  updated_at      timestamptz not null default now(),
  primary key (client, item_no, attr_group, attribute_code),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade,
  foreign key (attr_group, attribute_code) references udf_attribute (attr_group, attribute_code) on update cascade
);

-- An item's description in other languages.
create table product_ml_description (
  client       text not null,
  item_no      text not null,
  language     text not null,
  description  text not null,
  updated_by   text,
  updated_at   timestamptz not null default now(),
  primary key (client, item_no, language),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);

create table product_dutiable (
  client      text not null,
  item_no     text not null,
  content     numeric,
  percentage  numeric,
  duty_rate   numeric,
  updated_by  text,
  updated_at  timestamptz not null default now(),
  primary key (client, item_no),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);

-- Warranty periods (months) and service attributes of an item.
create table crm_product_attribute (
  client                text not null,
  item_no               text not null,
  manufacturer          text,
  certificate_type      text,
  key_warranty          numeric not null default 0,
  parts_warranty        numeric not null default 0,
  service_warranty      numeric not null default 0,
  key_warranty_ext      numeric not null default 0,
  parts_warranty_ext    numeric not null default 0,
  service_warranty_ext  numeric not null default 0,
  key_component         text,
  commission_type       text,
  department            text,
  updated_by            text,
  updated_at            timestamptz not null default now(),
  primary key (client, item_no),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);

-- Price lists: under a reference, a price per item, price type, unit and currency.
create table product_price (
  client      text not null,
  ref_no      text not null,
  item_no     text not null,
  price_type  text not null,
  uom         text not null,
  currency    text not null,
  price       numeric not null,
  valid_from  date,
  valid_to    date,
  updated_by  text,
  updated_at  timestamptz not null default now(),
  primary key (client, ref_no, item_no, price_type, uom, currency),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade,
  check (valid_from is null or valid_to is null or valid_from <= valid_to)
);

-- The sizes, colours and classes allowed for a product group (and sub-category).
create table product_size_color_class (
  client           text not null,
  product_group    text not null,
  sub_category     text not null default '',
  attribute_type   text not null check (attribute_type in ('SIZE', 'COLOR', 'CLASS')),
  attribute_value  text not null,
  updated_by       text,
  updated_at       timestamptz not null default now(),
  primary key (client, product_group, sub_category, attribute_type, attribute_value)
);

-- Attribute values (serial numbers and the like) generated for a receipt or
-- sales order line; the receipt and sales order subsystems take them up.
create table attribute_series (
  series_id        bigint generated always as identity primary key,
  client           text not null,
  doc_mode         text not null check (doc_mode in ('RECEIPT', 'SALES')),
  document_no      text not null,
  document_ref     text,
  item_no          text not null,
  attribute_type   text not null,
  attribute_value  text not null,
  qty              numeric not null check (qty > 0),
  uom              text,
  currency         text,
  unit_value       numeric,
  lot_no           text,
  batch_no         text,
  item_size        text,
  grade            text,
  production_date  date,
  expiry_date      date,
  pallet_no        text,
  location         text,
  created_by       text,
  created_at       timestamptz not null default now(),
  unique (client, item_no, attribute_type, attribute_value),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);
create index attribute_series_document_idx on attribute_series (client, doc_mode, document_no);

-- Corrections of the unit dimensions and weights recorded with past transactions.
create table product_uom_correction (
  correction_id  bigint generated always as identity primary key,
  client         text not null,
  item_no        text not null,
  corrected_by   text not null,
  corrected_at   timestamptz not null default now(),
  rows_changed   integer not null default 0
);
