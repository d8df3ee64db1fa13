-- Despatch loads: orders joining and leaving a load, and the delivery orders
-- a load generates.


-- Helpers (not call names) ---------------------------------------------------

-- The loads that hold orders of a client (of the orders given, when given)
-- while their delivery orders are still to come: one row per order, its
-- latest such load.
create or replace function despatch_open_loads(p_client text, p_orders text[] default null)
returns table(order_no text, load_key text)
language sql stable as $$
  select distinct on (d.order_no) d.order_no, d.load_key from despatch_load d
   where d.client = p_client and (p_orders is null or d.order_no = any (p_orders)) and d.delivery_order_no is null
     and not exists (select 1 from despatch_load_end e where e.load_key = d.load_key)
   order by d.order_no, d.created_at desc
$$;

-- The load that holds an order while its delivery order is still to come.
create or replace function despatch_open_load(p_client text, p_order_no text)
returns text
language sql stable as $$
  select l.load_key from despatch_open_loads(p_client, array[p_order_no]) l
$$;

-- The pallets that carry orders' picked stock (stored IDs), one row per
-- order and pallet: the pick-to pallets of its pick tasks, the records its
-- allocations picked in place, and the pallets repacking moved its picks to.
create or replace function despatch_orders_pallets(p_clients text[], p_orders text[])
returns table(client text, order_no text, pallet_no text)
language sql stable as $$
  -- Three indexed look-ups per order rather than one pass over the client's
  -- stock; a pick-to or repacked pallet is asked once whether it holds picked
  -- stock (its first such record), not read whole for each of its tasks.
  select distinct u.client, u.order_no, x.pallet_no
    from unnest(p_clients, p_orders) as u(client, order_no)
    cross join lateral (
          select t.to_pallet as pallet_no
            from works_order_task t
           where t.client = u.client and t.doc_no = u.order_no and t.movement = 'P' and t.status = 'DONE'
             and exists (select 1 from stock s where s.pallet_no = t.to_pallet and s.client = u.client
                            and s.stock_status = 'PICKED' and s.qty > 0)
          union
          select s.pallet_no
            from sales_order_allocation a
            join stock s on s.stock_id = a.stock_id
           where a.client = u.client and a.order_no = u.order_no
             and s.client = u.client and s.stock_status = 'PICKED' and s.qty > 0 and s.pallet_no is not null
          union
          select r.pallet_no
            from despatch_order_pallet r
           where r.client = u.client and r.order_no = u.order_no
             and exists (select 1 from stock s where s.pallet_no = r.pallet_no and s.client = u.client
                            and s.stock_status = 'PICKED' and s.qty > 0)) x
$$;

-- The pallets that carry an order's picked stock, in order.
create or replace function despatch_order_pallets(p_client text, p_order_no text)
returns text[]
language sql stable as $$
  select coalesce(array_agg(p.pallet_no order by p.pallet_no), '{}')
    from despatch_orders_pallets(array[p_client], array[p_order_no]) p
$$;

-- The order line a picked record belongs to: the first line of its item that
-- still has picked quantity not yet delivered, else the first of its item.
create or replace function despatch_order_line_of(p_client text, p_order_no text, p_item text)
returns integer
language sql stable as $$
  select l.line_no from sales_order_line l
   where l.client = p_client and l.order_no = p_order_no and l.item_no = p_item
   order by (l.qty_picked > l.qty_despatched) desc, l.line_no limit 1
$$;

-- Lists ----------------------------------------------------------------------

-- Picked orders awaiting despatch; the last column names the open load that
-- holds an order. The arguments are cleaned and the client checked once
-- (plpgsql: the query's plan is kept for the session). The list without a
-- filter (as the screen opens) is a query of its own: with the filter's
-- test in it, for a value that never comes, each call took about twice as
-- long.
create or replace function so_pending_delivery_get(p_warehouse text, p_client text, p_filter text default null,
                                                   p_value text default null)
returns table("Mark" text, warehouse text, order_no text, customer text, customer_name text,
              delivery_date date, status text, custom_type text, custom_permit_no text, reference_no text,
              route text, carrier text, order_type text, session_no text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client    text := clean_key(p_client);
  v_warehouse text := clean_key(p_warehouse);
  v_filter    text := case when clean_text(p_value) is null then null
                           else nullif(coalesce(clean_key(p_filter), 'ALL ORDERS'), 'ALL ORDERS') end;
  v_value     text := clean_text(p_value);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  if v_filter is null then
    return query
    select ''::text, h.warehouse, h.order_no, h.customer, h.customer_name, h.delivery_date, h.status,
           coalesce(h.custom_type, 'N'), h.custom_permit_no, h.reference_no, h.route, h.carrier, h.order_type,
           o.load_key
      from sales_order_master h
      left join despatch_open_loads(v_client) o on o.order_no = h.order_no
     where h.client = v_client
       and (v_warehouse is null or h.warehouse = v_warehouse)
       and h.status = 'PICKED'
     order by h.delivery_date nulls last, h.order_no;
    return;
  end if;
  return query
  select ''::text, h.warehouse, h.order_no, h.customer, h.customer_name, h.delivery_date, h.status,
         coalesce(h.custom_type, 'N'), h.custom_permit_no, h.reference_no, h.route, h.carrier, h.order_type,
         o.load_key
    from sales_order_master h
    left join despatch_open_loads(v_client) o on o.order_no = h.order_no
   where h.client = v_client
     and (v_warehouse is null or h.warehouse = v_warehouse)
     and h.status = 'PICKED'
     and case v_filter
           when 'CUSTOMER' then h.customer
           when 'ROUTE' then h.route
           when 'CARRIER' then h.carrier
           when 'ORDER TYPE' then h.order_type
           when 'DESPATCH' then h.despatch
           when 'DELIVERY DATE' then to_char(h.delivery_date, 'YYYY-MM-DD')
           else null end = v_value
   order by h.delivery_date nulls last, h.order_no;
end $$;

create or replace function delivery_os_so_filter_value_get(p_filter text, p_client text)
returns table("Filter" text)
language sql stable as $$
  select distinct v from (
    select case clean_key(p_filter)
             when 'CUSTOMER' then h.customer
             when 'ROUTE' then h.route
             when 'CARRIER' then h.carrier
             when 'ORDER TYPE' then h.order_type
             when 'DESPATCH' then h.despatch
             when 'DELIVERY DATE' then to_char(h.delivery_date, 'YYYY-MM-DD')
           end as v
      from sales_order_master h
     where h.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null and h.status = 'PICKED'
       and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))) x
   where v is not null
   order by v
