begin;
select plan(7);

-- Two pickers writing picks of one order at once: the second waits for the
-- first to commit, then adds the order up with both picks, so the kept
-- figure (sales_order_picked_total) never misses the pick of the other. The
-- fixture is committed through a connection of its own (and removed at the
-- end), since both sessions must see it.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');
select dblink_exec('c1', $$
  do $f$ begin
    insert into pallet (pallet_no, warehouse, location, client) values ('PTWP1', 'WH01', 'A02-01-2', 'ACME');
    insert into sales_order_master (client, order_no, customer, status, warehouse)
    values ('ACME', 'PTW1', 'FAIRMART', 'PICKING', 'WH01');
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status)
    values ('ACME', 'PTW1', 1, 'CEREAL-500', 'EA', 6, 0, 'ALLOCATED'),
           ('ACME', 'PTW1', 2, 'CEREAL-500', 'EA', 6, 0, 'ALLOCATED');
    with s as (insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no)
               select 'WH01', 'A02-01-2', 'PTWP1', 'ACME', 'CEREAL-500', 6, 'AVAIL', 'PTWL' || k
                 from generate_series(1, 2) k
               returning stock_id, lot_no)
    insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
    select 'ACME', 'PTW1', right(s.lot_no, 1)::integer, s.stock_id, 6, 0, 'ALLOCATED' from s;
  end $f$ $$);

create function pg_temp.kept() returns text
language sql as $$
  select x from dblink('c1', $q$ select coalesce((select qty::text from sales_order_picked_total
                                                    where client = 'ACME' and order_no = 'PTW1'), 'none') $q$) as t(x text)
$$;
create function pg_temp.counted() returns text
language sql as $$
  select x from dblink('c1', $q$ select coalesce(sales_order_picked_count('ACME', 'PTW1')::text, 'none') $q$) as t(x text)
$$;

-- each picks on a line of its own: no row both write
select dblink_exec('c1', 'begin');
select * from dblink('c1', $$ select outbound_record_pick((select allocation_id from sales_order_allocation
                            where order_no = 'PTW1' and line_no = 1), 6, 4)::text $$) as t(x text);
select dblink_send_query('c2', $$ select outbound_record_pick((select allocation_id from sales_order_allocation
                            where order_no = 'PTW1' and line_no = 2), 6, 5)::text $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second picker waits for the first');
select dblink_exec('c1', 'commit');
select * from dblink_get_result('c2') as t(x text);
select * from dblink_get_result('c2') as t(x text);
select is(pg_temp.kept(), '9', 'then keeps both picks');
select is(pg_temp.kept(), pg_temp.counted(), 'what the rows add up to');

-- one writes a line's pick beyond its allocation while the other writes an
-- allocation's pick again with decimals: neither changes whether the order
-- picked, so only the kept figure's own lock makes the second wait
select dblink_exec('c1', 'begin');
select dblink_exec('c2', 'begin');
select dblink_exec('c1', $$ update sales_order_line set qty_picked = 7 where order_no = 'PTW1' and line_no = 1 $$);
select dblink_send_query('c2', $$ update sales_order_allocation set qty_picked = 5.25
                                   where order_no = 'PTW1' and line_no = 2 $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'a second writer of the order waits');
select dblink_exec('c1', 'commit');
select * from dblink_get_result('c2') as t(x text);
select * from dblink_get_result('c2') as t(x text);
select dblink_exec('c2', 'commit');
select is(pg_temp.kept(), pg_temp.counted(), 'and the order keeps what its rows add up to');
select is(pg_temp.kept(), '12.25', 'both changes in it');

select dblink_exec('c1', $$
  do $f$ begin
    delete from sales_order_allocation where client = 'ACME' and order_no = 'PTW1';
    delete from sales_order_master where client = 'ACME' and order_no = 'PTW1';
    delete from stock where pallet_no = 'PTWP1';
    delete from pallet where pallet_no = 'PTWP1';
  end $f$ $$);
select is(pg_temp.kept(), 'none', 'a deleted order keeps no figure');
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
