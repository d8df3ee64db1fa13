begin;
select plan(49);

-- A test item of ACME with stock in several places:
--   S1 lot L1 expiry 2027-03-01          A02-01-1  10
--   S2 lot L2 expiry 2027-01-01          A02-01-2  10
--   S3 lot L3 no expiry                  A02-01-3  10
--   S4 lot L4 expiry 2027-01-01, older   A02-02-1  10  (same expiry as S2, received earlier)
--   S5 lot L5 in a held location         A02-03-1  10
--   S6 lot L6 stock on hold              A02-02-2  10
--   S7 lot L7 grade B                    A02-02-3  10
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'ALLOC-T', 'Allocation test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'ALLOC-T', 'CTN', 5, 'EA', 1), ('ACME', 'ALLOC-T', 'EA', 1, 'EA', 2);
update location set pick_hold = 'Y' where warehouse = 'WH01' and location = 'A02-03-1';
create temp table s (tag text primary key, stock_id bigint);
with ins as (
  insert into stock (warehouse, location, client, item_no, grade, lot_no, expiry_date, qty, stock_status, received_at)
  values ('WH01', 'A02-01-1', 'ACME', 'ALLOC-T', 'A', 'L1', date '2027-03-01', 10, 'AVAIL', timestamptz '2026-05-01'),
         ('WH01', 'A02-01-2', 'ACME', 'ALLOC-T', 'A', 'L2', date '2027-01-01', 10, 'AVAIL', timestamptz '2026-05-01'),
         ('WH01', 'A02-01-3', 'ACME', 'ALLOC-T', 'A', 'L3', null, 10, 'AVAIL', timestamptz '2026-01-01'),
         ('WH01', 'A02-02-1', 'ACME', 'ALLOC-T', 'A', 'L4', date '2027-01-01', 10, 'AVAIL', timestamptz '2026-02-01'),
         ('WH01', 'A02-03-1', 'ACME', 'ALLOC-T', 'A', 'L5', date '2026-12-31', 10, 'AVAIL', timestamptz '2026-01-01'),
         ('WH01', 'A02-02-2', 'ACME', 'ALLOC-T', 'A', 'L6', date '2026-12-31', 10, 'HOLD', timestamptz '2026-01-01'),
         ('WH01', 'A02-02-3', 'ACME', 'ALLOC-T', 'B', 'L7', date '2026-12-31', 10, 'AVAIL', timestamptz '2026-01-01')
  returning stock_id, lot_no)
insert into s select 'S' || substr(lot_no, 2), stock_id from ins;

-- A new order of FAIRMART (back order and full pick flags as given); its number.
create function pg_temp.new_order(p_backorder text default 'N', p_full text default 'N', p_type text default null)
returns text language sql as $$
  select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null, null, null,
    null, null, 'FAIRMART', null, null, null, null, null, null, null, p_type, null, null, null, p_full, p_backorder, 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null)
$$;
-- A line of units (entry unit EA) with optional grade, lot, location; its status.
create function pg_temp.line(p_order text, p_qty numeric, p_grade text default 'A', p_lot text default null,
                             p_location text default null, p_line numeric default null, p_item text default 'ALLOC-T')
returns integer language sql as $$
  select "SQLstatus" from upd_so_line('ACME', 'FAIRMART', p_order, null, p_line, p_item, null, null, 'EA', p_qty, null,
    null, null, p_lot, null, null, null, null, p_grade, null, null, null, 'WAITING', 'X', 'Y', p_location, null, '0',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null)
$$;
create function pg_temp.release(p_order text) returns text language sql as $$
  select "SQLstatus" || ' ' || status from release_sales_order('ACME', 'FAIRMART', p_order, null, 'X')
$$;
-- What an order holds: "S4:10 S2:5" in allocation order.
create function pg_temp.held(p_order text) returns text language sql as $$
  select coalesce(string_agg(s.tag || ':' || a.qty, ' ' order by a.allocation_id), '')
    from sales_order_allocation a join s on s.stock_id = a.stock_id
   where a.client = 'ACME' and a.order_no = p_order
$$;
create function pg_temp.reserved() returns numeric language sql as $$
  select sum(qty_reserved) from stock join s using (stock_id)
$$;

-- Allocation cases: each order is released and then deleted, so every case
-- starts from the same stock.
create temp table cases (n int, backorder text, full_pick text, qty numeric, grade text, lot text, location text,
                         pre_reserve_s4 numeric, expect_release text, expect_held text, expect_line text,
                         expect_backorder numeric, expect_short numeric, what text);
