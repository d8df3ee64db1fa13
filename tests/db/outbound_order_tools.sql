begin;
select plan(23);

-- Order tools on the demo data: ACME's shipment plans PLAN-0001 (FAIRMART)
-- and PLAN-0002 (HOMEPLUS), the set code BREAKFAST-SET and the received
-- carton CTN-DEMO-01.
select set_config('wms.user_id', 'ADMIN', true);

-- Plans and their colours' figures: lines, and lines the free stock covers
-- (the juice is all on hold).
select results_eq($$ select order_no, selected, line_count, lines_in_stock from shipment_plan_get('ACME', null)
                      where order_no like 'PLAN-%' order by order_no $$,
  $$ values ('PLAN-0001'::text, 'N'::text, 1, 1), ('PLAN-0002', 'N', 2, 1) $$,
  'the plan list answers each plan''s lines and the lines in stock');

-- The first choice creates the merged order; the second joins it.
create temp table m as select merge_order from merge_order_select_update('ADMIN', 'ACME', null, 'FAIRMART', 'PLAN-0001', 'Y');
select isnt((select merge_order from m), null, 'the first choice answers a new merged order');
select is((select "SQLstatus" from merge_order_select_update('ADMIN', 'ACME', (select merge_order from m), 'HOMEPLUS',
                                                             'PLAN-0002', 'Y')), 0, 'a second plan joins it');
select is((select "SQLstatus" from merge_order_select_update('ADMIN', 'ACME', null, 'HOMEPLUS', 'PLAN-0002', 'Y')), -1,
          'a plan is chosen for one merged order at a time');

-- The merge moves the plans' open lines in one call; letting go of a merged
-- plan changes nothing.
select is((select "SQLstatus" from merge_order_process('ADMIN', 'ACME', (select merge_order from m), 'FAIRMART',
          'FAIRMART', 'FairMart DC', '50 Jurong Gateway', null, null, 'Singapore', null, 'SG', '608500', 'Ann', '123')),
          0, 'the merge succeeds');
select results_eq(format($$ select item_no, qty_ordered, merged_from_order from sales_order_line
                             where client = 'ACME' and order_no = %L order by line_no $$, (select merge_order from m)),
  $$ values ('CEREAL-500'::text, 24::numeric, 'PLAN-0001'::text), ('CEREAL-500', 12, 'PLAN-0002'),
            ('JUICE-1L', 6, 'PLAN-0002') $$,
  'the merged order holds the plans'' lines, each knowing its plan');
select is((select count(*)::int from sales_order_line where client = 'ACME' and order_no like 'PLAN-%'), 0,
          'the plans keep no open line');
select is((select "SQLstatus" from merge_order_select_update('ADMIN', 'ACME', (select merge_order from m), 'HOMEPLUS',
                                                             'PLAN-0002', 'N')), 1,
          'a merged plan is not let go by a deselection');

-- The reversal puts the lines back under their numbers.
savepoint merged;
select is((select "SQLstatus" from merge_order_reverse('ADMIN', 'ACME', (select merge_order from m))), 0, 'reversed');
select results_eq($$ select order_no, line_no, item_no from sales_order_line where client = 'ACME'
                      and order_no like 'PLAN-%' order by 1, 2 $$,
  $$ values ('PLAN-0001'::text, 1, 'CEREAL-500'::text), ('PLAN-0002', 1, 'CEREAL-500'), ('PLAN-0002', 2, 'JUICE-1L') $$,
  'the reversal puts every line back on its plan under its number');
rollback to savepoint merged;
-- A number taken on the plan since, or a plan deleted since, loses no line.
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('ACME', 'PLAN-0002', 1, 'RICE-5KG', 'EA', 1, 'WAITING');
delete from sales_order_master where client = 'ACME' and order_no = 'PLAN-0001';
select merge_order_reverse('ADMIN', 'ACME', (select merge_order from m));
select results_eq(format($$ select order_no, line_no, item_no from sales_order_line where client = 'ACME'
                             and order_no in ('PLAN-0002', %L) order by 1, 2 $$, (select merge_order from m)),
  $$ values ('PLAN-0002'::text, 1, 'RICE-5KG'::text), ('PLAN-0002', 2, 'CEREAL-500'), ('PLAN-0002', 3, 'JUICE-1L'),
            ((select merge_order from m), 1, 'CEREAL-500') $$,
  'a taken number gives the line the next one; a deleted plan''s line stays on the merged order');
