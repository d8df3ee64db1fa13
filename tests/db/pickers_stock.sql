begin;
select plan(13);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select qoh, qty_avail, qty_reserved, qty_rcvg from compute_item_stock2('ACME', 'CEREAL-500') $$,
  $$ values (1044::numeric, 1020::numeric, 5::numeric, 480::numeric) $$,
  'figures of the demo stock (DEMO-PACK1''s 24 picked are on hand, not available; 5 held for WO-KPI-DEMO2; '
  || 'receipt RC00000001''s 480 in data entry are being received)');

-- A receipt checks a pallet in: it is being received until it is put away.
insert into pallet (pallet_no, warehouse, client) values ('A0000000990', 'WH01', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status, receipt_no)
values ('WH01', null, 'A0000000990', 'ACME', 'CEREAL-500', 'A', 'L2603', 'EA', 240, 'RECEIVING', 'RC0001');
select results_eq($$ select qoh, qty_rcvg from compute_item_stock2('ACME', 'CEREAL-500') $$,
  $$ values (1044::numeric, 720::numeric) $$, 'stock being received is counted apart (with the receipt in data entry)');
update stock set stock_status = 'AVAIL', location = 'A02-01-1' where pallet_no = 'A0000000990';
select results_eq($$ select qoh, qty_avail, qty_rcvg from compute_item_stock2('ACME', 'CEREAL-500') $$,
  $$ values (1284::numeric, 1260::numeric, 480::numeric) $$, 'after putaway it is on hand and available');
select results_eq($$ select qoh from compute_item_stock2('ACME', 'CEREAL-500', null, 'L2603') $$,
  $$ values (240::numeric) $$, 'criteria narrow the figures');
select results_eq($$ select qty_non_pick from compute_item_stock2('ACME', 'JUICE-1L') $$, $$ values (0::numeric) $$,
  'held stock is not available');
select is_empty($$ select * from compute_item_stock2('ACME', 'NO-ITEM') $$, 'an unknown item gives no row');

-- A pallet recorded in two locations answers both.
insert into stock (warehouse, location, pallet_no, client, item_no, packing, qty)
values ('WH01', 'A02-01-2', 'A0000000990', 'ACME', 'CEREAL-500', 'EA', 10);
select results_eq($$ select location from get_exist_pallet_location('WH01', 'A0000000990') $$,
  $$ values ('A02-01-1'::text), ('A02-01-2') $$, 'every location of a pallet');

-- A pallet that holds no stock in the warehouse answers its own location; one
-- that does answers where its stock stands, never its own row besides.
insert into pallet (pallet_no, warehouse, location, client) values
  ('A0000000970', 'WH01', 'A03-01-1', 'ACME'), ('A0000000980', 'WH01', 'A03-01-2', 'ACME');
update pallet set location = 'A03-01-3' where pallet_no = 'A0000000990';
select results_eq($$ select location, "SQLstatus" from get_exist_pallet_location('WH01', 'A0000000970') $$,
  $$ values ('A03-01-1'::text, 100) $$, 'an empty pallet answers its own location');
insert into stock (warehouse, location, pallet_no, client, item_no, packing, qty)
values ('WH01', 'A02-01-1', 'A0000000980', 'ACME', 'CEREAL-500', 'EA', 0);
select results_eq($$ select location from get_exist_pallet_location('WH01', 'A0000000980') $$,
  $$ values ('A03-01-2'::text) $$, 'a pallet whose stock is used up answers its own location');
select results_eq($$ select location from get_exist_pallet_location('WH01', 'A0000000990') $$,
  $$ values ('A02-01-1'::text), ('A02-01-2') $$, 'a pallet in stock answers its stock''s locations only');

-- Why the putaway lookup leaves out a location typed: each reason the
-- lookup has, said; an offered location and one that is no location of the
-- warehouse give none (the latter is simply not found).
insert into location (warehouse, location, zone, storage, pallet_unit, multi_sku, status, pick_hold, bonded) values
  ('WH01', 'T-FULL', 'A', 'RACK', 1, 1, 'AVAIL', 'N', 'N'), ('WH01', 'T-MIXED', 'A', 'RACK', 3, 1, 'AVAIL', 'N', 'N'),
  ('WH01', 'T-HOLD', 'A', 'RACK', 1, 1, 'AVAIL', 'Y', 'N'), ('WH01', 'T-DMG', 'A', 'RACK', 1, 1, 'DAMAGED', 'N', 'N'),
  ('WH01', 'T-FREE', 'A', 'RACK', 2, 2, 'AVAIL', 'N', 'N');
insert into pallet (pallet_no, warehouse, client) values
  ('A0000000960', 'WH01', 'ACME'), ('A0000000961', 'WH01', 'ACME'), ('A0000000962', 'WH01', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, packing, qty) values
  ('WH01', 'T-FULL', 'A0000000960', 'ACME', 'CEREAL-500', 'EA', 5),
  ('WH01', 'T-MIXED', 'A0000000961', 'ACME', 'JUICE-1L', 'EA', 5),
  ('WH01', 'T-FREE', 'A0000000962', 'ACME', 'JUICE-1L', 'EA', 5);
select results_eq($$ select l, (select refusal from get_item_putaway_location_refusal('ACME', 'CEREAL-500', 'WH01', l, 'A'))
                       from unnest(array['T-FULL', 't-mixed', 'T-HOLD', 'T-DMG', 'T-FREE', 'NO-SUCH']) l $$,
  $$ values ('T-FULL'::text, 'Location T-FULL is full: it holds 1 of 1 pallet.'::text),
            ('t-mixed', 'Location T-MIXED holds other items and takes no further item.'),
            ('T-HOLD', 'Location T-HOLD is on hold.'),
            ('T-DMG', 'Location T-DMG is not available (DAMAGED).'),
            ('T-FREE', null), ('NO-SUCH', null) $$,
  'a putaway location left out says why; an offered or unknown one says nothing');

-- A pallet's location is told only for a client the user may work on:
-- SUPERVISORS may work on BETA and CORAL, not on ACME.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select location from get_exist_pallet_location('WH01', 'A0000000010') $$), null,
          'an ACME pallet answers as no pallet does');
select is(pg_temp.as_worker($$ select location from get_exist_pallet_location('WH01', 'B0000000010') $$), 'B01-01-1',
          'a BETA pallet answers its location');

select * from finish();
rollback;
