begin;
select plan(3);

-- The demo's picked order DEMO-PACK1, waiting on "Carton Item Packing",
-- stands as a pick leaves it: its picked stock is on its pick-to pallet at the
-- despatch station, so its despatch label lists that pallet with what it
-- carries (a label with no rows previews an empty page).
select set_config('wms.user_id', 'SUPER1', true);
select results_eq(
  $$ select order_no, pallet_id, item_no, qty from rpt_despatch_pack('ACME', 'DEMO-PACK1') $$,
  $$ values ('DEMO-PACK1', 'PKDEMO1', 'CEREAL-500', 24::numeric), ('DEMO-PACK1', 'PKDEMO1', 'JUICE-1L', 12) $$,
  'the despatch label of DEMO-PACK1 lists its picked pallet and items');

-- Once the picks have gone out on a delivery order (the delivery data makes
-- it, then prints the labels), the label carries the pallets of the order's
-- latest delivery order: never an empty label.
update stock s set qty = 0, stock_status = 'DESPATCHED'
 where s.client = 'CORAL' and s.pallet_no = 'DSPDEMO10';
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, created_at)
values ('DO-T-OLD', 'CORAL', 'STYLEHUB', 'DEMO-DSP1', 'WH01', now() - interval '1 day'),
       ('DO-T-NEW', 'CORAL', 'STYLEHUB', 'DEMO-DSP1', 'WH01', now());
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, pallet_no)
values ('DO-T-OLD', 1, 1, 'TEE-BASIC', 'PCS', 2, 'OLDPLT10'),
       ('DO-T-NEW', 1, 1, 'TEE-BASIC', 'PCS', 6, 'DSPDEMO10');
select results_eq(
  $$ select order_no, pallet_id, item_no, qty, uom from rpt_despatch_pack('CORAL', 'DEMO-DSP1') $$,
  $$ values ('DEMO-DSP1', 'DSPDEMO1', 'TEE-BASIC', 6::numeric, 'PCS') $$,
  'after despatch the label lists the pallets of the latest delivery order');
select is_empty($$ select 1 from rpt_despatch_pack('CORAL', 'NO-SUCH-ORDER') $$,
                'an unknown order has no label rows');

select * from finish();
rollback;
