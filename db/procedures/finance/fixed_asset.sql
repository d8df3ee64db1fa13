-- The fixed asset register (mnuFixedAsset) and the yearly depreciation that
-- the financial year's processing runs.

-- One year's depreciation of an asset worth p_book_value with the residual
-- value p_residual: straight line the amount per year (the screen proposes
-- the purchase price less the residual value over the period), reducing
-- balance the rate (percent) of the book value, rounded in the currency of
-- the company's books (p_currency); never more than the book value above the
-- residual value (the last year takes the rest down to it), never below 0.
-- Other methods depreciate nothing.
create or replace function acc_depreciation_amount(p_method text, p_book_value numeric, p_rate numeric, p_amount numeric,
                                                   p_currency text default null, p_residual numeric default 0)
returns numeric
language sql stable as $$
  select greatest(0, least(coalesce(p_book_value, 0) - coalesce(p_residual, 0),
           case upper(coalesce(p_method, ''))
             when 'STRAIGHT_LINE' then money_round(coalesce(p_amount, 0), p_currency)
             when 'REDUCING_BALANCE' then money_round(coalesce(p_book_value, 0) * coalesce(p_rate, 0) / 100, p_currency)
             else 0 end))
$$;

-- The straight line's amount per year where none is given: the purchase
-- price less the residual value over the period in years, rounded in the
-- currency of the company's books, as the screen proposes it; null without
-- a period.
create or replace function acc_straight_line_amount(p_purchase numeric, p_residual numeric, p_period numeric,
                                                    p_currency text default null)
returns numeric
language sql stable as $$
  select case when coalesce(p_period, 0) > 0
              then money_round(greatest(coalesce(p_purchase, 0) - coalesce(p_residual, 0), 0) / p_period, p_currency)
         end
$$;

-- Depreciates every asset of a company bought by p_until once for a year
-- (an asset already depreciated in that year is left alone). Answers how many.
create or replace function acc_assets_depreciate(p_company text, p_fy_code text, p_until date)
returns integer
language plpgsql as $$
declare
  a record;
  v_amount numeric;
  v_count integer := 0;
begin
  for a in select * from acc_fixed_asset f
            where f.company = p_company and coalesce(f.purchase_date, p_until) <= p_until
              and not exists (select 1 from acc_asset_depreciation d
                               where d.company = f.company and d.asset_id = f.asset_id and d.fy_code = p_fy_code)
            order by f.asset_id
            for update
  loop
    -- (an asset stored without its amount per year takes the one its figures give)
    v_amount := acc_depreciation_amount(a.depreciation_method, a.book_value, a.depreciation_rate,
                                        coalesce(a.depreciation_amount,
                                                 case when upper(a.depreciation_method) = 'STRAIGHT_LINE' then
                                                   acc_straight_line_amount(a.purchase_value, a.residual_value,
                                                     a.depreciation_period,
                                                     (select c.currency from company c where c.company = a.company))
                                                 end),
                                        (select c.currency from company c where c.company = a.company), a.residual_value);
    insert into acc_asset_depreciation (company, asset_id, fy_code, amount, book_before, book_after, created_by)
    values (a.company, a.asset_id, p_fy_code, v_amount, a.book_value, a.book_value - v_amount, acting_user());
    update acc_fixed_asset f set book_value = a.book_value - v_amount, fy_code = p_fy_code
     where f.company = a.company and f.asset_id = a.asset_id;
    v_count := v_count + 1;
  end loop;
  return v_count;
end $$;

-- The assets of a company, or one asset: its book value and its residual
-- value each from its own column.
create or replace function acc_fixed_asset_get(p_company text, p_asset_id text default null)
returns table(asset_id text, asset_descr text, purchase_date date, depreciation_method text,
              depreciation_period numeric, book_value numeric, asset_group text, department text,
              purchase_value numeric, depreciation_rate numeric, depreciation_amount numeric, "Location" text,
              fy_code text, "Last_Update" timestamptz, maker text, residual_value numeric)
language sql stable as $$
  select f.asset_id, f.asset_descr, f.purchase_date, f.depreciation_method, f.depreciation_period, f.book_value,
         f.asset_group, f.department, f.purchase_value, f.depreciation_rate, f.depreciation_amount, f.location,
         f.fy_code, coalesce(f.updated_at, f.created_at), coalesce(f.updated_by, f.created_by), f.residual_value
    from acc_fixed_asset f
   where f.company = clean_key(p_company) and (clean_key(p_asset_id) is null or f.asset_id = clean_key(p_asset_id))
   order by f.asset_id
$$;

