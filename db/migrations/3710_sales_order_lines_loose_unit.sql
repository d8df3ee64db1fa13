-- An order line keeps its quantity in the item's loose unit: qty_ordered,
-- with uom that loose unit, the unit it was typed in in input_uom. A
-- transfer order's line kept its typed unit in uom beside a loose quantity
-- (5 cartons of 6 stored as 30 "CTN"), so the sums that convert qty_ordered
-- by its uom (the stock figures' sales to allocate, a zone's transfer needs,
-- the console's and the order query's totals) counted it six times over; and
-- a line stored with its quantity in another unit (30 of uom "CTN") was
-- released as 30 loose units. Each such line now names its loose unit: a
-- quantity that is already loose (its typed quantity times its unit) keeps
-- its number, any other is converted to loose units and kept as typed in
-- input_uom and input_qty. A unit the item does not know is left alone.
do $$
begin
  -- A new database has no lines, and its helpers come with the procedures.
  if to_regprocedure('uom_factor(text,text,text)') is null then
    return;
  end if;
  execute $q$
    with l as (
      select l.client, l.order_no, l.line_no, l.uom, l.qty_ordered, l.input_uom, l.input_qty,
             uom_factor(l.client, l.item_no, l.uom) as factor,
             (select u.uom from product_uom u
               where u.client = l.client and u.item_no = l.item_no and u.packing = u.uom
               order by u.seq_no desc nulls last limit 1) as loose
        from sales_order_line l),
    w as (
      select l.*, (l.input_uom = l.uom and l.input_qty * l.factor = l.qty_ordered) as already_loose
        from l
       where l.loose is not null and l.factor is not null and l.uom is distinct from l.loose)
    update sales_order_line s
       set uom = w.loose,
           qty_ordered = case when w.already_loose then s.qty_ordered else s.qty_ordered * w.factor end,
           input_uom = case when w.already_loose then s.input_uom else w.uom end,
           input_qty = case when w.already_loose then s.input_qty else s.qty_ordered end,
           updated_at = now()
      from w
     where s.client = w.client and s.order_no = w.order_no and s.line_no = w.line_no
  $q$;
end $$;
