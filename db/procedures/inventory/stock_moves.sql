-- Stock moves of the stock maintenance screen. Each call is one transaction:
-- it locks the pallets and stock records it changes (for update), refuses
-- before it changes anything, and writes a journal row per record changed.
-- The acting user comes from acting_user(), never from the user
-- argument the calls still carry.

-- Moves a whole pallet with its stock to another location. Status 1 asks
-- before the pallet joins other items in a single-item location; the
-- confirmed call ("Y" as last argument) goes ahead.
create or replace function pallet_relocation(p_warehouse text, p_location text, p_pallet text, p_dest_whse text,
                                             p_dest_location text, p_doc_ref text, p_user_id text,
                                             p_confirm text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_pallet pallet%rowtype;
  v_refusal text;
  v_before stock;
  v_after stock;
  v_multi numeric;
  v_count integer := 0;
begin
  select * into v_pallet from pallet p where p.pallet_no = p_pallet for update;
  if not found or v_pallet.warehouse is distinct from p_warehouse then
    return query select -1, 'Error! Pallet not found.'::text, coalesce(pallet_shown(p_pallet), '');
    return;
  end if;
  v_refusal := client_refusal(v_pallet.client, 'mnuTransfer');
  if v_refusal is not null then
    return query select -1, v_refusal, ''::text;
    return;
  end if;
  perform 1 from stock s where s.pallet_no = p_pallet and s.qty > 0 order by s.stock_id for update;
  if exists (select 1 from stock s where s.pallet_no = p_pallet and s.qty > 0
              and (s.warehouse <> p_warehouse or s.location is distinct from p_location)) then
    return query select -1, 'Error! Pallet is not in location ' || coalesce(p_location, '') || '.', ''::text;
    return;
  end if;
  if p_dest_whse is distinct from p_warehouse and coalesce(trim(p_dest_whse), '') = '' then
    return query select -1, 'Error! Invalid destination warehouse.'::text, ''::text;
    return;
  end if;
  v_refusal := inventory_location_refusal(p_dest_whse, p_dest_location);
  if v_refusal is not null then
    return query select -1, v_refusal, coalesce(p_dest_location, '');
    return;
  end if;
  if p_dest_whse = p_warehouse and p_dest_location = p_location then
    return query select -1, 'Error! Pallet is already in location ' || p_location || '.', ''::text;
    return;
  end if;
  select l.multi_sku into v_multi from location l where l.warehouse = p_dest_whse and l.location = p_dest_location;
  if coalesce(upper(p_confirm), 'N') <> 'Y' and coalesce(v_multi, 0) <= 1
     and exists (select 1 from stock d where d.warehouse = p_dest_whse and d.location = p_dest_location and d.qty > 0
                   and not exists (select 1 from stock s where s.pallet_no = p_pallet and s.qty > 0
                                     and s.client = d.client and s.item_no = d.item_no)) then
    return query select 1, 'Location ' || p_dest_location || ' holds other items. Relocate the pallet there?', ''::text;
    return;
  end if;

  for v_before in select * from stock s where s.pallet_no = p_pallet and s.qty > 0 order by s.stock_id loop
    update stock s set warehouse = p_dest_whse, location = p_dest_location,
                       updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('T', p_doc_ref, v_before, v_after);
    v_count := v_count + 1;
  end loop;
  update pallet p set warehouse = p_dest_whse, location = p_dest_location,
                      updated_by = acting_user(), updated_at = now()
   where p.pallet_no = p_pallet;
  return query select 0, 'Pallet relocated.'::text,
                      format('Pallet %s to %s %s, %s.', pallet_shown(p_pallet), p_dest_whse,
                             p_dest_location, count_text(v_count, 'stock record'));
end $$;

-- Moves a quantity of one stock record onto another pallet (merging into an
-- identical record there) and answers the record that holds it. The moved
-- stock keeps the source record's attributes: changing them is a relabel.
-- Status 1 asks before items are mixed on the destination pallet; the
-- confirmed call carries "Y" as its trailing confirmation argument.
create or replace function item_relocation_update(
  p_user_id text, p_flag text, p_rec_num numeric, p_pallet text, p_warehouse text, p_dest_pallet text,
  p_dest_whse text, p_dest_location text, p_client text, p_item text, p_lot_no text, p_batch_no text,
  p_receipt_date date, p_prod_date date, p_expiry date, p_size text, p_color text, p_class text, p_grade text,
  p_supplier text, p_owner text, p_weight numeric, p_height numeric, p_width numeric, p_depth numeric,
  p_mode text, p_qty numeric, p_doc_ref text, p_reason text, p_custom_lot text, p_remark text,
  p_confirm text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_src stock;
  v_refusal text;
  v_location text := nullif(trim(p_dest_location), '');
  v_new boolean;
  v_dest_id bigint;
begin
  return query select * from inventory_client_refused(p_client, 'mnuItemXfr');
  if found then
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, null) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, null), ''::text, null::bigint;
    return;
  end if;
  select * into v_src from stock s where s.stock_id = p_rec_num for update;
  if not found or v_src.client <> p_client or v_src.pallet_no is distinct from p_pallet
     or v_src.warehouse is distinct from p_warehouse or v_src.item_no is distinct from p_item then
    return query select * from inventory_refused('Error! Stock record not found on the pallet.',
                                                 coalesce(p_rec_num::text, ''));
    return;
  end if;
  if v_src.grade = 'QA' then
    return query select * from inventory_refused('Item Transfer of QA Grade Stock not permited');
    return;
  end if;
  return query select * from inventory_qty_refused(v_src, p_qty, p_qty, 'Transfer Qty greater than Qty Available!');
  if found then
    return;
  end if;
  if p_dest_pallet = p_pallet then
    return query select * from inventory_refused('Error! Transfer within the same pallet not allowed.');
    return;
  end if;
  select d.p_location, d.p_refusal, d.p_is_new into v_location, v_refusal, v_new
    from inventory_dest_pallet(p_dest_pallet, p_client, p_dest_whse, v_location) d;
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal, coalesce(p_dest_location, ''));
    return;
  end if;
  if coalesce(upper(p_confirm), 'N') <> 'Y' and not v_new
     and exists (select 1 from stock s where s.pallet_no = p_dest_pallet and s.qty > 0
                   and (s.client <> v_src.client or s.item_no <> v_src.item_no)) then
    return query select 1, 'Pallet ' || pallet_shown(p_dest_pallet) || ' holds other items. Mix the items on it?',
                        ''::text, null::bigint;
    return;
  end if;
  v_dest_id := inventory_split_to(v_src, p_qty, p_dest_pallet, p_dest_whse, v_location, 'U', p_doc_ref,
                                  nullif(trim(p_reason), ''), nullif(trim(p_remark), ''));
  return query select 0, 'Item transferred.'::text,
                      format('%s %s to pallet %s.', p_qty, v_src.item_no, pallet_shown(p_dest_pallet)), v_dest_id;
