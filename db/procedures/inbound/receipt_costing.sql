-- Landed costing of a receipt: the invoice price of each received item
-- (PRODUCT lines, made from the receipt) and the service charges on top
-- (SERVICE lines), each converted into the costing's local currency with the
-- exchange rate it was saved with. The invoice total, the service total and
-- the landed cost factor (what the goods cost landed per unit of their
-- invoice value) follow every change; posting writes the landed unit cost
-- onto the receipt's stock and closes the costing. Every change locks the
-- receipt row first.

-- Refreshes a costing's totals and landed cost factor from its lines.
create or replace function inbound_costing_totals(p_client text, p_receipt_no text)
returns void
language plpgsql volatile as $$
declare
  v_invoice numeric;
  v_service numeric;
begin
  select coalesce(sum(c.local_amount) filter (where c.code_type = 'PRODUCT'), 0),
         coalesce(sum(c.local_amount) filter (where c.code_type = 'SERVICE'), 0)
    into v_invoice, v_service
    from receipt_costing c where c.client = p_client and c.receipt_no = p_receipt_no;
  update receipt_costing_header h
     set invoice_total = round(v_invoice, 4), service_total = round(v_service, 4),
         lcf = case when v_invoice > 0 then round((v_invoice + v_service) / v_invoice, 6) end,
         updated_by = acting_user(), updated_at = now()
   where h.client = p_client and h.receipt_no = p_receipt_no;
end $$;

-- Why the receipt's costing may not be changed now; null when it may. Locks
-- the receipt row.
create or replace function inbound_costing_refusal(p_client text, p_receipt_no text)
returns text
language plpgsql volatile as $$
declare
  v_r receipt_master%rowtype;
  v_status text;
begin
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = p_receipt_no for update;
  if not found then
    return 'Error! Receipt Number not found.';
  end if;
  if v_r.status = 'ASN ENTRY' then
    return 'Error! Receipt has not been received yet.';
  end if;
  select h.status into v_status from receipt_costing_header h
   where h.client = p_client and h.receipt_no = p_receipt_no for update;
  if v_status = 'POSTED' then
    return 'Error! Receipt costing has been posted.';
  end if;
  return null;
end $$;

-- The costing's lines (grid) with the receipt's totals on every row, or one line.
create or replace function receipt_costing_get(p_client text, p_receipt_no text, p_line_no numeric default null)
returns table("Line_No" integer, code_type text, "Item_No" text, "Description" text, "Grade" text, "UOM" text,
              "Qty" numeric, "invoice_Currency" text, unit_cost numeric, exchange_rate numeric, local_amount numeric,
              invoice_total numeric, service_total numeric, lcf numeric, local_currency text, costing_status text)
language sql stable as $$
  select c.line_no, c.code_type, c.item_no,
         case when c.code_type = 'PRODUCT' then p.description else s.param_desc end,
         c.grade, c.uom, c.qty, c.invoice_currency, c.unit_cost, c.exchange_rate, c.local_amount,
         h.invoice_total, h.service_total, h.lcf, h.local_currency, h.status
    from receipt_costing c
    join receipt_costing_header h on h.client = c.client and h.receipt_no = c.receipt_no
    left join product_master p on c.code_type = 'PRODUCT' and p.client = c.client and p.item_no = c.item_no
    left join parameter s on c.code_type = 'SERVICE' and s.param_group = 'SERVICE_CHARGE' and s.param_code = c.item_no
   where c.client = p_client and c.receipt_no = clean_key(p_receipt_no)
     and (select client_refusal(clean_key(p_client))) is null
     and (p_line_no is null or c.line_no = p_line_no)
   order by c.line_no
$$;

-- PRODUCT lines from what the receipt received: one per item, grade and unit,
-- priced from the receipt lines. Nothing when the costing has product lines.
create or replace function receipt_costing_detail_create(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_count  integer;
begin
  if v_refuse is null then
    v_refuse := inbound_costing_refusal(p_client, v_no);
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, coalesce(v_no, ''));
    return;
  end if;
  if exists (select 1 from receipt_costing c where c.client = p_client and c.receipt_no = v_no
              and c.code_type = 'PRODUCT') then
    return query select * from status_row(0, 'Receipt costing lines exist.', v_no);
    return;
  end if;
  if not exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = v_no) then
    return query select * from status_row(-1, 'Error! There is not detail line in receipt', v_no);
    return;
  end if;
  insert into receipt_costing_header (client, receipt_no, local_currency, doc_ref, created_by)
  select r.client, r.receipt_no, clean_key((select c.cfg_value from system_config c where c.cfg_code = 'LOCAL CURRENCY')),
         r.receipt_ref_no, v_user
    from receipt_master r where r.client = p_client and r.receipt_no = v_no
  on conflict (client, receipt_no) do nothing;
  insert into receipt_costing (client, receipt_no, line_no, code_type, item_no, grade, uom, qty, invoice_currency,
                               unit_cost, created_by)
  select p_client, v_no,
         coalesce((select max(c.line_no) from receipt_costing c where c.client = p_client and c.receipt_no = v_no), 0)
           + row_number() over (order by min(d.line_no)),
         'PRODUCT', d.item_no, d.grade, d.input_uom, sum(d.input_qty), max(d.currency), max(d.unit_cost), v_user
    from receipt_detail d
   where d.client = p_client and d.receipt_no = v_no
   group by d.item_no, d.grade, d.input_uom;
  get diagnostics v_count = row_count;
  perform inbound_costing_totals(p_client, v_no);
  return query select * from status_row(0, 'Receipt costing lines created.', format('%s.', count_text(v_count, 'line')));
