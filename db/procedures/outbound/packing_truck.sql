-- Truck loading: delivery orders put on and taken off a load reference, the
-- load's transport data and status, its summary figures, and the despatch
-- data written onto a sales order when its delivery order joins a load.

-- Who may change truck loads: the truck loading right and the client.
create or replace function truck_load_refusal(p_client text)
returns text
language sql stable as $$
  select client_refusal(p_client, 'mnuTruckLoading')
$$;

-- Orders of a warehouse for the truck loading lists. "WAITING": delivery
-- orders printed and on no load, narrowed by client, customer, despatch
-- station (an order whose sales order names none waits at the warehouse's
-- first despatch station) and route when given; "LOADING": the orders on the
-- load reference.
-- Column 5 is the order's invoice (its own, or the one its sales order was
-- invoiced with as a whole).
create or replace function get_loadref_do2(p_warehouse text, p_client text, p_list text, p_load_ref text default null,
                                           p_customer text default null, p_station text default null,
                                           p_route text default null)
returns table(client text, delivery_order_no text, despatch_date date, customer text, order_no text,
              invoice_no text, customer_name text, delivery_date date, route text, pallets bigint, qty numeric,
              status text)
language sql stable as $$
  with first_station as (
    -- Where an order naming no despatch station waits: the warehouse's first
    -- despatch station (the first the station list offers, as its pick
    -- pallet went there).
    select min(s.station) as station
      from station s
     where s.warehouse = clean_key(p_warehouse) and s.station_type = 'DESPATCH' and s.status <> 'INACTIVE'
  ), picked as (
    select d.*
      from delivery_order d
     where d.warehouse = clean_key(p_warehouse)
       and (clean_key(p_client) is null or d.client = clean_key(p_client))
       and case upper(coalesce(trim(p_list), ''))
             when 'WAITING' then d.status = 'DO PRINT'
                            and not exists (select 1 from truck_load_order t where t.delivery_order_no = d.delivery_order_no)
             when 'LOADING' then exists (select 1 from truck_load_order t
                                          where t.delivery_order_no = d.delivery_order_no
                                            and t.load_ref = clean_key(p_load_ref))
             else false end
  )
  select d.client, d.delivery_order_no, d.despatch_date, d.customer, d.order_no,
         coalesce((select i.invoice_no from invoice_master i where i.delivery_order_no = d.delivery_order_no),
                  (select min(i.invoice_no) from invoice_master i
                    where i.client = d.client and i.order_no = d.order_no and i.delivery_order_no is null
                      and i.status <> 'CANCELLED')),
         h.customer_name, d.delivery_date, coalesce(d.route, h.route),
         (select count(distinct l.pallet_no) from delivery_order_line l where l.delivery_order_no = d.delivery_order_no),
         (select coalesce(sum(l.qty), 0) from delivery_order_line l where l.delivery_order_no = d.delivery_order_no),
         d.status
    from picked d
    left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
    cross join first_station f
   where (clean_key(p_customer) is null or d.customer = clean_key(p_customer))
     and (clean_key(p_station) is null or coalesce(nullif(trim(h.despatch), ''), f.station) = clean_key(p_station))
     and (clean_key(p_route) is null or coalesce(d.route, h.route) = clean_key(p_route))
     and d.client in (select ac from acting_clients(clean_key(p_client)) ac)
   order by d.delivery_order_no
$$;

-- The open load references of a client (status "LOADING": every load that
-- has not left), newest first; as the lookup below, only loads of the
-- warehouses open to the acting user's group.
create or replace function open_load_ref_get(p_client text, p_status text default 'LOADING')
returns table(load_summary text, warehouse text, status text, created_at timestamptz)
language sql stable as $$
  select t.load_ref, t.warehouse, t.status, t.created_at
    from truck_load t
   where t.client = clean_key(p_client)
     and case when upper(coalesce(trim(p_status), 'LOADING')) = 'LOADING' then t.status in ('LOADING', 'MANIFEST')
              else t.status = upper(trim(p_status)) end
     and (select client_refusal(clean_key(p_client))) is null
     and (t.warehouse is null or t.warehouse in (select aw from acting_warehouses() aw))
   order by t.created_at desc, t.load_ref desc
