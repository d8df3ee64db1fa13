begin;
select plan(6);

-- What the inquiries say of a document's money: a debit note's receipts
-- (received, outstanding, the payment references and cheques that settled
-- it) and an invoice's amounts in its currency's decimals with the currency.
select pg_temp.bind_as('ADMIN');
insert into parameter (param_group, param_code, param_desc, param_value) values ('CURRENCY', 'KWD', 'Kuwaiti Dinar', '3')
on conflict (param_group, param_code) do update set param_value = excluded.param_value;

-- Two receipts of ACME Holdings against the demo's posted debit note (561.24).
create function pg_temp.receipt(p_cheque text, p_amount numeric) returns text language plpgsql as $$
declare v_ref text;
begin
  select payment_ref into v_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', p_cheque,
    date '2027-01-10', null, 'ACMEHOLD', 'UOB', 'ACME Holdings', 'ADMIN', 'SGD', p_amount, null);
  perform acc_payment_receipt_post('VANTREL', v_ref, 'ACMEHOLD', null, null, 'ADMIN',
                                   (select debit_note from acc_debit_note where remark = 'Demo: fee in advance'));
  return v_ref;
end $$;
create temp table t_rv as select pg_temp.receipt('CHQ-INQ1', 200) as first, pg_temp.receipt('CHQ-INQ2', 100) as second;
select is((select amount_paid || ' / ' || outstanding || ' / ' || payment_ref || ' / ' || check_no
             from frmqueryaccount2_header_get('DNH', 'VANTREL', 'ACME', null, 'ALL', null)
            where remark = 'Demo: fee in advance'),
          '300.00 / 261.24 / ' || (select first || ', ' || second from t_rv) || ' / CHQ-INQ1, CHQ-INQ2',
          'the debit note inquiry says what was received, what is outstanding and which receipts paid it');
select is((select count(*)::int from frmqueryaccount2_header_get('DNH', 'VANTREL', 'ACME', null, 'ALL', null)
            where payment_ref is null and amount_paid = 0 and outstanding = 561.24), 0,
          'no row of it says nothing was received');

-- Invoices: the list and the header say amount and paid in the invoice's
-- currency's decimals, with the currency.
insert into invoice_master (client, invoice_no, customer, amount, currency, created_by)
values ('ACME', 'IV-KWD-1', 'FAIRMART', 3.7, 'KWD', 'ADMIN');
select is(pg_temp.as_worker($$ select col5 || ' / ' || col6 || ' / ' || col7 from frmquery2_orders_get('INO', 'ACME', 'IV00000901') $$),
          '120.00 / 0.00 / SGD', 'the invoice list says amount and paid in dollars and cents, with the currency');
select is(pg_temp.as_worker($$ select col5 || ' / ' || col6 || ' / ' || col7 from frmquery2_orders_get('INO', 'ACME', 'IV-KWD-1') $$),
          '3.700 / 0.000 / KWD', 'and a dinar invoice in fils');
select is((select count(*)::int from invoice_master where currency is null), 0, 'every invoice has its currency');
select is(pg_temp.as_worker($$ select col6 || ' / ' || col7 || ' / ' || col8 from frmquery2_order_header_get('INH', 'ACME', 'IV-KWD-1') $$),
          'KWD / 3.700 / 0.000', 'the invoice header too');

select * from finish();
rollback;
