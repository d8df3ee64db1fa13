-- The level status map and the one-place status answer what the places hold:
-- a place with two pallets (one of them two records), one holding only a
-- record without a pallet and an emptied pallet, one without a pallet
-- capacity, one over its capacity on another level, and a place of the same
-- code in another warehouse; every level of every warehouse (the demo's
-- places too) compared with the count place by place.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, pallet_unit, status)
values ('WH02', 'LV-01-1-1', 'F', 'LV', '01', '1', '1', 2, 'AVAIL'),
       ('WH02', 'LV-01-1-2', 'F', 'LV', '01', '1', '2', 4, 'BLOCKED'),
       ('WH02', 'LV-02-1-1', 'F', 'LV', '02', '1', '1', 0, 'AVAIL'),
       ('WH02', 'LV-01-2-1', 'F', 'LV', '01', '2', '1', 1, 'AVAIL'),
       ('WH01', 'LV-01-1-1', 'A', 'LV', '01', '1', '1', 3, 'AVAIL');
insert into pallet (pallet_no, warehouse, location, client)
select v.pallet_no, v.warehouse, v.location, 'ACME'
  from (values ('LV00000010', 'WH02', 'LV-01-1-1'), ('LV00000020', 'WH02', 'LV-01-1-1'),
               ('LV00000030', 'WH02', 'LV-01-1-2'), ('LV00000040', 'WH02', 'LV-02-1-1'),
               ('LV00000050', 'WH02', 'LV-01-2-1'), ('LV00000060', 'WH02', 'LV-01-2-1'),
               ('LV00000070', 'WH01', 'LV-01-1-1')) v(pallet_no, warehouse, location);
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty)
select v.warehouse, v.location, v.pallet_no, 'ACME', p.item_no, 'A', 'EA', v.qty
  from (values ('WH02', 'LV-01-1-1', 'LV00000010', 10), ('WH02', 'LV-01-1-1', 'LV00000010', 4),
               ('WH02', 'LV-01-1-1', 'LV00000020', 3), ('WH02', 'LV-01-1-2', null, 5),
               ('WH02', 'LV-01-1-2', 'LV00000030', 0), ('WH02', 'LV-02-1-1', 'LV00000040', 2),
               ('WH02', 'LV-01-2-1', 'LV00000050', 1), ('WH02', 'LV-01-2-1', 'LV00000060', 1),
               ('WH01', 'LV-01-1-1', 'LV00000070', 6)) v(warehouse, location, pallet_no, qty)
  cross join (select min(item_no) as item_no from product_master where client = 'ACME') p;

create temp table places on commit drop as
select l.warehouse, l.location, l.bay, l.position_no, l.level_no, l.aisle, l.status, l.pallet_unit,
       (select count(distinct s.pallet_no) from stock s
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as pallets
  from location l;

select bag_eq($$ select v.warehouse, r.* from (select distinct warehouse, level_no from location) v,
                        level_location_status_get(v.warehouse, v.level_no) r $$,
              $$ select warehouse, bay, position_no, level_no, aisle, status,
                        location_used_flag(location_percent_used(pallets, pallet_unit)),
                        location_percent_used(pallets, pallet_unit), location
                   from places where level_no is not null $$,
              'every level of every warehouse: each place with its share of pallets in use');
select results_eq($$ select "Location", "Status", used_flag, percent_used
                       from level_location_status_get(' wh02 ', ' 1 ') where "Aisle" = 'LV' $$,
                  $$ values ('LV-01-1-1'::text, 'AVAIL'::text, 'D'::text, 100.00::numeric),
                            ('LV-01-1-2', 'BLOCKED', '', 0), ('LV-02-1-1', 'AVAIL', 'D', 100) $$,
                  'one level of the places above, by bay and slot: an emptied pallet and a record without one hold nothing');
select results_eq($$ select "Location", used_flag, percent_used from level_location_status_get('WH02', '2')
                      where "Aisle" = 'LV' $$,
                  $$ values ('LV-01-2-1'::text, 'E'::text, 200.00::numeric) $$, 'a place over its capacity');
select results_eq($$ select used_flag, percent_used from level_location_status_get('WH01', '1') where "Aisle" = 'LV' $$,
                  $$ values ('B'::text, 33.33::numeric) $$, 'a place of the same code in another warehouse counts its own');

select bag_eq($$ select l.warehouse, l.location, r.* from location l,
                        location_status_get(l.warehouse, l.location) r $$,
              $$ select warehouse, location, status, zone from location $$,
              'every place''s status and zone');
select is_empty($$ select * from location_status_get('WH02', 'LV-99-9-9') $$, 'no answer for a place that does not exist');

select * from finish();
rollback;