rollback to savepoint merged;

-- Released, the merged order is not reversed.
select is((select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', (select merge_order from m), null, 'ADMIN')),
          0, 'the merged order is released as any order');
select is((select "SQLstatus" from merge_order_reverse('ADMIN', 'ACME', (select merge_order from m))), -1,
          'a released merged order is not reversed');

-- Duplicates copy lines times the multiplier; no copy with 0.
create temp table d as select order_no from duplicate_sales_order('ACME', 'HOMEPLUS', 'PLAN-0002', 'GROCERLY', 'ADMIN');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, input_uom, input_qty, status)
values ('ACME', 'PLAN-0001', 1, 'RICE-5KG', 'EA', 3, 'EA', 3, 'WAITING');
select is((select "SQLstatus" from copy_so_detail2('ACME', 'FAIRMART', 'PLAN-0001', 'GROCERLY', (select order_no from d),
                                                   'ADMIN', 0, 'Y')), -1, 'a multiplier of 0 copies nothing');
select is((select "SQLstatus" from copy_so_detail2('ACME', 'FAIRMART', 'PLAN-0001', 'GROCERLY', (select order_no from d),
                                                   'ADMIN', 2, 'Y')), 0, 'copied twice over');
select results_eq(format($$ select item_no, qty_ordered from sales_order_line where order_no = %L $$,
                         (select order_no from d)),
  $$ values ('RICE-5KG'::text, 6::numeric) $$, 'each quantity times the multiplier');

-- A set code writes its components times the sets, replacing its earlier lines.
select setcode_requirement_process('ACME', (select order_no from d), 'BREAKFAST-SET', 3, 'ADMIN');
select setcode_requirement_process('ACME', (select order_no from d), 'BREAKFAST-SET', 2, 'ADMIN');
select results_eq(format($$ select item_no, qty_ordered from sales_order_line where order_no = %L and setcode is not null
                            order by line_no $$, (select order_no from d)),
  $$ values ('CEREAL-500'::text, 4::numeric), ('JUICE-1L', 2) $$,
  'the set''s lines are the bill times the sets, the earlier ones replaced');

-- A carton is on one order at a time; its posted contents become the
-- order's lines, replacing the lines earlier cartons made.
select is((select "SQLstatus" from sales_carton_update('ADMIN', 'ACME', (select order_no from d), 'GROCERLY', 'ctn-demo-01',
                                                       '+')), 0, 'a received carton is taken');
select is((select "SQLstatus" from sales_carton_update('ADMIN', 'ACME', 'PLAN-0001', 'FAIRMART', 'CTN-DEMO-01', '+')), -1,
          'a carton is on one order at a time');
select is((select "SQLstatus" from sales_carton_update('ADMIN', 'ACME', (select order_no from d), 'GROCERLY', 'NO-SUCH',
                                                       '+')), -1, 'a carton never received is refused');
select sales_carton_detail_create('ADMIN', 'ACME', (select order_no from d), 'GROCERLY');
select sales_carton_detail_create('ADMIN', 'ACME', (select order_no from d), 'GROCERLY');
select results_eq(format($$ select item_no, qty_ordered from sales_order_line where order_no = %L and carton_no is not null $$,
                         (select order_no from d)),
  $$ values ('CEREAL-500'::text, 12::numeric) $$, 'the carton''s contents, written once');

-- The merge screen's right alone releases a merged order; it sends nothing of
-- the order screen's.
insert into user_group (groupid, group_name, access_level) values ('ZZMERGE', 'Merge only', 30);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) values
  ('ZZMERGE1', 'Merge only', 'ZZMERGE', 30, 'FULL', 'ADMIN');
insert into user_group_menu (groupid, product_code, option_name, grant_flag) values ('ZZMERGE', 'WMS', 'mnuSOMerge', 'Y');
select pg_temp.bind_as('ZZMERGE1');
select is(pg_temp.as_worker(format($$ select "SQLstatus" from manual_pick_sales_order('ACME', 'FAIRMART', %L, null, null,
                                                                                    'ZZMERGE1') $$,
                                   (select merge_order from m))), '0', 'the merge screen''s user generates the picks');
select is(pg_temp.as_worker($$ select "SQLstatus" from duplicate_sales_order('ACME', 'HOMEPLUS', 'PLAN-0002', 'FAIRMART',
                                                                            'ZZMERGE1') $$), '-1',
          'but duplicates no order');

select * from finish();
rollback;
