-- Every pallet ID is stored with its check suffix and shown without it: a
-- pallet a user sees or prints is the one typed. Every function of schema
-- calls that answers a pallet column (a column named like "pallet"), or takes
-- a pallet or a stock record, comes from the catalogue and is called with arguments that reach ACME's demo rows
-- (tests/db/support/call_values.sql), once with the pallet as stored and once
-- as typed; no answered value of a pallet column, and no word of an answered
-- text, is a pallet ID in its stored form. Each call runs in a subtransaction
-- that is undone.
begin;
select plan(4);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
select pg_temp.bind_as('SUPER1');

-- The pallet IDs as stored; the shown form of each is the ID without its
-- suffix. An ID that is also the shown form of another stored ID tells
-- nothing and is left out.
create temp table t_stored as
select distinct x.pallet_no from (
  select pallet_no from pallet union select pallet_no from stock union select pallet_no from receipt_detail
  union select pallet_no from stock_transaction) x
 where x.pallet_no like '%' || pallet_suffix() and length(x.pallet_no) > length(pallet_suffix()) + 3;
delete from t_stored s where exists (select 1 from t_stored o where left(o.pallet_no, -length(pallet_suffix())) = s.pallet_no);

-- Calls one procedure as the working login bound to SUPER1 and undoes what
-- it wrote; answers its rows (an error: no rows).
create function pg_temp.rows_of(p_call text)
returns jsonb language plpgsql as $$
declare v_rows jsonb; v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_rows;
    exception when others then
      v_rows := null;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    raise exception using errcode = 'P0099', message = coalesce(v_rows, '[]')::text;
  exception when sqlstate 'P0099' then
    return sqlerrm::jsonb;
  end;
end $$;

-- The procedures: every function of schema calls the working login may
-- execute whose answer has a column named like "pallet", and every one that
-- takes a pallet or a stock record (whose messages name its pallet).
create temp table t_proc as
select p.oid, p.proname::text as name,
       array(select n from unnest(p.proargnames, p.proargmodes) a(n, m) where m = 't' and n ~* 'pallet') as cols
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and (exists (select 1 from unnest(p.proargnames, p.proargmodes) a(n, m) where m = 't' and n ~* 'pallet')
        or exists (select 1 from unnest(p.proargnames[1:p.pronargs]) a(n) where n ~* '^p_(pallet|rec_num$|stock_id$)'));

-- The answers: the call with the values of the tables, and where it takes a
-- pallet, with the pallet as typed (without its suffix).
-- passed: the pallets the call sent (a message may say back what was typed).
create temp table t_answer as
select t.name, t.cols, pg_temp.rows_of(pg_temp.call_of(t.oid)) as rows,
       array(select pg_temp.value_of(p.proname, a.n, a.type)
               from unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(n, type) where a.n ~* 'pallet') as passed
  from t_proc t join pg_proc p on p.oid = t.oid
union all
select t.name, t.cols, pg_temp.rows_of(pg_temp.call_of(t.oid, a.n, left(v.value, -length(pallet_suffix())))),
       array[left(v.value, -length(pallet_suffix()))]
  from t_proc t join pg_proc p on p.oid = t.oid
  cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
  join t_value v on v.name = lower(a.n) and v.name in ('p_pallet', 'p_pallet_no');

-- The values answered: (procedure, column, value) of every row.
create temp table t_value_out as
select a.name, e.key as col, e.value #>> '{}' as value, a.passed
  from t_answer a, jsonb_array_elements(a.rows) r, jsonb_each(r.value) e
 where jsonb_typeof(r.value) = 'object' and jsonb_typeof(e.value) = 'string';

select cmp_ok((select count(distinct name) from t_value_out where col ~* 'pallet' and value <> ''), '>', 30::bigint,
  'the procedures answering a pallet are found in the catalogue and answer pallets of the demo');

select is((select array_agg(distinct format('%s.%s %s', o.name, o.col, o.value))
             from t_value_out o join t_stored s on s.pallet_no = upper(trim(o.value))
            where o.col ~* 'pallet'), null,
  'no procedure answers a pallet column with a pallet ID as stored');

select is((select array_agg(distinct format('%s.%s: %s', o.name, o.col, left(o.value, 120)))
             from t_value_out o join t_stored s on o.value ~ ('(^|[^A-Z0-9-])' || s.pallet_no || '($|[^A-Z0-9-])')
            where o.col !~* 'pallet' and not s.pallet_no = any(o.passed)), null,
  'no answered text names a pallet ID as stored (but for the pallet sent, said back as typed)');
select is((select o.value from t_value_out o where o.name = 'sap_matdoc_relabel_process' and o.col = 'sqlmsg2'
            order by o.value limit 1), 'A000000003 1',
  'a relabelling says the pallet as shown');

select * from finish();
rollback;
