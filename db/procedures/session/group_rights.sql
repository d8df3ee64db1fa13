-- The rights a user group gives its members: menu options, tasks with
-- priorities, storage zones, customers per client, list kinds (brands, product
-- groups...) and field access rules per screen.

-- Menu rights: every option of the product with the group's flag. The sixth
-- column is the screen's change marker and is always blank here.
create or replace function get_group_access(p_group text, p_user_id text default null)
returns table("Access" text, "Menu Option" text, "Description" text, "Menu" text, "Product" text, "Chg" text)
language sql stable as $$
  select coalesce(r.grant_flag, 'N')::text, o.option_name, o.description, coalesce(p.description, ''),
         o.product_code, ''::text
    from menu_option o
    left join menu_option p on p.product_code = o.product_code and p.option_name = o.parent_name
    left join user_group_menu r on r.groupid = upper(trim(p_group)) and r.product_code = o.product_code
                               and r.option_name = o.option_name
   where not o.is_menu
   order by o.product_code, p.seq nulls first, o.seq, o.option_name
$$;

create or replace function update_group_access(p_group text, p_option text, p_flag text, p_by_user text,
                                               p_product_code text default 'WMS')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group   text := upper(trim(coalesce(p_group, '')));
  v_product text := session_product(p_product_code);
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if not exists (select 1 from menu_option o where o.product_code = v_product and o.option_name = trim(p_option)
                 and not o.is_menu) then
    return query select -1, 'Error! Unknown menu option.'::text, coalesce(p_option, '');
    return;
  end if;
  insert into user_group_menu as m (groupid, product_code, option_name, grant_flag, updated_by)
  values (v_group, v_product, trim(p_option), case when p_flag = 'Y' then 'Y' else 'N' end,
          acting_user(p_by_user))
  on conflict (groupid, product_code, option_name) do update
     set grant_flag = excluded.grant_flag, updated_by = excluded.updated_by, updated_at = now();
  return query select 0, 'Access Granted / Updated.'::text, trim(p_option);
end $$;

create or replace function user_group_tasks_priority_get(p_group text)
returns table("Task" text, "Priority" numeric, task_type text)
language sql stable as $$
  select t.task, t.priority, t.task_type from user_group_tasks_priority t
   where t.groupid = upper(trim(p_group)) order by t.priority, t.task
$$;

