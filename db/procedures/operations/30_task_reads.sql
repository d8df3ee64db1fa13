-- What the task screen reads: the operator's task types and profile, the
-- pool count, a works order, its outstanding tasks and the works order lookup.
-- Another operator than the acting user is read only by a user of the task
-- screens (mnuJobs, mnuEditSO).

create or replace function get_tasks_priorities(p_operator text)
returns table("Movement" text, "Task" text, "Priority" numeric)
language sql stable as $$
  select o.movement, o.task, o.priority from operations_operator_tasks(p_operator) o
   where (select acting_subject_refusal(p_operator, '{mnuJobs,mnuEditSO}')) is null
$$;

create or replace function rf_get_user_profile(p_operator text)
returns table("UserName" text, "User_Group" text, user_active text, "Warehouse" text, printer_group text)
language sql stable as $$
  select u.user_name, u.user_group, u.user_active::text,
         user_home_warehouse(u.user_group, coalesce(nullif(u.warehouse, ''), g.warehouse)), g.printer_group
    from user_profile u left join user_group g on g.groupid = u.user_group
   where u.user_id = clean_key(p_operator)
     and (select acting_subject_refusal(p_operator, '{mnuJobs,mnuEditSO}')) is null
$$;

-- Works orders waiting for an operator (the signed-on user, or the operator
-- named when the user may act for that operator): those in the pool of the
-- movement types the operator's group performs, in zones the operator may
-- enter, and those the operator already holds.
create or replace function stock_movement_count_get(p_user_id text default null)
returns table(stkmvmt_count integer)
language sql stable as $$
  with op as (
    select case when clean_key(p_user_id) is not null
                 and (clean_key(p_user_id) = acting_user() or coalesce(acting_level(), 0) >= 30)
                then clean_key(p_user_id) else acting_user() end as id
  )
  select count(*)::integer from works_orders w, op
   where w.status = 'OPEN'
     and (w.operator = op.id
          or (coalesce(w.operator, '') = ''
              and operations_movement(w.movement, w.wo_type) in (select o.movement from operations_operator_tasks(op.id) o)
              and (w.zone is null or operations_zone_allowed(op.id, w.zone))))
     and operations_pick_open(w.works_order_no, op.id)
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
$$;

-- The operator's works order still open, oldest first.
create or replace function get_unfinished_works_order(p_operator text)
returns table(works_order text, "Status" text, "Movement" text, "Client" text)
language sql stable as $$
  select w.works_order_no, w.status, operations_movement(w.movement, w.wo_type), w.client
    from works_orders w
   where w.operator = clean_key(p_operator) and w.status = 'OPEN'
     and w.client in (select ac from acting_clients() ac)
     and (select acting_subject_refusal(p_operator, '{mnuJobs,mnuEditSO}')) is null
     and operations_pick_open(w.works_order_no, p_operator)
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
     and (exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no and t.status = 'OPEN')
          or (operations_movement(w.movement, w.wo_type) = 'S'
              and not exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no)))
   order by w.assigned_at nulls first, w.created_at, w.works_order_no
   limit 1
$$;

create or replace function rf_get_wo(p_wo text)
returns table(works_order text, "Status" text, assigned_to text, "Movement" text, "Client" text)
language sql stable as $$
  select w.works_order_no, w.status, coalesce(w.operator, ''), operations_movement(w.movement, w.wo_type), w.client
    from works_orders w where w.works_order_no = clean_key(p_wo) and client_refusal(w.client) is null
     and operations_pick_open(w.works_order_no)
$$;

-- The outstanding tasks of a works order, task and activity first (the grid
-- shows every column); with the task and activity given, that task only.
-- A putaway works order of the check-in gets its task rows here first.
create or replace function outstanding_tasks_get(p_wo text, p_mode text default null, p_option text default null,
                                                 p_task text default null, p_activity text default null)
returns table(task_no integer, activity integer, "Item_No" text, loose_qty numeric, loose_uom text,
              whole_qty numeric, whole_uom text, pallet_from text, warehouse_from text, location_from text,
              warehouse_to text, location_to text, area_to text, pallet_to text, "Grade" text, "Lot_No" text,
              "Batch_No" text, expiry_date date, "Prod_Date" date, receipt_date date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, "Owner" text, "Item_Weight" numeric,
              item_height numeric, item_width numeric, item_depth numeric, "Movement_Type" text, sales_order text,
              "Order_No" text, reference_no text, wave_pick_no text, "Status" text, "Client" text, works_order text)
