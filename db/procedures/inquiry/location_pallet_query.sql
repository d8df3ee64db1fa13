-- The location and pallet query, the location picker and the item image
-- browser: reads only. Stock, pallets and movements are answered only for
-- the clients the acting user's group may see (acting_clients), and only in
-- warehouses open to the group (its "WAREHOUSE" list, when it has one).

-- True when the acting user's group may see the warehouse: the group was
-- never limited to warehouses, or the warehouse is granted to it (as
-- user_access_check reads the group's rights, read here in the statement that
-- asks, not through a call). plpgsql, its plan kept: as a sql function
-- with a sub-select it was planned again in every query that asked.
create or replace function inquiry_warehouse_visible(p_warehouse text)
returns boolean
language plpgsql stable as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_user text;
begin
  if v_whse is null then
    return false;
  end if;
  v_user := acting_user();
  return exists (select 1 from user_profile u
                  where u.user_id = v_user and u.disable_flag <> 'Y'
                    and group_access_open(u.user_group, 'WAREHOUSE', v_whse));
end $$;

-- The percentage of a capacity that a count takes (null for no capacity).
create or replace function inquiry_percent(p_count numeric, p_capacity numeric)
returns numeric
language sql immutable as $$
  select case when coalesce(p_capacity, 0) <= 0 then null else round(100 * coalesce(p_count, 0) / p_capacity, 0) end
$$;

-- The locations of a warehouse's aisle (and zone: none or "All Zones" for
-- every zone) with their use: pallets against the pallet capacity, items
-- against the items a location may mix; then the status and zone. The use
-- counts every client's stock: it is the location's, not a client's; picked
-- pallets waiting for despatch are not stored in it.
create or replace function get_whse_location_status(p_warehouse text, p_zone text default null,
                                                    p_aisle text default null, p_grid_key text default null)
returns table("Location" text, pallet_used numeric, item_used numeric, "Status" text, "Zone" text,
              "Pallets" bigint)
language plpgsql stable as $$
declare
  v_zone text := nullif(clean_key(p_zone), 'ALL ZONES');
begin
  if not inquiry_warehouse_visible(p_warehouse) then
    return;
  end if;
  -- Planned for the values given, so that one aisle reads its own locations
  -- only; the pallets and items of the places shown counted in one pass over
  -- their stock, not place by place.
  return query execute
    'with l as (select l.warehouse, l.location, l.pallet_unit, l.multi_sku, l.status, l.zone
                  from location l
                 where l.warehouse = $1'
    || case when v_zone is null then '' else ' and l.zone = $2' end
    || case when clean_key(p_aisle) is null then '' else ' and l.aisle = $3' end
    || '),
          u as (select s.location, count(distinct s.pallet_no) filter (where s.stock_status <> ''PICKED'') as pallets,
                       count(distinct (s.client, s.item_no)) as items
                  from stock s
                 where s.warehouse = $1 and s.qty > 0 and s.location in (select l.location from l)
                 group by s.location)
     select l.location, inquiry_percent(coalesce(u.pallets, 0), l.pallet_unit),
            inquiry_percent(coalesce(u.items, 0), l.multi_sku), l.status, l.zone, coalesce(u.pallets, 0)
       from l left join u on u.location = l.location
      order by l.location'
    using clean_key(p_warehouse), v_zone, clean_key(p_aisle);
end $$;

-- The zones of a warehouse in which the client works: every active zone of a
-- warehouse the client is kept in, for a client the user's group may see.
create or replace function zone_client_warehouse_get(p_client text, p_warehouse text)
returns table("Zone" text, "Description" text)
language sql stable as $$
  select z.zone, z.description
    from zone z
   where z.warehouse = clean_key(p_warehouse) and z.status = 'ACTIVE'
     and inquiry_warehouse_visible(p_warehouse)
     and exists (select 1 from client_warehouse cw
                  where cw.client = clean_key(p_client) and cw.warehouse = z.warehouse
                    and cw.client in (select ac from acting_clients(clean_key(p_client)) ac))
   order by z.zone
$$;

-- The stock held in a location, by client and item; "ALL" (or none) for every
-- client the user may see.
create or replace function rpt_location_status_attribute(p_warehouse text, p_location text, p_client text default null)
returns table("Client" text, "Item_No" text, qty_avail numeric, "Grade" text, "Description" text, "Pallet" text)
language sql stable as $$
  select s.client, s.item_no, sum(case when s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id) then s.qty - s.qty_reserved else 0 end), s.grade,
         max(p.description), pallet_shown(s.pallet_no)
    from stock s
    join product_master p on p.client = s.client and p.item_no = s.item_no
   where s.warehouse = clean_key(p_warehouse) and s.location = clean_key(p_location) and s.qty > 0
     and inquiry_warehouse_visible(p_warehouse)
     and s.client in (select ac from acting_clients(case when clean_key(p_client) in ('ALL', 'ALL CLIENTS') then null
                                                 else clean_key(p_client) end) ac)
   group by s.client, s.item_no, s.grade, s.pallet_no
   order by s.client, s.item_no, s.grade, s.pallet_no
