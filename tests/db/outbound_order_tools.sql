begin;
select plan(37);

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

-- A user of a group limited to product group FOOD sees no plan with a line
-- of the juice (DRINKS), nor the bill of BREAKFAST-SET, one of whose
-- components it is: each is left out whole, not shown with its FOOD lines.
create function pg_temp.as_food_only(p_sql text) returns text language plpgsql as $$
declare v text;
begin
  insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
  values ('ADMINISTRATORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
  perform pg_temp.bind_as('ADMIN');
  v := pg_temp.as_worker(p_sql);
  raise exception using message = 'undo', detail = coalesce(v, '');
exception when others then
  if sqlerrm <> 'undo' then raise; end if;
  get stacked diagnostics v = pg_exception_detail;
  return nullif(v, '');
end $$;
select is(pg_temp.as_food_only(format($$ select order_no || ' ' || line_count from shipment_plan_get('ACME', %L) $$,
                                      (select merge_order from m))),
          'PLAN-0001 1', 'a group limited to FOOD sees the chosen plans without the juice');
select is(pg_temp.as_food_only($$ select setcode || ' ' || component_count from get_bom_master('ACME') $$),
          'TEA-GIFT 2', 'and the bills of material all of whose items are FOOD');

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
select is(pg_temp.as_food_only(format($$ select order_no from shipment_plan_get('ACME', %L) $$, (select merge_order from m))),
          null, 'a merged order holding the juice shows a group limited to FOOD none of its plans');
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

-- A line of a whole and a loose quantity (3 CTN of 12 and 4 EA: 40 EA) is
-- copied with both; the duplication dialog changes both together, or the one
-- it names, and the line's quantity follows.
create temp table w as select order_no from duplicate_sales_order('ACME', 'FAIRMART', 'PLAN-0001', 'GROCERLY', 'ADMIN');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, whole_uom, whole_qty, input_uom,
                              input_qty, status)
values ('ACME', 'PLAN-0001', 2, 'CEREAL-500', 'EA', 40, 'CTN', 3, 'EA', 4, 'WAITING');
select is((select "SQLstatus" from copy_so_detail2('ACME', 'FAIRMART', 'PLAN-0001', 'GROCERLY', (select order_no from w),
                                                   'ADMIN', 1, 'Y')), 0, 'a whole and a loose line copied');
create function pg_temp.cereal() returns table(whole_uom text, whole_qty numeric, input_uom text, input_qty numeric,
                                                qty_ordered numeric)
language sql as $$ select l.whole_uom, trim_scale(l.whole_qty), l.input_uom, trim_scale(l.input_qty),
                          trim_scale(l.qty_ordered) from sales_order_line l
                     where l.client = 'ACME' and l.order_no = (select order_no from w) and l.item_no = 'CEREAL-500' $$;
select results_eq('select * from pg_temp.cereal()', $$ values ('CTN'::text, 3::numeric, 'EA'::text, 4::numeric, 40::numeric) $$,
                  'the copy keeps the whole and the loose quantity and the line''s 40 EA');
select is((select "SQLstatus" from sales_details_line_update('ACME', 'GROCERLY', (select order_no from w), '2', 5, 'ADMIN', 2)),
          0, 'both quantities changed');
select results_eq('select * from pg_temp.cereal()', $$ values ('CTN'::text, 2::numeric, 'EA'::text, 5::numeric, 29::numeric) $$,
                  'the line holds 2 CTN and 5 EA: 29 EA');
select is((select "SQLstatus" from sales_details_line_update('ACME', 'GROCERLY', (select order_no from w), '2', 6, 'ADMIN')),
          0, 'the loose quantity alone changed');
select results_eq('select * from pg_temp.cereal()', $$ values ('CTN'::text, 2::numeric, 'EA'::text, 6::numeric, 30::numeric) $$,
                  'the whole quantity kept beside it');
select results_eq(format($$ select "SQLstatus", sqlmsg from sales_details_line_update('ACME', 'GROCERLY', %L, %L, %s,
                                                                                     'ADMIN', %s) $$,
                         (select order_no from w), c.line, c.loose, c.whole)
                  , $$ values (-1, $$ || quote_literal(c.refusal) || $$::text) $$, c.what)
  from (values ('2', '0', '0', 'Error! Quantity must be greater than zero.', 'no quantity at all is refused'),
               ('2', '1', '-1', 'Error! Quantity must be greater than zero.', 'a whole quantity below 0 is refused'),
               ('2', '0.5', '1', 'Error! Quantity must be a whole number for UOM. 0.5 EA cannot be split.',
                'a loose quantity its unit cannot split is refused'),
               ('1', '3', '1', 'Error! Order line has no whole unit of measure.',
                'a whole quantity on a line without a whole unit is refused')) c(line, loose, whole, refusal, what);
select results_eq('select * from pg_temp.cereal()', $$ values ('CTN'::text, 2::numeric, 'EA'::text, 6::numeric, 30::numeric) $$,
                  'a refused change leaves the line as it was');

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
