begin;
select plan(9);

-- The packing figures read as sets give, row for row and value for value,
-- what the figures read line by line gave: every order and delivery order of
-- the demo data and of orders of many shapes (no delivery order, one, several
-- of every status made at different times, packings by sales order before
-- and after each, packings by delivery order, cancelled ones among them,
-- attributes written in other cases, a key packed but not picked). The line
-- by line reading is kept here as the reference.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_shipment_despatched_qty(p_client text, p_order_no text, p_order_line integer,
                                                   p_item text, p_size text, p_color text, p_class text,
                                                   p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(x.qty), 0)
    from delivery_order d
    join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
    join sales_order_line l on l.client = d.client and l.order_no = d.order_no and l.line_no = x.order_line
    left join stock s on s.stock_id = x.stock_id
   where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
     and x.order_line = p_order_line and (p_do is null or d.delivery_order_no = p_do)
     and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                           case when s.stock_id is null then l.item_color else s.item_color end,
                           case when s.stock_id is null then l.item_class else s.item_class end)
         = shipment_line_key(p_item, p_size, p_color, p_class)
$$;

create function pg_temp.old_shipment_packed_qty(p_client text, p_order_no text, p_order_line integer,
                                               p_item text, p_size text, p_color text, p_class text,
                                               p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(l.qty), 0) from shipment_packing_line l
   where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
     and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
         = shipment_line_key(p_item, p_size, p_color, p_class)
     and (p_do is null or exists (select 1 from shipment_packing h
                                   where h.client = l.client and h.shipment_no = l.shipment_no
                                     and h.source_document = 'DO' and h.order_no = p_do))
$$;

create function pg_temp.old_shipment_packed_despatched(p_client text, p_order_no text, p_order_line integer,
                                                      p_item text, p_size text, p_color text, p_class text,
                                                      p_do text default null)
returns numeric
language plpgsql stable as $$
declare
  v_taken numeric := 0;
  v_take  numeric;
  r       record;
begin
  for r in select d.delivery_order_no,
                  pg_temp.old_shipment_despatched_qty(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class,
                                          d.delivery_order_no)
                  - pg_temp.old_shipment_packed_qty(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class,
                                        d.delivery_order_no) as carries,
                  (select coalesce(sum(l.qty), 0) from shipment_packing_line l
                     join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                    where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                      and h.source_document is distinct from 'DO' and l.updated_at <= d.created_at
                      and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)) as packed_by_then
             from delivery_order d
            where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
              and exists (select 1 from delivery_order_line x
                           where x.delivery_order_no = d.delivery_order_no and x.order_line = p_order_line)
            order by d.created_at, d.delivery_order_no
  loop
    v_take := greatest(least(r.carries, r.packed_by_then - v_taken), 0);
    if r.delivery_order_no = p_do then
      return v_take;
    end if;
    v_taken := v_taken + v_take;
  end loop;
  return case when p_do is null then v_taken else 0 end;
end $$;

create function pg_temp.old_shipment_despatched_unpacked(p_client text, p_order_no text, p_order_line integer,
                                                        p_item text, p_size text, p_color text, p_class text)