language plpgsql as $$
declare
  v_wo text := clean_key(p_wo);
begin
  if exists (select 1 from works_orders w where w.works_order_no = v_wo
              and (client_refusal(w.client) is not null or not operations_pick_open(w.works_order_no))) then
    return;
  end if;
  perform operations_putaway_tasks(v_wo);
  return query
  select t.task_no, coalesce(t.activity, 1), t.item_no, t.qty, coalesce(u.loose_uom, s.packing),
         case when u.whole_uom is null then 0::numeric else trunc(t.qty / u.whole_factor) end, u.whole_uom,
         pallet_shown(coalesce(t.from_pallet, s.pallet_no)), coalesce(s.warehouse, t.warehouse),
         coalesce(t.from_location, s.location), coalesce(t.to_warehouse, w.warehouse), coalesce(t.to_location, w.to_location),
         coalesce(t.to_zone, (select l.zone from location l where l.warehouse = coalesce(t.to_warehouse, w.warehouse)
                                 and l.location = coalesce(t.to_location, w.to_location)), w.zone,
                  -- a pick with no to-location goes to its despatch grid
                  case when operations_movement(w.movement, w.wo_type) = 'P'
                            and coalesce(t.to_location, w.to_location) is null
                       then operations_pick_grid(w, t, s) end),
         pallet_shown(t.to_pallet), s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.receipt_date,
         s.item_size, s.item_color, s.item_class, s.supplier, s.customer, s.item_weight, s.item_height,
         s.item_width, s.item_depth, operations_movement(w.movement, w.wo_type),
         case when operations_movement(w.movement, w.wo_type) in ('P', 'T') then coalesce(t.doc_no, w.doc_no) end,
         coalesce(w.doc_no, t.doc_no), coalesce(w.reference_no, w.batch_pick_ref),
         coalesce(t.wave_pick_no, w.batch_pick_ref, t.doc_no), w.status, w.client, w.works_order_no
    from works_orders w
    join works_order_task t on t.works_order_no = w.works_order_no and t.status = 'OPEN'
    left join stock s on s.stock_id = t.stock_id
    left join lateral operations_item_units(t.client, t.item_no) u on true
   where w.works_order_no = v_wo
     and (nullif(trim(p_task), '') is null or t.task_no::text = trim(p_task))
     and (nullif(trim(p_activity), '') is null or coalesce(t.activity, 1)::text = trim(p_activity))
   order by t.task_no, t.activity;
end $$;

-- The works order lookup of the task screen: open works orders the operator
-- holds or may take, of the client and task type when given, within the
-- group's warehouse and item limits.
create or replace function get_wo_stock_movements(p_operator text, p_client text default null,
                                                  p_task_type text default null, p_works_order text default null)
returns table(works_order text, operator text, "Status" text, "Movement" text, "Description" text, "Client" text,
              order_no text, tasks integer, receipt_no text)
language sql stable as $$
  select w.works_order_no, coalesce(w.operator, ''), w.status, operations_movement(w.movement, w.wo_type),
         coalesce((select o.task from operations_operator_tasks(p_operator) o
                    where o.movement = operations_movement(w.movement, w.wo_type)), ''),
         w.client, coalesce(w.doc_no, ''),
         (select count(*)::integer from works_order_task t where t.works_order_no = w.works_order_no and t.status = 'OPEN'),
         case when operations_movement(w.movement, w.wo_type) = 'S' then coalesce(w.doc_no, '') else '' end
    from works_orders w
   where w.status = 'OPEN'
     and (coalesce(w.operator, '') = '' or w.operator = clean_key(p_operator))
     and (clean_key(p_client) is null or w.client = clean_key(p_client))
     and (clean_key(left(p_task_type, 1)) is null or operations_movement(w.movement, w.wo_type) = clean_key(left(p_task_type, 1)))
     and (clean_key(p_works_order) is null or w.works_order_no like clean_key(p_works_order) || '%')
     and w.client in (select ac from acting_clients(clean_key(p_client)) ac)
     and operations_pick_open(w.works_order_no, p_operator)
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
     -- (no task of an item of a brand or product group the group may not
     -- work with: the works order's pairs kept in document_line_class)
     and not exists (select 1 from document_line_class c cross join acting_item_scope() i
                      where c.kind = 'WORKS ORDER' and c.doc_key = w.works_order_no and c.lines > 0
                        and not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                 c.brand, c.product_group))
   order by w.priority, w.created_at, w.works_order_no
   limit 500
