-- System putaway looks for a warehouse's first free location in zone and
-- location order: walked in that order it stops at the first one with room,
-- instead of weighing every location of the warehouse for each pallet.
create index if not exists location_zone_location_idx on location (warehouse, zone, location);
