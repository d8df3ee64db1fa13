-- The real-time order monitor, the operator activity dashboard and the order
-- status dashboard. Every answer keeps to the acting user's group: "ALL" means
-- the group's clients, and a blank warehouse answers nothing.

-- The documents of the monitor's nine stages for a warehouse and a client
-- ("ALL": every client of the acting user's group). Stage numbers: 0 notice,
-- 1 receiving, 2 putaway, 3 orders waiting, 4 picking, 5 picked, 6 delivery
-- orders waiting, 7 despatching, 8 despatched today.
create or replace function realtime_stage_docs(p_warehouse text, p_client text)
returns table(stage integer, order_type text, client text, order_no text, order_date date)
language sql stable as $$
  with whse as (
    select clean_key(p_warehouse) as warehouse),
  clients as (
    select c from acting_clients(nullif(clean_key(p_client), 'ALL')) c where clean_key(p_client) is not null)
  select case when r.asn_flag = 'Y' and r.status in ('ASN ENTRY', 'DATA ENTRY') then 0
              when r.status in ('DATA ENTRY', 'RECEIVING') then 1
              else 2 end,
         'R', r.client, r.receipt_no, r.receipt_date
    from receipt_master r
   where r.warehouse in (select warehouse from whse) and r.client in (select c from clients)
     and (r.status in ('ASN ENTRY', 'DATA ENTRY', 'RECEIVING')
          or exists (select 1 from receipt_detail d
                      where d.client = r.client and d.receipt_no = r.receipt_no and d.status = 'PUTAWAY'))
  union all
  select case h.status when 'PICKED' then 5 when 'PICKING' then 4 else 3 end, 'S', h.client, h.order_no, h.order_date
    from sales_order_master h
   where h.warehouse in (select warehouse from whse) and h.client in (select c from clients)
     and h.status in ('WAITING', 'BACK ORDER', 'PICKING', 'PICKED')
  union all
  select case o.status when 'OPEN' then 6 when 'DO PRINT' then 7 else 8 end, 'D', o.client, o.delivery_order_no,
         o.delivery_date
    from delivery_order o
   where o.warehouse in (select warehouse from whse) and o.client in (select c from clients)
     and (o.status in ('OPEN', 'DO PRINT')
          or o.status in ('DESPATCHED', 'DELIVERED') and o.despatch_date = current_date)
$$;

-- The nine stage counts of the monitor.
create or replace function realtime_order_check(p_warehouse text, p_client text)
returns table(receipt_asn integer, receipt_receiving integer, receipt_putaway integer, so_waiting integer,
              so_picking integer, so_picked integer, do_waiting integer, do_despatching integer,
              do_despatched integer)
language sql stable as $$
  select count(*) filter (where s.stage = 0)::integer, count(*) filter (where s.stage = 1)::integer,
         count(*) filter (where s.stage = 2)::integer, count(*) filter (where s.stage = 3)::integer,
         count(*) filter (where s.stage = 4)::integer, count(*) filter (where s.stage = 5)::integer,
         count(*) filter (where s.stage = 6)::integer, count(*) filter (where s.stage = 7)::integer,
         count(*) filter (where s.stage = 8)::integer
    from realtime_stage_docs(p_warehouse, p_client) s
$$;

-- The documents of one stage.
create or replace function realtime_order_query_get(p_client text, p_warehouse text, p_stage numeric)
returns table("ORDER_TYPE" text, "Client" text, "Order_No" text, order_date date)
language sql stable as $$
  select s.order_type, s.client, s.order_no, s.order_date
    from realtime_stage_docs(p_warehouse, p_client) s
   where s.stage = p_stage
   order by s.order_date, s.client, s.order_no
$$;

-- Incoming new orders of a client list (nothing given: every client): type
-- "S" sales orders entered or released and "R" receipts not yet received,
-- both made in the last 24 hours, with the warehouse and the party named;
-- only those within the acting user's group's limits: of the warehouses open
-- to it (one of no warehouse stays) and with no line of an item of a brand or
-- product group it may not work with (the document's pairs kept in
-- document_line_class), so an alert neither tells nor claims another's.
create or replace function realtime_new_docs(p_clients text[])
returns table(order_type text, client text, order_no text, order_date date, party text, warehouse text,
              created_at timestamptz)
language sql stable as $$
  select d.* from (
    select 'S'::text as order_type, h.client, h.order_no, h.order_date, h.customer as party, h.warehouse, h.created_at
      from sales_order_master h
     where h.client = any (p_clients)
       and h.status in ('DATA ENTRY', 'WAITING') and h.created_at >= now() - interval '24 hours'
    union all
    select 'R', r.client, r.receipt_no, r.receipt_date, r.supplier, r.warehouse, r.created_at
      from receipt_master r
     where r.client = any (p_clients)
       and r.status in ('ASN ENTRY', 'DATA ENTRY') and r.created_at >= now() - interval '24 hours') d
   where (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
     and not exists (select 1 from document_line_class c cross join acting_item_scope() i
                      where c.kind = case d.order_type when 'S' then 'ORDER' else 'RECEIPT' end
                        and c.doc_key = d.order_no and c.doc_client = d.client and c.lines > 0
                        and not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                 c.brand, c.product_group))
$$;

-- The monitor's new orders and its sales orders due for picking (type "D":
-- waiting with a delivery date of today or earlier).
create or replace function realtime_order_get(p_warehouse text, p_client text)
returns table("ORDER_TYPE" text, "Client" text, "Order_No" text, order_date date)
language sql stable as $$
  with clients as (
    select array(select c from acting_clients(nullif(clean_key(p_client), 'ALL')) c
                  where clean_key(p_client) is not null) as list)
  select x.order_type, x.client, x.order_no, x.order_date from (
    select n.order_type, n.client, n.order_no, n.order_date, n.created_at
      from clients, realtime_new_docs(clients.list) n
     where n.warehouse = clean_key(p_warehouse)
    union all
    select 'D', h.client, h.order_no, h.order_date, h.created_at
      from sales_order_master h, clients
     where h.warehouse = clean_key(p_warehouse) and h.client = any (clients.list)
       and h.status = 'WAITING' and coalesce(h.delivery_date, h.order_date) <= current_date) x
   order by x.created_at desc, x.client, x.order_no
