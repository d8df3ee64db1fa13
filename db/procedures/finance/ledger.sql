-- The ledger helpers that the posting procedures of basic accounting call:
-- post a document (balanced GL lines from transaction codes and amounts, and
-- its open receivable or payable item), reverse a posting (the opposite lines,
-- the open item cancelled), settle an open item by a payment (never above what
-- is outstanding), move a bank balance. Each answers null when it did its work
-- and the refusal text otherwise; a refused call has written nothing. They
-- answer one value, so no client calls them: the calling procedure has checked
-- the rights of its screen and locks its own document.

-- The code of the open financial year of a company that holds a date; null
-- when there is none.
create or replace function ledger_open_year(p_company text, p_date date)
returns text
language sql stable as $$
  select y.fy_code from acc_financial_year y
   where y.company = clean_key(p_company) and y.status = 'OPEN'
     and p_date between y.start_date and y.end_date
   order by y.start_date desc limit 1
$$;

-- What is still outstanding of an open item (null when there is no such item).
create or replace function ledger_outstanding(p_company text, p_ledger_type text, p_doc_type text, p_doc_no text)
returns numeric
language sql stable as $$
  select case when i.status = 'OUTSTANDING' then i.amount - i.amount_paid else 0 end
    from acc_open_item i
   where i.company = clean_key(p_company) and i.ledger_type = clean_key(p_ledger_type)
     and i.doc_type = clean_key(p_doc_type) and i.doc_no = clean_key(p_doc_no)
$$;

-- Posts a document of a company. Each transaction code (of the ledger type
-- "AR" or "AP") with its amount gives a debit of its debit GL code and a
-- credit of its credit GL code; a negative amount (a discount) the opposite.
-- Zero amounts are skipped. With p_open_item the document also becomes an
-- open item of the sum of the amounts, which must be above 0, and the codes
-- must share their receivable (debit, "AR") or payable (credit, "AP") GL code.
-- The date must lie in an open financial year; a document has one live
-- posting (after a reversal it may be posted again).
create or replace function ledger_post(p_company text, p_ledger_type text, p_doc_type text, p_doc_no text,
                                       p_doc_date date, p_partner text, p_currency text,
                                       p_trx_codes text[], p_amounts numeric[],
                                       p_open_item boolean default true, p_descr text default null)
returns text
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_type text := clean_key(p_ledger_type);
  v_doc_type text := clean_key(p_doc_type);
  v_doc_no text := clean_key(p_doc_no);
  v_year text;
  v_total numeric := 0;
  v_control text;
  v_controls integer;
  v_journal bigint;
  v_missing text;
