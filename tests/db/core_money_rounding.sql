begin;
select plan(61);

-- One rule for money: every stored amount, discount, net and tax is rounded
-- half up (away from zero) to its currency's decimals, two where the currency
-- sets none, and totals are the sums of the stored lines. The main roads that
-- store amounts run with figures that fall between cents; then every money
-- column of the catalogue is checked for amounts finer than their currency.
select set_config('wms.user_id', 'ADMIN', true);
insert into parameter (param_group, param_code, param_desc, param_value) values
  ('CURRENCY', 'JPY', 'Yen', '0'), ('CURRENCY', 'KWD', 'Kuwaiti Dinar', '3')
on conflict (param_group, param_code) do update set param_value = excluded.param_value;

select is(money_round(c.amount, c.currency), c.rounded, format('%s %s is stored as %s', c.amount, c.currency, c.rounded))
  from (values (2.625, null, 2.63), (2.624, 'SGD', 2.62), (-2.625, 'SGD', -2.63), (0.135, 'XYZ', 0.14),
               (1234.5, 'JPY', 1235), (1.0005, 'KWD', 1.001)) c(amount, currency, rounded);

-- Transport requirement lines: 3 x 0.335 = 1.005 with GST 7% (0.07035).
insert into sales_transport_order (client, transport_order, order_type, status)
values ('ACME', 'TO-MONEY', 'DELIVERY', 'DATA ENTRY');
select tms_transport_detail_update('ACME', 'TO-MONEY', null, 'STANDARD', 'ADHOC-LABEL', 'Labels', q, null, null, null,
                                   null, null, null, 'ADMIN', null, null, 'CTN', 0.335, 7)
  from unnest(array[3, 1]) q;
select results_eq($$ select amount, gst_amount from transport_order_line where client = 'ACME' and transport_order = 'TO-MONEY'
                     order by line_no $$,
                  $$ values (1.01, 0.07), (0.34, 0.02) $$, 'a transport line stores its amount and GST in cents');
select is((select total_amount || ' / ' || gst_amount from sales_transport_order
            where client = 'ACME' and transport_order = 'TO-MONEY'), '1.35 / 0.09',
          'and the order''s totals are the sums of the stored lines');

-- The same line on an order in yen (no decimals): its amounts are rounded
-- in the order's currency.
insert into sales_transport_order (client, transport_order, order_type, status, currency)
values ('ACME', 'TO-JPY', 'DELIVERY', 'DATA ENTRY', 'JPY');
select tms_transport_detail_update('ACME', 'TO-JPY', null, 'STANDARD', 'ADHOC-LABEL', 'Labels', 3, null, null, null,
                                   null, null, null, 'ADMIN', null, null, 'CTN', 0.335, 7);
select results_eq($$ select amount, gst_amount from transport_order_line
                      where client = 'ACME' and transport_order = 'TO-JPY' $$,
                  $$ values (1::numeric, 0::numeric) $$, 'a transport line is rounded in its order''s currency');

