-- Delivery routes and the drop order of customers' delivery points.

create or replace function delivery_routes_master_get(p_route text default null)
returns table(route_id text, "Warehouse" text, despatch_grid text, vehicle_id text, load_unit numeric,
              load_volume numeric, load_weight numeric, num_trip numeric, num_drop bigint, "Remark" text)
language sql stable as $$
  select r.route_id, r.warehouse, r.despatch_grid, r.vehicle_id, r.load_unit, r.load_volume,
         r.load_weight, r.num_trip,
         (select count(*) from customer_delivery c where c.route = r.route_id), r.remark
  from delivery_route r
  where clean_key(p_route) is null or r.route_id = clean_key(p_route)
  order by r.route_id
$$;

-- Every argument comes as text: the numbers are checked here.
create or replace function delivery_routes_master_update(
  p_user text, p_route text, p_warehouse text, p_despatch text, p_vehicle text, p_load_unit text,
  p_load_volume text, p_load_weight text, p_num_trip text, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_route    text := clean_key(p_route);
  v_whse     text := clean_key(p_warehouse);
  v_despatch text := clean_key(p_despatch);
  v_vehicle  text := clean_key(p_vehicle);
  v_new      boolean;
begin
  if v_route is null or length(v_route) > 20 or v_route !~ '^[A-Z0-9 _()/&-]+$' then
    return query select * from status_row(-1, 'Error! Invalid Route ID.', coalesce(v_route, ''));
    return;
  end if;
  if v_whse is null or not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_whse, ''));
    return;
  end if;
  if v_despatch is not null and not exists (select 1 from station s where s.warehouse = v_whse
                                            and s.station = v_despatch and s.station_type = 'DESPATCH') then
    return query select * from status_row(-1, 'Error! Invalid Despatch Station.',
      v_despatch || ' is no despatch station of ' || v_whse || '.');
    return;
  end if;
  if v_vehicle is not null and not exists (select 1 from equipment e where e.equipment_code = v_vehicle
                                           and e.equipment_type = 'TRUCK') then
    return query select * from status_row(-1, 'Error! Invalid Vehicle.', v_vehicle || ' is no truck.');
    return;
  end if;
  if not (setup_is_number(p_load_unit) and setup_is_number(p_load_volume) and setup_is_number(p_load_weight)
          and setup_is_number(p_num_trip)) then
    return query select * from status_row(-1, 'Error! Load unit, volume, weight and trips must be numbers.');
    return;
  end if;
  if least(setup_number(p_load_unit), setup_number(p_load_volume), setup_number(p_load_weight),
           setup_number(p_num_trip)) < 0 then
    return query select * from status_row(-1, 'Error! Loads and trips cannot be negative.');
    return;
  end if;
  v_new := not exists (select 1 from delivery_route r where r.route_id = v_route);
  insert into delivery_route as r (route_id, warehouse, despatch_grid, vehicle_id, load_unit, load_volume,
                                   load_weight, num_trip, remark, created_by)
  values (v_route, v_whse, v_despatch, v_vehicle, setup_number(p_load_unit), setup_number(p_load_volume),
          setup_number(p_load_weight), setup_number(p_num_trip), clean_text(p_remark), acting_user(p_user))
  on conflict (route_id) do update set
    warehouse = excluded.warehouse, despatch_grid = excluded.despatch_grid,
    vehicle_id = excluded.vehicle_id, load_unit = excluded.load_unit, load_volume = excluded.load_volume,
    load_weight = excluded.load_weight, num_trip = excluded.num_trip, remark = excluded.remark,
    updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Route ' || v_route || case when v_new then ' created.' else ' updated.' end);
end $$;

