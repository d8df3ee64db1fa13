-- QA holds on stock and products, stock counts (stocktakes and cycle counts)
-- with their frozen lines, the cycle count plan, the work days per month and
-- the client's stock status snapshot.

-- A held stock record is in grade "QA" and status HOLD; it keeps the grade it
-- had and who held it, and the last release that set it free.
alter table stock
  add column if not exists pre_qa_grade     text,
  add column if not exists qa_ref_no        text,
  add column if not exists blocked_by       text,
  add column if not exists blocked_date     timestamptz,
  add column if not exists blocked_remarks  text,
  add column if not exists rel_ref_no       text,
  add column if not exists released_by      text,
  add column if not exists released_date    timestamptz,
  add column if not exists released_remarks text;

-- The same for a product held as a whole (its default grade becomes "QA").
alter table product_master
  add column if not exists pre_qa_grade     text,
  add column if not exists qa_ref_no        text,
  add column if not exists blocked_by       text,
  add column if not exists blocked_date     timestamptz,
  add column if not exists blocked_remarks  text,
  add column if not exists rel_ref_no       text,
  add column if not exists released_by      text,
  add column if not exists released_date    timestamptz,
  add column if not exists released_remarks text;

-- One stock count: a stocktake (count_kind STOCKTAKE, count_type PRODUCT,
-- LOCATION or RANDOM) or a cycle count (CYCLECOUNT, ITEM or LOCATION).
-- status: WAITING (open, being counted), CANCELLED, CLOSED (without posting),
-- POSTED (variances posted), REVERSED (posting undone).
create table stocktake_master (
  stocktake_ref   text primary key,
  client          text not null,
  warehouse       text,
  count_kind      text not null check (count_kind in ('STOCKTAKE', 'CYCLECOUNT')),
  count_type      text not null,
  status          text not null default 'WAITING'
                  check (status in ('WAITING', 'CANCELLED', 'CLOSED', 'POSTED', 'REVERSED')),
  blind_flag      text not null default 'N' check (blind_flag in ('Y', 'N')),
  stocktake_date  date not null default current_date,
  item_no         text,
  product_group   text,
  category        text,
  abc_class       text,
  abc_value       text,
  zone_code       text,
  location_from   text,
  grade           text,
  item_count      integer,
  created_by      text not null,
  created_at      timestamptz not null default now(),
  closed_by       text,
  closed_at       timestamptz,
  reversed_by     text,
  reversed_at     timestamptz
);
create index stocktake_master_client_idx on stocktake_master (client, status);

-- The lines of a count: each stock record in scope frozen with its system
-- quantity, and the lines found during the count (stock_id null until the
-- posting makes their record). count_qty is null until counted; count_no
-- says how often the line was counted.
create table stock_count_line (
  rec_num          bigint generated always as identity primary key,
  stocktake_ref    text not null references stocktake_master (stocktake_ref),
  stock_id         bigint,
  found            boolean not null default false,
  warehouse        text not null,
  location         text,
  aisle            text,
  pallet_no        text,
  client           text not null,
  item_no          text not null,
  uom              text,
  grade            text,
  lot_no           text,
  batch_no         text,
  expiry_date      date,
  production_date  date,
  item_size        text,
  item_color       text,
  item_class       text,
  customer         text,
  system_qty       numeric not null default 0,
  count_qty        numeric check (count_qty >= 0),
  count_no         integer not null default 0,
  remark           text,
  counted_by       text,
  counted_at       timestamptz,
  posted_stock_id  bigint,
  posted_qty       numeric
);
create index stock_count_line_ref_idx on stock_count_line (stocktake_ref, warehouse, aisle, location);
create index stock_count_line_stock_idx on stock_count_line (stock_id);

-- Items a batch cycle count plans for a day, and the count that took them.
create table cycle_count_plan (
  client      text not null,
  customer    text not null default '',
  item_no     text not null,
  count_date  date not null,
  count_ref   text,
  planned_by  text not null,
  planned_at  timestamptz not null default now(),
  primary key (client, customer, item_no, count_date)
);
create index cycle_count_plan_date_idx on cycle_count_plan (client, count_date);

-- Work days per month (the calendar page writes these columns by name).
create table if not exists calendar_workday (
  cyear     text not null,
  nmonth    integer not null check (nmonth between 1 and 12),
  cmonth    text,
  work_day  numeric not null default 0,
  maker     text,
  made_at   timestamptz not null default now(),
  primary key (cyear, nmonth)
);

-- The client's stock status (closing balance) as last taken, with what was
-- included; the export reads it.
create table stock_status_snapshot (
  client        text not null,
  warehouse     text not null,
  item_no       text not null,
  grade         text not null default '',
  customer      text not null default '',
  description   text,
  qty_on_hand   numeric not null default 0,
  qty_allocated numeric not null default 0,
  qty_hold      numeric not null default 0,
  qty_available numeric not null default 0,
  qty_advance_receipt numeric not null default 0,
  qty_advance_pick    numeric not null default 0,
  qty_wip       numeric not null default 0,
  primary key (client, warehouse, item_no, grade, customer)
);
create table stock_status_snapshot_run (
  client       text primary key,
  last_update  timestamptz not null,
  maker        text not null,
  advance_receipt text not null default 'N',
  advance_pick text not null default 'N',
  wip          text not null default 'N'
);

-- One stock record's change as the journal records it (many at once).
create type stock_change as (old_rec stock, new_rec stock, reason_code text, remark text, serial_no text);
