-- Code lists, parameters and the small lists behind the combo loaders.

-- A parameter group's codes. p_option: "DESC" lists by description, any other
-- option ("Y", "DS") by sequence and code. Without an option and user group
-- the call is a user parameter read: (group, user ID), as the sign-on and the
-- pickers read "LAST_CLIENT_ACCESSED" and "LAST_COMPANY_ACCESSED".
create or replace function parameter_get(p_group text, p_code text default null, p_option text default null,
                                         p_user_group text default null)
returns table(param_code text, param_desc text, param_value text, seq_no integer, default_flag text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if p_option is null and p_user_group is null then
    return query
      select u.param_code, u.param_code, u.param_value, 0, 'N'::text
      from user_parameter u
      where u.param_code = upper(trim(p_group)) and u.user_id = p_code;
    return;
  end if;
  -- The tool box's menu: only the tools the user's group holds (list rights
  -- of kind MISCELL_UTILITY_WMS), answered as row, tool code, title. The
  -- group is the acting user's own; the argument counts only for the
  -- database owner's scripts.
  if upper(trim(p_group)) = 'MISCELL_UTILITY_WMS' and p_user_group is not null then
    return query
      select p.param_code, p.param_code, p.param_desc, p.seq_no, p.default_flag
      from parameter p
      join user_group_access_control a
        on a.access_kind = 'MISCELL_UTILITY_WMS' and a.code = p.param_code and a.grant_flag = 'Y'
       and a.groupid = coalesce((select u.user_group from user_profile u where u.user_id = acting_user()),
                                case when not client_session() then upper(trim(p_user_group)) end)
      where p.param_group = 'MISCELL_UTILITY_WMS' and p.active_flag = 'Y'
        and (p_code is null or p.param_code = p_code)
      order by case when upper(p_option) = 'DESC' then p.param_desc end, p.seq_no, p.param_code;
    return;
  end if;
  return query
    select p.param_code, p.param_desc, p.param_value, p.seq_no, p.default_flag
    from parameter p
    where p.param_group = upper(trim(p_group)) and p.active_flag = 'Y'
      and (p_code is null or p.param_code = p_code)
    order by case when upper(p_option) = 'DESC' then p.param_desc end, p.seq_no, p.param_code;
end $$;

-- The codes of a group as a grid: code, description, value. The group
-- "GRIDCOL" lists the grid keys that have a layout.
create or replace function parameter_get2(p_kind text, p_group text, p_code text default null,
                                          p_mode text default null, p_user_group text default null)
returns table(param_code text, param_desc text, param_value text)
language sql stable as $$
  select x.param_code, x.param_desc, x.param_value from (
    select p.param_code, p.param_desc, p.param_value, p.seq_no
      from parameter p
     where p.param_group = upper(trim(p_group)) and p.active_flag = 'Y'
       and (p_code is null or p.param_code = p_code)
       and upper(trim(p_group)) <> 'GRIDCOL'
    union all
    select distinct g.grid_key, g.grid_key, null::text, 0
      from grid_title g
     where upper(trim(p_group)) = 'GRIDCOL' and (p_code is null or g.grid_key = p_code)
  ) x
  order by case when upper(coalesce(p_mode, 'DS')) = 'DESC' then x.param_desc end, x.seq_no, x.param_code
$$;

-- The general code-list read: all codes of a group, or one code.
drop function if exists get_parameters(text, text);
create or replace function get_parameters(p_group text, p_code text default null)
returns table(param_code text, param_desc text, param_value text, default_flag text, seq_no integer,
              maker text, "Last_Update" timestamptz)
language sql stable as $$
  select p.param_code, p.param_desc, p.param_value, p.default_flag, p.seq_no,
         coalesce(p.updated_by, p.created_by), coalesce(p.updated_at, p.created_at)
  from parameter p
  where p.param_group = upper(trim(p_group)) and p.active_flag = 'Y'
    and (p_code is null or p.param_code = p_code)
  order by p.seq_no, p.param_code
$$;

-- A client's parameters: one code, or all codes of a group. With a second key
-- (a customer) the customer's own row comes first and the client's row stands
-- in for a customer without one. None of a client the acting user may not
-- work on (the defaults kept under "ALL" are read by everyone).
create or replace function client_parameter_tbl_get(p_client text, p_second_key text default null,
                                                    p_group text default null, p_code text default null)
returns table(param_code text, param_desc text, param_value text, default_flag text,
              client text, second_key text, param_group text)
language sql stable as $$
  select distinct on (c.param_group, c.param_code)
         c.param_code, c.param_desc, c.param_value, c.default_flag, c.client, c.second_key, c.param_group
  from client_parameter c
  where c.client = p_client and (select client_code_refusal(clean_key(p_client))) is null
    and c.second_key in ('', coalesce(p_second_key, ''))
    and (p_group is null or c.param_group = upper(trim(p_group)))
    and (p_code is null or c.param_code = p_code)
  order by c.param_group, c.param_code, (c.second_key = '')
$$;

-- Records what the acting user chose last, in the acting user's own
-- settings (the user ID argument is kept for the call's shape only).
create or replace function last_entity_accessed_update(p_entity_key text, p_value text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_key text := upper(trim(coalesce(p_entity_key, '')));
  v_session text := acting_user(p_user_id);
begin
  if v_key = '' then
    return query select -1, 'Error! Entity is required.'::text, ''::text;
    return;
  end if;
  if v_session is null then
    return query select -2, 'Error! You are not signed on.'::text, ''::text;
    return;
  end if;
  insert into user_parameter as u (user_id, param_code, param_value)
  values (v_session, v_key, p_value)
  on conflict (user_id, param_code) do update set param_value = excluded.param_value, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

create or replace function application_status_get(p_application text, p_option text default null)
returns table(status text, description text)
language sql stable as $$
  select a.status, a.description
  from application_status a
  where a.application = upper(trim(p_application))
    and (p_option is null or a.status ilike (case when p_option like '%\%%' then p_option else p_option || '%' end))
  order by a.seq_no, a.status
$$;

-- The order types of a kind (or one of them), with whether each recurs.
drop function if exists order_type_get(text, text);
create or replace function order_type_get(p_doc_type text, p_order_type text default null)
returns table(order_type text, description text, order_class text, regular text, allocation_seq integer)
language sql stable as $$
  select o.order_type, o.description, o.order_class, o.regular, o.allocation_seq from order_type o
  where o.doc_type = upper(trim(p_doc_type))
    and (nullif(trim(p_order_type), '') is null or o.order_type = upper(trim(p_order_type)))
  order by o.seq_no, o.order_type
$$;

-- Validation codes by group ("Language" ...): the group's code list.
create or replace function get_validation_code(p_code_column text, p_group text)
returns table(code text, description text)
language sql stable as $$
  select p.param_code, p.param_desc from parameter p
  where p.param_group = upper(trim(p_group)) and p.active_flag = 'Y'
  order by p.seq_no, p.param_code
$$;

create or replace function country_state_get(p_country text, p_state text default null)
returns table(state_code text, state_name text, country text)
language sql stable as $$
  select s.state_code, s.state_name, s.country from country_state s
  where s.country = upper(trim(p_country))
    and (p_state is null or s.state_code ilike (case when p_state like '%\%%' then p_state else p_state || '%' end))
  order by s.state_code
$$;

-- The pages a screen offers. Rows for the acting user's group replace the
-- common rows (user_group ''); the group is read from the user profile when
-- that exists. The user ID argument is kept for the call's shape only.
create or replace function app_form_control_get(p_user_id text, p_menu_option text)
returns table(key_code text, key_desc text, tool_tip text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_group text;
begin
  if to_regclass('user_profile') is not null then
    begin
      execute 'select user_group::text from user_profile where user_id = upper(trim($1))' into v_group using acting_user(p_user_id);
    exception when undefined_column then
      v_group := null;
    end;
  end if;
  return query
    select f.key_code, f.key_desc, f.tool_tip
    from app_form_control f
    where f.menu_option = p_menu_option
      and f.user_group = case when exists (select 1 from app_form_control g
                                           where g.menu_option = p_menu_option and g.user_group = coalesce(v_group, ''))
                              then coalesce(v_group, '') else '' end
    order by f.seq_no, f.key_code;
end $$;

-- One column of one of a fixed set of tables: the distinct values (combo
-- boxes), or the value for a key (lookups). Table and column come as data, so
-- only the pairs listed here are served, each identifier quoted; nothing else
-- is readable through this call. A table that does not exist yet answers no row.
-- A client's values only of the clients the acting user may work on.
create or replace function generic_sp_get(p_table text, p_column text, p_key_column text default null,
                                          p_key_value text default null)
returns table(data_value text, userid text)
language plpgsql stable as $$
declare
  v_table text := lower(trim(coalesce(p_table, '')));
  v_column text := lower(trim(coalesce(p_column, '')));
  v_key text := lower(trim(coalesce(p_key_column, '')));
  v_allowed_key text;
  v_stored text;
  v_filter text := '';
begin
  -- (table, column asked for, key column of lookups, column as stored)
  select a.key_column, a.stored_column into v_allowed_key, v_stored
  from (values
    ('last_number_counter', 'seq_group', null, 'seq_group'),
    ('tbl_street', 'street_name', null, 'street_name'),
    ('task_priority', 'task_type', null, 'task_type'),
    ('user_profile', 'userid', null, 'user_id'),
    ('client_master', 'interface_export_inship', 'client', 'interface_export_inship'),
    ('client_master', 'interface_export_outship', 'client', 'interface_export_outship'),
    ('client_master', 'file_prefix_inship', 'client', 'file_prefix_inship'),
    ('client_master', 'file_prefix_outship', 'client', 'file_prefix_outship'),
    ('entity_master', 'waybill_template', 'entity_code', 'waybill_template')
  ) as a(table_name, column_name, key_column, stored_column)
  where a.table_name = v_table and a.column_name = v_column;
  if not found then
    return;
  end if;
  v_column := v_stored;
  -- The business entities are kept in "entity" where "entity_master" is not a table.
  if v_table = 'entity_master' and to_regclass('entity_master') is null then
    v_table := 'entity';
  end if;
  if to_regclass(quote_ident(v_table)) is null
     or not exists (select 1 from information_schema.columns c
                    where c.table_schema = 'public' and c.table_name = v_table and c.column_name = v_column) then
    return;
  end if;
  if v_table = 'client_master' then
    v_filter := ' and t.client in (select ac from acting_clients() ac)';
  end if;
  if v_key = '' then
    return query execute format(
      'select distinct t.%1$I::text, t.%1$I::text from %2$I t where t.%1$I is not null%3$s order by 1',
      v_column, v_table, v_filter);
  elsif v_key = v_allowed_key then
    return query execute format('select t.%1$I::text, t.%1$I::text from %2$I t where t.%3$I = $1%4$s',
                                v_column, v_table, v_key, v_filter)
      using p_key_value;
  end if;
end $$;
