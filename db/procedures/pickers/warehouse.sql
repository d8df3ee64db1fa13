-- Warehouses, stations, zones and locations as the pickers read them.

-- The warehouses of a client (its default first) open to the acting user's
-- group (acting_warehouses: its granted "WAREHOUSE" rights; the group sent
-- by the screens is not read, since who acts comes from the sign-on); none
-- for a client the acting user may not work on. The second argument is an
-- item (the warehouses are then not narrowed) or, when it holds "%", a
-- warehouse pattern (the lookup).
-- (plpgsql: its plan is kept for the session, where a sql call name, which
-- cannot be inlined, was parsed and planned on every call.)
create or replace function get_client_warehouse(p_client text, p_item text default null, p_user_group text default null)
returns table(warehouse text, description text, default_flag text)
language plpgsql stable as $$
begin
  if client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query
  select w.warehouse, w.description, cw.default_flag
  from client_warehouse cw
  join warehouse w on w.warehouse = cw.warehouse
  where cw.client = p_client and w.status = 'ACTIVE'
    and (strpos(coalesce(p_item, ''), '%') = 0 or w.warehouse ilike p_item)
    and w.warehouse in (select aw from acting_warehouses() aw)
  order by cw.default_flag <> 'Y', w.warehouse;
end $$;

create or replace function get_station2(p_client text, p_warehouse text)
returns table(station text, station_type text, description text, status text)
language sql stable as $$
  select s.station, s.station_type, s.description, s.status from station s
  where s.warehouse = p_warehouse and s.status <> 'INACTIVE'
  order by s.station
$$;

create or replace function get_whse_station2(p_warehouse text, p_station_type text default null)
returns table(station text, station_type text, description text)
language sql stable as $$
  select s.station, s.station_type, s.description from station s
  where s.warehouse = p_warehouse and s.status <> 'INACTIVE'
    and (p_station_type is null or s.station_type = upper(trim(p_station_type)))
  order by s.station
$$;

-- Zones of a warehouse; "Y" lists the active ones, the default zone first.
create or replace function get_whse_zone(p_warehouse text, p_active_only text default 'N')
returns table(zone text, description text, zone_type text, default_zone text)
language sql stable as $$
  select z.zone, z.description, z.zone_type, z.default_zone from zone z
  where z.warehouse = p_warehouse and (coalesce(p_active_only, 'N') <> 'Y' or z.status = 'ACTIVE')
  order by case when coalesce(p_active_only, 'N') = 'Y' then z.default_zone <> 'Y' end, z.zone
$$;

