-- Warehouses, stations, zones and locations: the main paths and the guards.
begin;
select * from no_plan();

-- Warehouse: create, read, change; the flag string keeps positions the
-- screen does not show; the last SSCC number never goes back.
select results_eq($$ select "SQLstatus" from warehouses_update('T', 'tw02', 'WAREHOUSE', 'Second DC', '1 Road', null, 'SG',
                      '100001', null, null, null, 'YNY', null, null, null, 'Singapore', null, null, 500, 2, null, 888,
                      12345, 10) $$, $$ values (0) $$, 'a warehouse is created');
select results_eq($$ select "Description", warehouse_cfg, "Status", last_sscc from get_warehouse('TW02') $$,
                  $$ values ('Second DC'::text, 'YNY'::text, 'ACTIVE'::text, 10::numeric) $$, 'and read back, status ACTIVE');
update warehouse set warehouse_cfg = 'YNYNY', last_sscc = 25 where warehouse = 'TW02';
select results_eq($$ select "SQLstatus" from warehouses_update('T', 'TW02', 'WAREHOUSE', 'Second DC', '1 Road', null, 'SG',
                      '100001', null, null, null, 'NYN', null, null, null, 'Singapore', null, null, 500, 2, null, 888,
                      12345, 10) $$, $$ values (1) $$, 'a stale last SSCC number is answered with a warning');
select results_eq($$ select warehouse_cfg, last_sscc from get_warehouse('TW02') $$,
                  $$ values ('NYNNY'::text, 25::numeric) $$, 'three flags change, the rest and the last SSCC stay');
select results_eq($$ select "SQLstatus" from warehouses_update('T', 'TW02', null, null, null, null, null, null, null, null,
                      null, null, null, null, null, null, null, null, null, null, null, null, null, null) $$,
                  $$ values (-1) $$, 'a warehouse without a name is refused');
select results_eq($$ select "SQLstatus" from warehouses_update('T', 'A''B', 'WAREHOUSE', 'x', null, null, null, null, null,
                      null, null, null, null, null, null, null, null, null, null, null, null, null, null, null) $$,
                  $$ values (-1) $$, 'a code with an apostrophe is refused');
select ok((select count(*) from get_facility_type('WAREHOUSE') where warehouse in ('DC01', 'TW02')) = 2,
          'the warehouse list holds both');

-- Stations: a numbered range, an update, deletion guards.
select results_eq($$ select "SQLstatus", sqlmsg, sqlmsg2 from tms_station_master_create('TW02', 'RECEIVE', 'CHECK-IN', 'ci',
                      8, 11, null, null, null, null, 'T') $$,
                  $$ values (0, '4 stations created.'::text, ''::text) $$, 'a range of stations is created');
select results_eq($$ select station from tms_station_master_get('TW02', null, 'ALL') $$,
                  $$ values ('CI08'::text), ('CI09'), ('CI10'), ('CI11') $$, 'numbered to the width of the last');
select results_eq($$ select "SQLstatus", sqlmsg2 from tms_station_master_create('TW02', 'RECEIVE', 'CHECK-IN', 'CI', 10, 12,
                      null, null, null, null, 'T') $$,
                  $$ values (0, '2 already existed and were left unchanged.'::text) $$, 'existing stations are left alone');
select results_eq($$ select "SQLstatus" from tms_station_master_create('TW02', 'RECEIVE', 'CHECK-IN', 'CI', 5, 2,
                      null, null, null, null, 'T') $$, $$ values (-1) $$, 'a reversed range is refused');
select results_eq($$ select "SQLstatus", sqlmsg from tms_station_master_update('TW02', 'CI08', 'RECEIVE', 'CHECK-IN', 0, 0, 0, 1,
                      'Y', 'AVAILABLE', 'SHP1', 'CONT1', '05 Mar 2013 14:30', '06 Mar 2013 09:00', 'T') $$,
                  $$ values (-1, 'Error! Invalid Shipment No.'::text) $$, 'a station is not assigned a shipment that does not exist');
