-- Warehouses (facilities of type WAREHOUSE): list, read, save, delete.

-- Whether the acting user's group may see a warehouse: a group never limited
-- in warehouses (access kind "WAREHOUSE") sees every warehouse, a limited one
-- only those granted. A blank warehouse is never open. (Plpgsql: as a sql
-- function with a sub-select it was planned again on every call; every call
-- naming a warehouse reads it through its wrapper, warehouse_access_refusal.)
create or replace function acting_warehouse_open(p_warehouse text)
returns boolean
language plpgsql stable as $$
declare
  v_whse  text := clean_key(p_warehouse);
  v_user  text;
  v_group text;
begin
  if v_whse is null then
    return false;
  end if;
  -- (The user first: in the query's condition it was looked up again for
  -- each of the planner's estimates.)
  v_user := acting_user();
  select u.user_group into v_group from user_profile u where u.user_id = v_user;
  return group_access_open(v_group, 'WAREHOUSE', v_whse);
end $$;

-- Active facilities of one type ("WAREHOUSE", "CENTRE" ...); a blank type
-- lists every type. Only the facilities open to the acting user's group.
create or replace function get_facility_type(p_facility_type text, p_user_id text default null)
returns table(warehouse text, description text)
language sql stable as $$
  select w.warehouse, w.description from warehouse w
  where (clean_key(p_facility_type) is null or w.facility_type = clean_key(p_facility_type)) and w.status = 'ACTIVE'
    and acting_warehouse_open(w.warehouse)
  order by w.warehouse
$$;

-- One facility with every column of its record and its location figures.
-- Screens pass the user group and the facility type after the code; a
-- facility of another type is not found.
create or replace function get_warehouse(p_warehouse text, p_user_group text default null,
                                         p_facility_type text default null)
returns table(warehouse text, "Description" text, facility_type text, address text, "Building" text,
              "Street3" text, "Town" text, "State" text, "Country" text, post_code text, "Phone" text, fax text,
              seq_group text, warehouse_cfg text, "Status" text, host_whse text, ean_code text, country_code text,
              printer_name text, "Report_Printer" text, "Remark" text, warehouse_area numeric, walk_seq numeric,
              gs1_country numeric, gs1_company numeric, last_sscc numeric, num_location bigint,
              num_pallet numeric, created_by text, created_at timestamptz, updated_by text, updated_at timestamptz)
language sql stable as $$
  select w.warehouse, w.description, w.facility_type, w.address, w.building, w.street3, w.town, w.state,
         w.country, w.post_code, w.phone, w.fax, w.seq_group, w.warehouse_cfg, w.status, w.host_whse, w.ean_code,
         w.country_code, w.printer_name, w.printer_name, w.remark, w.warehouse_area, w.walk_seq, w.gs1_country,
         w.gs1_company, w.last_sscc,
         (select count(*) from location l where l.warehouse = w.warehouse),
         (select coalesce(sum(l.pallet_unit), 0) from location l where l.warehouse = w.warehouse),
         w.created_by, w.created_at, w.updated_by, w.updated_at
  from warehouse w
  where w.warehouse = clean_key(p_warehouse)
    and (clean_key(p_facility_type) is null or w.facility_type = clean_key(p_facility_type))
$$;

-- Creates or changes a warehouse. The flag string keeps the positions beyond
-- the three the screen shows; the last SSCC number never goes back below one
-- already issued while the screen had the record open.
create or replace function warehouses_update(
  p_user text, p_warehouse text, p_facility_type text, p_description text, p_address text,
  p_building text, p_country text, p_post_code text, p_phone text, p_fax text, p_seq_group text,
  p_warehouse_cfg text, p_status text, p_host_whse text, p_street3 text, p_town text, p_state text,
  p_remark text, p_area numeric, p_walk_seq numeric, p_report_printer text, p_gs1_country numeric,
  p_gs1_company numeric, p_last_sscc numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_warehouse);
  v_user text := acting_user(p_user);
  v_cfg  text := upper(coalesce(trim(p_warehouse_cfg), ''));
  v_old  warehouse%rowtype;
  v_last numeric := p_last_sscc;
  v_note text := '';
begin
  if v_code is null then
    return query select * from status_row(-1, 'Error! Warehouse ID must be specified.');
    return;
  end if;
  if length(v_code) > 20 or v_code !~ '^[A-Z0-9 _()/&-]+$' then
    return query select * from status_row(-1, 'Error! Invalid Warehouse ID.',
      'Up to 20 upper case letters, digits, blanks and _()-/&.');
    return;
  end if;
  if clean_text(p_description) is null then
    return query select * from status_row(-1, 'Error! Warehouse name must be specified.');
    return;
  end if;
  if v_cfg !~ '^[YN]*$' then
    return query select * from status_row(-1, 'Error! Invalid warehouse flags.', v_cfg);
    return;
  end if;
  if coalesce(p_area, 0) < 0 or coalesce(p_gs1_country, 0) < 0 or coalesce(p_gs1_company, 0) < 0
     or coalesce(p_last_sscc, 0) < 0 then
    return query select * from status_row(-1, 'Error! Area and GS1 numbers cannot be negative.');
    return;
  end if;
  if p_gs1_country <> trunc(p_gs1_country) or p_gs1_company <> trunc(p_gs1_company)
     or p_last_sscc <> trunc(p_last_sscc) then
    return query select * from status_row(-1, 'Error! GS1 numbers must be whole numbers.');
    return;
  end if;
  return query select r.* from (select 1) one left join warehouse w on w.warehouse = v_code,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, w.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, w.state,
      'Document Series', 'SEQ_GROUP', p_seq_group, w.seq_group), v_code) r;
  if found then return; end if;

  select * into v_old from warehouse w where w.warehouse = v_code for update;
  if found then
    -- Unchanged flags leave the stored text as it is (a blank one included).
    if rpad(left(v_cfg, 3), 3, 'N') = rpad(left(coalesce(v_old.warehouse_cfg, ''), 3), 3, 'N') then
      v_cfg := v_old.warehouse_cfg;
    else
      v_cfg := rpad(left(v_cfg, 3), 3, 'N') || substr(coalesce(v_old.warehouse_cfg, ''), 4);
    end if;
    if v_old.last_sscc is not null and coalesce(v_last, 0) < v_old.last_sscc
       and p_gs1_company is not distinct from v_old.gs1_company
       and p_gs1_country is not distinct from v_old.gs1_country then
      v_last := v_old.last_sscc;
      v_note := 'Last SSCC number kept at ' || v_old.last_sscc || ': numbers were issued meanwhile.';
    end if;
    update warehouse w set
      facility_type = coalesce(clean_key(p_facility_type), 'WAREHOUSE'),
      description = clean_text(p_description), address = clean_text(p_address),
      building = clean_text(p_building), country = clean_text(p_country),
      post_code = clean_text(p_post_code), phone = clean_text(p_phone), fax = clean_text(p_fax),
      seq_group = clean_text(p_seq_group), warehouse_cfg = v_cfg,
      status = coalesce(clean_key(p_status), 'ACTIVE'), host_whse = clean_text(p_host_whse),
      street3 = clean_text(p_street3), town = clean_text(p_town), state = clean_text(p_state),
      remark = clean_text(p_remark), warehouse_area = p_area, walk_seq = p_walk_seq,
      printer_name = clean_text(p_report_printer), gs1_country = p_gs1_country,
      gs1_company = p_gs1_company, last_sscc = v_last, updated_by = v_user, updated_at = now()
    where w.warehouse = v_code;
    if v_note <> '' then
      return query select * from status_row(1, 'Warehouse ' || v_code || ' updated.', v_note);
    else
      return query select * from status_row(0, 'Warehouse ' || v_code || ' updated.');
    end if;
  else
    -- Another user may have created the warehouse since the check above.
    begin
    insert into warehouse (warehouse, facility_type, description, address, building, country,
                           post_code, phone, fax, seq_group, warehouse_cfg, status, host_whse, street3,
                           town, state, remark, warehouse_area, walk_seq, printer_name, gs1_country,
                           gs1_company, last_sscc, created_by)
    values (v_code, coalesce(clean_key(p_facility_type), 'WAREHOUSE'), clean_text(p_description),
            clean_text(p_address), clean_text(p_building), clean_text(p_country), clean_text(p_post_code),
            clean_text(p_phone), clean_text(p_fax), clean_text(p_seq_group), rpad(left(v_cfg, 3), 3, 'N'),
            coalesce(clean_key(p_status), 'ACTIVE'), clean_text(p_host_whse), clean_text(p_street3),
            clean_text(p_town), clean_text(p_state), clean_text(p_remark), p_area, p_walk_seq,
            clean_text(p_report_printer), p_gs1_country, p_gs1_company, p_last_sscc, v_user);
    exception when unique_violation then
      return query select * from status_row(-1, 'Error! Warehouse ' || v_code || ' was created by another user just now.',
        'Retrieve it and make your changes again.');
      return;
    end;
    return query select * from status_row(0, 'Warehouse ' || v_code || ' created.');
  end if;
