-- The item inventory inquiry (frmQueryItem): one item of one client, its
-- stock by status bucket and grade, its stock lines, its stock by attributes,
-- its movements between dates, its orders, receipts and outstanding tasks,
-- its serial numbers and the client's stock list a page at a time. Every
-- query only reads, answers in its grid layout's column order and answers
-- nothing for a client that the acting user's group may not see (its
-- "CLIENT" list rights, client_refusal): a client code typed instead of
-- chosen shows nothing of a client outside the group. Stock, documents and
-- movements count only in the warehouses the group may work in
-- (acting_warehouses; a row of no warehouse is no warehouse's): a group
-- limited to warehouses learns nothing of the others, in a row or a total.

-- Whether the acting user may see the client's stock.
create or replace function item_query_client_ok(p_client text)
returns boolean
language sql stable as $$
  select coalesce(trim(p_client), '') <> '' and client_refusal(trim(p_client)) is null
$$;

-- The grades of the stock status matrix, in the order of its grade columns
-- (the layout "gridbox_grade_matrix_generate" gives for mode "GRADE").
create or replace function item_query_grades()
returns text[]
language sql stable as $$
  select coalesce(array_agg(p.param_code order by p.seq_no, p.param_code), '{}')
    from parameter p
   where p.param_group = 'GRADE' and p.active_flag = 'Y'
$$;

-- The stock status matrix: one row per stock bucket with a quantity, its
-- code (what the drill-down goes by), its name, the item, its unit and the
-- quantity of each grade in the order of the layout's grade columns (the
-- client shows the name, and fields from the third on under the columns).
-- A line without a grade counts under the item's default grade, else the
-- first grade. Every bucket counts in the item's loose unit (the unit shown):
-- an order or advice line in a packing counts its quantity times the
-- packing's units (uom_factor), so 120 CTN of 6 on order are 720; stock,
-- picks and tasks are kept in loose units already. ON ORDER is what the
-- stock figures count (purchase_order_on_order: released orders only), and
-- receipt lines not yet checked in count under RECEIVING, as there. A line
-- in a unit the item does not know counts nothing rather than a figure in
-- another unit.
create or replace function item_grade_stock_get(p_client text, p_item text)
returns table(stock_code text, stock_description text, item_no text, uom text,
              grade_1 numeric, grade_2 numeric, grade_3 numeric, grade_4 numeric, grade_5 numeric,
              grade_6 numeric, grade_7 numeric, grade_8 numeric, grade_9 numeric, grade_10 numeric,
              grade_11 numeric, grade_12 numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := trim(p_client);
  v_item text := trim(p_item);
  v_grades text[] := item_query_grades();
  v_default text;
  v_uom text;
begin
  if not item_query_client_ok(v_client) or coalesce(v_item, '') = '' then
    return;
  end if;
  select coalesce(nullif(trim(m.default_grade), ''), v_grades[1]) into v_default
    from product_master m where m.client = v_client and m.item_no = v_item;
  if not found then
    return;
  end if;
  select coalesce(min(u.uom) filter (where u.pkg_qty = 1), min(u.uom)) into v_uom
    from product_uom u where u.client = v_client and u.item_no = v_item;
  return query
  with parts(seq, code, name, grade, qty) as (
    -- The item's stock records, read once, each counted in its buckets.
    select b.seq, b.code, b.name, s.grade, b.qty
      from stock s
     cross join lateral (values
       (1, 'ON HAND', 'ON HAND', case when s.stock_status not in ('RECEIVING', 'PICKED') then s.qty end),
       (2, 'AVAILABLE', 'AVAILABLE', case when s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
                                       then s.qty - s.qty_reserved end),
       (3, 'HOLD', 'QA HOLD', case when s.stock_status = 'HOLD' then s.qty end),
       (6, 'RECEIVING', 'RECEIVING', case when s.stock_status = 'RECEIVING' then s.qty end),
       (8, 'RESERVED', 'RESERVED', case when s.stock_status = 'AVAIL' then s.qty_reserved end),
       (10, 'PICKING', 'PICKING', case when s.stock_status = 'PICKING' then s.qty end),
       (11, 'REPLENISH', 'REPLENISH', case when s.stock_status = 'REPLENISH' then s.qty end),
       (12, 'PICKED', 'PICKED', case when s.stock_status = 'PICKED' then s.qty end)) b(seq, code, name, qty)
     where s.client = v_client and s.item_no = v_item and b.qty is not null
       and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))
    union all
    -- (what released orders still bring: the relation the stock figures read)
    select 4, 'ON ORDER', 'ON ORDER', o.grade, o.qty
      from purchase_order_on_order(v_client, v_item) o
    union all
    -- lines of receipts not yet checked in, which the orders no longer count
    select 6, 'RECEIVING', 'RECEIVING', d.grade, d.qty
      from receipt_detail d join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
     where d.client = v_client and d.item_no = v_item and d.status = 'WAITING'
       and r.status not in ('CLOSED', 'CANCELLED')
       and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
    union all
    select 5, 'ASN', 'ASN', a.grade, a.qty * uom_factor(a.client, a.item_no, a.uom)
      from receipt_asn_line a join receipt_master r on r.client = a.client and r.receipt_no = a.receipt_no
     where a.client = v_client and a.item_no = v_item and r.status = 'ASN ENTRY'
       and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
    union all
    select 7, 'PUTAWAY', 'PENDING PUTAWAY', s.grade, t.qty - coalesce(t.qty_confirmed, 0)
      from works_order_task t left join stock s on s.stock_id = t.stock_id
     where t.client = v_client and t.item_no = v_item and t.movement = 'S' and (t.warehouse is null or t.warehouse in (select aw from acting_warehouses() aw))
       and coalesce(t.status, '') not in ('DONE', 'CANCELLED', 'CLOSED')
       and (coalesce(trim(t.warehouse), '') = '' or t.warehouse in (select aw from acting_warehouses() aw))
    union all
    select 9, 'SALES', 'SALES ORDER', l.grade,
           l.qty_ordered * uom_factor(l.client, l.item_no, l.uom) - coalesce(l.qty_picked, 0)
      from sales_order_line l join sales_order_master h on h.client = l.client and h.order_no = l.order_no
     where l.client = v_client and l.item_no = v_item and (h.warehouse is null or h.warehouse in (select aw from acting_warehouses() aw))
       and coalesce(h.status, '') not in ('CLOSED', 'CANCELLED', 'PICKED', 'DO PRINT', 'DESPATCHED', 'DELIVERED')
       and coalesce(l.status, '') not in ('CLOSED', 'CANCELLED')
       and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
  ), graded as (
    select p.seq, p.code, p.name,
           coalesce(array_position(v_grades, coalesce(nullif(trim(p.grade), ''), v_default)),
                    array_position(v_grades, v_default), 1) as col,
           p.qty
      from parts p where p.qty <> 0
  )
  select g.code, g.name, v_item, v_uom,
         nullif(sum(g.qty) filter (where g.col = 1), 0), nullif(sum(g.qty) filter (where g.col = 2), 0),
         nullif(sum(g.qty) filter (where g.col = 3), 0), nullif(sum(g.qty) filter (where g.col = 4), 0),
         nullif(sum(g.qty) filter (where g.col = 5), 0), nullif(sum(g.qty) filter (where g.col = 6), 0),
         nullif(sum(g.qty) filter (where g.col = 7), 0), nullif(sum(g.qty) filter (where g.col = 8), 0),
         nullif(sum(g.qty) filter (where g.col = 9), 0), nullif(sum(g.qty) filter (where g.col = 10), 0),
         nullif(sum(g.qty) filter (where g.col = 11), 0), nullif(sum(g.qty) filter (where g.col = 12), 0)
    from graded g
   group by g.seq, g.code, g.name
  having sum(g.qty) <> 0
   order by g.seq;
