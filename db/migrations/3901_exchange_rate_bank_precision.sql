-- Exchange rates are kept to the precision a bank quotes them. A bank quotes
-- a rate to at most 6 decimals for a base unit of the foreign currency (1 USD
-- = 1.345612 SGD; 100 JPY = 0.901234 SGD); the rate kept is one unit's worth,
-- the quoted figure over its base unit, so at most 10 decimals hold every
-- quote of a base up to 10,000 units exactly. A rate typed over a base unit
-- that does not divide evenly (1 / 3) was kept with 20 decimals, more than
-- any bank quotes and more than the screens show: each stored rate is
-- rounded by exchange_rate_round as a new one is, and the column keeps no
-- more from now on.
--
-- exchange_rate_round is the procedures' helper (db/procedures/finance/
-- exchange_rate.sql, which replaces this copy when the procedures load); it
-- is made here for the stored rows, which the migrations change before the
-- procedures load.
create or replace function exchange_rate_round(p_quoted numeric, p_base_unit numeric default 1)
returns numeric
language sql immutable as $$
  select round(round(p_quoted, 6) / coalesce(nullif(p_base_unit, 0), 1), 10)
$$;

update exchange_rate x set rate = exchange_rate_round(x.rate * x.base_unit, x.base_unit)
 where x.rate is distinct from exchange_rate_round(x.rate * x.base_unit, x.base_unit);

alter table exchange_rate alter column rate type numeric(20, 10);
