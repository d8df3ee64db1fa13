begin;
select plan(45);

select set_config('wms.user_id', 'CLERK1', true);

create function pg_temp.new_receipt(p_po text default null, p_assign text default 'MANUAL')
returns text
language sql as $$
  select receipt_no from update_receipt_master('ACME', null, 'IN01', null, 'WH01', null, 'NORMAL', null, null, null,
    current_date, null, 'SUNFOODS', null, null, null, null, null, null, null, p_po, null, 'REF', null, 'DATA ENTRY',
    'NOBODY', 'Y', null, 'N', null, p_assign, null, null, null, null)
$$;

create function pg_temp.order_line(p_po text, p_item text, p_uom text, p_qty numeric)
returns integer
language sql as $$
  select "SQLstatus" from upd_order_line('ACME', p_po, null, 'SUNFOODS', null, null, p_item, null, null, p_uom, p_qty,
    'SGD', 2, current_date, 'A', null, null, null, null, null, null, null, null, null, null, null, 'NOBODY')
$$;

-- An order under a typed number with two lines.
select is((select "Order_No" || '/' || "Status" from upd_purchase_order('ACME', 'po-tap1', 'NORMAL', 'CLOSED', 'ref-9',
    'SUNFOODS', null, 'Sun Foods', null, null, null, 'SG', null, null, null, null, 'SEA', null, null, 'NOBODY')),
  'PO-TAP1/DATA ENTRY', 'a new order is saved under the typed number in data entry, whatever status the screen sent');
select is(pg_temp.order_line('PO-TAP1', 'RICE-5KG', 'BOX', 10), 0, 'a line is saved');
select is(pg_temp.order_line('PO-TAP1', 'CEREAL-500', 'CTN', 5), 0, 'a second line is saved');
select results_eq($$ select line_no, "Item_No", "Qty" from get_po_detail('POENTRY', 'ACME', 'PO-TAP1') $$,
  $$ values (1, 'RICE-5KG', 10::numeric), (2, 'CEREAL-500', 5::numeric) $$, 'the lines are numbered in order');
select is((select "Order_No" from get_purchase_order('ACME', null, 'REF-9')), 'PO-TAP1', 'an order is found by its reference');
select results_eq($$ select x.n, s."SQLstatus" from (values (1, 'NOSUCH', 'BOX', 1::numeric), (2, 'RICE-5KG', 'BAG', 1),
      (3, 'RICE-5KG', 'BOX', 0)) x(n, item, uom, qty), lateral (select pg_temp.order_line('PO-TAP1', x.item, x.uom, x.qty)
      as "SQLstatus") s order by x.n $$,
  $$ values (1, -1), (2, -1), (3, -1) $$, 'unknown items, units of another item and zero quantities are refused');
select is((select "SQLstatus" from delete_po_detail('ACME', 'PO-TAP1', '9', 'NOBODY')), -1,
  'deleting a line that does not exist is a refusal');

-- Release: the client requires a second user's authorisation.
select is((select "SQLstatus" || ' ' || sqlmsg from po_release_update('ACME', 'PO-TAP1', 'NOBODY')),
  '-1 Purchase Order Not Authorised', 'a release without authorisation is refused');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values
  ('CLERK1', 'CLERK1', 'Approve Purchase Order - PO-TAP1', true),
  ('CLERK1', 'SUPER1', 'Approve Purchase Order - PO-OTHER', true),
  ('CLERK1', 'SUPER1', 'Approve Purchase Order - PO-TAP1', false);
select is((select "SQLstatus" from po_release_update('ACME', 'PO-TAP1', 'NOBODY')), -1,
  'the user''s own, another order''s or a refused authorisation does not release it');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values
  ('CLERK1', 'SUPER1', 'Approve Purchase Order - PO-TAP1', true);
select is((select "SQLstatus" || ' ' || "Status" from po_release_update('ACME', 'PO-TAP1', 'NOBODY')), '0 WAITING',
  'a second user''s authorisation releases the order');
select is((select count(*)::integer from po_release_authorisation_use where po_no = 'PO-TAP1'), 1,
  'and the authorisation is used up');
select is((select "SQLstatus" from po_release_update('ACME', 'PO-TAP1', 'NOBODY')), -1, 'a released order is not released again');

-- Conversion into a receipt: all or nothing.
select is((select "SQLstatus" from convert_po2receipt('ACME', pg_temp.new_receipt(), 'PO-1002', 'NOBODY')), -1,
  'an order in data entry is not converted');
