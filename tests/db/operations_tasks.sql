begin;
select plan(73);

-- Fixture, as the owner: a released order SO-T1 of ACME with one line of 100
-- EA allocated from pallet A0000000010 (480 at A01-01-1) and its pick works
-- order WOP1 (one task per allocation, as order release writes them); the
-- demo receipt RC00000001 checked in (putaway works order at station IN01);
-- a count task and a transfer task on pallet B0000000010 of BETA.
select set_config('wms.user_id', 'CLERK1', true);
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'SO-T1', (select customer from customer_master where client = 'ACME' order by customer limit 1), 'PICKING', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated)
values ('ACME', 'SO-T1', 1, 'CEREAL-500', 'EA', 100, 100);
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status)
select 'ACME', 'SO-T1', 1, stock_id, 100, 'PICKING' from stock where pallet_no = 'A0000000010';
update stock set qty_reserved = qty_reserved + 100 where pallet_no = 'A0000000010';
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOP1', 'P', 'P', 'ACME', 'WH01', 'SO-T1', 'OPEN', 'CLERK1');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status)
select 'WOP1', 1, 'P', 1, 'ACME', 'WH01', 'CEREAL-500', a.stock_id, a.allocation_id, 'SO-T1', 1, 'A01-01-1',
       'A0000000010', 100, 'OPEN'
  from sales_order_allocation a where a.order_no = 'SO-T1';

select is((select "SQLstatus" from receipt_checkin('ACME', 'RC00000001')), 0, 'the demo receipt checks in with a putaway works order');
update works_orders set operator = 'CLERK1' where wo_type = 'S' and doc_no = 'RC00000001';

insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator)
values ('WOI1', 'I', 'I', 'BETA', 'WH01', 'CNT1', 'OPEN', 'CLERK1'),
       ('WOT1', 'T', 'T', 'BETA', 'WH01', 'TR1', 'OPEN', 'CLERK1');
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              from_location, from_pallet, to_warehouse, to_location, to_pallet, qty, status)
select 'WOI1', 1, 'I', 1, 'BETA', 'WH01', 'USB-C-1M', stock_id, location, pallet_no, 'WH01', location, pallet_no, qty, 'OPEN'
  from stock where pallet_no = 'B0000000010'
union all
select 'WOT1', 1, 'T', 1, 'BETA', 'WH01', 'USB-C-1M', stock_id, location, pallet_no, 'WH01', 'B01-02-1', null, 200, 'OPEN'
  from stock where pallet_no = 'B0000000010';

-- The console's works order list by the typed order number: the works
-- order's own number or its document's, in any case; a number of none lists nothing.
select is((select string_agg(distinct c04, ',') from frmmanage2_grid_get('HMNGWO', 'WH01', 'ALL', ' wop1 ')), 'WOP1',
          'the works order list by a works order number lists that works order only');
select is((select string_agg(distinct c04, ',') from frmmanage2_grid_get('HMNGWO', 'WH01', 'ALL', 'so-t1')), 'WOP1',
          'and by its document''s number');
select is((select count(*)::int from frmmanage2_grid_get('HMNGWO', 'WH01', 'ALL', 'NO-SUCH-ORDER')), 0,
          'and by a number of none lists nothing');

-- The first putaway works order of the checked-in receipt.
create function pg_temp.swo() returns text language sql stable as $$
  select min(works_order_no) from works_orders where wo_type = 'S' and doc_no = 'RC00000001'
$$;

-- Runs a call as a user and answers status and message; the call's changes
-- are rolled back, so every case starts from the fixture.
create function pg_temp.tried(p_user text, p_sql text) returns text language plpgsql as $$
declare s integer; m text;
begin
  begin
    perform set_config('wms.user_id', p_user, true);
    execute p_sql into s, m;
    raise exception using errcode = 'P0099';
  exception when sqlstate 'P0099' then null;
  end;
  perform set_config('wms.user_id', 'CLERK1', true);
  return s || ' ' || coalesce(m, '');
