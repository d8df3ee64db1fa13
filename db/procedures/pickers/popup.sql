-- The lookup popup's general query and the lookup types served through it.

-- The general query: the rows of a lookup type for its options 1 to 15, as
-- text in the column order of the type's procedure (col_1 the code, col_2 its
-- description), at most 500 rows. The type's procedure is the one registered in
-- popup_help_query; it must be an existing procedure of this schema taking
-- 15 text arguments. An unregistered type answers no row.
create or replace function frmpopuphelp_grid_get(
  p_type text, p1 text default null, p2 text default null, p3 text default null, p4 text default null,
  p5 text default null, p6 text default null, p7 text default null, p8 text default null, p9 text default null,
  p10 text default null, p11 text default null, p12 text default null, p13 text default null,
  p14 text default null, p15 text default null)
returns table(col_1 text, col_2 text, col_3 text, col_4 text, col_5 text, col_6 text, col_7 text, col_8 text,
              col_9 text, col_10 text, col_11 text, col_12 text, col_13 text, col_14 text, col_15 text,
              col_16 text, col_17 text, col_18 text, col_19 text, col_20 text)
language plpgsql stable as $$
declare
  v_proc text;
begin
  select q.proc_name into v_proc from popup_help_query q where q.lookup_type = upper(trim(p_type));
  if v_proc is null or v_proc !~ '^[a-z_][a-z0-9_]*$' then
    return;
  end if;
  if not exists (select 1 from pg_proc p where p.pronamespace = 'public'::regnamespace and p.proname = v_proc
                 and p.pronargs = 15) then
    return;
  end if;
  -- Each row becomes its values in column order (json keeps the order), spread over the 20 columns.
  return query execute format(
    'select a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15], '
    '       a[16], a[17], a[18], a[19], a[20] '
    'from (select array(select j.value from json_each_text(row_to_json(t)) j) as a '
    '      from (select * from %I($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15) limit 500) t) x', v_proc)
    using p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15;
end $$;

-- "COMPANY": option 1 the pattern.
create or replace function popup_company_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(company text, company_name text, status text)
language sql stable as $$
  select c.company, c.company_name, c.status from company c
  where c.company ilike pickers_pattern(p1) and c.status <> 'INACTIVE'
  order by c.company
$$;

-- "COMPANY CLIENT": the clients of company p1 matching p2 that the acting
-- user may work on. The lookups of one client's codes below answer nothing
-- for a client the acting user may not work on.
create or replace function popup_company_client_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(client text, client_name text, status text)
language sql stable as $$
  select c.client, c.client_name, c.status from client_master c
  where c.company = p1 and c.client ilike pickers_pattern(p2) and c.status <> 'INACTIVE'
    and c.client in (select ac from acting_clients() ac)
  order by c.client
$$;

-- "CUSTOMER": client p1, pattern p2, search field p3 ("CODE" or "NAME").
create or replace function popup_customer_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(customer text, customer_name text, town text, status text)
language sql stable as $$
  select m.customer, m.customer_name, m.town, m.status from customer_master m
  where m.client = p1 and (select client_refusal(clean_key(p1))) is null
    and case when upper(coalesce(p3, 'CODE')) = 'NAME' then m.customer_name ilike pickers_pattern(p2)
             else m.customer ilike pickers_pattern(p2) end
  order by case when upper(coalesce(p3, 'CODE')) = 'NAME' then m.customer_name end, m.customer
$$;

-- "SUPPLIER": client p1, pattern p2, status p3 (none: every status).
create or replace function popup_supplier_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(supplier text, supplier_name text, status text)
language sql stable as $$
  select s.supplier, s.supplier_name, s.status from supplier_master s
  where s.client = p1 and s.supplier ilike pickers_pattern(p2) and (p3 is null or s.status = upper(p3))
    and (select client_refusal(clean_key(p1))) is null
  order by s.supplier
$$;

-- "PARAMETER": group p1, code text p2 (a prefix).
create or replace function popup_parameter_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(param_code text, param_desc text, param_value text)
language sql stable as $$
  select p.param_code, p.param_desc, p.param_value from parameter p
  where p.param_group = upper(trim(p1)) and p.active_flag = 'Y' and p.param_code ilike pickers_pattern(p2)
  order by p.param_code
$$;

-- "PARAMETERSORTED": the codes of group p1 in their sequence.
create or replace function popup_parametersorted_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(param_code text, param_desc text, param_value text)
language sql stable as $$
  select p.param_code, p.param_desc, p.param_value from parameter p
  where p.param_group = upper(trim(p1)) and p.active_flag = 'Y' and p.param_code ilike pickers_pattern(p2)
  order by p.seq_no, p.param_code
$$;

