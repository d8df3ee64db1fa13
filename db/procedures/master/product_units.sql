-- The unit hierarchy of an item: its grid rows, the row-by-row save, the
-- closing call that drops the levels a save no longer holds, and the in-use test.

-- Why a unit of an item cannot go: stock held in it (the loose unit whenever
-- the item has stock, since stock is counted in loose units) or a pickface
-- picking in it. Null when it may go.
create or replace function master_uom_in_use(p_client text, p_item text, p_unit text)
returns text
language plpgsql stable as $$
begin
  if exists (select 1 from stock s where s.client = p_client and s.item_no = p_item and s.qty <> 0
             and (s.packing = p_unit
                  or exists (select 1 from product_uom u where u.client = p_client and u.item_no = p_item
                             and u.packing = p_unit and u.packing = u.uom))) then
    return 'Unit ' || p_unit || ' is in use: the item has stock in it.';
  end if;
  if exists (select 1 from product_pickface f where f.client = p_client and f.item_no = p_item and f.pick_uom = p_unit) then
    return 'Unit ' || p_unit || ' is in use: a pickface of the item picks in it.';
  end if;
  return null;
end $$;

create or replace function product_uom_config_get(p_client text, p_item text)
returns table(packing text, pkg_qty numeric, uom text, height numeric, width numeric, depth numeric,
              volume numeric, weight numeric, lowest_uom text, uom_type text)
language sql stable as $$
  select u.packing, u.pkg_qty, u.uom, u.height, u.width, u.depth,
         coalesce(u.volume, round(u.height * u.width * u.depth / 1000000000, 8)), u.weight, u.lowest_uom, u.uom_type
  from product_uom u
  where u.client = p_client and u.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
  order by u.seq_no, u.packing
$$;

