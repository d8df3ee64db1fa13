-- Release to the warehouse: the order's open lines take free stock. One
-- transaction: the order row and its lines are locked first (two releases of
-- one order run one after the other); then the candidates are read, and the
-- lines take their stock in memory, in line order, each from its candidates
-- earliest expiry and oldest receipt first. Lines that name the same item
-- and attributes share one candidate list, walked from where the previous
-- such line stopped; a list is read only as far as its free stock covers
-- what all lines of the item want.
--
-- Only the records taken are locked, in stock_id order (so releases
-- competing for the same stock never deadlock), and read again under the
-- lock: when another release took from one of them since the read (or it
-- was moved or held), the attempt lets its locks go and the next reads the
-- candidates as they are now. After three such attempts every record the
-- lines may take is locked first and read after the locks, so a release
-- always ends. Stock is never taken twice.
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
-- Allocations, reservations and lines are written with one statement each,
-- so a long order costs a few statements rather than a few per line.
--
-- The candidates' reads are planned for the call's own order (run by
-- execute): a plan kept for the session after five releases was made
-- without the order's lines, and it tested the place of each candidate
-- record by index look-ups, which a long order's hundreds of thousands of
-- candidates made three to five times slower than the whole release should
-- be. Only those: with every statement planned per call (plan_cache_mode set
-- on the function), the keys' checks of the 2,000 allocations inserted were
-- planned again for each row (two checks a row), which made the release
-- about twice its set-based writes.
create or replace function release_sales_order(p_client text, p_customer text, p_order_no text,
                                               p_spare text default null, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, status text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_order_no);
  v_refuse   text := client_refusal(v_client, outbound_release_option(v_client, v_no));
  v_order    sales_order_master;
  -- the open lines in line order: number, item, outstanding, still wanted,
  -- and the candidate list (group of lines asking for the same stock) each walks
  v_lines    integer[];
  v_items    text[];
  v_need     numeric[];
  v_left     numeric[];
  v_grp      integer[];
  v_firsts   integer[];
  v_item_need numeric[];
  -- the candidate lists one after the other, each in rotation order: the
  -- record's place in the records below; where each list starts and ends,
  -- and where the walk of its lines stands
  c_pos      integer[];
  c_grp      integer[];
  g_first    integer[];
  g_last     integer[];
  g_at       integer[];
  -- the candidate records in stock_id order: id, where it lay (warehouse
  -- and location as one hash), the free quantity read and what is left of it
  -- during a walk
  r_stock    bigint[];
  r_place    bigint[];
  r_known    numeric[];
  r_free     numeric[];
  -- the allocations taken: line, record place, quantity
  a_line     integer[];
  a_pos      integer[];
  a_qty      numeric[];
  -- the records an attempt takes (places), and what their locks found: id,
  -- free quantity and place
  l_want     integer[];
  l_id       bigint[];
  l_free     numeric[];
  l_place    bigint[];
  v_ok       boolean;
  v_attempt  integer := 0;
  v_count    integer;
  i          integer;
  g          integer;
  k          integer;
  p          integer;
  v_take     numeric;
  v_alloc    numeric;
  v_back     numeric;
  v_short    numeric;
  v_short_items text;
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
  if v_order.order_type = 'TRANSFER' and v_order.status <> 'DATA ENTRY' then
    return query select -1, 'Error! Transfer order ' || v_no || ' has already been released.', v_no, v_order.status;
    return;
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
  -- Lines naming the same item and attributes ask for the same stock.
  select array_agg(l.line_no order by l.line_no), array_agg(l.item_no order by l.line_no),
         array_agg(l.need order by l.line_no), array_agg(l.grp order by l.line_no)
    into v_lines, v_items, v_need, v_grp
    from (select l.line_no, l.item_no, outbound_outstanding(l) as need,
                 dense_rank() over (order by l.item_no, l.grade, l.lot_no, l.batch_no, l.expiry_date,
                                             l.production_date, l.receipt_date, l.item_size, l.item_color,
                                             l.item_class, l.supplier, l.custom_lot, l.ppq_packing,
                                             l.origin_country, l.pallet_no, l.location)::integer as grp
            from sales_order_line l
           where l.client = v_client and l.order_no = v_no and l.status not in ('CANCELLED', 'CLOSED')
             and outbound_outstanding(l) > 0) l;
  -- Each group by its first line, with what all lines of its item want.
  select array_agg(x.line_no order by x.grp), array_agg(x.item_need order by x.grp)
    into v_firsts, v_item_need
    from (select y.grp, min(y.line_no) as line_no, min(y.item_need) as item_need
            from (select y.grp, y.line_no, sum(y.need) over (partition by y.item_no) as item_need
                    from unnest(v_grp, v_lines, v_need, v_items) as y(grp, line_no, need, item_no)) y
           group by y.grp) x;

  loop
    v_attempt := v_attempt + 1;
    begin
      if v_attempt > 3 then
        -- Contended: every record the lines may take is locked first, and
        -- read after the locks.
        execute 'select count(*) from (select 1 from stock s
                   where s.stock_id in (select c.stock_id from outbound_line_candidates($1, $2, null, $3) c)
                   order by s.stock_id for update of s) x'
          using v_client, v_no, v_firsts;
      end if;
      if v_firsts is not null then
        -- The candidates: each group's list in rotation order, as far as the
        -- free stock read covers what the lines of its item want (other
        -- groups of the item may take from the same records), and the
        -- records once each.
        execute '
        with c as materialized (
               select g.grp, c.rotation, c.stock_id, c.free, c.place
                 from outbound_line_candidates($1, $2, null, $3) c
                 join unnest($3, $4) with ordinality as g(line_no, item_need, grp)
                   on g.line_no = c.line_no
                where $5 or c.before < g.item_need),
             r as (select d.stock_id, d.free, d.place, row_number() over (order by d.stock_id)::integer as pos
                     from (select distinct on (c.stock_id) c.stock_id, c.free, c.place from c order by c.stock_id) d)
        select (select array_agg(r.pos order by c.grp, c.rotation) from c join r on r.stock_id = c.stock_id),
               (select array_agg(c.grp order by c.grp, c.rotation) from c),
               (select array_agg(r.stock_id order by r.pos) from r), (select array_agg(r.place order by r.pos) from r),
               (select array_agg(r.free order by r.pos) from r)'
          into c_pos, c_grp, r_stock, r_place, r_known
          using v_client, v_no, v_firsts, v_item_need, v_attempt > 3;
        select array_agg(coalesce(b.f, 1) order by n.grp), array_agg(coalesce(b.t, 0) order by n.grp)
          into g_first, g_last
          from generate_series(1, array_length(v_firsts, 1)) as n(grp)
          left join (select y.grp, min(y.k) as f, max(y.k) as t from unnest(c_grp) with ordinality as y(grp, k)
                      group by y.grp) b on b.grp = n.grp;
      end if;

      -- The walk: each line in line order takes from its group's list.
      r_free := r_known;
      v_left := v_need;
      g_at := g_first;
      a_line := '{}'; a_pos := '{}'; a_qty := '{}';
      v_count := 0; v_alloc := 0; v_back := 0; v_short := 0; v_short_items := '';
      for i in 1 .. coalesce(array_length(v_lines, 1), 0) loop
        g := v_grp[i];
        k := g_at[g];
        while k <= g_last[g] and v_left[i] > 0 loop
          p := c_pos[k];
          v_take := least(v_left[i], r_free[p]);
          if v_take > 0 then
            v_count := v_count + 1;
            a_line[v_count] := v_lines[i];
            a_pos[v_count] := p;
            a_qty[v_count] := v_take;
            r_free[p] := r_free[p] - v_take;
            v_left[i] := v_left[i] - v_take;
            v_alloc := v_alloc + v_take;
          end if;
          -- a record used up is passed for good by the group's later lines
          if r_free[p] <= 0 then k := k + 1; end if;
        end loop;
        g_at[g] := k;
        if v_left[i] > 0 then
          v_short_items := v_short_items || case when v_short_items = '' then '' else ', ' end
                           || v_items[i] || ' (' || v_left[i] || ')';
          if v_order.backorder = 'Y' then v_back := v_back + v_left[i]; else v_short := v_short + v_left[i]; end if;
        end if;
      end loop;
      exit when v_attempt > 3 or v_count = 0;

      -- The records taken are locked in stock_id order and read again: each
      -- still where it was, available, and with at least what was taken free
      -- (the places are in stock_id order too).
      select array_agg(distinct x.pos order by x.pos) into l_want from unnest(a_pos) as x(pos);
      select array_agg(s.stock_id), array_agg(s.free), array_agg(s.place) into l_id, l_free, l_place
        from (select s.stock_id, s.qty - s.qty_reserved as free, outbound_stock_place(s) as place
                from stock s
               where s.stock_id = any (array(select r_stock[w.pos] from unnest(l_want) as w(pos)))
                 and s.stock_status = 'AVAIL'
                 and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
               order by s.stock_id for update of s) s;
      v_ok := true;
      k := 1;
      foreach p in array l_want loop
        while k <= coalesce(array_length(l_id, 1), 0) and l_id[k] < r_stock[p] loop
          k := k + 1;
        end loop;
        if not (k <= coalesce(array_length(l_id, 1), 0) and l_id[k] = r_stock[p] and l_place[k] = r_place[p]
                and l_free[k] >= r_known[p] - r_free[p]) then
          v_ok := false;
          exit;
        end if;
      end loop;
      exit when v_ok;
      -- Another release was first: the attempt's locks go, and the next
      -- reads the candidates as they are now.
      raise exception using errcode = 'WMSRA';
    exception when sqlstate 'WMSRA' then
      null;
    end;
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
  select v_client, v_no, x.line_no, r_stock[x.pos], x.qty, 'ALLOCATED', v_user
    from unnest(a_line, a_pos, a_qty) with ordinality as x(line_no, pos, qty, seq)
   order by x.seq;
  -- the records taken are locked: their reservations rise by what was taken
  update stock s set qty_reserved = s.qty_reserved + (r_known[t.pos] - r_free[t.pos]), updated_by = v_user,
                     updated_at = now()
    from (select distinct x.pos from unnest(a_pos) as x(pos)) t
   where s.stock_id = r_stock[t.pos];
  update sales_order_line l set
    qty_allocated = l.qty_allocated + (x.need - x.left_over),
    qty_backorder = case when v_order.backorder = 'Y' then x.left_over else 0 end,
    qty_short = l.qty_short + case when v_order.backorder = 'Y' then 0 else x.left_over end,
    -- the status the order's sync below gives such a line as a rule, so that
    -- it rewrites none of them (it still corrects any line this misses)
    status = case when v_order.backorder = 'Y' and x.left_over > 0 then 'BACK ORDER'
                  when x.need > x.left_over and l.status in ('WAITING', 'ALLOCATED') then 'ALLOCATED'
                  else l.status end,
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
     and (select client_refusal(clean_key(p_client))) is null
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