-- A route that delivery points or postal codes still use is kept.
create or replace function delivery_routes_master_delete(p_user text, p_route text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_route  text := clean_key(p_route);
  v_drops  bigint;
  v_postal bigint;
  v_docs   text;
begin
  perform 1 from delivery_route r where r.route_id = v_route for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Route ID.', coalesce(v_route, ''));
    return;
  end if;
  select count(*) into v_drops from customer_delivery c where c.route = v_route;
  select count(*) into v_postal from post_code_delivery_zone z where z.delivery_zone = v_route;
  v_docs := vehicle_route_documents('ROUTE', v_route);
  if v_drops > 0 or v_postal > 0 or v_docs is not null then
    return query select * from status_row(-1, 'Error! Route ' || v_route || ' is in use.',
      format('%s and %s use it.', count_text(v_drops, 'delivery drop'), count_text(v_postal, 'postal code'))
      || coalesce(' So do ' || v_docs || '.', ''));
    return;
  end if;
  begin
    delete from delivery_route r where r.route_id = v_route;
  exception when foreign_key_violation then
    -- a row of a table these checks do not read names it by a key
    return query select * from status_row(-1, 'Error! Route ' || v_route || ' is in use.', '');
    return;
  end;
  return query select * from status_row(0, 'Route ' || v_route || ' deleted.');
end $$;

-- The delivery points a warehouse serves, with their route and drop number.
-- p_order "ROUTE" lists by route and drop, anything else by the delivery point.
-- None of a client the acting user may not work on (a point whose code names
-- no client is listed as it is).
create or replace function warehouse_delivery_get(p_mode text, p_warehouse text, p_option text default null,
                                                  p_order text default null)
returns table(route text, drop_seq integer, client text, customer text, delivery text,
              delivery_name text, street text, town text, post_code text, country text)
language sql stable as $$
  select c.route, c.drop_seq, c.client, c.customer, c.delivery, c.delivery_name, c.street,
         c.town, c.post_code, c.country
  from customer_delivery c
  where clean_key(p_mode) = 'DELIVERYWHSE'
    and (c.client in (select ac from acting_clients() ac)
         or not exists (select 1 from client_master m where m.client = c.client))
    and (c.warehouse = clean_key(p_warehouse) or c.warehouse is null
         or c.route in (select r.route_id from delivery_route r where r.warehouse = clean_key(p_warehouse)))
  order by case when clean_key(p_order) = 'ROUTE' then c.route end nulls last,
           case when clean_key(p_order) = 'ROUTE' then c.drop_seq end,
           c.client, c.customer, c.delivery
$$;

-- Puts a delivery point on a route at a drop number, or (no route) takes it
-- off its route. A drop number of 0 or less appends the point; a number that
-- another drop holds inserts the point there. The route's drops are then
-- numbered 1, 2, 3 ... in their order, so that no two share a number.
-- Refused for a client the acting user may not work on, and a point kept
-- for every client to a user who may not work on every client (a point whose
-- code names a company is served as it is).
create or replace function customer_delivery_route_update(p_user text, p_client text, p_customer text,
                                                          p_delivery text, p_route text, p_drop text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_route text := clean_key(p_route);
  v_old   text;
  v_drop  numeric;
  v_user  text := acting_user(p_user);
begin
  return query select * from refusal_row(client_row_change_refusal(p_client), coalesce(clean_key(p_client), ''));
  if found then
    return;
  end if;
  if not setup_is_number(p_drop) then
    return query select * from status_row(-1, 'Error! Invalid drop number.', p_drop);
    return;
  end if;
  v_drop := round(coalesce(setup_number(p_drop), 0));
  if abs(v_drop) > 2147483647 then
    return query select * from status_row(-1, 'Error! Invalid drop number.', p_drop);
    return;
  end if;
  select c.route into v_old from customer_delivery c
  where c.client = clean_key(p_client) and c.customer = clean_key(p_customer)
    and c.delivery = clean_key(p_delivery)
  for update;
  if not found then
    return query select * from status_row(-1, 'Error! Delivery point not found.',
      concat_ws(' / ', p_client, p_customer, p_delivery));
    return;
  end if;
  if v_route is not null then
    perform 1 from delivery_route r where r.route_id = v_route for update;
    if not found then
      return query select * from status_row(-1, 'Error! Invalid Route ID.', v_route);
      return;
    end if;
  end if;
  if v_old is not null then
    perform 1 from delivery_route r where r.route_id = v_old for update;
  end if;

  if v_route is null then
    update customer_delivery c set route = null, drop_seq = null, updated_by = v_user, updated_at = now()
    where c.client = clean_key(p_client) and c.customer = clean_key(p_customer)
      and c.delivery = clean_key(p_delivery);
  else
    if v_drop <= 0 then
      v_drop := coalesce((select max(c.drop_seq) from customer_delivery c where c.route = v_route), 0) + 1;
    else
      update customer_delivery c set drop_seq = c.drop_seq + 1
      where c.route = v_route and c.drop_seq >= v_drop
        and exists (select 1 from customer_delivery x where x.route = v_route and x.drop_seq = v_drop);
    end if;
    update customer_delivery c set route = v_route, drop_seq = v_drop, updated_by = v_user, updated_at = now()
    where c.client = clean_key(p_client) and c.customer = clean_key(p_customer)
      and c.delivery = clean_key(p_delivery);
  end if;

  -- Close the gaps of the routes touched.
  update customer_delivery c set drop_seq = n.seq
  from (select x.client, x.customer, x.delivery,
               row_number() over (partition by x.route order by x.drop_seq, x.client, x.customer,
                                  x.delivery)::integer as seq
        from customer_delivery x where x.route in (v_route, v_old)) n
  where c.client = n.client and c.customer = n.customer and c.delivery = n.delivery
    and c.drop_seq is distinct from n.seq;

  return query select * from status_row(0, case when v_route is null then 'Delivery point taken off its route.'
                                                  else 'Delivery point assigned to route ' || v_route || '.' end);
end $$;
