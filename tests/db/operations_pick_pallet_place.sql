begin;
select plan(12);

-- One order line picked from two locations onto one pick pallet: 40 from
-- A01-01-3, then 30 from A01-02-3. The pick pallet stands where the task
-- takes it (its to-location, else its despatch grid), from the first pick
-- on, and every quantity's movement names the location it left.
select set_config('wms.user_id', 'CLERK1', true);

-- Makes order p_order with its two allocations and their pick works order
-- (p_desp: the order's despatch grid; p_to: the works order's
-- to-location), closes both tasks onto pick pallet p_pallet (stored form)
-- and answers the area the task screen shows for the first task, then the
-- status of each close.
create function pg_temp.pick_two(p_order text, p_pallet text, p_desp text default null, p_to text default null,
                                 p_alternate boolean default false)
returns text language plpgsql as $$
declare
  v_wo text := 'WO-' || p_order;
  v_out text;
  r record;
begin
  insert into pallet (pallet_no, warehouse, location, client) values
    (p_order || '-A0', 'WH01', 'A01-01-3', 'ACME'), (p_order || '-B0', 'WH01', 'A01-02-3', 'ACME');
  insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, qty_reserved,
                     stock_status)
  values ('WH01', 'A01-01-3', p_order || '-A0', 'ACME', 'CEREAL-500', 'A', 'L-' || p_order, 'EA', 40, 40, 'AVAIL'),
         ('WH01', 'A01-02-3', p_order || '-B0', 'ACME', 'CEREAL-500', 'A', 'L-' || p_order, 'EA', 30, 30, 'AVAIL');
  insert into sales_order_master (client, order_no, customer, status, warehouse, despatch)
  values ('ACME', p_order, 'FAIRMART', 'PICKING', 'WH01', p_desp);
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated)
  values ('ACME', p_order, 1, 'CEREAL-500', 'EA', 70, 70);
  insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status)
  select 'ACME', p_order, 1, s.stock_id, s.qty, 'PICKING' from stock s where s.pallet_no like p_order || '-_0';
  insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator, to_location)
  values (v_wo, 'P', 'P', 'ACME', 'WH01', p_order, 'OPEN', 'CLERK1', p_to);
  insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                                allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status)
  select v_wo, row_number() over (order by s.location), 'P', 1, 'ACME', 'WH01', 'CEREAL-500', s.stock_id,
         a.allocation_id, p_order, 1, s.location, s.pallet_no, s.qty, 'OPEN'
    from sales_order_allocation a join stock s on s.stock_id = a.stock_id where a.order_no = p_order;
  if p_alternate then
    update works_orders set pallet_no = p_pallet where works_order_no = v_wo;  -- the alternate pick's pallet
  end if;
  v_out := '[' || coalesce((select g.area_to from outstanding_tasks_get(v_wo) g where g.task_no = 1), '') || '] ';
  for r in select t.task_no, t.qty, t.from_location from works_order_task t where t.works_order_no = v_wo
            order by t.task_no loop
    if p_alternate and r.task_no = 1 then
      -- the first as an alternate pick of the same quantity at its location
      v_out := v_out || (select "SQLstatus" || ' ' || sqlmsg from movements_pick_alternate_update('CLERK1', v_wo, '1',
                           '1', r.qty::text)) || '|'
                     || (select "SQLstatus" || ' ' || sqlmsg from close_picks_alternate('CLERK1', v_wo, '1', '1')) || '|';
      continue;
    end if;
    v_out := v_out || (select "SQLstatus" || ' ' || sqlmsg from close_pick_task(v_wo, r.task_no, 1, 'ACME',
                         'CEREAL-500', 'EA', r.qty, 'PALLET', 0, p_pallet, 'WH01', r.from_location, '', null, null,
                         null, null, null, null, null, null, 'A', null, null, 0, 0, 0, 0, 0, 0, null, null, 'CLERK1',
                         'Y', null)) || '|';
  end loop;
  return v_out;
end $$;

