begin;
select plan(15);

-- A rate carries its currency wherever it is offered: asked for in another
-- currency than its quotation's it comes converted at a stored rate, which is
-- said, or not at all, with the reason; never relabelled. A transport line
-- saved without a unit or a GST rate takes the quotation's.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');

-- ACME's quotation (SGD) prices TRUCKING at 85.00 a TRIP, tax type SR (9%);
-- the demo keeps 1 USD = 1.34 SGD and no EUR rate.
select results_eq(
  $$ select x.want, r.unit_rate, r.currency, r.quoted_rate, r.quoted_currency, r.billing_uom, r.tax_type, r.gst_rate,
            r.rate_note is not null
       from (values (1, null), (2, 'SGD'), (3, 'USD'), (4, 'EUR')) x(n, want),
            acc_bill_code_rate_get('ACME', 'STANDARD', 'TRUCKING', date '2026-12-10', 1, x.want) r
      order by x.n $$,
  $$ values (null::text, 85.00::numeric, 'SGD'::text, 85.00::numeric, 'SGD'::text, 'TRIP'::text, 'SR'::text, 9::numeric, false),
            ('SGD', 85.00, 'SGD', 85.00, 'SGD', 'TRIP', 'SR', 9, false),
            ('USD', 63.4328, 'USD', 85.00, 'SGD', 'TRIP', 'SR', 9, true),
            ('EUR', null, 'EUR', 85.00, 'SGD', 'TRIP', 'SR', 9, true) $$,
  'the rate in its own currency, converted at the stored rate the other way (85 / 1.34), or none without a rate');
select is((select rate_note from acc_bill_code_rate_get('ACME', 'STANDARD', 'TRUCKING', date '2026-12-10', 1, 'USD')),
          'The rate of TRUCKING is 85.00 SGD (QT-ACME-01): at 1 USD = 1.34 SGD it is 63.4328 USD.',
          'the conversion is said with the stored rate');
select is((select rate_note from acc_bill_code_rate_get('ACME', 'STANDARD', 'TRUCKING', date '2026-12-10', 1, 'EUR')),
          'The rate of TRUCKING is 85.00 SGD (QT-ACME-01), and no exchange rate from SGD to EUR is stored for 10 Dec 2026: type the rate in EUR.',
          'no stored rate: no figure, and why');
select is(exchange_rate_between(null, 'USD', 'SGD', date '2026-12-10') || ' ' || round(exchange_rate_between(null, 'SGD', 'USD', date '2026-12-10'), 6),
          '1.34 0.746269', 'a stored rate read both ways');
select results_eq($$ select billing_uom, gst_rate from acc_bill_code_rate_get('CORAL', 'STANDARD', 'DELIVERY-KG', date '2026-12-10') $$,
                  $$ values ('KG'::text, 9::numeric) $$, 'VTMY taxes CORAL''s transport services at its SR rate');

-- Lines of an order in the quotation's currency.
insert into sales_transport_order (client, transport_order, order_type, order_date, status, currency)
values ('ACME', 'TO-Q1', 'DELIVERY', date '2026-12-10', 'DATA ENTRY', 'SGD');
create function pg_temp.save(p_uom text, p_gst numeric) returns text language sql as $$
  select pg_temp.as_worker(format($q$ select "SQLstatus" || ' ' || sqlmsg || ' ' || coalesce(sqlmsg2, '')
           from tms_transport_detail_update('ACME', 'TO-Q1', null, 'STANDARD', 'TRUCKING', 'Truck', 2, null, null, null,
                                            null, null, null, 'ADMIN', null, null, %L, 85, %L) $q$, p_uom, p_gst))
$$;
select is(left(pg_temp.save(null, null), 2), '0 ', 'a line without unit or GST rate is saved');
select is(left(pg_temp.save('PALLET', 0), 2), '0 ', 'a line with its own unit and a zero rate typed is saved');
select results_eq($$ select line_no, uom, gst_rate, amount, gst_amount from transport_order_line
                      where client = 'ACME' and transport_order = 'TO-Q1' order by line_no $$,
                  $$ values (1, 'TRIP'::text, 9::numeric, 170.00::numeric, 15.30::numeric), (2, 'PALLET', 0, 170.00, 0.00) $$,
                  'the first takes the quotation''s unit and tax rate, the second keeps what was typed');
select results_eq($$ select total_amount, gst_amount from sales_transport_order where client = 'ACME' and transport_order = 'TO-Q1' $$,
                  $$ values (340.00::numeric, 15.30::numeric) $$, 'so the order''s tax is not understated');

-- A line saved without a unit price takes the quotation's rate; with none
-- quoted (a code the quotation lacks, or a rate in another currency without
-- a stored exchange rate) it is refused with words, never stored at 0.00; a
-- price of 0 typed is the user's and is kept.
insert into sales_transport_order (client, transport_order, order_type, order_date, status, currency)
values ('ACME', 'TO-Q2', 'DELIVERY', date '2026-12-10', 'DATA ENTRY', 'SGD'),
       ('ACME', 'TO-Q3', 'DELIVERY', date '2026-12-10', 'DATA ENTRY', 'EUR');
create function pg_temp.priced(p_order text, p_code text, p_price numeric) returns text language sql as $$
  select pg_temp.as_worker(format($q$ select "SQLstatus" || ' ' || sqlmsg || ' ' || coalesce(sqlmsg2, '')
           from tms_transport_detail_update('ACME', %L, null, 'STANDARD', %L, 'Line', 2, null, null, null,
                                            null, null, null, 'ADMIN', null, null, null, %L, 9) $q$, p_order, p_code, p_price))
$$;
select is(left(pg_temp.priced('TO-Q2', 'TRUCKING', null), 2), '0 ', 'no price given: the quoted rate is taken');
select is(pg_temp.priced('TO-Q2', 'GST-OUT', null),
          '-1 Error! No rate for GST-OUT: the client''s quotation in force quotes none. Type the unit price (0 for no charge).',
          'no price given and none quoted: refused with words');
select is(pg_temp.priced('TO-Q3', 'TRUCKING', null),
          '-1 Error! No rate for TRUCKING in EUR. The rate of TRUCKING is 85.00 SGD (QT-ACME-01), and no exchange rate from SGD to EUR is stored for 10 Dec 2026: type the rate in EUR.',
          'a quoted rate that cannot be given in the order''s currency: refused with why');
select is(left(pg_temp.priced('TO-Q2', 'GST-OUT', 0), 2), '0 ', 'a price of 0 typed is kept');
select results_eq($$ select transport_order, line_no, bill_code, unit_price, amount from transport_order_line
                      where client = 'ACME' and transport_order in ('TO-Q2', 'TO-Q3') order by 1, 2 $$,
                  $$ values ('TO-Q2'::text, 1, 'TRUCKING'::text, 85.00::numeric, 170.00::numeric),
                            ('TO-Q2', 2, 'GST-OUT', 0, 0.00) $$,
                  'the quoted rate and the typed 0 are stored; the refused lines are not');

-- A tax type without a rate on the order's date: the rate must be typed.
update acc_service_quotation_detail set tax_type = 'ZR-TAP'
 where company = 'VANTREL' and quotation_no = 'QT-ACME-01' and bill_code = 'TRUCKING';
select is(pg_temp.save('TRIP', null),
          '-1 Error! Tax type ZR-TAP of TRUCKING has no rate on the order''s date. Type the GST rate.',
          'a tax type with no rate is refused rather than taxed at nothing');

select * from finish();
rollback;
