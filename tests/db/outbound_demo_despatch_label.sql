begin;
select plan(1);

-- The demo's picked order DEMO-PACK1, waiting on "Carton Item Packing",
-- stands as a pick leaves it: its picked stock is on its pick-to pallet at the
-- despatch station, so its despatch label lists that pallet with what it
-- carries (a label with no rows previews an empty page).
select set_config('wms.user_id', 'SUPER1', true);
select results_eq(
  $$ select order_no, pallet_id, item_no, qty from rpt_despatch_pack('ACME', 'DEMO-PACK1') $$,
  $$ values ('DEMO-PACK1', 'PKDEMO1', 'CEREAL-500', 24::numeric), ('DEMO-PACK1', 'PKDEMO1', 'JUICE-1L', 12) $$,
  'the despatch label of DEMO-PACK1 lists its picked pallet and items');

select * from finish();
rollback;
