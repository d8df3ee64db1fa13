-- Storage zones of a warehouse and the check-in and despatch stations that serve them.

-- get_zone(warehouse): the zones, code first (the legend of the zoning map);
-- get_zone(warehouse, zone): one zone's record;
-- get_zone(warehouse, NULL, 'ZONETYPE1'): the zone list of zone maintenance.
create or replace function get_zone(p_warehouse text, p_zone text default null, p_option text default null)
returns table("Zone" text, "Description" text, "Zone_type" text, default_zone text, pick_rate numeric,
              "Period" text, degree_from numeric, degree_to numeric, humidity numeric, zone_area numeric,
              num_location bigint, num_pallet bigint)
language sql stable as $$
  select z.zone, z.description, z.zone_type, z.default_zone, z.pick_rate, z.period, z.degree_from,
         z.degree_to, z.humidity, z.zone_area,
         (select count(*) from location l where l.warehouse = z.warehouse and l.zone = z.zone),
         (select count(distinct s.pallet_no) from stock s join location l
            on l.warehouse = s.warehouse and l.location = s.location
           where l.warehouse = z.warehouse and l.zone = z.zone and s.qty > 0)
  from zone z
  where z.warehouse = clean_key(p_warehouse)
    and (clean_key(p_zone) is null or z.zone = clean_key(p_zone))
  order by z.zone
$$;

create or replace function zone_station_get(p_warehouse text, p_zone text)
returns table(station_type text, station text)
language sql stable as $$
  select s.station_type, s.station from zone_station s
  where s.warehouse = clean_key(p_warehouse) and s.zone = clean_key(p_zone)
  order by s.station_type, s.station
$$;

create or replace function zones_update(
  p_user text, p_warehouse text, p_zone text, p_description text, p_zone_type text, p_pick_rate numeric,
  p_period text, p_default_zone text, p_degree_from numeric, p_degree_to numeric, p_humidity numeric,
  p_zone_area numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_zone    text := clean_key(p_zone);
  v_period  text := clean_key(p_period);
  v_default text := case when clean_key(p_default_zone) = 'Y' then 'Y' else 'N' end;
  v_new     boolean;
begin
  perform 1 from warehouse w where w.warehouse = v_whse for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_whse, ''));
    return;
  end if;
  if v_zone is null or length(v_zone) > 20 or v_zone !~ '^[A-Z0-9 _()/&-]+$' then
    return query select * from status_row(-1, 'Error! Invalid Zone Provided', coalesce(v_zone, ''));
    return;
  end if;
  if v_period is not null and v_period not in ('W', 'M') then
    return query select * from status_row(-1, 'Error! Invalid picking period.', v_period);
    return;
  end if;
  if coalesce(p_pick_rate, 0) < 0 or coalesce(p_zone_area, 0) < 0 then
    return query select * from status_row(-1, 'Error! Picks count and zone area cannot be negative.');
    return;
  end if;
  if p_degree_from > p_degree_to then
    return query select * from status_row(-1, 'Error! Temperature From cannot be above To.');
    return;
  end if;
  if p_humidity < 0 or p_humidity > 100 then
    return query select * from status_row(-1, 'Error! Humidity must lie between 0 and 100%.');
    return;
  end if;
  v_new := not exists (select 1 from zone z where z.warehouse = v_whse and z.zone = v_zone);
  -- One default zone per warehouse.
  if v_default = 'Y' then
    update zone z set default_zone = 'N' where z.warehouse = v_whse and z.zone <> v_zone and z.default_zone = 'Y';
  end if;
  insert into zone as z (warehouse, zone, description, zone_type, pick_rate, period, default_zone,
                         degree_from, degree_to, humidity, zone_area, created_by)
  values (v_whse, v_zone, clean_text(p_description), coalesce(clean_key(p_zone_type), 'STORAGE'), p_pick_rate,
          v_period, v_default, p_degree_from, p_degree_to, p_humidity, p_zone_area, acting_user(p_user))
  on conflict (warehouse, zone) do update set
    description = excluded.description, zone_type = excluded.zone_type, pick_rate = excluded.pick_rate,
    period = excluded.period, default_zone = excluded.default_zone, degree_from = excluded.degree_from,
    degree_to = excluded.degree_to, humidity = excluded.humidity, zone_area = excluded.zone_area,
    updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Zone ' || v_zone || case when v_new then ' created.' else ' updated.' end);
