-- The bench data set: the demo grown to a warehouse's size, loaded by
-- set-based statements into a database that holds the demo (db/load --demo).
-- This file only defines bench_data_load(scale); the benches (and anyone by
-- hand) call it as the database's owner:
--
--   select * from bench_data_load(10);   -- 100,000 locations, 50,000 stock records
--
-- Scale 1 is 10,000 locations, 5,000 stock records and 50 open orders; scale 10
-- and 100 are ten and a hundred times that. Everything lies in warehouse BW01
-- for client ACME (customer FAIRMART): see docs/performance.md, "Bench data
-- set", for what it holds and the documents' keys. It answers one row per
-- part (what, its key, how many rows). Load it once per database.
create or replace function bench_data_load(p_scale integer)
returns table(what text, key text, amount bigint)
language plpgsql as $fn$
declare
  s       integer := greatest(coalesce(p_scale, 1), 1);
  v_locs  integer := 10000 * s;   -- storage locations
  v_stock integer := 5000 * s;    -- opening stock records, one pallet each
  v_orders integer := 50 * s;     -- open orders of 10 lines
  v_n     bigint;
begin
  if exists (select 1 from warehouse w where w.warehouse = 'BW01') then
    raise exception 'the bench data set is already loaded';
  end if;
  perform set_config('wms.user_id', 'ADMIN', true);
  -- Rows made here are valid by construction: a superuser owner loads them
  -- without the foreign key checks and triggers, row by row the most of the time.
  if (select r.rolsuper from pg_roles r where r.rolname = current_user) then
    perform set_config('session_replication_role', 'replica', true);
  end if;

  -- Warehouse, zones, stations; ACME served by it.
  insert into warehouse (warehouse, description, facility_type, town, country)
  values ('BW01', 'Bench warehouse', 'WAREHOUSE', 'Singapore', 'SG');
  insert into zone (warehouse, zone, description, zone_type, default_zone) values
    ('BW01', 'R', 'Reserve racking', 'STORAGE', 'Y'),
    ('BW01', 'D', 'Despatch staging', 'NONPICK', 'N');
  insert into station (warehouse, station, description, station_task, station_type) values
    ('BW01', 'IN01', 'Bench receiving dock', 'RECEIVING', 'CHECK-IN'),
    ('BW01', 'OUT01', 'Bench despatch bay', 'DESPATCH', 'DESPATCH');
  insert into client_warehouse (client, warehouse, default_flag) values ('ACME', 'BW01', 'N')
  on conflict (client, warehouse) do nothing;

  -- Locations: aisles A0001.. of 25 bays, 5 levels, 8 positions (1,000 each);
  -- location "A0001-01-1-1". Ten despatch places DESP-01..10.
  insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, storage, status, checkdigit,
                        height, width, depth, volume, weight, pallet_unit, multi_sku, created_by)
  select 'BW01', x.aisle || '-' || x.bay || '-' || x.lvl || '-' || x.pos, 'R', x.aisle, x.bay, x.lvl, x.pos,
         'RACK', 'AVAIL', lpad((x.m % 97)::text, 2, '0'), 1500, 1200, 1000, 1.8, 1000, 1, 1, 'ADMIN'
    from (select m, 'A' || lpad((1 + m / 1000)::text, 4, '0') as aisle, lpad((1 + (m % 1000) / 40)::text, 2, '0') as bay,
                 (1 + (m % 40) / 8)::text as lvl, (1 + m % 8)::text as pos
            from generate_series(0, v_locs - 1) m) x;
  insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku)
  select 'BW01', 'DESP-' || lpad(g::text, 2, '0'), 'D', 'DESP', 'FLOOR', 1000, 1000 from generate_series(1, 10) g;
  return query select 'locations'::text, 'BW01'::text, (v_locs + 10)::bigint;

  -- 500 items BI0001..BI0500 (carton of 12, the unit EA); 1..450 are ordered,
  -- 451..500 are the counted ones.
  insert into product_master (client, item_no, description, product_group, default_grade, currency, retail_price,
                              landed_price, lot_no, expiry_dt, created_by)
  select 'ACME', 'BI' || lpad(i::text, 4, '0'), 'Bench item ' || i, 'BENCH', 'A', 'SGD', 2 + (i % 50) * 0.25,
         1 + (i % 50) * 0.1, 'Y', 'Y', 'ADMIN'
    from generate_series(1, 500) i;
  insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, height, width, depth, volume, weight,
                           uom_type, lowest_uom, created_by)
  select 'ACME', 'BI' || lpad(i::text, 4, '0'), u.packing, u.pkg_qty, 'EA', u.seq, u.h, u.w, u.d,
         round(u.h * u.w * u.d / 1000000000.0, 8), u.g, u.t, u.lowest, 'ADMIN'
    from generate_series(1, 500) i,
         (values ('CTN', 12, 1, 300, 400, 300, 6.0, 'WHOLE', 'N'), ('EA', 1, 2, 100, 100, 100, 0.5, 'LOOSE', 'Y'))
           u(packing, pkg_qty, seq, h, w, d, g, t, lowest);
  return query select 'items'::text, 'BI0001..BI0500'::text, 500::bigint;

  -- Opening stock: record k (1..) of item 1 + (k-1) % 500 on pallet BP<k>0 in
  -- every other storage location, 60..120 units, AVAIL; each received once
  -- (one RECEIPT transaction, document BN-OPENING).
  create temp table bench_opening on commit drop as
  select k, 'BI' || lpad((1 + (k - 1) % 500)::text, 4, '0') as item_no,
         'BP' || lpad(k::text, 8, '0') || '0' as pallet_no,
         'A' || lpad((1 + m / 1000)::text, 4, '0') || '-' || lpad((1 + (m % 1000) / 40)::text, 2, '0') || '-'
           || (1 + (m % 40) / 8)::text || '-' || (1 + m % 8)::text as location,
         60 + (k % 7) * 10 as qty, (k - 1) / 500 + 1 as nth
    from (select k, 2 * (k - 1) as m from generate_series(1, v_stock) k) x;
  insert into pallet (pallet_no, warehouse, location, client, status, receipt_no, created_by)
  select o.pallet_no, 'BW01', o.location, 'ACME', 'ACTIVE', 'BN-OPENING', 'ADMIN' from bench_opening o;
  insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, receipt_date,
                     customer, packing, qty, stock_status, receipt_no, created_by)
  select 'BW01', o.location, o.pallet_no, 'ACME', o.item_no, 'A', 'L' || (o.k % 5), current_date + 180 + (o.k % 365),
         current_date - (o.k % 90), 'ACME', 'EA', o.qty, 'AVAIL', 'BN-OPENING', 'ADMIN'
    from bench_opening o order by o.k;
  return query select 'stock records'::text, 'BP00000010..'::text, v_stock::bigint;

  -- Open orders BNSO<n> (n = 1..50 x scale) of 10 lines of 12 units over items
  -- 1..450: n % 10 = 0 in data entry, n % 10 = 1 picked and on the despatch
  -- load, the rest released (allocated).
  insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag,
                                  customer_ref, delivery_date, released_at, created_by)
  select 'ACME', 'BNSO' || lpad(n::text, 5, '0'), 'FAIRMART',
         case n % 10 when 0 then 'DATA ENTRY' when 1 then 'PICKED' else 'WAITING' end, 'BW01', 'Y', 'N',
         'REF' || n, current_date + 3, case when n % 10 <> 0 then now() end, 'ADMIN'
    from generate_series(1, v_orders) n;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked,
                                status, input_uom, input_qty, unit_price, currency, created_by)
  select 'ACME', 'BNSO' || lpad(n::text, 5, '0'), j, 'BI' || lpad((1 + (n * 7 + j) % 450)::text, 4, '0'), 'EA', 12,
         case when n % 10 = 0 then 0 else 12 end, case when n % 10 = 1 then 12 else 0 end,
         case n % 10 when 0 then 'WAITING' when 1 then 'PICKED' else 'ALLOCATED' end, 'EA', 12, 2.5, 'SGD', 'ADMIN'
    from generate_series(1, v_orders) n, generate_series(1, 10) j;

  -- The largest documents: BNSO-BIG (2,000 lines over items 1..200, released),
  -- BNSO-REL1..4 (2,000 lines over items 201..400, data entry), BNSO-C1..8
  -- (250 lines each over items 1..450, data entry), BNSO-PACK (2,000 lines,
  -- picked, attached to the packing).
  insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag,
                                  customer_ref, delivery_date, released_at, created_by)
  select 'ACME', o.no, 'FAIRMART', o.status, 'BW01', 'Y', 'N', 'REF-' || o.no, current_date + 3,
         case when o.status <> 'DATA ENTRY' then now() end, 'ADMIN'
    from (values ('BNSO-BIG', 'WAITING'), ('BNSO-REL1', 'DATA ENTRY'), ('BNSO-REL2', 'DATA ENTRY'),
                 ('BNSO-REL3', 'DATA ENTRY'), ('BNSO-REL4', 'DATA ENTRY'), ('BNSO-PACK', 'PICKED')) o(no, status)
  union all
  select 'ACME', 'BNSO-C' || c, 'FAIRMART', 'DATA ENTRY', 'BW01', 'Y', 'N', 'REF-C' || c, current_date + 3, null, 'ADMIN'
    from generate_series(1, 8) c;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked,
                                status, input_uom, input_qty, unit_price, currency, created_by)
  select 'ACME', 'BNSO-BIG', j, 'BI' || lpad((1 + (j - 1) % 200)::text, 4, '0'), 'EA', 12, 12, 0, 'ALLOCATED',
         'EA', 12, 2.5, 'SGD', 'ADMIN' from generate_series(1, 2000) j
  union all
  select 'ACME', 'BNSO-REL' || r, j, 'BI' || lpad((201 + (j - 1) % 200)::text, 4, '0'), 'EA', 12, 0, 0, 'WAITING',
         'EA', 12, 2.5, 'SGD', 'ADMIN' from generate_series(1, 4) r, generate_series(1, 2000) j
  union all
  select 'ACME', 'BNSO-C' || c, j, 'BI' || lpad((1 + (c * 31 + j) % 450)::text, 4, '0'), 'EA', 3, 0, 0, 'WAITING',
         'EA', 3, 2.5, 'SGD', 'ADMIN' from generate_series(1, 8) c, generate_series(1, 250) j
  union all
  select 'ACME', 'BNSO-PACK', j, 'BI' || lpad((1 + (j - 1) % 450)::text, 4, '0'), 'EA', 12, 12, 12, 'PICKED',
         'EA', 12, 2.5, 'SGD', 'ADMIN' from generate_series(1, 2000) j;
  select count(*) into v_n from sales_order_master h where h.client = 'ACME' and h.order_no like 'BNSO%';
  return query select 'sales orders'::text, 'BNSO00001..'::text, v_n;

  -- Allocations of the released lines: the r-th released line of an item
  -- takes the r-th opening record of the item (BNSO-BIG takes them from the
  -- last record down), whose reservation is the sum of what it gives.
  insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status, created_by)
  select a.client, a.order_no, a.line_no, s.stock_id, a.qty_allocated, 'ALLOCATED', 'ADMIN'
    from (select l.client, l.order_no, l.line_no, l.item_no, l.qty_allocated,
                 case when l.order_no = 'BNSO-BIG'
                      then 10 * s - (row_number() over (partition by l.item_no, l.order_no = 'BNSO-BIG' order by l.order_no, l.line_no) - 1) % (10 * s)
                      else 1 + (row_number() over (partition by l.item_no, l.order_no = 'BNSO-BIG' order by l.order_no, l.line_no) - 1) % (10 * s)
                 end as nth
            from sales_order_line l
           where l.client = 'ACME' and l.order_no like 'BNSO%' and l.status = 'ALLOCATED') a
    join bench_opening o on o.item_no = a.item_no and o.nth = a.nth
    join stock s on s.pallet_no = o.pallet_no;
  update stock s set qty_reserved = x.qty
    from (select a.stock_id, sum(a.qty) qty from sales_order_allocation a
           where a.client = 'ACME' and a.order_no like 'BNSO%' and a.status = 'ALLOCATED' group by a.stock_id) x
   where s.stock_id = x.stock_id;
  select count(*) into v_n from sales_order_allocation a where a.client = 'ACME' and a.order_no like 'BNSO%';
  return query select 'allocations'::text, 'ALLOCATED'::text, v_n;

  -- Picked orders (the load's and BNSO-PACK): each line picked in place as a
  -- record of 12 units, status PICKED, on the order's pick-to pallet at a
  -- despatch place (BK<order>0, lot P<line>), by a closed pick works order
  -- (BW<order>) of one done task per line; the allocation PICKED on that record.
  create temp table bench_picked on commit drop as
  select l.order_no, l.line_no, l.item_no, 'BK' || substr(l.order_no, 5) || '0' as pallet_no,
         'BW' || substr(l.order_no, 5) as wo,
         case when l.order_no = 'BNSO-PACK' then 'DESP-02' else 'DESP-01' end as location
    from sales_order_line l
   where l.client = 'ACME' and l.order_no like 'BNSO%' and l.status = 'PICKED';
  insert into pallet (pallet_no, warehouse, location, client, status, created_by)
  select distinct p.pallet_no, 'BW01', p.location, 'ACME', 'ACTIVE', 'ADMIN' from bench_picked p;
  insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, receipt_date,
                     customer, packing, qty, stock_status, receipt_no, created_by)
  select 'BW01', p.location, p.pallet_no, 'ACME', p.item_no, 'A', 'P' || p.line_no, current_date + 200, current_date - 30, 'ACME',
         'EA', 12, 'PICKED', 'BN-OPENING', 'ADMIN'
    from bench_picked p order by p.order_no, p.line_no;
  insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, pallet_no, status, movement,
                            closed_by, closed_at, created_by)
  select distinct p.wo, 'P', 'ACME', 'BW01', p.order_no, p.pallet_no, 'CLOSED', 'P', 'ADMIN', now(), 'ADMIN'
    from bench_picked p;
  insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status, created_by)
  select 'ACME', p.order_no, p.line_no, s.stock_id, 12, 12, 'PICKED', 'ADMIN'
    from bench_picked p join stock s on s.pallet_no = p.pallet_no and s.lot_no = 'P' || p.line_no;
  insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, stock_id, allocation_id,
                                doc_no, doc_line, from_location, from_pallet, to_location, to_pallet, qty,
                                qty_confirmed, status, confirmed_by, confirmed_at, created_by)
  select p.wo, p.line_no, 'P', 'ACME', 'BW01', p.item_no, a.stock_id, a.allocation_id, p.order_no, p.line_no,
         p.location, p.pallet_no, p.location, p.pallet_no, 12, 12, 'DONE', 'ADMIN', now(), 'ADMIN'
    from bench_picked p
    join sales_order_allocation a on a.client = 'ACME' and a.order_no = p.order_no and a.line_no = p.line_no;
  select count(*) into v_n from bench_picked;
  return query select 'picked lines'::text, 'BK...0'::text, v_n;

  -- The journal: one RECEIPT transaction per record made above, so that per
  -- item the journal adds up to the stock.
  insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, qty,
                                 stock_status, doc_no, doc_line, created_by)
  select 'RECEIPT', s.client, s.item_no, s.warehouse, s.location, s.pallet_no, s.grade, s.lot_no, s.qty,
         s.stock_status, 'BN-OPENING', null, 'ADMIN'
    from stock s where s.receipt_no = 'BN-OPENING' order by s.stock_id;

  -- The despatch load BNLOAD: the picked open orders, every pick pallet marked.
  insert into despatch_load (load_key, client, order_no, warehouse, customer, created_by)
  select 'BNLOAD', 'ACME', h.order_no, 'BW01', 'FAIRMART', 'ADMIN'
    from sales_order_master h where h.client = 'ACME' and h.order_no like 'BNSO0%' and h.status = 'PICKED';
  insert into despatch_load_pallet (load_key, client, order_no, pallet_no, marked)
  select distinct 'BNLOAD', 'ACME', p.order_no, p.pallet_no, 'Y' from bench_picked p where p.order_no <> 'BNSO-PACK';
  select count(*) into v_n from despatch_load d where d.load_key = 'BNLOAD';
  return query select 'despatch load'::text, 'BNLOAD'::text, v_n;

  -- The receipt BNRC-BIG in data entry: 2,000 lines on 400 pallets (BR<p>0),
  -- station IN01, system putaway.
  insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag,
                              supplier, receipt_ref_no)
  values ('ACME', 'BNRC-BIG', 'IN01', 'BW01', 'NORMAL', 'DATA ENTRY', 'SYSTEM', 'SUNFOODS', 'ASN-BIG');
  insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade,
                              lot_no, expiry_date, created_by)
  select 'ACME', 'BNRC-BIG', g, 'BR' || lpad((1 + (g - 1) / 5)::text, 8, '0') || '0',
         'BI' || lpad((1 + (g - 1) % 500)::text, 4, '0'), 'EA', 24, 24, 'A', 'LR' || (g % 9), current_date + 365, 'ADMIN'
    from generate_series(1, 2000) g;
  return query select 'receipt'::text, 'BNRC-BIG'::text, 2000::bigint;

  -- The stocktake BNST-BIG, waiting: every opening record of items 451..500
  -- (a tenth of the stock), counted once, every tenth line one short.
  insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, status, item_count,
                                created_by)
  values ('BNST-BIG', 'ACME', 'BW01', 'STOCKTAKE', 'ITEM', 'WAITING', 50, 'ADMIN');
  insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, aisle, pallet_no, client, item_no, uom,
                                grade, lot_no, expiry_date, customer, system_qty, count_qty, count_no, counted_by,
                                counted_at)
  select 'BNST-BIG', s.stock_id, s.warehouse, s.location, l.aisle, s.pallet_no, s.client, s.item_no, s.packing, s.grade,
         s.lot_no, s.expiry_date, s.customer, s.qty,
         s.qty - case when s.stock_id % 10 = 0 then 1 else 0 end, 1, 'ADMIN', now()
    from stock s join location l on l.warehouse = s.warehouse and l.location = s.location
   where s.warehouse = 'BW01' and s.receipt_no = 'BN-OPENING' and s.item_no >= 'BI0451' and s.stock_status = 'AVAIL'
   order by s.warehouse, s.location, s.pallet_no, s.stock_id;
  get diagnostics v_n = row_count;
  return query select 'stock count'::text, 'BNST-BIG'::text, v_n;

  -- The packing BNSH-BIG: BNSO-PACK attached, half of each of its 2,000 lines
  -- packed, 50 lines to a carton (BNCT001..040) on 4 pallets.
  insert into shipment_packing (client, shipment_no, warehouse, customer, status)
  values ('ACME', 'BNSH-BIG', 'BW01', 'FAIRMART', 'DATA ENTRY');
  insert into shipment_packing_order (client, order_no, shipment_no, customer)
  values ('ACME', 'BNSO-PACK', 'BNSH-BIG', 'FAIRMART');
  insert into shipment_packing_pallet (client, shipment_no, pallet_no, height, depth, width, weight)
  select 'ACME', 'BNSH-BIG', 'BNPP' || g || '0', 1500, 1000, 1200, 400 from generate_series(1, 4) g;
  insert into shipment_packing_carton (client, shipment_no, carton_no, pallet_no, height, depth, width, weight,
                                       updated_by)
  select 'ACME', 'BNSH-BIG', 'BNCT' || lpad(c::text, 3, '0'), 'BNPP' || (1 + (c - 1) / 10) || '0', 300, 400, 300, 8,
         'ADMIN'
    from generate_series(1, 40) c;
  insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, grade, qty,
                                     updated_by)
  select 'ACME', 'BNSH-BIG', 'BNCT' || lpad((1 + (l.line_no - 1) / 50)::text, 3, '0'), l.order_no, l.line_no,
         l.item_no, 'EA', 'A', 6, 'ADMIN'
    from sales_order_line l where l.client = 'ACME' and l.order_no = 'BNSO-PACK' order by l.line_no;
  return query select 'packing'::text, 'BNSH-BIG'::text, 2000::bigint;

  -- The orders' picked mark, which the triggers (off for this load) keep.
  update sales_order_master h set has_picks = true
   where h.client = 'ACME' and not h.has_picks
     and (exists (select 1 from sales_order_line x where x.client = h.client and x.order_no = h.order_no
                                                 and x.qty_picked > 0)
          or exists (select 1 from sales_order_allocation y where y.client = h.client and y.order_no = h.order_no
                                                          and y.qty_picked <> 0));
  -- What each order picked, as the packing screens' order list adds it up,
  -- which the triggers (off for this load) keep.
  insert into sales_order_picked_total as t (client, order_no, qty)
  select h.client, h.order_no, sales_order_picked_count(h.client, h.order_no)
    from sales_order_master h where h.client = 'ACME'
  on conflict (client, order_no) do update set qty = excluded.qty;

  analyze location; analyze pallet; analyze stock; analyze product_master; analyze product_uom;
  analyze sales_order_master; analyze sales_order_line; analyze sales_order_allocation; analyze stock_transaction;
  analyze sales_order_picked_total;
  analyze works_orders; analyze works_order_task; analyze despatch_load; analyze despatch_load_pallet;
  analyze receipt_master; analyze receipt_detail; analyze stocktake_master; analyze stock_count_line;
  analyze shipment_packing; analyze shipment_packing_order; analyze shipment_packing_carton;
  analyze shipment_packing_line; analyze shipment_packing_pallet;
end $fn$;
