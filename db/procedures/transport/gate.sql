-- The container yard's gate: the yard entries of a warehouse (the containers
-- of the shipment advices), their arrival at a station and their departure,
-- and the occupation of the yard stations.
--
-- An entry moves PENDING (advised) -> WAITING (arrived, standing at a yard
-- station) -> COMPLETED (departed). An arrival occupies its station and opens
-- a row of the station history; a move to another station closes that row
-- and opens one at the new station; the departure closes it and frees the
-- station.

-- The yard entries of a warehouse by status ("IN YARD": standing in the yard;
-- "ALL" or none: every status) and shipment type; with a container number the
-- one entry (the entry number tells it from an entry of the same container
-- under another shipment). Container number first, entry number last.
create or replace function tms_station_history_get(p_warehouse text, p_status text, p_direction text,
                                                   p_container_no text default null, p_entry_no numeric default null)
returns table("Container_No" text, container_type text, "Status" text, shipment_no text, "Client" text,
              station text, arrival_date text, depart_date text, "Carrier" text, truck_no text, trailer_no text,
              shipment_type text, booking_ref text, so_number text, receipt_no text, "Remarks" text, maker text,
              "Last_Update" text, entry_no bigint)
language sql stable as $$
  select c.container_no, c.container_type, c.status, c.shipment_no, c.client, c.station,
         to_char(c.arrival_date, 'DD Mon YYYY HH24:MI'), to_char(c.depart_date, 'DD Mon YYYY HH24:MI'),
         c.carrier, c.truck_no, c.trailer_no, c.direction, c.booking_ref, s.so_number, s.receipt_no, c.remarks,
         c.maker, to_char(c.last_update, 'DD Mon YYYY HH24:MI'), c.entry_no
  from shipment_container c
  join shipment_master s on s.client = c.client and s.direction = c.direction and s.shipment_no = c.shipment_no
  where c.warehouse = clean_key(p_warehouse)
    and c.client in (select ac from acting_clients() ac)
    and (clean_key(p_direction) is null or c.direction = clean_key(p_direction))
    and case when clean_key(p_container_no) is not null then
               c.container_no = clean_key(p_container_no) and (p_entry_no is null or c.entry_no = p_entry_no)
             when coalesce(clean_key(p_status), 'ALL') = 'ALL' then true
             when clean_key(p_status) = 'IN YARD' then c.status = 'WAITING'
             else c.status = clean_key(p_status) end
  order by c.container_no, c.entry_no
$$;

-- The next status of a yard entry, or the refusal of the change (null when
-- the change is allowed). Same status: the entry's other fields change.
create or replace function gate_transition_refusal(p_from text, p_to text)
returns text
language sql immutable as $$
  select case
    when p_to is null then 'Error! Container status must be specified.'
    when p_to not in ('PENDING', 'WAITING', 'COMPLETED') then 'Error! Invalid container status.'
    when p_from = p_to then null
    when p_from = 'PENDING' and p_to = 'WAITING' then null
    when p_from = 'WAITING' and p_to = 'COMPLETED' then null
    when p_from = 'COMPLETED' then 'Error! Container has already departed.'
    when p_from = 'PENDING' and p_to = 'COMPLETED' then 'Error! Container has not arrived.'
    when p_to = 'PENDING' then 'Error! An arrived container cannot return to PENDING.'
    else 'Container already in process.' end
$$;

