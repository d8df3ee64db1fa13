-- The order lookup and the data of the order documents.

-- "SALESORDER": client, order number, customer, document reference, invoice
-- number (each a pattern; blank matches all); only orders of the warehouses
-- the user's group may work in (or of none).
create or replace function popup_sales_order_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(order_no text, customer text, reference_no text, order_date text, status text, invoice_no text)
language sql stable as $$
  select h.order_no, h.customer, h.reference_no, to_char(h.order_date, 'YYYY-MM-DD'), h.status, h.invoice_no
    from sales_order_master h
   where h.client = upper(trim(p1)) and (select client_refusal(upper(trim(p1)))) is null
     and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
     and (coalesce(trim(p2), '') = '' or h.order_no ilike replace(upper(trim(p2)), '*', '%') || case when position('%' in p2) > 0 then '' else '%' end)
     and (coalesce(trim(p3), '') = '' or h.customer = upper(trim(p3)))
     and (coalesce(trim(p4), '') = '' or coalesce(h.reference_no, '') ilike upper(trim(p4)) || '%')
     and (coalesce(trim(p5), '') = '' or coalesce(h.invoice_no, '') ilike upper(trim(p5)) || '%')
     -- "PICKING": orders with picked goods still in the warehouse's hands
     -- and on no delivery order yet (what a delivery order carries is
     -- packed by that delivery order, or has been delivered).
     and (upper(coalesce(trim(p6), '')) <> 'PICKING'
          or (h.status not in ('CLOSED', 'CANCELLED')
              and exists (select 1 from sales_order_line l
                           where l.client = h.client and l.order_no = h.order_no and l.status <> 'CANCELLED'
                             and l.qty_picked > l.qty_despatched)))
   order by h.order_no desc
   limit 2000
$$;

