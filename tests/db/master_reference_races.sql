begin;
select * from no_plan();

-- A save and a delete of the same master at once, by two clerks: whichever
-- comes first, the other waits for it, and no row is left naming a master
-- that is gone. A save first (its transaction still open): the delete waits,
-- then is refused in today's words. A delete first: the save waits, then is
-- refused. For an item, a customer, a location, a warehouse and a client by
-- their keys, and for the columns that cannot be keys (an order's delivery
-- code, a transport order's pick-up point, a stock owner, a typed carrier,
-- where a pallet stands, a location an order line keeps without its
-- warehouse, a count's location range, a receipt's zone, an item's zoning)
-- by the master row's lock (a zone by a works order's key too), and a
-- vehicle (a trip's vessel, a fleet job's truck, a sales order's, a
-- packing's, a delivery order's or a despatch load's order's or pallet's
-- vehicle) and a delivery route (a delivery point's, a postal code's, a
-- truck load's, a delivery order's, a despatch load's) by their keys:
-- a save of such a column that waited for the delete finds the master gone,
-- and is refused as a key would refuse it. The connections commit, so what they made is removed
-- at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');

select dblink_exec('c1', $$
  do $f$ begin
    insert into client_master (client, client_name, company) values ('RACECLI', 'Race client', 'VANTREL');
    insert into product_master (client, item_no, description) values ('ACME', 'RACEITEM', 'Race item'),
                                                                     ('ACME', 'RACEITEM2', 'Race item'),
                                                                     ('ACME', 'RACEITEM3', 'Race item');
    insert into client_master (client, client_name, company) values ('RACECLI2', 'Race client', 'VANTREL');
    insert into supplier_master (client, supplier, supplier_name) values ('ACME', 'RACESUP', 'Race supplier');
    insert into delivery_order (delivery_order_no, client, customer, status) values ('RACEDO2', 'ACME', 'FAIRMART', 'DATA ENTRY');
    insert into customer_master (client, customer, customer_name) values ('ACME', 'RACECUST', 'Race customer'),
                                                                         ('ACME', 'RACECUST2', 'Race customer'),
                                                                         ('ACME', 'RACECUST3', 'Race customer'),
                                                                         ('ACME', 'RACECUST4', 'Race customer'),
                                                                         ('ACME', 'RACECUST5', 'Race customer');
    insert into entity (entity_code, entity_name) values ('RACECAR', 'Race carrier'), ('RACECOUR', 'Race courier'),
                                                         ('RACECAR2', 'Race carrier');
    insert into parameter (param_group, param_code, param_desc) values ('ASSET_LOCATION', 'RACEAL', 'Race asset location');
    insert into pallet (pallet_no, warehouse, location, client, status) values ('RACEPAL', 'WH01', 'IN01', 'ACME', 'OPEN');
    insert into warehouse (warehouse, description) values ('RACEWH', 'Race warehouse'), ('RACEWH2', 'Race warehouse'),
                                                          ('RACEWH3', 'Race warehouse'), ('RACEWH4', 'Race warehouse'),
                                                          ('RACEWH5', 'Race warehouse');
    insert into location (warehouse, location) values ('WH01', 'RACE-L1'), ('WH01', 'RACE-L2'), ('WH01', 'RACE-C1'),
                                                      ('WH01', 'RACE-P1'), ('WH01', 'RACE-L3'), ('WH01', 'RACE-L4'),
                                                      ('WH01', 'RACE-L5');
    insert into sales_order_master (client, order_no, customer, warehouse, status)
    values ('ACME', 'RACESO', 'FAIRMART', 'WH01', 'DATA ENTRY');
    insert into uom (uom, description) values ('RACEU1', 'Race unit'), ('RACEU2', 'Race unit'), ('RACEU3', 'Race unit');
    insert into acc_trx_code (company, trx_code, trx_descr) values ('VANTREL', 'RACEBC1', 'Race code'),
                                                                   ('VANTREL', 'RACEBC2', 'Race code');
    insert into acc_service_quotation (company, quotation_no, client) values ('VANTREL', 'RACEQ', 'ACME');
    insert into zone (warehouse, zone) values ('WH01', 'RACEZ1'), ('WH01', 'RACEZ2'), ('WH01', 'RACEZ3'), ('WH01', 'RACEZ4');
    insert into equipment (equipment_code, equipment_type) values ('RACEVSL', 'VESSEL'), ('RACETRK', 'TRUCK'),
                                                                  ('RACETRK2', 'TRUCK'), ('RACETRK3', 'TRUCK'),
                                                                  ('RACETRK4', 'TRUCK'), ('RACETRK5', 'TRUCK'),
                                                                  ('RACETRK6', 'TRUCK');
    insert into trip_master (trip_no, movement_type) values ('RACETRIP', 'SCHEDULED');
    insert into delivery_route (route_id, warehouse) values ('RACER1', 'WH01'), ('RACER2', 'WH01'), ('RACER3', 'WH01'),
                                                          ('RACER4', 'WH01'), ('RACER5', 'WH01'), ('RACER6', 'WH01'),
                                                          ('RACER7', 'WH01');
    insert into customer_delivery (client, customer, delivery) values ('ACME', 'FAIRMART', 'RACEDLV');
    insert into station (warehouse, station, station_type) values ('WH01', 'RACEST1', 'DESPATCH'), ('WH01', 'RACEST2', 'DESPATCH'),
                                                                   ('WH01', 'RACEST3', 'DESPATCH');
    insert into receipt_master (client, receipt_no, warehouse, receipt_type) values ('ACME', 'ZZRACEX', 'WH01', 'XDOCK-D');
  end $f$ $$);

-- c1 runs the first statement and keeps its transaction open; c2 sends the
-- second meanwhile. Answers whether c2 waited, then (c1 committed) what c2
-- answered, or the error it raised.
create function pg_temp.race(p_first text, p_second text, out waited boolean, out first text, out second text)
language plpgsql as $$
begin
  perform dblink_exec('c1', 'begin');
  select x into first from dblink('c1', p_first) as t(x text);
  perform dblink_send_query('c2', p_second);
  perform pg_sleep(0.3);
  waited := dblink_is_busy('c2') = 1;
  perform dblink_exec('c1', 'commit');
  select x into second from dblink_get_result('c2', false) as t(x text);
  if second is null then
    second := dblink_error_message('c2');
  end if;
  perform count(*) from dblink_get_result('c2', false) as t(x text);
end $$;

-- Removes (committed, by c1) every row the saves below write naming a
-- master, and puts the order back as it was made.
create function pg_temp.clear_naming_rows() returns text language sql as $f$
  select dblink_exec('c1', $$
    do $d$ begin
      delete from stock_count_line where stocktake_ref = 'RACECNT';
      delete from acc_fixed_asset where company = 'VANTREL' and asset_id = 'FA-RACE';
      delete from waybill_issued where entity_code = 'RACECOUR';
      delete from stocktake_master where stocktake_ref = 'RACECNT';
      delete from sales_transport_order where client = 'ACME' and transport_order = 'RACETO';
      delete from stock_movement where movement_id = 999000001;
      delete from delivery_order where delivery_order_no = 'RACEDO';
      update delivery_order set vehicle = null, route = null where delivery_order_no = 'RACEDO2';
      delete from despatch_load_pallet where load_key like 'RACEDL%';
      delete from despatch_load where load_key like 'RACEDL%';
      delete from sales_order_line where client = 'ACME' and order_no = 'RACESO';
      delete from sales_order_master where client = 'RACECLI';
      update sales_order_master set customer = 'FAIRMART', warehouse = 'WH01', dlvr_code = null, carrier = null,
                                    vehicle = null
       where client = 'ACME' and order_no = 'RACESO';
      delete from truck_load where load_ref = 'RACELOAD';
      delete from shipment_packing where client = 'ACME' and shipment_no = 'RACESHP';
      update pallet set location = 'IN01' where pallet_no = 'RACEPAL';
      delete from pallet where pallet_no = 'RACEPAL2';
      delete from product_uom where client = 'ACME' and item_no = 'RACEITEM2';
      delete from value_add_service where client = 'ACME' and bill_code like 'RACE%';
      delete from acc_debit_note_line where company = 'VANTREL' and line_no = 999;
      delete from acc_quotation_authorisation_use where log_id = 999000001;
      delete from value_add_service where client = 'ACME' and bill_code = 'RACEVAS3';
      delete from pallet where pallet_no = 'RACEPAL3';
      update warehouse set host_whse = null where warehouse = 'RACEWH5';
      delete from delivery_order_line where delivery_order_no = 'RACEDO2';
      delete from stock_status_snapshot where client = 'RACECLI2';
      delete from stock_serial where client = 'ACME' and serial_no = 'RACESN1';
      update receipt_master set zone = null where zone like 'RACEZ%';
      update works_orders set zone = null where zone like 'RACEZ%';
      delete from product_zoning where zone like 'RACEZ%';
      update trip_master set vessel = null where trip_no = 'RACETRIP';
      delete from fleet_job_assignment where vehicle_no like 'RACE%';
      update customer_delivery set route = null where route like 'RACER%';
      delete from post_code_delivery_zone where delivery_zone like 'RACER%';
      update receipt_master set zone = null where receipt_no = 'ZZRACEX';
      update delivery_route set despatch_grid = null where despatch_grid like 'RACEST%';
    end $d$ $$)
$f$;

create temp table race_case(name text, save text, remove text, refusal text, named text);
insert into race_case values
  ('an item named by an order line',
   $$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
      values ('ACME', 'RACESO', 1, 'RACEITEM', 'EA', 1, 'DATA ENTRY') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_product('ACME', 'RACEITEM', 'ADMIN') $$,
   '-1 Error! Item is named by sales order line RACESO 1 (its item) and cannot be deleted.',
   $$ select count(*) from sales_order_line where client = 'ACME' and item_no = 'RACEITEM' $$),
  ('a customer named by a delivery order',
   $$ insert into delivery_order (delivery_order_no, client, customer, status)
      values ('RACEDO', 'ACME', 'RACECUST', 'DATA ENTRY') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('ACME', 'RACECUST', 'ADMIN') $$,
   '-1 Error! Customer is named by delivery order RACEDO (its customer) and cannot be deleted.',
   $$ select count(*) from delivery_order where client = 'ACME' and customer = 'RACECUST' $$),
  ('a customer named as an order''s delivery code',
   $$ select "SQLstatus" || ' ' || sqlmsg from update_delivery_info('ACME', 'FAIRMART', 'RACESO', 'RACECUST2',
        date '2027-01-05', 'Race customer', '1 Street', null, 'Singapore', 'SG', '100001', null, null, null, 'ADMIN') $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('ACME', 'RACECUST2', 'ADMIN') $$,
   '-1 Error! Customer is named by sales order RACESO (its delivery code) and cannot be deleted.',
   $$ select count(*) from sales_order_master where client = 'ACME' and dlvr_code = 'RACECUST2' $$),
  ('a customer named as an order''s customer',
   $$ update sales_order_master set customer = 'RACECUST3' where client = 'ACME' and order_no = 'RACESO'
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('ACME', 'RACECUST3', 'ADMIN') $$,
   '-1 Error! Customer is named by sales order RACESO (its customer) and cannot be deleted.',
   $$ select count(*) from sales_order_master where client = 'ACME' and customer = 'RACECUST3' $$),
  ('a location named by a stock movement',
   $$ insert into stock_movement (movement_id, move_type, stock_id, client, item_no, moved_by, warehouse_before,
                                 location_before)
      overriding system value
      select 999000001, 'MOVE', s.stock_id, s.client, s.item_no, 'ADMIN', 'WH01', 'RACE-L1'
        from stock s where s.stock_id = (select min(stock_id) from stock where client = 'ACME')
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', 'RACE-L1', 'ADMIN') $$,
   '-1 Error! Location is named by stock movement 999000001 (its location before) and cannot be deleted.',
   $$ select count(*) from stock_movement where warehouse_before = 'WH01' and location_before = 'RACE-L1' $$),
  ('a location inside an open count''s range',
   $$ select "SQLstatus" || ' ' || sqlmsg from inventory_count_open('RACECNT', 'ACME', 'WH01', 'STOCKTAKE', 'LOCATION', 'N',
        array[(select min(s.stock_id) from stock s where s.client = 'ACME' and s.warehouse = 'WH01' and s.qty > 0
                  and not exists (select 1 from stock_count_line l join stocktake_master m on m.stocktake_ref = l.stocktake_ref
                                   where l.stock_id = s.stock_id and m.status = 'WAITING'))],
        jsonb_populate_record(null::stocktake_master, '{"location_from": "RACE-C%"}')) $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', 'RACE-C1', 'ADMIN') $$,
   '-1 Error! Location is named by stocktake RACECNT (its location range) and cannot be deleted.',
   $$ select count(*) from stocktake_master where stocktake_ref = 'RACECNT' $$),
  ('a warehouse named by an order',
   $$ update sales_order_master set warehouse = 'RACEWH' where client = 'ACME' and order_no = 'RACESO' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('RACEWH', 'ADMIN') $$,
   '-1 Error! Warehouse is named by sales order ACME RACESO (its warehouse) and cannot be deleted.',
   $$ select count(*) from sales_order_master where warehouse = 'RACEWH' $$),
  ('a warehouse named as a transport order''s pick-up point',
   $$ select "SQLstatus" || ' ' || sqlmsg from tms_transport_order_update2('ACME', 'RACETO', 'DELIVERY', date '2026-12-01',
        'DATA ENTRY', 'RACEWH2', 'Race warehouse', '1 Race Road', null, null, 'Singapore', null, 'SG', '100001', null, null,
        'FAIRMART-DC', 'Fairmart DC', '8 Jurong Port Road', null, null, 'Singapore', null, 'SG', '619093', null, null,
        'ADMIN') $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('RACEWH2', 'ADMIN') $$,
   '-1 Error! Warehouse is named by sales transport order ACME RACETO (its pick-up point) and cannot be deleted.',
   $$ select count(*) from sales_transport_order where src_code = 'RACEWH2' $$),
  ('a customer named as an order line''s stock owner',
   $$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, stock_owner)
      values ('ACME', 'RACESO', 2, 'RACEITEM2', 'EA', 1, 'DATA ENTRY', 'RACECUST4') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('ACME', 'RACECUST4', 'ADMIN') $$,
   '-1 Error! Customer is named by sales order line RACESO 2 (its stock owner) and cannot be deleted.',
   $$ select count(*) from sales_order_line where client = 'ACME' and stock_owner = 'RACECUST4' $$),
  ('a carrier typed on an order',
   $$ update sales_order_master set carrier = 'RACECAR' where client = 'ACME' and order_no = 'RACESO' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from entity_master_delete('RACECAR', 'ADMIN') $$,
   '-1 Error! Entity is named by sales order ACME RACESO (its carrier) and cannot be deleted.',
   $$ select count(*) from sales_order_master where carrier = 'RACECAR' $$),
  ('a location a pallet stands at',
   $$ update pallet set location = 'RACE-P1' where pallet_no = 'RACEPAL' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', 'RACE-P1', 'ADMIN') $$,
   '-1 Error! Location is named by pallet RACEPAL (its location) and cannot be deleted.',
   $$ select count(*) from pallet where warehouse = 'WH01' and location = 'RACE-P1' $$),
  ('a location a new pallet stands at (an insert statement''s locations held at once)',
   $$ insert into pallet (pallet_no, warehouse, location, client, status)
      values ('RACEPAL2', 'WH01', 'RACE-L4', 'ACME', 'OPEN') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', 'RACE-L4', 'ADMIN') $$,
   '-1 Error! Location is named by pallet RACEPAL2 (its location) and cannot be deleted.',
   $$ select count(*) from pallet where warehouse = 'WH01' and location = 'RACE-L4' $$),
  ('a location an order line names without its warehouse',
   $$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, location)
      values ('ACME', 'RACESO', 3, 'RACEITEM2', 'EA', 1, 'DATA ENTRY', 'RACE-L3') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', 'RACE-L3', 'ADMIN') $$,
   '-1 Error! Location is named by sales order line ACME RACESO 3 (its location) and cannot be deleted.',
   $$ select count(*) from sales_order_line where location = 'RACE-L3' $$),
  ('a client named by an order',
   $$ insert into sales_order_master (client, order_no, status) values ('RACECLI', 'RACESO', 'DATA ENTRY') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_client('RACECLI', 'ADMIN') $$,
   '-1 Error! Client is named by sales order RACESO (its client) and cannot be deleted.',
   $$ select count(*) from sales_order_master where client = 'RACECLI' $$),
  ('an asset location named by a fixed asset',
   $$ select "SQLstatus" || ' ' || sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RACE', 'Race asset', null, null, null,
        100, 100, 'STRAIGHT_LINE', '5', null, null, 'RACEAL') $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_parameters('ASSET_LOCATION', 'RACEAL', 'ADMIN') $$,
   '-1 Error! Asset location RACEAL is named by fixed asset VANTREL FA-RACE and cannot be deleted.',
   $$ select count(*) from acc_fixed_asset where location = 'RACEAL' $$),
  ('a courier named by its issued waybill',
   $$ insert into waybill_issued (entity_code, waybill_no, waybill_id) values ('RACECOUR', 1, 'WBRACE1') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from entity_master_delete('RACECOUR', 'ADMIN') $$,
   '-1 Error! Entity is named by issued waybill 1 (its entity code) and cannot be deleted.',
   $$ select count(*) from waybill_issued where entity_code = 'RACECOUR' $$),
  ('a unit named by an item''s packing (a key)',
   $$ insert into product_uom (client, item_no, packing, pkg_qty, uom) values ('ACME', 'RACEITEM2', 'RACEU1', 1, 'RACEU1')
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_uom('RACEU1', 'ADMIN') $$,
   '-1 Error! Unit of Measure is in use and cannot be deleted.',
   $$ select count(*) from product_uom where packing = 'RACEU1' $$),
  ('a unit named as a billing unit (held)',
   $$ insert into value_add_service (client, bill_code, uom) values ('ACME', 'RACEVAS', 'RACEU2') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_uom('RACEU2', 'ADMIN') $$,
   '-1 Error! Unit of Measure is in use and cannot be deleted.',
   $$ select count(*) from value_add_service where uom = 'RACEU2' $$),
  ('a bill code named by a debit note line (a key)',
   $$ insert into acc_debit_note_line (company, debit_note, line_no, bill_code)
      select company, debit_note, 999, 'RACEBC1' from acc_debit_note where company = 'VANTREL'
       order by debit_note limit 1 returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from acc_trx_code_delete('VANTREL', 'AR', 'RACEBC1', 'ADMIN') $$,
   '-1 Transaction code RACEBC1 is in use and cannot be deleted.',
   $$ select count(*) from acc_debit_note_line where bill_code = 'RACEBC1' $$),
  ('a bill code named by a client''s value-added service (held)',
   $$ insert into value_add_service (client, bill_code) values ('ACME', 'RACEBC2') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from acc_trx_code_delete('VANTREL', 'AR', 'RACEBC2', 'ADMIN') $$,
   '-1 Transaction code RACEBC2 is in use and cannot be deleted.',
   $$ select count(*) from value_add_service where bill_code = 'RACEBC2' $$),
  ('a zone named by a receipt (held, beside its warehouse)',
   $$ update receipt_master set zone = 'RACEZ1'
       where (client, receipt_no) = (select client, receipt_no from receipt_master where client = 'ACME' and warehouse = 'WH01'
                                      order by receipt_no limit 1) returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_zone_details('WH01', 'RACEZ1', 'ADMIN') $$,
   '-1 Error! Zone RACEZ1 is in use and cannot be deleted.',
   $$ select count(*) from receipt_master where warehouse = 'WH01' and zone = 'RACEZ1' $$),
  ('a zone named by an item''s zoning (held: a zone code without its warehouse)',
   $$ insert into product_zoning (client, item_no, zone, seq_no) values ('ACME', 'RACEITEM2', 'RACEZ2', 1) returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_zone_details('WH01', 'RACEZ2', 'ADMIN') $$,
   '-1 Error! Zone RACEZ2 is in use and cannot be deleted.',
   $$ select count(*) from product_zoning where zone = 'RACEZ2' $$),
  ('a zone named by a works order (a key, beside its warehouse)',
   $$ update works_orders set zone = 'RACEZ4'
       where works_order_no = (select min(works_order_no) from works_orders where warehouse = 'WH01') returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from del_zone_details('WH01', 'RACEZ4', 'ADMIN') $$,
   '-1 Error! Zone RACEZ4 is in use and cannot be deleted.',
   $$ select count(*) from works_orders where warehouse = 'WH01' and zone = 'RACEZ4' $$),
  ('a vessel named by a trip',
   $$ update trip_master set vessel = 'RACEVSL' where trip_no = 'RACETRIP' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_equipment('RACEVSL', 'ADMIN') $$,
   '-1 Error! Equipment RACEVSL is the vessel of trip(s) RACETRIP.',
   $$ select count(*) from trip_master where vessel = 'RACEVSL' $$),
  ('a truck named by a fleet job',
   $$ insert into fleet_job_assignment (client, transport_order, vehicle_no)
      select client, transport_order, 'RACETRK' from sales_transport_order where transport_order = 'TO-DEMO-01'
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_equipment('RACETRK', 'ADMIN') $$,
   '-1 Error! Equipment RACETRK is the truck of transport order(s) TO-DEMO-01.',
   $$ select count(*) from fleet_job_assignment where vehicle_no = 'RACETRK' $$),
  ('a route named by a delivery point',
   $$ update customer_delivery set route = 'RACER1' where client = 'ACME' and customer = 'FAIRMART' and delivery = 'RACEDLV'
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delivery_routes_master_delete('ADMIN', 'RACER1') $$,
   '-1 Error! Route RACER1 is in use.',
   $$ select count(*) from customer_delivery where route = 'RACER1' $$),
  ('a vehicle named by a sales order',
   $$ update sales_order_master set vehicle = 'RACETRK2' where client = 'ACME' and order_no = 'RACESO' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delete_equipment('RACETRK2', 'ADMIN') $$,
   '-1 Error! Equipment RACETRK2 is the vehicle of 1 sales order.',
   $$ select count(*) from sales_order_master where vehicle = 'RACETRK2' $$),
  ('a route named by a truck load',
   $$ insert into truck_load (load_ref, warehouse, client, status, route) values ('RACELOAD', 'WH01', 'ACME', 'LOADING', 'RACER4')
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delivery_routes_master_delete('ADMIN', 'RACER4') $$,
   '-1 Error! Route RACER4 is in use.',
   $$ select count(*) from truck_load where route = 'RACER4' $$),
  ('a route named by a postal code',
   $$ insert into post_code_delivery_zone (country_code, post_code, delivery_zone) values ('SG', 'RACE01', 'RACER2')
      returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from delivery_routes_master_delete('ADMIN', 'RACER2') $$,
   '-1 Error! Route RACER2 is in use.',
   $$ select count(*) from post_code_delivery_zone where delivery_zone = 'RACER2' $$),
  ('a station named as a cross-dock receipt''s despatch station',
   $$ update receipt_master set zone = 'RACEST1' where client = 'ACME' and receipt_no = 'ZZRACEX' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from tms_station_master_delete('WH01', 'RACEST1', 'ADMIN') $$,
   '-1 Error! Station RACEST1 is in use and cannot be deleted.',
   $$ select count(*) from receipt_master where receipt_no = 'ZZRACEX' and zone = 'RACEST1' $$),
  ('a station named as a route''s despatch station',
   $$ update delivery_route set despatch_grid = 'RACEST2' where route_id = 'RACER3' returning 'saved' $$,
   $$ select "SQLstatus" || ' ' || sqlmsg from tms_station_master_delete('WH01', 'RACEST2', 'ADMIN') $$,
   '-1 Error! Station RACEST2 is in use and cannot be deleted.',
   $$ select count(*) from delivery_route where despatch_grid = 'RACEST2' $$);

