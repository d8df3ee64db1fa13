-- The columns that name each kind of master record (a client, customer,
-- item, supplier, location, warehouse or entity), as the delete checks read
-- them: kept here by master_reference_refresh() on every load rather than
-- read from the catalogue on every delete (db/procedures/master/00_common.sql).
create table if not exists master_reference_column (
  master       text not null,
  table_name   text not null,
  code_column  text not null,
  scope_column text,
  scope_table  text,
  scope_join   text,
  self_column  text,
  key_columns  text not null,
  primary key (master, table_name, code_column)
);
