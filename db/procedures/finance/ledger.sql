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

-- The currency of a company's books (its profile's currency).
create or replace function ledger_currency(p_company text)
returns text
language sql stable as $$
  select clean_key(c.currency) from company c where c.company = clean_key(p_company)
$$;

-- The rate that takes one unit of a currency into the company's currency on
-- a date: 1 for the company's own currency (or none), else the general rate
-- Accounts Setup keeps of that date ("*", the latest from that date on);
-- null when there is none.
create or replace function ledger_rate(p_company text, p_currency text, p_date date)
returns numeric
language sql stable as $$
  select case when clean_key(p_currency) is null or clean_key(p_currency) = ledger_currency(p_company) then 1
              when ledger_currency(p_company) is null then null
              else (select g.rate from exchange_rate_general(p_currency, ledger_currency(p_company), p_date) g) end
$$;

-- The rate a document's live posting went in at, as its answers and screens
-- say it ("at 1 USD = 1.34 SGD"), read from the posting itself; empty when
-- it is not posted or was posted in the company's own currency.
create or replace function ledger_posted_rate_said(p_company text, p_doc_type text, p_doc_no text)
returns text
language sql stable as $$
  -- Said for the base unit the rate of that day is quoted for (100 JPY).
  select coalesce((select 'at ' || exchange_rate_text(p.currency, ledger_currency(p.company), p.rate,
                                                      case when g.rate = p.rate then g.base_unit else 1 end)
                     from (select j.company, j.currency, j.posting_date, min(l.rate) as rate
                             from acc_journal j join acc_journal_line l on l.journal_id = j.journal_id
                            where j.company = clean_key(p_company) and j.doc_type = clean_key(p_doc_type)
                              and j.doc_no = clean_key(p_doc_no) and j.kind = 'POST' and j.status = 'POSTED'
                              and j.currency is distinct from ledger_currency(j.company)
                            group by j.journal_id, j.currency, j.company, j.posting_date
                            order by j.journal_id desc limit 1) p
                     left join lateral exchange_rate_general(p.currency, ledger_currency(p.company), p.posting_date) g
                       on true), '')
$$;

-- Why an amount of a currency cannot go into a company's books on a date
-- (null when it can): no rate of that date, said with the date as the
-- screens show it, and p_what (what therefore is not done).
create or replace function ledger_rate_refusal(p_company text, p_currency text, p_date date, p_what text)
returns text
language sql stable as $$
  select case when ledger_rate(p_company, p_currency, p_date) is not null then null
              when ledger_currency(p_company) is null
                then format('Error! Company %s has no currency for its books: %s.',
                            coalesce(clean_key(p_company), ''), p_what)
              else format('Error! Accounts Setup has no exchange rate of %s to %s on %s: %s.',
                          clean_key(p_currency), ledger_currency(p_company),
                          to_char(coalesce(p_date, current_date), 'DD Mon YYYY'), p_what) end
$$;

