-- Locations: lists, one location's attributes, changes, deletion, and the
-- zone and status of locations level by level.

-- The columns of the level map: bay, level and slot, then one per aisle of
-- the warehouse, titled with its code.
create or replace function system_gridtitle_whse_aisle(p_warehouse text)
returns table(form_width integer, col_title text, col_width integer, col_align text)
language plpgsql stable as $$
begin
  return query
  select null::integer, t.title, t.width, 'C'::text from (
    select x.seq::bigint as seq, x.title, x.width from (values (0, 'Bay'::text, 4), (1, 'Lvl', 4), (2, 'Slot', 4)) x(seq, title, width)
    union all
    select 2 + row_number() over (order by a."Aisle"), a."Aisle", 4 from get_aisle(p_warehouse) a) t
  order by t.seq;
end $$;

-- The aisles of a warehouse; with a zone ("All Zones" for every zone) only
-- those of the zone's locations.
create or replace function get_aisle(p_warehouse text, p_unused text default null, p_zone text default null)
returns table("Aisle" text)
language sql stable as $$
  select distinct l.aisle from location l
  where l.warehouse = clean_key(p_warehouse) and l.aisle is not null
    and (clean_key(p_zone) is null or clean_key(p_zone) = 'ALL ZONES' or l.zone = clean_key(p_zone))
  order by 1
$$;

-- The distinct aisles, bays, levels or slots of a warehouse's locations;
-- "BAY-SLOT" with an aisle: that aisle's bays and slots as bay "-" slot
-- (the hyphen whatever the location separator), in bay and slot order.
drop function if exists location_part_get(text, text);
create or replace function location_part_get(p_warehouse text, p_part text, p_aisle text default null)
returns table(location_part text)
language sql stable as $$
  select t.part from (
    select distinct case clean_key(p_part) when 'AISLE' then l.aisle when 'BAY' then l.bay
                                          when 'LEVEL' then l.level_no when 'SLOT' then l.position_no end as part,
           null::text as bay, null::text as slot
    from location l
    where l.warehouse = clean_key(p_warehouse)
      and clean_key(p_part) in ('AISLE', 'BAY', 'LEVEL', 'SLOT')
      and case clean_key(p_part) when 'AISLE' then l.aisle when 'BAY' then l.bay
                                 when 'LEVEL' then l.level_no when 'SLOT' then l.position_no end is not null
    union
    select distinct coalesce(l.bay, '') || '-' || coalesce(l.position_no, ''), coalesce(l.bay, ''), coalesce(l.position_no, '')
    from location l
    where clean_key(p_part) = 'BAY-SLOT' and l.warehouse = clean_key(p_warehouse) and l.aisle = trim(p_aisle)
  ) t
  order by t.bay nulls first, t.slot, t.part
$$;

-- Mode "LOCATIONS": with a location, that location; otherwise the locations of
-- an aisle (and zone when given), the choice mark "N" first.
-- Mode "LOCATIONLITE": with a location, that location; otherwise every
-- location of the warehouse. In this mode the first column carries the
-- location code (the quick list reads its first column only).
-- The zone and storage arguments do not narrow the read of one location.
create or replace function get_warehouse_locations(p_mode text, p_warehouse text, p_aisle text default null,
                                                   p_zone text default null, p_storage text default null,
                                                   p_location text default null)
returns table(list_key text, "Warehouse" text, "Location" text, pallet_count bigint, "Zone" text,
              storage text, "Bonded" text, phy_height numeric, phy_width numeric, phy_depth numeric,
              "Height" numeric, "Width" numeric, "Depth" numeric, "Volume" numeric, weight numeric,
              pallet_unit numeric, multi_sku numeric, "Status" text, checkdigit text, "Aisle" text,
              bay text, "Level" text, "sLot" text)
-- The arguments are cleaned once, so the list's query compares plain values.
-- The locations are joined to their pallet counts and sorted with the sort
-- keys first in the row (the sort reads them without walking the row's other
-- columns), in memory: a 50,000-location warehouse sorts in a fraction of the
-- time a spilled sort of the full row takes.
language plpgsql stable
set work_mem = '64MB' as $$
declare
  v_mode  text := clean_key(p_mode);
  v_whse  text := clean_key(p_warehouse);
  v_loc   text := clean_key(p_location);
  v_aisle text := clean_key(p_aisle);
  v_zone  text := clean_key(p_zone);
