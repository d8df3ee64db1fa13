-- Every changing procedure checks the rights of db/call_rights.sql in its
-- wrapper of schema calls. The procedures come from the catalogue (every
-- changing function of schema calls that the working login may execute),
-- so a new procedure is tried without a new line.
begin;
select plan(24);

-- Who tries: a guest (GUESTS, level 10, inquiries and reports), a user of a
-- group below the administrators' level without any right, and a user of a
-- group that holds exactly one mapped right at exactly its level.
insert into user_group (groupid, group_name, access_level) values
  ('ZZNORIGHT', 'No rights', 49), ('ZZRIGHT', 'One right', 0);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) values
  ('ZZNORIGHT1', 'No rights', 'ZZNORIGHT', 49, 'FULL', 'ADMIN'),
  ('ZZRIGHT1', 'One right', 'ZZRIGHT', 0, 'FULL', 'ADMIN');
-- The test reads the rights check itself as the working login, to tell its
-- refusal from a refusal of the procedure's own checks.
grant execute on function call_refusal(text) to wms_user;

-- The rights check's answer for a procedure, bound to p_user.
create function pg_temp.check_as(p_proc text, p_user text)
returns text language plpgsql as $$
begin
  perform pg_temp.bind_as(p_user);
  return coalesce(pg_temp.as_worker(format('select coalesce(call_refusal(%L), ''accepted'')', p_proc)), 'no answer');
end $$;

create function pg_temp.refused(p_answer text, p_message text)
returns boolean language sql as $$
  select coalesce(p_answer ~ p_message, false)
$$;

create temp table t_proc as
select p.oid, p.proname::text as name,
       exists (select 1 from call_right r where r.proc_name = p.proname and r.before_binding) as own_key,
       exists (select 1 from call_right r where r.proc_name = p.proname and r.option_name is null
                                            and r.min_level <= 10 and not r.before_binding) as open_to_all
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and p.provolatile = 'v' and has_function_privilege('wms_user', p.oid, 'execute');

select cmp_ok((select count(*) from t_proc), '>', 200::bigint, 'the changing procedures are found in the catalogue');

select is((select array_agg(p.proname::text order by p.proname) from pg_proc p
            where p.pronamespace = 'public'::regnamespace and p.provolatile = 'v'
              and has_function_privilege('wms_user', p.oid, 'execute')), null,
  'the working login executes no changing procedure but through its wrapper');

select is((select array_agg(name order by name) from t_proc
            where not exists (select 1 from call_right r where r.proc_name = t_proc.name)), null,
  'every changing procedure has its rights in the map');

select ok(has_function_privilege('wms_check', 'calls.valid_user(text,text,text,text)', 'execute')
          and not has_function_privilege('wms_user', 'calls.valid_user(text,text,text,text)', 'execute'),
  'the check login signs on through schema calls too; the working login does not');
select ok(has_function_privilege('wms_user', 'calls.get_system_config(text)', 'execute'),
  'a read passes through schema calls');

select is((select array_agg(name order by name) from t_proc where own_key), '{user_session_open,user_session_rebind}',
  'only the binding''s own calls pass unbound (they check their own key)');

-- Unbound.
select is((select array_agg(name || ': ' || pg_temp.try_call(oid, null) order by name) from t_proc
            where not own_key and not pg_temp.refused(pg_temp.try_call(oid, null), 'Error! You are not signed on\.')), null,
  'unbound, every changing procedure is refused');

-- A guest: refused, but for what every signed-on user may do and the run of
-- a report the guest may print, which the report history keeps as the
-- guest's own row.
create temp table t_guest_own (name text primary key);
insert into t_guest_own values ('report_history_insert');
select is((select array_agg(name order by name) from t_proc
            where not own_key and not open_to_all and name not in (select name from t_guest_own)
              and not pg_temp.refused(pg_temp.try_call(oid, 'GUEST1'),
                                      'Error! (You are not authorised for this function|Access level [0-9]+ or above is required)\.')),
  null, 'a guest is refused every changing procedure that needs a right');
