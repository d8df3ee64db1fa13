begin;
select plan(13);

-- Two clerks release at once orders that want the same records. The second
-- reads the stock while the first still holds its records uncommitted, so it
-- means to take what the first takes: it waits for the first's lock, finds
-- less free than it read, and takes its stock again from what is left, in
-- rotation order, never more than is free. A record moved or held meanwhile
-- is not taken. The connections commit, so what they made is removed at the
-- end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2,c3,c4,c5}', 'ADMIN');

-- RACE-T on three records, earliest expiry first: R1, R2, R3 (10 each);
-- orders of 8, 8, 5, 2 and 1, back orders allowed.
select dblink_exec('c1', $$
  do $f$ begin
    insert into product_master (client, item_no, description) values ('ACME', 'RACE-T', 'Release race item');
    insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'RACE-T', 'EA', 1, 'EA', 1);
    insert into stock (warehouse, location, client, item_no, grade, lot_no, expiry_date, qty, stock_status)
    values ('WH01', 'A02-01-1', 'ACME', 'RACE-T', 'A', 'R1', date '2027-01-01', 10, 'AVAIL'),
           ('WH01', 'A02-01-2', 'ACME', 'RACE-T', 'A', 'R2', date '2027-02-01', 10, 'AVAIL'),
           ('WH01', 'A02-01-3', 'ACME', 'RACE-T', 'A', 'R3', date '2027-03-01', 10, 'AVAIL');
    insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag)
    values ('ACME', 'RACE1', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N'),
           ('ACME', 'RACE2', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N'),
           ('ACME', 'RACE3', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N'),
           ('ACME', 'RACE4', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N'),
           ('ACME', 'RACE5', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N');
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
    values ('ACME', 'RACE1', 1, 'RACE-T', 'EA', 8, 'WAITING'), ('ACME', 'RACE2', 1, 'RACE-T', 'EA', 8, 'WAITING'),
           ('ACME', 'RACE3', 1, 'RACE-T', 'EA', 5, 'WAITING'), ('ACME', 'RACE4', 1, 'RACE-T', 'EA', 2, 'WAITING'),
           ('ACME', 'RACE5', 1, 'RACE-T', 'EA', 1, 'WAITING');
  end $f$ $$);

-- What an order holds: "R1:8 R2:2" in allocation order.
create function pg_temp.held(p_order text) returns text language sql as $$
  select coalesce(string_agg(s.lot_no || ':' || a.qty, ' ' order by a.allocation_id), '')
    from sales_order_allocation a join stock s on s.stock_id = a.stock_id
   where a.client = 'ACME' and a.order_no = p_order
$$;

-- The first takes 8 of R1 and holds it; the second, reading R1 as wholly
-- free, waits for it, then takes the 2 left there and 6 of R2.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE1') $$)
             as t(x int)), 0, 'the first clerk releases');
select dblink_send_query('c2', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE2') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second waits for the record the first took');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x int)), 0, 'then releases too');
select count(*) from dblink_get_result('c2') as t(x int);
select is(pg_temp.held('RACE2'), 'R1:2 R2:6', 'taking what the first left, in rotation order');
select is((select string_agg(lot_no || ':' || qty_reserved, ' ' order by lot_no) from stock where item_no = 'RACE-T'),
  'R1:10 R2:6 R3:0', 'the reservations are what the allocations took');

-- The first takes 2 of R2 and holds it; the second, reading 4 free there
-- and meaning to take 1, waits, finds 2 still free and takes its 1: the
-- record's reservation counts both.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE4') $$)
             as t(x int)), 0, 'the first clerk releases again');
