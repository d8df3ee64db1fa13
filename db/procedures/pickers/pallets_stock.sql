-- Stock figures and pallets.

-- The stock figures of a client's item under the given criteria (an empty
-- criterion matches everything). Quantities are in the item's loose unit.
-- Available stock is stock "AVAIL" in a place it may be picked from (no
-- held location, no non-pick zone) and not frozen by an open stock count:
-- what a sales order release may take and a delivery order may carry.
-- Non-pick is the rest of the stock "AVAIL" (held or non-pick places, and
-- frozen records). qty_reserved is what allocations hold of available
-- stock; qty_sales what open sales order lines still ask for beyond their
-- allocations (an open line counts under the criteria it names or leaves
-- blank), so available less sales less reserved is the free quantity an
-- order line may still ask for.
-- On order (qoo) is what released purchase orders (header WAITING) of the
-- client's item still await (ordered with the whole quantity less received, in the line's
-- unit converted to the loose unit; a line in a unit the item lacks counts
-- none), less what waiting lines of open receipts of the same order already
-- carry of the item (counted as receiving); a purchase order names no
-- warehouse, so it counts whatever warehouse is asked. Receiving (qty_rcvg)
-- is what is not yet confirmed into stock: lines of open receipts of the
-- warehouse not yet checked in (WAITING, quantity in the loose unit) and
-- stock checked in and not yet put away (RECEIVING). A purchase order or
-- receipt line counts under the criteria it names or leaves blank.
-- The packing criterion is the prepack packing a line names, as a release
-- matches it; the customer is the stock's owner (an order's customer is not
-- sent: a release takes the client's stock whoever holds it).
-- pickers_item_stock is the step other procedures take (grants.sql: no call
-- name; its callers check the client); the call name compute_item_stock2
-- answers nothing for a client the acting user may not work on and, with no
-- warehouse named, counts only the warehouses the user's group may work in
-- (p_warehouses: those, null for every one).
drop function if exists pickers_item_stock(text, text, text, text, text, text, text, text, text, text, text, text);
create or replace function pickers_item_stock(p_client text, p_item text, p_grade text default null,
                                               p_lot_no text default null, p_batch_no text default null,
                                               p_size text default null, p_color text default null,
                                               p_class text default null, p_customer text default null,
                                               p_supplier text default null, p_packing text default null,
                                               p_warehouse text default null, p_warehouses text[] default null)
returns table(qoh numeric, qty_avail numeric, qty_sales numeric, qty_reserved numeric, qoo numeric,
              qty_picking numeric, qty_picked numeric, qty_rcvg numeric, qty_non_pick numeric,
              qty_replenish numeric)
