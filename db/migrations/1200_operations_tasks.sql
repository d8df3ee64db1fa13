-- Works orders and their tasks. A works order groups the tasks of one document
-- or job (a putaway of a checked-in pallet, the picks of a sales order, a
-- replenishment, a count); each task moves stock from a source record to a
-- target location or pallet when the operator confirms it. movement: S putaway,
-- P pick, R replenishment, T transfer, C count, V value-added service.

alter table works_orders
  add column if not exists movement  text,
  add column if not exists priority  integer not null default 0;
update works_orders set movement = wo_type where movement is null;
do $$ begin
  if not exists (select 1 from information_schema.columns
                 where table_name = 'works_orders' and column_name = 'works_order') then
    alter table works_orders add column works_order text generated always as (works_order_no) stored;
  end if;
end $$;

create table if not exists works_order_task (
  works_order_no  text not null references works_orders (works_order_no) on update cascade on delete cascade,
  task_no         integer not null,
  primary key (works_order_no, task_no)
);
alter table works_order_task
  add column if not exists movement        text not null,
  add column if not exists activity        integer,
  add column if not exists client          text not null,
  add column if not exists warehouse       text,
  add column if not exists item_no         text,
  add column if not exists stock_id        bigint,          -- source stock record
  add column if not exists allocation_id   bigint,          -- a pick's sales_order_allocation
  add column if not exists doc_no          text,            -- sales order, receipt, count reference
  add column if not exists doc_line        integer,
  add column if not exists from_location   text,
  add column if not exists from_pallet     text,
  add column if not exists to_location     text,
  add column if not exists to_pallet       text,
  add column if not exists qty             numeric not null default 0,   -- loose unit, as planned
  add column if not exists qty_confirmed   numeric,
  add column if not exists reason_code     text,
  add column if not exists operator        text,
  add column if not exists status          text not null default 'OPEN',  -- OPEN, DONE, CANCELLED
  add column if not exists confirmed_by    text,
  add column if not exists confirmed_at    timestamptz,
  add column if not exists created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at      timestamptz not null default now();
create index if not exists works_order_task_doc_idx on works_order_task (client, doc_no, doc_line);
create index if not exists works_order_task_stock_idx on works_order_task (stock_id);