$$;

-- "LOAD REFERENCE" lookup: client p1, typed text p2, warehouse p3; loads that
-- have left are listed too (their documents can be printed again).
create or replace function popup_load_reference_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(load_ref text, status text, warehouse text, vehicle text, orders bigint, created_at timestamptz)
language sql stable as $$
  select t.load_ref, t.status, t.warehouse, t.vehicle,
         (select count(*) from truck_load_order o where o.load_ref = t.load_ref), t.created_at
    from truck_load t
   where (clean_key(p1) is null or t.client = clean_key(p1))
     and (clean_key(p3) is null or t.warehouse = clean_key(p3))
     and t.load_ref like coalesce(nullif(upper(trim(p2)), ''), '') || '%'
     and t.client in (select ac from acting_clients(clean_key(p1)) ac)
     and (t.warehouse is null or t.warehouse in (select aw from acting_warehouses() aw))
   order by t.created_at desc, t.load_ref desc
$$;

-- Puts a delivery order on a load. A load reference not yet known starts a
-- new load in the delivery order's warehouse with the transport data given;
-- on a known load, transport data given replaces the stored data. The
-- answer names the sales order, so that the screen writes its despatch data
-- once, when it joins.
create or replace function truckload_do_select(p_load_ref text, p_client text, p_customer text, p_do text,
                                               p_container text default null, p_carrier text default null,
                                               p_vehicle text default null, p_driver text default null,
                                               p_route text default null, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, client text, order_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_ref    text := clean_key(p_load_ref);
  v_client text := clean_key(p_client);
  v_do     text := clean_key(p_do);
  d        delivery_order%rowtype;
  t        truck_load%rowtype;
  v_on     text;
begin
  return query select r.*, null::text, null::text from refusal_row(truck_load_refusal(v_client)) r;
  if found then
    return;
  end if;
  if v_ref is null then
    return query select -1, 'Please specify Load Reference.'::text, ''::text, v_client, null::text;
    return;
  end if;
  if length(v_ref) > 30 then
    return query select -1, 'Error! Invalid Load Reference.'::text, v_ref, v_client, null::text;
    return;
  end if;
  select * into d from delivery_order o where o.delivery_order_no = v_do for update;
  if not found or d.client <> v_client then
    return query select -1, (key_not_found('Delivery order', v_do))::text,
                        coalesce(v_client, ''), v_client, null::text;
    return;
  end if;
  if clean_key(p_customer) is not null and d.customer is distinct from clean_key(p_customer) then
    return query select -1, ('Error! Delivery order ' || v_do || ' is not of customer ' || clean_key(p_customer) || '.')::text,
                        ''::text, v_client, d.order_no;
    return;
  end if;
  if d.status <> 'DO PRINT' then
    return query select -1, ('Error! Delivery order ' || v_do || ' is ' || d.status || '.')::text, ''::text,
                        v_client, d.order_no;
    return;
  end if;
  -- Checked before a new load is made, so that a refusal leaves none behind.
  return query select r.*, v_client, d.order_no
    from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route))) r;
  if found then
    return;
  end if;
  select o.load_ref into v_on from truck_load_order o where o.delivery_order_no = v_do;
  if v_on = v_ref then
    return query select 1, ('Delivery order ' || v_do || ' is already on load ' || v_ref || '.')::text, ''::text,
                        v_client, d.order_no;
    return;
  elsif v_on is not null then
    return query select -1, ('Error! Delivery order ' || v_do || ' is on load ' || v_on || '.')::text, ''::text,
                        v_client, d.order_no;
    return;
  end if;
  insert into truck_load (load_ref, warehouse, client, status, carrier, container, vehicle, route, driver,
                          despatch_date, created_by)
  values (v_ref, d.warehouse, v_client, 'LOADING', clean_text(p_carrier), clean_text(p_container),
          clean_key(p_vehicle), clean_key(p_route), clean_text(p_driver), current_date, acting_user())
  on conflict (load_ref) do nothing;
  select * into t from truck_load l where l.load_ref = v_ref for update;
  -- The load's client first: a refused user learns nothing of the load.
  if t.client is distinct from v_client and truck_load_refusal(t.client) is not null then
    return query select -1, truck_load_refusal(t.client), ''::text, v_client, d.order_no;
    return;
  end if;
  if t.status = 'SUMMARY' then
    return query select -1, ('Error! Load ' || v_ref || ' has left; it takes no further order.')::text, ''::text,
                        v_client, d.order_no;
    return;
  end if;
  if t.warehouse <> d.warehouse then
    return query select -1, ('Error! Load ' || v_ref || ' is loaded in warehouse ' || t.warehouse || '.')::text,
                        ''::text, v_client, d.order_no;
    return;
  end if;
  if t.client is distinct from v_client then
    return query select -1, ('Error! Load ' || v_ref || ' is of client ' || coalesce(t.client, '') || '.')::text,
                        ''::text, v_client, d.order_no;
    return;
  end if;
  insert into truck_load_order (delivery_order_no, load_ref, client, customer, order_no, loaded_by)
  values (v_do, v_ref, v_client, d.customer, d.order_no, acting_user());
  update truck_load l
     set carrier = coalesce(clean_text(p_carrier), l.carrier), container = coalesce(clean_text(p_container), l.container),
         vehicle = coalesce(clean_key(p_vehicle), l.vehicle), route = coalesce(clean_key(p_route), l.route),
         driver = coalesce(clean_text(p_driver), l.driver), updated_by = acting_user(), updated_at = now()
   where l.load_ref = v_ref;
  return query select 0, ('Delivery order ' || v_do || ' loaded on ' || v_ref || '.')::text, ''::text,
                      v_client, d.order_no;
