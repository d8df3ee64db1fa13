-- What the ERP relabelling booked: one row per pallet record and quantity
-- relabelled for a material-document line.
create table sap_relabel_booking (
  booking_id   bigint generated always as identity primary key,
  client       text not null,
  mat_doc      text not null,
  line_no      integer not null,
  stock_id     bigint not null,
  new_stock_id bigint,
  pallet_no    text,
  qty          numeric not null check (qty > 0),
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  foreign key (client, mat_doc, line_no) references sap_material_document_line (client, mat_doc, line_no) on update cascade
);
insert into secret_table (table_name) values ('sap_relabel_booking') on conflict do nothing;
