-- Product master: the record saves, the unit hierarchy save and its in-use
-- guard, zone capacity, the item delete, barcodes, prices and attribute series.
begin;
select * from no_plan();

select set_config('wms.user_id', 'SUPER1', true);
-- The classification codes the new item names, in their lists.
insert into parameter (param_group, param_code, param_desc) values
  ('BRAND', 'BR', 'Test brand'), ('Category', 'CAT', 'Test category'), ('Sub Category', 'SUB', 'Test sub-category'),
  ('Category 1', 'S1', 'Test 1'), ('Category 2', 'S2', 'Test 2'), ('Category 3', 'S3', 'Test 3'),
  ('Category 4', 'S4', 'Test 4'), ('Category 5', 'S5', 'Test 5');

-- A new item: both record saves, then read back under each column.
select is((select "SQLstatus" from product_master_update('X', 'ACME', 'TEST-1', 'ASSEMBLY', 'Test item', 'CFG 5x8',
  'BR', 'PG', 'CAT', 'SUB', 'S1', 'S2', 'S3', 'S4', 'S5', 5, 10, 100, 3, 30, 2, 365, 'Y', 2, 'N', 'N', 'Y', 'Y', 'Y',
  'N', 'Y', 'N', 'N', 'Y', 'Y', 'R', 'Y', 'N', 'N', 'N', 'ALT-1', null, 'STANDARD', 'A', '12', 'ACTIVE', 'SGD', 1.1, 1.2,
  1.3, 1.4, 7, 5, 'A', 'B', 12, 'img/test.jpg', 'Y', 'UN1234', 'HZ', '3', '5', 4, 0.5)), 0, 'a new item is created');
select is((select "SQLstatus" from product_master_update2('ACME', 'TEST-1', 'HS1', 'HSR', 0.45, 5, 25, null, null, null,
  'X', '60', 'Boxed', 'SG', 'V2', 'Y', 'Y')), 0, 'the second part is saved');
select results_eq(
  $$ select description, pallet_config, brand, sub_category_5, tolerance, reorder_level, max_stock, sample_size,
            expiry_prealert, num_serial, shelf_life, auto_zoning, stack_factor, batch_no, lot_no, serial_no,
            alternate_code, billing_group, default_grade, pick_seq, export_price, dealer_price, abc_classification,
            cycle_count_frequency, image_filename, dg_flag, un_code, imo_class, imo_label_file, pick_tolerance,
            quarantine_day, nesting_factor, hs_code, hs_code_region, net_weight, degree_fr, degree_to, humidity,
            ship_packing, origin_country, item_version, catch_weight_flag, strict_ambiance_flag, maker, create_by
       from get_product_info('ACME', 'TEST-1') $$,
  $$ values ('Test item'::text, 'CFG 5x8'::text, 'BR'::text, 'S5'::text, 5::numeric, 10::numeric, 100::numeric,
             3::numeric, 30::numeric, 2::numeric, 365::numeric, 'Y'::text, 2::numeric, 'Y'::text, 'Y'::text, 'R'::text,
             'ALT-1'::text, 'STANDARD'::text, 'A'::text, 12::numeric, 7::numeric, 5::numeric, 'A'::text, 12::numeric,
             'img/test.jpg'::text, 'Y'::text, 'UN1234'::text, '3'::text, 'IMO\class3.gif'::text, '5'::text, 4::numeric,
             0.5::numeric, 'HS1'::text, 'HSR'::text, 0.45::numeric, 5::numeric, 25::numeric, '60'::text, 'Boxed'::text,
             'SG'::text, 'V2'::text, 'Y'::text, 'Y'::text, 'SUPER1'::text, 'SUPER1'::text) $$,
  'every saved value comes back under its column (export and dealer prices each under its own)');

