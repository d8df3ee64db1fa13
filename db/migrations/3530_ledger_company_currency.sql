-- The ledger is kept in the company's currency. Each GL line's debit or
-- credit is in the company's currency, with the document's own currency, its
-- amount in that currency and the rate between them beside it (currency,
-- doc_amount, rate: one unit of currency buys rate units of the
-- company's currency). An open item keeps its amount and what is paid of it
-- in the document's currency, with the rate it was posted at, the
-- company-currency amount its posting put on the receivable or payable
-- account (local_amount) and what payments have taken off that
-- (local_paid). A settlement keeps its company-currency value (local_amount,
-- at its own rate) and what it took off the item's local amount
-- (local_relieved); the difference is the realised exchange difference,
-- posted to the company's exchange-difference account (company.exchange_gl,
-- kept by Accounts Setup). A voucher keeps the rate of its cheque date, its
-- amount in the company's currency and what is posted of it in its own
-- currency (post_amount, against documents of that currency).
--
-- Stored rows: lines of a journal in the company's currency (or none) get
-- their own amount and rate 1. Lines of a journal in another currency were
-- written in that currency: they are converted at the general rate of the
-- journal's date (a reversal at its posting's rate); a currency without a
-- rate of that date is left unconverted (rate null), its lines kept out of
-- every balance, and listed in data_repair_log and as a warning of the
-- load. Vouchers in another currency get the rate they were converted at
-- and what is posted of them in their own currency.

alter table acc_journal_line
  add column if not exists currency         text,
  add column if not exists doc_amount  numeric,
  add column if not exists rate             numeric check (rate > 0);
alter table acc_open_item
  add column if not exists rate          numeric check (rate > 0),
  add column if not exists local_amount  numeric,
  add column if not exists local_paid    numeric not null default 0;
alter table acc_settlement
  add column if not exists rate            numeric check (rate > 0),
  add column if not exists local_amount    numeric,
  add column if not exists local_relieved  numeric;
alter table acc_bank_master
  add column if not exists rate  numeric check (rate > 0);
alter table company
  add column if not exists exchange_gl  text references acc_gl_code (gl_code) on update cascade;

do $$
declare
  j record;
  v_rate numeric;
  v_places integer;
