begin;
select plan(8);

-- Cartons of the demo order DEMO-TL1 packed on pallet CS1 (stored CS10): CT-A
-- with 5 units, CT-B with 7; CT-C holds another order's units.
select set_config('wms.user_id', 'ADMIN', true);
insert into shipment_packing (client, shipment_no, warehouse, customer) values ('CORAL', 'SHCS1', 'WH01', 'STYLEHUB');
insert into shipment_packing_pallet (client, shipment_no, pallet_no) values ('CORAL', 'SHCS1', 'CS10');
insert into shipment_packing_carton (client, shipment_no, carton_no, pallet_no) values
  ('CORAL', 'SHCS1', 'CT-A', 'CS10'), ('CORAL', 'SHCS1', 'CT-B', 'CS10'), ('CORAL', 'SHCS1', 'CT-C', 'CS10');
insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, qty) values
  ('CORAL', 'SHCS1', 'CT-A', 'DEMO-TL1', 1, 'TEE-BASIC', 'PCS', 2),
  ('CORAL', 'SHCS1', 'CT-A', 'DEMO-TL1', 1, 'TEE-BASIC', 'PCS', 3),
  ('CORAL', 'SHCS1', 'CT-B', 'DEMO-TL1', 1, 'TEE-BASIC', 'PCS', 7),
  ('CORAL', 'SHCS1', 'CT-C', 'DEMO-TL2', 1, 'TEE-BASIC', 'PCS', 4);
select pg_temp.bind_as('CLERK1');

select is(pg_temp.as_worker($q$ select carton_no || ':' || qty || ':' || on_pallet
                                  from product_serial_pallet_carton_get('CORAL', 'DEMO-TL1', 'CS1') $q$),
  'CT-A:5:Y|CT-B:7:Y', 'the order''s cartons on the pallet, with the order''s quantity in each');
select is(pg_temp.as_worker($q$ select count(*) from product_serial_pallet_carton_get('CORAL', 'DEMO-TL1', 'CS2') $q$), '0',
  'none on another pallet');
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || sqlmsg
                                  from despatch_carton_pallet_update('X', 'CORAL', 'DEMO-TL1', 'CS1', 'CS2', 'CT-A') $q$),
  '0 Carton CT-A moved to pallet CS2.', 'a carton moves');
select is((select pallet_no from shipment_packing_carton where carton_no = 'CT-A'), 'CS20', 'stored with the suffix');
select is((select count(*)::int from shipment_packing_pallet where shipment_no = 'SHCS1' and pallet_no = 'CS20'), 1,
  'the destination pallet joins the packing');
select is(pg_temp.as_worker($q$ select "SQLstatus" from despatch_carton_pallet_update('X', 'CORAL', 'DEMO-TL1', 'CS1',
                                  'CS2', 'CT-A') $q$), '-1', 'a carton no longer on the source pallet is refused');
select is(pg_temp.as_worker($q$ select "SQLstatus" from despatch_carton_pallet_update('X', 'CORAL', 'DEMO-TL1', 'CS1',
                                  'CS2', 'CT-C') $q$), '-1', 'a carton of another order is refused');
select is(pg_temp.as_worker($q$ select "SQLstatus" from despatch_carton_pallet_update('X', 'CORAL', 'DEMO-TL1', 'CS1',
                                  'CS1', 'CT-B') $q$), '-1', 'the same pallet is refused');

select * from finish();
rollback;
