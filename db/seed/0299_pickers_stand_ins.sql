-- Stand-ins for procedures that the pickers call but that belong to other
-- subsystems (users and groups, warehouse layout and carriers, works orders,
-- purchase orders, shipments, customer service ...). Each is created only
-- when no subsystem defines a procedure of that name; the load drops and
-- recreates every procedure first, so a subsystem's own definition always
-- wins. They answer the columns the pickers read, mostly without rows.
do $outer$
declare
  r record;
begin
  for r in select * from (values
    ('crm_job_get', $d$
      create function crm_job_get(p_client text, p_job_no text default null)
      returns table(job_no text, cust_no text, job_status text, cust_name text, warranty_no text,
                    item_no text, description text)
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
