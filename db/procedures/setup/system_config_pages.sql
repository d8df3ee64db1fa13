-- The pages of the system configuration screen: parameter code lists and
-- country states, calendar workdays and the report procedure map.

-- The users who may change the user-defined field lists (parameter types
-- beginning "USER_DEFINE_"): the support user and the "USER DEFINE USER ID"
-- user, both installation settings.
create or replace function user_define_list_refusal()
returns text
language sql stable security definer set search_path = public, pg_temp as $$
  select case when acting_user() in (upper(session_config_text('SUPPORT USER ID', 'HOBKERZ4')),
                                     upper(session_config_text('USER DEFINE USER ID', 'QUORVANT')))
              then null
              else 'WARNING! You are not authorised to modify this parameter reference' end
$$;

-- Saves a code of a parameter type (its group): description and value.
create or replace function upd_parameters(p_type text, p_code text, p_desc text, p_extra text,
                                          p_user_id text, p_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_type text := upper(trim(coalesce(p_type, '')));
  v_code text := trim(coalesce(p_code, ''));
  v_len  integer;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if v_type = '' then
    return query select * from status_row(-1, 'Error! Parameter type is required.');
    return;
  end if;
  if v_code = '' then
    return query select * from status_row(-1, 'Error! Parameter code is required.', v_type);
    return;
  end if;
  if left(v_type, 12) = 'USER_DEFINE_' then
    return query select * from refusal_row(user_define_list_refusal(), v_type);
    if found then
      return;
    end if;
  end if;
  -- The value of the type's own row is the longest code it takes.
  select case when p.param_value ~ '^\s*[0-9]+(\.[0-9]+)?\s*$' then round(p.param_value::numeric)::integer end
    into v_len
    from parameter p where p.param_code = v_type order by (p.param_group = 'SYSTEM') limit 1;
  if coalesce(v_len, 0) > 0 and length(v_code) > v_len then
    return query select * from status_row(-1, 'Error! Code is longer than ' || count_text(v_len, 'character') || '.', v_code);
    return;
  end if;
  insert into parameter as p (param_group, param_code, param_desc, param_value, created_by)
  values (v_type, v_code, nullif(trim(coalesce(p_desc, '')), ''), nullif(trim(coalesce(p_value, '')), ''),
          acting_user())
  on conflict (param_group, param_code) do update
    set param_desc = excluded.param_desc,
        param_value = excluded.param_value,
        active_flag = 'Y',
        updated_by = acting_user(),
        updated_at = now();
  return query select * from status_row(0, 'Parameter updated.', v_code);
end $$;

-- Deletes a code of a parameter type; a type that still has codes of its own,
-- or a country that still has states, stays.
create or replace function del_parameters(p_type text, p_code text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_type text := upper(trim(coalesce(p_type, '')));
  v_code text := trim(coalesce(p_code, ''));
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if left(v_type, 12) = 'USER_DEFINE_' then
    return query select * from refusal_row(user_define_list_refusal(), v_type);
    if found then
      return;
    end if;
  end if;
  if not exists (select 1 from parameter p where p.param_group = v_type and p.param_code = v_code) then
    return query select * from status_row(-1, 'Error! Parameter code not found.', v_code);
    return;
  end if;
  if exists (select 1 from parameter p where p.param_group = upper(v_code) and p.param_group <> v_type) then
    return query select * from status_row(-1, 'Error! Parameter is in use: it still has codes.', v_code);
    return;
  end if;
  if v_type = 'COUNTRY' and exists (select 1 from country_state s where s.country = upper(v_code)) then
    return query select * from status_row(-1, 'Error! Country is in use: it still has states.', v_code);
    return;
  end if;
  -- A currency that any stored amount carries stays, and an asset location
  -- that a fixed asset names (their keys refuse it).
  begin
    delete from parameter p where p.param_group = v_type and p.param_code = v_code;
  exception when foreign_key_violation then
    if v_type = 'ASSET_LOCATION' then
      return query select * from status_row(-1, 'Error! Asset location ' || v_code || ' is named by fixed asset '
        || coalesce((select f.company || ' ' || f.asset_id from acc_fixed_asset f
                      where f.location_list = 'ASSET_LOCATION' and f.location = v_code
                      order by f.company, f.asset_id limit 1), '')
        || ' and cannot be deleted.', v_code);
      return;
    end if;
    return query select * from status_row(-1, 'Error! Currency ' || v_code || ' is in use: stored amounts carry it.',
                                          v_code);
    return;
  end;
  return query select * from status_row(0, 'Parameter deleted.', v_code);
end $$;

create or replace function country_state_update(p_country text, p_state_code text, p_state_name text,
                                                p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_country text := upper(trim(coalesce(p_country, '')));
  v_state   text := upper(trim(coalesce(p_state_code, '')));
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if v_country = '' then
    return query select * from status_row(-1, 'Error! Country is required.');
    return;
  end if;
  if v_state = '' then
    return query select * from status_row(-1, 'Error! State code is required.', v_country);
    return;
  end if;
  -- A state of a country the list holds (a country that already has states passes).
  return query select * from refusal_row(parameter_code_refusal('Country', 'COUNTRY', v_country,
    (select min(s.country) from country_state s where s.country = v_country)), v_country);
  if found then return; end if;
  insert into country_state as s (country, state_code, state_name)
  values (v_country, v_state, nullif(trim(coalesce(p_state_name, '')), ''))
  on conflict (country, state_code) do update set state_name = excluded.state_name;
  return query select * from status_row(0, 'State updated.', v_state);
end $$;

create or replace function country_state_delete(p_country text, p_state_code text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  delete from country_state s
   where s.country = upper(trim(coalesce(p_country, ''))) and s.state_code = upper(trim(coalesce(p_state_code, '')));
  if not found then
    return query select * from status_row(-1, 'Error! State not found.', coalesce(p_state_code, ''));
    return;
  end if;
  return query select * from status_row(0, 'State deleted.', coalesce(p_state_code, ''));
end $$;

-- ---- calendar workdays ------------------------------------------------------------

create or replace function calendar_workday_cyear_get()
returns table(cyear text)
language sql stable as $$
  select distinct c.cyear from calendar_workday c order by 1
$$;

-- The months of a year: name and working days, in month order.
create or replace function calendar_workday_get(p_year text)
returns table(cmonth text, work_day numeric, nmonth integer)
language sql stable as $$
  select c.cmonth, c.work_day, c.nmonth from calendar_workday c
   where c.cyear = trim(p_year)
   order by c.nmonth
$$;

-- Creates the twelve months of a year (names given "|"-separated, January
-- first), 20 working days each: all twelve or none.
create or replace function calendar_workday_year_create(p_year text, p_month_names text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_year  text := trim(coalesce(p_year, ''));
  v_names text[] := string_to_array(coalesce(p_month_names, ''), '|');
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if v_year !~ '^[0-9]{4}$' then
    return query select * from status_row(-1, 'Error! Invalid year.', v_year);
    return;
  end if;
  if exists (select 1 from calendar_workday c where c.cyear = v_year) then
    return query select * from status_row(0, 'Year already has its months.', v_year);
    return;
  end if;
  if coalesce(array_length(v_names, 1), 0) <> 12 then
    v_names := array['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                     'September', 'October', 'November', 'December'];
  end if;
  insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker)
  select v_year, m, trim(v_names[m]), 20, '{SYSTEM}' from generate_series(1, 12) m;
  return query select * from status_row(0, 'Year created.', v_year);
end $$;

-- The working days of one month of a year (the month by its name or number).
create or replace function calendar_workday_update(p_year text, p_month text, p_work_day numeric, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_month integer;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if p_work_day is null or p_work_day < 0 or p_work_day > 31 or p_work_day <> trunc(p_work_day) then
    return query select * from status_row(-1, 'Error! Work days must be a whole number from 0 to 31.',
                                          coalesce(p_work_day::text, ''));
    return;
  end if;
  select c.nmonth into v_month from calendar_workday c
   where c.cyear = trim(coalesce(p_year, ''))
     and (upper(trim(c.cmonth)) = upper(trim(coalesce(p_month, '')))
          or c.nmonth::text = trim(coalesce(p_month, '')))
   limit 1;
  if v_month is null then
    return query select * from status_row(-1, 'Error! Month not found.', coalesce(p_month, ''));
    return;
  end if;
  update calendar_workday c set work_day = p_work_day, maker = acting_user(), made_at = now()
   where c.cyear = trim(p_year) and c.nmonth = v_month;
  return query select * from status_row(0, 'Work days updated.', coalesce(p_month, ''));
end $$;

-- ---- report procedure map ----------------------------------------------------------

-- The map's one writer besides seed data: points a reference code at a
-- procedure the allow-list permits for that reference (its purpose).
create or replace function update_report_procedure(p_ref_type text, p_ref_code text, p_ref_name text,
                                                   p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_type text := upper(trim(coalesce(p_ref_type, '')));
  v_code text := upper(trim(coalesce(p_ref_code, '')));
  v record;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if not exists (select 1 from report_procedure r where r.ref_type = v_type and r.ref_code = v_code) then
    return query select * from status_row(-1, 'Error! Reference code not found.', v_code);
    return;
  end if;
  select * into v from procedure_allowed_check(v_code, p_ref_name);
  if v."SQLstatus" <> 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2;
    return;
  end if;
  update report_procedure r
     set ref_name = v.proc_name, maker = acting_user(), last_update = now()
   where r.ref_type = v_type and r.ref_code = v_code;
  return query select * from status_row(0, 'Procedure updated.', v.proc_name);
end $$;

-- The data of the report "Parameter List.Rpt": the codes of one type.
create or replace function rpt_parameter_list(p_type text)
returns table(param_code text, param_desc text, param_value text, maker text, last_update date)
language sql stable as $$
  select p.param_code, p.param_desc, p.param_value, coalesce(p.updated_by, p.created_by),
         coalesce(p.updated_at, p.created_at)::date
    from parameter p
   where p.param_group = upper(trim(p_type)) and p.active_flag = 'Y'
   order by p.seq_no, p.param_code
$$;

-- The users a message can go to: not locked out ("N"), or only the locked-out ones ("Y").
create or replace function userid_not_lockout_get(p_locked text default 'N')
returns table("UserID" text, user_name text)
language sql stable security definer set search_path = public, pg_temp as $$
  select u.user_id, u.user_name from user_profile u
   where u.disable_flag <> 'Y'
     and (case when upper(coalesce(p_locked, 'N')) = 'Y' then u.lockout_flag = 'L'
               else u.lockout_flag is distinct from 'L' end)
   order by u.user_id
$$;
