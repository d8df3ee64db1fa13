-- Proof of delivery: the lists and reads of the delivery confirmation screen,
-- confirming delivery orders and transport orders, the delivery order query
-- and the measured pallets of an order.

-- The open statuses of a transport order: entered, released or under way;
-- "DELIVERED" is the end. "OPEN" in a status filter stands for these.
create or replace function transport_order_is_open(p_status text)
returns boolean
language sql immutable as $$
  select coalesce(p_status in ('DATA ENTRY', 'WAITING', 'IN PROGRESS'), false)
$$;

-- Orders to confirm: delivery orders (mode "DO") or transport orders ("TO")
-- in a status; the order number stands first. Only those of the warehouses
-- the group may work in: a transport order is of its sales order's
-- warehouse, a load's of the load's (one of neither is no warehouse's).
create or replace function orderlist_get(p_client text, p_mode text, p_status text default null)
returns table(order_no text, sales_order text, customer text, customer_name text, despatch_date date,
              delivery_date date, status text)
language sql stable as $$
  select d.delivery_order_no, d.order_no, d.customer, h.customer_name, d.despatch_date, d.delivery_date, d.status
    from delivery_order d left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
   where d.client = clean_key(p_client) and coalesce(clean_key(p_mode), 'DO') <> 'TO'
     and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
     and (clean_text(p_status) is null or d.status = clean_key(p_status)) and (select client_refusal(clean_key(p_client))) is null
  union all
  select t.transport_order, t.order_no, h.customer, h.customer_name, t.etd_date, h.delivery_date, t.status
    from sales_transport_order t left join sales_order_master h on h.client = t.client and h.order_no = t.order_no
    left join truck_load l on t.order_no is null and l.load_ref = t.load_ref
   where t.client = clean_key(p_client) and clean_key(p_mode) = 'TO'
     and (coalesce(trim(coalesce(h.warehouse, l.warehouse)), '') = ''
          or coalesce(h.warehouse, l.warehouse) in (select aw from acting_warehouses() aw))
     and (clean_text(p_status) is null or t.status = clean_key(p_status)
          or (clean_key(p_status) in ('OPEN', 'DO PRINT') and transport_order_is_open(t.status)))
     and (select client_refusal(clean_key(p_client))) is null
   order by 1
$$;

-- One delivery order (or those of a sales order) with its despatch and
-- proof-of-delivery columns. The delivered moment is the delivered date with
-- its time when one was given (midnight when none); delivered_time is the
-- time as given, empty when none. The invoice date is the one the
-- confirmation gave, else the date of the invoice shown, else none.
create or replace function get_do2(p_client text, p_order_no text default null, p_do_no text default null)
returns table(delivery text, "Status" text, sales_order text, "Customer" text, customer_name text,
              despatch_date date, delivery_date date, "Remark" text, service_nonbillable text,
              delivered_date timestamp, delivered_time text, invoice_no text, invoice_date date,
              "Recipient" text, recipientid text, load_summary text, shipment_no text, shipmode text,
              "VESSEL" text, "Carrier" text, awb_no text, bl_no text, "Container" text, "Vehicle" text,
              "Driver" text)
language sql stable as $$
  select d.delivery_order_no, d.status, d.order_no, d.customer, h.customer_name, d.despatch_date, d.delivery_date,
         coalesce(d.pod_remarks, h.remarks), coalesce(h.service_nonbillable, 'N'),
         d.received_date + coalesce(nullif(d.received_time, '')::time, time '00:00'), d.received_time,
         h.invoice_no,
         coalesce(d.pod_invoice_date, (select i.invoice_date from invoice_master i
                                        where i.client = d.client and i.invoice_no = h.invoice_no)),
         d.received_by, d.receiver_id, d.load_no, h.shipment_no, h.ship_mode,
         h.vessel, coalesce(d.carrier, h.carrier), h.awb_no, h.bl_no, coalesce(d.container, h.container),
         coalesce(d.vehicle, h.vehicle), d.driver
    from delivery_order d left join sales_order_master h on h.client = d.client and h.order_no = d.order_no
   where d.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
     and (clean_key(p_do_no) is not null or clean_key(p_order_no) is not null)
     and (clean_key(p_do_no) is null or d.delivery_order_no = clean_key(p_do_no))
     and (clean_key(p_order_no) is null or d.order_no = clean_key(p_order_no)
          or d.delivery_order_no = clean_key(p_order_no))
   order by d.created_at, d.delivery_order_no
$$;

create or replace function delivery_detail_get(p_client text, p_customer text default null, p_order_no text default null,
                                               p_do_no text default null)
returns table(line_no integer, item_no text, description text, uom text, qty numeric, pallet text, lot_no text,
              expiry_date date, grade text, order_line integer)
language sql stable as $$
  select l.line_no, l.item_no, p.description, l.uom, l.qty, pallet_shown(l.pallet_no), l.lot_no,
         l.expiry_date, l.grade, l.order_line
    from delivery_order d join delivery_order_line l using (delivery_order_no)
    left join product_master p on p.client = d.client and p.item_no = l.item_no
   where d.client = clean_key(p_client) and d.delivery_order_no = clean_key(p_do_no) and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;

-- Records the proof of delivery and closes the delivery order; the sales
-- order closes once nothing of it is left to deliver or to release. The second argument
-- "Y" confirms; anything else only checks.
create or replace function update_delivery_confirmation(
  p_user_id text, p_confirm text, p_client text, p_order_no text, p_do_no text, p_despatch_date date,
  p_delivered_date date, p_delivered_time text, p_invoice text, p_invoice_date date, p_recipient text,
  p_recipient_id text, p_remark text, p_nonbillable text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_do     delivery_order;
  v_time   text := nullif(trim(coalesce(p_delivered_time, '')), '');
  v_status text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuDlvyConfirmation'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_do from delivery_order d where d.client = v_client and d.delivery_order_no = clean_key(p_do_no)
   for update;
  if not found then
    return query select * from status_row(-1, 'Error! Delivery order not found.', coalesce(p_do_no, '')); return;
  end if;
  if clean_key(p_order_no) is not null and clean_key(p_order_no) <> v_do.order_no then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_do.delivery_order_no
                                              || ' does not belong to sales order ' || clean_key(p_order_no) || '.', ''); return;
  end if;
  if v_do.status <> 'DO PRINT' then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_do.delivery_order_no || ' is ' || v_do.status
                                              || '.', 'Only a delivery order in DO PRINT can be confirmed.'); return;
  end if;
  if p_delivered_date is null then
    return query select * from status_row(-1, 'Error! Please specify the delivered date.', v_do.delivery_order_no); return;
  end if;
  if v_time is not null and (v_time !~ '^[0-9]{1,2}:[0-9]{2}$' or split_part(v_time, ':', 1)::int > 23
                             or split_part(v_time, ':', 2)::int > 59) then
    return query select * from status_row(-1, 'Error! Delivered time must be given as HH:mm.', v_time); return;
  end if;
  if coalesce(clean_key(p_confirm), 'Y') <> 'Y' then
    return query select * from status_row(0, 'Delivery order ' || v_do.delivery_order_no || ' may be confirmed.', ''); return;
  end if;
  perform 1 from sales_order_master h where h.client = v_client and h.order_no = v_do.order_no for update;
  update delivery_order d set status = 'CLOSED', despatch_date = coalesce(p_despatch_date, d.despatch_date),
         received_date = p_delivered_date, received_time = v_time, received_by = clean_text(p_recipient),
         receiver_id = clean_text(p_recipient_id), pod_reference = clean_text(p_invoice),
         pod_invoice_date = p_invoice_date,
         pod_remarks = clean_text(p_remark), confirmed_by = acting_user(), confirmed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where d.delivery_order_no = v_do.delivery_order_no;
  update sales_order_master h set invoice_no = coalesce(clean_text(p_invoice), h.invoice_no),
         service_nonbillable = case when clean_key(p_nonbillable) = 'Y' then 'Y' else 'N' end,
         updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_do.order_no;
  -- Closed when no delivery order is open, every picked unit went out and no
  -- line waits on back order; an order with back-order quantity stays open.
  v_status := outbound_sync_order(v_client, v_do.order_no);
  return query select * from status_row(0, 'Delivery order ' || v_do.delivery_order_no || ' confirmed.',
                                        case v_status when 'CLOSED' then 'Sales order ' || v_do.order_no || ' closed.'
                                             when 'BACK ORDER' then 'Sales order ' || v_do.order_no
                                                                   || ' stays open on back order.'
                                             else '' end);
