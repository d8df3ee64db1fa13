-- Closing one task: every close procedure of the task screen, and the
-- confirmation of a whole works order, come here. It locks the works order,
-- the task and the source stock (in that order) before any check, so a task
-- is closed once however many stations confirm it; it moves the confirmed
-- quantity with the inventory helpers (journal rows of type "W", damaged and
-- lost quantities as adjustments "A" with the reason) and answers a refusal
-- without changing anything.
create or replace function operations_task_close(
  p_wo text, p_task numeric, p_activity numeric, p_kind text, p_confirmed numeric, p_damaged numeric,
  p_lost numeric, p_reason text, p_remark text, p_pallet text, p_warehouse text, p_location text,
  p_checkdigit text, p_operator text, p_catch numeric default null, p_item text default null,
  out status integer, out msg text, out msg2 text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_wo       text := clean_key(p_wo);
  v_op       text := coalesce(clean_key(p_operator), acting_user());
  v_reason   text := clean_key(p_reason);
  v_remark   text := clean_text(p_remark);
  v_conf     numeric := coalesce(p_confirmed, 0);
  v_dmg      numeric := coalesce(p_damaged, 0);
  v_lost     numeric := coalesce(p_lost, 0);
  w          works_orders%rowtype;
  t          works_order_task%rowtype;
  s          stock%rowtype;
  v_after    stock%rowtype;
  v_changed  stock%rowtype;
  a          sales_order_allocation%rowtype;
  v_mv       text;
  v_msg      text;
  v_open     numeric := 0;
  v_wh       text;
  v_loc      text;
  v_pallet   text;
  v_status   text;
  v_zone     text;
  v_digit    text;
  v_is_new   boolean;
  v_inplace  boolean;
  v_expected numeric;
begin
  select * into w from works_orders o where o.works_order_no = v_wo for update;
  if not found then
    select * into status, msg, msg2 from operations_refused('Error! Work Order ' || coalesce(v_wo, '') || ' does not exist!');
    return;
  end if;
  -- The client first: a user refused the client learns nothing of the order from other messages.
  v_msg := coalesce(client_refusal(w.client), operations_pick_refusal(v_wo, v_op));
  if v_msg is not null then
    select * into status, msg, msg2 from operations_refused(v_msg);
    return;
  end if;
  v_mv := operations_movement(w.movement, w.wo_type);
  if p_kind is not null and v_mv <> p_kind then
    select * into status, msg, msg2 from operations_refused('Error! Work Order ' || v_wo || ' is not of task type ' || p_kind || '.');
    return;
  end if;
  if w.status = 'CLOSED' then
    select * into status, msg, msg2 from operations_refused('Error! Work Order ' || v_wo || ' has already been CLOSED!');
    return;
  end if;
  if v_op <> coalesce(v_user, '') and coalesce(acting_level(), 0) < 30 then
    select * into status, msg, msg2 from operations_refused('Error! Only a co-ordinator (level 30 and above) may confirm tasks for operator ' || v_op || '.');
    return;
  end if;
  if coalesce(w.operator, '') <> v_op then
    select * into status, msg, msg2 from operations_refused('Error! Work Order ' || v_wo || ' is not assigned to ' || v_op || '.',
                                                  coalesce('Assigned to ' || nullif(w.operator, ''), 'Not assigned'));
    return;
  end if;
  select * into t from works_order_task k
   where k.works_order_no = v_wo and k.task_no = p_task and coalesce(k.activity, 1) = coalesce(p_activity, 1)
   for update;
  if not found then
    select * into status, msg, msg2 from operations_refused('Error! Task ' || coalesce(p_task::text, '') || ' / '
                                                  || coalesce(p_activity::text, '') || ' is not a task of Work Order ' || v_wo || '.');
    return;
  end if;
  if t.status <> 'OPEN' then
    select * into status, msg, msg2 from operations_refused('Error! Selected task has been confirmed from another station!',
                                                  'Task ' || t.task_no || ' is ' || t.status || '.');
    return;
  end if;
  if p_item is not null and clean_key(p_item) is distinct from t.item_no then
    select * into status, msg, msg2 from operations_refused('Error! Item ' || coalesce(clean_key(p_item), '') || ' is not the item of the task.');
    return;
  end if;
  if v_conf < 0 or v_dmg < 0 or v_lost < 0 then
    select * into status, msg, msg2 from operations_refused('Error! Quantities cannot be negative.');
    return;
  end if;
  v_msg := coalesce(quantity_refusal(t.client, t.item_no, v_conf), quantity_refusal(t.client, t.item_no, v_dmg),
                    quantity_refusal(t.client, t.item_no, v_lost));
  if v_msg is not null then
    select * into status, msg, msg2 from operations_refused(v_msg);
    return;
  end if;
  if v_reason is not null and not exists (select 1 from parameter p where p.param_group = 'REASONCODE'
                                            and p.param_code = v_reason) then
    select * into status, msg, msg2 from operations_refused('Error! Invalid reason code ' || v_reason || '.');
    return;
  end if;

  -- A count records what was found; the variance is counted less expected.
  if v_mv = 'I' then
    v_expected := t.qty;
    if t.stock_id is not null then
      select k.qty into v_expected from stock k where k.stock_id = t.stock_id for update;
      v_expected := coalesce(v_expected, 0);
    end if;
    if v_conf <> v_expected and v_reason is null then
      select * into status, msg, msg2 from operations_refused('Please specify reason for variance.');
      return;
    end if;
    update works_order_task k set status = 'DONE', qty_confirmed = v_conf, qty_expected = v_expected,
           qty_damaged = v_dmg, qty_lost = v_lost, reason_code = v_reason, remark = v_remark, operator = v_op,
           confirmed_by = v_user, confirmed_at = now(), updated_by = v_user, updated_at = now()
     where k.works_order_no = v_wo and k.task_no = t.task_no;
    perform operations_wo_finish(v_wo);
    status := 0;
    msg := 'Task ' || t.task_no || ' counted.';
    msg2 := case when v_conf <> v_expected then 'Variance ' || (v_conf - v_expected)::text else '' end;
    return;
  end if;

  if v_conf <> t.qty and v_reason is null then
    select * into status, msg, msg2 from operations_refused('Please specify reason for variance.');
    return;
  end if;
  select * into s from stock k where k.stock_id = t.stock_id for update;
  if not found then
    select * into status, msg, msg2 from operations_refused('Error! The stock record of task ' || t.task_no || ' no longer exists.');
    return;
  end if;

  -- What the task held reserved is given back first: a pick's open
  -- allocation, a replenishment's or transfer's planned quantity.
  if v_mv = 'P' and t.allocation_id is not null then
    select * into a from sales_order_allocation x where x.allocation_id = t.allocation_id for update;
    if found then
      v_open := greatest(a.qty - a.qty_picked, 0);
    end if;
  elsif v_mv in ('R', 'T') then
    v_open := t.qty;
  end if;
  if v_open > 0 then
    update stock k set qty_reserved = k.qty_reserved - least(v_open, k.qty_reserved), updated_by = v_user, updated_at = now()
     where k.stock_id = s.stock_id
    returning k.* into s;
  end if;
  if v_conf + v_dmg + v_lost > s.qty - s.qty_reserved then
    select * into status, msg, msg2 from operations_refused('Error! Quantity exceeds the stock available on pallet '
                                                  || coalesce(pallet_shown(s.pallet_no), '') || '.',
                                                  'Available ' || (s.qty - s.qty_reserved)::text);
    return;
  end if;

  -- Where the stock goes.
  if v_mv = 'P' then
    if clean_key(p_location) is not null and clean_key(p_location) is distinct from s.location then
      select * into status, msg, msg2 from operations_refused('Error! A pick is taken from its source location ' || coalesce(s.location, '') || '.');
      return;
    end if;
    v_wh := s.warehouse;
    if pallet_label_refusal(p_pallet) is not null then
      select * into status, msg, msg2 from operations_refused(pallet_label_refusal(p_pallet), pallet_shown(pallet_id(p_pallet)));
      return;
    end if;
    v_pallet := coalesce(pallet_id(p_pallet), w.pallet_no);
    if v_pallet is null then
      select g.pallet into v_pallet from get_next_pallet_no(w.client) g where g."SQLstatus" = 0;
      if v_pallet is null then
        select * into status, msg, msg2 from operations_refused('Error! Destination Pallet must be specified.');
        return;
      end if;
    end if;
    if w.pallet_no is null then
      update works_orders o set pallet_no = v_pallet where o.works_order_no = v_wo;
    end if;
    -- The pick pallet stands at the task's destination, whatever it already holds.
    v_loc := operations_pick_destination(w, t, s);
    if v_loc is null then
      select * into status, msg, msg2 from operations_refused('Error! Warehouse ' || coalesce(s.warehouse, '')
                                                    || ' has no despatch grid to take the picked pallet to.',
                                                    'Task ' || t.task_no || ' names no to-location.');
      return;
    end if;
    v_status := 'PICKED';
  else
    v_wh := coalesce(clean_key(p_warehouse), t.to_warehouse, w.warehouse, s.warehouse);
    v_loc := coalesce(clean_key(p_location), t.to_location, w.to_location);
    if v_loc is null then
      select * into status, msg, msg2 from operations_refused('Error! Warehouse/Location must be specified!');
      return;
    end if;
    v_msg := inventory_location_refusal(v_wh, v_loc);
    if v_msg is not null then
      select * into status, msg, msg2 from operations_refused(v_msg);
      return;
    end if;
    select l.zone, l.checkdigit into v_zone, v_digit from location l where l.warehouse = v_wh and l.location = v_loc;
    if v_loc is distinct from coalesce(t.to_location, w.to_location) or v_wh is distinct from coalesce(t.to_warehouse, w.warehouse, s.warehouse) then
      if not operations_zone_allowed(v_op, v_zone) then
        select * into status, msg, msg2 from operations_refused('Error! ' || v_op || ' is not authorised to access the '
                                                      || coalesce(v_zone, '') || ' zone.');
        return;
      end if;
    end if;
    if clean_key(p_checkdigit) is not null and clean_key(p_checkdigit) is distinct from clean_key(v_digit) then
      select * into status, msg, msg2 from operations_refused('Error! Check digit does not match location ' || v_loc || '.');
      return;
    end if;
    if pallet_label_refusal(p_pallet) is not null then
      select * into status, msg, msg2 from operations_refused(pallet_label_refusal(p_pallet), pallet_shown(pallet_id(p_pallet)));
      return;
    end if;
    v_pallet := coalesce(pallet_id(p_pallet), t.to_pallet);
    if v_pallet is null and v_conf = s.qty - v_dmg - v_lost then
      v_pallet := s.pallet_no;
    end if;
    if v_pallet is null then
      select * into status, msg, msg2 from operations_refused('Error! Destination Pallet must be specified.');
      return;
    end if;
    v_status := case when s.stock_status in ('RECEIVING', 'REPLENISH') then 'AVAIL' else s.stock_status end;
  end if;

  -- Damaged and lost quantities leave the source as adjustments.
  if v_dmg + v_lost > 0 then
    v_changed := s;
    update stock k set qty = k.qty - (v_dmg + v_lost), updated_by = v_user, updated_at = now()
     where k.stock_id = s.stock_id returning k.* into s;
    perform inventory_journal('A', v_wo, v_changed, s, coalesce(v_reason, 'DAMAGE'),
                              concat_ws(' ', v_remark, case when v_dmg > 0 then 'damaged ' || v_dmg end,
                                        case when v_lost > 0 then 'lost ' || v_lost end));
  end if;

  if v_conf > 0 then
    v_inplace := v_pallet = s.pallet_no and v_conf = s.qty and s.qty_reserved = 0;
    if v_inplace then
      -- The whole record moves with its pallet.
      update stock k set warehouse = v_wh, location = v_loc, stock_status = v_status, updated_by = v_user, updated_at = now()
       where k.stock_id = s.stock_id returning k.* into v_after;
      perform inventory_journal('W', v_wo, s, v_after, v_reason, v_remark);
      update pallet p set warehouse = v_wh, location = v_loc, updated_by = v_user, updated_at = now()
       where p.pallet_no = v_pallet
         and not exists (select 1 from stock k where k.pallet_no = v_pallet and k.qty > 0
                           and (k.warehouse, k.location) is distinct from (v_wh, v_loc));
    else
      select d.p_location, d.p_refusal, d.p_is_new into v_loc, v_msg, v_is_new
        from inventory_dest_pallet(v_pallet, w.client, v_wh, v_loc) d;
      if v_msg is not null then
        raise exception '%', v_msg;
      end if;
      v_changed := s;
      v_changed.stock_status := v_status;
      perform inventory_split_to(s, v_conf, v_pallet, v_wh, v_loc, 'W', v_wo, v_reason, v_remark, v_changed);
    end if;
  end if;

  -- A short pick leaves its shortfall on the order line (back order or short).
  if v_mv = 'P' and a.allocation_id is not null then
    perform outbound_record_pick(a.allocation_id, v_open, v_conf);
  end if;

  update works_order_task k set status = 'DONE', qty_confirmed = v_conf, qty_damaged = v_dmg, qty_lost = v_lost,
         reason_code = v_reason, remark = v_remark, to_pallet = v_pallet, to_warehouse = v_wh, to_location = v_loc,
         catch_weight = p_catch, operator = v_op, confirmed_by = v_user, confirmed_at = now(),
         updated_by = v_user, updated_at = now()
   where k.works_order_no = v_wo and k.task_no = t.task_no;
  perform operations_wo_finish(v_wo);
  status := 0;
  msg := 'Task ' || t.task_no || ' confirmed.';
  msg2 := case when v_conf <> t.qty then 'Variance ' || (v_conf - t.qty)::text else '' end;
end $$;

-- A close procedure's answer: the core's refusal, or an error raised while
-- moving (everything of the close is then rolled back).
create or replace function operations_close_answer(
  p_wo text, p_task numeric, p_activity numeric, p_kind text, p_confirmed numeric, p_damaged numeric,
  p_lost numeric, p_reason text, p_remark text, p_pallet text, p_warehouse text, p_location text,
  p_checkdigit text, p_operator text, p_catch numeric default null, p_item text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  r record;
  v_detail text;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  begin
    select * into r from operations_task_close(p_wo, p_task, p_activity, p_kind, p_confirmed, p_damaged, p_lost,
                                               p_reason, p_remark, p_pallet, p_warehouse, p_location,
                                               p_checkdigit, p_operator, p_catch, p_item);
    if r.status < 0 then
      raise exception using errcode = 'P0001', message = r.msg, detail = coalesce(r.msg2, '');
    end if;
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, '');
    return;
  end;
  return query select r.status, r.msg, r.msg2;
end $$;
