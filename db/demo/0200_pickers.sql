-- Demo master data: one warehouse with zones, stations, locations and some
-- stock; a company; three clients with customers, suppliers and items.

insert into company (company, company_name, street, town, country, post_code, phone, currency) values
  ('VANTREL', 'Vantrel Demo Logistics Pte Ltd', '8 Harbour Drive', 'Singapore', 'SG', '117400', '+65 6000 1000', 'SGD'),
  ('VTMY', 'Vantrel Logistics Sdn Bhd', '12 Jalan Pelabuhan', 'Port Klang', 'MY', '42000', '+60 3 3000 2000', 'MYR')
on conflict (company) do nothing;

insert into warehouse (warehouse, description, facility_type, address, town, country, post_code, phone) values
  ('WH01', 'Main Warehouse', 'WAREHOUSE', '21 Tuas Avenue', 'Singapore', 'SG', '639500', '+65 6000 2100'),
  ('WH02', 'Overflow Warehouse', 'WAREHOUSE', '5 Pioneer Road', 'Singapore', 'SG', '628500', '+65 6000 2200')
on conflict (warehouse) do nothing;

insert into zone (warehouse, zone, description, zone_type, default_zone) values
  ('WH01', 'A', 'Reserve racking A', 'STORAGE', 'Y'),
  ('WH01', 'B', 'Reserve racking B', 'STORAGE', 'N'),
  ('WH01', 'P', 'Pick faces', 'PICK', 'N'),
  ('WH01', 'Q', 'Quarantine', 'NONPICK', 'N'),
  ('WH02', 'F', 'Floor storage', 'STORAGE', 'Y')
on conflict (warehouse, zone) do nothing;

insert into station (warehouse, station, description, station_task, station_type) values
  ('WH01', 'IN01', 'Receiving dock 1', 'RECEIVING', 'CHECK-IN'),
  ('WH01', 'IN02', 'Receiving dock 2', 'RECEIVING', 'CHECK-IN'),
  ('WH01', 'OUT01', 'Despatch bay 1', 'DESPATCH', 'DESPATCH'),
  ('WH01', 'OUT02', 'Despatch bay 2', 'DESPATCH', 'DESPATCH')
on conflict (warehouse, station) do nothing;

-- Racking A and B: aisles 01-02, bays 01-05, levels 1-3; pick faces P-01-01..10; quarantine Q-01..03.
insert into location (warehouse, location, zone, aisle, bay, level_no, storage, height, width, depth, weight, pallet_unit, multi_sku)
select 'WH01', z || a || '-' || b || '-' || l, z, z || a, b, l::text, 'RACK', 1500, 1200, 1000, 1000, 1, 1
from unnest(array['A', 'B']) z, unnest(array['01', '02']) a,
     (select lpad(g::text, 2, '0') b from generate_series(1, 5) g) bays, generate_series(1, 3) l
on conflict (warehouse, location) do nothing;
insert into location (warehouse, location, zone, aisle, bay, level_no, storage, pallet_unit, multi_sku)
select 'WH01', 'P-01-' || lpad(g::text, 2, '0'), 'P', 'P01', lpad(g::text, 2, '0'), '1', 'PICKFACE', 1, 1
from generate_series(1, 10) g
on conflict (warehouse, location) do nothing;
insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku)
select 'WH01', 'Q-' || lpad(g::text, 2, '0'), 'Q', 'Q', 'FLOOR', 4, 10 from generate_series(1, 3) g
on conflict (warehouse, location) do nothing;
insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku)
select 'WH02', 'F-' || lpad(g::text, 3, '0'), 'F', 'F', 'FLOOR', 10, 10 from generate_series(1, 20) g
on conflict (warehouse, location) do nothing;

insert into client_master (client, client_name, company, contact_person, street, town, country, post_code, phone,
                           email, currency, costing, pallet_seq, pallet_length, pallet_alpha, seq_group) values
  ('ACME', 'Acme Consumer Goods', 'VANTREL', 'Alice Tan', '1 Kallang Way', 'Singapore', 'SG', '349100',
   '+65 6100 0001', 'ops@acme.example', 'SGD', 'B', 0, 10, 'A', 'DEFAULT'),
  ('BETA', 'Beta Electronics', 'VANTREL', 'Bala Kumar', '9 Science Park Road', 'Singapore', 'SG', '117600',
   '+65 6100 0002', 'logistics@beta.example', 'SGD', 'R', 0, 10, 'B', 'DEFAULT'),
  ('CORAL', 'Coral Apparel', 'VTMY', 'Chen Wei', '3 Jalan Ampang', 'Kuala Lumpur', 'MY', '50450',
   '+60 3 2100 0003', 'wh@coral.example', 'MYR', 'S', 0, 10, 'C', 'DEFAULT')
on conflict (client) do nothing;

insert into client_warehouse (client, warehouse, default_flag) values
  ('ACME', 'WH01', 'Y'), ('ACME', 'WH02', 'N'), ('BETA', 'WH01', 'Y'), ('CORAL', 'WH01', 'Y')
