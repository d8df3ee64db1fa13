create or replace function ins_application_log(p_log_type text, p_log_number numeric, p_source text, p_message text)
returns void
language sql as $$
  insert into application_log (log_type, log_number, source, message)
  values (coalesce(p_log_type, 'DEBUG'), p_log_number, p_source, p_message)
$$;

-- A procedure name that comes from data is called only when it names one of
-- ours: a plain identifier and an existing function of this schema.
create or replace function validate_procedure(p_proc_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_name text := lower(trim(coalesce(p_proc_name, '')));
begin
  if v_name !~ '^[a-z_][a-z0-9_]*$' then
    return query select -1, 'Error! Invalid procedure name.'::text, coalesce(p_proc_name, '');
  elsif not exists (select 1 from pg_proc p where p.pronamespace = 'public'::regnamespace and p.proname = v_name) then
    return query select -2, 'Error! Procedure does not exist.'::text, v_name;
  else
    return query select 0, ''::text, v_name;
  end if;
end $$;
