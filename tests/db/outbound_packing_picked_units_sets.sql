begin;
select plan(6);

-- The picked units of a packing's orders are read order by order through the
-- indexes; they are the rows of the shipment_picked_unit view for those
-- orders (the form they replaced reads the view order by order), on orders
-- that try every rule: several allocations of a line on records of one set
-- of attributes and of another, a line picked beyond its allocations, a
-- negative and a zero pick written with a scale, an unpicked allocation, a
-- cancelled line, an item with several units (the last packing that is its
-- own unit), an item without one, and another packing's order.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.units_by_view(p_client text, p_shipment_no text)
returns setof shipment_picked_unit
language sql stable as $$
  select u.* from shipment_packing_order o
    join shipment_picked_unit u on u.client = o.client and u.order_no = o.order_no
   where o.client = p_client and o.shipment_no = p_shipment_no
$$;

-- What is left to pack as a sql function over the view (the form the
-- plpgsql one with the picked units read inside its query replaced).
create function pg_temp.left_by_view(p_client text, p_shipment_no text, p_item text default null,
                                     p_size text default null, p_color text default null, p_class text default null)
returns table(item_no text, uom text, qty numeric, grade text, item_size text, item_color text, item_class text,
              batch text, lot text, custom_lot text, expiry date, prod_date date, supplier text, description text,
              qty_picked numeric, qty_packed numeric)
language sql stable as $$
  with orders as (
    select o.client, o.order_no from shipment_packing_order o
     where o.client = p_client and o.shipment_no = p_shipment_no),
  units as (
    select u.item_no, u.uom, u.item_size, u.item_color, u.item_class, u.grade, u.batch, u.lot, u.custom_lot,
           u.expiry, u.prod_date, u.supplier, u.qty as picked, 0::numeric as packed
      from pg_temp.units_by_view(p_client, p_shipment_no) u
    union all
    select l.item_no, l.uom, l.item_size, l.item_color, l.item_class, null, null, null, null, null, null, null,
           0, l.qty
      from shipment_packing_line l join orders o on o.client = l.client and o.order_no = l.order_no),
  keyed as (
    select shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class) as k, x.* from units x
     where p_item is null
        or shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class)
           = shipment_line_key(p_item, p_size, p_color, p_class))
  select min(x.item_no), min(x.uom), sum(x.picked) - sum(x.packed),
         case when count(x.grade) = count(*) and min(x.grade) = max(x.grade) then min(x.grade) end,
         min(x.item_size), min(x.item_color), min(x.item_class),
         case when count(x.batch) = count(*) and min(x.batch) = max(x.batch) then min(x.batch) end,
         case when count(x.lot) = count(*) and min(x.lot) = max(x.lot) then min(x.lot) end,
         case when count(x.custom_lot) = count(*) and min(x.custom_lot) = max(x.custom_lot) then min(x.custom_lot) end,
         case when count(x.expiry) = count(*) and min(x.expiry) = max(x.expiry) then min(x.expiry) end,
         case when count(x.prod_date) = count(*) and min(x.prod_date) = max(x.prod_date) then min(x.prod_date) end,
         case when count(x.supplier) = count(*) and min(x.supplier) = max(x.supplier) then min(x.supplier) end,
         (select p.description from product_master p where p.client = p_client and p.item_no = min(x.item_no)),
         sum(x.picked), sum(x.packed)
    from keyed x
   group by x.k
   order by min(x.item_no), min(x.item_size) nulls first, min(x.item_color) nulls first, min(x.item_class) nulls first
$$;

insert into product_master (client, item_no, description)
values ('ACME', 'PU-A', 'Picked unit item'), ('ACME', 'PU-B', 'Item of several units'), ('ACME', 'PU-C', 'No unit');
insert into uom (uom, description) values ('PK', 'Pack');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no)
values ('ACME', 'PU-A', 'EA', 1, 'EA', 1),
       ('ACME', 'PU-B', 'EA', 1, 'EA', 1), ('ACME', 'PU-B', 'CTN', 12, 'CTN', 2), ('ACME', 'PU-B', 'PK', 6, 'EA', 3);
insert into pallet (pallet_no, warehouse, location, client) values ('PUP10', 'WH01', 'A02-01-2', 'ACME');
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'PUO1', 'FAIRMART', 'PICKED', 'WH01'), ('ACME', 'PUO2', 'FAIRMART', 'PICKED', 'WH01'),
       ('ACME', 'PUO3', 'FAIRMART', 'PICKED', 'WH01');
-- order, line, item, picked, status, size and lot of the line
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, status, item_size, lot_no)
select 'ACME', o, l, i, 'EA', 20, p, s, z, t
  from (values ('PUO1', 1, 'PU-A', 12, 'PICKED', null, null), ('PUO1', 2, 'PU-B', 7.50, 'PICKED', 'L', 'LINE-LOT'),
               ('PUO1', 3, 'PU-A', 4, 'CANCELLED', null, null), ('PUO1', 4, 'PU-C', 3, 'PICKED', null, null),
               ('PUO1', 5, 'PU-A', 0, 'ALLOCATED', null, null), ('PUO2', 1, 'PU-B', 2, 'PICKED', 'M', null),
               ('PUO2', 2, 'PU-A', 1, 'PICKED', null, null), ('PUO3', 1, 'PU-A', 5, 'PICKED', null, null)) v(o, l, i, p, s, z, t);