-- Posts a document of a company. Each transaction code (of the ledger type
-- "AR" or "AP") with its amount gives a debit of its debit GL code and a
-- credit of its credit GL code; a negative amount (a discount) the opposite.
-- Zero amounts are skipped. With p_open_item the document also becomes an
-- open item of the sum of the amounts, which must be above 0, and the codes
-- must share their receivable (debit, "AR") or payable (credit, "AP") GL code.
-- The date must lie in an open financial year; a document has one live
-- posting (after a reversal it may be posted again). The amounts are in the
-- document's currency; the lines are in the company's, each amount at the
-- rate of the document's date (ledger_rate: none, no posting) with its own
-- currency, amount and rate beside it. The open item keeps the document's
-- amount and the company-currency amount its receivable or payable line got.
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
  v_local text := ledger_currency(p_company);
  v_currency text := coalesce(clean_key(p_currency), ledger_currency(p_company));
  v_rate numeric;
  v_local_total numeric;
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
  v_rate := ledger_rate(v_company, v_currency, p_doc_date);
  if v_rate is null then
    return ledger_rate_refusal(v_company, v_currency, p_doc_date, v_doc_type || ' ' || v_doc_no || ' is not posted');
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
  values (v_company, v_year, 'POST', v_doc_type, v_doc_no, p_doc_date, clean_key(p_partner), v_currency,
          clean_text(p_descr), acting_user())
  returning journal_id into v_journal;
  -- Both sides of a code get the same converted figure: the entry balances.
  insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit, currency, doc_amount, rate)
  select v_journal, row_number() over (order by t.n, s.side), s.gl, x.trx_code, s.debit, s.credit,
         v_currency, abs(t.a), v_rate
    from unnest(p_trx_codes, p_amounts) with ordinality t(c, a, n)
    join acc_trx_code x on x.company = v_company and x.trx_code = clean_key(t.c)
   cross join lateral (select money_round(abs(t.a) * v_rate, coalesce(v_local, v_currency)) as local) m
   cross join lateral (values
     (1, case when t.a > 0 then x.debit_gl else x.credit_gl end, m.local, 0::numeric),
     (2, case when t.a > 0 then x.credit_gl else x.debit_gl end, 0::numeric, m.local)) s(side, gl, debit, credit)
   where t.a <> 0;

  if p_open_item then
    select sum(case when v_type = 'AR' then l.debit - l.credit else l.credit - l.debit end) into v_local_total
      from acc_journal_line l where l.journal_id = v_journal and l.gl_code = v_control;
    insert into acc_open_item as i (company, ledger_type, doc_type, doc_no, partner, currency, doc_date, amount,
                                    amount_paid, status, control_gl, journal_id, rate, local_amount, local_paid,
                                    created_by)
    values (v_company, v_type, v_doc_type, v_doc_no, clean_key(p_partner), v_currency, p_doc_date, v_total,
            0, 'OUTSTANDING', v_control, v_journal, v_rate, v_local_total, 0, acting_user())
    on conflict (company, ledger_type, doc_type, doc_no) do update
       set partner = excluded.partner, currency = excluded.currency, doc_date = excluded.doc_date,
           amount = excluded.amount, amount_paid = 0, status = 'OUTSTANDING', control_gl = excluded.control_gl,
           journal_id = excluded.journal_id, rate = excluded.rate, local_amount = excluded.local_amount,
           local_paid = 0, updated_by = acting_user(), updated_at = now()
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
  insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit, currency, doc_amount, rate)
  select v_journal, l.line_no, l.gl_code, l.trx_code, l.credit, l.debit, l.currency, l.doc_amount, l.rate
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

