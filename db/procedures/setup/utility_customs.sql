-- The tool box's customs tools: a receipt's customs lot and batch, the
-- debonding of a receipt's temporary grade, and the warehouse's pool of
-- customs lot numbers. A receipt's lines and stock change together, under
-- the receipt's row lock, each stock record journaled.

-- Why the tool may not change the receipt's stock: the tool's refusal, a
-- blank or unknown client or receipt; null when it may. Locks the receipt.
create or replace function utility_receipt_refusal(p_tool text, p_client text, p_receipt text)
returns text
language plpgsql as $$
declare
  v_refusal text := utility_tool_refusal(p_tool);
begin
  if v_refusal is not null then
    return v_refusal;
  end if;
  if p_client is null or p_receipt is null then
    return 'Error! Client and receipt number are required.';
  end if;
  perform 1 from receipt_master r where r.client = p_client and r.receipt_no = p_receipt for update;
  if not found then
    return 'Error! Invalid receipt number.';
  end if;
  return client_refusal(p_client, 'mnuUtilityMiscell');
end $$;

-- Sets the customs lot, batch or grade (those given) of the receipt's stock
-- records (of one grade when given), each journaled as a relabel; answers
-- how many changed.
create or replace function utility_receipt_stock_set(p_client text, p_receipt text, p_of_grade text, p_custom_lot text,
                                                     p_batch text, p_grade text, p_reason text)
returns integer
language plpgsql as $$
declare
  v_before stock;
  v_after stock;
  v_count integer := 0;
begin
  for v_before in select * from stock s where s.client = p_client and s.receipt_no = p_receipt
                     and (p_of_grade is null or s.grade = p_of_grade)
                   order by s.stock_id for update loop
    update stock s set custom_lot = coalesce(p_custom_lot, s.custom_lot), batch_no = coalesce(p_batch, s.batch_no),
                       grade = coalesce(p_grade, s.grade), updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('L', p_receipt, v_before, v_after, p_reason);
    v_count := v_count + 1;
  end loop;
  return v_count;
end $$;

-- LOT_BATCH_UPDATE: the customs lot and batch of every line of the receipt
-- and of the stock it brought.
create or replace function receipt_lot_batch_update(p_client text, p_receipt text, p_custom_lot text, p_batch text,
                                                    p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt);
  v_lot text := clean_key(p_custom_lot);
  v_batch text := clean_text(p_batch);
  v_count integer;
begin
  return query select * from refusal_row(utility_receipt_refusal('LOT_BATCH_UPDATE', v_client, v_receipt));
  if found then return; end if;
  if v_lot is null and v_batch is null then
    return query select * from status_row(-1, 'Error! Lot number or batch number is required.');
    return;
  end if;
  update receipt_detail d set custom_lot = coalesce(v_lot, d.custom_lot), batch_no = coalesce(v_batch, d.batch_no)
   where d.client = v_client and d.receipt_no = v_receipt;
  v_count := utility_receipt_stock_set(v_client, v_receipt, null, v_lot, v_batch, null, 'LOT BATCH UPDATE');
  return query select * from status_row(0, 'Lot and batch updated.',
                                       format('Receipt %s: %s stock records.', v_receipt, v_count));
end $$;

-- DEBONDING_TEMP_GRADE: the receipt's stock in the current grade to the new
-- grade. Allocated stock keeps its grade, so the whole debonding waits.
create or replace function receipt_temp_grade_debond(p_client text, p_receipt text, p_grade text, p_new_grade text,
                                                     p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt);
  v_grade text := clean_key(p_grade);
  v_new text := clean_key(p_new_grade);
  v_count integer;
begin
  return query select * from refusal_row(utility_receipt_refusal('DEBONDING_TEMP_GRADE', v_client, v_receipt));
  if found then return; end if;
  if v_grade is null or v_new is null or v_grade = v_new
     or not exists (select 1 from parameter p where p.param_group = 'GRADE' and p.param_code = v_new) then
    return query select * from status_row(-1, 'Error! Invalid grade.', coalesce(p_new_grade, ''));
    return;
  end if;
  perform 1 from stock s where s.client = v_client and s.receipt_no = v_receipt and s.grade = v_grade
   order by s.stock_id for update;
  if exists (select 1 from stock s where s.client = v_client and s.receipt_no = v_receipt and s.grade = v_grade
                and s.qty_reserved > 0) then
    return query select * from status_row(-1, 'Error! Allocated stock cannot change grade.', v_receipt);
    return;
  end if;
  v_count := utility_receipt_stock_set(v_client, v_receipt, v_grade, null, null, v_new, 'DEBOND');
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! The receipt has no stock in grade ' || v_grade || '.', v_receipt);
    return;
  end if;
  return query select * from status_row(0, 'Stock debonded.',
                                       format('Receipt %s: %s stock records from %s to %s.', v_receipt, v_count, v_grade, v_new));
