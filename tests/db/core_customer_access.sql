-- A group limited to some customers picks only for those: every procedure
-- by which a member sees, is given, confirms or closes a pick shows only the
-- picks of its customers and refuses the others' ("not authorised for
-- customer C of client X"), and a group whose every customer was taken back
-- picks for none. A group never limited picks for every customer, and order
-- entry and the customer lists are not limited at all.
-- The procedures come from the catalogue: every function of schema calls
-- whose body reads works orders or their tasks either has a case below or is
-- named in t_not_pick with why it neither shows nor acts on a pick.
begin;
select plan(10);
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.every_right('SUPERVISORS', 'SUPER1');

-- The client whose sales orders name the most customers: two of them, an
-- order of each, and a stock record of the client to pick from.
create temp table t_data as
with c as (select h.client, h.customer, min(h.order_no) as order_no
             from sales_order_master h join customer_master m on m.client = h.client and m.customer = h.customer
            group by 1, 2)
select c1.client, c1.customer as granted, c1.order_no as granted_order, c2.customer as other, c2.order_no as other_order,
       s.stock_id, s.item_no, s.warehouse, s.location, coalesce(l.zone, '') as zone
  from c c1 join c c2 on c2.client = c1.client and c2.customer > c1.customer
  join lateral (select * from stock k where k.client = c1.client and k.qty > k.qty_reserved
                 order by k.stock_id limit 1) s on true
  left join location l on l.warehouse = s.warehouse and l.location = s.location
 order by (select count(*) from c x where x.client = c1.client) desc, c1.client, c1.customer, c2.customer
 limit 1;

-- An open pick works order of each customer, held by SUPER1 (the other
-- customer's the older, so a list that answers the oldest shows it first).
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, operator, status, priority,
                          assigned_at, created_at)
select 'WO-T-' || k, 'P', 'P', d.client, d.warehouse, case k when 'G' then d.granted_order else d.other_order end,
       'SUPER1', 'OPEN', 50, now(), now() - case k when 'O' then interval '1 day' else interval '0' end
  from t_data d, unnest(array['G', 'O']) k;
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              doc_no, doc_line, from_location, qty, operator, status)
select w.works_order_no, 1, 'P', 1, d.client, d.warehouse, d.item_no, d.stock_id, w.doc_no, 1, d.location, 1,
       'SUPER1', 'OPEN'
  from works_orders w, t_data d where w.works_order_no like 'WO-T-_';
-- Picks the customer limit does not reach: one of another client, whose
-- customers were never ticked for the group (customers are granted per
-- client), and a transfer order's, whose customer is the client itself.
insert into sales_order_master
select (jsonb_populate_record(null::sales_order_master,
          to_jsonb(h) || jsonb_build_object('order_no', 'SO-T-TRF', 'customer', h.client, 'order_type', 'TRANSFER'))).*
  from sales_order_master h, t_data d where h.client = d.client and h.order_no = d.granted_order;
create temp table t_other_client as
select h.client, h.order_no, s.stock_id, s.item_no, s.warehouse, s.location
  from sales_order_master h, t_data d,
       lateral (select * from stock k where k.client = h.client and k.qty > k.qty_reserved order by k.stock_id limit 1) s
 where h.client <> d.client and h.customer <> h.client
 order by h.client, h.order_no limit 1;
insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, operator, status, priority,
                          assigned_at, created_at)
select 'WO-T-CL', 'P', 'P', o.client, o.warehouse, o.order_no, 'SUPER1', 'OPEN', 50, now(), now() + interval '1 hour'
  from t_other_client o
union all
select 'WO-T-TR', 'P', 'P', d.client, d.warehouse, 'SO-T-TRF', 'SUPER1', 'OPEN', 50, now(), now() + interval '1 hour'
  from t_data d;
insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,
                              doc_no, doc_line, from_location, qty, operator, status)
select 'WO-T-CL', 1, 'P', 1, o.client, o.warehouse, o.item_no, o.stock_id, o.order_no, 1, o.location, 1, 'SUPER1', 'OPEN'
  from t_other_client o