create temp table t_receipt as select pg_temp.new_receipt('PO-TAP1') as no;
select is((select "SQLstatus" from convert_po2receipt('ACME', (select no from t_receipt), 'PO-TAP1', 'NOBODY')), 0,
  'a released order is converted');
select results_eq($$ select item_no, input_uom, input_qty, qty, client_po_no from receipt_detail
                     where client = 'ACME' and receipt_no = (select no from t_receipt) order by line_no $$,
  $$ values ('RICE-5KG', 'BOX', 10::numeric, 40::numeric, 'PO-TAP1'), ('CEREAL-500', 'CTN', 5, 60, 'PO-TAP1') $$,
  'one receipt line per open order line, in its unit and in lowest units');
select is((select "SQLstatus" from convert_po2receipt('ACME', (select no from t_receipt), 'PO-TAP1', 'NOBODY')), -1,
  'the same order is not converted twice into one receipt');
insert into purchase_order (client, po_no, status) values ('ACME', 'PO-BAD', 'WAITING');
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered) values
  ('ACME', 'PO-BAD', 1, 'RICE-5KG', 'BOX', 3), ('ACME', 'PO-BAD', 2, 'RICE-5KG', 'KG', 3);
create temp table t_bad as select pg_temp.new_receipt() as no;
select is((select "SQLstatus" from convert_po2receipt('ACME', (select no from t_bad), 'PO-BAD', 'NOBODY')), -1,
  'an order line that cannot be converted refuses the conversion');
select is((select count(*)::integer from receipt_detail where receipt_no = (select no from t_bad)), 0,
  'and no line of it is left on the receipt');

-- A line's whole quantity (whole_qty in whole_uom beside the loose quantity,
-- as the order screen saves it) is part of what the line awaits: it is added
-- to the loose quantity on conversion, less what was received.
select is((select "Order_No" from upd_purchase_order('ACME', 'PO-WHOLE', 'NORMAL', null, null, 'SUNFOODS', null,
    'Sun Foods', null, null, null, 'SG', null, null, null, null, 'SEA', null, null, 'NOBODY')), 'PO-WHOLE',
  'an order for whole quantities');
select results_eq($$ select x.n, s."SQLstatus" from (values (1, 'CEREAL-500', 'CTN', 3::numeric, 'EA', 4::numeric),
      (2, 'RICE-5KG', 'PALLET', 2, 'BOX', 1), (3, 'JUICE-1L', null, null, 'CTN', 2)) x(n, item, whole_uom, whole, uom, qty),
      lateral (select u."SQLstatus" from upd_order_line('ACME', 'PO-WHOLE', null, 'SUNFOODS', null, null, x.item,
        x.whole_uom, x.whole, x.uom, x.qty, 'SGD', 2, current_date, 'A', null, null, null, null, null, null, null,
        null, null, null, null, 'NOBODY') u) s order by x.n $$,
  $$ values (1, 0), (2, 0), (3, 0) $$, 'the screen saves lines with a whole quantity beside the loose one');
select results_eq($$ select line_no, "Qty", "Whole_Qty", "Whole_UOM" from get_po_detail('POENTRY', 'ACME', 'PO-WHOLE') $$,
  $$ values (1, 4::numeric, 3::numeric, 'CTN'::text), (2, 1, 2, 'PALLET'), (3, 2, null, null) $$,
  'the order''s lines give the whole quantity back beside the loose one, so the screen shows and keeps it');
-- Released, and eleven boxes of the rice already received.
update purchase_order set status = 'WAITING' where client = 'ACME' and po_no = 'PO-WHOLE';
update purchase_order_line set qty_received = 11 where client = 'ACME' and po_no = 'PO-WHOLE' and line_no = 2;
select results_eq($$ select line_no, "UOM", "Qty" from get_po_detail('QUERYPO', 'ACME', 'PO-WHOLE') $$,
  $$ values (1, 'EA', 40::numeric), (2, 'BOX', 90), (3, 'CTN', 2) $$,
  'the quantities still to come count the whole quantity: 3 CTN + 4 EA, 2 PALLET + 1 BOX less 11 BOX');
create temp table t_whole as select pg_temp.new_receipt('PO-WHOLE') as no;
select is((select "SQLstatus" from convert_po2receipt('ACME', (select no from t_whole), 'PO-WHOLE', 'NOBODY')), 0,
  'the order is converted');