-- A shipment is one client's: ADMIN, who may work on ACME, assigns ACME's.
select set_config('wms.user_id', 'ADMIN', true);
select results_eq($$ select "SQLstatus" from tms_station_master_update('TW02', 'CI08', 'RECEIVE', 'CHECK-IN', 0, 0, 0, 1,
                      'Y', 'AVAILABLE', 'sh00000001', 'CONT1', '05 Mar 2013 14:30', '06 Mar 2013 09:00', 'T') $$,
                  $$ values (0) $$, 'a station is updated');
select results_eq($$ select g.allocated, g.shipment_no, g.arrival_date, s.client
                      from tms_station_master_get2('STATION', 'TW02', 'CI08') g
                      join station s on s.warehouse = 'TW02' and s.station = g.station $$,
                  $$ values ('Y'::text, 'SH00000001'::text, '05 Mar 2013 14:30'::text, 'ACME'::text) $$,
                  'and read back in the form it was sent, the shipment''s client kept with it');
select results_eq($$ select "SQLstatus", sqlmsg from tms_station_master_update('TW02', 'CI08', 'RECEIVE', 'CHECK-IN', 0, 0, 0,
                      1, 'N', 'AVAILABLE', null, null, 'someday', null, 'T') $$,
                  $$ values (-1, 'Specified Date invalid.'::text) $$, 'a date that is no date is refused');
select results_eq($$ select "SQLstatus" from tms_station_master_delete('TW02', 'CI08', 'T') $$,
                  $$ values (-1) $$, 'an assigned station is kept');
select results_eq($$ select selected, station from tms_station_master_get2('ZONETYPECHECK-IN', 'TW02', null, 'CHECK-IN', null) $$,
                  $$ values ('N'::text, 'CI08'::text), ('N', 'CI09'), ('N', 'CI10'), ('N', 'CI11'), ('N', 'CI12') $$,
                  'the station choices of a type, all unticked');

-- Zones and their stations (at most 8 of a type).
select results_eq($$ select "SQLstatus" from zones_update('T', 'TW02', 'bulk', 'Bulk', null, 10, 'W', 'Y', 5, 25, 50, 800) $$,
                  $$ values (0) $$, 'a zone is created');
select results_eq($$ select "Description", "Zone_type", default_zone, "Period" from get_zone('TW02', 'BULK') $$,
                  $$ values ('Bulk'::text, 'STORAGE'::text, 'Y'::text, 'W'::text) $$, 'type STORAGE when none is given');
select results_eq($$ select "SQLstatus" from zones_update('T', 'TW02', 'COLD', 'Cold', 'STORAGE', null, null, 'Y', 2, 8, null, null) $$,
                  $$ values (0) $$, 'a second default zone');
select results_eq($$ select "Zone", default_zone from get_zone('TW02', null, 'ZONETYPE1') $$,
                  $$ values ('BULK'::text, 'N'::text), ('COLD', 'Y') $$, 'leaves one default zone per warehouse');
select results_eq($$ select "SQLstatus" from zones_update('T', 'TW02', 'HOT', 'Hot', 'STORAGE', null, 'X', 'N', null, null, null, null) $$,
                  $$ values (-1) $$, 'an unknown picking period is refused');
select results_eq($$ select "SQLstatus" from zones_update('T', 'TW02', 'HOT', 'Hot', 'STORAGE', null, null, 'N', 30, 10, null, null) $$,
                  $$ values (-1) $$, 'a temperature range upside down is refused');
select tms_station_master_create('TW02', 'RECEIVE', 'CHECK-IN', 'CX', 1, 9, null, null, null, null, 'T');
select results_eq($$ select count(*) from (select zone_station_update('TW02', 'BULK', 'CHECK-IN', 'CX0' || n, 'T', 'N')
                                           from generate_series(1, 8) n) x $$, $$ values (8::bigint) $$, 'eight check-in stations');
select results_eq($$ select "SQLstatus", sqlmsg from zone_station_update('TW02', 'BULK', 'CHECK-IN', 'CX09', 'T', 'N') $$,
                  $$ values (-1, 'Maximum allowed is 8 Stations per Storage Zone'::text) $$, 'a ninth is refused');
select results_eq($$ select "SQLstatus" from zone_station_update('TW02', 'BULK', 'DESPATCH', 'CX09', 'T', 'N') $$,
                  $$ values (-1) $$, 'a station of the wrong type is refused');
