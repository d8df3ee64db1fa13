begin;
select plan(6);

-- An item's delete locks the item's row before its checks (a row naming it
-- holds that row while it is written). Two clerks at once show that nothing slips through: a row that
-- names the item by a key and is written meanwhile refuses the delete, and
-- an item deleted meanwhile is not found. The connections commit, so what
-- they made is removed at the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2}', 'ADMIN');

select dblink_exec('c1', $$
  do $f$ begin
    insert into product_master (client, item_no, description)
    values ('ACME', 'DELRACE-1', 'Delete race item'), ('ACME', 'DELRACE-2', 'Delete race item');
    insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, uom_type, lowest_uom)
    select 'ACME', i, 'EA', 1, 'EA', 1, 'LOOSE', 'Y' from unnest(array['DELRACE-1', 'DELRACE-2']) i;
  end $f$ $$);

-- The first clerk books stock of the item and holds the transaction open;
-- the second deletes the item meanwhile: the delete waits, then is refused.
select dblink_exec('c1', 'begin');
select dblink_exec('c1', $$ insert into stock (warehouse, client, item_no) values ('WH01', 'ACME', 'DELRACE-1') $$);
select dblink_send_query('c2', $$ select "SQLstatus" || ' ' || sqlmsg from delete_product('ACME', 'DELRACE-1', 'ADMIN') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the delete waits for the stock being booked');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1 Item cannot be deleted: it has stock.',
          'then is refused: the item has stock');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select count(*)::integer from product_master where client = 'ACME' and item_no = 'DELRACE-1')
          + (select count(*)::integer from product_uom where client = 'ACME' and item_no = 'DELRACE-1'),
          2, 'the item and its unit are kept');

-- The first clerk deletes the other item and holds the transaction open; the
-- second deletes it too: it waits, then does not find it.
select dblink_exec('c1', 'begin');
select is((select x from dblink('c1', $$ select "SQLstatus" || ' ' || sqlmsg from delete_product('ACME', 'DELRACE-2', 'ADMIN') $$)
             as t(x text)), '0 Item DELRACE-2 deleted.', 'the first clerk deletes the item');
select dblink_send_query('c2', $$ select "SQLstatus" || ' ' || sqlmsg from delete_product('ACME', 'DELRACE-2', 'ADMIN') $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'the second delete waits for the first');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '-1 Item code not found.',
          'then does not find the item, and says so');
select count(*) from dblink_get_result('c2') as t(x text);

-- Clean up what the connections committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from stock where client = 'ACME' and item_no = 'DELRACE-1';
    delete from product_master where client = 'ACME' and item_no in ('DELRACE-1', 'DELRACE-2');
  end $f$ $$);
select dblink_disconnect('c1');
select dblink_disconnect('c2');

select * from finish();
rollback;
