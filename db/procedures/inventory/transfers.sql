-- Stock transfers: inter-warehouse transfer orders (a sales order of the
-- client to itself, released and picked by the sales order procedures),
-- stock ownership transfer orders (stock given in place to another client,
-- owner and product) and pick zone replenishment for a day's picks.

-- ---------------------------------------------------------------------------
-- Inter-warehouse transfer orders
-- ---------------------------------------------------------------------------

-- The refusal of a transfer order header's warehouses and stations; null when
-- they may be used.
create or replace function iwt_header_refusal(p_client text, p_source text, p_despatch text, p_dest text,
                                              p_checkin text)
returns text
language plpgsql stable as $$
begin
  if p_source is null then
    return 'Please select Source Warehouse.';
  end if;
  if p_dest is null then
    return 'Please select Destination Warehouse.';
  end if;
  if p_source = p_dest then
    return 'Source and Destination warehouse cannot be the same.';
  end if;
  if not exists (select 1 from client_warehouse w where w.client = p_client and w.warehouse = p_source) then
    return 'Error! Warehouse ' || p_source || ' does not serve client ' || p_client || '.';
  end if;
  if not exists (select 1 from client_warehouse w where w.client = p_client and w.warehouse = p_dest) then
    return 'Error! Warehouse ' || p_dest || ' does not serve client ' || p_client || '.';
  end if;
  if p_despatch is not null and not exists (select 1 from station s where s.warehouse = p_source
                                               and s.station = p_despatch and s.station_type = 'DESPATCH') then
    return 'Error! ' || p_despatch || ' is not a despatch station of ' || p_source || '.';
  end if;
  if p_checkin is not null and not exists (select 1 from station s where s.warehouse = p_dest
                                              and s.station = p_checkin and s.station_type = 'CHECK-IN') then
    return 'Error! ' || p_checkin || ' is not a check-in station of ' || p_dest || '.';
  end if;
  return null;
end $$;

create or replace function inter_whse_transfer_order_get(p_client text, p_order_no text)
returns table("Status" text, create_date date, whse_source text, whse_dest text, despatch text, checkin_dest text,
              "Remarks" text, receipt_no text)
language sql stable as $$
  select h.status, h.order_date, h.warehouse, t.whse_dest, h.despatch, t.checkin_dest, h.remarks, t.receipt_no
    from sales_order_master h
    join inter_whse_transfer t on t.client = h.client and t.order_no = h.order_no
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and h.client in (select ac from acting_clients(clean_key(p_client)) ac)
$$;

-- A transfer order's goods go to its destination warehouse: its delivery
-- address is that warehouse's (name and address), so that its delivery
-- order and despatch label print one. A step of iwt_order_update.
create or replace function iwt_order_address(p_client text, p_order_no text, p_dest text)
returns void
language sql as $$
  update sales_order_master h
     set dlvr_code = w.warehouse, dlvr_to = coalesce(nullif(trim(w.description), ''), w.warehouse),
         dlvr_street = w.address, dlvr_bldg = w.building, dlvr_street3 = w.street3, dlvr_town = w.town,
         dlvr_state = w.state, dlvr_country = w.country, dlvr_postcode = w.post_code
    from warehouse w
   where h.client = p_client and h.order_no = p_order_no and w.warehouse = p_dest
$$;

create or replace function iwt_order_update(p_client text, p_order_no text, p_date date, p_status text,
                                            p_source text, p_despatch text, p_dest text, p_checkin text,
                                            p_remarks text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_source text := clean_key(p_source);
  v_dest   text := clean_key(p_dest);
  v_desp   text := clean_key(p_despatch);
  v_chk    text := clean_key(p_checkin);
  v_msg    text := client_refusal(v_client, 'mnuInterWhseTransfer');
  h        sales_order_master;
begin
  if v_msg is null then
    v_msg := iwt_header_refusal(v_client, v_source, v_desp, v_dest, v_chk);
  end if;
  if v_msg is not null then
    return query select -1, v_msg, '', coalesce(v_no, ''); return;
  end if;
  if v_no is not null then
    select * into h from sales_order_master m where m.client = v_client and m.order_no = v_no for update;
    if found then
      if coalesce(h.order_type, '') <> 'TRANSFER'
         or not exists (select 1 from inter_whse_transfer t where t.client = v_client and t.order_no = v_no) then
        return query select -1, ('Error! ' || v_no || ' is a sales order, not a transfer order.')::text, '', v_no;
        return;
      end if;
      if h.status <> 'DATA ENTRY' then
        return query select -1, ('Error! Transfer order in ' || h.status || ' status cannot be changed.')::text,
                            '', v_no;
        return;
      end if;
      if h.warehouse is distinct from v_source
         and exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no) then
        return query select -1, 'Error! The source warehouse of an order with lines cannot be changed.'::text,
                            '', v_no;
        return;
      end if;
      update sales_order_master m set warehouse = v_source, despatch = v_desp, remarks = clean_text(p_remarks),
             order_date = coalesce(p_date, m.order_date), updated_by = acting_user(), updated_at = now()
       where m.client = v_client and m.order_no = v_no;
      if (select t.whse_dest from inter_whse_transfer t where t.client = v_client and t.order_no = v_no)
         is distinct from v_dest then
        perform iwt_order_address(v_client, v_no, v_dest);
      end if;
      update inter_whse_transfer t set whse_dest = v_dest, checkin_dest = v_chk, updated_by = acting_user(),
             updated_at = now()
       where t.client = v_client and t.order_no = v_no;
      return query select 0, ('Transfer order ' || v_no || ' saved.')::text, '', v_no;
      return;
    end if;
  end if;
  loop
    v_no := coalesce(v_no, pickers_next_number(pickers_series(v_source), 'TRANSFER ORDER'));
    exit when not exists (select 1 from sales_order_master m where m.client = v_client and m.order_no = v_no);
    if clean_key(p_order_no) is not null then
      return query select -1, ('Error! Order ' || v_no || ' exists.')::text, '', v_no; return;
    end if;
    v_no := null;
  end loop;
  insert into sales_order_master (client, order_no, customer, customer_name, status, order_date, warehouse,
                                  order_type, despatch, remarks, created_by)
  values (v_client, v_no, v_client, (select c.client_name from client_master c where c.client = v_client),
          'DATA ENTRY', coalesce(p_date, current_date), v_source, 'TRANSFER', v_desp, clean_text(p_remarks),
          acting_user());
  insert into inter_whse_transfer (client, order_no, whse_dest, checkin_dest, created_by)
  values (v_client, v_no, v_dest, v_chk, acting_user());
  perform iwt_order_address(v_client, v_no, v_dest);
  return query select 0, ('Transfer order ' || v_no || ' created.')::text, '', v_no;
