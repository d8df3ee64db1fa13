begin;
select plan(52);

-- The packing list (lines of a sales order or delivery order packed into a
-- packing's cartons and pallets, never beyond the pick) and shipment loading
-- (delivery orders of a shipment, their pallets loaded into containers with
-- volume and weight from the pallet dimensions).
select set_config('wms.user_id', 'ADMIN', true);
-- (the vehicle and route the saves below pick from their lists)
insert into equipment (equipment_code, equipment_type) values ('TRK1', 'TRUCK');
insert into delivery_route (route_id, warehouse) values ('R1', 'WH01');
insert into product_master (client, item_no, description) values ('ACME', 'PL-T', 'Packing list test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PL-T', 'EA', 1, 'EA', 1);

-- PLO1: line 1 picked 10 through an allocation (size M, lot LOT-A), line 2
-- picked 3 without allocations. PLO2: another order of the same customer.
insert into sales_order_master (client, order_no, customer, status, warehouse) values
  ('ACME', 'PLO1', 'FAIRMART', 'PICKED', 'WH01'), ('ACME', 'PLO2', 'FAIRMART', 'PICKED', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, item_size) values
  ('ACME', 'PLO1', 1, 'PL-T', 'EA', 10, 10, 'M'), ('ACME', 'PLO1', 2, 'PL-T', 'EA', 3, 3, null),
  ('ACME', 'PLO2', 1, 'PL-T', 'EA', 2, 2, null);
insert into pallet (pallet_no, warehouse, location, client) values ('PLP100', 'WH01', 'A02-01-2', 'ACME');
with s as (
  insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, item_size, lot_no)
  values ('WH01', 'A02-01-2', 'PLP100', 'ACME', 'PL-T', 10, 'PICKED', 'M', 'LOT-A') returning stock_id)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'PLO1', 1, s.stock_id, 10, 10, 'PICKED' from s;
insert into delivery_order (delivery_order_no, client, customer, order_no, status, delivery_date) values
  ('PLDO1', 'ACME', 'FAIRMART', 'PLO1', 'DO PRINT', date '2026-03-02'),
  ('PLDO2', 'ACME', 'FAIRMART', 'PLO2', 'DO PRINT', date '2026-03-03');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no) values
  ('PLDO1', 1, 1, 'PL-T', 10, 'PLP100'), ('PLDO1', 2, 2, 'PL-T', 3, 'PLP110'), ('PLDO2', 1, 1, 'PL-T', 2, 'PLP120');
insert into delivery_pallet (client, order_no, pallet_no, height, depth, width, weight) values
  ('ACME', 'PLO1', 'PLP100', 1000, 1200, 800, 250), ('ACME', 'PLO1', 'PLP110', 500, 1200, 800, 80);

-- Lines still to pack: what PLDO1 carries is packed through the delivery
-- order, and the sales order offers none of it again.
select is((select string_agg(order_line || ':' || "Item_No" || '/' || coalesce("Item_Size", '') || '=' || pend_qty
                             || '/' || coalesce(lot, '-') || '/' || "Customer" || '/' || source_document, ','
                             order by order_line)
             from do_packing_pending_get('ACME', 'PLDO1')),
          '1:PL-T/M=10/LOT-A/FAIRMART/DO,2:PL-T/=3/-/FAIRMART/DO', 'a delivery order''s lines with what is left to pack');
select is((select string_agg(source_document || ':' || pend_qty, ',' order by order_line)
             from shipment_packing_salesorder_get('ACME', 'PLO1')), 'SO:0,SO:0',
          'its sales order offers nothing that a delivery order carries');
select is((select "Rec_Num" from shipment_packing_salesorder_get('ACME', 'PLO1') where order_line = 1),
          (select stock_id from stock where pallet_no = 'PLP100' and item_no = 'PL-T'), 'naming the stock picked from');

