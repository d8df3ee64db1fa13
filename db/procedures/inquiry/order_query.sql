-- The order query (one screen, one mode per menu tag): the list of a mode's
-- documents, the header and the detail lines of one document. The first
-- argument is the grid key (the mode followed by "O", "H" or "D"), so each
-- answer is in its layout's column order; columns 0 and 1 of the list are the
-- document key and the second key of the header and detail calls. Only
-- clients of the acting user's group answer (in mode "WO" the list is of a
-- warehouse: only works orders of the group's clients), and only documents
-- and stock of the warehouses open to the group (a document of no warehouse
-- is not limited by warehouse) and items of its brands and product groups;
-- a document or item outside them has no header nor lines.

-- The mode of a grid key: the key less its last letter.
create or replace function order_query_mode(p_key text)
returns text
language sql immutable as $$ select upper(left(trim(coalesce(p_key, '')), -1)) $$;

-- A status criterion: blank or "ALL" is none.
create or replace function order_query_status_ok(p_status text, p_value text)
returns boolean
language sql immutable as $$
  select coalesce(nullif(upper(trim(p_status)), ''), 'ALL') = 'ALL' or p_value = upper(trim(p_status))
$$;

-- A pattern criterion: blank is none; "%" may be typed, else it is a prefix.
create or replace function order_query_like(p_pattern text, p_value text)
returns boolean
language sql immutable as $$
  select nullif(trim(p_pattern), '') is null
      or coalesce(p_value, '') ilike case when trim(p_pattern) like '%\%%' then trim(p_pattern) else trim(p_pattern) || '%' end
$$;

create or replace function frmquery2_orders_get(p_key text, p_client text, p_pattern text default null,
                                                p_status text default null, p_from date default null,
                                                p_to date default null, p_doc_ref text default null)