end $$;

-- The lines of a transfer order (grid), or one line.
create or replace function iwt_detail_get(p_client text, p_order_no text, p_line_no text default null)
returns table("Line_No" integer, "Item_No" text, "Description" text, "UOM" text, "Qty" numeric, "Grade" text,
              "Batch_No" text, "Lot_No" text, expiry_date date, "Prod_Date" date, "Item_Class" text,
              "Item_Color" text, "Item_Size" text, "Supplier" text, "Owner" text, "Qty_Allocated" numeric,
              "Qty_Picked" numeric, "Status" text)
language sql stable as $$
  select l.line_no, l.item_no, p.description, coalesce(l.input_uom, l.uom), l.input_qty, l.grade, l.batch_no,
         l.lot_no, l.expiry_date,
         l.production_date, l.item_class, l.item_color, l.item_size, l.supplier, l.stock_owner,
         l.qty_allocated, l.qty_picked, l.status
    from sales_order_line l
    join inter_whse_transfer t on t.client = l.client and t.order_no = l.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where l.client = clean_key(p_client) and l.order_no = clean_key(p_order_no)
     and (nullif(trim(p_line_no), '') is null or l.line_no::text = trim(p_line_no))
     and l.client in (select ac from acting_clients(clean_key(p_client)) ac)
   order by l.line_no
$$;

-- The refusal row for a transfer order whose lines may not change (not
-- found, or past "DATA ENTRY"); no row when they may. Locks the order's row.
-- Usage: return query select * from iwt_order_amend_refused(client, order); if found then return; end if;
create or replace function iwt_order_amend_refused(p_client text, p_order_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_status text;
begin
  select m.status into v_status from sales_order_master m
   where m.client = p_client and m.order_no = p_order_no and m.order_type = 'TRANSFER' for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transfer order not found.', coalesce(p_order_no, ''));
  elsif v_status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Order already processed. Amendment is not allowed.', v_status);
  end if;
end $$;

create or replace function iwt_detail_update(p_client text, p_order_no text, p_line_no text, p_item text,
                                             p_uom text, p_qty numeric, p_grade text, p_batch text, p_lot text,
                                             p_expiry date, p_prod_date date, p_class text, p_color text,
                                             p_size text, p_supplier text, p_owner text,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_item   text := clean_key(p_item);
  v_uom    text := clean_key(p_uom);
  v_msg    text := client_refusal(v_client, 'mnuInterWhseTransfer');
  v_qty    numeric;
  v_factor numeric;
  v_line   integer;
begin
  return query select * from refusal_row(v_msg);
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_qty, p_uom));
  if found then return; end if;
  return query select * from iwt_order_amend_refused(v_client, v_no);
  if found then return; end if;
  v_qty := p_qty;
  if coalesce(v_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Zero and negative quantity is not allowed', coalesce(p_qty::text, ''));
    return;
  end if;
  if v_item is null or not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
    return query select * from status_row(-1, 'Please specify item.', coalesce(v_item, '')); return;
  end if;
  v_uom := coalesce(v_uom, outbound_loose_uom(v_client, v_item));
  v_factor := uom_factor(v_client, v_item, v_uom);
  if v_factor is null then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, '')); return;
  end if;
  if nullif(trim(p_line_no), '') is not null then
    if trim(p_line_no) !~ '^[0-9]+$' then
      return query select * from status_row(-1, 'Error! Invalid line number.', p_line_no); return;
    end if;
    v_line := trim(p_line_no)::integer;
    update sales_order_line l
       set item_no = v_item, uom = outbound_loose_uom(v_client, v_item), input_uom = v_uom, input_qty = v_qty,
           qty_ordered = v_qty * v_factor,
           grade = clean_key(p_grade), batch_no = clean_key(p_batch), lot_no = clean_key(p_lot),
           expiry_date = p_expiry, production_date = p_prod_date, item_class = clean_key(p_class),
           item_color = clean_key(p_color), item_size = clean_key(p_size), supplier = clean_key(p_supplier),
           stock_owner = clean_key(p_owner), updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_no and l.line_no = v_line;
    if not found then
      return query select * from status_row(-1, 'Error! Line not found.', p_line_no); return;
    end if;
    return query select * from status_row(0, 'Line ' || v_line || ' saved.', ''); return;
  end if;
  select coalesce(max(l.line_no), 0) + 1 into v_line from sales_order_line l
   where l.client = v_client and l.order_no = v_no;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, input_uom, input_qty, qty_ordered, grade,
                                batch_no, lot_no, expiry_date, production_date, item_class, item_color, item_size,
                                supplier, stock_owner, status, created_by)
  values (v_client, v_no, v_line, v_item, outbound_loose_uom(v_client, v_item), v_uom, v_qty, v_qty * v_factor,
          clean_key(p_grade),
          clean_key(p_batch), clean_key(p_lot), p_expiry, p_prod_date, clean_key(p_class), clean_key(p_color),
          clean_key(p_size), clean_key(p_supplier), clean_key(p_owner), 'WAITING', acting_user());
  return query select * from status_row(0, 'Line ' || v_line || ' added.', '');
end $$;

create or replace function iwt_detail_delete(p_client text, p_order_no text, p_line_no text,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_msg    text := client_refusal(v_client, 'mnuInterWhseTransfer');
begin
  return query select * from refusal_row(v_msg);
  if found then return; end if;
  return query select * from iwt_order_amend_refused(v_client, v_no);
  if found then return; end if;
  delete from sales_order_line l where l.client = v_client and l.order_no = v_no
     and l.line_no::text = trim(coalesce(p_line_no, ''));
  if not found then
    return query select * from status_row(-1, 'Error! Line not found.', coalesce(p_line_no, '')); return;
  end if;
  return query select * from status_row(0, 'Line ' || trim(p_line_no) || ' deleted.', '');
end $$;

-- Stock of an item in one warehouse for a line's criteria (blank asks for
-- no particular value): on hand and free to take (available, less what is
-- reserved).
create or replace function item_whse_stock_get(p_client text, p_item text, p_warehouse text, p_grade text,
                                               p_batch text, p_lot text, p_expiry date, p_prod_date date,
                                               p_class text, p_color text, p_size text, p_supplier text,
                                               p_owner text)
