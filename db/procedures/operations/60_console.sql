-- The management console: its lists by mode and its batch actions. Every
-- changing call takes the acting user from acting_user(); force close,
-- invoicing and resubmission need the console's supervisor level.

-- The level the console's closing, invoicing and resubmission need.
create or replace function operations_console_level()
returns integer
language sql stable as $$
  select coalesce((select case when trim(c.cfg_value) ~ '^[0-9]+$' then trim(c.cfg_value)::integer end
                     from system_config c where c.cfg_code = 'MANAGE_CONSOLE_LEVEL'), 50)
$$;

-- One pick works order over the allocated stock of one or more sales orders
-- (locked), one task per allocation, with the orders' priority (the most
-- urgent of them); the orders go "PICKING".
create or replace function operations_pick_works_order(p_client text, p_orders text[], p_batch text default null)
returns text
language plpgsql as $$
declare
  v_wo text;
  v_wh text;
  v_prio integer;
  n integer := 0;
  a record;
begin
  perform 1 from sales_order_master m where m.client = p_client and m.order_no = any(p_orders)
   order by m.order_no for update;
  select min(m.priority) into v_prio from sales_order_master m
   where m.client = p_client and m.order_no = any(p_orders);
  select s.warehouse into v_wh
    from sales_order_allocation x join stock s on s.stock_id = x.stock_id
   where x.client = p_client and x.order_no = any(p_orders) and x.status = 'ALLOCATED'
   order by x.allocation_id limit 1;
  if v_wh is null then
    raise exception 'Error! No allocated stock to pick.' using detail = array_to_string(p_orders, ', ');
  end if;
  v_wo := pickers_next_number(pickers_series(v_wh), 'WORKS ORDER');
  insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, batch_pick_ref,
                            reference_no, status, priority, created_by)
  values (v_wo, 'P', 'P', p_client, v_wh, coalesce(p_batch, p_orders[1]), p_batch, p_batch, 'OPEN',
          coalesce(v_prio, 50), acting_user());
  for a in select x.*, s.location, s.pallet_no, s.warehouse as s_wh
             from sales_order_allocation x join stock s on s.stock_id = x.stock_id
            where x.client = p_client and x.order_no = any(p_orders) and x.status = 'ALLOCATED'
              and x.qty > x.qty_picked
            order by s.location, x.order_no, x.line_no, x.allocation_id
            for update of x loop
    n := n + 1;
    insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                                  allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status,
                                  wave_pick_no, created_by)
    select v_wo, n, 'P', 1, p_client, a.s_wh, l.item_no, a.stock_id, a.allocation_id, a.order_no, a.line_no,
           a.location, a.pallet_no, a.qty - a.qty_picked, 'OPEN', p_batch, acting_user()
      from sales_order_line l where l.client = p_client and l.order_no = a.order_no and l.line_no = a.line_no;
    update sales_order_allocation x set status = 'PICKING' where x.allocation_id = a.allocation_id;
  end loop;
  perform outbound_sync_order(p_client, o) from unnest(p_orders) as o order by o;
  return v_wo;
end $$;

-- The console's list ("H" and the mode) or detail ("D" and the mode); every
-- mode answers the same fourteen columns, the layouts title them. Documents,
-- pick faces and tasks only of the warehouses open to the acting user's
-- group (a document of no warehouse is not limited by warehouse).
create or replace function frmmanage2_grid_get(p_key text, p2 text default null, p3 text default null,
                                                 p4 text default null, p5 text default null, p6 text default null,
                                                 p7 text default null)
returns table(c00 text, c01 text, c02 text, c03 text, c04 text, c05 text, c06 text, c07 text, c08 text, c09 text,
              c10 text, c11 text, c12 text, c13 text)
language plpgsql stable as $$
declare
  v_key text := upper(trim(coalesce(p_key, '')));
  v_client text := clean_key(p2);
  v_refusal text;
