-- Routes and drops, postal zones and uploads, entities with their waybill
-- numbering, equipment and employees.
begin;
select * from no_plan();
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

-- Routes.
select results_eq($$ select "SQLstatus" from delivery_routes_master_update('T', 'r02', 'DC01', 'DS02', 'TRK01', '30', '45.5',
                      '8000', '1', 'West run') $$, $$ values (0) $$, 'a route is created');
select results_eq($$ select "Warehouse", despatch_grid, vehicle_id, load_volume, num_drop from delivery_routes_master_get('R02') $$,
                  $$ values ('DC01'::text, 'DS02'::text, 'TRK01'::text, 45.5::numeric, 0::bigint) $$, 'and read back');
select results_eq($$ select "SQLstatus" from delivery_routes_master_update('T', 'R02', 'DC01', 'CI01', null, null, null, null,
                      null, null) $$, $$ values (-1) $$, 'a check-in station is no despatch station');
select results_eq($$ select "SQLstatus" from delivery_routes_master_update('T', 'R02', 'DC01', null, 'VSL01', null, null, null,
                      null, null) $$, $$ values (-1) $$, 'a vessel is no truck');
select results_eq($$ select "SQLstatus", sqlmsg from delivery_routes_master_update('T', 'R02', 'DC01', null, null, '12a', null,
                      null, null, null) $$,
                  $$ values (-1, 'Error! Load unit, volume, weight and trips must be numbers.'::text) $$,
                  'a load that is no number is refused');
select results_eq($$ select "SQLstatus" from delivery_routes_master_delete('T', 'R01') $$, $$ values (-1) $$,
                  'a route with drops is kept');

-- Drops: append, insert in between, take off; the numbers stay 1, 2, 3.
select results_eq($$ select route, drop_seq, customer from warehouse_delivery_get('DELIVERYWHSE', 'DC01', null, 'ROUTE')
                     where customer like 'CUST%' $$,
                  $$ values ('R01'::text, 1, 'CUST01'::text), ('R01', 2, 'CUST02'), (null, null, 'CUST03'), (null, null, 'CUST03') $$,
                  'the delivery points by route and drop');
select results_eq($$ select "SQLstatus" from customer_delivery_route_update('T', 'DEMO', 'CUST03', 'MAIN', 'R01', '0') $$,
                  $$ values (0) $$, 'drop 0 appends');
select results_eq($$ select "SQLstatus" from customer_delivery_route_update('T', 'DEMO', 'CUST03', 'STORE2', 'R01', '2') $$,
                  $$ values (0) $$, 'a taken drop number inserts');
select results_eq($$ select customer || '/' || delivery, drop_seq from customer_delivery where route = 'R01' order by drop_seq $$,
                  $$ values ('CUST01/MAIN'::text, 1), ('CUST03/STORE2', 2), ('CUST02/MAIN', 3), ('CUST03/MAIN', 4) $$,
                  'the others move down');
select results_eq($$ select "SQLstatus" from customer_delivery_route_update('T', 'DEMO', 'CUST03', 'STORE2', null, '-1') $$,
                  $$ values (0) $$, 'a blank route takes a point off');
select results_eq($$ select customer, drop_seq from customer_delivery where route = 'R01' order by drop_seq $$,
                  $$ values ('CUST01'::text, 1), ('CUST02', 2), ('CUST03', 3) $$, 'and the gap closes');
select results_eq($$ select "SQLstatus" from customer_delivery_route_update('T', 'DEMO', 'NOBODY', 'MAIN', 'R01', '1') $$,
                  $$ values (-1) $$, 'an unknown delivery point is refused');
select results_eq($$ select "SQLstatus" from customer_delivery_route_update('T', 'DEMO', 'CUST01', 'MAIN', 'R01', 'x') $$,
                  $$ values (-1) $$, 'a drop that is no number is refused');

