-- The one register of imported files: every file an interface method took in
-- for a client, by content (SHA-256 of its bytes). A content is imported once
-- per client and method, whatever the file was called: the row is written in
-- the same transaction as what the file created, so a crash leaves either both
-- or neither. A failed attempt keeps its row with the outcome "ERROR" and is
-- taken over by a later successful import of the same content.
create table if not exists interface_file_register (
  register_id  bigint generated always as identity primary key,
  client       text not null,
  method       text not null,
  file_name    text not null,
  sha256       text not null check (sha256 ~ '^[0-9a-f]{64}$'),
  outcome      text not null check (outcome in ('IMPORTED', 'ERROR')),
  message      text,
  imported_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  imported_at  timestamptz not null default now(),
  unique (client, method, sha256)
);

-- What the processing of uploaded files tells the user who ran it: one or more
-- rows per processed file. A run clears the user's earlier rows (they stay as
-- history, marked cleared) and reads the rows it left.
create table if not exists interface_upload_msg (
  msg_id       bigint generated always as identity primary key,
  user_id      text not null,
  client       text not null,
  method       text not null,
  file_name    text not null,
  sql_status   integer not null,
  sqlmsg       text,
  sqlmsg2      text,
  cleared      boolean not null default false,
  created_at   timestamptz not null default now()
);
create index if not exists interface_upload_msg_user_idx on interface_upload_msg (user_id, cleared, msg_id);
