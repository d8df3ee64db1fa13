-- The name-driven import: a file's prefix (its name up to the first "_")
-- chooses a registered import procedure; each data row of the file becomes
-- one call of it, its columns bound by name to the procedure's arguments.

-- The import procedure of a prefix: the registration of kind "WI_IMPORT",
-- else the standard uploads.
create or replace function wi_import_procedure(p_prefix text)
returns text
language sql stable as $$
  select coalesce(
    (select r.ref_name from report_procedure r
      where r.ref_type = 'WI_IMPORT' and r.ref_code = upper(trim(p_prefix))),
    case upper(trim(p_prefix))
      when 'CLIENT' then 'wi_upload_client'
      when 'CUSTOMER' then 'wi_upload_customer'
      when 'PRODUCT' then 'wi_upload_product'
      when 'STOCK' then 'wi_upload_stock'
    end)
$$;

-- Whether a file may be imported: its name (without folder) must carry a
-- prefix whose procedure exists and is allowed for imports. Answers the
-- prefix and the procedure.
create or replace function validate_wi_import(p_file_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, prefix text, proc_name text)
language plpgsql stable as $$
declare
  v_name text := regexp_replace(coalesce(p_file_name, ''), '^.*[/\\]', '');
  v_base text;
  v_prefix text;
  v_proc text;
  v record;
begin
  v_base := case when position('.' in v_name) > 0 then regexp_replace(v_name, '\.[^.]*$', '') else v_name end;
  v_prefix := split_part(v_base, '_', 1);
  if trim(v_name) = '' then
    return query select -1, 'File name is not valid - not prefix.'::text, ''::text, null::text, null::text;
    return;
  end if;
  if trim(v_prefix) = '' then
    return query select -1, 'File name is not valid - not prefix.'::text, v_name, null::text, null::text;
    return;
  end if;
  v_proc := wi_import_procedure(v_prefix);
  if v_proc is null then
    return query select -2, 'No stored procedure is defined for prefix.'::text, upper(v_prefix), upper(v_prefix), null::text;
    return;
  end if;
  select * into v from procedure_allowed_check('WI_IMPORT', v_proc);
  if v."SQLstatus" <> 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, upper(v_prefix), null::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, upper(v_prefix), v.proc_name;
end $$;

-- The input arguments of an import procedure in their order, once the
-- procedure is allowed for imports: the names a file's headers bind to.
create or replace function wi_import_arguments(p_proc_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, arg_no integer, arg_name text, arg_type text)
language plpgsql stable as $$
declare
  v record;
begin
  select * into v from procedure_allowed_check('WI_IMPORT', p_proc_name);
  if v."SQLstatus" <> 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, null::integer, null::text, null::text;
    return;
  end if;
  return query
  select 0, ''::text, ''::text, a.n::integer, a.name, format_type(a.type_oid, null)
  from pg_proc p
  cross join lateral (
    select row_number() over () as n, x.name, x.type_oid
    from unnest(coalesce(p.proargnames, array[]::text[]), coalesce(p.proargmodes, array[]::"char"[]),
                p.proallargtypes) as x(name, mode, type_oid)
    where p.proallargtypes is not null and x.mode in ('i', 'b')
    union all
    select x.n, x.name, x.type_oid
    from unnest(coalesce(p.proargnames, array[]::text[]), p.proargtypes::oid[]) with ordinality as x(name, type_oid, n)
    where p.proallargtypes is null
  ) a
  where p.pronamespace = 'public'::regnamespace and p.proname = v.proc_name
  order by a.n;
end $$;

-- The fixed-position layout of a prefix as "NAME=start,width" texts in
-- field order: the layout p_layout ("TXT_" + prefix), else the prefix's own.
create or replace function wi_import_data_element_get(p_prefix text, p_layout text default null)
returns table(ref_name text)
language sql stable as $$
  select d.field_name || '=' || d.start_pos || ',' || d.width
  from itf_fix_pos_detail d
  where d.import_id = coalesce(
    (select h.import_id from itf_fix_pos h where h.import_id = upper(trim(coalesce(p_layout, '')))),
    upper(trim(coalesce(p_prefix, ''))))
  order by d.pos
$$;

-- Standard upload of a product: adds the item or updates its description
-- and class. Values arrive as the file's text.
create or replace function wi_upload_product(p_client text, p_item_no text, p_description text default null,
    p_product_class text default null, p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item text := clean_key(p_item_no);
  v_added boolean;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_client is null or v_item is null then
    return query select * from status_row(-1, 'Error! Client and item are required.', coalesce(v_item, ''));
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuWIImport'), v_client); if found then return; end if;
  if char_length(v_item) > 30 then
    return query select * from status_row(-1, 'Error! Item code longer than 30 characters.', v_item);
    return;
  end if;
  insert into product_master as p (client, item_no, description, product_class)
  values (v_client, v_item, nullif(trim(p_description), ''), clean_key(p_product_class))
  on conflict (client, item_no) do update
    set description = coalesce(excluded.description, p.description),
        product_class = coalesce(excluded.product_class, p.product_class)
  returning (xmax = 0) into v_added;
  return query select * from status_row(0, case when v_added then 'Item added.' else 'Item updated.' end, v_item);
end $$;

-- Standard upload of a customer of a client: adds or updates name and address.
create or replace function wi_upload_customer(p_client text, p_customer text, p_customer_name text default null,
    p_street text default null, p_town text default null, p_country text default null,
    p_post_code text default null, p_phone text default null, p_contact_person text default null,
    p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_added boolean;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_client is null or v_customer is null then
    return query select * from status_row(-1, 'Error! Client and customer are required.', coalesce(v_customer, ''));
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuWIImport'), v_client); if found then return; end if;
  if nullif(trim(p_customer_name), '') is null
     and not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select * from status_row(-1, 'Error! A new customer needs a name.', v_customer);
    return;
  end if;
  insert into customer_master as c (client, customer, customer_name, street, town, country, post_code, phone, contact_person)
  values (v_client, v_customer, trim(p_customer_name), nullif(trim(p_street), ''), nullif(trim(p_town), ''),
          nullif(trim(p_country), ''), nullif(trim(p_post_code), ''), nullif(trim(p_phone), ''),
          nullif(trim(p_contact_person), ''))
  on conflict (client, customer) do update
    set customer_name = coalesce(nullif(excluded.customer_name, ''), c.customer_name),
        street = coalesce(excluded.street, c.street),
        town = coalesce(excluded.town, c.town),
        country = coalesce(excluded.country, c.country),
        post_code = coalesce(excluded.post_code, c.post_code),
        phone = coalesce(excluded.phone, c.phone),
        contact_person = coalesce(excluded.contact_person, c.contact_person)
  returning (xmax = 0) into v_added;
  return query select * from status_row(0, case when v_added then 'Customer added.' else 'Customer updated.' end, v_customer);
end $$;
