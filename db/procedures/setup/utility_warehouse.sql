-- The tool box's warehouse transfer and warehouse move: a client's pallets
-- to another warehouse, all or none, each stock record journaled as a
-- transfer. Allocated stock stays where its picks expect it.

-- Moves one pallet of the client with its stock to a warehouse and location
-- (checked by the caller), journaled under the reference.
create or replace function utility_pallet_move(p_pallet text, p_warehouse text, p_location text, p_doc_ref text)
returns integer
language plpgsql as $$
declare
  v_before stock;
  v_after stock;
  v_count integer := 0;
begin
  for v_before in select * from stock s where s.pallet_no = p_pallet and s.qty > 0 order by s.stock_id loop
    update stock s set warehouse = p_warehouse, location = p_location, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('T', p_doc_ref, v_before, v_after, 'WAREHOUSE MOVE');
    v_count := v_count + 1;
  end loop;
  update pallet p set warehouse = p_warehouse, location = p_location, updated_by = acting_user(), updated_at = now()
   where p.pallet_no = p_pallet;
  return v_count;
end $$;

-- Why the client's stock may not leave the warehouse: allocated stock, or a
-- pallet shared with another client; null when it may.
create or replace function utility_client_stock_refusal(p_client text, p_warehouse text)
returns text
language plpgsql stable as $$
declare
  v_pallet text;
begin
  select s.pallet_no into v_pallet from stock s
   where s.client = p_client and s.warehouse = p_warehouse and s.qty_reserved > 0 limit 1;
  if found then
    return format('Error! Allocated stock cannot be moved (pallet %s).', pallet_shown(v_pallet));
  end if;
  select s.pallet_no into v_pallet from stock s
   where s.warehouse = p_warehouse and s.qty > 0 and s.client <> p_client
     and s.pallet_no in (select c.pallet_no from stock c where c.client = p_client and c.warehouse = p_warehouse and c.qty > 0)
   limit 1;
  if found then
    return format('Error! Pallet %s also holds stock of another client.', pallet_shown(v_pallet));
  end if;
  return null;
end $$;

-- Why stock may not go from the source to the destination warehouse (blank,
-- unknown or the same); null when it may.
create or replace function utility_warehouse_pair_refusal(p_source text, p_dest text)
returns text
language plpgsql stable as $$
begin
  if p_source is null or p_dest is null
     or (select count(*) from warehouse w where w.warehouse in (p_source, p_dest)) < 2 then
    return 'Error! Invalid source or destination warehouse.';
  end if;
  if p_source = p_dest then
    return 'Error! Source and destination warehouse are the same.';
  end if;
  return null;
end $$;

-- WAREHOUSE_TRANSFER: every pallet of the client in the source warehouse to
-- the destination, into one default location ("SINGLE") or the same location
-- address ("SAME").
create or replace function pallet_relocation_by_client(p_client text, p_source_whse text, p_dest_whse text,
                                                       p_option text, p_default_location text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_src text := clean_key(p_source_whse);
  v_dest text := clean_key(p_dest_whse);
  v_option text := clean_key(p_option);
  v_location text := clean_key(p_default_location);
  v_ref text;
  v_pallet record;
  v_refusal text;
  v_pallets integer := 0;
  v_records integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('WAREHOUSE_TRANSFER'));
  if found then return; end if;
  return query select * from refusal_row(utility_known_client_refusal(v_client));
  if found then return; end if;
  return query select * from refusal_row(utility_warehouse_pair_refusal(v_src, v_dest));
  if found then return; end if;
  if v_option is null or v_option not in ('SINGLE', 'SAME') then
    return query select * from status_row(-1, 'Error! Invalid location option.', coalesce(p_option, ''));
    return;
  end if;
  if v_option = 'SINGLE' then
    return query select * from refusal_row(inventory_location_refusal(v_dest, v_location), coalesce(v_location, ''));
    if found then return; end if;
  end if;
  perform 1 from pallet p where p.client = v_client and p.warehouse = v_src order by p.pallet_no for update;
  perform 1 from stock s where s.client = v_client and s.warehouse = v_src and s.qty > 0 order by s.stock_id for update;
  return query select * from refusal_row(utility_client_stock_refusal(v_client, v_src));
  if found then return; end if;
  v_ref := v_client || 'WT' || to_char(current_date, 'YYYYMMDD');
  for v_pallet in select distinct s.pallet_no, s.location from stock s
                   where s.client = v_client and s.warehouse = v_src and s.qty > 0 and s.pallet_no is not null
                   order by s.pallet_no loop
    if v_option = 'SAME' then
      v_refusal := inventory_location_refusal(v_dest, v_pallet.location);
      if v_refusal is not null then
        -- Nothing moved so far is kept.
        raise exception using errcode = 'P0001', message = v_refusal, detail = coalesce(v_pallet.location, '');
      end if;
    end if;
    v_records := v_records + utility_pallet_move(v_pallet.pallet_no, v_dest,
                                                 case when v_option = 'SAME' then v_pallet.location else v_location end,
                                                 v_ref);
    v_pallets := v_pallets + 1;
  end loop;
  if v_pallets = 0 then
    return query select * from status_row(-1, 'Error! The client has no stock in warehouse ' || v_src || '.');
    return;
  end if;
  return query select * from status_row(0, 'Warehouse transfer completed.',
                                       format('%s (%s) of %s from %s to %s.', count_text(v_pallets, 'pallet'),
                                              count_text(v_records, 'stock record'), v_client, v_src, v_dest));
exception when raise_exception then
  get stacked diagnostics v_refusal = pg_exception_detail;
  return query select * from status_row(-1, sqlerrm || ' Nothing was transferred.', v_refusal);
