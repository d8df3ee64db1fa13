-- The tool box's corrections on the demo stock: what each changes, what it
-- leaves, the journal it writes, and the refusals (a blank client never
-- means all clients; a group without the tool; a failed check changes nothing).
begin;
select plan(29);
select set_config('wms.user_id', 'ADMIN', true);

create temporary table before_stock on commit drop as select * from stock;

-- Every correction refuses a blank client and changes nothing.
select results_eq($$
  select x."SQLstatus", x.sqlmsg from (
    select 1 as k, * from location_pallet_merge('ADMIN', '', 'WH01', 'DS-01', 'DSPDEMO1')
    union all select 2, * from synchronise_pallet_location(null, 'A00000000100', 'A01-01-1', 'ADMIN')
    union all select 3, * from synchronise_pallet_location_booked_qty(' ', 'ADMIN')
    union all select 4, * from open_balance_check(null, 'ADMIN', 'Y')
    union all select 5, * from force_clear_despatch('', current_date, 'ADMIN')
    union all select 6, * from sales_order_consignment_no_update('', 'SO1', 'CN1', 'ADMIN')
    union all select 7, * from delete_stock_ownership('', 'ACME', 'ADMIN')
    union all select 8, * from update_item_uom_dimension('', 'RICE-5KG', 'BOX', 'EA', 4, 1, 1, 1, 0, 1, 'ADMIN')
    union all select 9, * from item_base_uom_change(null, 'RICE-5KG', 'PCS', '10', 'ADMIN')) x order by x.k $$,
  $$ select -1, 'Error! Invalid Client'::text from generate_series(1, 9) $$,
  'each correction refuses a blank client');
select is((select count(*)::int from (select * from stock except select * from before_stock) d), 0,
          'the refused corrections changed no stock');

-- PALLET_MERGE: the location's stock ends on the one pallet, the quantity stays.
select results_eq($$ select "SQLstatus" from location_pallet_merge('ADMIN', 'CORAL', 'WH01', 'DS-01', 'DSPDEMO1') $$,
                  $$ values (0) $$, 'the pallet merge succeeds');
select results_eq($$ select pallet_no, sum(qty) from stock where warehouse = 'WH01' and location = 'DS-01' and client = 'CORAL' and qty > 0
                     group by pallet_no $$,
                  $$ values ('DSPDEMO10'::text, 13::numeric) $$, 'the location holds its 13 units on one pallet');
select is((select count(*)::int from stock_movement where doc_ref = 'PALLET_MERGE' and pallet_after = 'DSPDEMO10'
             and pallet_before in ('DSPDEMO20', 'DSPDEMO30')), 2, 'each moved record has its journal row');
select results_eq($$ select "SQLstatus", sqlmsg from location_pallet_merge('ADMIN', 'CORAL', 'WH01', 'A01-02-1', 'DSPDEMO1') $$,
                  $$ values (-1, 'Error! Pallet has no stock of the client in the location.'::text) $$,
                  'a pallet not in the location is refused');
select results_eq($$ select "SQLstatus", sqlmsg from location_pallet_merge('ADMIN', 'CORAL', 'WH01', 'DS-01', ' ') $$,
                  $$ values (-1, 'Error! Pallet number is required.'::text) $$, 'a blank pallet is refused');

-- SYNLOCATION: a pallet recorded in two places is brought together.
insert into stock (warehouse, location, pallet_no, client, item_no, qty, customer)
values ('WH01', 'P-01-01', 'A0000000010', 'ACME', 'CEREAL-500', 5, 'ACME');
update pallet set location = 'Q-01' where pallet_no = 'A0000000010';
select results_eq($$ select "SQLstatus" from synchronise_pallet_location('ACME', 'A0000000010', 'A01-01-1', 'ADMIN') $$,
                  $$ values (0) $$, 'the pallet location correction succeeds');
select results_eq($$ select location, sum(qty) from stock where pallet_no = 'A0000000010' group by location $$,
                  $$ values ('A01-01-1'::text, 485::numeric) $$, 'all the pallet''s stock is in the location kept');
select is((select location from pallet where pallet_no = 'A0000000010'), 'A01-01-1', 'the pallet record follows');
select is((select count(*)::int from stock_movement where doc_ref = 'SYNLOCATION' and location_before = 'P-01-01'), 1,
          'the moved record has its journal row');
select results_eq($$ select "SQLstatus" from synchronise_pallet_location('ACME', '0', 'A01-01-1', 'ADMIN') $$,
                  $$ values (-1) $$, 'a blank pallet (the suffix alone) is refused');

-- BOOKED_STOCK_CORRECTION: a booking nothing holds is freed, other clients untouched.
update stock set qty_reserved = 100 where pallet_no = 'A0000000040';
update stock set qty_reserved = 2 where pallet_no = 'B0000000010';
select results_eq($$ select "SQLstatus" from synchronise_pallet_location_booked_qty('ACME', 'ADMIN') $$,
                  $$ values (0) $$, 'the booked stock correction succeeds');
select is((select qty_reserved from stock where pallet_no = 'A0000000040'), 0::numeric, 'the stray booking is freed');
select is((select qty_reserved from stock where pallet_no = 'B0000000010'), 2::numeric, 'another client is left alone');
select ok(exists (select 1 from stock_movement where doc_ref = 'BOOKED_STOCK_CORRECTION'), 'the correction is journalled');

