-- The tool box's reversals of whole documents (receipts and stock
-- adjustments), the checks every tool of the tool box shares and the stock
-- take-back of a receipt that the check-in undo uses too. A reversal writes
-- its compensating movements and statuses in one transaction, under row locks
-- on the document and its stock: it changes everything or nothing.

-- Null when the acting user may run the tool on the client, else why not:
-- the tool entry of the user's group, the tool box's right, and the client
-- (a blank client is refused, never read as every client).
create or replace function utility_client_refusal(p_tool text, p_client text)
returns text
language plpgsql stable as $$
begin
  return coalesce(acting_refusal(), utility_tool_refusal(p_tool),
                  client_refusal(clean_key(p_client), 'mnuUtilityMiscell'));
end $$;

-- The same for a tool that works on a warehouse: a blank warehouse, or one the
-- user's group may not see, is refused.
create or replace function utility_warehouse_refusal(p_tool text, p_warehouse text)
returns text
language plpgsql stable as $$
begin
  return coalesce(acting_refusal(), utility_tool_refusal(p_tool), acting_right_refusal('mnuUtilityMiscell'),
                  case when clean_key(p_warehouse) is null then 'Error! Please specify the warehouse.'
                       when not exists (select 1 from warehouse w where w.warehouse = clean_key(p_warehouse))
                         then 'Error! Invalid warehouse ' || clean_key(p_warehouse) || '.'
                       when not acting_warehouse_open(clean_key(p_warehouse))
                         then 'Error! Warehouse ' || clean_key(p_warehouse) || ' is not open to your user group.'
                  end);
end $$;

-- A tool that changes one document takes a remark first: null when the acting
-- user wrote a note on the document within the last hour, else the refusal.
create or replace function utility_remark_refusal(p_client text, p_doc_type text, p_doc_no text)
returns text
language plpgsql stable as $$
begin
  if exists (select 1 from system_post_it n
              where n.doc_type = p_doc_type and n.client = coalesce(p_client, '') and n.doc_no = p_doc_no
                and n.create_by = acting_user() and n.create_date > now() - interval '1 hour'
                and coalesce(trim(n.remark), '') <> '') then
    return null;
  end if;
  return 'Error! A remark on ' || lower(p_doc_type) || ' ' || coalesce(p_doc_no, '') || ' is required first.';
end $$;

-- Takes a checked-in receipt's stock back, the caller holding the receipt's
-- row lock: refuses (raises) when its stock has moved on since (allocated,
-- relocated, adjusted, counted or picked; only the putaway of its own pallets
-- is allowed) or when a putaway task is under way; else journals and removes
-- the stock records, writes a compensating stock transaction for each of its
-- receipt transactions, drops the open putaway tasks, gives the purchase
-- orders back what they received and puts the lines back to WAITING.
-- Answers how many stock records were taken back.
create or replace function utility_receipt_take_back(p_client text, p_receipt text, p_reason text, p_remark text)
returns integer
language plpgsql as $$
declare
  v_user  text := acting_user();
  v_ids   bigint[];
  v_count integer;