end $$;

-- Deletes a warehouse with everything that belongs to it: stations, zones,
-- aisle definitions, locations, its clients' links to it and its routes
-- (their drops and postal codes are released). All or nothing. A warehouse
-- that still holds stock is kept: its pallets would vanish from the books.
create or replace function warehouses_delete(p_warehouse text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_code text := clean_key(p_warehouse);
  v_locations bigint;
  v_zones bigint;
  v_stations bigint;
  v_routes bigint;
  v_stock bigint;
  v_table text;
  v_level integer := setup_config_int('WAREHOUSE_DELETE_LEVEL', 50);
begin
  -- The screen checks the level too; the procedure is where it holds.
  return query select * from acting_right_refused('mnuWhseSetup', v_level);
  if found then
    return;
  end if;
  perform 1 from warehouse w where w.warehouse = v_code for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(v_code, ''));
    return;
  end if;
  select count(*) into v_stock from stock s where s.warehouse = v_code and s.qty <> 0;
  if v_stock > 0 then
    return query select * from status_row(-1, 'Error! Warehouse ' || v_code || ' still holds stock.',
      count_text(v_stock, 'stock line') || case when v_stock = 1 then ': move or adjust it out first.'
                                                            else ': move or adjust them out first.' end);
    return;
  end if;
  -- Nor while a document, a stock record's history or another master names
  -- it (its own layout, routes and empty stock records go with it below).
  -- (The columns with a key are left to the delete itself, below: the
  -- warehouse's row is locked, a row naming it waits or is seen.)
  if master_reference_check_first('WAREHOUSE', null, v_code) then
    return query select * from refusal_row(master_reference_refusal('WAREHOUSE', null, v_code), v_code);
    if found then return; end if;
  end if;
  begin
    update customer_delivery c set route = null, drop_seq = null,
           updated_by = acting_user(p_user), updated_at = now()
     where c.route in (select r.route_id from delivery_route r where r.warehouse = v_code);
    delete from post_code_delivery_zone z
     where z.delivery_zone in (select r.route_id from delivery_route r where r.warehouse = v_code);
    delete from delivery_route r where r.warehouse = v_code;
    get diagnostics v_routes = row_count;
    delete from stock s where s.warehouse = v_code;
    if to_regclass('client_warehouse') is not null then
      execute 'delete from client_warehouse where warehouse = $1' using v_code;
    end if;
    delete from zone_station s where s.warehouse = v_code;
    delete from aisle_definition a where a.warehouse = v_code;
    delete from location l where l.warehouse = v_code;
    get diagnostics v_locations = row_count;
    delete from zone z where z.warehouse = v_code;
    get diagnostics v_zones = row_count;
    delete from station s where s.warehouse = v_code;
    get diagnostics v_stations = row_count;
    delete from warehouse w where w.warehouse = v_code;
  exception when foreign_key_violation then
    return query select * from refusal_row(master_reference_refusal('WAREHOUSE', null, v_code), v_code);
    if found then return; end if;
    get stacked diagnostics v_table = table_name;
    return query select * from status_row(-1, 'Error! Warehouse ' || v_code || ' is still in use.',
      'Records of ' || coalesce(v_table, 'another table') || ' refer to it; nothing was deleted.');
    return;
  end;
  perform ins_application_log('AUDIT', null, 'warehouses_delete',
    format('Warehouse %s deleted by %s', v_code, acting_user(p_user)));
  return query select * from status_row(0, 'Warehouse ' || v_code || ' deleted.',
    format('%s, %s, %s and %s removed.', count_text(v_locations, 'location'), count_text(v_zones, 'zone'),
           count_text(v_stations, 'station'), count_text(v_routes, 'route')));
end $$;
