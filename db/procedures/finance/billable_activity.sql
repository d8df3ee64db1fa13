-- Billable activities of a client's billing references: the pricing of a
-- period from the client's active quotation, the computations by service type,
-- the checks before a computation, manual lines, deletions, the debit note
-- made from a reference, and the closing and authorised reopening of a
-- reference.

-- The client's quotation in force on a day: "ACTIVE" and valid that day, the
-- client's own billing company first.
create or replace function acc_active_quotation(p_client text, p_date date)
returns table(company text, quotation_no text, currency text, valid_till date, min_total numeric)
language sql stable as $$
  select q.company, q.quotation_no, q.currency, q.valid_till, q.min_total
    from acc_service_quotation q
    left join client_master c on c.client = q.client
   where q.client = p_client and q.status = 'ACTIVE' and p_date between q.valid_from and q.valid_till
   order by (q.company = c.company) desc nulls last, q.valid_from desc, q.quotation_no
   limit 1
$$;

-- The rate tier of a quotation line for a quantity: the grade's and order
-- type's tiers (the "NON-BONDED" grade and the tiers of every order type ('')
-- when the line has none of its own); a tier applies above range_from up to
-- range_to (99999999 the open end); a quantity of 0 takes the first tier.
create or replace function acc_tier_rate(p_company text, p_quotation text, p_line integer, p_grade text,
                                         p_order_type text, p_qty numeric)
returns table(unit_rate numeric, fixed_amount numeric, percent_price numeric, range_from numeric, range_to numeric)
language sql stable as $$
  with g as (
    select coalesce((select r.grade_type from acc_service_quotation_rate r
                      where r.company = p_company and r.quotation_no = p_quotation and r.line_no = p_line
                        and r.grade_type = coalesce(clean_key(p_grade), 'NON-BONDED') limit 1), 'NON-BONDED') as grade
  ), o as (
    select coalesce((select r.order_type from acc_service_quotation_rate r, g
                      where r.company = p_company and r.quotation_no = p_quotation and r.line_no = p_line
                        and r.grade_type = g.grade and r.order_type = coalesce(clean_key(p_order_type), '') limit 1),
                    '') as order_type
  )
  select r.unit_rate, r.fixed_amount, r.percent_price, r.range_from, r.range_to
    from acc_service_quotation_rate r, g, o
   where r.company = p_company and r.quotation_no = p_quotation and r.line_no = p_line
     and r.grade_type = g.grade and r.order_type = o.order_type
     and (p_qty > r.range_from and p_qty <= r.range_to or coalesce(p_qty, 0) <= 0 and r.range_from = 0)
   order by r.range_from
   limit 1
$$;

-- The share of a month that a part of it counts for: "DAYS" the days covered
-- over the month's days (unrounded: only the amount it prices is rounded),
-- "HALF_MTH" a half for up to 15 days and a whole above, "NA" (or none) the
-- whole month.
create or replace function acc_prorate(p_method text, p_from date, p_to date)
returns numeric
language sql immutable as $$
  select case
    when p_from is null or p_to is null or p_to < p_from then 0
    when clean_key(p_method) = 'DAYS' then
      (p_to - p_from + 1)::numeric
        / extract(day from date_trunc('month', p_from) + interval '1 month' - interval '1 day')
    when clean_key(p_method) = 'HALF_MTH' then
      case when p_to - p_from + 1 <= 15 then 0.5 else 1 end
    else 1 end
$$;

-- Days of a stay that fall in the period and after the free days: the stay
-- runs from p_stored_from to p_stored_till (inclusive); its first p_free days
-- are free.
create or replace function acc_billable_days(p_stored_from date, p_stored_till date, p_from date, p_to date,
                                             p_free numeric)
returns integer
language sql immutable as $$
  select greatest(0, least(p_stored_till, p_to)
                     - greatest(p_from, p_stored_from + coalesce(floor(p_free), 0)::integer) + 1)
$$;

