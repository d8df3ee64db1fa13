begin;
select * from no_plan();

-- The books of the demo company VANTREL are in SGD. A note or payable in USD
-- goes into the ledger at the rate of its date, its own currency, amount and
-- rate beside each line; a voucher in USD settles it figure for figure in
-- USD, the bank at the voucher's rate, the difference from what the
-- document was posted at on the exchange-difference account (7900-FX). At
-- every step the ledger balances in SGD and the receivable (payable)
-- account holds what the open items still owe in SGD.
select set_config('wms.user_id', 'ADMIN', true);
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl) values
  ('VANTREL', 'T-FX', 'AR', 'Test services', '1100-AR', '4000-SALES');
-- USD: 1.34 from January (the demo's), 1.40 from July, 1.30 from August.
insert into exchange_rate (client, currency, local_currency, effective_date, rate) values
  ('*', 'USD', 'SGD', date '2026-07-01', 1.40),
  ('*', 'USD', 'SGD', date '2026-08-01', 1.30);

-- The ledger in SGD: every entry balances, and a GL code's balance.
create function pg_temp.unbalanced() returns bigint language sql as $$
  select count(*) from (select j.journal_id from acc_journal j join acc_journal_line l using (journal_id)
                         where j.company = 'VANTREL' group by j.journal_id having sum(l.debit) <> sum(l.credit)) x
$$;
create function pg_temp.gl(p_gl text) returns numeric language sql as $$
  select coalesce(sum(l.debit - l.credit), 0) from acc_journal j join acc_journal_line l using (journal_id)
   where j.company = 'VANTREL' and l.gl_code = p_gl
$$;
-- What the open items of a ledger type still owe in SGD (payables negative, as the account holds them).
create function pg_temp.open_local(p_type text) returns numeric language sql as $$
  select coalesce(sum(case when p_type = 'AR' then 1 else -1 end * (i.local_amount - i.local_paid)), 0)
    from acc_open_item i where i.company = 'VANTREL' and i.ledger_type = p_type and i.status <> 'CANCELLED'
$$;
create function pg_temp.item(p_doc text) returns text language sql as $$
  select i.status || ' ' || i.currency || ' ' || trim_scale(i.amount - i.amount_paid) || ' open, SGD '
         || trim_scale(i.local_amount - i.local_paid)
    from acc_open_item i where i.company = 'VANTREL' and i.doc_no = p_doc
$$;
create function pg_temp.bank() returns numeric language sql as $$
  select amount from acc_bank_account where company = 'VANTREL' and bank_code = 'DBS' and acct_no = '001-234567-8'
$$;
-- A voucher of a type in a currency on a date; its number.
create function pg_temp.voucher(p_type text, p_cheque text, p_payee text, p_currency text, p_amount numeric, p_date date)
returns text language sql as $$
  select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', p_type, p_cheque, p_date, null,
                                                 p_payee, 'DBS', null, 'ADMIN', p_currency, p_amount, null)