begin
  -- A document or task a detail grid names by its key (p3) is read only in
  -- the warehouses open to the group, as the lists below list them.
  if v_key = 'DMNGRC' then
    v_refusal := key_access_refusal('RECEIPT', p3, v_client);
  elsif v_key in ('DMNGINVG', 'DMNGINVP') then
    v_refusal := coalesce(key_access_refusal('INVOICE', p3, v_client), key_access_refusal('ORDER', p3, v_client));
  elsif v_key = 'DMNGWO' then
    v_refusal := key_access_refusal('TASK', p3);
  end if;
  if v_refusal is not null then
    return;
  end if;
  if v_key in ('HMNGSO', 'HMNGINVG') then
    if client_refusal(v_client) is not null then
      return;
    end if;
    return query
    select m.order_no, to_char(coalesce(m.delivery_date, m.order_date), 'YYYY-MM-DD'), m.status,
           coalesce(c.customer_name, m.customer), m.customer, m.order_type,
           (select count(*)::text from sales_order_line l where l.client = m.client and l.order_no = m.order_no),
           (select sum(l.qty_ordered * uom_factor(l.client, l.item_no, l.uom))::text from sales_order_line l
             where l.client = m.client and l.order_no = m.order_no),
           (select sum(l.qty_allocated)::text from sales_order_line l where l.client = m.client and l.order_no = m.order_no),
           (select sum(l.qty_picked)::text from sales_order_line l where l.client = m.client and l.order_no = m.order_no),
           m.warehouse,
           coalesce((select min(w.priority) from works_orders w where w.client = m.client and w.doc_no = m.order_no
                        and w.status = 'OPEN'), m.priority)::text,
           '0', '0'
      from sales_order_master m left join customer_master c on c.client = m.client and c.customer = m.customer
     where m.client = v_client and (m.warehouse is null or m.warehouse in (select aw from acting_warehouses() aw))
       and (case when v_key = 'HMNGSO' then m.status not in ('CLOSED', 'CANCELLED', 'DATA ENTRY')
                 else m.status in ('PICKED', 'CLOSED')
                      and not exists (select 1 from invoice_master i where i.client = m.client and i.order_no = m.order_no
                                      and i.status <> 'CANCELLED') end)
       and (coalesce(trim(p3), '') in ('', 'ALL') or (trim(p3) = 'TODAY' and coalesce(m.delivery_date, m.order_date) <= current_date))
     order by case when upper(coalesce(p6, '')) = 'CUSTOMER' then m.customer else m.order_no end, m.order_no;
  elsif v_key = 'HMNGPO' then
    if client_refusal(v_client) is not null then
      return;
    end if;
    return query
    select p.po_no, to_char(p.po_date, 'YYYY-MM-DD'), p.status, p.supplier,
           (select count(*)::text from purchase_order_line l where l.client = p.client and l.po_no = p.po_no),
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from purchase_order p where p.client = v_client and p.status not in ('CLOSED', 'CANCELLED')
     order by p.po_no;
  elsif v_key = 'HMNGRC' then
    if client_refusal(v_client) is not null then
      return;
    end if;
    return query
    select r.receipt_no, to_char(r.receipt_date, 'YYYY-MM-DD'), r.status, r.supplier, r.warehouse,
           (select count(*)::text from receipt_detail d where d.client = r.client and d.receipt_no = r.receipt_no),
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from receipt_master r where r.client = v_client and r.status not in ('CLOSED', 'CANCELLED')
       and (r.warehouse is null or r.warehouse in (select aw from acting_warehouses() aw))
     order by r.receipt_no;
  elsif v_key = 'HMNGRPL' then
    if client_refusal(v_client) is not null then
      return;
    end if;
    -- Pick faces below their replenishment level, each with the reserve
    -- record that would fill it (earliest expiry, then oldest).
    return query
    select 'N'::text, f.warehouse, f.location, f.grade, f.item_no, src.location, pallet_shown(src.pallet_no),
           coalesce(pf.qty, 0)::text,
           least(f.max_qty - coalesce(pf.qty, 0), src.qty - src.qty_reserved)::text,
           src.stock_id::text, p.description, f.max_qty::text, f.replenish_level::text, null::text
      from product_pickface f
      join product_master p on p.client = f.client and p.item_no = f.item_no
      left join lateral (select sum(s.qty) as qty from stock s
                          where s.client = f.client and s.item_no = f.item_no and s.warehouse = f.warehouse
                            and s.location = f.location) pf on true
      join lateral (select s.* from stock s join location l on l.warehouse = s.warehouse and l.location = s.location
                     where s.client = f.client and s.item_no = f.item_no and s.warehouse = f.warehouse
                       and s.location <> f.location and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved
                       and coalesce(l.storage, '') not in ('PICKFACE', 'STATION')
                       and (f.grade is null or s.grade is not distinct from f.grade)
                     order by s.expiry_date nulls last, s.received_at, s.stock_id limit 1) src on true
     where f.client = v_client and f.warehouse in (select aw from acting_warehouses() aw) and coalesce(pf.qty, 0) + coalesce((select sum(t.qty) from works_order_task t
                                                                   where t.movement = 'R' and t.status = 'OPEN'
                                                                     and t.client = f.client and t.item_no = f.item_no
                                                                     and t.to_location = f.location), 0) <= f.replenish_level
     order by f.warehouse, f.location;
  elsif v_key = 'HMNGWO' then
    return query
    select t.row_id::text, to_char(t.created_at, 'YYYY-MM-DD'), t.status, t.client, t.works_order_no,
           t.task_no::text, t.item_no, t.qty::text, t.from_location, t.to_location, coalesce(w.operator, ''),
           greatest(w.priority, t.priority)::text, pallet_shown(coalesce(t.from_pallet, t.to_pallet)),
           operations_movement(t.movement, w.wo_type)
      from works_order_task t join works_orders w on w.works_order_no = t.works_order_no
     where t.status = 'OPEN' and (clean_key(p2) is null or coalesce(t.warehouse, w.warehouse) = clean_key(p2))
       and (coalesce(t.warehouse, w.warehouse) is null
            or coalesce(t.warehouse, w.warehouse) in (select aw from acting_warehouses() aw))
       and case upper(coalesce(trim(p3), 'ALL')) when 'PUTAWAY' then t.movement = 'S' when 'PICKS' then t.movement = 'P'
                when 'REPLENISHMENT' then t.movement = 'R' else true end
       and t.client in (select ac from acting_clients() ac)
       and operations_pick_open(t.works_order_no)
       -- An order number typed on the console: its works order's or its document's.
       and (clean_key(p4) is null or clean_key(p4) in (t.works_order_no, w.doc_no))
     order by greatest(w.priority, t.priority), t.works_order_no, t.task_no;
  elsif v_key = 'HMNGINVP' then
    if client_refusal(v_client) is not null then
      return;
    end if;
    return query
    select i.invoice_no, to_char(i.invoice_date, 'YYYY-MM-DD'), i.status, i.customer, i.order_no,
           null::text, null::text, null::text, null::text, null::text, i.amount::text, (i.amount - i.paid_amount)::text,
           i.currency, null::text
      from invoice_master i where i.client = v_client and i.status = 'OPEN' and (i.warehouse is null or i.warehouse in (select aw from acting_warehouses() aw))
     order by i.customer, i.invoice_no;
  elsif v_key = 'HQRYCOMPCLT' then
    return query
    select c.client, c.client_name, coalesce(c.status, 'ACTIVE'), c.company, c.contact_person, c.phone, c.email,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from client_master c where c.company = v_client and client_refusal(c.client) is null
     order by c.client;
  elsif v_key in ('DMNGPO') then
    return query
    select l.po_no, l.line_no::text, l.item_no, l.uom, coalesce(po_line_ordered(l), l.qty_ordered)::text, l.qty_received::text,
           l.owner,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from purchase_order_line l where l.client = v_client and l.po_no = clean_key(p3) and client_refusal(v_client) is null
     order by l.line_no;
  elsif v_key in ('DMNGRC') then
    return query
    select d.receipt_no, d.line_no::text, d.item_no, pallet_shown(d.pallet_no), d.qty::text, d.status, d.location,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from receipt_detail d where d.client = v_client and d.receipt_no = clean_key(p3) and client_refusal(v_client) is null
     order by d.line_no;
  elsif v_key in ('DMNGINVG', 'DMNGINVP') then
    return query
    select l.order_no, l.line_no::text, l.order_no, l.item_no, l.qty_ordered::text, l.qty_picked::text, l.status,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text
      from sales_order_line l
     where l.client = v_client and client_refusal(v_client) is null
       and l.order_no = coalesce((select i.order_no from invoice_master i where i.client = v_client
                                   and i.invoice_no = clean_key(p3)), clean_key(p3))
     order by l.line_no;
  elsif v_key = 'DMNGWO' then
    return query
    select t.works_order_no, t.task_no::text, t.status, t.item_no, t.qty::text, coalesce(t.qty_confirmed::text, ''),
           t.from_location, t.to_location, coalesce(t.operator, ''), null::text, null::text, null::text, null::text, null::text
      from works_order_task t
     where t.works_order_no = (select x.works_order_no from works_order_task x where x.row_id::text = trim(p3))
       and t.client in (select ac from acting_clients() ac)
       and operations_pick_open(t.works_order_no)
     order by t.task_no;
  end if;
