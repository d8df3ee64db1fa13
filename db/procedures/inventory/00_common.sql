-- Small helpers of the stock control procedures.

-- A client parameter of group "CLIENT_PARAMETER" is exactly "Y".
create or replace function inventory_client_flag(p_client text, p_code text)
returns boolean
language plpgsql stable as $$
begin
  return exists (select 1 from client_parameter p
                  where p.client = p_client and p.second_key = '' and p.param_group = 'CLIENT_PARAMETER'
                    and p.param_code = p_code and p.param_value = 'Y');
end $$;

-- Null when stock may be put in the location, else the refusal.
create or replace function inventory_location_refusal(p_warehouse text, p_location text)
returns text
language plpgsql stable as $$
declare
  v_status text;
begin
  if coalesce(trim(p_location), '') = '' then
    return 'Error! Invalid Location!';
  end if;
  select l.status into v_status from location l where l.warehouse = p_warehouse and l.location = p_location;
  if not found then
    return 'Error! Invalid Location!';
  end if;
  if v_status <> 'AVAIL' then
    return 'Error! Location ' || p_location || ' is not available.';
  end if;
  return null;
end $$;

-- Writes the journal rows of stock records changed by a movement, one per
-- change (before and after, why); answers how many.
create or replace function inventory_journal_changes(p_type text, p_ref text, p_changes stock_change[])
returns integer
language plpgsql as $$
declare
  v_user text := acting_user();
  v_count integer;
begin
  insert into stock_movement (move_type, doc_ref, stock_id, client, item_no,
                              warehouse_before, location_before, pallet_before, qty_before,
                              warehouse_after, location_after, pallet_after, qty_after,
                              grade_before, grade_after, record_before, record_after,
                              serial_no, reason_code, remark, moved_by)
  select p_type, p_ref, coalesce((c.new_rec).stock_id, (c.old_rec).stock_id),
         coalesce((c.new_rec).client, (c.old_rec).client), coalesce((c.new_rec).item_no, (c.old_rec).item_no),
         (c.old_rec).warehouse, (c.old_rec).location, (c.old_rec).pallet_no, coalesce((c.old_rec).qty, 0),
         (c.new_rec).warehouse, (c.new_rec).location, (c.new_rec).pallet_no, coalesce((c.new_rec).qty, 0),
         (c.old_rec).grade, (c.new_rec).grade,
         case when (c.old_rec).stock_id is null then null else to_jsonb(c.old_rec) end,
         case when (c.new_rec).stock_id is null then null else to_jsonb(c.new_rec) end,
         c.serial_no, c.reason_code, c.remark, v_user
    from unnest(p_changes) c;
  get diagnostics v_count = row_count;
  return v_count;
end $$;

-- Writes one journal row for a stock record changed by a movement.
create or replace function inventory_journal(p_type text, p_ref text, p_before stock, p_after stock,
                                             p_reason text default null, p_remark text default null,
                                             p_serial text default null)
returns void
language plpgsql as $$
begin
  perform inventory_journal_changes(p_type, p_ref,
                                    array[row(p_before, p_after, p_reason, p_remark, p_serial)::stock_change]);
end $$;

-- The record on a pallet that equals the given one in everything but its
-- quantities (so that moved stock merges into it), locked; null when none.
create or replace function inventory_identical_record(p_like stock, p_pallet text, p_warehouse text,
                                                      p_location text)
returns bigint
language plpgsql as $$
declare
  v_id bigint;
begin
  select s.stock_id into v_id from stock s
   where s.pallet_no = p_pallet and s.warehouse = p_warehouse and s.location is not distinct from p_location
     and s.client = p_like.client and s.item_no = p_like.item_no
     and s.stock_id is distinct from p_like.stock_id
     and s.stock_status = p_like.stock_status
     and s.grade is not distinct from p_like.grade and s.lot_no is not distinct from p_like.lot_no
     and s.batch_no is not distinct from p_like.batch_no and s.expiry_date is not distinct from p_like.expiry_date
     and s.production_date is not distinct from p_like.production_date
     and s.receipt_date is not distinct from p_like.receipt_date
     and s.item_size is not distinct from p_like.item_size and s.item_color is not distinct from p_like.item_color
     and s.item_class is not distinct from p_like.item_class and s.customer is not distinct from p_like.customer
     and s.supplier is not distinct from p_like.supplier and s.packing is not distinct from p_like.packing
     and s.country is not distinct from p_like.country and s.custom_lot is not distinct from p_like.custom_lot
     and s.custom_type is not distinct from p_like.custom_type
     and s.custom_permit is not distinct from p_like.custom_permit
     and s.ppq_packing is not distinct from p_like.ppq_packing and s.ppq_qty is not distinct from p_like.ppq_qty
     and s.item_weight is not distinct from p_like.item_weight and s.item_height is not distinct from p_like.item_height
     and s.item_width is not distinct from p_like.item_width and s.item_depth is not distinct from p_like.item_depth
   order by s.stock_id
   limit 1
   for update;
  return v_id;
