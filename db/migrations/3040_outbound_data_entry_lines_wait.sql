-- The lines of an order in data entry wait for its release, as if it had
-- never been released. Orders taken back to data entry (a release taken
-- back, an order reactivated, its picks returned) kept what their release
-- had closed short or put on back order, and migration 2985 made such lines
-- stored "OPEN" CLOSED: a release passes closed lines and takes only what a
-- line still waits for (ordered less allocated less closed short), so those
-- orders could not be released again, or only in part. Such a line waits
-- again with nothing allocated, on back order or short. Lines with something
-- picked or despatched, or with stock allocated to them (a cross-dock
-- receipt allocates to an order in data entry), and cancelled lines are
-- left as they are.
update sales_order_line l set status = 'WAITING', qty_allocated = 0, qty_backorder = 0, qty_short = 0,
       updated_at = now()
  from sales_order_master h
 where h.client = l.client and h.order_no = l.order_no and h.status = 'DATA ENTRY'
   and l.status <> 'CANCELLED'
   and (l.status <> 'WAITING' or l.qty_allocated <> 0 or l.qty_backorder <> 0 or l.qty_short <> 0)
   and l.qty_picked = 0 and l.qty_despatched = 0
   and not exists (select 1 from sales_order_allocation a
                    where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no
                      and a.status in ('ALLOCATED', 'PICKING'));