returns table(qoh numeric, qty_avail numeric)
language plpgsql stable as $$
declare
  v_expiry date := p_expiry;
  v_prod   date := p_prod_date;
begin
  return query
  select coalesce(sum(s.qty), 0),
         coalesce(sum(s.qty - s.qty_reserved) filter (where s.stock_status = 'AVAIL'
                                                        and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)), 0)
    from stock s
   where s.client = clean_key(p_client) and s.item_no = clean_key(p_item) and s.warehouse = clean_key(p_warehouse)
     and s.client in (select ac from acting_clients(clean_key(p_client)) ac)
     and s.qty > 0
     and (clean_key(p_grade) is null or s.grade = clean_key(p_grade))
     and (clean_key(p_batch) is null or s.batch_no = clean_key(p_batch))
     and (clean_key(p_lot) is null or s.lot_no = clean_key(p_lot))
     and (v_expiry is null or s.expiry_date = v_expiry)
     and (v_prod is null or s.production_date = v_prod)
     and (clean_key(p_class) is null or s.item_class = clean_key(p_class))
     and (clean_key(p_color) is null or s.item_color = clean_key(p_color))
     and (clean_key(p_size) is null or s.item_size = clean_key(p_size))
     and (clean_key(p_supplier) is null or s.supplier = clean_key(p_supplier))
     and (clean_key(p_owner) is null or s.customer = clean_key(p_owner));
end $$;

-- The transfer order lookup ("IW_TRANSFER"): client p1, order pattern p2,
-- status p3 (blank: any). A transfer order is of its source warehouse (the
-- order's own, shown as whse_source), as for every read of the order: only
-- those whose source the group may work in answer, whatever the destination.
create or replace function popup_iw_transfer_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(order_no text, order_date text, status text, whse_source text, whse_dest text, remarks text)
language sql stable as $$
  select h.order_no, to_char(h.order_date, 'YYYY-MM-DD'), h.status, h.warehouse, t.whse_dest, h.remarks
    from sales_order_master h
    join inter_whse_transfer t on t.client = h.client and t.order_no = h.order_no
   where h.client = clean_key(p1) and h.client in (select ac from acting_clients(clean_key(p1)) ac)
     and h.order_no ilike pickers_pattern(p2)
     and (clean_key(p3) is null or h.status = clean_key(p3))
     and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
   order by h.order_no desc
$$;

-- A despatched transfer order is expected at its destination: one receipt of
-- type "TRANSFER" at the check-in station, a line per stock record its
-- delivery orders took out of the source warehouse (same pallet, item,
-- quantity, grade and attributes), made once per order.
create or replace function iwt_expect_receipt(p_client text, p_order_no text)
returns text
language plpgsql as $$
declare
  t       inter_whse_transfer;
  v_no    text;
begin
  select * into t from inter_whse_transfer x where x.client = p_client and x.order_no = p_order_no for update;
  if not found or t.receipt_no is not null then
    return t.receipt_no;
  end if;
  if not exists (select 1 from stock_movement m
                  where m.client = p_client and m.move_type = 'D' and m.qty_before > m.qty_after
                    and m.doc_ref in (select o.delivery_order_no from delivery_order o
                                       where o.client = p_client and o.order_no = p_order_no)) then
    return null;
  end if;
  loop
    v_no := pickers_next_number(pickers_series(t.whse_dest), 'RECEIPT');
    exit when not exists (select 1 from receipt_master r where r.client = p_client and r.receipt_no = v_no);
  end loop;
  insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, customer,
                              client_so_no, receipt_ref_no, remarks, status, created_by)
  values (p_client, v_no, t.checkin_dest, t.whse_dest, 'TRANSFER', p_client, p_order_no, p_order_no,
          'Transfer in from order ' || p_order_no, 'DATA ENTRY', acting_user());
  insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade,
                              lot_no, batch_no, supplier, owner, expiry_date, prod_date, item_size, item_color,
                              item_class, status, created_by)
  select p_client, v_no, row_number() over (order by m.pallet_before, m.item_no, m.movement_id)::integer,
         m.pallet_before, m.item_no, coalesce(lu.uom, 'EA'),
         m.qty_before - m.qty_after, m.qty_before - m.qty_after, coalesce(m.record_before ->> 'grade', '01'),
         m.record_before ->> 'lot_no', m.record_before ->> 'batch_no', m.record_before ->> 'supplier',
         m.record_before ->> 'customer', (m.record_before ->> 'expiry_date')::date,
         (m.record_before ->> 'production_date')::date, m.record_before ->> 'item_size',
         m.record_before ->> 'item_color', m.record_before ->> 'item_class', 'WAITING', acting_user()
    from stock_movement m
    left join item_loose_unit lu on lu.client = m.client and lu.item_no = m.item_no
   where m.client = p_client and m.move_type = 'D' and m.qty_before > m.qty_after and m.pallet_before is not null
     and m.doc_ref in (select o.delivery_order_no from delivery_order o
                        where o.client = p_client and o.order_no = p_order_no);
  update inter_whse_transfer x set receipt_no = v_no, updated_by = acting_user(), updated_at = now()
   where x.client = p_client and x.order_no = p_order_no;
  return v_no;
end $$;

-- Row trigger of sales orders: a transfer order whose stock has left (its
-- delivery orders made) gets its receipt at the destination.
create or replace function iwt_order_despatched()
returns trigger
language plpgsql as $$
begin
  if new.order_type = 'TRANSFER' and new.status in ('DO PRINT', 'CLOSED')
     and old.status is distinct from new.status then
    perform iwt_expect_receipt(new.client, new.order_no);
  end if;
  return null;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'sales_order_master_iwt_receipt'
                  and tgrelid = 'sales_order_master'::regclass) then
    create trigger sales_order_master_iwt_receipt after update of status on sales_order_master
      for each row when (new.order_type = 'TRANSFER') execute function iwt_order_despatched();
  end if;
end $$;

-- ---------------------------------------------------------------------------
-- Stock ownership transfer orders
-- ---------------------------------------------------------------------------