select results_eq($$ select item_no, input_uom, input_qty, qty from receipt_detail
                     where client = 'ACME' and receipt_no = (select no from t_whole) order by line_no $$,
  $$ values ('CEREAL-500', 'EA', 40::numeric, 40::numeric), ('RICE-5KG', 'BOX', 90, 360), ('JUICE-1L', 'CTN', 2, 12) $$,
  'each receipt line takes the whole and the loose quantity, in the line''s unit and in lowest units');
select results_eq($$
    select 'printed order', (select qty_ordered from rpt_purchase_order('ACME', 'PO-WHOLE') where line_no = 2)
    union all select 'item''s orders', (select "Qty" from rpt_item_purchase('ACME', 'RICE-5KG', null, null)
                                          where "Order_No" = 'PO-WHOLE')
    union all select 'order query', (select col4::numeric from frmquery2_order_detail_get('PO1', 'ACME', 'PO-WHOLE')
                                       where col0 = '2')
    union all select 'order and receipts', (select distinct qty_ordered from rpt_po_receipt('ACME', 'PO-WHOLE')
                                              where line_no = 2)
    union all select 'still to come', (select qty_outstanding from get_poline_qty('ACME', 'PO-WHOLE', 'RICE-5KG')) $$,
  $$ values ('printed order', 101::numeric), ('item''s orders', 101), ('order query', 101), ('order and receipts', 101),
            ('still to come', 90) $$,
  'the printed order, the inquiries and the receipt''s order balance count the whole quantity (2 PALLET + 1 BOX)');

-- Scanning: item codes, product barcodes, signs, qualified records.
create temp table t_scan as select pg_temp.new_receipt() as no;
select is((select string_agg("SQLstatus" || ':' || coalesce("Item_No", '') || ':' || coalesce("Qty"::text, ''), ',')
           from (values (1, 'CEREAL-500', '+', null::numeric), (2, '18880000000014', '+', null),
                        (3, 'JUICE-1L', '+', 6), (4, 'JUICE-1L', '-', 1), (5, 'NOSUCH', '+', null)) x(n, code, sign, qty),
                lateral receipt_scan_insert('NOBODY', 'ACME', (select no from t_scan), 'S100', null, null, x.code, x.sign,
                                            '01', null, null, x.qty) s),
  '0:CEREAL-500:1,0:CEREAL-500:12,0:JUICE-1L:6,0:JUICE-1L:-1,-1::', 'scans resolve item codes and carton barcodes, signed');
select results_eq($$ select barcode_no, "Item_No", "Qty", "Status" from receipt_scan_get('ACME', (select no from t_scan), 's100') $$,
  $$ values ('CEREAL-500'::text, 'CEREAL-500'::text, 1::numeric, 'SCANNED'::text), ('18880000000014', 'CEREAL-500', 12, 'SCANNED'),
            ('JUICE-1L', 'JUICE-1L', 6, 'SCANNED'), ('JUICE-1L', 'JUICE-1L', -1, 'SCANNED') $$,
  'the dialog reloads the pallet''s scans as they were answered, in scan order');
insert into receipt_scan (client, receipt_no, pallet_no, barcode, qty, item_no, uom, grade, status)
select 'ACME', (select no from t_scan), 'S1000', 'JUICE-1L', -7, 'JUICE-1L', 'EA', '01', 'SCANNED';
select is((select "SQLstatus" from receipt_scan_post('NOBODY', 'ACME', (select no from t_scan), 'S100', null, null)), -1,
  'a pallet whose net quantity of an item is not above zero is not posted');
select is((select count(*)::integer from receipt_detail where receipt_no = (select no from t_scan)), 0,
  'and no receipt line is written');
delete from receipt_scan where receipt_no = (select no from t_scan) and qty = -7;
select is((select "SQLstatus" from receipt_scan_post('NOBODY', 'ACME', (select no from t_scan), 'S100', null, 'Q-99')), -1,
  'a putaway location the warehouse does not have refuses the post');
select is((select "SQLstatus" from receipt_scan_post('NOBODY', 'ACME', (select no from t_scan), 'S100', null, 'A01-01-1')), 0,
  'the pallet''s scans are posted');
select results_eq($$ select item_no, grade, qty, pallet_no, location from receipt_detail
                     where receipt_no = (select no from t_scan) order by line_no $$,
  $$ values ('CEREAL-500', '01', 1::numeric, 'S1000', 'A01-01-1'), ('CEREAL-500', 'A', 12, 'S1000', 'A01-01-1'),
            ('JUICE-1L', '01', 5, 'S1000', 'A01-01-1') $$,
  'one line per item and grade with the net quantity, on the pallet with its suffix');
