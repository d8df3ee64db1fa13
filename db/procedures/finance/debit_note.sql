-- Debit notes of the accounts receivable screen (mnuDebitNote): the header,
-- the lines and their totals, deletion, posting to accounts receivable and
-- the reversal of a posting under a second user's authorisation.
--
-- Figures: a line's amount is its quantity times its unit price, rounded by
-- money_round in the note's currency (a generated line keeps the amount the
-- billing computed); its GST is its share of the note's GST: the sum over
-- the lines of amount x GST rate / 100 x (100 - discount rate) / 100,
-- rounded once (money_tax_shares), so the lines' GST adds up to it.
-- The note's amount is the sum of the line amounts, its discount the lines'
-- shares of the discount rate, its net the amount less the discount, its GST
-- the sum of the line GST and its total net plus GST. The database computes
-- every figure; what a screen sends as a total is not taken.

-- The note, locked; a row of nulls when there is none.
create or replace function acc_debit_note_lock(p_company text, p_debit_note text)
returns acc_debit_note
language sql as $$
  select * from acc_debit_note d
   where d.company = clean_key(p_company) and d.debit_note = clean_key(p_debit_note)
   for update
$$;

-- Recomputes the line GST and the totals of a note from its lines.
create or replace function acc_debit_note_totals(p_company text, p_debit_note text)
returns void
language plpgsql as $$
declare
  d acc_debit_note;
  v_amount numeric;
  v_tax numeric;
  v_discount numeric;
begin
  select * into d from acc_debit_note x where x.company = p_company and x.debit_note = p_debit_note;
  if not found then
    return;
  end if;
  -- The note's GST rounded once, each line's share of it (money_tax_shares).
  update acc_debit_note_line l
     set tax_amount = s.tax
    from (select x.line_no[t.ord] as line_no, t.tax
            from (select array_agg(y.line_no order by y.line_no) as line_no, array_agg(y.amount order by y.line_no) as a,
                         array_agg(y.tax_rate order by y.line_no) as r
                    from acc_debit_note_line y where y.company = d.company and y.debit_note = d.debit_note) x
            cross join lateral money_tax_shares(x.a, x.r, d.discount_rate, d.currency) t) s
   where l.company = d.company and l.debit_note = d.debit_note and l.line_no = s.line_no
     and l.tax_amount is distinct from s.tax;
  select t.amount, t.discount, t.tax into v_amount, v_discount, v_tax
    from (select array_agg(l.amount order by l.line_no) as a, array_agg(l.tax_amount order by l.line_no) as x
            from acc_debit_note_line l where l.company = d.company and l.debit_note = d.debit_note) l
    cross join lateral money_note_totals(l.a, l.x, d.discount_rate, d.currency) t;
  update acc_debit_note x
     set total_amount = v_amount, discount_amount = v_discount, net_amount = v_amount - v_discount,
         total_tax = v_tax, grand_total = v_amount - v_discount + v_tax
   where x.company = d.company and x.debit_note = d.debit_note;
end $$;

-- A debit note is stored with its lines: a note that has none when its
-- transaction commits (a header saved with nothing to bill) is refused and
-- nothing of it is kept. The screen saves a new note's header together with
-- its first line; a note whose lines are deleted later stays until it is
-- deleted itself. Runs at commit as the table's owner.
create or replace function acc_debit_note_lines_check()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  if exists (select 1 from acc_debit_note d where d.company = new.company and d.debit_note = new.debit_note)
     and not exists (select 1 from acc_debit_note_line l where l.company = new.company and l.debit_note = new.debit_note)
  then
    raise exception 'Error! Debit Note % has no lines: a debit note is saved with its lines.', new.debit_note
      using errcode = 'check_violation';
  end if;
  return null;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'acc_debit_note_has_lines'
                   and tgrelid = 'acc_debit_note'::regclass) then
    create constraint trigger acc_debit_note_has_lines after insert on acc_debit_note
      deferrable initially deferred for each row execute function acc_debit_note_lines_check();
  end if;
end $$;

-- The header of a note as the screens read it (the second argument is not
-- used). Only a note of a client the acting user may work on is answered.
create or replace function acc_debit_note_master_get(p_company text, p_unused text default null,
                                                     p_debit_note text default null)
