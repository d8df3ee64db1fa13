begin;
select plan(5);

-- The despatch screen's lists read as sets: a load's pallet items come from
-- the pallets of all its orders at once (pick-to pallets of done pick tasks,
-- records picked in place by an allocation, pallets repacking moved an
-- order's picks to), and the picked orders' list is one planned query. Their
-- rows are those of the forms they replaced (kept below), on a load that
-- tries every source and the records that must be left out: not picked,
-- empty, another client's on the same pallet, a pick task not done.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.load_items_per_order(p_client text, p_load_key text, p_flag text default null)
returns table("Mark" text, client text, order_no text, description text, item_no text, pallet text,
              suffix text, customer text, qty numeric, location text, lot_no text, expiry_date date,
              stock_id bigint)
language sql stable as $$
  select coalesce(m.marked, 'N'), d.client, d.order_no, p.description, s.item_no,
         left(s.pallet_no, -length(pallet_suffix())), pallet_suffix(), d.customer, s.qty, s.location, s.lot_no,
         s.expiry_date, s.stock_id
    from despatch_load d
    join stock s on s.client = d.client and s.pallet_no = any (despatch_order_pallets(d.client, d.order_no))
                and s.stock_status = 'PICKED' and s.qty > 0
    left join product_master p on p.client = s.client and p.item_no = s.item_no
    left join despatch_load_pallet m on m.load_key = d.load_key and m.client = d.client
                                    and m.order_no = d.order_no and m.pallet_no = s.pallet_no
   where d.load_key = clean_text(p_load_key) and d.client = clean_key(p_client)
     and (select client_refusal(clean_key(p_client))) is null
   order by d.order_no, s.pallet_no, s.item_no, s.stock_id
$$;

create function pg_temp.pending_orders_one_query(p_warehouse text, p_client text, p_filter text default null,
                                                 p_value text default null)
returns table("Mark" text, warehouse text, order_no text, customer text, customer_name text,
              delivery_date date, status text, custom_type text, custom_permit_no text, reference_no text,
              route text, carrier text, order_type text, session_no text)
language sql stable as $$
  select ''::text, h.warehouse, h.order_no, h.customer, h.customer_name, h.delivery_date, h.status,
         coalesce(h.custom_type, 'N'), h.custom_permit_no, h.reference_no, h.route, h.carrier, h.order_type,
         o.load_key
    from sales_order_master h
    left join despatch_open_loads(clean_key(p_client)) o on o.order_no = h.order_no
   where h.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
     and (clean_key(p_warehouse) is null or h.warehouse = clean_key(p_warehouse))
     and h.status = 'PICKED'
     and (clean_text(p_value) is null or coalesce(clean_key(p_filter), 'ALL ORDERS') = 'ALL ORDERS'
          or case clean_key(p_filter)
               when 'CUSTOMER' then h.customer
               when 'ROUTE' then h.route
               when 'CARRIER' then h.carrier
               when 'ORDER TYPE' then h.order_type
               when 'DESPATCH' then h.despatch
               when 'DELIVERY DATE' then to_char(h.delivery_date, 'YYYY-MM-DD')
               else null end = clean_text(p_value))
   order by h.delivery_date nulls last, h.order_no
$$;

insert into product_master (client, item_no, description) values ('ACME', 'DLS-A', 'Despatch list item A'),
  ('ACME', 'DLS-B', 'Despatch list item B'), ('BETA', 'DLS-A', 'Despatch list item A');
insert into customer_master (client, customer, customer_name) values ('ACME', 'OTHERCO', 'Another customer');
insert into delivery_route (route_id, warehouse) values ('R1', 'WH01'), ('R2', 'WH01');
insert into sales_order_master (client, order_no, customer, status, warehouse, route, carrier, delivery_date)
values ('ACME', 'DLO1', 'FAIRMART', 'PICKED', 'WH01', 'R1', 'C1', date '2030-02-01'),
       ('ACME', 'DLO2', 'FAIRMART', 'PICKED', 'WH01', 'R2', 'C1', date '2030-01-15'),
       ('ACME', 'DLO3', 'OTHERCO', 'PICKED', 'WH01', 'R1', null, null),
       ('ACME', 'DLO4', 'FAIRMART', 'PICKING', 'WH01', 'R1', 'C1', date '2030-01-01');
insert into pallet (pallet_no, warehouse, location, client)
select p, 'WH01', 'A02-01-2', 'ACME' from unnest(array['DLT10', 'DLT20', 'DLI10', 'DLR10', 'DLX10']) p;
-- records: pallet, client, item, qty, status, lot
with r(pallet, client, item, qty, status, lot) as (values
       ('DLT10', 'ACME', 'DLS-A', 5, 'PICKED', 'T1'), ('DLT10', 'ACME', 'DLS-B', 2, 'PICKED', 'T2'),
       ('DLT10', 'ACME', 'DLS-A', 0, 'PICKED', 'T3'), ('DLT10', 'ACME', 'DLS-A', 3, 'AVAIL', 'T4'),
       ('DLT10', 'BETA', 'DLS-A', 4, 'PICKED', 'T5'), ('DLT20', 'ACME', 'DLS-B', 6, 'PICKED', 'T6'),
       ('DLI10', 'ACME', 'DLS-A', 7, 'PICKED', 'I1'), ('DLI10', 'ACME', 'DLS-B', 1, 'PICKED', 'I2'),
       ('DLR10', 'ACME', 'DLS-B', 8, 'PICKED', 'R1'), ('DLX10', 'ACME', 'DLS-A', 9, 'ALLOCATED', 'X1'))
insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no)
select 'WH01', 'A02-01-2', r.pallet, r.client, r.item, r.qty, r.status, r.lot from r;
insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
values ('WO-DLO1', 'P', 'ACME', 'WH01', 'DLO1', 'CLOSED');
-- DLO1 picked to DLT10 (twice: two tasks) and DLT20; a task to DLX10 not done.
insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                              from_location, to_location, to_pallet, qty, qty_confirmed, status)
values ('WO-DLO1', 1, 'P', 'ACME', 'WH01', 'DLS-A', 'DLO1', 1, 'A02-01-1', 'A02-01-2', 'DLT10', 5, 5, 'DONE'),
       ('WO-DLO1', 2, 'P', 'ACME', 'WH01', 'DLS-B', 'DLO1', 2, 'A02-01-1', 'A02-01-2', 'DLT10', 2, 2, 'DONE'),
       ('WO-DLO1', 3, 'P', 'ACME', 'WH01', 'DLS-B', 'DLO1', 2, 'A02-01-1', 'A02-01-2', 'DLT20', 6, 6, 'DONE'),
       ('WO-DLO1', 4, 'P', 'ACME', 'WH01', 'DLS-A', 'DLO1', 1, 'A02-01-1', 'A02-01-2', 'DLX10', 9, 0, 'OPEN');