-- Postal zones and streets.
select results_eq($$ select "SQLstatus" from post_code_delivery_zone_update('T', 'SG', '460011', 'R01') $$, $$ values (0) $$,
                  'a postal code is given a route');
select results_eq($$ select delivery_zone from delivery_route_postal_default('SG', '460011') $$, $$ values ('R01'::text) $$,
                  'the customer screens find it');
select results_eq($$ select "SQLstatus" from post_code_delivery_zone_update('T', 'SG', '460012', 'NOPE') $$, $$ values (-1) $$,
                  'an unknown route is refused');
select results_eq($$ select "SQLstatus" from post_code_delivery_zone_delete('T', 'SG', '460011') $$, $$ values (0) $$,
                  'a postal code is removed');
select results_eq($$ select "SQLstatus" from crm_street_name_update('SG', 'tmp', 'Tampines Avenue', 's0103', 'T') $$,
                  $$ values (0) $$, 'a street is saved');
select results_eq($$ select * from tbl_street_get('SG') where street_code = 'TMP' $$,
                  $$ values ('TMP'::text, 'Tampines Avenue'::text, 'S0103'::text) $$, 'keys upper-cased');
select results_eq($$ select "SQLstatus" from crm_street_name_delete('SG', 'TMP', null, 'T') $$, $$ values (0) $$, 'and deleted');

-- A quoted field is one field, whatever separators it holds.
select is(postal_line_fields('"10, Bedok Court",5,"Ave ""A""",'), array['10, Bedok Court', '5', 'Ave "A"', null],
          'quoted commas and doubled quotes stay in their field');
select is(postal_line_fields('a| "x|y" |c'), array['a', 'x|y', 'c'], 'a quoted bar is no separator');
select is(postal_line_fields('"a|b",c'), array['a|b', 'c'], 'a bar only inside quotes leaves commas the separator');
select is(postal_line_fields(' 1 ,,3'), array['1', null, '3'], 'blanks trimmed, an empty field is null');

-- Postal upload: the import takes the workspace lines of its country, type
-- and user, skips what is no record, and leaves nothing for a later import.
select interface_manual_workspace_delete('SG', 'T');
select interface_manual_workspace_update('SG', 'POSTCODE', l, 'postcodes.txt', 'T')
from (values ('POSTCODE|BLK|STREET|BUILDING'), ('460099|10|Bedok North Ave|Bedok Court'),
             ('"529510","5","Tampines Ave, Block 5",""'), ('x')) v(l);
select interface_manual_workspace_update('MY', 'POSTCODE', '50000|1|Jalan Ampang|', 'other.txt', 'T');
select results_eq($$ select "SQLstatus", sqlmsg from singpost_postcode_import('SG', 'POSTCODE', 'T') $$,
                  $$ values (1, '2 records imported, 2 lines skipped.'::text) $$, 'two records of four lines');
select results_eq($$ select * from crm_postal_street_get('SG', '529510') $$,
                  $$ values ('5'::text, 'Tampines Ave, Block 5'::text, null::text) $$, 'quoted comma fields');
select results_eq($$ select "SQLstatus", sqlmsg from singpost_postcode_import('SG', 'POSTCODE', 'T') $$,
                  $$ values (-1, 'No uploaded lines to import.'::text) $$, 'a second import finds nothing');
select is((select count(*) from interface_manual_workspace where ws_key = 'MY'), 1::bigint,
          'another country''s lines are not touched');
select interface_manual_workspace_update('SG', 'STREET', l, 'streets.txt', 'T')
from (values ('STREET_CODE,STREET_NAME,STREET_ID'), ('BDN,Bedok North Avenue 4,S0101'), ('KLG,Kallang Bahru,s0200')) v(l);
select results_eq($$ select "SQLstatus", sqlmsg from singpost_street_import('SG', 'STREET', 'T') $$,
                  $$ values (1, '2 records imported, 1 line skipped.'::text) $$, 'street file: header skipped');
