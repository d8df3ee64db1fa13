-- The consignee of a client's shipping document by its code: the client's
-- customer of that code, else its transport point (the delivery point a
-- transport order hands over), with its name and its address on one text.
-- No row for a code that is neither. A step of the shipping documents' saves
-- and prints, after their own client checks.
create or replace function transport_consignee(p_client text, p_code text)
returns table(consignee_name text, consignee_address text)
language sql stable as $$
  select x.name, x.address from (
    select 1 as rank, c.customer_name as name,
           nullif(concat_ws(', ', nullif(trim(c.street), ''), nullif(trim(c.building), ''), nullif(trim(c.street3), ''),
                            nullif(trim(c.town), ''), nullif(trim(c.state), ''),
                            nullif(trim(concat_ws(' ', nullif(trim(c.country), ''), nullif(trim(c.post_code), ''))), '')),
                  '') as address
      from customer_master c where c.client = p_client and c.customer = p_code
    union all
    select 2, t.point_name,
           nullif(concat_ws(', ', nullif(trim(t.address1), ''), nullif(trim(t.address2), ''), nullif(trim(t.town), ''),
                            nullif(trim(t.state), ''),
                            nullif(trim(concat_ws(' ', nullif(trim(t.country), ''), nullif(trim(t.post_code), ''))), '')),
                  '')
      from transport_point t where t.client = p_client and t.point_code = p_code) x
   order by x.rank
   limit 1
$$;
