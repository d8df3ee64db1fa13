-- Stock counts: stocktakes and cycle counts. A count freezes each stock
-- record in its scope with the system quantity (stock_count_line); while it
-- is open (WAITING) that stock cannot be moved, adjusted or held. Counts are
-- recorded per line (a found pallet adds one line, never two for the same
-- pallet, item and attributes). Posting applies counted minus system quantity
-- as adjustments journaled under the count's reference, all or nothing; a
-- reversal undoes exactly that posting, once.

-- The answer row with the count reference.
create or replace function inventory_count_answer(p_status integer, p_msg text, p_msg2 text, p_ref text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, stocktake_ref text)
language sql immutable as $$
  select p_status, coalesce(p_msg, ''), coalesce(p_msg2, ''), p_ref
$$;

-- Opens a count header and freezes the listed stock records as its lines.
-- Refuses stock already frozen by another open count, and an empty scope.
-- The approval the procedure p_approval needs is taken last, once nothing
-- else refuses: a count refused for its scope leaves the approval unused.
create or replace function inventory_count_open(p_ref text, p_client text, p_warehouse text, p_kind text,
                                                p_type text, p_blind text, p_stock bigint[],
                                                p_criteria stocktake_master default null,
                                                p_approval text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, stocktake_ref text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_other text;
  v_count integer;
  v_refusal text;
begin
  if coalesce(cardinality(p_stock), 0) = 0 then
    return query select * from inventory_count_answer(-1, 'No stock matches the criteria.', '', null);
    return;
  end if;
  perform 1 from stock s where s.stock_id = any (p_stock) order by s.stock_id for update;
  -- A location range is a pattern, no key: the count holds its warehouse's
  -- row (for share) until it commits, and a location's delete, which locks
  -- that row and then reads the open counts' ranges, waits and sees it.
  if p_criteria.location_from is not null then
    perform 1 from warehouse w where w.warehouse = p_warehouse for share;
  end if;
  select f.stocktake_ref into v_other from stock_frozen f where f.stock_id = any (p_stock) limit 1;
  if v_other is not null then
    return query select * from inventory_count_answer(-1, 'Error! Stock in scope is already being counted.',
                                                      'Stock count ' || v_other, null);
    return;
  end if;
  v_refusal := case when p_approval is not null then approval_refusal(p_approval) end;
  if v_refusal is not null then
    return query select * from inventory_count_answer(-1, v_refusal, '', null);
    return;
  end if;
  insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, blind_flag, item_no,
                                product_group, category, abc_class, abc_value, zone_code, location_from, grade,
                                item_count, created_by)
  values (p_ref, p_client, p_warehouse, p_kind, p_type, case when upper(trim(coalesce(p_blind, ''))) in ('Y', '1')
                                                              then 'Y' else 'N' end,
          p_criteria.item_no, p_criteria.product_group, p_criteria.category, p_criteria.abc_class,
          p_criteria.abc_value, p_criteria.zone_code, p_criteria.location_from, p_criteria.grade,
          p_criteria.item_count, acting_user());
  insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, aisle, pallet_no, client, item_no, uom,
                                grade, lot_no, batch_no, expiry_date, production_date, item_size, item_color,
                                item_class, customer, system_qty)
  select p_ref, s.stock_id, s.warehouse, s.location, l.aisle, s.pallet_no, s.client, s.item_no, s.packing, s.grade,
         s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.item_size, s.item_color, s.item_class,
         s.customer, s.qty
    from stock s left join location l on l.warehouse = s.warehouse and l.location = s.location
   where s.stock_id = any (p_stock)
   order by s.warehouse, s.location, s.pallet_no, s.stock_id;
  get diagnostics v_count = row_count;
  return query select * from inventory_count_answer(0, 'Stock count ' || p_ref || ' initialised.',
                                                    count_text(v_count, 'stock record') || ' frozen for counting.', p_ref);
end $$;

-- A new count reference, or the typed one when it is free.
create or replace function inventory_count_reference(p_ref text, p_warehouse text, p_kind text,
                                                     out p_new_ref text, out p_refusal text)
language plpgsql as $$
begin
  p_new_ref := clean_key(p_ref);
  if p_new_ref is not null then
    -- A reference of a client the user may not work on is refused as that
    -- client's, before it is named.
    select coalesce(client_refusal(m.client),
                    'Error! Stock count reference ' || p_new_ref || ' already exists.')
      into p_refusal from stocktake_master m where m.stocktake_ref = p_new_ref;
    return;
  end if;
  p_new_ref := pickers_next_number(pickers_series(p_warehouse), p_kind);
  if exists (select 1 from stocktake_master m where m.stocktake_ref = p_new_ref) then
    p_refusal := 'Error! Stock count reference ' || p_new_ref || ' already exists.';
  end if;
end $$;

