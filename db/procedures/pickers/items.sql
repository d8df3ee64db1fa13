-- Items: units of measure, the unit hierarchy and conversions, barcodes,
-- the product configuration record and the item reads and checks.

create or replace function get_uom(p_uom text default null)
returns table(uom text, description text, decimals text, uom_type text)
language sql stable as $$
  select u.uom, u.description, u.decimals, u.uom_type from uom u
  where (p_uom is null or u.uom = upper(trim(p_uom))) and u.status = 'ACTIVE'
  order by u.uom
$$;

-- How many loose units one unit of each packing level of an item holds.
-- level 0 is the loose unit (packing = uom); a level holds pkg_qty of the level below.
create or replace function pickers_uom_factor(p_client text, p_item text)
returns table(packing text, factor numeric, level integer, pkg_qty numeric, uom text)
language sql stable as $$
  with recursive f(packing, factor, level, pkg_qty, uom) as (
    select u.packing, 1::numeric, 0, u.pkg_qty, u.uom
      from product_uom u where u.client = p_client and u.item_no = p_item and u.packing = u.uom
    union all
    select u.packing, u.pkg_qty * f.factor, f.level + 1, u.pkg_qty, u.uom
      from product_uom u join f on u.uom = f.packing
     where u.client = p_client and u.item_no = p_item and u.packing <> u.uom and f.level < 10
  )
  select distinct on (f.packing) f.packing, f.factor, f.level, f.pkg_qty, f.uom from f order by f.packing, f.level
$$;

-- The units of an item, largest first; without an item the units of all the
-- client's items; an item text holding "%" is a pattern.
create or replace function get_product_uom(p_client text, p_item text default null)
returns table(uom text, pkg_qty numeric, contains_uom text, factor numeric, item_no text)
language sql stable as $$
  select f.packing, f.pkg_qty, f.uom, f.factor, p.item_no
  from product_master p
  cross join lateral pickers_uom_factor(p.client, p.item_no) f
  where p.client = p_client
    and (coalesce(trim(p_item), '') = ''
         or (strpos(p_item, '%') > 0 and p.item_no ilike p_item)
         or p.item_no = p_item)
  order by p.item_no, f.factor desc, f.packing
$$;

-- The whole unit (the level just above the loose unit) and the loose unit.
create or replace function product_uom_whole_loose_get(p_client text, p_item text)
returns table(item_packing text, item_uom text)
language sql stable as $$
  select coalesce((select f.packing from pickers_uom_factor(p_client, p_item) f where f.level = 1
                    order by f.factor, f.packing limit 1), l.packing),
         l.packing
  from pickers_uom_factor(p_client, p_item) l
  where l.level = 0
  limit 1
$$;

create or replace function get_product_config(p_client text, p_item text)
returns table(lot_no text, batch_no text, expiry_dt text, production_dt text, item_size text, item_color text,
              item_class text, weight_required text, dimensions text, serial_no text, supplier text, owner text,
              dual_uom text, bonded_flag text, auto_zoning text, default_grade text, country_origin text,
              nonstandard_pack text, catch_weight_flag text, description text)
language sql stable as $$
  select p.lot_no, p.batch_no, p.expiry_dt, p.production_dt, p.item_size, p.item_color, p.item_class,
         p.weight_required, p.dimensions, p.serial_no, p.supplier, p.owner, p.dual_uom, p.bonded_flag,
         p.auto_zoning, p.default_grade, p.country_origin, p.nonstandard_pack, p.catch_weight_flag, p.description
  from product_master p where p.client = p_client and p.item_no = p_item
$$;

-- An item's barcodes (client and item), or what one scanned barcode stands
-- for (client, no item, barcode). The first seven columns are the barcode list.
create or replace function get_product_barcode(p_client text, p_item text default null, p_barcode text default null)
returns table(barcode text, pack_uom text, unit_equivalent numeric, item_size text, item_color text,
              item_class text, remark text, item_no text, ctn_qty numeric, ctn_grade text)
language sql stable as $$
  select b.barcode, b.pack_uom, b.unit_equivalent, b.item_size, b.item_color, b.item_class, b.remark,
         b.item_no, b.unit_equivalent, b.ctn_grade
  from product_barcode b
  where b.client = p_client and b.status = 'ACTIVE'
    and (p_item is null or b.item_no = p_item)
    and (p_barcode is null or b.barcode = trim(p_barcode))
    and (p_item is not null or p_barcode is not null)
  order by b.barcode
$$;

-- A quantity given in up to two units, expressed in the target unit
-- ("PALLET", "CTN" ...). Null (no answer) for an unknown item or unit.
create or replace function get_equivalent_qty(p_client text, p_item text, p_uom1 text, p_qty1 numeric,
                                              p_uom2 text, p_qty2 numeric, p_target text)
