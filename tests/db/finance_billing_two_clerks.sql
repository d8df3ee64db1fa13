begin;
select plan(8);

-- Two clerks compute the billing of one client and period at once, then
-- make the debit note of its reference at once. The second computation
-- waits for the first (it takes the client's billing lock before it checks
-- what was computed), then finds the period computed and is refused: the
-- client is charged once. The same for the debit note. The connections
-- commit, so what they made is removed at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');

select dblink_exec('c1', $$
  do $f$ begin
    insert into client_master (client, client_name, company) values ('BILLRACE', 'Billing race client', 'VANTREL');
    insert into entity (entity_code, entity_name, entity_type) values ('BILLRACE', 'Billing race client', 'CUSTOMER');
    insert into acc_trade_partner (company, partner_id, partner_type) values ('VANTREL', 'BILLRACE', 'AR');
    insert into acc_trx_code (company, trx_code, trx_type, trx_descr, bill_type) values
      ('VANTREL', 'R-FEE', 'AR', 'Race fee', 'FIXED');
    insert into acc_service_quotation (company, quotation_no, client, valid_from, valid_till, status, currency)
    values ('VANTREL', 'QT-RACE', 'BILLRACE', date '2026-01-01', date '2026-12-31', 'ACTIVE', 'SGD');
    insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code,
                                              bill_type, billing_period, billing_method, billing_uom, min_charge,
                                              billing_factor, prorate_method)
    values ('VANTREL', 'QT-RACE', 1, 'BILLRACE', 'STANDARD', 'R-FEE', 'FIXED', 'MONTHLY', null, null, null, 1, 'DAYS');
    insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from,
                                            range_to, unit_rate, fixed_amount, percent_price)
    values ('VANTREL', 'QT-RACE', 1, 'NON-BONDED', '', 0, 99999999, null, 300, null);
  end $f$ $$);

-- The first computes November's fixed fees with a blank reference and holds
-- its transaction open; the second sends the same computation.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from acc_billable_service_calculate('BILLRACE', '', 'FIXED',
                                            date '2026-11-01', date '2026-11-30') $$) as t(x int)),
          0, 'the first clerk computes the month');
select dblink_send_query('c2', $$ select "SQLstatus" || ' ' || sqlmsg from acc_billable_service_calculate('BILLRACE', '',
                                    'FIXED', date '2026-11-01', date '2026-11-30') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second computation waits for the first');
select dblink_exec('c1', 'commit');
select matches((select x from dblink_get_result('c2') as t(x text)),
               '^-1 Error! FIXED of this period was computed in billing reference ',
               'then finds the period computed and is refused');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select count(*)::integer || ' lines in ' || count(distinct bill_ref) || ' reference, '
                  || (select count(*) from acc_billing_computation where client = 'BILLRACE') || ' computation'
             from acc_billable_activity where client = 'BILLRACE'),
          (select count(*)::integer || ' lines in 1 reference, 1 computation'
             from acc_billable_activity where client = 'BILLRACE' and bill_ref = (select min(bill_ref)
               from acc_billing_reference where client = 'BILLRACE')),
          'the client''s charges are there once');
select ok((select count(*) from acc_billable_activity where client = 'BILLRACE') > 0, 'and there are charges');

-- The debit note of the reference, made by both at once: one note.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from acc_dn_service_create('VANTREL', 'BILLRACE',
                                            (select bill_ref from acc_billing_reference where client = 'BILLRACE')) $$)
             as t(x int)), 0, 'the first clerk makes the debit note');
select dblink_send_query('c2', $$ select "SQLstatus" || ' ' || sqlmsg from acc_dn_service_create('VANTREL', 'BILLRACE',
                                    (select bill_ref from acc_billing_reference where client = 'BILLRACE')) $$);
select pg_sleep(0.3);
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1 Error! No activity to bill.',
          'the second finds nothing left to bill');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select count(*)::integer from acc_debit_note where client = 'BILLRACE'), 1, 'one debit note');

-- Clean up what the connections committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from acc_debit_note_line where debit_note in (select debit_note from acc_debit_note where client = 'BILLRACE');
    delete from acc_debit_note where client = 'BILLRACE';
    delete from acc_billable_activity where client = 'BILLRACE';
    delete from acc_billing_computation where client = 'BILLRACE';
    delete from acc_billing_reference where client = 'BILLRACE';
    delete from acc_service_quotation_rate where quotation_no = 'QT-RACE';
    delete from acc_service_quotation_detail where quotation_no = 'QT-RACE';
    delete from acc_service_quotation where quotation_no = 'QT-RACE';
    delete from acc_trx_code where trx_code = 'R-FEE';
    delete from acc_trade_partner where partner_id = 'BILLRACE';
    delete from entity where entity_code = 'BILLRACE';
    delete from client_master where client = 'BILLRACE';
  end $f$ $$);
select dblink_disconnect(x) from unnest('{c1,c2}'::text[]) x;

select * from finish();
rollback;
