-- Service lines of a quotation and their rate tiers (the quotation screen's
-- Details and Rates tabs), under the amendment rule of quotation.sql.

-- The lines of a quotation for the line grid (first column the line number).
create or replace function acc_service_quotation_detail_get(p_company text, p_client text, p_quotation_no text)
returns table(line_no integer, bill_type text, billing_group text, bill_code text, description text,
              billing_period text, billing_method text, billing_uom text, min_charge numeric,
              billing_factor numeric, free_method text, free_period numeric, whse_task text, next_compute date)
language sql stable as $$
  select d.line_no, d.bill_type, d.billing_group, d.bill_code, d.description, d.billing_period, d.billing_method,
         d.billing_uom, d.min_charge, d.billing_factor, d.free_method, d.free_period, d.whse_task, d.next_compute
    from acc_service_quotation_detail d
   where d.company = clean_key(p_company) and d.quotation_no = clean_key(p_quotation_no)
     and (clean_key(p_client) is null or d.client = clean_key(p_client))
     and d.client in (select ac from acting_clients(d.client) ac)
   order by d.line_no
$$;

-- One line with every field the screen shows again; grade_type is the first
-- grade the line has tiers for; trx_descr the bill code's own description.
create or replace function acc_service_quotation_detail_line_get(p_company text, p_client text, p_quotation_no text,
                                                                 p_line_no numeric)
returns table(line_no integer, billing_group text, bill_code text, "Description" text, billing_period text,
              billing_method text, billing_uom text, min_charge numeric, free_method text, free_period numeric,
              billing_factor numeric, bill_type text, whse_task text, calculate_method text, trx_date_type text,
              next_compute date, prorate_method text, rate_method text, min_storage_day numeric,
              min_charge_option text, ship_mode text, region text, tax_type text, work_unit numeric,
              whse_cost_group text, surcharge text, grade_type text, trx_descr text)
language sql stable as $$
  select d.line_no, d.billing_group, d.bill_code, d.description, d.billing_period, d.billing_method, d.billing_uom,
         d.min_charge, d.free_method, d.free_period, d.billing_factor, d.bill_type, d.whse_task, d.calculate_method,
         d.trx_date_type, d.next_compute, d.prorate_method, d.rate_method, d.min_storage_day, d.min_charge_option,
         d.ship_mode, d.region, d.tax_type, d.work_unit, d.whse_cost_group, d.surcharge,
         (select r.grade_type from acc_service_quotation_rate r
           where r.company = d.company and r.quotation_no = d.quotation_no and r.line_no = d.line_no
           order by case r.grade_type when 'NON-BONDED' then 0 else 1 end limit 1),
         t.trx_descr
    from acc_service_quotation_detail d
    left join acc_trx_code t on t.company = d.company and t.trx_code = d.bill_code
   where d.company = clean_key(p_company) and d.quotation_no = clean_key(p_quotation_no)
     and (clean_key(p_client) is null or d.client = clean_key(p_client))
     and d.line_no = p_line_no
     and d.client in (select ac from acting_clients(d.client) ac)
$$;

-- Why a line's fields are refused; null when they pass.
create or replace function acc_quotation_line_refusal(p_company text, p_client text, p_billing_group text,
  p_bill_code text, p_service_type text, p_billing_factor numeric, p_min_charge numeric, p_free_period numeric,
  p_min_storage_day numeric, p_surcharge text, p_trx_date_type text, p_prorate text)