$$;

-- The pallet items of a load's orders with their marks. The pallets of all
-- the load's orders are read at once (what despatch_order_pallets finds for
-- one order), the stock of each pallet by its index; the server does not
-- compile the query (jit): its estimate for a load of hundreds of orders
-- passed the threshold, and compiling cost more than the whole read.
create or replace function despatch_sodetail_get(p_client text, p_load_key text, p_flag text default null)
returns table("Mark" text, client text, order_no text, description text, item_no text, pallet text,
              suffix text, customer text, qty numeric, location text, lot_no text, expiry_date date,
              stock_id bigint)
language plpgsql stable set jit = off as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_key    text := clean_text(p_load_key);
  v_orders text[];
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  v_orders := array(select d.order_no from despatch_load d where d.load_key = v_key and d.client = v_client);
  return query
  with pallets as (
    -- What despatch_order_pallets finds for one order, for all of the load's.
    select t.doc_no as order_no, t.to_pallet as pallet_no
      from works_order_task t
     where t.client = v_client and t.doc_no = any (v_orders) and t.movement = 'P' and t.status = 'DONE'
    union
    select a.order_no, s.pallet_no
      from sales_order_allocation a
      -- offset 0: each record by its key (planned as a join, the whole stock was read)
      cross join lateral (select s.pallet_no from stock s
                           where s.stock_id = a.stock_id and s.client = v_client and s.stock_status = 'PICKED'
                             and s.qty > 0 and s.pallet_no is not null offset 0) s
     where a.client = v_client and a.order_no = any (v_orders)
    union
    select r.order_no, r.pallet_no
      from despatch_order_pallet r
     where r.client = v_client and r.order_no = any (v_orders))
  select coalesce(m.marked, 'N'), d.client, d.order_no, p.description, s.item_no,
         pallet_shown(s.pallet_no), pallet_suffix(), d.customer, s.qty, s.location, s.lot_no,
         s.expiry_date, s.stock_id
    from despatch_load d
    join pallets x on x.order_no = d.order_no
    -- offset 0: each pallet's stock by its index
    cross join lateral (select s.* from stock s
                         where s.pallet_no = x.pallet_no and s.client = d.client and s.stock_status = 'PICKED'
                           and s.qty > 0 offset 0) s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
    left join despatch_load_pallet m on m.load_key = d.load_key and m.client = d.client
                                    and m.order_no = d.order_no and m.pallet_no = s.pallet_no
   where d.load_key = v_key and d.client = v_client
   order by d.order_no, s.pallet_no, s.item_no, s.stock_id;
end $$;

-- Load membership ------------------------------------------------------------

-- Another user who holds open orders of a load (not yet on a delivery
-- order); null when none. The acting user is asked once (an init plan), not
-- once per order of the load.
create or replace function despatch_load_other_owner(p_load_key text, p_client text default null,
                                                     p_order_no text default null)
returns text
language sql stable as $$
  select d.created_by from despatch_load d
   where d.load_key = p_load_key and d.delivery_order_no is null and d.created_by is distinct from (select acting_user())
     and (p_client is null or (d.client = p_client and d.order_no = p_order_no))
   order by d.created_at limit 1
$$;

