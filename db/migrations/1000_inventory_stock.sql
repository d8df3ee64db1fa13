-- Stock control: the attributes a stock record carries beyond the pickers'
-- columns, its guards, the serial numbers on records and the movement journal.
-- A stock record's number (Rec_Num) is its stock_id.

alter table stock
  add column if not exists receipt_date   date,
  add column if not exists country        text,
  add column if not exists item_weight    numeric,
  add column if not exists item_height    numeric,
  add column if not exists item_width     numeric,
  add column if not exists item_depth     numeric,
  add column if not exists custom_lot     text,
  add column if not exists custom_type    text,
  add column if not exists custom_permit  text,
  add column if not exists ppq_packing    text,
  add column if not exists ppq_qty        text,
  add column if not exists stk_udf1       text;

-- Never negative, and never more allocated than held.
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'stock_qty_check') then
    alter table stock add constraint stock_qty_check check (qty >= 0 and qty_reserved >= 0 and qty_reserved <= qty);
  end if;
end $$;

-- One serial number of a client's item lies on exactly one stock record.
create table stock_serial (
  client      text not null,
  item_no     text not null,
  serial_no   text not null,
  stock_id    bigint not null references stock (stock_id),
  doc_ref     text,
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now(),
  updated_by  text,
  updated_at  timestamptz,
  primary key (client, item_no, serial_no)
);
create index stock_serial_stock_idx on stock_serial (stock_id);

-- One row per stock record changed by a movement: the document (movement
-- kind and reference), the record before and after, why, who and when.
create table stock_movement (
  movement_id      bigint generated always as identity primary key,
  move_type        text not null,     -- T relocation, U transfer, L relabel, A adjustment, M location move, S serial
  doc_ref          text,
  stock_id         bigint not null,
  client           text not null,
  item_no          text not null,
  warehouse_before text,
  location_before  text,
  pallet_before    text,
  qty_before       numeric not null default 0,
  warehouse_after  text,
  location_after   text,
  pallet_after     text,
  qty_after        numeric not null default 0,
  grade_before     text,
  grade_after      text,
  record_before    jsonb,
  record_after     jsonb,
  serial_no        text,
  reason_code      text,
  remark           text,
  moved_by         text not null,
  moved_at         timestamptz not null default now()
);
create index stock_movement_ref_idx on stock_movement (client, doc_ref);
create index stock_movement_stock_idx on stock_movement (stock_id);

-- A maker/checker authorisation is taken by one stock adjustment only.
create table stock_adjust_authorisation_use (
  log_id   bigint primary key,
  stock_id bigint,
  used_at  timestamptz not null default now()
);

-- Which connection recorded an authorisation, so that an adjustment takes
-- only one given on its own connection.
alter table authorisation_log add column if not exists backend_pid integer default pg_backend_pid();
