-- Aisle definitions and the generation of the location matrix from them.
--
-- A location code is the aisle, the separator (configuration "LOC_SEPARATOR"),
-- the bay, the separator, the level, the separator and the slot. Bay, level and
-- slot are written with leading zeros to the widths "LOC_BAY_DIGIT",
-- "LOC_LEVEL_DIGIT" and "LOC_SLOT_DIGIT" (2 each unless set); a number wider
-- than its width is refused, so that codes never run into each other when the
-- separator is empty. The aisle is at most "LOC_AISLE_DIGIT" letters or digits.

-- Largest number of locations one generation run creates: a mistyped range
-- must not fill the table with millions of rows.
create or replace function setup_generation_limit()
returns integer
language sql immutable as $$ select 100000 $$;

-- What is wrong with a definition, or NULL when it may be saved and generated.
create or replace function aisle_definition_problem(d aisle_definition)
returns text
language plpgsql stable as $$
declare
  v_aisle_len integer := setup_config_int('LOC_AISLE_DIGIT', 2);
  v_bay_w     integer := setup_config_int('LOC_BAY_DIGIT', 2);
  v_level_w   integer := setup_config_int('LOC_LEVEL_DIGIT', 2);
  v_slot_w    integer := setup_config_int('LOC_SLOT_DIGIT', 2);
  v_other     aisle_definition%rowtype;
begin
  if d.aisle is null then
    return 'Aisle must be specified.';
  end if;
  if length(d.aisle) > v_aisle_len then
    return format('Aisle %s is longer than %s characters.', d.aisle, v_aisle_len);
  end if;
  if d.aisle !~ '^[A-Z0-9]+$' then
    return format('Aisle %s may hold only letters and digits.', d.aisle);
  end if;
  if d.bay_fr is null or d.bay_to is null or d.level_fr is null or d.level_to is null
     or d.slot_fr is null or d.slot_to is null then
    return 'Bay, level and slot ranges must be specified.';
  end if;
  if least(d.bay_fr, d.level_fr, d.slot_fr) < 0 then
    return 'Bay, level and slot numbers cannot be negative.';
  end if;
  if d.bay_fr > d.bay_to then
    return format('Bay From %s is above Bay To %s.', d.bay_fr, d.bay_to);
  end if;
  if d.level_fr > d.level_to then
    return format('Level From %s is above Level To %s.', d.level_fr, d.level_to);
  end if;
  if d.slot_fr > d.slot_to then
    return format('Slot From %s is above Slot To %s.', d.slot_fr, d.slot_to);
  end if;
  if length(d.bay_to::text) > v_bay_w then
    return format('Bay %s has more than %s digits.', d.bay_to, v_bay_w);
  end if;
  if length(d.level_to::text) > v_level_w then
    return format('Level %s has more than %s digits.', d.level_to, v_level_w);
  end if;
  if length(d.slot_to::text) > v_slot_w then
    return format('Slot %s has more than %s digits.', d.slot_to, v_slot_w);
  end if;
  if (d.bay_to - d.bay_fr + 1)::bigint * (d.level_to - d.level_fr + 1) * (d.slot_to - d.slot_fr + 1)
     > setup_generation_limit() then
    return format('The ranges give more than %s locations.', setup_generation_limit());
  end if;
  if least(d.phy_height, d.phy_width, d.phy_depth, d.height, d.width, d.depth, d.max_weight,
           d.multi_sku, d.pallet_unit) < 0 then
    return 'Dimensions, weight, pallets and SKUs cannot be negative.';
  end if;
  if coalesce(d.height, 0) > coalesce(d.phy_height, 0) or coalesce(d.width, 0) > coalesce(d.phy_width, 0)
     or coalesce(d.depth, 0) > coalesce(d.phy_depth, 0) then
    return 'Physical Dimension cannot be smaller than Usable Dimension';
  end if;
  if d.multi_sku <> trunc(d.multi_sku) or d.pallet_unit <> trunc(d.pallet_unit) then
    return 'Maximum pallets and SKUs must be whole numbers.';
  end if;
  if d.zone is null then
    return 'Zone must be specified.';
  end if;
  if not exists (select 1 from zone z where z.warehouse = d.warehouse and z.zone = d.zone) then
    return format('Zone %s is not a zone of warehouse %s.', d.zone, d.warehouse);
  end if;
  if d.storage_type is null then
    return 'Storage Type must be specified.';
  end if;
  select * into v_other from aisle_definition o
  where o.warehouse = d.warehouse and o.aisle = d.aisle
    and o.row_id is distinct from d.row_id
    and not (o.bay_fr = d.bay_fr and o.level_fr = d.level_fr and o.slot_fr = d.slot_fr)
    and o.bay_fr <= d.bay_to and d.bay_fr <= o.bay_to
    and o.level_fr <= d.level_to and d.level_fr <= o.level_to
    and o.slot_fr <= d.slot_to and d.slot_fr <= o.slot_to
  order by o.bay_fr, o.level_fr, o.slot_fr
  limit 1;
  if found then
    return format('The ranges overlap the definition of aisle %s bays %s-%s, levels %s-%s, slots %s-%s.',
                  v_other.aisle, v_other.bay_fr, v_other.bay_to, v_other.level_fr, v_other.level_to,
                  v_other.slot_fr, v_other.slot_to);
  end if;
  return null;
