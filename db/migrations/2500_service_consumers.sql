-- Customer service, the consumer side: consumers (the end users who own a
-- client's products) with their demography answers, their product warranties
-- with the expiry dates and extensions, the service codes of each department,
-- and the warranty projects of a client's customers with the serial numbers
-- installed under them.

-- A consumer, registered under a client; users see the consumers of the
-- clients their group may work on. The number is issued by the database.
create table if not exists crm_consumer (
  cust_no         text primary key,
  client          text not null references client_master (client) on update cascade,
  nric            text,
  cust_name       text not null,
  block_no        text,
  unit_no         text,
  street          text,
  building        text,
  city            text,
  country         text,
  post_code       text,
  home_phone      text,
  office_phone    text,
  mobile_phone    text,
  pager           text,
  fax             text,
  others          text,
  email           text,
  mail_name       text,
  mail_block      text,
  mail_unit       text,
  mail_street     text,
  mail_building   text,
  mail_city       text,
  mail_country    text,
  mail_post_code  text,
  district        text,
  created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at      timestamptz not null default now(),
  updated_by      text,
  updated_at      timestamptz
);
create unique index if not exists crm_consumer_nric on crm_consumer (client, nric) where nric is not null;
create index if not exists crm_consumer_name on crm_consumer (client, cust_name);
create sequence if not exists crm_consumer_seq;

-- One demography answer of a consumer: the code (a code of the parameter
-- group "CRM_DEMOGRAPHY", itself the parameter group of its allowed values)
-- and the value chosen.
create table if not exists crm_consumer_demography (
  cust_no     text not null references crm_consumer (cust_no) on update cascade on delete cascade,
  code        text not null,
  value       text,
  updated_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  updated_at  timestamptz not null default now(),
  primary key (cust_no, code)
);

-- A product warranty of a consumer for one of a client's items. The labour
-- ("service"), parts and key-component expiry dates are the purchase date
-- plus the product's warranty months; an extension adds a period of months
-- and keeps the extended dates beside them.
create table if not exists crm_warranty (
  client               text not null references client_master (client) on update cascade,
  cust_no              text not null references crm_consumer (cust_no) on update cascade,
  warranty_no          text not null,
  application_no       text,
  item_no              text not null,
  purchase_date        date not null,
  service_expiry       date,
  parts_expiry         date,
  key_expiry           date,
  color                text,
  serial_no            text,
  imei_no              text,
  batch_no             text,
  dealer               text,
  installer            text,
  purpose              text,
  warranty_ext_ref     text,
  warranty_ext_period  text,
  ext_months           integer check (ext_months is null or ext_months > 0),
  service_expiry_ext   date,
  parts_expiry_ext     date,
  key_expiry_ext       date,
  created_by           text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at           timestamptz not null default now(),
  updated_by           text,
  updated_at           timestamptz,
  primary key (client, cust_no, warranty_no),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);
create unique index if not exists crm_warranty_no on crm_warranty (warranty_no);
create index if not exists crm_warranty_item on crm_warranty (client, item_no, serial_no);
create sequence if not exists crm_warranty_seq;

-- The service codes of a department: reported symptoms ("SYMPTOM"),
-- pre-repair observations ("DEFECT") and repair actions ("REPAIR").
create table if not exists crm_service_code (
  code_type     text not null check (code_type in ('SYMPTOM', 'DEFECT', 'REPAIR')),
  department    text not null,
  service_code  text not null,
  description   text,
  seq_no        integer not null default 0,
  active_flag   text not null default 'Y' check (active_flag in ('Y', 'N')),
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (code_type, department, service_code)
);

-- A warranty project of a client's customer: site, contact, commencement
-- date and warranty months. Its status starts at "DATA ENTRY"; only then can
-- the project itself be changed.
create table if not exists pm_project (
  client         text not null references client_master (client) on update cascade,
  project_no     text not null,
  project_name   text not null,
  project_date   date not null default current_date,
  customer       text not null,
  status         text not null default 'DATA ENTRY',
  address1       text,
  address2       text,
  town           text,
  country        text,
  post_code      text,
  contact        text,
  phone          text,
  fax            text,
  mobile         text,
  email          text,
  commence_date  date,
  warranty_mth   integer check (warranty_mth is null or warranty_mth >= 0),
  remark         text check (remark is null or length(remark) <= 255),
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, project_no),
  foreign key (client, customer) references customer_master (client, customer) on update cascade
);
create sequence if not exists pm_project_seq;

-- A unit installed under a project: one serial number of an item, with its
-- warranty-till date and the date it was last serviced.
create table if not exists pm_project_serial (
  client         text not null,
  project_no     text not null,
  item_no        text not null,
  serial_no      text not null,
  qty            numeric not null default 1 check (qty > 0),
  color          text,
  batch_no       text,
  lot_no         text,
  warranty_till  date not null,
  unit_no        text,
  last_serviced  date,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, project_no, item_no, serial_no),
  foreign key (client, project_no) references pm_project (client, project_no) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);
