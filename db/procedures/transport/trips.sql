-- Vessel trips shared by the passenger movement, charter and vessel loading
-- screens: the trip header, its close and reopen, its lines, the trip lookup,
-- the vessel's passenger capacity and the trip manifest.
--
-- Movement types are fixed codes: EMBARK and DISEMBARK (passenger movement,
-- one per menu entry), CHARTERED (charter entry), SCHEDULED (vessel loading).
-- Each is kept by the screen of one menu option, whose right a change needs.
-- Statuses: OPEN, CLOSED, CANCELLED (charter), PROCESSED (vessel loading);
-- only an OPEN trip takes changes.

-- The menu option whose screen keeps trips of a movement type; null for an
-- unknown type.
create or replace function trip_movement_option(p_movement_type text)
returns text
language sql immutable as $$
  select case clean_key(p_movement_type)
           when 'EMBARK' then 'mnuPsgrEmbark'
           when 'DISEMBARK' then 'mnuPsgrDisembark'
           when 'CHARTERED' then 'mnuPsgrCharter'
           when 'SCHEDULED' then 'mnuNBDespatch' end
$$;

-- The passenger capacity of a vessel: the load unit of its equipment record
-- of type "VESSEL"; 0 for a blank vessel, one without such a record or
-- without a load unit.
create or replace function trip_vessel_capacity(p_vessel text)
returns integer
language sql stable as $$
  select coalesce((select round(e.load_unit)::integer from equipment e
                    where e.equipment_code = clean_key(p_vessel) and e.equipment_type = 'VESSEL'), 0)
$$;

-- May the acting user see a trip: a trip of a client only within the
-- clients of the user's group.
create or replace function trip_visible(p_client text)
returns boolean
language sql stable as $$
  select p_client is null or p_client in (select ac from acting_clients(p_client) ac)
$$;

-- Why the acting user may not change a trip (null when it may): the trip
-- must exist, the user must hold the right of the screen that keeps its
-- movement type (and, when the caller names one, be working on that type),
-- may work on its client, and the trip must be OPEN. Locks the trip's row
-- until the calling transaction ends, so two changes of one trip take turns.
create or replace function trip_change_refusal(p_trip_no text, p_movement_type text default null)
returns text
language plpgsql as $$
declare
  v_trip trip_master%rowtype;
  v_refusal text;
begin
  if clean_key(p_trip_no) is null then
    return 'Please specify / update trip number';
  end if;
  select * into v_trip from trip_master t where t.trip_no = clean_key(p_trip_no) for update;
  if not found then
    return key_not_found('Trip', clean_key(p_trip_no));
  end if;
  -- The trip's client first: a refused user learns nothing of the trip.
  if v_trip.client is not null then
    v_refusal := client_refusal(v_trip.client);
    if v_refusal is not null then
      return v_refusal;
    end if;
  end if;
  if clean_key(p_movement_type) is not null and clean_key(p_movement_type) <> v_trip.movement_type then
    return 'Error! Trip ' || v_trip.trip_no || ' is a ' || v_trip.movement_type || ' trip.';
  end if;
  v_refusal := acting_right_refusal(trip_movement_option(v_trip.movement_type));
  if v_refusal is not null then
    return v_refusal;
  end if;
  if v_trip.status <> 'OPEN' then
    return 'Error! Trip ' || v_trip.trip_no || ' is ' || v_trip.status || '.';
  end if;
  return null;
end $$;

-- Why one more passenger may not board a trip (null when one may): the
-- passengers on board (PAX lines) already reach the capacity of the trip's
-- vessel. A vessel without capacity takes none. The caller holds the trip's
-- lock (trip_change_refusal), so two scanners at once cannot pass it.
create or replace function trip_pax_capacity_refusal(p_trip_no text)
returns text
language sql stable as $$
  select case when (select count(*) from trip_line l where l.trip_no = t.trip_no and l.line_kind = 'PAX')
                   >= trip_vessel_capacity(t.vessel)
              then 'PAX capacity reached' end
  from trip_master t where t.trip_no = clean_key(p_trip_no)
$$;

