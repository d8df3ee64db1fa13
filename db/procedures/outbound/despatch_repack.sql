-- Repacking and unpicking an order's picks before its despatch.

-- The refusal when the acting user's level is below the configured unpick
-- level (the despatch screen offers the unpick options from there on).
create or replace function despatch_unpick_refusal()
returns text
language sql stable as $$
  select case when acting_level() < coalesce((select nullif(trim(c.cfg_value), '')::integer from system_config c
                                               where c.cfg_code = 'DESPATCH_UNPICK_LEVEL'
                                                 and trim(c.cfg_value) ~ '^[0-9]+$'), 40)
              then 'Error! Your access level does not allow unpicking.' end
$$;

-- The picked records of an order, one row per record; column 13 is the
-- record's number (the line key the screen sends back).
create or replace function despatch_so_get(p_client text, p_order_no text)
returns table(client text, customer text, line_no integer, order_no text, pallet text, item_no text, uom text,
              qty numeric, description text, location text, lot_no text, expiry_date date, grade text,
              line_key bigint)
language sql stable as $$
  select s.client, h.customer, despatch_order_line_of(s.client, h.order_no, s.item_no), h.order_no,
         pallet_shown(s.pallet_no), s.item_no, lu.uom, s.qty,
         p.description, s.location, s.lot_no, s.expiry_date, s.grade, s.stock_id
    from sales_order_master h
    join stock s on s.client = h.client and s.pallet_no = any (despatch_order_pallets(h.client, h.order_no))
                and s.stock_status = 'PICKED' and s.qty > 0
    left join product_master p on p.client = s.client and p.item_no = s.item_no
    left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
   order by s.pallet_no, s.item_no, s.stock_id
$$;

-- The refusal when an order's picks may not change: not found, not picked,
-- or on a load whose delivery orders are being made. Locks the order.
create or replace function despatch_pick_change_refusal(p_client text, p_order_no text)
returns text
language plpgsql as $$
declare
  v_status text;
begin
  select h.status into v_status from sales_order_master h
   where h.client = p_client and h.order_no = p_order_no for update;
  if not found then
    return 'Error! Sales order not found.';
  end if;
  if v_status not in ('PICKED', 'PICKING') then
    return 'Error! Sales order ' || p_order_no || ' is ' || v_status || '; its picks cannot change.';
  end if;
  return null;
end $$;

-- Moves part or all of a picked record to another pallet; the stock goes
-- with it and the pallet becomes one of the order's.
create or replace function update_despatch_repack(p_client text, p_order_no text, p_line_key numeric,
                                                  p_dest_pallet text, p_qty numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_dest   text := pallet_id(p_dest_pallet);
  v_loc    text;
  v_msg    text;
  v_new    boolean;
  s        stock;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  return query select * from refusal_row(despatch_pick_change_refusal(v_client, v_no), coalesce(v_no, ''));
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, (select k.item_no from stock k where k.stock_id = p_line_key), p_qty, null));
  if found then return; end if;
  if coalesce(p_line_key, 0) <= 0 then
    return query select * from status_row(-1, 'Please select line to repack.', ''); return;
  end if;
  select * into s from stock k where k.stock_id = p_line_key::bigint for update;
  if not found or s.client <> v_client or s.stock_status <> 'PICKED'
     or not (s.pallet_no = any (despatch_order_pallets(v_client, v_no))) then
    return query select * from status_row(-1, 'Error! The line is no pick of sales order ' || v_no || '.', ''); return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select * from status_row(-1, 'Error! Quantity to be repacked must be above 0.', ''); return;
  end if;
  if p_qty > s.qty then
    return query select * from status_row(-1, 'Quantity to be repacked cannot be greater than Source', s.qty::text); return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(v_dest), pallet_shown(v_dest));
  if found then return; end if;
  if v_dest is null or v_dest = s.pallet_no then
    return query select * from status_row(-1, 'Error! Destination pallet must differ from the source pallet.', ''); return;
  end if;
  if exists (select 1 from stock k where k.pallet_no = v_dest and k.qty > 0
               and (k.client <> v_client or k.stock_status <> 'PICKED'
                    or not (v_dest = any (despatch_order_pallets(v_client, v_no))))) then
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_dest)
                                              || ' holds other stock.', ''); return;
  end if;
  v_loc := coalesce(s.location, (select p.location from pallet p where p.pallet_no = s.pallet_no));
  select d.p_location, d.p_refusal, d.p_is_new into v_loc, v_msg, v_new
    from inventory_dest_pallet(v_dest, v_client, s.warehouse, v_loc) d;
  if v_msg is not null then
    return query select * from status_row(-1, v_msg, ''); return;
  end if;
  perform inventory_split_to(s, p_qty, v_dest, s.warehouse, v_loc, 'R', v_no, null, 'Repack');
  insert into despatch_order_pallet (client, order_no, pallet_no, created_by)
  values (v_client, v_no, v_dest, acting_user()) on conflict do nothing;
  return query select * from status_row(0, p_qty || ' moved to pallet ' || pallet_shown(v_dest) || '.', v_no);