-- A stocktake of the client's stock in a warehouse by product criteria
-- (item, product group, category, ABC classes, grade) and location criteria
-- (zone, location pattern such as A% or A_01%); blank criteria take all.
create or replace function create_stocktake2(p_client text, p_ref text, p_item text, p_group text, p_category text,
                                             p_abc_class text, p_abc_value text, p_warehouse text, p_zone text,
                                             p_location text, p_user_id text, p_grade text, p_blind text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, stocktake_ref text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := client_refusal(p_client, 'mnuStockTakeInit');
  v_ref text;
  v_stock bigint[];
  c stocktake_master;
begin
  if v_refusal is not null then
    return query select * from inventory_count_answer(-1, v_refusal, '', null);
    return;
  end if;
  if not exists (select 1 from warehouse w where w.warehouse = clean_key(p_warehouse)) then
    return query select * from inventory_count_answer(-1, 'Error! Invalid warehouse.', coalesce(p_warehouse, ''), null);
    return;
  end if;
  select r.p_new_ref, r.p_refusal into v_ref, v_refusal
    from inventory_count_reference(p_ref, clean_key(p_warehouse), 'STOCKTAKE') r;
  if v_refusal is not null then
    return query select * from inventory_count_answer(-1, v_refusal, '', null);
    return;
  end if;
  c.item_no := clean_key(p_item);
  c.product_group := clean_text(p_group);
  c.category := clean_text(p_category);
  c.abc_class := clean_text(p_abc_class);
  c.abc_value := clean_text(p_abc_value);
  c.zone_code := clean_key(p_zone);
  c.location_from := clean_key(p_location);
  c.grade := clean_key(p_grade);
  select array_agg(s.stock_id order by s.stock_id) into v_stock
    from stock s
    join product_master p on p.client = s.client and p.item_no = s.item_no
    left join location l on l.warehouse = s.warehouse and l.location = s.location
   where s.client = p_client and s.warehouse = clean_key(p_warehouse) and s.qty > 0
     and (c.item_no is null or s.item_no = c.item_no)
     and (c.product_group is null or p.product_group = c.product_group)
     and (c.category is null or p.category = c.category)
     and (c.abc_class is null or p.abc_classification = c.abc_class)
     and (c.abc_value is null or p.abc_value = c.abc_value)
     and (c.grade is null or s.grade = c.grade)
     and (c.zone_code is null or l.zone = c.zone_code)
     and (c.location_from is null or s.location like c.location_from);
  return query select * from inventory_count_open(v_ref, p_client, clean_key(p_warehouse), 'STOCKTAKE',
    case when coalesce(c.item_no, c.product_group, c.category, c.abc_class, c.abc_value, c.grade) is null
              and coalesce(c.zone_code, c.location_from) is not null then 'LOCATION' else 'PRODUCT' end,
    p_blind, v_stock, c, 'create_stocktake2');
end $$;

-- A stocktake of a number of the client's items chosen at random (items with
-- stock), all their stock.
create or replace function create_stocktake_random(p_client text, p_number text, p_user_id text, p_blind text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, stocktake_ref text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := client_refusal(p_client, 'mnuStockTakeInit');
  v_number integer;
  v_ref text;
  v_warehouse text;
  v_stock bigint[];
  c stocktake_master;
begin
  if v_refusal is not null then
    return query select * from inventory_count_answer(-1, v_refusal, '', null);
    return;
  end if;
  if coalesce(trim(p_number), '') !~ '^[0-9]{1,6}$' or trim(p_number)::integer <= 0 then
    return query select * from inventory_count_answer(-1, 'Error! Invalid number of items.', coalesce(p_number, ''), null);
    return;
  end if;
  v_number := trim(p_number)::integer;
  select s.warehouse into v_warehouse from stock s where s.client = p_client and s.qty > 0
   group by s.warehouse order by count(*) desc, s.warehouse limit 1;
  select r.p_new_ref, r.p_refusal into v_ref, v_refusal from inventory_count_reference(null, v_warehouse, 'STOCKTAKE') r;
  if v_refusal is not null then
    return query select * from inventory_count_answer(-1, v_refusal, '', null);
    return;
  end if;
  select array_agg(s.stock_id order by s.stock_id) into v_stock
    from stock s
   where s.client = p_client and s.warehouse = v_warehouse and s.qty > 0
     and s.item_no in (select i.item_no from (select distinct s2.item_no from stock s2
                                               where s2.client = p_client and s2.warehouse = v_warehouse
                                                 and s2.qty > 0) i
                        order by random() limit v_number);
  c.item_count := v_number;
  return query select * from inventory_count_open(v_ref, p_client, v_warehouse, 'STOCKTAKE', 'RANDOM', p_blind,
                                                  v_stock, c, 'create_stocktake_random');
end $$;

-- The client's counts in a status, oldest first (plpgsql: the plan is kept
-- for the session); only those of the warehouses open to the acting user's
-- group, as in the count look-up below.
create or replace function stocktake_ref_get(p_client text, p_status text)
returns table(stocktake_ref text, count_type text, "Warehouse" text)
language plpgsql stable as $$
begin
  return query
    select m.stocktake_ref, m.count_type, m.warehouse from stocktake_master m
     where inventory_count_client_is(m.client, p_client) and m.status = upper(trim(p_status))
       and (select inventory_count_client_refusal(clean_key(p_client))) is null
       and (m.warehouse is null or m.warehouse in (select aw from acting_warehouses() aw))
     order by m.created_at, m.stocktake_ref;
