-- Handing works orders to operators. Each assignment locks the works order
-- row it gives; the pool skips rows another station is taking at that moment,
-- so two operators drawing at once never get the same works order. Only a
-- co-ordinator (level 30 and above) acts for another operator or takes a
-- works order another operator holds; an inactive operator gets no work.

create or replace function assign_works_order(p_operator text, p_option text default null, p_movement text default null,
                                              p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, works_order text)
language plpgsql as $$
declare
  v_op text := clean_key(p_operator);
  v_mv text := clean_key(left(p_movement, 1));
  v_msg text;
  v_wo text;
begin
  return query select r.*, null::text from acting_refused() r;
  if found then
    return;
  end if;
  v_msg := operations_operator_refusal(v_op);
  if v_msg is not null then
    return query select -1, v_msg, ''::text, null::text;
    return;
  end if;
  if v_mv is null or not exists (select 1 from operations_operator_tasks(v_op) o where o.movement = v_mv) then
    return query select -1, ('Error! ' || v_op || ' may not perform task type ' || coalesce(v_mv, '') || '.')::text,
                        ''::text, null::text;
    return;
  end if;
  select w.works_order_no into v_wo
    from works_orders w
   where w.status = 'OPEN' and coalesce(w.operator, '') = ''
     and operations_movement(w.movement, w.wo_type) = v_mv
     and (w.zone is null or operations_zone_allowed(v_op, w.zone))
     and w.client in (select ac from acting_clients() ac)
     and operations_pick_open(w.works_order_no, v_op)
     and (exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no and t.status = 'OPEN')
          or (v_mv = 'S' and not exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no)))
   order by w.priority, w.created_at, w.works_order_no
   limit 1
   for update of w skip locked;
  if v_wo is null then
    return query select 100, ('No tasks in the work pool can be assigned to operator ' || v_op || '.')::text,
                        ''::text, ''::text;
    return;
  end if;
  update works_orders w set operator = v_op, assigned_at = now(), updated_by = acting_user(), updated_at = now()
   where w.works_order_no = v_wo;
  update works_order_task t set operator = v_op where t.works_order_no = v_wo and t.status = 'OPEN';
  perform operations_putaway_tasks(v_wo);
  return query select 0, ('Work Order ' || v_wo || ' assigned to ' || v_op || '.')::text, ''::text, v_wo;
end $$;

-- Gives one named works order to the operator ("CHECK": only while it is open).
create or replace function assign_wo_manual(p_wo text, p_operator text, p_flag text default 'CHECK',
                                            p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_wo text := clean_key(p_wo);
  v_op text := clean_key(p_operator);
  v_msg text;
  w works_orders%rowtype;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  v_msg := operations_operator_refusal(v_op);
  if v_msg is not null then
    return query select -1, v_msg, ''::text;
    return;
  end if;
  select * into w from works_orders o where o.works_order_no = v_wo for update;
  if not found then
    return query select -1, ('Error! Work Order ' || coalesce(v_wo, '') || ' does not exist!')::text, ''::text;
    return;
  end if;
  v_msg := coalesce(client_refusal(w.client), operations_pick_refusal(v_wo, v_op));
  if v_msg is not null then
    return query select -1, v_msg, ''::text;
    return;
  end if;
  if w.status = 'CLOSED' then
    return query select -1, ('Error! Work Order ' || v_wo || ' has already been CLOSED!')::text, ''::text;
    return;
  end if;
  if coalesce(w.operator, '') not in ('', v_op) and coalesce(acting_level(), 0) < 30 then
    return query select -1, ('Error! Work Order ' || v_wo || ' is assigned to ' || w.operator
                             || '. Only a co-ordinator (level 30 and above) may reassign it.')::text, ''::text;
    return;
  end if;
  if not exists (select 1 from operations_operator_tasks(v_op) o where o.movement = operations_movement(w.movement, w.wo_type)) then
    return query select -1, ('Error! ' || v_op || ' may not perform task type '
                             || operations_movement(w.movement, w.wo_type) || '.')::text, ''::text;
    return;
  end if;
  update works_orders o set operator = v_op, assigned_at = now(), updated_by = acting_user(), updated_at = now()
   where o.works_order_no = v_wo;
  update works_order_task t set operator = v_op where t.works_order_no = v_wo and t.status = 'OPEN';
  perform operations_putaway_tasks(v_wo);
  return query select 0, ('Work Order ' || v_wo || ' assigned to ' || v_op || '.')::text, ''::text;
end $$;

-- Gives the operator the open works order of a document (a receipt's
-- putaway, a sales order's picks) of the task type.
create or replace function assign_whse_task_manual(p_operator text, p_movement text, p_client text, p_order_no text,
                                                   p_user_id text default null)
returns table(sqlmsg text, sqlmsg2 text, "SQLstatus" integer, wo_number text)
language plpgsql as $$
declare
  v_op text := clean_key(p_operator);
  v_mv text := clean_key(left(p_movement, 1));
  v_client text := clean_key(p_client);
  v_no text := clean_key(p_order_no);
  v_wo text;
  r record;
begin
  return query select r2.sqlmsg, r2.sqlmsg2, r2."SQLstatus", null::text from acting_refused() r2;
  if found then
    return;
  end if;
  -- The client first: a refused user learns nothing of the client's works orders.
  return query select r2.sqlmsg, r2.sqlmsg2, r2."SQLstatus", ''::text from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r2;
  if found then
    return;
  end if;
  select w.works_order_no into v_wo from works_orders w
   where w.client = v_client and w.doc_no = v_no and w.status = 'OPEN'
     and operations_movement(w.movement, w.wo_type) = v_mv
     and coalesce(w.operator, '') in ('', v_op)
   order by (w.operator = v_op) desc nulls last, w.created_at, w.works_order_no
   limit 1;
  if v_wo is null then
    return query select ('Error! No open ' || coalesce(v_mv, '') || ' works order for ' || coalesce(v_no, '') || '.')::text,
                        coalesce(v_client, ''), -1, ''::text;
    return;
  end if;
  select * into r from assign_wo_manual(v_wo, v_op, 'CHECK', p_user_id);
  return query select r.sqlmsg, r.sqlmsg2, r."SQLstatus", v_wo;
end $$;

-- Before a receipt's putaway is assigned: are lines of it still waiting for
-- check-in? The question comes back with sqlconfirm "Y"; the confirmed call
-- (a fifth argument) lets the putaway go on.
create or replace function open_rf_checkin_pallet_check(p_client text, p_receipt text, p_operator text,
                                                        p_user_id text default null, p_confirm numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, sqlconfirm text)
language plpgsql stable as $$
declare
  n integer;
begin
  return query select r.*, ''::text from refusal_row(client_refusal(clean_key(p_client))) r;
  if found then
    return;
  end if;
  select count(distinct d.pallet_no) into n from receipt_detail d
   where d.client = clean_key(p_client) and d.receipt_no = clean_key(p_receipt) and d.status = 'WAITING';
  if coalesce(n, 0) = 0 then
    return query select 0, ''::text, ''::text, 'N'::text;
    return;
  end if;
  if p_confirm is null then
    return query select 1, ('Receipt ' || clean_key(p_receipt) || ' has ' || count_text(n, 'pallet') || ' not checked in yet. Assign the putaway of the checked-in pallets?')::text,
                        ''::text, 'Y'::text;
    return;
  end if;
  return query select 0, 'Putaway of the checked-in pallets confirmed.'::text,
                      (count_text(n, 'pallet') || case when n = 1 then ' still waits' else ' still wait' end || ' for check-in.')::text, 'N'::text;
end $$;
