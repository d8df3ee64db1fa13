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
