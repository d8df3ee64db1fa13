-- The manual interface screen: its method lists, the file structure of a
-- method, the processing of an uploaded file by its method and the rows of an
-- export method.

-- The methods of a list ("INTERFACEMANUALIMPORT" with "UPLOAD",
-- "INTERFACEMANUALEXPORT" with "EXPORT"; no list key: every method), or,
-- when the second argument is a method code, that method's details.
create or replace function upload_parameter_get(p_list_key text default null, p_second text default null)
returns table(method_code text, file_type text, description text, method_kind text, upload_desc text,
              upload_file text)
language sql stable as $$
  select m.method_code, m.file_type, m.description, m.method_kind, m.description, m.upload_file
    from interface_method m
   where case
           when exists (select 1 from interface_method d where d.method_code = clean_key(p_second)) then
             m.method_code = clean_key(p_second)
             and (clean_key(p_list_key) is null
                  or m.list_kind = case clean_key(p_list_key) when 'INTERFACEMANUALIMPORT' then 'UPLOAD'
                                                                when 'INTERFACEMANUALEXPORT' then 'EXPORT' end)
           when clean_key(p_list_key) is null and clean_key(p_second) is null then true
           else m.list_kind = clean_key(p_second)
                and clean_key(p_list_key) = case m.list_kind when 'UPLOAD' then 'INTERFACEMANUALIMPORT'
                                                             else 'INTERFACEMANUALEXPORT' end
         end
   order by m.seq_no, m.method_code
$$;

-- The fields of a method's file.
create or replace function interface_structure_help_get(p_method text)
returns table(seq_no integer, "Field_Name" text, field_type text, field_size integer, "Remark" text)
language sql stable as $$
  select f.seq_no, f.field_name, f.field_type, f.field_size, f.remark
    from interface_method_field f
   where f.method_code = clean_key(p_method)
   order by f.seq_no
$$;

-- Processes the lines a file left in the acting user's workspace (under the
-- client and the method, from the path given when one is) by the method's
-- procedure, all or nothing, and registers the content (SHA-256 of the
-- file, or of the lines when none is given): a content imported before for
-- the client and method is refused whatever the file was called. The
-- workspace lines are used up either way. A step of "bi_upload_option".
create or replace function interface_method_upload(p_client text, p_method text, p_file_name text default null,
                                                   p_sha256 text default null, p_work_path text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_method text := clean_key(p_method);
  v_user   text := acting_user();
  v_proc   text;
  v_check  record;
  v_sha    text;
  v_prior  record;
  v_file   text := coalesce(nullif(trim(p_file_name), ''), p_work_path, '');
  v_status integer;
  v_msg    text;
  v_msg2   text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuImport'), coalesce(p_client, ''));
  if found then return; end if;
  select m.proc_name into v_proc from interface_method m
   where m.method_code = v_method and m.list_kind = 'UPLOAD' and m.method_kind = 'STD';
  if not found then
    return query select * from status_row(-1, 'Error! Unknown upload method.', coalesce(v_method, ''));
    return;
  end if;
  select * into v_check from procedure_allowed_check('INTERFACE_UPLOAD', v_proc);
  if v_check."SQLstatus" <> 0 then
    return query select * from status_row(-1, 'Stored procedure INVALID. Please contact implementation team.',
                                          coalesce(v_proc, ''));
    return;
  end if;
  perform pg_advisory_xact_lock(hashtextextended('interface_method_upload:' || v_client || ':' || v_method, 0));
  if not exists (select 1 from interface_manual_workspace w
                  where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
                    and (p_work_path is null or w.file_path = p_work_path)) then
    return query select * from status_row(-1, 'Error! The file left no lines to import.', v_file);
    return;
  end if;
  if trim(coalesce(p_sha256, '')) ~* '^[0-9a-f]{64}$' then
    v_sha := lower(trim(p_sha256));
  else
    select encode(sha256(convert_to(string_agg(w.line_text, E'\n' order by w.row_id), 'UTF8')), 'hex') into v_sha
      from interface_manual_workspace w
     where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
       and (p_work_path is null or w.file_path = p_work_path);
  end if;
  select * into v_prior from interface_file_imported(v_client, v_method, v_sha);
  if found then
    delete from interface_manual_workspace w
     where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
       and (p_work_path is null or w.file_path = p_work_path);
    return query select * from status_row(-1, 'Error! This content was imported already.',
                                          v_prior.file_name || ' ' || to_char(v_prior.imported_at, 'YYYY-MM-DD HH24:MI:SS'));
    return;
  end if;
  -- The method's work is kept only when it answers 0: any other answer, or
  -- an error, undoes all of it.
  begin
    execute format('select "SQLstatus", sqlmsg, sqlmsg2 from %I($1, $2, $3) limit 1', v_check.proc_name)
       into v_status, v_msg, v_msg2 using v_client, v_method, p_work_path;
    if coalesce(v_status, -1) <> 0 then
      raise exception using errcode = 'WMS01', message = coalesce(v_msg, 'Error! The file was not imported.');
    end if;
  exception
    when sqlstate 'WMS01' then
      v_status := coalesce(nullif(v_status, 0), -1);
      v_msg := sqlerrm;
    when others then
      v_status := -1;
      v_msg := 'Error! The file was not imported: ' || sqlerrm;
      v_msg2 := '';
  end;
  delete from interface_manual_workspace w
   where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path);
  perform interface_file_register_put(v_client, v_method, v_file, v_sha,
                                      case when v_status = 0 then 'IMPORTED' else 'ERROR' end, v_msg);
  return query select * from status_row(v_status, coalesce(v_msg, ''), coalesce(v_msg2, ''));