end $$;

-- The item's stock line by line ("STQI1"), by location or by quantity
-- (largest first); a customer narrows it to that stock owner.
create or replace function get_item_stock_status(p_client text, p_item text, p_customer text, p_sort text)
returns table(location text, pallet_no text, warehouse text, grade text, stock_status text, qty numeric,
              qty_reserved numeric, qty_free numeric, lot_no text, batch_no text, expiry_date date,
              production_date date, item_size text, item_color text, item_class text, receipt_no text,
              receipt_date date, customer text)
language sql stable as $$
  select s.location, pallet_shown(s.pallet_no), s.warehouse, s.grade, s.stock_status, s.qty, s.qty_reserved,
         case when s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id) then s.qty - s.qty_reserved else 0 end, s.lot_no, s.batch_no,
         s.expiry_date, s.production_date, s.item_size, s.item_color, s.item_class, s.receipt_no,
         coalesce(s.receipt_date, s.received_at::date), s.customer
    from stock s
   where item_query_client_ok(p_client) and s.client = trim(p_client) and s.item_no = trim(p_item)
     and s.qty > 0
     and (nullif(trim(p_customer), '') is null or s.customer = trim(p_customer))
     and s.warehouse in (select aw from acting_warehouses() aw)
   order by case when upper(coalesce(p_sort, '')) = 'QTY' then s.qty end desc nulls last,
            s.warehouse, s.location, s.pallet_no, s.stock_id
   limit 5000
$$;

-- The client's stock by attributes ("QISTKAT"): every criterion left null
-- matches all; the item may be left null too. Arguments 14 to 16 are spare.
create or replace function get_attribute_qty(p_key text, p_client text, p_item text, p_lot text, p_batch text,
                                             p_expiry date, p_production date, p_grade text, p_size text,
                                             p_color text, p_class text, p_country text, p_ppq_packing text,
                                             p_spare1 text default null, p_spare2 text default null,
                                             p_spare3 text default null)
returns table(item_no text, description text, grade text, lot_no text, batch_no text, expiry_date date,
              production_date date, item_size text, item_color text, item_class text, country text,
              ppq_packing text, warehouse text, location text, pallet_no text, stock_status text, qty numeric,
              qty_free numeric, uom text)