end $$;

-- The count look-up: the client's counts of a kind (STOCKTAKE or CYCLECOUNT)
-- in the warehouses the user's group may work in (or in none).
create or replace function stock_count_ref_get(p_client text, p_count_type text)
returns table(stocktake_ref text, "Client" text, stocktake_date date, "Status" text)
language sql stable as $$
  select m.stocktake_ref, m.client, m.stocktake_date, m.status from stocktake_master m
   where inventory_count_client_is(m.client, p_client) and m.count_kind = upper(trim(p_count_type))
     and (select inventory_count_client_refusal(clean_key(p_client))) is null
     and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
   order by m.created_at desc, m.stocktake_ref
$$;

-- A count's criteria and flags.
create or replace function stocktake_master_get(p_client text, p_ref text)
returns table("Warehouse" text, zone_code text, location_from text, "Item_No" text, product_group text,
              "Category" text, abc_class text, abc_value text, grade text, blind_flag text, "Status" text,
              count_type text, stocktake_date date)
language sql stable as $$
  select m.warehouse, m.zone_code, m.location_from, m.item_no, m.product_group, m.category, m.abc_class,
         m.abc_value, m.grade, m.blind_flag, m.status, m.count_type, m.stocktake_date
    from stocktake_master m where inventory_count_client_is(m.client, p_client) and m.stocktake_ref = p_ref
     and (select inventory_count_client_refusal(clean_key(p_client))) is null
$$;

-- Whether a line shows a variance: counted, and not what the system holds.
create or replace function inventory_count_line_varies(l stock_count_line)
returns boolean
language sql immutable as $$
  select l.count_qty is not null and l.count_qty <> l.system_qty
$$;

-- The aisles of a count (grid STOCK_COUNT_AISLE) or the locations of an
-- aisle (STOCK_COUNT_LOC), with their line counts. The client is checked
-- once. The arguments are cleaned once and the query is planned for their
-- values on each call (execute ... using, the values passed as values): the
-- plan kept for the session, made for no value in particular, sorted all of
-- the count's lines to group them where a plan for the values hashes them.
-- An aisle's locations compare the aisle as stored, so that the count's
-- index finds them (a line without an aisle belongs to the blank one).
create or replace function stock_count_whse_location_get(p_grid text, p_client text, p_ref text, p_warehouse text,
                                                         p_aisle text default null, p_variance text default 'N')
returns table(code text, lines bigint, counted bigint)
language plpgsql stable as $$
declare
  v_aisles    boolean := coalesce(upper(p_grid), '') = 'STOCK_COUNT_AISLE';
  v_warehouse text := clean_key(p_warehouse);
  v_aisle     text := coalesce(trim(p_aisle), '');
  v_variance  boolean := coalesce(upper(p_variance), 'N') = 'Y';
begin
  if inventory_count_client_refusal(p_client) is not null then
    return;
  end if;
  return query execute $q$
    select case when $5 then coalesce(l.aisle, '') else l.location end, count(*), count(l.count_qty)
      from stock_count_line l join stocktake_master m on m.stocktake_ref = l.stocktake_ref
     where inventory_count_client_is(m.client, $1) and m.stocktake_ref = $2
       and ($3 is null or l.warehouse = $3)
       and ($5 or l.aisle = $4 or ($4 = '' and l.aisle is null))
       and (not $6 or inventory_count_line_varies(l))
     group by 1 order by 1 $q$
  using p_client, p_ref, v_warehouse, v_aisle, v_aisles, v_variance;
end $$;

-- The count lines of a location, or one line by its number, of a count of
-- the client (checked: a client the acting user may not work on reads
-- nothing). Each read goes by an index, the line by its number and a
-- location's lines by stock_count_line_location_idx, so it costs the same in
-- a count of any size (the condition is chosen here, the values passed).
create or replace function get_stock_count(p_client text, p_ref text, p_warehouse text, p_location text,
                                           p_variance text default 'N', p_rec_num numeric default null)
returns table("Pallet" text, "Item_No" text, "Description" text, "UOM" text, "Grade" text, system_qty numeric,
              count_qty numeric, variance numeric, lot text, batch text, "Expiry" date, "Production_Date" date,
              "Item_Size" text, "Item_Color" text, "Item_Class" text, "Owner" text, "Remark" text, count_no integer,
              "Location" text, "Client" text, "Rec_Num" bigint)
language plpgsql stable as $$
declare
  v_location text := clean_key(p_location);