select results_eq($$ select count(*) from zone_station_get('TW02', 'BULK') $$, $$ values (8::bigint) $$, 'the zone keeps eight');
select results_eq($$ select "SQLstatus" from zone_station_delete('TW02', 'BULK', 'CHECK-IN', 'T', 'Y') $$,
                  $$ values (0) $$, 'the zone stations of a type are removed');
select is_empty($$ select * from zone_station_get('TW02', 'BULK') $$, 'none left');
select zone_station_update('TW02', 'BULK', 'CHECK-IN', 'CX01', 'T', 'N');
select results_eq($$ select "SQLstatus" from tms_station_master_delete('TW02', 'CX01', 'T') $$,
                  $$ values (-1) $$, 'a station that serves a zone is kept');
select results_eq($$ select "SQLstatus" from tms_station_master_delete('TW02', 'CX02', 'T') $$,
                  $$ values (0) $$, 'a free station is deleted');

-- Locations of the demo warehouse.
select results_eq($$ select list_key, "Warehouse", "Location", "Zone", "Status" from
                      get_warehouse_locations('LOCATIONS', 'DC01', 'A', null) limit 2 $$,
                  $$ values ('N'::text, 'DC01'::text, 'A-01-01-01'::text, 'AMB'::text, 'AVAIL'::text),
                            ('N', 'DC01', 'A-01-01-02', 'AMB', 'AVAIL') $$, 'the locations of an aisle, choice mark first');
select is((select count(*) from get_warehouse_locations('LOCATIONS', 'DC01', 'D', 'AMB')), 0::bigint,
          'narrowed by zone');
select results_eq($$ select list_key, "Location" from get_warehouse_locations('LOCATIONLITE', 'DC01', null, null, null, 'B-02-03-01') $$,
                  $$ values ('B-02-03-01'::text, 'B-02-03-01'::text) $$, 'the quick list carries the code first');
select is((select count(*) from get_warehouse_locations('LOCATIONLITE', 'DC01')),
          (select count(*) from location where warehouse = 'DC01'), 'the quick list holds every location');
select results_eq($$ select "Aisle" from get_aisle('DC01') $$,
                  $$ values ('A'::text), ('B'), ('C'), ('D'), ('P') $$, 'the aisles of the warehouse');
select results_eq($$ select location_part from location_part_get('DC01', 'LEVEL') $$,
                  $$ values ('01'::text), ('02'), ('03'), ('04') $$, 'the levels of the warehouse');

select results_eq($$ select "SQLstatus", sqlmsg from redefine_locations('DC01', 'A-01-01-01', '4x', 1800, 1300, 1200, 1700, 1200,
                      1100, 900, 2, 3, 'Y', 'CHL', 'DDRACKS', 'BLOCKED', 'T') $$,
                  $$ values (-1, 'Error! The check digit is a number from 0 to 99.'::text) $$, 'a check digit that is no number is refused');
select results_eq($$ select "SQLstatus" from redefine_locations('DC01', 'A-01-01-01', ' 07 ', 1800, 1300, 1200, 1700, 1200,
                      1100, 900, 2, 3, 'Y', 'CHL', 'DDRACKS', 'BLOCKED', 'T') $$, $$ values (0) $$, 'the check digit is sent as text');
select is((select checkdigit from location where warehouse = 'DC01' and location = 'A-01-01-01'), '07', 'and kept as typed');
select results_eq($$ select "SQLstatus" from redefine_locations('DC01', 'A-01-01-01', '42', 1800, 1300, 1200, 1700, 1200, 1100,
                      900, 2, 3, 'Y', 'CHL', 'DDRACKS', 'BLOCKED', 'T') $$, $$ values (0) $$, 'a location is redefined');
select results_eq($$ select checkdigit, "Volume", "Zone", storage, "Bonded", "Status"
                      from get_warehouse_locations('LOCATIONS', 'DC01', null, null, null, 'A-01-01-01') $$,
                  $$ values ('42'::text, 2.244::numeric, 'CHL'::text, 'DDRACKS'::text, 'Y'::text, 'BLOCKED'::text) $$,
                  'with the volume worked out from the usable dimensions');
