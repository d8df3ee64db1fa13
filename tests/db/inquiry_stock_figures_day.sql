-- A day of one item at one location: the demo receipt checked in and put
-- away on the task screen, an order allocated and picked (to the despatch
-- grid). After each step
-- every screen's figure of the item at the location (item inquiry, item
-- list, location query, location report, stock query, dashboards) is the
-- one the stock rows give.
begin;
select * from no_plan();

select set_config('wms.user_id', 'ADMIN', true);

-- The stock rows' own figures of JUICE-1L at A01-02-3: on hand, available
-- (free stock in status AVAIL), picked, and the pallets stored there.
create function pg_temp.rows_figures() returns text language sql stable as $$
  select format('on hand %s, available %s, picked %s',
                trim_scale(coalesce(sum(s.qty), 0)),
                trim_scale(coalesce(sum(s.qty - s.qty_reserved) filter (where s.stock_status = 'AVAIL'), 0)),
                trim_scale(coalesce(sum(s.qty) filter (where s.stock_status = 'PICKED'), 0)))
    from stock s
   where s.client = 'ACME' and s.item_no = 'JUICE-1L' and s.warehouse = 'WH01' and s.location = 'A01-02-3'
     and s.qty > 0
$$;

-- Each screen's figures of the same item and location.
create function pg_temp.screen_figures()
returns table(screen text, figures text) language sql stable as $$
  select 'item inquiry', format('on hand %s, available %s, picked %s', trim_scale(coalesce(sum(q.qty), 0)),
                                trim_scale(coalesce(sum(q.qty_free), 0)),
                                trim_scale(coalesce(sum(q.qty) filter (where q.stock_status = 'PICKED'), 0)))
    from get_item_stock_status('ACME', 'JUICE-1L', null, null) q where q.location = 'A01-02-3'
  union all
  select 'location query', format('on hand %s, available %s, picked %s', trim_scale(coalesce(sum(g."Qty"), 0)),
                                  trim_scale(coalesce(sum(g.qty_avail), 0)),
                                  trim_scale(coalesce(sum(g."Qty") filter (where g.stock_status = 'PICKED'), 0)))
    from gridbox_location_attribute_get('LOCSTK1', 'WH01', 'A01-02-3', null, null) g
   where g."Client" = 'ACME' and g."Item_No" = 'JUICE-1L'
$$;

create function pg_temp.available_figures()
returns table(screen text, available numeric) language sql stable as $$
  select 'stock rows', coalesce(sum(s.qty - s.qty_reserved) filter (where s.stock_status = 'AVAIL'), 0)
    from stock s where s.client = 'ACME' and s.item_no = 'JUICE-1L' and s.location = 'A01-02-3'
  union all
  select 'location report', coalesce(sum(r.qty_avail), 0)
    from rpt_location_status_attribute('WH01', 'A01-02-3', 'ACME') r where r."Item_No" = 'JUICE-1L'
  union all
  select 'stock by location report', coalesce(sum(r.qty_available), 0)
    from rpt_stock_by_location('ACME', 'WH01') r where r.item_no = 'JUICE-1L' and r.location = 'A01-02-3'
  union all
  select 'stock query', coalesce(sum(q.qty_avail::numeric), 0)
    from stock_query_location_get('ACME', 'JUICE-1L', 'WH01', null, null, null, null, null, null, null, null, null,
                                  null, null, null) q
   where q.location = 'A01-02-3'
$$;

-- The location's use: the pallets stored there (not those picked onto it
-- for despatch) against its capacity, alike on the dashboard and the query.
create function pg_temp.use_figures()
returns table(screen text, pallets numeric) language sql stable as $$
  select 'stock rows', (select count(distinct s.pallet_no) filter (where s.stock_status <> 'PICKED') * 100
                          / max(l.pallet_unit)
                          from stock s, location l
                         where s.warehouse = 'WH01' and s.location = 'A01-02-3' and s.qty > 0
                           and l.warehouse = 'WH01' and l.location = 'A01-02-3')::numeric
  union all
  select 'location dashboard', d.pallet_used from get_whse_location_status('WH01', null, 'A01', null) d
   where d."Location" = 'A01-02-3'
  union all
  select distinct 'location query', g.pallet_used
    from gridbox_location_attribute_get('LOCSTK1', 'WH01', 'A01-02-3', null, null) g
$$;