-- A manual billable activity and its debit note (tax at the bill code's 9%).
create temp table t_ref as
select bill_ref from acc_billable_activity_update('ACME', null, 'MONEY-1', null, 'HANDLING', 'HANDLING-IN', 'Cartons',
                                                   'CTN', 3, 'SGD', 0.335, null, null, null, null, 'ADMIN', null, null);
select is((select amount from acc_billable_activity a join t_ref r using (bill_ref) where a.client = 'ACME'), 1.01,
          'a billable activity stores its amount in cents');
update acc_billing_reference b set company = 'VANTREL', date_from = date '2026-03-01', date_to = date '2026-03-31'
  from t_ref r where b.client = 'ACME' and b.bill_ref = r.bill_ref;
create temp table t_dn as
select d.debit_note from t_ref r, acc_dn_service_create('VANTREL', 'ACME', r.bill_ref, 'ADMIN') d;
select results_eq($$ select l.amount, l.tax_rate, l.tax_amount from acc_debit_note_line l join t_dn using (debit_note)
                      where l.company = 'VANTREL' order by l.line_no $$,
                  $$ values (1.01::numeric, 9::numeric, 0.09::numeric), (498.99, 9, 44.91) $$,
                  'the generated note''s lines carry their tax in cents (the month''s minimum tops up to 500)');

-- Pro rata fees keep the share of the month unrounded and round the amount
-- once: ACME's management fee of 800 a month, prorated by days.
select is((select amount || ' (' || trim_scale(round(bill_qty * c.month_days, 12)) || ' of ' || c.month_days || ' days)'
             from acc_charges_fixed('VANTREL', 'QT-ACME-01', 'ACME', c.date_from, c.date_to)),
          c.billed, format('%s to %s bills %s', c.date_from, c.date_to, c.billed))
  from (values (date '2026-03-31', date '2026-03-31', 31, '25.81 (1 of 31 days)'),
               (date '2026-02-01', date '2026-02-10', 28, '285.71 (10 of 28 days)'),
               (date '2026-04-16', date '2026-04-30', 30, '400.00 (15 of 30 days)')) c(date_from, date_to, month_days, billed);

-- A payable line: 3 x 0.335 with a GST amount entered as 0.0705.
insert into acc_ap_master (company, ap_reference, ap_date, creditor, status, currency, created_by)
values ('VANTREL', 'AP-MONEY', date '2026-03-31', 'LIFTCO', 'DATA ENTRY', 'SGD', 'ADMIN');
select acc_ap_detail_update('VANTREL', 'AP-MONEY', null, 'FORKLIFT', 'Hire', 'HR', 0.335, 3, 0, 0.0705, 0, 'ADMIN');
select is((select line_amount || ' / ' || gst_amount || ' / ' || line_total from acc_ap_detail
            where company = 'VANTREL' and ap_reference = 'AP-MONEY'), '1.01 / 0.07 / 1.08',
          'a payable line stores its amount, GST and total in cents');

-- A job cost line: 1 x 1.2345 taxed at 7%.
select job_cost_detail_update('ACME', 'INBOUND', 'RC-BILL-1105', null, date '2026-03-31', 'FORKLIFT', 'LIFTCO', 'HR', 1,
                              1.2345, 0, 7, 0, null, null, 'ADMIN');
select is((select amount || ' / ' || tax from job_cost_detail where client = 'ACME' and job_no = 'RC-BILL-1105'
            order by line_no desc limit 1), '1.23 / 0.09', 'a job cost line stores its amount and tax in cents');

-- A bank voucher of a cheque of 100.005 dollars.
select is((select amount from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'CHQ-MONEY',
                                                     date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN', 'SGD',
                                                     100.005, null)), 100.01, 'a voucher stores its amount in cents');