end $$;

-- The pick close of the fixture's task with a confirmed quantity and reason.
create function pg_temp.pick(p_qty numeric, p_reason text default null, p_operator text default 'CLERK1',
                             p_task numeric default 1, p_pallet text default null, p_dmg numeric default 0,
                             p_location text default 'A01-01-1')
returns text language sql as $$
  select format('select "SQLstatus", sqlmsg from close_pick_task(%L, %s, 1, %L, %L, %L, %s, %L, 0, %L, %L, %L, '
                '%L, null, null, null, null, null, null, null, null, %L, null, null, 0, 0, 0, 0, %s, 0, %L, null, %L, %L, null)',
                'WOP1', p_task, 'ACME', 'CEREAL-500', 'EA', p_qty, 'PALLET', p_pallet, 'WH01', p_location, '', 'A',
                p_dmg, p_reason, p_operator, 'Y')
$$;

create function pg_temp.putaway(p_qty numeric, p_location text default null, p_reason text default null,
                                p_digit text default null)
returns text language sql as $$
  select format('select "SQLstatus", sqlmsg from close_putaway_task(%L, 1, 1, %L, null, null, %s, null, 0, null, %L, %L, '
                'null, null, null, null, null, null, null, null, null, null, null, null, 0, 0, 0, 0, 0, 0, %L, null, %L, %L, %L)',
                pg_temp.swo(),
                'ACME', p_qty, 'WH01', p_location, p_reason, 'CLERK1', 'Y', p_digit)
$$;

-- Putaway tasks of the check-in are made when the tasks are first read.
select ok((select count(*) from outstanding_tasks_get(pg_temp.swo())) > 0, 'a checked-in pallet has its putaway tasks');

