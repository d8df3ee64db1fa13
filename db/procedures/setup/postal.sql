-- Postal delivery zones, street names, the postal reference data and the
-- upload of postal reference files through the interface workspace.

create or replace function post_code_delivery_zone_get(p_country text)
returns table(post_code text, delivery_zone text)
language sql stable as $$
  select z.post_code, z.delivery_zone from post_code_delivery_zone z
  where z.country_code = clean_key(p_country)
    -- a postal code's route is of a warehouse: those open to the group
    and exists (select 1 from delivery_route r where r.route_id = z.delivery_zone
                                               and r.warehouse in (select aw from acting_warehouses() aw))
  order by z.post_code
$$;

create or replace function post_code_delivery_zone_update(p_user text, p_country text, p_post_code text, p_route text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_country text := clean_key(p_country);
  v_post    text := clean_key(p_post_code);
  v_route   text := clean_key(p_route);
begin
  if v_country is null then
    return query select * from status_row(-1, 'Error! Country must be specified.');
    return;
  end if;
  if v_post is null or length(v_post) > 20 then
    return query select * from status_row(-1, 'Error! Invalid Postal Code.', coalesce(v_post, ''));
    return;
  end if;
  if v_route is null or not exists (select 1 from delivery_route r where r.route_id = v_route) then
    return query select * from status_row(-1, 'Error! Invalid Route ID.', coalesce(v_route, ''));
    return;
  end if;
  return query select * from refusal_row(parameter_code_refusal('Country', 'COUNTRY', v_country,
    (select z.country_code from post_code_delivery_zone z where z.country_code = v_country and z.post_code = v_post)), v_post);
  if found then return; end if;
  insert into post_code_delivery_zone as z (country_code, post_code, delivery_zone, created_by)
  values (v_country, v_post, v_route, acting_user(p_user))
  on conflict (country_code, post_code) do update set
    delivery_zone = excluded.delivery_zone, updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Postal code ' || v_post || ' assigned to route ' || v_route || '.');
end $$;

create or replace function post_code_delivery_zone_delete(p_user text, p_country text, p_post_code text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  delete from post_code_delivery_zone z
  where z.country_code = clean_key(p_country) and z.post_code = clean_key(p_post_code);
  if not found then
    return query select * from status_row(-1, 'Error! Postal code not found.', coalesce(p_post_code, ''));
    return;
  end if;
  return query select * from status_row(0, 'Postal code removed.');
end $$;

-- The delivery zone (route) of a country's postal code.
create or replace function delivery_route_postal_default(p_country text, p_post_code text)
returns table(delivery_zone text)
language sql stable as $$
  select z.delivery_zone from post_code_delivery_zone z
  where z.country_code = clean_key(p_country) and z.post_code = clean_key(p_post_code)
$$;

create or replace function tbl_street_get(p_country text)
returns table(street_code text, street_name text, street_id text)
language sql stable as $$
  select s.street_code, s.street_name, s.street_id from tbl_street s
  where s.country_code = clean_key(p_country)
  order by s.street_code
$$;

create or replace function crm_street_name_update(p_country text, p_street_code text, p_street_name text,
                                                  p_street_id text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_country text := clean_key(p_country);
  v_code    text := clean_key(p_street_code);
begin
  if v_country is null then
    return query select * from status_row(-1, 'Error! Country must be specified.');
    return;
  end if;
  if v_code is null then
    return query select * from status_row(-1, 'Error! Street Code must be specified.');
    return;
  end if;
  if clean_text(p_street_name) is null then
    return query select * from status_row(-1, 'Error! Street Name must be specified.', v_code);
    return;
  end if;
  return query select * from refusal_row(parameter_code_refusal('Country', 'COUNTRY', v_country,
    (select s.country_code from tbl_street s where s.country_code = v_country and s.street_code = v_code)), v_code);
  if found then return; end if;
  insert into tbl_street as s (country_code, street_code, street_name, street_id, created_by)
  values (v_country, v_code, clean_text(p_street_name), clean_key(p_street_id), acting_user(p_user))
  on conflict (country_code, street_code) do update set
    street_name = excluded.street_name, street_id = excluded.street_id,
    updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Street ' || v_code || ' saved.');
end $$;

create or replace function crm_street_name_delete(p_country text, p_street_code text, p_street_name text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  delete from tbl_street s
  where s.country_code = clean_key(p_country) and s.street_code = clean_key(p_street_code);
  if not found then
    return query select * from status_row(-1, 'Error! Street not found.', coalesce(p_street_code, ''));
    return;
  end if;
  return query select * from status_row(0, 'Street deleted.');
end $$;

create or replace function crm_postal_street_get(p_country text, p_post_code text)
returns table(building_number text, street_name text, building_name text)
language sql stable as $$
  select a.building_number, a.street_name, a.building_name from postal_address a
  where a.country_code = clean_key(p_country) and a.post_code = clean_key(p_post_code)
$$;

-- The upload workspace: one row per line of a file, per key (the country of a
-- postal upload) and user.
create or replace function interface_manual_workspace_delete(p_key text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  delete from interface_manual_workspace w where w.ws_key = coalesce(clean_key(p_key), '')
    and w.user_id = acting_user(p_user);
  return query select * from status_row(0, '');
end $$;

create or replace function interface_manual_workspace_update(p_key text, p_data_type text, p_line text,
                                                             p_file_path text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if clean_key(p_key) is null or p_line is null then
    return query select * from status_row(-1, 'Error! Nothing to store.');
    return;
  end if;
  insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id)
  values (clean_key(p_key), clean_key(p_data_type), p_line, p_file_path, acting_user(p_user));
  return query select * from status_row(0, '');
end $$;

-- A note in a user's message centre.
create or replace function msg_center_update(p_addressee text, p_msg_type text, p_message text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  insert into msg_center (user_id, msg_type, message, created_by)
  values (coalesce(nullif(trim(p_addressee), ''), acting_user()), coalesce(clean_key(p_msg_type), 'NOTE'), p_message,
          acting_user(p_user));
  return query select * from status_row(0, '');
end $$;

-- The fields of one uploaded line. Fields are separated by "|" when the line
-- holds one outside double quotes, else by commas. A field in double quotes is
-- one field whatever separators it holds ("" inside it is one quote); blanks
-- around a field are dropped and an empty field is null.
create or replace function postal_line_fields(p_line text)
returns text[]
language plpgsql immutable as $$
declare
  v_sep    text := ',';
  v_fields text[] := '{}';
  v_field  text := '';
  v_quoted boolean := false;  -- inside quotes
  v_was_q  boolean := false;  -- the current field was quoted
  v_in     boolean := false;
  v_c      text;
  i        integer := 1;
  n        integer := length(coalesce(p_line, ''));
begin
  if p_line is null then
    return v_fields;
  end if;
  for j in 1 .. n loop
    v_c := substr(p_line, j, 1);
    if v_c = '"' then
      v_in := not v_in;
    elsif v_c = '|' and not v_in then
      v_sep := '|';
      exit;
    end if;
  end loop;
  while i <= n loop
    v_c := substr(p_line, i, 1);
    if v_quoted then
      if v_c = '"' and substr(p_line, i + 1, 1) = '"' then
        v_field := v_field || '"';
        i := i + 1;
      elsif v_c = '"' then
        v_quoted := false;
      else
        v_field := v_field || v_c;
      end if;
    elsif v_c = '"' and trim(v_field) = '' and not v_was_q then
      v_quoted := true;
      v_was_q := true;
      v_field := '';
    elsif v_c = v_sep then
      v_fields := v_fields || case when v_was_q then nullif(v_field, '') else nullif(trim(v_field), '') end;
      v_field := '';
      v_was_q := false;
    elsif not (v_was_q and v_c = ' ') then
      v_field := v_field || v_c;
    end if;
    i := i + 1;
  end loop;
  return v_fields || case when v_was_q then nullif(v_field, '') else nullif(trim(v_field), '') end;
end $$;

-- Imports the workspace lines of one country, data type and user, then
-- removes them, so that a later import never sees them again. Lines that do
-- not hold a valid record (a header, a short line) are skipped and counted.
--   POSTCODE: postal code | building number | street name | building name
--   STREET:   street code | street name | street ID
--   BUILDING: postal code | building name
create or replace function postal_import(p_country text, p_data_type text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_country text := clean_key(p_country);
  v_type    text := clean_key(p_data_type);
  v_user    text := acting_user(p_user);
  v_lines   bigint;
  v_done    bigint := 0;
begin
  if v_country is null then
    return query select * from status_row(-1, 'Please specify country to upload against');
    return;
  end if;
  if v_type not in ('POSTCODE', 'STREET', 'BUILDING') then
    return query select * from status_row(-1, 'Error! Unknown data type.', coalesce(v_type, ''));
    return;
  end if;
  perform 1 from interface_manual_workspace w
  where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user for update;
  select count(*) into v_lines from interface_manual_workspace w
  where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user and w.line_text is not null;
  if v_lines = 0 then
    delete from interface_manual_workspace w where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user;
    return query select * from status_row(-1, 'No uploaded lines to import.',
      'Upload the file again; nothing was imported.');
    return;
  end if;

  if v_type = 'POSTCODE' then
    with taken as (
      delete from interface_manual_workspace w
      where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user
      returning postal_line_fields(w.line_text) as f
    )
    insert into postal_address as a (country_code, post_code, building_number, street_name, building_name, updated_by)
    select distinct on (upper(u.f[1])) v_country, upper(u.f[1]), u.f[2], u.f[3], u.f[4], v_user
    from taken u where u.f[1] ~* '^[A-Z0-9 -]{2,12}$' and u.f[1] ~ '[0-9]'
    order by upper(u.f[1])
    on conflict (country_code, post_code) do update set
      building_number = excluded.building_number, street_name = excluded.street_name,
      building_name = coalesce(excluded.building_name, a.building_name), updated_by = v_user, updated_at = now();
    get diagnostics v_done = row_count;
  elsif v_type = 'STREET' then
    with taken as (
      delete from interface_manual_workspace w
      where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user
      returning postal_line_fields(w.line_text) as f
    )
    insert into tbl_street as s (country_code, street_code, street_name, street_id, created_by)
    select distinct on (upper(u.f[1])) v_country, upper(u.f[1]), u.f[2], upper(u.f[3]), v_user
    from taken u where u.f[1] ~* '^[A-Z0-9_-]{1,20}$' and u.f[2] is not null
      and upper(u.f[1]) not in ('CODE', 'STREET_CODE', 'STREET-CODE', 'STREETCODE')
    order by upper(u.f[1])
    on conflict (country_code, street_code) do update set
      street_name = excluded.street_name, street_id = excluded.street_id, updated_by = v_user, updated_at = now();
    get diagnostics v_done = row_count;
  else
    with taken as (
      delete from interface_manual_workspace w
      where w.ws_key = v_country and w.data_type = v_type and w.user_id = v_user
      returning postal_line_fields(w.line_text) as f
    )
    insert into postal_address as a (country_code, post_code, building_name, updated_by)
    select distinct on (upper(u.f[1])) v_country, upper(u.f[1]), u.f[2], v_user
    from taken u where u.f[1] ~* '^[A-Z0-9 -]{2,12}$' and u.f[1] ~ '[0-9]' and u.f[2] is not null
    order by upper(u.f[1])
    on conflict (country_code, post_code) do update set
      building_name = excluded.building_name, updated_by = v_user, updated_at = now();
    get diagnostics v_done = row_count;
  end if;

  if v_done = 0 then
    return query select * from status_row(-1, format('No valid record in %s; nothing was imported.', count_text(v_lines, 'uploaded line')));
  elsif v_done < v_lines then
    return query select * from status_row(1, format('%s imported, %s skipped.', count_text(v_done, 'record'), count_text(v_lines - v_done, 'line')));
  else
    return query select * from status_row(0, format('%s imported.', count_text(v_done, 'record')));
  end if;
end $$;

create or replace function singpost_postcode_import(p_country text, p_data_type text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$ select * from postal_import(p_country, 'POSTCODE', p_user) $$;

create or replace function singpost_street_import(p_country text, p_data_type text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$ select * from postal_import(p_country, 'STREET', p_user) $$;

create or replace function singpost_building_import(p_country text, p_data_type text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$ select * from postal_import(p_country, 'BUILDING', p_user) $$;
