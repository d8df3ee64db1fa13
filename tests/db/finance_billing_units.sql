begin;
select plan(14);

-- Billing counts each charge in its rate's unit, by each item's own packing,
-- on every road: check-in, warehouse tasks (put-away), deliveries, storage,
-- and a document billed on its own. A client of its own: BOXED comes in
-- cartons of 12, JUG in cartons of 6, LOOSE only in pieces. Each road handles
-- the same lines: 48 and 12 EA of BOXED and 24 EA of JUG on pallet P1, and
-- 5 EA of LOOSE on pallet P2: 89 EA, 9 CTN (4 + 1 + 4; LOOSE has no carton
-- and is listed, not billed), 2 pallets.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');

insert into client_master (client, client_name, company) values ('UNITTEST', 'Billing units client', 'VANTREL');
insert into entity (entity_code, entity_name, entity_type) values ('UNITTEST', 'Billing units client', 'CUSTOMER');
insert into acc_trade_partner (company, partner_id, partner_type) values ('VANTREL', 'UNITTEST', 'AR');
insert into product_master (client, item_no, description) values
  ('UNITTEST', 'BOXED', 'Boxed goods'), ('UNITTEST', 'JUG', 'Jugs'), ('UNITTEST', 'LOOSE', 'Loose goods');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('UNITTEST', 'BOXED', 'CTN', 12, 'EA', 1), ('UNITTEST', 'BOXED', 'EA', 1, 'EA', 2),
  ('UNITTEST', 'JUG', 'CTN', 6, 'EA', 1), ('UNITTEST', 'JUG', 'EA', 1, 'EA', 2),
  ('UNITTEST', 'LOOSE', 'EA', 1, 'EA', 1);

create temp table handled (item_no text, qty numeric, pallet_no text);
insert into handled values ('BOXED', 48, 'UTP10'), ('BOXED', 12, 'UTP10'), ('JUG', 24, 'UTP10'), ('LOOSE', 5, 'UTP20');

-- Check-in: one receipt checked in on 10 Nov.
insert into receipt_master (client, receipt_no, status, receipt_type, receipt_date)
values ('UNITTEST', 'RC-UNIT-1', 'CLOSED', 'NORMAL', date '2026-11-10');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, status)
select 'UNITTEST', 'RC-UNIT-1', row_number() over (), h.pallet_no, h.item_no, 'EA', h.qty, h.qty, 'RECEIVED' from handled h;
-- Put-away: one task per line, done on 11 Nov.
insert into works_orders (works_order_no) values ('WO-UNIT-1');
insert into works_order_task (works_order_no, task_no, movement, client, item_no, from_pallet, qty, qty_confirmed, status,
                              confirmed_at)
select 'WO-UNIT-1', row_number() over (), 'S', 'UNITTEST', h.item_no, h.pallet_no, h.qty, h.qty, 'DONE',
       timestamptz '2026-11-11 10:00+08'
  from handled h;
-- Deliveries: one delivery order on 12 Nov.
insert into delivery_order (delivery_order_no, client, status, delivery_date)
values ('DO-UNIT-1', 'UNITTEST', 'DELIVERED', date '2026-11-12');
insert into delivery_order_line (delivery_order_no, line_no, item_no, uom, qty, pallet_no)
select 'DO-UNIT-1', row_number() over (), h.item_no, 'EA', h.qty, h.pallet_no from handled h;

-- One quotation line per road and unit, each at 1.00 a unit.
insert into acc_service_quotation (company, quotation_no, client, valid_from, valid_till, status, currency)
values ('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-01-01', date '2026-12-31', 'ACTIVE', 'SGD');
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
                                          bill_type, billing_period, billing_method, billing_uom, billing_factor,
                                          whse_task, prorate_method)
select 'VANTREL', 'QT-UNIT', row_number() over (order by r.n, u.n), 'UNITTEST', 'STANDARD', 'HANDLING-IN',
       r.road || ' ' || u.unit, 'SYSTEM', 'MONTHLY', 'UNIT', u.unit, 1, r.task, 'NA'
  from (values (1, 'check-in', 'CHECK IN'), (2, 'put-away', 'PUT AWAY'), (3, 'delivery', null)) r(n, road, task),
       (values (1, 'EA'), (2, 'CTN'), (3, 'PLT')) u(n, unit);
insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to, unit_rate)
select 'VANTREL', 'QT-UNIT', d.line_no, 'NON-BONDED', '', 0, 99999999, 1.00
  from acc_service_quotation_detail d where d.company = 'VANTREL' and d.quotation_no = 'QT-UNIT';

-- What each line bills (bill_qty null: listed as not billed).
create temp table got as
select regexp_replace(split_part(c.description, ':', 1), ' NORMAL| S$', '') as line,
       coalesce(trim_scale(c.bill_qty) || ' ' || c.bill_uom || ' = ' || c.amount,
                'not billed: ' || c.item_no || ' ' || trim_scale(c.unit_qty) || ' ' || c.unit_uom) as billed
  from acc_charges_system('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-11-01', date '2026-11-30') c;
create temp table want (line text, billed text);
insert into want
select r.road || ' ' || u.unit, b.billed
  from (values ('check-in'), ('put-away'), ('delivery')) r(road),
       (values ('EA', '89 EA = 89.00'), ('CTN', '9 CTN = 9.00'), ('CTN', 'not billed: LOOSE 5 EA'),
               ('PLT', '2 PLT = 2.00')) u(unit, billed)
  cross join lateral (select u.billed) b;
select bag_eq($$ select line, billed from got $$, $$ select line, billed from want $$,
              'every road bills a per-carton rate in cartons, a per-pallet rate in pallets, a loose rate in pieces');

-- Lines handled on no pallet under a per-pallet rate are listed, not billed.
update delivery_order_line set pallet_no = null where delivery_order_no = 'DO-UNIT-1' and item_no = 'JUG';
select is((select string_agg(coalesce(trim_scale(c.bill_qty) || ' PLT', c.description), '; ' order by c.bill_qty)
             from acc_charges_system('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-11-01', date '2026-11-30') c
            where c.description like 'delivery PLT%'),
          '2 PLT; delivery PLT: JUG 24 EA not billed, handled on no pallet',
          'a line without a pallet is named, the pallets of the others counted');

-- A started carton counts as a whole one on each line: 13 EA are 2 CTN.
update delivery_order_line set qty = 13 where delivery_order_no = 'DO-UNIT-1' and item_no = 'BOXED' and qty = 12;
select is((select trim_scale(c.bill_qty)::text
             from acc_charges_system('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-11-01', date '2026-11-30') c
            where c.description like 'delivery CTN%' and c.bill_qty is not null),
          '10', 'a part carton on a line counts as a whole carton');

-- The month computed into a reference: the not-billed items are stored with
-- it and the summary lists them apart, never as pieces.
select is((select "SQLstatus" || ' ' || sqlmsg
             from acc_billable_service_calculate('UNITTEST', 'BR-UNIT-1', 'SYSTEM', date '2026-11-01', date '2026-11-30')),
          '0 SYSTEM computed: 9 lines, 302.00 SGD. 4 items not billed in the rate''s unit: see the summary.',
          'the computation bills the counts and says what it could not bill');
select is((select string_agg(s.description, '; ' order by s.description)
             from rpt_billable_services('UNITTEST', 'BR-UNIT-1', 'ADMIN', 'Y') s where s.charge_kind = 'NOT BILLED'
              and s.currency is null and s.amount is null),
          'check-in CTN NORMAL: LOOSE 5 EA not billed, the item has no CTN packing; '
          || 'delivery CTN: LOOSE 5 EA not billed, the item has no CTN packing; '
          || 'delivery PLT: JUG 24 EA not billed, handled on no pallet; '
          || 'put-away CTN S: LOOSE 5 EA not billed, the item has no CTN packing',
          'the summary lists each item not billed in its rate''s unit, with no amount');

-- A receipt billed on its own is counted the same way.
delete from acc_billing_computation where client = 'UNITTEST';
delete from acc_billable_activity where client = 'UNITTEST';
select "SQLstatus" from acc_document_bill('RECEIPT', 'UNITTEST', 'RC-UNIT-1', date '2026-11-10', 4);
select is((select string_agg(trim_scale(a.bill_qty) || ' ' || a.bill_uom, ', ' order by a.bill_uom desc)
             from acc_billable_activity a
            where a.client = 'UNITTEST' and a.source = 'RECEIPT' and a.doc_ref = 'RC-UNIT-1'),
          '2 PLT, 89 EA, 9 CTN', 'a receipt billed on its own bills cartons and pallets too');