end $$;

-- Takes a delivery order off a load that has not left.
create or replace function truckload_do_unselect(p_load_ref text, p_client text, p_customer text, p_do text,
                                                 p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_ref    text := clean_key(p_load_ref);
  v_client text := clean_key(p_client);
  v_do     text := clean_key(p_do);
  t        truck_load%rowtype;
begin
  return query select * from refusal_row(truck_load_refusal(v_client));
  if found then
    return;
  end if;
  select * into t from truck_load l where l.load_ref = v_ref for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Load', v_ref));
    return;
  end if;
  -- The load's client first: a refused user learns nothing of the load.
  return query select * from refusal_row(truck_load_refusal(t.client));
  if found then
    return;
  end if;
  if t.status = 'SUMMARY' then
    return query select * from status_row(-1, 'Error! Load ' || v_ref || ' has left; its orders stay on it.');
    return;
  end if;
  delete from truck_load_order o
   where o.load_ref = v_ref and o.delivery_order_no = v_do and o.client = v_client
     and (clean_key(p_customer) is null or o.customer = clean_key(p_customer));
  if not found then
    return query select * from status_row(-1, 'Error! Delivery order ' || coalesce(v_do, '') || ' is not on load '
                                              || v_ref || '.');
    return;
  end if;
  update truck_load l set updated_by = acting_user(), updated_at = now() where l.load_ref = v_ref;
  return query select * from status_row(0, 'Delivery order ' || v_do || ' taken off ' || v_ref || '.');
end $$;

-- Saves a load's transport data and status ("MANIFEST" or "SUMMARY") as its
-- documents are printed, or its transport data alone ("LOADING": given on
-- the truck loading screen to a load that has orders; the status stays as it
-- is). Two readings: warehouse and load reference (truck
-- loading), or client and sales order number (despatch data dialog), for
-- which the order's load is the one its delivery orders are on, else a load
-- under the order's number that takes its printed delivery orders. Blank
-- transport values keep what the load holds. A load that has left is not
-- changed again (status 1). Saving needs the right of a screen that prints
-- load documents, as invoicing does.
create or replace function truck_load_update(p_key1 text, p_key2 text, p_carrier text, p_container text,
                                             p_route text, p_vehicle text, p_driver text, p_status text,
                                             p_user text default null, p_despatch_date date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_key1   text := clean_key(p_key1);
  v_key2   text := clean_key(p_key2);
  v_status text := upper(trim(coalesce(p_status, '')));
  v_ref    text;
  h        sales_order_master%rowtype;
  t        truck_load%rowtype;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if v_status not in ('MANIFEST', 'SUMMARY', 'LOADING') then
    return query select * from status_row(-1, 'Error! Invalid load status ' || coalesce(p_status, '') || '.');
    return;
  end if;
  select l.load_ref into v_ref from truck_load l where l.load_ref = v_key2 and l.warehouse = v_key1;
  if v_ref is null then
    -- The order reading.
    select * into h from sales_order_master m where m.client = v_key1 and m.order_no = v_key2 for update;
    if not found then
      return query select * from status_row(-1, key_not_found('Load reference', v_key2));
      return;
    end if;
    -- (an order outside the group's limits, before anything of it is said)
    return query select * from refusal_row(key_access_refusal('ORDER', h.order_no, h.client));
    if found then
      return;
    end if;
    return query select * from refusal_row(invoice_refusal(h.client));
    if found then
      return;
    end if;
    -- (before a load is made for the order, so that a refusal leaves none)
    return query select * from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route)));
    if found then
      return;
    end if;
    select distinct o.load_ref into v_ref from truck_load_order o
     where o.client = h.client and o.order_no = h.order_no limit 1;
    if v_ref is null then
      insert into truck_load (load_ref, warehouse, client, status, despatch_date, created_by)
      values (h.order_no, h.warehouse, h.client, 'LOADING', coalesce(p_despatch_date, current_date), acting_user())
      on conflict (load_ref) do nothing;
      if not exists (select 1 from truck_load l where l.load_ref = h.order_no and l.client = h.client
                        and l.warehouse = h.warehouse) then
        return query select * from status_row(-1, 'Error! Load reference ' || h.order_no || ' is in use.');
        return;
      end if;
      v_ref := h.order_no;
      insert into truck_load_order (delivery_order_no, load_ref, client, customer, order_no, loaded_by)
      select d.delivery_order_no, v_ref, d.client, d.customer, d.order_no, acting_user()
        from delivery_order d
       where d.client = h.client and d.order_no = h.order_no and d.status = 'DO PRINT'
         and not exists (select 1 from truck_load_order o where o.delivery_order_no = d.delivery_order_no);
    end if;
  end if;
  select * into t from truck_load l where l.load_ref = v_ref for update;
  return query select * from refusal_row(coalesce(invoice_refusal(t.client), key_access_refusal('TRUCK LOAD', v_ref),
                                                  vehicle_route_refusal(coalesce(clean_key(p_vehicle), t.vehicle),
                                                                        coalesce(clean_key(p_route), t.route))));
  if found then
    return;
  end if;
  if t.status = 'SUMMARY' then
    return query select * from status_row(1, 'Load ' || v_ref || ' has left; nothing changed.');
    return;
  end if;
  if not exists (select 1 from truck_load_order o where o.load_ref = v_ref) then
    return query select * from status_row(-1, 'There is no sales order selected for loading.', v_ref);
    return;
  end if;
  update truck_load l
     set carrier = coalesce(clean_text(p_carrier), l.carrier), container = coalesce(clean_text(p_container), l.container),
         route = coalesce(clean_key(p_route), l.route), vehicle = coalesce(clean_key(p_vehicle), l.vehicle),
         driver = coalesce(clean_text(p_driver), l.driver), despatch_date = coalesce(p_despatch_date, l.despatch_date),
         status = case when v_status = 'LOADING' then l.status else v_status end,
         manifest_by = case when v_status = 'MANIFEST' then acting_user() else l.manifest_by end,
         manifest_at = case when v_status = 'MANIFEST' then now() else l.manifest_at end,
         summary_by = case when v_status = 'SUMMARY' then acting_user() else l.summary_by end,
         summary_at = case when v_status = 'SUMMARY' then now() else l.summary_at end,
         updated_by = acting_user(), updated_at = now()
   where l.load_ref = v_ref
  returning l.* into t;
  -- The loaded delivery orders travel with the load's transport.
  update delivery_order d
     set carrier = t.carrier, container = t.container, vehicle = t.vehicle, route = t.route, driver = t.driver,
         despatch_date = coalesce(t.despatch_date, d.despatch_date), updated_by = acting_user(), updated_at = now()
   where d.delivery_order_no in (select o.delivery_order_no from truck_load_order o where o.load_ref = v_ref);
  return query select * from status_row(0, 'Load ' || v_ref || ' saved (' || t.status || ').');
