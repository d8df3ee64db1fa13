begin;
select plan(54);

-- The tool box's reversals and undo on the demo data: the closed receipt
-- RC00002820 of ACME (40 UTL-COFFEE and 120 UTL-TEA put away), the receipt
-- RC00000001 in data entry (840 units against PO-1001), record 6 of CORAL
-- (20 TEE-BASIC). Each change is checked on the stock before and after; a
-- refusal, and a failure half-way, leave everything as it was.
select set_config('wms.user_id', 'ADMIN', true);

-- A remark on a document, as the post-it dialog writes it.
create function pg_temp.remark(p_client text, p_type text, p_doc text) returns void language sql as $$
  insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
  values (p_client, p_type, p_doc, 'NOTE', 'Corrected by the tool box', 'ADMIN')
$$;
create function pg_temp.receipt_stock(p_receipt text) returns numeric language sql as $$
  select coalesce(sum(qty), 0) from stock where client = 'ACME' and receipt_no = p_receipt
$$;
create function pg_temp.trx_net(p_receipt text) returns numeric language sql as $$
  select coalesce(sum(qty), 0) from stock_transaction where client = 'ACME' and doc_no = p_receipt
$$;
create function pg_temp.reverse(p_client text, p_status text default 'WAITING', p_delete text default 'N')
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from reverse_trx_receipt(p_client, 'RC00002820', 'X', p_status, p_delete)
$$;

-- Receipt reversal -------------------------------------------------------
select is(pg_temp.receipt_stock('RC00002820'), 160::numeric, 'the closed receipt holds 160 units before');

select is((select array_agg(pg_temp.reverse(c) order by c) from unnest(array['', ' ']) c),
          array['-1 Error! Invalid Client', '-1 Error! Invalid Client'], 'a blank client is refused, never read as all');
select is((select "SQLstatus" from reverse_trx_receipt(null, 'RC00002820', 'X')), -1, '... and so is no client');
select is(pg_temp.reverse('ACME'), '-1 Error! A remark on receipt RC00002820 is required first.',
          'without a remark on the receipt the reversal is refused');
select is(pg_temp.reverse('ACME', 'SHIPPED'), '-1 Error! Invalid status after reversal.',
          'a status outside the list after reversal is refused');
select is(pg_temp.reverse('ACME', 'WAITING', 'Y'),
          '-1 Error! Details are deleted only with the status DATA ENTRY.', 'details are deleted only for DATA ENTRY');
select pg_temp.remark('ACME', 'RECEIPT', 'RC00002820');

-- A group with the tool box's right but without the reversal's entry.
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
values ('SUPERVISORS', 'WMS', 'mnuUtilityMiscell', 'Y')
on conflict (groupid, product_code, option_name) do update set grant_flag = 'Y';
select set_config('wms.user_id', 'SUPER1', true);
select is(pg_temp.reverse('ACME'), '-1 Error! Your user group may not use the tool REVERSE_TRX.',
          'a user whose group lacks the tool is refused');
select set_config('wms.user_id', 'ADMIN', true);

-- Stock that moved on since the putaway keeps the receipt as it is.
update stock set qty_reserved = 5 where client = 'ACME' and receipt_no = 'RC00002820' and item_no = 'UTL-TEA';
select is(pg_temp.reverse('ACME'), '-1 Error! Stock of the receipt has moved on. Reversal ABORTED.',
          'allocated stock of the receipt is not taken back');
update stock set qty_reserved = 0 where client = 'ACME' and receipt_no = 'RC00002820';

-- A failure half-way (the last step, the lines, fails) leaves nothing changed.
create function pg_temp.fail_lines() returns trigger language plpgsql as $$
begin
  raise exception 'Lines locked for the test.';
end $$;
create trigger zz_fail before update on receipt_detail for each row execute function pg_temp.fail_lines();
select is(pg_temp.reverse('ACME'), '-1 Lines locked for the test.', 'a failure half-way is answered');
select is(pg_temp.receipt_stock('RC00002820'), 160::numeric, '... the stock is still there');
select is(pg_temp.trx_net('RC00002820'), 160::numeric, '... no compensating transaction is left');
select is((select count(*) from stock_movement where doc_ref = 'RC00002820' and move_type = 'R'), 0::bigint,
          '... no journal row is left');