-- Close cases per movement type: accepted, refused, warnings as variance.
select is(pg_temp.tried(c.usr, c.sql), c.expected, c.label)
  from (values
    ('CLERK1', pg_temp.pick(100), '0 Task 1 confirmed.', 'pick as planned is accepted'),
    ('CLERK1', pg_temp.pick(90), '-1 Please specify reason for variance.', 'short pick without a reason is refused'),
    ('CLERK1', pg_temp.pick(90, 'COUNT'), '0 Task 1 confirmed.', 'short pick with a reason is accepted'),
    ('CLERK1', pg_temp.pick(90, 'NOSUCH'), '-1 Error! Invalid reason code NOSUCH.', 'an unknown reason is refused'),
    ('CLERK1', pg_temp.pick(-1, 'COUNT'), '-1 Error! Quantities cannot be negative.', 'a negative quantity is refused'),
    ('CLERK1', pg_temp.pick(500, 'COUNT'), '-1 Error! Quantity exceeds the stock available on pallet A000000001.',
     'more than the pallet holds free is refused'),
    ('CLERK2', pg_temp.pick(100, null, 'CLERK2'), '-1 Error! Work Order WOP1 is not assigned to CLERK2.',
     'another operator''s works order is refused'),
    ('GUEST1', pg_temp.pick(100), '-1 Error! Only a co-ordinator (level 30 and above) may confirm tasks for operator CLERK1.',
     'a user below level 30 cannot confirm for an operator'),
    ('CLERK1', pg_temp.pick(100, null, 'CLERK1', 7), '-1 Error! Task 7 / 1 is not a task of Work Order WOP1.',
     'an unknown task is refused'),
    ('CLERK1', pg_temp.pick(100, null, 'CLERK1', 1, null, 0, 'A01-02-1'),
     '-1 Error! A pick is taken from its source location A01-01-1.', 'a pick from another location is refused'),
    ('CLERK1', pg_temp.putaway(480), '0 Task 1 confirmed.', 'putaway as planned is accepted'),
    ('CLERK1', pg_temp.putaway(480, 'Q-01'), '0 Task 1 confirmed.', 'putaway into a changed, valid location is accepted'),
    ('CLERK1', pg_temp.putaway(480, 'NOWHERE'), '-1 Error! Invalid Location!', 'putaway into an unknown location is refused'),
    ('CLERK1', pg_temp.putaway(480, null, null, 'XX'), '-1 Error! Check digit does not match location '
       || (select to_location from works_orders where works_order_no = pg_temp.swo()) || '.',
     'a wrong check digit is refused'),
    ('CLERK1', 'select "SQLstatus", sqlmsg from close_count_task(''WOI1'', 1, 1, ''BETA'', ''USB-C-1M'', null, 990, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, 0, 0, 0, 0, 0, 0, ''COUNT'', null, ''CLERK1'', ''Y'')',
     '0 Task 1 counted.', 'a count with a reason records its variance'),
    ('CLERK1', 'select "SQLstatus", sqlmsg from close_count_task(''WOI1'', 1, 1, ''BETA'', ''USB-C-1M'', null, 990, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, 0, 0, 0, 0, 0, 0, null, null, ''CLERK1'', ''Y'')',
     '-1 Please specify reason for variance.', 'a count variance without a reason is refused'),
    ('CLERK1', 'select "SQLstatus", sqlmsg from close_transfer_task(''WOT1'', 1, 1, ''BETA'', ''USB-C-1M'', ''B00000000990'', ''PCS'', 200, ''WH01'', ''B01-02-1'', null, 0, 0, null, null, ''CLERK1'')',
     '0 Task 1 confirmed.', 'a transfer onto a new pallet is accepted'),
    ('CLERK1', 'select "SQLstatus", sqlmsg from close_transfer_task(''WOT1'', 1, 1, ''BETA'', ''USB-C-1M'', null, ''PCS'', 200, ''WH01'', ''B01-02-1'', null, 0, 0, null, null, ''CLERK1'')',
     '-1 Error! Destination Pallet must be specified.', 'a part transfer without a pallet is refused'),
    ('CLERK1', 'select "SQLstatus", sqlmsg from close_pick_task(''WOT1'', 1, 1, ''BETA'', ''USB-C-1M'', ''PCS'', 200, null, 0, null, ''WH01'', null, null, null, null, null, null, null, null, null, null, null, null, null, 0, 0, 0, 0, 0, 0, null, null, ''CLERK1'', ''Y'', null)',
     '-1 Error! Work Order WOT1 is not of task type P.', 'a close of another movement type is refused')
  ) as c(usr, sql, expected, label);

-- A short pick with damage: what it moves, frees and records.
set local wms.user_id = 'CLERK1';
select is((select "SQLstatus" from close_pick_task('WOP1', 1, 1, 'ACME', 'CEREAL-500', 'EA', 80, 'PALLET', 0, 'A0000009990',
          'WH01', 'A01-01-1', '', null, null, null, null, null, null, null, null, 'A', null, null, 0, 0, 0, 0, 5, 0,
          'DAMAGE', 'torn cases', 'CLERK1', 'Y', null)), 0, 'the short, damaged pick closes');
select is((select qty || '/' || qty_reserved from stock where pallet_no = 'A0000000010'), '395/0',
          'the source gives the picked and damaged units and keeps no reservation');
select is((select qty || ' ' || stock_status from stock where pallet_no = 'A0000009990'), '80 PICKED',
          'the pick-to pallet holds the picked units');
select is((select qty_picked || '/' || status from sales_order_allocation where order_no = 'SO-T1'), '80/PICKED',
          'the allocation records the pick');
select is((select qty_picked || '/' || qty_allocated from sales_order_line where order_no = 'SO-T1'), '80/80',
          'the line is picked and the unpicked rest is no longer allocated');
