-- Vouchers in another currency than their company's that were posted, before
-- vouchers settled documents of their own currency only, against documents
-- in the company's currency: those postings are company-currency figures
-- (what each took off its document), while the upgrade to the
-- company-currency ledger gave the voucher's posted amount in its cheque's
-- currency. Its remaining balance would then be in the cheque's currency
-- beside postings in the company's, and only postable against documents it
-- never settled. Such a voucher is what it was used as: a company-currency
-- voucher of its amount (the cheque's value in the company's currency), its
-- posted amount the sum of its postings, open while some of it is left. The
-- cheque's own currency, amount and rate are listed in data_repair_log; a
-- voucher posted against documents of both currencies is left as it is and
-- listed there for the administrator.
do $$
declare
  v record;
begin
  for v in
    select b.payment_ref, b.company, c.currency as local_currency, b.currency, b.cheque_amount, b.amount, b.rate,
           b.post_amount, b.status,
           (select coalesce(sum(p.amount), 0) from acc_payment_posting p
             where p.company = b.company and p.payment_ref = b.payment_ref) as posted_local,
           bool_and(coalesce(d.currency, c.currency) = c.currency) as all_local,
           bool_or(coalesce(d.currency, c.currency) = c.currency) as some_local
      from acc_bank_master b
      join company c on c.company = b.company
      join acc_payment_posting p on p.company = b.company and p.payment_ref = b.payment_ref
      left join lateral (select i.currency from acc_open_item i
                          where i.company = p.company and i.ledger_type = p.doc_kind and i.doc_no = p.doc_ref
                          order by (i.status = 'CANCELLED'), i.created_at desc limit 1) d on true
     where c.currency is not null and b.currency is not null and b.currency <> c.currency
     group by b.payment_ref, b.company, c.currency, b.currency, b.cheque_amount, b.amount, b.rate, b.post_amount,
              b.status
     order by b.payment_ref
  loop
    if v.all_local then
      update acc_bank_master m
         set currency = v.local_currency, cheque_amount = m.amount, rate = 1,
             post_amount = least(m.amount, v.posted_local),
             status = case when v.posted_local >= m.amount then 'CLOSED' else 'OPEN' end
       where m.payment_ref = v.payment_ref;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('acc_bank_master', 'voucher ' || v.payment_ref,
              format('%s %s at %s, posted %s %s', trim_scale(v.cheque_amount), v.currency, trim_scale(v.rate),
                     trim_scale(v.post_amount), v.currency),
              format('%s %s, posted %s %s', trim_scale(v.amount), v.local_currency,
                     trim_scale(least(v.amount, v.posted_local)), v.local_currency),
              'A voucher posted against documents in the company''s currency is kept in it; its cheque''s own '
              || 'currency, amount and rate are the old value.');
    elsif v.some_local and not exists (select 1 from data_repair_log r where r.subject = 'acc_bank_master'
                                           and r.row_key = 'voucher ' || v.payment_ref) then
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('acc_bank_master', 'voucher ' || v.payment_ref,
              format('%s %s, posted %s %s', trim_scale(v.cheque_amount), v.currency, trim_scale(v.post_amount),
                     v.currency),
              null,
              'A voucher posted against documents of two currencies is left as it is: check what is left to post of it.');
    end if;
  end loop;
end $$;
