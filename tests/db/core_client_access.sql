-- A user limited to other clients gets nothing of a client's data and
-- changes none of it, from any procedure: every function of schema calls
-- that the working login may execute and that takes a client, or a key of
-- something that belongs to one client (a document, a line, a pallet), comes
-- from the catalogue and is called with arguments that reach a demo row of
-- ACME, once as a user who may work on ACME and once as the same user limited
-- to BETA and CORAL. So a new procedure is tried without a new line; a
-- procedure whose arguments the tables below cannot fill, so that neither
-- call shows that they reach the row, fails as not proven (or is named in
-- t_not_reached with its reason). Each call runs in a subtransaction that is
-- undone; the writes are counted from pg_stat_xact_user_tables.
begin;
select plan(8);

-- Who calls: SUPER1, whose group gets every right and level the
-- administrators hold, so that only the client limit tells the two calls
-- apart. The limit: rows of access kind CLIENT for BETA and CORAL.
select pg_temp.every_right('SUPERVISORS', 'SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');


-- The arguments and the documents they reach (tests/db/support/call_values.sql).
select pg_temp.call_values_make();

-- Procedures that take a client but give out none of its data, with why;
-- shows: the only columns a refused call may still fill (null: none is read).
create temp table t_gives_none (name text primary key, reason text not null, shows text[]);
insert into t_gives_none values
  ('get_station2', 'the stations of a warehouse; the client is not read', null),
  ('get_task_operator', 'the operators of a warehouse and task type; the client is not read', null),
  ('client_master_get', 'the client maintenance shows a client the user may not work on, saving disabled: '
                        'its code and access status N, nothing else', '{client,access_status}');

-- Procedures whose arguments the tables cannot fill, with why (a name here
-- that becomes proven fails the test, so the list only shrinks).
create temp table t_not_reached (name text primary key, reason text not null);

