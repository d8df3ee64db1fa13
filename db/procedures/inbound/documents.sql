-- Reads of the documents a receipt refers to (purchase orders, shipments,
-- pending sales orders) and the receipt's label rows.

create or replace function get_pending_so(p_client text, p_customer text)
returns table("Order_No" text, order_date date)
language sql stable as $$
  select s.order_no, s.order_date from sales_order_master s
  where s.client = p_client and s.customer = upper(trim(p_customer)) and s.status = 'PENDING'
  order by s.order_no
$$;

-- The purchase order's lines of the item (of one owner when given): one row
-- per owner with its price and the quantity still to come.
create or replace function get_poline_qty(p_client text, p_po_no text, p_item text, p_owner text default null)
returns table("Owner" text, "Currency" text, unit_cost numeric, qty_outstanding numeric, uom text)
language sql stable as $$
  select l.owner, min(l.currency), min(l.unit_cost), sum(l.qty_ordered - l.qty_received), min(l.uom)
  from purchase_order_line l
  where l.client = p_client and l.po_no = upper(trim(p_po_no)) and l.item_no = upper(trim(p_item))
    and (coalesce(trim(p_owner), '') = '' or l.owner = upper(trim(p_owner)))
  group by l.owner
  order by l.owner
$$;

-- "PURCHASE" lookup: p1 client, p2 order pattern, p3 status.
create or replace function popup_purchase_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(po_no text, supplier text, po_date text, status text)
language sql stable as $$
  select o.po_no, o.supplier, to_char(o.po_date, 'YYYY-MM-DD'), o.status from purchase_order o
  where o.client = p1 and o.po_no ilike inbound_pattern(p2)
    and (coalesce(trim(p3), '') = '' or o.status = upper(trim(p3)))
  order by o.po_no
$$;

create or replace function shipment_no_get(p_direction text, p_status text default null, p_client text default null)
returns table(shipment_no text)
language sql stable as $$
  select s.shipment_no from shipment_master s
  where s.direction = upper(trim(p_direction)) and s.client = p_client
    and (coalesce(trim(p_status), '') = '' or s.status <> upper(trim(p_status)))
  order by s.shipment_no
$$;

create or replace function tms_shipment_master_get(p_client text, p_direction text, p_shipment_no text)
returns table(shipment_no text, awb_no text, hawb_no text, bl_no text, eta date, vessel_flight text,
              "Remarks" text, "Supplier" text, status text, "ETD" date)
language sql stable as $$
  select s.shipment_no, s.awb_no, s.hawb_no, s.bl_no, s.eta, s.vessel_flight, s.remarks, s.supplier, s.status, s.etd
  from shipment_master s
  where s.client = p_client and s.direction = upper(trim(p_direction)) and s.shipment_no = trim(p_shipment_no)
$$;

create or replace function tms_shipment_container_get(p_client text, p_direction text, p_shipment_no text default null)
returns table("Container_No" text)
language sql stable as $$
  select c.container_no from shipment_container c
  where c.client = p_client and c.direction = upper(trim(p_direction))
    and (coalesce(trim(p_shipment_no), '') = '' or c.shipment_no = trim(p_shipment_no))
  order by c.container_no
$$;

-- Label rows of a receipt: one per pallet (or per line of the pallet when a
-- line is named). "Label" is the printable text; the other columns are the
-- label file's fields. Pallets are shown without their suffix.
create or replace function barcode_receipt_get(p_client text, p_receipt_no text, p_line_no text default null)
returns table(pallet text, item_no text, description text, qty numeric, uom text, grade text, lot_no text,
              expiry_date text, receipt_no text, "Label" text)
language sql stable as $$
  select left(d.pallet_no, -1), d.item_no, p.description, d.input_qty, d.input_uom, d.grade,
         coalesce(d.lot_no, ''), coalesce(to_char(d.expiry_date, 'DD/MM/YYYY'), ''), d.receipt_no,
         format('%s %s %s %s', left(d.pallet_no, -1), d.item_no, d.input_qty, d.input_uom)
  from receipt_detail d
  left join product_master p on p.client = d.client and p.item_no = d.item_no
  where d.client = p_client and d.receipt_no = upper(trim(p_receipt_no))
    and (coalesce(trim(p_line_no), '') = '' or d.line_no::text = trim(p_line_no))
  order by d.line_no
$$;
