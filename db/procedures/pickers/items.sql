-- Items: units of measure, the unit hierarchy and conversions, barcodes,
-- the product configuration record and the item reads and checks. Every read
-- of a client's item answers nothing (get_unit_qty2: its refusal row) for a
-- client the acting user may not work on, checked once per call.

create or replace function get_uom(p_uom text default null)
returns table(uom text, description text, decimals text, uom_type text)
language sql stable as $$
  select u.uom, u.description, u.decimals, u.uom_type from uom u
  where (p_uom is null or u.uom = upper(trim(p_uom))) and u.status = 'ACTIVE'
  order by u.uom
$$;

-- How many loose units one unit of each packing level of an item holds.
-- level 0 is the loose unit (packing = uom); a level holds pkg_qty of the level below.
-- A step of other procedures (grants.sql: no call name), which check the client.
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

-- How many loose units one unit of each packing of each of a client's items
-- holds, as one relation (the reads that convert many items join it rather
-- than asking per row); loose marks the loose unit (the packing that holds
-- itself). A step of other procedures (grants.sql: no call name).
create or replace function product_unit_factors(p_client text)
returns table(item_no text, packing text, factor numeric, loose boolean)
language sql stable as $$
  with recursive f(item_no, packing, factor, level) as (
    select u.item_no, u.packing, 1::numeric, 0
      from product_uom u where u.client = p_client and u.packing = u.uom
    union all
    select u.item_no, u.packing, u.pkg_qty * f.factor, f.level + 1
      from f join product_uom u on u.client = p_client and u.item_no = f.item_no and u.uom = f.packing
     where u.packing <> u.uom and f.level < 10
  )
  select distinct on (f.item_no, f.packing) f.item_no, f.packing, f.factor, f.level = 0 from f
   order by f.item_no, f.packing, f.level
$$;

-- The units of an item, largest first; without an item the units of all the
-- client's items; an item text holding "%" is a pattern.
create or replace function get_product_uom(p_client text, p_item text default null)
returns table(uom text, pkg_qty numeric, contains_uom text, factor numeric, item_no text)
language sql stable as $$
  select f.packing, f.pkg_qty, f.uom, f.factor, p.item_no
  from product_master p
  cross join lateral pickers_uom_factor(p.client, p.item_no) f
  where p.client = p_client and (select client_refusal(clean_key(p_client))) is null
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
  where l.level = 0 and (select client_refusal(clean_key(p_client))) is null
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
  from product_master p where p.client = p_client and p.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

-- An item's barcodes (client and item), or what one scanned barcode stands
-- for (client, no item, barcode). The first seven columns are the barcode list.
-- A typed code (client, no item, code) answers first the item of that code
-- when there is one, then the item whose barcode it is.
create or replace function get_product_barcode(p_client text, p_item text default null, p_barcode text default null)
returns table(barcode text, pack_uom text, unit_equivalent numeric, item_size text, item_color text,
              item_class text, remark text, item_no text, ctn_qty numeric, ctn_grade text)
language sql stable as $$
  select x.barcode, x.pack_uom, x.unit_equivalent, x.item_size, x.item_color, x.item_class, x.remark,
         x.item_no, x.ctn_qty, x.ctn_grade
  from (
    select p.item_no as barcode, null::text as pack_uom, null::numeric as unit_equivalent, null::text as item_size,
           null::text as item_color, null::text as item_class, null::text as remark, p.item_no, null::numeric as ctn_qty,
           null::text as ctn_grade, 0 as rank
    from product_master p
    where p_item is null and p_barcode is not null and p.client = p_client and p.item_no = trim(p_barcode)
    union all
    select b.barcode, b.pack_uom, b.unit_equivalent, b.item_size, b.item_color, b.item_class, b.remark,
           b.item_no, b.unit_equivalent, b.ctn_grade, 1
    from product_barcode b
    where b.client = p_client and b.status = 'ACTIVE'
      and (p_item is null or b.item_no = p_item)
      and (p_barcode is null or b.barcode = trim(p_barcode))
      and (p_item is not null or p_barcode is not null)
  ) x
  where (select client_refusal(clean_key(p_client))) is null
  order by x.rank, x.barcode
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
  where t.loose is not null and (select client_refusal(clean_key(p_client))) is null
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
  return query select r.*, null::numeric from refusal_row(client_refusal(clean_key(p_client)), coalesce(p_client, '')) r;
  if found then
    return;
  end if;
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
-- lists every status. Each item with its loose unit (item_loose_unit).
create or replace function item_code_help(p_mode text, p_client text, p_search text, p_status text default null,
                                          p_key text default null, p_user_id text default null)
returns table(item_no text, description text, status text, uom text, product_group text)
language sql stable as $$
  select p.item_no, p.description, p.status, lu.uom, p.product_group
  from product_master p cross join acting_item_scope() i
  left join item_loose_unit lu on lu.client = p.client and lu.item_no = p.item_no
  where p.client = p_client and (select client_refusal(clean_key(p_client))) is null
    and item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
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
  select p.item_no, p.description, p.status from product_master p cross join acting_item_scope() i
  where p.client = p_client and (select client_refusal(clean_key(p_client))) is null
    and item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
    and (p.item_no = p_item
         or p.item_no in (select b.item_no from product_barcode b where b.client = p_client and b.barcode = p_item))
  order by p.item_no = p_item desc
