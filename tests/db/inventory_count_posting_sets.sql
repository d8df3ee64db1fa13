-- A count's posting locks its records by their keys and writes the varying
-- ones by their keys, each journal row's record before the change coming
-- from the stock update itself. It must write what the join-based form wrote
-- (that form is kept here): the same records, journal rows, lines, header
-- and answer, for a count of short, over, exact, zero, uncounted and found
-- lines, and nothing at all for a count that cannot be posted.
begin;
select plan(5);
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_update_stock_variance(p_client text, p_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_master stocktake_master;
  v_refusal text;
  v_line stock_count_line%rowtype;
  v_before stock;
  v_after stock;
  v_diff numeric;
  v_posted integer := 0;
  v_location text;
  v_failed text;
  v_user text := acting_user();
begin
  v_refusal := inventory_count_close_refusal(p_client, p_ref, 'mnuStockTakeInit');
  return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
  if found then return; end if;
  select * into v_master from stocktake_master m where m.stocktake_ref = clean_key(p_ref);
  begin
    -- Closed first: the freeze on the count's stock ends with it.
    update stocktake_master m set status = 'POSTED', closed_by = acting_user(), closed_at = now()
     where m.stocktake_ref = v_master.stocktake_ref;
    perform 1 from stock s where s.stock_id in (select l.stock_id from stock_count_line l
                                                  where l.stocktake_ref = v_master.stocktake_ref)
     order by s.stock_id for update;
    -- Counted records: all or none, in one statement each.
    select format('Pallet %s item %s: %s counted, %s allocated.', left(l.pallet_no, -1), l.item_no, l.count_qty,
                  coalesce(s.qty_reserved, 0))
      into v_failed
      from stock_count_line l left join stock s on s.stock_id = l.stock_id
     where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l)
       and (s.stock_id is null or s.qty + l.count_qty - l.system_qty < s.qty_reserved)
     order by l.rec_num limit 1;
    if v_failed is not null then
      raise exception using errcode = 'P0098';
    end if;
    with counted as (
      select l.stock_id, l.count_qty - l.system_qty as diff from stock_count_line l
       where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l)),
    before as (
      select s as b from stock s join counted c on c.stock_id = s.stock_id),
    changed as (
      update stock s set qty = s.qty + c.diff, updated_by = v_user, updated_at = now()
        from counted c where c.stock_id = s.stock_id
      returning s as a)
    select inventory_journal_changes('A', v_master.stocktake_ref,
             coalesce(array_agg(row(x.b, y.a, 'STOCKTAKE', 'Count variance ' || ((y.a).qty - (x.b).qty),
                                    null)::stock_change order by (x.b).stock_id), '{}'))
      into v_posted
      from before x join changed y on (y.a).stock_id = (x.b).stock_id;
    update stock_count_line l set posted_stock_id = l.stock_id, posted_qty = l.count_qty - l.system_qty
     where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l);

    -- Found lines make records on their pallets.
    for v_line in select * from stock_count_line l
                   where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is null
                     and inventory_count_line_varies(l)
                   order by l.rec_num for update loop
      v_diff := v_line.count_qty - v_line.system_qty;
      v_location := v_line.location;
      select d.p_refusal into v_refusal
        from inventory_dest_pallet(v_line.pallet_no, v_line.client, v_line.warehouse, v_location) d;
      if v_refusal is not null then
        v_failed := format('Pallet %s: %s', left(v_line.pallet_no, -1), v_refusal);
        raise exception using errcode = 'P0098';
      end if;
      insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                         production_date, item_size, item_color, item_class, customer, packing, qty, stock_status,
                         created_by)
      values (v_line.warehouse, v_line.location, v_line.pallet_no, v_line.client, v_line.item_no, v_line.grade,
              v_line.lot_no, v_line.batch_no, v_line.expiry_date, v_line.production_date, v_line.item_size,
              v_line.item_color, v_line.item_class, v_line.customer, v_line.uom, v_diff, 'AVAIL', acting_user())
      returning * into v_after;
      perform inventory_journal('A', v_master.stocktake_ref, null::stock, v_after, 'STOCKTAKE',
                                'Count variance ' || v_diff);
      update stock_count_line l set posted_stock_id = v_after.stock_id, posted_qty = v_diff
       where l.rec_num = v_line.rec_num;
      v_posted := v_posted + 1;
    end loop;
  exception when sqlstate 'P0098' then
    return query select * from status_row(-1, 'Error! Stock count variances cannot be posted.', v_failed);
    return;
  end;
  return query select * from status_row(0, 'Stock count ' || v_master.stocktake_ref || ' closed and posted.',
                                        format('%s variances posted.', v_posted));
end $$;


insert into product_master (client, item_no, description) values ('ACME', 'CPS-T', 'Count posting item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'CPS-T', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client)
select 'CPS000000' || n || '0', 'WH01', (array['A01-01-1', 'A01-01-2', 'A01-01-3', 'A01-02-1', 'A01-02-2', 'A01-02-3',
                                              'A01-03-1'])[n], 'ACME'
  from generate_series(1, 7) n;
-- Seven records (lot = pallet number), one reserved in part.
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, qty_reserved,
                   stock_status)
