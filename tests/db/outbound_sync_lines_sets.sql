-- The order lines' status sync reads each order's allocations once, every
-- line's picking and allocated marks gathered in one pass. It must give every
-- line the status the line-by-line form gave (that form is kept here), touch
-- only the lines whose status changes, and leave orders it was not given
-- alone; for one order and for several given together (one given twice).
begin;
select plan(6);
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_sync_lines_of(p_clients text[], p_orders text[])
returns void
language plpgsql as $$
begin
  update sales_order_line l set status = x.status, updated_by = (select acting_user()), updated_at = now()
    from (select k.client, k.order_no, k.line_no, case
            when k.status = 'CANCELLED' then 'CANCELLED'
            when k.qty_backorder > 0 then 'BACK ORDER'
            when exists (select 1 from sales_order_allocation a where a.client = k.client and a.order_no = k.order_no
                            and a.line_no = k.line_no and a.status = 'PICKING') then 'PICKING'
            when exists (select 1 from sales_order_allocation a where a.client = k.client and a.order_no = k.order_no
                            and a.line_no = k.line_no and a.status = 'ALLOCATED') then 'ALLOCATED'
            when k.qty_picked > k.qty_despatched then 'PICKED'
            when k.qty_despatched > 0 and exists (
                   select 1 from delivery_order d join delivery_order_line dl using (delivery_order_no)
                    where d.client = k.client and d.order_no = k.order_no and dl.order_line = k.line_no
                      and d.status not in ('CLOSED', 'CANCELLED')) then 'DO PRINT'
            when k.qty_allocated + k.qty_picked + k.qty_short = 0 and k.status = 'WAITING' then 'WAITING'
            else 'CLOSED' end as status
            from (select distinct u.client, u.order_no from unnest(p_clients, p_orders) as u(client, order_no)) o
            join sales_order_line k on k.client = o.client and k.order_no = o.order_no) x
   where l.client = x.client and l.order_no = x.order_no and l.line_no = x.line_no and l.status <> x.status;
end $$;

insert into product_master (client, item_no, description) values ('ACME', 'SYN-T', 'Line sync item');
insert into stock (warehouse, location, client, item_no, grade, qty, stock_status, lot_no)
values ('WH01', 'A02-01-1', 'ACME', 'SYN-T', 'A', 100, 'AVAIL', 'SYN-K');
insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, created_by)
select 'ACME', o, 'FAIRMART', 'PICKING', 'WH01', 'Y', 'ADMIN' from unnest(array['SYN1', 'SYN2', 'SYN3']) o;

-- Every line starts in a status it should leave (or keep, line 10), written
-- by SEED: (line, status, ordered, allocated, picked, despatched, back order,
-- short).
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked,
                              qty_despatched, qty_backorder, qty_short, status, created_by, updated_by)
select 'ACME', o, x.line_no, 'SYN-T', 'EA', x.ordered, x.allocated, x.picked, x.despatched, x.backorder, x.short,
       x.status, 'ADMIN', 'SEED'
  from unnest(array['SYN1', 'SYN2', 'SYN3']) o,
       (values (1, 'CANCELLED', 5, 5, 0, 0, 0, 0),   -- cancelled, an allocation left: stays cancelled
               (2, 'PICKING', 5, 3, 0, 0, 2, 0),     -- short of stock, a pick under way: back order
               (3, 'ALLOCATED', 6, 6, 0, 0, 0, 0),   -- one allocation picking, one waiting: picking
               (4, 'WAITING', 4, 4, 0, 0, 0, 0),     -- allocated, not yet picking
               (5, 'PICKING', 5, 5, 5, 0, 0, 0),     -- picked, no delivery order yet
               (6, 'PICKED', 5, 5, 5, 5, 0, 0),      -- on an open delivery order
               (7, 'PICKED', 5, 5, 5, 5, 0, 0),      -- its delivery order closed (another order's open)
               (8, 'WAITING', 5, 0, 0, 0, 0, 0),     -- never released: stays waiting
               (9, 'ALLOCATED', 5, 0, 0, 0, 0, 0),   -- given back: closed
               (10, 'ALLOCATED', 5, 5, 0, 0, 0, 0),  -- already right: not rewritten
               (11, 'PICKING', 5, 5, 3, 0, 0, 2))    -- picked short, nothing open: picked
       x(line_no, status, ordered, allocated, picked, despatched, backorder, short);
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status, created_by)
select 'ACME', o, x.line_no, s.stock_id, x.qty, x.picked, x.status, 'ADMIN'
  from unnest(array['SYN1', 'SYN2', 'SYN3']) o
  cross join (values (1, 5, 0, 'ALLOCATED'), (2, 3, 0, 'PICKING'), (3, 3, 0, 'PICKING'), (3, 3, 0, 'ALLOCATED'),
                     (4, 4, 0, 'ALLOCATED'), (5, 5, 5, 'PICKED'), (6, 5, 5, 'PICKED'), (7, 5, 5, 'PICKED'),
                     (10, 5, 0, 'ALLOCATED'), (11, 5, 3, 'PICKED')) x(line_no, qty, picked, status)
  join stock s on s.client = 'ACME' and s.item_no = 'SYN-T';