returns table(company text, debit_note text, "Client" text, document_ref text, dn_date date, "Status" text,
              company_name text, "Street" text, "Building" text, "Street3" text, "Town" text, "State" text,
              "Country" text, post_code text, contact_person text, "Remark" text, discount_rate numeric,
              "Currency" text, payment_term text, dn_amount numeric, discount_amount numeric, dn_net numeric,
              gst_rate numeric, gst_amount numeric, dn_total numeric, billto_code text, payment_reference text,
              payment_type text, ar_amount_received numeric)
language sql stable as $$
  select d.company, d.debit_note, d.client, d.bill_ref, d.dn_date, d.status, d.billto_name, d.street, d.building,
         d.street3, d.town, d.state, d.country, d.post_code, d.contact_person, d.remark, d.discount_rate,
         d.currency, d.payment_term, d.total_amount, d.discount_amount, d.net_amount, d.gst_rate, d.total_tax,
         d.grand_total, d.bill_to, p.payment_ref, p.payment_type, coalesce(p.received, 0)
    from acc_debit_note d
    left join lateral (
      select (array_agg(s.payment_ref order by s.settlement_id desc))[1] as payment_ref,
             (array_agg(case when b.cheque_no is not null then 'CHEQUE' else 'TRANSFER' end
                        order by s.settlement_id desc))[1] as payment_type,
             sum(s.amount) as received
        from acc_settlement s
        left join acc_bank_master b on b.payment_ref = s.payment_ref
       where s.company = d.company and s.ledger_type = 'AR' and s.doc_type = 'DN' and s.doc_no = d.debit_note
         and s.bank_code is not null
         and exists (select 1 from acc_open_item i where i.company = s.company and i.ledger_type = s.ledger_type
                        and i.doc_type = s.doc_type and i.doc_no = s.doc_no and i.status <> 'CANCELLED')) p on true
   where d.company = clean_key(p_company) and d.debit_note = clean_key(p_debit_note)
     and d.client in (select ac from acting_clients(d.client) ac)
$$;

-- Saves the header. A blank number makes a new note in "DATA ENTRY"
-- (numbered from "DEBIT NOTE"); a saved note keeps its client. A document
-- reference that is a billing reference of the client is refused under a
-- company that does not bill it. A posted
-- ("CLOSED") note is changed only from level 50, and then only in its texts
-- (bill-to party, address, contact, payment term, remark): its date,
-- currency and discount stay as posted until the posting is reversed. A note
-- with lines keeps its currency (its lines are priced in it).
create or replace function acc_debit_note_master_update(
  p_company text, p_debit_note text, p_document_ref text, p_dn_date date, p_status text, p_client text,
  p_billto_code text, p_billto_name text, p_street text, p_building text, p_town text, p_country text,
  p_post_code text, p_contact text, p_discount_rate numeric, p_currency text, p_payment_term text,
  p_amount numeric, p_gst_rate numeric, p_gst_amount numeric, p_net numeric, p_total numeric, p_remark text,
  p_user_id text, p_street3 text, p_state text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, debit_note text, "Status" text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_debit_note);
  v_client  text := clean_key(p_client);
  v_rate    numeric := coalesce(p_discount_rate, 0);
  v_refuse  text;
  v_msg     text;
  v_msg2    text;
  d acc_debit_note;