end $$;

-- The loaded summary of a load: items, units, volume (m3) and weight (kg).
-- A pallet measured on the pallet dimensions dialog counts with its own
-- measures; the lines of the others with their loose unit's.
create or replace function load_summary_summary_get(p_load_ref text)
returns table(item_count bigint, "Qty" numeric, est_vol numeric, est_weight numeric, do_count bigint)
language sql stable as $$
  -- A pallet's recorded measures stand for what it carries, each on its own:
  -- its volume where its three sides are recorded, its weight where its
  -- weight is; what a pallet does not record (or a line on no recorded
  -- pallet) counts by its units (the item's loose unit, quantity times unit
  -- volume or weight). A pallet measured but not weighed weighs its units.
  with lines as (
    select d.client, d.order_no, l.item_no, l.qty, l.pallet_no, p.pallet_no is not null as recorded,
           p.height, p.depth, p.width, p.weight as pallet_weight,
           coalesce(p.height, 0) * coalesce(p.depth, 0) * coalesce(p.width, 0) > 0 as pallet_measured,
           coalesce(p.weight, 0) > 0 as pallet_weighed,
           (select u.volume from product_uom u where u.client = d.client and u.item_no = l.item_no
             order by u.pkg_qty, u.seq_no limit 1) as unit_volume,
           (select u.weight from product_uom u where u.client = d.client and u.item_no = l.item_no
             order by u.pkg_qty, u.seq_no limit 1) as unit_weight
      from truck_load_order o
      join truck_load t on t.load_ref = o.load_ref
      join delivery_order d on d.delivery_order_no = o.delivery_order_no
      join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
      left join delivery_pallet p on p.client = d.client and p.order_no = d.order_no and p.pallet_no = l.pallet_no
     where o.load_ref = clean_key(p_load_ref) and t.client in (select ac from acting_clients() ac)
  ), pallets as (
    select distinct client, order_no, pallet_no, height, depth, width, pallet_weight, pallet_measured, pallet_weighed
      from lines where recorded
  )
  select count(distinct (client, item_no)), coalesce(sum(qty), 0),
         round(coalesce((select sum(height * depth * width / 1e9) from pallets where pallet_measured), 0)
               + coalesce(sum(qty * coalesce(unit_volume, 0)) filter (where not pallet_measured), 0), 3),
         round(coalesce((select sum(pallet_weight) from pallets where pallet_weighed), 0)
               + coalesce(sum(qty * coalesce(unit_weight, 0)) filter (where not pallet_weighed), 0), 3),
         (select count(*) from truck_load_order o where o.load_ref = clean_key(p_load_ref))
    from lines
  having count(*) > 0
