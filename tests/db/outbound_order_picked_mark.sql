begin;
select plan(9);

-- A sales order's mark "has_picks" says whether one of its lines picked more
-- than nothing or one of its allocations picked any quantity, after every
-- kind of write of lines and allocations: the demo as loaded, a pick
-- recorded, picks written back to nothing, rows deleted, an allocation moved
-- to another order, an order renumbered, an order deleted.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.marks_wrong() returns setof text
language sql as $$
  select h.client || '/' || h.order_no || ' ' || h.has_picks from sales_order_master h
   where h.has_picks is distinct from
         (exists (select 1 from sales_order_line x where x.client = h.client and x.order_no = h.order_no
                                                     and x.qty_picked > 0)
          or exists (select 1 from sales_order_allocation y where y.client = h.client and y.order_no = h.order_no
                                                           and y.qty_picked <> 0))
$$;

select is_empty('select * from pg_temp.marks_wrong()', 'the demo''s orders are marked by what they picked');

insert into product_master (client, item_no, description) values ('ACME', 'PM-A', 'Pick mark item');
insert into pallet (pallet_no, warehouse, location, client) values ('PMP1', 'WH01', 'A02-01-2', 'ACME');
insert into sales_order_master (client, order_no, customer, status, warehouse)
select 'ACME', o, 'FAIRMART', 'WAITING', 'WH01' from unnest(array['PMO1', 'PMO2', 'PMO3']) o;
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked, status)
values ('ACME', 'PMO1', 1, 'PM-A', 'EA', 5, 5, 0, 'ALLOCATED'), ('ACME', 'PMO1', 2, 'PM-A', 'EA', 5, 0, 0, 'WAITING'),
       ('ACME', 'PMO2', 1, 'PM-A', 'EA', 5, 0, 2, 'PICKED'), ('ACME', 'PMO3', 1, 'PM-A', 'EA', 5, 5, 0, 'ALLOCATED');
with s as (insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status, lot_no)
           select 'WH01', 'A02-01-2', 'PMP1', 'ACME', 'PM-A', 10, 'AVAIL', 'PML' || k from generate_series(1, 3) k
           returning stock_id, lot_no)
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
select 'ACME', o, 1, s.stock_id, 5, 0, 'ALLOCATED'
  from (values (1, 'PMO1'), (2, 'PMO1'), (3, 'PMO3')) v(k, o) join s on s.lot_no = 'PML' || v.k;
select is((select string_agg(order_no || ':' || has_picks, ',' order by order_no) from sales_order_master
            where order_no like 'PMO%'),
          'PMO1:false,PMO2:true,PMO3:false', 'new orders: only the one with a picked line is marked');

select outbound_record_pick((select min(allocation_id) from sales_order_allocation where order_no = 'PMO1'), 5, 3);
select is((select has_picks from sales_order_master where order_no = 'PMO1'), true, 'a pick recorded marks the order');

update sales_order_allocation set qty_picked = 0 where order_no = 'PMO1';
select is((select has_picks from sales_order_master where order_no = 'PMO1'), true,
          'an allocation written back to nothing leaves the mark while its line still picked');
update sales_order_line set qty_picked = 0 where order_no = 'PMO1';
select is((select has_picks from sales_order_master where order_no = 'PMO1'), false,
          'nothing picked on lines or allocations: the mark goes');

-- a negative pick counts on an allocation, not on a line
update sales_order_allocation set qty_picked = -1 where order_no = 'PMO3';
update sales_order_line set qty_picked = -1 where order_no = 'PMO1' and line_no = 2;
select is((select string_agg(order_no || ':' || has_picks, ',' order by order_no) from sales_order_master
            where order_no like 'PMO%'),
          'PMO1:false,PMO2:true,PMO3:true', 'a negative allocation pick marks its order, a negative line does not');

-- moved, renumbered, deleted
update sales_order_allocation set order_no = 'PMO1' where order_no = 'PMO3';
update sales_order_master set order_no = 'PMO2X' where order_no = 'PMO2';
delete from sales_order_line where order_no = 'PMO2X';
select is((select string_agg(order_no || ':' || has_picks, ',' order by order_no) from sales_order_master
            where order_no like 'PMO%'),
          'PMO1:true,PMO2X:false,PMO3:false', 'an allocation moved takes the mark along; a deleted line takes it away');
delete from sales_order_allocation where order_no = 'PMO1' and qty_picked <> 0;
select is((select has_picks from sales_order_master where order_no = 'PMO1'), false, 'a deleted allocation takes it away');

delete from sales_order_master where order_no like 'PMO%';
select is_empty('select * from pg_temp.marks_wrong()', 'every order''s mark agrees with its rows at the end');

select * from finish();
rollback;
