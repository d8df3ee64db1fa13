begin;
select plan(70);

-- Picked orders as the task screen leaves them: the picked stock stands on
-- the order's pick-to pallet at the despatch station with status PICKED, the
-- pick task (DONE) names that pallet, the line's qty_picked is raised and the
-- order is PICKED.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'DESP-T', 'Despatch test item');
insert into product_master (client, item_no, description, serial_no) values ('ACME', 'DESP-S', 'Serial test item', 'Y');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'DESP-T', 'EA', 1, 'EA', 1), ('ACME', 'DESP-S', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values
  ('DSRC0', 'WH01', 'A02-01-1', 'ACME'), ('DP10', 'WH01', 'A02-01-2', 'ACME'), ('DP20', 'WH01', 'A02-01-2', 'ACME'),
  ('DP30', 'WH01', 'A02-01-2', 'ACME'), ('DP40', 'WH01', 'A02-01-2', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status) values
  ('WH01', 'A02-01-1', 'DSRC0', 'ACME', 'DESP-T', 100, 'AVAIL');

create function pg_temp.picked_order(p_order text, p_pallets text[], p_qty numeric, p_item text default 'DESP-T')
returns void language plpgsql as $$
declare v_pallet text; n integer := 0;
begin
  insert into sales_order_master (client, order_no, customer, status, warehouse)
  values ('ACME', p_order, 'FAIRMART', 'PICKED', 'WH01');
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
  values ('ACME', p_order, 1, p_item, 'EA', p_qty * cardinality(p_pallets), p_qty * cardinality(p_pallets));
  insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
  values ('WO-' || p_order, 'P', 'ACME', 'WH01', p_order, 'CLOSED');
  foreach v_pallet in array p_pallets loop
    n := n + 1;
    insert into pallet (pallet_no, warehouse, location, client) values (v_pallet, 'WH01', 'A02-01-2', 'ACME')
    on conflict do nothing;
    insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
    values ('WH01', 'A02-01-2', v_pallet, 'ACME', p_item, p_qty, 'PICKED');
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  from_location, from_pallet, to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-' || p_order, n, 'P', 'ACME', 'WH01', p_item, p_order, 1, 'A02-01-1', 'DSRC0', 'A02-01-2',
            v_pallet, p_qty, p_qty, 'DONE');
  end loop;
end $$;
create function pg_temp.on_hand(p_pallet text) returns numeric language sql as $$
  select coalesce(sum(qty), 0) from stock where pallet_no = p_pallet
$$;

select pg_temp.picked_order('DSO1', array['DP10', 'DP20'], 5);
select pg_temp.picked_order('DSO2', array['DP30'], 4);
update sales_order_master set custom_type = 'Y' where order_no = 'DSO2';

-- The load: both orders join; the mark is the answer.
select is((select sqlmsg from update_load_summary('ACME', 'L1', 'DSO1', null, 'X')), 'Y', 'an order joins the load: mark Y');
select is((select sqlmsg from update_load_summary('ACME', 'L1', 'DSO2', null, 'X')), 'Y', 'a second order joins');
select is((select string_agg(session_no, ',' order by order_no) from so_pending_delivery_get('WH01', 'ACME', null, null)
            where order_no in ('DSO1', 'DSO2')), 'L1,L1', 'the pending list names the load of each order');
select is((select sqlmsg from update_load_summary('ACME', null, 'DSO2', null, 'X')), 'N', 'without a load it leaves: mark N');
select is((select count(*)::int from despatch_load where load_key = 'L1'), 1, 'and the load holds one order');
select is((select sqlmsg from update_load_summary('ACME', 'L1', 'DSO2', null, 'X')), 'Y', 'it joins again');
select is((select "SQLstatus" from update_load_summary('ACME', 'L9', 'DSO-NONE', null, 'X')), -1, 'an unknown order is refused');

-- The pallet list and the marks.
select is((select string_agg(pallet || ':' || "Mark", ',' order by pallet) from despatch_sodetail_get('ACME', 'L1', 'N')),
  'DP1:N,DP2:N,DP3:N', 'the pallet list shows each picked pallet unmarked, without its suffix');
select is((select "SQLstatus" from upd_despatch_delivery('DSO1', 'FAIRMART', 'DESP-T', 'ACME', 'DP10', 'L1', null, 'TRK01',
  null, 'DHL', null, 'X')), 0, 'a pallet is marked for the load');
select is((select "SQLstatus" from upd_despatch_delivery('DSO1', 'FAIRMART', 'DESP-T', 'ACME', 'DP20', null, null, null,
  null, null, null, 'X')), 0, 'another is left behind');
