begin;
select plan(7);

-- Two clerks at once on the demo's printed delivery orders: one order put on
-- two loads, one delivery order invoiced twice, and two invoice numbers
-- drawn together. Each second call waits for the first's row lock and then
-- finds its work done. The connections commit, so what they made is removed
-- at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');

-- One order, two loads.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from truckload_do_select('TRC1', 'CORAL', null, 'DOTL00001') $$)
             as t(x int)), 0, 'the first clerk loads the order');
select dblink_send_query('c2', $$ select "SQLstatus" || ' ' || sqlmsg
                                  from truckload_do_select('TRC2', 'CORAL', null, 'DOTL00001') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second waits for the first');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1 Error! Delivery order DOTL00001 is on load TRC1.',
  'then finds the order on the first load');
select count(*) from dblink_get_result('c2') as t(x text);

-- One delivery order, two invoice runs.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001') $$)
             as t(x int)), 0, 'the first run invoices');
select dblink_send_query('c2', $$ select "SQLstatus" from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001') $$);
select pg_sleep(0.3);
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x int)), -1, 'the second run waits and is refused');
select count(*) from dblink_get_result('c2') as t(x int);

-- Two delivery orders invoiced at once draw two numbers.
select dblink_exec('c1', 'begin');
select dblink_exec('c2', 'begin');
select dblink_send_query('c1', $$ select invoice_no from generate_invoice('CORAL', 'DEMO-TL2', 'DOTL00002') $$);
-- The first takes the number series before the second asks (the second then
-- waits for the first's commit, which comes after the first's answer is read).
select pg_sleep(0.3);
select dblink_send_query('c2', $$ select invoice_no from generate_invoice('CORAL', 'DEMO-TL3', 'DOTL00003') $$);
select pg_sleep(0.3);
create temp table drawn as select (select x from dblink_get_result('c1') as t(x text)) as a, null::text as b;
select count(*) from dblink_get_result('c1') as t(x text);
select dblink_exec('c1', 'commit');
update drawn set b = (select x from dblink_get_result('c2') as t(x text));
select count(*) from dblink_get_result('c2') as t(x text);
select dblink_exec('c2', 'commit');
select isnt((select a from drawn), (select b from drawn), 'two numbers');
select is((select count(*)::int from invoice_master where delivery_order_no like 'DOTL%'), 3,
  'one invoice per delivery order');

-- Clean up what the connections committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from invoice_master where delivery_order_no like 'DOTL%';
    delete from truck_load where load_ref in ('TRC1', 'TRC2');
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