returns table(col0 text, col1 text, col2 text, col3 text, col4 text, col5 text, col6 text, col7 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_mode text := order_query_mode(p_key);
  v_client text := clean_key(p_client);
begin
  if v_mode = 'WO' then
    return query
      select w.works_order_no, w.client, coalesce(w.movement, w.wo_type), w.status, w.created_at::date::text,
             w.doc_no, w.operator, w.reference_no
        from works_orders w
       where w.warehouse = v_client and w.client in (select ac from acting_clients() ac)
         and w.warehouse in (select aw from acting_warehouses() aw)
         and order_query_like(p_pattern, w.works_order_no) and order_query_status_ok(p_status, w.status)
         and (p_from is null or w.created_at::date >= p_from) and (p_to is null or w.created_at::date <= p_to)
         and order_query_like(p_doc_ref, w.doc_no)
       order by w.works_order_no desc limit 1000;
    return;
  end if;
  if v_client is null or (select client_refusal(v_client)) is not null then
    return;
  end if;
  case v_mode
  when 'SO' then
    return query
      select h.order_no, h.customer, h.status, h.order_date::text, h.delivery_date::text, h.customer_ref,
             h.warehouse, h.order_type
        from sales_order_master h
       where h.client = v_client and order_query_like(p_pattern, h.order_no) and order_query_status_ok(p_status, h.status)
         and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or h.delivery_date >= p_from) and (p_to is null or h.delivery_date <= p_to)
         and order_query_like(p_doc_ref, coalesce(h.customer_ref, h.reference_no))
       order by h.order_no desc limit 1000;
  when 'DO' then
    return query
      select d.delivery_order_no, d.order_no, d.status, d.delivery_date::text, d.customer, d.load_no, d.warehouse,
             d.despatch_date::text
        from delivery_order d
       where d.client = v_client and order_query_like(p_pattern, d.delivery_order_no)
         and (d.warehouse is null or d.warehouse in (select aw from acting_warehouses() aw))
         and order_query_status_ok(p_status, d.status)
         and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or d.delivery_date >= p_from) and (p_to is null or d.delivery_date <= p_to)
         and order_query_like(p_doc_ref, d.order_no)
       order by d.delivery_order_no desc limit 1000;
  when 'IN' then
    return query
      select i.invoice_no, i.order_no, i.status, i.invoice_date::text, i.customer, money_text(i.amount, i.currency),
             money_text(i.paid_amount, i.currency), i.currency
        from invoice_master i
       where i.client = v_client and order_query_like(p_pattern, i.invoice_no)
         and (i.warehouse is null or i.warehouse in (select aw from acting_warehouses() aw))
         and (order_query_status_ok(p_status, i.status)
              or (upper(trim(p_status)) = 'WAITING' and i.status = 'OPEN'))
         and (coalesce(trim(i.warehouse), '') = '' or i.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or i.invoice_date >= p_from) and (p_to is null or i.invoice_date <= p_to)
         and order_query_like(p_doc_ref, i.order_no)
       order by i.invoice_no desc limit 1000;
  when 'PO' then
    return query
      select p.po_no, p.supplier, p.status, p.po_date::text, p.reference_no, p.order_type, p.eta::text,
             p.last_receipt::text
        from purchase_order p
       where p.client = v_client and order_query_like(p_pattern, p.po_no) and order_query_status_ok(p_status, p.status)
         and (p_from is null or p.po_date >= p_from) and (p_to is null or p.po_date <= p_to)
         and order_query_like(p_doc_ref, p.reference_no)
       order by p.po_no desc limit 1000;
  when 'PO_RC' then
    -- The purchase orders of one item (the pattern is the item code).
    if nullif(trim(p_pattern), '') is null then
      return;
    end if;
    return query
      select p.po_no, min(l.item_no), p.status, p.po_date::text, p.supplier, sum(coalesce(po_line_ordered(l), l.qty_ordered) * uom_factor(l.client, l.item_no, l.uom))::text,
             sum(l.qty_received * uom_factor(l.client, l.item_no, l.uom))::text, p.reference_no
        from purchase_order p
        join purchase_order_line l on l.client = p.client and l.po_no = p.po_no
       where p.client = v_client and l.item_no = clean_key(p_pattern) and order_query_status_ok(p_status, p.status)
         and (p_from is null or p.po_date >= p_from) and (p_to is null or p.po_date <= p_to)
         and order_query_like(p_doc_ref, p.reference_no)
       group by p.po_no, p.status, p.po_date, p.supplier, p.reference_no
       order by p.po_no desc limit 1000;
  when 'RC' then
    return query
      select r.receipt_no, r.supplier, r.status, r.receipt_date::text, r.receipt_ref_no, r.client_po_no,
             r.warehouse, r.receipt_type
        from receipt_master r
       where r.client = v_client and order_query_like(p_pattern, r.receipt_no) and order_query_status_ok(p_status, r.status)
         and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or r.receipt_date >= p_from) and (p_to is null or r.receipt_date <= p_to)
         and order_query_like(p_doc_ref, r.receipt_ref_no)
       order by r.receipt_no desc limit 1000;
  when 'ITEM' then
    -- Items holding stock of one grade (the status box holds the grade).
    return query
      select s.item_no, s.grade, max(p.description), sum(s.qty)::text, sum(s.qty_reserved)::text,
             count(distinct s.pallet_no)::text, count(distinct s.location)::text, min(s.warehouse)
        from stock s
        left join product_master p on p.client = s.client and p.item_no = s.item_no
        cross join acting_item_scope() a
       where s.client = v_client and order_query_like(p_pattern, s.item_no)
         and s.warehouse in (select aw from acting_warehouses() aw)
         and item_access_open(a.user_group, a.every_brand, a.every_product_group, p.brand, p.product_group)
         and (nullif(trim(p_status), '') is null or s.grade = trim(p_status)) and s.qty > 0
         and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))
       group by s.item_no, s.grade
       order by s.item_no limit 1000;
  when 'MNGSAPMD' then
    return query
      select m.mat_doc, m.move_code, m.status, m.doc_date::text, m.reference_no, m.warehouse,
             (select count(*) from sap_material_document_line l where l.client = m.client and l.mat_doc = m.mat_doc)::text,
             (select count(*) from sap_material_document_line l
               where l.client = m.client and l.mat_doc = m.mat_doc and l.status = 'WAITING')::text
        from sap_material_document m
       where m.client = v_client and order_query_like(p_pattern, m.mat_doc) and order_query_status_ok(p_status, m.status)
         and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or m.doc_date >= p_from) and (p_to is null or m.doc_date <= p_to)
         and order_query_like(p_doc_ref, m.reference_no)
       order by m.mat_doc desc limit 1000;
  when 'SHIP' then
    return query
      select s.shipment_no, s.direction, s.status, s.eta::text, s.etd::text, s.supplier, s.vessel_flight, s.awb_no
        from shipment_master s
       where s.client = v_client and order_query_like(p_pattern, s.shipment_no) and order_query_status_ok(p_status, s.status)
         and yard_shipment_open(s.client, s.direction, s.shipment_no)
         and (p_from is null or coalesce(s.eta, s.etd) >= p_from) and (p_to is null or coalesce(s.eta, s.etd) <= p_to)
         and order_query_like(p_doc_ref, coalesce(s.awb_no, s.bl_no))
       order by s.shipment_no desc limit 1000;
  when 'STKCNT' then
    return query
      select t.stocktake_ref, t.count_type, t.status, t.stocktake_date::text, t.warehouse, t.count_kind,
             t.item_no, t.zone_code
        from stocktake_master t
       where t.client = v_client and order_query_like(p_pattern, t.stocktake_ref) and order_query_status_ok(p_status, t.status)
         and (coalesce(trim(t.warehouse), '') = '' or t.warehouse in (select aw from acting_warehouses() aw))
         and (p_from is null or t.stocktake_date >= p_from) and (p_to is null or t.stocktake_date <= p_to)
       order by t.stocktake_ref desc limit 1000;
  when 'KIT' then
    return query
      select b.setcode, b.description, b.status, b.created_at::date::text, b.created_by, null::text, null::text, null::text
        from bom_master b
       where b.client = v_client and order_query_like(p_pattern, b.setcode) and order_query_status_ok(p_status, b.status)
         and (p_from is null or b.created_at::date >= p_from) and (p_to is null or b.created_at::date <= p_to)
       order by b.setcode limit 1000;
  when 'IFMANUAL' then
    -- The acting user's own manual interface workspaces.
    return query
      select w.ws_key, min(w.data_type), 'WAITING'::text, min(w.created_at)::date::text, count(*)::text,
             min(w.file_path), null::text, null::text
        from interface_manual_workspace w
       where w.user_id = acting_user() and order_query_like(p_pattern, w.ws_key)
       group by w.ws_key order by w.ws_key limit 1000;
  else
    return;
  end case;