-- "DELIVERY ORDER": client p1, number pattern p2, mode p3, p4 "ALL" for every
-- status, customer p5. Mode "SO" answers the sales order number first (the
-- delivery confirmation's order box), any other mode the delivery order
-- number. Modes "DO" and "SO" list the delivery orders still awaiting their
-- proof of delivery unless p4 is "ALL"; without a mode (returns) every one.
-- Only those of the warehouses the group may work in.
create or replace function popup_delivery_order_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(document_no text, delivery_order_no text, order_no text, customer text, delivery_date text,
              status text)
language sql stable as $$
  select case when clean_key(p3) = 'SO' then d.order_no else d.delivery_order_no end, d.delivery_order_no,
         d.order_no, d.customer, to_char(d.delivery_date, 'YYYY-MM-DD'), d.status
    from delivery_order d
   where d.client = clean_key(p1) and (select client_refusal(clean_key(p1))) is null
     and case when clean_key(p3) = 'SO' then d.order_no else d.delivery_order_no end ilike pickers_pattern(trim(p2))
     and (clean_key(p5) is null or d.customer = clean_key(p5))
     and (coalesce(clean_key(p3), '') not in ('DO', 'SO') or clean_key(p4) = 'ALL' or d.status = 'DO PRINT')
     and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
   order by 1 desc, d.delivery_order_no desc
$$;

-- "TRANSPORT": client p1, number pattern p2, status p3 (blank: every status);
-- an order's transport order names its sales order, a load's its load. Only
-- those of the warehouses the user's group may work in: an order's is of the
-- order's warehouse, a load's of the load's, any other of none.
create or replace function popup_transport_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(transport_order text, order_no text, customer text, etd_date text, status text, carrier text)
language sql stable as $$
  select t.transport_order, coalesce(t.order_no, t.load_ref, t.client_ref), coalesce(h.customer, t.dest_code), to_char(t.etd_date, 'YYYY-MM-DD'), t.status,
         t.carrier
    from sales_transport_order t
    left join sales_order_master h on h.client = t.client and h.order_no = t.order_no
    left join truck_load k on t.order_no is null and k.load_ref = t.load_ref
   where t.client = clean_key(p1) and (select client_refusal(clean_key(p1))) is null
     and (coalesce(trim(coalesce(h.warehouse, k.warehouse)), '') = ''
          or coalesce(h.warehouse, k.warehouse) in (select aw from acting_warehouses() aw))
     and t.transport_order ilike pickers_pattern(trim(p2))
     and (clean_key(p3) is null or t.status = clean_key(p3)
          or (clean_key(p3) = 'OPEN' and transport_order_is_open(t.status)))
   order by t.transport_order desc
$$;

-- The sales order document: header and lines.
create or replace function rpt_sales_order(p_client text, p_order_no text, p_customer text default null)
returns table(client text, order_no text, customer text, customer_name text, reference_no text,
              delivery_date date, status text, dlvr_to text, dlvr_street text, dlvr_town text, dlvr_postcode text,
              line_no integer, item_no text, description text, qty_ordered numeric, uom text,
              qty_allocated numeric, qty_backorder numeric, lot_no text, grade text)
language sql stable as $$
  select h.client, h.order_no, h.customer, h.customer_name, h.reference_no, h.delivery_date, h.status, h.dlvr_to,
         h.dlvr_street, h.dlvr_town, h.dlvr_postcode, l.line_no, l.item_no, p.description, l.qty_ordered, l.uom,
         l.qty_allocated, l.qty_backorder, l.lot_no, l.grade
    from sales_order_master h
    join sales_order_line l on l.client = h.client and l.order_no = h.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where h.client = upper(trim(p_client)) and h.order_no = upper(trim(p_order_no)) and (select client_refusal(upper(trim(p_client)))) is null
     and (nullif(trim(p_customer), '') is null or h.customer = upper(trim(p_customer)))
   order by l.line_no
$$;

-- The short-supply alert's rows: each line of the order released with a
-- quantity it could not take from stock (on back order or closed short),
-- ordered against what was supplied.
create or replace function rpt_so_short_supplied(p_client text, p_order_no text)
returns table(client text, order_no text, customer text, customer_name text, line_no integer, item_no text,
              description text, uom text, qty_ordered numeric, qty_supplied numeric, qty_backorder numeric,
              qty_short numeric)
language sql stable as $$
  select h.client, h.order_no, h.customer, h.customer_name, l.line_no, l.item_no, p.description, l.uom,
         l.qty_ordered, l.qty_allocated, l.qty_backorder, l.qty_short
    from sales_order_master h
    join sales_order_line l on l.client = h.client and l.order_no = h.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and (select client_refusal(clean_key(p_client))) is null
     and (l.qty_backorder > 0 or l.qty_short > 0)
   order by l.line_no
$$;

-- The short-pick alert's rows: each pick task of the order confirmed with
-- less than planned, with the reason the picker gave.
create or replace function rpt_so_short_picked(p_client text, p_order_no text)
returns table(client text, order_no text, customer text, customer_name text, line_no integer, item_no text,
              description text, from_location text, qty_planned numeric, qty_picked numeric, qty_short numeric,
              reason_code text, operator text, uom text)
language sql stable as $$
  select h.client, h.order_no, h.customer, h.customer_name, t.doc_line, t.item_no, p.description, t.from_location,
         coalesce(t.qty_expected, t.qty), coalesce(t.qty_confirmed, 0),
         coalesce(t.qty_expected, t.qty) - coalesce(t.qty_confirmed, 0), t.reason_code, t.operator, lu.uom
    from sales_order_master h
    join works_order_task t on t.client = h.client and t.doc_no = h.order_no and t.movement = 'P' and t.status = 'DONE'
    left join product_master p on p.client = t.client and p.item_no = t.item_no
    left join item_loose_unit lu on lu.client = t.client and lu.item_no = t.item_no
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and (select client_refusal(clean_key(p_client))) is null
     and coalesce(t.qty_confirmed, 0) < coalesce(t.qty_expected, t.qty)
   order by t.doc_line, t.task_no
$$;

-- The delivery order document (with its order's prices for "DO with Price").
create or replace function rpt_delivery_order(p_client text, p_delivery_order_no text)
returns table(client text, delivery_order_no text, order_no text, customer text, customer_name text,
              delivery_date date, dlvr_to text, dlvr_street text, dlvr_town text, dlvr_postcode text,
              line_no integer, item_no text, description text, qty numeric, uom text, lot_no text,
              expiry_date date, pallet_id text, currency text, unit_price numeric, amount numeric)
language sql stable as $$
  select d.client, d.delivery_order_no, d.order_no, d.customer, h.customer_name, d.delivery_date, h.dlvr_to,
         h.dlvr_street, h.dlvr_town, h.dlvr_postcode, dl.line_no, dl.item_no, p.description, dl.qty, dl.uom,
         dl.lot_no, dl.expiry_date, pallet_shown(dl.pallet_no), sl.currency, sl.unit_price,
         round(dl.qty * coalesce(sl.unit_price, 0) * (1 - coalesce(sl.line_discount, 0) / 100), 2)
    from delivery_order d
    join delivery_order_line dl on dl.delivery_order_no = d.delivery_order_no
    left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
    left join sales_order_line sl on sl.client = d.client and sl.order_no = d.order_no and sl.line_no = dl.order_line
    left join product_master p on p.client = d.client and p.item_no = dl.item_no
   where d.client = upper(trim(p_client)) and d.delivery_order_no = upper(trim(p_delivery_order_no))
     and (select client_refusal(upper(trim(p_client)))) is null
   order by dl.line_no
$$;

-- The transport order document: the transport order (by its number, else by
-- its sales order) with the order's delivery address and lines; a load's
-- transport order prints without lines. The price shows only with "Y".
create or replace function rpt_transport_order(p_client text, p_order_no text, p_transport_order text,
                                               p_show_price text default 'N')
returns table(client text, client_name text, transport_order text, order_no text, load_ref text, status text,
              etd_date date, etd_time text, eta_time text, loading_reference text, unloading_reference text,
              bill_description text, carrier text, currency text, unit_price numeric, customer text,
              customer_name text, dlvr_to text, dlvr_street text, dlvr_town text, dlvr_postcode text,
              delivery_date date, line_no integer, item_no text, description text, qty_ordered numeric, uom text)
language sql stable as $$
  select t.client, c.client_name, t.transport_order, t.order_no, t.load_ref, t.status, t.etd_date, t.etd_time,
         t.eta_time, t.loading_reference, t.unloading_reference, t.bill_description, t.carrier, t.currency,
         case when clean_key(p_show_price) = 'Y' then t.unit_price end, coalesce(h.customer, t.dest_code),
         coalesce(h.customer_name, t.dest_name), coalesce(h.dlvr_to, t.dest_name),
         coalesce(h.dlvr_street, t.dest_address1), coalesce(h.dlvr_town, t.dest_town),
         coalesce(h.dlvr_postcode, t.dest_postcode), coalesce(h.delivery_date, t.eta_date), l.line_no, l.item_no,
         l.description, l.qty, l.uom
    from sales_transport_order t
    left join client_master c on c.client = t.client
    left join sales_order_master h on h.client = t.client and h.order_no = t.order_no
    -- A sales order's lines, or the order's own requirement lines.
    left join lateral (
      select sl.line_no, sl.item_no, p.description, sl.qty_ordered as qty, sl.uom
        from sales_order_line sl left join product_master p on p.client = sl.client and p.item_no = sl.item_no
       where sl.client = t.client and sl.order_no = t.order_no
      union all
      select rl.line_no, rl.bill_code, rl.bill_description, rl.qty, rl.uom
        from transport_order_line rl
       where rl.client = t.client and rl.transport_order = t.transport_order and t.order_no is null) l on true
   where t.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
     and case when clean_key(p_transport_order) is not null then t.transport_order = clean_key(p_transport_order)
              else t.order_no = clean_key(p_order_no) end
     -- of a warehouse the group may work in: its sales order's, or its load's
     and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
     and not exists (select 1 from truck_load k
                      where t.order_no is null and k.load_ref = t.load_ref
                        and coalesce(trim(k.warehouse), '') <> ''
                        and k.warehouse not in (select aw from acting_warehouses() aw))
   order by l.line_no
$$;

-- Customer tags of an order: one per pallet its picks stand on (numbered
-- "n of m"), one for the order while nothing is picked.
create or replace function rpt_customer_tag(p_client text, p_order_no text)
returns table(client text, order_no text, customer text, customer_name text, reference_no text, customer_po_no text,
              dlvr_to text, dlvr_street text, dlvr_bldg text, dlvr_town text, dlvr_state text, dlvr_country text,
              dlvr_postcode text, contact text, telephone text, delivery_date date, pallet_id text, tag_no integer,
              tag_count integer)
language sql stable as $$
  with h as (
    select * from sales_order_master h
     where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null),
  pallets as (
    select p.pallet_no from h, unnest(despatch_order_pallets(h.client, h.order_no)) as p(pallet_no))
  select h.client, h.order_no, h.customer, h.customer_name, h.reference_no, h.customer_po_no, h.dlvr_to,
         h.dlvr_street, h.dlvr_bldg, h.dlvr_town, h.dlvr_state, h.dlvr_country, h.dlvr_postcode, h.contact,
         h.telephone, h.delivery_date, pallet_shown(x.pallet_no),
         coalesce(x.n, 1)::integer, greatest((select count(*) from pallets), 1)::integer
    from h
    left join (select pallet_no, row_number() over (order by pallet_no) as n from pallets) x on true
   order by x.n
$$;

-- The standard delivery ASN of an order (a customer's "DELIVERY_ASN_SP"): one
-- row per line of its delivery orders, as the file lists them. No delivery
-- order yet, no rows. The user argument is kept for the call's shape.
create or replace function delivery_asn_get(p_user_id text, p_client text, p_order_no text)
returns table(order_no text, customer text, customer_po_no text, reference_no text, invoice_no text,
              delivery_order_no text, delivery_date date, line_no integer, item_no text, description text,
              lot_no text, expiry_date date, qty numeric, uom text, pallet_id text)
language sql stable as $$
  select d.order_no, d.customer, h.customer_po_no, h.reference_no, h.invoice_no, d.delivery_order_no,
         coalesce(d.despatch_date, d.delivery_date), dl.line_no, dl.item_no, p.description, dl.lot_no,
         dl.expiry_date, dl.qty, dl.uom, pallet_shown(dl.pallet_no)
    from delivery_order d
    join delivery_order_line dl on dl.delivery_order_no = d.delivery_order_no
    left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
    left join product_master p on p.client = d.client and p.item_no = dl.item_no
   where d.client = clean_key(p_client) and d.order_no = clean_key(p_order_no) and d.status <> 'CANCELLED'
     and (select client_refusal(clean_key(p_client))) is null
   order by d.delivery_order_no, dl.line_no
$$;
