begin;
select plan(24);

-- The pricing of a billing period from a quotation, as a table of cases. A
-- quotation of a client of its own (VANTREL, active for 2026) with one line per rule.
select set_config('wms.user_id', 'ADMIN', true);
insert into client_master (client, client_name, company) values ('BILLTEST', 'Billing test client', 'VANTREL');
-- The client is a debtor of VANTREL itself: its notes are billed to it.
insert into entity (entity_code, entity_name, entity_type) values ('BILLTEST', 'Billing test client', 'CUSTOMER');
insert into acc_trade_partner (company, partner_id, partner_type) values ('VANTREL', 'BILLTEST', 'AR');
insert into product_master (client, item_no, description) values ('BILLTEST', 'BOX', 'A box');
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, bill_type) values
  ('VANTREL', 'T-STORE', 'AR', 'Test storage', 'STORAGE'), ('VANTREL', 'T-HANDLE', 'AR', 'Test handling', 'SYSTEM'),
  ('VANTREL', 'T-FEE', 'AR', 'Test fee', 'FIXED');
insert into acc_service_quotation (company, quotation_no, client, valid_from, valid_till, status, currency)
values ('VANTREL', 'QT-TEST', 'BILLTEST', date '2026-01-01', date '2026-12-31', 'ACTIVE', 'SGD');
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, bill_type,
                                          billing_period, billing_method, billing_uom, min_charge, billing_factor,
                                          prorate_method) values
  ('VANTREL', 'QT-TEST', 1, 'BILLTEST', 'STANDARD', 'T-STORE', 'STORAGE', 'DAILY', 'UNIT', 'PLT', null, 1, 'NA'),
  ('VANTREL', 'QT-TEST', 2, 'BILLTEST', 'STANDARD', 'T-HANDLE', 'SYSTEM', 'MONTHLY', 'UNIT', 'PLT', null, 1, 'NA'),
  ('VANTREL', 'QT-TEST', 3, 'BILLTEST', 'STANDARD', 'T-HANDLE', 'SYSTEM', 'MONTHLY', 'UNIT', 'CTN', 20, 1, 'NA'),
  ('VANTREL', 'QT-TEST', 4, 'BILLTEST', 'COLD', 'T-STORE', 'STORAGE', 'MONTHLY', 'AREA', 'M2', null, 1.5, 'NA'),
  ('VANTREL', 'QT-TEST', 5, 'BILLTEST', 'STANDARD', 'T-HANDLE', 'SYSTEM', 'MONTHLY', 'UNIT', 'EA', null, 1, 'NA'),
  ('VANTREL', 'QT-TEST', 6, 'BILLTEST', 'STANDARD', 'T-FEE', 'FIXED', 'MONTHLY', null, null, null, 1, 'DAYS'),
  ('VANTREL', 'QT-TEST', 7, 'BILLTEST', 'STANDARD', 'T-FEE', 'FIXED', 'MONTHLY', null, null, null, 1, 'HALF_MTH');
insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to,
                                        unit_rate, fixed_amount, percent_price) values
  ('VANTREL', 'QT-TEST', 1, 'NON-BONDED', '', 0, 100, 1.20, null, null),
  ('VANTREL', 'QT-TEST', 1, 'NON-BONDED', '', 100, 99999999, 1.00, null, null),
  ('VANTREL', 'QT-TEST', 1, 'BONDED', '', 0, 99999999, 1.50, null, null),
  ('VANTREL', 'QT-TEST', 2, 'NON-BONDED', '', 0, 10, null, 25, null),
  ('VANTREL', 'QT-TEST', 2, 'NON-BONDED', '', 10, 99999999, 2.00, null, null),
  ('VANTREL', 'QT-TEST', 2, 'NON-BONDED', 'RETURNS', 0, 99999999, 3.00, null, null),
  ('VANTREL', 'QT-TEST', 3, 'NON-BONDED', '', 0, 99999999, 0.50, null, null),
  ('VANTREL', 'QT-TEST', 4, 'NON-BONDED', '', 0, 99999999, 12.00, null, null),
  ('VANTREL', 'QT-TEST', 5, 'NON-BONDED', '', 0, 99999999, null, null, 10),
  ('VANTREL', 'QT-TEST', 6, 'NON-BONDED', '', 0, 99999999, null, 300, null),
  ('VANTREL', 'QT-TEST', 7, 'NON-BONDED', '', 0, 99999999, null, 300, null);