end $$;

-- The definitions of a warehouse (generation mark first, the row id last),
-- or, given an aisle and its first bay, that definition.
create or replace function get_aisle_definition(p_warehouse text, p_aisle text default null, p_bay text default null)
returns table(gen_mark text, "Aisle" text, bay_fr integer, bay_to integer, level_fr integer, level_to integer,
              slot_fr integer, slot_to integer, "Zone" text, storage_type text, "Status" text,
              location_count bigint, phy_height numeric, phy_width numeric, phy_depth numeric,
              "Height" numeric, "Width" numeric, "Depth" numeric, "Volume" numeric, max_weight numeric,
              pallet_unit numeric, multi_sku numeric, "Bonded" text, walk_seq text, check_digit text,
              row_id bigint)
language sql stable as $$
  select case when setup_mark_is_mine(d.gen_mark, d.gen_mark_by) then 'Y' else 'N' end, d.aisle, d.bay_fr, d.bay_to, d.level_fr, d.level_to, d.slot_fr, d.slot_to, d.zone,
         d.storage_type, d.status,
         (d.bay_to - d.bay_fr + 1)::bigint * (d.level_to - d.level_fr + 1) * (d.slot_to - d.slot_fr + 1),
         d.phy_height, d.phy_width, d.phy_depth, d.height, d.width, d.depth,
         round(coalesce(d.height, 0) * coalesce(d.width, 0) * coalesce(d.depth, 0) / 1000000000, 6),
         d.max_weight, d.pallet_unit, d.multi_sku, d.bonded, d.walk_seq, d.check_digit, d.row_id
  from aisle_definition d
  where d.warehouse = clean_key(p_warehouse)
    and (clean_key(p_aisle) is null or d.aisle = clean_key(p_aisle))
    and (clean_key(p_bay) is null
         or (setup_is_number(p_bay) and d.bay_fr = setup_number(p_bay)))
  order by d.aisle, d.bay_fr, d.level_fr, d.slot_fr
$$;

