begin;
select plan(3);

-- The packing screen's order list reads the orders that picked something
-- first and adds up their lines and allocations as sets. Its rows are those
-- of the per-order form it replaced (kept below as pg_temp.order_list_per_order),
-- on orders that try every rule: allocations picking less or more than the
-- line, a negative pick, a zero pick written with a scale, cancelled lines, a
-- closed order attached to the packing and one not, orders in other
-- packings (a closed one and an open one), a delivery order, and
-- another customer's order. What an order picked is shown less what its
-- delivery orders carry unpacked.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.order_list_per_order(p_client text, p_customer text, p_shipment_no text default null)
returns table("Attach" text, sales_order text, delivery_order text, shipment_no text, customer text, status text,
              delivery_date date, qty_picked numeric, qty_packed numeric, reference_no text)
language sql stable as $$
  select case when o.shipment_no is not null and o.shipment_no = clean_key(p_shipment_no) then 'Y' else 'N' end,
         h.order_no,
         coalesce(o.delivery_order_no, (select d.delivery_order_no from delivery_order d
                                         where d.client = h.client and d.order_no = h.order_no
                                         order by d.created_at desc, d.delivery_order_no desc limit 1)),
         o.shipment_no, h.customer, h.status, h.delivery_date,
         -- picked less what the delivery orders carry unpacked
         coalesce(p.qty - case when exists (select 1 from delivery_order d where d.client = h.client
                                               and d.order_no = h.order_no and d.status <> 'CANCELLED')
                               then shipment_packing_unpacked_total(h.client, h.order_no) else 0 end, 0),
         coalesce((select sum(l.qty) from shipment_packing_line l where l.client = h.client and l.order_no = h.order_no), 0),
         h.reference_no
    from sales_order_master h
    left join shipment_packing_order o on o.client = h.client and o.order_no = h.order_no
    left join lateral (
      select sum(coalesce(a.picked, 0) + greatest(l.qty_picked - coalesce(a.held, 0), 0)) as qty
        from (select x.line_no from sales_order_line x
               where x.client = h.client and x.order_no = h.order_no and x.qty_picked > 0
              union
              select y.line_no from sales_order_allocation y
               where y.client = h.client and y.order_no = h.order_no and y.qty_picked <> 0) c
        join sales_order_line l on l.client = h.client and l.order_no = h.order_no and l.line_no = c.line_no
        left join lateral (select sum(z.qty_picked) filter (where z.qty_picked > 0) as picked, sum(z.qty_picked) as held
                             from sales_order_allocation z
                            where z.client = h.client and z.order_no = h.order_no and z.line_no = c.line_no) a on true
       where l.status <> 'CANCELLED'
         and (h.status not in ('CLOSED', 'CANCELLED') or o.shipment_no = clean_key(p_shipment_no))
         and (exists (select 1 from sales_order_line x
                       where x.client = h.client and x.order_no = h.order_no and x.qty_picked > 0)
              or exists (select 1 from sales_order_allocation y
                          where y.client = h.client and y.order_no = h.order_no and y.qty_picked <> 0))
         and (a.picked is not null or l.qty_picked > coalesce(a.held, 0))) p on true
   where h.client = clean_key(p_client) and (select shipment_packing_refusal(clean_key(p_client))) is null
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer))
     and ((o.shipment_no is not null and o.shipment_no = clean_key(p_shipment_no))
          or (h.status not in ('CLOSED', 'CANCELLED') and p.qty is not null))
   order by h.order_no
$$;

insert into product_master (client, item_no, description) values ('ACME', 'PS-A', 'Order list item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'PS-A', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('PSP10', 'WH01', 'A02-01-2', 'ACME');
insert into customer_master (client, customer, customer_name) values ('ACME', 'OTHERCO', 'Another customer');
insert into sales_order_master (client, order_no, customer, status, warehouse, reference_no, delivery_date)
select 'ACME', o, c, s, 'WH01', 'REF-' || o, date '2030-01-01' + n
  from (values (1, 'PSO1', 'FAIRMART', 'PICKED'), (2, 'PSO2', 'FAIRMART', 'PICKED'), (3, 'PSO3', 'FAIRMART', 'CLOSED'),
               (4, 'PSO4', 'FAIRMART', 'CLOSED'), (5, 'PSO5', 'FAIRMART', 'DATA ENTRY'),
               (6, 'PSO6', 'FAIRMART', 'PICKING'), (7, 'PSO7', 'FAIRMART', 'PICKED'), (8, 'PSO8', 'FAIRMART', 'PICKED'),
               (9, 'PSO9', 'FAIRMART', 'PICKED'), (10, 'PSO10', 'OTHERCO', 'PICKED'), (11, 'PSO11', 'FAIRMART', 'CANCELLED'),
               (12, 'PSO12', 'FAIRMART', 'PICKED')) v(n, o, c, s);
-- line: order, line, ordered, picked, status
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status)
select 'ACME', o, l, 'PS-A', 'EA', q, p, s
  from (values ('PSO1', 1, 12, 12, 'PICKED'), ('PSO1', 2, 5, 5, 'CANCELLED'), ('PSO1', 3, 4, 0, 'ALLOCATED'),
               ('PSO2', 1, 4, 4, 'PICKED'), ('PSO3', 1, 6, 6, 'PICKED'), ('PSO4', 1, 6, 6, 'PICKED'),
               ('PSO5', 1, 3, 0, 'DATA ENTRY'), ('PSO6', 1, 5, 0, 'PICKING'), ('PSO7', 1, 8, 3.00, 'PICKED'),
               ('PSO7', 2, 8, 0, 'ALLOCATED'), ('PSO8', 1, 3, 3, 'PICKED'), ('PSO9', 1, 2, 2, 'PICKED'),
               ('PSO10', 1, 7, 7, 'PICKED'), ('PSO11', 1, 1, 1, 'CANCELLED'), ('PSO12', 1, 9, 2.5, 'PICKED')) v(o, l, q, p, s);
