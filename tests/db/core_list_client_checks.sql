begin;
select plan(22);

-- Lists check the acting user's access to a client once per call (a list of
-- one client) or read the user's clients once (a list over several, whatever
-- their number), never once per row or per client: each case counts the rows
-- a list answers, the calls of client_refusal and the reads of the user's
-- access to clients (acting_client_scope, which acting_clients and the client
-- lists make once) it made, as the working login. CLERK1's group may
-- work on BETA only.
set local track_functions = 'all';
select set_config('wms.user_id', 'ADMIN', true);
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
-- A sales order of 40 lines and a works order of 30 open pick tasks, both ACME's.
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'SOROWS', 'FAIRMART', 'WAITING', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
select 'ACME', 'SOROWS', g, 'CEREAL-500', 'EA', 100000, 'WAITING' from generate_series(1, 40) g;
insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status, movement)
values ('WOROWS', 'P', 'ACME', 'WH01', 'SOROWS', 'OPEN', 'P');
insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                              from_location, to_location, qty, status)
select 'WOROWS', g, 'P', 'ACME', 'WH01', 'CEREAL-500', 'SOROWS', g, 'A01-01-1', 'A02-01-1', 1, 'OPEN'
  from generate_series(1, 30) g;

create function pg_temp.checks(p_calls text) returns bigint language sql as $$
  select coalesce(sum(f.calls), 0) from pg_stat_xact_user_functions f where f.funcname = p_calls
$$;

-- "<rows> rows, <calls> checks" of a list read as the working login, and
-- ", <reads> reads of the user's clients" when it read them (acting_client_scope).
create function pg_temp.rows_and_checks(p_sql text)
returns text language plpgsql as $$
declare
  v_before bigint := pg_temp.checks('client_refusal');
  v_lists bigint := pg_temp.checks('acting_client_scope');
  v_rows bigint;
  v_owner text := session_user;
  v_path text := current_setting('search_path');
begin
  perform set_config('session_authorization', 'wms_user', true);
  perform set_config('search_path', 'calls, public', true);
  execute 'select count(*) from (' || p_sql || ') q' into v_rows;
  perform set_config('session_authorization', v_owner, true);
  perform set_config('search_path', v_path, true);
  v_lists := pg_temp.checks('acting_client_scope') - v_lists;
  return v_rows || ' rows, ' || (pg_temp.checks('client_refusal') - v_before) || ' checks'
         || case when v_lists > 0 then ', ' || v_lists || ' reads of the user''s clients' else '' end;
end $$;

select pg_temp.bind_as('ADMIN');
select is(pg_temp.rows_and_checks($$select * from get_sales_details('ACME', 'FAIRMART', 'SOROWS', null, 'SOENT01')$$),
          '40 rows, 1 checks', 'the order lines: the client checked once');
select is(pg_temp.rows_and_checks($$select * from gridbox_sales_details_get('X', 'ACME', 'SOROWS')$$),
          '40 rows, 1 checks', 'the console''s order lines: the client checked once');
select is(pg_temp.rows_and_checks($$select * from email_so_short_supply_get('ACME', 'FAIRMART', 'SOROWS')$$),
          '40 rows, 1 checks', 'the short supply lines: the client checked once');
select is(pg_temp.rows_and_checks($$select * from ipicks_query_get('IPICK_OPEN') where works_order = 'WOROWS'$$),
          '30 rows, 0 checks, 1 reads of the user''s clients', 'pick tasks of every client: the user''s clients read once');
