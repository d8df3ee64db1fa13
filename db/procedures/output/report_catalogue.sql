-- The report catalogue: what the reports menu lists and runs, and what the
-- catalogue set-up screen maintains. Reports of the type "SYSTEM REPORTS"
-- also hold the templates other screens find by key (get_menu_report).
-- Rights: the user's group must hold a "REPORT" (or "DADARI") access row to
-- run a report; changing reports other than "SITE REPORTS" needs level 50,
-- and their parameters the support user (configuration "SUPPORT USER ID").

-- The access kind of a report type.
create or replace function report_access_kind(p_report_type text)
returns text
language sql immutable as $$
  select case when p_report_type = 'DADARI REPORTS' then 'DADARI' else 'REPORT' end
$$;

-- Whether a user group may run a report.
create or replace function report_access_allowed(p_group text, p_report_type text, p_report_name text)
returns boolean
language plpgsql stable as $$
begin
  return exists (select 1 from user_group_access_control a
                  where a.groupid = upper(trim(coalesce(p_group, '')))
                    and a.access_kind = report_access_kind(p_report_type)
                    and a.code = p_report_name
                    and a.grant_flag = 'Y');
end $$;

create or replace function report_user_group(p_user text)
returns text
language plpgsql stable as $$
declare
  v_group text;
begin
  select u.user_group into v_group from user_profile u where u.user_id = acting_user(p_user);
  return v_group;
end $$;

-- Why the user may not change reports of this type; null when allowed.
create or replace function report_change_refused(p_user text, p_report_type text, p_parameters boolean)
returns text
language plpgsql stable as $$
declare
  v_user text := acting_user(p_user);
begin
  if v_user = '' or not exists (select 1 from user_profile u where u.user_id = v_user) then
    return 'Error! User not found.';
  end if;
  if p_report_type = 'SITE REPORTS' then
    return null;
  end if;
  if p_parameters then
    if v_user <> upper(session_config_text('SUPPORT USER ID', 'HOBKERZ4')) then
      return 'Error! Parameters of this report type are maintained by the vendor.';
    end if;
    return null;
  end if;
  if session_user_level(v_user) < 50 then
    return 'Error! Your access level does not allow changes to this report type.';
  end if;
  return null;
end $$;

-- The report groups a user group may run reports of.
create or replace function system_report_group_get(p_group text)
returns table("Report Group" text, "Reports" bigint)
language plpgsql stable as $$
begin
  return query
    select coalesce(nullif(trim(m.report_group), ''), 'OTHERS'), count(*)
      from report_master m
     where report_access_allowed(p_group, m.report_type, m.report_name)
     group by 1
     order by 1;
end $$;

-- One read, four forms (every argument text, as the screens send them):
--   (user, type, name)                         a report's definition, one row per parameter
--                                              (one row without parameter fields when it has none);
--                                              without a type only reports the user may run
--   (user, type, '', '', 'REPORTMENU')         the reports of a type, for the set-up list
--   (user, '', '', '', 'REPORTMENU', group)    the reports the user may run in a group
--                                              ("All Reports": every group)
--   (user, type, name, '', 'REPORTPARAM')      the report's parameter rows; with a sequence
--                                              number, that one parameter
-- Lists fill col_1 to col_5 (the grid columns); the definition forms are read by name.
create or replace function system_report_get(p_user text, p_type text default null, p_name text default null,
                                             p_seq text default null, p_mode text default null,
                                             p_group text default null)