$$;

-- The location status query: the locations matching the pattern ("%" for
-- every one) that the usage ("ALL", "OCCUPIED", "EMPTY", "PICKFACE") and the
-- status (none for every status) allow, one row per stock record of a client
-- the user may see, or one row for a location without such stock. Only
-- stock in status AVAIL is available; the pallet use counts the pallets
-- stored in the location, not those picked onto it for despatch.
create or replace function gridbox_location_attribute_get(p_grid_key text, p_warehouse text, p_location text default null,
                                                          p_usage text default null, p_status text default null)
returns table("Location" text, "Status" text, "Zone" text, pallet_used numeric, "Pallet" text, "Client" text,
              "Item_No" text, "Description" text, "Grade" text, "Qty" numeric, qty_avail numeric, "Lot_No" text,
              "Batch_No" text, expiry_date date, stock_status text)
language plpgsql stable as $$
begin
  if not inquiry_warehouse_visible(p_warehouse) then
    return;
  end if;
  -- Planned for the values given, so that a location prefix (one aisle)
  -- reads its own locations through the prefix index.
  return query execute
    'with shown as (
       select l.warehouse, l.location, l.status, l.zone, l.pallet_unit, l.storage
         from location l
        where l.warehouse = $1 and l.location like $2 and ($3::text is null or l.status = $3)
     ),
     held as (
       select s.location, count(distinct s.pallet_no) filter (where s.stock_status <> ''PICKED'') as pallets
         from stock s
        where s.warehouse = $1 and s.qty > 0 and s.location in (select h.location from shown h)
        group by s.location
     ),
     loc as (
       select h.warehouse, h.location, h.status, h.zone, h.pallet_unit, h.storage, coalesce(p.pallets, 0) as pallets,
              p.location is not null as held
         from shown h left join held p on p.location = h.location
     )
     select u.location, u.status, u.zone, inquiry_percent(u.pallets, u.pallet_unit), pallet_shown(s.pallet_no), s.client,
            s.item_no, p.description, s.grade, s.qty,
            case when s.stock_status = ''AVAIL'' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id) then s.qty - s.qty_reserved else 0 end, s.lot_no, s.batch_no, s.expiry_date,
            s.stock_status
       from loc u
       left join stock s on s.warehouse = u.warehouse and s.location = u.location and s.qty > 0
                        and s.client in (select ac from acting_clients() ac)
       left join product_master p on p.client = s.client and p.item_no = s.item_no
      where case $4
              when ''OCCUPIED'' then u.held
              when ''EMPTY'' then not u.held
              when ''PICKFACE'' then u.storage = ''PICKFACE''
                                   or exists (select 1 from product_pickface f
                                               where f.warehouse = u.warehouse and f.location = u.location)
              else true end
      order by u.location, s.pallet_no, s.item_no, s.stock_id'
    using clean_key(p_warehouse), coalesce(upper(nullif(trim(p_location), '')), '%'), clean_key(p_status),
          coalesce(clean_key(p_usage), 'ALL');
end $$;