end $$;

-- The lines of a sales order for the console's detail.
create or replace function gridbox_sales_details_get(p_key text, p_client text, p_order_no text)
returns table(item_no text, line_no text, order_no text, status text, uom text, qty_ordered numeric,
              qty_allocated numeric, qty_picked numeric, grade text, lot_no text, description text)
language sql stable as $$
  select l.item_no, l.line_no::text, l.order_no, l.status, l.uom, l.qty_ordered, l.qty_allocated, l.qty_picked,
         l.grade, l.lot_no, p.description
    from sales_order_line l left join product_master p on p.client = l.client and p.item_no = l.item_no
   where l.client = clean_key(p_client) and l.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;

-- Items over the selected orders; the list arrives as A', 'B. Only orders of
-- the warehouses open to the acting user's group count (an order of no
-- warehouse is not limited by warehouse), and items of its brands and
-- product groups; no row when none does (the screen counts none as 0).
create or replace function selected_so_items_count(p_client text, p_orders text)
returns table(item_count integer)
language sql stable as $$
  select count(distinct l.item_no)::integer from sales_order_line l
    join sales_order_master h on h.client = l.client and h.order_no = l.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
    cross join acting_item_scope() a
   where l.client = clean_key(p_client)
     and l.order_no = any(string_to_array(coalesce(p_orders, ''), ''', '''))
     and (h.warehouse is null or h.warehouse in (select aw from acting_warehouses() aw))
     and item_access_open(a.user_group, a.every_brand, a.every_product_group, p.brand, p.product_group)
  having (select client_refusal(clean_key(p_client))) is null and count(*) > 0
$$;

