-- Stock to move: a dated pallet, serial-tracked units and bonded stock.
update system_config set cfg_value = 'BD' where cfg_code = 'BONDED PREFIX' and coalesce(cfg_value, '') = '';

insert into pallet (pallet_no, warehouse, location, client, status) values
  ('C0000009010', 'WH01', 'A01-02-1', 'CORAL', 'ACTIVE'),
  ('B0000009020', 'WH01', 'A01-02-2', 'BETA', 'ACTIVE'),
  ('B0000009010', 'WH01', 'B01-02-1', 'BETA', 'ACTIVE')
on conflict (pallet_no) do nothing;

insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, production_date,
                   receipt_date, item_size, item_color, item_class, packing, qty, stock_status, custom_lot)
select v.* from (values
  ('WH01', 'A01-02-1', 'C0000009010', 'CORAL', 'TEE-BASIC', 'A', 'T2610', date '2027-06-30', date '2026-06-30',
   date '2026-07-15', 'M', 'BLACK', 'STD', 'PCS', 20::numeric, 'AVAIL', null),
  ('WH01', 'A01-02-2', 'B0000009020', 'BETA', 'PWR-65W', 'BD', null, null, null,
   date '2026-05-20', null, null, null, 'PCS', 50, 'AVAIL', 'CL260520'),
  ('WH01', 'B01-02-1', 'B0000009010', 'BETA', 'USB-C-1M', 'A', null, null, null,
   date '2026-08-01', null, null, null, 'PCS', 10, 'AVAIL', null)
) as v(warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, production_date,
       receipt_date, item_size, item_color, item_class, packing, qty, stock_status, custom_lot)
where not exists (select 1 from stock s where s.pallet_no = v.pallet_no and s.item_no = v.item_no);

insert into stock_serial (client, item_no, serial_no, stock_id, created_by)
select 'BETA', 'USB-C-1M', 'SN' || lpad(g::text, 4, '0'), s.stock_id, 'DEMO'
  from stock s, generate_series(1, 10) g
 where s.pallet_no = 'B0000009010' and s.item_no = 'USB-C-1M'
on conflict do nothing;
