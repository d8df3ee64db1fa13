begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- An asset's residual value and its book value, each in its own column: the
-- save stores the residual typed and starts the book value at the purchase
-- price; the read answers each from its own column.
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV1', 'Pallet jack', null, null, date '2026-01-05',
                                                    1000, 100, 'STRAIGHT_LINE', '5', null, 180, 'WH01')),
          'Fixed asset FA-RV1 saved.', 'an asset with a residual value is saved');
select is((select trim_scale(book_value) || ' / ' || trim_scale(residual_value) from acc_fixed_asset
            where company = 'VANTREL' and asset_id = 'FA-RV1'),
          '1000 / 100', 'the book value starts at the price, the residual value is stored apart');
select is((select trim_scale(book_value) || ' / ' || trim_scale(residual_value) from acc_fixed_asset_get('VANTREL', 'FA-RV1')),
          '1000 / 100', 'the read answers the book value and the residual value each from its column');
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV1', 'Pallet jack', null, null, date '2026-01-05',
                                                    1200, 150, 'STRAIGHT_LINE', '5', null, 210, 'WH01')),
          'Fixed asset FA-RV1 saved.', 'the asset is saved again');
select is((select trim_scale(book_value) || ' / ' || trim_scale(residual_value) from acc_fixed_asset_get('VANTREL', 'FA-RV1')),
          '1200 / 150', 'before any depreciation a corrected price is the book value, the residual its own');

create temp table refusal (what text, got text, expected text);
insert into refusal values
  ('no residual value', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RVX', 'X', null, null, null, 1000, null,
                         'STRAIGHT_LINE', '5', null, 200, 'WH01')), 'Please specify Residual Value of asset'),
  ('a residual above the price', (select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RVX', 'X', null, null, null,
                         1000, 1000.01, 'STRAIGHT_LINE', '5', null, 0, 'WH01')),
   'Error! The residual value cannot be above the purchase price.');
select is(got, expected, what) from refusal order by what;
select is((select count(*) from acc_fixed_asset where asset_id = 'FA-RVX'), 0::bigint, 'a refused asset is not stored');

-- One year's depreciation never takes the book value below the residual
-- value: (method, book value, rate, amount per year, residual) -> amount.
create temp table dep_case (what text, got numeric, expected numeric);
insert into dep_case values
  ('straight line, residual 0',                       acc_depreciation_amount('STRAIGHT_LINE', 1000, null, 200, 'SGD', 0), 200),
  ('straight line, a residual below what is left',     acc_depreciation_amount('STRAIGHT_LINE', 1000, null, 180, 'SGD', 100), 180),
  ('straight line, a year that would cross it',        acc_depreciation_amount('STRAIGHT_LINE', 250, null, 180, 'SGD', 100), 150),
  ('straight line, at the residual',                  acc_depreciation_amount('STRAIGHT_LINE', 100, null, 180, 'SGD', 100), 0),
  ('straight line, rounded in the currency',          acc_depreciation_amount('STRAIGHT_LINE', 1000, null, 333.3333, 'SGD', 0), 333.33),
  ('reducing balance, a year that would cross it',    acc_depreciation_amount('REDUCING_BALANCE', 1000, 25, null, 'SGD', 800), 200),
  ('reducing balance, above the residual',            acc_depreciation_amount('REDUCING_BALANCE', 1000, 25, null, 'SGD', 100), 250);
select is(got, expected, what) from dep_case order by what;

-- Year by year: price 1000, residual 100. The straight line of (1000 - 100)
-- over 5 years takes 180 a year down to 100 exactly; 350 a year crosses the
-- residual in the third year, which takes only the rest; later years take
-- nothing.
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV1', 'Pallet jack', null, null, date '2026-01-05',
                                                    1000, 100, 'STRAIGHT_LINE', '5', null, 180, 'WH01')),
          'Fixed asset FA-RV1 saved.', 'the five-year asset');
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV2', 'Racking', null, null, date '2026-01-05',
                                                    1000, 100, 'STRAIGHT_LINE', '3', null, 350, 'WH01')),
          'Fixed asset FA-RV2 saved.', 'the asset whose amount crosses its residual');
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV3', 'Scanner', null, null, date '2026-01-05',
                                                    1000, 0, 'STRAIGHT_LINE', '4', null, 250, 'WH01')),
          'Fixed asset FA-RV3 saved.', 'the asset without residual');
select acc_assets_depreciate('VANTREL', 'FYT' || y, date '2026-12-31') from generate_series(1, 6) y;
select is((select string_agg(asset_id || ' ' || trim_scale(amount) || '->' || trim_scale(book_after), ', '
                             order by asset_id, fy_code)
             from acc_asset_depreciation where company = 'VANTREL' and asset_id like 'FA-RV%'),
          'FA-RV1 180->820, FA-RV1 180->640, FA-RV1 180->460, FA-RV1 180->280, FA-RV1 180->100, FA-RV1 0->100, '
          'FA-RV2 350->650, FA-RV2 350->300, FA-RV2 200->100, FA-RV2 0->100, FA-RV2 0->100, FA-RV2 0->100, '
          'FA-RV3 250->750, FA-RV3 250->500, FA-RV3 250->250, FA-RV3 250->0, FA-RV3 0->0, FA-RV3 0->0',
          'the depreciation stops at the residual value');
