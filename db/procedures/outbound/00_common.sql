-- Helpers of the sales order procedures (not call names).

-- Statuses in which an order may still be released (allocated).
create or replace function outbound_releasable(p_status text)
returns boolean
language sql immutable as $$
  select coalesce(p_status, '') in ('DATA ENTRY', 'WAITING', 'BACKORDER', 'BACK ORDER', 'SCHEDULED')
$$;

-- The item's loose unit (the packing that is its own unit), null when the
-- item keeps no units.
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

-- The stock records a line may take (every line of the order when no line
-- is named), free quantity first computed on the record: available stock of
-- the order's warehouse that matches every attribute the line names, in a
-- location that is neither held nor a non-pick place. Rotation order within
-- the line: earliest expiry, then oldest receipt.
create or replace function outbound_line_candidates(p_client text, p_order_no text, p_line_no integer default null)
returns table(line_no integer, stock_id bigint, free numeric, rotation bigint)
language sql stable as $$
  select l.line_no, s.stock_id, s.qty - s.qty_reserved,
         row_number() over (partition by l.line_no
                            order by s.expiry_date nulls last, coalesce(s.receipt_date, s.received_at::date),
                                     s.received_at, s.stock_id)
    from sales_order_line l
    join sales_order_master h on h.client = l.client and h.order_no = l.order_no
    join stock s on s.client = l.client and s.item_no = l.item_no
    left join location loc on loc.warehouse = s.warehouse and loc.location = s.location
    left join zone z on z.warehouse = loc.warehouse and z.zone = loc.zone
   where l.client = p_client and l.order_no = p_order_no and (p_line_no is null or l.line_no = p_line_no)
     and s.stock_status = 'AVAIL'
     and coalesce(loc.pick_hold, 'N') <> 'Y' and coalesce(loc.status, 'AVAIL') = 'AVAIL'
     and coalesce(z.zone_type, '') <> 'NONPICK'
     and (h.warehouse is null or s.warehouse = h.warehouse)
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
     and (l.custom_lot is null or s.custom_lot = l.custom_lot)
     and (l.ppq_packing is null or s.ppq_packing = l.ppq_packing)
     and (l.origin_country is null or s.country = l.origin_country)
     and (l.pallet_no is null or s.pallet_no = l.pallet_no)
     and (l.location is null or s.location = l.location)
     and s.qty > s.qty_reserved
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

-- The header status after allocation: back order while a line waits for
-- stock, closed when nothing at all is left to pick, else waiting for picks.
create or replace function outbound_order_status(p_client text, p_order_no text, p_current text)
returns text
language sql stable as $$
  select case
    when exists (select 1 from sales_order_line l where l.client = p_client and l.order_no = p_order_no
                    and l.status <> 'CANCELLED' and l.qty_backorder > 0) then 'BACKORDER'
    when exists (select 1 from sales_order_allocation a where a.client = p_client and a.order_no = p_order_no
                    and a.status in ('PICKING', 'PICKED')) then p_current
    when exists (select 1 from sales_order_allocation a where a.client = p_client and a.order_no = p_order_no
                    and a.status = 'ALLOCATED') then 'WAITING'
    else 'CLOSED' end
$$;
