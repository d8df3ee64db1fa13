-- The data of the shipped stock report: the stock of a client (or every
-- client the acting user may work on) by warehouse and location, pallet IDs
-- as screens show them. Free stock leaves out what an open count freezes
-- (stock_frozen, joined set-based).
create or replace function rpt_stock_by_location(p_client text default null, p_warehouse text default null)
returns table(warehouse text, location text, pallet_id text, client text, item_no text, description text,
              lot_no text, expiry_date date, grade text, stock_status text, uom text, qty numeric,
              qty_reserved numeric, qty_available numeric)
language sql stable as $$
  select s.warehouse, coalesce(s.location, ''),
         pallet_shown(s.pallet_no),
         s.client, s.item_no, p.description, s.lot_no, s.expiry_date, s.grade, s.stock_status, s.packing, s.qty,
         s.qty_reserved, case when s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id) then s.qty - s.qty_reserved else 0 end
    from stock s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
   where s.qty <> 0
     and (trim(coalesce(p_client, '')) in ('', 'ALL', 'ALL CLIENTS') or s.client = upper(trim(p_client)))
     and s.client in (select ac from acting_clients() ac)
     and (trim(coalesce(p_warehouse, '')) in ('', 'ALL') or s.warehouse = upper(trim(p_warehouse)))
   order by s.warehouse, s.location, s.pallet_no, s.item_no
$$;
