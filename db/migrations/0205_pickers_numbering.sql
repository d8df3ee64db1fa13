-- Document numbering: one counter per document series (seq_group) and code.
-- Counters are drawn under a row lock (update ... returning), so two clerks
-- never get the same number.

create table last_number_counter (
  seq_group      text not null,
  seq_code       text not null,
  description    text,
  prefix         text not null default '',
  last_number    bigint not null default 0,
  number_length  integer not null default 8 check (number_length between 1 and 18),
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (seq_group, seq_code)
);

-- Number sources that are a range handed out by a carrier or authority.
create table document_id_range (
  seq_code     text primary key,
  prefix       text not null default '',
  range_from   bigint not null,
  range_to     bigint not null,
  last_used    bigint,
  updated_by   text,
  updated_at   timestamptz,
  check (range_to >= range_from)
);
