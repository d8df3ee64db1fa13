-- Lookup lists of the layout records for the shared lookup popup: each takes
-- the popup's 15 text options and answers the code first, its description
-- second, at most 500 rows.

-- "ROUTE": option 1 the warehouse (all when blank), option 2 the typed text.
create or replace function popup_route_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                           p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                           p14 text, p15 text)
returns table(route_id text, remark text, warehouse text, vehicle_id text)
language sql stable as $$
  select r.route_id, r.remark, r.warehouse, r.vehicle_id from delivery_route r
  where (clean_key(p1) is null or r.warehouse = clean_key(p1))
    and r.route_id like coalesce(clean_key(p2), '%')
  order by r.route_id
  limit 500
$$;

-- "EQUIPMENT": option 1 the equipment type (all when blank), option 2 the typed text.
create or replace function popup_equipment_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                               p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                               p14 text, p15 text)
returns table(equipment_code text, description text, equipment_type text, load_unit numeric)
language sql stable as $$
  select e.equipment_code, e.description, e.equipment_type, e.load_unit from equipment e
  where (clean_key(p1) is null or e.equipment_type = clean_key(p1))
    and e.equipment_code like coalesce(clean_key(p2), '%')
  order by e.equipment_code
  limit 500
$$;

-- "ENTITY": (typed code, entity type, user group) or (typed code, blank, blank, typed name).
create or replace function popup_entity_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                            p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                            p14 text, p15 text)
returns table(entity_code text, entity_name text, entity_type text)
language sql stable as $$
  select e.entity_code, e.entity_name, e.entity_type from entity e
  where e.entity_code like coalesce(clean_key(p1), '%')
    and (clean_key(p2) is null or e.entity_type = clean_key(p2))
    and (clean_text(p4) is null or e.entity_name ilike '%' || clean_text(p4) || '%')
  order by e.entity_code
  limit 500
$$;

-- "GRIDSEL_WHSE": the warehouses to choose on the location zoning screen,
-- those open to the acting user's group.
create or replace function popup_gridsel_whse_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                                  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                                  p14 text, p15 text)
returns table(warehouse text, description text, num_location bigint)
language sql stable as $$
  select w.warehouse, w.description, (select count(*) from location l where l.warehouse = w.warehouse)
  from warehouse w
  where w.facility_type = 'WAREHOUSE' and w.status = 'ACTIVE' and w.warehouse in (select aw from acting_warehouses() aw)
  order by w.warehouse
  limit 500
$$;