on conflict (client, warehouse) do nothing;

insert into customer_master (client, customer, customer_name, street, town, country, post_code, phone, customer_group) values
  ('ACME', 'FAIRMART', 'FairMart Supermarkets', '50 Jurong Gateway', 'Singapore', 'SG', '608500', '+65 6200 0001', 'RETAIL'),
  ('ACME', 'GROCERLY', 'Grocerly Online', '2 Ubi View', 'Singapore', 'SG', '408500', '+65 6200 0002', 'ONLINE'),
  ('ACME', 'HOMEPLUS', 'HomePlus Stores', '80 Marine Parade', 'Singapore', 'SG', '449200', '+65 6200 0003', 'RETAIL'),
  ('BETA', 'CIRCUITCO', 'Circuit Co', '15 Woodlands Loop', 'Singapore', 'SG', '738300', '+65 6200 0004', 'TRADE'),
  ('CORAL', 'STYLEHUB', 'Style Hub', '7 Orchard Road', 'Singapore', 'SG', '238800', '+65 6200 0005', 'RETAIL')
on conflict (client, customer) do nothing;

insert into customer_delivery (client, customer, delivery, delivery_name, street, town, country, post_code) values
  ('ACME', 'FAIRMART', 'FAIRMART', 'FairMart Distribution Centre', '50 Jurong Gateway', 'Singapore', 'SG', '608500'),
  ('ACME', 'FAIRMART', 'FM-EAST', 'FairMart Tampines', '1 Tampines Central', 'Singapore', 'SG', '529500')
on conflict (client, customer, delivery) do nothing;

insert into supplier_master (client, supplier, supplier_name, town, country, status) values
  ('ACME', 'SUNFOODS', 'Sun Foods Manufacturing', 'Johor Bahru', 'MY', 'APPROVED'),
  ('ACME', 'PACKWELL', 'Packwell Packaging', 'Singapore', 'SG', 'APPROVED'),
  ('ACME', 'OLDSUPPLY', 'Old Supply Trading', 'Singapore', 'SG', 'BLOCKED'),
  ('BETA', 'SHENZHENX', 'Shenzhen X Components', 'Shenzhen', 'CN', 'APPROVED'),
  ('CORAL', 'WEAVERS', 'Weavers Textile', 'Penang', 'MY', 'APPROVED')
on conflict (client, supplier) do nothing;

insert into client_stockowner (client, stock_owner, owner_name) values
  ('ACME', 'ACME', 'Acme Consumer Goods'),
  ('ACME', 'FAIRMART', 'FairMart Supermarkets (consignment)')
on conflict (client, stock_owner) do nothing;

insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', '', 'BILL GROUP', 'STANDARD', 'Standard rates', 'Y'),
  ('ACME', '', 'BILL GROUP', 'COLD', 'Cold room rates', 'N'),
  ('ACME', '', 'CLIENT_PARAMETER', 'DEFAULT_LOCATION_ASSIGN', 'SYSTEM', 'N'),
  ('ACME', '', 'CLIENT_PARAMETER', 'GST_PERCENT', '9', 'N'),
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DEFAULT_SO_GRADE', 'A', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;

