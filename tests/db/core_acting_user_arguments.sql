-- Who is acting comes only from acting_user(), never from a call's argument:
-- every function of schema calls that the working login may execute and that
-- takes a user ID argument (its call shape) comes from the catalogue and is
-- called by SUPER1, holding every right, once with SUPER1's own ID and once
-- with the ID forged to CLERK2. The forged call writes no row that holds
-- CLERK2 and answers as the call with the own ID does (a read) or with no
-- word of CLERK2 and the same refusal (a change). The arguments reach demo
-- rows as in core_client_access.sql (tests/db/support/call_values.sql). A
-- procedure whose body reads the argument must be reached by the call with
-- the own ID (it writes, or answers a row that gives something), or be named
-- in t_not_reached with its reason; one whose body never reads it (beyond
-- acting_user(argument), which counts only for the owner's scripts) cannot be
-- steered by it. An argument that names a subject, not the actor, is named
-- in t_subject with why; the subject reads of another user's own data are
-- tried as a user without the screens that name other users. Each call runs in a subtransaction that is undone; the rows
-- it wrote are those of the tables whose write counts rose, with an xmin of
-- the call's subtransaction or a later one.
begin;
select plan(9);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();

-- CLERK2's own rows, so that a read that answers the forged user's data
-- answers other rows than SUPER1's: a message, a label, a program value, a
-- grid's column titles.
insert into msg_center (user_id, msg_type, message, created_by) values ('CLERK2', 'INFO', 'Clerk two''s message', 'ADMIN');
insert into label_user (user_id, label_seq, label_count, label_no, pallet_id, client, label_type, item_no)
values ('CLERK2', 1, 1, 1, 'A0000000010', 'ACME', 'CARTON', 'CEREAL-500');
insert into user_parameter (user_id, param_code, param_value) values ('CLERK2', 'LAST_CLIENT', 'BETA');
insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width) values ('CLERK2', 'grdOrders', 'Order', 1, 12);
-- A label of SUPER1 too; the pages of a screen for each group; CLERK2's
-- group limited to BETA.
insert into label_user (user_id, label_seq, label_count, label_no, pallet_id, client, label_type, item_no)
values ('SUPER1', 1, 1, 2, 'A0000000010', 'ACME', 'PALLET', 'CEREAL-500');
insert into app_form_control (menu_option, user_group, key_code, key_desc) values
  ('mnuZZPAGES', 'SUPERVISORS', 'ALL', 'Every page'), ('mnuZZPAGES', 'CLERKS', 'FEW', 'Few pages');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');

-- The user arguments, by name.
create temp table t_user_arg (name text primary key);
insert into t_user_arg values ('p_user_id'), ('p_user'), ('p_userid'), ('p_by_user'), ('p_maker'), ('p_operator');
-- Each takes the acting user's own ID, but in the forged call; the other
-- arguments of the procedures that read their user argument.
insert into t_value (name, value) select name, 'SUPER1' from t_user_arg
on conflict (name) do update set value = excluded.value;
insert into t_value (name, value) values
  ('p_group', 'CLERKS'), ('p_entity_key', 'LAST_CLIENT'), ('p_menu_option', 'mnuZZPAGES'),
  ('p_proc_name', 'email_delivery_asn_get'), ('p_kind', 'CLIENT')
on conflict (name) do nothing;

-- Arguments of those names that name a subject, not the actor (the user
-- being maintained, the operator given work), with why. A change checks the
-- right of its screen instead (db/call_rights.sql, tested by
-- tests/db/core_call_rights.sql); a read that answers the subject's own data
-- is in t_guarded below.
create temp table t_subject (name text, arg text, reason text not null, primary key (name, arg));
insert into t_subject
select p, 'p_user_id', 'the user maintained on the user screen (mnuAdminUsers)' from unnest(array[
  'delete_user', 'reset_lockout', 'reset_user', 'update_user', 'user_access_fr_group_update', 'user_employee_update',
  'user_employee_contact_update', 'user_employee_job_update']) p
union all
select p, 'p_operator', 'the operator chosen on the warehouse task screen, who may be another than the signed-on '
                        'co-ordinator (mnuJobs, mnuEditSO)' from unnest(array[
  'assign_wo_manual', 'reassign_wo', 'assign_works_order', 'assign_whse_task_manual', 'close_count_task', 'close_pick_task',
  'close_putaway_task', 'close_replenish_task', 'close_transfer_task', 'close_transit_task', 'rf_get_user_profile',
  'get_tasks_priorities', 'get_unfinished_works_order', 'user_accessible_area']) p
