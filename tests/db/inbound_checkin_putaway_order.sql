begin;
select plan(3);

-- System check-in places pallet after pallet at the first location of the
-- receipt's zone with room, in location order; a pallet of a bonded item
-- only in a bonded location. Zone PZ: PZ-1 full, PZ-2 and PZ-4 bonded, one
-- pallet each. Pallets P1 (plain), P2 (bonded item), P3 (plain).
select set_config('wms.user_id', 'ADMIN', true);
insert into zone (warehouse, zone, description, zone_type) values ('WH01', 'PZ', 'Putaway order zone', 'STORAGE');
insert into location (warehouse, location, zone, aisle, storage, status, pick_hold, bonded, pallet_unit, multi_sku)
select 'WH01', 'PZ-' || g, 'PZ', 'PZ', 'RACK', 'AVAIL', 'N', case when g in (2, 4) then 'Y' else 'N' end, 1, 1
  from generate_series(1, 4) g;
insert into pallet (pallet_no, warehouse, location, client) values ('PZFULL0', 'WH01', 'PZ-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status)
values ('WH01', 'PZ-1', 'PZFULL0', 'ACME', 'CEREAL-500', 'A', 5, 'AVAIL');
insert into product_master (client, item_no, description, bonded_flag) values ('ACME', 'BOND-T', 'Bonded item', 'Y');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'BOND-T', 'EA', 1, 'EA', 1);
insert into receipt_master (client, receipt_no, receipt_station, warehouse, zone, receipt_type, status, loc_assign_flag)
values ('ACME', 'RCPZ', 'IN01', 'WH01', 'PZ', 'NORMAL', 'DATA ENTRY', 'SYSTEM');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade)
values ('ACME', 'RCPZ', 1, 'PZP10', 'CEREAL-500', 'EA', 10, 10, 'A'),
       ('ACME', 'RCPZ', 2, 'PZP20', 'BOND-T', 'EA', 10, 10, 'A'),
       ('ACME', 'RCPZ', 3, 'PZP30', 'CEREAL-500', 'EA', 10, 10, 'A');

select is((select "SQLstatus" from receipt_checkin('ACME', 'RCPZ', 'ADMIN')), 0, 'the receipt is checked in');
select is((select string_agg(pallet_no || '>' || to_location, ' ' order by pallet_no) from works_orders
            where doc_no = 'RCPZ'), 'PZP10>PZ-2 PZP20>PZ-4 PZP30>PZ-3',
  'the first pallet takes the first free place, the bonded one the next bonded place, the last the place between');

-- A second receipt finds the zone full.
insert into receipt_master (client, receipt_no, receipt_station, warehouse, zone, receipt_type, status, loc_assign_flag)
values ('ACME', 'RCPZ2', 'IN01', 'WH01', 'PZ', 'NORMAL', 'DATA ENTRY', 'SYSTEM');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade)
values ('ACME', 'RCPZ2', 1, 'PZP40', 'CEREAL-500', 'EA', 10, 10, 'A');
select is((select "SQLstatus" from receipt_checkin('ACME', 'RCPZ2', 'ADMIN')), -1, 'a full zone takes no more pallets');

select * from finish();
rollback;
