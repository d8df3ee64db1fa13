begin;
select plan(51);

-- Debit and credit notes of the demo company VANTREL for its client ACME: the
-- figures, posting to the ledger, who may change, post and reverse at which
-- level and status, and the credit limits.
select set_config('wms.user_id', 'ADMIN', true);
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl) values
  ('VANTREL', 'T-NOTE', 'AR', 'Test note services', '1100-AR', '4000-SALES');
-- The support user signs on like any user.
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('HOBKERZ4', 'Support', 'ADMINISTRATORS', 50, 'FULL', 'TEST')
on conflict (user_id) do nothing;

create temp table t_dn as
select debit_note as no from acc_debit_note_master_update('VANTREL', null, 'REF-1', date '2026-06-30', null, 'ACME',
  'ACME', 'ACME Holdings', 'Street 1', 'Bldg', 'Town', 'SG', '123456', 'Ann', 10, 'SGD', '30D', 999, 7, 999, 999,
  999, 'Remark', 'ADMIN', 'Street 3', 'State');
select isnt((select no from t_dn), null, 'a new debit note gets a number');

-- Line figures: amount = qty x price (cents), GST = amount x rate x (100 - discount) / 10000 (cents),
-- total = what the line adds to the note: amount less its discount share, plus GST.
select is(pg_temp.as_user('ADMIN', format($$acc_debit_note_detail_update('VANTREL', %L, '', 'G1', 'T-NOTE', 'Handling',
  'R1', 'CTN', 12.5, 3, 7, 999, 'ADMIN')$$, (select no from t_dn))), '0 Line 1 saved.', 'a line is saved');
select is(pg_temp.as_user('ADMIN', format($$acc_debit_note_detail_update('VANTREL', %L, null, 'G1', 'T-NOTE', 'Storage',
  'R2', 'PLT', 10, 2, 7, 0, 'ADMIN')$$, (select no from t_dn))), '0 Line 2 saved.', 'a second line is saved');
select results_eq(format($$ select "Line_No", amount, line_gst_amount, line_total from acc_debit_note_detail_get('VANTREL', %L) $$,
                         (select no from t_dn)),
  $$ values (1, 37.50::numeric, 2.36::numeric, 36.11::numeric), (2, 20.00, 1.26, 19.26) $$,
  'each line''s amount, GST after the note''s discount and total are worked out in the database (the GST sent is not taken)');
select results_eq(format($$ select dn_amount, discount_amount, dn_net, gst_amount, dn_total
                              from acc_debit_note_master_get('VANTREL', null, %L) $$, (select no from t_dn)),
  $$ values (57.50::numeric, 5.75::numeric, 51.75::numeric, 3.62::numeric, 55.37::numeric) $$,
  'the totals are the database''s, not the figures the screen sent');

-- Refused line entries.
select is(pg_temp.as_user('ADMIN', format($$acc_debit_note_detail_update('VANTREL', %L, null, 'G1', %L, 'x', '', 'CTN', 1, %s, 0, 0, 'ADMIN')$$,
          (select no from t_dn), c.code, c.qty)), c.answer, c.why)
  from (values ('T-NOTE', '0', '-1 Invalid Line entry.', 'a quantity of 0 is refused'),
               ('T-NOTE', '-1', '-1 Invalid Line entry.', 'a negative quantity is refused'),
               ('NO-CODE', '1', '-1 Error! Invalid bill code.', 'an unknown bill code is refused')) c(code, qty, answer, why);

-- Posting: balanced GL entries and the open receivable of the total.
select is(pg_temp.as_user('SUPER1', format($$acc_debit_note_close('VANTREL', %L, 'SUPER1')$$, (select no from t_dn))),
  format('0 Debit Note %s posted.', (select no from t_dn)), 'a note in data entry is posted');
select results_eq(format($$ select l.gl_code, sum(l.debit) - sum(l.credit) from acc_journal j
                              join acc_journal_line l on l.journal_id = j.journal_id
                             where j.company = 'VANTREL' and j.doc_type = 'DN' and j.doc_no = %L
                             group by l.gl_code order by l.gl_code $$, (select no from t_dn)),
  $$ values ('1100-AR'::text, 55.37::numeric), ('2100-GST', -3.62), ('4000-SALES', -51.75) $$,
  'the posting debits the receivable with the total and credits sales with the net and GST with the GST');
select results_eq(format($$ select amount, amount_paid, status from acc_open_item
                             where company = 'VANTREL' and doc_type = 'DN' and doc_no = %L $$, (select no from t_dn)),
  $$ values (55.37::numeric, 0::numeric, 'OUTSTANDING'::text) $$, 'the note is an open receivable of its total');