-- Packing lines: the first takes a new number and stores the header and transport data.
create temp table t_line as
  select * from shipment_packing_update('ACME', null, 'FAIRMART', 0, date '2026-03-05', 'DO', 'PLDO1', 1,
    'DHL', 'R1', 'TRK1', 'Joe', date '2026-03-06', 'SEA', 'AWB1', null, 'BL1', 'MV STAR', 'V1', 'CN01',
    'PLT9', '1000', '1200', '800', '300', 'BX1', '2', '300', '400', '500', '12.5', 'CARTON', 'PL-T',
    (select stock_id from stock where pallet_no = 'PLP100' and item_no = 'PL-T'), 6, 'first', 'X');
select is((select "SQLstatus" || '/' || "Status" from t_line), '0/DATA ENTRY', 'a line is packed');
select ok((select shipment_no like 'SH%' from t_line), 'under a new SHIPMENT_NO number');
create temp table t_no as select shipment_no as no from t_line;
select is((select concat_ws('/', customer, ship_date, carrier, route, vehicle, driver, despatch_date, ship_mode, awb,
                            bill_of_lading, vessel, voyage_no, container, remark, source_document, order_no)
             from shipment_packing where shipment_no = (select no from t_no)),
          'FAIRMART/2026-03-05/DHL/R1/TRK1/Joe/2026-03-06/SEA/AWB1/BL1/MV STAR/V1/CN01/first/DO/PLDO1',
          'the packing keeps the header and transport data the line carried');
select is((select delivery_order_no from shipment_packing_order where order_no = 'PLO1'), 'PLDO1',
          'the order is attached with its delivery order');
select is((select warehouse from shipment_packing where shipment_no = (select no from t_no)), 'WH01',
          'the packing ships from the order''s warehouse');
select is((select concat_ws('/', pallet_no, box_height, box_weight, num_pack, ship_packing, plt_height, plt_weight)
             from shipment_packing_package_get('ACME', (select no from t_no), 'BOX', 'BX1')),
          'PLT9/300/12.5/2/CARTON/1000/300', 'the carton on its pallet with their measures');
select is((select concat_ws('/', qty, item_size, lot, uom) from shipment_packing_line
            where shipment_no = (select no from t_no)), '6/M/LOT-A/EA', 'the line with the picked attributes');
select is((select pend_qty from do_packing_pending_get('ACME', 'PLDO1') where order_line = 1), 4::numeric,
          'leaving 4 to pack');

-- Refusals change nothing.
create function pg_temp.pack(p_no text, p_source text, p_doc text, p_line numeric, p_item text, p_qty numeric,
                             p_carton text default 'BX1', p_height text default null, p_customer text default 'FAIRMART')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, shipment_no text, "Status" text)
language sql as $$
  select * from shipment_packing_update('ACME', p_no, p_customer, 0, null, p_source, p_doc, p_line, 'DHL', 'R1', 'TRK1',
    'Joe', date '2026-03-06', 'SEA', null, null, null, null, null, 'CN01', 'PLT9', p_height, null, null, null, p_carton,
    '1', null, null, null, null, null, p_item, null, p_qty, null, 'X')
