begin;
select plan(50);

-- The order cycle with back orders and short picks, through the procedures
-- the screens call: release, pick generation, works order confirmation, the
-- despatch load's delivery order and the proof of delivery.
-- Item CYC-T of ACME: 5 units free at first; more arrive later.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'CYC-T', 'Order cycle test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'CYC-T', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, qty, stock_status)
values ('WH01', 'A02-01-1', 'ACME', 'CYC-T', 'A', 5, 'AVAIL');

create function pg_temp.new_order(p_backorder text) returns text language sql as $$
  select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null, null, null,
    null, null, 'FAIRMART', null, null, null, null, null, null, null, null, null, null, null, 'N', p_backorder, 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null)
$$;
create function pg_temp.line(p_order text, p_qty numeric) returns integer language sql as $$
  select "SQLstatus" from upd_so_line('ACME', 'FAIRMART', p_order, null, null, 'CYC-T', null, null, 'EA', p_qty, null,
    null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null)
$$;
create function pg_temp.release(p_order text) returns text language sql as $$
  select "SQLstatus" || ' ' || status from release_sales_order('ACME', 'FAIRMART', p_order, null, 'X')
$$;
-- Generates the order's picks and confirms its works order as ADMIN.
create function pg_temp.pick_all(p_order text) returns text language plpgsql as $$
declare v_wo text; v text;
begin
  select works_order into v_wo from manual_pick_sales_order('ACME', 'FAIRMART', p_order, null, null, 'X');
  update works_orders set operator = 'ADMIN' where works_order_no = v_wo;
  select "SQLstatus" || ' ' || sqlmsg into v from confirm_works_order(v_wo, 'ADMIN', 'Y');
  return v;
end $$;
-- Joins the order to a new despatch load and generates its delivery order.
create function pg_temp.deliver(p_order text, p_load text) returns text language plpgsql as $$
declare v_do text;
begin
  perform update_load_summary('ACME', p_load, p_order, null, 'X');
  select delivery_order_no into v_do from generate_do(p_load, null, 'X', current_date) where "SQLstatus" = 0;
  return v_do;
