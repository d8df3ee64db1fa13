begin;
select plan(49);

-- Shipment packing: header, attached orders, carton lines by signed
-- quantity (never beyond the pick), package data, close and reopen.
select set_config('wms.user_id', 'ADMIN', true);
-- (the vehicle and route the saves below pick from their lists)
insert into equipment (equipment_code, equipment_type) values ('TRK1', 'TRUCK');
insert into delivery_route (route_id, warehouse) values ('R1', 'WH01');
insert into product_master (client, item_no, description) values ('ACME', 'PK-T', 'Packing test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PK-T', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('PKP10', 'WH01', 'A02-01-2', 'ACME');

-- PKO1 picked through two allocations (sizes M and L of colour RED); PKO2
-- picked without allocations (its line names size M, colour RED); PKO3 is
-- another customer's.
create function pg_temp.picked(p_order text, p_customer text, p_qty numeric, p_size text default null,
                               p_color text default null)
returns void language sql as $$
  insert into sales_order_master (client, order_no, customer, status, warehouse)
  values ('ACME', p_order, p_customer, 'PICKED', 'WH01');
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, item_size, item_color)
  values ('ACME', p_order, 1, 'PK-T', 'EA', p_qty, p_qty, p_size, p_color);
$$;
select pg_temp.picked('PKO1', 'FAIRMART', 15);
select pg_temp.picked('PKO2', 'FAIRMART', 4, 'M', 'RED');
select pg_temp.picked('PKO3', 'GROCERLY', 2);
with s as (
  insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, item_size, item_color, lot_no)
  values ('WH01', 'A02-01-2', 'PKP10', 'ACME', 'PK-T', 10, 'PICKED', 'M', 'RED', 'LOT-M'),
         ('WH01', 'A02-01-2', 'PKP10', 'ACME', 'PK-T', 5, 'PICKED', 'L', 'RED', 'LOT-L')
  returning stock_id, qty)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'PKO1', 1, s.stock_id, s.qty, s.qty, 'PICKED' from s;

-- The header: a blank number takes the next "SHIPMENT_NO" number.
create temp table t_no as
  select * from shipment_packing_master_update('X', 'ACME', null, 'FAIRMART', date '2026-03-01', 'DHL', 'TRK1', 'Joe',
                                               'R1', null, null, null, 'AIR', null, null, null, null, null, null, 'first');
select is((select "SQLstatus" from t_no), 0, 'a header without number is created');
select ok((select shipment_no like 'SH%' from t_no), 'under a new SHIPMENT_NO number');
select is((select vehicle || '/' || route || '/' || driver from shipment_packing_get('ACME', (select shipment_no from t_no))),
          'TRK1/R1/Joe', 'the packing answers its vehicle, route and driver');
select is((select "SQLstatus" from shipment_packing_master_update('X', 'ACME', 'SHX1', 'NOBODY', null, null, null, null,
          null, null, null, null, null, null, null, null, null, null, null, null)), -1, 'an unknown customer is refused');
select is((select count(*)::int from shipment_packing where shipment_no = 'SHX1'), 0, 'and nothing is stored');
select is((select "SQLstatus" from shipment_packing_master_update('X', 'ACME', 'SHX1', 'FAIRMART', null, null, null,
          null, null, null, null, null, null, null, null, null, null, null, null, null)), 0, 'a given new number is created');
select is((select remark from shipment_packing_get('ACME', 'SHX1')), null, 'with the values sent');
select is((select count(*)::int from shipment_packing_get('ACME', 'SHX1')), 1, 'one row without pallets or cartons');

