begin;
select plan(9);

-- A receipt line's serials are recorded before its stock exists; checking the
-- line in puts them on the stock record it makes. Demo data used here: ACME's
-- receipt RC00000001 (line 1 CEREAL-500, 480 units on pallet A0000009010;
-- line 2 JUICE-1L on A0000009020), checked in at station IN01.
select set_config('wms.user_id', 'ADMIN', true);
update product_master set serial_no = 'Y' where client = 'ACME' and item_no in ('CEREAL-500', 'JUICE-1L');

create function pg_temp.receipt_serial(p_receipt text, p_line text, p_item text, p_serial text)
returns integer language sql as $$
  select "SQLstatus" from update_receipt_serial('ACME', 'R', p_item, p_serial, p_receipt, p_line, current_date,
                                                'SUNFOODS', null, null, null, null, 'X')
$$;
-- Where each serial of the receipt sits: its stock record's pallet and status, or WAITING.
create function pg_temp.placed(p_receipt text)
returns table(serial_no text, item_no text, place text) language sql as $$
  select z.serial_no, z.item_no, coalesce(s.pallet_no || ' ' || s.stock_status, 'WAITING')
    from stock_serial z left join stock s on s.stock_id = z.stock_id
   where z.client = 'ACME' and z.receipt_no = p_receipt
   order by z.serial_no
$$;

-- Three serials of line 1 (one taken before the line had a number), one of line 2.
select is(array[pg_temp.receipt_serial('RC00000001', '1', 'CEREAL-500', 'C1'),
                pg_temp.receipt_serial('RC00000001', '1', 'CEREAL-500', 'C2'),
                pg_temp.receipt_serial('RC00000001', null, 'CEREAL-500', 'C3'),
                pg_temp.receipt_serial('RC00000001', '2', 'JUICE-1L', 'J1')],
          array[0, 0, 0, 0], 'the lines'' serials are recorded before their stock exists');

-- System check-in: every line's pallets in one go.
select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the receipt is checked in');
select results_eq($$ select * from pg_temp.placed('RC00000001') $$,
  $$ values ('C1'::text, 'CEREAL-500'::text, 'A0000009010 RECEIVING'::text), ('C2', 'CEREAL-500', 'A0000009010 RECEIVING'),
            ('C3', 'CEREAL-500', 'A0000009010 RECEIVING'), ('J1', 'JUICE-1L', 'A0000009020 RECEIVING') $$,
  'each line''s serials sit on the stock record its check-in made');
select is((select string_agg("Serial_No", ',' order by "Serial_No")
             from item_serial_pallet_get('ACME', 'CEREAL-500',
                                         (select stock_id::text from stock where pallet_no = 'A0000009010'
                                             and item_no = 'CEREAL-500'), null)),
          'C1,C2,C3', 'stock control lists them on the record');
select is((select string_agg("Serial_No", ',' order by "Serial_No")
             from product_serial_get('ACME', 'R', 'RC00000001', '1', 'CEREAL-500', '', null, null, null, null)),
          'C1,C2,C3', 'the entry dialog still lists them for the line');
select is((select count(*)::integer from stock_movement
            where move_type = 'S' and client = 'ACME' and serial_no in ('C1', 'C2', 'C3', 'J1')
              and pallet_after in ('A0000009010', 'A0000009020')),
          4, 'each move onto stock is in the movement log');

-- Despatch reads the serials of an order's picked pallet.
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOP37', 'P', 'P', 'ACME', 'WH01', 'SO-5001', 'CLOSED', 'CLERK1');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, doc_no,
                              to_pallet, qty, status)
values ('WOP37', 1, 'P', 1, 'ACME', 'WH01', 'CEREAL-500', 'SO-5001', 'A0000009010', 480, 'DONE');
update stock set stock_status = 'PICKED' where pallet_no = 'A0000009010' and item_no = 'CEREAL-500';
select is((select string_agg(serial_no, ',' order by serial_no) from product_serial_sales_order_get('ACME', 'SO-5001')),
          'C1,C2,C3', 'despatch sees the serials on the picked pallet');

-- Manual check-in by line: a record takes no more serials than its units; the
-- one beyond stays waiting with its receipt and line.
insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, receipt_date, supplier,
                            status, loc_assign_flag, created_by)
values ('ACME', 'RC-SN37', 'IN01', 'WH01', 'NORMAL', current_date, 'SUNFOODS', 'DATA ENTRY', 'MANUAL', 'ADMIN');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, lot_no,
                            location, owner, created_by)
values ('ACME', 'RC-SN37', 1, 'A0000037010', 'CEREAL-500', 'EA', 2, 2, 'A', 'L37', 'B02-05-3', 'ACME', 'ADMIN');
select is(array[pg_temp.receipt_serial('RC-SN37', '1', 'CEREAL-500', 'M1'),
                pg_temp.receipt_serial('RC-SN37', '1', 'CEREAL-500', 'M2'),
                pg_temp.receipt_serial('RC-SN37', '1', 'CEREAL-500', 'M3'),
                (select "SQLstatus" from receipt_manual_putaway('ACME', 'RC-SN37', '1', '', 'ADMIN'))],
          array[0, 0, 0, 0], 'three serials for a line of two units, then the line is checked in by line');
select results_eq($$ select * from pg_temp.placed('RC-SN37') $$,
  $$ values ('M1'::text, 'CEREAL-500'::text, 'A0000037010 AVAIL'::text), ('M2', 'CEREAL-500', 'A0000037010 AVAIL'),
            ('M3', 'CEREAL-500', 'WAITING') $$,
  'the record takes two; the third waits, nothing is lost');

select * from finish();
rollback;
