begin;
select plan(13);
-- The stock figures of the order line's stock page against what the other
-- roads take: stock frozen by an open stock count is no free stock (the
-- delivery order's make refuses it, so the release must not allocate it);
-- On Order is the balance of released purchase orders in the loose unit,
-- less what open receipts of the order already carry; Receiving counts the
-- receipt lines not yet in stock of the page's warehouse. Item SF-ITEM of
-- ACME in cartons of 6; BETA has an item of the same code.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'SF-ITEM', 'Stock figures item'),
                                                                ('BETA', 'SF-ITEM', 'Same code, other client');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'SF-ITEM', 'CTN', 6, 'EA', 1), ('ACME', 'SF-ITEM', 'EA', 1, 'EA', 2),
  ('BETA', 'SF-ITEM', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, lot_no, packing, qty, qty_reserved, stock_status) values
  ('WH01', 'A02-01-1', 'ACME', 'SF-ITEM', 'A', 'L-OPEN', 'EA', 60, 0, 'AVAIL'),
  ('WH01', 'A02-01-2', 'ACME', 'SF-ITEM', 'A', 'L-COUNT', 'EA', 40, 10, 'AVAIL');
-- A count opened on the second location freezes its record (10 of it held before).
insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, created_by)
values ('SF-COUNT', 'ACME', 'WH01', 'CYCLECOUNT', 'LOCATION', 'ADMIN');
insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, client, item_no, grade, system_qty)
select 'SF-COUNT', s.stock_id, s.warehouse, s.location, s.client, s.item_no, s.grade, s.qty
  from stock s where s.client = 'ACME' and s.item_no = 'SF-ITEM' and s.location = 'A02-01-2';

create function pg_temp.figures(p_warehouse text default 'WH01') returns text language sql as $$
  select qoh || ' avail ' || qty_avail || ' reserved ' || qty_reserved || ' non-pick ' || qty_non_pick
         || ' free ' || (qty_avail - qty_sales - qty_reserved)
    from compute_item_stock2('ACME', 'SF-ITEM', null, null, null, null, null, null, null, null, null, p_warehouse)
$$;
select is(pg_temp.figures(), '100 avail 60 reserved 0 non-pick 40 free 60',
  'frozen stock is on hand but neither available nor free (nor is what it holds reserved)');
select is(outbound_free_qty('ACME', 'SF-ITEM', 'A', null, null, null, null, null, null, 'WH01'), 60::numeric,
  'the line save''s free quantity leaves the frozen record out too');
select is((select string_agg(attribute, ',') from get_item_control('ACME', 'SF-ITEM', 'L')), 'L-OPEN',
  'the lot list offers no lot held only in frozen stock');
-- Every other reader of free stock leaves the frozen record (40, 30 of it free) out.
select results_eq($$ values
    ((select sum(qty_avail::numeric) from stock_query_location_get('ACME', 'SF-ITEM', 'WH01', null, null, null, null,
                                                                   null, null, null, null, null, null, null, null))),
    ((select sum(qty_avail::numeric) from stock_query_attribute_get('ACME', 'SF-ITEM', 'WH01', null, null, null, null,
                                                                    null, null, null, null, null, null, null, null))),
    ((select sum(qty_free) from item_size_color_stock_get('ACME', 'SF-ITEM', 'WH01'))),
    ((select sum(qty_free) from get_item_stock_status('ACME', 'SF-ITEM', null, null))),
    ((select sum(qty_available) from rpt_stock_by_location('ACME', 'WH01') where item_no = 'SF-ITEM')),
    ((select qty_avail from item_whse_stock_get('ACME', 'SF-ITEM', 'WH01', null, null, null, null, null, null, null,
                                                null, null, null))) $$,
  $$ values (60::numeric), (60), (60), (60), (60), (60) $$,
  'the stock pop-up''s lists, the size-colour matrix, the item inquiry, the stock report and the transfer''s figure');

-- A release takes the free stock only: 80 asked, 60 allocated, 20 back ordered.
create temp table o as
select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null,
    null, null, null, null, 'FAIRMART', null, null, null, null, null, null, null, null, null, null, null, 'N', 'Y', 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null);
select is((select "SQLstatus" from upd_so_line('ACME', 'FAIRMART', (select order_no from o), null, null, 'SF-ITEM', null,
    null, 'EA', 80, null, null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y', null,
    null, '0', null, null, null, null, null, null, null, null, null, null, null, null, null, null)), 0, 'a line of 80');
