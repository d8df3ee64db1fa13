-- A client's inbound and outbound interface data for a date range, as the
-- inbound / outbound CSV export shows and writes it (every column as it comes).

-- Receipt lines of receipts dated in the range, of the warehouses the
-- user's group may work in.
create or replace function inbound_csv_get(p_client text, p_date_from date, p_date_to date, p_maker text default null)
returns table(client text, receipt_no text, receipt_date date, status text, supplier text, client_po_no text,
              line_no integer, item_no text, pallet_no text, uom text, qty numeric, lot_no text, expiry_date date)
language sql stable as $$
  select r.client, r.receipt_no, r.receipt_date, r.status, r.supplier, r.client_po_no,
         d.line_no, d.item_no, pallet_shown(d.pallet_no), d.input_uom, d.qty, d.lot_no, d.expiry_date
    from receipt_master r
    join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no
   where r.client = clean_key(p_client)
     and (select client_refusal(clean_key(p_client))) is null
     and r.receipt_date between coalesce(p_date_from, r.receipt_date) and coalesce(p_date_to, r.receipt_date)
     and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
   order by r.receipt_date, r.receipt_no, d.line_no
$$;

-- Sales order lines of orders dated in the range, of the warehouses the
-- group may work in.
create or replace function outbound_csv_get(p_client text, p_date_from date, p_date_to date, p_maker text default null)
returns table(client text, order_no text, order_date date, delivery_date date, status text, customer text,
              line_no integer, item_no text, uom text, qty_ordered numeric, qty_picked numeric, qty_despatched numeric)
language sql stable as $$
  select m.client, m.order_no, m.order_date, m.delivery_date, m.status, m.customer,
         l.line_no, l.item_no, l.uom, l.qty_ordered, l.qty_picked, l.qty_despatched
    from sales_order_master m
    join sales_order_line l on l.client = m.client and l.order_no = m.order_no
   where m.client = clean_key(p_client)
     and (select client_refusal(clean_key(p_client))) is null
     and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
     and m.order_date between coalesce(p_date_from, m.order_date) and coalesce(p_date_to, m.order_date)
   order by m.order_date, m.order_no, l.line_no
$$;
