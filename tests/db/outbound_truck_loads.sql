begin;
select plan(54);

-- The demo's printed delivery orders of CORAL in WH01: DOTL00001 (12 units of
-- TEE-BASIC at 29.00), DOTL00002 (24), DOTL00003 (6), as the working login.
select pg_temp.bind_as('CLERK1');

create function pg_temp.sel(p_ref text, p_do text, p_carrier text default null)
returns text language sql as $$
  select pg_temp.as_worker(format(
    'select "SQLstatus" || '' '' || sqlmsg from truckload_do_select(%L, ''CORAL'', null, %L, null, %L, null, null, null, ''X'')',
    p_ref, p_do, p_carrier))
$$;
create function pg_temp.unsel(p_ref text, p_do text)
returns text language sql as $$
  select pg_temp.as_worker(format(
    'select "SQLstatus" || '' '' || sqlmsg from truckload_do_unselect(%L, ''CORAL'', null, %L, ''X'')', p_ref, p_do))
$$;
create function pg_temp.waiting()
returns text language sql as $$
  select pg_temp.as_worker($q$ select delivery_order_no from get_loadref_do2('WH01', 'CORAL', 'WAITING')
                                 where delivery_order_no like 'DOTL%' $q$)
$$;

-- Putting orders on a load.
select is(pg_temp.sel('TRT1', 'DOTL00001', 'CARR1'), '0 Delivery order DOTL00001 loaded on TRT1.',
  'a new load reference starts a load with the first order');
select is(pg_temp.sel('TRT1', 'DOTL00002'), '0 Delivery order DOTL00002 loaded on TRT1.', 'a second order joins it');
select is((select warehouse || ' ' || client || ' ' || status || ' ' || carrier from truck_load where load_ref = 'TRT1'),
  'WH01 CORAL LOADING CARR1', 'the load takes the warehouse, client and transport data given');
select is(pg_temp.sel('TRT1', 'DOTL00001'), '1 Delivery order DOTL00001 is already on load TRT1.',
  'the same order again is a warning');
select is(pg_temp.sel('TRT2', 'DOTL00001'), '-1 Error! Delivery order DOTL00001 is on load TRT1.',
  'an order is on one load only');
select is((select count(*)::int from truck_load where load_ref = 'TRT2'), 0, 'the refusal leaves no empty load behind');
select is(pg_temp.sel('TRT1', 'NOSUCHDO'), '-1 Error! Delivery order NOSUCHDO not found.', 'an unknown order is refused');
select is(pg_temp.sel('', 'DOTL00003'), '-1 Please specify Load Reference.', 'a blank load reference is refused');
select is(pg_temp.waiting(), 'DOTL00003', 'the waiting list holds the order on no load');

-- The despatch station narrows the waiting list to the orders at it: an
-- order whose sales order names no station waits at the warehouse's first
-- despatch station (OUT01), one that names a station at that station only.
create function pg_temp.by_station()
returns text language sql as $$
  select pg_temp.as_worker($q$
    select string_agg(s || '=' || coalesce((select string_agg(w.delivery_order_no, ',' order by w.delivery_order_no)
                                              from get_loadref_do2('WH01', 'CORAL', 'WAITING', null, null, s) w
                                             where w.delivery_order_no like 'DOTL%'), '-'), ' ' order by s)
      from unnest(array['OUT01', 'OUT02']) s $q$)
$$;
update sales_order_master h set despatch = null
  from delivery_order d where d.delivery_order_no = 'DOTL00003' and h.client = d.client and h.order_no = d.order_no;
select is(pg_temp.by_station(), 'OUT01=DOTL00003 OUT02=-',
  'an order naming no station is listed at the first despatch station (the one the station box presets)');
update sales_order_master h set despatch = 'OUT02'
  from delivery_order d where d.delivery_order_no = 'DOTL00003' and h.client = d.client and h.order_no = d.order_no;
select is(pg_temp.by_station(), 'OUT01=- OUT02=DOTL00003', 'an order naming a station is listed at that station only');
update sales_order_master h set despatch = null
  from delivery_order d where d.delivery_order_no = 'DOTL00003' and h.client = d.client and h.order_no = d.order_no;
select is(pg_temp.as_worker($q$ select delivery_order_no || ':' || order_no
                                  from get_loadref_do2('WH01', 'CORAL', 'LOADING', 'TRT1') $q$),
  'DOTL00001:DEMO-TL1|DOTL00002:DEMO-TL2', 'the loading list holds the load''s orders with their sales orders');
select is(pg_temp.as_worker($q$ select load_summary from open_load_ref_get('CORAL', 'LOADING') $q$), 'TRT1',
  'the client''s open load references');
select is(pg_temp.as_worker($q$ select load_ref from popup_load_reference_get('CORAL', 'TR', 'WH01', null, null, null,
                                  null, null, null, null, null, null, null, null, null) $q$), 'TRT1',
  'the load reference lookup');
