begin;
select plan(55);

-- Arguments of a line save after client and receipt: line, PO, pallet, location, item, unit, quantity, grade,
-- lot, expiry, then the confirmation flag.
create function pg_temp.save_line(p_proc text, p_receipt text, p_line numeric, p_pallet text, p_location text,
                                  p_item text, p_uom text, p_qty numeric, p_lot text, p_expiry date,
                                  p_confirm text default 'Y', p_po text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql as $$
begin
  return query execute format('select * from %I($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, null, null, null, $12, '
    'null, current_date, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, '
    'null, null, null, ''WAITING'', ''NOBODY'', null, null, null, ''Y'', $13)', p_proc)
  using 'ACME', p_receipt, p_line, p_po, p_pallet, p_location, p_item, p_uom, p_qty, 'A', p_lot, p_expiry, p_confirm;
end $$;

create function pg_temp.new_receipt(p_assign text, p_po text default null, p_zone text default null)
returns text
language sql as $$
  select receipt_no from update_receipt_master('ACME', null, 'IN01', null, 'WH01', p_zone,
    case when p_assign = 'MANUAL' then 'MANUAL' else 'NORMAL' end, null, null, null, current_date, null,
    'SUNFOODS', null, null, null, null, null, null, null, p_po, null, 'REF', null, 'DATA ENTRY', 'NOBODY', 'Y', null,
    'N', null, p_assign, null, null, null, null)
$$;

-- Nobody signed on: refused.
select is((select "SQLstatus" from update_receipt_master('ACME', null, 'IN01', null, 'WH01', null, 'NORMAL', null,
    null, null, current_date, null, null, null, null, null, null, null, null, null, null, null, null, null,
    'DATA ENTRY', 'CLERK1', 'Y', null, 'N', null, 'SYSTEM', null, null, null, null)), -1,
  'a header save without a signed-on user is refused, whatever user the call names');

select set_config('wms.user_id', 'CLERK1', true);

-- A client the user's group may not use.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
select is((select "SQLstatus" from delete_receipt('ACME', 'RC00000001', 'ADMIN')), -1,
  'a clerk whose group is limited to other clients cannot delete the client''s receipt');
delete from user_group_access_control where groupid = 'CLERKS' and access_kind = 'CLIENT';
delete from user_group_access_limit where groupid = 'CLERKS' and access_kind = 'CLIENT';

-- Header numbering.
select matches(pg_temp.new_receipt('SYSTEM', 'PO-1001'), '^RC[0-9]{8}$', 'a new receipt is numbered from the series');
select is((select status from receipt_master where receipt_no = 'RC00000002'), 'DATA ENTRY', 'and starts in data entry');
select is((select "SQLstatus" from update_receipt_master('ACME', null, 'IN01', null, 'WH01', null, 'NOSUCH', null,
    null, null, current_date, null, null, null, null, null, null, null, null, null, null, null, null, null,
    'DATA ENTRY', null, 'Y', null, 'N', null, 'SYSTEM', null, null, null, null)), -1, 'an unknown receipt type is refused');

-- Line checks.
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, '0', null,
    'CEREAL-500', 'CTN', 10, 'L1', date '2028-01-31')), -1, 'a pallet ID that is the suffix alone is refused');
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, null, null,
    'CEREAL-500', 'CTN', 10, 'L1', date '2028-01-31')), -1, 'a line without a pallet is refused');
select results_eq($$ select s."SQLstatus", s.sqlmsg from
    (values (1, 'NOSUCH', 'CTN', 1::numeric, 'L1'), (2, 'SUGAR-BULK', 'KG', 1, 'L1'), (3, 'CEREAL-500', 'BAG', 1, 'L1'),
            (4, 'CEREAL-500', 'CTN', 0, 'L1'), (5, 'CEREAL-500', 'CTN', 1.5, 'L1'), (6, 'CEREAL-500', 'CTN', 1, '')) x(n, item, uom, qty, lot),
    lateral pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'R00000000010', null, x.item, x.uom,
                              x.qty, x.lot, date '2028-01-31') s order by x.n $$,
  $$ values (-1, 'Error! Item Code invalid / inactive.'), (-1, 'Error! Item Code invalid / inactive.'),
            (-1, 'Error! Invalid UOM for item.'), (-1, 'Error! Quantity must be more than zero.'),
            (-1, 'Error! Quantity must be a whole number for UOM. 1.5 CTN cannot be split.'), (-1, 'Error! Lot Number is required for item.') $$,
  'item, unit, quantity and captured attributes are checked');
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'R00000000010',
    'NOWHERE', 'CEREAL-500', 'CTN', 10, 'L1', date '2028-01-31')), -1, 'a location outside the warehouse is refused');
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'A0000000010',
    null, 'CEREAL-500', 'CTN', 10, 'L1', date '2028-01-31')), -1, 'a pallet that holds stock is refused');


