-- Customers' and suppliers' own codes for a client's items. One reader per
-- kind serves three forms through its trailing defaults:
--   (client, NULL, item, 'PRODUCTOWNER'|'PRODUCTSUPPLIER') the partners of one item;
--   (client, partner) the items of one partner;
--   (client, partner, item) one code.
-- Column 0 is the partner in the first form and the item in the others.

create or replace function get_customer_product(p_client text, p_customer text default null,
                                                p_item text default null, p_list text default null)
returns table(code text, name text, xref text, description text, currency text, unit_price numeric,
              extra text, maker text, last_update date, item_description text)
language sql stable as $$
  select case when p_list is not null then c.customer else c.item_no end,
         case when p_list is not null then m.customer_name else p.description end,
         c.xref, c.description, c.currency, c.unit_price,
         case when p_list is not null then trim_scale(coalesce(c.lead_time, 0))::text else c.qa_flag end,
         c.updated_by, c.updated_at::date, p.description
  from customer_product c
  join customer_master m on m.client = c.client and m.customer = c.customer
  join product_master p on p.client = c.client and p.item_no = c.item_no
  where c.client = p_client
    and case when p_list is not null then c.item_no = p_item
             when p_item is null then c.customer = p_customer
             else c.customer = p_customer and c.item_no = p_item end
  order by 1
$$;

create or replace function supplier_item_get(p_client text, p_supplier text default null,
                                             p_item text default null, p_list text default null)
returns table(code text, name text, supplier_item_no text, supplier_item_descr text, currency text,
              unit_price numeric, lead_time numeric, maker text, last_update date, item_description text)
language sql stable as $$
  select case when p_list is not null then s.supplier else s.item_no end,
         case when p_list is not null then m.supplier_name else p.description end,
         s.supplier_item_no, s.supplier_item_descr, s.currency, s.unit_price, coalesce(s.lead_time, 0),
         s.updated_by, s.updated_at::date, p.description
  from supplier_item s
  join supplier_master m on m.client = s.client and m.supplier = s.supplier
  join product_master p on p.client = s.client and p.item_no = s.item_no
  where s.client = p_client
    and case when p_list is not null then s.item_no = p_item
             when p_item is null then s.supplier = p_supplier
             else s.supplier = p_supplier and s.item_no = p_item end
  order by 1
$$;

-- The checks both kinds make before a save; null when the code may be saved.
create or replace function master_partner_refusal(p_client text, p_item text, p_xref text, p_price numeric,
                                                  p_lead numeric, p_options text[])
returns text
language plpgsql stable as $$
begin
  if acting_user() is null or not master_may(p_options) then
    return master_denied_text();
  end if;
  if not master_item_exists(p_client, p_item) then
    return 'Invalid Product!';
  end if;
  if p_xref is null then
    return 'Customer Product # not provided!';
  end if;
  if coalesce(p_price, 0) < 0 or coalesce(p_lead, 0) < 0 then
    return 'Unit price and lead time cannot be negative.';
  end if;
  return null;
end $$;

create or replace function upd_customer_product(p_client text, p_customer text, p_item text, p_xref text,
  p_description text, p_currency text, p_unit_price numeric, p_lead_time numeric, p_user_id text,
  p_qa_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_cust   text := clean_key(p_customer);
  v_item   text := clean_key(p_item);
  v_xref   text := clean_key(p_xref);
  v_why    text := master_partner_refusal(v_client, v_item, v_xref, p_unit_price, p_lead_time,
                                          master_product_options() || array['mnuCustomerItem']);
  v_other  text;
begin
  if v_why is not null then
    return query select -1, v_why, coalesce(p_item, ''); return;
  end if;
  if not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_cust) then
    return query select -1, 'Error! Customer not provided!'::text, coalesce(p_customer, ''); return;
  end if;
  select c.item_no into v_other from customer_product c
   where c.client = v_client and c.customer = v_cust and c.xref = v_xref and c.item_no <> v_item;
  if v_other is not null then
    return query select -1, 'Customer code ' || v_xref || ' is already used for item ' || v_other || '.', ''::text;
    return;
  end if;
  insert into customer_product as c (client, customer, item_no, xref, description, currency, unit_price,
                                     lead_time, qa_flag, updated_by)
  values (v_client, v_cust, v_item, v_xref, clean_text(p_description), clean_key(p_currency), p_unit_price,
          p_lead_time, clean_key(p_qa_flag), acting_user())
  on conflict (client, customer, item_no) do update set
    xref = excluded.xref, description = excluded.description, currency = excluded.currency,
    unit_price = excluded.unit_price, lead_time = excluded.lead_time,
    qa_flag = coalesce(excluded.qa_flag, c.qa_flag), updated_by = excluded.updated_by, updated_at = now();
  return query select 0, 'Customer item code saved.'::text, ''::text;