select is((select array_agg(name order by name) from t_proc
            where (open_to_all or name in (select name from t_guest_own))
              and pg_temp.check_as(name, 'GUEST1') <> 'accepted'), null,
  'a guest may do what every signed-on user may');

-- A group without any right, below the administrators' level.
select is((select array_agg(name order by name) from t_proc
            where not own_key and not open_to_all
              and not pg_temp.refused(pg_temp.try_call(oid, 'ZZNORIGHT1'),
                                      'Error! (You are not authorised for this function|Access level [0-9]+ or above is required)\.')),
  null, 'a group without the right is refused every changing procedure that needs one');

-- Exactly one mapped right, at exactly its level: the rights check accepts,
-- and the wrapper reaches its procedure (whatever the procedure answers the nulls).
create function pg_temp.with_right(p_proc text, p_oid oid)
returns text language plpgsql as $$
declare r record; v text;
begin
  select c.option_name, c.min_level into r from call_right c
   where c.proc_name = p_proc and not c.before_binding order by c.option_name nulls first limit 1;
  if not found then
    return 'accepted';
  end if;
  delete from user_group_menu where groupid = 'ZZRIGHT';
  if r.option_name is not null then
    insert into user_group_menu (groupid, product_code, option_name, grant_flag)
    select 'ZZRIGHT', 'WMS', o.option_name, 'Y' from menu_option o
     where o.product_code = 'WMS' and lower(o.option_name) = lower(r.option_name);
  end if;
  update user_group set access_level = r.min_level where groupid = 'ZZRIGHT';
  v := pg_temp.check_as(p_proc, 'ZZRIGHT1');
  if v <> 'accepted' then
    return v;
  end if;
  v := pg_temp.try_call(p_oid, 'ZZRIGHT1');
  if v ~ '(function .* does not exist|structure of query does not match)' then
    return v;
  end if;
  return 'accepted';
end $$;
select is((select array_agg(name || ': ' || pg_temp.with_right(name, oid) order by name) from t_proc
            where pg_temp.with_right(name, oid) <> 'accepted'), null,
  'a group with exactly the mapped right and level passes the rights check, and the wrapper calls its procedure');

-- A new changing procedure without a row in the map is refused, even to an administrator.
create function public.zz_new_change(p_key text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql volatile as $$ select 0, 'changed'::text, coalesce(p_key, '') $$;
grant execute on function public.zz_new_change(text) to wms_user;
select cmp_ok(call_wrappers_make(), '>', 200, 'the wrappers are made again');
select is(pg_get_functiondef('calls.zz_new_change(text)'::regprocedure) ~ 'call_refusal', true, '... the new procedure''s too');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select sqlmsg from zz_new_change('K') $$),
  'Error! You are not authorised for this function.', 'a procedure without rights in the map is refused');
select ok(not has_function_privilege('wms_user', 'public.zz_new_change(text)', 'execute'),
  '... and the working login executes it only through its wrapper');

-- The attacks: a guest changes no master data, setup, receipt or location.
create temp table t_before as
select (select md5(string_agg(t::text, '' order by t::text)) from customer_master t) as customers,
       (select md5(string_agg(t::text, '' order by t::text)) from supplier_master t) as suppliers,
       (select md5(string_agg(t::text, '' order by t::text)) from receipt_master t) as receipts,
       (select count(*) from stock) as stock,
       (select md5(string_agg(t::text, '' order by t::text)) from zone t) as zones;
