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

insert into user_group_access_control (groupid, access_kind, code, grant_flag)
values ('ADMINISTRATORS', 'WAREHOUSE', 'WH01', 'Y');
select results_eq($$ select warehouse from get_facility_type(null) $$, $$ values ('WH01'::text) $$,
                  'a group with warehouse rows lists only those');
select is((select count(*) from rpt_whse_aisle_utilisation('WH02')), 0::bigint,
          'and sees no figures of another warehouse');

select * from finish();
rollback;
