-- Exchange rates: how many units of the local currency one unit of a currency
-- buys, from a date on. A rate of a client wins over the general one (client '*').
create table exchange_rate (
  client          text not null default '*',
  currency        text not null,
  local_currency  text not null,
  effective_date  date not null default current_date,
  rate            numeric not null check (rate > 0),
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, currency, local_currency, effective_date)
);
