-- What the tool box's purges, maintenance, warehouse, customs and attribute
-- tools keep.

-- A second user's authorisation is taken by one tool run only.
create table if not exists utility_authorisation_use (
  log_id   bigint primary key,
  tool     text not null,
  client   text,
  used_by  text not null,
  used_at  timestamptz not null default now()
);

-- Tables holding a client's configuration (master data): a client's new
-- start keeps them; every other table with a client column holds its
-- transactions. A subsystem adding a configuration table adds its row.
create table if not exists utility_client_config_table (
  table_name text primary key
);

-- Secrets of the installation, as salted hashes (pgcrypto): no client role
-- reads them.
create table if not exists utility_secret (
  secret_code text primary key,
  secret_hash text not null,
  set_at      timestamptz not null default now()
);
insert into secret_table (table_name) values ('utility_secret') on conflict do nothing;

-- Every run of the free query, with who ran it.
create table if not exists sql_query_log (
  query_id   bigint generated always as identity primary key,
  user_id    text not null,
  station    text,
  query_text text not null,
  logged_at  timestamptz not null default now()
);

-- Attribute values of an item excluded for a customer.
create table if not exists product_attribute_exclusion (
  client          text not null,
  customer        text not null,
  item_no         text not null,
  attribute_type  text not null,
  attribute_no    text not null,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  primary key (client, customer, item_no, attribute_type, attribute_no)
);

-- The pool of customs lot numbers of a warehouse and product group, each
-- assigned to one client.
create table if not exists warehouse_custom_lot (
  custom_lot     text primary key,
  warehouse      text not null references warehouse (warehouse) on update cascade,
  product_group  text not null,
  client         text,
  ref_no         text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz
);
create index if not exists warehouse_custom_lot_group_idx on warehouse_custom_lot (warehouse, product_group);
