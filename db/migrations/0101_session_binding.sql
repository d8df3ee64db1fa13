-- The binding of a working connection to its signed-on session. A backend is
-- named by its process ID and its start time together, so a process ID that
-- the server hands out again never inherits a binding. Only the database
-- owner reads or writes it (secret_table): user_session_open writes it after
-- the one-time key, the acting-user function reads it.
create table session_binding (
  backend_pid    integer not null,
  backend_start  timestamptz not null,
  session_id     bigint not null references user_session (session_id) on delete cascade,
  bound_at       timestamptz not null default now(),
  primary key (backend_pid, backend_start)
);
create index session_binding_session on session_binding (session_id);

-- A reconnecting working connection proves its session with a key that
-- user_session_open handed out and that changes at every use.
alter table user_session add column if not exists rebind_hash bytea;

insert into secret_table (table_name) values ('session_binding') on conflict do nothing;