select results_eq($$ select "SQLstatus", sqlmsg from redefine_locations('DC01', 'A-01-01-01', null, 1000, 1000, 1000, 1000, 1000,
                      1001, null, null, null, 'N', 'AMB', 'RACKS', 'AVAIL', 'T') $$,
                  $$ values (-1, 'Physical Dimension cannot be smaller than Usable Dimension'::text) $$,
                  'usable above physical is refused');
select results_eq($$ select "SQLstatus" from redefine_locations('DC01', 'A-01-01-01', null, null, null, null, null, null, null,
                      null, null, null, 'N', 'NOPE', 'RACKS', 'AVAIL', 'T') $$, $$ values (-1) $$, 'an unknown zone is refused');
select results_eq($$ select "SQLstatus" from redefine_locations('DC01', 'A-01-01-01', null, null, null, null, null, null, null,
                      null, null, null, 'N', 'AMB', 'RACKS', 'NOSUCH', 'T') $$, $$ values (-1) $$, 'an unknown status is refused');
select results_eq($$ select "SQLstatus" from redefine_locations('DC01', 'NO-SUCH', null, null, null, null, null, null, null,
                      null, null, null, 'N', 'AMB', 'RACKS', 'AVAIL', 'T') $$, $$ values (-1) $$, 'an unknown location is refused');

-- Many locations at once: all or nothing, each checked as the single change checks it.
select results_eq($$ select "SQLstatus", sqlmsg, sqlmsg2 from redefine_locations_set(
                      '[{"warehouse": "DC01", "location": "A-01-01-02", "phy_height": "1800", "phy_width": "1300",
                         "phy_depth": "1200", "height": "1700", "width": "1200", "depth": "1100", "zone": "CHL",
                         "storage": "RACKS", "status": "AVAIL", "bonded": "Y"},
                        {"warehouse": "DC01", "location": "A-12-04-02", "zone": "NOPE", "storage": "RACKS",
                         "status": "AVAIL"},
                        {"warehouse": "DC01", "location": "NO-SUCH", "zone": "AMB", "storage": "RACKS",
                         "status": "AVAIL"}]', 'T') $$,
                  $$ values (-1, 'Error! Invalid Zone.'::text, 'A-12-04-02: NOPE'::text),
                            (-1, 'Error! Location NO-SUCH does not exist.', '') $$,
                  'every refused location is named');
select is((select zone from location where warehouse = 'DC01' and location = 'A-01-01-02'), 'AMB',
          'and nothing is changed while one is refused');
select results_eq($$ select "SQLstatus", updated_count from redefine_locations_set(
                      '[{"warehouse": "dc01", "location": "a-01-01-02", "checkdigit": "7", "phy_height": "1800",
                         "phy_width": "1300", "phy_depth": "1200", "height": "1700", "width": "1200", "depth": "1100",
                         "zone": "CHL", "storage": "RACKS", "status": "AVAIL", "bonded": "Y"},
                        {"warehouse": "DC01", "location": "A-12-04-02", "zone": "AMB", "storage": "RACKS",
                         "status": "BLOCKED"},
                        {"warehouse": "DC01", "location": "A-12-04-02", "zone": "CHL", "storage": "RACKS",
                         "status": "AVAIL", "pallet_unit": "4"}]', 'T') $$,
                  $$ values (0, 2) $$, 'accepted locations are all changed');
select results_eq($$ select "Location", checkdigit, "Volume", "Zone", "Bonded", "Status"
                      from get_warehouse_locations('LOCATIONS', 'DC01', 'A', null) where "Location" in ('A-01-01-02', 'A-12-04-02') $$,
                  $$ values ('A-01-01-02'::text, '07'::text, 2.244::numeric, 'CHL'::text, 'Y'::text, 'AVAIL'::text),
                            ('A-12-04-02', null, 0, 'CHL', 'N', 'AVAIL') $$,
                  'as the single change would');
select is((select pallet_unit from location where warehouse = 'DC01' and location = 'A-12-04-02'), 4::numeric,
          'a location given twice taking its last values');
select results_eq($$ select "SQLstatus" from redefine_locations_set('not json', 'T') $$, $$ values (-1) $$,
                  'an unreadable change list is refused');

-- The level map: zones and statuses, re-zoning and toggling one location.
select results_eq($$ select bay, "sLot", "Level", "Aisle", "Zone" from location_usage_level_get('DC01', '02') limit 3 $$,
                  $$ values ('01'::text, '01'::text, '02'::text, 'A'::text, 'AMB'::text), ('01', '01', '02', 'B', 'AMB'),
                            ('01', '01', '02', 'C', 'AMB') $$, 'a level by bay and slot, aisle by aisle');