begin
  select coalesce(array_agg(s.stock_id order by s.stock_id), '{}') into v_ids
    from (select s.stock_id from stock s where s.client = p_client and s.receipt_no = p_receipt
           order by s.stock_id for update) s;
  if exists (select 1 from stock s where s.stock_id = any (v_ids) and s.qty_reserved > 0)
     or exists (select 1 from stock_movement m where m.stock_id = any (v_ids) and m.move_type <> 'PUTAWAY')
     or exists (select 1 from sales_order_allocation a where a.stock_id = any (v_ids))
     or coalesce((select sum(s.qty) from stock s where s.stock_id = any (v_ids)), 0)
        <> coalesce((select sum(d.qty) from receipt_detail d where d.client = p_client and d.receipt_no = p_receipt
                      and d.status <> 'WAITING'), 0) then
    raise exception using errcode = 'P0001', message = 'Error! Stock of the receipt has moved on. Reversal ABORTED.',
                          detail = p_receipt;
  end if;
  perform 1 from works_orders w where w.client = p_client and w.doc_no = p_receipt and w.wo_type = 'S'
   order by w.works_order_no for update;
  if exists (select 1 from works_orders w where w.client = p_client and w.doc_no = p_receipt and w.wo_type = 'S'
              and w.status not in ('OPEN', 'CLOSED')) then
    raise exception using errcode = 'P0001', message = 'Error! A putaway of the receipt is under way. Reversal ABORTED.',
                          detail = p_receipt;
  end if;
  select inventory_journal_changes('R', p_receipt,
           coalesce(array_agg(row(s, null::stock, p_reason, p_remark, null)::stock_change order by s.stock_id), '{}'))
    into v_count
    from stock s where s.stock_id = any (v_ids);
  update stock_serial z set stock_id = null, updated_by = v_user, updated_at = now() where z.stock_id = any (v_ids);
  delete from stock s where s.stock_id = any (v_ids);
  insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, batch_no,
                                 qty, stock_status, doc_no, doc_line, created_by)
  select 'REVERSAL', t.client, t.item_no, t.warehouse, t.location, t.pallet_no, t.grade, t.lot_no, t.batch_no,
         -t.qty, t.stock_status, t.doc_no, t.doc_line, v_user
    from stock_transaction t
   where t.client = p_client and t.doc_no = p_receipt and t.trans_type = 'RECEIPT'
     and t.trans_id > coalesce((select max(r.trans_id) from stock_transaction r
                                 where r.client = p_client and r.doc_no = p_receipt and r.trans_type = 'REVERSAL'), 0)
   order by t.trans_id;
  insert into pallet_stock_movement (client, receipt_no, pallet_type, direction, qty, created_by)
  select m.client, m.receipt_no, m.pallet_type, case m.direction when 'IN' then 'OUT' else 'IN' end, m.qty, v_user
    from pallet_stock_movement m where m.client = p_client and m.receipt_no = p_receipt order by m.movement_id;
  delete from works_orders w where w.client = p_client and w.doc_no = p_receipt and w.wo_type = 'S'
     and w.status = 'OPEN';
  perform inbound_po_give_back(p_client, p_receipt, v_user);
  perform inbound_receipt_pallets_drop(p_client, p_receipt);
  update receipt_detail d set status = 'WAITING', location = null, works_order_no = null,
         updated_by = v_user, updated_at = now()
   where d.client = p_client and d.receipt_no = p_receipt and d.status <> 'WAITING';
  return v_count;
end $$;

-- The movements of a document that a reversal would take back: receipts by
-- their stock transactions, adjustments by their journal rows, sales orders
-- by their allocations and pick journal, delivery orders and invoices by
-- their lines.
create or replace function reverse_trx_get(p_client text, p_kind text, p_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint, "Movement_Type" text,
              "Item_No" text, "Order_No" text, sales_order text, reference_no text, "Qty_moved" numeric)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_ref);
  v_refuse text := utility_client_refusal('REVERSE_TRX', p_client);
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::bigint, null::text, null::text, null::text, null::text,
                        null::text, null::numeric;
    return;
  end if;
  case upper(coalesce(trim(p_kind), ''))
    when 'S' then
      return query select 0, ''::text, ''::text, t.trans_id, t.trans_type, t.item_no, t.doc_no, r.client_so_no,
                          r.receipt_ref_no, t.qty
                     from stock_transaction t
                     join receipt_master r on r.client = t.client and r.receipt_no = t.doc_no
                    where t.client = v_client and t.doc_no = v_ref and t.trans_type in ('RECEIPT', 'REVERSAL')
                    order by t.trans_id;
    when 'A' then
      return query select 0, ''::text, ''::text, m.stock_id, m.move_type, m.item_no, m.doc_ref, null::text,
                          m.reason_code, m.qty_after - m.qty_before
                     from stock_movement m
                    where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A'
                    order by m.movement_id;
    when 'P' then
      -- What the order holds allocated, then its picks and returns to stock.
      return query select 0, ''::text, ''::text, a.stock_id, 'ALLOCATION'::text, l.item_no, a.order_no, a.order_no,
                          a.status, a.qty
                     from sales_order_allocation a
                     join sales_order_line l on l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no
                    where a.client = v_client and a.order_no = v_ref
                   union all
                   select 0, ''::text, ''::text, m.stock_id, m.move_type, m.item_no, m.doc_ref, m.doc_ref,
                          coalesce(m.remark, m.reason_code), m.qty_after
                     from stock_movement m
                    where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'P';
    when 'DO' then
      return query select 0, ''::text, ''::text, x.stock_id, d.status, x.item_no, d.delivery_order_no, d.order_no,
                          x.pallet_no, x.qty
                     from delivery_order d join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
                    where d.client = v_client and d.delivery_order_no = v_ref
                    order by x.line_no;
    when 'INV' then
      return query select 0, ''::text, ''::text, x.line_no::bigint, i.status, x.item_no, i.invoice_no, i.order_no,
                          coalesce(i.delivery_order_no, i.nullified_do_no), x.qty
                     from invoice_master i join invoice_detail x on x.client = i.client and x.invoice_no = i.invoice_no
                    where i.client = v_client and i.invoice_no = v_ref
                    order by x.line_no;
    else
      return query select 1, 'No movements are listed for this kind of document.'::text, ''::text, null::bigint,
                          null::text, null::text, null::text, null::text, null::text, null::numeric;
  end case;