end $$;

-- Returns one picked record of an order to stock: to its pick's source
-- pallet and location when known, else it stays on its pallet where that
-- stands; the order's lines and allocations give back the quantity.
create or replace function despatch_unpick_record(p_client text, p_order_no text, s stock)
returns text
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_task   record;
  v_loc    text;
  v_msg    text;
  v_new    boolean;
  v_changed stock;
  v_after  stock;
  v_line   integer;
  v_left   numeric;
  a        record;
begin
  select t.from_pallet, t.from_location, t.warehouse into v_task from works_order_task t
   where t.client = p_client and t.doc_no = p_order_no and t.movement = 'P' and t.item_no = s.item_no
     and t.status = 'DONE' and t.from_pallet is not null and t.from_location is not null
   order by (t.to_pallet = s.pallet_no) desc, t.confirmed_at desc nulls last, t.task_no desc limit 1;
  v_changed := s;
  v_changed.stock_status := 'AVAIL';
  if v_task.from_pallet is not null and v_task.from_pallet <> s.pallet_no then
    select d.p_location, d.p_refusal, d.p_is_new into v_loc, v_msg, v_new
      from inventory_dest_pallet(v_task.from_pallet, p_client, s.warehouse, v_task.from_location) d;
    if v_msg is not null then
      return v_msg;
    end if;
    perform inventory_split_to(s, s.qty, v_task.from_pallet, s.warehouse, v_loc, 'P', p_order_no, null, 'Unpick',
                               v_changed);
  else
    v_loc := coalesce(s.location, (select p.location from pallet p where p.pallet_no = s.pallet_no));
    v_msg := inventory_location_refusal(s.warehouse, v_loc);
    if v_msg is not null then
      return 'Error! No location to return pallet ' || pallet_shown(s.pallet_no) || ' to.';
    end if;
    update stock k set stock_status = 'AVAIL', location = v_loc, updated_by = v_user, updated_at = now()
     where k.stock_id = s.stock_id returning k.* into v_after;
    perform inventory_journal('P', p_order_no, s, v_after, null, 'Unpick');
  end if;
  -- The lines give back the picked quantity, last picked lines first.
  v_left := s.qty;
  for a in select x.allocation_id, x.line_no, x.qty_picked from sales_order_allocation x
             join sales_order_line l on l.client = x.client and l.order_no = x.order_no and l.line_no = x.line_no
            where x.client = p_client and x.order_no = p_order_no and l.item_no = s.item_no and x.qty_picked > 0
            order by x.allocation_id desc for update of x
  loop
    exit when v_left <= 0;
    update sales_order_allocation x set qty_picked = x.qty_picked - least(a.qty_picked, v_left),
           qty = greatest(x.qty - least(a.qty_picked, v_left), 0),
           status = case when x.qty_picked - least(a.qty_picked, v_left) = 0 then 'RELEASED' else x.status end
     where x.allocation_id = a.allocation_id;
    update sales_order_line l set qty_picked = greatest(l.qty_picked - least(a.qty_picked, v_left), 0),
           qty_allocated = greatest(l.qty_allocated - least(a.qty_picked, v_left), 0),
           updated_by = v_user, updated_at = now()
     where l.client = p_client and l.order_no = p_order_no and l.line_no = a.line_no;
    v_left := v_left - least(a.qty_picked, v_left);
  end loop;
  if v_left > 0 then
    v_line := despatch_order_line_of(p_client, p_order_no, s.item_no);
    update sales_order_line l set qty_picked = greatest(l.qty_picked - v_left, 0), updated_by = v_user, updated_at = now()
     where l.client = p_client and l.order_no = p_order_no and l.line_no = v_line;
  end if;
  return null;