$$;

-- Gathers the picked sales orders of a warehouse (one client or "ALL") into a
-- despatch load, makes their delivery orders and answers the load key (only
-- orders within the group's item limits: none with a line of an item of a
-- brand or product group it may not work with). Each
-- order is gathered once: orders another monitor or clerk holds are skipped
-- (locked rows, open loads), and an order that cannot be delivered is left
-- out of the load without stopping the others. No picked order: an empty
-- load summary. The user argument is not used: the acting user gathers.
create or replace function realtime_picked_so_select(p_client text, p_warehouse text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, load_summary text)
language plpgsql as $$
declare
  v_key  text;
  v_user text := acting_user();
  v_ans  record;
  v_left integer;
begin
  return query select s.*, null::text from acting_refused() s;
  if found then return; end if;
  -- The despatch right and a client named once per call; ALL: the clients
  -- of the acting user, each checked once (acting_clients).
  if clean_key(p_client) is distinct from 'ALL' then
    return query select s.*, null::text from refusal_row(client_refusal(clean_key(p_client), 'mnuOutgoing'), coalesce(p_client, '')) s;
  else
    return query select s.*, null::text from refusal_row(acting_right_refusal('mnuOutgoing')) s;
  end if;
  if found then return; end if;
  if clean_key(p_warehouse) is null then
    return query select 0, ''::text, ''::text, null::text;
    return;
  end if;
  v_key := 'RT' || to_char(clock_timestamp(), 'YYMMDDHH24MISSUS');
  insert into despatch_load (load_key, client, order_no, warehouse, customer, carrier, vehicle, route, created_by)
  select v_key, h.client, h.order_no, h.warehouse, h.customer, h.carrier, h.vehicle, h.route, v_user
    from sales_order_master h
   where h.warehouse = clean_key(p_warehouse) and h.status = 'PICKED'
     and h.client in (select c from acting_clients(nullif(clean_key(p_client), 'ALL')) c
                       where clean_key(p_client) is not null)
     and not (coalesce(h.custom_type, '') = 'Y' and clean_text(h.custom_permit_no) is null)
     -- (an order kept from before its vehicle and route were keys that names
     -- none is left for the despatch screen, which says so: its load and its
     -- delivery order would name it)
     and (h.vehicle is null or exists (select 1 from equipment e where e.equipment_code = h.vehicle))
     and (h.route is null or exists (select 1 from delivery_route r where r.route_id = h.route))
     -- (an order with a line of an item of a brand or product group the
     -- group may not work with is not the group's to gather)
     and not exists (select 1 from document_line_class c cross join acting_item_scope() i
                      where c.kind = 'ORDER' and c.doc_key = h.order_no and c.doc_client = h.client and c.lines > 0
                        and not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                 c.brand, c.product_group))
     and not exists (select 1 from despatch_load d
                      where d.client = h.client and d.order_no = h.order_no and d.delivery_order_no is null
                        and not exists (select 1 from despatch_load_end e where e.load_key = d.load_key))
   order by h.client, h.order_no
     for update of h skip locked;
  get diagnostics v_left = row_count;
  while v_left > 0 loop
    select g.* into v_ans from generate_do(v_key) g where g."SQLstatus" < 0 limit 1;
    if not found then
      return query select 0, 'Delivery orders generated.'::text, v_key, v_key;
      return;
    end if;
    -- A refused order leaves the load; the others are tried again.
    delete from despatch_load_pallet m where m.load_key = v_key and m.client = v_ans.client
       and m.order_no = v_ans.order_no;
    delete from despatch_load d where d.load_key = v_key and d.client = v_ans.client and d.order_no = v_ans.order_no;
    get diagnostics v_left = row_count;
    if v_left = 0 then
      -- The refusal named no order of the load: nothing is gathered.
      delete from despatch_load d where d.load_key = v_key;
      return query select -1, v_ans.sqlmsg, v_ans.sqlmsg2, null::text;
      return;
    end if;
    select count(*) into v_left from despatch_load d where d.load_key = v_key;
  end loop;
  return query select 0, ''::text, ''::text, null::text;
