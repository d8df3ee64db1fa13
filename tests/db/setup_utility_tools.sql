begin;
select plan(45);

select set_config('wms.user_id', 'ADMIN', true);
update stocktake_master set status = 'CANCELLED' where status = 'WAITING';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select 'ADMINISTRATORS', 'MISCELL_UTILITY_WMS', t, 'Y', 'TEST'
  from unnest(array['AUDIT TRAIL', 'SQL_QUERY', 'WAREHOUSE_TRANSFER', 'WAREHOUSE_MOVE', 'LOT_BATCH_UPDATE',
                    'DEBONDING_TEMP_GRADE', 'LOT_CUSTOMS', 'ATTRIBUTE_EXCLUSION']) t
on conflict do nothing;
create function pg_temp.answer(p_sql text) returns text language plpgsql as $$
declare s text;
begin
  execute 'select "SQLstatus" || '':'' || sqlmsg from ' || p_sql into s;
  return s;
end $$;
create function pg_temp.status(p_sql text) returns integer language plpgsql as $$
declare s integer;
begin
  execute 'select "SQLstatus" from ' || p_sql into s;
  return s;
end $$;

-- DB_BACKUP: the server is never made to write a file; the answer names the
-- installation's backup command.
select results_eq($$ select "SQLstatus", sqlmsg2 like '%scripts/backup%pg_dump%'
                       from sql_database_backup('ADMIN', 'x', '/tmp/evil path; rm') $$,
  $$ values (-1, true) $$, 'a backup is refused with the installation''s pg_dump command');
select is((select sqlmsg2 from sql_server_version_get()), (current_setting('server_version_num')::integer / 10000)::text,
  'the server''s major version is PostgreSQL''s');

-- AUDIT TRAIL: the application log up to the end date, with an authorisation.
insert into application_log (log_type, message, logged_at) values
  ('TEST', 'old', now() - interval '10 days'), ('TEST', 'new', now());
select is((select count(*) from parameter where param_group = 'AUDIT TRAIL' and param_code = 'DATABASE'), 0::bigint,
  'the database transaction log is no entry of the list');
select results_eq(
  $$ select pg_temp.status(format('clear_log_manual(%L, %L::date, ''ADMIN'')', c, d))
       from (values ('DATABASE', current_date - 5), (null, current_date - 5), ('APPLICATION LOG', null),
                    ('APPLICATION LOG', current_date + 1), ('APPLICATION LOG', current_date - 5)) v(c, d) $$,
  $$ values (-1), (-1), (-1), (-1), (-1) $$,
  'an unknown or missing log, a missing or future date, or no authorisation are refused');
select is((select count(*) from application_log where log_type = 'TEST'), 2::bigint, 'and nothing was cleared');
-- An approval of another action or of another log is not spent on this one,
-- and a code the list holds besides the system's logs is refused before any
-- approval is taken.
insert into parameter (param_group, param_code, param_desc, seq_no) values ('AUDIT TRAIL', 'ZZLOG', 'Some Table ', 9);
insert into authorisation_log (user_id, authoriser_id, action, accepted, backend_pid)
values ('ADMIN', 'SUPER1', 'Delete Trip?', true, pg_backend_pid()),
       ('ADMIN', 'SUPER1', 'Clear User Login History Till End Date.', true, pg_backend_pid()),
       ('ADMIN', 'SUPER1', 'Clear Some Table Till End Date.', true, pg_backend_pid());
select results_eq(
  $$ select pg_temp.answer(format('clear_log_manual(%L, current_date - 5, ''ADMIN'')', c))
       from (values ('APPLICATION LOG'), ('ZZLOG')) v(c) $$,
  $$ values ('-1:Invalid Authorisation, process cancelled!'), ('-1:Error! Please choose the log to clear.') $$,
  'an approval of another action or log does not clear the application log; a log the system does not keep is refused');
select is((select count(*) from application_log where log_type = 'TEST'), 2::bigint, 'and nothing was cleared');
select is((select count(*) from authorisation_log where user_id = 'ADMIN' and authoriser_id = 'SUPER1' and used_at is null
              and action in ('Delete Trip?', 'Clear User Login History Till End Date.', 'Clear Some Table Till End Date.')),
          3::bigint, 'and no approval was spent');
insert into authorisation_log (user_id, authoriser_id, action, accepted, backend_pid)
values ('ADMIN', 'SUPER1', 'Clear Application Log Till End Date.', true, pg_backend_pid());
select is(pg_temp.status('clear_log_manual(''APPLICATION LOG'', current_date - 5, ''ADMIN'')'), 0, 'clearing with an authorisation');
select results_eq($$ select message from application_log where log_type = 'TEST' $$, $$ values ('new') $$,
  'only the entries up to the end date went');