select results_eq($$ select "SQLstatus" from location_zone_update('DC01', 'B-01-02-01', 'CHL', 'T') $$,
                  $$ values (0) $$, 're-zoning a location');
select is((select zone from location where location = 'B-01-02-01'), 'CHL', 'moves it into the zone');
select results_eq($$ select "SQLstatus" from location_zone_update('DC01', 'B-99-02-01', 'CHL', 'T') $$,
                  $$ values (-1) $$, 're-zoning a cell without a location is refused');
select results_eq($$ select "SQLstatus", loc_status from location_status_update('DC01', 'B-01-02-01', 'T') $$,
                  $$ values (0, 'BLOCKED'::text) $$, 'a toggle blocks an available location');
select results_eq($$ select "SQLstatus", loc_status from location_status_update('DC01', 'B-01-02-01', 'T') $$,
                  $$ values (0, 'AVAIL'::text) $$, 'and releases it again');
update location set pallet_unit = 4 where location in ('C-01-02-01', 'C-01-02-02');
-- Pallets of any item of the demo data: one in C-01-02-01, five in C-01-02-02.
insert into pallet (pallet_no, warehouse, location)
select 'P' || l || n, 'DC01', l from (values ('C-01-02-01', 1), ('C-01-02-02', 5)) v(l, c), generate_series(1, c) n;
insert into stock (warehouse, location, pallet_no, client, item_no, qty)
select 'DC01', p.location, p.pallet_no, i.client, i.item_no, 10
from pallet p, (select client, item_no from product_master order by client, item_no limit 1) i
where p.warehouse = 'DC01';
select results_eq($$ select "Aisle" || bay || "sLot", used_flag, percent_used from level_location_status_get('DC01', '02')
                      where "Aisle" = 'C' and bay = '01' $$,
                  $$ values ('C0101'::text, 'A'::text, 25.00::numeric), ('C0102', 'E', 125.00) $$,
                  'usage letters by used percentage');
select results_eq($$ select location_used_flag(p) from (values (0), (25), (25.5), (50), (75), (100), (100.01)) v(p) $$,
                  $$ values (''::text), ('A'), ('B'), ('B'), ('C'), ('D'), ('E') $$, 'the usage bands');

-- A location's delete, each refusal in its words and in this order: one not
-- there; a pallet with a quantity standing there (before an open count's
-- range); one inside the location range of a count still open; a stock
-- record of no quantity naming it by its key; and one nothing names goes.
-- Each refused location stays.
insert into location (warehouse, location)
values ('WH01', 'ZQDL-STOCK'), ('WH01', 'ZQDL-COUNT'), ('WH01', 'ZQDL-EMPTYREC'), ('WH01', 'ZQDL-FREE'),
       ('WH01', 'ZQDL-BOTH');
insert into pallet (pallet_no, warehouse, location, client) values ('ZQDLP1', 'WH01', 'ZQDL-STOCK', 'ACME'),
                                                                 ('ZQDLP2', 'WH01', 'ZQDL-BOTH', 'ACME');
insert into stock (stock_id, client, item_no, warehouse, location, qty, pallet_no) overriding system value
values (990001, 'ACME', 'CEREAL-500', 'WH01', 'ZQDL-STOCK', 5, 'ZQDLP1'), (990002, 'ACME', 'CEREAL-500', 'WH01', 'ZQDL-EMPTYREC', 0, null),
       (990003, 'ACME', 'CEREAL-500', 'WH01', 'ZQDL-BOTH', 5, 'ZQDLP2');
insert into stocktake_master (stocktake_ref, client, count_kind, count_type, warehouse, status, location_from, created_by)
values ('ZQDL-CNT', 'ACME', 'STOCKTAKE', 'LOCATION', 'WH01', 'WAITING', 'ZQDL-COUNT%', 'ADMIN'),
       ('ZQDL-CNT2', 'ACME', 'STOCKTAKE', 'LOCATION', 'WH01', 'WAITING', 'ZQDL-BOTH%', 'ADMIN');
