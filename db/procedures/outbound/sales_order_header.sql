-- The sales order header: read, save (a new order draws its number), the
-- extension record, and delete.

-- One order by client and number (else by document reference or invoice
-- number); a customer, when given, must be the order's.
drop function if exists get_sales_order(text, text, text, text, text);
create or replace function get_sales_order(p_client text, p_customer text default null, p_order_no text default null,
                                           p_reference text default null, p_invoice text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text,
  order_no text, reference_no text, customer_po_no text, invoice_no text, consignment_no text, create_date date,
  delivery_date date, picked_by text, last_update timestamptz, updated_by text, status text, full_pick_flag text,
  backorder text, order_type text, payment_term text, whse_source text, despatch text, carrier text, container text,
  seal_id text, vehicle text, customer text, customer_name text, telephone text, contact text, bill_to text,
  bill_street text, bill_bldg text, bill_street3 text, bill_town text, bill_state text, bill_country text,
  bill_postcode text, dlvr_code text, dlvr_to text, dlvr_street text, dlvr_bldg text, dlvr_street3 text,
  dlvr_town text, dlvr_state text, dlvr_country text, dlvr_postcode text, route text, dlvry_stop numeric,
  remarks text, priority integer, custom_type text, custom_permit_no text, shipment_no text, vessel text,
  etd date, awb_no text, hawb_no text, bl_no text, ship_mode text, picking_instruction text,
  packing_instruction text, delivery_instruction text, custom_text1 text, custom_text2 text, delivery_term text,
  currency text, customer_vat_id text, debit_note text, service_nonbillable text, host_invoice text,
  pick_date date, required_date date, num_trip numeric, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
  picked_date timestamptz, date_packed timestamptz, date_do_print timestamptz, date_despatched timestamptz,
  date_closed timestamptz, do_no text, operator text, voyage_no text, fax text, pick_window text,
  delivery_window text, map_filename text)
language plpgsql stable as $$
declare
  v_refuse text := client_refusal(clean_key(p_client));
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''),
      null::text, null::text, null::text, null::text, null::text, null::date, null::date, null::text,
      null::timestamptz, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
      null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
      null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
      null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
      null::numeric, null::text, null::integer, null::text, null::text, null::text, null::text, null::date,
      null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
      null::text, null::text, null::text, null::text, null::text, null::text, null::date, null::date,
      null::numeric, null::text, null::text, null::text, null::text, null::text, null::timestamptz,
      null::timestamptz, null::timestamptz, null::timestamptz, null::timestamptz, null::text, null::text,
      null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  return query
  select 0, ''::text, ''::text,
    h.order_no, h.reference_no, h.customer_po_no, h.invoice_no, h.consignment_no, h.order_date, h.delivery_date,
    h.picked_by, coalesce(h.updated_at, h.created_at), coalesce(h.updated_by, h.created_by), h.status,
    h.full_pick_flag, h.backorder, h.order_type, h.payment_term, h.warehouse, h.despatch, h.carrier, h.container,
    h.seal_id, h.vehicle, h.customer, h.customer_name, h.telephone, h.contact, h.bill_to, h.bill_street,
    h.bill_bldg, h.bill_street3, h.bill_town, h.bill_state, h.bill_country, h.bill_postcode, h.dlvr_code,
    h.dlvr_to, h.dlvr_street, h.dlvr_bldg, h.dlvr_street3, h.dlvr_town, h.dlvr_state, h.dlvr_country,
    h.dlvr_postcode, h.route, h.dlvry_stop, h.remarks, h.priority, h.custom_type, h.custom_permit_no,
    h.shipment_no, h.vessel, h.etd, h.awb_no, h.hawb_no, h.bl_no, h.ship_mode, h.picking_instruction,
    h.packing_instruction, h.delivery_instruction, h.custom_text1, h.custom_text2, h.delivery_term,
    h.to_currency, h.customer_vat_id, h.debit_note, h.service_nonbillable, h.host_invoice, h.pick_date,
    h.required_date, h.num_trip, h.udf1, h.udf2, h.udf3, h.udf4, h.udf5, h.picked_date, h.date_packed,
    h.date_do_print, h.date_despatched, h.date_closed, h.do_no, h.operator, h.voyage_no, h.fax,
    -- The order's customer's windows and its delivery address's map: the
    -- screen shows nothing of the customer chosen before.
    (select m.pick_window from customer_master m where m.client = h.client and m.customer = h.customer),
    (select m.delivery_window from customer_master m where m.client = h.client and m.customer = h.customer),
    (select d.map_filename from customer_delivery d
      where d.client = h.client and d.customer = h.customer and d.delivery = h.dlvr_code limit 1)
  from sales_order_master h
  where h.client = clean_key(p_client)
    and (clean_key(p_customer) is null or h.customer = clean_key(p_customer))
    and (h.order_no = clean_key(p_order_no)
         or (clean_key(p_order_no) is null and clean_key(p_reference) is not null and h.reference_no = clean_key(p_reference))
         or (clean_key(p_order_no) is null and clean_key(p_reference) is null and clean_key(p_invoice) is not null
             and h.invoice_no = clean_key(p_invoice)))
  order by h.order_no
  limit 1;