-- Prices a measured quantity on a quotation line: the quantity times the
-- billing factor selects the tier; a fixed amount bills once, a percent of
-- price bills that share of p_base_value, a unit rate bills per unit; p_share
-- (a month's share, 1 for a whole one) scales the quantity; the line's
-- minimum charge is the least amount billed for a quantity above 0. The
-- quantity and rate keep their precision; only the amount is rounded, once,
-- in the quotation's currency. No row when the quotation has no tier for it.
create or replace function acc_line_price(p_company text, p_quotation text, p_line integer, p_grade text,
                                          p_order_type text, p_qty numeric, p_base_value numeric default 0,
                                          p_share numeric default 1)
returns table(bill_qty numeric, unit_rate numeric, amount numeric, minimum_applied boolean)
language plpgsql stable as $$
declare
  d acc_service_quotation_detail%rowtype;
  t record;
  v_qty numeric;
  v_bill_qty numeric;
  v_rate numeric;
  v_amount numeric;
  v_currency text := (select h.currency from acc_service_quotation h
                       where h.company = p_company and h.quotation_no = p_quotation);
begin
  select * into d from acc_service_quotation_detail x
   where x.company = p_company and x.quotation_no = p_quotation and x.line_no = p_line;
  if not found then
    return;
  end if;
  v_qty := coalesce(p_qty, 0) * coalesce(d.billing_factor, 1);
  select * into t from acc_tier_rate(p_company, p_quotation, p_line, p_grade, p_order_type, v_qty);
  if not found then
    return;
  end if;
  if t.fixed_amount is not null then
    v_bill_qty := coalesce(p_share, 1);
    v_rate := t.fixed_amount;
  elsif coalesce(t.percent_price, 0) > 0 then
    v_bill_qty := coalesce(p_share, 1);
    v_rate := coalesce(p_base_value, 0) * t.percent_price / 100;
  else
    v_bill_qty := v_qty * coalesce(p_share, 1);
    v_rate := coalesce(t.unit_rate, 0);
  end if;
  v_amount := money_round(v_bill_qty * v_rate, v_currency);
  if v_qty > 0 and coalesce(d.min_charge, 0) > v_amount then
    return query select 1::numeric, d.min_charge, money_round(d.min_charge, v_currency), true;
    return;
  end if;
  return query select v_bill_qty, v_rate, v_amount, false;
end $$;

-- The months (or parts of months) of a period.
create or replace function acc_period_months(p_from date, p_to date)
returns table(month_from date, month_to date)
language sql immutable as $$
  select greatest(m::date, p_from), least((m + interval '1 month' - interval '1 day')::date, p_to)
    from generate_series(date_trunc('month', p_from), date_trunc('month', p_to), interval '1 month') m
   where p_from <= p_to
$$;

-- The pallets a client stored in a period, with the stay of each, from the
-- stock history: a pallet arrived on the first day the history shows it (its
-- receipt, the receipt date of stock on it, a move or adjustment that put
-- stock on it) and stood until the day before it left (its last delivery, or
-- the move or adjustment that took its last stock off); a pallet still
-- holding stock stands until the period's end. A pallet in a bonded location
-- (where its stock stands, else where it stood last) counts as "BONDED".
create or replace function acc_storage_pallets(p_client text, p_from date, p_to date)
returns table(pallet_no text, grade text, stored_from date, stored_till date)
language sql stable as $$
  with arrivals as (
    select rd.pallet_no, rm.receipt_date as day
      from receipt_detail rd
      join receipt_master rm on rm.client = rd.client and rm.receipt_no = rd.receipt_no
     where rd.client = p_client and rd.status <> 'WAITING' and rm.receipt_date is not null
    union all
    -- Stock moved onto a pallet arrived on it with the move, not with its receipt.
    select s.pallet_no, coalesce((select min(m.moved_at)::date from stock_movement m
                                   where m.stock_id = s.stock_id and m.pallet_after = s.pallet_no
                                     and m.pallet_before is distinct from m.pallet_after),
                                 s.receipt_date, s.received_at::date)
      from stock s where s.client = p_client and s.pallet_no is not null
    union all
    select m.pallet_after, m.moved_at::date
      from stock_movement m
     where m.client = p_client and m.pallet_after is not null and m.qty_after > 0
       and m.pallet_after is distinct from m.pallet_before
  ), departures as (
    select dl.pallet_no, d.delivery_date as day
      from delivery_order d
      join delivery_order_line dl on dl.delivery_order_no = d.delivery_order_no
     where d.client = p_client and d.status <> 'CANCELLED' and dl.pallet_no is not null and d.delivery_date is not null
    union all
    select m.pallet_before, m.moved_at::date
      from stock_movement m
     where m.client = p_client and m.pallet_before is not null
       and (m.qty_after = 0 or m.pallet_after is distinct from m.pallet_before)
  ), standing as (
    select s.pallet_no, bool_or(l.bonded = 'Y') as bonded
      from stock s
      left join location l on l.warehouse = s.warehouse and l.location = s.location
     where s.client = p_client and s.qty > 0 and s.pallet_no is not null
     group by s.pallet_no
  ), stays as (
    select a.pallet_no, min(a.day) as stored_from,
           case when st.pallet_no is not null then p_to
                else (select max(x.day) from departures x where x.pallet_no = a.pallet_no) - 1 end as stored_till,
           coalesce(st.bonded, (select l.bonded = 'Y' from pallet p
                                  join location l on l.warehouse = p.warehouse and l.location = p.location
                                 where p.pallet_no = a.pallet_no)) as bonded
      from arrivals a
      left join standing st on st.pallet_no = a.pallet_no
     group by a.pallet_no, st.pallet_no, st.bonded
  )
  select s.pallet_no, case when s.bonded then 'BONDED' else 'NON-BONDED' end, s.stored_from, s.stored_till
    from stays s
   where s.stored_from <= p_to and s.stored_till >= p_from
$$;

-- The stock of each of a client's items on each day of a period, in its
-- loose unit, by the closing rule of the system services: the stock now,
-- less what was received after that day, plus what was delivered after it.
create or replace function acc_storage_item_days(p_client text, p_from date, p_to date)
returns table(day date, item_no text, qty numeric)
language sql stable as $$
  with moves as (
    select d.item_no, m.receipt_date as day, sum(d.qty) as net
      from receipt_detail d join receipt_master m on m.client = d.client and m.receipt_no = d.receipt_no
     where d.client = p_client and d.status <> 'WAITING' and m.receipt_date > p_from
     group by 1, 2
    union all
    select l.item_no, o.delivery_date, -sum(l.qty)
      from delivery_order_line l join delivery_order o on o.delivery_order_no = l.delivery_order_no
     where o.client = p_client and o.status <> 'CANCELLED' and o.delivery_date > p_from
     group by 1, 2
  ), items as (
    -- Each item's stock now less every move after the period's first day:
    -- its stock on that first day.
    select x.item_no, sum(x.qty) as first_day
      from (select s.item_no, s.qty from stock s where s.client = p_client
            union all
            select mv.item_no, -mv.net from moves mv) x
     group by x.item_no
  ), days as (
    select g::date as day from generate_series(p_from, p_to, interval '1 day') g
  ), net as (
    select dy.day, i.item_no, i.first_day, coalesce(sum(mv.net), 0) as net
      from days dy cross join items i
      left join moves mv on mv.item_no = i.item_no and mv.day = dy.day
     group by 1, 2, 3
  )
  select n.day, n.item_no, n.first_day + sum(n.net) over (partition by n.item_no order by n.day)
    from net n
$$;

-- What a storage line counts on each day of a period, in its rate's unit: a
-- line by the unit ("UNIT") in a unit other than a pallet counts the items
-- stored that day, each converted by its own packing, a part of a unit that
-- cannot be split counting as a whole one per item and day; any other line
-- counts the pallets stored that day past their first p_free days (times
-- its billing factor for area, volume or weight). Rows with an item name an
-- item stored without the rate's unit among its packings (qty null, the most
-- it held on a day in its loose unit): listed, never billed as pieces.
create or replace function acc_storage_counts(p_client text, p_from date, p_to date, p_method text, p_uom text,
                                              p_free numeric)
