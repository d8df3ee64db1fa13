-- The aisles of a count and the locations of an aisle with their line and
-- counted-line numbers (stock_count_whse_location_get): the warehouse, the
-- aisle (a line without one is the blank aisle), the variance filter and the
-- client of the count, over a small count of two warehouses.
begin;
select plan(11);

select set_config('wms.user_id', 'ADMIN', true);
-- ST-DEMO-01 (CORAL, WH01) has one line: B02-05-3, 40 held, 38 counted.
insert into stock_count_line (stocktake_ref, warehouse, client, item_no, location, aisle, system_qty, count_qty) values
  ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', 'B02-05-4', 'B02', 10, null),
  ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', 'A01-01-1', 'A01', 5, 5),
  ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', 'X-1', null, 1, null),
  ('ST-DEMO-01', 'WH02', 'CORAL', 'CAP-BASIC', 'B02-09-1', 'B02', 3, 4);

-- "code:lines:counted" of each row, in the list's order.
create function pg_temp.rows_of(p_grid text, p_client text, p_ref text, p_warehouse text, p_aisle text,
                                p_variance text)
returns text language sql as $$
  select coalesce(string_agg(r.code || ':' || r.lines || ':' || r.counted, ',' order by r.n), 'none')
    from stock_count_whse_location_get(p_grid, p_client, p_ref, p_warehouse, p_aisle, p_variance)
         with ordinality r(code, lines, counted, n)
$$;

create temp table t_case (label text, grid text, client text, warehouse text, aisle text, variance text, expected text);
insert into t_case values
  ('the aisles of a warehouse, the blank aisle first', 'STOCK_COUNT_AISLE', 'CORAL', 'WH01', null, 'N',
   ':1:0,A01:1:1,B02:2:1'),
  ('the warehouse cleaned', 'STOCK_COUNT_AISLE', 'CORAL', ' wh01 ', null, 'N', ':1:0,A01:1:1,B02:2:1'),
  ('no warehouse: every warehouse''s lines', 'STOCK_COUNT_AISLE', 'CORAL', '', null, 'N', ':1:0,A01:1:1,B02:3:2'),
  ('the aisles with a variance only', 'STOCK_COUNT_AISLE', 'CORAL', 'WH01', null, 'y', 'B02:1:1'),
  ('the grid key in lower case', 'stock_count_aisle', 'CORAL', 'WH01', null, 'N', ':1:0,A01:1:1,B02:2:1'),
  ('the locations of an aisle', 'STOCK_COUNT_LOC', 'CORAL', 'WH01', 'B02', 'N', 'B02-05-3:1:1,B02-05-4:1:0'),
  ('the aisle trimmed', 'STOCK_COUNT_LOC', 'CORAL', 'WH01', ' B02 ', 'N', 'B02-05-3:1:1,B02-05-4:1:0'),
  ('the locations of the blank aisle', 'STOCK_COUNT_LOC', 'CORAL', 'WH01', '', 'N', 'X-1:1:0'),
  ('the locations with a variance in every warehouse', 'STOCK_COUNT_LOC', 'CORAL', null, 'B02', 'Y',
   'B02-05-3:1:1,B02-09-1:1:1'),
  ('another client''s count: nothing', 'STOCK_COUNT_AISLE', 'ACME', 'WH01', null, 'N', 'none'),
  ('an unknown client: nothing', 'STOCK_COUNT_AISLE', 'NOPE', 'WH01', null, 'N', 'none');

select is(pg_temp.rows_of(c.grid, c.client, 'ST-DEMO-01', c.warehouse, c.aisle, c.variance), c.expected, c.label)
  from t_case c;

select * from finish();
rollback;