select is((select status from receipt_master where client = 'ACME' and receipt_no = 'RC00002820'), 'CLOSED',
          '... the receipt stays closed');
drop trigger zz_fail on receipt_detail;

select is(pg_temp.reverse('ACME'), '0 Receipt RC00002820 reversed.', 'the closed receipt is reversed');
select is(pg_temp.receipt_stock('RC00002820'), 0::numeric, '... its stock is taken back');
select is((select count(*) from stock where client = 'ACME' and receipt_no = 'RC00002820'), 0::bigint,
          '... its stock records are gone');
select is((select array_agg(qty order by doc_line) from stock_transaction
            where client = 'ACME' and doc_no = 'RC00002820' and trans_type = 'REVERSAL'),
          array[-40, -120]::numeric[], '... each receipt transaction has its compensating one');
select is(pg_temp.trx_net('RC00002820'), 0::numeric, '... and the movements net to nothing');
select is((select array_agg(qty_before::text || '>' || qty_after::text || ' ' || reason_code order by qty_before)
             from stock_movement where doc_ref = 'RC00002820' and move_type = 'R'),
          array['40>0 REVERSAL', '120>0 REVERSAL'], '... the journal keeps each record taken back');
select is((select status from receipt_master where client = 'ACME' and receipt_no = 'RC00002820'), 'DATA ENTRY',
          '... the receipt waits in data entry for a new check-in');
select is((select array_agg(distinct status) from receipt_detail where client = 'ACME' and receipt_no = 'RC00002820'),
          array['WAITING'], '... its lines wait again');
select is(pg_temp.reverse('ACME'), '-1 Error! Receipt RC00002820 has no check-in to reverse.',
          'a reversed receipt is not reversed twice');

-- Check-in undo -----------------------------------------------------------
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the demo receipt is checked in');
select is(pg_temp.receipt_stock('RC00000001'), 840::numeric, '... its 840 units stand at the station');
select is((select sum(qty_received) from purchase_order_line where client = 'ACME' and po_no = 'PO-1001') > 0, true,
          '... its purchase order received them');
select is((select "SQLstatus" || ' ' || sqlmsg from undo_receipt_checkin(' ', 'RC00000001', 'X')),
          '-1 Error! Invalid Client', 'a blank client is refused');
select is((select sqlmsg from undo_receipt_checkin('ACME', 'RC00000001', 'X')),
          'Error! A remark on receipt RC00000001 is required first.', 'the undo needs a remark');
select pg_temp.remark('ACME', 'RECEIPT', 'RC00000001');
select is((select "SQLstatus" || ' ' || sqlmsg from undo_receipt_checkin('ACME', 'RC00000001', 'X')),
          '0 Receipt RC00000001 check in reverted.', 'the check-in is undone');
select is(pg_temp.receipt_stock('RC00000001'), 0::numeric, '... its stock is taken back');
select is(pg_temp.trx_net('RC00000001'), 0::numeric, '... its movements net to nothing');
select is((select count(*) from works_orders where client = 'ACME' and doc_no = 'RC00000001' and wo_type = 'S'),
          0::bigint, '... its putaway tasks are gone');
select is((select sum(qty_received) from purchase_order_line where client = 'ACME' and po_no = 'PO-1001'), 0::numeric,
          '... its purchase order has it back to receive');
select is((select status from receipt_master where client = 'ACME' and receipt_no = 'RC00000001'), 'DATA ENTRY',
          '... and the receipt is in data entry');
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the receipt is checked in again');
select is(pg_temp.receipt_stock('RC00000001'), 840::numeric, '... with its stock once');

-- Stock adjustment reversal ------------------------------------------------
create function pg_temp.adjust(p_qty numeric, p_ref text) returns integer language sql as $$
  select "SQLstatus" from stock_adjustment_update(6, 'C0000009010', 'WH01', 'A01-02-1', 'CORAL', 'TEE-BASIC',
    'T2610', null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    p_qty, p_ref, 'COUNT', null, 'X', null, null, null, 'Y', null, null, null)