-- What the pick pallet holds and where, where the pallet stands, and the
-- movements of the works order: from where to where, how many.
create function pg_temp.placed(p_order text, p_pallet text)
returns text language sql as $$
  select concat_ws(' / ',
    (select string_agg(s.location || ':' || trim_scale(s.qty) || ':' || s.stock_status, ',') from stock s
      where s.pallet_no = p_pallet),
    (select p.location from pallet p where p.pallet_no = p_pallet),
    (select string_agg(coalesce(m.location_before, '-') || '>' || coalesce(m.location_after, '-') || ':'
                       || trim_scale(coalesce(m.qty_after, 0) - coalesce(m.qty_before, 0)), ','
                       order by m.movement_id)
       from stock_movement m where m.doc_ref = 'WO-' || p_order))
$$;

select is(c.closed, c.area || ' 0 Task 1 confirmed.|0 Task 2 confirmed.|',
          c.label || ': the task shows where the pallet goes, and both picks close'),
       is(pg_temp.placed(c.ord, c.pallet), c.expected, c.label)
  from (select x.*, pg_temp.pick_two(x.ord, x.pallet, x.desp, x.to_loc) as closed
          from (values
    ('PPO1', 'PPP10', null::text, null::text, '[OUT01]',
     'OUT01:70:PICKED / OUT01 / A01-01-3>A01-01-3:-40,->OUT01:40,A01-02-3>A01-02-3:-30,OUT01>OUT01:30',
     'no destination named: the warehouse''s first despatch grid'),
    ('PPO2', 'PPP20', 'OUT02', null, '[OUT02]',
     'OUT02:70:PICKED / OUT02 / A01-01-3>A01-01-3:-40,->OUT02:40,A01-02-3>A01-02-3:-30,OUT02>OUT02:30',
     'the order''s despatch grid'),
    ('PPO3', 'PPP30', 'OUT02', 'B01-01-1', '[B]',
     'B01-01-1:70:PICKED / B01-01-1 / A01-01-3>A01-01-3:-40,->B01-01-1:40,A01-02-3>A01-02-3:-30,B01-01-1>B01-01-1:30',
     'the works order''s to-location')
  ) as x(ord, pallet, desp, to_loc, area, expected, label)) c;

-- An alternate pick, the first onto the pallet, takes it to the same place.
select is(pg_temp.pick_two('PPO6', 'PPP60', null, null, true),
          '[OUT01] 0 |0 Task 1 picked.|0 Task 2 confirmed.|', 'an alternate pick and a pick close');
select is(pg_temp.placed('PPO6', 'PPP60'),
          'OUT01:70:PICKED / OUT01 / A01-01-3>A01-01-3:-40,->OUT01:40,A01-02-3>A01-02-3:-30,OUT01>OUT01:30',
          'the pallet stands at the despatch grid from the alternate pick on');

-- A pallet already standing elsewhere is refused as the pick pallet, and nothing moves.
insert into pallet (pallet_no, warehouse, location, client) values ('PPP40', 'WH01', 'B01-02-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty, stock_status)
values ('WH01', 'B01-02-1', 'PPP40', 'ACME', 'CEREAL-500', 'A', 'EA', 5, 'PICKED');
select is(pg_temp.pick_two('PPO4', 'PPP40'),
          '[OUT01] -1 Error! Pallet PPP4 stands in location B01-02-1.|-1 Error! Pallet PPP4 stands in location B01-02-1.|',
          'a pick pallet standing in another location is refused');
select is((select string_agg(s.location || ':' || trim_scale(s.qty), ',' order by s.location) from stock s
            where s.pallet_no like 'PPO4-_0' or s.pallet_no = 'PPP40'), 'A01-01-3:40,A01-02-3:30,B01-02-1:5',
          'and nothing moves');

-- A warehouse without a despatch grid has nowhere to take a pick pallet.
delete from station where warehouse = 'WH01' and station_type = 'DESPATCH';
select is(pg_temp.pick_two('PPO5', 'PPP50'),
          '[] -1 Error! Warehouse WH01 has no despatch grid to take the picked pallet to.|'
          || '-1 Error! Warehouse WH01 has no despatch grid to take the picked pallet to.|',
          'a pick with no destination is refused');
select is((select count(*)::int from stock s where s.pallet_no = 'PPP50'), 0, 'and nothing is picked');

select * from finish();
rollback;