end $$;

-- The clients of the acting user's group that want incoming-order alerts.
create or replace function order_alert_email_address_get()
returns table("Client" text, order_email_alert text)
language sql stable as $$
  select p.client, p.param_value
    from client_parameter p
   where p.param_group = 'CLIENT_PARAMETER' and p.param_code = 'ORDER_EMAIL_ALERT' and p.second_key = ''
     and trim(coalesce(p.param_value, '')) <> ''
     and p.client in (select c from acting_clients() c)
   order by p.client
$$;

-- The incoming-order alert of a client: the orders of the last 24 hours not
-- yet reported by any alert. They count as reported from here on (the alert
-- is kept under alert_id for the e-mail queue). Nothing new: blank texts.
create or replace function realtime_order_emailalert(p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, alert_id bigint)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_alert  bigint;
  v_lines  text;
begin
  return query select s.*, null::bigint from refusal_row(client_refusal(v_client), coalesce(p_client, '')) s;
  if found then return; end if;
  insert into realtime_order_alert (client, created_by) values (v_client, acting_user()) returning realtime_order_alert.alert_id into v_alert;
  with fresh as (
    select n.order_type, n.order_no, n.order_date, n.party as customer, n.warehouse
      from realtime_new_docs(array[v_client]) n),
  claimed as (
    insert into realtime_order_alerted (client, order_type, order_no, alert_id)
    select v_client, f.order_type, f.order_no, v_alert from fresh f
    on conflict do nothing
    returning realtime_order_alerted.order_type, realtime_order_alerted.order_no)
  select string_agg(case f.order_type when 'S' then 'Sales Order ' else 'Receipt ' end || f.order_no || '  '
                    || to_char(f.order_date, 'DD Mon YYYY') || '  ' || coalesce(f.customer, '') || '  '
                    || coalesce(f.warehouse, ''), chr(13) || chr(10) order by f.order_type desc, f.order_no)
    into v_lines
    from claimed c join fresh f on f.order_type = c.order_type and f.order_no = c.order_no;
  if v_lines is null then
    delete from realtime_order_alert a where a.alert_id = v_alert;
    return query select 0, ''::text, ''::text, null::bigint;
    return;
  end if;
  update realtime_order_alert a
     set sqlmsg = 'Incoming orders of client ' || v_client || ' as at ' || to_char(now(), 'DD Mon YYYY HH24:MI') || ':',
         sqlmsg2 = v_lines
   where a.alert_id = v_alert;
  return query select 0, a.sqlmsg, a.sqlmsg2, a.alert_id from realtime_order_alert a where a.alert_id = v_alert;
end $$;