end $$;

-- Demo method "ITEM DESCRIPTION": lines ITEM_NO,DESCRIPTION (a first line
-- whose first field is ITEM_NO is a heading) give the client's items their
-- descriptions. Every item must exist, else nothing changes.
create or replace function interface_upload_item_description(p_client text, p_method text, p_work_path text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  r       record;
  v_count integer := 0;
  v_item  text;
begin
  for r in select row_number() over (order by w.row_id) as n, postal_line_fields(w.line_text) as f
             from interface_manual_workspace w
            where w.ws_key = clean_key(p_client) and w.user_id = acting_user() and w.data_type = clean_key(p_method)
              and (p_work_path is null or w.file_path = p_work_path)
            order by w.row_id loop
    v_item := clean_key(r.f[1]);
    if r.n = 1 and v_item = 'ITEM_NO' then
      continue;
    end if;
    if v_item is null or coalesce(trim(r.f[2]), '') = '' then
      return query select * from status_row(-1, 'Error! Line ' || r.n || ': item and description are needed.');
      return;
    end if;
    update product_master p set description = trim(r.f[2])
     where p.client = clean_key(p_client) and p.item_no = v_item;
    if not found then
      return query select * from status_row(-1, 'Error! Line ' || r.n || ': invalid item ' || v_item || '.');
      return;
    end if;
    v_count := v_count + 1;
  end loop;
  return query select * from status_row(0, v_count || ' item descriptions imported.');
end $$;

-- The rows of an export method for a client, one JSON array per row: the
-- first row holds the column names, each next one a row's values, in the
-- order the method's procedure answers them. No rows when the method answers
-- none.
create or replace function bi_export_option(p_client text, p_method text, p_user text default null)
returns table(export_row json)
language plpgsql stable as $$
declare
  v_proc  text;
  v_check record;
  v_first boolean := true;
  v_row   json;
  r       record;
begin
  if client_refusal(clean_key(p_client), 'mnuExport') is not null then
    raise exception '%', client_refusal(clean_key(p_client), 'mnuExport');
  end if;
  select m.proc_name into v_proc from interface_method m
   where m.method_code = clean_key(p_method) and m.list_kind = 'EXPORT' and m.method_kind = 'STD';
  select * into v_check from procedure_allowed_check('INTERFACE_EXPORT', v_proc);
  if v_check."SQLstatus" <> 0 then
    raise exception 'Stored procedure INVALID. Please contact implementation team. (%)', coalesce(v_proc, p_method);
  end if;
  for r in execute format('select * from %I($1)', v_check.proc_name) using clean_key(p_client) loop
    v_row := row_to_json(r);
    if v_first then
      return query select json_agg(e.k order by e.n) from json_each(v_row) with ordinality e(k, v, n);
      v_first := false;
    end if;
    return query select json_agg(e.v order by e.n) from json_each(v_row) with ordinality e(k, v, n);
  end loop;
end $$;

-- Demo export method "STOCK STATUS": a client's stock by item and status.
create or replace function interface_export_stock_status(p_client text)
returns table(item_no text, description text, stock_status text, qty numeric, qty_reserved numeric)
language sql stable as $$
  select s.item_no, p.description, s.stock_status, sum(s.qty), sum(s.qty_reserved)
    from stock s
    left join product_master p on p.client = s.client and p.item_no = s.item_no
   where s.client = clean_key(p_client)
   group by s.item_no, p.description, s.stock_status
   order by s.item_no, s.stock_status
$$;

-- Stores the value a user gave to a selection slot of a user-defined export.
create or replace function udf_export_select_value_update(p_export text, p_slot integer, p_value text,
                                                          p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  if clean_key(p_export) is null or p_slot is null or p_slot not between 1 and 10 then
    return query select * from status_row(-1, 'Error! Invalid selection slot.', coalesce(p_export, ''));
    return;
  end if;
  insert into udf_export_select_value as v (export_name, slot_no, user_id, select_value)
  values (clean_key(p_export), p_slot, acting_user(), p_value)
  on conflict (export_name, slot_no, user_id) do update set select_value = excluded.select_value, updated_at = now();
  return query select * from status_row(0, '');
end $$;