end $$;

-- Transport orders: one (or a client's, by status) with its points, shipping
-- data, totals and proof of delivery. Status and order are optional; "OPEN"
-- answers the open ones. An order that carries a sales order shows the
-- order's warehouse and customer where its own points are blank. Only orders
-- of the warehouses the user's group may work in: an order's transport order
-- is of the order's warehouse, a load's of the load's, any other of none.
create or replace function tms_transport_order_get(p_client text, p_status text default null,
                                                   p_transport_order text default null)
returns table(transport_order text, sales_order text, "Order_No" text, "Client" text, shipper_code text,
              bill_code text, src_code text, dest_code text, "Order_Status" text, shipper_name text, bill_name text,
              src_name text, dest_name text, ship_instruction text, "Carrier" text, delivered_date timestamp,
              etd_date date, eta_date date, invoice_no text, invoice_date date, "Recipient" text, recipientid text,
              "ORDER_TYPE" text, order_date date, client_ref text, src_address1 text, src_address2 text,
              src_address3 text, src_town text, src_state text, src_country text, src_postcode text, src_phone text,
              src_contact text, dest_address1 text, dest_address2 text, dest_address3 text, dest_town text,
              dest_state text, dest_country text, dest_postcode text, dest_phone text, dest_contact text,
              loading_reference text, etd_time text, unloading_reference text, eta_time text, ship_mode text,
              "Vehicle_no" text, eq_driver text, vessel_name text, voyage_no text, bill_lading text, "Currency" text,
              "AWB" text, hawb text, total_amount numeric, gst_amount numeric, delivery_type text,
              delivery_priority text, labor_flag text, load_ref text, delivered_time text)
language sql stable as $$
  select t.transport_order, t.order_no, t.transport_order, t.client, t.client, t.client,
         coalesce(t.src_code, h.warehouse), coalesce(t.dest_code, h.customer), t.status, c.client_name,
         c.client_name, coalesce(t.src_name, h.warehouse), coalesce(t.dest_name, h.customer_name),
         coalesce(t.ship_instruction, h.delivery_instruction), t.carrier,
         t.received_date + coalesce(nullif(t.received_time, '')::time, time '00:00'), t.etd_date,
         coalesce(t.eta_date, h.delivery_date), coalesce(t.pod_reference, h.invoice_no),
         coalesce(t.pod_invoice_date, (select i.invoice_date from invoice_master i
                                        where i.client = t.client and i.invoice_no = coalesce(t.pod_reference, h.invoice_no))),
         t.received_by, t.receiver_id,
         t.order_type, t.order_date, t.client_ref, t.src_address1, t.src_address2, t.src_address3, t.src_town,
         t.src_state, t.src_country, t.src_postcode, t.src_phone, t.src_contact, t.dest_address1, t.dest_address2,
         t.dest_address3, t.dest_town, t.dest_state, t.dest_country, t.dest_postcode, t.dest_phone, t.dest_contact,
         t.loading_reference, t.etd_time, t.unloading_reference, t.eta_time, t.ship_mode, t.vehicle_no, t.driver,
         t.vessel_name, t.voyage_no, t.bill_lading, t.currency, t.awb, t.hawb, t.total_amount, t.gst_amount,
         t.delivery_type, t.delivery_priority, t.labor_flag, t.load_ref, t.received_time
    from sales_transport_order t
    left join sales_order_master h on h.client = t.client and h.order_no = t.order_no
    left join truck_load k on t.order_no is null and k.load_ref = t.load_ref
    left join client_master c on c.client = t.client
   where t.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
     and (coalesce(trim(coalesce(h.warehouse, k.warehouse)), '') = ''
          or coalesce(h.warehouse, k.warehouse) in (select aw from acting_warehouses() aw))
     and (clean_key(p_status) is null or t.status = clean_key(p_status)
          or (clean_key(p_status) = 'OPEN' and transport_order_is_open(t.status)))
     and (clean_key(p_transport_order) is null or t.transport_order = clean_key(p_transport_order))
   order by t.transport_order
$$;

-- The lines of a transport order, the line number first: its requirement
-- lines (one of them with a line number). For the delivery confirmation's
-- grid ("DELIVERYCFMTODETAIL") an order that carries a sales order answers
-- the sales order's lines instead (item, ordered, despatched in the same
-- places).
create or replace function tms_transport_detail_get(p_client text, p_transport_order text, p_line_no numeric default null,
                                                    p_grid_key text default null)
