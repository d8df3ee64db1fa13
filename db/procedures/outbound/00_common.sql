-- Helpers of the sales order procedures (not call names).

-- Statuses in which an order may still be released (allocated).
create or replace function outbound_releasable(p_status text)
returns boolean
language sql immutable as $$
  select coalesce(p_status, '') in ('DATA ENTRY', 'WAITING', 'BACK ORDER', 'SCHEDULED')
$$;

-- The right under which the acting user changes an order: the given one,
-- or the VMI pick screen's for a VMI order when the user lacks the given one
-- (a VMI order is entered, picked and delivered from that screen).
create or replace function vmi_order_option(p_option text, p_client text, p_order_no text)
returns text
language sql stable as $$
  select case when not acting_has_option(p_option) and acting_has_option('mnuVMIpick')
                   and exists (select 1 from sales_order_master h where h.client = clean_key(p_client)
                                  and h.order_no = clean_key(p_order_no) and h.order_type = 'VMI')
              then 'mnuVMIpick' else p_option end
$$;

-- The item's loose unit (the packing that is its own unit), null when the
-- item keeps no units.
-- The right under which the acting user releases an order and generates its
-- picks: the order screen's, else the merge screen's (a merged order is
-- released and picked as any sales order); a transfer order (order_type
-- "TRANSFER") also under the transfer order screen's.
create or replace function outbound_release_option(p_client text default null, p_order_no text default null)
returns text
language sql stable as $$
  select vmi_order_option(
           case when acting_has_option('mnuEditSO') or not acting_has_option('mnuSOMerge') then
                  case when not acting_has_option('mnuEditSO') and acting_has_option('mnuInterWhseTransfer')
                            and exists (select 1 from sales_order_master h
                                         where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
                                           and h.order_type = 'TRANSFER')
                       then 'mnuInterWhseTransfer' else 'mnuEditSO' end
                else 'mnuSOMerge' end, p_client, p_order_no)
$$;

create or replace function outbound_loose_uom(p_client text, p_item text)
returns text
language sql stable as $$
  select u.uom from product_uom u
   where u.client = p_client and u.item_no = p_item and u.packing = u.uom
   order by u.seq_no desc nulls last limit 1
$$;

-- A line's quantity in loose units from its whole and entry quantities;
-- null when a unit is not one of the item's.
create or replace function outbound_line_units(p_client text, p_item text, p_whole_uom text, p_whole numeric,
                                               p_input_uom text, p_input numeric)
returns numeric
language sql stable as $$
  select coalesce(p_whole, 0) * uom_factor(p_client, p_item, case when coalesce(p_whole, 0) = 0 then null else p_whole_uom end)
       + coalesce(p_input, 0) * uom_factor(p_client, p_item, case when coalesce(p_input, 0) = 0 then null else p_input_uom end)
$$;

-- Where a stock record lies (its warehouse and location) as one number, to
-- see whether it moved.
create or replace function outbound_stock_place(s stock)
returns bigint
language sql immutable as $$
  select hash_array_extended(array[s.warehouse, s.location], 0)
$$;

-- The places of the non-pick zones, a short list. Apart, so that the planner
-- takes the list as short: joined where it is used, it expected a zone's
-- share of all the locations (166,000 of a million, where there are a dozen),
-- and readied a hash too big for its memory, which sent half the candidate
-- records to disk and back.
create or replace function outbound_nonpick_places()
returns table(warehouse text, location text)
language plpgsql stable rows 50 as $$
begin
  return query select loc.warehouse, loc.location
                 from zone z join location loc on loc.warehouse = z.warehouse and loc.zone = z.zone
                where z.zone_type = 'NONPICK';
end $$;

-- The stock records a line may take (every line of the order when no line
-- is named, or the lines of p_lines), free quantity first computed on the
-- record, with where the record lies (outbound_stock_place): available stock of the order's
-- warehouse that matches every attribute the line names, in a location that
-- is neither held nor a non-pick place, and not frozen by an open stock count. Rotation order within the line:
-- earliest expiry, then oldest receipt; `before` is the free quantity of the
-- line's records ahead of this one.
create or replace function outbound_line_candidates(p_client text, p_order_no text, p_line_no integer default null,
                                                    p_lines integer[] default null)
