-- Accounts payable documents: the header, its charge lines and totals, the
-- release (posted to the ledger as a payable owed to the creditor) and its
-- reversal. Payments settle the payable through "acc_payment_receipt_post"
-- (bank_transaction.sql).

-- The totals of a payable from its lines, and what is paid of it.
create or replace function acc_ap_totals(p_company text, p_ap_reference text)
returns table(gst_total numeric, net_payable numeric, total_payable numeric, amount_paid numeric)
language sql stable as $$
  select coalesce(sum(d.gst_amount), 0), coalesce(sum(d.line_amount), 0), coalesce(sum(d.line_total), 0),
         coalesce((select m.amount_paid from acc_ap_master m
                    where m.company = p_company and m.ap_reference = p_ap_reference), 0)
    from acc_ap_detail d
   where d.company = p_company and d.ap_reference = p_ap_reference
$$;

-- Why a payable may not be changed by the acting user: a released payable is
-- in the ledger, so its lines and creditor stay as released until the
-- release is reversed; a closed one is changed from level 50 only.
create or replace function acc_ap_change_refusal(p_status text, p_lines boolean)
returns text
language sql stable as $$
  select case
    when p_status = 'CLOSED' and acting_level() < 50 then 'Order already processed. Amendment not allowed.'
    when p_lines and p_status <> 'DATA ENTRY'
      then 'Error! The payable is released; reverse the release before its lines are changed.'
  end
$$;

create or replace function acc_ap_master_get(p_company text, p_ap_reference text)
returns table(company text, ap_reference text, document_ref text, ap_type text, ap_date date, creditor text,
              creditor_name text, "Street" text, "Building" text, "Street3" text, "Town" text, "State" text,
              "Country" text, post_code text, "Phone" text, fax text, contact_person text, payment_term text,
              "Currency" text, "Remark" text, "Status" text, payment_type text, payment_ref text, amount_paid numeric)
language sql stable as $$
  select m.company, m.ap_reference, m.document_ref, m.ap_type, m.ap_date, m.creditor, m.creditor_name, m.street,
         m.building, m.street3, m.town, m.state, m.country, m.post_code, m.phone, m.fax, m.contact_person,
         m.payment_term, m.currency, m.remark, m.status, m.payment_type, m.payment_ref, m.amount_paid
    from acc_ap_master m
   where m.company = clean_key(p_company) and m.ap_reference = clean_key(p_ap_reference)
     and acting_refusal() is null
$$;