$$;
create function pg_temp.post(p_ref text, p_doc text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || case when sqlmsg2 <> '' then ' / ' || sqlmsg2 else '' end
    from acc_payment_receipt_post('VANTREL', p_ref, null, null, null, 'ADMIN', p_doc)
$$;
-- A debit note of ACME billed to ACMEHOLD on 30 June: one line of 500 and 9% GST (545 in all).
create function pg_temp.note(p_currency text) returns text language plpgsql as $$
declare v text;
begin
  select debit_note into v from acc_debit_note_master_update('VANTREL', null, null, date '2026-06-30', null, 'ACME',
    'ACMEHOLD', 'ACME Holdings', '', '', '', 'SG', '', '', 0, p_currency, '30D', 0, 0, 0, 0, 0, '', 'ADMIN', '', '');
  perform acc_debit_note_detail_update('VANTREL', v, '', 'G1', 'T-FX', 'Services', 'R1', 'JOB', 500, 1, 9, 0, 'ADMIN');
  return v;
end $$;
create temp table t_start as select pg_temp.gl('1100-AR') as ar;
select is(pg_temp.gl('1100-AR'), pg_temp.open_local('AR'), 'the demo''s receivable account holds what its items owe');
create temp table t_doc (what text primary key, no text);
insert into t_doc select 'sgd', pg_temp.note('SGD');
insert into t_doc select 'usd', pg_temp.note('USD');
create function pg_temp.doc(p_what text) returns text language sql as $$ select no from t_doc where what = p_what $$;

-- Posted: the USD note goes in at 1.34, the SGD note as it is; the
-- receivables grow by 545.00 + 730.30, never by 1,090.
select is((select "SQLstatus" || ' ' || sqlmsg2 from acc_debit_note_close('VANTREL', pg_temp.doc(w), 'ADMIN')),
          '0 Total 545.00 ' || upper(w) || case when w = 'usd' then ' at 1 USD = 1.34 SGD' else '' end,
          'the ' || upper(w) || ' note is posted, a foreign one naming the rate it went in at')
  from unnest(array['sgd', 'usd']) w;
select is(pg_temp.gl('1100-AR') - (select ar from t_start), 1275.30,
          'the receivables grow by 545.00 SGD and 545.00 USD at 1.34 (730.30 SGD)');
select results_eq(format($$ select l.gl_code, l.debit, l.credit, l.currency, l.doc_amount, l.rate
                              from acc_journal j join acc_journal_line l using (journal_id)
                             where j.doc_no = %L order by l.line_no $$, pg_temp.doc('usd')),
  $$ values ('1100-AR'::text, 670.00::numeric, 0::numeric, 'USD'::text, 500::numeric, 1.34::numeric),
            ('4000-SALES', 0, 670.00, 'USD', 500, 1.34),
            ('1100-AR', 60.30, 0, 'USD', 45, 1.34),
            ('2100-GST', 0, 60.30, 'USD', 45, 1.34) $$,
  'each line in SGD with its USD amount and rate beside it');
select is(pg_temp.item(pg_temp.doc('usd')), 'OUTSTANDING USD 545 open, SGD 730.3', 'the receivable is open for 545 USD, 730.30 SGD');

-- Paid in USD: a USD cheque of 200 on 1 July (1.40) settles 200 of it; the
-- bank gets 280.00 SGD, the receivable loses 268.00, 12.00 is a realised gain.
-- An SGD cheque settles no USD note.
create temp table t_v (what text primary key, ref text);
insert into t_v select 'sgd', pg_temp.voucher('DEPOSIT', 'FX-S1', 'ACMEHOLD', 'SGD', 100, date '2026-07-01');
insert into t_v select 'usd1', pg_temp.voucher('DEPOSIT', 'FX-U1', 'ACMEHOLD', 'USD', 200, date '2026-07-01');
insert into t_v select 'usd2', pg_temp.voucher('DEPOSIT', 'FX-U2', 'ACMEHOLD', 'USD', 345, date '2026-08-01');
create function pg_temp.v(p_what text) returns text language sql as $$ select ref from t_v where what = p_what $$;
select is(pg_temp.post(pg_temp.v('sgd'), pg_temp.doc('usd')),
          format('-1 Error! Document %s is in USD, voucher %s in SGD.', pg_temp.doc('usd'), pg_temp.v('sgd')),
          'an SGD cheque does not settle the USD note');
select is((select trim_scale(amount) || ' SGD, ' || trim_scale(cheque_amount) || ' ' || currency || ' at ' || trim_scale(rate)
             from acc_bank_master where payment_ref = pg_temp.v('usd1')), '280 SGD, 200 USD at 1.4',
          'the USD voucher keeps its amount, its currency and its rate');
create temp table t_before as select pg_temp.bank() as bank, pg_temp.gl('7900-FX') as fx;
select is(pg_temp.post(pg_temp.v('usd1'), pg_temp.doc('usd')),
          format('0 Posted 200.00 USD against %s.', pg_temp.doc('usd')), 'the USD cheque settles 200 USD of the USD note');
select is(pg_temp.item(pg_temp.doc('usd')), 'OUTSTANDING USD 345 open, SGD 462.3', 'part paid: 345 USD open, 462.30 SGD');
select is(pg_temp.bank() - (select bank from t_before), 280.00::numeric, 'the bank grows by the cheque''s 280.00 SGD');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), -12.00::numeric, 'the 12.00 realised gain is credited');
select is(pg_temp.unbalanced(), 0::bigint, 'part paid: every entry balances in SGD');
select is(pg_temp.gl('1100-AR'), pg_temp.open_local('AR'), 'part paid: the receivable account holds what the items owe');