union all
values
  ('rpt_operator_works_orders', 'p_operator', 'the operator whose open works orders the report lists'),
  ('get_wo_stock_movements', 'p_operator', 'the operator whose works orders (and the unassigned ones) the lookup '
                                           'lists, of the clients the acting user may work on')
union all
select p, 'p_operator', 'the operator the receipt''s putaway is given to' from unnest(array[
  'receipt_manual_putaway', 'receipt_checkin_batch_5', 'update_receipt_master']) p
union all
values
  ('user_group_access_zone_check', 'p_user_id', 'the operator of a confirmed task, whose zones the task screen checks'),
  ('stock_movement_count_get', 'p_user_id', 'the operator whose work pool is counted; another than the acting user '
                                            'needs level 30'),
  ('change_password', 'p_user_id', 'the user whose password changes: the own needs the current password, '
                                   'another''s the user administration right'),
  ('get_user_profile', 'p_user_id', 'the user shown on the user screen (the program reads the own at sign-on)'),
  ('user_employee_of', 'p_user_id', 'the employee linked to a user, the sender of that user''s mail'),
  ('application_log_get', 'p_user', 'a filter of the application log by user, for level 30 and above'),
  ('rpt_report_history', 'p_user', 'a filter of the report history by user; blank or ALL answers every user''s runs'),
  ('email_interface_upload_msg_get', 'p_user', 'the user whose upload run a queued mail reports, a key of the mail job '
                                               'that the sender runs later; the client is checked'),
  ('udf_export_select_update', 'p_operator', 'a comparison operator of the export''s filter (=, >=, <=, LIKE), no user');

-- The subject reads that answer another user's own data (a profile, the task
-- types, the open works order, the zones) only to a user of the screens that
-- name other users (acting_subject_refusal).
create temp table t_guarded (name text, arg text, primary key (name, arg));
insert into t_guarded values
  ('get_user_profile', 'p_user_id'), ('rf_get_user_profile', 'p_operator'), ('get_tasks_priorities', 'p_operator'),
  ('get_unfinished_works_order', 'p_operator'), ('user_accessible_area', 'p_operator');
-- A user of level 30 without a right.
insert into user_group (groupid, group_name, access_level) values ('ZZPLAIN', 'No rights', 30);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('ZZPLAIN1', 'Plain user', 'ZZPLAIN', 30, 'FULL', 'ADMIN');

-- Arguments whose procedure the values cannot reach, with why (a name here
-- that becomes proven fails the test, so the list only shrinks).
create temp table t_not_reached (name text, arg text, reason text not null, primary key (name, arg));
insert into t_not_reached
select p, 'p_by_user', 'a user group change that needs more than the values give; hands the argument only to '
                       'session_group_refusal, which reads it through acting_user()' from unnest(array[
  'delete_access_group', 'ins_user_group', 'update_group_access', 'user_group_access_control_copy',
  'user_group_access_control_update', 'user_group_access_update', 'user_group_field_access_control_update',
  'user_group_tasks_priority_update']) p
union all
select p, 'p_user', 'imports uploaded postal lines, none here; hands the argument only to postal_import, which reads '
                    'it through acting_user()' from unnest(array[
  'singpost_building_import', 'singpost_postcode_import', 'singpost_street_import']) p
union all
select p, 'p_user', 'a report of the report catalogue, none given; hands the argument only to report_change_refused '
                    'and report_user_group, which read it through acting_user()' from unnest(array[
  'system_report_detail_delete', 'system_report_detail_update', 'system_report_get', 'system_report_master_delete',
  'system_report_master_update']) p
union all
select p, 'p_user', 'a staff member of the staff screen, none given; hands the argument only to '
                    'user_employee_job_update as the maker, read through acting_user()' from unnest(array[
  'employee_master_job_update', 'employee_master_update']) p
union all
values
  ('cycle_count_cancel', 'p_user_id', 'needs an authoriser''s approval first; hands the argument to cancel_stocktake, '
                                      'which does not read it'),
  ('assign_whse_task_manual', 'p_user_id', 'the demo sales order has no open works order; hands the argument to '
                                           'assign_wo_manual, which does not read it'),
  ('waybill_update', 'p_user', 'needs a delivery order of a courier; hands the argument only to waybil_id_next, '
                               'which reads it through acting_user()');