language plpgsql stable as $$
begin
  if not item_query_client_ok(p_client) then
    return;
  end if;
  -- Planned for the criteria given (an item or a lot reads its index), the
  -- values always as parameters.
  return query execute $q$
    select s.item_no, m.description, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.item_size,
           s.item_color, s.item_class, s.country, s.ppq_packing, s.warehouse, s.location, pallet_shown(s.pallet_no),
           s.stock_status, s.qty, case when s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id) then s.qty - s.qty_reserved else 0 end,
           lu.uom
      from stock s
      left join product_master m on m.client = s.client and m.item_no = s.item_no
      left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
      cross join acting_item_scope() i
     where s.client = $1 and s.qty > 0
       and s.warehouse in (select aw from acting_warehouses() aw)
       and item_access_open(i.user_group, i.every_brand, i.every_product_group, m.brand, m.product_group)
       and ($2 is null or s.item_no = $2) and ($3 is null or s.lot_no = $3) and ($4 is null or s.batch_no = $4)
       and ($5::date is null or s.expiry_date = $5) and ($6::date is null or s.production_date = $6)
       and ($7 is null or s.grade = $7) and ($8 is null or s.item_size = $8) and ($9 is null or s.item_color = $9)
       and ($10 is null or s.item_class = $10) and ($11 is null or s.country = $11)
       and ($12 is null or s.ppq_packing = $12)
     order by s.item_no, s.expiry_date nulls last, s.lot_no, s.warehouse, s.location, s.pallet_no
     limit 5000 $q$
    using trim(p_client), nullif(trim(p_item), ''), nullif(trim(p_lot), ''), nullif(trim(p_batch), ''),
          p_expiry, p_production, nullif(trim(p_grade), ''), nullif(trim(p_size), ''), nullif(trim(p_color), ''),
          nullif(trim(p_class), ''), nullif(trim(p_country), ''), nullif(trim(p_ppq_packing), '');
end $$;

-- The item's movements between two dates (both days included): receipts
-- into stock, confirmed warehouse tasks (putaway, pick, replenishment,
-- transfer) and the stock journal's other moves (relocations, adjustments,
-- relabels). A customer narrows them to that stock owner's documents.
create or replace function item_query_movements(p_client text, p_item text, p_from date, p_to date,
                                                p_customer text)
returns table(moved_at timestamptz, trans_type text, doc_no text, doc_line integer, warehouse text,
              location text, pallet_no text, grade text, lot_no text, batch_no text, qty_in numeric,
              qty_out numeric, moved_by text)
language sql stable as $$
  with bounds as (
    select trim(p_client) as client, trim(p_item) as item, nullif(trim(p_customer), '') as customer,
           coalesce(p_from, date '1900-01-01')::timestamptz as t0,
           (coalesce(p_to, date '2999-12-31') + 1)::timestamptz as t1
     where (select item_query_client_ok(p_client))
  )
  select t.created_at, t.trans_type, t.doc_no, t.doc_line, t.warehouse, t.location, pallet_shown(t.pallet_no),
         t.grade, t.lot_no, t.batch_no, t.qty, 0::numeric, t.created_by
    from stock_transaction t, bounds b
   where t.client = b.client and t.item_no = b.item and t.created_at >= b.t0 and t.created_at < b.t1
     and (coalesce(trim(t.warehouse), '') = '' or t.warehouse in (select aw from acting_warehouses() aw))
     and (b.customer is null or exists (select 1 from receipt_master r where r.client = t.client
                                           and r.receipt_no = t.doc_no and r.customer = b.customer))
  union all
  select coalesce(w.confirmed_at, w.updated_at, w.created_at),
         case w.movement when 'P' then 'PICK' when 'S' then 'PUTAWAY' when 'R' then 'REPLENISH'
                         when 'T' then 'TRANSFER' when 'D' then 'TRANSIT' else w.movement end,
         w.doc_no, w.doc_line, w.warehouse, coalesce(w.from_location, w.to_location),
         pallet_shown(coalesce(w.from_pallet, w.to_pallet)), s.grade, s.lot_no, s.batch_no,
         case when w.movement in ('S') then coalesce(w.qty_confirmed, w.qty) else 0 end,
         case when w.movement in ('P') then coalesce(w.qty_confirmed, w.qty) else 0 end,
         coalesce(w.confirmed_by, w.operator, w.created_by)
    from works_order_task w
    cross join bounds b
    left join stock s on s.stock_id = w.stock_id
   where w.client = b.client and w.item_no = b.item and w.status = 'DONE'
     and (coalesce(trim(w.warehouse), '') = '' or w.warehouse in (select aw from acting_warehouses() aw))
     and coalesce(w.confirmed_at, w.updated_at, w.created_at) >= b.t0
     and coalesce(w.confirmed_at, w.updated_at, w.created_at) < b.t1
     and (b.customer is null or exists (select 1 from sales_order_master o where o.client = w.client
                                           and o.order_no = w.doc_no and o.customer = b.customer)
          or exists (select 1 from receipt_master r where r.client = w.client and r.receipt_no = w.doc_no
                        and r.customer = b.customer))
  union all
  select m.moved_at,
         case m.move_type when 'T' then 'RELOCATE' when 'U' then 'TRANSFER' when 'L' then 'RELABEL'
                          when 'A' then 'ADJUST' when 'M' then 'LOCATION MOVE' when 'S' then 'SERIAL'
                          else m.move_type end,
         m.doc_ref, null::integer, coalesce(m.warehouse_after, m.warehouse_before),
         coalesce(m.location_after, m.location_before), pallet_shown(coalesce(m.pallet_after, m.pallet_before)),
         coalesce(m.grade_after, m.grade_before), m.record_after ->> 'lot_no', m.record_after ->> 'batch_no',
         greatest(m.qty_after - m.qty_before, 0), greatest(m.qty_before - m.qty_after, 0), m.moved_by
    from stock_movement m, bounds b
   where m.client = b.client and m.item_no = b.item and m.move_type <> 'W'
     and (coalesce(trim(m.warehouse_before), '') = '' or m.warehouse_before in (select aw from acting_warehouses() aw))
     and (coalesce(trim(m.warehouse_after), '') = '' or m.warehouse_after in (select aw from acting_warehouses() aw))
     and m.moved_at >= b.t0 and m.moved_at < b.t1
     and (b.customer is null or exists (select 1 from stock s where s.stock_id = m.stock_id
                                           and s.customer = b.customer))
