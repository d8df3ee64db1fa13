-- The rows of the billing reports: a service quotation with its lines, rate
-- tiers and terms; the billable services of a billing reference; the job
-- costs of a range of jobs; the costs of a warehouse's year or zone. Each
-- reads only what the acting user may see.

-- One row per rate tier of each service line of a quotation (a line without
-- tiers gives one row), with the quotation's header on every row. p_client
-- "ALL" (or blank) takes the quotation of whichever client it is for.
create or replace function rpt_services_quotation(p_company text, p_client text, p_quotation_no text,
                                                  p_user text default null)
returns table(company text, company_name text, quotation_no text, client text, client_name text, quote_date date,
              valid_from date, valid_till date, status text, currency text, payment_term text, address text,
              phone text, contact_person text, remark text, remark2 text, min_total numeric, line_no integer,
              billing_group text, bill_code text, description text, bill_type text, billing_period text,
              billing_method text, billing_uom text, min_charge numeric, free_period numeric, grade_type text,
              order_type text, range_from numeric, range_to numeric, unit_rate numeric, fixed_amount numeric)
language sql stable as $$
  select h.company, co.company_name, h.quotation_no, h.client, c.client_name, h.quote_date, h.valid_from,
         h.valid_till, h.status, h.currency, h.payment_term,
         concat_ws(', ', nullif(h.street, ''), nullif(h.building, ''), nullif(h.street3, ''), nullif(h.city, ''),
                   nullif(h.state, ''), nullif(h.country, ''), nullif(h.post_code, '')),
         h.phone, h.contact_person, h.remark, h.remark2, h.min_total, d.line_no, d.billing_group, d.bill_code,
         coalesce(d.description, t.trx_descr), d.bill_type, d.billing_period, d.billing_method, d.billing_uom,
         d.min_charge, d.free_period, r.grade_type, nullif(r.order_type, ''), r.range_from,
         nullif(r.range_to, 99999999), r.unit_rate, r.fixed_amount
    from acc_service_quotation h
    join company co on co.company = h.company
    join client_master c on c.client = h.client
    left join acc_service_quotation_detail d on d.company = h.company and d.quotation_no = h.quotation_no
    left join acc_trx_code t on t.company = d.company and t.trx_code = d.bill_code
    left join acc_service_quotation_rate r
           on r.company = d.company and r.quotation_no = d.quotation_no and r.line_no = d.line_no
   where h.company = clean_key(p_company) and h.quotation_no = clean_key(p_quotation_no)
     and (coalesce(clean_key(p_client), 'ALL') = 'ALL' or h.client = clean_key(p_client))
     and h.client in (select ac from acting_clients(h.client) ac)
   order by d.line_no, r.grade_type, r.order_type, r.range_from
$$;

-- The numbered terms of a quotation, for the quotation's terms block.
create or replace function rpt_services_quotation_terms(p_company text, p_quotation_no text)
returns table(term_line integer, term_text text)
language sql stable as $$
  select t.term_line, t.term_text
    from acc_service_quotation_term t
    join acc_service_quotation h on h.company = t.company and h.quotation_no = t.quotation_no
   where t.company = clean_key(p_company) and t.quotation_no = clean_key(p_quotation_no)
     and h.client in (select ac from acting_clients(h.client) ac)
   order by t.term_line
$$;

-- The billable services of a client's billing reference: every activity line
-- (summary "N"), or one row per charge (summary "Y", the default): a bill
-- code at one rate in one unit and currency, on one debit note (or not yet
-- billed), with its summed quantity and amount; a quantity billed at a
-- minimum charge and a minimum-charge top-up are charges of their own, so
-- quantities of different units, charges and amounts of different
-- currencies are never added. The lines a debit note of the reference adds
-- itself (its minimum billing top-up) are rows too. debit_notes names every
-- note of the reference; each row names its own. An activity without a
-- currency is in the currency of the quotation that priced the reference
-- (in force when its period starts). Rows come by currency first, so the
-- printout totals each currency apart; last come (currency null) the
-- quantities the computations could not count in their rate's unit, which
-- are listed and not billed.
create or replace function rpt_billable_services(p_client text, p_bill_ref text, p_user text default null,
                                                 p_summary text default null)