$$;

-- A sales order's despatch data: despatch and delivery dates, carrier, ship
-- mode, vessel, voyage, container, bill of lading, air waybills, vehicle,
-- route and driver, as the despatch data dialog or truck loading gives it.
create or replace function sales_order_despatch_data_update(
  p_client text, p_order_no text, p_despatch_date date, p_delivery_date date, p_carrier text, p_ship_mode text,
  p_vessel text, p_voyage text, p_container text, p_bl text, p_awb text, p_hawb text, p_vehicle text,
  p_route text, p_driver text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_status text;
  v_mode   text;
begin
  return query select * from refusal_row(client_refusal(v_client));
  if found then
    return;
  end if;
  select m.status, m.ship_mode into v_status, v_mode from sales_order_master m
   where m.client = v_client and m.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Sales order', v_no));
    return;
  end if;
  -- A closed order's despatch data may be corrected where the client's sales
  -- order change mask lets closed orders change (its eighth position "Y").
  if v_status = 'CANCELLED' or (v_status = 'CLOSED' and substr(coalesce(nullif(trim(
       (select c.soh_change_cs from client_master c where c.client = v_client)), ''), 'YNNNNNNNNN'), 8, 1) <> 'Y') then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is ' || v_status || '.',
      case when v_status = 'CLOSED' then 'Update of CLOSED sales order must be enabled' else '' end);
    return;
  end if;
  return query select * from refusal_row(coalesce(parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, v_mode),
                                                  vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route))), v_no);
  if found then
    return;
  end if;
  update sales_order_master m
     set etd = p_despatch_date, delivery_date = coalesce(p_delivery_date, m.delivery_date),
         carrier = clean_text(p_carrier), ship_mode = clean_key(p_ship_mode), vessel = clean_text(p_vessel),
         voyage_no = clean_text(p_voyage), container = clean_text(p_container), bl_no = clean_text(p_bl),
         awb_no = clean_text(p_awb), hawb_no = clean_text(p_hawb), vehicle = clean_key(p_vehicle),
         route = clean_key(p_route), driver = clean_text(p_driver), updated_by = acting_user(), updated_at = now()
   where m.client = v_client and m.order_no = v_no;
  return query select * from status_row(0, 'Despatch data of ' || v_no || ' saved.');