-- Starts the job of one listed document: a sales order's picks, a purchase
-- order released for receiving, a receipt checked in, an order invoiced.
create or replace function frmmanage2_start_job(p_user_id text, p_mode text, p_client text, p_key text,
                                                  p_customer text default null, p_priority text default null,
                                                  p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_mode text := upper(trim(coalesce(p_mode, '')));
  v_client text := clean_key(p_client);
  v_key text := clean_key(p_key);
  v_msg text := client_refusal(v_client);
  v_wo text;
  v_detail text;
  v_amount numeric;
  v_inv text;
  r record;
begin
  -- The client's refusal names a connection that may not act first.
  return query select * from refusal_row(v_msg);
  if found then
    return;
  end if;
  begin
    if v_mode = 'MNGSO' then
      perform 1 from sales_order_master m where m.client = v_client and m.order_no = v_key for update;
      if not found then
        return query select -1, (key_not_found('Sales order', v_key))::text, ''::text;
        return;
      end if;
      v_wo := operations_pick_works_order(v_client, array[v_key], null);
      if coalesce(trim(p_priority), '') ~ '^-?[0-9]+$' then
        update works_orders w set priority = trim(p_priority)::integer where w.works_order_no = v_wo;
      end if;
      return query select 0, ('Work Order ' || v_wo || ' generated.')::text, v_key;
    elsif v_mode = 'MNGPO' then
      update purchase_order p set status = 'RELEASED', updated_by = acting_user(), updated_at = now()
       where p.client = v_client and p.po_no = v_key and p.status in ('WAITING', 'OPEN', 'PENDING');
      if not found then
        return query select -1, ('Error! Purchase order ' || coalesce(v_key, '') || ' cannot be released.')::text, ''::text;
        return;
      end if;
      return query select 0, ('Purchase order ' || v_key || ' released for receiving.')::text, ''::text;
    elsif v_mode = 'MNGRC' then
      select * into r from receipt_checkin(v_client, v_key);
      return query select r."SQLstatus", r.sqlmsg, r.sqlmsg2;
    elsif v_mode = 'MNGINVG' then
      if coalesce(acting_level(), 0) < operations_console_level() then
        return query select -1, ('Error! Invoicing needs access level ' || operations_console_level() || '.')::text, ''::text;
        return;
      end if;
      perform 1 from sales_order_master m where m.client = v_client and m.order_no = v_key
         and m.status in ('PICKED', 'CLOSED') for update;
      if not found then
        return query select -1, ('Error! Sales order ' || coalesce(v_key, '') || ' is not picked.')::text, ''::text;
        return;
      end if;
      if exists (select 1 from invoice_master i where i.client = v_client and i.order_no = v_key
                  and i.status <> 'CANCELLED') then
        return query select -1, ('Error! Sales order ' || v_key || ' is already invoiced.')::text, ''::text;
        return;
      end if;
      v_detail := invoice_price_currency_refusal(v_client, array(select l.item_no from sales_order_line l
                                                                  where l.client = v_client and l.order_no = v_key
                                                                    and l.qty_picked > 0));
      if v_detail is not null then
        return query select -1, v_detail, 'Price the item in the client''s currency first.'::text;
        return;
      end if;
      select m.warehouse into v_wo from sales_order_master m where m.client = v_client and m.order_no = v_key;
      v_inv := pickers_next_number(pickers_series(v_wo), 'INVOICE');
      insert into invoice_master (client, invoice_no, customer, order_no, amount, currency, created_by)
      select v_client, v_inv, m.customer, m.order_no, 0, c.currency, acting_user()
        from sales_order_master m join client_master c on c.client = m.client
       where m.client = v_client and m.order_no = v_key;
      -- The invoice's lines are what it prints: each picked line at its
      -- item's retail price; the invoice's amount is their sum.
      insert into invoice_detail (client, invoice_no, line_no, item_no, description, uom, qty, unit_price, amount)
      select v_client, v_inv, row_number() over (order by l.line_no), l.item_no, p.description, l.uom, l.qty_picked,
             coalesce(p.retail_price, 0),
             money_round(l.qty_picked * coalesce(p.retail_price, 0),
                         (select c.currency from client_master c where c.client = v_client))
        from sales_order_line l left join product_master p on p.client = l.client and p.item_no = l.item_no
       where l.client = v_client and l.order_no = v_key and l.qty_picked > 0;
      select coalesce(sum(x.amount), 0) into v_amount from invoice_detail x
       where x.client = v_client and x.invoice_no = v_inv;
      update invoice_master i set amount = v_amount where i.client = v_client and i.invoice_no = v_inv;
      return query select 0, ('Invoice ' || v_inv || ' generated.')::text, v_key;
    else
      return query select -1, ('Error! Start Job is not offered in mode ' || v_mode || '.')::text, ''::text;
    end if;
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, '');
  end;
end $$;