-- The rest in USD on 1 August (1.30), posted with no document named: the
-- voucher takes the USD note, never the SGD one. 345 USD is 448.50 SGD for
-- the 462.30 left: a 13.80 loss.
select is(pg_temp.post(pg_temp.v('usd2'), null), format('0 Posted 345.00 USD against %s.', pg_temp.doc('usd')),
          'the second USD cheque settles the rest of the USD note among the debtor''s documents');
select is(pg_temp.item(pg_temp.doc('usd')), 'PAID USD 0 open, SGD 0', 'paid: nothing open in USD nor in SGD');
select is(pg_temp.item(pg_temp.doc('sgd')), 'OUTSTANDING SGD 545 open, SGD 545', 'the SGD note stays open');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), 1.80, 'the realised loss of 728.50 received for 730.30 is 1.80');
select is(pg_temp.unbalanced(), 0::bigint, 'paid: every entry balances in SGD');
select is(pg_temp.gl('1100-AR'), pg_temp.open_local('AR'), 'paid: the receivable account holds what the items owe');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_payment_receipt_post('VANTREL', pg_temp.v('sgd'), null, null,
             null, 'ADMIN', pg_temp.doc('sgd'))),
          format('0 Posted 100.00 SGD against %s.', pg_temp.doc('sgd')), 'the SGD cheque settles the SGD note as ever');

-- The year's balances are sums of SGD only and balance.
select ok(acc_gl_balances_compute('VANTREL', 'FY2026') > 0, 'the year''s balances are computed');
select results_eq($$ select sum(debit) = sum(credit), sum(opening) = sum(closing) from acc_gl_balance
                      where company = 'VANTREL' and fy_code = 'FY2026' $$,
                  $$ values (true, true) $$, 'the year''s debits and credits are equal');
select is((select closing from acc_gl_balance where company = 'VANTREL' and fy_code = 'FY2026' and gl_code = '7900-FX'),
          1.80, 'the exchange-difference account closes at the 1.80 realised');

-- A payable in USD: 2 hours of forklift hire at 45 and 8.10 GST (98.10 USD),
-- released on 30 June at 1.34 (120.60 + 10.85 = 131.45 SGD), paid 50 USD on
-- 1 July (70.00 SGD for 67.00: a 3.00 loss) and 48.10 USD on 1 August
-- (62.53 SGD for the 64.45 left: a 1.92 gain).
select is((select "SQLstatus" from acc_ap_master_update('VANTREL', 'AP-FX1', 'INV-FX1', 'AP TYPE', date '2026-06-30',
             'LIFTCO', 'Liftco Forklift Hire', null, null, null, 'SG', null, null, null, null, '30D', null, 'ADMIN',
             null, null, 'USD')), 0, 'a payable in USD is saved');
select is((select "SQLstatus" from acc_ap_detail_update('VANTREL', 'AP-FX1', null, 'FORKLIFT', 'Forklift hire', 'HR', 45, 2,
             null, 8.10, null)), 0, 'with a line');