-- A yen note with a 5% discount over two bill codes (1,000 and 501 yen): the
-- discount of 75 yen is shared between their ledger lines in whole yen (the
-- lines' own amounts; the books are in SGD).
insert into exchange_rate (client, currency, local_currency, effective_date, rate) values
  ('*', 'JPY', 'SGD', date '2026-01-01', 0.0089), ('*', 'KWD', 'SGD', date '2026-01-01', 4.3710);
create temp table t_yen as
select debit_note from acc_debit_note_master_update('VANTREL', null, 'YEN-1', date '2027-01-05', null, 'ACME',
  'ACMEHOLD', 'ACME Holdings Pte Ltd', '', '', '', '', '', '', 5, 'JPY', '30D', null, 0, null, null, null, null,
  'ADMIN', '', '');
select acc_debit_note_detail_update('VANTREL', (select debit_note from t_yen), null, 'STANDARD', c, 'Yen line', 'YEN-1',
                                    'EA', a, 1, 0, null, 'ADMIN')
  from (values ('MGMT-FEE', 1000), ('ADHOC-LABEL', 501)) v(c, a);
select is((select "SQLstatus" || ' ' || sqlmsg2 from acc_debit_note_close('VANTREL', (select debit_note from t_yen), 'ADMIN')),
          '0 Total 1426 JPY at 1 JPY = 0.0089 SGD', 'the yen note posts, its total said in whole yen, at its rate');
select is((select string_agg(trim_scale(l.doc_amount)::text, ' ' order by l.line_no)
             from acc_journal j join acc_journal_line l using (journal_id)
            where j.doc_no = (select debit_note from t_yen) and l.debit > 0),
          '476 950', 'its ledger lines share the discount in whole yen');

-- A company keeping its books in yen depreciates its assets in whole yen.
update company set currency = 'JPY' where company = 'VTMY';
insert into acc_financial_year (company, fy_code, start_date, end_date, status)
values ('VTMY', 'FYJPY', date '2026-01-01', date '2026-12-31', 'OPEN') on conflict do nothing;
insert into acc_fixed_asset (company, asset_id, asset_descr, purchase_date, purchase_value, book_value,
                             depreciation_method, depreciation_rate)
values ('VTMY', 'YEN-ASSET', 'Racking', date '2026-01-02', 100001, 100001, 'REDUCING_BALANCE', 33);
select acc_assets_depreciate('VTMY', 'FYJPY', date '2026-12-31');
select is((select amount || ' / ' || book_value from acc_asset_depreciation d join acc_fixed_asset using (company, asset_id)
            where d.company = 'VTMY' and d.asset_id = 'YEN-ASSET'), '33000 / 67001',
          'a yen asset loses whole yen');

-- A document's lines are priced in its currency: once it has lines, another
-- currency is refused (rounding the same figures in yen would make 3.963
-- dinars 4 yen) and nothing of it changes; without lines it takes one. Each
-- document is priced in dinars (3 x 1.2348 = 3.7044 with GST 7%), then its
-- header is saved in yen through its own procedure, which answers
-- "<status> <message> | <second line>".
create function pg_temp.header_to(p_document text, p_currency text) returns text language plpgsql as $$
declare
  r record;
begin
  case p_document
  when 'transport order' then
    select * into r from tms_transport_order_instruction_update('ACME', 'TO-KWD', null, null, null, null, null, null, null,
      p_currency, null, null, null, null, null, null, null, null, null, null, null, 'N');
  when 'debit note' then
    select * into r from acc_debit_note_master_update('VANTREL', (select debit_note from t_kwd_dn), 'KWD-1', date '2027-01-05',
      null, 'ACME', 'ACMEHOLD', 'ACME Holdings Pte Ltd', '', '', '', '', '', '', 0, p_currency, '30D', null, 0, null,
      null, null, null, 'ADMIN', '', '');
  when 'credit note' then
    select * into r from acc_credit_note_update('VANTREL', (select credit_note from t_kwd_cn), 'KWD-CN', date '2027-01-06', null,
      'ACME', 'ACMEHOLD', '', '', '', '', '', '', '', p_currency, '30D', null, 0, null, null, null,
      (select debit_note from t_kwd_posted), 'ADMIN', '', '');
  when 'payable' then
    select * into r from acc_ap_master_update('VANTREL', 'AP-KWD', 'INV-KWD', 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco',
      null, null, null, 'SG', null, null, null, null, '30D', null, 'ADMIN', null, null, p_currency);
  when 'air waybill' then
    select * into r from airwaybill_master_update('618', 'SIN', 'KWD1', null, 'DATA ENTRY', null, 'ACME', null, null, null, null,
      null, null, null, null, null, 'SIN', 'SYD', 'SQ', null, null, null, null, 'SYDNEY', 'SQ221', date '2027-02-03',
      null, null, null, null, p_currency, null, 'Z', 'Z', 'Z', 'Z', null, null, null, null, null, null,
      date '2027-02-01', 'SINGAPORE', null, 'ADMIN');
  end case;
  return r."SQLstatus" || ' ' || r.sqlmsg || ' | ' || r.sqlmsg2;
end $$;
insert into sales_transport_order (client, transport_order, order_type, status, currency)
values ('ACME', 'TO-KWD', 'DELIVERY', 'DATA ENTRY', 'KWD');
select tms_transport_detail_update('ACME', 'TO-KWD', null, 'STANDARD', 'ADHOC-LABEL', 'Labels', 3, null, null, null,
                                   null, null, null, 'ADMIN', null, null, 'CTN', 1.2348, 7);
create temp table t_kwd_dn as
select debit_note from acc_debit_note_master_update('VANTREL', null, 'KWD-1', date '2027-01-05', null, 'ACME',
  'ACMEHOLD', 'ACME Holdings Pte Ltd', '', '', '', '', '', '', 0, 'KWD', '30D', null, 0, null, null, null, null,
  'ADMIN', '', '');
select acc_debit_note_detail_update('VANTREL', (select debit_note from t_kwd_dn), null, 'STANDARD', 'ADHOC-LABEL',
                                    'Labels', 'KWD-1', 'EA', 1.2348, 3, 7, null, 'ADMIN');
-- A posted dinar note with a 5% discount credited: 10.584 cartons of its labelling at 0.35.
create temp table t_kwd_posted as
select debit_note from acc_debit_note_master_update('VANTREL', null, 'KWD-2', date '2027-01-05', null, 'ACME',
  'ACMEHOLD', 'ACME Holdings Pte Ltd', '', '', '', '', '', '', 5, 'KWD', '30D', null, 0, null, null, null, null,
  'ADMIN', '', '');
select acc_debit_note_detail_update('VANTREL', (select debit_note from t_kwd_posted), null, 'STANDARD', 'ADHOC-LABEL',
                                    'Labels', 'KWD-2', 'EA', 0.35, 20, 0, null, 'ADMIN');
select acc_debit_note_close('VANTREL', (select debit_note from t_kwd_posted), 'ADMIN');
create temp table t_kwd_cn as
select credit_note from acc_credit_note_update('VANTREL', null, 'KWD-CN', date '2027-01-06', null, 'ACME', 'ACMEHOLD',
  '', '', '', '', '', '', '', 'KWD', '30D', null, 0, null, null, null,
  (select debit_note from t_kwd_posted), 'ADMIN', '', '');
select acc_credit_note_detail_update('VANTREL', (select credit_note from t_kwd_cn), '1', '', '', '', '', '', 0.35,
                                     10.584, 0, 'ADMIN');
insert into acc_ap_master (company, ap_reference, ap_date, creditor, status, currency, created_by)
values ('VANTREL', 'AP-KWD', date '2026-03-31', 'LIFTCO', 'DATA ENTRY', 'KWD', 'ADMIN');
select acc_ap_detail_update('VANTREL', 'AP-KWD', null, 'FORKLIFT', 'Hire', 'HR', 1.2348, 3, 0, 0.2593, 0, 'ADMIN');
select is(pg_temp.header_to('air waybill', 'KWD'), '0 Air waybill KWD1 created. | ', 'a new air waybill in dinars');
select airwaybill_detail_update('618', 'SIN', 'KWD1', null, 1, 10, 'K', 'Q', null, 3, 1.2348, 'Boxes', 'P', 'ADMIN');
create function pg_temp.figures(p_document text) returns text language sql as $$
  select case p_document
    when 'transport order' then (select string_agg(l.amount || '+' || l.gst_amount, ' ') || ' = ' || max(t.total_amount)
                                        || '+' || max(t.gst_amount)
                                   from transport_order_line l join sales_transport_order t using (client, transport_order)
                                  where l.client = 'ACME' and l.transport_order = 'TO-KWD')
    when 'debit note' then (select string_agg(l.amount || '+' || l.tax_amount, ' ') || ' = ' || max(d.grand_total)
                              from acc_debit_note_line l join acc_debit_note d using (company, debit_note)
                             where l.debit_note = (select debit_note from t_kwd_dn))
    when 'credit note' then (select string_agg(l.amount || '+' || l.line_gst_amount, ' ') || ' = ' || max(c.cn_total)
                               from acc_credit_note_line l join acc_credit_note c using (company, credit_note)
                              where l.credit_note = (select credit_note from t_kwd_cn))
    when 'payable' then (select string_agg(d.line_amount || '+' || d.gst_amount, ' ') || ' = ' || sum(d.line_total)
                           from acc_ap_detail d where d.company = 'VANTREL' and d.ap_reference = 'AP-KWD')
    when 'air waybill' then (select string_agg(d.total::text, ' ') || ' = ' || max(m.weight_charge_ppd)
                               from airwaybill_detail d join airwaybill_master m using (airline, country, awb_no)
                              where d.awb_no = 'KWD1')
  end
$$;
select is(pg_temp.figures(c.document), c.in_dinars, format('the %s priced in dinars: %s', c.document, c.in_dinars))
  from (values ('transport order', '3.704+0.259 = 3.704+0.259'), ('debit note', '3.704+0.259 = 3.963'),
               ('credit note', '3.704+0.000 = 3.519'), ('payable', '3.704+0.259 = 3.963'),
               ('air waybill', '3.704 = 3.704')) c(document, in_dinars);
-- The currency of each, and the number the procedure gave it.
create function pg_temp.currency_of(p_document text) returns text language sql as $$
  select case p_document
    when 'transport order' then (select currency from sales_transport_order where client = 'ACME' and transport_order = 'TO-KWD')
    when 'debit note' then (select currency from acc_debit_note where debit_note = (select debit_note from t_kwd_dn))
    when 'credit note' then (select currency from acc_credit_note where credit_note = (select credit_note from t_kwd_cn))
    when 'payable' then (select currency from acc_ap_master where company = 'VANTREL' and ap_reference = 'AP-KWD')
    when 'air waybill' then (select currency from airwaybill_master where awb_no = 'KWD1')
  end
$$;
create function pg_temp.number_of(p_document text) returns text language sql as $$
  select case p_document
    when 'transport order' then 'TO-KWD' when 'debit note' then (select debit_note from t_kwd_dn)
    when 'credit note' then (select credit_note from t_kwd_cn) when 'payable' then 'AP-KWD' when 'air waybill' then 'KWD1'
  end
$$;
create temp table t_documents (document text, in_dinars text, second_line text);
insert into t_documents values
  ('transport order', '3.704+0.259 = 3.704+0.259', 'Remove its lines first to change the currency.'),
  ('debit note', '3.704+0.259 = 3.963', 'Remove its lines first to change the currency.'),
  ('payable', '3.704+0.259 = 3.963', 'Remove its lines first to change the currency.'),
  ('air waybill', '3.704 = 3.704', 'Remove its lines and charges first to change the currency.');
select is(pg_temp.header_to(d.document, 'JPY'),
          '-1 Error! The currency of ' || d.document || ' ' || pg_temp.number_of(d.document) || ' is KWD. | '
          || d.second_line, format('the %s with lines is refused yen', d.document))
  from t_documents d order by d.document;
select is(pg_temp.currency_of(d.document) || ': ' || pg_temp.figures(d.document), 'KWD: ' || d.in_dinars,
          format('the %s keeps its currency and its figures in dinars', d.document))
  from t_documents d order by d.document;
-- The same header in its own currency still saves.
select is(left(pg_temp.header_to(d.document, 'KWD'), 2), '0 ', format('the %s saves in its own currency', d.document))
  from t_documents d order by d.document;
-- A credit note is in its debit note's currency, with lines or without.
select is(pg_temp.header_to('credit note', 'JPY'),
          format('-1 Error! Debit Note %s is in KWD; its credit note is too, not in JPY. | ',
                 (select debit_note from t_kwd_posted)), 'the credit note of a dinar note is refused yen');
select is(pg_temp.currency_of('credit note') || ': ' || pg_temp.figures('credit note'), 'KWD: 3.704+0.000 = 3.519',
          'and keeps its currency and figures in dinars');
select is(left(pg_temp.header_to('credit note', 'KWD'), 2), '0 ', 'it saves in its own currency');
delete from acc_credit_note_line where credit_note = (select credit_note from t_kwd_cn);
select is(left(pg_temp.header_to('credit note', 'JPY'), 2) || pg_temp.currency_of('credit note'), '-1KWD',
          'without lines it is refused yen too');
-- Its lines (and a waybill's charges) removed, it takes yen.
delete from transport_order_line where client = 'ACME' and transport_order = 'TO-KWD';
select transport_order_totals_update('ACME', 'TO-KWD');
delete from acc_debit_note_line where debit_note = (select debit_note from t_kwd_dn);
delete from acc_ap_detail where company = 'VANTREL' and ap_reference = 'AP-KWD';
delete from airwaybill_detail where awb_no = 'KWD1';
select is(left(pg_temp.header_to(d.document, 'JPY'), 2) || pg_temp.currency_of(d.document), '0 JPY',
          format('the %s without lines takes yen', d.document))
  from t_documents d order by d.document;
-- An air waybill whose only amount is a typed charge keeps its currency too.
update airwaybill_master set tax_ppd = 5 where awb_no = 'KWD1';
select is(pg_temp.header_to('air waybill', 'KWD'),
          '-1 Error! The currency of air waybill KWD1 is JPY. | Remove its lines and charges first to change the currency.',
          'a waybill with a typed charge is refused another currency');

-- A bank voucher converts its cheque into the company's currency as it is
-- posted: once posted, another currency is refused; before, it is taken.
insert into exchange_rate (client, currency, local_currency, effective_date, rate)
values ('*', 'USD', 'SGD', date '2026-06-01', 1.35);
select acc_ap_master_update('VANTREL', 'AP-VCH', 'INV-VCH', 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco', null,
                            null, null, 'SG', null, null, null, null, '30D', null, 'ADMIN', null, null, 'SGD');
select acc_ap_detail_update('VANTREL', 'AP-VCH', null, 'FORKLIFT', 'Forklift hire', 'HR', 45, 2, null, 8.10, null);
select acc_account_payable_release('VANTREL', 'AP-VCH');
create function pg_temp.voucher_to(p_ref text, p_cheque text, p_currency text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || ' | ' || sqlmsg2
    from acc_bank_master_update('VANTREL', p_ref, 'DBS', '001-234567-8', 'WITHDRAWAL', p_cheque, date '2026-07-01',
                                null, 'LIFTCO', 'DBS', null, 'ADMIN', p_currency, 98.1, null)
$$;
create temp table t_vch as
select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'WITHDRAWAL', 'CHQ-CUR',
                                               date '2026-07-01', null, 'LIFTCO', 'DBS', null, 'ADMIN', 'SGD', 98.1, null);
select is(left(pg_temp.voucher_to((select payment_ref from t_vch), 'CHQ-CUR', 'USD'), 2), '0 ',
          'a voucher posted against nothing takes another currency');
select is(left(pg_temp.voucher_to((select payment_ref from t_vch), 'CHQ-CUR', 'SGD'), 2), '0 ', 'and back');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_payment_receipt_post('VANTREL', (select payment_ref from t_vch),
                                                                              null, null, null, 'ADMIN', 'AP-VCH')),
          '0 Posted 98.10 SGD against AP-VCH.', 'the voucher pays the payable');
