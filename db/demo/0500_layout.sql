-- Demo warehouse: stations, zones with their stations, aisle definitions and
-- the locations generated from them; equipment, a route with drops, postal
-- zones, streets, a carrier with a contact and two employees.
do $$
declare
  r record;
begin
  perform warehouses_update('ADMIN', 'DC01', 'WAREHOUSE', 'Harbour Distribution Centre', '12 Harbour Road', 'Block A',
                            'SG', '609431', '+65 6100 2000', '+65 6100 2001', null, 'YNY', 'ACTIVE', 'DC01', null,
                            'Singapore', null, 'Demo warehouse', 12000, null, null, 888, 123456, 0);
  perform tms_station_master_create('DC01', 'RECEIVE', 'CHECK-IN', 'CI', 1, 4, 3000, 2500, null, 1, 'ADMIN');
  perform tms_station_master_create('DC01', 'DESPATCH', 'DESPATCH', 'DS', 1, 4, 3000, 2500, null, 1, 'ADMIN');
  perform zones_update('ADMIN', 'DC01', 'AMB', 'Ambient storage', 'STORAGE', 200, 'W', 'Y', 15, 30, 60, 6000);
  perform zones_update('ADMIN', 'DC01', 'CHL', 'Chilled storage', 'STORAGE', null, null, 'N', 2, 8, 80, 1500);
  perform zones_update('ADMIN', 'DC01', 'PCK', 'Pick faces', 'PICK', 500, 'M', 'N', 15, 30, 60, 1000);
  for r in select z.zone from zone z where z.warehouse = 'DC01' loop
    if not exists (select 1 from zone_station s where s.warehouse = 'DC01' and s.zone = r.zone) then
      perform zone_station_update('DC01', r.zone, 'CHECK-IN', 'CI01', 'ADMIN', 'N');
      perform zone_station_update('DC01', r.zone, 'CHECK-IN', 'CI02', 'ADMIN', 'N');
      perform zone_station_update('DC01', r.zone, 'DESPATCH', 'DS01', 'ADMIN', 'N');
    end if;
  end loop;

  -- Three racked aisles of 12 bays, 4 levels and 2 slots, one chilled aisle
  -- and a pick-face aisle at ground level.
  if not exists (select 1 from aisle_definition a where a.warehouse = 'DC01') then
    perform update_location_setup2('ADMIN', 'DC01', 'A', 1, 12, 1, 4, 1, 2, 1800, 1300, 1200, 1700, 1200, 1100,
                                   1000, 1, 1, 'AMB', 'RACKS', 'N', 'A', 'Y');
    perform update_location_setup2('ADMIN', 'DC01', 'B', 1, 12, 1, 4, 1, 2, 1800, 1300, 1200, 1700, 1200, 1100,
                                   1000, 1, 1, 'AMB', 'RACKS', 'N', 'D', 'Y');
    perform update_location_setup2('ADMIN', 'DC01', 'C', 1, 12, 1, 4, 1, 2, 1800, 2600, 1200, 1700, 2500, 1100,
                                   2000, 2, 2, 'AMB', 'DDRACKS', 'Y', 'A', 'Y');
    perform update_location_setup2('ADMIN', 'DC01', 'D', 1, 8, 1, 3, 1, 2, 1800, 1300, 1200, 1700, 1200, 1100,
                                   800, 1, 1, 'CHL', 'RACKS', 'N', 'A', 'Y');
    perform update_location_setup2('ADMIN', 'DC01', 'P', 1, 20, 1, 1, 1, 4, 1200, 600, 800, 1100, 550, 750,
                                   300, 5, 1, 'PCK', 'SHELF', 'N', 'A', 'Y');
    update aisle_definition set gen_mark = 'Y' where warehouse = 'DC01';
    perform generate_locations('DC01', 'ADMIN');
  end if;

  perform update_equipment('TRK01', '10-tonne box truck', 'TRUCK', 'Tan Ah Kow', 'Bay 3', 10000, 40, 7200, 2400,
                           2500, 1200, date '2026-12-31', 'Harbour Insurance', 5000, date '2026-12-31', 90,
                           date '2026-01-05', 'Demo truck', 'ADMIN', 'HEAVY');
  perform update_equipment('VSL01', 'Harbour launch', 'VESSEL', 'Capt. Lim', 'Marina South', 3000, 40, null, null,
                           null, null, null, 'Marine Mutual', 20000, date '2026-10-31', 180, date '2026-01-10',
                           'Demo vessel', 'ADMIN', null);

  perform delivery_routes_master_update('ADMIN', 'R01', 'DC01', 'DS01', 'TRK01', '40', '60', '10000', '2',
                                        'East coast morning run');
  insert into customer_delivery (client, customer, delivery, delivery_name, street, town, post_code,
                                 country, warehouse)
  values ('DEMO', 'CUST01', 'MAIN', 'Sunrise Mart Bedok', '10 Bedok North Ave', 'Singapore', '460010', 'SG', 'DC01'),
         ('DEMO', 'CUST02', 'MAIN', 'Coastal Grocers', '2 Marine Parade', 'Singapore', '449282', 'SG', 'DC01'),
         ('DEMO', 'CUST03', 'MAIN', 'Eastside Pharmacy', '5 Tampines Ave', 'Singapore', '529510', 'SG', 'DC01'),
         ('DEMO', 'CUST03', 'STORE2', 'Eastside Pharmacy Simei', '3 Simei St', 'Singapore', '529894', 'SG', 'DC01')
  on conflict do nothing;
  if not exists (select 1 from customer_delivery where route = 'R01') then
    perform customer_delivery_route_update('ADMIN', 'DEMO', 'CUST01', 'MAIN', 'R01', '0');
    perform customer_delivery_route_update('ADMIN', 'DEMO', 'CUST02', 'MAIN', 'R01', '0');
  end if;
  perform post_code_delivery_zone_update('ADMIN', 'SG', '460010', 'R01');
  perform post_code_delivery_zone_update('ADMIN', 'SG', '449282', 'R01');
  perform crm_street_name_update('SG', 'BDN', 'Bedok North Avenue', 'S0101', 'ADMIN');
  perform crm_street_name_update('SG', 'MPR', 'Marine Parade Road', 'S0102', 'ADMIN');

  perform entity_master_update('ADMIN', 'FASTCOURIER', '888', '123457', 'Fast Courier Pte Ltd', '8 Loyang Way', null,
                               null, 'Singapore', null, 'SG', '508766', '+65 6200 3000', null, 'ops@fastcourier.example',
                               'Operations desk', '201912345K', 'Demo carrier', 'CARRIER', 5);
  if not exists (select 1 from entity where entity_code = 'FASTCOURIER' and waybill_id_method is not null) then
    perform waybill_parameter_update('ADMIN', 'FASTCOURIER', 'SEQUENTIAL', 'FC', 1, 999999, 0, null, 'waybill_fc.rpt');
  end if;
  perform entity_contact_update('FASTCOURIER', 'Mary Tan', 'Account Manager', '+65 6200 3011',
                                'mary.tan@fastcourier.example', '12 May', null, 'Main contact', 'ADMIN');

  perform employee_master_update('ADMIN', 'VANTREL', 'E001', 'S1234567A', 'Lim Wei Ming', '20 Jurong West St', null, null,
                                 'Singapore', null, 'SG', '640020', null, null, '+65 9100 0001', null, date '1985-03-14',
                                 null, 'ACTIVE', null);
  perform employee_master_job_update('VANTREL', 'E001', 'S1234567A', 'SUPERVISOR', 'FULL TIME', 'Operations', '3200',
                                     'MONTH', 'MONTHLY', date '2015-06-01', null, null, null, null, 'ADMIN');
  perform employee_master_update('ADMIN', 'VANTREL', 'E002', 'S7654321B', 'Siti Rahmah', '8 Pasir Ris Dr', null, null,
                                 'Singapore', null, 'SG', '510008', null, null, '+65 9100 0002', null, date '1992-11-02',
                                 null, 'ACTIVE', null);
end $$;

-- The demo users work in the main warehouse, where the demo's stock and
-- orders are: the screens that start in the signed-on user's warehouse
-- (inquiries, despatch, dashboards, location maintenance) open on them. A
-- demo database loaded before keeps no older default of the harbour centre.
update user_group set warehouse = 'WH01'
 where groupid in ('ADMINISTRATORS', 'SUPERVISORS', 'CLERKS', 'GUESTS') and coalesce(warehouse, '') in ('', 'DC01');