-- Storage by the carton: each day's stock of each item in cartons (30 EA of
-- BOXED stored all November: 3 CTN a day), an item without cartons listed.
insert into pallet (pallet_no, warehouse, location, client, status) values ('UTP30', 'WH01', 'A01-01-1', 'UNITTEST', 'ACTIVE');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status)
values ('WH01', 'A01-01-1', 'UTP30', 'UNITTEST', 'BOXED', 'A', date '2026-10-01', 'EA', 30, 'AVAIL'),
       ('WH01', 'A01-01-1', 'UTP30', 'UNITTEST', 'LOOSE', 'A', date '2026-10-01', 'EA', 7, 'AVAIL');
delete from receipt_detail where client = 'UNITTEST';
delete from delivery_order_line where delivery_order_no = 'DO-UNIT-1';
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
                                          bill_type, billing_period, billing_method, billing_uom, billing_factor,
                                          prorate_method)
values ('VANTREL', 'QT-UNIT', 20, 'UNITTEST', 'STANDARD', 'STORAGE-PLT', 'Carton storage', 'STORAGE', 'DAILY', 'UNIT',
        'CTN', 1, 'NA'),
       ('VANTREL', 'QT-UNIT', 21, 'UNITTEST', 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'STORAGE', 'DAILY', 'UNIT',
        'PLT', 1, 'NA');
insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to, unit_rate)
values ('VANTREL', 'QT-UNIT', 20, 'NON-BONDED', '', 0, 99999999, 0.10),
       ('VANTREL', 'QT-UNIT', 21, 'NON-BONDED', '', 0, 99999999, 0.50);
select is((select string_agg(coalesce(trim_scale(c.bill_qty) || ' ' || c.bill_uom || ' = ' || c.amount, c.description), '; '
                             order by c.description)
             from acc_charges_storage('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-11-01', date '2026-11-30') c),
          '90 CTN = 9.00; Carton storage, the most stored on a day: LOOSE 7 EA not billed, the item has no CTN packing; '
          || '30 PLT = 15.00',
          'storage by the carton counts each day''s cartons, by the pallet each day''s pallets');

-- Adhoc work is recorded in a unit of its own, with no item to convert it
-- by: what is in the rate's unit is billed, the rest listed, never added in.
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
                                          bill_type, billing_method, billing_uom, billing_factor, prorate_method)
values ('VANTREL', 'QT-UNIT', 30, 'UNITTEST', 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'ADHOC', 'UNIT', 'CTN', 1, 'NA');
insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to, unit_rate)
values ('VANTREL', 'QT-UNIT', 30, 'NON-BONDED', '', 0, 99999999, 0.15);
insert into value_add_activity (client, ref_no, bill_code, uom, qty, created_at)
values ('UNITTEST', 'SO-UNIT-1', 'ADHOC-LABEL', 'CTN', 4, timestamptz '2026-11-05 10:00+08'),
       ('UNITTEST', 'SO-UNIT-1', 'ADHOC-LABEL', 'EA', 5, timestamptz '2026-11-05 10:00+08'),
       ('UNITTEST', 'SO-UNIT-1', 'ADHOC-LABEL', 'CTN', 1, timestamptz '2026-11-06 10:00+08');
select is((select string_agg(coalesce(trim_scale(c.bill_qty) || ' ' || c.bill_uom || ' = ' || c.amount, c.description), '; '
                             order by c.bill_qty nulls last)
             from acc_charges_adhoc('VANTREL', 'QT-UNIT', 'UNITTEST', date '2026-11-01', date '2026-11-30') c),
          '5 CTN = 0.75; Labelling: SO-UNIT-1 5 EA not billed, the rate is per CTN',
          'adhoc work in another unit than the rate''s is listed, not added to it');

-- The charges of a billing reference in summary: one row per charge, a
-- minimum-charge top-up its own row, every debit note named. 60 pallets of
-- storage at 1.00 topped up by 40.00 to its minimum of 100.00, and a USD line.
insert into acc_billing_reference (client, bill_ref, company, date_from, date_to)
values ('UNITTEST', 'BR-UNIT-2', 'VANTREL', date '2026-11-01', date '2026-11-30');
insert into acc_billable_activity (client, bill_ref, line_no, source, billing_group, bill_code, description, bill_uom,
                                   bill_qty, currency, unit_rate, amount, charge_kind)