begin
  if inventory_count_client_refusal(p_client) is not null or p_rec_num <> trunc(p_rec_num) then
    return;
  end if;
  return query execute format($q$
    select pallet_shown(l.pallet_no), l.item_no, p.description, l.uom, l.grade, l.system_qty, l.count_qty,
           case when l.count_qty is null then null else l.count_qty - l.system_qty end,
           l.lot_no, l.batch_no, l.expiry_date, l.production_date, l.item_size, l.item_color, l.item_class,
           l.customer, l.remark, l.count_no, l.location, m.client, l.rec_num
      from stock_count_line l
      join stocktake_master m on m.stocktake_ref = l.stocktake_ref
      left join product_master p on p.client = l.client and p.item_no = l.item_no
     where inventory_count_client_is(m.client, $1) and m.stocktake_ref = $2 and l.stocktake_ref = $2 and %s
     order by l.pallet_no, l.item_no, l.rec_num $q$,
    case when p_rec_num is not null then 'l.rec_num = $3'
         else format('%s and ($4 is null or l.warehouse = $4) and (not $5 or inventory_count_line_varies(l))',
                     case when v_location is null then 'l.location is null' else 'l.location = $6' end) end)
  using p_client, p_ref, p_rec_num::bigint, clean_key(p_warehouse), coalesce(upper(p_variance), 'N') = 'Y',
        v_location;
end $$;

-- The client of a line found on a count of every client's stock: the client
-- whose stock of the item the count holds on the pallet, else whose stock of
-- the item is on the pallet, else the only client that keeps the item. Null
-- when none or several do (p_clients names them).
create or replace function inventory_count_found_client(p_ref text, p_pallet text, p_item text,
                                                        out p_client text, out p_clients text)
language plpgsql stable as $$
declare
  v_pallets text[] := array[pallet_stored(clean_key(p_pallet)), clean_key(p_pallet)];
  v_item text := clean_key(p_item);
begin
  select string_agg(distinct l.client, ', ' order by l.client) into p_clients from stock_count_line l
   where l.stocktake_ref = p_ref and l.pallet_no = any (v_pallets) and l.item_no = v_item;
  if p_clients is null then
    select string_agg(distinct s.client, ', ' order by s.client) into p_clients from stock s
     where s.pallet_no = any (v_pallets) and s.item_no = v_item;
  end if;
  if p_clients is null then
    select string_agg(p.client, ', ' order by p.client) into p_clients from product_master p
     where p.item_no = v_item;
  end if;
  if p_clients is not null and strpos(p_clients, ', ') = 0 then
    p_client := p_clients;
  end if;
end $$;

-- The pallet a count line names: the pallet as typed (or as the count's
-- lines show it) is the ID without its suffix; an ID sent whole is still
-- taken when no pallet is known by it as typed. A pallet new to the
-- warehouse is stored with its suffix. Null when blank.
create or replace function pallet_counted(p_pallet text)
returns text
language sql stable as $$
  select case when clean_key(p_pallet) is null then null
              when exists (select 1 from pallet t where t.pallet_no = pallet_stored(p_pallet))
                   or not exists (select 1 from pallet t where t.pallet_no = clean_key(p_pallet))
                then pallet_stored(p_pallet)
              else clean_key(p_pallet) end
$$;

