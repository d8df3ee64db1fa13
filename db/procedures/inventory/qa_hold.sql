-- QA hold and release: a held stock record is in grade "QA" and status HOLD,
-- keeps its former grade and the hold's reference, user, time and remarks; a
-- release sets the chosen grade and records its own. Part of a record (or the
-- whole one to another location) moves onto a new pallet there. Every change
-- is journaled (type Q) under the hold's or release's reference. Stock that is
-- allocated for picking or frozen by an open stock count is refused.

-- An open count's stock stays where it is, in its quantity and grade, until
-- the count is closed, posted or cancelled (the posting closes it first).
-- Checked once a statement, set-based: the rows the statement changed in
-- place, quantity or grade (or deleted) joined with the frozen stock
-- (stock_frozen); the first such row refuses the whole statement.
create or replace function inventory_count_freeze_guard()
returns trigger
language plpgsql as $$
declare
  v record;
begin
  if tg_op = 'DELETE' then
    select o.item_no, o.warehouse, o.location, f.stocktake_ref into v
      from freeze_old o join stock_frozen f on f.stock_id = o.stock_id
     order by o.stock_id limit 1;
  else
    select o.item_no, o.warehouse, o.location, f.stocktake_ref into v
      from freeze_old o
      join freeze_new n on n.stock_id = o.stock_id
      join stock_frozen f on f.stock_id = o.stock_id
     where n.qty is distinct from o.qty or n.warehouse is distinct from o.warehouse
        or n.location is distinct from o.location or n.pallet_no is distinct from o.pallet_no
        or n.grade is distinct from o.grade or n.stock_status is distinct from o.stock_status
     order by o.stock_id limit 1;
  end if;
  if v.stocktake_ref is not null then
    -- The clerk's message (the program shows a P0001 "Error! ..." as it
    -- stands): the item, where it is and the count that holds it.
    raise exception using errcode = 'P0001',
      message = format('Error! Item %s at %s is frozen by the open stock count %s until the count is posted, closed or cancelled.',
                       v.item_no,
                       coalesce('location ' || v.location || ' (' || v.warehouse || ')', 'warehouse ' || v.warehouse,
                                'no location'),
                       v.stocktake_ref);
  end if;
  return null;
end $$;

do $$ begin
  drop trigger if exists stock_count_freeze on stock;
  if not exists (select 1 from pg_trigger where tgname = 'stock_count_freeze_upd' and tgrelid = 'stock'::regclass) then
    create trigger stock_count_freeze_upd after update on stock
      referencing old table as freeze_old new table as freeze_new
      for each statement execute function inventory_count_freeze_guard();
  end if;
  if not exists (select 1 from pg_trigger where tgname = 'stock_count_freeze_del' and tgrelid = 'stock'::regclass) then
    create trigger stock_count_freeze_del after delete on stock
      referencing old table as freeze_old
      for each statement execute function inventory_count_freeze_guard();
  end if;
end $$;

-- Whether a grade is one of the code list's (and not the hold grade).
create or replace function inventory_release_grade_valid(p_grade text)
returns boolean
language sql stable as $$
  select coalesce(p_grade, '') <> '' and p_grade <> 'QA'
     and exists (select 1 from parameter p where p.param_group = 'GRADE' and p.param_code = p_grade)
$$;

