-- The least of basic accounting that the management console's payment posting
-- needs: bank transactions (a cheque deposited) and the invoices it pays.

-- Bank transactions (deposits here; the accounting screens add the rest).
create table if not exists acc_bank_master (
  payment_ref    text primary key,
  company        text not null,
  trx_type       text not null,
  bank           text,
  bank_account   text,
  cheque_no      text,
  cheque_date    date,
  amount         numeric,
  payee_code     text,
  pay_bank       text,
  payee_name     text,
  currency       text,
  cheque_amount  numeric,
  remark         text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now()
);
-- A cheque is deposited once.
create unique index if not exists acc_bank_master_cheque_idx
  on acc_bank_master (company, trx_type, bank, cheque_no) where trx_type = 'DEPOSIT';

-- Invoices of a client to its customers, as far as the payment posting needs them.
create table if not exists invoice_master (
  client        text not null,
  invoice_no    text not null,
  customer      text,
  order_no      text,
  invoice_date  date not null default current_date,
  amount        numeric not null default 0,
  paid_amount   numeric not null default 0,
  status        text not null default 'OPEN',     -- OPEN, PAID, CANCELLED
  bank          text,
  cheque_no     text,
  paid_by       text,
  paid_at       timestamptz,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  primary key (client, invoice_no)
);
