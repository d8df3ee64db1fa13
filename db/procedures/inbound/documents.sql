-- Reads of the documents a receipt refers to (purchase orders, shipments,
-- pending sales orders) and the receipt's label rows.

create or replace function get_pending_so(p_client text, p_customer text)
returns table("Order_No" text, order_date date)
language sql stable as $$
  select s.order_no, s.order_date from sales_order_master s
  where s.client = p_client and s.customer = upper(trim(p_customer)) and s.status = 'PENDING'
    and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))
    and (select client_refusal(clean_key(p_client))) is null
  order by s.order_no
$$;

-- The purchase order's lines of the item (of one owner when given): one row
-- per owner, currency and unit with its price and the quantity still to come
-- (lines of another currency or unit are never added into one figure).
create or replace function get_poline_qty(p_client text, p_po_no text, p_item text, p_owner text default null)
returns table("Owner" text, "Currency" text, unit_cost numeric, qty_outstanding numeric, uom text)
language sql stable as $$
  select l.owner, l.currency, min(l.unit_cost), sum(coalesce(po_line_ordered(l), l.qty_ordered) - l.qty_received), l.uom
  from purchase_order_line l
  where l.client = p_client and l.po_no = upper(trim(p_po_no)) and l.item_no = upper(trim(p_item))
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_owner), '') = '' or l.owner = upper(trim(p_owner)))
  group by l.owner, l.currency, l.uom
  order by l.owner
$$;

-- "PURCHASE" lookup: p1 client, p2 order pattern, p3 status.
create or replace function popup_purchase_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(po_no text, supplier text, po_date text, status text)
language sql stable as $$
  select o.po_no, o.supplier, to_char(o.po_date, 'YYYY-MM-DD'), o.status from purchase_order o
  where o.client = p1 and o.po_no ilike inbound_pattern(p2)
    and (select client_refusal(clean_key(p1))) is null
    and (coalesce(trim(p3), '') = '' or o.status = upper(trim(p3)))
  order by o.po_no
$$;

-- The client's shipment advice numbers of a type (not in the status given)
-- that the acting user's group reaches (yard_shipment_open).
create or replace function shipment_no_get(p_direction text, p_status text default null, p_client text default null)
returns table(shipment_no text)
language sql stable as $$
  select s.shipment_no from shipment_master s
  where s.direction = upper(trim(p_direction)) and s.client = p_client
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_status), '') = '' or s.status <> upper(trim(p_status)))
    and yard_shipment_open(s.client, s.direction, s.shipment_no)
  order by s.shipment_no
$$;

-- Shipment advices. With a shipment number: that one advice (the receipt and
-- sales order screens copy its transport data); without one: the client's
-- advices of the type in a status ("ALL" or none for every status), for the
-- shipment advice list. Both answer the same columns, the number third. Only
-- advices the acting user's group reaches by a warehouse (yard_shipment_open;
-- the wrapper refuses one it does not by its number).
create or replace function tms_shipment_master_get(p_client text, p_direction text, p_shipment_no text,
                                                   p_status text default null)
returns table(seq bigint, shipment_type text, shipment_no text, "Status" text, "Warehouse" text, eta date,
              "ETD" date, vessel_flight text, voyage text, shipping_line text, awb_no text, hawb_no text,
              bl_no text, bl_awb text, permit text, origin text, "Destination" text, tt_time text,
              "Supplier" text, receipt_no text, "Customer" text, so_number text, shipment_vol numeric,
              shipment_wgt numeric, "Remarks" text, booking_ref text, "Client" text)
language sql stable as $$
  select row_number() over (order by s.shipment_no), s.direction, s.shipment_no, s.status, s.warehouse, s.eta,
         s.etd, s.vessel_flight, s.voyage, s.shipping_line, s.awb_no, s.hawb_no, s.bl_no, s.bl_awb, s.permit,
         s.origin, s.destination, s.tt_time, s.supplier, s.receipt_no, s.customer, s.so_number, s.shipment_vol,
         s.shipment_wgt, s.remarks, s.booking_ref, s.client
  from shipment_master s
  where s.client = clean_key(p_client)
    and s.client in (select ac from acting_clients(clean_key(p_client)) ac)
    and (clean_key(p_direction) is null or s.direction = clean_key(p_direction))
    and case when nullif(trim(p_shipment_no), '') is not null then s.shipment_no = trim(p_shipment_no)
             else coalesce(clean_key(p_status), 'ALL') = 'ALL' or s.status = clean_key(p_status) end
    and yard_shipment_open(s.client, s.direction, s.shipment_no)
  order by s.shipment_no
$$;

-- The containers of a shipment advice (of all the client's advices of the
-- type when no number is given): number, type and seal first, then where the
-- container stands in the yard. Only those standing in a warehouse open to
-- the acting user's group (one of no warehouse: its advice's).
create or replace function tms_shipment_container_get(p_client text, p_direction text, p_shipment_no text default null)
returns table("Container_No" text, container_type text, seal_no text, "Status" text, station text,
              arrival_date text, depart_date text, "Warehouse" text, shipment_no text, entry_no bigint)
language sql stable as $$
  select c.container_no, c.container_type, c.seal_no, c.status, c.station,
         to_char(c.arrival_date, 'DD Mon YYYY HH24:MI'), to_char(c.depart_date, 'DD Mon YYYY HH24:MI'),
         c.warehouse, c.shipment_no, c.entry_no
  from shipment_container c
  where c.client = p_client and c.direction = upper(trim(p_direction))
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_shipment_no), '') = '' or c.shipment_no = trim(p_shipment_no))
    and case when c.warehouse is not null then c.warehouse in (select aw from acting_warehouses() aw)
             else yard_shipment_open(c.client, c.direction, c.shipment_no) end
  order by c.container_no
$$;

-- Label rows of a receipt: one per pallet (or per line of the pallet when a
-- line is named). "Label" is the printable text; the other columns are the
-- label file's fields. Pallets are shown without their suffix.
create or replace function barcode_receipt_get(p_client text, p_receipt_no text, p_line_no text default null)
returns table(pallet text, item_no text, description text, qty numeric, uom text, grade text, lot_no text,
              expiry_date text, receipt_no text, "Label" text)
language sql stable as $$
  select pallet_shown(d.pallet_no), d.item_no, p.description, d.input_qty, d.input_uom, d.grade,
         coalesce(d.lot_no, ''), coalesce(to_char(d.expiry_date, 'DD/MM/YYYY'), ''), d.receipt_no,
         format('%s %s %s %s', pallet_shown(d.pallet_no), d.item_no, d.input_qty, d.input_uom)
  from receipt_detail d
  left join product_master p on p.client = d.client and p.item_no = d.item_no
  where d.client = p_client and d.receipt_no = upper(trim(p_receipt_no))
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_line_no), '') = '' or d.line_no::text = trim(p_line_no))
  order by d.line_no
$$;
