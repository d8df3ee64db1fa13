-- The export definition editor: user-defined export definitions (master,
-- selection criteria, export fields) over the "VIEW_" views, and the
-- fixed-position import layouts of its Import page, which only the support
-- user (configuration "SUPPORT USER ID") may reach or change.

-- The views an export may read: the views of this schema whose name begins
-- with "VIEW_".
create or replace function udf_export_view(p_source text)
returns text
language sql stable as $$
  select c.relname::text from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind in ('v', 'm')
     and c.relname = lower(trim(coalesce(p_source, ''))) and c.relname like 'view\_%'
$$;

create or replace function udf_export_view_has(p_view text, p_field text)
returns boolean
language sql stable as $$
  select exists (select 1 from pg_attribute a
                  where a.attrelid = ('public.' || quote_ident(p_view))::regclass
                    and a.attname = lower(trim(coalesce(p_field, ''))) and a.attnum > 0 and not a.attisdropped)
$$;

create or replace function data_source_get()
returns table(data_source text)
language sql stable as $$
  select upper(c.relname::text) from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind in ('v', 'm') and c.relname like 'view\_%'
   order by 1
$$;

-- The fields of a data source, in the view's column order.
create or replace function data_source_field_get(p_source text)
returns table(field_name text)
language sql stable as $$
  select upper(a.attname::text) from pg_attribute a
   where udf_export_view(p_source) is not null
     and a.attrelid = ('public.' || quote_ident(udf_export_view(p_source)))::regclass
     and a.attnum > 0 and not a.attisdropped
   order by a.attnum
$$;

-- Without a name: every definition; with one: that definition.
create or replace function udf_export_master_get(p_export text default null)
returns table(export_name text, export_descr text, table_name text)
language sql stable as $$
  select m.export_name, m.export_descr, m.table_name from udf_export_master m
   where clean_key(p_export) is null or m.export_name = clean_key(p_export)
   order by m.export_name
$$;

-- The criteria in their order: prompt, field, operator, and the value the
-- acting user last gave to the slot.
create or replace function udf_export_select_get(p_export text)
returns table(select_name text, select_field text, select_operator text, select_value text)
language sql stable as $$
  select s.select_name, s.select_field, s.select_operator, v.select_value
    from udf_export_select s
    left join udf_export_select_value v
      on v.export_name = s.export_name and v.slot_no = s.line_no and v.user_id = acting_user()
   where s.export_name = clean_key(p_export)
   order by s.line_no
$$;

create or replace function udf_export_detail_get(p_export text)
returns table(field_name text)
language sql stable as $$
  select d.field_name from udf_export_detail d where d.export_name = clean_key(p_export) order by d.line_no
$$;