-- SYN2 has no allocation on line 4: it was given back (allocated 4 stays, so closed).
delete from sales_order_allocation where client = 'ACME' and order_no = 'SYN2' and line_no = 4;
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, status)
values ('SYN-DO1', 'ACME', 'FAIRMART', 'SYN1', 'WH01', 'DO PRINT'),
       ('SYN-DO2', 'ACME', 'FAIRMART', 'SYN1', 'WH01', 'CLOSED'),
       ('SYN-DO3', 'ACME', 'FAIRMART', 'SYN2', 'WH01', 'DO PRINT'),
       ('SYN-DO4', 'ACME', 'FAIRMART', 'SYN2', 'WH01', 'CANCELLED');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty)
values ('SYN-DO1', 1, 6, 'SYN-T', 5), ('SYN-DO2', 1, 7, 'SYN-T', 5),
       ('SYN-DO3', 1, 7, 'SYN-T', 5), ('SYN-DO4', 1, 6, 'SYN-T', 5);

-- Every line of the three orders: its status and who wrote it last.
create function pg_temp.lines() returns text language sql as $$
  select string_agg(l.order_no || ':' || l.line_no || ':' || l.status || ':' || coalesce(l.updated_by, '-'), ' '
                    order by l.order_no, l.line_no)
    from sales_order_line l where l.client = 'ACME' and l.order_no like 'SYN_'
$$;

savepoint before_sync;
select pg_temp.old_sync_lines_of(array['ACME'], array['SYN1']);
select pg_temp.lines() as old_one \gset
rollback to savepoint before_sync;
select pg_temp.old_sync_lines_of(array['ACME', 'ACME', 'ACME'], array['SYN2', 'SYN1', 'SYN2']);
select pg_temp.lines() as old_two \gset
rollback to savepoint before_sync;

select outbound_sync_lines('ACME', 'SYN1');
select is(pg_temp.lines(), :'old_one', 'one order: every line''s status as the line-by-line form gave it');
select ok(:'old_one' like '%SYN1:1:CANCELLED:SEED SYN1:2:BACK ORDER:ADMIN SYN1:3:PICKING:ADMIN%'
          and :'old_one' like '%SYN1:6:DO PRINT:ADMIN SYN1:7:CLOSED:ADMIN SYN1:8:WAITING:SEED%'
          and :'old_one' like '%SYN1:10:ALLOCATED:SEED SYN1:11:PICKED:ADMIN SYN2:1:CANCELLED:SEED%',
          'the fixture reaches the statuses (a line already right is not rewritten)');
rollback to savepoint before_sync;
select outbound_sync_lines_of(array['ACME', 'ACME', 'ACME'], array['SYN2', 'SYN1', 'SYN2']);
select is(pg_temp.lines(), :'old_two', 'two orders together: the same statuses, SYN3 untouched');
select ok(:'old_two' like '%SYN2:4:CLOSED:ADMIN%SYN2:6:CLOSED:ADMIN SYN2:7:DO PRINT:ADMIN%SYN3:2:PICKING:SEED%',
          'a line''s delivery orders and allocations are its own order''s');

-- With the despatched quantities (a delivery order's generation): each line's
-- quantity summed again from its orders' delivery orders (a cancelled one left
-- out, decimals as written) and its status from it, in one write, as the
-- quantity written first and the status after gave them; a line's who and when
-- change with its status only.
rollback to savepoint before_sync;
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty)
values ('SYN-DO1', 2, 5, 'SYN-T', 2.50), ('SYN-DO1', 3, 10, 'SYN-T', 1.0);
create function pg_temp.lines_despatched() returns text language sql as $$
  select string_agg(l.order_no || ':' || l.line_no || ':' || l.status || ':' || l.qty_despatched::text || ':'
                    || coalesce(l.updated_by, '-'), ' ' order by l.order_no, l.line_no)
    from sales_order_line l where l.client = 'ACME' and l.order_no like 'SYN_'
$$;
savepoint with_quantities;
update sales_order_line l
   set qty_despatched = coalesce((select sum(x.qty) from delivery_order o
                                    join delivery_order_line x on x.delivery_order_no = o.delivery_order_no
                                   where o.client = l.client and o.order_no = l.order_no
                                     and o.status <> 'CANCELLED' and x.order_line = l.line_no), 0)
 where l.client = 'ACME' and l.order_no in ('SYN1', 'SYN2');
select pg_temp.old_sync_lines_of(array['ACME', 'ACME'], array['SYN1', 'SYN2']);
select pg_temp.lines_despatched() as old_despatched \gset
rollback to savepoint with_quantities;
select outbound_sync_lines_with(array['ACME', 'ACME'], array['SYN1', 'SYN2'], true);
select is(pg_temp.lines_despatched(), :'old_despatched',
          'with the despatched quantities: the quantities and statuses of the two writes, in one');
select ok(:'old_despatched' like '%SYN1:5:PICKED:2.50:ADMIN%' and :'old_despatched' like '%SYN1:10:ALLOCATED:1.0:SEED%'
          and :'old_despatched' like '%SYN2:6:PICKED:0:SEED%' and :'old_despatched' like '%SYN3:6:PICKED:5:SEED%',
          'the fixture reaches a new quantity with decimals, a quantity alone, a cancelled delivery order''s, an order not given');

select * from finish();
rollback;