select is((select "SQLstatus" from acc_account_payable_release('VANTREL', 'AP-FX1')), 0, 'the USD payable is released');
select is(pg_temp.item('AP-FX1'), 'OUTSTANDING USD 98.1 open, SGD 131.45', 'the payable is open for 98.10 USD, 131.45 SGD');
select is(pg_temp.gl('2000-AP'), pg_temp.open_local('AP'), 'released: the payable account holds what the items owe');
update t_before set bank = pg_temp.bank(), fx = pg_temp.gl('7900-FX');
insert into t_v select 'ap1', pg_temp.voucher('WITHDRAWAL', 'FX-P1', 'LIFTCO', 'USD', 50, date '2026-07-01');
insert into t_v select 'ap2', pg_temp.voucher('WITHDRAWAL', 'FX-P2', 'LIFTCO', 'USD', 48.10, date '2026-08-01');
select is(pg_temp.post(pg_temp.v('ap1'), 'AP-FX1'), '0 Posted 50.00 USD against AP-FX1.', 'a USD payment settles 50 USD of it');
select is(pg_temp.item('AP-FX1'), 'OUTSTANDING USD 48.1 open, SGD 64.45', 'part paid: 48.10 USD open, 64.45 SGD');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), 3.00, 'paying 70.00 SGD for 67.00 is a 3.00 loss');
select is(pg_temp.unbalanced(), 0::bigint, 'part paid: every entry balances in SGD');
select is(pg_temp.gl('2000-AP'), pg_temp.open_local('AP'), 'part paid: the payable account holds what the items owe');
select is(pg_temp.post(pg_temp.v('ap2'), 'AP-FX1'), '0 Posted 48.10 USD against AP-FX1.', 'the second USD payment settles the rest');
select is(pg_temp.item('AP-FX1'), 'PAID USD 0 open, SGD 0', 'paid: nothing open in USD nor in SGD');
select is((select status || ' ' || trim_scale(amount_paid) from acc_ap_master where ap_reference = 'AP-FX1'),
          'CLOSED 98.1', 'the payable is closed, paid in its currency');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), 1.08, 'with the 1.92 gain the payable realised a 1.08 loss');
select is(pg_temp.bank() - (select bank from t_before), -132.53, 'the bank paid 70.00 + 62.53 SGD');
select is(pg_temp.unbalanced(), 0::bigint, 'paid: every entry balances in SGD');
select is(pg_temp.gl('2000-AP'), pg_temp.open_local('AP'), 'paid: the payable account holds what the items owe');

-- A USD voucher's balance is in USD; a posted voucher keeps its rate when
-- its date moves.
insert into t_v select 'usd3', pg_temp.voucher('DEPOSIT', 'FX-U3', 'ACMEHOLD', 'USD', 10, date '2026-07-01');
select is((select bal2post from acc_payment_receipt_post('VANTREL', pg_temp.v('usd3'), null, null, null, 'ADMIN', null)),
          10.00::numeric, 'with nothing in USD outstanding the 10 USD stay to post');

-- No rate, no posting: a note in EUR is refused in words, the date as the
-- screens show it, and nothing is posted.
insert into t_doc select 'eur', pg_temp.note('EUR');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_debit_note_close('VANTREL', pg_temp.doc('eur'), 'ADMIN')),
          format('-1 Error! Accounts Setup has no exchange rate of EUR to SGD on 30 Jun 2026: DN %s is not posted.',
                 pg_temp.doc('eur')), 'a note in a currency without a rate of its date is refused');
select is((select status || ' ' || (select count(*) from acc_journal j where j.doc_no = d.debit_note)
             from acc_debit_note d where d.debit_note = pg_temp.doc('eur')), 'DATA ENTRY 0', 'and nothing of it is posted');
select is((select sqlmsg from acc_ap_master_update('VANTREL', 'AP-FX2', 'INV-FX2', 'AP TYPE', date '2026-06-30',
             'LIFTCO', 'Liftco Forklift Hire', null, null, null, 'SG', null, null, null, null, '30D', null, 'ADMIN',
             null, null, 'EUR')) is not null, true, 'a payable in EUR is saved');
select acc_ap_detail_update('VANTREL', 'AP-FX2', null, 'FORKLIFT', 'Forklift hire', 'HR', 45, 1, null, 0, null);
select is((select sqlmsg from acc_account_payable_release('VANTREL', 'AP-FX2')),
          'Error! Accounts Setup has no exchange rate of EUR to SGD on 30 Jun 2026: AP AP-FX2 is not posted.',
          'nor is a payable in it released');
select is(pg_temp.unbalanced(), 0::bigint, 'the ledger still balances');

