-- A load whose orders have pallets of their own makes its delivery orders for
-- the whole load at once: the same numbers, headers, lines, records, journal
-- and pallets as making them order by order, and each line's despatched
-- quantity is what its order's delivery orders hold of it.
begin;
select plan(9);
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values
  ('ACME', 'DLS-A', 'Load sets item A'), ('ACME', 'DLS-B', 'Load sets item B');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'DLS-A', 'EA', 1, 'EA', 1), ('ACME', 'DLS-B', 'EA', 1, 'EA', 1);
-- Orders picked onto their own pallets: each pallet one record of each item
-- (the second order's item B on two lines).
create function pg_temp.picked(p_order text, p_pallets text[], p_load text default 'DLS1') returns void
language plpgsql as $$
declare v text; n integer := 0;
begin
  insert into sales_order_master (client, order_no, customer, status, warehouse)
  values ('ACME', p_order, 'FAIRMART', 'PICKED', 'WH01');
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked) values
    ('ACME', p_order, 1, 'DLS-A', 'EA', 3 * cardinality(p_pallets), 3 * cardinality(p_pallets)),
    ('ACME', p_order, 2, 'DLS-B', 'EA', 2 * cardinality(p_pallets), 2 * cardinality(p_pallets)),
    ('ACME', p_order, 3, 'DLS-B', 'EA', 1, 0);
  insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
  values ('WO-' || p_order, 'P', 'ACME', 'WH01', p_order, 'CLOSED');
  foreach v in array p_pallets loop
    n := n + 1;
    insert into pallet (pallet_no, warehouse, location, client) values (v, 'WH01', 'A02-01-2', 'ACME');
    insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status) values
      ('WH01', 'A02-01-2', v, 'ACME', 'DLS-B', 2, 'PICKED'), ('WH01', 'A02-01-2', v, 'ACME', 'DLS-A', 3, 'PICKED');
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  from_location, from_pallet, to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-' || p_order, n, 'P', 'ACME', 'WH01', 'DLS-A', p_order, 1, 'A02-01-1', null, 'A02-01-2', v, 3, 3, 'DONE');
  end loop;
  insert into despatch_load (load_key, client, order_no, warehouse, customer, created_by)
  values (p_load, 'ACME', p_order, 'WH01', 'FAIRMART', 'ADMIN');
end $$;
select pg_temp.picked('DLS-O2', array['DLSP3', 'DLSP1']);
select pg_temp.picked('DLS-O1', array['DLSP2']);
select pg_temp.picked('DLS-O3', array['DLSP5', 'DLSP4']);
-- The second order had delivery orders before: one still open with part of
-- its first line and a line of no order line, one cancelled with part of its
-- second; its third line says 5 despatched though no delivery order holds it.
insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, status) values
  ('DLS-EARLIER', 'ACME', 'FAIRMART', 'DLS-O2', 'WH01', 'DO PRINT'),
  ('DLS-CANCELLED', 'ACME', 'FAIRMART', 'DLS-O2', 'WH01', 'CANCELLED');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty) values
  ('DLS-EARLIER', 1, 1, 'DLS-A', 'EA', 1.50), ('DLS-EARLIER', 2, null, 'DLS-A', 'EA', 9),
  ('DLS-CANCELLED', 1, 2, 'DLS-B', 'EA', 7);
update sales_order_line set qty_despatched = case line_no when 1 then 1.50 when 2 then 7 else 5 end
 where client = 'ACME' and order_no = 'DLS-O2';
-- A second load whose orders share a pallet: the fifth order also picked onto
-- the fourth's pallet.
select pg_temp.picked('DLS-O4', array['DLSP6'], 'DLS2');
select pg_temp.picked('DLS-O5', array['DLSP7'], 'DLS2');
insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                              from_location, from_pallet, to_location, to_pallet, qty, qty_confirmed, status)
values ('WO-DLS-O5', 2, 'P', 'ACME', 'WH01', 'DLS-B', 'DLS-O5', 2, 'A02-01-1', null, 'A02-01-2', 'DLSP6', 2, 2, 'DONE');
-- Made one by one: each order's pallets read after the one before took its records.
create function pg_temp.one_by_one(p_load text) returns integer language plpgsql as $$
declare r record; n integer := 0;
begin
  for r in select d.client, d.order_no from despatch_load d where d.load_key = p_load order by d.client, d.order_no loop
    if despatch_make_do(r.client, r.order_no, p_load, despatch_load_order_pallets(p_load, false, r.client, r.order_no),
                        current_date) is not null then
      n := n + 1;
    end if;
  end loop;
  return n;
