-- The visitor registry: one row per visit of an outside person to the
-- warehouse, from the arrival to the departure. The row ID keys the visit;
-- the visitor ID names the visitor, who may come again.
create table if not exists visitor_visit (
  row_id        bigint generated always as identity primary key,
  visitor_id    text not null,
  visitor_name  text,
  gender        text,
  company_id    text,
  company_name  text,
  address       text,
  state         text,
  country       text,
  post_code     text,
  phone         text,
  fax           text,
  mobile        text,
  email         text,
  vehicle_no    text,
  pass_id       text,
  arrival_date  timestamp(0) not null,
  depart_date   timestamp(0),
  person_visit  text,
  visit_code    text,
  remark        text,
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  check (depart_date is null or depart_date >= arrival_date)
);
create index if not exists visitor_visit_arrival_idx on visitor_visit (arrival_date);
create index if not exists visitor_visit_visitor_idx on visitor_visit (visitor_id, arrival_date);
