-- Helpers of the shipment packing procedures (not call names), shared by the
-- carton item packing, packing list, shipment loading and truck loading
-- procedures; this file loads before the other packing files.


-- Null when the acting user may work on shipment packings of the client (one
-- of the packing screens' menu rights and the client's documents); else the
-- refusal to show: that of the acting user first, then the menu rights, then
-- the client's. client_refusal checks the acting user itself, so on the way
-- that passes the user is checked once; only a refusal asks again which check
-- refused first.
create or replace function shipment_packing_refusal(p_client text)
returns text
language plpgsql stable as $$
declare
  v_msg   text := client_refusal(p_client);
  v_right text;
begin
  if v_msg is not null then
    v_right := acting_right_refusal(null);
    if v_right is not null then
      return v_right;
    end if;
  end if;
  if not (acting_has_option('mnuCartonItemPack') or acting_has_option('mnuPacking')
          or acting_has_option('mnuShipmentLoad') or acting_has_option('mnuTruckLoading')) then
    return 'Error! You are not authorised for this function.';
  end if;
  return v_msg;
end $$;

-- The packing's row, locked for the rest of the transaction; no row (all
-- columns null) when there is none.
create or replace function shipment_packing_lock(p_client text, p_shipment_no text)
returns shipment_packing
language plpgsql as $$
declare
  v shipment_packing;
begin
  select * into v from shipment_packing h
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no) for update;
  return v;
end $$;

-- A packing's status as stored; null when there is no such packing.
create or replace function shipment_packing_status(p_client text, p_shipment_no text)
returns text
language sql stable as $$
  select h.status from shipment_packing h
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no)
$$;

-- Why a packing (locked by the caller) takes no change: missing (not saved
-- yet: the message says so) or closed.
create or replace function shipment_packing_change_refusal(p shipment_packing, p_shipment_no text)
returns text
language sql immutable as $$
  select case when p.shipment_no is null and clean_key(p_shipment_no) is null
              then 'Error! The shipment packing is not saved yet. Save it (Save - F8) first.'
              when p.shipment_no is null
              then 'Error! Shipment packing ' || clean_key(p_shipment_no)
                   || ' not found. Save the shipment packing (Save - F8) first.'
              when p.status <> 'DATA ENTRY'
              then 'Error! Shipment packing ' || p.shipment_no || ' is closed.' end
$$;

-- A measure typed as text: null when blank; raises when it is no number of
-- 0 or more.
create or replace function shipment_measure(p_value text, p_name text)
returns numeric
language plpgsql immutable as $$
begin
  if clean_text(p_value) is null then
    return null;
  end if;
  if clean_text(p_value) !~ '^[0-9]*\.?[0-9]+$|^[0-9]+\.$' then
    raise exception using errcode = 'P0001',
      message = 'Error! ' || p_name || ' must be a number of 0 or more.', detail = clean_text(p_value);
  end if;
  return clean_text(p_value)::numeric;
end $$;

-- The carton line key of the screens: item, size, colour and class, a blank
-- attribute being the empty text.
create or replace function shipment_line_key(p_item text, p_size text, p_color text, p_class text)
returns text
language sql immutable as $$
  select coalesce(upper(trim(p_item)), '') || chr(9) || coalesce(upper(trim(p_size)), '') || chr(9)
      || coalesce(upper(trim(p_color)), '') || chr(9) || coalesce(upper(trim(p_class)), '')
$$;