begin
  if v_company is null or not exists (select 1 from company c where c.company = v_company) then
    return query select -1, 'Error! Invalid Company.'::text, coalesce(p_company, ''), v_no, null::text; return;
  end if;
  if v_no is not null then
    d := acc_debit_note_lock(v_company, v_no);
    if d.debit_note is null then
      return query select -1, 'Error! Debit Note ' || v_no || ' not found.', ''::text, v_no, null::text; return;
    end if;
    -- The saved note's client first: a refused user learns nothing of the note (not even its client).
    v_refuse := client_refusal(d.client, 'mnuDebitNote');
    if v_refuse is not null then
      return query select -1, v_refuse, ''::text, v_no, null::text; return;
    end if;
    v_client := coalesce(v_client, d.client);
    if v_client <> d.client then
      return query select -1, 'Error! The client of a saved debit note does not change.'::text,
                          d.client, v_no, d.status;
      return;
    end if;
  end if;
  if v_client is null then
    return query select -1, 'Error! Please specify client.'::text, ''::text, v_no, d.status; return;
  end if;
  v_refuse := client_refusal(v_client, 'mnuDebitNote');
  if v_refuse is not null then
    return query select -1, v_refuse, v_client, v_no, d.status; return;
  end if;
  -- A note that names a billing reference of its client belongs to the
  -- company that bills that reference, as a generated note does.
  select x.sqlmsg, x.sqlmsg2 into v_msg, v_msg2
    from acc_billing_reference_company_refusal(v_company, v_client, p_document_ref) x;
  if found then
    return query select -1, v_msg, v_msg2, v_no, d.status; return;
  end if;
  if p_dn_date is null then
    return query select -1, 'Error! Please specify the debit note date.'::text, ''::text, v_no, d.status; return;
  end if;
  if v_rate < 0 or v_rate > 100 or coalesce(p_gst_rate, 0) < 0 or coalesce(p_gst_rate, 0) > 100 then
    return query select -1, 'Error! Discount and GST rates lie between 0 and 100.'::text, ''::text, v_no, d.status;
    return;
  end if;
  -- The codes the note holds pass, and those of the client it bills.
  v_refuse := (select parameter_code_refusal(
                 'Country', 'COUNTRY', p_country,
                 coalesce(d.country, case when clean_key(p_country) = clean_key(c.bill_country) then c.bill_country
                                          else c.country end),
                 'Payment Term', 'PAY-TERM', p_payment_term, coalesce(d.payment_term, c.payment_term))
                 from (select 1) one left join client_master c on c.client = v_client);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_no, d.status; return;
  end if;

  if v_no is null then
    v_no := pickers_next_number(pickers_series((select w.warehouse from get_client_warehouse(v_client) w
                                                order by w.default_flag = 'Y' desc, w.warehouse limit 1)),
                                'DEBIT NOTE');
    insert into acc_debit_note (company, debit_note, client, bill_ref, dn_date, bill_to, billto_name, street, building,
                                street3, town, state, country, post_code, contact_person, remark, currency,
                                payment_term, discount_rate, gst_rate, status, created_by)
    values (v_company, v_no, v_client, clean_text(p_document_ref), p_dn_date, clean_key(p_billto_code),
            clean_text(p_billto_name), clean_text(p_street), clean_text(p_building), clean_text(p_street3),
            clean_text(p_town), clean_text(p_state), clean_text(p_country), clean_text(p_post_code),
            clean_text(p_contact), clean_text(p_remark), clean_key(p_currency), clean_key(p_payment_term), v_rate,
            coalesce(p_gst_rate, 0), 'DATA ENTRY', v_user);
    return query select 0, 'Debit Note ' || v_no || ' created.', ''::text, v_no, 'DATA ENTRY'::text;
    return;
  end if;

  if d.status = 'CLOSED' then
    if acting_level() < 50 then
      return query select -1, 'Debit Note already closed.'::text, ''::text, v_no, d.status; return;
    end if;
    if p_dn_date <> d.dn_date or v_rate <> d.discount_rate
       or clean_key(p_currency) is distinct from d.currency then
      return query select -1, 'Error! Debit Note ' || v_no || ' is posted.',
                          'Its date, currency and discount change only after the posting is reversed.'::text,
                          v_no, d.status;
      return;
    end if;
  end if;
  -- Its lines are priced in its currency: another one is refused, not
  -- rounded over them.
  v_refuse := currency_change_refusal('debit note ' || v_no, d.currency, p_currency,
                                      exists (select 1 from acc_debit_note_line l
                                               where l.company = v_company and l.debit_note = v_no));
  if v_refuse is not null then
    return query select -1, v_refuse, 'Remove its lines first to change the currency.'::text, v_no, d.status;
    return;
  end if;
  update acc_debit_note x
     set bill_ref = clean_text(p_document_ref), dn_date = p_dn_date, bill_to = clean_key(p_billto_code),
         billto_name = clean_text(p_billto_name), street = clean_text(p_street), building = clean_text(p_building),
         street3 = clean_text(p_street3), town = clean_text(p_town), state = clean_text(p_state),
         country = clean_text(p_country), post_code = clean_text(p_post_code), contact_person = clean_text(p_contact),
         remark = clean_text(p_remark), currency = clean_key(p_currency), payment_term = clean_key(p_payment_term),
         discount_rate = v_rate, gst_rate = coalesce(p_gst_rate, x.gst_rate), updated_by = v_user, updated_at = now()
   where x.company = v_company and x.debit_note = v_no;
  perform acc_debit_note_totals(v_company, v_no);
  return query select 0, 'Debit Note ' || v_no || ' saved.', ''::text, v_no, d.status;