-- Refusals of the record save, as a table: (case, status expected).
select results_eq(
  $$ select c.label, (select "SQLstatus" from product_master_update('X', 'ACME', c.item, null, c.descr, null, null, null,
       null, null, null, null, null, null, null, null, null, null, null, null, null, null, 'N', 1, 'N', 'N', 'N', 'N',
       'N', 'N', 'N', 'N', 'N', 'N', 'N', c.serial, 'N', 'N', 'N', 'N', null, null, null, null, null, c.status, null,
       null, null, null, null, null, null, null, null, null, null, 'N', null, null, null, null, null, c.nesting))
     from (values ('blank description', 'TEST-2', '', 'N', 'ACTIVE', 1::numeric),
                  ('zero nesting factor', 'TEST-2', 'x', 'N', 'ACTIVE', 0),
                  ('serial flag X', 'TEST-2', 'x', 'X', 'ACTIVE', 1),
                  ('unknown status', 'TEST-2', 'x', 'N', 'GONE', 1),
                  ('code too long', 'ABCDEFGHIJKLMNOPQRSTU', 'x', 'N', 'ACTIVE', 1)) c(label, item, descr, serial, status, nesting) $$,
  $$ values ('blank description'::text, -1), ('zero nesting factor', -1), ('serial flag X', -1), ('unknown status', -1),
            ('code too long', -1) $$,
  'the record save refuses bad values');
select ok(not exists (select 1 from product_master where client = 'ACME' and item_no = 'TEST-2'), 'a refused save stores nothing');

-- Counts of days and of serials are whole numbers: a fraction is refused in
-- words and stored nothing (1.5 days were stored as typed), a whole number
-- written with zeros after the point is taken.
select results_eq(
  $$ select c.label, r."SQLstatus", case when r."SQLstatus" < 0 then r.sqlmsg end
       from (values ('pre alert 1.5', 1.5::numeric, 2::numeric, 365::numeric, 4::numeric),
                    ('serials 2.5', 30, 2.5, 365, 4),
                    ('shelf life 1.5', 30, 2, 1.5, 4),
                    ('quarantine 0.5', 30, 2, 365, 0.5),
                    ('whole 30.00', 30.00, 2, 365.0, 4)) c(label, prealert, serials, shelf, quarantine)
       cross join lateral product_master_update('X', 'ACME', 'TEST-3', 'ASSEMBLY', 'Test item', 'CFG 5x8',
         'BR', 'PG', 'CAT', 'SUB', 'S1', 'S2', 'S3', 'S4', 'S5', 5, 10, 100, 3, c.prealert, c.serials, c.shelf, 'Y', 2,
         'N', 'N', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'R', 'Y', 'N', 'N', 'N', 'ALT-1', null, 'STANDARD', 'A',
         '12', 'ACTIVE', 'SGD', 1.1, 1.2, 1.3, 1.4, 7, 5, 'A', 'B', 12, 'img/test.jpg', 'Y', 'UN1234', 'HZ', '3', '5',
         c.quarantine, 0.5) r $$,
  $$ values ('pre alert 1.5'::text, -1, 'Pre Alert is a whole number of days.'::text),
            ('serials 2.5', -1, 'Serial # EACH is a whole number.'),
            ('shelf life 1.5', -1, 'Shelf Life is a whole number of days.'),
            ('quarantine 0.5', -1, 'Quarantine (Days) is a whole number of days.'),
            ('whole 30.00', 0, null) $$,
  'a fraction of a day count is refused in words');

-- Units: a hierarchy written row by row and closed.
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'PALLET', 40, 'CTN', 1500, 1200, 1000, 400, 1, null)), 0, 'row 1');
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'CTN', 12, 'EA', 360, 300, 240, 6.5, 2, 'WHOLE')), 0, 'row 2');
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'EA', 1, 'EA', 300, 200, 70, 0.5, 3, null)), 0, 'row 3');
select is((select "SQLstatus" from update_product_uom_lowest_uom('ACME', 'TEST-1', 1)), 0, 'the save closes');
select results_eq($$ select packing, pkg_qty, uom, volume, lowest_uom from product_uom_config_get('ACME', 'TEST-1') $$,
  $$ values ('PALLET'::text, 40::numeric, 'CTN'::text, 1.8::numeric, 'N'::text), ('CTN', 12, 'EA', 0.02592, 'N'),
            ('EA', 1, 'EA', 0.0042, 'Y') $$, 'the stored hierarchy, outermost first, the loose unit marked');

