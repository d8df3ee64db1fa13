-- The location status list and the location attribute list count each
-- place's pallets and items as the stock on it holds them: a second pallet,
-- a record without a pallet, two items on one pallet and an emptied record
-- on places of WH02, every warehouse compared with the count place by place
-- (pallets picked onto a place wait for despatch and are not stored in it).
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, pallet_unit, multi_sku)
values ('WH02', 'KS-01-1-1', 'F', 'KS', '01', '1', '1', 2, 2),
       ('WH02', 'KS-01-1-2', 'F', 'KS', '01', '1', '2', 1, 1),
       ('WH02', 'KS-02-1-1', 'F', 'KS', '02', '1', '1', 1, 1);
insert into pallet (pallet_no, warehouse, location, client)
values ('KS00000010', 'WH02', 'KS-01-1-1', 'ACME'), ('KS00000020', 'WH02', 'KS-01-1-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty)
select 'WH02', v.location, v.pallet_no, 'ACME', p.item_no, 'A', 'EA', v.qty
  from (values ('KS-01-1-1', 'KS00000010', 1, 10), ('KS-01-1-1', 'KS00000010', 2, 4), ('KS-01-1-1', 'KS00000020', 1, 3),
               ('KS-01-1-2', null, 1, 5), ('KS-02-1-1', null, 1, 0)) v(location, pallet_no, item, qty)
  join (select item_no, row_number() over (order by item_no) as n from product_master where client = 'ACME') p
    on p.n = v.item;

create temp table places on commit drop as
select l.warehouse, l.location, l.zone, l.aisle, l.status, l.pallet_unit, l.multi_sku,
       (select count(distinct s.pallet_no) from stock s
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0
           and s.stock_status <> 'PICKED') as pallets,
       exists (select 1 from stock s
                where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as held,
       (select count(distinct (s.client, s.item_no)) from stock s
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as items
  from location l;

select results_eq($$ select w.warehouse, r.* from warehouse w, get_whse_location_status(w.warehouse) r
                      order by 1, 2 $$,
                  $$ select warehouse, location, inquiry_percent(pallets, pallet_unit), inquiry_percent(items, multi_sku),
                            status, zone, pallets from places order by 1, 2 $$,
                  'every place of every warehouse with its pallets and items');
select results_eq($$ select "Location", "Pallets" from get_whse_location_status('WH02', 'F', 'KS') $$,
                  $$ values ('KS-01-1-1'::text, 2::bigint), ('KS-01-1-2', 0), ('KS-02-1-1', 0) $$,
                  'one aisle''s places: a record without a pallet and an emptied one hold no pallet');
select results_eq($$ select item_used from get_whse_location_status('WH02', null, 'KS') limit 1 $$,
                  $$ values (inquiry_percent(2, 2)) $$, 'two items on a place that mixes two');
select bag_eq($$ select w.warehouse, r."Location", r.pallet_used, count(*)
                   from warehouse w, (values ('ALL'), ('OCCUPIED'), ('EMPTY')) u(usage),
                        gridbox_location_attribute_get('LOCSTK1', w.warehouse, null, u.usage, null) r
                  group by 1, 2, 3, u.usage $$,
              $$ select p.warehouse, p.location, inquiry_percent(p.pallets, p.pallet_unit), count(*)
                   from places p
                   join (values ('ALL'), ('OCCUPIED'), ('EMPTY')) u(usage)
                     on u.usage = 'ALL' or (u.usage = 'OCCUPIED') = p.held
                   left join stock s on s.warehouse = p.warehouse and s.location = p.location and s.qty > 0
                                    and s.client in (select ac from acting_clients() ac)
                  group by 1, 2, 3, u.usage $$,
              'the attribute list''s places, their share in use and their records, for each usage');

select * from finish();
rollback;