end $$;

-- Creates an order (blank number: the next number of the warehouse's
-- "SALES ORDER" series) or updates one. The status is the procedures' own:
-- the status argument is not stored. Customer and warehouse stay as they are
-- once the order has been released.
create or replace function upd_sales_order(
  p_client text, p_customer text, p_customer_name text, p_contact text, p_telephone text, p_fax text,
  p_bill_to text, p_bill_street text, p_bill_bldg text, p_bill_town text, p_bill_country text, p_bill_postcode text,
  p_payment_term text, p_dlvr_code text, p_dlvr_to text, p_dlvr_street text, p_dlvr_bldg text, p_dlvr_town text,
  p_dlvr_country text, p_dlvr_postcode text, p_order_no text, p_order_type text, p_reference text, p_invoice text,
  p_consignment text, p_full_pick text, p_backorder text, p_priority numeric, p_shipment text, p_ship_mode text,
  p_vessel text, p_etd date, p_awb text, p_hawb text, p_bl text, p_carrier text, p_container text, p_vehicle text,
  p_route text, p_stop numeric, p_despatch text, p_delivery_date date, p_remarks text, p_status text,
  p_user_id text, p_warehouse text, p_dlvr_street3 text, p_dlvr_state text, p_bill_street3 text,
  p_bill_state text, p_flag text, p_custom_type text, p_custom_permit text, p_customer_po text,
  p_service_nonbillable text, p_pick_date date, p_voyage_no text, p_seal_id text, p_required_date date,
  p_num_trip numeric, p_udf1 text default null, p_udf2 text default null, p_udf3 text default null,
  p_udf4 text default null, p_udf5 text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, order_no text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_no       text := clean_key(p_order_no);
  v_whse     text := clean_key(p_warehouse);
  v_type     text := clean_key(p_order_type);
  v_refuse   text := client_refusal(v_client, 'mnuEditSO');
  v_old      sales_order_master;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_no; return;
  end if;
  if v_customer is null or not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select -1, 'Error! Invalid Customer.'::text, coalesce(p_customer, ''), v_no; return;
  end if;
  v_refuse := outbound_delivery_code_refusal(v_client, v_customer, clean_key(p_dlvr_code));
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_dlvr_code, ''), v_no; return;
  end if;
  if v_whse is null then
    select cw.warehouse into v_whse from client_warehouse cw where cw.client = v_client order by cw.warehouse limit 1;
  elsif not exists (select 1 from client_warehouse cw where cw.client = v_client and cw.warehouse = v_whse) then
    return query select -1, 'Error! Invalid warehouse for client.'::text, v_whse, v_no; return;
  end if;
  if v_type is not null and not exists (select 1 from order_type o where o.doc_type = 'SALES' and o.order_type = v_type) then
    return query select -1, 'Error! Invalid order type.'::text, v_type, v_no; return;
  end if;
  if v_no is not null and length(v_no) > 25 then
    return query select -1, 'Error! Sales order number is longer than 25 characters.'::text, v_no, v_no; return;
  end if;
  -- The codes the order holds pass, and for a new order those of the
  -- customer and the delivery address its addresses come from.
  v_refuse := (select parameter_code_refusal(
                 'Payment Term', 'PAY-TERM', p_payment_term, coalesce(h.payment_term, m.payment_term),
                 'Billing Country', 'COUNTRY', p_bill_country, coalesce(h.bill_country, m.bill_country),
                 'Delivery Country', 'COUNTRY', p_dlvr_country, coalesce(h.dlvr_country, d.country, m.country),
                 'Shipping Mode', 'SHIP MODE', p_ship_mode, h.ship_mode)
                 from (select 1) one
                 left join sales_order_master h on h.client = v_client and h.order_no = v_no
                 left join customer_master m on m.client = v_client and m.customer = v_customer
                 left join customer_delivery d on d.client = v_client and d.customer = v_customer
                                              and d.delivery = clean_key(p_dlvr_code));
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_no; return;
  end if;
  -- The vehicle and the route are picked from their lists: one naming none
  -- is refused (each is a key).
  v_refuse := vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route));
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_no; return;
  end if;

  if v_no is not null then
    select * into v_old from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  end if;
  if v_no is null or v_old.order_no is null then
    if v_no is null then
      v_no := pickers_next_order_number(pickers_series(v_whse), 'SALES ORDER', v_type);
    elsif exists (select 1 from sales_order_master h where h.order_no = v_no and h.client <> v_client) then
      -- A number typed for a new order that another client's order holds
      -- (the series are shared): refused, naming the client only to a user
      -- who may work on it.
      return query select -1, coalesce(other_client_refusal('ORDER', 'Sales order', v_no, v_client),
                                       'Error! Sales order number ' || v_no || ' is in use.'), ''::text, v_no;
      return;
    end if;
    insert into sales_order_master (client, order_no, customer, status, order_date, created_by)
    values (v_client, v_no, v_customer, 'DATA ENTRY', current_date, v_user);
    v_old.status := 'DATA ENTRY';
    v_old.customer := v_customer;
    v_old.warehouse := v_whse;
  elsif v_old.status in ('CLOSED', 'CANCELLED') then
    return query select -1, 'Error! Sales order is ' || lower(v_old.status) || ' and can no longer be changed.', v_no, v_no;
    return;
  elsif v_old.status <> 'DATA ENTRY'
        and (v_old.customer is distinct from v_customer or v_old.warehouse is distinct from v_whse) then
    return query select -1, 'Error! Customer and warehouse cannot change after the order is released.'::text, v_old.status, v_no;
    return;
  end if;

  update sales_order_master h set
    customer = v_customer, customer_name = clean_text(p_customer_name), contact = clean_text(p_contact),
    telephone = clean_text(p_telephone), fax = clean_text(p_fax), bill_to = clean_text(p_bill_to),
    bill_street = clean_text(p_bill_street), bill_bldg = clean_text(p_bill_bldg), bill_town = clean_text(p_bill_town),
    bill_country = clean_text(p_bill_country), bill_postcode = clean_text(p_bill_postcode),
    payment_term = clean_text(p_payment_term), dlvr_code = clean_key(p_dlvr_code), dlvr_to = clean_text(p_dlvr_to),
    dlvr_street = clean_text(p_dlvr_street), dlvr_bldg = clean_text(p_dlvr_bldg), dlvr_town = clean_text(p_dlvr_town),
    dlvr_country = clean_text(p_dlvr_country), dlvr_postcode = clean_text(p_dlvr_postcode), order_type = v_type,
    reference_no = clean_key(p_reference), invoice_no = clean_key(p_invoice), consignment_no = clean_text(p_consignment),
    full_pick_flag = case when upper(trim(p_full_pick)) = 'Y' then 'Y' else 'N' end,
    backorder = case when upper(trim(p_backorder)) = 'Y' then 'Y' else 'N' end,
    priority = coalesce(p_priority, 50)::integer, shipment_no = clean_text(p_shipment), ship_mode = clean_key(p_ship_mode),
    vessel = clean_text(p_vessel), etd = p_etd, awb_no = clean_text(p_awb), hawb_no = clean_text(p_hawb),
    bl_no = clean_text(p_bl), carrier = clean_text(p_carrier), container = clean_text(p_container),
    vehicle = clean_key(p_vehicle), route = clean_key(p_route), dlvry_stop = p_stop, despatch = clean_text(p_despatch),
    delivery_date = coalesce(p_delivery_date, current_date), remarks = clean_text(p_remarks), warehouse = v_whse,
    dlvr_street3 = clean_text(p_dlvr_street3), dlvr_state = clean_text(p_dlvr_state),
    bill_street3 = clean_text(p_bill_street3), bill_state = clean_text(p_bill_state),
    custom_type = clean_text(p_custom_type), custom_permit_no = clean_text(p_custom_permit),
    customer_po_no = clean_text(p_customer_po),
    service_nonbillable = case when upper(trim(p_service_nonbillable)) = 'Y' then 'Y' else 'N' end,
    pick_date = p_pick_date, voyage_no = clean_text(p_voyage_no), seal_id = clean_text(p_seal_id),
    required_date = p_required_date, num_trip = p_num_trip, udf1 = clean_text(p_udf1), udf2 = clean_text(p_udf2),
    udf3 = clean_text(p_udf3), udf4 = clean_text(p_udf4), udf5 = clean_text(p_udf5),
    updated_by = v_user, updated_at = now()
  where h.client = v_client and h.order_no = v_no;
  -- Saved without any address (an order made by a caller that gives none):
  -- the customer's main delivery address, as the screen fills it.
  perform sales_order_address_fill(v_client, v_no);
  return query select 0, ''::text, ''::text, v_no;
