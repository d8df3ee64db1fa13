-- Price lists and the attribute series generator.

create or replace function product_price_list(p_client text, p_ref_no text default null, p_price_type text default null)
returns table(ref_no text, price_type text, valid_from date, valid_to date, item_no text, item_description text,
              uom text, currency text, price numeric)
language sql stable as $$
  select r.ref_no, r.price_type, r.valid_from, r.valid_to, r.item_no, p.description, r.uom, r.currency, r.price
  from product_price r join product_master p on p.client = r.client and p.item_no = r.item_no
  where r.client = p_client and (select client_refusal(clean_key(p_client))) is null
    and (p_ref_no is null or r.ref_no = p_ref_no)
    and (p_price_type is null or r.price_type = p_price_type)
  order by r.ref_no, r.item_no, r.price_type, r.uom, r.currency
$$;

create or replace function product_price_update(p_user_id text, p_client text, p_ref_no text, p_valid_from date,
  p_valid_to date, p_item text, p_price_type text, p_uom text, p_currency text, p_price numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_uom    text := clean_key(p_uom);
  v_type   text := clean_key(p_price_type);
begin
  if v_user is null or not master_may(array['mnuProductPrice']) then
    return query select -1, 'Access denied. Your user group may not change price lists.'::text, coalesce(v_user, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if clean_key(p_ref_no) is null then
    return query select -1, 'Price reference not specified.'::text, ''::text; return;
  end if;
  if not master_item_exists(v_client, v_item) then
    return query select -1, 'Invalid item code.'::text, coalesce(p_item, ''); return;
  end if;
  if v_type is null or not exists (select 1 from parameter g where g.param_group = 'PRICE TYPE' and g.param_code = v_type) then
    return query select -1, 'Invalid price type.'::text, coalesce(p_price_type, ''); return;
  end if;
  if v_uom is null or not exists (select 1 from product_uom u where u.client = v_client and u.item_no = v_item
                                  and u.packing = v_uom) then
    return query select -1, 'UOM must be a unit of the item.'::text, coalesce(p_uom, ''); return;
  end if;
  if clean_key(p_currency) is null then
    return query select -1, 'Currency not specified.'::text, ''::text; return;
  end if;
  if p_price is null or p_price < 0 then
    return query select -1, 'Price must be a number, 0 or more.'::text, ''::text; return;
  end if;
  if p_valid_from is not null and p_valid_to is not null and p_valid_to < p_valid_from then
    return query select -1, 'Valid To cannot be before Valid From.'::text, ''::text; return;
  end if;
  insert into product_price as r (client, ref_no, item_no, price_type, uom, currency, price, valid_from, valid_to,
                                  updated_by)
  values (v_client, clean_key(p_ref_no), v_item, v_type, v_uom, clean_key(p_currency), p_price, p_valid_from,
          p_valid_to, v_user)
  on conflict (client, ref_no, item_no, price_type, uom, currency) do update set price = excluded.price,
    valid_from = excluded.valid_from, valid_to = excluded.valid_to, updated_by = v_user, updated_at = now();
  -- One list has one validity: the dates follow the last save.
  update product_price r set valid_from = p_valid_from, valid_to = p_valid_to
   where r.client = v_client and r.ref_no = clean_key(p_ref_no);
  return query select 0, 'Price saved.'::text, ''::text;
end $$;

-- Deletes one price line. The currency names the line; without it the line
-- must be the only one of its item, type and unit.
create or replace function product_price_delete(p_user_id text, p_client text, p_ref_no text, p_item text,
  p_price_type text, p_uom text, p_currency text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user  text := acting_user();
  v_count integer;
begin
  if v_user is null or not master_may(array['mnuProductPrice']) then
    return query select -1, 'Access denied. Your user group may not change price lists.'::text, coalesce(v_user, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then return; end if;
  if clean_key(p_ref_no) is null or clean_key(p_item) is null or clean_key(p_price_type) is null
     or clean_key(p_uom) is null then
    return query select -1, 'Please specify reference, item, price type and UOM.'::text, ''::text; return;
  end if;
  select count(*) into v_count from product_price r
   where r.client = clean_key(p_client) and r.ref_no = clean_key(p_ref_no) and r.item_no = clean_key(p_item)
     and r.price_type = clean_key(p_price_type) and r.uom = clean_key(p_uom)
     and (clean_key(p_currency) is null or r.currency = clean_key(p_currency));
  if v_count = 0 then
    return query select -1, 'Price line not found.'::text, ''::text; return;
  end if;
  if v_count > 1 then
    return query select -1, 'Several currencies priced: specify the currency.'::text, ''::text; return;
  end if;
  delete from product_price r
   where r.client = clean_key(p_client) and r.ref_no = clean_key(p_ref_no) and r.item_no = clean_key(p_item)
     and r.price_type = clean_key(p_price_type) and r.uom = clean_key(p_uom)
     and (clean_key(p_currency) is null or r.currency = clean_key(p_currency));
  return query select 0, 'Price deleted.'::text, ''::text;
end $$;

-- "PRICE_REF" lookup: client p1, reference text p2; a reference's figures
-- are those of its lines of items the acting user's group may work with.
create or replace function popup_price_ref_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(ref_no text, price_type text, valid_from date, valid_to date, lines bigint)
language sql stable as $$
  select r.ref_no, min(r.price_type), min(r.valid_from), max(r.valid_to), count(*)
  from product_price r
  join product_master m on m.client = r.client and m.item_no = r.item_no
  cross join acting_item_scope() i
  where r.client = upper(trim(p1)) and (select client_refusal(clean_key(p1))) is null and r.ref_no ilike coalesce(nullif(trim(p2), ''), '') || '%'
    and item_access_open(i.user_group, i.every_brand, i.every_product_group, m.brand, m.product_group)
  group by r.ref_no
  order by r.ref_no
$$;

-- "BILL GROUP" lookup: the billing groups of client p1 (client codes first, then the system's).
create or replace function popup_bill_group_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(param_code text, param_desc text)
language sql stable as $$
  select c.param_code, c.param_desc from client_parameter c
  where c.client = upper(trim(p1)) and c.param_group = 'BILL GROUP' and (select client_refusal(clean_key(p1))) is null
  union
  select g.param_code, g.param_desc from parameter g
  where g.param_group = 'BILL GROUP' and g.active_flag = 'Y' and (select client_refusal(clean_key(p1))) is null
    and not exists (select 1 from client_parameter c where c.client = upper(trim(p1)) and c.param_group = 'BILL GROUP')
  order by 1
$$;

-- Generates the attribute values prefix + start .. prefix + end (numbers
-- padded to the start's width) for a receipt or sales order line, all or
-- none: a value that exists already for the item refuses the whole series.
create or replace function attribute_series_generate(p_client text, p_mode text, p_item text, p_type text,
  p_prefix text, p_start text, p_end text, p_qty text, p_document_no text, p_document_ref text, p_uom text,
  p_currency text, p_unit_value text, p_lot_no text, p_batch_no text, p_size text, p_grade text,
  p_production_date date, p_expiry_date date, p_pallet text, p_location text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_type   text := clean_key(p_type);
  v_mode   text := clean_key(p_mode);
  v_prefix text := coalesce(clean_key(p_prefix), '');
  v_start  text := trim(coalesce(p_start, ''));
  v_end    text := trim(coalesce(p_end, ''));
  v_qty    numeric;
  v_count  integer;
  v_width  integer;
  v_taken  text;
begin
  if v_user is null then
    return query select -1, 'No user signed on.'::text, ''::text; return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_mode is null or v_mode not in ('RECEIPT', 'SALES') then
    return query select -1, 'Invalid Option.'::text, coalesce(p_mode, ''); return;
  end if;
  if not master_item_exists(v_client, v_item) then
    return query select -1, 'Invalid item code.'::text, coalesce(p_item, ''); return;
  end if;
  if clean_key(p_document_no) is null then
    return query select -1, 'Document number not specified.'::text, ''::text; return;
  end if;
  if v_type is null or not exists (select 1 from parameter g where g.param_group = 'SERIES ATTRIBUTE'
                                   and g.param_code = v_type) then
    return query select -1, 'Please select the required attribute type.'::text, coalesce(p_type, ''); return;
  end if;
  if v_start !~ '^[0-9]{1,12}$' or v_end !~ '^[0-9]{1,12}$' then
    return query select -1, 'Starting and ending values must be whole numbers.'::text, ''::text; return;
  end if;
  if v_end::bigint < v_start::bigint then
    return query select -1, 'Ending value cannot be lower than the starting value.'::text, ''::text; return;
  end if;
  v_count := (v_end::bigint - v_start::bigint + 1)::integer;
  if v_count > 10000 then
    return query select -1, 'A series holds at most 10000 values.'::text, v_count::text; return;
  end if;
  v_qty := case when v_type = 'SERIAL' then 1 when master_number_readable(p_qty) then master_number(p_qty) end;
  if coalesce(v_qty, 0) <= 0 then
    return query select -1, 'Qty Per Attribute must be a number above 0.'::text, coalesce(p_qty, ''); return;
  end if;
  return query select * from refusal_row(quantity_refusal(v_client, v_item, v_qty, p_uom));
  if found then return; end if;
  if not master_number_readable(p_unit_value) then
    return query select -1, 'Unit value must be a number.'::text, p_unit_value; return;
  end if;
  v_width := length(v_start);
  select a.attribute_value into v_taken
    from attribute_series a
    where a.client = v_client and a.item_no = v_item and a.attribute_type = v_type
      and a.attribute_value in (select v_prefix || lpad(n::text, greatest(v_width, length(n::text)), '0')
                                from generate_series(v_start::bigint, v_end::bigint) n)
    limit 1;
  if v_taken is not null then
    return query select -1, 'Attribute value ' || v_taken || ' exists already. Nothing generated.', ''::text; return;
  end if;
  insert into attribute_series (client, doc_mode, document_no, document_ref, item_no, attribute_type, attribute_value,
                                qty, uom, currency, unit_value, lot_no, batch_no, item_size, grade, production_date,
                                expiry_date, pallet_no, location, created_by)
  select v_client, v_mode, clean_key(p_document_no), clean_text(p_document_ref), v_item, v_type,
         v_prefix || lpad(n::text, greatest(v_width, length(n::text)), '0'), v_qty, clean_key(p_uom), clean_key(p_currency),
         master_number(p_unit_value), clean_text(p_lot_no), clean_text(p_batch_no), clean_text(p_size),
         clean_key(p_grade), p_production_date, p_expiry_date, clean_key(p_pallet), clean_key(p_location), v_user
  from generate_series(v_start::bigint, v_end::bigint) n;
  return query select 0, count_text(v_count, 'attribute value') || ' generated.', v_prefix || v_start || ' - ' || v_prefix || v_end;
end $$;