end $$;

-- The lines of a note with the note's totals on every row; with a line
-- number, that line. Every amount is named so (a line's discount is an
-- amount, not a per cent) and the row carries its currency: screens show
-- each to the currency's decimals.
create or replace function acc_debit_note_detail_get(p_company text, p_debit_note text, p_line_no text default null)
returns table("Line_No" integer, billing_group text, bill_code text, bill_detail text, bill_ref text, bill_uom text,
              "Qty" numeric, unit_price numeric, amount numeric, line_discount_amount numeric, line_gst_rate numeric,
              line_gst_amount numeric, line_total numeric, dn_amount numeric, discount_amount numeric, dn_net numeric,
              gst_amount numeric, dn_total numeric, currency text)
language sql stable as $$
  select l.line_no, l.billing_group, l.bill_code, l.description, l.bill_ref, l.uom, l.qty, l.unit_rate, l.amount,
         money_line_discount(l.amount, d.discount_rate, d.currency), l.tax_rate, l.tax_amount, money_line_total(l.amount, l.tax_amount, d.discount_rate, d.currency),
         d.total_amount, d.discount_amount, d.net_amount,
         d.total_tax, d.grand_total, d.currency
    from acc_debit_note d
    join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note
   where d.company = clean_key(p_company) and d.debit_note = clean_key(p_debit_note)
     and (nullif(trim(p_line_no), '') is null
          or (trim(p_line_no) ~ '^[0-9]{1,9}$' and l.line_no = trim(p_line_no)::integer))
     and d.client in (select ac from acting_clients(d.client) ac)
   order by l.line_no
$$;

-- Saves a line of a note in "DATA ENTRY" (a blank line number adds one). The
-- bill code is an active "AR" code of the company, the quantity above 0, the
-- unit price not below 0, the GST rate between 0 and 100. The line's amount
-- and GST are computed here; the GST amount sent is not taken.
create or replace function acc_debit_note_detail_update(
  p_company text, p_debit_note text, p_line_no text, p_billing_group text, p_bill_code text, p_bill_detail text,
  p_bill_ref text, p_bill_uom text, p_unit_price numeric, p_qty numeric, p_gst_rate numeric, p_gst_amount numeric,
  p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_code   text := clean_key(p_bill_code);
  v_line   integer;
  v_refuse text;
  d acc_debit_note;
begin
  d := acc_debit_note_lock(p_company, p_debit_note);
  if d.debit_note is null then
    return query select * from status_row(-1, key_not_found('Debit Note', clean_key(p_debit_note)));
    return;
  end if;
  v_refuse := client_refusal(d.client, 'mnuDebitNote');
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, d.client); return;
  end if;
  if d.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Debit Note already closed.',
                                          'Its lines change only after the posting is reversed.');
    return;
  end if;
  if nullif(trim(p_line_no), '') is not null then
    if trim(p_line_no) !~ '^[0-9]{1,9}$' then
      return query select * from status_row(-1, 'Error! Invalid line number.', p_line_no); return;
    end if;
    v_line := trim(p_line_no)::integer;
    if not exists (select 1 from acc_debit_note_line l where l.company = d.company and l.debit_note = d.debit_note
                      and l.line_no = v_line) then
      return query select * from status_row(-1, 'Error! Line ' || v_line || ' not found.'); return;
    end if;
  end if;
  if v_code is null or not exists (select 1 from acc_trx_code t where t.company = d.company and t.trx_code = v_code
                                      and t.trx_type = 'AR' and t.active_flag = 'Y') then
    return query select * from status_row(-1, 'Error! Invalid bill code.', coalesce(v_code, '')); return;
  end if;
  if clean_text(p_bill_uom) is null then
    return query select * from status_row(-1, 'Please specify billing UOM.'); return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Invalid Line entry.', 'The quantity must be above 0.'); return;
  end if;
  if p_unit_price is null or p_unit_price < 0 then
    return query select * from status_row(-1, 'Invalid Line entry.', 'The unit price may not be below 0.'); return;
  end if;
  if coalesce(p_gst_rate, 0) < 0 or coalesce(p_gst_rate, 0) > 100 then
    return query select * from status_row(-1, 'Invalid Line entry.', 'The GST rate lies between 0 and 100.'); return;
  end if;
  if v_line is null then
    select coalesce(max(l.line_no), 0) + 1 into v_line
      from acc_debit_note_line l where l.company = d.company and l.debit_note = d.debit_note;
    insert into acc_debit_note_line (company, debit_note, line_no, billing_group, bill_code, description, bill_ref, uom,
                                     qty, unit_rate, amount, tax_rate, tax_amount, updated_by, updated_at)
    values (d.company, d.debit_note, v_line, clean_key(p_billing_group), v_code, clean_text(p_bill_detail),
            clean_text(p_bill_ref), clean_key(p_bill_uom), p_qty, p_unit_price, money_round(p_qty * p_unit_price, d.currency),
            coalesce(p_gst_rate, 0), 0, v_user, now());
  else
    update acc_debit_note_line l
       set billing_group = clean_key(p_billing_group), bill_code = v_code, description = clean_text(p_bill_detail),
           bill_ref = clean_text(p_bill_ref), uom = clean_key(p_bill_uom), qty = p_qty, unit_rate = p_unit_price,
           amount = money_round(p_qty * p_unit_price, d.currency), tax_rate = coalesce(p_gst_rate, 0), updated_by = v_user,
           updated_at = now()
     where l.company = d.company and l.debit_note = d.debit_note and l.line_no = v_line;
  end if;
  perform acc_debit_note_totals(d.company, d.debit_note);
  update acc_debit_note x set updated_by = v_user, updated_at = now()
   where x.company = d.company and x.debit_note = d.debit_note;
  return query select * from status_row(0, 'Line ' || v_line || ' saved.');
