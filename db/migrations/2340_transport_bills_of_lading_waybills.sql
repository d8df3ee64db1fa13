-- Bills of lading with their packages and freight charges, and the courier
-- packages of a delivery order, each with its carrier's waybill ID.

create table bill_lading (
  bl_no               text primary key check (bl_no = upper(trim(bl_no)) and bl_no <> ''),
  client              text not null,
  sales_order         text,
  consignee           text,
  client_address      text,
  consignee_address   text,
  notify_party        text,
  pre_carriage        text,
  place_receipt       text,
  vessel              text,
  port_loading        text,
  port_discharge      text,
  place_delivery      text,
  freight_payable     text,
  no_of_bl            text,
  delivery_agent_dest text,
  shipped_on_board    text,
  place_of_issue      text,
  date_of_issue       date not null default current_date,
  on_behalf_carrier   text,
  status              text not null default 'DATA ENTRY' check (status in ('DATA ENTRY', 'CLOSED')),
  closed_by           text,
  closed_at           timestamptz,
  created_by          text not null,
  created_at          timestamptz not null default now(),
  updated_by          text,
  updated_at          timestamptz
);
create index bill_lading_client_idx on bill_lading (client, bl_no);

create table bill_lading_detail (
  bl_no          text not null references bill_lading (bl_no) on delete cascade,
  line_no        integer not null,
  marks          text,
  packages_goods text,
  gross_weight   numeric check (gross_weight >= 0),
  volume         numeric check (volume >= 0),
  created_by     text not null,
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (bl_no, line_no)
);

-- A freight charge: revenue tons times rate (exact), or a lump sum; prepaid
-- ("P") or collect ("C").
create table bill_lading_charge (
  bl_no        text not null references bill_lading (bl_no) on delete cascade,
  line_no      integer not null,
  description  text not null,
  revenue_ton  numeric,
  rate         numeric,
  uom          text,
  amount       numeric not null default 0,
  pay_mode     text not null default 'P' check (pay_mode in ('P', 'C')),
  created_by   text not null,
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz,
  primary key (bl_no, line_no)
);

-- The packages of a delivery order that leave with a courier. A carrier's
-- waybill ID belongs to one package only.
create table delivery_package (
  client            text not null,
  order_no          text not null,
  package_no        integer not null check (package_no > 0),
  delivery_order_no text not null references delivery_order (delivery_order_no) on update cascade on delete cascade,
  customer          text,
  carrier           text not null,
  waybill_id        text not null check (waybill_id <> ''),
  waybill_id_last   text,
  weight            numeric check (weight >= 0),
  delete_flag       text not null default 'N' check (delete_flag in ('Y', 'N')),
  created_by        text not null,
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, order_no, package_no)
);
create unique index delivery_package_waybill_idx on delivery_package (carrier, waybill_id);
create index delivery_package_do_idx on delivery_package (delivery_order_no);