select is((select status from sales_order_master where order_no = 'SO-T1'), 'PICKED', 'the last pick makes the order PICKED');
select is((select status from works_orders where works_order_no = 'WOP1'), 'CLOSED', 'the works order closes with its last task');
select is((select count(*)::integer from stock_movement where doc_ref = 'WOP1' and move_type = 'A' and reason_code = 'DAMAGE'), 1,
          'the damaged units leave as an adjustment with their reason');
select is((select variance::integer from rpt_confirm_variance('ACME', 'WOP1')), -20, 'the variance report lists the shortfall');
select is((select "SQLstatus" || ' ' || sqlmsg from close_pick_task('WOP1', 1, 1, 'ACME', 'CEREAL-500', 'EA', 100, 'PALLET', 0,
          null, 'WH01', 'A01-01-1', '', null, null, null, null, null, null, null, null, 'A', null, null, 0, 0, 0, 0, 0, 0,
          null, null, 'CLERK1', 'Y', null)), '-1 Error! Work Order WOP1 has already been CLOSED!',
          'a second station closing the same task is refused');
select is((select "RecCount" from task_already_confirmed_check('WOP1', '1', '1')), 0, 'the closed task is no longer open');

-- Confirm ALL is all or nothing: a putaway whose location went on hold
-- confirms nothing; once free it confirms every task.
select is((select "SQLstatus" from confirm_works_order('WOT1', 'CLERK1', 'Y')), -1,
          'a transfer without a destination pallet fails the whole confirmation');
select is((select status from works_order_task where works_order_no = 'WOT1'), 'OPEN', 'and leaves its task open');
update location set status = 'HOLD' where warehouse = 'WH01'
   and location = (select to_location from works_orders where works_order_no = pg_temp.swo());
select is((select "SQLstatus" from confirm_works_order(pg_temp.swo(), 'CLERK1', 'Y')), -1, 'a putaway into a held location confirms nothing');
select is((select count(*)::integer from works_order_task t join works_orders w using (works_order_no)
            where w.works_order_no = pg_temp.swo() and t.status = 'DONE'), 0, 'no task of it is closed');
update location set status = 'AVAIL' where warehouse = 'WH01'
   and location = (select to_location from works_orders where works_order_no = pg_temp.swo());
select is((select "SQLstatus" from confirm_works_order(pg_temp.swo(), 'CLERK1', 'Y')), 0, 'then the putaway confirms');
select is((select string_agg(distinct s.stock_status || '@' || s.location, ',') from stock s
            where s.pallet_no = (select pallet_no from works_orders where works_order_no = pg_temp.swo()) and s.qty > 0),
          'AVAIL@' || (select to_location from works_orders where works_order_no = pg_temp.swo()),
          'the put-away stock is available in its location');
select is((select "SQLstatus" from confirm_works_order(pg_temp.swo(), 'CLERK1', 'Y')), -1, 'a works order confirmed elsewhere is refused');

-- Assignment: level 30 to act for others, active operators only, the pool.
select is(pg_temp.tried('GUEST1', $$select "SQLstatus", sqlmsg from assign_works_order('CLERK1', null, 'P', 'GUEST1')$$),
          '-1 Error! Only a co-ordinator (level 30 and above) may act for operator CLERK1.', 'a guest cannot draw for a clerk');
update user_profile set user_active = 'N' where user_id = 'CLERK2';
select is(pg_temp.tried('SUPER1', $$select "SQLstatus", sqlmsg from assign_works_order('CLERK2', null, 'I', 'SUPER1')$$),
          '-1 Error! Operator CLERK2 is not active.', 'an inactive operator gets no work');
update user_profile set user_active = 'Y' where user_id = 'CLERK2';
update works_orders set operator = null where works_order_no = 'WOI1';
select is(pg_temp.tried('CLERK2', $$select "SQLstatus", works_order from assign_works_order('CLERK2', null, 'I', 'CLERK2')$$),
          '0 WOI1', 'the pool gives an open works order of the type');
