-- Serial numbers on stock records, and the reads of the stock maintenance
-- screen.

-- Where a pallet stands (the ID as shown, without its suffix): one row per
-- warehouse and location holding its stock, else the pallet's own record;
-- of the clients the user may work on only.
-- With the grid key "PALLET_QUERY" instead the pallets standing in an aisle
-- of the warehouse ("All" for every aisle), of the clients the user's group
-- may see. The pallet comes first, so that a grid shows it in its key column.
create or replace function pallet_location_get(p_warehouse text, p_pallet text, p_grid_key text default null,
                                               p_aisle text default null)
returns table("Pallet" text, "Warehouse" text, "Location" text, "Client" text, "Qty" numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_pallet text := upper(trim(p_pallet)) || pallet_suffix();
begin
  if clean_key(p_grid_key) = 'PALLET_QUERY' then
    return query
      select pallet_shown(s.pallet_no), s.warehouse, min(s.location), min(s.client), sum(s.qty)
        from stock s
        join location l on l.warehouse = s.warehouse and l.location = s.location
       where s.warehouse = clean_key(p_warehouse) and s.qty > 0 and s.pallet_no is not null
         and (clean_key(p_aisle) is null or clean_key(p_aisle) = 'ALL' or l.aisle = clean_key(p_aisle))
         and inquiry_warehouse_visible(p_warehouse)
         and s.client in (select ac from acting_clients() ac)
       group by s.pallet_no, s.warehouse
       order by 3, 1
       limit 5000;
    return;
  end if;
  -- Only the stock and the pallet of clients the user may work on: one of
  -- another client answers as a pallet that is not there.
  if exists (select 1 from stock s where s.pallet_no = v_pallet and s.qty > 0
              and (p_warehouse is null or s.warehouse = p_warehouse)
              and exists (select from acting_clients(s.client) ac)) then
    return query select upper(trim(p_pallet)), s.warehouse, s.location, min(s.client), sum(s.qty) from stock s
                  where s.pallet_no = v_pallet and s.qty > 0 and (p_warehouse is null or s.warehouse = p_warehouse)
                    and exists (select from acting_clients(s.client) ac)
                  group by s.warehouse, s.location
                  order by 2, 3;
  else
    return query select upper(trim(p_pallet)), p.warehouse, p.location, p.client, null::numeric from pallet p
                  where p.pallet_no = v_pallet and p.location is not null
                    and (p_warehouse is null or p.warehouse = p_warehouse)
                    and (p.client is null or exists (select from acting_clients(p.client) ac))
                    and not exists (select 1 from stock s where s.pallet_no = v_pallet and s.qty > 0
                                     and (p_warehouse is null or s.warehouse = p_warehouse));
  end if;
end $$;

-- The stock records of a pallet (the items grid, four arguments), one record
-- of it with its attributes (six), or the stock of a location ("LOC2LOC").
-- Column 0 of the grid forms is the record number, the key the screen sends
-- back. Only records holding stock are listed.
create or replace function location_pallet_items(p_warehouse text, p_location text, p_pallet text, p_client text,
                                                 p_item text default null, p_key text default null,
                                                 p_form text default null)
returns table("Rec_Num" bigint, "Item_No" text, "Description" text, "Grade" text, "Qty" numeric,
              "Allocated" numeric, qty_avail numeric, "UOM" text, "Lot_No" text, "Batch_No" text,
              expiry_date date, "Prod_Date" date, receipt_date date, "Pallet" text, "Client" text,
              custom_lot text, "Item_Size" text, "Item_Color" text, "Item_Class" text, "Item_Weight" numeric,
              item_height numeric, item_width numeric, item_depth numeric, "Supplier" text, "Owner" text,
              "PPQ_Packing" text, ppq_qty text, stk_udf1 text, "Country" text, custom_type text,
              custom_permit text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if upper(coalesce(p_form, '')) = 'LOC2LOC' then
    -- Column 4 is the quantity a move may take: what is not allocated.
    return query
      select s.stock_id, pallet_shown(s.pallet_no), s.item_no, s.grade, s.qty - s.qty_reserved, s.qty_reserved,
             s.qty - s.qty_reserved, s.packing, s.lot_no, s.batch_no, s.expiry_date, s.production_date,
             s.receipt_date, s.client, p.description, s.custom_lot, s.item_size, s.item_color, s.item_class,
             s.item_weight, s.item_height, s.item_width, s.item_depth, s.supplier, s.customer, s.ppq_packing,
             s.ppq_qty, s.stk_udf1, s.country, s.custom_type, s.custom_permit
        from stock s left join product_master p on p.client = s.client and p.item_no = s.item_no
       where s.warehouse = p_warehouse and s.location = p_location and s.qty > 0
         and exists (select from acting_clients(s.client) ac) and (p_client is null or s.client = p_client)
       order by s.pallet_no, s.item_no, s.stock_id
       limit 5000;
    return;
  end if;
  return query
    select s.stock_id, s.item_no, p.description, s.grade, s.qty, s.qty_reserved, s.qty - s.qty_reserved, s.packing,
           s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.receipt_date, pallet_shown(s.pallet_no), s.client,
           s.custom_lot, s.item_size, s.item_color, s.item_class, s.item_weight, s.item_height, s.item_width,
           s.item_depth, s.supplier, s.customer, s.ppq_packing, s.ppq_qty, s.stk_udf1, s.country, s.custom_type,
           s.custom_permit
      from stock s left join product_master p on p.client = s.client and p.item_no = s.item_no
     where s.pallet_no = p_pallet and s.qty > 0
       and (p_warehouse is null or s.warehouse = p_warehouse)
       and (p_location is null or s.location = p_location)
       and exists (select from acting_clients(s.client) ac) and (p_client is null or s.client = p_client)
       and (p_item is null or s.item_no = p_item)
       and (p_key is null or s.stock_id::text = trim(p_key))
     order by s.item_no, s.stock_id
     limit 5000;
end $$;

-- The serial numbers on a stock record.
create or replace function item_serial_pallet_get(p_client text, p_item text, p_rec_num text, p_pallet text)
returns table("Serial_No" text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query select z.serial_no from stock_serial z join stock s on s.stock_id = z.stock_id
                where z.client = p_client and z.item_no = p_item and z.stock_id::text = trim(p_rec_num)
                  and (p_pallet is null or pallet_shown(s.pallet_no) = p_pallet)
                order by z.serial_no;
end $$;

-- Puts one serial number onto a stock record (moving it from the record it
-- was on), never more serial numbers on a record than it holds units.
-- Null when done, else the refusal.
create or replace function inventory_serial_to(p_client text, p_item text, p_serial text, p_stock_id bigint,
                                               p_doc_ref text, p_type text)
returns text
language plpgsql as $$
declare
  v_rec stock;
  v_old bigint;
  v_known boolean;
  v_serial text := nullif(trim(p_serial), '');
begin
  if v_serial is null then
    return 'Error! Invalid serial number.';
  end if;
  select * into v_rec from stock s where s.stock_id = p_stock_id for update;
  if not found or v_rec.client <> p_client or v_rec.item_no <> p_item then
    return 'Error! Stock record not found.';
  end if;
  select z.stock_id into v_old from stock_serial z
   where z.client = p_client and z.item_no = p_item and z.serial_no = v_serial for update;
  v_known := found;  -- a serial recorded before its stock exists has no record yet
  if v_old = p_stock_id then
    return null;
  end if;
  if (select count(*) from stock_serial z where z.stock_id = p_stock_id) + 1 > v_rec.qty then
    return 'Error! More serial numbers than units on the stock record.';
  end if;
  if not v_known then
    insert into stock_serial (client, item_no, serial_no, stock_id, doc_ref, created_by)
    values (p_client, p_item, v_serial, p_stock_id, p_doc_ref, acting_user());
  else
    update stock_serial z set stock_id = p_stock_id, doc_ref = p_doc_ref, updated_by = acting_user(),
                              updated_at = now()
     where z.client = p_client and z.item_no = p_item and z.serial_no = v_serial;
  end if;
  insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, pallet_before, pallet_after,
                              serial_no, remark, moved_by)
  values ('S', p_doc_ref, p_stock_id, p_client, p_item,
          (select s.pallet_no from stock s where s.stock_id = v_old), v_rec.pallet_no, v_serial, p_type,
          acting_user());
  return null;
end $$;

-- A serial number follows a transferred or relabelled quantity onto the
-- record the move answered (mode "U" or "L").
create or replace function item_serial_pallet_update(p_client text, p_serial text, p_item text, p_dest_pallet text,
                                                     p_rec_num text, p_mode text, p_doc_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text;
  v_id bigint;
begin
  v_refusal := client_refusal(p_client, case when upper(p_mode) = 'L' then 'mnuReLabel' else 'mnuItemXfr' end);
  if v_refusal is null and trim(coalesce(p_rec_num, '')) !~ '^[0-9]+$' then
    v_refusal := 'Error! Stock record not found.';
  end if;
  if v_refusal is null then
    v_id := trim(p_rec_num)::bigint;
    if p_dest_pallet is not null and not exists (select 1 from stock s where s.stock_id = v_id
                                                   and pallet_shown(s.pallet_no) = p_dest_pallet) then
      v_refusal := 'Error! Stock record is not on pallet ' || p_dest_pallet || '.';
    else
      v_refusal := inventory_serial_to(p_client, p_item, p_serial, v_id, p_doc_ref, coalesce(p_mode, 'U'));
    end if;
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal, coalesce(p_serial, '');
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- The serial numbers of an adjusted record: "I" puts one onto the record the
-- adjustment answered, "D" takes one off the record it was on.
create or replace function item_serial_stk_adj_update(p_client text, p_item text, p_serial text, p_rec_num numeric,
                                                      p_pallet text, p_doc_ref text, p_action text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text;
begin
  v_refusal := client_refusal(p_client, 'mnuAdjustments');
  if v_refusal is null and p_rec_num is null then
    v_refusal := 'Error! Stock record not found.';
  end if;
  if v_refusal is null and upper(coalesce(p_action, '')) = 'I' then
    v_refusal := inventory_serial_to(p_client, p_item, p_serial, p_rec_num::bigint, p_doc_ref, 'A');
  elsif v_refusal is null and upper(coalesce(p_action, '')) = 'D' then
    perform 1 from stock s where s.stock_id = p_rec_num for update;
    delete from stock_serial z where z.client = p_client and z.item_no = p_item
                                 and z.serial_no = trim(p_serial) and z.stock_id = p_rec_num;
    if found then
      insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, pallet_before, serial_no, remark,
                                  moved_by)
      select 'S', p_doc_ref, s.stock_id, p_client, p_item, s.pallet_no, trim(p_serial), 'D', acting_user()
        from stock s where s.stock_id = p_rec_num;
    else
      v_refusal := 'Error! Serial number is not on the stock record.';
    end if;
  elsif v_refusal is null then
    v_refusal := 'Error! Invalid serial action.';
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal, coalesce(p_serial, '');
    return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- The stock maintenance report: the journal of a client's document
-- reference, one row per stock record changed (serial numbers with theirs).
-- A client the acting user may not use gives no rows; nor does a move from or
-- to a warehouse, or of an item, outside the group's limits.
create or replace function rpt_stock_maintenance(p_client text, p_doc_ref text, p_mode text default null)
returns table(client text, doc_ref text, move_type text, move_text text, moved_at timestamptz, moved_by text,
              rec_num bigint, item_no text, description text, grade_before text, grade_after text,
              from_place text, to_place text, qty_before numeric, qty_after numeric, qty_change numeric,
              serial_no text, reason_code text, remark text, uom text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if client_refusal(p_client) is not null then
    return;
  end if;
  return query
    select m.client, m.doc_ref, m.move_type,
           case m.move_type when 'T' then 'Pallet relocation' when 'U' then 'Item transfer'
                            when 'L' then 'Item relabel' when 'A' then 'Stock adjustment'
                            when 'M' then 'Location move' when 'S' then 'Serial number'
                            when 'Q' then 'QA hold / release' else m.move_type end,
           m.moved_at, m.moved_by, m.stock_id, m.item_no, p.description, m.grade_before, m.grade_after,
           concat_ws(' / ', m.warehouse_before, m.location_before, pallet_shown(m.pallet_before)),
           concat_ws(' / ', m.warehouse_after, m.location_after, pallet_shown(m.pallet_after)),
           m.qty_before, m.qty_after, m.qty_after - m.qty_before, m.serial_no, m.reason_code, m.remark, lu.uom
      from stock_movement m
      left join product_master p on p.client = m.client and p.item_no = m.item_no
      left join item_loose_unit lu on lu.client = m.client and lu.item_no = m.item_no
      cross join acting_item_scope() i
     where m.client = p_client and m.doc_ref = p_doc_ref
       and (m.warehouse_before is null or m.warehouse_before in (select aw from acting_warehouses() aw))
       and (m.warehouse_after is null or m.warehouse_after in (select aw from acting_warehouses() aw))
       and item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
     order by m.movement_id;
end $$;
