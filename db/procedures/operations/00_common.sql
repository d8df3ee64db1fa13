-- Works orders and their tasks: the helpers every task procedure shares.
-- Movement types: S putaway, P pick, R replenishment, T transfer, D transit,
-- I count (older rows may say C for a count).

-- The movement type of a works order, as the task screen names it.
create or replace function operations_movement(p_movement text, p_wo_type text)
returns text
language sql immutable as $$
  select case upper(coalesce(nullif(trim(p_movement), ''), trim(p_wo_type))) when 'C' then 'I'
         else upper(coalesce(nullif(trim(p_movement), ''), trim(p_wo_type))) end
$$;

-- Null when the acting user may act for the operator (self, or a co-ordinator
-- of level 30 and above) and the operator may be given work; else the refusal.
create or replace function operations_operator_refusal(p_operator text)
returns text
language plpgsql stable as $$
declare
  v_op text := clean_key(p_operator);
  u user_profile%rowtype;
begin
  if v_op is null then
    return 'Error! Operator must be specified.';
  end if;
  if v_op <> coalesce(acting_user(), '') and coalesce(acting_level(), 0) < 30 then
    return 'Error! Only a co-ordinator (level 30 and above) may act for operator ' || v_op || '.';
  end if;
  select * into u from user_profile p where p.user_id = v_op;
  if not found then
    return 'Error! Operator ' || v_op || ' does not exist.';
  end if;
  if u.user_active <> 'Y' or u.disable_flag = 'Y' or u.lockout_flag = 'L' then
    return 'Error! Operator ' || v_op || ' is not active.';
  end if;
  return null;
end $$;

-- The operator's movement types, in priority order.
create or replace function operations_operator_tasks(p_operator text)
returns table(movement text, task text, priority numeric)
language sql stable as $$
  select upper(t.task_type), t.task, t.priority
    from user_profile u join user_group_tasks_priority t on t.groupid = u.user_group
   where u.user_id = clean_key(p_operator) and u.user_active = 'Y' and u.disable_flag <> 'Y'
   order by t.priority, t.task_type
$$;

-- The customers a works order picks for: the customer of each pick task's
-- sales order.
create or replace function operations_pick_customers(p_wo text)
returns table(client text, customer text)
language sql stable as $$
  select distinct h.client, h.customer
    from works_orders w
    join works_order_task t on t.works_order_no = w.works_order_no and t.movement = 'P'
    join sales_order_master h on h.client = t.client and h.order_no = coalesce(t.doc_no, w.doc_no)
   where w.works_order_no = clean_key(p_wo)
$$;

-- May the acting user, and the operator when one is named, pick for every
-- customer of the works order? A works order that picks for no customer
-- (a putaway, a count) is open to all; a group limited to customers picks
-- only for those granted to it, and for none while none is. (A row test of
-- lists whose callers have checked the user and the clients: the acting
-- user's group is read by the user alone, not by the client scope per row.)
create or replace function operations_pick_open(p_wo text, p_operator text default null)
returns boolean
language sql stable as $$
  with g as (select (select u.user_group from user_profile u where u.user_id = acting_user()) as acting,
                    (select u.user_group from user_profile u where u.user_id = clean_key(p_operator)) as operator)
  select not exists (select 1 from operations_pick_customers(p_wo) c, g
                      where not group_customer_open(g.acting, c.client, c.customer)
                         or (clean_key(p_operator) is not null
                             and not group_customer_open(g.operator, c.client, c.customer)))
$$;

-- Null when operations_pick_open; else the refusal, naming the first
-- customer refused (the acting user's, then the operator's).
create or replace function operations_pick_refusal(p_wo text, p_operator text default null)
returns text
language plpgsql stable as $$
declare
  c record;
  v_msg text;
  v_op text := clean_key(p_operator);
  v_group text := (select u.user_group from user_profile u where u.user_id = v_op);
begin
  for c in select * from operations_pick_customers(p_wo) k order by k.client, k.customer loop
    v_msg := customer_access_refusal(c.client, c.customer);
    if v_msg is not null then
      return v_msg;
    end if;
    if v_op is not null and v_op is distinct from acting_user() and not group_customer_open(v_group, c.client, c.customer) then
      return 'Error! Operator ' || v_op || ' is not authorised for customer ' || coalesce(c.customer, '')
             || ' of client ' || c.client || '.';
    end if;
  end loop;
  return null;
end $$;

-- May the operator work in the zone (zone rights of type "S"; a group
-- without zone rights works everywhere)?
create or replace function operations_zone_allowed(p_operator text, p_zone text)
returns boolean
language sql stable as $$
  select exists (select 1 from user_group_access_zone_check(p_operator, p_zone))
$$;

-- The loose unit of an item, its largest packing and how many loose units
-- that packing holds (factor 1 and no packing when the item has none).
create or replace function operations_item_units(p_client text, p_item text, out loose_uom text,
                                                 out whole_uom text, out whole_factor numeric)
language plpgsql stable as $$
begin
  select u.packing into loose_uom from product_uom u
   where u.client = p_client and u.item_no = p_item and u.packing = u.uom
   order by u.seq_no limit 1;
  select x.packing, x.f into whole_uom, whole_factor from (
    select u.packing, uom_factor(p_client, p_item, u.packing) as f
      from product_uom u where u.client = p_client and u.item_no = p_item and u.packing <> u.uom) x
   where x.f > 1
   order by x.f desc limit 1;
  whole_factor := coalesce(whole_factor, 1);
end $$;

-- A putaway works order written by the check-in has no task rows yet: one
-- task per stock record on its pallet at the check-in station.
create or replace function operations_putaway_tasks(p_wo text)
returns void
language plpgsql as $$
declare
  w works_orders%rowtype;
  s record;
  n integer := 0;
begin
  select * into w from works_orders o where o.works_order_no = p_wo;
  if not found or operations_movement(w.movement, w.wo_type) <> 'S' or w.status = 'CLOSED'
     or exists (select 1 from works_order_task t where t.works_order_no = p_wo) then
    return;
  end if;
  perform 1 from works_orders o where o.works_order_no = p_wo for update;
  if exists (select 1 from works_order_task t where t.works_order_no = p_wo) then
    return;
  end if;
  for s in select * from stock k
            where k.pallet_no = w.pallet_no and k.warehouse = w.warehouse
              and k.location is not distinct from w.from_location and k.qty > 0
            order by k.stock_id loop
    n := n + 1;
    insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no,
                                  stock_id, doc_no, from_location, from_pallet, to_warehouse, to_location,
                                  to_zone, to_pallet, qty, status, operator, created_by)
    values (p_wo, n, 'S', 1, s.client, s.warehouse, s.item_no, s.stock_id, w.doc_no, s.location, s.pallet_no,
            w.warehouse, w.to_location, w.zone, s.pallet_no, s.qty, 'OPEN', w.operator, coalesce(acting_user(), w.created_by));
  end loop;
