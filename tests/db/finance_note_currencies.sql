begin;
select * from no_plan();

-- A debit note is of one currency: a billing reference whose lines are of
-- two currencies makes a note for each, the figures as they were priced,
-- never relabelled; the quotation's minimum is billed in its own currency.
-- Taking a note back frees its lines only, and a second run bills only what
-- is left. ACME's quotation QT-ACME-01 of VANTREL is in SGD, minimum 500.
select set_config('wms.user_id', 'ADMIN', true);
insert into parameter (param_group, param_code, param_desc, param_value) values
  ('CURRENCY', 'KWD', 'Kuwaiti Dinar', '3'), ('CURRENCY', 'JPY', 'Yen', '0')
on conflict (param_group, param_code) do update set param_value = excluded.param_value;

create function pg_temp.line(p_ref text, p_qty numeric, p_currency text, p_rate numeric) returns text language sql as $$
  select bill_ref from acc_billable_activity_update('ACME', p_ref, 'GEN', null, 'HANDLING', 'HANDLING-OUT', 'Order lines',
                                                    'LINE', p_qty, p_currency, p_rate, null, null, null, null, 'ADMIN',
                                                    null, null)
$$;
create function pg_temp.reference(p_month date, variadic p_lines text[]) returns text language plpgsql as $$
declare v_ref text; l text;
begin
  foreach l in array p_lines loop
    v_ref := pg_temp.line(v_ref, split_part(l, ' ', 1)::numeric, nullif(split_part(l, ' ', 2), '-'),
                          split_part(l, ' ', 3)::numeric);
  end loop;
  update acc_billing_reference set date_from = p_month, date_to = (p_month + interval '1 month - 1 day')::date
   where client = 'ACME' and bill_ref = v_ref;
  return v_ref;
end $$;
create function pg_temp.generate(p_ref text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || ' | ' || sqlmsg2 from acc_dn_service_create('VANTREL', 'ACME', p_ref, 'ADMIN')
$$;
-- Each note of a reference: its currency, lines (amount) and total.
create function pg_temp.notes(p_ref text) returns text language sql as $$
  select string_agg(format('%s %s [%s] %s', d.debit_note, coalesce(d.currency, '-'),
                           (select string_agg(l.amount::text, ' ' order by l.line_no) from acc_debit_note_line l
                             where l.company = d.company and l.debit_note = d.debit_note), d.total_amount),
                    '; ' order by d.debit_note)
    from acc_debit_note d where d.client = 'ACME' and d.bill_ref = p_ref
$$;
create function pg_temp.dn(p_ref text, p_currency text) returns text language sql as $$
  select debit_note from acc_debit_note where client = 'ACME' and bill_ref = p_ref and currency = p_currency
$$;

-- Without a minimum: 3 x 1.2348 KWD and 500 JPY make a dinar note and a yen note.
update acc_service_quotation set min_total = null where company = 'VANTREL' and quotation_no = 'QT-ACME-01';
create temp table t_two as select pg_temp.reference(date '2026-03-01', '3 KWD 1.2348', '500 JPY 1') as ref;
create temp table t_two_answer as select pg_temp.generate((select ref from t_two)) as answer;
select is(pg_temp.notes((select ref from t_two)),
          format('%s JPY [500] 500; %s KWD [3.704] 3.704', pg_temp.dn((select ref from t_two), 'JPY'),
                 pg_temp.dn((select ref from t_two), 'KWD')),
          'each currency is billed on a note of its own, its figures as priced');
-- Neither is the quotation's currency: the notes are made in the order of their currencies.
select is((select answer from t_two_answer),
          format('0 Debit Notes %1$s, %2$s generated, one for each currency. | '
                 '%1$s: 1 line, total 545 JPY; %2$s: 1 line, total 4.037 KWD',
                 pg_temp.dn((select ref from t_two), 'JPY'), pg_temp.dn((select ref from t_two), 'KWD')),
          'the answer names both notes, each total in its own currency''s decimals');
select is((select count(*)::integer from acc_billable_activity a join acc_debit_note d on d.debit_note = a.debit_note
            where a.client = 'ACME' and a.bill_ref = (select ref from t_two) and d.currency = a.currency), 2,
          'each line is billed by the note of its currency');
select is(pg_temp.generate((select ref from t_two)), '-1 Error! No activity to bill. | ' || (select ref from t_two),
          'a second run bills nothing twice');

-- A line typed without a currency is in the quotation's.
create temp table t_blank as select pg_temp.reference(date '2026-04-01', '2 - 10') as ref;
select is((select currency from acc_billable_activity where client = 'ACME' and bill_ref = (select ref from t_blank)),
          'SGD', 'a line saved without a currency is in the quotation''s');

-- Taken back: the deleted note's lines are free again, the reference keeps
-- the other note, and the next run bills the freed lines alone.
select is((select "SQLstatus" from acc_debit_note_delete('VANTREL', (select debit_note from acc_billing_reference
                                                                      where client = 'ACME' and bill_ref = (select ref from t_two)),
                                                          null, 'ADMIN')), 0, 'the reference''s first note is deleted');
select is((select count(*)::integer from acc_debit_note where client = 'ACME' and bill_ref = (select ref from t_two)), 1,
          'the other note stays');
select is((select debit_note from acc_billing_reference where client = 'ACME' and bill_ref = (select ref from t_two)),
          (select debit_note from acc_debit_note where client = 'ACME' and bill_ref = (select ref from t_two)),
          'the reference names the note that still bills it');
select alike(pg_temp.generate((select ref from t_two)), '0 Debit Note % generated. | 1 line, total %',
             'the next run makes one note of the freed lines');
select is((select count(distinct d.currency)::integer || ' ' || count(*) from acc_debit_note d
            where d.client = 'ACME' and d.bill_ref = (select ref from t_two)), '2 2',
          'again one note per currency, no line billed twice');

-- With the minimum of 500 SGD: the SGD note is topped up by what the
-- month's SGD notes leave short; the yen line counts nothing towards it.
update acc_service_quotation set min_total = 500 where company = 'VANTREL' and quotation_no = 'QT-ACME-01';
-- A month billed only in yen still owes its SGD minimum, on a note of its own.
create temp table t_min as
select c.what, c.month, c.lines, c.notes, pg_temp.reference(c.month, variadic c.lines) as ref
  from (values ('SGD and yen lines: the SGD note topped up to 500 SGD, the yen note as priced', date '2026-05-01',
                array['1 SGD 38.40', '500 JPY 1'], 'SGD [38.40 461.60] 500.00; JPY [500] 500'),
               ('yen lines only: the minimum on an SGD note of its own, the yen line on a yen note', date '2026-06-01',
                array['700 JPY 1'], 'SGD [500.00] 500.00; JPY [700] 700')) c(what, month, lines, notes)
 order by c.month;
select alike(pg_temp.generate(m.ref), '0 Debit Notes % generated, one for each currency. | %', m.what || ': two notes')
  from t_min m order by m.month;
select is(regexp_replace(pg_temp.notes(m.ref), '[A-Z]*[0-9]+ ([A-Z]{3} \[)', '\1', 'g'),
          m.notes, m.what)
  from t_min m order by m.month;
select is((select debit_note from acc_billing_reference where client = 'ACME' and bill_ref = m.ref),
          pg_temp.dn(m.ref, 'SGD'), m.what || ': the reference names the note in the quotation''s currency')
  from t_min m order by m.month;

-- A line priced from the quotation keeps the quotation's currency; a line
-- typed by hand takes the currency typed with its rate.
insert into acc_billable_activity (client, bill_ref, line_no, source, trx_date, billing_group, bill_code, bill_uom,
                                   bill_qty, currency, unit_rate, amount, created_by)
values ('ACME', (select ref from t_blank), 2, 'STORAGE', date '2026-04-30', 'STANDARD', 'HANDLING-OUT', 'LINE', 3,
        'SGD', 1.50, 4.50, 'ADMIN');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_billable_activity_update('ACME', (select ref from t_blank), 'GEN', 2,
             'STANDARD', 'HANDLING-OUT', 'Storage', 'LINE', 3, 'JPY', 1.50, null, null, null, null, 'ADMIN', null, null)),
          '-1 Error! The currency of line 2 is SGD.', 'a computed line''s currency is refused');