select results_eq($$ select street_name, street_id from tbl_street where street_code = 'KLG' $$,
                  $$ values ('Kallang Bahru'::text, 'S0200'::text) $$, 'street imported');
select interface_manual_workspace_update('SG', 'BUILDING', '529510|Tampines Mall', 'b.txt', 'T');
select results_eq($$ select "SQLstatus" from singpost_building_import('SG', 'BUILDING', 'T') $$, $$ values (0) $$,
                  'building file');
select results_eq($$ select building_number, building_name from crm_postal_street_get('SG', '529510') $$,
                  $$ values ('5'::text, 'Tampines Mall'::text) $$, 'names the building, keeps the number');
select results_eq($$ select "SQLstatus" from msg_center_update('T', 'UPLOAD', 'Error opening x. Data Import terminated.', 'T') $$,
                  $$ values (0) $$, 'a note to the message centre');

-- Entities and contacts.
select results_eq($$ select "SQLstatus" from entity_master_update('T', 'acme', '888', '1234', 'Acme Haulage', null, null, null,
                      null, null, 'SG', null, null, null, null, null, null, null, 'CARRIER', 2.5) $$, $$ values (0) $$,
                  'a carrier is created');
select results_eq($$ select entity_code from entity_master_get('A') $$,
                  $$ values ('ACME'::text), ('ACMEHOLD') $$, 'a one-letter prefix lists the entities under it');
select results_eq($$ select entity_name, surcharge from entity_master_get('ACME') $$,
                  $$ values ('Acme Haulage'::text, 2.5::numeric) $$, 'a whole code reads the entity');
select is_empty($$ select * from entity_master_get('ACM') $$, 'an unknown code reads nothing');
select results_eq($$ select "SQLstatus" from entity_master_update('T', 'ACME', '8888', null, 'Acme', null, null, null, null,
                      null, null, null, null, null, null, null, null, null, 'CARRIER', null) $$, $$ values (-1) $$,
                  'a four-digit GS1 country is refused');
select results_eq($$ select "SQLstatus" from entity_contact_update('ACME', 'Joe Bloggs', 'Dispatcher', '555', 'joe@acme.example',
                      '1 Jan', null, null, 'T') $$, $$ values (0) $$, 'a contact is added');
select results_eq($$ select "SQLstatus", sqlmsg from entity_contact_update('ACME', 'Joe Bloggs', 'Manager', '555', null, null,
                      null, null, 'T') $$, $$ values (0, 'Contact Joe Bloggs updated.'::text) $$, 'the same name is changed');
select results_eq($$ select contact_name, contact_title from entity_contact_get('ACME') $$,
                  $$ values ('Joe Bloggs'::text, 'Manager'::text) $$, 'one contact');
select results_eq($$ select "SQLstatus" from entity_contact_update('NOBODY', 'Joe', null, null, null, null, null, null, 'T') $$,
                  $$ values (-1) $$, 'a contact needs its entity');

-- Waybill numbering: drawn under a lock, never twice.
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', 'SEQUENTIAL', 'AC', 1, 999, 0, null, 'acme.rpt') $$,
                  $$ values (0) $$, 'waybill numbering is kept');
select results_eq($$ select next_seq from waybil_id_next('T', 'Y', 'ACME', '') union all
                     select next_seq from waybil_id_next('T', 'Y', 'ACME', '') $$,
                  $$ values ('AC001'::text), ('AC002') $$, 'numbers are drawn in sequence');
select results_eq($$ select next_seq from waybil_id_next('T', 'N', 'ACME', '') union all
                     select next_seq from waybil_id_next('T', 'N', 'ACME', '') $$,
                  $$ values ('AC003'::text), ('AC003') $$, 'N only shows the next number');
select results_eq($$ select "SQLstatus", sqlmsg2 from waybill_parameter_update('T', 'ACME', 'SEQUENTIAL', 'AC', 1, 999, 0, null, null) $$,
                  $$ values (1, 'Last Number kept at 2: waybill numbers were issued meanwhile.'::text) $$,
                  'a stale last number is not written back');
