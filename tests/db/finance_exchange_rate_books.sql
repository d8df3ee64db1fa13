begin;
select plan(6);

-- Accounts Setup's exchange rates and the books: a rate typed for a client
-- is that client's alone and is saved with words saying the books post at
-- the general rates; the tab says which rate the books use on a date; rates
-- are kept to the precision a bank quotes (6 decimals of the quoted figure,
-- exchange_rate_round), stored rows included.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');
insert into parameter (param_group, param_code, param_desc, param_value) values ('CURRENCY', 'JPY', 'Yen', '0')
on conflict do nothing;
insert into currency (currency) values ('JPY') on conflict do nothing;

select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2
             from update_exchage_rate('ACME', 'USD', 'SGD', 1, 1.40, 'client rate', 'ADMIN')),
          '1 Exchange rate of USD saved for client ACME only. The books post at the general rates (Client ID blank): '
          || 'The books use 1 USD = 1.34 SGD on ' || to_char(current_date, 'DD Mon YYYY')
          || ' (the general rate of 01 Jan 2026).',
          'a client''s own rate is saved with words: the books keep the general rate');
select is((select said from acc_books_rate_get('USD', 'SGD', current_date)),
          'The books use 1 USD = 1.34 SGD on ' || to_char(current_date, 'DD Mon YYYY') || ' (the general rate of 01 Jan 2026).',
          'the tab shows the rate the books use, not the client''s');
select is((select said from acc_books_rate_get('EUR', 'SGD', date '2026-12-10')),
          'The books have no rate of EUR to SGD on 10 Dec 2026: a posting of that day is refused.',
          'and says when the books have none');

-- Typed with more decimals than a bank quotes: kept to 6 decimals of the
-- figure quoted for the base unit.
select is((select "SQLstatus" || ' ' || sqlmsg from update_exchage_rate('', 'JPY', 'SGD', 100, 0.9012345678, null, 'ADMIN')),
          '0 Exchange rate of JPY saved: 100 JPY = 0.901235 SGD.', 'a general rate is saved as the bank quotes it');
select is((select rate::text || ' ' || col_3 from exchange_rate x, frmaccountsetup_grid_get('EXCHANGE', '') g
            where x.client = '*' and x.currency = 'JPY' and g.col_0 = 'JPY'),
          '0.0090123500 0.901235', 'stored as one yen''s worth, listed as quoted');

-- Stored rows with more decimals than that are rounded by the same helper.
alter table exchange_rate alter column rate type numeric;
insert into exchange_rate (client, currency, local_currency, effective_date, rate, base_unit, created_by)
values ('*', 'MYR', 'SGD', date '2026-02-01', 1::numeric / 3, 1, 'ADMIN'),
       ('*', 'JPY', 'SGD', date '2026-02-01', 0.9012345678::numeric / 100, 100, 'ADMIN');
\set m :migrations '/3901_exchange_rate_bank_precision.sql'
\i :m
select is((select array_agg(currency || ' ' || rate::text order by currency)
             from exchange_rate where effective_date = date '2026-02-01')
          || (select format_type(atttypid, atttypmod) from pg_attribute
               where attrelid = 'exchange_rate'::regclass and attname = 'rate'),
          array['JPY 0.0090123500', 'MYR 0.3333330000', 'numeric(20,10)'],
          'stored rates are rounded as a bank quotes them and the column keeps no more');

select * from finish();
rollback;
