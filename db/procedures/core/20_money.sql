-- Money: one rounding rule for every amount a procedure stores (a line's
-- amount, discount, net and tax): half up (away from zero) to the currency's
-- decimals, two where the currency sets none. The decimals of a currency are
-- the value of its row in code list "CURRENCY" (a digit from 0 to 4). Totals
-- are the sums of the rounded lines, never rounded again from a product; a
-- document's tax is rounded once on the whole document and shared out to its
-- lines (money_tax_shares).

create or replace function money_decimals(p_currency text default null)
returns integer
language sql stable as $$
  select coalesce((select trim(p.param_value)::integer from parameter p
                    where p.param_group = 'CURRENCY' and p.param_code = upper(trim(p_currency))
                      and trim(p.param_value) ~ '^[0-4]$'), 2)
$$;

create or replace function money_round(p_amount numeric, p_currency text default null)
returns numeric
language sql stable as $$
  select round(p_amount, money_decimals(p_currency))
$$;

-- An amount as a message says it: rounded by money_round and written with
-- its currency's decimals ("3.705" dinars, "1007" yen, "12.50" dollars), no
-- thousands separators, the currency not named.
create or replace function money_text(p_amount numeric, p_currency text default null)
returns text
language sql stable as $$
  select case when p_amount is null then ''
              else to_char(money_round(p_amount, p_currency),
                           'FM999999999999999990' || case when money_decimals(p_currency) > 0
                                                          then '.' || repeat('0', money_decimals(p_currency)) else '' end)
         end
$$;

-- Why a currency given may not be taken (null when it may): a code the
-- currency list does not know is said as unknown, in the words of its key's
-- refusal (currency_key_refusal: "Error! Currency ZZZ is not known."),
-- before anything is asked of it (an exchange rate); a blank one is left to
-- the caller.
create or replace function currency_refusal(p_currency text)
returns text
language sql stable as $$
  select case when clean_key(p_currency) is null
                or exists (select 1 from currency c where c.currency = clean_key(p_currency))
              then null
              else 'Error! Currency ' || clean_key(p_currency) || ' is not known.' end
$$;

-- A note's line's share of the note's discount rate, rounded as money.
create or replace function money_line_discount(p_amount numeric, p_discount_rate numeric, p_currency text default null)
returns numeric
language sql stable as $$
  select money_round(p_amount * coalesce(p_discount_rate, 0) / 100, p_currency)
$$;

-- What a note's line adds to the note: its amount less its share of the
-- note's discount rate, plus its tax (figured on that net already).
create or replace function money_line_total(p_amount numeric, p_tax numeric, p_discount_rate numeric,
                                            p_currency text default null)
returns numeric
language sql stable as $$
  select p_amount - money_line_discount(p_amount, p_discount_rate, p_currency) + coalesce(p_tax, 0)
$$;

-- A note's totals as the sums of its lines as they show: the amount (the
-- lines' amounts), the discount (the lines' shares, money_line_discount, never
-- one rounded again from the total), the net, the tax (the lines' shares of
-- the document's tax rounded once, money_tax_shares) and
-- the total; so a note's lines, on screen and on paper, add up to its header.
-- The one rule of the debit and credit notes' stored totals.
create or replace function money_note_totals(p_amounts numeric[], p_taxes numeric[], p_discount_rate numeric,
                                             p_currency text default null)
returns table(amount numeric, discount numeric, net numeric, tax numeric, total numeric)
language sql stable as $$
  select x.amount, x.discount, x.amount - x.discount, x.tax, x.amount - x.discount + x.tax
    from (select coalesce(sum(u.a), 0) as amount,
                 coalesce(sum(money_line_discount(u.a, p_discount_rate, p_currency)), 0) as discount,
                 coalesce(sum(u.t), 0) as tax
            from unnest(p_amounts, p_taxes) u(a, t)) x
$$;

-- A document's tax, worked out once: the tax of the whole document (each
-- line's amount less its share of the discount rate, times the line's rate)
-- is rounded once by money_round, and each line's share of it is the
-- rounded running tax up to that line less the rounded running tax before
-- it (lines in the order given). So the lines' shares add up to the
-- document's tax, each within a cent of the line's own figure, and a
-- document whose lines are all credited again gets the same shares back.
-- Answers each line's place in the arrays (from 1) and its tax. The one rule
-- of the debit and credit notes' and the transport orders' tax.
create or replace function money_tax_shares(p_amounts numeric[], p_rates numeric[], p_discount_rate numeric,
                                            p_currency text default null)
returns table(ord bigint, tax numeric)
language sql stable as $$
  select x.n, round(x.upto, c.places) - coalesce(round(x.before, c.places), 0)
    from (select u.n,
                 sum(coalesce(u.a, 0) * coalesce(u.r, 0) / 100 * (100 - coalesce(p_discount_rate, 0)) / 100)
                   over (order by u.n rows between unbounded preceding and current row) as upto,
                 sum(coalesce(u.a, 0) * coalesce(u.r, 0) / 100 * (100 - coalesce(p_discount_rate, 0)) / 100)
                   over (order by u.n rows between unbounded preceding and 1 preceding) as before
            from unnest(p_amounts, p_rates) with ordinality u(a, r, n)) x
    cross join (select money_decimals(p_currency) as places) c
$$;

