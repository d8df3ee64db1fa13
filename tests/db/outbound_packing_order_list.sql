begin;
select plan(7);

-- The packing screen's lists of a packing with two orders (PLO1 partly packed,
-- PLO2 not), while the customer has another picked order (PLO3) not attached:
-- what each order picked is what its picked units add up to (allocations'
-- picks plus what a line picked beyond them, cancelled lines left out), and
-- picking more on PLO3 changes neither the packing's orders nor what is left
-- to pack of them.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description)
values ('ACME', 'PL-A', 'Packing list item A'), ('ACME', 'PL-B', 'Packing list item B');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no)
values ('ACME', 'PL-A', 'EA', 1, 'EA', 1), ('ACME', 'PL-B', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('PLP10', 'WH01', 'A02-01-2', 'ACME');
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'PLO1', 'FAIRMART', 'PICKED', 'WH01'), ('ACME', 'PLO2', 'FAIRMART', 'PICKED', 'WH01'),
       ('ACME', 'PLO3', 'FAIRMART', 'PICKED', 'WH01'), ('ACME', 'PLO4', 'FAIRMART', 'DATA ENTRY', 'WH01');
-- PLO1: line 1 picked 12, 10 of them through two allocations; line 2 picked 5
-- but cancelled. PLO2 and PLO3 picked without allocations; PLO4 nothing.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status, item_size)
values ('ACME', 'PLO1', 1, 'PL-A', 'EA', 12, 12, 'PICKED', 'S'),
       ('ACME', 'PLO1', 2, 'PL-A', 'EA', 5, 5, 'CANCELLED', 'S'),
       ('ACME', 'PLO2', 1, 'PL-B', 'EA', 4, 4, 'PICKED', null),
       ('ACME', 'PLO3', 1, 'PL-A', 'EA', 9, 7, 'PICKED', 'S'),
       ('ACME', 'PLO4', 1, 'PL-A', 'EA', 3, 0, 'DATA ENTRY', 'S');
with s as (
  insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, item_size, lot_no)
  values ('WH01', 'A02-01-2', 'PLP10', 'ACME', 'PL-A', 6, 'PICKED', 'S', 'LOT-1'),
         ('WH01', 'A02-01-2', 'PLP10', 'ACME', 'PL-A', 4, 'PICKED', 'S', 'LOT-2')
  returning stock_id, qty)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'PLO1', 1, s.stock_id, s.qty, s.qty, 'PICKED' from s;

select is((select "SQLstatus" from shipment_packing_master_update('X', 'ACME', 'SHPL1', 'FAIRMART', null, null, null,
          null, null, null, null, null, null, null, null, null, null, null, null, null)), 0, 'a packing is made');
select is((select string_agg("SQLstatus"::text, ',')
             from (select (so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', n, null, 'SHPL1', 'Y')).*
                     from unnest(array['PLO1', 'PLO2']) n) x), '0,0', 'two orders are attached');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHPL1', 'C1', 'PL-A', 3, null,
          'S', null, null, null, null, null, null, null, null, 'SCAN1', 'PLT1')), 0, '3 of PLO1 are packed');

create temp view t_orders as
  select string_agg("Attach" || ':' || sales_order || ':' || qty_picked::text || ':' || qty_packed::text, ','
                    order by sales_order) as rows
    from sales_order_picked_get('ACME', 'FAIRMART', 'SHPL1') where sales_order like 'PLO%';
create temp view t_left as
  select string_agg(item_no || '/' || coalesce(item_size, '') || '=' || qty::text || '/' || qty_picked::text || '/'
                    || qty_packed::text, ',' order by item_no) as rows
    from so_picked_shipment_no_get('ACME', 'FAIRMART', 'SHPL1');

select is((select rows from t_orders), 'Y:PLO1:12:3,Y:PLO2:4:0,N:PLO3:7:0',
          'the order list: the packing''s orders, the customer''s other picked order, what each picked and packed');
select is((select rows from t_left), 'PL-A/S=9/12/3,PL-B/=4/4/0', 'what is left to pack of the packing''s orders');
select is_empty($$select p.sales_order from sales_order_picked_get('ACME', 'FAIRMART', 'SHPL1') p
                   where p.qty_picked <> coalesce((select sum(u.qty) from shipment_picked_unit u
                                                    where u.client = 'ACME' and u.order_no = p.sales_order), 0)
                                         - shipment_packing_unpacked_total('ACME', p.sales_order)$$,
                'every order listed picked what its picked units add up to, less what its delivery orders carry unpacked');

-- The other picked order picks more (and another allocated pick): the
-- packing's rows stay as they were.
update sales_order_line set qty_picked = 9 where client = 'ACME' and order_no = 'PLO3';
with s as (
  insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, item_size, lot_no)
  values ('WH01', 'A02-01-2', 'PLP10', 'ACME', 'PL-A', 9, 'PICKED', 'S', 'LOT-3') returning stock_id, qty)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'PLO3', 1, s.stock_id, s.qty, s.qty, 'PICKED' from s;
select is((select rows from t_orders) || ' ' || (select rows from t_left),
          'Y:PLO1:12:3,Y:PLO2:4:0,N:PLO3:9:0 PL-A/S=9/12/3,PL-B/=4/4/0',
          'another picked order of the customer changes only its own row');

select * from finish();
rollback;