returns table(line_no integer, stock_id bigint, free numeric, rotation bigint, place bigint, before numeric)
language sql stable as $$
  -- The records the lines' items may take, each tested once, before it meets
  -- the lines (a record pairs with every line of its item), and read once.
  -- On their own, because with the lines' sixteen attribute tests the
  -- planner expects a small part of the pairs there are, and for so few it
  -- tests each pair's place by index look-ups: a long order's hundreds of
  -- thousands of pairs then cost seconds, where the places' lists hashed
  -- once cost little.
  with s as materialized (
    select s.stock_id, s.item_no, s.qty - s.qty_reserved as free, outbound_stock_place(s) as place,
           s.expiry_date, s.receipt_date, s.received_at, s.grade, s.lot_no, s.batch_no, s.production_date,
           s.item_size, s.item_color, s.item_class, s.supplier, s.customer, s.custom_lot, s.ppq_packing,
           s.country, s.pallet_no, s.location
      from stock s
      join sales_order_master h on h.client = s.client and h.order_no = p_order_no
     where s.client = p_client
       -- the stock of the lines' items only
       and s.item_no in (select i.item_no from sales_order_line i
                          where i.client = p_client and i.order_no = p_order_no
                            and (p_line_no is null or i.line_no = p_line_no) and (p_lines is null or i.line_no = any (p_lines)))
       and s.stock_status = 'AVAIL'
       and s.qty > s.qty_reserved
       and (h.warehouse is null or s.warehouse = h.warehouse)
       -- held places (location_pick_held_idx) and non-pick zones' places, each
       -- a short list, rather than every location looked at
       and not exists (select 1 from location loc
                        where loc.warehouse = s.warehouse and loc.location = s.location
                          and (loc.pick_hold = 'Y' or loc.status <> 'AVAIL'))
       and not exists (select 1 from outbound_nonpick_places() np
                        where np.warehouse = s.warehouse and np.location = s.location)
       -- nor frozen by an open stock count (no pick or delivery may move it)
       and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id))
  select l.line_no, s.stock_id, s.free, row_number() over w, s.place, sum(s.free) over w - s.free
    from sales_order_line l
    join s on s.item_no = l.item_no
   where l.client = p_client and l.order_no = p_order_no and (p_line_no is null or l.line_no = p_line_no)
     and (p_lines is null or l.line_no = any (p_lines))
     and (l.grade is null or s.grade = l.grade)
     and (l.lot_no is null or s.lot_no = l.lot_no)
     and (l.batch_no is null or s.batch_no = l.batch_no)
     and (l.expiry_date is null or s.expiry_date = l.expiry_date)
     and (l.production_date is null or s.production_date = l.production_date)
     and (l.receipt_date is null or s.receipt_date = l.receipt_date)
     and (l.item_size is null or s.item_size = l.item_size)
     and (l.item_color is null or s.item_color = l.item_color)
     and (l.item_class is null or s.item_class = l.item_class)
     and (l.supplier is null or s.supplier = l.supplier)
     and (l.stock_owner is null or s.customer = l.stock_owner)
     and (l.custom_lot is null or s.custom_lot = l.custom_lot)
     and (l.ppq_packing is null or s.ppq_packing = l.ppq_packing)
     and (l.origin_country is null or s.country = l.origin_country)
     and (l.pallet_no is null or s.pallet_no = l.pallet_no)
     and (l.location is null or s.location = l.location)
  window w as (partition by l.line_no
               order by s.expiry_date nulls last, coalesce(s.receipt_date, s.received_at::date), s.received_at,
                        s.stock_id rows unbounded preceding)
$$;

