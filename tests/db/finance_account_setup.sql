begin;
select plan(39);

-- The accounts set-up, company profile and fixed asset procedures on the
-- demo company VANTREL (open years FY2026 and FY2027, opening balances of
-- 41000 in the bank against capital).
select set_config('wms.user_id', 'ADMIN', true);

-- Depreciation of one year, as a table of exact cases:
-- (method, book value, rate, amount per year) -> amount.
create temp table dep_case (what text, got numeric, expected numeric);
insert into dep_case values
  ('straight line takes the amount per year',            acc_depreciation_amount('STRAIGHT_LINE', 9600, null, 2400), 2400),
  ('straight line never goes below zero',                acc_depreciation_amount('STRAIGHT_LINE', 1000, null, 2400), 1000),
  ('straight line rounds the amount to cents',           acc_depreciation_amount('STRAIGHT_LINE', 9600, null, 3333.3333), 3333.33),
  ('reducing balance takes the rate of the book value',  acc_depreciation_amount('REDUCING_BALANCE', 8000, 25, null), 2000),
  ('reducing balance rounds to cents',                   acc_depreciation_amount('REDUCING_BALANCE', 1234.57, 33, null), 407.41),
  ('reducing balance of nothing is nothing',             acc_depreciation_amount('REDUCING_BALANCE', 0, 25, null), 0),
  ('a method the register does not know depreciates 0', acc_depreciation_amount('UNITS', 8000, 25, 100), 0),
  ('a negative amount depreciates 0',                    acc_depreciation_amount('STRAIGHT_LINE', 8000, null, -5), 0);
select is(got, expected, what) from dep_case order by what;

-- The asset register: a blank ID is numbered; the checks of the save.
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', null, 'Reach truck', 'EQUIPMENT', 'OPS',
                                                    date '2025-03-01', 12000, 0, 'STRAIGHT_LINE', '5', null, 2400,
                                                    'WH01')),
          'Fixed asset FA000001 saved.', 'an asset saved without ID gets the next number');
create temp table asset_refusal (what text, got text, expected text);
insert into asset_refusal values
  ('a price of 0', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-X', 'X', null, null, null, 0, 0,
                    'STRAIGHT_LINE', '5', null, 0, 'WH01')), 'Purchase Price cannot be ZERO or Negative'),
  ('a straight line without period', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-X', 'X', null, null, null,
                    100, 100, 'STRAIGHT_LINE', '0', null, 0, 'WH01')),
   'Please specifiy number of years asset to be depreciated over.'),
  ('a period that is no number', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-X', 'X', null, null, null,
                    100, 100, 'STRAIGHT_LINE', '5 years', null, 0, 'WH01')),
   'Error! The depreciation period must be a number of years.'),
  ('no location', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-X', 'X', null, null, null,
                    100, 100, 'REDUCING_BALANCE', null, 20, 0, null)), 'Please specify Location of Asset');
select is(got, expected, what) from asset_refusal order by what;
select is((select count(*) from acc_fixed_asset where asset_id = 'FA-X'), 0::bigint, 'a refused asset is not saved');
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RB', 'Scanners', 'IT', 'OPS',
                                                    date '2026-02-01', 10000, 1000, 'REDUCING_BALANCE', null, 25, null,
                                                    'OFFICE')),
          'Fixed asset FA-RB saved.', 'a reducing-balance asset is saved');

-- Year processing depreciates each asset once a year.
select is((select sqlmsg2 from acc_gl_batch_update('VANTREL', 'FY2026')), '2 GL codes, 2 assets depreciated.',
          'processing depreciates the assets bought by the year''s end');
select is((select string_agg(asset_id || ' ' || trim_scale(book_value) || ' ' || fy_code, '; ' order by asset_id)
             from acc_fixed_asset where company = 'VANTREL'),
          'FA-RB 7500 FY2026; FA000001 9600 FY2026', 'each book value falls by one year''s depreciation');
select is((select sqlmsg2 from acc_gl_batch_update('VANTREL', 'FY2026')), '2 GL codes, 0 assets depreciated.',
          'processing the year again depreciates nothing twice');

-- Year closing carries the balance sheet and the year's result forward.
select is(ledger_post('VANTREL', 'AR', 'DN', 'DN-Y1', date '2026-05-01', 'ACMEHOLD', 'SGD',
                      array['STORAGE-PLT', 'GST-OUT'], array[1000, 70]::numeric[]), null, 'a receivable of 2026');
