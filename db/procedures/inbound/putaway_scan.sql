-- Putaway of receipt pallets by scanner: the pallets of a receipt with their
-- locations, and the recording of one pallet's location. A receipt still in
-- data entry records the location on the pallet's lines (the check-in puts
-- the stock there); a pallet already checked in by the system, its stock at
-- the check-in station with a putaway works order, is moved to the scanned
-- location now and its works order confirmed.

-- One row per pallet of the receipt (pallet ID as shown).
create or replace function receipt_pallet_get(p_client text, p_receipt_no text)
returns table(pallet_no text, "Location" text, "Volume" numeric, weight numeric, "Status" text)
language sql stable as $$
  select pallet_shown(d.pallet_no), max(d.location),
         trim_scale(sum(coalesce(d.width, 0) / 1000 * coalesce(d.depth, 0) / 1000 * coalesce(d.height, 0) / 1000)),
         trim_scale(sum(coalesce(d.weight, 0))), max(d.status)
  from receipt_detail d
  where d.client = clean_key(p_client) and d.receipt_no = clean_key(p_receipt_no)
    and (select client_refusal(clean_key(p_client))) is null
  group by d.pallet_no
  order by d.pallet_no
$$;

-- Locks the putaway works orders of a checked-in pallet, then their tasks, in
-- the order the task screen's closes lock them (works order, task, stock), and
-- answers why the pallet may not be put away by scanner: a works order closed
-- meanwhile, or a task of it confirmed on the task screen. Null when it may.
create or replace function putaway_scan_lock_works_orders(p_client text, p_receipt text, p_pallet text,
                                                          out refusal text, out detail text)
language plpgsql as $$
declare
  w record;
  t record;
begin
  for w in select o.works_order_no, o.status from works_orders o
            where o.works_order_no in (select d.works_order_no from receipt_detail d
                                        where d.client = p_client and d.receipt_no = p_receipt
                                          and d.pallet_no = p_pallet and d.status = 'PUTAWAY')
            order by o.works_order_no
            for update loop
    if w.status <> 'OPEN' then
      refusal := 'Error! Pallet ' || pallet_shown(p_pallet) || ' already put away on the task screen.';
      detail := 'Work Order ' || w.works_order_no || ' is ' || w.status || '.';
      return;
    end if;
  end loop;
  for t in select k.works_order_no, k.task_no, k.status from works_order_task k
            where k.works_order_no in (select d.works_order_no from receipt_detail d
                                        where d.client = p_client and d.receipt_no = p_receipt
                                          and d.pallet_no = p_pallet and d.status = 'PUTAWAY')
            order by k.works_order_no, k.task_no
            for update loop
    if t.status <> 'OPEN' then
      refusal := 'Error! Putaway of pallet ' || pallet_shown(p_pallet) || ' has been confirmed from another station!';
      detail := 'Task ' || t.task_no || ' of Work Order ' || t.works_order_no || ' is ' || t.status || '.';
      return;
    end if;
  end loop;
end $$;

-- Moves a checked-in pallet's stock from the check-in station to its
-- location, journals each record, and closes the putaway works order and its
-- tasks as the task screen does. The caller has locked the works orders and
-- tasks (putaway_scan_lock_works_orders) before the pallet and stock here.
create or replace function putaway_scan_move_pallet(p_receipt receipt_master, p_pallet text, p_location text)
returns integer
language plpgsql as $$
declare
  v_user text := acting_user();
  v_before stock;
  v_after stock;
  v_count integer := 0;
  v_wo text;
begin
  perform 1 from pallet p where p.pallet_no = p_pallet for update;
  select d.works_order_no into v_wo from receipt_detail d
   where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no and d.pallet_no = p_pallet
     and d.works_order_no is not null
   order by d.line_no limit 1;
  for v_before in select * from stock s where s.pallet_no = p_pallet and s.client = p_receipt.client
                     and s.receipt_no = p_receipt.receipt_no and s.qty > 0
                   order by s.stock_id for update loop
    update stock s set location = p_location, stock_status = case when s.stock_status = 'RECEIVING' then 'AVAIL'
                                                                  else s.stock_status end,
           updated_by = v_user, updated_at = now()
     where s.stock_id = v_before.stock_id
    returning * into v_after;
    perform inventory_journal('PUTAWAY', coalesce(v_wo, p_receipt.receipt_no), v_before, v_after, null,
                              'Putaway by scanner');
    v_count := v_count + 1;
  end loop;
  update pallet p set location = p_location, updated_by = v_user, updated_at = now()
   where p.pallet_no = p_pallet;
  update works_order_task t set to_location = p_location, status = 'DONE', qty_confirmed = t.qty,
         confirmed_by = v_user, confirmed_at = now(), updated_by = v_user, updated_at = now()
   where t.works_order_no in (select d.works_order_no from receipt_detail d
                                where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no
                                  and d.pallet_no = p_pallet)
     and t.status = 'OPEN';
  update works_orders w set to_location = p_location, status = 'CLOSED', closed_by = v_user, closed_at = now(),
         updated_by = v_user, updated_at = now()
   where w.works_order_no in (select d.works_order_no from receipt_detail d
                                where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no
                                  and d.pallet_no = p_pallet)
     and w.status = 'OPEN';
  return v_count;