begin
  if v_company is null or v_doc_type is null or v_doc_no is null or p_doc_date is null then
    return 'Error! Company, document and date must be specified to post.';
  end if;
  if v_type is null or v_type not in ('AR', 'AP') then
    return 'Error! The ledger type must be AR or AP.';
  end if;
  if p_trx_codes is null or p_amounts is null or cardinality(p_trx_codes) = 0
     or cardinality(p_trx_codes) <> cardinality(p_amounts) then
    return 'Error! Every transaction code of a posting needs its amount.';
  end if;
  if exists (select 1 from unnest(p_trx_codes, p_amounts) t(c, a) where a is null or clean_key(c) is null) then
    return 'Error! Every transaction code of a posting needs its amount.';
  end if;
  v_year := ledger_open_year(v_company, p_doc_date);
  if v_year is null then
    return format('Error! No open financial year of company %s holds %s.', v_company, to_char(p_doc_date, 'DD Mon YYYY'));
  end if;
  if exists (select 1 from acc_journal j where j.company = v_company and j.doc_type = v_doc_type
                and j.doc_no = v_doc_no and j.kind = 'POST' and j.status = 'POSTED') then
    return format('Error! %s %s is already posted.', v_doc_type, v_doc_no);
  end if;
  select string_agg(distinct clean_key(t.c), ', ') into v_missing
    from unnest(p_trx_codes) t(c)
   where not exists (select 1 from acc_trx_code x
                      where x.company = v_company and x.trx_code = clean_key(t.c) and x.trx_type = v_type
                        and x.active_flag = 'Y' and x.debit_gl is not null and x.credit_gl is not null);
  if v_missing is not null then
    return format('Error! Transaction code %s is not an active %s code of company %s with debit and credit GL codes.',
                  v_missing, v_type, v_company);
  end if;
  select coalesce(sum(t.a), 0) into v_total from unnest(p_amounts) t(a);
  if not exists (select 1 from unnest(p_amounts) t(a) where a <> 0) then
    return format('Error! %s %s has nothing to post.', v_doc_type, v_doc_no);
  end if;
  if p_open_item then
    if v_total <= 0 then
      return format('Error! The total of %s %s must be above 0 to post.', v_doc_type, v_doc_no);
    end if;
    select min(case when v_type = 'AR' then x.debit_gl else x.credit_gl end),
           count(distinct case when v_type = 'AR' then x.debit_gl else x.credit_gl end)
      into v_control, v_controls
      from unnest(p_trx_codes, p_amounts) t(c, a)
      join acc_trx_code x on x.company = v_company and x.trx_code = clean_key(t.c)
     where t.a <> 0;
    if v_controls > 1 then
      return format('Error! The transaction codes of %s %s post to different %s accounts.', v_doc_type, v_doc_no,
                    case when v_type = 'AR' then 'receivable' else 'payable' end);
    end if;
    if exists (select 1 from acc_open_item i where i.company = v_company and i.ledger_type = v_type
                  and i.doc_type = v_doc_type and i.doc_no = v_doc_no and i.status <> 'CANCELLED') then
      return format('Error! %s %s is already an open item.', v_doc_type, v_doc_no);
    end if;
  end if;

  insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, descr, created_by)
  values (v_company, v_year, 'POST', v_doc_type, v_doc_no, p_doc_date, clean_key(p_partner), clean_key(p_currency),
          clean_text(p_descr), acting_user())
  returning journal_id into v_journal;
  insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit)
  select v_journal, row_number() over (order by t.n, s.side), s.gl, x.trx_code, s.debit, s.credit
    from unnest(p_trx_codes, p_amounts) with ordinality t(c, a, n)
    join acc_trx_code x on x.company = v_company and x.trx_code = clean_key(t.c)
   cross join lateral (values
     (1, case when t.a > 0 then x.debit_gl else x.credit_gl end, abs(t.a), 0::numeric),
     (2, case when t.a > 0 then x.credit_gl else x.debit_gl end, 0::numeric, abs(t.a))) s(side, gl, debit, credit)
   where t.a <> 0;

  if p_open_item then
    insert into acc_open_item as i (company, ledger_type, doc_type, doc_no, partner, currency, doc_date, amount,
                                    amount_paid, status, control_gl, journal_id, created_by)
    values (v_company, v_type, v_doc_type, v_doc_no, clean_key(p_partner), clean_key(p_currency), p_doc_date, v_total,
            0, 'OUTSTANDING', v_control, v_journal, acting_user())
    on conflict (company, ledger_type, doc_type, doc_no) do update
       set partner = excluded.partner, currency = excluded.currency, doc_date = excluded.doc_date,
           amount = excluded.amount, amount_paid = 0, status = 'OUTSTANDING', control_gl = excluded.control_gl,
           journal_id = excluded.journal_id, updated_by = acting_user(), updated_at = now()
     where i.status = 'CANCELLED';
  end if;
  return null;
end $$;

-- Reverses the live posting of a document: a journal entry of the opposite
-- lines dated p_date (which must lie in an open financial year), the posting
-- marked "REVERSED" and its open item cancelled. A document with payments is
-- refused: its payments are reversed first.
create or replace function ledger_reverse(p_company text, p_doc_type text, p_doc_no text,
                                          p_date date default current_date, p_descr text default null)
