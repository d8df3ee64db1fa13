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
    ('crm_customer_master_list', $d$
      create function crm_customer_master_list(p1 text, p2 text default null, p3 text default null, p4 text default null,
        p5 text default null, p6 text default null, p7 text default null, p8 text default null, p9 text default null,
        p10 text default null, p11 text default null, p12 text default null, p13 text default null)
      returns table(cust_no text, nric text, cust_name text, block_no text, unit_no text, street text,
                    building text, country text, post_code text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::text, null::text,
               null::text, null::text where false $b$ $d$)
  ) as s(proc_name, ddl)
  loop
    if not exists (select 1 from pg_proc p
                   where p.pronamespace = 'public'::regnamespace and p.proname = r.proc_name) then
      execute r.ddl;
    end if;
  end loop;
end $outer$;