end $$;

-- Copies the zones and locations of the source warehouse that the
-- destination lacks.
create or replace function whse_location_matrix_duplicate(p_source_whse text, p_dest_whse text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_src text := clean_key(p_source_whse);
  v_dest text := clean_key(p_dest_whse);
  v_rows integer;
begin
  return query select * from refusal_row(utility_tool_refusal('WAREHOUSE_TRANSFER'));
  if found then return; end if;
  return query select * from refusal_row(utility_warehouse_pair_refusal(v_src, v_dest));
  if found then return; end if;
  insert into zone (warehouse, zone, description, zone_type)
  select v_dest, z.zone, z.description, z.zone_type from zone z where z.warehouse = v_src
  on conflict do nothing;
  insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, storage, bonded, status,
                        checkdigit, phy_height, phy_width, phy_depth, height, width, depth, volume, weight,
                        pallet_unit, multi_sku, pick_seq, pick_hold, walk_seq, created_by)
  select v_dest, l.location, l.zone, l.aisle, l.bay, l.level_no, l.position_no, l.storage, l.bonded, l.status,
         l.checkdigit, l.phy_height, l.phy_width, l.phy_depth, l.height, l.width, l.depth, l.volume, l.weight,
         l.pallet_unit, l.multi_sku, l.pick_seq, l.pick_hold, l.walk_seq, acting_user()
    from location l
   where l.warehouse = v_src
  on conflict (warehouse, location) do nothing;
  get diagnostics v_rows = row_count;
  return query select * from status_row(0, 'Location matrix duplicated.',
                                       format('%s copied from %s to %s.', count_text(v_rows, 'location'), v_src, v_dest));
end $$;

-- WAREHOUSE_MOVE: the move rows the acting user imported from the current
-- location file (column 1 the pallet as shown, 5 its new location) move the client's
-- pallets to the new warehouse, all or none; the rows are used up.
create or replace function whse_move_update(p_client text, p_new_whse text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_whse text := clean_key(p_new_whse);
  v_ref text;
  v_line record;
  v_pallet pallet%rowtype;
  v_refusal text;
  v_pallets integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('WAREHOUSE_MOVE'));
  if found then return; end if;
  return query select * from refusal_row(utility_known_client_refusal(v_client));
  if found then return; end if;
  if v_whse is null or not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(p_new_whse, ''));
    return;
  end if;
  if not exists (select 1 from whse_move_import_line m where m.imported_by = acting_user() and m.new_warehouse = v_whse) then
    return query select * from status_row(-1, 'Error! No move rows were imported for warehouse ' || v_whse || '.');
    return;
  end if;
  v_ref := v_client || 'WM' || to_char(current_date, 'YYYYMMDD');
  for v_line in select m.line_id, pallet_stored(m.col01) as pallet_no, clean_key(m.col05) as new_location
                  from whse_move_import_line m
                 where m.imported_by = acting_user() and m.new_warehouse = v_whse
                 order by m.line_id
                 for update loop
    select * into v_pallet from pallet p where p.pallet_no = v_line.pallet_no for update;
    if not found or v_pallet.client is distinct from v_client then
      raise exception using errcode = 'P0001', message = 'Error! Pallet is not one of the client''s.',
                            detail = coalesce(pallet_shown(v_line.pallet_no), '');
    end if;
    v_refusal := coalesce(utility_client_stock_refusal(v_client, v_pallet.warehouse),
                          inventory_location_refusal(v_whse, v_line.new_location));
    if v_refusal is not null then
      raise exception using errcode = 'P0001', message = v_refusal,
                            detail = pallet_shown(v_line.pallet_no) || ' ' || coalesce(v_line.new_location, '');
    end if;
    perform utility_pallet_move(v_line.pallet_no, v_whse, v_line.new_location, v_ref);
    delete from whse_move_import_line m where m.line_id = v_line.line_id;
    v_pallets := v_pallets + 1;
  end loop;
  return query select * from status_row(0, 'Warehouse move completed.',
                                       format('%s of %s moved to %s.', count_text(v_pallets, 'pallet'), v_client, v_whse));
exception when raise_exception then
  get stacked diagnostics v_refusal = pg_exception_detail;
  return query select * from status_row(-1, sqlerrm || ' Nothing was moved.', v_refusal);
end $$;

-- The current location file of the warehouse move: the client's pallets with
-- their stock, in the columns the move import reads (1 pallet, 2 item,
-- 3 warehouse, 4 location, 5 the new location to fill in, 6 quantity,
-- 7 lot, 8 batch, 9 expiry, 10 grade, 11 description); only the stock the
-- acting user's group may work with (its warehouses, brands, product groups).
create or replace function item_location_status_export(p_client text, p_items text default null)
returns table(pallet_no text, item_no text, warehouse text, location text, new_location text, qty numeric,
              lot_no text, batch_no text, expiry_date text, grade text, description text, uom text)
language sql stable as $$
  select pallet_shown(s.pallet_no), s.item_no, s.warehouse, s.location, ''::text, s.qty, s.lot_no, s.batch_no,
         to_char(s.expiry_date, 'YYYY-MM-DD'), s.grade, p.description, lu.uom
    from stock s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
    left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
    cross join acting_item_scope() a
   where s.client = clean_key(p_client) and s.qty > 0 and (select client_refusal(clean_key(p_client))) is null
     and s.warehouse in (select aw from acting_warehouses() aw) and item_access_open(a.user_group, a.every_brand, a.every_product_group, p.brand, p.product_group)
   order by s.warehouse, s.location, s.pallet_no, s.item_no
$$;
