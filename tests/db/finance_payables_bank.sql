begin;
select plan(39);

-- Payables, bank vouchers and their posting on the demo company VANTREL
-- (open years 2026 and 2027, the creditor LIFTCO, the debtor ACMEHOLD, bank
-- account DBS 001-234567-8 with its GL code).
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.bank()
returns numeric language sql as $$
  select amount from acc_bank_account where company = 'VANTREL' and bank_code = 'DBS' and acct_no = '001-234567-8'
$$;
create function pg_temp.item(p_doc text)
returns text language sql as $$
  select i.status || ' ' || trim_scale(i.amount) || ' paid ' || trim_scale(i.amount_paid)
    from acc_open_item i where i.company = 'VANTREL' and i.doc_no = p_doc
$$;
create function pg_temp.payable(p_ref text)
returns text language sql as $$
  select m.status || ' paid ' || trim_scale(m.amount_paid) || ' ' || coalesce(m.payment_ref, '-')
    from acc_ap_master m where m.company = 'VANTREL' and m.ap_reference = p_ref
$$;
-- A payable of LIFTCO with one line: 2 hours of forklift hire at 45 and 8.10 GST.
create function pg_temp.new_payable(p_ref text, p_release boolean)
returns text language plpgsql as $$
declare v text;
begin
  select sqlmsg into v from acc_ap_master_update('VANTREL', p_ref, 'INV-' || p_ref, 'AP TYPE', date '2026-06-30',
                                                 'LIFTCO', 'Liftco Forklift Hire', null, null, null, 'SG', null,
                                                 null, null, null, '30D', null, 'ADMIN', null, null, 'SGD');
  select sqlmsg into v from acc_ap_detail_update('VANTREL', p_ref, null, 'FORKLIFT', 'Forklift hire', 'HR', 45, 2,
                                                 null, 8.10, null);
  if p_release then
    select sqlmsg into v from acc_account_payable_release('VANTREL', p_ref);
  end if;
  return v;
end $$;
-- A voucher of a type, its number.
create function pg_temp.voucher(p_type text, p_cheque text, p_payee text, p_amount numeric)
returns text language sql as $$
  select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', p_type, p_cheque,
                                                 date '2026-07-01', null, p_payee, 'DBS', null, 'ADMIN', 'SGD',
                                                 p_amount, null)
$$;
create function pg_temp.post(p_ref text, p_doc text)
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || case when sqlmsg2 <> '' then ' / ' || sqlmsg2 else '' end
    from acc_payment_receipt_post('VANTREL', p_ref, null, null, null, 'ADMIN', p_doc)
$$;

-- Lines: the stored amount and total are worked out from quantity, price and
-- GST, whatever figures the screen sent.
select pg_temp.new_payable('APT1', false);
select is((select string_agg(trim_scale(line_amount) || '/' || trim_scale(line_total), ',') from acc_ap_detail
            where ap_reference = 'APT1'), '90/98.1', 'a line stores quantity x price and amount + GST');
select is((select trim_scale(total_payable) || ' gst ' || trim_scale(gst_total) from acc_ap_detail_get('VANTREL', 'APT1')),
          '98.1 gst 8.1', 'the line query carries the payable''s totals');

create temp table line_refusals (what text, got text, expected text);
insert into line_refusals
select 'a zero quantity', sqlmsg, 'Quantity cannot be zero'
  from acc_ap_detail_update('VANTREL', 'APT1', null, 'FORKLIFT', 'x', 'HR', 45, 0, null, 0, null)
union all
select 'a price below zero', sqlmsg, 'Error! The unit price cannot be below zero.'
  from acc_ap_detail_update('VANTREL', 'APT1', null, 'FORKLIFT', 'x', 'HR', -1, 1, null, 0, null)
union all
select 'a delete without a line', sqlmsg, 'Error! Please select the line to delete.'
  from acc_ap_detail_delete('VANTREL', 'APT1', null);
select is(got, expected, what) from line_refusals order by what;
select is((select count(*)::int from acc_ap_detail where ap_reference = 'APT1'), 1, 'the refused line changes keep the one line');

-- Release: balanced ledger lines and an open payable of 98.10.
select is((select "SQLstatus" || ' ' || "Status" from acc_account_payable_release('VANTREL', 'APT1')), '0 WAITING',
          'a payable with lines is released');
