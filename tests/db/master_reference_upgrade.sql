begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- The keys on the columns that name a master, added to a database whose
-- stored rows already name masters that are gone: no stored row is changed
-- or deleted; each is listed in data_repair_log; its key holds for every new
-- write and is left to validate; a key whose rows all hold is validated.
alter table sales_order_line drop constraint sales_order_line_item_no_ref_fkey;
alter table user_profile drop constraint user_profile_web_customer_ref_fkey;
alter table sales_order_master drop constraint sales_order_master_warehouse_ref_fkey;

insert into sales_order_master (client, order_no, customer, status) values ('ACME', 'SOGONE', 'FAIRMART', 'CLOSED');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('ACME', 'SOGONE', 1, 'GONEITEM', 'EA', 1, 'CLOSED');
update user_profile set web_client = 'ACME', web_customer = 'BCUST' where user_id = 'GUEST1';
create temp table stored_before as
select 'sales_order_line' as t, order_no || ' ' || item_no as v from sales_order_line where order_no = 'SOGONE'
union all select 'user_profile', user_id || ' ' || web_customer from user_profile where user_id = 'GUEST1';
create temp table log_before as select max(repair_id) as id from data_repair_log;

\set m :migrations '/3420_master_reference_foreign_keys.sql'
\i :m

select set_eq($$ select 'sales_order_line' as t, order_no || ' ' || item_no as v from sales_order_line
                  where order_no = 'SOGONE'
                 union all select 'user_profile', user_id || ' ' || web_customer from user_profile where user_id = 'GUEST1' $$,
              $$ select * from stored_before $$, 'the stored rows naming masters that are gone stay as they were');
select set_eq($$ select subject, row_key, old_value, note from data_repair_log
                  where repair_id > coalesce((select id from log_before), 0) $$,
              $$ values ('sales_order_line.item_no', 'ACME SOGONE 1', 'GONEITEM',
                         'names no item of ACME: kept; the key holds for every new write'),
                        ('user_profile.web_customer', 'GUEST1', 'BCUST',
                         'names no customer of ACME: kept; the key holds for every new write') $$,
              'each is listed in the repair log, and nothing else');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('sales_order_line_item_no_ref_fkey',
                                    'user_profile_web_customer_ref_fkey', 'sales_order_master_warehouse_ref_fkey') $$,
              $$ values ('sales_order_line_item_no_ref_fkey', false),
                        ('user_profile_web_customer_ref_fkey', false), ('sales_order_master_warehouse_ref_fkey', true) $$,
              'their keys are there, left to validate; a key whose rows all hold is validated');
select throws_ok($$ update user_profile set web_customer = 'GONECUST' where user_id = 'GUEST1' $$, '23503', null,
                 'a new write naming a missing customer is refused');
select throws_ok($$ update sales_order_line set item_no = 'GONEITEM2' where order_no = 'SOGONE' $$, '23503', null,
                 'so is a changed code naming a missing item');

-- Run again, it adds nothing and lists nothing again.
create temp table log_again as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again)), 0::bigint,
          'a second run adds no key and lists nothing again');

-- The keys of a fixed asset's location (to the asset locations list) and of
-- a courier's issued waybills (to the entity), added to stored rows of every
-- state: a code the list or the entities hold, none (a blank location), and
-- one naming nothing; the last are kept and listed, the key left to validate.
alter table acc_fixed_asset drop constraint acc_fixed_asset_location_list_fkey;
alter table waybill_issued drop constraint waybill_issued_entity_code_ref_fkey;
insert into entity (entity_code, entity_name, entity_type) values ('WBUP', 'Courier kept', 'COURIER');
insert into acc_fixed_asset (company, asset_id, asset_descr, purchase_value, book_value, location) values
  ('VANTREL', 'FA-UP1', 'Listed', 100, 10, 'OFFICE'),
  ('VANTREL', 'FA-UP2', 'Blank', 100, 10, null),
  ('VANTREL', 'FA-UP3', 'Gone', 100, 10, 'OLDSHED');
insert into waybill_issued (entity_code, waybill_no, waybill_id) values ('WBUP', 1, 'WB1'), ('WBGONE', 1, 'WBG1');
create temp table stored_before2 as
select asset_id || ' ' || coalesce(location, '-') as v from acc_fixed_asset where asset_id like 'FA-UP%'
union all select entity_code || ' ' || waybill_no from waybill_issued where entity_code in ('WBUP', 'WBGONE');
create temp table log_before2 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/3570_asset_location_waybill_entity_keys.sql'
\i :m

select set_eq($$ select asset_id || ' ' || coalesce(location, '-') as v from acc_fixed_asset where asset_id like 'FA-UP%'
                 union all select entity_code || ' ' || waybill_no from waybill_issued where entity_code in ('WBUP', 'WBGONE') $$,
              $$ select * from stored_before2 $$, 'the stored assets and waybills stay as they were');