-- SQL_QUERY: support staff only (the prefix's first seven characters), each run logged.
insert into user_profile (user_id, user_name, user_group, access_lvl) values
  ('HOBKERZ9', 'Support', 'ADMINISTRATORS', 50), ('HOBKERX9', 'Not support', 'ADMINISTRATORS', 50);
select pg_temp.bind_as('HOBKERZ9');
select is(pg_temp.as_worker('select "SQLstatus" from sql_query_run_log(''select 1 as result'')'), '0', 'a support user may run a query');
select pg_temp.bind_as('HOBKERX9');
select is(pg_temp.as_worker('select "SQLstatus" from sql_query_run_log(''select 1 as result'')'), '-1',
  'another user is refused by the database');
select results_eq($$ select user_id, query_text from sql_query_log $$, $$ values ('HOBKERZ9', 'select 1 as result') $$,
  'the run is logged with its user');
-- The prefix is an installation setting: an administrator cannot move it onto
-- his own ID: not by the configuration screen, nor by any procedure's write
-- (the configuration table's guard refuses every client connection).
select pg_temp.bind_as('ADMIN');
select matches(pg_temp.as_worker($$ select sqlmsg from upd_config('SUPPORT USER PREFIX', null, 'ADMIN') $$),
               'changed only by the installation', 'the configuration screen cannot set the support prefix');
select is(pg_temp.as_worker('select "SQLstatus" from sql_query_run_log(''select 1 as result'')'), '-1',
  'so the administrator stays refused by the free query');
-- A write of the prefix by any procedure a client connection runs.
create function pg_temp.prefix_write() returns text language plpgsql security definer as $$
begin
  update public.system_config set cfg_value = 'ADMIN' where cfg_code = 'SUPPORT USER PREFIX';
  return 'written';
end $$;
grant execute on function pg_temp.prefix_write() to wms_user;
select matches(pg_temp.as_worker('select pg_temp.prefix_write()'), 'changed only by the installation',
               'no procedure''s write moves the prefix for a client connection');
select is(session_support_prefix(), 'HOBKERZ', 'the prefix stays as installed');
select set_config('wms.user_id', 'ADMIN', true);

-- WAREHOUSE_TRANSFER: every CORAL pallet of WH01 to WH02, all or none.
create temp table coral_before as select * from stock where client = 'CORAL';
select results_eq(
  $$ select pg_temp.status(format('pallet_relocation_by_client(%L, %L, %L, %L, %L, ''ADMIN'')', c, s, d, o, l))
       from (values ('', 'WH01', 'WH02', 'SINGLE', 'F-001'), ('CORAL', 'WH01', 'WH01', 'SINGLE', 'F-001'),
                    ('CORAL', 'WH01', '', 'SINGLE', 'F-001'), ('CORAL', 'WH01', 'WH02', 'SINGLE', 'NOWHERE'),
                    ('CORAL', 'WH01', 'WH02', 'SAME', null), ('CORAL', 'WH01', 'WH02', 'OTHER', 'F-001')) v(c, s, d, o, l) $$,
  $$ values (-1), (-1), (-1), (-1), (-1), (-1) $$,
  'a blank client or warehouse, the same warehouse, a bad location or option are refused');
select is((select count(*) from stock s join coral_before b using (stock_id)
            where (s.warehouse, s.location) is distinct from (b.warehouse, b.location)), 0::bigint,
  'no pallet moved (SAME fails when WH02 lacks a source location)');
update stock set qty_reserved = 1 where stock_id = 9;
select is(pg_temp.status('pallet_relocation_by_client(''CORAL'', ''WH01'', ''WH02'', ''SINGLE'', ''F-001'', ''ADMIN'')'), -1,
  'allocated stock stops the transfer');
update stock set qty_reserved = 0 where stock_id = 9;
select is(pg_temp.status('pallet_relocation_by_client(''CORAL'', ''WH01'', ''WH02'', ''SINGLE'', ''F-001'', ''ADMIN'')'), 0,
  'transferring CORAL into one location');
select results_eq($$ select distinct warehouse, location from stock where client = 'CORAL' and qty > 0 $$,
  $$ values ('WH02', 'F-001') $$, 'all its stock is in WH02 F-001');
select is((select count(*) from stock_movement where client = 'CORAL' and move_type = 'T' and warehouse_after = 'WH02'),
  (select count(*) from coral_before where qty > 0), 'each record journaled as a transfer');
select is((select count(*) from pallet where client = 'CORAL' and warehouse = 'WH02' and location = 'F-001'),
  (select count(distinct pallet_no) from coral_before where qty > 0), 'the pallets went with their stock');

-- Duplicating the location matrix copies what the destination lacks.
select is(pg_temp.status('whse_location_matrix_duplicate(''WH01'', ''WH02'', ''ADMIN'')'), 0, 'duplicating WH01''s matrix');
select is((select count(*) from location where warehouse = 'WH02'),
  (select count(*) from location where warehouse = 'WH01') + 22, 'WH02 holds every WH01 location beside its own');

-- WAREHOUSE_MOVE: the user's imported move rows, all or none.
insert into whse_move_import_line (col01, col05, new_warehouse, imported_by) values
  ('B000000001', 'K-01', 'WH02', 'ADMIN'), ('NOSUCHPALLET', 'K-01', 'WH02', 'ADMIN');
select is(pg_temp.status('whse_move_update(''BETA'', ''WH02'', ''ADMIN'')'), -1, 'a row naming no pallet of the client stops the move');
select is((select warehouse from pallet where pallet_no = 'B0000000010'), 'WH01', 'and nothing moved');
delete from whse_move_import_line where col01 = 'NOSUCHPALLET';
select results_eq($$ select pg_temp.status(format('whse_move_update(%L, %L, ''ADMIN'')', c, w))
                      from (values ('', 'WH02'), ('BETA', ''), ('BETA', 'DC01')) v(c, w) $$,
  $$ values (-1), (-1), (-1) $$, 'a blank client or warehouse, or a warehouse without rows, is refused');
select is(pg_temp.status('whse_move_update(''BETA'', ''WH02'', ''ADMIN'')'), 0, 'the move of the imported rows');
select results_eq($$ select warehouse, location from stock where pallet_no = 'B0000000010' $$,
  $$ values ('WH02', 'K-01') $$, 'the pallet''s stock is in its new place');
select is((select count(*) from whse_move_import_line where imported_by = 'ADMIN'), 0::bigint, 'the rows are used up');

-- LOT_BATCH_UPDATE and DEBONDING_TEMP_GRADE on a receipt's stock.
update stock set receipt_no = 'RC00001820', grade = 'T01' where pallet_no = 'A0000000010';
select results_eq($$ select pg_temp.status(format('receipt_lot_batch_update(%L, %L, ''L1'', ''B1'', ''ADMIN'')', c, r))
                      from (values ('', 'RC00001820'), ('ACME', ''), ('ACME', 'NOSUCH')) v(c, r) $$,
  $$ values (-1), (-1), (-1) $$, 'a blank client or receipt, or an unknown receipt, is refused');
select is(pg_temp.status('receipt_lot_batch_update(''ACME'', ''RC00001820'', ''cl-01'', ''B1'', ''ADMIN'')'), 0, 'setting lot and batch');
select results_eq($$ select distinct custom_lot, batch_no from stock where receipt_no = 'RC00001820' $$,
  $$ values ('CL-01', 'B1') $$, 'the receipt''s stock carries them');
select is((select count(*) from receipt_detail where receipt_no = 'RC00001820' and custom_lot = 'CL-01'),
  (select count(*) from receipt_detail where receipt_no = 'RC00001820'), 'and so do its lines');
select is(pg_temp.status('receipt_temp_grade_debond(''ACME'', ''RC00001820'', ''T01'', ''NOGRADE'', ''ADMIN'')'), -1,
  'an unknown new grade is refused');
select is(pg_temp.status('receipt_temp_grade_debond(''ACME'', ''RC00001820'', ''T01'', ''01'', ''ADMIN'')'), 0, 'debonding');
select results_eq($$ select distinct grade from stock where receipt_no = 'RC00001820' $$, $$ values ('01') $$,
  'the stock is in the new grade');

-- LOT_CUSTOMS: allocation and reassignment of the pool's lot numbers.
select is((select count(*) from custom_lot_allocation_report('WH01', 'ACME', 'GENERAL', 2.9, 'ADMIN')), 2::bigint,
  'allocating 2.9 lot numbers gives two');
select is(pg_temp.answer(format('warehouse_custom_lot_reasign(''ADMIN'', %L, ''BETA'')',
                                (select min(custom_lot) from warehouse_custom_lot))), '0:Lot number reassigned.',
  'a lot number reassigned to BETA');
select results_eq($$ select "Client" from warehouse_custom_lot_get('WH01', 'GENERAL') $$,
  $$ values ('BETA'), ('ACME') $$, 'the pool lists each lot with its client');

-- ATTRIBUTE_EXCLUSION: only attributes the item comes in, per customer.
select is(pg_temp.status('product_attribute_exclusion_update(''CORAL'', ''NOSUCH'', ''TEE-BASIC'', ''SIZE'', ''S'', ''ADMIN'')'),
  -1, 'an unknown customer is refused');
insert into customer_master (client, customer, customer_name) values ('CORAL', 'SHOP1', 'Shop');
select results_eq($$ select pg_temp.status(format('product_attribute_exclusion_update(''CORAL'', ''SHOP1'', ''TEE-BASIC'', ''SIZE'', %L, ''ADMIN'')', a))
                      from (values ('S'), ('XXL')) v(a) $$,
  $$ values (0), (-1) $$, 'an attribute the item comes in is excluded, another refused');
select results_eq($$ select attribute_no from product_attribute_exclusion_get('CORAL', 'SHOP1', 'TEE-BASIC', 'SIZE') $$,
  $$ values ('S') $$, 'the exclusion is listed');

select * from finish();
rollback;