-- A second save without the carton replaces the hierarchy.
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'PALLET', 480, 'EA', 1500, 1200, 1000, 400, 1, null)), 0, 'resave row 1');
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'EA', 1, 'EA', 300, 200, 70, 0.5, 2, null)), 0, 'resave row 2');
select is((select "SQLstatus" from update_product_uom_lowest_uom('ACME', 'TEST-1', 1)), 0, 'resave closes');
select results_eq($$ select packing from product_uom_config_get('ACME', 'TEST-1') $$, $$ values ('PALLET'::text), ('EA') $$,
  'a level the save no longer holds is dropped');

-- Refusals of one level, as a table.
select results_eq(
  $$ select c.label, (select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', c.packing, c.qty, c.uom, 1, 1, 1, 1, 2, null))
     from (values ('quantity 0', 'CTN', 0::numeric, 'EA'), ('loose quantity 2', 'EA', 2, 'EA'),
                  ('unknown unit', 'DRUM', 1, 'EA'), ('no packing', '', 1, 'EA')) c(label, packing, qty, uom) $$,
  $$ values ('quantity 0'::text, -1), ('loose quantity 2', -1), ('unknown unit', -1), ('no packing', -1) $$,
  'a level with bad values is refused');

-- The in-use guard: stock and pickfaces.
select results_eq(
  $$ select c.item, c.unit, (select "SQLstatus" from product_uom_active('ACME', c.item, c.unit))
     from (values ('CEREAL-500', 'EA'), ('CEREAL-500', 'PALLET'), ('CEREAL-500', 'CTN'), ('RICE-5KG', 'BOX')) c(item, unit) $$,
  $$ values ('CEREAL-500'::text, 'EA'::text, -1), ('CEREAL-500', 'PALLET', 0), ('CEREAL-500', 'CTN', 0), ('RICE-5KG', 'BOX', 0) $$,
  'a unit is in use while stock or a pickface uses it');
update stock set qty = 0, qty_reserved = 0 where client = 'ACME' and item_no = 'CEREAL-500';
select is((select "SQLstatus" from product_uom_active('ACME', 'CEREAL-500', 'EA')), -1, 'the pickface alone keeps the unit in use');

-- A save that would drop the pickface's unit is refused and drops nothing.
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'CEREAL-500', 'PALLET', 40, 'CTN', 1500, 1200, 1000, 400, 1, null)), 0, 'pallet row');
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'CEREAL-500', 'CTN', 1, 'CTN', 360, 300, 240, 6.5, 2, null)), 0, 'carton as loose unit');
select is((select "SQLstatus" from update_product_uom_lowest_uom('ACME', 'CEREAL-500', 1)), -1, 'dropping the pickface unit is refused');
select results_eq($$ select packing from product_uom_config_get('ACME', 'CEREAL-500') order by packing $$,
  $$ values ('CTN'::text), ('EA'), ('PALLET') $$, 'and nothing was dropped');
select is((select "SQLstatus" from product_pickface_update2('Y', 'X', 'ACME', 'CEREAL-500', 'WH01', 'P-01-02', 'A', 'DRUM', 10, 5, 'N')),
  -1, 'a pickface in a unit the item lacks is refused');

-- A hierarchy without a loose unit is refused at the close.
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'TEST-1', 'PALLET', 40, 'CTN', 1500, 1200, 1000, 400, 1, null)), 0, 'pallet only');
select is((select "SQLstatus" from update_product_uom_lowest_uom('ACME', 'TEST-1', 1)), -1, 'a hierarchy must end in a loose unit');

