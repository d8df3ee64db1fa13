-- The rows of the product master's report templates.

-- "Customer Parts List.rpt": the codes of one customer or supplier for the client's items.
create or replace function rpt_customer_parts_list(p_client text, p_partner text)
returns table(client text, partner text, partner_name text, item_no text, description text, partner_code text,
              partner_description text, currency text, unit_price numeric)
language sql stable as $$
  select c.client, c.customer, m.customer_name, c.item_no, p.description, c.xref, c.description, c.currency, c.unit_price
  from customer_product c
  join customer_master m on m.client = c.client and m.customer = c.customer
  join product_master p on p.client = c.client and p.item_no = c.item_no
  where c.client = upper(trim(p_client)) and c.customer = upper(trim(p_partner)) and (select client_refusal(clean_key(p_client))) is null
  union all
  select s.client, s.supplier, m.supplier_name, s.item_no, p.description, s.supplier_item_no, s.supplier_item_descr,
         s.currency, s.unit_price
  from supplier_item s
  join supplier_master m on m.client = s.client and m.supplier = s.supplier
  join product_master p on p.client = s.client and p.item_no = s.item_no
  where s.client = upper(trim(p_client)) and s.supplier = upper(trim(p_partner)) and (select client_refusal(clean_key(p_client))) is null
  order by 4
$$;

-- "ProductPriceList.rpt": a client's price lines, by reference and price type when given.
create or replace function rpt_product_price_list(p_client text, p_ref_no text default null, p_price_type text default null)
returns table(client text, ref_no text, price_type text, valid_from date, valid_to date, item_no text,
              description text, uom text, currency text, price numeric)
language sql stable as $$
  select r.client, r.ref_no, r.price_type, r.valid_from, r.valid_to, r.item_no, p.description, r.uom, r.currency, r.price
  from product_price r join product_master p on p.client = r.client and p.item_no = r.item_no
  where r.client = upper(trim(p_client)) and (select client_refusal(clean_key(p_client))) is null
    and (nullif(trim(p_ref_no), '') is null or r.ref_no = upper(trim(p_ref_no)))
    and (nullif(trim(p_price_type), '') is null or r.price_type = upper(trim(p_price_type)))
  order by r.ref_no, r.price_type, r.item_no, r.uom, r.currency
$$;
