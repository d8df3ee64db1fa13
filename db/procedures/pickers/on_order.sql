-- What an item has on order: the one rule that the stock figures
-- (pickers_item_stock: Sales Order Entry's Stock page, Stock Query, the
-- transfer screens) and the item inquiry's ON ORDER bucket and its drill-down
-- read, as a relation each joins. One row per line of a released purchase
-- order (status WAITING; one in DATA ENTRY orders nothing yet) that is not
-- closed or cancelled, with what it still awaits in the item's loose units:
-- its ordered quantity and whole quantity (each times its own unit's factor,
-- never converted into the line's unit and back), less what it received,
-- less what waiting lines of receipts for that order already bring (those
-- count as receiving), taken from the order's lines of the item in line
-- order as a check-in receives them (inbound_po_receive). The received
-- quantity is kept as a fraction of the line's unit, so the loose figure is
-- rounded to six places: whole again, never 49.99999999999999999998. A
-- line in a unit the item does not know awaits nothing.
create or replace function purchase_order_on_order(p_client text, p_item text)
returns table(po_no text, line_no integer, grade text, lot_no text, batch_no text, item_size text,
              item_color text, item_class text, owner text, supplier text, qty numeric)
language sql stable as $$
  select a.po_no, a.line_no, a.grade, a.lot_no, a.batch_no, a.item_size, a.item_color, a.item_class, a.owner,
         a.supplier,
         a.awaited - least(greatest(coalesce(w.qty, 0) - (a.through_line - a.awaited), 0), a.awaited)
    from (select pl.po_no, pl.line_no, pl.grade, pl.lot_no, pl.batch_no, pl.item_size, pl.item_color,
                 pl.item_class, pl.owner, po.supplier, x.awaited,
                 sum(x.awaited) over (partition by pl.po_no order by pl.line_no) as through_line
            from purchase_order_line pl
            join purchase_order po on po.client = pl.client and po.po_no = pl.po_no
           cross join lateral (
             select greatest(trim_scale(round(
                      (pl.qty_ordered - coalesce(pl.qty_received, 0)) * uom_factor(pl.client, pl.item_no, pl.uom)
                      + coalesce(pl.whole_qty * uom_factor(pl.client, pl.item_no, pl.whole_uom), 0), 6)), 0)
                    as awaited) x
           where pl.client = p_client and pl.item_no = p_item and po.status = 'WAITING'
             and coalesce(pl.status, '') not in ('CLOSED', 'CANCELLED', 'COMPLETED')
             and x.awaited is not null) a
    left join (select d.client_po_no, sum(d.qty) as qty
                 from receipt_detail d
                 join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
                where d.client = p_client and d.item_no = p_item and d.status = 'WAITING'
                  and r.status not in ('CLOSED', 'CANCELLED') and d.client_po_no is not null
                group by d.client_po_no) w on w.client_po_no = a.po_no
$$;