end $$;

-- Deletes a line of a note in "DATA ENTRY", or with a null line the whole
-- note. What the deleted lines billed is open for billing again: their
-- activities, and for the whole note its billing reference and the documents
-- billed on their own.
create or replace function acc_debit_note_delete(p_company text, p_debit_note text, p_line_no numeric,
                                                 p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_refuse text;
  d acc_debit_note;
begin
  d := acc_debit_note_lock(p_company, p_debit_note);
  if d.debit_note is null then
    return query select * from status_row(-1, key_not_found('Debit Note', clean_key(p_debit_note)));
    return;
  end if;
  v_refuse := client_refusal(d.client, 'mnuDebitNote');
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, d.client); return;
  end if;
  if d.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Debit Note already processed. Deletion not permitted.', d.status);
    return;
  end if;
  if p_line_no is not null then
    if not exists (select 1 from acc_debit_note_line l where l.company = d.company and l.debit_note = d.debit_note
                      and l.line_no = p_line_no) then
      return query select * from status_row(-1, key_not_found('Line', p_line_no::text)); return;
    end if;
    update acc_billable_activity a set debit_note = null, updated_by = v_user, updated_at = now()
     where a.debit_note = d.debit_note
       and a.activity_id in (select l.activity_id from acc_debit_note_line l where l.company = d.company
                                and l.debit_note = d.debit_note and l.line_no = p_line_no);
    delete from acc_debit_note_line l where l.company = d.company and l.debit_note = d.debit_note and l.line_no = p_line_no;
    perform acc_debit_note_totals(d.company, d.debit_note);
    return query select * from status_row(0, 'Line ' || p_line_no || ' deleted.'); return;
  end if;
  if exists (select 1 from acc_credit_note c where c.company = d.company and c.debit_note = d.debit_note) then
    return query select * from status_row(-1, 'Debit Note already processed. Deletion not permitted.',
                                          'Credit notes are raised against it.');
    return;
  end if;
  update acc_billable_activity a set debit_note = null, updated_by = v_user, updated_at = now()
   where a.client = d.client and a.debit_note = d.debit_note;
  -- A reference, receipt or order billed in several currencies keeps the
  -- number of another note that still bills it.
  update acc_billing_reference r
     set debit_note = (select min(a.debit_note) from acc_billable_activity a
                        where a.client = r.client and a.bill_ref = r.bill_ref and a.debit_note is not null)
   where r.client = d.client and r.debit_note = d.debit_note;
  update receipt_master m
     set debit_note = (select min(a.debit_note) from acc_billable_activity a
                        where a.client = m.client and a.source = 'RECEIPT' and a.doc_ref = m.receipt_no
                          and a.debit_note is not null)
   where m.client = d.client and m.debit_note = d.debit_note;
  update sales_order_master o
     set debit_note = (select min(a.debit_note) from acc_billable_activity a
                        where a.client = o.client and a.source = 'SALESORDER' and a.doc_ref = o.order_no
                          and a.debit_note is not null)
   where o.client = d.client and o.debit_note = d.debit_note;
  delete from acc_debit_note x where x.company = d.company and x.debit_note = d.debit_note;
  return query select * from status_row(0, 'Debit Note ' || d.debit_note || ' deleted.');
