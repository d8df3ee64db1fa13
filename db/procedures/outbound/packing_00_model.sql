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
-- stock table), an item's unit looked up once per item. Read through the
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
    select i.item_no,
           (select u.uom from product_uom u where u.client = p_client and u.item_no = i.item_no and u.packing = u.uom
             order by u.seq_no desc nulls last limit 1) as uom
      from (select distinct x.item_no from units x) i)
  select p_client, x.order_no, x.line_no, x.item_no, i.uom, x.item_size, x.item_color, x.item_class, x.grade,
         x.batch_no, x.lot_no, x.custom_lot, x.expiry_date, x.production_date, x.supplier, x.qty
    from units x join items i on i.item_no = x.item_no
$$;

-- What the delivery orders of a sales order carry of one order line and
-- carton line key (cancelled ones left out; with p_do that delivery order's
-- lines only): the key of the stock record a delivery line names, else the
-- order line's own. Delivered units have left the warehouse, and units on a
-- delivery order not yet delivered are packed by that delivery order.
create or replace function shipment_despatched_qty(p_client text, p_order_no text, p_order_line integer,
                                                   p_item text, p_size text, p_color text, p_class text,
                                                   p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(x.qty), 0)
    from delivery_order d
    join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
    join sales_order_line l on l.client = d.client and l.order_no = d.order_no and l.line_no = x.order_line
    left join stock s on s.stock_id = x.stock_id
   where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
     and x.order_line = p_order_line and (p_do is null or d.delivery_order_no = p_do)
     and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                           case when s.stock_id is null then l.item_color else s.item_color end,
                           case when s.stock_id is null then l.item_class else s.item_class end)
         = shipment_line_key(p_item, p_size, p_color, p_class)
$$;

-- What the shipment packings hold of one sales order line and carton line
-- key (with p_do those that pack that delivery order only).
create or replace function shipment_packed_qty(p_client text, p_order_no text, p_order_line integer,
                                               p_item text, p_size text, p_color text, p_class text,
                                               p_do text default null)
returns numeric
language sql stable as $$
  select coalesce(sum(l.qty), 0) from shipment_packing_line l
   where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
     and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
         = shipment_line_key(p_item, p_size, p_color, p_class)
     and (p_do is null or exists (select 1 from shipment_packing h
                                   where h.client = l.client and h.shipment_no = l.shipment_no
                                     and h.source_document = 'DO' and h.order_no = p_do))
$$;

-- How many of the units packed by sales order (in packings of no delivery
-- order) went out on the order's delivery orders (with p_do, on that one):
-- each delivery order, oldest first, took the units packed by the time it
-- was made and not taken by an earlier one, up to what it carries beyond
-- its own packings. Units packed after a delivery order was made are not
-- on it (a back order packed after the first delivery went out unpacked).
create or replace function shipment_packed_despatched(p_client text, p_order_no text, p_order_line integer,
                                                      p_item text, p_size text, p_color text, p_class text,
                                                      p_do text default null)
returns numeric
language plpgsql stable as $$
declare
  v_taken numeric := 0;
  v_take  numeric;
  r       record;
begin
  for r in select d.delivery_order_no,
                  shipment_despatched_qty(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class,
                                          d.delivery_order_no)
                  - shipment_packed_qty(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class,
                                        d.delivery_order_no) as carries,
                  (select coalesce(sum(l.qty), 0) from shipment_packing_line l
                     join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                    where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                      and h.source_document is distinct from 'DO' and l.updated_at <= d.created_at
                      and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)) as packed_by_then
             from delivery_order d
            where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
              and exists (select 1 from delivery_order_line x
                           where x.delivery_order_no = d.delivery_order_no and x.order_line = p_order_line)
            order by d.created_at, d.delivery_order_no
  loop
    v_take := greatest(least(r.carries, r.packed_by_then - v_taken), 0);
    if r.delivery_order_no = p_do then
      return v_take;
    end if;
    v_taken := v_taken + v_take;
  end loop;
  return case when p_do is null then v_taken else 0 end;
end $$;

-- What the delivery orders of a sales order carry of one order line and
-- carton line key unpacked: what they carry, less what their own packings
-- hold and the units packed by sales order that went out on them. 0 at once
-- for an order without delivery orders.
create or replace function shipment_despatched_unpacked(p_client text, p_order_no text, p_order_line integer,
                                                        p_item text, p_size text, p_color text, p_class text)
