-- Receipt headers: read, save (a new receipt is numbered under the counter's
-- row lock), delete, the pallet movements written with a header, and the
-- receipt lookup.

create or replace function get_receipt_master(p_client text, p_receipt_no text, p_key text default null)
returns table(client text, receipt_no text, receipt_station text, putaway_operator text, warehouse text, zone text,
              receipt_type text, carrier text, vehicle text, container text, receipt_date date, customer text,
              supplier text, shipment_no text, ship_mode text, awb_no text, hawb_no text, bl_no text, "VESSEL" text,
              eta date, client_po_no text, client_so_no text, receipt_ref_no text, remarks text, status text,
              trucker text, asn_flag text, loc_assign_flag text, custom_type text, custom_permit_no text,
              voyage_no text, seal_id text, debit_note text)
language sql stable as $$
  select r.client, r.receipt_no, r.receipt_station, r.putaway_operator, r.warehouse, r.zone, r.receipt_type,
         r.carrier, r.vehicle, r.container, r.receipt_date, r.customer, r.supplier, r.shipment_no, r.ship_mode,
         r.awb_no, r.hawb_no, r.bl_no, r.vessel, r.eta, r.client_po_no, r.client_so_no, r.receipt_ref_no, r.remarks,
         r.status, r.trucker, r.asn_flag, r.loc_assign_flag, r.custom_type, r.custom_permit_no, r.voyage_no,
         r.seal_id, r.debit_note
  from receipt_master r
  where r.client = p_client and r.receipt_no = upper(trim(p_receipt_no))
    and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function update_receipt_master(
  p_client text, p_receipt_no text, p_station text, p_operator text, p_warehouse text, p_zone text,
  p_receipt_type text, p_carrier text, p_vehicle text, p_container text, p_receipt_date date, p_customer text,
  p_supplier text, p_shipment_no text, p_ship_mode text, p_awb_no text, p_hawb_no text, p_bl_no text,
  p_vessel text, p_eta date, p_client_po_no text, p_client_so_no text, p_receipt_ref_no text, p_remarks text,
  p_status text, p_user_id text, p_flag text, p_trucker text, p_asn_flag text, p_reserved text,
  p_loc_assign text, p_custom_type text, p_custom_permit_no text, p_voyage_no text, p_seal_id text)
