begin;
select plan(29);

-- The ledger helpers on the demo company VANTREL (GL codes, bill codes mapped
-- to them, the open years 2026 and 2027, bank accounts with GL codes).
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.journal_sums(p_doc text)
returns text language sql as $$
  select string_agg(j.kind || ' ' || j.status || ' ' || l.gl_code || ' ' || trim_scale(l.debit) || '/' || trim_scale(l.credit), '; '
                    order by j.journal_id, l.line_no)
    from acc_journal j join acc_journal_line l on l.journal_id = j.journal_id
   where j.company = 'VANTREL' and j.doc_no = p_doc
$$;
create function pg_temp.item(p_doc text)
returns text language sql as $$
  select i.status || ' ' || trim_scale(i.amount) || ' paid ' || trim_scale(i.amount_paid) || ' ' || coalesce(i.control_gl, '-')
    from acc_open_item i where i.company = 'VANTREL' and i.doc_no = p_doc
$$;
create function pg_temp.bank()
returns numeric language sql as $$
  select amount from acc_bank_account where company = 'VANTREL' and bank_code = 'DBS' and acct_no = '001-234567-8'
$$;

-- Posting: a sale of 100 less a discount of 10 plus 6.30 GST makes balanced
-- lines and an open receivable of 96.30.
select is(ledger_post('VANTREL', 'AR', 'DN', 'DN-T1', date '2026-06-30', 'ACMEHOLD', 'SGD',
                      array['STORAGE-PLT', 'STORAGE-PLT', 'GST-OUT'], array[100, -10, 6.30]::numeric[]),
          null, 'a document posts');
select is(pg_temp.journal_sums('DN-T1'),
          'POST POSTED 1100-AR 100/0; POST POSTED 4000-SALES 0/100; POST POSTED 4000-SALES 10/0; '
          || 'POST POSTED 1100-AR 0/10; POST POSTED 1100-AR 6.3/0; POST POSTED 2100-GST 0/6.3',
          'each code debits its debit GL and credits its credit GL; a negative amount the opposite');
select is((select sum(debit) - sum(credit) from acc_journal_line l join acc_journal j using (journal_id)
            where j.doc_no = 'DN-T1'), 0::numeric, 'the posting balances');
select is(pg_temp.item('DN-T1'), 'OUTSTANDING 96.3 paid 0 1100-AR', 'the open item holds the total and its receivable account');

-- Refusals write nothing: a table of cases.
create temp table refused (what text, got text, expected text);
insert into refused values
  ('posted twice', ledger_post('VANTREL', 'AR', 'DN', 'DN-T1', date '2026-06-30', 'ACMEHOLD', 'SGD',
                               array['STORAGE-PLT'], array[5]::numeric[]), 'Error! DN DN-T1 is already posted.'),
  ('no open year', ledger_post('VANTREL', 'AR', 'DN', 'DN-T2', date '2025-06-30', 'ACMEHOLD', 'SGD',
                               array['STORAGE-PLT'], array[5]::numeric[]), 'Error! No open financial year of company VANTREL holds 30 Jun 2025.'),
  ('an AP code on a receivable', ledger_post('VANTREL', 'AR', 'DN', 'DN-T2', date '2026-06-30', 'ACMEHOLD', 'SGD',
                               array['FORKLIFT'], array[5]::numeric[]),
   'Error! Transaction code FORKLIFT is not an active AR code of company VANTREL with debit and credit GL codes.'),
  ('a total of 0', ledger_post('VANTREL', 'AR', 'DN', 'DN-T2', date '2026-06-30', 'ACMEHOLD', 'SGD',
                               array['STORAGE-PLT', 'STORAGE-PLT'], array[5, -5]::numeric[]),
   'Error! The total of DN DN-T2 must be above 0 to post.'),
  ('amounts missing', ledger_post('VANTREL', 'AR', 'DN', 'DN-T2', date '2026-06-30', 'ACMEHOLD', 'SGD',
                               array['STORAGE-PLT', 'GST-OUT'], array[5]::numeric[]),
   'Error! Every transaction code of a posting needs its amount.'),
  ('pay above outstanding', ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 96.31, 'PAY-T0', 'DBS', '001-234567-8',
                                          date '2026-07-01'),
   'Error! The payment of 96.31 SGD is above the 96.30 SGD outstanding of DN DN-T1.'),
  ('pay nothing', ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 0, 'PAY-T0'), 'Error! The payment amount must be above 0.'),
  ('pay an unknown bank account', ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 10, 'PAY-T0', 'DBS', '000'),
   'Error! Bank account DBS 000 of company VANTREL not found.');