-- The save first: the delete waits for it, then is refused in today's words,
-- and the row still names a master that is there.
select results_eq(
  format($$ select r.waited, r.second, (select count(*) from dblink('c1', %L) as t(n bigint) where n > 0)
              from pg_temp.race(%L, %L) r $$, c.named, c.save, c.remove),
  format($$ values (true, %L::text, 1::bigint) $$, c.refusal),
  c.name || ': a delete while the save is open waits, then is refused')
  from race_case c;

-- The delete first, of a master nothing names yet: the save waits for it,
-- then is refused; nothing names the master that is gone.
select pg_temp.clear_naming_rows();
select results_eq(
  format($$ select r.waited, r.first ~ '^0 ', r.second ~ %L, (select n from dblink('c1', %L) as t(n bigint))
              from pg_temp.race(%L, %L) r $$,
         'violates foreign key constraint|is no customer of client|no longer exists', c.named, c.remove, c.save),
  $$ values (true, true, true, 0::bigint) $$,
  c.name || ': a save while the delete is open waits, then is refused')
  from race_case c
 where c.name <> 'a location inside an open count''s range';

-- A plain delete of the master's row (no screen's check before it: a
-- maintenance session's, a purge's) meets the save on the master's row too,
-- by a key or by a held column's hold and the master's delete guard: the
-- save first, the delete waits and is refused; the delete first (of a
-- master nothing names), the save waits and is refused. A quotation (no
-- screen deletes one: the quotation screen's delete closes it) named by its
-- activation's authorisation, by its key; a billing unit; and a master of
-- each older kind by a held column: an order line's stock owner, a typed
-- carrier, where a new pallet stands (an insert statement's locations held
-- at once), a warehouse's host, a delivery order line's item (its client
-- its document's), a serial's supplier, a stock snapshot's client.
create temp table plain_race(name text, save text, plain text, refusal text, gone text, named text);
insert into plain_race values
  ('a quotation named by its activation''s authorisation',
   $$ insert into acc_quotation_authorisation_use (log_id, company, quotation_no) values (999000001, 'VANTREL', 'RACEQ') $$,
   $$ delete from acc_service_quotation where company = 'VANTREL' and quotation_no = 'RACEQ' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from acc_quotation_authorisation_use where quotation_no = 'RACEQ' $$),
  ('a vehicle named by a packing',
   $$ insert into shipment_packing (client, shipment_no, customer, status, vehicle) values ('ACME', 'RACESHP', 'FAIRMART',
        'DATA ENTRY', 'RACETRK3') $$,
   $$ delete from equipment where equipment_code = 'RACETRK3' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from shipment_packing where vehicle = 'RACETRK3' $$),
  ('a vehicle named by a delivery order',
   $$ update delivery_order set vehicle = 'RACETRK4' where delivery_order_no = 'RACEDO2' $$,
   $$ delete from equipment where equipment_code = 'RACETRK4' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from delivery_order where vehicle = 'RACETRK4' $$),
  ('a route named by a delivery order',
   $$ update delivery_order set route = 'RACER5' where delivery_order_no = 'RACEDO2' $$,
   $$ delete from delivery_route where route_id = 'RACER5' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from delivery_order where route = 'RACER5' $$),
  ('a vehicle named by a despatch load''s order',
   $$ insert into despatch_load (load_key, client, order_no, warehouse, vehicle) values ('RACEDL1', 'ACME', 'RACESO', 'WH01',
        'RACETRK5') $$,
   $$ delete from equipment where equipment_code = 'RACETRK5' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from despatch_load where vehicle = 'RACETRK5' $$),
  ('a route named by a despatch load''s order',
   $$ insert into despatch_load (load_key, client, order_no, warehouse, route) values ('RACEDL2', 'ACME', 'RACESO', 'WH01',
        'RACER6') $$,
   $$ delete from delivery_route where route_id = 'RACER6' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from despatch_load where route = 'RACER6' $$),
  ('a vehicle named by a despatch load''s pallet',
   $$ insert into despatch_load_pallet (load_key, client, order_no, pallet_no, vehicle) values ('RACEDL3', 'ACME', 'RACESO',
        'RACEPAL', 'RACETRK6') $$,
   $$ delete from equipment where equipment_code = 'RACETRK6' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from despatch_load_pallet where vehicle = 'RACETRK6' $$),
  ('a route named by a despatch load''s pallet',
   $$ insert into despatch_load_pallet (load_key, client, order_no, pallet_no, route) values ('RACEDL4', 'ACME', 'RACESO',
        'RACEPAL', 'RACER7') $$,
   $$ delete from delivery_route where route_id = 'RACER7' $$,
   'violates foreign key constraint', 'violates foreign key constraint',
   $$ select count(*) from despatch_load_pallet where route = 'RACER7' $$),
  ('a unit named as a billing unit',
   $$ insert into value_add_service (client, bill_code, uom) values ('ACME', 'RACEVAS3', 'RACEU3') $$,
   $$ delete from uom where uom = 'RACEU3' $$,
   'Unit of Measure RACEU3 is in use', 'Unit of Measure RACEU3 no longer exists',
   $$ select count(*) from value_add_service where uom = 'RACEU3' $$),
  ('a customer named as an order line''s stock owner',
   $$ insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, stock_owner)
      values ('ACME', 'RACESO', 9, 'RACEITEM2', 'EA', 1, 'DATA ENTRY', 'RACECUST5') $$,
   $$ delete from customer_master where client = 'ACME' and customer = 'RACECUST5' $$,
   'Error! Customer is named by sales order line RACESO 9 \(its stock owner\)', 'Error! Customer RACECUST5 no longer exists',
   $$ select count(*) from sales_order_line where client = 'ACME' and stock_owner = 'RACECUST5' $$),
  ('a carrier typed on an order',
   $$ update sales_order_master set carrier = 'RACECAR2' where client = 'ACME' and order_no = 'RACESO' $$,
   $$ delete from entity where entity_code = 'RACECAR2' $$,
   'Error! Entity is named by sales order ACME RACESO \(its carrier\)', 'Error! Entity RACECAR2 no longer exists',
   $$ select count(*) from sales_order_master where carrier = 'RACECAR2' $$),
  ('a location a new pallet stands at',
   $$ insert into pallet (pallet_no, warehouse, location, client, status) values ('RACEPAL3', 'WH01', 'RACE-L5', 'ACME', 'OPEN') $$,
   $$ delete from location where warehouse = 'WH01' and location = 'RACE-L5' $$,
   'Error! Location is named by pallet RACEPAL3 \(its location\)', 'Error! Location RACE-L5 no longer exists',
   $$ select count(*) from pallet where warehouse = 'WH01' and location = 'RACE-L5' $$),
  ('a warehouse named as another''s host',
   $$ update warehouse set host_whse = 'RACEWH4' where warehouse = 'RACEWH5' $$,
   $$ delete from warehouse where warehouse = 'RACEWH4' $$,
   'Error! Warehouse is named by warehouse RACEWH5 \(its host warehouse\)', 'Error! Warehouse RACEWH4 no longer exists',
   $$ select count(*) from warehouse where host_whse = 'RACEWH4' $$),
  ('an item named by a delivery order line',
   $$ insert into delivery_order_line (delivery_order_no, line_no, item_no, uom, qty) values ('RACEDO2', 1, 'RACEITEM3', 'EA', 1) $$,
   $$ delete from product_master where client = 'ACME' and item_no = 'RACEITEM3' $$,
   'Error! Item is named by delivery order line RACEDO2 1 \(its item\)', 'Error! Item RACEITEM3 no longer exists',
   $$ select count(*) from delivery_order_line where item_no = 'RACEITEM3' $$),
  ('a supplier named by a serial''s entry',
   $$ insert into stock_serial (client, item_no, serial_no, supplier) values ('ACME', 'CEREAL-500', 'RACESN1', 'RACESUP') $$,
   $$ delete from supplier_master where client = 'ACME' and supplier = 'RACESUP' $$,
   'Error! Supplier is named by stock serial', 'Error! Supplier RACESUP no longer exists',
   $$ select count(*) from stock_serial where supplier = 'RACESUP' $$),
  ('a client named by a stock snapshot',
   $$ insert into stock_status_snapshot (client, warehouse, item_no) values ('RACECLI2', 'WH01', 'ANY') $$,
   $$ delete from client_master where client = 'RACECLI2' $$,
   'Error! Client is named by stock status snapshot', 'Error! Client RACECLI2 no longer exists',
   $$ select count(*) from stock_status_snapshot where client = 'RACECLI2' $$),
  ('a station named as a cross-dock receipt''s despatch station',
   $$ update receipt_master set zone = 'RACEST3' where client = 'ACME' and receipt_no = 'ZZRACEX' $$,
   $$ delete from station where warehouse = 'WH01' and station = 'RACEST3' $$,
   'Error! Station RACEST3 is in use', 'Error! Station RACEST3 no longer exists',
   $$ select count(*) from receipt_master where receipt_no = 'ZZRACEX' and zone = 'RACEST3' $$),
  ('a zone named by an item''s zoning',
   $$ insert into product_zoning (client, item_no, zone, seq_no) values ('ACME', 'RACEITEM2', 'RACEZ3', 2) $$,
   $$ delete from zone where warehouse = 'WH01' and zone = 'RACEZ3' $$,
   'Error! Zone RACEZ3 is in use', 'Error! Zone RACEZ3 no longer exists',
   $$ select count(*) from product_zoning where zone = 'RACEZ3' $$);

select pg_temp.clear_naming_rows();
select results_eq(
  format($$ select r.waited, r.second ~ %L, r.first, (select n from dblink('c1', %L) as t(n bigint))
              from pg_temp.race(%L, %L) r $$,
         c.refusal, c.named, c.save || ' returning ''saved''',
         'with d as (' || c.plain || ' returning 1) select ''deleted '' || count(*) from d'),
  $$ values (true, true, 'saved', 1::bigint) $$,
  c.name || ': a plain delete while the save is open waits, then is refused')
  from plain_race c;
select pg_temp.clear_naming_rows();
select results_eq(
  format($$ select r.waited, r.first, r.second ~ %L, (select n from dblink('c1', %L) as t(n bigint))
              from pg_temp.race(%L, %L) r $$,
         c.gone, c.named, 'with d as (' || c.plain || ' returning 1) select ''deleted '' || count(*) from d',
         c.save || ' returning ''saved'''),
  $$ values (true, 'deleted 1', true, 0::bigint) $$,
  c.name || ': a save while a plain delete is open waits, then is refused')
  from plain_race c;

-- The columns that cannot be keys, whose master was deleted while the save
-- waited, say so in words (the screen shows the error of its call).
select ok(r.second ~ 'Error! Warehouse RACEWH3 no longer exists\.',
          'a pick-up point whose warehouse was deleted while the save waited: the refusal says it is gone')
  from race_case c
  cross join lateral pg_temp.race(replace(c.remove, 'RACEWH2', 'RACEWH3'),
                                  replace(replace(c.save, 'RACEWH2', 'RACEWH3'), 'from tms_', 'from calls.tms_')) r
 where c.name = 'a warehouse named as a transport order''s pick-up point';
select is((select n from dblink('c1', $$ select count(*) from sales_transport_order where src_code = 'RACEWH3' $$)
                               as t(n bigint)), 0::bigint, 'and no transport order names it');

-- A count's range is no key: started while the location is being deleted,
-- it waits for the delete and then goes on, naming a pattern, not a master.
select results_eq(
  format($$ select r.waited, r.first ~ '^0 ' from pg_temp.race(%L, %L) r $$, c.remove, c.save),
  $$ values (true, true) $$,
  c.name || ': a save while the delete is open waits for it')
  from race_case c
 where c.name = 'a location inside an open count''s range';

-- A code that names no master is kept as typed, as before: a carrier, a dock
-- a pallet waits at.
select lives_ok(format($$ select dblink_exec('c1', %L) $$, v.save), v.name)
  from (values ('a carrier that is no entity',
                $$ update sales_order_master set carrier = 'OWN TRUCK' where client = 'ACME' and order_no = 'RACESO' $$),
               ('a pallet at a dock that is no location',
                $$ update pallet set location = 'DOCK-RACE' where pallet_no = 'RACEPAL' $$)) v(name, save);

-- Clean up what the connections committed.
select pg_temp.clear_naming_rows();
select dblink_exec('c1', $$
  do $f$ begin
    delete from sales_order_master where order_no = 'RACESO';
    delete from pallet where pallet_no in ('RACEPAL', 'RACEPAL2', 'RACEPAL3');
    delete from delivery_order where delivery_order_no = 'RACEDO2';
    delete from entity where entity_code in ('RACECAR', 'RACECAR2', 'RACECOUR');
    delete from uom where uom like 'RACEU%';
    delete from acc_trx_code where company = 'VANTREL' and trx_code like 'RACEBC%';
    delete from acc_service_quotation where company = 'VANTREL' and quotation_no = 'RACEQ';
    delete from zone where warehouse = 'WH01' and zone like 'RACEZ%';
    delete from trip_master where trip_no = 'RACETRIP';
    delete from customer_delivery where client = 'ACME' and customer = 'FAIRMART' and delivery = 'RACEDLV';
    delete from receipt_master where receipt_no = 'ZZRACEX';
    delete from station where warehouse = 'WH01' and station like 'RACEST%';
    delete from equipment where equipment_code like 'RACE%';
    delete from delivery_route where route_id like 'RACER%';
    delete from parameter where param_group = 'ASSET_LOCATION' and param_code = 'RACEAL';
    delete from location where warehouse = 'WH01' and location like 'RACE-%';
    delete from warehouse where warehouse like 'RACEWH%';
    delete from customer_master where client = 'ACME' and customer like 'RACECUST%';
    delete from product_master where client = 'ACME' and item_no like 'RACEITEM%';
    delete from supplier_master where client = 'ACME' and supplier = 'RACESUP';
    delete from client_master where client in ('RACECLI', 'RACECLI2');
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