-- What books a record is what gives it back: the unpicked rest of an open
-- allocation and an open relocation's (transfer's) task. An open putaway or
-- count task holds nothing, so the correction books nothing for it (it had
-- booked the whole record, which no confirmation ever gave back).
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'SO-BK1', (select customer from customer_master where client = 'ACME' order by customer limit 1), 'PICKING', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked)
values ('ACME', 'SO-BK1', 1, 'CEREAL-500', 'EA', 30, 30, 10);
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'SO-BK1', 1, stock_id, 30, 10, 'PICKING' from stock where pallet_no = 'A0000000010' and qty = 480;
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOBK-S', 'S', 'S', 'ACME', 'WH01', 'RC-BK', 'OPEN', 'ADMIN'), ('WOBK-I', 'I', 'I', 'ACME', 'WH01', 'ST-BK', 'OPEN', 'ADMIN'),
       ('WOBK-R', 'R', 'R', 'ACME', 'WH01', 'WOBK-R', 'OPEN', 'ADMIN');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              from_location, from_pallet, qty, status)
select w, 1, m, 1, s.client, s.warehouse, s.item_no, s.stock_id, s.location, s.pallet_no, q, 'OPEN'
  from (values ('WOBK-S', 'S', 'A0000000010', 480), ('WOBK-I', 'I', 'A0000000030', 60), ('WOBK-R', 'R', 'A0000000030', 20))
       as v(w, m, pallet, q)
  join stock s on s.pallet_no = v.pallet and s.qty = case when v.pallet = 'A0000000010' then 480 else s.qty end;
update stock set qty_reserved = 0 where pallet_no in ('A0000000010', 'A0000000030');
select results_eq($$ select "SQLstatus" from synchronise_pallet_location_booked_qty('ACME', 'ADMIN') $$,
                  $$ values (0) $$, 'the booked stock correction runs with open tasks of every kind');
select results_eq($$ select pallet_no, qty, qty_reserved from stock where pallet_no in ('A0000000010', 'A0000000030')
                     order by pallet_no, qty desc $$,
                  $$ values ('A0000000010'::text, 480::numeric, 20::numeric), ('A0000000010', 5, 0), ('A0000000030', 60, 20) $$,
                  'an allocation books what it has not picked, a relocation its task; a putaway or a count books nothing');

-- OPEN_BALANCE_ADJUSTMENT: the movement history adds up to the stock afterwards.
select results_eq($$ select "SQLstatus" from open_balance_check('ACME', 'ADMIN', 'Y') $$, $$ values (0) $$,
                  'the opening balance adjustment succeeds');
select is((select count(*)::int from utility_open_balance_gaps('ACME')), 0, 'no item''s history differs from its stock');
select is((select sum(qty) from stock_transaction where client = 'ACME'), (select sum(qty) from stock where client = 'ACME'),
          'the client''s transactions add up to its stock');

-- CLR_DESPATCH: loads up to the date without a delivery order are cleared, later ones stay.
insert into despatch_load (load_key, client, order_no, created_at) values
  ('L-OLD', 'CORAL', 'SO-X1', now() - interval '3 days'), ('L-NEW', 'CORAL', 'SO-X2', now()),
  ('L-BETA', 'BETA', 'SO-X3', now() - interval '3 days');
select results_eq($$ select "SQLstatus", sqlmsg from force_clear_despatch('CORAL', current_date - 1, 'ADMIN') $$,
                  $$ values (0, '1 order released from the despatch loads.'::text) $$, 'one old load is cleared');
select results_eq($$ select load_key from despatch_load where load_key like 'L-%' order by 1 $$,
                  $$ values ('L-BETA'::text), ('L-NEW') $$, 'the newer load and another client''s stay');

-- OWNER_REMOVE: the customer's stock is owned by nobody.
select results_eq($$ select "SQLstatus" from delete_stock_ownership('ACME', 'ACME', 'ADMIN') $$, $$ values (0) $$,
                  'the ownership removal succeeds');
select is((select count(*)::int from stock where client = 'ACME' and customer = 'ACME'), 0, 'no stock keeps the owner');

-- UOM_AMEND: a new lowest unit once; the same change again is refused; stock blocks it.
select results_eq($$ select "SQLstatus" from item_base_uom_change('ACME', 'RICE-5KG', 'PCS', '10', 'ADMIN') $$,
                  $$ values (0) $$, 'the lowest unit changes');
select results_eq($$ select packing, pkg_qty, uom, lowest_uom from product_uom where client = 'ACME' and item_no = 'RICE-5KG'
                     and packing in ('EA', 'PCS') order by packing $$,
                  $$ values ('EA'::text, 10::numeric, 'PCS'::text, 'N'::text), ('PCS', 1, 'PCS', 'Y') $$,
                  'the former unit holds ten of the new one');
select results_eq($$ select "SQLstatus", sqlmsg from item_base_uom_change('ACME', 'RICE-5KG', 'PCS', '10', 'ADMIN') $$,
                  $$ values (-1, 'Old and New UOM cannot be the same.'::text) $$, 'a second change from the old unit is refused');

-- A group without the tool is refused before anything is read.
select set_config('wms.user_id', 'SUPER1', true);
select results_eq($$ select "SQLstatus", sqlmsg from delete_stock_ownership('BETA', 'BETA', 'SUPER1') $$,
                  $$ values (-1, 'Error! Your user group may not use the tool OWNER_REMOVE.'::text) $$,
                  'a group without the tool is refused');
select * from finish();
rollback;