returns numeric
language plpgsql stable as $$
begin
  -- In plpgsql, so that its queries are planned for their values: written
  -- into a caller's sql body they were planned once for any order, and a
  -- 2,000-line order's figures took seconds.
  if not exists (select 1 from delivery_order d where d.client = p_client and d.order_no = p_order_no
                    and d.status <> 'CANCELLED') then
    return 0;
  end if;
  return coalesce((select sum(x.qty)
                     from delivery_order d
                     join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
                     join sales_order_line l on l.client = d.client and l.order_no = d.order_no
                                            and l.line_no = x.order_line
                     left join stock s on s.stock_id = x.stock_id
                    where d.client = p_client and d.order_no = p_order_no and d.status <> 'CANCELLED'
                      and x.order_line = p_order_line
                      and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                                            case when s.stock_id is null then l.item_color else s.item_color end,
                                            case when s.stock_id is null then l.item_class else s.item_class end)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - coalesce((select sum(l.qty)
                       from shipment_packing_line l
                       join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                                              and h.source_document = 'DO'
                       join delivery_order d on d.client = h.client and d.delivery_order_no = h.order_no
                                            and d.status <> 'CANCELLED'
                      where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                        and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                            = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - case when exists (select 1 from shipment_packing_line l
                               join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                              where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                                and h.source_document is distinct from 'DO')
                then shipment_packed_despatched(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class)
                else 0 end;
end $$;

-- What is left to pack of one sales order line and carton line key by its
-- sales order: picked, less what is packed, less what its delivery orders
-- carry unpacked (delivered units have left; units on an open delivery
-- order are packed by that delivery order). Below 0 when more is packed
-- than picked (a pick taken back after packing). Callers that pack lock the
-- sales order's row first, so two packings never take the same units.
create or replace function shipment_packing_left(p_client text, p_order_no text, p_order_line integer,
                                                 p_item text, p_size text, p_color text, p_class text)
returns numeric
language sql stable as $$
  select coalesce((select sum(u.qty) from shipment_picked_unit u
                    where u.client = p_client and u.order_no = p_order_no and u.line_no = p_order_line
                      and shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
       - coalesce((select sum(l.qty) from shipment_packing_line l
                    where l.client = p_client and l.order_no = p_order_no and l.order_line = p_order_line
                      and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
       - shipment_despatched_unpacked(p_client, p_order_no, p_order_line, p_item, p_size, p_color, p_class)
$$;

-- What is left to pack of one order line and carton line key by a delivery
-- order: what it carries, less what its own packings hold and the units
-- packed by sales order that went out on it. A delivered or cancelled
-- delivery order has nothing left to pack.
create or replace function shipment_packing_do_left(p_client text, p_do text, p_order_line integer,
                                                    p_item text, p_size text, p_color text, p_class text)
returns numeric
language plpgsql stable as $$
declare
  d delivery_order;
begin
  -- In plpgsql, its queries planned for their values (see shipment_despatched_unpacked).
  select * into d from delivery_order o where o.client = p_client and o.delivery_order_no = p_do;
  if not found or d.status in ('CLOSED', 'CANCELLED') then
    return 0;
  end if;
  return coalesce((select sum(x.qty)
                     from delivery_order_line x
                     join sales_order_line l on l.client = d.client and l.order_no = d.order_no
                                            and l.line_no = x.order_line
                     left join stock s on s.stock_id = x.stock_id
                    where x.delivery_order_no = p_do and x.order_line = p_order_line
                      and shipment_line_key(x.item_no, case when s.stock_id is null then l.item_size else s.item_size end,
                                            case when s.stock_id is null then l.item_color else s.item_color end,
                                            case when s.stock_id is null then l.item_class else s.item_class end)
                          = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - coalesce((select sum(l.qty)
                       from shipment_packing_line l
                       join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                                              and h.source_document = 'DO' and h.order_no = p_do
                      where l.client = p_client and l.order_no = d.order_no and l.order_line = p_order_line
                        and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
                            = shipment_line_key(p_item, p_size, p_color, p_class)), 0)
         - case when exists (select 1 from shipment_packing_line l
                               join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
                              where l.client = p_client and l.order_no = d.order_no and l.order_line = p_order_line
                                and h.source_document is distinct from 'DO')
                then shipment_packed_despatched(p_client, d.order_no, p_order_line, p_item, p_size, p_color, p_class,
                                                p_do)
                else 0 end;
end $$;

-- The lowest access level that may reopen a closed packing.
create or replace function shipment_packing_reopen_level()
returns integer
language sql stable as $$
  select coalesce((select trim(c.cfg_value)::integer from system_config c
                    where c.cfg_code = 'SHIPMENT_PACKING_REOPEN_LEVEL' and trim(c.cfg_value) ~ '^[0-9]+$'), 40)
$$;


