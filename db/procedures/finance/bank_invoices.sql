-- Bank transactions and invoice payments: the bank record of the management
-- console's payment posting and of the accounting screens' vouchers
-- (bank_transaction.sql saves those), and the console's invoices paid.

-- Records one bank transaction. Two readings share the call: the
-- management console's payment posting sends twelve values, a client first
-- (a deposited cheque paying the client's invoices; level 50); the bank
-- transaction screens and the bank payment dialog send fifteen, a billing
-- company first (a receipt or payment voucher on one of the company's bank
-- accounts, the cheque amount the fourteenth). The first value tells them
-- apart: a billing company's code reads as the voucher. A cheque is
-- deposited once.
create or replace function acc_bank_master_update(
  p_company text, p_payment_ref text, p_bank text, p_bank_account text, p_trx_type text, p_cheque_no text,
  p_cheque_date date, p_amount numeric, p_payee_code text, p_pay_bank text, p_payee_name text,
  p_user_id text default null, p_currency text default null, p_cheque_amount numeric default null,
  p_remark text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, payment_ref text, amount numeric, bal2post numeric)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_type text := coalesce(clean_key(p_trx_type), 'DEPOSIT');
  v_ref text := clean_key(p_payment_ref);
  v_amount numeric := coalesce(p_cheque_amount, p_amount);
begin
  return query select r.*, null::text, null::numeric, null::numeric from acting_refused() r;
  if found then
    return;
  end if;
  if exists (select 1 from company c where c.company = v_company) then
    return query select * from acc_bank_voucher_save(v_company, v_ref, p_bank, p_bank_account, v_type, p_cheque_no,
                                                     p_cheque_date, p_payee_code, p_pay_bank, p_payee_name,
                                                     p_currency, p_cheque_amount, p_remark);
    return;
  end if;
  if coalesce(acting_level(), 0) < 50 then
    return query select -1, 'Error! Posting payments needs access level 50.'::text, ''::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  if v_company is null or clean_key(p_bank) is null or clean_key(p_cheque_no) is null then
    return query select -1, 'Error! Company, bank and cheque number must be specified.'::text, ''::text,
                        null::text, null::numeric, null::numeric;
    return;
  end if;
  if v_amount is null or v_amount <= 0 then
    return query select -1, 'Error! Cheque amount must be above 0.'::text, ''::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  if v_type = 'DEPOSIT' and exists (select 1 from acc_bank_master b where b.company = v_company and b.trx_type = 'DEPOSIT'
                                      and b.bank = clean_key(p_bank) and b.cheque_no = clean_key(p_cheque_no)) then
    return query select -1, ('Error! Cheque ' || clean_key(p_cheque_no) || ' of bank ' || clean_key(p_bank)
                             || ' has already been deposited.')::text, ''::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  v_ref := coalesce(v_ref, clean_key(p_bank) || clean_key(p_cheque_no));
  if exists (select 1 from acc_bank_master b where b.payment_ref = v_ref) then
    v_ref := v_ref || '-' || to_char(clock_timestamp(), 'YYMMDDHH24MISSUS');
  end if;
  insert into acc_bank_master (payment_ref, company, trx_type, bank, bank_account, cheque_no, cheque_date, amount,
                               payee_code, pay_bank, payee_name, currency, cheque_amount, remark, created_by)
  values (v_ref, v_company, v_type, clean_key(p_bank), clean_text(p_bank_account), clean_key(p_cheque_no),
          p_cheque_date, money_round(p_amount, clean_key(p_currency)), clean_key(p_payee_code), clean_key(p_pay_bank),
          clean_text(p_payee_name), clean_key(p_currency), money_round(v_amount, clean_key(p_currency)),
          clean_text(p_remark), acting_user());
  return query select 0, 'Bank transaction recorded.'::text, ''::text, v_ref, v_amount, v_amount;
end $$;

-- Marks one invoice paid by a deposited cheque. -99999 stops the posting.
create or replace function invoice_paid_update(p_client text, p_customer text, p_bank text, p_cheque_no text,
                                               p_invoice_no text, p_amount numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_msg text;
  i invoice_master%rowtype;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if coalesce(acting_level(), 0) < 50 then
    return query select -99999, 'Error! Posting payments needs access level 50.'::text, ''::text;
    return;
  end if;
  v_msg := client_refusal(v_client);
  if v_msg is not null then
    return query select -99999, v_msg, ''::text;
    return;
  end if;
  if not exists (select 1 from acc_bank_master b
                  where b.trx_type = 'DEPOSIT' and b.bank = clean_key(p_bank) and b.cheque_no = clean_key(p_cheque_no)) then
    return query select -99999, ('Error! Cheque ' || coalesce(clean_key(p_cheque_no), '') || ' has not been deposited.')::text, ''::text;
    return;
  end if;
  select * into i from invoice_master m where m.client = v_client and m.invoice_no = clean_key(p_invoice_no) for update;
  if not found then
    return query select -1, (key_not_found('Invoice', clean_key(p_invoice_no)))::text, ''::text;
    return;
  end if;
  if i.customer is distinct from clean_key(p_customer) then
    return query select -2, ('Error! Invoice ' || i.invoice_no || ' is not of customer ' || coalesce(clean_key(p_customer), '') || '.')::text, ''::text;
    return;
  end if;
  if i.status <> 'OPEN' then
    return query select -3, ('Error! Invoice ' || i.invoice_no || ' is ' || i.status || '.')::text, ''::text;
    return;
  end if;
  if coalesce(p_amount, 0) <> i.amount - i.paid_amount then
    return query select -4, ('Error! Amount ' || money_text(p_amount, i.currency) || ' is not the amount due of invoice '
                             || i.invoice_no || '.')::text, money_text(i.amount - i.paid_amount, i.currency);
    return;
  end if;
  update invoice_master m set paid_amount = m.paid_amount + p_amount, status = 'PAID', bank = clean_key(p_bank),
         cheque_no = clean_key(p_cheque_no), paid_by = acting_user(), paid_at = now()
   where m.client = v_client and m.invoice_no = i.invoice_no;
  return query select 0, ('Invoice ' || i.invoice_no || ' paid.')::text, ''::text;
end $$;