-- Zone capacity tests the zone's real locations (racking A: 1500 x 1200 x 1000 mm, 1000 kg).
select results_eq(
  $$ select c.zone, (select "SQLstatus" from check_location_avail(c.zone, c.w, c.d, c.h, c.g))
     from (values ('A', 1200::numeric, 1000::numeric, 1500::numeric, 400::numeric), ('A', 1300, 1000, 1500, 400),
                  ('A', 1200, 1000, 1500, 1200), ('P', 5000, 5000, 5000, 5000), ('NOZONE', 1, 1, 1, 1)) c(zone, w, d, h, g) $$,
  $$ values ('A'::text, 0), ('A', -1), ('A', -1), ('P', 0), ('NOZONE', -1) $$,
  'a zone takes a unit when one of its available locations is large and strong enough');

-- Zoning: only zones that exist.
select is((select "SQLstatus" from ins_product_zoning('ACME', 'TEST-1', 'A', 1)), 0, 'a zone is added');
select is((select "SQLstatus" from ins_product_zoning('ACME', 'TEST-1', 'NOZONE', 2)), -1, 'an unknown zone is refused');

-- Barcodes: an item code resolves to itself first; a barcode to its item; a
-- barcode of another item is refused; the unit equivalent is a plain number.
select results_eq($$ select item_no from get_product_barcode('ACME', null, 'CEREAL-500') $$, $$ values ('CEREAL-500'::text) $$,
  'an item code answers its item');
select results_eq($$ select item_no from get_product_barcode('ACME', null, '8880000000017') $$, $$ values ('CEREAL-500'::text) $$,
  'a barcode answers its item');
select results_eq(
  $$ select c.label, (select "SQLstatus" from update_product_barcode('ACME', c.barcode, 'TEST-1', c.uom, c.equiv, null, 'X', null, null, null, 'Y'))
     from (values ('new barcode', '4000000000001', 'EA', '1.5'), ('another item''s barcode', '8880000000017', 'EA', '1'),
                  ('another item''s code', 'JUICE-1L', 'EA', '1'), ('decimal comma', '4000000000002', 'EA', '1,5'),
                  ('zero equivalent', '4000000000003', 'EA', '0'), ('unit not of the item', '4000000000004', 'CTN', '1'),
                  ('no pack unit', '4000000000005', null, '1'), ('blank pack unit', '4000000000006', ' ', '1')) c(label, barcode, uom, equiv) $$,
  $$ values ('new barcode'::text, 0), ('another item''s barcode', -1), ('another item''s code', -1), ('decimal comma', -1),
            ('zero equivalent', -1), ('unit not of the item', -1), ('no pack unit', -1), ('blank pack unit', -1) $$,
  'barcode saves');
select is((select sqlmsg from update_product_barcode('ACME', '4000000000005', 'TEST-1', null, '1', null, 'X', null, null, null, 'Y')),
  'Please select the Pack UOM of the barcode.', 'a barcode without its pack unit is refused, said so');
select is((select count(*)::integer from product_barcode where barcode in ('4000000000005', '4000000000006')), 0,
  'and not stored');
select is((select "SQLstatus" from delete_product_barcode('ACME', '', 'X')), -1, 'a blank barcode delete is refused');

-- Prices: the delete names the currency when several are priced.
select is((select "SQLstatus" from product_price_update('X', 'ACME', 'PRT', date '2026-01-01', date '2026-06-30', 'TEST-1', 'RETAIL', 'EA', 'SGD', 2)), 0, 'price in SGD');
select is((select "SQLstatus" from product_price_update('X', 'ACME', 'PRT', date '2026-01-01', date '2026-06-30', 'TEST-1', 'RETAIL', 'EA', 'USD', 1.5)), 0, 'price in USD');
select is((select "SQLstatus" from product_price_delete('X', 'ACME', 'PRT', 'TEST-1', 'RETAIL', 'EA')), -1, 'without the currency two lines are not told apart');
select is((select "SQLstatus" from product_price_delete('X', 'ACME', 'PRT', 'TEST-1', 'RETAIL', 'EA', 'USD')), 0, 'with it the one line goes');
select results_eq($$ select currency, price from product_price_list('ACME', 'PRT', 'RETAIL') $$, $$ values ('SGD'::text, 2::numeric) $$, 'the other line stays');
select is((select "SQLstatus" from product_price_update('X', 'ACME', 'PRT', date '2026-07-01', date '2026-06-30', 'TEST-1', 'RETAIL', 'EA', 'SGD', 2)), -1, 'dates in the wrong order are refused');