-- The picked units (shipment_picked_unit: the same rows, the same sums) of
-- the orders attached to a packing: each order's allocations and lines by
-- their index, the stock of each picked allocation by its own index (a
-- lateral read fenced with offset 0: as a join the planner read the whole
-- stock table), each item's loose unit joined once (item_loose_unit). Read through the
-- view, the server read all the stock, and the view's estimate for a long
-- order passed the threshold at which the server compiles a query (jit),
-- which took several times the read itself: its callers turn jit off. It
-- has no settings of its own, so the planner writes it into the caller's
-- query (a function with settings is called on its own and its rows stored
-- first, its query planned again on every call).
create or replace function shipment_packing_picked_units(p_client text, p_shipment_no text)
returns setof shipment_picked_unit
language sql stable as $$
  with o as (
    select o.order_no from shipment_packing_order o
     where o.client = p_client and o.shipment_no = p_shipment_no),
  a as (
    select a.order_no, a.line_no, a.stock_id, a.qty_picked
      from o join sales_order_allocation a on a.client = p_client and a.order_no = o.order_no),
  l as (
    select l.order_no, l.line_no, l.item_no, l.item_size, l.item_color, l.item_class, l.grade, l.batch_no,
           l.lot_no, l.custom_lot, l.expiry_date, l.production_date, l.supplier, l.qty_picked
      from o join sales_order_line l on l.client = p_client and l.order_no = o.order_no
     where l.status <> 'CANCELLED'),
  units as (
    select l.order_no, l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no,
           s.lot_no, s.custom_lot, s.expiry_date, s.production_date, s.supplier, sum(a.qty_picked) as qty
      from a
      join l on l.order_no = a.order_no and l.line_no = a.line_no
      cross join lateral (select s.* from stock s where s.stock_id = a.stock_id offset 0) s
     where a.qty_picked > 0
     group by l.order_no, l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no,
              s.lot_no, s.custom_lot, s.expiry_date, s.production_date, s.supplier
    union all
    select l.order_no, l.line_no, l.item_no, l.item_size, l.item_color, l.item_class, l.grade, l.batch_no,
           l.lot_no, l.custom_lot, l.expiry_date, l.production_date, l.supplier,
           l.qty_picked - coalesce(h.held, 0)
      from l
      left join (select a.order_no, a.line_no, sum(a.qty_picked) as held from a group by a.order_no, a.line_no) h
        on h.order_no = l.order_no and h.line_no = l.line_no
     where l.qty_picked > coalesce(h.held, 0)),
  items as materialized (
    select i.item_no, lu.uom
      from (select distinct x.item_no from units x) i
      left join item_loose_unit lu on lu.client = p_client and lu.item_no = i.item_no)
  select p_client, x.order_no, x.line_no, x.item_no, i.uom, x.item_size, x.item_color, x.item_class, x.grade,
         x.batch_no, x.lot_no, x.custom_lot, x.expiry_date, x.production_date, x.supplier, x.qty
    from units x join items i on i.item_no = x.item_no
$$;

-- The picked units of one sales order (shipment_picked_unit: the same rows,
-- the same sums), of its lines p_first to p_last: its allocations and lines
-- by their index, the stock of each picked allocation by its own index, each
-- item's loose unit joined once (see shipment_packing_picked_units).
create or replace function shipment_order_picked_units(p_client text, p_order_no text,
                                                       p_first integer default -2147483648,
                                                       p_last integer default 2147483647)
returns setof shipment_picked_unit
language sql stable as $$
  with a as (
    select a.line_no, a.stock_id, a.qty_picked from sales_order_allocation a
     where a.client = p_client and a.order_no = p_order_no and a.line_no between p_first and p_last),
  l as (
    select l.line_no, l.item_no, l.item_size, l.item_color, l.item_class, l.grade, l.batch_no, l.lot_no,
           l.custom_lot, l.expiry_date, l.production_date, l.supplier, l.qty_picked
      from sales_order_line l
     where l.client = p_client and l.order_no = p_order_no and l.line_no between p_first and p_last
       and l.status <> 'CANCELLED'),
  units as (
    select l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no, s.lot_no,
           s.custom_lot, s.expiry_date, s.production_date, s.supplier, sum(a.qty_picked) as qty
      from a
      join l on l.line_no = a.line_no
      cross join lateral (select s.* from stock s where s.stock_id = a.stock_id offset 0) s
     where a.qty_picked > 0
     group by l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no, s.lot_no,
              s.custom_lot, s.expiry_date, s.production_date, s.supplier
    union all
    select l.line_no, l.item_no, l.item_size, l.item_color, l.item_class, l.grade, l.batch_no, l.lot_no,
           l.custom_lot, l.expiry_date, l.production_date, l.supplier, l.qty_picked - coalesce(h.held, 0)
      from l
      left join (select a.line_no, sum(a.qty_picked) as held from a group by a.line_no) h on h.line_no = l.line_no
     where l.qty_picked > coalesce(h.held, 0)),
  items as materialized (
    select i.item_no, lu.uom
      from (select distinct x.item_no from units x) i
      left join item_loose_unit lu on lu.client = p_client and lu.item_no = i.item_no)
  select p_client, p_order_no, x.line_no, x.item_no, i.uom, x.item_size, x.item_color, x.item_class, x.grade,
         x.batch_no, x.lot_no, x.custom_lot, x.expiry_date, x.production_date, x.supplier, x.qty
    from units x join items i on i.item_no = x.item_no
