-- The system configuration: one row per key.

create or replace function about_system()
returns table(cfg_code text, cfg_value text, description text)
language sql stable security definer set search_path = public, pg_temp as $$
  select c.cfg_code, c.cfg_value, c.description from system_config c order by c.cfg_code
$$;

-- One key (its exact code, else the code in upper case), or without a code
-- every key: screens that read several switches at once read them all.
drop function if exists get_system_config(text);
create or replace function get_system_config(p_cfg_code text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, cfg_value text, "Cfg_Code" text, cfg_description text)
language sql stable security definer set search_path = public, pg_temp as $$
  select 0, ''::text, ''::text, c.cfg_value, c.cfg_code, c.description from system_config c
  where p_cfg_code is null
     or c.cfg_code = coalesce((select x.cfg_code from system_config x where x.cfg_code = trim(p_cfg_code)),
                              upper(trim(p_cfg_code)))
  order by c.cfg_code
$$;

create or replace function upd_config(p_cfg_code text, p_description text, p_cfg_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := upper(trim(coalesce(p_cfg_code, '')));
  v_value text := p_cfg_value;
  v_range system_config_range%rowtype;
begin
  -- Configuration changes need the configuration right.
  return query select * from acting_right_refused('mnuAdminConfig');
  if found then
    return;
  end if;
  if v_code = '' then
    return query select -1, 'Error! Configuration code is required.'::text, ''::text;
    return;
  end if;
  -- Who the support and privileged users are (the support staff by the
  -- prefix of their IDs too) is set by the installation only.
  if v_code in ('SUPPORT USER ID', 'SUPPORT USER PREFIX', 'PRIVILEGED USER ID', 'USER DEFINE USER ID') then
    return query select -1, 'Error! This setting is changed only by the installation.'::text, v_code;
    return;
  end if;
  -- A numeric setting takes a plain number (a point for decimals) in its
  -- range: text or a number out of range would turn what reads it off
  -- without a word (a lock-out after "-5" failed sign-ons).
  select * into v_range from system_config_range r where r.cfg_code = v_code;
  if found then
    if trim(coalesce(p_cfg_value, '')) !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$'
       or trim(p_cfg_value)::numeric not between v_range.min_value and v_range.max_value
       or (v_range.whole and trim(p_cfg_value)::numeric <> trunc(trim(p_cfg_value)::numeric)) then
      return query select -1,
        format('Error! %s takes a %s from %s to %s.', v_code, case when v_range.whole then 'whole number' else 'number' end,
               v_range.min_value, v_range.max_value),
        coalesce(p_cfg_value, '');
      return;
    end if;
    v_value := trim(p_cfg_value)::numeric::text;
  end if;
  insert into system_config as c (cfg_code, cfg_value, description)
  values (v_code, v_value, p_description)
  on conflict (cfg_code) do update
    set cfg_value = excluded.cfg_value,
        description = coalesce(excluded.description, c.description),
        updated_by = acting_user(),
        updated_at = now();
  return query select 0, 'Configuration updated.'::text, v_code;
end $$;
