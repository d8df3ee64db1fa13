-- A second connection for files that show two workstations at once: opens a
-- dblink connection of that name to this database as this login (the file
-- creates the dblink extension first).
create function pg_temp.connect_peer(p_name text)
returns text language plpgsql as $$
begin
  return dblink_connect(p_name, format('dbname=%s host=%s port=%s user=%s', current_database(),
    split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
end $$;

-- Connections of those names, each acting as p_user (the owner's sessions
-- take the acting user from wms.user_id).
create function pg_temp.connect_peers(p_names text[], p_user text)
returns void language plpgsql as $$
declare
  v_name text;
begin
  foreach v_name in array p_names loop
    perform pg_temp.connect_peer(v_name);
    perform dblink_exec(v_name, format('set wms.user_id = %L', p_user));
  end loop;
end $$;