-- Records a counted quantity: on the line named by its number, else on the
-- line of the same pallet, item and attributes in the location, else on a
-- new (found) line. A count is a quantity, never added to an earlier one.
-- The answer names the line counted, so that the screen shows it again.
-- A count of every client's stock is counted only by a user who may work on
-- every client; a line found on it belongs to the client of its item
-- (inventory_count_found_client).
create or replace function update_stock_count(
  p_ref text, p_rec_num numeric, p_count_type text, p_warehouse text, p_location text, p_count_no numeric,
  p_pallet text, p_client text, p_item text, p_uom text, p_system_qty numeric, p_count_qty numeric,
  p_variance numeric, p_grade text, p_lot text, p_batch text, p_expiry date, p_prod_date date, p_size text,
  p_color text, p_class text, p_owner text, p_user_id text, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Rec_Num" bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_every boolean := inventory_count_every_client(p_client);
  v_refusal text := inventory_count_client_refusal(p_client, 'mnuStockCountEntry');
  v_client text := case when not v_every then p_client end;
  v_found record;
  v_master stocktake_master%rowtype;
  v_line stock_count_line%rowtype;
  v_pallet text;
  v_location text := clean_key(p_location);
  v_warehouse text;
  v_grade text;
  v_grades integer;
begin
  return query select r.*, null::bigint from refusal_row(v_refusal) r;
  if found then return; end if;
  -- A count of one client: the quantity is checked at once by the item as
  -- sent; on a count of every client once the line's client is known.
  if not v_every then
    return query select r.*, null::bigint from refusal_row(quantity_refusal(p_client, p_item, p_count_qty, p_uom)) r;
    if found then return; end if;
  end if;
  select * into v_master from stocktake_master m
   where m.stocktake_ref = p_ref and inventory_count_client_is(m.client, p_client) for update;
  if not found then
    return query select r.*, null::bigint from status_row(-1, 'Error! Stock count not found.', coalesce(p_ref, '')) r;
    return;
  end if;
  if v_master.status <> 'WAITING' then
    return query select r.*, null::bigint from status_row(-1, 'Error! Stock count is not open for counting.',
                                          p_ref || ' ' || v_master.status) r;
    return;
  end if;
  if p_count_qty is null then
    return query select r.*, null::bigint from status_row(-1, 'Error! Please specify the count quantity.') r;
    return;
  end if;
  if p_count_qty < 0 then
    return query select r.*, null::bigint from status_row(-1, 'Error! Count quantity cannot be negative.', p_count_qty::text) r;
    return;
  end if;

  if p_rec_num is not null then
    if v_every then
      select * into v_line from stock_count_line l where l.rec_num = p_rec_num and l.stocktake_ref = p_ref;
      if found then
        return query select r.*, null::bigint
                       from refusal_row(quantity_refusal(v_line.client, v_line.item_no, p_count_qty,
                                                         coalesce(clean_key(p_uom), v_line.uom))) r;
        if found then return; end if;
      end if;
    end if;
    update stock_count_line l set count_qty = p_count_qty, count_no = l.count_no + 1,
                                  remark = coalesce(clean_text(p_remark), l.remark),
                                  counted_by = acting_user(), counted_at = now()
     where l.rec_num = p_rec_num and l.stocktake_ref = p_ref;
    if not found then
      return query select r.*, null::bigint from status_row(-1, 'Error! Count line not found.', p_rec_num::text) r;
      return;
    end if;
    return query select r.*, p_rec_num::bigint from status_row(0, 'Count updated.') r;
    return;
  end if;

  v_warehouse := coalesce(clean_key(p_warehouse), v_master.warehouse);
  if v_location is null
     or not exists (select 1 from location l where l.warehouse = v_warehouse and l.location = v_location) then
    return query select r.*, null::bigint from status_row(-1, 'Error! Invalid Location!', coalesce(p_location, '')) r;
    return;
  end if;
  if v_every then
    v_found := inventory_count_found_client(p_ref, p_pallet, p_item);
    v_client := v_found.p_client;
    if v_client is null and v_found.p_clients is not null then
      return query select r.*, null::bigint
                     from status_row(-1, 'Error! Item ' || clean_key(p_item) || ' is kept by several clients; '
                                         || 'the pallet does not tell whose stock was counted.', v_found.p_clients) r;
      return;
    end if;
  end if;
  if not exists (select 1 from product_master p where p.client = v_client and p.item_no = clean_key(p_item)) then
    return query select r.*, null::bigint from status_row(-1, 'Error! Invalid product.', coalesce(p_item, '')) r;
    return;
  end if;
  if v_every then
    return query select r.*, null::bigint from refusal_row(quantity_refusal(v_client, p_item, p_count_qty, p_uom)) r;
    if found then return; end if;
  end if;
  -- a unit given is one of the unit master (a key of the line keeps it)
  if clean_key(p_uom) is not null and not exists (select 1 from uom u where u.uom = clean_key(p_uom)) then
    return query select r.*, null::bigint from status_row(-1, 'Error! Invalid Unit of Measure.', clean_key(p_uom)) r;
    return;
  end if;
  v_pallet := pallet_counted(p_pallet);
  if v_pallet is null then
    return query select r.*, null::bigint from status_row(-1, 'Error! Invalid Pallet ID') r;
    return;
  end if;
  v_grade := clean_key(p_grade);
  if v_grade is not null
     and not exists (select 1 from parameter g where g.param_group = 'GRADE' and g.param_code = v_grade) then
    return query select r.*, null::bigint from status_row(-1, 'Error! Invalid grade.', p_grade) r;
    return;
  end if;
  -- No grade chosen: the grade of the stock the count holds for this pallet
  -- and item in the location, when it holds one; never a grade of its own.
  if v_grade is null then
    select min(l.grade), count(distinct l.grade) into v_grade, v_grades from stock_count_line l
     where l.stocktake_ref = p_ref and l.warehouse = v_warehouse and l.location is not distinct from v_location
       and l.pallet_no is not distinct from v_pallet and l.item_no = clean_key(p_item) and l.client = v_client
       and l.grade is not null;
    if v_grades <> 1 then
      return query select r.*, null::bigint
                     from status_row(-1, 'Error! Invalid grade.', 'Choose the grade of the stock counted.') r;
      return;
    end if;
  end if;
  select * into v_line from stock_count_line l
   where l.stocktake_ref = p_ref and l.warehouse = v_warehouse and l.location is not distinct from v_location
     and l.pallet_no is not distinct from v_pallet and l.item_no = clean_key(p_item) and l.client = v_client
     and l.grade is not distinct from v_grade and l.lot_no is not distinct from clean_text(p_lot)
     and l.batch_no is not distinct from clean_text(p_batch) and l.expiry_date is not distinct from p_expiry
     and l.production_date is not distinct from p_prod_date and l.item_size is not distinct from clean_text(p_size)
     and l.item_color is not distinct from clean_text(p_color)
     and l.item_class is not distinct from clean_text(p_class) and l.customer is not distinct from clean_text(p_owner)
   order by l.rec_num limit 1
   for update;
  if found then
    update stock_count_line l set count_qty = p_count_qty, count_no = l.count_no + 1,
                                  remark = coalesce(clean_text(p_remark), l.remark),
                                  counted_by = acting_user(), counted_at = now()
     where l.rec_num = v_line.rec_num;
    return query select r.*, v_line.rec_num from status_row(0, 'Count updated.', 'Line ' || v_line.rec_num) r;
    return;
  end if;
  insert into stock_count_line (stocktake_ref, found, warehouse, location, aisle, pallet_no, client, item_no, uom,
                                grade, lot_no, batch_no, expiry_date, production_date, item_size, item_color,
                                item_class, customer, system_qty, count_qty, count_no, remark, counted_by, counted_at)
  values (p_ref, true, v_warehouse, v_location,
          (select l.aisle from location l where l.warehouse = v_warehouse and l.location = v_location),
          v_pallet, v_client, clean_key(p_item), clean_key(p_uom), v_grade, clean_text(p_lot),
          clean_text(p_batch), p_expiry, p_prod_date, clean_text(p_size), clean_text(p_color), clean_text(p_class),
          clean_text(p_owner), 0, p_count_qty, 1, clean_text(p_remark), acting_user(), now())
  returning * into v_line;
  return query select r.*, v_line.rec_num from status_row(0, 'Count line added.', 'Line ' || v_line.rec_num) r;
end $$;

-- Locks an open count of the client for a closing action (the lock lasts
-- until the caller's transaction ends); the refusal when there is none.
create or replace function inventory_count_close_refusal(p_client text, p_ref text, p_option text)
returns text
language plpgsql as $$
declare
  v_refusal text := inventory_count_client_refusal(p_client, p_option);
  v_status text;
begin
  if v_refusal is not null then
    return v_refusal;
  end if;
  if clean_key(p_ref) is null then
    return 'No Stock Count Reference selected';
  end if;
  -- a count of a warehouse (or items) outside the group's limits, before
  -- anything of it is said
  v_refusal := key_access_refusal('STOCKTAKE', clean_key(p_ref));
  if v_refusal is not null then
    return v_refusal;
  end if;
  select m.status into v_status from stocktake_master m
   where m.stocktake_ref = clean_key(p_ref) and inventory_count_client_is(m.client, p_client) for update;
  if not found then
    return 'Error! Stock count not found.';
  elsif v_status <> 'WAITING' then
    return 'Error! Stock count ' || clean_key(p_ref) || ' is ' || v_status || '.';
  end if;
  return null;
end $$;

-- Closes a count and posts its variances: for every counted line the counted
-- minus the system quantity goes to its stock record (a found line makes a
-- record on its pallet), journaled as adjustments under the count's
-- reference. Nothing is posted when any line cannot be. Without JIT: the
-- planner takes most of a count's lines for varying, and at 50,000 lines
-- compiling the posting's statements took longer than running them.
create or replace function update_stock_variance(p_client text, p_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql set jit = off as $$
#variable_conflict use_column
declare
  v_master stocktake_master;
  v_refusal text;
  v_line stock_count_line%rowtype;
  v_before stock;
  v_after stock;
  v_diff numeric;
  v_posted integer := 0;
  v_location text;
  v_failed text;
  v_user text := acting_user();
begin
  v_refusal := inventory_count_close_refusal(p_client, p_ref, 'mnuStockTakeInit');
  return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
  if found then return; end if;
  select * into v_master from stocktake_master m where m.stocktake_ref = clean_key(p_ref);
  -- The approval is taken inside the block: a posting refused below gives it
  -- back with everything else, for the corrected count's posting.
  begin
    v_refusal := approval_refusal('update_stock_variance');
    return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
    if found then return; end if;
    -- Closed first: the freeze on the count's stock ends with it.
    update stocktake_master m set status = 'POSTED', closed_by = acting_user(), closed_at = now()
     where m.stocktake_ref = v_master.stocktake_ref;
    -- Every record of the count locked, in stock_id order, each found by its
    -- key (as a join of the count's lines, the whole stock table was read,
    -- hashed and sorted): a move of a counted record waits for the posting.
    perform 1 from stock s
     where s.stock_id = any (array(select l.stock_id from stock_count_line l
                                    where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null))
     order by s.stock_id for update;
    -- Counted records: all or none, in one statement each.
    select format('Pallet %s item %s: %s counted, %s allocated.', pallet_shown(l.pallet_no), l.item_no, l.count_qty,
                  coalesce(s.qty_reserved, 0))
      into v_failed
      from stock_count_line l left join stock s on s.stock_id = l.stock_id
     where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l)
       and (s.stock_id is null or s.qty + l.count_qty - l.system_qty < s.qty_reserved)
     order by l.rec_num limit 1;
    if v_failed is not null then
      raise exception using errcode = 'P0098';
    end if;
    -- The varying records read and written by their keys, the record before
    -- the change coming with it from the update: as joins, the planner
    -- (which takes most lines for varying) hashed or walked the whole stock
    -- table twice.
    with counted as materialized (
      select l.stock_id, l.count_qty - l.system_qty as diff, b.rec
        from stock_count_line l
        cross join lateral (select s as rec from stock s where s.stock_id = l.stock_id offset 0) b
       where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l)),
    changed as (
      update stock s set qty = s.qty + c.diff, updated_by = v_user, updated_at = now()
        from counted c
       where s.stock_id = any (array(select k.stock_id from counted k)) and c.stock_id = s.stock_id
      returning c.rec as b, s as a)
    select inventory_journal_changes('A', v_master.stocktake_ref,
             coalesce(array_agg(row(y.b, y.a, 'STOCKTAKE', 'Count variance ' || ((y.a).qty - (y.b).qty),
                                    null)::stock_change order by (y.b).stock_id), '{}'))
      into v_posted
      from changed y;
    update stock_count_line l set posted_stock_id = l.stock_id, posted_qty = l.count_qty - l.system_qty
     where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is not null and inventory_count_line_varies(l);

    -- Found lines make records on their pallets.
    for v_line in select * from stock_count_line l
                   where l.stocktake_ref = v_master.stocktake_ref and l.stock_id is null
                     and inventory_count_line_varies(l)
                   order by l.rec_num for update loop
      v_diff := v_line.count_qty - v_line.system_qty;
      v_location := v_line.location;
      select d.p_refusal into v_refusal
        from inventory_dest_pallet(v_line.pallet_no, v_line.client, v_line.warehouse, v_location) d;
      if v_refusal is not null then
        v_failed := format('Pallet %s: %s', pallet_shown(v_line.pallet_no), v_refusal);
        raise exception using errcode = 'P0098';
      end if;
      insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                         production_date, item_size, item_color, item_class, customer, packing, qty, stock_status,
                         created_by)
      values (v_line.warehouse, v_line.location, v_line.pallet_no, v_line.client, v_line.item_no, v_line.grade,
              v_line.lot_no, v_line.batch_no, v_line.expiry_date, v_line.production_date, v_line.item_size,
              v_line.item_color, v_line.item_class, v_line.customer, v_line.uom, v_diff, 'AVAIL', acting_user())
      returning * into v_after;
      perform inventory_journal('A', v_master.stocktake_ref, null::stock, v_after, 'STOCKTAKE',
                                'Count variance ' || v_diff);
      update stock_count_line l set posted_stock_id = v_after.stock_id, posted_qty = v_diff
       where l.rec_num = v_line.rec_num;
      v_posted := v_posted + 1;
    end loop;
  exception when sqlstate 'P0098' then
    return query select * from status_row(-1, 'Error! Stock count variances cannot be posted.', v_failed);
    return;
  end;
  return query select * from status_row(0, 'Stock count ' || v_master.stocktake_ref || ' closed and posted.',
                                        count_text(v_posted, 'variance') || ' posted.');
