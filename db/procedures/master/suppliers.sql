-- Suppliers of a client. The list and the one-supplier read are get_supplier
-- (pickers): the code's prefix list with the exact code first.

create or replace function upd_supplier(
    p_client text, p_supplier text, p_supplier_name text, p_contact text, p_street text, p_building text,
    p_town text, p_country text, p_post_code text, p_phone text, p_fax text, p_email text, p_status text,
    p_user text default null, p_supplier_type text default null, p_street3 text default null,
    p_state text default null, p_price_type text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_supplier text := clean_key(p_supplier);
  v_name     text := clean_text(p_supplier_name);
  v_status   text := coalesce(clean_key(p_status), 'APPROVED');
begin
  if v_client is null or not exists (select 1 from client_master c where c.client = v_client) then
    return query select -1, 'Error! Invalid Client Code.'::text, coalesce(v_client, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), v_client); if found then return; end if;
  if v_supplier is null then
    return query select -1, 'Error! Supplier code is required.'::text, ''::text;
    return;
  end if;
  if v_supplier !~ '^[A-Z0-9 _()/&-]+$' then
    return query select -1, 'Error! Invalid Supplier.'::text, v_supplier;
    return;
  end if;
  if v_name is null then
    return query select -1, 'Error! Supplier name is required.'::text, v_supplier;
    return;
  end if;
  if exists (select 1 from application_status a where a.application = 'SUPPLIER')
     and not exists (select 1 from application_status a where a.application = 'SUPPLIER' and a.status = v_status) then
    return query select -1, 'Error! Invalid supplier status.'::text, v_status;
    return;
  end if;
  return query select r.* from (select 1) one
    left join supplier_master s on s.client = v_client and s.supplier = v_supplier,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, s.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, s.state,
      'Supplier Type', 'SUPPLIER_TYPE', p_supplier_type, s.supplier_type,
      'Price Type', 'PRICE TYPE', p_price_type, s.price_type), v_supplier) r;
  if found then return; end if;
  insert into supplier_master as s (client, supplier, supplier_name, status, contact_person, street, building,
    street3, town, state, country, post_code, phone, fax, email, supplier_type, price_type, created_by)
  values (v_client, v_supplier, v_name, v_status, clean_text(p_contact), clean_text(p_street),
    clean_text(p_building), clean_text(p_street3), clean_text(p_town), clean_key(p_state),
    clean_key(p_country), clean_text(p_post_code), clean_text(p_phone), clean_text(p_fax),
    clean_text(p_email), clean_key(p_supplier_type), clean_key(p_price_type), v_user)
  on conflict (client, supplier) do update set
    supplier_name = excluded.supplier_name, status = excluded.status, contact_person = excluded.contact_person,
    street = excluded.street, building = excluded.building, street3 = excluded.street3, town = excluded.town,
    state = excluded.state, country = excluded.country, post_code = excluded.post_code, phone = excluded.phone,
    fax = excluded.fax, email = excluded.email, supplier_type = excluded.supplier_type,
    price_type = excluded.price_type, updated_by = v_user, updated_at = now();
  return query select 0, 'Supplier saved.'::text, v_supplier;
end $$;

-- Deletes a supplier (its item cross-references go with it); refused while
-- any row of another table names it (master_reference_refusal: documents
-- open or closed, stock, their history).
create or replace function delete_supplier(p_client text, p_supplier text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_client   text := clean_key(p_client);
  v_supplier text := clean_key(p_supplier);
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_supplier is null then
    return query select -1, 'Error! Supplier code is required.'::text, ''::text;
    return;
  end if;
  perform 1 from supplier_master s where s.client = v_client and s.supplier = v_supplier for update;
  if not found then
    return query select -1, 'Error! Invalid Supplier.'::text, v_supplier;
    return;
  end if;
  -- The columns with a key are left to the delete itself (the supplier's
  -- row is locked); a refusal is worded by the full check either way.
  if master_reference_check_first('SUPPLIER', v_client, v_supplier) then
    return query select * from refusal_row(master_reference_refusal('SUPPLIER', v_client, v_supplier), v_supplier);
    if found then return; end if;
  end if;
  begin
    delete from supplier_master s where s.client = v_client and s.supplier = v_supplier;
  exception when foreign_key_violation then
    return query select * from refusal_row(master_reference_key_refusal('SUPPLIER', v_client, v_supplier, sqlerrm), v_supplier); return;
  end;
  return query select 0, 'Supplier deleted.'::text, v_supplier;
end $$;
