-- The close procedures of the task screen, one per movement type, and the
-- confirmation of a whole works order. The acting user comes from
-- acting_user() only; the operator argument names whose works order it is.

-- Putaway, pick and count share one argument list (the pick adds the catch weight).
create or replace function close_putaway_task(
  p_wo text, p_task numeric, p_activity numeric, p_client text, p_item text, p_loose_uom text,
  p_loose_qty numeric, p_whole_uom text, p_whole_qty numeric, p_pallet text, p_warehouse text,
  p_location text, p_zone text, p_lot text, p_batch text, p_expiry date, p_prod date, p_receipt date,
  p_size text, p_color text, p_class text, p_grade text, p_supplier text, p_owner text, p_weight numeric,
  p_height numeric, p_width numeric, p_depth numeric, p_damaged numeric, p_lost numeric, p_reason text,
  p_remark text, p_operator text, p_confirm text default 'Y', p_checkdigit text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'S', p_loose_qty, p_damaged, p_lost,
    p_reason, p_remark, p_pallet, p_warehouse, p_location, p_checkdigit, p_operator, null, p_item);
end $$;

create or replace function close_pick_task(
  p_wo text, p_task numeric, p_activity numeric, p_client text, p_item text, p_loose_uom text,
  p_loose_qty numeric, p_whole_uom text, p_whole_qty numeric, p_pallet text, p_warehouse text,
  p_location text, p_zone text, p_lot text, p_batch text, p_expiry date, p_prod date, p_receipt date,
  p_size text, p_color text, p_class text, p_grade text, p_supplier text, p_owner text, p_weight numeric,
  p_height numeric, p_width numeric, p_depth numeric, p_damaged numeric, p_lost numeric, p_reason text,
  p_remark text, p_operator text, p_confirm text default 'Y', p_catch_weight numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'P', p_loose_qty, p_damaged, p_lost,
    p_reason, p_remark, p_pallet, p_warehouse, p_location, null, p_operator, p_catch_weight, p_item);
end $$;

create or replace function close_count_task(
  p_wo text, p_task numeric, p_activity numeric, p_client text, p_item text, p_loose_uom text,
  p_loose_qty numeric, p_whole_uom text, p_whole_qty numeric, p_pallet text, p_warehouse text,
  p_location text, p_zone text, p_lot text, p_batch text, p_expiry date, p_prod date, p_receipt date,
  p_size text, p_color text, p_class text, p_grade text, p_supplier text, p_owner text, p_weight numeric,
  p_height numeric, p_width numeric, p_depth numeric, p_damaged numeric, p_lost numeric, p_reason text,
  p_remark text, p_operator text, p_confirm text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'I', p_loose_qty, p_damaged, p_lost,
    p_reason, p_remark, p_pallet, p_warehouse, p_location, null, p_operator, null, p_item);
end $$;

create or replace function close_replenish_task(
  p_wo text, p_task numeric, p_activity numeric, p_client text, p_item text, p_pallet text, p_whole_uom text,
  p_whole_qty numeric, p_loose_uom text, p_loose_qty numeric, p_warehouse text, p_location text, p_zone text,
  p_damaged numeric, p_lost numeric, p_reason text, p_remark text, p_operator text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'R', p_loose_qty, p_damaged, p_lost,
    p_reason, p_remark, p_pallet, p_warehouse, p_location, null, p_operator, null, p_item);
end $$;

create or replace function close_transfer_task(
  p_wo text, p_task numeric, p_activity numeric, p_client text, p_item text, p_pallet text, p_loose_uom text,
  p_loose_qty numeric, p_warehouse text, p_location text, p_zone text, p_damaged numeric, p_lost numeric,
  p_reason text, p_remark text, p_operator text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'T', p_loose_qty, p_damaged, p_lost,
    p_reason, p_remark, p_pallet, p_warehouse, p_location, null, p_operator, null, p_item);
end $$;