-- Attaching and detaching orders.
select is((select "SQLstatus" from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO1', null, 'SHX1', 'Y')),
          0, 'a picked order is attached');
select is((select "SQLstatus" from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO2', 'DO-9', 'SHX1', 'Y')),
          0, 'a second one');
select is((select warehouse from shipment_packing where shipment_no = 'SHX1'), 'WH01',
          'the packing ships from its first order''s warehouse');
select results_eq(
  $$ select sqlmsg from (values (1, 'SHNEW'), (2, null), (3, '  ')) v(n, s),
       lateral so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO1', null, v.s, 'Y') order by v.n $$,
  $$ values ('Error! Shipment packing SHNEW not found. Save the shipment packing (Save - F8) first.'),
            ('Error! The shipment packing is not saved yet. Save it (Save - F8) first.'),
            ('Error! The shipment packing is not saved yet. Save it (Save - F8) first.') $$,
  'an order attached to a shipment packing not saved yet is refused with what to do');
select is((select sqlmsg from so_picked_shipment_no_update('X', 'ACME', 'GROCERLY', 'PKO3', null, 'SHX1', 'Y')),
          'Error! Sales order PKO3 is not an order of customer FAIRMART.', 'another customer''s order is refused');
select is((select sqlmsg from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO1', null,
          (select shipment_no from t_no), 'Y')),
          'Error! Sales order PKO1 is attached to shipment packing SHX1.', 'an order travels in one packing');
select is((select string_agg("Attach" || ':' || sales_order || ':' || coalesce(delivery_order, '-') || ':'
                             || coalesce(shipment_no, '-'), ',' order by sales_order)
             from sales_order_picked_get('ACME', 'FAIRMART', 'SHX1') where sales_order like 'PKO%'),
          'Y:PKO1:-:SHX1,Y:PKO2:DO-9:SHX1', 'the order list marks the orders of the packing');
select is((select string_agg("Attach", ',') from sales_order_picked_get('ACME', 'FAIRMART', (select shipment_no from t_no))
            where sales_order like 'PKO%'), 'N,N', 'and not for another packing');

select is((select "SQLstatus" from shipment_packing_master_update('X', 'ACME', 'SHX1', 'GROCERLY', null, null, null,
          null, null, null, null, null, null, null, null, null, null, null, null, null)), -1,
          'a packing with attached orders keeps its customer');

-- Left to pack: picked less packed, per carton line key.
select is((select string_agg(item_no || '/' || coalesce(item_size, '') || '/' || coalesce(item_color, '') || '='
                             || qty::text || '/' || coalesce(lot, '-'), ',' order by item_size)
             from so_picked_shipment_no_get('ACME', 'FAIRMART', 'SHX1')),
          'PK-T/L/RED=5/LOT-L,PK-T/M/RED=14/-', 'each key with what is left to pack');

select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', 12, '01',
          'M', 'RED', null, null, null, null, null, null, null, 'SCAN1', 'PLT1')), 0, '12 of size M are packed');
select is((select qty from so_picked_shipment_no_get('ACME', 'FAIRMART', 'SHX1', 'PK-T', 'M', 'RED', null)), 2::numeric,
          'leaving 2 to pack');
select is((select string_agg(order_no || '=' || qty::text || '/' || grade, ',' order by order_no) from shipment_packing_line
            where shipment_no = 'SHX1'), 'PKO1=10/01,PKO2=2/01', 'from the orders in turn, with the grade sent');
select is((select sqlmsg || ' ' || sqlmsg2 from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', 3,
          '01', 'M', 'RED', null, null, null, null, null, null, null, null)),
          'Error! Quantity to pack is more than is left to pack of PK-T. Left to pack: 2', 'never beyond the pick');
select is((select sum(qty) from shipment_packing_line where shipment_no = 'SHX1'), 12::numeric, 'and nothing of it is packed');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', 1, '01',
          'XL', 'RED', null, null, null, null, null, null, null, null)), -1, 'a key that was not picked is refused');
select is((select qty::text || '/' || grade from shipment_packing_detail_carton_get('ACME', 'SHX1', 'C1')), '12/01',
          'the carton holds one line of 12');
select is((select pallet_no from shipment_packing_package_get('ACME', 'SHX1', 'BOX', 'C1')), 'PLT1',
          'a new carton stands on the pallet given');
select is((select pallet_no from shipment_packing_carton where carton_no = 'C1'), 'PLT10', 'stored with the suffix');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', 1, '01',
          'M', 'RED', null, null, null, null, null, null, null, null, 'PLT2')), -1, 'a carton of another pallet is refused');

select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', -5, '01',
          'M', 'RED', null, null, null, null, null, null, null, null)), 0, 'taking 5 out');
select is((select string_agg(order_no || '=' || qty::text, ',' order by order_no) from shipment_packing_line
            where shipment_no = 'SHX1'), 'PKO1=7', 'last orders first; a line at 0 goes');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', -8, '01',
          'M', 'RED', null, null, null, null, null, null, null, null)), -1, 'never more than the carton holds');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', 0, '01',
          'M', 'RED', null, null, null, null, null, null, null, null)), -1, 'a quantity of 0 is refused');
