-- Stand-ins for procedures that the built report, label and mail screens call
-- but that belong to subsystems not built yet (sales orders, despatch, works
-- orders). Each is created only when no procedure of that name exists, so the
-- owning subsystem's definition always wins; until then they answer the
-- columns the screens read, without rows.
do $outer$
declare
  r record;
begin
  for r in select * from (values
    ('get_sales_details', $d$
      create function get_sales_details(p_client text, p_customer text, p_order_no text, p_line_no text default null,
                                        p_mode text default null)
      returns table("Line_No" text, "Customer" text, "Item_No" text, "Description" text, "UOM" text, "Qty" numeric,
                    "Lot_No" text, "Batch_No" text, expiry_date text, "Prod_Date" text, "Grade" text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::numeric, null::text, null::text,
               null::text, null::text, null::text where false $b$ $d$),
    ('email_delivery_asn_get', $d$
      create function email_delivery_asn_get(p_client text, p_customer text, p_document_no text, p_user_id text default null)
      returns table(send_to text, email_subject text, upp_section text, low_section text, doc_attach text,
                    detail text, item_description text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::text, null::text where false $b$ $d$),
    ('rpt_confirm_variance', $d$
      create function rpt_confirm_variance(p_client text, p_works_order_no text)
      returns table(item text, variance numeric)
      language sql stable as $b$ select null::text, null::numeric where false $b$ $d$),
    ('salesorder_backorder_count', $d$
      create function salesorder_backorder_count(p_client text, p_order_no text)
      returns table(bocount integer)
      language sql stable as $b$ select null::integer where false $b$ $d$)
  ) as s(proc_name, ddl)
  loop
    if not exists (select 1 from pg_proc p
                   where p.pronamespace = 'public'::regnamespace and p.proname = r.proc_name) then
      execute r.ddl;
    end if;
  end loop;
end $outer$;