-- A kept incoming-order alert as a queued e-mail document (the e-mail
-- queue's sender calls it by name with the client and the alert number).
-- The alert was composed for the user who ran the monitor: its lines are
-- handed out only as far as the acting user's group's limits reach, each
-- line by what it names (its document, "Sales Order" or "Receipt" and the
-- number, and the warehouse it ends with): a warehouse open to the group or
-- none, and no line of the document of an item of a brand or product group
-- the group may not work with (a line of another form names no document).
-- An alert left with no line answers no row.
create or replace function email_order_alert_get(p_client text, p_alert_id text, p_key3 text default null,
                                                 p_key4 text default null)
returns table(send_to text, email_subject text, upp_section text, low_section text, detail text,
              item_description text)
language sql stable as $$
  with alert as (
    select a.client, a.sqlmsg, a.sqlmsg2, p.param_value
      from realtime_order_alert a
      join client_parameter p on p.client = a.client and p.second_key = '' and p.param_group = 'CLIENT_PARAMETER'
                             and p.param_code = 'ORDER_EMAIL_ALERT'
     where a.client = clean_key(p_client) and p_alert_id ~ '^[0-9]+$' and a.alert_id = p_alert_id::bigint
       and (select client_refusal(clean_key(p_client))) is null
       and trim(coalesce(p.param_value, '')) <> '' and a.sqlmsg2 <> ''),
  line as (
    select a.client, l.n, l.line,
           case when l.line like 'Sales Order %' then 'ORDER' when l.line like 'Receipt %' then 'RECEIPT' end as kind,
           split_part(regexp_replace(l.line, '^(Sales Order|Receipt) ', ''), '  ', 1) as order_no,
           case when l.line ~ '^(Sales Order|Receipt) \S+  ' then trim(regexp_replace(l.line, '^.*  ', '')) else '' end
             as warehouse
      from alert a cross join lateral string_to_table(a.sqlmsg2, chr(13) || chr(10)) with ordinality l(line, n)),
  kept as (
    select l.* from line l
     where (l.warehouse = '' or l.warehouse in (select aw from acting_warehouses() aw))
       and not exists (select 1 from document_line_class c cross join acting_item_scope() i
                        where c.kind = l.kind and c.doc_key = l.order_no and c.doc_client = l.client and c.lines > 0
                          and not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                   c.brand, c.product_group)))
  select a.param_value, 'INCOMING ORDERS ALERT'::text, a.sqlmsg, ''::text,
         string_agg(k.line, chr(13) || chr(10) order by k.n), ''::text
    from alert a join kept k on true
   group by a.param_value, a.sqlmsg
$$;

-- Operator dashboard --------------------------------------------------------

-- The tasks of a warehouse by operator and movement (the dashboard's keys:
-- "Check In", "Putaway", "Replenish", "Relocation", "Picking", "Others"):
-- assigned = open tasks made in the date range, completed = tasks confirmed
-- in it; check-in counts the receipts an operator checked in.
create or replace function realtime_operator_rows(p_warehouse text, p_start date, p_end date)
returns table(operator text, movement text, assigned integer, completed integer)
language sql stable as $$
  with whse as (
    select clean_key(p_warehouse) as warehouse),
  rows as (
    select coalesce(t.operator, t.confirmed_by) as operator,
           case t.movement when 'S' then 'Putaway' when 'R' then 'Replenish' when 'T' then 'Relocation'
                           when 'P' then 'Picking' else 'Others' end as movement,
           (t.status = 'OPEN' and t.created_at::date between p_start and p_end) as is_assigned,
           (t.status = 'DONE' and t.confirmed_at::date between p_start and p_end) as is_completed
      from works_order_task t
     where t.warehouse in (select warehouse from whse) and t.client in (select c from acting_clients() c)
       and coalesce(t.operator, t.confirmed_by) is not null
    union all
    select r.checked_in_by, 'Check In', false, true
      from receipt_master r
     where r.warehouse in (select warehouse from whse) and r.client in (select c from acting_clients() c)
       and r.checked_in_by is not null and r.checked_in_at::date between p_start and p_end)
  select r.operator, r.movement, (count(*) filter (where r.is_assigned))::integer,
         (count(*) filter (where r.is_completed))::integer
    from rows r
   where r.is_assigned or r.is_completed
   group by r.operator, r.movement
$$;

