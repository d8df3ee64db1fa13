-- Bank vouchers of a billing company: receipts ("DEPOSIT", posted against
-- receivables) and payments ("WITHDRAWAL", posted against payables) on one of
-- its bank accounts; their posting against the partner's outstanding
-- documents through the ledger (ledger_settle moves the bank balance and
-- writes the journal entry), the outstanding lists, the voucher and cheque
-- lookups and the voucher delete.

-- Why the acting user may not work on vouchers of a type: receipts belong to
-- the bank receipt screen and the debit note screen's payment, payments to
-- the bank payment screen and the payable screen's payment.
create or replace function acc_voucher_right_refusal(p_type text)
returns text
language plpgsql stable as $$
declare
  v_refuse text := acting_right_refusal(null);
begin
  if v_refuse is not null then
    return v_refuse;
  end if;
  if p_type = 'DEPOSIT' then
    if acting_has_option('mnuBankUpdateReceipt') or acting_has_option('mnuDebitNote') then
      return null;
    end if;
  elsif p_type = 'WITHDRAWAL' then
    if acting_has_option('mnuBankUpdatePayment') or acting_has_option('mnuAccountPayable') then
      return null;
    end if;
  else
    return 'Error! The transaction type must be DEPOSIT or WITHDRAWAL.';
  end if;
  return 'Error! You are not authorised for this function.';
end $$;

