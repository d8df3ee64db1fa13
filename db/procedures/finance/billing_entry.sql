-- The billable activity screen's reads and changes: the checks before a
-- computation, the activity pages, manual lines and deletions, the debit note
-- made from a billing reference, and closing and reopening a reference.

-- The client's quotation in force on the day (a billing period's start, or
-- today): its days to expiry are counted from today, the server's date, so
-- that "expires in 15 days" is true when it is read; a quotation in force on
-- the day that has ended since says so. A refusal when none is in force.
create or replace function client_quotation_validity_check(p_user_id text, p_client text, p_date date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, day_to_expiry integer)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
  v_day    date := coalesce(p_date, current_date);
  q record;
  v_days integer;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), 0; return;
  end if;
  select * into q from acc_active_quotation(v_client, v_day);
  if not found then
    return query select -1, 'Error! No active quotation for client ' || v_client || '.',
                        'Date ' || to_char(v_day, 'DD Mon YYYY'), 0;
    return;
  end if;
  v_days := q.valid_till - current_date;
  return query select 0, 'Quotation ' || q.quotation_no
                         || case when v_days < 0 then ' expired on ' || to_char(q.valid_till, 'DD Mon YYYY') || '.'
                                 when v_days = 0 then ' expires today.' when v_days = 1 then ' expires tomorrow.'
                                 else ' expires in ' || v_days || ' days.' end,
                      'Valid till ' || to_char(q.valid_till, 'DD Mon YYYY')
                      || case when v_day <> current_date then '; in force on ' || to_char(v_day, 'DD Mon YYYY') || '.'
                              else '.' end,
                      v_days;
end $$;

-- The charge lines of a service type in the client's quotation in force on
-- the day (or the quotation named).
create or replace function acc_service_charge_info_get(p_company text, p_client text, p_quotation text,
                                                       p_status text, p_service_type text, p_date date)
returns table(billing_group text, bill_code text, calculate_method text, trx_date_type text, billing_period text,
              billing_method text)
language sql stable as $$
  select d.billing_group, d.bill_code, d.calculate_method, d.trx_date_type, d.billing_period, d.billing_method
    from acc_service_quotation q
    join acc_service_quotation_detail d on d.company = q.company and d.quotation_no = q.quotation_no
   where q.client = clean_key(p_client)
     and (clean_key(p_company) is null or q.company = clean_key(p_company))
     and (clean_key(p_quotation) is null or q.quotation_no = clean_key(p_quotation))
     and q.status = coalesce(clean_key(p_status), 'ACTIVE')
     and coalesce(p_date, current_date) between q.valid_from and q.valid_till
     and (d.bill_type = clean_key(p_service_type)
          or clean_key(p_service_type) = 'FIXED' and d.bill_type = 'FLAT')
     and (select client_refusal(clean_key(p_client))) is null
   order by d.line_no
$$;

-- An open billing reference of the client with unbilled activities: a
-- question (status 1) before a new one is numbered.
create or replace function open_bill_ref_check(p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select 1, 'Billing reference ' || r.bill_ref || ' of client ' || r.client || ' is still open.',
         'Create a new billing reference?'
    from acc_billing_reference r
   where r.client = clean_key(p_client) and r.status = 'WAITING'
     and exists (select 1 from acc_billable_activity a
                  where a.client = r.client and a.bill_ref = r.bill_ref and a.debit_note is null)
     and (select client_refusal(clean_key(p_client))) is null
   order by r.created_at desc
   limit 1
$$;

-- Receipts not yet checked in and sales orders not yet closed up to the day,
-- of the warehouses the group may work in: a question (status 1) before
-- computing.
create or replace function open_order_check(p_client text, p_date date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
  v_receipts integer;
  v_orders integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  select count(*) into v_receipts from receipt_master r
   where r.client = v_client and r.receipt_date <= coalesce(p_date, current_date)
     and r.status in ('DATA ENTRY', 'ASN ENTRY', 'WAITING', 'RECEIVING')
     and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw));
  select count(*) into v_orders from sales_order_master o
   where o.client = v_client and o.order_date <= coalesce(p_date, current_date)
     and o.status not in ('CLOSED', 'CANCELLED', 'DELETED')
     and (coalesce(trim(o.warehouse), '') = '' or o.warehouse in (select aw from acting_warehouses() aw));
  if v_receipts + v_orders = 0 then
    return query select * from status_row(0, 'No open orders.'); return;
  end if;
  return query select * from status_row(1, 'There are open orders up to ' || to_char(coalesce(p_date, current_date), 'DD Mon YYYY') || '.',
                                        count_text(v_receipts, 'receipt') || ' and ' || count_text(v_orders, 'sales order') || ' are open. Continue?');
end $$;