end $$;

-- Moves a quantity of a locked record onto another pallet: the source gives
-- it up and an identical record there takes it, or a new record is made.
-- The destination pallet must already stand in the destination location.
-- Answers the record that now holds the moved stock.
create or replace function inventory_split_to(p_source stock, p_qty numeric, p_pallet text, p_warehouse text,
                                              p_location text, p_type text, p_ref text, p_reason text,
                                              p_remark text, p_changed stock default null)
returns bigint
language plpgsql as $$
declare
  v_src_after stock;
  v_target stock := coalesce(p_changed, p_source);
  v_dest_id bigint;
  v_before stock;
  v_after stock;
begin
  update stock s set qty = s.qty - p_qty, updated_by = acting_user(), updated_at = now()
   where s.stock_id = p_source.stock_id
  returning s.* into v_src_after;
  perform inventory_journal(p_type, p_ref, p_source, v_src_after, p_reason, p_remark);

  v_target.stock_id := null;
  v_dest_id := inventory_identical_record(v_target, p_pallet, p_warehouse, p_location);
  if v_dest_id is not null then
    select * into v_before from stock s where s.stock_id = v_dest_id;
    update stock s set qty = s.qty + p_qty, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_dest_id
    returning s.* into v_after;
  else
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                       production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                       qty_reserved, stock_status, receipt_no, received_at, receipt_date, country, item_weight,
                       item_height, item_width, item_depth, custom_lot, custom_type, custom_permit, ppq_packing,
                       ppq_qty, stk_udf1, created_by)
    values (p_warehouse, p_location, p_pallet, v_target.client, v_target.item_no, v_target.grade, v_target.lot_no,
            v_target.batch_no, v_target.expiry_date, v_target.production_date, v_target.item_size,
            v_target.item_color, v_target.item_class, v_target.customer, v_target.supplier, v_target.packing, p_qty,
            0, v_target.stock_status, v_target.receipt_no, v_target.received_at, v_target.receipt_date,
            v_target.country, v_target.item_weight, v_target.item_height, v_target.item_width, v_target.item_depth,
            v_target.custom_lot, v_target.custom_type, v_target.custom_permit, v_target.ppq_packing,
            v_target.ppq_qty, v_target.stk_udf1, acting_user())
    returning * into v_after;
  end if;
  perform inventory_journal(p_type, p_ref, v_before, v_after, p_reason, p_remark);
  return v_after.stock_id;
end $$;

-- The destination pallet of a move, locked: an existing pallet must belong to
-- the client and stand in the destination (its location is taken when none is
-- given); a new one is made in an available location. Answers null and the
-- refusal in p_refusal when it cannot be used.
create or replace function inventory_dest_pallet(p_pallet text, p_client text, p_warehouse text,
                                                 inout p_location text, out p_refusal text, out p_is_new boolean)
language plpgsql as $$
declare
  p pallet%rowtype;
