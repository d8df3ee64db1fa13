begin;
select plan(49);

-- Arguments of a line save after client and receipt: line, PO, pallet, location, item, unit, quantity, grade,
-- lot, expiry, then the confirmation flag.
create function pg_temp.save_line(p_receipt text, p_pallet text, p_item text, p_uom text, p_qty numeric,
                                  p_user_defined text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language sql as $$
  select * from update_receipt_detail_udf('ACME', p_receipt, null, null, p_pallet, null, p_item, p_uom, p_qty, 'A',
    'L1', 'B1', null, null, date '2028-01-31', null, current_date, null, null, null, null, null, null, null, null,
    null, null, null, null, p_user_defined, null, null, null, null, null, 'WAITING', 'NOBODY', null, null, null, 'N', 'N')
$$;

create function pg_temp.new_receipt(p_type text, p_zone text default null, p_customer text default null,
                                    p_so text default null, p_po text default null)
returns text
language sql as $$
  select receipt_no from update_receipt_master('ACME', null, 'IN01', null, 'WH01', p_zone, p_type, null, null, null,
    current_date, p_customer, 'SUNFOODS', null, null, null, null, null, null, null, p_po, p_so, 'REF', null,
    'DATA ENTRY', 'NOBODY', 'Y', null, 'N', null, 'SYSTEM', null, null, null, null)
$$;

select set_config('wms.user_id', 'CLERK1', true);

-- Exchange rates.
insert into exchange_rate (client, currency, local_currency, effective_date, rate)
values ('ACME', 'USD', 'SGD', current_date - 1, 1.3000), ('*', 'EUR', 'SGD', current_date + 5, 1.5000);
select results_eq($$ select (select exchange_rate from get_exchange_rate(c.client, c.cur, c.loc)) from
    (values (1, 'ACME', 'USD', 'SGD'), (2, 'BETA', 'USD', 'SGD'), (3, 'ACME', 'sgd', 'SGD'), (4, 'ACME', 'EUR', 'SGD'),
            (5, 'ACME', 'MYR', 'USD')) c(n, client, cur, loc) order by c.n $$,
  $$ values (1.3000::numeric), (1.3400), (1::numeric), (null::numeric), (null::numeric) $$,
  'a client''s rate wins over the general one; the same currency is 1; a future or unknown rate is none');

-- Advance shipping notice lines and release.
select results_eq($$ select "SQLstatus", "Line_No" from receipt_asn_update('ACME', 'RC90000001', null, null, 'JUICE-1L',
    'CTN', 12, 'SGD', 10.8, 'A', null, null, null, null, null, null, null, null, null, null, null, null, 'CT-2', 'fragile',
    'NOBODY') $$, $$ values (0, 2) $$, 'a notice line is numbered after the last one');
select is((select carton_no || '/' || line_remark from receipt_asn_get('ACME', 'RC90000001', 2)), 'CT-2/fragile',
  'and keeps its carton number and remark');
select results_eq($$ select x."SQLstatus", x.sqlmsg from (values (1, 'NOSUCH', 'CTN', 1::numeric, null),
    (2, 'JUICE-1L', 'BAG', 1, null), (3, 'JUICE-1L', 'CTN', 0, null), (4, 'JUICE-1L', 'CTN', 1, 'PO-9999'),
    (5, 'SUGAR-BULK', 'KG', 1, null)) c(n, item, uom, qty, po),
    lateral receipt_asn_update('ACME', 'RC90000001', null, c.po, c.item, c.uom, c.qty, null, null, null, null, null, null,
      null, null, null, null, null, null, null, null, null, null, null) x order by c.n $$,
  $$ values (-1, 'Invalid / Inactive Product ID.'), (-1, 'Error! Invalid UOM for item.'),
            (-1, 'Error! Quantity must be more than zero.'), (-1, 'Error! Item is not on a pending Purchase Order.'),
            (-1, 'Invalid / Inactive Product ID.') $$,
  'notice lines are checked: item, unit, quantity, the purchase order they come under, an inactive item');
select is((select "SQLstatus" from receipt_asn_line_delete('ACME', 'RC90000001', null, 'NOBODY')), -1,
  'a notice line delete needs a line');
select is((select "SQLstatus" from receipt_asn_line_delete('ACME', 'RC90000001', 2, 'NOBODY')), 0, 'and deletes it');
select is((select "SQLstatus" from item_validate_asn('ACME', 'RC90000001', 'JUICE-1L')), -1,
  'an item the notice does not bring is refused');
select is((select "SQLstatus" from item_validate_asn('ACME', 'RC90000001', 'cereal-500')), 0, 'one it brings is received');
select is((select "SQLstatus" from item_validate_asn('ACME', 'RC00000001', 'RICE-5KG')), 0,
  'a receipt without a notice receives any item');
select results_eq($$ select item_no, qty from rpt_receipt_note('ACME', 'RC90000001') $$,
  $$ values ('CEREAL-500'::text, 20::numeric) $$, 'the notice''s advice shows the lines it announces');
select results_eq($$ select "SQLstatus", "Status" from receipt_asn_release('ACME', 'RC90000001', 'NOBODY') $$,
  $$ values (0, 'DATA ENTRY') $$, 'a notice with lines is released for check-in');
select is((select "SQLstatus" from receipt_asn_release('ACME', 'RC90000001', 'NOBODY')), -1, 'but only once');
select is((select "SQLstatus" from receipt_asn_update('ACME', 'RC90000001', 1, null, 'CEREAL-500', 'CTN', 5, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null)), -1,
  'a released notice is not changed any more');
select is((select "SQLstatus" from pg_temp.save_line('RC90000001', 'N00000000010', 'JUICE-1L', 'CTN', 5)), 0,
  'the receipt takes lines once released');

-- Pallets received with a receipt: one movement, replaced, never added to.
select is((select "SQLstatus" from pallet_stock_movements_update('NOBODY', 'ACME', 'RC00000001', 'CHEP', 'IN', 3)), 0,
  'the pallets of a receipt are recorded');
select pallet_stock_movements_update('NOBODY', 'ACME', 'RC00000001', 'CHEP', 'IN', 3);
select pallet_stock_movements_update('NOBODY', 'ACME', 'RC00000001', null, 'IN', null);
select results_eq($$ select pallet_type, qty from pallet_stock_movement where receipt_no = 'RC00000001' $$,
  $$ values ('CHEP', 3::numeric) $$, 'saving the header again, or without pallet fields, adds nothing');
select pallet_stock_movements_update('NOBODY', 'ACME', 'RC00000001', 'wood', 'IN', 4);
select results_eq($$ select pallet_type, qty from pallet_stock_movement where receipt_no = 'RC00000001' $$,
  $$ values ('WOOD', 4::numeric) $$, 'a changed type or quantity replaces the movement');
select is((select "SQLstatus" from pallet_stock_movements_update('NOBODY', 'ACME', 'RC00000001', 'GOLD', 'IN', 1)), -1,
  'a pallet type not in the list is refused');

-- Cross-dock: a failing pallet leaves nothing behind.
select pg_temp.new_receipt('XDOCK-D', 'OUT01', 'FAIRMART', 'SO-5002') as xd \gset
select is((select "SQLstatus" from pg_temp.save_line(:'xd', 'X00000000010', 'JUICE-1L', 'CTN', 20)), 0, 'a cross-dock line');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, created_by)
values ('ACME', :'xd', 2, 'A0000000010', 'CEREAL-500', 'CTN', 1, 12, 'A', 'TEST');
select is((select "SQLstatus" from receipt_xdock_processing('NOBODY', 'ACME', :'xd')), -1,
  'a cross-dock receipt with a pallet already in stock is refused');