create function pg_temp.price(p_line integer, p_grade text, p_order_type text, p_qty numeric,
                              p_base numeric default 0, p_share numeric default 1)
returns text language sql as $$
  select coalesce((select trim_scale(p.bill_qty) || ' x ' || trim_scale(p.unit_rate)
                          || ' = ' || to_char(p.amount, 'FM9999999990.00') || case when p.minimum_applied then ' min' else '' end
                     from acc_line_price('VANTREL', 'QT-TEST', p_line, p_grade, p_order_type, p_qty, p_base, p_share) p),
                  'none')
$$;

create temp table price_case (what text, got text, expected text);
insert into price_case values
  ('a quantity at the top of a tier takes that tier',       pg_temp.price(1, 'NON-BONDED', null, 100), '100 x 1.2 = 120.00'),
  ('a quantity just above a tier takes the next',           pg_temp.price(1, 'NON-BONDED', null, 101), '101 x 1 = 101.00'),
  ('the open end 99999999 takes any large quantity',        pg_temp.price(1, 'NON-BONDED', null, 5000000), '5000000 x 1 = 5000000.00'),
  ('the bonded grade has tiers of its own',                 pg_temp.price(1, 'BONDED', null, 100), '100 x 1.5 = 150.00'),
  ('a grade without tiers takes the non-bonded ones',       pg_temp.price(1, 'QA', null, 50), '50 x 1.2 = 60.00'),
  ('a fixed amount bills once, whatever the quantity',      pg_temp.price(2, null, null, 10), '1 x 25 = 25.00'),
  ('above the fixed tier the unit rate bills per unit',     pg_temp.price(2, null, null, 11), '11 x 2 = 22.00'),
  ('an order type with tiers of its own takes them',        pg_temp.price(2, null, 'RETURNS', 4), '4 x 3 = 12.00'),
  ('an order type without tiers takes those of every type', pg_temp.price(2, null, 'NORMAL', 11), '11 x 2 = 22.00'),
  ('below the minimum charge the minimum is billed',        pg_temp.price(3, null, null, 10), '1 x 20 = 20.00 min'),
  ('above the minimum charge the quantity is billed',       pg_temp.price(3, null, null, 50), '50 x 0.5 = 25.00'),
  ('nothing measured bills no minimum',                     pg_temp.price(3, null, null, 0), '0 x 0.5 = 0.00'),
  ('the billing factor multiplies the quantity',            pg_temp.price(4, null, null, 2), '3 x 12 = 36.00'),
  ('a percent of price bills that share of the value',      pg_temp.price(5, null, null, 1, 500), '1 x 50 = 50.00'),
  ('a part month pro-rated by days',                        pg_temp.price(6, null, null, 1, 0, acc_prorate('DAYS', date '2026-11-16', date '2026-11-30')), '0.5 x 300 = 150.00'),
  ('a half month or less counts a half',                    pg_temp.price(7, null, null, 1, 0, acc_prorate('HALF_MTH', date '2026-11-01', date '2026-11-10')), '0.5 x 300 = 150.00'),
  ('more than a half month counts whole',                   pg_temp.price(7, null, null, 1, 0, acc_prorate('HALF_MTH', date '2026-11-01', date '2026-11-20')), '1 x 300 = 300.00'),
  ('a whole month without pro-rating counts whole',         pg_temp.price(6, null, null, 1, 0, acc_prorate('NA', date '2026-11-16', date '2026-11-30')), '1 x 300 = 300.00');
select bag_eq($$ select what, got from price_case $$, $$ select what, expected from price_case $$,
              'every pricing case bills as the quotation says');

