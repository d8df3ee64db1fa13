begin;
select plan(18);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

-- Unit conversions, as a table of cases: (uom1, qty1, uom2, qty2, target) -> equivalent.
select results_eq(
  $$ select c.expected, (select equivalent_qty from get_equivalent_qty('ACME', 'CEREAL-500', c.u1, c.q1, c.u2, c.q2, c.target))
       from (values ('CTN', 2::numeric, 'EA', 6::numeric, 'EA', 30::numeric),
                    ('PALLET', 1, null, null, 'CTN', 40),
                    ('CTN', 20, 'EA', 0, 'PALLET', 0.5),
                    ('EA', 6, null, null, 'CTN', 0.5),
                    ('CTN', 1, 'EA', 1, 'PALLET', 0.027083)) as c(u1, q1, u2, q2, target, expected) $$,
  $$ select c.expected, c.expected
       from (values (30::numeric), (40), (0.5), (0.5), (0.027083)) as c(expected) $$,
  'equivalent quantities between units');
select is_empty($$ select * from get_equivalent_qty('ACME', 'CEREAL-500', 'BOX', 1, null, null, 'EA') $$,
  'a unit the item does not have gives no answer');
select is_empty($$ select * from get_equivalent_qty('ACME', 'CEREAL-500', 'CTN', 1, null, null, 'DRUM') $$,
  'an unknown target gives no answer');

select results_eq($$ select "SQLstatus", unit_qty from get_unit_qty2('ACME', 'CEREAL-500', 'PALLET', 1, 'CTN', 2) $$,
  $$ values (0, 504::numeric) $$, 'unit quantity in loose units');
select results_eq($$ select "SQLstatus" from get_unit_qty2('ACME', 'CEREAL-500', 'DRUM', 1, null, null) $$,
  $$ values (-2) $$, 'an unknown unit is refused');
select results_eq($$ select "SQLstatus" from get_unit_qty2('ACME', 'NO-ITEM', 'EA', 1, null, null) $$,
  $$ values (-1) $$, 'an unknown item is refused');

select results_eq($$ select item_packing, item_uom from product_uom_whole_loose_get('ACME', 'RICE-5KG') $$,
  $$ values ('BOX'::text, 'EA'::text) $$, 'whole and loose units');
select results_eq($$ select item_packing, item_uom from product_uom_whole_loose_get('ACME', 'SUGAR-BULK') $$,
  $$ values ('PALLET'::text, 'KG'::text) $$, 'the level above the loose unit is the whole unit');
select results_eq($$ select uom from get_product_uom('ACME', 'JUICE-1L') $$,
  $$ values ('PALLET'::text), ('CTN'), ('EA') $$, 'units of an item, largest first');

select results_eq($$ select lot_no, bonded_flag, serial_no, description from get_product_config('BETA', 'PWR-65W') $$,
  $$ values ('N'::text, 'Y'::text, 'T'::text, '65W Power Adapter'::text) $$, 'the product configuration row');
select is_empty($$ select * from get_product_config('BETA', 'NO-ITEM') $$, 'no row for an unknown item');

select results_eq($$ select item_no, item_color, item_size, ctn_qty, ctn_grade from get_product_barcode('CORAL', null, '19550000000012') $$,
  $$ values ('TEE-BASIC'::text, 'WHITE'::text, 'L'::text, 48::numeric, 'A'::text) $$, 'a scanned barcode resolves to its item');
select is_empty($$ select * from get_product_barcode('ACME', null, '19550000000012') $$, 'barcodes are per client');
select results_eq($$ select count(*)::int from get_product_barcode('ACME', 'CEREAL-500') $$, $$ values (2) $$,
  'the barcode list of an item');

select results_eq($$ select item_no from item_code_help('M2', 'ACME', 'c', 'ACTIVE', null, 'ALICE') $$,
  $$ values ('CEREAL-500'::text) $$, 'item lookup by code prefix, any case');
select results_eq($$ select item_no from item_code_help('D2', 'ACME', 'rice', 'ALL', null, 'ALICE') $$,
  $$ values ('RICE-5KG'::text) $$, 'item lookup by description');
select results_eq($$ select item_no from item_code_help('M2', 'ACME', 'S', 'ALL', null, 'ALICE') $$,
  $$ values ('SUGAR-BULK'::text) $$, 'status "ALL" lists inactive items too');

-- The lookup names each item's loose unit, the unit its stock is counted in
-- (item_loose_unit): the demo's items, one that has two units packed in
-- themselves (the last by sequence) and one without any (listed, no unit).
insert into product_master (client, item_no, description, status)
values ('ACME', 'LU-TWO', 'Two own units', 'ACTIVE'), ('ACME', 'LU-NONE', 'No own unit', 'ACTIVE');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no)
values ('ACME', 'LU-TWO', 'EA', 1, 'EA', 1), ('ACME', 'LU-TWO', 'KG', 1, 'KG', 3);
select results_eq($$ select h.item_no, h.uom from item_code_help('M2', 'ACME', '%', 'ALL', null, 'ALICE') h
                      where h.item_no in ('CEREAL-500', 'RICE-5KG', 'SUGAR-BULK', 'KIT-MUG', 'LU-TWO', 'LU-NONE')
                      order by h.item_no $$,
  $$ values ('CEREAL-500'::text, 'EA'::text), ('KIT-MUG', 'EA'), ('LU-NONE', null), ('LU-TWO', 'KG'), ('RICE-5KG', 'EA'),
            ('SUGAR-BULK', 'KG') $$,
  'the item lookup names each item''s loose unit, the last of two, none for an item without one');

select * from finish();
rollback;