$$;

-- Trx Detail ("MVTXD1"): the movements between the dates by date or by location.
create or replace function gridbox_item_movement_get(p_key text, p_client text, p_item text, p_from date,
                                                     p_to date, p_customer text, p_sort text)
returns table(moved_date date, trans_type text, doc_no text, doc_line integer, warehouse text, location text,
              pallet_no text, grade text, lot_no text, batch_no text, qty_in numeric, qty_out numeric,
              moved_by text, moved_at timestamptz, uom text)
language sql stable as $$
  select m.moved_at::date, m.trans_type, m.doc_no, m.doc_line, m.warehouse, m.location, m.pallet_no, m.grade,
         m.lot_no, m.batch_no, m.qty_in, m.qty_out, m.moved_by, m.moved_at, lu.uom
    from item_query_movements(p_client, p_item, p_from, p_to, p_customer) m
    left join item_loose_unit lu on lu.client = trim(p_client) and lu.item_no = trim(p_item)
   where item_query_client_ok(p_client)
   order by case when upper(coalesce(p_sort, 'DATE')) = 'LOCATION' then m.location end nulls last,
            m.moved_at, m.doc_no, m.doc_line
   limit 5000
$$;

-- Trx Summary ("QITXSM"): the movements between the dates summed by kind.
create or replace function gridbox_transaction_summary_get(p_key text, p_client text, p_item text,
                                                           p_customer text, p_from date, p_to date)
returns table(trans_type text, documents bigint, qty_in numeric, qty_out numeric, net_qty numeric,
              first_date date, last_date date, uom text)
language sql stable as $$
  select m.trans_type, count(distinct m.doc_no), sum(m.qty_in), sum(m.qty_out), sum(m.qty_in - m.qty_out),
         min(m.moved_at)::date, max(m.moved_at)::date, lu.uom
    from item_query_movements(p_client, p_item, p_from, p_to, p_customer) m
    left join item_loose_unit lu on lu.client = trim(p_client) and lu.item_no = trim(p_item)
   where item_query_client_ok(p_client)
   group by m.trans_type, lu.uom
   order by m.trans_type
$$;

-- Receipt Detail ("QIITRC"): the item's receipt lines of receipts dated
-- between the two days.
create or replace function gridbox_item_receipt_get(p_key text, p_client text, p_item text, p_from date,
                                                    p_to date)
returns table(receipt_no text, receipt_date date, line_no integer, status text, receipt_type text,
              supplier text, client_po_no text, pallet_no text, location text, grade text, lot_no text,
              batch_no text, expiry_date date, qty numeric, input_uom text, input_qty numeric)
language sql stable as $$
  select r.receipt_no, r.receipt_date, d.line_no, coalesce(d.status, r.status), r.receipt_type,
         coalesce(d.supplier, r.supplier), coalesce(d.client_po_no, r.client_po_no), pallet_shown(d.pallet_no),
         d.location, d.grade, d.lot_no, d.batch_no, d.expiry_date, d.qty, d.input_uom, d.input_qty
    from receipt_detail d
    join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
   where item_query_client_ok(p_client) and d.client = trim(p_client) and d.item_no = trim(p_item)
     and (p_from is null or r.receipt_date >= p_from) and (p_to is null or r.receipt_date <= p_to)
     and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
   order by r.receipt_date, r.receipt_no, d.line_no
   limit 5000
$$;

-- Sales Orders ("QISODE"): the item's order lines of orders dated between
-- the two days.
create or replace function get_item_salesorder(p_key text, p_client text, p_item text, p_from date, p_to date)
returns table(order_no text, line_no integer, order_date date, customer text, status text, line_status text,
              uom text, qty_ordered numeric, qty_allocated numeric, qty_picked numeric, qty_despatched numeric,
              grade text, lot_no text, delivery_date date, customer_ref text, warehouse text)
