-- Stock transfers: inter-warehouse transfer orders, stock ownership transfer
-- orders and what the pick zone listing reads.
--
-- An inter-warehouse transfer order is a sales order of the client to itself
-- (order_type "TRANSFER", customer = client, warehouse = the source, despatch =
-- its despatch station), so that it is released, picked and despatched like
-- any sales order; its lines are sales order lines. What only a transfer has,
-- the destination warehouse and its check-in station, and the receipt that
-- expects the despatched stock there, is kept beside it.
create table if not exists inter_whse_transfer (
  client        text not null,
  order_no      text not null,
  whse_dest     text not null references warehouse (warehouse) on update cascade,
  checkin_dest  text,
  receipt_no    text,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (client, order_no),
  foreign key (client, order_no) references sales_order_master (client, order_no) on update cascade on delete cascade
);

-- A stock ownership transfer order: stock of the source client is given, in
-- place, to the destination client, owner and product when the order is
-- processed ("CLOSED" afterwards).
create table if not exists owner_trf_master (
  client         text not null references client_master (client) on update cascade,
  owner_trf_ref  text not null,
  order_type     text not null default 'ITEM-OWNER TRF',
  order_date     date not null default current_date,
  status         text not null default 'DATA ENTRY',
  dest_client    text references client_master (client) on update cascade,
  warehouse      text references warehouse (warehouse) on update cascade,
  remark         text,
  processed_by   text,
  processed_at   timestamptz,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, owner_trf_ref)
);

-- One line: what stock (source owner, product and attributes; blank asks for
-- no particular value) and to whom it goes. qty is as entered in uom,
-- qty_loose the same in the product's loose unit, which stock holds.
create table if not exists owner_trf_detail (
  client         text not null,
  owner_trf_ref  text not null,
  line_no        integer not null check (line_no > 0),
  orig_owner     text,
  dest_client    text not null references client_master (client) on update cascade,
  dest_owner     text,
  orig_item_no   text not null,
  dest_item_no   text,
  uom            text,
  qty            numeric not null check (qty > 0),
  qty_loose      numeric not null check (qty_loose > 0),
  grade          text,
  receipt_date   date,
  prod_date      date,
  expiry_date    date,
  lot            text,
  batch          text,
  item_size      text,
  item_color     text,
  item_class     text,
  supplier       text,
  currency       text,
  unit_price     numeric,
  remark         text,
  location       text,
  line_status    text not null default 'OPEN',
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, owner_trf_ref, line_no),
  foreign key (client, owner_trf_ref) references owner_trf_master (client, owner_trf_ref)
    on update cascade on delete cascade,
  foreign key (client, orig_item_no) references product_master (client, item_no) on update cascade
);

-- The pick zone listing reads a day's orders of a client and warehouse.
create index if not exists sales_order_master_pick_day_idx
  on sales_order_master (client, warehouse, pick_date) where status not in ('CLOSED', 'CANCELLED');

-- A transfer line may ask for stock of one owner (stock.customer); the
-- release takes only that owner's stock for it.
alter table sales_order_line add column if not exists stock_owner text;