returns text
language plpgsql stable as $$
begin
  if p_service_type is null or p_service_type not in ('ADHOC', 'FIXED', 'FLAT', 'TRANSPORT', 'SYSTEM', 'STORAGE') then
    return 'Error! Invalid service type ' || coalesce(p_service_type, '') || '.';
  elsif p_billing_group is null then
    return 'Please specify billing group.';
  elsif not exists (select 1 from popup_bill_group_get(p_client, null, null, null, null, null, null, null, null,
                                                      null, null, null, null, null, null) g
                     where g.param_code = p_billing_group) then
    return 'Error! ' || p_billing_group || ' is not a billing group of client ' || p_client || '.';
  elsif p_bill_code is null then
    return 'Please specify bill code.';
  elsif not exists (select 1 from acc_trx_code t where t.company = p_company and t.trx_code = p_bill_code
                       and t.trx_type = 'AR' and t.active_flag = 'Y') then
    return 'Error! ' || p_bill_code || ' is not a bill code of company ' || p_company || '.';
  elsif coalesce(p_billing_factor, 1) <= 0 then
    return 'Billing Factor CANNOT be ZERO or NEGATIVE';
  elsif p_min_charge < 0 then
    return 'Error! Minimum Charge cannot be negative.';
  elsif p_free_period < 0 then
    return 'Error! Free Days cannot be negative.';
  elsif p_min_storage_day < 0 then
    return 'Error! Minimum storage days cannot be negative.';
  elsif coalesce(p_surcharge, 'N') not in ('Y', 'N') then
    return 'Error! Invalid surcharge flag.';
  elsif coalesce(p_trx_date_type, 'ACTUAL') not in ('ACTUAL', 'PLANNED') then
    return 'Error! Invalid transaction date type.';
  elsif coalesce(p_prorate, 'NA') not in ('NA', 'DAYS', 'HALF_MTH') then
    return 'Error! Invalid prorate method.';
  end if;
  return null;
end $$;

-- Saves a service line; a blank line number adds a line under the next
-- number. A saved line keeps its service type. Answers the line number.
create or replace function acc_service_quotation_detail_update2(
  p_user_id text, p_company text, p_client text, p_quotation_no text, p_line_no numeric, p_billing_group text,
  p_bill_code text, p_description text, p_billing_period text, p_billing_method text, p_billing_uom text,
  p_min_charge numeric, p_free_method text, p_free_period numeric, p_billing_factor numeric, p_service_type text,
  p_whse_task text, p_calculate_method text, p_trx_date_type text, p_next_compute date, p_prorate_method text,
  p_rate_method text, p_min_storage_day numeric, p_min_charge_option text, p_ship_mode text, p_region text,
  p_tax_type text, p_work_unit numeric, p_whse_cost_group text, p_surcharge text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_quotation_no);
  v_type    text := clean_key(p_service_type);
  v_refuse  text;
  v_line    integer;
  h acc_service_quotation;
  d acc_service_quotation_detail;
begin
  h := acc_quotation_lock(v_company, v_no);
  -- The quotation's own client first: a refused user learns nothing of it.
  v_refuse := case when h.client is distinct from v_client then client_refusal(h.client, 'mnuBilling') end;
  if v_refuse is null then
    v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  end if;
  if v_refuse is null and h.client <> v_client then
    v_refuse := 'Error! Quotation ' || v_no || ' belongs to client ' || h.client || '.';
  end if;
  if v_refuse is null and p_line_no is not null then
    select * into d from acc_service_quotation_detail x
     where x.company = v_company and x.quotation_no = v_no and x.line_no = p_line_no for update;
    if not found then
      v_refuse := key_not_found('Line', p_line_no::text);
    elsif d.bill_type <> v_type then
      v_refuse := 'Error! The service type of a saved line cannot be changed.';
    end if;
  end if;
  if v_refuse is null then
    v_refuse := acc_quotation_line_refusal(v_company, h.client, clean_key(p_billing_group), clean_key(p_bill_code),
      v_type, p_billing_factor, p_min_charge, p_free_period, p_min_storage_day, clean_key(p_surcharge),
      clean_key(p_trx_date_type), clean_key(p_prorate_method));
  end if;
  if v_refuse is null then
    v_refuse := parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, d.ship_mode);
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, p_line_no::integer; return;
  end if;

  if p_line_no is null then
    select coalesce(max(x.line_no), 0) + 1 into v_line from acc_service_quotation_detail x
     where x.company = v_company and x.quotation_no = v_no;
    insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code,
      bill_type, created_by)
    values (v_company, v_no, v_line, h.client, clean_key(p_billing_group), clean_key(p_bill_code), v_type, v_user);
  else
    v_line := p_line_no::integer;
  end if;
  update acc_service_quotation_detail x
     set billing_group = clean_key(p_billing_group), bill_code = clean_key(p_bill_code),
         description = nullif(trim(p_description), ''), billing_period = clean_key(p_billing_period),
         billing_method = clean_key(p_billing_method), billing_uom = clean_key(p_billing_uom),
         min_charge = p_min_charge, free_method = coalesce(clean_key(p_free_method), 'NA'),
         free_period = case when coalesce(clean_key(p_free_method), 'NA') = 'NA' then null else p_free_period end,
         billing_factor = coalesce(p_billing_factor, 1), whse_task = clean_key(p_whse_task),
         calculate_method = clean_key(p_calculate_method), trx_date_type = coalesce(clean_key(p_trx_date_type), 'ACTUAL'),
         next_compute = p_next_compute, prorate_method = coalesce(clean_key(p_prorate_method), 'NA'),
         rate_method = clean_key(p_rate_method), min_storage_day = p_min_storage_day,
         min_charge_option = clean_key(p_min_charge_option), ship_mode = clean_key(p_ship_mode),
         region = clean_key(p_region), tax_type = clean_key(p_tax_type), work_unit = coalesce(p_work_unit, 1),
         whse_cost_group = clean_key(p_whse_cost_group), surcharge = coalesce(clean_key(p_surcharge), 'N'),
         updated_by = v_user, updated_at = now()
   where x.company = v_company and x.quotation_no = v_no and x.line_no = v_line;
  -- The tiers follow the line's bill code.
  update acc_service_quotation_rate r set bill_code = clean_key(p_bill_code)
   where r.company = v_company and r.quotation_no = v_no and r.line_no = v_line
     and r.bill_code is distinct from clean_key(p_bill_code);
  return query select 0, ''::text, ''::text, v_line;
