-- Order tools: merged orders (shipment plans gathered into one sales order),
-- bills of material of set codes and the set lines they write, and the
-- cartons a sales order asks for.

-- A merged order is an ordinary sales order; merge_flag marks it as one.
alter table sales_order_master
  add column if not exists merge_flag text not null default 'N';

-- Where a merged line came from (the plan order and its line), so that a
-- reversal puts it back; the set code a set line was written for; the carton
-- whose contents a carton line asks for.
alter table sales_order_line
  add column if not exists merged_from_order text,
  add column if not exists merged_from_line  integer,
  add column if not exists setcode           text,
  add column if not exists carton_no         text;

-- The shipment plans chosen for a merged order: a plan is in one merged order
-- at a time; merged 'N' while only chosen, 'Y' once its lines were moved.
create table if not exists merge_order_plan (
  client      text not null,
  plan_order  text not null,
  primary key (client, plan_order)
);
alter table merge_order_plan
  add column if not exists merge_order    text not null,
  add column if not exists plan_customer  text,
  add column if not exists merged         text not null default 'N',
  add column if not exists created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at     timestamptz not null default now();
create index if not exists merge_order_plan_merge_idx on merge_order_plan (client, merge_order);
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'merge_order_plan_plan_fkey') then
    alter table merge_order_plan add constraint merge_order_plan_plan_fkey
      foreign key (client, plan_order) references sales_order_master (client, order_no)
      on update cascade on delete cascade;
  end if;
end $$;

-- A bill of material: the components of one set code (an item of product
-- class "SET") per set. The kitting screens maintain it; order entry reads it.
create table if not exists bom_master (
  client   text not null,
  setcode  text not null,
  primary key (client, setcode)
);
alter table bom_master
  add column if not exists description  text,
  add column if not exists status       text not null default 'ACTIVE',
  add column if not exists created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at   timestamptz not null default now(),
  add column if not exists updated_by   text,
  add column if not exists updated_at   timestamptz;

create table if not exists bom_detail (
  client   text not null,
  setcode  text not null,
  line_no  integer not null,
  primary key (client, setcode, line_no),
  foreign key (client, setcode) references bom_master (client, setcode) on update cascade on delete cascade
);
alter table bom_detail
  add column if not exists item_no  text not null,
  add column if not exists uom      text,
  add column if not exists qty      numeric not null default 1 check (qty > 0);

-- The cartons a sales order asks for; a carton is on one order of a client.
create table if not exists sales_order_carton (
  client     text not null,
  order_no   text not null,
  carton_no  text not null,
  primary key (client, order_no, carton_no),
  foreign key (client, order_no) references sales_order_master (client, order_no) on update cascade on delete cascade
);
alter table sales_order_carton
  add column if not exists customer    text,
  add column if not exists created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at  timestamptz not null default now();
create unique index if not exists sales_order_carton_one_order_idx on sales_order_carton (client, carton_no);