update works_orders set operator = 'CLERK1' where works_order_no = 'WOI1';
select is(pg_temp.tried('CLERK2', $$select "SQLstatus", sqlmsg from assign_wo_manual('WOI1', 'CLERK2', 'CHECK', 'CLERK2')$$),
          '0 Work Order WOI1 assigned to CLERK2.', 'a clerk of level 30 may take over a works order');
select is(pg_temp.tried('GUEST1', $$select "SQLstatus", sqlmsg from assign_wo_manual('WOI1', 'GUEST1', 'CHECK', 'GUEST1')$$),
          '-1 Error! Work Order WOI1 is assigned to CLERK1. Only a co-ordinator (level 30 and above) may reassign it.',
          'below level 30 another operator''s works order stays theirs');

-- The pool count of the operator chosen on the task screen: a co-ordinator
-- counts for that operator, anyone below level 30 only for themselves.
create function pg_temp.pool(p_user text, p_for text) returns integer language plpgsql as $$
declare n integer;
begin
  perform set_config('wms.user_id', p_user, true);
  select stkmvmt_count into n from stock_movement_count_get(p_for);
  perform set_config('wms.user_id', 'CLERK1', true);
  return n;
end $$;
select cmp_ok(pg_temp.pool('CLERK1', 'CLERK1'), '>', 0, 'the operator''s own works orders are counted');
select is(pg_temp.pool('SUPER1', 'CLERK1'), pg_temp.pool('CLERK1', 'CLERK1'),
          'a co-ordinator counts the pool of the operator chosen');
select is(pg_temp.pool('GUEST1', 'CLERK1'), pg_temp.pool('GUEST1', null), 'below level 30 the count is the user''s own');

-- Value-added services: offered services, lines replaced whole.
select is((select count(*)::integer from value_add_activity_get('ACME')), 1, 'ACME offers value-added services');
select is((select count(*)::integer from value_add_activity_get('BETA')), 0, 'BETA offers none');
select is((select "SQLstatus" from value_add_activity_update('ACME', 'SO-T1', 'HANDLING', 'LABEL', 'Labels', 'EA', 0,
          'WAITING', 'CLERK1', 'WOP1', 'OK')), -1, 'a line of quantity 0 is refused');
select is((select "SQLstatus" from value_add_activity_update('ACME', 'SO-T1', 'HANDLING', 'LABEL', 'Labels', 'EA', 12,
          'WAITING', 'CLERK1', 'WOP1', 'OK')), 0, 'a line is recorded');
select is((select "Qty" from value_add_activity_get('ACME', 'SO-T1') where bill_code = 'LABEL'), 12::numeric,
          'the recorded quantity is read back');
select value_add_activity_delete('ACME', 'SO-T1');
select value_add_activity_update('ACME', 'SO-T1', 'HANDLING', 'LABEL', 'Labels', 'EA', 3, 'WAITING', 'CLERK1', 'WOP1',
                                 'OK', 'BONDED');
select is((select grade_type from value_add_activity_get('ACME', 'SO-T1') where bill_code = 'LABEL'), 'BONDED',
          'the grade type chosen for a line is kept');
-- Lines of one service recorded with different descriptions show the first
-- recorded, never the greatest text of them.
select value_add_activity_delete('ACME', 'SO-T1');
select value_add_activity_update('ACME', 'SO-T1', 'HANDLING', 'LABEL', d, 'EA', 1, 'WAITING', 'CLERK1', 'WOP1', 'OK')
  from unnest(array['Labels first', 'Zebra labels']) with ordinality u(d, n) order by n;
select is((select "Description" || ' ' || "Qty" from value_add_activity_get('ACME', 'SO-T1') where bill_code = 'LABEL'),
          'Labels first 2', 'a service''s lines show the description recorded first');

