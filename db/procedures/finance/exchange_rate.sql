-- The rate that converts one unit of a currency into the local currency on a
-- date (today when none is given): the client's own latest rate from that
-- date, else the general one; 1 for the same currency; no row when none is known.
create or replace function get_exchange_rate(p_client text, p_currency text, p_local_currency text default null,
                                             p_date date default null)
returns table(exchange_rate numeric)
language sql stable as $$
  select r.rate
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
           x.base_unit, x.rate, x.remark
      from exchange_rate x
      left join client_master c on c.client = x.client
     where x.client = '*' or x.client = v_client
     order by x.client, x.currency, x.local_currency, x.effective_date desc;
end $$;