returns table(receipt_no text, "Status" text, sqlmsg text, sqlmsg2 text, "SQLstatus" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := upper(trim(coalesce(p_receipt_no, '')));
  v_type    text := upper(trim(coalesce(p_receipt_type, '')));
  v_assign  text := upper(trim(coalesce(p_loc_assign, '')));
  v_whse    text := upper(trim(coalesce(p_warehouse, '')));
  v_station text := nullif(upper(trim(coalesce(p_station, ''))), '');
  v_status  text := upper(trim(coalesce(p_status, '')));
  v_old     receipt_master%rowtype;
begin
  if v_refuse is not null then
    return query select v_no, ''::text, v_refuse, ''::text, -1;
    return;
  end if;
  if v_status not in ('DATA ENTRY', 'ASN ENTRY') then
    v_status := 'DATA ENTRY';
  end if;
  if v_type = '' or not exists (select 1 from order_type t where t.doc_type = 'RECEIPT' and t.order_type = v_type) then
    return query select v_no, ''::text, 'Error! Invalid Receipt Type.'::text, v_type, -1;
    return;
  end if;
  if v_type = 'MANUAL' then
    v_assign := 'MANUAL';
  end if;
  if v_assign not in ('SYSTEM', 'MANUAL') then
    return query select v_no, ''::text, 'Error! Location Assign must be SYSTEM or MANUAL.'::text, v_assign, -1;
    return;
  end if;
  if not exists (select 1 from client_warehouse cw join warehouse w on w.warehouse = cw.warehouse
                  where cw.client = p_client and cw.warehouse = v_whse and w.status = 'ACTIVE') then
    return query select v_no, ''::text, 'Error! Invalid warehouse for client.'::text, v_whse, -1;
    return;
  end if;
  if v_station is not null and not exists (select 1 from station s where s.warehouse = v_whse and s.station = v_station) then
    return query select v_no, ''::text, 'Error! Invalid Check In Station.'::text, v_station, -1;
    return;
  end if;
  if p_receipt_date is null then
    return query select v_no, ''::text, 'Error! Please specify Receipt Date.'::text, ''::text, -1;
    return;
  end if;
  if v_type = 'XDOCK-D' and coalesce(trim(p_customer), '') <> ''
     and not exists (select 1 from customer_master m where m.client = p_client and m.customer = upper(trim(p_customer))) then
    return query select v_no, ''::text, 'Error! Invalid customer.'::text, upper(trim(p_customer)), -1;
    return;
  end if;

  if v_no <> '' then
    select * into v_old from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  end if;
  v_refuse := parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, v_old.ship_mode);
  if v_refuse is not null then
    return query select v_no, coalesce(v_old.status, ''), v_refuse, upper(trim(p_ship_mode)), -1;
    return;
  end if;
  -- With RCVDDATECHANGE "Y" a receipt date other than the stored one (a new
  -- receipt's: today) needs another user's approval, as the screen asks.
  if p_receipt_date is distinct from coalesce(v_old.receipt_date, current_date) then
    v_refuse := approval_config_refusal('update_receipt_master', 'RCVDDATECHANGE');
    if v_refuse is not null then
      return query select v_no, coalesce(v_old.status, ''), v_refuse, 'Change Receipt Date'::text, -1;
      return;
    end if;
  end if;
  if v_no = '' or v_old.receipt_no is null then
    if v_no = '' then
      v_no := pickers_next_number(pickers_series(v_whse), 'RECEIPT');
    end if;
    insert into receipt_master (client, receipt_no, receipt_station, putaway_operator, warehouse, zone, receipt_type,
                                carrier, vehicle, container, receipt_date, customer, supplier, shipment_no, ship_mode,
                                awb_no, hawb_no, bl_no, vessel, eta, client_po_no, client_so_no, receipt_ref_no,
                                remarks, status, trucker, asn_flag, loc_assign_flag, custom_type, custom_permit_no,
                                voyage_no, seal_id, created_by)
    values (p_client, v_no, v_station, nullif(upper(trim(p_operator)), ''), v_whse, clean_key(p_zone), v_type,
            nullif(trim(p_carrier), ''), nullif(trim(p_vehicle), ''), nullif(trim(p_container), ''), p_receipt_date,
            nullif(upper(trim(p_customer)), ''), nullif(upper(trim(p_supplier)), ''), nullif(trim(p_shipment_no), ''),
            clean_key(p_ship_mode), nullif(trim(p_awb_no), ''), nullif(trim(p_hawb_no), ''),
            nullif(trim(p_bl_no), ''), nullif(trim(p_vessel), ''), p_eta, nullif(upper(trim(p_client_po_no)), ''),
            nullif(trim(p_client_so_no), ''), nullif(upper(trim(p_receipt_ref_no)), ''), nullif(trim(p_remarks), ''),
            v_status, nullif(trim(p_trucker), ''), case when upper(trim(p_asn_flag)) = 'Y' then 'Y' else 'N' end,
            v_assign, nullif(trim(p_custom_type), ''), nullif(trim(p_custom_permit_no), ''),
            nullif(trim(p_voyage_no), ''), nullif(trim(p_seal_id), ''), v_user);
    return query select v_no, v_status, ''::text, ''::text, 0;
    return;
  end if;

  if v_old.status not in ('DATA ENTRY', 'WAITING', 'ASN ENTRY') then
    return query select v_no, v_old.status, 'Error! Receipt can no longer be changed.'::text, v_old.status, -1;
    return;
  end if;
  if v_old.warehouse is distinct from v_whse
     and exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status <> 'WAITING') then
    return query select v_no, v_old.status, 'Error! Warehouse cannot change after check in has begun.'::text, ''::text, -1;
    return;
  end if;
  update receipt_master r
     set receipt_station = v_station, putaway_operator = nullif(upper(trim(p_operator)), ''), warehouse = v_whse,
         zone = clean_key(p_zone), receipt_type = v_type, carrier = nullif(trim(p_carrier), ''),
         vehicle = nullif(trim(p_vehicle), ''), container = nullif(trim(p_container), ''),
         receipt_date = p_receipt_date, customer = nullif(upper(trim(p_customer)), ''),
         supplier = nullif(upper(trim(p_supplier)), ''), shipment_no = nullif(trim(p_shipment_no), ''),
         ship_mode = clean_key(p_ship_mode), awb_no = nullif(trim(p_awb_no), ''),
         hawb_no = nullif(trim(p_hawb_no), ''), bl_no = nullif(trim(p_bl_no), ''), vessel = nullif(trim(p_vessel), ''),
         eta = p_eta, client_po_no = nullif(upper(trim(p_client_po_no)), ''),
         client_so_no = nullif(trim(p_client_so_no), ''), receipt_ref_no = nullif(upper(trim(p_receipt_ref_no)), ''),
         remarks = nullif(trim(p_remarks), ''), trucker = nullif(trim(p_trucker), ''), loc_assign_flag = v_assign,
         custom_type = nullif(trim(p_custom_type), ''), custom_permit_no = nullif(trim(p_custom_permit_no), ''),
         voyage_no = nullif(trim(p_voyage_no), ''), seal_id = nullif(trim(p_seal_id), ''),
         updated_by = v_user, updated_at = now()
   where r.client = p_client and r.receipt_no = v_no;
  return query select v_no, v_old.status, ''::text, ''::text, 0;
