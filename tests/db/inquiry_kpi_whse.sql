-- The warehouse dashboards' reads: the used share of a location from the
-- measures of its stock, the bay-slot parts of an aisle, the usage bands,
-- location use by aisle, and no answer for a blank warehouse or one the
-- group may not see.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, height, width, depth, weight)
values ('WH02', 'KT-01-1-1', 'F', 'KT', '01', '1', '1', 1000, 1000, 1000, 100),
       ('WH02', 'KT-01-1-2', 'F', 'KT', '01', '1', '2', 1000, 1000, 1000, 100),
       ('WH02', 'KT-02-2-1', 'F', 'KT', '02', '2', '1', 1000, 1000, 1000, null);
insert into pallet (pallet_no, warehouse, location, client) values ('KT00000010', 'WH02', 'KT-01-1-1', 'ACME');
-- 100 loose units of 0.0021 m3 and 0.52 kg: 21% of 1 m3, 52% of 100 kg.
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty)
values ('WH02', 'KT-01-1-1', 'KT00000010', 'ACME', 'CEREAL-500', 'A', 'EA', 100);

select results_eq($$ select "Location", round(vol_used_pct), round(wgt_used_pct)
                     from location_usage_level_get('WH02', '1') where "Aisle" = 'KT' order by 1 $$,
                  $$ values ('KT-01-1-1'::text, 21::numeric, 52::numeric), ('KT-01-1-2', 0, 0) $$,
                  'the used share of volume and weight from the stock''s loose-unit measures');
select results_eq($$ select "Location", wgt_used_pct from location_usage_aisle_get('WH02', 'KT') where "Level" = '2' $$,
                  $$ values ('KT-02-2-1'::text, null::numeric) $$, 'a location without a weight has no weight share');
select results_eq($$ select location_part from location_part_get('WH02', 'BAY-SLOT', 'KT') $$,
                  $$ values ('01-1'::text), ('01-2'), ('02-1') $$, 'an aisle''s bays and slots, joined by a hyphen');
select results_eq($$ select location_part from location_part_get('WH02', 'LEVEL') $$,
                  $$ values ('1'::text), ('2') $$, 'the parts of two arguments as before');
select results_eq($$ select array_agg(location_usage_band(p) order by p) from unnest(array[0, 0.4, 1, 50, 50.4, 50.5, 75, 76, 90,
                     91, 100, 100.6, -5]::numeric[]) p $$,
                  $$ values (array[1, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5]) $$, 'the bands of rounded percentages');
select results_eq($$ select "Unused", "Used" from rpt_whse_aisle_utilisation('WH02') where "Aisle" = 'KT' $$,
                  $$ values (2::bigint, 1::bigint) $$, 'an aisle''s free and used locations');
select is((select count(*) from rpt_whse_location_usage('WH02')), 6::bigint, 'the summary has all six bands');
select is((select count(*) from rpt_whse_aisle_utilisation('')), 0::bigint, 'a blank warehouse answers nothing');
select is((select count(*) from rpt_whse_activity_summary(null, current_date, current_date)), 0::bigint,
          'nor do the activity figures');

-- Every warehouse's figures equal those counted place by place: a second
-- pallet and a record without a pallet on the places, and an emptied record
-- that holds nothing.
insert into pallet (pallet_no, warehouse, location, client) values ('KT00000011', 'WH02', 'KT-01-1-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty)
values ('WH02', 'KT-01-1-1', 'KT00000011', 'ACME', 'CEREAL-500', 'A', 'EA', 7),
       ('WH02', 'KT-01-1-2', null, 'ACME', 'CEREAL-500', 'A', 'EA', 5),
       ('WH02', 'KT-02-2-1', null, 'ACME', 'CEREAL-500', 'A', 'EA', 0);
create temp table kpi_places on commit drop as
select l.warehouse, l.location, l.aisle, l.zone, l.pallet_unit, l.weight,
       measured_volume(l.volume, l.height, l.width, l.depth) as volume,
       (select count(distinct s.pallet_no) from stock s
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as pallets,
       (select sum(s.qty * uv.weight) from stock s
          left join product_uom uv on uv.client = s.client and uv.item_no = s.item_no
                                  and uv.packing = uv.uom and uv.pkg_qty = 1
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as used_weight,
       (select sum(s.qty * measured_volume(uv.volume, uv.height, uv.width, uv.depth)) from stock s
          left join product_uom uv on uv.client = s.client and uv.item_no = s.item_no
                                  and uv.packing = uv.uom and uv.pkg_qty = 1
         where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as used_volume,
       exists (select 1 from stock s where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0) as used
  from location l;
select bag_eq($$ select w.warehouse, r.* from warehouse w, rpt_whse_aisle_utilisation(w.warehouse) r $$,
              $$ select warehouse, aisle, count(*) filter (where not used) as unused, count(*) filter (where used) as used
                   from kpi_places where aisle is not null group by 1, 2 $$,
              'free and used locations by aisle, every warehouse');
select bag_eq($$ select w.warehouse, r.* from warehouse w, rpt_whse_zone_utilisation(w.warehouse) r $$,
              $$ select warehouse, zone, count(*) filter (where not used) as unused, count(*) filter (where used) as used
                   from kpi_places where zone is not null group by 1, 2 $$,
              'free and used locations by zone, every warehouse');
select bag_eq($$ select w.warehouse, r.* from warehouse w, rpt_whse_location_usage(w.warehouse) r
                  where r.location_count > 0 $$,
              $$ select p.warehouse, b.label, count(*)
                   from kpi_places p
                   join (values (0, '0%'), (1, '1 - 50%'), (2, '51 - 75%'), (3, '76 - 90%'), (4, '91 - 100%'),
                                (5, '> 100%')) b(band, label)
                     on b.band = location_usage_band(location_percent_used(p.pallets, p.pallet_unit))
                  group by 1, 2 $$,
              'the locations of each usage band, every warehouse');
select bag_eq($$ select distinct w.warehouse, r.weight_total, r.volume_total, r.pallet_total
                   from warehouse w, rpt_whse_space_reqn_projection(w.warehouse) r $$,
              $$ select warehouse, round((coalesce(sum(weight), 0) - coalesce(sum(used_weight), 0)) / 1000, 3) as wgt,
                        round(coalesce(sum(volume), 0) - coalesce(sum(used_volume), 0), 3) as vol,
                        coalesce(sum(pallet_unit), 0) - coalesce(sum(pallets), 0) as plt
                   from kpi_places
                  where warehouse in (select w.warehouse from warehouse w
                                       where exists (select 1 from rpt_whse_space_reqn_projection(w.warehouse)))
                  group by 1 $$,
              'the free capacity the projection starts from, every warehouse with a projection');

insert into user_group_access_control (groupid, access_kind, code, grant_flag)
values ('ADMINISTRATORS', 'WAREHOUSE', 'WH01', 'Y');
select results_eq($$ select warehouse from get_facility_type(null) $$, $$ values ('WH01'::text) $$,
                  'a group with warehouse rows lists only those');
select is((select count(*) from rpt_whse_aisle_utilisation('WH02')), 0::bigint,
          'and sees no figures of another warehouse');

select * from finish();
rollback;