-- An order joins the load named (answering the mark "Y") or, without a load,
-- leaves the open load that holds it (answering "N"). An order held by
-- another user's open load stays there. A completed load takes no order; one
-- already on it answers "Y" and nothing changes.
create or replace function update_load_summary(p_client text, p_load_key text, p_order_no text, p_spare text,
                                               p_user_id text, p_carrier text default null,
                                               p_container text default null, p_vehicle text default null,
                                               p_route text default null, p_driver text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_key    text := clean_text(p_load_key);
  v_order  sales_order_master;
  v_held   text;
  v_owner  text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  v_held := despatch_open_load(v_client, v_no);
  if v_held is not null then
    return query select * from refusal_row(open_work_refusal(despatch_load_other_owner(v_held, v_client, v_no),
                                                             'Despatch load ' || v_held), v_no);
    if found then return; end if;
  end if;
  if v_key is null then
    if v_held is not null then
      delete from despatch_load_pallet m where m.load_key = v_held and m.client = v_client and m.order_no = v_no;
      delete from despatch_load d where d.load_key = v_held and d.client = v_client and d.order_no = v_no;
    end if;
    return query select * from status_row(0, 'N', v_no); return;
  end if;
  if exists (select 1 from despatch_load_end e where e.load_key = v_key) then
    -- The order is on that completed load already: nothing to change (its
    -- documents can be printed again).
    if exists (select 1 from despatch_load d where d.load_key = v_key and d.client = v_client and d.order_no = v_no) then
      return query select * from status_row(0, 'Y', v_key); return;
    end if;
    return query select * from status_row(-1, 'Error! Despatch load ' || v_key || ' has been completed.', v_no); return;
  end if;
  if v_order.status <> 'PICKED' then
    return query select * from status_row(-1, 'Error! Sales order is not picked.', v_order.status); return;
  end if;
  -- the despatch's vehicle and route name their lists' rows (keys)
  return query select * from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route)), v_no);
  if found then return; end if;
  return query select * from refusal_row(open_work_refusal(despatch_load_other_owner(v_key), 'Despatch load ' || v_key), v_no);
  if found then return; end if;
  if v_held is not null and v_held <> v_key then
    select d.created_by into v_owner from despatch_load d
     where d.load_key = v_held and d.client = v_client and d.order_no = v_no;
    if v_owner is distinct from acting_user() then
      return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is in despatch load ' || v_held || '.',
                                            coalesce(v_owner, '')); return;
    end if;
    delete from despatch_load_pallet m where m.load_key = v_held and m.client = v_client and m.order_no = v_no;
    delete from despatch_load d where d.load_key = v_held and d.client = v_client and d.order_no = v_no;
  end if;
  insert into despatch_load as d (load_key, client, order_no, warehouse, customer, carrier, container, vehicle,
                                  route, driver, created_by)
  values (v_key, v_client, v_no, v_order.warehouse, v_order.customer, clean_text(p_carrier),
          clean_text(p_container), clean_key(p_vehicle), clean_key(p_route), clean_text(p_driver), acting_user())
  on conflict (load_key, client, order_no) do update
    set carrier = excluded.carrier, container = excluded.container, vehicle = excluded.vehicle,
        route = excluded.route, driver = excluded.driver;
  return query select * from status_row(0, 'Y', v_key);
end $$;

-- Marks one pallet of a load's order: with a load it goes with that load
-- ("Y"), without one it stays behind ("N").
create or replace function upd_despatch_delivery(p_order_no text, p_customer text, p_item text, p_client text,
                                                 p_pallet text, p_load_key text default null,
                                                 p_container text default null, p_vehicle text default null,
                                                 p_route text default null, p_carrier text default null,
                                                 p_driver text default null, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_pallet text := pallet_id(p_pallet);
  v_key    text := clean_text(p_load_key);
  v_held   text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  perform 1 from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  v_held := despatch_open_load(v_client, v_no);
  if v_held is null or (v_key is not null and v_key <> v_held) then
    return query select * from status_row(-1, 'Error! Sales order ' || coalesce(v_no, '') || ' is not in this despatch load.',
                                          coalesce(v_key, '')); return;
  end if;
  return query select * from refusal_row(open_work_refusal(despatch_load_other_owner(v_held, v_client, v_no),
                                                           'Despatch load ' || v_held), v_no);
  if found then return; end if;
  return query select * from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route)), v_no);
  if found then return; end if;
  return query select * from refusal_row(pallet_label_refusal(v_pallet), pallet_shown(v_pallet));
  if found then return; end if;
  if v_pallet is null or not (v_pallet = any (despatch_order_pallets(v_client, v_no))) then
    return query select * from status_row(-1, 'Error! Pallet ' || coalesce(pallet_shown(v_pallet), '') || ' holds no picks of sales order '
                                              || v_no || '.', ''); return;
  end if;
  insert into despatch_load_pallet as m (load_key, client, order_no, pallet_no, marked, carrier, container, vehicle,
                                         route, driver, updated_by, updated_at)
  values (v_held, v_client, v_no, v_pallet, case when v_key is null then 'N' else 'Y' end, clean_text(p_carrier),
          clean_text(p_container), clean_key(p_vehicle), clean_key(p_route), clean_text(p_driver), acting_user(), now())
  on conflict (load_key, client, order_no, pallet_no) do update
    set marked = excluded.marked, carrier = excluded.carrier, container = excluded.container,
        vehicle = excluded.vehicle, route = excluded.route, driver = excluded.driver,
        updated_by = excluded.updated_by, updated_at = now();
  return query select * from status_row(0, 'Pallet ' || pallet_shown(v_pallet) || ' updated.', v_no);
end $$;

