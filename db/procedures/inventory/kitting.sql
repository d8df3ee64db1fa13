-- Kitting: bills of materials, kit orders (component requirement, transfer
-- tasks to the kitting station, completed kits posted to stock) and
-- dekitting. Stock moves write the movement journal with type "K" and the
-- order number as reference; every change is all or nothing.
-- Stock frozen by an open stock count (stock_frozen) is never taken
-- nor counted as free at the station.

-- The set cost of a bill: quantity x unit cost over its lines.
create or replace function kitting_set_cost(p_client text, p_setcode text)
returns numeric
language sql stable as $$
  select coalesce(sum(d.qty * d.unit_cost), 0) from bom_detail d where d.client = p_client and d.setcode = p_setcode
$$;

-- Stores the set cost computed from the lines when it differs from the stored one.
create or replace function kitting_store_set_cost(p_client text, p_setcode text)
returns numeric
language plpgsql as $$
declare
  v_cost numeric := kitting_set_cost(p_client, p_setcode);
begin
  update bom_master b set standard_cost = v_cost, updated_by = acting_user(), updated_at = now()
   where b.client = p_client and b.setcode = p_setcode and b.standard_cost is distinct from v_cost;
  return v_cost;
end $$;

-- A number as the lists show it: without trailing zeros.
create or replace function kitting_qty_text(p_qty numeric)
returns text
language sql immutable as $$ select trim_scale(p_qty)::text $$;

-- The component lines of a set code.
create or replace function get_bom_detail(p_client text, p_setcode text)
returns table("Item_No" text, "UOM" text, "Qty" numeric, unit_cost numeric, maker text, "Last_Update" date,
              item_description text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select d.item_no, d.uom, d.qty, d.unit_cost, coalesce(d.updated_by, d.created_by),
         coalesce(d.updated_at, d.created_at)::date, p.description
    from bom_detail d
    left join product_master p on p.client = d.client and p.item_no = d.item_no
   where d.client = v_client and d.setcode = clean_key(p_setcode)
   order by d.line_no;
end $$;

-- Stores the set cost of a bill. The cost is the database's own sum over the
-- lines (the figure sent is not trusted); nothing is written when it is
-- already stored.
create or replace function update_bom_cost(p_client text, p_setcode text, p_cost numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_set    text := clean_key(p_setcode);
  v_cost   numeric;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuBOMmaterial'), coalesce(p_client, ''));
  if found then return; end if;
  if not exists (select 1 from bom_master b where b.client = v_client and b.setcode = v_set) then
    return query select * from status_row(-1, 'Error! Bill of materials not found.', coalesce(v_set, '')); return;
  end if;
  v_cost := kitting_store_set_cost(v_client, v_set);
  return query select * from status_row(0, 'Set cost ' || kitting_qty_text(v_cost) || '.', v_set);
end $$;

-- Saves the master of a bill of materials (new or changed). The set cost is
-- kept from the lines, never sent.
create or replace function update_bom_master(p_client text, p_setcode text, p_version text, p_description text,
                                             p_status text, p_currency text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_set    text := clean_key(p_setcode);
  v_status text := coalesce(clean_key(p_status), 'INACTIVE');
  v_cur    text := clean_key(p_currency);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuBOMmaterial'), coalesce(p_client, ''));
  if found then return; end if;
  if v_set is null or not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_set) then
    return query select * from status_row(-1, 'Error! Invalid set code.', coalesce(v_set, '')); return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = 'PRODUCT STATUS' and p.param_code = v_status)
     and v_status not in ('ACTIVE', 'INACTIVE') then
    return query select * from status_row(-1, 'Error! Invalid status.', v_status); return;
  end if;
  if v_cur is not null and not exists (select 1 from parameter p where p.param_group = 'CURRENCY' and p.param_code = v_cur) then
    return query select * from status_row(-1, 'Error! Invalid currency.', v_cur); return;
  end if;
  -- Its components' unit costs are in its currency: another one is refused,
  -- not relabelled over them.
  perform 1 from bom_master b where b.client = v_client and b.setcode = v_set for update;
  return query select * from refusal_row(
    (select currency_change_refusal('bill of materials ' || v_set, b.currency, v_cur,
                                    exists (select 1 from bom_detail d where d.client = b.client and d.setcode = b.setcode))
       from bom_master b where b.client = v_client and b.setcode = v_set),
    'Remove its components first to change the currency.');
  if found then return; end if;
  insert into bom_master as b (client, setcode, description, version, status, currency, created_by)
  values (v_client, v_set, clean_text(p_description), clean_text(p_version), v_status, v_cur, acting_user())
  on conflict (client, setcode) do update
     set description = excluded.description, version = excluded.version, status = excluded.status,
         currency = excluded.currency, updated_by = acting_user(), updated_at = now();
  perform kitting_store_set_cost(v_client, v_set);
  return query select * from status_row(0, 'Bill of materials ' || v_set || ' saved.', '');
end $$;

-- Saves one component line of a bill (added, or changed when the component
-- is already on it) and keeps the set cost.
create or replace function update_bom_detail(p_client text, p_setcode text, p_version text, p_item text, p_uom text,
                                             p_qty numeric, p_unit_cost numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_set    text := clean_key(p_setcode);
  v_item   text := clean_key(p_item);
  v_uom    text := clean_key(p_uom);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuBOMmaterial'), coalesce(p_client, ''));
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_qty, p_uom));
  if found then return; end if;
  perform 1 from bom_master b where b.client = v_client and b.setcode = v_set for update;
  if not found then
    return query select * from status_row(-1, 'Error! Please save the set code first.', coalesce(v_set, '')); return;
  end if;
  if v_item is null or not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
    return query select * from status_row(-1, 'Error! Invalid component code.', coalesce(v_item, '')); return;
  end if;
  if v_item = v_set then
    return query select * from status_row(-1, 'Product cannot be component to itself!', v_item); return;
  end if;
  if v_uom is null or v_uom = 'PALLET' or uom_factor(v_client, v_item, v_uom) is null then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, '')); return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Error! Quantity must be above zero.', coalesce(p_qty::text, '')); return;
  end if;
  if coalesce(p_unit_cost, 0) < 0 then
    return query select * from status_row(-1, 'Error! Unit cost cannot be negative.', p_unit_cost::text); return;
  end if;
  update bom_detail d set uom = v_uom, qty = p_qty, unit_cost = coalesce(p_unit_cost, 0),
                          updated_by = acting_user(), updated_at = now()
   where d.client = v_client and d.setcode = v_set and d.item_no = v_item;
  if not found then
    insert into bom_detail (client, setcode, line_no, item_no, uom, qty, unit_cost, created_by)
    select v_client, v_set, coalesce(max(d.line_no), 0) + 1, v_item, v_uom, p_qty, coalesce(p_unit_cost, 0), acting_user()
      from bom_detail d where d.client = v_client and d.setcode = v_set;
  end if;
  perform kitting_store_set_cost(v_client, v_set);
  return query select * from status_row(0, 'Component ' || v_item || ' saved.', '');