select is(pg_temp.as_worker($q$ select item_count || ' ' || "Qty" || ' ' || do_count
                                  from load_summary_summary_get('TRT1') $q$), '1 36 2', 'the loaded summary');
select is(pg_temp.as_worker($q$ select est_vol || ' ' || est_weight from load_summary_summary_get('TRT1') $q$),
  '0.068 7.200', 'with no pallet recorded the load measures and weighs its units (36 x 0.001875 m3, 36 x 0.2 kg)');
-- DTLP10 (12 units) measured at 1 m3 but not weighed; DTLP20 (24 units) weighed at 50 kg but not measured.
insert into delivery_pallet (client, order_no, pallet_no, height, depth, width, weight)
values ('CORAL', 'DEMO-TL1', 'DTLP10', 1000, 1000, 1000, null), ('CORAL', 'DEMO-TL2', 'DTLP20', null, null, null, 50);
select is(pg_temp.as_worker($q$ select est_vol || ' ' || est_weight from load_summary_summary_get('TRT1') $q$),
  '1.045 52.400', 'a pallet''s recorded volume and weight count each on its own, its units for what it does not record');
delete from delivery_pallet where client = 'CORAL' and pallet_no in ('DTLP10', 'DTLP20');

-- A user without the truck loading right changes nothing.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.sel('TRT1', 'DOTL00003'), '-1 Error! You are not authorised for this function.',
  'selecting needs the truck loading right');
select is(pg_temp.as_worker($q$ select "SQLstatus" from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001', null, 'X') $q$),
  '-1', 'invoicing needs the right of a screen that prints invoices');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'TRT1', null, null, null, null, null,
                                  'SUMMARY', 'X', null) $q$), '-1', 'so does saving the load');
select pg_temp.bind_as('CLERK1');
select is((select count(*)::int from truck_load_order where delivery_order_no = 'DOTL00003'), 0, 'nothing was loaded');

-- Taking an order off.
select is(pg_temp.unsel('TRT1', 'DOTL00002'), '0 Delivery order DOTL00002 taken off TRT1.', 'an order is taken off');
select is(pg_temp.unsel('TRT1', 'DOTL00002'), '-1 Error! Delivery order DOTL00002 is not on load TRT1.',
  'taking it off again is refused');
select is(pg_temp.waiting(), 'DOTL00002|DOTL00003', 'it waits again');

-- Invoices: one per delivery order, priced from the item.
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || (invoice_no is not null)
                                  from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001', null, 'X') $q$), '0 true',
  'the first run invoices the delivery order');
select is((select amount from invoice_master where delivery_order_no = 'DOTL00001'), 348.00::numeric,
  '12 units at the item''s price of 29.00');
select is((select string_agg(d.item_no || ' ' || d.qty || ' ' || d.unit_price || ' ' || d.amount, ',')
             from invoice_detail d join invoice_master m using (client, invoice_no)
            where m.delivery_order_no = 'DOTL00001'), 'TEE-BASIC 12 29.00 348.00', 'one priced line per delivery line');
select is((select customer || ' ' || order_no || ' ' || load_ref || ' ' || status from invoice_master
            where delivery_order_no = 'DOTL00001'), 'STYLEHUB DEMO-TL1 TRT1 OPEN',
  'the invoice names customer, order and load, open for payment');
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || invoice_no
                                  from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001', null, 'X') $q$),
  '-1 ' || (select invoice_no from invoice_master where delivery_order_no = 'DOTL00001'),
  'a second run is refused and names the invoice');
select is((select count(*)::int from invoice_master where order_no = 'DEMO-TL1'), 1, 'never generated twice');
select is(pg_temp.as_worker($q$ select invoice_no from get_loadref_do2('WH01', 'CORAL', 'LOADING', 'TRT1') $q$),
  (select invoice_no from invoice_master where delivery_order_no = 'DOTL00001'), 'the loading list shows the invoice');
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || invoice_no
                                  from generate_invoice('CORAL', 'DEMO-TL2', null, null, 'X') $q$) like '0 IV%', true,
  'without a delivery order number the order''s delivery order is invoiced');
-- An invoice is in its client's currency (CORAL's MYR): an item priced in
-- another currency is not relabelled into it.
update product_master set currency = 'SGD' where client = 'CORAL' and item_no = 'TEE-BASIC';
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || sqlmsg
                                  from generate_invoice('CORAL', 'DEMO-TL3', 'DOTL00003', null, 'X') $q$),
  '-1 Error! Item TEE-BASIC is priced in SGD, the invoice in MYR.', 'an item priced in another currency is not invoiced');
