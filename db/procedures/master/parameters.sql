-- The parameter tables of clients, customers and billing companies: one row
-- per owner, second key (customer, '' for the owner's own) group and code.

-- Sets a parameter. The value type is the definition's when the parameter is
-- defined; a value naming a procedure must pass the allow-list for its use.
-- In "BILL GROUP" the flag carries the setting ("Y" default, "N" enabled, ''
-- not in use) and the value stays empty.
create or replace function client_parameter_tbl_update(p_owner text, p_second_key text, p_group text,
    p_code text, p_desc text, p_value text, p_default_flag text, p_value_type text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_owner  text := clean_key(p_owner);
  v_second text := coalesce(clean_key(p_second_key), '');
  v_group  text := clean_key(p_group);
  v_code   text := clean_text(p_code);
  v_value  text := clean_text(p_value);
  v_flag   text;
  v_def    record;
  v_type   text;
  v_check  record;
begin
  if v_owner is null then
    return query select -1, 'Invalid Client Code.'::text, ''::text;
    return;
  end if;
  -- The defaults of every client ("ALL") only by a user who may work on every client.
  return query select * from refusal_row(client_row_change_refusal(v_owner), v_owner); if found then return; end if;
  if v_group is null then
    return query select -1, 'Please specify parameter group'::text, ''::text;
    return;
  end if;
  if v_code is null then
    return query select -1, 'Please specify parameter code'::text, ''::text;
    return;
  end if;
  if exists (select 1 from client_master c where c.client = v_owner) then
    if v_second <> '' and not exists (select 1 from customer_master m
                                       where m.client = v_owner and m.customer = v_second) then
      return query select -1, 'Invalid Customer !'::text, v_second;
      return;
    end if;
  elsif not exists (select 1 from company co where co.company = v_owner) then
    return query select -1, 'Invalid Client Code.'::text, v_owner;
    return;
  end if;
  select d.param_desc, d.value_type, d.proc_purpose into v_def
    from client_parameter_def d where d.param_group = v_group and d.param_code = v_code;
  v_type := upper(coalesce(v_def.value_type, clean_text(p_value_type), 'TEXT'));
  if v_group = 'BILL GROUP' then
    v_flag := case upper(trim(coalesce(p_default_flag, ''))) when 'Y' then 'Y' when 'N' then 'N' else '' end;
    v_value := null;
  else
    v_flag := 'N';
    if v_type = 'BOOLEAN' then
      if upper(coalesce(v_value, 'N')) not in ('Y', 'N') then
        return query select -1, 'Error! Value must be Y or N.'::text, v_code;
        return;
      end if;
      v_value := upper(coalesce(v_value, 'N'));
    elsif v_type = 'NUMERIC' and v_value is not null and v_value !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' then
      return query select -1, 'Error! Value must be numeric.'::text, v_code;
      return;
    end if;
    if v_def.proc_purpose is not null and v_value is not null then
      select * into v_check from procedure_allowed_check(v_def.proc_purpose, v_value);
      if v_check."SQLstatus" <> 0 then
        return query select -1, 'Error! Procedure not allowed for ' || v_code || '.', v_value;
        return;
      end if;
      v_value := v_check.proc_name;
    end if;
  end if;
  insert into client_parameter as c (client, second_key, param_group, param_code, param_value, param_desc,
                                     default_flag, value_type, created_by)
  values (v_owner, v_second, v_group, v_code, v_value, coalesce(clean_text(p_desc), v_def.param_desc), v_flag,
          v_type, acting_user())
  on conflict (client, second_key, param_group, param_code) do update set
    param_value = excluded.param_value, param_desc = excluded.param_desc, default_flag = excluded.default_flag,
    value_type = excluded.value_type, updated_by = excluded.created_by, updated_at = now();
  return query select 0, 'Parameter saved.'::text, v_code;
end $$;

create or replace function client_parameter_tbl_delete(p_owner text, p_second_key text, p_group text,
                                                      p_code text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_owner  text := clean_key(p_owner);
  v_second text := coalesce(clean_key(p_second_key), '');
  v_group  text := clean_key(p_group);
  v_code   text := clean_text(p_code);
begin
  if v_owner is null then
    return query select -1, 'Invalid Client Code.'::text, ''::text;
    return;
  end if;
  -- The defaults of every client ("ALL") only by a user who may work on every client.
  return query select * from refusal_row(client_row_change_refusal(v_owner), v_owner); if found then return; end if;
  if v_group is null then
    return query select -1, 'Please specify parameter group'::text, ''::text;
    return;
  end if;
  if v_code is null then
    return query select -1, 'Please specify parameter code'::text, ''::text;
    return;
  end if;
  delete from client_parameter c
   where c.client = v_owner and c.second_key = v_second and c.param_group = v_group and c.param_code = v_code;
  if not found then
    return query select -1, 'Error! Parameter not found.'::text, v_code;
    return;
  end if;
  return query select 0, 'Parameter deleted.'::text, v_code;
end $$;
