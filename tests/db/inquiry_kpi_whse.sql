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
-- The projection's receipts and orders of each day and client, line by line:
-- each line's open quantity in loose units (its unit's factor), weighed and
-- measured by the item's loose unit and counted in the item's pallets.
select bag_eq($$ select r.reqd_date, r."Client", r.weight_in, r.weight_out, r.volume_in, r.volume_out, r.pallet_in,
                        r.pallet_out, r."Source"
                   from warehouse w, rpt_whse_space_reqn_projection(w.warehouse) r $$,
              $$ with l as (
                   select po.warehouse_of as w, coalesce(pl.req_delivery, po.eta, po.po_date) as d, pl.client, 'PO' as src,
                          pl.item_no, (pl.qty_ordered - pl.qty_received)
                                      * coalesce(uom_factor(pl.client, pl.item_no, pl.uom), 1) as qty
                     from (select po.*, cw.warehouse as warehouse_of from purchase_order po
                             join client_warehouse cw on cw.client = po.client and cw.default_flag = 'Y') po
                     join purchase_order_line pl on pl.client = po.client and pl.po_no = po.po_no
                    where po.status in ('WAITING', 'RECEIVING') and pl.qty_ordered > pl.qty_received
                   union all
                   select so.warehouse, coalesce(so.delivery_date, so.required_date, so.order_date), sl.client, 'SO',
                          sl.item_no, greatest(sl.qty_ordered * coalesce(uom_factor(sl.client, sl.item_no, sl.uom), 1)
                                               - sl.qty_despatched, 0)
                     from sales_order_master so
                     join sales_order_line sl on sl.client = so.client and sl.order_no = so.order_no
                    where so.status not in ('CLOSED', 'CANCELLED') and sl.status <> 'CANCELLED'),
                 m as (
                   select l.w, l.d, l.client, l.src, l.qty * coalesce(u.weight, 0) / 1000 as wgt,
                          l.qty * coalesce(measured_volume(u.volume, u.height, u.width, u.depth), 0) as vol,
                          ceil(l.qty / coalesce(nullif(uom_factor(l.client, l.item_no,
                                 (select p.packing from product_uom p where p.client = l.client and p.item_no = l.item_no
                                     and p.uom_type = 'PALLET' order by p.packing limit 1)), 0), greatest(l.qty, 1))) as plt
                     from l left join product_uom u on u.client = l.client and u.item_no = l.item_no
                                                   and u.packing = u.uom and u.pkg_qty = 1
                    where l.qty > 0)
                 select d, client, coalesce(round(sum(wgt) filter (where src = 'PO'), 3), 0) as w_in,
                        coalesce(round(sum(wgt) filter (where src = 'SO'), 3), 0) as w_out,
                        coalesce(round(sum(vol) filter (where src = 'PO'), 3), 0) as v_in,
                        coalesce(round(sum(vol) filter (where src = 'SO'), 3), 0) as v_out,
                        coalesce(sum(plt) filter (where src = 'PO'), 0) as p_in,
                        coalesce(sum(plt) filter (where src = 'SO'), 0) as p_out,
                        string_agg(distinct src, '/' order by src) as src
                   from m where w in (select warehouse from warehouse) group by w, d, client $$,
              'the projection''s receipts and orders of each day and client, line by line');

insert into user_group_access_control (groupid, access_kind, code, grant_flag)
values ('ADMINISTRATORS', 'WAREHOUSE', 'WH01', 'Y');
select results_eq($$ select warehouse from get_facility_type(null) $$, $$ values ('WH01'::text) $$,
                  'a group with warehouse rows lists only those');
select is((select count(*) from rpt_whse_aisle_utilisation('WH02')), 0::bigint,
          'and sees no figures of another warehouse');

select * from finish();
rollback;
