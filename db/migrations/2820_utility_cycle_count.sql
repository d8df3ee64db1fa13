-- Count frequencies per pair of movement class and value class, per client,
-- as the tool box's cycle count set-up keeps them, with the work days of a
-- count period.
create table if not exists cycle_count_frequency (
  client          text not null references client_master (client) on update cascade on delete cascade,
  movement_class  text not null,
  value_class     text not null,
  frequency       integer not null check (frequency >= 0),
  work_days       integer not null check (work_days > 0),
  updated_by      text,
  updated_at      timestamptz not null default now(),
  primary key (client, movement_class, value_class)
);
