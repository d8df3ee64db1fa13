-- Changes of a unit's dimensions or weight, kept until the transactions
-- history has been corrected to them. A unit save records each level whose
-- height, width, depth or weight it changes (old and new values); the history
-- correction carries the pending changes, oldest first, to the receipt lines
-- and stock records of the item in that unit, and marks them done.
create table product_uom_measure_change (
  change_id      bigint generated always as identity primary key,
  client         text not null,
  item_no        text not null,
  packing        text not null,
  old_height     numeric,
  old_width      numeric,
  old_depth      numeric,
  old_weight     numeric,
  new_height     numeric,
  new_width      numeric,
  new_depth      numeric,
  new_weight     numeric,
  changed_by     text not null,
  changed_at     timestamptz not null default now(),
  correction_id  bigint references product_uom_correction (correction_id),
  foreign key (client, item_no) references product_master (client, item_no) on update cascade on delete cascade
);
create index product_uom_measure_change_pending_idx on product_uom_measure_change (client, item_no)
  where correction_id is null;

-- Each accepted authorisation serves one correction.
alter table product_uom_correction add column if not exists authorisation_id bigint unique;
