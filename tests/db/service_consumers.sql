-- The consumer side of customer service: the months of an extension period
-- and the dates they give (month ends, leap years, no expiry date), the
-- expiry dates a new warranty takes from its product, an extension that
-- keeps the stored expiry dates for blank ones, and a refused warranty.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select array_agg(crm_period_months(p) order by n) from unnest(array['6 MONTHS',
                     '12 MONTHS EXTENDED', '1.5 Y', '2.5 Y', '6', 'SIX MONTHS', '', null, ' 6 M']) with ordinality u(p, n) $$,
                  $$ values (array[6, 12, 2, 2, 0, 0, 0, 0, 0]) $$, 'the months a period code begins with');
select results_eq($$ select crm_add_months(d, m) from (values (1, date '2026-08-31', 6), (2, date '2027-08-31', 6),
                     (3, date '2026-03-15', 6), (4, date '2024-02-29', 12), (5, null, 6), (6, date '2026-01-31', 1), (7, date '2026-01-31', null))
                     v(n, d, m) order by n $$,
                  $$ values (date '2027-02-28'), (date '2028-02-29'), (date '2026-09-15'), (date '2025-02-28'),
                            (null::date), (date '2026-02-28'), (null::date) $$,
                  'the same day, or the last day of a shorter month; no date, no extended date');

-- A new warranty: 12, 12 and 24 months of the product.
select results_eq($$ select "SQLstatus", warranty_no is not null
                     from crm_warranty_update('BETA', 'C00000001', null, 'APP-T1', 'PWR-65W', date '2026-08-31',
                                              null, 'SN-T1', null, null, null, null, null, 'ADMIN') $$,
                  $$ values (0, true) $$, 'a new warranty is numbered by the database');
select results_eq($$ select service_expiry, parts_expiry, key_expiry from crm_warranty where serial_no = 'SN-T1' $$,
                  $$ values (date '2027-08-31', date '2027-08-31', date '2028-08-31') $$,
                  'the expiry dates from the purchase date and the product''s warranty months');

-- Six months more; the key-component date follows the period; a blank parts
-- expiry date keeps the stored one.
select results_eq($$ select e."SQLstatus" from crm_warranty w,
                     crm_warranty_extension_update('ADMIN', 'BETA', 'C00000001', w.warranty_no, 'APP-T1', 'EXT-T1',
                                                   '6 MONTHS', date '2027-09-30', null, date '2028-08-31',
                                                   date '2000-01-01', null, null) e
                     where w.serial_no = 'SN-T1' $$,
                  $$ values (0) $$, 'the extension is saved');
select results_eq($$ select service_expiry, parts_expiry, service_expiry_ext, parts_expiry_ext, key_expiry_ext
                     from crm_warranty where serial_no = 'SN-T1' $$,
                  $$ values (date '2027-09-30', date '2027-08-31', date '2028-03-30', date '2028-02-29', date '2029-02-28') $$,
                  'the three extended dates follow the period, whatever extended dates were sent');
-- A refused warranty saves nothing; no period, no extension.
select results_eq($$ select "SQLstatus" from crm_warranty_update('BETA', 'C00000001', null, 'APP-T2', 'SUGAR-X',
                     date '2026-08-31', null, 'SN-T2', null, null, null, null, null, 'ADMIN') $$,
                  $$ values (-1) $$, 'an unknown item is refused');
select is((select count(*) from crm_warranty where serial_no = 'SN-T2'), 0::bigint, 'and nothing is saved');
select results_eq($$ select e."SQLstatus" from crm_warranty w,
                     crm_warranty_extension_update('ADMIN', 'BETA', 'C00000001', w.warranty_no, null, null, null,
                                                   null, null, null, null, null, null) e
                     where w.serial_no = 'SN-T1' $$,
                  $$ values (0) $$, 'a blank period is accepted');
select results_eq($$ select service_expiry_ext, warranty_ext_period from crm_warranty where serial_no = 'SN-T1' $$,
                  $$ values (null::date, null::text) $$, 'and takes the extension away');
select results_eq($$ select "SQLstatus" from crm_warranty_extension_update('ADMIN', 'BETA', 'C00000001', 'W00000001',
                     null, null, '7 WEEKS', null, null, null, null, null, null) $$,
                  $$ values (-1) $$, 'a period that is not a code of the list is refused');
select results_eq($$ select "SQLstatus" from crm_warranty_delete('BETA', 'C00000001', null, 'ADMIN') $$,
                  $$ values (-1) $$, 'a warranty delete without a warranty number is refused');

select * from finish();
rollback;