-- Abandons what a load holds until its delivery orders are generated.
create or replace function clear_incompleted_despatch(p_load_key text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_key text := clean_text(p_load_key);
  v_count integer;
begin
  return query select * from refusal_row(acting_refusal());
  if found then return; end if;
  -- The load's clients first: a load holding orders of a client the user may
  -- not work on is refused, before anything of it is told.
  return query select * from refusal_row((select client_refusal(d.client) from despatch_load d
                                           where d.load_key = v_key and client_refusal(d.client) is not null
                                           order by d.client limit 1), v_key);
  if found then return; end if;
  if v_key is null or exists (select 1 from despatch_load_end e where e.load_key = v_key) then
    return query select * from status_row(0, 'Nothing to clear.', ''); return;
  end if;
  return query select * from refusal_row(open_work_refusal(despatch_load_other_owner(v_key), 'Despatch load ' || v_key), v_key);
  if found then return; end if;
  v_count := despatch_load_release(v_key, null, null);
  return query select * from status_row(0, count_text(v_count, 'order') || ' released from the load.', v_key);
end $$;

-- Releases the orders not yet on a delivery order from a load (p_load_key),
-- or those of a client (p_client) from the loads of generation not ended made
-- on or before a day (p_upto), with their marked pallets; only clients the
-- acting user may work on, in the warehouses its group may work in. Answers
-- the orders released.
create or replace function despatch_load_release(p_load_key text, p_client text, p_upto date)
returns integer
language plpgsql as $$
declare
  v_count integer;
begin
  delete from despatch_load_pallet m where m.client in (select ac from acting_clients(p_client) ac)
     and (p_load_key is null or m.load_key = p_load_key)
     and exists (select 1 from despatch_load d where d.load_key = m.load_key and d.client = m.client
                    and d.order_no = m.order_no and d.delivery_order_no is null
                    and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
                    and (p_upto is null or d.created_at::date <= p_upto)
                    and (p_load_key is not null
                         or not exists (select 1 from despatch_load_end e where e.load_key = d.load_key)));
  delete from despatch_load d where d.client in (select ac from acting_clients(p_client) ac)
     and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
     and (p_load_key is null or d.load_key = p_load_key) and d.delivery_order_no is null
     and (p_upto is null or d.created_at::date <= p_upto)
     and (p_load_key is not null or not exists (select 1 from despatch_load_end e where e.load_key = d.load_key));
  get diagnostics v_count = row_count;
  return v_count;
end $$;

-- Checks ---------------------------------------------------------------------

-- Work still open on an order: pick tasks not confirmed and allocations not
-- yet picked, counting only tasks of the warehouses the user's group may work
-- in and of items it may work with, and allocations of an order of one of
-- those warehouses (or of none).
create or replace function work_in_progress_check(p_client text, p_order_no text, p_type text default 'P')
returns table("nCount" integer)
language sql stable as $$
  select ((select count(*) from works_order_task t
              left join product_master m on m.client = t.client and m.item_no = t.item_no
              cross join acting_item_scope() i
            where t.client = clean_key(p_client) and t.doc_no = clean_key(p_order_no)
              and t.movement = coalesce(clean_key(p_type), 'P') and t.status = 'OPEN'
              and (coalesce(trim(t.warehouse), '') = '' or t.warehouse in (select aw from acting_warehouses() aw))
              and (m.item_no is null
                   or item_access_open(i.user_group, i.every_brand, i.every_product_group, m.brand, m.product_group)))
        + (select count(*) from sales_order_allocation a
            left join sales_order_master h on h.client = a.client and h.order_no = a.order_no
            where a.client = clean_key(p_client) and a.order_no = clean_key(p_order_no)
              and a.status in ('ALLOCATED', 'PICKING')
              and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))))::integer
   where client_refusal(clean_key(p_client)) is null
$$;

-- Serial-numbered items on an order's picked pallets must carry one serial
-- number per unit.
create or replace function despatch_serial_check(p_client text, p_order_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  r record;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  for r in select s.item_no, sum(s.qty) as qty,
                  (select count(*) from stock_serial z join stock y on y.stock_id = z.stock_id
                    where y.client = v_client and y.item_no = s.item_no
                      and y.pallet_no = any (despatch_order_pallets(v_client, v_no))
                      and y.stock_status = 'PICKED') as serials
             from stock s join product_master p on p.client = s.client and p.item_no = s.item_no
            where s.client = v_client and s.pallet_no = any (despatch_order_pallets(v_client, v_no))
              and s.stock_status = 'PICKED' and p.serial_no = 'Y'
            group by s.item_no order by s.item_no
  loop
    if r.serials < r.qty then
      return query select * from status_row(-1, 'Error! Serial numbers missing for item ' || r.item_no || ' of sales order '
                                                || v_no || '.', r.serials || ' of ' || r.qty || ' scanned.');
      return;
    end if;
  end loop;
  return query select * from status_row(0, 'Serial numbers complete.', v_no);
end $$;

-- Generation -------------------------------------------------------------------

-- Makes the delivery order of one order of a load from the picked records on
-- the given pallets and takes them out of stock (the caller holds the locks).
create or replace function despatch_make_do(p_client text, p_order_no text, p_load_key text, p_pallets text[],
                                            p_date date)
returns text
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_order   sales_order_master;
  v_load    despatch_load;
  v_do      text;
  v_changes stock_change[];
begin
  -- One statement per step for the whole order (not per record): each
  -- statement passes the tables' write gate.
  if not exists (select 1 from stock k where k.client = p_client and k.pallet_no = any (p_pallets)
                    and k.stock_status = 'PICKED' and k.qty > 0) then
    return null;
  end if;
  select * into v_order from sales_order_master h where h.client = p_client and h.order_no = p_order_no;
  select * into v_load from despatch_load d
   where d.load_key = p_load_key and d.client = p_client and d.order_no = p_order_no;
  v_do := pickers_next_number(pickers_series(v_order.warehouse), 'DELIVERY ORDER');
  insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, load_no,
                              status, carrier, container, vehicle, route, driver, despatch_date, created_by)
  values (v_do, p_client, v_order.customer, p_order_no, v_order.warehouse,
          coalesce(v_order.delivery_date, p_date, current_date), p_load_key, 'DO PRINT', v_load.carrier,
          v_load.container, v_load.vehicle, v_load.route, v_load.driver, coalesce(p_date, current_date), v_user);
  insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, lot_no,
                                   expiry_date, pallet_no, stock_id)
  select v_do, row_number() over (order by k.pallet_no, k.item_no, k.stock_id),
         despatch_order_line_of(p_client, p_order_no, k.item_no), k.item_no, lu.uom,
         k.qty, k.grade, k.lot_no, k.expiry_date, k.pallet_no, k.stock_id
    from stock k
    left join item_loose_unit lu on lu.client = k.client and lu.item_no = k.item_no
   where k.client = p_client and k.pallet_no = any (p_pallets) and k.stock_status = 'PICKED' and k.qty > 0;
  -- The records leave the warehouse: no location, no quantity, one movement each.
  with gone as (
    select k as rec from stock k
     where k.client = p_client and k.pallet_no = any (p_pallets) and k.stock_status = 'PICKED' and k.qty > 0),
  moved as (
    update stock k set qty = 0, qty_reserved = 0, location = null, stock_status = 'DESPATCHED',
           updated_by = v_user, updated_at = now()
     where k.client = p_client and k.pallet_no = any (p_pallets) and k.stock_status = 'PICKED' and k.qty > 0
    returning k as rec)
  select array_agg(row(g.rec, m.rec, null, 'Despatch ' || p_order_no, null)::stock_change order by (g.rec).stock_id)
    into v_changes
    from gone g join moved m on (m.rec).stock_id = (g.rec).stock_id;
  perform inventory_journal_changes('D', v_do, v_changes);
  update pallet p set location = null, status = 'DESPATCHED', updated_by = v_user, updated_at = now()
   where p.pallet_no = any (p_pallets)
     and not exists (select 1 from stock k where k.pallet_no = p.pallet_no and k.qty > 0);
  return v_do;