-- The stock records on a pallet (the ID as stored, with its suffix).
create or replace function gridbox_warehouse_pallet_get(p_grid_key text, p_warehouse text, p_pallet text)
returns table("Location" text, "Pallet" text, "Client" text, "Item_No" text, "Description" text, "Grade" text,
              "Qty" numeric, qty_reserved numeric, stock_status text, "Lot_No" text, "Batch_No" text,
              expiry_date date, received_at date, "Warehouse" text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  -- (the warehouse's check once for the call, not once for each row)
  v_visible boolean := clean_key(p_warehouse) is null or inquiry_warehouse_visible(p_warehouse);
begin
  -- (plpgsql: its statement's plan is kept between calls.)
  return query
  select s.location, pallet_shown(s.pallet_no), s.client, s.item_no, p.description, s.grade, s.qty, s.qty_reserved,
         s.stock_status, s.lot_no, s.batch_no, s.expiry_date, s.received_at::date, s.warehouse
    from stock s
    join product_master p on p.client = s.client and p.item_no = s.item_no
   where v_visible and s.pallet_no = upper(trim(p_pallet)) and s.qty > 0
     and (clean_key(p_warehouse) is null or s.warehouse = clean_key(p_warehouse))
     and exists (select from acting_clients(s.client) ac)
   order by s.location, s.item_no, s.stock_id;
end $$;

-- The movements of a pallet (the ID as stored, with its suffix) or of a
-- location between two dates (the end date excluded): the stock
-- transactions (receipts, picks, adjustments) and the moves between
-- locations and pallets, by date ("DATE") or by item ("ITEM").
create or replace function gridbox_movements_history_get(p_grid_key text, p_sort text, p_warehouse text,
                                                         p_pallet text default null, p_location text default null,
                                                         p_start date default null, p_end date default null)
returns table(moved_at timestamptz, move_type text, doc_no text, "Client" text, "Item_No" text, "Description" text,
              "Location" text, "Pallet" text, "Grade" text, "Lot_No" text, "Qty" numeric, moved_by text)
language sql stable as $$
  with keys as (
    select clean_key(p_warehouse) as whse, upper(nullif(trim(p_pallet), '')) as pallet,
           clean_key(p_location) as loc
  ), moves as (
    select t.created_at as at, t.trans_type as kind, t.doc_no, t.client, t.item_no, t.location,
           pallet_shown(t.pallet_no) as pallet_no,
           t.grade, t.lot_no, t.qty, t.created_by
      from stock_transaction t, keys k
     where t.warehouse = k.whse
       and ((k.pallet is not null and t.pallet_no = k.pallet)
            or (k.pallet is null and k.loc is not null and t.location = k.loc
                and (p_start is null or t.created_at >= p_start) and (p_end is null or t.created_at < p_end)))
    union all
    select m.moved_at, m.move_type, m.doc_ref, m.client, m.item_no,
           case when m.location_after is not distinct from m.location_before then m.location_after
                else coalesce(m.location_before, '') || ' > ' || coalesce(m.location_after, '') end,
           case when m.pallet_after is not distinct from m.pallet_before then pallet_shown(m.pallet_after)
                else coalesce(pallet_shown(m.pallet_before), '') || ' > ' || coalesce(pallet_shown(m.pallet_after), '') end,
           m.grade_after, m.record_after ->> 'lot_no',
           -- a move of the whole record shows what moved, a change of quantity the change
           case when m.qty_after = m.qty_before then m.qty_after else m.qty_after - m.qty_before end, m.moved_by
      from stock_movement m, keys k
     where (k.pallet is not null and ((m.warehouse_after = k.whse and m.pallet_after = k.pallet)
                                      or (m.warehouse_before = k.whse and m.pallet_before = k.pallet)))
        or (k.pallet is null and k.loc is not null
            and ((m.warehouse_after = k.whse and m.location_after = k.loc)
                 or (m.warehouse_before = k.whse and m.location_before = k.loc))
            and (p_start is null or m.moved_at >= p_start) and (p_end is null or m.moved_at < p_end))
  )
  select mv.at, mv.kind, mv.doc_no, mv.client, mv.item_no, p.description, mv.location,
         mv.pallet_no, mv.grade, mv.lot_no, mv.qty, mv.created_by
    from moves mv
    left join product_master p on p.client = mv.client and p.item_no = mv.item_no
   where mv.client in (select ac from acting_clients() ac) and inquiry_warehouse_visible(p_warehouse)
   order by case when clean_key(p_sort) = 'ITEM' then mv.item_no end, mv.at, mv.item_no
$$;

-- The item image browser's lists, one level at a time: brands, product groups
-- of the brand, categories of both, items of all three ("All Brands", "All
-- Groups", "All Categories" or none for any); with the image flag "Y" only
-- items that have a picture. Only for a client the user's group may see.
create or replace function get_treeview_product(p_level text, p_client text, p_user text default null,
                                                p_image_flag text default null, p_brand text default null,
                                                p_group text default null, p_category text default null)
returns table(code text, "Description" text)
language sql stable as $$
  with items as (
    select p.item_no, p.description, p.brand, p.product_group, p.category
      from product_master p
     where p.client = clean_key(p_client)
       and p.client in (select ac from acting_clients(clean_key(p_client)) ac)
       and (clean_key(p_image_flag) is distinct from 'Y' or nullif(trim(p.image_filename), '') is not null)
  ), chosen as (
    select i.* from items i
     where (clean_key(p_brand) is null or clean_key(p_brand) = 'ALL BRANDS' or i.brand = trim(p_brand))
  )
  select x.code, x.description from (
    select distinct i.brand as code, null::text as description from items i
     where clean_key(p_level) = 'QRYIMAGE_BRAND' and i.brand is not null
    union
    select distinct c.product_group, null from chosen c
     where clean_key(p_level) = 'QRYIMAGE_PGROUP' and c.product_group is not null
    union
    select distinct c.category, null from chosen c
     where clean_key(p_level) = 'QRYIMAGE_CATEGORY' and c.category is not null
       and (clean_key(p_group) is null or clean_key(p_group) = 'ALL GROUPS' or c.product_group = trim(p_group))
    union
    select c.item_no, c.description from chosen c
     where clean_key(p_level) = 'QRYIMAGE_ITEM'
       and (clean_key(p_group) is null or clean_key(p_group) = 'ALL GROUPS' or c.product_group = trim(p_group))
       and (clean_key(p_category) is null or clean_key(p_category) = 'ALL CATEGORIES' or c.category = trim(p_category))
  ) x
  order by x.code
$$;

-- The location history report: the movements of a location between two
-- dates given as "yyyy-MM-dd" (the end day included), or with a pallet (the
-- ID as stored, with its suffix) every movement of that pallet.
drop function if exists rpt_location_history(text, text, text, text, text);
create or replace function rpt_location_history(p_warehouse text, p_location text, p_start text default null,
                                                p_end text default null, p_sort text default null,
                                                p_pallet text default null)
returns table(moved_at timestamptz, move_type text, doc_no text, client text, item_no text, description text,
              location text, pallet text, grade text, lot_no text, qty numeric, moved_by text, uom text)
language sql stable as $$
  -- Each quantity with its item's loose unit (item_loose_unit), in the
  -- history's own order.
  select g.moved_at, g.move_type, g.doc_no, g."Client", g."Item_No", g."Description", g."Location", g."Pallet",
         g."Grade", g."Lot_No", g."Qty", g.moved_by, lu.uom
    from gridbox_movements_history_get('MVHIST1', p_sort, p_warehouse, p_pallet, p_location,
                                       to_date(nullif(trim(p_start), ''), 'YYYY-MM-DD'),
                                       to_date(nullif(trim(p_end), ''), 'YYYY-MM-DD') + 1) with ordinality g
    left join item_loose_unit lu on lu.client = g."Client" and lu.item_no = g."Item_No"
   order by g.ordinality
$$;

-- The location detail report: the locations of a warehouse (one location or
-- pattern in the sixth parameter) by usage and status, with their stock; with
-- a pallet (the ID as stored, with its suffix) only that pallet's stock in the
-- locations it stands in.
drop function if exists rpt_warehouse_location_detail(text, text, text, text, text, text);
create or replace function rpt_warehouse_location_detail(p_warehouse text, p_client text default null,
                                                         p_usage text default null, p_status text default null,
                                                         p_unused text default null, p_location text default null,
                                                         p_pallet text default null)
returns table(location text, status text, zone text, pallet_used numeric, pallet text, client text, item_no text,
              description text, grade text, qty numeric, qty_avail numeric, lot_no text, batch_no text,
              expiry_date date, stock_status text, uom text)
language sql stable as $$
  -- Each quantity with its item's loose unit (item_loose_unit), the rows in
  -- the order the location read answers them.
  with x as (
    select g.*, ''::text as at_location
      from gridbox_location_attribute_get('LOCSTK1', p_warehouse,
                                          case when nullif(trim(p_location), '') is null then '%'
                                               when strpos(p_location, '%') > 0 then trim(p_location)
                                               else trim(p_location) || '%' end,
                                          p_usage, p_status) with ordinality g
     where nullif(trim(p_pallet), '') is null
    union all
    select g.*, l.location from (select distinct s.location from stock s
                      where s.warehouse = clean_key(p_warehouse) and s.pallet_no = upper(trim(p_pallet)) and s.qty > 0) l
         cross join lateral gridbox_location_attribute_get('LOCSTK1', p_warehouse, l.location, p_usage, p_status)
                            with ordinality g
     where nullif(trim(p_pallet), '') is not null
       and g."Location" = l.location and g."Pallet" = pallet_shown(upper(trim(p_pallet)))
  )
  select x."Location", x."Status", x."Zone", x.pallet_used, x."Pallet", x."Client", x."Item_No", x."Description",
         x."Grade", x."Qty", x.qty_avail, x."Lot_No", x."Batch_No", x.expiry_date, x.stock_status, lu.uom
    from x left join item_loose_unit lu on lu.client = x."Client" and lu.item_no = x."Item_No"
   order by x.at_location, x.ordinality
$$;
