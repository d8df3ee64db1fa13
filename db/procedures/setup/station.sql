-- Stations of a warehouse: check-in and despatch stations and their assignment
-- to a shipment and its container or vehicle. The assignment's client is the
-- shipment's, or, for a container or vehicle typed alone, the client of the
-- records that bear its number.

-- A date-time typed on a screen: "05 Mar 2013 14:30" (as the screens send it),
-- ISO text, or a date alone. NULL for a blank text; an error for anything else.
create or replace function setup_timestamp(p_value text)
returns timestamp
language plpgsql immutable as $$
declare
  v text := trim(p_value);
begin
  if v is null or v = '' then
    return null;
  end if;
  if v ~* '^[0-9]{1,2} [a-z]{3} [0-9]{4}( [0-9]{1,2}:[0-9]{2})?$' then
    return to_timestamp(v, case when v ~ ':' then 'DD Mon YYYY HH24:MI' else 'DD Mon YYYY' end)::timestamp;
  end if;
  return v::timestamp;
exception when others then
  raise exception 'invalid date-time: %', v using errcode = '22007';
end $$;

create or replace function setup_timestamp_text(p_value timestamp)
returns text
language sql immutable as $$
  select to_char(p_value, 'DD Mon YYYY HH24:MI')
$$;

-- The clients of the records that bear a container's or vehicle's number: a
-- shipment's container (or the truck that carries it), a transport order's
-- line, a fleet job, a sales order's transport. (Migration 3001 holds the
-- same function, for the stations stored before.)
create or replace function station_number_clients(p_number text)
returns setof text
language sql stable as $$
  select c.client from shipment_container c
   where c.container_no = upper(trim(p_number)) or c.truck_no = upper(trim(p_number))
  union
  select l.client from transport_order_line l
   where l.container_no = upper(trim(p_number)) or l.vehicle_no = upper(trim(p_number))
  union
  select f.client from fleet_job_assignment f where f.vehicle_no = upper(trim(p_number))
  union
  select t.client from sales_transport_order t where t.vehicle_no = upper(trim(p_number))
$$;

-- Stations stored with a container or vehicle and no shipment: the client of
-- the records that bear its number when exactly one client's do; others keep
-- none. Answers the number of stations given a client.
create or replace function station_number_client_upgrade()
returns bigint
language plpgsql as $$
declare
  v_rows bigint;
begin
  update station s set client = k.client
    from (select s2.warehouse, s2.station, min(n) as client
            from station s2 cross join lateral station_number_clients(s2.container_no) n
           where s2.client is null and s2.shipment_no is null and trim(s2.container_no) <> ''
             and n is not null
           group by s2.warehouse, s2.station
          having count(distinct n) = 1) k
   where s.warehouse = k.warehouse and s.station = k.station;
  get diagnostics v_rows = row_count;
  return v_rows;
end $$;

-- Option "FREE": the free yard stations (see below); else the stations of a
-- type in a status ("ALL" or none: every status). A station's assignment (the
-- shipment, container, arrival and departure) shows only to a user who may
-- work on its client; another user sees the station and whether it is taken.
create or replace function tms_station_master_get(p_warehouse text, p_station_type text default null,
                                                  p_option text default null)
returns table(station text, station_task text, station_type text, "Status" text, allocated text,
              shipment_no text, "Container_No" text, arrival_date text, depart_date text,
              "Length" numeric, "Width" numeric, "Height" numeric, stack_factor numeric)