-- DLO2 picked in place (its allocation on DLI10's first record; one on the
-- not-picked record of DLX10) and repacked to DLR10.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
values ('ACME', 'DLO2', 1, 'DLS-A', 'EA', 7, 7);
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', 'DLO2', 1, s.stock_id, s.qty, s.qty, 'PICKED' from stock s where s.lot_no in ('I1', 'X1')
   and s.pallet_no in ('DLI10', 'DLX10');
insert into despatch_order_pallet (client, order_no, pallet_no) values ('ACME', 'DLO2', 'DLR10');
insert into despatch_load (load_key, client, order_no, warehouse, customer)
values ('DLL1', 'ACME', 'DLO1', 'WH01', 'FAIRMART'), ('DLL1', 'ACME', 'DLO2', 'WH01', 'FAIRMART'),
       ('DLL0', 'ACME', 'DLO3', 'WH01', 'OTHERCO');
insert into despatch_load_pallet (load_key, client, order_no, pallet_no, marked)
values ('DLL1', 'ACME', 'DLO1', 'DLT20', 'Y');

select is((select string_agg(format('%s:%s:%s:%s', x.order_no, x.pallet, x.lot_no, x."Mark"), ',' order by x.order_no, x.pallet, x.lot_no)
             from despatch_sodetail_get('ACME', 'DLL1', 'N') x),
          'DLO1:DLT1:T1:N,DLO1:DLT1:T2:N,DLO1:DLT2:T6:Y,DLO2:DLI1:I1:N,DLO2:DLI1:I2:N,DLO2:DLR1:R1:N',
          'a load''s pallet items: pick-to pallets, in-place picks and repacked pallets, picked records only');
select is((select string_agg(r::text, E'\n') from despatch_sodetail_get(' acme ', 'DLL1', 'N') r),
          (select string_agg(r::text, E'\n') from pg_temp.load_items_per_order(' acme ', 'DLL1', 'N') r),
          'the pallet items read as sets are those read order by order, in the same order');
select is((select count(*)::int from despatch_sodetail_get('ACME', 'NOLOAD', 'N')), 0, 'an unknown load lists nothing');

create temp view t_filters as
  select * from (values ('WH01', 'ACME', null, null), ('WH01', 'ACME', 'ALL ORDERS', 'R1'),
                        (null, 'ACME', 'ROUTE', 'R1'), ('WH01', 'ACME', 'CARRIER', ' C1 '),
                        ('WH01', 'ACME', 'DELIVERY DATE', '2030-01-15'), ('WH01', ' acme ', 'customer', 'OTHERCO'),
                        ('WH01', 'ACME', 'NO SUCH', 'X'), ('WH02', 'ACME', null, null)) v(w, c, f, v);
select is((select string_agg(format('%s %s', o.order_no, o.session_no), ',' order by o.order_no)
             from so_pending_delivery_get('WH01', 'ACME', 'ROUTE', 'R1') o where o.order_no like 'DLO%'),
          'DLO1 DLL1,DLO3 DLL0', 'the picked orders of a route with the load that holds each');
select is((select string_agg(format('%s/%s/%s/%s: %s', t.w, t.c, t.f, t.v, x.rows), E'\n')
             from t_filters t, lateral (select string_agg(r::text, ';') as rows
                                          from so_pending_delivery_get(t.w, t.c, t.f, t.v) r) x),
          (select string_agg(format('%s/%s/%s/%s: %s', t.w, t.c, t.f, t.v, x.rows), E'\n')
             from t_filters t, lateral (select string_agg(r::text, ';') as rows
                                          from pg_temp.pending_orders_one_query(t.w, t.c, t.f, t.v) r) x),
          'the picked orders list gives the one-query form''s rows in its order, for every filter');

select * from finish();
rollback;