end $$;

-- Ends an open count of the client without posting, as CLOSED or CANCELLED
-- (a cancelled count also leaves its cycle plan entries free), under the
-- approval that the procedure p_proc needs; answers the refusal, or null when
-- the count was ended. Nothing changes on a refusal.
create or replace function inventory_count_end(p_client text, p_ref text, p_status text, p_proc text)
returns text
language plpgsql as $$
declare
  v_refusal text := coalesce(inventory_count_close_refusal(p_client, p_ref, 'mnuStockTakeInit'),
                             approval_refusal(p_proc));
  v_ref text := clean_key(p_ref);
begin
  if v_refusal is not null then
    return v_refusal;
  end if;
  update stocktake_master m set status = p_status, closed_by = acting_user(), closed_at = now()
   where m.stocktake_ref = v_ref;
  if p_status = 'CANCELLED' then
    update cycle_count_plan p set count_ref = null where p.count_ref = v_ref;
  end if;
  return null;
end $$;

-- Closes a count without posting: the stock stays as it is.
create or replace function stock_count_close_no_post(p_client text, p_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text;
begin
  v_refusal := inventory_count_end(p_client, p_ref, 'CLOSED', 'stock_count_close_no_post');
  return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
  if found then return; end if;
  return query select * from status_row(0, 'Stock count ' || clean_key(p_ref) || ' closed without posting.');
end $$;

-- Cancels an open count; its stock is free again.
create or replace function cancel_stocktake(p_client text, p_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text;
begin
  v_refusal := inventory_count_end(p_client, p_ref, 'CANCELLED', 'cancel_stocktake');
  return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
  if found then return; end if;
  return query select * from status_row(0, 'Stock count ' || clean_key(p_ref) || ' cancelled.');
end $$;

-- Undoes a count's posting exactly, once: every posted variance is taken
-- back from the record it went to. Refused as a whole when a record no
-- longer holds what the reversal takes back (stock moved or allocated since).
create or replace function stocktake_posting_reverse(p_user_id text, p_client text, p_ref text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := inventory_count_client_refusal(p_client, 'mnuStockTakeInit');
  v_master stocktake_master%rowtype;
  v_line stock_count_line%rowtype;
  v_before stock;
  v_after stock;
  v_count integer := 0;
  v_failed text;
  v_user text := acting_user();
begin
  return query select * from refusal_row(v_refusal);
  if found then return; end if;
  if clean_key(p_ref) is null then
    return query select * from status_row(-1, 'No Stock Count Reference selected');
    return;
  end if;
  select * into v_master from stocktake_master m
   where m.stocktake_ref = clean_key(p_ref) and inventory_count_client_is(m.client, p_client)
     for update;
  if not found then
    return query select * from status_row(-1, 'Error! Stock count not found.', p_ref);
    return;
  end if;
  if v_master.status <> 'POSTED' then
    return query select * from status_row(-1, 'Error! Stock count ' || v_master.stocktake_ref
                                              || ' has no posting to reverse.', v_master.status);
    return;
  end if;
  -- Taken inside the block: a reversal refused below leaves the approval unused.
  begin
    return query select * from refusal_row(approval_refusal('stocktake_posting_reverse'),
                                           v_master.stocktake_ref);
    if found then return; end if;
    perform 1 from stock s where s.stock_id in (select l.posted_stock_id from stock_count_line l
                                                  where l.stocktake_ref = v_master.stocktake_ref)
     order by s.stock_id for update;
    select format('Pallet %s item %s has changed since the posting.', pallet_shown(l.pallet_no), l.item_no)
      into v_failed
      from stock_count_line l left join stock s on s.stock_id = l.posted_stock_id
     where l.stocktake_ref = v_master.stocktake_ref and coalesce(l.posted_qty, 0) <> 0
       and (s.stock_id is null or s.qty - l.posted_qty < s.qty_reserved
            or exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id))
     order by l.rec_num limit 1;
    if v_failed is not null then
      raise exception using errcode = 'P0098';
    end if;
    with posted as (
      select l.posted_stock_id as stock_id, l.posted_qty from stock_count_line l
       where l.stocktake_ref = v_master.stocktake_ref and coalesce(l.posted_qty, 0) <> 0),
    before as (
      select s as b from stock s join posted p on p.stock_id = s.stock_id),
    changed as (
      update stock s set qty = s.qty - p.posted_qty, updated_by = v_user, updated_at = now()
        from posted p where p.stock_id = s.stock_id
      returning s as a)
    select inventory_journal_changes('A', v_master.stocktake_ref,
             coalesce(array_agg(row(x.b, y.a, 'STOCKTAKE REVERSAL',
                                    'Reversal of count variance ' || ((x.b).qty - (y.a).qty), null)::stock_change
                                order by (x.b).stock_id), '{}'))
      into v_count
      from before x join changed y on (y.a).stock_id = (x.b).stock_id;
  exception when sqlstate 'P0098' then
    return query select * from status_row(-1, 'Error! Stocktake posting cannot be reversed.', v_failed);
    return;
  end;
  update stocktake_master m set status = 'REVERSED', reversed_by = acting_user(), reversed_at = now()
   where m.stocktake_ref = v_master.stocktake_ref;
  return query select * from status_row(0, 'Stocktake posting ' || v_master.stocktake_ref || ' reversed.',
                                        count_text(v_count, 'variance') || ' reversed.');
end $$;

-- Keeps an open count's blind flag.
create or replace function stocktake_blind_count_update(p_user_id text, p_client text, p_ref text, p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_master stocktake_master;
  v_refusal text;
begin
  v_refusal := inventory_count_close_refusal(p_client, p_ref, 'mnuStockTakeInit');
  return query select * from refusal_row(v_refusal, coalesce(p_ref, ''));
  if found then return; end if;
  select * into v_master from stocktake_master m where m.stocktake_ref = clean_key(p_ref);
  if upper(trim(coalesce(p_flag, ''))) not in ('Y', 'N') then
    return query select * from status_row(-1, 'Error! Invalid blind count flag.', coalesce(p_flag, ''));
    return;
  end if;
  update stocktake_master m set blind_flag = upper(trim(p_flag)) where m.stocktake_ref = v_master.stocktake_ref;
  return query select * from status_row(0, '');
end $$;
