-- Service quotations (billing contracts of a billing company with one client),
-- their service lines with the billing rules, the rate tiers of each line and
-- the numbered terms; and the bill codes (transaction codes) the lines charge.
-- The billing computation prices a client's period from its "ACTIVE"
-- quotation whose validity covers the period. Money and quantities are numeric.

-- Bill codes of a billing company: "AR" codes are charged to clients, "AP"
-- codes are costs. bill_type is the service type a code usually bills
-- ("STORAGE", "SYSTEM", "ADHOC", "FIXED", "FLAT", "TRANSPORT"), blank for any.
create table if not exists acc_trx_code (
  company      text not null references company (company),
  trx_code     text not null,
  trx_type     text not null default 'AR' check (trx_type in ('AR', 'AP')),
  trx_descr    text not null,
  tax_type     text,
  bill_type    text,
  gl_account   text,
  active_flag  text not null default 'Y' check (active_flag in ('Y', 'N')),
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (company, trx_code)
);

-- Quotation header. status: "DATA ENTRY" (new), "WAITING" (amendable, not yet
-- in force), "ACTIVE" (in force from valid_from to valid_till; activated by
-- activated_by under the authorisation of authorised_by), "CLOSED" (ended).
-- Below access level 50 only "DATA ENTRY" and "WAITING" quotations change.
-- min_total: the least total a billing reference of this quotation is billed
-- (null: none).
create table if not exists acc_service_quotation (
  company         text not null references company (company),
  quotation_no    text not null,
  client          text not null references client_master (client),
  quote_date      date not null default current_date,
  valid_from      date not null default current_date,
  valid_till      date not null default current_date,
  status          text not null default 'DATA ENTRY'
                  check (status in ('DATA ENTRY', 'WAITING', 'ACTIVE', 'CLOSED')),
  currency        text,
  payment_term    text,
  street          text,
  building        text,
  street3         text,
  city            text,
  state           text,
  country         text,
  post_code       text,
  phone           text,
  fax             text,
  contact_person  text,
  remark          text,
  remark2         text,
  min_total       numeric check (min_total is null or min_total >= 0),
  activated_by    text,
  authorised_by   text,
  activated_at    timestamptz,
  closed_by       text,
  closed_at       timestamptz,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz,
  primary key (company, quotation_no),
  check (valid_from <= valid_till)
);
create index if not exists acc_service_quotation_client_idx
  on acc_service_quotation (client, status, valid_from, valid_till);

-- Service line: one bill code charged under a billing group and how it is
-- measured. bill_type is the service type ("ADHOC", "FIXED", "FLAT",
-- "TRANSPORT", "SYSTEM", "STORAGE"); billing_method ("UNIT", "ORDERLINE",
-- "DELIVERY", "RECEIPT", "AREA", "VOLUME", "WEIGHT", "REVENUE TON") with
-- billing_uom says what a quantity counts; billing_period ("DAILY",
-- "MONTHLY", "AWEEKLY", "AMONTHLY"...) and next_compute when it is billed;
-- min_charge the least amount a computation of the line bills;
-- free_method ("NA" or a "FREE DAYS" code) with free_period the free days;
-- billing_factor multiplies the quantity (area, volume, weight methods;
-- 1 otherwise); prorate_method ("NA", "DAYS", "HALF_MTH") how a part month
-- of a monthly period counts; whse_task the warehouse task a "SYSTEM" line
-- counts; trx_date_type "ACTUAL" or "PLANNED" dates; surcharge "Y"/"N".
create table if not exists acc_service_quotation_detail (
  company            text not null,
  quotation_no       text not null,
  line_no            integer not null check (line_no > 0),
  client             text not null,
  billing_group      text not null,
  bill_code          text not null,
  description        text,
  bill_type          text not null,
  billing_period     text,
  billing_method     text,
  billing_uom        text,
  min_charge         numeric check (min_charge is null or min_charge >= 0),
  free_method        text not null default 'NA',
  free_period        numeric check (free_period is null or free_period >= 0),
  billing_factor     numeric not null default 1 check (billing_factor > 0),
  whse_task          text,
  calculate_method   text,
  trx_date_type      text not null default 'ACTUAL',
  next_compute       date,
  prorate_method     text not null default 'NA',
  rate_method        text,
  min_storage_day    numeric check (min_storage_day is null or min_storage_day >= 0),
  min_charge_option  text,
  ship_mode          text,
  region             text,
  tax_type           text,
  work_unit          numeric not null default 1,
  whse_cost_group    text,
  surcharge          text not null default 'N' check (surcharge in ('Y', 'N')),
  created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at         timestamptz not null default now(),
  updated_by         text,
  updated_at         timestamptz,
  primary key (company, quotation_no, line_no),
  foreign key (company, quotation_no) references acc_service_quotation (company, quotation_no) on delete cascade,
  foreign key (company, bill_code) references acc_trx_code (company, trx_code)
);

-- Rate tier of a service line, per grade ("NON-BONDED", "BONDED") and order
-- type ('' = every order type; "SYSTEM" lines may price order types apart).
-- A tier applies to quantities above range_from up to range_to; 99999999 is
-- the open end. Either unit_rate (per unit) or fixed_amount (once for the
-- tier) prices it; percent_price of price_type prices it as a percent of an
-- item price instead.
create table if not exists acc_service_quotation_rate (
  company        text not null,
  quotation_no   text not null,
  line_no        integer not null,
  grade_type     text not null default 'NON-BONDED',
  order_type     text not null default '',
  range_from     numeric not null default 0 check (range_from >= 0),
  range_to       numeric not null default 99999999,
  unit_rate      numeric check (unit_rate is null or unit_rate >= 0),
  fixed_amount   numeric check (fixed_amount is null or fixed_amount >= 0),
  percent_price  numeric check (percent_price is null or percent_price >= 0),
  price_type     text,
  bill_code      text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (company, quotation_no, line_no, grade_type, order_type, range_from),
  foreign key (company, quotation_no, line_no)
    references acc_service_quotation_detail (company, quotation_no, line_no) on delete cascade,
  check (range_to > range_from)
);

-- Numbered terms and conditions of a quotation.
create table if not exists acc_service_quotation_term (
  company       text not null,
  quotation_no  text not null,
  term_line     integer not null check (term_line > 0),
  term_text     text not null,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (company, quotation_no, term_line),
  foreign key (company, quotation_no) references acc_service_quotation (company, quotation_no) on delete cascade
);

-- Activation authorisations already taken, so one authorisation activates once.
create table if not exists acc_quotation_authorisation_use (
  log_id        bigint primary key,
  company       text not null,
  quotation_no  text not null,
  used_at       timestamptz not null default now()
);

-- Which billing methods a service type offers and which billing units each
-- method counts in ("acc_service_bill_uom_get" and the "BILL_UOM" lookup).
create table if not exists acc_service_bill_uom (
  bill_type       text not null,
  billing_method  text not null,
  bill_uom        text not null,
  seq_no          integer not null default 0,
  primary key (bill_type, billing_method, bill_uom)
);
