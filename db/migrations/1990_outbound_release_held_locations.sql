-- A release leaves out stock in held or unavailable locations. Such
-- locations are few among a warehouse's many: found by this index, the
-- release no longer reads every location to learn which ones they are.
create index if not exists location_pick_held_idx on location (warehouse, location)
  where pick_hold = 'Y' or status <> 'AVAIL';