returns text
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_doc_type text := clean_key(p_doc_type);
  v_doc_no text := clean_key(p_doc_no);
  v_date date := coalesce(p_date, current_date);
  v_year text;
  j acc_journal%rowtype;
  i acc_open_item%rowtype;
  v_journal bigint;
begin
  select * into j from acc_journal x
   where x.company = v_company and x.doc_type = v_doc_type and x.doc_no = v_doc_no
     and x.kind = 'POST' and x.status = 'POSTED'
   for update;
  if not found then
    return format('Error! %s %s is not posted.', coalesce(v_doc_type, ''), coalesce(v_doc_no, ''));
  end if;
  select * into i from acc_open_item x where x.journal_id = j.journal_id for update;
  if found and i.amount_paid > 0 then
    return format('Error! %s %s has payments of %s; reverse them first.', v_doc_type, v_doc_no,
                  money_text(i.amount_paid, i.currency));
  end if;
  v_year := ledger_open_year(v_company, v_date);
  if v_year is null then
    return format('Error! No open financial year of company %s holds %s.', v_company, to_char(v_date, 'DD Mon YYYY'));
  end if;
  insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, descr,
                           reversal_of, created_by)
  values (v_company, v_year, 'REVERSAL', v_doc_type, v_doc_no, v_date, j.partner, j.currency,
          coalesce(clean_text(p_descr), j.descr), j.journal_id, acting_user())
  returning journal_id into v_journal;
  insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit)
  select v_journal, l.line_no, l.gl_code, l.trx_code, l.credit, l.debit
    from acc_journal_line l where l.journal_id = j.journal_id;
  update acc_journal x set status = 'REVERSED' where x.journal_id = j.journal_id;
  if i.journal_id is not null then
    update acc_open_item x set status = 'CANCELLED', updated_by = acting_user(), updated_at = now()
     where x.company = i.company and x.ledger_type = i.ledger_type and x.doc_type = i.doc_type and x.doc_no = i.doc_no;
  end if;
  return null;
end $$;

-- Moves the balance of a bank account by an amount (a deposit positive, a
-- withdrawal negative).
create or replace function ledger_bank_move(p_company text, p_bank_code text, p_acct_no text, p_amount numeric)
returns text
language plpgsql as $$
begin
  if p_amount is null then
    return 'Error! The bank amount must be specified.';
  end if;
  update acc_bank_account b set amount = b.amount + p_amount, updated_by = acting_user(), updated_at = now()
   where b.company = clean_key(p_company) and b.bank_code = clean_key(p_bank_code) and b.acct_no = clean_text(p_acct_no);
  if not found then
    return format('Error! Bank account %s %s of company %s not found.', coalesce(clean_key(p_bank_code), ''),
                  coalesce(clean_text(p_acct_no), ''), coalesce(clean_key(p_company), ''));
  end if;
  return null;
end $$;

