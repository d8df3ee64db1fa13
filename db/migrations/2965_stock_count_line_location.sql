-- A count's lines of one location found by their count and location: the
-- count entry screen reads them on every location chosen and every line
-- clicked, and the count's own index names the aisle before the location.
create index if not exists stock_count_line_location_idx on stock_count_line (stocktake_ref, location);