union all
select 'WO-T-TR', 1, 'P', 1, d.client, d.warehouse, d.item_no, d.stock_id, 'SO-T-TRF', 1, d.location, 1, 'SUPER1', 'OPEN'
  from t_data d;
insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by)
select 'SUPERVISORS', client, granted, 'Y', 'TEST' from t_data;

-- The cases: a call of a works order (%1$L), its task's row (%2$s), its
-- client (%3$L), sales order (%4$L), warehouse (%5$L) and zone (%6$L).
-- "shows": answers the works order's number when the pick is open to the
-- user; "acts": answers or raises the refusal when it is not.
create temp table t_case (name text primary key, kind text not null, call text not null);
insert into t_case values
  ('rf_get_wo', 'shows', 'select works_order from rf_get_wo(%1$L)'),
  ('outstanding_tasks_get', 'shows', 'select works_order from outstanding_tasks_get(%1$L)'),
  ('rpt_works_order', 'shows', 'select works_order from rpt_works_order(%1$L)'),
  ('rpt_operator_works_orders', 'shows', 'select works_order from rpt_operator_works_orders(''SUPER1'') where works_order = %1$L'),
  ('get_wo_stock_movements', 'shows', 'select works_order from get_wo_stock_movements(''SUPER1'') where works_order = %1$L'),
  ('task_already_confirmed_check', 'shows', 'select %1$L from task_already_confirmed_check(%1$L, ''1'', ''1'') where "RecCount" = 1'),
  ('stock_movements_row_id_get', 'shows', 'select works_order from stock_movements_row_id_get(%2$s)'),
  ('stock_movements_zone_get', 'shows', 'select works_order from stock_movements_zone_get(%5$L, ''P'', %6$L) where works_order = %1$L'),
  ('frmmanage2_grid_get', 'shows', 'select c04 from frmmanage2_grid_get(''HMNGWO'', %5$L, ''PICKS'') where c04 = %1$L'
                                   || ' union all select c00 from frmmanage2_grid_get(''DMNGWO'', null, %2$s::text)'),
  ('get_current_wo', 'shows', 'select works_order from get_current_wo(%1$L)'),
  ('assign_wo_manual', 'acts', 'select * from assign_wo_manual(%1$L, ''SUPER1'')'),
  ('assign_whse_task_manual', 'acts', 'select * from assign_whse_task_manual(''SUPER1'', ''P'', %3$L, %4$L)'),
  ('confirm_works_order', 'acts', 'select * from confirm_works_order(%1$L)'),
  ('close_pick_task', 'acts', 'select * from close_pick_task(%1$L, 1, 1, %3$L, null, null, 1, null, null, null, null, null, null, '
                              || 'null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, '
                              || '0, 0, null, null, ''SUPER1'')'),
  ('pre_confirmation_task_check', 'acts', 'select * from pre_confirmation_task_check(%1$L, null, ''1'', ''1'', null, ''1'', null)'),
  ('movements_pick_alternate_update', 'acts', 'select * from movements_pick_alternate_update(''SUPER1'', %1$L, ''1'', ''1'', ''1'')'),
  ('close_picks_alternate', 'acts', 'select * from close_picks_alternate(''SUPER1'', %1$L, ''1'', ''1'')'),
  ('release_wo_operator', 'acts', 'select * from release_wo_operator(%1$L)'),
  ('whse_task_location_change', 'acts', 'select * from whse_task_location_change(''SUPER1'', %2$s, %5$L)'),
  ('frmmanage2_priority_update', 'acts', 'select * from frmmanage2_priority_update(''SUPER1'', ''MNGWO'', null, %2$s::text, null, 5)'),
  ('frmmanage2_close_job', 'acts', 'select * from frmmanage2_close_job(''SUPER1'', ''MNGSO'', %3$L, %4$L)');