end $$;

-- A checked-in receipt pallet put away, by scanner or on the task screen:
-- the pallet is in use, its lines close at the location, and the receipt
-- closes once none of its lines waits or is on its way.
create or replace function inbound_pallet_put_away(p_client text, p_receipt text, p_pallet text, p_location text)
returns void
language plpgsql as $$
declare
  v_user text := acting_user();
begin
  update pallet p set status = 'ACTIVE', updated_by = v_user, updated_at = now()
   where p.pallet_no = p_pallet and p.status is distinct from 'ACTIVE';
  update receipt_detail d set location = coalesce(p_location, d.location), status = 'CLOSED', updated_by = v_user,
         updated_at = now()
   where d.client = p_client and d.receipt_no = p_receipt and d.pallet_no = p_pallet and d.status = 'PUTAWAY';
  update receipt_master x set status = 'CLOSED', updated_by = v_user, updated_at = now()
   where x.client = p_client and x.receipt_no = p_receipt and x.status = 'PUTAWAY'
     and not exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = p_receipt
                       and d.status in ('WAITING', 'PUTAWAY'));
end $$;

-- Records where a pallet of the receipt was put (the pallet without its
-- suffix, as scanned). The pallet must be on the receipt and the location
-- usable in the receipt's warehouse.
create or replace function receipt_pallet_location_update(p_user_id text, p_client text, p_receipt_no text,
                                                          p_pallet text, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_pallet text := scan_pallet_id(p_pallet);
  v_location text := clean_key(p_location);
  v_refuse text := client_refusal(clean_key(p_client), 'mnuNBPutaway');
  v_waiting integer;
  v_putaway integer;
  v_moved integer;
  v_lock record;
  r receipt_master;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  select * into r from receipt_master x where x.client = v_client and x.receipt_no = v_receipt for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Receipt Number.', coalesce(v_receipt, '')); return;
  end if;
  if v_pallet is null then
    return query select * from status_row(-1, 'Please specify pallet number.'); return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(v_pallet), pallet_shown(v_pallet));
  if found then return; end if;
  select count(*) filter (where d.status = 'WAITING'), count(*) filter (where d.status = 'PUTAWAY')
    into v_waiting, v_putaway
    from (select x.status from receipt_detail x
           where x.client = v_client and x.receipt_no = v_receipt and x.pallet_no = v_pallet for update) d;
  if v_waiting + v_putaway = 0 then
    if exists (select 1 from receipt_detail x where x.client = v_client and x.receipt_no = v_receipt
                 and x.pallet_no = v_pallet) then
      return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet) || ' already put away.'); return;
    end if;
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet) || ' is not on receipt ' || v_receipt || '.');
    return;
  end if;
  if inbound_location_refusal(r.warehouse, v_location) is not null then
    return query select * from status_row(-1, inbound_location_refusal(r.warehouse, v_location),
                                          'Pallet ' || pallet_shown(v_pallet) || ' not put away.');
    return;
  end if;
  if v_putaway > 0 then
    select * into v_lock from putaway_scan_lock_works_orders(v_client, v_receipt, v_pallet);
    if v_lock.refusal is not null then
      return query select * from status_row(-1, v_lock.refusal, v_lock.detail); return;
    end if;
  end if;
  if v_waiting > 0 then
    update receipt_detail d set location = v_location, updated_by = v_user, updated_at = now()
     where d.client = v_client and d.receipt_no = v_receipt and d.pallet_no = v_pallet and d.status = 'WAITING';
  end if;
  if v_putaway > 0 then
    v_moved := putaway_scan_move_pallet(r, v_pallet, v_location);
    perform inbound_pallet_put_away(v_client, v_receipt, v_pallet, v_location);
  end if;
  return query select * from status_row(0, 'Pallet ' || pallet_shown(v_pallet) || ' put away to ' || v_location || '.',
                                        case when v_putaway > 0 then 'Stock moved and putaway task confirmed.'
                                             else 'Location recorded for check in.' end);
end $$;
