-- The receipt's side commands: its lines' user-defined fields, its billing,
-- and its nullification.

-- The user-defined fields of one line; allowed after check-in too.
create or replace function receipt_udf_update(p_client text, p_receipt_no text, p_line_no text, p_udf1 text,
                                              p_udf2 text, p_udf3 text, p_udf4 text, p_udf5 text,
                                              p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_line   integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]+$' then
    return query select * from status_row(-1, 'Please select line to update.', coalesce(p_line_no, ''));
    return;
  end if;
  v_line := trim(p_line_no)::integer;
  perform 1 from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  update receipt_detail d
     set udf1 = clean_text(p_udf1), udf2 = clean_text(p_udf2), udf3 = clean_text(p_udf3),
         udf4 = clean_text(p_udf4), udf5 = clean_text(p_udf5), updated_by = v_user, updated_at = now()
   where d.client = p_client and d.receipt_no = v_no and d.line_no = v_line;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt line not found.', v_line::text);
    return;
  end if;
  return query select * from status_row(0, 'User defined fields updated.', 'Line ' || v_line);
end $$;

-- The billable activities of a received receipt: pallets, lines and units
-- received, replaced at each computation until a debit note bills them.
create or replace function billable_activity_receipt_compute(p_user_id text, p_client text, p_receipt_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, ''));
    return;
  end if;
  if v_r.status not in ('PUTAWAY', 'CLOSED') then
    return query select * from status_row(-1, 'Error! Receipt has not been checked in.', v_r.status);
    return;
  end if;
  if clean_text(v_r.debit_note) is not null then
    return query select * from status_row(-1, 'Error! Receipt has been billed.', v_r.debit_note);
    return;
  end if;
  delete from receipt_billable_activity b where b.client = p_client and b.receipt_no = v_no;
  insert into receipt_billable_activity (client, receipt_no, activity, qty, uom, created_by)
  select p_client, v_no, x.activity, x.qty, x.uom, v_user
    from (select 'RECEIVING PALLET' as activity, count(distinct d.pallet_no)::numeric as qty, 'PALLET' as uom
            from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status <> 'WAITING'
          union all
          select 'RECEIVING LINE', count(*)::numeric, 'LINE'
            from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status <> 'WAITING'
          union all
          select 'RECEIVING QTY', coalesce(sum(d.qty), 0), 'UNIT'
            from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status <> 'WAITING'
          union all
          select 'PALLET ' || m.direction || ' ' || m.pallet_type, m.qty, 'PALLET'
            from pallet_stock_movement m where m.client = p_client and m.receipt_no = v_no) x
   where x.qty > 0;
  get diagnostics v_count = row_count;
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! Receipt has nothing to bill.', v_no);
    return;
  end if;
  -- Priced into the client's open billing reference from the quotation in force.
  return query select * from acc_document_bill('RECEIPT', p_client, v_no,
                                               coalesce(v_r.checked_in_at::date, v_r.receipt_date), v_count);
end $$;

-- The purchase orders give back what a receipt received, newest line first;
-- an order that was closed or received by it opens again. The caller holds
-- the receipt's row lock.
create or replace function inbound_po_give_back(p_client text, p_receipt_no text, p_user text)
returns void
language plpgsql as $$
declare
  v_r      receipt_master%rowtype;
  v_po     record;
  v_left   numeric;
  v_take   numeric;
  v_factor numeric;
  l        record;
