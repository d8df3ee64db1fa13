-- Shipment packing: picked sales orders of a customer packed into the cartons
-- and pallets of one shipment packing (carton item packing, the packing list
-- and shipment loading all work on these rows).
--
-- Left to pack is what an order line has picked less what any shipment
-- packing holds of it in cartons: shipment_packing_line keeps each packed
-- quantity against its sales order line, so no packing takes more than the
-- pick, from whichever screen or workstation.

create table if not exists shipment_packing (
  client       text not null,
  shipment_no  text not null,
  primary key (client, shipment_no)
);
alter table shipment_packing
  add column if not exists warehouse        text,
  add column if not exists customer         text,
  add column if not exists ship_date        date not null default current_date,
  add column if not exists carrier          text,
  add column if not exists vehicle          text,
  add column if not exists driver           text,
  add column if not exists route            text,
  add column if not exists despatch_date    date,
  add column if not exists etd              date,
  add column if not exists eta              date,
  add column if not exists ship_mode        text,
  add column if not exists awb              text,
  add column if not exists hawb             text,
  add column if not exists bill_of_lading   text,
  add column if not exists vessel           text,
  add column if not exists voyage_no        text,
  add column if not exists container        text,
  add column if not exists remark           text,
  add column if not exists status           text not null default 'DATA ENTRY',  -- DATA ENTRY, CLOSED
  add column if not exists source_document  text,   -- packing list: "SO" or "DO"
  add column if not exists order_no         text,   -- packing list: the order it packs
  add column if not exists closed_by        text,
  add column if not exists closed_at        timestamptz,
  add column if not exists reopened_by      text,
  add column if not exists reopened_at      timestamptz,
  add column if not exists created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at       timestamptz not null default now(),
  add column if not exists updated_by       text,
  add column if not exists updated_at       timestamptz;
create index if not exists shipment_packing_customer_idx on shipment_packing (client, customer);

-- The sales orders attached to a shipment packing: an order travels in one
-- packing at a time.
create table if not exists shipment_packing_order (
  client       text not null,
  order_no     text not null,
  primary key (client, order_no)
);
alter table shipment_packing_order
  add column if not exists shipment_no        text not null,
  add column if not exists delivery_order_no  text,
  add column if not exists customer           text,
  add column if not exists created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at         timestamptz not null default now();
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'shipment_packing_order_packing_fkey') then
    alter table shipment_packing_order add constraint shipment_packing_order_packing_fkey
      foreign key (client, shipment_no) references shipment_packing (client, shipment_no)
      on update cascade on delete cascade;
  end if;
end $$;
create index if not exists shipment_packing_order_packing_idx on shipment_packing_order (client, shipment_no);

-- Pallets of a packing (pallet_no stored with its suffix, as every pallet ID).
create table if not exists shipment_packing_pallet (
  client       text not null,
  shipment_no  text not null,
  pallet_no    text not null,
  primary key (client, shipment_no, pallet_no)
);
alter table shipment_packing_pallet
  add column if not exists height      numeric check (height >= 0),
  add column if not exists depth       numeric check (depth >= 0),
  add column if not exists width       numeric check (width >= 0),
  add column if not exists weight      numeric check (weight >= 0),
  add column if not exists seq_no      bigint generated always as identity,
  add column if not exists updated_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists updated_at  timestamptz not null default now();
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'shipment_packing_pallet_packing_fkey') then
    alter table shipment_packing_pallet add constraint shipment_packing_pallet_packing_fkey
      foreign key (client, shipment_no) references shipment_packing (client, shipment_no)
      on update cascade on delete cascade;
  end if;
end $$;

-- Cartons (packages) of a packing, each on one pallet (stored pallet ID, or
-- none yet).
create table if not exists shipment_packing_carton (
  client       text not null,
  shipment_no  text not null,
  carton_no    text not null,
  primary key (client, shipment_no, carton_no)
);
alter table shipment_packing_carton
  add column if not exists pallet_no     text,
  add column if not exists height        numeric check (height >= 0),
  add column if not exists depth         numeric check (depth >= 0),
  add column if not exists width         numeric check (width >= 0),
  add column if not exists weight        numeric check (weight >= 0),
  add column if not exists pack_id       text,
  add column if not exists num_pack      numeric not null default 1 check (num_pack >= 0),
  add column if not exists ship_packing  text,
  add column if not exists seq_no        bigint generated always as identity,
  add column if not exists updated_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists updated_at    timestamptz not null default now();
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'shipment_packing_carton_packing_fkey') then
    alter table shipment_packing_carton add constraint shipment_packing_carton_packing_fkey
      foreign key (client, shipment_no) references shipment_packing (client, shipment_no)
      on update cascade on delete cascade;
  end if;
