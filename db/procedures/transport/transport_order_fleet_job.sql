-- Fleet jobs: transport orders as the jobs of the company's own trucks, the
-- lists of the fleet job screen and the assignment of a truck, a driver and
-- a pick-up and delivery window to a job.

-- The jobs of the clients the acting user may work on, with the columns the
-- job list and the job's detail read. A job's pick-up and delivery stand as
-- date and time slot together.
create or replace function fleet_job_rows()
returns table("Order_No" text, "Order_Status" text, "Vehicle_no" text, etd_date timestamp, eta_date timestamp,
              "Client" text, src_name text, dest_name text, no_line integer, no_package numeric, "Volume_ttl" numeric,
              weight_ttl numeric, "Carrier" text, trip_ref text, ship_instruction text, order_date date,
              "pick_UP" text, "DELIVER_TO" text, eq_driver text, etd_time text, eta_time text, etd_day date,
              eta_day date)
language sql stable as $$
  select t.transport_order, t.status, t.vehicle_no,
         t.etd_date + coalesce(case when transport_time_slot_valid(t.etd_time) then nullif(trim(t.etd_time), '') end::time,
                               time '00:00'),
         t.eta_date + coalesce(case when transport_time_slot_valid(t.eta_time) then nullif(trim(t.eta_time), '') end::time,
                               time '00:00'),
         t.client, t.src_name, t.dest_name, coalesce(l.lines, 0), case when coalesce(l.lines, 0) = 0 then 0 else l.packages end, coalesce(l.volume, 0),
         coalesce(l.weight, 0), t.carrier, t.trip_ref, t.ship_instruction, t.order_date,
         concat_ws(E'\n', coalesce(t.src_name, t.src_code), t.src_address1, t.src_address2, t.src_address3,
                   concat_ws(' ', t.src_postcode, t.src_town)),
         concat_ws(E'\n', coalesce(t.dest_name, t.dest_code), t.dest_address1, t.dest_address2, t.dest_address3,
                   concat_ws(' ', t.dest_postcode, t.dest_town)),
         t.driver, t.etd_time, t.eta_time, t.etd_date, t.eta_date
    from sales_transport_order t
    -- Packages: the lines' quantities only when they share one unit (1 TRIP
    -- and 250 KG are no 251 of anything); none shown otherwise.
    left join lateral (select count(*)::integer as lines,
                              case when count(distinct coalesce(x.uom, '')) = 1 then sum(x.qty) end as packages,
                              sum(x.volume * x.qty) as volume,
                              sum(coalesce(x.weight, 0) * x.qty) as weight
                         from transport_order_line x
                        where x.client = t.client and x.transport_order = t.transport_order) l on true
   where t.client in (select ac from acting_clients() ac)
     -- of the warehouses the group may work in: a transport order is of its
     -- sales order's warehouse, a load's of the load's (one of neither is no
     -- warehouse's)
     and not exists (select 1 from sales_order_master h
                      where h.client = t.client and h.order_no = t.order_no
                        and coalesce(trim(h.warehouse), '') <> ''
                        and h.warehouse not in (select aw from acting_warehouses() aw))
     and not exists (select 1 from truck_load k
                      where t.order_no is null and k.load_ref = t.load_ref
                        and coalesce(trim(k.warehouse), '') <> ''
                        and k.warehouse not in (select aw from acting_warehouses() aw))
$$;

-- The current jobs of the fleet: released jobs with a truck that are under
-- way or not yet due for delivery before today, the earliest first.
create or replace function fleet_current_job_get()
returns table("Order_No" text, "Order_Status" text, "Vehicle_no" text, etd_date timestamp, eta_date timestamp,
              "Client" text, src_name text, dest_name text, no_line integer, no_package numeric, "Volume_ttl" numeric,
              weight_ttl numeric, "Carrier" text, trip_ref text, ship_instruction text)
language sql stable as $$
  select j."Order_No", j."Order_Status", j."Vehicle_no", j.etd_date, j.eta_date, j."Client", j.src_name, j.dest_name,
         j.no_line, j.no_package, j."Volume_ttl", j.weight_ttl, j."Carrier", j.trip_ref, j.ship_instruction
    from fleet_job_rows() j
   where j."Vehicle_no" is not null and j."Order_Status" in ('WAITING', 'IN PROGRESS')
     and (j."Order_Status" = 'IN PROGRESS' or coalesce(j.eta_day, current_date) >= current_date)
   order by j.etd_date nulls first, j."Vehicle_no", j."Order_No"
$$;

-- The job list by mode ("JOBS": a truck's open jobs; "OPEN": released and
-- under way; "ENTRY": open without a truck; "CLOSED": delivered; "ALL": every
-- open one), with the pick-up date within the bounds given; or, with a
-- client and an order number, that one job with its detail columns.
create or replace function transport_orders_get(p_client text, p_order_no text, p_mode text default null,
                                                p_fleet_code text default null, p_date_from date default null,
                                                p_date_to date default null)
returns table("Order_No" text, "Order_Status" text, "Vehicle_no" text, etd_date timestamp, eta_date timestamp,
              "Client" text, src_name text, dest_name text, no_line integer, no_package numeric, "Volume_ttl" numeric,
              weight_ttl numeric, "Carrier" text, trip_ref text, ship_instruction text, order_date date,
              "pick_UP" text, "DELIVER_TO" text, eq_driver text, etd_time text, eta_time text)
