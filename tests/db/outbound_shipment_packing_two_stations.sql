begin;
select plan(6);

-- Two workstations packing the last picked units of one order at once: the
-- second waits for the first's locks and is then refused, so the packed
-- quantity never passes the pick. The fixture is committed through a
-- connection of its own (and removed at the end), since both sessions must
-- see it.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');
select dblink_exec('c1', $$
  do $f$ begin
    insert into sales_order_master (client, order_no, customer, status, warehouse)
    values ('ACME', 'PKCON1', 'FAIRMART', 'PICKED', 'WH01');
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
    values ('ACME', 'PKCON1', 1, 'CEREAL-500', 'EA', 6, 6);
    perform shipment_packing_master_update('X', 'ACME', 'SHCON1', 'FAIRMART', null, null, null, null, null, null, null,
                                           null, null, null, null, null, null, null, null, null);
    perform so_picked_shipment_no_update('X', 'ACME', 'FAIRMART', 'PKCON1', null, 'SHCON1', 'Y');
  end $f$ $$);

select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME',
          'SHCON1', 'C1', 'CEREAL-500', 4, '01', null, null, null, null, null, null, null, null, null, null) $$)
          as t(x int)), 0, 'the first workstation packs 4 of 6');
select dblink_send_query('c2', $$ select "SQLstatus" from shipment_packing_detail_carton_update('X', 'ACME',
          'SHCON1', 'C2', 'CEREAL-500', 4, '01', null, null, null, null, null, null, null, null, null, null) $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second waits for the first');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x int)), -1, 'then is refused: only 2 are left');
select * from dblink_get_result('c2') as t(x int);
select is((select sum(qty) from shipment_packing_line where client = 'ACME' and order_no = 'PKCON1'), 4::numeric,
          'the packing holds no more than the pick');

-- Two new packings saved at once draw two numbers.
select dblink_exec('c1', 'begin');
create temp table t_first as
  select x from dblink('c1', $$ select shipment_no from shipment_packing_master_update('X', 'ACME', null, 'FAIRMART',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null) $$) as t(x text);
select dblink_send_query('c2', $$ select shipment_no from shipment_packing_master_update('X', 'ACME', null, 'FAIRMART',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null) $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second save waits for the first one''s number');
select dblink_exec('c1', 'commit');
create temp table t_second as select x from dblink_get_result('c2') as t(x text);
select * from dblink_get_result('c2') as t(x text);
select isnt((select x from t_second), (select x from t_first), 'and gets another number');

select dblink_exec('c1', $$
  do $f$ begin
    delete from shipment_packing where client = 'ACME' and shipment_no = 'SHCON1';
    delete from sales_order_master where client = 'ACME' and order_no = 'PKCON1';
  end $f$ $$);
select dblink_exec('c1', format('delete from shipment_packing where client = %L and shipment_no in (%L, %L)', 'ACME',
                                (select x from t_first), (select x from t_second)));
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
