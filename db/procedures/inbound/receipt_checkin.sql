-- Check-in: the receipt's stock enters the warehouse. Each runs in one
-- transaction under a lock on the receipt row, so a receipt is never checked
-- in twice; any failure rolls every change of the call back.

-- The putaway locations of a check-in's pallets, given in pallet order by
-- whether each holds a bonded item: a location of the warehouse in the
-- receipt's zone, else in any storage zone; available, not on pick hold, with
-- room for another pallet counting the pallets already there, those on their
-- way and those placed before in this check-in; a bonded pallet only in a
-- bonded location. Each pallet takes the first such location in zone and
-- location order from where the last pallet of its kind (bonded or not) was
-- placed, every location before it having been found full or unfit. One walk
-- over the locations in that order serves every pallet; a location is locked
-- when first taken, one locked by another check-in is passed over. Answers
-- the locations in the pallets' order, null for a pallet without room and
-- every later one of its kind. The walk's estimate (every location of the
-- warehouse) would pass the JIT threshold though it reads only as far as the
-- pallets need: compiling took a second at a million locations.
create or replace function inbound_putaway_locations(p_warehouse text, p_zone text, p_bonded boolean[])
returns text[]
language plpgsql volatile set jit = off as $$
declare
  c_free cursor for
    select l.location, coalesce(l.bonded = 'Y', false) as bonded,
           l.pallet_unit
           - (select count(distinct s.pallet_no) from stock s
               where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0)
           - (select count(*) from works_orders w
               where w.warehouse = l.warehouse and w.to_location = l.location and w.wo_type = 'S' and w.status = 'OPEN')
             as room
      from location l
      left join zone z on z.warehouse = l.warehouse and z.zone = l.zone
     where l.warehouse = p_warehouse and l.status = 'AVAIL' and l.pick_hold <> 'Y'
       and coalesce(l.storage, '') not in ('STATION', 'PICKFACE')
       and (case when coalesce(trim(p_zone), '') <> '' then l.zone = trim(p_zone)
                 else coalesce(z.zone_type, 'STORAGE') = 'STORAGE' end)
     order by l.zone, l.location;
  r        record;
  a_loc    text[] := '{}';
  a_room   bigint[] := '{}';
  a_bond   boolean[] := '{}';
  a_locked boolean[] := '{}';
  a_target text[] := '{}';
  v_read   integer := 0;
  v_end    boolean := false;
  v_at     integer[] := array[1, 1]; -- where the plain and the bonded pallets' walks stand
  k        integer;
  p        integer;
begin
  open c_free;
  for i in 1 .. coalesce(cardinality(p_bonded), 0) loop
    k := case when p_bonded[i] then 2 else 1 end;
    p := v_at[k];
    loop
      if p > v_read then
        exit when v_end;
        fetch c_free into r;
        if not found then
          v_end := true;
          exit;
        end if;
        v_read := v_read + 1;
        a_loc[v_read] := r.location;
        a_room[v_read] := coalesce(r.room, 0);
        a_bond[v_read] := r.bonded;
        a_locked[v_read] := false;
      end if;
      if a_room[p] > 0 and (not p_bonded[i] or a_bond[p]) then
        if not a_locked[p] then
          perform 1 from location l where l.warehouse = p_warehouse and l.location = a_loc[p] for update skip locked;
          if found then a_locked[p] := true; else a_room[p] := 0; end if;
        end if;
        if a_locked[p] then
          a_room[p] := a_room[p] - 1;
          a_target[i] := a_loc[p];
          exit;
        end if;
      end if;
      p := p + 1;
    end loop;
    v_at[k] := p;
  end loop;
  close c_free;
  return a_target;
end $$;

drop function if exists inbound_putaway_location(text, text, text, text, text);

