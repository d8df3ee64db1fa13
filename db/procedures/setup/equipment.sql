-- Equipment: trucks, vessels and the like, with their maintenance data.

-- get_equipment(type or 'ALL'): the list, type and code first;
-- get_equipment(type, code): one item.
create or replace function get_equipment(p_type text, p_code text default null)
returns table(equipment_type text, equipment_code text, "Description" text, equipment_class text,
              "Driver" text, parking_lot text, load_weight numeric, load_unit numeric, load_length numeric,
              load_width numeric, load_height numeric, road_tax numeric, road_tax_valid date, insurer text,
              insurance numeric, insurance_validity date, maintain_period numeric, last_maintain date,
              next_maintain date, "Remark" text)
language sql stable as $$
  select e.equipment_type, e.equipment_code, e.description, e.equipment_class, e.driver, e.parking_lot,
         e.load_weight, e.load_unit, e.load_length, e.load_width, e.load_height, e.road_tax, e.road_tax_valid,
         e.insurer, e.insurance, e.insurance_validity, e.maintain_period, e.last_maintain, e.next_maintain,
         e.remark
  from equipment e
  where (coalesce(clean_key(p_type), 'ALL') = 'ALL' or e.equipment_type = clean_key(p_type))
    and (clean_key(p_code) is null or e.equipment_code = clean_key(p_code))
  order by e.equipment_type, e.equipment_code
$$;

create or replace function update_equipment(
  p_code text, p_description text, p_type text, p_driver text, p_parking_lot text, p_load_weight numeric,
  p_load_unit numeric, p_length numeric, p_width numeric, p_height numeric, p_road_tax numeric,
  p_road_tax_valid date, p_insurer text, p_insurance numeric, p_insurance_validity date,
  p_maintain_period numeric, p_last_maintain date, p_remark text, p_user text, p_class text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_code);
  v_type text := clean_key(p_type);
  v_new  boolean;
begin
  if v_code is null or length(v_code) > 20 or v_code !~ '^[A-Z0-9 _()/&-]+$' then
    return query select * from status_row(-1, 'Please specify Equipment Number.', coalesce(v_code, ''));
    return;
  end if;
  if v_type is null or v_type = 'ALL' then
    return query select * from status_row(-1, 'Please specify Equipment Type.', v_code);
    return;
  end if;
  if least(p_load_weight, p_load_unit, p_length, p_width, p_height, p_road_tax, p_insurance, p_maintain_period) < 0 then
    return query select * from status_row(-1, 'Error! Loads, amounts and the servicing interval cannot be negative.', v_code);
    return;
  end if;
  if p_maintain_period <> trunc(p_maintain_period) or p_maintain_period > 36500 then
    return query select * from status_row(-1, 'Error! The servicing interval is a whole number of days.', v_code);
    return;
  end if;
  v_new := not exists (select 1 from equipment e where e.equipment_code = v_code);
  insert into equipment as e (equipment_code, equipment_type, description, equipment_class, driver, parking_lot,
                              load_weight, load_unit, load_length, load_width, load_height, road_tax,
                              road_tax_valid, insurer, insurance, insurance_validity, maintain_period,
                              last_maintain, next_maintain, remark, created_by)
  values (v_code, v_type, clean_text(p_description), clean_key(p_class), clean_text(p_driver),
          clean_text(p_parking_lot), p_load_weight, p_load_unit, p_length, p_width, p_height, p_road_tax,
          p_road_tax_valid, clean_text(p_insurer), p_insurance, p_insurance_validity, p_maintain_period,
          p_last_maintain, p_last_maintain + coalesce(p_maintain_period, 0)::integer, clean_text(p_remark),
          acting_user(p_user))
  on conflict (equipment_code) do update set
    equipment_type = excluded.equipment_type, description = excluded.description,
    equipment_class = excluded.equipment_class, driver = excluded.driver, parking_lot = excluded.parking_lot,
    load_weight = excluded.load_weight, load_unit = excluded.load_unit, load_length = excluded.load_length,
    load_width = excluded.load_width, load_height = excluded.load_height, road_tax = excluded.road_tax,
    road_tax_valid = excluded.road_tax_valid, insurer = excluded.insurer, insurance = excluded.insurance,
    insurance_validity = excluded.insurance_validity, maintain_period = excluded.maintain_period,
    last_maintain = excluded.last_maintain, next_maintain = excluded.next_maintain, remark = excluded.remark,
    updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Equipment ' || v_code || case when v_new then ' created.' else ' updated.' end);
end $$;

-- Equipment that a route, a transport order, a fleet job or a trip names is kept.
create or replace function delete_equipment(p_code text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code   text := clean_key(p_code);
  v_routes text;
begin
  perform 1 from equipment e where e.equipment_code = v_code for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Equipment', v_code));
    return;
  end if;
  select string_agg(r.route_id, ', ' order by r.route_id) into v_routes from delivery_route r where r.vehicle_id = v_code;
  if v_routes is not null then
    return query select * from status_row(-1, 'Error! Equipment ' || v_code || ' is the vehicle of route(s) ' || v_routes || '.');
    return;
  end if;
  -- the transport orders and fleet jobs that name it as their truck, the
  -- trips that name it as their vessel (each a key: the row was locked
  -- above, so a save naming it either came first and is seen here, or waits
  -- and is refused)
  select string_agg(t.transport_order, ', ' order by t.transport_order) into v_routes
    from (select distinct o.transport_order from sales_transport_order o where o.vehicle_no = v_code
          union select f.transport_order from fleet_job_assignment f where f.vehicle_no = v_code) t;
  if v_routes is not null then
    return query select * from status_row(-1, 'Error! Equipment ' || v_code || ' is the truck of transport order(s) '
                                              || v_routes || '.');
    return;
  end if;
  select string_agg(t.trip_no, ', ' order by t.trip_no) into v_routes from trip_master t where t.vessel = v_code;
  if v_routes is not null then
    return query select * from status_row(-1, 'Error! Equipment ' || v_code || ' is the vessel of trip(s) ' || v_routes || '.');
    return;
  end if;
  -- the shipment documents that name it as their vehicle (keys too)
  v_routes := vehicle_route_documents('VEHICLE', v_code);
  if v_routes is not null then
    return query select * from status_row(-1, 'Error! Equipment ' || v_code || ' is the vehicle of ' || v_routes || '.');
    return;
  end if;
  begin
    delete from equipment e where e.equipment_code = v_code;
  exception when foreign_key_violation then
    -- a row of a table these checks do not read names it by a key
    return query select * from status_row(-1, 'Error! Equipment ' || v_code || ' is in use and cannot be deleted.');
    return;
  end;
  return query select * from status_row(0, 'Equipment ' || v_code || ' deleted.');
end $$;