end $$;

-- The pallets an order of a load despatches: its picked pallets, only those
-- marked on the load when the load has marks.
create or replace function despatch_load_order_pallets(p_load_key text, p_marks boolean, p_client text,
                                                       p_order_no text)
returns text[]
language sql stable as $$
  select case when not p_marks then p.pallets
              else (select coalesce(array_agg(m.pallet_no), '{}') from despatch_load_pallet m
                     where m.load_key = p_load_key and m.client = p_client and m.order_no = p_order_no
                       and m.marked = 'Y' and m.pallet_no = any (p.pallets)) end
    from (select despatch_order_pallets(p_client, p_order_no) as pallets) p
$$;

-- The pallets each order of a load despatches, read for the whole load at
-- once: {client: {order: [pallets]}}, as despatch_load_order_pallets gives
-- them order by order.
create or replace function despatch_load_pallets(p_load_key text, p_marks boolean)
returns jsonb
language sql stable as $$
  with o as (select d.client, d.order_no from despatch_load d where d.load_key = p_load_key),
  p as (select x.client, x.order_no, jsonb_agg(x.pallet_no order by x.pallet_no) as pallets
          from despatch_orders_pallets((select array_agg(o.client) from o), (select array_agg(o.order_no) from o)) x
         where not p_marks
            or exists (select 1 from despatch_load_pallet m
                        where m.load_key = p_load_key and m.client = x.client and m.order_no = x.order_no
                          and m.marked = 'Y' and m.pallet_no = x.pallet_no)
         group by x.client, x.order_no),
  c as (select p.client, jsonb_object_agg(p.order_no, p.pallets) as orders from p group by p.client)
  select coalesce(jsonb_object_agg(c.client, c.orders), '{}') from c
$$;

-- The delivery orders of several orders of a load at once, each from the
-- picked records on its own pallets (the n-th order owns the pallets whose
-- p_pallet_ords entry is n; no pallet belongs to two orders), taking them
-- out of stock (the caller holds the locks). The same as despatch_make_do
-- order after order: numbers drawn in the orders' order, lines, records,
-- journal and pallets alike. Answers the orders' delivery orders, in order.
create or replace function despatch_make_dos(p_clients text[], p_orders text[], p_pallet_ords integer[],
                                             p_pallets text[], p_load_key text, p_date date)
returns text[]
language plpgsql as $$
declare
  v_user text := acting_user();
  v_do_of text[] := '{}';  -- the n-th order's delivery order
  v_nos   text[];
  r       record;
