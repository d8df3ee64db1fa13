-- The methods of the manual interface screen: a file a client sends is loaded
-- into the interface workspace and processed by the method's procedure
-- (list "UPLOAD"), or the method's procedure answers the rows of a file for a
-- client (list "EXPORT"). A method of kind "UDF" names a user-defined export.
create table if not exists interface_method (
  method_code  text primary key check (method_code = upper(trim(method_code)) and method_code not in ('UPLOAD', 'EXPORT')),
  list_kind    text not null check (list_kind in ('UPLOAD', 'EXPORT')),
  method_kind  text not null default 'STD' check (method_kind in ('STD', 'UDF')),
  description  text not null default '',
  file_type    text not null default 'TEXT',
  upload_file  text not null default '',
  proc_name    text check (proc_name ~ '^[a-z_][a-z0-9_]*$'),
  seq_no       integer not null default 0
);

-- The fields of a method's file, as the screen shows them.
create table if not exists interface_method_field (
  method_code  text not null references interface_method (method_code) on update cascade on delete cascade,
  seq_no       integer not null,
  field_name   text not null,
  field_type   text not null default 'TEXT',
  field_size   integer,
  remark       text not null default '',
  primary key (method_code, seq_no)
);

-- The values a user last gave to the selection criteria of a user-defined
-- export, per slot.
create table if not exists udf_export_select_value (
  export_name  text not null,
  slot_no      integer not null check (slot_no between 1 and 10),
  user_id      text not null,
  select_value text,
  updated_at   timestamptz not null default now(),
  primary key (export_name, slot_no, user_id)
);

insert into secret_table (table_name) values ('interface_method') on conflict do nothing;

-- A data source for user-defined exports: the stock of each client by item,
-- status and warehouse.
create or replace view view_client_stock as
  select s.client, s.warehouse, s.item_no, p.description, s.stock_status, s.lot_no, s.expiry_date,
         sum(s.qty) as qty, sum(s.qty_reserved) as qty_reserved
    from stock s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
   group by s.client, s.warehouse, s.item_no, p.description, s.stock_status, s.lot_no, s.expiry_date;

-- The move rows a workbook brought for the warehouse move tool, as read:
-- columns 1 to 10 and 12 to 14 of the sheet and the new warehouse.
create table if not exists whse_move_import_line (
  line_id        bigint generated always as identity primary key,
  col01 text, col02 text, col03 text, col04 text,
  new_warehouse  text not null,
  col05 text, col06 text, col07 text, col08 text, col09 text, col10 text,
  col12 text, col13 text, col14 text,
  imported_by    text not null,
  imported_at    timestamptz not null default now()
);
