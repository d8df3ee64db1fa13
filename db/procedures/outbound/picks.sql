-- Pick tasks from allocations: one works order (movement "P") per call, one
-- task per allocation, from the stock record's location and pallet. The
-- task screen assigns and confirms them.

-- Makes the works order of an order's allocations still waiting for a pick
-- (one line, or all); answers its number, null when there was nothing. The
-- caller holds the order's row lock. Without JIT: the allocations' estimate
-- (from statistics that count every version of a much rewritten order)
-- passed the threshold, and compiling took longer than the reads.
create or replace function outbound_make_picks(p_client text, p_order_no text, p_line_no integer default null)
returns text
language plpgsql set jit = off as $$
declare
  v_user  text := acting_user();
  v_order sales_order_master;
  v_wo    text;
  v_alloc bigint[];
  v_line  integer[];
  v_qty   numeric[];
  v_stock bigint[];
  v_item  text[];
  v_whse  text[];
  v_loc   text[];
  v_pallet text[];
begin
  select * into v_order from sales_order_master h where h.client = p_client and h.order_no = p_order_no;
  -- The allocations locked in task order and read once, with their
  -- records' places: the tasks are written from this read. Each
  -- allocation's record is read by its key (a lateral read fenced with
  -- offset 0): as a join the planner read the whole stock table.
  with k as materialized (
    select a.allocation_id, a.line_no, a.qty, s.stock_id, s.item_no, s.warehouse, s.location, s.pallet_no
      from sales_order_allocation a
     cross join lateral (select s.stock_id, s.item_no, s.warehouse, s.location, s.pallet_no from stock s
                          where s.stock_id = a.stock_id offset 0) s
     where a.client = p_client and a.order_no = p_order_no and a.status = 'ALLOCATED'
       and (p_line_no is null or a.line_no = p_line_no)
     order by s.warehouse, s.location nulls last, a.line_no, a.allocation_id
       for update of a)
  select array_agg(k.allocation_id order by k.n), array_agg(k.line_no order by k.n), array_agg(k.qty order by k.n),
         array_agg(k.stock_id order by k.n), array_agg(k.item_no order by k.n), array_agg(k.warehouse order by k.n),
         array_agg(k.location order by k.n), array_agg(k.pallet_no order by k.n)
    into v_alloc, v_line, v_qty, v_stock, v_item, v_whse, v_loc, v_pallet
    -- numbered by one sort (each aggregate sorts its own input: by the
    -- number, not again by the places' text)
    from (select k.*, row_number() over (order by k.warehouse, k.location nulls last, k.line_no, k.allocation_id) as n
            from k) k;
  if v_alloc is null then
    return null;
  end if;
  -- The first allocation's warehouse stands in for the order's when it has none.
  v_wo := pickers_next_number(pickers_series(coalesce(v_order.warehouse, v_whse[1])), 'WORKS ORDER');
  insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, priority,
                            created_by)
  values (v_wo, 'P', 'P', p_client, coalesce(v_order.warehouse, v_whse[1]), p_order_no, 'OPEN',
          coalesce(v_order.priority, 50), v_user);
  -- One task per allocation, numbered in that order, written at once.
  insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, stock_id,
                                allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status,
                                created_by)
  select v_wo, t.task_no, 'P', p_client, t.warehouse, t.item_no, t.stock_id, t.allocation_id, p_order_no,
         t.line_no, t.location, t.pallet_no, t.qty, 'OPEN', v_user
    from unnest(v_alloc, v_line, v_qty, v_stock, v_item, v_whse, v_loc, v_pallet)
         with ordinality as t(allocation_id, line_no, qty, stock_id, item_no, warehouse, location, pallet_no, task_no)
   order by t.task_no;
  -- The order's allocations by their keys (a join with the read hashed
  -- every allocation; "= any (v_alloc)" became, in the session's generic
  -- plan, a search of the list for each of the order's allocations).
  update sales_order_allocation a set status = 'PICKING'
    from unnest(v_alloc) as t(allocation_id)
   where a.allocation_id = t.allocation_id and a.client = p_client and a.order_no = p_order_no;
  return v_wo;
end $$;

create or replace function manual_pick_sales_order(p_client text, p_customer text, p_order_no text,
                                                   p_spare text default null, p_despatch text default null,
                                                   p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, status text, works_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, outbound_release_option(v_client, v_no));
  v_status text;
  v_wo     text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), ''::text, null::text; return;
  end if;
  select h.status into v_status from sales_order_master h
   where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''), ''::text, null::text; return;
  end if;
  -- A VMI order is picked by hand at once: released, picked and confirmed.
  if v_status = 'DATA ENTRY' and exists (select 1 from sales_order_master h where h.client = v_client
                                            and h.order_no = v_no and h.order_type = 'VMI') then
    return query select * from vmi_pick_order(v_client, p_customer, v_no); return;
  end if;
  if v_status = 'DATA ENTRY' then
    return query select -1, 'Error! Sales order has not been released.'::text, v_no, v_status, null::text; return;
  end if;
  if v_status not in ('WAITING', 'BACK ORDER', 'SCHEDULED', 'PICKING') then
    return query select -1, 'Error! Picks cannot be generated in ' || v_status || ' status.', v_no, v_status, null::text;
    return;
  end if;
  v_wo := outbound_make_picks(v_client, v_no);
  if v_wo is null then
    return query select -1, 'Error! No allocated stock to pick.'::text, v_no, v_status, null::text; return;
  end if;
  update sales_order_master h set despatch = coalesce(clean_text(p_despatch), h.despatch),
         updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  v_status := outbound_sync_order(v_client, v_no);
  return query select 0, 'Pick tasks generated.'::text, 'Works order ' || v_wo, v_status, v_wo;
end $$;

create or replace function pick_order_line_selected(p_client text, p_customer text, p_order_no text,
                                                    p_line_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, status text, works_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_status text;
  v_wo     text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), ''::text, null::text; return;
  end if;
  if trim(coalesce(p_line_no, '')) !~ '^[0-9]+$' then
    return query select -1, 'Please specify Line Number.'::text, coalesce(p_line_no, ''), ''::text, null::text; return;
  end if;
  select h.status into v_status from sales_order_master h
   where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''), ''::text, null::text; return;
  end if;
  if v_status not in ('WAITING', 'BACK ORDER', 'SCHEDULED', 'PICKING') then
    return query select -1, 'Error! Picks cannot be generated in ' || v_status || ' status.', v_no, v_status, null::text;
    return;
  end if;
  v_wo := outbound_make_picks(v_client, v_no, trim(p_line_no)::integer);
  if v_wo is null then
    return query select -1, 'Error! No allocated stock to pick for line ' || trim(p_line_no) || '.', v_no, v_status,
                        null::text;
    return;
  end if;
  v_status := outbound_sync_order(v_client, v_no);
  return query select 0, 'Pick task generated for line ' || trim(p_line_no) || '.', 'Works order ' || v_wo,
                      v_status, v_wo;
end $$;
