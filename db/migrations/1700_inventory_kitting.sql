-- Kitting: bills of materials carry a version, a currency and the set cost
-- (the sum of quantity x unit cost over the lines, kept by the database);
-- kit orders assemble sets from their components at a kitting station, and
-- dekitting orders break sets back into their components.

alter table bom_master
  add column if not exists version        text,
  add column if not exists currency       text,
  add column if not exists standard_cost  numeric not null default 0;
alter table bom_detail
  add column if not exists unit_cost   numeric not null default 0,
  add column if not exists created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at  timestamptz not null default now(),
  add column if not exists updated_by  text,
  add column if not exists updated_at  timestamptz;
create unique index if not exists bom_detail_item_idx on bom_detail (client, setcode, item_no);

-- A kit order (order_type KITTING) or a dekitting order (DEKITTING) of one
-- set code. req_qty is the number of sets in the order's unit; status runs
-- DATA ENTRY, RELEASED (components on their way to the kitting station),
-- PARTIAL (some sets posted), COMPLETED.
create table if not exists kit_order (
  client    text not null,
  kit_order text not null,
  primary key (client, kit_order)
);
alter table kit_order
  add column if not exists order_type      text not null default 'KITTING',
  add column if not exists order_date      date not null default current_date,
  add column if not exists req_date        date,
  add column if not exists setcode         text not null,
  add column if not exists warehouse       text,
  add column if not exists pack_station    text,
  add column if not exists uom             text,
  add column if not exists req_qty         numeric not null default 0 check (req_qty >= 0),
  add column if not exists grade           text,
  add column if not exists owner           text,
  add column if not exists remark          text,
  add column if not exists status          text not null default 'DATA ENTRY',
  add column if not exists qty_completed   numeric not null default 0,
  add column if not exists works_order_no  text,
  add column if not exists created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at      timestamptz not null default now(),
  add column if not exists updated_by      text,
  add column if not exists updated_at      timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'kit_order_client_fkey') then
    alter table kit_order add constraint kit_order_client_fkey foreign key (client) references client_master (client) on update cascade;
  end if;
end $$;

-- The component requirement of a kit order (qty in the line's unit), or the
-- components a dekitting gave back.
create table if not exists kit_order_detail (
  client    text not null,
  kit_order text not null,
  item_no   text not null,
  primary key (client, kit_order, item_no),
  foreign key (client, kit_order) references kit_order (client, kit_order) on update cascade on delete cascade
);
alter table kit_order_detail
  add column if not exists owner        text,
  add column if not exists grade        text,
  add column if not exists uom          text,
  add column if not exists qty          numeric not null default 0 check (qty > 0),
  add column if not exists qty_per_set  numeric,
  add column if not exists created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at   timestamptz not null default now(),
  add column if not exists updated_by   text,
  add column if not exists updated_at   timestamptz;

-- A completed-kit line: a quantity of sets on one pallet (stored with its
-- check suffix) in one location; OPEN until posted to stock.
create table if not exists kit_order_set (
  client    text not null,
  kit_order text not null,
  line_no   integer not null,
  primary key (client, kit_order, line_no),
  foreign key (client, kit_order) references kit_order (client, kit_order) on update cascade on delete cascade
);
alter table kit_order_set
  add column if not exists voucher_ref      text,
  add column if not exists voucher_date     date,
  add column if not exists pallet_no        text,
  add column if not exists location         text,
  add column if not exists uom              text,
  add column if not exists qty              numeric not null default 0,
  add column if not exists grade            text,
  add column if not exists expiry_date      date,
  add column if not exists production_date  date,
  add column if not exists batch_no         text,
  add column if not exists lot_no           text,
  add column if not exists country          text,
  add column if not exists status           text not null default 'OPEN',
  add column if not exists posted_by        text,
  add column if not exists posted_at        timestamptz,
  add column if not exists created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at       timestamptz not null default now(),
  add column if not exists updated_by       text,
  add column if not exists updated_at       timestamptz;
