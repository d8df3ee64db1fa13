begin;
select plan(33);

-- Demo stock used here: CORAL has five records (73 units, none allocated),
-- BETA three, ACME seven with 120 units allocated. The demo's open stock
-- count would freeze some of it: it is cancelled first.
select set_config('wms.user_id', 'ADMIN', true);
update stocktake_master set status = 'CANCELLED' where status = 'WAITING';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select g, 'MISCELL_UTILITY_WMS', t, 'Y', 'TEST'
  from unnest(array['ADMINISTRATORS', 'SUPERVISORS']) g,
       unnest(array['ZERO_BALANCE', 'DB_NEWSTART', 'DELETE CLIENT', 'DB_INITIATE', 'AUDIT TRAIL', 'SQL_QUERY']) t
on conflict do nothing;

-- A second user's authorisation of the acting user's action, on this connection.
create function pg_temp.authorised(p_action text, p_by text default 'SUPER1', p_user text default 'ADMIN',
                                   p_pid integer default pg_backend_pid()) returns void language sql as $$
  insert into authorisation_log (user_id, authoriser_id, action, accepted, reason, backend_pid)
  values (p_user, p_by, p_action, true, null, p_pid)
$$;
create function pg_temp.status(p_sql text) returns integer language plpgsql as $$
declare s integer;
begin
  execute 'select "SQLstatus" from ' || p_sql into s;
  return s;
end $$;
-- A fingerprint of a client's rows in the tables a purge touches.
create function pg_temp.client_rows(p_client text) returns text language sql as $$
  select concat_ws(' ', (select count(*) || ':' || coalesce(sum(qty), 0) from stock where client = p_client),
                   (select count(*) from pallet where client = p_client),
                   (select count(*) from product_master where client = p_client),
                   (select count(*) from receipt_master where client = p_client),
                   (select count(*) from stock_movement where client = p_client),
                   (select count(*) from client_master where client = p_client))
$$;
create temp table before_rows as
select c.client, pg_temp.client_rows(c.client) as fingerprint from client_master c;

-- Blank or unknown clients never mean all: refused before anything is asked.
select results_eq(
  $$ select pg_temp.status(format('%s(%s)', p, a))
       from (values ('zero_balance_client_stock', '''ADMIN'', '''''), ('zero_balance_client_stock', '''ADMIN'', null'),
                    ('client_new_start', ''''', ''ADMIN'''), ('client_new_start', 'null, ''ADMIN'''),
                    ('client_data_redundant_delete', '''  '', ''ADMIN'''),
                    ('client_data_redundant_delete', '''NOSUCH'', ''ADMIN''')) v(p, a) $$,
  $$ values (-1), (-1), (-1), (-1), (-1), (-1) $$,
  'a blank or unknown client is refused by every purge');
select is((select count(*) from client_master c join before_rows b using (client)
            where pg_temp.client_rows(c.client) <> b.fingerprint), 0::bigint, 'and nothing changed');

-- ZERO_BALANCE: only with a second user's authorisation of this action.
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''CORAL'')'), -1, 'zeroising without authorisation is refused');
select pg_temp.authorised('ZEROIZE Stock Balance for selected client?', 'ADMIN');
select pg_temp.authorised('ZEROIZE Stock Balance for selected client?', 'SUPER1', 'ADMIN', pg_backend_pid() + 1);
select pg_temp.authorised('Clear all transaction data for selected client?');
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''CORAL'')'), -1,
  'an own authorisation, one of another connection or of another action does not count');
select is((select sum(qty) from stock where client = 'CORAL'), 73::numeric, 'CORAL still holds its stock');

-- A failure half-way (the fourth record cannot change) keeps nothing.
create function pg_temp.fail_on_record() returns trigger language plpgsql as $$
begin
  if new.stock_id = 11 then raise exception 'record 11 is locked by a test'; end if;
  return new;
end $$;
create trigger test_fail_update before update on stock for each row execute function pg_temp.fail_on_record();
select pg_temp.authorised('ZEROIZE Stock Balance for selected client?');
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''CORAL'')'), -1, 'a failure half-way answers an error');
select results_eq($$ select stock_id, qty from stock where client = 'CORAL' order by stock_id $$,
  $$ values (6::bigint, 20::numeric), (9, 40), (10, 6), (11, 4), (12, 3) $$, 'and no record was zeroised');
select is((select count(*) from stock_movement where client = 'CORAL' and reason_code = 'ZERO BALANCE'), 0::bigint,
  'nor journaled');
drop trigger test_fail_update on stock;

select pg_temp.authorised('ZEROIZE Stock Balance for selected client?');
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''CORAL'')'), 0, 'zeroising with a second user''s authorisation');
select results_eq($$ select stock_id, qty from stock where client = 'CORAL' order by stock_id $$,
  $$ values (6::bigint, 0::numeric), (9, 0), (10, 0), (11, 0), (12, 0) $$, 'every CORAL record is at zero');
select results_eq(
  $$ select stock_id, move_type, doc_ref, qty_before, qty_after from stock_movement
      where client = 'CORAL' and reason_code = 'ZERO BALANCE' order by stock_id $$,
  $$ select s, 'A', 'CORALZB' || to_char(current_date, 'YYYYMMDD'), q, 0::numeric
       from (values (6::bigint, 20::numeric), (9, 40), (10, 6), (11, 4), (12, 3)) v(s, q) $$,
  'each record is journaled as an adjustment under the client''s ZB reference of the day');
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''CORAL'')'), -1, 'the authorisation is used once');
select is(pg_temp.client_rows('BETA'), (select fingerprint from before_rows where client = 'BETA'), 'BETA is untouched');

