-- Demo quotations of the billing company VANTREL: bill codes; ACME's quotation
-- QT-ACME-01, "ACTIVE" for 2026 with storage, handling (system), adhoc and
-- fixed lines and their rate tiers, and the transport services its transport
-- orders take; ACME's renewal QT-ACME-02 for 2027 still "WAITING" for
-- activation; and BETA's quotation QT-BETA-01, "ACTIVE" for 2026. CORAL is
-- billed by VTMY: its quotation QT-CORAL-01 holds the transport services of
-- its transport orders (demo order TO-DEMO-01).

insert into acc_trx_code (company, trx_code, trx_type, trx_descr, tax_type, bill_type) values
  ('VANTREL', 'STORAGE-PLT', 'AR', 'Pallet storage per pallet day', 'SR', 'STORAGE'),
  ('VANTREL', 'HANDLING-IN', 'AR', 'Inbound handling per pallet checked in', 'SR', 'SYSTEM'),
  ('VANTREL', 'HANDLING-OUT', 'AR', 'Outbound handling per order line', 'SR', 'SYSTEM'),
  ('VANTREL', 'ADHOC-LABEL', 'AR', 'Labelling on request per carton', 'SR', 'ADHOC'),
  ('VANTREL', 'MGMT-FEE', 'AR', 'Monthly account management fee', 'SR', 'FIXED'),
  ('VANTREL', 'TRUCKING', 'AR', 'Local trucking per trip', 'SR', 'TRANSPORT'),
  ('VANTREL', 'DELIVERY-KG', 'AR', 'Delivery by weight per kg', 'SR', 'TRANSPORT'),
  ('VTMY', 'TRUCKING', 'AR', 'Local trucking per trip', 'SR', 'TRANSPORT'),
  ('VTMY', 'DELIVERY-KG', 'AR', 'Delivery by weight per kg', 'SR', 'TRANSPORT'),
  ('VANTREL', 'FORKLIFT', 'AP', 'Forklift hire', 'SR', null)
on conflict (company, trx_code) do nothing;

-- VTMY's standard rate, which CORAL's transport lines (TO-DEMO-01) are taxed at.
insert into acc_tax_rate (company, tax_type, valid_from, tax_rate, created_by) values
  ('VTMY', 'SR', date '2026-01-01', 9, 'DEMO')
on conflict (company, tax_type, valid_from) do nothing;

insert into acc_service_quotation (company, quotation_no, client, quote_date, valid_from, valid_till, status,
                                   currency, payment_term, street, city, country, post_code, phone, contact_person,
                                   remark, remark2, min_total, activated_by, authorised_by, activated_at) values
  ('VANTREL', 'QT-ACME-01', 'ACME', date '2025-12-01', date '2026-01-01', date '2026-12-31', 'ACTIVE',
   'SGD', '30D', '1 Kallang Way', 'Singapore', 'SG', '349100', '+65 6000 2000', 'Alice Tan',
   'Rates for 2026', 'Signed for Vantrel', 500, 'ADMIN', 'SUPER1', timestamptz '2025-12-15 10:00+08'),
  ('VANTREL', 'QT-ACME-02', 'ACME', date '2026-11-01', date '2027-01-01', date '2027-12-31', 'WAITING',
   'SGD', '30D', '1 Kallang Way', 'Singapore', 'SG', '349100', '+65 6000 2000', 'Alice Tan',
   'Rates for 2027', null, 500, null, null, null),
  ('VANTREL', 'QT-BETA-01', 'BETA', date '2025-12-01', date '2026-01-01', date '2026-12-31', 'ACTIVE',
   'SGD', '30D', '9 Science Park Road', 'Singapore', 'SG', '117600', null, 'Bala Kumar',
   'Rates for 2026', null, null, 'ADMIN', 'SUPER1', timestamptz '2025-12-15 10:00+08'),
  ('VTMY', 'QT-CORAL-01', 'CORAL', date '2025-12-01', date '2026-01-01', date '2027-12-31', 'ACTIVE',
   'MYR', '30D', '3 Jalan Ampang', 'Kuala Lumpur', 'MY', '50450', '+60 3 2100 0003', 'Chen Wei',
   'Transport rates 2026-2027', null, null, 'ADMIN', 'SUPER1', timestamptz '2025-12-15 10:00+08')
on conflict (company, quotation_no) do nothing;

