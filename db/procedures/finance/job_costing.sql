-- Job costing: what outside providers charge for an inbound job (a receipt)
-- or an outbound job (a truck load), and the client's job rates.

-- The client's rate for a service, provider and unit in force on a day (the
-- one that ends soonest; a rate without end date last); null without one.
create or replace function job_rate_in_force(p_client text, p_provider text, p_code text, p_uom text, p_day date)
returns numeric
language sql stable as $$
  select r.unit_rate from job_rate_detail r
   where r.client = p_client and r.service_code = p_code
     and r.service_provider is not distinct from p_provider
     and r.uom is not distinct from p_uom
     and (r.valid_from is null or r.valid_from <= p_day)
     and (r.valid_till is null or r.valid_till >= p_day)
   order by r.valid_till nulls last, r.line_no
   limit 1
$$;

create or replace function job_cost_detail_get(p_client text, p_job_no text, p_job_type text)
returns table(line_no integer, service_code text, service_provider text, job_date text, uom text, qty numeric,
              unit_rate numeric, amount numeric, tax_rate numeric, tax numeric, total numeric, invoice_no text,
              invoice_date text)
language sql stable as $$
  select j.line_no, j.service_code, j.service_provider, to_char(j.job_date, 'YYYY-MM-DD'), j.uom, j.qty, j.unit_rate,
         j.amount, j.tax_rate, j.tax, j.amount + j.tax, j.invoice_no, to_char(j.invoice_date, 'YYYY-MM-DD')
    from job_cost_detail j
   where j.client = clean_key(p_client) and j.job_no = clean_key(p_job_no) and j.job_type = clean_key(p_job_type)
     and (select client_refusal(clean_key(p_client))) is null
   order by j.line_no
$$;

create or replace function job_rate_detail_get(p_client text)
returns table(line_no integer, service_code text, service_provider text, valid_from text, uom text, unit_rate numeric,
              valid_till text)
language sql stable as $$
  select r.line_no, r.service_code, r.service_provider, to_char(r.valid_from, 'YYYY-MM-DD'), r.uom, r.unit_rate,
         to_char(r.valid_till, 'YYYY-MM-DD')
    from job_rate_detail r
   where r.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
   order by r.line_no
$$;