insert into product_master (client, item_no, description, product_group, default_grade, currency, retail_price,
                            landed_price, lot_no, expiry_dt, batch_no, item_size, item_color, serial_no, dual_uom, bonded_flag) values
  ('ACME', 'CEREAL-500', 'Crunchy Oat Cereal 500g', 'FOOD', 'A', 'SGD', 5.90, 3.10, 'Y', 'Y', 'N', 'N', 'N', 'N', 'Y', 'N'),
  ('ACME', 'JUICE-1L', 'Orange Juice 1L', 'DRINKS', 'A', 'SGD', 3.50, 1.80, 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'N'),
  ('ACME', 'RICE-5KG', 'Jasmine Rice 5kg', 'FOOD', 'A', 'SGD', 12.80, 8.20, 'N', 'N', 'Y', 'N', 'N', 'N', 'N', 'N'),
  ('ACME', 'SUGAR-BULK', 'Cane Sugar Bulk', 'FOOD', 'A', 'SGD', 2.20, 1.10, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
  ('BETA', 'USB-C-1M', 'USB-C Cable 1m', 'CABLES', 'A', 'SGD', 9.90, 2.50, 'N', 'N', 'N', 'N', 'N', 'T', 'N', 'N'),
  ('BETA', 'PWR-65W', '65W Power Adapter', 'POWER', 'A', 'SGD', 39.00, 14.00, 'N', 'N', 'Y', 'N', 'N', 'T', 'N', 'Y'),
  ('CORAL', 'TEE-BASIC', 'Basic Cotton Tee', 'TOPS', 'A', 'MYR', 29.00, 9.00, 'N', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N')
on conflict (client, item_no) do nothing;
update product_master set status = 'INACTIVE' where client = 'ACME' and item_no = 'SUGAR-BULK' and status = 'ACTIVE';

insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'CEREAL-500', 'PALLET', 40, 'CTN', 1), ('ACME', 'CEREAL-500', 'CTN', 12, 'EA', 2), ('ACME', 'CEREAL-500', 'EA', 1, 'EA', 3),
  ('ACME', 'JUICE-1L', 'PALLET', 60, 'CTN', 1), ('ACME', 'JUICE-1L', 'CTN', 6, 'EA', 2), ('ACME', 'JUICE-1L', 'EA', 1, 'EA', 3),
  ('ACME', 'RICE-5KG', 'PALLET', 50, 'BOX', 1), ('ACME', 'RICE-5KG', 'BOX', 4, 'EA', 2), ('ACME', 'RICE-5KG', 'EA', 1, 'EA', 3),
  ('ACME', 'SUGAR-BULK', 'PALLET', 1000, 'KG', 1), ('ACME', 'SUGAR-BULK', 'KG', 1, 'KG', 2),
  ('BETA', 'USB-C-1M', 'CTN', 100, 'PCS', 1), ('BETA', 'USB-C-1M', 'PCS', 1, 'PCS', 2),
  ('BETA', 'PWR-65W', 'CTN', 20, 'PCS', 1), ('BETA', 'PWR-65W', 'PCS', 1, 'PCS', 2),
  ('CORAL', 'TEE-BASIC', 'CTN', 48, 'PCS', 1), ('CORAL', 'TEE-BASIC', 'PCS', 1, 'PCS', 2)
on conflict (client, item_no, packing) do nothing;

insert into product_barcode (client, barcode, item_no, pack_uom, unit_equivalent, item_size, item_color, ctn_grade) values
  ('ACME', '8880000000017', 'CEREAL-500', 'EA', 1, null, null, null),
  ('ACME', '18880000000014', 'CEREAL-500', 'CTN', 12, null, null, 'A'),
  ('ACME', '8880000000024', 'JUICE-1L', 'EA', 1, null, null, null),
  ('BETA', '6900000000011', 'USB-C-1M', 'PCS', 1, null, null, null),
  ('CORAL', '9550000000015', 'TEE-BASIC', 'PCS', 1, 'M', 'BLACK', null),
  ('CORAL', '19550000000012', 'TEE-BASIC', 'CTN', 48, 'L', 'WHITE', 'A')
on conflict (client, barcode) do nothing;

insert into item_attribute (client, item_no, attribute_kind, attribute_value, seq_no) values
  ('CORAL', 'TEE-BASIC', 'SIZE', 'S', 1), ('CORAL', 'TEE-BASIC', 'SIZE', 'M', 2), ('CORAL', 'TEE-BASIC', 'SIZE', 'L', 3),
  ('CORAL', 'TEE-BASIC', 'COLOR', 'BLACK', 1), ('CORAL', 'TEE-BASIC', 'COLOR', 'WHITE', 2),
  ('CORAL', 'TEE-BASIC', 'CLASS', 'STD', 1)
on conflict do nothing;

-- Pallets (stored IDs end in the check suffix "0") and their stock.
insert into pallet (pallet_no, warehouse, location, client, status) values
  ('A0000000010', 'WH01', 'A01-01-1', 'ACME', 'ACTIVE'),
  ('A0000000020', 'WH01', 'A01-01-2', 'ACME', 'ACTIVE'),
  ('A0000000030', 'WH01', 'P-01-01', 'ACME', 'ACTIVE'),
  ('A0000000040', 'WH01', 'Q-01', 'ACME', 'ACTIVE'),
  ('B0000000010', 'WH01', 'B01-01-1', 'BETA', 'ACTIVE')
on conflict (pallet_no) do nothing;
update client_master set pallet_seq = 4 where client = 'ACME' and pallet_seq < 4;
update client_master set pallet_seq = 1 where client = 'BETA' and pallet_seq < 1;

insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, packing, qty, qty_reserved, stock_status)
select v.* from (values
  ('WH01', 'A01-01-1', 'A0000000010', 'ACME', 'CEREAL-500', 'A', 'L2601', date '2027-01-31', 'ACME', 'EA', 480::numeric, 0::numeric, 'AVAIL'),
  ('WH01', 'A01-01-2', 'A0000000020', 'ACME', 'CEREAL-500', 'A', 'L2602', date '2027-02-28', 'ACME', 'EA', 480, 120, 'AVAIL'),
  ('WH01', 'P-01-01', 'A0000000030', 'ACME', 'CEREAL-500', 'A', 'L2601', date '2027-01-31', 'ACME', 'EA', 60, 0, 'AVAIL'),
  ('WH01', 'Q-01', 'A0000000040', 'ACME', 'JUICE-1L', 'QA', 'J2601', date '2026-09-30', 'ACME', 'EA', 360, 0, 'HOLD'),
  ('WH01', 'B01-01-1', 'B0000000010', 'BETA', 'USB-C-1M', 'A', null, null::date, null, 'PCS', 1000, 0, 'AVAIL')
) as v(warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, packing, qty, qty_reserved, stock_status)
where not exists (select 1 from stock s where s.pallet_no = v.pallet_no and s.item_no = v.item_no);
