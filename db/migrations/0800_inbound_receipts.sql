-- Receipts: headers and lines, the pallet movements written with a header,
-- receipt scans, and the stock transactions that check-in writes. Lines keep
-- the quantity as entered (input_uom, input_qty) and in the item's lowest
-- unit (qty), which is what stock holds.

create table receipt_master (
  client            text not null references client_master (client) on update cascade,
  receipt_no        text not null,
  receipt_station   text,
  putaway_operator  text,
  warehouse         text references warehouse (warehouse) on update cascade,
  zone              text,
  receipt_type      text,
  carrier           text,
  vehicle           text,
  container         text,
  receipt_date      date not null default current_date,
  customer          text,
  supplier          text,
  shipment_no       text,
  ship_mode         text,
  awb_no            text,
  hawb_no           text,
  bl_no             text,
  vessel            text,
  eta               date,
  client_po_no      text,
  client_so_no      text,
  receipt_ref_no    text,
  remarks           text,
  status            text not null default 'DATA ENTRY',
  trucker           text,
  asn_flag          text not null default 'N',
  loc_assign_flag   text not null default 'SYSTEM',
  custom_type       text,
  custom_permit_no  text,
  voyage_no         text,
  seal_id           text,
  debit_note        text,
  checked_in_by     text,
  checked_in_at     timestamptz,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, receipt_no)
);
create index receipt_master_status_idx on receipt_master (client, status);
create index receipt_master_ref_idx on receipt_master (client, receipt_ref_no);

-- Line status: WAITING (entered), PUTAWAY (checked in, its putaway task
-- open), CLOSED (on its location).
create table receipt_detail (
  client          text not null,
  receipt_no      text not null,
  line_no         integer not null check (line_no > 0),
  client_po_no    text,
  pallet_no       text not null,
  location        text,
  item_no         text not null,
  input_uom       text not null,
  input_qty       numeric not null,
  qty             numeric not null check (qty > 0),
  grade           text not null default '01',
  lot_no          text,
  batch_no        text,
  supplier        text,
  owner           text,
  expiry_date     date,
  prod_date       date,
  item_size       text,
  item_color      text,
  item_class      text,
  origin_country  text,
  ppq_packing     text,
  ppq_qty         numeric,
  width           numeric,
  depth           numeric,
  height          numeric,
  weight          numeric,
  currency        text,
  unit_cost       numeric,
  user_defined    text,
  udf1            text,
  udf2            text,
  udf3            text,
  udf4            text,
  udf5            text,
  status          text not null default 'WAITING',
  custom_lot      text,
  catch_weight    numeric,
  line_remark     text,
  works_order_no  text,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, receipt_no, line_no),
  foreign key (client, receipt_no) references receipt_master (client, receipt_no) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);
create index receipt_detail_pallet_idx on receipt_detail (pallet_no);

-- Pallets (by type) that came in or went out with a receipt.
create table pallet_stock_movement (
  movement_id  bigint generated always as identity primary key,
  client       text not null,
  receipt_no   text,
  pallet_type  text not null,
  direction    text not null check (direction in ('IN', 'OUT')),
  qty          numeric not null,
  created_by   text not null,
  created_at   timestamptz not null default now()
);

-- Scans posted against a receipt line (the scanning dialog writes them).
create table receipt_scan (
  scan_id     bigint generated always as identity primary key,
  client      text not null,
  receipt_no  text not null,
  pallet_no   text,
  line_no     integer,
  barcode     text,
  qty         numeric not null default 1,
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now()
);
create index receipt_scan_line_idx on receipt_scan (client, receipt_no, line_no);

-- Every stock movement, in the item's lowest unit.
create table stock_transaction (
  trans_id     bigint generated always as identity primary key,
  trans_type   text not null,
  client       text not null,
  item_no      text not null,
  warehouse    text not null,
  location     text,
  pallet_no    text,
  grade        text,
  lot_no       text,
  batch_no     text,
  qty          numeric not null,
  stock_status text,
  doc_no       text,
  doc_line     integer,
  created_by   text not null,
  created_at   timestamptz not null default now()
);
create index stock_transaction_doc_idx on stock_transaction (client, doc_no);