-- allocations: order, line, picked, lot and size of the record picked from
-- (each on a record of its own, told apart by its quantity)
with a(o, l, p, lot, size) as (
       values ('PUO1', 1, 6, 'LOT1', null), ('PUO1', 1, 4, 'LOT1', null), ('PUO1', 1, 2, 'LOT2', 'S'),
              ('PUO1', 2, 3.00, 'LOT3', 'L'), ('PUO1', 2, 0.000, 'LOT3', 'L'), ('PUO1', 3, 4, 'LOT1', null),
              ('PUO1', 4, 0, 'LOT4', null), ('PUO1', 5, 0, 'LOT1', null),
              ('PUO2', 1, -2, 'LOT5', 'M'), ('PUO2', 2, 1, 'LOT5', null), ('PUO3', 1, 5, 'LOT6', null)),
     n as (select a.*, row_number() over () as k from a),
     s as (insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no, item_size)
           select 'WH01', 'A02-01-2', 'PUP10', 'ACME', l.item_no, 1000 + n.k, 'PICKED', n.lot, n.size
             from n join sales_order_line l on l.client = 'ACME' and l.order_no = n.o and l.line_no = n.l
           returning stock_id, qty)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', n.o, n.l, s.stock_id, 10, n.p, 'PICKED' from n join s on s.qty = 1000 + n.k;
insert into shipment_packing (client, shipment_no, warehouse, customer, status)
values ('ACME', 'PUH1', 'WH01', 'FAIRMART', 'DATA ENTRY'), ('ACME', 'PUH2', 'WH01', 'FAIRMART', 'DATA ENTRY');
insert into shipment_packing_order (client, order_no, shipment_no, customer)
values ('ACME', 'PUO1', 'PUH1', 'FAIRMART'), ('ACME', 'PUO2', 'PUH1', 'FAIRMART'), ('ACME', 'PUO3', 'PUH2', 'FAIRMART');

select is((select string_agg(concat_ws(':', u.order_no, u.line_no, u.item_no, u.uom, u.item_size, u.lot, u.qty), ','
                             order by u.order_no, u.line_no, u.lot nulls last, u.qty)
             from shipment_packing_picked_units('ACME', 'PUH1') u),
          'PUO1:1:PU-A:EA:LOT1:10,PUO1:1:PU-A:EA:S:LOT2:2,PUO1:2:PU-B:CTN:L:LINE-LOT:4.500,PUO1:2:PU-B:CTN:L:LOT3:3.00,'
          || 'PUO1:4:PU-C:3,PUO2:1:PU-B:CTN:M:4,PUO2:2:PU-A:EA:LOT5:1',
          'the packing''s picked units: per record attributes, what a line picked beyond its allocations, '
          || 'no cancelled line, the last own unit of the item, an item without one, not another packing''s order');
select is_empty($$select p.client, p.shipment_no, x.* from shipment_packing p,
                    lateral (select * from shipment_packing_picked_units(p.client, p.shipment_no)
                             except all
                             select * from pg_temp.units_by_view(p.client, p.shipment_no)) x$$,
                'every picked unit of every packing is a row of the view');
select is_empty($$select p.client, p.shipment_no, x.* from shipment_packing p,
                    lateral (select * from pg_temp.units_by_view(p.client, p.shipment_no)
                             except all
                             select * from shipment_packing_picked_units(p.client, p.shipment_no)) x$$,
                'every row of the view for a packing''s orders is one of its picked units');

-- What is left to pack: the same rows in the same order as the form over the
-- view, for every packing and for each of its keys, with lines packed of
-- some keys (in this packing and in another) and a key spelt in lower case.
insert into shipment_packing_carton (client, shipment_no, carton_no)
values ('ACME', 'PUH1', 'PUC1'), ('ACME', 'PUH2', 'PUC2');
insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, item_size, grade, qty)
values ('ACME', 'PUH1', 'PUC1', 'PUO1', 1, 'PU-A', 'EA', null, '01', 4),
       ('ACME', 'PUH1', 'PUC1', 'PUO2', 1, 'PU-B', 'PK', 'M', null, 1.5),
       ('ACME', 'PUH2', 'PUC2', 'PUO1', 2, 'PU-B', 'CTN', 'L', null, 2);
select is((select array_agg(x::text) from so_picked_shipment_no_get('ACME', 'FAIRMART', 'PUH1') x),
          (select array_agg(x::text) from pg_temp.left_by_view('ACME', 'PUH1') x),
          'what is left to pack of a packing: the rows of the form over the view, in its order');
select is_empty($$select p.shipment_no, x.* from shipment_packing p,
                    lateral (select * from so_picked_shipment_no_get(p.client, p.customer, p.shipment_no)
                             except all
                             select * from pg_temp.left_by_view(p.client, p.shipment_no)
                             union all
                             (select * from pg_temp.left_by_view(p.client, p.shipment_no)
                              except all
                              select * from so_picked_shipment_no_get(p.client, p.customer, p.shipment_no))) x$$,
                'every packing: the same rows as the form over the view');
select is_empty($$select k.*, x.* from (values ('PUH1', 'PU-A', null), ('PUH1', 'pu-b ', 'm'), ('PUH1', 'PU-B', 'L'),
                                               ('PUH1', 'PU-C', null), ('PUH1', 'NONE', null), ('PUH2', 'PU-A', null)) k(s, i, z),
                    lateral (select * from so_picked_shipment_no_get('ACME', 'FAIRMART', k.s, k.i, k.z, null, null)
                             except all
                             select * from pg_temp.left_by_view('ACME', k.s, k.i, k.z, null, null)
                             union all
                             (select * from pg_temp.left_by_view('ACME', k.s, k.i, k.z, null, null)
                              except all
                              select * from so_picked_shipment_no_get('ACME', 'FAIRMART', k.s, k.i, k.z, null, null))) x$$,
                'one key: the same row as the form over the view');

select * from finish();
rollback;
