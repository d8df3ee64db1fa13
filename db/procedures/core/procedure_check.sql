-- Procedure names that come from data: checked before they are called.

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

-- Whether a procedure named by data may be called for a purpose: an
-- identifier, one of our procedures and listed for that purpose.
create or replace function procedure_allowed_check(p_purpose text, p_proc_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, proc_name text)
language plpgsql stable security definer set search_path = public, pg_temp as $$
declare
  v record;
begin
  select * into v from validate_procedure(p_proc_name);
  if v."SQLstatus" < 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, null::text;
    return;
  end if;
  if not exists (select 1 from procedure_allow_list a
                 where a.purpose = upper(trim(coalesce(p_purpose, ''))) and a.proc_name = v.sqlmsg2) then
    return query select -3, 'Error! Procedure not allowed.'::text, coalesce(p_proc_name, ''), null::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, v.sqlmsg2;
end $$;