select set_eq($$ select subject, row_key, old_value, note from data_repair_log where repair_id > (select id from log_before2) $$,
              $$ values ('acc_fixed_asset.location', 'VANTREL FA-UP3', 'OLDSHED',
                         'names no code of the asset locations list: kept; the key holds for every new write'),
                        ('waybill_issued.entity_code', 'WBGONE 1', 'WBGONE',
                         'names no entity: kept; the key holds for every new write') $$,
              'those naming nothing are listed in the repair log, and nothing else');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('acc_fixed_asset_location_list_fkey', 'waybill_issued_entity_code_ref_fkey') $$,
              $$ values ('acc_fixed_asset_location_list_fkey', false), ('waybill_issued_entity_code_ref_fkey', false) $$,
              'their keys are there, left to validate');
select throws_ok($$ update acc_fixed_asset set location = 'OLDSHED2' where asset_id = 'FA-UP1' $$, '23503', null,
                 'a new code naming nothing is refused');
select throws_ok($$ delete from entity where entity_code = 'WBUP' $$, '23503', null,
                 'a courier whose waybills are on record is not deleted');
create temp table log_again2 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again2)), 0::bigint,
          'a second run adds no key and lists nothing again');

-- With every stored row naming something, the keys are validated at once.
delete from acc_fixed_asset where asset_id = 'FA-UP3';
delete from waybill_issued where entity_code = 'WBGONE';
alter table acc_fixed_asset drop constraint acc_fixed_asset_location_list_fkey;
alter table waybill_issued drop constraint waybill_issued_entity_code_ref_fkey;
\i :m
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('acc_fixed_asset_location_list_fkey', 'waybill_issued_entity_code_ref_fkey') $$,
              $$ values ('acc_fixed_asset_location_list_fkey', true), ('waybill_issued_entity_code_ref_fkey', true) $$,
              'keys whose rows all hold are validated');

-- The keys of units, bill codes and quotations, added to stored rows of every
-- state: a code that names a master, none, a blank, a code as typed (spaces,
-- lower case) that names one once trimmed and in upper case, one naming
-- nothing. A blank is cleared to none where the column allows it; a code as
-- typed is mapped; one naming nothing is kept; each is listed; a key whose
-- rows do not all hold is left to validate.
alter table sales_order_line drop constraint sales_order_line_uom_ref_fkey;
alter table product_price drop constraint product_price_uom_ref_fkey;
alter table acc_debit_note_line drop constraint acc_debit_note_line_bill_code_ref_fkey;
alter table acc_quotation_authorisation_use drop constraint acc_quotation_authorisation_use_quotation_no_ref_fkey;
insert into sales_order_master (client, order_no, customer, status) values ('ACME', 'SOUNIT', 'FAIRMART', 'CLOSED');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('ACME', 'SOUNIT', 1, 'CEREAL-500', 'EA', 1, 'CLOSED'), ('ACME', 'SOUNIT', 2, 'CEREAL-500', '', 1, 'CLOSED'),
       ('ACME', 'SOUNIT', 3, 'CEREAL-500', ' ctn', 1, 'CLOSED'), ('ACME', 'SOUNIT', 4, 'CEREAL-500', 'GONEU', 1, 'CLOSED'),
       ('ACME', 'SOUNIT', 5, 'CEREAL-500', null, 1, 'CLOSED');
insert into product_price (client, ref_no, item_no, price_type, uom, currency, price)
values ('ACME', 'PUP', 'CEREAL-500', 'SELL', '', 'SGD', 1);
insert into acc_debit_note_line (company, debit_note, line_no, bill_code)
select company, debit_note, n, c from acc_debit_note, (values (91, 'MGMT-FEE'), (92, ''), (93, ' mgmt-fee'), (94, 'GONEBC'),
                                                              (95, null)) v(n, c)
 where company = 'VANTREL' and debit_note = 'DN00000001';
insert into acc_quotation_authorisation_use (log_id, company, quotation_no) values (990001, 'VANTREL', 'GONEQ');
create temp table log_before3 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/3980_unit_bill_code_quotation_keys.sql'
\i :m