-- System putaway: every pallet of the receipt's waiting lines is placed at the
-- receipt's check-in station, its stock "RECEIVING", with a putaway task (a
-- works order of type "S") to a free location of the warehouse and zone.
create or replace function receipt_checkin(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := upper(trim(coalesce(p_receipt_no, '')));
  v_r       receipt_master%rowtype;
  v_d       receipt_detail%rowtype;
  a_pallet  text[] := '{}';
  a_bonded  boolean[] := '{}';
  a_target  text[] := '{}';
  a_wo      text[] := '{}';
  v_map     jsonb;
  v_pallets integer := 0;
  v_detail  text;
  v_po      record;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  begin
    select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
    if not found then
      return query select -1, 'Error! Receipt Number not found.'::text, v_no;
      return;
    end if;
    if v_r.status <> 'DATA ENTRY' then
      return query select -1, 'Receipt Already Putaway!'::text, v_r.status;
      return;
    end if;
    if v_r.loc_assign_flag = 'MANUAL' then
      return query select -1, 'Error! Receipt is for MANUAL putaway. Please confirm it with its locations.'::text, ''::text;
      return;
    end if;
    if not exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING') then
      return query select -1, 'Error! There is not detail line in receipt'::text, v_no;
      return;
    end if;
    if coalesce(v_r.receipt_station, '') = ''
       or not exists (select 1 from station s where s.warehouse = v_r.warehouse and s.station = v_r.receipt_station) then
      return query select -1, 'Error! Please specify the Check In Station of the receipt.'::text, ''::text;
      return;
    end if;
    perform inbound_station_location(v_r.warehouse, v_r.receipt_station);

    -- One putaway task per pallet, the pallet's first item deciding bonded
    -- storage; the locations found in one walk, the task numbers drawn as a
    -- block in pallet order, the tasks written at once.
    select coalesce(array_agg(x.pallet_no order by x.pallet_no), '{}'), coalesce(array_agg(x.bonded order by x.pallet_no), '{}')
      into a_pallet, a_bonded
      from (select d.pallet_no,
                   coalesce((select p.bonded_flag from product_master p
                              where p.client = p_client and p.item_no = min(d.item_no)), 'N') = 'Y' as bonded
              from receipt_detail d
             where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING'
             group by d.pallet_no) x;
    v_pallets := cardinality(a_pallet);
    a_target := inbound_putaway_locations(v_r.warehouse, v_r.zone, a_bonded);
    for i in 1 .. v_pallets loop
      if a_target[i] is null then
        raise exception 'Error! No free putaway location for pallet %.', pallet_shown(a_pallet[i])
          using detail = 'Warehouse ' || v_r.warehouse || coalesce(', zone ' || nullif(v_r.zone, ''), '');
      end if;
    end loop;
    a_wo := pickers_next_numbers(pickers_series(v_r.warehouse), 'WORKS ORDER', v_pallets);
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, pallet_no, from_location,
                              to_location, zone, operator, status, created_by)
    select a_wo[x.n], 'S', p_client, v_r.warehouse, v_no, x.pallet_no, v_r.receipt_station, x.target, l.zone,
           v_r.putaway_operator, 'OPEN', v_user
      from unnest(a_pallet, a_target[1:v_pallets]) with ordinality as x(pallet_no, target, n)
      left join location l on l.warehouse = v_r.warehouse and l.location = x.target
     order by x.n;
    -- The pallets at the station, then their lines on their way.
    perform inbound_receive_pallets(v_r, a_pallet, v_r.receipt_station, 'RECEIVING', v_user);
    -- Each line takes its pallet's location and task from a map keyed by
    -- pallet: one pass over the receipt's lines, with no join whose order the
    -- planner could take from statistics gathered while the lines were put
    -- away (it then walked the pallets once per line: 0.2 s for 2,000 lines).
    select jsonb_object_agg(x.pallet_no, jsonb_build_array(x.target, x.wo)) into v_map
      from unnest(a_pallet, a_target, a_wo) as x(pallet_no, target, wo);
    update receipt_detail d set status = 'PUTAWAY', location = v_map -> d.pallet_no ->> 0,
           works_order_no = v_map -> d.pallet_no ->> 1, updated_by = v_user, updated_at = now()
     where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING' and v_map ? d.pallet_no;
    -- The purchase orders receive what the check-in put away, item by item.
    for v_po in select coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) as po_no, d.item_no, d.owner, sum(d.qty) as qty
                  from receipt_detail d
                 where d.client = p_client and d.receipt_no = v_no and d.status = 'PUTAWAY'
                   and coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) is not null
                 group by 1, 2, 3 order by 1, 2, 3 loop
      perform inbound_po_receive(p_client, v_po.po_no, v_po.item_no, v_po.owner, v_po.qty, v_user);
    end loop;
    update receipt_master r set status = 'PUTAWAY', checked_in_by = v_user, checked_in_at = now(),
           updated_by = v_user, updated_at = now()
     where r.client = p_client and r.receipt_no = v_no;
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(nullif(v_detail, ''), v_no);
    return;
  end;
  return query select 0, 'Receipt confirmed for putaway.'::text, format('%s to put away.', count_text(v_pallets, 'pallet'));
end $$;

-- Manual putaway of the whole receipt: each waiting line goes straight to the
-- location it carries, each location checked first.
create or replace function receipt_checkin_batch_5(p_user_id text, p_flag text, p_client text, p_receipt_no text,
                                                   p_operator text default null)