end $$;

-- The "AR" transaction code that a note's GST posts to (configuration
-- "GST TRX CODE AR").
create or replace function acc_gst_trx_code_ar()
returns text
language sql stable as $$
  select coalesce((select nullif(trim(c.cfg_value), '') from system_config c where c.cfg_code = 'GST TRX CODE AR'),
                  'GST-OUT')
$$;

-- The ledger lines of a note's lines: per bill code its amounts less its
-- share of the discount (shares rounded in the note's currency, the rounding
-- left on the largest), then the GST on the GST code. The amounts sum to the
-- total. p_sign -1 gives the opposite (a credit note).
create or replace function acc_note_ledger_lines(p_company text, p_codes text[], p_amounts numeric[],
                                                 p_discount numeric, p_gst numeric, p_sign integer,
                                                 p_currency text,
                                                 out trx_codes text[], out amounts numeric[])
language plpgsql stable as $$
declare
  v_sum numeric := 0;
  v_share numeric;
  v_given numeric := 0;
  v_largest integer := 1;
  i integer;
begin
  trx_codes := '{}'; amounts := '{}';
  for i in 1 .. coalesce(array_length(p_codes, 1), 0) loop
    v_sum := v_sum + p_amounts[i];
    if p_amounts[i] > p_amounts[v_largest] then
      v_largest := i;
    end if;
  end loop;
  for i in 1 .. coalesce(array_length(p_codes, 1), 0) loop
    v_share := case when v_sum = 0 then 0 else money_round(p_discount * p_amounts[i] / v_sum, p_currency) end;
    v_given := v_given + v_share;
    trx_codes := trx_codes || p_codes[i];
    amounts := amounts || (p_amounts[i] - v_share);
  end loop;
  if array_length(amounts, 1) > 0 then
    amounts[v_largest] := amounts[v_largest] - (p_discount - v_given);
  end if;
  if p_gst <> 0 then
    trx_codes := trx_codes || acc_gst_trx_code_ar();
    amounts := amounts || p_gst;
  end if;
  for i in 1 .. coalesce(array_length(amounts, 1), 0) loop
    amounts[i] := amounts[i] * p_sign;
  end loop;
end $$;