select set_eq($$ select line_no || ' ' || coalesce(uom, '-') from sales_order_line where order_no = 'SOUNIT'
                 union all select 'price ' || quote_literal(uom) from product_price where ref_no = 'PUP'
                 union all select line_no || ' ' || coalesce(bill_code, '-') from acc_debit_note_line
                  where company = 'VANTREL' and line_no between 91 and 95
                 union all select log_id || ' ' || quotation_no from acc_quotation_authorisation_use where log_id = 990001 $$,
              $$ values ('1 EA'), ('2 -'), ('3 CTN'), ('4 GONEU'), ('5 -'), ('price ''''') , ('91 MGMT-FEE'), ('92 -'),
                        ('93 MGMT-FEE'), ('94 GONEBC'), ('95 -'), ('990001 GONEQ') $$,
              'blanks are cleared where the column allows none, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before3) $$,
              $$ values ('sales_order_line.uom', 'ACME SOUNIT 2', '', null, 'a blank code: cleared to none'),
                        ('sales_order_line.uom', 'ACME SOUNIT 3', ' ctn', 'CTN', 'a code as typed: mapped to the code it names'),
                        ('sales_order_line.uom', 'ACME SOUNIT 4', 'GONEU', null,
                         'names no unit of measure: kept; the key holds for every new write'),
                        ('product_price.uom', 'ACME PUP CEREAL-500 SELL  SGD', '', null,
                         'names no unit of measure: kept; the key holds for every new write'),
                        ('acc_debit_note_line.bill_code', 'VANTREL DN00000001 92', '', null, 'a blank code: cleared to none'),
                        ('acc_debit_note_line.bill_code', 'VANTREL DN00000001 93', ' mgmt-fee', 'MGMT-FEE',
                         'a code as typed: mapped to the code it names'),
                        ('acc_debit_note_line.bill_code', 'VANTREL DN00000001 94', 'GONEBC', null,
                         'names no bill code of its company: kept; the key holds for every new write'),
                        ('acc_quotation_authorisation_use.quotation_no', '990001', 'GONEQ', null,
                         'names no quotation of its company: kept; the key holds for every new write') $$,
              'each change and each row naming nothing is listed in the repair log, and nothing else');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('sales_order_line_uom_ref_fkey', 'product_price_uom_ref_fkey',
                                    'acc_debit_note_line_bill_code_ref_fkey',
                                    'acc_quotation_authorisation_use_quotation_no_ref_fkey') $$,
              $$ values ('sales_order_line_uom_ref_fkey', false), ('product_price_uom_ref_fkey', false),
                        ('acc_debit_note_line_bill_code_ref_fkey', false),
                        ('acc_quotation_authorisation_use_quotation_no_ref_fkey', false) $$,
              'their keys are there, left to validate');
select throws_ok($$ update sales_order_line set uom = 'GONEU2' where order_no = 'SOUNIT' and line_no = 1 $$, '23503', null,
                 'a new unit naming nothing is refused');
select throws_ok($$ delete from uom where uom = 'EA' $$, '23503', null, 'a unit a stored line names is not deleted');
create temp table log_again3 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again3)), 0::bigint,
          'a second run of the unit, bill code and quotation keys adds no key and lists nothing again');
delete from acc_quotation_authorisation_use where log_id = 990001;
alter table acc_quotation_authorisation_use drop constraint acc_quotation_authorisation_use_quotation_no_ref_fkey;
\i :m
select is((select convalidated from pg_constraint where conname = 'acc_quotation_authorisation_use_quotation_no_ref_fkey'),
          true, 'a key whose stored rows all hold is validated');

-- The keys and holds of zones, added to stored rows of every state: a zone
-- of the row's warehouse, none, a blank, a code as typed that names one once
-- trimmed and in upper case, one naming nothing (a zone of another
-- warehouse only, or of none). A blank is cleared to none where the column
-- allows it; a code as typed is mapped; one naming nothing is kept; each is
-- listed once; a key whose rows do not all hold is left to validate. A
-- cross-dock receipt's zone names its despatch station: no zone, not listed.
alter table works_orders drop constraint works_orders_zone_ref_fkey;
drop trigger receipt_master_zone_hold_ins on receipt_master;
drop trigger user_group_access_zone_hold_ins on user_group_access;
drop trigger product_zoning_zone_hold_ins on product_zoning;
drop trigger warehouse_cost_year_zone_hold_ins on warehouse_cost;
insert into works_orders (works_order_no, warehouse, zone)
values ('WOZONE1', 'WH01', 'A'), ('WOZONE2', 'WH01', ''), ('WOZONE3', 'WH01', ' b'), ('WOZONE4', 'WH01', 'AMB'),
       ('WOZONE5', 'WH01', null);
insert into receipt_master (client, receipt_no, warehouse, zone, receipt_type)
values ('ACME', 'RCZONE1', 'WH01', 'A', 'NORMAL'), ('ACME', 'RCZONE2', 'WH01', '', 'NORMAL'),
       ('ACME', 'RCZONE3', 'WH01', ' b', 'NORMAL'), ('ACME', 'RCZONE4', 'WH01', 'AMB', 'NORMAL'),
       ('ACME', 'RCZONE5', 'WH01', 'OUT01', 'XDOCK-D');
insert into user_group_access (groupid, warehouse, zone) values ('CLERKS', 'WH01', 'GONEZ');
insert into product_zoning (client, item_no, zone, seq_no) values ('ACME', 'CEREAL-500', 'GONEZ', 9);
insert into warehouse_cost (warehouse, cost_kind, year_zone, whse_cost_code, amount)
values ('WH01', 'COSTING', 'AMB', 'RENT', 1), ('WH01', 'WAREHOUSE', '2031', 'RENT', 1);
create temp table log_before4 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4120_zone_keys.sql'
\i :m

select set_eq($$ select works_order_no || ' ' || coalesce(zone, '-') from works_orders where works_order_no like 'WOZONE%'
                 union all select receipt_no || ' ' || coalesce(zone, '-') from receipt_master where receipt_no like 'RCZONE%' $$,
              $$ values ('WOZONE1 A'), ('WOZONE2 -'), ('WOZONE3 B'), ('WOZONE4 AMB'), ('WOZONE5 -'),
                        ('RCZONE1 A'), ('RCZONE2 -'), ('RCZONE3 B'), ('RCZONE4 AMB'), ('RCZONE5 OUT01') $$,
              'zones: blanks cleared, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before4) $$,
              $$ values ('works_orders.zone', 'WOZONE2', '', null, 'a blank zone: cleared to none'),
                        ('works_orders.zone', 'WOZONE3', ' b', 'B', 'a zone as typed: mapped to the zone it names'),
                        ('works_orders.zone', 'WOZONE4', 'AMB', null,
                         'names no zone of its warehouse: kept; the key holds for every new write'),
                        ('receipt_master.zone', 'ACME RCZONE2', '', null, 'a blank zone: cleared to none'),
                        ('receipt_master.zone', 'ACME RCZONE3', ' b', 'B', 'a zone as typed: mapped to the zone it names'),
                        ('receipt_master.zone', 'ACME RCZONE4', 'AMB', null,
                         'names no zone: kept; the hold holds for every new write'),
                        ('user_group_access.zone', 'CLERKS WH01 GONEZ S', 'GONEZ', null,
                         'names no zone: kept; the hold holds for every new write'),
                        ('product_zoning.zone', 'ACME CEREAL-500 GONEZ', 'GONEZ', null,
                         'names no zone: kept; the hold holds for every new write'),
                        ('warehouse_cost.year_zone', 'WH01 COSTING AMB RENT', 'AMB', null,
                         'names no zone: kept; the hold holds for every new write') $$,
              'each zone change and each row naming no zone is listed in the repair log (not a cross-dock''s station, nor a year)');
select is((select convalidated from pg_constraint where conname = 'works_orders_zone_ref_fkey'), false,
          'the works orders'' zone key is there, left to validate');
select throws_ok($$ update works_orders set zone = 'AMB' where works_order_no = 'WOZONE1' $$, '23503', null,
                 'a works order''s new zone of another warehouse is refused');
select throws_ok($$ delete from zone where warehouse = 'WH01' and zone = 'B' $$, '23503', null,
                 'a zone a stored works order names is not deleted');
create temp table log_again4 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again4)), 0::bigint,
          'a second run of the zone keys adds no key and lists nothing again');
delete from works_orders where works_order_no = 'WOZONE4';
alter table works_orders drop constraint works_orders_zone_ref_fkey;
\i :m
select is((select convalidated from pg_constraint where conname = 'works_orders_zone_ref_fkey'),
          true, 'a zone key whose stored rows all hold is validated');

-- The keys of vehicles and delivery routes, added to stored rows of every
-- state: an equipment code or a route, none, a blank, a code as typed that
-- names one once trimmed and in upper case, one naming nothing. A blank is
-- cleared to none where the column allows it (a postal code must name a
-- route: its blank is kept and listed); a code as typed is mapped; one
-- naming nothing is kept; each is listed once; a key whose rows do not all
-- hold is left to validate, and validated once they do.
alter table trip_master drop constraint if exists trip_master_vessel_ref_fkey;
alter table post_code_delivery_zone drop constraint if exists post_code_delivery_zone_delivery_zone_ref_fkey;
insert into trip_master (trip_no, movement_type, vessel)
values ('TRUPG1', 'SCHEDULED', 'VSL02'), ('TRUPG2', 'SCHEDULED', ''), ('TRUPG3', 'SCHEDULED', ' vsl02'),
       ('TRUPG4', 'SCHEDULED', 'GONEVSL'), ('TRUPG5', 'SCHEDULED', null);
insert into post_code_delivery_zone (country_code, post_code, delivery_zone)
values ('SG', 'UPG1', 'R01'), ('SG', 'UPG2', ''), ('SG', 'UPG3', ' r01'), ('SG', 'UPG4', 'GONER');
create temp table log_before5 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4160_equipment_route_keys.sql'
\i :m

select set_eq($$ select trip_no || ' ' || coalesce(vessel, '-') from trip_master where trip_no like 'TRUPG%'
                 union all select post_code || ' ' || delivery_zone from post_code_delivery_zone where post_code like 'UPG%' $$,
              $$ values ('TRUPG1 VSL02'), ('TRUPG2 -'), ('TRUPG3 VSL02'), ('TRUPG4 GONEVSL'), ('TRUPG5 -'),
                        ('UPG1 R01'), ('UPG2 '), ('UPG3 R01'), ('UPG4 GONER') $$,
              'vehicles and routes: blanks cleared where they may be, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before5) $$,
              $$ values ('trip_master.vessel', 'TRUPG2', '', null, 'a blank vehicle: cleared to none'),
                        ('trip_master.vessel', 'TRUPG3', ' vsl02', 'VSL02', 'a vehicle as typed: mapped to the vehicle it names'),
                        ('trip_master.vessel', 'TRUPG4', 'GONEVSL', null,
                         'names no vehicle: kept; the key holds for every new write'),
                        ('post_code_delivery_zone.delivery_zone', 'SG UPG3', ' r01', 'R01',
                         'a route as typed: mapped to the route it names'),
                        ('post_code_delivery_zone.delivery_zone', 'SG UPG2', '', null,
                         'names no route: kept; the key holds for every new write'),
                        ('post_code_delivery_zone.delivery_zone', 'SG UPG4', 'GONER', null,
                         'names no route: kept; the key holds for every new write') $$,
              'each vehicle and route change and each row naming nothing is listed in the repair log');
select is(array(select conname::text || ' ' || convalidated from pg_constraint
                 where conname in ('trip_master_vessel_ref_fkey', 'post_code_delivery_zone_delivery_zone_ref_fkey') order by 1),
          array['post_code_delivery_zone_delivery_zone_ref_fkey false', 'trip_master_vessel_ref_fkey false'],
          'the keys are there, left to validate');
select throws_ok($$ delete from equipment where equipment_code = 'VSL02' $$, '23503', null,
                 'a vessel a stored trip names is not deleted');
create temp table log_again5 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again5)), 0::bigint,
          'a second run of the vehicle and route keys adds no key and lists nothing again');
delete from trip_master where trip_no = 'TRUPG4';
alter table trip_master drop constraint trip_master_vessel_ref_fkey;
\i :m
select is((select convalidated from pg_constraint where conname = 'trip_master_vessel_ref_fkey'),
          true, 'a vehicle key whose stored rows all hold is validated');

-- A cross-dock receipt's despatch station held and a route's despatch
-- station keyed, on stored rows of every state: a station of the row's
-- warehouse, a blank, one as typed, one naming none. A receipt of another
-- type keeps its zone as it is, not listed.
drop trigger if exists receipt_master_zone_station_hold_ins on receipt_master;
alter table delivery_route drop constraint if exists delivery_route_despatch_grid_ref_fkey;
insert into station (warehouse, station, station_type) values ('WH01', 'UPGST', 'DESPATCH');
insert into receipt_master (client, receipt_no, warehouse, zone, receipt_type)
values ('ACME', 'RCSTUPG1', 'WH01', 'UPGST', 'XDOCK-D'), ('ACME', 'RCSTUPG2', 'WH01', '', 'XDOCK-D'),
       ('ACME', 'RCSTUPG3', 'WH01', ' upgst', 'XDOCK-D'), ('ACME', 'RCSTUPG4', 'WH01', 'GONEST', 'XDOCK-D');
insert into delivery_route (route_id, warehouse, despatch_grid) values ('RUPG1', 'WH01', 'UPGST'), ('RUPG2', 'WH01', ' upgst'),
                                                                      ('RUPG3', 'WH01', 'GONEST');
create temp table log_before6 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4161_cross_dock_station_hold.sql'
\i :m

select set_eq($$ select receipt_no || ' ' || coalesce(zone, '-') from receipt_master where receipt_no like 'RCSTUPG%'
                 union all select route_id || ' ' || coalesce(despatch_grid, '-') from delivery_route where route_id like 'RUPG%' $$,
              $$ values ('RCSTUPG1 UPGST'), ('RCSTUPG2 -'), ('RCSTUPG3 UPGST'), ('RCSTUPG4 GONEST'),
                        ('RUPG1 UPGST'), ('RUPG2 UPGST'), ('RUPG3 GONEST') $$,
              'stations: blanks cleared, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before6) $$,
              $$ values ('receipt_master.zone', 'ACME RCSTUPG2', '', null, 'a blank despatch station: cleared to none'),
                        ('receipt_master.zone', 'ACME RCSTUPG3', ' upgst', 'UPGST',
                         'a despatch station as typed: mapped to the station it names'),
                        ('receipt_master.zone', 'ACME RCSTUPG4', 'GONEST', null,
                         'names no station of its warehouse: kept; the hold holds for every new write'),
                        ('delivery_route.despatch_grid', 'RUPG2', ' upgst', 'UPGST',
                         'a station as typed: mapped to the station it names'),
                        ('delivery_route.despatch_grid', 'RUPG3', 'GONEST', null,
                         'names no station of its warehouse: kept; the key holds for every new write') $$,
              'each station change and each row naming none is listed in the repair log');
select throws_ok($$ delete from station where warehouse = 'WH01' and station = 'UPGST' $$, '23503', null,
                 'a station stored rows name is not deleted');
create temp table log_again6 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again6)), 0::bigint,
          'a second run of the station hold and keys lists nothing again');

-- A shipment document's vehicle and route keyed, on stored rows of every
-- state: a code of a master, a blank, one as typed, one naming none.
alter table sales_order_master drop constraint if exists sales_order_master_vehicle_ref_fkey;
alter table sales_order_master drop constraint if exists sales_order_master_route_ref_fkey;
alter table truck_load drop constraint if exists truck_load_vehicle_ref_fkey;
alter table truck_load drop constraint if exists truck_load_route_ref_fkey;
insert into sales_order_master (client, order_no, customer, status, vehicle, route)
values ('ACME', 'SOVUPG1', 'FAIRMART', 'DATA ENTRY', 'TRK01', 'R01'), ('ACME', 'SOVUPG2', 'FAIRMART', 'DATA ENTRY', '', ' '),
       ('ACME', 'SOVUPG3', 'FAIRMART', 'DATA ENTRY', ' trk01', 'r01 '), ('ACME', 'SOVUPG4', 'FAIRMART', 'DATA ENTRY', 'GONETRK', 'GONER');
insert into truck_load (load_ref, warehouse, client, status, vehicle, route)
values ('TLVUPG1', 'WH01', 'ACME', 'LOADING', 'trk01', null), ('TLVUPG2', 'WH01', 'ACME', 'LOADING', 'GONETRK', null),
       ('TLVUPG3', 'WH01', 'ACME', 'LOADING', null, '');
create temp table log_before7 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4191_document_vehicle_route_keys.sql'
\i :m

select set_eq($$ select order_no || ' ' || coalesce(vehicle, '-') || ' ' || coalesce(route, '-') from sales_order_master
                  where order_no like 'SOVUPG%'
                 union all select load_ref || ' ' || coalesce(vehicle, '-') || ' ' || coalesce(route, '-') from truck_load
                  where load_ref like 'TLVUPG%' $$,
              $$ values ('SOVUPG1 TRK01 R01'), ('SOVUPG2 - -'), ('SOVUPG3 TRK01 R01'), ('SOVUPG4 GONETRK GONER'),
                        ('TLVUPG1 TRK01 -'), ('TLVUPG2 GONETRK -'), ('TLVUPG3 - -') $$,
              'documents'' vehicles and routes: blanks cleared, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before7) $$,
              $$ values ('sales_order_master.vehicle', 'ACME SOVUPG2', '', null, 'a blank vehicle: cleared to none'),
                        ('sales_order_master.route', 'ACME SOVUPG2', ' ', null, 'a blank route: cleared to none'),
                        ('sales_order_master.vehicle', 'ACME SOVUPG3', ' trk01', 'TRK01',
                         'a vehicle as typed: mapped to the vehicle it names'),
                        ('sales_order_master.route', 'ACME SOVUPG3', 'r01 ', 'R01', 'a route as typed: mapped to the route it names'),
                        ('sales_order_master.vehicle', 'ACME SOVUPG4', 'GONETRK', null,
                         'names no vehicle: kept; the key holds for every new write'),
                        ('sales_order_master.route', 'ACME SOVUPG4', 'GONER', null,
                         'names no route: kept; the key holds for every new write'),
                        ('truck_load.route', 'TLVUPG3', '', null, 'a blank route: cleared to none'),
                        ('truck_load.vehicle', 'TLVUPG1', 'trk01', 'TRK01', 'a vehicle as typed: mapped to the vehicle it names'),
                        ('truck_load.vehicle', 'TLVUPG2', 'GONETRK', null,
                         'names no vehicle: kept; the key holds for every new write') $$,
              'each vehicle and route change and each document naming none is listed in the repair log');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname in ('sales_order_master_vehicle_ref_fkey', 'sales_order_master_route_ref_fkey',
                                    'truck_load_vehicle_ref_fkey', 'truck_load_route_ref_fkey') $$,
              $$ values ('sales_order_master_vehicle_ref_fkey', false), ('sales_order_master_route_ref_fkey', false),
                        ('truck_load_vehicle_ref_fkey', false), ('truck_load_route_ref_fkey', true) $$,
              'the keys are there; one whose stored rows all hold is validated, the others left to validate');
select throws_ok($$ delete from equipment where equipment_code = 'TRK01' $$, '23503', null,
                 'a vehicle stored documents name is not deleted');
select throws_ok($$ update sales_order_master set route = 'GONER2' where order_no = 'SOVUPG1' $$, '23503', null,
                 'a new route naming nothing is refused');
create temp table log_again7 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again7)), 0::bigint,
          'a second run of the documents'' vehicle and route keys lists nothing again');

-- A despatch's vehicle and route keyed (a delivery order's, a despatch
-- load's order's and pallet's), on stored rows of every state: a code of a
-- master, a blank, one as typed, one naming none, none.
alter table delivery_order drop constraint if exists delivery_order_vehicle_ref_fkey;
alter table delivery_order drop constraint if exists delivery_order_route_ref_fkey;
alter table despatch_load drop constraint if exists despatch_load_vehicle_ref_fkey;
alter table despatch_load drop constraint if exists despatch_load_route_ref_fkey;
alter table despatch_load_pallet drop constraint if exists despatch_load_pallet_vehicle_ref_fkey;
alter table despatch_load_pallet drop constraint if exists despatch_load_pallet_route_ref_fkey;
insert into delivery_order (delivery_order_no, client, customer, status, vehicle, route)
values ('DOVUPG1', 'ACME', 'FAIRMART', 'CLOSED', 'TRK01', 'R01'), ('DOVUPG2', 'ACME', 'FAIRMART', 'CLOSED', ' ', ''),
       ('DOVUPG3', 'ACME', 'FAIRMART', 'CLOSED', 'trk01 ', ' r01'), ('DOVUPG4', 'ACME', 'FAIRMART', 'CLOSED', 'GONETRK', 'GONER'),
       ('DOVUPG5', 'ACME', 'FAIRMART', 'CLOSED', null, null);
insert into despatch_load (load_key, client, order_no, warehouse, vehicle, route)
values ('DLVUPG', 'ACME', 'SOVUPG1', 'WH01', 'Trk01', 'R01'), ('DLVUPG', 'ACME', 'SOVUPG2', 'WH01', 'GONETRK', null),
       ('DLVUPG', 'ACME', 'SOVUPG3', 'WH01', null, '  ');
insert into despatch_load_pallet (load_key, client, order_no, pallet_no, vehicle, route)
values ('DLVUPG', 'ACME', 'SOVUPG1', 'P1', 'TRK01', 'r01'), ('DLVUPG', 'ACME', 'SOVUPG1', 'P2', null, 'GONER');
create temp table log_before9 as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4220_despatch_vehicle_route_keys.sql'
\i :m

select set_eq($$ select delivery_order_no || ' ' || coalesce(vehicle, '-') || ' ' || coalesce(route, '-') from delivery_order
                  where delivery_order_no like 'DOVUPG%'
                 union all select order_no || ' ' || coalesce(vehicle, '-') || ' ' || coalesce(route, '-') from despatch_load
                  where load_key = 'DLVUPG'
                 union all select pallet_no || ' ' || coalesce(vehicle, '-') || ' ' || coalesce(route, '-')
                  from despatch_load_pallet where load_key = 'DLVUPG' $$,
              $$ values ('DOVUPG1 TRK01 R01'), ('DOVUPG2 - -'), ('DOVUPG3 TRK01 R01'), ('DOVUPG4 GONETRK GONER'), ('DOVUPG5 - -'),
                        ('SOVUPG1 TRK01 R01'), ('SOVUPG2 GONETRK -'), ('SOVUPG3 - -'), ('P1 TRK01 R01'), ('P2 - GONER') $$,
              'despatches'' vehicles and routes: blanks cleared, codes as typed mapped, the rest kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before9) $$,
              $$ values ('delivery_order.vehicle', 'DOVUPG2', ' ', null, 'a blank vehicle: cleared to none'),
                        ('delivery_order.route', 'DOVUPG2', '', null, 'a blank route: cleared to none'),
                        ('delivery_order.vehicle', 'DOVUPG3', 'trk01 ', 'TRK01', 'a vehicle as typed: mapped to the vehicle it names'),
                        ('delivery_order.route', 'DOVUPG3', ' r01', 'R01', 'a route as typed: mapped to the route it names'),
                        ('delivery_order.vehicle', 'DOVUPG4', 'GONETRK', null,
                         'names no vehicle: kept; the key holds for every new write'),
                        ('delivery_order.route', 'DOVUPG4', 'GONER', null, 'names no route: kept; the key holds for every new write'),
                        ('despatch_load.vehicle', 'DLVUPG ACME SOVUPG1', 'Trk01', 'TRK01',
                         'a vehicle as typed: mapped to the vehicle it names'),
                        ('despatch_load.vehicle', 'DLVUPG ACME SOVUPG2', 'GONETRK', null,
                         'names no vehicle: kept; the key holds for every new write'),
                        ('despatch_load.route', 'DLVUPG ACME SOVUPG3', '  ', null, 'a blank route: cleared to none'),
                        ('despatch_load_pallet.route', 'DLVUPG ACME SOVUPG1 P1', 'r01', 'R01',
                         'a route as typed: mapped to the route it names'),
                        ('despatch_load_pallet.route', 'DLVUPG ACME SOVUPG1 P2', 'GONER', null,
                         'names no route: kept; the key holds for every new write') $$,
              'each despatch''s vehicle and route change and each naming none is listed in the repair log');
select set_eq($$ select conname::text, convalidated from pg_constraint
                  where conname ~ '^(delivery_order|despatch_load|despatch_load_pallet)_(vehicle|route)_ref_fkey$' $$,
              $$ values ('delivery_order_vehicle_ref_fkey', false), ('delivery_order_route_ref_fkey', false),
                        ('despatch_load_vehicle_ref_fkey', false), ('despatch_load_route_ref_fkey', true),
                        ('despatch_load_pallet_vehicle_ref_fkey', true), ('despatch_load_pallet_route_ref_fkey', false) $$,
              'the keys are there; one whose stored rows all hold is validated, the others left to validate');
select throws_ok(q, '23503', null, d)
  from (values ($$ delete from delivery_route where route_id = 'R01' $$, 'a route stored despatches name is not deleted'),
               ($$ update delivery_order set vehicle = 'GONETRK2' where delivery_order_no = 'DOVUPG1' $$,
                'a new vehicle naming nothing is refused'),
               ($$ update despatch_load_pallet set route = 'GONER2' where pallet_no = 'P1' and load_key = 'DLVUPG' $$,
                'so is a new route')) v(q, d);
create temp table log_again9 as select max(repair_id) as id from data_repair_log;
\i :m
select is((select count(*) from data_repair_log where repair_id > (select id from log_again9)), 0::bigint,
          'a second run of the despatches'' vehicle and route keys lists nothing again');
select is((select count(*) from pg_constraint
            where conname ~ '^(delivery_order|despatch_load|despatch_load_pallet)_(vehicle|route)_ref_fkey$'), 6::bigint,
          'and adds no key again');

-- The hold maker on a column of every state (a zone beside the row's
-- warehouse, a row condition picking the rows that name one): the rows
-- repaired and listed, the row's hold and the master's guard in place, run
-- again it does nothing.
create table zq_hold_probe (id integer primary key, warehouse text, zone text, kind text);
insert into zone (warehouse, zone) values ('WH01', 'ZQHZ');
insert into zq_hold_probe values (1, 'WH01', 'ZQHZ', 'Z'), (2, 'WH01', ' ', 'Z'), (3, 'WH01', 'zqhz ', 'Z'),
                                 (4, 'WH01', 'GONEZ', 'Z'), (5, 'WH01', 'zqhz', 'X');
create temp table log_before8 as select max(repair_id) as id from data_repair_log;
select is(migration_tools.code_hold_make('zq_hold_probe', 'zone', 'ZONE', 'zone', 'zone', 'zone', 'warehouse',
                                         '%1$s.kind = ''Z'''), 1::bigint, 'the hold maker answers the rows naming nothing');