-- Settles an open item by a payment (or a credit) of p_amount, which must be
-- above 0 and at most what is outstanding. With a bank account the payment
-- also moves its balance (a receivable's payment in, a payable's out) and
-- posts a journal entry between the bank's GL code and the item's receivable
-- or payable account, dated p_date in an open financial year. Without one
-- only the item is settled (a credit note's own posting has made its lines).
create or replace function ledger_settle(p_company text, p_ledger_type text, p_doc_type text, p_doc_no text,
                                         p_amount numeric, p_payment_ref text,
                                         p_bank_code text default null, p_acct_no text default null,
                                         p_date date default current_date)
returns text
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_date date := coalesce(p_date, current_date);
  i acc_open_item%rowtype;
  b acc_bank_account%rowtype;
  v_year text;
  v_journal bigint;
  v_refusal text;
begin
  if p_amount is null or p_amount <= 0 then
    return 'Error! The payment amount must be above 0.';
  end if;
  select * into i from acc_open_item x
   where x.company = v_company and x.ledger_type = clean_key(p_ledger_type)
     and x.doc_type = clean_key(p_doc_type) and x.doc_no = clean_key(p_doc_no)
   for update;
  if not found then
    return format('Error! %s %s is not an open item of company %s.', coalesce(clean_key(p_doc_type), ''),
                  coalesce(clean_key(p_doc_no), ''), coalesce(v_company, ''));
  end if;
  if i.status <> 'OUTSTANDING' then
    return format('Error! %s %s is %s.', i.doc_type, i.doc_no, i.status);
  end if;
  if p_amount > i.amount - i.amount_paid then
    return format('Error! The payment of %s is above the %s outstanding of %s %s.', money_text(p_amount, i.currency),
                  money_text(i.amount - i.amount_paid, i.currency), i.doc_type, i.doc_no);
  end if;
  if clean_key(p_bank_code) is not null then
    select * into b from acc_bank_account x
     where x.company = v_company and x.bank_code = clean_key(p_bank_code) and x.acct_no = clean_text(p_acct_no)
     for update;
    if not found then
      return format('Error! Bank account %s %s of company %s not found.', clean_key(p_bank_code),
                    coalesce(clean_text(p_acct_no), ''), v_company);
    end if;
    if b.gl_code is null or i.control_gl is null then
      return format('Error! Bank account %s %s has no GL code to post the payment to.', b.bank_code, b.acct_no);
    end if;
    v_year := ledger_open_year(v_company, v_date);
    if v_year is null then
      return format('Error! No open financial year of company %s holds %s.', v_company, to_char(v_date, 'DD Mon YYYY'));
    end if;
    insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, descr, created_by)
    values (v_company, v_year, 'SETTLEMENT', i.doc_type, i.doc_no, v_date, i.partner, i.currency,
            clean_text(p_payment_ref), acting_user())
    returning journal_id into v_journal;
    insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit) values
      (v_journal, 1, case when i.ledger_type = 'AR' then b.gl_code else i.control_gl end, p_amount, 0),
      (v_journal, 2, case when i.ledger_type = 'AR' then i.control_gl else b.gl_code end, 0, p_amount);
    v_refusal := ledger_bank_move(v_company, b.bank_code, b.acct_no,
                                  case when i.ledger_type = 'AR' then p_amount else -p_amount end);
    if v_refusal is not null then
      raise exception '%', v_refusal;   -- found and locked above: cannot happen
    end if;
  end if;
  update acc_open_item x
     set amount_paid = x.amount_paid + p_amount,
         status = case when x.amount_paid + p_amount = x.amount then 'PAID' else 'OUTSTANDING' end,
         updated_by = acting_user(), updated_at = now()
   where x.company = i.company and x.ledger_type = i.ledger_type and x.doc_type = i.doc_type and x.doc_no = i.doc_no;
  insert into acc_settlement (company, ledger_type, doc_type, doc_no, payment_ref, amount, bank_code, acct_no,
                              settle_date, journal_id, created_by)
  values (i.company, i.ledger_type, i.doc_type, i.doc_no, clean_key(p_payment_ref), p_amount, b.bank_code, b.acct_no,
          v_date, v_journal, acting_user());
  return null;
end $$;

-- Every journal entry balances: checked at commit for each entry whose lines
-- changed.
-- It runs at commit, outside the posting procedure: as the journal's owner,
-- since the working login has no rights on the journal tables.
create or replace function acc_journal_balance_check()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_id bigint := case when tg_op = 'DELETE' then old.journal_id else new.journal_id end;
  v_debit numeric;
  v_credit numeric;
begin
  select coalesce(sum(l.debit), 0), coalesce(sum(l.credit), 0) into v_debit, v_credit
    from acc_journal_line l where l.journal_id = v_id;
  if v_debit <> v_credit then
    raise exception 'Journal entry % does not balance: debits %, credits %.', v_id, v_debit, v_credit
      using errcode = 'check_violation';
  end if;
  return null;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'acc_journal_line_balance'
                   and tgrelid = 'acc_journal_line'::regclass) then
    create constraint trigger acc_journal_line_balance after insert or update or delete on acc_journal_line
      deferrable initially deferred for each row execute function acc_journal_balance_check();
  end if;
end $$;
