-- Accounts payable documents (a bill a billing company owes a creditor, with
-- its charge lines), the rest of the bank vouchers (receipts and payments with
-- what of them is posted, and when their cheque was encashed) and the record
-- of each posting of a voucher against a receivable or a payable.

create table if not exists acc_ap_master (
  company         text not null references company (company) on update cascade,
  ap_reference    text not null,
  document_ref    text,
  ap_type         text,
  ap_date         date not null default current_date,
  creditor        text,
  creditor_name   text,
  street          text,
  building        text,
  street3         text,
  town            text,
  state           text,
  country         text,
  post_code       text,
  phone           text,
  fax             text,
  contact_person  text,
  payment_term    text,
  currency        text,
  remark          text,
  status          text not null default 'DATA ENTRY' check (status in ('DATA ENTRY', 'WAITING', 'CLOSED')),
  payment_ref     text,
  payment_type    text,
  amount_paid     numeric not null default 0,
  released_by     text,
  released_at     timestamptz,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (company, ap_reference)
);

create table if not exists acc_ap_detail (
  company         text not null,
  ap_reference    text not null,
  line_no         integer not null check (line_no > 0),
  charge_code     text not null,
  description     text,
  uom             text,
  unit_price      numeric not null default 0 check (unit_price >= 0),
  qty             numeric not null default 0 check (qty > 0),
  line_amount     numeric not null default 0,
  gst_amount      numeric not null default 0 check (gst_amount >= 0),
  line_total      numeric not null default 0,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (company, ap_reference, line_no),
  foreign key (company, ap_reference) references acc_ap_master (company, ap_reference)
    on update cascade on delete cascade
);

-- Vouchers: what of the amount is posted against documents, whether the
-- voucher is still open for posting, and the encashment of its cheque.
alter table acc_bank_master add column if not exists post_amount numeric not null default 0;
alter table acc_bank_master add column if not exists status text not null default 'OPEN';
alter table acc_bank_master add column if not exists encash_date date;
alter table acc_bank_master add column if not exists encashed_by text;
alter table acc_bank_master add column if not exists updated_by text;
alter table acc_bank_master add column if not exists updated_at timestamptz;
create index if not exists acc_bank_master_company_idx on acc_bank_master (company, trx_type, payee_code);

-- One posting of a voucher's amount against one document.
create table if not exists acc_payment_posting (
  posting_id      bigserial primary key,
  company         text not null,
  payment_ref     text not null references acc_bank_master (payment_ref) on update cascade,
  doc_kind        text not null check (doc_kind in ('AR', 'AP')),
  doc_ref         text not null,
  amount          numeric not null check (amount > 0),
  posted_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  posted_at       timestamptz not null default now()
);
create index if not exists acc_payment_posting_doc_idx on acc_payment_posting (company, doc_kind, doc_ref);
create index if not exists acc_payment_posting_ref_idx on acc_payment_posting (payment_ref);
