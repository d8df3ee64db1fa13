-- A document's GST is worked out once on the whole document and shared out
-- to its lines (money_tax_shares), as every save now computes it. Documents
-- saved before kept each line's GST rounded on its own: three lines of 10.05
-- at 9% carry 0.90 each, 2.70, where the document owes 2.71 (the tax of
-- 30.15). The documents that are not posted get the shares a save computes
-- now, with the same function, and their headers the GST and totals that
-- follow from them: debit notes and credit notes in DATA ENTRY (a reversed
-- note is in DATA ENTRY again), and transport orders still open (DATA ENTRY,
-- WAITING, IN PROGRESS: transport_order_is_open). A posted note (CLOSED)
-- keeps the figures its ledger entries and receivable carry, and a delivered,
-- closed or cancelled transport order keeps what it was confirmed with; only
-- the tax moves, never an amount or a discount.
do $$
begin
  -- A new database has no documents, and the rule comes with the procedures.
  if to_regprocedure('money_tax_shares(numeric[],numeric[],numeric,text)') is null then
    return;
  end if;
  execute $q$
    update acc_debit_note_line l
       set tax_amount = s.tax
      from (select x.company, x.debit_note, x.line_no[t.ord] as line_no, t.tax
              from (select d.company, d.debit_note, d.discount_rate, d.currency,
                           array_agg(y.line_no order by y.line_no) as line_no,
                           array_agg(y.amount order by y.line_no) as a,
                           array_agg(y.tax_rate order by y.line_no) as r
                      from acc_debit_note d
                      join acc_debit_note_line y on y.company = d.company and y.debit_note = d.debit_note
                     where d.status = 'DATA ENTRY'
                     group by d.company, d.debit_note, d.discount_rate, d.currency) x
             cross join lateral money_tax_shares(x.a, x.r, x.discount_rate, x.currency) t) s
     where l.company = s.company and l.debit_note = s.debit_note and l.line_no = s.line_no
       and l.tax_amount is distinct from s.tax
  $q$;
  execute $q$
    update acc_debit_note d
       set total_tax = t.tax, grand_total = d.net_amount + t.tax
      from (select l.company, l.debit_note, sum(l.tax_amount) as tax
              from acc_debit_note_line l group by l.company, l.debit_note) t
     where d.status = 'DATA ENTRY' and t.company = d.company and t.debit_note = d.debit_note
       and (d.total_tax is distinct from t.tax or d.grand_total is distinct from d.net_amount + t.tax)
  $q$;
  execute $q$
    update acc_credit_note_line l
       set line_gst_amount = s.tax
      from (select x.company, x.credit_note, x.line_no[t.ord] as dn_line_no, t.tax
              from (select c.company, c.credit_note, d.discount_rate, c.currency,
                           array_agg(y.dn_line_no order by y.dn_line_no) as line_no,
                           array_agg(y.amount order by y.dn_line_no) as a,
                           array_agg(y.line_gst_rate order by y.dn_line_no) as r
                      from acc_credit_note c
                      join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
                      join acc_credit_note_line y on y.company = c.company and y.credit_note = c.credit_note
                     where c.status = 'DATA ENTRY'
                     group by c.company, c.credit_note, d.discount_rate, c.currency) x
             cross join lateral money_tax_shares(x.a, x.r, x.discount_rate, x.currency) t) s
     where l.company = s.company and l.credit_note = s.credit_note and l.dn_line_no = s.dn_line_no
       and l.line_gst_amount is distinct from s.tax
  $q$;
  execute $q$
    update acc_credit_note c
       set gst_amount = t.tax, cn_total = c.cn_amount + t.tax
      from (select l.company, l.credit_note, sum(l.line_gst_amount) as tax
              from acc_credit_note_line l group by l.company, l.credit_note) t
     where c.status = 'DATA ENTRY' and t.company = c.company and t.credit_note = c.credit_note
       and (c.gst_amount is distinct from t.tax or c.cn_total is distinct from c.cn_amount + t.tax)
  $q$;
  execute $q$
    update transport_order_line l
       set gst_amount = s.tax
      from (select x.client, x.transport_order, x.line_no[t.ord] as line_no, t.tax
              from (select o.client, o.transport_order, o.currency,
                           array_agg(y.line_no order by y.line_no) as line_no,
                           array_agg(y.amount order by y.line_no) as a,
                           array_agg(y.gst_rate order by y.line_no) as r
                      from sales_transport_order o
                      join transport_order_line y on y.client = o.client and y.transport_order = o.transport_order
                     where o.status in ('DATA ENTRY', 'WAITING', 'IN PROGRESS')
                     group by o.client, o.transport_order, o.currency) x
             cross join lateral money_tax_shares(x.a, x.r, 0, x.currency) t) s
     where l.client = s.client and l.transport_order = s.transport_order and l.line_no = s.line_no
       and l.gst_amount is distinct from s.tax
  $q$;
  execute $q$
    update sales_transport_order o
       set gst_amount = t.tax
      from (select l.client, l.transport_order, sum(l.gst_amount) as tax
              from transport_order_line l group by l.client, l.transport_order) t
     where o.status in ('DATA ENTRY', 'WAITING', 'IN PROGRESS')
       and t.client = o.client and t.transport_order = o.transport_order and o.gst_amount is distinct from t.tax
  $q$;
end $$;
