-- A row kept for every client ("*", "ALL", "ALL CLIENTS" or a blank client)
-- is changed only by a user who may work on every client. Found from the
-- catalogue by what the data is: the tables whose client column is bound to
-- no client (no key to client_master: a code of no client may be kept
-- there), and the changing procedures that take a client argument and write
-- one of those tables. Each is called with each code of every client as
-- SUPER1, who holds every right but is limited to BETA and CORAL, and then
-- as ADMIN, who may work on every client; a trigger records the rows of
-- every client each call writes.
begin;
select plan(4);
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.every_right('SUPERVISORS', 'SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');
select pg_temp.call_values_make();
-- values that reach the demo's rate of every client (USD in SGD)
insert into t_arg (proc, name, value)
select p, n, v from unnest(array['update_exchage_rate', 'delete_exchange_rate']) p,
       (values ('p_currency', 'USD'), ('p_local_currency', 'SGD'), ('p_rate', '1.25'), ('p_base_unit', '1')) x(n, v)
on conflict do nothing;
-- a delivery point kept for every client
insert into customer_delivery (client, customer, delivery, created_by)
select '*', c.customer, 'ALLPOINT', 'TEST' from customer_master c limit 1;

create temp table t_every_table as
select c.oid::regclass as tbl
  from pg_class c join pg_attribute a on a.attrelid = c.oid
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
   and a.attname = 'client' and a.atttypid = 'text'::regtype and not a.attisdropped
   and c.relname <> 'client_master'
   and not exists (select 1 from pg_constraint f
                    where f.conrelid = c.oid and f.contype = 'f' and f.confrelid = 'client_master'::regclass
                      and f.conkey = array[a.attnum]);

create temp table t_written (proc text, tbl text, op text);
grant insert on t_written to wms_user;
create function pg_temp.record_every_client() returns trigger language plpgsql security definer as $$
begin
  if (tg_op <> 'INSERT' and client_code_every(old.client)) or (tg_op <> 'DELETE' and client_code_every(new.client)) then
    insert into t_written values (current_setting('test.proc', true), tg_table_name, tg_op);
  end if;
  return null;
end $$;
do $$
declare t regclass;
begin
  for t in select tbl from t_every_table loop
    execute format('create trigger test_every_client after insert or update or delete on %s for each row '
                   'execute function pg_temp.record_every_client()', t);
  end loop;
end $$;

-- The changing call names that take a client and write such a table.
create temp table t_proc as
select p.oid, p.proname::text as proname, a.arg
  from pg_proc p
  join pg_proc w on w.pronamespace = 'calls'::regnamespace and w.proname = p.proname
  cross join lateral (select n as arg from unnest(p.proargnames) n where n in ('p_client', 'p_owner') limit 1) a
 where p.pronamespace = 'public'::regnamespace and p.provolatile = 'v'
   and exists (select 1 from t_every_table t
                where p.prosrc ~* ('(insert\s+into|update|delete\s+from)\s+' || t.tbl::text || '\M'));

create temp table t_keep (proc text, tbl text, op text);

-- Calls one with the client argument replaced by each code of every client,
-- as the user, undone; answers the answers.
create function pg_temp.every_client_calls(p_oid oid, p_arg text, p_user text) returns text
language plpgsql as $$
declare
  v text := '';
  k text;
  w jsonb;
begin
  foreach k in array array['*', 'ALL', 'ALL CLIENTS', ''] loop
    begin
      perform set_config('test.proc', (select proname from pg_proc where oid = p_oid), true);
      perform pg_temp.bind_as(p_user);
      v := v || coalesce(pg_temp.as_worker(pg_temp.call_of(p_oid, p_arg, k)), '') || ' ';
      -- what was recorded is kept past the undo
      w := (select jsonb_agg(to_jsonb(t)) from t_written t);
      raise exception 'undo the call';
    exception when raise_exception then
      if sqlerrm <> 'undo the call' then raise; end if;
    end;
    insert into t_keep select * from jsonb_populate_recordset(null::t_keep, w);
  end loop;
  return v;
end $$;

select count(pg_temp.every_client_calls(oid, arg, 'SUPER1')) from t_proc;
select is_empty($$ select distinct proc || ' wrote ' || tbl from t_keep $$,
  'a user limited to some clients changes no row of every client');
truncate t_keep;
select count(pg_temp.every_client_calls(oid, arg, 'ADMIN')) from t_proc;
select ok((select count(distinct proc) from t_keep) > 0, 'a user of every client reaches rows of every client');
select set_eq($$ select distinct proc from t_keep where proc in ('update_exchage_rate', 'delete_exchange_rate') $$,
  $$ values ('update_exchage_rate'), ('delete_exchange_rate') $$,
  'among them the exchange rates of every client');
select diag('reached: ' || string_agg(distinct proc, ', ')) from t_keep;

-- A count over every client's stock likewise: level 50 is not enough.
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select sqlmsg from cycle_count_location_initiate('All Clients', 'WH01', 'SUPER1') $$),
  'Error! Only a user who may work on every client may change what applies to every client.',
  'a count over every client''s stock is refused to a limited user');

select * from finish();
rollback;