-- Free days and periods.
create temp table day_case (what text, got integer, expected integer);
insert into day_case values
  ('a stay over the whole month less 5 free days',  acc_billable_days(date '2026-11-01', date '2026-11-30', date '2026-11-01', date '2026-11-30', 5), 25),
  ('free days spent before the period cost nothing', acc_billable_days(date '2026-10-20', date '2026-11-30', date '2026-11-01', date '2026-11-30', 5), 30),
  ('a stay ending in the period counts to its end',  acc_billable_days(date '2026-10-01', date '2026-11-10', date '2026-11-01', date '2026-11-30', 0), 10),
  ('a stay shorter than its free days costs nothing', acc_billable_days(date '2026-11-10', date '2026-11-12', date '2026-11-01', date '2026-11-30', 5), 0),
  ('a stay after the period costs nothing',          acc_billable_days(date '2026-12-02', date '2026-12-30', date '2026-11-01', date '2026-11-30', 0), 0);
select bag_eq($$ select what, got from day_case $$, $$ select what, expected from day_case $$,
              'free days and the period bound the days billed');
select is((select string_agg(month_from || '..' || month_to, ',' order by month_from)
             from acc_period_months(date '2026-10-15', date '2026-12-10')),
          '2026-10-15..2026-10-31,2026-11-01..2026-11-30,2026-12-01..2026-12-10',
          'a period is cut into its months');
select is((select string_agg(description || '=' || amount, ',' order by trx_date, description)
             from acc_charges_fixed('VANTREL', 'QT-TEST', 'BILLTEST', date '2026-11-16', date '2026-12-31')),
          'T-FEE Nov 2026=150.00,T-FEE Nov 2026=150.00,T-FEE Dec 2026=300.00,T-FEE Dec 2026=300.00',
          'a fixed fee bills each month of the period, a part month by its prorate method');

-- Daily storage: each day's pallet count picks the tier: 100 pallets stored
-- since 1 November, then 20 more from 21 November.
insert into pallet (pallet_no, warehouse, location, client, status)
select 'T' || lpad(g::text, 9, '0') || '0', 'WH01', 'A01-01-1', 'BILLTEST', 'ACTIVE' from generate_series(1, 100) g;
insert into stock (warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status)
select 'WH01', 'A01-01-1', 'T' || lpad(g::text, 9, '0') || '0', 'BILLTEST', 'BOX', 'A', date '2026-11-01', 'PCS', 1, 'AVAIL'
  from generate_series(1, 100) g;
select is((select string_agg(grade || ':' || bill_qty || ' x ' || unit_rate || '=' || amount, ',' order by unit_rate)
             from acc_charges_storage('VANTREL', 'QT-TEST', 'BILLTEST', date '2026-11-01', date '2026-11-30')
            where bill_code = 'T-STORE' and description not like '%area%' and description not like '%Nov%'),
          'NON-BONDED:3000 x 1.20=3600.00',
          '100 pallets a day for 30 days bill at the 0-100 tier');
insert into pallet (pallet_no, warehouse, location, client, status)
select 'U' || lpad(g::text, 9, '0') || '0', 'WH01', 'A01-01-1', 'BILLTEST', 'ACTIVE' from generate_series(1, 20) g;
insert into stock (warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status)
select 'WH01', 'A01-01-1', 'U' || lpad(g::text, 9, '0') || '0', 'BILLTEST', 'BOX', 'A', date '2026-11-21', 'PCS', 1, 'AVAIL'
  from generate_series(1, 20) g;
select is((select string_agg(bill_qty || ' x ' || unit_rate || '=' || amount, ',' order by unit_rate)
             from acc_charges_storage('VANTREL', 'QT-TEST', 'BILLTEST', date '2026-11-01', date '2026-11-30')
            where bill_code = 'T-STORE' and description not like '%Nov%'),
          '1200 x 1.00=1200.00,2000 x 1.20=2400.00',
          'the days with more than 100 pallets bill at the next tier, the others at the first');

-- Computing a month into a reference: numbered when blank, never twice.
select is((select "SQLstatus" from acc_billable_service_calculate('BILLTEST', '', 'FIXED', date '2026-11-01', date '2026-11-30')), 0,
          'the fixed fees of November are computed');
select isnt((select bill_ref from acc_billing_reference where client = 'BILLTEST'), null, 'a blank reference is numbered');
select is((select "SQLstatus" from acc_billable_service_calculate('BILLTEST', '', 'FIXED', date '2026-11-15', date '2026-11-30')), -1,
          'the same service of an overlapping period is refused in another reference');
