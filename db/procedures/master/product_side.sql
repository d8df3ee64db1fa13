-- What an item keeps beside its record: storage zones, pickfaces, barcodes
-- and data strings.

-- An item's storage zones. A zone code is a warehouse's: a group limited to
-- warehouses sees, saves and replaces only the zones of those open to it
-- (a code no warehouse keeps is anyone's), and the others stay as they are.
create or replace function product_zoning_get(p_client text, p_item text)
returns table(zone text, seq_no integer)
language sql stable as $$
  select z.zone, z.seq_no from product_zoning z
  where z.client = p_client and z.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
    and (exists (select 1 from zone w where w.zone = z.zone and w.warehouse in (select aw from acting_warehouses() aw))
         or not exists (select 1 from zone w where w.zone = z.zone))
  order by z.seq_no, z.zone
$$;

-- The screen's "delete product_zoning where client = .. and item_no = .." comes here:
-- the zones the screen shows (those of the warehouses open to the group).
create or replace function product_zoning_delete(p_client text, p_item text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from master_client_product_refused(clean_key(p_client), clean_key(p_item),
                                                           'Please specify Client and Item No.');
  if found then
    return;
  end if;
  delete from product_zoning z where z.client = clean_key(p_client) and z.item_no = clean_key(p_item)
     and (exists (select 1 from zone w where w.zone = z.zone and w.warehouse in (select aw from acting_warehouses() aw))
          or not exists (select 1 from zone w where w.zone = z.zone));
  return query select 0, ''::text, ''::text;
end $$;

create or replace function ins_product_zoning(p_client text, p_item text, p_zone text, p_seq_no numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_zone   text := clean_key(p_zone);
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if v_zone is null or not exists (select 1 from zone z where z.zone = v_zone and z.status = 'ACTIVE'
                                      and z.warehouse in (select aw from acting_warehouses() aw)) then
    return query select -1, 'Invalid storage zone.'::text, coalesce(p_zone, ''); return;
  end if;
  insert into product_zoning as z (client, item_no, zone, seq_no, created_by)
  values (v_client, v_item, v_zone, greatest(coalesce(p_seq_no, 1), 1)::integer, v_user)
  on conflict (client, item_no, zone) do update set seq_no = excluded.seq_no;
  return query select 0, ''::text, ''::text;
end $$;

-- Whether some available location of the zone takes one unit of these
-- measures (millimetres, kilograms). A location without a limit recorded
-- takes any. Only the locations of the warehouses open to the acting user's
-- group.
create or replace function check_location_avail(p_zone text, p_width numeric, p_depth numeric, p_height numeric,
                                                p_weight numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_zone text := clean_key(p_zone);
begin
  if exists (select 1 from location l
             where l.zone = v_zone and l.status = 'AVAIL' and l.warehouse in (select aw from acting_warehouses() aw)
               and (l.width is null or l.width >= coalesce(p_width, 0))
               and (l.depth is null or l.depth >= coalesce(p_depth, 0))
               and (l.height is null or l.height >= coalesce(p_height, 0))
               and (l.weight is null or l.weight >= coalesce(p_weight, 0))) then
    return query select 0, ''::text, ''::text; return;
  end if;
  return query select -1,
    'Zone ' || coalesce(v_zone, '') || ': no available location takes ' || coalesce(p_width, 0)::text || ' x '
      || coalesce(p_depth, 0)::text || ' x ' || coalesce(p_height, 0)::text || ' mm, '
      || coalesce(p_weight, 0)::text || ' kg.',
    ''::text;
end $$;

-- Pickfaces of an item, in the order the screen's grid reads them; those of
-- the warehouses open to the acting user's group.
create or replace function get_item_pickarea(p_client text, p_item text, p_key text default null)
returns table(warehouse text, location text, pick_uom text, max_qty numeric, replenish_level numeric,
              grade text, prefer_location text, zone text)
language sql stable as $$
  select f.warehouse, f.location, f.pick_uom, f.max_qty, f.replenish_level, f.grade, f.prefer_location, l.zone
  from product_pickface f join location l on l.warehouse = f.warehouse and l.location = f.location
  where f.client = p_client and f.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
    and f.warehouse in (select aw from acting_warehouses() aw)
  order by f.warehouse, f.location
$$;

create or replace function product_pickface_update2(p_flag text, p_user_id text, p_client text, p_item text,
  p_warehouse text, p_location text, p_grade text, p_pick_uom text, p_max_qty numeric, p_replenish numeric,
  p_prefer text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_whse   text := clean_key(p_warehouse);
  v_loc    text := clean_key(p_location);
  v_uom    text := clean_key(p_pick_uom);
  v_multi  numeric;
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_max_qty, p_pick_uom));
  if found then return; end if;
  if v_whse is null or v_loc is null then
    return query select -1, 'Please specify warehouse and location.'::text, ''::text; return;
  end if;
  select l.multi_sku into v_multi from location l where l.warehouse = v_whse and l.location = v_loc;
  if not found then
    return query select -1, 'Invalid location.'::text, v_whse || ' / ' || v_loc; return;
  end if;
  if v_uom is null or not exists (select 1 from product_uom u where u.client = v_client and u.item_no = v_item
                                  and u.packing = v_uom) then
    return query select -1, 'Pick UOM must be a unit of the item.'::text, coalesce(p_pick_uom, ''); return;
  end if;
  if coalesce(p_max_qty, 0) < 0 or coalesce(p_replenish, 0) < 0 then
    return query select -1, 'Replenish quantity and level cannot be negative.'::text, ''::text; return;
  end if;
  if coalesce(p_replenish, 0) > coalesce(p_max_qty, 0) and coalesce(p_max_qty, 0) > 0 then
    return query select -1, 'Replenish Level cannot exceed Replenish Quantity.'::text, ''::text; return;
  end if;
  if coalesce(v_multi, 1) <= 1 and exists (select 1 from product_pickface f where f.warehouse = v_whse
      and f.location = v_loc and (f.client <> v_client or f.item_no <> v_item)) then
    return query select -1, 'Location is the pickface of another item.'::text, v_loc; return;
  end if;
  if exists (select 1 from stock s where s.warehouse = v_whse and s.location = v_loc and s.qty > 0
             and (s.client <> v_client or s.item_no <> v_item)) then
    return query select -1, 'Location holds stock of another item.'::text, v_loc; return;
  end if;
  if master_flag(p_prefer) = 'Y' then
    update product_pickface f set prefer_location = 'N'
     where f.client = v_client and f.item_no = v_item and (f.warehouse, f.location) <> (v_whse, v_loc);
  end if;
  insert into product_pickface as f (client, item_no, warehouse, location, grade, pick_uom, max_qty,
                                     replenish_level, prefer_location, created_by)
  values (v_client, v_item, v_whse, v_loc, clean_text(p_grade), v_uom, coalesce(p_max_qty, 0),
          coalesce(p_replenish, 0), master_flag(p_prefer), v_user)
  on conflict (client, item_no, warehouse, location) do update set
    grade = excluded.grade, pick_uom = excluded.pick_uom, max_qty = excluded.max_qty,
    replenish_level = excluded.replenish_level, prefer_location = excluded.prefer_location,
    updated_by = v_user, updated_at = now();
  return query select 0, 'Pickface saved.'::text, ''::text;
end $$;

create or replace function product_pickface_delete(p_client text, p_item text, p_warehouse text, p_location text,
                                                   p_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from master_client_product_refused(clean_key(p_client));
  if found then
    return;
  end if;
  if clean_key(p_warehouse) is null or clean_key(p_location) is null then
    return query select -1, 'Please specify warehouse and location.'::text, ''::text; return;
  end if;
  delete from product_pickface f
   where f.client = clean_key(p_client) and f.item_no = clean_key(p_item)
     and f.warehouse = clean_key(p_warehouse) and f.location = clean_key(p_location);
  if not found then
    return query select -1, 'Pickface not found.'::text, clean_key(p_location); return;
  end if;
  return query select 0, 'Pickface deleted.'::text, ''::text;
end $$;

create or replace function product_density_sequence_get(p_client text)
returns table(pick_seq numeric)
language sql stable as $$
  select distinct trunc(p.pick_seq) from product_master p
  where p.client = p_client and p.pick_seq is not null and (select client_refusal(clean_key(p_client))) is null
  order by 1
$$;

-- Saves one barcode of an item. The unit equivalent comes as the text of a
-- plain number (point decimals, whatever the workstation's locale).
create or replace function update_product_barcode(p_client text, p_barcode text, p_item text, p_pack_uom text,
  p_unit_equivalent text, p_remark text, p_user_id text, p_size text, p_color text, p_class text,
  p_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_client  text := clean_key(p_client);
  v_item    text := clean_key(p_item);
  v_barcode text := clean_text(p_barcode);
  v_uom     text := clean_key(p_pack_uom);
  v_equiv   numeric := case when master_number_readable(p_unit_equivalent) then master_number(p_unit_equivalent) end;
  v_owner   text;
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if v_barcode is null then
    return query select -1, 'Barcode not specified.'::text, ''::text; return;
  end if;
  if coalesce(v_equiv, 0) <= 0 then
    return query select -1, 'Unit Equivalent must be a number above 0.'::text, coalesce(p_unit_equivalent, ''); return;
  end if;
  if v_uom is null then
    return query select -1, 'Please select the Pack UOM of the barcode.'::text, v_barcode; return;
  end if;
  if not exists (select 1 from product_uom u where u.client = v_client and u.item_no = v_item
                                       and u.packing = v_uom) then
    return query select -1, 'Pack UOM must be a unit of the item.'::text, v_uom; return;
  end if;
  if v_barcode <> v_item and master_item_exists(v_client, v_barcode) then
    return query select -1, 'Barcode is the code of another item.'::text, v_barcode; return;
  end if;
  select b.item_no into v_owner from product_barcode b where b.client = v_client and b.barcode = v_barcode;
  if v_owner is not null and v_owner <> v_item then
    return query select -1, 'Barcode belongs to item ' || v_owner || '.', v_barcode; return;
  end if;
  insert into product_barcode as b (client, barcode, item_no, pack_uom, unit_equivalent, item_size, item_color,
                                    item_class, remark, created_by)
  values (v_client, v_barcode, v_item, v_uom, v_equiv, clean_text(p_size), clean_text(p_color),
          clean_text(p_class), clean_text(p_remark), v_user)
  on conflict (client, barcode) do update set
    pack_uom = excluded.pack_uom, unit_equivalent = excluded.unit_equivalent, item_size = excluded.item_size,
    item_color = excluded.item_color, item_class = excluded.item_class, remark = excluded.remark,
    status = 'ACTIVE', updated_by = v_user, updated_at = now();
  return query select 0, 'Barcode saved.'::text, ''::text;
end $$;

create or replace function delete_product_barcode(p_client text, p_barcode text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from master_client_product_refused(clean_key(p_client), p_barcode, 'Barcode not specified.');
  if found then
    return;
  end if;
  delete from product_barcode b where b.client = clean_key(p_client) and b.barcode = clean_text(p_barcode);
  if not found then
    return query select -1, 'Barcode not found.'::text, clean_text(p_barcode); return;
  end if;
  return query select 0, 'Barcode deleted.'::text, ''::text;
end $$;

-- The data IDs defined for items (parameter group "PRODUCT_DATA_ID", whose
-- value is the data type), each with the item's value.
create or replace function product_data_get(p_client text, p_item text)
returns table(data_id text, data_type text, data_value text)
language sql stable as $$
  select g.param_code, coalesce(g.param_value, 'TEXT'), d.data_value
  from parameter g
  left join product_data d on d.client = p_client and d.item_no = p_item and d.data_id = g.param_code
  where g.param_group = 'PRODUCT_DATA_ID' and g.active_flag = 'Y'
    and exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item)
    and (select client_refusal(clean_key(p_client))) is null
  order by g.seq_no, g.param_code
$$;

create or replace function product_data_update(p_user_id text, p_client text, p_item text, p_data_id text,
                                               p_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_id     text := clean_key(p_data_id);
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if not exists (select 1 from parameter g where g.param_group = 'PRODUCT_DATA_ID' and g.param_code = v_id) then
    return query select -1, 'Invalid data ID.'::text, coalesce(p_data_id, ''); return;
  end if;
  if clean_text(p_value) is null then
    delete from product_data d where d.client = v_client and d.item_no = v_item and d.data_id = v_id;
  else
    insert into product_data as d (client, item_no, data_id, data_value, updated_by)
    values (v_client, v_item, v_id, left(p_value, 500), v_user)
    on conflict (client, item_no, data_id) do update set data_value = excluded.data_value,
      updated_by = v_user, updated_at = now();
  end if;
  return query select 0, ''::text, ''::text;
end $$;
