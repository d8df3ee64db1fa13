-- The run of a user-defined export: the values a user gives to the selection
-- criteria of a definition, and the definition's rows.

-- The rows of a user-defined export for the acting user, one JSON array per
-- row: the first holds the column names, each next one a row's values. The
-- query is built from the catalogue only: the definition's data source must
-- be a view of this schema whose name begins with "VIEW_", its fields and
-- criteria columns of that view, each operator one of "=", ">=", "<=",
-- "LIKE", "NOT LIKE", "<>"; the values the user stored for the criteria
-- travel as parameters (cast to the column's type), and a blank value leaves
-- its criterion out. A view with a "client" column answers only the clients
-- the acting user may work on. Anything else is refused with an error.
-- The definition is read through the definition editor's own calls
-- ("udf_export_master_get", "udf_export_select_get", "udf_export_detail_get").
create or replace function udf_export_data_get(p_export text, p_user text default null)
returns table(export_row json)
language plpgsql stable as $$
declare
  v_export  text := clean_key(p_export);
  v_view    text;
  v_cols    text[] := '{}';
  v_list    text := '';
  v_where   text := '';
  v_values  text[] := '{}';
  v_field   text;
  v_op      text;
  v_type    text;
  v_value   text;
  v_first   boolean := true;
  v_row     json;
  v_slot    integer := 0;
  r         record;
begin
  if acting_refusal() is not null then
    raise exception '%', acting_refusal();
  end if;
  if v_export is null then
    raise exception 'Error! Export name is missing.';
  end if;
  execute 'select m.table_name::text from udf_export_master_get($1) m limit 1' into v_view using v_export;
  v_view := lower(trim(coalesce(v_view, '')));
  if v_view !~ '^view_[a-z0-9_]*$'
     or not exists (select 1 from pg_class c where c.relnamespace = 'public'::regnamespace
                     and c.relkind in ('v', 'm') and c.relname = v_view) then
    raise exception 'Error! The data source of export % is not an export view.', v_export;
  end if;
  -- The fields, in the definition's order (the first column of each row).
  for r in execute 'select row_to_json(d) as j from (select * from udf_export_detail_get($1)) d' using v_export loop
    select lower(trim(e.v #>> '{}')) into v_field from json_each(r.j) with ordinality e(k, v, n) where e.n = 1;
    if not exists (select 1 from pg_attribute a where a.attrelid = ('public.' || quote_ident(v_view))::regclass
                    and a.attname = v_field and a.attnum > 0 and not a.attisdropped) then
      raise exception 'Error! % is not a field of %.', coalesce(v_field, ''), v_view;
    end if;
    v_cols := v_cols || v_field;
    v_list := v_list || case when v_list = '' then '' else ', ' end || format('%I', v_field);
  end loop;
  if v_list = '' then
    raise exception 'Error! Export % has no fields.', v_export;
  end if;
  -- The criteria: prompt, field and operator (first three columns), slot by slot.
  for r in execute 'select row_to_json(s) as j from (select * from udf_export_select_get($1)) s' using v_export loop
    v_slot := v_slot + 1;
    exit when v_slot > 10;
    select lower(trim(max(case when e.n = 2 then e.v #>> '{}' end))),
           upper(trim(max(case when e.n = 3 then e.v #>> '{}' end)))
      into v_field, v_op
      from json_each(r.j) with ordinality e(k, v, n);
    continue when coalesce(v_field, '') = '';
    select v.select_value into v_value from udf_export_select_value v
     where v.export_name = v_export and v.slot_no = v_slot and v.user_id = acting_user();
    continue when coalesce(trim(v_value), '') = '';
    select format_type(a.atttypid, a.atttypmod) into v_type from pg_attribute a
     where a.attrelid = ('public.' || quote_ident(v_view))::regclass and a.attname = v_field and a.attnum > 0
       and not a.attisdropped;
    if v_type is null then
      raise exception 'Error! % is not a field of %.', v_field, v_view;
    end if;
    if coalesce(v_op, '') not in ('=', '>=', '<=', 'LIKE', 'NOT LIKE', '<>') then
      raise exception 'Error! Invalid operator % in export %.', coalesce(v_op, ''), v_export;
    end if;
    v_values := v_values || v_value;
    v_where := v_where || ' and ' || case
      when v_op in ('LIKE', 'NOT LIKE') then format('%I::text %s ($1)[%s]', v_field, v_op, array_length(v_values, 1))
      else format('%I %s ($1)[%s]::%s', v_field, v_op, array_length(v_values, 1), v_type) end;
  end loop;
  if exists (select 1 from pg_attribute a where a.attrelid = ('public.' || quote_ident(v_view))::regclass
              and a.attname = 'client' and a.attnum > 0 and not a.attisdropped) then
    v_where := v_where || ' and client::text in (select ac from acting_clients() ac)';
  end if;
  for r in execute format('select %s from public.%I where true%s', v_list, v_view, v_where) using v_values loop
    v_row := row_to_json(r);
    if v_first then
      return query select json_agg(e.k order by e.n) from json_each(v_row) with ordinality e(k, v, n);
      v_first := false;
    end if;
    return query select json_agg(e.v order by e.n) from json_each(v_row) with ordinality e(k, v, n);
  end loop;
end $$;
