-- The warehouse dashboards: location use by aisle, zone and band, the used
-- share of each location (matrix by aisle; the matrix by level reads
-- location_usage_level_get), the projected space need, and the activity
-- figures of a warehouse over a range of dates. Every answer is for a
-- warehouse open to the acting user's group; a blank warehouse answers
-- nothing. Order and task figures count only the clients the acting user
-- may work on.

-- Free and used locations of a warehouse by aisle ("AISLE") or zone ("ZONE"):
-- a location is used while any stock lies on it. The warehouse's occupied
-- places are read once, as a set, and met with its locations in one pass.
-- The arguments are cleaned once, before the query: in the plan the session
-- keeps, a cleaning in the query ran once per location and stock record.
create or replace function kpi_location_use(p_warehouse text, p_part text)
returns table(part text, unused bigint, used bigint)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_warehouse text := clean_key(p_warehouse);
  v_zone boolean := coalesce(clean_key(p_part) = 'ZONE', false);
begin
  if not acting_warehouse_open(p_warehouse) then
    return;
  end if;
  return query
  with occupied as (select distinct s.location from stock s
                     where s.warehouse = v_warehouse and s.qty > 0)
  select case when v_zone then l.zone else l.aisle end,
         count(*) filter (where o.location is null),
         count(o.location)
  from location l
  left join occupied o on o.location = l.location
  where l.warehouse = v_warehouse
    and case when v_zone then l.zone else l.aisle end is not null
  group by 1
  order by 1;
end $$;

create or replace function rpt_whse_aisle_utilisation(p_warehouse text)
returns table("Aisle" text, "Unused" bigint, "Used" bigint)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  select part, unused, used from kpi_location_use(p_warehouse, 'AISLE');
end $$;

create or replace function rpt_whse_zone_utilisation(p_warehouse text)
returns table("Zone" text, "Unused" bigint, "Used" bigint)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  select part, unused, used from kpi_location_use(p_warehouse, 'ZONE');
end $$;

-- The usage band of a whole percentage: 0; up to 50 (below 0 too); 51 to 75;
-- 76 to 90; 91 to 100; above 100 (the bands of the location matrices). The
-- percentage is named once, so that the server writes the band into the
-- query that asks it instead of calling this once a row.
create or replace function location_usage_band(p_percent numeric)
returns integer
language sql immutable as $$
  select (array[1, 0, 1, 2, 3, 4, 5])[width_bucket(round(coalesce(p_percent, 0)), array[0, 1, 51, 76, 91, 101]::numeric[]) + 1]
$$;

-- Locations by band of the share of their pallet places in use: all six
-- bands, empty ones with 0. The pallets of every occupied place are counted
-- in one pass over the warehouse's stock (the warehouse cleaned once).
create or replace function rpt_whse_location_usage(p_warehouse text)
returns table(percentage text, location_count bigint)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_warehouse text := clean_key(p_warehouse);
begin
  return query
  select b.label, count(u.location)
  from (values (0, '0%'), (1, '1 - 50%'), (2, '51 - 75%'), (3, '76 - 90%'), (4, '91 - 100%'), (5, '> 100%')) b(band, label)
  left join (select l.location,
                    location_usage_band(location_percent_used(coalesce(p.pallets, 0), l.pallet_unit)) as band
             from location l
             left join (select s.location, count(distinct s.pallet_no) as pallets from stock s
                         where s.warehouse = v_warehouse and s.qty > 0
                         group by s.location) p on p.location = l.location
             where l.warehouse = v_warehouse) u on u.band = b.band
  where acting_warehouse_open(p_warehouse)
  group by b.band, b.label
  order by b.band;
end $$;