select is(got, expected, what) from refused order by what;
select is((select count(*) from acc_journal where doc_no = 'DN-T2'), 0::bigint, 'refused postings write no journal');
select is(pg_temp.item('DN-T2'), null, 'refused postings write no open item');

-- Settlement: a part payment through the bank, then the rest; the bank
-- balance follows and the item is paid.
select is(pg_temp.bank(), 25000::numeric, 'the demo bank account starts at 25000');
select is(ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 50, 'PAY-T1', 'DBS', '001-234567-8', date '2026-07-01'), null,
          'a part payment settles');
select is(pg_temp.item('DN-T1') || ' bank ' || pg_temp.bank(), 'OUTSTANDING 96.3 paid 50 1100-AR bank 25050',
          'the item stays outstanding and the bank balance grows');
select is(ledger_reverse('VANTREL', 'DN', 'DN-T1'), 'Error! DN DN-T1 has payments of 50.00; reverse them first.',
          'a document with payments is not reversed');
select is(ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 46.30, 'PAY-T2', 'DBS', '001-234567-8', date '2026-07-02'), null,
          'the rest settles');
select is(pg_temp.item('DN-T1') || ' bank ' || pg_temp.bank(), 'PAID 96.3 paid 96.3 1100-AR bank 25096.30',
          'the item is paid');
select is(ledger_settle('VANTREL', 'AR', 'DN', 'DN-T1', 0.01, 'PAY-T3'), 'Error! DN DN-T1 is PAID.',
          'a paid item takes no further payment');
select is((select string_agg(l.gl_code || ' ' || trim_scale(l.debit) || '/' || trim_scale(l.credit), '; ' order by l.line_no)
             from acc_journal j join acc_journal_line l using (journal_id)
            where j.kind = 'SETTLEMENT' and j.descr = 'PAY-T1'),
          '1000-BANK 50/0; 1100-AR 0/50', 'a receipt debits the bank and credits the receivable');

-- Reversal: a payable posted and reversed; the opposite lines, the item
-- cancelled; it may be posted again.
select is(ledger_post('VANTREL', 'AP', 'AP', 'AP-T1', date '2026-08-01', 'LIFTCO', 'SGD',
                      array['FORKLIFT', 'GST-IN'], array[200, 14]::numeric[]), null, 'a payable posts');
select is(ledger_reverse('VANTREL', 'AP', 'AP-T1', date '2026-08-02'), null, 'the payable is reversed');
select is((select string_agg(gl_code || ' ' || trim_scale(d), '; ' order by gl_code)
             from (select l.gl_code, sum(l.debit - l.credit) d from acc_journal j join acc_journal_line l using (journal_id)
                    where j.doc_no = 'AP-T1' group by l.gl_code) s),
          '2000-AP 0; 2100-GST 0; 5000-COST 0', 'the reversal undoes every GL line');
select is(pg_temp.item('AP-T1'), 'CANCELLED 214 paid 0 2000-AP', 'the reversed payable''s item is cancelled');
select is(ledger_post('VANTREL', 'AP', 'AP', 'AP-T1', date '2026-08-03', 'LIFTCO', 'SGD',
                      array['FORKLIFT'], array[180]::numeric[]) || '', null, 'a reversed document posts again');
select is(pg_temp.item('AP-T1'), 'OUTSTANDING 180 paid 0 2000-AP', 'the new posting opens the item again');

-- An entry that does not balance is refused when it is checked.
set constraints acc_journal_line_balance immediate;
select throws_ok($$insert into acc_journal_line (journal_id, line_no, gl_code, debit, credit)
                   select journal_id, 99, '1100-AR', 1, 0 from acc_journal where doc_no = 'AP-T1' and status = 'POSTED'$$,
                 '23514', null, 'an entry that does not balance is refused');

select * from finish();
rollback;
