-- User groups: the record, its members' level, copying and deleting.
-- A user may manage only groups whose level is not above the own level.

-- The group ID comes again last as User_Group, the column the group boxes read.
create or replace function user_group_authorised_get(p_user_id text)
returns table("Group ID" text, "Description" text, "Access Level" integer, "Warehouse" text, "Members" bigint,
              "User_Group" text)
language sql stable as $$
  select g.groupid, g.group_name, g.access_level, g.warehouse,
         (select count(*) from user_profile u where u.user_group = g.groupid), g.groupid
    from user_group g
   where g.access_level <= session_user_level(acting_user(p_user_id))
   order by g.groupid
$$;

create or replace function user_group_get(p_group text)
returns table(groupid text, "Group_Name" text, access_level integer, "Warehouse" text, max_task numeric,
              max_task_load numeric, date_format text, printer_group text)
language sql stable as $$
  select g.groupid, g.group_name, g.access_level, g.warehouse, g.max_task, g.max_task_load, g.date_format,
         g.printer_group
    from user_group g where g.groupid = upper(trim(p_group))
$$;

-- Above 0 when the group exists.
create or replace function user_group_check(p_group text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select case when exists (select 1 from user_group g where g.groupid = upper(trim(p_group))) then 1 else 0 end,
         ''::text, ''::text
$$;

create or replace function ins_user_group(p_group text, p_description text, p_level numeric, p_by_user text,
                                          p_max_task numeric, p_warehouse text, p_printer_group text,
                                          p_max_load numeric, p_date_format text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
  v_acting text := acting_user(p_by_user);
  v_level  integer := coalesce(p_level, 10)::integer;
  v_refuse text;
begin
  return query select * from acting_right_refused('mnuAdminGroup');
  if found then
    return;
  end if;
  if v_group = '' then
    return query select -1, 'Error! Insufficient / Incomplete data provided.'::text, ''::text;
    return;
  end if;
  if coalesce(trim(p_description), '') = '' then
    return query select -1, 'Description must be provided!'::text, ''::text;
    return;
  end if;
  -- The configured privileged user's groups are always saved at 50.
  if v_acting = session_privileged_user() then
    v_level := 50;
  end if;
  if v_level not in (10, 20, 30, 40, 50, 60) then
    return query select -1, 'Error! Invalid access level.'::text, v_level::text;
    return;
  end if;
  if coalesce(trim(p_warehouse), '') = '' then
    return query select -1, 'Please select a valid warehouse'::text, ''::text;
    return;
  end if;
  v_refuse := session_group_refusal(v_group, v_level, p_by_user);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  insert into user_group as g (groupid, group_name, access_level, warehouse, max_task, max_task_load,
                               printer_group, date_format, created_by)
  values (v_group, trim(p_description), v_level, nullif(trim(p_warehouse), ''), p_max_task, p_max_load,
          nullif(trim(p_printer_group), ''), nullif(trim(p_date_format), ''), v_acting)
  on conflict (groupid) do update
     set group_name = excluded.group_name, access_level = excluded.access_level, warehouse = excluded.warehouse,
         max_task = excluded.max_task, max_task_load = excluded.max_task_load,
         printer_group = excluded.printer_group, date_format = excluded.date_format,
         updated_by = v_acting, updated_at = now();
  return query select 0, 'User group saved.'::text, v_group;
end $$;

-- Gives the members the group's level (a group's level change reaches them here).
create or replace function user_group_members_update(p_group text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group text := upper(trim(coalesce(p_group, '')));
  v_count integer;
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user), v_group);
  if found then
    return;
  end if;
  update user_profile u set access_lvl = g.access_level, updated_by = acting_user(p_by_user), updated_at = now()
    from user_group g where g.groupid = v_group and u.user_group = v_group and u.access_lvl <> g.access_level;
  get diagnostics v_count = row_count;
  return query select 0, format('User group %s updated for its members.', v_group), count_text(v_count, 'member') || ' changed';
end $$;

