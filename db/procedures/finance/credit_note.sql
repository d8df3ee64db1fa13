-- Credit notes of the credit note screen (mnuCreditNote): what a posted
-- debit note gives back, line by line; posting to accounts receivable and the
-- reversal of a posting under a second user's authorisation.
--
-- Limits: a credit line credits one debit note line, never more than its
-- debited quantity over all credit notes of that line, never at a unit price
-- or GST rate above the debited ones, never below zero. Figures as the debit
-- note's: a line's amount is quantity times unit price (money_round),
-- its GST its share of the note's GST worked out once over the lines
-- (amount x GST rate / 100 x (100 - the debit note's discount rate) / 100,
-- money_tax_shares); the note's net is the sum of the amounts less the lines' shares of
-- that discount (money_note_totals), its total net plus GST. The database
-- computes every figure.

create or replace function acc_credit_note_lock(p_company text, p_credit_note text)
returns acc_credit_note
language sql as $$
  select * from acc_credit_note c
   where c.company = clean_key(p_company) and c.credit_note = clean_key(p_credit_note)
   for update
$$;

-- Recomputes the line GST and the totals of a credit note.
create or replace function acc_credit_note_totals(p_company text, p_credit_note text)
returns void
language plpgsql as $$
declare
  v_rate numeric;
  v_currency text;
  v_amount numeric;
  v_tax numeric;
begin
  select d.discount_rate, c.currency into v_rate, v_currency from acc_credit_note c
    join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
   where c.company = p_company and c.credit_note = p_credit_note;
  -- Each line in the note's currency: its amount from quantity and price,
  -- its GST from that amount.
  update acc_credit_note_line l
     set amount = money_round(l.qty * l.unit_price, v_currency)
   where l.company = p_company and l.credit_note = p_credit_note;
  -- The note's GST rounded once, each line's share of it (money_tax_shares),
  -- in the debit note's line order: a note credited in full gets the debit
  -- note's shares back and nets to nothing.
  update acc_credit_note_line l
     set line_gst_amount = s.tax
    from (select x.line_no[t.ord] as line_no, t.tax
            from (select array_agg(y.dn_line_no order by y.dn_line_no) as line_no,
                         array_agg(y.amount order by y.dn_line_no) as a,
                         array_agg(y.line_gst_rate order by y.dn_line_no) as r
                    from acc_credit_note_line y where y.company = p_company and y.credit_note = p_credit_note) x
            cross join lateral money_tax_shares(x.a, x.r, v_rate, v_currency) t) s
   where l.company = p_company and l.credit_note = p_credit_note and l.dn_line_no = s.line_no;
  -- The net is the lines' amounts less their shares of the discount, as the
  -- lines show them (money_note_totals).
  select t.net, t.tax into v_amount, v_tax
    from (select array_agg(l.amount order by l.dn_line_no) as a, array_agg(l.line_gst_amount order by l.dn_line_no) as x
            from acc_credit_note_line l where l.company = p_company and l.credit_note = p_credit_note) l
    cross join lateral money_note_totals(l.a, l.x, v_rate, v_currency) t;
  update acc_credit_note c set cn_amount = v_amount, gst_amount = v_tax, cn_total = v_amount + v_tax
   where c.company = p_company and c.credit_note = p_credit_note;
end $$;

-- The header of a credit note (the second argument is not used).
create or replace function acc_credit_note_master_get(p_company text, p_unused text default null,
                                                      p_credit_note text default null)
returns table(company text, credit_note text, cn_date date, "Status" text, document_ref text, "Client" text,
              debit_note text, dn_date date, billto_code text, billto_name text, "Street" text, "Building" text,
              "Street3" text, "Town" text, "State" text, "Country" text, post_code text, contact_person text,
              "Currency" text, payment_term text, gst_rate numeric, cn_net numeric, gst_amount numeric,
              cn_total numeric, "Remark" text)
language sql stable as $$
  select c.company, c.credit_note, c.cn_date, c.status, c.document_ref, c.client, c.debit_note, d.dn_date,
         c.billto_code, c.billto_name, c.street, c.building, c.street3, c.town, c.state, c.country, c.post_code,
         c.contact_person, c.currency, c.payment_term, c.gst_rate, c.cn_amount, c.gst_amount, c.cn_total, c.remark
    from acc_credit_note c
    join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
   where c.company = clean_key(p_company) and c.credit_note = clean_key(p_credit_note)
     and c.client in (select ac from acting_clients(c.client) ac)
$$;

-- Saves the header of a credit note in "DATA ENTRY" against a posted debit
-- note of the company; a blank number makes a new one (numbered from
-- "CREDIT NOTE"). The client is the debit note's. The debit note and the
-- currency change only while the credit note has no lines.
-- Why a debit note takes no credit note (null when it may): its receivable
-- is paid in full or cancelled, so nothing is left on it to credit.
create or replace function acc_credit_note_paid_refusal(p_company text, p_debit_note text)
returns text
language sql stable as $$
  select 'Error! Debit Note ' || i.doc_no || ' is ' || lower(i.status) || '; nothing is outstanding on it to credit.'
    from acc_open_item i
   where i.company = p_company and i.ledger_type = 'AR' and i.doc_type = 'DN' and i.doc_no = p_debit_note
     and i.status <> 'OUTSTANDING'
$$;

create or replace function acc_credit_note_update(
  p_company text, p_credit_note text, p_document_ref text, p_cn_date date, p_status text, p_client text,
  p_billto_code text, p_billto_name text, p_street text, p_building text, p_town text, p_country text,
  p_post_code text, p_contact text, p_currency text, p_payment_term text, p_cn_amount numeric, p_gst_rate numeric,
  p_gst_amount numeric, p_cn_total numeric, p_remark text, p_debit_note text, p_user_id text, p_street3 text,
  p_state text)
returns table(credit_note text, "Status" text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_credit_note);
  v_refuse  text;
  d acc_debit_note;
  c acc_credit_note;
begin
  select * into d from acc_debit_note x where x.company = v_company and x.debit_note = clean_key(p_debit_note);
  if not found then
    return query select v_no, null::text, -1, 'Please specify debit note being credit against'::text,
                        coalesce(clean_key(p_debit_note), '');
    return;
  end if;
  v_refuse := client_refusal(d.client, 'mnuCreditNote');
  if v_refuse is null and d.status <> 'CLOSED' then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is not posted.';
  end if;
  if v_refuse is null and clean_key(p_client) is not null and clean_key(p_client) <> d.client then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is of client ' || d.client || '.';
  end if;
  -- A debit note paid in full (or cancelled) has nothing left to credit:
  -- said as the credit note is saved, not first when it is posted.
  if v_refuse is null then
    v_refuse := acc_credit_note_paid_refusal(d.company, d.debit_note);
  end if;
  if v_refuse is null and p_cn_date is null then
    v_refuse := 'Error! Please specify the credit note date.';
  end if;
  -- A credit note credits its debit note figure for figure: in its currency.
  if v_refuse is null and clean_key(p_currency) is not null and clean_key(p_currency) is distinct from d.currency then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is in ' || coalesce(d.currency, 'no currency')
                || '; its credit note is too, not in ' || clean_key(p_currency) || '.';
  end if;
  -- The codes the note holds pass, and those of the debit note it credits.
  v_refuse := coalesce(v_refuse, (select parameter_code_refusal(
                'Country', 'COUNTRY', p_country, coalesce(x.country, d.country),
                'Payment Term', 'PAY-TERM', p_payment_term, coalesce(x.payment_term, d.payment_term))
                from (select 1) one left join acc_credit_note x on x.company = v_company and x.credit_note = v_no));
  if v_refuse is not null then
    return query select v_no, null::text, -1, v_refuse, ''::text; return;
  end if;
  if v_no is null then
    v_no := pickers_next_number(pickers_series((select w.warehouse from get_client_warehouse(d.client) w
                                                order by w.default_flag = 'Y' desc, w.warehouse limit 1)),
                                'CREDIT NOTE');
    insert into acc_credit_note (company, credit_note, debit_note, client, cn_date, document_ref, status, billto_code,
                                 billto_name, street, building, street3, town, state, country, post_code,
                                 contact_person, currency, payment_term, gst_rate, remark, created_by)
    values (v_company, v_no, d.debit_note, d.client, p_cn_date, clean_text(p_document_ref), 'DATA ENTRY',
            coalesce(clean_key(p_billto_code), d.bill_to), clean_text(p_billto_name), clean_text(p_street),
            clean_text(p_building), clean_text(p_street3), clean_text(p_town), clean_text(p_state),
            clean_text(p_country), clean_text(p_post_code), clean_text(p_contact), d.currency,
            coalesce(clean_key(p_payment_term), d.payment_term), coalesce(p_gst_rate, d.gst_rate), clean_text(p_remark),
            v_user);
    return query select v_no, 'DATA ENTRY'::text, 0, 'Credit Note ' || v_no || ' created.', ''::text; return;
  end if;
  c := acc_credit_note_lock(v_company, v_no);
  if c.credit_note is null then
    return query select v_no, null::text, -1, 'Error! Credit Note ' || v_no || ' not found.', ''::text; return;
  end if;
  if c.status <> 'DATA ENTRY' then
    return query select v_no, c.status, -1, 'Credit Note already closed, amendment not allowed.'::text, ''::text;
    return;
  end if;
  if c.debit_note <> d.debit_note and exists (select 1 from acc_credit_note_line l where l.company = c.company
                                                 and l.credit_note = c.credit_note) then
    return query select v_no, c.status, -1, 'Error! Credit Note ' || v_no || ' has lines of Debit Note '
                        || c.debit_note || '.', 'Its lines are deleted before another debit note is credited.'::text;
    return;
  end if;
  -- Its lines are priced in its currency: another one is refused, not
  -- rounded over them.
  v_refuse := currency_change_refusal('credit note ' || v_no, c.currency, d.currency,
                                      exists (select 1 from acc_credit_note_line l
                                               where l.company = c.company and l.credit_note = c.credit_note));
  if v_refuse is not null then
    return query select v_no, c.status, -1, v_refuse, 'Remove its lines first to change the currency.'::text;
    return;
  end if;
  update acc_credit_note x
     set debit_note = d.debit_note, client = d.client, cn_date = p_cn_date, document_ref = clean_text(p_document_ref),
         billto_code = clean_key(p_billto_code), billto_name = clean_text(p_billto_name), street = clean_text(p_street),
         building = clean_text(p_building), street3 = clean_text(p_street3), town = clean_text(p_town),
         state = clean_text(p_state), country = clean_text(p_country), post_code = clean_text(p_post_code),
         contact_person = clean_text(p_contact), currency = d.currency,
         payment_term = clean_key(p_payment_term), gst_rate = coalesce(p_gst_rate, x.gst_rate),
         remark = clean_text(p_remark), updated_by = v_user, updated_at = now()
   where x.company = c.company and x.credit_note = c.credit_note;
  perform acc_credit_note_totals(c.company, c.credit_note);
  return query select v_no, c.status, 0, 'Credit Note ' || v_no || ' saved.', ''::text;
end $$;

-- The lines of a credit note (the debit note line first) with the credit
-- note's totals on every row; with a line number, that line.
create or replace function acc_credit_note_detail_get(p_company text, p_credit_note text, p_line_no text default null)
returns table("Line_No" integer, billing_group text, bill_code text, bill_detail text, bill_reference text,
              bill_uom text, "Qty" numeric, unit_price numeric, amount numeric, line_discount_amount numeric,
              line_gst_rate numeric, line_gst_amount numeric, line_total numeric, cn_amount numeric,
              gst_amount numeric, cn_total numeric, currency text)
language sql stable as $$
  select l.dn_line_no, l.billing_group, l.bill_code, l.bill_detail, l.bill_reference, l.bill_uom, l.qty,
         l.unit_price, l.amount, money_line_discount(l.amount, d.discount_rate, c.currency), l.line_gst_rate,
         l.line_gst_amount,
         money_line_total(l.amount, l.line_gst_amount, d.discount_rate, c.currency), c.cn_amount, c.gst_amount,
         c.cn_total, c.currency
    from acc_credit_note c
    join acc_credit_note_line l on l.company = c.company and l.credit_note = c.credit_note
    left join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
   where c.company = clean_key(p_company) and c.credit_note = clean_key(p_credit_note)
     and (nullif(trim(p_line_no), '') is null
          or (trim(p_line_no) ~ '^[0-9]{1,9}$' and l.dn_line_no = trim(p_line_no)::integer))
     and c.client in (select ac from acting_clients(c.client) ac)
   order by l.dn_line_no
$$;

-- Why a credit line is refused (null when it may be saved): the quantity
-- above 0 and, with what the other credit notes credit of the same debit
-- note line, at most the debited quantity; the unit price and GST rate not
-- below 0 and not above the debited ones.
create or replace function acc_credit_line_refusal(p_company text, p_credit_note text, p_debit_note text,
                                                   p_dn_line integer, p_unit_price numeric, p_qty numeric,
                                                   p_gst_rate numeric)
returns text
language plpgsql stable as $$
declare
  l acc_debit_note_line;
  v_other numeric;
begin
  select * into l from acc_debit_note_line x
   where x.company = p_company and x.debit_note = p_debit_note and x.line_no = p_dn_line;
  if not found then
    return 'Error! Debit Note ' || p_debit_note || ' has no line ' || p_dn_line || '.';
  end if;
  if acc_credit_note_paid_refusal(p_company, p_debit_note) is not null then
    return acc_credit_note_paid_refusal(p_company, p_debit_note) || E'\r'
           || 'A credit note credits what is still outstanding on its debit note.';
  end if;
  if p_qty is null or p_qty <= 0 then
    return 'Error! The quantity credited must be above 0.';
  end if;
  if p_unit_price is null or p_unit_price < 0 or coalesce(p_gst_rate, 0) < 0 then
    return 'Error! The unit price and GST rate may not be below 0.';
  end if;
  select coalesce(sum(x.qty), 0) into v_other
    from acc_credit_note_line x join acc_credit_note c on c.company = x.company and c.credit_note = x.credit_note
   where c.company = p_company and c.debit_note = p_debit_note and x.dn_line_no = p_dn_line
     and c.credit_note <> p_credit_note;
  if p_qty + v_other > l.qty then
    return 'Crediting greater than debited not allowed.' || E'\r'
           || format('Line %s: %s debited, %s credited already.', p_dn_line, l.qty, v_other);
  end if;
  if p_unit_price > l.unit_rate then
    return 'Crediting greater than debited not allowed.' || E'\r'
           || format('Line %s: unit price %s debited.', p_dn_line, l.unit_rate);
  end if;
  if coalesce(p_gst_rate, 0) > l.tax_rate then
    return 'Crediting greater than debited not allowed.' || E'\r'
           || format('Line %s: GST rate %s debited.', p_dn_line, l.tax_rate);
  end if;
  return null;
end $$;

-- Saves the line of a credit note in "DATA ENTRY" that credits debit note
-- line p_line_no (new or amended). Billing group, bill code, reference and
-- unit are the debit note line's; the description is the one sent.
create or replace function acc_credit_note_detail_update(
  p_company text, p_credit_note text, p_line_no text, p_billing_group text, p_bill_code text, p_bill_detail text,
  p_bill_reference text, p_bill_uom text, p_unit_price numeric, p_qty numeric, p_gst_rate numeric, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_line   integer;
  v_refuse text;
  c acc_credit_note;
  l acc_debit_note_line;
begin
  c := acc_credit_note_lock(p_company, p_credit_note);
  if c.credit_note is null then
    return query select * from status_row(-1, key_not_found('Credit Note', clean_key(p_credit_note)));
    return;
  end if;
  v_refuse := client_refusal(c.client, 'mnuCreditNote');
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, c.client); return;
  end if;
  if c.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Credit Note already closed, amendment not allowed.'); return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Please specify line being credited.'); return;
  end if;
  v_line := trim(p_line_no)::integer;
  -- The debit note's lines are read locked, so that two credit notes of one
  -- line are checked one after the other.
  perform 1 from acc_debit_note x where x.company = c.company and x.debit_note = c.debit_note for update;
  v_refuse := acc_credit_line_refusal(c.company, c.credit_note, c.debit_note, v_line, p_unit_price, p_qty, p_gst_rate);
  if v_refuse is not null then
    return query select * from status_row(-1, split_part(v_refuse, E'\r', 1), split_part(v_refuse, E'\r', 2)); return;
  end if;
  select * into l from acc_debit_note_line x where x.company = c.company and x.debit_note = c.debit_note
     and x.line_no = v_line;
  insert into acc_credit_note_line as t (company, credit_note, dn_line_no, billing_group, bill_code, bill_detail,
                                         bill_reference, bill_uom, unit_price, qty, amount, line_gst_rate,
                                         updated_by, updated_at)
  values (c.company, c.credit_note, v_line, l.billing_group, l.bill_code,
          coalesce(clean_text(p_bill_detail), l.description), l.bill_ref, l.uom, p_unit_price, p_qty,
          money_round(p_qty * p_unit_price, c.currency), coalesce(p_gst_rate, 0), v_user, now())
  on conflict (company, credit_note, dn_line_no) do update
     set bill_detail = excluded.bill_detail, unit_price = excluded.unit_price, qty = excluded.qty,
         amount = excluded.amount, line_gst_rate = excluded.line_gst_rate, updated_by = excluded.updated_by,
         updated_at = excluded.updated_at;
  perform acc_credit_note_totals(c.company, c.credit_note);
  return query select * from status_row(0, 'Line ' || v_line || ' saved.');