create or replace function update_owner_trf_master(p_order_no text, p_order_type text, p_order_date date,
                                                   p_status text, p_client text, p_dest_client text,
                                                   p_warehouse text, p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, owner_trf_ref text, "Status" text, order_date date)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_dest   text := clean_key(p_dest_client);
  v_whse   text := clean_key(p_warehouse);
  v_no     text := clean_key(p_order_no);
  v_msg    text := client_refusal(v_client, 'mnuOwnerItemTrf');
  h        owner_trf_master;
begin
  if v_msg is null and v_dest is null then
    v_msg := 'Please specify Client to transfer TO.';
  end if;
  if v_msg is null then
    v_msg := client_refusal(v_dest, 'mnuOwnerItemTrf');
  end if;
  if v_msg is null and (v_whse is null or not exists (select 1 from client_warehouse w
                                                        where w.client = v_client and w.warehouse = v_whse)) then
    v_msg := 'Error! Please specify a warehouse of client ' || v_client || '.';
  end if;
  if v_msg is not null then
    return query select -1, v_msg, '', coalesce(v_no, ''), coalesce(p_status, 'DATA ENTRY'), p_order_date; return;
  end if;
  if v_no is not null then
    select * into h from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no for update;
    if found then
      if h.status = 'CLOSED' then
        return query select -1, 'Transfer Order has been processed.'::text, '', h.owner_trf_ref, h.status,
                            h.order_date;
        return;
      end if;
      update owner_trf_master m set dest_client = v_dest, warehouse = v_whse, remark = clean_text(p_remark),
             updated_by = acting_user(), updated_at = now()
       where m.client = v_client and m.owner_trf_ref = v_no
      returning m.* into h;
      update owner_trf_detail d set dest_client = v_dest, updated_by = acting_user(), updated_at = now()
       where d.client = v_client and d.owner_trf_ref = v_no and d.dest_client is distinct from v_dest;
      return query select 0, ('Transfer order ' || v_no || ' saved.')::text, '', h.owner_trf_ref, h.status,
                          h.order_date;
      return;
    end if;
  end if;
  loop
    v_no := coalesce(v_no, pickers_next_number(pickers_series(v_whse), 'OWNER TRANSFER'));
    exit when not exists (select 1 from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no);
    v_no := null;
  end loop;
  insert into owner_trf_master (client, owner_trf_ref, order_type, order_date, status, dest_client, warehouse,
                                remark, created_by)
  values (v_client, v_no, 'ITEM-OWNER TRF', coalesce(p_order_date, current_date), 'DATA ENTRY', v_dest, v_whse,
          clean_text(p_remark), acting_user())
  returning * into h;
  return query select 0, ('Transfer order ' || v_no || ' created.')::text, '', h.owner_trf_ref, h.status,
                      h.order_date;
end $$;

