begin;
select plan(11);

-- A document's GST is worked out once on the whole document and shared out to
-- its lines: three lines of 10.05 at 9% owe 2.7135, so 2.71, where each line's
-- own 0.9045 rounded (0.90) would add up to 2.70. The debit note, its ledger
-- posting and its printout, a credit note of all its lines and a transport
-- order all carry the one figure.
select set_config('wms.user_id', 'ADMIN', true);
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl) values
  ('VANTREL', 'T-TAX', 'AR', 'Test tax services', '1100-AR', '4000-SALES');

-- The rule itself: shares add up to the tax of the whole, each within a cent.
select results_eq($$ select ord, tax from money_tax_shares(array[10.05, 10.05, 10.05], array[9, 9, 9], 0, 'SGD') order by ord $$,
  $$ values (1::bigint, 0.90::numeric), (2, 0.91), (3, 0.90) $$,
  'three lines of 10.05 at 9%: 2.71 shared out 0.90, 0.91, 0.90');
select is((select sum(s.tax) from money_tax_shares(c.a, c.r, c.d, c.cur) s),
          round((select sum(u.a * u.r / 100 * (100 - c.d) / 100) from unnest(c.a, c.r) u(a, r)), money_decimals(c.cur)),
          format('the shares of %s at %s less %s%% in %s add up to the tax of the whole', c.a, c.r, c.d, c.cur))
  from (values (array[10.05, 10.05, 10.05]::numeric[], array[9, 9, 9]::numeric[], 0::numeric, 'SGD'),
               (array[37.50, 20.00, 1.05, 1.05], array[7, 7, 10, 10], 10, 'SGD'),
               (array[100.00, 33.33, 33.33, 33.34], array[9, 0, 9, 7], 5, 'SGD'),
               (array[1001, 999, 7], array[8, 8, 8], 0, 'JPY')) c(a, r, d, cur);

-- A debit note of three such lines.
create temp table t_dn as
select debit_note as no from acc_debit_note_master_update('VANTREL', null, 'REF-TAX', date '2026-06-30', null, 'ACME',
  'ACME', 'ACME Holdings', 'Street 1', 'Bldg', 'Town', 'SG', '123456', 'Ann', 0, 'SGD', '30D', 0, 9, 0, 0,
  0, 'Remark', 'ADMIN', '', '');
create temp table t_dn_lines as
select pg_temp.as_user('ADMIN', format($$acc_debit_note_detail_update('VANTREL', %L, null, 'G1', 'T-TAX', 'Handling',
  'R1', 'CTN', 10.05, 1, 9, 0, 'ADMIN')$$, (select no from t_dn))) from generate_series(1, 3);
select results_eq(format($$ select gst_amount, dn_total, (select sum(l.line_gst_amount) from acc_debit_note_detail_get('VANTREL', %L) l)
                              from acc_debit_note_master_get('VANTREL', null, %L) $$, (select no from t_dn), (select no from t_dn)),
  $$ values (2.71::numeric, 32.86::numeric, 2.71::numeric) $$,
  'the note''s GST is 2.71, taxed once, and its lines'' GST adds up to it');
select results_eq(format($$ select sum(gst_amount), min(dn_gst), sum(line_total), min(dn_total)
                              from rpt_debit_note('VANTREL', %L) $$, (select no from t_dn)),
  $$ values (2.71::numeric, 2.71::numeric, 32.86::numeric, 32.86::numeric) $$,
  'the printed note''s lines add up to its printed GST and total');
select is(pg_temp.as_user('SUPER1', format($$acc_debit_note_close('VANTREL', %L, 'SUPER1')$$, (select no from t_dn))),
  format('0 Debit Note %s posted.', (select no from t_dn)), 'the note is posted');
select results_eq(format($$ select l.gl_code, sum(l.debit) - sum(l.credit) from acc_journal j
                              join acc_journal_line l on l.journal_id = j.journal_id
                             where j.company = 'VANTREL' and j.doc_type = 'DN' and j.doc_no = %L
                             group by l.gl_code order by l.gl_code $$, (select no from t_dn)),
  $$ values ('1100-AR'::text, 32.86::numeric), ('2100-GST', -2.71), ('4000-SALES', -30.15) $$,
  'the ledger posts the GST the note prints');

-- A credit note of every line in full gets the same shares back.
create temp table t_cn as
select credit_note as no from acc_credit_note_update('VANTREL', null, 'CR-TAX', date '2026-07-15', null, 'ACME', 'ACME',
  'ACME Holdings', '', '', '', '', '', '', 'SGD', '30D', 0, 9, 0, 0, 'r', (select no from t_dn), 'ADMIN', '', '');
create temp table t_cn_lines as
select pg_temp.as_user('ADMIN', format($$acc_credit_note_detail_update('VANTREL', %L, %L, '', '', '', '', '', 10.05, 1, 9, 'ADMIN')$$,
                                       (select no from t_cn), n)) from generate_series(1, 3) n;
select results_eq(format($$ select gst_amount, cn_total from acc_credit_note_master_get('VANTREL', '', %L) $$, (select no from t_cn)),
  $$ values (2.71::numeric, 32.86::numeric) $$, 'a credit note of every line in full credits the 2.71 and nets the note to nothing');

-- A transport order of three such lines.
insert into sales_transport_order (client, transport_order, order_type, status, currency)
values ('ACME', 'TO-TAX-1', 'DELIVERY', 'DATA ENTRY', 'SGD');
insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, qty, unit_price, amount, gst_rate, gst_amount, created_by)
select 'ACME', 'TO-TAX-1', n, 'G1', 'T-TAX', 1, 10.05, 10.05, 9, 0.90, 'ADMIN' from generate_series(1, 3) n;
create temp table t_to as select 1 from transport_order_totals_update('ACME', 'TO-TAX-1');
select results_eq($$ select t.gst_amount, (select sum(l.gst_amount) from transport_order_line l
                                            where l.client = t.client and l.transport_order = t.transport_order)
                       from sales_transport_order t where t.client = 'ACME' and t.transport_order = 'TO-TAX-1' $$,
  $$ values (2.71::numeric, 2.71::numeric) $$, 'a transport order''s GST is 2.71 too, its lines'' GST adding up to it');

select * from finish();
rollback;