end $$;

-- After unpicking: an order with nothing picked left goes back to entry,
-- its lines as if it had never been released (outbound_lines_unreleased).
create or replace function despatch_unpick_finish(p_client text, p_order_no text)
returns void
language plpgsql as $$
begin
  update sales_order_master h set status = 'DATA ENTRY', updated_by = acting_user(), updated_at = now()
   where h.client = p_client and h.order_no = p_order_no
     and not exists (select 1 from sales_order_line l where l.client = h.client and l.order_no = h.order_no
                        and l.qty_picked > 0)
     and not exists (select 1 from sales_order_allocation a where a.client = h.client and a.order_no = h.order_no
                        and a.status in ('ALLOCATED', 'PICKING'));
  if found then
    perform outbound_lines_unreleased(p_client, p_order_no);
  end if;
  delete from despatch_load_pallet m where m.client = p_client and m.order_no = p_order_no
     and not (m.pallet_no = any (despatch_order_pallets(p_client, p_order_no)));
end $$;

-- Unpicks a set of an order's picked records (all or nothing).
create or replace function despatch_unpick(p_client text, p_order_no text, p_ids bigint[], p_what text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_msg    text;
  v_count  integer := 0;
  s        stock;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  return query select * from refusal_row(despatch_unpick_refusal());
  if found then return; end if;
  return query select * from refusal_row(despatch_pick_change_refusal(v_client, v_no), coalesce(v_no, ''));
  if found then return; end if;
  for s in select k.* from stock k
            where k.stock_id = any (p_ids) and k.client = v_client and k.stock_status = 'PICKED' and k.qty > 0
              and k.pallet_no = any (despatch_order_pallets(v_client, v_no))
            order by k.stock_id for update
  loop
    v_msg := despatch_unpick_record(v_client, v_no, s);
    if v_msg is not null then
      raise exception using errcode = 'P0001', message = v_msg;
    end if;
    v_count := v_count + 1;
  end loop;
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! Nothing picked to cancel for ' || p_what || '.', v_no); return;
  end if;
  perform despatch_unpick_finish(v_client, v_no);
  return query select * from status_row(0, p_what || ' unpicked.', v_count || ' picked records returned to stock.');
exception when raise_exception then
  return query select * from status_row(-1, sqlerrm, v_no);
end $$;

create or replace function cancel_despatch_picked_line(p_client text, p_order_no text, p_line_key text,
                                                       p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from despatch_unpick(p_client, p_order_no,
                                array[case when trim(p_line_key) ~ '^[0-9]+$' then trim(p_line_key)::bigint end],
                                'Line')
$$;

create or replace function cancel_despatch_soline(p_client text, p_order_no text, p_pallet text,
                                                  p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from despatch_unpick(p_client, p_order_no,
                                (select coalesce(array_agg(k.stock_id), '{}') from stock k
                                  where k.pallet_no = pallet_id(p_pallet) and k.client = clean_key(p_client)),
                                'Pallet ' || coalesce(pallet_shown(pallet_id(p_pallet)), ''))
$$;

create or replace function cancel_despatch_so(p_client text, p_order_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from despatch_unpick(p_client, p_order_no,
                                (select coalesce(array_agg(k.stock_id), '{}') from stock k
                                  where k.client = clean_key(p_client)
                                    and k.pallet_no = any (despatch_order_pallets(clean_key(p_client), clean_key(p_order_no)))),
                                'Sales order ' || coalesce(clean_key(p_order_no), ''))
$$;