select is((select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', (select order_no from o), null, 'X')), 0,
  'the order is released');
select results_eq($$ select s.location, a.qty from sales_order_allocation a join stock s using (stock_id)
                      where a.client = 'ACME' and a.order_no = (select order_no from o) $$,
  $$ values ('A02-01-1'::text, 60::numeric) $$, 'the release allocates nothing of the frozen record');
-- Once the count is closed the record is free again.
update stocktake_master set status = 'CLOSED' where stocktake_ref = 'SF-COUNT';
select is(pg_temp.figures(), '100 avail 100 reserved 70 non-pick 0 free 10',
  'the count closed: the record is available again (20 still asked on back order)');

-- Purchase orders: released ones of the item, in loose units.
insert into purchase_order (client, po_no, status) values
  ('ACME', 'SF-PO1', 'WAITING'), ('ACME', 'SF-PO2', 'DATA ENTRY'), ('ACME', 'SF-PO3', 'CLOSED'),
  ('BETA', 'SF-PO1', 'WAITING');
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, qty_received, whole_uom, whole_qty) values
  ('ACME', 'SF-PO1', 1, 'SF-ITEM', 'CTN', 5, 1, null, null),   -- 4 cartons awaited: 24
  ('ACME', 'SF-PO1', 2, 'SF-ITEM', 'EA', 4, 0, 'CTN', 1),      -- 1 carton and 4 loose: 10
  ('ACME', 'SF-PO1', 3, 'SF-ITEM', 'EA', 9, 12, null, null),   -- more received than ordered: none
  ('ACME', 'SF-PO2', 1, 'SF-ITEM', 'EA', 100, 0, null, null),  -- not released
  ('ACME', 'SF-PO3', 1, 'SF-ITEM', 'EA', 100, 0, null, null),  -- closed
  ('BETA', 'SF-PO1', 1, 'SF-ITEM', 'EA', 500, 0, null, null);  -- another client's
select is((select qoo from compute_item_stock2('ACME', 'SF-ITEM')), 34::numeric,
  'On Order: what released orders still await, cartons in loose units, no other client''s');

-- Receipts not yet in stock: 30 of SF-PO1 in data entry in WH01, 7 in WH02;
-- 5 checked in and not put away in WH01.
insert into receipt_master (client, receipt_no, warehouse, status) values
  ('ACME', 'SF-RC1', 'WH01', 'DATA ENTRY'), ('ACME', 'SF-RC2', 'WH02', 'DATA ENTRY');
insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, item_no, input_uom, input_qty, qty, grade) values
  ('ACME', 'SF-RC1', 1, 'SF-PO1', 'SF-PAL1', 'SF-ITEM', 'CTN', 5, 30, 'A'),
  ('ACME', 'SF-RC2', 1, null, 'SF-PAL2', 'SF-ITEM', 'EA', 7, 7, 'A');
insert into stock (warehouse, location, client, item_no, grade, packing, qty, stock_status) values
  ('WH01', null, 'ACME', 'SF-ITEM', 'A', 'EA', 5, 'RECEIVING');
select results_eq($$ select w, f.qoo, f.qty_rcvg
                       from unnest(array['WH01', 'WH02', null]) with ordinality as x(w, n)
                       cross join lateral compute_item_stock2('ACME', 'SF-ITEM', null, null, null, null, null, null,
                                                              null, null, null, x.w) f order by x.n $$,
  $$ values ('WH01'::text, 4::numeric, 35::numeric), ('WH02', 4, 7), (null, 4, 42) $$,
  'Receiving: receipt lines not yet checked in of the warehouse and stock being put away; '
  || 'On Order less what the receipt of the order carries');
select is((select qty_rcvg from compute_item_stock2('ACME', 'SF-ITEM', 'B')), 0::numeric,
  'a receipt line of another grade does not count under a grade criterion');
-- Checked in: the receipt line leaves Receiving as its stock comes in.
update receipt_detail set status = 'PUTAWAY' where client = 'ACME' and receipt_no = 'SF-RC1';
select is((select qty_rcvg from compute_item_stock2('ACME', 'SF-ITEM', null, null, null, null, null, null, null, null,
                                                    null, 'WH01')), 5::numeric,
  'a line checked in counts no more as a receipt line');
update receipt_master set status = 'CLOSED' where client = 'ACME' and receipt_no = 'SF-RC2';
select is((select qty_rcvg from compute_item_stock2('ACME', 'SF-ITEM', null, null, null, null, null, null, null, null,
                                                    null, 'WH02')), 0::numeric,
  'a closed receipt''s lines count none');

select * from finish();
rollback;