-- Who may do what on a posted note.
select is(pg_temp.as_user(c.who, replace(c.call, '$DN', (select no from t_dn))),
          replace(c.answer, '$DN', (select no from t_dn)), c.why)
  from (values
    ('SUPER1', $$acc_debit_note_master_update('VANTREL', '$DN', 'REF-1', date '2026-06-30', null, 'ACME', 'ACME', 'X', '', '', '', '', '', 'Bob', 10, 'SGD', '30D', 0, 7, 0, 0, 0, 'r', '', '', '')$$,
     '-1 Debit Note already closed.', 'below level 50 a posted note''s header is refused'),
    ('ADMIN', $$acc_debit_note_master_update('VANTREL', '$DN', 'REF-1', date '2026-06-30', null, 'ACME', 'ACME', 'ACME Holdings', '', '', '', '', '', 'Bob', 10, 'SGD', '30D', 0, 7, 0, 0, 0, 'r', '', '', '')$$,
     '0 Debit Note $DN saved.', 'from level 50 a posted note''s texts are saved'),
    ('ADMIN', $$acc_debit_note_master_update('VANTREL', '$DN', 'REF-1', date '2026-06-30', null, 'ACME', 'ACME', 'ACME Holdings', '', '', '', '', '', 'Bob', 20, 'SGD', '30D', 0, 7, 0, 0, 0, 'r', '', '', '')$$,
     '-1 Error! Debit Note $DN is posted.', 'but not its discount: the posted figures stay as posted'),
    ('ADMIN', $$acc_debit_note_detail_update('VANTREL', '$DN', '1', 'G1', 'T-NOTE', 'x', '', 'CTN', 1, 1, 0, 0, 'ADMIN')$$,
     '-1 Debit Note already closed.', 'a posted note''s lines are refused at any level'),
    ('ADMIN', $$acc_debit_note_delete('VANTREL', '$DN', 1, 'ADMIN')$$,
     '-1 Debit Note already processed. Deletion not permitted.', 'a posted note''s line is not deleted'),
    ('ADMIN', $$acc_debit_note_delete('VANTREL', '$DN', null, 'ADMIN')$$,
     '-1 Debit Note already processed. Deletion not permitted.', 'a posted note is not deleted'),
    ('ADMIN', $$acc_debit_note_close('VANTREL', '$DN', 'ADMIN')$$,
     '-1 Error! Debit Note $DN is already posted.', 'a posted note is not posted twice')) c(who, call, answer, why)
;

-- Reversal: a second user is needed, the support user's own reversal too.
select is(pg_temp.as_user(c.who, format($$reverse_debit_note_posting('VANTREL', %L, '')$$, (select no from t_dn))),
          c.answer, c.why)
  from (values ('SUPER1', '-1 Reversal of Debit Note NOT Authorised!', 'a reversal without a second user is refused'),
               ('HOBKERZ4', '-1 Reversal of Debit Note NOT Authorised!', 'the support user needs a second user too'))
       c(who, answer, why);
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'SUPER1', 'Reverse Posted Debit Note. - ' || no, true from t_dn
union all select 'SUPER1', 'ADMIN', 'Reverse Posted Debit Note. - DN-OTHER', true
union all select 'SUPER1', 'ADMIN', 'Reverse Posted Debit Note. - ' || no, false from t_dn
union all select 'SUPER1', 'CLERK1', 'Reverse Posted Debit Note. - ' || no, true from t_dn;
select is(pg_temp.as_user('SUPER1', format($$reverse_debit_note_posting('VANTREL', %L, '')$$, (select no from t_dn))),
  '-1 Reversal of Debit Note NOT Authorised!',
  'the user''s own, another note''s, a refused authorisation or one by a user without the debit note right does not reverse it');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'ADMIN', 'Reverse Posted Debit Note. - ' || no, true from t_dn;
select is(pg_temp.as_user('SUPER1', format($$reverse_debit_note_posting('VANTREL', %L, '')$$, (select no from t_dn))),
  format('0 Debit Note %s posting reversed.', (select no from t_dn)), 'a second user''s authorisation reverses the posting');
