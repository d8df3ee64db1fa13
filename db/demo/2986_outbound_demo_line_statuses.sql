-- The demo's order lines are inserted with their figures (picked, despatched)
-- and no status: each line that starts as waiting but carries figures takes
-- the status its figures give it, by the orders' own sync. Runs after every
-- demo file that adds order lines.
do $$
declare v_clients text[]; v_orders text[];
begin
  select array_agg(o.client), array_agg(o.order_no) into v_clients, v_orders
    from (select distinct l.client, l.order_no
            from sales_order_line l
           where l.status = 'WAITING' and l.qty_allocated + l.qty_picked + l.qty_despatched + l.qty_short > 0) o;
  if v_clients is not null then
    perform outbound_sync_lines_of(v_clients, v_orders);
  end if;
end $$;
