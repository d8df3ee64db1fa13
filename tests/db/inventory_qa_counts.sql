begin;
select plan(49);

-- Demo stock used here (ACME, WH01): CEREAL-500 480 on A0000000010 in
-- A01-01-1, 480 (5 held for WO-KPI-DEMO2's relocation task) on A0000000020 in A01-01-2, 60 in the pick
-- face P-01-01; JUICE-1L 360 in grade QA on A0000000040 (Q-01).
select set_config('wms.user_id', 'ADMIN', true);
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');                -- clerks may work on BETA only
create temp table r (name text primary key, id bigint);
insert into r select 'c1', stock_id from stock where pallet_no = 'A0000000010';
insert into r select 'c2', stock_id from stock where pallet_no = 'A0000000020';
insert into r select 'c3', stock_id from stock where pallet_no = 'A0000000030';
insert into r select 'j', stock_id from stock where pallet_no = 'A0000000040';
create function pg_temp.id(p text) returns text language sql as $$ select id::text from r where name = p $$;

create function pg_temp.tried(p_user text, p_sql text) returns integer language plpgsql as $$
declare s integer;
begin
  begin
    perform set_config('wms.user_id', p_user, true);
    execute p_sql into s;
    raise exception using errcode = 'P0099';
  exception when sqlstate 'P0099' then null;
  end;
  perform set_config('wms.user_id', 'ADMIN', true);
  return s;
end $$;

create function pg_temp.hold(p_rec text, p_qty numeric, p_loc text default null, p_ref text default 'QH1')
returns integer language sql as $$
  select "SQLstatus" from qa_onhold_pallet_item2('X', pg_temp.id(p_rec), null, null, p_ref, 'wet cartons', 'QA',
                                                 p_qty, 'WH01', p_loc)
$$;
create function pg_temp.release(p_rec text, p_qty numeric, p_loc text, p_grade text)
returns integer language sql as $$
  select "SQLstatus" from qa_release_pallet_item2('X', pg_temp.id(p_rec), null, 1, 'QR1', 'dry again', null, p_grade,
                                                  p_qty, 'WH01', p_loc)
$$;

select results_eq($$
  select c, pg_temp.tried(u, s) from (values
    ('hold: whole record in place',           'ADMIN',  'select pg_temp.hold(''c1'', 480)'),
    ('hold: part to another location',        'ADMIN',  'select pg_temp.hold(''c1'', 100, ''A02-02-1'')'),
    ('hold: whole record to another location', 'ADMIN', 'select pg_temp.hold(''c1'', 480, ''A02-02-1'')'),
    ('hold: part to the same location',       'ADMIN',  'select pg_temp.hold(''c1'', 100, ''A01-01-1'')'),
    ('hold: part to an unavailable location', 'ADMIN',  'select pg_temp.hold(''c1'', 100, ''NOWHERE'')'),
    ('hold: record allocated for picking',    'ADMIN',  'select pg_temp.hold(''c2'', 10, ''A02-02-1'')'),
    ('hold: above the available quantity',    'ADMIN',  'select pg_temp.hold(''c1'', 481)'),
    ('hold: zero',                            'ADMIN',  'select pg_temp.hold(''c1'', 0)'),
    ('hold: stock already in QA',             'ADMIN',  'select pg_temp.hold(''j'', 10, ''A02-02-1'')'),
    ('hold: without a reference',             'ADMIN',  'select pg_temp.hold(''c1'', 480, null, null)'),
    ('hold: client the user may not use',     'CLERK1', 'select pg_temp.hold(''c1'', 480)'),
    ('release: whole record into 01',         'ADMIN',  'select pg_temp.release(''j'', 360, null, ''01'')'),
    ('release: part to a new location',       'ADMIN',  'select pg_temp.release(''j'', 60, ''A02-02-1'', ''01'')'),
    ('release: part to the same location',    'ADMIN',  'select pg_temp.release(''j'', 60, ''Q-01'', ''01'')'),
    ('release: into QA',                      'ADMIN',  'select pg_temp.release(''j'', 360, null, ''QA'')'),
    ('release: into an unknown grade',        'ADMIN',  'select pg_temp.release(''j'', 360, null, ''ZZ'')'),
    ('release: stock not on hold',            'ADMIN',  'select pg_temp.release(''c1'', 480, null, ''01'')')
  ) as t(c, u, s)
$$, $$ values
  ('hold: whole record in place', 0), ('hold: part to another location', 0),
  ('hold: whole record to another location', 0), ('hold: part to the same location', -1),
  ('hold: part to an unavailable location', -1), ('hold: record allocated for picking', -1),
  ('hold: above the available quantity', -1), ('hold: zero', -1), ('hold: stock already in QA', -1),
  ('hold: without a reference', -1), ('hold: client the user may not use', -1),
  ('release: whole record into 01', 0), ('release: part to a new location', 0),
  ('release: part to the same location', -1), ('release: into QA', -1), ('release: into an unknown grade', -1),
  ('release: stock not on hold', -1)
$$, 'QA hold and release of pallet rows: what goes and what is refused');

-- A part held moves onto a new pallet in grade QA with its history; the rest stays.
select is(pg_temp.hold('c1', 100, 'A02-02-1'), 0, 'part of a record held');
select results_eq($$ select location, grade, stock_status, qty, pre_qa_grade, qa_ref_no, blocked_remarks
                      from stock where client = 'ACME' and item_no = 'CEREAL-500' and location in ('A01-01-1', 'A02-02-1')
                      order by location $$,
  $$ values ('A01-01-1'::text, 'A'::text, 'AVAIL'::text, 380::numeric, null::text, null::text, null::text),
            ('A02-02-1', 'QA', 'HOLD', 100, 'A', 'QH1', 'wet cartons') $$,
  'the held part is in QA on a pallet of its own, the rest stays in its grade');
select is((select count(*)::integer from stock_movement where doc_ref = 'QH1' and move_type = 'Q'), 2,
          'the hold is journaled for both records');
select is(pg_temp.release('j', 360, null, '01'), 0, 'a held record released whole');
select results_eq($$ select grade, stock_status, rel_ref_no, released_remarks from stock where pallet_no = 'A0000000040' $$,
  $$ values ('01'::text, 'AVAIL'::text, 'QR1'::text, 'dry again'::text) $$, 'the release sets its grade and history');

-- Product hold: all available stock goes to QA; the allocated part stays, as
-- do the picked part (DEMO-PACK1's 12 on its pick-to pallet, grade A) and the
-- 8 WO-KPI-DEMO3's relocation holds (grade A).
update product_master set default_grade = '01' where client = 'ACME' and item_no = 'JUICE-1L';
update stock set qty_reserved = 60 where pallet_no = 'A0000000040';
select is((select "SQLstatus" from qa_onhold_product_item('ACME', 'JUICE-1L', 'X', null, 'QH2', 'recall', null)), 0,
          'product put on hold');
select results_eq($$ select grade, sum(qty) from stock where client = 'ACME' and item_no = 'JUICE-1L' and qty > 0
                      group by grade order by grade $$,
  $$ values ('01'::text, 60::numeric), ('A', 20), ('QA', 300) $$, 'every unit not allocated nor picked is held');
select results_eq($$ select default_grade, pre_qa_grade, qa_ref_no, blocked_by from qa_get_product_detail('ACME', 'JUICE-1L') $$,
  $$ values ('QA'::text, '01'::text, 'QH2'::text, 'ADMIN'::text) $$, 'the product shows its hold');
select is((select "SQLstatus" from qa_onhold_product_item('ACME', 'JUICE-1L', 'X', null, 'QH3', null, null)), -1,
          'a held product is not held twice');
select is((select "SQLstatus" from qa_release_product_item('ACME', 'JUICE-1L', 'X', null, 'QR2', 'ok', null)), 0,
          'product released');
select results_eq($$ select grade, sum(qty), (select default_grade from product_master
                                                where client = 'ACME' and item_no = 'JUICE-1L')
                      from stock where client = 'ACME' and item_no = 'JUICE-1L' and qty > 0
                      group by grade order by grade $$,
  $$ values ('01'::text, 360::numeric, '01'::text), ('A', 20, '01') $$,
  'the released stock and product are back in their grade');
select results_eq($$
  select c, "SQLstatus", sqlmsg, sqlmsg2 from (
    select 'release: not held' c, r.* from qa_release_product_item('ACME', 'JUICE-1L', 'X', null, 'QR3', null, null) r
    union all select 'hold: no reference', r.* from qa_onhold_product_item('ACME', 'JUICE-1L', 'X', null, ' ', null, null) r
    union all select 'hold: no product', r.* from qa_onhold_product_item('ACME', 'NOPE', 'X', null, 'QH4', null, null) r) t
  order by c $$,
  $$ values ('hold: no product'::text, -1, 'Error! Invalid product.'::text, 'NOPE'::text),
            ('hold: no reference', -1, 'Please specify QA Ref No.', ''),
            ('release: not held', -1, 'Product is not on QA hold.', 'JUICE-1L') $$,
  'product hold and release refusals');
select is((select qty_booked from qty_booked_get(pg_temp.id('c2')::numeric)), 5::numeric, 'the allocated quantity');
-- The reads by stock record or pallet alone answer nothing of a client the
-- user may not work on: CLERK1 (BETA only) against ACME's stock.
select is(pg_temp.tried('CLERK1', format('select count(*)::integer from qty_booked_get(%s)', pg_temp.id('c2'))), 0,
          'the booked quantity of another client''s stock record: no row');
select is(pg_temp.tried('CLERK1', $$select count(*)::integer from location_pallet_items('WH01', null, 'A0000000020', null)$$),
          0, 'the items of another client''s pallet, no client named: none');
select is(pg_temp.tried('ADMIN', $$select count(*)::integer from location_pallet_items('WH01', null, 'A0000000020', null)$$),
          1, 'a user of every client sees them');

-- Stocktake of pattern A% (and a record to be counted zero).
insert into pallet (pallet_no, warehouse, location, client) values ('A0000000990', 'WH01', 'A01-03-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty)
select 'WH01', 'A01-03-1', 'A0000000990', 'ACME', 'CEREAL-500', 'A', 'EA', 30;
select pg_temp.approve('Initialise Stock Count.');
select is((select "SQLstatus" from create_stocktake2('ACME', null, null, null, null, null, null, 'WH01', null, 'A01%',
                                                     'X', null, 'N')), 0, 'stocktake of A01% set up');
create temp table st as select stocktake_ref from stocktake_master where client = 'ACME' and status = 'WAITING';
select is((select count(*)::integer from stock_count_line l join st using (stocktake_ref)), 3,
          'one line per stock record in scope, with its system quantity');
select pg_temp.approve('Initialise Stock Count.');
select is((select "SQLstatus" from create_stocktake2('ACME', null, 'CEREAL-500', null, null, null, null, 'WH01', null,
                                                     null, 'X', null, 'N')), -1,
          'stock under an open count is not counted twice');

-- Moves and holds are refused while the count is open.
select throws_like(format($$ select * from stock_relocation_update('X', 'T9', %s, 'WH01', 'A02-02-2', 5) $$, pg_temp.id('c1')),
                   'Error! Item CEREAL-500 at location A01%(WH01) is frozen by the open stock count ST% until the count is posted, closed or cancelled.',
                   'a move of counted stock is refused, naming the item, where it is and the count');
select is(pg_temp.hold('c1', 380), -1, 'a hold of counted stock is refused');

create function pg_temp.count(p_pallet text, p_qty numeric, p_new boolean default false, p_loc text default null)
returns integer language sql as $$
  select "SQLstatus" from update_stock_count((select stocktake_ref from st),
    case when p_new then null else (select l.rec_num from stock_count_line l join st using (stocktake_ref)
                                     where l.pallet_no = p_pallet) end,
    'LOCATION', 'WH01', coalesce(p_loc, (select location from pallet where pallet_no = p_pallet)), null, p_pallet,
    'ACME', 'CEREAL-500', 'EA', null, p_qty, null, 'A', null, null, null, null, null, null, null, null, 'X', null)
$$;
select results_eq($$
  select c, pg_temp.tried('ADMIN', s) from (values
    ('count: a negative count',  'select pg_temp.count(''A0000000010'', -1)'),
    ('count: no count',          'select pg_temp.count(''A0000000010'', null)'),
    ('count: short',             'select pg_temp.count(''A0000000010'', 378)'),
    ('count: found pallet',      'select pg_temp.count(''A000000097'', 5, true, ''A01-04-1'')'),
    ('count: found, bad location', 'select pg_temp.count(''A000000097'', 5, true, ''NOWHERE'')')
  ) as t(c, s)
$$, $$ values ('count: a negative count', -1), ('count: no count', -1), ('count: short', 0),
              ('count: found pallet', 0), ('count: found, bad location', -1) $$, 'count saves');

-- A count saved with no grade chosen is the count of the stock's own grade
-- (the pallet's line of grade A), never a new line of some grade; where the
-- count holds no such stock the grade must be chosen.
select is((select "SQLstatus" || ' ' || sqlmsg from update_stock_count((select stocktake_ref from st), null, 'LOCATION',
            'WH01', 'A01-03-1', null, 'A0000000990', 'ACME', 'CEREAL-500', 'EA', null, 30, null, null, null, null,
            null, null, null, null, null, null, 'X', null)) || ' ' ||
           (select string_agg(l.grade, ',') from stock_count_line l join st using (stocktake_ref)
             where l.pallet_no = 'A0000000990'), '0 Count updated. A',
          'a count without a grade updates the line of the stock''s grade');
select is((select "SQLstatus" || ' ' || sqlmsg from update_stock_count((select stocktake_ref from st), null, 'LOCATION',
            'WH01', 'A01-04-1', null, 'A000000098', 'ACME', 'CEREAL-500', 'EA', null, 5, null, '', null, null,
            null, null, null, null, null, null, 'X', null)), '-1 Error! Invalid grade.',
          'a found pallet without a grade is refused');
select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2 from update_stock_count((select stocktake_ref from st), null,
            'LOCATION', 'WH01', 'A01-04-1', null, 'A000000098', 'ACME', 'CEREAL-500', 'NOSUCHUOM', null, 5, null, 'A',
            null, null, null, null, null, null, null, null, 'X', null)), '-1 Error! Invalid Unit of Measure. NOSUCHUOM',
          'a found pallet in a unit the unit master does not hold is refused, in words');

-- Posting as a table: short, over (below the allocation first), found, zero.
select pg_temp.count('A0000000010', 378), pg_temp.count('A0000000020', 3), pg_temp.count('A0000000990', 0);
-- A found pallet is typed as shown (without its check suffix): stored with
-- the suffix, and the count's lines show it as typed.
select is(pg_temp.count('A000000097', 5, true, 'A01-04-1'), 0, 'a found pallet counted');
select is(pg_temp.count('A000000097', 5, true, 'A01-04-1'), 0, 'and saved again');
select is((select count(*)::integer || '/' || sum(count_qty) from stock_count_line l join st using (stocktake_ref)
            where pallet_no = 'A0000000970'), '1/5', 'a found pallet saved twice stays one line, counted once');
select is((select string_agg(g."Pallet", ',' order by g."Pallet")
             from get_stock_count('ACME', (select stocktake_ref from st), 'WH01', 'A01-04-1') g), 'A000000097',
          'the count''s lines show the found pallet as typed');
select pg_temp.approve('Post / Close Stock Count.');
select is((select "SQLstatus" from update_stock_variance('ACME', (select stocktake_ref from st), 'X')), -1,
          'a count below the allocated quantity is not posted');
select results_eq($$ select (select status from stocktake_master join st using (stocktake_ref)),
                            (select sum(qty) from stock where client = 'ACME' and item_no = 'CEREAL-500') $$,
  $$ values ('WAITING'::text, 1074::numeric) $$, 'a refused posting changes nothing');
select pg_temp.count('A0000000020', 490);
select pg_temp.approve('Post / Close Stock Count.');
select is((select "SQLstatus" from update_stock_variance('ACME', (select stocktake_ref from st), 'X')), 0, 'count posted');
select results_eq($$ select pallet_no, qty from stock where client = 'ACME' and item_no = 'CEREAL-500'
                      and pallet_no in ('A0000000010', 'A0000000020', 'A0000000990', 'A0000000970') order by pallet_no $$,
  $$ values ('A0000000010'::text, 378::numeric), ('A0000000020', 490), ('A0000000970', 5), ('A0000000990', 0) $$,
  'short, over, found and zero counts posted');
select is((select count(*)::integer from stock_movement m join st on m.doc_ref = st.stocktake_ref
            where m.move_type = 'A' and m.reason_code = 'STOCKTAKE'), 4, 'each variance journaled under the count');
select pg_temp.approve('Reverse Stocktake Posting.');
select is((select "SQLstatus" from stocktake_posting_reverse('X', 'ACME', (select stocktake_ref from st))), 0,
          'posting reversed');
select results_eq($$ select pallet_no, qty from stock where client = 'ACME' and item_no = 'CEREAL-500'
                      and pallet_no in ('A0000000010', 'A0000000020', 'A0000000990', 'A0000000970') order by pallet_no $$,
  $$ values ('A0000000010'::text, 380::numeric), ('A0000000020', 480), ('A0000000970', 0), ('A0000000990', 30) $$,
  'stock as before the posting');
select pg_temp.approve('Reverse Stocktake Posting.');
select is((select "SQLstatus" from stocktake_posting_reverse('X', 'ACME', (select stocktake_ref from st))), -1,
          'a second reversal is refused');

-- Ending a count without posting: closed leaves the stock, cancelled frees its plan; either once.
select pg_temp.approve('Initialise Stock Count.');
select is((select "SQLstatus" from create_stocktake2('ACME', null, null, null, null, null, null, 'WH01', null, 'A01%',
                                                     'X', null, 'N')), 0, 'a second stocktake of A01% set up');
create temp table st2 as select stocktake_ref from stocktake_master where client = 'ACME' and status = 'WAITING';
select pg_temp.approve('Post / Close Stock Count.');
select results_eq($$ select "SQLstatus", sqlmsg from stock_count_close_no_post('ACME', (select stocktake_ref from st2), 'X') $$,
  $$ select 0, 'Stock count ' || stocktake_ref || ' closed without posting.' from st2 $$, 'count closed without posting');
select results_eq($$ select m.status, m.closed_by, (select sum(qty) from stock where client = 'ACME' and item_no = 'CEREAL-500')
                      from stocktake_master m join st2 using (stocktake_ref) $$,
  $$ values ('CLOSED'::text, 'ADMIN'::text, 1074::numeric) $$, 'closed by its user, the stock as it was');
select pg_temp.approve('Cancel Stock Count.');
select results_eq($$ select "SQLstatus", sqlmsg from cancel_stocktake('ACME', (select stocktake_ref from st2), 'X') $$,
  $$ select -1, 'Error! Stock count ' || stocktake_ref || ' is CLOSED.' from st2 $$, 'a closed count is not cancelled');
select pg_temp.approve('Initialise Stock Count.');
select is((select "SQLstatus" from create_stocktake2('ACME', null, null, null, null, null, null, 'WH01', null, 'A01%',
                                                     'X', null, 'N')), 0, 'a third stocktake of A01% set up');
create temp table st3 as select stocktake_ref from stocktake_master where client = 'ACME' and status = 'WAITING';
insert into cycle_count_plan (client, item_no, count_date, count_ref, planned_by)
select 'ACME', 'CEREAL-500', current_date, stocktake_ref, 'TEST' from st3;
select pg_temp.approve('Cancel Stock Count.');
select results_eq($$ select "SQLstatus", sqlmsg from cancel_stocktake('ACME', (select stocktake_ref from st3), 'X') $$,
  $$ select 0, 'Stock count ' || stocktake_ref || ' cancelled.' from st3 $$, 'count cancelled');
select results_eq($$ select m.status, (select count(*)::integer from cycle_count_plan p
                                        where p.planned_by = 'TEST' and p.count_ref is null)
                      from stocktake_master m join st3 using (stocktake_ref) $$,
  $$ values ('CANCELLED'::text, 1) $$, 'a cancelled count frees its plan entries');

select results_eq($$
  select n, "SQLstatus" from (values ('allowed', 'export_stock_status'), ('unknown', 'no_such_export'),
                                      ('hostile', 'export_stock_status; drop table stock'),
                                      ('not for exports', 'rpt_stock_maintenance')) v(n, p),
                             lateral procedure_allowed_check('EXPORT STOCK STATUS', v.p)
$$, $$ values ('allowed', 0), ('unknown', -2), ('hostile', -1), ('not for exports', -3) $$,
  'export procedure names from data');
select is((select ref_name from get_report_procedure('PROCEDURE', 'EXPORT STOCK STATUS')), 'export_stock_status',
          'the default stock status export');
insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values ('2031', 3, 'März', 21, 'T');
select results_eq($$ select (select work_day from calendar_workday_get('2031', 'MARCH')),
                            (select work_day from calendar_workday_get('2031', '3')),
                            (select work_day from calendar_workday_get('2031', 'März')) $$,
  $$ values (21::numeric, 21::numeric, 21::numeric) $$, 'work days by month name, number or stored name');
select results_eq($$
  select o, r."SQLstatus", r.sqlmsg from (values ('none', null), ('another right', 'mnuTransfer'), ('the other run', 'mnuQaRelease')) v(o, opt),
         lateral inventory_qa_product_refused('ACME', 'WIDGET', 'QA-T', v.opt, true) r
$$, $$ values ('none', -1, 'Error! You are not authorised for this function.'),
              ('another right', -1, 'Error! You are not authorised for this function.'),
              ('the other run', -1, 'Error! You are not authorised for this function.') $$,
  'the QA product check answers only with the QA option of its run');
select * from finish();
rollback;