-- Settles an open item by a payment (or a credit) of p_amount in the item's
-- own currency, which must be above 0 and at most what is outstanding. The
-- payment takes off the item's company-currency amount its share at the
-- item's rate (the last payment what is left of it). With a bank account the
-- payment also moves its balance (a receivable's payment in, a payable's
-- out: in the account's currency, the payment's own or the company's) and
-- posts a journal entry between the bank's GL code, at the payment's value
-- in the company's currency (p_rate, else the rate of p_date), and the
-- item's receivable or payable account, dated p_date in an open financial
-- year. Without one only the item is settled (a credit note's own posting
-- has made its lines, taking p_credit_local off the account). What the
-- payment is worth in the company's currency and what it takes off the item
-- differ by the realised exchange difference: an entry to the company's
-- exchange-difference account (Accounts Setup).
create or replace function ledger_settle(p_company text, p_ledger_type text, p_doc_type text, p_doc_no text,
                                         p_amount numeric, p_payment_ref text,
                                         p_bank_code text default null, p_acct_no text default null,
                                         p_date date default current_date, p_rate numeric default null,
                                         p_credit_local numeric default null)
returns text
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_date date := coalesce(p_date, current_date);
  v_local text := ledger_currency(p_company);
  i acc_open_item%rowtype;
  b acc_bank_account%rowtype;
  c company%rowtype;
  v_year text;
  v_journal bigint;
  v_refusal text;
  v_rate numeric;
  v_relieved numeric;
  v_value numeric;
  v_gain numeric;
  v_bank_move numeric;
  v_line integer := 0;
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
    return format('Error! The payment of %s %s is above the %s %s outstanding of %s %s.', money_text(p_amount, i.currency),
                  coalesce(i.currency, v_local, ''), money_text(i.amount - i.amount_paid, i.currency),
                  coalesce(i.currency, v_local, ''), i.doc_type, i.doc_no);
  end if;
  if i.rate is null or i.local_amount is null then
    return format('Error! %s %s was posted in %s with no exchange rate of its date (%s); it cannot be settled.',
                  i.doc_type, i.doc_no, coalesce(i.currency, ''), to_char(i.doc_date, 'DD Mon YYYY'));
  end if;
  v_relieved := case when i.amount_paid + p_amount = i.amount then i.local_amount - i.local_paid
                     else money_round(p_amount * i.rate, coalesce(v_local, i.currency)) end;
  select * into c from company x where x.company = v_company;
  v_rate := i.rate;
  v_value := v_relieved;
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
    v_rate := coalesce(p_rate, ledger_rate(v_company, i.currency, v_date));
    if v_rate is null then
      return ledger_rate_refusal(v_company, i.currency, v_date, i.doc_type || ' ' || i.doc_no || ' is not settled');
    end if;
    v_value := money_round(p_amount * v_rate, coalesce(v_local, i.currency));
    -- The account's balance is in its own currency: the payment's, or the
    -- company's (the payment's value in it).
    if b.currency is not null and b.currency is distinct from coalesce(i.currency, v_local)
       and b.currency is distinct from v_local then
      return format('Error! Bank account %s %s is in %s; it takes no payment in %s.', b.bank_code, b.acct_no,
                    b.currency, coalesce(i.currency, v_local));
    end if;
    v_bank_move := case when b.currency is not distinct from coalesce(i.currency, v_local) then p_amount
                        else v_value end;
  elsif p_credit_local is not null then
    v_value := p_credit_local;
  end if;
  -- What the payment is worth above what it takes off the item: a gain on a
  -- receivable, a loss on a payable (and the other way round).
  v_gain := case when i.ledger_type = 'AR' then v_value - v_relieved else v_relieved - v_value end;
  if v_gain <> 0 and c.exchange_gl is null then
    return format('Error! Company %s has no exchange-difference account; set it in Accounts Setup before %s %s is settled in %s.',
                  v_company, i.doc_type, i.doc_no, i.currency);
  end if;
  if clean_key(p_bank_code) is not null or v_gain <> 0 then
    v_year := ledger_open_year(v_company, v_date);
    if v_year is null then
      return format('Error! No open financial year of company %s holds %s.', v_company, to_char(v_date, 'DD Mon YYYY'));
    end if;
    insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, descr, created_by)
    values (v_company, v_year, 'SETTLEMENT', i.doc_type, i.doc_no, v_date, i.partner, i.currency,
            clean_text(p_payment_ref), acting_user())
    returning journal_id into v_journal;
    if clean_key(p_bank_code) is not null then
      -- The bank at the payment's value, the account at what it takes off the item.
      insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit, currency, doc_amount, rate) values
        (v_journal, 1, case when i.ledger_type = 'AR' then b.gl_code else i.control_gl end,
         case when i.ledger_type = 'AR' then v_value else v_relieved end, 0, i.currency, p_amount,
         case when i.ledger_type = 'AR' then v_rate else i.rate end),
        (v_journal, 2, case when i.ledger_type = 'AR' then i.control_gl else b.gl_code end,
         0, case when i.ledger_type = 'AR' then v_relieved else v_value end, i.currency, p_amount,
         case when i.ledger_type = 'AR' then i.rate else v_rate end);
      v_line := 2;
    else
      -- A credit took v_value off the account; the item lost v_relieved.
      insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit, currency, doc_amount, rate) values
        (v_journal, 1, i.control_gl, greatest(v_gain, 0), greatest(-v_gain, 0),
         coalesce(v_local, i.currency), abs(v_gain), 1);
      v_line := 1;
    end if;
    if v_gain <> 0 then
      insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit, currency, doc_amount, rate)
      values (v_journal, v_line + 1, c.exchange_gl, greatest(-v_gain, 0), greatest(v_gain, 0),
              coalesce(v_local, i.currency), abs(v_gain), 1);
    end if;
  end if;
  if clean_key(p_bank_code) is not null then
    v_refusal := ledger_bank_move(v_company, b.bank_code, b.acct_no,
                                  case when i.ledger_type = 'AR' then v_bank_move else -v_bank_move end);
    if v_refusal is not null then
      raise exception '%', v_refusal;   -- found and locked above: cannot happen
    end if;
  end if;
  update acc_open_item x
     set amount_paid = x.amount_paid + p_amount, local_paid = x.local_paid + v_relieved,
         status = case when x.amount_paid + p_amount = x.amount then 'PAID' else 'OUTSTANDING' end,
         updated_by = acting_user(), updated_at = now()
   where x.company = i.company and x.ledger_type = i.ledger_type and x.doc_type = i.doc_type and x.doc_no = i.doc_no;
  insert into acc_settlement (company, ledger_type, doc_type, doc_no, payment_ref, amount, bank_code, acct_no,
                              settle_date, journal_id, rate, local_amount, local_relieved, created_by)
  values (i.company, i.ledger_type, i.doc_type, i.doc_no, clean_key(p_payment_ref), p_amount, b.bank_code, b.acct_no,
          v_date, v_journal, v_rate, v_value, v_relieved, acting_user());
  return null;