-- Attribute series: all or nothing, existing values refused.
select is((select "SQLstatus" from attribute_series_generate('ACME', 'RECEIPT', 'TEST-1', 'SERIAL', 'sn', '0008', '0010', null,
  'R001', null, 'EA', null, null, null, null, null, 'A', null, null, '0', null, 'X')), 0, 'a series is generated');
select results_eq($$ select attribute_value, qty from attribute_series where item_no = 'TEST-1' order by 1 $$,
  $$ values ('SN0008'::text, 1::numeric), ('SN0009', 1), ('SN0010', 1) $$, 'padded to the start''s width, one per serial');
select is((select "SQLstatus" from attribute_series_generate('ACME', 'RECEIPT', 'TEST-1', 'SERIAL', 'SN', '0001', '0008', null,
  'R001', null, 'EA', null, null, null, null, null, 'A', null, null, '0', null, 'X')), -1, 'a series reaching an existing value is refused');
select is((select count(*)::integer from attribute_series where item_no = 'TEST-1'), 3, 'and nothing of it is stored');
-- A series whose end has more digits than its start keeps every digit.
select is((select "SQLstatus" from attribute_series_generate('ACME', 'RECEIPT', 'TEST-1', 'SERIAL', 'W', '98', '101', null,
  'R001', null, 'EA', null, null, null, null, null, 'A', null, null, '0', null, 'X')), 0, 'a series growing a digit is generated');
select results_eq($$ select attribute_value from attribute_series where item_no = 'TEST-1' and attribute_value like 'W%' order by 1 $$,
  $$ values ('W100'::text), ('W101'), ('W98'), ('W99') $$, 'each value whole, none cut to the start''s width');
select results_eq(
  $$ select c.label, (select "SQLstatus" from attribute_series_generate('ACME', c.mode, 'TEST-1', c.typ, 'X', c.s, c.e, c.q,
       'R001', null, null, null, null, null, null, null, null, null, null, null, null, 'X'))
     from (values ('no mode', '', 'IMEI', '1', '2', '1'), ('unknown type', 'RECEIPT', 'NONE', '1', '2', '1'),
                  ('end before start', 'RECEIPT', 'IMEI', '5', '2', '1'), ('letters', 'RECEIPT', 'IMEI', 'A1', 'A2', '1'),
                  ('no quantity', 'RECEIPT', 'IMEI', '1', '2', ''), ('too many', 'RECEIPT', 'IMEI', '1', '20000', '1')) c(label, mode, typ, s, e, q) $$,
  $$ values ('no mode'::text, -1), ('unknown type', -1), ('end before start', -1), ('letters', -1), ('no quantity', -1),
            ('too many', -1) $$,
  'series refusals');


-- Partner codes: the three read forms of one reader; a code another item uses is refused.
select is((select "SQLstatus" from supplier_item_xref_update('ACME', 'PACKWELL', 'JUICE-1L', 'PW-J1', 'Juice', 'SGD', 1.2, 7, 'X')), 0,
  'a supplier code is saved');
select is((select "SQLstatus" from supplier_item_xref_update('ACME', 'PACKWELL', 'RICE-5KG', 'PW-J1', 'Rice', 'SGD', 1, 7, 'X')), -1,
  'the same code for another item of the supplier is refused');
select results_eq($$ select code, supplier_item_no from supplier_item_get('ACME', null, 'JUICE-1L', 'PRODUCTSUPPLIER') $$,
  $$ values ('PACKWELL'::text, 'PW-J1'::text) $$, 'the partners of one item');
select results_eq($$ select code, supplier_item_no from supplier_item_get('ACME', 'PACKWELL') $$,
  $$ values ('JUICE-1L'::text, 'PW-J1'::text) $$, 'the items of one partner');