returns table(day date, grade text, qty numeric, item_no text, unit_uom text, unit_qty numeric)
language sql stable as $$
  with way as (
    select clean_key(p_method) = 'UNIT' and clean_key(p_uom) is not null
           and clean_key(p_uom) not in ('PLT', 'PALLET') as by_item,
           coalesce((select u.decimals = 'Y' from uom u where u.uom = clean_key(p_uom)), false) as splits
  ), held as (
    select i.day, i.item_no, i.qty, f.factor, l.packing as loose
      from way, acc_storage_item_days(p_client, p_from, p_to) i
      left join product_unit_factors(p_client) f on f.item_no = i.item_no and f.packing = clean_key(p_uom)
      left join product_unit_factors(p_client) l on l.item_no = i.item_no and l.loose
     where way.by_item and i.qty > 0
  )
  select g::date, st.grade, count(*)::numeric, null::text, null::text, null::numeric
    from way, acc_storage_pallets(p_client, p_from, p_to) st
   cross join lateral generate_series(greatest(p_from, st.stored_from + coalesce(floor(p_free), 0)::integer),
                                      least(p_to, st.stored_till), interval '1 day') g
   where not way.by_item
   group by 1, 2
  union all
  select h.day, 'NON-BONDED', sum(case when way.splits then h.qty / h.factor else ceil(h.qty / h.factor) end),
         null, null, null
    from held h, way where h.factor is not null
   group by h.day
  union all
  select null, 'NON-BONDED', null, h.item_no, h.loose, max(h.qty)
    from held h where h.factor is null
   group by h.item_no, h.loose
$$;

-- Why a line could not count an item in its rate's unit, as the
-- Billable Services Summary lists it.
create or replace function acc_unbilled_text(p_description text, p_item text, p_uom text, p_qty numeric,
                                             p_unit text)
returns text
language sql stable as $$
  select coalesce(p_description, '') || ': ' || p_item || ' ' || trim_scale(p_qty)::text || ' '
         || coalesce(p_unit, '') || ' not billed, '
         || case when clean_key(p_uom) in ('PLT', 'PALLET') then 'handled on no pallet'
                 else 'the item has no ' || coalesce(clean_key(p_uom), '') || ' packing' end
$$;

-- A storage line's listing of an item it could not count in its unit.
create or replace function acc_storage_unbilled(d acc_service_quotation_detail, p_date date, p_item text, p_unit text,
                                                p_qty numeric)
returns acc_charge_line
language sql stable as $$
  select row('STORAGE', null, p_date, d.billing_group, d.bill_code,
             acc_unbilled_text(coalesce(d.description, d.bill_code) || ', the most stored on a day', p_item,
                               d.billing_uom, p_qty, p_unit),
             d.billing_uom, null, null, null, p_item, p_unit, p_qty, 'NON-BONDED', 'RATE')::acc_charge_line
$$;

-- Storage charges of a period, counted by acc_storage_counts. Daily lines:
-- each day's count prices that day (tiers by the day's count); the days at
-- one rate make one line; the line's minimum charge tops the period up.
-- Monthly lines: the count on each month's last day, the month's share by
-- the line's prorate method. An item the line could not count is listed.
create or replace function acc_charges_storage(p_company text, p_quotation text, p_client text, p_from date,
                                               p_to date)
returns setof acc_charge_line
language plpgsql stable as $$
declare
  d acc_service_quotation_detail%rowtype;
  x record;
  p record;
  v_total numeric;
  v_min numeric;
  v_amount numeric;
  v_currency text := (select h.currency from acc_service_quotation h
                       where h.company = p_company and h.quotation_no = p_quotation);
begin
  for d in select * from acc_service_quotation_detail q
            where q.company = p_company and q.quotation_no = p_quotation and q.bill_type = 'STORAGE'
            order by q.line_no loop
    if coalesce(d.billing_period, 'DAILY') = 'DAILY' then
      v_total := 0;
      for x in
        with c as (
          select * from acc_storage_counts(p_client, p_from, p_to, d.billing_method, d.billing_uom, d.free_period)
        ), priced as (
          select c.grade, c.qty, t.unit_rate, t.fixed_amount
            from c
            cross join lateral acc_tier_rate(p_company, p_quotation, d.line_no, c.grade, null,
                                             c.qty * d.billing_factor) t
           where c.item_no is null
        )
        select pr.grade, coalesce(pr.fixed_amount, pr.unit_rate) as rate, pr.fixed_amount is not null as fixed,
               sum(case when pr.fixed_amount is not null then 1 else pr.qty * d.billing_factor end) as qty,
               null::text as item_no, null::text as unit_uom, null::numeric as unit_qty
          from priced pr
         group by 1, 2, 3
        union all
        select null, null, null, null, c.item_no, c.unit_uom, c.unit_qty from c where c.item_no is not null
         order by 5 nulls first, 1, 2 desc
      loop
        if x.item_no is not null then
          return next acc_storage_unbilled(d, p_to, x.item_no, x.unit_uom, x.unit_qty);
          continue;
        end if;
        v_amount := money_round(x.qty * x.rate, v_currency);
        v_total := v_total + v_amount;
        return next row('STORAGE', null, p_to, d.billing_group, d.bill_code,
                        coalesce(d.description, d.bill_code) || case when x.fixed then ' (fixed per day)' else '' end,
                        d.billing_uom, x.qty, x.rate, v_amount, null, d.billing_uom, x.qty,
                        x.grade, 'RATE')::acc_charge_line;
      end loop;
      v_min := money_round(coalesce(d.min_charge, 0), v_currency);
      if v_total > 0 and v_min > v_total then
        return next row('STORAGE', null, p_to, d.billing_group, d.bill_code,
                        'Minimum charge top-up ' || coalesce(d.description, d.bill_code), null,
                        1, v_min - v_total, v_min - v_total, null, null, null, null, 'TOPUP')::acc_charge_line;
      end if;
    else
      for p in
        with c as (
          select * from acc_storage_counts(p_client, p_from, p_to, d.billing_method, d.billing_uom, 0)
        )
        select m.month_from, m.month_to, c.grade, sum(c.qty) as qty, null::text as item_no, null::text as unit_uom,
               null::numeric as unit_qty
          from acc_period_months(p_from, p_to) m join c on c.day = m.month_to and c.item_no is null
         group by 1, 2, 3
        union all
        select null, null, null, null, c.item_no, c.unit_uom, c.unit_qty from c where c.item_no is not null
         order by 5 nulls first, 1, 3
      loop
        if p.item_no is not null then
          return next acc_storage_unbilled(d, p_to, p.item_no, p.unit_uom, p.unit_qty);
          continue;
        end if;
        for x in select * from acc_line_price(p_company, p_quotation, d.line_no, p.grade, null, p.qty, 0,
                                              acc_prorate(d.prorate_method, p.month_from, p.month_to)) loop
          return next row('STORAGE', null, p.month_to, d.billing_group, d.bill_code,
                          coalesce(d.description, d.bill_code) || ' ' || to_char(p.month_from, 'Mon YYYY')
                            || case when x.minimum_applied then ' (minimum charge)' else '' end,
                          d.billing_uom, x.bill_qty, x.unit_rate, x.amount, null,
                          case when clean_key(d.billing_method) = 'UNIT' then d.billing_uom else 'PLT' end, p.qty,
                          p.grade, case when x.minimum_applied then 'MINIMUM' else 'RATE' end)::acc_charge_line;
        end loop;
      end loop;
    end if;
  end loop;