end $$;

-- Closes a works order whose tasks are all done; the sales orders of a pick
-- works order then follow their allocations (picked once nothing is left to
-- pick, back order while a line waits for stock), the receipt pallets of a
-- putaway works order are put away.
create or replace function operations_wo_finish(p_wo text)
returns void
language plpgsql as $$
declare
  w works_orders%rowtype;
  r record;
begin
  select * into w from works_orders o where o.works_order_no = p_wo;
  if exists (select 1 from works_order_task t where t.works_order_no = p_wo and t.status = 'OPEN') then
    return;
  end if;
  update works_orders o set status = 'CLOSED', closed_by = acting_user(), closed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where o.works_order_no = p_wo and o.status <> 'CLOSED';
  -- A receipt pallet put away on the task screen ends as the scanner's putaway ends it.
  if operations_movement(w.movement, w.wo_type) = 'S' then
    for r in select distinct d.client, d.receipt_no, d.pallet_no from receipt_detail d
              where d.works_order_no = p_wo and d.status = 'PUTAWAY'
              order by d.client, d.receipt_no, d.pallet_no loop
      perform inbound_pallet_put_away(r.client, r.receipt_no, r.pallet_no,
                                      (select t.to_location from works_order_task t
                                        where t.works_order_no = p_wo and t.status = 'DONE'
                                        order by t.task_no desc limit 1));
    end loop;
  end if;
  if operations_movement(w.movement, w.wo_type) = 'P' then
    for r in select m.client, m.order_no from sales_order_master m
              where (m.client, m.order_no) in (select distinct t.client, t.doc_no from works_order_task t
                                                where t.works_order_no = p_wo and t.doc_no is not null)
              order by m.client, m.order_no for update of m loop
      perform outbound_sync_order(r.client, r.order_no);
    end loop;
  end if;
end $$;

-- A refusal of a task close, as a row.
create or replace function operations_refused(p_msg text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$ select -1, p_msg, coalesce(p_msg2, '') $$;

-- The despatch grid a pick takes its pallet to when its task names no
-- to-location: the task's or works order's area when that names a despatch
-- station of the warehouse, else the sales order's despatch grid, the
-- despatch station that serves the zone picked from, or the warehouse's
-- first despatch station; null when the warehouse has none.
create or replace function operations_pick_grid(w works_orders, t works_order_task, s stock)
returns text
language sql stable as $$
  select x.station
    from (select 1 as rank, t.to_zone as station
          union all
          select 2, w.zone
          union all
          select 3, (select h.despatch from sales_order_master h
                      where h.client = t.client and h.order_no = coalesce(t.doc_no, w.doc_no))
          union all
          select 4, (select min(z.station) from location l
                       join zone_station z on z.warehouse = l.warehouse and z.zone = l.zone
                      where l.warehouse = s.warehouse and l.location = s.location and z.station_type = 'DESPATCH')
          union all
          select 5, (select min(k.station) from station k
                      where k.warehouse = s.warehouse and k.station_type = 'DESPATCH')) x
    join station k on k.warehouse = s.warehouse and k.station = x.station and k.station_type = 'DESPATCH'
   order by x.rank
   limit 1
$$;

-- Where a pick takes its pallet: the task's to-location (the task's, else
-- the works order's) when it names one, else its despatch grid
-- (operations_pick_grid), which gets a location row (as a check-in station
-- does) so that picked stock stands there. The pallet goes there from its
-- first pick on: stock picked from several locations is never recorded
-- where the pallet happened to start. Null when there is no destination.
create or replace function operations_pick_destination(w works_orders, t works_order_task, s stock)
returns text
language plpgsql as $$
declare
  v_grid text;
begin
  if coalesce(t.to_location, w.to_location) is not null then
    return coalesce(t.to_location, w.to_location);
  end if;
  v_grid := operations_pick_grid(w, t, s);
  if v_grid is not null then
    perform inbound_station_location(s.warehouse, v_grid);
  end if;
  return v_grid;
end $$;
