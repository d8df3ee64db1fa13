begin;
select plan(12);

-- An order packed in a shipment packing travels on in the shipment that
-- loads its delivery order once the packing is closed: while the packing is
-- open it stays there; once closed, its delivery order is offered to other
-- shipments and joins one, its cartons staying in the closed packing.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'HO-T', 'Hand-over test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'HO-T', 'EA', 1, 'EA', 1);
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'HOO1', 'FAIRMART', 'PICKED', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
values ('ACME', 'HOO1', 1, 'HO-T', 'EA', 6, 6);

create function pg_temp.header(p_no text)
returns int language sql as $$
  select "SQLstatus" from shipment_packing_master_update('X', 'ACME', p_no, 'FAIRMART', null, null, null, null, null,
                                                         null, null, null, null, null, null, null, null, null, null, null)
$$;
create function pg_temp.attach(p_no text, p_do text default null)
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'HOO1', p_do, p_no, 'Y')
$$;
create function pg_temp.offered(p_no text)
returns text language sql as $$
  select string_agg("Selected" || ':' || delivery_order, ',') from shipment_load_delivery_order_get('ACME', 'FAIRMART', p_no)
   where delivery_order = 'HODO1'
$$;

select is(pg_temp.header('SHHO1') + pg_temp.header('SHHO2'), 0, 'a packing and a shipment');
select is(pg_temp.attach('SHHO1'), '0 Sales order HOO1 attached.', 'the order is attached to the packing');
select is((select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME', 'SHHO1', 'HOC1', 'HO-T', 6, '01',
          null, null, null, null, null, null, null, null, null, null, 'HOP1')), 0, 'and packed into a carton');
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, status, delivery_date)
values ('HODO1', 'ACME', 'FAIRMART', 'HOO1', 'WH01', 'DO PRINT', current_date);
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no)
values ('HODO1', 1, 1, 'HO-T', 6, 'HOPK10');

-- While the packing is open the order stays in it.
select is(pg_temp.offered(null), null, 'its delivery order is not offered to another shipment');
select is(pg_temp.attach('SHHO2', 'HODO1'), '-1 Error! Sales order HOO1 is attached to shipment packing SHHO1.',
          'nor attached to one');

-- Closed, it is handed on.
select is((select "SQLstatus" from shipment_packing_close('ACME', 'SHHO1', 'X')), 0, 'the packing is closed');
select is(pg_temp.offered(null), 'N:HODO1', 'the delivery order is offered');
select is(pg_temp.offered('SHHO1'), 'Y:HODO1', 'the closed packing still lists it as its own until it moves');
select is(pg_temp.attach('SHHO2', 'HODO1'), '0 Sales order HOO1 attached.', 'and joins the shipment');
select is((select shipment_no || '/' || delivery_order_no from shipment_packing_order where order_no = 'HOO1'),
          'SHHO2/HODO1', 'the order travels in the shipment with its delivery order');
select is((select string_agg(pallet_no, ',') from sales_order_picked_pallet_get('ACME', 'FAIRMART', 'SHHO2', null)),
          'HOPK1', 'its pallet is there to load');
select is((select carton_no || '/' || sum(qty) from shipment_packing_line where shipment_no = 'SHHO1'
            group by carton_no), 'HOC1/6', 'the carton stays in the closed packing');

select * from finish();
rollback;
