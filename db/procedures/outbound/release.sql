-- Release to the warehouse: the order's open lines take free stock. One
-- transaction: the order row is locked first (two releases of one order run
-- one after the other), then every stock record any of its lines may take,
-- in stock_id order (so releases competing for the same stock never
-- deadlock), and only then is the free quantity read and taken, line by
-- line, earliest expiry and oldest receipt first.
--
-- A line takes only what it still waits for (ordered less allocated, picked
-- included, less closed short). A line that falls short: "Full Pick Only"
-- refuses the whole order and keeps nothing; "Back Order" keeps the
-- shortfall open (qty_backorder) for a later release; otherwise the line
-- closes short (qty_short). An order with back-order quantity may be
-- released again whatever its pick and delivery stage, when stock has come.
-- A release that finds no free stock at all says so with a warning (status
-- 1): an order without back orders is then left as it was, not closed.
--
-- The lines take their stock in memory, in line order, from one read of
-- every line's candidates; allocations, reservations and lines are then
-- written with one statement each, so a long order costs a few statements
-- rather than a few per line.
create or replace function release_sales_order(p_client text, p_customer text, p_order_no text,
                                               p_spare text default null, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, status text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_order_no);
  v_refuse   text := client_refusal(v_client, 'mnuEditSO');
  v_order    sales_order_master;
  v_locked   bigint[];
  -- the open lines in line order: number, item, outstanding, still wanted
  v_lines    integer[];
  v_items    text[];
  v_need     numeric[];
  v_left     numeric[];
  -- their candidates by line and rotation: line, record, the record's
  -- place in v_free and its free quantity as read
  c_line     integer[];
  c_stock    bigint[];
  c_pos      integer[];
  c_free     numeric[];
  v_free     numeric[];
  -- the allocations taken
  a_line     integer[] := '{}';
  a_stock    bigint[] := '{}';
  a_qty      numeric[] := '{}';
  v_count    integer := 0;
  i          integer;
  k          integer := 1;
  n          integer;
  v_take     numeric;
  v_alloc    numeric := 0;
  v_back     numeric := 0;
  v_short    numeric := 0;
  v_short_items text := '';
  v_status   text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), ''::text; return;
  end if;
  select * into v_order from sales_order_master h
   where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''), ''::text; return;
  end if;
  if not (outbound_releasable(v_order.status)
          or (v_order.status in ('PICKING', 'PICKED', 'DO PRINT')
              and exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no
                             and l.status <> 'CANCELLED' and l.qty_backorder > 0))) then
    return query select -1, 'Error! Sales order in ' || v_order.status || ' status cannot be released.', v_no, v_order.status;
    return;
  end if;
  if not exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no) then
    return query select -1, 'Error! Sales order has no line.'::text, v_no, v_order.status; return;
  end if;

  perform 1 from sales_order_line l where l.client = v_client and l.order_no = v_no order by l.line_no for update;
  select array_agg(s.stock_id order by s.stock_id) into v_locked from (
    select s.stock_id from stock s
     where s.stock_id in (select c.stock_id from outbound_line_candidates(v_client, v_no) c
                            join sales_order_line l on l.client = v_client and l.order_no = v_no
                                                   and l.line_no = c.line_no
                           where l.status not in ('CANCELLED', 'CLOSED') and outbound_outstanding(l) > 0)
     order by s.stock_id for update of s) s;
  v_locked := coalesce(v_locked, '{}');

  select array_agg(l.line_no order by l.line_no), array_agg(l.item_no order by l.line_no),
         array_agg(outbound_outstanding(l) order by l.line_no)
    into v_lines, v_items, v_need
    from sales_order_line l
   where l.client = v_client and l.order_no = v_no and l.status not in ('CANCELLED', 'CLOSED')
     and outbound_outstanding(l) > 0;
  v_left := v_need;
  -- Read after the locks: what other releases took meanwhile is gone.
  select array_agg(c.line_no order by c.line_no, c.rotation), array_agg(c.stock_id order by c.line_no, c.rotation),
         array_agg(c.pos order by c.line_no, c.rotation), array_agg(c.free order by c.line_no, c.rotation)
    into c_line, c_stock, c_pos, c_free
    from (select c.line_no, c.stock_id, c.free, c.rotation, dense_rank() over (order by c.stock_id)::integer as pos
            from outbound_line_candidates(v_client, v_no) c
            join sales_order_line l on l.client = v_client and l.order_no = v_no and l.line_no = c.line_no
           where l.status not in ('CANCELLED', 'CLOSED') and outbound_outstanding(l) > 0
             and c.stock_id = any (v_locked)) c;
  n := coalesce(array_length(c_line, 1), 0);
  v_free := array_fill(null::numeric, array[coalesce((select max(p) from unnest(c_pos) as p), 0)]);

  for i in 1 .. coalesce(array_length(v_lines, 1), 0) loop
    while k <= n and c_line[k] < v_lines[i] loop
      k := k + 1;
    end loop;
    while k <= n and c_line[k] = v_lines[i] loop
      if v_left[i] > 0 then
        -- every read of one record gave the same free quantity: the first
        -- line to meet it starts from that, later lines from what is left
        if v_free[c_pos[k]] is null then
          v_free[c_pos[k]] := c_free[k];
        end if;
        v_take := least(v_left[i], v_free[c_pos[k]]);
        if v_take > 0 then
          v_count := v_count + 1;
          a_line[v_count] := v_lines[i];
          a_stock[v_count] := c_stock[k];
          a_qty[v_count] := v_take;
          v_free[c_pos[k]] := v_free[c_pos[k]] - v_take;
          v_left[i] := v_left[i] - v_take;
          v_alloc := v_alloc + v_take;
        end if;
      end if;
      k := k + 1;
    end loop;
    if v_left[i] > 0 then
      v_short_items := v_short_items || case when v_short_items = '' then '' else ', ' end
                       || v_items[i] || ' (' || v_left[i] || ')';
      if v_order.backorder = 'Y' then v_back := v_back + v_left[i]; else v_short := v_short + v_left[i]; end if;
    end if;
  end loop;
  -- Nothing is written yet: a full pick that falls short keeps nothing.
  if v_order.full_pick_flag = 'Y' and v_short_items <> '' then
    return query select -1, 'Error! Insufficient stock for Full Pick Only order.'::text,
                        ('Short: ' || v_short_items)::text, v_order.status;
    return;
  end if;
  if v_lines is null then
    return query select 1, 'Nothing to release: sales order ' || v_no || ' waits for no stock.', ''::text,
                        v_order.status;
    return;
  end if;
  -- No free stock at all: said plainly; without back orders nothing changes.
  if v_alloc = 0 and v_order.backorder <> 'Y' then
    return query select 1, 'No stock allocated: sales order ' || v_no || ' stays ' || v_order.status || '.',
                        ('Short: ' || v_short_items)::text, v_order.status;
    return;
  end if;

  insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status, created_by)
  select v_client, v_no, x.line_no, x.stock_id, x.qty, 'ALLOCATED', v_user
    from unnest(a_line, a_stock, a_qty) with ordinality as x(line_no, stock_id, qty, seq)
   order by x.seq;
  update stock s set qty_reserved = s.qty_reserved + t.qty, updated_by = v_user, updated_at = now()
    from (select x.stock_id, sum(x.qty) as qty from unnest(a_stock, a_qty) as x(stock_id, qty)
           group by x.stock_id) t
   where s.stock_id = t.stock_id;
  update sales_order_line l set
    qty_allocated = l.qty_allocated + (x.need - x.left_over),
    qty_backorder = case when v_order.backorder = 'Y' then x.left_over else 0 end,
    qty_short = l.qty_short + case when v_order.backorder = 'Y' then 0 else x.left_over end,
    updated_by = v_user, updated_at = now()
    from unnest(v_lines, v_need, v_left) as x(line_no, need, left_over)
   where l.client = v_client and l.order_no = v_no and l.line_no = x.line_no;

  update sales_order_master h set status = case when h.status = 'DATA ENTRY' then 'WAITING' else h.status end,
         released_at = coalesce(h.released_at, now()), updated_by = v_user, updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  v_status := outbound_sync_order(v_client, v_no);
  if v_alloc = 0 then
    return query select 1, 'No stock allocated: sales order ' || v_no || ' waits on back order.',
                        ('Back order ' || v_back || ': ' || v_short_items)::text, v_status;
    return;
  end if;
  return query select 0, 'Sales order ' || v_no || ' released to warehouse.',
    'Allocated ' || v_alloc || case when v_back > 0 then ', back order ' || v_back else '' end
      || case when v_short > 0 then ', closed short ' || v_short else '' end
      || case when v_short_items <> '' then ': ' || v_short_items else '' end,
    v_status;