end $$;

-- The documents a system line counts in a period, one row per line handled:
-- check-in the checked-in lines of the receipts, another warehouse task its
-- done tasks of that kind (each task a line of its works order), a line
-- without a task the lines of the period's delivery orders. Each row has its
-- document, order type, item, quantity in the item's loose unit and the
-- pallet it was handled on (a task's own pallet, else its stock's). The
-- documents billed on their own are left out of a period; p_doc takes that
-- one document alone.
create or replace function acc_system_handled(p_client text, p_task text, p_from date, p_to date,
                                              p_doc text default null)
returns table(doc text, order_type text, item_no text, qty numeric, pallet_no text)
language sql stable as $$
  select r.receipt_no, coalesce(r.receipt_type, ''), d.item_no, d.qty, d.pallet_no
    from receipt_master r
    join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no and d.status <> 'WAITING'
   where clean_key(p_task) = 'CHECK IN' and r.client = p_client
     and coalesce(r.checked_in_at::date, r.receipt_date) between p_from and p_to
     and r.status in ('PUTAWAY', 'CLOSED', 'COMPLETED')
     and (p_doc is null and not exists (select 1 from acc_billable_activity a
                                         where a.client = r.client and a.source = 'RECEIPT' and a.doc_ref = r.receipt_no)
          or r.receipt_no = p_doc)
  union all
  select w.works_order_no, coalesce(w.movement, ''), w.item_no, coalesce(w.qty_confirmed, w.qty),
         coalesce(w.from_pallet, s.pallet_no, w.to_pallet)
    from works_order_task w
    left join stock s on s.stock_id = w.stock_id
   where clean_key(p_task) is not null and clean_key(p_task) <> 'CHECK IN' and w.client = p_client and p_doc is null
     and w.status = 'DONE' and w.confirmed_at::date between p_from and p_to
     and w.movement = case clean_key(p_task) when 'PUT AWAY' then 'S' when 'PUTAWAY' then 'S' when 'PICK' then 'P'
                                             when 'REPLENISH' then 'R' when 'REPLENISHMENT' then 'R'
                                             else clean_key(p_task) end
  union all
  select d.delivery_order_no, coalesce(o.order_type, ''), l.item_no, l.qty, l.pallet_no
    from delivery_order d
    join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
    left join sales_order_master o on o.client = d.client and o.order_no = d.order_no
   where clean_key(p_task) is null and d.client = p_client and d.status <> 'CANCELLED'
     and d.delivery_date between p_from and p_to
     and coalesce(o.service_nonbillable, 'N') <> 'Y'
     and (p_doc is null and not exists (select 1 from acc_billable_activity a
                                         where a.client = d.client and a.source = 'SALESORDER' and a.doc_ref = d.order_no)
          or d.order_no = p_doc)
$$;

-- What a system line counts in a period, per order type, in its rate's unit:
-- by the billing method the documents ("RECEIPT", "DELIVERY") or their lines
-- ("ORDERLINE"); else by the rate's unit: a pallet unit ("PLT", "PALLET")
-- counts the distinct pallets each document handled; any other unit converts
-- each line's quantity by its item's own packing (product_unit_factors), a
-- part of a unit that cannot be split counting as a whole one on each line
-- (48 and 12 EA in cartons of 12 are 4 and 1 CTN; 13 EA are 2 CTN); no unit
-- counts the loose units. Rows with an item name what could not be counted
-- in the rate's unit (qty null): an item without that unit among its
-- packings, or lines without a pallet under a pallet unit, with their loose
-- quantity; they are listed, never billed as pieces.
create or replace function acc_system_quantities(p_client text, p_task text, p_method text, p_uom text,
                                                 p_from date, p_to date, p_doc text default null)
returns table(order_type text, qty numeric, item_no text, unit_uom text, unit_qty numeric)
language sql stable as $$
  with m as (
    select clean_key(p_method) as method, clean_key(p_uom) as uom,
           coalesce((select u.decimals = 'Y' from uom u where u.uom = clean_key(p_uom)), false) as splits
  ), h as (
    select h.*, f.factor, l.packing as loose,
           case when m.method in ('RECEIPT', 'DELIVERY', 'ORDERLINE') then 'COUNT'
                when m.uom in ('PLT', 'PALLET') then case when h.pallet_no is null then 'NONE' else 'PALLET' end
                when m.uom is null then 'LOOSE'
                when f.factor is null then 'NONE'
                else 'UNIT' end as way
      from acc_system_handled(p_client, p_task, p_from, p_to, p_doc) h
     cross join m
      left join product_unit_factors(p_client) f on f.item_no = h.item_no and f.packing = m.uom
      left join product_unit_factors(p_client) l on l.item_no = h.item_no and l.loose
     where h.qty > 0
  ), counted as (
    select h.order_type,
           case when m.method in ('RECEIPT', 'DELIVERY') then count(distinct h.doc)
                when m.method = 'ORDERLINE' then count(*)
                else 0 end::numeric as qty
      from h cross join m where h.way = 'COUNT' group by h.order_type, m.method
    union all
    select h.order_type, count(distinct h.pallet_no)::numeric from h where h.way = 'PALLET' group by h.order_type, h.doc
    union all
    select h.order_type, sum(h.qty) from h where h.way = 'LOOSE' group by h.order_type
    union all
    select h.order_type, sum(case when m.splits then h.qty / h.factor else ceil(h.qty / h.factor) end)
      from h cross join m where h.way = 'UNIT' group by h.order_type
  )
  select c.order_type, sum(c.qty), null::text, null::text, null::numeric
    from counted c group by c.order_type having sum(c.qty) > 0
  union all
  select h.order_type, null::numeric, h.item_no, h.loose, sum(h.qty)
    from h where h.way = 'NONE' group by h.order_type, h.item_no, h.loose
$$;

-- The charges of one system line of a quotation: each order type's count
-- priced (at the line's minimum charge when the count's amount falls short),
-- and each item it could not count in the rate's unit listed unpriced
-- (bill_qty null). p_doc: one document billed on its own, under p_source.
create or replace function acc_system_line_charges(p_company text, p_quotation text, p_line integer, p_client text,
                                                   p_from date, p_to date, p_source text, p_doc text default null,
                                                   p_trx_date date default null)
