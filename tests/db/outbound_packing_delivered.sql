begin;
select plan(28);

-- What is left to pack leaves out what delivery orders carry: an order of
-- 50 with a back order, its first delivery order of 40 delivered unpacked,
-- the back order of 10 then picked. Every packing figure and save offers
-- and takes those 10 only; a delivered order offers nothing.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'PD-T', 'Packing after delivery item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PD-T', 'EA', 1, 'EA', 1);
insert into sales_order_master (client, order_no, customer, status, warehouse) values
  ('ACME', 'PDO1', 'FAIRMART', 'PICKED', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked, status)
values ('ACME', 'PDO1', 1, 'PD-T', 'EA', 50, 50, 50, 'PICKED');
insert into pallet (pallet_no, warehouse, location, client) values ('PDP10', 'WH01', 'A02-01-2', 'ACME'),
  ('PDP00', null, null, 'ACME');
-- The first pick left with its delivery order (the record holds 0 now); the back order's pick waits.
with s as (
  insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
  values ('WH01', null, 'PDP00', 'ACME', 'PD-T', 0, 'DESPATCHED'), ('WH01', 'A02-01-2', 'PDP10', 'ACME', 'PD-T', 10, 'PICKED')
  returning stock_id, stock_status)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'PDO1', 1, s.stock_id, case when s.stock_status = 'PICKED' then 10 else 40 end,
       case when s.stock_status = 'PICKED' then 10 else 40 end, 'PICKED' from s;
insert into delivery_order (delivery_order_no, client, customer, order_no, status, created_at) values
  ('PDDO1', 'ACME', 'FAIRMART', 'PDO1', 'CLOSED', now() - interval '1 day');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no, stock_id)
select 'PDDO1', 1, 1, 'PD-T', 40, 'PDP00', s.stock_id from stock s where s.pallet_no = 'PDP00';
update sales_order_line set qty_despatched = 40 where order_no = 'PDO1';
-- A shipment packing of the carton item packing screen with the order attached.
insert into shipment_packing (client, shipment_no, customer, status) values ('ACME', 'PDSH1', 'FAIRMART', 'DATA ENTRY');
insert into shipment_packing_order (client, order_no, shipment_no, customer) values ('ACME', 'PDO1', 'PDSH1', 'FAIRMART');

create function pg_temp.pack(p_source text, p_doc text, p_qty numeric, p_shipment text default 'PDSH1')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, shipment_no text, "Status" text)
language sql as $$
  select * from shipment_packing_update('ACME', p_shipment, 'FAIRMART', 0, null, p_source, p_doc, 1, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, 'PD-BX1', '1', null, null,
    null, null, null, 'PD-T', null, p_qty, null, 'X')
$$;
create function pg_temp.to_pack()
returns table(figure text, qty numeric)
language sql as $$
  select 'packing list', (select sum(pend_qty) from shipment_packing_salesorder_get('ACME', 'PDO1'))
  union all
  select 'carton item packing', (select sum(qty) from so_picked_shipment_no_get('ACME', 'FAIRMART', 'PDSH1'))
  union all
  select 'carton item packing, the item', (select qty from so_picked_shipment_no_get('ACME', 'FAIRMART', 'PDSH1',
                                                                                    'PD-T', null, null, null))
  union all
  select 'the line''s figure', shipment_packing_left('ACME', 'PDO1', 1, 'PD-T', null, null, null)
$$;

-- What the order list and the carton item packing show as picked and packed.
create function pg_temp.shown()
returns table(figure text, picked_packed text)
language sql as $$
  select 'order list', qty_picked || '/' || qty_packed from sales_order_picked_get('ACME', 'FAIRMART', 'PDSH1')
   where sales_order = 'PDO1'
  union all
  select 'carton item packing', qty_picked || '/' || qty_packed from so_picked_shipment_no_get('ACME', 'FAIRMART', 'PDSH1')
$$;

-- Every figure says 10, not 50.
select is(t.qty, 10::numeric, t.figure || ': the back order''s 10 are left to pack') from pg_temp.to_pack() t;
select is(s.picked_packed, '10/0', s.figure || ': picked 10 (the 40 delivered left out), packed 0')
  from pg_temp.shown() s order by s.figure;
select ok(exists (select 1 from popup_sales_order_get('ACME', 'PDO1', null, null, null, 'PICKING', null, null, null,
                                                      null, null, null, null, null, null)),
          'the order lookup of the packing list offers the order');

