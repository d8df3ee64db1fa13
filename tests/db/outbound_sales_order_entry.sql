begin;
select plan(9);

-- What sales order entry reads of a customer and of the stock, and the
-- despatch data of a closed order.
select set_config('wms.user_id', 'ADMIN', true);

-- The customer's instructions in force: per kind, the active one not past
-- its date that was updated last.
delete from delivery_instruction where client = 'ACME' and customer = 'FAIRMART';
insert into delivery_instruction (client, customer, reference, valid_till, task_type, instruction, status, created_by,
                                  created_at, updated_at) values
  ('ACME', 'FAIRMART', 'P-OLD', null, 'PICKING', 'Pick any lot', 'ACTIVE', 'X', now() - interval '2 days', null),
  ('ACME', 'FAIRMART', 'P-NEW', null, 'PICKING', 'Pick the oldest lot first', 'ACTIVE', 'X', now() - interval '3 days',
   now() - interval '1 day'),
  ('ACME', 'FAIRMART', 'PK-GONE', null, 'PACKING', 'Wrap in blue', 'CLOSED', 'X', now(), null),
  ('ACME', 'FAIRMART', 'D-PAST', current_date - 1, 'DELIVERY', 'Dock 1 only', 'ACTIVE', 'X', now(), null),
  ('ACME', 'FAIRMART', 'D-NOW', current_date, 'DELIVERY', 'Dock 3 from 07:00', 'ACTIVE', 'X', now() - interval '1 day', null);
select results_eq($$ select pick_instruction, pack_instruction, delivery_instruction
                       from get_customer_info('ACME', 'FAIRMART') $$,
  $$ values ('Pick the oldest lot first'::text, null::text, 'Dock 3 from 07:00'::text) $$,
  'a customer answers its instructions in force: the last updated, no closed or expired one');
select is((select count(*)::int from get_customer_info('ACME', '', null, null, 'CUST01')
            where pick_instruction is not null), 0, 'the customer list carries no instructions');

-- The prepack criterion of the stock figures is the prepack packing a line
-- names, as a release matches it.
insert into product_master (client, item_no, description) values ('ACME', 'ENTRY-T', 'Order entry test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'ENTRY-T', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, customer, packing, ppq_packing, qty, stock_status) values
  ('WH01', 'A02-01-1', 'ACME', 'ENTRY-T', 'A', 'ACME', 'EA', 'PP6', 12, 'AVAIL'),
  ('WH01', 'A02-01-2', 'ACME', 'ENTRY-T', 'A', null, 'EA', null, 5, 'AVAIL');
select is((select qty_avail from compute_item_stock2('ACME', 'ENTRY-T', 'A', null, null, null, null, null, null, null,
  'PP6', 'WH01')), 12::numeric, 'the prepack criterion counts the stock of that prepack');
select is((select qty_avail from compute_item_stock2('ACME', 'ENTRY-T', 'A', null, null, null, null, null, null, null,
  null, 'WH01')), 17::numeric, 'without criteria the stock of every owner counts, as a release takes it');

-- A closed order's despatch data change only where the client's sales order
-- change mask lets closed orders change (eighth position); a cancelled order's never.
insert into sales_order_master (client, order_no, customer, status, warehouse, carrier)
values ('ACME', 'ENTRY-C1', 'FAIRMART', 'CLOSED', 'WH01', 'OLD'), ('ACME', 'ENTRY-C2', 'FAIRMART', 'CANCELLED', 'WH01', 'OLD');
create function pg_temp.despatch(p_order text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg2 from sales_order_despatch_data_update('ACME', p_order, current_date, current_date,
    'DHL', null, null, null, null, null, 'AWB-9', null, null, null, null, 'X')
$$;
update client_master set soh_change_cs = null where client = 'ACME';
select is(pg_temp.despatch('ENTRY-C1'), '-1 Update of CLOSED sales order must be enabled',
  'a closed order is refused by the default mask, saying what must be enabled');
select is((select carrier from sales_order_master where order_no = 'ENTRY-C1'), 'OLD', 'and keeps its data');
update client_master set soh_change_cs = 'YNNNNNNYNN' where client = 'ACME';
select is(pg_temp.despatch('ENTRY-C1'), '0 ', 'a closed order takes its despatch data where the mask allows');
select results_eq($$ select carrier, awb_no from sales_order_master where order_no = 'ENTRY-C1' $$,
  $$ values ('DHL'::text, 'AWB-9'::text) $$, 'the despatch data are stored');
update client_master set soh_change_cs = 'YYYYYYYYYY' where client = 'ACME';
select is(split_part(pg_temp.despatch('ENTRY-C2'), ' ', 1), '-1', 'a cancelled order is refused whatever the mask');

select * from finish();
rollback;