end $$;

-- The QA rule of relabels and adjustments: a grade change into or out of "QA"
-- only when the client allows QA relabelling. Null when allowed.
create or replace function inventory_qa_refusal(p_client text, p_old_grade text, p_new_grade text)
returns text
language plpgsql stable as $$
begin
  if p_old_grade is distinct from p_new_grade and (p_old_grade = 'QA' or p_new_grade = 'QA')
     and not inventory_client_flag(p_client, 'ALLOW_QA_RELABEL') then
    return case when p_new_grade = 'QA' then 'Change to QA grade not allowed.' else 'Change of QA grade not allowed.' end;
  end if;
  return null;
end $$;

-- A weight or dimension sent must be above zero (blank keeps none). Null
-- when all are, else the refusal.
create or replace function inventory_measure_refusal(p_weight numeric, p_height numeric, p_width numeric,
                                                     p_depth numeric)
returns text
language sql immutable as $$
  select case when p_weight <= 0 then 'Error! Invalid Weight.'
              when p_height <= 0 then 'Error! Invalid Dimensions (Height).'
              when p_width <= 0 then 'Error! Invalid Dimensions (Width).'
              when p_depth <= 0 then 'Error! Invalid Dimensions (Depth)'
         end
$$;

-- The record as a relabel or an adjustment would leave it: the sent
-- attributes over the stored ones. A date sent as NULL keeps the stored
-- date (the screen does not send a date its product does not keep).
create or replace function inventory_relabelled(p_src stock, p_lot_no text, p_batch_no text, p_receipt_date date,
                                                p_prod_date date, p_expiry date, p_size text, p_color text,
                                                p_class text, p_grade text, p_supplier text, p_country text,
                                                p_owner text, p_weight numeric, p_height numeric, p_width numeric,
                                                p_depth numeric, p_custom_lot text, p_custom_type text,
                                                p_custom_permit text, p_ppq_packing text, p_ppq_qty text,
                                                p_remark text)
