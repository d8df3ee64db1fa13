begin;
select plan(3);

-- The exchange rate report of the accounts set-up: a client's own rates and
-- the general ones that serve it, never another client's.
select set_config('wms.user_id', 'ADMIN', true);
insert into parameter (param_group, param_code, param_desc, param_value) values ('CURRENCY', 'JPY', 'Yen', '0');
insert into exchange_rate (client, currency, local_currency, effective_date, rate, base_unit, created_by) values
  ('ACME', 'USD', 'SGD', date '2026-06-01', 1.3500, 1, 'ADMIN'),
  ('ACME', 'JPY', 'SGD', date '2026-06-01', 0.9100, 100, 'ADMIN'),
  ('BETA', 'USD', 'SGD', date '2026-06-01', 1.2900, 1, 'ADMIN');

select results_eq(
  $$ select client, currency, effective_date, base_unit, rate from rpt_exchange_rate('acme ') $$,
  $$ values ('*'::text, 'MYR'::text, date '2026-01-01', 1::numeric, 0.2950::numeric),
            ('*', 'USD', date '2026-01-01', 1, 1.3400),
            ('ACME', 'JPY', date '2026-06-01', 100, 0.9100),
            ('ACME', 'USD', date '2026-06-01', 1, 1.3500) $$,
  'the client''s own rates and the general ones, by client, currency and latest date');
select is((select client_name from rpt_exchange_rate('ACME') where client = '*' limit 1), 'All Clients',
          'the general rates are titled for all clients');
select is((select count(*)::int from rpt_exchange_rate(null) where client <> '*'), 0,
          'without a client only the general rates are listed');

select * from finish();
rollback;