returns table(col_1 text, col_2 text, col_3 text, col_4 text, col_5 text,
              report_id integer, report_name text, report_type text, report_group text, template_name text,
              report_description text, dest_printer text,
              param_seq integer, param_code text, param_flag text, param_desc text, param_type text,
              param_tooltip text, fixed_value text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_type  text := nullif(upper(trim(coalesce(p_type, ''))), '');
  v_name  text := nullif(trim(coalesce(p_name, '')), '');
  v_mode  text := upper(trim(coalesce(p_mode, '')));
  v_user_group text := report_user_group(p_user);
  v_seq   integer;
begin
  if v_mode = 'REPORTMENU' then
    if p_group is not null then
      return query
        select (row_number() over (order by m.report_name))::text, m.report_name, m.report_description,
               m.report_group, m.template_name,
               m.report_id, m.report_name, m.report_type, m.report_group, m.template_name, m.report_description,
               m.dest_printer, null::integer, null::text, null::text, null::text, null::text, null::text, null::text
          from report_master m
         where (v_type is null or m.report_type = v_type)
           and (upper(trim(p_group)) = 'ALL REPORTS'
                or coalesce(nullif(trim(m.report_group), ''), 'OTHERS') = trim(p_group))
           and report_access_allowed(v_user_group, m.report_type, m.report_name)
         order by m.report_name;
    else
      return query
        select (row_number() over (order by m.report_name))::text, m.report_name, m.report_description,
               m.report_group, m.template_name,
               m.report_id, m.report_name, m.report_type, m.report_group, m.template_name, m.report_description,
               m.dest_printer, null::integer, null::text, null::text, null::text, null::text, null::text, null::text
          from report_master m
         where m.report_type = v_type
         order by m.report_name;
    end if;
    return;
  end if;

  if v_mode = 'REPORTPARAM' then
    if trim(coalesce(p_seq, '')) ~ '^[0-9]{1,9}$' then
      v_seq := trim(p_seq)::integer;
    end if;
    return query
      select d.param_seq::text, d.param_code, d.param_flag, d.fixed_value, c.param_desc,
             m.report_id, m.report_name, m.report_type, m.report_group, m.template_name, m.report_description,
             m.dest_printer, d.param_seq, d.param_code, d.param_flag, c.param_desc, c.param_type, c.param_tooltip,
             d.fixed_value
        from report_master m
        join report_detail d on d.report_id = m.report_id
        left join report_parameter_code c on c.param_code = d.param_code
       where m.report_name = v_name
         and (v_type is null or m.report_type = v_type)
         and (v_seq is null or d.param_seq = v_seq)
         and (trim(coalesce(p_seq, '')) = '' or v_seq is not null)
       order by d.param_seq;
    return;
  end if;

  return query
    select d.param_seq::text, d.param_code, d.param_flag, d.fixed_value, c.param_desc,
           m.report_id, m.report_name, m.report_type, m.report_group, m.template_name, m.report_description,
           m.dest_printer, d.param_seq, d.param_code, d.param_flag, c.param_desc,
           coalesce(c.param_type, ''), c.param_tooltip, d.fixed_value
      from report_master m
      left join report_detail d on d.report_id = m.report_id
      left join report_parameter_code c on c.param_code = d.param_code
     where m.report_name = v_name
       and (case when v_type is null then report_access_allowed(v_user_group, m.report_type, m.report_name)
                 else m.report_type = v_type end)
     order by d.param_seq nulls first;
end $$;

-- The template of a report of a type ("SYSTEM REPORTS" keys for documents).
create or replace function get_menu_report(p_type text, p_name text)
returns table(template_name text, report_name text, dest_printer text)
language sql stable as $$
  select m.template_name, m.report_name, m.dest_printer
    from report_master m
   where m.report_type = upper(trim(coalesce(p_type, '')))
     and m.report_name = trim(coalesce(p_name, ''))
$$;

create or replace function get_report_access(p_type text, p_report text)
returns table("User_Group" text)
language plpgsql stable as $$
begin
  return query
    select a.groupid
      from user_group_access_control a
     where a.access_kind = report_access_kind(upper(trim(coalesce(p_type, ''))))
       and a.code = trim(coalesce(p_report, ''))
       and a.grant_flag = 'Y'
     order by a.groupid;
end $$;

create or replace function system_report_parameter_get()
returns table(param_code text, param_desc text, param_type text)
language sql stable as $$
  select c.param_code, c.param_desc, c.param_type from report_parameter_code c order by c.param_code
$$;

-- Saves a report's definition: a new report without an ID, or the report
-- with that ID (only the support user gives a new report an ID of its own).
create or replace function system_report_master_update(p_user text, p_report_id text, p_type text, p_name text,
                                                       p_group text, p_template text, p_printer text,
                                                       p_description text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, report_id integer)
language plpgsql as $$
#variable_conflict use_column
declare
  v_type     text := upper(trim(coalesce(p_type, '')));
  v_name     text := trim(coalesce(p_name, ''));
  v_template text := trim(coalesce(p_template, ''));
  v_id       integer;
  v_existing report_master%rowtype;
  v_refuse   text;
begin
  if v_type not in ('SITE REPORTS', 'VANTREL REPORTS', 'DADARI REPORTS', 'SYSTEM REPORTS') then
    return query select -1, 'Error! Unknown report type.'::text, coalesce(p_type, ''), null::integer;
    return;
  end if;
  v_refuse := report_change_refused(p_user, v_type, false);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer;
    return;
  end if;
  if v_name = '' or char_length(v_name) > 50 then
    return query select -1, 'Error! Report Name is required (at most 50 characters).'::text, ''::text, null::integer;
    return;
  end if;
  if upper(v_template) not like '%.RPT' or char_length(v_template) > 255 then
    return query select -1, 'Report Template invalid.'::text, v_template, null::integer;
    return;
  end if;
  if char_length(coalesce(p_description, '')) > 255 then
    return query select -1, 'Error! Description is limited to 255 characters.'::text, ''::text, null::integer;
    return;
  end if;

  if trim(coalesce(p_report_id, '')) <> '' then
    if trim(p_report_id) !~ '^[0-9]{1,9}$' then
      return query select -1, 'Error! Invalid Report ID.'::text, p_report_id, null::integer;
      return;
    end if;
    v_id := trim(p_report_id)::integer;
    select * into v_existing from report_master m where m.report_id = v_id for update;
    if not found and acting_user(p_user) <> upper(session_config_text('SUPPORT USER ID', 'HOBKERZ4')) then
      return query select -1, 'Error! Report ID not found.'::text, p_report_id, null::integer;
      return;
    end if;
  else
    select * into v_existing from report_master m where m.report_name = v_name for update;
    v_id := v_existing.report_id;
  end if;

  if v_existing.report_id is not null and v_existing.report_type <> v_type then
    return query select -1, 'Error! The report belongs to another report type.'::text, v_existing.report_type,
                        v_existing.report_id;
    return;
  end if;
  if exists (select 1 from report_master m where m.report_name = v_name and m.report_id is distinct from v_id) then
    return query select -1, 'Error! Report Name already used.'::text, v_name, v_existing.report_id;
    return;
  end if;

  if v_existing.report_id is null then
    -- Another user may have added the report since the checks above.
    begin
    if v_id is null then
      insert into report_master as m (report_type, report_name, report_group, template_name, dest_printer,
                                      report_description)
      values (v_type, v_name, nullif(trim(coalesce(p_group, '')), ''), v_template,
              nullif(trim(coalesce(p_printer, '')), ''), nullif(trim(coalesce(p_description, '')), ''))
      returning m.report_id into v_id;
    else
      insert into report_master (report_id, report_type, report_name, report_group, template_name, dest_printer,
                                 report_description)
      values (v_id, v_type, v_name, nullif(trim(coalesce(p_group, '')), ''), v_template,
              nullif(trim(coalesce(p_printer, '')), ''), nullif(trim(coalesce(p_description, '')), ''));
      -- Later reports are numbered after the one given by hand.
      perform setval(pg_get_serial_sequence('report_master', 'report_id'),
                     (select max(m.report_id) from report_master m));
    end if;
    exception when unique_violation then
      return query select -1, 'Error! Report was added by another user just now.'::text, v_name, null::integer;
      return;
    end;
    return query select 0, 'Report added.'::text, v_name, v_id;
    return;
  end if;
  update report_master m
     set report_name = v_name, report_group = nullif(trim(coalesce(p_group, '')), ''), template_name = v_template,
         dest_printer = nullif(trim(coalesce(p_printer, '')), ''),
         report_description = nullif(trim(coalesce(p_description, '')), ''),
         updated_by = acting_user(p_user), updated_at = now()
   where m.report_id = v_existing.report_id;
  if v_existing.report_name <> v_name then
    update user_group_access_control a set code = v_name
     where a.access_kind = report_access_kind(v_type) and a.code = v_existing.report_name;
  end if;
  return query select 0, 'Report updated.'::text, v_name, v_existing.report_id;
end $$;

create or replace function system_report_master_delete(p_user text, p_report_id text, p_type text, p_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_report report_master%rowtype;
  v_refuse text;
begin
  select * into v_report from report_master m
   where m.report_id::text = trim(coalesce(p_report_id, '')) and m.report_name = trim(coalesce(p_name, ''))
     and m.report_type = upper(trim(coalesce(p_type, '')))
   for update;
  if not found then
    return query select -1, 'Error! Report not found.'::text, coalesce(p_name, '');
    return;
  end if;
  v_refuse := report_change_refused(p_user, v_report.report_type, false);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  delete from user_group_access_control a
   where a.access_kind = report_access_kind(v_report.report_type) and a.code = v_report.report_name;
  delete from report_master m where m.report_id = v_report.report_id;
  return query select 0, 'Report deleted.'::text, v_report.report_name;
end $$;

-- Adds or changes one parameter of a report. Without a sequence number it
-- goes after the last one; a number names an existing parameter or the next
-- free place: nothing is inserted between others.
create or replace function system_report_detail_update(p_user text, p_report_id text, p_code text, p_seq numeric,
                                                       p_fixed_value text, p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_report report_master%rowtype;
  v_code   text := upper(trim(coalesce(p_code, '')));
  v_flag   text := upper(trim(coalesce(p_flag, '')));
  v_last   integer;
  v_seq    integer;
  v_refuse text;
begin
  select * into v_report from report_master m where m.report_id::text = trim(coalesce(p_report_id, '')) for update;
  if not found then
    return query select -1, 'Error! Select a report first.'::text, ''::text;
    return;
  end if;
  v_refuse := report_change_refused(p_user, v_report.report_type, true);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if not exists (select 1 from report_parameter_code c where c.param_code = v_code) then
    return query select -1, 'Error! Unknown parameter code.'::text, coalesce(p_code, '');
    return;
  end if;
  if v_flag not in ('O', 'M', 'F', 'D') then
    return query select -1, 'Error! Flag must be O, M, F or D.'::text, coalesce(p_flag, '');
    return;
  end if;
  select coalesce(max(d.param_seq), 0) into v_last from report_detail d where d.report_id = v_report.report_id;
  v_seq := coalesce(p_seq::integer, v_last + 1);
  if v_seq < 1 or v_seq > v_last + 1 then
    return query select -1, 'Error! Parameters cannot be inserted between others.'::text, v_seq::text;
    return;
  end if;
  if v_seq > 15 then
    return query select -1, 'Error! A report takes at most 15 parameters.'::text, ''::text;
    return;
  end if;
  insert into report_detail as d (report_id, param_seq, param_code, param_flag, fixed_value, updated_by)
  values (v_report.report_id, v_seq, v_code, v_flag,
          case when v_flag = 'F' then nullif(p_fixed_value, '') end, acting_user(p_user))
  on conflict (report_id, param_seq) do update
     set param_code = excluded.param_code, param_flag = excluded.param_flag, fixed_value = excluded.fixed_value,
         updated_by = excluded.updated_by, updated_at = now();
  return query select 0, 'Parameter saved.'::text, v_code || ' (' || v_seq || ')';
end $$;

-- Deletes a parameter and every parameter after it.
create or replace function system_report_detail_delete(p_user text, p_report_id text, p_code text, p_seq text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_report report_master%rowtype;
  v_refuse text;
  v_count  integer;
begin
  select * into v_report from report_master m where m.report_id::text = trim(coalesce(p_report_id, '')) for update;
  if not found then
    return query select -1, 'Error! Select a report first.'::text, ''::text;
    return;
  end if;
  v_refuse := report_change_refused(p_user, v_report.report_type, true);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if trim(coalesce(p_seq, '')) !~ '^[0-9]{1,9}$'
     or not exists (select 1 from report_detail d where d.report_id = v_report.report_id
                       and d.param_seq = trim(p_seq)::integer
                       and d.param_code = upper(trim(coalesce(p_code, '')))) then
    return query select -1, 'Error! Select the parameter to delete.'::text, ''::text;
    return;
  end if;
  delete from report_detail d where d.report_id = v_report.report_id and d.param_seq >= trim(p_seq)::integer;
  get diagnostics v_count = row_count;
  return query select 0, 'Parameter deleted.'::text, count_text(v_count, 'parameter') || ' removed';
end $$;

-- Takes a report's access rows away before the save writes those of the
-- listed groups again (the screen sends both in one transaction): only the
-- rows of groups the user may manage (level not above the user's); rows of
-- groups above the user stay.
create or replace function delete_report_access(p_report text, p_report_type text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_report report_master%rowtype;
  v_count  integer;
begin
  return query select * from acting_refused(); if found then return; end if;
  select * into v_report from report_master m
   where m.report_name = trim(coalesce(p_report, ''))
     and m.report_type = upper(trim(coalesce(p_report_type, '')))
     for update;
  if not found then
    return query select -1, 'Error! Report not found.'::text, coalesce(p_report, '');
    return;
  end if;
  delete from user_group_access_control a
   where a.access_kind = report_access_kind(v_report.report_type) and a.code = v_report.report_name
     and a.groupid in (select g.groupid from user_group g where g.access_level <= acting_level());
  get diagnostics v_count = row_count;
  return query select 0, 'Report access removed.'::text, count_text(v_count, 'group');
end $$;

-- Replaces who may run a report, in one call: every listed group the user
-- may manage (level not above the user's) gets "Y" when it is among the
-- granted ones, else "N". Rows of other groups stay as they are.
-- Both lists separate group IDs by ";".
create or replace function report_access_update(p_user text, p_access_kind text, p_report text, p_granted text,
                                                p_listed text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_report  report_master%rowtype;
  v_user    text := acting_user(p_user);
  v_level   integer := session_user_level(v_user);
  v_granted text[] := array(select upper(trim(g)) from unnest(string_to_array(coalesce(p_granted, ''), ';')) g
                             where trim(g) <> '');
  v_changed integer := 0;
  v_group   record;
begin
  select * into v_report from report_master m where m.report_name = trim(coalesce(p_report, ''));
  if not found then
    return query select -1, 'Error! Report not found.'::text, coalesce(p_report, '');
    return;
  end if;
  if upper(trim(coalesce(p_access_kind, ''))) <> report_access_kind(v_report.report_type) then
    return query select -1, 'Error! Access type does not match the report type.'::text, coalesce(p_access_kind, '');
    return;
  end if;
  for v_group in
    select g.groupid
      from user_group g
     where g.groupid in (select upper(trim(l)) from unnest(string_to_array(coalesce(p_listed, ''), ';')) l)
       and g.access_level <= v_level
  loop
    insert into user_group_access_control as a (groupid, access_kind, code, grant_flag, updated_by)
    values (v_group.groupid, report_access_kind(v_report.report_type), v_report.report_name,
            case when v_group.groupid = any (v_granted) then 'Y' else 'N' end, v_user)
    on conflict (groupid, access_kind, code) do update
       set grant_flag = excluded.grant_flag, updated_by = excluded.updated_by, updated_at = now();
    v_changed := v_changed + 1;
  end loop;
  return query select 0, 'Report access updated.'::text, count_text(v_changed, 'group');
end $$;