begin
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = p_receipt_no;
  for v_po in select coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) as po_no, d.item_no, d.owner,
                     sum(d.qty) as qty
                from receipt_detail d
               where d.client = p_client and d.receipt_no = p_receipt_no and d.status <> 'WAITING'
                 and coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) is not null
               group by 1, 2, 3 loop
    v_left := v_po.qty;
    for l in select * from purchase_order_line pl
              where pl.client = p_client and pl.po_no = v_po.po_no and pl.item_no = v_po.item_no
                and (coalesce(v_po.owner, '') = '' or coalesce(pl.owner, '') in ('', v_po.owner))
              order by pl.line_no desc for update loop
      exit when v_left <= 0;
      v_factor := coalesce(uom_factor(p_client, l.item_no, l.uom), 1);
      v_take := least(v_left, l.qty_received * v_factor);
      update purchase_order_line pl set qty_received = trim_scale(pl.qty_received - v_take / v_factor),
             updated_by = p_user, updated_at = now()
       where pl.client = l.client and pl.po_no = l.po_no and pl.line_no = l.line_no;
      v_left := v_left - v_take;
    end loop;
    update purchase_order p set status = 'WAITING', updated_by = p_user, updated_at = now()
     where p.client = p_client and p.po_no = v_po.po_no
       and (p.status = 'RECEIVED'
            or (p.status = 'CLOSED' and exists (select 1 from purchase_order_line pl
                                                  where pl.client = p_client and pl.po_no = v_po.po_no
                                                    and pl.qty_received < coalesce(po_line_ordered(pl), pl.qty_ordered))));
  end loop;
end $$;

-- Drops a receipt's pallets that hold no stock and carry no other receipt's
-- lines.
create or replace function inbound_receipt_pallets_drop(p_client text, p_receipt_no text)
returns void
language sql as $$
  delete from pallet p
   where p.receipt_no = p_receipt_no and p.client = p_client
     and not exists (select 1 from stock s where s.pallet_no = p.pallet_no)
     and not exists (select 1 from receipt_detail d where d.pallet_no = p.pallet_no
                      and (d.client <> p_client or d.receipt_no <> p_receipt_no));
$$;

-- Removes a receipt with its notice, lines, costing, scans, carton labels,
-- pallets, stock, putaway tasks and stock transactions, and gives the purchase orders back what it
-- received. Only for a system administrator whose password is right, and only
-- while none of the receipt's stock has moved on. All or nothing.
create or replace function sql_nullify_receipt(p_user_id text, p_client text, p_receipt_no text,
                                               p_password text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
  v_check  integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if acting_level() < 50 then
    return query select * from status_row(-1, 'Error! Access level 50 is needed to nullify a receipt.', v_user);
    return;
  end if;
  v_check := session_verify_password(v_user, p_password, acting_station(), 'WMS', 'NULLIFY');
  if v_check <> 0 then
    return query select * from status_row(-1, 'Invalid password. Nullify ABORTED.',
                                          case when v_check = -2 then 'The user ID is now locked.' else '' end);
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, ''));
    return;
  end if;
  perform 1 from stock s where s.client = p_client and s.receipt_no = v_no for update;
  if exists (select 1 from stock s where s.client = p_client and s.receipt_no = v_no and s.qty_reserved > 0)
     or exists (select 1 from stock s join stock_movement m on m.stock_id = s.stock_id
                 where s.client = p_client and s.receipt_no = v_no)
     or exists (select 1 from works_orders w where w.client = p_client and w.doc_no = v_no and w.wo_type = 'S'
                 and w.status <> 'OPEN')
     or coalesce((select sum(s.qty) from stock s where s.client = p_client and s.receipt_no = v_no), 0)
        <> coalesce((select sum(d.qty) from receipt_detail d where d.client = p_client and d.receipt_no = v_no
                      and d.status <> 'WAITING'), 0) then
    return query select * from status_row(-1, 'Error! Stock of the receipt has moved on. Nullify ABORTED.', v_no);
    return;
  end if;
  perform inbound_po_give_back(p_client, v_no, v_user);
  delete from works_orders w where w.client = p_client and w.doc_no = v_no and w.wo_type = 'S';
  delete from stock s where s.client = p_client and s.receipt_no = v_no;
  delete from stock_transaction t where t.client = p_client and t.doc_no = v_no and t.trans_type = 'RECEIPT';
  perform inbound_receipt_pallets_drop(p_client, v_no);
  delete from receipt_scan s where s.client = p_client and s.receipt_no = v_no;
  delete from receipt_carton_label c where c.client = p_client and c.receipt_no = v_no;
  delete from pallet_stock_movement m where m.client = p_client and m.receipt_no = v_no;
  delete from receipt_master r where r.client = p_client and r.receipt_no = v_no;
  return query select * from status_row(0, 'Receipt nullified.', v_no);
end $$;