returns stock
language plpgsql immutable as $$
declare
  r stock := p_src;
begin
  r.lot_no := nullif(trim(p_lot_no), '');
  r.batch_no := nullif(trim(p_batch_no), '');
  r.receipt_date := coalesce(p_receipt_date, p_src.receipt_date);
  r.production_date := coalesce(p_prod_date, p_src.production_date);
  r.expiry_date := coalesce(p_expiry, p_src.expiry_date);
  r.item_size := nullif(trim(p_size), '');
  r.item_color := nullif(trim(p_color), '');
  r.item_class := nullif(trim(p_class), '');
  r.grade := coalesce(nullif(trim(p_grade), ''), p_src.grade);
  r.supplier := nullif(trim(p_supplier), '');
  r.country := coalesce(clean_key(p_country), p_src.country);
  r.customer := nullif(trim(p_owner), '');
  r.item_weight := p_weight;
  r.item_height := p_height;
  r.item_width := p_width;
  r.item_depth := p_depth;
  r.custom_lot := nullif(trim(p_custom_lot), '');
  r.custom_type := nullif(trim(p_custom_type), '');
  r.custom_permit := nullif(trim(p_custom_permit), '');
  r.ppq_packing := nullif(trim(p_ppq_packing), '');
  r.ppq_qty := nullif(trim(p_ppq_qty), '');
  r.stk_udf1 := coalesce(nullif(trim(p_remark), ''), p_src.stk_udf1);
  return r;
end $$;

-- Writes the attributes of r into its stored record.
create or replace function inventory_store_attributes(r stock)
returns stock
language plpgsql as $$
declare
  v_after stock;
begin
  update stock s set lot_no = r.lot_no, batch_no = r.batch_no, receipt_date = r.receipt_date,
                     production_date = r.production_date, expiry_date = r.expiry_date, item_size = r.item_size,
                     item_color = r.item_color, item_class = r.item_class, grade = r.grade, supplier = r.supplier,
                     country = r.country, customer = r.customer, item_weight = r.item_weight,
                     item_height = r.item_height, item_width = r.item_width, item_depth = r.item_depth,
                     custom_lot = r.custom_lot, custom_type = r.custom_type, custom_permit = r.custom_permit,
                     ppq_packing = r.ppq_packing, ppq_qty = r.ppq_qty, stk_udf1 = r.stk_udf1, qty = r.qty,
                     updated_by = acting_user(), updated_at = now()
   where s.stock_id = r.stock_id
  returning s.* into v_after;
  return v_after;
end $$;