end $$;

-- The header of one document: one row in the header layout of the mode.
create or replace function frmquery2_order_header_get(p_key text, p_client text, p_order text, p_second_key text default null)
returns table(col0 text, col1 text, col2 text, col3 text, col4 text, col5 text, col6 text, col7 text, col8 text,
              col9 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_mode text := order_query_mode(p_key);
  v_client text := clean_key(p_client);
  v_order text := trim(coalesce(p_order, ''));
begin
  -- The document's warehouse (an item's brand and product group; in mode
  -- "WO" the works order's, whose warehouse the client box holds) before
  -- anything of it; a mode whose documents lie in no warehouse has no kind.
  if key_access_refusal(document_key_kind('p_key', v_mode), v_order, p_client) is not null
     or v_mode = 'PO_RC' and item_access_refusal(v_client, p_second_key) is not null then
    return;
  end if;
  if v_mode = 'WO' then
    return query
      select w.works_order_no, w.client, coalesce(w.movement, w.wo_type), w.status, w.warehouse, w.doc_no,
             w.from_location, w.to_location, w.operator, w.created_at::text
        from works_orders w
       where w.works_order_no = v_order and w.warehouse = v_client and w.client in (select ac from acting_clients() ac);
    return;
  end if;
  if v_client is null or (select client_refusal(v_client)) is not null then
    return;
  end if;
  case v_mode
  when 'SO' then
    return query
      select h.order_no, h.customer, h.customer_name, h.status, h.order_date::text, h.delivery_date::text,
             h.customer_ref, h.warehouse, h.order_type, h.dlvr_to
        from sales_order_master h where h.client = v_client and h.order_no = v_order;
  when 'DO' then
    return query
      select d.delivery_order_no, d.order_no, d.customer, d.status, d.delivery_date::text, d.despatch_date::text,
             d.load_no, d.vehicle, d.driver, d.received_by
        from delivery_order d where d.client = v_client and d.delivery_order_no = v_order;
  when 'IN' then
    return query
      select i.invoice_no, i.order_no, i.customer, i.status, i.invoice_date::text, i.delivery_order_no,
             i.currency, money_text(i.amount, i.currency), money_text(i.paid_amount, i.currency), i.paid_at::date::text
        from invoice_master i where i.client = v_client and i.invoice_no = v_order;
  when 'PO' then
    return query
      select p.po_no, p.supplier, p.supplier_name, p.status, p.po_date::text, p.eta::text, p.reference_no,
             p.order_type, p.payment_term, p.remarks
        from purchase_order p where p.client = v_client and p.po_no = v_order;
  when 'PO_RC' then
    -- The purchase order's lines of the item.
    return query
      select l.line_no::text, l.item_no, l.status, l.uom, coalesce(po_line_ordered(l), l.qty_ordered)::text, l.qty_received::text,
             l.grade, l.lot_no, l.req_delivery::text, p.supplier
        from purchase_order_line l join purchase_order p on p.client = l.client and p.po_no = l.po_no
       where l.client = v_client and l.po_no = v_order and l.item_no = clean_key(p_second_key)
       order by l.line_no;
  when 'RC' then
    return query
      select r.receipt_no, r.supplier, r.status, r.receipt_date::text, r.receipt_ref_no, r.client_po_no,
             r.warehouse, r.receipt_type, r.container, r.remarks
        from receipt_master r where r.client = v_client and r.receipt_no = v_order;
  when 'ITEM' then
    -- The item's stock of the grade by warehouse and location.
    return query
      select s.item_no, s.grade, s.warehouse, s.location, sum(s.qty)::text, sum(s.qty_reserved)::text,
             min(s.stock_status), count(distinct s.pallet_no)::text, min(s.expiry_date)::text, min(s.receipt_date)::text
        from stock s
       where s.client = v_client and s.item_no = clean_key(v_order) and s.qty > 0
         and (nullif(trim(p_second_key), '') is null or s.grade = trim(p_second_key))
         and s.warehouse in (select aw from acting_warehouses() aw)
       group by s.item_no, s.grade, s.warehouse, s.location
       order by s.warehouse, s.location;
  when 'MNGSAPMD' then
    return query
      select m.mat_doc, m.move_code, m.status, m.doc_date::text, m.reference_no, m.warehouse, m.created_by,
             m.created_at::text, null::text, null::text
        from sap_material_document m where m.client = v_client and m.mat_doc = v_order;
  when 'SHIP' then
    return query
      select s.shipment_no, s.direction, s.status, s.eta::text, s.etd::text, s.supplier, s.vessel_flight,
             s.awb_no, s.hawb_no, s.bl_no
        from shipment_master s where s.client = v_client and s.shipment_no = v_order;
  when 'STKCNT' then
    return query
      select t.stocktake_ref, t.count_type, t.status, t.stocktake_date::text, t.warehouse, t.count_kind,
             t.blind_flag, t.created_by, t.closed_by, t.closed_at::text
        from stocktake_master t where t.client = v_client and t.stocktake_ref = v_order;
  when 'KIT' then
    return query
      select b.setcode, b.description, b.status, b.created_by, b.created_at::text, b.updated_by,
             b.updated_at::text, null::text, null::text, null::text
        from bom_master b where b.client = v_client and b.setcode = v_order;
  when 'IFMANUAL' then
    return query
      select w.ws_key, min(w.data_type), count(*)::text, min(w.file_path), min(w.created_at)::text, null::text,
             null::text, null::text, null::text, null::text
        from interface_manual_workspace w where w.user_id = acting_user() and w.ws_key = v_order group by w.ws_key;
  else
    return;
  end case;
end $$;

-- The detail lines of one document in the detail layout of the mode (the
-- sales orders' lines come from "gridbox_sales_details_get"). The
-- material-document lines answer 0 line, 1 status, 2 item, 9 quantity
-- required, 10 move code, 11 its move type and 13 the warehouse, which the
-- relabelling hand-over reads.
create or replace function frmquery2_order_detail_get(p_key text, p_client text, p_order text, p_second_key text default null)
returns table(col0 text, col1 text, col2 text, col3 text, col4 text, col5 text, col6 text, col7 text, col8 text,
              col9 text, col10 text, col11 text, col12 text, col13 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_mode text := order_query_mode(p_key);
  v_client text := clean_key(p_client);
  v_order text := trim(coalesce(p_order, ''));
begin
  -- The document's warehouse (an item's brand and product group; in mode
  -- "WO" the works order's, whose warehouse the client box holds) before
  -- anything of it; a mode whose documents lie in no warehouse has no kind.
  if key_access_refusal(document_key_kind('p_key', v_mode), v_order, p_client) is not null
     or v_mode = 'PO_RC' and item_access_refusal(v_client, p_second_key) is not null then
    return;
  end if;
  if v_mode = 'WO' then
    return query
      select t.task_no::text, t.status, t.item_no, t.client, t.from_location, t.to_location, pallet_shown(t.from_pallet),
             pallet_shown(t.to_pallet), t.qty_expected::text, t.qty::text, t.qty_confirmed::text, t.operator,
             t.confirmed_at::text, t.doc_no
        from works_order_task t join works_orders w on w.works_order_no = t.works_order_no
       where t.works_order_no = v_order and w.warehouse = v_client and w.client in (select ac from acting_clients() ac)
       order by t.task_no;
    return;
  end if;
  if v_client is null or (select client_refusal(v_client)) is not null then
    return;
  end if;
  case v_mode
  when 'DO' then
    return query
      select l.line_no::text, l.order_line::text, l.item_no, l.uom, l.qty::text, l.grade, l.lot_no,
             l.expiry_date::text, pallet_shown(l.pallet_no), null::text, null::text, null::text, null::text, null::text
        from delivery_order_line l join delivery_order d on d.delivery_order_no = l.delivery_order_no
       where d.client = v_client and l.delivery_order_no = v_order order by l.line_no;
  when 'IN' then
    return query
      select l.line_no::text, l.item_no, l.description, l.uom, l.qty::text, l.unit_price::text,
             money_text(l.amount, i.currency), pallet_shown(l.pallet_no), null::text, null::text, null::text, null::text, null::text,
             null::text
        from invoice_detail l join invoice_master i on i.client = l.client and i.invoice_no = l.invoice_no
       where l.client = v_client and l.invoice_no = v_order order by l.line_no;
  when 'PO' then
    return query
      select l.line_no::text, l.status, l.item_no, l.uom, coalesce(po_line_ordered(l), l.qty_ordered)::text, l.qty_received::text,
             l.grade,
             l.lot_no, l.batch_no, l.expiry_date::text, l.req_delivery::text, l.currency, l.unit_cost::text,
             l.line_remark
        from purchase_order_line l where l.client = v_client and l.po_no = v_order order by l.line_no;
  when 'PO_RC' then
    -- The receipts of the purchase order's item.
    return query
      select d.receipt_no, d.line_no::text, d.status, d.item_no, d.qty::text, d.grade, d.lot_no,
             d.expiry_date::text, pallet_shown(d.pallet_no), d.location, r.receipt_date::text, r.status, null::text, null::text
        from receipt_detail d join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
       where d.client = v_client and (d.client_po_no = v_order or r.client_po_no = v_order)
         and d.item_no = clean_key(p_second_key)
         and (r.warehouse is null or r.warehouse in (select aw from acting_warehouses() aw))
       order by d.receipt_no, d.line_no;
  when 'RC' then
    return query
      select d.line_no::text, d.status, d.item_no, d.input_uom, d.qty::text, d.grade, d.lot_no, d.batch_no,
             d.expiry_date::text, pallet_shown(d.pallet_no), d.location, d.client_po_no, d.supplier, d.line_remark
        from receipt_detail d where d.client = v_client and d.receipt_no = v_order order by d.line_no;
  when 'ITEM' then
    -- The item's pallets of the grade.
    return query
      select pallet_shown(s.pallet_no), s.stock_status, s.item_no, s.warehouse, s.location, s.qty::text, s.qty_reserved::text,
             s.lot_no, s.batch_no, s.expiry_date::text, s.receipt_no, s.receipt_date::text, s.grade, s.customer
        from stock s
       where s.client = v_client and s.item_no = clean_key(v_order) and s.qty > 0
         and (nullif(trim(p_second_key), '') is null or s.grade = trim(p_second_key))
         and s.warehouse in (select aw from acting_warehouses() aw)
       order by s.warehouse, s.location, s.pallet_no;
  when 'MNGSAPMD' then
    return query
      select l.line_no::text, l.status, l.item_no, p.description, l.uom, l.lot_no, l.batch_no, l.grade,
             l.qty_processed::text, l.qty_required::text, l.move_code, l.move_type, l.plant, l.warehouse
        from sap_material_document_line l
        left join product_master p on p.client = l.client and p.item_no = l.item_no
       where l.client = v_client and l.mat_doc = v_order order by l.line_no;
  when 'SHIP' then
    return query
      select h.order_no, h.status, h.customer, h.delivery_date::text, h.warehouse, 'SALES'::text, null::text,
             null::text, null::text, null::text, null::text, null::text, null::text, null::text
        from sales_order_master h
       where h.client = v_client and h.shipment_no = v_order
         and (h.warehouse is null or h.warehouse in (select aw from acting_warehouses() aw))
      union all
      select r.receipt_no, r.status, r.supplier, r.receipt_date::text, r.warehouse, 'RECEIPT'::text, null, null,
             null, null, null, null, null, null
        from receipt_master r
       where r.client = v_client and r.shipment_no = v_order
         and (r.warehouse is null or r.warehouse in (select aw from acting_warehouses() aw))
      order by 1;
  when 'STKCNT' then
    return query
      select c.rec_num::text, case when c.count_qty is null then 'WAITING' else 'COUNTED' end, c.item_no,
             c.warehouse, c.location, pallet_shown(c.pallet_no), c.grade, c.lot_no, c.system_qty::text, c.count_qty::text,
             c.counted_by, c.counted_at::text, c.remark, c.uom
        from stock_count_line c
       where c.stocktake_ref = v_order and c.client = v_client order by c.location, c.item_no, c.rec_num;
  when 'KIT' then
    return query
      select d.line_no::text, null::text, d.item_no, d.uom, d.qty::text, null::text, null::text, null::text,
             null::text, null::text, null::text, null::text, null::text, null::text
        from bom_detail d where d.client = v_client and d.setcode = v_order order by d.line_no;
  when 'IFMANUAL' then
    return query
      select w.row_id::text, w.data_type, w.line_text, null::text, null::text, null::text, null::text, null::text,
             null::text, null::text, null::text, null::text, null::text, null::text
        from interface_manual_workspace w where w.user_id = acting_user() and w.ws_key = v_order order by w.row_id;
  else
    return;
  end case;
end $$;

-- The movement of a works order of the given warehouse, for its printing
-- ("P" picks, "S" putaway, else generic); no row for another warehouse or a
-- works order of a client outside the acting user's group.
create or replace function frmquery2_works_order_movement_get(p_warehouse text, p_works_order text)
returns table(movement text)
language sql stable as $$
  select coalesce(nullif(trim(w.movement), ''), w.wo_type)
    from works_orders w
   where w.works_order_no = trim(p_works_order) and w.warehouse = clean_key(p_warehouse)
     and w.client in (select ac from acting_clients() ac)
$$;

-- Whether the acting user may hand a material-document line over to the
-- relabelling: the group needs the relabelling right (mnuManageSAPMD) and
-- the client, and the line must still wait. Answers the status row.
create or replace function frmquery2_relabel_check(p_client text, p_mat_doc text, p_line_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_refusal text := client_refusal(v_client, 'mnuManageSAPMD');
  v_status text;
begin
  if v_refusal is not null then
    return query select -1, v_refusal, coalesce(p_client, ''); return;
  end if;
  select l.status into v_status from sap_material_document_line l
   where l.client = v_client and l.mat_doc = trim(p_mat_doc) and l.line_no::text = trim(p_line_no);
  if not found then
    return query select -1, 'Invalid material document line.'::text, coalesce(p_mat_doc, '') || ' ' || coalesce(p_line_no, '');
    return;
  end if;
  if v_status <> 'WAITING' then
    return query select -1, 'Line already processed'::text, ''::text; return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- Rows of the purchase order receipt report: the order's lines with each
-- receipt line of the order (a line not yet received once, without receipt).
-- p_option is "ALL" for every receipt. Only clients of the acting user's
-- group, and receipts of the warehouses it may work in.
create or replace function rpt_po_receipt(p_client text, p_po_no text, p_option text default null)
returns table(client text, client_name text, po_no text, po_date date, status text, supplier text,
              line_no integer, item_no text, description text, qty_ordered numeric, qty_received numeric,
              receipt_no text, receipt_date date, receipt_qty numeric, lot_no text, pallet_no text, uom text,
              receipt_uom text)
language sql stable as $$
  -- Ordered and received in the line's unit (uom), a receipt line's quantity
  -- in the item's loose unit (receipt_uom).
  select o.client, m.client_name, o.po_no, o.po_date::date, o.status, o.supplier,
         l.line_no, l.item_no, p.description, coalesce(po_line_ordered(l), l.qty_ordered), l.qty_received,
         d.receipt_no, r.receipt_date::date, d.qty, d.lot_no, pallet_shown(d.pallet_no), l.uom,
         case when d.receipt_no is not null then lu.uom end
    from purchase_order o
    join client_master m on m.client = o.client
    join purchase_order_line l on l.client = o.client and l.po_no = o.po_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
    left join item_loose_unit lu on lu.client = l.client and lu.item_no = l.item_no
    left join receipt_master r on r.client = o.client and r.client_po_no = o.po_no
          and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
    left join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no and d.item_no = l.item_no
   where o.client = clean_key(p_client) and o.po_no = trim(p_po_no)
     and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no, d.receipt_no, d.line_no
$$;

-- Rows of the material document report: the document with its lines.
create or replace function rpt_sap_material_document(p_client text, p_mat_doc text)
returns table(client text, client_name text, mat_doc text, doc_date date, move_code text, status text,
              reference_no text, line_no integer, line_status text, item_no text, description text, uom text,
              qty_required numeric, qty_processed numeric, line_move_code text, move_type text)
language sql stable as $$
  select h.client, m.client_name, h.mat_doc, h.doc_date::date, h.move_code, h.status,
         h.reference_no, l.line_no, l.status, l.item_no, p.description, l.uom, l.qty_required, l.qty_processed,
         l.move_code, l.move_type
    from sap_material_document h
    join client_master m on m.client = h.client
    join sap_material_document_line l on l.client = h.client and l.mat_doc = h.mat_doc
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where h.client = clean_key(p_client) and h.mat_doc = trim(p_mat_doc)
     and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;
