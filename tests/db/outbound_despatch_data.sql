begin;
select plan(27);

-- The despatch data dialog's save, its delivery order (the order in a load
-- of its own, generated at once), and the lookups of delivery orders,
-- transport orders and times.
select set_config('wms.user_id', 'ADMIN', true);
-- (the vehicle and route the saves below pick from their lists)
insert into equipment (equipment_code, equipment_type) values ('TRUCK1', 'TRUCK');
insert into product_master (client, item_no, description) values ('ACME', 'DD-T', 'Despatch data item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'DD-T', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('DDP10', 'WH01', 'A02-01-2', 'ACME');
insert into sales_order_master (client, order_no, customer, status, warehouse, vessel, voyage_no, carrier)
values ('ACME', 'DDSO1', 'FAIRMART', 'PICKED', 'WH01', 'MV OLD', 'V-OLD', 'OLDCARRIER');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
values ('ACME', 'DDSO1', 1, 'DD-T', 'EA', 7, 7);
insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
values ('WH01', 'A02-01-2', 'DDP10', 'ACME', 'DD-T', 7, 'PICKED');
insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
values ('WO-DDSO1', 'P', 'ACME', 'WH01', 'DDSO1', 'CLOSED');
insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                              from_location, from_pallet, to_location, to_pallet, qty, qty_confirmed, status)
values ('WO-DDSO1', 1, 'P', 'ACME', 'WH01', 'DD-T', 'DDSO1', 1, 'A02-01-1', 'DSRC0', 'A02-01-2', 'DDP10', 7, 7, 'DONE');

-- The dialog's save: each value in its own column.
select is((select "SQLstatus" from sales_order_despatch_data_update('acme', 'ddso1', date '2027-03-05', date '2027-03-07',
  'DHL', 'SEA', 'MV NEW', 'V-77', 'CONT1', 'BL-1', 'AWB-1', 'HAWB-1', 'TRUCK1', 'R01', 'DRV01', 'X')), 0,
  'despatch data saved');
select results_eq($$ select etd, delivery_date, carrier, ship_mode, vessel, voyage_no, container, bl_no, awb_no, hawb_no,
                            vehicle, route, driver from sales_order_master where order_no = 'DDSO1' $$,
  $$ values (date '2027-03-05', date '2027-03-07', 'DHL', 'SEA', 'MV NEW', 'V-77', 'CONT1', 'BL-1', 'AWB-1', 'HAWB-1',
             'TRUCK1', 'R01', 'DRV01') $$,
  'each value lands in its own column');
select is((select "SQLstatus" from sales_order_despatch_data_update('ACME', 'NO-SUCH', current_date, current_date,
  null, null, null, null, null, null, null, null, null, null, null, 'X')), -1, 'an unknown order is refused');
select is((select "SQLstatus" from sales_order_despatch_data_update('NOCLIENT', 'DDSO1', current_date, current_date,
  null, null, null, null, null, null, null, null, null, null, null, 'X')), -1, 'an unknown client is refused');

-- The dialog's delivery order: the order joins a load keyed by its number,
-- which generate_do ends at once with every picked pallet.
select is((select sqlmsg from update_load_summary('ACME', 'DDSO1', 'DDSO1', null, 'X', 'DHL', 'CONT1', 'TRUCK1', 'R01',
  'DRV01')), 'Y', 'the order joins its own load');
select is((select "SQLstatus" from generate_do('DDSO1', null, 'X', date '2027-03-05')), 0, 'its delivery order is generated');
select results_eq($$ select d.status, d.carrier, d.vehicle, d.driver, l.pallet_no, l.qty from delivery_order d
                      join delivery_order_line l using (delivery_order_no) where d.order_no = 'DDSO1' $$,
  $$ values ('DO PRINT', 'DHL', 'TRUCK1', 'DRV01', 'DDP10', 7::numeric) $$,
  'from the picked pallet, with the despatch data of the load');
select is((select qty from stock where pallet_no = 'DDP10'), 0::numeric, 'the pallet''s stock has left');
select is((select delivery from delivery_load_summary_get('WH01', 'DDSO1')),
  (select delivery_order_no from delivery_order where order_no = 'DDSO1'), 'the load summary names it');
select is((select count(*)::int from generate_do('DDSO1', null, 'X', date '2027-03-05') where "SQLstatus" = 0), 1,
  'a second press answers the same delivery order');
