-- User-defined attributes, alternate-language descriptions, duty, warranty
-- and the product groups' allowed sizes, colours and classes.

create or replace function product_attribute_udf_get(p_client text, p_item text, p_group text,
                                                     p_key text default null)
returns table(attribute_code text, description text, attr_value text, value_type text)
language sql stable as $$
  select a.attribute_code, a.description, v.attr_value, a.value_type
  from udf_attribute a
  left join product_attribute_udf v on v.client = p_client and v.item_no = p_item
        and v.attr_group = a.attr_group and v.attribute_code = a.attribute_code
  where a.attr_group = p_group
    and exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item)
    and (select client_refusal(clean_key(p_client))) is null
  order by a.seq_no, a.attribute_code
$$;

-- The value comes as text, or as a number for a NUMERIC attribute.
create or replace function product_attribute_udf_update(p_client text, p_item text, p_code text, p_group text,
                                                        p_value anyelement, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_value  text := clean_text(p_value::text);
  v_type   text;
begin
  return query select * from master_client_product_refused(v_client);
  if found then
    return;
  end if;
  if not master_item_exists(v_client, v_item) then
    return query select -1, 'Please specify both client and item code'::text, ''::text; return;
  end if;
  select a.value_type into v_type from udf_attribute a where a.attr_group = p_group and a.attribute_code = p_code;
  if not found then
    return query select -1, 'Please select Attribute Code'::text, coalesce(p_code, ''); return;
  end if;
  if v_value is null then
    return query select -1, 'Attribute value not specified.'::text, p_code; return;
  end if;
  if v_type = 'NUMERIC' and not master_number_readable(v_value) then
    return query select -1, 'Attribute ' || p_code || ' takes a number.', v_value; return;
  end if;
  if v_type = 'BOOLEAN' and v_value not in ('Y', 'N') then
    return query select -1, 'Attribute ' || p_code || ' takes Y or N.', v_value; return;
  end if;
  insert into product_attribute_udf as v (client, item_no, attr_group, attribute_code, attr_value, updated_by)
  values (v_client, v_item, p_group, p_code, v_value, v_user)
  on conflict (client, item_no, attr_group, attribute_code) do update set attr_value = excluded.attr_value,
    updated_by = v_user, updated_at = now();
  return query select 0, 'Attribute ' || p_code || ' saved.', ''::text;
end $$;

create or replace function product_attribute_udf_delete(p_client text, p_item text, p_code text,
                                                        p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from master_client_product_refused(clean_key(p_client), p_code, 'Please select Attribute Code');
  if found then
    return;
  end if;
  delete from product_attribute_udf v
   where v.client = clean_key(p_client) and v.item_no = clean_key(p_item) and v.attribute_code = p_code;
  return query select 0, 'Attribute ' || p_code || ' removed.', ''::text;
end $$;

create or replace function get_ml_description(p_client text, p_item text, p_language text)
returns table(description text)
language sql stable as $$
  select d.description from product_ml_description d
  where d.client = p_client and d.item_no = p_item and d.language = upper(trim(p_language))
    and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function update_ml_description(p_client text, p_item text, p_language text, p_description text,
                                                 p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
begin
  return query select * from master_client_product_refused(v_client);
  if found then
    return;
  end if;
  if not master_item_exists(v_client, v_item) or clean_key(p_language) is null then
    return query select -1, 'Invalid item code or language.'::text, ''::text; return;
  end if;
  if clean_text(p_description) is null then
    return query select 0, ''::text, ''::text; return;
  end if;
  insert into product_ml_description as d (client, item_no, language, description, updated_by)
  values (v_client, v_item, clean_key(p_language), left(trim(p_description), 50), v_user)
  on conflict (client, item_no, language) do update set description = excluded.description,
    updated_by = v_user, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

create or replace function product_dutiable_get(p_client text, p_item text)
returns table(content numeric, percentage numeric, duty_rate numeric)
language sql stable as $$
  select d.content, d.percentage, d.duty_rate from product_dutiable d
  where d.client = p_client and d.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function product_dutiable_update(p_user_id text, p_client text, p_item text, p_content numeric,
                                                   p_percentage numeric, p_duty_rate numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if coalesce(p_content, 0) < 0 or coalesce(p_percentage, 0) < 0 or coalesce(p_percentage, 0) > 100
     or coalesce(p_duty_rate, 0) < 0 then
    return query select -1, 'Duty parameters: volume and rate cannot be negative, the percentage is 0 to 100.'::text,
                        ''::text;
    return;
  end if;
  if p_content is null and p_percentage is null and p_duty_rate is null then
    delete from product_dutiable d where d.client = v_client and d.item_no = v_item;
  else
    insert into product_dutiable as d (client, item_no, content, percentage, duty_rate, updated_by)
    values (v_client, v_item, p_content, p_percentage, p_duty_rate, v_user)
    on conflict (client, item_no) do update set content = excluded.content, percentage = excluded.percentage,
      duty_rate = excluded.duty_rate, updated_by = v_user, updated_at = now();
  end if;
  return query select 0, ''::text, ''::text;
end $$;

-- The service screens name the attribute they read ("department") as a third
-- argument; the answer is the same row either way.
create or replace function crm_product_attribute_get(p_client text, p_item text, p_attribute text default null)
returns table(parts_warranty numeric, service_warranty numeric, key_warranty numeric, parts_warranty_ext numeric,
              service_warranty_ext numeric, key_warranty_ext numeric, key_component text, manufacturer text,
              department text, certificate_type text, commission_type text)
language sql stable as $$
  select a.parts_warranty, a.service_warranty, a.key_warranty, a.parts_warranty_ext, a.service_warranty_ext,
         a.key_warranty_ext, a.key_component, a.manufacturer, a.department, a.certificate_type, a.commission_type
  from crm_product_attribute a where a.client = p_client and a.item_no = p_item and (select client_refusal(clean_key(p_client))) is null
$$;

-- A blank manufacturer, department, certificate or commission type keeps the
-- stored one: the screen's lists cannot show every stored value.
create or replace function crm_product_attribute_update(p_client text, p_item text, p_manufacturer text,
  p_certificate_type text, p_key_warranty numeric, p_parts_warranty numeric, p_service_warranty numeric,
  p_key_warranty_ext numeric, p_parts_warranty_ext numeric, p_service_warranty_ext numeric,
  p_key_component text, p_commission_type text, p_department text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if least(coalesce(p_key_warranty, 0), coalesce(p_parts_warranty, 0), coalesce(p_service_warranty, 0),
           coalesce(p_key_warranty_ext, 0), coalesce(p_parts_warranty_ext, 0), coalesce(p_service_warranty_ext, 0)) < 0 then
    return query select -1, 'Warranty periods cannot be negative.'::text, ''::text; return;
  end if;
  return query select r.* from (select 1) one
    left join crm_product_attribute a on a.client = v_client and a.item_no = v_item,
    lateral refusal_row(parameter_code_refusal(
      'Certificate Type', 'CERTIFICATE_TYPE', p_certificate_type, a.certificate_type,
      'Commission Type', 'COMMISSION_TYPE', p_commission_type, a.commission_type,
      'Department', 'DEPARTMENT', p_department, a.department), v_item) r;
  if found then return; end if;
  insert into crm_product_attribute as a (client, item_no, manufacturer, certificate_type, key_warranty,
    parts_warranty, service_warranty, key_warranty_ext, parts_warranty_ext, service_warranty_ext, key_component,
    commission_type, department, updated_by)
  values (v_client, v_item, clean_key(p_manufacturer), clean_key(p_certificate_type), coalesce(p_key_warranty, 0),
          coalesce(p_parts_warranty, 0), coalesce(p_service_warranty, 0), coalesce(p_key_warranty_ext, 0),
          coalesce(p_parts_warranty_ext, 0), coalesce(p_service_warranty_ext, 0), clean_text(p_key_component),
          clean_key(p_commission_type), clean_key(p_department), v_user)
  on conflict (client, item_no) do update set
    manufacturer = coalesce(excluded.manufacturer, a.manufacturer),
    certificate_type = coalesce(excluded.certificate_type, a.certificate_type),
    key_warranty = excluded.key_warranty, parts_warranty = excluded.parts_warranty,
    service_warranty = excluded.service_warranty, key_warranty_ext = excluded.key_warranty_ext,
    parts_warranty_ext = excluded.parts_warranty_ext, service_warranty_ext = excluded.service_warranty_ext,
    key_component = excluded.key_component,
    commission_type = coalesce(excluded.commission_type, a.commission_type),
    department = coalesce(excluded.department, a.department), updated_by = v_user, updated_at = now();
  return query select 0, 'Warranty saved.'::text, ''::text;
end $$;

create or replace function product_size_color_class_get(p_client text, p_product_group text, p_sub_category text,
                                                         p_attribute_type text)
returns table(attribute_value text)
language sql stable as $$
  select v.attribute_value from product_size_color_class v
  where v.client = upper(trim(p_client)) and v.product_group = upper(trim(p_product_group))
    and v.sub_category = coalesce(upper(trim(p_sub_category)), '')
    and v.attribute_type = upper(trim(p_attribute_type))
    and (select client_refusal(clean_key(p_client))) is null
  order by v.attribute_value
$$;

create or replace function product_size_color_class_update(p_user_id text, p_client text, p_product_group text,
  p_sub_category text, p_attribute_type text, p_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
begin
  return query select * from master_client_product_refused(clean_key(p_client));
  if found then
    return;
  end if;
  if clean_key(p_client) is null or clean_key(p_product_group) is null or clean_key(p_value) is null
     or clean_key(p_attribute_type) not in ('SIZE', 'COLOR', 'CLASS') then
    return query select -1, 'Client, product group, attribute type and value are required.'::text, ''::text; return;
  end if;
  insert into product_size_color_class (client, product_group, sub_category, attribute_type, attribute_value, updated_by)
  values (clean_key(p_client), clean_key(p_product_group), coalesce(clean_key(p_sub_category), ''),
          clean_key(p_attribute_type), clean_key(p_value), v_user)
  on conflict do nothing;
  return query select 0, ''::text, ''::text;
end $$;

create or replace function product_size_color_class_delete(p_user_id text, p_client text, p_product_group text,
  p_sub_category text, p_attribute_type text, p_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from master_client_product_refused(clean_key(p_client), p_value, 'Value not specified.');
  if found then
    return;
  end if;
  delete from product_size_color_class v
   where v.client = clean_key(p_client) and v.product_group = clean_key(p_product_group)
     and v.sub_category = coalesce(clean_key(p_sub_category), '') and v.attribute_type = clean_key(p_attribute_type)
     and v.attribute_value = clean_key(p_value);
  return query select 0, ''::text, ''::text;
end $$;