select is((select "SQLstatus" from acc_billable_service_calculate('BILLTEST',
             (select bill_ref from acc_billing_reference where client = 'BILLTEST'), 'FIXED', date '2026-11-01', date '2026-11-30')), 0,
          'computing again into the same reference replaces its lines');
select is((select count(*)::integer from acc_billable_activity where client = 'BILLTEST'), 2, 'the lines are there once');
select is((select "SQLstatus" from billable_activity_computed_check('ADMIN', 'BILLTEST', 'FIXED', date '2026-11-01', date '2026-11-30')),
          -80000, 'the earlier computation is asked about');

-- The debit note bills every line once, with its totals, in one go.
select is((select "SQLstatus" from acc_dn_service_create('VANTREL', 'BILLTEST',
             (select bill_ref from acc_billing_reference where client = 'BILLTEST'))), 0, 'the debit note is made');
select is((select total_amount || '/' || (select count(*) from acc_debit_note_line l where l.debit_note = d.debit_note)
             from acc_debit_note d where client = 'BILLTEST'), '600.00/2', 'its lines and total are the activities''');
select is((select "SQLstatus" from billable_activity_computed_check('ADMIN', 'BILLTEST', 'FIXED', date '2026-11-01', date '2026-11-30')),
          -1, 'a billed period is refused outright');

-- A receipt billed on its own is left out of the month's system services.
select is((select "SQLstatus" from billable_activity_receipt_compute('ADMIN', 'ACME', 'RC-BILL-1105')), 0,
          'a checked-in receipt is priced on its own');
select is((select string_agg(bill_code || ' ' || bill_qty || ' x ' || unit_rate, ',') from acc_billable_activity
            where client = 'ACME' and source = 'RECEIPT' and doc_ref = 'RC-BILL-1105'),
          'HANDLING-IN 3 x 2.50', 'its pallets are priced at the check-in rate of its order type');
select is((select "SQLstatus" from acc_billable_service_calculate('ACME', '', 'SYSTEM', date '2026-11-01', date '2026-11-30')), 1,
          'the month''s system services do not count it again');

-- The days to a quotation's end are counted from today (the server's date),
-- also when the quotation is looked up for a billing period that started
-- earlier: on 16 Dec a quotation valid till 31 Dec expires in 15 days, not in
-- 60 counted from 1 Nov; the detail names the day it was looked up for. Its
-- last day is still in force; a refusal only once none is in force on the day.
create function pg_temp.validity(p_till integer, p_day integer) returns text language plpgsql as $$
begin
  update acc_service_quotation set valid_from = current_date - 90, valid_till = current_date + p_till
   where quotation_no = 'QT-TEST';
  return (select c."SQLstatus" || ' ' || c.day_to_expiry || ' ' || c.sqlmsg || ' ' || c.sqlmsg2
            from client_quotation_validity_check('ADMIN', 'BILLTEST', current_date + p_day) c);
end $$;
create function pg_temp.day(p_offset integer) returns text language sql stable as $$
  select to_char(current_date + p_offset, 'DD Mon YYYY')
$$;
select is(pg_temp.validity(c.till, c.day), c.answer, format('valid till day %s from today, looked up for day %s: %s',
          c.till, c.day, c.answer))
  from (values (15, -45, '0 15 Quotation QT-TEST expires in 15 days. Valid till ' || pg_temp.day(15) || '; in force on '
                         || pg_temp.day(-45) || '.'),
               (15, 0, '0 15 Quotation QT-TEST expires in 15 days. Valid till ' || pg_temp.day(15) || '.'),
               (1, 0, '0 1 Quotation QT-TEST expires tomorrow. Valid till ' || pg_temp.day(1) || '.'),
               (0, 0, '0 0 Quotation QT-TEST expires today. Valid till ' || pg_temp.day(0) || '.'),
               (-5, -20, '0 -5 Quotation QT-TEST expired on ' || pg_temp.day(-5) || '. Valid till ' || pg_temp.day(-5)
                         || '; in force on ' || pg_temp.day(-20) || '.'),
               (0, 1, '-1 0 Error! No active quotation for client BILLTEST. Date ' || pg_temp.day(1))) c(till, day, answer);

select * from finish();
rollback;
