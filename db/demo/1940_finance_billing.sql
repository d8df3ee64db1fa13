-- A month to bill: ACME's November 2026 under its active quotation QT-ACME-01
-- (storage of the pallets held since September, a receipt checked in on
-- 5 November, 200 cartons labelled on 12 November, the monthly fee); the
-- warehouse cost facts and 2026 costs of WH01, ACME's job rates and the
-- billing company's bank accounts.

insert into receipt_master (client, receipt_no, warehouse, receipt_station, receipt_type, receipt_date, supplier,
                            receipt_ref_no, status, checked_in_by, checked_in_at, created_by) values
  ('ACME', 'RC-BILL-1105', 'WH01', 'IN01', 'NORMAL', date '2026-11-05', 'SUNFOODS', 'BILL-DEMO', 'CLOSED', 'ADMIN',
   timestamptz '2026-11-05 10:00+08', 'DEMO')
on conflict (client, receipt_no) do nothing;
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, status,
                            created_by) values
  ('ACME', 'RC-BILL-1105', 1, 'A0000019010', 'CEREAL-500', 'EA', 240, 240, 'A', 'RECEIVED', 'DEMO'),
  ('ACME', 'RC-BILL-1105', 2, 'A0000019020', 'CEREAL-500', 'EA', 240, 240, 'A', 'RECEIVED', 'DEMO'),
  ('ACME', 'RC-BILL-1105', 3, 'A0000019030', 'CEREAL-500', 'EA', 120, 120, 'A', 'RECEIVED', 'DEMO')
on conflict (client, receipt_no, line_no) do nothing;

insert into value_add_activity (client, ref_no, billing_group, bill_code, description, uom, qty, status, created_by,
                                created_at)
select 'ACME', 'VA-BILL-01', 'STANDARD', 'ADHOC-LABEL', 'Labelling on request', 'CTN', 200, 'WAITING', 'DEMO',
       timestamptz '2026-11-12 14:00+08'
 where not exists (select 1 from value_add_activity v where v.client = 'ACME' and v.ref_no = 'VA-BILL-01');

insert into warehouse_cost_profile (warehouse, warehouse_area, num_pallet, usage_percent, pallet_height, pallet_depth,
                                    pallet_width) values
  ('WH01', 100, 40, 80, 1500, 1000, 1000)
on conflict (warehouse) do nothing;
insert into warehouse_cost (warehouse, cost_kind, year_zone, whse_cost_code, whse_cost_descr, whse_cost_group, amount,
                            simulation, updated_by) values
  ('WH01', 'WAREHOUSE', '2026', 'RENT', 'Warehouse rent', 'STORAGE', 600, 650, 'DEMO'),
  ('WH01', 'WAREHOUSE', '2026', 'UTILITIES', 'Power and water', 'STORAGE', 360, null, 'DEMO'),
  ('WH01', 'WAREHOUSE', '2026', 'STAFF', 'Warehouse staff', 'HANDLING', 960, null, 'DEMO'),
  ('WH01', 'COSTING', 'A', 'RENT', 'Warehouse rent', 'STORAGE', 600, null, 'DEMO'),
  ('WH01', 'COSTING', 'A', 'UTILITIES', 'Power and water', 'STORAGE', 360, null, 'DEMO'),
  ('WH01', 'COSTING', 'A', 'STAFF', 'Warehouse staff', 'HANDLING', 960, null, 'DEMO')
on conflict (warehouse, cost_kind, year_zone, whse_cost_code) do nothing;

insert into job_rate_detail (client, line_no, service_code, service_provider, uom, unit_rate, valid_till, created_by) values
  ('ACME', 1, 'FORKLIFT', 'LIFTCO', 'HR', 45, date '2027-12-31', 'DEMO'),
  ('ACME', 2, 'FORKLIFT', 'LIFTCO', 'KG', 0.02, date '2027-12-31', 'DEMO')
on conflict (client, line_no) do nothing;

insert into acc_bank_account (company, bank_code, acct_no, currency, amount) values
  ('VANTREL', 'DBS', '001-234567-8', 'SGD', 25000),
  ('VANTREL', 'DBS', '001-234567-9', 'USD', 4000),
  ('VANTREL', 'OCBC', '501-998877-0', 'SGD', 12000)
on conflict (company, bank_code, acct_no) do nothing;