returns table(equivalent_qty numeric)
language sql stable as $$
  with f as (select * from pickers_uom_factor(p_client, p_item)),
  total as (
    select case when coalesce(p_qty1, 0) <> 0 and not exists (select 1 from f where f.packing = p_uom1) then null
                when coalesce(p_qty2, 0) <> 0 and not exists (select 1 from f where f.packing = p_uom2) then null
                else coalesce(p_qty1 * (select f.factor from f where f.packing = p_uom1), 0)
                   + coalesce(p_qty2 * (select f.factor from f where f.packing = p_uom2), 0) end as loose
  )
  select trim_scale(round(t.loose / tf.factor, 6))
  from total t join f tf on tf.packing = upper(trim(p_target))
  where t.loose is not null
$$;

-- A quantity given in up to two units, in loose units.
create or replace function get_unit_qty2(p_client text, p_item text, p_uom1 text, p_qty1 numeric,
                                         p_uom2 text, p_qty2 numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, unit_qty numeric)
language plpgsql stable as $$
declare
  v_f1 numeric;
  v_f2 numeric;
begin
  if not exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item) then
    return query select -1, 'Error! Invalid item code.'::text, coalesce(p_item, ''), null::numeric;
    return;
  end if;
  select f.factor into v_f1 from pickers_uom_factor(p_client, p_item) f where f.packing = p_uom1;
  select f.factor into v_f2 from pickers_uom_factor(p_client, p_item) f where f.packing = p_uom2;
  if (coalesce(p_qty1, 0) <> 0 and v_f1 is null) or (coalesce(p_qty2, 0) <> 0 and v_f2 is null) then
    return query select -2, 'Error! Invalid unit of measure for item.'::text,
                        concat_ws(' / ', p_uom1, p_uom2), null::numeric;
    return;
  end if;
  return query select 0, ''::text, ''::text, coalesce(p_qty1 * v_f1, 0) + coalesce(p_qty2 * v_f2, 0);
end $$;

-- The item lookup. Search modes beginning with "D" search the description,
-- "SET" the set codes, every other mode the item code. Status "ALL" (or none)
-- lists every status.
create or replace function item_code_help(p_mode text, p_client text, p_search text, p_status text default null,
                                          p_key text default null, p_user_id text default null)
returns table(item_no text, description text, status text, uom text, product_group text)
language sql stable as $$
  select p.item_no, p.description, p.status,
         (select u.packing from product_uom u where u.client = p.client and u.item_no = p.item_no
           and u.packing = u.uom limit 1),
         p.product_group
  from product_master p
  where p.client = p_client
    and case when upper(coalesce(p_mode, '')) like 'D%' then p.description ilike '%' || pickers_pattern(p_search)
             else p.item_no ilike pickers_pattern(p_search) end
    and (upper(coalesce(p_mode, '')) <> 'SET' or p.product_class = 'SET')
    and (coalesce(upper(p_status), 'ALL') = 'ALL' or p.status = upper(p_status))
  order by case when upper(coalesce(p_mode, '')) like 'D%' then p.description end, p.item_no
  limit 500
$$;

-- An item by its code or one of its barcodes.
create or replace function get_matching_product(p_client text, p_item text)
returns table(item_no text, description text, status text)
language sql stable as $$
  select p.item_no, p.description, p.status from product_master p
  where p.client = p_client
    and (p.item_no = p_item
         or p.item_no in (select b.item_no from product_barcode b where b.client = p_client and b.barcode = p_item))
  order by p.item_no = p_item desc
$$;

create or replace function get_product_info(p_client text, p_item text)
returns setof product_master
language sql stable as $$
  select p.* from product_master p where p.client = p_client and p.item_no = p_item
$$;

-- One field of an item; only the fields that screens read by name.
create or replace function product_field_get(p_client text, p_item text, p_field text)
returns table(data_string text, status text)
language plpgsql stable as $$
declare
  v_field text := lower(trim(coalesce(p_field, '')));
begin
  if v_field not in ('status', 'description', 'product_class', 'default_grade', 'serial_no', 'brand',
                     'product_group', 'currency', 'substitute') then
    return;
  end if;
  return query execute format('select p.%I::text, p.status from product_master p where p.client = $1 and p.item_no = $2',
                              v_field) using p_client, p_item;
end $$;

create or replace function product_description_get(p_client text, p_item text)
returns table(description text)
language sql stable as $$
  select p.description from product_master p where p.client = p_client and p.item_no = p_item
$$;

create or replace function serial_flag_check(p_client text, p_item text)
returns table(serial_no text)
language sql stable as $$
  select p.serial_no from product_master p where p.client = p_client and p.item_no = p_item
$$;

-- The sizes, colours or classes of an item.
create or replace function item_attribute_get(p_client text, p_item text, p_kind text)
returns table(attribute_value text)
language sql stable as $$
  select a.attribute_value from item_attribute a
  where a.client = p_client and a.item_no = p_item and a.attribute_kind = upper(trim(p_kind))
  order by a.seq_no, a.attribute_value
$$;
