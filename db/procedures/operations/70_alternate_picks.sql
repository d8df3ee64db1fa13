-- Alternate picks: a pick task confirmed by lines of other lots, batches or
-- dates from the task's location. The screen sends the lines and the close
-- in one transaction; the close consumes the lines, so a repeated
-- confirmation finds the task closed and records nothing twice.

-- The date of a stored alternate line (ISO text, yyyy-mm-dd); null when it
-- has none. Read by its layout, never by the server's DateStyle; any other
-- text is refused with a message, not taken as no date.
create or replace function operations_date_text(p_text text)
returns date
language plpgsql immutable as $$
declare
  v_parts text[];
begin
  if clean_text(p_text) is null then
    return null;
  end if;
  v_parts := regexp_match(clean_text(p_text), '^([0-9]{4})-([0-9]{2})-([0-9]{2})$');
  if v_parts is not null then
    begin
      return make_date(v_parts[1]::integer, v_parts[2]::integer, v_parts[3]::integer);
    exception when datetime_field_overflow then
      null;
    end;
  end if;
  raise exception 'Error! "%" is not a date (yyyy-mm-dd).', clean_text(p_text)
    using errcode = 'invalid_datetime_format';
end $$;

-- Is there free stock of the item at the location with these attributes?
create or replace function stock_attribute_check(p_client text, p_item text, p_warehouse text, p_location text,
                                                 p_qty numeric, p_lot text default null, p_batch text default null,
                                                 p_expiry date default null, p_prod date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_free numeric;
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)));
  if found then
    return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select -1, 'Error! Quantity must be a number above 0.'::text, ''::text;
    return;
  end if;
  select coalesce(sum(s.qty - s.qty_reserved), 0) into v_free from stock s
   where s.client = clean_key(p_client) and s.item_no = clean_key(p_item) and s.warehouse = clean_key(p_warehouse)
     and s.location = clean_key(p_location) and s.stock_status = 'AVAIL'
     and (clean_text(p_lot) is null or s.lot_no = clean_text(p_lot))
     and (clean_text(p_batch) is null or s.batch_no = clean_text(p_batch))
     and (p_expiry is null or s.expiry_date = p_expiry)
     and (p_prod is null or s.production_date = p_prod);
  -- The task's own reservation counts as free for its picker.
  v_free := v_free + coalesce((select sum(x.qty - x.qty_picked) from sales_order_allocation x
                                 join stock s on s.stock_id = x.stock_id
                                where x.status = 'PICKING' and s.client = clean_key(p_client)
                                  and s.item_no = clean_key(p_item) and s.location = clean_key(p_location)
                                  and (clean_text(p_lot) is null or s.lot_no = clean_text(p_lot))
                                  and (clean_text(p_batch) is null or s.batch_no = clean_text(p_batch))), 0);
  if v_free < p_qty then
    return query select -1, 'Error! Not enough stock with these attributes in the location.'::text,
                        ('Available ' || v_free)::text;
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