select is((select string_agg(asset_id || ' ' || trim_scale(book_value) || ' / ' || trim_scale(residual_value), ', '
                             order by asset_id)
             from acc_fixed_asset_get('VANTREL') where asset_id like 'FA-RV%'),
          'FA-RV1 100 / 100, FA-RV2 100 / 100, FA-RV3 0 / 0', 'the book values end at the residual values');
-- A save after depreciation changes the residual value, never the book value.
select is((select sqlmsg from acc_fixed_asset_update('VANTREL', 'FA-RV2', 'Racking', null, null, date '2026-01-05',
                                                    1000, 50, 'STRAIGHT_LINE', '3', null, 350, 'WH01')),
          'Fixed asset FA-RV2 saved.', 'a depreciated asset is saved');
select is((select trim_scale(book_value) || ' / ' || trim_scale(residual_value) from acc_fixed_asset_get('VANTREL', 'FA-RV2')),
          '100 / 50', 'a save keeps the depreciated book value');

-- A straight-line asset saved with no amount per year is given the amount
-- the screen proposes for the same figures ((price - residual) / years,
-- rounded in the books' currency), never 0.00 a year; a typed amount, and a
-- reducing-balance asset's blank amount, stay as typed.
create temp table blank_amount (asset text, method text, price numeric, residual numeric, years text, rate numeric,
                                amount numeric, expected text);
insert into blank_amount values
  ('FA-BL1', 'STRAIGHT_LINE', 1000, 100, '5', null, null, '180'),
  ('FA-BL2', 'STRAIGHT_LINE', 1000, 0, '3', null, null, '333.33'),
  ('FA-BL3', 'STRAIGHT_LINE', 1000, 100, '5', null, 150, '150'),
  ('FA-BL4', 'REDUCING_BALANCE', 1000, 100, null, 25, null, '-');
create temp table blank_saved as
select b.asset, (select sqlmsg from acc_fixed_asset_update('VANTREL', b.asset, 'Blank amount', null, null,
                   date '2026-01-05', b.price, b.residual, b.method, b.years, b.rate, b.amount, 'WH01')) as msg
  from blank_amount b;
select is(s.msg || ' ' || coalesce((select trim_scale(f.depreciation_amount)::text from acc_fixed_asset f
                                     where f.company = 'VANTREL' and f.asset_id = b.asset), '-'),
          'Fixed asset ' || b.asset || ' saved. ' || b.expected,
          b.asset || ': ' || b.method || ' amount ' || coalesce(b.amount::text, 'blank'))
  from blank_amount b join blank_saved s using (asset) order by b.asset;
select acc_assets_depreciate('VANTREL', 'FYB1', date '2026-12-31');
select is((select string_agg(asset_id || ' ' || trim_scale(amount), ', ' order by asset_id)
             from acc_asset_depreciation where company = 'VANTREL' and asset_id like 'FA-BL%'),
          'FA-BL1 180, FA-BL2 333.33, FA-BL3 150, FA-BL4 250', 'the first year depreciates what the screen proposed');
-- An asset stored without an amount before depreciates the same.
insert into acc_fixed_asset (company, asset_id, asset_descr, purchase_value, book_value, residual_value,
                             depreciation_method, depreciation_period, depreciation_amount)
values ('VANTREL', 'FA-BL5', 'stored without amount', 1000, 1000, 100, 'STRAIGHT_LINE', 5, null);
select acc_assets_depreciate('VANTREL', 'FYB2', date '2026-12-31');
select is((select trim_scale(amount)::text from acc_asset_depreciation where company = 'VANTREL' and asset_id = 'FA-BL5'),
          '180', 'an asset stored without an amount depreciates (price - residual) / years');

-- The rows the save wrote before (the residual typed in book_value): a
-- never depreciated asset whose book value is below its price shows the
-- residual typed; one whose book value is its price, and one depreciated
-- already, cannot be told apart and keep what they hold.
insert into acc_fixed_asset (company, asset_id, asset_descr, purchase_value, book_value, fy_code) values
  ('VANTREL', 'FA-OLD1', 'typed residual 100', 1000, 100, null),
  ('VANTREL', 'FA-OLD2', 'book value as its price', 38000, 38000, null),
  ('VANTREL', 'FA-OLD3', 'depreciated', 1000, 300, 'FY2026');
insert into acc_asset_depreciation (company, asset_id, fy_code, amount, book_before, book_after)
values ('VANTREL', 'FA-OLD3', 'FY2026', 200, 500, 300);
\set m :migrations '/3680_fixed_asset_residual_value.sql'
\i :m
select is((select string_agg(asset_id || ' ' || trim_scale(book_value) || ' / ' || trim_scale(residual_value), ', '
                             order by asset_id)
             from acc_fixed_asset where asset_id like 'FA-OLD%'),
          'FA-OLD1 1000 / 100, FA-OLD2 38000 / 0, FA-OLD3 300 / 0',
          'only the rows whose stored value is told apart are mended');

select * from finish();
rollback;
