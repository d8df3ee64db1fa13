-- The tool box's client purges and database maintenance. Each tool runs for
-- a user who has the tool box's right and whose group holds the tool
-- (utility_tool_refusal); the purges touch one client, all or nothing, and only
-- with a second user's authorisation given on this connection.

-- Takes (approval_take) the approval that the tool's procedure p_proc needs
-- (for the subject its question names) and records its use by the tool;
-- false when there is none.
create or replace function utility_take_authorisation(p_tool text, p_proc text, p_client text default null,
                                                      p_subject text default null)
returns boolean
language plpgsql as $$
declare
  v_user text := acting_user();
  v_log bigint;
begin
  select t.log_id into v_log from approval_take(p_proc, p_subject) t;
  if v_log is null then
    return false;
  end if;
  insert into utility_authorisation_use (log_id, tool, client, used_by) values (v_log, p_tool, p_client, v_user);
  return true;
end $$;

-- Why a purge may not run for the client (blank, unknown, not the user's);
-- null when it may.
create or replace function utility_known_client_refusal(p_client text)
returns text
language plpgsql stable as $$
begin
  if p_client is null then
    return 'Error! Client code is required.';
  end if;
  if not exists (select 1 from client_master c where c.client = p_client) then
    return 'Error! Invalid client code.';
  end if;
  return client_refusal(p_client, 'mnuUtilityMiscell');
end $$;

-- Deletes every row of the client from the tables with a client column (with
-- its configuration, or only its transactions); answers how many rows went.
-- Tables are emptied child before parent: a table that a parent's rows still
-- need is tried again after the others. Raises when some rows cannot go, so
-- the caller's transaction keeps nothing.
create or replace function utility_client_rows_delete(p_client text, p_with_config boolean)
returns bigint
language plpgsql as $$
declare
  v_tables text[];
  v_failed text[];
  v_table text;
  v_rows bigint;
  v_total bigint := 0;
  v_progress boolean;
  v_error text;
begin
  select array_agg(c.table_name::text order by c.table_name) into v_tables
    from information_schema.columns c
    join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
   where c.table_schema = 'public' and c.column_name = 'client' and t.table_type = 'BASE TABLE'
     and c.table_name not in ('utility_authorisation_use')
     and (p_with_config or (c.table_name not in (select k.table_name from utility_client_config_table k)
                            and c.table_name <> 'client_master'));
  if p_with_config then
    -- The groups' customer grants and limits of the client name it by its
    -- key under another column name: they go with the client.
    delete from user_group_customer g where g.client_code = p_client;
    get diagnostics v_rows = row_count;
    v_total := v_total + v_rows;
    delete from user_group_customer_limit g where g.client_code = p_client;
  end if;
  loop
    v_failed := '{}';
    v_progress := false;
    foreach v_table in array coalesce(v_tables, '{}') loop
      begin
        execute format('delete from %I where client = $1', v_table) using p_client;
        get diagnostics v_rows = row_count;
        v_total := v_total + v_rows;
        v_progress := true;
      exception when foreign_key_violation then
        v_failed := v_failed || v_table;
        v_error := sqlerrm;
      end;
    end loop;
    exit when cardinality(v_failed) = 0;
    if not v_progress then
      raise exception 'The rows of client % in % cannot be deleted: %', p_client, array_to_string(v_failed, ', '), v_error
        using errcode = 'foreign_key_violation';
    end if;
    v_tables := v_failed;
  end loop;
  if p_with_config then
    delete from user_group_access_control a where a.access_kind = 'CLIENT' and a.code = p_client;
  end if;
  return v_total;
end $$;

-- The answer of a purge that failed part-way: nothing of it is kept.
create or replace function utility_purge_failed(p_client text, p_error text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$
  select -1, 'Error! Nothing was changed for ' || coalesce(p_client, '') || '.', coalesce(p_error, '')
$$;

-- ZERO_BALANCE: every stock record of the client to zero, journaled as a
-- stock adjustment under the client's "ZB" reference of the day. Refused
-- while any of the client's stock is allocated, and to a group limited to
-- warehouses or items (it covers all of them: row_limits_refusal).
create or replace function zero_balance_client_stock(p_user_id text, p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref text := v_client || 'ZB' || to_char(current_date, 'YYYYMMDD');
  v_before stock;
  v_after stock;
  v_count integer := 0;
  v_allocated integer;
begin
  return query select * from refusal_row(utility_tool_refusal('ZERO_BALANCE'));
  if found then return; end if;
  return query select * from refusal_row(utility_known_client_refusal(v_client));
  if found then return; end if;
  return query select * from refusal_row(row_limits_refusal('A client''s stock balances'));
  if found then return; end if;
  perform 1 from stock s where s.client = v_client and s.qty > 0 order by s.stock_id for update;
  select count(*) into v_allocated from stock s where s.client = v_client and s.qty_reserved > 0;
  if v_allocated > 0 then
    return query select * from status_row(-1, 'Error! Allocated stock cannot be zeroised.',
                                         format('%s of %s %s allocated.', count_text(v_allocated, 'stock record'), v_client, case when v_allocated = 1 then 'is' else 'are' end));
    return;
  end if;
  if not utility_take_authorisation('ZERO_BALANCE', 'zero_balance_client_stock', v_client) then
    return query select * from status_row(-1, 'Invalid Authorisation, process cancelled!');
    return;
  end if;
  begin
    for v_before in select * from stock s where s.client = v_client and s.qty > 0 order by s.stock_id loop
      update stock s set qty = 0, updated_by = acting_user(), updated_at = now()
       where s.stock_id = v_before.stock_id
      returning s.* into v_after;
      perform inventory_journal('A', v_ref, v_before, v_after, 'ZERO BALANCE');
      v_count := v_count + 1;
    end loop;
  exception when others then
    return query select * from utility_purge_failed(v_client, sqlerrm);
    return;
  end;
  return query select * from status_row(0, 'Client stock balance set to zero.',
                                       format('%s of %s adjusted under %s.', count_text(v_count, 'stock record'), v_client, v_ref));
end $$;

-- A client purge: the tool's checks, the second user's authorisation of its
-- action, then the client's rows (with its configuration or without), all
-- or none.
create or replace function utility_client_purge(p_tool text, p_proc text, p_client text, p_with_config boolean)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_rows bigint;
begin
  return query select * from refusal_row(utility_tool_refusal(p_tool));
  if found then return; end if;
  return query select * from refusal_row(utility_known_client_refusal(v_client));
  if found then return; end if;
  return query select * from refusal_row(row_limits_refusal('A client''s data'));
  if found then return; end if;
  if not utility_take_authorisation(p_tool, p_proc, v_client) then
    return query select * from status_row(-1, 'Invalid Authorisation, process cancelled!');
    return;
  end if;
  begin
    v_rows := utility_client_rows_delete(v_client, p_with_config);
  exception when others then
    return query select * from utility_purge_failed(v_client, sqlerrm);
    return;
  end;
  return query select * from status_row(0, case when p_with_config then 'All data of ' || v_client || ' deleted.'
                                                 else 'Inventory and transactions of ' || v_client || ' cleared.' end,
                                       count_text(v_rows, 'row') || ' deleted.');
end $$;

-- DB_NEWSTART: the client's stock and every transaction of it deleted; its
-- configuration (utility_client_config_table) stays.
create or replace function client_new_start(p_client text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from utility_client_purge('DB_NEWSTART', 'client_new_start', p_client, false)
$$;

-- DELETE CLIENT: every row of the client, its configuration included.
create or replace function client_data_redundant_delete(p_client text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from utility_client_purge('DELETE CLIENT', 'client_data_redundant_delete', p_client, true)
$$;

-- Sets an installation secret (the owner's, at installation): kept as a
-- salted bcrypt hash only.
create or replace function utility_secret_set(p_code text, p_secret text)
returns void
language plpgsql as $$
begin
  if coalesce(trim(p_secret), '') = '' then
    raise exception 'An installation secret may not be blank.';
  end if;
  insert into utility_secret (secret_code, secret_hash) values (p_code, crypt(trim(p_secret), gen_salt('bf', 10)))
  on conflict (secret_code) do update set secret_hash = excluded.secret_hash, set_at = now();
end $$;

-- DB_INITIATE: the data of every client deleted for a new deployment, with
-- the installation's initiation password (checked against its salted hash)
-- and a second user's authorisation. Users, groups, warehouses and the
-- system's configuration stay.
create or replace function db_initiate(p_password text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_hash text;
  v_client text;
  v_rows bigint := 0;
begin
  return query select * from refusal_row(utility_tool_refusal('DB_INITIATE'));
  if found then return; end if;
  select s.secret_hash into v_hash from utility_secret s where s.secret_code = 'DB_INITIATE';
  if v_hash is null then
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
    return query select * from status_row(-1, 'Error! No initiation password is set for this installation.');
    return;
  end if;
  if p_password is null or crypt(trim(p_password), v_hash) <> v_hash then
    return query select * from status_row(-1, 'Error! Invalid password.');
    return;
  end if;
  if not utility_take_authorisation('DB_INITIATE', 'db_initiate') then
    return query select * from status_row(-1, 'Invalid Authorisation, process cancelled!');
    return;
  end if;
  begin
    for v_client in select c.client from client_master c order by c.client for update loop
      v_rows := v_rows + utility_client_rows_delete(v_client, true);
    end loop;
  exception when others then
    return query select * from utility_purge_failed('the database', sqlerrm);
    return;
  end;
  return query select * from status_row(0, 'Database initialised for a new deployment.', count_text(v_rows, 'row') || ' deleted.');
end $$;

-- DB_BACKUP: the program never makes the server write a file, so a typed
-- path cannot steer it. The answer names the installation's backup command.
create or replace function sql_database_backup(p_user_id text, p_database text, p_file text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select -1, 'Error! The database is not backed up from the program.'::text,
         format('Run the installation''s backup command: scripts/backup %s (pg_dump into the backup folder of the data folder).',
                current_database())
$$;

-- The server's version: sqlmsg the full text, sqlmsg2 the major version.
create or replace function sql_server_version_get()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select 0, version(), (current_setting('server_version_num')::integer / 10000)::text
$$;

-- AUDIT TRAIL: the entries of one of the system's logs up to the end date
-- deleted. The logs are fixed here (a code the list "AUDIT TRAIL" holds
-- besides is refused before anything is taken); the list gives their
-- descriptions. With "CLEAR LOGS" "Y" a second user's authorisation of the
-- screen's question for this log is needed.
create or replace function clear_log_manual(p_log_code text, p_end_date date, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_log_code);
  v_desc text;
  v_rows bigint;
begin
  return query select * from refusal_row(utility_tool_refusal('AUDIT TRAIL'));
  if found then return; end if;
  select p.param_desc into v_desc from parameter p
   where p.param_group = 'AUDIT TRAIL' and p.param_code = v_code
     and v_code in ('APPLICATION LOG', 'LOGIN HISTORY', 'FREE QUERY LOG');
  if not found then
    return query select * from status_row(-1, 'Error! Please choose the log to clear.', coalesce(p_log_code, ''));
    return;
  end if;
  if p_end_date is null or p_end_date > current_date then
    return query select * from status_row(-1, 'Error! Invalid end date.', coalesce(to_char(p_end_date, 'DD Mon YYYY'), ''));
    return;
  end if;
  if upper(session_config_text('CLEAR LOGS', 'N')) = 'Y'
     and not utility_take_authorisation('AUDIT TRAIL', 'clear_log_manual', null, coalesce(v_desc, '')) then
    return query select * from status_row(-1, 'Invalid Authorisation, process cancelled!');
    return;
  end if;
  if v_code = 'APPLICATION LOG' then
    delete from application_log l where l.logged_at < p_end_date + 1;
  elsif v_code = 'LOGIN HISTORY' then
    delete from user_login_history l where l.logged_at < p_end_date + 1;
  else
    delete from sql_query_log l where l.logged_at < p_end_date + 1;
  end if;
  get diagnostics v_rows = row_count;
  return query select * from status_row(0, 'Log cleared.', format('%s up to %s deleted.', count_text(v_rows, 'entry', 'entries'), to_char(p_end_date, 'DD Mon YYYY')));
end $$;

-- The user-ID prefix of the support staff who may use the free query.
create or replace function utility_support_prefix()
returns text
language sql stable as $$
  select session_support_prefix()
$$;

-- SQL_QUERY: records a run of the free query before the program runs it;
-- only a user whose ID begins with the support prefix gets status 0.
create or replace function sql_query_run_log(p_query text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
begin
  return query select * from refusal_row(utility_tool_refusal('SQL_QUERY'));
  if found then return; end if;
  if v_user is null or left(v_user, 7) is distinct from utility_support_prefix() or length(utility_support_prefix()) < 1 then
    return query select * from status_row(-1, 'Error! The free query is for support staff only.');
    return;
  end if;
  if coalesce(trim(p_query), '') = '' then
    return query select * from status_row(-1, 'Error! Please type the query.');
    return;
  end if;
  insert into sql_query_log (user_id, station, query_text) values (v_user, acting_station(), p_query);
  return query select * from status_row(0, '');
end $$;