-- The saves refuse more than is left, say so and keep nothing.
select is((select sqlmsg || ' ' || sqlmsg2 from pg_temp.pack('SO', 'PDO1', 50)),
          'Error! Only 10 left to pack of line 1. PD-T: picked 50, on delivery orders 40, packed besides 0.',
          'packing 50 is refused with what is left and why');
select is((select sqlmsg || ' ' || sqlmsg2 from shipment_packing_detail_carton_update('X', 'ACME', 'PDSH1', 'PD-C1',
          'PD-T', 11, null, null, null, null, null, null, null, null, null, null, null)),
          'Error! Quantity to pack is more than is left to pack of PD-T. Left to pack: 10',
          'so is an 11th unit scanned into a carton');
select is((select count(*)::int from shipment_packing_line where order_no = 'PDO1'), 0, 'nothing is packed');

-- The 10 are packed; then nothing is left anywhere.
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'PDSH1', 'PD-C1', 'PD-T', 4,
          null, null, null, null, null, null, null, null, null, null, null)), 0, '4 are scanned into a carton');
select is((select qty from so_picked_shipment_no_get('ACME', 'FAIRMART', 'PDSH1', 'PD-T', null, null, null)), 6::numeric,
          'leaving 6');
delete from shipment_packing_line where order_no = 'PDO1';
select is((select "SQLstatus" from pg_temp.pack('SO', 'PDO1', 10)), 0, 'the packing list packs the 10');
select is(t.qty, 0::numeric, t.figure || ': nothing is left') from pg_temp.to_pack() t;
select is(s.picked_packed, '10/10', s.figure || ': picked 10, packed 10') from pg_temp.shown() s order by s.figure;

-- The back order's delivery order: the sales order offers none of it (nor
-- does its lookup), the open delivery order offers its own 10 less what is
-- packed, the delivered one nothing.
delete from shipment_packing_line where order_no = 'PDO1';
delete from shipment_packing_order where order_no = 'PDO1';
insert into delivery_order (delivery_order_no, client, customer, order_no, status) values
  ('PDDO2', 'ACME', 'FAIRMART', 'PDO1', 'DO PRINT');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no, stock_id)
select 'PDDO2', 1, 1, 'PD-T', 10, 'PDP10', s.stock_id from stock s where s.pallet_no = 'PDP10';
update sales_order_line set qty_despatched = 50 where order_no = 'PDO1';
select is((select sum(pend_qty) from shipment_packing_salesorder_get('ACME', 'PDO1')), 0::numeric,
          'the sales order offers nothing a delivery order carries');
select ok(not exists (select 1 from popup_sales_order_get('ACME', 'PDO1', null, null, null, 'PICKING', null, null, null,
                                                          null, null, null, null, null, null)),
          'nor does its lookup');
select is((select sum(pend_qty) from do_packing_pending_get('ACME', 'PDDO2')), 10::numeric,
          'the open delivery order offers its 10');
select is((select coalesce(sum(pend_qty), 0) from do_packing_pending_get('ACME', 'PDDO1')), 0::numeric,
          'the delivered one nothing');
select is((select sqlmsg || ' ' || sqlmsg2 from pg_temp.pack('DO', 'PDDO1', 1, null)),
          'Error! Only 0 left to pack of line 1. PD-T: delivery order PDDO1 is CLOSED.',
          'and a line packed against it is refused');
select is((select "SQLstatus" from pg_temp.pack('DO', 'PDDO2', 10, null)), 0, 'the open one''s 10 are packed');
select is((select sum(pend_qty) from do_packing_pending_get('ACME', 'PDDO2')), 0::numeric, 'leaving none');

-- A delivered demo order offers nothing and packs nothing.
select is((select count(*)::int from shipment_packing_salesorder_get('CORAL', 'DEMO-DLV1') where pend_qty <> 0), 0,
          'the delivered demo order offers nothing to pack');
select is((select "SQLstatus" from shipment_packing_update('CORAL', null, 'STYLEHUB', 0, null, 'SO', 'DEMO-DLV1', 1,
          null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
          'PD-BX9', '1', null, null, null, null, null, 'TEE-BASIC', null, 6, null, 'X')), -1,
          'and packing its 6 is refused');

select * from finish();
rollback;