end $$;

-- ------------------------------------------------------------------- tiers

-- The tiers of a line for a grade and an order type ('' or null: those for
-- every order type), lowest first.
create or replace function acc_service_quotation_rate_get(p_company text, p_quotation_no text, p_grade text,
                                                          p_order_type text, p_line_no numeric)
returns table(range_from numeric, range_to numeric, unit_rate numeric, fixed_amount numeric, percent_price numeric,
              price_type text, order_type text, grade_type text)
language sql stable as $$
  select r.range_from, r.range_to, r.unit_rate, r.fixed_amount, r.percent_price, r.price_type, r.order_type,
         r.grade_type
    from acc_service_quotation_rate r
    join acc_service_quotation h on h.company = r.company and h.quotation_no = r.quotation_no
   where r.company = clean_key(p_company) and r.quotation_no = clean_key(p_quotation_no)
     and r.grade_type = coalesce(clean_key(p_grade), 'NON-BONDED')
     and r.order_type = coalesce(clean_key(p_order_type), '')
     and r.line_no = p_line_no
     and h.client in (select ac from acting_clients(h.client) ac)
   order by r.range_from
$$;

-- The upper bounds of a line's tiers of a grade (every order type), lowest first.
create or replace function acc_service_quotation_rate_range_to_get(p_company text, p_quotation_no text, p_grade text,
                                                                   p_line_no numeric)
returns table(range_to numeric)
language sql stable as $$
  select distinct r.range_to
    from acc_service_quotation_rate r
    join acc_service_quotation h on h.company = r.company and h.quotation_no = r.quotation_no
   where r.company = clean_key(p_company) and r.quotation_no = clean_key(p_quotation_no)
     and r.grade_type = coalesce(clean_key(p_grade), 'NON-BONDED') and r.line_no = p_line_no
     and r.range_to < 99999999
     and h.client in (select ac from acting_clients(h.client) ac)
   order by r.range_to
$$;

