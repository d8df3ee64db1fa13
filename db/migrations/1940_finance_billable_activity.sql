-- Billing of logistics services: billing references of a client with their
-- billable activities, the debit notes made from them, job costs and job
-- rates of outside providers, warehouse operation costs and bank accounts.

-- A billing reference groups a client's billable activities of one period.
-- status: WAITING (open: computed, entered, closed) or CLOSED.
create table if not exists acc_billing_reference (
  client           text not null references client_master (client) on update cascade,
  bill_ref         text not null,
  company          text references company (company) on update cascade,
  date_from        date,
  date_to          date,
  status           text not null default 'WAITING' check (status in ('WAITING', 'CLOSED')),
  debit_note       text,
  closed_by        text,
  closed_at        timestamptz,
  reopened_by      text,
  reopen_authoriser text,
  reopened_at      timestamptz,
  created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at       timestamptz not null default now(),
  primary key (client, bill_ref)
);

-- One billable activity line of a billing reference. source: the service
-- type that computed it ("STORAGE", "SYSTEM", "ADHOC", "FIXED", "TRANSPORT",
-- "RECEIPT", "SALESORDER") or "MANUAL". A line is billed once: debit_note
-- set by the debit note that bills it.
create table if not exists acc_billable_activity (
  activity_id     bigint generated always as identity primary key,
  client          text not null,
  bill_ref        text not null,
  line_no         integer not null check (line_no > 0),
  source          text not null,
  doc_ref         text,
  trx_date        date,
  billing_group   text,
  bill_code       text,
  description     text,
  bill_uom        text,
  bill_qty        numeric not null default 0,
  currency        text,
  unit_rate       numeric not null default 0,
  amount          numeric not null default 0,
  item_no         text,
  unit_uom        text,
  unit_qty        numeric,
  grade           text,
  selected        text not null default 'N' check (selected in ('Y', 'N')),
  debit_note      text,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  unique (client, bill_ref, line_no),
  foreign key (client, bill_ref) references acc_billing_reference (client, bill_ref) on update cascade on delete cascade
);
create index if not exists acc_billable_activity_doc_idx on acc_billable_activity (client, source, doc_ref);

-- Which service types of a client were computed for which period, so that a
-- period is never billed twice without the user's say.
create table if not exists acc_billing_computation (
  client        text not null,
  bill_ref      text not null,
  service_type  text not null,
  date_from     date not null,
  date_to       date not null,
  lines         integer not null default 0,
  computed_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  computed_at   timestamptz not null default now(),
  primary key (client, bill_ref, service_type, date_from),
  foreign key (client, bill_ref) references acc_billing_reference (client, bill_ref) on update cascade on delete cascade
);

-- Authorisations used to reopen a billing reference (each once).
create table if not exists acc_bill_ref_reopen_use (
  log_id    bigint primary key,
  client    text not null,
  bill_ref  text not null,
  used_at   timestamptz not null default now()
);

-- Debit notes: the header with its totals and the lines. The accounting
-- screens complete them (posting, payment, credit notes).
create table if not exists acc_debit_note (
  company        text not null references company (company) on update cascade,
  debit_note     text not null,
  client         text not null,
  bill_ref       text,
  dn_date        date not null default current_date,
  bill_to        text,
  currency       text,
  status         text not null default 'DATA ENTRY',
  total_amount   numeric not null default 0,
  total_tax      numeric not null default 0,
  grand_total    numeric not null default 0,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (company, debit_note)
);
create unique index if not exists acc_debit_note_no_idx on acc_debit_note (debit_note);

create table if not exists acc_debit_note_line (
  company        text not null,
  debit_note     text not null,
  line_no        integer not null check (line_no > 0),
  bill_code      text,
  description    text,
  uom            text,
  qty            numeric not null default 0,
  unit_rate      numeric not null default 0,
  amount         numeric not null default 0,
  tax_rate       numeric not null default 0,
  tax_amount     numeric not null default 0,
  activity_id    bigint,
  primary key (company, debit_note, line_no),
  foreign key (company, debit_note) references acc_debit_note (company, debit_note) on update cascade on delete cascade
);

-- Job costing: what outside providers charge for one inbound or outbound job.
create table if not exists job_cost_detail (
  client          text not null,
  job_type        text not null check (job_type in ('INBOUND', 'OUTBOUND')),
  job_no          text not null,
  line_no         integer not null check (line_no > 0),
  job_date        date,
  service_code    text,
  service_provider text,
  uom             text,
  qty             numeric not null default 0,
  unit_rate       numeric not null default 0,
  amount          numeric not null default 0,
  tax_rate        numeric not null default 0,
  tax             numeric not null default 0,
  invoice_no      text,
  invoice_date    date,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (client, job_type, job_no, line_no)
);

-- A client's job rates: a unit rate per service, provider and unit until a date.
create table if not exists job_rate_detail (
  client           text not null,
  line_no          integer not null check (line_no > 0),
  service_code     text,
  service_provider text,
  uom              text,
  unit_rate        numeric not null default 0,
  valid_from       date,
  valid_till       date,
  created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at       timestamptz not null default now(),
  updated_by       text,
  updated_at       timestamptz,
  primary key (client, line_no)
);

-- Warehouse operation costs: per warehouse and year ("WAREHOUSE") or zone
-- ("COSTING"), one amount (and a simulation amount) per cost item.
create table if not exists warehouse_cost (
  warehouse        text not null references warehouse (warehouse) on update cascade,
  cost_kind        text not null check (cost_kind in ('WAREHOUSE', 'COSTING')),
  year_zone        text not null,
  whse_cost_code   text not null,
  whse_cost_descr  text,
  whse_cost_group  text,
  amount           numeric not null default 0,
  simulation       numeric,
  updated_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  updated_at       timestamptz not null default now(),
  primary key (warehouse, cost_kind, year_zone, whse_cost_code)
);

-- What the calculator works from: the storage facts of a warehouse.
create table if not exists warehouse_cost_profile (
  warehouse       text primary key references warehouse (warehouse) on update cascade,
  warehouse_area  numeric,
  num_pallet      numeric,
  usage_percent   numeric,
  pallet_height   numeric,
  pallet_depth    numeric,
  pallet_width    numeric
);

-- A billing company's bank accounts.
create table if not exists acc_bank_account (
  company     text not null references company (company) on update cascade,
  bank_code   text not null,
  acct_no     text not null,
  currency    text,
  amount      numeric not null default 0,
  primary key (company, bank_code, acct_no)
);

-- One priced charge line as the computations hand it to the billing reference.
do $$ begin
  if not exists (select 1 from pg_type where typname = 'acc_charge_line') then
    create type acc_charge_line as (
      source        text,
      doc_ref       text,
      trx_date      date,
      billing_group text,
      bill_code     text,
      description   text,
      bill_uom      text,
      bill_qty      numeric,
      unit_rate     numeric,
      amount        numeric,
      item_no       text,
      unit_uom      text,
      unit_qty      numeric,
      grade         text
    );
  end if;
end $$;

-- Closing stock of a client's items on a day, as the last computation of
-- system services recorded it.
create table if not exists acc_stock_closing (
  client        text not null,
  item_no       text not null,
  closing_date  date not null,
  qty           numeric not null default 0,
  pallets       integer not null default 0,
  computed_at   timestamptz not null default now(),
  primary key (client, item_no, closing_date)
);