-- Saves a voucher (the screens' reading of "acc_bank_master_update"). A blank
-- voucher number, or one whose voucher carries another cheque, makes a new
-- voucher numbered from "RECEIPT VOUCHER" or "PAYMENT VOUCHER". The voucher
-- is in the cheque's currency: it pays documents of that currency figure
-- for figure (post_amount and the balance to post are in it); its amount is
-- the cheque amount in the company's currency at the rate of the cheque
-- date (ledger_rate: none, no voucher). What is posted of a voucher stays:
-- its cheque amount cannot go below it, and a posted voucher keeps its bank
-- account, partner, currency and rate.
create or replace function acc_bank_voucher_save(
  p_company text, p_payment_ref text, p_bank text, p_bank_account text, p_type text, p_cheque_no text,
  p_cheque_date date, p_payee_code text, p_pay_bank text, p_payee_name text, p_currency text,
  p_cheque_amount numeric, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, payment_ref text, amount numeric, bal2post numeric)
language plpgsql as $$
declare
  v_bank text := clean_key(p_bank);
  v_acct text := clean_text(p_bank_account);
  v_cheque text := clean_key(p_cheque_no);
  v_payee text := clean_key(p_payee_code);
  v_ref text := clean_key(p_payment_ref);
  v_refuse text := acc_voucher_right_refusal(p_type);
  v_local text := ledger_currency(p_company);
  v_currency text := coalesce(clean_key(p_currency), ledger_currency(p_company));
  v_rate numeric := 1;
  v_amount numeric;
  v_cheque_amount numeric;
  b acc_bank_master%rowtype;
begin
  if v_refuse is null and (v_bank is null or v_acct is null or not exists (
       select 1 from acc_bank_account a where a.company = p_company and a.bank_code = v_bank and a.acct_no = v_acct)) then
    v_refuse := format('Error! Bank account %s %s is not an account of company %s.', coalesce(v_bank, ''),
                       coalesce(v_acct, ''), p_company);
  elsif v_refuse is null and v_cheque is null then
    v_refuse := 'Please specify Check Number';
  elsif v_refuse is null and v_payee is null then
    v_refuse := 'Please specify Pay Code';
  elsif v_refuse is null and (p_cheque_amount is null or p_cheque_amount <= 0) then
    v_refuse := 'Error! Cheque amount must be above 0.';
  end if;
  -- A currency not known is said as such, not as a missing rate.
  if v_refuse is null then
    v_refuse := currency_refusal(p_currency);
  end if;
  -- The voucher's amount in the company's currency: a cheque in another
  -- currency at the exchange rate of its date.
  if v_refuse is null then
    v_rate := ledger_rate(p_company, v_currency, coalesce(p_cheque_date, current_date));
    if v_rate is null then
      v_refuse := ledger_rate_refusal(p_company, v_currency, coalesce(p_cheque_date, current_date),
                                      'the voucher of cheque ' || v_cheque || ' is not saved');
    end if;
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  v_cheque_amount := money_round(p_cheque_amount, v_currency);
  if v_ref is not null then
    select * into b from acc_bank_master m where m.payment_ref = v_ref for update;
    if found and (b.company <> p_company or b.trx_type <> p_type) then
      return query select -1, ('Error! Voucher ' || v_ref || ' is not a ' || p_type || ' voucher of company '
                               || p_company || '.')::text, ''::text, null::text, null::numeric, null::numeric;
      return;
    end if;
    if found and b.cheque_no is distinct from v_cheque then
      -- another cheque: a new voucher
      b := null;
      v_ref := null;
    end if;
  end if;
  if p_type = 'DEPOSIT' and exists (select 1 from acc_bank_master m where m.company = p_company
                                       and m.trx_type = 'DEPOSIT' and m.bank = v_bank and m.cheque_no = v_cheque
                                       and m.payment_ref is distinct from b.payment_ref) then
    return query select -1, ('Error! Cheque ' || v_cheque || ' of bank ' || v_bank || ' has already been deposited.')::text,
                        ''::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  if b.payment_ref is not null then
    if b.post_amount > 0 and (v_cheque_amount < b.post_amount or b.bank is distinct from v_bank
                              or b.bank_account is distinct from v_acct or b.payee_code is distinct from v_payee) then
      return query select -1, ('Error! Voucher ' || b.payment_ref || ' is posted for '
                               || money_text(b.post_amount, b.currency) || ' ' || coalesce(b.currency, '')
                               || '; its bank account and partner stay and its amount cannot go below that.')::text,
                          ''::text, null::text, null::numeric, null::numeric;
      return;
    end if;
    -- What is posted of it was converted from its currency: another one is
    -- refused while anything is posted.
    v_refuse := currency_change_refusal('voucher ' || b.payment_ref, b.currency, p_currency,
                                        b.post_amount > 0 or exists (select 1 from acc_payment_posting p
                                                                      where p.payment_ref = b.payment_ref));
    if v_refuse is not null then
      return query select -1, v_refuse, 'It is posted against documents in that currency.'::text,
                          null::text, null::numeric, null::numeric;
      return;
    end if;
    -- What is posted of it went at its rate: the rate stays.
    if b.post_amount > 0 and b.rate is not null then
      v_rate := b.rate;
    end if;
    v_amount := money_round(v_cheque_amount * v_rate, coalesce(v_local, v_currency));
    update acc_bank_master m
       set bank = v_bank, bank_account = v_acct, cheque_date = p_cheque_date, payee_code = v_payee,
           pay_bank = clean_key(p_pay_bank), payee_name = clean_text(p_payee_name), currency = v_currency,
           cheque_amount = v_cheque_amount, amount = v_amount, rate = v_rate, remark = clean_text(p_remark),
           status = case when v_cheque_amount > m.post_amount then 'OPEN' else 'CLOSED' end,
           updated_by = acting_user(), updated_at = now()
     where m.payment_ref = b.payment_ref;
    return query select 0, ('Voucher ' || b.payment_ref || ' saved.')::text, ''::text, b.payment_ref, v_amount,
                        v_cheque_amount - b.post_amount;
    return;
  end if;
  v_amount := money_round(v_cheque_amount * v_rate, coalesce(v_local, v_currency));
  v_ref := pickers_next_number('DEFAULT', case p_type when 'DEPOSIT' then 'RECEIPT VOUCHER' else 'PAYMENT VOUCHER' end);
  insert into acc_bank_master (payment_ref, company, trx_type, bank, bank_account, cheque_no, cheque_date, amount,
                               payee_code, pay_bank, payee_name, currency, cheque_amount, rate, remark, created_by)
  values (v_ref, p_company, p_type, v_bank, v_acct, v_cheque, coalesce(p_cheque_date, current_date), v_amount,
          v_payee, clean_key(p_pay_bank), clean_text(p_payee_name), v_currency, v_cheque_amount, v_rate,
          clean_text(p_remark), acting_user());
  return query select 0, ('Voucher ' || v_ref || ' saved.')::text, ''::text, v_ref, v_amount, v_cheque_amount;
end $$;

-- One voucher of a company and type, in a status ("OPEN": not yet fully
-- posted).
create or replace function acc_bank_master_voucher_get(p_company text, p_type text, p_payment_ref text,
                                                       p_status text default null)
returns table(payment_ref text, check_no text, pay_name text, bank_code text, acct_no text, pay_code text,
              pay_bank text, check_date date, check_currency text, check_amount numeric, amount numeric,
              post_amount numeric, "Remark" text, status text, encash_date date)
language sql stable as $$
  select b.payment_ref, b.cheque_no, b.payee_name, b.bank, b.bank_account, b.payee_code, b.pay_bank, b.cheque_date,
         b.currency, b.cheque_amount, b.amount, b.post_amount, b.remark, b.status, b.encash_date
    from acc_bank_master b
   where b.company = clean_key(p_company) and b.trx_type = clean_key(p_type)
     and b.payment_ref = clean_key(p_payment_ref)
     and (clean_key(p_status) is null or b.status = clean_key(p_status))
     and acc_voucher_right_refusal(b.trx_type) is null
$$;

-- Deletes a voucher that nothing is posted against.
create or replace function acc_bank_master_delete(p_company text, p_payment_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  b acc_bank_master%rowtype;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if clean_key(p_payment_ref) is null then
    return query select * from status_row(-1, 'Error! Please specify the voucher to delete.');
    return;
  end if;
  select * into b from acc_bank_master m
   where m.company = clean_key(p_company) and m.payment_ref = clean_key(p_payment_ref) for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Voucher', clean_key(p_payment_ref)));
    return;
  end if;
  return query select * from refusal_row(acc_voucher_right_refusal(b.trx_type));
  if found then return; end if;
  if b.post_amount > 0 or exists (select 1 from acc_payment_posting p where p.payment_ref = b.payment_ref) then
    return query select * from status_row(-1, 'Error! Voucher ' || b.payment_ref || ' is posted against documents; it stays.');
    return;
  end if;
  delete from acc_bank_master m where m.payment_ref = b.payment_ref;
  return query select * from status_row(0, 'Voucher ' || b.payment_ref || ' deleted.');
end $$;

-- The open items of a partner (receivables "AR" or payables "AP") in a
-- status: document, type, date, partner, currency, status, amount, paid,
-- and for a payable the transaction code of its first line and its
-- description.
create or replace function acc_open_items_get(p_ledger_type text, p_company text, p_partner text, p_status text)
returns table(doc_no text, doc_type text, doc_date date, partner text, currency text, status text, amount numeric,
              amount_paid numeric, trx_code text, trx_descr text)
language sql stable as $$
  select i.doc_no, i.doc_type, i.doc_date, i.partner, i.currency, i.status, i.amount, i.amount_paid,
         l.charge_code, t.trx_descr
    from acc_open_item i
    left join lateral (select d.charge_code from acc_ap_detail d
                        where i.ledger_type = 'AP' and i.doc_type = 'AP' and d.company = i.company
                          and d.ap_reference = i.doc_no order by d.line_no limit 1) l on true
    left join acc_trx_code t on t.company = i.company and t.trx_code = l.charge_code
   where i.company = clean_key(p_company) and i.ledger_type = p_ledger_type
     and i.partner = clean_key(p_partner)
     and (clean_key(p_status) is null or i.status = clean_key(p_status))
     and acc_voucher_right_refusal(case p_ledger_type when 'AR' then 'DEPOSIT' else 'WITHDRAWAL' end) is null
   order by i.doc_date, i.doc_no
$$;

create or replace function acc_account_receivable_get(p_company text, p_partner text, p_status text default null)
returns table(doc_no text, doc_type text, doc_date date, partner text, currency text, status text, amount numeric,
              amount_paid numeric, trx_code text, trx_descr text)
language sql stable as $$
  select * from acc_open_items_get('AR', p_company, p_partner, p_status)
$$;

create or replace function acc_account_payable_get(p_company text, p_partner text, p_status text default null)
returns table(doc_no text, doc_type text, doc_date date, partner text, currency text, status text, amount numeric,
              amount_paid numeric, trx_code text, trx_descr text)
language sql stable as $$
  select * from acc_open_items_get('AP', p_company, p_partner, p_status)
$$;

-- Settles one open item by part of a voucher and records it: the ledger's
-- settlement (bank balance and journal entry), the posting, and for a
-- payable its amount paid, payment reference and, once paid in full, its
-- closing. Null when done, else the refusal.
create or replace function acc_voucher_settle(b acc_bank_master, i acc_open_item, p_amount numeric)
returns text
language plpgsql as $$
declare
  v_refuse text;
begin
  v_refuse := ledger_settle(b.company, i.ledger_type, i.doc_type, i.doc_no, p_amount, b.payment_ref,
                            b.bank, b.bank_account, coalesce(b.cheque_date, current_date), b.rate);
  if v_refuse is not null then
    return v_refuse;
  end if;
  insert into acc_payment_posting (company, payment_ref, doc_kind, doc_ref, amount, posted_by)
  values (b.company, b.payment_ref, i.ledger_type, i.doc_no, p_amount, acting_user());
  if i.ledger_type = 'AP' and i.doc_type = 'AP' then
    update acc_ap_master a
       set amount_paid = a.amount_paid + p_amount, payment_ref = b.payment_ref, payment_type = 'CHEQUE',
           status = case when a.amount_paid + p_amount >= i.amount then 'CLOSED' else a.status end,
           updated_by = acting_user(), updated_at = now()
     where a.company = i.company and a.ap_reference = i.doc_no;
  end if;
  return null;
end $$;

-- Posts a voucher's unposted balance against the partner's outstanding
-- documents: against the document named, which must be outstanding for at
-- least that balance, or, with none named, against the oldest documents
-- first until the balance or the documents run out. Nothing is ever paid
-- above what is outstanding; all or nothing is posted. The balance is in the
-- voucher's currency and settles documents in it figure for figure (the
-- ledger realises the exchange difference of a foreign one).
create or replace function acc_payment_receipt_post(p_company text, p_payment_ref text, p_pay_code text,
                                                    p_bank text, p_cheque_no text, p_user_id text default null,
                                                    p_doc_ref text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bal2post numeric)
language plpgsql as $$
declare
  b acc_bank_master%rowtype;
  i acc_open_item%rowtype;
  v_kind text;
  v_bal numeric;
  v_part numeric;
  v_refuse text;
  v_docs text := '';
  v_local text;
begin
  return query select r.*, null::numeric from acting_refused() r;
  if found then return; end if;
  select * into b from acc_bank_master m
   where m.company = clean_key(p_company) and m.payment_ref = clean_key(p_payment_ref) for update;
  if not found then
    return query select -1, (key_not_found('Voucher', clean_key(p_payment_ref)))::text,
                        ''::text, null::numeric;
    return;
  end if;
  return query select r.*, null::numeric from refusal_row(acc_voucher_right_refusal(b.trx_type)) r;
  if found then return; end if;
  v_kind := case b.trx_type when 'DEPOSIT' then 'AR' else 'AP' end;
  -- A voucher's balance is in its own currency (none: the company's).
  v_local := coalesce(b.currency, ledger_currency(b.company));
  v_bal := coalesce(b.cheque_amount, b.amount) - b.post_amount;
  if clean_key(p_pay_code) is not null and clean_key(p_pay_code) is distinct from b.payee_code then
    v_refuse := 'Error! Voucher ' || b.payment_ref || ' is not of ' || clean_key(p_pay_code) || '.';
  elsif clean_key(p_bank) is not null and clean_key(p_bank) is distinct from b.bank then
    v_refuse := 'Error! Voucher ' || b.payment_ref || ' is not on bank ' || clean_key(p_bank) || '.';
  elsif clean_key(p_cheque_no) is not null and clean_key(p_cheque_no) is distinct from b.cheque_no then
    v_refuse := 'Error! Voucher ' || b.payment_ref || ' is not of cheque ' || clean_key(p_cheque_no) || '.';
  elsif v_bal <= 0 then
    v_refuse := 'Error! Voucher ' || b.payment_ref || ' has nothing left to post.';
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_bal;
    return;
  end if;
  if clean_key(p_doc_ref) is not null then
    select * into i from acc_open_item o
     where o.company = b.company and o.ledger_type = v_kind and o.doc_no = clean_key(p_doc_ref)
       and o.status <> 'CANCELLED'
     order by o.created_at desc limit 1 for update;
    if not found or i.status <> 'OUTSTANDING' then
      v_refuse := 'Error! Document ' || clean_key(p_doc_ref) || ' has nothing outstanding.';
    elsif i.partner is distinct from b.payee_code then
      v_refuse := 'Error! Document ' || i.doc_no || ' is not of ' || coalesce(b.payee_code, '') || '.';
    elsif coalesce(i.currency, ledger_currency(b.company)) is distinct from v_local then
      -- A voucher settles documents of its own currency only.
      v_refuse := 'Error! Document ' || i.doc_no || ' is in ' || coalesce(i.currency, 'no currency')
                  || ', voucher ' || b.payment_ref || ' in ' || coalesce(v_local, 'no currency') || '.';
    elsif v_bal > i.amount - i.amount_paid then
      v_refuse := 'Error! The payment of ' || money_text(v_bal, v_local) || ' ' || coalesce(v_local, '')
                  || ' is above the outstanding ' || money_text(i.amount - i.amount_paid, i.currency) || ' '
                  || coalesce(i.currency, v_local, '') || ' of document ' || i.doc_no || '.';
    else
      v_refuse := acc_voucher_settle(b, i, v_bal);
    end if;
    if v_refuse is not null then
      return query select -1, v_refuse, ''::text, v_bal;
      return;
    end if;
    v_docs := i.doc_no;
    v_part := v_bal;
  else
    v_part := 0;
    begin
      for i in select * from acc_open_item o
                where o.company = b.company and o.ledger_type = v_kind and o.partner = b.payee_code
                  and o.status = 'OUTSTANDING'
                  and coalesce(o.currency, ledger_currency(b.company)) is not distinct from v_local
                order by o.doc_date, o.doc_no for update loop
        exit when v_part >= v_bal;
        v_refuse := acc_voucher_settle(b, i, least(v_bal - v_part, i.amount - i.amount_paid));
        if v_refuse is not null then
          raise exception using message = v_refuse, errcode = 'P0001';
        end if;
        v_docs := v_docs || case when v_docs = '' then '' else ', ' end || i.doc_no;
        v_part := v_part + least(v_bal - v_part, i.amount - i.amount_paid);
      end loop;
    exception when raise_exception then
      -- the block's settlements are undone: nothing of this posting stays
      return query select -1, sqlerrm::text, ''::text, v_bal;
      return;
    end;
    if v_part = 0 then
      return query select -1, ('Error! ' || coalesce(b.payee_code, '') || ' has no outstanding documents in '
                               || coalesce(v_local, 'no currency') || '.')::text,
                          ''::text, v_bal;
      return;
    end if;
  end if;
  update acc_bank_master m
     set post_amount = m.post_amount + v_part,
         status = case when m.post_amount + v_part >= coalesce(m.cheque_amount, m.amount) then 'CLOSED' else 'OPEN' end,
         updated_by = acting_user(), updated_at = now()
   where m.payment_ref = b.payment_ref;
  return query select case when v_bal - v_part > 0 then 1 else 0 end,
                      -- Said with the voucher's currency: a company's vouchers are of several.
                      ('Posted ' || money_text(v_part, v_local) || ' ' || coalesce(v_local, '') || ' against '
                       || v_docs || '.')::text,
                      case when v_bal - v_part > 0
                           then 'Balance to post: ' || money_text(v_bal - v_part, v_local) || ' ' || coalesce(v_local, '')
                           else '' end,
                      v_bal - v_part;
