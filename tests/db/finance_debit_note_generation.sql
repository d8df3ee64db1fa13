begin;
select * from no_plan();

-- The debit note generated from a billing reference: made under the
-- reference's billing company only, taxed at its bill codes' rates (the demo's
-- "SR" is 9%), topped up to the quotation's minimum once per client and month,
-- and posted as made. ACME's quotation QT-ACME-01 of VANTREL has a minimum of 500.
select set_config('wms.user_id', 'ADMIN', true);

-- A billing reference of ACME holding one manual line, its period in a month.
create function pg_temp.reference(p_qty numeric, p_rate numeric, p_month date) returns text language plpgsql as $$
declare v_ref text;
begin
  select bill_ref into v_ref
    from acc_billable_activity_update('ACME', null, 'GEN', null, 'HANDLING', 'HANDLING-OUT', 'Order lines', 'LINE',
                                      p_qty, 'SGD', p_rate, null, null, null, null, 'ADMIN', null, null);
  update acc_billing_reference set date_from = p_month, date_to = (p_month + interval '1 month - 1 day')::date
   where client = 'ACME' and bill_ref = v_ref;
  return v_ref;
end $$;
create function pg_temp.generate(p_company text, p_ref text) returns text language sql as $$
  select "SQLstatus" || ' ' || coalesce(debit_note, '-') || ' ' || sqlmsg2 from acc_dn_service_create(p_company, 'ACME', p_ref, 'ADMIN')
$$;
create function pg_temp.lines(p_ref text) returns text language sql as $$
  select string_agg(l.bill_code || ' ' || l.amount || ' +' || l.tax_amount, ', ' order by l.line_no)
    from acc_debit_note d join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note
   where d.client = 'ACME' and d.bill_ref = p_ref
$$;

create temp table t_ref as select pg_temp.reference(1, 38.40, date '2026-03-01') as first_ref,
                                  pg_temp.reference(2, 38.40, date '2026-03-01') as second_ref,
                                  pg_temp.reference(1, 38.40, date '2026-04-01') as april_ref;

-- Another company does not bill the reference.
select is(split_part(pg_temp.generate('VTMY', (select first_ref from t_ref)), ' ', 1), '-1',
          'a company other than the reference''s is refused');
select is((select count(*)::integer from acc_debit_note where client = 'ACME' and company = 'VTMY'), 0,
          'and no note is made under it');

-- The first note of March is topped up to the minimum; the message counts both lines.
select alike(pg_temp.generate('VANTREL', (select first_ref from t_ref)), '0 % 2 lines, total 545.00 SGD',
            'the first note of the month is made with its top-up line, and says 2 lines');
select is(pg_temp.lines((select first_ref from t_ref)), 'HANDLING-OUT 38.40 +3.46, HANDLING-OUT 461.60 +41.54',
          'the top-up line has its bill code and both lines their 9% tax');
-- The second note of the month is not topped up again; April's is.
select alike(pg_temp.generate('VANTREL', (select second_ref from t_ref)), '0 % 1 line, total 83.71 SGD',
            'a second note of the same month bills no minimum again');
select is(pg_temp.lines((select second_ref from t_ref)), 'HANDLING-OUT 76.80 +6.91', 'it holds its own line only');
select alike(pg_temp.generate('VANTREL', (select april_ref from t_ref)), '0 % 2 lines, total 545.00 SGD',
            'the next month has its own minimum');

-- The generated note posts as it was made.
select is((select "SQLstatus" || ' ' || sqlmsg from acc_debit_note_close('VANTREL',
             (select debit_note from acc_billing_reference where client = 'ACME' and bill_ref = (select first_ref from t_ref)),
             'ADMIN')),
          format('0 Debit Note %s posted.', (select debit_note from acc_billing_reference
                                              where client = 'ACME' and bill_ref = (select first_ref from t_ref))),
          'the generated note posts without a change');
select is((select total_amount || ' / ' || total_tax || ' / ' || grand_total from acc_debit_note
            where client = 'ACME' and bill_ref = (select first_ref from t_ref)), '500.00 / 45.00 / 545.00',
          'its totals are the sums of its stored lines');

