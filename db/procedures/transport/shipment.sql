-- Shipment advices: the save of the advice's transport data (never its
-- status, which only these procedures set), delete and close, and the
-- containers of an advice, each an entry of the container yard's history.

-- The advice's save. A new advice starts "OPEN"; a closed one is not changed.
create or replace function tms_shipment_master_update(
  p_client text, p_warehouse text, p_direction text, p_shipment_no text, p_status text, p_booking_ref text,
  p_permit text, p_awb_no text, p_hawb_no text, p_bl_no text, p_bl_awb text, p_shipping_line text,
  p_vessel_flight text, p_voyage text, p_origin text, p_destination text, p_eta date, p_etd date,
  p_tt_time text, p_supplier text, p_receipt_no text, p_customer text, p_so_number text, p_remarks text,
  p_user text, p_shipment_vol numeric, p_shipment_wgt numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_type     text := clean_key(p_direction);
  v_no       text := clean_key(p_shipment_no);
  v_whse     text := clean_key(p_warehouse);
  v_supplier text := clean_key(p_supplier);
  v_customer text := clean_key(p_customer);
  v_old      shipment_master%rowtype;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  if v_type is null then
    return query select * from status_row(-1, 'Please Specify Shipment Type.');
    return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = 'SHIP TYPE' and p.param_code = v_type) then
    return query select * from status_row(-1, 'Error! Invalid Shipment Type.', v_type);
    return;
  end if;
  if v_no is null then
    return query select * from status_row(-1, 'Please specify shipment.');
    return;
  end if;
  if v_whse is not null and not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', v_whse);
    return;
  end if;
  if v_supplier is not null
     and not exists (select 1 from supplier_master s where s.client = v_client and s.supplier = v_supplier) then
    return query select * from status_row(-1, 'Invalid Supplier Code', v_supplier);
    return;
  end if;
  if v_customer is not null
     and not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select * from status_row(-1, 'Invalid Customer Code', v_customer);
    return;
  end if;
  if coalesce(p_shipment_vol, 0) < 0 or coalesce(p_shipment_wgt, 0) < 0 then
    return query select * from status_row(-1, 'Error! Volume and weight cannot be negative.');
    return;
  end if;
  if p_eta is not null and p_etd is not null and p_eta < p_etd then
    return query select * from status_row(-1, 'Error! ETA cannot be before ETD.',
      to_char(p_etd, 'DD Mon YYYY') || ' / ' || to_char(p_eta, 'DD Mon YYYY'));
    return;
  end if;

  select * into v_old from shipment_master s
   where s.client = v_client and s.direction = v_type and s.shipment_no = v_no for update;
  if found and v_old.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Shipment ' || v_no || ' is closed.', 'A closed shipment cannot be changed.');
    return;
  end if;
  insert into shipment_master as s (client, direction, shipment_no, status, warehouse, booking_ref, permit, awb_no,
                                    hawb_no, bl_no, bl_awb, shipping_line, vessel_flight, voyage, origin, destination,
                                    eta, etd, tt_time, supplier, receipt_no, customer, so_number, remarks,
                                    shipment_vol, shipment_wgt, created_by)
  values (v_client, v_type, v_no, 'OPEN', v_whse, clean_text(p_booking_ref), clean_text(p_permit),
          clean_text(p_awb_no), clean_text(p_hawb_no), clean_text(p_bl_no), clean_text(p_bl_awb),
          clean_text(p_shipping_line), clean_text(p_vessel_flight), clean_text(p_voyage), clean_text(p_origin),
          clean_text(p_destination), p_eta, p_etd, clean_text(p_tt_time), v_supplier, clean_text(p_receipt_no),
          v_customer, clean_text(p_so_number), clean_text(p_remarks), coalesce(p_shipment_vol, 0),
          coalesce(p_shipment_wgt, 0), acting_user())
  on conflict (client, direction, shipment_no) do update set
    warehouse = excluded.warehouse, booking_ref = excluded.booking_ref, permit = excluded.permit,
    awb_no = excluded.awb_no, hawb_no = excluded.hawb_no, bl_no = excluded.bl_no, bl_awb = excluded.bl_awb,
    shipping_line = excluded.shipping_line, vessel_flight = excluded.vessel_flight, voyage = excluded.voyage,
    origin = excluded.origin, destination = excluded.destination, eta = excluded.eta, etd = excluded.etd,
    tt_time = excluded.tt_time, supplier = excluded.supplier, receipt_no = excluded.receipt_no,
    customer = excluded.customer, so_number = excluded.so_number, remarks = excluded.remarks,
    shipment_vol = excluded.shipment_vol, shipment_wgt = excluded.shipment_wgt,
    updated_by = acting_user(), updated_at = now();
  -- Containers not yet arrived follow the advice's warehouse.
  update shipment_container c set warehouse = v_whse
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.status = 'PENDING'
     and v_whse is not null and c.warehouse is distinct from v_whse;
  return query select * from status_row(0, 'Shipment ' || v_no || case when v_old.shipment_no is null
    then ' created.' else ' updated.' end);
end $$;