end $$;

-- "CHEQUE": the cheques of a company's vouchers (company, typed cheque
-- number, partner).
create or replace function popup_cheque_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(cheque_no text, payment_ref text, bank text, cheque_date text, amount numeric, payee_code text)
language sql stable as $$
  select b.cheque_no, b.payment_ref, b.bank, to_char(b.cheque_date, 'YYYY-MM-DD'), b.cheque_amount, b.payee_code
    from acc_bank_master b
   where b.company = clean_key(p1)
     and coalesce(b.cheque_no, '') ilike coalesce(clean_key(p2), '') || '%'
     and (clean_key(p3) is null or b.payee_code = clean_key(p3))
     and acc_voucher_right_refusal(b.trx_type) is null
   order by b.cheque_date desc, b.cheque_no
$$;

-- "DEPOSIT VOUCHER" and "PAYMENT VOUCHER": a company's vouchers of that type
-- (company, typed voucher number, status).
create or replace function acc_voucher_popup(p_type text, p_company text, p_ref text, p_status text)
returns table(payment_ref text, cheque_no text, payee_code text, cheque_date text, amount numeric, post_amount numeric)
language sql stable as $$
  select b.payment_ref, b.cheque_no, b.payee_code, to_char(b.cheque_date, 'YYYY-MM-DD'), b.cheque_amount, b.post_amount
    from acc_bank_master b
   where b.company = clean_key(p_company) and b.trx_type = p_type
     and b.payment_ref ilike coalesce(clean_key(p_ref), '') || '%'
     and (clean_key(p_status) is null or b.status = clean_key(p_status))
     and acc_voucher_right_refusal(p_type) is null
   order by b.cheque_date desc, b.payment_ref desc