-- Holds (p_hold) or releases a quantity of one stock record into a grade, in
-- place when the whole record stays, else onto a new pallet in the location.
create or replace function inventory_qa_move(p_hold boolean, p_rec_num text, p_pallet text, p_qty numeric,
                                             p_warehouse text, p_location text, p_grade text, p_ref text,
                                             p_remarks text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_src stock;
  v_after stock;
  v_refusal text;
  v_rec bigint;
  v_location text := clean_key(p_location);
  v_ref text := clean_text(p_ref);
  v_grade text := case when p_hold then 'QA' else clean_key(p_grade) end;
  v_pallet text;
  v_new_id bigint;
  v_status integer;
  v_client text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if coalesce(p_rec_num, '') ~ '^\s*[0-9]+\s*$' then
    v_rec := trim(p_rec_num)::bigint;
    select * into v_src from stock s where s.stock_id = v_rec for update;
  end if;
  -- The client of the stock record (else of the pallet sent) before anything
  -- else: a refused user learns nothing of the stock from other messages.
  v_client := coalesce(v_src.client, (select p.client from pallet p where p.pallet_no = clean_key(p_pallet)));
  if v_client is not null then
    v_refusal := client_refusal(v_client, case when p_hold then 'mnuQaOnhold' else 'mnuQaRelease' end);
    return query select * from refusal_row(v_refusal);
    if found then return; end if;
  end if;
  if v_src.stock_id is null or (clean_key(p_pallet) is not null and v_src.pallet_no is distinct from clean_key(p_pallet))
     or (clean_key(p_warehouse) is not null and v_src.warehouse <> clean_key(p_warehouse)) then
    return query select * from status_row(-1, 'Error! Stock record not found.', coalesce(p_rec_num, ''));
    return;
  end if;
  return query select * from refusal_row(quantity_refusal(v_src.client, v_src.item_no, p_qty, null));
  if found then return; end if;
  if v_ref is null then
    return query select * from status_row(-1, 'Please specify QA Ref No.');
    return;
  end if;
  select f.stocktake_ref into v_refusal from stock_frozen f where f.stock_id = v_src.stock_id limit 1;
  if v_refusal is not null then
    return query select * from status_row(-1, 'Error! Stock is being counted.', 'Stock count ' || v_refusal);
    return;
  end if;
  if p_hold and v_src.grade is not distinct from 'QA' then
    return query select * from status_row(-1, 'Error! Stock is already on QA hold.', pallet_shown(v_src.pallet_no));
    return;
  elsif not p_hold and v_src.grade is distinct from 'QA' then
    return query select * from status_row(-1, 'Error! Stock is not on QA hold.', pallet_shown(v_src.pallet_no));
    return;
  end if;
  if not p_hold and not inventory_release_grade_valid(v_grade) then
    return query select * from status_row(-1, 'Invalid Request.', 'Release grade ' || coalesce(p_grade, ''));
    return;
  end if;
  if v_src.qty_reserved > 0 then
    return query select * from status_row(-1, 'Picking in Progress. Please complete / cancel before QA hold Action.',
                                          pallet_shown(v_src.pallet_no));
    return;
  end if;
  if p_hold and v_src.stock_status <> 'AVAIL' then
    return query select * from status_row(-1, 'Error! Stock is not available.', v_src.stock_status);
    return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select * from status_row(-1, 'Error! Invalid quantity.', coalesce(p_qty::text, ''));
    return;
  end if;
  if p_qty > v_src.qty then
    return query select * from status_row(-1, 'Quantity releasing cannot be greater than available.',
                                          format('Available %s.', v_src.qty));
    return;
  end if;
  v_location := coalesce(v_location, v_src.location);

  if p_qty = v_src.qty and v_location is not distinct from v_src.location then
    update stock s set grade = v_grade,
                       stock_status = case when p_hold then 'HOLD' else 'AVAIL' end,
                       pre_qa_grade = case when p_hold then v_src.grade else s.pre_qa_grade end,
                       qa_ref_no = case when p_hold then v_ref else s.qa_ref_no end,
                       blocked_by = case when p_hold then acting_user() else s.blocked_by end,
                       blocked_date = case when p_hold then now() else s.blocked_date end,
                       blocked_remarks = case when p_hold then clean_text(p_remarks) else s.blocked_remarks end,
                       rel_ref_no = case when p_hold then s.rel_ref_no else v_ref end,
                       released_by = case when p_hold then s.released_by else acting_user() end,
                       released_date = case when p_hold then s.released_date else now() end,
                       released_remarks = case when p_hold then s.released_remarks else clean_text(p_remarks) end,
                       updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_src.stock_id
    returning s.* into v_after;
    perform inventory_journal('Q', v_ref, v_src, v_after, null, clean_text(p_remarks));
    return query select * from status_row(0, case when p_hold then 'QA hold done.' else 'QA release done.' end,
                                          format('Pallet %s, %s in grade %s.', pallet_shown(v_src.pallet_no), p_qty, v_grade));
    return;
  end if;
  if v_location is not distinct from v_src.location then
    return query select * from status_row(-1, 'Partial OnHold/release cannot to the same location.');
    return;
  end if;

  select n."SQLstatus", n.pallet into v_status, v_pallet from get_next_pallet_no(v_src.client, v_src.customer) n;
  if coalesce(v_status, -1) <> 0 or v_pallet is null then
    return query select * from status_row(-1, 'Error! No pallet number for the moved stock.', v_src.client);
    return;
  end if;
  select d.p_refusal into v_refusal
    from inventory_dest_pallet(v_pallet, v_src.client, v_src.warehouse, v_location) d;
  return query select * from refusal_row(v_refusal, coalesce(p_location, ''));
  if found then return; end if;
  v_after := v_src;
  v_after.grade := v_grade;
  v_after.stock_status := case when p_hold then 'HOLD' else 'AVAIL' end;
  v_new_id := inventory_split_to(v_src, p_qty, v_pallet, v_src.warehouse, v_location, 'Q', v_ref, null,
                                 clean_text(p_remarks), v_after);
  update stock s set pre_qa_grade = case when p_hold then v_src.grade else v_src.pre_qa_grade end,
                     qa_ref_no = case when p_hold then v_ref else v_src.qa_ref_no end,
                     blocked_by = case when p_hold then acting_user() else v_src.blocked_by end,
                     blocked_date = case when p_hold then now() else v_src.blocked_date end,
                     blocked_remarks = case when p_hold then clean_text(p_remarks) else v_src.blocked_remarks end,
                     rel_ref_no = case when p_hold then null else v_ref end,
                     released_by = case when p_hold then null else acting_user() end,
                     released_date = case when p_hold then null else now() end,
                     released_remarks = case when p_hold then null else clean_text(p_remarks) end
   where s.stock_id = v_new_id;
  return query select * from status_row(0, case when p_hold then 'QA hold done.' else 'QA release done.' end,
                                        format('%s moved to pallet %s in %s, grade %s.', p_qty, pallet_shown(v_pallet),
                                               v_location, v_grade));
end $$;

create or replace function qa_onhold_pallet_item2(p_user_id text, p_rec_num text, p_pallet text, p_flag text,
                                                  p_ref text, p_remarks text, p_grade text, p_qty numeric,
                                                  p_warehouse text, p_location text, p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from inventory_qa_move(true, p_rec_num, p_pallet, p_qty, p_warehouse, p_location, 'QA', p_ref, p_remarks)
$$;

create or replace function qa_release_pallet_item2(p_user_id text, p_rec_num text, p_pallet text, p_row numeric,
                                                   p_ref text, p_remarks text, p_flag text, p_grade text,
                                                   p_qty numeric, p_warehouse text, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from inventory_qa_move(false, p_rec_num, p_pallet, p_qty, p_warehouse, p_location, p_grade, p_ref,
                                  p_remarks)
$$;

-- The checks a product's QA hold (p_hold) and its release share, with the
-- product locked: the refusal row, none when the product may be held or
-- released under the QA reference.
create or replace function inventory_qa_product_refused(p_client text, p_item text, p_ref text, p_option text,
                                                        p_hold boolean)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  -- Callable by the working login (it answers rows): only with the QA
  -- option that matches the run, so that no caller skips the QA right.
  v_refusal text := case when p_option = case when p_hold then 'mnuQaOnhold' else 'mnuQaRelease' end
                         then client_refusal(p_client, p_option)
                         else 'Error! You are not authorised for this function.' end;
  v_grade text;
begin
  return query select * from refusal_row(v_refusal);
  if found then return; end if;
  select p.default_grade into v_grade from product_master p
   where p.client = p_client and p.item_no = p_item for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid product.', coalesce(p_item, ''));
    return;
  end if;
  if clean_text(p_ref) is null then
    return query select * from status_row(-1, 'Please specify QA Ref No.');
    return;
  end if;
  if p_hold and v_grade is not distinct from 'QA' then
    return query select * from status_row(-1, 'Product is already on QA hold.', p_item);
    return;
  elsif not p_hold and v_grade is distinct from 'QA' then
    return query select * from status_row(-1, 'Product is not on QA hold.', p_item);
    return;
  end if;
end $$;

-- Puts a product on QA hold: its default grade becomes "QA" and all its
-- available stock (not allocated, not being counted) goes into grade "QA";
-- the allocated part of a record stays where it is. Only the stock of the
-- warehouses open to the acting user's group is held, and counted in the
-- answer; another warehouse's stays as it is, unnamed.
create or replace function qa_onhold_product_item(p_client text, p_item text, p_user_id text, p_flag text,
                                                  p_ref text, p_remarks text, p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_product product_master%rowtype;
  v_src stock;
  v_after stock;
  v_new_id bigint;
  v_ref text := clean_text(p_ref);
  v_held integer := 0;
  v_skipped integer := 0;
begin
  return query select * from inventory_qa_product_refused(p_client, p_item, p_ref, 'mnuQaOnhold', true);
  if found then return; end if;
  select * into v_product from product_master p where p.client = p_client and p.item_no = p_item;
  update product_master p set pre_qa_grade = coalesce(v_product.default_grade, ''), default_grade = 'QA',
                              qa_ref_no = v_ref, blocked_by = acting_user(), blocked_date = now(),
                              blocked_remarks = clean_text(p_remarks)
   where p.client = p_client and p.item_no = p_item;

  -- the records an open count freezes stay as they are, counted in the answer
  select count(*) into v_skipped from stock s
   where s.client = p_client and s.item_no = p_item and s.qty > s.qty_reserved
     and s.grade is distinct from 'QA' and s.stock_status = 'AVAIL'
     and s.warehouse in (select aw from acting_warehouses() aw)
     and exists (select 1 from stock_frozen f where f.stock_id = s.stock_id);
  for v_src in select * from stock s
                where s.client = p_client and s.item_no = p_item and s.qty > s.qty_reserved
                  and s.grade is distinct from 'QA' and s.stock_status = 'AVAIL'
                  and s.warehouse in (select aw from acting_warehouses() aw)
                  and not exists (select 1 from stock_frozen f where f.stock_id = s.stock_id)
                order by s.stock_id for update loop
    if v_src.qty_reserved = 0 then
      update stock s set grade = 'QA', stock_status = 'HOLD', pre_qa_grade = v_src.grade, qa_ref_no = v_ref,
                         blocked_by = acting_user(), blocked_date = now(), blocked_remarks = clean_text(p_remarks),
                         updated_by = acting_user(), updated_at = now()
       where s.stock_id = v_src.stock_id
      returning s.* into v_after;
      perform inventory_journal('Q', v_ref, v_src, v_after, null, clean_text(p_remarks));
    else
      v_after := v_src;
      v_after.grade := 'QA';
      v_after.stock_status := 'HOLD';
      v_new_id := inventory_split_to(v_src, v_src.qty - v_src.qty_reserved, v_src.pallet_no, v_src.warehouse,
                                     v_src.location, 'Q', v_ref, null, clean_text(p_remarks), v_after);
      update stock s set pre_qa_grade = v_src.grade, qa_ref_no = v_ref, blocked_by = acting_user(),
                         blocked_date = now(), blocked_remarks = clean_text(p_remarks)
       where s.stock_id = v_new_id;
    end if;
    v_held := v_held + 1;
  end loop;
  return query select * from status_row(0, 'Product ' || p_item || ' put on QA hold.',
                                        count_text(v_held, 'stock record') || ' held.'
                                        || case when v_skipped > 0
                                                then format(' %s under a stock count %s left.', count_text(v_skipped, 'record'), case when v_skipped = 1 then 'was' else 'were' end)
                                                else '' end);
end $$;

-- Releases a product: its default grade returns to the grade before the hold
-- and its held stock that is free to move returns to each record's former
-- grade (the product's when the record kept none); as the hold, only in the
-- warehouses open to the acting user's group.
create or replace function qa_release_product_item(p_client text, p_item text, p_user_id text, p_flag text,
                                                   p_ref text, p_remarks text, p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_product product_master%rowtype;
  v_grade text;
  v_src stock;
  v_after stock;
  v_ref text := clean_text(p_ref);
  v_released integer := 0;
  v_skipped integer := 0;
begin
  return query select * from inventory_qa_product_refused(p_client, p_item, p_ref, 'mnuQaRelease', false);
  if found then return; end if;
  select * into v_product from product_master p where p.client = p_client and p.item_no = p_item;
  v_grade := nullif(v_product.pre_qa_grade, '');
  update product_master p set default_grade = v_grade, rel_ref_no = v_ref, released_by = acting_user(),
                              released_date = now(), released_remarks = clean_text(p_remarks)
   where p.client = p_client and p.item_no = p_item;

  -- the records an open count freezes stay as they are, counted in the answer
  select count(*) into v_skipped from stock s
   where s.client = p_client and s.item_no = p_item and s.grade = 'QA' and s.qty > 0
     and s.warehouse in (select aw from acting_warehouses() aw)
     and exists (select 1 from stock_frozen f where f.stock_id = s.stock_id);
  for v_src in select * from stock s
                where s.client = p_client and s.item_no = p_item and s.grade = 'QA' and s.qty > 0
                  and s.warehouse in (select aw from acting_warehouses() aw)
                  and not exists (select 1 from stock_frozen f where f.stock_id = s.stock_id)
                order by s.stock_id for update loop
    if v_src.qty_reserved > 0
       or not inventory_release_grade_valid(coalesce(nullif(v_src.pre_qa_grade, ''), v_grade)) then
      v_skipped := v_skipped + 1;
      continue;
    end if;
    update stock s set grade = coalesce(nullif(v_src.pre_qa_grade, ''), v_grade), stock_status = 'AVAIL',
                       rel_ref_no = v_ref, released_by = acting_user(), released_date = now(),
                       released_remarks = clean_text(p_remarks), updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_src.stock_id
    returning s.* into v_after;
    perform inventory_journal('Q', v_ref, v_src, v_after, null, clean_text(p_remarks));
    v_released := v_released + 1;
  end loop;
  return query select * from status_row(0, 'Product ' || p_item || ' released from QA hold.',
                                        count_text(v_released, 'stock record') || ' released.'
                                        || case when v_skipped > 0
                                                then format(' %s %s left on hold.', count_text(v_skipped, 'record'), case when v_skipped = 1 then 'was' else 'were' end)
                                                else '' end);
end $$;

-- The product's grade and its last hold and release.
create or replace function qa_get_product_detail(p_client text, p_item text)
returns table(default_grade text, pre_qa_grade text, blocked_by text, blocked_date timestamptz, qa_ref_no text,
              blocked_remarks text, released_by text, released_date timestamptz, rel_ref_no text,
              released_remarks text)
language sql stable as $$
  select p.default_grade, p.pre_qa_grade, p.blocked_by, p.blocked_date, p.qa_ref_no, p.blocked_remarks,
         p.released_by, p.released_date, p.rel_ref_no, p.released_remarks
    from product_master p where p.client = p_client and p.item_no = p_item
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- The stock column an attribute tab names, as text ("order_no" is the receipt).
create or replace function inventory_attribute_text(p_column text, s stock)
returns text
language sql immutable as $$
  select case lower(trim(p_column))
           when 'order_no' then s.receipt_no
           when 'ref_no' then s.stk_udf1
           when 'lot_no' then s.lot_no
           when 'batch_no' then s.batch_no
           when 'expiry_date' then to_char(s.expiry_date, 'YYYY-MM-DD')
           when 'prod_date' then to_char(s.production_date, 'YYYY-MM-DD')
           when 'item_color' then s.item_color
           when 'item_size' then s.item_size
           when 'item_class' then s.item_class
         end
$$;

-- The values an attribute takes in the item's stock in the warehouses the
-- user's group may work in (unknown columns: none).
create or replace function pallet_field_get(p_column text, p_client text, p_item text)
returns table(field_value text)
language sql stable as $$
  select distinct v from (select inventory_attribute_text(p_column, s) as v
                            from stock s where s.client = p_client and s.item_no = p_item and s.qty > 0
                             and (coalesce(trim(s.warehouse), '') = ''
                                  or s.warehouse in (select aw from acting_warehouses() aw))) x
   where v is not null
     and (select client_refusal(clean_key(p_client))) is null
   order by v
$$;

-- The item's stock rows for the QA screen: not in grade "QA" (grade filter
-- null) or in the given grade, narrowed by an attribute key and value; in
-- the warehouses open to the acting user's group.
create or replace function qa_get_pallet_detail(p_client text, p_item text, p_grade text, p_key text,
                                                p_value text default null)
returns table("Rec_Num" bigint, "Warehouse" text, "Location" text, "Pallet" text, "UOM" text, qty_avail numeric,
              "Grade" text, pre_qa_grade text, qa_ref_no text, blocked_by text, blocked_date timestamptz,
              blocked_remarks text, rel_ref_no text, released_by text, released_date timestamptz,
              released_remarks text, "Status" text, "Supplier" text, "Owner" text, sales_order text, ref_no text,
              "Lot_No" text, "Batch_No" text, "Order_No" text)
language sql stable as $$
  select s.stock_id, s.warehouse, s.location, pallet_shown(s.pallet_no), s.packing, s.qty - s.qty_reserved, s.grade,
         s.pre_qa_grade, s.qa_ref_no, s.blocked_by, s.blocked_date, s.blocked_remarks, s.rel_ref_no, s.released_by,
         s.released_date, s.released_remarks, s.stock_status, s.supplier, s.customer, null::text, s.stk_udf1,
         s.lot_no, s.batch_no, s.receipt_no
    from stock s
   where s.client = p_client and s.item_no = p_item and s.qty > 0
     and (select client_refusal(clean_key(p_client))) is null and s.warehouse in (select aw from acting_warehouses() aw)
     and (case when clean_key(p_grade) is null then s.grade is distinct from 'QA' and s.stock_status = 'AVAIL'
               else s.grade = clean_key(p_grade) end)
     and (clean_text(p_value) is null
          or inventory_attribute_text(case upper(trim(coalesce(p_key, '')))
                                        when 'RECEIPT' then 'order_no' when 'REF' then 'ref_no'
                                        when 'LOT' then 'lot_no' when 'BATCH' then 'batch_no'
                                        when 'EXPIRY' then 'expiry_date' when 'MFGDATE' then 'prod_date'
                                        when 'COLOR' then 'item_color' when 'SIZE' then 'item_size'
                                        when 'CLASS' then 'item_class' end, s) = trim(p_value))
   order by s.warehouse, s.location, s.pallet_no, s.stock_id
$$;

-- The quantity of a stock record allocated for picking.
create or replace function qty_booked_get(p_rec_num numeric)
returns table(qty_booked numeric)
language sql stable as $$
  select s.qty_reserved from stock s where s.stock_id = p_rec_num and client_refusal(s.client) is null
$$;