-- Deletes an advice and its containers while none of them has arrived.
create or replace function tms_shipment_master_delete(p_client text, p_direction text, p_shipment_no text,
                                                      p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type   text := clean_key(p_direction);
  v_no     text := clean_key(p_shipment_no);
  v_row    shipment_master%rowtype;
  v_in     text;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  select * into v_row from shipment_master s
   where s.client = v_client and s.direction = v_type and s.shipment_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Shipment not found.', coalesce(v_no, ''));
    return;
  end if;
  if v_row.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Shipment ' || v_no || ' is closed.', 'A closed shipment cannot be deleted.');
    return;
  end if;
  select string_agg(c.container_no, ', ' order by c.container_no) into v_in
    from shipment_container c
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.status <> 'PENDING';
  if v_in is not null then
    return query select * from status_row(-1, 'Error! Containers of shipment ' || v_no || ' have arrived.',
      'Arrived: ' || v_in);
    return;
  end if;
  delete from shipment_container c where c.client = v_client and c.direction = v_type and c.shipment_no = v_no;
  delete from shipment_master s where s.client = v_client and s.direction = v_type and s.shipment_no = v_no;
  return query select * from status_row(0, 'Shipment ' || v_no || ' deleted.');
end $$;

-- Closes an advice once none of its containers stands in the yard. The type
-- names the advice when the client has advices of both types under one number.
create or replace function tms_shipment_master_close(p_client text, p_shipment_no text, p_user text default null,
                                                     p_direction text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  v_type   text := clean_key(p_direction);
  v_count  integer;
  v_row    shipment_master%rowtype;
  v_in     text;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  select count(*) into v_count from shipment_master s
   where s.client = v_client and s.shipment_no = v_no and (v_type is null or s.direction = v_type);
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! Shipment not found.', coalesce(v_no, ''));
    return;
  end if;
  if v_count > 1 then
    return query select * from status_row(-1, 'Error! Please specify the shipment type.',
      'Shipment ' || v_no || ' exists for more than one type.');
    return;
  end if;
  select * into v_row from shipment_master s
   where s.client = v_client and s.shipment_no = v_no and (v_type is null or s.direction = v_type) for update;
  if v_row.status = 'CLOSED' then
    return query select * from status_row(-1, 'Shipment ' || v_no || ' is already closed.');
    return;
  end if;
  select string_agg(c.container_no, ', ' order by c.container_no) into v_in
    from shipment_container c
   where c.client = v_client and c.direction = v_row.direction and c.shipment_no = v_no and c.status = 'WAITING';
  if v_in is not null then
    return query select * from status_row(-1, 'Error! Containers of shipment ' || v_no || ' are still in the yard.',
      'In yard: ' || v_in);
    return;
  end if;
  update shipment_master s set status = 'CLOSED', updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.direction = v_row.direction and s.shipment_no = v_no;
  return query select * from status_row(0, 'Shipment ' || v_no || ' closed.');
end $$;

-- Saves a container of an advice: a new entry of the yard ("PENDING"), or the
-- type, seal and booking reference of the entry the advice lists already.
create or replace function tms_station_history_update(
  p_client text, p_warehouse text, p_direction text, p_shipment_no text, p_container_no text,
  p_container_type text, p_booking_ref text, p_seal_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client    text := clean_key(p_client);
  v_type      text := clean_key(p_direction);
  v_no        text := clean_key(p_shipment_no);
  v_container text := clean_key(p_container_no);
  v_ctype     text := clean_key(p_container_type);
  v_whse      text;
  v_ship      shipment_master%rowtype;
  v_old       shipment_container%rowtype;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  select * into v_ship from shipment_master s
   where s.client = v_client and s.direction = v_type and s.shipment_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Shipment not found.', coalesce(v_no, ''));
    return;
  end if;
  if v_ship.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Shipment ' || v_no || ' is closed.');
    return;
  end if;
  if v_container is null then
    return query select * from status_row(-1, 'Please Specify Container No.');
    return;
  end if;
  if v_ctype is null then
    return query select * from status_row(-1, 'Please Specify Container Type.');
    return;
  end if;
  v_whse := coalesce(clean_key(p_warehouse), v_ship.warehouse);
  if v_whse is not null and not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', v_whse);
    return;
  end if;
  select * into v_old from shipment_container c
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.container_no = v_container
   for update;
  insert into shipment_container as c (client, direction, shipment_no, container_no, warehouse, container_type,
                                       seal_no, booking_ref, status, maker, last_update, created_by)
  values (v_client, v_type, v_no, v_container, v_whse, v_ctype, clean_text(p_seal_no),
          coalesce(clean_text(p_booking_ref), v_ship.booking_ref), 'PENDING', acting_user(), now(), acting_user())
  on conflict (client, direction, shipment_no, container_no) do update set
    container_type = excluded.container_type, seal_no = excluded.seal_no, booking_ref = excluded.booking_ref,
    warehouse = case when c.status = 'PENDING' then excluded.warehouse else c.warehouse end,
    maker = excluded.maker, last_update = now();
  return query select * from status_row(0, 'Container ' || v_container || case when v_old.container_no is null
    then ' added.' else ' updated.' end);
end $$;

-- Removes a container of an advice while it has not arrived at the yard.
create or replace function tms_station_history_delete(p_client text, p_direction text, p_shipment_no text,
                                                      p_container_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client    text := clean_key(p_client);
  v_type      text := clean_key(p_direction);
  v_no        text := clean_key(p_shipment_no);
  v_container text := clean_key(p_container_no);
  v_row       shipment_container%rowtype;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  select * into v_row from shipment_container c
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.container_no = v_container
   for update;
  if not found then
    return query select * from status_row(-1, 'Error! Container not found.', coalesce(v_container, ''));
    return;
  end if;
  if v_row.status <> 'PENDING' then
    return query select * from status_row(-1, 'Error! Container ' || v_container || ' has arrived at the yard.',
      'Only a container not yet arrived can be removed.');
    return;
  end if;
  delete from shipment_container c
   where c.client = v_client and c.direction = v_type and c.shipment_no = v_no and c.container_no = v_container;
  return query select * from status_row(0, 'Container ' || v_container || ' removed.');
end $$;