-- Gives back what a line holds allocated and not yet in a pick: the stock's
-- reservation falls by each allocation, which goes. Answers the quantity
-- given back. The caller holds the order's row lock.
create or replace function outbound_give_back(p_client text, p_order_no text, p_line_no integer default null)
returns numeric
language plpgsql as $$
declare
  v_total numeric := 0;
  r record;
begin
  for r in select a.allocation_id, a.stock_id, a.qty, a.line_no from sales_order_allocation a
            where a.client = p_client and a.order_no = p_order_no
              and (p_line_no is null or a.line_no = p_line_no) and a.status = 'ALLOCATED'
            order by a.stock_id
  loop
    perform 1 from stock s where s.stock_id = r.stock_id for update;
    update stock s set qty_reserved = greatest(s.qty_reserved - r.qty, 0), updated_by = acting_user(), updated_at = now()
     where s.stock_id = r.stock_id;
    update sales_order_line l set qty_allocated = greatest(l.qty_allocated - r.qty, 0)
     where l.client = p_client and l.order_no = p_order_no and l.line_no = r.line_no;
    delete from sales_order_allocation a where a.allocation_id = r.allocation_id;
    v_total := v_total + r.qty;
  end loop;
  return v_total;
end $$;

-- An order taken back to data entry (its release taken back, the order
-- reactivated, its picks returned) has its lines as if it had never been
-- released: nothing allocated, on back order or closed short, each waiting
-- (a cancelled line stays cancelled), so that its next release takes all
-- they ask for. The caller holds the order's row lock and has let its
-- allocations go. Only the lines that change are written.
create or replace function outbound_lines_unreleased(p_client text, p_order_no text)
returns void
language sql as $$
  update sales_order_line l set qty_allocated = 0, qty_backorder = 0, qty_short = 0,
         status = case when l.status = 'CANCELLED' then l.status else 'WAITING' end,
         updated_by = acting_user(), updated_at = now()
   where l.client = p_client and l.order_no = p_order_no
     and (l.qty_allocated <> 0 or l.qty_backorder <> 0 or l.qty_short <> 0
          or l.status not in ('WAITING', 'CANCELLED'))
$$;

-- What a line still waits for: ordered less what it holds allocated (picked
-- quantities stay counted in qty_allocated) and what was closed short.
create or replace function outbound_outstanding(l sales_order_line)
returns numeric
language sql immutable as $$
  select greatest(l.qty_ordered - l.qty_allocated - l.qty_short, 0)
$$;

-- The header status from the order's lines, allocations and delivery
-- orders: picking while a pick is under way, waiting (or back order) while
-- allocated stock waits for its pick, picked while picked goods wait for a
-- delivery order, "DO PRINT" while a delivery order waits for its proof of
-- delivery, back order while a line still waits for stock, closed when
-- nothing at all is left. p_current is kept for an order not yet released.
create or replace function outbound_order_status(p_client text, p_order_no text, p_current text)
returns text
language plpgsql stable as $$
declare
  v_back boolean;
begin
  if coalesce(p_current, '') in ('DATA ENTRY', 'CANCELLED') then
    return p_current;
  end if;
  v_back := exists (select 1 from sales_order_line l where l.client = p_client and l.order_no = p_order_no
                       and l.status <> 'CANCELLED' and l.qty_backorder > 0);
  if exists (select 1 from sales_order_allocation a where a.client = p_client and a.order_no = p_order_no
                and a.status = 'PICKING') then
    return 'PICKING';
  elsif exists (select 1 from sales_order_allocation a where a.client = p_client and a.order_no = p_order_no
                   and a.status = 'ALLOCATED') then
    return case when v_back then 'BACK ORDER' else 'WAITING' end;
  elsif exists (select 1 from sales_order_line l where l.client = p_client and l.order_no = p_order_no
                   and l.status <> 'CANCELLED' and l.qty_picked > l.qty_despatched) then
    return 'PICKED';
  elsif exists (select 1 from delivery_order d where d.client = p_client and d.order_no = p_order_no
                   and d.status not in ('CLOSED', 'CANCELLED')) then
    return 'DO PRINT';
  elsif v_back then
    return 'BACK ORDER';
  elsif exists (select 1 from sales_order_line l where l.client = p_client and l.order_no = p_order_no
                   and l.status = 'WAITING' and outbound_outstanding(l) > 0) then
    return 'WAITING';
  end if;
  return 'CLOSED';
