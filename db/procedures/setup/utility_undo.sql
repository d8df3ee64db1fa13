-- The tool box's undo of one document step and its date corrections. Each
-- takes the document's row lock first and changes its stock, lines and status
-- in one transaction; a refusal changes nothing.

-- Takes back the check-in of a receipt whose pallets are not yet put away:
-- the stock at the check-in station, the putaway tasks and the purchase
-- orders' receipts go (utility_receipt_take_back) and the receipt is in data
-- entry again.
create or replace function undo_receipt_checkin(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
  v_count  integer;
begin
  return query select * from refusal_row(utility_client_refusal('UNDO_RECEIPT_CHECKIN', p_client),
                                         coalesce(p_client, ''));
  if found then return; end if;
  select * into v_r from receipt_master r where r.client = v_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, '')); return;
  end if;
  if v_r.status <> 'PUTAWAY' or exists (select 1 from receipt_detail d where d.client = v_client
                                          and d.receipt_no = v_no and d.status = 'CLOSED') then
    return query select * from status_row(-1, 'Error! Only a receipt checked in and not yet put away can be reverted.',
                                          v_r.status);
    return;
  end if;
  return query select * from refusal_row(utility_remark_refusal(v_client, 'RECEIPT', v_no));
  if found then return; end if;
  begin
    v_count := utility_receipt_take_back(v_client, v_no, 'UNDO CHECK IN', 'Check-in of receipt ' || v_no || ' undone');
  exception when sqlstate 'P0001' then
    return query select * from status_row(-1, sqlerrm, v_no); return;
  end;
  update receipt_master r set status = 'DATA ENTRY', checked_in_by = null, checked_in_at = null,
         updated_by = acting_user(), updated_at = now()
   where r.client = v_client and r.receipt_no = v_no;
  return query select * from status_row(0, 'Receipt ' || v_no || ' check in reverted.',
                                        format('%s taken back.', count_text(v_count, 'stock record')));
end $$;

-- Opens a closed receipt again for new lines: its put-away stock stays as it
-- is; the receipt goes back to data entry, where new lines are checked in.
create or replace function reopen_receipt(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
begin
  return query select * from refusal_row(utility_client_refusal('REOPEN_RECEIPT', p_client), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_r from receipt_master r where r.client = v_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, '')); return;
  end if;
  if v_r.status not in ('CLOSED', 'COMPLETED') then
    return query select * from status_row(-1, 'Error! Receipt ' || v_no || ' is not closed.', v_r.status); return;
  end if;
  update receipt_master r set status = 'DATA ENTRY', updated_by = acting_user(), updated_at = now()
   where r.client = v_client and r.receipt_no = v_no;
  return query select * from status_row(0, 'Receipt ' || v_no || ' re-opened.', 'Status DATA ENTRY.');
end $$;

-- The sales order of a tool that changes one order, locked; refuses a
-- missing order and an order without the acting user's remark.
create or replace function utility_sales_order_refusal(p_tool text, p_client text, p_order_no text)
returns text
language plpgsql as $$
begin
  perform 1 from sales_order_master h where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     for update;
  return coalesce(utility_client_refusal(p_tool, p_client),
                  case when not found then key_not_found('Sales order', clean_key(p_order_no)) end,
                  utility_remark_refusal(clean_key(p_client), 'SALESORDER', clean_key(p_order_no)));
end $$;

-- Reactivates a sales order that was closed without a pick: nothing picked,
-- despatched or on a delivery order, no allocation but those the close gave
-- back (RELEASED). It is in data entry again, its lines
-- waiting as if it had never been released (what was closed short waits
-- again), ready to be released.
create or replace function sales_order_close_no_pick_reactivate(p_client text, p_order_no text,
                                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_status text;
begin
  return query select * from refusal_row(utility_sales_order_refusal('UNDO_CLOSED_NOPICK_SO', p_client, p_order_no),
                                         coalesce(v_no, ''));
  if found then return; end if;
  select h.status into v_status from sales_order_master h where h.client = v_client and h.order_no = v_no;
  if v_status <> 'CLOSED'
     or exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no
                 and (l.qty_picked > 0 or l.qty_despatched > 0))
     or exists (select 1 from sales_order_allocation a where a.client = v_client and a.order_no = v_no
                   and (a.status <> 'RELEASED' or a.qty_picked > 0))
     or exists (select 1 from delivery_order d where d.client = v_client and d.order_no = v_no) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is not closed without a pick.', v_status);
    return;
  end if;
  -- The close gave its allocations' stock back and left them RELEASED,
  -- nothing picked: they hold nothing, and the next release allocates anew.
  delete from sales_order_allocation a where a.client = v_client and a.order_no = v_no;
  perform outbound_lines_unreleased(v_client, v_no);
  update sales_order_master h set status = 'DATA ENTRY', date_closed = null, updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select * from status_row(0, 'Sales order ' || v_no || ' reactivated.', 'Status DATA ENTRY.');
end $$;

-- Takes a sales order's release back, the caller holding the order's row
-- lock and nothing of it being picked: the stock's reservations fall by the
-- allocations waiting for their pick, the pick works orders and allocations
-- go, the lines wait again as if the order had never been released (nothing
-- allocated, on back order or closed short; outbound_lines_unreleased).
-- Answers how many stock records were freed.
create or replace function utility_so_release_drop(p_client text, p_order_no text)
returns integer
language plpgsql as $$
declare
  v_user  text := acting_user();
  v_count integer;