select set_eq($$ select id || ' ' || coalesce(zone, '-') from zq_hold_probe $$,
              $$ values ('1 ZQHZ'), ('2 -'), ('3 ZQHZ'), ('4 GONEZ'), ('5 zqhz') $$,
              'blanks cleared, codes as typed mapped, the rest and the rows of another kind kept');
select set_eq($$ select subject, row_key, old_value, new_value, note from data_repair_log
                  where repair_id > (select id from log_before8) $$,
              $$ values ('zq_hold_probe.zone', '2', ' ', null, 'a blank zone: cleared to none'),
                        ('zq_hold_probe.zone', '3', 'zqhz ', 'ZQHZ', 'a zone as typed: mapped to the zone it names'),
                        ('zq_hold_probe.zone', '4', 'GONEZ', null, 'names no zone: kept; the hold holds for every new write') $$,
              'each change and each row naming none is listed');
select throws_ok($$ delete from zone where warehouse = 'WH01' and zone = 'ZQHZ' $$, '23503',
                 'Error! Zone ZQHZ is in use and cannot be deleted.', 'the guard refuses the delete of a zone a held row names');
select lives_ok($$ update zq_hold_probe set zone = 'NOTAZONE' where id = 1 $$, 'a code naming no zone is kept as typed');
delete from zq_hold_probe where kind = 'Z';
select lives_ok($$ delete from zone where warehouse = 'WH01' and zone = 'ZQHZ' $$,
                'a zone only a row of another kind names is deleted');
create temp table log_again8 as select max(repair_id) as id from data_repair_log;
select is(migration_tools.code_hold_make('zq_hold_probe', 'zone', 'ZONE', 'zone', 'zone', 'zone', 'warehouse',
                                         '%1$s.kind = ''Z'''), 0::bigint, 'run again, the hold maker does nothing');
select is((select count(*) from data_repair_log where repair_id > (select id from log_again8)), 0::bigint, 'and lists nothing');
select is((select count(*) from pg_trigger where tgrelid = 'zq_hold_probe'::regclass and tgname like 'zq\_hold\_probe\_zone\_hold\_%'),
          2::bigint, 'the row''s hold on insert and on a change');
select ok(not has_schema_privilege('wms_user', 'migration_tools', 'usage'), 'the working login cannot reach the tools');

select * from finish();
rollback;