language sql stable as $$
  with s as (
    select s.qty, s.qty_reserved, s.stock_status,
           (lc.pick_hold = 'Y' or lc.status <> 'AVAIL' or z.zone_type = 'NONPICK'
            or (s.stock_status = 'AVAIL' and exists (select 1 from stock_frozen f where f.stock_id = s.stock_id))) as non_pick
    from stock s
    left join location lc on lc.warehouse = s.warehouse and lc.location = s.location
    left join zone z on z.warehouse = lc.warehouse and z.zone = lc.zone
    where s.client = p_client and s.item_no = p_item
      and (p_grade is null or s.grade = p_grade)
      and (p_lot_no is null or s.lot_no = p_lot_no)
      and (p_batch_no is null or s.batch_no = p_batch_no)
      and (p_size is null or s.item_size = p_size)
      and (p_color is null or s.item_color = p_color)
      and (p_class is null or s.item_class = p_class)
      and (p_customer is null or s.customer = p_customer)
      and (p_supplier is null or s.supplier = p_supplier)
      and (p_packing is null or s.ppq_packing = p_packing)
      and (p_warehouse is null or s.warehouse = p_warehouse)
      and (p_warehouses is null or s.warehouse = any(p_warehouses))
  )
  select coalesce(sum(s.qty) filter (where s.stock_status <> 'RECEIVING'), 0),
         coalesce(sum(s.qty) filter (where s.stock_status = 'AVAIL' and not coalesce(s.non_pick, false)), 0),
         (select coalesce(sum(greatest(l.qty_ordered * uom_factor(l.client, l.item_no, l.uom) - l.qty_allocated
                                        - l.qty_short, 0)), 0)
            from sales_order_line l
            join sales_order_master h on h.client = l.client and h.order_no = l.order_no
           where l.client = p_client and l.item_no = p_item
             and l.status in ('WAITING', 'BACK ORDER')
             and h.status not in ('CLOSED', 'CANCELLED')
             and (p_grade is null or l.grade is null or l.grade = p_grade)
             and (p_lot_no is null or l.lot_no is null or l.lot_no = p_lot_no)
             and (p_batch_no is null or l.batch_no is null or l.batch_no = p_batch_no)
             and (p_size is null or l.item_size is null or l.item_size = p_size)
             and (p_color is null or l.item_color is null or l.item_color = p_color)
             and (p_class is null or l.item_class is null or l.item_class = p_class)
             and (p_supplier is null or l.supplier is null or l.supplier = p_supplier)
             and (p_warehouse is null or h.warehouse is null or h.warehouse = p_warehouse)
             and (p_warehouses is null or h.warehouse is null or h.warehouse = any(p_warehouses))),
         coalesce(sum(s.qty_reserved) filter (where s.stock_status = 'AVAIL' and not coalesce(s.non_pick, false)), 0),
         -- on order: the released orders' lines the item inquiry counts too
         (select coalesce(sum(o.qty), 0)
            from purchase_order_on_order(p_client, p_item) o
           where (p_grade is null or o.grade is null or o.grade = p_grade)
             and (p_lot_no is null or o.lot_no is null or o.lot_no = p_lot_no)
             and (p_batch_no is null or o.batch_no is null or o.batch_no = p_batch_no)
             and (p_size is null or o.item_size is null or o.item_size = p_size)
             and (p_color is null or o.item_color is null or o.item_color = p_color)
             and (p_class is null or o.item_class is null or o.item_class = p_class)
             and (p_customer is null or o.owner is null or o.owner = p_customer)
             and (p_supplier is null or o.supplier is null or o.supplier = p_supplier)),
         coalesce(sum(s.qty) filter (where s.stock_status = 'PICKING'), 0),
         coalesce(sum(s.qty) filter (where s.stock_status = 'PICKED'), 0),
         coalesce(sum(s.qty) filter (where s.stock_status = 'RECEIVING'), 0)
         + (select coalesce(sum(d.qty), 0)
              from receipt_detail d
              join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
             where d.client = p_client and d.item_no = p_item and d.status = 'WAITING'
               and r.status not in ('CLOSED', 'CANCELLED')
               and (p_grade is null or d.grade is null or d.grade = p_grade)
               and (p_lot_no is null or d.lot_no is null or d.lot_no = p_lot_no)
               and (p_batch_no is null or d.batch_no is null or d.batch_no = p_batch_no)
               and (p_size is null or d.item_size is null or d.item_size = p_size)
               and (p_color is null or d.item_color is null or d.item_color = p_color)
               and (p_class is null or d.item_class is null or d.item_class = p_class)
               and (p_customer is null or d.owner is null or d.owner = p_customer)
               and (p_supplier is null or d.supplier is null or d.supplier = p_supplier)
               and (p_packing is null or d.ppq_packing is null or d.ppq_packing = p_packing)
               and (p_warehouse is null or r.warehouse is null or r.warehouse = p_warehouse)
               and (p_warehouses is null or r.warehouse is null or r.warehouse = any(p_warehouses))),
         coalesce(sum(s.qty) filter (where s.stock_status = 'AVAIL' and coalesce(s.non_pick, false)), 0),
         coalesce(sum(s.qty) filter (where s.stock_status = 'REPLENISH'), 0)
  from s
  having exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item)
$$;

-- The figures come with the item's loose unit (uom), which every figure is
-- counted in and shown to the places of.
drop function if exists compute_item_stock2(text, text, text, text, text, text, text, text, text, text, text, text);
create or replace function compute_item_stock2(p_client text, p_item text, p_grade text default null,
                                               p_lot_no text default null, p_batch_no text default null,
                                               p_size text default null, p_color text default null,
                                               p_class text default null, p_customer text default null,
                                               p_supplier text default null, p_packing text default null,
                                               p_warehouse text default null)
returns table(qoh numeric, qty_avail numeric, qty_sales numeric, qty_reserved numeric, qoo numeric,
              qty_picking numeric, qty_picked numeric, qty_rcvg numeric, qty_non_pick numeric,
              qty_replenish numeric, uom text)
language sql stable as $$
  select f.*, (select u.uom from product_uom u
                where u.client = p_client and u.item_no = p_item and u.packing = u.uom
                order by u.seq_no desc nulls last limit 1)
    from acting_row_scope() a,
         pickers_item_stock(p_client, p_item, p_grade, p_lot_no, p_batch_no, p_size, p_color, p_class,
                            p_customer, p_supplier, p_packing, p_warehouse,
                            case when not coalesce(a.every_warehouse, true)
                                 then array(select aw from acting_warehouses() aw) end) f
   where (select client_refusal(clean_key(p_client))) is null
$$;