-- A bill code whose tax type has no rate is no note without tax.
update acc_trx_code set tax_type = 'XR' where company = 'VANTREL' and trx_code = 'HANDLING-OUT';
select alike(pg_temp.generate('VANTREL', pg_temp.reference(1, 10, date '2026-05-01')), '-1 - %',
            'a bill code without a tax rate stops the generation');

-- A note is stored with its lines: a header saved alone is refused when its
-- transaction commits, a header saved with its first line is kept.
create function pg_temp.new_note(p_ref text) returns text language sql as $$
  select debit_note from acc_debit_note_master_update('VANTREL', null, p_ref, date '2026-06-30', null, 'ACME', 'ACME',
    'ACME Holdings', '', '', '', '', '', '', 0, 'SGD', '30D', null, 9, null, null, null, null, 'ADMIN', '', '')
$$;
select lives_ok($$ select acc_debit_note_detail_update('VANTREL', pg_temp.new_note('WITH-LINE'), null, 'STANDARD',
                     'MGMT-FEE', 'Fee', 'WITH-LINE', 'MONTH', 100, 1, 9, null, 'ADMIN');
                   set constraints acc_debit_note_has_lines immediate $$,
                'a new note saved with its first line is kept');
set constraints acc_debit_note_has_lines deferred;
select throws_ok($$ select pg_temp.new_note('NOTHING'); set constraints acc_debit_note_has_lines immediate $$, '23514',
                 null, 'a new note saved with nothing to bill is not kept');

-- The generated note is billed as a note entered for the client is: the demo
-- note DN00000001 of ACME is entered to ACME's debtor ACMEHOLD, 30 days, 9%.
update acc_trx_code set tax_type = 'SR' where company = 'VANTREL' and trx_code = 'HANDLING-OUT';
create temp table t_gen as select pg_temp.reference(10, 100.00, date '2026-06-01') as ref;
select alike(pg_temp.generate('VANTREL', (select ref from t_gen)), '0 DN%', 'a June note is generated');
create function pg_temp.header(p_dn text) returns text language sql as $$
  select concat_ws(' | ', d.bill_to, d.billto_name, d.street, d.town, d.country, d.post_code, d.contact_person,
                   d.payment_term, trim_scale(d.gst_rate))
    from acc_debit_note d where d.company = 'VANTREL' and d.debit_note = p_dn
$$;
create temp table t_gen_dn as
select debit_note from acc_billing_reference where client = 'ACME' and bill_ref = (select ref from t_gen);
select is(pg_temp.header((select debit_note from t_gen_dn)), pg_temp.header('DN00000001'),
          'its bill-to party, name, address, contact, payment term and GST rate are the hand-entered note''s');
select is((select trim_scale(gst_rate) || ' / ' || total_tax from acc_debit_note
            where debit_note = (select debit_note from t_gen_dn)), '9 / 90.00',
          'the header''s GST rate is its lines'' beside their GST');

-- Posted, it is paid in parts through Bank Receipts, which lists by debtor.
select is((select "SQLstatus" from acc_debit_note_close('VANTREL', (select debit_note from t_gen_dn), 'ADMIN')), 0,
          'the generated note posts');
create function pg_temp.receipt(p_cheque text, p_amount numeric) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg
    from acc_payment_receipt_post('VANTREL',
           (select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', p_cheque,
                                                           date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN',
                                                           'SGD', p_amount, null)),
           'ACMEHOLD', null, null, 'ADMIN', (select debit_note from t_gen_dn))
$$;
select ok(exists (select 1 from acc_debtor_get('VANTREL') where partner_id = 'ACMEHOLD'), 'its debtor is offered');
select is(pg_temp.receipt('GEN-1', 500), '0 Posted 500.00 SGD against ' || (select debit_note from t_gen_dn) || '.',
          'a part payment of 500.00 is posted against it');
select is((select amount - amount_paid from acc_account_receivable_get('VANTREL', 'ACMEHOLD', 'OUTSTANDING')
            where doc_no = (select debit_note from t_gen_dn)), 590.00::numeric,
          'the rest stays outstanding in the debtor''s list');