select results_eq($$ select next_seq from waybil_id_next('T', 'Y', 'ACME', '') $$, $$ values ('AC003'::text) $$,
                  'so the next number is new');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', 'SEQUENTIAL', 'AC', 1, 999, 1000, null, null) $$,
                  $$ values (-1) $$, 'a last number outside the range is refused');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', 'SEQUENTIAL', 'AC', 1, 999, 1, null, null) $$,
                  $$ values (1) $$, 'nor can a lower last number be set while the stored one lies in the range');
update entity set waybill_last = 0 where entity_code = 'ACME';
select results_eq($$ select next_seq from waybil_id_next('T', 'Y', 'ACME', '') $$, $$ values ('AC004'::text) $$,
                  'a reset last number still skips the numbers issued');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', 'SEQUENTIAL', 'AC', 2000, 2001, null, null, null) $$,
                  $$ values (0) $$, 'a new range');
select results_eq($$ select next_seq from waybil_id_next('T', 'Y', 'ACME', '') union all
                     select next_seq from waybil_id_next('T', 'Y', 'ACME', '') $$,
                  $$ values ('AC2000'::text), ('AC2001') $$, 'starts at its first number');
select throws_ok($$ select waybil_id_next('T', 'Y', 'ACME', '') $$, 'P0002',
                 'The waybill range of carrier ACME (2000 to 2001) is used up.', 'a used-up range is refused');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', 'RANDOM', 'R', 1, 20, null, null, null) $$,
                  $$ values (0) $$, 'random numbering');
select is((select count(distinct x) from (select waybil_id_next('T', 'Y', 'ACME', '') x from generate_series(1, 16)) y),
          16::bigint, 'random numbers never repeat (1 to 4 were issued before)');
select throws_ok($$ select waybil_id_next('T', 'Y', 'ACME', '') $$, 'P0002', null,
                 'and run out when the range is used');
select results_eq($$ select "SQLstatus", sqlmsg2 from waybill_parameter_update('T', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999999, 0,
                      'entity_master_get; drop table entity', null) $$,
                  $$ values (-1, 'entity_master_get; drop table entity: Error! Invalid procedure name.'::text) $$,
                  'an export procedure name that is no identifier is refused');
select results_eq($$ select "SQLstatus", sqlmsg from waybill_parameter_update('T', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999999, 0,
                      'entity_master_get', null) $$, $$ values (-1, 'Error! Export Procedure not allowed.'::text) $$,
                  'an existing procedure that is not listed is refused');
insert into procedure_allow_list (purpose, proc_name) values ('WAYBILL_EXPORT', 'entity_master_get');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999999, null,
                      'Entity_Master_Get', null) $$, $$ values (0) $$, 'a listed procedure is accepted');
insert into procedure_allow_list (purpose, proc_name) values ('WAYBILL_EXPORT', 'no_such_proc');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999999, 0,
                      'no_such_proc', null) $$, $$ values (-1) $$, 'a listed name that is no procedure is refused');
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'ACME', null, null, null, null, null, null, null) $$,
                  $$ values (0) $$, 'numbering switched off');
select throws_ok($$ select waybil_id_next('T', 'Y', 'ACME', '') $$, 'P0002',
                 'No waybill numbering is set for carrier ACME.', 'a carrier without numbering draws nothing');
select entity_master_update('T', 'SHIPPER1', null, null, 'A shipper', null, null, null, null, null, null, null, null, null,
                            null, null, null, null, 'SHIPPER', null);
select results_eq($$ select "SQLstatus" from waybill_parameter_update('T', 'SHIPPER1', 'SEQUENTIAL', null, 1, 9, 0, null, null) $$,
                  $$ values (-1) $$, 'only carriers number waybills');