end $$;

-- The order's instructions, customs texts and commercial fields.
create or replace function sales_order_ext_update(
  p_client text, p_order_no text, p_customer text, p_flag text, p_picking text, p_packing text,
  p_delivery text, p_custom_text1 text, p_custom_text2 text, p_spare text, p_delivery_term text,
  p_currency text, p_customer_vat text, p_host_invoice text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_status text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  select h.status into v_status from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''); return;
  end if;
  if v_status in ('CLOSED', 'CANCELLED') then
    return query select -1, 'Error! Sales order can no longer be changed.'::text, v_status; return;
  end if;
  update sales_order_master h set
    picking_instruction = clean_text(p_picking), packing_instruction = clean_text(p_packing),
    delivery_instruction = clean_text(p_delivery), custom_text1 = clean_text(p_custom_text1),
    custom_text2 = clean_text(p_custom_text2), delivery_term = clean_text(p_delivery_term),
    to_currency = clean_key(p_currency), customer_vat_id = clean_text(p_customer_vat),
    host_invoice = clean_text(p_host_invoice), updated_by = acting_user(), updated_at = now()
  where h.client = v_client and h.order_no = v_no;
  return query select 0, ''::text, ''::text;
end $$;

-- Deletes an order still in data entry; a released order not yet in picking
-- is cancelled. Either way the stock it held allocated is given back.
create or replace function del_sales_order(p_client text, p_customer text, p_order_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_status text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  select h.status into v_status from sales_order_master h
   where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''); return;
  end if;
  if v_status in ('PICKING', 'PICKED', 'CLOSED', 'CANCELLED')
     or exists (select 1 from sales_order_allocation a where a.client = v_client and a.order_no = v_no
                   and a.status <> 'ALLOCATED') then
    return query select -1, 'Error! Sales order in ' || v_status || ' status cannot be deleted.', v_status; return;
  end if;
  perform outbound_give_back(v_client, v_no);
  if v_status = 'DATA ENTRY' then
    delete from sales_order_master h where h.client = v_client and h.order_no = v_no;
    return query select 0, 'Sales order ' || v_no || ' deleted.', ''::text;
  else
    update sales_order_line l set status = 'CANCELLED', qty_backorder = 0, updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_no;
    update sales_order_master h set status = 'CANCELLED', updated_by = acting_user(), updated_at = now()
     where h.client = v_client and h.order_no = v_no;
    return query select 0, 'Sales order ' || v_no || ' cancelled.', ''::text;
  end if;
end $$;

-- The customs declaration typed in the despatch data of an order.
create or replace function sales_order_customs_update(p_user_id text, p_client text, p_order_no text,
                                                      p_custom_type text, p_custom_permit text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  if clean_text(p_custom_permit) is null then
    return query select -1, 'Error! Customs number not specified.'::text, ''::text; return;
  end if;
  update sales_order_master h set custom_type = coalesce(clean_text(p_custom_type), h.custom_type),
         custom_permit_no = clean_text(p_custom_permit), updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = clean_key(p_order_no);
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(p_order_no, ''); return;
  end if;
  return query select 0, 'Customs declaration updated.'::text, ''::text;
end $$;
