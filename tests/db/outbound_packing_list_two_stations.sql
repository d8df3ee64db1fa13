begin;
select plan(4);

-- Two workstations packing the last picked units of one order line on the
-- packing list at once: the second waits for the first's locks and is then
-- refused, so the packed quantity never passes the pick. The fixture is
-- committed through a connection of its own (and removed at the end), since
-- both sessions must see it.
create extension if not exists dblink;
select pg_temp.connect_peers('{p1,p2}', 'ADMIN');
select dblink_exec('p1', $$
  do $f$ begin
    insert into sales_order_master (client, order_no, customer, status, warehouse)
    values ('ACME', 'PLCON1', 'FAIRMART', 'PICKED', 'WH01');
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
    values ('ACME', 'PLCON1', 1, 'CEREAL-500', 'EA', 6, 6);
    perform shipment_packing_master_update('X', 'ACME', 'SHPLCON1', 'FAIRMART', null, null, null, null, null, null,
                                           null, null, null, null, null, null, null, null, null, null);
  end $f$ $$);

-- A packing line of 4 of the 6 picked, into carton C1 (first) or C2 (second).
create function pg_temp.line(p_carton text) returns text language sql as $$
  select format($q$ select "SQLstatus" from shipment_packing_update('ACME', 'SHPLCON1', 'FAIRMART', 0, null, 'SO',
    'PLCON1', 1, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    %L, '1', null, null, null, null, null, 'CEREAL-500', null, 4, null, 'X') $q$, p_carton)
$$;
select dblink_exec('p1', 'begin');
select is((select x from dblink('p1', pg_temp.line('C1')) as t(x int)), 0, 'the first workstation packs 4 of 6');
select dblink_send_query('p2', pg_temp.line('C2'));
select pg_sleep(0.3);
select is(dblink_is_busy('p2'), 1, 'the second waits for the first');
select dblink_exec('p1', 'commit');
select is((select x from dblink_get_result('p2') as t(x int)), -1, 'then is refused: only 2 are left');
select is((select sum(qty) from shipment_packing_line where client = 'ACME' and order_no = 'PLCON1'), 4::numeric,
          'the packing holds no more than the pick');

select dblink_exec('p1', $$
  do $f$ begin
    delete from shipment_packing where client = 'ACME' and shipment_no = 'SHPLCON1';
    delete from shipment_packing_order where client = 'ACME' and order_no = 'PLCON1';
    delete from sales_order_master where client = 'ACME' and order_no = 'PLCON1';
  end $f$ $$);
select dblink_disconnect('p1');
select dblink_disconnect('p2');

select * from finish();
rollback;
