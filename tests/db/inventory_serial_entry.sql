begin;
select plan(21);

-- Demo data used here: BETA's USB-C-1M with ten serials SN0001..SN0010 on
-- its stock record of pallet B0000009010, and ACME's sales order SO-5001.
select set_config('wms.user_id', 'ADMIN', true);
update product_master set serial_no = 'Y' where client = 'BETA' and item_no = 'USB-C-1M';
insert into product_master (client, item_no, description) values ('BETA', 'USB-C-2M', 'USB-C Cable 2m');
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOS37', 'S', 'S', 'BETA', 'WH01', 'RCV-T37', 'OPEN', 'CLERK1');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, doc_no,
                              to_pallet, qty, status)
values ('WOS37', 1, 'S', 1, 'BETA', 'WH01', 'USB-C-1M', 'RCV-T37', 'B0000037010', 2, 'OPEN');

create function pg_temp.receipt_serial(p_serial text, p_receipt text default 'RCV-T37', p_item text default 'USB-C-1M',
                                       p_client text default 'BETA')
returns integer language sql as $$
  select "SQLstatus" from update_receipt_serial(p_client, 'R', p_item, p_serial, p_receipt, '1', date '2026-12-01',
                                                'SUP1', null, null, null, 'B00000370100', 'X')
$$;
create function pg_temp.listed(p_mode text, p_doc text, p_wo text default null, p_task text default null)
returns text language sql as $$
  select coalesce(string_agg("Serial_No", ',' order by "Serial_No"), '')
    from product_serial_get('BETA', p_mode, p_doc, '1', 'USB-C-1M', '', null, p_wo, p_task, null)
$$;
create function pg_temp.pending(p_mode text, p_qty text, p_wo text default null, p_task text default null)
returns numeric language sql as $$
  select serial_pending from serial_pending_get('BETA', p_mode, 'RCV-T37', '1', 'USB-C-1M', null, p_qty, p_wo,
                                                p_task, null)
$$;

-- Three serials of a receipt line, before its stock exists.
select is(array[pg_temp.receipt_serial('X1'), pg_temp.receipt_serial('x2 '), pg_temp.receipt_serial('X3')],
          array[0, 0, 0], 'three serials of a receipt line are recorded');
select is(pg_temp.listed('R', 'RCV-T37'), 'X1,X2,X3', 'the line lists its serials, keys in upper case');
select is((select count(*) from stock_serial where client = 'BETA' and receipt_no = 'RCV-T37' and stock_id is null),
          3::bigint, 'they wait without a stock record');
select is((select count(*) from item_serial_pallet_get('BETA', 'USB-C-1M',
                                                       (select stock_id::text from stock where pallet_no = 'B0000009010'
                                                           and item_no = 'USB-C-1M'), null)),
          10::bigint, 'the stock record''s serials are unchanged');

-- The pending count follows the line quantity.
select is(array[pg_temp.pending('R', '3'), pg_temp.pending('R', '5'), pg_temp.pending('R', '2')],
          array[0, 2, 0]::numeric[], 'pending: quantity less recorded, never below 0');

-- A serial is unique per client and item.
select is(array[pg_temp.receipt_serial('X1'), pg_temp.receipt_serial('X1', 'RCV-OTHER'), pg_temp.receipt_serial('SN0001'),
                pg_temp.receipt_serial('X1', 'RCV-T37', 'USB-C-2M')],
          array[-1, -1, -1, 0],
          'the same serial of the item is refused (same line, another receipt, on stock); another item may have it');
select matches((select sqlmsg from update_receipt_serial('BETA', 'R', 'USB-C-1M', 'SN0001', 'RCV-T37', '1', null, null,
                                                        null, null, null, null, 'X')),
               'SN0001.*already recorded', 'the refusal names the serial');
select is(array[pg_temp.receipt_serial(' '), pg_temp.receipt_serial('X9', 'RCV-T37', 'NO-SUCH-ITEM'),
                pg_temp.receipt_serial('X9', 'RCV-T37', 'USB-C-1M', 'NOCLIENT')],
          array[-1, -1, -1], 'a blank serial, an unknown item or client is refused');

-- Correcting one serial: the wrong one deleted, the right one added.
select is((select "SQLstatus" from delete_serial_no('BETA', 'R', 'RCV-T37', 'USB-C-1M', 'X2', 'X')), 0,
          'a serial of the line is deleted');
select is(pg_temp.receipt_serial('X4'), 0, 'its correction is recorded');
select is(pg_temp.listed('R', 'RCV-T37') || ' / ' || pg_temp.pending('R', '3'), 'X1,X3,X4 / 0',
          'the line lists the corrected serials and needs none more');
select is((select "SQLstatus" || ' ' || sqlmsg from delete_serial_no('BETA', 'R', 'RCV-T37', 'USB-C-1M', 'X2', 'X')),
          '-1 Error! Serial number X2 not found.', 'deleting a serial not recorded answers a refusal row');

-- A putaway task: its serials go by works order "/" task, the rule the task
-- screen's check counts by, and its stored quantity bounds them.
select is((select "SQLstatus" from check_serial_recording('BETA', 'WOS37')), 1, 'the task lacks serials');
select is(array(select (select "SQLstatus" from update_receipt_serial('BETA', 'WS', 'USB-C-1M', s, 'RCV-T37', null,
                                                                      null, null, 'WOS37', '1', '1', 'B00000370100', 'X'))
                  from unnest(array['T1', 'T2', 'T3']) with ordinality u(s, n) order by n),
          array[0, 0, -1], 'a putaway task takes as many serials as its quantity');
select is((select "SQLstatus" from check_serial_recording('BETA', 'WOS37')), 0, 'the task''s serials are complete');
select is(pg_temp.listed('WS', 'RCV-T37', 'WOS37', '1') || ' / ' || pg_temp.pending('WS', 'abc', 'WOS37', '1'),
          'T1,T2 / 0', 'the task lists them; a quantity that is no number counts the task''s own');

-- A pending receipt serial goes onto a stock record later.
select is(inventory_serial_to('BETA', 'USB-C-1M', 'X1',
                              (select stock_id from stock where pallet_no = 'B0000000010' and item_no = 'USB-C-1M'),
                              'RCV-T37', 'R'),
          null, 'a serial recorded before its stock moves onto the stock record');

-- Sales order correction: the pallet is sent with its suffix and listed
-- without; a serial's item corrected moves the record, never a second one.
select is((select "SQLstatus" from update_serial_no('ACME', 'CEREAL-500', 'SO-SN1', 'SO-5001', null,
                                                   date '2026-12-02', null, 'A00000000100', 'X')),
          0, 'a serial is recorded for a sales order');
select is((select "Item_No" || ' ' || "Pallet" || ' ' || "Customer" || ' ' || delivery_date
             from product_serial_get('ACME', 'S', 'SO-5001')),
          'CEREAL-500 A0000000010 FAIRMART 2026-12-02', 'it lists its pallet without the suffix');
select is((select "SQLstatus" from update_serial_no('ACME', 'JUICE-1L', 'SO-SN1', 'SO-5001', null, null, null, null,
                                                   'X')),
          0, 'the serial''s item is corrected');
select is((select string_agg("Item_No" || ' ' || "Serial_No", ',') from product_serial_get('ACME', 'S', 'SO-5001')),
          'JUICE-1L SO-SN1', 'the order lists the corrected record alone');

select * from finish();
rollback;