insert into cases values
  (1, 'N', 'N', 15, 'A', null, null, 0, '0 WAITING', 'S4:10 S2:5', 'ALLOCATED', 0, 0,
   'earliest expiry first, the older receipt before the younger'),
  (2, 'N', 'N', 35, 'A', null, null, 0, '0 WAITING', 'S4:10 S2:10 S1:10 S3:5', 'ALLOCATED', 0, 0,
   'stock without expiry comes last; held places and held stock are never taken'),
  (3, 'N', 'N', 5, 'A', 'L3', null, 0, '0 WAITING', 'S3:5', 'ALLOCATED', 0, 0, 'a lot takes only that lot'),
  (4, 'N', 'N', 5, 'B', null, null, 0, '0 WAITING', 'S7:5', 'ALLOCATED', 0, 0, 'a grade takes only that grade'),
  (5, 'N', 'N', 20, 'A', null, 'A02-01-3', 0, '0 WAITING', 'S3:10', 'ALLOCATED', 0, 10,
   'a pick location takes only stock there; the rest closes short'),
  (6, 'N', 'N', 15, 'A', null, null, 4, '0 WAITING', 'S4:6 S2:9', 'ALLOCATED', 0, 0,
   'what is already reserved is not free'),
  (7, 'N', 'Y', 50, 'A', null, null, 0, '-1 DATA ENTRY', '', 'WAITING', 0, 0,
   'full pick only refuses a short order and keeps nothing'),
  (8, 'Y', 'N', 50, 'A', null, null, 0, '0 BACK ORDER', 'S4:10 S2:10 S1:10 S3:10', 'BACK ORDER', 10, 0,
   'back order keeps the shortfall open'),
  (9, 'N', 'N', 50, 'A', null, null, 0, '0 WAITING', 'S4:10 S2:10 S1:10 S3:10', 'ALLOCATED', 0, 10,
   'without back order the line closes short'),
  (10, 'N', 'N', 5, 'A', 'L9', null, 0, '1 DATA ENTRY', '', 'WAITING', 0, 0,
   'no free stock at all: a warning, and the order stays open as it was'),
  (12, 'Y', 'N', 5, 'A', 'L9', null, 0, '1 BACK ORDER', '', 'BACK ORDER', 5, 0,
   'no free stock at all on a back order: a warning, and all of it waits on back order'),
  (11, 'Y', 'Y', 40, 'A', null, null, 0, '0 WAITING', 'S4:10 S2:10 S1:10 S3:10', 'ALLOCATED', 0, 0,
   'full pick passes when the stock is exactly enough');

create function pg_temp.run_case(c cases) returns text language plpgsql as $$
declare v_order text; v_release text; v_held text; v_line sales_order_line; v_before numeric;
begin
  update stock set qty_reserved = c.pre_reserve_s4 where stock_id = (select stock_id from s where tag = 'S4');
  v_before := pg_temp.reserved();
  v_order := pg_temp.new_order(c.backorder, c.full_pick);
  perform pg_temp.line(v_order, c.qty, c.grade, c.lot, c.location);
  v_release := pg_temp.release(v_order);
  v_held := pg_temp.held(v_order);
  select * into v_line from sales_order_line where client = 'ACME' and order_no = v_order and line_no = 1;
  if pg_temp.reserved() - v_before <> v_line.qty_allocated then
    return 'reservation ' || (pg_temp.reserved() - v_before) || ' <> allocated ' || v_line.qty_allocated;
  end if;
  perform del_sales_order('ACME', 'FAIRMART', v_order, 'X');
  update stock set qty_reserved = 0 where stock_id = (select stock_id from s where tag = 'S4');
  if pg_temp.reserved() <> 0 then
    return 'deleting the order left ' || pg_temp.reserved() || ' reserved';
  end if;
  return v_release || ' | ' || v_held || ' | ' || v_line.status || ' ' || v_line.qty_backorder || ' ' || v_line.qty_short;
end $$;

select is(pg_temp.run_case(c), c.expect_release || ' | ' || c.expect_held || ' | ' || c.expect_line || ' '
          || c.expect_backorder || ' ' || c.expect_short, 'allocation: ' || c.what)
  from cases c order by c.n;

-- Lines of one order share the records: each takes what the lines before it
-- left, also a line that names a lot.
create temp table m as select pg_temp.new_order('Y') as order_no;
do $$ begin
  perform pg_temp.line((select order_no from m), 15);
  perform pg_temp.line((select order_no from m), 10);
  perform pg_temp.line((select order_no from m), 8, 'A', 'L2');