end $$;

-- Reverses a checked-in receipt: its stock taken back (utility_receipt_take_back)
-- and the receipt set to the status chosen after reversal ("AFT_REVERSE_STATUS"):
-- WAITING and DATA ENTRY keep it for a new check-in (DATA ENTRY may drop its
-- lines), CANCELLED keeps it closed to work, DELETE removes it.
create or replace function reverse_trx_receipt(p_client text, p_receipt_no text, p_user_id text default null,
                                               p_status text default 'WAITING', p_delete_detail text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_status text := coalesce(clean_key(p_status), 'WAITING');
  v_user   text := acting_user();
  v_r      receipt_master%rowtype;
  v_count  integer;
begin
  return query select * from refusal_row(utility_client_refusal('REVERSE_TRX', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if not exists (select 1 from parameter p where p.param_group = 'AFT_REVERSE_STATUS' and p.param_code = v_status) then
    return query select * from status_row(-1, 'Error! Invalid status after reversal.', v_status); return;
  end if;
  if upper(coalesce(trim(p_delete_detail), 'N')) = 'Y' and v_status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! Details are deleted only with the status DATA ENTRY.', v_status);
    return;
  end if;
  select * into v_r from receipt_master r where r.client = v_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, '')); return;
  end if;
  if v_r.status in ('DATA ENTRY', 'ASN ENTRY', 'WAITING', 'CANCELLED')
     or not exists (select 1 from receipt_detail d where d.client = v_client and d.receipt_no = v_no
                     and d.status <> 'WAITING') then
    return query select * from status_row(-1, 'Error! Receipt ' || v_no || ' has no check-in to reverse.', v_r.status);
    return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'RECEIPT', v_no));
  if found then return; end if;
  begin
    v_count := utility_receipt_take_back(v_client, v_no, 'REVERSAL', 'Receipt reversed to ' || v_status);
  exception when sqlstate 'P0001' then
    return query select * from status_row(-1, sqlerrm, v_no); return;
  end;
  -- A receipt taken back is worked again from data entry: WAITING and DATA
  -- ENTRY both leave it there, where a new check-in finds it.
  if v_status = 'DELETE' then
    delete from receipt_master r where r.client = v_client and r.receipt_no = v_no;
  else
    if upper(coalesce(trim(p_delete_detail), 'N')) = 'Y' then
      delete from receipt_detail d where d.client = v_client and d.receipt_no = v_no;
    end if;
    update receipt_master r set status = case when v_status = 'CANCELLED' then v_status else 'DATA ENTRY' end,
           checked_in_by = null, checked_in_at = null,
           updated_by = v_user, updated_at = now()
     where r.client = v_client and r.receipt_no = v_no;
  end if;
  return query select * from status_row(0, 'Receipt ' || v_no || ' reversed.',
                                        format('%s taken back; status %s.', count_text(v_count, 'stock record'), v_status));
end $$;