-- A service type computed before for an overlapping period: -80000 (a
-- question) while its lines are unbilled, -1 once a debit note billed them.
create or replace function billable_activity_computed_check(p_user_id text, p_client text, p_service_type text,
                                                            p_from date, p_to date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_type   text := clean_key(p_service_type);
  c record;
begin
  return query select * from refusal_row(client_refusal(v_client));
  if found then return; end if;
  select x.bill_ref, x.date_from, x.date_to,
         exists (select 1 from acc_billable_activity a where a.client = x.client and a.bill_ref = x.bill_ref
                    and a.source = x.service_type and a.debit_note is not null) as billed
    into c
    from acc_billing_computation x
   where x.client = v_client and x.service_type = v_type and x.date_from <= p_to and x.date_to >= p_from
   order by billed desc, x.computed_at desc
   limit 1;
  if not found then
    return query select * from status_row(0, 'Not computed before.'); return;
  end if;
  if c.billed then
    return query select * from status_row(-1, 'Error! Billed before.', 'Billing reference ' || c.bill_ref || ', '
                                          || to_char(c.date_from, 'DD Mon YYYY') || ' - ' || to_char(c.date_to, 'DD Mon YYYY'));
    return;
  end if;
  return query select * from status_row(-80000, 'Computed before - Continue?',
                                        'Billing reference ' || c.bill_ref || ', ' || to_char(c.date_from, 'DD Mon YYYY')
                                        || ' - ' || to_char(c.date_to, 'DD Mon YYYY'));
end $$;

-- One page of a client's activities of a billing reference (the client's
-- latest reference with activities when none is named). A line is "BILLED"
-- once a debit note bills it; otherwise it has its reference's status. With
-- a line number: that line only. The six trailing columns carry the
-- reference's values and the last page number on every row.
create or replace function acc_billable_activity_get(p_client text, p_status text, p_bill_ref text,
                                                     p_line_no numeric default null, p_page numeric default 1,
                                                     p_page_size numeric default 20)
returns table(selected text, doc_ref text, source text, line_no integer, trx_date text, billing_group text,
              bill_code text, description text, bill_uom text, bill_qty numeric, currency text, unit_rate numeric,
              amount numeric, item_no text, activity_id bigint, unit_uom text, unit_qty numeric,
              bill_ref text, debit_note text, date_from text, date_to text, status text, last_page integer)
language sql stable as $$
  with r as (
    select x.* from acc_billing_reference x
     where x.client = clean_key(p_client)
       and (clean_key(p_bill_ref) is null and exists (select 1 from acc_billable_activity a
                                                      where a.client = x.client and a.bill_ref = x.bill_ref)
            or x.bill_ref = clean_key(p_bill_ref))
       and (select client_refusal(clean_key(p_client))) is null
     order by x.created_at desc, x.bill_ref desc
     limit 1
  ), a as (
    select t.*, case when t.debit_note is not null then 'BILLED' else r.status end as line_status
      from acc_billable_activity t join r on r.client = t.client and r.bill_ref = t.bill_ref
  ), f as (
    select a.*, count(*) over () as n from a
     where a.line_status = coalesce(clean_key(p_status), 'WAITING')
       and (p_line_no is null or a.line_no = p_line_no)
  ), sz as (
    select greatest(1, coalesce(round(p_page_size), 20))::integer as size
  ), nr as (
    select f.*, row_number() over (order by f.line_no) as rn,
           greatest(1, ceil(f.n::numeric / sz.size))::integer as pages, sz.size
      from f cross join sz
  )
  -- (a minimum-charge top-up is an amount alone, as the summary prints
  -- it: no unit, quantity or rate, for it handled nothing)
  select nr.selected, nr.doc_ref, nr.source, nr.line_no, to_char(nr.trx_date, 'YYYY-MM-DD'), nr.billing_group,
         nr.bill_code, nr.description,
         case when nr.charge_kind is distinct from 'TOPUP' then nr.bill_uom end,
         case when nr.charge_kind is distinct from 'TOPUP' then nr.bill_qty end, nr.currency,
         case when nr.charge_kind is distinct from 'TOPUP' then nr.unit_rate end, nr.amount, nr.item_no,
         nr.activity_id, nr.unit_uom, nr.unit_qty, r.bill_ref,
         coalesce((select string_agg(d.debit_note, ', ' order by d.debit_note) from acc_debit_note d
                    where d.client = r.client and d.bill_ref = r.bill_ref), r.debit_note, nr.debit_note),
         to_char(r.date_from, 'YYYY-MM-DD'), to_char(r.date_to, 'YYYY-MM-DD'), r.status, nr.pages
    from nr cross join r
   where p_line_no is not null
      or nr.rn > (greatest(1, least(coalesce(trunc(p_page), 1)::integer, nr.pages)) - 1) * nr.size
         and nr.rn <= greatest(1, least(coalesce(trunc(p_page), 1)::integer, nr.pages)) * nr.size
   order by nr.line_no
$$;