select is((select currency || ' ' || amount from acc_billable_activity where client = 'ACME'
              and bill_ref = (select ref from t_blank) and line_no = 2), 'SGD 4.50', 'and the line stays as priced');
select is((select "SQLstatus" from acc_billable_activity_update('ACME', (select ref from t_blank), 'GEN', 1,
             'HANDLING', 'HANDLING-OUT', 'Order lines', 'LINE', 2, 'JPY', 1000, null, null, null, null, 'ADMIN', null, null)),
          0, 'a hand-typed line takes the currency typed with its rate');

-- A note in dinars is no SGD receivable: a voucher in SGD settles it not,
-- named or among the debtor's outstanding documents (a voucher in dinars
-- does: finance_foreign_currency.sql).
insert into exchange_rate (client, currency, local_currency, effective_date, rate)
values ('*', 'KWD', 'SGD', date '2026-01-01', 4.3710);
select is((select "SQLstatus" from acc_debit_note_close('VANTREL', pg_temp.dn((select ref from t_two), 'KWD'), 'ADMIN')),
          0, 'the dinar note is posted');
update acc_open_item set status = 'PAID', amount_paid = amount where company = 'VANTREL' and partner = 'ACMEHOLD' and currency = 'SGD';
create temp table t_vch as
select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'CHQ-KWD',
                                               date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN', 'SGD', 4.04, null);
select is((select "SQLstatus" || ' ' || sqlmsg from acc_payment_receipt_post('VANTREL', (select payment_ref from t_vch),
             'ACMEHOLD', null, null, 'ADMIN', pg_temp.dn((select ref from t_two), 'KWD'))),
          format('-1 Error! Document %s is in KWD, voucher %s in SGD.', pg_temp.dn((select ref from t_two), 'KWD'),
                 (select payment_ref from t_vch)),
          'a voucher in SGD does not settle a dinar note');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_payment_receipt_post('VANTREL', (select payment_ref from t_vch),
             'ACMEHOLD', null, null, 'ADMIN', null)),
          '-1 Error! ACMEHOLD has no outstanding documents in SGD.', 'nor takes it among the debtor''s documents');
select is((select amount_paid from acc_open_item where doc_no = pg_temp.dn((select ref from t_two), 'KWD')), 0::numeric,
          'the dinar note stays unpaid');

select * from finish();
rollback;
