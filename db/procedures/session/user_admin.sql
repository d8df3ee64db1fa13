-- The user administration calls besides profiles and groups: the group
-- Save's rewrite of zones and tasks, and the reads of users by other screens.

-- The group Save's zone rewrite: removes the group's storage-zone rights
-- (type "S") only; other access types of the table stay.
create or replace function user_group_zone_access_clear(p_group text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, null), v_group);
  if found then
    return;
  end if;
  delete from user_group_access a where a.groupid = v_group and a.access_type = 'S';
  return query select 0, ''::text, ''::text;
end $$;

-- The group Save's task rewrite: removes the group's task rows.
create or replace function user_group_tasks_priority_clear(p_group text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, null), v_group);
  if found then
    return;
  end if;
  delete from user_group_tasks_priority t where t.groupid = v_group;
  return query select 0, ''::text, ''::text;
end $$;

-- Operators who may be given a task in the warehouse: active, enabled users
-- whose group works there (its default warehouse or a zone of it); with a
-- task type, only groups that work that task.
create or replace function get_task_operator(p_warehouse text, p_client text default null, p_code text default null,
                                             p_flag text default null, p_user_group text default null)
returns table("UserID" text, "UserName" text)
language sql stable as $$
  select u.user_id, u.user_name
    from user_profile u join user_group g on g.groupid = u.user_group
   where u.user_active = 'Y' and u.disable_flag <> 'Y'
     and (coalesce(trim(p_warehouse), '') = ''
          or coalesce(nullif(u.warehouse, ''), g.warehouse) = trim(p_warehouse)
          or exists (select 1 from user_group_access a where a.groupid = g.groupid and a.access_type = 'S'
                        and a.warehouse = trim(p_warehouse)))
     and (coalesce(trim(p_code), '') = ''
          or exists (select 1 from user_group_tasks_priority t where t.groupid = g.groupid
                        and t.task_type = upper(trim(p_code))))
   order by u.user_id
$$;

-- The warehouses a user may see: those of the group's zone rights and the
-- user's own (default) warehouse; every active warehouse when the group was
-- never limited to zones (one whose every zone was taken back sees its own
-- warehouse only); of those, only the warehouses the group is not limited
-- out of (access kind "WAREHOUSE", acting_warehouses). The default warehouse
-- is where the screens start, never the only one offered.
create or replace function get_user_warehouse(p_user_id text)
returns table("Warehouse" text, "Description" text)
language sql stable as $$
  with me as (
    select u.user_group, coalesce(nullif(u.warehouse, ''), g.warehouse) as own
      from user_profile u left join user_group g on g.groupid = u.user_group
     where u.user_id = acting_user(p_user_id)
  ), zoned as (
    select a.warehouse from user_group_access a join me on a.groupid = me.user_group
     where a.access_type = 'S' and a.warehouse is not null
  )
  select w.warehouse, w.description from warehouse w
   where w.status = 'ACTIVE' and w.facility_type = 'WAREHOUSE'
     and exists (select 1 from me) and w.warehouse in (select aw from acting_warehouses() aw)
     and (not (select group_access_limited(me.user_group, 'STORAGE ZONE') from me)
          or w.warehouse in (select warehouse from zoned)
          or w.warehouse in (select own from me))
   order by w.warehouse
$$;

-- How many users are signed on now.
create or replace function user_login_count_get()
returns table("User_Count" numeric)
language sql stable as $$
  select count(distinct s.user_id)::numeric from user_session s where s.ended_at is null
$$;

-- The controls of one registered screen, as the program lists them when a
-- group administrator opens the field rules ("name<TAB>caption" per line):
-- kept in form_control so that rules can name them. Group administrators only.
create or replace function form_control_register(p_form_name text, p_controls text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_form text := trim(coalesce(p_form_name, ''));
begin
  return query select * from acting_right_refused('mnuAdminGroup');
  if found then
    return;
  end if;
  if v_form !~ '^[A-Za-z_][A-Za-z0-9_]{0,63}$' then
    return query select -1, 'Error! Invalid screen name.'::text, v_form;
    return;
  end if;
  with incoming as (
    select distinct on (split_part(l, E'\t', 1)) split_part(l, E'\t', 1) as control_name,
           left(nullif(split_part(l, E'\t', 2), ''), 200) as caption
      from unnest(string_to_array(coalesce(p_controls, ''), E'\n')) l
     where split_part(l, E'\t', 1) ~ '^[A-Za-z_][A-Za-z0-9_]{0,63}$'
  ), gone as (
    delete from form_control f where f.form_name = v_form
       and f.control_name not in (select i.control_name from incoming i)
  )
  insert into form_control as f (form_name, control_name, caption)
  select v_form, i.control_name, i.caption from incoming i
  on conflict (form_name, control_name) do update set caption = excluded.caption
   where f.caption is distinct from excluded.caption;
  return query select 0, ''::text, v_form;
end $$;

-- The user profile screen's employee data: the contact and job fields of the
-- employee linked to the user; the employee's other data stay as they are.
-- Answers 1 (nothing done) for a user linked to no employee.
create or replace function user_employee_contact_update(p_user_id text, p_name text, p_phone_office text,
                                                        p_phone_mobile text, p_fax text, p_email text,
                                                        p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
begin
  return query select * from refusal_row(session_may_manage(acting_user(p_by_user), v_user), v_user);
  if found then
    return;
  end if;
  if nullif(trim(p_email), '') is not null and trim(p_email) !~ '^[^@[:space:]]+@[^@[:space:]]+$' then
    return query select -1, 'Error! Invalid e-mail address.'::text, p_email;
    return;
  end if;
  update employee e
     set employee_name = coalesce(nullif(trim(p_name), ''), e.employee_name),
         phone_office = nullif(trim(p_phone_office), ''), phone_mobile = nullif(trim(p_phone_mobile), ''),
         fax = nullif(trim(p_fax), ''), email = nullif(trim(p_email), ''),
         updated_by = acting_user(p_by_user), updated_at = now()
    from user_profile u
   where u.user_id = v_user and e.company_code = u.employee_company and e.employee_code = u.employee_code;
  if not found then
    return query select 1, 'No employee is linked to the user.'::text, v_user;
  else
    return query select 0, 'Employee data updated.'::text, v_user;
  end if;
end $$;

create or replace function user_employee_job_update(p_user_id text, p_job_title text, p_department text,
                                                    p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
begin
  return query select * from refusal_row(session_may_manage(acting_user(p_by_user), v_user), v_user);
  if found then
    return;
  end if;
  -- The job title and department are codes of their lists; what the
  -- employee holds passes.
  return query select r.* from (select 1) one
    left join (select e.job_title, e.department from employee e join user_profile u
                 on e.company_code = u.employee_company and e.employee_code = u.employee_code
                where u.user_id = v_user) e on true,
    lateral refusal_row(parameter_code_refusal('Job Title', 'JOB_TITLE', p_job_title, e.job_title,
                                               'Department', 'DEPARTMENT', p_department, e.department), v_user) r;
  if found then
    return;
  end if;
  update employee e
     set job_title = clean_key(p_job_title), department = clean_key(p_department),
         updated_by = acting_user(p_by_user), updated_at = now()
    from user_profile u
   where u.user_id = v_user and e.company_code = u.employee_company and e.employee_code = u.employee_code;
  if not found then
    return query select 1, 'No employee is linked to the user.'::text, v_user;
  else
    return query select 0, 'Employee job data updated.'::text, v_user;
  end if;
end $$;