end $$;

-- Removes one component line of a bill and keeps the set cost.
create or replace function delete_bom_detail(p_client text, p_setcode text, p_item text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_set    text := clean_key(p_setcode);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuBOMmaterial'), coalesce(p_client, ''));
  if found then return; end if;
  perform 1 from bom_master b where b.client = v_client and b.setcode = v_set for update;
  delete from bom_detail d where d.client = v_client and d.setcode = v_set and d.item_no = clean_key(p_item);
  if not found then
    return query select * from status_row(-1, 'Error! Component not found in the bill of materials.',
                                          coalesce(clean_key(p_item), '')); return;
  end if;
  perform kitting_store_set_cost(v_client, v_set);
  return query select * from status_row(0, 'Component ' || clean_key(p_item) || ' deleted.', '');
end $$;

-- Deletes a whole bill of materials; refused while an open kit order uses it
-- (named only when of a warehouse open to the acting user's group: one of
-- another stops the delete without a number).
create or replace function delete_bom_master(p_client text, p_setcode text, p_status text default null,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_set    text := clean_key(p_setcode);
  v_order  text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuBOMmaterial'), coalesce(p_client, ''));
  if found then return; end if;
  select case when coalesce(trim(k.warehouse), '') = '' or k.warehouse in (select aw from acting_warehouses() aw)
              then k.kit_order else '' end into v_order
    from kit_order k
   where k.client = v_client and k.setcode = v_set and k.order_type = 'KITTING' and k.status <> 'COMPLETED'
   order by 1 desc limit 1;
  if v_order = '' then
    return query select * from status_row(-1, 'Error! Set code is on an open kit order of another warehouse.', v_set); return;
  elsif v_order is not null then
    return query select * from status_row(-1, 'Error! Set code is on open kit order ' || v_order || '.', v_set); return;
  end if;
  delete from bom_master b where b.client = v_client and b.setcode = v_set;
  if not found then
    return query select * from status_row(-1, 'Error! Bill of materials not found.', coalesce(v_set, '')); return;
  end if;
  return query select * from status_row(0, 'Bill of materials ' || v_set || ' deleted.', '');
end $$;

-- Is the kitting module set up for the client (nCount above 0)?
create or replace function kitting_code_check(p_client text)
returns table("nCount" integer)
language sql stable as $$
  select count(*)::integer from client_parameter p
   where p.client = clean_key(p_client) and p.second_key = '' and p.param_group = 'CLIENT_PARAMETER'
     and p.param_code = 'KITTING' and p.param_value = 'Y'
     and client_refusal(clean_key(p_client)) is null
$$;

-- Sets the kitting module up for a client.
create or replace function initialse_kitting_module(p_client text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuKittingOrder'), coalesce(p_client, ''));
  if found then return; end if;
  insert into client_parameter (client, second_key, param_group, param_code, param_value, param_desc, created_by)
  values (v_client, '', 'CLIENT_PARAMETER', 'KITTING', 'Y', 'Kitting module set up', acting_user())
  on conflict (client, second_key, param_group, param_code) do update
     set param_value = 'Y', updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'KITTING module set up for client ' || v_client || '.', '');
end $$;

-- A kit order's header. The status argument plays no part: the order is
-- found by its number.
create or replace function get_kit_order(p_client text, p_status text, p_kit_order text)
returns table("Status" text, req_date date, order_date date, setcode text, "UOM" text, req_qty numeric,
              "Owner" text, pack_station text, "Remark" text, qty_completed numeric, warehouse text, grade text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select k.status, k.req_date, k.order_date, k.setcode, k.uom, k.req_qty, k.owner, k.pack_station, k.remark,
         k.qty_completed, k.warehouse, k.grade
    from kit_order k
   where k.client = v_client and k.kit_order = clean_key(p_kit_order) and k.order_type = 'KITTING';
end $$;

-- How many loose sets a quantity in a unit of the set code makes; null when
-- the unit is not one of the set code's.
create or replace function kitting_sets(p_client text, p_setcode text, p_uom text, p_qty numeric)
returns numeric
language sql stable as $$ select p_qty * uom_factor(p_client, p_setcode, p_uom) $$;

-- Null when the location may be the kitting station of the warehouse (a
-- location of a zone of type "WIP"), else the refusal.
create or replace function kitting_station_refusal(p_warehouse text, p_station text)
returns text
language sql stable as $$
  select case when coalesce(trim(p_station), '') = '' then 'Error! Kitting station must be specified.'
              when not exists (select 1 from location l join zone z on z.warehouse = l.warehouse and z.zone = l.zone
                                where l.warehouse = p_warehouse and l.location = p_station and z.zone_type = 'WIP')
              then 'Error! ' || p_station || ' is not a kitting station of warehouse ' || coalesce(p_warehouse, '') || '.'
         end
$$;

-- Saves a kit order's header; a new order takes the next "KIT ORDER" number.
-- Only an order in DATA ENTRY changes.
create or replace function update_kit_order(p_user_id text, p_client text, p_kit_order text, p_order_date date,
                                            p_req_date date, p_setcode text, p_warehouse text, p_station text,
                                            p_uom text, p_qty numeric, p_grade text, p_owner text, p_remark text)
returns table(kit_order text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  v_set    text := clean_key(p_setcode);
  v_wh     text := clean_key(p_warehouse);
  v_uom    text := clean_key(p_uom);
  v_sets   numeric;
  v_msg    text;
  k        kit_order%rowtype;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null and not exists (select 1 from kitting_code_check(v_client) c where c."nCount" > 0) then
    v_msg := 'Error! KITTING module not set up for client ' || v_client || '.';
  elsif v_msg is null and (v_set is null or not exists (
        select 1 from product_master p where p.client = v_client and p.item_no = v_set and p.product_class = 'SET')) then
    v_msg := 'Error! Invalid set code.';
  elsif v_msg is null and not exists (select 1 from bom_detail d where d.client = v_client and d.setcode = v_set) then
    v_msg := 'Error! Set code has no bill of materials.';
  elsif v_msg is null and (v_wh is null or not exists (select 1 from client_warehouse w where w.client = v_client
                                                          and w.warehouse = v_wh)) then
    v_msg := 'Error! Invalid warehouse for client.';
  elsif v_msg is null and clean_key(p_station) is not null then
    v_msg := kitting_station_refusal(v_wh, clean_key(p_station));
  end if;
  if v_msg is null then
    v_sets := kitting_sets(v_client, v_set, v_uom, p_qty);
    if v_uom is null or v_sets is null then
      v_msg := 'Error! Invalid Unit of Measure.';
    elsif v_sets <= 0 or v_sets <> trunc(v_sets) then
      v_msg := 'Error! The number of sets must be a whole number of 1 or more.';
    end if;
  end if;
  v_msg := coalesce(v_msg, quantity_refusal(v_client, v_set, p_qty, v_uom));
  if v_msg is not null then
    return query select v_no, -1, v_msg, ''::text; return;
  end if;
  if v_no is not null then
    select * into k from kit_order o where o.client = v_client and o.kit_order = v_no for update;
    if found and (k.order_type <> 'KITTING' or k.status <> 'DATA ENTRY') then
      return query select v_no, -1, 'Error! Order already processed.'::text, k.status; return;
    end if;
  end if;
  if k.kit_order is null then
    v_no := coalesce(v_no, pickers_next_number(pickers_series(v_wh), 'KIT ORDER'));
    insert into kit_order (client, kit_order, order_type, order_date, req_date, setcode, warehouse, pack_station, uom,
                           req_qty, grade, owner, remark, status, created_by)
    values (v_client, v_no, 'KITTING', coalesce(p_order_date, current_date), p_req_date, v_set, v_wh,
            clean_key(p_station), v_uom, p_qty, clean_key(p_grade), clean_key(p_owner), clean_text(p_remark),
            'DATA ENTRY', acting_user());
    return query select v_no, 0, ('Kit order ' || v_no || ' created.')::text, ''::text; return;
  end if;
  if k.setcode <> v_set then
    delete from kit_order_detail d where d.client = v_client and d.kit_order = v_no;
  end if;
  update kit_order o set order_date = coalesce(p_order_date, o.order_date), req_date = p_req_date, setcode = v_set,
                         warehouse = v_wh, pack_station = clean_key(p_station), uom = v_uom, req_qty = p_qty,
                         grade = clean_key(p_grade), owner = clean_key(p_owner), remark = clean_text(p_remark),
                         updated_by = acting_user(), updated_at = now()
   where o.client = v_client and o.kit_order = v_no;
  return query select v_no, 0, ('Kit order ' || v_no || ' saved.')::text, ''::text;
end $$;

-- The kit order, locked (all columns null when there is none).
create or replace function kitting_order_for_update(p_client text, p_kit_order text)
returns kit_order
language plpgsql as $$
declare
  k kit_order;
begin
  select * into k from kit_order o where o.client = p_client and o.kit_order = p_kit_order for update;
  return k;
end $$;

-- Writes the component requirement of a kit order from the bill: each
-- component's bill quantity x the number of sets, replacing earlier lines.
create or replace function generate_kit_detail(p_client text, p_kit_order text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order;
  v_msg    text;
  v_count  integer;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and k.status <> 'DATA ENTRY' then
    v_msg := 'Error! Order already processed.';
  end if;
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  delete from kit_order_detail d where d.client = v_client and d.kit_order = v_no;
  insert into kit_order_detail (client, kit_order, item_no, owner, grade, uom, qty, qty_per_set, created_by)
  select v_client, v_no, d.item_no, null, k.grade, d.uom, d.qty * kitting_sets(v_client, k.setcode, k.uom, k.req_qty),
         d.qty, acting_user()
    from bom_detail d where d.client = v_client and d.setcode = k.setcode
   order by d.line_no;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Components requirement generated.', count_text(v_count, 'component') || '.');
end $$;

-- Deletes a kit order that is still in DATA ENTRY.
create or replace function kit_order_delete(p_user_id text, p_client text, p_kit_order text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order;
  v_msg    text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and (k.order_type <> 'KITTING' or k.status <> 'DATA ENTRY') then
    v_msg := 'Error! Order already processed.';
  end if;
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  delete from kit_order o where o.client = v_client and o.kit_order = v_no;
  return query select * from status_row(0, 'Kit order ' || v_no || ' deleted.', '');
end $$;

-- The lines of a kit order or dekitting order. The columns are the same in
-- both modes; the lists read them by position:
--  "KITORDERPARTS": component, description, owner, unit, quantity, quantity
--    on its way to the station, quantity at the station (loose units), grade;
--  "DEKITTING": line number, component, description, unit, quantity per set,
--    quantity, owner, grade;
-- then the order's set code, status, date and number of sets.
create or replace function get_kit_detail(p_client text, p_kit_order text, p_mode text default 'KITORDERPARTS')
returns table(col_0 text, col_1 text, col_2 text, col_3 text, col_4 text, col_5 text, col_6 text, col_7 text,
              setcode text, "Order_Status" text, req_date date, set_qty numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order%rowtype;
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  select * into k from kit_order o where o.client = v_client and o.kit_order = v_no;
  if not found then
    return;
  end if;
  if upper(coalesce(p_mode, '')) = 'DEKITTING' then
    if k.order_type <> 'DEKITTING' then
      return;
    end if;
    return query
    select (row_number() over (order by d.created_at, d.item_no))::text, d.item_no, p.description, d.uom,
           kitting_qty_text(d.qty_per_set), kitting_qty_text(d.qty), d.owner, d.grade,
           k.setcode, k.status, k.req_date, k.req_qty
      from kit_order_detail d left join product_master p on p.client = d.client and p.item_no = d.item_no
     where d.client = v_client and d.kit_order = v_no
     order by d.created_at, d.item_no;
    return;
  end if;
  if k.order_type <> 'KITTING' then
    return;
  end if;
  return query
  select d.item_no, p.description, d.owner, d.uom, kitting_qty_text(d.qty),
         kitting_qty_text(coalesce((select sum(t.qty) from works_order_task t
                                     where t.client = v_client and t.doc_no = v_no and t.movement = 'T'
                                       and t.item_no = d.item_no and t.status = 'OPEN'), 0)),
         kitting_qty_text(coalesce((select sum(s.qty - s.qty_reserved) from stock s
                                     where s.client = v_client and s.item_no = d.item_no and s.warehouse = k.warehouse
                                       and s.location = k.pack_station and s.stock_status = 'AVAIL'
                                       and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)), 0)),
         d.grade, k.setcode, k.status, k.req_date, k.req_qty
    from kit_order_detail d left join product_master p on p.client = d.client and p.item_no = d.item_no
   where d.client = v_client and d.kit_order = v_no
   order by d.created_at, d.item_no;
end $$;

-- Saves one component requirement line of a kit order in DATA ENTRY.
create or replace function update_kit_detail(p_client text, p_kit_order text, p_setcode text, p_item text,
                                             p_owner text, p_grade text, p_uom text, p_qty numeric,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  v_item   text := clean_key(p_item);
  v_uom    text := clean_key(p_uom);
  k        kit_order;
  v_msg    text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and k.status <> 'DATA ENTRY' then
    v_msg := 'Error! Order already processed.';
  elsif v_msg is null and (v_item is null or not exists (select 1 from product_master p where p.client = v_client
                                                            and p.item_no = v_item)) then
    v_msg := 'Invalid component code.';
  elsif v_msg is null and v_item = k.setcode then
    v_msg := 'Product cannot be component to itself!';
  elsif v_msg is null and (v_uom is null or uom_factor(v_client, v_item, v_uom) is null) then
    v_msg := 'Invalid item UOM.';
  elsif v_msg is null and coalesce(p_qty, 0) <= 0 then
    v_msg := 'Quanity cannot be zero or negative.';
  end if;
  v_msg := coalesce(v_msg, quantity_refusal(v_client, v_item, p_qty, v_uom));
  return query select * from refusal_row(v_msg, coalesce(v_item, ''));
  if found then return; end if;
  insert into kit_order_detail as d (client, kit_order, item_no, owner, grade, uom, qty, created_by)
  values (v_client, v_no, v_item, clean_key(p_owner), clean_key(p_grade), v_uom, p_qty, acting_user())
  on conflict (client, kit_order, item_no) do update
     set owner = excluded.owner, grade = excluded.grade, uom = excluded.uom, qty = excluded.qty,
         updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Component ' || v_item || ' saved.', '');
end $$;

-- Removes one component requirement line of a kit order in DATA ENTRY.
create or replace function delete_kit_detail(p_client text, p_kit_order text, p_setcode text, p_item text,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order;
  v_msg    text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and k.status <> 'DATA ENTRY' then
    v_msg := 'Error! Order already processed.';
  end if;
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  delete from kit_order_detail d where d.client = v_client and d.kit_order = v_no and d.item_no = clean_key(p_item);
  if not found then
    return query select * from status_row(-1, 'Error! Component not found on the order.', coalesce(clean_key(p_item), ''));
    return;
  end if;
  return query select * from status_row(0, 'Component ' || clean_key(p_item) || ' deleted.', '');
end $$;

-- The completed-kit lines of a kit order (pallet shown without its suffix).
create or replace function kit_order_set_get(p_client text, p_kit_order text)
returns table(line_no integer, pallet text, location text, uom text, qty numeric, grade text, batch_no text,
              lot_no text, country text, expiry_date date, production_date date, voucher_ref text, voucher_date date,
              status text, posted_by text, posted_at timestamptz)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select s.line_no, pallet_shown(s.pallet_no), s.location, s.uom, s.qty, s.grade, s.batch_no,
         s.lot_no, s.country, s.expiry_date, s.production_date, s.voucher_ref, s.voucher_date, s.status, s.posted_by,
         s.posted_at
    from kit_order_set s
   where s.client = v_client and s.kit_order = clean_key(p_kit_order)
   order by s.line_no;
end $$;

-- The transfer requirement of a kit order: what its components still need
-- at the kitting station (requirement less what is there or on its way) is
-- reserved on available stock of the warehouse (earliest expiry and receipt
-- first) and becomes transfer tasks ("T") of one works order to the station,
-- onto the order's staging pallet. All components or none.
create or replace function kit_order_process(p_user_id text, p_client text, p_kit_order text, p_warehouse text,
                                             p_station text)
returns table("Status" text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text, works_order text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_kit_order);
  v_wh      text := clean_key(p_warehouse);
  v_station text := clean_key(p_station);
  k         kit_order;
  v_msg     text;
  d         record;
  s         record;
  v_need    numeric;
  v_take    numeric;
  v_wo      text;
  v_pallet  text;
  v_task    integer := 0;
  v_detail  text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and k.order_type <> 'KITTING' then
    v_msg := 'Error! Kit order ' || v_no || ' not found.';
  elsif v_msg is null and k.status not in ('DATA ENTRY', 'RELEASED', 'PARTIAL') then
    v_msg := 'Error! Order already ' || k.status || '.';
  elsif v_msg is null and v_wh is distinct from k.warehouse then
    v_msg := 'Error! The order is kitted in warehouse ' || coalesce(k.warehouse, '') || '.';
  end if;
  if v_msg is null then
    v_msg := kitting_station_refusal(v_wh, v_station);
  end if;
  if v_msg is null and not exists (select 1 from kit_order_detail x where x.client = v_client and x.kit_order = v_no) then
    v_msg := 'Error! The order has no components requirement.';
  end if;
  if v_msg is not null then
    return query select coalesce(k.status, ''), -1, v_msg, coalesce(v_no, ''), null::text; return;
  end if;
  begin
    for d in select x.item_no, x.grade, x.owner,
                    x.qty * uom_factor(v_client, x.item_no, x.uom)
                    - coalesce((select sum(t.qty) from works_order_task t
                                 where t.client = v_client and t.doc_no = v_no and t.movement = 'T'
                                   and t.item_no = x.item_no and t.status = 'OPEN'), 0)
                    - coalesce((select sum(a.qty - a.qty_reserved) from stock a
                                 where a.client = v_client and a.item_no = x.item_no and a.warehouse = v_wh
                                   and a.location = v_station and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id)), 0) as need
               from kit_order_detail x where x.client = v_client and x.kit_order = v_no
              order by x.item_no loop
      v_need := d.need;
      continue when v_need <= 0;
      if v_wo is null then
        v_wo := pickers_next_number(pickers_series(v_wh), 'WORKS ORDER');
        select g.pallet into v_pallet from get_next_pallet_no(v_client) g where g."SQLstatus" = 0;
        insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, pallet_no,
                                  to_location, zone, status, created_by)
        values (v_wo, 'T', 'T', v_client, v_wh, v_no, v_pallet, v_station,
                (select l.zone from location l where l.warehouse = v_wh and l.location = v_station), 'OPEN', acting_user());
      end if;
      for s in select a.* from stock a
                where a.client = v_client and a.item_no = d.item_no and a.warehouse = v_wh
                  and a.location is distinct from v_station and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id) and a.qty > a.qty_reserved
                  and (d.grade is null or a.grade = d.grade) and (d.owner is null or a.customer = d.owner)
                order by a.expiry_date nulls last, a.received_at, a.stock_id
                for update loop
        exit when v_need <= 0;
        v_take := least(v_need, s.qty - s.qty_reserved);
        update stock a set qty_reserved = a.qty_reserved + v_take, updated_by = acting_user(), updated_at = now()
         where a.stock_id = s.stock_id;
        v_task := v_task + 1;
        insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no,
                                      stock_id, doc_no, from_location, from_pallet, to_warehouse, to_location,
                                      to_pallet, qty, status, created_by)
        values (v_wo, v_task, 'T', 1, v_client, v_wh, d.item_no, s.stock_id, v_no, s.location, s.pallet_no, v_wh,
                v_station, v_pallet, v_take, 'OPEN', acting_user());
        v_need := v_need - v_take;
      end loop;
      if v_need > 0 then
        raise exception using errcode = 'P0001', message = 'Error! Not enough stock of component ' || d.item_no || '.',
              detail = 'Short ' || kitting_qty_text(v_need) || ' in warehouse ' || v_wh || '.';
      end if;
    end loop;
  exception when sqlstate 'P0001' then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select k.status, -1, sqlerrm::text, coalesce(v_detail, ''), null::text; return;
  end;
  update kit_order o set status = case when o.status = 'DATA ENTRY' then 'RELEASED' else o.status end,
                         pack_station = v_station, works_order_no = coalesce(v_wo, o.works_order_no),
                         updated_by = acting_user(), updated_at = now()
   where o.client = v_client and o.kit_order = v_no
  returning * into k;
  return query select k.status, 0,
                      case when v_wo is null then 'All components are at the kitting station or on their way.'
                           else 'Transfer requirement generated: works order ' || v_wo || '.' end,
                      case when v_wo is null then '' else count_text(v_task, 'task') || ' to ' || v_station || '.' end, v_wo;
end $$;

-- Takes back a kit order's transfer requirement: its open transfer tasks are
-- cancelled and their reservations released; what has reached the kitting
-- station stays there. An order with nothing moved and nothing posted goes
-- back to DATA ENTRY.
create or replace function kit_order_process_undo(p_user_id text, p_client text, p_kit_order text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order;
  v_msg    text;
  t        record;
  v_count  integer := 0;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and (k.order_type <> 'KITTING' or k.status not in ('RELEASED', 'PARTIAL')) then
    v_msg := 'Error! Order has no transfer requirement to undo.';
  end if;
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  perform 1 from works_orders w
   where w.client = v_client and w.doc_no = v_no and w.movement = 'T' and w.status <> 'CLOSED'
   order by w.works_order_no for update;
  for t in select x.works_order_no, x.task_no, x.stock_id, x.qty from works_order_task x
            where x.client = v_client and x.doc_no = v_no and x.movement = 'T' and x.status = 'OPEN'
            order by x.works_order_no, x.task_no for update loop
    update stock a set qty_reserved = greatest(a.qty_reserved - t.qty, 0), updated_by = acting_user(), updated_at = now()
     where a.stock_id = t.stock_id;
    update works_order_task x set status = 'CANCELLED', updated_by = acting_user(), updated_at = now()
     where x.works_order_no = t.works_order_no and x.task_no = t.task_no;
    v_count := v_count + 1;
  end loop;
  for t in select distinct w.works_order_no from works_orders w
            where w.client = v_client and w.doc_no = v_no and w.movement = 'T' and w.status <> 'CLOSED' loop
    perform operations_wo_finish(t.works_order_no);
  end loop;
  if not exists (select 1 from works_order_task x where x.client = v_client and x.doc_no = v_no and x.movement = 'T'
                    and x.status = 'DONE')
     and not exists (select 1 from kit_order_set s where s.client = v_client and s.kit_order = v_no) then
    update kit_order o set status = 'DATA ENTRY', works_order_no = null, updated_by = acting_user(), updated_at = now()
     where o.client = v_client and o.kit_order = v_no;
  end if;
  return query select * from status_row(0, 'Transfer requirement undone.', count_text(v_count, 'open task') || ' cancelled.');
end $$;

-- Saves a completed-kit line of a processed kit order (new when the line
-- number is empty). The pallet comes without its check suffix and is stored
-- with it; the lines together never exceed the order's sets.
create or replace function kit_order_set_update(p_user_id text, p_client text, p_kit_order text, p_line_no numeric,
                                                p_voucher_ref text, p_voucher_date date, p_pallet text,
                                                p_location text, p_uom text, p_qty numeric, p_grade text,
                                                p_expiry date, p_production date, p_batch text, p_lot text,
                                                p_country text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  v_uom    text := clean_key(p_uom);
  v_loc    text := clean_key(p_location);
  v_pallet text := pallet_stored(p_pallet);
  k        kit_order;
  x        kit_order_set%rowtype;
  v_msg    text;
  v_sets   numeric;
  v_others numeric;
  v_line   integer;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and (k.order_type <> 'KITTING' or k.status not in ('RELEASED', 'PARTIAL')) then
    v_msg := case when k.status = 'DATA ENTRY' then 'Kit Update can only be activated after the order is processed'
                  else 'Error! Order already ' || k.status || '.' end;
  end if;
  if v_msg is null and p_line_no is not null then
    select * into x from kit_order_set s where s.client = v_client and s.kit_order = v_no and s.line_no = p_line_no
       for update;
    if not found then
      v_msg := key_not_found('Line', p_line_no::text);
    elsif x.status <> 'OPEN' then
      v_msg := 'Error! Line ' || p_line_no || ' has been posted.';
    end if;
  end if;
  if v_msg is null and clean_key(p_pallet) is null then
    v_msg := 'Error! Invalid Pallet ID';
  end if;
  if v_msg is null then
    v_loc := coalesce(v_loc, k.pack_station);
    v_msg := inventory_location_refusal(k.warehouse, v_loc);
  end if;
  if v_msg is null then
    v_uom := coalesce(v_uom, k.uom);
    v_sets := kitting_sets(v_client, k.setcode, v_uom, p_qty);
    if v_sets is null then
      v_msg := 'Error! Invalid Unit of Measure.';
    elsif v_sets <= 0 or v_sets <> trunc(v_sets) then
      v_msg := 'Error! The number of sets must be a whole number of 1 or more.';
    end if;
  end if;
  if v_msg is null then
    select coalesce(sum(kitting_sets(v_client, k.setcode, s.uom, s.qty)), 0) into v_others from kit_order_set s
     where s.client = v_client and s.kit_order = v_no and s.line_no is distinct from p_line_no::integer;
    if v_others + v_sets > kitting_sets(v_client, k.setcode, k.uom, k.req_qty) then
      v_msg := 'Error! Completed kits exceed the order quantity.';
    end if;
  end if;
  v_msg := coalesce(v_msg, quantity_refusal(v_client, k.setcode, p_qty, p_uom),
                   parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, x.country));
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  if x.line_no is null then
    select coalesce(max(s.line_no), 0) + 1 into v_line from kit_order_set s where s.client = v_client and s.kit_order = v_no;
    insert into kit_order_set (client, kit_order, line_no, voucher_ref, voucher_date, pallet_no, location, uom, qty,
                               grade, expiry_date, production_date, batch_no, lot_no, country, created_by)
    values (v_client, v_no, v_line, clean_text(p_voucher_ref), p_voucher_date, v_pallet, v_loc, v_uom, p_qty,
            coalesce(clean_key(p_grade), k.grade), p_expiry, p_production, clean_key(p_batch), clean_key(p_lot),
            clean_key(p_country), acting_user());
  else
    v_line := x.line_no;
    update kit_order_set s set voucher_ref = clean_text(p_voucher_ref), voucher_date = p_voucher_date,
                               pallet_no = v_pallet, location = v_loc, uom = v_uom, qty = p_qty,
                               grade = coalesce(clean_key(p_grade), k.grade), expiry_date = p_expiry,
                               production_date = p_production, batch_no = clean_key(p_batch),
                               lot_no = clean_key(p_lot), country = clean_key(p_country),
                               updated_by = acting_user(), updated_at = now()
     where s.client = v_client and s.kit_order = v_no and s.line_no = v_line;
  end if;
  return query select * from status_row(0, 'Line ' || v_line || ' saved.', '');
end $$;

-- Removes a completed-kit line not yet posted.
create or replace function kit_order_set_delete(p_user_id text, p_client text, p_kit_order text, p_line_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_kit_order);
  k        kit_order;
  x        kit_order_set%rowtype;
  v_msg    text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null then
    select * into x from kit_order_set s
     where s.client = v_client and s.kit_order = v_no and s.line_no::text = trim(coalesce(p_line_no, ''))
       for update;
    if not found then
      v_msg := key_not_found('Line', p_line_no::text);
    elsif x.status <> 'OPEN' then
      v_msg := 'Error! Line ' || x.line_no || ' has been posted.';
    end if;
  end if;
  return query select * from refusal_row(v_msg, coalesce(v_no, ''));
  if found then return; end if;
  delete from kit_order_set s where s.client = v_client and s.kit_order = v_no and s.line_no = x.line_no;
  return query select * from status_row(0, 'Line ' || x.line_no || ' deleted.', '');
end $$;

-- Puts a quantity of an item on a pallet in a location like a given stock
-- record (its attributes): into an identical record there, or a new one;
-- journalled. Answers the record.
create or replace function kitting_put_stock(p_like stock, p_qty numeric, p_type text, p_ref text)
returns bigint
language plpgsql as $$
declare
  v_id     bigint;
  v_before stock;
  v_after  stock;
begin
  v_id := inventory_identical_record(p_like, p_like.pallet_no, p_like.warehouse, p_like.location);
  if v_id is not null then
    select * into v_before from stock s where s.stock_id = v_id;
    update stock s set qty = s.qty + p_qty, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_id returning s.* into v_after;
  else
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                       production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                       qty_reserved, stock_status, receipt_no, receipt_date, country, item_weight, item_height,
                       item_width, item_depth, custom_lot, custom_type, custom_permit, ppq_packing, ppq_qty,
                       created_by)
    values (p_like.warehouse, p_like.location, p_like.pallet_no, p_like.client, p_like.item_no, p_like.grade,
            p_like.lot_no, p_like.batch_no, p_like.expiry_date, p_like.production_date, p_like.item_size,
            p_like.item_color, p_like.item_class, p_like.customer, p_like.supplier, p_like.packing, p_qty, 0,
            coalesce(p_like.stock_status, 'AVAIL'), p_like.receipt_no, p_like.receipt_date, p_like.country,
            p_like.item_weight, p_like.item_height, p_like.item_width, p_like.item_depth, p_like.custom_lot,
            p_like.custom_type, p_like.custom_permit, p_like.ppq_packing, p_like.ppq_qty, acting_user())
    returning * into v_after;
  end if;
  perform inventory_journal(p_type, p_ref, v_before, v_after);
  return v_after.stock_id;
end $$;

-- Takes a quantity of a locked stock record away (consumed by kitting or
-- dekitting), journalled.
create or replace function kitting_take_stock(p_source stock, p_qty numeric, p_ref text)
returns void
language plpgsql as $$
declare
  v_after stock;
begin
  update stock s set qty = s.qty - p_qty, updated_by = acting_user(), updated_at = now()
   where s.stock_id = p_source.stock_id returning s.* into v_after;
  perform inventory_journal('K', p_ref, p_source, v_after);
end $$;

-- Posts a completed-kit line: each component's bill quantity x the sets is
-- taken from the available stock at the kitting station and the sets are
-- put on the line's pallet in its location. All components or nothing.
create or replace function kit_order_set_process(p_user_id text, p_client text, p_kit_order text, p_line_no numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_Status" text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_kit_order);
  k         kit_order;
  x         kit_order_set%rowtype;
  v_msg     text;
  v_sets    numeric;
  c         record;
  s         stock;
  v_need    numeric;
  v_take    numeric;
  v_missing text;
  v_loc     text;
  v_set     stock;
  v_detail  text;
begin
  v_msg := client_refusal(v_client, 'mnuKittingOrder');
  if v_msg is null then
    k := kitting_order_for_update(v_client, v_no);
    if k.kit_order is null then
      v_msg := key_not_found('Kit order', v_no);
    end if;
  end if;
  if v_msg is null and (k.order_type <> 'KITTING' or k.status not in ('RELEASED', 'PARTIAL')) then
    v_msg := 'Error! Order cannot be posted in status ' || k.status || '.';
  end if;
  if v_msg is null then
    select * into x from kit_order_set t where t.client = v_client and t.kit_order = v_no and t.line_no = p_line_no
       for update;
    if not found then
      v_msg := key_not_found('Line', p_line_no::text);
    elsif x.status <> 'OPEN' then
      v_msg := 'Error! Line ' || x.line_no || ' has already been posted.';
    end if;
  end if;
  if v_msg is not null then
    return query select -1, v_msg, coalesce(v_no, ''), coalesce(k.status, ''); return;
  end if;
  v_sets := kitting_sets(v_client, k.setcode, x.uom, x.qty);
  -- What is missing at the station, all components at once.
  select string_agg(r.item_no || ' (short ' || kitting_qty_text(r.need - r.have) || ')', ', ' order by r.item_no)
    into v_missing
    from (select d.item_no, d.qty * uom_factor(v_client, d.item_no, d.uom) * v_sets as need,
                 coalesce((select sum(a.qty - a.qty_reserved) from stock a
                            where a.client = v_client and a.item_no = d.item_no and a.warehouse = k.warehouse
                              and a.location = k.pack_station and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id)), 0) as have
            from bom_detail d where d.client = v_client and d.setcode = k.setcode) r
   where r.need > r.have;
  if v_missing is not null then
    return query select -1, 'Error! Components missing at the kitting station.'::text, v_missing, k.status; return;
  end if;
  begin
    for c in select d.item_no, d.qty * uom_factor(v_client, d.item_no, d.uom) * v_sets as need
               from bom_detail d where d.client = v_client and d.setcode = k.setcode order by d.line_no loop
      v_need := c.need;
      for s in select a.* from stock a
                where a.client = v_client and a.item_no = c.item_no and a.warehouse = k.warehouse
                  and a.location = k.pack_station and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id) and a.qty > a.qty_reserved
                order by a.expiry_date nulls last, a.received_at, a.stock_id
                for update loop
        exit when v_need <= 0;
        v_take := least(v_need, s.qty - s.qty_reserved);
        perform kitting_take_stock(s, v_take, v_no);
        v_need := v_need - v_take;
      end loop;
      if v_need > 0 then
        raise exception using errcode = 'P0001', message = 'Error! Components missing at the kitting station.',
              detail = c.item_no;
      end if;
    end loop;
    select d.p_location, d.p_refusal into v_loc, v_msg
      from inventory_dest_pallet(x.pallet_no, v_client, k.warehouse, x.location) d;
    if v_msg is not null then
      raise exception using errcode = 'P0001', message = v_msg, detail = pallet_shown(x.pallet_no);
    end if;
    v_set.warehouse := k.warehouse;
    v_set.location := v_loc;
    v_set.pallet_no := x.pallet_no;
    v_set.client := v_client;
    v_set.item_no := k.setcode;
    v_set.grade := coalesce(x.grade, k.grade);
    v_set.lot_no := x.lot_no;
    v_set.batch_no := x.batch_no;
    v_set.expiry_date := x.expiry_date;
    v_set.production_date := x.production_date;
    v_set.country := x.country;
    v_set.customer := k.owner;
    v_set.packing := (select lu.uom from item_loose_unit lu where lu.client = v_client and lu.item_no = k.setcode);
    v_set.stock_status := 'AVAIL';
    v_set.receipt_no := v_no;
    v_set.receipt_date := coalesce(x.voucher_date, current_date);
    perform kitting_put_stock(v_set, v_sets, 'K', v_no);
  exception when sqlstate 'P0001' then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, ''), k.status; return;
  end;
  update kit_order_set t set status = 'POSTED', posted_by = acting_user(), posted_at = now()
   where t.client = v_client and t.kit_order = v_no and t.line_no = x.line_no;
  update kit_order o
     set qty_completed = o.qty_completed + v_sets / uom_factor(v_client, k.setcode, k.uom),
         status = case when o.qty_completed + v_sets / uom_factor(v_client, k.setcode, k.uom) >= o.req_qty
                       then 'COMPLETED' else 'PARTIAL' end,
         updated_by = acting_user(), updated_at = now()
   where o.client = v_client and o.kit_order = v_no
  returning * into k;
  return query select 0, ('Line ' || x.line_no || ' posted: ' || kitting_qty_text(v_sets) || case when v_sets = 1 then ' set' else ' sets' end || ' on pallet '
                          || pallet_shown(x.pallet_no) || '.')::text, ''::text, k.status;
end $$;

-- Dekitting in place: the number of sets (a whole number of 1 or more) is
-- taken from the set code's available stock and each set's components are
-- put on the same pallet in the same location. The dekitting order records
-- it; an order already processed is refused. All or nothing.
create or replace function dekit_insitu_process(p_client text, p_order_no text, p_date date, p_setcode text,
                                                p_sets numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text, "Order_Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_set    text := clean_key(p_setcode);
  v_msg    text;
  v_status text;
  v_free   numeric;
  v_need   numeric;
  v_take   numeric;
  v_wh     text;
  s        stock;
  c        record;
  v_comp   stock;
begin
  v_msg := client_refusal(v_client, 'mnuDeKit');
  if v_msg is null and v_no is not null then
    select o.status into v_status from kit_order o where o.client = v_client and o.kit_order = v_no for update;
    if found and v_status <> 'DATA ENTRY' then
      v_msg := 'Error! Order already processed.';
    end if;
  end if;
  if v_msg is null and (p_sets is null or p_sets < 1 or p_sets <> trunc(p_sets)) then
    v_msg := 'Error! The number of sets must be a whole number of 1 or more.';
  end if;
  if v_msg is null and (v_set is null or not exists (select 1 from bom_detail d where d.client = v_client
                                                         and d.setcode = v_set)) then
    v_msg := 'Error! Set code has no bill of materials.';
  end if;
  if v_msg is null then
    select coalesce(sum(a.qty - a.qty_reserved), 0) into v_free from stock a
     where a.client = v_client and a.item_no = v_set and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id) and a.qty > a.qty_reserved;
    if v_free < p_sets then
      v_msg := 'Error! Not enough sets in stock.';
    end if;
  end if;
  if v_msg is not null then
    return query select -1, v_msg, case when v_free is not null then 'Available ' || kitting_qty_text(v_free) else '' end,
                        v_no, coalesce(v_status, 'DATA ENTRY');
    return;
  end if;
  v_need := p_sets;
  for s in select a.* from stock a
            where a.client = v_client and a.item_no = v_set and a.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = a.stock_id) and a.qty > a.qty_reserved
            order by a.received_at, a.stock_id
            for update loop
    exit when v_need <= 0;
    v_take := least(v_need, s.qty - s.qty_reserved);
    v_wh := coalesce(v_wh, s.warehouse);
    if v_no is null then
      v_no := pickers_next_number(pickers_series(v_wh), 'DEKIT ORDER');
    end if;
    perform kitting_take_stock(s, v_take, v_no);
    for c in select d.item_no, d.qty * uom_factor(v_client, d.item_no, d.uom) as per_set
               from bom_detail d where d.client = v_client and d.setcode = v_set order by d.line_no loop
      v_comp := s;
      v_comp.stock_id := null;
      v_comp.item_no := c.item_no;
      v_comp.item_size := null;
      v_comp.item_color := null;
      v_comp.item_class := null;
      v_comp.item_weight := null;
      v_comp.item_height := null;
      v_comp.item_width := null;
      v_comp.item_depth := null;
      v_comp.ppq_packing := null;
      v_comp.ppq_qty := null;
      v_comp.packing := (select lu.uom from item_loose_unit lu where lu.client = v_client and lu.item_no = c.item_no);
      v_comp.receipt_no := v_no;
      perform kitting_put_stock(v_comp, c.per_set * v_take, 'K', v_no);
    end loop;
    v_need := v_need - v_take;
  end loop;
  insert into kit_order (client, kit_order, order_type, order_date, req_date, setcode, warehouse, req_qty,
                         qty_completed, status, created_by)
  values (v_client, v_no, 'DEKITTING', current_date, coalesce(p_date, current_date), v_set, v_wh, p_sets, p_sets,
          'COMPLETED', acting_user())
  on conflict (client, kit_order) do update
     set order_type = 'DEKITTING', req_date = excluded.req_date, setcode = v_set, warehouse = v_wh, req_qty = p_sets,
         qty_completed = p_sets, status = 'COMPLETED', updated_by = acting_user(), updated_at = now();
  delete from kit_order_detail d where d.client = v_client and d.kit_order = v_no;
  insert into kit_order_detail (client, kit_order, item_no, uom, qty, qty_per_set, created_by)
  select v_client, v_no, d.item_no, d.uom, d.qty * p_sets, d.qty, acting_user()
    from bom_detail d where d.client = v_client and d.setcode = v_set;
  return query select 0, ('Dekitting ' || v_no || ': ' || kitting_qty_text(p_sets) || case when p_sets = 1 then ' set' else ' sets' end || ' of ' || v_set
                          || ' broken into their components.')::text, ''::text, v_no, 'COMPLETED'::text;
end $$;

-- The client's kit orders with a set or a component outside the acting
-- user's item limits (of a brand or product group its group may not work
-- with): what the kit order lookups leave out. A relation a lookup reads
-- once, not a check of each order.
create or replace function inventory_kit_orders_closed(p_client text)
returns table(kit_order text)
language sql stable as $$
  select distinct k.kit_order
    from kit_order k
   cross join lateral (select k.setcode as item_no
                       union all select d.item_no from kit_order_detail d
                                  where d.client = k.client and d.kit_order = k.kit_order) x
    join product_master p on p.client = k.client and p.item_no = x.item_no
   cross join acting_item_scope() i
   where k.client = p_client
     and not item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