begin
  perform 1 from stock s where s.stock_id in (select a.stock_id from sales_order_allocation a
                                               where a.client = p_client and a.order_no = p_order_no)
   order by s.stock_id for update;
  update stock s set qty_reserved = s.qty_reserved - x.qty, updated_by = v_user, updated_at = now()
    from (select a.stock_id, sum(a.qty) as qty from sales_order_allocation a
           where a.client = p_client and a.order_no = p_order_no and a.status in ('ALLOCATED', 'PICKING')
           group by a.stock_id) x
   where s.stock_id = x.stock_id;
  get diagnostics v_count = row_count;
  delete from works_order_task t using works_orders w
   where t.works_order_no = w.works_order_no and w.client = p_client and w.doc_no = p_order_no and w.wo_type = 'P';
  delete from works_orders w where w.client = p_client and w.doc_no = p_order_no and w.wo_type = 'P';
  delete from sales_order_allocation a where a.client = p_client and a.order_no = p_order_no;
  perform outbound_lines_unreleased(p_client, p_order_no);
  return v_count;
end $$;

-- Takes back the release of a sales order before any pick: its allocations
-- give their stock free again, its open pick tasks go, and the order is in
-- data entry again. Refused once a pick was made or a task started.
create or replace function undo_sales_order_pick_release(p_client text, p_order_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_user   text := acting_user();
  v_status text;
  v_count  integer;
begin
  return query select * from refusal_row(utility_sales_order_refusal('UNDO_SO_RELEASE', p_client, p_order_no),
                                         coalesce(v_no, ''));
  if found then return; end if;
  select h.status into v_status from sales_order_master h where h.client = v_client and h.order_no = v_no;
  perform 1 from sales_order_allocation a where a.client = v_client and a.order_no = v_no
   order by a.allocation_id for update;
  perform 1 from works_orders w where w.client = v_client and w.doc_no = v_no and w.wo_type = 'P'
   order by w.works_order_no for update;
  if not exists (select 1 from sales_order_allocation a where a.client = v_client and a.order_no = v_no
                  and a.status in ('ALLOCATED', 'PICKING')) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' has no release to revert.', v_status);
    return;
  end if;
  if exists (select 1 from sales_order_allocation a where a.client = v_client and a.order_no = v_no
              and (a.qty_picked > 0 or a.status not in ('ALLOCATED', 'PICKING', 'RELEASED')))
     or exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no
                 and (l.qty_picked > 0 or l.qty_despatched > 0))
     or exists (select 1 from works_orders w where w.client = v_client and w.doc_no = v_no and w.wo_type = 'P'
                 and (w.status <> 'OPEN'
                      or exists (select 1 from works_order_task t where t.works_order_no = w.works_order_no
                                  and t.status <> 'OPEN'))) then
    return query select * from status_row(-1, 'Error! Picking of sales order ' || v_no || ' has started.', v_status);
    return;
  end if;
  v_count := utility_so_release_drop(v_client, v_no);
  update sales_order_master h set status = 'DATA ENTRY', updated_by = v_user, updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select * from status_row(0, 'Sales order ' || v_no || ' release reverted.',
                                        format('%s free again.', count_text(v_count, 'stock record')));
end $$;

-- The checks of a date correction: the tool, the client, a date given (a
-- blank date is refused, never stored as no date) and the remark.
create or replace function utility_date_refusal(p_tool text, p_client text, p_doc_type text, p_doc_no text,
                                                p_date date)
returns text
language plpgsql stable as $$
begin
  return coalesce(utility_client_refusal(p_tool, p_client),
                  case when clean_key(p_doc_no) is null then 'Error! Please specify the document number.'
                       when p_date is null then 'Error! Please specify the correct date.' end,
                  utility_remark_refusal(clean_key(p_client), p_doc_type, clean_key(p_doc_no)));
end $$;

create or replace function delivery_date_change(p_client text, p_do_no text, p_date date, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no text := clean_key(p_do_no);
begin
  return query select * from refusal_row(utility_date_refusal('DELIVERY_DATE_CHANGE', p_client, 'DELIVERY ORDER',
                                                              p_do_no, p_date));
  if found then return; end if;
  update delivery_order d set delivery_date = p_date
   where d.client = clean_key(p_client) and d.delivery_order_no = v_no;
  if not found then
    return query select * from status_row(-1, 'Error! Delivery order ' || v_no || ' not found.', v_no); return;
  end if;
  return query select * from status_row(0, 'Delivery date of ' || v_no || ' changed.', to_char(p_date, 'DD Mon YYYY'));
end $$;

create or replace function date_change_receipt(p_client text, p_receipt_no text, p_date date, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no text := clean_key(p_receipt_no);
begin
  return query select * from refusal_row(utility_date_refusal('DATE_CHANGE_RECEIPT', p_client, 'RECEIPT',
                                                              p_receipt_no, p_date));
  if found then return; end if;
  update receipt_master r set receipt_date = p_date, updated_by = acting_user(), updated_at = now()
   where r.client = clean_key(p_client) and r.receipt_no = v_no;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', v_no); return;
  end if;
  return query select * from status_row(0, 'Receipt date of ' || v_no || ' changed.', to_char(p_date, 'DD Mon YYYY'));
end $$;

create or replace function delivery_date_change_salesorder(p_client text, p_order_no text, p_date date,
                                                           p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no text := clean_key(p_order_no);
begin
  return query select * from refusal_row(utility_date_refusal('DATE_CHANGE_SO', p_client, 'SALESORDER',
                                                              p_order_no, p_date));
  if found then return; end if;
  update sales_order_master h set delivery_date = p_date, updated_by = acting_user(), updated_at = now()
   where h.client = clean_key(p_client) and h.order_no = v_no;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' not found.', v_no); return;
  end if;
  return query select * from status_row(0, 'Delivery date of sales order ' || v_no || ' changed.',
                                        to_char(p_date, 'DD Mon YYYY'));
end $$;
