-- The one rounding of an exchange rate: a bank quotes a rate to at most 6
-- decimals for a base unit of the foreign currency (1, 10, 100 or 1,000
-- units); the rate kept is one unit's worth, the quoted figure rounded to 6
-- decimals over its base unit, kept to 10 decimals (exchange_rate.rate is
-- numeric(20,10): every quote of a base up to 10,000 units exactly).
create or replace function exchange_rate_round(p_quoted numeric, p_base_unit numeric default 1)
returns numeric
language sql immutable as $$
  select round(round(p_quoted, 6) / coalesce(nullif(p_base_unit, 0), 1), 10)
$$;

-- A rate as the screens and messages say it: "1 USD = 1.34 SGD", the
-- quoted figure of its base unit without trailing zeros.
create or replace function exchange_rate_text(p_currency text, p_local text, p_rate numeric, p_base_unit numeric default 1)
returns text
language sql immutable as $$
  select trim_scale(coalesce(nullif(p_base_unit, 0), 1)) || ' ' || coalesce(p_currency, '') || ' = '
         || trim_scale(round(p_rate * coalesce(nullif(p_base_unit, 0), 1), 6)) || ' ' || coalesce(p_local, '')
$$;

-- The rate that converts one unit of a currency into the local currency on a
-- date (today when none is given): the client's own latest rate from that
-- date, else the general one; 1 for the same currency; no row when none is known.
create or replace function get_exchange_rate(p_client text, p_currency text, p_local_currency text default null,
                                             p_date date default null)
returns table(exchange_rate numeric)
language sql stable as $$
  select trim_scale(r.rate)
    from (select 1 as pick, 1::numeric as rate, current_date as effective_date
           where clean_key(p_currency) is not null and clean_key(p_currency) = clean_key(p_local_currency)
          union all
          select case when x.client = '*' then 3 else 2 end, x.rate, x.effective_date
            from exchange_rate x
           where x.currency = clean_key(p_currency) and x.local_currency = clean_key(p_local_currency)
             and x.client in (coalesce(clean_key(p_client), '*'), '*')
             and x.effective_date <= coalesce(p_date, current_date)) r
   where clean_key(p_client) is null or (select client_refusal(clean_key(p_client))) is null
   order by r.pick, r.effective_date desc
   limit 1
$$;

-- The exchange rate stored for converting one currency into another on a
-- date, as it is kept: 1 p_from buys rate p_to (from_c = p_from), else the
-- stored rate the other way round (1 p_to buys rate p_from); no row when
-- neither is stored. The same currency is 1 to 1.
create or replace function exchange_rate_stored(p_client text, p_from text, p_to text, p_date date default null)
returns table(from_c text, to_c text, rate numeric)
language sql stable as $$
  select x.f, x.t, x.r from (
    select 1 as pick, clean_key(p_from) as f, clean_key(p_to) as t, g.exchange_rate as r
      from get_exchange_rate(p_client, p_from, p_to, p_date) g
    union all
    select 2, clean_key(p_to), clean_key(p_from), g.exchange_rate
      from get_exchange_rate(p_client, p_to, p_from, p_date) g) x
   order by x.pick
   limit 1
$$;

-- What one unit of p_from is worth in p_to on a date by the stored rates
-- (exchange_rate_stored: the stored rate, or one over the rate stored the
-- other way); null when none is stored.
create or replace function exchange_rate_between(p_client text, p_from text, p_to text, p_date date default null)
returns numeric
language sql stable as $$
  select case when s.from_c = clean_key(p_from) then s.rate else 1 / s.rate end
    from exchange_rate_stored(p_client, p_from, p_to, p_date) s
$$;

-- The exchange rate report of the accounts set-up: a client's own rates and
-- the general ones ("*") that serve it, by currency and date, the latest
-- first. A client the user's group may not see answers no rows.
create or replace function rpt_exchange_rate(p_client text default null)
returns table(client text, client_name text, currency text, local_currency text, effective_date date,
              base_unit numeric, rate numeric, remark text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if v_client is not null and v_client <> '*' and client_refusal(v_client) is not null then
    return;
  end if;
  return query
    select x.client, coalesce(c.client_name, 'All Clients'), x.currency, x.local_currency, x.effective_date,
           x.base_unit, trim_scale(x.rate), x.remark
      from exchange_rate x
      left join client_master c on c.client = x.client
     where x.client = '*' or x.client = v_client
     order by x.client, x.currency, x.local_currency, x.effective_date desc;
end $$;

-- The general rate ("*", Accounts Setup's rates for every client) that takes
-- one unit of a currency into another on a date: the latest from that date
-- on. The rate the books post at (ledger_rate) and the one Accounts Setup
-- shows them using (acc_books_rate_get).
create or replace function exchange_rate_general(p_currency text, p_local_currency text, p_date date default null)
returns table(rate numeric, base_unit numeric, effective_date date)
language sql stable as $$
  select trim_scale(x.rate), x.base_unit, x.effective_date from exchange_rate x
   where x.client = '*' and x.currency = clean_key(p_currency) and x.local_currency = clean_key(p_local_currency)
     and x.effective_date <= coalesce(p_date, current_date)
   order by x.effective_date desc limit 1
$$;

-- Which rate the books use on a date for a currency into a local currency,
-- said as Accounts Setup shows it: the general rate of that date, whatever
-- rates clients have of their own.
create or replace function acc_books_rate_get(p_currency text, p_local_currency text, p_date date default null)
returns table(rate numeric, effective_date date, said text)
language sql stable as $$
  select g.rate, g.effective_date,
         case when clean_key(p_currency) is null or clean_key(p_local_currency) is null then ''
              when clean_key(p_currency) = clean_key(p_local_currency) then 'The same currency: 1 to 1.'
              when g.rate is null
                then format('The books have no rate of %s to %s on %s: a posting of that day is refused.',
                            clean_key(p_currency), clean_key(p_local_currency),
                            to_char(coalesce(p_date, current_date), 'DD Mon YYYY'))
              else format('The books use %s on %s (the general rate of %s).',
                          exchange_rate_text(clean_key(p_currency), clean_key(p_local_currency), g.rate, g.base_unit),
                          to_char(coalesce(p_date, current_date), 'DD Mon YYYY'), to_char(g.effective_date, 'DD Mon YYYY'))
         end
    from (select 1) one
    left join exchange_rate_general(p_currency, p_local_currency, p_date) g on true
$$;