select is(pg_temp.voucher_to((select payment_ref from t_vch), 'CHQ-CUR', 'USD'),
          '-1 Error! The currency of voucher ' || (select payment_ref from t_vch)
          || ' is SGD. | It is posted against documents in that currency.', 'a posted voucher is refused another currency');
select is((select currency || ' ' || trim_scale(cheque_amount) || ' ' || trim_scale(amount) from acc_bank_master
            where payment_ref = (select payment_ref from t_vch)), 'SGD 98.1 98.1', 'and keeps its currency and amounts');

-- Messages say an amount in its currency's decimals, through one helper:
-- no procedure writes a number with two fixed decimals of its own.
select is(money_text(c.amount, c.currency), c.said, format('%s %s is said as %s', c.amount, c.currency, c.said))
  from (values (3.7045, 'KWD', '3.705'), (1007, 'JPY', '1007'), (1006.5, 'JPY', '1007'), (12.5, 'SGD', '12.50'),
               (0, null, '0.00'), (-0.005, 'SGD', '-0.01')) c(amount, currency, said);
select is((select string_agg(p.proname, ', ' order by p.proname) from pg_proc p
            where p.pronamespace = 'public'::regnamespace and p.prosrc ~ $re$to_char\([^;]*'FM[0-9]*0\.00'$re$),
          null, 'no procedure formats an amount with two fixed decimals');

-- Every money column of the catalogue (numeric columns of amounts, totals,
-- taxes and charges, not rates, prices or measures) holds no amount finer
-- than its currency: the row's own currency where its table has one.
create function pg_temp.money_columns_too_fine() returns text language plpgsql as $$
declare
  c record;
  v_bad text := '';
  v_found boolean;
begin
  for c in
    select col.table_name, col.column_name,
           -- (a local_ column is in the company's currency, not the row's)
           col.column_name !~ '^local_' and exists (select 1 from information_schema.columns x
                      where x.table_schema = 'public' and x.table_name = col.table_name
                        and x.column_name = 'currency') as has_currency
      from information_schema.columns col
      join information_schema.tables t on t.table_schema = col.table_schema and t.table_name = col.table_name
     where col.table_schema = 'public' and t.table_type = 'BASE TABLE' and col.data_type = 'numeric'
       and col.column_name ~ '(amount|total|_tax$|^tax$|_ppd$|_col$|charge)'
       and col.column_name !~ '(qty|weight|volume|cbm|pallet|carton|piece|rate|price|factor|percent|unit|days|hours)'
     order by 1, 2
  loop
    execute format('select exists (select 1 from %I where %I <> money_round(%I, %s))', c.table_name, c.column_name,
                   c.column_name, case when c.has_currency then 'currency' else 'null' end)
      into v_found;
    if v_found then
      v_bad := v_bad || c.table_name || '.' || c.column_name || ' ';
    end if;
  end loop;
  return trim(v_bad);
end $$;
select is(pg_temp.money_columns_too_fine(), '', 'no stored amount is finer than its currency''s decimals');

-- The screens show each amount with the decimals money_round rounds it to and
-- each quantity with the places its unit takes: the places they read at sign-on.
insert into parameter (param_group, param_code, param_desc, param_value) values ('CURRENCY', 'XTS', 'No digit', '')
on conflict (param_group, param_code) do update set param_value = excluded.param_value;
insert into uom (uom, description, decimals) values ('KGX', 'Kilogram', 'Y'), ('EAX', 'Each', 'N');
select results_eq($$ select kind, code, places from number_places_get()
                      where code in ('JPY', 'KWD', 'XTS', 'KGX', 'EAX') order by kind, code $$,
                  $$ values ('CURRENCY', 'JPY', 0), ('CURRENCY', 'KWD', 3), ('CURRENCY', 'XTS', 2),
                            ('UOM', 'EAX', 0), ('UOM', 'KGX', 3) $$,
                  'the places the screens show: each currency''s decimals, each unit''s places');

select * from finish();
rollback;