$$;

-- What each delivery order of a sales order (cancelled ones left out) carries
-- of each order line (p_first to p_last) and carton line key, oldest first:
-- what it carries (the key of the stock record a delivery line names, else
-- the order line's own), what its own packings hold, and how many of the
-- units packed by sales order (in packings of no delivery order) went out on
-- it. Delivered units have left the warehouse, and units on a delivery order
-- not yet delivered are packed by that delivery order.
--
-- The units packed by sales order that went out: each delivery order, oldest
-- first, took the units packed by the time it was made (P) and not taken by
-- an earlier one (T before it), up to what it carries beyond its own
-- packings (c, none when below 0): T = T before + least(c, P - T before),
-- which is least(T before + c, P) as P never falls from one delivery order
-- to the next; unrolled, T = C + least(0, the least P - C so far), with C
-- the running sum of c. So one read of running sums, not a walk per line.
-- Units packed after a delivery order was made are not on it (a back order
-- packed after the first delivery went out unpacked).
create or replace function shipment_packing_do_steps(p_client text, p_order_no text,
                                                     p_first integer default -2147483648,
                                                     p_last integer default 2147483647)
returns table(line_no integer, k text, delivery_order_no text, carried numeric, packed_own numeric,
              packed_taken numeric)
language sql stable as $$
  with d as materialized (
    select d.delivery_order_no, d.created_at from delivery_order d
     where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'),
  c as (
    select x.order_line as line_no,
           shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                             case when s.stock_id is null then l.item_color else s.item_color end,
                             case when s.stock_id is null then l.item_class else s.item_class end) as k,
           d.delivery_order_no, min(d.created_at) as created_at, sum(x.qty) as qty
      from d
      join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
      join sales_order_line l on l.client = p_client and l.order_no = p_order_no and l.line_no = x.order_line
      left join stock s on s.stock_id = x.stock_id
     where x.order_line between p_first and p_last
     group by 1, 2, 3),
  p as materialized (
    select l.order_line as line_no, shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) as k,
           case when h.source_document = 'DO' then h.order_no end as do_no, l.updated_at, l.qty
      from shipment_packing_line l
      join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
     where l.client = p_client and l.order_no = p_order_no and l.order_line between p_first and p_last
       and exists (select 1 from d)),
  own as (
    select p.line_no, p.k, p.do_no, sum(p.qty) as qty from p where p.do_no is not null group by 1, 2, 3),
  by_then as (
    select c.line_no, c.k, c.delivery_order_no, sum(p.qty) as qty
      from c join p on p.line_no = c.line_no and p.k = c.k
     where p.do_no is null and p.updated_at <= c.created_at
     group by 1, 2, 3),
  steps as (
    select c.line_no, c.k, c.delivery_order_no, c.created_at, c.qty as carried, coalesce(o.qty, 0) as packed_own,
           greatest(c.qty - coalesce(o.qty, 0), 0) as carries, coalesce(b.qty, 0) as by_then
      from c
      left join own o on o.line_no = c.line_no and o.k = c.k and o.do_no = c.delivery_order_no
      left join by_then b on b.line_no = c.line_no and b.k = c.k and b.delivery_order_no = c.delivery_order_no),
  runs as (
    select s.*, sum(s.carries) over w as cum
      from steps s
    window w as (partition by s.line_no, s.k order by s.created_at, s.delivery_order_no rows unbounded preceding)),
  taken as (
    select r.*, r.cum + least(0, min(r.by_then - r.cum) over w) as taken_so_far
      from runs r
    window w as (partition by r.line_no, r.k order by r.created_at, r.delivery_order_no rows unbounded preceding))
  select t.line_no, t.k, t.delivery_order_no, t.carried, t.packed_own,
         t.taken_so_far - coalesce(lag(t.taken_so_far) over (partition by t.line_no, t.k
                                                             order by t.created_at, t.delivery_order_no), 0)
    from taken t