-- Changes the attributes of a stock record, or of a part of it (the part
-- goes to a record of its own, on the destination pallet when another one is
-- given). Answers the record that carries the new attributes.
create or replace function item_relabel_update(
  p_rec_num numeric, p_dest_pallet text, p_dest_whse text, p_dest_location text, p_client text, p_item text,
  p_lot_no text, p_batch_no text, p_receipt_date date, p_prod_date date, p_expiry date, p_size text,
  p_color text, p_class text, p_grade text, p_supplier text, p_country text, p_owner text, p_weight numeric,
  p_height numeric, p_width numeric, p_depth numeric, p_spare_c text, p_spare_n numeric, p_uom text,
  p_qty numeric, p_doc_ref text, p_reason text, p_remark text, p_user_id text, p_custom_lot text,
  p_custom_type text, p_custom_permit text, p_flag text, p_ppq_packing text, p_ppq_qty text, p_pallet text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_src stock;
  v_new stock;
  v_after stock;
  v_refusal text;
  v_factor numeric;
  v_qty numeric;
  v_location text := nullif(trim(p_dest_location), '');
  v_is_new boolean;
  v_dest_id bigint;
begin
  return query select * from inventory_client_refused(p_client, 'mnuReLabel');
  if found then
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, p_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, p_uom), ''::text, null::bigint;
    return;
  end if;
  select * into v_src from stock s where s.stock_id = p_rec_num for update;
  if not found or v_src.client <> p_client or v_src.item_no is distinct from p_item
     or pallet_shown(v_src.pallet_no) is distinct from p_pallet then
    return query select * from inventory_refused('Error! Stock record not found on the pallet.',
                                                 coalesce(p_rec_num::text, ''));
    return;
  end if;
  if coalesce(trim(p_reason), '') = '' then
    return query select * from inventory_refused('Error! Please specify valid reason code.');
    return;
  end if;
  -- A country of origin given is checked; the record's own (carried when none is given) passes.
  v_refusal := coalesce(inventory_qa_refusal(p_client, v_src.grade, coalesce(nullif(trim(p_grade), ''), v_src.grade)),
                        inventory_measure_refusal(p_weight, p_height, p_width, p_depth),
                        parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_src.country));
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal);
    return;
  end if;
  v_factor := uom_factor(p_client, p_item, p_uom);
  if v_factor is null then
    return query select * from inventory_refused('Error! Please specify UOM!', coalesce(p_uom, ''));
    return;
  end if;
  v_qty := coalesce(p_qty * v_factor, v_src.qty);
  return query select * from inventory_qty_refused(v_src, v_qty, p_qty, 'Error! Relabel Qty greater than Qty Available!');
  if found then
    return;
  end if;
  v_new := inventory_relabelled(v_src, p_lot_no, p_batch_no, p_receipt_date, p_prod_date, p_expiry, p_size,
                                p_color, p_class, p_grade, p_supplier, p_country, p_owner, p_weight, p_height,
                                p_width, p_depth, p_custom_lot, p_custom_type, p_custom_permit, p_ppq_packing,
                                p_ppq_qty, p_remark);

  if coalesce(trim(p_dest_pallet), '') = '' or p_dest_pallet = pallet_suffix()
     or p_dest_pallet = v_src.pallet_no then
    if v_qty = v_src.qty then
      v_after := inventory_store_attributes(v_new);
      perform inventory_journal('L', p_doc_ref, v_src, v_after, p_reason, nullif(trim(p_remark), ''));
      return query select 0, 'Item relabelled.'::text, ''::text, v_after.stock_id;
      return;
    end if;
    v_dest_id := inventory_split_to(v_src, v_qty, v_src.pallet_no, v_src.warehouse, v_src.location, 'L',
                                    p_doc_ref, p_reason, nullif(trim(p_remark), ''), v_new);
  else
    select d.p_location, d.p_refusal, d.p_is_new into v_location, v_refusal, v_is_new
      from inventory_dest_pallet(p_dest_pallet, p_client, coalesce(nullif(trim(p_dest_whse), ''), v_src.warehouse),
                                 v_location) d;
    if v_refusal is not null then
      return query select * from inventory_refused(v_refusal, coalesce(p_dest_location, ''));
      return;
    end if;
    v_dest_id := inventory_split_to(v_src, v_qty, p_dest_pallet,
                                    coalesce(nullif(trim(p_dest_whse), ''), v_src.warehouse), v_location, 'L',
                                    p_doc_ref, p_reason, nullif(trim(p_remark), ''), v_new);
  end if;
  return query select 0, 'Item relabelled.'::text, format('%s of %s relabelled.', v_qty, v_src.qty), v_dest_id;