returns setof acc_charge_line
language plpgsql stable as $$
declare
  d record;
  q record;
  x record;
  v_descr text;
begin
  select * into d from acc_service_quotation_detail l
   where l.company = p_company and l.quotation_no = p_quotation and l.line_no = p_line;
  if not found then
    return;
  end if;
  for q in select * from acc_system_quantities(p_client, d.whse_task, d.billing_method, d.billing_uom, p_from, p_to, p_doc)
            order by 1, 3 loop
    v_descr := coalesce(d.description, d.bill_code)
               || case when p_doc is null then coalesce(' ' || nullif(q.order_type, ''), '') else '' end;
    if q.item_no is not null then
      return next row(p_source, p_doc, coalesce(p_trx_date, p_to), d.billing_group, d.bill_code,
                      acc_unbilled_text(v_descr, q.item_no, d.billing_uom, q.unit_qty, q.unit_uom),
                      d.billing_uom, null, null, null, q.item_no, q.unit_uom, q.unit_qty, 'NON-BONDED',
                      'RATE')::acc_charge_line;
      continue;
    end if;
    for x in select * from acc_line_price(p_company, p_quotation, d.line_no, 'NON-BONDED', q.order_type, q.qty) loop
      return next row(p_source, p_doc, coalesce(p_trx_date, p_to), d.billing_group, d.bill_code,
                      v_descr || case when x.minimum_applied then ' (minimum charge)' else '' end,
                      d.billing_uom, x.bill_qty, x.unit_rate, x.amount, null, d.billing_uom, q.qty,
                      'NON-BONDED', case when x.minimum_applied then 'MINIMUM' else 'RATE' end)::acc_charge_line;
    end loop;
  end loop;
end $$;

create or replace function acc_charges_system(p_company text, p_quotation text, p_client text, p_from date,
                                              p_to date)
returns setof acc_charge_line
language sql stable as $$
  select c.* from acc_service_quotation_detail l
   cross join lateral acc_system_line_charges(p_company, p_quotation, l.line_no, p_client, p_from, p_to, 'SYSTEM') c
   where l.company = p_company and l.quotation_no = p_quotation and l.bill_type = 'SYSTEM'
   order by l.line_no
$$;

-- Adhoc charges: the client's value-added activities of the period not yet
-- billed, priced by the quotation line of their bill code. An activity is
-- recorded in a unit of its own, with no item to convert it by: those in
-- the rate's unit (or in none) are billed; those in another unit are listed
-- with the reference as not billed, never added to the rate's unit.
create or replace function acc_charges_adhoc(p_company text, p_quotation text, p_client text, p_from date,
                                             p_to date)
returns setof acc_charge_line
language plpgsql stable as $$
declare
  v record;
  x record;
begin
  for v in
    select d.line_no, d.billing_group, d.bill_code, coalesce(d.description, d.bill_code) as description, d.billing_uom,
           a.ref_no, sum(a.qty) as qty, max(a.created_at)::date as trx_date,
           case when coalesce(clean_key(a.uom), clean_key(d.billing_uom)) is not distinct from clean_key(d.billing_uom)
                then null else clean_key(a.uom) end as other_unit
      from value_add_activity a
      join acc_service_quotation_detail d
        on d.company = p_company and d.quotation_no = p_quotation and d.bill_type = 'ADHOC' and d.bill_code = a.bill_code
     where a.client = p_client and a.created_at::date between p_from and p_to and a.completion = 'OK'
       and not exists (select 1 from acc_billable_activity b
                        where b.client = a.client and b.source = 'ADHOC' and b.doc_ref = a.ref_no
                          and b.bill_code = a.bill_code and b.debit_note is not null)
     group by d.line_no, d.billing_group, d.bill_code, d.description, d.billing_uom, a.ref_no, 9
     order by a.ref_no, d.line_no, 9 nulls first
  loop
    if v.other_unit is not null then
      return next row('ADHOC', v.ref_no, v.trx_date, v.billing_group, v.bill_code,
                      v.description || ': ' || v.ref_no || ' ' || trim_scale(v.qty) || ' ' || v.other_unit
                        || ' not billed, the rate is per ' || coalesce(v.billing_uom, 'unit'),
                      v.billing_uom, null, null, null, null, v.other_unit, v.qty, 'NON-BONDED', 'RATE')::acc_charge_line;
      continue;
    end if;
    for x in select * from acc_line_price(p_company, p_quotation, v.line_no, 'NON-BONDED', null, v.qty) loop
      return next row('ADHOC', v.ref_no, v.trx_date, v.billing_group, v.bill_code, v.description, v.billing_uom,
                      x.bill_qty, x.unit_rate, x.amount, null, v.billing_uom, v.qty, 'NON-BONDED',
                      case when x.minimum_applied then 'MINIMUM' else 'RATE' end)::acc_charge_line;
    end loop;
  end loop;
end $$;

-- Adhoc activities of the period whose bill code the quotation does not price.
create or replace function acc_adhoc_unpriced(p_company text, p_quotation text, p_client text, p_from date, p_to date)
returns integer
language sql stable as $$
  select count(*)::integer from value_add_activity a
   where a.client = p_client and a.created_at::date between p_from and p_to and a.completion = 'OK'
     and not exists (select 1 from acc_service_quotation_detail d
                      where d.company = p_company and d.quotation_no = p_quotation and d.bill_type = 'ADHOC'
                        and d.bill_code = a.bill_code)
$$;

-- Fixed fees: each fixed or flat line once per month of the period, a part
-- month by the line's prorate method.
create or replace function acc_charges_fixed(p_company text, p_quotation text, p_client text, p_from date,
                                             p_to date)
returns setof acc_charge_line
language plpgsql stable as $$
declare
  d record;
  m record;
  x record;
begin
  for d in select * from acc_service_quotation_detail l
            where l.company = p_company and l.quotation_no = p_quotation and l.bill_type in ('FIXED', 'FLAT')
            order by l.line_no loop
    for m in select * from acc_period_months(p_from, p_to) loop
      for x in select * from acc_line_price(p_company, p_quotation, d.line_no, 'NON-BONDED', null, 1, 0,
                                            acc_prorate(d.prorate_method, m.month_from, m.month_to)) loop
        return next row('FIXED', null, m.month_to, d.billing_group, d.bill_code,
                        coalesce(d.description, d.bill_code) || ' ' || to_char(m.month_from, 'Mon YYYY'),
                        d.billing_uom, x.bill_qty, x.unit_rate, x.amount, null, null, null, 'NON-BONDED',
                        case when x.minimum_applied then 'MINIMUM' else 'RATE' end)::acc_charge_line;
      end loop;
    end loop;
  end loop;