$$;

-- Serial numbers recorded for every task of a serial-numbered item: 0 yes, 1 not yet.
create or replace function check_serial_recording(p_client text, p_works_order text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  with refused as (select client_refusal(clean_key(p_client)) as refusal),
  missing as (
    select t.task_no, t.item_no, coalesce(t.qty_confirmed, t.qty) as needed,
           (select count(*) from stock_serial x where x.client = t.client and x.item_no = t.item_no
               and x.doc_ref = serial_doc_ref('WS', null, t.works_order_no, t.task_no::text)) as recorded
      from works_order_task t join product_master p on p.client = t.client and p.item_no = t.item_no
     where t.works_order_no = clean_key(p_works_order) and t.client = clean_key(p_client)
       and p.serial_no = 'Y' and t.status = 'OPEN')
  select * from refusal_row((select r.refusal from refused r))
  union all
  select case when exists (select 1 from missing m where m.recorded < m.needed) then 1 else 0 end,
         case when exists (select 1 from missing m where m.recorded < m.needed)
              then 'Serial numbers are not recorded for every unit.' else '' end,
         coalesce((select string_agg('Task ' || m.task_no || ' ' || m.item_no || ': ' || m.recorded || ' of ' || m.needed, ', ')
                     from missing m where m.recorded < m.needed), '')
   where (select r.refusal from refused r) is null
$$;

-- Shortfalls and surpluses of a works order's confirmed tasks.
create or replace function rpt_confirm_variance(p_client text, p_works_order_no text)
returns table(item text, variance numeric, works_order text, task_no integer, planned numeric, confirmed numeric,
              reason_code text, operator text)
language sql stable as $$
  select t.item_no, coalesce(t.qty_confirmed, 0) - coalesce(t.qty_expected, t.qty), t.works_order_no, t.task_no,
         coalesce(t.qty_expected, t.qty), t.qty_confirmed, t.reason_code, t.operator
    from works_order_task t
   where t.works_order_no = clean_key(p_works_order_no) and t.client = clean_key(p_client) and t.status = 'DONE'
     and (select client_refusal(clean_key(p_client))) is null
     and (coalesce(t.qty_confirmed, 0) <> coalesce(t.qty_expected, t.qty) or t.qty_damaged > 0 or t.qty_lost > 0)
   order by t.task_no
$$;

-- The works order sheet's rows (every report of a works order reads these).
create or replace function rpt_works_order(p_wo text)
returns table(works_order text, movement text, client text, doc_no text, operator text, task_no integer,
              item_no text, description text, qty numeric, from_pallet text, from_location text, to_location text,
              order_no text, status text, uom text)
language sql stable as $$
  select w.works_order_no, operations_movement(w.movement, w.wo_type), w.client, w.doc_no, coalesce(w.operator, ''),
         t.task_no, t.item_no, p.description, coalesce(t.qty_confirmed, t.qty), pallet_shown(t.from_pallet),
         t.from_location, coalesce(t.to_location, w.to_location), t.doc_no, t.status, lu.uom
    from works_orders w join works_order_task t on t.works_order_no = w.works_order_no
    left join product_master p on p.client = t.client and p.item_no = t.item_no
    left join item_loose_unit lu on lu.client = t.client and lu.item_no = t.item_no
   where w.works_order_no = clean_key(p_wo) and client_refusal(w.client) is null
     and operations_pick_open(w.works_order_no)
   order by t.task_no
$$;

-- Every open works order of an operator, task by task.
create or replace function rpt_operator_works_orders(p_operator text)
returns table(works_order text, movement text, client text, doc_no text, operator text, task_no integer,
              item_no text, description text, qty numeric, from_pallet text, from_location text, to_location text,
              order_no text, status text, uom text)
language sql stable as $$
  select r.* from works_orders w, lateral rpt_works_order(w.works_order_no) r
   where w.operator = clean_key(p_operator) and w.status = 'OPEN' and r.status = 'OPEN'
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
   order by r.works_order, r.task_no
$$;