end $$;

-- An accepted authorisation of a stock adjustment by another user, given on
-- this connection and not yet used; taken (marked used) for the record.
create or replace function inventory_take_adjust_authorisation(p_stock_id bigint)
returns boolean
language plpgsql as $$
declare
  v_user text := acting_user();
  v_log bigint;
begin
  select t.log_id into v_log from approval_take('stock_adjustment_update') t;
  if v_log is null then
    return false;
  end if;
  insert into stock_adjust_authorisation_use (log_id, stock_id) values (v_log, p_stock_id);
  return true;
end $$;

-- Sets a stock record's quantity (sent in the given unit) and attributes with
-- a reason, or puts a new record of an item onto a pallet when no record
-- number comes. Never below the allocated quantity.
create or replace function stock_adjustment_update(
  p_rec_num numeric, p_dest_pallet text, p_dest_whse text, p_dest_location text, p_client text, p_item text,
  p_lot_no text, p_batch_no text, p_receipt_date date, p_prod_date date, p_expiry date, p_size text,
  p_color text, p_class text, p_grade text, p_supplier text, p_country text, p_owner text, p_weight numeric,
  p_height numeric, p_width numeric, p_depth numeric, p_spare_c text, p_spare_n numeric, p_uom text,
  p_qty numeric, p_doc_ref text, p_reason text, p_remark text, p_user_id text, p_custom_lot text,
  p_custom_type text, p_custom_permit text, p_flag text, p_ppq_packing text, p_ppq_qty text, p_key text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_src stock;
  v_new stock;
  v_after stock;
  v_refusal text;
  v_factor numeric;
  v_qty numeric;
  v_location text := nullif(trim(p_dest_location), '');
  v_is_new boolean;
  v_dest_id bigint;
  v_packing text;
begin
  return query select * from inventory_client_refused(p_client, 'mnuAdjustments');
  if found then
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, p_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, p_uom), ''::text, null::bigint;
    return;
  end if;
  if not exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item) then
    return query select * from inventory_refused('Error! Invalid Product', coalesce(p_item, ''));
    return;
  end if;
  if coalesce(trim(p_reason), '') = '' then
    return query select * from inventory_refused('Error! Please specify valid reason code.');
    return;
  end if;
  v_refusal := inventory_measure_refusal(p_weight, p_height, p_width, p_depth);
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal);
    return;
  end if;
  v_factor := uom_factor(p_client, p_item, p_uom);
  if v_factor is null then
    return query select * from inventory_refused('Error! Please specify UOM!', coalesce(p_uom, ''));
    return;
  end if;
  v_qty := p_qty * v_factor;
  if v_qty is null or v_qty < 0 then
    return query select * from inventory_refused('Error! Invalid quantity.', coalesce(p_qty::text, ''));
    return;
  end if;

  if p_rec_num is not null then
    select * into v_src from stock s where s.stock_id = p_rec_num for update;
    if not found or v_src.client <> p_client or v_src.item_no <> p_item then
      return query select * from inventory_refused('Error! Stock record not found on the pallet.', p_rec_num::text);
      return;
    end if;
    if v_src.grade = 'QA' then
      return query select * from inventory_refused('Adjustment of QA Grade Stock not allowed.');
      return;
    end if;
    if v_qty < v_src.qty_reserved then
      return query select * from inventory_refused('Error! Quantity below the allocated quantity.',
                                                   format('Allocated %s.', v_src.qty_reserved));
      return;
    end if;
    v_refusal := inventory_qa_refusal(p_client, v_src.grade, coalesce(nullif(trim(p_grade), ''), v_src.grade));
    if v_refusal is not null then
      return query select * from inventory_refused(v_refusal);
      return;
    end if;
  else
    if v_qty = 0 then
      return query select * from inventory_refused('Error! Invalid quantity.', coalesce(p_qty::text, ''));
      return;
    end if;
    if coalesce(nullif(trim(p_grade), ''), '') = 'QA' then
      return query select * from inventory_refused('Adjustment of QA Grade Stock not allowed.');
      return;
    end if;
  end if;
  -- A country of origin given is checked; the record's own (carried when none is given) passes.
  v_refusal := parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_src.country);
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal);
    return;
  end if;
  if inventory_client_flag(p_client, 'STK_ADJ_AUTHORISATION')
     and not inventory_take_adjust_authorisation(p_rec_num::bigint) then
    return query select * from inventory_refused('Stock Adjustment NOT Authorised!',
                                                 'An authorisation by another user is required.');
    return;
  end if;

  if p_rec_num is not null then
    v_new := inventory_relabelled(v_src, p_lot_no, p_batch_no, p_receipt_date, p_prod_date, p_expiry, p_size,
                                  p_color, p_class, p_grade, p_supplier, p_country, p_owner, p_weight, p_height,
                                  p_width, p_depth, p_custom_lot, p_custom_type, p_custom_permit, p_ppq_packing,
                                  p_ppq_qty, p_remark);
    v_new.qty := v_qty;
    v_after := inventory_store_attributes(v_new);
    perform inventory_journal('A', p_doc_ref, v_src, v_after, p_reason, nullif(trim(p_remark), ''));
    return query select 0, 'Stock adjusted.'::text, format('%s from %s to %s.', p_item, v_src.qty, v_qty),
                        v_after.stock_id;
    return;
  end if;

  -- A new record on the destination pallet.
  select d.p_location, d.p_refusal, d.p_is_new into v_location, v_refusal, v_is_new
    from inventory_dest_pallet(p_dest_pallet, p_client, p_dest_whse, v_location) d;
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal, coalesce(p_dest_location, ''));
    return;
  end if;
  select u.packing into v_packing from product_uom u
   where u.client = p_client and u.item_no = p_item and u.packing = u.uom limit 1;
  v_new.client := p_client;
  v_new.item_no := p_item;
  v_new.stock_status := 'AVAIL';
  v_new.packing := v_packing;
  v_new.received_at := now();
  v_new := inventory_relabelled(v_new, p_lot_no, p_batch_no, coalesce(p_receipt_date, current_date), p_prod_date,
                                p_expiry, p_size, p_color, p_class, coalesce(nullif(trim(p_grade), ''), 'A'),
                                p_supplier, p_country, p_owner, p_weight, p_height, p_width, p_depth, p_custom_lot,
                                p_custom_type, p_custom_permit, p_ppq_packing, p_ppq_qty, p_remark);
  v_dest_id := inventory_identical_record(v_new, p_dest_pallet, p_dest_whse, v_location);
  if v_dest_id is not null then
    select * into v_src from stock s where s.stock_id = v_dest_id;
    update stock s set qty = s.qty + v_qty, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_dest_id returning s.* into v_after;
  else
    v_src := null;
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                       production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                       stock_status, receipt_date, country, item_weight, item_height, item_width, item_depth,
                       custom_lot, custom_type, custom_permit, ppq_packing, ppq_qty, stk_udf1, created_by)
    values (p_dest_whse, v_location, p_dest_pallet, p_client, p_item, v_new.grade, v_new.lot_no, v_new.batch_no,
            v_new.expiry_date, v_new.production_date, v_new.item_size, v_new.item_color, v_new.item_class,
            v_new.customer, v_new.supplier, v_new.packing, v_qty, 'AVAIL', v_new.receipt_date, v_new.country,
            v_new.item_weight, v_new.item_height, v_new.item_width, v_new.item_depth, v_new.custom_lot,
            v_new.custom_type, v_new.custom_permit, v_new.ppq_packing, v_new.ppq_qty, v_new.stk_udf1,
            acting_user())
    returning * into v_after;
  end if;
  perform inventory_journal('A', p_doc_ref, v_src, v_after, p_reason, nullif(trim(p_remark), ''));
  return query select 0, 'Stock adjusted.'::text, format('%s %s added to pallet %s.', v_qty, p_item,
                                                        pallet_shown(p_dest_pallet)), v_after.stock_id;
