begin;
select plan(19);

-- An order taken back to data entry is as if it had never been released:
-- its next release takes all it asks for. Each road back starts from an order
-- of 5 with 2 in stock that its release (or its pick) closed 3 short or put
-- on back order; taken back, its line waits with nothing allocated, on back
-- order or short, and released again with 10 in stock it allocates all 5.
select set_config('wms.user_id', 'ADMIN', true);

create temp table t_case (road text primary key, backorder text);
insert into t_case values
  ('release taken back', 'N'), ('release taken back, back order', 'Y'), ('order reversed', 'N'),
  ('closed without a pick, reactivated', 'Y'), ('picks returned', 'N'),
  ('released with stock, closed without a pick, reactivated', 'N');

create function pg_temp.item(p_road text) returns text language sql immutable as $$
  select 'TB-' || upper(substr(md5(p_road), 1, 6))
$$;
create function pg_temp.order_no(p_road text) returns text language sql immutable as $$
  select 'TBO-' || upper(substr(md5(p_road), 1, 6))
$$;
create function pg_temp.remark(p_order text) returns void language sql as $$
  insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
  values ('ACME', 'SALESORDER', p_order, 'NOTE', 'Taken back', 'ADMIN')
$$;

-- Each order of 5 with 2 of its item in stock (none for the order closed
-- without a pick), released; the order whose picks are returned picked its 2
-- onto a pallet at the despatch station, 3 closed short.
create function pg_temp.arrange(p_road text, p_backorder text) returns text language plpgsql as $$
declare v_item text := pg_temp.item(p_road); v_no text := pg_temp.order_no(p_road);
begin
  insert into product_master (client, item_no, description) values ('ACME', v_item, 'Taken back ' || p_road);
  insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', v_item, 'EA', 1, 'EA', 1);
  insert into pallet (pallet_no, warehouse, location, client) values (v_item || 'S', 'WH01', 'A02-01-1', 'ACME');
  insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag)
  values ('ACME', v_no, 'FAIRMART', 'DATA ENTRY', 'WH01', p_backorder, 'N');
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
  values ('ACME', v_no, 1, v_item, 'EA', 5, 'WAITING');
  if p_road = 'picks returned' then
    insert into pallet (pallet_no, warehouse, location, client) values (v_item || 'P', 'WH01', 'A02-01-2', 'ACME');
    insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
    values ('WH01', 'A02-01-2', v_item || 'P', 'ACME', v_item, 2, 'PICKED');
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
    values ('WO-' || v_no, 'P', 'ACME', 'WH01', v_no, 'CLOSED');
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  from_location, from_pallet, to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-' || v_no, 1, 'P', 'ACME', 'WH01', v_item, v_no, 1, 'A02-01-1', v_item || 'S', 'A02-01-2',
            v_item || 'P', 2, 2, 'DONE');
    update sales_order_line set qty_allocated = 2, qty_picked = 2, qty_short = 3, status = 'PICKED'
     where client = 'ACME' and order_no = v_no;
    update sales_order_master set status = 'PICKED' where client = 'ACME' and order_no = v_no;
    return 'picked';
  end if;
  if p_road <> 'closed without a pick, reactivated' then
    insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
    values ('WH01', 'A02-01-1', v_item || 'S', 'ACME', v_item, 2, 'AVAIL');
  end if;
  return (select sqlmsg2 from release_sales_order('ACME', 'FAIRMART', v_no, null, 'X'));
end $$;

-- The road back to data entry.
create function pg_temp.take_back(p_road text) returns text language plpgsql as $$
declare v_no text := pg_temp.order_no(p_road);
begin
  perform pg_temp.remark(v_no);
  return case
    when p_road = 'order reversed' then (select "SQLstatus" || ' ' || sqlmsg from reverse_trx_salesorder('ACME', v_no, 'X'))
    when p_road like '%closed without a pick, reactivated' then
      (select "SQLstatus" || ' ' || sqlmsg from frmmanage2_close_job('X', 'MNGSO', 'ACME', v_no)) || ' / '
      || (select "SQLstatus" || ' ' || sqlmsg from sales_order_close_no_pick_reactivate('ACME', v_no, 'X'))
    when p_road = 'picks returned' then (select "SQLstatus" || ' ' || sqlmsg from cancel_despatch_so('ACME', v_no, 'X'))
    else (select "SQLstatus" || ' ' || sqlmsg from undo_sales_order_pick_release('ACME', v_no, 'X')) end;
end $$;

create function pg_temp.line(p_road text) returns text language sql as $$
  select h.status || ': ' || l.status || ' allocated ' || l.qty_allocated || ' back order ' || l.qty_backorder
         || ' short ' || l.qty_short
    from sales_order_master h join sales_order_line l using (client, order_no)
   where h.client = 'ACME' and h.order_no = pg_temp.order_no(p_road)
$$;

create temp table t_release as select c.road, pg_temp.arrange(c.road, c.backorder) as answer from t_case c;
select is((select array_agg(road || ': ' || coalesce(answer, '-') order by road) from t_release),
          array['closed without a pick, reactivated: Back order 5: ' || pg_temp.item('closed without a pick, reactivated') || ' (5)',
                'order reversed: Allocated 2, closed short 3: ' || pg_temp.item('order reversed') || ' (3)',
                'picks returned: picked',
                'release taken back: Allocated 2, closed short 3: ' || pg_temp.item('release taken back') || ' (3)',
                'release taken back, back order: Allocated 2, back order 3: '
                  || pg_temp.item('release taken back, back order') || ' (3)',
                'released with stock, closed without a pick, reactivated: Allocated 2, closed short 3: '
                  || pg_temp.item('released with stock, closed without a pick, reactivated') || ' (3)'],
          'each order fell short of stock at its release (or its pick)');

create temp table t_back as select c.road, pg_temp.take_back(c.road) as answer from t_case c;
select is(b.answer, case
            when b.road = 'order reversed' then '0 Sales order ' || pg_temp.order_no(b.road) || ' reversed.'
            when b.road like '%closed without a pick, reactivated' then '0  / 0 Sales order ' || pg_temp.order_no(b.road) || ' reactivated.'
            when b.road = 'picks returned' then '0 Sales order ' || pg_temp.order_no(b.road) || ' unpicked.'
            else '0 Sales order ' || pg_temp.order_no(b.road) || ' release reverted.' end,
          b.road || ': the order is taken back')
  from t_back b order by b.road;
select is(pg_temp.line(c.road), 'DATA ENTRY: WAITING allocated 0 back order 0 short 0',
          c.road || ': its line waits as if the order had never been released')
  from t_case c order by c.road;

-- Stock comes: 10 free of each item; released again, each order takes all 5.
insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
select 'WH01', 'A02-01-1', pg_temp.item(c.road) || 'S', 'ACME', pg_temp.item(c.road),
       10 - coalesce((select sum(s.qty - s.qty_reserved) from stock s
                       where s.client = 'ACME' and s.item_no = pg_temp.item(c.road) and s.stock_status = 'AVAIL'), 0),
       'AVAIL'
  from t_case c;
select is((select "SQLstatus" || ' ' || sqlmsg2
             from release_sales_order('ACME', 'FAIRMART', pg_temp.order_no(c.road), null, 'X')),
          '0 Allocated 5', c.road || ': released again, all 5 are allocated')
  from t_case c order by c.road;

select * from finish();
rollback;