begin
  -- Company-currency journals (and those of no currency): as written, rate 1.
  update acc_journal_line l
     set currency = coalesce(x.currency, c.currency), doc_amount = l.debit + l.credit, rate = 1
    from acc_journal x join company c on c.company = x.company
   where l.journal_id = x.journal_id and l.rate is null and l.doc_amount is null
     and (x.currency is null or c.currency is null or x.currency = c.currency);

  -- Other journals: postings and settlements first, then the reversals of them.
  for j in
    select x.journal_id, x.company, x.currency, x.posting_date, x.kind, x.reversal_of, c.currency as local_currency
      from acc_journal x join company c on c.company = x.company
     where x.currency is not null and c.currency is not null and x.currency <> c.currency
       and exists (select 1 from acc_journal_line l where l.journal_id = x.journal_id and l.doc_amount is null)
     order by (x.kind = 'REVERSAL'), x.journal_id
  loop
    v_places := coalesce((select trim(p.param_value)::integer from parameter p
                           where p.param_group = 'CURRENCY' and p.param_code = j.local_currency
                             and trim(p.param_value) ~ '^[0-4]$'), 2);
    if j.kind = 'REVERSAL' and j.reversal_of is not null then
      v_rate := (select min(l.rate) from acc_journal_line l where l.journal_id = j.reversal_of);
    else
      v_rate := (select r.rate from exchange_rate r
                  where r.client = '*' and r.currency = j.currency and r.local_currency = j.local_currency
                    and r.effective_date <= j.posting_date
                  order by r.effective_date desc limit 1);
    end if;
    if v_rate is null then
      update acc_journal_line l set currency = j.currency, doc_amount = l.debit + l.credit, rate = null
       where l.journal_id = j.journal_id;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('acc_journal_line', 'journal ' || j.journal_id, j.currency, null,
              'no exchange rate of ' || j.currency || ' to ' || j.local_currency || ' on '
              || to_char(j.posting_date, 'DD Mon YYYY') || ': left unconverted and kept out of the balances');
      raise warning 'Journal entry % is in % with no exchange rate to % on %: left unconverted, kept out of the balances.',
        j.journal_id, j.currency, j.local_currency, to_char(j.posting_date, 'DD Mon YYYY');
    elsif j.kind = 'REVERSAL' and j.reversal_of is not null then
      -- The opposite of its posting's converted lines, figure for figure.
      update acc_journal_line l
         set currency = j.currency, doc_amount = l.debit + l.credit, rate = v_rate,
             debit = o.credit, credit = o.debit
        from acc_journal_line o
       where l.journal_id = j.journal_id and o.journal_id = j.reversal_of and o.line_no = l.line_no;
    else
      update acc_journal_line l
         set currency = j.currency, doc_amount = l.debit + l.credit, rate = v_rate,
             debit = round(l.debit * v_rate, v_places), credit = round(l.credit * v_rate, v_places)
       where l.journal_id = j.journal_id;
    end if;
  end loop;

  -- Open items: the rate and the company-currency amount of their posting.
  update acc_open_item i
     set rate = 1, local_amount = i.amount, local_paid = i.amount_paid
    from company c
   where c.company = i.company and i.local_amount is null
     and (i.currency is null or c.currency is null or i.currency = c.currency);
  update acc_open_item i
     set rate = p.rate,
         local_amount = p.local_amount
    from (select l.journal_id, min(l.rate) as rate, o.company, o.ledger_type, o.doc_type, o.doc_no,
                 sum(case when o.ledger_type = 'AR' then l.debit - l.credit else l.credit - l.debit end) as local_amount
            from acc_open_item o join acc_journal_line l on l.journal_id = o.journal_id and l.gl_code = o.control_gl
           group by l.journal_id, o.company, o.ledger_type, o.doc_type, o.doc_no
          having bool_and(l.rate is not null)) p
   where i.company = p.company and i.ledger_type = p.ledger_type and i.doc_type = p.doc_type and i.doc_no = p.doc_no
     and i.local_amount is null;

  -- Settlements: company-currency ones as they are; others take off their
  -- item what their own journal did, or (a credit) the item's rate of them.
  update acc_settlement s
     set rate = 1, local_amount = s.amount, local_relieved = s.amount
    from acc_open_item i join company c on c.company = i.company
   where i.company = s.company and i.ledger_type = s.ledger_type and i.doc_type = s.doc_type and i.doc_no = s.doc_no
     and s.local_amount is null and (i.currency is null or c.currency is null or i.currency = c.currency);
  update acc_settlement s
     set rate = coalesce((select min(l.rate) from acc_journal_line l where l.journal_id = s.journal_id), i.rate),
         local_amount = coalesce((select sum(l.debit) from acc_journal_line l where l.journal_id = s.journal_id),
                                 round(s.amount * i.rate, coalesce((select trim(p.param_value)::integer from parameter p
                                                                    where p.param_group = 'CURRENCY' and p.param_code = c.currency
                                                                      and trim(p.param_value) ~ '^[0-4]$'), 2))),
         local_relieved = coalesce((select sum(l.debit) from acc_journal_line l where l.journal_id = s.journal_id),
                                   round(s.amount * i.rate, coalesce((select trim(p.param_value)::integer from parameter p
                                                                      where p.param_group = 'CURRENCY' and p.param_code = c.currency
                                                                        and trim(p.param_value) ~ '^[0-4]$'), 2)))
    from acc_open_item i join company c on c.company = i.company
   where i.company = s.company and i.ledger_type = s.ledger_type and i.doc_type = s.doc_type and i.doc_no = s.doc_no
     and s.local_amount is null and i.rate is not null
     and not exists (select 1 from acc_journal_line l where l.journal_id = s.journal_id and l.rate is null);
  update acc_open_item i
     set local_paid = coalesce((select sum(s.local_relieved) from acc_settlement s
                                 where s.company = i.company and s.ledger_type = i.ledger_type
                                   and s.doc_type = i.doc_type and s.doc_no = i.doc_no), 0)
    from company c
   where c.company = i.company and i.local_amount is not null
     and i.currency is not null and c.currency is not null and i.currency <> c.currency;

  -- Vouchers: the rate their amount was converted at; what is posted of a
  -- voucher in another currency (posted in the company's) in its own. One
  -- stored without a cheque amount is its amount in the company's currency.
  update acc_bank_master b
     set cheque_amount = b.amount, currency = coalesce(b.currency, c.currency)
    from company c
   where c.company = b.company and b.cheque_amount is null and b.rate is null
     and (b.currency is null or c.currency is null or b.currency = c.currency);
  update acc_bank_master b
     set rate = case when b.currency is null or c.currency is null or b.currency = c.currency or b.cheque_amount is null
                       or b.cheque_amount = 0 then 1
                     else b.amount / b.cheque_amount end,
         post_amount = case when b.currency is null or c.currency is null or b.currency = c.currency
                              or b.cheque_amount is null or b.cheque_amount = 0 or b.post_amount = 0 then b.post_amount
                            when b.post_amount >= b.amount then b.cheque_amount
                            else least(b.cheque_amount,
                                       round(b.post_amount * b.cheque_amount / b.amount,
                                             coalesce((select trim(p.param_value)::integer from parameter p
                                                        where p.param_group = 'CURRENCY' and p.param_code = b.currency
                                                          and trim(p.param_value) ~ '^[0-4]$'), 2))) end
    from company c
   where c.company = b.company and b.rate is null;
end $$;

-- The lines' currency is a currency key as every other is; lines of a code
-- the list does not know keep it, the key added NOT VALID.
do $$ begin
  if not exists (select 1 from pg_constraint c where c.conname = 'acc_journal_line_currency_currency_fkey'
                   and c.conrelid = 'acc_journal_line'::regclass) then
    alter table acc_journal_line add constraint acc_journal_line_currency_currency_fkey
      foreign key (currency) references currency (currency) not valid;
    if not exists (select 1 from acc_journal_line l where l.currency is not null
                      and not exists (select 1 from currency k where k.currency = l.currency)) then
      alter table acc_journal_line validate constraint acc_journal_line_currency_currency_fkey;
    end if;
  end if;
end $$;