end $$;

-- Moves a quantity of a stock record to another location. The whole of a
-- pallet's only record moves with its pallet; otherwise the quantity goes to
-- the client's location pallet there (warehouse, "-", location).
create or replace function stock_relocation_update(p_user_id text, p_doc_ref text, p_rec_num numeric,
                                                   p_dest_whse text, p_dest_location text, p_qty numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_src stock;
  v_after stock;
  v_refusal text;
  v_pallet text;
  v_location text := nullif(trim(p_dest_location), '');
  v_is_new boolean;
  v_dest_id bigint;
begin
  select * into v_src from stock s where s.stock_id = p_rec_num for update;
  if not found or v_src.qty <= 0 then
    return query select * from inventory_refused('Error! Stock record not found.', coalesce(p_rec_num::text, ''));
    return;
  end if;
  return query select * from inventory_client_refused(v_src.client, 'mnuLoc2Loc');
  if found then
    return;
  end if;
  if v_location is null then
    return query select * from inventory_refused('Error! Please specify the location to move to.');
    return;
  end if;
  return query select * from inventory_qty_refused(v_src, p_qty, p_qty, 'Error! Quantity greater than Qty Available!');
  if found then
    return;
  end if;
  if p_dest_whse is not distinct from v_src.warehouse and v_location is not distinct from v_src.location then
    return query select * from inventory_refused('Relocation cannot be to same location.');
    return;
  end if;
  v_refusal := inventory_location_refusal(p_dest_whse, v_location);
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal, v_location);
    return;
  end if;

  perform 1 from pallet p where p.pallet_no = v_src.pallet_no for update;
  if p_qty = v_src.qty and v_src.pallet_no is not null
     and not exists (select 1 from stock s where s.pallet_no = v_src.pallet_no and s.qty > 0
                       and s.stock_id <> v_src.stock_id) then
    update stock s set warehouse = p_dest_whse, location = v_location, updated_by = acting_user(),
                       updated_at = now()
     where s.stock_id = v_src.stock_id returning s.* into v_after;
    update pallet p set warehouse = p_dest_whse, location = v_location, updated_by = acting_user(),
                        updated_at = now()
     where p.pallet_no = v_src.pallet_no;
    perform inventory_journal('M', p_doc_ref, v_src, v_after);
    return query select 0, 'Stock relocated.'::text, ''::text, v_after.stock_id;
    return;
  end if;

  v_pallet := trim(left(p_dest_whse, greatest(17 - length(v_location), 0))) || '-' || v_location
              || pallet_suffix();
  select d.p_location, d.p_refusal, d.p_is_new into v_location, v_refusal, v_is_new
    from inventory_dest_pallet(v_pallet, v_src.client, p_dest_whse, v_location) d;
  if v_refusal is not null then
    return query select * from inventory_refused(v_refusal, pallet_shown(v_pallet));
    return;
  end if;
  v_dest_id := inventory_split_to(v_src, p_qty, v_pallet, p_dest_whse, v_location, 'M', p_doc_ref, null, null);
  return query select 0, 'Stock relocated.'::text, format('%s %s to pallet %s.', p_qty, v_src.item_no,
                                                         pallet_shown(v_pallet)), v_dest_id;
end $$;