returns table(client text, client_name text, bill_ref text, date_from date, date_to date, ref_status text,
              debit_notes text, summary text, billing_group text, bill_code text, description text, line_no integer,
              source text, doc_ref text, trx_date date, bill_uom text, bill_qty numeric, currency text,
              unit_rate numeric, amount numeric, charge_kind text, debit_note text)
language sql stable as $$
  with r as (
    select x.*, c.client_name, case when upper(trim(coalesce(p_summary, ''))) = 'N' then 'N' else 'Y' end as summary,
           (select q.currency from acc_active_quotation(x.client, coalesce(x.date_from, current_date)) q) as quoted,
           (select string_agg(n.debit_note, ', ' order by n.debit_note)
              from (select d.debit_note from acc_debit_note d where d.client = x.client and d.bill_ref = x.bill_ref
                    union
                    select t.debit_note from acc_billable_activity t
                     where t.client = x.client and t.bill_ref = x.bill_ref and t.debit_note is not null) n) as notes
      from acc_billing_reference x
      join client_master c on c.client = x.client
     where x.client = clean_key(p_client) and x.bill_ref = clean_key(p_bill_ref)
       and (select client_refusal(clean_key(p_client))) is null
  ), a as (
    -- A minimum-charge top-up is an amount that brings a charge up to its
    -- minimum: it shows as that amount alone, with no unit, quantity or rate
    -- (it handled nothing, whatever unit its charge counts in).
    select t.billing_group, t.bill_code, t.description, t.line_no, t.source, t.doc_ref, t.trx_date,
           case when t.charge_kind is distinct from 'TOPUP' then t.bill_uom end as bill_uom,
           case when t.charge_kind is distinct from 'TOPUP' then t.bill_qty end as bill_qty, coalesce(t.currency, r.quoted) as currency,
           case when t.charge_kind is distinct from 'TOPUP' then t.unit_rate end as unit_rate, t.amount, t.charge_kind, t.debit_note
      from r join acc_billable_activity t on t.client = r.client and t.bill_ref = r.bill_ref
    union all
    -- What a note of the reference adds of its own: its minimum billing top-up.
    select l.billing_group, l.bill_code, l.description, null, 'DEBIT NOTE', d.debit_note, d.dn_date, null, null,
           d.currency, null, l.amount, 'TOPUP', d.debit_note
      from r
      join acc_debit_note d on d.client = r.client and d.bill_ref = r.bill_ref
      join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note and l.activity_id is null
  ), rows as (
    select a.billing_group, a.bill_code, a.description, a.line_no, a.source, a.doc_ref, a.trx_date, a.bill_uom,
           a.bill_qty, a.currency, a.unit_rate, a.amount, a.charge_kind, a.debit_note
      from a, r where r.summary = 'N'
    union all
    -- (a summary row shows the description of its first line, never the smallest text)
    -- (each row names its source, as the activity lines do: a charge of
    -- the same code from adhoc work and from the system's counts are two
    -- rows, and a top-up of a charge and the top-up a note adds to its
    -- minimum billing are told apart by it)
    select a.billing_group, a.bill_code,
           (array_agg(a.description order by a.line_no) filter (where coalesce(trim(a.description), '') <> ''))[1],
           null, a.source, null, null, a.bill_uom, sum(a.bill_qty),
           a.currency, a.unit_rate, sum(a.amount), a.charge_kind, a.debit_note
      from a, r where r.summary = 'Y'
     group by a.billing_group, a.bill_code, a.bill_uom, a.currency, a.unit_rate, a.charge_kind, a.debit_note,
              a.source
    union all
    select u.billing_group, u.bill_code, u.description, null, u.source, u.doc_ref, u.trx_date, u.unit_uom, u.unit_qty,
           null, null, null, 'NOT BILLED', null
      from r join acc_unbilled_quantity u on u.client = r.client and u.bill_ref = r.bill_ref
  )
  select r.client, r.client_name, r.bill_ref, r.date_from, r.date_to, r.status, r.notes, r.summary,
         x.billing_group, x.bill_code, x.description, x.line_no, x.source, x.doc_ref, x.trx_date, x.bill_uom,
         x.bill_qty, x.currency, x.unit_rate, x.amount, x.charge_kind, x.debit_note
    from r, rows x
   order by x.currency nulls last, x.billing_group, x.bill_code, x.debit_note nulls last, x.bill_uom nulls last,
            x.charge_kind = 'TOPUP', x.charge_kind = 'MINIMUM', x.unit_rate desc nulls last, x.line_no, x.description