-- A replenishment of a pick face from one reserve record: the quantity is
-- reserved on the record (locked) and a works order of type "R" waits in the pool.
create or replace function create_replenishment(p_client text, p_item text, p_warehouse text, p_location text,
                                                p_pallet text, p_from_location text, p_qty numeric,
                                                p_stock_id numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, works_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_msg text := client_refusal(v_client);
  s stock%rowtype;
  v_wo text;
  v_to_pallet text;
begin
  -- The client's refusal names a connection that may not act first.
  return query select r.*, null::text from refusal_row(v_msg) r;
  if found then
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, null) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, null), ''::text, null::text;
    return;
  end if;
  if not exists (select 1 from product_pickface f where f.client = v_client and f.item_no = clean_key(p_item)
                   and f.warehouse = clean_key(p_warehouse) and f.location = clean_key(p_location)) then
    return query select -1, ('Error! ' || coalesce(clean_key(p_location), '') || ' is not a pick face of item '
                             || coalesce(clean_key(p_item), '') || '.')::text, ''::text, null::text;
    return;
  end if;
  select * into s from stock k where k.stock_id = p_stock_id for update;
  if not found or s.client <> v_client or s.item_no <> clean_key(p_item) or s.warehouse <> clean_key(p_warehouse)
     or s.location is distinct from clean_key(p_from_location) then
    return query select -1, 'Error! The reserve stock has changed; list again.'::text, ''::text, null::text;
    return;
  end if;
  if coalesce(p_qty, 0) <= 0 or p_qty > s.qty - s.qty_reserved then
    return query select -1, ('Error! Quantity ' || coalesce(p_qty::text, '') || ' is not available on pallet '
                             || coalesce(pallet_shown(s.pallet_no), '') || '.')::text,
                        ('Available ' || (s.qty - s.qty_reserved))::text, null::text;
    return;
  end if;
  update stock k set qty_reserved = k.qty_reserved + p_qty, updated_by = acting_user(), updated_at = now()
   where k.stock_id = s.stock_id;
  select k.pallet_no into v_to_pallet from stock k
   where k.warehouse = s.warehouse and k.location = clean_key(p_location) and k.client = v_client and k.qty > 0
   order by k.stock_id limit 1;
  v_wo := pickers_next_number(pickers_series(s.warehouse), 'WORKS ORDER');
  insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, pallet_no, from_location,
                            to_location, zone, status, created_by)
  values (v_wo, 'R', 'R', v_client, s.warehouse, v_wo, v_to_pallet, s.location, clean_key(p_location),
          (select l.zone from location l where l.warehouse = s.warehouse and l.location = clean_key(p_location)),
          'OPEN', acting_user());
  insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                                doc_no, from_location, from_pallet, to_warehouse, to_location, to_pallet, qty, status,
                                created_by)
  values (v_wo, 1, 'R', 1, v_client, s.warehouse, s.item_no, s.stock_id, v_wo, s.location, s.pallet_no,
          s.warehouse, clean_key(p_location), v_to_pallet, p_qty, 'OPEN', acting_user());
  return query select 0, ('Replenishment ' || v_wo || ' created.')::text, ''::text, v_wo;
end $$;

-- Puts one sales order into a batch pick with the batch's despatch values.
create or replace function update_selected_so(p_client text, p_customer text, p_order_no text, p_batch text,
                                              p_carrier text default null, p_vehicle text default null,
                                              p_driver text default null, p_container text default null,
                                              p_route text default null, p_option text default null,
                                              p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_msg text := client_refusal(v_client);
begin
  -- The client's refusal names a connection that may not act first.
  return query select * from refusal_row(v_msg);
  if found then
    return;
  end if;
  if clean_key(p_batch) is null then
    return query select -1, 'Batch Picks Reference not defined'::text, ''::text;
    return;
  end if;
  if not exists (select 1 from sales_order_master m where m.client = v_client and m.order_no = clean_key(p_order_no)) then
    return query select -1, (key_not_found('Sales order', clean_key(p_order_no)))::text, ''::text;
    return;
  end if;
  return query select * from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route)));
  if found then
    return;
  end if;
  insert into batch_pick_order (batch_pick_ref, client, order_no, customer, carrier, vehicle, driver, container, route,
                                created_by)
  values (clean_key(p_batch), v_client, clean_key(p_order_no), clean_key(p_customer), clean_key(p_carrier),
          clean_key(p_vehicle), clean_key(p_driver), clean_key(p_container), clean_key(p_route), acting_user())
  on conflict (batch_pick_ref, client, order_no) do update
     set customer = excluded.customer, carrier = excluded.carrier, vehicle = excluded.vehicle,
         driver = excluded.driver, container = excluded.container, route = excluded.route;
  return query select 0, ''::text, ''::text;
end $$;

-- One pick works order over every order of the batch, all or nothing.
create or replace function release_consol_pick(p_client text, p_batch text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, works_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_batch text := clean_key(p_batch);
  v_msg text := client_refusal(v_client);
  v_orders text[];
  v_wo text;
  v_detail text;
begin
  -- The client's refusal names a connection that may not act first.
  return query select r.*, null::text from refusal_row(v_msg) r;
  if found then
    return;
  end if;
  select array_agg(b.order_no order by b.order_no) into v_orders
    from batch_pick_order b where b.batch_pick_ref = v_batch and b.client = v_client;
  if v_orders is null then
    return query select -1, ('Error! Batch pick ' || coalesce(v_batch, '') || ' holds no order.')::text, ''::text, null::text;
    return;
  end if;
  if exists (select 1 from works_orders w where w.batch_pick_ref = v_batch and w.client = v_client) then
    return query select -1, ('Error! Batch pick ' || v_batch || ' has already been released.')::text, ''::text, null::text;
    return;
  end if;
  begin
    v_wo := operations_pick_works_order(v_client, v_orders, v_batch);
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, ''), null::text;
    return;
  end;
  return query select 0, ('Batch pick ' || v_batch || ' released as Work Order ' || v_wo || '.')::text,
                      (count_text(array_length(v_orders, 1), 'order') || '.')::text, v_wo;