begin
  -- Numbers drawn per series, in the orders' order: what one draw per order gives.
  for r in select pickers_series(h.warehouse) as series, array_agg(u.n order by u.n) as ns
             from unnest(p_clients, p_orders) with ordinality as u(client, order_no, n)
             join sales_order_master h on h.client = u.client and h.order_no = u.order_no
            group by 1
  loop
    v_nos := pickers_next_numbers(r.series, 'DELIVERY ORDER', cardinality(r.ns));
    for i in 1 .. cardinality(r.ns) loop
      v_do_of[r.ns[i]] := v_nos[i];
    end loop;
  end loop;
  insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, load_no,
                              status, carrier, container, vehicle, route, driver, despatch_date, created_by)
  select v_do_of[u.n], u.client, h.customer, u.order_no, h.warehouse, coalesce(h.delivery_date, p_date, current_date),
         p_load_key, 'DO PRINT', d.carrier, d.container, d.vehicle, d.route, d.driver,
         coalesce(p_date, current_date), v_user
    from unnest(p_clients, p_orders) with ordinality as u(client, order_no, n)
    join sales_order_master h on h.client = u.client and h.order_no = u.order_no
    left join despatch_load d on d.load_key = p_load_key and d.client = u.client and d.order_no = u.order_no
   order by u.n;
  -- The picked records of every order read once: from them the lines (the
  -- order line of the item looked up per record, as despatch_order_line_of
  -- gives it, its loose unit joined from item_loose_unit), the records out
  -- of stock (no location, no quantity) and one journal row each, before and
  -- after from the update itself: the rows inventory_journal_changes writes,
  -- in the orders' and then the records' order, by one statement for the
  -- whole load (one call per delivery order, or an array of the changes
  -- built for one call, cost more than the rows themselves).
  with gone as materialized (
    select u.n, v_do_of[u.n] as do_no, u.client, u.order_no, k as rec,
           row_number() over (partition by u.n order by k.pallet_no, k.item_no, k.stock_id) as line_no
      from unnest(p_clients, p_orders) with ordinality as u(client, order_no, n)
      join unnest(p_pallet_ords, p_pallets) as p(n, pallet_no) on p.n = u.n
      join stock k on k.client = u.client and k.pallet_no = p.pallet_no and k.stock_status = 'PICKED' and k.qty > 0),
  lines as (
    insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, lot_no,
                                     expiry_date, pallet_no, stock_id)
    select g.do_no, g.line_no,
           (select l.line_no from sales_order_line l
             where l.client = g.client and l.order_no = g.order_no and l.item_no = (g.rec).item_no
             order by (l.qty_picked > l.qty_despatched) desc, l.line_no limit 1),
           (g.rec).item_no, lu.uom,
           (g.rec).qty, (g.rec).grade, (g.rec).lot_no, (g.rec).expiry_date, (g.rec).pallet_no, (g.rec).stock_id
      from gone g
      left join item_loose_unit lu on lu.client = g.client and lu.item_no = (g.rec).item_no
     order by g.n, g.line_no),
  moved as (
    update stock k set qty = 0, qty_reserved = 0, location = null, stock_status = 'DESPATCHED',
           updated_by = v_user, updated_at = now()
      from gone g
     where k.stock_id = (g.rec).stock_id
    returning g.n, g.do_no, g.order_no, g.rec as old_rec, k as new_rec)
  insert into stock_movement (move_type, doc_ref, stock_id, client, item_no,
                              warehouse_before, location_before, pallet_before, qty_before,
                              warehouse_after, location_after, pallet_after, qty_after,
                              grade_before, grade_after, record_before, record_after,
                              serial_no, reason_code, remark, moved_by)
  select 'D', mv.do_no, (mv.new_rec).stock_id, (mv.new_rec).client, (mv.new_rec).item_no,
         (mv.old_rec).warehouse, (mv.old_rec).location, (mv.old_rec).pallet_no, (mv.old_rec).qty,
         (mv.new_rec).warehouse, (mv.new_rec).location, (mv.new_rec).pallet_no, (mv.new_rec).qty,
         (mv.old_rec).grade, (mv.new_rec).grade, to_jsonb(mv.old_rec), to_jsonb(mv.new_rec),
         null, null, 'Despatch ' || mv.order_no, v_user
    from moved mv
   order by mv.n, (mv.old_rec).stock_id;
  update pallet p set location = null, status = 'DESPATCHED', updated_by = v_user, updated_at = now()
   where p.pallet_no = any (p_pallets)
     and not exists (select 1 from stock k where k.pallet_no = p.pallet_no and k.qty > 0);
  return v_do_of;
end $$;

