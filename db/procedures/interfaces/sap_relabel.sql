-- ERP material-document relabelling: the pallets that can serve a waiting
-- line, and the booking of part of the line's quantity on one pallet. The
-- relabelling dialog sends its pallets' bookings in one transaction.

-- Free stock of the line's item (and grade, when the line names one) that
-- can be relabelled. Refusals answer one status row.
create or replace function sap_relabel_stock_get(p_client text, p_item_no text, p_move_code text default null,
    p_move_type text default null, p_mat_doc text default null, p_line_no text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, pallet text, qty_booked numeric, rec_num bigint,
              location text, uom text, qty_avail numeric, grade text, lot_no text, batch_no text, expiry_date date,
              prod_date date, item_size text, item_color text, item_class text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_refusal text := client_refusal(v_client, 'mnuManageSAPMD');
  v_line sap_material_document_line;
begin
  if v_refusal is not null then
    return query select -1, v_refusal, coalesce(p_client, ''), null::text, null::numeric, null::bigint, null::text,
      null::text, null::numeric, null::text, null::text, null::text, null::date, null::date, null::text, null::text, null::text;
    return;
  end if;
  select * into v_line from sap_material_document_line l
   where l.client = v_client and l.mat_doc = trim(p_mat_doc) and l.line_no::text = trim(p_line_no);
  return query
  select 0, ''::text, ''::text, pallet_shown(s.pallet_no), s.qty_reserved, s.stock_id, s.location, coalesce(v_line.uom, s.packing),
         s.qty, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.item_size, s.item_color, s.item_class
    from stock s
   where s.client = v_client and s.item_no = clean_key(p_item_no) and s.stock_status = 'AVAIL'
     and s.warehouse in (select aw from acting_warehouses() aw)
     and s.qty - s.qty_reserved > 0 and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
     and (v_line.grade is null or s.grade is not distinct from v_line.grade)
     and (v_line.warehouse is null or s.warehouse = v_line.warehouse)
   order by s.expiry_date nulls last, s.received_at, s.stock_id;
end $$;

-- Relabels a quantity of one pallet record for a waiting line: the quantity
-- leaves the record and stands on the same pallet and location under the
-- line's lot and batch (the whole record changes in place); the line counts
-- it and is processed once its quantity is met, the document closed once all
-- its lines are.
create or replace function sap_matdoc_relabel_process(p_client text, p_mat_doc text, p_line_no numeric,
    p_rec_num numeric, p_qty numeric, p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_line sap_material_document_line;
  v_stock stock;
  v_new bigint;
begin
  return query select * from acting_refused(); if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuManageSAPMD'), coalesce(p_client, '')); if found then return; end if;
  select * into v_line from sap_material_document_line l
   where l.client = v_client and l.mat_doc = trim(p_mat_doc) and l.line_no = p_line_no
   for update;
  if not found then
    return query select * from status_row(-1, 'Invalid material document line.', coalesce(p_mat_doc, '') || ' ' || coalesce(p_line_no::text, ''));
    return;
  end if;
  if v_line.status <> 'WAITING' then
    return query select * from status_row(-1, 'Line already processed', v_line.mat_doc || ' ' || v_line.line_no);
    return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select * from status_row(-1, 'Error! Quantity to relabel must be above zero.', '');
    return;
  end if;
  return query select * from refusal_row(quantity_refusal(v_client, v_line.item_no, p_qty, null));
  if found then return; end if;
  if p_qty > v_line.qty_required - v_line.qty_processed then
    return query select * from status_row(-1, 'Error! Quantity exceeds what the line still requires.',
                                          (v_line.qty_required - v_line.qty_processed)::text);
    return;
  end if;
  select * into v_stock from stock s where s.stock_id = p_rec_num for update;
  if not found or v_stock.client <> v_client or v_stock.item_no <> v_line.item_no or v_stock.stock_status <> 'AVAIL'
     or exists (select 1 from stock_frozen fz where fz.stock_id = v_stock.stock_id)
     or (v_line.grade is not null and v_stock.grade is distinct from v_line.grade) then
    return query select * from status_row(-1, 'Error! Pallet record not available for this line.', coalesce(p_rec_num::text, ''));
    return;
  end if;
  if p_qty > v_stock.qty - v_stock.qty_reserved then
    return query select * from status_row(-1, 'Error! Not enough free stock on the pallet.', coalesce(pallet_shown(v_stock.pallet_no), ''));
    return;
  end if;
  if p_qty = v_stock.qty then
    update stock s set lot_no = coalesce(v_line.lot_no, s.lot_no), batch_no = coalesce(v_line.batch_no, s.batch_no),
                       updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_stock.stock_id;
    v_new := v_stock.stock_id;
  else
    update stock s set qty = s.qty - p_qty, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_stock.stock_id;
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                       production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                       stock_status, receipt_no, received_at)
    values (v_stock.warehouse, v_stock.location, v_stock.pallet_no, v_stock.client, v_stock.item_no, v_stock.grade,
            coalesce(v_line.lot_no, v_stock.lot_no), coalesce(v_line.batch_no, v_stock.batch_no), v_stock.expiry_date,
            v_stock.production_date, v_stock.item_size, v_stock.item_color, v_stock.item_class, v_stock.customer,
            v_stock.supplier, v_stock.packing, p_qty, 'AVAIL', v_stock.receipt_no, v_stock.received_at)
    returning stock_id into v_new;
  end if;
  insert into sap_relabel_booking (client, mat_doc, line_no, stock_id, new_stock_id, pallet_no, qty)
  values (v_client, v_line.mat_doc, v_line.line_no, v_stock.stock_id, v_new, v_stock.pallet_no, p_qty);
  update sap_material_document_line l
     set qty_processed = l.qty_processed + p_qty,
         status = case when l.qty_processed + p_qty >= l.qty_required then 'PROCESSED' else l.status end
   where l.client = v_line.client and l.mat_doc = v_line.mat_doc and l.line_no = v_line.line_no;
  update sap_material_document m set status = 'CLOSED'
   where m.client = v_line.client and m.mat_doc = v_line.mat_doc
     and not exists (select 1 from sap_material_document_line l
                      where l.client = m.client and l.mat_doc = m.mat_doc and l.status = 'WAITING');
  return query select * from status_row(0, 'Relabel processed.', coalesce(pallet_shown(v_stock.pallet_no), '') || ' ' || p_qty::text);
end $$;