language sql stable as $$
  select j."Order_No", j."Order_Status", j."Vehicle_no", j.etd_date, j.eta_date, j."Client", j.src_name, j.dest_name,
         j.no_line, j.no_package, j."Volume_ttl", j.weight_ttl, j."Carrier", j.trip_ref, j.ship_instruction,
         j.order_date, j."pick_UP", j."DELIVER_TO", j.eq_driver, j.etd_time, j.eta_time
    from fleet_job_rows() j
   where case when clean_key(p_order_no) is not null
              then j."Client" = clean_key(p_client) and j."Order_No" = clean_key(p_order_no)
              else (clean_key(p_client) is null or j."Client" = clean_key(p_client))
                   and case upper(coalesce(trim(p_mode), ''))
                         when 'JOBS' then j."Vehicle_no" = clean_key(p_fleet_code)
                                          and transport_order_is_open(j."Order_Status")
                         when 'OPEN' then j."Order_Status" in ('WAITING', 'IN PROGRESS')
                         when 'ENTRY' then j."Vehicle_no" is null and transport_order_is_open(j."Order_Status")
                         when 'CLOSED' then j."Order_Status" = 'DELIVERED'
                         when 'ALL' then transport_order_is_open(j."Order_Status")
                         else false end
                   and (clean_key(p_fleet_code) is null or j."Vehicle_no" = clean_key(p_fleet_code))
                   and (p_date_from is null or j.etd_day >= p_date_from)
                   and (p_date_to is null or j.etd_day <= p_date_to) end
   order by j.etd_date nulls last, j."Order_No"
$$;

-- Assigns a truck, its driver and the pick-up and delivery window to an open
-- job (a blank truck takes the truck and driver off). The truck must be one
-- of the fleet's trucks and free in that window: no other open job of it
-- overlaps. Every assignment is kept in the job's assignment history.
create or replace function transport_order_assign(p_user_id text, p_client text, p_order_no text, p_fleet_code text,
                                                  p_driver text, p_etd_date date, p_etd_time text, p_eta_date date,
                                                  p_eta_time text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_truck  text := clean_key(p_fleet_code);
  v_driver text := clean_key(p_driver);
  v_status text;
  v_from   timestamp;
  v_till   timestamp;
  v_other  text;
begin
  if v_client is null or v_no is null then
    return query select * from status_row(-1, 'Error! Please choose a job from the list.', ''); return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuFleetJobManage'), coalesce(p_client, ''));
  if found then return; end if;
  select t.status into v_status from sales_transport_order t
   where t.client = v_client and t.transport_order = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transport order not found.', v_no); return;
  end if;
  if not transport_order_is_open(v_status) then
    return query select * from status_row(-1, 'Error! Transport order ' || v_no || ' is ' || v_status || '.',
                                          'A delivered job is not assigned again.');
    return;
  end if;
  if not transport_time_slot_valid(p_etd_time) or not transport_time_slot_valid(p_eta_time) then
    return query select * from status_row(-1, 'Error! Times must be given as HH:mm.',
                                          concat_ws(' / ', p_etd_time, p_eta_time));
    return;
  end if;
  v_from := p_etd_date + coalesce(nullif(trim(coalesce(p_etd_time, '')), '')::time, time '00:00');
  v_till := p_eta_date + coalesce(nullif(trim(coalesce(p_eta_time, '')), '')::time, time '23:59');
  if v_till < v_from then
    return query select * from status_row(-1, 'Error! Delivery is before the pick-up.', ''); return;
  end if;
  if v_truck is not null then
    if not exists (select 1 from equipment e where e.equipment_code = v_truck and e.equipment_type = 'TRUCK') then
      return query select * from status_row(-1, 'Error! ' || v_truck || ' is not a truck of the fleet.', ''); return;
    end if;
    if p_etd_date is null or p_eta_date is null then
      return query select * from status_row(-1, 'Error! Please specify the pick-up and delivery dates.', v_truck);
      return;
    end if;
    -- Jobs of one truck are assigned one at a time.
    perform 1 from equipment e where e.equipment_code = v_truck for update;
    select t.transport_order into v_other from sales_transport_order t
     where t.vehicle_no = v_truck and transport_order_is_open(t.status)
       and not (t.client = v_client and t.transport_order = v_no)
       and t.etd_date is not null and t.eta_date is not null
       and tsrange(t.etd_date + coalesce(case when transport_time_slot_valid(t.etd_time)
                                              then nullif(trim(t.etd_time), '') end::time, time '00:00'),
                   t.eta_date + coalesce(case when transport_time_slot_valid(t.eta_time)
                                              then nullif(trim(t.eta_time), '') end::time, time '23:59'), '[]')
           && tsrange(v_from, v_till, '[]')
     order by t.etd_date limit 1;
    if v_other is not null then
      return query select * from status_row(-1, 'Error! Truck ' || v_truck || ' is on transport order ' || v_other
                                                || ' in that window.', '');
      return;
    end if;
  end if;
  update sales_transport_order t
     set vehicle_no = v_truck, driver = case when v_truck is null then null else v_driver end,
         etd_date = p_etd_date, etd_time = clean_text(p_etd_time), eta_date = p_eta_date,
         eta_time = clean_text(p_eta_time), updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.transport_order = v_no;
  insert into fleet_job_assignment (client, transport_order, vehicle_no, driver, etd_date, etd_time, eta_date, eta_time,
                                    assigned_by)
  values (v_client, v_no, v_truck, case when v_truck is null then null else v_driver end, p_etd_date,
          clean_text(p_etd_time), p_eta_date, clean_text(p_eta_time), acting_user());
  return query select * from status_row(0, case when v_truck is null then 'Job ' || v_no || ' has no truck now.'
                                                else 'Job ' || v_no || ' assigned to ' || v_truck || '.' end, '');
end $$;