-- Saves a definition, keyed by warehouse, aisle and the first bay, level and
-- slot. A generated definition that changes is marked "AMENDED" until it is
-- generated again.
create or replace function update_location_setup2(
  p_user text, p_warehouse text, p_aisle text, p_bay_fr numeric, p_bay_to numeric, p_level_fr numeric,
  p_level_to numeric, p_slot_fr numeric, p_slot_to numeric, p_phy_height numeric, p_phy_width numeric,
  p_phy_depth numeric, p_height numeric, p_width numeric, p_depth numeric, p_max_weight numeric,
  p_multi_sku numeric, p_pallet_unit numeric, p_zone text, p_storage_type text, p_bonded text,
  p_walk_seq text, p_check_digit text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  d       aisle_definition%rowtype;
  v_old   aisle_definition%rowtype;
  v_prob  text;
begin
  d.warehouse := clean_key(p_warehouse);
  perform 1 from warehouse w where w.warehouse = d.warehouse;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(d.warehouse, ''));
    return;
  end if;
  if p_bay_fr <> trunc(p_bay_fr) or p_bay_to <> trunc(p_bay_to) or p_level_fr <> trunc(p_level_fr)
     or p_level_to <> trunc(p_level_to) or p_slot_fr <> trunc(p_slot_fr) or p_slot_to <> trunc(p_slot_to)
     or greatest(abs(p_bay_fr), abs(p_bay_to), abs(p_level_fr), abs(p_level_to), abs(p_slot_fr), abs(p_slot_to)) > 999999 then
    return query select * from status_row(-1, 'Error! Invalid location range.',
      'Bay, level and slot must be whole numbers.');
    return;
  end if;
  if upper(coalesce(trim(p_bonded), 'N')) not in ('Y', 'N') or upper(coalesce(trim(p_walk_seq), 'A')) not in ('A', 'D')
     or upper(coalesce(trim(p_check_digit), 'N')) not in ('Y', 'N') then
    return query select * from status_row(-1, 'Error! Invalid bonded, walk sequence or check digit flag.');
    return;
  end if;
  d.aisle := clean_key(p_aisle);
  d.bay_fr := p_bay_fr; d.bay_to := p_bay_to;
  d.level_fr := p_level_fr; d.level_to := p_level_to;
  d.slot_fr := p_slot_fr; d.slot_to := p_slot_to;
  d.phy_height := p_phy_height; d.phy_width := p_phy_width; d.phy_depth := p_phy_depth;
  d.height := p_height; d.width := p_width; d.depth := p_depth;
  d.max_weight := p_max_weight; d.multi_sku := p_multi_sku; d.pallet_unit := p_pallet_unit;
  d.zone := clean_key(p_zone);
  d.storage_type := clean_key(p_storage_type);
  d.bonded := upper(coalesce(trim(p_bonded), 'N'));
  d.walk_seq := upper(coalesce(trim(p_walk_seq), 'A'));
  d.check_digit := upper(coalesce(trim(p_check_digit), 'N'));

  select * into v_old from aisle_definition a
  where a.warehouse = d.warehouse and a.aisle = d.aisle and a.bay_fr = d.bay_fr
    and a.level_fr = d.level_fr and a.slot_fr = d.slot_fr
  for update;
  d.row_id := v_old.row_id;
  v_prob := aisle_definition_problem(d);
  if v_prob is not null then
    return query select * from status_row(-1, 'Error! ' || v_prob);
    return;
  end if;

  if v_old.row_id is null then
    -- Another user may have saved the same definition since the read above.
    begin
    insert into aisle_definition (warehouse, aisle, bay_fr, bay_to, level_fr, level_to, slot_fr, slot_to,
                                  phy_height, phy_width, phy_depth, height, width, depth, max_weight,
                                  multi_sku, pallet_unit, zone, storage_type, bonded, walk_seq, check_digit,
                                  created_by)
    values (d.warehouse, d.aisle, d.bay_fr, d.bay_to, d.level_fr, d.level_to, d.slot_fr, d.slot_to,
            d.phy_height, d.phy_width, d.phy_depth, d.height, d.width, d.depth, d.max_weight, d.multi_sku,
            d.pallet_unit, d.zone, d.storage_type, d.bonded, d.walk_seq, d.check_digit, acting_user(p_user));
    exception when unique_violation then
      return query select * from status_row(-1,
        format('Error! Aisle %s bay %s was defined by another user just now.', d.aisle, d.bay_fr),
        'Retrieve it and make your changes again.');
      return;
    end;
    return query select * from status_row(0, 'Aisle definition saved.',
      format('Aisle %s bays %s-%s: %s when generated.', d.aisle, d.bay_fr, d.bay_to,
             count_text((d.bay_to - d.bay_fr + 1) * (d.level_to - d.level_fr + 1) * (d.slot_to - d.slot_fr + 1), 'location')));
  else
    update aisle_definition a set
      bay_to = d.bay_to, level_to = d.level_to, slot_to = d.slot_to, phy_height = d.phy_height,
      phy_width = d.phy_width, phy_depth = d.phy_depth, height = d.height, width = d.width, depth = d.depth,
      max_weight = d.max_weight, multi_sku = d.multi_sku, pallet_unit = d.pallet_unit, zone = d.zone,
      storage_type = d.storage_type, bonded = d.bonded, walk_seq = d.walk_seq, check_digit = d.check_digit,
      status = case when a.status = 'GENERATED' then 'AMENDED' else a.status end,
      updated_by = acting_user(p_user), updated_at = now()
    where a.row_id = v_old.row_id;
    return query select * from status_row(0, 'Aisle definition saved.',
      case when v_old.status = 'GENERATED'
           then 'Its locations keep their attributes until the definition is generated again.' else '' end);
  end if;
