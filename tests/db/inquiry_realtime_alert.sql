begin;
select plan(17);

-- The real-time order monitor's procedures over the demo data: the group's
-- clients only, a blank warehouse answers nothing, picked orders are gathered
-- into one load by one monitor only, and an incoming order is alerted once.

-- A blank warehouse answers nothing.
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$select row(t.*)::text from realtime_order_check('', 'ALL') t$$),
  '(0,0,0,0,0,0,0,0,0)', 'a blank warehouse counts nothing');
select is(pg_temp.as_worker($$select count(*) from realtime_order_get(' ', 'ALL')$$), '0',
  'and lists nothing');
select isnt(pg_temp.as_worker($$select so_picked from realtime_order_check('WH01', 'ALL')$$), '0',
  'the demo warehouse has picked orders');

-- A group limited to ACME: "ALL" means ACME only; another client answers nothing.
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('CLERKS', 'CLIENT', 'ACME', 'Y');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$select string_agg(distinct "Client", ',') from realtime_order_query_get('ALL', 'WH01', 5)$$),
  'ACME', 'the picked orders of the group''s client only');
select is(pg_temp.as_worker($$select count(*) from realtime_order_query_get('CORAL', 'WH01', 5)$$), '0',
  'a client outside the group answers nothing');
select is(pg_temp.as_worker($$select string_agg(distinct document_type || ':' || "Qty", ',')
                               from kpi_whse_order_status_get('WH01', 'CORAL', current_date - 1, current_date)$$),
  null, 'nor does the order dashboard');
select is(pg_temp.as_worker($$select string_agg("Client", ',') from order_alert_email_address_get()$$), null,
  'no alert clients without addresses');

-- A guest may watch but not despatch: nothing is gathered for it.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$select coalesce(load_summary, '-') from realtime_picked_so_select('ALL', 'WH01', 'GUEST1')$$),
  '-', 'a user without the despatch right gathers nothing');
select is((select count(*)::int from despatch_load where load_key like 'RT%'), 0, 'and makes no load');

-- An incoming order is reported by one alert only.
select pg_temp.bind_as('SUPER1');
select matches(pg_temp.as_worker($$select sqlmsg2 from realtime_order_emailalert('ACME')$$), 'PLAN-0001',
  'the first alert reports the new orders');
select is(pg_temp.as_worker($$select sqlmsg2 from realtime_order_emailalert('ACME')$$), '',
  'the next has nothing new');

-- The kept alert (SUPER1's, of every warehouse and item: WH01's PLAN-0001 of
-- FOOD, PLAN-0002 and RC00000001 of FOOD and DRINKS, RC90000001 of no line)
-- is read by its number for the e-mail queue by whoever sends it: a group
-- gets only the lines its limits reach, none of another warehouse or of a
-- document with an item of a group it may not work with.
insert into client_parameter (client, second_key, param_group, param_code, param_value)
values ('ACME', '', 'CLIENT_PARAMETER', 'ORDER_EMAIL_ALERT', 'alerts@acme.example')
on conflict do nothing;
create function pg_temp.alert_lines(p_limit text) returns text language plpgsql as $$
declare v text;
begin
  if p_limit is not null then
    execute format('insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) '
                   'values (''SUPERVISORS'', %L, %L, ''Y'', ''TEST'')', replace(split_part(p_limit, ' ', 1), '_', ' '),
                   split_part(p_limit, ' ', 2));
  end if;
  v := coalesce(pg_temp.as_worker(format($q$select regexp_replace(detail, '(Sales Order|Receipt) (\S+)[^\r]*(\r\n)?', '\2 ', 'g')
                                            from email_order_alert_get('ACME', %L)$q$,
                                         (select max(alert_id)::text from realtime_order_alert where client = 'ACME'))), '-');
  delete from user_group_access_control where groupid = 'SUPERVISORS' and updated_by = 'TEST';
  delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind in ('WAREHOUSE', 'BRAND', 'PRODUCT GROUP');
  return trim(v);
end $$;
select is(array(select l || ': ' || pg_temp.alert_lines(nullif(l, 'none'))
                  from unnest(array['none', 'WAREHOUSE WH01', 'WAREHOUSE WH02', 'PRODUCT_GROUP FOOD', 'BRAND SUNNY',
                                    'BRAND GOLDEN']) l),
          array['none: PLAN-0001 PLAN-0002 RC00000001 RC90000001', 'WAREHOUSE WH01: PLAN-0001 PLAN-0002 RC00000001 RC90000001',
                'WAREHOUSE WH02: -', 'PRODUCT_GROUP FOOD: PLAN-0001 RC90000001',
                'BRAND SUNNY: PLAN-0001 PLAN-0002 RC00000001 RC90000001', 'BRAND GOLDEN: RC90000001'],
          'a kept alert is read within the reader''s limits: no line of another warehouse or of a document with another''s item');
-- ... and the alert a group limited to FOOD makes claims only the orders
-- within its limits, leaving the others to the next alert of one who may.
delete from realtime_order_alert where client = 'ACME';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
create temp table t_alert as
select pg_temp.as_worker($$select regexp_replace(sqlmsg2, '(Sales Order|Receipt) (\S+)[^\r]*(\r\n)?', '\2 ', 'g')
                            from realtime_order_emailalert('ACME')$$) as lines;
select is((select lines from t_alert)
          || '/ ' || (select string_agg(order_no, ' ' order by order_no) from realtime_order_alerted where client = 'ACME'),
          'PLAN-0001 RC90000001 / PLAN-0001 RC90000001',
          'a group limited to FOOD is alerted of and claims only the orders without another group''s items');
delete from user_group_access_control where groupid = 'SUPERVISORS' and updated_by = 'TEST';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind in ('WAREHOUSE', 'BRAND', 'PRODUCT GROUP');

-- Two monitors at once: the second skips the orders the first is gathering,
-- so no order goes into two loads (the first rolls back: nothing stays).
create extension if not exists dblink;
select pg_temp.connect_peers('{m1,m2}', 'ADMIN');
select dblink_exec('m1', 'begin');
select isnt((select x from dblink('m1', $$ select load_summary from realtime_picked_so_select('ALL', 'WH01', 'ADMIN') $$)
               as t(x text)), null, 'the first monitor gathers the picked orders into a load');
select is((select x from dblink('m2', $$ select coalesce(load_summary, '-') from realtime_picked_so_select('ALL', 'WH01', 'ADMIN') $$)
             as t(x text)), '-', 'the second monitor gets no load while the first holds the picked orders');
select dblink_exec('m1', 'rollback');
select dblink_disconnect('m1');
select dblink_disconnect('m2');

-- A picked order without a customs type (ACME's demo orders) is gathered and
-- gets its delivery order; one of a customs type without its permit is not.
update sales_order_master set custom_type = 'Y', custom_permit_no = null where client = 'ACME' and order_no = 'DEMO-PACK1';
select pg_temp.bind_as('ADMIN');
select isnt(pg_temp.as_worker($$select load_summary from realtime_picked_so_select('ACME', 'WH01', 'ADMIN')$$), null,
  'the picked orders of a client are gathered into a load');
select is((select string_agg(d.order_no || ':' || (d.delivery_order_no is not null), ',' order by d.order_no)
             from despatch_load d where d.load_key like 'RT%' and d.client = 'ACME'),
  'DEMO-CHAIN1:true', '... an order without a customs type with its delivery order, none waiting for a permit');

select * from finish();
rollback;
