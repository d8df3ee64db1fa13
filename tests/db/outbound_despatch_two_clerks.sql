begin;
select plan(5);

-- Two clerks generating the same load at once: the second waits for the
-- first's locks and then generates nothing. The fixture is committed through
-- a connection of its own (and removed at the end), since the two sessions
-- must see it.
create extension if not exists dblink;
select dblink_connect('c1', format('dbname=%s host=%s port=%s user=%s', current_database(),
  split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
select dblink_connect('c2', format('dbname=%s host=%s port=%s user=%s', current_database(),
  split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
select dblink_exec('c1', $$ set wms.user_id = 'ADMIN' $$);
select dblink_exec('c2', $$ set wms.user_id = 'ADMIN' $$);
select dblink_exec('c1', $$
  do $f$
  declare o text; n integer := 0;
  begin
    foreach o in array array['DCON1', 'DCON2'] loop
      n := n + 1;
      insert into pallet (pallet_no, warehouse, location, client) values ('DCP' || n || '0', 'WH01', 'A02-01-2', 'ACME');
      insert into sales_order_master (client, order_no, customer, status, warehouse)
      values ('ACME', o, 'FAIRMART', 'PICKED', 'WH01');
      insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
      values ('ACME', o, 1, 'CEREAL-500', 'EA', 3, 3);
      insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
      values ('WO-' || o, 'P', 'ACME', 'WH01', o, 'CLOSED');
      insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
      values ('WH01', 'A02-01-2', 'DCP' || n || '0', 'ACME', 'CEREAL-500', 3, 'PICKED');
      insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                    to_pallet, qty, qty_confirmed, status)
      values ('WO-' || o, 1, 'P', 'ACME', 'WH01', 'CEREAL-500', o, 1, 'DCP' || n || '0', 3, 3, 'DONE');
      perform update_load_summary('ACME', 'LCON', o, null, 'X');
    end loop;
  end $f$ $$);

-- The first clerk generates and holds the locks; the second starts meanwhile.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select count(*)::int from generate_do('LCON', null, 'X', current_date)
                                        where "SQLstatus" = 0 $$) as t(x int)), 2, 'the first clerk generates two');
select dblink_send_query('c2', $$ select count(*)::int, count(distinct delivery_order_no)::int
                                  from generate_do('LCON', null, 'X', current_date) where "SQLstatus" = 0 $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second waits for the first');
select dblink_exec('c1', 'commit');
select is((select a || '/' || b from dblink_get_result('c2') as t(a int, b int)), '2/2',
  'then answers the same two delivery orders');
select is((select count(*)::int from delivery_order where order_no in ('DCON1', 'DCON2')), 2, 'no second delivery order');
select is((select count(*)::int from stock_movement m join stock s using (stock_id)
            where m.move_type = 'D' and s.pallet_no in ('DCP10', 'DCP20')), 2, 'each pallet left the stock once');

-- Clean up what the first connection committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from delivery_order where order_no in ('DCON1', 'DCON2');
    delete from stock_movement where stock_id in (select stock_id from stock where pallet_no in ('DCP10', 'DCP20'));
    delete from stock where pallet_no in ('DCP10', 'DCP20');
    delete from pallet where pallet_no in ('DCP10', 'DCP20');
    delete from works_orders where works_order_no in ('WO-DCON1', 'WO-DCON2');
    delete from despatch_load_pallet where load_key = 'LCON';
    delete from despatch_load where load_key = 'LCON';
    delete from despatch_load_end where load_key = 'LCON';
    delete from sales_order_master where order_no in ('DCON1', 'DCON2');
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