select results_eq($$ select supplier_item_no, item_description, lead_time from supplier_item_get('ACME', 'PACKWELL', 'JUICE-1L') $$,
  $$ values ('PW-J1'::text, 'Orange Juice 1L'::text, 7::numeric) $$, 'one code');
select is((select "SQLstatus" from upd_customer_product('ACME', 'GROCERLY', 'JUICE-1L', 'GR-1', 'Juice', 'SGD', 2, 0, 'X', 'Y')), 0,
  'a customer code with its QA flag');
select is((select "SQLstatus" from upd_customer_product('ACME', 'NOBODY', 'JUICE-1L', 'GR-2', 'Juice', 'SGD', 2, 0, 'X')), -1,
  'an unknown customer is refused');
select is((select "SQLstatus" from delete_customer_product('ACME', 'GROCERLY', '', 'GR-1', 'X')), -1, 'a blank item deletes nothing');

-- The warranty save keeps a stored manufacturer or department that the screen's lists cannot show
-- (a department stored before its list lost it).
insert into crm_product_attribute (client, item_no, manufacturer, department, key_warranty)
values ('ACME', 'RICE-5KG', 'OLDSUPPLY', 'KITCHEN', 1)
on conflict (client, item_no) do update set manufacturer = excluded.manufacturer, department = excluded.department;
select is((select "SQLstatus" from crm_product_attribute_update('ACME', 'RICE-5KG', 'OLDSUPPLY', 'STANDARD', 12, 6, 3, 0, 0, 0, 'Motor', 'FLAT', 'KITCHEN', 'X')), 0,
  'a warranty is saved with the department it holds');
select is((select "SQLstatus" from crm_product_attribute_update('ACME', 'RICE-5KG', null, null, 24, 6, 3, 0, 0, 0, 'Motor', null, null, 'X')), 0,
  'saved again with the lists unselected');
select results_eq($$ select manufacturer, department, key_warranty from crm_product_attribute_get('ACME', 'RICE-5KG') $$,
  $$ values ('OLDSUPPLY'::text, 'KITCHEN'::text, 24::numeric) $$, 'the stored manufacturer and department stay');

-- The item delete: refused with stock or a blank key; otherwise the item goes with its side rows.
select is((select "SQLstatus" from delete_product('ACME', 'JUICE-1L', 'X')), -1, 'an item with stock is not deleted');
select is((select "SQLstatus" from delete_product('ACME', '', 'X')), -1, 'a blank item is refused');
select is((select "SQLstatus" from delete_product('ACME', 'TEST-1', 'X')), -1, 'an item named by generated attribute values is not deleted');
delete from attribute_series where item_no = 'TEST-1';
select is((select "SQLstatus" from delete_product('ACME', 'TEST-1', 'X')), 0, 'the item is deleted');
select ok(not exists (select 1 from product_uom where item_no = 'TEST-1')
          and not exists (select 1 from product_zoning where item_no = 'TEST-1')
          and not exists (select 1 from product_barcode where item_no = 'TEST-1')
          and not exists (select 1 from product_price where item_no = 'TEST-1'), 'its side rows went with it');

-- The transactions history correction: a unit save leaves the measures it
-- changed; an authorised correction carries them to the receipt lines and
-- stock records in that unit, keeping what a row measured for itself.
update receipt_detail set height = 250, width = 200, depth = 150, weight = 6.55
 where client = 'ACME' and receipt_no = 'RC00000001' and line_no = 2;
update stock set packing = 'CTN', item_height = 250, item_width = 200, item_depth = 150, item_weight = 6.4
 where client = 'ACME' and item_no = 'JUICE-1L';
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'JUICE-1L', 'CTN', 6, 'EA', 250, 200, 150, 6.4, 2, 'WHOLE')), 0,
  'a carton saved unchanged');
select is((select count(*)::integer from product_uom_measure_change where item_no = 'JUICE-1L'), 0, 'leaves no change');
select is((select "SQLstatus" from insert_product_uom2('X', 'ACME', 'JUICE-1L', 'CTN', 6, 'EA', 260, 200, 150, 6.2, 2, 'WHOLE')), 0,
  'a carton saved higher and lighter');