-- Saves a tier: the tier of the line, grade, order type and tier-from is
-- replaced, else added. A tier is priced by a unit rate or a fixed amount
-- (a "FIXED" line by fixed amounts only), or by a percent of a price type;
-- its range (tier from, tier to] may not overlap another tier of the line,
-- grade and order type; 99999999 is the open end.
create or replace function acc_service_quotation_rate_update(p_user_id text, p_company text, p_client text,
  p_quotation_no text, p_grade text, p_line_no numeric, p_bill_code text, p_tier_from numeric, p_tier_to numeric,
  p_fixed_amount numeric, p_unit_rate numeric, p_percent numeric, p_price_type text, p_order_type text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_grade   text := coalesce(clean_key(p_grade), 'NON-BONDED');
  v_order   text := coalesce(clean_key(p_order_type), '');
  v_from    numeric := coalesce(p_tier_from, 0);
  v_to      numeric := coalesce(nullif(p_tier_to, 0), 99999999);
  v_fixed   numeric := nullif(p_fixed_amount, 0);
  v_rate    numeric := p_unit_rate;
  v_percent numeric := nullif(p_percent, 0);
  v_ptype   text := case when coalesce(p_percent, 0) > 0 then clean_key(p_price_type) end;
  v_refuse  text;
  v_other   numeric;
  h acc_service_quotation;
  d acc_service_quotation_detail;
begin
  h := acc_quotation_lock(v_company, v_no);
  v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  if v_refuse is null then
    select * into d from acc_service_quotation_detail x
     where x.company = v_company and x.quotation_no = v_no and x.line_no = p_line_no;
    if not found then
      v_refuse := 'Please specify billing detail line.';
    elsif clean_key(p_bill_code) is distinct from d.bill_code then
      v_refuse := 'Error! The bill code is not the line''s bill code ' || d.bill_code || '.';
    end if;
  end if;
  if v_refuse is null then
    v_refuse := case
      when v_grade not in ('NON-BONDED', 'BONDED') then 'Error! Invalid grade type ' || v_grade || '.'
      when v_order <> '' and d.bill_type <> 'SYSTEM' then 'Error! Only lines of service type SYSTEM are priced by order type.'
      when v_order <> '' and not exists (select 1 from order_type o where o.order_type = v_order)
        then 'Error! Invalid order type ' || v_order || '.'
      when v_from < 0 then 'Error! Tier Greater Than cannot be negative.'
      when v_to > 99999999 then 'Error! Tier To cannot exceed 99999999.'
      when v_to <= v_from then 'Error! Tier To must be above Tier Greater Than.'
      when v_rate < 0 then 'Unit Rate cannot be negative.'
      when v_fixed < 0 then 'Error! Fixed Amount cannot be negative.'
      when v_percent < 0 then 'Error! Percent of Price cannot be negative.'
      when v_rate is not null and v_rate <> 0 and v_fixed is not null
        then 'Error! A tier has either a unit rate or a fixed amount.'
      when d.bill_type = 'FIXED' and (v_fixed is null or coalesce(v_rate, 0) <> 0)
        then 'Error! A FIXED line is priced by a fixed amount.'
      when v_rate is null and v_fixed is null and v_percent is null
        then 'Error! Enter a unit rate, a fixed amount or a percent of price.'
      when v_percent is not null and (v_ptype is null or not exists (select 1 from parameter g
             where g.param_group = 'PRICE TYPE' and g.param_code = v_ptype))
        then 'Error! A percent of price needs a price type.'
    end;
  end if;
  if v_refuse is null then
    select r.range_from into v_other from acc_service_quotation_rate r
     where r.company = v_company and r.quotation_no = v_no and r.line_no = d.line_no
       and r.grade_type = v_grade and r.order_type = v_order and r.range_from <> v_from
       and r.range_from < v_to and v_from < r.range_to
     limit 1;
    if v_other is not null then
      v_refuse := 'Error! The tier overlaps the tier above ' || v_other || '.';
    end if;
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to,
    unit_rate, fixed_amount, percent_price, price_type, bill_code, created_by)
  values (v_company, v_no, d.line_no, v_grade, v_order, v_from, v_to, v_rate, v_fixed, v_percent, v_ptype,
          d.bill_code, v_user)
  on conflict (company, quotation_no, line_no, grade_type, order_type, range_from)
  do update set range_to = excluded.range_to, unit_rate = excluded.unit_rate, fixed_amount = excluded.fixed_amount,
                percent_price = excluded.percent_price, price_type = excluded.price_type,
                bill_code = excluded.bill_code, updated_by = v_user, updated_at = now();
  return query select * from status_row(0, '');
end $$;