language sql stable as $$
  select h.order_no, l.line_no, h.order_date, h.customer, h.status, l.status, l.uom, l.qty_ordered,
         l.qty_allocated, l.qty_picked, l.qty_despatched, l.grade, l.lot_no, h.delivery_date, h.customer_ref,
         h.warehouse
    from sales_order_line l
    join sales_order_master h on h.client = l.client and h.order_no = l.order_no
   where item_query_client_ok(p_client) and l.client = trim(p_client) and l.item_no = trim(p_item)
     and (p_from is null or h.order_date >= p_from) and (p_to is null or h.order_date <= p_to)
     and (h.warehouse is null or h.warehouse in (select aw from acting_warehouses() aw))
   order by h.order_date, h.order_no, l.line_no
   limit 5000
$$;

-- PO Detail: the item's purchase order lines of orders dated from the first
-- day up to (not including) the second, by name. An order has no warehouse;
-- its stock put away and its last receipt are those of the warehouses the
-- user's group may work in.
create or replace function rpt_item_purchase(p_client text, p_item text, p_from date, p_before date)
returns table("Order_No" text, po_date date, "Line_No" integer, "Item_No" text, "UOM" text, "Qty" numeric,
              qty_received numeric, qty_putaway numeric, "Supplier" text, supplier_ref text, last_receipt_no text,
              last_receipt date, "Status" text, received_by text, maker text, "Last_Update" timestamptz)
language sql stable as $$
  select h.po_no, h.po_date, l.line_no, l.item_no, l.uom, coalesce(po_line_ordered(l), l.qty_ordered), l.qty_received,
         (select coalesce(sum(s.qty), 0) from stock s join receipt_detail d
                 on d.client = s.client and d.receipt_no = s.receipt_no and d.pallet_no = s.pallet_no
           where s.client = l.client and s.item_no = l.item_no and d.client_po_no = l.po_no
             and s.stock_status <> 'RECEIVING'
             and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))),
         h.supplier, h.reference_no,
         (select max(d.receipt_no) from receipt_detail d
            join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
           where d.client = l.client and d.client_po_no = l.po_no and d.item_no = l.item_no
             and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))),
         h.last_receipt, coalesce(l.status, h.status), h.received_by, h.created_by,
         coalesce(l.updated_at, l.created_at)
    from purchase_order_line l
    join purchase_order h on h.client = l.client and h.po_no = l.po_no
   where item_query_client_ok(p_client) and l.client = trim(p_client) and l.item_no = trim(p_item)
     and (p_from is null or h.po_date >= p_from) and (p_before is null or h.po_date < p_before)
   order by h.po_date, h.po_no, l.line_no
   limit 5000
$$;