$$;

-- "KITTING": the client's kit orders (p1 client, p2 pattern); every status,
-- in the warehouses open to the acting user's group, their set and
-- components within its item limits (so "DEKIT").
create or replace function popup_kitting_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(kit_order text, setcode text, status text, req_date date, req_qty numeric, warehouse text)
language sql stable as $$
  select k.kit_order, k.setcode, k.status, k.req_date, k.req_qty, k.warehouse from kit_order k
   where k.client = clean_key(p1) and client_refusal(clean_key(p1)) is null and k.order_type = 'KITTING'
     and k.kit_order ilike pickers_pattern(p2)
     and (k.warehouse is null or k.warehouse in (select aw from acting_warehouses() aw))
     and k.kit_order not in (select c.kit_order from inventory_kit_orders_closed(clean_key(p1)) c)
   order by k.kit_order desc
$$;

-- "DEKIT": the client's dekitting orders (p1 client, p2 pattern); every status.
create or replace function popup_dekit_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(order_no text, setcode text, status text, req_date date, set_qty numeric)
language sql stable as $$
  select k.kit_order, k.setcode, k.status, k.req_date, k.req_qty from kit_order k
   where k.client = clean_key(p1) and client_refusal(clean_key(p1)) is null and k.order_type = 'DEKITTING'
     and k.kit_order ilike pickers_pattern(p2)
     and (k.warehouse is null or k.warehouse in (select aw from acting_warehouses() aw))
     and k.kit_order not in (select c.kit_order from inventory_kit_orders_closed(clean_key(p1)) c)
   order by k.kit_order desc
