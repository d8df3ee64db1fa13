begin;
select plan(14);

select set_config('wms.user_id', 'CLERK1', true);

-- A new memo is numbered from its series and takes lines.
create temp table t_mra as
  select mra_ref as ref, "SQLstatus" as status from mra_master_update('ACME', null, 'FAIRMART', null, 'FairMart',
    '50 Jurong Gateway', null, 'Singapore', 'SG', '608500', null, 'Store', 'DO-9001', 'NOBODY', 'Pick up', null, null);
select is((select status from t_mra), 0, 'a memo without a reference is saved');
select matches((select ref from t_mra), '^MRA[0-9]{7}$', 'and numbered from the series');
select is((select "SQLstatus" from mra_master_update('ACME', null, 'NOSUCH', null, null, null, null, null, null, null,
           null, null, null, 'NOBODY')), -1, 'an unknown customer is refused');
select is((select "SQLstatus" from mra_master_update('ACME', null, 'GROCERLY', null, null, null, null, null, null, null,
           null, null, 'DO-9001', 'NOBODY')), -1, 'a delivery order of another customer is refused');
select results_eq($$ select x.n, s."SQLstatus" from (values (1, 'JUICE-1L', 'EA', 6::numeric, 1.20::numeric),
      (2, 'RICE-5KG', 'EA', 1, null), (3, 'JUICE-1L', 'EA', null, null), (4, 'JUICE-1L', 'EA', 0, null),
      (5, 'JUICE-1L', 'CTN', 1, -1)) x(n, item, uom, qty, price),
      lateral mra_detail_update('ACME', (select ref from t_mra), null, x.item, 'D', x.uom, x.qty, 'SGD', x.price,
                                'DO-9001', null, 'NOBODY') s order by x.n $$,
  $$ values (1, 0), (2, -1), (3, -1), (4, -1), (5, -1) $$,
  'a line of an item delivered on the note is saved; other items, no quantity, zero and negative prices are refused');
-- Quantity and price arrive as numbers: the server reads no number text.
select has_function('mra_detail_update', array['text', 'text', 'text', 'text', 'text', 'text', 'numeric', 'text',
                    'numeric', 'text', 'text', 'text'], 'a line takes its quantity and price as numbers');
select hasnt_function('mra_detail_update', array['text', 'text', 'text', 'text', 'text', 'text', 'text', 'text',
                      'text', 'text', 'text', 'text'], 'and never as text with separators to strip');
select results_eq($$ select "Line_No", "Item_No", "Qty", unit_price from mra_detail_get('ACME', (select ref from t_mra)) $$,
  $$ values (1, 'JUICE-1L', 6::numeric, 1.20::numeric) $$, 'the line is kept with its quantity and price as numbers');

-- Release and force close need level 40, checked for a signed-on clerk (level 30).
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker(format($$ select "SQLstatus" from mra_force_close('ACME', %L, 'CLERK1') $$, (select ref from t_mra))),
  '-1', 'a clerk below level 40 cannot force-close a memo');
select is(pg_temp.as_worker(format($$ select "SQLstatus" from mra_authorise('ACME', %L, 'CLERK1') $$, (select ref from t_mra))),
  '-1', 'nor release it');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || "Status" from mra_authorise('ACME', %L, 'SUPER1') $$,
           (select ref from t_mra))), '0 RELEASED', 'a supervisor releases it');
select is((select "SQLstatus" from mra_detail_update('ACME', (select ref from t_mra), null, 'JUICE-1L', 'D', 'EA', 1,
           null, null, null, null, 'NOBODY')), -1, 'a released memo takes no new line');
select is(pg_temp.as_worker(format($$ select "SQLstatus" || ' ' || "Status" from mra_force_close('ACME', %L, 'SUPER1') $$,
           (select ref from t_mra))), '0 CLOSED', 'and force-closes it');
select is((select count(*)::integer from rpt_mra_advice('ACME', (select ref from t_mra))), 1, 'the advice report has its line');

select * from finish();
rollback;