select is((select count(*)::int from stock where receipt_no = :'xd'), 0, 'and none of its pallets took stock');
select is((select qty_allocated from sales_order_line where order_no = 'SO-5002'), 0::numeric,
  'nor was anything allocated');
delete from receipt_detail where client = 'ACME' and receipt_no = :'xd' and line_no = 2;
select results_eq($$ select "SQLstatus" from receipt_xdock_processing('NOBODY', 'ACME', $$ || quote_literal(:'xd') || $$) $$,
  $$ values (0) $$, 'the cross-dock receipt is processed');
select results_eq(format($$ select location, stock_status, qty, qty_reserved from stock where receipt_no = %L $$, :'xd'),
  $$ values ('OUT01', 'AVAIL', 120::numeric, 120::numeric) $$,
  'its stock stands at the despatch station, allocated to the sales order');
select results_eq($$ select qty_allocated from sales_order_line where order_no = 'SO-5002' $$, $$ values (120::numeric) $$,
  'which holds it on its line');
select is((select customer from pallet where pallet_no = 'X00000000010'), 'FAIRMART', 'the pallet is the customer''s');
select is((select status from receipt_master where receipt_no = :'xd'), 'CLOSED', 'and the receipt is closed');
select is((select "SQLstatus" from receipt_xdock_processing('NOBODY', 'ACME', :'xd')), -1, 'it is processed once');
select pg_temp.new_receipt('XDOCK-D', null, 'FAIRMART') as xd2 \gset
select pg_temp.save_line(:'xd2', 'X00000000020', 'JUICE-1L', 'CTN', 2);
select is((select sqlmsg from receipt_xdock_processing('NOBODY', 'ACME', :'xd2')),
  'Error! Please specify the despatch station of the receipt.', 'without a despatch station nothing is processed');