create function pg_temp.check_figures(p_step text) returns setof text language plpgsql as $$
begin
  return next results_eq(
    $q$ select screen, figures from pg_temp.screen_figures() order by 1 $q$,
    format($q$ values ('item inquiry', %1$L), ('location query', %1$L) $q$, pg_temp.rows_figures()),
    p_step || ': the item inquiry and the location query show the stock rows'' figures');
  return next is((select count(distinct available) from pg_temp.available_figures()), 1::bigint,
                 p_step || ': the location report and the stock query show what is available');
  return next is((select count(distinct pallets) from pg_temp.use_figures()), 1::bigint,
                 p_step || ': the dashboard and the location query show the pallets stored');
  return next ok((select bool_and(pallets between 0 and 100) from pg_temp.use_figures()),
                 p_step || ': the pallet use stays within the location''s capacity');
  return next is((select used from kpi_location_use('WH01', 'AISLE') where part = 'A01'),
                 (select count(distinct s.location) from stock s
                   where s.warehouse = 'WH01' and s.location like 'A01-%' and s.qty > 0),
                 p_step || ': the aisle dashboard counts the locations with stock');
end $$;

-- The receipt, checked in and put away on the task screen.
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the receipt is checked in');
update works_orders set operator = 'ADMIN' where doc_no = 'RC00000001';
select operations_putaway_tasks(works_order_no) from works_orders where doc_no = 'RC00000001';
select results_eq(
  $$ select t.item_no, (select c."SQLstatus" from close_putaway_task(t.works_order_no, t.task_no, 1, 'ACME', t.item_no,
       'EA', t.qty, null, null, null, 'WH01', t.to_location, null, null, null, null, null, null, null, null, null, null,
       null, null, null, null, null, null, 0, 0, null, null, 'ADMIN') c)
       from works_order_task t join works_orders w using (works_order_no)
      where w.doc_no = 'RC00000001' order by t.item_no $$,
  $$ values ('CEREAL-500', 0), ('JUICE-1L', 0) $$,
  'both pallets are put away on the task screen');
select results_eq(
  $$ select p.pallet_no, p.status, p.location from pallet p where p.pallet_no in ('A0000009010', 'A0000009020')
      order by 1 $$,
  $$ values ('A0000009010', 'ACTIVE', 'A01-01-3'), ('A0000009020', 'ACTIVE', 'A01-02-3') $$,
  'a pallet put away on the task screen is in use at its location, as after the scanner''s putaway');
select results_eq(
  $$ select r.status, (select string_agg(d.status || ' ' || d.location, ', ' order by d.line_no) from receipt_detail d
                        where d.client = r.client and d.receipt_no = r.receipt_no)
       from receipt_master r where r.client = 'ACME' and r.receipt_no = 'RC00000001' $$,
  $$ values ('CLOSED', 'CLOSED A01-01-3, CLOSED A01-02-3') $$,
  'the receipt and its lines close when its last pallet is put away');
select is(pg_temp.rows_figures(), 'on hand 360, available 360, picked 0', 'the put away stock');
select * from pg_temp.check_figures('after the putaway');

-- An order of 355 allocated (as order release writes it) and picked.
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'SO-DAY', (select customer from customer_master where client = 'ACME' order by customer limit 1),
        'PICKING', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated)
values ('ACME', 'SO-DAY', 1, 'JUICE-1L', 'EA', 355, 355);
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status)
select 'ACME', 'SO-DAY', 1, stock_id, 355, 'PICKING' from stock where pallet_no = 'A0000009020';
update stock set qty_reserved = qty_reserved + 355 where pallet_no = 'A0000009020';
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOPDAY', 'P', 'P', 'ACME', 'WH01', 'SO-DAY', 'OPEN', 'ADMIN');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status)
select 'WOPDAY', 1, 'P', 1, 'ACME', 'WH01', 'JUICE-1L', a.stock_id, a.allocation_id, 'SO-DAY', 1, 'A01-02-3',
       'A0000009020', 355, 'OPEN'
  from sales_order_allocation a where a.order_no = 'SO-DAY';
select is(pg_temp.rows_figures(), 'on hand 360, available 5, picked 0', 'the allocated stock');
select * from pg_temp.check_figures('after the allocation');

select is((select "SQLstatus" from close_pick_task('WOPDAY', 1, 1, 'ACME', 'JUICE-1L', 'EA', 355, null, null, null,
            'WH01', null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
            null, 0, 0, null, null, 'ADMIN')), 0, 'the pick is confirmed');
select is(pg_temp.rows_figures(), 'on hand 5, available 5, picked 0', 'the picked stock has left the location');
select is((select string_agg(s.location || ':' || trim_scale(s.qty), ',') from stock s
            where s.client = 'ACME' and s.item_no = 'JUICE-1L' and s.stock_status = 'PICKED' and s.qty > 0
              and s.pallet_no = (select pallet_no from works_orders where works_order_no = 'WOPDAY')),
          'OUT01:355', 'for the despatch grid, on its pick pallet');
select * from pg_temp.check_figures('after the pick');

select * from finish();
rollback;