end $$;

-- A receipt is deleted only while nothing of it has been received: a receipt
-- with stock, or with a line past data entry, stays.
create or replace function delete_receipt(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := upper(trim(coalesce(p_receipt_no, '')));
  v_r      receipt_master%rowtype;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select -1, 'Error! Receipt Number not found.'::text, v_no;
    return;
  end if;
  if exists (select 1 from stock s where s.client = p_client and s.receipt_no = v_no)
     or exists (select 1 from stock_transaction t where t.client = p_client and t.doc_no = v_no and t.trans_type = 'RECEIPT') then
    return query select -1, 'Error! Receipt has stock and cannot be deleted.'::text, v_no;
    return;
  end if;
  if v_r.status not in ('DATA ENTRY', 'ASN ENTRY')
     or exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status <> 'WAITING') then
    return query select -1, 'Error! Receipt has been checked in and cannot be deleted.'::text, v_r.status;
    return;
  end if;
  delete from receipt_scan s where s.client = p_client and s.receipt_no = v_no;
  delete from receipt_master r where r.client = p_client and r.receipt_no = v_no;
  return query select 0, 'Receipt deleted.'::text, v_no;
end $$;

-- Pallets by type that came with a receipt (IN) or left with a delivery
-- order (OUT): one movement per document and direction, replaced when type or
-- quantity change. Blank fields keep what stands, so a header saved again
-- without them adds nothing.
create or replace function pallet_stock_movements_update(p_user_id text, p_client text, p_receipt_no text,
                                                          p_pallet_type text, p_direction text, p_qty numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_dir    text := case when clean_key(p_direction) = 'OUT' then 'OUT' else 'IN' end;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if clean_key(p_receipt_no) is null or clean_key(p_pallet_type) is null or coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(0, '');
    return;
  end if;
  if not exists (select 1 from parameter g where g.param_group = 'PALLET_TYPE' and g.param_code = clean_key(p_pallet_type)) then
    return query select * from status_row(-1, 'Error! Invalid pallet type.', clean_key(p_pallet_type));
    return;
  end if;
  if p_qty <> trunc(p_qty) then
    return query select * from status_row(-1, 'Error! Pallet quantity must be a whole number.', p_qty::text);
    return;
  end if;
  insert into pallet_stock_movement (client, receipt_no, pallet_type, direction, qty, created_by)
  values (p_client, clean_key(p_receipt_no), clean_key(p_pallet_type), v_dir, p_qty, v_user)
  on conflict (client, receipt_no, direction) do update
     set pallet_type = excluded.pallet_type, qty = excluded.qty, created_by = excluded.created_by, created_at = now()
   where (pallet_stock_movement.pallet_type, pallet_stock_movement.qty) is distinct from (excluded.pallet_type, excluded.qty);
  return query select * from status_row(0, '');
end $$;

-- "RECEIPT" lookup: p1 client, p2 receipt number pattern, p3 status, p5
-- document reference pattern; receipts of the warehouses the user's group
-- may work in.
create or replace function popup_receipt_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(receipt_no text, receipt_ref_no text, receipt_date text, status text, receipt_type text, supplier text)
language sql stable as $$
  select r.receipt_no, r.receipt_ref_no, to_char(r.receipt_date, 'YYYY-MM-DD'), r.status, r.receipt_type, r.supplier
  from receipt_master r
  where r.client = p1
    and (select client_refusal(clean_key(p1))) is null
    and r.receipt_no ilike inbound_pattern(p2)
    and (coalesce(trim(p3), '') = '' or r.status = upper(trim(p3)) or (upper(trim(p3)) = 'DATA ENTRY' and r.status <> 'ASN ENTRY'))
    and (coalesce(trim(p5), '') = '' or coalesce(r.receipt_ref_no, '') ilike inbound_pattern(p5))
    and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
  order by r.receipt_no desc
$$;

-- The receipt's check sum: the quantities of its lines as entered.
create or replace function order_checksum_get(p_kind text, p_client text, p_document_no text)
returns table(check_sum numeric)
language sql stable as $$
  select coalesce(sum(d.input_qty), 0) from receipt_detail d
  where upper(trim(p_kind)) = 'RECEIPT' and d.client = p_client and d.receipt_no = upper(trim(p_document_no))
  having upper(trim(p_kind)) = 'RECEIPT' and (select client_refusal(clean_key(p_client))) is null
$$;

-- Open (not yet checked-in) lines of a receipt.
create or replace function receipt_line_check(p_client text, p_receipt_no text)
returns table(line_count bigint)
language sql stable as $$
  select count(*) from receipt_detail d
  where d.client = p_client and d.receipt_no = upper(trim(p_receipt_no)) and d.status = 'WAITING'
  having (select client_refusal(clean_key(p_client))) is null
$$;

-- Lines not yet on their way: a receipt is complete when none is left waiting.
create or replace function receipt_completed_check(p_client text, p_receipt_no text)
returns table("nCount" bigint)
language sql stable as $$
  select count(*) from receipt_detail d
  where d.client = p_client and d.receipt_no = upper(trim(p_receipt_no)) and d.status = 'WAITING'
  having (select client_refusal(clean_key(p_client))) is null
     and exists (select 1 from receipt_master r where r.client = p_client and r.receipt_no = upper(trim(p_receipt_no)))
$$;

-- "PALLET_SCAN" lookup: the pallets of a receipt (p1 client, p2 pallet
-- pattern, p3 receipt number), shown without their suffix; none of a receipt
-- outside the group's limits.
create or replace function popup_pallet_scan_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(pallet text)
language sql stable as $$
  select distinct pallet_shown(d.pallet_no) from receipt_detail d
  where d.client = p1 and d.receipt_no = upper(trim(coalesce(p3, '')))
    and (select client_refusal(clean_key(p1))) is null
    and (select key_access_refusal('RECEIPT', upper(trim(coalesce(p3, ''))), clean_key(p1))) is null
    and pallet_shown(d.pallet_no) ilike inbound_pattern(p2)
  order by 1
$$;

-- "RECEIPT LOCATION" lookup: available locations of a warehouse for a putaway
-- location typed on a receipt line (p1 client, p2 location pattern, p3 item,
-- p4 warehouse, p5 grade), with the pallets and items they hold (of the
-- items the acting user's group may work with).
create or replace function popup_receipt_location_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text,
  p7 text, p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(location text, zone text, status text, pallet_unit numeric, pallets bigint, sku bigint)
language sql stable as $$
  select l.location, l.zone, l.status, l.pallet_unit, held.pallets, held.sku
  from location l
  cross join acting_item_scope() i
  cross join lateral (
    select count(distinct s.pallet_no) as pallets, count(distinct s.client || '/' || s.item_no) as sku
      from stock s join product_master m on m.client = s.client and m.item_no = s.item_no
     where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0
       and item_access_open(i.user_group, i.every_brand, i.every_product_group, m.brand, m.product_group)) held
  where l.warehouse = p4 and l.location ilike inbound_pattern(p2) and l.status = 'AVAIL'
    and coalesce(l.storage, '') <> 'STATION'
  order by l.location
$$;
