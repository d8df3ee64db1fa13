begin;
select plan(6);

-- The stock a release may give a line (outbound_line_candidates) reads only
-- the lines' items and finds held places and non-pick zones' places by their
-- own short lists. It must answer what the form that looked every
-- candidate's location and zone up answered: the same records, free
-- quantities, rotation, places and running sums, for a whole order, one
-- line or a list of lines. The old form is kept here; both run on the same
-- orders.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_candidates(p_client text, p_order_no text, p_line_no integer default null,
                                       p_lines integer[] default null)
returns table(line_no integer, stock_id bigint, free numeric, rotation bigint, place bigint, before numeric)
language sql stable as $$
  select l.line_no, s.stock_id, s.qty - s.qty_reserved, row_number() over w, outbound_stock_place(s),
         sum(s.qty - s.qty_reserved) over w - (s.qty - s.qty_reserved)
    from sales_order_line l
    join sales_order_master h on h.client = l.client and h.order_no = l.order_no
    join stock s on s.client = l.client and s.item_no = l.item_no
   where l.client = p_client and l.order_no = p_order_no and (p_line_no is null or l.line_no = p_line_no)
     and (p_lines is null or l.line_no = any (p_lines))
     and s.stock_status = 'AVAIL'
     and not exists (select 1 from location loc left join zone z on z.warehouse = loc.warehouse and z.zone = loc.zone
                      where loc.warehouse = s.warehouse and loc.location = s.location
                        and (loc.pick_hold = 'Y' or loc.status <> 'AVAIL' or z.zone_type = 'NONPICK'))
     and (h.warehouse is null or s.warehouse = h.warehouse)
     and (l.grade is null or s.grade = l.grade)
     and (l.lot_no is null or s.lot_no = l.lot_no)
     and (l.batch_no is null or s.batch_no = l.batch_no)
     and (l.expiry_date is null or s.expiry_date = l.expiry_date)
     and (l.production_date is null or s.production_date = l.production_date)
     and (l.receipt_date is null or s.receipt_date = l.receipt_date)
     and (l.item_size is null or s.item_size = l.item_size)
     and (l.item_color is null or s.item_color = l.item_color)
     and (l.item_class is null or s.item_class = l.item_class)
     and (l.supplier is null or s.supplier = l.supplier)
     and (l.stock_owner is null or s.customer = l.stock_owner)
     and (l.custom_lot is null or s.custom_lot = l.custom_lot)
     and (l.ppq_packing is null or s.ppq_packing = l.ppq_packing)
     and (l.origin_country is null or s.country = l.origin_country)
     and (l.pallet_no is null or s.pallet_no = l.pallet_no)
     and (l.location is null or s.location = l.location)
     and s.qty > s.qty_reserved
  window w as (partition by l.line_no
               order by s.expiry_date nulls last, coalesce(s.receipt_date, s.received_at::date), s.received_at,
                        s.stock_id rows unbounded preceding)
$$;

-- Places of every kind in WH01: free ones in a storage and a pick zone,
-- held, blocked, held and blocked, in the non-pick zone Q, in the staging
-- zone D, without a zone; one in WH02.
insert into location (warehouse, location, zone, status, pick_hold)
values ('WH01', 'RCS-OK1', 'A', 'AVAIL', 'N'), ('WH01', 'RCS-OK2', 'P', 'AVAIL', 'N'),
       ('WH01', 'RCS-HOLD', 'A', 'AVAIL', 'Y'), ('WH01', 'RCS-BLK', 'A', 'BLOCKED', 'N'),
       ('WH01', 'RCS-BOTH', 'B', 'BLOCKED', 'Y'), ('WH01', 'RCS-NP', 'Q', 'AVAIL', 'N'),
       ('WH01', 'RCS-NPH', 'Q', 'AVAIL', 'Y'), ('WH01', 'RCS-STG', 'D', 'AVAIL', 'N'),
       ('WH01', 'RCS-NOZ', null, 'AVAIL', 'N'), ('WH01', 'RCS-NOZH', null, 'AVAIL', 'Y'),
       ('WH02', 'RCS-W2', 'F', 'AVAIL', 'N');
insert into product_master (client, item_no, description)
values ('ACME', 'RCS-A', 'Candidates item A'), ('ACME', 'RCS-B', 'Candidates item B'),
       ('ACME', 'RCS-C', 'Candidates item C (no stock)');
insert into pallet (pallet_no, warehouse, location, client)
select 'RCSP' || g || x.n, x.warehouse, x.location, 'ACME'
  from (values (1, 'WH01', 'RCS-OK1'), (9, 'WH01', 'RCS-NOZ')) as x(n, warehouse, location)
 cross join generate_series(1, 14) g;
-- Records of A and B in every place, with lots, grades, expiries and receipt
-- dates that order them, some partly or fully reserved, some not available,
-- one without a place.
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, receipt_date,
                   received_at, qty, qty_reserved, stock_status, created_by)
select x.warehouse, x.location, case when x.n in (1, 9) then 'RCSP' || g || x.n end, 'ACME', i.item_no, case when g % 2 = 0 then 'A' else 'B' end,
       'L' || (g % 3), case when g % 4 = 0 then null else date '2027-01-01' + (g * 7 + x.n) % 20 end,
       case when g % 5 = 0 then null else date '2026-06-01' + g % 6 end, timestamptz '2026-05-01 08:00' + (g || ' hours')::interval,
       10 + g, case when g % 7 = 0 then 10 + g when g % 3 = 0 then 4 else 0 end,
       case when g % 11 = 0 then 'HOLD' else 'AVAIL' end, 'ADMIN'
  from (values (1, 'WH01', 'RCS-OK1'), (2, 'WH01', 'RCS-OK2'), (3, 'WH01', 'RCS-HOLD'), (4, 'WH01', 'RCS-BLK'),
               (5, 'WH01', 'RCS-BOTH'), (6, 'WH01', 'RCS-NP'), (7, 'WH01', 'RCS-NPH'), (8, 'WH01', 'RCS-STG'),
               (9, 'WH01', 'RCS-NOZ'), (10, 'WH01', 'RCS-NOZH'), (11, 'WH02', 'RCS-W2'), (12, 'WH01', null))
       as x(n, warehouse, location)
 cross join generate_series(1, 14) g
 cross join (values ('RCS-A'), ('RCS-B')) as i(item_no);

