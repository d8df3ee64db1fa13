-- Billing companies completed: remark, document reference group, GST rate and
-- the logo (the registration numbers and the trading currency are reg_no,
-- tax_reg_no and currency; the view company_master, which the logo upload
-- names, is made with the procedures). Company contacts, dated tax rates, and the fixed asset register.

alter table company
  add column if not exists remark     text,
  add column if not exists seq_group  text,
  add column if not exists gst_rate   numeric,
  add column if not exists logo       bytea;

create table if not exists acc_company_contact (
  company        text not null references company (company) on update cascade on delete cascade,
  contact_name   text not null,
  contact_title  text,
  did            text,
  email          text,
  birthday       text,
  spouse_name    text,
  remark         text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (company, contact_name)
);

-- A company's tax rate of a tax type from a date on (percent).
create table if not exists acc_tax_rate (
  company     text not null references company (company) on update cascade on delete cascade,
  tax_type    text not null,
  valid_from  date not null,
  tax_rate    numeric not null check (tax_rate >= 0),
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now(),
  updated_by  text,
  updated_at  timestamptz,
  primary key (company, tax_type, valid_from)
);

-- Fixed assets of a company. book_value is the value left after the
-- depreciation so far (at first the residual value entered); fy_code the
-- financial year of the last depreciation.
create table if not exists acc_fixed_asset (
  company              text not null references company (company) on update cascade,
  asset_id             text not null,
  asset_descr          text not null,
  asset_group          text,
  department           text,
  purchase_date        date,
  purchase_value       numeric not null check (purchase_value > 0),
  book_value           numeric not null check (book_value >= 0),
  depreciation_method  text,
  depreciation_period  numeric check (depreciation_period >= 0),
  depreciation_rate    numeric check (depreciation_rate >= 0),
  depreciation_amount  numeric check (depreciation_amount >= 0),
  location             text,
  fy_code              text,
  created_by           text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at           timestamptz not null default now(),
  updated_by           text,
  updated_at           timestamptz,
  primary key (company, asset_id)
);

-- Depreciation of an asset, one row per financial year.
create table if not exists acc_asset_depreciation (
  company      text not null,
  asset_id     text not null,
  fy_code      text not null,
  amount       numeric not null,
  book_before  numeric not null,
  book_after   numeric not null,
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  primary key (company, asset_id, fy_code),
  foreign key (company, asset_id) references acc_fixed_asset (company, asset_id) on update cascade on delete cascade
);

-- Exchange rates as the set-up screen keeps them: the rate is quoted for a
-- base unit of the foreign currency (rate stays the rate of one unit).
alter table exchange_rate
  add column if not exists base_unit  numeric not null default 1 check (base_unit > 0),
  add column if not exists remark     text;