returns table(line_no integer, bill_code text, bill_description text, "UOM" text, "Qty" numeric,
              qty_despatched numeric, billing_group text, unit_price numeric, amount numeric, gst_rate numeric,
              gst_amount numeric, "Container_No" text, container_type text, "Vehicle_no" text, "Height" numeric,
              "Depth" numeric, "Width" numeric, volume numeric, weight numeric, line_status text)
language sql stable as $$
  with t as (
    select t.client, t.transport_order, t.order_no from sales_transport_order t
     where t.client = clean_key(p_client) and t.transport_order = clean_key(p_transport_order)
       and (select client_refusal(clean_key(p_client))) is null
       -- of a warehouse the group may work in: its sales order's, or its load's
       and not exists (select 1 from sales_order_master h
                        where h.client = t.client and h.order_no = t.order_no
                          and coalesce(trim(h.warehouse), '') <> ''
                          and h.warehouse not in (select aw from acting_warehouses() aw))
       and not exists (select 1 from truck_load k
                        where t.order_no is null and k.load_ref = t.load_ref
                          and coalesce(trim(k.warehouse), '') <> ''
                          and k.warehouse not in (select aw from acting_warehouses() aw))),
  sales as (
    select exists (select 1 from t where t.order_no is not null) and upper(coalesce(p_grid_key, '')) = 'DELIVERYCFMTODETAIL'
           and p_line_no is null as answers)
  select l.line_no, l.bill_code, l.bill_description, l.uom, l.qty, null::numeric, l.billing_group, l.unit_price,
         l.amount, l.gst_rate, l.gst_amount, l.container_no, l.container_type, l.vehicle_no, l.height, l.depth,
         l.width, l.volume, l.weight, l.line_status
    from t join transport_order_line l on l.client = t.client and l.transport_order = t.transport_order
   where not (select answers from sales) and (p_line_no is null or l.line_no = p_line_no)
  union all
  select l.line_no, l.item_no, p.description, l.uom, l.qty_ordered, l.qty_despatched, null, null, null, null, null,
         null, null, null, null, null, null, null, null, null
    from t join sales_order_line l on l.client = t.client and l.order_no = t.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where (select answers from sales)
   order by 1
