begin;
select plan(15);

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