-- Saves a payable's header; a blank reference makes a new payable numbered
-- from the series "AP REFERENCE". The creditor is a business entity. A
-- payable with lines keeps its currency (its lines are priced in it).
create or replace function acc_ap_master_update(
  p_company text, p_ap_reference text, p_document_ref text, p_ap_type text, p_ap_date date, p_creditor text,
  p_creditor_name text, p_street text, p_building text, p_town text, p_country text, p_post_code text,
  p_phone text, p_fax text, p_contact_person text, p_payment_term text, p_remark text, p_user_id text,
  p_street3 text default null, p_state text default null, p_currency text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, ap_reference text, "Status" text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_ref text := clean_key(p_ap_reference);
  v_creditor text := clean_key(p_creditor);
  m acc_ap_master%rowtype;
  v_refuse text;
begin
  return query select r.*, null::text, null::text from acting_right_refused('mnuAccountPayable') r;
  if found then return; end if;
  if not exists (select 1 from company c where c.company = v_company) then
    return query select -1, (key_not_found('Company', v_company))::text, ''::text, v_ref, null::text;
    return;
  end if;
  if v_creditor is null or not exists (select 1 from entity e where e.entity_code = v_creditor) then
    return query select -1, (key_not_found('Creditor', v_creditor))::text, ''::text, v_ref, null::text;
    return;
  end if;
  if p_ap_date is null then
    return query select -1, 'Error! Please specify the date.'::text, ''::text, v_ref, null::text;
    return;
  end if;
  if v_ref is not null then
    select * into m from acc_ap_master a where a.company = v_company and a.ap_reference = v_ref for update;
  end if;
  -- The codes the payable holds pass, and those of the creditor its address comes from.
  v_refuse := (select parameter_code_refusal(
                 'Country', 'COUNTRY', p_country, coalesce(m.country, e.country),
                 'Payment Term', 'PAY-TERM', p_payment_term, coalesce(m.payment_term, e.payment_term))
                 from (select 1) one left join entity e on e.entity_code = v_creditor);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_ref, m.status;
    return;
  end if;
  if m.ap_reference is not null then
    v_refuse := acc_ap_change_refusal(m.status, false);
    if v_refuse is null and m.status <> 'DATA ENTRY'
       and (m.creditor is distinct from v_creditor or m.currency is distinct from clean_key(p_currency)) then
      v_refuse := 'Error! The payable is released; its creditor and currency stay as released.';
    end if;
    if v_refuse is not null then
      return query select -1, v_refuse, ''::text, v_ref, m.status;
      return;
    end if;
    -- Its lines are priced in its currency: another one is refused, not
    -- rounded over them.
    v_refuse := currency_change_refusal('payable ' || v_ref, m.currency, p_currency,
                                        exists (select 1 from acc_ap_detail d
                                                 where d.company = v_company and d.ap_reference = v_ref));
    if v_refuse is not null then
      return query select -1, v_refuse, 'Remove its lines first to change the currency.'::text, v_ref, m.status;
      return;
    end if;
    update acc_ap_master a
       set document_ref = clean_text(p_document_ref), ap_type = clean_key(p_ap_type), ap_date = p_ap_date,
           creditor = v_creditor, creditor_name = clean_text(p_creditor_name), street = clean_text(p_street),
           building = clean_text(p_building), street3 = clean_text(p_street3), town = clean_text(p_town),
           state = clean_key(p_state), country = clean_key(p_country), post_code = clean_text(p_post_code),
           phone = clean_text(p_phone), fax = clean_text(p_fax), contact_person = clean_text(p_contact_person),
           payment_term = clean_key(p_payment_term), currency = clean_key(p_currency), remark = clean_text(p_remark),
           updated_by = acting_user(), updated_at = now()
     where a.company = v_company and a.ap_reference = v_ref;
    return query select 0, ('Payable ' || v_ref || ' saved.')::text, ''::text, v_ref, m.status;
    return;
  end if;
  v_ref := coalesce(v_ref, pickers_next_number('DEFAULT', 'AP REFERENCE'));
  insert into acc_ap_master (company, ap_reference, document_ref, ap_type, ap_date, creditor, creditor_name, street,
                             building, street3, town, state, country, post_code, phone, fax, contact_person,
                             payment_term, currency, remark, created_by)
  values (v_company, v_ref, clean_text(p_document_ref), clean_key(p_ap_type), p_ap_date, v_creditor,
          clean_text(p_creditor_name), clean_text(p_street), clean_text(p_building), clean_text(p_street3),
          clean_text(p_town), clean_key(p_state), clean_key(p_country), clean_text(p_post_code), clean_text(p_phone),
          clean_text(p_fax), clean_text(p_contact_person), clean_key(p_payment_term), clean_key(p_currency),
          clean_text(p_remark), acting_user());
  return query select 0, ('Payable ' || v_ref || ' saved.')::text, ''::text, v_ref, 'DATA ENTRY'::text;
end $$;

-- Deletes a payable still in data entry, with its lines. A released payable
-- is in the ledger: its release is reversed first.
create or replace function acc_ap_master_delete(p_company text, p_ap_reference text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  m acc_ap_master%rowtype;
begin
  return query select * from acting_right_refused('mnuAccountPayable');
  if found then return; end if;
  select * into m from acc_ap_master a
   where a.company = clean_key(p_company) and a.ap_reference = clean_key(p_ap_reference) for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Payable', clean_key(p_ap_reference)));
    return;
  end if;
  if m.status = 'CLOSED' then
    return query select * from status_row(-1, 'Order already processed. Amendment not allowed.');
    return;
  end if;
  if m.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! The payable is released; reverse the release before deleting it.');
    return;
  end if;
  delete from acc_ap_master a where a.company = m.company and a.ap_reference = m.ap_reference;
  return query select * from status_row(0, 'Payable ' || m.ap_reference || ' deleted.');
end $$;

-- The lines of a payable, each with the payable's totals: line number,
-- charge code, description, unit, unit price, quantity, line amount, GST,
-- line total (positions the screen reads), then the totals by name.
create or replace function acc_ap_detail_get(p_company text, p_ap_reference text)
returns table(line_no integer, charge_code text, description text, uom text, unit_price numeric, qty numeric,
              line_amount numeric, gst_amount numeric, line_total numeric, payment_reference text,
              gst_total numeric, net_payable numeric, amount_paid numeric, total_payable numeric)
language sql stable as $$
  select d.line_no, d.charge_code, d.description, d.uom, d.unit_price, d.qty, d.line_amount, d.gst_amount,
         d.line_total, m.payment_ref, t.gst_total, t.net_payable, t.amount_paid, t.total_payable
    from acc_ap_detail d
    join acc_ap_master m on m.company = d.company and m.ap_reference = d.ap_reference
    cross join lateral acc_ap_totals(d.company, d.ap_reference) t
   where d.company = clean_key(p_company) and d.ap_reference = clean_key(p_ap_reference)
     and acting_refusal() is null
   order by d.line_no
$$;

-- Saves one line; a blank line number adds a line. The line amount and total
-- are worked out here from quantity, unit price and GST: the figures the
-- screen sends are shown values, not what is stored.
create or replace function acc_ap_detail_update(
  p_company text, p_ap_reference text, p_line_no text, p_charge_code text, p_description text, p_uom text,
  p_unit_price numeric, p_qty numeric, p_line_amount numeric, p_gst_amount numeric, p_line_total numeric,
  p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer)
language plpgsql as $$
declare
  m acc_ap_master%rowtype;
  v_line integer;
  v_gst numeric := coalesce(p_gst_amount, 0);
  v_amount numeric;
  v_refuse text;
begin
  return query select r.*, null::integer from acting_right_refused('mnuAccountPayable') r;
  if found then return; end if;
  select * into m from acc_ap_master a
   where a.company = clean_key(p_company) and a.ap_reference = clean_key(p_ap_reference) for update;
  if not found then
    return query select -1, (key_not_found('Payable', clean_key(p_ap_reference)))::text, ''::text, null::integer;
    return;
  end if;
  v_refuse := acc_ap_change_refusal(m.status, true);
  if v_refuse is null and clean_key(p_charge_code) is null then
    v_refuse := 'Error! Please specify the charge code.';
  elsif v_refuse is null and not exists (select 1 from acc_trx_code t where t.company = m.company
                                            and t.trx_code = clean_key(p_charge_code) and t.trx_type = 'AP') then
    -- a payable ("AP") bill code of the payable's company, as the screen
    -- lists them (a key of the line keeps the code)
    v_refuse := key_not_found('Bill Code', clean_key(p_charge_code));
  elsif v_refuse is null and (p_qty is null or p_qty <= 0) then
    v_refuse := 'Quantity cannot be zero';
  elsif v_refuse is null and (p_unit_price is null or p_unit_price < 0) then
    v_refuse := 'Error! The unit price cannot be below zero.';
  elsif v_refuse is null and v_gst < 0 then
    v_refuse := 'Error! The GST amount cannot be below zero.';
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer;
    return;
  end if;
  v_amount := money_round(p_qty * p_unit_price, m.currency);
  v_gst := money_round(v_gst, m.currency);
  if clean_text(p_line_no) is not null then
    if clean_text(p_line_no) !~ '^[0-9]{1,9}$' then
      return query select -1, (key_not_found('Line', p_line_no::text))::text, ''::text, null::integer;
      return;
    end if;
    v_line := clean_text(p_line_no)::integer;
    update acc_ap_detail d
       set charge_code = clean_key(p_charge_code), description = clean_text(p_description), uom = clean_key(p_uom),
           unit_price = p_unit_price, qty = p_qty, line_amount = v_amount, gst_amount = v_gst,
           line_total = v_amount + v_gst, updated_by = acting_user(), updated_at = now()
     where d.company = m.company and d.ap_reference = m.ap_reference and d.line_no = v_line;
    if not found then
      return query select -1, ('Error! Line ' || v_line || ' not found.')::text, ''::text, null::integer;
      return;
    end if;
  else
    v_line := coalesce((select max(d.line_no) from acc_ap_detail d
                         where d.company = m.company and d.ap_reference = m.ap_reference), 0) + 1;
    insert into acc_ap_detail (company, ap_reference, line_no, charge_code, description, uom, unit_price, qty,
                               line_amount, gst_amount, line_total, created_by)
    values (m.company, m.ap_reference, v_line, clean_key(p_charge_code), clean_text(p_description), clean_key(p_uom),
            p_unit_price, p_qty, v_amount, v_gst, v_amount + v_gst, acting_user());
  end if;
  return query select 0, ('Line ' || v_line || ' saved.')::text, ''::text, v_line;
end $$;

-- Deletes one line. No line number deletes nothing.
create or replace function acc_ap_detail_delete(p_company text, p_ap_reference text, p_line_no text,
                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  m acc_ap_master%rowtype;
  v_refuse text;
begin
  return query select * from acting_right_refused('mnuAccountPayable');
  if found then return; end if;
  if clean_text(p_line_no) is null or clean_text(p_line_no) !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Error! Please select the line to delete.');
    return;
  end if;
  select * into m from acc_ap_master a
   where a.company = clean_key(p_company) and a.ap_reference = clean_key(p_ap_reference) for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Payable', clean_key(p_ap_reference)));
    return;
  end if;
  v_refuse := acc_ap_change_refusal(m.status, true);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  delete from acc_ap_detail d
   where d.company = m.company and d.ap_reference = m.ap_reference and d.line_no = clean_text(p_line_no)::integer;
  if not found then
    return query select * from status_row(-1, key_not_found('Line', clean_text(p_line_no)));
    return;
  end if;
  return query select * from status_row(0, 'Line ' || clean_text(p_line_no) || ' deleted.');
end $$;

-- The transaction code that carries the GST of a payable's lines (parameter
-- group "ACC GST CODE", code "AP").
create or replace function acc_ap_gst_code()
returns text
language sql stable as $$
  select clean_key(p.param_value) from parameter p where p.param_group = 'ACC GST CODE' and p.param_code = 'AP'
$$;

-- Releases a payable for payment: its lines (by charge code) and their GST
-- are posted to the ledger and the payable becomes an open item owed to the
-- creditor; the payable then waits for payment.
create or replace function acc_account_payable_release(p_company text, p_ap_reference text,
                                                       p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  m acc_ap_master%rowtype;
  v_codes text[];
  v_amounts numeric[];
  v_gst numeric;
  v_refuse text;
begin
  return query select r.*, null::text from acting_right_refused('mnuAccountPayable') r;
  if found then return; end if;
  select * into m from acc_ap_master a
   where a.company = clean_key(p_company) and a.ap_reference = clean_key(p_ap_reference) for update;
  if not found then
    return query select -1, (key_not_found('Payable', clean_key(p_ap_reference)))::text,
                        ''::text, null::text;
    return;
  end if;
  if m.status <> 'DATA ENTRY' then
    return query select -1, ('Error! Payable ' || m.ap_reference || ' is ' || m.status || ', not in data entry.')::text,
                        ''::text, m.status;
    return;
  end if;
  select array_agg(l.charge_code order by l.charge_code), array_agg(l.amount order by l.charge_code)
    into v_codes, v_amounts
    from (select d.charge_code, sum(d.line_amount) as amount from acc_ap_detail d
           where d.company = m.company and d.ap_reference = m.ap_reference group by d.charge_code) l;
  if v_codes is null then
    return query select -1, 'Error! The payable has no lines to release.'::text, ''::text, m.status;
    return;
  end if;
  select sum(d.gst_amount) into v_gst from acc_ap_detail d
   where d.company = m.company and d.ap_reference = m.ap_reference;
  if v_gst <> 0 then
    if acc_ap_gst_code() is null then
      return query select -1, 'Error! No transaction code for GST on payables is set up.'::text,
                          'Parameter group ACC GST CODE, code AP'::text, m.status;
      return;
    end if;
    v_codes := v_codes || acc_ap_gst_code();
    v_amounts := v_amounts || v_gst;
  end if;
  v_refuse := ledger_post(m.company, 'AP', 'AP', m.ap_reference, m.ap_date, m.creditor, m.currency,
                          v_codes, v_amounts, true, 'Payable ' || m.ap_reference);
  if v_refuse is not null then
    return query select -1, v_refuse, ('Payable ' || m.ap_reference)::text, m.status;
    return;
  end if;
  update acc_ap_master a set status = 'WAITING', released_by = acting_user(), released_at = now(),
         updated_by = acting_user(), updated_at = now()
   where a.company = m.company and a.ap_reference = m.ap_reference;
  return query select 0, ('Payable ' || m.ap_reference || ' released.')::text,
                      coalesce('Posted ' || nullif(ledger_posted_rate_said(m.company, 'AP', m.ap_reference), '') || '.', ''),
                      'WAITING'::text;
end $$;

-- Reverses the release of a payable not yet paid (access level 40): the
-- opposite ledger lines, the open item cancelled, the payable back in data
-- entry.
create or replace function acc_account_payable_release_reverse(p_company text, p_ap_reference text,
                                                               p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  m acc_ap_master%rowtype;
  v_refuse text;
begin
  return query select r.*, null::text from acting_right_refused('mnuAccountPayable', 40) r;
  if found then return; end if;
  select * into m from acc_ap_master a
   where a.company = clean_key(p_company) and a.ap_reference = clean_key(p_ap_reference) for update;
  if not found then
    return query select -1, (key_not_found('Payable', clean_key(p_ap_reference)))::text,
                        ''::text, null::text;
    return;
  end if;
  if m.status <> 'WAITING' then
    return query select -1, ('Error! Payable ' || m.ap_reference || ' is ' || m.status || ', not released.')::text,
                        ''::text, m.status;
    return;
  end if;
  if m.amount_paid > 0 then
    return query select -1, ('Error! Payable ' || m.ap_reference || ' is partly paid; its payments stay.')::text,
                        ''::text, m.status;
    return;
  end if;
  v_refuse := ledger_reverse(m.company, 'AP', m.ap_reference, current_date, 'Release of ' || m.ap_reference || ' reversed');
  if v_refuse is not null then
    return query select -1, v_refuse, ('Payable ' || m.ap_reference)::text, m.status;
    return;
  end if;
  update acc_ap_master a set status = 'DATA ENTRY', released_by = null, released_at = null,
         updated_by = acting_user(), updated_at = now()
   where a.company = m.company and a.ap_reference = m.ap_reference;
  return query select 0, ('Release of payable ' || m.ap_reference || ' reversed.')::text, ''::text, 'DATA ENTRY'::text;
end $$;

-- "ACCOUNT PAYABLE": the payables of a company (company, typed reference,
-- creditor, status).
create or replace function popup_account_payable_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(ap_reference text, creditor text, ap_date text, status text, document_ref text)
language sql stable as $$
  select m.ap_reference, m.creditor, to_char(m.ap_date, 'YYYY-MM-DD'), m.status, m.document_ref
    from acc_ap_master m
   where m.company = clean_key(p1)
     and m.ap_reference ilike coalesce(clean_key(p2), '') || '%'
     and (clean_key(p3) is null or m.creditor = clean_key(p3))
     and acting_refusal() is null
   order by m.ap_date desc, m.ap_reference desc
$$;