-- Reverses a stock adjustment: every record it changed goes back to its
-- quantity before, journalled under the same reference with the reason
-- REVERSAL. Refused when a record has changed since, when the stock taken
-- back is allocated, or when the adjustment was reversed already.
create or replace function reverse_trx_adjustment(p_client text, p_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref    text := clean_key(p_ref);
  v_user   text := acting_user();
  v_count  integer;
begin
  return query select * from refusal_row(utility_client_refusal('REVERSE_TRX', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if not exists (select 1 from stock_movement m where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A') then
    return query select * from status_row(-1, 'Error! Stock adjustment not found.', coalesce(v_ref, '')); return;
  end if;
  if exists (select 1 from stock_movement m where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A'
              and m.reason_code = 'REVERSAL') then
    return query select * from status_row(-1, 'Error! Stock adjustment ' || v_ref || ' was reversed already.', v_ref);
    return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'STOCK ADJUSTMENT', v_ref));
  if found then return; end if;
  perform 1 from stock s
   where s.stock_id in (select m.stock_id from stock_movement m
                         where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A')
   order by s.stock_id for update;
  -- Each record once: its quantity before the first change of the adjustment,
  -- its quantity after the last.
  if exists (select 1 from (select distinct on (m.stock_id) m.stock_id, m.qty_after
                              from stock_movement m
                             where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A'
                             order by m.stock_id, m.movement_id desc) x
               left join stock s on s.stock_id = x.stock_id
              where s.stock_id is null or s.qty <> x.qty_after
                 or s.qty_reserved > (select f.qty_before from stock_movement f
                                       where f.client = v_client and f.doc_ref = v_ref and f.move_type = 'A'
                                         and f.stock_id = x.stock_id order by f.movement_id limit 1)) then
    return query select * from status_row(-1, 'Error! Stock of the adjustment has changed since. Reversal ABORTED.',
                                          v_ref);
    return;
  end if;
  with first_change as (
    select distinct on (m.stock_id) m.stock_id, m.qty_before from stock_movement m
     where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A'
     order by m.stock_id, m.movement_id),
  before as (
    select s as b from stock s join first_change f on f.stock_id = s.stock_id),
  changed as (
    update stock s set qty = f.qty_before, updated_by = v_user, updated_at = now()
      from first_change f where f.stock_id = s.stock_id
    returning s as a)
  select inventory_journal_changes('A', v_ref,
           coalesce(array_agg(row(x.b, y.a, 'REVERSAL', 'Reversal of stock adjustment ' || v_ref, null)::stock_change
                              order by (x.b).stock_id), '{}'))
    into v_count
    from before x join changed y on (y.a).stock_id = (x.b).stock_id;
  insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, batch_no,
                                 qty, stock_status, doc_no, created_by)
  select 'REVERSAL', m.client, m.item_no, m.warehouse_after, m.location_after, m.pallet_after, m.grade_after,
         (m.record_after ->> 'lot_no'), (m.record_after ->> 'batch_no'), m.qty_after - m.qty_before,
         (m.record_after ->> 'stock_status'), v_ref, v_user
    from stock_movement m
   where m.client = v_client and m.doc_ref = v_ref and m.move_type = 'A' and m.reason_code = 'REVERSAL'
   order by m.movement_id;
  return query select * from status_row(0, 'Stock adjustment ' || v_ref || ' reversed.',
                                        format('%s restored.', count_text(v_count, 'stock record')));
end $$;

-- Reverses a released or picked sales order before its despatch: its picked
-- records go back to stock (despatch_unpick_record: to the pick's source
-- pallet where known, journalled), its allocations give their reservations
-- back and its pick works orders go (utility_so_release_drop), and the order
-- takes the status chosen after reversal: WAITING and DATA ENTRY leave it in
-- data entry to be released again (DATA ENTRY may drop its lines),
-- CANCELLED closes it to work, DELETE removes it. Refused once a delivery
-- order exists or something was despatched, and while a pick is under way.
create or replace function reverse_trx_salesorder(p_client text, p_order_no text, p_user_id text default null,
                                                  p_status text default 'WAITING', p_delete_detail text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_status text := coalesce(clean_key(p_status), 'WAITING');
  v_user   text := acting_user();
  v_old    text;
  v_msg    text;
  v_picks  integer := 0;
  v_freed  integer;
  s        stock;
begin
  return query select * from refusal_row(utility_client_refusal('REVERSE_TRX', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if not exists (select 1 from parameter p where p.param_group = 'AFT_REVERSE_STATUS' and p.param_code = v_status) then
    return query select * from status_row(-1, 'Error! Invalid status after reversal.', v_status); return;
  end if;
  if upper(coalesce(trim(p_delete_detail), 'N')) = 'Y' and v_status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! Details are deleted only with the status DATA ENTRY.', v_status);
    return;
  end if;
  select h.status into v_old from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Sales order', v_no), ''); return;
  end if;
  if v_old in ('DATA ENTRY', 'CANCELLED') then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' has no release to reverse.', v_old);
    return;
  end if;
  if exists (select 1 from delivery_order d where d.client = v_client and d.order_no = v_no and d.status <> 'CANCELLED')
     or exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no
                 and l.qty_despatched > 0) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no
                                              || ' is despatched; reverse its delivery order first.', v_old);
    return;
  end if;
  perform 1 from works_orders w where w.client = v_client and w.doc_no = v_no and w.wo_type = 'P'
   order by w.works_order_no for update;
  if exists (select 1 from works_orders w join works_order_task t on t.works_order_no = w.works_order_no
              where w.client = v_client and w.doc_no = v_no and w.wo_type = 'P' and t.status not in ('OPEN', 'DONE')) then
    return query select * from status_row(-1, 'Error! A pick of sales order ' || v_no || ' is under way.', v_old);
    return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'SALESORDER', v_no));
  if found then return; end if;
  begin
    for s in select k.* from stock k
              where k.client = v_client and k.stock_status = 'PICKED' and k.qty > 0
                and k.pallet_no = any (despatch_order_pallets(v_client, v_no))
              order by k.stock_id for update
    loop
      v_msg := despatch_unpick_record(v_client, v_no, s);
      if v_msg is not null then
        raise exception using errcode = 'P0001', message = v_msg;
      end if;
      v_picks := v_picks + 1;
    end loop;
    perform despatch_unpick_finish(v_client, v_no);
    v_freed := utility_so_release_drop(v_client, v_no);
    update sales_order_line l set qty_picked = 0, updated_by = v_user, updated_at = now()
     where l.client = v_client and l.order_no = v_no and l.qty_picked <> 0;
    if v_status = 'DELETE' then
      delete from sales_order_master h where h.client = v_client and h.order_no = v_no;
    else
      if upper(coalesce(trim(p_delete_detail), 'N')) = 'Y' then
        delete from sales_order_line l where l.client = v_client and l.order_no = v_no;
      end if;
      update sales_order_master h set status = case when v_status = 'CANCELLED' then v_status else 'DATA ENTRY' end,
             updated_by = v_user, updated_at = now()
       where h.client = v_client and h.order_no = v_no;
    end if;
  exception when sqlstate 'P0001' then
    return query select * from status_row(-1, sqlerrm, v_no); return;
  end;
  return query select * from status_row(0, 'Sales order ' || v_no || ' reversed.',
                                        format('%s back in stock, %s freed; status %s.',
                                               count_text(v_picks, 'picked record'), count_text(v_freed, 'reservation'), v_status));
