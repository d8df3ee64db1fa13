-- Sales orders and their lines carry the status words their readers know: a
-- back-ordered order or line is "BACK ORDER" (one word, "BACKORDER", was
-- written before and left such orders out of the order charts, their colour
-- and their change mask), and a line waiting for its release is "WAITING" (an
-- inter-warehouse order's new line, a reactivated order's lines and a
-- released order taken back were written "OPEN", which no reader knows: such
-- a line could not be removed and was not counted as waiting). A line inserted
-- without a status starts as a new one: waiting.
alter table sales_order_line alter column status set default 'WAITING';

update sales_order_master set status = 'BACK ORDER' where status = 'BACKORDER';

-- A line stored as "OPEN" takes the status its figures give it, as the
-- order's sync gives it; a line of an order in data entry (a release taken
-- back, an order reactivated) waits for the order's release, as the code
-- writes it (migration 3040 mends the lines this closed before it said so).
update sales_order_line l set status = case
         when exists (select 1 from sales_order_master h where h.client = l.client and h.order_no = l.order_no
                         and h.status = 'DATA ENTRY') then 'WAITING'
         when l.qty_backorder > 0 then 'BACK ORDER'
         when exists (select 1 from sales_order_allocation a where a.client = l.client and a.order_no = l.order_no
                         and a.line_no = l.line_no and a.status = 'PICKING') then 'PICKING'
         when exists (select 1 from sales_order_allocation a where a.client = l.client and a.order_no = l.order_no
                         and a.line_no = l.line_no and a.status = 'ALLOCATED') then 'ALLOCATED'
         when l.qty_picked > l.qty_despatched then 'PICKED'
         when l.qty_despatched > 0 and exists (
                select 1 from delivery_order d join delivery_order_line dl using (delivery_order_no)
                 where d.client = l.client and d.order_no = l.order_no and dl.order_line = l.line_no
                   and d.status not in ('CLOSED', 'CANCELLED')) then 'DO PRINT'
         when l.qty_allocated + l.qty_picked + l.qty_short + l.qty_despatched = 0 then 'WAITING'
         else 'CLOSED' end
 where l.status in ('BACKORDER', 'OPEN');