-- The trip header.
create or replace function trip_master_get(p_trip_no text)
returns table(trip_no text, movement_type text, trip_date date, trip_time text, "Status" text, origin text,
              "Destination" text, "VESSEL" text, voyage numeric, "Driver" text, "Remark" text, create_date date,
              complete_date date, complete_time text, "Client" text, contact_person text, "Phone" text,
              trip_type2 text, bill_unit text)
language sql stable as $$
  select t.trip_no, t.movement_type, t.trip_date, t.trip_time, t.status, t.origin, t.destination, t.vessel,
         t.voyage, t.driver, t.remark, t.created_at::date, t.complete_date, t.complete_time, t.client,
         t.contact_person, t.phone, t.trip_type2, t.bill_unit
  from trip_master t
  where t.trip_no = clean_key(p_trip_no) and trip_visible(t.client)
$$;

-- Saves a trip header: a blank trip number creates the trip under a new
-- number, another the existing trip of the same movement type while it is
-- OPEN. The user argument is not read: the acting user saves.
create or replace function trip_master_update(
  p_user text, p_trip_no text, p_trip_date date, p_trip_time text, p_origin text, p_destination text,
  p_vessel text, p_voyage numeric, p_remark text, p_movement_type text, p_driver text,
  p_client text default null, p_contact_person text default null, p_phone text default null,
  p_complete_date date default null, p_complete_time text default null, p_trip_type2 text default null,
  p_bill_unit text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, trip_no text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_type    text := clean_key(p_movement_type);
  v_origin  text := clean_key(p_origin);
  v_dest    text := clean_key(p_destination);
  v_vessel  text := clean_key(p_vessel);
  v_client  text := clean_key(p_client);
  v_refusal text;
begin
  return query select r.*, v_no from acting_refused() r;
  if found then return; end if;
  -- The client sent first: a refused user learns nothing from other messages.
  if v_client is not null then
    return query select r.*, v_no from refusal_row(client_refusal(v_client)) r;
    if found then return; end if;
  end if;
  if trip_movement_option(v_type) is null then
    return query select -1, 'Error! Invalid movement type.'::text, coalesce(v_type, ''), v_no;
    return;
  end if;
  if v_no is null then
    v_refusal := acting_right_refusal(trip_movement_option(v_type));
  else
    v_refusal := trip_change_refusal(v_no, v_type);
  end if;
  if v_refusal is null and v_client is not null then
    v_refusal := client_refusal(v_client);
  end if;
  if v_refusal is null and v_type = 'CHARTERED' and v_client is null then
    v_refusal := 'Please specify client code';
  end if;
  if v_refusal is null and v_vessel is not null
     and not exists (select 1 from equipment e where e.equipment_code = v_vessel and e.equipment_type = 'VESSEL') then
    v_refusal := 'Error! Invalid vessel ' || v_vessel || '.';
  end if;
  if v_refusal is null and (v_origin is not null or v_dest is not null) and v_origin is not distinct from v_dest then
    v_refusal := 'Port From and Port To cannot be the same';
  end if;
  if v_refusal is null then
    select 'Error! Invalid port ' || p.code || '.' into v_refusal
      from unnest(array[v_origin, v_dest]) p(code)
     where p.code is not null
       and not exists (select 1 from parameter m where m.param_group = 'TERMINAL' and m.param_code = p.code)
     limit 1;
  end if;
  if v_refusal is null and p_voyage is not null and (p_voyage < 0 or p_voyage <> trunc(p_voyage)) then
    v_refusal := 'Error! Voyage must be a whole number.';
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal, ''::text, v_no;
    return;
  end if;

  if v_no is null then
    v_no := pickers_next_number('DEFAULT', 'TRIP');
    insert into trip_master (trip_no, movement_type, status, trip_date, trip_time, origin, destination, vessel,
                             voyage, driver, remark, client, contact_person, phone, complete_date,
                             complete_time, trip_type2, bill_unit, created_by)
    values (v_no, v_type, 'OPEN', coalesce(p_trip_date, current_date), clean_text(p_trip_time), v_origin, v_dest,
            v_vessel, p_voyage, clean_key(p_driver), clean_text(p_remark), v_client, clean_text(p_contact_person),
            clean_text(p_phone), p_complete_date, clean_text(p_complete_time), clean_key(p_trip_type2),
            clean_key(p_bill_unit), acting_user());
    return query select 0, 'Trip ' || v_no || ' created.', ''::text, v_no;
    return;
  end if;

  update trip_master t
     set trip_date = coalesce(p_trip_date, t.trip_date), trip_time = clean_text(p_trip_time), origin = v_origin,
         destination = v_dest, vessel = v_vessel, voyage = p_voyage, driver = clean_key(p_driver),
         remark = clean_text(p_remark), client = v_client, contact_person = clean_text(p_contact_person),
         phone = clean_text(p_phone), complete_date = p_complete_date,
         complete_time = clean_text(p_complete_time), trip_type2 = clean_key(p_trip_type2),
         bill_unit = clean_key(p_bill_unit), updated_by = acting_user(), updated_at = now()
   where t.trip_no = v_no;
  return query select 0, 'Trip ' || v_no || ' updated.', ''::text, v_no;
end $$;

-- Closes an OPEN trip, or with "REOPEN" reopens a CLOSED one. Trip number
-- first, then the user (not read: the acting user acts). Answers the trip's
-- status afterwards (as it stands when refused).
create or replace function trip_status_update(p_trip_no text, p_user text default null, p_action text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_action  text := coalesce(clean_key(p_action), 'CLOSE');
  v_trip    trip_master%rowtype;
  v_refusal text;
begin
  return query select r.*, null::text from acting_refused() r;
  if found then return; end if;
  if v_no is null then
    return query select -1, 'Please specify / update trip number'::text, ''::text, null::text;
    return;
  end if;
  if v_action not in ('CLOSE', 'REOPEN') then
    return query select -1, 'Error! Invalid action.'::text, v_action, null::text;
    return;
  end if;
  select * into v_trip from trip_master t where t.trip_no = v_no for update;
  if not found or not trip_visible(v_trip.client) then
    return query select -1, 'Error! Trip ' || v_no || ' not found.', ''::text, null::text;
    return;
  end if;
  v_refusal := acting_right_refusal(trip_movement_option(v_trip.movement_type));
  if v_refusal is null and v_trip.client is not null then
    v_refusal := client_refusal(v_trip.client);
  end if;
  if v_refusal is null and v_action = 'CLOSE' and v_trip.status <> 'OPEN' then
    v_refusal := 'Error! Trip ' || v_no || ' is ' || v_trip.status || '.';
  end if;
  if v_refusal is null and v_action = 'REOPEN' and v_trip.status <> 'CLOSED' then
    v_refusal := 'Error! Trip ' || v_no || ' is not closed.';
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal, ''::text, v_trip.status;
    return;
  end if;
  if v_action = 'CLOSE' then
    update trip_master t set status = 'CLOSED', closed_by = acting_user(), closed_at = now(),
                             updated_by = acting_user(), updated_at = now()
     where t.trip_no = v_no;
    return query select 0, 'Trip ' || v_no || ' closed.', ''::text, 'CLOSED'::text;
  else
    update trip_master t set status = 'OPEN', reopened_by = acting_user(), reopened_at = now(),
                             updated_by = acting_user(), updated_at = now()
     where t.trip_no = v_no;
    return query select 0, 'Trip ' || v_no || ' reopened.', ''::text, 'OPEN'::text;
  end if;
end $$;

-- The lines of a trip of one kind: "PAX" (also when no kind is given),
-- "GOODS", or "SCHEDULED"/"PALLET" for the pallets loaded; with a line key
-- only that line. The key column is passenger_no; a passenger's name and
-- place of work come from the registry.
create or replace function trip_detail_get(p_trip_no text, p_line_no text default null, p_line_kind text default null)
returns table(passenger_no text, passenger_name text, place_of_work text, "Client" text, item_description text,
              job_title text, "Qty" numeric, dimension text, weight numeric, "Vehicle" text, delivery_driver text,
              "Remark" text, dn_ref text, "Status" text, line_kind text)
language sql stable as $$
  select l.line_no, coalesce(p.passenger_name, l.item_description), coalesce(l.place_of_work, p.place_of_work),
         coalesce(l.client, p.client), coalesce(l.item_description, p.passenger_name),
         coalesce(l.job_title, p.job_title), l.qty, l.dimension, l.weight, l.vehicle, l.delivery_driver, l.remark,
         l.dn_ref, l.status, l.line_kind
  from trip_master t
  join trip_line l on l.trip_no = t.trip_no
  left join passenger p on l.line_kind = 'PAX' and p.passenger_no = l.line_no
  where t.trip_no = clean_key(p_trip_no) and trip_visible(t.client)
    and l.line_kind = case coalesce(clean_key(p_line_kind), 'PAX') when 'SCHEDULED' then 'PALLET'
                                                                   else coalesce(clean_key(p_line_kind), 'PAX') end
    and (clean_key(p_line_no) is null or l.line_no = clean_key(p_line_no))
  order by l.line_id
$$;

-- The next voyage number of a vessel: one above the highest of its trips
-- (1 for its first). Proposes only; nothing is reserved.
create or replace function trip_vessel_voyage_next(p_vessel text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, voyage numeric)
language sql stable as $$
  select case when clean_key(p_vessel) is null then -1
              when not exists (select 1 from equipment e where e.equipment_code = clean_key(p_vessel)
                                                           and e.equipment_type = 'VESSEL') then -1
              else 0 end,
         case when clean_key(p_vessel) is null then 'Please specify vessel name'
              when not exists (select 1 from equipment e where e.equipment_code = clean_key(p_vessel)
                                                           and e.equipment_type = 'VESSEL')
                then 'Error! Invalid vessel ' || clean_key(p_vessel) || '.'
              else '' end,
         ''::text,
         case when clean_key(p_vessel) is null then null
              else coalesce((select max(t.voyage) from trip_master t where t.vessel = clean_key(p_vessel)), 0) + 1 end
$$;

-- Boards ("ADD") or lands ("DEL") a passenger on a passenger movement trip.
-- The trip must be OPEN and of the movement type sent. A passenger boards
-- when registered, ACTIVE, with a pass valid on the trip's date, of a client
-- of the user's group, not yet on board, and while the passengers on board
-- stay below the vessel's capacity. The sixth argument is the line's remark.
create or replace function trip_detail_update(p_user text, p_trip_no text, p_movement_type text, p_action text,
                                              p_passenger_no text, p_remark text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_type    text := clean_key(p_movement_type);
  v_action  text := clean_key(p_action);
  v_psgr    text := clean_key(p_passenger_no);
  v_person  passenger%rowtype;
  v_date    date;
  v_refusal text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  -- The passenger's client first: a refused user learns nothing from other messages.
  select * into v_person from passenger p where p.passenger_no = v_psgr;
  if found then
    return query select * from refusal_row(client_refusal(v_person.client));
    if found then return; end if;
  end if;
  if v_type is null or v_type not in ('EMBARK', 'DISEMBARK') then
    return query select * from status_row(-1, 'Error! Invalid movement type.', coalesce(v_type, ''));
    return;
  end if;
  if v_action is null or v_action not in ('ADD', 'DEL') then
    return query select * from status_row(-1, 'Error! Invalid action.', coalesce(v_action, ''));
    return;
  end if;
  if v_psgr is null then
    return query select * from status_row(-1, 'Please specify passenger number');
    return;
  end if;
  v_refusal := trip_change_refusal(v_no, v_type);
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;

  if v_action = 'DEL' then
    delete from trip_line l where l.trip_no = v_no and l.line_kind = 'PAX' and l.line_no = v_psgr;
    if not found then
      return query select * from status_row(-1, 'Error! Passenger ' || v_psgr || ' is not on this trip.');
      return;
    end if;
    return query select * from status_row(0, 'Passenger ' || v_psgr || ' removed.');
    return;
  end if;

  if v_person.passenger_no is null then
    return query select * from status_row(-1, 'Error! Passenger ' || v_psgr || ' not found.');
    return;
  end if;
  if v_person.status <> 'ACTIVE' then
    return query select * from status_row(-1, 'Error! Passenger ' || v_psgr || ' is ' || v_person.status || '.');
    return;
  end if;
  select coalesce(t.trip_date, current_date) into v_date from trip_master t where t.trip_no = v_no;
  if v_person.valid_till is not null and v_person.valid_till < v_date then
    return query select * from status_row(-1, 'Error! Pass of passenger ' || v_psgr || ' expired.',
                                          'Valid till ' || to_char(v_person.valid_till, 'DD Mon YYYY'));
    return;
  end if;
  if exists (select 1 from trip_line l where l.trip_no = v_no and l.line_kind = 'PAX' and l.line_no = v_psgr) then
    return query select * from status_row(-1, 'Error! Passenger ' || v_psgr || ' is already on this trip.');
    return;
  end if;
  v_refusal := trip_pax_capacity_refusal(v_no);
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal, 'Additional pax not permited.');
    return;
  end if;
  insert into trip_line (trip_no, line_kind, line_no, client, remark, status, loaded_by, loaded_at, created_by)
  values (v_no, 'PAX', v_psgr, v_person.client, clean_text(p_remark), 'ON BOARD', acting_user(), now(),
          acting_user());
  return query select * from status_row(0, 'Passenger ' || v_psgr || ' added.');
end $$;

-- "PSGR_TRIP": option 1 the typed trip number (a prefix), option 2 the
-- movement type; the latest trips first.
create or replace function popup_psgr_trip_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                               p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                               p14 text, p15 text)
returns table(trip_no text, trip_date text, status text, vessel text, voyage numeric, origin text,
              destination text, client text)
language sql stable as $$
  select t.trip_no, to_char(t.trip_date, 'YYYY-MM-DD'), t.status, t.vessel, t.voyage, t.origin, t.destination,
         t.client
  from trip_master t
  where t.trip_no like coalesce(replace(clean_key(p1), '%', ''), '') || '%'
    and (clean_key(p2) is null or t.movement_type = clean_key(p2))
    and trip_visible(t.client)
  order by t.trip_no desc
  limit 500
$$;

-- One passenger by number alone, with the client's name: the profile of the
-- movement screen, the charter's passenger lines and the profile dialog.
-- Only passengers of the clients of the user's group.
create or replace function passenger_data_get(p_passenger_no text)
returns table(passenger_no text, passenger_name text, address text, "Country" text, date_of_birth date,
              passport_no text, place_of_work text, "Remark" text, "Status" text, valid_till date, "Client" text,
              client_name text, work_permit text, job_title text)
language sql stable as $$
  select p.passenger_no, p.passenger_name, coalesce(a.address, p.address), p.country, p.date_of_birth,
         p.passport_no, p.place_of_work, p.remark, p.status, p.valid_till, p.client, c.client_name, p.work_permit,
         p.job_title
  from passenger p
  join client_master c on c.client = p.client
  left join address_master a on a.address_id = p.address_id
  where p.passenger_no = clean_key(p_passenger_no)
    and p.client in (select ac from acting_clients(p.client) ac)
$$;

-- The trip manifest ("SYSRPT - RXV TRIP MANIFEST"): the trip's header and one
-- row per line (passengers, goods or pallets), the header alone for a trip
-- without lines.
create or replace function rpt_trip_manifest(p_trip_no text)
returns table(trip_no text, movement_type text, status text, trip_date date, trip_time text, origin text,
              destination text, vessel text, vessel_name text, capacity integer, voyage numeric, driver text,
              client text, remark text, line_kind text, line_no text, line_name text, line_client text,
              place_of_work text, qty numeric, weight numeric, uom text)
language sql stable as $$
  -- A goods line's quantity is counted in no unit of measure (uom null): it
  -- prints as the screens show such a quantity, to at most three places.
  select t.trip_no, t.movement_type, t.status, t.trip_date, t.trip_time, t.origin, t.destination, t.vessel,
         e.description, trip_vessel_capacity(t.vessel), t.voyage, t.driver, t.client, t.remark, l.line_kind,
         case when l.line_kind = 'PALLET' then pallet_shown(l.line_no) else l.line_no end, coalesce(p.passenger_name, l.item_description), coalesce(l.client, p.client),
         coalesce(l.place_of_work, p.place_of_work), l.qty, l.weight, null::text
  from trip_master t
  left join equipment e on e.equipment_code = t.vessel
  left join trip_line l on l.trip_no = t.trip_no
  left join passenger p on l.line_kind = 'PAX' and p.passenger_no = l.line_no
  where t.trip_no = clean_key(p_trip_no) and trip_visible(t.client)
  order by l.line_kind, l.line_id
$$;
