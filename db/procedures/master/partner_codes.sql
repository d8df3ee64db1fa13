-- Customers' and suppliers' own codes for a client's items. One reader per
-- kind serves three forms through its trailing defaults:
--   (client, NULL, item, 'PRODUCTOWNER'|'PRODUCTSUPPLIER') the partners of one item;
--   (client, partner) the items of one partner;
--   (client, partner, item) one code.
-- Column 0 is the partner in the first form and the item in the others.
-- Nothing of a client the user may not work on.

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
  where c.client = p_client and (select client_refusal(clean_key(p_client))) is null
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
  where s.client = p_client and (select client_refusal(clean_key(p_client))) is null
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
declare
  v_refusal text;
begin
  if acting_user() is null or not master_may(p_options) then
    return master_denied_text();
  end if;
  v_refusal := client_refusal(p_client);
  if v_refusal is not null then
    return v_refusal;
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

-- Where one kind of partner code is kept: customers' codes and suppliers'
-- codes are alike under other names. The names are this file's constants.
create or replace function master_partner_kind(p_kind text, out code_table text, out partner_table text,
                                               out partner_col text, out xref_col text, out descr_col text,
                                               out option_name text, out word text)
language sql immutable as $$
  select case when p_kind = 'CUSTOMER' then 'customer_product' else 'supplier_item' end,
         case when p_kind = 'CUSTOMER' then 'customer_master' else 'supplier_master' end,
         case when p_kind = 'CUSTOMER' then 'customer' else 'supplier' end,
         case when p_kind = 'CUSTOMER' then 'xref' else 'supplier_item_no' end,
         case when p_kind = 'CUSTOMER' then 'description' else 'supplier_item_descr' end,
         case when p_kind = 'CUSTOMER' then 'mnuCustomerItem' else 'mnuSupplierItem' end,
         case when p_kind = 'CUSTOMER' then 'Customer' else 'Supplier' end
$$;

-- Saves a partner's code for an item ("CUSTOMER" or "SUPPLIER"); a code
-- another item of the partner has is refused. A blank QA flag (customers
-- only) keeps the stored one.
create or replace function master_partner_code_save(p_kind text, p_client text, p_partner text, p_item text,
  p_xref text, p_description text, p_currency text, p_unit_price numeric, p_lead_time numeric,
  p_qa_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  k         record := master_partner_kind(p_kind);
  v_client  text := clean_key(p_client);
  v_partner text := clean_key(p_partner);
  v_item    text := clean_key(p_item);
  v_xref    text := clean_key(p_xref);
  v_why     text := master_partner_refusal(v_client, v_item, v_xref, p_unit_price, p_lead_time,
                                           master_product_options() || array[k.option_name]);
  v_found   boolean;
  v_other   text;
begin
  if v_why is not null then
    return query select -1, v_why, coalesce(p_item, ''); return;
  end if;
  execute format('select exists (select 1 from %I m where m.client = $1 and m.%I = $2)', k.partner_table, k.partner_col)
     into v_found using v_client, v_partner;
  if not v_found then
    return query select -1, 'Error! ' || k.word || ' not provided!', coalesce(p_partner, ''); return;
  end if;
  execute format('select t.item_no from %I t where t.client = $1 and t.%I = $2 and t.%I = $3 and t.item_no <> $4',
                 k.code_table, k.partner_col, k.xref_col)
     into v_other using v_client, v_partner, v_xref, v_item;
  if v_other is not null then
    return query select -1, k.word || ' code ' || v_xref || ' is already used for item ' || v_other || '.', ''::text;
    return;
  end if;
  execute format('insert into %1$I as t (client, %2$I, item_no, %3$I, %4$I, currency, unit_price, lead_time, updated_by)'
                 ' values ($1, $2, $3, $4, $5, $6, $7, $8, $9)'
                 ' on conflict (client, %2$I, item_no) do update set %3$I = excluded.%3$I, %4$I = excluded.%4$I,'
                 ' currency = excluded.currency, unit_price = excluded.unit_price, lead_time = excluded.lead_time,'
                 ' updated_by = excluded.updated_by, updated_at = now()',
                 k.code_table, k.partner_col, k.xref_col, k.descr_col)
    using v_client, v_partner, v_item, v_xref, clean_text(p_description), clean_key(p_currency), p_unit_price,
          p_lead_time, acting_user();
  if p_kind = 'CUSTOMER' and clean_key(p_qa_flag) is not null then
    update customer_product c set qa_flag = clean_key(p_qa_flag)
     where c.client = v_client and c.customer = v_partner and c.item_no = v_item;
  end if;
  return query select 0, k.word || ' item code saved.', ''::text;
end $$;

-- Deletes a partner's code for an item (with the code, only when it matches).
create or replace function master_partner_code_delete(p_kind text, p_client text, p_partner text, p_item text,
                                                      p_xref text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  k      record := master_partner_kind(p_kind);
  v_rows integer;
begin
  if acting_user() is null or not master_may(master_product_options() || array[k.option_name]) then
    return query select -1, master_denied_text(), ''::text; return;
  end if;
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then return; end if;
  if clean_key(p_partner) is null or clean_key(p_item) is null then
    return query select -1, 'Error! ' || k.word || ' not provided!', ''::text; return;
  end if;
  execute format('delete from %I t where t.client = $1 and t.%I = $2 and t.item_no = $3 and ($4::text is null or t.%I = $4)',
                 k.code_table, k.partner_col, k.xref_col)
    using clean_key(p_client), clean_key(p_partner), clean_key(p_item), clean_key(p_xref);
  get diagnostics v_rows = row_count;
  if v_rows = 0 then
    return query select -1, 'Product / Item not found!'::text, ''::text; return;
  end if;
  return query select 0, k.word || ' item code deleted.', ''::text;
end $$;

create or replace function upd_customer_product(p_client text, p_customer text, p_item text, p_xref text,
  p_description text, p_currency text, p_unit_price numeric, p_lead_time numeric, p_user_id text,
  p_qa_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from master_partner_code_save('CUSTOMER', p_client, p_customer, p_item, p_xref, p_description, p_currency,
                                         p_unit_price, p_lead_time, p_qa_flag)
$$;

create or replace function supplier_item_xref_update(p_client text, p_supplier text, p_item text, p_xref text,
  p_description text, p_currency text, p_unit_price numeric, p_lead_time numeric, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from master_partner_code_save('SUPPLIER', p_client, p_supplier, p_item, p_xref, p_description, p_currency,
                                         p_unit_price, p_lead_time)
$$;

create or replace function delete_customer_product(p_client text, p_customer text, p_item text, p_xref text,
                                                   p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from master_partner_code_delete('CUSTOMER', p_client, p_customer, p_item, p_xref)
$$;

create or replace function supplier_item_xref_delete(p_client text, p_supplier text, p_item text, p_xref text,
                                                     p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql as $$
  select * from master_partner_code_delete('SUPPLIER', p_client, p_supplier, p_item, p_xref)
$$;
