-- Data of the count reports: the count sheet and the variance report of a
-- stock count, the cycle count worksheet of a planned day, and the stock
-- status by item or by customer. Each answers nothing for a client the
-- acting user may not see.

-- The lines of a count in location order; a blind count's sheet leaves the
-- system quantity out.
create or replace function rpt_stocktake_count_sheet(p_client text, p_ref text, p_value text default null)
returns table(stocktake_ref text, client text, warehouse text, status text, stocktake_date date, location text,
              pallet text, item_no text, description text, uom text, grade text, lot_no text, expiry_date date,
              system_qty numeric, count_qty numeric)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if inventory_count_client_refusal(p_client) is not null then
    return;
  end if;
  return query
    select m.stocktake_ref, m.client, l.warehouse, m.status, m.stocktake_date, l.location, pallet_shown(l.pallet_no),
           l.item_no, p.description, l.uom, l.grade, l.lot_no, l.expiry_date,
           case when m.blind_flag = 'Y' then null else l.system_qty end, l.count_qty
      from stocktake_master m
      join stock_count_line l on l.stocktake_ref = m.stocktake_ref
      left join product_master p on p.client = l.client and p.item_no = l.item_no
     where inventory_count_client_is(m.client, p_client) and m.stocktake_ref = p_ref
     order by l.warehouse, l.location, l.pallet_no, l.item_no, l.rec_num;
end $$;

-- The counted lines whose count differs from the system, with the variance
-- and whether it was posted.
create or replace function rpt_stocktake_variance(p_client text, p_ref text, p_value text default null)
returns table(stocktake_ref text, client text, status text, location text, pallet text, item_no text,
              description text, grade text, system_qty numeric, count_qty numeric, variance numeric,
              posted_qty numeric, counted_by text, uom text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if inventory_count_client_refusal(p_client) is not null then
    return;
  end if;
  return query
    select m.stocktake_ref, m.client, m.status, l.location, pallet_shown(l.pallet_no), l.item_no, p.description, l.grade,
           l.system_qty, l.count_qty, l.count_qty - l.system_qty, l.posted_qty, l.counted_by, lu.uom
      from stocktake_master m
      join stock_count_line l on l.stocktake_ref = m.stocktake_ref
      left join product_master p on p.client = l.client and p.item_no = l.item_no
      left join item_loose_unit lu on lu.client = l.client and lu.item_no = l.item_no
     where inventory_count_client_is(m.client, p_client) and m.stocktake_ref = p_ref and l.count_qty is not null
       and l.count_qty <> l.system_qty
     order by l.location, l.pallet_no, l.item_no;
end $$;

-- The items planned for a day ('yyyy/mm/dd') with where their stock lies in
-- the warehouses open to the acting user's group.
create or replace function rpt_cycle_count_worksheet(p_client text, p_customer text, p_date text)
returns table(client text, customer text, count_date date, item_no text, description text, warehouse text,
              location text, pallet text, grade text, qty numeric, uom text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_date date;
begin
  if client_refusal(p_client) is not null or coalesce(p_date, '') !~ '^\d{4}/\d{2}/\d{2}$' then
    return;
  end if;
  v_date := to_date(p_date, 'YYYY/MM/DD');
  return query
    select c.client, nullif(c.customer, ''), c.count_date, c.item_no, p.description, s.warehouse, s.location,
           pallet_shown(s.pallet_no), s.grade, s.qty, lu.uom
      from cycle_count_plan c
      left join product_master p on p.client = c.client and p.item_no = c.item_no
      left join item_loose_unit lu on lu.client = c.client and lu.item_no = c.item_no
      left join stock s on s.client = c.client and s.item_no = c.item_no and s.qty > 0
                       and s.warehouse in (select aw from acting_warehouses() aw)
     where c.client = p_client and c.customer = coalesce(clean_text(p_customer), '') and c.count_date = v_date
     order by c.item_no, s.warehouse, s.location, s.pallet_no;
end $$;

-- The stock status snapshot by item (code "ALL" for every item) or by
-- customer-owner (code "ALL" for every owner): the rows of the warehouses,
-- brands and product groups open to the acting user's group.
create or replace function rpt_stocktake_inventory_status(p_client text, p_key text, p_code text,
                                                          p_detail text default 'N')
returns table(client text, warehouse text, item_no text, description text, grade text, owner text,
              qty_on_hand numeric, qty_allocated numeric, qty_hold numeric, qty_available numeric,
              last_update timestamptz, uom text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if client_refusal(p_client) is not null then
    return;
  end if;
  return query
    select t.client, t.warehouse, t.item_no, t.description, t.grade, t.customer, t.qty_on_hand, t.qty_allocated,
           t.qty_hold, t.qty_available, r.last_update, lu.uom
      from stock_status_snapshot t left join stock_status_snapshot_run r on r.client = t.client
      left join product_master p on p.client = t.client and p.item_no = t.item_no
      left join item_loose_unit lu on lu.client = t.client and lu.item_no = t.item_no
      cross join acting_item_scope() a
     where t.client = p_client and t.warehouse in (select aw from acting_warehouses() aw)
       and item_access_open(a.user_group, a.every_brand, a.every_product_group, p.brand, p.product_group)
       and (upper(coalesce(p_code, 'ALL')) = 'ALL'
            or (upper(p_key) = 'CUSTOMER' and t.customer = p_code)
            or (upper(p_key) <> 'CUSTOMER' and t.item_no = p_code))
     order by case when upper(p_key) = 'CUSTOMER' then t.customer else '' end, t.item_no, t.warehouse, t.grade;
end $$;
