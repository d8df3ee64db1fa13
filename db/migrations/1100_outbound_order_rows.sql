-- The order rows that several folders share: sales order lines (order entry
-- writes them, cross-docking and the task screen read them), the stock each
-- line holds allocated, and delivery orders with their lines (order entry and
-- despatch make them, returns advices name them). Each table is made with its
-- key, then given the columns every reader relies on; a folder's own migration
-- adds what only it needs with "add column if not exists".

create table if not exists sales_order_line (
  client    text not null,
  order_no  text not null,
  line_no   integer not null,
  primary key (client, order_no, line_no)
);
alter table sales_order_line
  add column if not exists item_no         text not null,
  add column if not exists uom             text,
  add column if not exists qty_ordered     numeric not null default 0,  -- in the line's unit
  add column if not exists qty_allocated   numeric not null default 0,  -- in the item's loose unit
  add column if not exists qty_picked      numeric not null default 0,
  add column if not exists qty_despatched  numeric not null default 0,
  add column if not exists qty_backorder   numeric not null default 0,
  add column if not exists grade           text,
  add column if not exists lot_no          text,
  add column if not exists batch_no        text,
  add column if not exists expiry_date     date,
  add column if not exists item_size       text,
  add column if not exists item_color      text,
  add column if not exists item_class      text,
  add column if not exists status          text not null default 'OPEN',
  add column if not exists created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at      timestamptz not null default now(),
  add column if not exists updated_by      text,
  add column if not exists updated_at      timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'sales_order_line_order_fkey') then
    alter table sales_order_line add constraint sales_order_line_order_fkey
      foreign key (client, order_no) references sales_order_master (client, order_no)
      on update cascade on delete cascade;
  end if;
end $$;

alter table sales_order_master
  add column if not exists warehouse      text,
  add column if not exists order_type     text,
  add column if not exists delivery_date  date,
  add column if not exists customer_ref   text,
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;

-- One row per stock record a sales order line holds: stock.qty_reserved is the
-- sum of these over the record. A pick task names the allocation it works.
create table if not exists sales_order_allocation (
  allocation_id  bigint generated always as identity primary key
);
alter table sales_order_allocation
  add column if not exists client      text not null,
  add column if not exists order_no    text not null,
  add column if not exists line_no     integer not null,
  add column if not exists stock_id    bigint not null references stock (stock_id),
  add column if not exists qty         numeric not null default 0,  -- loose unit
  add column if not exists qty_picked  numeric not null default 0,
  add column if not exists status      text not null default 'ALLOCATED',  -- ALLOCATED, PICKING, PICKED, RELEASED
  add column if not exists created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at  timestamptz not null default now();
create index if not exists sales_order_allocation_line_idx on sales_order_allocation (client, order_no, line_no);
create index if not exists sales_order_allocation_stock_idx on sales_order_allocation (stock_id);

create table if not exists delivery_order (
  delivery_order_no  text primary key
);
alter table delivery_order
  add column if not exists client         text not null,
  add column if not exists customer       text,
  add column if not exists order_no       text,          -- the sales order delivered
  add column if not exists warehouse      text,
  add column if not exists delivery_date  date,
  add column if not exists load_no        text,          -- the despatch load carrying it
  add column if not exists status         text not null default 'OPEN',
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now(),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;
create index if not exists delivery_order_order_idx on delivery_order (client, order_no);

create table if not exists delivery_order_line (
  delivery_order_no  text not null references delivery_order (delivery_order_no) on update cascade on delete cascade,
  line_no            integer not null,
  primary key (delivery_order_no, line_no)
);
alter table delivery_order_line
  add column if not exists order_line   integer,        -- sales_order_line.line_no
  add column if not exists item_no      text not null,
  add column if not exists uom          text,
  add column if not exists qty          numeric not null default 0,
  add column if not exists grade        text,
  add column if not exists lot_no       text,
  add column if not exists expiry_date  date,
  add column if not exists pallet_no    text,
  add column if not exists stock_id     bigint;