$$;
select is((select sqlmsg from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', 5)),
          'Error! Only 4 left to pack of line 1.', 'never beyond the pick');
select is((select sqlmsg from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', 0)),
          'Error! The quantity to pack must be more than 0.', 'a quantity of 0 is refused');
select is((select "SQLstatus" from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', -2)), -1,
          'so is a negative one');
select is((select "SQLstatus" from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'OTHER', 1)), -1,
          'an item that is not the line''s is refused');
select is((select sqlmsg || ' ' || sqlmsg2 from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', 1, 'BX1', '1,5')),
          'Error! Pallet height must be a number of 0 or more. 1,5', 'a measure that is no number is refused');
select is((select sqlmsg from pg_temp.pack((select no from t_no), 'SO', 'PLO2', 1, 'PL-T', 1)),
          'Error! Shipment packing ' || (select no from t_no) || ' packs order PLDO1.', 'a packing packs one order');
select is((select sqlmsg from pg_temp.pack(null, 'SO', 'PLO1', 2, 'PL-T', 1)),
          'Error! Sales order PLO1 is packed in shipment packing ' || (select no from t_no) || '.',
          'an order is packed in one packing');
select is((select "SQLstatus" from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', 1, 'BX1', null, 'GROCERLY')),
          -1, 'the order must be the customer''s');
select is((select "SQLstatus" from pg_temp.pack((select no from t_no), 'DO', 'NOSUCH', 1, 'PL-T', 1)), -1,
          'an unknown delivery order is refused');
select is((select sum(qty) from shipment_packing_line where order_no in ('PLO1', 'PLO2')), 6::numeric,
          'and nothing of them is packed');

select is((select "SQLstatus" from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 2, 'PL-T', 3, 'BX2')), 0,
          'a line picked without allocations is packed into a second carton');
select is((select pend_qty from do_packing_pending_get('ACME', 'PLDO1') where order_line = 2), 0::numeric,
          'with nothing left of it');
select is((select string_agg("Line_No" || ':' || "Order_No" || ':' || order_line || '=' || "Qty", ',')
             from shipment_packing_detail_get('ACME', (select no from t_no), 'BX2')),
          (select min(line_no) || ':PLO1:2=3' from shipment_packing_line where carton_no = 'BX2'), 'the carton''s lines');

-- Removing a packed line.
select is((select "SQLstatus" from shipment_packing_detail_delete('ACME', (select no from t_no), 'BX1',
          (select min(line_no) from shipment_packing_line where carton_no = 'BX2'), 'X')), -1,
          'a line is removed only from its own carton');
select is((select "SQLstatus" from shipment_packing_detail_delete('ACME', (select no from t_no), 'BX2',
          (select min(line_no) from shipment_packing_line where carton_no = 'BX2'), 'X')), 0, 'a line is removed');
select is((select pend_qty from do_packing_pending_get('ACME', 'PLDO1') where order_line = 2), 3::numeric,
          'and is left to pack again');

-- Shipment loading: the delivery orders of the customer, the shipment's marked.
select is((select string_agg("Selected" || ':' || delivery_order, ',' order by delivery_order)
             from shipment_load_delivery_order_get('ACME', 'FAIRMART', (select no from t_no))
            where delivery_order like 'PLDO%'), 'Y:PLDO1,N:PLDO2', 'delivery orders with the shipment''s marked');
select is((select string_agg(delivery_order, ',') from shipment_load_delivery_order_get('ACME', 'FAIRMART', 'OTHER')
            where delivery_order like 'PLDO%'), 'PLDO2', 'an order of another shipment is not offered');

-- Pallets of the shipment and the containers.
select is((select string_agg(pallet_no || ':' || sales_order || ':' || coalesce(pallet_volume::text, '-') || ':'
                             || coalesce(pallet_weight::text, '-'), ',' order by pallet_no)
             from sales_order_picked_pallet_get('ACME', 'FAIRMART', (select no from t_no), null)),
          'PLP10:PLO1:0.960:250,PLP11:PLO1:0.480:80', 'the pallets still to load, volume from the dimensions');
select is((select "SQLstatus" from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1', 'PLP10',
          (select no from t_no), 'C1')), 0, 'a pallet is loaded into container C1');
select is((select sqlmsg from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1', 'PLP11',
          (select no from t_no), 'ALL PALLETS')), 'Error! Please choose the container the pallet is loaded into.',
          '"ALL PALLETS" is no container');
select is((select "SQLstatus" from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1', 'PLP12',
          (select no from t_no), 'C1')), -1, 'a pallet of another order is refused');
select is((select "SQLstatus" from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO2', 'PLP12',
          (select no from t_no), 'C1')), -1, 'so is an order not in the shipment');
select is((select "SQLstatus" from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1', 'PLP11',
          (select no from t_no), 'C2')), 0, 'the second pallet goes into C2');