-- An order's header with each of its lines (one row without lines), or one
-- line; an unknown order answers no row, a refused client status -1.
create or replace function get_owner_trf(p_client text, p_order_no text, p_line_no numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, dest_client text, "Status" text, order_date date,
              "Warehouse" text, "Remark" text, "Line_No" integer, orig_client text, orig_item_no text, "UOM" text,
              "Qty" numeric, "Grade" text, orig_owner text, dest_item_no text, dest_owner text, line_status text,
              lot text, batch text, "Supplier" text, "Currency" text, unit_price numeric, "Item_Class" text,
              "Item_Size" text, "Item_Color" text, expiry_date date, "Prod_Date" date, receipt_date date,
              "Location" text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_msg    text := client_refusal(v_client);
begin
  if v_msg is not null then
    return query select -1, v_msg, ''::text, null::text, null::text, null::date, null::text, null::text,
                        null::integer, null::text, null::text, null::text, null::numeric, null::text, null::text,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::numeric, null::text, null::text, null::text, null::date, null::date, null::date,
                        null::text;
    return;
  end if;
  return query
  select 0, ''::text, ''::text, m.dest_client, m.status, m.order_date, m.warehouse, m.remark, d.line_no, d.client,
         d.orig_item_no, d.uom, d.qty, d.grade, d.orig_owner, d.dest_item_no, d.dest_owner, d.line_status, d.lot,
         d.batch, d.supplier, d.currency, d.unit_price, d.item_class, d.item_size, d.item_color, d.expiry_date,
         d.prod_date, d.receipt_date, d.location
    from owner_trf_master m
    left join owner_trf_detail d on d.client = m.client and d.owner_trf_ref = m.owner_trf_ref
   where m.client = v_client and m.owner_trf_ref = clean_key(p_order_no)
     and (p_line_no is null or d.line_no = p_line_no)
   order by d.line_no;
end $$;

-- The ownership transfer lookup ("OWNER_TRF"): client p1, order pattern p2;
-- the transfers of the warehouses open to the acting user's group.
create or replace function popup_owner_trf_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(owner_trf_ref text, order_date text, status text, dest_client text, warehouse text, remark text)
language sql stable as $$
  select m.owner_trf_ref, to_char(m.order_date, 'YYYY-MM-DD'), m.status, m.dest_client, m.warehouse, m.remark
    from owner_trf_master m
   where m.client = clean_key(p1) and m.client in (select ac from acting_clients(clean_key(p1)) ac)
     and m.owner_trf_ref ilike pickers_pattern(p2)
     and (m.warehouse is null or m.warehouse in (select aw from acting_warehouses() aw))
   order by m.owner_trf_ref desc
$$;

-- The free stock an ownership transfer line may take, in taking order
-- (earliest expiry, oldest receipt first); records with serial numbers stay
-- with their owner.
create or replace function owner_trf_candidates(d owner_trf_detail, p_warehouse text)
returns setof stock
language sql stable as $$
  select s.* from stock s
   where s.client = d.client and s.item_no = d.orig_item_no and s.warehouse = p_warehouse
     and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
     and (d.orig_owner is null or s.customer = d.orig_owner)
     and (d.grade is null or s.grade = d.grade)
     and (d.lot is null or s.lot_no = d.lot)
     and (d.batch is null or s.batch_no = d.batch)
     and (d.expiry_date is null or s.expiry_date = d.expiry_date)
     and (d.prod_date is null or s.production_date = d.prod_date)
     and (d.receipt_date is null or coalesce(s.receipt_date, s.received_at::date) = d.receipt_date)
     and (d.item_size is null or s.item_size = d.item_size)
     and (d.item_color is null or s.item_color = d.item_color)
     and (d.item_class is null or s.item_class = d.item_class)
     and (d.supplier is null or s.supplier = d.supplier)
     and (d.location is null or s.location = d.location)
     and not exists (select 1 from stock_serial z where z.stock_id = s.stock_id)
   order by s.expiry_date nulls last, coalesce(s.receipt_date, s.received_at::date), s.received_at, s.stock_id
$$;

create or replace function update_owner_trf_detail(p_order_no text, p_line_no text, p_client text,
                                                   p_dest_client text, p_orig_owner text, p_dest_owner text,
                                                   p_orig_item text, p_dest_item text, p_uom text, p_qty numeric,
                                                   p_grade text, p_receipt_date date, p_prod_date date,
                                                   p_expiry date, p_lot text, p_batch text, p_size text,
                                                   p_color text, p_class text, p_supplier text, p_currency text,
                                                   p_unit_price numeric, p_remark text, p_location text,
                                                   p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_dest   text;
  v_item   text := clean_key(p_orig_item);
  v_ditem  text := clean_key(p_dest_item);
  v_uom    text;
  v_msg    text := client_refusal(v_client, 'mnuOwnerItemTrf');
  v_factor numeric;
  v_free   numeric;
  v_line   integer;
  h        owner_trf_master;
  d        owner_trf_detail;
begin
  return query select * from refusal_row(v_msg);
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_orig_item, p_qty, p_uom));
  if found then return; end if;
  select * into h from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transfer order not found.', coalesce(v_no, '')); return;
  end if;
  if h.status = 'CLOSED' then
    return query select * from status_row(-1, 'Transfer Order has been processed.', v_no); return;
  end if;
  v_dest := coalesce(clean_key(p_dest_client), h.dest_client);
  return query select * from refusal_row(client_refusal(v_dest, 'mnuOwnerItemTrf'));
  if found then return; end if;
  if v_item is null or not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
    return query select * from status_row(-1, 'Error! ' || coalesce(v_item, '') || ' is not a valid item for '
                                              || v_client || '.', ''); return;
  end if;
  if not exists (select 1 from product_master p where p.client = v_dest and p.item_no = coalesce(v_ditem, v_item)) then
    return query select * from status_row(-1, 'Error! ' || coalesce(v_ditem, v_item) || ' is not a valid item for '
                                              || v_dest || '.', ''); return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Quantity to be transfered cannot be ZERO or negative.',
                                          coalesce(p_qty::text, '')); return;
  end if;
  if v_dest = v_client and coalesce(v_ditem, v_item) = v_item
     and clean_key(p_dest_owner) is not distinct from clean_key(p_orig_owner) then
    return query select * from status_row(-1, 'Stock cannot be transfered to itself!', ''); return;
  end if;
  if clean_key(p_orig_owner) is null
     and exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item and p.owner = 'Y') then
    return query select * from status_row(-1, 'Please specify stock owner to transfer FROM.', ''); return;
  end if;
  if exists (select 1 from product_master p where p.client = v_dest and p.item_no = coalesce(v_ditem, v_item)
                and p.owner = 'Y')
     and not exists (select 1 from client_stockowner o where o.client = v_dest
                        and o.stock_owner = clean_key(p_dest_owner)) then
    return query select * from status_row(-1, 'Please specify stock owner to transfer TO.', ''); return;
  end if;
  v_uom := coalesce(clean_key(p_uom), outbound_loose_uom(v_client, v_item));
  v_factor := uom_factor(v_client, v_item, v_uom);
  if v_factor is null then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, '')); return;
  end if;
  if nullif(trim(p_line_no), '') is not null then
    if trim(p_line_no) !~ '^[0-9]+$' or not exists (select 1 from owner_trf_detail x where x.client = v_client
                                                       and x.owner_trf_ref = v_no
                                                       and x.line_no = trim(p_line_no)::integer) then
      return query select * from status_row(-1, 'Error! Line not found.', p_line_no); return;
    end if;
    v_line := trim(p_line_no)::integer;
  else
    select coalesce(max(x.line_no), 0) + 1 into v_line from owner_trf_detail x
     where x.client = v_client and x.owner_trf_ref = v_no;
  end if;
  d := row(v_client, v_no, v_line, clean_key(p_orig_owner), v_dest, clean_key(p_dest_owner), v_item, v_ditem, v_uom,
           p_qty, p_qty * v_factor, clean_key(p_grade), p_receipt_date, p_prod_date, p_expiry, clean_key(p_lot),
           clean_key(p_batch), clean_key(p_size), clean_key(p_color), clean_key(p_class), clean_key(p_supplier),
           clean_key(p_currency), p_unit_price, clean_text(p_remark), clean_key(p_location), 'OPEN', acting_user(),
           now(), null, null)::owner_trf_detail;
  select coalesce(sum(c.qty - c.qty_reserved), 0) into v_free from owner_trf_candidates(d, h.warehouse) c;
  if d.qty_loose > v_free then
    return query select * from status_row(-1, 'ERROR! Transfer Qty CANNOT be greater than Available Qty',
                                          'Available ' || v_free); return;
  end if;
  insert into owner_trf_detail values (d.*)
  on conflict (client, owner_trf_ref, line_no) do update
     set orig_owner = excluded.orig_owner, dest_client = excluded.dest_client, dest_owner = excluded.dest_owner,
         orig_item_no = excluded.orig_item_no, dest_item_no = excluded.dest_item_no, uom = excluded.uom,
         qty = excluded.qty, qty_loose = excluded.qty_loose, grade = excluded.grade,
         receipt_date = excluded.receipt_date, prod_date = excluded.prod_date, expiry_date = excluded.expiry_date,
         lot = excluded.lot, batch = excluded.batch, item_size = excluded.item_size,
         item_color = excluded.item_color, item_class = excluded.item_class, supplier = excluded.supplier,
         currency = excluded.currency, unit_price = excluded.unit_price, remark = excluded.remark,
         location = excluded.location, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Line ' || v_line || ' saved.', '');
end $$;