-- allocations: order, line, picked (each on a record of its own)
with a(o, l, p) as (values ('PSO1', 1, 6), ('PSO1', 1, 4), ('PSO1', 3, 0), ('PSO6', 1, -2), ('PSO7', 1, 3.00),
                           ('PSO7', 1, 0.000), ('PSO7', 2, 0.0), ('PSO8', 1, 5), ('PSO12', 1, 1.25)),
     n as (select a.*, row_number() over () as k from a),
     s as (insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no)
           select 'WH01', 'A02-01-2', 'PSP10', 'ACME', 'PS-A', 10, 'PICKED', 'PSL' || n.k from n
           returning stock_id, lot_no)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', n.o, n.l, s.stock_id, 10, n.p, 'PICKED' from n join s on s.lot_no = 'PSL' || n.k;
insert into shipment_packing (client, shipment_no, warehouse, customer, status)
values ('ACME', 'PSH1', 'WH01', 'FAIRMART', 'DATA ENTRY'), ('ACME', 'PSH2', 'WH01', 'FAIRMART', 'DATA ENTRY'),
       ('ACME', 'PSH0', 'WH01', 'FAIRMART', 'PACKED');
insert into shipment_packing_order (client, order_no, shipment_no, customer, delivery_order_no)
values ('ACME', 'PSO1', 'PSH1', 'FAIRMART', null), ('ACME', 'PSO3', 'PSH1', 'FAIRMART', 'PSDO3'),
       ('ACME', 'PSO9', 'PSH2', 'FAIRMART', null), ('ACME', 'PSO2', 'PSH0', 'FAIRMART', null);
insert into shipment_packing_carton (client, shipment_no, carton_no)
values ('ACME', 'PSH1', 'PSC1'), ('ACME', 'PSH0', 'PSC0');
insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, qty)
values ('ACME', 'PSH1', 'PSC1', 'PSO1', 1, 'PS-A', 3), ('ACME', 'PSH1', 'PSC1', 'PSO1', 1, 'PS-A', 2.50),
       ('ACME', 'PSH0', 'PSC0', 'PSO2', 1, 'PS-A', 1);
insert into delivery_order (delivery_order_no, client, order_no) values ('PSDO8', 'ACME', 'PSO8');

create temp view t_cases as
  select * from (values ('ACME', 'FAIRMART', 'PSH1'), ('ACME', null, 'PSH2'), ('ACME', 'FAIRMART', null),
                        (' acme ', ' fairmart ', ' psh1 ')) v(client, customer, shipment);

select is((select string_agg(concat_ws(':', "Attach", sales_order, delivery_order, shipment_no, qty_picked, qty_packed),
                             ',' order by sales_order)
             from sales_order_picked_get('ACME', 'FAIRMART', 'PSH1') where sales_order like 'PSO%'),
          'Y:PSO1:PSH1:12:5.50,N:PSO12:2.50:0,N:PSO2:PSH0:4:1,Y:PSO3:PSDO3:PSH1:6:0,N:PSO6:2:0,N:PSO7:3.000:0,'
          || 'N:PSO8:PSDO8:5:0,N:PSO9:PSH2:2:0',
          'the customer''s picked orders: the closed one of this packing, not the other closed one, what each picked');
select is_empty($$select c.client, c.customer, c.shipment, x.* from t_cases c,
                    lateral (select * from sales_order_picked_get(c.client, c.customer, c.shipment)
                             except all
                             select * from pg_temp.order_list_per_order(c.client, c.customer, c.shipment)) x$$,
                'every row of the set-based list is one of the per-order list');
select is((select string_agg(format('%s %s %s %s', c.shipment, x.ord, x.sales_order, x.row_text), ', ' order by c.shipment, x.ord)
             from t_cases c,
             lateral (select row_number() over () as ord, r.sales_order, r::text as row_text
                        from sales_order_picked_get(c.client, c.customer, c.shipment) r) x),
          (select string_agg(format('%s %s %s %s', c.shipment, x.ord, x.sales_order, x.row_text), ', ' order by c.shipment, x.ord)
             from t_cases c,
             lateral (select row_number() over () as ord, r.sales_order, r::text as row_text
                        from pg_temp.order_list_per_order(c.client, c.customer, c.shipment) r) x),
          'the set-based list gives the per-order list''s rows in its order, every figure written alike');

select * from finish();
rollback;
