begin;
select plan(11);

-- The item inquiry's reads as the working login: the stock list's paging
-- rules, the stock status's bucket codes and the group rule.
select pg_temp.bind_as('SUPER1');

select is(pg_temp.as_worker($$select distinct last_page from frmqueryitem_grid_page_get('QISTKLIST', 1, 2, 'ACME')$$),
          (select ceil(count(*)::numeric / 2)::int::text from product_master where client = 'ACME'),
          'each row carries the last page number');
select is(pg_temp.as_worker($$select item_no from frmqueryitem_grid_page_get('QISTKLIST', 0, 2, 'ACME')$$),
          pg_temp.as_worker($$select item_no from frmqueryitem_grid_page_get('QISTKLIST', 1, 2, 'ACME')$$),
          'page 0 is page 1');
select is(pg_temp.as_worker($$select item_no from frmqueryitem_grid_page_get('QISTKLIST', 999, 2, 'ACME')$$),
          pg_temp.as_worker(format($$select item_no from frmqueryitem_grid_page_get('QISTKLIST', %s, 2, 'ACME')$$,
                                   (select ceil(count(*)::numeric / 2) from product_master where client = 'ACME'))),
          'a page beyond the last is the last');
select is(pg_temp.as_worker($$select count(*) from frmqueryitem_grid_page_get('QISTKLIST', 1, null, 'ACME')$$),
          (select least(count(*), 20)::text from product_master where client = 'ACME'),
          'no page size gives pages of 20');

select is(pg_temp.as_worker($$select stock_code from item_grade_stock_get('ACME', 'CEREAL-500')$$),
          'ON HAND|AVAILABLE|ON ORDER|ASN|RECEIVING|RESERVED|SALES|PICKED',
          'the buckets with a quantity, by code, in bucket order (RC00000001''s lines wait to be checked in, '
          'as the stock figures count them; DEMO-PACK1''s picked cereal waits to be packed)');
select is(pg_temp.as_worker($$select grade_1 from item_grade_stock_get('ACME', 'CEREAL-500') where stock_code = 'ON HAND'$$),
          '1020', 'grade A is the first grade column');
select is(pg_temp.as_worker($$select c01 from item_query_order_get('QISODE2', 'ACME', 'CEREAL-500', 'SALES') order by 1$$),
          'PLAN-0001|PLAN-0002', 'the sales bucket lists its open order lines');

-- The moves journal names a warehouse before and after a move: a group
-- limited to WH02 reads nothing of a relocation or a serial's move in WH01,
-- in the movements, their summary or the serials' journal; nor of a serial
-- announced for a receipt of WH01.
insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, warehouse_before, location_before, warehouse_after,
                            location_after, qty_before, qty_after, serial_no, moved_by, moved_at)
values ('S', 'TEST-SERIAL-MOVE', 1, 'ACME', 'CEREAL-500', 'WH01', 'A01-01-1', 'WH01', 'A01-01-2', 1, 1, 'SN-TEST-1',
        'TEST', now());
insert into stock_serial (client, item_no, serial_no, receipt_no, receipt_line, created_by)
values ('ACME', 'CEREAL-500', 'SN-TEST-ASN', 'RC90000001', '1', 'TEST');
create temp table move_read(call text, shows text);
insert into move_read values
  ($$select doc_no from gridbox_item_movement_get('MVTXD1', 'ACME', 'CEREAL-500', null, null, null, null)$$, 'DEMO-MOVE-1801'),
  ($$select trans_type from gridbox_transaction_summary_get('QITXSM', 'ACME', 'CEREAL-500', null, null, null)$$, 'RELOCATE'),
  ($$select doc_ref from product_serial_movements_get('ACME', null, 'SN-TEST-1', null)$$, 'TEST-SERIAL-MOVE'),
  ($$select serial_no from serial_number_asn_query('ACME', 'SN-TEST-ASN', null)$$, 'SN-TEST-ASN'),
  ($$select serial_no from serial_number_query('ACME', 'SERIAL', null, 'SN-TEST-ASN', null)$$, 'SN-TEST-ASN'),
  ($$select doc_ref from product_serial_movements_get('ACME', null, 'SN-TEST-ASN', null)$$, 'RC90000001');
select is((select array_agg(call) from move_read where coalesce(pg_temp.as_worker(call), '') !~ shows), null,
          'a group not limited to warehouses reads the moves in WH01');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select is((select array_agg(call) from move_read where coalesce(pg_temp.as_worker(call), '') ~ shows), null,
          'a group limited to WH02 reads none of them');
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';

-- A group that may see BETA only sees nothing of ACME, typed or not.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST');
select is(pg_temp.as_worker($$select count(*) from get_item_stock_status('ACME', 'CEREAL-500', null, 'QTY')$$),
          '0', 'a client outside the group shows nothing');
select is(pg_temp.as_worker($$select "SQLstatus" from serial_number_query('ACME', 'ALL', 'CEREAL-500', null, null)$$),
          '-1', 'the serial query answers the refusal');

select * from finish();
rollback;