create or replace function product_uom_active(p_client text, p_item text, p_unit text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_why text;
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then
    return;
  end if;
  v_why := master_uom_in_use(clean_key(p_client), clean_key(p_item), clean_key(p_unit));
  if v_why is not null then
    return query select -1, v_why, 'Lowest UOM cannot be changed when active'::text; return;
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- One level of a unit save. Row 1 opens a new save generation of the item;
-- every level written carries it, so update_product_uom_lowest_uom can drop
-- the levels that the save did not write.
create or replace function insert_product_uom2(p_user_id text, p_client text, p_item text, p_packing text,
  p_pkg_qty numeric, p_uom text, p_height numeric, p_width numeric, p_depth numeric, p_weight numeric,
  p_row_no numeric, p_uom_type text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_client  text := clean_key(p_client);
  v_item    text := clean_key(p_item);
  v_packing text := clean_key(p_packing);
  v_uom     text := clean_key(p_uom);
  v_gen     integer;
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if v_packing is null or v_uom is null then
    return query select -1, 'Packing and UOM must be specified.'::text, ''::text; return;
  end if;
  if not exists (select 1 from uom u where u.uom = v_packing) or not exists (select 1 from uom u where u.uom = v_uom) then
    return query select -1, 'Invalid unit of measure.'::text, v_packing || ' / ' || v_uom; return;
  end if;
  if coalesce(p_pkg_qty, 0) <= 0 then
    return query select -1, 'Pkg Quantity must be above 0.'::text, v_packing; return;
  end if;
  if v_packing = v_uom and p_pkg_qty <> 1 then
    return query select -1, 'Pack Qty MUST be 1 for lowest UOM level.'::text, v_packing; return;
  end if;
  if coalesce(p_height, 0) < 0 or coalesce(p_width, 0) < 0 or coalesce(p_depth, 0) < 0 or coalesce(p_weight, 0) < 0 then
    return query select -1, 'Dimensions and weight cannot be negative.'::text, v_packing; return;
  end if;
  if coalesce(p_row_no, 0) < 1 then
    return query select -1, 'Invalid row number.'::text, coalesce(p_row_no::text, ''); return;
  end if;
  if p_row_no = 1 then
    update product_master p set uom_save_gen = p.uom_save_gen + 1
     where p.client = v_client and p.item_no = v_item returning p.uom_save_gen into v_gen;
  else
    select p.uom_save_gen into v_gen from product_master p where p.client = v_client and p.item_no = v_item for update;
  end if;
  -- A level whose measures change leaves its old and new measures for the
  -- transactions history correction.
  insert into product_uom_measure_change (client, item_no, packing, old_height, old_width, old_depth, old_weight,
                                          new_height, new_width, new_depth, new_weight, changed_by)
  select v_client, v_item, v_packing, u.height, u.width, u.depth, u.weight, p_height, p_width, p_depth, p_weight, v_user
    from product_uom u
   where u.client = v_client and u.item_no = v_item and u.packing = v_packing
     and (u.height, u.width, u.depth, u.weight) is distinct from (p_height, p_width, p_depth, p_weight);
  insert into product_uom as u (client, item_no, packing, pkg_qty, uom, height, width, depth, volume, weight,
                                uom_type, seq_no, save_gen, created_by)
  values (v_client, v_item, v_packing, p_pkg_qty, v_uom, p_height, p_width, p_depth,
          round(coalesce(p_height, 0) * coalesce(p_width, 0) * coalesce(p_depth, 0) / 1000000000, 8),
          p_weight, clean_text(p_uom_type), p_row_no::integer, v_gen, v_user)
  on conflict (client, item_no, packing) do update set
    pkg_qty = excluded.pkg_qty, uom = excluded.uom, height = excluded.height, width = excluded.width,
    depth = excluded.depth, volume = excluded.volume, weight = excluded.weight, uom_type = excluded.uom_type,
    seq_no = excluded.seq_no, save_gen = excluded.save_gen, updated_by = v_user, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

-- Closes a unit save: the levels the last save did not write are dropped
-- (refused, dropping nothing, while stock or a pickface uses one), the written
-- hierarchy must end in a loose unit, and that unit is marked the lowest.
create or replace function update_product_uom_lowest_uom(p_client text, p_item text, p_flag numeric default 1)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_gen    integer;
  v_why    text;
  r        record;
begin
  return query select * from master_client_product_refused(v_client);
  if found then
    return;
  end if;
  select p.uom_save_gen into v_gen from product_master p where p.client = v_client and p.item_no = v_item for update;
  if not found then
    return query select -1, 'Invalid item code.'::text, coalesce(p_item, ''); return;
  end if;
  for r in select u.packing from product_uom u
           where u.client = v_client and u.item_no = v_item and u.save_gen <> v_gen order by u.seq_no loop
    v_why := master_uom_in_use(v_client, v_item, r.packing);
    if v_why is not null then
      return query select -1, v_why, 'Lowest UOM cannot be changed when active'::text; return;
    end if;
  end loop;
  if not exists (select 1 from product_uom u where u.client = v_client and u.item_no = v_item
                 and u.save_gen = v_gen and u.packing = u.uom) then
    return query select -1, 'Error! UOM hierarchy must end in a loose unit (Packing equal to UOM).'::text, v_item; return;
  end if;
  delete from product_uom u where u.client = v_client and u.item_no = v_item and u.save_gen <> v_gen;
  update product_uom u set lowest_uom = case when u.packing = u.uom then 'Y' else 'N' end
   where u.client = v_client and u.item_no = v_item;
  return query select 0, ''::text, ''::text;
end $$;

-- One measure change carried to a history table's rows of the item in the
-- unit: each of the four measure columns (height, width, depth, weight) that
-- holds the old value (none, when the unit had none) takes the new one.
-- Answers the rows changed. Table and column names are the caller's constants.
create or replace function master_correct_measures(p_table text, p_unit_col text, p_cols text[], p_client text,
                                                   p_item text, p_user text, c product_uom_measure_change)
returns integer
language plpgsql as $$
declare
  v_old   numeric[] := array[c.old_height, c.old_width, c.old_depth, c.old_weight];
  v_new   numeric[] := array[c.new_height, c.new_width, c.new_depth, c.new_weight];
  v_set   text := '';
  v_when  text := '';
  v_count integer;
begin
  for i in 1 .. 4 loop
    v_set := v_set || format('%1$I = case when coalesce(t.%1$I, 0) = coalesce($4[%2$s], 0) then $5[%2$s] else t.%1$I end, ',
                             p_cols[i], i);
    v_when := v_when || case when i > 1 then ' or ' else '' end
              || format('(coalesce(t.%1$I, 0) = coalesce($4[%2$s], 0) and t.%1$I is distinct from $5[%2$s])', p_cols[i], i);
  end loop;
  execute format('update %I t set %s updated_by = $6, updated_at = now()'
                 ' where t.client = $1 and t.item_no = $2 and t.%I = $3 and (%s)', p_table, v_set, p_unit_col, v_when)
    using p_client, p_item, c.packing, v_old, v_new, p_user;
  get diagnostics v_count = row_count;
  return v_count;
end $$;

-- Carries the changes of the item's unit dimensions and weights that are
-- still pending (oldest first) to its past transactions: the receipt lines
-- received in the unit and the stock records held in it. A measure a row
-- recorded as the unit's old value (none, when the unit had none) takes the
-- new value; a measure the row recorded otherwise (measured on receipt) stays.
-- Needs another user's approval of this action (approval_take); answers the
-- number of rows changed.
create or replace function product_uom_transactions_correction(p_user_id text, p_client text, p_item text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, rows_changed integer)
language plpgsql as $$
declare
  v_user       text := acting_user();
  v_client     text := clean_key(p_client);
  v_item       text := clean_key(p_item);
  v_auth       bigint;
  v_correction bigint;
  v_rows       integer := 0;
  c            product_uom_measure_change;
begin
  if v_user is null or not master_may(master_product_options()) then
    return query select -1, master_denied_text(), coalesce(v_user, ''), 0; return;
  end if;
  return query select r.*, 0 from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then
    return;
  end if;
  if not master_item_exists(v_client, v_item) then
    return query select -1, 'Invalid item code.'::text, coalesce(p_item, ''), 0; return;
  end if;
  select t.log_id into v_auth from approval_take('product_uom_transactions_correction') t;
  if v_auth is null then
    return query select -1, 'Access denied. Correcting transactions history needs an authorisation.'::text, v_user, 0;
    return;
  end if;
  insert into product_uom_correction (client, item_no, corrected_by, rows_changed, authorisation_id)
  values (v_client, v_item, v_user, 0, v_auth) returning correction_id into v_correction;
  for c in select m.* from product_uom_measure_change m
            where m.client = v_client and m.item_no = v_item and m.correction_id is null
            order by m.change_id for update loop
    v_rows := v_rows
              + master_correct_measures('receipt_detail', 'input_uom', array['height', 'width', 'depth', 'weight'],
                                        v_client, v_item, v_user, c)
              + master_correct_measures('stock', 'packing',
                                        array['item_height', 'item_width', 'item_depth', 'item_weight'],
                                        v_client, v_item, v_user, c);
    update product_uom_measure_change m set correction_id = v_correction where m.change_id = c.change_id;
  end loop;
  update product_uom_correction k set rows_changed = v_rows where k.correction_id = v_correction;
  return query select 0, format('Transactions history updated: %s changed.', count_text(v_rows, 'row')), ''::text, v_rows;
end $$;