select is((select count(*)::int from delivery_order where order_no = 'DDSO1'), 1, 'and makes no new one');
select is((select "SQLstatus" from sales_order_despatch_data_update('ACME', 'DDSO1', current_date, current_date,
  null, null, null, null, null, null, null, null, null, null, null, 'X')), 0, 'a despatched order still takes its data');
update sales_order_master set status = 'CLOSED' where order_no = 'DDSO1';
select is((select "SQLstatus" from sales_order_despatch_data_update('ACME', 'DDSO1', current_date, current_date,
  null, null, null, null, null, null, null, null, null, null, null, 'X')), -1, 'a closed order is refused');

-- "DELIVERY ORDER": the document asked for first; open ones unless "ALL".
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status) values
  ('DDO-1', 'ACME', 'FAIRMART', 'DDX-1', 'WH01', date '2027-01-01', 'DO PRINT'),
  ('DDO-2', 'ACME', 'FAIRMART', 'DDX-2', 'WH01', date '2027-01-02', 'CLOSED'),
  ('DDO-3', 'ACME', 'GROCERLY', 'DDX-3', 'WH01', date '2027-01-03', 'DO PRINT'),
  ('DDO-4', 'BETA', 'CIRCUITCO', 'DDX-4', 'WH01', date '2027-01-04', 'DO PRINT');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-', 'DO')),
  'DDO-3,DDO-1', 'mode DO: the client''s delivery orders awaiting delivery, newest first');
select is((select string_agg(col_1 || '/' || col_2, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDX-', 'SO')),
  'DDX-3/DDO-3,DDX-1/DDO-1', 'mode SO: the sales order number first, then its delivery order');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-', 'DO', 'ALL')),
  'DDO-3,DDO-2,DDO-1', '"ALL" lists every status');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-', 'DO', null,
  'GROCERLY')), 'DDO-3', 'a customer narrows the list');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-', null, null,
  'FAIRMART')), 'DDO-2,DDO-1', 'without a mode (returns) delivered orders are listed too');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-4', 'DO')), null,
  'another client''s delivery order is not listed');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('DELIVERY ORDER', 'ACME', 'DDO-%1', 'DO')), 'DDO-1',
  'a typed wildcard is kept');

-- "TRANSPORT": the client's transport orders by status.
insert into sales_order_master (client, order_no, customer, status, warehouse) values
  ('ACME', 'DDT-1', 'FAIRMART', 'PICKED', 'WH01'), ('ACME', 'DDT-2', 'FAIRMART', 'CLOSED', 'WH01');
insert into sales_transport_order (client, order_no, transport_order, etd_date, status, carrier) values
  ('ACME', 'DDT-1', 'DDTO-1', date '2027-02-01', 'DATA ENTRY', 'DHL'),
  ('ACME', 'DDT-2', 'DDTO-2', date '2027-02-02', 'DELIVERED', 'DHL');
select is((select string_agg(col_1 || '/' || col_2 || '/' || col_5, ',') from frmpopuphelp_grid_get('TRANSPORT', 'ACME', 'DDTO',
  'OPEN')), 'DDTO-1/DDT-1/DATA ENTRY', '"OPEN" lists the open transport orders with their sales order');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('TRANSPORT', 'ACME', 'DDTO', null)), 'DDTO-2,DDTO-1',
  'without a status every one, newest first');
select is((select string_agg(col_1, ',') from frmpopuphelp_grid_get('TRANSPORT', 'BETA', 'DDTO', null)), null,
  'another client lists none of them');

-- "TIME_INTERVAL": the day by half hours, whatever the time shown.
select is((select count(*)::int from frmpopuphelp_grid_get('TIME_INTERVAL', '00:01', '%')), 48, 'forty-eight times');
select is((select string_agg(col_1, ',') from (select col_1 from frmpopuphelp_grid_get('TIME_INTERVAL', '17:45') limit 3) x),
  '00:00,00:30,01:00', 'from midnight on');
select is((select max(col_1) from frmpopuphelp_grid_get('TIME_INTERVAL', null)), '23:30', 'to half past eleven at night');

-- Each is registered for the popup with its grid layout.
select is((select count(distinct g.grid_key)::int from grid_title g where g.grid_key in ('DELIVERY ORDER', 'TRANSPORT',
  'TIME_INTERVAL')), 3, 'each lookup type has its grid layout');

select * from finish();
rollback;