create or replace function delete_owner_trf(p_client text, p_order_no text, p_line_no text,
                                            p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  h        owner_trf_master;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOwnerItemTrf'));
  if found then return; end if;
  select * into h from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transfer order not found.', coalesce(v_no, '')); return;
  end if;
  if h.status = 'CLOSED' then
    return query select * from status_row(-1, 'Transfer Order has been processed.', v_no); return;
  end if;
  if nullif(trim(p_line_no), '') is null then
    delete from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no;
    return query select * from status_row(0, 'Transfer order ' || v_no || ' deleted.', ''); return;
  end if;
  delete from owner_trf_detail d where d.client = v_client and d.owner_trf_ref = v_no
     and d.line_no::text = trim(p_line_no);
  if not found then
    return query select * from status_row(-1, 'Error! Line not found.', p_line_no); return;
  end if;
  return query select * from status_row(0, 'Line ' || trim(p_line_no) || ' deleted.', '');
end $$;

-- Processes an ownership transfer order in one transaction: every line takes
-- its quantity of free stock (earliest expiry, oldest receipt first) and
-- gives it to the destination client, owner and product, or nothing happens
-- and the order stays open. A pallet whose whole stock moves changes hands
-- in place; a part moves onto a new pallet of the destination client in the
-- same location. Each change is journaled for both clients (type "O").
create or replace function process_transfer_order(p_client text, p_order_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  h        owner_trf_master;
  d        owner_trf_detail;
  s        stock;
  v_after  stock;
  v_changed stock;
  v_need   numeric;
  v_take   numeric;
  v_pallet text;
  v_loc    text;
  v_refusal text;
  v_new    boolean;
  v_lines  integer := 0;
  v_ids    bigint[];
  v_free   numeric;
  v_attempt integer;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOwnerItemTrf'));
  if found then return; end if;
  select * into h from owner_trf_master m where m.client = v_client and m.owner_trf_ref = v_no for update;
  if not found then
    return query select * from status_row(-1, 'No order has been selected.', coalesce(v_no, '')); return;
  end if;
  if h.status = 'CLOSED' then
    return query select * from status_row(-1, 'Transfer Order has been processed.', v_no); return;
  end if;
  if not exists (select 1 from owner_trf_detail x where x.client = v_client and x.owner_trf_ref = v_no) then
    return query select * from status_row(-1, 'There is not detail line to process.', v_no); return;
  end if;
  for d in select * from owner_trf_detail x where x.client = v_client and x.owner_trf_ref = v_no
                order by x.line_no loop
    v_refusal := client_refusal(d.dest_client, 'mnuOwnerItemTrf');
    if v_refusal is not null then
      raise exception using errcode = 'WT001', message = v_refusal, detail = 'Line ' || d.line_no;
    end if;
    if not exists (select 1 from product_master p where p.client = d.dest_client
                      and p.item_no = coalesce(d.dest_item_no, d.orig_item_no)) then
      raise exception using errcode = 'WT001',
        message = 'Error! ' || coalesce(d.dest_item_no, d.orig_item_no) || ' is not a valid item for '
                  || d.dest_client || '.', detail = 'Line ' || d.line_no;
    end if;
    -- The records the line takes are locked in stock_id order (two runs
    -- never deadlock) and read again under the lock; when another run took
    -- from them meanwhile, the next attempt reads the candidates as they are
    -- now, and the last locks every candidate before it reads.
    for v_attempt in 1..4 loop
      if v_attempt < 4 then
        select array_agg(x.stock_id order by x.ordinality) into v_ids
          from (select c.stock_id, c.ordinality,
                       sum(c.qty - c.qty_reserved) over (order by c.ordinality) - (c.qty - c.qty_reserved) as before
                  from owner_trf_candidates(d, h.warehouse) with ordinality c) x
         where x.before < d.qty_loose;
      else
        select array_agg(c.stock_id) into v_ids from owner_trf_candidates(d, h.warehouse) c;
      end if;
      perform 1 from stock k where k.stock_id = any (coalesce(v_ids, '{}')) order by k.stock_id for update;
      select coalesce(sum(c.qty - c.qty_reserved), 0) into v_free
        from owner_trf_candidates(d, h.warehouse) c where c.stock_id = any (coalesce(v_ids, '{}'));
      exit when v_free >= d.qty_loose;
    end loop;
    v_need := d.qty_loose;
    for s in select * from owner_trf_candidates(d, h.warehouse) c where c.stock_id = any (coalesce(v_ids, '{}')) loop
      exit when v_need <= 0;
      v_take := least(v_need, s.qty - s.qty_reserved);
      v_need := v_need - v_take;
      v_changed := s;
      v_changed.client := d.dest_client;
      v_changed.item_no := coalesce(d.dest_item_no, d.orig_item_no);
      v_changed.customer := coalesce(d.dest_owner, case when d.dest_client = d.client then s.customer end);
      if v_take = s.qty and s.qty_reserved = 0
         and not exists (select 1 from stock o where o.pallet_no = s.pallet_no and o.stock_id <> s.stock_id
                            and o.qty > 0) then
        -- The pallet's whole stock changes hands in place.
        update pallet p set client = d.dest_client, customer = v_changed.customer, updated_by = acting_user(),
               updated_at = now()
         where p.pallet_no = s.pallet_no;
        update stock k set client = v_changed.client, item_no = v_changed.item_no, customer = v_changed.customer,
               updated_by = acting_user(), updated_at = now()
         where k.stock_id = s.stock_id
        returning k.* into v_after;
        perform inventory_journal_changes('O', v_no,
          array[row(s, null::stock, 'OWNER TRANSFER', 'To ' || d.dest_client || ' line ' || d.line_no, null)::stock_change,
                row(null::stock, v_after, 'OWNER TRANSFER', 'From ' || d.client || ' line ' || d.line_no, null)::stock_change]);
      else
        -- A part moves onto a new pallet of the destination client there.
        select g.pallet into v_pallet from get_next_pallet_no(d.dest_client) g where g."SQLstatus" = 0;
        if v_pallet is null then
          raise exception using errcode = 'WT001', message = 'Error! No pallet number for ' || d.dest_client || '.',
                                detail = 'Line ' || d.line_no;
        end if;
        v_loc := s.location;
        select x.p_location, x.p_refusal, x.p_is_new into v_loc, v_refusal, v_new
          from inventory_dest_pallet(v_pallet, d.dest_client, s.warehouse, v_loc) x;
        if v_refusal is not null then
          raise exception using errcode = 'WT001', message = v_refusal, detail = 'Line ' || d.line_no;
        end if;
        perform inventory_split_to(s, v_take, v_pallet, s.warehouse, v_loc, 'O', v_no, 'OWNER TRANSFER',
                                   'Line ' || d.line_no || ' to ' || d.dest_client, v_changed);
      end if;
    end loop;
    if v_need > 0 then
      raise exception using errcode = 'WT001',
        message = 'Error! Not enough free stock of ' || d.orig_item_no || ' for line ' || d.line_no || '.',
        detail = 'Short by ' || v_need;
    end if;
    update owner_trf_detail x set line_status = 'CLOSED', updated_by = acting_user(), updated_at = now()
     where x.client = d.client and x.owner_trf_ref = d.owner_trf_ref and x.line_no = d.line_no;
    v_lines := v_lines + 1;
  end loop;
  update owner_trf_master m set status = 'CLOSED', processed_by = acting_user(), processed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where m.client = v_client and m.owner_trf_ref = v_no;
  return query select * from status_row(0, 'Transfer order ' || v_no || ' processed.', count_text(v_lines, 'line') || ' transferred.');
exception when sqlstate 'WT001' then
  -- Everything this call changed is undone with the block; the order stays open.
  declare
    v_msg text;
    v_detail text;
  begin
    get stacked diagnostics v_msg = message_text, v_detail = pg_exception_detail;
    return query select * from status_row(-1, v_msg, v_detail);
  end;
end $$;

-- ---------------------------------------------------------------------------
-- Pick zone transfers
-- ---------------------------------------------------------------------------

-- What a day's picks of a client in a warehouse ask of a pick zone, item by
-- item (loose units): required by the open order lines of the pick date,
-- already in the zone, on its way there (open replenishment tasks into the
-- zone), still to transfer, and free elsewhere in the warehouse. "List All"
-- "N" lists only the items that need a transfer.
create or replace function pick_zone_transfer_get(p_client text, p_warehouse text, p_date date, p_zone text,
                                                  p_list_all text default 'N')
returns table("Item_No" text, "Grade" text, "UOM" text, qty_reqd numeric, qty_in_zone numeric, qty_in_trf numeric,
              qty_2_trf numeric, qty_avail numeric, item_description text)
language plpgsql stable as $$
begin
  return query
  with need as (
    select l.item_no, l.grade,
           sum(greatest(l.qty_ordered * uom_factor(l.client, l.item_no, l.uom) - l.qty_allocated - l.qty_short, 0)) as qty
      from sales_order_master h
      join sales_order_line l on l.client = h.client and l.order_no = h.order_no
     where h.client = clean_key(p_client) and h.warehouse = clean_key(p_warehouse)
       and h.pick_date = p_date and h.status not in ('CLOSED', 'CANCELLED')
       and coalesce(h.order_type, '') <> 'TRANSFER'
       and l.status not in ('CLOSED', 'CANCELLED')
       and h.client in (select ac from acting_clients(clean_key(p_client)) ac)
     group by l.item_no, l.grade),
  -- The client's available stock of the items asked for, in one pass,
  -- by item, grade and whether it lies in the zone or may be taken.
  stk as (
    select s.item_no, s.grade,
           sum(s.qty - s.qty_reserved) filter (where c.zone = clean_key(p_zone)) as in_zone,
           sum(s.qty - s.qty_reserved) filter (where c.zone is distinct from clean_key(p_zone) and c.status = 'AVAIL'
                                                 and c.pick_hold <> 'Y' and coalesce(z.zone_type, '') <> 'NONPICK') as avail
      from stock s
      join location c on c.warehouse = s.warehouse and c.location = s.location
      left join zone z on z.warehouse = c.warehouse and z.zone = c.zone
     where s.client = clean_key(p_client) and s.warehouse = clean_key(p_warehouse) and s.stock_status = 'AVAIL'
       and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
       and s.item_no in (select n.item_no from need n)
     group by s.item_no, s.grade),
  trf as (
    select t.item_no, k.grade, sum(t.qty) as qty
      from works_order_task t
      join location c on c.warehouse = t.warehouse and c.location = t.to_location
      left join stock k on k.stock_id = t.stock_id
     where t.client = clean_key(p_client) and t.warehouse = clean_key(p_warehouse) and t.movement = 'R'
       and t.status = 'OPEN' and c.zone = clean_key(p_zone)
     group by t.item_no, k.grade),
  fig as (
    select n.item_no, n.grade, n.qty,
           coalesce((select sum(k.in_zone) from stk k where k.item_no = n.item_no
                        and (n.grade is null or k.grade = n.grade)), 0) as in_zone,
           coalesce((select sum(t.qty) from trf t where t.item_no = n.item_no
                        and (n.grade is null or t.grade = n.grade)), 0) as in_trf,
           coalesce((select sum(k.avail) from stk k where k.item_no = n.item_no
                        and (n.grade is null or k.grade = n.grade)), 0) as avail
      from need n)
  select f.item_no, f.grade, lu.uom, f.qty, f.in_zone, f.in_trf,
         greatest(f.qty - f.in_zone - f.in_trf, 0), f.avail, p.description
    from fig f
    left join product_master p on p.client = clean_key(p_client) and p.item_no = f.item_no
    left join item_loose_unit lu on lu.client = clean_key(p_client) and lu.item_no = f.item_no
   where upper(coalesce(p_list_all, 'N')) = 'Y' or f.qty - f.in_zone - f.in_trf > 0
   order by f.item_no, f.grade;
end $$;

-- Creates the replenishment of one listed item into a pick zone: whole
-- pallets outside the zone whose stock is all free, enough to cover the
-- quantity (earliest expiry, oldest receipt first), each reserved whole and
-- given a replenishment works order (type "R") in the pool to a free location
-- of the zone. All or nothing.
create or replace function pick_zone_transfer_process(p_user_id text, p_client text, p_item text, p_grade text,
                                                      p_uom text, p_qty numeric, p_warehouse text, p_zone text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_grade  text := clean_key(p_grade);
  v_whse   text := clean_key(p_warehouse);
  v_zone   text := clean_key(p_zone);
  v_need   numeric;
  v_count  integer := 0;
  v_to     text;
  v_wo     text;
  v_task   integer;
  r        record;
  k        stock;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuPickZoneTransfer'));
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_qty, p_uom));
  if found then return; end if;
  if not exists (select 1 from zone z where z.warehouse = v_whse and z.zone = v_zone) then
    return query select * from status_row(-1, 'Error! Invalid pick zone.', coalesce(v_zone, '')); return;
  end if;
  v_need := coalesce(p_qty, 0) * coalesce(uom_factor(v_client, v_item, p_uom), 1);
  if v_need <= 0 then
    return query select * from status_row(-1, 'Error! Nothing to transfer for ' || coalesce(v_item, '') || '.',
                                          coalesce(p_qty::text, '')); return;
  end if;
  -- The records of the candidate pallets, locked in stock_id order.
  perform 1 from stock s
   where s.client = v_client and s.item_no = v_item and s.warehouse = v_whse and s.qty > 0
   order by s.stock_id for update;
  for r in
    select s.pallet_no, min(s.location) as location, sum(s.qty) as qty
      from stock s
      join location c on c.warehouse = s.warehouse and c.location = s.location
      left join zone z on z.warehouse = c.warehouse and z.zone = c.zone
     where s.client = v_client and s.item_no = v_item and s.warehouse = v_whse and s.qty > 0
       and c.zone is distinct from v_zone and c.status = 'AVAIL' and c.pick_hold <> 'Y'
       and coalesce(z.zone_type, '') <> 'NONPICK'
       and s.pallet_no is not null
       and not exists (select 1 from stock o where o.pallet_no = s.pallet_no and o.qty > 0
                          and (o.qty_reserved > 0 or o.stock_status <> 'AVAIL' or o.client <> v_client
                               or o.item_no <> v_item or (v_grade is not null and o.grade is distinct from v_grade)))
     group by s.pallet_no
     order by min(s.expiry_date) nulls last, min(coalesce(s.receipt_date, s.received_at::date)), s.pallet_no
  loop
    exit when v_need <= 0;
    select c.location into v_to from location c
     where c.warehouse = v_whse and c.zone = v_zone and c.status = 'AVAIL' and c.pick_hold <> 'Y'
       and not exists (select 1 from stock s where s.warehouse = c.warehouse and s.location = c.location
                          and s.qty > 0)
       and not exists (select 1 from works_orders w where w.warehouse = c.warehouse and w.to_location = c.location
                          and w.status = 'OPEN')
     order by c.pick_seq nulls last, c.location
     limit 1
     for update skip locked;
    if v_to is null then
      raise exception using errcode = 'WT002', message = 'Error! No free location in zone ' || v_zone || '.',
                            detail = v_item;
    end if;
    v_wo := pickers_next_number(pickers_series(v_whse), 'WORKS ORDER');
    insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, pallet_no,
                              from_location, to_location, zone, status, created_by)
    values (v_wo, 'R', 'R', v_client, v_whse, v_wo, r.pallet_no, r.location, v_to, v_zone, 'OPEN', acting_user());
    v_task := 0;
    for k in select * from stock s where s.pallet_no = r.pallet_no and s.qty > 0 order by s.stock_id loop
      v_task := v_task + 1;
      insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no,
                                    stock_id, doc_no, from_location, from_pallet, to_warehouse, to_location,
                                    to_pallet, qty, status, created_by)
      values (v_wo, v_task, 'R', 1, v_client, v_whse, k.item_no, k.stock_id, v_wo, k.location, k.pallet_no,
              v_whse, v_to, k.pallet_no, k.qty, 'OPEN', acting_user());
      update stock x set qty_reserved = x.qty, updated_by = acting_user(), updated_at = now()
       where x.stock_id = k.stock_id;
      v_need := v_need - k.qty;
    end loop;
    v_count := v_count + 1;
  end loop;
  if v_need > 0 then
    raise exception using errcode = 'WT002',
      message = 'Error! Not enough whole pallets of ' || coalesce(v_item, '') || ' free to transfer.',
      detail = 'Short by ' || v_need;
  end if;
  return query select * from status_row(0, count_text(v_count, 'pallet') || ' of ' || v_item || ' to transfer.', '');