end $$;

-- Reverses a delivery order before its proof of delivery: the records it
-- took out of stock are put back on their pallets as they were (picked, at
-- their location), journalled under the delivery order with the reason
-- REVERSAL; the delivery order is CANCELLED and leaves its load; the sales
-- order's lines give back their despatched quantities and the order is
-- picked again, ready for a new delivery order. Refused while invoiced
-- (nullify the invoice first), once delivered, and when a record has changed
-- since the despatch.
create or replace function reverse_trx_do(p_client text, p_do_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_do_no);
  v_user   text := acting_user();
  v_inv    text;
  v_count  integer;
  d        delivery_order%rowtype;
begin
  return query select * from refusal_row(utility_client_refusal('REVERSE_TRX', p_client), coalesce(p_client, ''));
  if found then return; end if;
  select * into d from delivery_order o where o.delivery_order_no = v_no and o.client = v_client for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Delivery order', v_no), ''); return;
  end if;
  if d.status = 'CANCELLED' then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_no || ' was reversed already.', d.status);
    return;
  end if;
  if d.status not in ('OPEN', 'DO PRINT') then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_no || ' is ' || d.status
                                              || '; it cannot be reversed.', d.status);
    return;
  end if;
  select i.invoice_no into v_inv from invoice_master i where i.delivery_order_no = v_no;
  if v_inv is not null then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_no || ' is invoiced; nullify invoice '
                                              || v_inv || ' first.', v_inv);
    return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'DELIVERY ORDER', v_no));
  if found then return; end if;
  perform 1 from sales_order_master h where h.client = v_client and h.order_no = d.order_no for update;
  perform 1 from stock k where k.stock_id in (select x.stock_id from delivery_order_line x where x.delivery_order_no = v_no)
   order by k.stock_id for update;
  -- Each record once: as it was before the despatch, and it is still as the
  -- despatch left it.
  if exists (select 1 from (select distinct on (m.stock_id) m.stock_id, m.qty_after, m.record_after
                              from stock_movement m
                             where m.client = v_client and m.doc_ref = v_no and m.move_type = 'D'
                             order by m.stock_id, m.movement_id desc) x
               left join stock k on k.stock_id = x.stock_id
              where k.stock_id is null or k.qty <> x.qty_after or k.stock_status <> 'DESPATCHED') then
    return query select * from status_row(-1, 'Error! Stock of the delivery order has changed since. Reversal ABORTED.',
                                          v_no);
    return;
  end if;
  with first_change as (
    select distinct on (m.stock_id) m.stock_id, m.record_before from stock_movement m
     where m.client = v_client and m.doc_ref = v_no and m.move_type = 'D'
     order by m.stock_id, m.movement_id),
  before as (
    select k as b from stock k join first_change f on f.stock_id = k.stock_id),
  changed as (
    update stock k set qty = (f.record_before ->> 'qty')::numeric,
           qty_reserved = coalesce((f.record_before ->> 'qty_reserved')::numeric, 0),
           location = f.record_before ->> 'location', stock_status = f.record_before ->> 'stock_status',
           updated_by = v_user, updated_at = now()
      from first_change f where f.stock_id = k.stock_id
    returning k as a)
  select inventory_journal_changes('D', v_no,
           coalesce(array_agg(row(x.b, y.a, 'REVERSAL', 'Reversal of delivery order ' || v_no, null)::stock_change
                              order by (x.b).stock_id), '{}'))
    into v_count
    from before x join changed y on (y.a).stock_id = (x.b).stock_id;
  update pallet p set status = 'ACTIVE', location = k.location, updated_by = v_user, updated_at = now()
    from (select distinct on (s.pallet_no) s.pallet_no, s.location from stock s
           where s.stock_id in (select x.stock_id from delivery_order_line x where x.delivery_order_no = v_no)
             and s.qty > 0
           order by s.pallet_no, s.stock_id) k
   where p.pallet_no = k.pallet_no and p.status = 'DESPATCHED';
  update delivery_order o set status = 'CANCELLED', updated_by = v_user, updated_at = now()
   where o.delivery_order_no = v_no;
  delete from despatch_load_pallet m using despatch_load l
   where l.delivery_order_no = v_no and m.load_key = l.load_key and m.client = l.client and m.order_no = l.order_no;
  delete from despatch_load l where l.delivery_order_no = v_no;
  update sales_order_line l set qty_despatched = coalesce((select sum(x.qty) from delivery_order o
                                                             join delivery_order_line x on x.delivery_order_no = o.delivery_order_no
                                                            where o.client = l.client and o.order_no = l.order_no
                                                              and o.status <> 'CANCELLED' and x.order_line = l.line_no), 0),
         updated_by = v_user, updated_at = now()
   where l.client = v_client and l.order_no = d.order_no;
  update sales_order_master h
     set status = 'PICKED',
         do_no = (select o.delivery_order_no from delivery_order o
                   where o.client = h.client and o.order_no = h.order_no and o.status <> 'CANCELLED'
                   order by o.created_at desc, o.delivery_order_no desc limit 1),
         updated_by = v_user, updated_at = now()
   where h.client = v_client and h.order_no = d.order_no;
  perform outbound_sync_lines(v_client, d.order_no);
  return query select * from status_row(0, 'Delivery order ' || v_no || ' reversed.',
                                        format('%s back on their pallets.', count_text(v_count, 'stock record')));