-- Keeps a definition's name, description and data source. The criteria and
-- fields that follow are sent in full, so the earlier lines go. A kept
-- definition is a method of kind "UDF" of the manual interface screen's
-- export list.
create or replace function udf_export_master_update(p_export text, p_descr text, p_source text,
                                                    p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_export text := clean_key(p_export);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_export is null or v_export in ('UPLOAD', 'EXPORT') then
    return query select * from status_row(-1, 'Error! Please specify a valid export name.', coalesce(p_export, ''));
    return;
  end if;
  if udf_export_view(p_source) is null then
    return query select * from status_row(-1, 'Error! The data source is not an export view.', coalesce(p_source, ''));
    return;
  end if;
  if exists (select 1 from interface_method m where m.method_code = v_export and m.method_kind <> 'UDF') then
    return query select * from status_row(-1, 'Error! The name is used by a standard interface method.', v_export);
    return;
  end if;
  insert into udf_export_master as m (export_name, export_descr, table_name)
  values (v_export, coalesce(p_descr, ''), upper(udf_export_view(p_source)))
  on conflict (export_name) do update
    set export_descr = excluded.export_descr, table_name = excluded.table_name,
        updated_by = acting_user(), updated_at = now();
  delete from udf_export_select s where s.export_name = v_export;
  delete from udf_export_detail d where d.export_name = v_export;
  insert into interface_method (method_code, list_kind, method_kind, description, file_type, seq_no)
  values (v_export, 'EXPORT', 'UDF', coalesce(p_descr, ''), 'TEXT', 100)
  on conflict (method_code) do update set description = excluded.description;
  return query select * from status_row(0, 'Export definition saved.', v_export);
end $$;

-- A line number sent as text: a whole number from 1, else null.
create or replace function udf_export_line(p_line text)
returns integer
language sql immutable as $$
  select case when trim(coalesce(p_line, '')) ~ '^[0-9]{1,4}$' and trim(p_line)::integer >= 1
              then trim(p_line)::integer end
$$;

drop function if exists udf_export_select_update(text, text, text, text, text, text);
drop function if exists udf_export_detail_update(text, text, text, text);
-- The lines answer a status row; a refused line is an error, so that the
-- save it belongs to keeps nothing.
create or replace function udf_export_select_update(p_export text, p_line text, p_name text, p_field text,
                                                    p_operator text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_export text := clean_key(p_export);
  v_line   integer := udf_export_line(p_line);
  v_view   text;
begin
  if acting_refusal() is not null then
    raise exception '%', acting_refusal();
  end if;
  select udf_export_view(m.table_name) into v_view from udf_export_master m where m.export_name = v_export;
  if v_view is null then
    raise exception 'Error! Export definition % not found.', coalesce(p_export, '');
  end if;
  if v_line is null or v_line > 10 then
    raise exception 'Error! At most 10 selection criteria, numbered from 1.';
  end if;
  if not udf_export_view_has(v_view, p_field) then
    raise exception 'Error! % is not a field of %.', coalesce(p_field, ''), upper(v_view);
  end if;
  if coalesce(trim(p_name), '') = '' or upper(trim(coalesce(p_operator, ''))) not in ('=', '>=', '<=', 'LIKE', 'NOT LIKE', '<>') then
    raise exception 'Error! Specified Select criteria invalid.';
  end if;
  insert into udf_export_select as s (export_name, line_no, select_name, select_field, select_operator, updated_by)
  values (v_export, v_line, p_name, upper(trim(p_field)), upper(trim(p_operator)), acting_user())
  on conflict (export_name, line_no) do update
    set select_name = excluded.select_name, select_field = excluded.select_field,
        select_operator = excluded.select_operator, updated_by = excluded.updated_by;
  return query select * from status_row(0, '');
end $$;

create or replace function udf_export_detail_update(p_export text, p_line text, p_field text,
                                                    p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_export text := clean_key(p_export);
  v_line   integer := udf_export_line(p_line);
  v_view   text;
begin
  if acting_refusal() is not null then
    raise exception '%', acting_refusal();
  end if;
  select udf_export_view(m.table_name) into v_view from udf_export_master m where m.export_name = v_export;
  if v_view is null then
    raise exception 'Error! Export definition % not found.', coalesce(p_export, '');
  end if;
  if v_line is null then
    raise exception 'Error! Export field lines are numbered from 1.';
  end if;
  if not udf_export_view_has(v_view, p_field) then
    raise exception 'Error! % is not a field of %.', coalesce(p_field, ''), upper(v_view);
  end if;
  insert into udf_export_detail as d (export_name, line_no, field_name, updated_by)
  values (v_export, v_line, upper(trim(p_field)), acting_user())
  on conflict (export_name, line_no) do update set field_name = excluded.field_name, updated_by = excluded.updated_by;
  return query select * from status_row(0, '');
end $$;

-- Removes a definition with its lines, its method row and the values users
-- gave to its criteria.
create or replace function udf_export_delete(p_export text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_export text := clean_key(p_export);
begin
  return query select * from acting_refused();
  if found then return; end if;
  delete from udf_export_master m where m.export_name = v_export;
  if not found then
    return query select * from status_row(-1, 'Error! Export definition not found.', coalesce(p_export, ''));
    return;
  end if;
  delete from interface_method m where m.method_code = v_export and m.method_kind = 'UDF';
  delete from udf_export_select_value v where v.export_name = v_export;
  return query select * from status_row(0, 'Export definition deleted.', v_export);
end $$;

-- Whether the acting user may reach the fixed-position layouts: the support
-- user of the installation.
create or replace function udf_import_page_get()
returns table(page_enabled text)
language sql stable as $$
  select case when acting_user() = session_support_user() then 'Y' else 'N' end
$$;

-- "UDFIMPORT1": the layouts (description, import ID, sample);
-- "UDFIMPORT2": the fields of one layout in position order.
create or replace function itf_fix_pos_get(p_mode text, p_import_id text default null)
returns table(col1 text, col2 text, col3 text, col4 text, col5 text, col6 text, col7 text)
language sql stable as $$
  select l.col1, l.col2, l.col3, l.col4, l.col5, l.col6, l.col7 from (
    select h.description as col1, h.import_id as col2, h.sample as col3, null::text as col4, null::text as col5,
           null::text as col6, null::text as col7, h.import_id as k1, 0 as k2
      from itf_fix_pos h
     where clean_key(p_mode) = 'UDFIMPORT1'
    union all
    select d.pos::text, d.field_name, d.field_descr, d.data_type, d.start_pos::text, d.width::text, d.flag,
           '', d.pos
      from itf_fix_pos_detail d
     where clean_key(p_mode) = 'UDFIMPORT2' and d.import_id = clean_key(p_import_id)) l
  order by l.k1, l.k2
$$;

-- Keeps one field of a layout by its position, with the layout's header
-- (description and sample) sent along. The last argument "Y" keeps the
-- field, "N" removes it. Only the support user changes layouts.
create or replace function itf_fix_pos_detail_update(p_user text, p_import_id text, p_descr text, p_sample text,
    p_pos numeric, p_field_name text, p_field_descr text, p_data_type text, p_start numeric, p_width numeric,
    p_flag text, p_active text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_id text := clean_key(p_import_id);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if acting_user() <> session_support_user() then
    return query select * from status_row(-1, 'Error! Only the support user may change import layouts.', acting_user());
    return;
  end if;
  if v_id is null then
    return query select * from status_row(-1, 'Error! Please specify the Data Import ID.', '');
    return;
  end if;
  if p_pos is null or p_pos < 1 or p_pos <> trunc(p_pos) then
    return query select * from status_row(-1, 'Error! Pos must be a whole number from 1.', v_id);
    return;
  end if;
  if coalesce(clean_key(p_active), 'Y') = 'N' then
    delete from itf_fix_pos_detail d where d.import_id = v_id and d.pos = p_pos;
    return query select * from status_row(0, 'Field removed.', v_id);
    return;
  end if;
  if coalesce(trim(p_field_name), '') !~ '^[A-Za-z_][A-Za-z0-9_]*$' then
    return query select * from status_row(-1, 'Error! Field Name must be a name of letters, digits and "_".',
                                          coalesce(p_field_name, ''));
    return;
  end if;
  if p_start is null or p_start < 1 or p_start <> trunc(p_start) or p_width is null or p_width < 1
     or p_width <> trunc(p_width) then
    return query select * from status_row(-1, 'Error! Start and Width must be whole numbers from 1.', v_id);
    return;
  end if;
  insert into itf_fix_pos as h (import_id, description, sample)
  values (v_id, p_descr, p_sample)
  on conflict (import_id) do update
    set description = excluded.description, sample = excluded.sample, updated_by = acting_user(), updated_at = now();
  insert into itf_fix_pos_detail as d (import_id, pos, field_name, field_descr, data_type, start_pos, width, flag)
  values (v_id, p_pos, trim(p_field_name), p_field_descr, p_data_type, p_start, p_width, p_flag)
  on conflict (import_id, pos) do update
    set field_name = excluded.field_name, field_descr = excluded.field_descr, data_type = excluded.data_type,
        start_pos = excluded.start_pos, width = excluded.width, flag = excluded.flag,
        updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Field saved.', v_id);
end $$;