$$;

-- The report "Bill of Materials": a client's bills (one set code, or all when none is given).
create or replace function rpt_bill_of_materials(p_client text, p_setcode text default null)
returns table(setcode text, set_description text, version text, currency text, standard_cost numeric, status text,
              line_no integer, item_no text, description text, uom text, qty numeric, unit_cost numeric,
              ext_cost numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select b.setcode, b.description, b.version, b.currency, b.standard_cost, b.status, d.line_no, d.item_no,
         p.description, d.uom, d.qty, d.unit_cost, d.qty * d.unit_cost
    from bom_master b
    left join bom_detail d on d.client = b.client and d.setcode = b.setcode
    left join product_master p on p.client = d.client and p.item_no = d.item_no
   where b.client = v_client and (clean_key(p_setcode) is null or b.setcode = clean_key(p_setcode))
   order by b.setcode, d.line_no;
end $$;

-- The report "Kit Order": the header and components requirement of one kit order.
create or replace function rpt_kit_order(p_client text, p_kit_order text)
returns table(kit_order text, setcode text, set_description text, status text, order_date date, req_date date,
              warehouse text, pack_station text, uom text, req_qty numeric, qty_completed numeric,
              item_no text, description text, item_uom text, item_qty numeric, grade text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select k.kit_order, k.setcode, sp.description, k.status, k.order_date, k.req_date, k.warehouse, k.pack_station,
         k.uom, k.req_qty, k.qty_completed, d.item_no, p.description, d.uom, d.qty, d.grade
    from kit_order k
    left join product_master sp on sp.client = k.client and sp.item_no = k.setcode
    left join kit_order_detail d on d.client = k.client and d.kit_order = k.kit_order
    left join product_master p on p.client = d.client and p.item_no = d.item_no
   where k.client = v_client and k.kit_order = clean_key(p_kit_order)
   order by d.item_no;
end $$;
