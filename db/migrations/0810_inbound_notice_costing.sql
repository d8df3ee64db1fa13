-- Advance shipping notice lines, receipt costing, and the landed unit cost
-- that a posted costing writes onto the receipt's stock.

-- The lines a notice announces; check-in receives against them.
create table receipt_asn_line (
  client          text not null,
  receipt_no      text not null,
  line_no         integer not null check (line_no > 0),
  client_po_no    text,
  item_no         text not null,
  uom             text not null,
  qty             numeric not null check (qty > 0),
  currency        text,
  unit_cost       numeric,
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
  carton_no       text,
  line_remark     text,
  status          text not null default 'OPEN',
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, receipt_no, line_no),
  foreign key (client, receipt_no) references receipt_master (client, receipt_no) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);

-- One costing per receipt: the local currency, the totals the lines give and
-- whether it has been posted.
create table receipt_costing_header (
  client          text not null,
  receipt_no      text not null,
  local_currency  text,
  doc_ref         text,
  status          text not null default 'OPEN' check (status in ('OPEN', 'POSTED')),
  invoice_total   numeric not null default 0,
  service_total   numeric not null default 0,
  lcf             numeric,
  posted_by       text,
  posted_at       timestamptz,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, receipt_no),
  foreign key (client, receipt_no) references receipt_master (client, receipt_no) on update cascade on delete cascade
);

-- Cost lines: received items (PRODUCT) and service charges (SERVICE). The
-- local amount is the line's value in the costing's local currency.
create table receipt_costing (
  client            text not null,
  receipt_no        text not null,
  line_no           integer not null check (line_no > 0),
  code_type         text not null check (code_type in ('PRODUCT', 'SERVICE')),
  item_no           text not null,
  grade             text,
  uom               text,
  qty               numeric not null default 0,
  invoice_currency  text,
  unit_cost         numeric,
  exchange_rate     numeric,
  local_amount      numeric,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, receipt_no, line_no),
  foreign key (client, receipt_no) references receipt_costing_header (client, receipt_no) on update cascade on delete cascade
);

-- The landed unit cost (local currency, per lowest unit) of received stock.
alter table stock add column if not exists unit_cost numeric;

-- One IN movement per receipt (replaced, never added to): older duplicates go.
delete from pallet_stock_movement m
 where exists (select 1 from pallet_stock_movement n where n.client = m.client and n.receipt_no = m.receipt_no
                and n.direction = m.direction and n.movement_id > m.movement_id);
create unique index if not exists pallet_stock_movement_doc_idx on pallet_stock_movement (client, receipt_no, direction);

-- What a receipt's handling bills: one row per activity, replaced each time
-- the receipt's billing is computed, until a debit note bills them.
create table receipt_billable_activity (
  client      text not null,
  receipt_no  text not null,
  activity    text not null,
  qty         numeric not null,
  uom         text,
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now(),
  primary key (client, receipt_no, activity),
  foreign key (client, receipt_no) references receipt_master (client, receipt_no) on update cascade on delete cascade
);