$$;

-- What is left to pack of each order line (p_first to p_last) and carton
-- line key of a sales order by its sales order, one row per line and key
-- that was picked, packed or put on a delivery order: picked, less what is
-- packed (in any packing), less what its delivery orders carry unpacked
-- (what they carry, less what the packings of those not cancelled hold and
-- the units packed by sales order that went out on them; 0 for an order
-- without delivery orders). Below 0 when more is packed than picked (a pick
-- taken back after packing). Read as sets: the order's picked units,
-- packing lines and delivery order lines once each.
create or replace function shipment_packing_figures(p_client text, p_order_no text,
                                                    p_first integer default -2147483648,
                                                    p_last integer default 2147483647)
returns table(line_no integer, k text, picked numeric, packed numeric, unpacked numeric, left_qty numeric)
language sql stable as $$
  with live as materialized (
    select exists (select 1 from delivery_order d where d.client = p_client and d.order_no = p_order_no
                      and d.status <> 'CANCELLED') as has_do),
  u as (
    select u.line_no, shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class) as k, sum(u.qty) as qty
      from shipment_order_picked_units(p_client, p_order_no, p_first, p_last) u
     group by 1, 2),
  p as (
    select l.order_line as line_no, shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) as k,
           sum(l.qty) as qty,
           sum(l.qty) filter (where h.source_document = 'DO'
                                and exists (select 1 from delivery_order d
                                             where d.client = h.client and d.delivery_order_no = h.order_no
                                               and d.status <> 'CANCELLED')) as by_do
      from shipment_packing_line l
      join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
     where l.client = p_client and l.order_no = p_order_no and l.order_line between p_first and p_last
     group by 1, 2),
  s as (
    select s.line_no, s.k, sum(s.carried) as carried, sum(s.packed_taken) as taken
      from shipment_packing_do_steps(p_client, p_order_no, p_first, p_last) s
     where (select has_do from live)
     group by 1, 2),
  keys as (
    select u.line_no, u.k from u union select p.line_no, p.k from p union select s.line_no, s.k from s)
  select y.line_no, y.k, coalesce(u.qty, 0), coalesce(p.qty, 0), x.unpacked,
         coalesce(u.qty, 0) - coalesce(p.qty, 0) - x.unpacked
    from keys y
    left join u on u.line_no = y.line_no and u.k = y.k
    left join p on p.line_no = y.line_no and p.k = y.k
    left join s on s.line_no = y.line_no and s.k = y.k
    cross join lateral (
      select case when (select has_do from live)
                  then coalesce(s.carried, 0) - coalesce(p.by_do, 0) - coalesce(s.taken, 0)
                  else 0 end as unpacked) x
$$;

-- What is left to pack of each order line (p_first to p_last) and carton
-- line key by one delivery order: what it carries, less what its own
-- packings hold and the units packed by sales order that went out on it. A
-- delivered or cancelled delivery order has nothing left to pack.
create or replace function shipment_packing_do_figures(p_client text, p_do text,
                                                       p_first integer default -2147483648,
                                                       p_last integer default 2147483647)
returns table(line_no integer, k text, left_qty numeric)
language sql stable as $$
  with d as materialized (
    select o.order_no, o.status in ('CLOSED', 'CANCELLED') as done from delivery_order o
     where o.client = p_client and o.delivery_order_no = p_do),
  s as (
    select s.line_no, s.k, s.carried - s.packed_own - s.packed_taken as left_qty
      from d cross join lateral shipment_packing_do_steps(p_client, d.order_no, p_first, p_last) s
     where s.delivery_order_no = p_do),
  p as (
    select l.order_line as line_no, shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) as k,
           sum(l.qty) as qty
      from d
      join shipment_packing_line l on l.client = p_client and l.order_no = d.order_no
      join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                             and h.source_document = 'DO' and h.order_no = p_do
     where l.order_line between p_first and p_last
     group by 1, 2)
  select coalesce(s.line_no, p.line_no), coalesce(s.k, p.k),
         case when (select done from d) then 0 else coalesce(s.left_qty, -p.qty) end
    from s full join p on p.line_no = s.line_no and p.k = s.k