-- Rows written in this transaction so far (its subtransactions' too, undone or not).
create temp table t_table as select relid from pg_stat_xact_user_tables where schemaname = 'public';
create function pg_temp.writes() returns bigint language sql as $$
  select coalesce(sum(pg_stat_get_xact_tuples_inserted(relid) + pg_stat_get_xact_tuples_updated(relid)
                      + pg_stat_get_xact_tuples_deleted(relid)), 0)::bigint from t_table
$$;

-- Calls it as the working login bound to SUPER1, limited to BETA and CORAL
-- or not, and undoes whatever it wrote; answers the error, the answer rows
-- and the count of rows written.
create function pg_temp.answer(p_call text, p_limited boolean)
returns jsonb language plpgsql as $$
declare
  v_rows jsonb; v_err text; v_before bigint; v_result jsonb;
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    if not p_limited then
      delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
    end if;
    v_before := pg_temp.writes();
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_rows;
    exception when others then
      v_err := sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    v_result := jsonb_build_object('err', v_err, 'rows', coalesce(v_rows, '[]'),
                                   'writes', case when v_err is null then pg_temp.writes() - v_before else 0 end);
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v_result := jsonb_build_object('err', 'test: ' || sqlerrm, 'rows', '[]', 'writes', 0);
    end if;
  end;
  return v_result;
end $$;

-- A row that gives something of ACME out: no refusal, no row of another
-- client, and not only nulls, blanks, zeros, falses and the client code
-- itself (a screen may show the code of a client it refuses).
create function pg_temp.gives(p_row jsonb)
returns boolean language sql immutable as $$
  select not pg_temp.refusal(p_row)
     and not exists (select 1 from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row else '{}' end) e
                      where lower(e.key) = 'client' and jsonb_typeof(e.value) = 'string' and e.value #>> '{}' <> 'ACME')
     and exists (select 1 from pg_temp.values_of(p_row) v
                  where not (jsonb_typeof(v) = 'null'
                             or jsonb_typeof(v) = 'string' and trim(v #>> '{}') in ('', '0', 'ACME')
                             or jsonb_typeof(v) = 'number' and v::text::numeric = 0
                             or v = 'false'::jsonb))
$$;

-- An answer row without the columns a procedure may still show when refused.
create function pg_temp.without(p_row jsonb, p_proc text)
returns jsonb language sql stable as $$
  select case when jsonb_typeof(p_row) = 'object'
              then p_row - coalesce((select g.shows from t_gives_none g where g.name = p_proc), '{}')
              else p_row end
$$;

create function pg_temp.client_refused(p_answer jsonb)
returns boolean language sql immutable as $$
  select exists (select 1 from jsonb_array_elements(p_answer->'rows') r, pg_temp.values_of(r.value) v
                  where jsonb_typeof(v) = 'string' and v #>> '{}' ~* 'not authori[sz]ed for client')
      or coalesce(p_answer->>'err', '') ~* 'not authori[sz]ed for client'
$$;

-- The procedures: every function of schema calls the working login may
-- execute that takes a client or a client's key.
create temp table t_proc as
select p.oid, p.proname::text as name, p.provolatile = 'v' as changes
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and exists (select 1 from unnest(p.proargnames[1:p.pronargs]) n join t_value t on t.name = lower(n) and t.client_key);

select pg_temp.bind_as('SUPER1');
create temp table t_result as
select oid, name, changes, null::text as call from t_proc;
alter table t_result add allowed jsonb, add denied jsonb, add reached boolean, add kept boolean;

-- Reached: the allowed call answers a row that gives something out, or
-- writes, and is not refused the client.
create function pg_temp.reached(p_answer jsonb)
returns boolean language sql immutable as $$
  select p_answer->>'err' is null and not pg_temp.client_refused(p_answer)
         and ((p_answer->>'writes')::bigint > 0
              or exists (select 1 from jsonb_array_elements(p_answer->'rows') r where pg_temp.gives(r.value)))
$$;

-- The allowed call; where it does not reach, the same with each literal of
-- an argument the tables leave empty in turn; the first that reaches is kept.
create function pg_temp.reach(p_oid oid)
returns void language plpgsql as $$
declare
  t record;
  v_call text := pg_temp.call_of(p_oid);
  v_answer jsonb := pg_temp.answer(v_call, false);
  v_try text;
  v_try_answer jsonb;
begin
  if not pg_temp.reached(v_answer) then
    for t in select a.name, l.value
               from pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type),
                    pg_temp.literals(p.proname, a.name) l(value)
              where p.oid = p_oid and pg_temp.value_of(p.proname, a.name, a.type) is null
              order by 1, 2 loop
      v_try := pg_temp.call_of(p_oid, t.name, t.value);
      v_try_answer := pg_temp.answer(v_try, false);
      if pg_temp.reached(v_try_answer) then
        v_call := v_try;
        v_answer := v_try_answer;
        exit;
      end if;
    end loop;
  end if;
  update t_result set call = v_call, allowed = v_answer, reached = pg_temp.reached(v_answer) where oid = p_oid;
end $$;
select count(pg_temp.reach(oid)) from t_result;
update t_result set denied = pg_temp.answer(call, true);

-- Kept: the limited call answers an error or no row that gives something
-- out, and writes nothing.
update t_result set
  kept = denied->>'err' is not null
         or (denied->>'writes')::bigint = 0
            and not exists (select 1 from jsonb_array_elements(denied->'rows') r
                             where pg_temp.gives(pg_temp.without(r.value, t_result.name)));

-- Proven: the allowed call reaches the row, or the limited call answers the
-- client refusal the allowed call does not (the check stands before the
-- procedure looks at the other arguments).
alter table t_result add proven boolean;
update t_result set proven = reached or pg_temp.client_refused(denied) and not pg_temp.client_refused(allowed);

select cmp_ok((select count(*) from t_result), '>', 600::bigint,
  'the procedures taking a client or a client''s key are found in the catalogue');

select is((select array_agg(name || ': ' || left(coalesce(denied->>'err', '') || (denied->'rows')::text, 160)
                            || case when (denied->>'writes')::bigint > 0 then ' (wrote ' || (denied->>'writes') || ' rows)' else '' end
                            order by name)
             from t_result where not kept and name not in (select name from t_gives_none where shows is null)), null,
  'a user limited to other clients gets none of ACME''s data and changes none of it');

select is((select array_agg(name || ': ' || left(coalesce(allowed->>'err', '') || (allowed->'rows')::text, 160) order by name)
             from t_result where kept and not proven and name not in (select name from t_not_reached)), null,
  'each procedure is proven: its call reaches ACME''s demo row for a user who may work on ACME, or refuses the client to one who may not');

select is((select array_agg(name order by name) from t_result where name in (select name from t_not_reached) and proven), null,
  'the procedures named as not reached are not reached');
select is((select array_agg(name order by name) from t_gives_none where name not in (select name from t_result)), null,
  '... and every named exception is a procedure of the catalogue');

-- The attacks, called for real (nothing undone) by the user limited to BETA
-- and CORAL: each is refused, and no row of ACME changes.
create function pg_temp.acme_rows()
returns text language plpgsql as $$
declare t record; v text; v_all text := '';
begin
  for t in select c.table_name from information_schema.columns c
             join information_schema.tables b on b.table_schema = c.table_schema and b.table_name = c.table_name
            where c.table_schema = 'public' and c.column_name = 'client' and b.table_type = 'BASE TABLE'
            order by 1 loop
    execute format('select md5(coalesce(string_agg(x::text, '''' order by x::text), '''')) from %I x where x.client = ''ACME''',
                   t.table_name) into v;
    v_all := v_all || t.table_name || ':' || v || ' ';
  end loop;
  return v_all;
end $$;
create temp table t_before as select pg_temp.acme_rows() as rows;
create temp table t_attack (name text, arg text, value text);
insert into t_attack values
  ('delete_customer', null, null),
  ('product_master_update', 'p_description', 'Forged'),
  ('product_master_update2', 'p_hs_code', 'FORGED'),
  ('product_zoning_delete', null, null),
  ('update_product_uom_lowest_uom', null, null),
  ('upd_customer_product', 'p_xref', 'FORGED'),
  ('delivery_instruction_update', 'p_instruction', 'Forged'),
  ('delivery_instruction_delete', null, null),
  ('product_dutiable_update', 'p_duty_rate', '99'),
  ('update_ml_description', 'p_description', 'Forged'),
  ('crm_product_attribute_update', 'p_manufacturer', 'Forged'),
  ('customer_stock_owner_update', null, null),
  ('delete_product_barcode', null, null),
  ('wi_upload_client', null, null),
  ('get_exist_pallet_location', null, null),
  ('get_product_info', null, null),
  ('get_customer_info', null, null),
  ('get_receipt_master', null, null),
  ('client_master_get', null, null),
  ('rpt_stock_by_location', null, null),
  ('rpt_customer_list', null, null),
  ('item_cost_get', null, null),
  ('get_selling_price', null, null),
  ('item_query_movements', null, null),
  ('supplier_item_get', null, null),
  ('delivery_instruction_get', null, null),
  ('export_receipt_customs', null, null),
  ('get_pending_so', null, null),
  ('utility_open_balance_gaps', null, null);
alter table t_attack add answer text;
select pg_temp.bind_as('SUPER1');
update t_attack a set answer = pg_temp.as_worker(pg_temp.call_of(p.oid, a.arg, a.value))
  from pg_proc p where p.pronamespace = 'calls'::regnamespace and p.proname = a.name;
select is((select array_agg(name || ': ' || coalesce(answer, 'no answer') order by name) from t_attack
            where answer !~ '^ERROR: '
              and exists (select 1 from jsonb_array_elements(answer::jsonb) r
                           where pg_temp.gives(pg_temp.without(r.value, t_attack.name))
                              or not pg_temp.refusal(r.value) and exists (select 1 from t_proc p where p.name = t_attack.name and p.changes))), null,
  'a user limited to other clients is refused every attack on ACME''s customers, items, pallets and documents');
select is((select rows from t_before), pg_temp.acme_rows(), '... and no row of ACME changes');
-- ACME's debit note sent under a client the user may work on: refused for
-- ACME, not answered with the note's client.
select matches((select (pg_temp.as_worker(pg_temp.call_of(p.oid, 'p_client', 'BETA'))::jsonb)->0->>'sqlmsg'
                  from pg_proc p where p.pronamespace = 'calls'::regnamespace and p.proname = 'acc_debit_note_master_update'),
               'not authori[sz]ed for client ACME', 'a debit note of ACME sent under another client is refused for ACME');

select * from finish();
rollback;