select results_eq($$ select old_height, new_height, old_weight, new_weight from product_uom_measure_change
                      where item_no = 'JUICE-1L' and correction_id is null $$,
  $$ values (250::numeric, 260::numeric, 6.4::numeric, 6.2::numeric) $$, 'leaves its old and new measures');
select is((select "SQLstatus" from product_uom_transactions_correction('X', 'ACME', 'JUICE-1L')), -1,
  'without an authorisation the history is not corrected');
select is((select height from receipt_detail where receipt_no = 'RC00000001' and line_no = 2), 250::numeric, 'and stays');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
values ('SUPER1', 'CLERK1', 'UOM TRANSACTIONS CORRECTION', false);
select is((select "SQLstatus" from product_uom_transactions_correction('X', 'ACME', 'JUICE-1L')), -1,
  'nor with a refused one');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
values ('SUPER1', 'CLERK1', 'UOM TRANSACTIONS CORRECTION', true);
select results_eq($$ select "SQLstatus", rows_changed, sqlmsg from product_uom_transactions_correction('X', 'ACME', 'JUICE-1L') $$,
  $$ values (0, (select count(*)::integer + 1 from stock where client = 'ACME' and item_no = 'JUICE-1L'),
             format('Transactions history updated: %s rows changed.',
                    (select count(*) + 1 from stock where client = 'ACME' and item_no = 'JUICE-1L'))) $$,
  'an authorised correction changes the receipt line and the stock records and says how many');
select results_eq($$ select height, width, depth, weight from receipt_detail where receipt_no = 'RC00000001' and line_no = 2 $$,
  $$ values (260::numeric, 200::numeric, 150::numeric, 6.55::numeric) $$,
  'the receipt line takes the new height and keeps the weight it measured');
select results_eq($$ select distinct item_height, item_weight from stock where client = 'ACME' and item_no = 'JUICE-1L' $$,
  $$ values (260::numeric, 6.2::numeric) $$, 'the stock records take the new measures');
select ok(not exists (select 1 from product_uom_measure_change where item_no = 'JUICE-1L' and correction_id is null),
  'no change is left pending');
select is((select "SQLstatus" from product_uom_transactions_correction('X', 'ACME', 'JUICE-1L')), -1,
  'an authorisation serves one correction');

-- Deletes refuse a blank key, with their own texts.
select results_eq(
  $$ select (select sqlmsg from delete_product_barcode('ACME', ' ', 'X'))
     union all select (select sqlmsg from product_attribute_udf_delete('ACME', 'RICE-5KG', '', 'X'))
     union all select (select sqlmsg from product_size_color_class_delete('X', 'ACME', 'FOOD', null, 'SIZE', null)) $$,
  $$ values ('Barcode not specified.'::text), ('Please select Attribute Code'), ('Value not specified.') $$,
  'a blank key deletes nothing and says what is missing');

-- What a client keeps beside its items is read by nobody who may not work on
-- the client: each read below answers rows to a user who may and none to a
-- user limited to BETA (the reads whose keys a catalogue-wide test cannot fill).
select is((select "SQLstatus" from update_ml_description('ACME', 'RICE-5KG', 'MS', 'Beras 5kg', 'X')), 0, 'a translation');
select is((select "SQLstatus" from product_dutiable_update('X', 'ACME', 'RICE-5KG', 1, 40, 2)), 0, 'duty');
select is((select "SQLstatus" from product_size_color_class_update('X', 'ACME', 'FOOD', null, 'SIZE', 'L')), 0, 'a size');
insert into user_group (groupid, group_name, access_level) values ('BETAONLY', 'Beta only', 40);
insert into user_profile (user_id, user_name, user_group, access_lvl) values ('UBETA', 'Beta only', 'BETAONLY', 40);
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('BETAONLY', 'CLIENT', 'BETA', 'Y');
create function pg_temp.item_side_reads() returns table(read text, answered bigint) language sql as $$
  select 'warranty', count(*) from crm_product_attribute_get('ACME', 'RICE-5KG')
  union all select 'translation', count(*) from get_ml_description('ACME', 'RICE-5KG', 'MS')
  union all select 'duty', count(*) from product_dutiable_get('ACME', 'RICE-5KG')
  union all select 'attributes', count(*) from product_attribute_udf_get('ACME', 'RICE-5KG', 'ITEM_UDF_ATTRIBUTE')
  union all select 'sizes', count(*) from product_size_color_class_get('ACME', 'FOOD', null, 'SIZE')
  union all select 'partner codes report', count(*) from rpt_customer_parts_list('ACME', 'GROCERLY')