-- The documents behind one stock bucket of the stock status matrix, in the
-- column order of the layout the key names: "QIRCDE2" the receipts ("ASN"
-- announced, "RECEIVING" checked in and not yet put away, and lines of
-- receipts not yet checked in), "QISODE2" the
-- sales order lines in the columns of "QISODE" ("RESERVED" with stock
-- reserved, "SALES" still to pick, "PICKED" picked and not yet despatched),
-- "QIPODE2" the lines of released purchase orders that still await some
-- (purchase_order_on_order, "ON ORDER") in the columns of the regular
-- purchase list.
create or replace function item_query_order_get(p_key text, p_client text, p_item text, p_bucket text)
returns table(c01 text, c02 text, c03 text, c04 text, c05 text, c06 text, c07 text, c08 text, c09 text,
              c10 text, c11 text, c12 text, c13 text, c14 text, c15 text, c16 text, c17 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := trim(p_client);
  v_item text := trim(p_item);
  v_key text := upper(trim(coalesce(p_key, '')));
  v_bucket text := upper(trim(coalesce(p_bucket, '')));
begin
  if not item_query_client_ok(v_client) or coalesce(v_item, '') = '' then
    return;
  end if;
  if v_key = 'QIRCDE2' and v_bucket = 'ASN' then
    return query
      select r.receipt_no, r.receipt_date::text, a.line_no::text, coalesce(a.status, r.status), a.item_no,
             a.qty::text, a.uom, a.grade, a.lot_no, a.batch_no, coalesce(a.supplier, r.supplier),
             coalesce(a.client_po_no, r.client_po_no), null::text, null::text, null::text, null::text, null::text
        from receipt_asn_line a join receipt_master r on r.client = a.client and r.receipt_no = a.receipt_no
       where a.client = v_client and a.item_no = v_item and r.status = 'ASN ENTRY'
         and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
       order by r.receipt_date, r.receipt_no, a.line_no;
  elsif v_key = 'QIRCDE2' and v_bucket = 'RECEIVING' then
    return query
      select r.receipt_no, r.receipt_date::text, null::text, s.stock_status, s.item_no, s.qty::text, s.packing,
             s.grade, s.lot_no, s.batch_no, coalesce(s.supplier, r.supplier), r.client_po_no,
             pallet_shown(s.pallet_no), s.location, null::text, null::text, null::text
        from stock s left join receipt_master r on r.client = s.client and r.receipt_no = s.receipt_no
       where s.client = v_client and s.item_no = v_item and s.stock_status = 'RECEIVING'
         and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))
      union all
      -- lines of receipts not yet checked in (the matrix counts them here, not on order)
      select r.receipt_no, r.receipt_date::text, d.line_no::text, d.status, d.item_no, d.qty::text,
             lu.uom, d.grade, d.lot_no, d.batch_no, coalesce(d.supplier, r.supplier),
             coalesce(d.client_po_no, r.client_po_no), pallet_shown(d.pallet_no), d.location, null::text, null::text,
             null::text
        from receipt_detail d join receipt_master r on r.client = d.client and r.receipt_no = d.receipt_no
        left join item_loose_unit lu on lu.client = d.client and lu.item_no = d.item_no
       where d.client = v_client and d.item_no = v_item and d.status = 'WAITING'
         and r.status not in ('CLOSED', 'CANCELLED')
         and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
       order by 1, 13;
  elsif v_key = 'QISODE2' and v_bucket in ('RESERVED', 'SALES', 'PICKED') then
    return query
      select h.order_no, l.line_no::text, h.order_date::text, h.customer, h.status, l.status, l.uom,
             l.qty_ordered::text, l.qty_allocated::text, l.qty_picked::text, l.qty_despatched::text, l.grade,
             l.lot_no, h.delivery_date::text, h.customer_ref, h.warehouse, null::text
        from sales_order_line l join sales_order_master h on h.client = l.client and h.order_no = l.order_no
       where l.client = v_client and l.item_no = v_item and (h.warehouse is null or h.warehouse in (select aw from acting_warehouses() aw))
         and coalesce(l.status, '') not in ('CLOSED', 'CANCELLED')
         and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
         and case v_bucket
               when 'RESERVED' then exists (select 1 from sales_order_allocation a
                                              where a.client = l.client and a.order_no = l.order_no
                                                and a.line_no = l.line_no and a.qty > coalesce(a.qty_picked, 0))
               when 'SALES' then l.qty_ordered > coalesce(l.qty_picked, 0)
                                 and coalesce(h.status, '') not in ('CLOSED', 'CANCELLED', 'PICKED', 'DO PRINT',
                                                                    'DESPATCHED', 'DELIVERED')
               else coalesce(l.qty_picked, 0) > coalesce(l.qty_despatched, 0)
             end
       order by h.order_date, h.order_no, l.line_no;
  elsif v_key = 'QIPODE2' and v_bucket = 'ON ORDER' then
    return query
      select p."Order_No", p.po_date::text, p."Line_No"::text, p."Item_No", p."UOM", p."Qty"::text,
             p.qty_received::text, p.qty_putaway::text, p."Supplier", p.supplier_ref, p.last_receipt_no,
             p.last_receipt::text, p."Status", p.received_by, p.maker, p."Last_Update"::date::text, null::text
        from rpt_item_purchase(v_client, v_item, null, null) p
        join purchase_order_on_order(v_client, v_item) o on o.po_no = p."Order_No" and o.line_no = p."Line_No"
       where o.qty > 0;
  end if;
end $$;

-- Outstanding tasks of the item ("QIITMVP" picks, "QIITMVS" putaways,
-- "QIITMVR" replenishments): tasks of the kind not yet done. With the last
-- argument "Y" only open ones (anything else adds the done ones).
create or replace function stock_movement_get(p_key text, p_client text, p_item text, p_kind text,
                                              p_open_only text)
returns table(works_order_no text, task_no integer, doc_no text, doc_line integer, warehouse text,
              from_location text, from_pallet text, to_location text, to_pallet text, qty numeric,
              qty_confirmed numeric, operator text, status text, priority integer, created_at timestamptz,
              uom text)
language sql stable as $$
  select w.works_order_no, w.task_no, w.doc_no, w.doc_line, w.warehouse, w.from_location,
         pallet_shown(w.from_pallet), w.to_location, pallet_shown(w.to_pallet), w.qty, w.qty_confirmed, w.operator,
         w.status, w.priority, w.created_at, lu.uom
    from works_order_task w
    left join item_loose_unit lu on lu.client = w.client and lu.item_no = w.item_no
   where item_query_client_ok(p_client) and w.client = trim(p_client) and w.item_no = trim(p_item)
     and w.movement = upper(trim(p_kind)) and (w.warehouse is null or w.warehouse in (select aw from acting_warehouses() aw))
     and (upper(coalesce(p_open_only, 'Y')) <> 'Y' or coalesce(w.status, '') not in ('DONE', 'CANCELLED', 'CLOSED'))
   order by w.created_at, w.works_order_no, w.task_no
   limit 5000
$$;

