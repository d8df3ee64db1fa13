-- What each sales order line has picked, split by the attributes of the
-- stock it was picked from (migration 1160), each quantity with its item's
-- loose unit: the one relation item_loose_unit (migration 4100) joined by
-- client and item, where each row looked its unit up again.
create or replace view shipment_picked_unit as
  select x.client, x.order_no, x.line_no, x.item_no, lu.uom, x.item_size, x.item_color, x.item_class, x.grade,
         x.batch, x.lot, x.custom_lot, x.expiry, x.prod_date, x.supplier, x.qty
    from (select l.client, l.order_no, l.line_no, l.item_no,
                 s.item_size, s.item_color, s.item_class, s.grade, s.batch_no as batch, s.lot_no as lot, s.custom_lot,
                 s.expiry_date as expiry, s.production_date as prod_date, s.supplier, sum(a.qty_picked) as qty
            from sales_order_allocation a
            join sales_order_line l on l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no
            join stock s on s.stock_id = a.stock_id
           where a.qty_picked > 0 and l.status <> 'CANCELLED'
           group by l.client, l.order_no, l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade,
                    s.batch_no, s.lot_no, s.custom_lot, s.expiry_date, s.production_date, s.supplier
          union all
          select l.client, l.order_no, l.line_no, l.item_no,
                 l.item_size, l.item_color, l.item_class, l.grade, l.batch_no, l.lot_no, l.custom_lot, l.expiry_date,
                 l.production_date, l.supplier,
                 l.qty_picked - coalesce((select sum(a.qty_picked) from sales_order_allocation a
                                           where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no), 0)
            from sales_order_line l
           where l.status <> 'CANCELLED'
             and l.qty_picked > coalesce((select sum(a.qty_picked) from sales_order_allocation a
                                           where a.client = l.client and a.order_no = l.order_no and a.line_no = l.line_no), 0)) x
    left join item_loose_unit lu on lu.client = x.client and lu.item_no = x.item_no;