end $$;

-- How many lines of an order wait on back order or were closed short; no
-- row for an unknown order.
create or replace function salesorder_backorder_count(p_client text, p_order_no text)
returns table(bocount integer)
language sql stable as $$
  select (select count(*)::integer from sales_order_line l
           where l.client = h.client and l.order_no = h.order_no and (l.qty_backorder > 0 or l.qty_short > 0))
    from sales_order_master h
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
$$;

-- The short-supply e-mail of an order: headings on every row, one detail
-- row per open line that the free stock it may take cannot fill.
create or replace function email_so_short_supply_get(p_client text, p_customer text, p_order_no text)
returns table(header1 text, email_line1 text, email_line2 text, detail1 text)
language sql stable as $$
  select 'Inadequate Stock - Order ' || h.order_no,
         'Client: ' || h.client || '  Customer: ' || coalesce(h.customer, '') || ' ' || coalesce(h.customer_name, ''),
         'The following order lines cannot be supplied from the free stock:',
         'Line ' || l.line_no || '  ' || l.item_no || '  required ' || x.outstanding || ' ' || coalesce(l.uom, '')
           || '  free ' || x.free
    from sales_order_master h
    join sales_order_line l on l.client = h.client and l.order_no = h.order_no
    cross join lateral (
      select outbound_outstanding(l) as outstanding,
             coalesce((select sum(c.free) from outbound_line_candidates(l.client, l.order_no, l.line_no) c), 0) as free
    ) x
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and (select client_refusal(clean_key(p_client))) is null
     and l.status not in ('CANCELLED', 'CLOSED') and x.outstanding > x.free
   order by l.line_no
$$;