select dblink_send_query('c2', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE5') $$);
select pg_sleep(0.3);
select dblink_exec('c1', 'commit');
select count(*) from dblink_get_result('c2') as t(x int);
select count(*) from dblink_get_result('c2') as t(x int);
select is(pg_temp.held('RACE4') || ' ' || pg_temp.held('RACE5'), 'R2:2 R2:1', 'both take from the record');
select is((select qty_reserved from stock where item_no = 'RACE-T' and lot_no = 'R2'), 9::numeric,
  'its reservation counts both');

-- R2 (1 free) is held by the first clerk while the second reads it free and
-- means to take it: once held, the second takes its 5 from R3 alone.
select dblink_exec('c1', 'begin');
select dblink_exec('c1', $$ update stock set stock_status = 'HOLD' where item_no = 'RACE-T' and lot_no = 'R2' $$);
select dblink_send_query('c2', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE3') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the release waits for the record being held');
select dblink_exec('c1', 'commit');
select count(*) from dblink_get_result('c2') as t(x int);
select count(*) from dblink_get_result('c2') as t(x int);
select is(pg_temp.held('RACE3'), 'R3:5', 'the held record is not taken');
select is((select count(*)::int from stock s where s.item_no = 'RACE-T'
             and s.qty_reserved <> (select coalesce(sum(a.qty), 0) from sales_order_allocation a
                                     where a.stock_id = s.stock_id)), 0,
  'every reservation is its allocations');

-- Stock taken from under the release again and again: each record it means
-- to take is taken by another clerk while it waits, three times over. Then
-- it locks every record it may take before it reads them, and takes what
-- the last clerk left.
select dblink_exec('c1', $$
  do $f$ begin
    insert into stock (warehouse, location, client, item_no, grade, lot_no, expiry_date, qty, stock_status)
    values ('WH01', 'A02-02-1', 'ACME', 'RACE-T', 'A', 'F1', date '2026-12-01', 10, 'AVAIL'),
           ('WH01', 'A02-02-2', 'ACME', 'RACE-T', 'A', 'F2', date '2026-12-02', 10, 'AVAIL'),
           ('WH01', 'A02-02-3', 'ACME', 'RACE-T', 'A', 'F3', date '2026-12-03', 10, 'AVAIL'),
           ('WH01', 'A02-03-2', 'ACME', 'RACE-T', 'A', 'F4', date '2026-12-04', 10, 'AVAIL');
    update stock set stock_status = 'HOLD' where item_no = 'RACE-T' and lot_no like 'R_';
    insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag)
    values ('ACME', 'RACE6', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N');
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
    values ('ACME', 'RACE6', 1, 'RACE-T', 'EA', 5, 'WAITING');
  end $f$ $$);
select dblink_exec('c1', 'begin');
select dblink_exec('c1', $$ update stock set qty_reserved = 10 where item_no = 'RACE-T' and lot_no = 'F1' $$);
select dblink_send_query('c2', $$ select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'RACE6') $$);
select pg_sleep(0.3);
select dblink_exec('c3', 'begin');
select dblink_exec('c3', $$ update stock set qty_reserved = 10 where item_no = 'RACE-T' and lot_no = 'F2' $$);
select dblink_exec('c1', 'commit');
select pg_sleep(0.3);
select dblink_exec('c4', 'begin');
select dblink_exec('c4', $$ update stock set qty_reserved = 10 where item_no = 'RACE-T' and lot_no = 'F3' $$);
select dblink_exec('c3', 'commit');
select pg_sleep(0.3);
select dblink_exec('c5', 'begin');
select dblink_exec('c5', $$ update stock set qty_reserved = 5 where item_no = 'RACE-T' and lot_no = 'F4' $$);
select dblink_exec('c4', 'commit');
select pg_sleep(0.3);
select dblink_exec('c5', 'commit');
select is((select x from dblink_get_result('c2') as t(x int)), 0, 'the release ends');
select count(*) from dblink_get_result('c2') as t(x int);
select is(pg_temp.held('RACE6'), 'F4:5', 'taking what was left, never what another took');

-- Clean up what the connections committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from sales_order_allocation where order_no like 'RACE_';
    delete from sales_order_line where order_no like 'RACE_';
    delete from sales_order_master where order_no like 'RACE_';
    delete from stock where item_no = 'RACE-T';
    delete from product_uom where item_no = 'RACE-T';
    delete from product_master where item_no = 'RACE-T';
  end $f$ $$);
select dblink_disconnect(x) from unnest('{c1,c2,c3,c4,c5}'::text[]) x;

select * from finish();
rollback;