-- Order RCS1 (warehouse WH01): plain lines, lines naming a lot, a grade, a
-- place, a pallet and an expiry, a line of an item without stock, two lines
-- of the same item. RCS2: no warehouse named, so every warehouse's stock.
insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag, created_by)
values ('ACME', 'RCS1', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N', 'ADMIN'),
       ('ACME', 'RCS2', 'FAIRMART', 'DATA ENTRY', null, 'Y', 'N', 'ADMIN');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, input_uom, input_qty,
                              grade, lot_no, location, pallet_no, expiry_date, created_by)
values ('ACME', 'RCS1', 1, 'RCS-A', 'EA', 50, 'WAITING', 'EA', 50, null, null, null, null, null, 'ADMIN'),
       ('ACME', 'RCS1', 2, 'RCS-A', 'EA', 20, 'WAITING', 'EA', 20, null, 'L1', null, null, null, 'ADMIN'),
       ('ACME', 'RCS1', 3, 'RCS-B', 'EA', 30, 'WAITING', 'EA', 30, 'A', null, null, null, null, 'ADMIN'),
       ('ACME', 'RCS1', 4, 'RCS-B', 'EA', 5, 'WAITING', 'EA', 5, null, null, 'RCS-NOZ', null, null, 'ADMIN'),
       ('ACME', 'RCS1', 5, 'RCS-A', 'EA', 5, 'WAITING', 'EA', 5, null, null, null, 'RCSP21', null, 'ADMIN'),
       ('ACME', 'RCS1', 6, 'RCS-C', 'EA', 5, 'WAITING', 'EA', 5, null, null, null, null, null, 'ADMIN'),
       ('ACME', 'RCS1', 7, 'RCS-B', 'EA', 8, 'WAITING', 'EA', 8, null, null, null, null, date '2027-01-10', 'ADMIN'),
       ('ACME', 'RCS1', 8, 'RCS-A', 'EA', 9, 'WAITING', 'EA', 9, null, null, null, null, null, 'ADMIN'),
       ('ACME', 'RCS2', 1, 'RCS-A', 'EA', 50, 'WAITING', 'EA', 50, null, null, null, null, null, 'ADMIN'),
       ('ACME', 'RCS2', 2, 'RCS-B', 'EA', 20, 'WAITING', 'EA', 20, 'B', null, null, null, null, 'ADMIN');

create function pg_temp.both_forms(p_order text, p_line integer, p_lines integer[]) returns setof text
language sql as $$
  select concat_ws(',', c.line_no, c.stock_id, c.free, c.rotation, c.place, c.before)
    from outbound_line_candidates('ACME', p_order, p_line, p_lines) c
$$;
create function pg_temp.old_form(p_order text, p_line integer, p_lines integer[]) returns setof text
language sql as $$
  select concat_ws(',', c.line_no, c.stock_id, c.free, c.rotation, c.place, c.before)
    from pg_temp.old_candidates('ACME', p_order, p_line, p_lines) c
$$;

-- The fixture shows what it is for: held, blocked and non-pick places are
-- left out, the ones without a zone and the staging zone's kept.
select ok((select count(distinct s.location) from pg_temp.old_candidates('ACME', 'RCS1') c
             join stock s using (stock_id)) = 4
          and not exists (select 1 from pg_temp.old_candidates('ACME', 'RCS1') c join stock s using (stock_id)
                           where s.location in ('RCS-HOLD', 'RCS-BLK', 'RCS-BOTH', 'RCS-NP', 'RCS-NPH', 'RCS-NOZH')),
          'the old form keeps the free, staging and zoneless places only');

select bag_eq($$ select * from pg_temp.both_forms('RCS1', null, null) $$,
              $$ select * from pg_temp.old_form('RCS1', null, null) $$,
              'a whole order: the same candidates');
select bag_eq($$ select * from pg_temp.both_forms('RCS2', null, null) $$,
              $$ select * from pg_temp.old_form('RCS2', null, null) $$,
              'an order of no warehouse: the same candidates');
select is((select count(*) from generate_series(1, 8) n
            where (select array_agg(x order by x) from pg_temp.both_forms('RCS1', n, null) x)
                  is distinct from (select array_agg(x order by x) from pg_temp.old_form('RCS1', n, null) x)),
          0::bigint, 'each line alone: the same candidates');
select bag_eq($$ select * from pg_temp.both_forms('RCS1', null, array[1, 3, 6, 7]) $$,
              $$ select * from pg_temp.old_form('RCS1', null, array[1, 3, 6, 7]) $$,
              'a list of lines: the same candidates');

-- A place put on hold afterwards leaves the list in both forms alike.
update location set pick_hold = 'Y' where warehouse = 'WH01' and location = 'RCS-OK2';
update location set status = 'BLOCKED' where warehouse = 'WH01' and location = 'RCS-STG';
select bag_eq($$ select * from pg_temp.both_forms('RCS1', null, null) $$,
              $$ select * from pg_temp.old_form('RCS1', null, null) $$,
              'after a hold and a block: the same candidates');

select * from finish();
rollback;