$$;
create temp table t_side_reads as select r.read, r.answered > 0 as allowed from pg_temp.item_side_reads() r;
select set_config('wms.user_id', 'UBETA', true);
select results_eq($$ select r.read, t.allowed, r.answered from pg_temp.item_side_reads() r join t_side_reads t using (read) $$,
  $$ values ('warranty'::text, true, 0::bigint), ('translation', true, 0), ('duty', true, 0), ('attributes', true, 0),
            ('sizes', true, 0), ('partner codes report', true, 0) $$,
  'a user who may not work on the client reads none of what it keeps beside its items');
select set_config('wms.user_id', 'SUPER1', true);

-- Who may change items: the query-only guests may not; no bound user may not.
select set_config('wms.user_id', 'GUEST1', true);
select is((select "SQLstatus" from delete_product('ACME', 'RICE-5KG', 'SUPER1')), -1, 'a guest cannot delete an item, whatever user the call names');
select is((select "SQLstatus" from update_product_barcode('ACME', '4000000000009', 'RICE-5KG', 'EA', '1', null, 'SUPER1', null, null, null, 'Y')), -1, 'nor add a barcode');
select set_config('wms.user_id', '', true);
select is((select "SQLstatus" from product_pickface_delete('ACME', 'CEREAL-500', 'WH01', 'P-01-01', 'Y')), -1, 'without a signed-on user nothing changes');
select ok(exists (select 1 from product_master where client = 'ACME' and item_no = 'RICE-5KG'), 'the item is still there');

-- The demo's units with measures have their real volumes (millimetres to cubic metres).
select is((select string_agg(item_no || ' ' || packing || ' ' || volume, ', ' order by item_no, packing) from product_uom
            where client in ('ACME', 'CORAL') and height > 0 and width > 0 and depth > 0
              and (volume is null or volume <= 0 or volume <> round(height * width * depth / 1000000000, 8))),
          null, 'every demo unit with measures has the volume of its measures');
select is((select volume from product_uom where client = 'ACME' and item_no = 'CEREAL-500' and packing = 'EA'), 0.0021,
          'a cereal box of 300 x 200 x 35 mm holds 0.0021 m3');

-- Numbers that arrive as text: a plain decimal is read, a blank is no number,
-- anything else is refused with a message, never taken as no number.
select results_eq(
  $$ select master_number(x.t) from (values (1, '12'), (2, ' -1.5 '), (3, '.5'), (4, '5.'), (5, ''), (6, null))
       x(n, t) order by x.n $$,
  $$ values (12::numeric), (-1.5), (0.5), (5), (null), (null) $$,
  'plain decimal texts are read; a blank text is no number');
select throws_ok(format('select master_number(%L)', x.t), '22P02', format('Error! "%s" is not a number.', x.t),
                 format('"%s" is refused with a message', x.t))
  from (values ('1,5'), ('12a'), ('1.2.3'), ('1e5'), ('- 1')) x(t);
select results_eq(
  $$ select (select "SQLstatus" from attribute_series_generate('ACME', 'RECEIPT', 'CEREAL-500', 'ROLL', 'L', '1', '2',
              '1', 'RC-NUM', null, 'EA', 'SGD', '1,5', null, null, null, null, null, null, null, null)),
            (select count(*) from attribute_series a where a.document_no = 'RC-NUM') $$,
  $$ values (-1, 0::bigint) $$,
  'a unit value of 1,5 refuses the series instead of storing it without a value');

select * from finish();
rollback;