select is((select count(*)::integer from invoice_master where delivery_order_no = 'DOTL00003'), 0, '... no invoice made');
update product_master set currency = 'MYR' where client = 'CORAL' and item_no = 'TEE-BASIC';
insert into invoice_master (client, invoice_no, customer, order_no, amount, created_by)
values ('CORAL', 'IVCONSOLE', 'STYLEHUB', 'DEMO-TL3', 174, 'ADMIN');
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || sqlmsg || ' ' || invoice_no
                                  from generate_invoice('CORAL', 'DEMO-TL3', 'DOTL00003', null, 'X') $q$),
  '-1 Error! Sales order DEMO-TL3 is already invoiced. IVCONSOLE', 'an order the console invoiced is not invoiced again');
select is(pg_temp.as_worker($q$ select "SQLstatus" from generate_invoice('CORAL', 'DEMO-TL2', 'DOTL00001', null, 'X') $q$),
  '-1', 'a delivery order of another sales order is refused');

-- Saving the load: warehouse and load reference.
-- Transport given to a load that has orders, before its documents: stored
-- on the load and its orders, the load's status kept.
select is(pg_temp.as_worker($q$ select "SQLstatus" || ' ' || sqlmsg from truck_load_update('WH01', 'TRT1', null, 'CONT8',
                                  null, 'TRK01', null, 'LOADING', 'X', null) $q$), '0 Load TRT1 saved (LOADING).',
  'the transport alone is saved');
select is((select status || ' ' || container || ' ' || vehicle from truck_load where load_ref = 'TRT1'),
  'LOADING CONT8 TRK01', 'the load holds it and is still loading');
select is((select container || ' ' || vehicle from delivery_order where delivery_order_no = 'DOTL00001'),
  'CONT8 TRK01', 'so do its orders');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'TRT1', null, 'CONT9', 'R01', 'TRK01',
                                  'RAJU', 'MANIFEST', 'X', date '2026-12-20') $q$), '0', 'the manifest saves the load');
select is((select status || ' ' || carrier || ' ' || container || ' ' || vehicle || ' ' || driver || ' ' || despatch_date
             from truck_load where load_ref = 'TRT1'), 'MANIFEST CARR1 CONT9 TRK01 RAJU 2026-12-20',
  'a blank carrier keeps the stored one; the rest is saved');
select is((select carrier || ' ' || vehicle || ' ' || despatch_date from delivery_order where delivery_order_no = 'DOTL00001'),
  'CARR1 TRK01 2026-12-20', 'the loaded orders travel with the load''s transport');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'TRT1', null, null, null, null, null,
                                  'CARRIER', 'X', null) $q$), '-1', 'an unknown status is refused');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'TRT1', null, null, null, null, null,
                                  'SUMMARY', 'X', null) $q$), '0', 'the summary saves the load');
select is((select status from truck_load where load_ref = 'TRT1'), 'SUMMARY', 'the load has left');
select is(pg_temp.sel('TRT1', 'DOTL00002'), '-1 Error! Load TRT1 has left; it takes no further order.',
  'a load that has left takes no order');
select is(pg_temp.unsel('TRT1', 'DOTL00001'), '-1 Error! Load TRT1 has left; its orders stay on it.',
  'nor gives one back');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'TRT1', 'OTHER', null, null, null, null,
                                  'MANIFEST', 'X', null) $q$), '1', 'saving it again changes nothing');
select is((select status || ' ' || carrier from truck_load where load_ref = 'TRT1'), 'SUMMARY CARR1', 'still as it left');

-- Saving the load: client and sales order (despatch data dialog).
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('CORAL', 'DEMO-TL2', 'CARR2', null, null, null,
                                  null, 'MANIFEST', 'X', null) $q$), '0', 'an order''s load is saved by its number');
select is((select string_agg(o.delivery_order_no || ' ' || t.status || ' ' || t.carrier, ',')
             from truck_load t join truck_load_order o using (load_ref) where t.load_ref = 'DEMO-TL2'),
  'DOTL00002 MANIFEST CARR2', 'the load under the order''s number carries its delivery order');
select is(pg_temp.as_worker($q$ select "SQLstatus" from truck_load_update('WH01', 'NOLOAD', null, null, null, null, null,
                                  'MANIFEST', 'X', null) $q$), '-1', 'an unknown load is refused');

-- Despatch data written onto a sales order.
select is(pg_temp.as_worker($q$ select "SQLstatus" from sales_order_despatch_data_update('CORAL', 'DEMO-TL3',
                                  date '2026-12-20', date '2026-12-22', 'CARR1', 'ROAD', 'V1', 'VY1', 'CONT9', 'BL1',
                                  'AWB1', 'HAWB1', 'TRK01', 'R01', 'RAJU', 'X') $q$), '0', 'despatch data saved');
select is((select etd || ' ' || delivery_date || ' ' || carrier || ' ' || bl_no || ' ' || awb_no || ' ' || vehicle
                  || ' ' || driver from sales_order_master where client = 'CORAL' and order_no = 'DEMO-TL3'),
  '2026-12-20 2026-12-22 CARR1 BL1 AWB1 TRK01 RAJU', 'onto the order');

select * from finish();
rollback;
