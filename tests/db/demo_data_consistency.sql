-- The demo data as loaded (db/load --demo) holds together the way the
-- procedures keep it, found by what the rows are, whatever the demo names:
--   * a stock record's reserved quantity is what holds it: the unpicked rest
--     of its open sales order allocations and the open relocation and
--     transfer tasks (works orders R, T) that took it without an allocation,
--     as the task confirmation gives it back (operations_task_close);
--   * a document line's unit is one of its item's units (product_uom): every
--     table of the catalogue with an item and a unit column, its client its
--     own or its header's (the table a foreign key names);
--   * an open warehouse task takes stock that stands where it says: the
--     record it names, in its warehouse, location and pallet, or stock of its
--     client's item there, enough for its quantity.
begin;
select plan(6);
select set_config('wms.user_id', 'ADMIN', true);

select is_empty($$
  select s.stock_id, s.client, s.item_no, s.warehouse, s.location, s.pallet_no, s.qty, s.qty_reserved,
         coalesce(a.held, 0) + coalesce(t.held, 0) as held
    from stock s
    left join (select x.stock_id, sum(greatest(x.qty - x.qty_picked, 0)) as held from sales_order_allocation x
                where x.status in ('ALLOCATED', 'PICKING') group by x.stock_id) a on a.stock_id = s.stock_id
    left join (select k.stock_id, sum(k.qty) as held from works_order_task k
                 join works_orders w on w.works_order_no = k.works_order_no
                where k.status = 'OPEN' and k.allocation_id is null and k.stock_id is not null
                  and operations_movement(w.movement, w.wo_type) in ('R', 'T')
                group by k.stock_id) t on t.stock_id = s.stock_id
   where s.qty_reserved <> coalesce(a.held, 0) + coalesce(t.held, 0) $$,
  'every stock record''s reserved quantity is what its allocations and tasks hold');
select isnt_empty($$ select 1 from stock s where s.qty_reserved > 0 $$,
  'the demo has reserved stock to check');

-- The document lines with a unit: every table with an item and a unit column
-- (the product's own unit rows define the units), and the way to its client.
create temporary table unit_lines on commit drop as
select c.table_name::text as tbl, c.column_name::text as unit_col,
       case when exists (select 1 from information_schema.columns x where x.table_schema = 'public'
                          and x.table_name = c.table_name and x.column_name = 'client')
            then 'd.client'
            else (select format('(select h.client from %I h where %s)', f.confrelid::regclass,
                                string_agg(format('h.%I = d.%I', hc.attname, dc.attname), ' and '))
                    from pg_constraint f
                    join lateral unnest(f.conkey, f.confkey) as k(d_att, h_att) on true
                    join pg_attribute dc on dc.attrelid = f.conrelid and dc.attnum = k.d_att
                    join pg_attribute hc on hc.attrelid = f.confrelid and hc.attnum = k.h_att
                   where f.contype = 'f' and f.conrelid = format('public.%I', c.table_name)::regclass
                     and exists (select 1 from pg_attribute a where a.attrelid = f.confrelid and a.attname = 'client'
                                  and not a.attisdropped)
                   group by f.oid, f.confrelid order by f.oid limit 1)
       end as client_expr
  from information_schema.columns c
  join information_schema.tables b on b.table_schema = c.table_schema and b.table_name = c.table_name
                                  and b.table_type = 'BASE TABLE'
 where c.table_schema = 'public' and c.data_type = 'text'
   and c.column_name in ('uom', 'input_uom', 'whole_uom', 'pick_uom', 'pack_uom', 'packing')
   and c.table_name <> 'product_uom'
   and exists (select 1 from information_schema.columns x where x.table_schema = 'public'
                and x.table_name = c.table_name and x.column_name = 'item_no');

select is_empty($$ select tbl, unit_col from unit_lines where client_expr is null $$,
  'every table with an item and a unit reaches its client');
select ok((select count(distinct tbl) from unit_lines where tbl in ('sales_order_line', 'delivery_order_line', 'purchase_order_line',
                                                       'receipt_detail', 'invoice_detail', 'stock')) = 6,
  'the document lines of orders, deliveries, receipts, invoices and stock are among them');

create function pg_temp.unit_strays()
returns table(tbl text, unit_col text, client text, item_no text, unit text, lines bigint)
language plpgsql as $$
declare
  r record;
begin
  for r in select * from unit_lines where client_expr is not null order by 1, 2 loop
    return query execute format(
      'select %L::text, %L::text, x.client, x.item_no, x.unit, count(*)
         from (select %s as client, d.item_no, d.%I as unit from %I d
                where nullif(trim(d.%I), '''') is not null and d.item_no is not null) x
        where not exists (select 1 from product_uom u where u.client = x.client and u.item_no = x.item_no
                            and u.packing = x.unit)
        group by x.client, x.item_no, x.unit', r.tbl, r.unit_col, r.client_expr, r.unit_col, r.tbl, r.unit_col);
  end loop;
end $$;
select is_empty($$ select * from pg_temp.unit_strays() $$,
  'every document line''s unit is one of its item''s units');

select is_empty($$
  select k.works_order_no, k.task_no, k.client, k.item_no, k.warehouse, k.from_location, k.from_pallet, k.stock_id, k.qty
    from works_order_task k
   where k.status = 'OPEN' and k.from_location is not null and k.item_no is not null
     and case when k.stock_id is not null then
                not exists (select 1 from stock s where s.stock_id = k.stock_id and s.client = k.client
                             and s.item_no = k.item_no and s.warehouse = k.warehouse and s.location = k.from_location
                             and s.pallet_no is not distinct from coalesce(k.from_pallet, s.pallet_no)
                             and s.qty >= k.qty)
              else coalesce((select sum(s.qty) from stock s where s.client = k.client and s.item_no = k.item_no
                              and s.warehouse = k.warehouse and s.location = k.from_location
                              and (k.from_pallet is null or s.pallet_no = k.from_pallet)), 0) < k.qty
         end $$,
  'every open warehouse task''s stock stands at its location');

select * from finish();
rollback;
