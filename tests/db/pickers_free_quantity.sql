begin;
select plan(10);
-- The free quantity of an item (available less what open orders still ask
-- for less what allocations hold) is counted in its loose unit, per client
-- and warehouse: an item of ACME in cartons of 6, stock in two warehouses,
-- orders of both and another client's order of the same item code.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'FQ-ITEM', 'Free quantity item'),
                                                                ('BETA', 'FQ-ITEM', 'Same code, other client');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'FQ-ITEM', 'CTN', 6, 'EA', 1), ('ACME', 'FQ-ITEM', 'EA', 1, 'EA', 2),
  ('BETA', 'FQ-ITEM', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, packing, qty, qty_reserved, stock_status) values
  ('WH01', 'A02-01-1', 'ACME', 'FQ-ITEM', 'A', 'EA', 60, 6, 'AVAIL'),
  ('WH02', 'F-001', 'ACME', 'FQ-ITEM', 'A', 'EA', 30, 0, 'AVAIL'),
  ('WH01', 'A02-01-2', 'BETA', 'FQ-ITEM', 'A', 'EA', 500, 0, 'AVAIL');
insert into sales_order_master (client, order_no, customer, status, warehouse, order_type) values
  ('ACME', 'FQ-SO1', 'FAIRMART', 'DATA ENTRY', 'WH01', 'NORMAL'),
  ('ACME', 'FQ-SO2', 'FAIRMART', 'DATA ENTRY', 'WH02', 'NORMAL'),
  ('ACME', 'FQ-TRF', 'ACME', 'DATA ENTRY', 'WH01', 'TRANSFER'),
  ('BETA', 'FQ-SO3', 'CIRCUITCO', 'DATA ENTRY', 'WH01', 'NORMAL');
insert into inter_whse_transfer (client, order_no, whse_dest) values ('ACME', 'FQ-TRF', 'WH02');
-- One carton of WH01's order, as its screen saves it: 6 loose, 1 as typed.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, input_uom, input_qty, grade) values
  ('ACME', 'FQ-SO1', 1, 'FQ-ITEM', 'EA', 6, 'CTN', 1, 'A'),
  ('ACME', 'FQ-SO2', 1, 'FQ-ITEM', 'EA', 10, 'EA', 10, 'A'),
  ('BETA', 'FQ-SO3', 1, 'FQ-ITEM', 'EA', 400, 'EA', 400, 'A');
-- Two cartons on the transfer order from WH01, through its screen's procedure.
select is((select "SQLstatus" from iwt_detail_update('ACME', 'FQ-TRF', '', 'FQ-ITEM', 'CTN', 2, 'A', null, null, null,
                                                      null, null, null, null, null, null)),
          0, 'a transfer line of two cartons is saved');
select results_eq($$ select uom, qty_ordered, input_uom, input_qty from sales_order_line
                      where client = 'ACME' and order_no = 'FQ-TRF' $$,
  $$ values ('EA'::text, 12::numeric, 'CTN'::text, 2::numeric) $$,
  'the transfer line keeps its quantity in loose units and the cartons as typed');
select results_eq($$ select "UOM", "Qty" from iwt_detail_get('ACME', 'FQ-TRF') $$,
  $$ values ('CTN'::text, 2::numeric) $$, 'the transfer''s lines show the cartons as typed');

-- WH01: 60 available, 6 held, 6 + 12 asked; WH02: 30 available, 10 asked.
select results_eq($$ select qty_avail, qty_sales, qty_reserved, qty_avail - qty_sales - qty_reserved
                       from compute_item_stock2('ACME', 'FQ-ITEM', null, null, null, null, null, null, null, null,
                                                null, 'WH01') $$,
  $$ values (60::numeric, 18::numeric, 6::numeric, 36::numeric) $$,
  'WH01: the carton lines count in loose units, WH02''s order and BETA''s do not');
select results_eq($$ select qty_avail, qty_sales, qty_reserved
                       from compute_item_stock2('ACME', 'FQ-ITEM', null, null, null, null, null, null, null, null,
                                                null, 'WH02') $$,
  $$ values (30::numeric, 10::numeric, 0::numeric) $$, 'WH02: its own stock and order only');
select is(outbound_free_qty('ACME', 'FQ-ITEM', 'A', null, null, null, null, null, null, 'WH01'), 36::numeric,
          'the line save''s free quantity is the figures'' one');

-- Nothing available while orders ask: the free quantity is short by what they ask.
update stock set stock_status = 'HOLD' where client = 'ACME' and item_no = 'FQ-ITEM' and warehouse = 'WH02';
select results_eq($$ select qty_avail, qty_avail - qty_sales - qty_reserved
                       from compute_item_stock2('ACME', 'FQ-ITEM', null, null, null, null, null, null, null, null,
                                                null, 'WH02') $$,
  $$ values (0::numeric, -10::numeric) $$, 'held stock is not free: open orders leave it short');

-- Lines stored before: the transfer's typed unit in uom beside a loose
-- quantity, a quantity in cartons, a loose line and a unit the item lacks.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, input_uom, input_qty, grade) values
  ('ACME', 'FQ-TRF', 2, 'FQ-ITEM', 'CTN', 18, 'CTN', 3, 'A'),
  ('ACME', 'FQ-SO1', 2, 'FQ-ITEM', 'CTN', 5, null, null, 'A'),
  ('ACME', 'FQ-SO1', 3, 'FQ-ITEM', 'EA', 4, 'EA', 4, 'A'),
  ('ACME', 'FQ-SO1', 4, 'FQ-ITEM', 'BOX', 2, null, null, 'A');
update sales_order_line set qty_allocated = 12 where client = 'ACME' and order_no = 'FQ-SO1' and line_no = 2;
\set m :migrations '/3710_sales_order_lines_loose_unit.sql'
\i :m
select results_eq($$ select order_no, line_no, uom, qty_ordered, input_uom, input_qty, qty_allocated
                       from sales_order_line where client = 'ACME' and item_no = 'FQ-ITEM'
                      order by order_no, line_no $$,
  $$ values ('FQ-SO1'::text, 1, 'EA'::text, 6::numeric, 'CTN'::text, 1::numeric, 0::numeric),
            ('FQ-SO1', 2, 'EA', 30, 'CTN', 5, 12), ('FQ-SO1', 3, 'EA', 4, 'EA', 4, 0),
            ('FQ-SO1', 4, 'BOX', 2, null, null, 0),
            ('FQ-SO2', 1, 'EA', 10, 'EA', 10, 0),
            ('FQ-TRF', 1, 'EA', 12, 'CTN', 2, 0), ('FQ-TRF', 2, 'EA', 18, 'CTN', 3, 0) $$,
  'stored lines name their loose unit: a loose quantity keeps its number, cartons are converted');
select results_eq($$ select uom, qty_ordered from sales_order_line where client = 'BETA' and order_no = 'FQ-SO3' $$,
  $$ values ('EA'::text, 400::numeric) $$, 'another client''s loose line is left as it was');
-- 6 + (30 - 12 allocated) + 4 + 12 + 18 asked (the unknown unit counts none).
select is((select qty_sales from compute_item_stock2('ACME', 'FQ-ITEM', null, null, null, null, null, null, null, null,
                                                      null, 'WH01')),
          58::numeric, 'after the migration every line counts once in loose units');

select * from finish();
rollback;