select is(pg_temp.item('APT1'), 'OUTSTANDING 98.1 paid 0', 'the release makes the payable an open item');
select is((select sum(l.debit) - sum(l.credit) from acc_journal j join acc_journal_line l using (journal_id)
            where j.doc_no = 'APT1'), 0::numeric, 'the release posts balanced lines');
select is((select sqlmsg from acc_ap_detail_update('VANTREL', 'APT1', '1', 'FORKLIFT', 'x', 'HR', 50, 2, null, 0, null)),
          'Error! The payable is released; reverse the release before its lines are changed.',
          'a released payable keeps its lines');

-- Payment: the bank balance goes down, the payable is closed.
select set_config('test.bank_before', pg_temp.bank()::text, true);
select set_config('test.pv1', pg_temp.voucher('WITHDRAWAL', 'CHQ-T1', 'LIFTCO', 98.10), true);
select is(pg_temp.post(current_setting('test.pv1'), 'APT1'), '0 Posted 98.10 SGD against APT1.', 'the voucher pays the payable');
select is(pg_temp.bank(), current_setting('test.bank_before')::numeric - 98.10, 'the bank balance goes down by the payment');
select is(pg_temp.payable('APT1'), 'CLOSED paid 98.1 ' || current_setting('test.pv1'), 'the paid payable is closed');
select is(pg_temp.item('APT1'), 'PAID 98.1 paid 98.1', 'its open item is paid');

-- A second payment is refused and posts nothing.
select set_config('test.pv2', pg_temp.voucher('WITHDRAWAL', 'CHQ-T2', 'LIFTCO', 10), true);
select is(pg_temp.post(current_setting('test.pv2'), 'APT1'), '-1 Error! Document APT1 has nothing outstanding.',
          'a payment of a paid payable is refused');
select pg_temp.new_payable('APT2', true);
select is(pg_temp.post(pg_temp.voucher('WITHDRAWAL', 'CHQ-T3', 'LIFTCO', 100), 'APT2'),
          '-1 Error! The payment of 100.00 SGD is above the outstanding 98.10 SGD of document APT2.',
          'a payment above what is outstanding is refused');
select is(pg_temp.bank(), current_setting('test.bank_before')::numeric - 98.10, 'the refused payments leave the bank balance');
select is(pg_temp.item('APT2'), 'OUTSTANDING 98.1 paid 0', 'and the payable outstanding');

-- Without a document the voucher pays the oldest documents first and keeps
-- the rest to post.
select is(pg_temp.post(current_setting('test.pv2'), null), '0 Posted 10.00 SGD against APT2.',
          'a voucher without a document pays the oldest outstanding one');
select is((select status || ' ' || trim_scale(post_amount) from acc_bank_master
            where payment_ref = current_setting('test.pv2')), 'CLOSED 10', 'a fully posted voucher is closed');

-- Reversal of a partly paid payable is refused; the voucher delete keeps a posted voucher.
select is((select sqlmsg from acc_account_payable_release_reverse('VANTREL', 'APT2')),
          'Error! Payable APT2 is partly paid; its payments stay.', 'a partly paid payable keeps its release');
select is((select sqlmsg from acc_bank_master_delete('VANTREL', current_setting('test.pv2'))),
          'Error! Voucher ' || current_setting('test.pv2') || ' is posted against documents; it stays.',
          'a posted voucher is not deleted');

-- A refused bank record records nothing: an account of another company.
select is((select sqlmsg from acc_bank_master_update('VANTREL', null, 'DBS', '999', 'DEPOSIT', 'CHQ-X', date '2026-07-01',
                                                     null, 'ACMEHOLD', null, null, 'ADMIN', 'SGD', 50, null)),
          'Error! Bank account DBS 999 is not an account of company VANTREL.', 'a voucher needs an account of the company');
select is((select count(*)::int from acc_bank_master where cheque_no = 'CHQ-X'), 0, 'the refused voucher is not recorded');

-- The console's reading (a client first) still records its deposit.
select is((select "SQLstatus" from acc_bank_master_update('ACME', 'DBS' || 'C-77', 'DBS', null, 'DEPOSIT', 'C-77',
                                                          date '2026-07-01', 25, 'CUST1', 'DBS', null, 'ADMIN')),
          0, 'the console records a deposited cheque of a client');