$$;
select is(pg_temp.adjust(15, 'ADJ2820'), 0, 'record 6 is adjusted from 20 to 15');
select pg_temp.remark('CORAL', 'STOCK ADJUSTMENT', 'ADJ2820');
update stock set qty = 14 where stock_id = 6;
select is((select sqlmsg from reverse_trx_adjustment('CORAL', 'ADJ2820', 'X')),
          'Error! Stock of the adjustment has changed since. Reversal ABORTED.', 'a record changed since is not reversed');
select is((select qty from stock where stock_id = 6), 14::numeric, '... and keeps its quantity');
update stock set qty = 15 where stock_id = 6;
select is((select "SQLstatus" from reverse_trx_adjustment('', 'ADJ2820', 'X')), -1, 'a blank client is refused');
select is((select "SQLstatus" || ' ' || sqlmsg from reverse_trx_adjustment('CORAL', 'ADJ2820', 'X')),
          '0 Stock adjustment ADJ2820 reversed.', 'the adjustment is reversed');
select is((select qty from stock where stock_id = 6), 20::numeric, '... record 6 holds its 20 again');
select is((select sqlmsg from reverse_trx_adjustment('CORAL', 'ADJ2820', 'X')),
          'Error! Stock adjustment ADJ2820 was reversed already.', 'an adjustment is reversed once');

-- Sales order release undo -------------------------------------------------
insert into product_master (client, item_no, description) values ('ACME', 'UTL-T', 'Tool box test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'UTL-T', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, qty, stock_status)
values ('WH01', 'A02-01-1', 'ACME', 'UTL-T', 'A', 5, 'AVAIL');
create temp table o1 as
  select order_no as no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null, null,
    null, null, null, 'FAIRMART', null, null, null, null, null, null, null, null, null, null, null, 'N', 'N', 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null);
select upd_so_line('ACME', 'FAIRMART', (select no from o1), null, null, 'UTL-T', null, null, 'EA', 4, null,
    null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null);
select is((select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', (select no from o1), null, 'X')), 0,
          'the order is released');
select is((select qty_reserved from stock where client = 'ACME' and item_no = 'UTL-T'), 4::numeric,
          '... 4 units are allocated');
select pg_temp.remark('ACME', 'SALESORDER', (select no from o1));
select is((select "SQLstatus" || ' ' || sqlmsg from undo_sales_order_pick_release('ACME', (select no from o1), 'X')),
          '0 Sales order ' || (select no from o1) || ' release reverted.', 'the release is undone');
select is((select qty_reserved from stock where client = 'ACME' and item_no = 'UTL-T'), 0::numeric,
          '... the 4 units are free again');
select is((select status from sales_order_master where client = 'ACME' and order_no = (select no from o1)),
          'DATA ENTRY', '... and the order may be released again');

-- Date changes and re-opening -------------------------------------------------
select is((select sqlmsg from date_change_receipt('ACME', 'RC00001820', null, 'X')),
          'Error! Please specify the correct date.', 'a blank date is refused, never stored as no date');
select is((select sqlmsg from date_change_receipt('ACME', 'RC00001820', date '2026-11-30', 'X')),
          'Error! A remark on receipt RC00001820 is required first.', 'a date change needs a remark');
select pg_temp.remark('ACME', 'RECEIPT', 'RC00001820');
select is((select "SQLstatus" from date_change_receipt('ACME', 'RC00001820', date '2026-11-30', 'X')), 0,
          'the receipt date is changed');
select is((select receipt_date from receipt_master where client = 'ACME' and receipt_no = 'RC00001820'),
          date '2026-11-30', '... to the date given');
select is((select sqlmsg from reopen_receipt('ACME', 'RC00000001', 'X')),
          'Error! Receipt RC00000001 is not closed.', 'only a closed receipt is re-opened');
select is((select "SQLstatus" from reopen_receipt('ACME', 'RC00001820', 'X')), 0, 'a completed receipt is re-opened');
select is((select status from receipt_master where client = 'ACME' and receipt_no = 'RC00001820'), 'DATA ENTRY',
          '... into data entry, for new lines');

select * from finish();
rollback;