select is(ledger_post('VANTREL', 'AP', 'AP', 'AP-Y1', date '2026-05-02', 'LIFTCO', 'SGD',
                      array['FORKLIFT'], array[300]::numeric[]), null, 'a payable of 2026');
select is((select sqlmsg from acc_financial_year_close('VANTREL', 'FY2027')), 'Financial year FY2026 must be closed first.',
          'a year closes only after the years before it');
select is((select "SQLstatus" from acc_financial_year_close('VANTREL', 'FY2026')), 0, 'the year closes');
select is((select string_agg(gl_code || ' ' || trim_scale(amount), '; ' order by gl_code)
             from acc_gl_opening where company = 'VANTREL' and fy_code = 'FY2027' and amount <> 0),
          '1000-BANK 41000; 1100-AR 1070; 2000-AP -300; 2100-GST -70; 3000-CAPITAL -41000; 3100-RETAINED -700',
          'the next year opens with the balances and the result in retained earnings');
select is(ledger_post('VANTREL', 'AR', 'DN', 'DN-Y2', date '2026-12-01', 'ACMEHOLD', 'SGD',
                      array['STORAGE-PLT'], array[10]::numeric[]),
          'Error! No open financial year of company VANTREL holds 01 Dec 2026.', 'a closed year takes no posting');
select is((select sqlmsg from acc_financial_year_close('VANTREL', 'FY2026')), 'Financial year FY2026 is already closed.',
          'a closed year is not closed twice');
select is((select sqlmsg from acc_financial_year_close('VANTREL', 'FY2027')),
          'The financial year after FY2027 must be set up first.', 'the last year waits for the next one');

-- A new year follows the last one whatever start date is typed.
select is((select sqlmsg2 from acc_financial_year_update('VANTREL', null, date '2028-03-01', null)),
          '01 Jan 2028 to 31 Dec 2028', 'a new year starts the day after the last one');

-- Bank balances are typed from level 50 only.
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$select "SQLstatus" from acc_bank_account_update(null, 'VANTREL', 'DBS', '001-234567-8',
                                                                            'CURRENT', 'Y', 1)$$), '0',
          'level 40 saves the bank account');
select is((select amount from acc_bank_account where company = 'VANTREL' and acct_no = '001-234567-8'), 25000::numeric,
          'level 40 does not change its balance');
select is(pg_temp.as_worker($$select sqlmsg from acc_financial_year_close('VANTREL', 'FY2027')$$),
          'Error! Access level 50 or above is required.', 'level 40 does not close a year');

-- The tax rate of a bill code on a date, and the trade partners as debtors and creditors.
select is((select sqlmsg from acc_tax_rate_detail_update('ADMIN', 'VANTREL', null, 'SR', date '2026-01-01', 7)),
          'Tax rate of SR from 01 Jan 2026 saved.', 'a tax rate is saved');
select acc_tax_rate_detail_update('ADMIN', 'VANTREL', null, 'SR', date '2026-07-01', 9);
select is((select string_agg(coalesce((select trim_scale(tax_rate)::text from tax_rate_bill_code_get('VANTREL', 'STORAGE-PLT', d)), 'none'), ' ' order by d)
             from unnest(array[date '2025-12-31', date '2026-06-30', date '2026-07-01']) d),
          'none 7 9', 'the rate of the latest date on or before the day applies');
select is((select string_agg(partner_id, ',') from acc_debtor_get('VANTREL')) || ' / '
          || (select string_agg(partner_id, ',') from acc_creditor_get('VANTREL')), 'ACMEHOLD / LIFTCO',
          'debtors and creditors are the company''s trade partners of each kind');
select is((select sqlmsg from trade_partners_delete('ADMIN', 'Y', 'VANTREL', 'ACMEHOLD')),
          'Trade partner ACMEHOLD has outstanding documents.', 'a partner with outstanding documents stays');

-- The logo upload stores a company's logo only for users of the company
-- profile screen, and only as the procedure: the working login updates no
-- table itself.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$ select sqlmsg from company_master_logo_update('VANTREL', '01') $$),
          'Error! You are not authorised for this function.', 'a user without the profile screen is refused the logo');
select is(pg_temp.as_worker_exec($$ update company set logo = '\x02'::bytea where company = 'VANTREL' $$),
          'ERROR: permission denied for table company', '... and may not write it past the procedure');
select is((select logo from company where company = 'VANTREL'), null, '... so no logo is set');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from company_master_logo_update('VANTREL', '01') $$),
          '0 Logo saved.', 'a user of the profile screen sets the logo');
select is((select logo from company where company = 'VANTREL'), '\x01'::bytea, '... byte for byte');

select * from finish();
rollback;
