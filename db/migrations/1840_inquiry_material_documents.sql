-- ERP material documents: documents of the client's ERP that move stock in
-- the warehouse (relabelling of pallets), line by line; the order query lists
-- them and hands a waiting line over to the relabelling screen.
create table if not exists sap_material_document (
  client        text not null references client_master (client) on update cascade,
  mat_doc       text not null,
  doc_date      date not null default current_date,
  move_code     text,
  reference_no  text,
  warehouse     text,
  status        text not null default 'WAITING' check (status in ('WAITING', 'CLOSED')),
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  primary key (client, mat_doc)
);

create table if not exists sap_material_document_line (
  client         text not null,
  mat_doc        text not null,
  line_no        integer not null check (line_no > 0),
  status         text not null default 'WAITING' check (status in ('WAITING', 'PROCESSED', 'CLOSED')),
  item_no        text not null,
  uom            text,
  lot_no         text,
  batch_no       text,
  grade          text,
  qty_processed  numeric not null default 0,
  qty_required   numeric not null check (qty_required > 0),
  move_code      text,
  move_type      text,
  plant          text,
  warehouse      text,
  primary key (client, mat_doc, line_no),
  foreign key (client, mat_doc) references sap_material_document (client, mat_doc) on delete cascade on update cascade
);