$$;

create or replace function popup_deposit_voucher_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(payment_ref text, cheque_no text, payee_code text, cheque_date text, amount numeric, post_amount numeric)
language sql stable as $$
  select * from acc_voucher_popup('DEPOSIT', p1, p2, p3)
$$;

create or replace function popup_payment_voucher_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(payment_ref text, cheque_no text, payee_code text, cheque_date text, amount numeric, post_amount numeric)
language sql stable as $$
  select * from acc_voucher_popup('WITHDRAWAL', p1, p2, p3)
$$;

-- The voucher report (receipt and payment vouchers): the voucher with each
-- posting against a document, one row per posting (one row without any).
create or replace function rpt_bank_voucher(p_company text, p_payment_ref text)
returns table(company text, company_name text, payment_ref text, trx_type text, voucher_title text, bank text,
              bank_account text, cheque_no text, cheque_date date, payee_code text, payee_name text, currency text,
              cheque_amount numeric, amount numeric, post_amount numeric, remark text, doc_ref text,
              posted_amount numeric)
language sql stable as $$
  select b.company, c.company_name, b.payment_ref, b.trx_type,
         case b.trx_type when 'DEPOSIT' then 'RECEIPT VOUCHER' else 'PAYMENT VOUCHER' end,
         b.bank, b.bank_account, b.cheque_no, b.cheque_date, b.payee_code, b.payee_name, b.currency,
         b.cheque_amount, b.amount, b.post_amount, b.remark, p.doc_ref, p.amount
    from acc_bank_master b
    join company c on c.company = b.company
    left join acc_payment_posting p on p.payment_ref = b.payment_ref
   where b.company = clean_key(p_company) and b.payment_ref = clean_key(p_payment_ref)
     and acc_voucher_right_refusal(b.trx_type) is null
   order by p.posting_id
$$;