select is((select "SQLstatus" from upd_despatch_delivery('DSO1', 'FAIRMART', 'DESP-T', 'ACME', 'DP30', 'L1', null, null,
  null, null, null, 'X')), -1, 'a pallet of another order is refused');
select is((select "SQLstatus" from upd_despatch_delivery('DSO2', 'FAIRMART', 'DESP-T', 'ACME', 'DP30', 'L1', null, null,
  null, null, null, 'X')), 0, 'the second order''s pallet is marked');

-- Generation refuses the whole load while one order lacks its permit.
select is((select sqlmsg from generate_do('L1', null, 'X', current_date)), 'Customs Permit Required.',
  'a customs order without permit refuses the load');
select is((select count(*)::int from delivery_order where order_no in ('DSO1', 'DSO2')), 0, 'and nothing is generated');
select is(pg_temp.on_hand('DP10'), 5::numeric, 'no stock has moved');
update sales_order_master set custom_permit_no = 'PERMIT-9' where order_no = 'DSO2';

-- Generation: one delivery order per order from its marked pallets.
select is((select count(*)::int from generate_do('L1', null, 'X', current_date) where "SQLstatus" = 0), 2,
  'two delivery orders generated');
select results_eq($$ select d.order_no, d.status, l.pallet_no, l.qty, l.order_line from delivery_order d
                      join delivery_order_line l using (delivery_order_no)
                     where d.order_no in ('DSO1', 'DSO2') order by d.order_no, l.pallet_no $$,
  $$ values ('DSO1', 'DO PRINT', 'DP10', 5::numeric, 1), ('DSO2', 'DO PRINT', 'DP30', 4::numeric, 1) $$,
  'each delivery order carries its marked pallets only');
select is(pg_temp.on_hand('DP10') + pg_temp.on_hand('DP30'), 0::numeric, 'the marked pallets are out of stock');
select is((select count(*)::int from pallet where pallet_no in ('DP10', 'DP30') and location is null), 2,
  'and in no location');
select is(pg_temp.on_hand('DP20'), 5::numeric, 'the unmarked pallet stays in stock');
select is((select stock_status from stock where pallet_no = 'DP20'), 'PICKED', 'still picked');
select is((select count(*)::int from stock_movement m join stock s using (stock_id)
            where m.move_type = 'D' and s.pallet_no in ('DP10', 'DP30')), 2, 'one despatch movement each');
select is((select string_agg(status, ',' order by order_no) from sales_order_master where order_no in ('DSO1', 'DSO2')),
  'DO PRINT,DO PRINT', 'the orders wait for proof of delivery');
select is((select qty_despatched from sales_order_line where order_no = 'DSO1'), 5::numeric, 'the line counts what went');
select is((select string_agg(delivery, ',') from delivery_load_summary_get('WH01', 'L1')),
  (select string_agg(delivery_order_no, ',' order by order_no) from delivery_order where order_no in ('DSO1', 'DSO2')),
  'the load summary lists both delivery orders');

-- A second call generates nothing.
select is((select count(*)::int from generate_do('L1', null, 'X', current_date) where "SQLstatus" = 0), 2,
  'a second call answers the same delivery orders');
select is((select count(*)::int from delivery_order where order_no in ('DSO1', 'DSO2')), 2, 'and makes no new one');
select is((select count(*)::int from stock_movement m join stock s using (stock_id)
            where m.move_type = 'D' and s.pallet_no in ('DP10', 'DP30')), 2, 'nor moves stock again');
select is((select concat_ws('/', "SQLstatus", sqlmsg) from update_load_summary('ACME', 'L1', 'DSO1', null, 'X')), '0/Y',
  'an order on the ended load stays on it');
select is((select string_agg(concat_ws('/', load_key, delivery_order_no is not null), ',') from despatch_load
            where order_no = 'DSO1'), 'L1/t', 'and keeps its delivery order');

-- Repacking moves picked stock to another pallet; unpicking returns it.
select pg_temp.picked_order('DSO3', array['DP40'], 6);
select is((select "SQLstatus" from update_load_summary('ACME', 'L1', 'DSO3', null, 'X')), -1,
  'an ended load takes no order');
select is((select "SQLstatus" from update_despatch_repack('ACME', 'DSO3',
  (select stock_id from stock where pallet_no = 'DP40'), 'DP50', 2, 'X')), 0, 'repack 2 units to a new pallet');