-- A transit close carries no location: the stock goes to the task's own.
create or replace function close_transit_task(
  p_task numeric, p_activity numeric, p_client text, p_item text, p_wo text, p_pallet text, p_zone text,
  p_whole_uom text, p_whole_qty numeric, p_loose_uom text, p_loose_qty numeric, p_operator text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from operations_close_answer(p_wo, p_task, p_activity, 'D', p_loose_qty, 0, 0,
    null, null, p_pallet, null, null, null, p_operator, null, p_item);
end $$;

-- Confirms every open task of a works order as planned, all or nothing.
create or replace function confirm_works_order(p_wo text, p_user_id text default null, p_flag text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_wo text := clean_key(p_wo);
  w works_orders%rowtype;
  t record;
  r record;
  n integer := 0;
  v_detail text;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  begin
    select * into w from works_orders o where o.works_order_no = v_wo for update;
    if not found then
      return query select * from operations_refused('Error! Work Order ' || coalesce(v_wo, '') || ' does not exist!');
      return;
    end if;
    -- The order's client first: a refused user learns nothing of its state.
    return query select * from refusal_row(client_refusal(w.client));
    if found then
      return;
    end if;
    perform operations_putaway_tasks(v_wo);
    if w.status = 'CLOSED' then
      return query select * from operations_refused('Error! Work Order ' || v_wo || ' has already been CLOSED!');
      return;
    end if;
    for t in select k.task_no, coalesce(k.activity, 1) as activity, k.qty from works_order_task k
              where k.works_order_no = v_wo and k.status = 'OPEN' order by k.task_no loop
      select * into r from operations_task_close(v_wo, t.task_no, t.activity, null, t.qty, 0, 0, null, null,
                                                 null, null, null, null, w.operator);
      if r.status < 0 then
        raise exception using errcode = 'P0001', message = r.msg,
              detail = 'Task ' || t.task_no || ': ' || coalesce(nullif(r.msg2, ''), 'nothing was confirmed.');
      end if;
      n := n + 1;
    end loop;
    if n = 0 then
      return query select * from operations_refused('Error! Work Order ' || v_wo || ' has no open task.',
                                                    'Its tasks have been confirmed from another station.');
      return;
    end if;
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, '');
    return;
  end;
  return query select 0, 'Work Order ' || v_wo || ' confirmed.', count_text(n, 'task') || ' closed.';
end $$;

-- Is the task still open (RecCount 1) or closed meanwhile (0)?
create or replace function task_already_confirmed_check(p_wo text, p_task text, p_activity text)
returns table("RecCount" integer)
language sql stable as $$
  -- A task of a client the user may not work on is not open for him.
  select count(*)::integer from works_order_task k
   where k.works_order_no = clean_key(p_wo) and k.task_no::text = trim(p_task)
     and coalesce(k.activity, 1)::text = coalesce(nullif(trim(p_activity), ''), '1') and k.status = 'OPEN'
     and not exists (select 1 from works_orders w
                      where w.works_order_no = clean_key(p_wo)
                        and ((select client_refusal(w.client)) is not null or not operations_pick_open(w.works_order_no)))
$$;

-- The checks before a single task is confirmed: the task is open, the
-- quantity a number, the location one of the warehouse.
create or replace function pre_confirmation_task_check(p_wo text, p_pallet text, p_task text, p_activity text,
                                                       p_loose_uom text, p_loose_qty text, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  t works_order_task%rowtype;
begin
  select * into t from works_order_task k
   where k.works_order_no = clean_key(p_wo) and k.task_no::text = trim(p_task)
     and coalesce(k.activity, 1)::text = coalesce(nullif(trim(p_activity), ''), '1');
  if not found then
    return query select -1, 'Error! Task not found in the Work Order.'::text, coalesce(p_wo, '') || ' / ' || coalesce(p_task, '');
    return;
  end if;
  return query select * from refusal_row(coalesce(client_refusal(t.client), operations_pick_refusal(t.works_order_no)));
  if found then
    return;
  end if;
  if t.status <> 'OPEN' then
    return query select -1, 'Error! Selected task has been confirmed from another station!'::text, ''::text;
    return;
  end if;
  if trim(coalesce(p_loose_qty, '')) !~ '^[0-9]*\.?[0-9]+$' and trim(coalesce(p_loose_qty, '')) !~ '^[0-9]+\.?$' then
    return query select -1, 'Error! Invalid quantity.'::text, coalesce(p_loose_qty, '');
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- The location check of a changed location: -1 refused, 1 a question, 0 fine.
create or replace function check_location(p_client text, p_item text, p_warehouse text, p_location text,
                                          p_checkdigit text, p_task_type text default null, p_wo text default null,
                                          p_task text default null, p_activity text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Area" text)
language plpgsql stable as $$
declare
  l location%rowtype;
  v_msg text := coalesce(client_refusal(clean_key(p_client)),
                         inventory_location_refusal(clean_key(p_warehouse), clean_key(p_location)));
begin
  if v_msg is not null then
    return query select -1, v_msg, ''::text, null::text;
    return;
  end if;
  select * into l from location x where x.warehouse = clean_key(p_warehouse) and x.location = clean_key(p_location);
  if clean_key(p_checkdigit) is not null and clean_key(p_checkdigit) is distinct from clean_key(l.checkdigit) then
    return query select -1, ('Error! Check digit does not match location ' || l.location || '.')::text, ''::text, l.zone;
    return;
  end if;
  if upper(coalesce(p_task_type, '')) in ('S', 'T')
     and exists (select 1 from stock s where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0
                   and (s.client <> clean_key(p_client) or s.item_no <> clean_key(p_item))) then
    return query select 1, ('Location ' || l.location || ' holds other stock.')::text, ''::text, l.zone;
    return;
  end if;
  return query select 0, ''::text, ''::text, l.zone;
end $$;

-- May the operator work in the zone? 0 yes, -1 no. Another operator than the
-- acting user only for a user of the task screens (mnuJobs, mnuEditSO).
create or replace function user_accessible_area(p_operator text, p_zone text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select case when r.refusal is not null then -1 when operations_zone_allowed(p_operator, p_zone) then 0 else -1 end,
         case when r.refusal is not null then r.refusal
              when operations_zone_allowed(p_operator, p_zone) then ''
              else 'Error! ' || coalesce(clean_key(p_operator), '') || ' is not authorised to access the '
                   || coalesce(trim(p_zone), '') || ' zone.' end, ''::text
    from (select acting_subject_refusal(p_operator, '{mnuJobs,mnuEditSO}') as refusal) r
$$;