select is((select count(*)::integer from receipt_scan where receipt_no = (select no from t_scan) and status = 'SCANNED'), 0,
  'no scan is left to post');
select is((select count(*)::integer from receipt_scan_get('ACME', (select no from t_scan), 'S100')), 0,
  'and the dialog no longer lists the posted scans');

-- Cartons: one used on another pallet is refused.
select lives_ok($$ select receipt_scan_insert('NOBODY', 'ACME', (select no from t_scan), 'S200', null, 'CT1', 'CEREAL-500', '+', '01') $$,
  'a carton scan on a pallet');
select is((select "SQLstatus" from receipt_carton_exist_check('ACME', 'CT1', (select no from t_scan), 'S300')), -999,
  'a carton used on another pallet answers -999');
select is((select "SQLstatus" from receipt_scan_insert('NOBODY', 'ACME', (select no from t_scan), 'S300', null, 'CT1',
           'CEREAL-500', '+', '01')), -1, 'and scans under it are refused');

-- Putaway by scanner, then manual check-in puts the stock there and the order receives.
select is((select "SQLstatus" from receipt_pallet_location_update('NOBODY', 'ACME', (select no from t_receipt),
           left((select min(pallet_no) from receipt_detail where receipt_no = (select no from t_receipt)), -1), 'F-001')), -1,
  'a location of another warehouse is refused');
select is((select count(*)::integer from (select r.* from receipt_detail d,
           lateral receipt_pallet_location_update('NOBODY', 'ACME', d.receipt_no, left(d.pallet_no, -1),
                                                  case d.line_no when 1 then 'A01-02-1' else 'A01-03-1' end) r
           where d.receipt_no = (select no from t_receipt)) x where x."SQLstatus" = 0), 2,
  'each pallet of the receipt is put away to a location of its warehouse');
select is((select "SQLstatus" from receipt_checkin_batch_5('NOBODY', 'Y', 'ACME', (select no from t_receipt))), 0,
  'the receipt is checked in');
select results_eq($$ select s.location, s.qty from stock s where s.receipt_no = (select no from t_receipt) order by s.location $$,
  $$ values ('A01-02-1', 40::numeric), ('A01-03-1', 60) $$, 'the stock stands where the pallets were put away');
select results_eq($$ select line_no, qty_received from purchase_order_line where po_no = 'PO-TAP1' order by line_no $$,
  $$ values (1, 10::numeric), (2, 5::numeric) $$, 'the order shows its received quantities');


-- A line's owner is one the stock-owner list offers: a stock owner of the client (ACME itself, which is
-- no customer), or a customer where the client requires no stock owner; nothing else.
select is((select "Order_No" from upd_purchase_order('ACME', 'po-own1', 'NORMAL', null, null,
    'SUNFOODS', null, 'Sun Foods', null, null, null, 'SG', null, null, null, null, 'SEA', null, null, 'NOBODY')),
  'PO-OWN1', 'an order for the owners');
create function pg_temp.owner_line(p_owner text)
returns text
language sql as $$
  select p_owner || ':' || "SQLstatus" from upd_order_line('ACME', 'PO-OWN1', null, 'SUNFOODS', null, p_owner,
    'RICE-5KG', null, null, 'BOX', 1, 'SGD', 2, current_date, 'A', null, null, null, null, null, null, null, null,
    null, null, null, 'NOBODY')
$$;
insert into customer_master (client, customer, customer_name) values ('ACME', 'NOTOWNER', 'A customer only');
select results_eq($$ select pg_temp.owner_line(o) from unnest(array['ACME', 'FAIRMART', 'NOTOWNER', 'NOSUCH']) o $$,
  $$ values ('ACME:0'), ('FAIRMART:0'), ('NOTOWNER:0'), ('NOSUCH:-1') $$,
  'a line''s owner is a stock owner of the client or a customer of it');
update client_master set customer_owner = 'Y' where client = 'ACME';
select results_eq($$ select pg_temp.owner_line(o) from unnest(array['ACME', 'NOTOWNER']) o $$,
  $$ values ('ACME:0'), ('NOTOWNER:-1') $$,
  'where the client requires a stock owner, a customer that is none is refused');

select * from finish();
rollback;