end $$;

-- Force close: a sales order's open picks are cancelled and its allocations
-- given back to stock; a purchase order or receipt is closed.
create or replace function frmmanage2_close_job(p_user_id text, p_mode text, p_client text, p_key text,
                                                  p_customer text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_mode text := upper(trim(coalesce(p_mode, '')));
  v_client text := clean_key(p_client);
  v_key text := clean_key(p_key);
  v_msg text := client_refusal(v_client);
  a record;
  v_wos text[];
begin
  -- The client's refusal names a connection that may not act first.
  return query select * from refusal_row(v_msg);
  if found then
    return;
  end if;
  if coalesce(acting_level(), 0) < operations_console_level() then
    return query select -1, ('Force close needs access level ' || operations_console_level())::text, ''::text;
    return;
  end if;
  if v_mode = 'MNGSO' then
    perform 1 from sales_order_master m where m.client = v_client and m.order_no = v_key for update;
    if not found then
      return query select -1, 'Sales order not found'::text, ''::text;
      return;
    end if;
    -- Its picks are closed only by a user who may pick for its customer.
    return query select * from refusal_row(customer_access_refusal(v_client,
                   (select m.customer from sales_order_master m where m.client = v_client and m.order_no = v_key)));
    if found then
      return;
    end if;
    select array_agg(distinct t.works_order_no) into v_wos from works_order_task t
     where t.client = v_client and t.doc_no = v_key and t.movement = 'P' and t.status = 'OPEN';
    perform 1 from works_orders w where w.works_order_no = any(coalesce(v_wos, '{}')) order by w.works_order_no for update;
    update works_order_task t set status = 'CANCELLED', updated_by = acting_user(), updated_at = now()
     where t.client = v_client and t.doc_no = v_key and t.movement = 'P' and t.status = 'OPEN';
    for a in select x.* from sales_order_allocation x
              where x.client = v_client and x.order_no = v_key and x.status in ('ALLOCATED', 'PICKING')
              order by x.stock_id for update loop
      update stock s set qty_reserved = s.qty_reserved - least(s.qty_reserved, greatest(a.qty - a.qty_picked, 0)),
             updated_by = acting_user(), updated_at = now()
       where s.stock_id = a.stock_id;
      update sales_order_allocation x set status = 'RELEASED' where x.allocation_id = a.allocation_id;
      update sales_order_line l set qty_allocated = greatest(l.qty_allocated - greatest(a.qty - a.qty_picked, 0), 0),
             updated_by = acting_user(), updated_at = now()
       where l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no;
    end loop;
    update works_orders w set status = 'CLOSED', closed_by = acting_user(), closed_at = now()
     where w.works_order_no = any(coalesce(v_wos, '{}'))
       and not exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no and t.status = 'OPEN');
    -- Closed short by the user: all it still waited for (on back order or
    -- allocated and not picked) is short.
    update sales_order_line l set qty_short = greatest(l.qty_ordered - l.qty_allocated, 0), qty_backorder = 0,
           status = case when l.status = 'CANCELLED' then l.status else 'CLOSED' end,
           updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_key;
    update sales_order_master m set status = 'CLOSED', date_closed = now(), updated_by = acting_user(), updated_at = now()
     where m.client = v_client and m.order_no = v_key;
    return query select 0, ''::text, ''::text;
    return;
  elsif v_mode = 'MNGPO' then
    update purchase_order p set status = 'CLOSED', updated_by = acting_user(), updated_at = now()
     where p.client = v_client and p.po_no = v_key and p.status <> 'CLOSED';
  elsif v_mode = 'MNGRC' then
    if exists (select 1 from works_orders w where w.client = v_client and w.doc_no = v_key
                 and operations_movement(w.movement, w.wo_type) = 'S' and w.status = 'OPEN') then
      return query select -1, 'Putaway still open'::text, ''::text;
      return;
    end if;
    update receipt_master r set status = 'CLOSED', updated_by = acting_user(), updated_at = now()
     where r.client = v_client and r.receipt_no = v_key and r.status <> 'CLOSED';
  else
    return query select -1, ('Close Job is not offered in mode ' || v_mode)::text, ''::text;
    return;
  end if;
  if not found then
    return query select -1, 'Not found or already closed'::text, ''::text;
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- A new priority for the works orders of a sales order, or for one task.
create or replace function frmmanage2_priority_update(p_user_id text, p_mode text, p_client text, p_key text,
                                                        p_second text default null, p_priority numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_mode text := upper(trim(coalesce(p_mode, '')));
  v_prio integer := least(greatest(coalesce(p_priority, 0), 0), 99)::integer;
  t works_order_task%rowtype;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  -- The client sent is checked before the mode, so a refused user learns nothing from other messages.
  if v_mode = 'MNGSO' or clean_key(p_client) is not null then
    return query select * from refusal_row(client_refusal(clean_key(p_client)));
    if found then
      return;
    end if;
  end if;
  if v_mode = 'MNGSO' then
    update sales_order_master m set priority = v_prio, updated_by = acting_user(), updated_at = now()
     where m.client = clean_key(p_client) and m.order_no = clean_key(p_key);
    update works_orders w set priority = v_prio, updated_by = acting_user(), updated_at = now()
     where w.client = clean_key(p_client) and w.status = 'OPEN'
       and w.works_order_no in (select k.works_order_no from works_order_task k
                                 where k.client = clean_key(p_client) and k.doc_no = clean_key(p_key));
  elsif v_mode = 'MNGWO' then
    select * into t from works_order_task k where k.row_id::text = trim(p_key) for update;
    if not found or client_refusal(t.client) is not null then
      return query select -1, 'Task not found'::text, ''::text;
      return;
    end if;
    return query select * from refusal_row(operations_pick_refusal(t.works_order_no));
    if found then
      return;
    end if;
    update works_order_task k set priority = v_prio, updated_by = acting_user(), updated_at = now()
     where k.row_id = t.row_id;
    update works_orders w set priority = v_prio, updated_by = acting_user(), updated_at = now()
     where w.works_order_no = t.works_order_no;
  else
    return query select -1, 'Not offered in this mode'::text, ''::text;
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- A task's client, item, movement and works order, when the task is of a
-- warehouse the user's group may work in (or of none).
create or replace function stock_movements_row_id_get(p_row_id numeric)
returns table("Client" text, "Item_No" text, "Movement" text, works_order text)
language sql stable as $$
  select t.client, t.item_no, t.movement, t.works_order_no from works_order_task t
   where t.row_id = p_row_id and client_refusal(t.client) is null and operations_pick_open(t.works_order_no)
     and (coalesce(trim(t.warehouse), '') = '' or t.warehouse in (select aw from acting_warehouses() aw))
$$;

-- Moves an open task to another location: a putaway's destination, or the
-- source of a pick or replenishment (the reservation moves to a record of
-- the same item there, both records locked).
create or replace function whse_task_location_change(p_user_id text, p_row_id numeric, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  t works_order_task%rowtype;
  s stock%rowtype;
  n stock%rowtype;
  v_loc text := clean_key(p_location);
  v_msg text;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  -- (a task of a warehouse the group may not work in is none of its)
  select * into t from works_order_task k where k.row_id = p_row_id
     and (coalesce(trim(k.warehouse), '') = '' or k.warehouse in (select aw from acting_warehouses() aw))
     for update;
  -- The task's client first: a refused user learns nothing of the task.
  v_msg := case when found then coalesce(client_refusal(t.client), operations_pick_refusal(t.works_order_no)) end;
  if v_msg is not null then
    return query select -1, v_msg, ''::text;
    return;
  end if;
  if t.row_id is null or t.status <> 'OPEN' then
    return query select -1, 'Error! The task is no longer open.'::text, ''::text;
    return;
  end if;
  if t.movement = 'S' then
    v_msg := inventory_location_refusal(coalesce(t.to_warehouse, t.warehouse), v_loc);
    if v_msg is not null then
      return query select -1, v_msg, ''::text;
      return;
    end if;
    update works_order_task k set to_location = v_loc, to_zone = (select l.zone from location l
             where l.warehouse = coalesce(t.to_warehouse, t.warehouse) and l.location = v_loc),
           updated_by = acting_user(), updated_at = now()
     where k.row_id = t.row_id;
    return query select 0, ''::text, ''::text;
    return;
  end if;
  if t.movement not in ('P', 'R') then
    return query select -1, ('Error! The location of a task of type ' || t.movement || ' cannot be changed here.')::text, ''::text;
    return;
  end if;
  select * into s from stock k where k.stock_id = t.stock_id for update;
  select * into n from stock k
   where k.client = t.client and k.item_no = t.item_no and k.warehouse = s.warehouse and k.location = v_loc
     and k.stock_status = 'AVAIL' and k.qty - k.qty_reserved >= t.qty and k.stock_id <> s.stock_id
   order by k.expiry_date nulls last, k.stock_id limit 1 for update;
  if not found then
    return query select -1, ('Error! No available stock of ' || t.item_no || ' in location ' || coalesce(v_loc, '') || '.')::text,
                        ('Needed ' || t.qty)::text;
    return;
  end if;
  update stock k set qty_reserved = k.qty_reserved - least(k.qty_reserved, t.qty) where k.stock_id = s.stock_id;
  update stock k set qty_reserved = k.qty_reserved + t.qty where k.stock_id = n.stock_id;
  if t.allocation_id is not null then
    update sales_order_allocation x set stock_id = n.stock_id where x.allocation_id = t.allocation_id;
  end if;
  update works_order_task k set stock_id = n.stock_id, from_location = n.location, from_pallet = n.pallet_no,
         updated_by = acting_user(), updated_at = now()
   where k.row_id = t.row_id;
  return query select 0, ''::text, ''::text;
end $$;

-- Interface imports are kept by the interfaces; nothing is archived here yet.
create or replace function interface_import_resubmit(p_client text, p_reference text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if coalesce(acting_level(), 0) < operations_console_level() then
    return query select -1, ('Error! Resubmission needs access level ' || operations_console_level() || '.')::text, ''::text;
    return;
  end if;
  return query select * from refusal_row(client_refusal(clean_key(p_client)));
  if found then
    return;
  end if;
  return query select -1, ('Error! Reference ' || coalesce(clean_key(p_reference), '') || ' is not in the interface archive.')::text,
                      ''::text;
end $$;

-- The signed-on user's messages of a type (all types when none is given).
create or replace function msg_center_get(p_user_id text, p_msg_type text default null)
returns table(mark text, msg_id bigint, msg_type text, message text, created_by text, created_at timestamptz)
language sql stable as $$
  select 'N'::text, m.msg_id, m.msg_type, m.message, m.created_by, m.created_at from msg_center m
   where m.user_id = acting_user() and (clean_key(p_msg_type) is null or m.msg_type = clean_key(p_msg_type))
   order by m.created_at desc, m.msg_id desc
$$;

-- Deletes the signed-on user's messages of a type, or one of them; nobody
-- deletes another user's messages.
create or replace function msg_center_delete(p_user_id text, p_msg_type text default null, p_msg_id numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  n integer;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  delete from msg_center m
   where m.user_id = acting_user()
     and (clean_key(p_msg_type) is null or m.msg_type = clean_key(p_msg_type))
     and (p_msg_id is null or m.msg_id = p_msg_id);
  get diagnostics n = row_count;
  return query select 0, (count_text(n, 'message') || ' deleted.')::text, ''::text;
end $$;

create or replace function application_log_get(p_from date, p_to date, p_activity text default null,
                                               p_message text default null, p_user text default null)
returns table(logged_at timestamptz, log_type text, source text, message text, user_id text, station text)
language sql stable as $$
  select a.logged_at, a.log_type, a.source, a.message, a.user_id, a.station from application_log a
   where a.logged_at >= coalesce(p_from, current_date) and a.logged_at < coalesce(p_to, p_from, current_date) + 1
     and (clean_text(p_activity) is null or a.source ilike clean_text(p_activity))
     and (clean_text(p_message) is null or a.message ilike clean_text(p_message))
     and (clean_key(p_user) is null or a.user_id = clean_key(p_user))
     and coalesce(acting_level(), 0) >= 30
   order by a.logged_at desc limit 5000
$$;

create or replace function application_log_service_msg_get(p_type text, p_date date default null)
returns table(logged_at timestamptz, log_type text, source text, message text, user_id text)
language sql stable as $$
  select a.logged_at, a.log_type, a.source, a.message, a.user_id from application_log a
   where a.log_type = clean_key(p_type) and a.logged_at >= coalesce(p_date, current_date)
     and a.logged_at < coalesce(p_date, current_date) + 1 and coalesce(acting_level(), 0) >= 30
   order by a.logged_at desc limit 5000
$$;

-- Pick tasks by state ("OPEN", "DONE", "CANCELLED"; any other key: all), of
-- the works orders of the warehouses the group may work in.
create or replace function ipicks_query_get(p_key text)
returns table(works_order text, task_no integer, client text, order_no text, item_no text, qty numeric,
              qty_confirmed numeric, status text, operator text)
language sql stable as $$
  select t.works_order_no, t.task_no, t.client, t.doc_no, t.item_no, t.qty, t.qty_confirmed, t.status, t.operator
    from works_order_task t join works_orders w on w.works_order_no = t.works_order_no
   where t.movement = 'P' and (coalesce(regexp_replace(clean_key(p_key), '^IPICK_', ''), '') not in ('OPEN', 'DONE', 'CANCELLED')
          or t.status = regexp_replace(clean_key(p_key), '^IPICK_', ''))
     and t.client in (select ac from acting_clients() ac)
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
   order by t.created_at desc limit 5000
$$;

-- Call names of a kind, for a list box, from the catalogue: type "P" the call
-- names (functions of this schema that answer rows), "FN" the other functions;
-- option "R" keeps only those the report procedure map allows (the allow-list
-- rows whose purpose is a reference code of the map).
create or replace function stored_procedure_get(p_type text default null, p_option text default null)
returns table("Name" text)
language sql stable security definer set search_path = public, pg_temp as $$
  select distinct p.proname::text from pg_proc p
   where p.pronamespace = 'public'::regnamespace and p.prokind = 'f'
     and case upper(coalesce(clean_text(p_type), 'P'))
           when 'FN' then not p.proretset
           else p.proretset end
     and (upper(coalesce(clean_text(p_option), '')) <> 'R'
          or exists (select 1 from procedure_allow_list a
                      join report_procedure r on r.ref_code = a.purpose
                     where a.proc_name = p.proname::text))
   order by 1
$$;
