-- The reservation on pallet A0000000020 (0200_pickers.sql) is what holds it:
-- the demo loaded it with 120 reserved that no allocation held, so its free
-- stock was 120 short and no order, task or inquiry explained them. The
-- record holds the open allocations on it and the open tasks that took it
-- without an allocation (WO-KPI-DEMO2's relocation, 3711); after that, only
-- a release, a task or a pick changes it.
with held as (
  select s.stock_id,
         coalesce((select sum(a.qty - a.qty_picked) from sales_order_allocation a
                    where a.stock_id = s.stock_id and a.status in ('ALLOCATED', 'PICKING')), 0)
       + coalesce((select sum(t.qty) from works_order_task t
                    where t.stock_id = s.stock_id and t.status = 'OPEN' and t.allocation_id is null), 0) as qty
    from stock s
   where s.pallet_no = 'A0000000020' and s.client = 'ACME' and s.item_no = 'CEREAL-500')
update stock s set qty_reserved = least(h.qty, s.qty)
  from held h
 where s.stock_id = h.stock_id and s.qty_reserved <> least(h.qty, s.qty);