end $$;

-- Deletes the line of a credit note in "DATA ENTRY".
create or replace function acc_credit_note_detail_delete(p_company text, p_credit_note text, p_line_no text,
                                                         p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text;
  c acc_credit_note;
begin
  c := acc_credit_note_lock(p_company, p_credit_note);
  if c.credit_note is null then
    return query select * from status_row(-1, key_not_found('Credit Note', clean_key(p_credit_note)));
    return;
  end if;
  v_refuse := client_refusal(c.client, 'mnuCreditNote');
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, c.client); return;
  end if;
  if c.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Credit Note already closed, amendment not allowed.'); return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Please specify line to delete'); return;
  end if;
  delete from acc_credit_note_line l
   where l.company = c.company and l.credit_note = c.credit_note and l.dn_line_no = trim(p_line_no)::integer;
  if not found then
    return query select * from status_row(-1, key_not_found('Line', trim(p_line_no))); return;
  end if;
  perform acc_credit_note_totals(c.company, c.credit_note);
  return query select * from status_row(0, 'Line ' || trim(p_line_no) || ' deleted.');
end $$;

-- Posts a credit note in "DATA ENTRY" whose debit note is posted: the GL
-- entries opposite to the debit note's for the credited lines, and the debit
-- note's open receivable reduced by the credit note's total (never below
-- what is outstanding). The credit note becomes "CLOSED".
create or replace function acc_credit_note_close(p_company text, p_credit_note text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_refuse text;
  v_codes  text[];
  v_sums   numeric[];
  v_discount numeric;
  v_credit_local numeric;
  l record;
  c acc_credit_note;
  d acc_debit_note;
begin
  c := acc_credit_note_lock(p_company, p_credit_note);
  if c.credit_note is null then
    return query select -1, key_not_found('Credit Note', clean_key(p_credit_note)),
                        ''::text, null::text;
    return;
  end if;
  select * into d from acc_debit_note x where x.company = c.company and x.debit_note = c.debit_note for update;
  v_refuse := client_refusal(c.client, 'mnuCreditNote');
  if v_refuse is null and c.status <> 'DATA ENTRY' then
    v_refuse := 'Error! Credit Note ' || c.credit_note || ' is already posted.';
  end if;
  if v_refuse is null and d.status <> 'CLOSED' then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is not posted.';
  end if;
  -- It pays its debit note figure for figure: only in the same currency.
  if v_refuse is null and c.currency is distinct from d.currency then
    v_refuse := 'Error! Credit Note ' || c.credit_note || ' is in ' || coalesce(c.currency, 'no currency')
                || ', Debit Note ' || d.debit_note || ' in ' || coalesce(d.currency, 'no currency')
                || '; it cannot pay it.';
  end if;
  if v_refuse is null then
    perform acc_credit_note_totals(c.company, c.credit_note);
    c := acc_credit_note_lock(c.company, c.credit_note);
    if c.cn_total <= 0 then
      v_refuse := 'Error! Credit Note ' || c.credit_note || ' has no amount to post.';
    end if;
  end if;
  if v_refuse is null then
    select array_agg(x.bill_code order by x.bill_code), array_agg(x.amount order by x.bill_code),
           sum(x.amount) - c.cn_amount
      into v_codes, v_sums, v_discount
      from (select t.bill_code, sum(t.amount) as amount from acc_credit_note_line t
             where t.company = c.company and t.credit_note = c.credit_note group by t.bill_code) x;
    select * into l from acc_note_ledger_lines(c.company, v_codes, v_sums, v_discount, c.gst_amount, -1,
                                                   c.currency);
    v_refuse := ledger_post(c.company, 'AR', 'CN', c.credit_note, c.cn_date, coalesce(d.bill_to, d.client),
                            c.currency, l.trx_codes, l.amounts, false, 'Credit Note ' || c.credit_note);
  end if;
  if v_refuse is null then
    -- What its own entry took off the receivable account, in the company's
    -- currency: the debit note's item loses its own rate's worth, the
    -- difference is realised.
    v_credit_local := (select sum(jl.credit - jl.debit)
                         from acc_journal j join acc_journal_line jl on jl.journal_id = j.journal_id
                         join acc_open_item i on i.company = j.company and i.ledger_type = 'AR' and i.doc_type = 'DN'
                                             and i.doc_no = d.debit_note and jl.gl_code = i.control_gl
                        where j.company = c.company and j.doc_type = 'CN' and j.doc_no = c.credit_note
                          and j.kind = 'POST' and j.status = 'POSTED');
    v_refuse := ledger_settle(c.company, 'AR', 'DN', d.debit_note, c.cn_total, c.credit_note, null, null, c.cn_date,
                              null, v_credit_local);
    if v_refuse is not null then
      -- The credit note's own entry goes with the refusal.
      raise exception using message = v_refuse, errcode = 'P0001';
    end if;
  end if;
  if v_refuse is not null then
    -- A refused user learns nothing of the note, not even its status.
    return query select -1, v_refuse, ''::text, case when client_refusal(c.client) is null then c.status end; return;
  end if;
  update acc_credit_note x set status = 'CLOSED', posted_by = v_user, posted_at = now(), updated_by = v_user,
                               updated_at = now()
   where x.company = c.company and x.credit_note = c.credit_note;
  return query select 0, 'Credit Note ' || c.credit_note || ' posted.',
                      'Total ' || money_text(c.cn_total, c.currency) || ' ' || coalesce(c.currency, '')
                        || coalesce(' ' || nullif(ledger_posted_rate_said(c.company, 'CN', c.credit_note), ''), ''),
                      'CLOSED'::text;
exception when raise_exception then
  return query select -1, sqlerrm, ''::text, c.status;
end $$;

-- Reverses the posting of a "CLOSED" credit note under a second user's
-- authorisation (for "... - " and the credit note's number, by another user
-- holding the credit note right): its GL entries reversed, the debit note's
-- receivable given back what the credit note took, the credit note back in
-- "DATA ENTRY".
create or replace function reverse_credit_note_posting(p_company text, p_credit_note text, p_user_id text default null)
returns table(sqlmsg text, sqlmsg2 text, "SQLstatus" integer, "Status" text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_refuse text;
  v_auth   text;
  v_settlement bigint;
  c acc_credit_note;
begin
  c := acc_credit_note_lock(p_company, p_credit_note);
  if c.credit_note is null then
    return query select key_not_found('Credit Note', clean_key(p_credit_note)), ''::text, -1,
                        null::text;
    return;
  end if;
  v_refuse := client_refusal(c.client, 'mnuCreditNote');
  if v_refuse is null and c.status <> 'CLOSED' then
    v_refuse := 'Error! Credit Note ' || c.credit_note || ' is not posted.';
  end if;
  if v_refuse is not null then
    return query select v_refuse, ''::text, -1, case when client_refusal(c.client) is null then c.status end; return;
  end if;
  v_auth := acc_note_take_reversal_authorisation(c.company, 'CREDIT', c.credit_note, 'mnuCreditNote');
  if v_auth is null then
    return query select 'Reversal of Credit Note NOT Authorised!'::text,
                        coalesce(approval_approver_refusal('reverse_credit_note_posting', c.credit_note),
                                 'Another user must authorise the reversal.'), -1, c.status;
    return;
  end if;
  v_refuse := ledger_reverse(c.company, 'CN', c.credit_note, current_date, 'Reversal of Credit Note ' || c.credit_note);
  if v_refuse is not null then
    raise exception using message = v_refuse, errcode = 'P0001';
  end if;
  -- What the credit note settled of the debit note's receivable is open again.
  -- (with the exchange difference it realised taken back).
  select x.settlement_id into v_settlement from acc_settlement x
   where x.company = c.company and x.ledger_type = 'AR' and x.doc_type = 'DN' and x.doc_no = c.debit_note
     and x.payment_ref = c.credit_note and x.bank_code is null
   order by x.settlement_id desc limit 1
   for update;
  if v_settlement is not null then
    v_refuse := ledger_unsettle(v_settlement, current_date);
    if v_refuse is not null then
      raise exception using message = v_refuse, errcode = 'P0001';
    end if;
  end if;
  update acc_credit_note x
     set status = 'DATA ENTRY', reversed_by = v_user, reversal_authoriser = v_auth, reversed_at = now(),
         posted_by = null, posted_at = null, updated_by = v_user, updated_at = now()
   where x.company = c.company and x.credit_note = c.credit_note;
  return query select 'Credit Note ' || c.credit_note || ' posting reversed.', 'Authorised by ' || v_auth || '.', 0,
                      'DATA ENTRY'::text;
exception when raise_exception then
  return query select sqlerrm, ''::text, -1, c.status;
end $$;

-- The "CREDIT" lookup: the credit notes of company p1 matching p2 (a
-- pattern) in status p3 (blank: any); newest first.
create or replace function popup_credit_note_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(credit_note text, debit_note text, client text, cn_date date, status text, cn_total numeric)
language sql stable as $$
  select c.credit_note, c.debit_note, c.client, c.cn_date, c.status, c.cn_total
    from acc_credit_note c
   where c.company = clean_key(p1)
     and c.credit_note ilike pickers_pattern(p2)
     and (coalesce(trim(p3), '') = '' or c.status = upper(trim(p3)))
     and c.client in (select ac from acting_clients() ac)
   order by c.cn_date desc, c.credit_note desc
   limit 500
$$;

-- The rows of the printed credit note ("SYSRPT - CREDIT NOTE"): one per
-- line, the header and totals on every row. Each line with its amount, its
-- share of the debit note's discount (money_line_discount), its GST and what
-- it adds to the note (money_line_total); the note's amount (the lines'
-- amounts), its discount (that amount less the stored net: the lines' shares,
-- money_note_totals) and its stored net, GST and total.
create or replace function rpt_credit_note(p_company text, p_credit_note text)
returns table(company text, company_name text, credit_note text, cn_date date, status text, client text,
              debit_note text, document_ref text, billto_code text, billto_name text, address text,
              contact_person text, currency text, remark text, line_no integer, bill_code text, description text,
              bill_reference text, uom text, qty numeric, unit_price numeric, amount numeric, gst_rate numeric,
              gst_amount numeric, cn_net numeric, cn_gst numeric, cn_total numeric, discount_rate numeric,
              line_discount numeric, line_total numeric, cn_amount numeric, cn_discount numeric)
language sql stable as $$
  select c.company, co.company_name, c.credit_note, c.cn_date, c.status, c.client, c.debit_note, c.document_ref,
         c.billto_code, c.billto_name,
         concat_ws(', ', nullif(c.street, ''), nullif(c.building, ''), nullif(c.street3, ''), nullif(c.town, ''),
                   nullif(c.state, ''), nullif(c.country, ''), nullif(c.post_code, '')),
         c.contact_person, c.currency, c.remark, l.dn_line_no, l.bill_code, l.bill_detail, l.bill_reference,
         l.bill_uom, l.qty, l.unit_price, l.amount, l.line_gst_rate, l.line_gst_amount, c.cn_amount, c.gst_amount,
         c.cn_total, coalesce(d.discount_rate, 0), money_line_discount(l.amount, d.discount_rate, c.currency),
         money_line_total(l.amount, l.line_gst_amount, d.discount_rate, c.currency), s.amount, s.amount - c.cn_amount
    from acc_credit_note c
    join company co on co.company = c.company
    left join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
    cross join lateral (select coalesce(sum(x.amount), 0) as amount from acc_credit_note_line x
                         where x.company = c.company and x.credit_note = c.credit_note) s
    left join acc_credit_note_line l on l.company = c.company and l.credit_note = c.credit_note
   where c.company = clean_key(p_company) and c.credit_note = clean_key(p_credit_note)
     and c.client in (select ac from acting_clients(c.client) ac)
   order by l.dn_line_no
$$;