-- "COUNTRY_STATE": country p1, state text p2.
create or replace function popup_country_state_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(state_code text, state_name text)
language sql stable as $$
  select s.state_code, s.state_name from country_state s
  where s.country = upper(trim(p1)) and s.state_code ilike pickers_pattern(p2)
  order by s.state_code
$$;

-- "WHSE_ZONE": warehouse p1, zone text p2. Without a warehouse (the product
-- screen's zoning) the storage zones of every warehouse, one row per zone
-- code: p2 "Y" keeps the zones whose temperature range holds the item's
-- range p3 to p4 (strict ambiance); only the zones of the warehouses open to
-- the acting user's group.
create or replace function popup_whse_zone_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(zone text, description text, zone_type text)
language sql stable as $$
  select z.zone, z.description, z.zone_type from zone z
  where coalesce(trim(p1), '') <> '' and z.warehouse = p1 and z.zone ilike pickers_pattern(p2)
  union all
  select d.zone, d.description, d.zone_type
  from (select distinct on (z.zone) z.zone, z.description, z.zone_type, z.degree_from, z.degree_to
        from zone z where z.status = 'ACTIVE' and z.warehouse in (select aw from acting_warehouses() aw)
        order by z.zone, z.warehouse) d
  where coalesce(trim(p1), '') = ''
    and (coalesce(upper(trim(p2)), 'N') <> 'Y'
         or (d.degree_from is not null and d.degree_to is not null
             and case when trim(coalesce(p3, '')) ~ '^[+-]?[0-9]+([.][0-9]*)?$' then trim(p3)::numeric end >= d.degree_from
             and case when trim(coalesce(p4, '')) ~ '^[+-]?[0-9]+([.][0-9]*)?$' then trim(p4)::numeric end <= d.degree_to))
  order by 1
$$;

-- "WAREHOUSE": the active warehouses (facilities of type "WAREHOUSE") open to
-- the acting user's group.
create or replace function popup_warehouse_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(warehouse text, description text)
language sql stable as $$
  select w.warehouse, w.description from warehouse w
  where w.status = 'ACTIVE' and w.facility_type = 'WAREHOUSE' and w.warehouse in (select aw from acting_warehouses() aw)
  order by w.warehouse
$$;

-- "CLT_LOCATION": warehouse p1, location text p2, client p3: the locations
-- holding the client's stock (without a client: any stock of the clients the
-- acting user may work on), of the items its group may work with.
-- The user's access is read once (acting_client_scope, then the group's
-- brand and product group limits); a user limited in none of clients,
-- brands and product groups reads the locations and their stock and nothing
-- more. Otherwise each client once (its grant by key), and each brand and
-- product group of the items once (among the grants, item_access_open), not
-- once a stock row, and the stock of the few refused left out. A blank
-- pattern (every location) is no pattern to test on each location. The
-- server does not compile the query (jit): its estimate for a warehouse of
-- 50,000 stocked locations passed the threshold, and compiling took longer
-- than the read (2.7 s against 0.35 s at 10x data for a limited group).
-- The query is planned for its warehouse, pattern and client on every call
-- (plan_cache_mode): after five calls the server kept a plan made for no
-- value in particular, which guessed a few hundred locations and looked a
-- warehouse's 100,000 up in the stock one by one (255-420 ms at 10x
-- data against 110-160 ms planned for the warehouse; planning takes well
-- under a millisecond).
create or replace function popup_clt_location_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(location text, zone text, status text, qty numeric)
language plpgsql stable set jit = off set plan_cache_mode = force_custom_plan as $$
#variable_conflict use_column
declare
  v_scope record;
  v_group text;
  v_every_client boolean;
  v_every_brand boolean;
  v_every_product_group boolean;
  v_pattern text := pickers_pattern(p2);
