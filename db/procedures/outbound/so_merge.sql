-- Sales order merge: a client's shipment plans (sales orders still in data
-- entry) gathered into one merged order, itself an ordinary sales order that
-- is then released and picked as any other. Choosing a plan only marks it
-- (merge_order_plan); the merge moves the chosen plans' open lines into the
-- merged order in one call and the reversal puts them back, until the
-- merged order is released.

-- The lines of a plan as the plan list counts them: those still on the plan,
-- and those a merge moved from it.
create or replace function merge_plan_lines(p_client text, p_plan text, p_merge text)
returns setof sales_order_line
language sql stable as $$
  select l.* from sales_order_line l
   where l.client = p_client
     and (l.order_no = p_plan or (p_merge is not null and l.order_no = p_merge and l.merged_from_order = p_plan))
$$;

-- The plan list: selection flag, customer, order, then the plan's details;
-- the last two columns are the plan's line count and how many of its lines
-- the free stock covers. Plans free to choose and the plans of the merged
-- order given, of the warehouses open to the acting user's group. A plan
-- with a line of an item the group may not work with is left out whole, as
-- is every plan of a merged order with one (the order is refused by its key,
-- as any other).
create or replace function shipment_plan_get(p_client text, p_merge_order text default null)
returns table(selected text, customer text, order_no text, customer_name text, delivery_date date, status text,
              warehouse text, line_count integer, lines_in_stock integer)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_merge  text := clean_key(p_merge_order);
begin
  if client_refusal(v_client) is not null
     or v_merge is not null and key_access_refusal('ORDER', v_merge, v_client) is not null then
    return;
  end if;
  return query
  select case when mp.plan_order is not null then 'Y' else 'N' end, h.customer, h.order_no, h.customer_name,
         h.delivery_date, h.status, h.warehouse,
         (select count(*)::integer from merge_plan_lines(v_client, h.order_no, v_merge) l),
         (select count(*)::integer from merge_plan_lines(v_client, h.order_no, v_merge) l
           where coalesce((select f.qty_avail - f.qty_reserved
                             from pickers_item_stock(l.client, l.item_no, l.grade, l.lot_no, l.batch_no, l.item_size,
                                                     l.item_color, l.item_class, null, l.supplier, null, h.warehouse) f), 0)
                 >= l.qty_ordered - l.qty_allocated - l.qty_short)
    from sales_order_master h
    left join merge_order_plan mp on mp.client = h.client and mp.plan_order = h.order_no
    cross join acting_item_scope() i
   where h.client = v_client and h.merge_flag = 'N'
     and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
     and ((mp.plan_order is null and h.status = 'DATA ENTRY')
          or (v_merge is not null and mp.merge_order = v_merge))
     and not exists (select 1 from merge_plan_lines(v_client, h.order_no, v_merge) l
                       join product_master m on m.client = l.client and m.item_no = l.item_no
                      where not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                 m.brand, m.product_group))
   order by h.customer, h.order_no;
end $$;

