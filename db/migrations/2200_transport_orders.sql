-- Transport orders kept on their own screen: a client's job from a pickup
-- point to a delivery point with shipping data and charged requirement lines,
-- besides the transport orders that carry a sales order or a truck load.
-- One status set for every transport order: "DATA ENTRY" (new), "WAITING"
-- (released), "IN PROGRESS" (its document printed), "DELIVERED" (confirmed);
-- the first three are the open ones.

-- A transport order entered by hand carries neither a sales order nor a load.
alter table sales_transport_order drop constraint if exists sales_transport_order_carries;

update sales_transport_order set status = 'DATA ENTRY' where status = 'OPEN';
alter table sales_transport_order alter column status set default 'DATA ENTRY';
alter table sales_transport_order drop constraint if exists sales_transport_order_status_check;
alter table sales_transport_order add constraint sales_transport_order_status_check
  check (status in ('DATA ENTRY', 'WAITING', 'IN PROGRESS', 'DELIVERED'));

alter table sales_transport_order
  add column if not exists order_type         text,
  add column if not exists order_date         date not null default current_date,
  add column if not exists client_ref         text,
  add column if not exists src_code           text,
  add column if not exists src_name           text,
  add column if not exists src_address1       text,
  add column if not exists src_address2       text,
  add column if not exists src_address3       text,
  add column if not exists src_town           text,
  add column if not exists src_state          text,
  add column if not exists src_country        text,
  add column if not exists src_postcode       text,
  add column if not exists src_phone          text,
  add column if not exists src_contact        text,
  add column if not exists dest_code          text,
  add column if not exists dest_name          text,
  add column if not exists dest_address1      text,
  add column if not exists dest_address2      text,
  add column if not exists dest_address3      text,
  add column if not exists dest_town          text,
  add column if not exists dest_state         text,
  add column if not exists dest_country       text,
  add column if not exists dest_postcode      text,
  add column if not exists dest_phone         text,
  add column if not exists dest_contact       text,
  add column if not exists ship_mode          text,
  add column if not exists vehicle_no         text,
  add column if not exists driver             text,
  add column if not exists vessel_name        text,
  add column if not exists voyage_no          text,
  add column if not exists bill_lading        text,
  add column if not exists awb                text,
  add column if not exists hawb               text,
  add column if not exists eta_date           date,
  add column if not exists ship_instruction   text,
  add column if not exists delivery_type      text,
  add column if not exists delivery_priority  text,
  add column if not exists labor_flag         text not null default 'N' check (labor_flag in ('Y', 'N')),
  add column if not exists total_amount       numeric not null default 0,
  add column if not exists gst_amount         numeric not null default 0,
  add column if not exists trip_ref           text,
  add column if not exists released_by        text,
  add column if not exists released_at        timestamptz;

-- The load and unload points of a client: named addresses that fill a
-- transport order's pickup and delivery.
create table if not exists transport_point (
  client      text not null,
  point_code  text not null,
  primary key (client, point_code)
);
alter table transport_point
  add column if not exists point_name      text not null default '',
  add column if not exists address1        text,
  add column if not exists address2        text,
  add column if not exists address3        text,
  add column if not exists town            text,
  add column if not exists state           text,
  add column if not exists country         text,
  add column if not exists post_code       text,
  add column if not exists phone           text,
  add column if not exists contact_person  text,
  add column if not exists created_by      text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at      timestamptz not null default now(),
  add column if not exists updated_by      text,
  add column if not exists updated_at      timestamptz;

-- The requirement lines of a transport order: a billable service with its
-- quantity, goods measures, container and price; amount, GST and volume are
-- computed by the database when the line is saved.
create table if not exists transport_order_line (
  client           text not null,
  transport_order  text not null,
  line_no          integer not null,
  primary key (client, transport_order, line_no),
  foreign key (client, transport_order) references sales_transport_order (client, transport_order)
    on update cascade on delete cascade
);
alter table transport_order_line
  add column if not exists billing_group     text not null,
  add column if not exists bill_code         text not null,
  add column if not exists bill_description  text,
  add column if not exists qty               numeric not null default 0 check (qty >= 0),
  add column if not exists height            numeric check (height >= 0),
  add column if not exists depth             numeric check (depth >= 0),
  add column if not exists width             numeric check (width >= 0),
  add column if not exists volume            numeric not null default 0,
  add column if not exists weight            numeric check (weight >= 0),
  add column if not exists container_no      text,
  add column if not exists vehicle_no        text,
  add column if not exists container_type    text,
  add column if not exists uom               text,
  add column if not exists unit_price        numeric not null default 0 check (unit_price >= 0),
  add column if not exists gst_rate          numeric not null default 0 check (gst_rate >= 0 and gst_rate <= 100),
  add column if not exists amount            numeric not null default 0,
  add column if not exists gst_amount        numeric not null default 0,
  add column if not exists line_status       text not null default 'WAITING',
  add column if not exists created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at        timestamptz not null default now(),
  add column if not exists updated_by        text,
  add column if not exists updated_at        timestamptz;

-- Fleet jobs: every assignment of a truck, a driver and a window to a
-- transport order, the latest of which the order itself carries.
create table if not exists fleet_job_assignment (
  assignment_id    bigserial primary key,
  client           text not null,
  transport_order  text not null,
  foreign key (client, transport_order) references sales_transport_order (client, transport_order)
    on update cascade on delete cascade
);
alter table fleet_job_assignment
  add column if not exists vehicle_no   text,
  add column if not exists driver       text,
  add column if not exists etd_date     date,
  add column if not exists etd_time     text,
  add column if not exists eta_date     date,
  add column if not exists eta_time     text,
  add column if not exists assigned_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists assigned_at  timestamptz not null default now();
create index if not exists fleet_job_assignment_order_idx on fleet_job_assignment (client, transport_order);
create index if not exists sales_transport_order_vehicle_idx on sales_transport_order (vehicle_no) where vehicle_no is not null;