-- Saves a cost line (a new one without line number). The amount is quantity
-- times unit rate and the tax the tax rate's share of it, both rounded by
-- money_round; an invoice date is kept only with an invoice reference.
-- A line saved without a unit rate takes the client's rate for the service,
-- provider and unit in force on the job's date; with none it is refused in
-- words, never stored at 0.00 (a rate of 0 typed is the user's).
create or replace function job_cost_detail_update(p_client text, p_job_type text, p_job_no text, p_line_no numeric,
    p_job_date date, p_service_code text, p_service_provider text, p_uom text, p_qty numeric, p_unit_rate numeric,
    p_amount numeric, p_tax_rate numeric, p_tax numeric, p_invoice_no text, p_invoice_date date,
    p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type   text := clean_key(p_job_type);
  v_no     text := clean_key(p_job_no);
  v_refuse text := client_refusal(v_client);
  v_line   integer;
  v_amount numeric;
  v_tax    numeric;
  v_rate   numeric := p_unit_rate;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if v_type is null or v_type not in ('INBOUND', 'OUTBOUND') then
    return query select * from status_row(-1, 'Invalid Job Type.', coalesce(p_job_type, '')); return;
  end if;
  if v_no is null then
    return query select * from status_row(-1, 'Error! Job Reference is required.'); return;
  end if;
  if v_type = 'INBOUND' and not exists (select 1 from receipt_master r where r.client = v_client and r.receipt_no = v_no)
     or v_type = 'OUTBOUND' and not exists (select 1 from truck_load t where t.load_ref = v_no) then
    return query select * from status_row(-1, 'Error! Job Reference not found.', v_no); return;
  end if;
  if clean_key(p_service_code) is null then
    return query select * from status_row(-1, 'Error! Service Code is required.'); return;
  end if;
  if coalesce(p_qty, 0) < 0 or coalesce(p_unit_rate, 0) < 0 or coalesce(p_tax_rate, 0) < 0 then
    return query select * from status_row(-1, 'Error! Quantity, Unit Rate and Tax Rate must be 0 or more.'); return;
  end if;
  if v_rate is null then
    v_rate := job_rate_in_force(v_client, clean_key(p_service_provider), clean_key(p_service_code), clean_key(p_uom),
                                coalesce(p_job_date, current_date));
    if v_rate is null then
      return query select * from status_row(-1,
        'Error! No rate for ' || clean_key(p_service_code) || coalesce(' of ' || clean_key(p_service_provider), '')
        || coalesce(' in ' || clean_key(p_uom), '') || ' on ' || to_char(coalesce(p_job_date, current_date), 'DD Mon YYYY') || '.',
        'Type the unit rate (0 for no charge).');
      return;
    end if;
  end if;
  v_amount := money_round(coalesce(p_qty, 0) * v_rate);
  v_tax := money_round(v_amount * coalesce(p_tax_rate, 0) / 100);
  if p_line_no is null then
    select coalesce(max(j.line_no), 0) + 1 into v_line from job_cost_detail j
     where j.client = v_client and j.job_type = v_type and j.job_no = v_no;
  else
    v_line := p_line_no::integer;
    perform 1 from job_cost_detail j
     where j.client = v_client and j.job_type = v_type and j.job_no = v_no and j.line_no = v_line for update;
    if not found then
      return query select * from status_row(-1, 'Error! Cost line not found.', v_line::text); return;
    end if;
  end if;
  insert into job_cost_detail (client, job_type, job_no, line_no, job_date, service_code, service_provider, uom, qty,
                               unit_rate, amount, tax_rate, tax, invoice_no, invoice_date, created_by)
  values (v_client, v_type, v_no, v_line, p_job_date, clean_key(p_service_code), clean_key(p_service_provider),
          clean_key(p_uom), coalesce(p_qty, 0), v_rate, v_amount, coalesce(p_tax_rate, 0), v_tax,
          clean_text(p_invoice_no), case when clean_text(p_invoice_no) is not null then p_invoice_date end, acting_user())
  on conflict (client, job_type, job_no, line_no) do update
     set job_date = excluded.job_date, service_code = excluded.service_code,
         service_provider = excluded.service_provider, uom = excluded.uom, qty = excluded.qty,
         unit_rate = excluded.unit_rate, amount = excluded.amount, tax_rate = excluded.tax_rate, tax = excluded.tax,
         invoice_no = excluded.invoice_no, invoice_date = excluded.invoice_date,
         updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Cost line ' || v_line || ' saved.');
end $$;

create or replace function job_cost_detail_delete(p_client text, p_job_type text, p_job_no text, p_line_no numeric,
                                                  p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from job_cost_detail j
   where j.client = v_client and j.job_type = clean_key(p_job_type) and j.job_no = clean_key(p_job_no)
     and j.line_no = p_line_no;
  if not found then
    return query select * from status_row(-1, 'Error! Cost line not found.', coalesce(p_line_no::text, '')); return;
  end if;
  return query select * from status_row(0, 'Cost line deleted.');
end $$;

-- Saves a job rate (a new one without line number), valid till the date.
create or replace function job_rate_detail_update(p_client text, p_valid_from date, p_line_no numeric,
    p_service_code text, p_service_provider text, p_uom text, p_unit_rate numeric, p_valid_till date,
    p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
  v_line   integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if clean_key(p_service_code) is null then
    return query select * from status_row(-1, 'Error! Service Code is required.'); return;
  end if;
  if coalesce(p_unit_rate, 0) < 0 then
    return query select * from status_row(-1, 'Error! Unit Rate must be 0 or more.'); return;
  end if;
  if p_line_no is null then
    select coalesce(max(r.line_no), 0) + 1 into v_line from job_rate_detail r where r.client = v_client;
  else
    v_line := p_line_no::integer;
    perform 1 from job_rate_detail r where r.client = v_client and r.line_no = v_line for update;
    if not found then
      return query select * from status_row(-1, 'Error! Rate line not found.', v_line::text); return;
    end if;
  end if;
  insert into job_rate_detail (client, line_no, service_code, service_provider, uom, unit_rate, valid_till, created_by)
  values (v_client, v_line, clean_key(p_service_code), clean_key(p_service_provider), clean_key(p_uom),
          coalesce(p_unit_rate, 0), p_valid_till, acting_user())
  on conflict (client, line_no) do update
     set service_code = excluded.service_code, service_provider = excluded.service_provider, uom = excluded.uom,
         unit_rate = excluded.unit_rate, valid_till = excluded.valid_till, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Rate line ' || v_line || ' saved.');
end $$;

create or replace function job_rate_detail_delete(p_client text, p_line_no numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from job_rate_detail r where r.client = v_client and r.line_no = p_line_no;
  if not found then
    return query select * from status_row(-1, 'Error! Rate line not found.', coalesce(p_line_no::text, '')); return;
  end if;
  return query select * from status_row(0, 'Rate line deleted.');
end $$;

-- The client's rate for a service, provider and unit still valid today (the
-- one that ends soonest; a rate without end date last): job_rate_in_force,
-- which a cost line saved without a rate takes too.
create or replace function job_rate_get(p_client text, p_service_provider text, p_service_code text, p_uom text)
returns table(unit_rate numeric)
language sql stable as $$
  select x.rate
    from (select job_rate_in_force(clean_key(p_client), clean_key(p_service_provider), clean_key(p_service_code),
                                   clean_key(p_uom), current_date) as rate) x
   where x.rate is not null and (select client_refusal(clean_key(p_client))) is null
$$;

-- A job's volume (cubic metres) and weight (tonnes): a receipt's checked-in
-- lines, or what the delivery orders on a truck load carry, by the items'
-- loose-unit measures.
create or replace function order_volume_weight_get(p_client text, p_job_type text, p_job_no text)
returns table(order_volume numeric, order_weight numeric)
language sql stable as $$
  with lines as (
    select d.client, d.item_no, d.qty from receipt_detail d
     where clean_key(p_job_type) = 'INBOUND' and d.client = clean_key(p_client) and d.receipt_no = clean_key(p_job_no)
    union all
    select o.client, l.item_no, l.qty from truck_load_order t
      join delivery_order o on o.delivery_order_no = t.delivery_order_no
      join delivery_order_line l on l.delivery_order_no = o.delivery_order_no
     where clean_key(p_job_type) = 'OUTBOUND' and t.load_ref = clean_key(p_job_no) and o.client = clean_key(p_client)
  )
  select coalesce(sum(l.qty * coalesce(u.volume, 0)), 0), coalesce(sum(l.qty * coalesce(u.weight, 0)), 0) / 1000
    from lines l
    left join product_uom u on u.client = l.client and u.item_no = l.item_no and u.packing = u.uom and u.pkg_qty = 1
   where (select client_refusal(clean_key(p_client))) is null
$$;