select is(pg_temp.on_hand('DP40') || '/' || pg_temp.on_hand('DP50'), '4/2', 'the stock moved with the picks');
select is((select stock_status from stock where pallet_no = 'DP50'), 'PICKED', 'the new pallet holds picked stock');
select is((select string_agg(pallet, ',' order by pallet) from (select distinct pallet from despatch_so_get('ACME', 'DSO3')) x),
  'DP4,DP5', 'both pallets belong to the order');
select is((select "SQLstatus" from update_despatch_repack('ACME', 'DSO3',
  (select stock_id from stock where pallet_no = 'DP40'), 'DP50', 9, 'X')), -1, 'more than the record is refused');
select is((select "SQLstatus" from update_despatch_repack('ACME', 'DSO3', 0, 'DP50', 1, 'X')), -1, 'line key 0 is refused');
select is((select "SQLstatus" from cancel_despatch_picked_line('ACME', 'DSO3',
  (select stock_id from stock where pallet_no = 'DP50')::text, 'X')), 0, 'a line is unpicked');
select is(pg_temp.on_hand('DP50') || '/' || pg_temp.on_hand('DSRC0'), '0/102', 'its stock went back to the source pallet');
select is((select qty_picked from sales_order_line where order_no = 'DSO3'), 4::numeric, 'the line counts 2 less picked');
select is((select "SQLstatus" from cancel_despatch_so('ACME', 'DSO3', 'X')), 0, 'the whole order is unpicked');
select is((select status from sales_order_master where order_no = 'DSO3') || '/' || pg_temp.on_hand('DSRC0'),
  'DATA ENTRY/106', 'nothing picked is left; all stock is back');

-- Proof of delivery.
create temp table dos as select order_no, delivery_order_no from delivery_order where order_no in ('DSO1', 'DSO2');
select is((select string_agg(order_no, ',' order by order_no) from orderlist_get('ACME', 'DO', 'DO PRINT')
            where order_no in (select delivery_order_no from dos)) is not null, true, 'the confirmation list shows them');
select results_eq($$ select "SQLstatus", sqlmsg from update_delivery_confirmation('X', 'Y', 'ACME', null,
                       (select delivery_order_no from dos where order_no = 'DSO2'), current_date, null, '10:15', 'INV1',
                       null, 'Ann', 'S123', 'ok', 'N') $$,
  $$ values (-1, 'Error! Please specify the delivered date.') $$, 'no delivered date: refused');
select is((select "SQLstatus" from update_delivery_confirmation('X', 'Y', 'ACME', null,
  (select delivery_order_no from dos where order_no = 'DSO2'), current_date, current_date, '25:00', 'INV1', null, 'Ann',
  'S123', 'ok', 'N')), -1, 'an impossible time: refused');
select is((select "SQLstatus" from update_delivery_confirmation('X', 'Y', 'ACME', 'DSO1',
  (select delivery_order_no from dos where order_no = 'DSO2'), current_date, current_date, '00:01', 'INV1', null, 'Ann',
  'S123', 'ok', 'N')), -1, 'a delivery order of another sales order: refused');
select is((select status from delivery_order where order_no = 'DSO2'), 'DO PRINT', 'refusals change nothing');
select results_eq($$ select "SQLstatus", sqlmsg2 from update_delivery_confirmation('X', 'Y', 'ACME', null,
                       (select delivery_order_no from dos where order_no = 'DSO2'), current_date, current_date, '00:01',
                       'INV1', null, 'Ann', 'S123', 'ok', 'N') $$,
  $$ values (0, 'Sales order DSO2 closed.') $$, 'confirmed; nothing left of the order, so it closes');
select is((select status || '/' || received_time || '/' || received_by from delivery_order where order_no = 'DSO2'),
  'CLOSED/00:01/Ann', 'the delivery order holds the proof of delivery');
select is((select "SQLstatus" from pallet_stock_movements_update('X', 'ACME',
  (select delivery_order_no from dos where order_no = 'DSO2'), 'CHEP', 'OUT', 2)), 0, 'two pallets handed over');
select is((select sum(qty) from pallet_stock_movement where client = 'ACME' and direction = 'OUT'
            and receipt_no = (select delivery_order_no from dos where order_no = 'DSO2')), 2::numeric,
  'the pallet account shows 2 out for that delivery order');
select is((select "SQLstatus" from update_delivery_confirmation('X', 'Y', 'ACME', null,
  (select delivery_order_no from dos where order_no = 'DSO2'), current_date, current_date, '00:01', null, null, null,
  null, null, 'N')), -1, 'a second confirmation is refused');
