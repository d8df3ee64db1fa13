-- The batch billing screen's lists: the clients of a billing company whose
-- quotation in force bills a service type, and a client's documents still to
-- be billed on their own (checked-in receipts, closed sales orders).

-- Rows: tick flag, client, client name, quotation, billing reference (filled
-- by the screen), the service type.
create or replace function get_billable_client(p_user_group text, p_company text, p_service_type text)
returns table(selected text, client text, client_name text, quotation_no text, bill_ref text, service_type text)
language sql stable as $$
  select distinct 'N'::text, q.client, c.client_name, q.quotation_no, ''::text, clean_key(p_service_type)
    from acc_service_quotation q
    join client_master c on c.client = q.client
   where q.status = 'ACTIVE' and current_date between q.valid_from and q.valid_till
     and (clean_key(p_company) is null or q.company = clean_key(p_company))
     and exists (select 1 from acc_service_quotation_detail d
                  where d.company = q.company and d.quotation_no = q.quotation_no
                    and (d.bill_type = clean_key(p_service_type)
                         or clean_key(p_service_type) = 'FIXED' and d.bill_type = 'FLAT'))
     and q.client in (select ac from acting_clients() ac)
   order by 2
$$;

-- Rows: tick flag, client, document kind, document number, document date,
-- the computed mark (filled by the screen), status. A document already priced
-- and not yet billed is not listed again.
create or replace function get_billable_document(p_user_group text, p_company text, p_kind text, p_client text)
returns table(selected text, client text, doc_type text, doc_no text, doc_date text, computed text, status text)
language sql stable as $$
  select 'N'::text, x.client, x.doc_type, x.doc_no, to_char(x.doc_date, 'YYYY-MM-DD'), ''::text, x.status from (
    select r.client, 'RECEIPT'::text as doc_type, r.receipt_no as doc_no, r.receipt_date as doc_date, r.status
      from receipt_master r
     where clean_key(p_kind) = 'RECEIPT' and r.client = clean_key(p_client)
       and r.status in ('PUTAWAY', 'CLOSED', 'COMPLETED') and clean_text(r.debit_note) is null
       and (coalesce(trim(r.warehouse), '') = '' or r.warehouse in (select aw from acting_warehouses() aw))
    union all
    select o.client, 'SALESORDER', o.order_no, o.order_date, o.status
      from sales_order_master o
     where clean_key(p_kind) = 'SALESORDER' and o.client = clean_key(p_client)
       and o.status = 'CLOSED' and clean_text(o.debit_note) is null and coalesce(o.service_nonbillable, 'N') <> 'Y'
       and (coalesce(trim(o.warehouse), '') = '' or o.warehouse in (select aw from acting_warehouses() aw))
  ) x
  join client_master c on c.client = x.client
  where (clean_key(p_company) is null or c.company = clean_key(p_company))
    and not exists (select 1 from acc_billable_activity a
                     where a.client = x.client and a.source = x.doc_type and a.doc_ref = x.doc_no)
    and (select client_refusal(clean_key(p_client))) is null
  order by x.doc_date, x.doc_no
$$;