-- Lines: 1 storage (daily, per pallet, 5 free days, monthly minimum 100),
-- 2 check-in handling, 3 outbound handling per order line, 4 adhoc labelling,
-- 5 a fixed monthly fee, 6 cold-room storage by area with a billing factor.
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
    bill_type, billing_period, billing_method, billing_uom, min_charge, free_method, free_period, billing_factor,
    whse_task, calculate_method, trx_date_type, next_compute, prorate_method, rate_method, tax_type, work_unit, surcharge)
select q.company, q.quotation_no, l.line_no, q.client, l.billing_group, l.bill_code, l.description,
       l.bill_type, l.billing_period, l.billing_method, l.billing_uom, l.min_charge, l.free_method, l.free_period,
       l.billing_factor, l.whse_task, null, 'ACTUAL', l.next_compute, l.prorate_method, null, 'SR', 1, 'N'
from acc_service_quotation q
join (values
  (1, 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'STORAGE', 'DAILY', 'UNIT', 'PLT', 100::numeric, 'DAYS', 5::numeric, 1::numeric, null, date '2026-02-01', 'NA'),
  (2, 'STANDARD', 'HANDLING-IN', 'Inbound handling', 'SYSTEM', 'MONTHLY', 'UNIT', 'PLT', null, 'NA', null, 1, 'CHECK IN', date '2026-02-01', 'NA'),
  (3, 'STANDARD', 'HANDLING-OUT', 'Outbound handling', 'SYSTEM', 'MONTHLY', 'ORDERLINE', 'LINE', 50, 'NA', null, 1, null, date '2026-02-01', 'NA'),
  (4, 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'ADHOC', null, 'UNIT', 'CTN', null, 'NA', null, 1, null, null, 'NA'),
  (5, 'STANDARD', 'MGMT-FEE', 'Account management', 'FIXED', 'MONTHLY', null, null, null, 'NA', null, 1, null, date '2026-02-01', 'DAYS'),
  (6, 'COLD', 'STORAGE-PLT', 'Cold room storage by area', 'STORAGE', 'MONTHLY', 'AREA', 'M2', null, 'NA', null, 1.5, null, date '2026-02-01', 'HALF_MTH')
) as l (line_no, billing_group, bill_code, description, bill_type, billing_period, billing_method, billing_uom,
        min_charge, free_method, free_period, billing_factor, whse_task, next_compute, prorate_method) on true
where q.company = 'VANTREL' and q.quotation_no in ('QT-ACME-01', 'QT-ACME-02')
on conflict (company, quotation_no, line_no) do nothing;

insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
    bill_type, billing_period, billing_method, billing_uom, min_charge, free_method, free_period, billing_factor,
    whse_task, trx_date_type, next_compute, prorate_method, tax_type, work_unit, surcharge) values
  ('VANTREL', 'QT-BETA-01', 1, 'BETA', 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'STORAGE', 'DAILY', 'UNIT', 'PLT',
   null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N'),
  ('VANTREL', 'QT-BETA-01', 2, 'BETA', 'STANDARD', 'HANDLING-OUT', 'Outbound handling', 'SYSTEM', 'MONTHLY', 'ORDERLINE',
   'LINE', null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N')
on conflict (company, quotation_no, line_no) do nothing;

-- The transport services a transport order's lines take (the service code
-- list offers the TRANSPORT codes quoted for the client): trucking per trip
-- and delivery by weight, for ACME in 2026 and for CORAL.
insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description,
    bill_type, billing_period, billing_method, billing_uom, min_charge, free_method, free_period, billing_factor,
    whse_task, trx_date_type, next_compute, prorate_method, tax_type, work_unit, surcharge) values
  ('VANTREL', 'QT-ACME-01', 7, 'ACME', 'STANDARD', 'TRUCKING', 'Local trucking', 'TRANSPORT', 'MONTHLY', 'UNIT', 'TRIP',
   null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N'),
  ('VANTREL', 'QT-ACME-01', 8, 'ACME', 'STANDARD', 'DELIVERY-KG', 'Delivery by weight', 'TRANSPORT', 'MONTHLY', 'WEIGHT',
   'KG', null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N'),
  ('VTMY', 'QT-CORAL-01', 1, 'CORAL', 'STANDARD', 'TRUCKING', 'Local trucking', 'TRANSPORT', 'MONTHLY', 'UNIT', 'TRIP',
   null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N'),
  ('VTMY', 'QT-CORAL-01', 2, 'CORAL', 'STANDARD', 'DELIVERY-KG', 'Delivery by weight', 'TRANSPORT', 'MONTHLY', 'WEIGHT',
   'KG', null, 'NA', null, 1, null, 'ACTUAL', date '2026-02-01', 'NA', 'SR', 1, 'N')
on conflict (company, quotation_no, line_no) do nothing;

-- Tiers (99999999 is the open end). Storage: 0-100 pallets at 1.20, above at
-- 1.00, bonded dearer; check-in 2.50 for "NORMAL" receipts and 3.00 for
-- returns; outbound 0.80 a line up to 1000 then 0.60; labelling 0.15 a
-- carton; the fee 800 fixed; cold room 12.00 a square metre.
insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to,
                                        unit_rate, fixed_amount, percent_price, price_type, bill_code)
select q.quotation_no_company, q.quotation_no, t.line_no, t.grade_type, t.order_type, t.range_from, t.range_to,
       t.unit_rate, t.fixed_amount, null, null, d.bill_code
from (select company as quotation_no_company, quotation_no from acc_service_quotation
       where company = 'VANTREL' and quotation_no in ('QT-ACME-01', 'QT-ACME-02')) q
join (values
  (1, 'NON-BONDED', '', 0::numeric, 100::numeric, 1.20::numeric, null::numeric),
  (1, 'NON-BONDED', '', 100, 99999999, 1.00, null),
  (1, 'BONDED', '', 0, 99999999, 1.50, null),
  (2, 'NON-BONDED', 'NORMAL', 0, 99999999, 2.50, null),
  (2, 'NON-BONDED', 'RETURNS', 0, 99999999, 3.00, null),
  (2, 'BONDED', 'NORMAL', 0, 99999999, 2.80, null),
  (3, 'NON-BONDED', '', 0, 1000, 0.80, null),
  (3, 'NON-BONDED', '', 1000, 99999999, 0.60, null),
  (4, 'NON-BONDED', '', 0, 99999999, 0.15, null),
  (5, 'NON-BONDED', '', 0, 99999999, null, 800),
  (6, 'NON-BONDED', '', 0, 99999999, 12.00, null)
) as t (line_no, grade_type, order_type, range_from, range_to, unit_rate, fixed_amount) on true
join acc_service_quotation_detail d
  on d.company = q.quotation_no_company and d.quotation_no = q.quotation_no and d.line_no = t.line_no
on conflict (company, quotation_no, line_no, grade_type, order_type, range_from) do nothing;

insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to,
                                        unit_rate, fixed_amount, bill_code) values
  ('VANTREL', 'QT-BETA-01', 1, 'NON-BONDED', '', 0, 99999999, 1.10, null, 'STORAGE-PLT'),
  ('VANTREL', 'QT-BETA-01', 2, 'NON-BONDED', '', 0, 99999999, 0.70, null, 'HANDLING-OUT'),
  ('VANTREL', 'QT-ACME-01', 7, 'NON-BONDED', '', 0, 99999999, 85.00, null, 'TRUCKING'),
  ('VANTREL', 'QT-ACME-01', 8, 'NON-BONDED', '', 0, 99999999, 0.12, null, 'DELIVERY-KG'),
  ('VTMY', 'QT-CORAL-01', 1, 'NON-BONDED', '', 0, 99999999, 180.00, null, 'TRUCKING'),
  ('VTMY', 'QT-CORAL-01', 2, 'NON-BONDED', '', 0, 99999999, 0.20, null, 'DELIVERY-KG')
on conflict (company, quotation_no, line_no, grade_type, order_type, range_from) do nothing;

insert into acc_service_quotation_term (company, quotation_no, term_line, term_text)
select q.quotation_no_company, q.quotation_no, t.term_line, t.term_text
from (select company as quotation_no_company, quotation_no from acc_service_quotation
       where company = 'VANTREL' and quotation_no in ('QT-ACME-01', 'QT-ACME-02', 'QT-BETA-01')) q
join (values
  (1, 'Rates are in Singapore dollars and exclude goods and services tax.'),
  (2, 'Storage is charged per pallet per day after the free days.'),
  (3, 'Invoices are payable within 30 days.')
) as t (term_line, term_text) on true
on conflict (company, quotation_no, term_line) do nothing;