-- Posts a note in "DATA ENTRY" to accounts receivable: balanced GL entries
-- (each bill code's net to its GL codes, the GST to the GST code) and an
-- open receivable item of the note's total for the bill-to party. The note
-- becomes "CLOSED". It needs lines, each with a bill code, and a total above 0.
create or replace function acc_debit_note_close(p_company text, p_debit_note text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_refuse text;
  v_line   integer;
  v_codes  text[];
  v_sums   numeric[];
  l record;
  d acc_debit_note;
begin
  d := acc_debit_note_lock(p_company, p_debit_note);
  if d.debit_note is null then
    return query select -1, key_not_found('Debit Note', clean_key(p_debit_note)),
                        ''::text, null::text;
    return;
  end if;
  v_refuse := client_refusal(d.client, 'mnuDebitNote');
  if v_refuse is null and d.status <> 'DATA ENTRY' then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is already posted.';
  end if;
  if v_refuse is null then
    select min(x.line_no) into v_line from acc_debit_note_line x
     where x.company = d.company and x.debit_note = d.debit_note and x.bill_code is null;
    if v_line is not null then
      v_refuse := 'Error! Line ' || v_line || ' has no bill code.';
    end if;
  end if;
  if v_refuse is null then
    perform acc_debit_note_totals(d.company, d.debit_note);
    d := acc_debit_note_lock(d.company, d.debit_note);
    if d.grand_total <= 0 then
      v_refuse := 'Error! Debit Note ' || d.debit_note || ' has no amount to post.';
    end if;
  end if;
  if v_refuse is null then
    select array_agg(x.bill_code order by x.bill_code), array_agg(x.amount order by x.bill_code)
      into v_codes, v_sums
      from (select t.bill_code, sum(t.amount) as amount from acc_debit_note_line t
             where t.company = d.company and t.debit_note = d.debit_note group by t.bill_code) x;
    select * into l from acc_note_ledger_lines(d.company, v_codes, v_sums, d.discount_amount, d.total_tax, 1,
                                                   d.currency);
    v_refuse := ledger_post(d.company, 'AR', 'DN', d.debit_note, d.dn_date, coalesce(d.bill_to, d.client), d.currency,
                            l.trx_codes, l.amounts, true, 'Debit Note ' || d.debit_note);
  end if;
  if v_refuse is not null then
    -- A refused user learns nothing of the note, not even its status.
    return query select -1, v_refuse, ''::text, case when client_refusal(d.client) is null then d.status end; return;
  end if;
  update acc_debit_note x set status = 'CLOSED', posted_by = v_user, posted_at = now(), updated_by = v_user,
                              updated_at = now()
   where x.company = d.company and x.debit_note = d.debit_note;
  return query select 0, 'Debit Note ' || d.debit_note || ' posted.',
                      'Total ' || money_text(d.grand_total, d.currency) || ' ' || coalesce(d.currency, '')
                        || coalesce(' ' || nullif(ledger_posted_rate_said(d.company, 'DN', d.debit_note), ''), ''),
                      'CLOSED'::text;
end $$;

-- An accepted authorisation that another user holding the right p_option
-- gave on this connection for the action ending in " - " and the note's
-- number, not yet used; taken (recorded as used). Null when there is none.
-- Every user needs one, the support user too.
create or replace function acc_note_take_reversal_authorisation(p_company text, p_kind text, p_note text,
                                                                p_option text)
returns text
language plpgsql as $$
declare
  v_user text := acting_user();
  v_log bigint;
  v_auth text;
begin
  select t.log_id, t.authoriser into v_log, v_auth
    from approval_take(case p_kind when 'CREDIT' then 'reverse_credit_note_posting' else 'reverse_debit_note_posting' end,
                       p_note) t;
  if v_log is null then
    return null;
  end if;
  insert into acc_note_reversal_use (log_id, company, note_kind, note_no) values (v_log, p_company, p_kind, p_note);
  return v_auth;
end $$;

-- Reverses the posting of a "CLOSED" note under a second user's
-- authorisation (given on this connection for "... - " and the note's
-- number, by another user holding the debit note right): the opposite GL
-- entries, the open item cancelled, the note back in "DATA ENTRY". A note
-- with a payment or with credit notes is refused.
create or replace function reverse_debit_note_posting(p_company text, p_debit_note text, p_user_id text default null)
returns table(sqlmsg text, sqlmsg2 text, "SQLstatus" integer, "Status" text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_refuse text;
  v_auth   text;
  d acc_debit_note;
begin
  d := acc_debit_note_lock(p_company, p_debit_note);
  if d.debit_note is null then
    return query select key_not_found('Debit Note', clean_key(p_debit_note)), ''::text, -1,
                        null::text;
    return;
  end if;
  v_refuse := client_refusal(d.client, 'mnuDebitNote');
  if v_refuse is null and d.status <> 'CLOSED' then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is not posted.';
  end if;
  if v_refuse is null and exists (select 1 from acc_settlement s join acc_open_item i
                                     on i.company = s.company and i.ledger_type = s.ledger_type
                                    and i.doc_type = s.doc_type and i.doc_no = s.doc_no
                                  where s.company = d.company and s.ledger_type = 'AR' and s.doc_type = 'DN'
                                    and s.doc_no = d.debit_note and s.bank_code is not null
                                    and i.status <> 'CANCELLED') then
    v_refuse := 'Error! Debit Note ' || d.debit_note || ' is paid; its payment is reversed first.';
  end if;
  if v_refuse is null and exists (select 1 from acc_credit_note c where c.company = d.company
                                     and c.debit_note = d.debit_note) then
    v_refuse := 'Error! Credit notes are raised against Debit Note ' || d.debit_note || '.';
  end if;
  if v_refuse is not null then
    return query select v_refuse, ''::text, -1, case when client_refusal(d.client) is null then d.status end; return;
  end if;
  v_auth := acc_note_take_reversal_authorisation(d.company, 'DEBIT', d.debit_note, 'mnuDebitNote');
  if v_auth is null then
    return query select 'Reversal of Debit Note NOT Authorised!'::text,
                        coalesce(approval_approver_refusal('reverse_debit_note_posting', d.debit_note),
                                 'Another user must authorise the reversal.'), -1, d.status;
    return;
  end if;
  v_refuse := ledger_reverse(d.company, 'DN', d.debit_note, current_date, 'Reversal of Debit Note ' || d.debit_note);
  if v_refuse is not null then
    raise exception using message = v_refuse, errcode = 'P0001';
  end if;
  update acc_debit_note x
     set status = 'DATA ENTRY', reversed_by = v_user, reversal_authoriser = v_auth, reversed_at = now(),
         posted_by = null, posted_at = null, updated_by = v_user, updated_at = now()
   where x.company = d.company and x.debit_note = d.debit_note;
  return query select 'Debit Note ' || d.debit_note || ' posting reversed.', 'Authorised by ' || v_auth || '.', 0,
                      'DATA ENTRY'::text;
exception when raise_exception then
  -- Nothing was reversed, and the authorisation stays unused.
  return query select sqlerrm, ''::text, -1, d.status;
end $$;

-- The "DEBIT" lookup: the debit notes of company p1 matching p2 (a pattern)
-- in status p3 ("OPEN" or blank: any status; "CLOSED": posted; "DATA
-- ENTRY"), of client p4 when given; newest first.
create or replace function popup_debit_note_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(debit_note text, client text, dn_date date, status text, dn_total numeric, document_ref text)
language sql stable as $$
  select d.debit_note, d.client, d.dn_date, d.status, d.grand_total, d.bill_ref
    from acc_debit_note d
   where d.company = clean_key(p1)
     and d.debit_note ilike pickers_pattern(p2)
     and (coalesce(upper(trim(p3)), '') in ('', 'OPEN') or d.status = upper(trim(p3)))
     and (clean_key(p4) is null or d.client = clean_key(p4))
     and d.client in (select ac from acting_clients() ac)
   order by d.dn_date desc, d.debit_note desc
   limit 500
$$;

-- The rows of the printed debit note ("SYSRPT - DEBIT NOTE"): one per line,
-- the header and totals on every row.
create or replace function rpt_debit_note(p_company text, p_debit_note text)
returns table(company text, company_name text, debit_note text, dn_date date, status text, client text,
              document_ref text, billto_code text, billto_name text, address text, contact_person text,
              currency text, payment_term text, remark text, line_no integer, bill_code text, description text,
              bill_ref text, uom text, qty numeric, unit_price numeric, amount numeric, gst_rate numeric,
              gst_amount numeric, dn_amount numeric, discount_rate numeric, discount_amount numeric, dn_net numeric,
              dn_gst numeric, dn_total numeric, line_discount numeric, line_total numeric)
language sql stable as $$
  select d.company, co.company_name, d.debit_note, d.dn_date, d.status, d.client, d.bill_ref, d.bill_to,
         d.billto_name,
         concat_ws(', ', nullif(d.street, ''), nullif(d.building, ''), nullif(d.street3, ''), nullif(d.town, ''),
                   nullif(d.state, ''), nullif(d.country, ''), nullif(d.post_code, '')),
         d.contact_person, d.currency, d.payment_term, d.remark, l.line_no, l.bill_code, l.description, l.bill_ref,
         l.uom, l.qty, l.unit_rate, l.amount, l.tax_rate, l.tax_amount, d.total_amount, d.discount_rate,
         d.discount_amount, d.net_amount, d.total_tax, d.grand_total,
         money_line_discount(l.amount, d.discount_rate, d.currency),
         money_line_total(l.amount, l.tax_amount, d.discount_rate, d.currency)
    from acc_debit_note d
    join company co on co.company = d.company
    left join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note
   where d.company = clean_key(p_company) and d.debit_note = clean_key(p_debit_note)
     and d.client in (select ac from acting_clients(d.client) ac)
   order by l.line_no
$$;
