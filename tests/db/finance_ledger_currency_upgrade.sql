begin;
select * from no_plan();

-- The migration that puts the ledger in the company's currency, tried on
-- stored rows of every state as earlier versions wrote them (no currency,
-- own amount or rate on the lines; voucher amounts in SGD): journals in SGD,
-- in USD posted, reversed with their reversal, settled by a credit and by a
-- bank payment, in a currency without a rate; vouchers in SGD and in USD,
-- unposted, part and fully posted. VANTREL's books are in SGD; USD is 1.34
-- from January (the demo's), 1.40 from July.
select set_config('wms.user_id', 'ADMIN', true);
insert into exchange_rate (client, currency, local_currency, effective_date, rate)
values ('*', 'USD', 'SGD', date '2026-07-01', 1.40);

create temp table t_j (doc text primary key, id bigint);
-- A stored journal entry: its lines (gl, debit, credit) as written.
create function pg_temp.journal(p_doc text, p_kind text, p_currency text, p_date date, p_lines text[][],
                                p_reversal_of text default null, p_status text default 'POSTED')
returns bigint language plpgsql as $$
declare v bigint; i integer;
begin
  insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, status, reversal_of)
  values ('VANTREL', 'FY2026', p_kind, 'DN', p_doc, p_date, 'ACMEHOLD', p_currency, p_status,
          (select id from t_j where doc = p_reversal_of))
  returning journal_id into v;
  for i in 1 .. array_length(p_lines, 1) loop
    insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit)
    values (v, i, p_lines[i][1], p_lines[i][2]::numeric, p_lines[i][3]::numeric);
  end loop;
  insert into t_j values (p_doc || case when p_kind = 'POST' then '' else '/' || lower(p_kind) end, v);
  return v;
end $$;
create function pg_temp.item(p_doc text, p_currency text, p_amount numeric, p_paid numeric, p_status text)
returns void language sql as $$
  insert into acc_open_item (company, ledger_type, doc_type, doc_no, partner, currency, doc_date, amount, amount_paid,
                             status, control_gl, journal_id)
  values ('VANTREL', 'AR', 'DN', p_doc, 'ACMEHOLD', p_currency, date '2026-06-30', p_amount, p_paid, p_status, '1100-AR',
          (select id from t_j where doc = p_doc))
$$;

select pg_temp.journal('MIG-SGD', 'POST', 'SGD', date '2026-06-30',
                       array[['1100-AR', '109', '0'], ['4000-SALES', '0', '100'], ['2100-GST', '0', '9']]);
select pg_temp.item('MIG-SGD', 'SGD', 109, 9, 'OUTSTANDING');
select pg_temp.journal('MIG-USD', 'POST', 'USD', date '2026-06-30',
                       array[['1100-AR', '100.01', '0'], ['4000-SALES', '0', '100.01']]);
select pg_temp.item('MIG-USD', 'USD', 100.01, 0, 'OUTSTANDING');
select pg_temp.journal('MIG-REV', 'POST', 'USD', date '2026-06-30',
                       array[['1100-AR', '50', '0'], ['4000-SALES', '0', '50']], null, 'REVERSED');
select pg_temp.item('MIG-REV', 'USD', 50, 0, 'CANCELLED');
select pg_temp.journal('MIG-REV', 'REVERSAL', 'USD', date '2026-07-15',
                       array[['1100-AR', '0', '50'], ['4000-SALES', '50', '0']], 'MIG-REV');