-- The fields of one activity line (by its row ID, else by its line number
-- among the client's lines of that source document).
create or replace function acc_billable_activity_line_get(p_client text, p_doc_ref text, p_line_no numeric,
                                                          p_activity_id text default null)
returns table(billing_group text, bill_code text, bill_uom text, bill_description text, "Currency" text,
              bill_qty numeric, unit_rate numeric, "Item_No" text, unit_uom text, unit_qty numeric)
language sql stable as $$
  select a.billing_group, a.bill_code, a.bill_uom, a.description, a.currency, a.bill_qty, a.unit_rate, a.item_no,
         a.unit_uom, a.unit_qty
    from acc_billable_activity a
   where a.client = clean_key(p_client)
     and case when clean_text(p_activity_id) ~ '^[0-9]+$' then a.activity_id = clean_text(p_activity_id)::bigint
              else a.line_no = p_line_no and a.doc_ref is not distinct from clean_key(p_doc_ref) end
     and (select client_refusal(clean_key(p_client))) is null
   order by a.activity_id desc
   limit 1
$$;

-- Saves a manual activity line (new when neither line number nor row ID is
-- given; a blank reference is numbered). Only while the reference is
-- "WAITING" and the line unbilled. The amount is quantity times rate.
create or replace function acc_billable_activity_update(p_client text, p_bill_ref text, p_doc_ref text,
    p_line_no numeric, p_billing_group text, p_bill_code text, p_description text, p_bill_uom text,
    p_bill_qty numeric, p_currency text, p_unit_rate numeric, p_item_no text, p_unit_uom text, p_unit_qty numeric,
    p_status text, p_user_id text, p_spare text, p_activity_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bill_ref text, "Line_No" integer)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_bill_ref);
  v_refuse text := client_refusal(v_client);
  v_user   text := acting_user();
  r        acc_billing_reference%rowtype;
  a        acc_billable_activity%rowtype;
  q        record;
  v_line   integer;
  v_date   date := current_date;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_ref, null::integer; return;
  end if;
  if clean_key(p_bill_code) is null then
    return query select -1, 'Error! Billable Service Code is required.'::text, ''::text, v_ref, null::integer; return;
  end if;
  if p_bill_qty is null or p_bill_qty < 0 or p_unit_rate is null or p_unit_rate < 0 then
    return query select -1, 'Error! Quantity and Unit Rate must be 0 or more.'::text, ''::text, v_ref, null::integer;
    return;
  end if;
  if clean_text(p_activity_id) is not null or p_line_no is not null then
    select * into a from acc_billable_activity t
     where t.client = v_client
       and case when clean_text(p_activity_id) ~ '^[0-9]+$' then t.activity_id = clean_text(p_activity_id)::bigint
                else t.bill_ref = v_ref and t.line_no = p_line_no end
     for update;
    if not found then
      return query select -1, 'Error! Activity line not found.'::text, coalesce(p_line_no::text, ''), v_ref,
                          null::integer;
      return;
    end if;
    v_ref := a.bill_ref;
  end if;
  if v_ref is not null then
    select * into r from acc_billing_reference x where x.client = v_client and x.bill_ref = v_ref for update;
    if found and r.status <> 'WAITING' then
      return query select -1, 'Bill Reference is CLOSED.'::text, 'Amendment not allowed.'::text, v_ref, null::integer;
      return;
    end if;
  end if;
  if a.activity_id is not null then
    if a.debit_note is not null then
      return query select -1, 'Error! The line has been billed.'::text, a.debit_note, v_ref, a.line_no; return;
    end if;
    -- A line the computation priced from the quotation is in the
    -- quotation's currency: another one would relabel its rate.
    v_refuse := currency_change_refusal('line ' || a.line_no, a.currency, coalesce(clean_key(p_currency), a.currency),
                                        a.source <> 'MANUAL');
    if v_refuse is not null then
      return query select -1, v_refuse, 'A line priced from the quotation keeps its currency.'::text, v_ref, a.line_no;
      return;
    end if;
    update acc_billable_activity t
       set doc_ref = clean_key(p_doc_ref), billing_group = clean_key(p_billing_group), bill_code = clean_key(p_bill_code),
           description = clean_text(p_description), bill_uom = clean_key(p_bill_uom), bill_qty = p_bill_qty,
           currency = coalesce(clean_key(p_currency), t.currency), unit_rate = p_unit_rate,
           amount = money_round(p_bill_qty * p_unit_rate, coalesce(clean_key(p_currency), t.currency)), item_no = clean_key(p_item_no), unit_uom = clean_key(p_unit_uom),
           unit_qty = p_unit_qty, updated_by = v_user, updated_at = now()
     where t.activity_id = a.activity_id;
    return query select 0, 'Line ' || a.line_no || ' saved.', ''::text, v_ref, a.line_no;
    return;
  end if;
  -- A new line is dated in its reference's billing period: today while the
  -- period runs, its last day once it is over (its first before it starts),
  -- so that it is billed, priced and reported with the period it is for. A
  -- line typed without a currency is in the quotation's of that date, as the
  -- debit note bills it.
  if r.client is not null then
    v_date := least(greatest(current_date, r.date_from), r.date_to);
  end if;
  select * into q from acc_active_quotation(v_client, v_date);
  if v_ref is null or r.client is null then
    v_ref := acc_activity_store(v_client, v_ref, 'MANUAL', current_date, current_date, q.company,
                                coalesce(clean_key(p_currency), q.currency), array[]::acc_charge_line[], 'NONE');
  end if;
  select coalesce(max(t.line_no), 0) + 1 into v_line from acc_billable_activity t
   where t.client = v_client and t.bill_ref = v_ref;
  insert into acc_billable_activity (client, bill_ref, line_no, source, doc_ref, trx_date, billing_group, bill_code,
                                     description, bill_uom, bill_qty, currency, unit_rate, amount, item_no, unit_uom,
                                     unit_qty, created_by)
  values (v_client, v_ref, v_line, 'MANUAL', clean_key(p_doc_ref), v_date, clean_key(p_billing_group),
          clean_key(p_bill_code), clean_text(p_description), clean_key(p_bill_uom), p_bill_qty,
          coalesce(clean_key(p_currency), q.currency), p_unit_rate,
          money_round(p_bill_qty * p_unit_rate, coalesce(clean_key(p_currency), q.currency)), clean_key(p_item_no),
          clean_key(p_unit_uom), p_unit_qty,
          v_user);
  return query select 0, 'Line ' || v_line || ' added.', ''::text, v_ref, v_line;
