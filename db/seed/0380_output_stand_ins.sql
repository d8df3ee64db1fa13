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
    ('email_delivery_asn_get', $d$
      create function email_delivery_asn_get(p_client text, p_customer text, p_document_no text, p_user_id text default null)
      returns table(send_to text, email_subject text, upp_section text, low_section text, doc_attach text,
                    detail text, item_description text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::text, null::text where false $b$ $d$)
  ) as s(proc_name, ddl)
  loop
    if not exists (select 1 from pg_proc p
                   where p.pronamespace = 'public'::regnamespace and p.proname = r.proc_name) then
      execute r.ddl;
    end if;
  end loop;
end $outer$;
