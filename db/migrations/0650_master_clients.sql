-- Clients, customers and suppliers: what their maintenance screens keep beyond
-- the party tables the pickers made. Conventions: docs/database.md.

-- Delivery addresses: a second e-mail, a free instruction, a map file and the
-- despatch grid that sales order entry reads.
alter table customer_delivery
  add column if not exists email2         text,
  add column if not exists instruction    text,
  add column if not exists map_filename   text,
  add column if not exists despatch_grid  text;

-- Special instructions of a customer, each under its own reference; the one
-- updated last is the one in force. Closing keeps the row ("CLOSED").
create table delivery_instruction (
  client        text not null,
  customer      text not null,
  reference     text not null,
  valid_till    date,
  task_type     text not null default 'PICKING',
  instruction   text,
  status        text not null default 'ACTIVE',
  created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at    timestamptz not null default now(),
  updated_by    text,
  updated_at    timestamptz,
  primary key (client, customer, reference),
  foreign key (client, customer) references customer_master (client, customer) on update cascade on delete cascade
);

-- The parameters that exist in each parameter group of the client, customer
-- and company tables, with their value type ("BOOLEAN", "NUMERIC", "TEXT" ...).
-- proc_purpose: the value names a procedure, saved only when the allow-list
-- passes it for that purpose.
create table client_parameter_def (
  param_group   text not null,
  param_code    text not null,
  param_desc    text,
  value_type    text not null default 'TEXT',
  proc_purpose  text,
  seq_no        integer not null default 0,
  primary key (param_group, param_code)
);

-- The value type a stored parameter row was saved with.
alter table client_parameter
  add column if not exists value_type text;

create index if not exists customer_master_client_name_idx on customer_master (client, customer_name);
-- The customer list by code prefix (like 'A%') whatever the database's collation.
create index if not exists customer_master_code_prefix_idx on customer_master (client, customer text_pattern_ops);
