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