end $$;

-- Transport: the client's delivery orders (trips) of the period.
create or replace function acc_charges_transport(p_company text, p_quotation text, p_client text, p_from date,
                                                 p_to date)
returns setof acc_charge_line
language plpgsql stable as $$
declare
  d record;
  v_trips numeric;
  x record;
begin
  select count(distinct coalesce(t.load_ref, d.delivery_order_no)) into v_trips
    from delivery_order d left join truck_load_order t on t.delivery_order_no = d.delivery_order_no
   where d.client = p_client and d.status <> 'CANCELLED' and d.delivery_date between p_from and p_to;
  if coalesce(v_trips, 0) = 0 then
    return;
  end if;
  for d in select * from acc_service_quotation_detail l
            where l.company = p_company and l.quotation_no = p_quotation and l.bill_type = 'TRANSPORT'
            order by l.line_no loop
    for x in select * from acc_line_price(p_company, p_quotation, d.line_no, 'NON-BONDED', null, v_trips) loop
      return next row('TRANSPORT', null, p_to, d.billing_group, d.bill_code, coalesce(d.description, d.bill_code),
                      d.billing_uom, x.bill_qty, x.unit_rate, x.amount, null, 'TRIP', v_trips, 'NON-BONDED',
                      case when x.minimum_applied then 'MINIMUM' else 'RATE' end)::acc_charge_line;
    end loop;
  end loop;
end $$;

-- Why a reference may not take a computation of a service type for a period
-- (null when it may): the reference is processed, or the period of that type
-- is already computed in another reference or already billed in this one.
-- Serialises the billing computations of a client (every service type and
-- period, and the documents billed on their own) until the transaction ends:
-- taken before the check that a computation was already done, so a second
-- computation of the same client waits for the first and then sees what it
-- stored, never both storing the same charges.
create or replace function acc_billing_lock(p_client text)
returns void
language sql as $$
  select pg_advisory_xact_lock(hashtextextended('acc_billing:' || coalesce(p_client, ''), 0))
$$;

create or replace function acc_computation_refusal(p_client text, p_bill_ref text, p_type text, p_from date, p_to date)
returns text
language sql stable as $$
  select coalesce(
    (select 'Bill Reference have been processed.' from acc_billing_reference r
      where r.client = p_client and r.bill_ref = p_bill_ref and r.status <> 'WAITING'),
    (select 'Error! ' || p_type || ' of this period was computed in billing reference ' || c.bill_ref || '.'
       from acc_billing_computation c
      where c.client = p_client and c.service_type = p_type and c.bill_ref is distinct from p_bill_ref
        and c.date_from <= p_to and c.date_to >= p_from
      order by c.computed_at limit 1),
    (select 'Error! ' || p_type || ' of billing reference ' || p_bill_ref || ' has been billed in debit note '
            || a.debit_note || '.'
       from acc_billable_activity a
      where a.client = p_client and a.bill_ref = p_bill_ref and a.source = p_type and a.debit_note is not null
      limit 1))
$$;

-- What a computation says of the quantities it could not bill in their
-- rate's unit (empty when there are none).
create or replace function acc_unbilled_said(p_lines acc_charge_line[])
returns text
language sql stable as $$
  select coalesce((select ' ' || count_text(count(*), 'item') || ' not billed in the rate''s unit: see the summary.'
                     from unnest(p_lines) l where l.bill_qty is null having count(*) > 0), '')
$$;

-- Stores computed lines in a billing reference (numbered in the client's
-- warehouse series when none is given, made when it does not exist),
-- replacing the reference's unbilled lines of the same source, and records
-- the computation. Answers the reference.
create or replace function acc_activity_store(p_client text, p_bill_ref text, p_source text, p_from date, p_to date,
                                              p_company text, p_currency text, p_lines acc_charge_line[],
                                              p_doc_ref text default null)
returns text
language plpgsql as $$
declare
  v_ref  text := clean_key(p_bill_ref);
  v_user text := acting_user();
  v_line integer;
begin
  if v_ref is null then
    v_ref := pickers_next_number(pickers_series((select w.warehouse from get_client_warehouse(p_client) w
                                                  order by w.default_flag = 'Y' desc, w.warehouse limit 1)),
                                 'BILLING REF');
  end if;
  insert into acc_billing_reference (client, bill_ref, company, date_from, date_to, status, created_by)
  values (p_client, v_ref, p_company, p_from, p_to, 'WAITING', v_user)
  on conflict (client, bill_ref) do update
     set date_from = least(acc_billing_reference.date_from, excluded.date_from),
         date_to = greatest(acc_billing_reference.date_to, excluded.date_to),
         company = coalesce(acc_billing_reference.company, excluded.company);
  perform 1 from acc_billing_reference r where r.client = p_client and r.bill_ref = v_ref for update;
  delete from acc_billable_activity a
   where a.client = p_client and a.bill_ref = v_ref and a.source = p_source and a.debit_note is null
     and (p_doc_ref is null or a.doc_ref = p_doc_ref);
  delete from acc_unbilled_quantity u
   where u.client = p_client and u.bill_ref = v_ref and u.source = p_source
     and (p_doc_ref is null or u.doc_ref = p_doc_ref);
  select coalesce(max(a.line_no), 0) into v_line from acc_billable_activity a
   where a.client = p_client and a.bill_ref = v_ref;
  insert into acc_billable_activity (client, bill_ref, line_no, source, doc_ref, trx_date, billing_group, bill_code,
                                     description, bill_uom, bill_qty, currency, unit_rate, amount, item_no, unit_uom,
                                     unit_qty, grade, charge_kind, created_by)
  select p_client, v_ref, v_line + row_number() over (), l.source, coalesce(l.doc_ref, p_doc_ref), l.trx_date,
         l.billing_group, l.bill_code, l.description, l.bill_uom, l.bill_qty, p_currency, l.unit_rate, l.amount,
         l.item_no, l.unit_uom, l.unit_qty, l.grade, coalesce(l.charge_kind, 'RATE'), v_user
    from unnest(p_lines) l
   where l.bill_qty is not null;
  -- What could not be counted in its rate's unit is listed with the reference.
  insert into acc_unbilled_quantity (client, bill_ref, source, doc_ref, trx_date, billing_group, bill_code, description,
                                     bill_uom, item_no, unit_uom, unit_qty, created_by)
  select p_client, v_ref, l.source, coalesce(l.doc_ref, p_doc_ref), l.trx_date, l.billing_group, l.bill_code,
         l.description, l.bill_uom, l.item_no, l.unit_uom, l.unit_qty, v_user
    from unnest(p_lines) l
   where l.bill_qty is null;
  if p_doc_ref is null then
    insert into acc_billing_computation (client, bill_ref, service_type, date_from, date_to, lines, computed_by)
    values (p_client, v_ref, p_source, p_from, p_to, coalesce(array_length(p_lines, 1), 0), v_user)
    on conflict (client, bill_ref, service_type, date_from) do update
       set date_to = excluded.date_to, lines = excluded.lines, computed_by = excluded.computed_by, computed_at = now();
  end if;
  return v_ref;
