-- Corrections of the utility tool box: pallets and locations, booked stock,
-- opening balances, despatch loads, consignment numbers, stock ownership and
-- an item's units. Every change first checks the tool's grant
-- (utility_tool_refusal) and a named client (a blank client never means
-- all); stock records are locked before they change and every changed record
-- leaves its journal row (inventory_journal), all in the call's transaction.

-- The pallet ID stored for one shown (its check suffix appended); null when
-- no pallet of the client has it. Taken as typed: a text that reads as
-- another pallet's label is that pallet's only when the user gives it so
-- (pallet_label_refusal).
create or replace function utility_client_pallet(p_client text, p_pallet text)
returns text
language sql stable as $$
  select p.pallet_no from pallet p
   where p.pallet_no = pallet_stored(p_pallet)
     and (p.client = p_client or exists (select 1 from stock s where s.pallet_no = p.pallet_no and s.client = p_client))
$$;

-- Pallets of a client in a warehouse holding stock, shown without their
-- suffix, whose shown ID starts with the typed text; a pallet holding an
-- item of a brand or product group the acting user's group may not work
-- with is not its own to pick (a pallet's key is refused for any of its
-- items).
create or replace function client_pallet_available_get(p_client text, p_warehouse text, p_pallet text)
returns table("Pallet" text, "Location" text)
language sql stable as $$
  select pallet_shown(s.pallet_no), min(s.location)
    from stock s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
   cross join acting_item_scope() i
   where s.client = clean_key(p_client) and s.warehouse = clean_key(p_warehouse) and s.qty > 0
     and s.pallet_no is not null
     and pallet_shown(s.pallet_no) like upper(trim(coalesce(p_pallet, ''))) || '%'
     and client_refusal(clean_key(p_client)) is null
   group by s.pallet_no
  having bool_and(p.item_no is null or item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                        p.brand, p.product_group))
   order by s.pallet_no
   limit 500
$$;

-- The locations where a client's pallet (stored ID, with its suffix) has stock.
create or replace function get_client_plt_location(p_client text, p_pallet text)
returns table("Location" text, "Warehouse" text, "Qty" numeric)
language sql stable as $$
  select s.location, s.warehouse, sum(s.qty)
    from stock s
   where s.client = clean_key(p_client) and s.pallet_no = upper(trim(p_pallet)) and s.qty > 0
     and s.location is not null and client_refusal(clean_key(p_client)) is null
   group by s.location, s.warehouse
   order by s.location
$$;