-- Procedures that read works orders but show no pick and act on none, with why.
create temp table t_not_pick (name text primary key, reason text not null);
insert into t_not_pick values
  ('assign_works_order', 'draws from the pool: tested below, the oldest pick being the other customer''s'),
  ('key_refusal_get', 'why a works order typed found nothing: the refusal of a pick for a customer the group may not pick for, nothing of the pick'),
  ('get_unfinished_works_order', 'answers the oldest only: tested below'),
  ('stock_movement_count_get', 'a count of the pool, by the filter of assign_works_order'),
  ('movements_zone_get', 'counts by zone, by the filter of stock_movements_zone_get'),
  ('check_serial_recording', 'the serials of a works order''s tasks; no pick detail'),
  ('rpt_confirm_variance', 'variances of closed tasks'),
  ('create_replenishment', 'writes a replenishment, no pick'),
  ('frmmanage2_start_job', 'generates a pool works order from the console; nobody is given it'),
  ('release_consol_pick', 'generates a pool works order of a batch; nobody is given it'),
  ('receipt_checkin', 'putaway'), ('receipt_pallet_location_update', 'putaway'), ('sql_nullify_receipt', 'putaway'),
  ('update_receipt_serial', 'receipt serials'), ('kit_order_process', 'kitting'), ('kit_order_process_undo', 'kitting'),
  ('get_kit_detail', 'kitting'), ('pick_zone_transfer_get', 'transfers'), ('pick_zone_transfer_process', 'transfers'),
  ('despatch_sodetail_get', 'despatch of picked orders'), ('work_in_progress_check', 'whether an order has open works orders'),
  ('frmquery2_order_detail_get', 'order inquiry'), ('frmquery2_order_header_get', 'order inquiry'),
  ('frmquery2_orders_get', 'order inquiry'), ('frmquery2_works_order_movement_get', 'order inquiry'),
  ('ipicks_query_get', 'order inquiry'), ('item_grade_stock_get', 'stock inquiry'), ('item_query_movements', 'stock inquiry'),
  ('stock_movement_get', 'stock inquiry'), ('kpi_whse_order_status_get', 'counts by status'),
  ('rpt_so_short_picked', 'a sales order report'), ('rpt_whse_activity', 'an activity report'),
  ('reverse_trx_salesorder', 'order reversal'), ('undo_sales_order_pick_release', 'order release undo'),
  ('vmi_pick_order', 'order entry of a VMI order'), ('swap_item_code', 'item maintenance'),
  ('update_abc_class', 'item maintenance'), ('update_salesorder_serial', 'order serials'),
  ('synchronise_pallet_location_booked_qty', 'stock repair');

select is_empty($$
  select p.proname::text from pg_proc p
   where p.pronamespace = 'public'::regnamespace and p.prosrc ~ 'works_order(s|_task)\M'
     and exists (select 1 from pg_proc c where c.pronamespace = 'calls'::regnamespace and c.proname = p.proname)
     and p.proname::text not in (select name from t_case union all select name from t_not_pick)
  except select name from t_case $$,
  'every procedure that reads works orders has a case or a reason');

