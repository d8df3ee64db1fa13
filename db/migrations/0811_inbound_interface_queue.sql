-- Interface exports queued for clients whose export method is "QUEUE": the
-- queue row is the export's only output here; the interface queue sends it.
create table interface_queue (
  queue_id     bigint generated always as identity primary key,
  file_prefix  text,
  export_type  text not null,
  client       text not null,
  key1         text,
  key2         text,
  key3         text,
  caller       text,
  status       text not null default 'WAITING',
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now()
);
create index interface_queue_status_idx on interface_queue (status, created_at);