select matches((select "SQLstatus" || ' ' || sqlmsg from delete_location('WH01', l, 'ADMIN')), e, d)
  from (values ('ZQDL-NONE', '^-1 Error! Location ZQDL-NONE does not exist\.$', 'a location not there'),
               ('ZQDL-STOCK', '^-1 Error! Location ZQDL-STOCK holds stock\.$', 'a pallet with a quantity there'),
               ('ZQDL-BOTH', '^-1 Error! Location ZQDL-BOTH holds stock\.$', 'its stock said before an open count''s range'),
               ('ZQDL-COUNT', '^-1 Error! Location is named by .* ZQDL-CNT \(its .*\) and cannot be deleted\.$',
                'inside an open count''s range'),
               ('ZQDL-EMPTYREC', '^-1 Error! Location is named by .*990002.* and cannot be deleted\.$',
                'a stock record of no quantity keeps it by its key'),
               ('ZQDL-FREE', '^0 Location ZQDL-FREE deleted\.$', 'one nothing names is deleted')) v(l, e, d);
select is(array(select location from location where location like 'ZQDL-%' order by 1),
          array['ZQDL-BOTH', 'ZQDL-COUNT', 'ZQDL-EMPTYREC', 'ZQDL-STOCK'], 'the refused locations stay, the deleted one is gone');

-- Deleting: a location with stock is kept; zones in use are kept; a warehouse goes with its data.
select results_eq($$ select "SQLstatus" from delete_location('DC01', 'C-01-02-01', 'T') $$, $$ values (-1) $$,
                  'a location that holds stock is kept');
select results_eq($$ select "SQLstatus" from delete_location('DC01', 'C-01-03-01', 'T') $$, $$ values (0) $$,
                  'an empty location is deleted');
select results_eq($$ select "SQLstatus" from del_zone_details('DC01', 'CHL', 'T') $$, $$ values (-1) $$,
                  'a zone that locations use is kept');
select results_eq($$ select "SQLstatus" from del_zone_details('TW02', 'COLD', 'T') $$, $$ values (0) $$,
                  'a zone without locations is deleted');
select results_eq($$ select "SQLstatus", sqlmsg from warehouses_delete('DC01', 'T') $$,
                  $$ values (-1, 'Error! Warehouse DC01 still holds stock.'::text) $$, 'a warehouse with stock is kept');
delete from stock where warehouse = 'DC01';
-- the delivery addresses served from it keep it (they are not forgotten)
select matches((select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('DC01', 'T')),
               '^-1 Error! Warehouse is named by customer delivery .* \(its warehouse\) and cannot be deleted\.$',
               'a delivery address keeps it, the refusal names it');
select is((select count(*) from customer_delivery where warehouse = 'DC01') > 0, true, 'the addresses still name it');
update customer_delivery set warehouse = null where warehouse = 'DC01';
select matches((select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('DC01', 'T')),
               '^-1 Error! Warehouse is named by pallet .* \(its warehouse\) and cannot be deleted\.$',
               'records of other tables keep it, the refusal names one, and nothing is deleted');
select is((select count(*) from location where warehouse = 'DC01') > 0, true, 'the locations are still there');
delete from pallet where warehouse = 'DC01';
-- its shipments (closed or not) name it too
select matches((select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('DC01', 'T')),
               '^-1 Error! Warehouse is named by shipment container ', 'a shipment keeps it');
delete from shipment_container where warehouse = 'DC01';
delete from shipment_master where warehouse = 'DC01';
select results_eq($$ select "SQLstatus" from warehouses_delete('DC01', 'T') $$, $$ values (0) $$, 'the demo warehouse is deleted');
select is((select count(*) from location where warehouse = 'DC01') + (select count(*) from zone where warehouse = 'DC01')
          + (select count(*) from station where warehouse = 'DC01') + (select count(*) from aisle_definition where warehouse = 'DC01')
          + (select count(*) from delivery_route where warehouse = 'DC01'), 0::bigint, 'with its related data');
select is((select count(*) from customer_delivery where route is not null), 0::bigint, 'its drops are released');
select results_eq($$ select "SQLstatus" from warehouses_delete('DC01', 'T') $$, $$ values (-1) $$, 'a missing warehouse is refused');

select * from finish();
rollback;