select matches((select "SQLstatus" || ' ' || sqlmsg from entity_master_delete('ACME', 'T')),
               '^-1 Error! Entity is named by issued waybill \d+ \(its entity code\) and cannot be deleted\.$',
               'a carrier whose issued waybills are on record stays');
select ok((select count(*) from waybill_issued where entity_code = 'ACME') > 0, 'and its waybills with it');
delete from waybill_issued where entity_code = 'ACME';
select results_eq($$ select "SQLstatus" from entity_master_delete('ACME', 'T') $$, $$ values (0) $$,
                  'an entity nothing names is deleted');
select is((select count(*) from entity_contact where entity_code = 'ACME'), 0::bigint, 'with its contacts');

-- Equipment.
select results_eq($$ select "SQLstatus" from update_equipment('trk02', 'Van', 'TRUCK', null, null, 1000, 8, null, null, null,
                      null, null, null, null, null, 30, date '2026-03-01', null, 'T', null) $$, $$ values (0) $$,
                  'equipment is saved');
select results_eq($$ select next_maintain from get_equipment('TRUCK', 'TRK02') $$, $$ values (date '2026-03-31') $$,
                  'the next service follows the interval');
select is((select count(*) from get_equipment('ALL')), (select count(*) from equipment), 'ALL lists every type');
select results_eq($$ select "SQLstatus", sqlmsg from update_equipment('TRK03', null, null, null, null, null, null, null, null, null,
                      null, null, null, null, null, null, null, null, 'T', null) $$,
                  $$ values (-1, 'Please specify Equipment Type.'::text) $$, 'equipment needs a type');
select results_eq($$ select "SQLstatus" from delete_equipment('TRK01', 'T') $$, $$ values (-1) $$,
                  'a truck that a route uses is kept');
select results_eq($$ select "SQLstatus" from delete_equipment('TRK02', 'T') $$, $$ values (0) $$, 'a free one is deleted');

-- Employees.
select results_eq($$ select employee_code, nric, employee_name from employee_master_field_get('VANTREL') $$,
                  $$ values ('E001'::text, 'S1234567A'::text, 'Lim Wei Ming'::text), ('E002', 'S7654321B', 'Siti Rahmah'),
                            ('E011', null, 'Tan Mei Ling'), ('E012', null, 'Raj Kumar'), ('E013', null, 'System Administrator') $$,
                  'the employees of a company');
select results_eq($$ select "SQLstatus" from employee_master_update('T', 'VANTREL', 'E003', 'S1', 'New Hire', null, null, null,
                      null, null, null, null, null, null, null, null, date '1990-01-01', null, 'ACTIVE', 'new@x.example') $$,
                  $$ values (0) $$, 'an employee is created');
select results_eq($$ select "SQLstatus" from employee_master_job_update('VANTREL', 'E003', 'S1', 'PICKER', 'FULL TIME', 'Ops',
                      1850.50, 'MONTH', 'MONTHLY', date '2026-01-05', null, null, null, null, 'T') $$, $$ values (0) $$,
                  'and given job data');
select results_eq($$ select job_title, pay_rate, commence_date from employee_master_field_get('VANTREL', 'E003') $$,
                  $$ values ('PICKER'::text, 1850.50::numeric, date '2026-01-05') $$, 'read back');
select results_eq($$ select "SQLstatus" from employee_master_job_update('VANTREL', 'E003', null, null, null, null, -5, null,
                      null, null, null, null, null, null, 'T') $$, $$ values (-1) $$, 'a pay rate below zero is refused');
select results_eq($$ select "SQLstatus" from employee_master_job_update('VANTREL', 'E999', null, null, null, null, null, null,
                      null, null, null, null, null, null, 'T') $$, $$ values (-1) $$, 'job data needs the employee');
select results_eq($$ select "SQLstatus" from employee_master_update('T', null, 'E004', null, 'X', null, null, null, null, null,
                      null, null, null, null, null, null, null, null, null, null) $$, $$ values (-1) $$,
                  'an employee needs a company');

select * from finish();
rollback;