select is((select "SQLstatus" from receipt_xdock_processing('NOBODY', 'ACME', 'RC00000001')), -1,
  'a receipt of another type is not cross-docked');

-- Landed costing: created from the received lines, priced, posted onto the stock.
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the demo receipt is checked in');
select is((select "SQLstatus" from receipt_costing_detail_create('ACME', 'RC00000001', 'NOBODY')), 0,
  'costing lines are made from the receipt');
select results_eq($$ select "Item_No", "UOM", "Qty" from receipt_costing_get('ACME', 'RC00000001') $$,
  $$ values ('CEREAL-500', 'CTN', 40::numeric), ('JUICE-1L', 'CTN', 60::numeric) $$, 'one product line per item');
select results_eq($$ select x."SQLstatus" from (values
    (1, 1, 'PRODUCT', 'CEREAL-500', 1::numeric, 'SGD', 36::numeric, 'SGD', null::numeric),
    (2, 2, 'PRODUCT', 'JUICE-1L', 1, 'USD', 8, 'SGD', null), -- the client's own rate, 1.30
    (3, null, 'SERVICE', 'FREIGHT', 1, 'USD', 100, 'SGD', 1.34),
    (4, null, 'SERVICE', 'GOLDPLATING', 1, 'USD', 1, 'SGD', null),
    (5, null, 'SERVICE', 'DUTY', 1, 'MYR', 1, 'USD', null),
    (6, null, 'SERVICE', 'DUTY', 1, 'USD', 5, 'SGD', -1.3)) c(n, line, kind, code, qty, cur, price, loc, rate),
    lateral receipt_costing_update('ACME', 'RC00000001', c.line, c.kind, c.code, null, null, c.qty, c.cur, c.price, c.loc,
      'INV-1', c.rate, 'NOBODY') x order by c.n $$,
  $$ values (0), (0), (0), (-1), (-1), (-1) $$,
  'cost lines are priced; an unknown service, a missing rate and a rate below zero are refused');
select results_eq($$ select x.sqlmsg from (values (1, 'ZZZ', 'SGD', null::numeric), (2, 'ZZZ', 'SGD', 1.2),
                                               (3, 'USD', 'QQQ', null)) c(n, cur, loc, rate),
    lateral receipt_costing_update('ACME', 'RC00000001', null, 'SERVICE', 'FREIGHT', null, null, 1, c.cur, 5, c.loc,
      'INV-1', c.rate, 'NOBODY') x order by c.n $$,
  $$ values ('Error! Currency ZZZ is not known.'), ('Error! Currency ZZZ is not known.'),
            ('Error! Currency QQQ is not known.') $$,
  'an unknown invoice or local currency is said as unknown before any rate is asked of it');
select is((select exchange_rate from receipt_costing where receipt_no = 'RC00000001' and item_no = 'FREIGHT'), 1.34::numeric,
  'a rate given as a number is stored as that number');
