begin;
select plan(26);

-- What a sales order picked as the packing screens' order list shows it is
-- kept per order (sales_order_picked_total). After every kind of write of
-- lines and allocations the kept figure is the one its rows add up to,
-- written alike (the scale included), and every order whose rows add up to a
-- figure has one: the demo as loaded, picks, zeros with and without decimals,
-- negative picks, lines cancelled and taken back, rows moved to another line
-- and order, rows deleted, an order renumbered and deleted, an allocation
-- before its line, tables emptied.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.totals_wrong() returns setof text
language sql as $$
  select h.client || '/' || h.order_no || ' kept ' || coalesce(t.qty::text, 'null') || ' counted '
         || coalesce(sales_order_picked_count(h.client, h.order_no)::text, 'null')
    from sales_order_master h
    left join sales_order_picked_total t on t.client = h.client and t.order_no = h.order_no
   where case when t.order_no is null then sales_order_picked_count(h.client, h.order_no) is not null
              else t.qty::text is distinct from sales_order_picked_count(h.client, h.order_no)::text end
$$;

-- runs one write, then answers the orders whose kept figure is wrong
create function pg_temp.after(p_write text) returns setof text
language plpgsql as $$
begin
  execute p_write;
  return query select * from pg_temp.totals_wrong();
end $$;

select is_empty('select * from pg_temp.totals_wrong()', 'the demo''s orders keep what their rows add up to');

insert into product_master (client, item_no, description) values ('ACME', 'PT-A', 'Picked total item');
insert into pallet (pallet_no, warehouse, location, client) values ('PTP1', 'WH01', 'A02-01-2', 'ACME');
insert into sales_order_master (client, order_no, customer, status, warehouse)
select 'ACME', o, 'FAIRMART', 'PICKING', 'WH01' from unnest(array['PTO1', 'PTO2', 'PTO3']) o;
create temp table t_stock as
  with s as (insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no)
             select 'WH01', 'A02-01-2', 'PTP1', 'ACME', 'PT-A', 100, 'AVAIL', 'PTL' || k from generate_series(1, 8) k
             returning stock_id, lot_no)
  select row_number() over (order by lot_no) as k, stock_id from s;

create temp table t_writes (n integer, write text, what text);
insert into t_writes values
  (1, $$insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status)
        values ('ACME', 'PTO1', 1, 'PT-A', 'EA', 10, 0, 'ALLOCATED'), ('ACME', 'PTO1', 2, 'PT-A', 'EA', 10, 0, 'ALLOCATED'),
               ('ACME', 'PTO2', 1, 'PT-A', 'EA', 5, 2, 'PICKED')$$,
   'lines entered, one of them picked'),
  (2, $$insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
        select 'ACME', 'PTO1', v.l, s.stock_id, 5, v.p, 'ALLOCATED'
          from (values (1, 1, 0), (2, 1, 0), (3, 2, 0.000)) v(k, l, p) join t_stock s on s.k = v.k$$,
   'allocations placed at 0, one of them written with decimals'),
  (3, $$select outbound_record_pick((select min(a.allocation_id) from sales_order_allocation a
                                     where a.order_no = 'PTO1'), 5, 4)$$,
   'a pick recorded on an allocation and its line'),
  (4, $$update sales_order_allocation set qty_picked = 3.50
         where allocation_id = (select max(a.allocation_id) from sales_order_allocation a
                                 where a.order_no = 'PTO1' and a.line_no = 1)$$,
   'a second allocation of the line picks with decimals'),
  (5, $$update sales_order_line set qty_picked = 9.0 where order_no = 'PTO1' and line_no = 1$$,
   'the line picks beyond its allocations'),
  (6, $$update sales_order_line set qty_picked = 9.00 where order_no = 'PTO1' and line_no = 1$$,
   'the same quantity written with another scale'),
  (7, $$insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
        select 'ACME', 'PTO1', 1, s.stock_id, 5, 0.0000, 'ALLOCATED' from t_stock s where s.k = 5$$,
   'a zero written with decimals, on a line that counts'),
  (8, $$update sales_order_allocation set qty_picked = -2 where order_no = 'PTO1' and line_no = 2$$,
   'a negative pick on an allocation'),
  (9, $$update sales_order_line set status = 'CANCELLED' where order_no = 'PTO1' and line_no = 1$$,
   'a line cancelled'),
  (10, $$update sales_order_line set status = 'PICKED' where order_no = 'PTO1' and line_no = 1$$,
   'and taken back'),
  (11, $$update sales_order_allocation set line_no = 2 where order_no = 'PTO1' and line_no = 1 and qty_picked = 3.50$$,
   'an allocation moved to another line'),
  (12, $$update sales_order_allocation set order_no = 'PTO2', line_no = 1 where order_no = 'PTO1' and qty_picked = 4$$,
   'an allocation moved to another order'),
  (13, $$update sales_order_line set qty_picked = 0, qty_ordered = 11 where order_no = 'PTO2'$$,
   'a line written back to nothing'),
  (14, $$insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
         select 'ACME', 'PTO3', 1, s.stock_id, 5, 1.5, 'PICKED' from t_stock s where s.k = 4$$,
   'an allocation picked before its line is there'),
  (15, $$insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status)
         values ('ACME', 'PTO3', 1, 'PT-A', 'EA', 5, 0, 'ALLOCATED')$$,
   'then its line, at 0'),
  (16, $$delete from sales_order_allocation where order_no = 'PTO1' and qty_picked = -2$$,
   'an allocation deleted'),
  (17, $$delete from sales_order_line where order_no = 'PTO1' and line_no = 2$$,
   'a line deleted'),
  (18, $$update sales_order_master set order_no = 'PTO3X' where order_no = 'PTO3'$$,
   'an order renumbered (its lines follow)'),
  (19, $$update sales_order_master set order_no = 'PTO3' where order_no = 'PTO3X'$$,
   'and back'),
  (20, $$delete from sales_order_master where order_no = 'PTO2'$$,
   'an order deleted with its lines'),
  (21, $$update sales_order_allocation set status = 'RELEASED', qty = qty + 1 where order_no like 'PTO%'$$,
   'a write of nothing it adds up');
select is_empty(format('select * from pg_temp.after(%L)', w.write), w.n || ': ' || w.what)
  from t_writes w order by w.n;

select is((select string_agg(t.order_no || ':' || coalesce(t.qty::text, 'null'), ',' order by t.order_no)
             from sales_order_picked_total t where t.order_no like 'PTO%'),
          'PTO1:9.0000,PTO3:1.5',
          'the figures as the list adds them up: a zero with decimals gives its scale, an allocation before its line counts');

-- Emptied tables: no row says which order; the list adds up from the rows.
select lives_ok($$truncate sales_order_allocation$$, 'allocations emptied');
select is((select count(*)::integer from sales_order_picked_total), 0, 'and no order keeps a figure then');
select is((select string_agg(sales_order || ':' || qty_picked, ',' order by sales_order)
             from sales_order_picked_get('ACME', 'FAIRMART', null) where sales_order like 'PTO%'),
          'PTO1:9.00', 'the list adds up from the rows then: PTO3 picked only on its allocation');

select * from finish();
rollback;
