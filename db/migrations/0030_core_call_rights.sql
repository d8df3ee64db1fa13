-- Which menu option (or level) may send each changing procedure: the data of
-- call_refusal() (db/procedures/core/00_identity.sql). Its rows come from
-- db/call_rights.sql, reapplied on every load; a procedure without a row is
-- refused. Conventions: docs/database.md.
create table if not exists call_right (
  proc_name      text    not null,
  -- null: any signed-on user at min_level
  option_name    text,
  min_level      integer not null default 0,
  -- sent by the working login before its binding exists; the procedure checks its own key
  before_binding boolean not null default false
);
create unique index if not exists call_right_key on call_right (proc_name, coalesce(lower(option_name), ''));
