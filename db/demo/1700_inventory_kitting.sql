-- Kitting demo: ACME's tea gift set (one mug and two tea tins) with its bill
-- of materials and component stock in the second warehouse WH02 (so that the
-- first warehouse's figures stay as the other demos know them), the kitting
-- zone "K" of WH02 (type WIP) with its station locations, and ACME's kitting
-- module set up.
insert into zone (warehouse, zone, description, zone_type, default_zone) values
  ('WH02', 'K', 'Kitting area', 'WIP', 'N')
on conflict (warehouse, zone) do nothing;
insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku)
select 'WH02', 'K-' || lpad(g::text, 2, '0'), 'K', 'K', 'FLOOR', 10, 20 from generate_series(1, 2) g
on conflict (warehouse, location) do nothing;
insert into station (warehouse, station, description, station_task, station_type) values
  ('WH02', 'KIT01', 'Kitting bench 1 (location K-01)', 'KITTING', 'KITTING')
on conflict (warehouse, station) do nothing;

insert into product_master (client, item_no, description, product_group, product_class, default_grade, currency,
                            retail_price)
values ('ACME', 'TEA-GIFT', 'Tea Gift Set (mug and two tea tins)', 'FOOD', 'SET', 'A', 'SGD', 24.00),
       ('ACME', 'KIT-MUG', 'Ceramic Mug', 'FOOD', null, 'A', 'SGD', 6.00),
       ('ACME', 'KIT-TEA', 'Green Tea Tin 100g', 'FOOD', null, 'A', 'SGD', 4.50)
on conflict (client, item_no) do nothing;
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'TEA-GIFT', 'EA', 1, 'EA', 1),
  ('ACME', 'KIT-MUG', 'EA', 1, 'EA', 1),
  ('ACME', 'KIT-TEA', 'EA', 1, 'EA', 1)
on conflict (client, item_no, packing) do nothing;

insert into bom_master (client, setcode, description, version, currency, status, created_by)
values ('ACME', 'TEA-GIFT', 'Tea Gift Set (mug and two tea tins)', '1', 'SGD', 'ACTIVE', 'DEMO')
on conflict (client, setcode) do nothing;
insert into bom_detail (client, setcode, line_no, item_no, uom, qty, unit_cost, created_by) values
  ('ACME', 'TEA-GIFT', 1, 'KIT-MUG', 'EA', 1, 2.50, 'DEMO'),
  ('ACME', 'TEA-GIFT', 2, 'KIT-TEA', 'EA', 2, 1.75, 'DEMO')
on conflict (client, setcode, line_no) do nothing;
update bom_master b set standard_cost = (select sum(d.qty * d.unit_cost) from bom_detail d
                                          where d.client = b.client and d.setcode = b.setcode)
 where b.client = 'ACME' and b.setcode = 'TEA-GIFT';

insert into pallet (pallet_no, warehouse, location, client, status) values
  ('A0000017010', 'WH02', 'F-019', 'ACME', 'ACTIVE'),
  ('A0000017020', 'WH02', 'F-020', 'ACME', 'ACTIVE')
on conflict (pallet_no) do nothing;
insert into stock (warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status)
select v.* from (values
  ('WH02', 'F-019', 'A0000017010', 'ACME', 'KIT-MUG', 'A', date '2026-09-01', 'EA', 40::numeric, 'AVAIL'),
  ('WH02', 'F-020', 'A0000017020', 'ACME', 'KIT-TEA', 'A', date '2026-09-01', 'EA', 60::numeric, 'AVAIL')
) as v(warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status)
where not exists (select 1 from stock s where s.pallet_no = v.pallet_no and s.item_no = v.item_no);

insert into client_parameter (client, second_key, param_group, param_code, param_value, param_desc, created_by)
values ('ACME', '', 'CLIENT_PARAMETER', 'KITTING', 'Y', 'Kitting module set up', 'DEMO')
on conflict (client, second_key, param_group, param_code) do nothing;