create or replace function user_group_tasks_priority_update(p_group text, p_task text, p_task_type text,
                                                            p_priority numeric, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if coalesce(p_priority, 0) <= 0 or coalesce(trim(p_task_type), '') = '' then
    return query select -1, 'Error! Invalid task or priority.'::text, coalesce(p_task, '');
    return;
  end if;
  insert into user_group_tasks_priority as t (groupid, task, task_type, priority, updated_by)
  values (v_group, trim(p_task), upper(trim(p_task_type)), p_priority, acting_user(p_by_user))
  on conflict (groupid, task_type) do update
     set task = excluded.task, priority = excluded.priority, updated_by = excluded.updated_by, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

-- Every storage zone with the group's flag, and granted zones the layout no longer keeps.
create or replace function user_group_zone_access_get(p_group text)
returns table("Access" text, "Warehouse" text, "Zone" text, "Description" text, "Chg" text)
language sql stable as $$
  select case when a.groupid is null then 'N' else 'Y' end, coalesce(z.warehouse, a.warehouse),
         coalesce(z.zone, a.zone), coalesce(z.description, ''), ''::text
    from (select * from zone where status = 'ACTIVE') z
    full join (select * from user_group_access where groupid = upper(trim(p_group)) and access_type = 'S') a
      on a.warehouse = z.warehouse and a.zone = z.zone
   order by 2, 3
$$;

create or replace function user_group_access_update(p_group text, p_warehouse text, p_zone text,
                                                    p_access_type text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if coalesce(trim(p_warehouse), '') = '' or coalesce(trim(p_zone), '') = '' then
    return query select -1, 'Error! Warehouse and zone are required.'::text, ''::text;
    return;
  end if;
  -- a zone of the warehouse, said before the hold would keep a code naming
  -- none as typed
  if not exists (select 1 from zone z where z.warehouse = trim(p_warehouse) and z.zone = upper(trim(p_zone))) then
    return query select -1, format('Error! Zone %s does not exist.', upper(trim(p_zone))), trim(p_warehouse);
    return;
  end if;
  insert into user_group_access (groupid, warehouse, zone, access_type, updated_by)
  values (v_group, trim(p_warehouse), upper(trim(p_zone)), coalesce(nullif(upper(trim(p_access_type)), ''), 'S'),
          acting_user(p_by_user))
  on conflict do nothing;
  return query select 0, ''::text, ''::text;
end $$;

-- Per client, how many of its customers the group may pick for.
-- (The customer rights of a group are administered per client: an
-- administrator sees and grants those of the clients he may work on himself,
-- and the rows of a client that no longer exists.)
create or replace function client_customer_access_count_get(p_group text)
returns table("Client" text, "Customers" bigint)
language sql stable as $$
  select c.client, (select count(*) from user_group_customer g
                     where g.groupid = upper(trim(p_group)) and g.client_code = c.client and g.grant_flag = 'Y')
    from client_master c where c.status = 'ACTIVE' and c.client in (select ac from acting_clients() ac)
  union
  select g.client_code, count(*) filter (where g.grant_flag = 'Y')
    from user_group_customer g
   where g.groupid = upper(trim(p_group))
     and not exists (select 1 from client_master c where c.client = g.client_code and c.status = 'ACTIVE')
     and (g.client_code in (select ac from acting_clients() ac)
          or not exists (select 1 from client_master c where c.client = g.client_code))
   group by g.client_code
   order by 1
$$;

-- The customers of a client with the group's flag.
create or replace function user_group_client_customer_get(p_group text, p_client text)
returns table("Access" text, "Client" text, "Customer" text, "Description" text, "Chg" text)
language sql stable as $$
  select coalesce(g.grant_flag, 'N'), coalesce(c.client, g.client_code), coalesce(c.customer, g.customer_code),
         coalesce(c.customer_name, ''), ''::text
    from (select * from customer_master where client = trim(p_client)) c
    full join (select * from user_group_customer where groupid = upper(trim(p_group)) and client_code = trim(p_client)) g
      on g.customer_code = c.customer
   where (select client_code_refusal(trim(p_client))) is null
   order by 3
$$;

create or replace function user_group_client_customer_update(p_group text, p_flag text, p_client text,
                                                             p_customer text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, cust_count bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
  v_refuse text := session_may_change_group(v_group, p_by_user);
begin
  if v_refuse is null and (coalesce(trim(p_client), '') = '' or coalesce(trim(p_customer), '') = '') then
    v_refuse := 'Error! Client and customer are required.';
  end if;
  if v_refuse is null then
    v_refuse := client_code_refusal(trim(p_client));
  end if;
  if v_refuse is null then
    insert into user_group_customer as c (groupid, client_code, customer_code, grant_flag, updated_by)
    values (v_group, trim(p_client), trim(p_customer), coalesce(p_flag, 'N'), acting_user(p_by_user))
    on conflict (groupid, client_code, customer_code) do update
       set grant_flag = excluded.grant_flag, updated_by = excluded.updated_by, updated_at = now();
  end if;
  return query
  select case when v_refuse is null then 0 else -1 end, coalesce(v_refuse, ''), ''::text,
         (select count(*) from user_group_customer c
           where c.groupid = v_group and c.client_code = trim(p_client) and c.grant_flag = 'Y');
end $$;

-- The codes of an access kind with the group's flag: the clients for "CLIENT",
-- the warehouses for "WAREHOUSE", else the code list (parameter group) of
-- that name, for "BRAND" and "PRODUCT GROUP" with the codes the items carry;
-- codes granted earlier and no longer listed stay visible, so that the
-- rights screen can still revoke them. Param_Code is the code when the group may use it (granted, or the
-- group never limited in the kind) and empty otherwise; the department boxes
-- list those codes.
create or replace function user_group_access_control_get(p_group text, p_access_kind text)
returns table("Access" text, "Code" text, "Description" text, "Updated By" text, "Updated" text, "Param_Code" text)
language sql stable as $$
  with kind as (select upper(trim(p_access_kind)) as k),
  codes as (
    select c.client as code, c.client_name as description from client_master c, kind
     where kind.k = 'CLIENT' and c.status = 'ACTIVE'
    union all
    select w.warehouse, w.description from warehouse w, kind
     where kind.k = 'WAREHOUSE' and w.status = 'ACTIVE'
    union all
    select p.param_code, p.param_desc from parameter p, kind
     where kind.k not in ('CLIENT', 'WAREHOUSE') and p.param_group = kind.k and p.active_flag = 'Y'
    union
    select distinct case kind.k when 'BRAND' then m.brand else m.product_group end, ''::text
      from product_master m, kind
     where kind.k in ('BRAND', 'PRODUCT GROUP')
       and trim(coalesce(case kind.k when 'BRAND' then m.brand else m.product_group end, '')) <> ''
       and not exists (select 1 from parameter p where p.param_group = kind.k and p.active_flag = 'Y'
                          and p.param_code = case kind.k when 'BRAND' then m.brand else m.product_group end)
  ), rights as (
    select a.* from user_group_access_control a, kind
     where a.groupid = upper(trim(p_group)) and a.access_kind = kind.k
  ), listed as (
    select coalesce(r.grant_flag, 'N') as grant_flag, coalesce(c.code, r.code) as code,
           coalesce(c.description, '') as description, coalesce(r.updated_by, '') as updated_by, r.updated_at
      from codes c full join rights r on r.code = c.code
  )
  select l.grant_flag, l.code, l.description, l.updated_by, to_char(l.updated_at, 'YYYY-MM-DD'),
         case when l.grant_flag = 'Y' or not group_access_limited(upper(trim(p_group)), (select k from kind))
              then l.code end
    from listed l
   order by 2
$$;

-- Whether the group is limited in an access kind: "Y" when it works only
-- with the codes granted (none while none is), "N" when it was never limited
-- (or its limit was lifted) and works with every code; the group screen
-- shows which. Customers are limited per client: with a client given, for
-- that client's customers (no row for a client the acting user may not work
-- on); without, "Y" when limited for any client.
create or replace function user_group_access_limit_get(p_group text, p_access_kind text, p_client text default null)
returns table(limited text)
language sql stable as $$
  select case when case when upper(trim(p_access_kind)) = 'CUSTOMER' and clean_key(p_client) is not null
                        then group_customer_limited(upper(trim(p_group)), clean_key(p_client))
                        else group_access_limited(upper(trim(p_group)), upper(trim(p_access_kind))) end
              then 'Y' else 'N' end
   where clean_key(p_client) is null or (select client_code_refusal(clean_key(p_client))) is null
$$;

-- Lifts a group's limit in an access kind, so that its members work again
-- with every code of the kind ("Not limited"): every code of the kind is
-- taken back (the list then shows none ticked) and the mark of the limit
-- removed. Storage zones: the group's zone rights; customers: those of one
-- client (p_client), whose customers the group then picks for, all of them.
-- Only a user whose own group is not limited in the kind may lift it (a
-- user limited to clients cannot open his group to every client), and for
-- customers only one who may work on the client. Recorded in the
-- application log (type "ACCESS").
create or replace function user_group_access_limit_lift(p_group text, p_access_kind text, p_client text,
                                                        p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
  v_kind   text := upper(trim(coalesce(p_access_kind, '')));
  v_client text := clean_key(p_client);
  v_own    text;
  v_taken  bigint;
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if v_kind = '' or v_kind in ('MENU', 'TASK', 'FIELD ACCESS') then
    return query select -1, 'Error! Access kind is required.'::text, coalesce(p_access_kind, '');
    return;
  end if;
  if v_kind = 'CUSTOMER' and v_client is null then
    return query select -1, 'Error! Please specify the client.'::text, ''::text;
    return;
  end if;
  v_own := (select s.user_group from acting_client_scope() s);
  if v_kind = 'CUSTOMER' then
    return query select * from refusal_row(client_code_refusal(v_client));
    if found then
      return;
    end if;
  elsif v_own is null or group_access_limited(v_own, v_kind) then
    return query select -1, ('Error! Only a user whose group is not limited in ' || lower(v_kind)
                             || ' may lift that limit.')::text, ''::text;
    return;
  end if;
  -- One administrator at a time changes a group's limits.
  perform 1 from user_group g where g.groupid = v_group for update;
  if v_kind = 'CUSTOMER' then
    update user_group_customer c set grant_flag = 'N', updated_by = acting_user(), updated_at = now()
     where c.groupid = v_group and c.client_code = v_client and c.grant_flag <> 'N';
    get diagnostics v_taken = row_count;
    delete from user_group_customer_limit m where m.groupid = v_group and m.client_code = v_client;
  elsif v_kind = 'STORAGE ZONE' then
    delete from user_group_access z where z.groupid = v_group and z.access_type = 'S';
    get diagnostics v_taken = row_count;
  else
    update user_group_access_control a set grant_flag = 'N', updated_by = acting_user(), updated_at = now()
     where a.groupid = v_group and a.access_kind = v_kind and a.grant_flag <> 'N';
    get diagnostics v_taken = row_count;
  end if;
  delete from user_group_access_limit l where l.groupid = v_group and l.access_kind = v_kind;
  perform ins_application_log('ACCESS', v_taken, 'user_group_access_limit_lift',
                              format('User group %s: %s limit lifted%s; %s taken back.',
                                     v_group, lower(v_kind),
                                     case when v_kind = 'CUSTOMER' then ' for client ' || v_client else '' end,
                                     count_text(v_taken, 'granted code')));
  return query select 0, ('Not limited: ' || lower(v_kind)
                          || case when v_kind = 'CUSTOMER' then ' of client ' || v_client else '' end || '.')::text,
                      v_group;
end $$;

create or replace function user_group_access_control_update(p_group text, p_access_kind text, p_code text,
                                                            p_flag text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if coalesce(trim(p_access_kind), '') = '' or coalesce(trim(p_code), '') = '' then
    return query select -1, 'Error! Access kind and code are required.'::text, ''::text;
    return;
  end if;
  insert into user_group_access_control as a (groupid, access_kind, code, grant_flag, updated_by)
  values (v_group, upper(trim(p_access_kind)), trim(p_code), coalesce(p_flag, 'N'), acting_user(p_by_user))
  on conflict (groupid, access_kind, code) do update
     set grant_flag = excluded.grant_flag, updated_by = excluded.updated_by, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

-- Screens that can carry field access rules.
create or replace function user_group_field_control_get()
returns table(form_name text)
language sql stable as $$
  select f.form_name from form_control f
  union
  select r.form_name from user_group_field_access r
  order by 1
$$;

-- The rules of one screen for a group: every known control with its flag
-- ("Y" when no rule), and rules written for controls typed by name.
create or replace function user_group_field_access_control_get(p_group text, p_form_name text)
returns table(enable text, vb_control text, caption text)
language sql stable as $$
  select coalesce(r.enable, 'Y'), coalesce(f.control_name, r.control_name), coalesce(f.caption, '')
    from (select * from form_control where form_name = trim(p_form_name)) f
    full join (select * from user_group_field_access
                where groupid = upper(trim(p_group)) and form_name = trim(p_form_name)) r
      on r.control_name = f.control_name
   order by 2
$$;

create or replace function user_group_field_access_control_update(p_by_user text, p_group text, p_form_name text,
                                                                  p_control text, p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_change_group(v_group, p_by_user));
  if found then
    return;
  end if;
  if coalesce(trim(p_form_name), '') = '' or coalesce(trim(p_control), '') = '' then
    return query select -1, 'Error! Screen and control are required.'::text, ''::text;
    return;
  end if;
  insert into user_group_field_access as r (groupid, form_name, control_name, enable, updated_by)
  values (v_group, trim(p_form_name), trim(p_control), coalesce(p_flag, 'N'), acting_user(p_by_user))
  on conflict (groupid, form_name, control_name) do update
     set enable = excluded.enable, updated_by = excluded.updated_by, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;