select results_eq($$ select col_1, col_5 from frmpopuphelp_grid_get('RECEIPT LOCATION', 'ACME', 'A01-01-', 'CEREAL-500', 'WH01', 'A') $$,
  $$ values ('A01-01-1'::text, '1'::text), ('A01-01-2', '1'), ('A01-01-3', '0') $$,
  'putaway locations of the warehouse with the pallets they hold');

-- Confirmations: answered -200 and nothing saved; the resend with 'N' saves.
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'R00000000010',
    null, 'CEREAL-500', 'CTN', 10, 'L1', current_date - 1)), -200, 'a past expiry date asks for confirmation');
select is((select count(*)::integer from receipt_detail where receipt_no = 'RC00000002'), 0, 'and saves nothing');
select is((select "Line_No" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'R00000000010',
    null, 'CEREAL-500', 'CTN', 10, 'L1', current_date - 1, 'N')), 1, 'confirmed, the line is saved as line 1');
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', null, 'R00000000020',
    null, 'CEREAL-500', 'CTN', 200, 'L1', date '2028-01-31')), -200, 'more than the purchase order balance asks');
select is((select "SQLstatus" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000002', 1, 'R00000000010',
    null, 'CEREAL-500', 'CTN', 30, 'L1', date '2028-01-31')), 0, 'a line is changed by its number');
select is((select qty from receipt_detail where receipt_no = 'RC00000002' and line_no = 1), 360::numeric,
  'kept in lowest units');
select results_eq($$ select col_1 from frmpopuphelp_grid_get('PALLET_SCAN', 'ACME', 'R%', 'RC00000002') $$,
  $$ values ('R0000000001'::text) $$, 'the pallets of a receipt, shown without their suffix');

-- By item: 1000 units at 480 a pallet fill three pallets.
select is((select "Line_No" from pg_temp.save_line('receipt_item_udf', 'RC00000002', null, 'R00000000020', null,
    'CEREAL-500', 'EA', 1000, 'L2', date '2028-01-31', 'N')), 2, 'a quantity by item starts at the next line');
select results_eq($$ select line_no, input_uom, input_qty from receipt_detail where receipt_no = 'RC00000002' and line_no > 1 order by line_no $$,
  $$ values (2, 'EA'::text, 480::numeric), (3, 'EA', 480), (4, 'EA', 40) $$, 'split into full pallets and the rest');
select is((select count(distinct pallet_no)::integer from receipt_detail where receipt_no = 'RC00000002'), 4,
  'the first on the given pallet, the others on new pallets');

-- A check-in that fails leaves nothing behind: the receipt's zone has no location.
update receipt_master set zone = 'Q' where receipt_no = 'RC00000002';
update location set status = 'BLOCKED' where warehouse = 'WH01' and zone = 'Q';
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000002', 'ADMIN')), -1,
  'a pallet without a free putaway location fails the check-in');
select is((select count(*)::integer from stock where receipt_no = 'RC00000002')
          + (select count(*)::integer from pallet where receipt_no = 'RC00000002')
          + (select count(*)::integer from works_orders where doc_no = 'RC00000002')
          + (select count(*)::integer from stock_transaction where doc_no = 'RC00000002'), 0,
  'no stock, pallet, task or transaction is left');
select is((select status from receipt_master where receipt_no = 'RC00000002'), 'DATA ENTRY', 'the receipt stays in data entry');
select is((select qty_received from purchase_order_line where po_no = 'PO-1001' and line_no = 1), 0::numeric,
  'and the purchase order is untouched');
update receipt_master set zone = null where receipt_no = 'RC00000002';

-- System check-in.
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000002', 'ADMIN')), 0, 'the receipt is checked in');
select results_eq($$ select count(*)::integer, min(location), min(stock_status), sum(qty) from stock where receipt_no = 'RC00000002' $$,
  $$ values (4, 'IN01'::text, 'RECEIVING'::text, 1360::numeric) $$, 'its stock stands at the check-in station as receiving');
select is((select qty_rcvg from compute_item_stock2('ACME', 'CEREAL-500')), 1360::numeric + 480,
  'the stock figures count it as receiving (beside the 480 of the demo''s receipt in data entry)');
select results_eq($$ select count(*)::integer, count(distinct to_location)::integer, min(from_location), min(wo_type)
                      from works_orders where doc_no = 'RC00000002' $$,
  $$ values (4, 4, 'IN01'::text, 'S'::text) $$, 'each pallet has its putaway task to a location of its own');