end $$;

-- Carton lines: a quantity (the item's loose unit, always above 0) of one
-- sales order line in one carton, with the item's size, colour and class
-- (the carton line's key on the screens) and the attributes it was packed
-- with. line_no numbers the lines of a packing.
create table if not exists shipment_packing_line (
  line_no      bigint generated always as identity primary key
);
alter table shipment_packing_line
  add column if not exists client       text not null,
  add column if not exists shipment_no  text not null,
  add column if not exists carton_no    text not null,
  add column if not exists order_no     text not null,
  add column if not exists order_line   integer not null,
  add column if not exists item_no      text not null,
  add column if not exists uom          text,
  add column if not exists item_size    text,
  add column if not exists item_color   text,
  add column if not exists item_class   text,
  add column if not exists grade        text,
  add column if not exists batch        text,
  add column if not exists lot          text,
  add column if not exists custom_lot   text,
  add column if not exists expiry       date,
  add column if not exists prod_date    date,
  add column if not exists supplier     text,
  add column if not exists rec_num      bigint,      -- the stock record, where the packing screen names one
  add column if not exists qty          numeric not null check (qty > 0),
  add column if not exists barcode      text,        -- the last scan that packed into the line
  add column if not exists updated_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists updated_at   timestamptz not null default now();
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'shipment_packing_line_carton_fkey') then
    alter table shipment_packing_line add constraint shipment_packing_line_carton_fkey
      foreign key (client, shipment_no, carton_no) references shipment_packing_carton (client, shipment_no, carton_no)
      on update cascade on delete cascade;
  end if;
end $$;
create index if not exists shipment_packing_line_carton_idx on shipment_packing_line (client, shipment_no, carton_no);
create index if not exists shipment_packing_line_order_idx on shipment_packing_line (client, order_no, order_line);

-- What each sales order line has picked, split by the attributes of the
-- stock it was picked from: the picked part of each allocation carries its
-- source record's attributes; picked quantity a line holds beyond its
-- allocations carries the line's own attributes. Quantities in loose units.
create or replace view shipment_picked_unit as
  select l.client, l.order_no, l.line_no, l.item_no,
         (select u.uom from product_uom u where u.client = l.client and u.item_no = l.item_no and u.packing = u.uom
           order by u.seq_no desc nulls last limit 1) as uom,
         s.item_size, s.item_color, s.item_class, s.grade, s.batch_no as batch, s.lot_no as lot, s.custom_lot,
         s.expiry_date as expiry, s.production_date as prod_date, s.supplier, sum(a.qty_picked) as qty
    from sales_order_allocation a
    join sales_order_line l on l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no
    join stock s on s.stock_id = a.stock_id
   where a.qty_picked > 0 and l.status <> 'CANCELLED'
   group by l.client, l.order_no, l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade,
            s.batch_no, s.lot_no, s.custom_lot, s.expiry_date, s.production_date, s.supplier
  union all
  select l.client, l.order_no, l.line_no, l.item_no,
         (select u.uom from product_uom u where u.client = l.client and u.item_no = l.item_no and u.packing = u.uom
           order by u.seq_no desc nulls last limit 1),
         l.item_size, l.item_color, l.item_class, l.grade, l.batch_no, l.lot_no, l.custom_lot, l.expiry_date,
         l.production_date, l.supplier,
         l.qty_picked - coalesce((select sum(a.qty_picked) from sales_order_allocation a
                                   where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no), 0)
    from sales_order_line l
   where l.status <> 'CANCELLED'
     and l.qty_picked > coalesce((select sum(a.qty_picked) from sales_order_allocation a
                                   where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no), 0);
