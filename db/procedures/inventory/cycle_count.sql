-- Cycle counts: by items (the day's planned items of the client) or by
-- locations (the warehouse's locations longest without a count), planned in
-- batches over a count cycle of work days; and the work days per month.

-- How many locations one count by locations takes.
create or replace function inventory_cycle_locations_per_count()
returns integer
language sql stable as $$
  select coalesce((select case when trim(c.cfg_value) ~ '^[0-9]{1,5}$' then trim(c.cfg_value)::integer end
                     from system_config c where c.cfg_code = 'CYCLE_COUNT_LOCATIONS'), 20)
$$;

-- Starts a cycle count by items: the stock in the warehouse of the items
-- planned for today and not yet counted.
create or replace function cycle_count_item_initiate(p_client text, p_warehouse text, p_user_id text,
                                                     p_blind text default 'N')
returns table(count_ref text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := client_refusal(p_client, 'mnuStockTakeInit');
  v_ref text;
  v_open text;
  v_stock bigint[];
  v record;
begin
  if v_refusal is not null then
    return query select null::text, -1, v_refusal, ''::text;
    return;
  end if;
  if not exists (select 1 from warehouse w where w.warehouse = clean_key(p_warehouse)) then
    return query select null::text, -1, 'Error! Invalid warehouse.'::text, coalesce(p_warehouse, '');
    return;
  end if;
  perform 1 from client_master c where c.client = p_client for update;
  select m.stocktake_ref into v_open from stocktake_master m
   where m.client = p_client and m.warehouse = clean_key(p_warehouse) and m.count_kind = 'CYCLECOUNT'
     and m.count_type = 'ITEM' and m.status = 'WAITING';
  if v_open is not null then
    return query select v_open, -1, 'Error! Cycle count ' || v_open || ' is still open.', ''::text;
    return;
  end if;
  if not exists (select 1 from cycle_count_plan p where p.client = p_client and p.count_date = current_date
                                                    and p.count_ref is null) then
    return query select null::text, -1, 'No items planned for cycle count today.'::text,
                        'Process Cycle Count plans the items of each day.'::text;
    return;
  end if;
  select array_agg(s.stock_id order by s.stock_id) into v_stock
    from stock s
   where s.client = p_client and s.warehouse = clean_key(p_warehouse) and s.qty > 0
     and s.item_no in (select p.item_no from cycle_count_plan p
                        where p.client = p_client and p.count_date = current_date and p.count_ref is null)
     and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id);
  v_ref := pickers_next_number(pickers_series(clean_key(p_warehouse)), 'CYCLECOUNT');
  select * into v from inventory_count_open(v_ref, p_client, clean_key(p_warehouse), 'CYCLECOUNT', 'ITEM', p_blind,
                                            v_stock, null, 'cycle_count_item_initiate');
  if v."SQLstatus" = 0 then
    update cycle_count_plan p set count_ref = v_ref
     where p.client = p_client and p.count_date = current_date and p.count_ref is null;
  end if;
  return query select v.stocktake_ref, v."SQLstatus", v.sqlmsg, v.sqlmsg2;
end $$;

-- Starts a cycle count by locations: the warehouse's locations holding the
-- client's stock (every client's for "All Clients", level 50 and above and a
-- user who may work on every client) that
-- have gone longest without a count.
create or replace function cycle_count_location_initiate(p_client text, p_warehouse text, p_user_id text,
                                                         p_blind text default 'N')
returns table(count_ref text, "SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_all boolean := upper(trim(coalesce(p_client, ''))) = 'ALL CLIENTS';
  v_refusal text;
  v_ref text;
  v_open text;
  v_stock bigint[];
  v record;
begin
  -- Every client's stock: level 50 and a user who may work on every client.
  v_refusal := case when v_all then coalesce(acting_right_refusal('mnuStockTakeInit', 50), every_client_refusal())
                    else client_refusal(p_client, 'mnuStockTakeInit') end;
  if v_refusal is not null then
    return query select null::text, -1, v_refusal, ''::text;
    return;
  end if;
  if not exists (select 1 from warehouse w where w.warehouse = clean_key(p_warehouse)) then
    return query select null::text, -1, 'Error! Invalid warehouse.'::text, coalesce(p_warehouse, '');
    return;
  end if;
  perform 1 from warehouse w where w.warehouse = clean_key(p_warehouse) for update;
  select m.stocktake_ref into v_open from stocktake_master m
   where inventory_count_client_is(m.client, p_client) and m.warehouse = clean_key(p_warehouse)
     and m.count_kind = 'CYCLECOUNT' and m.count_type = 'LOCATION' and m.status = 'WAITING';
  if v_open is not null then
    return query select v_open, -1, 'Error! Cycle count ' || v_open || ' is still open.', ''::text;
    return;
  end if;
  with due as (
    select s.location, max(m.closed_at) as last_count
      from stock s
      left join stock_count_line l on l.warehouse = s.warehouse and l.location = s.location
      left join stocktake_master m on m.stocktake_ref = l.stocktake_ref and m.status in ('POSTED', 'CLOSED')
     where s.warehouse = clean_key(p_warehouse) and s.qty > 0 and (v_all or s.client = p_client)
       and s.location is not null
     group by s.location
     order by max(m.closed_at) nulls first, s.location
     limit inventory_cycle_locations_per_count())
  select array_agg(s.stock_id order by s.stock_id) into v_stock
    from stock s join due d on d.location = s.location
   where s.warehouse = clean_key(p_warehouse) and s.qty > 0 and (v_all or s.client = p_client)
     and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id);
  v_ref := pickers_next_number(pickers_series(clean_key(p_warehouse)), 'CYCLECOUNT');
  select * into v from inventory_count_open(v_ref, case when v_all then 'All Clients' else p_client end,
                                            clean_key(p_warehouse), 'CYCLECOUNT', 'LOCATION', p_blind, v_stock, null,
                                            'cycle_count_location_initiate');
  return query select v.stocktake_ref, v."SQLstatus", v.sqlmsg, v.sqlmsg2;
end $$;

-- Cancels an open cycle count of the type (under cancel_stocktake's approval).
create or replace function cycle_count_cancel(p_count_type text, p_client text, p_ref text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
begin
  -- A user who may not work on the count's client learns nothing of its counts.
  return query select * from refusal_row(inventory_count_client_refusal(p_client, 'mnuStockTakeInit'),
                                         coalesce(p_ref, ''));
  if found then return; end if;
  if not exists (select 1 from stocktake_master m
                  where m.stocktake_ref = clean_key(p_ref) and inventory_count_client_is(m.client, p_client)
                    and m.count_kind = 'CYCLECOUNT') then
    return query select * from status_row(-1, 'Error! Cycle count not found.', coalesce(p_ref, ''));
    return;
  end if;
  return query select * from cancel_stocktake(p_client, p_ref, p_user_id);
end $$;

-- The client's open cycle count of a type in a warehouse.
create or replace function cycle_count_active_get(p_count_type text, p_client text, p_warehouse text)
returns table(cycle_count_ref text)
language sql stable as $$
  select m.stocktake_ref from stocktake_master m
   where inventory_count_client_is(m.client, p_client) and m.count_kind = 'CYCLECOUNT'
     and m.count_type = upper(trim(p_count_type))
     and (select inventory_count_client_refusal(clean_key(p_client))) is null
     and m.status = 'WAITING' and (clean_key(p_warehouse) is null or m.warehouse = clean_key(p_warehouse))
     and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
   order by m.created_at desc limit 1
$$;

-- A cycle count's items or locations.
create or replace function cycle_count_detail_get(p_client text, p_ref text)
returns table(count_type text, count_date date, "Status" text, "Item_No" text, "Description" text,
              "Warehouse" text, "Location" text, "Zone" text)
language sql stable as $$
  select distinct m.count_type, m.stocktake_date, m.status,
         case when m.count_type = 'ITEM' then l.item_no end,
         case when m.count_type = 'ITEM' then p.description end,
         case when m.count_type <> 'ITEM' then l.warehouse end,
         case when m.count_type <> 'ITEM' then l.location end,
         case when m.count_type <> 'ITEM' then z.zone end
    from stocktake_master m
    join stock_count_line l on l.stocktake_ref = m.stocktake_ref
    left join product_master p on p.client = l.client and p.item_no = l.item_no
    left join location z on z.warehouse = l.warehouse and z.location = l.location
   where inventory_count_client_is(m.client, p_client) and m.stocktake_ref = clean_key(p_ref)
     and m.count_kind = 'CYCLECOUNT'
     and (select inventory_count_client_refusal(clean_key(p_client))) is null
   order by 4, 6, 7
$$;

-- The work days of a month. The month comes as its number or its name, in
-- English or as the calendar stored it, in any letter case.
create or replace function calendar_workday_get(p_year text, p_month text)
returns table(work_day numeric)
language sql stable as $$
  select c.work_day from calendar_workday c
   where c.cyear = trim(p_year)
     and (upper(trim(c.cmonth)) = upper(trim(p_month))
          or c.nmonth = case when trim(p_month) ~ '^[0-9]{1,2}$' then trim(p_month)::integer end
          or c.nmonth = (select m.n from unnest(array['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY',
                                                      'AUGUST', 'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'])
                                           with ordinality m(name, n)
                          where m.name = upper(trim(p_month))))
   order by c.nmonth limit 1
$$;

-- The items a batch cycle count covers: the client's active items, or those
-- of which one customer-owner holds stock.
create or replace function inventory_cycle_items(p_client text, p_customer text)
returns table(item_no text)
language sql stable as $$
  select p.item_no from product_master p
   where p.client = p_client and p.status = 'ACTIVE'
     -- A set is sold as its components: it is counted only if it holds stock.
     and (p.product_class is distinct from 'SET'
          or exists (select 1 from stock s where s.client = p.client and s.item_no = p.item_no))
     and (clean_text(p_customer) is null
          or exists (select 1 from stock s where s.client = p.client and s.item_no = p.item_no
                                             and s.customer = clean_text(p_customer)))
$$;

-- How many items a batch cycle count covers, of those the acting user's
-- group may work with.
create or replace function client_customer_item_count_get(p_client text, p_customer text default null)
returns table(item_count bigint)
language sql stable as $$
  select count(*) from inventory_cycle_items(p_client, p_customer) c
    join product_master p on p.client = p_client and p.item_no = c.item_no
    cross join acting_item_scope() i
   where item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
  having (select client_refusal(clean_key(p_client))) is null
$$;

-- The days batch cycle counts were planned for, latest first.
create or replace function count_date_get(p_client text, p_customer text default null)
returns table(count_date date)
language sql stable as $$
  select distinct p.count_date from cycle_count_plan p
   where p.client = p_client and p.customer = coalesce(clean_text(p_customer), '')
     and (select client_refusal(clean_key(p_client))) is null
   order by p.count_date desc
$$;

-- Plans the client's (customer-owner's) items over a count cycle of days,
-- those counted longest ago first, so that every item is counted once per
-- cycle; plans not yet taken by a count are replaced.
create or replace function cycle_count_item_select(p_client text, p_customer text, p_cycle numeric, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := client_refusal(p_client, 'mnuStockTakeInit');
  v_customer text := coalesce(clean_text(p_customer), '');
  v_total integer;
  v_per_day integer;
  v_cycle integer := floor(coalesce(p_cycle, 0));
begin
  return query select * from refusal_row(v_refusal);
  if found then return; end if;
  if v_cycle <= 0 then
    return query select * from status_row(-1, 'Cycle count period cannot be ZERO');
    return;
  end if;
  perform 1 from client_master c where c.client = p_client for update;
  select count(*) into v_total from inventory_cycle_items(p_client, p_customer);
  if v_total = 0 then
    return query select * from status_row(-1, 'There is no item to process');
    return;
  end if;
  v_per_day := ceil(v_total::numeric / v_cycle);
  delete from cycle_count_plan p
   where p.client = p_client and p.customer = v_customer and p.count_ref is null and p.count_date >= current_date;
  insert into cycle_count_plan (client, customer, item_no, count_date, planned_by)
  select p_client, v_customer, i.item_no, current_date + ((i.rn - 1) / v_per_day)::integer, acting_user()
    from (select c.item_no, row_number() over (order by last.counted nulls first, c.item_no) as rn
            from inventory_cycle_items(p_client, p_customer) c
            left join lateral (select max(m.closed_at) as counted
                                 from stock_count_line l join stocktake_master m on m.stocktake_ref = l.stocktake_ref
                                where l.client = p_client and l.item_no = c.item_no
                                  and m.status in ('POSTED', 'CLOSED')) last on true) i
  on conflict (client, customer, item_no, count_date) do nothing;
  return query select * from status_row(0, format('%s planned over %s, %s per day.', count_text(v_total, 'item'),
                                                   count_text(ceil(v_total::numeric / v_per_day), 'day'), v_per_day));
end $$;

-- Takes the client's stock status snapshot: per warehouse, item, grade and
-- owner the quantities on hand, allocated, on hold and available, with
-- advance receipts (receipt lines not yet checked in), advance picking
-- (allocated stock) and work in progress (stock being received, moved or
-- picked) when asked. A user whose group is limited to warehouses, brands or
-- product groups takes the rows within its limits only; the snapshot's other
-- rows stay as they were taken.
create or replace function get_stocktake_count(p_client text, p_adv_receipt text, p_adv_pick text, p_wip text,
                                               p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_refusal text := client_refusal(p_client, 'mnuStockStatusExport');
  r boolean := upper(coalesce(p_adv_receipt, '')) = 'Y';
  a boolean := upper(coalesce(p_adv_pick, '')) = 'Y';
  w boolean := upper(coalesce(p_wip, '')) = 'Y';
  v_rows integer;
begin
  return query select * from refusal_row(v_refusal);
  if found then return; end if;
  perform 1 from client_master c where c.client = p_client for update;
  delete from stock_status_snapshot t where t.client = p_client
     and t.warehouse in (select aw from acting_warehouses() aw)
     and exists (select 1 from acting_item_scope() i
                  where i.every_brand and i.every_product_group
                     or not exists (select 1 from product_master m where m.client = t.client and m.item_no = t.item_no)
                     or exists (select 1 from product_master m where m.client = t.client and m.item_no = t.item_no
                                   and item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                        m.brand, m.product_group)));
  insert into stock_status_snapshot (client, warehouse, item_no, grade, customer, description, qty_on_hand,
                                     qty_allocated, qty_hold, qty_available, qty_advance_receipt, qty_advance_pick,
                                     qty_wip)
  select x.client, x.warehouse, x.item_no, x.grade, x.customer, max(p.description), sum(x.on_hand), sum(x.alloc),
         sum(x.hold), sum(x.avail), sum(x.adv_receipt), sum(x.adv_pick), sum(x.wip)
    from (select s.client, s.warehouse, s.item_no, coalesce(s.grade, '') as grade, coalesce(s.customer, '') as customer,
                 s.qty as on_hand, s.qty_reserved as alloc,
                 case when s.grade = 'QA' or s.stock_status = 'HOLD' then s.qty - s.qty_reserved else 0 end as hold,
                 case when s.stock_status = 'AVAIL' and s.grade is distinct from 'QA'
                      then s.qty - s.qty_reserved else 0 end as avail,
                 0::numeric as adv_receipt,
                 case when a then s.qty_reserved else 0 end as adv_pick,
                 case when w and s.stock_status in ('RECEIVING', 'PICKING', 'PICKED', 'REPLENISH')
                      then s.qty else 0 end as wip
            from stock s where s.client = p_client and s.qty > 0
          union all
          select d.client, m.warehouse, d.item_no, coalesce(d.grade, ''), coalesce(d.owner, ''), 0, 0, 0, 0, d.qty, 0, 0
            from receipt_detail d join receipt_master m on m.client = d.client and m.receipt_no = d.receipt_no
           where r and d.client = p_client and d.status = 'WAITING' and m.warehouse is not null) x
    left join product_master p on p.client = x.client and p.item_no = x.item_no
    cross join acting_item_scope() i
   where x.warehouse in (select aw from acting_warehouses() aw)
     and (p.item_no is null
          or item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group))
   group by x.client, x.warehouse, x.item_no, x.grade, x.customer;
  get diagnostics v_rows = row_count;
  insert into stock_status_snapshot_run (client, last_update, maker, advance_receipt, advance_pick, wip)
  values (p_client, now(), acting_user(), case when r then 'Y' else 'N' end, case when a then 'Y' else 'N' end,
          case when w then 'Y' else 'N' end)
  on conflict (client) do update set last_update = excluded.last_update, maker = excluded.maker,
    advance_receipt = excluded.advance_receipt, advance_pick = excluded.advance_pick, wip = excluded.wip;
  return query select * from status_row(0, 'Stock status snapshot taken.', count_text(v_rows, 'row') || '.');
end $$;

-- When and by whom the client's snapshot was last taken.
create or replace function stocktake_last_get(p_client text)
returns table("Last_Update" timestamptz, maker text)
language sql stable as $$
  select r.last_update, r.maker from stock_status_snapshot_run r where r.client = p_client
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- The default stock status export: the client's snapshot, one row per
-- warehouse, item, grade and owner, of the warehouses, brands and product
-- groups open to the acting user's group.
create or replace function export_stock_status(p_client text)
returns table(client text, warehouse text, item_no text, description text, grade text, owner text,
              qty_on_hand numeric, qty_allocated numeric, qty_hold numeric, qty_available numeric,
              qty_advance_receipt numeric, qty_advance_pick numeric, qty_wip numeric, snapshot_time text)
language sql stable as $$
  select t.client, t.warehouse, t.item_no, t.description, t.grade, t.customer, t.qty_on_hand, t.qty_allocated,
         t.qty_hold, t.qty_available, t.qty_advance_receipt, t.qty_advance_pick, t.qty_wip,
         to_char(r.last_update, 'YYYY-MM-DD HH24:MI:SS')
    from stock_status_snapshot t left join stock_status_snapshot_run r on r.client = t.client
    left join product_master p on p.client = t.client and p.item_no = t.item_no
    cross join acting_item_scope() a
   where t.client = p_client
     and (select client_refusal(clean_key(p_client))) is null
     and t.warehouse in (select aw from acting_warehouses() aw) and item_access_open(a.user_group, a.every_brand, a.every_product_group, p.brand, p.product_group)
   order by t.warehouse, t.item_no, t.grade, t.customer
$$;
