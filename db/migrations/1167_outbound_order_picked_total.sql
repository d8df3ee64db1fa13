-- What each sales order picked, as the packing screens' order list shows it:
-- per line not cancelled what its allocations picked and what the line
-- picked beyond them, added up over the order (null: no line counts). Kept
-- by the statement triggers of lines and allocations in
-- db/procedures/outbound/00_picked_mark.sql, which compute an order's row
-- again, whole, after every statement that changes what it adds up. An
-- order without a row is added up from its rows when read; a row is the
-- order's figure as those rows give it.
create table if not exists sales_order_picked_total (
  client    text not null,
  order_no  text not null,
  qty       numeric,
  primary key (client, order_no)
);
insert into sales_order_picked_total (client, order_no, qty)
select h.client, h.order_no,
       (select sum(coalesce(a.picked, 0) + greatest(l.qty_picked - coalesce(a.held, 0), 0))
          from sales_order_line l
          left join (select z.line_no, sum(z.qty_picked) filter (where z.qty_picked > 0) as picked,
                            sum(z.qty_picked) as held
                       from sales_order_allocation z
                      where z.client = h.client and z.order_no = h.order_no
                      group by z.line_no) a on a.line_no = l.line_no
         where l.client = h.client and l.order_no = h.order_no and l.status <> 'CANCELLED'
           and (a.picked is not null or l.qty_picked > coalesce(a.held, 0)))
  from sales_order_master h
on conflict (client, order_no) do nothing;