begin
  v_scope := acting_client_scope();
  v_group := v_scope.user_group;
  if v_group is null then
    return;
  end if;
  v_every_client := v_scope.every_client;
  v_every_brand := not group_access_limited(v_group, 'BRAND');
  v_every_product_group := not group_access_limited(v_group, 'PRODUCT GROUP');
  -- (The refused clients among the client records, and the refused items
  -- among the item records by their distinct brands and product groups:
  -- every stock row names a client and an item that are there (their
  -- keys), and a warehouse's stock is many times its clients' catalogue;
  -- a blank brand or product group matched as itself, hashed.)
  return query
    with refused_client as materialized (
      select c.client from client_master c
       where not v_every_client and (p3 is null or c.client = p3)
         and not (trim(c.client) <> ''
                  and exists (select 1 from user_group_access_control a
                               where a.groupid = v_group and a.access_kind = 'CLIENT' and a.grant_flag = 'Y'
                                 and a.code = trim(c.client)))
    ), refused_class as materialized (
      select k.brand, k.product_group
        from (select distinct m.brand, m.product_group from product_master m
               where not (v_every_brand and v_every_product_group) and (p3 is null or m.client = p3)) k
       where not item_access_open(v_group, v_every_brand, v_every_product_group, k.brand, k.product_group)
    ), refused_item as materialized (
      select m.client, m.item_no from refused_class k
        join product_master m on coalesce(m.brand, chr(1)) = coalesce(k.brand, chr(1))
                             and coalesce(m.product_group, chr(1)) = coalesce(k.product_group, chr(1))
       where p3 is null or m.client = p3
    )
    select l.location, l.zone, l.status, sum(s.qty) from location l
    join stock s on s.warehouse = l.warehouse and s.location = l.location and s.qty > 0
    where l.warehouse = p1 and (v_pattern = '%' or l.location ilike v_pattern) and (p3 is null or s.client = p3)
      and not exists (select 1 from refused_client f where f.client = s.client)
      and not exists (select 1 from refused_item f where f.client = s.client and f.item_no = s.item_no)
    group by l.location, l.zone, l.status
    order by l.location;
end $$;

-- "TIME_INTERVAL": the times of a day by half hours.
create or replace function popup_time_interval_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(time_text text)
language sql immutable as $$
  select to_char(time '00:00' + make_interval(mins => 30 * g), 'HH24:MI') from generate_series(0, 47) g order by g
$$;

-- "GROUP_ITEM": client p1, item text p2, product group p3.
create or replace function popup_group_item_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(item_no text, description text, product_group text)
language sql stable as $$
  select p.item_no, p.description, p.product_group from product_master p cross join acting_item_scope() i
  where p.client = p1 and p.item_no ilike pickers_pattern(p2) and (p3 is null or p.product_group = p3)
    and item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
    and (select client_refusal(clean_key(p1))) is null
  order by p.item_no
$$;

-- "SUBSTITUTE": client p1, item p2 (a trailing "%" of the search is ignored):
-- the item's substitute and the items that name it as theirs.
create or replace function popup_substitute_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(item_no text, description text)
language sql stable as $$
  select s.item_no, s.description from product_master s
  where s.client = p1 and (select client_refusal(clean_key(p1))) is null
    and (s.item_no = (select p.substitute from product_master p where p.client = p1 and p.item_no = rtrim(p2, '%'))
         or s.substitute = rtrim(p2, '%'))
  order by s.item_no
$$;

-- "ORDER_TYPE": document type p1.
create or replace function popup_order_type_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(order_type text, description text)
language sql stable as $$
  select o.order_type, o.description from order_type o
  where o.doc_type = upper(trim(p1)) and o.order_type ilike pickers_pattern(p2)
  order by o.seq_no, o.order_type
$$;

-- "DELIVER_TO": client p1, customer p2, delivery text p3.
create or replace function popup_deliver_to_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(delivery text, delivery_name text, town text)
language sql stable as $$
  select d.delivery, d.delivery_name, d.town from customer_delivery d
  where d.client = p1 and d.customer = p2 and d.delivery ilike pickers_pattern(p3) and d.status <> 'INACTIVE'
    and (select client_refusal(clean_key(p1))) is null
  order by d.delivery
$$;

-- "PALLET_NUM": the screens send client p1, warehouse p2, pallet text p3
-- and location p4; the pallets in stock matching the text in the warehouse
-- (blank: every warehouse the user's group may work in).
create or replace function popup_pallet_num_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(pallet text, location text, client text, status text)
language sql stable as $$
  select m.pallet, m.location, m.client, m.status from get_matching_pallet(nullif(trim(p2), ''), p3) m
$$;

-- "STOCK LOCATION": client p1, item p2, warehouse p3: where the item is kept.
create or replace function popup_stock_location_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(location text, warehouse text, qty numeric)
language sql stable as $$
  select s.location, s.warehouse, sum(s.qty) from stock s
  where s.client = p1 and s.item_no = rtrim(p2, '%') and (p3 is null or s.warehouse = p3)
    and s.qty > 0 and s.location is not null and (select client_refusal(clean_key(p1))) is null
    and (select item_access_refusal(p1, rtrim(p2, '%'))) is null
    and s.warehouse in (select aw from acting_warehouses() aw)
  group by s.location, s.warehouse
  order by s.warehouse, s.location
$$;

-- "STOCK_OWNER": client p1, owner text p2.
create or replace function popup_stock_owner_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(stock_owner text, owner_name text)
language sql stable as $$
  select o.stock_owner, o.owner_name from client_stockowner o
  where o.client = p1 and o.stock_owner ilike pickers_pattern(p2) and (select client_refusal(clean_key(p1))) is null
  order by o.stock_owner
$$;