-- The places the screens show numbers with: each currency of code list
-- "CURRENCY" with its decimals (money_decimals), and each unit with the places
-- its quantities take (quantity_refusal: "decimals" N whole numbers, Y three).
-- Read once at sign-on; a currency or unit not listed shows two places for
-- money and up to three for a quantity.
create or replace function number_places_get()
returns table(kind text, code text, places integer)
language sql stable as $$
  select 'CURRENCY', upper(trim(p.param_code)), money_decimals(p.param_code)
    from parameter p
   where p.param_group = 'CURRENCY' and trim(coalesce(p.param_code, '')) <> ''
  union all
  select 'UOM', upper(trim(m.uom)), case when m.decimals = 'Y' then 3 else 0 end
    from uom m
  order by 1, 2
$$;

-- A document's amounts are in its currency: once it has lines (or, for a
-- bank voucher, postings) the currency stays, since a new one would only
-- round the same figures again, not convert them (3 x 1.2348 dinars would
-- become 4 yen). Null when the currency may change; else the refusal, as
-- the costing of a receipt refuses another local currency once lines are
-- costed in it. p_document names the document ("debit note DN00000001").
create or replace function currency_change_refusal(p_document text, p_old text, p_new text, p_held boolean)
returns text
language sql immutable as $$
  select case when p_held and clean_key(p_new) is distinct from clean_key(p_old)
              then 'Error! The currency of ' || p_document || ' is ' || coalesce(clean_key(p_old), 'none') || '.' end
$$;

-- An amount carries a currency the code list "CURRENCY" knows (the table
-- currency, which every currency column refers to by a key). A save that
-- names another one is refused in these words: the wrapper of every
-- changing call that takes a currency answers the key's refusal with them
-- (call_wrappers_make), so no save stores an unknown currency and none ends
-- in a database error. Null when the key refused something else.
create or replace function currency_key_refusal(p_constraint text, p_detail text)
returns text
language sql immutable as $$
  select case when p_constraint like '%\_currency\_fkey' and p_detail ~ '\) is not present in table "currency"'
              then 'Error! Currency ' || coalesce(substring(p_detail from '=\((.*)\) is not present'), '')
                   || ' is not known.' end
$$;

-- The refusal a key (or a master's hold, master_reference_hold) makes of a
-- save, in words: a currency the code list does not know
-- (currency_key_refusal); a master record a key names that is not there (a
-- save that waited for the master's delete, or a code no procedure checked
-- before it wrote): "Error! Item X does not exist."; a hold's own words
-- ("Error! Warehouse X no longer exists.", "Error! X is no customer of
-- client Y."). Null for anything else: the key's error stands. The wrapper
-- of every changing call answers with it (call_wrappers_make), so no save
-- refused by a key during a race ends in a database error on screen.
create or replace function key_refusal(p_constraint text, p_table text, p_detail text, p_message text)
returns text
language plpgsql stable as $$
declare
  v_key  text[] := regexp_match(coalesce(p_detail, ''), '^Key \((.*)\)=\((.*)\) is not present in table "(\w+)"\.$');
  v_word text;
  v_code text;
  v_col  text;
  v_pos  integer;
begin
  if currency_key_refusal(p_constraint, p_detail) is not null then
    return currency_key_refusal(p_constraint, p_detail);
  end if;
  if coalesce(p_constraint, '') = '' then
    return case when p_message like 'Error! %' then p_message end;
  end if;
  if v_key is null then
    return null;
  end if;
  v_word := case v_key[3] when 'client_master' then 'Client' when 'customer_master' then 'Customer'
                          when 'product_master' then 'Item' when 'supplier_master' then 'Supplier'
                          when 'location' then 'Location' when 'warehouse' then 'Warehouse'
                          when 'entity' then 'Entity' when 'uom' then 'Unit of Measure'
                          when 'acc_trx_code' then 'Bill code' when 'acc_service_quotation' then 'Quotation'
                          when 'zone' then 'Zone' when 'company' then 'Company'
                          when 'equipment' then 'Equipment' when 'delivery_route' then 'Route'
                          when 'station' then 'Station' end;
  v_code := case v_key[3] when 'client_master' then 'client' when 'customer_master' then 'customer'
                          when 'product_master' then 'item_no' when 'supplier_master' then 'supplier'
                          when 'location' then 'location' when 'warehouse' then 'warehouse'
                          when 'entity' then 'entity_code' when 'uom' then 'uom'
                          when 'acc_trx_code' then 'trx_code' when 'acc_service_quotation' then 'quotation_no'
                          when 'zone' then 'zone' when 'company' then 'company'
                          when 'equipment' then 'equipment_code' when 'delivery_route' then 'route_id'
                          when 'station' then 'station' end;
  if v_word is null then
    return null;
  end if;
  -- the column of the row that names the master's own code
  select ca.attname into v_col
    from pg_constraint f
    cross join lateral unnest(f.conkey, f.confkey) u(ck, pk)
    join pg_attribute ca on ca.attrelid = f.conrelid and ca.attnum = u.ck
    join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
   where f.conname = p_constraint and f.conrelid = to_regclass(p_table) and f.contype = 'f'
     and pa.attname = v_code;
  v_pos := array_position(string_to_array(v_key[1], ', '), v_col);
  if v_pos is null or cardinality(string_to_array(v_key[1], ', ')) <> cardinality(string_to_array(v_key[2], ', ')) then
    return null;
  end if;
  return format('Error! %s %s does not exist.', v_word, (string_to_array(v_key[2], ', '))[v_pos]);
end $$;