end $$;

-- Every line's status from its own figures: back order while it waits for
-- stock, then picking, allocated, picked, "DO PRINT" (on a delivery order
-- still open) and closed; a line never released stays waiting, a cancelled
-- one cancelled. The caller holds the orders' row locks. The orders are given
-- as two arrays (client i with order i), so that the orders of a despatch
-- load are brought in step with one update. Each line's marks (its
-- allocations picking or allocated, its despatched quantity) are read once,
-- by its own key, into a materialised part that the update then reads; the
-- status is not asked in both the update's filter and its new value. Read as
-- whole orders' sets joined to the lines, a plan kept for the session (made
-- for the few lines an order has on average) walked the whole set again for
-- every line: a 2,000-line order's sync took a quarter of a second, and grew
-- with the square of its lines. Without JIT: the update's estimate over a
-- large order passed the threshold, and compiling took two seconds where the
-- update takes a few milliseconds.
create or replace function outbound_sync_lines_of(p_clients text[], p_orders text[])
returns void
language plpgsql as $$
begin
  perform outbound_sync_lines_with(p_clients, p_orders, false);
end $$;

-- The same, and with p_despatched each line's despatched quantity summed
-- again from its orders' delivery orders (cancelled ones left out; 0 for a
-- line on none) in the same write: the status follows the new quantity, and
-- a line is written once, only when its status or its quantity (as written,
-- decimals included) changes. The line's who and when change with its status
-- only, as when the quantity was written on its own.
create or replace function outbound_sync_lines_with(p_clients text[], p_orders text[], p_despatched boolean)
returns void
language plpgsql set jit = off as $$
begin
  with o as materialized (
    select distinct u.client, u.order_no from unnest(p_clients, p_orders) as u(client, order_no)),
  k as (
    select l.client, l.order_no, l.line_no, l.status, l.qty_backorder, l.qty_picked, l.qty_allocated, l.qty_short,
           f.picking, f.allocated,
           case when p_despatched then coalesce(q.qty, 0) else l.qty_despatched end as qty_despatched
      from o join sales_order_line l on l.client = o.client and l.order_no = o.order_no
     cross join lateral (
           select bool_or(a.status = 'PICKING') as picking, bool_or(a.status = 'ALLOCATED') as allocated
             from sales_order_allocation a
            where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no
              and a.status in ('PICKING', 'ALLOCATED')) f
     cross join lateral (
           select sum(x.qty) as qty
             from delivery_order d join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
            where p_despatched and d.client = l.client and d.order_no = l.order_no and x.order_line = l.line_no
              and d.status <> 'CANCELLED') q),
  x as materialized (
    select k.client, k.order_no, k.line_no, k.qty_despatched, case
             when k.status = 'CANCELLED' then 'CANCELLED'
             when k.qty_backorder > 0 then 'BACK ORDER'
             when k.picking then 'PICKING'
             when k.allocated then 'ALLOCATED'
             when k.qty_picked > k.qty_despatched then 'PICKED'
             when k.qty_despatched > 0 and exists (
                    select 1 from delivery_order d join delivery_order_line dl using (delivery_order_no)
                     where d.client = k.client and d.order_no = k.order_no and dl.order_line = k.line_no
                       and d.status not in ('CLOSED', 'CANCELLED')) then 'DO PRINT'
             when k.qty_allocated + k.qty_picked + k.qty_short = 0 and k.status = 'WAITING' then 'WAITING'
             else 'CLOSED' end as status
      from k)
  update sales_order_line l
     set status = x.status, qty_despatched = x.qty_despatched,
         updated_by = case when l.status <> x.status then (select acting_user()) else l.updated_by end,
         updated_at = case when l.status <> x.status then now() else l.updated_at end
    from x
   where l.client = x.client and l.order_no = x.order_no and l.line_no = x.line_no
     and (l.status <> x.status or l.qty_despatched::text is distinct from x.qty_despatched::text);