begin
  if v_mode is null or v_mode not in ('LOCATIONS', 'LOCATIONLITE') then
    return;
  end if;
  return query
  -- The pallets held are counted once for the locations read (one pass over
  -- the stock), not by a query per location.
  with held as (
    select s.location, count(distinct s.pallet_no) as pallets
    from stock s
    where s.warehouse = v_whse and s.qty > 0
      and (v_loc is null or s.location = v_loc)
    group by s.location)
  select case when v_mode = 'LOCATIONLITE' then x.location else 'N' end,
         x.warehouse, x.location, x.pallets, x.zone, x.storage, x.bonded, x.phy_height,
         x.phy_width, x.phy_depth, x.height, x.width, x.depth, x.volume, x.weight, x.pallet_unit,
         x.multi_sku, x.status, x.checkdigit, x.aisle, x.bay, x.level_no, x.position_no
  from (select l.aisle, l.bay, l.level_no, l.position_no, l.location, l.warehouse,
               coalesce(h.pallets, 0) as pallets, l.zone, l.storage, l.bonded, l.phy_height, l.phy_width,
               l.phy_depth, l.height, l.width, l.depth, l.volume, l.weight, l.pallet_unit, l.multi_sku,
               l.status, l.checkdigit
        from location l
        left join held h on h.location = l.location
        where l.warehouse = v_whse
          and case when v_loc is not null then l.location = v_loc
                   when v_mode = 'LOCATIONLITE' then true
                   else l.aisle = v_aisle and (v_zone is null or l.zone = v_zone) end
        order by l.aisle, l.bay, l.level_no, l.position_no, l.location) x
  -- The same order: the planner sees the rows come sorted and adds no sort.
  order by x.aisle, x.bay, x.level_no, x.position_no, x.location;
end $$;

-- Changes one location's attributes. A blank maximum of pallets or items keeps
-- the stored one (both are always set).
-- The check digit is text as stored (a number would lose what the user typed).
drop function if exists redefine_locations(text, text, numeric, numeric, numeric, numeric, numeric, numeric, numeric,
                                           numeric, numeric, numeric, text, text, text, text, text);
