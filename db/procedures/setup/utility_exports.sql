-- The tool box's accounting export and the item attribute exclusions.

-- AR_EXPORT_NAVISION_AX: the debit note lines of one company, from and to
-- the debit notes given (a blank end leaves that end open), for the
-- accounting system's journal; only the notes of clients the acting user may
-- work on.
create or replace function navision_ax_debit_note_export(p_user_id text, p_company text, p_journal text,
                                                         p_from text, p_to text)
returns table(journal_no text, company text, debit_note text, dn_date date, client text, bill_to text,
              currency text, line_no integer, bill_code text, description text, qty numeric, unit_rate numeric,
              amount numeric, tax_amount numeric, grand_total numeric)
language plpgsql stable as $$
begin
  if utility_tool_refusal('AR_EXPORT_NAVISION_AX') is not null or clean_text(p_journal) is null then
    return;
  end if;
  return query
  select clean_text(p_journal), h.company, h.debit_note, h.dn_date, h.client, h.bill_to, h.currency,
         l.line_no, l.bill_code, l.description, l.qty, l.unit_rate, l.amount, l.tax_amount, h.grand_total
    from acc_debit_note h
    join acc_debit_note_line l on l.company = h.company and l.debit_note = h.debit_note
   where h.company = clean_key(p_company) and h.client in (select ac from acting_clients() ac)
     and (clean_key(p_from) is null or h.debit_note >= clean_key(p_from))
     and (clean_key(p_to) is null or h.debit_note <= clean_key(p_to))
   order by h.debit_note, l.line_no;
end $$;

-- Why the exclusion of an item's attribute may not change for the
-- customer; null when it may.
create or replace function utility_attribute_refusal(p_client text, p_customer text, p_item text, p_type text)
returns text
language plpgsql stable as $$
begin
  if p_client is null or p_customer is null or p_item is null or p_type is null then
    return 'Error! Client, customer, item and attribute type are required.';
  end if;
  if not exists (select 1 from customer_master c where c.client = p_client and c.customer = p_customer) then
    return 'Error! Invalid customer code.';
  end if;
  if not exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item) then
    return 'Error! Invalid item code.';
  end if;
  return coalesce(utility_tool_refusal('ATTRIBUTE_EXCLUSION'), client_refusal(p_client, 'mnuUtilityMiscell'));
end $$;

-- The attribute values an item comes in, of one attribute type.
create or replace function product_attribute_active_get(p_client text, p_item text, p_type text)
returns table(attribute_no text)
language sql stable as $$
  select a.attribute_value
    from item_attribute a
   where a.client = clean_key(p_client) and a.item_no = clean_key(p_item) and a.attribute_kind = clean_key(p_type)
     and (select client_refusal(clean_key(p_client))) is null
   order by a.seq_no, a.attribute_value
$$;

-- The attribute values of an item excluded for a customer.
create or replace function product_attribute_exclusion_get(p_client text, p_customer text, p_item text, p_type text)
returns table(attribute_no text)
language sql stable as $$
  select e.attribute_no
    from product_attribute_exclusion e
   where e.client = clean_key(p_client) and e.customer = clean_key(p_customer) and e.item_no = clean_key(p_item)
     and e.attribute_type = clean_key(p_type)
     and (select client_refusal(clean_key(p_client))) is null
   order by e.attribute_no
$$;

-- Excludes one attribute value of the item (one it comes in) for the customer.
create or replace function product_attribute_exclusion_update(p_client text, p_customer text, p_item text, p_type text,
                                                              p_attribute text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type text := clean_key(p_type);
  v_item text := clean_key(p_item);
begin
  return query select * from refusal_row(utility_attribute_refusal(v_client, clean_key(p_customer), v_item, v_type));
  if found then return; end if;
  if not exists (select 1 from item_attribute a where a.client = v_client and a.item_no = v_item
                    and a.attribute_kind = v_type and a.attribute_value = trim(p_attribute)) then
    return query select * from status_row(-1, 'Error! Invalid attribute.', coalesce(p_attribute, ''));
    return;
  end if;
  insert into product_attribute_exclusion (client, customer, item_no, attribute_type, attribute_no, created_by)
  values (v_client, clean_key(p_customer), v_item, v_type, trim(p_attribute), acting_user())
  on conflict do nothing;
  return query select * from status_row(0, 'Attribute excluded.');
end $$;

-- Takes an attribute value off the customer's exclusions.
create or replace function product_attribute_exclusion_delete(p_client text, p_customer text, p_item text, p_type text,
                                                              p_attribute text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(utility_attribute_refusal(clean_key(p_client), clean_key(p_customer),
                                                                   clean_key(p_item), clean_key(p_type)));
  if found then return; end if;
  delete from product_attribute_exclusion e
   where e.client = clean_key(p_client) and e.customer = clean_key(p_customer) and e.item_no = clean_key(p_item)
     and e.attribute_type = clean_key(p_type) and e.attribute_no = trim(p_attribute);
  return query select * from status_row(0, 'Exclusion removed.');
end $$;