begin
  p_is_new := false;
  if coalesce(trim(p_pallet), '') = '' or p_pallet = pallet_suffix() then
    p_refusal := 'Error! Invalid Pallet ID';
    return;
  end if;
  if coalesce(trim(p_warehouse), '') = '' or not exists (select 1 from warehouse w where w.warehouse = p_warehouse) then
    p_refusal := 'Error! Invalid destination warehouse.';
    return;
  end if;
  select * into p from pallet t where t.pallet_no = p_pallet for update;
  if found then
    if p.client is distinct from p_client then
      p_refusal := coalesce(case when p.client is not null then client_refusal(p.client) end,
                            'Error! Pallet ' || pallet_shown(p_pallet) || ' belongs to another client.');
      return;
    end if;
    if exists (select 1 from stock s where s.pallet_no = p_pallet and s.qty > 0) then
      if p.warehouse is distinct from p_warehouse then
        p_refusal := 'Error! Pallet ' || pallet_shown(p_pallet) || ' stands in warehouse ' || coalesce(p.warehouse, '') || '.';
        return;
      end if;
      if coalesce(trim(p_location), '') = '' then
        p_location := p.location;
      elsif p.location is distinct from p_location then
        p_refusal := 'Error! Pallet ' || pallet_shown(p_pallet) || ' stands in location ' || coalesce(p.location, '') || '.';
        return;
      end if;
    end if;
    p_refusal := inventory_location_refusal(p_warehouse, p_location);
    if p_refusal is null then
      update pallet t set warehouse = p_warehouse, location = p_location,
                          updated_by = acting_user(), updated_at = now()
       where t.pallet_no = p_pallet and (t.warehouse is distinct from p_warehouse or t.location is distinct from p_location);
    end if;
    return;
  end if;
  p_refusal := inventory_location_refusal(p_warehouse, p_location);
  if p_refusal is not null then
    return;
  end if;
  insert into pallet (pallet_no, warehouse, location, client, status, created_by)
  values (p_pallet, p_warehouse, p_location, p_client, 'ACTIVE', acting_user());
  p_is_new := true;
end $$;

-- The answer row of a refused change.
create or replace function inventory_refused(p_msg text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql immutable as $$
begin
  return query select -1, p_msg, coalesce(p_msg2, ''), null::bigint;
end $$;

-- The refusal row when the acting user may not work for the client under the
-- menu option (client_refusal); no row when allowed.
-- Usage: return query select * from inventory_client_refused(client, option); if found then return; end if;
create or replace function inventory_client_refused(p_client text, p_option text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql stable as $$
declare
  v_refusal text := client_refusal(p_client, p_option);
begin
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal);
  end if;
end $$;

-- The refusal row when a quantity cannot be taken from a stock record: not
-- above zero, or more than its unallocated quantity (p_over_msg says so).
-- p_qty is the quantity in stock units, p_sent the one the call sent (shown).
-- No row when it can.
create or replace function inventory_qty_refused(p_src stock, p_qty numeric, p_sent numeric, p_over_msg text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql stable as $$
begin
  if p_qty is null or p_qty <= 0 then
    return query select * from inventory_refused('Error! Invalid quantity.', coalesce(p_sent::text, ''));
  elsif quantity_refusal(p_src.client, p_src.item_no, p_qty) is not null then
    return query select * from inventory_refused(quantity_refusal(p_src.client, p_src.item_no, p_qty),
                                                 coalesce(p_sent::text, ''));
  elsif p_qty > p_src.qty - p_src.qty_reserved then
    return query select * from inventory_refused(p_over_msg, format('Available %s, allocated %s.',
                                                                    p_src.qty - p_src.qty_reserved, p_src.qty_reserved));
  end if;
end $$;

-- Whether a count's client code stands for every client's stock ("All
-- Clients": a cycle count by locations over every client), in any letter
-- case; a blank code names no count.
create or replace function inventory_count_every_client(p_client text)
returns boolean
language sql immutable as $$
  select clean_key(p_client) is not null and client_code_every(p_client)
$$;

-- Whether a stored count's client is the one the screen names: the same
-- code, or both codes of every client ("All Clients" stored, "ALL CLIENTS"
-- typed).
create or replace function inventory_count_client_is(p_stored text, p_client text)
returns boolean
language sql immutable as $$
  select p_stored = p_client
      or (inventory_count_every_client(p_stored) and inventory_count_every_client(p_client))
$$;

-- Null when the acting user may work on the counts of the client (with the
-- screen's function when one is named); a count of every client's stock
-- only a user who may work on every client.
create or replace function inventory_count_client_refusal(p_client text, p_option text default null)
returns text
language plpgsql stable as $$
declare
  c record;
  s record;
begin
  if not inventory_count_every_client(p_client) then
    return client_refusal(p_client, p_option);
  end if;
  c := acting_check(p_option);
  if c.refusal is not null then
    return c.refusal;
  end if;
  s := acting_client_scope();
  if s.user_group is null or not s.every_client then
    return 'Error! Only a user who may work on every client may work on a count of every client''s stock.';
  end if;
  return null;
end $$;