-- A difference to realise needs the exchange-difference account.
update company set exchange_gl = null where company = 'VANTREL';
insert into t_doc select 'usd-b', pg_temp.note('USD');
select is((select "SQLstatus" from acc_debit_note_close('VANTREL', pg_temp.doc('usd-b'), 'ADMIN')), 0, 'another USD note is posted');
insert into t_v select 'usd4', pg_temp.voucher('DEPOSIT', 'FX-U4', 'ACMEHOLD', 'USD', 100, date '2026-07-01');
select is(pg_temp.post(pg_temp.v('usd4'), pg_temp.doc('usd-b')),
          format('-1 Error! Company VANTREL has no exchange-difference account; set it in Accounts Setup before DN %s is settled in USD.',
                 pg_temp.doc('usd-b')), 'without an exchange-difference account a difference is not realised');
select is(pg_temp.item(pg_temp.doc('usd-b')), 'OUTSTANDING USD 545 open, SGD 730.3', 'and the note stays unpaid');
select is((select sqlmsg from acc_exchange_gl_update('VANTREL', '7900-FX', 'ADMIN')),
          'Exchange differences of company VANTREL go to GL code 7900-FX.', 'Accounts Setup sets the account');
select is((select exchange_gl from acc_exchange_gl_get('VANTREL')), '7900-FX', 'and reads it back');
select is((select sqlmsg from acc_exchange_gl_update('VANTREL', 'NO-SUCH', 'ADMIN')), 'Error! GL code NO-SUCH not found.',
          'an unknown GL code is refused');
-- A realised difference is a gain or a loss: a balance-sheet account (the
-- bank's, the receivables', a liability) is refused and the account stays;
-- an expense account is taken, a blank clears it.
select is((select "SQLstatus" || ' ' || sqlmsg from acc_exchange_gl_update('VANTREL', g.gl_code, 'ADMIN')),
          g.answer, g.why)
  from (values
    ('1100-AR', '-1 Error! GL code 1100-AR is not an income or expense account; exchange differences go to one.',
     'the receivables'' control account is refused'),
    ('1000-BANK', '-1 Error! GL code 1000-BANK is not an income or expense account; exchange differences go to one.',
     'the bank''s account is refused'),
    ('2100-GST', '-1 Error! GL code 2100-GST is not an income or expense account; exchange differences go to one.',
     'a liability is refused')) g(gl_code, answer, why);
select is((select exchange_gl from acc_exchange_gl_get('VANTREL')), '7900-FX', 'a refused code leaves the account as it was');
select is((select "SQLstatus" from acc_exchange_gl_update('VANTREL', '5000-COST', 'ADMIN')), 0, 'an expense account is taken');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_exchange_gl_update('VANTREL', '', 'ADMIN')),
          '0 Company VANTREL has no exchange-difference account now.', 'a blank code clears it');
select lives_ok($$ select acc_exchange_gl_update('VANTREL', '7900-FX', 'ADMIN') $$, 'the demo''s is set again');

-- Credit notes: in their debit note's currency only, in the database as on
-- the screen; a credit note on another rate realises its difference and
-- its reversal takes it back.
select is((select "SQLstatus" || ' ' || sqlmsg from acc_credit_note_update('VANTREL', null, '', date '2026-07-01', null,
             'ACME', '', '', '', '', '', '', '', '', 'USD', '', 0, 0, 0, 0, '', pg_temp.doc('sgd'), 'ADMIN', '', '')),
          format('-1 Error! Debit Note %s is in SGD; its credit note is too, not in USD.', pg_temp.doc('sgd')),
          'a USD credit note of an SGD note is refused');
select is((select count(*) from acc_credit_note where debit_note = pg_temp.doc('sgd')), 0::bigint, 'and none is saved');
create temp table t_cn as
select credit_note as no from acc_credit_note_update('VANTREL', null, '', date '2026-07-01', null, 'ACME', '', '', '',
  '', '', '', '', '', '', '', 0, 0, 0, 0, '', pg_temp.doc('usd-b'), 'ADMIN', '', '');