end $$;

-- Removes a zone's stations of one type before the chosen ones are written again.
create or replace function zone_station_delete(p_warehouse text, p_zone text, p_station_type text,
                                               p_user text, p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_zone text := clean_key(p_zone);
begin
  perform 1 from zone z where z.warehouse = v_whse and z.zone = v_zone for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Zone Provided', coalesce(v_zone, ''));
    return;
  end if;
  delete from zone_station s
  where s.warehouse = v_whse and s.zone = v_zone and s.station_type = clean_key(p_station_type);
  return query select * from status_row(0, '');
end $$;

create or replace function zone_station_update(p_warehouse text, p_zone text, p_station_type text,
                                               p_station text, p_user text, p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_zone    text := clean_key(p_zone);
  v_type    text := clean_key(p_station_type);
  v_station text := clean_key(p_station);
begin
  perform 1 from zone z where z.warehouse = v_whse and z.zone = v_zone for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Zone Provided', coalesce(v_zone, ''));
    return;
  end if;
  if not exists (select 1 from station s where s.warehouse = v_whse and s.station = v_station
                 and s.station_type = v_type) then
    return query select * from status_row(-1, 'Error! Invalid Station.', coalesce(v_station, '') || ' (' || coalesce(v_type, '') || ')');
    return;
  end if;
  if (select count(*) from zone_station s where s.warehouse = v_whse and s.zone = v_zone
      and s.station_type = v_type and s.station <> v_station) >= 8 then
    return query select * from status_row(-1, 'Maximum allowed is 8 Stations per Storage Zone', v_type);
    return;
  end if;
  insert into zone_station (warehouse, zone, station_type, station, created_by)
  values (v_whse, v_zone, v_type, v_station, acting_user(p_user))
  on conflict do nothing;
  return query select * from status_row(0, '');
end $$;

-- Carries changed zone stations over to the user groups' station rights. The
-- groups keep no zone rights in this database yet, so there is nothing to carry.
create or replace function zone_checkin_despatch_update()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from status_row(0, '')
$$;

-- Deletes a zone and its stations. A zone that locations or aisle definitions
-- still use is kept: they would point at a zone that no longer exists; so is
-- one any other row names (a receipt's, count's or works order's zone, a
-- task's destination zone, a group's zone rights, an item's zoning, a
-- costing page: code_reference_in_use, every key and held column found from
-- the catalogue). The zone's row is locked first, so a save naming it either
-- came before (and is seen) or waits for the delete and is then refused; a
-- key the check does not know of refuses the delete in the same words.
create or replace function del_zone_details(p_warehouse text, p_zone text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_zone text := clean_key(p_zone);
  v_locations bigint;
  v_definitions bigint;
begin
  perform 1 from zone z where z.warehouse = v_whse and z.zone = v_zone for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Zone Provided', coalesce(v_zone, ''));
    return;
  end if;
  select count(*) into v_locations from location l where l.warehouse = v_whse and l.zone = v_zone;
  select count(*) into v_definitions from aisle_definition a where a.warehouse = v_whse and a.zone = v_zone;
  if v_locations > 0 or v_definitions > 0 then
    return query select * from status_row(-1, 'Error! Zone ' || v_zone || ' is in use.',
      format('%s and %s use it; move them to another zone first.', count_text(v_locations, 'location'), count_text(v_definitions, 'aisle definition')));
    return;
  end if;
  if code_reference_in_use('ZONE', v_whse, v_zone) then
    return query select * from status_row(-1, 'Error! Zone ' || v_zone || ' is in use and cannot be deleted.', v_zone);
    return;
  end if;
  begin
    delete from zone z where z.warehouse = v_whse and z.zone = v_zone;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'Error! Zone ' || v_zone || ' is in use and cannot be deleted.', v_zone);
    return;
  end;
  return query select * from status_row(0, 'Zone ' || v_zone || ' deleted.');
end $$;
