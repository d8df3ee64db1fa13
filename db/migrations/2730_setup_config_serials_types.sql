-- The configuration screen's setup tables: document serials (the numbering
-- counters themselves), order types with their recurrence and allocation
-- priority, task priorities and the device registry.

-- A serial may be kept for one order type of a document type: its counter
-- row is keyed "<document type>|<order type>" in seq_code, with the order
-- type also in order_type ('' for the serial of the whole document type).
-- The alpha letter stands between the prefix and the digits; number_length
-- stays the number of digits.
alter table last_number_counter
  add column if not exists order_type text not null default '',
  add column if not exists alpha      text not null default '',
  add column if not exists remark     text;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'last_number_counter_alpha_check') then
    alter table last_number_counter
      add constraint last_number_counter_alpha_check check (alpha ~ '^[A-Z]?$');
  end if;
  if not exists (select 1 from pg_constraint where conname = 'last_number_counter_order_type_check') then
    alter table last_number_counter
      add constraint last_number_counter_order_type_check
      check (order_type = '' or seq_code like '%|' || order_type);
  end if;
end $$;

-- Order types: recurrence (days Monday to Sunday, weeks 1 to 4 of the month,
-- months January to December) and, for receipts, an allocation priority.
alter table order_type
  add column if not exists regular        text not null default 'N',
  add column if not exists day_1          text not null default 'N',
  add column if not exists day_2          text not null default 'N',
  add column if not exists day_3          text not null default 'N',
  add column if not exists day_4          text not null default 'N',
  add column if not exists day_5          text not null default 'N',
  add column if not exists day_6          text not null default 'N',
  add column if not exists day_7          text not null default 'N',
  add column if not exists week_1         text not null default 'N',
  add column if not exists week_2         text not null default 'N',
  add column if not exists week_3         text not null default 'N',
  add column if not exists week_4         text not null default 'N',
  add column if not exists month_1        text not null default 'N',
  add column if not exists month_2        text not null default 'N',
  add column if not exists month_3        text not null default 'N',
  add column if not exists month_4        text not null default 'N',
  add column if not exists month_5        text not null default 'N',
  add column if not exists month_6        text not null default 'N',
  add column if not exists month_7        text not null default 'N',
  add column if not exists month_8        text not null default 'N',
  add column if not exists month_9        text not null default 'N',
  add column if not exists month_10       text not null default 'N',
  add column if not exists month_11       text not null default 'N',
  add column if not exists month_12       text not null default 'N',
  add column if not exists allocation_seq integer check (allocation_seq between 1 and 99),
  add column if not exists updated_by     text,
  add column if not exists updated_at     timestamptz;

-- The priority of each task type of a movement type (S putaway, P pick,
-- R replenishment, T transfer, C count, V value-added service).
create table if not exists task_priority (
  movement_type     text not null,
  task_type         text not null,
  task_description  text,
  priority          integer not null default 0 check (priority between 0 and 99),
  updated_by        text,
  updated_at        timestamptz,
  primary key (movement_type, task_type)
);

-- Registered handheld devices.
create table if not exists device_registry (
  device_id    text primary key,
  device_name  text,
  device_type  text not null default 'RF_PDA',
  created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at   timestamptz not null default now(),
  updated_by   text,
  updated_at   timestamptz
);