$$;

-- The whole item record as the product screen shows it: every value that
-- "product_master_update" and "product_master_update2" store comes back under
-- its own column (export_price and dealer_price each under its own name).
create or replace function get_product_info(p_client text, p_item text)
returns table(client text, item_no text, description text, product_class text, status text, default_grade text,
              billing_group text, max_stock numeric, reorder_level numeric, abc_classification text, abc_value text,
              item_version text, alternate_code text, substitute text, image_filename text, origin_country text,
              bonded_flag text, strict_ambiance_flag text, stack_factor numeric, pick_seq numeric, degree_fr numeric,
              degree_to numeric, nesting_factor numeric, net_weight numeric, dual_uom text, auto_zoning text,
              lot_no text, batch_no text, expiry_dt text, production_dt text, item_size text, item_color text,
              item_class text, weight_required text, dimensions text, supplier text, owner text, country_origin text,
              nonstandard_pack text, catch_weight_flag text, serial_no text, num_serial numeric, shelf_life numeric,
              expiry_prealert numeric, hs_code text, hs_code_region text, cycle_count_frequency numeric,
              currency text, pallet_config text, pick_tolerance text, brand text, product_group text, category text,
              sub_category text, sub_category_1 text, sub_category_2 text, sub_category_3 text, sub_category_4 text,
              sub_category_5 text, sample_size numeric, tolerance numeric, quarantine_day numeric,
              ex_work_price numeric, fob_price numeric, landed_price numeric, retail_price numeric,
              export_price numeric, dealer_price numeric, dg_flag text, un_code text, hazchem_code text,
              imo_class text, imo_label_file text, ship_packing text, humidity text, last_cycle_count date,
              create_date date, create_by text, last_update date, maker text)
language sql stable as $$
  select p.client, p.item_no, p.description, p.product_class, p.status, p.default_grade, p.billing_group,
         p.max_stock, p.reorder_level, p.abc_classification, p.abc_value, p.item_version, p.alternate_code,
         p.substitute, p.image_filename, p.origin_country, p.bonded_flag, p.strict_ambiance_flag, p.stack_factor,
         p.pick_seq, p.degree_fr, p.degree_to, p.nesting_factor, p.net_weight, p.dual_uom, p.auto_zoning,
         p.lot_no, p.batch_no, p.expiry_dt, p.production_dt, p.item_size, p.item_color, p.item_class,
         p.weight_required, p.dimensions, p.supplier, p.owner, p.country_origin, p.nonstandard_pack,
         p.catch_weight_flag, p.serial_no, p.num_serial, p.shelf_life, p.expiry_prealert, p.hs_code,
         p.hs_code_region, p.cycle_count_frequency, p.currency, p.pallet_config, p.pick_tolerance, p.brand,
         p.product_group, p.category, p.sub_category, p.sub_category_1, p.sub_category_2, p.sub_category_3,
         p.sub_category_4, p.sub_category_5, p.sample_size, p.tolerance, p.quarantine_day, p.ex_work_price,
         p.fob_price, p.landed_price, p.retail_price, p.export_price, p.dealer_price, p.dg_flag, p.un_code,
         p.hazchem_code, p.imo_class,
         coalesce(p.imo_label_file, (select g.param_value from parameter g
                                     where g.param_group = 'IMO CLASS' and g.param_code = p.imo_class)),
         p.ship_packing, p.humidity, p.last_cycle_count, p.created_at::date, p.created_by, p.updated_at::date,
         p.updated_by
  from product_master p where p.client = p_client and p.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

-- One field of an item; only the fields that screens read by name. The field
-- may be a list ("image_filename, image_filename, Description"): every name
-- must be one of the fields, and the first gives data_string. The picture
-- file name and the description always come beside it.
create or replace function product_field_get(p_client text, p_item text, p_field text)
returns table(data_string text, status text, image_filename text, "Description" text)
language plpgsql stable as $$
declare
  v_fields text[] := array(select lower(trim(f)) from unnest(string_to_array(coalesce(p_field, ''), ',')) f);
  v_field text := v_fields[1];
begin
  if cardinality(v_fields) = 0
     or exists (select 1 from unnest(v_fields) f
                 where f not in ('status', 'description', 'product_class', 'default_grade', 'serial_no', 'brand',
                                 'product_group', 'currency', 'substitute', 'image_filename'))
     or client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query execute format('select p.%I::text, p.status, p.image_filename, p.description from product_master p '
                              'where p.client = $1 and p.item_no = $2', v_field) using p_client, p_item;
end $$;

create or replace function product_description_get(p_client text, p_item text)
returns table(description text)
language sql stable as $$
  select p.description from product_master p where p.client = p_client and p.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function serial_flag_check(p_client text, p_item text)
returns table(serial_no text)
language sql stable as $$
  select p.serial_no from product_master p where p.client = p_client and p.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

-- The sizes, colours or classes of an item.
create or replace function item_attribute_get(p_client text, p_item text, p_kind text)
returns table(attribute_value text)
language sql stable as $$
  select a.attribute_value from item_attribute a
  where a.client = p_client and a.item_no = p_item and a.attribute_kind = upper(trim(p_kind))
    and (select client_refusal(clean_key(p_client))) is null
  order by a.seq_no, a.attribute_value
$$;
