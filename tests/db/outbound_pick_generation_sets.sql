begin;
select plan(5);

-- Pick generation writes an order's tasks and allocations at once. It must
-- write what the allocation-by-allocation form wrote: one task per waiting
-- allocation, numbered in warehouse, location (none last), line and
-- allocation order, from the record's place and pallet; the allocations
-- picking. The old form is kept here; both run on the same order.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_make_picks(p_client text, p_order_no text, p_line_no integer default null)
returns text
language plpgsql as $$
declare
  v_user  text := acting_user();
  v_order sales_order_master;
  v_wo    text;
  v_task  integer := 0;
  r       record;
begin
  select * into v_order from sales_order_master h where h.client = p_client and h.order_no = p_order_no;
  for r in select a.allocation_id, a.line_no, a.qty, s.stock_id, s.item_no, s.warehouse, s.location, s.pallet_no
             from sales_order_allocation a join stock s on s.stock_id = a.stock_id
            where a.client = p_client and a.order_no = p_order_no and a.status = 'ALLOCATED'
              and (p_line_no is null or a.line_no = p_line_no)
            order by s.warehouse, s.location nulls last, a.line_no, a.allocation_id
            for update of a
  loop
    if v_wo is null then
      v_wo := pickers_next_number(pickers_series(coalesce(v_order.warehouse, r.warehouse)), 'WORKS ORDER');
      insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, priority,
                                created_by)
      values (v_wo, 'P', 'P', p_client, coalesce(v_order.warehouse, r.warehouse), p_order_no, 'OPEN',
              coalesce(v_order.priority, 50), v_user);
    end if;
    v_task := v_task + 1;
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, stock_id,
                                  allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status,
                                  created_by)
    values (v_wo, v_task, 'P', p_client, r.warehouse, r.item_no, r.stock_id, r.allocation_id, p_order_no,
            r.line_no, r.location, r.pallet_no, r.qty, 'OPEN', v_user);
    update sales_order_allocation a set status = 'PICKING' where a.allocation_id = r.allocation_id;
  end loop;
  return v_wo;
end $$;

-- What a generation wrote: the works order and its tasks (without the
-- number), and the allocations' statuses.
create function pg_temp.written(p_order text) returns text language sql as $$
  select (select string_agg(w.wo_type || w.movement || w.warehouse || w.status || w.priority || w.created_by, ',')
            from works_orders w where w.doc_no = p_order and w.wo_type = 'P')
         || ' | ' || coalesce((select string_agg(t.task_no || ':' || t.allocation_id || ':' || t.doc_line || ':'
                                                 || coalesce(t.from_location, '-') || ':' || coalesce(t.from_pallet, '-')
                                                 || ':' || t.qty || ':' || t.item_no || ':' || t.warehouse,
                                                 ' ' order by t.task_no)
                                 from works_order_task t where t.doc_no = p_order), '')
         || ' | ' || (select string_agg(a.allocation_id || a.status, ' ' order by a.allocation_id)
                        from sales_order_allocation a where a.client = 'ACME' and a.order_no = p_order)
$$;

-- Order PKS1 of four lines; records in two places, on pallets and loose,
-- one without a place; line 2 takes from two records, line 4 already picking.
insert into product_master (client, item_no, description) values ('ACME', 'PKS-T', 'Pick sets item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PKS-T', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status, lot_no)
values ('WH01', 'A02-01-2', null, 'ACME', 'PKS-T', 'A', 10, 'AVAIL', 'K1'),
       ('WH01', 'A02-01-1', null, 'ACME', 'PKS-T', 'A', 10, 'AVAIL', 'K2'),
       ('WH01', null, null, 'ACME', 'PKS-T', 'A', 10, 'AVAIL', 'K3'),
       ('WH01', 'A02-01-1', null, 'ACME', 'PKS-T', 'A', 10, 'AVAIL', 'K4');
insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag, created_by)
values ('ACME', 'PKS1', 'FAIRMART', 'WAITING', 'WH01', 'Y', 'N', 'ADMIN');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, status, input_uom,
                              input_qty, created_by)
select 'ACME', 'PKS1', g, 'PKS-T', 'EA', 4, 4, 'ALLOCATED', 'EA', 4, 'ADMIN' from generate_series(1, 4) g;
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status, created_by)
select 'ACME', 'PKS1', x.line_no, s.stock_id, x.qty, x.status, 'ADMIN'
  from (values (1, 'K3', 4, 'ALLOCATED'), (2, 'K1', 2, 'ALLOCATED'), (2, 'K4', 2, 'ALLOCATED'),
               (3, 'K2', 4, 'ALLOCATED'), (4, 'K1', 4, 'PICKING')) x(line_no, lot, qty, status)
  join stock s on s.client = 'ACME' and s.item_no = 'PKS-T' and s.lot_no = x.lot;

savepoint before_picks;
select pg_temp.old_make_picks('ACME', 'PKS1', 2) is not null as old_line, pg_temp.written('PKS1') as old_line_written \gset
rollback to savepoint before_picks;
select pg_temp.old_make_picks('ACME', 'PKS1') is not null as old_made, pg_temp.written('PKS1') as old_written \gset
rollback to savepoint before_picks;

select ok(:'old_made'::boolean and :'old_line'::boolean, 'the old form made both works orders');
select isnt(outbound_make_picks('ACME', 'PKS1', 2), null, 'one line''s picks are generated');
select is(pg_temp.written('PKS1'), :'old_line_written', 'the same works order, tasks and allocations for one line');
rollback to savepoint before_picks;
select is((select works_order is not null from manual_pick_sales_order('ACME', 'FAIRMART', 'PKS1')), true,
          'the order''s picks are generated');
select is(pg_temp.written('PKS1'), :'old_written', 'the same works order, tasks and allocations for the order');

select * from finish();
rollback;
