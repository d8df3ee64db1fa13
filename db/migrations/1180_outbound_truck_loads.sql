-- Truck loads: delivery orders gathered under a load reference with the
-- load's transport data; the invoices of the loaded delivery orders.

-- A truck load, keyed by its load reference (the warehouse's "TRIP REFERENCE"
-- series). LOADING while orders are put on and taken off, MANIFEST once a
-- manifest or carrier order was printed, SUMMARY once the load summary was:
-- a SUMMARY load has left and takes no further change.
create table if not exists truck_load (
  load_ref  text primary key
);
alter table truck_load
  add column if not exists warehouse      text not null,
  add column if not exists client         text,
  add column if not exists status         text not null default 'LOADING',
  add column if not exists carrier        text,
  add column if not exists container      text,
  add column if not exists vehicle        text,
  add column if not exists route          text,
  add column if not exists driver         text,
  add column if not exists despatch_date  date,
  add column if not exists manifest_by    text,
  add column if not exists manifest_at    timestamptz,
  add column if not exists summary_by     text,
  add column if not exists summary_at     timestamptz,
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'truck_load_status_check') then
    alter table truck_load add constraint truck_load_status_check check (status in ('LOADING', 'MANIFEST', 'SUMMARY'));
  end if;
end $$;
create index if not exists truck_load_client_idx on truck_load (client, status);

-- The delivery orders on a load. The key is the delivery order: an order is
-- on one load only.
create table if not exists truck_load_order (
  delivery_order_no  text primary key references delivery_order (delivery_order_no) on update cascade on delete cascade
);
alter table truck_load_order
  add column if not exists load_ref   text not null references truck_load (load_ref) on update cascade on delete cascade,
  add column if not exists client     text not null,
  add column if not exists customer   text,
  add column if not exists order_no   text,
  add column if not exists loaded_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists loaded_at  timestamptz not null default now();
create index if not exists truck_load_order_load_idx on truck_load_order (load_ref);

-- Invoices. Payment posting (finance) began this table; it is made here
-- first with the same columns, since this file is applied before finance's,
-- and completed with what invoicing a delivery order records.
create table if not exists invoice_master (
  client      text not null,
  invoice_no  text not null,
  primary key (client, invoice_no)
);
alter table invoice_master
  add column if not exists customer           text,
  add column if not exists order_no           text,
  add column if not exists invoice_date       date not null default current_date,
  add column if not exists amount             numeric not null default 0,
  add column if not exists paid_amount        numeric not null default 0,
  add column if not exists status             text not null default 'OPEN',
  add column if not exists bank               text,
  add column if not exists cheque_no          text,
  add column if not exists paid_by            text,
  add column if not exists paid_at            timestamptz,
  add column if not exists created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at         timestamptz not null default now(),
  add column if not exists delivery_order_no  text,
  add column if not exists warehouse          text,
  add column if not exists load_ref           text,
  add column if not exists currency           text;
-- One invoice per delivery order.
create unique index if not exists invoice_master_do_idx on invoice_master (delivery_order_no)
  where delivery_order_no is not null;
create index if not exists invoice_master_order_idx on invoice_master (client, order_no);

-- The priced lines of an invoice: one per delivery order line.
create table if not exists invoice_detail (
  client      text not null,
  invoice_no  text not null,
  line_no     integer not null,
  primary key (client, invoice_no, line_no),
  foreign key (client, invoice_no) references invoice_master (client, invoice_no) on update cascade on delete cascade
);
alter table invoice_detail
  add column if not exists item_no      text not null,
  add column if not exists description  text,
  add column if not exists uom          text,
  add column if not exists qty          numeric not null default 0,
  add column if not exists unit_price   numeric not null default 0,
  add column if not exists amount       numeric not null default 0,
  add column if not exists pallet_no    text;

-- The driver of a sales order's despatch data (the rest of it is on the order).
alter table sales_order_master add column if not exists driver text;