select is((select "SQLstatus" from update_delivery_confirmation('X', 'Y', 'ACME', 'DSO1',
  (select delivery_order_no from dos where order_no = 'DSO1'), current_date, current_date, '09:00', null, current_date - 1,
  'Bo', null, null, 'N')), 0, 'the other order''s delivery order is confirmed');
select is((select status from sales_order_master where order_no = 'DSO1'), 'PICKED',
  'an order with picks still on an unmarked pallet stays open, picked, for its next load');
select is((select count(*)::int from get_do2('ACME', 'DSO2', null)), 1, 'the query reads the delivery order by its order');
select is((select coalesce(invoice_date::text, 'none') || '/' || coalesce(delivered_time, 'none') || '/' || invoice_no
             from get_do2('ACME', 'DSO2', null)) || ' ' ||
          (select coalesce(invoice_date::text, 'none') || '/' || coalesce(delivered_time, 'none')
             from get_do2('ACME', 'DSO1', null)),
  'none/00:01/INV1 ' || (current_date - 1)::text || '/09:00',
  'reread, the proof of delivery answers the invoice date and time given, and none where none was given');

-- Transport orders.
insert into sales_transport_order (client, order_no, transport_order) values ('ACME', 'DSO2', 'TOX1');
select is((select count(*)::int from tms_transport_order_get('ACME', 'OPEN', 'TOX1')), 1, 'an open transport order');
select is((select count(*)::int from tms_transport_order_get('ACME')), 1, 'with trailing defaults');
select is((select coalesce(invoice_date::text, 'none') || '/' || coalesce(delivered_time, 'none')
             from tms_transport_order_get('ACME', 'OPEN', 'TOX1')), 'none/none',
  'an open transport order answers no invoice date and no delivered time');
select is((select "SQLstatus" from tms_transport_delivery_confirm('ACME', 'TOX1', current_date, '12:30', 'INV9',
  current_date - 2, 'Cy', 'ID7', null, 'X')), 0, 'the transport order is confirmed');
select is((select count(*)::int from tms_transport_order_get('ACME', 'OPEN', 'TOX1')), 0, 'and is no longer open');
select is((select invoice_no || '/' || invoice_date::text || '/' || "Recipient" || '/' || recipientid || '/' || delivered_time
             from tms_transport_order_get('ACME', null, 'TOX1')),
  'INV9/' || (current_date - 2)::text || '/Cy/ID7/12:30', 'reread, it answers the proof of delivery as given');

-- Pallet dimensions.
select is((select "SQLstatus" from delivery_pallet_update('ACME', 'DP2', 1200, 800, 1000, 250.5, 'DSO1', null, null,
  'PALLET', 1, 'X', 'Y')), 0, 'a pallet of the order is measured');
select is((select "Height" || '/' || weight || '/' || packing_unit from delivery_pallet_get('ACME', 'DSO1')
            where pallet_no = 'DP2'), '1200/250.5/PALLET', 'and listed with its measures');
select is((select "SQLstatus" from delivery_pallet_update('ACME', 'DP3', 1, 1, 1, 1, 'DSO1', null, null, 'PALLET', 1,
  'X', 'Y')), -1, 'a pallet of another order is refused');

-- A load whose pallets were all saved unmarked (the clerk printed without
-- choosing any): every picked pallet goes.
select pg_temp.picked_order('DSO5', array['DP70', 'DP80'], 3);
select is((select sqlmsg from update_load_summary('ACME', 'L5', 'DSO5', null, 'X')), 'Y', 'an order joins a new load');
select is((select string_agg("SQLstatus"::text, ',') from (values ('DP70'), ('DP80')) p(pallet),
                 lateral upd_despatch_delivery('DSO5', 'FAIRMART', 'DESP-T', 'ACME', p.pallet, null, null, null,
                                               null, null, null, 'X')), '0,0', 'both pallets saved unmarked');
select is((select "SQLstatus" from generate_do('L5', null, 'X', current_date)), 0, 'the load is generated');
select results_eq($$ select l.pallet_no, l.qty from delivery_order d join delivery_order_line l using (delivery_order_no)
                     where d.order_no = 'DSO5' order by l.pallet_no $$,
  $$ values ('DP70', 3::numeric), ('DP80', 3::numeric) $$,
  'with no pallet marked, the delivery order takes every picked pallet');

-- Unpicking needs the configured level.
select pg_temp.picked_order('DSO4', array['DP60'], 1);
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$ select "SQLstatus" from cancel_despatch_so('ACME', 'DSO4', 'X') $$), '-1',
  'a user below the unpick level is refused');

select * from finish();
rollback;