end $$;

-- Deletes a definition. Locations generated from it stay: they are the
-- warehouse's locations now and are deleted in location maintenance.
create or replace function delete_aisle_definition(p_warehouse text, p_aisle text, p_bay_fr numeric,
                                                   p_level_fr numeric, p_slot_fr numeric, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse  text := clean_key(p_warehouse);
  v_aisle text := clean_key(p_aisle);
  v_ids   bigint[];
  v_kept  bigint;
begin
  select array_agg(a.row_id) into v_ids from aisle_definition a
  where a.warehouse = v_whse and a.aisle = v_aisle and a.bay_fr = p_bay_fr
    and (p_level_fr is null or a.level_fr = p_level_fr)
    and (p_slot_fr is null or a.slot_fr = p_slot_fr);
  if v_ids is null then
    return query select * from status_row(-1, 'Error! Aisle definition not found.',
      format('Aisle %s, first bay %s.', coalesce(v_aisle, ''), coalesce(p_bay_fr::text, '')));
    return;
  end if;
  if cardinality(v_ids) > 1 then
    return query select * from status_row(-1, 'Error! Several definitions start at this bay.',
      'Specify the first level and slot of the one to delete.');
    return;
  end if;
  update location l set definition_id = null where l.warehouse = v_whse and l.definition_id = v_ids[1];
  get diagnostics v_kept = row_count;
  delete from aisle_definition a where a.row_id = v_ids[1];
  return query select * from status_row(0, 'Aisle definition deleted.',
    case when v_kept > 0 then count_text(v_kept, 'location') || ' generated from it ' || case when v_kept = 1 then 'remains.' else 'remain.' end else '' end);
end $$;

-- Marks or unmarks a definition for the acting user's next generation run.
-- Unmarking takes away only the user's own mark.
create or replace function location_setup_row_id_update(p_warehouse text, p_row_id numeric, p_mark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_mark boolean := clean_key(p_mark) = 'Y';
begin
  perform 1 from aisle_definition a where a.warehouse = clean_key(p_warehouse) and a.row_id = p_row_id;
  if found then
    update aisle_definition a
       set gen_mark = case when v_mark then 'Y' else 'N' end,
           gen_mark_by = case when v_mark then acting_user() end
     where a.warehouse = clean_key(p_warehouse) and a.row_id = p_row_id
       and (v_mark or setup_mark_is_mine(a.gen_mark, a.gen_mark_by) or a.gen_mark <> 'Y');
  end if;
  if not found then
    return query select * from status_row(-1, 'Error! Aisle definition not found.');
  else
    return query select * from status_row(0, '');
  end if;
end $$;

-- Creates the locations of every definition of the warehouse marked "Y", in
-- one statement: all of them or none. Every definition is checked first; one
-- fault refuses the whole run. A location that exists already takes the
-- definition's attributes but keeps its status, its check digit and its stock;
-- the answer counts the new and the existing locations.
create or replace function generate_locations(p_warehouse text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql
-- The planner cannot know the ranges and would compile the insert for a
-- billion rows; compiling costs more than the work itself.
set jit = off
as $$
declare
  v_whse    text := clean_key(p_warehouse);
  v_user    text := acting_user(p_user);
  v_sep     text := coalesce(setup_config_text('LOC_SEPARATOR', ''), '');
  v_bay_w   integer := setup_config_int('LOC_BAY_DIGIT', 2);
  v_level_w integer := setup_config_int('LOC_LEVEL_DIGIT', 2);
  v_slot_w  integer := setup_config_int('LOC_SLOT_DIGIT', 2);
  d         aisle_definition%rowtype;
  v_prob    text;
  v_count   bigint := 0;
  v_defs    integer := 0;
  v_new     bigint;
  v_old     bigint;
begin
  perform 1 from warehouse w where w.warehouse = v_whse for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_whse, ''));
    return;
  end if;
  for d in select * from aisle_definition a where a.warehouse = v_whse and setup_mark_is_mine(a.gen_mark, a.gen_mark_by)
           order by a.aisle, a.bay_fr, a.level_fr, a.slot_fr for update loop
    v_prob := aisle_definition_problem(d);
    if v_prob is not null then
      return query select * from status_row(-1,
        format('Error! Aisle %s bays %s-%s: %s Nothing was created.', d.aisle, d.bay_fr, d.bay_to, v_prob));
      return;
    end if;
    v_defs := v_defs + 1;
    v_count := v_count + (d.bay_to - d.bay_fr + 1)::bigint * (d.level_to - d.level_fr + 1) * (d.slot_to - d.slot_fr + 1);
  end loop;
  if v_defs = 0 then
    return query select * from status_row(-1, 'Error! No aisle definition is marked for generation.',
      'Double-click the definitions to create.');
    return;
  end if;
  if v_count > setup_generation_limit() then
    return query select * from status_row(-1,
      format('Error! The marked definitions give %s; at most %s are created in one run.',
             count_text(v_count, 'location'), setup_generation_limit()));
    return;
  end if;

  with cell as (
    select a.*, location_code_part(b, v_bay_w) as bay_part, location_code_part(l, v_level_w) as lvl,
           location_code_part(s, v_slot_w) as slot_part
    from aisle_definition a
    cross join lateral generate_series(a.bay_fr, a.bay_to) b
    cross join lateral generate_series(a.level_fr, a.level_to) l
    cross join lateral generate_series(a.slot_fr, a.slot_to) s
    where a.warehouse = v_whse and setup_mark_is_mine(a.gen_mark, a.gen_mark_by)
  ), made as (
    insert into location as loc (warehouse, location, zone, status, aisle, bay, level_no, position_no, checkdigit,
                                 phy_height, phy_width, phy_depth, height, width, depth, volume, weight,
                                 pallet_unit, multi_sku, bonded, storage, walk_seq, definition_id, created_by)
    select v_whse, c.aisle || v_sep || c.bay_part || v_sep || c.lvl || v_sep || c.slot_part, c.zone, 'AVAIL',
           c.aisle, c.bay_part, c.lvl, c.slot_part,
           case when c.check_digit = 'Y' then lpad(location_check_digit(c.aisle || c.bay_part || c.lvl || c.slot_part)::text, 2, '0') end,
           c.phy_height, c.phy_width, c.phy_depth, c.height, c.width, c.depth,
           round(coalesce(c.height, 0) * coalesce(c.width, 0) * coalesce(c.depth, 0) / 1000000000, 6),
           c.max_weight, coalesce(c.pallet_unit, 1), coalesce(c.multi_sku, 1), c.bonded, c.storage_type, c.walk_seq,
           c.row_id, v_user
    from cell c
    on conflict (warehouse, location) do update set
      zone = excluded.zone, aisle = excluded.aisle, bay = excluded.bay, level_no = excluded.level_no,
      position_no = excluded.position_no, checkdigit = coalesce(loc.checkdigit, excluded.checkdigit),
      phy_height = excluded.phy_height, phy_width = excluded.phy_width, phy_depth = excluded.phy_depth,
      height = excluded.height, width = excluded.width, depth = excluded.depth, volume = excluded.volume,
      weight = excluded.weight, pallet_unit = excluded.pallet_unit, multi_sku = excluded.multi_sku,
      bonded = excluded.bonded, storage = excluded.storage, walk_seq = excluded.walk_seq,
      definition_id = excluded.definition_id, updated_by = v_user, updated_at = now()
    returning (xmax = 0) as inserted
  )
  select count(*) filter (where inserted), count(*) filter (where not inserted) into v_new, v_old from made;

  update aisle_definition a set status = 'GENERATED', gen_mark = 'N', gen_mark_by = null, generated_at = now(),
         generated_by = v_user
  where a.warehouse = v_whse and setup_mark_is_mine(a.gen_mark, a.gen_mark_by);

  if v_old > 0 then
    return query select * from status_row(1,
      format('Location Matrix created: %s; %s took the new attributes.', count_text(v_new, 'new location'), count_text(v_old, 'existing location')),
      format('%s generated.', count_text(v_defs, 'aisle definition')));
  else
    return query select * from status_row(0, format('Location Matrix created: %s.', count_text(v_new, 'new location')),
      format('%s generated.', count_text(v_defs, 'aisle definition')));
  end if;
end $$;