-- The gate's save of one entry: station, carrier, truck, trailer, remarks,
-- typed times and the status (arrival, departure). The maker is the acting
-- user; the last argument is not read.
create or replace function tms_container_status_update(
  p_client text, p_direction text, p_shipment_no text, p_container_no text, p_container_type text,
  p_booking_ref text, p_warehouse text, p_station text, p_arrival text, p_depart text, p_carrier text,
  p_truck_no text, p_trailer_no text, p_so_number text, p_receipt_no text, p_status text, p_remarks text,
  p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client    text := clean_key(p_client);
  v_type      text := clean_key(p_direction);
  v_no        text := clean_key(p_shipment_no);
  v_container text := clean_key(p_container_no);
  v_whse      text := clean_key(p_warehouse);
  v_station   text := clean_key(p_station);
  v_to        text := clean_key(p_status);
  v_row       shipment_container%rowtype;
  v_stn       station%rowtype;
  v_arrival   timestamp;
  v_depart    timestamp;
  v_refusal   text;
  v_now       timestamp := localtimestamp(0);
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  select * into v_row from shipment_container c
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.container_no = v_container
   for update;
  if not found then
    return query select * from status_row(-1, 'Error! Container not found.',
      coalesce(v_no, '') || ' / ' || coalesce(v_container, ''));
    return;
  end if;
  if v_whse is null or v_row.warehouse is distinct from v_whse then
    return query select * from status_row(-1, 'Error! Container is not expected at this warehouse.',
      coalesce(v_row.warehouse, '') || ' / ' || coalesce(v_whse, ''));
    return;
  end if;
  v_refusal := gate_transition_refusal(v_row.status, v_to);
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal, v_row.status || ' -> ' || coalesce(v_to, ''));
    return;
  end if;
  if v_row.status = 'COMPLETED' then
    -- A departed container keeps its yard data; only the remarks change.
    update shipment_container c set remarks = clean_text(p_remarks), maker = acting_user(), last_update = now()
     where c.entry_no = v_row.entry_no;
    return query select * from status_row(0, 'Container ' || v_container || ' updated.');
    return;
  end if;
  begin
    v_arrival := setup_timestamp(p_arrival);
    v_depart := setup_timestamp(p_depart);
  exception when invalid_datetime_format then
    return query select * from status_row(-1, 'Specified Date invalid.',
      coalesce(p_arrival, '') || ' / ' || coalesce(p_depart, ''));
    return;
  end;
  if v_to = 'PENDING' then
    v_arrival := null;
    v_depart := null;
  elsif v_to = 'WAITING' then
    v_arrival := coalesce(v_arrival, v_now);
    v_depart := null;
  else
    v_arrival := coalesce(v_arrival, v_row.arrival_date, v_now);
    v_depart := coalesce(v_depart, v_now);
    if v_depart < v_arrival then
      return query select * from status_row(-1, 'Error! Departure cannot be before arrival.');
      return;
    end if;
  end if;

  if v_to = 'WAITING' then
    if v_station is null then
      return query select * from status_row(-1, 'Please Specify parking station.');
      return;
    end if;
    select * into v_stn from station s where s.warehouse = v_whse and s.station = v_station for update;
    if not found then
      return query select * from status_row(-1, 'Error! Invalid Station.', v_station);
      return;
    end if;
    if v_station is distinct from v_row.station or v_row.status <> 'WAITING' then
      if v_stn.status <> 'AVAILABLE' or v_stn.allocated = 'Y' then
        -- Which container stands there only for a user who may work on its client.
        return query select * from status_row(-1, 'Error! Station ' || v_station || ' is not free.',
          coalesce(case when v_stn.client is null or client_refusal(v_stn.client) is null
                        then 'Container ' || v_stn.container_no || ' stands there.' end, ''));
        return;
      end if;
    end if;
    -- Leaving the former station (a move within the yard).
    if v_row.status = 'WAITING' and v_row.station is not null and v_row.station <> v_station then
      update station s set allocated = 'N', shipment_no = null, container_no = null, client = null, depart_date = v_now,
                           updated_by = acting_user(), updated_at = now()
       where s.warehouse = v_whse and s.station = v_row.station;
      update station_history h set depart_date = v_now, updated_by = acting_user(), updated_at = now()
       where h.entry_no = v_row.entry_no and h.depart_date is null;
    end if;
    update station s set allocated = 'Y', shipment_no = v_no, container_no = v_container, client = v_client,
                         arrival_date = v_arrival, depart_date = null,
                         updated_by = acting_user(), updated_at = now()
     where s.warehouse = v_whse and s.station = v_station;
    if not exists (select 1 from station_history h
                    where h.entry_no = v_row.entry_no and h.station = v_station and h.depart_date is null) then
      insert into station_history (warehouse, station, entry_no, arrival_date, created_by)
      values (v_whse, v_station, v_row.entry_no, v_arrival, acting_user());
    else
      update station_history h set arrival_date = v_arrival, updated_by = acting_user(), updated_at = now()
       where h.entry_no = v_row.entry_no and h.station = v_station and h.depart_date is null;
    end if;
  elsif v_to = 'COMPLETED' then
    v_station := coalesce(v_row.station, v_station);
    update station s set allocated = 'N', shipment_no = null, container_no = null, client = null, depart_date = v_depart,
                         updated_by = acting_user(), updated_at = now()
     where s.warehouse = v_whse and s.station = v_station
       and s.container_no is not distinct from v_container;
    update station_history h set depart_date = v_depart, updated_by = acting_user(), updated_at = now()
     where h.entry_no = v_row.entry_no and h.depart_date is null;
  end if;

  update shipment_container c set
    status = v_to, station = case when v_to = 'PENDING' then v_station else coalesce(v_station, c.station) end,
    arrival_date = v_arrival, depart_date = v_depart,
    container_type = coalesce(clean_key(p_container_type), c.container_type),
    carrier = clean_key(p_carrier), truck_no = clean_key(p_truck_no), trailer_no = clean_key(p_trailer_no),
    remarks = clean_text(p_remarks), maker = acting_user(), last_update = now()
   where c.entry_no = v_row.entry_no;
  return query select * from status_row(0, 'Container ' || v_container || case v_to
    when 'WAITING' then case when v_row.status = 'PENDING' then ' arrived at ' else ' stands at ' end || v_station || '.'
    when 'COMPLETED' then ' departed.'
    else ' updated.' end);
end $$;

-- The yard stations of a warehouse and who stands there: the seventh column
-- (the container) is blank for a free station, and so are the container,
-- shipment, arrival and client of one taken for a client the user may not
-- work on.
create or replace function tms_station_available_get(p_warehouse text)
returns table(station text, station_type text, "Status" text, "Length" numeric, "Width" numeric,
              "Height" numeric, "Container_No" text, shipment_no text, arrival_date text, "Client" text)
language sql stable as $$
  select s.station, s.station_type, s.status, s.length, s.width, s.height, coalesce(a.container_no, ''),
         a.shipment_no, to_char(a.arrival_date, 'DD Mon YYYY HH24:MI'), case when a.shipment_no is not null then s.client end
  from station s
  cross join lateral (select case when s.client is null or exists (select from acting_clients(s.client) ac) then s end as r) v
  cross join lateral (select (v.r).shipment_no, (v.r).container_no, (v.r).arrival_date, (v.r).depart_date) a
  where s.warehouse = clean_key(p_warehouse) and s.station_task = 'YARD'
  order by s.station
$$;