create or replace function delete_access_group(p_group text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
  v_level  integer;
begin
  return query select * from acting_right_refused('mnuAdminGroup');
  if found then
    return;
  end if;
  select g.access_level into v_level from user_group g where g.groupid = v_group;
  if not found then
    return query select -1, 'Error! User group not found.'::text, v_group;
    return;
  end if;
  if session_group_refusal(v_group, null, p_by_user) is not null then
    return query select -1, session_group_refusal(v_group, null, p_by_user), ''::text;
    return;
  end if;
  if exists (select 1 from user_profile u where u.user_group = v_group) then
    return query select -1, 'Error! User group still has members.'::text,
                        'Move its users to another group first.'::text;
    return;
  end if;
  delete from user_group_access a where a.groupid = v_group;
  delete from user_group_tasks_priority t where t.groupid = v_group;
  delete from user_group g where g.groupid = v_group;
  return query select 0, 'User group deleted.'::text, v_group;
end $$;

-- A new group with the rights of another (the group last picked on the screen).
create or replace function user_group_access_control_copy(p_from_group text, p_new_group text,
                                                          p_description text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_from   text := upper(trim(coalesce(p_from_group, '')));
  v_new    text := upper(trim(coalesce(p_new_group, '')));
  v_acting text := acting_user(p_by_user);
  src      user_group%rowtype;
begin
  return query select * from acting_right_refused('mnuAdminGroup');
  if found then
    return;
  end if;
  if v_new = '' then
    return query select -1, 'Error! New user group ID is required.'::text, ''::text;
    return;
  end if;
  if exists (select 1 from user_group g where g.groupid = v_new) then
    return query select 1, 'User group exists already; nothing copied.'::text, v_new;
    return;
  end if;
  select * into src from user_group g where g.groupid = v_from;
  if session_group_refusal(v_new, coalesce(src.access_level, 10), p_by_user) is not null then
    return query select -1, session_group_refusal(v_new, coalesce(src.access_level, 10), p_by_user), ''::text;
    return;
  end if;
  begin
    insert into user_group (groupid, group_name, access_level, warehouse, max_task, max_task_load, date_format,
                            printer_group, created_by)
    values (v_new, coalesce(nullif(trim(p_description), ''), v_new), coalesce(src.access_level, 10), src.warehouse,
            src.max_task, src.max_task_load, src.date_format, src.printer_group, v_acting);
  exception when unique_violation then
    return query select 1, 'User group exists already; nothing copied.'::text, v_new;
    return;
  end;
  if src.groupid is not null then
    insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
    select v_new, m.product_code, m.option_name, m.grant_flag, v_acting from user_group_menu m where m.groupid = v_from;
    insert into user_group_field_access (groupid, form_name, control_name, enable, updated_by)
    select v_new, f.form_name, f.control_name, f.enable, v_acting from user_group_field_access f where f.groupid = v_from;
    insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
    select v_new, a.access_kind, a.code, a.grant_flag, v_acting from user_group_access_control a where a.groupid = v_from;
    insert into user_group_access_limit (groupid, access_kind)
    select v_new, l.access_kind from user_group_access_limit l where l.groupid = v_from
    on conflict do nothing;
    insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by)
    select v_new, c.client_code, c.customer_code, c.grant_flag, v_acting from user_group_customer c where c.groupid = v_from;
    insert into user_group_customer_limit (groupid, client_code)
    select v_new, m.client_code from user_group_customer_limit m where m.groupid = v_from
    on conflict do nothing;
    insert into user_group_access (groupid, warehouse, zone, access_type, updated_by)
    select v_new, z.warehouse, z.zone, z.access_type, v_acting from user_group_access z where z.groupid = v_from;
    insert into user_group_tasks_priority (groupid, task, task_type, priority, updated_by)
    select v_new, t.task, t.task_type, t.priority, v_acting from user_group_tasks_priority t where t.groupid = v_from;
    return query select 0, 'User group created with the rights of ' || v_from || '.', v_new;
  else
    return query select 0, 'User group created.'::text, v_new;
  end if;
end $$;

-- The upgrade of groups stored before a limit was marked (migration 3000,
-- which holds the same function): a group holding a row of an access kind,
-- granted or taken back, was limited in it; one without a row of the kind
-- stays unrestricted. Answers the number of kinds marked.
create or replace function user_group_access_limit_upgrade() returns bigint
language plpgsql as $$
declare
  v_marked bigint;
begin
  insert into user_group_access_limit (groupid, access_kind)
  select distinct a.groupid, a.access_kind
    from user_group_access_control a join user_group g on g.groupid = a.groupid
  on conflict do nothing;
  get diagnostics v_marked = row_count;
  return v_marked;
end $$;