select is((select currency from acc_credit_note where credit_note = (select no from t_cn)), 'USD',
          'a credit note takes its debit note''s currency');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_credit_note_update('VANTREL', (select no from t_cn), '',
             date '2026-07-01', null, 'ACME', '', '', '', '', '', '', '', '', 'SGD', '', 0, 0, 0, 0, '', pg_temp.doc('usd-b'),
             'ADMIN', '', '')),
          format('-1 Error! Debit Note %s is in USD; its credit note is too, not in SGD.', pg_temp.doc('usd-b')),
          'nor is a saved one changed to another currency');
select is((select "SQLstatus" from acc_credit_note_detail_update('VANTREL', (select no from t_cn), '1', '', '', '', '', '',
             100, 1, 0, 'ADMIN')), 0, 'a credit of 100 USD');
-- One stored in another currency than its note's pays nothing of it.
update acc_credit_note set currency = 'SGD' where credit_note = (select no from t_cn);
select is((select "SQLstatus" || ' ' || sqlmsg from acc_credit_note_close('VANTREL', (select no from t_cn), 'ADMIN')),
          format('-1 Error! Credit Note %s is in SGD, Debit Note %s in USD; it cannot pay it.', (select no from t_cn),
                 pg_temp.doc('usd-b')), 'a credit note stored in another currency is not posted against the note');
update acc_credit_note set currency = 'USD' where credit_note = (select no from t_cn);
-- At 1.40 the credit takes 140.00 off the account, 134.00 off the note: 6.00 realised.
update t_before set fx = pg_temp.gl('7900-FX');
select is((select "SQLstatus" from acc_credit_note_close('VANTREL', (select no from t_cn), 'ADMIN')), 0,
          'the USD credit note is posted');
select is(pg_temp.item(pg_temp.doc('usd-b')), 'OUTSTANDING USD 445 open, SGD 596.3', 'it pays 100 USD of the note, 134.00 SGD');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), -6.00, 'the 6.00 difference is realised');
select is(pg_temp.gl('1100-AR'), pg_temp.open_local('AR'), 'the receivable account holds what the items owe');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'ADMIN', 'Reverse Posted Credit Note. - ' || no, true from t_cn;
select set_config('wms.user_id', 'SUPER1', true);
select is((select "SQLstatus" from reverse_credit_note_posting('VANTREL', (select no from t_cn), '')), 0,
          'the credit note''s posting is reversed');
select set_config('wms.user_id', 'ADMIN', true);
select is(pg_temp.item(pg_temp.doc('usd-b')), 'OUTSTANDING USD 545 open, SGD 730.3', 'the note is whole again');
select is(pg_temp.gl('7900-FX') - (select fx from t_before), 0::numeric, 'and its difference taken back');
select is(pg_temp.gl('1100-AR'), pg_temp.open_local('AR'), 'the receivable account holds what the items owe');
select is(pg_temp.unbalanced(), 0::bigint, 'every entry balances in SGD');

-- What a posting says carries the voucher's currency: a USD voucher above
-- what is open in USD names its balance left in USD.
insert into t_v select 'usd5', pg_temp.voucher('DEPOSIT', 'FX-U5', 'ACMEHOLD', 'USD', 600, date '2026-07-01');
select is(pg_temp.post(pg_temp.v('usd5'), null),
          format('1 Posted 545.00 USD against %s. / Balance to post: 55.00 USD', pg_temp.doc('usd-b')),
          'a part posting says both amounts in the voucher''s currency');
select is(pg_temp.post(pg_temp.v('usd4'), pg_temp.doc('sgd')),
          format('-1 Error! Document %s is in SGD, voucher %s in USD.', pg_temp.doc('sgd'), pg_temp.v('usd4')),
          'a USD voucher named against an SGD note is refused in words');

-- The company's currency stays while it has postings.
select is((select sqlmsg from acc_company_profile_update('VANTREL', 'Vantrel Demo Logistics Pte Ltd', null, null, null,
             'SG', null, null, null, null, 'ADMIN', null, null, null, null, null, null, 'USD')),
          'Error! Company VANTREL keeps its books in SGD; with postings its currency stays.',
          'a company with postings keeps the currency of its books');

-- Every entry passes the ledger's own balance check.
set constraints all immediate;

select * from finish();
rollback;