select is((select "SQLstatus" from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO1', null, 'SHX1', 'N')), -1,
          'an order with packed items stays attached');
select is((select "SQLstatus" from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO2', null, 'SHX1', 'N')), 0,
          'one without is detached');

-- An unpick after packing shows as a negative quantity left.
update sales_order_allocation set qty_picked = 3 where order_no = 'PKO1' and stock_id =
  (select stock_id from stock where lot_no = 'LOT-M' and item_no = 'PK-T');
update sales_order_line set qty_picked = 8 where order_no = 'PKO1';
select is((select qty from so_picked_shipment_no_get('ACME', 'FAIRMART', 'SHX1', 'PK-T', 'M', 'RED', null)), -4::numeric,
          'more packed than picked shows below 0');

-- Package data: measures are numbers.
select is((select sqlmsg || ' ' || sqlmsg2 from shipment_packing_data_update('X', 'ACME', 'SHX1', 'PLT1', '100', '80',
          '120', '25', 'C1', 'abc', '1', '1', '1', '7', 'BOX')),
          'Error! Carton height must be a number of 0 or more. abc', 'a measure that is no number is refused');
select is((select "SQLstatus" from shipment_packing_data_update('X', 'ACME', 'SHX1', 'PLT1', '100', '80', '120', '25.5',
          'C1', '30', '20', '40', '2.5', '7', 'CARTON')), 0, 'package data are saved');
select is((select concat_ws('/', pallet_no, box_height, box_depth, box_width, box_weight, pack_id, ship_packing,
                            plt_height, plt_weight) from shipment_packing_package_get('ACME', 'SHX1', 'BOX', 'C1')),
          'PLT1/30/20/40/2.5/7/CARTON/100/25.5', 'and read back for the carton');
select is((select concat_ws('/', pallet_no, plt_depth, plt_width) from shipment_packing_package_get('ACME', 'SHX1', 'PALLET', 'PLT1')),
          'PLT1/80/120', 'and for the pallet');
select is((select "SQLstatus" from shipment_packing_data_update('X', 'ACME', 'SHX1', 'PLT2', null, null, null, null,
          null, null, null, null, null, null, null)), 0, 'a pallet alone is saved');
select is((select string_agg(coalesce(pallet_no, '-') || ':' || coalesce(carton_no, '-'), ',') from shipment_packing_get('ACME', 'SHX1')),
          'PLT1:C1,PLT2:-', 'the packing lists its cartons, then its pallets without cartons');

-- Closing and reopening.
select is((select "SQLstatus" || ' ' || "Status" from shipment_packing_close('ACME', 'SHX1', 'X')), '0 CLOSED', 'closing');
select is((select sqlmsg || ' ' || "Status" from shipment_packing_close('ACME', 'SHX1', 'X')),
          'Error! Shipment packing SHX1 is already closed. CLOSED', 'a second close is refused');
select is((select sqlmsg from shipment_packing_detail_carton_update('X', 'ACME', 'SHX1', 'C1', 'PK-T', -1, '01', 'M', 'RED',
          null, null, null, null, null, null, null, null)), 'Error! Shipment packing SHX1 is closed.',
          'a closed packing packs nothing');
select is((select array_agg(s order by s) from (
            select "SQLstatus" as s from shipment_packing_master_update('X', 'ACME', 'SHX1', 'FAIRMART', null, null, null,
              null, null, null, null, null, null, null, null, null, null, null, null, null)
            union all select "SQLstatus" from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKO2', null, 'SHX1', 'Y')
            union all select "SQLstatus" from shipment_packing_data_update('X', 'ACME', 'SHX1', 'PLT1', '1', null, null,
              null, null, null, null, null, null, null, null)) x), array[-1, -1, -1],
          'and takes no header save, attaching or package data');

-- Reopening needs the configured level (40): a clerk (30) is refused.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || "Status" from shipment_packing_reopen('ACME', 'SHX1', 'X') $$),
          '-1 CLOSED', 'a clerk may not reopen');
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$ select count(*) from shipment_packing_get('ACME', 'SHX1') $$), '0',
          'a user without the packing screens reads no packing');
select is(pg_temp.as_worker($$ select sqlmsg from shipment_packing_close('ACME', 'SHX1', 'X') $$),
          'Error! You are not authorised for this function.', 'and changes none');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || "Status" from shipment_packing_reopen('ACME', 'SHX1', 'X') $$),
          '0 DATA ENTRY', 'a supervisor reopens');

select * from finish();
rollback;
