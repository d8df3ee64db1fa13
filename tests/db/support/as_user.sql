-- For pgTAP files that run the owner's calls as a user of their own choice
-- (the acting user the owner names in wms.user_id, as its scripts do); read
-- before every file.

-- Runs a changing call (p_sql: the function call, e.g. "f('X') r") acting as
-- p_user, then acts as ADMIN again; answers its status and message.
create function pg_temp.as_user(p_user text, p_sql text)
returns text language plpgsql as $$
declare v text;
begin
  perform set_config('wms.user_id', p_user, true);
  execute 'select "SQLstatus" || '' '' || sqlmsg from ' || p_sql into v;
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;