end $$;

-- Takes back a credit's settlement of an open item (one made without a bank
-- account): its exchange-difference entry reversed on p_date, the item given
-- back the amount and the company-currency amount it took, the settlement
-- removed.
create or replace function ledger_unsettle(p_settlement_id bigint, p_date date default current_date)
returns text
language plpgsql as $$
declare
  s acc_settlement%rowtype;
  j acc_journal%rowtype;
  v_year text;
  v_journal bigint;
begin
  select * into s from acc_settlement x where x.settlement_id = p_settlement_id for update;
  if not found then
    return 'Error! The settlement is not found.';
  end if;
  if s.bank_code is not null then
    return format('Error! The settlement of %s %s by %s is a bank payment.', s.doc_type, s.doc_no, s.payment_ref);
  end if;
  perform 1 from acc_open_item i
   where i.company = s.company and i.ledger_type = s.ledger_type and i.doc_type = s.doc_type and i.doc_no = s.doc_no
   for update;
  if s.journal_id is not null then
    select * into j from acc_journal x where x.journal_id = s.journal_id for update;
    v_year := ledger_open_year(j.company, coalesce(p_date, current_date));
    if v_year is null then
      return format('Error! No open financial year of company %s holds %s.', j.company,
                    to_char(coalesce(p_date, current_date), 'DD Mon YYYY'));
    end if;
    insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, descr,
                             reversal_of, created_by)
    values (j.company, v_year, 'REVERSAL', j.doc_type, j.doc_no, coalesce(p_date, current_date), j.partner, j.currency,
            j.descr, j.journal_id, acting_user())
    returning journal_id into v_journal;
    insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit, currency, doc_amount, rate)
    select v_journal, l.line_no, l.gl_code, l.trx_code, l.credit, l.debit, l.currency, l.doc_amount, l.rate
      from acc_journal_line l where l.journal_id = j.journal_id;
    update acc_journal x set status = 'REVERSED' where x.journal_id = j.journal_id;
  end if;
  update acc_open_item i
     set amount_paid = i.amount_paid - s.amount, local_paid = i.local_paid - coalesce(s.local_relieved, 0),
         status = 'OUTSTANDING', updated_by = acting_user(), updated_at = now()
   where i.company = s.company and i.ledger_type = s.ledger_type and i.doc_type = s.doc_type and i.doc_no = s.doc_no;
  delete from acc_settlement x where x.settlement_id = s.settlement_id;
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