-- Runs a case for a works order as the working login bound to SUPER1, and
-- undoes it; answers its rows as text, or the error raised.
create function pg_temp.run(p_case text, p_wo text) returns text language plpgsql as $$
declare
  v text;
  v_call text := (select format(c.call, p_wo, t.row_id, w.client, w.doc_no, w.warehouse,
                                coalesce((select l.zone from location l
                                           where l.warehouse = t.warehouse and l.location = t.from_location), ''))
                    from t_case c, works_orders w join works_order_task t using (works_order_no)
                   where c.name = p_case and w.works_order_no = p_wo);
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute format('select coalesce(string_agg(q::text, '' ''), '''') from (%s) q', v_call) into v;
    exception when others then
      v := 'ERROR: ' || sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  return v;
end $$;

select pg_temp.bind_as('SUPER1');
create function pg_temp.refused(p_answer text) returns boolean language sql immutable as $$
  select p_answer ~* 'not authori[sz]ed for customer'
$$;

-- Each case as limited to the granted customer, and as never limited.
create temp table t_run as
select c.name, c.kind,
       pg_temp.run(c.name, 'WO-T-G') as granted, pg_temp.run(c.name, 'WO-T-O') as other,
       pg_temp.run(c.name, 'WO-T-CL') as other_client, pg_temp.run(c.name, 'WO-T-TR') as transfer
  from t_case c;
create temp table t_grants as select * from user_group_customer where groupid = 'SUPERVISORS';
delete from user_group_customer where groupid = 'SUPERVISORS';
delete from user_group_customer_limit where groupid = 'SUPERVISORS';
alter table t_run add unlimited text;
update t_run set unlimited = pg_temp.run(name, 'WO-T-O');
insert into user_group_customer select * from t_grants;

select is_empty($$ select name, other from t_run
                    where kind = 'shows' and position('WO-T-O' in other) > 0
                       or kind = 'acts' and not pg_temp.refused(other) $$,
  'a limited group neither sees nor works a pick of a customer not granted');
select is_empty($$ select r.name, r.other from t_run r, t_data d
                    where r.kind = 'acts' and position(format('customer %s of client %s', d.other, d.client) in r.other) = 0 $$,
  'the refusal names the customer and the client');
select is_empty($$ select name, granted, unlimited from t_run
                    where kind = 'shows' and (position('WO-T-G' in granted) = 0 or position('WO-T-O' in unlimited) = 0)
                       or kind = 'acts' and (pg_temp.refused(granted) or pg_temp.refused(unlimited)) $$,
  'the granted customer''s pick, and every pick of a group never limited, are seen and worked');
select is_empty($$ select name, other_client from t_run
                    where kind = 'shows' and position('WO-T-CL' in other_client) = 0
                       or kind = 'acts' and pg_temp.refused(other_client) $$,
  'a customer ticked for one client limits no other client''s picks');
select is_empty($$ select name, transfer from t_run
                    where kind = 'shows' and position('WO-T-TR' in transfer) = 0
                       or kind = 'acts' and pg_temp.refused(transfer) $$,
  'a transfer order''s pick, whose customer is the client itself, is no customer''s: a limited group works it');

-- The pool and the operator's oldest works order skip the other customer's pick.
create function pg_temp.oldest() returns text language sql as $$
  select pg_temp.as_worker('select works_order from get_unfinished_works_order(''SUPER1'')')
$$;
update works_orders set operator = null where works_order_no like 'WO-T-_';
update works_order_task set operator = null where works_order_no like 'WO-T-_';
select is(pg_temp.as_worker('select works_order from assign_works_order(''SUPER1'', null, ''P'')'), 'WO-T-G',
  'the pool gives a limited group the pick of its customer, not an older one of another');
update works_orders set operator = 'SUPER1' where works_order_no like 'WO-T-_';
select is(pg_temp.oldest(), 'WO-T-G', 'the operator''s oldest works order is the one of the granted customer');

-- Every customer taken back: the group stays limited and picks for none.
update user_group_customer set grant_flag = 'N' where groupid = 'SUPERVISORS';
select is_empty($$ select c.name from t_case c
                    where c.kind = 'shows' and position('WO-T-G' in pg_temp.run(c.name, 'WO-T-G')) > 0
                       or c.kind = 'acts' and not pg_temp.refused(pg_temp.run(c.name, 'WO-T-G')) $$,
  'a group whose every customer was taken back sees and works no pick');

-- Order entry and the customer lists are not limited: the lookup offers,
-- and a new sales order takes, a customer not granted.
select is(pg_temp.as_worker(format('select count(*) from popup_customer_get(%L, %L, ''CODE'', %s)', d.client, d.other,
                                   array_to_string(array_fill('null'::text, array[12]), ', ')))
          || ' ' || pg_temp.as_worker(format('select ncount from customer_count_check(%L, %L)', d.client, d.other)),
          '1 1', 'the customer lookup and check of order entry offer a customer not granted')
  from t_data d;
select * from finish();
rollback;