select results_eq($$ select invoice_total, service_total, lcf from receipt_costing_header where receipt_no = 'RC00000001' $$,
  $$ values (2064::numeric, 134::numeric, round(2198 / 2064.0, 6)) $$,
  'the totals and the landed cost factor are in the local currency');
insert into receipt_costing (client, receipt_no, line_no, code_type, item_no, qty, invoice_currency, unit_cost)
values ('ACME', 'RC00000001', 9, 'SERVICE', 'HANDLING', 1, 'SGD', 10);
select is((select "SQLstatus" from receipt_costing_post('ACME', 'RC00000001', 'NOBODY')), -1,
  'a costing with an unconverted line is not posted');
select is((select count(*)::int from stock where receipt_no = 'RC00000001' and unit_cost is not null), 0,
  'and no stock took a cost');
delete from receipt_costing where receipt_no = 'RC00000001' and line_no = 9;
select is((select "SQLstatus" from receipt_costing_post('ACME', 'RC00000001', 'NOBODY')), 0, 'the costing is posted');
select results_eq($$ select item_no, unit_cost from stock where receipt_no = 'RC00000001' order by item_no $$,
  $$ values ('CEREAL-500', round(36 / 12.0 * round(2198 / 2064.0, 6), 6)),
            ('JUICE-1L', round(8 * 1.3 / 6 * round(2198 / 2064.0, 6), 6)) $$,
  'the stock takes the landed unit cost per lowest unit');
select is((select "SQLstatus" from receipt_costing_update('ACME', 'RC00000001', 1, 'PRODUCT', 'CEREAL-500', null, null,
    1, 'SGD', 40, 'SGD', null, '1', 'NOBODY')), -1, 'a posted costing is not changed');

-- Nullify: a level-50 user with the right password, only while nothing moved on.
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('NULLADM', 'Null Admin', 'ADMINISTRATORS', 50, 'FULL', 'TEST');
insert into user_password (user_id, password_hash) values ('NULLADM', crypt('right-one', gen_salt('bf', 4)));
select pg_temp.new_receipt('NORMAL', null, null, null, 'PO-1001') as nr \gset
select pg_temp.save_line(:'nr', 'Q00000000010', 'CEREAL-500', 'CTN', 10);
select receipt_checkin('ACME', :'nr');
select is((select "SQLstatus" from sql_nullify_receipt('CLERK1', 'ACME', :'nr', 'clerk1-demo')), -1,
  'a clerk cannot nullify a receipt');
select set_config('wms.user_id', 'NULLADM', true);
select is((select sqlmsg from sql_nullify_receipt('NULLADM', 'ACME', :'nr', 'wrong')), 'Invalid password. Nullify ABORTED.',
  'a wrong password is refused');
select is((select failed_attempts from user_profile where user_id = 'NULLADM'), 1, 'and counted as at sign-on');
update works_orders set status = 'CLOSED' where doc_no = :'nr';
select is((select "SQLstatus" from sql_nullify_receipt('NULLADM', 'ACME', :'nr', 'right-one')), -1,
  'a receipt whose pallet was put away is not nullified');
update works_orders set status = 'OPEN' where doc_no = :'nr';
select is((select "SQLstatus" from sql_nullify_receipt('NULLADM', 'ACME', :'nr', 'right-one')), 0,
  'a fresh receipt is nullified');
select results_eq(format($$ select (select count(*) from receipt_master where receipt_no = %1$L)
    + (select count(*) from receipt_detail where receipt_no = %1$L) + (select count(*) from stock where receipt_no = %1$L)
    + (select count(*) from pallet where pallet_no = 'Q00000000010') + (select count(*) from works_orders where doc_no = %1$L)
    + (select count(*) from stock_transaction where doc_no = %1$L) $$, :'nr'),
  $$ values (0::bigint) $$, 'with its lines, stock, pallet, putaway task and stock transactions');
select is((select qty_received from purchase_order_line where po_no = 'PO-1001' and item_no = 'CEREAL-500'), 40::numeric,
  'and the purchase order gives back what it received');

select * from finish();
rollback;