end $$;

-- The same for one order.
create or replace function outbound_sync_lines(p_client text, p_order_no text)
returns void
language plpgsql as $$
begin
  perform outbound_sync_lines_of(array[p_client], array[p_order_no]);
end $$;

-- Brings the lines and the header of a released order in step with its
-- allocations and delivery orders; answers the header status. An order not
-- yet released, cancelled or closed keeps its header status. The caller
-- holds the order's row lock.
create or replace function outbound_sync_order(p_client text, p_order_no text)
returns text
language plpgsql as $$
declare
  v_current text;
  v_status  text;
begin
  select h.status into v_current from sales_order_master h where h.client = p_client and h.order_no = p_order_no;
  if not found or v_current in ('DATA ENTRY', 'CANCELLED', 'CLOSED') then
    return v_current;
  end if;
  perform outbound_sync_lines(p_client, p_order_no);
  v_status := outbound_order_status(p_client, p_order_no, v_current);
  if v_status is distinct from v_current then
    update sales_order_master h set status = v_status,
           date_closed = case when v_status = 'CLOSED' then now() else h.date_closed end,
           updated_by = acting_user(), updated_at = now()
     where h.client = p_client and h.order_no = p_order_no;
  end if;
  return v_status;
end $$;

-- A pick recorded on an allocation: p_open was still to pick on it, p_picked
-- were picked. What the pick fell short of stays the line's demand: on back
-- order when the order keeps back orders, else closed short; the line's
-- allocation falls by it. Then the order's statuses follow.
create or replace function outbound_record_pick(p_allocation_id bigint, p_open numeric, p_picked numeric)
returns void
language plpgsql as $$
declare
  a     sales_order_allocation;
  v_bo  text;
  v_gap numeric := greatest(coalesce(p_open, 0) - coalesce(p_picked, 0), 0);
begin
  update sales_order_allocation x set qty_picked = x.qty_picked + coalesce(p_picked, 0), status = 'PICKED'
   where x.allocation_id = p_allocation_id
  returning x.* into a;
  if not found then
    return;
  end if;
  select h.backorder into v_bo from sales_order_master h where h.client = a.client and h.order_no = a.order_no;
  update sales_order_line l set qty_picked = l.qty_picked + coalesce(p_picked, 0),
         qty_allocated = greatest(l.qty_allocated - v_gap, 0),
         qty_backorder = l.qty_backorder + case when v_bo = 'Y' then v_gap else 0 end,
         qty_short = l.qty_short + case when v_bo = 'Y' then 0 else v_gap end,
         updated_by = acting_user(), updated_at = now()
   where l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no;
  perform outbound_sync_order(a.client, a.order_no);
end $$;

-- Whether an order may take a delivery code: none, its customer's own code,
-- one of the customer's delivery addresses or another customer of the
-- client (on a transfer, whose customer is the client, a warehouse); else
-- the refusal, in the words of the order's own check (its
-- trigger, master_reference_hold), which refuses any other code too.
create or replace function outbound_delivery_code_refusal(p_client text, p_customer text, p_code text)
returns text
language plpgsql stable as $$
begin
  if p_code is null or p_code is not distinct from p_customer
     or exists (select 1 from customer_master c where c.client = p_client and c.customer = p_code)
     or exists (select 1 from customer_delivery d
                 where d.client = p_client and d.customer = p_customer and d.delivery = p_code)
     or (p_customer is not distinct from p_client and exists (select 1 from warehouse w where w.warehouse = p_code)) then
    return null;
  end if;
  return format('Error! Delivery code %s is no customer of client %s nor an address of customer %s.', p_code,
                coalesce(p_client, ''), coalesce(p_customer, ''));
end $$;
