begin;
select plan(9);

-- A count's posting holds every record of the count until it ends, the ones
-- it changes and the ones it leaves. A move of a counted record meanwhile
-- waits: when the posting is undone the count is still open and the move is
-- refused as frozen; when it commits the move goes through, on the quantity
-- the posting left. The connections commit, so what they made is removed at
-- the end.
create extension if not exists dblink;
select pg_temp.connect_peers('{c1,c2,c3}', 'ADMIN');

-- CPT-T on two pallets: T1 (10, counted 7) and T2 (10, counted 10), both in
-- count CPT1.
select dblink_exec('c1', $$
  do $f$ begin
    insert into product_master (client, item_no, description) values ('ACME', 'CPT-T', 'Count posting race item');
    insert into pallet (pallet_no, warehouse, location, client)
    values ('CPT00000010', 'WH01', 'A01-01-1', 'ACME'), ('CPT00000020', 'WH01', 'A01-01-2', 'ACME');
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status)
    values ('WH01', 'A01-01-1', 'CPT00000010', 'ACME', 'CPT-T', 'A', 'T1', 'EA', 10, 'AVAIL'),
           ('WH01', 'A01-01-2', 'CPT00000020', 'ACME', 'CPT-T', 'A', 'T2', 'EA', 10, 'AVAIL');
    perform inventory_count_open('CPT1', 'ACME', 'WH01', 'STOCKTAKE', 'PRODUCT', 'N',
                                 (select array_agg(s.stock_id) from stock s where s.item_no = 'CPT-T'));
    update stock_count_line l set count_qty = case s.lot_no when 'T1' then 7 else 10 end, count_no = 1
      from stock s where l.stocktake_ref = 'CPT1' and s.stock_id = l.stock_id;
  end $f$ $$);

-- The posting of c1, undone: the record it leaves (T2) could not be moved.
select dblink_exec('c1', 'begin');
select dblink_exec('c1', $$ insert into authorisation_log (user_id, authoriser_id, action, accepted)
                            values ('ADMIN', 'SUPER1', 'Post / Close Stock Count.', true) $$);
select is((select x from dblink('c1', $$ select "SQLstatus" from update_stock_variance('ACME', 'CPT1', 'X') $$)
             as t(x int)), 0, 'the first clerk posts the count');
select dblink_send_query('c2', $$ update stock set qty = qty - 1 where item_no = 'CPT-T' and lot_no = 'T2'
                                  returning qty::text $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2'), 1, 'a move of a counted record the posting leaves waits for the posting');
select dblink_exec('c1', 'rollback');
select is((select count(*)::int from dblink_get_result('c2', false) as t(x text)), 0, 'the posting undone, the move');
select matches(dblink_error_message('c2'), 'frozen by the open stock count CPT1', 'is refused: the count is open');
select count(*) from dblink_get_result('c2', false) as t(x text);

-- The posting of c1, committed: both moves go through after it.
select dblink_exec('c1', 'begin');
select dblink_exec('c1', $$ insert into authorisation_log (user_id, authoriser_id, action, accepted)
                            values ('ADMIN', 'SUPER1', 'Post / Close Stock Count.', true) $$);
select is((select x from dblink('c1', $$ select "SQLstatus" from update_stock_variance('ACME', 'CPT1', 'X') $$)
             as t(x int)), 0, 'the count is posted again');
select dblink_send_query('c2', $$ update stock set qty = qty - 1 where item_no = 'CPT-T' and lot_no = 'T2'
                                  returning qty::text $$);
select dblink_send_query('c3', $$ update stock set qty = qty - 1 where item_no = 'CPT-T' and lot_no = 'T1'
                                  returning qty::text $$);
select pg_sleep(0.3);
select is(dblink_is_busy('c2') + dblink_is_busy('c3'), 2, 'moves of both records wait');
select dblink_exec('c1', 'commit');
select is((select x from dblink_get_result('c2') as t(x text)), '9', 'the record the posting left is moved');
select count(*) from dblink_get_result('c2') as t(x text);
select is((select x from dblink_get_result('c3') as t(x text)), '6',
          'the record it changed is moved from the counted quantity');
select count(*) from dblink_get_result('c3') as t(x text);
select is((select string_agg(m.stock_id::text || ':' || m.qty_before || '>' || m.qty_after, ' ')
             from stock_movement m join stock s using (stock_id) where m.doc_ref = 'CPT1'),
          (select string_agg(s.stock_id::text || ':10>7', ' ') from stock s where s.lot_no = 'T1' and s.item_no = 'CPT-T'),
          'one variance journaled, from the record as it was');

-- Clean up what the connections committed.
select dblink_exec('c1', $$
  do $f$ begin
    delete from stock_movement where doc_ref = 'CPT1';
    delete from stock_count_line where stocktake_ref = 'CPT1';
    delete from stocktake_master where stocktake_ref = 'CPT1';
    delete from stock where item_no = 'CPT-T';
    delete from pallet where pallet_no like 'CPT000000_0';
    delete from product_master where item_no = 'CPT-T';
    delete from authorisation_log where used_by = 'update_stock_variance' and backend_pid = pg_backend_pid();
  end $f$ $$);
select dblink_disconnect(x) from unnest('{c1,c2,c3}'::text[]) x;

select * from finish();
rollback;