$$;

-- The cost lines of a client's jobs of one type, job numbers from .. to (a
-- blank end leaves that side open; both blank: every job of the type).
create or replace function rpt_job_costing(p_client text, p_job_type text, p_job_from text, p_job_to text)
returns table(client text, client_name text, job_type text, job_no text, line_no integer, job_date date,
              service_code text, service_description text, service_provider text, uom text, qty numeric,
              unit_rate numeric, amount numeric, tax_rate numeric, tax numeric, total numeric, invoice_no text,
              invoice_date date)
language sql stable as $$
  select j.client, c.client_name, j.job_type, j.job_no, j.line_no, j.job_date, j.service_code, t.trx_descr,
         j.service_provider, j.uom, j.qty, j.unit_rate, j.amount, j.tax_rate, j.tax, j.amount + j.tax, j.invoice_no,
         j.invoice_date
    from job_cost_detail j
    join client_master c on c.client = j.client
    left join lateral (select min(x.trx_descr) as trx_descr from acc_trx_code x
                        where x.trx_code = j.service_code and x.trx_type = 'AP') t on true
   where j.client = clean_key(p_client) and j.job_type = clean_key(p_job_type)
     and (clean_key(p_job_from) is null or j.job_no >= clean_key(p_job_from))
     and (clean_key(p_job_to) is null or j.job_no <= clean_key(p_job_to))
     and (select client_refusal(clean_key(p_client))) is null
   order by j.job_no, j.line_no
$$;

-- The cost items of a warehouse for a year (page "WAREHOUSE") or a zone
-- (page "COSTING"), storage costs first, with the warehouse's storage facts;
-- nothing for a warehouse the acting user's group may not see.
create or replace function rpt_warehouse_costing(p_warehouse text, p_page text, p_year_zone text)
returns table(warehouse text, warehouse_name text, cost_kind text, year_zone text, warehouse_area numeric,
              num_pallet numeric, usage_percent numeric, cost_class text, whse_cost_code text, whse_cost_descr text,
              whse_cost_group text, amount numeric, simulation numeric)
language plpgsql stable as $$
declare
  v_whse text := clean_key(p_warehouse);
begin
  if v_whse is null or not acting_warehouse_open(v_whse) then
    return;
  end if;
  return query
  select w.warehouse, w.description, k.cost_kind, k.year_zone, f.warehouse_area, f.num_pallet, f.usage_percent,
         case when k.whse_cost_group = 'STORAGE' then 'Storage Costs' else 'Handling Costs' end,
         k.whse_cost_code, k.whse_cost_descr, k.whse_cost_group, k.amount, k.simulation
    from warehouse_cost k
    join warehouse w on w.warehouse = k.warehouse
    left join warehouse_cost_profile f on f.warehouse = k.warehouse
   where k.warehouse = v_whse
     and k.cost_kind = coalesce(clean_key(p_page), 'WAREHOUSE')
     and k.year_zone = clean_key(p_year_zone)
   order by case when k.whse_cost_group = 'STORAGE' then 0 else 1 end, k.whse_cost_code;
end $$;