-- (the task the call names is checked once for its warehouse and item,
-- key_access_refusal, from the access its wrapper read: no client check and
-- no read of the user's access more)
select is(pg_temp.rows_and_checks(format($$select * from frmmanage2_grid_get('DMNGWO', null, %L)$$,
            (select min(row_id)::text from works_order_task where works_order_no = 'WOROWS'))),
          '30 rows, 0 checks, 1 reads of the user''s clients',
          'the console''s works order tasks: the user''s clients read once, the task named checked once');
select is(pg_temp.rows_and_checks($$select * from get_wo_stock_movements('ADMIN', 'ACME') where works_order = 'WOROWS'$$),
          '1 rows, 0 checks, 1 reads of the user''s clients', 'the works order lookup of one client: that client read once');
select is(pg_temp.rows_and_checks($$select * from gridbox_receipt_detail_get('RCD2', 'ACME', 'RC-BILL-1105')$$),
          '3 rows, 1 checks', 'the receipt lines grid: the client checked once');
select is(pg_temp.rows_and_checks($$select * from stock_count_whse_location_get('STOCK_COUNT_AISLE', 'CORAL', 'ST-DEMO-01', 'WH01')$$),
          '1 rows, 1 checks', 'the aisles of a count: the client checked once');
select is(pg_temp.rows_and_checks($$select * from get_stock_count('CORAL', 'ST-DEMO-01', 'WH01', 'B02-05-3')$$),
          '1 rows, 1 checks', 'the lines of a count''s location: the client checked once');

-- The real-time monitor gathers the picked orders of a warehouse into a load:
-- one client named is checked once, "ALL" reads the user's clients only for
-- an order it gathers (none here), never a check of each order. Every picked order of the warehouse is held by an open load here, so
-- that none is gathered and no delivery order step counts checks of its own.
insert into sales_order_master (client, order_no, customer, status, warehouse, custom_type)
select 'ACME', 'SOPICK' || g, 'FAIRMART', 'PICKED', 'WH01', 'N' from generate_series(1, 6) g;
insert into despatch_load (load_key, client, order_no, warehouse, created_by)
select 'ZZOPEN', h.client, h.order_no, h.warehouse, 'ADMIN' from sales_order_master h
 where h.warehouse = 'WH01' and h.status = 'PICKED';
select is(pg_temp.rows_and_checks($$select * from realtime_picked_so_select('ACME', 'WH01', 'ADMIN')$$),
          '1 rows, 1 checks', 'the picked orders of one client: the client checked once');
select is(pg_temp.rows_and_checks($$select * from realtime_picked_so_select('ALL', 'WH01', 'ADMIN')$$),
          '1 rows, 0 checks', 'the picked orders of every client: no check of each order');

-- The client list and lookup read the user's access once, not a check per client.
select is(pg_temp.rows_and_checks($$select * from get_client(null)$$),
          '3 rows, 0 checks, 1 reads of the user''s clients', 'the client list: the user''s clients read once');
select is(pg_temp.rows_and_checks($$select * from client_help_get('CODE', 'ADMINISTRATORS', null)$$),
          '3 rows, 0 checks, 1 reads of the user''s clients', 'the client lookup: the user''s clients read once');

-- The checks still refuse: CLERK1 may not work on ACME.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.rows_and_checks($$select * from get_client(null)$$),
          '1 rows, 0 checks, 1 reads of the user''s clients', 'the client list of a limited user: its one client');
select is(pg_temp.rows_and_checks($$select client from client_help_get('CODE', 'CLERKS', null)$$),
          '1 rows, 0 checks, 1 reads of the user''s clients', 'the client lookup of a limited user: its one client');
select is(pg_temp.rows_and_checks($$select * from get_sales_details('ACME', 'FAIRMART', 'SOROWS', null, 'SOENT01')$$),
          '0 rows, 1 checks', 'a client the user may not work on: no lines');
select is(pg_temp.rows_and_checks($$select * from ipicks_query_get('IPICK_OPEN') where works_order = 'WOROWS'$$),
          '0 rows, 0 checks, 1 reads of the user''s clients', 'a client the user may not work on: none of its pick tasks');
select is(pg_temp.rows_and_checks($$select * from gridbox_receipt_detail_get('RCD2', 'ACME', 'RC-BILL-1105')$$),
          '0 rows, 1 checks', 'a client the user may not work on: none of its receipt lines');
select is(pg_temp.rows_and_checks($$select * from stock_count_whse_location_get('STOCK_COUNT_LOC', 'CORAL', 'ST-DEMO-01', 'WH01', 'B02')$$),
          '0 rows, 1 checks', 'a client the user may not work on: none of its count''s locations');
select is(pg_temp.rows_and_checks($$select * from get_stock_count('CORAL', 'ST-DEMO-01', 'WH01', 'B02-05-3')$$),
          '0 rows, 1 checks', 'a client the user may not work on: none of its count''s lines');
select is(pg_temp.rows_and_checks($$select * from get_wo_stock_movements('CLERK1') where works_order = 'WOROWS'$$),
          '0 rows, 0 checks, 1 reads of the user''s clients', 'no client named: only the clients the user may work on');
select matches(pg_temp.rows_and_checks($$select * from get_wo_stock_movements('CLERK1', 'ACME') where works_order = 'WOROWS'$$),
               '^0 rows', 'a client named that the user may not work on: none of its works orders');

select * from finish();
rollback;