end $$;

-- Deletes one unbilled line (line number or row ID), or with neither every
-- unbilled line of the reference (and the reference when nothing is left).
create or replace function acc_billable_activity_delete(p_client text, p_bill_ref text, p_line_no numeric,
                                                        p_user_id text default null, p_activity_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_bill_ref);
  v_refuse text := client_refusal(v_client);
  r        acc_billing_reference%rowtype;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  select * into r from acc_billing_reference x where x.client = v_client and x.bill_ref = v_ref for update;
  if not found then
    return query select * from status_row(-1, 'Error! Billing Reference not found.', coalesce(v_ref, '')); return;
  end if;
  if r.status <> 'WAITING' then
    return query select * from status_row(-1, 'Bill Reference is CLOSED.', 'Deletion not allowed.'); return;
  end if;
  if p_line_no is null and clean_text(p_activity_id) is null then
    delete from acc_billable_activity a where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null;
    get diagnostics v_count = row_count;
    delete from acc_billing_computation c
     where c.client = v_client and c.bill_ref = v_ref
       and not exists (select 1 from acc_billable_activity a where a.client = v_client and a.bill_ref = v_ref
                          and a.source = c.service_type);
    delete from acc_billing_reference x
     where x.client = v_client and x.bill_ref = v_ref
       and not exists (select 1 from acc_billable_activity a where a.client = v_client and a.bill_ref = v_ref);
    return query select * from status_row(0, count_text(v_count, 'activity', 'activities') || ' of ' || v_ref || ' deleted.'); return;
  end if;
  delete from acc_billable_activity a
   where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
     and case when clean_text(p_activity_id) ~ '^[0-9]+$' then a.activity_id = clean_text(p_activity_id)::bigint
              else a.line_no = p_line_no end;
  get diagnostics v_count = row_count;
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! Line not found or billed.', coalesce(p_line_no::text, '')); return;
  end if;
  return query select * from status_row(0, 'Line ' || coalesce(p_line_no::text, '') || ' deleted.');
end $$;