end $$;

-- One service type's computation of a period into a billing reference. A
-- blank reference gets its number only when the computation bills something.
create or replace function acc_service_compute(p_client text, p_bill_ref text, p_service_type text, p_from date,
                                               p_to date, p_replace_adhoc boolean default true,
                                               p_ask_unpriced boolean default false)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type   text := clean_key(p_service_type);
  v_ref    text := clean_key(p_bill_ref);
  v_refuse text := client_refusal(v_client);
  q        record;
  v_lines  acc_charge_line[];
  v_total  numeric;
  v_missing integer;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_ref; return;
  end if;
  if p_from is null or p_to is null then
    return query select -1, 'Error! Billing period is required.'::text, ''::text, v_ref; return;
  end if;
  if p_from > p_to then
    return query select -1, 'Error! Billing Date From is after Billing Date To.'::text,
                        p_from || ' - ' || p_to, v_ref; return;
  end if;
  if v_type not in ('STORAGE', 'SYSTEM', 'ADHOC', 'FIXED', 'TRANSPORT') or v_type is null then
    return query select -1, 'Error! Unknown service type.'::text, coalesce(p_service_type, ''), v_ref; return;
  end if;
  select * into q from acc_active_quotation(v_client, p_from);
  if not found then
    return query select -1, 'Error! No active quotation for the client on ' || to_char(p_from, 'DD Mon YYYY') || '.',
                        v_client, v_ref; return;
  end if;
  perform acc_billing_lock(v_client);
  if v_ref is not null then
    perform 1 from acc_billing_reference r where r.client = v_client and r.bill_ref = v_ref for update;
  end if;
  v_refuse := acc_computation_refusal(v_client, v_ref, v_type, p_from, p_to);
  if v_refuse is not null then
    return query select -1, v_refuse, v_type, v_ref; return;
  end if;
  if v_type = 'ADHOC' and p_ask_unpriced then
    v_missing := acc_adhoc_unpriced(q.company, q.quotation_no, v_client, p_from, p_to);
    if v_missing > 0 then
      return query select -100, count_text(v_missing, 'adhoc activity', 'adhoc activities')
                                || case when v_missing = 1 then ' has' else ' have' end || ' no rate in quotation ' || q.quotation_no
                                || case when v_missing = 1 then ' and is not billed' else ' and are not billed' end, 'ADHOC'::text, v_ref;
      return;
    end if;
  end if;
  v_lines := array(select c from (
      select * from acc_charges_storage(q.company, q.quotation_no, v_client, p_from, p_to) where v_type = 'STORAGE'
      union all
      select * from acc_charges_system(q.company, q.quotation_no, v_client, p_from, p_to) where v_type = 'SYSTEM'
      union all
      select * from acc_charges_adhoc(q.company, q.quotation_no, v_client, p_from, p_to) where v_type = 'ADHOC'
      union all
      select * from acc_charges_fixed(q.company, q.quotation_no, v_client, p_from, p_to) where v_type = 'FIXED'
      union all
      select * from acc_charges_transport(q.company, q.quotation_no, v_client, p_from, p_to) where v_type = 'TRANSPORT'
    ) c);
  if coalesce(array_length(v_lines, 1), 0) = 0 then
    return query select 1, 'No billable ' || v_type || ' activity for the period.', to_char(p_from, 'DD Mon YYYY')
                            || ' - ' || to_char(p_to, 'DD Mon YYYY'), v_ref;
    return;
  end if;
  if v_type = 'ADHOC' and not p_replace_adhoc and v_ref is not null then
    -- Keep the adhoc lines already in the reference: add only what is new.
    v_lines := array(select l from unnest(v_lines) l
                      where not exists (select 1 from acc_billable_activity a
                                         where a.client = v_client and a.bill_ref = v_ref and a.source = 'ADHOC'
                                           and a.doc_ref is not distinct from l.doc_ref and a.bill_code = l.bill_code));
  end if;
  select coalesce(sum(l.amount), 0) into v_total from unnest(v_lines) l;
  v_ref := acc_activity_store(v_client, v_ref, v_type, p_from, p_to, q.company, q.currency, v_lines);
  return query select 0, v_type || ' computed: '
                         || count_text((select count(*)::integer from unnest(v_lines) l where l.bill_qty is not null), 'line')
                         || ', ' || money_text(v_total, q.currency) || ' ' || coalesce(q.currency, '') || '.'
                         || acc_unbilled_said(v_lines),
                      'Billing reference ' || v_ref, v_ref;
end $$;

-- The computation calls of the billing screens. The user argument is not
-- trusted: the acting user comes from the session.
create or replace function acc_billable_service_calculate(p_client text, p_bill_ref text, p_service_type text,
                                                          p_from date, p_to date, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text)
language sql as $$
  select * from acc_service_compute(p_client, p_bill_ref, p_service_type, p_from, p_to)
$$;

-- Adhoc: p_ask 'Y' answers -100 (a question) when activities of the period
-- have no rate; 'N' bills the priced ones. p_replace 'Y' replaces the
-- reference's unbilled adhoc lines; 'N' adds only new ones.
create or replace function acc_service_adhoc_update(p_client text, p_bill_ref text, p_service_type text,
                                                    p_from date, p_to date, p_user_id text default null,
                                                    p_ask text default 'Y', p_replace text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text)
language sql as $$
  select * from acc_service_compute(p_client, p_bill_ref, coalesce(clean_key(p_service_type), 'ADHOC'), p_from, p_to,
                                    coalesce(clean_key(p_replace), 'Y') = 'Y', coalesce(clean_key(p_ask), 'Y') = 'Y')