-- Serial numbers of a client ("QISERIALETC") by the kind of search: "STOCK"
-- in stock, "SERIAL" a number or range, "RECEIPT", "SALESORDER", "PALLET"
-- or "LOCATION" a range of those, "DELIVERED" delivered between two days
-- (sent as yyyy-mm-dd), "ALL" every serial of the item. A blank "to" takes
-- the "from"; a blank "from" takes everything. The status columns come
-- last, beyond the grid's: a refused client answers one status row only.
create or replace function serial_number_query(p_client text, p_kind text, p_item text, p_from text, p_to text)
returns table(serial_no text, item_no text, pallet_no text, location text, warehouse text, grade text,
              lot_no text, receipt_no text, receipt_date date, sales_order text, delivery_order text,
              delivery_date date, in_stock text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := trim(p_client);
  v_kind text := upper(trim(coalesce(p_kind, '')));
  v_item text := nullif(trim(p_item), '');
  v_from text := nullif(upper(trim(p_from)), '');
  v_to text;
  v_day0 date;
  v_day1 date;
  v_refusal text := client_refusal(v_client);
begin
  if v_refusal is not null then
    return query select null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text, null::date, null::text, null::text, null::date, null::text, -1, v_refusal,
                        ''::text;
    return;
  end if;
  v_to := coalesce(nullif(upper(trim(p_to)), ''), v_from);
  if v_kind = 'DELIVERED' then
    begin
      v_day0 := to_date(v_from, 'YYYY-MM-DD');
      v_day1 := to_date(v_to, 'YYYY-MM-DD');
    exception when others then
      return query select null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                          null::text, null::date, null::text, null::text, null::date, null::text, -1,
                          'Error! Invalid date range.'::text, ''::text;
      return;
    end;
  end if;
  return query
    select z.serial_no, z.item_no, pallet_shown(coalesce(s.pallet_no, z.pallet_no)), s.location, s.warehouse,
           s.grade, s.lot_no, z.receipt_no, z.receipt_date, z.sales_order, z.delivery_order, z.delivery_date,
           case when s.stock_id is not null and s.qty > 0 then 'Y' else 'N' end, 0, ''::text, ''::text
      from stock_serial z
      left join stock s on s.stock_id = z.stock_id
      left join receipt_master r on r.client = z.client and r.receipt_no = z.receipt_no
     where z.client = v_client
       and (v_item is null or z.item_no = v_item)
       and (coalesce(trim(coalesce(s.warehouse, r.warehouse)), '') = ''
            or coalesce(s.warehouse, r.warehouse) in (select aw from acting_warehouses() aw))
       and case v_kind
             when 'STOCK' then s.stock_id is not null and s.qty > 0
                               and (v_from is null or z.serial_no between v_from and v_to)
             when 'SERIAL' then v_from is null or z.serial_no between v_from and v_to
             when 'RECEIPT' then v_from is null or z.receipt_no between v_from and v_to
             when 'SALESORDER' then v_from is null or z.sales_order between v_from and v_to
             when 'PALLET' then v_from is null
                                or pallet_shown(coalesce(s.pallet_no, z.pallet_no)) between v_from and v_to
             when 'LOCATION' then v_from is null or s.location between v_from and v_to
             when 'DELIVERED' then z.delivery_date is not null
                                   and (v_day0 is null or z.delivery_date >= v_day0)
                                   and (v_day1 is null or z.delivery_date <= v_day1)
             when 'ALL' then true
             else false
           end
     order by z.item_no, z.serial_no
     limit 20000;
end $$;

-- Serial numbers announced on advance shipping notices (serials recorded
-- for a receipt that are not yet in stock), by number or range. A serial
-- lies in its stock's warehouse, else in its receipt's (here and in the
-- serial query and journal).
create or replace function serial_number_asn_query(p_client text, p_from text, p_to text)
returns table(serial_no text, item_no text, receipt_no text, receipt_line text, receipt_date date,
              supplier text, pallet_no text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := trim(p_client);
  v_from text := nullif(upper(trim(p_from)), '');
  v_to text := coalesce(nullif(upper(trim(p_to)), ''), nullif(upper(trim(p_from)), ''));
  v_refusal text := client_refusal(v_client);
begin
  if v_refusal is not null then
    return query select null::text, null::text, null::text, null::text, null::date, null::text, null::text, -1,
                        v_refusal, ''::text;
    return;
  end if;
  return query
    select z.serial_no, z.item_no, z.receipt_no, z.receipt_line, z.receipt_date, z.supplier,
           pallet_shown(z.pallet_no), 0, ''::text, ''::text
      from stock_serial z
      left join receipt_master r on r.client = z.client and r.receipt_no = z.receipt_no
     where z.client = v_client and z.stock_id is null and z.receipt_no is not null
       and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
       and (v_from is null or z.serial_no between v_from and v_to)
     order by z.serial_no
     limit 20000;
end $$;

-- The journal of serial numbers ("QISERIALSMOVES"): the stock moves that
-- named a serial, and each serial's receipt into stock.
create or replace function product_serial_movements_get(p_client text, p_item text, p_from text, p_to text)
returns table(serial_no text, item_no text, moved_at timestamptz, move_type text, doc_ref text,
              location_before text, pallet_before text, location_after text, pallet_after text, moved_by text)
language sql stable as $$
  with b as (
    select trim(p_client) as client, nullif(trim(p_item), '') as item, nullif(upper(trim(p_from)), '') as f,
           coalesce(nullif(upper(trim(p_to)), ''), nullif(upper(trim(p_from)), '')) as t
  )
  select x.* from (
    select m.serial_no, m.item_no, m.moved_at, m.move_type, m.doc_ref, m.location_before,
           pallet_shown(m.pallet_before), m.location_after, pallet_shown(m.pallet_after), m.moved_by
      from stock_movement m, b
     where m.client = b.client and m.serial_no is not null and (b.item is null or m.item_no = b.item)
       and (b.f is null or m.serial_no between b.f and b.t)
       and (coalesce(trim(m.warehouse_before), '') = '' or m.warehouse_before in (select aw from acting_warehouses() aw))
       and (coalesce(trim(m.warehouse_after), '') = '' or m.warehouse_after in (select aw from acting_warehouses() aw))
    union all
    select z.serial_no, z.item_no, z.created_at, 'RECEIPT', coalesce(z.receipt_no, z.doc_ref), null, null,
           s.location, pallet_shown(coalesce(s.pallet_no, z.pallet_no)), z.created_by
      from stock_serial z cross join b left join stock s on s.stock_id = z.stock_id
      left join receipt_master r on r.client = z.client and r.receipt_no = z.receipt_no
     where z.client = b.client and (b.item is null or z.item_no = b.item)
       and (b.f is null or z.serial_no between b.f and b.t)
       and (coalesce(trim(coalesce(s.warehouse, r.warehouse)), '') = ''
            or coalesce(s.warehouse, r.warehouse) in (select aw from acting_warehouses() aw))
  ) x
  where item_query_client_ok(p_client)
  order by x.serial_no, x.moved_at
  limit 20000
$$;

-- The client's stock list ("QISTKLIST") one page at a time: every item of
-- the client in code order with its stock figures, the number of the last
-- page in the last column. A page below 1 (or none) is page 1, one beyond
-- the last is the last; a page size below 1 (or none) is 20.
create or replace function frmQueryItem_grid_page_get(p_key text, p_page numeric, p_page_size numeric,
                                                        p_client text)
returns table(item_no text, description text, uom text, qty_on_hand numeric, qty_available numeric,
              qty_reserved numeric, qty_hold numeric, qty_receiving numeric, qty_picking numeric,
              qty_picked numeric, pallets bigint, locations bigint, last_page integer)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := trim(p_client);
  v_size integer := case when p_page_size is null or p_page_size < 1 then 20 else least(floor(p_page_size), 1000)::integer end;
  v_items bigint;
  v_last integer;
  v_page integer;
begin
  if not item_query_client_ok(v_client) then
    return;
  end if;
  select count(*) into v_items from product_master m where m.client = v_client;
  v_last := greatest(ceil(v_items::numeric / v_size)::integer, 1);
  v_page := case when p_page is null or p_page < 1 then 1 else least(floor(p_page)::integer, v_last) end;
  return query
    select m.item_no, m.description, u.uom, coalesce(f.on_hand, 0), coalesce(f.available, 0),
           coalesce(f.reserved, 0), coalesce(f.hold, 0), coalesce(f.receiving, 0), coalesce(f.picking, 0),
           coalesce(f.picked, 0), coalesce(f.pallets, 0), coalesce(f.locations, 0), v_last
      from (select m.client, m.item_no, m.description from product_master m where m.client = v_client
             order by m.item_no offset (v_page - 1) * v_size limit v_size) m
      left join lateral (
        select coalesce(min(pu.uom) filter (where pu.pkg_qty = 1), min(pu.uom)) as uom
          from product_uom pu where pu.client = m.client and pu.item_no = m.item_no) u on true
      left join lateral (
        select sum(s.qty) filter (where s.stock_status not in ('RECEIVING', 'PICKED')) as on_hand,
               sum(s.qty - s.qty_reserved) filter (where s.stock_status = 'AVAIL' and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)) as available,
               sum(s.qty_reserved) as reserved,
               sum(s.qty) filter (where s.stock_status = 'HOLD') as hold,
               sum(s.qty) filter (where s.stock_status = 'RECEIVING') as receiving,
               sum(s.qty) filter (where s.stock_status = 'PICKING') as picking,
               sum(s.qty) filter (where s.stock_status = 'PICKED') as picked,
               count(distinct s.pallet_no) filter (where s.qty > 0) as pallets,
               count(distinct s.location) filter (where s.qty > 0) as locations
          from stock s where s.client = m.client and s.item_no = m.item_no
           and (coalesce(trim(s.warehouse), '') = ''
                or s.warehouse in (select aw from acting_warehouses() aw))) f on true
     order by m.item_no;
end $$;

-- The stock status report ("Item Inventory Summary.rpt"): the buckets of
-- item_grade_stock_get one row per bucket and grade with a quantity.
create or replace function rpt_item_inventory_summary(p_client text, p_item text)
returns table(seq bigint, stock_code text, stock_description text, grade text, grade_description text, qty numeric,
              uom text)
language sql stable as $$
  select b.n, b.stock_code, b.stock_description, g.grade, p.param_desc, q.qty, b.uom
    from (select row_number() over () as n, s.* from item_grade_stock_get(p_client, p_item) s) b
    cross join lateral unnest(array[b.grade_1, b.grade_2, b.grade_3, b.grade_4, b.grade_5, b.grade_6, b.grade_7,
                                    b.grade_8, b.grade_9, b.grade_10, b.grade_11, b.grade_12])
                 with ordinality as q(qty, col)
    join lateral (select (item_query_grades())[q.col] as grade) g on true
    left join parameter p on p.param_group = 'GRADE' and p.param_code = g.grade
   where q.qty is not null
   order by b.n, q.col
$$;