-- Chooses (flag "Y") or lets go (any other flag) of a plan for a merged
-- order. A blank merged order number with "Y" creates the merged order (for
-- the plan's customer and warehouse) and answers its number. Letting go of
-- a plan whose lines were already merged changes nothing (warning): only the
-- reversal takes them back.
create or replace function merge_order_select_update(p_user_id text, p_client text, p_merge_order text,
                                                     p_plan_customer text, p_plan_order text, p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, merge_order text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_merge  text := clean_key(p_merge_order);
  v_planno text := clean_key(p_plan_order);
  v_refuse text := client_refusal(v_client, 'mnuSOMerge');
  v_plan   sales_order_master;
  v_order  sales_order_master;
  v_chosen merge_order_plan;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_merge; return;
  end if;
  -- the plan and the merged order within the group's limits (warehouse,
  -- items), before anything of them is read
  v_refuse := coalesce(key_access_refusal('ORDER', v_planno, v_client), key_access_refusal('ORDER', v_merge, v_client));
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_plan_order, ''), v_merge; return;
  end if;
  -- the merged order before its plan, as the merge and the reversal lock them
  if v_merge is not null then
    select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_merge for update;
  end if;
  select * into v_plan from sales_order_master h where h.client = v_client and h.order_no = v_planno for update;
  if not found then
    return query select -1, 'Error! Shipment plan not found.'::text, coalesce(v_planno, ''), v_merge; return;
  end if;
  select * into v_chosen from merge_order_plan mp where mp.client = v_client and mp.plan_order = v_planno for update;

  if upper(trim(coalesce(p_flag, ''))) <> 'Y' then
    if v_chosen.plan_order is null or v_chosen.merge_order is distinct from v_merge then
      return query select 0, ''::text, ''::text, v_merge; return;
    end if;
    if v_chosen.merged = 'Y' then
      return query select 1, 'Shipment plan has been merged: reverse the merged order to take it out.'::text,
                          v_planno, v_merge;
      return;
    end if;
    delete from merge_order_plan mp where mp.client = v_client and mp.plan_order = v_planno;
    return query select 0, ''::text, ''::text, v_merge; return;
  end if;

  if v_plan.merge_flag = 'Y' or v_plan.order_no = v_merge then
    return query select -1, 'Error! A merged order cannot be merged again.'::text, v_planno, v_merge; return;
  end if;
  if v_chosen.plan_order is not null then
    if v_chosen.merge_order = v_merge then
      return query select 0, ''::text, ''::text, v_merge; return;
    end if;
    return query select -1, 'Error! Shipment plan is already chosen for merged order ' || v_chosen.merge_order || '.',
                        v_planno, v_merge;
    return;
  end if;
  if v_plan.status <> 'DATA ENTRY' then
    return query select -1, 'Error! Only a sales order in DATA ENTRY can be merged.'::text,
                        v_planno || ' ' || v_plan.status, v_merge;
    return;
  end if;

  if v_merge is null then
    v_merge := pickers_next_number(pickers_series(v_plan.warehouse), 'SALES ORDER');
    insert into sales_order_master (client, order_no, customer, customer_name, status, order_date, warehouse,
                                    order_type, delivery_date, merge_flag, created_by)
    values (v_client, v_merge, v_plan.customer, v_plan.customer_name, 'DATA ENTRY', current_date, v_plan.warehouse,
            v_plan.order_type, coalesce(v_plan.delivery_date, current_date), 'Y', acting_user());
    perform sales_order_address_fill(v_client, v_merge);
  else
    if v_order.order_no is null or v_order.merge_flag <> 'Y' then
      return query select -1, 'Error! Merged order not found.'::text, v_merge, v_merge; return;
    end if;
    if v_order.status <> 'DATA ENTRY' then
      return query select -1, 'Error! Merged order has been released.'::text, v_order.status, v_merge; return;
    end if;
    if v_order.warehouse is distinct from v_plan.warehouse then
      return query select -1, 'Error! Shipment plan is for another warehouse.'::text,
                          coalesce(v_plan.warehouse, ''), v_merge;
      return;
    end if;
  end if;
  insert into merge_order_plan (client, plan_order, merge_order, plan_customer, created_by)
  values (v_client, v_planno, v_merge, v_plan.customer, acting_user());
  return query select 0, ''::text, ''::text, v_merge;
end $$;

-- The lines of a merged order and of the plans chosen for it (not yet
-- merged), as the order line list answers them.
create or replace function merge_order_detail_get(p_grid_key text, p_client text, p_merge_order text)
returns table(line_no integer, item_no text, description text, input_uom text, input_qty numeric,
  whole_uom text, whole numeric, qty_ordered numeric, qty_allocated numeric, qty_backorder numeric,
  qty_picked numeric, line_status text, grade text, lot_no text, batch_no text, expiry_date date,
  item_size text, item_color text, item_class text, pallet text, location_picked text,
  currency text, unit_price numeric, receipt_date date, prod_date date, supplier text, custom_lot text,
  ppq_packing text, ppq_qty text, user_defined text, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
  udf6 text, line_remark text, line_discount numeric, line_gst numeric, origin_country text, serial_no text,
  plan_order text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_merge  text := clean_key(p_merge_order);
begin
  if v_merge is null or client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.whole_uom, l.whole_qty, l.qty_ordered,
         l.qty_allocated, l.qty_backorder, l.qty_picked, l.status, l.grade, l.lot_no, l.batch_no, l.expiry_date,
         l.item_size, l.item_color, l.item_class, pallet_shown(l.pallet_no), l.location, l.currency, l.unit_price, l.receipt_date,
         l.production_date, l.supplier, l.custom_lot, l.ppq_packing, l.ppq_qty, l.user_defined, l.udf1, l.udf2,
         l.udf3, l.udf4, l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, l.origin_country, l.serial_no,
         coalesce(l.merged_from_order, l.order_no)
    from sales_order_line l
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where l.client = v_client
     and (l.order_no = v_merge
          or l.order_no in (select mp.plan_order from merge_order_plan mp
                             where mp.client = v_client and mp.merge_order = v_merge and mp.merged = 'N'))
     -- the lines of orders in the warehouses open to the group
     and exists (select 1 from sales_order_master h where h.client = l.client and h.order_no = l.order_no
                    and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw)))
   order by l.order_no = v_merge desc, coalesce(l.merged_from_order, l.order_no), l.line_no;