-- Delivery orders. The first argument is a despatch load key (one delivery
-- order per order of the load, from its marked pallets, or from all its picked
-- pallets when none were marked on the load), "client~order" (a retail order
-- right after its picks were generated) or an order number alone. One order
-- gets a new delivery order of what was picked and is not yet on one of its
-- delivery orders (a back order picked later); with nothing new to deliver
-- it answers its latest delivery order again. A refusal of a load changes
-- nothing.
create or replace function generate_do(p_key text, p_spare text default null, p_user_id text default null,
                                       p_date date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, delivery_order_no text, client text, order_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_key     text := clean_text(p_key);
  v_in_pick boolean := false;
  v_load    text;
  v_refuse  text;
  v_do      text;
  v_last    text;
  v_picked  boolean;
  v_count   integer := 0;
  v_marks   boolean;
  v_pallets text[];
  v_all     text[] := '{}';
  v_user    text := acting_user();
  v_made_clients text[] := '{}';
  v_made_orders  text[] := '{}';
  v_made_dos     text[] := '{}';
  v_own          boolean := true;
  v_map          jsonb;
  v_pal_ords     integer[] := '{}';
  v_pal_nos      text[] := '{}';
  v_checked        text;
  v_client_refusal text;
  -- the acting user's access, read once for every order's key check
  v_scope   jsonb := acting_access_scope();
  r         record;
begin
  if v_key is null then
    return query select -1, 'Error! Order No must be specified.'::text, ''::text, null::text, null::text, null::text;
    return;
  end if;
  if position('~' in v_key) > 0 then
    v_in_pick := true;
  elsif exists (select 1 from despatch_load d where d.load_key = v_key)
        or exists (select 1 from despatch_load_end e where e.load_key = v_key) then
    v_load := v_key;
  end if;

  if v_load is not null then
    -- A load: lock its orders, check them all, lock the pallets, then change.
    perform 1 from despatch_load d where d.load_key = v_load for update;
    v_refuse := open_work_refusal(despatch_load_other_owner(v_load), 'Despatch load ' || v_load);
    if v_refuse is not null then
      return query select -1, v_refuse, v_load, null::text, null::text, null::text; return;
    end if;
    if exists (select 1 from despatch_load_end e where e.load_key = v_load) then
      return query select 0, 'Delivery order ' || d.delivery_order_no || ' already generated.', d.order_no,
                          d.delivery_order_no, d.client, d.order_no
                     from despatch_load d where d.load_key = v_load and d.delivery_order_no is not null
                    order by d.client, d.order_no;
      return;
    end if;
    v_marks := exists (select 1 from despatch_load_pallet m where m.load_key = v_load and m.marked = 'Y');
    -- The orders locked first, then their pallets read for the whole load.
    perform 1 from sales_order_master h join despatch_load d on d.client = h.client and d.order_no = h.order_no
     where d.load_key = v_load order by h.client, h.order_no for update of h;
    v_map := despatch_load_pallets(v_load, v_marks);
    -- Each order's pallets taken from the map in the same query, not by a
    -- statement of their own per order.
    for r in select h.client, h.order_no, h.status, h.custom_type, h.custom_permit_no, d.vehicle, d.route,
                    array(select jsonb_array_elements_text(v_map -> h.client -> h.order_no)) as pallets
               from sales_order_master h join despatch_load d on d.client = h.client and d.order_no = h.order_no
              where d.load_key = v_load
              order by h.client, h.order_no
                for update of h
    loop
      -- The orders come client by client: each client is checked once.
      if r.client is distinct from v_checked then
        v_checked := r.client;
        v_client_refusal := client_refusal(r.client, 'mnuOutgoing');
      end if;
      v_refuse := coalesce(v_client_refusal, key_access_refusal('ORDER', r.order_no, r.client, v_scope),
                           case when r.status <> 'PICKED' then 'Error! Sales order ' || r.order_no || ' is not picked.' end,
                           case when r.custom_type = 'Y' and clean_text(r.custom_permit_no) is null
                                then 'Customs Permit Required.' end,
                           -- (a load kept from before its vehicle and route
                           -- were keys may name none: its delivery order
                           -- would; the order is marked again with listed ones)
                           vehicle_route_refusal(r.vehicle, r.route));
      if v_refuse is null then
        v_pallets := r.pallets;
        if cardinality(v_pallets) = 0 and (v_marks or not exists (
             select 1 from sales_order_allocation a where a.client = r.client and a.order_no = r.order_no
                and (a.status = 'PICKED' or a.qty_picked > 0))) then
          v_refuse := 'Error! No pallet of sales order ' || r.order_no || ' is marked for despatch.';
        end if;
        v_all := v_all || v_pallets;
      end if;
      if v_refuse is not null then
        return query select -1, v_refuse, r.order_no, null::text, r.client, r.order_no;
        return;
      end if;
    end loop;
    if not found then
      return query select -1, 'Error! No sales order for the delivery order.'::text, v_key, null::text, null::text,
                          null::text;
      return;
    end if;
    perform 1 from pallet p where p.pallet_no = any (v_all) order by p.pallet_no for update;
    perform 1 from stock k where k.pallet_no = any (v_all) and k.stock_status = 'PICKED' order by k.stock_id for update;

    -- Each order's pallets as they stand now. When every order has pallets
    -- of its own (none shared, none without), the delivery orders are made
    -- for the whole load at once: nothing one order's delivery order takes
    -- changes what the next one takes.
    -- The orders (the n-th in client and order order) and their pallets,
    -- each pallet with its order's n, in one statement.
    v_map := despatch_load_pallets(v_load, v_marks);
    with o as (
      select d.client, d.order_no, row_number() over (order by d.client, d.order_no) as n
        from despatch_load d where d.load_key = v_load),
    p as (
      select o.n::integer as n, x.pallet_no, x.i
        from o cross join lateral jsonb_array_elements_text(v_map -> o.client -> o.order_no)
                                   with ordinality as x(pallet_no, i))
    select (select coalesce(array_agg(o.client order by o.n), '{}') from o),
           (select coalesce(array_agg(o.order_no order by o.n), '{}') from o),
           (select coalesce(array_agg(p.n order by p.n, p.i), '{}') from p),
           (select coalesce(array_agg(p.pallet_no order by p.n, p.i), '{}') from p),
           (select count(distinct p.n) from p) = (select count(*) from o)
             and (select count(*) = count(distinct p.pallet_no) from p)
      into v_made_clients, v_made_orders, v_pal_ords, v_pal_nos, v_own;
    if v_own then
      v_made_dos := despatch_make_dos(v_made_clients, v_made_orders, v_pal_ords, v_pal_nos, v_load, p_date);
    else
      v_made_clients := '{}';
      v_made_orders := '{}';
    end if;
    -- Otherwise order by order: an order's pallets are read after the one
    -- before took its records.
    for r in select d.client, d.order_no from despatch_load d
              where d.load_key = v_load and not v_own order by d.client, d.order_no
    loop
      v_pallets := despatch_load_order_pallets(v_load, v_marks, r.client, r.order_no);
      if cardinality(v_pallets) > 0 then
        v_do := despatch_make_do(r.client, r.order_no, v_load, v_pallets, p_date);
      else
        -- Picks recorded without pick-to pallets: the delivery order carries them.
        v_do := outbound_make_do(r.client, r.order_no, p_date, false, v_load);
        update delivery_order o set status = 'DO PRINT', despatch_date = coalesce(p_date, current_date)
         where o.delivery_order_no = v_do;
      end if;
      v_made_clients := v_made_clients || r.client;
      v_made_orders := v_made_orders || r.order_no;
      v_made_dos := v_made_dos || v_do;
    end loop;
    -- The load's orders, lines and members change once for the whole load.
    update despatch_load d set delivery_order_no = u.do_no
      from unnest(v_made_clients, v_made_orders, v_made_dos) as u(client, order_no, do_no)
     where d.load_key = v_load and d.client = u.client and d.order_no = u.order_no;
    update sales_order_master h set status = 'DO PRINT', do_no = u.do_no, date_do_print = now(),
           date_despatched = now(), updated_by = v_user, updated_at = now()
      from unnest(v_made_clients, v_made_orders, v_made_dos) as u(client, order_no, do_no)
     where h.client = u.client and h.order_no = u.order_no;
    -- Each line's despatched quantity from its orders' delivery orders and its
    -- status, in one write of the lines that change.
    perform outbound_sync_lines_with(v_made_clients, v_made_orders, true);
    return query select 0, 'Delivery order ' || u.do_no || ' generated.', u.order_no, u.do_no, u.client, u.order_no
                   from unnest(v_made_clients, v_made_orders, v_made_dos) with ordinality as u(client, order_no, do_no, n)
                  order by u.n;
    insert into despatch_load_end (load_key, ended_by) values (v_load, v_user);
    return;
  end if;

  -- One order: "client~order" or the order number alone.
  for r in
    select h.client, h.order_no from sales_order_master h
     where (v_in_pick and h.client = clean_key(split_part(v_key, '~', 1)) and h.order_no = clean_key(substr(v_key, position('~' in v_key) + 1)))
        or (not v_in_pick and h.order_no = clean_key(v_key))
     order by h.client, h.order_no
     for update of h
  loop
    v_refuse := client_refusal(r.client, vmi_order_option('mnuEditSO', r.client, r.order_no));
    if v_refuse is not null then
      return query select -1, v_refuse, r.client, null::text, r.client, r.order_no;
      continue;
    end if;
    -- an order outside the group's limits (warehouse, items): refused,
    -- naming nothing but the key sent
    v_refuse := key_access_refusal('ORDER', r.order_no, r.client, v_scope);
    if v_refuse is not null then
      v_count := v_count + 1;
      return query select -1, v_refuse, v_key, null::text, null::text, null::text;
      continue;
    end if;
    select o.delivery_order_no into v_last from delivery_order o
     where o.client = r.client and o.order_no = r.order_no and o.status <> 'CANCELLED'
     order by o.created_at desc, o.delivery_order_no desc limit 1;
    v_do := null;
    v_picked := v_in_pick or (select h.status from sales_order_master h
                               where h.client = r.client and h.order_no = r.order_no) = 'PICKED';
    if v_picked then
      v_do := outbound_make_do(r.client, r.order_no, p_date, v_in_pick, null);
    end if;
    if v_do is null and v_last is not null then
      v_count := v_count + 1;
      return query select 0, 'Delivery order ' || v_last || ' already generated.', r.order_no, v_last, r.client, r.order_no;
      continue;
    end if;
    if v_do is null then
      return query select -1, case when v_picked then 'Error! Nothing picked to deliver.'
                                   else 'Error! Sales order is not picked.' end::text,
                          r.order_no, null::text, r.client, r.order_no;
      continue;
    end if;
    if not v_in_pick then
      update delivery_order o set status = 'DO PRINT', despatch_date = coalesce(p_date, current_date)
       where o.delivery_order_no = v_do;
      update sales_order_master h set status = 'DO PRINT', updated_by = acting_user(), updated_at = now()
       where h.client = r.client and h.order_no = r.order_no;
    end if;
    -- Every delivery order of the order counts as despatched.
    perform outbound_sync_lines_with(array[r.client], array[r.order_no], true);
    v_count := v_count + 1;
    return query select 0, 'Delivery order ' || v_do || ' generated.', r.order_no, v_do, r.client, r.order_no;
  end loop;
  if v_count = 0 and not found then
    return query select -1, 'Error! No sales order for the delivery order.'::text, v_key, null::text, null::text,
                        null::text;
  end if;
end $$;

create or replace function delivery_load_summary_get(p_warehouse text, p_load_key text)
returns table(client text, customer text, delivery text, order_no text, sales_order text)
language sql stable as $$
  select d.client, d.customer, d.delivery_order_no, d.order_no, d.order_no
    from despatch_load d
   where d.load_key = p_load_key and (clean_key(p_warehouse) is null or d.warehouse = clean_key(p_warehouse))
     and d.delivery_order_no is not null and d.client in (select ac from acting_clients() ac)
   order by d.client, d.order_no
$$;