select is((select string_agg("Container", ',') from shipment_container_get('ACME', 'FAIRMART', (select no from t_no))),
          'CN01,C1,C2', 'the containers: the header''s, then as loaded');
select is((select string_agg(pallet_no || '@' || "Container" || ':' || load_volume || ':' || load_weight, ',')
             from sales_order_picked_pallet_get('ACME', 'FAIRMART', (select no from t_no), 'C1')),
          'PLP10@C1:0.960:250', 'a container''s pallets with its totals');
select is((select string_agg(pallet_no || ':' || load_volume || ':' || load_weight, ',' order by pallet_no)
             from sales_order_picked_pallet_get('ACME', 'FAIRMART', (select no from t_no), 'ALL PALLETS')),
          'PLP10:1.440:330,PLP11:1.440:330', '"ALL PALLETS" lists every loaded pallet');
select is((select count(*)::int from sales_order_picked_pallet_get('ACME', 'FAIRMART', (select no from t_no), null)), 0,
          'nothing is left to load');
select is((select string_agg(container || ':' || pallet_no, ',' order by container)
             from rpt_shipment_container('ACME', null, (select no from t_no))), 'C1:PLP10,C2:PLP11',
          'the container report lists the loaded pallets');
select is((select "SQLstatus" || sqlmsg from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1',
          'PLP11', (select no from t_no), null)), '0Pallet PLP11 removed from its container.', 'a pallet is taken out');
select is((select string_agg(pallet_no, ',') from sales_order_picked_pallet_get('ACME', 'FAIRMART', (select no from t_no), null)),
          'PLP11', 'and is to load again');

-- A closed shipment takes no change.
select is((select "SQLstatus" from shipment_packing_close('ACME', (select no from t_no), 'X')), 0, 'the shipment is closed');
select is((select sqlmsg from pg_temp.pack((select no from t_no), 'DO', 'PLDO1', 1, 'PL-T', 1)),
          'Error! Shipment packing ' || (select no from t_no) || ' is closed.', 'no line is packed into it');
select is((select "SQLstatus" from shipment_packing_detail_delete('ACME', (select no from t_no), 'BX1',
          (select min(line_no) from shipment_packing_line where carton_no = 'BX1'), 'X')), -1, 'none removed');
select is((select "SQLstatus" from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART', 'PLO1', 'PLP11',
          (select no from t_no), 'C1')), -1, 'no pallet loaded');
select is((select count(*)::int from shipment_container_pallet where shipment_no = (select no from t_no)), 1,
          'the container holds what it held');

-- A closed packing hands its order on: what is left of its pick (or what a
-- back order brings later) is packed in a new packing.
create temp table t_next as
  select * from shipment_packing_update('ACME', null, 'FAIRMART', 0, null, 'DO', 'PLDO1', 1, 'DHL', 'R1', 'TRK1',
    'Joe', date '2026-03-06', 'SEA', null, null, null, null, null, 'CN01', 'PLT10', null, null, null, null, 'BX3',
    '1', null, null, null, null, null, 'PL-T', null, 1, null, 'X');
select is((select "SQLstatus" || '/' || coalesce("Status", sqlmsg) from t_next), '0/DATA ENTRY', 'the order is packed in a new packing');
select isnt((select shipment_no from t_next), (select no from t_no), 'under a number of its own');
select is((select shipment_no from shipment_packing_order where order_no = 'PLO1'), (select shipment_no from t_next),
          'the order now belongs to the open packing');

-- Rights: a connection that may not act gets a refusal and writes nothing.
select is(pg_temp.as_worker($$ select * from sales_order_picked_pallet_container_update('X', 'ACME', 'FAIRMART',
          'PLO1', 'PLP11', 'SH1', 'C1') $$), '-1', 'an unbound working connection is refused');

select ok(not has_function_privilege('wms_user', 'shipment_load_pallets(text,text,text)', 'execute')
          and not has_function_privilege('wms_user', 'shipment_packing_pending(text,text,text,text)', 'execute'),
          'the steps of the call names are no call names');

select * from finish();
rollback;