end $$;

-- The load documents (manifest, carrier order, load summary): one row per
-- delivery order line of the load. A sales order number given in place of a
-- load reference (despatch data dialog) names the load its orders are on.
create or replace function rpt_truck_load(p_load_ref text)
returns table(load_ref text, warehouse text, load_status text, carrier text, container text, vehicle text,
              route text, driver text, despatch_date date, client text, client_name text, delivery_order_no text,
              order_no text, customer text, customer_name text, dlvr_to text, dlvr_street text, dlvr_town text,
              dlvr_postcode text, delivery_date date, line_no integer, item_no text, description text, qty numeric,
              uom text, pallet_id text)
language sql stable as $$
  with the_load as (
    select t.* from truck_load t
     where t.load_ref = coalesce((select l.load_ref from truck_load l where l.load_ref = clean_key(p_load_ref)),
                                 (select min(o.load_ref) from truck_load_order o where o.order_no = clean_key(p_load_ref)))
       and client_refusal(t.client) is null
  )
  select t.load_ref, t.warehouse, t.status, t.carrier, t.container, t.vehicle, t.route, t.driver, t.despatch_date,
         d.client, c.client_name, d.delivery_order_no, d.order_no, d.customer, h.customer_name, h.dlvr_to,
         h.dlvr_street, h.dlvr_town, h.dlvr_postcode, d.delivery_date, l.line_no, l.item_no, p.description, l.qty,
         l.uom, pallet_shown(l.pallet_no)
    from the_load t
    join truck_load_order o on o.load_ref = t.load_ref
    join delivery_order d on d.delivery_order_no = o.delivery_order_no
    join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
    left join client_master c on c.client = d.client
    left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
    left join product_master p on p.client = d.client and p.item_no = l.item_no
   order by d.delivery_order_no, l.line_no
$$;
