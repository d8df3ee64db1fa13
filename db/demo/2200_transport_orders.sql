-- Demo transport: the load and unload points of ACME and CORAL (their
-- warehouse WH01 and a customer's distribution centre) and CORAL's transport
-- order TO-DEMO-01 from one to the other with two charged lines, released and
-- served as a fleet job by the demo truck TRK01 with its driver DRV01. Its
-- lines take the transport services quoted for CORAL (QT-CORAL-01 of VTMY, in
-- its currency), as the order screen's service code list offers them.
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
    '+65 6200 0005', 'Grace Ong', 'ROAD', 'TRK01', 'DRV01', 'VANTREL FLEET', 'MYR', date '2026-12-15', '08:00',
    date '2026-12-15', '12:00', 'Call the dock an hour ahead.', 'STANDARD', 'NORMAL', 'N', 'ADMIN',
    timestamptz '2026-12-10 09:00+08')
on conflict (client, transport_order) do nothing;

insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, bill_description, qty,
    height, depth, width, volume, weight, uom, unit_price, gst_rate, amount, gst_amount, line_status) values
  ('CORAL', 'TO-DEMO-01', 1, 'STANDARD', 'TRUCKING', 'Local trucking', 1, 1200, 1000, 800, 0.96, 250, 'TRIP',
   180.00, 9, 180.00, 16.20, 'WAITING'),
  ('CORAL', 'TO-DEMO-01', 2, 'STANDARD', 'DELIVERY-KG', 'Delivery by weight', 250, 300, 400, 200, 0.024, 250, 'KG',
   0.20, 9, 50.00, 4.50, 'WAITING')
-- A demo loaded before keeps its order, its lines now of the quoted services.
on conflict (client, transport_order, line_no) do update
  set bill_code = excluded.bill_code, bill_description = excluded.bill_description, qty = excluded.qty,
      uom = excluded.uom, weight = excluded.weight, unit_price = excluded.unit_price, amount = excluded.amount,
      gst_amount = excluded.gst_amount
  where transport_order_line.bill_code in ('HANDLING-OUT', 'ADHOC-LABEL');
update sales_transport_order t set currency = 'MYR', total_amount = 230.00, gst_amount = 20.70
 where t.client = 'CORAL' and t.transport_order = 'TO-DEMO-01'
   and not exists (select 1 from transport_order_line l where l.client = t.client and l.transport_order = t.transport_order
                     and l.bill_code not in ('TRUCKING', 'DELIVERY-KG'));

insert into fleet_job_assignment (client, transport_order, vehicle_no, driver, etd_date, etd_time, eta_date, eta_time,
                                  assigned_by, assigned_at)
select 'CORAL', 'TO-DEMO-01', 'TRK01', 'DRV01', date '2026-12-15', '08:00', date '2026-12-15', '12:00', 'ADMIN',
       timestamptz '2026-12-10 09:30+08'
 where not exists (select 1 from fleet_job_assignment a where a.client = 'CORAL' and a.transport_order = 'TO-DEMO-01');