-- Consolidates a location's stock of a client onto one pallet: every stock
-- record of the client in the location on another pallet moves onto it.
create or replace function location_pallet_merge(p_user_id text, p_client text, p_warehouse text,
                                                 p_location text, p_pallet text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_whse     text := clean_key(p_warehouse);
  v_location text := clean_key(p_location);
  v_pallet   text;
  v_before   stock;
  v_after    stock;
  v_count    integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('PALLET_MERGE'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_whse is null or v_location is null then
    return query select * from status_row(-1, 'Error! Warehouse and location are required.'); return;
  end if;
  if coalesce(trim(p_pallet), '') = '' then
    return query select * from status_row(-1, 'Error! Pallet number is required.'); return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(pallet_stored(p_pallet)), upper(trim(p_pallet)));
  if found then return; end if;
  v_pallet := utility_client_pallet(v_client, p_pallet);
  perform 1 from pallet p where p.pallet_no = v_pallet for update;
  perform 1 from stock s where s.client = v_client and s.warehouse = v_whse and s.location = v_location
                          and s.qty > 0 order by s.stock_id for update;
  if v_pallet is null or not exists (select 1 from stock s where s.pallet_no = v_pallet and s.client = v_client
                                       and s.warehouse = v_whse and s.location = v_location and s.qty > 0) then
    return query select * from status_row(-1, 'Error! Pallet has no stock of the client in the location.',
                                          upper(trim(p_pallet)) || ' / ' || v_location);
    return;
  end if;
  for v_before in select * from stock s
                   where s.client = v_client and s.warehouse = v_whse and s.location = v_location and s.qty > 0
                     and s.pallet_no is distinct from v_pallet
                   order by s.stock_id loop
    update stock s set pallet_no = v_pallet, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('M', 'PALLET_MERGE', v_before, v_after);
    v_count := v_count + 1;
  end loop;
  return query select * from status_row(0, 'Location stock consolidated.',
                                        format('%s moved onto pallet %s.', count_text(v_count, 'stock record'),
                                               pallet_shown(v_pallet)));
end $$;

-- Corrects where a pallet is: the pallet record, and the client's stock on
-- the pallet recorded in other locations, take the location chosen (one of
-- the pallet's stock locations).
create or replace function synchronise_pallet_location(p_client text, p_pallet text, p_location text,
                                                       p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_pallet   text := pallet_id(p_pallet);
  v_location text := clean_key(p_location);
  v_whse     text;
  v_before   stock;
  v_after    stock;
  v_count    integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('SYNLOCATION'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_pallet is null or v_location is null then
    return query select * from status_row(-1, 'Error! Pallet number and location are required.'); return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(v_pallet), pallet_shown(v_pallet));
  if found then return; end if;
  perform 1 from pallet p where p.pallet_no = v_pallet for update;
  perform 1 from stock s where s.pallet_no = v_pallet and s.client = v_client and s.qty > 0
   order by s.stock_id for update;
  select s.warehouse into v_whse from stock s
   where s.pallet_no = v_pallet and s.client = v_client and s.location = v_location and s.qty > 0
   order by s.stock_id limit 1;
  if v_whse is null then
    return query select * from status_row(-1, 'Error! Pallet has no stock of the client in the location.',
                                          pallet_shown(v_pallet) || ' / ' || v_location);
    return;
  end if;
  for v_before in select * from stock s
                   where s.pallet_no = v_pallet and s.client = v_client and s.qty > 0
                     and (s.warehouse <> v_whse or s.location is distinct from v_location)
                   order by s.stock_id loop
    update stock s set warehouse = v_whse, location = v_location, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('M', 'SYNLOCATION', v_before, v_after);
    v_count := v_count + 1;
  end loop;
  update pallet p set warehouse = v_whse, location = v_location, updated_by = acting_user(), updated_at = now()
   where p.pallet_no = v_pallet and (p.warehouse is distinct from v_whse or p.location is distinct from v_location);
  return query select * from status_row(0, 'Pallet location corrected.',
                                        format('Pallet %s in %s %s; %s stock records moved.',
                                               pallet_shown(v_pallet), v_whse, v_location, v_count));
end $$;

-- Booked (allocated) stock of a client made to agree with what holds it: the
-- open sales order allocations on each record (what is not picked yet) and the
-- open relocation and transfer tasks that took stock without an allocation,
-- the tasks whose confirmation gives back what they hold
-- (operations_task_close). A putaway or a count task holds nothing: its
-- record is not booked for it.
create or replace function synchronise_pallet_location_booked_qty(p_client text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_before stock;
  v_after  stock;
  v_booked numeric;
  v_count  integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('BOOKED_STOCK_CORRECTION'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  -- Only the stock records of the warehouses and items open to the user's group.
  for v_before in select s.* from stock s
                    left join product_master m on m.client = s.client and m.item_no = s.item_no
                    cross join acting_item_scope() i
                   where s.client = v_client and s.warehouse in (select aw from acting_warehouses() aw)
                     and (m.item_no is null
                          or item_access_open(i.user_group, i.every_brand, i.every_product_group, m.brand, m.product_group))
                   order by s.stock_id for update of s loop
    v_booked := coalesce((select sum(greatest(a.qty - a.qty_picked, 0)) from sales_order_allocation a
                           where a.stock_id = v_before.stock_id and a.status in ('ALLOCATED', 'PICKING')), 0)
              + coalesce((select sum(t.qty) from works_order_task t
                            join works_orders w on w.works_order_no = t.works_order_no
                           where t.stock_id = v_before.stock_id and t.status = 'OPEN' and t.allocation_id is null
                             and operations_movement(w.movement, w.wo_type) in ('R', 'T')), 0);
    v_booked := least(v_booked, v_before.qty);
    continue when v_booked = v_before.qty_reserved;
    update stock s set qty_reserved = v_booked, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('A', 'BOOKED_STOCK_CORRECTION', v_before, v_after, null,
                              format('Booked %s corrected to %s', v_before.qty_reserved, v_booked));
    v_count := v_count + 1;
  end loop;
  return query select * from status_row(0, format('Booked stock corrected on %s stock records.', v_count), v_client);
end $$;

-- Where the movement history of a client's item in a warehouse does not add
-- up to its stock: the difference. None for a client the acting user may not
-- work on, nor of a warehouse his group may not work in.
create or replace function utility_open_balance_gaps(p_client text)
returns table(item_no text, warehouse text, qty numeric)
language sql stable as $$
  select coalesce(s.item_no, t.item_no), coalesce(s.warehouse, t.warehouse), coalesce(s.qty, 0) - coalesce(t.qty, 0)
    from (select x.item_no, x.warehouse, sum(x.qty) as qty from stock x where x.client = p_client
           group by x.item_no, x.warehouse) s
    full join (select x.item_no, x.warehouse, sum(x.qty) as qty from stock_transaction x where x.client = p_client
                group by x.item_no, x.warehouse) t
      on t.item_no = s.item_no and t.warehouse = s.warehouse
   where coalesce(s.qty, 0) <> coalesce(t.qty, 0) and (select client_refusal(clean_key(p_client))) is null
     and coalesce(s.warehouse, t.warehouse) in (select aw from acting_warehouses() aw)
   order by 1, 2
$$;

-- Opening balances of a client's items: where the movement history of an
-- item in a warehouse does not add up to its stock, one opening balance
-- transaction makes up the difference ("Y"; otherwise the gaps are counted).
-- The check and the adjustment cover every warehouse and item of the client:
-- refused to a group limited in either (row_limits_refusal).
create or replace function open_balance_check(p_client text, p_user_id text, p_update text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_count  integer;
begin
  return query select * from refusal_row(utility_tool_refusal('OPEN_BALANCE_ADJUSTMENT'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  return query select * from refusal_row(row_limits_refusal('Opening balances'), v_client);
  if found then return; end if;
  perform 1 from stock s where s.client = v_client order by s.stock_id for update;
  if upper(coalesce(p_update, 'N')) <> 'Y' then
    select count(*) into v_count from utility_open_balance_gaps(v_client);
    return query select * from status_row(0, format('%s %s from the stock.', count_text(v_count, 'opening balance'), case when v_count = 1 then 'differs' else 'differ' end), v_client);
    return;
  end if;
  insert into stock_transaction (trans_type, client, item_no, warehouse, qty, doc_no, created_by)
  select 'OPENING', v_client, g.item_no, g.warehouse, g.qty, 'OPEN_BALANCE_ADJUSTMENT', acting_user()
    from utility_open_balance_gaps(v_client) g;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, format('Opening balances adjusted: %s.', count_text(v_count, 'item')), v_client);
end $$;

-- Releases a client's orders from the despatch loads, not yet on a delivery
-- order, that were made on or before the date.
create or replace function force_clear_despatch(p_client text, p_upto date, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_count  integer;
begin
  return query select * from refusal_row(utility_tool_refusal('CLR_DESPATCH'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  if p_upto is null then
    return query select * from status_row(-1, 'Error! Delivery date is required.'); return;
  end if;
  v_count := despatch_load_release(null, v_client, p_upto);
  return query select * from status_row(0, count_text(v_count, 'order') || ' released from the despatch loads.', v_client);
end $$;

-- A sales order's consignment number (blank clears it).
create or replace function sales_order_consignment_no_update(p_client text, p_order_no text, p_consignment text,
                                                             p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_order  text := clean_key(p_order_no);
begin
  return query select * from refusal_row(utility_tool_refusal('SO_CONNOTE'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  update sales_order_master m set consignment_no = clean_text(p_consignment), updated_by = acting_user(),
         updated_at = now()
   where m.client = v_client and m.order_no = v_order;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_order, '')); return;
  end if;
  return query select * from status_row(0, 'Consignment number updated.', v_order);
end $$;

-- Removes a customer's ownership from the client's stock: the stock records
-- owned by the customer are owned by nobody from now on.
create or replace function delete_stock_ownership(p_client text, p_customer text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_before   stock;
  v_after    stock;
  v_count    integer := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('OWNER_REMOVE'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_customer is null then
    return query select * from status_row(-1, 'Please specify stock owner/customer.'); return;
  end if;
  for v_before in select * from stock s where s.client = v_client and s.customer = v_customer
                   order by s.stock_id for update loop
    update stock s set customer = null, updated_by = acting_user(), updated_at = now()
     where s.stock_id = v_before.stock_id
    returning s.* into v_after;
    perform inventory_journal('U', 'OWNER_REMOVE', v_before, v_after);
    v_count := v_count + 1;
  end loop;
  if v_count = 0 then
    return query select * from status_row(-1, 'No stock of the client is owned by ' || v_customer || '.'); return;
  end if;
  return query select * from status_row(0, format('Stock ownership removed from %s stock records.', v_count),
                                        v_customer);
end $$;

-- An item's packings (client and item), or one packing's row.
create or replace function get_item_uom_dimension(p_client text, p_item text, p_packing text default null)
returns table(item_packing text, item_qty numeric, item_uom text, item_height numeric, item_width numeric,
              item_depth numeric, item_volume numeric, "Item_Weight" numeric)
language sql stable as $$
  select u.packing, u.pkg_qty, u.uom, u.height, u.width, u.depth, u.volume, u.weight
    from product_uom u
   where u.client = clean_key(p_client) and u.item_no = clean_key(p_item)
     and (p_packing is null or u.packing = clean_key(p_packing))
     and client_refusal(clean_key(p_client)) is null
   order by u.seq_no, u.packing
$$;

-- Rewrites one packing of an item: quantity, unit, dimensions and weight; the
-- volume follows from the dimensions. A changed measure is kept for the
-- transactions history correction, as the unit screen keeps it.
create or replace function update_item_uom_dimension(p_client text, p_item text, p_packing text, p_uom text,
                                                     p_qty numeric, p_height numeric, p_width numeric,
                                                     p_depth numeric, p_volume numeric, p_weight numeric,
                                                     p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_item    text := clean_key(p_item);
  v_packing text := clean_key(p_packing);
  v_uom     text := clean_key(p_uom);
  u         product_uom;
begin
  return query select * from refusal_row(utility_tool_refusal('UOM_AMEND'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  select * into u from product_uom x where x.client = v_client and x.item_no = v_item and x.packing = v_packing
     for update;
  if not found then
    return query select * from status_row(-1, 'Invalid Packing.', coalesce(v_item, '') || ' / ' || coalesce(v_packing, ''));
    return;
  end if;
  if v_uom is null or not exists (select 1 from uom x where x.uom = v_uom) then
    return query select * from status_row(-1, 'Invalid unit of measure.', coalesce(v_uom, '')); return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Invalid Quantity provided!'); return;
  end if;
  if (v_packing = v_uom) <> (u.packing = u.uom) or (v_packing = v_uom and p_qty <> 1) then
    return query select * from status_row(-1, 'Pack Qty MUST be 1 for lowest UOM level.', v_packing); return;
  end if;
  if coalesce(p_height, 0) < 0 or coalesce(p_width, 0) < 0 or coalesce(p_depth, 0) < 0 or coalesce(p_weight, 0) < 0 then
    return query select * from status_row(-1, 'Dimensions and weight cannot be negative.', v_packing); return;
  end if;
  if u.pkg_qty <> p_qty or u.uom <> v_uom then
    return query select * from refusal_row(master_uom_in_use(v_client, v_item, v_packing),
                                           'The quantity and unit of a packing in use cannot change');
    if found then return; end if;
  end if;
  insert into product_uom_measure_change (client, item_no, packing, old_height, old_width, old_depth, old_weight,
                                          new_height, new_width, new_depth, new_weight, changed_by)
  select v_client, v_item, v_packing, u.height, u.width, u.depth, u.weight, p_height, p_width, p_depth, p_weight,
         acting_user()
   where (u.height, u.width, u.depth, u.weight) is distinct from (p_height, p_width, p_depth, p_weight);
  update product_uom x set pkg_qty = p_qty, uom = v_uom, height = p_height, width = p_width, depth = p_depth,
         volume = round(coalesce(p_height, 0) * coalesce(p_width, 0) * coalesce(p_depth, 0) / 1000000000, 8),
         weight = p_weight, updated_by = acting_user(), updated_at = now()
   where x.client = v_client and x.item_no = v_item and x.packing = v_packing;
  return query select * from status_row(0, 'UOM configuration updated.', v_packing);
end $$;

-- Gives an item a new lowest unit: the current lowest unit becomes a level of
-- p_qty new units. Refused while the item has stock or a pickface in the
-- current unit (stock is counted in it), and when the new unit is the
-- current one, so a change sent twice changes the item once.
create or replace function item_base_uom_change(p_client text, p_item text, p_new_uom text, p_qty text,
                                                p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_new    text := clean_key(p_new_uom);
  v_qty    numeric;
  v_old    product_uom;
begin
  return query select * from refusal_row(utility_tool_refusal('UOM_AMEND'));
  if found then return; end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  perform 1 from product_master p where p.client = v_client and p.item_no = v_item for update;
  if not found then
    return query select * from status_row(-1, 'Invalid item code.', coalesce(p_item, '')); return;
  end if;
  if v_new is null or not exists (select 1 from uom x where x.uom = v_new) then
    return query select * from status_row(-1, 'New UOM cannot be blank.', coalesce(v_new, '')); return;
  end if;
  if trim(coalesce(p_qty, '')) !~ '^[0-9]+([.][0-9]+)?$' or trim(p_qty)::numeric <= 0 then
    return query select * from status_row(-1, 'Invalid Quantity provided!', coalesce(p_qty, '')); return;
  end if;
  v_qty := trim(p_qty)::numeric;
  select * into v_old from product_uom u
   where u.client = v_client and u.item_no = v_item and u.packing = u.uom
   order by (u.lowest_uom = 'Y') desc, u.seq_no limit 1;
  if not found then
    return query select * from status_row(-1, 'Error! The item has no lowest UOM.', v_item); return;
  end if;
  if v_old.packing = v_new then
    return query select * from status_row(-1, 'Old and New UOM cannot be the same.', v_new); return;
  end if;
  if exists (select 1 from product_uom u where u.client = v_client and u.item_no = v_item and u.packing = v_new) then
    return query select * from status_row(-1, 'Error! The item already has a level ' || v_new || '.', v_item); return;
  end if;
  return query select * from refusal_row(master_uom_in_use(v_client, v_item, v_old.packing),
                                         'Lowest UOM cannot be changed when active');
  if found then return; end if;
  update product_uom u set pkg_qty = v_qty, uom = v_new, lowest_uom = 'N', updated_by = acting_user(), updated_at = now()
   where u.client = v_client and u.item_no = v_item and u.packing = v_old.packing;
  insert into product_uom (client, item_no, packing, pkg_qty, uom, uom_type, seq_no, save_gen, lowest_uom, created_by)
  select v_client, v_item, v_new, 1, v_new, v_old.uom_type,
         (select max(u.seq_no) + 1 from product_uom u where u.client = v_client and u.item_no = v_item),
         v_old.save_gen, 'Y', acting_user();
  return query select * from status_row(0, format('Lowest UOM changed from %s to %s.', v_old.packing, v_new), v_item);
end $$;
