-- The lines of one location of a count, or one line by its number
-- (get_stock_count): the warehouse, the location cleaned, the variance filter,
-- lines without a location, a line by number whatever the location says, and
-- the client of the count, over a small count of two warehouses.
begin;
select plan(11);

select set_config('wms.user_id', 'ADMIN', true);
-- ST-DEMO-01 (CORAL, WH01) has one line: B02-05-3, pallet C0000009510 (shown C000000951), 40 held, 38 counted.
insert into stock_count_line (stocktake_ref, warehouse, client, item_no, location, aisle, pallet_no, system_qty, count_qty)
values ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', 'B02-05-4', 'B02', 'P2', 10, 10),
       ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', 'B02-05-4', 'B02', 'P1', 5, null),
       ('ST-DEMO-01', 'WH02', 'CORAL', 'CAP-BASIC', 'B02-05-4', 'B02', 'P3', 3, 4),
       ('ST-DEMO-01', 'WH01', 'CORAL', 'CAP-BASIC', null, null, 'P4', 1, null);

-- "pallet:held:counted" of each row, in the list's order.
create function pg_temp.rows_of(p_client text, p_warehouse text, p_location text, p_variance text, p_rec numeric)
returns text language sql as $$
  select coalesce(string_agg(r."Pallet" || ':' || r.system_qty || ':' || coalesce(r.count_qty::text, '-'), ','
                             order by r.n), 'none')
    from get_stock_count(p_client, 'ST-DEMO-01', p_warehouse, p_location, p_variance, p_rec)
         with ordinality r("Pallet", c2, c3, c4, c5, system_qty, count_qty, c8, c9, c10, c11, c12, c13, c14, c15,
                           c16, c17, c18, c19, c20, c21, n)
$$;

create temp table t_case (label text, client text, warehouse text, location text, variance text, rec text,
                          expected text);
insert into t_case values
  ('a location''s lines, by pallet', 'CORAL', 'WH01', 'B02-05-4', 'N', null, 'P1:5:-,P2:10:10'),
  ('the location and warehouse cleaned', 'CORAL', ' wh01 ', ' b02-05-4 ', 'N', null, 'P1:5:-,P2:10:10'),
  ('no warehouse: the location in every warehouse', 'CORAL', '', 'B02-05-4', 'N', null, 'P1:5:-,P2:10:10,P3:3:4'),
  ('the lines with a variance only', 'CORAL', null, 'B02-05-4', 'y', null, 'P3:3:4'),
  ('the lines without a location', 'CORAL', 'WH01', '', 'N', null, 'P4:1:-'),
  ('another location: its one line', 'CORAL', 'WH01', 'B02-05-3', 'N', null, 'C000000951:40:38'),
  ('one line by its number, whatever location is named', 'CORAL', 'WH01', 'B02-05-4', 'N', 'P3', 'P3:3:4'),
  ('a number with a fraction: no line', 'CORAL', 'WH01', 'B02-05-4', 'N', 'P3+0.5', 'none'),
  ('an unknown location: nothing', 'CORAL', 'WH01', 'Z-9', 'N', null, 'none'),
  ('another client''s count: nothing', 'ACME', 'WH01', 'B02-05-4', 'N', null, 'none'),
  ('an unknown client: nothing', 'NOPE', 'WH01', 'B02-05-4', 'N', null, 'none');

-- A line's number named by its pallet (P3, or P3+0.5 for a number beside it).
select is(pg_temp.rows_of(c.client, c.warehouse, c.location, c.variance,
                          (select l.rec_num + case when c.rec like '%+0.5' then 0.5 else 0 end
                             from stock_count_line l where l.pallet_no = split_part(c.rec, '+', 1))),
          c.expected, c.label)
  from t_case c;

select * from finish();
rollback;