end $$;

-- Nullifies an invoice: CANCELLED, with who and when, and its delivery
-- order's link freed (kept as the delivery order it was made for), so the
-- delivery order may be invoiced again. Refused once paid, in part or whole,
-- and when nullified already.
create or replace function invoice_nullify(p_client text, p_invoice_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_invoice_no);
  i        invoice_master%rowtype;
begin
  return query select * from refusal_row(utility_client_refusal('REVERSE_TRX', p_client), coalesce(p_client, ''));
  if found then return; end if;
  select * into i from invoice_master m where m.client = v_client and m.invoice_no = v_no for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Invoice', v_no), ''); return;
  end if;
  if i.status = 'CANCELLED' then
    return query select * from status_row(-1, 'Error! Invoice ' || v_no || ' was nullified already.',
                                          coalesce(i.nullified_by, '')); return;
  end if;
  if i.status = 'PAID' or i.paid_amount <> 0 then
    return query select * from status_row(-1, 'Error! Invoice ' || v_no || ' is paid and cannot be nullified.',
                                          money_text(i.paid_amount, i.currency)); return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'INVOICE', v_no));
  if found then return; end if;
  update invoice_master m set status = 'CANCELLED', nullified_by = acting_user(), nullified_at = now(),
         nullified_do_no = m.delivery_order_no, delivery_order_no = null
   where m.client = v_client and m.invoice_no = v_no;
  return query select * from status_row(0, 'Invoice ' || v_no || ' nullified.',
                                        coalesce('Delivery order ' || i.delivery_order_no || ' may be invoiced again.', ''));
end $$;