language sql stable as $$
  select s.station, s.station_task, s.station_type, s.status, s.allocated, a.shipment_no, a.container_no,
         setup_timestamp_text(a.arrival_date), setup_timestamp_text(a.depart_date),
         s.length, s.width, s.height, s.stack_factor
  from station s
  cross join lateral (select case when s.client is null or exists (select from acting_clients(s.client) ac) then s end as r) v
  cross join lateral (select (v.r).shipment_no, (v.r).container_no, (v.r).arrival_date, (v.r).depart_date) a
  where s.warehouse = clean_key(p_warehouse)
    and case when clean_key(p_option) = 'FREE' then
               -- The free stations of the container yard; the second value is a
               -- shipment type, which keeps out stations typed for another one.
               s.station_task = 'YARD' and s.status = 'AVAILABLE' and s.allocated = 'N'
               and (clean_key(p_station_type) is null or s.station_type = clean_key(p_station_type)
                    or s.station_type not in (select p.param_code from parameter p where p.param_group = 'SHIP TYPE'))
             else (clean_key(p_station_type) is null or s.station_type = clean_key(p_station_type))
                  and (coalesce(clean_key(p_option), 'ALL') = 'ALL' or s.status = clean_key(p_option)) end
  order by s.station
$$;

-- p_mode "STATION": one station (warehouse, station). p_mode "ZONETYPE" followed
-- by a station type: the stations of that type to choose for a zone, the
-- choice mark "N" first.
create or replace function tms_station_master_get2(p_mode text, p_warehouse text, p_station text default null,
                                                   p_station_type text default null, p_option text default null)
returns table(selected text, station text, station_task text, station_type text, "Status" text,
              allocated text, shipment_no text, "Container_No" text, arrival_date text, depart_date text,
              "Length" numeric, "Width" numeric, "Height" numeric, stack_factor numeric)
language sql stable as $$
  select 'N'::text, s.station, s.station_task, s.station_type, s.status, s.allocated, a.shipment_no,
         a.container_no, setup_timestamp_text(a.arrival_date), setup_timestamp_text(a.depart_date),
         s.length, s.width, s.height, s.stack_factor
  from station s
  cross join lateral (select case when s.client is null or exists (select from acting_clients(s.client) ac) then s end as r) v
  cross join lateral (select (v.r).shipment_no, (v.r).container_no, (v.r).arrival_date, (v.r).depart_date) a
  where s.warehouse = clean_key(p_warehouse)
    and case when clean_key(p_mode) = 'STATION' then s.station = clean_key(p_station)
             when clean_key(p_mode) like 'ZONETYPE%' then
                  s.station_type = coalesce(clean_key(p_station_type), substr(clean_key(p_mode), 9))
             else false end
  order by s.station
$$;