drop function if exists location_usage_aisle_get(text, text);
-- The used share of every location of one aisle, by level, bay and slot,
-- with the location's code.
create or replace function location_usage_aisle_get(p_warehouse text, p_aisle text)
returns table(bay text, "Level" text, "sLot" text, vol_used_pct numeric, wgt_used_pct numeric, "Location" text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  select u.bay, u."Level", u."sLot", u.vol_used_pct, u.wgt_used_pct, u."Location"
  from location_usage_get(p_warehouse, 'AISLE', p_aisle) u
  where acting_warehouse_open(p_warehouse)
  order by u."Level", u.bay, u."sLot";
end $$;

-- Free capacity now and the space that expected receipts bring and open
-- orders take, by date and client: weight in tonnes, volume in cubic metres,
-- pallets by the item's pallet packing (one a line without one). The
-- "avail" columns run on from today's free capacity in date order.
create or replace function rpt_whse_space_reqn_projection(p_warehouse text)
returns table(reqd_date date, "Client" text, weight_in numeric, weight_out numeric, wgt_avail numeric,
              volume_in numeric, volume_out numeric, vol_avail numeric, pallet_in numeric, pallet_out numeric,
              pallet_avail numeric, "Source" text, weight_total numeric, volume_total numeric, pallet_total numeric)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  with whse as (select clean_key(p_warehouse) as w where acting_warehouse_open(p_warehouse)),
  -- The capacity of the warehouse's locations, and what the stock on them
  -- takes: each read once, as a set.
  room as (
    select coalesce(sum(l.weight), 0) as weight,
           coalesce(sum(measured_volume(l.volume, l.height, l.width, l.depth)), 0) as volume,
           coalesce(sum(l.pallet_unit), 0) as pallet_unit
    from whse join location l on l.warehouse = whse.w),
  -- (A stock record's place is one of the warehouse's locations by its key,
  -- unless it has none.)
  held as (
    select s.client, s.item_no, s.location, s.pallet_no, s.qty
    from whse join stock s on s.warehouse = whse.w and s.qty > 0
    where s.location is not null),
  -- (Each figure once: the capacity is named twice below.)
  taken as materialized (
    select (select sum(h.qty * uv.weight) from held h
              left join product_uom uv on uv.client = h.client and uv.item_no = h.item_no
                                      and uv.packing = uv.uom and uv.pkg_qty = 1) as used_weight,
           (select sum(h.qty * measured_volume(uv.volume, uv.height, uv.width, uv.depth)) from held h
              left join product_uom uv on uv.client = h.client and uv.item_no = h.item_no
                                      and uv.packing = uv.uom and uv.pkg_qty = 1) as used_volume,
           (select count(*) from (select distinct h.location, h.pallet_no from held h
                                   where h.pallet_no is not null) p) as pallets),
  cap as materialized (
    select round((room.weight - coalesce(taken.used_weight, 0)) / 1000, 3) as wgt,
           round(room.volume - coalesce(taken.used_volume, 0), 3) as vol,
           (room.pallet_unit - taken.pallets)::numeric as plt
    from room cross join taken),
  -- The open quantities of the expected receipts' and the open orders' lines,
  -- in loose units: each item and unit's factor is worked out once, not once
  -- a line.
  open_lines as (
    select coalesce(pl.req_delivery, po.eta, po.po_date) as d, pl.client, 'PO' as src, pl.item_no, pl.uom,
           coalesce(po_line_ordered(pl), pl.qty_ordered) - pl.qty_received as qty, 0::numeric as done
    from whse
    join client_warehouse cw on cw.warehouse = whse.w and cw.default_flag = 'Y'
    join purchase_order po on po.client = cw.client and po.status in ('WAITING', 'RECEIVING')
    join purchase_order_line pl on pl.client = po.client and pl.po_no = po.po_no
                              and coalesce(po_line_ordered(pl), pl.qty_ordered) > pl.qty_received
    where po.client in (select ac from acting_clients() ac)
    union all
    select coalesce(so.delivery_date, so.required_date, so.order_date), sl.client, 'SO', sl.item_no, sl.uom,
           sl.qty_ordered, sl.qty_despatched
    from whse
    join sales_order_master so on so.warehouse = whse.w and so.status not in ('CLOSED', 'CANCELLED')
    join sales_order_line sl on sl.client = so.client and sl.order_no = so.order_no and sl.status <> 'CANCELLED'
    where so.client in (select ac from acting_clients() ac)),
  unit_factor as materialized (
    select u.client, u.item_no, u.uom, coalesce(uom_factor(u.client, u.item_no, u.uom), 1) as factor
    from (select distinct client, item_no, uom from open_lines) u),
  pallet_factor as materialized (
    select i.client, i.item_no,
           uom_factor(i.client, i.item_no, (select p.packing from product_uom p
                                             where p.client = i.client and p.item_no = i.item_no
                                               and p.uom_type = 'PALLET' order by p.packing limit 1)) as factor
    from (select distinct client, item_no from open_lines) i),
  lines as (
    select x.d, x.client, x.src, x.item_no,
           case when x.src = 'PO' then x.qty * f.factor else greatest(x.qty * f.factor - x.done, 0) end as qty
    from open_lines x
    join unit_factor f on f.client = x.client and f.item_no = x.item_no and f.uom is not distinct from x.uom),
  measured as (
    select x.d, x.client, x.src, x.qty * coalesce(lu.weight, 0) / 1000 as wgt,
           x.qty * coalesce(measured_volume(lu.volume, lu.height, lu.width, lu.depth), 0) as vol,
           ceil(x.qty / coalesce(nullif(pf.factor, 0), greatest(x.qty, 1))) as plt
    from lines x
    left join product_uom lu on lu.client = x.client and lu.item_no = x.item_no and lu.packing = lu.uom and lu.pkg_qty = 1
    join pallet_factor pf on pf.client = x.client and pf.item_no = x.item_no
    where x.qty > 0),
  daily as (
    select d, client,
           round(sum(wgt) filter (where src = 'PO'), 3) as w_in, round(sum(wgt) filter (where src = 'SO'), 3) as w_out,
           round(sum(vol) filter (where src = 'PO'), 3) as v_in, round(sum(vol) filter (where src = 'SO'), 3) as v_out,
           sum(plt) filter (where src = 'PO') as p_in, sum(plt) filter (where src = 'SO') as p_out,
           string_agg(distinct src, '/' order by src) as src
    from measured group by d, client)
  select dl.d, dl.client, coalesce(dl.w_in, 0), coalesce(dl.w_out, 0),
         cap.wgt - sum(coalesce(dl.w_in, 0) - coalesce(dl.w_out, 0)) over w,
         coalesce(dl.v_in, 0), coalesce(dl.v_out, 0),
         cap.vol - sum(coalesce(dl.v_in, 0) - coalesce(dl.v_out, 0)) over w,
         coalesce(dl.p_in, 0), coalesce(dl.p_out, 0),
         cap.plt - sum(coalesce(dl.p_in, 0) - coalesce(dl.p_out, 0)) over w,
         dl.src, cap.wgt, cap.vol, cap.plt
  from daily dl cross join cap
  window w as (order by dl.d, dl.client rows between unbounded preceding and current row)
  order by dl.d, dl.client;
end $$;

-- The tasks of a warehouse created in a range of dates by movement: not yet
-- given to an operator, given and open, and done (cancelled ones not at all).
-- The count reads plain values only, so that it may run in parallel.
create or replace function rpt_whse_activity(p_warehouse text, p_start date, p_end date)
returns table("Movement" text, unassigned bigint, assigned bigint, completed bigint)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_whse text := clean_key(p_warehouse);
  v_clients text[] := array(select ac from acting_clients() ac);
  v_from timestamptz := p_start;
  v_to timestamptz := p_end + 1;
begin
  if not acting_warehouse_open(p_warehouse) then
    return;
  end if;
  return query
  with counts as (
    select t.movement,
           count(*) filter (where t.status = 'OPEN' and coalesce(t.operator, '') = '') as u,
           count(*) filter (where t.status = 'OPEN' and coalesce(t.operator, '') <> '') as a,
           count(*) filter (where t.status = 'DONE') as c
    from works_order_task t
    where t.warehouse = v_whse and t.created_at >= v_from and t.created_at < v_to and t.client = any(v_clients)
    group by t.movement)
  select m.label, coalesce(k.u, 0), coalesce(k.a, 0), coalesce(k.c, 0)
  from (values (1, 'S', 'Putaway'), (2, 'P', 'Picking'), (3, 'R', 'Replenishment'), (4, 'T', 'Relocation'),
               (5, 'C', 'Count'), (6, 'V', 'Value Added')) m(seq, movement, label)
  left join counts k on k.movement = m.movement
  order by m.seq;
end $$;

-- The same figures for the chart.
create or replace function rpt_whse_activity_barchart(p_warehouse text, p_start date, p_end date)
returns table("Movement" text, completed bigint, assigned bigint, unassigned bigint)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  select a."Movement", a.completed, a.assigned, a.unassigned from rpt_whse_activity(p_warehouse, p_start, p_end) a;
end $$;

-- One row of figures: purchase orders (by order date; of the clients kept in
-- the warehouse by default), sales orders (by order date) and delivery
-- orders (by delivery date) by status, and the putaway, pick,
-- replenishment and relocation tasks by state.
create or replace function rpt_whse_activity_summary(p_warehouse text, p_start date, p_end date)
returns table(spod bigint, spow bigint, spor bigint, spoc bigint, spot bigint,
              ssod bigint, ssow bigint, ssob bigint, ssoc bigint, ssot bigint,
              sdu bigint, sda bigint, sdc bigint, sdm bigint,
              swosa bigint, swosi bigint, swosc bigint, swost bigint,
              swopa bigint, swopi bigint, swopc bigint, swopt bigint,
              swora bigint, swori bigint, sworc bigint, swort bigint,
              swola bigint, swoli bigint, swolc bigint, swolt bigint)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  with po as (
    select count(*) filter (where o.status = 'DATA ENTRY') as d, count(*) filter (where o.status = 'WAITING') as w,
           count(*) filter (where o.status = 'RECEIVING') as r, count(*) filter (where o.status = 'CLOSED') as c,
           count(*) filter (where o.status <> 'CANCELLED') as t
    from purchase_order o
    join client_warehouse cw on cw.client = o.client and cw.warehouse = clean_key(p_warehouse) and cw.default_flag = 'Y'
    where o.po_date between p_start and p_end and o.client in (select ac from acting_clients() ac)),
  so as (
    select count(*) filter (where o.status = 'DATA ENTRY') as d,
           count(*) filter (where o.status not in ('DATA ENTRY', 'BACK ORDER', 'CLOSED', 'CANCELLED')) as w,
           count(*) filter (where o.status = 'BACK ORDER') as b,
           count(*) filter (where o.status = 'CLOSED') as c, count(*) filter (where o.status <> 'CANCELLED') as t
    from sales_order_master o
    where o.warehouse = clean_key(p_warehouse) and o.order_date between p_start and p_end
      and o.client in (select ac from acting_clients() ac)),
  dlv as (
    select count(p.pallet_no) filter (where d.status = 'OPEN') as u,
           count(p.pallet_no) filter (where d.status = 'DO PRINT') as a,
           count(p.pallet_no) filter (where d.status = 'CLOSED') as c,
           count(distinct d.delivery_order_no) filter (where d.status = 'CLOSED') as m
    from delivery_order d
    left join delivery_pallet p on p.delivery_order_no = d.delivery_order_no
    where d.warehouse = clean_key(p_warehouse) and coalesce(d.delivery_date, d.created_at::date) between p_start and p_end
      and d.client in (select ac from acting_clients() ac)),
  wo as (
    select a.*, m.movement from rpt_whse_activity(p_warehouse, p_start, p_end) a
    join (values ('Putaway', 'S'), ('Picking', 'P'), ('Replenishment', 'R'), ('Relocation', 'T')) m(label, movement)
      on m.label = a."Movement")
  select po.d, po.w, po.r, po.c, po.t, so.d, so.w, so.b, so.c, so.t, dlv.u, dlv.a, dlv.c, dlv.m,
         s.unassigned, s.assigned, s.completed, s.unassigned + s.assigned + s.completed,
         p.unassigned, p.assigned, p.completed, p.unassigned + p.assigned + p.completed,
         r.unassigned, r.assigned, r.completed, r.unassigned + r.assigned + r.completed,
         t.unassigned, t.assigned, t.completed, t.unassigned + t.assigned + t.completed
  from po, so, dlv,
       (select * from wo where movement = 'S') s, (select * from wo where movement = 'P') p,
       (select * from wo where movement = 'R') r, (select * from wo where movement = 'T') t
  where acting_warehouse_open(p_warehouse);
end $$;