-- Deletes one unbilled activity row of an open reference.
create or replace function acc_billable_activity_row_delete(p_activity_id numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  a acc_billable_activity%rowtype;
  v_refuse text;
begin
  select * into a from acc_billable_activity t where t.activity_id = p_activity_id for update;
  if not found then
    return query select * from status_row(-1, 'Error! Activity not found.', coalesce(p_activity_id::text, '')); return;
  end if;
  v_refuse := client_refusal(a.client);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if a.debit_note is not null
     or exists (select 1 from acc_billing_reference r where r.client = a.client and r.bill_ref = a.bill_ref
                   and r.status <> 'WAITING') then
    return query select * from status_row(-1, 'Error! Activity is billed or its reference closed.', a.bill_ref); return;
  end if;
  delete from acc_billable_activity t where t.activity_id = a.activity_id;
  return query select * from status_row(0, 'Activity deleted.');
end $$;

-- The client's billing set-up in its quotation in force: with the client
-- alone, one row per billing group; with a billing group, its bill codes
-- (with a bill code: that code's billing units), each with the unit rate for
-- the quantity p_qty (0 when none is given).
create or replace function acc_billing_code_get(p_client text, p_billing_group text default null,
                                                p_bill_code text default null, p_qty numeric default null)
returns table(billing_group text, bill_code text, billing_uom text, description text, unit_rate numeric)
language sql stable as $$
  select distinct d.billing_group, null::text, null::text, null::text, null::numeric
    from acc_active_quotation(clean_key(p_client), current_date) q
    join acc_service_quotation_detail d on d.company = q.company and d.quotation_no = q.quotation_no
   where clean_key(p_billing_group) is null and d.billing_group is not null
     and (select client_refusal(clean_key(p_client))) is null
  union all
  select * from (
    select distinct on (d.bill_code, d.billing_uom)
           d.billing_group, d.bill_code, d.billing_uom, coalesce(d.description, d.bill_code),
           coalesce(t.fixed_amount, t.unit_rate)
      from acc_active_quotation(clean_key(p_client), current_date) q
      join acc_service_quotation_detail d on d.company = q.company and d.quotation_no = q.quotation_no
      left join lateral acc_tier_rate(q.company, q.quotation_no, d.line_no, 'NON-BONDED', null,
                                      coalesce(p_qty, 0) * d.billing_factor) t on true
     where d.billing_group = clean_key(p_billing_group)
       and (clean_key(p_bill_code) is null or d.bill_code = clean_key(p_bill_code))
       and (select client_refusal(clean_key(p_client))) is null
     order by d.bill_code, d.billing_uom, d.line_no) x
  order by 1, 2, 3
$$;

-- The unit rate of a bill code on a day for a quantity, from the client's
-- quotation in force that day, with what the quotation says of the code: its
-- billing unit, its tax type and that type's rate in the quotation's company
-- on the day (null when the type has none). A rate is in the quotation's
-- currency: asked for in another one (p_currency, a document's), it is
-- converted at the stored exchange rate of the day (exchange_rate_between)
-- and rate_note says so with the rate; with no stored rate unit_rate is null
-- and rate_note says why, so no rate is ever offered under another currency.
create or replace function acc_bill_code_rate_get(p_client text, p_billing_group text, p_bill_code text, p_date date,
                                                  p_qty numeric default null, p_currency text default null)
returns table(unit_rate numeric, "Description" text, currency text, quoted_rate numeric, quoted_currency text,
              exchange_rate numeric, billing_uom text, tax_type text, gst_rate numeric, rate_note text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_day  date := coalesce(p_date, current_date);
  v_want text := clean_key(p_currency);
  r      record;
  v_x    numeric;
  v_stored record;
begin
  if (select client_refusal(clean_key(p_client))) is not null then
    return;
  end if;
  select coalesce(t.fixed_amount, t.unit_rate) as rate, d.bill_code as code, d.description, q.currency,
         q.quotation_no, q.company,
         d.billing_uom, coalesce(d.tax_type, x.tax_type) as tax_type
    into r
    from acc_active_quotation(clean_key(p_client), v_day) q
    join acc_service_quotation_detail d on d.company = q.company and d.quotation_no = q.quotation_no
    left join acc_trx_code x on x.company = d.company and x.trx_code = d.bill_code
    cross join lateral acc_tier_rate(q.company, q.quotation_no, d.line_no, 'NON-BONDED', null,
                                     coalesce(p_qty, 0) * d.billing_factor) t
   where d.bill_code = clean_key(p_bill_code)
     and (clean_key(p_billing_group) is null or d.billing_group = clean_key(p_billing_group))
   order by d.line_no
   limit 1;
  if not found then
    return;
  end if;
  unit_rate := r.rate; "Description" := r.description; quoted_rate := r.rate; quoted_currency := r.currency;
  billing_uom := r.billing_uom; tax_type := r.tax_type;
  currency := coalesce(r.currency, v_want);
  gst_rate := (select t.tax_rate from acc_tax_rate t
                where t.company = r.company and t.tax_type = r.tax_type and t.valid_from <= v_day
                order by t.valid_from desc limit 1);
  if v_want is not null and r.currency is not null and v_want <> r.currency and r.rate is not null then
    currency := v_want;
    v_x := exchange_rate_between(clean_key(p_client), r.currency, v_want, v_day);
    if v_x is null then
      unit_rate := null;
      rate_note := 'The rate of ' || r.code || ' is ' || r.rate || ' ' || r.currency || ' (' || r.quotation_no
                   || '), and no exchange rate from ' || r.currency || ' to ' || v_want || ' is stored for '
                   || to_char(v_day, 'DD Mon YYYY') || ': type the rate in ' || v_want || '.';
    else
      exchange_rate := v_x;
      unit_rate := trim_scale(round(r.rate * v_x, greatest(4, scale(r.rate))));
      select s.from_c, s.to_c, s.rate into v_stored from exchange_rate_stored(clean_key(p_client), r.currency, v_want, v_day) s;
      rate_note := 'The rate of ' || r.code || ' is ' || r.rate || ' ' || r.currency || ' (' || r.quotation_no
                   || '): at 1 ' || v_stored.from_c || ' = ' || trim_scale(v_stored.rate) || ' ' || v_stored.to_c
                   || ' it is ' || unit_rate || ' ' || v_want || '.';
    end if;
  end if;
  return next;
end $$;

-- Why a company may not bill a client's billing reference (sqlmsg, sqlmsg2);
-- no row when it may, or when the client has no reference of that name. A
-- reference is billed by its own company, or, when it names none, by the
-- company of the client's quotation in force when its period starts.
create or replace function acc_billing_reference_company_refusal(p_company text, p_client text, p_bill_ref text)
returns table(sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select 'Error! Billing Reference ' || r.bill_ref || ' is not billed by company ' || coalesce(clean_key(p_company), '')
           || '.',
         coalesce('It is billed by company ' || o.owner || '.', 'No quotation of the client prices it.')
    from acc_billing_reference r
    cross join lateral (select coalesce(r.company, (select q.company
                                                      from acc_active_quotation(r.client, coalesce(r.date_from, current_date)) q))
                                 as owner) o
   where r.client = clean_key(p_client) and r.bill_ref = clean_key(p_bill_ref)
     and o.owner is distinct from clean_key(p_company)
$$;

-- The party a company bills for a client: the client itself when it is an
-- active debtor ("AR" trade partner) of the company, else the debtor that
-- the client's latest debit note of the company is billed to; with its name,
-- address, contact and payment term (the debtor's own, else its entity's).
-- No row when the client has none (or the acting user may not work on it).
create or replace function acc_client_bill_to(p_company text, p_client text)
returns table(bill_to text, billto_name text, street text, building text, street3 text, town text, state text,
              country text, post_code text, contact_person text, payment_term text)
language sql stable as $$
  select t.partner_id, e.entity_name, e.street, e.building, e.street3, e.town, e.state, e.country, e.post_code,
         e.contact_person, coalesce(t.payment_term, e.payment_term)
    from acc_trade_partner t
    join entity e on e.entity_code = t.partner_id
   where t.company = clean_key(p_company) and t.partner_type = 'AR' and t.active_flag = 'Y'
     and (t.partner_id = clean_key(p_client)
          or t.partner_id = (select d.bill_to from acc_debit_note d
                              where d.company = t.company and d.client = clean_key(p_client) and d.bill_to is not null
                                and exists (select 1 from acc_trade_partner x
                                             where x.company = d.company and x.partner_id = d.bill_to
                                               and x.partner_type = 'AR' and x.active_flag = 'Y')
                              order by d.dn_date desc, d.created_at desc, d.debit_note desc
                              limit 1))
     and (select client_refusal(clean_key(p_client))) is null
   order by t.partner_id = clean_key(p_client) desc
   limit 1
$$;

-- Makes the debit notes of a billing reference in one transaction: every
-- unbilled activity becomes a line, taxed at the rate of its bill code's tax
-- type on the note's date, the header carries the totals (the sums of the
-- stored lines), and the activities and the reference keep the debit note's
-- number. A note is of one currency: the activities of each currency (one
-- without a currency is in the quotation's) make a note of their own, with
-- their figures as they were priced, the quotation's currency first; the
-- reference keeps the first note's number. The notes belong to the
-- reference's billing company (the company of the quotation that priced it
-- when the reference names none); another company is refused. A quotation's
-- least total is a minimum of the client's billed total in a calendar month
-- (the month the reference's period starts in), in the quotation's
-- currency: only what the client's notes of that company, month and
-- currency leave short of it is billed, once, as a top-up line under the
-- bill code of the note's largest line (of the run's first activity when the
-- run bills nothing in that currency, on a note of its own). The notes are
-- billed to the client's bill-to party (acc_client_bill_to) with its name,
-- address and payment term, as a note entered for the client is; a client
-- the company has no debtor for is refused, since a note billed to no debtor
-- is never offered for payment. A header's GST rate is the rate of its
-- largest line.
create or replace function acc_dn_service_create(p_company text, p_client text, p_bill_ref text,
                                                 p_user_id text default null)
returns table(debit_note text, "Status" text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_client  text := clean_key(p_client);
  v_ref     text := clean_key(p_bill_ref);
  v_refuse  text := client_refusal(v_client);
  v_user    text := acting_user();
  r         acc_billing_reference%rowtype;
  q         record;
  v_party   record;
  v_msg     text;
  v_msg2    text;
  v_dn      text;
  v_notes   text[] := '{}';
  v_said    text[] := '{}';
  v_currency text;
  v_month   date;
  v_short   numeric;
  v_top     record;
  v_untaxed text;
  v_lines   integer;
  v_total   numeric;
  v_series  text;
begin
  if v_refuse is not null then
    return query select null::text, null::text, -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  if v_company is null or not exists (select 1 from company c where c.company = v_company) then
    return query select null::text, null::text, -1, 'Error! Invalid Company.'::text, coalesce(p_company, ''); return;
  end if;
  select * into r from acc_billing_reference x where x.client = v_client and x.bill_ref = v_ref for update;
  if not found then
    return query select null::text, null::text, -1, 'Error! Billing Reference not found.'::text, coalesce(v_ref, '');
    return;
  end if;
  select * into q from acc_active_quotation(v_client, coalesce(r.date_from, current_date));
  select x.sqlmsg, x.sqlmsg2 into v_msg, v_msg2 from acc_billing_reference_company_refusal(v_company, v_client, v_ref) x;
  if found then
    return query select r.debit_note, r.status, -1, v_msg, v_msg2;
    return;
  end if;
  if not exists (select 1 from acc_billable_activity a where a.client = v_client and a.bill_ref = v_ref
                    and a.debit_note is null) then
    return query select r.debit_note, r.status, -1, 'Error! No activity to bill.'::text, v_ref; return;
  end if;
  perform 1 from acc_billable_activity a where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
     for update;
  select string_agg(distinct coalesce(a.bill_code, '(none)'), ', ') into v_untaxed
    from acc_billable_activity a
    left join acc_trx_code t on t.company = v_company and t.trx_code = a.bill_code and t.trx_type = 'AR'
   where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
     and (t.trx_code is null
          or t.tax_type is not null and not exists (select 1 from tax_rate_bill_code_get(v_company, a.bill_code)));
  if v_untaxed is not null then
    return query select r.debit_note, r.status, -1,
                        'Error! Bill codes without an AR code or a tax rate of company ' || v_company || ': ' || v_untaxed
                          || '.',
                        'Set them up (bill codes, company tax rates) and generate again.'::text;
    return;
  end if;
  select * into v_party from acc_client_bill_to(v_company, v_client);
  if not found then
    return query select r.debit_note, r.status, -1,
                        'Error! Client ' || v_client || ' has no bill-to party of company ' || v_company || '.',
                        'Make the client a debtor of the company (trade partners) or enter its first debit note '
                          || 'to its bill-to party.';
    return;
  end if;
  v_series := pickers_series((select w.warehouse from get_client_warehouse(v_client) w
                              order by w.default_flag = 'Y' desc, w.warehouse limit 1));
  v_month := date_trunc('month', coalesce(r.date_from, current_date))::date;
  for v_currency in
    select c.currency from (select distinct coalesce(a.currency, q.currency) as currency from acc_billable_activity a
                             where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
                            union
                            select q.currency where q.min_total is not null) c
     order by c.currency is not distinct from q.currency desc, c.currency
  loop
    -- What the month's notes in the quotation's currency, this one's lines
    -- among them, leave short of its minimum.
    v_short := null;
    if q.min_total is not null and v_currency is not distinct from q.currency then
      v_short := money_round(q.min_total
                   - (select coalesce(sum(l.amount), 0)
                        from acc_debit_note d
                        left join acc_billing_reference b on b.client = d.client and b.bill_ref = d.bill_ref
                        join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note
                       where d.company = v_company and d.client = v_client
                         and d.currency is not distinct from v_currency
                         and date_trunc('month', coalesce(b.date_from, d.dn_date))::date = v_month)
                   - (select coalesce(sum(money_round(a.amount, v_currency)), 0) from acc_billable_activity a
                       where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
                         and coalesce(a.currency, q.currency) is not distinct from v_currency), v_currency);
      continue when v_short <= 0 and not exists (select 1 from acc_billable_activity a
                                                  where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
                                                    and coalesce(a.currency, q.currency) is not distinct from v_currency);
    end if;
    v_dn := pickers_next_number(v_series, 'DEBIT NOTE');
    insert into acc_debit_note (company, debit_note, client, bill_ref, dn_date, bill_to, billto_name, street, building,
                                street3, town, state, country, post_code, contact_person, payment_term, currency, status,
                                created_by)
    values (v_company, v_dn, v_client, v_ref, current_date, v_party.bill_to, v_party.billto_name, v_party.street,
            v_party.building, v_party.street3, v_party.town, v_party.state, v_party.country, v_party.post_code,
            v_party.contact_person, v_party.payment_term, v_currency, 'DATA ENTRY', v_user);
    insert into acc_debit_note_line (company, debit_note, line_no, billing_group, bill_code, description, uom, qty,
                                     unit_rate, amount, tax_rate, tax_amount, activity_id)
    select v_company, v_dn, row_number() over (order by a.line_no), a.billing_group, a.bill_code, a.description,
           a.bill_uom, a.bill_qty, a.unit_rate, money_round(a.amount, v_currency),
           coalesce((select t.tax_rate from tax_rate_bill_code_get(v_company, a.bill_code) t), 0), 0, a.activity_id
      from acc_billable_activity a
     where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
       and coalesce(a.currency, q.currency) is not distinct from v_currency;
    get diagnostics v_lines = row_count;
    if v_short > 0 then
      select l.billing_group, l.bill_code, l.uom, l.tax_rate into v_top
        from acc_debit_note_line l where l.company = v_company and l.debit_note = v_dn
       order by l.amount desc, l.line_no limit 1;
      if not found then
        select a.billing_group, a.bill_code, a.bill_uom as uom,
               coalesce((select t.tax_rate from tax_rate_bill_code_get(v_company, a.bill_code) t), 0) as tax_rate
          into v_top
          from acc_billable_activity a
         where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
         order by a.line_no limit 1;
      end if;
      insert into acc_debit_note_line (company, debit_note, line_no, billing_group, bill_code, description, uom, qty,
                                       unit_rate, amount, tax_rate, tax_amount)
      values (v_company, v_dn, v_lines + 1, v_top.billing_group, v_top.bill_code,
              'Minimum billing top-up (quotation ' || q.quotation_no || ', ' || to_char(v_month, 'Mon YYYY') || ')',
              null, 1, v_short, v_short, v_top.tax_rate, 0);
      v_lines := v_lines + 1;
    end if;
    update acc_debit_note d
       set gst_rate = (select l.tax_rate from acc_debit_note_line l where l.company = v_company and l.debit_note = v_dn
                        order by l.amount desc, l.line_no limit 1)
     where d.company = v_company and d.debit_note = v_dn;
    perform acc_debit_note_totals(v_company, v_dn);
    select d.grand_total into v_total from acc_debit_note d where d.company = v_company and d.debit_note = v_dn;
    v_notes := v_notes || v_dn;
    v_said := v_said || (count_text(v_lines, 'line') || ', total ' || money_text(v_total, v_currency) || ' ' || coalesce(v_currency, ''));
  end loop;
  update acc_billable_activity a set debit_note = l.debit_note, selected = 'N', updated_by = v_user, updated_at = now()
    from acc_debit_note_line l
   where a.client = v_client and a.bill_ref = v_ref and a.debit_note is null
     and l.company = v_company and l.debit_note = any (v_notes) and l.activity_id = a.activity_id;
  update acc_billing_reference x set debit_note = v_notes[1], company = coalesce(x.company, v_company)
   where x.client = v_client and x.bill_ref = v_ref;
  -- The documents billed on their own carry the debit note from now on.
  -- each the note (or notes, one per currency) that billed its activities.
  update receipt_master m set debit_note = b.notes
    from (select a.doc_ref, string_agg(distinct a.debit_note, ', ') as notes from acc_billable_activity a
           where a.client = v_client and a.debit_note = any (v_notes) and a.source = 'RECEIPT'
           group by a.doc_ref) b
   where m.client = v_client and m.receipt_no = b.doc_ref;
  update sales_order_master o set debit_note = b.notes
    from (select a.doc_ref, string_agg(distinct a.debit_note, ', ') as notes from acc_billable_activity a
           where a.client = v_client and a.debit_note = any (v_notes) and a.source = 'SALESORDER'
           group by a.doc_ref) b
   where o.client = v_client and o.order_no = b.doc_ref;
  if cardinality(v_notes) = 1 then
    return query select v_notes[1], r.status, 0, 'Debit Note ' || v_notes[1] || ' generated.', v_said[1];
  else
    return query select array_to_string(v_notes, ', '), r.status, 0,
                        'Debit Notes ' || array_to_string(v_notes, ', ') || ' generated, one for each currency.',
                        array_to_string(array(select v_notes[i] || ': ' || v_said[i]
                                                from generate_subscripts(v_notes, 1) i order by i), '; ');
  end if;
end $$;

-- Closes an open billing reference.
create or replace function acc_billable_activity_bill_ref_close(p_company text, p_client text, p_bill_ref text,
                                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, "SQLmsgs" text, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_bill_ref);
  v_refuse text := client_refusal(v_client);
  r        acc_billing_reference%rowtype;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  select * into r from acc_billing_reference x where x.client = v_client and x.bill_ref = v_ref for update;
  if not found then
    return query select -1, 'Error! Billing Reference not found.'::text, coalesce(v_ref, ''), null::text; return;
  end if;
  if r.status <> 'WAITING' then
    return query select -1, 'Error! Billing Reference is not open.'::text, r.status, r.status; return;
  end if;
  update acc_billing_reference x set status = 'CLOSED', closed_by = acting_user(), closed_at = now()
   where x.client = v_client and x.bill_ref = v_ref;
  return query select 0, 'Billing Reference ' || v_ref || ' closed.', ''::text, 'CLOSED'::text;
end $$;

-- Reopens a closed billing reference under the authorisation another user
-- gave moments ago on this connection (checked again here and used once);
-- the authoriser is recorded.
create or replace function acc_billable_activity_bill_ref_reopen(p_company text, p_client text, p_bill_ref text,
                                                                 p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_bill_ref);
  v_refuse text := client_refusal(v_client);
  v_user   text := acting_user();
  r        acc_billing_reference%rowtype;
  v_log    bigint;
  v_auth   text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  select * into r from acc_billing_reference x where x.client = v_client and x.bill_ref = v_ref for update;
  if not found then
    return query select -1, 'Error! Billing Reference not found.'::text, coalesce(v_ref, ''), null::text; return;
  end if;
  if r.status = 'WAITING' then
    return query select -1, 'Error! Billing Reference is open.'::text, r.status, r.status; return;
  end if;
  select t.log_id, t.authoriser into v_log, v_auth from approval_take('acc_billable_activity_bill_ref_reopen') t;
  if v_log is null then
    return query select -1, 'Invalid Authorisation. Unable to reopen billable activities'::text,
                        coalesce(approval_approver_refusal('acc_billable_activity_bill_ref_reopen'),
                                 'Another user must authorise the reopening.'), r.status;
    return;
  end if;
  insert into acc_bill_ref_reopen_use (log_id, client, bill_ref) values (v_log, v_client, v_ref);
  update acc_billing_reference x
     set status = 'WAITING', reopened_by = v_user, reopen_authoriser = v_auth, reopened_at = now()
   where x.client = v_client and x.bill_ref = v_ref;
  return query select 0, 'Billing Reference ' || v_ref || ' reopened.', 'Authorised by ' || v_auth, 'WAITING'::text;
end $$;

-- "BILLREF": company p1, client p2, reference text p3.
create or replace function popup_bill_ref_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(bill_ref text, status text, date_from text, date_to text, debit_note text)
language sql stable as $$
  select r.bill_ref, r.status, to_char(r.date_from, 'YYYY-MM-DD'), to_char(r.date_to, 'YYYY-MM-DD'),
         coalesce(n.notes, r.debit_note)
    from acc_billing_reference r
    left join lateral (select string_agg(d.debit_note, ', ' order by d.debit_note) as notes from acc_debit_note d
                        where d.client = r.client and d.bill_ref = r.bill_ref) n on true
   where r.client = clean_key(p2)
     and (clean_key(p1) is null or r.company is null or r.company = clean_key(p1))
     and r.bill_ref ilike coalesce(clean_key(p3), '') || '%'
     and (select client_refusal(clean_key(p2))) is null
   order by r.created_at desc, r.bill_ref desc
$$;

-- "BILLABLE": the client's source documents waiting for billing: checked-in
-- receipts and closed sales orders without a debit note, of the warehouses
-- the group may work in.
create or replace function popup_billable_doc_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(doc_ref text, doc_type text, doc_date text, status text)
language sql stable as $$
  select x.doc_ref, x.doc_type, to_char(x.doc_date, 'YYYY-MM-DD'), x.status from (
    select r.receipt_no as doc_ref, 'RECEIPT'::text as doc_type, r.receipt_date as doc_date, r.status
      from receipt_master r
     where r.client = clean_key(p1) and r.status in ('PUTAWAY', 'CLOSED', 'COMPLETED') and r.debit_note is null
       and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
    union all
    select o.order_no, 'SALESORDER', o.order_date, o.status
      from sales_order_master o
     where o.client = clean_key(p1) and o.status = 'CLOSED' and o.debit_note is null
       and coalesce(o.service_nonbillable, 'N') <> 'Y'
       and (coalesce(trim(o.warehouse), '') = '' or o.warehouse in (select aw from acting_warehouses() aw))
  ) x
  where x.doc_ref ilike coalesce(clean_key(p2), '') || '%'
    and (select client_refusal(clean_key(p1))) is null
  order by x.doc_date desc, x.doc_ref
$$;