exception when sqlstate 'WT002' then
  declare
    v_msg text;
    v_detail text;
  begin
    get stacked diagnostics v_msg = message_text, v_detail = pg_exception_detail;
    return query select * from status_row(-1, v_msg, v_detail);
  end;
end $$;

-- ---------------------------------------------------------------------------
-- Report data
-- ---------------------------------------------------------------------------

-- "Inter Warehouse Transfer.rpt": the order's header beside each line.
create or replace function rpt_inter_whse_transfer(p_client text, p_order_no text)
returns table(order_no text, order_date date, status text, whse_source text, despatch text, whse_dest text,
              checkin_dest text, remarks text, line_no integer, item_no text, description text, uom text,
              qty numeric, grade text, lot_no text, batch_no text, qty_picked numeric, line_status text)
language sql stable as $$
  select h.order_no, h.order_date, h.status, h.warehouse, h.despatch, t.whse_dest, t.checkin_dest, h.remarks,
         l.line_no, l.item_no, p.description, coalesce(l.input_uom, l.uom), l.input_qty, l.grade, l.lot_no,
         l.batch_no, l.qty_picked,
         l.status
    from sales_order_master h
    join inter_whse_transfer t on t.client = h.client and t.order_no = h.order_no
    left join sales_order_line l on l.client = h.client and l.order_no = h.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and h.client in (select ac from acting_clients(clean_key(p_client)) ac)
   order by l.line_no
$$;

-- "Stock Ownership Transfer.rpt": the order's header beside each line.
create or replace function rpt_owner_transfer(p_client text, p_order_no text)
returns table(owner_trf_ref text, order_date date, status text, warehouse text, dest_client text, line_no integer,
              orig_item_no text, orig_owner text, uom text, qty numeric, grade text, location text,
              dest_item_no text, dest_owner text, line_status text)
language sql stable as $$
  select m.owner_trf_ref, m.order_date, m.status, m.warehouse, m.dest_client, d.line_no, d.orig_item_no,
         d.orig_owner, d.uom, d.qty, d.grade, d.location, coalesce(d.dest_item_no, d.orig_item_no), d.dest_owner,
         d.line_status
    from owner_trf_master m
    left join owner_trf_detail d on d.client = m.client and d.owner_trf_ref = m.owner_trf_ref
   where m.client = clean_key(p_client) and m.owner_trf_ref = clean_key(p_order_no)
     and m.client in (select ac from acting_clients(clean_key(p_client)) ac)
   order by d.line_no
$$;
