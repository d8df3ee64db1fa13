-- Why a key typed on a screen found nothing, when it names a row the acting
-- user may not see: a document (p_what as the screen names it: "Receipt",
-- "Sales order", "Transfer order", "Order", "Kit order", "Works order",
-- "Stock take", "Returns advice") or an item ("Item") of the client given,
-- or a pallet ("Pallet", as the screens show it: the pallet of that ID with
-- its check suffix appended, which the screen reads),
-- outside the user's clients or outside the warehouses, brands, product
-- groups its group is limited to, or a pick for a customer it may not pick
-- for. Answers the refusal a call
-- naming the key answers ("Error! User is not authorised for warehouse
-- WH01."), so a screen says that instead of "... not found."; no row when the
-- key names no such row (not there, or open to the user) or the screen's
-- word is not one of those. It names nothing of the row a call naming the
-- key would not.
-- Why a document's number typed under one client found nothing when it is
-- the number of another client's document (a sales order, "ORDER", or a
-- receipt, "RECEIPT", whose numbers come from series shared by the clients):
-- "Error! Sales order SO00000001 belongs to client DAY.", with p_what as the
-- screen names the document; null when the client has the document, when no
-- other client the acting user may work on has it (a client the user may not
-- see is never named), or for any other kind.
create or replace function other_client_refusal(p_kind text, p_what text, p_key text, p_client text)
returns text
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_key    text := trim(p_key);
  v_upper  text := clean_key(p_key);
  v_other  text;
begin
  if v_client is null or v_upper is null then
    return null;
  end if;
  -- The client's own document first; else another the user may work on.
  select h.client into v_other
    from (select o.client from sales_order_master o where p_kind = 'ORDER' and o.order_no in (v_key, v_upper)
          union all
          select r.client from receipt_master r where p_kind = 'RECEIPT' and r.receipt_no in (v_key, v_upper)) h
   where h.client = v_client or client_refusal(h.client) is null
   order by h.client = v_client desc, h.client
   limit 1;
  if v_other is null or v_other = v_client then
    return null;
  end if;
  return 'Error! ' || coalesce(nullif(trim(p_what), ''), 'Document') || ' ' || v_upper || ' belongs to client ' || v_other || '.';
end $$;

create or replace function key_refusal_get(p_what text, p_key text, p_client text default null)
returns table(refusal text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_key    text := clean_key(p_key);
  -- The screen's word as the kind of key_rows (document_key_kind); "TRANSFER"
  -- is either kind of transfer order.
  v_kind   text := document_key_kind('p_what', p_what);
  v        text;
begin
  if v_kind is null or v_key is null then
    return;
  end if;
  if v_client is not null then
    v := client_refusal(v_client);
  end if;
  if v is null and v_kind = 'TRANSFER' then
    -- A transfer between warehouses is a sales order; one between owners an
    -- owner transfer.
    v := coalesce(key_access_refusal('ORDER', v_key, v_client), key_access_refusal('OWNER TRANSFER', v_key, v_client));
  elsif v is null then
    -- (a pallet typed is the ID as shown: the screen reads the pallet of it
    -- with its check suffix appended, and that pallet alone is tested)
    v := key_access_refusal(v_kind, case when v_kind = 'PALLET' then pallet_stored(v_key) else v_key end, v_client);
    if v is null and v_kind = 'WORKS ORDER' then
      -- A pick for a customer the group may not pick for.
      select customer_access_refusal(h.client, h.customer) into v
        from works_orders w join sales_order_master h on h.client = w.client and h.order_no = w.doc_no
       where w.works_order_no = v_key and client_refusal(h.client) is null
         and customer_access_refusal(h.client, h.customer) is not null
       limit 1;
    end if;
  end if;
  -- Not refused: the number of another client's document is said so.
  if v is null and v_client is not null and v_kind in ('ORDER', 'RECEIPT') then
    v := other_client_refusal(v_kind, p_what, p_key, v_client);
  end if;
  if v is not null then
    return query select v;
  end if;
end $$;