select is((select count(*)::integer from receipt_detail d join works_orders w on w.works_order_no = d.works_order_no
            where d.receipt_no = 'RC00000002' and w.to_location = d.location and d.status = 'PUTAWAY'), 4,
  'each line names its task and target');
select is((select round(qty_received, 3) from purchase_order_line where po_no = 'PO-1001' and line_no = 1), 113.333,
  'the purchase order line takes the received quantity in its own unit');
select is((select status from receipt_master where receipt_no = 'RC00000002'), 'PUTAWAY', 'the receipt waits for putaway');
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000002', 'ADMIN')), -1, 'a second check-in is refused');
select is((select count(*)::integer from stock where receipt_no = 'RC00000002'), 4, 'and adds nothing');
select is((select "SQLstatus" from delete_receipt('ACME', 'RC00000002', 'ADMIN')), -1, 'a receipt with stock cannot be deleted');

-- The lines of one pallet for the putaway by scanner, the pallet as shown.
create temp view t_pal as
  select line_no, left(pallet_no, -1) as shown, works_order_no as wo from receipt_detail where receipt_no = 'RC00000002';
select results_eq($$ select "Line_No", "UOM", "Qty", "Description", "Input_UOM", "Input_Qty"
                      from get_receipt_detail('ACME', 'RC00000002', 'PUTAWAY', null, (select shown from t_pal where line_no = 1)) $$,
  $$ select 1, 'CTN'::text, 30::numeric, description, 'CTN'::text, 30::numeric from product_master
      where client = 'ACME' and item_no = 'CEREAL-500' $$,
  'a pallet''s lines with their unit, quantity and item description');
select is((select count(*)::integer from get_receipt_detail('ACME', 'RC00000002', 'PUTAWAY')), 4,
  'without a pallet, every line of the receipt');
select results_eq($$ select x.p, (select count(*)::integer from get_receipt_detail('ACME', 'RC00000002', null, null, x.p))
                      from (values ('NOSUCH'), ('R00000000010')) x(p) $$,
  $$ values ('NOSUCH'::text, 0), ('R00000000010', 0) $$,
  'a pallet not on the receipt, or sent with its suffix once more, has no lines');

-- Putaway by scanner of checked-in pallets against the task screen: a works
-- order or task closed there refuses the scan and moves nothing; a putaway by
-- scanner closes the works order and its tasks as the task screen does.
update works_orders set status = 'CLOSED' where works_order_no = (select wo from t_pal where line_no = 1);
select results_eq($$ select "SQLstatus", sqlmsg from receipt_pallet_location_update('NOBODY', 'ACME', 'RC00000002',
                      (select shown from t_pal where line_no = 1), 'A01-02-1') $$,
  $$ values (-1, 'Error! Pallet ' || (select shown from t_pal where line_no = 1) || ' already put away on the task screen.') $$,
  'a pallet whose works order was closed on the task screen is refused');
select operations_putaway_tasks((select wo from t_pal where line_no = 2));
update works_order_task set status = 'DONE' where works_order_no = (select wo from t_pal where line_no = 2);
select results_eq($$ select "SQLstatus", sqlmsg from receipt_pallet_location_update('NOBODY', 'ACME', 'RC00000002',
                      (select shown from t_pal where line_no = 2), 'A01-02-1') $$,
  $$ values (-1, 'Error! Putaway of pallet ' || (select shown from t_pal where line_no = 2) || ' has been confirmed from another station!') $$,
  'a pallet whose task was confirmed on the task screen is refused');
select results_eq($$ select count(*)::integer, min(location) from stock s join t_pal p on s.pallet_no = p.shown || pallet_suffix()
                      where s.receipt_no = 'RC00000002' and p.line_no in (1, 2) $$,
  $$ values (2, 'IN01'::text) $$, 'and their stock stays at the station');
select operations_putaway_tasks((select wo from t_pal where line_no = 3));
select is((select "SQLstatus" from receipt_pallet_location_update('NOBODY', 'ACME', 'RC00000002',
            (select shown from t_pal where line_no = 3), 'A01-02-1')), 0, 'an open pallet is put away by scanner');
select results_eq($$ select w.status, w.closed_by, t.status, t.qty_confirmed = t.qty, s.location, s.stock_status
                      from t_pal p join works_orders w on w.works_order_no = p.wo
                      join works_order_task t on t.works_order_no = p.wo
                      join stock s on s.stock_id = t.stock_id where p.line_no = 3 $$,
  $$ values ('CLOSED'::text, 'CLERK1'::text, 'DONE'::text, true, 'A01-02-1'::text, 'AVAIL'::text) $$,
  'its works order is closed and its task done, as on the task screen, and its stock moved');
