-- Demo for the notice, cross-dock and costing pages: an advance shipping
-- notice still in entry for the waiting purchase order, a sales order with an
-- open line for a cross-dock receipt, an exchange rate, and the client's
-- customs export.

insert into receipt_master (client, receipt_no, warehouse, receipt_station, receipt_type, receipt_date, supplier,
                            client_po_no, receipt_ref_no, status, asn_flag, loc_assign_flag, created_by) values
  ('ACME', 'RC90000001', 'WH01', 'IN01', 'NORMAL', current_date, 'SUNFOODS', 'PO-1001', 'ASN-7781', 'ASN ENTRY', 'Y',
   'SYSTEM', 'ADMIN')
on conflict (client, receipt_no) do nothing;
insert into receipt_asn_line (client, receipt_no, line_no, client_po_no, item_no, uom, qty, currency, unit_cost, grade,
                              lot_no, expiry_date, owner, carton_no, created_by) values
  ('ACME', 'RC90000001', 1, 'PO-1001', 'CEREAL-500', 'CTN', 20, 'SGD', 36.00, 'A', 'L2702', date '2027-07-31', 'ACME',
   'CT-0001', 'ADMIN')
on conflict (client, receipt_no, line_no) do nothing;

insert into sales_order_master (client, order_no, customer, status, warehouse, dlvr_code, dlvr_to, dlvr_street,
                                dlvr_town, dlvr_country, dlvr_postcode) values
  ('ACME', 'SO-5002', 'FAIRMART', 'PENDING', 'WH01', 'FAIRMART', 'FairMart Distribution Centre', '50 Jurong Gateway',
   'Singapore', 'SG', '608500')
on conflict (client, order_no) do nothing;
-- 30 cartons of 6, kept in loose units as an order line keeps them.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, input_uom, input_qty, grade) values
  ('ACME', 'SO-5002', 1, 'JUICE-1L', 'EA', 180, 'CTN', 30, 'A')
on conflict (client, order_no, line_no) do nothing;

insert into exchange_rate (client, currency, local_currency, effective_date, rate, created_by) values
  ('*', 'USD', 'SGD', date '2026-01-01', 1.3400, 'ADMIN'),
  ('*', 'MYR', 'SGD', date '2026-01-01', 0.2950, 'ADMIN')
on conflict do nothing;

insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', '', 'CLIENT_INTERFACE', 'CUSTOMS_RECEIPT', 'export_receipt_customs', 'N'),
  ('ACME', '', 'CLIENT_PARAMETER', 'EXPORT_RECEIPT', 'Y', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;
