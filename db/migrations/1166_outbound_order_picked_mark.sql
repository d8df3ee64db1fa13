-- Whether a sales order picked something: one of its lines picked more than
-- nothing (qty_picked > 0) or one of its allocations picked any quantity
-- (qty_picked <> 0). Kept by the triggers of db/procedures/outbound/00_picked_mark.sql
-- on every write of lines and allocations. The packing screens' order list
-- reads the open orders that picked something by the index below, without
-- looking at the customer's other open orders.
alter table sales_order_master add column if not exists has_picks boolean not null default false;
update sales_order_master h set has_picks = true
 where not h.has_picks
   and (exists (select 1 from sales_order_line x where x.client = h.client and x.order_no = h.order_no and x.qty_picked > 0)
        or exists (select 1 from sales_order_allocation y
                    where y.client = h.client and y.order_no = h.order_no and y.qty_picked <> 0));
create index if not exists sales_order_master_open_picked_idx on sales_order_master (client, customer, order_no)
  where has_picks and status not in ('CLOSED', 'CANCELLED');