select results_eq($$ select "SQLstatus", sqlmsg from operations_close_answer((select wo from t_pal where line_no = 3), 1, 1,
                      null, 1, 0, 0, null, null, null, null, 'A01-02-1', null, null) $$,
  $$ values (-1, 'Error! Work Order ' || (select wo from t_pal where line_no = 3) || ' has already been CLOSED!') $$,
  'the task screen then refuses to close it again');

-- Manual putaway: a line without a location fails the whole receipt; by line, then the rest.
update product_master set batch_no = 'N' where client = 'ACME' and item_no = 'RICE-5KG';
select pg_temp.new_receipt('MANUAL');
select is((select "Line_No" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000003', null, 'R00000000090',
    'B02-05-3', 'RICE-5KG', 'BOX', 5, null, null)), 1, 'a manual line with its location');
select is((select "Line_No" from pg_temp.save_line('update_receipt_detail_udf', 'RC00000003', null, 'R00000000091',
    null, 'RICE-5KG', 'BOX', 5, null, null)), 2, 'and one without');
select is((select "SQLstatus" from receipt_checkin_batch_5('ADMIN', 'Y', 'ACME', 'RC00000003', '')), -1,
  'a line without a location fails the manual check-in');
select is((select count(*)::integer from stock where receipt_no = 'RC00000003'), 0, 'nothing of it is received');
select is((select "SQLstatus" from receipt_manual_putaway('ACME', 'RC00000003', '1', '', 'ADMIN')), 0,
  'one line is checked in by line');
select results_eq($$ select r.status, d.status, s.location, s.stock_status from receipt_master r
                      join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no and d.line_no = 1
                      join stock s on s.receipt_no = r.receipt_no where r.receipt_no = 'RC00000003' $$,
  $$ values ('WAITING'::text, 'CLOSED'::text, 'B02-05-3'::text, 'AVAIL'::text) $$, 'on its location, the receipt partly done');
select is((select "SQLstatus" from receipt_manual_putaway('ACME', 'RC00000003', '2', '', 'ADMIN', 'NO-SUCH-LOC')), -1,
  'a line is not checked in to a location that is none');
select is((select "SQLstatus" from receipt_manual_putaway('ACME', 'RC00000003', '2', '', 'ADMIN', 'b02-05-1')), 0,
  'a line without a location of its own is checked in to the location given');
select results_eq($$ select d.location, s.location, r.status from receipt_detail d
                      join stock s on s.receipt_no = d.receipt_no and s.pallet_no = d.pallet_no
                      join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
                     where d.receipt_no = 'RC00000003' and d.line_no = 2 $$,
  $$ values ('B02-05-1'::text, 'B02-05-1'::text, 'CLOSED'::text) $$, 'the line keeps the location its stock went to');

-- The grade a line takes when it names none: the item's, else the system's receipt grade.
update product_master set default_grade = 'B' where client = 'ACME' and item_no = 'JUICE-1L';
update product_master set default_grade = null where client = 'ACME' and item_no = 'RICE-5KG';
select results_eq($$ select inbound_default_grade('ACME', i) from unnest(array['CEREAL-500', 'juice-1l', 'RICE-5KG']) i $$,
  $$ values ('A'::text), ('B'::text), ('A'::text) $$, 'a line without a grade takes the item''s own grade');

-- The look-ups of receipts, purchase orders, receipt pallets, sales orders
-- and return memos answer a client's rows to a user who may work on it and
-- none to one who may not (CLERK1's group, limited to BETA).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
create function pg_temp.popup_rows(p_user text, p_popup text, p3 text default null) returns integer
language plpgsql as $$
declare n integer;
begin
  perform set_config('wms.user_id', p_user, true);
  execute format('select count(*)::integer from %I(''ACME'', ''%%'', $1, null, null, null, null, null, null, null, '
                 'null, null, null, null, null)', p_popup) using p3 into n;
  return n;
end $$;
select is((select string_agg(x.popup || ' ' || (pg_temp.popup_rows('ADMIN', x.popup, x.p3) > 0) || '/'
                             || pg_temp.popup_rows('CLERK1', x.popup, x.p3), ', ' order by x.popup)
             from (values ('popup_receipt_get', null), ('popup_purchase_get', null),
                          ('popup_pallet_scan_get', 'RC00000001'), ('popup_receipt_sales_order_get', null),
                          ('popup_mra_get', null)) x(popup, p3)),
          'popup_mra_get true/0, popup_pallet_scan_get true/0, popup_purchase_get true/0, '
          'popup_receipt_get true/0, popup_receipt_sales_order_get true/0',
          'the inbound look-ups keep to the clients the user may work on');
select set_config('wms.user_id', 'ADMIN', true);

select * from finish();
rollback;