create or replace function tms_station_master_update(
  p_warehouse text, p_station text, p_station_task text, p_station_type text, p_length numeric,
  p_width numeric, p_height numeric, p_stack_factor numeric, p_allocated text, p_status text,
  p_shipment_no text, p_container_no text, p_arrival text, p_depart text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_station text := clean_key(p_station);
  v_type    text := clean_key(p_station_type);
  v_status  text := coalesce(clean_key(p_status), 'AVAILABLE');
  v_old     station%rowtype;
  v_arrival timestamp;
  v_depart  timestamp;
  v_ship    text := clean_key(p_shipment_no);
  v_client  text;
begin
  if not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_whse, ''));
    return;
  end if;
  if v_station is null then
    return query select * from status_row(-1, 'Error! Station must be specified.');
    return;
  end if;
  -- The client of the station's present assignment first, then that of the
  -- shipment it gets: a refused user learns nothing of either.
  select * into v_old from station s where s.warehouse = v_whse and s.station = v_station for update;
  if v_old.client is not null then
    return query select * from refusal_row(client_refusal(v_old.client), v_station);
    if found then return; end if;
  end if;
  if v_ship is not null then
    -- A number that several clients' shipments bear: the one of a client the
    -- user may work on, the one holding the container typed first; one lying
    -- only in warehouses the group may not work in is none of its.
    select m.client, m.shipment_no into v_client, v_ship from shipment_master m
     where m.shipment_no = v_ship and yard_shipment_open(m.client, m.direction, m.shipment_no)
     order by client_refusal(m.client) is null desc,
              exists (select 1 from shipment_container c where c.client = m.client and c.direction = m.direction
                         and c.shipment_no = m.shipment_no and c.container_no = clean_key(p_container_no)) desc,
              m.client
     limit 1;
    if not found then
      return query select * from status_row(-1, 'Error! Invalid Shipment No.', v_ship);
      return;
    end if;
    return query select * from refusal_row(client_refusal(v_client), v_ship);
    if found then return; end if;
  elsif clean_key(p_container_no) is not null then
    -- A container or vehicle typed without a shipment names its client through
    -- the records that bear its number: a shipment's container (or the truck
    -- that carries it), a transport order's line, a fleet job or a sales
    -- order's transport. Of several clients, one the user may work on; a
    -- number no record bears has none.
    select r into v_client
      from station_number_clients(p_container_no) r
     where r is not null
     order by client_refusal(r) is null desc, r
     limit 1;
    if v_client is not null then
      return query select * from refusal_row(client_refusal(v_client), clean_key(p_container_no));
      if found then return; end if;
    end if;
  end if;
  if v_type is null then
    return query select * from status_row(-1, 'Error! Station Type must be specified.', v_station);
    return;
  end if;
  -- A status given elsewhere (an older or imported station) may be saved back unchanged.
  if v_status not in ('AVAILABLE', 'BLOCKED')
     and not exists (select 1 from station s where s.warehouse = v_whse and s.station = v_station and s.status = v_status) then
    return query select * from status_row(-1, 'Error! Invalid Station Status.', v_status);
    return;
  end if;
  if coalesce(p_length, 0) < 0 or coalesce(p_width, 0) < 0 or coalesce(p_height, 0) < 0
     or coalesce(p_stack_factor, 1) <= 0 then
    return query select * from status_row(-1, 'Error! Dimensions cannot be negative and the stack factor must be above 0.');
    return;
  end if;
  begin
    v_arrival := setup_timestamp(p_arrival);
    v_depart := setup_timestamp(p_depart);
  exception when invalid_datetime_format then
    return query select * from status_row(-1, 'Specified Date invalid.', coalesce(p_arrival, '') || ' / ' || coalesce(p_depart, ''));
    return;
  end;
  if v_arrival is not null and v_depart is not null and v_depart < v_arrival then
    return query select * from status_row(-1, 'Error! Departure cannot be before arrival.');
    return;
  end if;

  if v_old.station is not null and v_old.station_type is distinct from v_type
     and exists (select 1 from zone_station z where z.warehouse = v_whse and z.station = v_station) then
    return query select * from status_row(-1, 'Error! Station type cannot change while zones use the station.',
      'Remove ' || v_station || ' from its zones first.');
    return;
  end if;
  insert into station as s (warehouse, station, station_task, station_type, length, width, height,
                            stack_factor, allocated, status, shipment_no, container_no, arrival_date,
                            depart_date, client, created_by)
  values (v_whse, v_station, clean_key(p_station_task), v_type, p_length, p_width, p_height, coalesce(p_stack_factor, 1),
          case when clean_key(p_allocated) = 'Y' then 'Y' else 'N' end, v_status, v_ship,
          clean_text(p_container_no), v_arrival, v_depart, v_client, acting_user(p_user))
  on conflict (warehouse, station) do update set
    station_task = excluded.station_task, station_type = excluded.station_type, length = excluded.length,
    width = excluded.width, height = excluded.height, stack_factor = excluded.stack_factor,
    allocated = excluded.allocated, status = excluded.status, shipment_no = excluded.shipment_no,
    container_no = excluded.container_no, arrival_date = excluded.arrival_date,
    depart_date = excluded.depart_date, client = excluded.client, updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Station ' || v_station || case when v_old.station is null
    then ' created.' else ' updated.' end);
end $$;