returns table(sqlmsg text, sqlmsg2 text, "SQLstatus" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := upper(trim(coalesce(p_receipt_no, '')));
  v_r       receipt_master%rowtype;
  v_d       receipt_detail%rowtype;
  v_why     text;
  v_lines   integer := 0;
begin
  if v_refuse is not null then
    return query select v_refuse, ''::text, -1;
    return;
  end if;
  begin
    select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
    if not found then
      return query select 'Error! Receipt Number not found.'::text, v_no, -1;
      return;
    end if;
    if v_r.status not in ('DATA ENTRY', 'WAITING') then
      return query select 'Receipt Already Putaway!'::text, v_r.status, -1;
      return;
    end if;
    for v_d in select * from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING'
                order by d.line_no for update loop
      v_why := inbound_location_refusal(v_r.warehouse, v_d.location);
      if v_why is not null then
        raise exception '%', v_why || ' (line ' || v_d.line_no || ')';
      end if;
      perform inbound_receive_line(v_r, v_d, v_d.location, 'ACTIVE', 'AVAIL', v_user);
      update receipt_detail d set status = 'CLOSED', updated_by = v_user, updated_at = now()
       where d.client = p_client and d.receipt_no = v_no and d.line_no = v_d.line_no;
      v_lines := v_lines + 1;
    end loop;
    if v_lines = 0 then
      return query select 'Error! There is not detail line in receipt'::text, v_no, -1;
      return;
    end if;
    update receipt_master r set status = 'CLOSED', checked_in_by = v_user, checked_in_at = now(),
           putaway_operator = coalesce(nullif(upper(trim(p_operator)), ''), r.putaway_operator, v_user),
           updated_by = v_user, updated_at = now()
     where r.client = p_client and r.receipt_no = v_no;
  exception when others then
    return query select sqlerrm::text, v_no, -1;
    return;
  end;
  return query select 'Receipt confirmed.'::text, format('%s put away.', count_text(v_lines, 'line')), 0;
end $$;

-- Manual putaway of one line onto the location given (else the location the
-- line carries), which the line then keeps; the receipt closes with its last line.
drop function if exists receipt_manual_putaway(text, text, text, text, text);
create or replace function receipt_manual_putaway(p_client text, p_receipt_no text, p_line_no text,
                                                  p_operator text default null, p_user_id text default null,
                                                  p_location text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := upper(trim(coalesce(p_receipt_no, '')));
  v_r       receipt_master%rowtype;
  v_d       receipt_detail%rowtype;
  v_why     text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]{1,9}$' then
    return query select -1, 'Please select line to check in.'::text, ''::text;
    return;
  end if;
  begin
    select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
    if not found then
      return query select -1, 'Error! Receipt Number not found.'::text, v_no;
      return;
    end if;
    if v_r.status not in ('DATA ENTRY', 'WAITING') then
      return query select -1, 'Receipt Already Putaway!'::text, v_r.status;
      return;
    end if;
    select * into v_d from receipt_detail d
     where d.client = p_client and d.receipt_no = v_no and d.line_no = trim(p_line_no)::integer for update;
    if not found then
      return query select -1, 'Error! Receipt line not found.'::text, trim(p_line_no);
      return;
    end if;
    if v_d.status <> 'WAITING' then
      return query select -1, 'Error! Receipt line has been checked in.'::text, v_d.status;
      return;
    end if;
    v_d.location := coalesce(nullif(upper(trim(coalesce(p_location, ''))), ''), v_d.location);
    v_why := inbound_location_refusal(v_r.warehouse, v_d.location);
    if v_why is not null then
      return query select -1, v_why, coalesce(v_d.location, '');
      return;
    end if;
    perform inbound_receive_line(v_r, v_d, v_d.location, 'ACTIVE', 'AVAIL', v_user);
    update receipt_detail d set status = 'CLOSED', location = v_d.location, updated_by = v_user, updated_at = now()
     where d.client = p_client and d.receipt_no = v_no and d.line_no = v_d.line_no;
    update receipt_master r
       set status = case when exists (select 1 from receipt_detail x where x.client = p_client and x.receipt_no = v_no
                                        and x.status = 'WAITING') then 'WAITING' else 'CLOSED' end,
           putaway_operator = coalesce(nullif(upper(trim(p_operator)), ''), r.putaway_operator, v_user),
           updated_by = v_user, updated_at = now()
     where r.client = p_client and r.receipt_no = v_no;
  exception when others then
    return query select -1, sqlerrm::text, v_no;
    return;
  end;
  return query select 0, format('Line %s checked in to %s.', v_d.line_no, v_d.location), ''::text;
end $$;