-- The pairs of procedure and user argument; reads: the procedure's own body
-- reads the argument (by name or position), beyond acting_user(argument);
-- a $n inside a quoted text (a statement run by execute) is execute's own.
create temp table t_pair as
select p.oid, p.proname::text as name, a.name as arg, a.ord, p.provolatile = 'v' as changes,
       coalesce((select regexp_replace(q.prosrc, 'acting_user\(\s*' || a.name || '\s*\)', '', 'gi') ~* ('\m' || a.name || '\M')
                        or regexp_replace(q.prosrc, '''(?:[^'']|'''')*''', '', 'g') ~ ('\$' || a.ord || '(?![0-9])')
                   from pg_proc q
                  where q.pronamespace = 'public'::regnamespace and q.proname = p.proname and q.proargtypes = p.proargtypes),
                true) as reads
  from pg_proc p, unnest(p.proargnames[1:p.pronargs]) with ordinality a(name, ord)
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and a.name in (select name from t_user_arg);

-- The write counts of this transaction, by table of t_table (its
-- subtransactions' too).
create function pg_temp.write_counts() returns jsonb language sql as $$
  select coalesce(jsonb_object_agg(relid::text, pg_stat_get_xact_tuples_inserted(relid) + pg_stat_get_xact_tuples_updated(relid)), '{}')
    from t_table
$$;
-- A row of this temp table gives the subtransaction that writes it its xid.
create temp table t_mark (n integer);

-- Calls it as the working login, bound as this backend is, and undoes
-- whatever it wrote; answers the error, the answer rows, the count of tables written and
-- the columns of the rows written that hold p_forged ("table.column").
create function pg_temp.answer(p_call text, p_forged text)
returns jsonb language plpgsql as $$
declare
  v_rows jsonb; v_err text; v_floor bigint; v_before jsonb; v_after jsonb; v_held text; v_cols text;
  v_tables integer := 0; v_result jsonb; t record;
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    insert into t_mark values (1) returning xmin::text::bigint into v_floor;
    v_before := pg_temp.write_counts();
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_rows;
    exception when others then
      v_err := sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    v_after := pg_temp.write_counts();
    for t in select k.key::oid::regclass as tbl from jsonb_each(v_after) k
              where k.value::bigint > coalesce((v_before->>k.key)::bigint, 0) loop
      v_tables := v_tables + 1;
      execute format('select string_agg(distinct %L || ''.'' || e.key, '', '') from %s x, jsonb_each_text(to_jsonb(x)) e '
                     'where x.xmin::text::bigint >= $1 and upper(trim(e.value)) = $2', t.tbl::text, t.tbl)
        into v_cols using v_floor, p_forged;
      if v_cols is not null then
        v_held := coalesce(v_held || ', ', '') || v_cols;
      end if;
    end loop;
    v_result := jsonb_build_object('err', v_err, 'rows', coalesce(v_rows, '[]'), 'tables', v_tables, 'held', v_held);
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v_result := jsonb_build_object('err', 'test: ' || sqlerrm, 'rows', '[]', 'tables', 0, 'held', null);
    end if;
  end;
  return v_result;
end $$;

-- A row that gives something: no refusal, and not only nulls, blanks, zeros
-- and falses.
create function pg_temp.gives(p_row jsonb)
returns boolean language sql immutable as $$
  select not pg_temp.refusal(p_row)
     and exists (select 1 from pg_temp.values_of(p_row) v
                  where not (jsonb_typeof(v) = 'null'
                             or jsonb_typeof(v) = 'string' and trim(v #>> '{}') in ('', '0')
                             or jsonb_typeof(v) = 'number' and v::text::numeric = 0
                             or v = 'false'::jsonb))
$$;

-- Reached: the call with the own ID writes, or answers a row that gives something.
create function pg_temp.reached(p_answer jsonb)
returns boolean language sql immutable as $$
  select p_answer->>'err' is null
         and ((p_answer->>'tables')::integer > 0
              or exists (select 1 from jsonb_array_elements(p_answer->'rows') r where pg_temp.gives(r.value)))
$$;

-- The call with the own ID; where it does not reach, the same with each
-- literal of an argument the tables leave empty in turn; the first that
-- reaches is kept. Then the same call with the ID forged.
create temp table t_result as select oid, name, arg, changes, reads, null::text as call from t_pair;
alter table t_result add own jsonb, add forged jsonb, add reached boolean;
create function pg_temp.reach(p_oid oid, p_arg text)
returns void language plpgsql as $$
declare
  t record;
  v_call text := pg_temp.call_of(p_oid, p_arg, 'SUPER1');
  v_answer jsonb := pg_temp.answer(v_call, 'CLERK2');
  v_try text;
  v_try_answer jsonb;
begin
  if not pg_temp.reached(v_answer) and (select reads from t_result where oid = p_oid and arg = p_arg) then
    for t in select a.name, l.value
               from pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type),
                    pg_temp.literals(p.proname, a.name) l(value)
              where p.oid = p_oid and a.name <> p_arg and pg_temp.value_of(p.proname, a.name, a.type) is null
              order by 1, 2 loop
      v_try := pg_temp.call_of(p_oid, t.name, t.value);
      v_try_answer := pg_temp.answer(v_try, 'CLERK2');
      if pg_temp.reached(v_try_answer) then
        v_call := v_try;
        v_answer := v_try_answer;
        exit;
      end if;
    end loop;
  end if;
  update t_result set call = v_call, own = v_answer, reached = pg_temp.reached(v_answer) where oid = p_oid and arg = p_arg;
end $$;

select pg_temp.bind_as('SUPER1');
select count(pg_temp.reach(oid, arg)) from t_result;
update t_result set forged = pg_temp.answer(replace(call, format('%I => %L', arg, 'SUPER1'), format('%I => %L', arg, 'CLERK2')), 'CLERK2');

select cmp_ok((select count(*) from t_result), '>', 500::bigint,
  'the procedures taking a user ID are found in the catalogue');

select is((select array_agg(name || '(' || arg || '): ' || (forged->>'held') order by name, arg)
             from t_result where forged->>'held' is not null and (name, arg) not in (select name, arg from t_subject)), null,
  'no row written by a call holds the user its argument names instead of the acting user');

select is((select array_agg(name || '(' || arg || '): ' || left(coalesce(forged->>'err', '') || (forged->'rows')::text, 200) order by name, arg)
             from t_result
            where (name, arg) not in (select name, arg from t_subject)
              and (not changes and (forged->'rows' is distinct from own->'rows' or forged->>'err' is distinct from own->>'err')
                   or changes and ((forged->'rows')::text ~* '\mCLERK2\M' or coalesce(forged->>'err', '') ~* '\mCLERK2\M'
                                   or (forged->>'err' is null) <> (own->>'err' is null)
                                   or exists (select 1 from jsonb_array_elements(forged->'rows') r where pg_temp.refusal(r.value))
                                      <> exists (select 1 from jsonb_array_elements(own->'rows') r where pg_temp.refusal(r.value))))), null,
  'a forged user ID changes no answer: a read answers the acting user''s rows, a change answers no word of the named user');

select is((select array_agg(name || '(' || arg || '): ' || left(coalesce(own->>'err', '') || (own->'rows')::text, 160) order by name, arg)
             from t_result where reads and not reached and (name, arg) not in (select name, arg from t_not_reached)
              and (name, arg) not in (select name, arg from t_subject)), null,
  'each procedure whose body reads its user argument is reached by the call with the own ID');

select is((select array_agg(name || '(' || arg || ')' order by name, arg) from t_result
            where (name, arg) in (select name, arg from t_not_reached) and (reached or not reads)), null,
  'the procedures named as not reached are not reached');
-- The guarded subject reads, as the user without a right: naming CLERK2
-- answers nothing of CLERK2 (no row that gives, no word of CLERK2), naming
-- the own ID is answered.
select pg_temp.bind_as('ZZPLAIN1');
create temp table t_guarded_result as
select r.name, r.arg,
       pg_temp.answer(replace(r.call, format('%I => %L', r.arg, 'SUPER1'), format('%I => %L', r.arg, 'CLERK2')), 'CLERK2') as other,
       pg_temp.answer(replace(r.call, format('%I => %L', r.arg, 'SUPER1'), format('%I => %L', r.arg, 'ZZPLAIN1')), 'CLERK2') as own
  from t_result r join t_guarded g on g.name = r.name and g.arg = r.arg;
select is((select array_agg(name || '(' || arg || '): ' || left(coalesce(other->>'err', '') || (other->'rows')::text, 160) order by name)
             from t_guarded_result
            where (other->'rows')::text ~* '\mCLERK2\M'
               or exists (select 1 from jsonb_array_elements(other->'rows') x where pg_temp.gives(x.value))), null,
  'a user without the screens that name other users reads nothing of another user');
select is((select array_agg(name || '(' || arg || '): ' || left(coalesce(own->>'err', '') || (own->'rows')::text, 160) order by name)
             from t_guarded_result
            where own->>'err' is not null or (own->'rows')::text ~* 'not authori[sz]ed for this function'), null,
  '... and is answered for the own ID');
select is((select array_agg(name || '(' || arg || ')' order by name) from t_guarded
            where (name, arg) not in (select name, arg from t_guarded_result)
               or (name, arg) not in (select name, arg from t_subject)), null,
  '... each guarded read is a subject read of the catalogue');

select is((select array_agg(name || '(' || arg || ')' order by name, arg)
             from (select name, arg from t_subject union all select name, arg from t_not_reached) x
            where (name, arg) not in (select name, arg from t_result)), null,
  '... and every named exception is a procedure and argument of the catalogue');

select * from finish();
rollback;