-- The date of an alternate pick line is read by its layout, whatever the
-- server's date style; a text in another layout is refused, not taken as none.
set local datestyle = 'SQL, MDY';
select is(operations_date_text('2026-02-01'), date '2026-02-01', 'an ISO date text reads the same in a month-first style');
set local datestyle = 'ISO, DMY';
select is(operations_date_text(' 2026-02-01 '), date '2026-02-01', 'and in a day-first style');
select throws_ok(format('select operations_date_text(%L)', x.t), '22007',
                 format('Error! "%s" is not a date (yyyy-mm-dd).', x.t), format('"%s" is refused', x.t))
  from (values ('01/02/2026'), ('2026-02-30'), ('1 Feb 2026')) x(t);

-- Client access of the reads and checks that take only a works order (or
-- the operator): CLERKS limited to BETA see and draw nothing of ACME's.
-- WOA9 (ACME) and WOB9 (BETA) are CLERK1's, each with one open task; WOA8,
-- ACME's, waits unassigned in the pool ahead of everything else.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator, priority)
values ('WOA9', 'T', 'T', 'ACME', 'WH01', 'TRA9', 'OPEN', 'CLERK1', 1),
       ('WOB9', 'T', 'T', 'BETA', 'WH01', 'TRB9', 'OPEN', 'CLERK1', 1),
       ('WOA8', 'I', 'I', 'ACME', 'WH01', 'CNA8', 'OPEN', null, 0);
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, doc_no,
                              doc_line, from_location, qty, status)
values ('WOA9', 1, 'T', 1, 'ACME', 'WH01', 'CEREAL-500', 'TRA9', 1, 'A01-01-1', 1, 'OPEN'),
       ('WOB9', 1, 'T', 1, 'BETA', 'WH01', (select min(item_no) from product_master where client = 'BETA'), 'TRB9', 1,
        'A01-01-1', 1, 'OPEN'),
       ('WOA8', 1, 'I', 1, 'ACME', 'WH01', 'CEREAL-500', 'CNA8', 1, 'A01-01-1', 1, 'OPEN');
select is(x.denied, x.allowed_expected_denied, x.what)
  from (select q.what, q.denied, q.expected as allowed_expected_denied
          from (values
    ('the works order read: ACME''s answers no row',
     (select count(*)::text from rf_get_wo('WOA9')), '0'),
    ('the works order read: BETA''s answers',
     (select string_agg(works_order || ' ' || "Client", ',') from rf_get_wo('WOB9')), 'WOB9 BETA'),
    ('the outstanding tasks of ACME''s works order: none',
     (select count(*)::text from outstanding_tasks_get('WOA9')), '0'),
    ('the outstanding tasks of BETA''s works order',
     (select count(*)::text from outstanding_tasks_get('WOB9')), '1'),
    ('the task check of ACME''s works order answers the refusal',
     (select "SQLstatus" || ' ' || sqlmsg from pre_confirmation_task_check('WOA9', null, '1', '1', 'EA', '1', null)),
     '-1 Error! User CLERK1 is not authorised for client ACME.'),
    ('the task check of BETA''s works order passes',
     (select "SQLstatus"::text from pre_confirmation_task_check('WOB9', null, '1', '1', 'EA', '1', null)), '0'),
    ('whether ACME''s task is still open: not for him (as a task that is not there)',
     (select string_agg("RecCount"::text, ',') from task_already_confirmed_check('WOA9', '1', '1')), '0'),
    ('whether BETA''s task is still open',
     (select string_agg("RecCount"::text, ',') from task_already_confirmed_check('WOB9', '1', '1')), '1'),
    ('the operator''s unfinished works order is never ACME''s',
     (select string_agg(distinct "Client", ',') from get_unfinished_works_order('CLERK1')), 'BETA')
  ) q(what, denied, expected)) x;
select is(pg_temp.tried('CLERK2', $$select "SQLstatus", works_order from assign_works_order('CLERK2', null, 'I', 'CLERK2')$$),
          '100 ', 'the pool gives no works order of a client the operator''s user may not work on');
select is((select operator from works_orders where works_order_no = 'WOA8'), null, 'ACME''s works order stays in the pool');

select * from finish();
rollback;