-- Saves an asset; a blank ID gives it the next number of the series
-- "FIXED ASSET" ("FA" and six digits). The period (years) comes as text.
-- The residual value goes to its own column; the book value is the purchase
-- price until the asset is first depreciated, and after that only the
-- depreciation changes it.
create or replace function acc_fixed_asset_update(
  p_company text, p_asset_id text, p_asset_descr text, p_asset_group text, p_department text, p_purchase_date date,
  p_purchase_value numeric, p_residual_value numeric, p_method text, p_period text, p_rate numeric, p_amount numeric,
  p_location text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_id text := clean_key(p_asset_id);
  v_method text := clean_key(p_method);
  v_period numeric;
  v_amount numeric := p_amount;
  v_last bigint;
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if clean_text(p_asset_descr) is null then
    return query select * from status_row(-1, 'Error! Asset description must be specified.'); return;
  end if;
  if clean_text(p_period) is not null and clean_text(p_period) !~ '^[0-9]+(\.[0-9]+)?$' then
    return query select * from status_row(-1, 'Error! The depreciation period must be a number of years.'); return;
  end if;
  v_period := clean_text(p_period)::numeric;
  if p_purchase_value is null or p_purchase_value <= 0 then
    return query select * from status_row(-1, 'Purchase Price cannot be ZERO or Negative'); return;
  end if;
  if p_residual_value is null then
    return query select * from status_row(-1, 'Please specify Residual Value of asset'); return;
  end if;
  if p_residual_value < 0 or coalesce(p_rate, 0) < 0 or coalesce(p_amount, 0) < 0 then
    return query select * from status_row(-1, 'Error! Residual value, rate and amount must not be negative.'); return;
  end if;
  if p_residual_value > p_purchase_value then
    return query select * from status_row(-1, 'Error! The residual value cannot be above the purchase price.'); return;
  end if;
  if v_method = 'STRAIGHT_LINE' and coalesce(v_period, 0) = 0 then
    return query select * from status_row(-1, 'Please specifiy number of years asset to be depreciated over.'); return;
  end if;
  if v_method = 'REDUCING_BALANCE' and (p_rate is null or p_rate > 100) then
    return query select * from status_row(-1, 'Please specify the depreciation rate for asset.'); return;
  end if;
  if clean_key(p_location) is null then
    return query select * from status_row(-1, 'Please specify Location of Asset'); return;
  end if;
  -- A straight line saved without its amount per year depreciates what the
  -- screen proposes for the same figures, never nothing.
  if v_method = 'STRAIGHT_LINE' and p_amount is null then
    v_amount := acc_straight_line_amount(p_purchase_value, p_residual_value, v_period,
                                         (select c.currency from company c where c.company = v_company));
  end if;
  -- a code of the asset locations list, which the row's key holds
  if not exists (select 1 from parameter l where l.param_group = 'ASSET_LOCATION' and l.param_code = clean_key(p_location)) then
    return query select * from status_row(-1, 'Error! Asset location ' || clean_key(p_location) || ' does not exist.'); return;
  end if;
  if v_id is null then
    insert into last_number_counter as n (seq_group, seq_code, description, prefix, last_number, number_length)
    values ('', 'FIXED ASSET', 'Fixed asset IDs', 'FA', 1, 6)
    on conflict (seq_group, seq_code) do update set last_number = n.last_number + 1
    returning n.last_number into v_last;
    v_id := 'FA' || lpad(v_last::text, greatest(6, length(v_last::text)), '0');
    while exists (select 1 from acc_fixed_asset f where f.company = v_company and f.asset_id = v_id) loop
      update last_number_counter n set last_number = n.last_number + 1
       where n.seq_group = '' and n.seq_code = 'FIXED ASSET' returning n.last_number into v_last;
      v_id := 'FA' || lpad(v_last::text, greatest(6, length(v_last::text)), '0');
    end loop;
  end if;
  insert into acc_fixed_asset as f (company, asset_id, asset_descr, asset_group, department, purchase_date,
                                    purchase_value, book_value, residual_value, depreciation_method, depreciation_period,
                                    depreciation_rate, depreciation_amount, location, created_by)
  values (v_company, v_id, clean_text(p_asset_descr), clean_key(p_asset_group), clean_key(p_department), p_purchase_date,
          p_purchase_value, p_purchase_value, p_residual_value, v_method, v_period, p_rate, v_amount, clean_key(p_location),
          acting_user())
  on conflict (company, asset_id) do update
     set asset_descr = excluded.asset_descr, asset_group = excluded.asset_group, department = excluded.department,
         purchase_date = excluded.purchase_date, purchase_value = excluded.purchase_value,
         book_value = case when f.fy_code is null
                                and not exists (select 1 from acc_asset_depreciation d
                                                 where d.company = f.company and d.asset_id = f.asset_id)
                           then excluded.purchase_value else f.book_value end,
         residual_value = excluded.residual_value, depreciation_method = excluded.depreciation_method,
         depreciation_period = excluded.depreciation_period, depreciation_rate = excluded.depreciation_rate,
         depreciation_amount = excluded.depreciation_amount, location = excluded.location,
         updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Fixed asset ' || v_id || ' saved.');
end $$;

-- The screen's "delete from acc_fixed_asset where company = ... and asset_id = ...".
create or replace function acc_fixed_asset_delete(p_company text, p_asset_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  delete from acc_fixed_asset f where f.company = clean_key(p_company) and f.asset_id = clean_key(p_asset_id);
  if not found then
    return query select * from status_row(-1, key_not_found('Fixed asset', clean_key(p_asset_id), '')); return;
  end if;
  return query select * from status_row(0, 'Record Deleted.');
end $$;
