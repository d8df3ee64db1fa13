begin;
select plan(9);
-- The stock an open stock count freezes is one relation (stock_frozen) that
-- the freeze guard and every reader of free stock join set-based: a record
-- on a line of a count still WAITING is frozen, one on a line of a count in
-- any other status (or on no count) is not; a found line (no stock record
-- yet) freezes nothing. The guard refuses a statement that moves, counts,
-- regrades or deletes a frozen record, whole, and lets every other change
-- through (a reservation, or a record of no open count).
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'FZ-ITEM', 'Freeze item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'FZ-ITEM', 'EA', 1, 'EA', 1);
create temp table fz (name text primary key, status text, stock_id bigint);
insert into fz (name, status) values ('waiting', 'WAITING'), ('posted', 'POSTED'), ('closed', 'CLOSED'),
                                     ('cancelled', 'CANCELLED'), ('reversed', 'REVERSED'), ('none', null);
-- a record for each case, in a place of its own
with s as (
  insert into stock (warehouse, location, client, item_no, grade, lot_no, packing, qty, stock_status)
  select 'WH01', 'A02-01-1', 'ACME', 'FZ-ITEM', 'A', f.name, 'EA', 10, 'AVAIL' from fz f
  returning stock_id, lot_no)
update fz set stock_id = s.stock_id from s where s.lot_no = fz.name;
-- a count of each status, each with its record on a line (and a found line)
insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, status, created_by)
select 'FZ-' || f.name, 'ACME', 'WH01', 'CYCLECOUNT', 'LOCATION', f.status, 'ADMIN' from fz f where f.status is not null;
insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, client, item_no, grade, system_qty)
select 'FZ-' || f.name, f.stock_id, 'WH01', 'A02-01-1', 'ACME', 'FZ-ITEM', 'A', 10 from fz f where f.status is not null;
insert into stock_count_line (stocktake_ref, found, warehouse, location, client, item_no, grade, system_qty)
values ('FZ-waiting', true, 'WH01', 'A02-01-1', 'ACME', 'FZ-ITEM', 'A', 0);

select results_eq($$ select f.name, exists (select 1 from stock_frozen z where z.stock_id = f.stock_id),
                            (select string_agg(z.stocktake_ref, ',') from stock_frozen z where z.stock_id = f.stock_id)
                       from fz f order by f.name $$,
                  $$ values ('cancelled', false, null::text), ('closed', false, null), ('none', false, null),
                            ('posted', false, null), ('reversed', false, null), ('waiting', true, 'FZ-waiting') $$,
                  'only a record on a line of a count still WAITING is frozen, by that count');
select is((select count(*) from stock_frozen z where z.stock_id is null), 0::bigint,
          'a line found during the count (no record yet) freezes nothing');

-- The rule is kept once: no function answers it for one stock id at a time.
select is((select string_agg(p.oid::regprocedure::text, ', ')
             from pg_proc p
            where p.pronamespace = 'public'::regnamespace and p.pronargs = 1
              and p.proargtypes[0] = 'bigint'::regtype
              and p.prosrc ~* 'stocktake_master' and p.prosrc ~ 'WAITING'),
          null, 'no function asks per stock record whether an open count freezes it');

-- The guard: a statement that changes a frozen record's place, quantity or
-- grade, or deletes it, is refused whole; others pass.
create function pg_temp.refusal(p_sql text) returns text language plpgsql as $$
begin
  execute p_sql;
  return null;
exception when sqlstate 'P0001' then
  return sqlerrm;
end $$;
create function pg_temp.id(p text) returns text language sql as $$ select stock_id::text from fz where name = p $$;
select is(pg_temp.refusal('update stock set qty = qty - 1 where item_no = ''FZ-ITEM'''),
          'Error! Item FZ-ITEM at location A02-01-1 (WH01) is frozen by the open stock count FZ-waiting until the count is posted, closed or cancelled.',
          'a statement over several records, one of them frozen, is refused with the frozen one''s words');
select is((select sum(qty) from stock where item_no = 'FZ-ITEM'), 60::numeric, '... and changes none of them');
select is(pg_temp.refusal('update stock set grade = ''B'' where stock_id = ' || pg_temp.id('waiting')),
          'Error! Item FZ-ITEM at location A02-01-1 (WH01) is frozen by the open stock count FZ-waiting until the count is posted, closed or cancelled.',
          'a frozen record is not regraded');
select is(pg_temp.refusal('delete from stock where stock_id = ' || pg_temp.id('waiting')),
          'Error! Item FZ-ITEM at location A02-01-1 (WH01) is frozen by the open stock count FZ-waiting until the count is posted, closed or cancelled.',
          'nor deleted');
select is(pg_temp.refusal('update stock set qty_reserved = 2 where item_no = ''FZ-ITEM'''), null,
          'a reservation changes no frozen place, quantity or grade: it passes');
select is(pg_temp.refusal('update stock set qty = qty - 1, location = ''A02-01-2'' where item_no = ''FZ-ITEM'' and lot_no <> ''waiting'''),
          null, 'records of no open count move');

select * from finish();
rollback;
