-- Helpers for pgTAP files that act as the working login, not the owner; read
-- before every file (pg_temp: they go with the connection).

-- Binds this backend to a new open session of a user, by the binding step
-- user_session_open takes after the one-time key (session_bind_backend);
-- answers the session ID. A null user leaves the backend unbound (a
-- connection that never signed on); answers null.
create function pg_temp.bind_as(p_user text, p_station text default 'TESTPC')
returns bigint language plpgsql as $$
declare v_session bigint;
begin
  if p_user is null then
    delete from session_binding where backend_pid = pg_backend_pid();
    return null;
  end if;
  insert into user_session (user_id, station, product_code, key_hash, bound_at)
  values (p_user, p_station, 'WMS', digest(gen_random_bytes(16), 'sha256'), now())
  returning session_id into v_session;
  perform session_bind_backend(v_session);
  return v_session;
end $$;

-- Runs a query as the working login on this backend, with its search path
-- (the wrappers of schema calls first, as db/grants.sql sets for the role),
-- and answers its first column, rows joined by '|', or 'ERROR: ' and the
-- server's message.
create function pg_temp.as_worker(p_sql text)
returns text language plpgsql as $$
declare v text; v_owner text := session_user; v_path text := current_setting('search_path');
begin
  perform set_config('session_authorization', 'wms_user', true);
  perform set_config('search_path', 'calls, public', true);
  begin
    execute 'select string_agg(x.c::text, ''|'') from (select (q).* from (' || p_sql || ') q) x(c)' into v;
  exception when others then
    v := 'ERROR: ' || sqlerrm;
  end;
  perform set_config('session_authorization', v_owner, true);
  perform set_config('search_path', v_path, true);
  return v;
end $$;

-- Runs a statement as the working login (its search path too); answers 'done'
-- or 'ERROR: ' and the message.
create function pg_temp.as_worker_exec(p_sql text)
returns text language plpgsql as $$
declare v text := 'done'; v_owner text := session_user; v_path text := current_setting('search_path');
begin
  perform set_config('session_authorization', 'wms_user', true);
  perform set_config('search_path', 'calls, public', true);
  begin
    execute p_sql;
  exception when others then
    v := 'ERROR: ' || sqlerrm;
  end;
  perform set_config('session_authorization', v_owner, true);
  perform set_config('search_path', v_path, true);
  return v;
end $$;

-- Records an accepted approval of an action for a user on this backend and
-- its binding, as "authorisation_checks" does after the approver's password
-- (p_user null: the acting user of the owner's session); answers its log ID.
create function pg_temp.approve(p_action text, p_authoriser text default 'SUPER1', p_user text default null)
returns bigint language plpgsql as $$
declare v_log bigint;
begin
  insert into authorisation_log (user_id, authoriser_id, action, accepted)
  values (coalesce(p_user, acting_user()), p_authoriser, p_action, true)
  returning log_id into v_log;
  return v_log;
end $$;

-- Binds this backend as pg_temp.bind_as does (a null user: unbound), then
-- puts the binding, its session or its user in a state: 'ended' (the session
-- signed off), 'disabled', 'locked' (out), 'must change' (a password an
-- administrator set), 'no group', 'another backend' (the binding names this
-- process ID with a token this backend never drew: an earlier process with
-- the same ID bound it), 'no token drawn' (a new process given the same ID);
-- null: as bound. Call it in a subtransaction that is undone after.
create function pg_temp.bind_in_state(p_user text, p_state text)
returns void language plpgsql as $$
begin
  perform pg_temp.bind_as(p_user);
  case coalesce(p_state, '')
    when 'ended' then
      update user_session set ended_at = now()
       where session_id = (select session_id from session_binding where backend_pid = pg_backend_pid());
    when 'disabled' then
      update user_profile set disable_flag = 'Y' where user_id = p_user;
    when 'locked' then
      update user_profile set lockout_flag = 'L' where user_id = p_user;
    when 'must change' then
      insert into user_password (user_id, password_hash, must_change)
      values (p_user, crypt('Set-By-Admin-1', gen_salt('bf', 4)), true)
      on conflict (user_id) do update set must_change = true;
    when 'no group' then
      update user_profile set user_group = null where user_id = p_user;
    when 'another backend' then
      -- tokens start at 1
      update session_binding set token = 0 where backend_pid = pg_backend_pid();
    when 'no token drawn' then
      discard sequences;
    when '' then
      null;
  end case;
end $$;

-- pg_temp.as_worker's answer to p_sql, bound to p_user (null: unbound) in the
-- state p_state (pg_temp.bind_in_state), the binding undone after.
create function pg_temp.as_worker_in_state(p_user text, p_state text, p_sql text)
returns text language plpgsql as $$
declare v text;
begin
  begin
    perform pg_temp.bind_in_state(p_user, p_state);
    v := pg_temp.as_worker(p_sql);
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  return v;
end $$;

-- A call of a function of schema calls, with nulls for the arguments that
-- have no default.
create function pg_temp.call_text(p_oid oid)
returns text language sql as $$
  select format('select r::text from calls.%I(%s) r', p.proname,
                (select coalesce(string_agg('null::' || case when t.type = 'anyelement'::regtype then 'text'
                                                        else format_type(t.type, null) end, ', ' order by t.ord), '')
                   from unnest(p.proargtypes::oid[]) with ordinality t(type, ord)
                  where t.ord <= p.pronargs - p.pronargdefaults))
    from pg_proc p where p.oid = p_oid
$$;

-- Calls a function of schema calls as the working login, bound to p_user
-- (null: unbound) in the state p_state (pg_temp.bind_in_state), and undoes
-- whatever it wrote; answers the answer rows as text, null for none, or
-- 'ERROR: ' and the server's message.
create function pg_temp.try_call(p_oid oid, p_user text, p_state text default null)
returns text language plpgsql as $$
declare v text;
begin
  begin
    perform pg_temp.bind_in_state(p_user, p_state);
    v := pg_temp.as_worker(pg_temp.call_text(p_oid));
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v := 'ERROR (test): ' || sqlerrm;
    end if;
  end;
  return v;
end $$;

-- The answer of p_query (a select of one text value), with everything it did
-- undone; an error of the case itself answers 'ERROR (test): ' and its message.
create function pg_temp.undone(p_query text)
returns text language plpgsql as $$
declare v text;
begin
  begin
    execute p_query into v;
    raise exception 'undo the case';
  exception when others then
    if sqlerrm <> 'undo the case' then
      v := 'ERROR (test): ' || sqlerrm;
    end if;
  end;
  return v;
end $$;
