-- Demo receipts: a purchase order waiting for receipt, an inbound shipment
-- with its container, a pending sales order, and a receipt in data entry with
-- two lines on one pallet each.

insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', '', 'CLIENT_PARAMETER', 'DEFAULT RCPTTYPE', 'NORMAL', 'N'),
  ('ACME', '', 'CLIENT_PARAMETER', 'CLEAR_CHECKIN', 'N', 'N'),
  ('ACME', '', 'CLIENT_PARAMETER', 'CLEAR_ITEMDATA', 'N', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;

insert into purchase_order (client, po_no, supplier, status, transport_mode, remarks) values
  ('ACME', 'PO-1001', 'SUNFOODS', 'WAITING', 'SEA', 'Monthly cereal and juice replenishment')
on conflict (client, po_no) do nothing;
insert into purchase_order_line (client, po_no, line_no, item_no, owner, uom, qty_ordered, qty_received, currency, unit_cost) values
  ('ACME', 'PO-1001', 1, 'CEREAL-500', 'ACME', 'CTN', 100, 0, 'SGD', 36.00),
  ('ACME', 'PO-1001', 2, 'JUICE-1L', 'ACME', 'CTN', 120, 0, 'SGD', 10.80),
  ('ACME', 'PO-1001', 3, 'RICE-5KG', 'ACME', 'BOX', 50, 0, 'SGD', 32.80)
on conflict (client, po_no, line_no) do nothing;

insert into shipment_master (client, direction, shipment_no, status, supplier, awb_no, bl_no, eta, vessel_flight, remarks) values
  ('ACME', 'IMPORT', 'SH00000001', 'OPEN', 'SUNFOODS', null, 'BL-778812', current_date + 3, 'MV ORIENT STAR', 'Reefer not needed')
on conflict (client, direction, shipment_no) do nothing;
insert into shipment_container (client, direction, shipment_no, container_no) values
  ('ACME', 'IMPORT', 'SH00000001', 'MSKU1234565')
on conflict do nothing;

insert into sales_order_master (client, order_no, customer, status, dlvr_code, dlvr_to, dlvr_street, dlvr_town,
                                dlvr_country, dlvr_postcode) values
  ('ACME', 'SO-5001', 'FAIRMART', 'PENDING', 'FAIRMART', 'FairMart Distribution Centre', '50 Jurong Gateway',
   'Singapore', 'SG', '608500')
on conflict (client, order_no) do nothing;

insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, receipt_date, supplier,
                            client_po_no, receipt_ref_no, status, loc_assign_flag, created_by) values
  ('ACME', 'RC00000001', 'IN01', 'WH01', 'NORMAL', current_date, 'SUNFOODS', 'PO-1001', 'INV-20451', 'DATA ENTRY',
   'SYSTEM', 'ADMIN')
on conflict (client, receipt_no) do nothing;
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, lot_no,
                            expiry_date, owner, created_by) values
  ('ACME', 'RC00000001', 1, 'A0000009010', 'CEREAL-500', 'CTN', 40, 480, 'A', 'L2701', date '2027-06-30', 'ACME', 'ADMIN'),
  ('ACME', 'RC00000001', 2, 'A0000009020', 'JUICE-1L', 'CTN', 60, 360, 'A', 'J2701', date '2027-03-31', 'ACME', 'ADMIN')
on conflict (client, receipt_no, line_no) do nothing;
update last_number_counter set last_number = 1 where seq_group = 'DEFAULT' and seq_code = 'RECEIPT' and last_number < 1;
