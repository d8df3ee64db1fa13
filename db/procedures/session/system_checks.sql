-- Checks run after a sign-on, and the pages of the configuration screen.

-- The database's size against the configured limit ("DATABASE SIZE LIMIT MB";
-- 0 or blank: no limit). A negative status when 90 % of it is used.
create or replace function sql_database_vs_diskspace_check()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, database_mb numeric, limit_mb numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_size  numeric := round(pg_database_size(current_database()) / 1048576.0, 1);
  v_limit numeric := session_config_int('DATABASE SIZE LIMIT MB', 0);
begin
  if v_limit > 0 and v_size >= v_limit * 0.9 then
    return query select -1, 'Warning! The database is running out of space.'::text,
                        format('%s MB used of %s MB.', v_size, v_limit), v_size, v_limit;
  else
    return query select 0, ''::text, format('%s MB used.', v_size), v_size, v_limit;
  end if;
end $$;

-- The version of the database, compared with the program's at sign-on.
create or replace function database_version_get()
returns table(database_version text, schema_version text)
language sql stable as $$
  select session_config_text('CURRENT_WMS_VERSION', ''),
         (select max(m.version) from schema_migration m)
$$;

-- The pages of the configuration screen: its own pages, then the parameter
-- groups (a group whose codes are parameter types) not listed among them.
create or replace function config_system_group_get()
returns table(page_code text, page_title text)
language sql stable as $$
  select x.page_code, x.page_title from (
    select p.page_code, p.page_title, 0 as part, p.seq from config_page p
    union all
    select g.param_code, coalesce(nullif(g.param_desc, ''), g.param_code), 1, g.seq_no
      from parameter g
     where g.param_group = 'CONFIG_PAGE' and g.active_flag = 'Y'
       and not exists (select 1 from config_page c where c.page_code = g.param_code)
  ) x
  order by x.part, x.seq, x.page_code
$$;

create or replace function system_config_grouping_get(p_option text default 'USER')
returns table("grouping" text)
language sql stable as $$
  select distinct coalesce(nullif(c.cfg_group, ''), 'GENERAL') from system_config c order by 1
$$;

-- The keys of one group ("ALL" is sent as NULL): key, description, value, type.
create or replace function system_config_by_group_get(p_grid_key text, p_option text, p_group text)
returns table("Group" text, "Code" text, "Description" text, "Value" text, "Type" text)
language sql stable as $$
  select coalesce(nullif(c.cfg_group, ''), 'GENERAL'), c.cfg_code, c.description, c.cfg_value,
         coalesce(nullif(c.value_type, ''), 'TEXT')
    from system_config c
   where p_group is null or upper(trim(p_group)) in ('', 'ALL')
      or coalesce(nullif(c.cfg_group, ''), 'GENERAL') = upper(trim(p_group))
   order by c.cfg_code
$$;