create or replace function rpt_whse_operator_activity(p_warehouse text, p_start date, p_end date)
returns table(operator text, "Movement" text, assigned integer, completed integer)
language sql stable as $$
  select r.operator, r.movement, r.assigned, r.completed
    from realtime_operator_rows(p_warehouse, p_start, p_end) r
   order by r.operator, r.movement
$$;

-- One movement's operators, busiest first.
create or replace function rpt_whse_operator_activity_chart(p_warehouse text, p_movement text, p_start date,
                                                            p_end date)
returns table(operator text, assigned integer, completed integer)
language sql stable as $$
  select r.operator, r.assigned, r.completed
    from realtime_operator_rows(p_warehouse, p_start, p_end) r
   where r.movement = trim(p_movement)
   order by r.assigned + r.completed desc, r.operator
$$;

-- Outstanding tasks of one task type ("P" picking, "S" putaway, "R"
-- replenishment) by zone: the zone of the source location for picks and
-- replenishments, of the target for putaways.
create or replace function movements_zone_get(p_warehouse text, p_movement text)
returns table("Zone" text, task_count integer, move_count numeric, operator_count integer,
              average_operator numeric)
language sql stable as $$
  select z.zone, count(*)::integer, sum(z.qty), count(distinct z.operator)::integer,
         round(count(*)::numeric / nullif(count(distinct z.operator), 0), 2)
    from (select coalesce(l.zone, '') as zone, t.qty, t.operator
            from works_order_task t
            left join location l on l.warehouse = t.warehouse
                                and l.location = case when t.movement = 'S' then t.to_location else t.from_location end
           where t.warehouse = clean_key(p_warehouse)
             and t.client in (select c from acting_clients() c)
             and t.movement = clean_key(p_movement) and t.status = 'OPEN'
             and operations_pick_open(t.works_order_no)) z
   group by z.zone
   order by z.zone
$$;

create or replace function stock_movements_zone_get(p_warehouse text, p_movement text, p_zone text)
returns table(works_order text, "Item_No" text, "UOM" text, "Qty" numeric, location_from text, location_to text,
              task_no integer, activity integer)
language sql stable as $$
  select t.works_order_no, t.item_no, lu.uom, t.qty, t.from_location, t.to_location,
         t.task_no, t.activity
    from works_order_task t
    left join item_loose_unit lu on lu.client = t.client and lu.item_no = t.item_no
    left join location l on l.warehouse = t.warehouse
                        and l.location = case when t.movement = 'S' then t.to_location else t.from_location end
   where t.warehouse = clean_key(p_warehouse)
     and t.client in (select c from acting_clients() c)
     and t.movement = clean_key(p_movement) and t.status = 'OPEN'
     and coalesce(l.zone, '') = coalesce(trim(p_zone), '')
     and operations_pick_open(t.works_order_no)
   order by t.works_order_no, t.task_no
$$;

-- Order dashboard -------------------------------------------------------------

-- Orders of a warehouse (one client or "ALL") dated in the range, counted by
-- document type and status: sales orders by order date, receipts by receipt
-- date, delivery orders by delivery date, works orders by creation.
create or replace function kpi_whse_order_status_get(p_warehouse text, p_client text, p_start date, p_end date)
returns table(document_type text, "Order_Status" text, "Qty" integer)
language sql stable as $$
  with whse as (
    select clean_key(p_warehouse) as warehouse),
  clients as (
    select c from acting_clients(nullif(clean_key(p_client), 'ALL')) c where clean_key(p_client) is not null),
  docs as (
    select 1 as seq, 'SALES ORDER'::text as document_type, h.status
      from sales_order_master h
     where h.warehouse in (select warehouse from whse) and h.client in (select c from clients)
       and h.order_date between p_start and p_end
    union all
    select 2, 'RECEIPT', r.status
      from receipt_master r
     where r.warehouse in (select warehouse from whse) and r.client in (select c from clients)
       and r.receipt_date between p_start and p_end
    union all
    select 3, 'DELIVERY ORDER', o.status
      from delivery_order o
     where o.warehouse in (select warehouse from whse) and o.client in (select c from clients)
       and o.delivery_date between p_start and p_end
    union all
    select 4, 'WORKS ORDER', w.status
      from works_orders w
     where w.warehouse in (select warehouse from whse) and w.client in (select c from clients)
       and w.created_at::date between p_start and p_end)
  select d.document_type, d.status, count(*)::integer
    from docs d
   group by d.seq, d.document_type, d.status
   order by d.seq, d.status
$$;