end $$;

-- The customs lot numbers of a warehouse and product group, with the client
-- each is assigned to (no lot assigned to a client the acting user may not
-- work on).
create or replace function warehouse_custom_lot_get(p_warehouse text, p_product_group text)
returns table(custom_lot text, "Client" text, ref_no text)
language sql stable as $$
  select l.custom_lot, l.client, l.ref_no
    from warehouse_custom_lot l
   where l.warehouse = clean_key(p_warehouse) and l.product_group = clean_key(p_product_group)
     and (l.client is null or exists (select from acting_clients(l.client) ac))
   order by l.custom_lot
$$;

-- Assigns a customs lot number to another client.
create or replace function warehouse_custom_lot_reasign(p_user_id text, p_custom_lot text, p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_lot text := clean_key(p_custom_lot);
  v_client text := clean_key(p_client);
  v_holder text;
begin
  return query select * from refusal_row(utility_tool_refusal('LOT_CUSTOMS'));
  if found then return; end if;
  if v_lot is null then
    return query select * from status_row(-1, 'Error! Please choose a lot number.');
    return;
  end if;
  return query select * from refusal_row(utility_known_client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  select l.client into v_holder from warehouse_custom_lot l where l.custom_lot = v_lot for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid lot number.', v_lot);
    return;
  end if;
  -- The lot leaves its client: the user must work on that client too, and on
  -- every client whose stock carries the lot, before anything of it is told.
  return query select * from refusal_row(coalesce(
    case when v_holder is not null then client_refusal(v_holder) end,
    (select client_refusal(s.client) from stock s where s.custom_lot = v_lot and s.qty > 0 and s.client <> v_client
        and client_refusal(s.client) is not null order by s.client limit 1)), '');
  if found then return; end if;
  if exists (select 1 from stock s where s.custom_lot = v_lot and s.qty > 0 and s.client <> v_client) then
    return query select * from status_row(-1, 'Error! The lot number is in use by stock of another client.', v_lot);
    return;
  end if;
  update warehouse_custom_lot l set client = v_client, updated_by = acting_user(), updated_at = now()
   where l.custom_lot = v_lot;
  return query select * from status_row(0, 'Lot number reassigned.', v_lot || ' to ' || v_client);
end $$;

-- The data of "Customs Lot Numbers Allocation.rpt": allocates the given
-- number of new customs lot numbers of the warehouse and product group to
-- the client and lists them.
create or replace function custom_lot_allocation_report(p_warehouse text, p_client text, p_product_group text,
                                                        p_qty numeric, p_user_id text)
returns table(custom_lot text, client text, warehouse text, product_group text, allocated_by text,
              allocated_at timestamptz)
language plpgsql as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_client text := clean_key(p_client);
  v_group text := clean_key(p_product_group);
  v_lot text;
  v_made text[] := '{}';
begin
  if utility_tool_refusal('LOT_CUSTOMS') is not null or utility_known_client_refusal(v_client) is not null
     or not exists (select 1 from warehouse w where w.warehouse = v_whse)
     or v_group is null or coalesce(p_qty, 0) < 1 then
    return;
  end if;
  for i in 1 .. least(floor(p_qty)::integer, 1000) loop
    select n.custom_lot into v_lot from next_custom_lot(p_user_id, v_whse, v_client, null) n;
    insert into warehouse_custom_lot (custom_lot, warehouse, product_group, client, created_by)
    values (v_lot, v_whse, v_group, v_client, acting_user());
    v_made := v_made || v_lot;
  end loop;
  return query select l.custom_lot, l.client, l.warehouse, l.product_group, l.created_by, l.created_at
                 from warehouse_custom_lot l where l.custom_lot = any (v_made) order by l.custom_lot;
end $$;