values ('UNITTEST', 'BR-UNIT-2', 1, 'STORAGE', 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'PLT', 60, 'SGD', 1.00, 60.00, 'RATE'),
       ('UNITTEST', 'BR-UNIT-2', 2, 'STORAGE', 'STANDARD', 'STORAGE-PLT', 'Minimum charge top-up Pallet storage', 'PLT', 1,
        'SGD', 40.00, 40.00, 'TOPUP'),
       ('UNITTEST', 'BR-UNIT-2', 3, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'CTN', 10, 'USD', 0.50, 5.00, 'RATE');
select is((select "SQLstatus" from acc_dn_service_create('VANTREL', 'UNITTEST', 'BR-UNIT-2')), 0,
          'the reference is billed in two currencies');
select is((select array_agg(s.bill_code || ' ' || coalesce(s.bill_uom, '-') || ' '
                            || coalesce(trim_scale(s.bill_qty)::text, '-') || ' ' || coalesce(s.unit_rate::text, '-')
                            || ' ' || s.currency || ' ' || s.amount || ' ' || s.charge_kind || ' ' || (s.debit_note is not null)
                            || ' ' || (s.debit_notes = (select string_agg(d.debit_note, ', ' order by d.debit_note)
                                                           from acc_debit_note d where d.bill_ref = 'BR-UNIT-2')
                                       and s.debit_notes like '%, %')
                            order by s.currency, s.charge_kind)
             from rpt_billable_services('UNITTEST', 'BR-UNIT-2', 'ADMIN', 'Y') s),
          array['STORAGE-PLT PLT 60 1.00 SGD 60.00 RATE true true', 'STORAGE-PLT - - - SGD 40.00 TOPUP true true',
                'ADHOC-LABEL CTN 10 0.50 USD 5.00 RATE true true'],
          'the summary shows each charge on its own row, each with its note, and names both notes; the top-up '
          'is its amount alone, no "1 PLT" of storage');

-- The screen's list of the reference's lines and both printouts agree: the
-- top-up an amount alone on each, every row naming its source.
select is((select array_agg(s.bill_code || ' ' || coalesce(s.source, '-') || ' ' || coalesce(s.bill_uom, '-') || ' '
                            || coalesce(trim_scale(s.bill_qty)::text, '-') || ' ' || coalesce(s.unit_rate::text, '-')
                            || ' ' || s.amount order by s.currency, s.charge_kind)
             from rpt_billable_services('UNITTEST', 'BR-UNIT-2', 'ADMIN', f.flag) s),
          array['STORAGE-PLT STORAGE PLT 60 1.00 60.00', 'STORAGE-PLT STORAGE - - - 40.00',
                'ADHOC-LABEL ADHOC CTN 10 0.50 5.00'],
          'printout (summary ' || f.flag || '): every row names its source, the top-up is its amount alone')
  from (values ('Y'), ('N')) f(flag);
select is((select array_agg(g.line_no || ' ' || g.source || ' ' || coalesce(g.bill_uom, '-') || ' '
                            || coalesce(trim_scale(g.bill_qty)::text, '-') || ' ' || coalesce(g.unit_rate::text, '-')
                            || ' ' || g.amount order by g.line_no)
             from acc_billable_activity_get('UNITTEST', 'BILLED', 'BR-UNIT-2') g),
          array['1 STORAGE PLT 60 1.00 60.00', '2 STORAGE - - - 40.00', '3 ADHOC CTN 10 0.50 5.00'],
          'the screen lists the top-up as its amount alone, as the summary prints it');

-- Lines stored before charges had kinds are told apart by the words the
-- computations wrote: a top-up and a minimum charge each become their own.
update acc_billable_activity set charge_kind = 'RATE' where client = 'UNITTEST';
insert into acc_billable_activity (client, bill_ref, line_no, source, description, bill_uom, bill_qty, unit_rate, amount)
values ('UNITTEST', 'BR-UNIT-2', 10, 'SYSTEM', 'Outbound handling NORMAL (minimum charge)', 'LINE', 1, 50, 50),
       ('UNITTEST', 'BR-UNIT-2', 11, 'STORAGE', 'Pallet storage Nov 2026 (minimum charge)', 'PLT', 1, 100, 100);
\set m :migrations '/3900_billing_charges_in_rate_unit.sql'
\i :m
select is((select array_agg(line_no || ' ' || charge_kind order by line_no) from acc_billable_activity
            where client = 'UNITTEST' and bill_ref = 'BR-UNIT-2'),
          array['1 RATE', '2 TOPUP', '3 RATE', '10 MINIMUM', '11 MINIMUM'],
          'stored lines are marked by the kind of charge their words say');

select * from finish();
rollback;
