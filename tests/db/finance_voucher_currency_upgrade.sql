begin;
select * from no_plan();

-- The migration that keeps in the company's currency the vouchers of another
-- currency posted, before vouchers settled documents of their own currency
-- only, against documents in the company's; tried on stored vouchers of
-- every state as the ledger's upgrade left them (posted amount in the
-- cheque's currency, postings in SGD): unposted, part and fully posted
-- against SGD documents, posted against a USD document, against both, and
-- SGD vouchers. VANTREL's books are in SGD; the vouchers' USD went at 1.40.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.item(p_doc text, p_currency text, p_amount numeric, p_paid numeric)
returns void language sql as $$
  insert into acc_open_item (company, ledger_type, doc_type, doc_no, partner, currency, doc_date, amount, amount_paid,
                             status, control_gl, rate, local_amount, local_paid)
  values ('VANTREL', 'AR', 'DN', p_doc, 'ACMEHOLD', p_currency, date '2026-06-30', p_amount, p_paid,
          case when p_paid >= p_amount then 'PAID' else 'OUTSTANDING' end, '1100-AR',
          case when p_currency = 'USD' then 1.34 else 1 end,
          p_amount * case when p_currency = 'USD' then 1.34 else 1 end,
          p_paid * case when p_currency = 'USD' then 1.34 else 1 end)
$$;
create function pg_temp.voucher(p_ref text, p_currency text, p_cheque numeric, p_amount numeric, p_rate numeric,
                                p_posted numeric, p_status text)
returns void language sql as $$
  insert into acc_bank_master (payment_ref, company, trx_type, bank, bank_account, cheque_no, cheque_date, amount,
                               post_amount, payee_code, currency, cheque_amount, rate, status)
  values (p_ref, 'VANTREL', 'DEPOSIT', 'DBS', '001-234567-8', p_ref, date '2026-07-01', p_amount, p_posted,
          'ACMEHOLD', p_currency, p_cheque, p_rate, p_status)
$$;
create function pg_temp.posting(p_ref text, p_doc text, p_amount numeric) returns void language sql as $$
  insert into acc_payment_posting (company, payment_ref, doc_kind, doc_ref, amount) values ('VANTREL', p_ref, 'AR', p_doc, p_amount)
$$;

select pg_temp.item('VU-SGD1', 'SGD', 500, 70);
select pg_temp.item('VU-SGD2', 'SGD', 140, 140);
select pg_temp.item('VU-USD1', 'USD', 100, 50);
-- 100 USD at 1.40 (140 SGD): 70 SGD posted of it, the upgrade made that 50 USD.
select pg_temp.voucher('VU-PART', 'USD', 100, 140, 1.40, 50, 'OPEN');
select pg_temp.posting('VU-PART', 'VU-SGD1', 70);
-- Fully posted against an SGD note.
select pg_temp.voucher('VU-FULL', 'USD', 100, 140, 1.40, 100, 'CLOSED');
select pg_temp.posting('VU-FULL', 'VU-SGD2', 140);
-- Unposted, and posted against a USD document: the voucher's own currency.
select pg_temp.voucher('VU-NONE', 'USD', 100, 140, 1.40, 0, 'OPEN');
select pg_temp.voucher('VU-OWN', 'USD', 100, 140, 1.40, 50, 'OPEN');
select pg_temp.posting('VU-OWN', 'VU-USD1', 50);
-- Against documents of both currencies.
select pg_temp.voucher('VU-BOTH', 'USD', 100, 140, 1.40, 30, 'OPEN');
select pg_temp.posting('VU-BOTH', 'VU-SGD1', 10);
select pg_temp.posting('VU-BOTH', 'VU-USD1', 20);
-- An SGD voucher.
select pg_temp.voucher('VU-SGDV', 'SGD', 80, 80, 1, 30, 'OPEN');
select pg_temp.posting('VU-SGDV', 'VU-SGD1', 30);

\set m :migrations '/3540_vouchers_posted_in_company_currency.sql'
\i :m

create function pg_temp.v(p_ref text) returns text language sql as $$
  select b.currency || ' ' || trim_scale(b.cheque_amount) || ' (SGD ' || trim_scale(b.amount) || ') @' || trim_scale(b.rate)
         || ', posted ' || trim_scale(b.post_amount) || ', ' || b.status
    from acc_bank_master b where b.payment_ref = p_ref
$$;
select is(pg_temp.v(c.ref), c.expected, c.what)
  from (values
    ('VU-PART', 'SGD 140 (SGD 140) @1, posted 70, OPEN',
     'a USD voucher part posted against an SGD note is kept in SGD: 70 SGD of its 140 left to post'),
    ('VU-FULL', 'SGD 140 (SGD 140) @1, posted 140, CLOSED', 'a fully posted one is closed in SGD'),
    ('VU-NONE', 'USD 100 (SGD 140) @1.4, posted 0, OPEN', 'an unposted USD voucher stays in USD'),
    ('VU-OWN', 'USD 100 (SGD 140) @1.4, posted 50, OPEN', 'one posted against a USD document stays in USD'),
    ('VU-BOTH', 'USD 100 (SGD 140) @1.4, posted 30, OPEN', 'one posted against both currencies is left as it was'),
    ('VU-SGDV', 'SGD 80 (SGD 80) @1, posted 30, OPEN', 'an SGD voucher is untouched')
  ) c(ref, expected, what);
select is((select string_agg(row_key || ': ' || old_value || ' -> ' || coalesce(new_value, '-'), '; ' order by row_key)
             from data_repair_log where subject = 'acc_bank_master'),
          'voucher VU-BOTH: 100 USD, posted 30 USD -> -; voucher VU-FULL: 100 USD at 1.4, posted 100 USD -> 140 SGD, posted 140 SGD; '
          || 'voucher VU-PART: 100 USD at 1.4, posted 50 USD -> 140 SGD, posted 70 SGD',
          'the administrator finds the cheques'' own figures and the voucher left as it was');

-- The voucher report and inquiry now say one currency for such a voucher,
-- and its balance posts against SGD documents.
select is((select currency || ' ' || trim_scale(amount) || ' posted ' || trim_scale(amount_paid) || ' open '
                  || trim_scale(outstanding)
             from frmqueryaccount2_header_get('BANKH', 'VANTREL', null, 'VU-PART', null, null)),
          'SGD 140 posted 70 open 70', 'the inquiry shows the voucher in SGD, as its postings');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_payment_receipt_post('VANTREL', 'VU-PART', null, null, null,
                                                                           'ADMIN', 'VU-SGD1')),
          '0 Posted 70.00 SGD against VU-SGD1.', 'what is left of it pays an SGD note');

-- Run again, nothing changes nor is listed twice.
\i :m
select is((select count(*) from data_repair_log where subject = 'acc_bank_master'), 3::bigint, 'a second run lists nothing again');
select is(pg_temp.v('VU-BOTH'), 'USD 100 (SGD 140) @1.4, posted 30, OPEN', 'nor changes a voucher');

select * from finish();
rollback;