select results_eq(format($$ select d.status, d.reversal_authoriser, i.status,
                                   (select sum(l.debit) - sum(l.credit) from acc_journal j
                                      join acc_journal_line l on l.journal_id = j.journal_id
                                     where j.company = 'VANTREL' and j.doc_type = 'DN' and j.doc_no = d.debit_note
                                       and l.gl_code = '1100-AR')
                              from acc_debit_note d join acc_open_item i on i.company = d.company and i.doc_no = d.debit_note
                             where d.debit_note = %L $$, (select no from t_dn)),
  $$ values ('DATA ENTRY'::text, 'ADMIN'::text, 'CANCELLED'::text, 0::numeric) $$,
  'the note is back in data entry, the receivable cancelled and the GL entries reversed');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'ADMIN', 'Reverse Posted Debit Note. - ' || no, true from t_dn;
select is(pg_temp.as_user('ADMIN', format($$acc_debit_note_close('VANTREL', %L, 'ADMIN')$$, (select no from t_dn))),
  format('0 Debit Note %s posted.', (select no from t_dn)), 'a reversed note is posted again');
select is(pg_temp.as_user('SUPER1', format($$reverse_debit_note_posting('VANTREL', %L, '')$$, (select no from t_dn))),
  format('0 Debit Note %s posting reversed.', (select no from t_dn)), 'each authorisation reverses once ...');
select is(pg_temp.as_user('ADMIN', format($$acc_debit_note_close('VANTREL', %L, 'ADMIN')$$, (select no from t_dn))),
  format('0 Debit Note %s posted.', (select no from t_dn)), '... (posted again)');
select is(pg_temp.as_user('SUPER1', format($$reverse_debit_note_posting('VANTREL', %L, '')$$, (select no from t_dn))),
  '-1 Reversal of Debit Note NOT Authorised!', '... and is not used a second time');

-- A user without the debit note right sends none of its changing procedures.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker(format($$ select sqlmsg from acc_debit_note_close('VANTREL', %L, 'GUEST1') $$, (select no from t_dn))),
  'Error! You are not authorised for this function.', 'a guest posts no debit note');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker(format($$ select sqlmsg from reverse_debit_note_posting('VANTREL', %L, 'CLERK1') $$, (select no from t_dn))),
  'Error! You are not authorised for this function.', 'a clerk without the right reverses no debit note');
delete from session_binding where backend_pid = pg_backend_pid();
select set_config('wms.user_id', 'ADMIN', true);

-- Credit notes against the posted note: within the debited quantity, price and GST rate.
create temp table t_cn as
select credit_note as no from acc_credit_note_update('VANTREL', null, 'CR-1', date '2026-07-15', null, 'ACME', 'ACME',
  'ACME Holdings', '', '', '', '', '', '', 'SGD', '30D', 999, 7, 999, 999, 'r', (select no from t_dn), 'ADMIN', '', '');
select isnt((select no from t_cn), null, 'a credit note against a posted debit note gets a number');
select is(pg_temp.as_user('ADMIN', format($$acc_credit_note_detail_update('VANTREL', %L, %L, '', '', '', '', '', %s, %s, %s, 'ADMIN')$$,
          (select no from t_cn), c.line, c.price, c.qty, c.rate)), c.answer, c.why)
  from (values ('1', '12.51', '1', '7', '-1 Crediting greater than debited not allowed.', 'a unit price above the debited is refused'),
               ('1', '12.5', '3.001', '7', '-1 Crediting greater than debited not allowed.', 'a quantity above the debited is refused'),
               ('1', '12.5', '1', '7.5', '-1 Crediting greater than debited not allowed.', 'a GST rate above the debited is refused'),
               ('1', '12.5', '-1', '7', '-1 Error! The quantity credited must be above 0.', 'a negative quantity is refused'),
               ('1', '12.5', '0', '7', '-1 Error! The quantity credited must be above 0.', 'a quantity of 0 is refused'),
               ('1', '-0.01', '1', '7', '-1 Error! The unit price and GST rate may not be below 0.', 'a negative price is refused'),
               ('9', '1', '1', '0', '-1 Error! Debit Note ' || (select no from t_dn) || ' has no line 9.', 'a line the debit note lacks is refused'),
               ('1', '12.5', '3', '7', '0 Line 1 saved.', 'the debited quantity at the debited price is accepted'),
               ('1', '12.5', '2', '7', '0 Line 1 saved.', 'saving the line again replaces it'))
       c(line, price, qty, rate, answer, why);
create temp table t_cn2 as
select credit_note as no from acc_credit_note_update('VANTREL', null, '', date '2026-07-16', null, 'ACME', '', '', '',
  '', '', '', '', '', '', '', 0, 7, 0, 0, '', (select no from t_dn), 'ADMIN', '', '');