end $$;

create or replace function supplier_item_xref_update(p_client text, p_supplier text, p_item text, p_xref text,
  p_description text, p_currency text, p_unit_price numeric, p_lead_time numeric, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_supp   text := clean_key(p_supplier);
  v_item   text := clean_key(p_item);
  v_xref   text := clean_key(p_xref);
  v_why    text := master_partner_refusal(v_client, v_item, v_xref, p_unit_price, p_lead_time,
                                          master_product_options() || array['mnuSupplierItem']);
  v_other  text;
begin
  if v_why is not null then
    return query select -1, v_why, coalesce(p_item, ''); return;
  end if;
  if not exists (select 1 from supplier_master s where s.client = v_client and s.supplier = v_supp) then
    return query select -1, 'Error! Supplier not provided!'::text, coalesce(p_supplier, ''); return;
  end if;
  select s.item_no into v_other from supplier_item s
   where s.client = v_client and s.supplier = v_supp and s.supplier_item_no = v_xref and s.item_no <> v_item;
  if v_other is not null then
    return query select -1, 'Supplier code ' || v_xref || ' is already used for item ' || v_other || '.', ''::text;
    return;
  end if;
  insert into supplier_item as s (client, supplier, item_no, supplier_item_no, supplier_item_descr, currency,
                                  unit_price, lead_time, updated_by)
  values (v_client, v_supp, v_item, v_xref, clean_text(p_description), clean_key(p_currency), p_unit_price,
          p_lead_time, acting_user())
  on conflict (client, supplier, item_no) do update set
    supplier_item_no = excluded.supplier_item_no, supplier_item_descr = excluded.supplier_item_descr,
    currency = excluded.currency, unit_price = excluded.unit_price, lead_time = excluded.lead_time,
    updated_by = excluded.updated_by, updated_at = now();
  return query select 0, 'Supplier item code saved.'::text, ''::text;
end $$;

create or replace function delete_customer_product(p_client text, p_customer text, p_item text, p_xref text,
                                                   p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if acting_user() is null or not master_may(master_product_options() || array['mnuCustomerItem']) then
    return query select -1, master_denied_text(), ''::text; return;
  end if;
  if clean_key(p_customer) is null or clean_key(p_item) is null then
    return query select -1, 'Error! Customer not provided!'::text, ''::text; return;
  end if;
  delete from customer_product c
   where c.client = clean_key(p_client) and c.customer = clean_key(p_customer) and c.item_no = clean_key(p_item)
     and (clean_key(p_xref) is null or c.xref = clean_key(p_xref));
  if not found then
    return query select -1, 'Product / Item not found!'::text, ''::text; return;
  end if;
  return query select 0, 'Customer item code deleted.'::text, ''::text;
end $$;

create or replace function supplier_item_xref_delete(p_client text, p_supplier text, p_item text, p_xref text,
                                                     p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if acting_user() is null or not master_may(master_product_options() || array['mnuSupplierItem']) then
    return query select -1, master_denied_text(), ''::text; return;
  end if;
  if clean_key(p_supplier) is null or clean_key(p_item) is null then
    return query select -1, 'Error! Supplier not provided!'::text, ''::text; return;
  end if;
  delete from supplier_item s
   where s.client = clean_key(p_client) and s.supplier = clean_key(p_supplier) and s.item_no = clean_key(p_item)
     and (clean_key(p_xref) is null or s.supplier_item_no = clean_key(p_xref));
  if not found then
    return query select -1, 'Product / Item not found!'::text, ''::text; return;
  end if;
  return query select 0, 'Supplier item code deleted.'::text, ''::text;
end $$;