-- Cheque reconciliation: not before the cheque date.
select set_config('test.rv', pg_temp.voucher('DEPOSIT', 'CHQ-D1', 'ACMEHOLD', 40), true);
select is((select sqlmsg from acc_bank_check_reconcile('VANTREL', current_setting('test.rv'), date '2026-06-30')),
          'Error! The encashment date is before the cheque date 01 Jul 2026.', 'a cheque is not encashed before its date');
select is((select "SQLstatus" from acc_bank_check_reconcile('VANTREL', current_setting('test.rv'), date '2026-07-03')),
          0, 'a cheque is encashed');
select is((select to_char(encash_date, 'YYYY-MM-DD') from acc_bank_master where payment_ref = current_setting('test.rv')),
          '2026-07-03', 'the encashment date is recorded');

-- A cheque in another currency: its amount in the company's currency at the
-- rate of the cheque's date; without a rate it is refused.
insert into exchange_rate (client, currency, local_currency, effective_date, rate)
values ('*', 'USD', 'SGD', date '2026-06-01', 1.35);
select is((select "SQLstatus" || ' ' || trim_scale(amount) from acc_bank_master_update('VANTREL', null, 'DBS',
            '001-234567-8', 'DEPOSIT', 'CHQ-USD', date '2026-07-01', null, 'ACMEHOLD', null, null, 'ADMIN', 'USD', 100, null)),
          '0 135', 'a cheque of 100 USD is a voucher of 135 SGD');
select is((select sqlmsg from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'CHQ-EUR',
                                                     date '2026-07-01', null, 'ACMEHOLD', null, null, 'ADMIN', 'EUR', 100, null)),
          'Error! Accounts Setup has no exchange rate of EUR to SGD on 01 Jul 2026: the voucher of cheque CHQ-EUR is not saved.',
          'a cheque in a currency without a rate is refused, its date as the screens show it');
-- A currency no list knows is said as unknown, not as a missing rate.
select is((select sqlmsg from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'CHQ-ZZZ',
                                                     date '2026-07-01', null, 'ACMEHOLD', null, null, 'ADMIN', 'zzz', 100, null)),
          'Error! Currency ZZZ is not known.', 'a cheque in an unknown currency is refused as such');

-- The account query: payables by creditor in a status, one payable's lines.
select is((select string_agg(doc_no || ' ' || status || ' ' || trim_scale(outstanding), ',' order by doc_no)
             from frmqueryaccount2_header_get('APH', 'VANTREL', 'LIFTCO', null, 'OPEN', date '2026-01-01')),
          'APT2 WAITING 88.1', 'the open payables of a creditor with what is outstanding');
select is((select string_agg(doc_no, ',') from frmqueryaccount2_header_get('APH', 'VANTREL', 'LIFTCO', null, 'CLOSED', null)),
          'APT1', 'the closed ones');
select is((select string_agg(code || ' ' || trim_scale(line_total), ',') from frmqueryaccount2_detail_get('APD', 'VANTREL', 'APT1')),
          'FORKLIFT 98.1', 'a payable''s lines');

-- Posting before the voucher is saved names no voucher: the answer says what
-- to give, never "Voucher  not found." with a blank for the key.
select is(pg_temp.post(null, null), '-1 Error! Please specify the voucher.', 'posting without a voucher asks for one');
select is(pg_temp.post('  ', null), '-1 Error! Please specify the voucher.', 'a blank voucher is none');
select is(pg_temp.post('NOSUCH', null), '-1 Error! Voucher NOSUCH not found.', 'an unknown voucher is named');
select is(key_not_found('Contact', ' Ann ', ''), 'Contact Ann not found.', 'a key is named as given, trimmed');
-- No procedure of the catalogue writes a key that may be blank into a "not found" message.
select is((select string_agg(p.proname, ', ' order by p.proname) from pg_proc p
            where p.pronamespace = 'public'::regnamespace
              and p.prosrc ~ $re$\|\| coalesce\([^|]*, ''\) \|\| ' not found$re$),
          null, 'no "not found" message shows a blank key');

select * from finish();
rollback;