-- Creates the stations prefix + number for every number of the range; numbers
-- are padded to the width of the last one (at least two digits). Stations that
-- exist already are left alone and counted.
create or replace function tms_station_master_create(
  p_warehouse text, p_station_task text, p_station_type text, p_prefix text, p_from numeric,
  p_to numeric, p_length numeric, p_width numeric, p_height numeric, p_stack_factor numeric, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_prefix  text := coalesce(clean_key(p_prefix), '');
  v_type    text := clean_key(p_station_type);
  v_width   integer;
  v_made    bigint;
  v_total   bigint;
begin
  if not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_whse, ''));
    return;
  end if;
  if v_type is null then
    return query select * from status_row(-1, 'Error! Station Type must be specified.');
    return;
  end if;
  if v_prefix !~ '^[A-Z0-9_-]*$' then
    return query select * from status_row(-1, 'Error! Invalid station prefix.', v_prefix);
    return;
  end if;
  if p_from is null or p_to is null or p_from < 0 or p_from > p_to
     or p_from <> trunc(p_from) or p_to <> trunc(p_to) then
    return query select * from status_row(-1, 'Error! Invalid station number range.',
      'From and To must be whole numbers, From not above To.');
    return;
  end if;
  if p_to - p_from >= 1000 then
    return query select * from status_row(-1, 'Error! At most 1000 stations are created at a time.');
    return;
  end if;
  if coalesce(p_length, 0) < 0 or coalesce(p_width, 0) < 0 or coalesce(p_height, 0) < 0
     or coalesce(p_stack_factor, 1) <= 0 then
    return query select * from status_row(-1, 'Error! Dimensions cannot be negative and the stack factor must be above 0.');
    return;
  end if;
  v_width := greatest(2, length(p_to::bigint::text));
  insert into station (warehouse, station, station_task, station_type, length, width, height,
                       stack_factor, allocated, status, created_by)
  select v_whse, v_prefix || lpad(n::text, v_width, '0'), clean_key(p_station_task), v_type,
         p_length, p_width, p_height, coalesce(p_stack_factor, 1), 'N', 'AVAILABLE', acting_user(p_user)
  from generate_series(p_from::bigint, p_to::bigint) n
  on conflict (warehouse, station) do nothing;
  get diagnostics v_made = row_count;
  v_total := p_to::bigint - p_from::bigint + 1;
  return query select * from status_row(0, count_text(v_made, 'station') || ' created.',
    case when v_made < v_total then (v_total - v_made) || ' already existed and were left unchanged.' else '' end);
end $$;

create or replace function tms_station_master_delete(p_warehouse text, p_station text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_station text := clean_key(p_station);
  v_row     station%rowtype;
  v_zones   text;
begin
  select * into v_row from station s where s.warehouse = v_whse and s.station = v_station for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Station.', coalesce(v_station, ''));
    return;
  end if;
  -- A station assigned to a client the user may not work on: its refusal
  -- first, nothing of the assignment.
  if v_row.client is not null then
    return query select * from refusal_row(client_refusal(v_row.client), v_station);
    if found then return; end if;
  end if;
  select string_agg(distinct z.zone, ', ') into v_zones
  from zone_station z where z.warehouse = v_whse and z.station = v_station;
  if v_zones is not null then
    return query select * from status_row(-1, 'Error! Station ' || v_station || ' serves zones.',
      'Remove it from zone(s) ' || v_zones || ' first.');
    return;
  end if;
  if v_row.allocated = 'Y' then
    return query select * from status_row(-1, 'Error! Station ' || v_station || ' is assigned.',
      'Release it from shipment ' || coalesce(v_row.shipment_no, '') || ' first.');
    return;
  end if;
  -- a route's despatch station, a receipt's check-in station (keys) or a
  -- cross-dock receipt's despatch station (held): the row was locked above,
  -- so a row saved meanwhile is seen here, or waits and is refused
  if code_reference_in_use('STATION', v_whse, v_station) then
    return query select * from status_row(-1, 'Error! Station ' || v_station || ' is in use and cannot be deleted.');
    return;
  end if;
  delete from station s where s.warehouse = v_whse and s.station = v_station;
  return query select * from status_row(0, 'Station ' || v_station || ' deleted.');
end $$;
