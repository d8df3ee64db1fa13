-- Despatch loads: orders joining and leaving a load, and the delivery orders
-- a load generates.

-- Puts a picked order on a despatch load (the key of one "Delivery Order"
-- press, or of a truck loading) with the load's despatch data.
create or replace function update_load_summary(p_client text, p_load_key text, p_order_no text, p_spare text,
                                               p_user_id text, p_carrier text default null,
                                               p_container text default null, p_vehicle text default null,
                                               p_route text default null, p_spare2 text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_key    text := clean_text(p_load_key);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  if v_key is null then
    return query select -1, 'Error! Despatch load not specified.'::text, ''::text; return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''); return;
  end if;
  if v_order.status <> 'PICKED' then
    return query select -1, 'Error! Sales order is not picked.'::text, v_order.status; return;
  end if;
  insert into despatch_load (load_key, client, order_no, warehouse, customer, carrier, container, vehicle, route,
                             created_by)
  values (v_key, v_client, v_no, v_order.warehouse, v_order.customer, clean_text(p_carrier),
          clean_text(p_container), clean_text(p_vehicle), clean_text(p_route), acting_user())
  on conflict (load_key, client, order_no) do update
    set carrier = excluded.carrier, container = excluded.container, vehicle = excluded.vehicle,
        route = excluded.route;
  return query select 0, 'Order ' || v_no || ' added to load.', v_key;
end $$;

-- Delivery orders. The first argument is a despatch load key (the orders
-- put on that load), "client~order" (one order, right after its picks were
-- generated) or an order number alone. An order that already has its
-- delivery order answers that one again.
create or replace function generate_do(p_key text, p_spare text default null, p_user_id text default null,
                                       p_date date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, delivery_order_no text, client text, order_no text)
language plpgsql as $$
declare
  v_key    text := clean_text(p_key);
  v_in_pick boolean := false;
  v_load   text;
  v_refuse text;
  v_do     text;
  v_count  integer := 0;
  r        record;
begin
  if v_key is null then
    return query select -1, 'Error! Order No must be specified.'::text, ''::text, null::text, null::text, null::text;
    return;
  end if;
  if position('~' in v_key) > 0 then
    v_in_pick := true;
  elsif exists (select 1 from despatch_load d where d.load_key = v_key) then
    v_load := v_key;
  end if;
  for r in
    select h.client, h.order_no from sales_order_master h
     where (v_in_pick and h.client = clean_key(split_part(v_key, '~', 1)) and h.order_no = clean_key(substr(v_key, position('~' in v_key) + 1)))
        or (v_load is not null and exists (select 1 from despatch_load d where d.load_key = v_load
                                               and d.client = h.client and d.order_no = h.order_no))
        or (not v_in_pick and v_load is null and h.order_no = clean_key(v_key))
     order by h.client, h.order_no
     for update of h
  loop
    v_refuse := client_refusal(r.client, 'mnuEditSO');
    if v_refuse is not null then
      return query select -1, v_refuse, r.client, null::text, r.client, r.order_no;
      continue;
    end if;
    select d.delivery_order_no into v_do from delivery_order d
     where d.client = r.client and d.order_no = r.order_no and d.status <> 'CANCELLED'
     order by d.created_at desc limit 1;
    if v_do is not null then
      if v_load is not null then
        update despatch_load d set delivery_order_no = v_do
         where d.load_key = v_load and d.client = r.client and d.order_no = r.order_no;
      end if;
      v_count := v_count + 1;
      return query select 0, 'Delivery order ' || v_do || ' already generated.', r.order_no, v_do, r.client, r.order_no;
      continue;
    end if;
    if not v_in_pick and (select h.status from sales_order_master h where h.client = r.client and h.order_no = r.order_no) <> 'PICKED' then
      return query select -1, 'Error! Sales order is not picked.'::text, r.order_no, null::text, r.client, r.order_no;
      continue;
    end if;
    v_do := outbound_make_do(r.client, r.order_no, p_date, v_in_pick, v_load);
    if v_do is null then
      return query select -1, 'Error! Nothing picked to deliver.'::text, r.order_no, null::text, r.client, r.order_no;
      continue;
    end if;
    update sales_order_line l set qty_despatched = coalesce((select sum(d.qty) from delivery_order_line d
                                                              where d.delivery_order_no = v_do
                                                                and d.order_line = l.line_no), 0)
     where l.client = r.client and l.order_no = r.order_no;
    if not v_in_pick then
      update sales_order_master h set status = 'CLOSED', date_closed = now(), updated_by = acting_user(),
             updated_at = now()
       where h.client = r.client and h.order_no = r.order_no;
    end if;
    v_count := v_count + 1;
    return query select 0, 'Delivery order ' || v_do || ' generated.', r.order_no, v_do, r.client, r.order_no;
  end loop;
  if not found and v_count = 0 then
    return query select -1, 'Error! No sales order for the delivery order.'::text, v_key, null::text, null::text,
                        null::text;
  end if;
end $$;

create or replace function delivery_load_summary_get(p_warehouse text, p_load_key text)
returns table(client text, customer text, delivery text, order_no text)
language sql stable as $$
  select d.client, d.customer, d.delivery_order_no, d.order_no
    from despatch_load d
   where d.load_key = p_load_key and (clean_key(p_warehouse) is null or d.warehouse = clean_key(p_warehouse))
     and d.delivery_order_no is not null and client_refusal(d.client) is null
   order by d.client, d.order_no
$$;