returns numeric
language plpgsql stable as $$
begin
  -- In plpgsql, so that its queries are planned for their values: written
  -- into a caller's sql body they were planned once for any order, and a
  -- 2,000-line order's figures took seconds.
  if not exists (select 1 from delivery_order d where d.client = p_client and d.order_no = p_order_no
                    and d.status <> 'CANCELLED') then
    return 0;
  end if;
  return coalesce((select sum(x.qty)
                     from delivery_order d
                     join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
                     join sales_order_line l on l.client = d.client and l.order_no = d.order_no
                                            and l.line_no = x.order_line
                     left join stock s on s.stock_id = x.stock_id
                    where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
                      and x.order_line = p_order_line
                      and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                                            case when s.stock_id is null then l.item_color else s.item_color end,
                                            case when s.stock_id is null then l.item_class else s.item_class end)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - coalesce((select sum(l.qty)
                       from shipment_packing_line l
                       join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                                              and h.source_document = 'DO'
                       join delivery_order d on d.client = h.client and d.delivery_order_no = h.order_no
                                            and d.status <> 'CANCELLED'
                      where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                        and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                            = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - case when exists (select 1 from shipment_packing_line l
                               join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                              where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                                and h.source_document is distinct from 'DO')
                then pg_temp.old_shipment_packed_despatched(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class)
                else 0 end;
end $$;

create function pg_temp.old_shipment_packing_left(p_client text, p_order_no text, p_order_line integer,
                                                 p_item text, p_size text, p_color text, p_class text)
returns numeric
language sql stable as $$
  select coalesce((select sum(u.qty) from shipment_picked_unit u
                    where u.client = p_client and u.order_no = p_order_no and u.line_no = p_order_line
                      and shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
       - coalesce((select sum(l.qty) from shipment_packing_line l
                    where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                      and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
       - pg_temp.old_shipment_despatched_unpacked(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class)
$$;

create function pg_temp.old_shipment_packing_do_left(p_client text, p_do text, p_order_line integer,
                                                    p_item text, p_size text, p_color text, p_class text)
returns numeric
language plpgsql stable as $$
declare
  d delivery_order;
begin
  -- In plpgsql, its queries planned for their values (see shipment_despatched_unpacked).
  select * into d from delivery_order o where o.client = p_client and o.delivery_order_no = p_do;
  if not found or d.status in ('CLOSED', 'CANCELLED') then
    return 0;
  end if;
  return coalesce((select sum(x.qty)
                     from delivery_order_line x
                     join sales_order_line l on l.client = d.client and l.order_no = d.order_no
                                            and l.line_no = x.order_line
                     left join stock s on s.stock_id = x.stock_id
                    where x.delivery_order_no = p_do and x.order_line = p_order_line
                      and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                                            case when s.stock_id is null then l.item_color else s.item_color end,
                                            case when s.stock_id is null then l.item_class else s.item_class end)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - coalesce((select sum(l.qty)
                       from shipment_packing_line l
                       join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                                              and h.source_document = 'DO' and h.order_no = p_do
                      where l.client = p_client and l.order_no = d.order_no and l.order_line = p_order_line
                        and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                            = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - case when exists (select 1 from shipment_packing_line l
                               join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                              where l.client = p_client and l.order_no = d.order_no and l.order_line = p_order_line
                                and h.source_document is distinct from 'DO')
                then pg_temp.old_shipment_packed_despatched(p_client, d.order_no, p_order_line, p_item, p_size, p_color, p_class,
                                                p_do)
                else 0 end;
end $$;

create function pg_temp.old_shipment_packing_pending(p_client text, p_order_no text, p_source text,
                                                    p_do text default null)
returns table(order_line integer, row_id bigint, "Rec_Num" bigint, "Item_No" text, "UOM" text, pend_qty numeric,
              "Grade" text, batch text, lot text, "Expiry" date, "Prod_Date" date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, custom_lot text, "Customer" text,
              source_document text)
language sql stable as $$
  with units as (
    select u.line_no, u.item_no, u.item_size, u.item_color, u.item_class, min(u.uom) as uom,
           case when count(distinct u.grade) <= 1 then min(u.grade) end as grade,
           case when count(distinct u.batch) <= 1 then min(u.batch) end as batch,
           case when count(distinct u.lot) <= 1 then min(u.lot) end as lot,
           case when count(distinct u.expiry) <= 1 then min(u.expiry) end as expiry,
           case when count(distinct u.prod_date) <= 1 then min(u.prod_date) end as prod_date,
           case when count(distinct u.supplier) <= 1 then min(u.supplier) end as supplier,
           case when count(distinct u.custom_lot) <= 1 then min(u.custom_lot) end as custom_lot
      from shipment_picked_unit u
     where u.client = p_client and u.order_no = p_order_no
       and (p_do is null or exists (select 1 from delivery_order_line dl
                                     where dl.delivery_order_no = p_do and dl.order_line = u.line_no))
     group by u.line_no, u.item_no, u.item_size, u.item_color, u.item_class)
  select x.line_no,
         row_number() over (order by x.line_no, x.item_size, x.item_color, x.item_class),
         (select min(a.stock_id) from sales_order_allocation a join stock s on s.stock_id = a.stock_id
           where a.client = p_client and a.order_no = p_order_no and a.line_no = x.line_no and a.qty_picked > 0
             and shipment_line_key(x.item_no, s.item_size, s.item_color, s.item_class)
                 = shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class)),
         x.item_no, x.uom,
         case when p_do is null
              then pg_temp.old_shipment_packing_left(p_client, p_order_no, x.line_no, x.item_no, x.item_size, x.item_color,
                                         x.item_class)
              else pg_temp.old_shipment_packing_do_left(p_client, p_do, x.line_no, x.item_no, x.item_size, x.item_color,
                                            x.item_class) end,
         x.grade, x.batch, x.lot, x.expiry, x.prod_date, x.item_size, x.item_color, x.item_class, x.supplier,
         x.custom_lot, m.customer, p_source
    from units x
    join sales_order_master m on m.client = p_client and m.order_no = p_order_no
   where shipment_packing_refusal(p_client) is null
   order by x.line_no, x.item_size, x.item_color, x.item_class
$$;

create function pg_temp.old_so_picked_shipment_no_get(p_client text, p_customer text, p_shipment_no text,
                                                     p_item text default null, p_size text default null,
                                                     p_color text default null, p_class text default null)
returns table(item_no text, uom text, qty numeric, grade text, item_size text, item_color text, item_class text,
              batch text, lot text, custom_lot text, expiry date, prod_date date, supplier text, description text,
              qty_picked numeric, qty_packed numeric)
language plpgsql stable set jit = off as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  v_key    text := case when p_item is not null then shipment_line_key(p_item, p_size, p_color, p_class) end;
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  return query
  with orders as (
    select o.client, o.order_no from shipment_packing_order o
     where o.client = v_client and o.shipment_no = v_no),
  units as (
    select u.order_no, u.line_no, u.item_no, u.uom, u.item_size, u.item_color, u.item_class, u.grade, u.batch, u.lot,
           u.custom_lot, u.expiry, u.prod_date, u.supplier, u.qty as picked, 0::numeric as packed
      from shipment_packing_picked_units(v_client, v_no) u
    union all
    select l.order_no, l.order_line, l.item_no, l.uom, l.item_size, l.item_color, l.item_class, null, null, null,
           null, null, null, null, 0, l.qty
      from shipment_packing_line l join orders o on o.client = l.client and o.order_no = l.order_no),
  keyed as (
    select shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class) as k, x.* from units x
     where v_key is null
        or shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class) = v_key),
  -- what is left of each order line, as shipment_packing_left counts it:
  -- picked less packed, less what the delivery orders carry unpacked (what
  -- they carry, less their own packings and the units packed by sales order
  -- that went out on them), read as sets from the orders' delivery orders
  carried as (
    select shipment_line_key(x.item_no, case when k.stock_id is null then l.item_size else k.item_size end,
                             case when k.stock_id is null then l.item_color else k.item_color end,
                             case when k.stock_id is null then l.item_class else k.item_class end) as k,
           d.order_no, x.order_line as line_no, sum(x.qty) as qty
      from orders o
      join delivery_order d on d.client = o.client and d.order_no = o.order_no and d.status <> 'CANCELLED'
      join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
      join sales_order_line l on l.client = d.client and l.order_no = d.order_no and l.line_no = x.order_line
      left join stock k on k.stock_id = x.stock_id
     group by 1, 2, 3),
  packed as (
    select shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) as k, l.order_no,
           l.order_line as line_no,
           sum(l.qty) filter (where d.delivery_order_no is not null) as by_do,
           sum(l.qty) filter (where h.source_document is distinct from 'DO') as by_so
      from orders o
      join shipment_packing_line l on l.client = o.client and l.order_no = o.order_no
      join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
      left join delivery_order d on h.source_document = 'DO' and d.client = l.client
                                and d.delivery_order_no = h.order_no and d.status <> 'CANCELLED'
     group by 1, 2, 3),
  lines as (
    select y.k, y.base - coalesce(c.qty, 0) + coalesce(p.by_do, 0)
                + case when c.qty > 0 and p.by_so > 0
                       then pg_temp.old_shipment_packed_despatched(v_client, y.order_no, y.line_no, y.item_no, y.item_size,
                                                       y.item_color, y.item_class)
                       else 0 end as left_qty
      from (select x.k, x.order_no, x.line_no, min(x.item_no) as item_no, min(x.item_size) as item_size,
                   min(x.item_color) as item_color, min(x.item_class) as item_class,
                   sum(x.picked) - sum(x.packed) as base
              from keyed x group by x.k, x.order_no, x.line_no) y
      left join carried c on c.k = y.k and c.order_no = y.order_no and c.line_no = y.line_no
      left join packed p on p.k = y.k and p.order_no = y.order_no and p.line_no = y.line_no),
  left_by_key as (
    select l.k, sum(l.left_qty) as qty from lines l group by l.k)
  select min(x.item_no), min(x.uom), min(y.qty),
         case when count(x.grade) = count(*) and min(x.grade) = max(x.grade) then min(x.grade) end,
         min(x.item_size), min(x.item_color), min(x.item_class),
         case when count(x.batch) = count(*) and min(x.batch) = max(x.batch) then min(x.batch) end,
         case when count(x.lot) = count(*) and min(x.lot) = max(x.lot) then min(x.lot) end,
         case when count(x.custom_lot) = count(*) and min(x.custom_lot) = max(x.custom_lot) then min(x.custom_lot) end,
         case when count(x.expiry) = count(*) and min(x.expiry) = max(x.expiry) then min(x.expiry) end,
         case when count(x.prod_date) = count(*) and min(x.prod_date) = max(x.prod_date) then min(x.prod_date) end,
         case when count(x.supplier) = count(*) and min(x.supplier) = max(x.supplier) then min(x.supplier) end,
         (select p.description from product_master p where p.client = v_client and p.item_no = min(x.item_no)),
         sum(x.picked), sum(x.packed)
    from keyed x
    join left_by_key y on y.k = x.k
   group by x.k
   order by min(x.item_no), min(x.item_size) nulls first, min(x.item_color) nulls first, min(x.item_class) nulls first;
end $$;

insert into product_master (client, item_no, description) values ('ACME', 'PF-T', 'Packing figures item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PF-T', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('PFP0', 'WH01', 'A02-01-2', 'ACME');
do $$
declare
  v_no text; v_sizes text[] := array['S', 'M', 'm ', null, 'L']; v_id bigint; v_do text; v_pack text;
  v_status text[] := array['CLOSED', 'DO PRINT', 'CANCELLED', 'DO PRINT'];
begin
  for n in 1 .. 12 loop
    v_no := 'PFS' || n;
    insert into sales_order_master (client, order_no, customer, status, warehouse)
    values ('ACME', v_no, 'FAIRMART', 'PICKED', 'WH01');
    for j in 1 .. 4 loop
      -- a line of its own size (or none), picked from records of two sizes, and
      -- picked beyond its allocations on every third line
      insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked,
                                    item_size, status)
      values ('ACME', v_no, j, 'PF-T', 'EA', 40, 20, 20 + case when (n + j) % 3 = 0 then 5 else 0 end,
              v_sizes[1 + (n + j) % 5], case when j = 4 and n % 5 = 0 then 'CANCELLED' else 'PICKED' end);
      for r in 1 .. 2 loop
        insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, item_size)
        values ('WH01', 'A02-01-2', 'PFP0', 'ACME', 'PF-T', 10, 'PICKED', v_sizes[1 + (n * j + r) % 5])
        returning stock_id into v_id;
        insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
        values ('ACME', v_no, j, v_id, 10, 10, 'PICKED');
      end loop;
    end loop;
    -- packings by sales order, lines packed days ago, just now, and a key not picked
    v_pack := 'PFSH' || n;
    insert into shipment_packing (client, shipment_no, customer, status) values ('ACME', v_pack, 'FAIRMART', 'DATA ENTRY');
    insert into shipment_packing_carton (client, shipment_no, carton_no) values ('ACME', v_pack, 'C1');
    insert into shipment_packing_order (client, order_no, shipment_no, customer) values ('ACME', v_no, v_pack, 'FAIRMART');
    insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, item_size, qty,
                                       updated_at)
    select 'ACME', v_pack, 'C1', v_no, j, 'PF-T',
           case when (n + j) % 7 = 0 then 'XL' else v_sizes[1 + (n * j + 1) % 5] end, 1 + (n * j) % 6,
           now() - ((n + j) % 5) * interval '1 day'
      from generate_series(1, 4) j where (n + j) % 4 <> 0;
    -- delivery orders: none, one, or several of every status, some made at one moment
    for d in 1 .. n % 5 loop
      v_do := 'PFD' || n || '-' || d;
      insert into delivery_order (delivery_order_no, client, customer, order_no, status, created_at)
      values (v_do, 'ACME', 'FAIRMART', v_no, v_status[1 + (d + n) % 4],
              now() - (5 - d) * interval '1 day' + case when d = 4 then interval '1 day' else interval '0' end);
      insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no, stock_id)
      select v_do, j, j, 'PF-T', 1 + (n + d + j) % 7, 'PFP0',
             case when (n + d + j) % 3 = 0 then null
                  else (select min(a.stock_id) from sales_order_allocation a
                         where a.client = 'ACME' and a.order_no = v_no and a.line_no = j) end
        from generate_series(1, 4) j where (d + j) % 3 <> 0;
      -- a packing of the delivery order
      if (n + d) % 2 = 0 then
        insert into shipment_packing (client, shipment_no, customer, status, source_document, order_no)
        values ('ACME', v_pack || '-' || d, 'FAIRMART', 'DATA ENTRY', 'DO', v_do);
        insert into shipment_packing_carton (client, shipment_no, carton_no) values ('ACME', v_pack || '-' || d, 'C1');
        insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, item_size, qty)
        select 'ACME', v_pack || '-' || d, 'C1', v_no, j, 'PF-T', v_sizes[1 + (n * j + 1) % 5], 1 + (n + j) % 3
          from generate_series(1, 4) j where (d + j) % 2 = 0;
      end if;
    end loop;
  end loop;
end $$;

-- Every order, delivery order, line and key (as stored: picked, packed, on a delivery order).
create temp table t_order as select client, order_no from sales_order_master;
create temp table t_do as select client, delivery_order_no, order_no from delivery_order;
create temp table t_key as
select distinct u.client, u.order_no, u.line_no, u.item_no, u.item_size, u.item_color, u.item_class
  from shipment_picked_unit u
union
select l.client, l.order_no, l.order_line, l.item_no, l.item_size, l.item_color, l.item_class from shipment_packing_line l
union
select d.client, d.order_no, x.order_line, x.item_no, coalesce(s.item_size, l.item_size), coalesce(s.item_color, l.item_color),
       coalesce(s.item_class, l.item_class)
  from delivery_order d join delivery_order_line x using (delivery_order_no)
  join sales_order_line l on l.client = d.client and l.order_no = d.order_no and l.line_no = x.order_line
  left join stock s on s.stock_id = x.stock_id;

select cmp_ok((select count(*) from t_key k join delivery_order d using (client, order_no)
                where k.order_no like 'PFS%' and d.status <> 'CANCELLED'), '>', 100::bigint,
              'the orders hold many lines and keys on delivery orders');

select is((select array_agg(o.order_no order by o.order_no) from t_order o
            where array(select p::text from shipment_packing_pending(o.client, o.order_no, 'SO') p)
                  is distinct from array(select p::text from pg_temp.old_shipment_packing_pending(o.client, o.order_no, 'SO') p)),
          null, 'every order''s lines to pack by sales order are what they were, row for row');
select is((select array_agg(d.delivery_order_no order by d.delivery_order_no) from t_do d
            where array(select p::text from shipment_packing_pending(d.client, d.order_no, 'DO', d.delivery_order_no) p)
                  is distinct from array(select p::text from pg_temp.old_shipment_packing_pending(d.client, d.order_no, 'DO',
                                                                                                   d.delivery_order_no) p)),
          null, 'every delivery order''s lines to pack are what they were, row for row');
select is((select array_agg(format('%s/%s %s %s', k.order_no, k.line_no, k.item_size, x.figure) order by 1)
             from t_key k
             cross join lateral (values
               ('left', shipment_packing_left(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text,
                        pg_temp.old_shipment_packing_left(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text),
               ('unpacked', shipment_despatched_unpacked(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text,
                        pg_temp.old_shipment_despatched_unpacked(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text),
               ('packed despatched', shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text,
                        pg_temp.old_shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text),
               ('carried', shipment_despatched_qty(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text,
                        pg_temp.old_shipment_despatched_qty(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text)
             ) x(figure, now_reads, line_by_line)
            where x.now_reads is distinct from x.line_by_line),
          null, 'every line and key''s figures by sales order are what they were');
select is((select array_agg(format('%s %s/%s %s %s', d.delivery_order_no, k.order_no, k.line_no, k.item_size, x.figure) order by 1)
             from t_key k join t_do d using (client, order_no)
             cross join lateral (values
               ('left', shipment_packing_do_left(k.client, d.delivery_order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text,
                        pg_temp.old_shipment_packing_do_left(k.client, d.delivery_order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class)::text),
               ('packed despatched', shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class, d.delivery_order_no)::text,
                        pg_temp.old_shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class, d.delivery_order_no)::text),
               ('carried', shipment_despatched_qty(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class, d.delivery_order_no)::text,
                        pg_temp.old_shipment_despatched_qty(k.client, k.order_no, k.line_no, k.item_no, k.item_size, k.item_color, k.item_class, d.delivery_order_no)::text)
             ) x(figure, now_reads, line_by_line)
            where x.now_reads is distinct from x.line_by_line),
          null, 'every line and key''s figures by each delivery order are what they were');
select is((select array_agg(o.shipment_no order by o.shipment_no) from shipment_packing_order o
            join shipment_packing h using (client, shipment_no)
            where array(select (p.item_no, p.uom, p.qty, p.grade, p.item_size, p.item_color, p.item_class, p.batch,
                                p.lot, p.custom_lot, p.expiry, p.prod_date, p.supplier, p.description, p.qty_packed)::text
                          from so_picked_shipment_no_get(o.client, h.customer, o.shipment_no) p)
                  is distinct from
                  array(select (p.item_no, p.uom, p.qty, p.grade, p.item_size, p.item_color, p.item_class, p.batch,
                                p.lot, p.custom_lot, p.expiry, p.prod_date, p.supplier, p.description, p.qty_packed)::text
                          from pg_temp.old_so_picked_shipment_no_get(o.client, h.customer, o.shipment_no) p)),
          null, 'every packing''s items left to pack and packed are what they were, row for row');

-- The packing screens agree: on the order list and the carton item packing,
-- picked less packed is what is left to pack, as the packing list reads it.
select is((select array_agg(o.order_no order by o.order_no) from sales_order_master o
            join shipment_packing_order s using (client, order_no)
            left join sales_order_picked_get(o.client, o.customer, s.shipment_no) g on g.sales_order = o.order_no
            where o.order_no like 'PFS%'
              and (g.qty_picked - g.qty_packed) is distinct from
                  (select sum(f.left_qty) from shipment_packing_figures(o.client, o.order_no) f)),
          null, 'the order list''s picked less packed is what is left to pack of every order');
select is((select array_agg(o.shipment_no || ' ' || p.item_size order by 1) from shipment_packing_order o
            join shipment_packing h using (client, shipment_no)
            cross join lateral so_picked_shipment_no_get(o.client, h.customer, o.shipment_no) p
            where p.qty_picked - p.qty_packed <> p.qty),
          null, 'the carton item packing''s picked less packed is what it offers to pack, item by item');
select cmp_ok((select count(*) from t_key k
                where pg_temp.old_shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size,
                                                             k.item_color, k.item_class) > 0
                  and pg_temp.old_shipment_packed_despatched(k.client, k.order_no, k.line_no, k.item_no, k.item_size,
                                                             k.item_color, k.item_class)
                      < pg_temp.old_shipment_despatched_qty(k.client, k.order_no, k.line_no, k.item_no, k.item_size,
                                                            k.item_color, k.item_class)), '>', 5::bigint,
              'among them lines whose delivery orders took some of the units packed by sales order, not all');

select * from finish();
rollback;