end $$;
create function pg_temp.confirm(p_do text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg2 from update_delivery_confirmation('X', 'Y', 'ACME', null, p_do, current_date,
    current_date, '10:00', null, null, 'Ann', null, null, 'N')
$$;
-- Header and line: "STATUS | LINESTATUS allocated/picked/backorder/short".
create function pg_temp.state(p_order text) returns text language sql as $$
  select h.status || ' | ' || l.status || ' ' || l.qty_allocated || '/' || l.qty_picked || '/' || l.qty_backorder
         || '/' || l.qty_short
    from sales_order_master h join sales_order_line l on l.client = h.client and l.order_no = h.order_no
   where h.client = 'ACME' and h.order_no = p_order and l.line_no = 1
$$;
create function pg_temp.stock_in(p_qty numeric) returns void language sql as $$
  insert into stock (warehouse, location, client, item_no, grade, qty, stock_status)
  values ('WH01', 'A02-01-2', 'ACME', 'CYC-T', 'A', p_qty, 'AVAIL')
$$;

-- Road 1: 10 ordered, 5 free, back order ticked; the rest arrives after the
-- first 5 are picked and both go out on one delivery order.
create temp table o1 as select pg_temp.new_order('Y') as no;
select is(pg_temp.line((select no from o1), 10), 0, 'road 1: a line of 10');
select is(pg_temp.release((select no from o1)), '0 BACK ORDER', 'road 1: released short');
select is(pg_temp.state((select no from o1)), 'BACK ORDER | BACK ORDER 5/0/5/0', 'road 1: 5 allocated, 5 on back order');
select is(pg_temp.pick_all((select no from o1)) like '0 %', true, 'road 1: the 5 are picked');
select is(pg_temp.state((select no from o1)), 'PICKED | BACK ORDER 5/5/5/0', 'road 1: picked, the back order still open');
select is((select qty_sales from compute_item_stock2('ACME', 'CYC-T', 'A')), 5::numeric,
  'road 1: the back order counts as demand in the stock figures');
select results_eq($$ select "SQLstatus", sqlmsg, status from release_sales_order('ACME', 'FAIRMART', (select no from o1),
                       null, 'X') $$,
  $$ values (1, 'No stock allocated: sales order ' || (select no from o1) || ' waits on back order.', 'PICKED') $$,
  'road 1: released again before stock came: a warning, nothing changes');
select is(pg_temp.state((select no from o1)), 'PICKED | BACK ORDER 5/5/5/0', 'road 1: the back order is kept whole');
select pg_temp.stock_in(8);
select is(pg_temp.release((select no from o1)), '0 WAITING', 'road 1: released again when stock has come');
select is(pg_temp.state((select no from o1)), 'WAITING | ALLOCATED 10/5/0/0',
  'road 1: only the 5 outstanding are allocated');
select is((select sum(qty_reserved) from stock where item_no = 'CYC-T' and stock_status = 'AVAIL'), 5::numeric,
  'road 1: 5 of the new stock reserved, 3 stay free');
select is(pg_temp.pick_all((select no from o1)) like '0 %', true, 'road 1: the rest is picked');
select is(pg_temp.state((select no from o1)), 'PICKED | PICKED 10/10/0/0', 'road 1: all picked');
create temp table d1 as select pg_temp.deliver((select no from o1), 'CYC-LOAD-1') as no;
select is((select sum(l.qty) from delivery_order_line l where l.delivery_order_no = (select no from d1)), 10::numeric,
  'road 1: one delivery order carries both parts');
select is(pg_temp.state((select no from o1)), 'DO PRINT | DO PRINT 10/10/0/0', 'road 1: the line follows the delivery order');
select is(pg_temp.confirm((select no from d1)), '0 Sales order ' || (select no from o1) || ' closed.',
  'road 1: confirmed, the order closes');
select is(pg_temp.state((select no from o1)), 'CLOSED | CLOSED 10/10/0/0', 'road 1: order and line closed');

-- Road 2: the first part is delivered before the rest comes; the order stays
-- open on back order and is released, picked and delivered again.
create temp table o2 as select pg_temp.new_order('Y') as no;
select is(pg_temp.line((select no from o2), 6), 0, 'road 2: a line of 6');
select is(pg_temp.release((select no from o2)), '0 BACK ORDER', 'road 2: 3 free, released short');
select is(pg_temp.pick_all((select no from o2)) like '0 %', true, 'road 2: the 3 are picked');
create temp table d2 as select pg_temp.deliver((select no from o2), 'CYC-LOAD-2') as no;
select is(pg_temp.state((select no from o2)), 'DO PRINT | BACK ORDER 3/3/3/0', 'road 2: first delivery order made');
select is(pg_temp.confirm((select no from d2)), '0 Sales order ' || (select no from o2) || ' stays open on back order.',
  'road 2: the first delivery is confirmed');
select is(pg_temp.state((select no from o2)), 'BACK ORDER | BACK ORDER 3/3/3/0',
  'road 2: the order is not closed with 3 outstanding');
select pg_temp.stock_in(3);
select is(pg_temp.release((select no from o2)), '0 WAITING', 'road 2: the back order is released');
select is(pg_temp.pick_all((select no from o2)) like '0 %', true, 'road 2: and picked');
create temp table d2b as select pg_temp.deliver((select no from o2), 'CYC-LOAD-3') as no;
select is((select sum(l.qty) from delivery_order_line l where l.delivery_order_no = (select no from d2b)), 3::numeric,
  'road 2: the second delivery order carries the rest only');
select is((select qty_despatched from sales_order_line where order_no = (select no from o2)), 6::numeric,
  'road 2: both delivery orders count as despatched');
select is(pg_temp.confirm((select no from d2b)), '0 Sales order ' || (select no from o2) || ' closed.',
  'road 2: the second delivery closes the order');
select is(pg_temp.state((select no from o2)), 'CLOSED | CLOSED 6/6/0/0', 'road 2: order and line closed');

-- A release that finds nothing free says so and leaves the order open.
create temp table o3 as select pg_temp.new_order('N') as no;
select is(pg_temp.line((select no from o3), 4), 0, 'no stock: a line of 4');
select results_eq($$ select "SQLstatus", status from release_sales_order('ACME', 'FAIRMART', (select no from o3), null, 'X') $$,
  $$ values (1, 'DATA ENTRY') $$, 'no stock: a warning, the order stays in data entry');
select is(pg_temp.state((select no from o3)), 'DATA ENTRY | WAITING 0/0/0/0', 'no stock: nothing closed short');

-- Short picks: 24 allocated, 20 confirmed with reason SHORT. The shortfall
-- goes to back order when the order keeps back orders, else short.
select pg_temp.stock_in(48);
create temp table sp (backorder text, no text);
insert into sp select b, pg_temp.new_order(b) from unnest(array['Y', 'N']) b;
select is((select count(*)::int from sp where pg_temp.line(no, 24) = 0 and pg_temp.release(no) = '0 WAITING'), 2,
  'short pick: two orders of 24, allocated in full');
update sales_order_master set priority = 7 where order_no = (select no from sp where backorder = 'Y');
create function pg_temp.short_pick(p_order text) returns text language plpgsql as $$
declare v_wo text; t works_order_task; v text;
begin
  select works_order into v_wo from manual_pick_sales_order('ACME', 'FAIRMART', p_order, null, null, 'X');
  update works_orders set operator = 'ADMIN' where works_order_no = v_wo;
  select * into t from works_order_task where works_order_no = v_wo;
  select "SQLstatus" || ' ' || sqlmsg into v from close_pick_task(v_wo, t.task_no, 1, 'ACME', 'CYC-T', 'EA', 20, null, 0,
    null, 'WH01', t.from_location, null, null, null, null, null, null, null, null, null, 'A', null, null, 0, 0, 0, 0, 0, 0,
    'SHORT', null, 'ADMIN', 'Y', null);
  return v;
end $$;
select is(pg_temp.short_pick((select no from sp where backorder = 'Y')), '0 Task 1 confirmed.',
  'short pick: 20 of 24 confirmed with reason SHORT');
select is((select priority from works_orders where doc_no = (select no from sp where backorder = 'Y')), 7,
  'the works order carries the order''s priority');
select is(pg_temp.state((select no from sp where backorder = 'Y')), 'PICKED | BACK ORDER 20/20/4/0',
  'short pick on a back order: the 4 wait on back order');
select is(pg_temp.short_pick((select no from sp where backorder = 'N')), '0 Task 1 confirmed.',
  'short pick without back orders');
select is(pg_temp.state((select no from sp where backorder = 'N')), 'PICKED | PICKED 20/20/0/4',
  'short pick without back orders: the 4 are closed short');
select is(pg_temp.release((select no from sp where backorder = 'Y')), '0 WAITING',
  'the short-picked back order is released again');
select is(pg_temp.state((select no from sp where backorder = 'Y')), 'WAITING | ALLOCATED 24/20/0/0',
  'it takes the 4 it waits for');
select is(pg_temp.release((select no from sp where backorder = 'N'))::text like '-1 %', true,
  'the order closed short is not released again');

-- The console's force close closes an order short: its back order goes short.
create temp table o4 as select pg_temp.new_order('Y') as no;
select is(pg_temp.line((select no from o4), 100), 0, 'force close: a line of 100');
select is(pg_temp.release((select no from o4)), '0 BACK ORDER', 'force close: released short');
select is((select "SQLstatus" from frmmanage2_close_job('ADMIN', 'MNGSO', 'ACME', (select no from o4))), 0,
  'force close: closed by a supervisor');
select is(pg_temp.state((select no from o4)), 'CLOSED | CLOSED 0/0/0/100', 'force close: all of it closed short');

-- The console lists an order without picks with its own priority and its
-- job start carries that priority to the works order.
select pg_temp.stock_in(2);
create temp table o5 as select pg_temp.new_order('N') as no;
update sales_order_master set priority = 3 where order_no = (select no from o5);
select is(pg_temp.line((select no from o5), 2) || ' ' || pg_temp.release((select no from o5)), '0 0 WAITING',
  'console: an order released');
create temp table g5 as select c11 from frmmanage2_grid_get('HMNGSO', 'ACME') where c00 = (select no from o5);
select is((select c11 from g5), '3', 'console: the list shows the order''s priority');
select is((select "SQLstatus" from frmmanage2_start_job('ADMIN', 'MNGSO', 'ACME', (select no from o5), 'FAIRMART',
            (select c11 from g5))), 0, 'console: the job is started');
select is((select priority from works_orders where doc_no = (select no from o5)), 3,
  'console: the works order carries the order''s priority');

-- Pick generation from the order screen is offered by default.
select is((select cfg_value from system_config where cfg_code = 'USERSORELEASE'), 'Y',
  'pick generation is offered after a release');

select * from finish();
rollback;