$$;

create or replace function acc_service_flat_charge_update(p_client text, p_bill_ref text, p_service_type text,
                                                          p_from date, p_to date, p_user_id text default null,
                                                          p_flag1 text default 'Y', p_flag2 text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text)
language sql as $$
  select * from acc_service_compute(p_client, p_bill_ref, 'FIXED', p_from, p_to)
$$;

create or replace function acc_billable_transport_calculate(p_client text, p_bill_ref text, p_service_type text,
                                                            p_from date, p_to date, p_user_id text default null,
                                                            p_flag1 text default 'Y', p_flag2 text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text)
language sql as $$
  select * from acc_service_compute(p_client, p_bill_ref, 'TRANSPORT', p_from, p_to)
$$;

-- Closing stock of each of the client's items on the day before the period:
-- the stock now, less what was received since, plus what was delivered since.
-- Figures of every warehouse and item: not for a user whose group is limited
-- to some (row_limits_refusal).
create or replace function util_movements_history_closing_qty_update(p_client text, p_from date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
  v_day    date := p_from - 1;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  return query select * from refusal_row(row_limits_refusal('Closing quantities'));
  if found then return; end if;
  if p_from is null then
    return query select * from status_row(-1, 'Error! Billing period is required.'); return;
  end if;
  delete from acc_stock_closing c where c.client = v_client and c.closing_date = v_day;
  insert into acc_stock_closing (client, item_no, closing_date, qty, pallets)
  select v_client, i.item_no, v_day, greatest(0, coalesce(s.qty, 0) - coalesce(r.qty, 0) + coalesce(d.qty, 0)),
         coalesce(s.pallets, 0)
    from (select s.item_no from stock s where s.client = v_client
          union select d.item_no from receipt_detail d join receipt_master m on m.client = d.client and m.receipt_no = d.receipt_no
                                   where d.client = v_client and m.receipt_date >= p_from
          union select l.item_no from delivery_order_line l join delivery_order o on o.delivery_order_no = l.delivery_order_no
                                   where o.client = v_client and o.delivery_date >= p_from) i
    left join (select s.item_no, sum(s.qty) as qty, count(distinct s.pallet_no)::integer as pallets from stock s
                where s.client = v_client group by s.item_no) s on s.item_no = i.item_no
    left join (select d.item_no, sum(d.qty) as qty from receipt_detail d
                 join receipt_master m on m.client = d.client and m.receipt_no = d.receipt_no
                where d.client = v_client and m.receipt_date >= p_from and d.status <> 'WAITING' group by d.item_no) r
           on r.item_no = i.item_no
    left join (select l.item_no, sum(l.qty) as qty from delivery_order_line l
                 join delivery_order o on o.delivery_order_no = l.delivery_order_no
                where o.client = v_client and o.delivery_date >= p_from and o.status <> 'CANCELLED' group by l.item_no) d
           on d.item_no = i.item_no;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Closing quantities updated.', count_text(v_count, 'item'));
end $$;

-- The billing reference a document's activities go to: the client's latest
-- open one (none: a new one is numbered when they are stored).
create or replace function acc_open_bill_ref(p_client text)
returns text
language sql stable as $$
  select r.bill_ref from acc_billing_reference r
   where r.client = p_client and r.status = 'WAITING'
   order by r.created_at desc, r.bill_ref desc
   limit 1
$$;

-- Prices one checked-in receipt ("RECEIPT": the quotation's check-in lines)
-- or one closed sales order ("SALESORDER": its outbound lines without a
-- warehouse task) into the client's open billing reference, replacing its
-- unbilled lines there. A document the period's system computation already
-- counted is refused, so nothing is billed twice.
create or replace function acc_document_bill(p_kind text, p_client text, p_doc text, p_date date, p_count integer)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  q       record;
  d       record;
  v_lines acc_charge_line[] := array[]::acc_charge_line[];
  v_ref   text;
  v_total numeric;
begin
  perform acc_billing_lock(p_client);
  select c.bill_ref into v_ref from acc_billing_computation c
   where c.client = p_client and c.service_type = 'SYSTEM' and p_date between c.date_from and c.date_to
   limit 1;
  if v_ref is not null then
    return query select * from status_row(-1, 'Error! Billed with the SYSTEM services of billing reference ' || v_ref || '.',
                                          p_doc);
    return;
  end if;
  select * into q from acc_active_quotation(p_client, p_date);
  if not found then
    return query select * from status_row(1, 'Billable activities recorded; no active quotation prices them.',
                                          format('%s of %s.', count_text(p_count, 'activity', 'activities'), p_doc));
    return;
  end if;
  for d in select * from acc_service_quotation_detail l
            where l.company = q.company and l.quotation_no = q.quotation_no and l.bill_type = 'SYSTEM'
              and case when p_kind = 'RECEIPT' then clean_key(l.whse_task) = 'CHECK IN' else clean_key(l.whse_task) is null end
            order by l.line_no loop
    v_lines := v_lines || array(select c from acc_system_line_charges(q.company, q.quotation_no, d.line_no, p_client,
                                                                      '-infinity'::date, 'infinity'::date, p_kind,
                                                                      p_doc, p_date) c);
  end loop;
  if coalesce(array_length(v_lines, 1), 0) = 0 then
    return query select * from status_row(1, 'Billable activities recorded; no quotation line prices them.',
                                          format('%s of %s.', count_text(p_count, 'activity', 'activities'), p_doc));
    return;
  end if;
  delete from acc_billable_activity a
   where a.client = p_client and a.source = p_kind and a.doc_ref = p_doc and a.debit_note is null
     and exists (select 1 from acc_billing_reference r where r.client = a.client and r.bill_ref = a.bill_ref
                    and r.status = 'WAITING');
  v_ref := acc_activity_store(p_client, acc_open_bill_ref(p_client), p_kind, p_date, p_date, q.company, q.currency,
                              v_lines, p_doc);
  select coalesce(sum(l.amount), 0) into v_total from unnest(v_lines) l;
  return query select * from status_row(0, 'Billable activities computed.',
                                        format('%s of %s billed in %s: %s.%s',
                                               (select count(*) from unnest(v_lines) l where l.bill_qty is not null),
                                               p_doc, v_ref, money_text(v_total, q.currency),
                                               acc_unbilled_said(v_lines)));
end $$;