-- Through the working login: the tool box's right and the group's tool entry.
select pg_temp.bind_as('SUPER1');
select pg_temp.authorised('ZEROIZE Stock Balance for selected client?', 'ADMIN', 'SUPER1');
select is(pg_temp.as_worker('select "SQLstatus" from zero_balance_client_stock(''SUPER1'', ''CORAL'')'), '-1',
  'a group without the tool box''s right is refused');
update user_group_menu set grant_flag = 'Y' where groupid = 'SUPERVISORS' and option_name = 'mnuUtilityMiscell';
delete from user_group_access_control where groupid = 'SUPERVISORS' and code = 'ZERO_BALANCE';
select is(pg_temp.as_worker('select "SQLstatus" || '':'' || (sqlmsg like ''Error!%'') from zero_balance_client_stock(''SUPER1'', ''CORAL'')'),
  '-1:true', 'a group without the tool entry is refused');
select is((select count(*) from utility_authorisation_use where used_by = 'SUPER1'), 0::bigint,
  'the refused calls took no authorisation');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'MISCELL_UTILITY_WMS', 'ZERO_BALANCE', 'Y', 'TEST');
select is(pg_temp.as_worker('select "SQLstatus" from zero_balance_client_stock(''SUPER1'', ''CORAL'')'), '0',
  'a group with both runs the tool');
select set_config('wms.user_id', 'ADMIN', true);

select pg_temp.authorised('ZEROIZE Stock Balance for selected client?');
select is(pg_temp.status('zero_balance_client_stock(''ADMIN'', ''ACME'')'), -1, 'allocated stock is not zeroised');
select is(pg_temp.client_rows('ACME'), (select fingerprint from before_rows where client = 'ACME'), 'ACME is untouched');

-- DB_NEWSTART: CORAL's stock and transactions go, its configuration stays.
select pg_temp.authorised('Clear all transaction data for selected client?');
select is(pg_temp.status('client_new_start(''CORAL'', ''ADMIN'')'), 0, 'a new start of CORAL');
select is(pg_temp.client_rows('CORAL'), '0:0 0 ' || (select count(*) from product_master where client = 'CORAL') || ' 0 0 1',
  'no stock, pallets, receipts or movements are left; items and the client stay');
select is(pg_temp.client_rows('BETA'), (select fingerprint from before_rows where client = 'BETA'), 'BETA is untouched');

-- DELETE CLIENT: a failure half-way keeps nothing; then everything of BETA goes.
create function pg_temp.fail_on_delete() returns trigger language plpgsql as $$
begin
  raise exception 'the customers of BETA are kept by a test';
end $$;
create trigger test_fail_delete before delete on customer_master for each row execute function pg_temp.fail_on_delete();
select pg_temp.authorised('Delete ALL DATA of selected client?');
select is(pg_temp.status('client_data_redundant_delete(''BETA'', ''ADMIN'')'), -1, 'a purge failing half-way answers an error');
select is(pg_temp.client_rows('BETA'), (select fingerprint from before_rows where client = 'BETA'), 'and BETA keeps every row');
drop trigger test_fail_delete on customer_master;
-- A group granted a customer of BETA (so limited for BETA's customers): the
-- grant and the mark name BETA by its key and go with it.
insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by)
values ('CLERKS', 'BETA', 'CIRCUITCO', 'Y', 'TEST');
select pg_temp.authorised('Delete ALL DATA of selected client?');
select is(pg_temp.status('client_data_redundant_delete(''BETA'', ''ADMIN'')'), 0, 'deleting BETA');
select is(pg_temp.client_rows('BETA'), '0:0 0 0 0 0 0', 'nothing of BETA is left');
select is((select count(*) from user_group_customer where client_code = 'BETA')
          + (select count(*) from user_group_customer_limit where client_code = 'BETA'), 0::bigint,
          'the groups'' customer grants and limits of BETA went with it');
select is(pg_temp.client_rows('ACME'), (select fingerprint from before_rows where client = 'ACME'), 'ACME is untouched');

-- DB_INITIATE: the installation's password, checked against its salted hash.
select pg_temp.authorised('Initiate database?');
select is(pg_temp.status('db_initiate(''secret'')'), -1, 'without an installation password nothing is initiated');
select utility_secret_set('DB_INITIATE', 'Start Again 1');
select isnt((select secret_hash from utility_secret where secret_code = 'DB_INITIATE'), 'Start Again 1',
  'only a hash of the password is kept');
select results_eq($$ select pg_temp.status('db_initiate(''start again 1'')') union all select pg_temp.status('db_initiate(null)') $$,
  $$ values (-1), (-1) $$, 'a wrong or empty password is refused');
select is(pg_temp.status('db_initiate(''Start Again 1'')'), 0, 'the right password with an authorisation initiates');
select is((select count(*) from client_master) + (select count(*) from stock) + (select count(*) from product_master),
  0::bigint, 'no client, item or stock is left');

select * from finish();
rollback;