end $$;
select is(pg_temp.release((select order_no from m)), '0 BACK ORDER', 'an order of several lines is released');
select is(pg_temp.held((select order_no from m)), 'S4:10 S2:5 S2:5 S1:5',
          'each line takes what the lines before it left, in rotation order');
select is((select string_agg(l.status || ' ' || l.qty_allocated || ' ' || l.qty_backorder, ', ' order by l.line_no)
             from sales_order_line l where l.client = 'ACME' and l.order_no = (select order_no from m)),
          'ALLOCATED 15 0, ALLOCATED 10 0, BACK ORDER 0 8', 'the lot line finds its lot taken and waits on back order');
select is(pg_temp.reserved(), 25::numeric, 'the records hold exactly what was allocated');
do $$ begin perform del_sales_order('ACME', 'FAIRMART', (select order_no from m), 'X'); end $$;

-- Line checks in the database.
create temp table o as select pg_temp.new_order() as order_no;
update product_master set status = 'BLOCKED' where client = 'ACME' and item_no = 'RICE-5KG';
update product_master set status = 'BLOCK ALL' where client = 'ACME' and item_no = 'SUGAR-BULK';
select is((select sqlmsg from upd_so_line('ACME', 'FAIRMART', (select order_no from o), null, null, 'RICE-5KG', null, null,
  'EA', 1, null, null, null, null, null, null, null, null, null, null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
  null, null, null, null, null, null, null, null, null, null, null, null, null, null)),
  'Item has been blocked from issuing.', 'line check: a blocked item is refused');
select is((select sqlmsg2 from upd_so_line('ACME', 'FAIRMART', (select order_no from o), null, null, 'SUGAR-BULK', null, null,
  'KG', 1, null, null, null, null, null, null, null, null, null, null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
  null, null, null, null, null, null, null, null, null, null, null, null, null, null)),
  'PLEASE INFORM SUPERVISOR.', 'line check: an item blocked from receiving and issuing is refused');
select is(pg_temp.line((select order_no from o), 0), -1, 'line check: a line needs a quantity');
select is((select "SQLstatus" from upd_so_line('ACME', 'FAIRMART', (select order_no from o), null, null, 'ALLOC-T', 'PALLET', 1,
  null, null, null, null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
  null, null, null, null, null, null, null, null, null, null, null, null, null, null)), -1,
  'line check: a unit the item does not keep is refused');
select is((select "SQLstatus" from upd_so_line('ACME', 'FAIRMART', (select order_no from o), null, null,
  'ALLOC-T', 'CTN', 2, 'EA', 3, null, null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y',
  null, null, '0', null, null, null, null, null, null, null, null, null, null, null, null, null, null)), 0, 'a line in two units');
select is((select qty_ordered from sales_order_line l where l.client = 'ACME' and l.order_no = (select order_no from o)
  order by line_no desc limit 1), 13::numeric, 'a line keeps its quantity in loose units: 2 CTN of 5 and 3 EA');

-- No advance orders: the free quantity (available less allocated less what
-- open lines ask for) is the limit; equal passes, one more is refused; a
-- saved line being edited counts its own quantity back.
insert into client_parameter (client, second_key, param_group, param_code, param_value)
values ('ACME', '', 'CLIENT_PARAMETER', 'NO ADVANCE SO', 'Y');
delete from sales_order_line where client = 'ACME' and order_no = (select order_no from o);
select is((select qty_avail - qty_sales - qty_reserved from compute_item_stock2('ACME', 'ALLOC-T', 'A')), 40::numeric,
  'free quantity of grade A: held places and held stock are not available');
select is(pg_temp.line((select order_no from o), 41), -1, 'no advance orders: one above the free quantity is refused');
select is(pg_temp.line((select order_no from o), 40), 0, 'no advance orders: the free quantity itself passes');
select is((select qty_sales from compute_item_stock2('ACME', 'ALLOC-T', 'A')), 40::numeric,
  'an open line counts as sales demand');
select is(pg_temp.line((select order_no from o), 1), -1, 'no advance orders: the open line has taken the free stock');
select is(pg_temp.line((select order_no from o), 40, 'A', null, null, 1), 0, 'an edited line counts its own quantity back');
select is(pg_temp.line((select order_no from o), 41, 'A', null, null, 1), -1, 'an edited line may not grow beyond the free stock');
delete from client_parameter where client = 'ACME' and param_code = 'NO ADVANCE SO';