-- Locations of a warehouse whose code matches the pattern, with how many
-- items and pallets each holds (no row limit: for the pickers' own filters).
create or replace function pickers_location_usage(p_warehouse text, p_location text default null)
returns table(location text, zone text, bonded text, status text, multi_sku numeric, sku_count bigint,
              pallet_unit numeric, pallet_count bigint)
language sql stable as $$
  select l.location, l.zone, l.bonded, l.status, l.multi_sku,
         coalesce(u.sku_count, 0), l.pallet_unit, coalesce(u.pallet_count, 0)
  from location l
  left join (select s.location, count(distinct (s.client, s.item_no)) as sku_count,
                    count(distinct s.pallet_no) as pallet_count
               from stock s where s.warehouse = p_warehouse and s.qty > 0
              group by s.location) u on u.location = l.location
  where l.warehouse = p_warehouse and l.location ilike pickers_pattern(p_location)
$$;

-- The location lookup: locations whose code begins with the given text.
create or replace function get_matching_location(p_warehouse text, p_location text default null)
returns table(location text, zone text, bonded text, status text, multi_sku numeric, sku_count bigint,
              pallet_unit numeric, pallet_count bigint)
language sql stable as $$
  select u.* from pickers_location_usage(p_warehouse, p_location) u order by u.location limit 500
$$;

create or replace function location_zone_type_get(p_warehouse text, p_location text default null,
                                                  p_zone_type text default null)
returns table(location text, zone text, zone_type text, status text)
language sql stable as $$
  select l.location, l.zone, z.zone_type, l.status
  from location l left join zone z on z.warehouse = l.warehouse and z.zone = l.zone
  where l.warehouse = p_warehouse and l.location ilike pickers_pattern(p_location)
    and (p_zone_type is null or z.zone_type = p_zone_type)
  order by l.location
  limit 500
$$;

create or replace function location_status_get(p_warehouse text, p_location text)
returns table(status text, zone text)
language sql stable as $$
  select l.status, l.zone from location l where l.warehouse = p_warehouse and l.location = p_location
$$;

-- Zones of a warehouse (or the one zone given) that have no location.
create or replace function zone_no_location_check(p_warehouse text, p_zone text default null)
returns table(zone text, description text)
language sql stable as $$
  select z.zone, z.description from zone z
  where z.warehouse = p_warehouse and (p_zone is null or z.zone = p_zone) and z.status = 'ACTIVE'
    and not exists (select 1 from location l where l.warehouse = z.warehouse and l.zone = z.zone)
  order by z.zone
$$;

-- Locations an item may be put away to: available, with room for one more
-- pallet, holding nothing or only this item unless mixed items are allowed;
-- bonded items go to bonded locations only.
create or replace function get_item_putaway_location(p_client text, p_item text, p_warehouse text,
                                                     p_location text default null, p_grade text default null)
returns table(location text, zone text, status text, pallet_unit numeric, pallet_count bigint, sku_count bigint)
language sql stable as $$
  select m.location, m.zone, m.status, m.pallet_unit, m.pallet_count, m.sku_count
  from pickers_location_usage(p_warehouse, p_location) m
  join location l on l.warehouse = p_warehouse and l.location = m.location
  where m.status = 'AVAIL' and l.pick_hold <> 'Y' and (select client_refusal(clean_key(p_client))) is null
    and m.pallet_count < m.pallet_unit
    and (m.sku_count < m.multi_sku
         or exists (select 1 from stock s where s.warehouse = p_warehouse and s.location = m.location
                    and s.client = p_client and s.item_no = p_item and s.qty > 0))
    and (coalesce((select p.bonded_flag from product_master p where p.client = p_client and p.item_no = p_item), 'N') <> 'Y'
         or m.bonded = 'Y')
  order by m.location
$$;

-- Why the putaway lookup above does not offer a location the user typed:
-- the location is not available or on hold, has no room for another pallet,
-- holds other items, or is no bonded location for a bonded item. Null when
-- the location is offered, is no location of the warehouse (the typed code
-- is then simply not found), or the client is refused (nothing is told).
create or replace function get_item_putaway_location_refusal(p_client text, p_item text, p_warehouse text,
                                                             p_location text, p_grade text default null)
returns table(refusal text)
language sql stable as $$
  select case
           when m.status <> 'AVAIL' then 'Location ' || m.location || ' is not available (' || m.status || ').'
           when l.pick_hold = 'Y' then 'Location ' || m.location || ' is on hold.'
           when m.pallet_count >= m.pallet_unit then
             'Location ' || m.location || ' is full: it holds ' || m.pallet_count || ' of '
             || trim_scale(m.pallet_unit) || ' pallet' || case when m.pallet_unit = 1 then '' else 's' end || '.'
           when m.sku_count >= m.multi_sku
                and not exists (select 1 from stock s where s.warehouse = p_warehouse and s.location = m.location
                                   and s.client = p_client and s.item_no = p_item and s.qty > 0) then
             'Location ' || m.location || ' holds other items and takes no further item.'
           when coalesce((select p.bonded_flag from product_master p where p.client = p_client and p.item_no = p_item), 'N') = 'Y'
                and coalesce(m.bonded, 'N') <> 'Y' then
             'Location ' || m.location || ' is no bonded location: item ' || p_item || ' is bonded.'
         end
    from pickers_location_usage(p_warehouse, upper(trim(p_location))) m
    join location l on l.warehouse = p_warehouse and l.location = m.location
   where m.location = upper(trim(p_location))
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- Pick-face locations ("PICKFACE" storage) free for the item: empty, or holding
-- only it, and not another item's pickface (unless the location takes mixed
-- items). The lookup hands the item with its search "%" appended.
create or replace function get_available_pickface(p_client text, p_item text, p_user_group text default null,
                                                  p_warehouse text default null)
returns table(location text, zone text, bonded text, status text, multi_sku numeric, sku_count bigint,
              pallet_unit numeric, pallet_count bigint, pick_hold text)
language sql stable as $$
  select m.location, m.zone, m.bonded, m.status, m.multi_sku, m.sku_count, m.pallet_unit, m.pallet_count, l.pick_hold
  from pickers_location_usage(p_warehouse, null) m
  join location l on l.warehouse = p_warehouse and l.location = m.location
  where l.storage = 'PICKFACE' and m.status = 'AVAIL' and (select client_refusal(clean_key(p_client))) is null
    and not exists (select 1 from stock s where s.warehouse = p_warehouse and s.location = m.location and s.qty > 0
                    and (s.client <> p_client or s.item_no <> rtrim(p_item, '%')))
    and (m.multi_sku > 1
         or not exists (select 1 from product_pickface f where f.warehouse = p_warehouse and f.location = m.location
                        and (f.client <> p_client or f.item_no <> rtrim(p_item, '%'))))
  order by m.location
$$;

-- The locations an item is kept in within the warehouse, most stock first.
create or replace function product_prefer_location_get(p_client text, p_item text, p_warehouse text)
returns table(location text, qty numeric)
language sql stable as $$
  select s.location, sum(s.qty) from stock s
  where s.client = p_client and s.item_no = p_item and s.warehouse = p_warehouse and s.location is not null
    and s.qty > 0 and s.stock_status in ('AVAIL', 'PICKING', 'REPLENISH')
    and (select client_refusal(clean_key(p_client))) is null
  group by s.location
  order by sum(s.qty) desc, s.location
$$;