select is(pg_temp.receipt('GEN-2', 590), '0 Posted 590.00 SGD against ' || (select debit_note from t_gen_dn) || '.',
          'and is collected');
select is((select status from acc_open_item where doc_no = (select debit_note from t_gen_dn)), 'PAID',
          'the note is paid in full');

-- Whom a note is billed to: the client itself when it is a debtor of the
-- company; with no debtor for the client the generation is refused.
insert into entity (entity_code, entity_name, entity_type, payment_term) values ('ACME', 'Acme direct', 'CUSTOMER', '14D');
insert into acc_trade_partner (company, partner_id, partner_type, payment_term) values ('VANTREL', 'ACME', 'AR', '7D');
select is((select bill_to || ' ' || billto_name || ' ' || payment_term from acc_client_bill_to('VANTREL', 'ACME')),
          'ACME Acme direct 7D', 'a client that is a debtor itself is billed, at its debtor''s term');
update acc_trade_partner set active_flag = 'N' where company = 'VANTREL' and partner_id in ('ACME', 'ACMEHOLD');
select is(pg_temp.generate('VANTREL', pg_temp.reference(1, 10, date '2026-08-01')),
          '-1 - Make the client a debtor of the company (trade partners) or enter its first debit note to its bill-to party.',
          'a client without a debtor of the company is refused');
select is((select count(*)::integer from acc_debit_note d join acc_billing_reference r using (client, bill_ref)
            where d.client = 'ACME' and r.date_from = date '2026-08-01'), 0, 'and no note is made');

-- A note entered by hand that names a billing reference of its client is
-- refused under a company that does not bill it, as generation is.
create function pg_temp.hand_note(p_company text, p_ref text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg
    from acc_debit_note_master_update(p_company, null, p_ref, date '2026-06-30', null, 'ACME', 'ACMEHOLD',
      'ACME Holdings', '', '', '', '', '', '', 0, 'SGD', '30D', null, 9, null, null, null, null, 'ADMIN', '', '')
$$;
create temp table t_hand as select pg_temp.reference(1, 10, date '2026-09-01') as ref;
select is(c.got, c.expected, c.what)
  from (values
    ('a company that does not bill the reference', pg_temp.hand_note('VTMY', (select ref from t_hand)),
     '-1 Error! Billing Reference ' || (select ref from t_hand) || ' is not billed by company VTMY.'),
    ('a company that does not bill it, the reference typed in lower case',
     pg_temp.hand_note('VTMY', lower((select ref from t_hand))),
     '-1 Error! Billing Reference ' || (select ref from t_hand) || ' is not billed by company VTMY.')) c(what, got, expected);
select alike(pg_temp.hand_note(c.company, c.ref), '0 Debit Note % created.', c.what)
  from (values ('the company that bills the reference', 'VANTREL', (select ref from t_hand)),
               ('any company for a reference that is no billing reference', 'VTMY', 'JAN-2027')) c(what, company, ref);

-- A line added by hand to a reference is dated in its billing period: the
-- period's last day once it is over, today while it runs.
create temp table t_dated as select pg_temp.reference(1, 10, date '2020-11-01') as past_ref,
                                    pg_temp.reference(1, 10, date_trunc('month', current_date)::date) as current_ref;
create temp table t_hand_lines as
select c.what, c.ref, u."Line_No" as line_no
  from (select 'past' as what, (select past_ref from t_dated) as ref union all
        select 'current', (select current_ref from t_dated)) c,
       lateral (select * from acc_billable_activity_update('ACME', c.ref, 'HAND', null, 'HANDLING', 'HANDLING-OUT',
                                                           'By hand', 'LINE', 1, 'SGD', 5, null, null, null, null,
                                                           'ADMIN', null, null)) u;
select results_eq(
  $$ select h.what, a.trx_date from t_hand_lines h
       join acc_billable_activity a on a.client = 'ACME' and a.bill_ref = h.ref and a.line_no = h.line_no
      order by 1 desc $$,
  $$ values ('past'::text, date '2020-11-30'), ('current', current_date) $$,
  'a line added by hand is dated in its reference''s billing period');

select * from finish();
rollback;