-- The locations where a pallet (stored ID, with its suffix) has stock; a
-- pallet without stock lines answers the location on its pallet record, else
-- the location its waiting receipt lines carry. A pallet of a client the
-- acting user may not work on answers as no pallet does: no row. "SQLstatus" 100 says the
-- pallet stands there (the location to take as it is), 0 that it is only
-- assigned there (the clerk may move it).
create or replace function get_exist_pallet_location(p_warehouse text, p_pallet_no text)
returns table(location text, "SQLstatus" integer, sqlmsg text)
language plpgsql stable as $$
declare
  v_pallet text := coalesce(pallet_id(p_pallet_no), p_pallet_no);
begin
  -- Where its stock stands; the pallet's own location only when it holds
  -- no stock in the warehouse (read only then: a pallet in stock, the usual
  -- case, is answered by its stock alone).
  return query
    select distinct s.location, 100, 'Pallet is stored at location'::text from stock s
     where s.warehouse = p_warehouse and s.pallet_no = v_pallet and s.location is not null and s.qty > 0
       and exists (select from acting_clients(s.client) ac)
     order by 1;
  if found then
    return;
  end if;
  return query
    select distinct p.location, 100, 'Pallet is stored at location'::text from pallet p
     where p.warehouse = p_warehouse and p.pallet_no = v_pallet and p.location is not null
       and (p.client is null or exists (select from acting_clients(p.client) ac))
       and not exists (select 1 from stock s where s.warehouse = p_warehouse and s.pallet_no = v_pallet and s.qty > 0)
     order by 1;
  if found then
    return;
  end if;
  if to_regclass('public.receipt_detail') is not null then
    return query execute
      'select min(d.location), 0, ''Pallet has been assigned to putaway location''::text
         from receipt_detail d join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
        where r.warehouse = $1 and d.pallet_no = $2 and d.status = ''WAITING'' and d.location is not null
          and exists (select from acting_clients(d.client) ac)
       having count(*) > 0'
      using p_warehouse, v_pallet;
  end if;
end $$;

-- Pallets in stock (IDs shown without their check suffix), of the clients
-- the user's group may see, in the warehouse given or, with none, in every
-- warehouse the group may work in.
create or replace function get_matching_pallet(p_warehouse text, p_pallet text default null)
returns table(pallet text, location text, client text, status text, qty numeric)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
declare
  -- The group's item limits, read once: a pallet holding an item it may not
  -- work with is none of its pallets.
  v_scope record := acting_item_scope();
  v_every_item boolean := coalesce(v_scope.every_brand and v_scope.every_product_group, false);
begin
  -- (One plan kept for every pattern: planning it again for each pattern
  -- would cost more than reading the pallets.)
  return query
  select pallet_shown(p.pallet_no), p.location, p.client, p.status,
         (select sum(s.qty) from stock s where s.pallet_no = p.pallet_no)
  from pallet p
  where (p_warehouse is null or p.warehouse = p_warehouse)
    and (coalesce(trim(p.warehouse), '') = '' or p.warehouse in (select aw from acting_warehouses() aw))
    and pallet_shown(p.pallet_no) ilike pickers_pattern(p_pallet)
    and (p.client is null or exists (select from acting_clients(p.client) ac))
    and exists (select 1 from stock s where s.pallet_no = p.pallet_no and s.qty > 0)
    and (v_every_item
         or not exists (select 1 from stock s join product_master m on m.client = s.client and m.item_no = s.item_no
                         where s.pallet_no = p.pallet_no
                           and not item_access_open(v_scope.user_group, v_scope.every_brand, v_scope.every_product_group,
                                                    m.brand, m.product_group)))
  order by p.pallet_no
  limit 500;
end $$;

-- Pallets that no longer hold stock, of the clients the user's group may
-- see and the warehouses it may work in.
create or replace function get_history_pallet(p_warehouse text, p_pallet text default null)
returns table(pallet text, location text, client text, status text, updated_at timestamptz)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
  -- (One plan kept for every pattern: planning it again for each pattern
  -- would cost more than reading the pallets.)
  return query
  select pallet_shown(p.pallet_no), p.location, p.client, p.status, coalesce(p.updated_at, p.created_at)
  from pallet p
  where (p_warehouse is null or p.warehouse = p_warehouse)
    and (coalesce(trim(p.warehouse), '') = '' or p.warehouse in (select aw from acting_warehouses() aw))
    and pallet_shown(p.pallet_no) ilike pickers_pattern(p_pallet)
    and (p.client is null or exists (select from acting_clients(p.client) ac))
    and not exists (select 1 from stock s where s.pallet_no = p.pallet_no and s.qty > 0)
  order by p.pallet_no
  limit 500;
end $$;
