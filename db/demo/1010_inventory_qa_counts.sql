-- A CORAL pallet under a waiting stocktake with some lines counted, the work
-- days of this year and last, and a batch cycle count plan for ACME.
insert into product_master (client, item_no, description) values ('CORAL', 'CAP-BASIC', 'Basic Cap')
on conflict do nothing;
-- Its units (carton of 24 pieces), so that it can be ordered and received.
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, height, width, depth, volume, weight,
                         uom_type, lowest_uom) values
  ('CORAL', 'CAP-BASIC', 'CTN', 24, 'PCS', 1, 300, 400, 300, 0.036, 2.6, 'WHOLE', 'N'),
  ('CORAL', 'CAP-BASIC', 'PCS', 1, 'PCS', 2, 80, 150, 120, 0.00144, 0.1, 'LOOSE', 'Y')
on conflict (client, item_no, packing) do nothing;
insert into pallet (pallet_no, warehouse, location, client, status) values
  ('C0000009510', 'WH01', 'B02-05-3', 'CORAL', 'ACTIVE')
on conflict (pallet_no) do nothing;
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty, stock_status)
select 'WH01', 'B02-05-3', 'C0000009510', 'CORAL', v.item_no, 'A', 'PCS', v.qty, 'AVAIL'
  from (values ('CAP-BASIC', 40::numeric), ('CAP-BASIC', 0::numeric)) v(item_no, qty)
 where v.qty > 0 and not exists (select 1 from stock s where s.pallet_no = 'C0000009510');

insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, status, location_from,
                              created_by)
values ('ST-DEMO-01', 'CORAL', 'WH01', 'STOCKTAKE', 'LOCATION', 'WAITING', 'B02-05%', 'SUPER1')
on conflict (stocktake_ref) do nothing;
insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, aisle, pallet_no, client, item_no, uom,
                              grade, system_qty, count_qty, count_no, counted_by, counted_at)
select 'ST-DEMO-01', s.stock_id, s.warehouse, s.location, l.aisle, s.pallet_no, s.client, s.item_no, s.packing,
       s.grade, s.qty, 38, 1, 'CLERK1', now()
  from stock s join location l on l.warehouse = s.warehouse and l.location = s.location
 where s.pallet_no = 'C0000009510'
   and not exists (select 1 from stock_count_line c where c.stocktake_ref = 'ST-DEMO-01');

insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker)
select y::text, m, trim(to_char(make_date(y, m, 1), 'Month')),
       (select count(*) from generate_series(make_date(y, m, 1), make_date(y, m, 1) + interval '1 month' - interval '1 day',
                                             interval '1 day') d
         where extract(isodow from d) < 6), 'DEMO'
  from generate_series(extract(year from current_date)::integer - 1, extract(year from current_date)::integer + 1) y,
       generate_series(1, 12) m
on conflict (cyear, nmonth) do nothing;