$$;

create or replace function tms_transport_delivery_confirm(p_client text, p_transport_order text, p_delivered_date date,
                                                          p_delivered_time text, p_invoice text, p_invoice_date date,
                                                          p_recipient text, p_recipient_id text, p_remark text,
                                                          p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_to     sales_transport_order;
  v_time   text := nullif(trim(coalesce(p_delivered_time, '')), '');
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuTransportConfirm'), coalesce(p_client, ''));
  if found then return; end if;
  -- (one of a warehouse the group may not work in, its sales order's or its
  -- load's, is none of its)
  select * into v_to from sales_transport_order t
   where t.client = v_client and t.transport_order = clean_key(p_transport_order)
     and not exists (select 1 from sales_order_master h
                      where h.client = t.client and h.order_no = t.order_no and coalesce(trim(h.warehouse), '') <> ''
                        and h.warehouse not in (select aw from acting_warehouses() aw))
     and not exists (select 1 from truck_load k
                      where t.order_no is null and k.load_ref = t.load_ref and coalesce(trim(k.warehouse), '') <> ''
                        and k.warehouse not in (select aw from acting_warehouses() aw))
     for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transport order not found.', coalesce(p_transport_order, '')); return;
  end if;
  if not transport_order_is_open(v_to.status) then
    return query select * from status_row(-1, 'Error! Transport order ' || v_to.transport_order || ' is ' || v_to.status || '.', ''); return;
  end if;
  if p_delivered_date is null then
    return query select * from status_row(-1, 'Error! Please specify the delivered date.', v_to.transport_order); return;
  end if;
  if v_time is not null and v_time !~ '^([01]?[0-9]|2[0-3]):[0-5][0-9]$' then
    return query select * from status_row(-1, 'Error! Delivered time must be given as HH:mm.', v_time); return;
  end if;
  update sales_transport_order t set status = 'DELIVERED', received_date = p_delivered_date, received_time = v_time,
         received_by = clean_text(p_recipient), receiver_id = clean_text(p_recipient_id),
         pod_reference = clean_text(p_invoice), pod_invoice_date = p_invoice_date, pod_remarks = clean_text(p_remark),
         confirmed_by = acting_user(), confirmed_at = now(), updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.transport_order = v_to.transport_order;
  return query select * from status_row(0, 'Transport order ' || v_to.transport_order || ' confirmed.', '');
end $$;

-- Query: the delivery orders of a sales order and its serial numbers.
create or replace function delivery_order_number_get(p_client text, p_order_no text)
returns table(delivery_order_no text, status text, despatch_date date, load_no text)
language sql stable as $$
  select d.delivery_order_no, d.status, d.despatch_date, d.load_no
    from delivery_order d
   where d.client = clean_key(p_client) and d.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
   order by d.created_at, d.delivery_order_no
$$;

create or replace function product_serial_sales_order_get(p_client text, p_order_no text)
returns table(delivery_order_no text, item_no text, serial_no text, pallet text)
language sql stable as $$
  select d.delivery_order_no, z.item_no, z.serial_no, pallet_shown(l.pallet_no)
    from delivery_order d join delivery_order_line l using (delivery_order_no)
    join stock_serial z on z.stock_id = l.stock_id
   where d.client = clean_key(p_client) and d.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
  union all
  select null, z.item_no, z.serial_no, pallet_shown(s.pallet_no)
    from stock s join stock_serial z on z.stock_id = s.stock_id
   where s.client = clean_key(p_client) and s.stock_status = 'PICKED' and (select client_refusal(clean_key(p_client))) is null
     and s.pallet_no = any (despatch_order_pallets(clean_key(p_client), clean_key(p_order_no)))
   order by 1 nulls last, 2, 3
$$;

-- Measured pallets of a sales order: every pallet carrying its picks or
-- delivered with it, with the measures recorded so far.
create or replace function delivery_pallet_get(p_client text, p_order_no text)
returns table(pallet_no text, "Height" numeric, "Depth" numeric, "Width" numeric, weight numeric,
              packing_unit text, pack_count numeric)
language sql stable as $$
  with pallets as (
    select unnest(despatch_order_pallets(clean_key(p_client), clean_key(p_order_no))) as pallet_no
    union
    select l.pallet_no from delivery_order d join delivery_order_line l using (delivery_order_no)
     where d.client = clean_key(p_client) and d.order_no = clean_key(p_order_no) and l.pallet_no is not null
    union
    select m.pallet_no from delivery_pallet m where m.client = clean_key(p_client) and m.order_no = clean_key(p_order_no))
  select pallet_shown(x.pallet_no), m.height, m.depth, m.width, m.weight, m.packing_type,
         m.pack_count
    from pallets x
    left join delivery_pallet m on m.client = clean_key(p_client) and m.order_no = clean_key(p_order_no)
                               and m.pallet_no = x.pallet_no
   where client_refusal(clean_key(p_client)) is null
   order by x.pallet_no
$$;

create or replace function delivery_pallet_update(p_client text, p_pallet text, p_height numeric, p_depth numeric,
                                                  p_width numeric, p_weight numeric, p_order_no text, p_do_no text,
                                                  p_customer text, p_packing text, p_pack_count numeric,
                                                  p_user_id text default null, p_flag text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_pallet text := pallet_stored(p_pallet);
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  perform 1 from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  if v_pallet is null or not exists (select 1 from delivery_pallet_get(v_client, v_no) g
                                      where g.pallet_no = clean_key(p_pallet)) then
    return query select * from status_row(-1, 'Error! Pallet ' || coalesce(clean_key(p_pallet), '')
                                              || ' is not a pallet of sales order ' || v_no || '.', ''); return;
  end if;
  if least(p_height, p_depth, p_width, p_weight, p_pack_count) < 0 then
    return query select * from status_row(-1, 'Error! Measures cannot be negative.', ''); return;
  end if;
  if clean_key(p_packing) is not null and clean_key(p_packing) not in ('PALLET', 'CARTON', 'UNIT') then
    return query select * from status_row(-1, 'Error! Invalid packing type.', clean_key(p_packing)); return;
  end if;
  insert into delivery_pallet as m (client, order_no, pallet_no, delivery_order_no, customer, height, depth, width,
                                    weight, packing_type, pack_count, updated_by, updated_at)
  values (v_client, v_no, v_pallet, clean_key(p_do_no), clean_key(p_customer), p_height, p_depth, p_width, p_weight,
          clean_key(p_packing), p_pack_count, acting_user(), now())
  on conflict (client, order_no, pallet_no) do update
    set delivery_order_no = coalesce(excluded.delivery_order_no, m.delivery_order_no),
        customer = coalesce(excluded.customer, m.customer), height = excluded.height, depth = excluded.depth,
        width = excluded.width, weight = excluded.weight, packing_type = excluded.packing_type,
        pack_count = excluded.pack_count, updated_by = excluded.updated_by, updated_at = now();
  return query select * from status_row(0, 'Pallet ' || clean_key(p_pallet) || ' updated.', '');
end $$;
