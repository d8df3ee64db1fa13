-- The double-entry ledger of basic accounting: general-ledger (GL) codes,
-- transaction codes mapped to a debit and a credit GL code, financial years
-- with their opening balances, journal entries (balanced GL lines per posted
-- document), the open receivable and payable items that payments settle, bank
-- accounts with their balance, and the trade partners of a billing company.
-- Money is numeric throughout. The posting helpers are in
-- db/procedures/finance/ledger.sql.

-- GL codes belong to no company.
create table if not exists acc_gl_code (
  gl_code       text primary key,
  descr         text,
  account_type  text not null check (account_type in ('ASSETS_CURRENT', 'ASSETS_FIXED', 'LIABILITY', 'CAPITAL',
                                                      'EXPENSES', 'INCOMES')),
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz
);

-- A transaction code posts its amount to its debit GL code and its credit GL
-- code (an "AR" code usually debits the receivable account, an "AP" code
-- credits the payable account).
alter table acc_trx_code
  add column if not exists debit_gl  text references acc_gl_code (gl_code) on update cascade,
  add column if not exists credit_gl text references acc_gl_code (gl_code) on update cascade;

-- Financial years: "OPEN" takes postings dated within it; "CLOSED" takes none.
-- processed_at: the last time its GL balances were computed.
create table if not exists acc_financial_year (
  company       text not null references company (company) on update cascade,
  fy_code       text not null,
  start_date    date not null,
  end_date      date not null,
  status        text not null default 'OPEN' check (status in ('OPEN', 'CLOSED')),
  processed_by  text,
  processed_at  timestamptz,
  closed_by     text,
  closed_at     timestamptz,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (company, fy_code),
  check (end_date >= start_date)
);

-- Opening balance of a GL code in a financial year: positive is a debit,
-- negative a credit (liability and capital accounts are entered negative).
create table if not exists acc_gl_opening (
  company     text not null,
  fy_code     text not null,
  gl_code     text not null references acc_gl_code (gl_code) on update cascade,
  amount      numeric not null default 0,
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now(),
  updated_by  text,
  updated_at  timestamptz,
  primary key (company, fy_code, gl_code),
  foreign key (company, fy_code) references acc_financial_year (company, fy_code) on update cascade on delete cascade
);

-- GL balances of a financial year as its processing last computed them:
-- opening, the year's debits and credits, closing (opening + debit - credit).
create table if not exists acc_gl_balance (
  company     text not null,
  fy_code     text not null,
  gl_code     text not null references acc_gl_code (gl_code) on update cascade,
  opening     numeric not null default 0,
  debit       numeric not null default 0,
  credit      numeric not null default 0,
  closing     numeric not null default 0,
  primary key (company, fy_code, gl_code),
  foreign key (company, fy_code) references acc_financial_year (company, fy_code) on update cascade on delete cascade
);

-- Journal entries. kind: "POST" (a document posted), "REVERSAL" (the opposite
-- lines of a reversed posting, reversal_of naming it), "SETTLEMENT" (a
-- payment against an open item). A posting is live while its status is
-- "POSTED"; a reversed one is "REVERSED". One live posting per document.
create table if not exists acc_journal (
  journal_id    bigint generated always as identity primary key,
  company       text not null references company (company) on update cascade,
  fy_code       text not null,
  kind          text not null check (kind in ('POST', 'REVERSAL', 'SETTLEMENT')),
  doc_type      text not null,
  doc_no        text not null,
  posting_date  date not null,
  partner       text,
  currency      text,
  descr         text,
  status        text not null default 'POSTED' check (status in ('POSTED', 'REVERSED')),
  reversal_of   bigint references acc_journal (journal_id),
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  foreign key (company, fy_code) references acc_financial_year (company, fy_code) on update cascade
);
create unique index if not exists acc_journal_live_post_idx on acc_journal (company, doc_type, doc_no)
  where kind = 'POST' and status = 'POSTED';
create index if not exists acc_journal_doc_idx on acc_journal (company, doc_type, doc_no);
create index if not exists acc_journal_year_idx on acc_journal (company, fy_code);

-- The GL lines of a journal entry: each a debit or a credit, never both; the
-- debits and credits of one entry are equal (checked at commit).
create table if not exists acc_journal_line (
  journal_id  bigint not null references acc_journal (journal_id) on delete cascade,
  line_no     integer not null check (line_no > 0),
  gl_code     text not null references acc_gl_code (gl_code) on update cascade,
  trx_code    text,
  debit       numeric not null default 0 check (debit >= 0),
  credit      numeric not null default 0 check (credit >= 0),
  primary key (journal_id, line_no),
  check (debit = 0 or credit = 0)
);

-- Open receivable ("AR") and payable ("AP") items: one per posted document,
-- settled by payments up to its amount. control_gl is the receivable or
-- payable account its posting used, which a payment credits or debits.
create table if not exists acc_open_item (
  company      text not null references company (company) on update cascade,
  ledger_type  text not null check (ledger_type in ('AR', 'AP')),
  doc_type     text not null,
  doc_no       text not null,
  partner      text,
  currency     text,
  doc_date     date not null,
  amount       numeric not null check (amount > 0),
  amount_paid  numeric not null default 0 check (amount_paid >= 0),
  status       text not null default 'OUTSTANDING' check (status in ('OUTSTANDING', 'PAID', 'CANCELLED')),
  control_gl   text references acc_gl_code (gl_code) on update cascade,
  journal_id   bigint references acc_journal (journal_id),
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (company, ledger_type, doc_type, doc_no),
  check (amount_paid <= amount),
  check ((status = 'PAID') = (amount_paid = amount) or status = 'CANCELLED')
);
create index if not exists acc_open_item_partner_idx on acc_open_item (company, ledger_type, partner)
  where status = 'OUTSTANDING';

-- Payments and credits applied to open items.
create table if not exists acc_settlement (
  settlement_id  bigint generated always as identity primary key,
  company        text not null,
  ledger_type    text not null,
  doc_type       text not null,
  doc_no         text not null,
  payment_ref    text,
  amount         numeric not null check (amount > 0),
  bank_code      text,
  acct_no        text,
  settle_date    date not null,
  journal_id     bigint references acc_journal (journal_id),
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  foreign key (company, ledger_type, doc_type, doc_no) references acc_open_item (company, ledger_type, doc_type, doc_no)
    on update cascade
);
create index if not exists acc_settlement_item_idx on acc_settlement (company, ledger_type, doc_type, doc_no);
create index if not exists acc_settlement_ref_idx on acc_settlement (company, payment_ref);

-- Bank accounts: their type, the default flag, the GL code that payments
-- through them post to, and the balance (amount).
alter table acc_bank_account
  add column if not exists acct_type     text,
  add column if not exists default_flag  text not null default 'N' check (default_flag in ('Y', 'N')),
  add column if not exists gl_code       text references acc_gl_code (gl_code) on update cascade,
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now(),
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;

-- Trade partners of a billing company: entities it bills ("AR", debtors) or
-- owes ("AP", creditors).
create table if not exists acc_trade_partner (
  company       text not null references company (company) on update cascade,
  partner_id    text not null references entity (entity_code) on update cascade,
  partner_type  text not null,
  payment_term  text,
  currency      text,
  active_flag   text not null default 'Y' check (active_flag in ('Y', 'N')),
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (company, partner_id)
);