select 'WH01', p.location, p.pallet_no, 'ACME', 'CPS-T', 'A', 'L' || n, 'EA', 10,
       case when n = 2 then 4 else 0 end, 'AVAIL'
  from generate_series(1, 7) n join pallet p on p.pallet_no = 'CPS000000' || n || '0';
-- Count CPS1 of records 1-6 and CPS2 of record 7.
select is((select string_agg("SQLstatus"::text, ',') from (
             select * from inventory_count_open('CPS1', 'ACME', 'WH01', 'STOCKTAKE', 'PRODUCT', 'N',
                     (select array_agg(s.stock_id) from stock s where s.item_no = 'CPS-T' and s.lot_no <> 'L7'))
             union all
             select * from inventory_count_open('CPS2', 'ACME', 'WH01', 'STOCKTAKE', 'PRODUCT', 'N',
                     (select array_agg(s.stock_id) from stock s where s.item_no = 'CPS-T' and s.lot_no = 'L7'))) x),
          '0,0', 'both counts open');
-- CPS1: L1 short (7), L2 over (12, 4 reserved), L3 exact, L4 to zero, L5
-- left uncounted, L6 short (9); a found pallet of 4 in A01-03-2.
update stock_count_line l set count_qty = x.counted, count_no = 1
  from stock s, (values ('L1', 7), ('L2', 12), ('L3', 10), ('L4', 0), ('L6', 9)) x(lot, counted)
 where l.stocktake_ref = 'CPS1' and s.stock_id = l.stock_id and s.lot_no = x.lot;
insert into stock_count_line (stocktake_ref, found, warehouse, location, aisle, pallet_no, client, item_no, uom,
                              grade, system_qty, count_qty, count_no)
values ('CPS1', true, 'WH01', 'A01-03-2', 'A01', 'CPS00000080', 'ACME', 'CPS-T', 'EA', 'A', 0, 4, 1);
-- CPS2: L7 counted at 3 while 5 of it are allocated: cannot be posted.
update stock set qty_reserved = 5 where item_no = 'CPS-T' and lot_no = 'L7';
update stock_count_line l set count_qty = 3, count_no = 1 where l.stocktake_ref = 'CPS2';

-- What a posting wrote: the records (the found one by its pallet), the
-- journal rows (without ids and times), the lines and the header.
create function pg_temp.written(p_ref text) returns text language sql as $$
  select concat_ws(E'\n',
    (select string_agg(concat_ws('|', s.pallet_no, s.lot_no, s.qty, s.qty_reserved, s.location, s.stock_status,
                                 s.updated_by), ';' order by s.pallet_no)
       from stock s where s.item_no = 'CPS-T'),
    (select string_agg(concat_ws('|', m.move_type, m.doc_ref, m.pallet_before, m.pallet_after, m.qty_before,
                                 m.qty_after, m.warehouse_before, m.location_before, m.warehouse_after,
                                 m.location_after, m.grade_before, m.grade_after, m.reason_code, m.remark,
                                 m.moved_by, m.record_before - 'stock_id' - 'updated_at' - 'created_at' - 'received_at',
                                 m.record_after - 'stock_id' - 'updated_at' - 'created_at' - 'received_at',
                                 (m.record_after ->> 'stock_id')::bigint = m.stock_id),
                       ';' order by m.movement_id)
       from stock_movement m where m.doc_ref = p_ref),
    (select string_agg(concat_ws('|', l.pallet_no, l.count_qty, l.posted_qty, l.posted_stock_id is not null,
                                 l.posted_stock_id = l.stock_id), ';' order by l.rec_num)
       from stock_count_line l where l.stocktake_ref = p_ref),
    (select concat_ws('|', m.status, m.closed_by, m.closed_at is not null) from stocktake_master m
      where m.stocktake_ref = p_ref))
$$;

savepoint before_posting;
select (select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from pg_temp.old_update_stock_variance('ACME', 'CPS1', 'X'))
         as old_answer, pg_temp.written('CPS1') as old_written \gset
select (select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from pg_temp.old_update_stock_variance('ACME', 'CPS2', 'X'))
         as old_refused, pg_temp.written('CPS2') as old_refused_written \gset
rollback to savepoint before_posting;

select pg_temp.approve('Post / Close Stock Count.');
select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from update_stock_variance('ACME', 'CPS1', 'X')),
          :'old_answer', 'the posting answers as before');
select is(pg_temp.written('CPS1'), :'old_written',
          'the same records, journal rows, lines and header as the join-based form');
select ok(:'old_written' like '%CPS00000010|L1|7|0|%CPS00000020|L2|12|4|%CPS00000040|L4|0|0|%CPS00000080|4|0|A01-03-2|AVAIL%'
          and :'old_written' like '%CPS00000050|L5|10|0|A01-02-2|AVAIL;%'
          and :'old_answer' like '0 %5 variances posted.',
          'the fixture posts short, over, zero and found lines and leaves the exact and uncounted ones');
select pg_temp.approve('Post / Close Stock Count.');
select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from update_stock_variance('ACME', 'CPS2', 'X'))
            || E'\n' || pg_temp.written('CPS2'),
          :'old_refused' || E'\n' || :'old_refused_written',
          'a count below the allocated quantity is refused as before, nothing written');

select * from finish();
rollback;