-- Credited 20 USD (a credit note's settlement has no entry of its own).
select pg_temp.journal('MIG-CR', 'POST', 'USD', date '2026-06-30',
                       array[['1100-AR', '80', '0'], ['4000-SALES', '0', '80']]);
select pg_temp.item('MIG-CR', 'USD', 80, 20, 'OUTSTANDING');
insert into acc_settlement (company, ledger_type, doc_type, doc_no, payment_ref, amount, settle_date)
values ('VANTREL', 'AR', 'DN', 'MIG-CR', 'CN-MIG', 20, date '2026-07-02');
-- Paid 30 USD from the bank on 1 July.
select pg_temp.journal('MIG-PAID', 'POST', 'USD', date '2026-06-30',
                       array[['1100-AR', '30', '0'], ['4000-SALES', '0', '30']]);
select pg_temp.item('MIG-PAID', 'USD', 30, 30, 'PAID');
insert into acc_settlement (company, ledger_type, doc_type, doc_no, payment_ref, amount, bank_code, acct_no, settle_date,
                            journal_id)
values ('VANTREL', 'AR', 'DN', 'MIG-PAID', 'RV-MIG', 30, 'DBS', '001-234567-8', date '2026-07-01',
        pg_temp.journal('MIG-PAID', 'SETTLEMENT', 'USD', date '2026-07-01',
                        array[['1000-BANK', '30', '0'], ['1100-AR', '0', '30']]));
-- In a currency with no rate.
select pg_temp.journal('MIG-NORATE', 'POST', 'MYR', date '2025-12-31',
                       array[['1100-AR', '70', '0'], ['4000-SALES', '0', '70']]);
select pg_temp.item('MIG-NORATE', 'MYR', 70, 0, 'OUTSTANDING');
-- Vouchers: their amount in SGD, what is posted of it in SGD.
insert into acc_bank_master (payment_ref, company, trx_type, bank, bank_account, cheque_no, cheque_date, amount,
                             post_amount, payee_code, currency, cheque_amount, status)
values ('MIG-V-SGD', 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', 'MV1', date '2026-07-01', 50, 20, 'ACMEHOLD', 'SGD', 50, 'OPEN'),
       ('MIG-V-USD0', 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', 'MV2', date '2026-07-01', 140, 0, 'ACMEHOLD', 'USD', 100, 'OPEN'),
       ('MIG-V-USD1', 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', 'MV3', date '2026-07-01', 140, 70, 'ACMEHOLD', 'USD', 100, 'OPEN'),
       ('MIG-V-USD2', 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', 'MV4', date '2026-07-01', 140, 140, 'ACMEHOLD', 'USD', 100, 'CLOSED'),
       ('MIG-V-OLD', 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', 'MV5', date '2026-07-01', 60, 10, 'ACMEHOLD', null, null, 'OPEN');

-- (the entries' balance checks run now: the migration alters their table)
set constraints all immediate;
set constraints all deferred;
\set m :migrations '/3530_ledger_company_currency.sql'
\i :m
-- The converted entries still balance.
set constraints all immediate;
set constraints all deferred;

create function pg_temp.lines(p_doc text) returns text language sql as $$
  select string_agg(l.gl_code || ' ' || trim_scale(l.debit) || '/' || trim_scale(l.credit) || ' ' || coalesce(l.currency, '-')
                    || ' ' || coalesce(trim_scale(l.doc_amount)::text, '-') || '@' || coalesce(trim_scale(l.rate)::text, '-'),
                    ', ' order by l.line_no)
    from acc_journal_line l where l.journal_id = (select id from t_j where doc = p_doc)
$$;
select is(pg_temp.lines(c.doc), c.expected, c.what)
  from (values
    ('MIG-SGD', '1100-AR 109/0 SGD 109@1, 4000-SALES 0/100 SGD 100@1, 2100-GST 0/9 SGD 9@1',
     'an SGD entry stays as written, its own amount beside it at 1'),
    ('MIG-USD', '1100-AR 134.01/0 USD 100.01@1.34, 4000-SALES 0/134.01 USD 100.01@1.34',
     'a USD entry is converted at the rate of its date'),
    ('MIG-REV', '1100-AR 67/0 USD 50@1.34, 4000-SALES 0/67 USD 50@1.34', 'a reversed posting is converted at its date''s rate'),
    ('MIG-REV/reversal', '1100-AR 0/67 USD 50@1.34, 4000-SALES 67/0 USD 50@1.34',
     '... and its reversal takes off just that, at the posting''s rate'),
    ('MIG-PAID/settlement', '1000-BANK 42/0 USD 30@1.4, 1100-AR 0/42 USD 30@1.4',
     'a settlement entry is converted at the rate of its date'),
    ('MIG-NORATE', '1100-AR 70/0 MYR 70@-, 4000-SALES 0/70 MYR 70@-', 'an entry in a currency without a rate is left unconverted')
  ) c(doc, expected, what);
select is((select count(*) from data_repair_log where subject = 'acc_journal_line'
             and row_key = 'journal ' || (select id from t_j where doc = 'MIG-NORATE')), 1::bigint,
          'the unconverted entry is listed for the administrator');

create function pg_temp.item_text(p_doc text) returns text language sql as $$
  select i.status || ' ' || trim_scale(i.amount) || ' paid ' || trim_scale(i.amount_paid) || ', SGD '
         || coalesce(trim_scale(i.local_amount)::text, '-') || ' paid ' || trim_scale(i.local_paid)
         || ' @' || coalesce(trim_scale(i.rate)::text, '-')
    from acc_open_item i where i.company = 'VANTREL' and i.doc_no = p_doc
$$;
select is(pg_temp.item_text(c.doc), c.expected, c.what)
  from (values
    ('MIG-SGD', 'OUTSTANDING 109 paid 9, SGD 109 paid 9 @1', 'an SGD item: its amounts are the SGD ones'),
    ('MIG-USD', 'OUTSTANDING 100.01 paid 0, SGD 134.01 paid 0 @1.34', 'a USD item: its SGD amount is what its entry put on the account'),
    ('MIG-REV', 'CANCELLED 50 paid 0, SGD 67 paid 0 @1.34', 'a cancelled item'),
    ('MIG-CR', 'OUTSTANDING 80 paid 20, SGD 107.2 paid 26.8 @1.34', 'a credited item: the credit at the item''s rate'),
    ('MIG-PAID', 'PAID 30 paid 30, SGD 40.2 paid 42 @1.34', 'a paid item: what its bank entry took off the account'),
    ('MIG-NORATE', 'OUTSTANDING 70 paid 0, SGD - paid 0 @-', 'an item without a rate has no SGD amount')
  ) c(doc, expected, what);
select is(ledger_settle('VANTREL', 'AR', 'DN', 'MIG-NORATE', 10, 'X', 'DBS', '001-234567-8', date '2026-07-01'),
          'Error! DN MIG-NORATE was posted in MYR with no exchange rate of its date (30 Jun 2026); it cannot be settled.',
          'an unconverted item is not settled');

select is((select string_agg(payment_ref || ' ' || trim_scale(amount) || ' SGD, posted ' || trim_scale(post_amount) || ' '
                             || currency || ' @' || trim_scale(rate), ', ' order by payment_ref)
             from acc_bank_master where payment_ref like 'MIG-V-%'),
          'MIG-V-OLD 60 SGD, posted 10 SGD @1, MIG-V-SGD 50 SGD, posted 20 SGD @1, MIG-V-USD0 140 SGD, posted 0 USD @1.4, '
          || 'MIG-V-USD1 140 SGD, posted 50 USD @1.4, MIG-V-USD2 140 SGD, posted 100 USD @1.4',
          'vouchers: the rate they were converted at, what is posted of them in their own currency');
select is((select currency || ' ' || trim_scale(cheque_amount) from acc_bank_master where payment_ref = 'MIG-V-OLD'),
          'SGD 60', 'a voucher stored without currency or cheque amount is its amount in SGD');
select is((select bal2post from acc_payment_receipt_post('VANTREL', 'MIG-V-USD1', null, null, null, 'ADMIN', 'MIG-USD')),
          0::numeric, 'a part-posted USD voucher pays its 50 USD left of a USD note');
select is(pg_temp.item_text('MIG-USD'), 'OUTSTANDING 100.01 paid 50, SGD 134.01 paid 67 @1.34',
          '... figure for figure');

-- The year's balances leave the unconverted entry out and balance.
select ok(acc_gl_balances_compute('VANTREL', 'FY2026') > 0,
          'the balances are computed');
select is((select sum(debit) - sum(credit) from acc_gl_balance where company = 'VANTREL' and fy_code = 'FY2026'),
          0::numeric, 'the year''s debits and credits are equal in SGD');
set constraints all immediate;

select * from finish();
rollback;
