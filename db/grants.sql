-- Reapplied after every procedure load. Clients never own anything and never
-- connect as superuser: the working login runs the procedures, the check login
-- may only call the few that start-up and sign-on need.
revoke all on schema public from public;
grant usage on schema public to wms_user, wms_check;

revoke execute on all functions in schema public from public;
grant execute on all functions in schema public to wms_user;

grant select, insert, update, delete, truncate on all tables in schema public to wms_user;
grant usage, select, update on all sequences in schema public to wms_user;
revoke all on schema_migration from wms_user;
grant select on schema_migration to wms_user;

-- Tables that hold secrets are named in secret_table; no client role reads them:
-- only security-definer procedures do.
do $$ declare r record; begin
  for r in select table_name from secret_table loop
    execute format('revoke all on %I from wms_user, wms_check', r.table_name);
  end loop;
end $$;

-- The check login: the procedures listed in check_login_procedure, whatever
-- their arguments. They are security definer where they read protected tables.
do $$ declare r record; begin
  for r in select p.oid::regprocedure as sig from pg_proc p
           join check_login_procedure c on c.proc_name = p.proname
           where p.pronamespace = 'public'::regnamespace
  loop execute 'grant execute on function ' || r.sig || ' to wms_check'; end loop;
end $$;

do $$ begin
  execute format('revoke connect, temporary on database %I from public', current_database());
  execute format('grant connect on database %I to wms_user, wms_check', current_database());
end $$;

-- Owner-only procedures: run by the installation scripts, never by a client login.
do $$ begin
  if to_regprocedure('set_first_admin_password(text)') is not null then
    revoke execute on function set_first_admin_password(text) from wms_user, wms_check;
  end if;
end $$;