end $$;

-- The exchange rate arrives as a number; a rate sent as text is not read.
drop function if exists receipt_costing_update(text, text, numeric, text, text, text, text, numeric, text, numeric,
                                               text, text, text, text);
create or replace function receipt_costing_update(
  p_client text, p_receipt_no text, p_line_no numeric, p_code_type text, p_cost_id text, p_grade text, p_uom text,
  p_qty numeric, p_invoice_currency text, p_unit_cost numeric, p_local_currency text, p_doc_ref text,
  p_exchange_rate numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user     text := acting_user();
  v_refuse   text := client_refusal(p_client);
  v_no       text := clean_key(p_receipt_no);
  v_type     text := coalesce(clean_key(p_code_type), 'SERVICE');
  v_cost_id  text := clean_key(p_cost_id);
  v_currency text := clean_key(p_invoice_currency);
  v_local    text := clean_key(p_local_currency);
  v_rate     numeric;
  v_line     receipt_costing%rowtype;
  v_head     receipt_costing_header%rowtype;
  v_no_line  integer;
begin
  if v_refuse is null then
    v_refuse := inbound_costing_refusal(p_client, v_no);
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(v_no, ''), null::integer;
    return;
  end if;
  if v_type not in ('PRODUCT', 'SERVICE') then
    return query select -1, 'Error! Invalid cost code type.'::text, v_type, null::integer;
    return;
  end if;
  if v_local is null or v_currency is null then
    return query select -1, 'Error! Please specify invoice and local currency.'::text, ''::text, null::integer;
    return;
  end if;
  -- A currency not known is said as such, before any rate is asked of it.
  v_refuse := coalesce(currency_refusal(v_currency), currency_refusal(v_local));
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer;
    return;
  end if;
  if p_unit_cost is null or p_unit_cost < 0 then
    return query select -1, 'Error! Please specify unit price.'::text, ''::text, null::integer;
    return;
  end if;
  -- The rate the clerk gave; without one the rate table gives it.
  if p_exchange_rate is not null then
    v_rate := p_exchange_rate;
  else
    select x.exchange_rate into v_rate from get_exchange_rate(p_client, v_currency, v_local) x;
  end if;
  if v_rate is null or v_rate <= 0 then
    return query select -1, 'Error! Exchange rate is not defined.'::text, v_currency || ' / ' || v_local, null::integer;
    return;
  end if;
  select * into v_head from receipt_costing_header h where h.client = p_client and h.receipt_no = v_no;
  if found and v_head.local_currency is not null and v_head.local_currency <> v_local
     and exists (select 1 from receipt_costing c where c.client = p_client and c.receipt_no = v_no
                  and c.exchange_rate is not null and c.line_no is distinct from p_line_no::integer) then
    return query select -1, 'Error! Local currency of the costing is ' || v_head.local_currency || '.',
                        'Lines have been costed in it.'::text, null::integer;
    return;
  end if;
  insert into receipt_costing_header (client, receipt_no, local_currency, doc_ref, created_by)
  values (p_client, v_no, v_local, clean_text(p_doc_ref), v_user)
  on conflict (client, receipt_no) do update
     set local_currency = excluded.local_currency, doc_ref = coalesce(excluded.doc_ref, receipt_costing_header.doc_ref),
         updated_by = v_user, updated_at = now();

  if p_line_no is not null then
    select * into v_line from receipt_costing c
     where c.client = p_client and c.receipt_no = v_no and c.line_no = p_line_no for update;
    if not found then
      return query select -1, 'Error! Costing line not found.'::text, p_line_no::text, null::integer;
      return;
    end if;
    -- A stored line keeps its cost code, unit and (for a product) quantity.
    update receipt_costing c
       set invoice_currency = v_currency, unit_cost = p_unit_cost, exchange_rate = v_rate,
           qty = case when c.code_type = 'SERVICE' and coalesce(p_qty, 0) > 0 then p_qty else c.qty end,
           local_amount = money_round((case when c.code_type = 'SERVICE' and coalesce(p_qty, 0) > 0 then p_qty else c.qty end)
                                      * p_unit_cost * v_rate, v_local),
           updated_by = v_user, updated_at = now()
     where c.client = p_client and c.receipt_no = v_no and c.line_no = p_line_no;
    v_no_line := p_line_no;
  else
    if v_cost_id is null then
      return query select -1, 'Error! Please specify cost code.'::text, ''::text, null::integer;
      return;
    end if;
    if v_type = 'SERVICE' and not exists (select 1 from parameter s where s.param_group = 'SERVICE_CHARGE'
                                           and s.param_code = v_cost_id) then
      return query select -1, 'Error! Invalid service charge code.'::text, v_cost_id, null::integer;
      return;
    end if;
    if v_type = 'PRODUCT' and not exists (select 1 from receipt_detail d where d.client = p_client
                                           and d.receipt_no = v_no and d.item_no = v_cost_id) then
      return query select -1, 'Error! Item is not in the receipt.'::text, v_cost_id, null::integer;
      return;
    end if;
    if coalesce(p_qty, 0) <= 0 then
      return query select -1, 'Error! Quantity must be more than zero.'::text, ''::text, null::integer;
      return;
    end if;
    select coalesce(max(c.line_no), 0) + 1 into v_no_line from receipt_costing c
     where c.client = p_client and c.receipt_no = v_no;
    insert into receipt_costing (client, receipt_no, line_no, code_type, item_no, grade, uom, qty, invoice_currency,
                                 unit_cost, exchange_rate, local_amount, created_by)
    values (p_client, v_no, v_no_line, v_type, v_cost_id, coalesce(clean_key(p_grade), '01'),
            coalesce(clean_key(p_uom), 'EA'), p_qty, v_currency, p_unit_cost, v_rate, money_round(p_qty * p_unit_cost * v_rate, v_local), v_user);
  end if;
  perform inbound_costing_totals(p_client, v_no);
  return query select 0, ''::text, ''::text, v_no_line;
end $$;

-- One line, or (without a line number) the whole costing of the receipt.
create or replace function receipt_costing_delete(p_client text, p_receipt_no text, p_line_no numeric,
                                                  p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
begin
  if v_refuse is null then
    v_refuse := inbound_costing_refusal(p_client, v_no);
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, coalesce(v_no, ''));
    return;
  end if;
  if p_line_no is null then
    delete from receipt_costing_header h where h.client = p_client and h.receipt_no = v_no;
    return query select * from status_row(0, 'Receipt costing deleted.', v_no);
    return;
  end if;
  delete from receipt_costing c where c.client = p_client and c.receipt_no = v_no and c.line_no = p_line_no;
  if not found then
    return query select * from status_row(-1, 'Error! Costing line not found.', p_line_no::text);
    return;
  end if;
  perform inbound_costing_totals(p_client, v_no);
  return query select * from status_row(0, 'Costing line deleted.', p_line_no::text);
end $$;

-- Posts the costing: the receipt's stock of each costed item and grade takes
-- its landed unit cost per lowest unit (invoice price in local currency times
-- the landed cost factor), and the costing closes.
create or replace function receipt_costing_post(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_head   receipt_costing_header%rowtype;
  v_count  integer := 0;
  v_rows   integer;
  l        record;
begin
  if v_refuse is null then
    v_refuse := inbound_costing_refusal(p_client, v_no);
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, coalesce(v_no, ''));
    return;
  end if;
  perform inbound_costing_totals(p_client, v_no);
  select * into v_head from receipt_costing_header h where h.client = p_client and h.receipt_no = v_no;
  if not found or v_head.lcf is null then
    return query select * from status_row(-1, 'Error! Receipt costing has no priced product line.', coalesce(v_no, ''));
    return;
  end if;
  if exists (select 1 from receipt_costing c where c.client = p_client and c.receipt_no = v_no
              and (c.exchange_rate is null or c.unit_cost is null)) then
    return query select * from status_row(-1, 'Error! Every costing line needs a price and an exchange rate.', v_no);
    return;
  end if;
  for l in select c.item_no, c.grade,
                  sum(c.local_amount) / nullif(sum(c.qty * coalesce(uom_factor(p_client, c.item_no, c.uom), 1)), 0)
                    as unit_local
             from receipt_costing c
            where c.client = p_client and c.receipt_no = v_no and c.code_type = 'PRODUCT'
            group by c.item_no, c.grade loop
    update stock s set unit_cost = round(l.unit_local * v_head.lcf, 6), updated_by = v_user, updated_at = now()
     where s.client = p_client and s.receipt_no = v_no and s.item_no = l.item_no
       and coalesce(s.grade, '') = coalesce(l.grade, '');
    get diagnostics v_rows = row_count;
    v_count := v_count + v_rows;
  end loop;
  update receipt_costing_header h set status = 'POSTED', posted_by = v_user, posted_at = now(),
         updated_by = v_user, updated_at = now()
   where h.client = p_client and h.receipt_no = v_no;
  return query select * from status_row(0, 'Receipt costing posted.',
                                        format('Landed cost factor %s; %s costed.', v_head.lcf, count_text(v_count, 'stock record')));
end $$;
