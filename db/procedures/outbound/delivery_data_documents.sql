-- The PDF copies of a sales order's despatch documents, kept as the order's
-- file attachments (document type "SALES ORDER", as the order screen lists
-- them). The list holds full paths separated by ";"; each path is attached
-- once, however often the documents are printed again.
create or replace function sales_orders_ext_doc_attach_update(p_user_id text, p_client text, p_customer text,
                                                              p_order_no text, p_attachments text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_order_no);
  v_customer text;
  v_added    integer;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client));
  if found then
    return;
  end if;
  select m.customer into v_customer from sales_order_master m where m.client = v_client and m.order_no = v_no;
  if not found then
    return query select * from status_row(-1, key_not_found('Sales order', v_no));
    return;
  end if;
  if coalesce(clean_key(p_customer), '') <> '' and coalesce(v_customer, '') <> clean_key(p_customer) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is not an order of customer '
                                               || clean_key(p_customer) || '.');
    return;
  end if;
  insert into file_attachment (doc_type, client, doc_id, attachment_filename, remark, created_by)
  select 'SALES ORDER', v_client, v_no, f.path, 'Despatch document', acting_user()
    from (select trim(x.item) as path, min(x.n) as n
            from unnest(string_to_array(coalesce(p_attachments, ''), ';')) with ordinality x(item, n)
           group by trim(x.item)) f
   where f.path <> ''
   order by f.n
  on conflict (doc_type, client, doc_id, attachment_filename) do nothing;
  get diagnostics v_added = row_count;
  return query select * from status_row(0, 'Despatch documents attached.', v_added::text);
end $$;

-- Claims a mail of a delivery order: the delivery advice, or with the mail
-- "ASN" the advance shipping notice that carries the document copies.
-- Status 0 the first time (the caller mails it), 1 when it went out before
-- (nothing to mail), -1 for a delivery order not found or an unknown mail.
drop function if exists delivery_order_advice_mark(text, text, text);
create or replace function delivery_order_advice_mark(p_user_id text, p_client text, p_delivery_order_no text,
                                                      p_mail text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_delivery_order_no);
  v_mail   text := coalesce(upper(clean_text(p_mail)), 'ADVICE');
  v_what   text;
  v_sent   timestamptz;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client));
  if found then
    return;
  end if;
  if v_mail not in ('ADVICE', 'ASN') then
    return query select * from status_row(-1, 'Error! Unknown delivery mail ' || v_mail || '.');
    return;
  end if;
  v_what := case v_mail when 'ASN' then 'Shipping notice' else 'Delivery advice' end;
  if v_mail = 'ASN' then
    update delivery_order o set asn_sent_at = now(), asn_sent_by = acting_user()
     where o.client = v_client and o.delivery_order_no = v_no and o.asn_sent_at is null;
  else
    update delivery_order o set advice_sent_at = now(), advice_sent_by = acting_user()
     where o.client = v_client and o.delivery_order_no = v_no and o.advice_sent_at is null;
  end if;
  if found then
    return query select * from status_row(0, v_what || ' of ' || v_no || ' to be sent.');
    return;
  end if;
  select case v_mail when 'ASN' then o.asn_sent_at else o.advice_sent_at end into v_sent
    from delivery_order o where o.client = v_client and o.delivery_order_no = v_no;
  if not found then
    return query select * from status_row(-1, key_not_found('Delivery order', v_no));
    return;
  end if;
  return query select * from status_row(1, v_what || ' of ' || v_no || ' sent before.',
                                        to_char(v_sent, 'YYYY-MM-DD HH24:MI'));
end $$;