$$;

-- What an order's delivery orders carry unpacked, all its lines and keys
-- together (shipment_packing_figures' unpacked, added up): what they carry,
-- less what the packings of those not cancelled hold and the units packed by
-- sales order that went out on them; 0 for an order without delivery orders.
-- What the order picked less this is what its packings may still hold.
create or replace function shipment_packing_unpacked_total(p_client text, p_order_no text)
returns numeric
language sql stable as $$
  select case when exists (select 1 from delivery_order d where d.client = p_client and d.order_no = p_order_no
                              and d.status <> 'CANCELLED')
              then coalesce((select sum(s.carried - s.packed_taken)
                               from shipment_packing_do_steps(p_client, p_order_no) s), 0)
                   - coalesce((select sum(l.qty)
                                 from shipment_packing_line l
                                 join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                                                        and h.source_document = 'DO'
                                 join delivery_order d on d.client = h.client and d.delivery_order_no = h.order_no
                                                      and d.status <> 'CANCELLED'
                                where l.client = p_client and l.order_no = p_order_no), 0)
              else 0 end
$$;

-- What the delivery orders of a sales order carry of one order line and
-- carton line key (cancelled ones left out; with p_do that delivery order's
-- lines only).
create or replace function shipment_despatched_qty(p_client text, p_order_no text, p_order_line integer,
                                                   p_item text, p_size text, p_color text, p_class text,
                                                   p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(s.carried), 0)
    from shipment_packing_do_steps(p_client, p_order_no, p_order_line, p_order_line) s
   where s.k = shipment_line_key(p_item, p_size, p_color, p_class)
     and (p_do is null or s.delivery_order_no = p_do)
$$;

-- How many of the units packed by sales order (in packings of no delivery
-- order) went out on the order's delivery orders (with p_do, on that one);
-- see shipment_packing_do_steps.
create or replace function shipment_packed_despatched(p_client text, p_order_no text, p_order_line integer,
                                                      p_item text, p_size text, p_color text, p_class text,
                                                      p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(s.packed_taken), 0)
    from shipment_packing_do_steps(p_client, p_order_no, p_order_line, p_order_line) s
   where s.k = shipment_line_key(p_item, p_size, p_color, p_class)
     and (p_do is null or s.delivery_order_no = p_do)
$$;

-- What the delivery orders of a sales order carry of one order line and
-- carton line key unpacked (shipment_packing_figures); 0 for an order
-- without delivery orders.
create or replace function shipment_despatched_unpacked(p_client text, p_order_no text, p_order_line integer,
                                                        p_item text, p_size text, p_color text, p_class text)
returns numeric
language sql stable as $$
  select coalesce((select f.unpacked
                     from shipment_packing_figures(p_client, p_order_no, p_order_line, p_order_line) f
                    where f.k = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
$$;

-- What is left to pack of one sales order line and carton line key by its
-- sales order (shipment_packing_figures). Callers that pack lock the sales
-- order's row first, so two packings never take the same units.
create or replace function shipment_packing_left(p_client text, p_order_no text, p_order_line integer,
                                                 p_item text, p_size text, p_color text, p_class text)
returns numeric
language sql stable as $$
  select coalesce((select f.left_qty
                     from shipment_packing_figures(p_client, p_order_no, p_order_line, p_order_line) f
                    where f.k = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
$$;

-- What is left to pack of one order line and carton line key by a delivery
-- order (shipment_packing_do_figures).
create or replace function shipment_packing_do_left(p_client text, p_do text, p_order_line integer,
                                                    p_item text, p_size text, p_color text, p_class text)
returns numeric
language sql stable as $$
  select coalesce((select f.left_qty
                     from shipment_packing_do_figures(p_client, p_do, p_order_line, p_order_line) f
                    where f.k = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
$$;

-- The lowest access level that may reopen a closed packing.
create or replace function shipment_packing_reopen_level()
returns integer
language sql stable as $$
  select coalesce((select trim(c.cfg_value)::integer from system_config c
                    where c.cfg_code = 'SHIPMENT_PACKING_REOPEN_LEVEL' and trim(c.cfg_value) ~ '^[0-9]+$'), 40)
$$;


