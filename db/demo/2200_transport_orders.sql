-- Demo transport: the load and unload points of ACME and CORAL (their
-- warehouse WH01 and a customer's distribution centre) and CORAL's transport
-- order TO-DEMO-01 from one to the other with two charged lines, released and
-- served as a fleet job by the demo truck TRK01 with its driver DRV01.
insert into transport_point (client, point_code, point_name, address1, address2, town, state, country, post_code,
                             phone, contact_person) values
  ('ACME', 'WH01', 'Acme Main Warehouse', '12 Tuas Avenue 3', 'Gate 2', 'Singapore', null, 'SG', '639412',
   '+65 6000 1000', 'Daniel Koh'),
  ('ACME', 'FAIRMART-DC', 'Fairmart Distribution Centre', '8 Jurong Port Road', 'Dock 4', 'Singapore', null, 'SG',
   '619093', '+65 6000 3000', 'Mei Lin'),
  ('ACME', 'MISCELLANEOUS', 'Miscellaneous delivery point', null, null, null, null, 'SG', null, null, null),
  ('CORAL', 'WH01', 'Coral Warehouse WH01', '12 Tuas Avenue 3', 'Gate 5', 'Singapore', null, 'SG', '639412',
   '+65 6000 1005', 'Aida Rahman'),
  ('CORAL', 'STYLEHUB-DC', 'Style Hub Store Receiving', '7 Orchard Road', 'Loading bay B1', 'Singapore', null, 'SG',
   '238800', '+65 6200 0005', 'Grace Ong')
on conflict (client, point_code) do nothing;

insert into sales_transport_order (client, order_no, transport_order, order_type, order_date, status, client_ref,
    src_code, src_name, src_address1, src_address2, src_town, src_country, src_postcode, src_phone, src_contact,
    dest_code, dest_name, dest_address1, dest_address2, dest_town, dest_country, dest_postcode, dest_phone,
    dest_contact, ship_mode, vehicle_no, driver, carrier, currency, etd_date, etd_time, eta_date, eta_time,
    ship_instruction, delivery_type, delivery_priority, labor_flag, released_by, released_at)
values ('CORAL', null, 'TO-DEMO-01', 'DELIVERY', date '2026-12-10', 'WAITING', 'PO-CORAL-7781',
    'WH01', 'Coral Warehouse WH01', '12 Tuas Avenue 3', 'Gate 5', 'Singapore', 'SG', '639412', '+65 6000 1005', 'Aida Rahman',
    'STYLEHUB-DC', 'Style Hub Store Receiving', '7 Orchard Road', 'Loading bay B1', 'Singapore', 'SG', '238800',
    '+65 6200 0005', 'Grace Ong', 'ROAD', 'TRK01', 'DRV01', 'VANTREL FLEET', 'SGD', date '2026-12-15', '08:00',
    date '2026-12-15', '12:00', 'Call the dock an hour ahead.', 'STANDARD', 'NORMAL', 'N', 'ADMIN',
    timestamptz '2026-12-10 09:00+08')
on conflict (client, transport_order) do nothing;

insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, bill_description, qty,
    height, depth, width, volume, weight, uom, unit_price, gst_rate, amount, gst_amount, line_status) values
  ('CORAL', 'TO-DEMO-01', 1, 'STANDARD', 'HANDLING-OUT', 'Outbound handling', 10, 1200, 1000, 800, 0.96, 250, 'PLT',
   0.80, 9, 8.00, 0.72, 'WAITING'),
  ('CORAL', 'TO-DEMO-01', 2, 'STANDARD', 'ADHOC-LABEL', 'Labelling', 40, 300, 400, 200, 0.024, 5, 'CTN',
   0.15, 9, 6.00, 0.54, 'WAITING')
on conflict (client, transport_order, line_no) do nothing;
update sales_transport_order t set total_amount = 14.00, gst_amount = 1.26
 where t.client = 'CORAL' and t.transport_order = 'TO-DEMO-01';

insert into fleet_job_assignment (client, transport_order, vehicle_no, driver, etd_date, etd_time, eta_date, eta_time,
                                  assigned_by, assigned_at)
select 'CORAL', 'TO-DEMO-01', 'TRK01', 'DRV01', date '2026-12-15', '08:00', date '2026-12-15', '12:00', 'ADMIN',
       timestamptz '2026-12-10 09:30+08'
 where not exists (select 1 from fleet_job_assignment a where a.client = 'CORAL' and a.transport_order = 'TO-DEMO-01');