select is(pg_temp.as_user('ADMIN', format($$acc_credit_note_detail_update('VANTREL', %L, '1', '', '', '', '', '', 12.5, %s, 7, 'ADMIN')$$,
          (select no from t_cn2), c.qty)), c.answer, c.why)
  from (values ('2', '-1 Crediting greater than debited not allowed.', 'what another credit note credits counts against the debited quantity'),
               ('1', '0 Line 1 saved.', '... the rest may be credited')) c(qty, answer, why);
select results_eq(format($$ select cn_net, gst_amount, cn_total from acc_credit_note_master_get('VANTREL', '', %L) $$,
                         (select no from t_cn)),
  $$ values (22.50::numeric, 1.58::numeric, 24.08::numeric) $$,
  'the credited figures follow the debit note''s discount (25.00 less 10%, GST 1.575 rounded)');

-- Posting the credit note reduces the debit note's receivable.
select is(pg_temp.as_user('ADMIN', format($$acc_credit_note_close('VANTREL', %L, 'ADMIN')$$, (select no from t_cn))),
  format('0 Credit Note %s posted.', (select no from t_cn)), 'the credit note is posted');
select results_eq(format($$ select i.amount_paid, i.status,
                                   (select sum(l.debit) - sum(l.credit) from acc_journal j
                                      join acc_journal_line l on l.journal_id = j.journal_id
                                     where j.company = 'VANTREL' and j.doc_type = 'CN' and j.doc_no = %L
                                       and l.gl_code = '1100-AR')
                              from acc_open_item i where i.company = 'VANTREL' and i.doc_type = 'DN' and i.doc_no = %L $$,
                         (select no from t_cn), (select no from t_dn)),
  $$ values (24.08::numeric, 'OUTSTANDING'::text, -24.08::numeric) $$,
  'the receivable is reduced by the credit note''s total, which its GL entries credit');
select is(pg_temp.as_user('ADMIN', format($$acc_credit_note_detail_update('VANTREL', %L, '1', '', '', '', '', '', 1, 1, 0, 'ADMIN')$$,
          (select no from t_cn))), '-1 Credit Note already closed, amendment not allowed.', 'a posted credit note''s lines are refused');
select is(pg_temp.as_user('SUPER1', format($$reverse_credit_note_posting('VANTREL', %L, '')$$, (select no from t_cn))),
  '-1 Reversal of Credit Note NOT Authorised!', 'a credit note''s reversal needs a second user');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'ADMIN', 'Reverse Posted Credit Note. - ' || no, true from t_cn;
select is(pg_temp.as_user('SUPER1', format($$reverse_credit_note_posting('VANTREL', %L, '')$$, (select no from t_cn))),
  format('0 Credit Note %s posting reversed.', (select no from t_cn)), 'with one it is reversed');
select results_eq(format($$ select i.amount_paid, c.status from acc_open_item i, acc_credit_note c
                             where i.company = 'VANTREL' and i.doc_type = 'DN' and i.doc_no = %L and c.credit_note = %L $$,
                         (select no from t_dn), (select no from t_cn)),
  $$ values (0::numeric, 'DATA ENTRY'::text) $$, 'the receivable is whole again and the credit note back in data entry');

-- A debit note paid in full takes no credit note: said as it is saved (the
-- header, new or again, and a line), not first when it is posted.
update acc_open_item set amount_paid = amount, status = 'PAID'
 where company = 'VANTREL' and doc_type = 'DN' and doc_no = (select no from t_dn);
select is((select "SQLstatus" || ' ' || sqlmsg from acc_credit_note_update('VANTREL', null, '', date '2026-07-20', null,
            'ACME', '', '', '', '', '', '', '', '', '', '', 0, 7, 0, 0, '', (select no from t_dn), 'ADMIN', '', '')),
  format('-1 Error! Debit Note %s is paid; nothing is outstanding on it to credit.', (select no from t_dn)),
  'a new credit note against a paid debit note is refused at its save, with words');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_credit_note_update('VANTREL', (select no from t_cn2), '',
            date '2026-07-16', null, 'ACME', '', '', '', '', '', '', '', '', '', '', 0, 7, 0, 0, '', (select no from t_dn),
            'ADMIN', '', '')),
  format('-1 Error! Debit Note %s is paid; nothing is outstanding on it to credit.', (select no from t_dn)),
  'a credit note in data entry against it is refused at its save');
select is(pg_temp.as_user('ADMIN', format($$acc_credit_note_detail_update('VANTREL', %L, '1', '', '', '', '', '', 1, 1, 7, 'ADMIN')$$,
          (select no from t_cn2))),
  format('-1 Error! Debit Note %s is paid; nothing is outstanding on it to credit.', (select no from t_dn)),
  'and so is its line');

select * from finish();
rollback;
