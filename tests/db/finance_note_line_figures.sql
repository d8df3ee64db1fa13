begin;
select plan(2);

-- What a debit or credit note line shows adds up to its total: its amount
-- less its share of the note's discount plus GST, on the note screens' line
-- reads and the account query's, for every demo note (the demo debit note
-- has a 5% discount: its labelling line is 42.00, discount 2.10, GST 3.59,
-- total 43.49).
select set_config('wms.user_id', 'ADMIN', true);

create temp table shown as
select 'debit note ' || d.debit_note as doc, l."Line_No" as line_no, l.amount, l.line_discount_amount as discount,
       l.line_gst_amount as tax, l.line_total as total
  from acc_debit_note d cross join lateral acc_debit_note_detail_get(d.company, d.debit_note) l
union all
select 'credit note ' || c.credit_note, l."Line_No", l.amount, l.line_discount_amount, l.line_gst_amount, l.line_total
  from acc_credit_note c cross join lateral acc_credit_note_detail_get(c.company, c.credit_note) l
union all
select 'account query DND ' || d.debit_note, q.line_no, q.amount, q.discount_amount, q.tax_amount, q.line_total
  from acc_debit_note d cross join lateral frmqueryaccount2_detail_get('DND', d.company, d.debit_note) q
union all
select 'account query CND ' || c.credit_note, q.line_no, q.amount, q.discount_amount, q.tax_amount, q.line_total
  from acc_credit_note c cross join lateral frmqueryaccount2_detail_get('CND', c.company, c.credit_note) q;

select is((select array_agg(doc || ' line ' || line_no || ': ' || amount || ' - ' || coalesce(discount::text, '?') || ' + '
                            || tax || ' <> ' || total order by doc, line_no)
             from shown where discount is null or amount - discount + tax <> total),
          null, 'every line''s amount less discount plus GST is its total, on every read');
select ok((select count(*) from shown where amount = 42.00 and discount = 2.10 and tax = 3.59 and total = 43.49
                                        and doc like 'debit note %') = 1
          and (select count(distinct split_part(doc, ' ', 1) || split_part(doc, ' ', 3)) from shown where discount > 0) >= 2,
          'the 5% discount of the demo note shows on its lines, on the note and in the account query');

select * from finish();
rollback;