end $$;

-- The merge: in one call the open lines (nothing allocated or picked) of the
-- chosen plans move into the merged order, numbered after its lines, each
-- remembering its plan and line; the plans become "MERGED"; the merged
-- order takes the master customer, the delivery address and the contact. It
-- stays an ordinary order in data entry, to be released as any other.
create or replace function merge_order_process(p_user_id text, p_client text, p_merge_order text, p_customer text,
  p_dlvr_code text, p_dlvr_to text, p_dlvr_street text, p_dlvr_bldg text, p_dlvr_street3 text, p_dlvr_town text,
  p_dlvr_state text, p_dlvr_country text, p_dlvr_postcode text, p_contact text, p_telephone text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_merge    text := clean_key(p_merge_order);
  v_customer text := clean_key(p_customer);
  v_refuse   text := client_refusal(v_client, 'mnuSOMerge');
  v_order    sales_order_master;
  v_name     text;
  v_plans    text[];
  v_bad      text;
  v_base     integer;
  v_lines    integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  if v_merge is null then
    return query select * from status_row(-1, 'Error! No merged order: choose the shipment plans first.'); return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_merge for update;
  if not found or v_order.merge_flag <> 'Y' then
    return query select * from status_row(-1, 'Error! Merged order not found.', v_merge); return;
  end if;
  if v_order.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Marge order already processed.', v_order.status); return;
  end if;
  select c.customer_name into v_name from customer_master c where c.client = v_client and c.customer = v_customer;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Customer.', coalesce(p_customer, '')); return;
  end if;
  return query select * from refusal_row(outbound_delivery_code_refusal(v_client, v_customer, clean_key(p_dlvr_code)),
                                         coalesce(p_dlvr_code, ''));
  if found then return; end if;
  -- the chosen plans, locked in one order so that two merges never deadlock
  select array_agg(h.order_no order by h.order_no) into v_plans
    from (select h.order_no from sales_order_master h
            join merge_order_plan mp on mp.client = h.client and mp.plan_order = h.order_no
           where mp.client = v_client and mp.merge_order = v_merge and mp.merged = 'N'
           order by h.order_no
             for update of h) h;
  if v_plans is null then
    return query select * from status_row(-1, 'Error! No shipment plan selected.', v_merge); return;
  end if;
  select string_agg(h.order_no, ', ') into v_bad from sales_order_master h
   where h.client = v_client and h.order_no = any(v_plans) and h.status <> 'DATA ENTRY';
  if v_bad is not null then
    return query select * from status_row(-1, 'Error! Only a sales order in DATA ENTRY can be merged.', v_bad); return;
  end if;
  select coalesce(max(l.line_no), 0) into v_base from sales_order_line l
   where l.client = v_client and l.order_no = v_merge;
  with moved as (
    select l.order_no, l.line_no, v_base + row_number() over (order by l.order_no, l.line_no) as new_no
      from sales_order_line l
     where l.client = v_client and l.order_no = any(v_plans)
       and l.qty_allocated = 0 and l.qty_picked = 0 and l.status = 'WAITING')
  update sales_order_line l
     set order_no = v_merge, line_no = m.new_no, merged_from_order = m.order_no, merged_from_line = m.line_no,
         updated_by = acting_user(), updated_at = now()
    from moved m
   where l.client = v_client and l.order_no = m.order_no and l.line_no = m.line_no;
  get diagnostics v_lines = row_count;
  if v_lines = 0 then
    return query select * from status_row(-1, 'Error! The selected shipment plans have no open lines.', v_merge);
    return;
  end if;
  update sales_order_master h set status = 'MERGED', updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = any(v_plans);
  update merge_order_plan mp set merged = 'Y' where mp.client = v_client and mp.plan_order = any(v_plans);
  update sales_order_master h set
    customer = v_customer, customer_name = v_name, dlvr_code = clean_key(p_dlvr_code), dlvr_to = clean_text(p_dlvr_to),
    dlvr_street = clean_text(p_dlvr_street), dlvr_bldg = clean_text(p_dlvr_bldg),
    dlvr_street3 = clean_text(p_dlvr_street3), dlvr_town = clean_text(p_dlvr_town),
    dlvr_state = clean_text(p_dlvr_state), dlvr_country = clean_text(p_dlvr_country),
    dlvr_postcode = clean_text(p_dlvr_postcode), contact = clean_text(p_contact), telephone = clean_text(p_telephone),
    updated_by = acting_user(), updated_at = now()
  where h.client = v_client and h.order_no = v_merge;
  return query select * from status_row(0, 'Sales orders merged into ' || v_merge || '.',
                                        count_text(v_lines, 'line') || ' from ' || count_text(cardinality(v_plans), 'shipment plan') || '.');
end $$;

-- The reversal: the merged lines go back to their plans (under their old
-- numbers, or after the plan's last line when that number was taken since;
-- the line of a plan deleted since stays on the merged order),
-- the plans return to data entry and are no longer chosen. Refused once the
-- merged order has left data entry (released).
create or replace function merge_order_reverse(p_user_id text, p_client text, p_merge_order text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_merge  text := clean_key(p_merge_order);
  v_refuse text := client_refusal(v_client, 'mnuSOMerge');
  v_order  sales_order_master;
  v_line   record;
  v_no     integer;
  v_lines  integer := 0;
  v_plans  integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_merge for update;
  if not found or v_order.merge_flag <> 'Y' then
    return query select * from status_row(-1, 'Error! Merged order not found.', coalesce(v_merge, '')); return;
  end if;
  if v_order.status <> 'DATA ENTRY'
     or exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_merge
                   and (l.qty_allocated > 0 or l.qty_picked > 0)) then
    return query select * from status_row(-1, 'Error! Merged order has been released and cannot be reversed.',
                                          v_order.status);
    return;
  end if;
  perform 1 from sales_order_master h
    join merge_order_plan mp on mp.client = h.client and mp.plan_order = h.order_no
   where mp.client = v_client and mp.merge_order = v_merge
   order by h.order_no for update of h;
  for v_line in
    select l.line_no, l.merged_from_order, l.merged_from_line from sales_order_line l
     where l.client = v_client and l.order_no = v_merge and l.merged_from_order is not null
     order by l.line_no
  loop
    if not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_line.merged_from_order) then
      -- the plan was deleted since: its line stays on the merged order
      update sales_order_line l set merged_from_order = null, merged_from_line = null
       where l.client = v_client and l.order_no = v_merge and l.line_no = v_line.line_no;
      continue;
    end if;
    v_no := v_line.merged_from_line;
    if exists (select 1 from sales_order_line x where x.client = v_client and x.order_no = v_line.merged_from_order
                  and x.line_no = v_no) then
      select coalesce(max(x.line_no), 0) + 1 into v_no from sales_order_line x
       where x.client = v_client and x.order_no = v_line.merged_from_order;
    end if;
    update sales_order_line l
       set order_no = v_line.merged_from_order, line_no = v_no, merged_from_order = null, merged_from_line = null,
           updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_merge and l.line_no = v_line.line_no;
    v_lines := v_lines + 1;
  end loop;
  update sales_order_master h set status = 'DATA ENTRY', updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.status = 'MERGED'
     and h.order_no in (select mp.plan_order from merge_order_plan mp
                         where mp.client = v_client and mp.merge_order = v_merge);
  delete from merge_order_plan mp where mp.client = v_client and mp.merge_order = v_merge;
  get diagnostics v_plans = row_count;
  return query select * from status_row(0, 'Merged order ' || v_merge || ' reversed.',
                                        count_text(v_lines, 'line') || ' returned to ' || count_text(v_plans, 'shipment plan') || '.');
end $$;