-- Bonded orders take bonded grades only (prefix "B").
update system_config set cfg_value = 'B' where cfg_code = 'BONDED PREFIX';
create temp table ob as select pg_temp.new_order('N', 'N', 'BONDED') as order_no;
select is(pg_temp.line((select order_no from ob), 1, '01'), -1, 'bonded order: grade 01 is refused');
select is(pg_temp.line((select order_no from ob), 1, 'B1'), 0, 'bonded order: grade B1 passes');

-- Numbers: a blank number draws the next of the series; a typed one is kept.
select isnt((select order_no from o), (select order_no from ob), 'every new order draws a number of its own');
select is((select "SQLstatus" from upd_sales_order('ACME', 'NOBODY', null, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, 'N', 'N', 50, null, null, null,
    null, null, null, null, null, null, null, null, null, null, current_date, null, null, 'X', 'WH01', null, null, null,
    null, 'Y', null, null, null, 'N', null, null, null, null, null)), -1, 'an unknown customer is refused');

-- The road of one order: release, picks, (confirmation set here), delivery order.
create temp table r as select pg_temp.new_order('Y') as order_no;
select is(pg_temp.line((select order_no from r), 12), 0, 'road: a line');
select is(pg_temp.line((select order_no from r), 5, 'B'), 0, 'road: a second line');
select is(pg_temp.release((select order_no from r)), '0 WAITING', 'road: released');
select is((select "SQLstatus" || ' ' || status from manual_pick_sales_order('ACME', 'FAIRMART', (select order_no from r),
  null, null, 'X')), '0 PICKING', 'road: picks generated');
select results_eq($$ select t.movement, t.task_no, t.doc_line, t.qty, t.status, a.status, t.from_location
                       from works_order_task t join sales_order_allocation a on a.allocation_id = t.allocation_id
                      where t.doc_no = (select order_no from r) order by t.task_no $$,
  $$ values ('P', 1, 1, 2::numeric, 'OPEN', 'PICKING', 'A02-01-2'), ('P', 2, 1, 10::numeric, 'OPEN', 'PICKING', 'A02-02-1'),
            ('P', 3, 2, 5::numeric, 'OPEN', 'PICKING', 'A02-02-3') $$,
  'road: one pick task per allocation, from the stock record''s place, in location order');
select is((select count(*)::int from works_orders w where w.doc_no = (select order_no from r) and w.wo_type = 'P'
             and w.movement = 'P' and w.status = 'OPEN' and w.client = 'ACME'), 1, 'road: one works order of type P');
select is((select "SQLstatus" from del_sales_order('ACME', 'FAIRMART', (select order_no from r), 'X')), -1,
  'an order in picking cannot be deleted');
-- What the task confirmation does, set directly.
update sales_order_allocation set status = 'PICKED', qty_picked = case when qty = 2 then 1 else qty end
 where order_no = (select order_no from r);
update sales_order_master set status = 'PICKED' where order_no = (select order_no from r);
select is((select "SQLstatus" from update_load_summary('ACME', 'ADMIN-TEST-1', (select order_no from r), null, 'X',
  'DHL', null, null, null, null)), 0, 'road: the order joins a load');
select is((select count(*)::int from generate_do('ADMIN-TEST-1', null, 'X', current_date) where "SQLstatus" = 0), 1,
  'road: one delivery order for the load');
select results_eq($$ select l.order_line, l.qty from delivery_order_line l join delivery_order d using (delivery_order_no)
                      where d.order_no = (select order_no from r) order by l.line_no $$,
  $$ values (1, 10::numeric), (1, 1::numeric), (2, 5::numeric) $$, 'road: the delivery order carries the picked quantities');
select is((select status from sales_order_master where order_no = (select order_no from r)), 'DO PRINT', 'road: the order waits for its proof of delivery');
select is((select delivery from delivery_load_summary_get('WH01', 'ADMIN-TEST-1')),
  (select delivery_order_no from delivery_order where order_no = (select order_no from r)), 'road: the load lists it');
select is((select "SQLstatus" from generate_do('ADMIN-TEST-1', null, 'X', current_date)), 0,
  'a second press answers the same delivery order');
select is((select count(*)::int from delivery_order where order_no = (select order_no from r)), 1, 'and makes no second one');

-- A line removed gives back what it held.
create temp table g as select pg_temp.new_order() as order_no;
select pg_temp.line((select order_no from g), 7);
select pg_temp.release((select order_no from g));
select is((select "SQLstatus" from delete_so_line('ACME', 'FAIRMART', (select order_no from g), '1', 'ALLOC-T', 'X')), 0,
  'an allocated line may be removed before its pick');
select is(pg_temp.held((select order_no from g)), '', 'the removed line holds nothing');

select * from finish();
rollback;