end $$;
-- Everything the delivery orders write, in a fixed order (no ids, no times).
create function pg_temp.written(p_load text default 'DLS1') returns text language sql as $$
  select concat_ws(E'\n',
    (select string_agg((to_jsonb(o) - 'created_at')::text, ';' order by o.delivery_order_no)
       from delivery_order o where o.load_no = p_load),
    (select string_agg(to_jsonb(l)::text, ';' order by l.delivery_order_no, l.line_no)
       from delivery_order_line l join delivery_order o using (delivery_order_no) where o.load_no = p_load),
    (select string_agg(to_jsonb(k)::text, ';' order by k.stock_id)
       from stock k where k.pallet_no like 'DLSP%'),
    -- Every column of the journal but its number, in the order written.
    (select string_agg((to_jsonb(m) - 'movement_id')::text, ';' order by m.movement_id)
       from stock_movement m where m.pallet_before like 'DLSP%'),
    (select string_agg(to_jsonb(p)::text, ';' order by p.pallet_no)
       from pallet p where p.pallet_no like 'DLSP%'),
    (select string_agg(concat_ws('|', c.seq_group, c.seq_code, c.last_number), ';' order by c.seq_group, c.seq_code)
       from last_number_counter c where c.seq_code = 'DELIVERY ORDER'))
$$;

savepoint before;
select is((select count(*)::int from generate_do('DLS1', null, 'X', current_date) where "SQLstatus" = 0), 3,
          'the load makes a delivery order per order');
select pg_temp.written() as load_written \gset
select count(*) || '|' || count(*) filter (where k.stock_status = 'DESPATCHED' and k.qty = 0 and k.location is null)
         as load_gone
  from stock k where k.pallet_no in ('DLSP1', 'DLSP2', 'DLSP3', 'DLSP4', 'DLSP5') \gset
-- Each line's despatched quantity: the sum of its order's delivery order
-- lines for it, cancelled delivery orders left out, 0 when none.
select is((select string_agg(concat_ws('|', l.order_no, l.line_no, l.qty_despatched), ';' order by l.order_no, l.line_no)
             from sales_order_line l where l.client = 'ACME' and l.order_no like 'DLS-O%'),
          (select string_agg(concat_ws('|', l.order_no, l.line_no,
                                       coalesce((select sum(x.qty) from delivery_order o
                                                   join delivery_order_line x on x.delivery_order_no = o.delivery_order_no
                                                  where o.client = l.client and o.order_no = l.order_no
                                                    and o.status <> 'CANCELLED' and x.order_line = l.line_no), 0)),
                             ';' order by l.order_no, l.line_no)
             from sales_order_line l where l.client = 'ACME' and l.order_no like 'DLS-O%'),
          'each line despatched what its order''s delivery orders hold of it');
select is((select string_agg(concat_ws('|', l.line_no, l.qty_despatched), ';' order by l.line_no)
             from sales_order_line l where l.client = 'ACME' and l.order_no = 'DLS-O2'),
          '1|7.50;2|4;3|0', 'an earlier delivery order counts, a cancelled one does not, a line held by none is 0');
rollback to savepoint before;
-- The same order by order, in the load's order.
select is((select count(*)::int
             from (select despatch_make_do(d.client, d.order_no, 'DLS1', despatch_order_pallets(d.client, d.order_no),
                                           current_date) as do_no
                     from despatch_load d where d.load_key = 'DLS1' order by d.client, d.order_no) x
            where x.do_no is not null), 3, 'order by order: a delivery order each');
select is(pg_temp.written(), :'load_written',
          'made together, the numbers, lines, records, journal and pallets are those made order by order');
select is(:'load_gone'::text, '10|10', 'and the records left the warehouse');
-- Orders sharing a pallet are made one by one, as before.
rollback to savepoint before;
select is((select count(*)::int from generate_do('DLS2', null, 'X', current_date) t where t."SQLstatus" = 0), 2,
          'a load whose orders share a pallet makes a delivery order per order');
select is((select string_agg(x.order_no || ':' || x.pallets, ',' order by x.order_no)
             from (select o.order_no, string_agg(distinct l.pallet_no, '+') as pallets
                     from delivery_order o join delivery_order_line l using (delivery_order_no)
                    where o.load_no = 'DLS2' group by o.order_no) x),
          'DLS-O4:DLSP6,DLS-O5:DLSP7', 'the first order takes the shared pallet, the second what is left of its own');
select pg_temp.written('DLS2') as shared_written \gset
rollback to savepoint before;
select pg_temp.one_by_one('DLS2');
select is(pg_temp.written('DLS2'), :'shared_written',
          'and the same numbers, lines, records, journal and pallets as making them one after the other');
select * from finish();
rollback;