create or replace function redefine_locations(
  p_warehouse text, p_location text, p_checkdigit text, p_phy_height numeric, p_phy_width numeric,
  p_phy_depth numeric, p_height numeric, p_width numeric, p_depth numeric, p_weight numeric,
  p_pallet_unit numeric, p_multi_sku numeric, p_bonded text, p_zone text, p_storage text, p_status text,
  p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse   text := clean_key(p_warehouse);
  v_loc    text := clean_key(p_location);
  v_zone   text := clean_key(p_zone);
  v_status text := clean_key(p_status);
begin
  perform 1 from location l where l.warehouse = v_whse and l.location = v_loc for update;
  if not found then
    return query select * from status_row(-1, 'Error! Location ' || coalesce(v_loc, '') || ' does not exist.');
    return;
  end if;
  if v_zone is null or not exists (select 1 from zone z where z.warehouse = v_whse and z.zone = v_zone) then
    return query select * from status_row(-1, 'Error! Invalid Zone.', v_loc || ': ' || coalesce(v_zone, ''));
    return;
  end if;
  if clean_key(p_storage) is null then
    return query select * from status_row(-1, 'Error! Storage Type must be specified.', v_loc);
    return;
  end if;
  if v_status is null or (v_status not in ('AVAIL', 'BLOCKED') and not setup_code_listed('WZL_STATUS', v_status)) then
    return query select * from status_row(-1, 'Error! Invalid location status.', v_loc || ': ' || coalesce(v_status, ''));
    return;
  end if;
  if least(p_phy_height, p_phy_width, p_phy_depth, p_height, p_width, p_depth, p_weight, p_pallet_unit,
           p_multi_sku) < 0 then
    return query select * from status_row(-1, 'Error! Dimensions, weight, pallets and SKUs cannot be negative.', v_loc);
    return;
  end if;
  if coalesce(p_height, 0) > coalesce(p_phy_height, 0) or coalesce(p_width, 0) > coalesce(p_phy_width, 0)
     or coalesce(p_depth, 0) > coalesce(p_phy_depth, 0) then
    return query select * from status_row(-1, 'Physical Dimension cannot be smaller than Usable Dimension', v_loc);
    return;
  end if;
  if clean_text(p_checkdigit) is not null and trim(p_checkdigit) !~ '^[0-9]{1,2}$' then
    return query select * from status_row(-1, 'Error! The check digit is a number from 0 to 99.', v_loc);
    return;
  end if;
  update location l set
    checkdigit = lpad(clean_text(p_checkdigit), 2, '0'), phy_height = p_phy_height, phy_width = p_phy_width, phy_depth = p_phy_depth,
    height = p_height, width = p_width, depth = p_depth,
    volume = round(coalesce(p_height, 0) * coalesce(p_width, 0) * coalesce(p_depth, 0) / 1000000000, 6),
    weight = p_weight, pallet_unit = coalesce(p_pallet_unit, l.pallet_unit),
    multi_sku = coalesce(p_multi_sku, l.multi_sku),
    bonded = case when clean_key(p_bonded) = 'Y' then 'Y' else 'N' end, zone = v_zone,
    storage = clean_key(p_storage), status = v_status, updated_by = acting_user(p_user), updated_at = now()
  where l.warehouse = v_whse and l.location = v_loc;
  return query select * from status_row(0, 'Location ' || v_loc || ' updated.');
end $$;

-- Changes the attributes of many locations at once, all or nothing. p_rows is
-- a JSON array of objects with the arguments of redefine_locations by name
-- (warehouse, location, checkdigit, phy_height, phy_width, phy_depth, height,
-- width, depth, weight, pallet_unit, multi_sku, bonded, zone, storage, status;
-- numbers as JSON numbers, numeric strings or null). Each location is checked
-- as redefine_locations checks it; when any is refused nothing is changed and
-- the answer has one row per refused location (its message as sqlmsg).
-- Otherwise one row: status 0 and the number of locations updated. A
-- location given twice takes its last values, as one call after another would.
drop function if exists location_changes_read(text);
create or replace function redefine_locations_set(p_rows text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, updated_count integer)
language plpgsql as $$
declare
  v_user     text := acting_user(p_user);
  v_rows     json;
  v_given    integer;
  v_changed  integer;
  v_refusals json;
begin
  begin
    v_rows := p_rows::json;
    if json_typeof(v_rows) <> 'array' then
      raise exception 'not a list';
    end if;
  exception when others then
    return query select -1, 'Error! The location changes could not be read.'::text, ''::text, 0;
    return;
  end;

  -- One statement reads the list once, checks every row and changes them
  -- only when none is refused; the update locks the rows it changes. A
  -- location deleted by another user between the check and the update is
  -- not changed: then the counts differ and everything is taken back.
  begin
    with input as materialized (
      select distinct on (clean_key(r.warehouse), clean_key(r.location))
             r.seq, clean_key(r.warehouse) as whse, clean_key(r.location) as loc, r.checkdigit, r.phy_height,
             r.phy_width, r.phy_depth, r.height, r.width, r.depth, r.weight, r.pallet_unit, r.multi_sku, r.bonded,
             clean_key(r.zone) as zone, r.storage, clean_key(r.status) as status
      from rows from (json_to_recordset(v_rows) as (warehouse text, location text, checkdigit text,
             phy_height numeric, phy_width numeric, phy_depth numeric, height numeric, width numeric, depth numeric,
             weight numeric, pallet_unit numeric, multi_sku numeric, bonded text, zone text, storage text, status text))
           with ordinality as r(warehouse, location, checkdigit, phy_height, phy_width, phy_depth, height, width, depth,
                                weight, pallet_unit, multi_sku, bonded, zone, storage, status, seq)
      order by clean_key(r.warehouse), clean_key(r.location), r.seq desc),
    checked as materialized (
      select c.*,
        case
          when l.location is null then 'Error! Location ' || coalesce(c.loc, '') || ' does not exist.'
          when z.zone is null then 'Error! Invalid Zone.'
          when clean_key(c.storage) is null then 'Error! Storage Type must be specified.'
          when c.status is null or (c.status not in ('AVAIL', 'BLOCKED') and not setup_code_listed('WZL_STATUS', c.status))
            then 'Error! Invalid location status.'
          when least(c.phy_height, c.phy_width, c.phy_depth, c.height, c.width, c.depth, c.weight, c.pallet_unit,
                     c.multi_sku) < 0
            then 'Error! Dimensions, weight, pallets and SKUs cannot be negative.'
          when coalesce(c.height, 0) > coalesce(c.phy_height, 0) or coalesce(c.width, 0) > coalesce(c.phy_width, 0)
               or coalesce(c.depth, 0) > coalesce(c.phy_depth, 0)
            then 'Physical Dimension cannot be smaller than Usable Dimension'
          when clean_text(c.checkdigit) is not null and trim(c.checkdigit) !~ '^[0-9]{1,2}$'
            then 'Error! The check digit is a number from 0 to 99.'
        end as problem,
        case
          when l.location is null then ''
          when z.zone is null then c.loc || ': ' || coalesce(c.zone, '')
          when clean_key(c.storage) is null then c.loc
          when c.status is null or (c.status not in ('AVAIL', 'BLOCKED') and not setup_code_listed('WZL_STATUS', c.status))
            then c.loc || ': ' || coalesce(c.status, '')
          else c.loc
        end as problem2
      from input c
      left join location l on l.warehouse = c.whse and l.location = c.loc
      left join zone z on z.warehouse = c.whse and z.zone = c.zone),
    refused as (
      select k.seq, k.problem, k.problem2 from checked k where k.problem is not null),
    changed as (
      update location l set
        checkdigit = lpad(trim(clean_text(c.checkdigit)), 2, '0'), phy_height = c.phy_height,
        phy_width = c.phy_width, phy_depth = c.phy_depth, height = c.height, width = c.width, depth = c.depth,
        volume = round(coalesce(c.height, 0) * coalesce(c.width, 0) * coalesce(c.depth, 0) / 1000000000, 6),
        weight = c.weight, pallet_unit = coalesce(c.pallet_unit, l.pallet_unit),
        multi_sku = coalesce(c.multi_sku, l.multi_sku),
        bonded = case when clean_key(c.bonded) = 'Y' then 'Y' else 'N' end, zone = c.zone,
        storage = clean_key(c.storage), status = c.status, updated_by = v_user, updated_at = now()
      from checked c
      where l.warehouse = c.whse and l.location = c.loc and not exists (select 1 from refused)
      returning 1)
    select (select count(*) from input), (select count(*) from changed),
           (select json_agg(json_build_array(f.problem, f.problem2) order by f.seq) from refused f)
      into v_given, v_changed, v_refusals;
    if v_refusals is null and v_changed <> v_given then
      raise exception using errcode = 'WMS01';
    end if;
  exception when sqlstate 'WMS01' then
    return query select -1, 'Error! The location changes were not saved.'::text,
      'Another user deleted one of the locations meanwhile. Nothing was changed.'::text, 0;
    return;
  end;
  if v_refusals is not null then
    return query select -1, r ->> 0, r ->> 1, 0 from json_array_elements(v_refusals) r;
    return;
  end if;
  return query select 0, count_text(v_changed, 'location') || ' updated.', ''::text, v_changed;
end $$;

create or replace function delete_location(p_warehouse text, p_location text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_loc     text := clean_key(p_location);
  v_deleted boolean;
  v_error   text;
begin
  -- A count with a location range (a pattern, no key) holds its warehouse's
  -- row (for share) until it commits: this waits for it before the location's
  -- own lock (which the count's lines wait for), and a count started
  -- meanwhile waits for this delete.
  perform 1 from warehouse w where w.warehouse = v_whse for no key update;
  -- A location that a document, a stock record or their history names
  -- stays: none is left naming no location. The columns without a key or a
  -- hold are read first; the held ones meet the delete in the master's
  -- guard, the keyed ones in their keys (both refuse it, worded below).
  if master_reference_check_first('LOCATION', v_whse, v_loc) then
    return query select * from refusal_row(master_reference_refusal('LOCATION', v_whse, v_loc), v_loc);
    if found then return; end if;
  end if;
  -- The usual case in one statement: the row found, locked and deleted
  -- once, unless a pallet with a quantity stands there or it lies inside the
  -- location range of a count still open in its warehouse (whose row was
  -- locked first). Stock of any kind there keeps it by its key.
  begin
    delete from location l
     where l.warehouse = v_whse and l.location = v_loc
       and not exists (select 1 from stock s where s.warehouse = l.warehouse and s.location = l.location
                                               and s.qty > 0 and s.pallet_no is not null)
       and not exists (select 1 from stocktake_master m
                        where m.warehouse = l.warehouse and m.status = 'WAITING' and m.location_from is not null
                          and l.location like m.location_from);
    v_deleted := found;
  exception when foreign_key_violation then
    v_error := sqlerrm;
    v_deleted := false;
  end;
  if v_deleted then
    return query select * from status_row(0, 'Location ' || v_loc || ' deleted.');
    return;
  end if;
  -- Refused: said in the words of the first reason, as the screen shows it.
  if not exists (select 1 from location l where l.warehouse = v_whse and l.location = v_loc) then
    return query select * from status_row(-1, 'Error! Location ' || coalesce(v_loc, '') || ' does not exist.');
    return;
  end if;
  -- (a pallet with a quantity there, read by the location's index in this
  -- function's kept plan, not by a count of them planned on every call)
  if exists (select 1 from stock s where s.warehouse = v_whse and s.location = v_loc and s.qty > 0
                and s.pallet_no is not null) then
    return query select * from status_row(-1, 'Error! Location ' || v_loc || ' holds stock.',
      'Move its pallets out before deleting it.');
    return;
  end if;
  if v_error is not null then
    return query select * from refusal_row(master_reference_key_refusal('LOCATION', v_whse, v_loc, v_error), v_loc);
    return;
  end if;
  -- inside the location range (a pattern, no key) of a count still open
  return query select * from refusal_row(
    (select 'Error! Location is named by ' || master_reference_table_words('stocktake_master') || ' '
            || m.stocktake_ref || ' (its ' || master_reference_column_words('location_from') || ') and cannot be deleted.'
       from stocktake_master m
      where m.warehouse = v_whse and m.status = 'WAITING' and m.location_from is not null
        and v_loc like m.location_from
      order by m.stocktake_ref limit 1), v_loc);
end $$;

-- The used share of a location in per cent: pallets held against the pallets it takes.
create or replace function location_percent_used(p_pallet_count numeric, p_pallet_unit numeric)
returns numeric
language sql immutable as $$
  select case when coalesce(p_pallet_unit, 0) > 0 then round(coalesce(p_pallet_count, 0) * 100 / p_pallet_unit, 2)
              when coalesce(p_pallet_count, 0) > 0 then 100
              else 0 end
$$;

-- The usage letter of a used percentage: A up to 25, B up to 50, C up to 75,
-- D up to 100, E above; nothing for an empty location.
create or replace function location_used_flag(p_percent numeric)
returns text
language sql immutable as $$
  select case when coalesce(p_percent, 0) <= 0 then ''
              when p_percent <= 25 then 'A' when p_percent <= 50 then 'B'
              when p_percent <= 75 then 'C' when p_percent <= 100 then 'D' else 'E' end
$$;

-- The used share of a location's volume and of its weight, in per cent, from
-- the loose-unit volume and weight of the stock on it against the location's
-- volume and weight. Null when the location has no such capacity.
create or replace function location_used_share(p_used numeric, p_capacity numeric)
returns numeric
language sql immutable as $$
  select case when coalesce(p_capacity, 0) > 0 then round(coalesce(p_used, 0) * 100 / p_capacity, 2) end
$$;

-- A volume in cubic metres: the one recorded, else height x width x depth in
-- millimetres (a unit or location measured but never given its volume).
create or replace function measured_volume(p_volume numeric, p_height numeric, p_width numeric, p_depth numeric)
returns numeric
language sql immutable as $$
  select coalesce(nullif(p_volume, 0), p_height * p_width * p_depth / 1000000000)
$$;

-- The locations of one level ("LEVEL") or one aisle ("AISLE") with the used
-- share of their volume and weight.
create or replace function location_usage_get(p_warehouse text, p_part text, p_value text)
returns table(bay text, "sLot" text, "Level" text, "Aisle" text, "Zone" text, "Location" text,
              vol_used_pct numeric, wgt_used_pct numeric)
language sql stable as $$
  select l.bay, l.position_no, l.level_no, l.aisle, l.zone, l.location,
         location_used_share(u.volume, measured_volume(l.volume, l.height, l.width, l.depth)),
         location_used_share(u.weight, l.weight)
  from location l
  left join lateral (select sum(s.qty * measured_volume(uv.volume, uv.height, uv.width, uv.depth)) as volume,
                            sum(s.qty * uv.weight) as weight
                     from stock s
                     left join product_uom uv on uv.client = s.client and uv.item_no = s.item_no
                                             and uv.packing = uv.uom and uv.pkg_qty = 1
                     where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) u on true
  where l.warehouse = clean_key(p_warehouse)
    and case clean_key(p_part) when 'LEVEL' then l.level_no when 'AISLE' then l.aisle end = trim(p_value)
$$;

drop function if exists location_usage_level_get(text, text);
create or replace function location_usage_level_get(p_warehouse text, p_level text)
returns table(bay text, "sLot" text, "Level" text, "Aisle" text, "Zone" text, "Location" text,
              vol_used_pct numeric, wgt_used_pct numeric)
language sql stable as $$
  select * from location_usage_get(p_warehouse, 'LEVEL', p_level) u
  order by u.bay, u."sLot", u."Aisle"
$$;

-- The locations of one level with the share of their pallet places in use.
-- Only the level's stock is counted (its records reached through the level's
-- locations). Planned for the values given at every call: a plan made
-- without them read the warehouse's stock record by record through its
-- location index.
create or replace function level_location_status_get(p_warehouse text, p_level text)
returns table(bay text, "sLot" text, "Level" text, "Aisle" text, "Status" text, used_flag text,
              percent_used numeric, "Location" text)
language plpgsql stable
set plan_cache_mode = force_custom_plan as $$
#variable_conflict use_column
declare
  v_whse  text := clean_key(p_warehouse);
  v_level text := trim(p_level);
begin
  return query
  select l.bay, l.position_no, l.level_no, l.aisle, l.status,
         location_used_flag(location_percent_used(coalesce(u.pallets, 0), l.pallet_unit)),
         location_percent_used(coalesce(u.pallets, 0), l.pallet_unit), l.location
  from location l
  left join (select s.location, count(distinct s.pallet_no) as pallets
               from stock s join location x on x.warehouse = s.warehouse and x.location = s.location
              where s.warehouse = v_whse and x.level_no = v_level and s.qty > 0
              group by s.location) u on u.location = l.location
  where l.warehouse = v_whse and l.level_no = v_level
  order by l.bay, l.position_no, l.aisle;
end $$;

create or replace function location_zone_update(p_warehouse text, p_location text, p_zone text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_loc  text := clean_key(p_location);
  v_zone text := clean_key(p_zone);
begin
  if v_zone is null or not exists (select 1 from zone z where z.warehouse = v_whse and z.zone = v_zone) then
    return query select * from status_row(-1, 'Error! Invalid Zone.', coalesce(v_zone, ''));
    return;
  end if;
  update location l set zone = v_zone, updated_by = acting_user(p_user), updated_at = now()
  where l.warehouse = v_whse and l.location = v_loc;
  if not found then
    return query select * from status_row(-1, 'Error! Location ' || coalesce(v_loc, '') || ' does not exist.');
    return;
  end if;
  return query select * from status_row(0, '');
end $$;

-- Toggles a location between "AVAIL" and "BLOCKED"; answers the new status.
create or replace function location_status_update(p_warehouse text, p_location text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, loc_status text)
language plpgsql as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_loc  text := clean_key(p_location);
  v_new  text;
begin
  update location l set status = case when l.status = 'AVAIL' then 'BLOCKED' else 'AVAIL' end,
                        updated_by = acting_user(p_user), updated_at = now()
  where l.warehouse = v_whse and l.location = v_loc
  returning l.status into v_new;
  if not found then
    return query select -1, 'Error! Location ' || coalesce(v_loc, '') || ' does not exist.', ''::text, ''::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, v_new;
end $$;