create or replace function movements_pick_alternate_update(p_user_id text, p_wo text, p_task text, p_activity text,
                                                           p_qty text, p_lot text default null, p_batch text default null,
                                                           p_expiry date default null, p_prod date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  t works_order_task%rowtype;
  v_qty numeric;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  select * into t from works_order_task k
   where k.works_order_no = clean_key(p_wo) and k.task_no::text = trim(p_task)
     and coalesce(k.activity, 1)::text = coalesce(nullif(trim(p_activity), ''), '1')
   for update;
  -- The task's client before its state: a refused user learns nothing of the task.
  if found and coalesce(client_refusal(t.client), operations_pick_refusal(t.works_order_no)) is not null then
    raise exception '%', coalesce(client_refusal(t.client), operations_pick_refusal(t.works_order_no));
  end if;
  if not found or t.status <> 'OPEN' or t.movement <> 'P' then
    raise exception 'Error! Selected task has been confirmed from another station!';
  end if;
  if trim(coalesce(p_qty, '')) !~ '^[0-9]*\.?[0-9]+$' then
    raise exception 'Error! Quantity % is not a number.', coalesce(p_qty, '');
  end if;
  v_qty := trim(p_qty)::numeric;
  if quantity_refusal(t.client, t.item_no, v_qty) is not null then
    raise exception '%', quantity_refusal(t.client, t.item_no, v_qty);
  end if;
  insert into works_order_task_alt (works_order_no, task_no, activity, qty, lot_no, batch_no, expiry_text, prod_text,
                                    created_by)
  values (t.works_order_no, t.task_no, t.activity, v_qty, clean_text(p_lot), clean_text(p_batch),
          to_char(p_expiry, 'YYYY-MM-DD'), to_char(p_prod, 'YYYY-MM-DD'), acting_user());
  return query select 0, ''::text, ''::text;
end $$;

create or replace function close_picks_alternate(p_user_id text, p_wo text, p_task text, p_activity text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_wo text := clean_key(p_wo);
  v_user text := acting_user();
  w works_orders%rowtype;
  t works_order_task%rowtype;
  a sales_order_allocation%rowtype;
  l record;
  s stock%rowtype;
  v_total numeric;
  v_open numeric := 0;
  v_need numeric;
  v_take numeric;
  v_changed stock%rowtype;
  v_pallet text;
  v_loc text;
  v_msg text;
  v_new boolean;
  v_detail text;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  begin
    select * into w from works_orders o where o.works_order_no = v_wo for update;
    select * into t from works_order_task k
     where k.works_order_no = v_wo and k.task_no::text = trim(p_task)
       and coalesce(k.activity, 1)::text = coalesce(nullif(trim(p_activity), ''), '1')
     for update;
    -- The task's client and customer before its state: a refused user learns nothing of the task.
    if found and coalesce(client_refusal(t.client), operations_pick_refusal(v_wo, w.operator)) is not null then
      raise exception '%', coalesce(client_refusal(t.client), operations_pick_refusal(v_wo, w.operator));
    end if;
    if not found or t.status <> 'OPEN' then
      raise exception 'Error! Selected task has been confirmed from another station!';
    end if;
    if coalesce(w.operator, '') <> v_user and coalesce(acting_level(), 0) < 30 then
      raise exception 'Error! Work Order % is assigned to %.', v_wo, coalesce(nullif(w.operator, ''), 'nobody');
    end if;
    select coalesce(sum(x.qty), 0) into v_total from works_order_task_alt x
     where x.works_order_no = t.works_order_no and x.task_no = t.task_no;
    if v_total <> t.qty then
      raise exception 'Quantity not equal to requirement.' using detail = (v_total - t.qty)::text;
    end if;
    -- The task's reservation is given back; the lines take free stock.
    if t.allocation_id is not null then
      select * into a from sales_order_allocation x where x.allocation_id = t.allocation_id for update;
      v_open := greatest(a.qty - a.qty_picked, 0);
      update stock k set qty_reserved = k.qty_reserved - least(k.qty_reserved, v_open) where k.stock_id = a.stock_id;
    end if;
    v_pallet := w.pallet_no;
    if v_pallet is null then
      select g.pallet into v_pallet from get_next_pallet_no(t.client) g where g."SQLstatus" = 0;
      update works_orders o set pallet_no = v_pallet where o.works_order_no = v_wo;
    end if;
    for l in select * from works_order_task_alt x where x.works_order_no = t.works_order_no and x.task_no = t.task_no
              order by x.alt_id loop
      v_need := l.qty;
      for s in select * from stock k
                where k.client = t.client and k.item_no = t.item_no and k.location = t.from_location
                  and k.warehouse = coalesce(t.warehouse, w.warehouse) and k.stock_status = 'AVAIL'
                  and (l.lot_no is null or k.lot_no = l.lot_no) and (l.batch_no is null or k.batch_no = l.batch_no)
                  and (l.expiry_text is null or k.expiry_date = operations_date_text(l.expiry_text))
                  and (l.prod_text is null or k.production_date = operations_date_text(l.prod_text))
                  and k.qty > k.qty_reserved
                order by k.stock_id for update loop
        exit when v_need <= 0;
        v_take := least(v_need, s.qty - s.qty_reserved);
        -- The pick pallet stands at the task's destination, whatever it already holds.
        v_loc := operations_pick_destination(w, t, s);
        if v_loc is null then
          raise exception 'Error! Warehouse % has no despatch grid to take the picked pallet to.', s.warehouse;
        end if;
        select d.p_location, d.p_refusal, d.p_is_new into v_loc, v_msg, v_new
          from inventory_dest_pallet(v_pallet, t.client, s.warehouse, v_loc) d;
        if v_msg is not null then
          raise exception '%', v_msg;
        end if;
        v_changed := s;
        v_changed.stock_status := 'PICKED';
        perform inventory_split_to(s, v_take, v_pallet, s.warehouse, v_loc, 'W', v_wo, null, 'alternate pick', v_changed);
        v_need := v_need - v_take;
      end loop;
      if v_need > 0 then
        raise exception 'Error! Not enough stock with these attributes in the location.'
          using detail = concat_ws(' ', l.lot_no, l.batch_no, l.expiry_text, l.prod_text);
      end if;
    end loop;
    delete from works_order_task_alt x where x.works_order_no = t.works_order_no and x.task_no = t.task_no;
    if a.allocation_id is not null then
      perform outbound_record_pick(a.allocation_id, v_open, v_total);
    end if;
    update works_order_task k set status = 'DONE', qty_confirmed = v_total, to_pallet = v_pallet,
           operator = coalesce(w.operator, v_user), confirmed_by = v_user, confirmed_at = now(),
           remark = 'alternate pick', updated_by = v_user, updated_at = now()
     where k.works_order_no = t.works_order_no and k.task_no = t.task_no;
    perform operations_wo_finish(v_wo);
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, '');
    return;
  end;
  return query select 0, ('Task ' || t.task_no || ' picked.')::text, ''::text;
end $$;