select pg_temp.bind_as('GUEST1');
select is(array_agg(a.answer order by a.answer), null, 'a guest is refused every attack')
  from (select pg_temp.as_worker(q) as answer from unnest(array[
          $$ select sqlmsg from delete_customer('ACME', 'FAIRMART', 'GUEST1') $$,
          $$ select sqlmsg from delete_supplier('ACME', 'PACKWELL', 'GUEST1') $$,
          $$ select sqlmsg from upd_supplier('ACME', 'PACKWELL', 'Forged', null, null, null, null, null, null, null, null, null,
                                             'A', 'GUEST1', null, null, null, null) $$,
          $$ select sqlmsg from delete_customer_delivery('ACME', 'FAIRMART', 'MAIN', 'GUEST1') $$,
          $$ select sqlmsg from delete_receipt('ACME', 'RC00000001', 'GUEST1') $$,
          $$ select sqlmsg from receipt_checkin('ACME', 'RC00000001', 'GUEST1') $$,
          $$ select sqlmsg from receipt_asn_release('ACME', 'RC90000001', 'GUEST1') $$,
          $$ select sqlmsg from location_status_update('WH01', 'A02-01-1', 'GUEST1') $$,
          $$ select sqlmsg from zones_update('GUEST1', 'WH01', 'ZG', 'Forged', 'STORAGE', null, null, 'N', 1, 1, 1, 1) $$,
          $$ select sqlmsg from delete_location('WH01', 'A02-01-1', 'GUEST1') $$,
          $$ select sqlmsg from clear_incompleted_despatch('ANYLOAD') $$]) q) a
 where a.answer is distinct from 'Error! You are not authorised for this function.';
select is((select row(t.*)::text from t_before t),
          (select row(customers, suppliers, receipts, stock, zones)::text from (
             select (select md5(string_agg(t::text, '' order by t::text)) from customer_master t) as customers,
                    (select md5(string_agg(t::text, '' order by t::text)) from supplier_master t) as suppliers,
                    (select md5(string_agg(t::text, '' order by t::text)) from receipt_master t) as receipts,
                    (select count(*) from stock) as stock,
                    (select md5(string_agg(t::text, '' order by t::text)) from zone t) as zones) x),
  '... and nothing is written');

-- Open work of another user: a clerk's despatch load and receipt pallet scans
-- are changed only by that clerk or a supervisor.
insert into despatch_load (load_key, client, order_no, warehouse, created_by) values ('ZZLOAD1', 'ACME', 'ZZSO1', 'WH01', 'CLERK1');
insert into receipt_scan (client, receipt_no, pallet_no, item_no, qty, status, created_by)
values ('ACME', 'RC00000001', scan_pallet_id('ZZP1'), 'CEREAL-500', 1, 'SCANNED', 'CLERK1');
select pg_temp.bind_as('CLERK2');
select is(pg_temp.as_worker($$ select sqlmsg from clear_incompleted_despatch('ZZLOAD1') $$),
  'Error! Despatch load ZZLOAD1 is open work of user CLERK1.', 'a clerk clears no other clerk''s despatch load');
select is(pg_temp.as_worker($$ select sqlmsg from receipt_scan_abort('CLERK2', 'ACME', 'RC00000001', 'ZZP1') $$),
  'Error! The scan of pallet ZZP1 is open work of user CLERK1.', 'a clerk aborts no other clerk''s scans');
select is(pg_temp.as_worker($$ select sqlmsg from receipt_scan_post('CLERK2', 'ACME', 'RC00000001', 'ZZP1') $$),
  'Error! The scan of pallet ZZP1 is open work of user CLERK1.', '... nor posts them');
select is((select count(*) from despatch_load where load_key = 'ZZLOAD1')
          + (select count(*) from receipt_scan where pallet_no = scan_pallet_id('ZZP1') and status = 'SCANNED'),
  2::bigint, '... and the load and the scans stay as they were');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select sqlmsg from receipt_scan_abort('SUPER1', 'ACME', 'RC00000001', 'ZZP1') $$),
  'Scanned data deleted.', 'a supervisor may abort them');
select is(pg_temp.as_worker($$ select sqlmsg from clear_incompleted_despatch('ZZLOAD1') $$),
  '1 order released from the load.', '... and clear the load');
insert into despatch_load (load_key, client, order_no, warehouse, created_by) values ('ZZLOAD2', 'ACME', 'ZZSO2', 'WH01', 'CLERK1');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from clear_incompleted_despatch('ZZLOAD2') $$),
  '1 order released from the load.', 'the owner clears the own load');

select * from finish();
rollback;
