-- Stand-ins for procedures that the pickers call but that belong to other
-- subsystems (users and groups, warehouse layout and carriers, works orders,
-- purchase orders, shipments, accounting, customer service ...). Each is created only
-- when no subsystem defines a procedure of that name; the load drops and
-- recreates every procedure first, so a subsystem's own definition always
-- wins. They answer the columns the pickers read, mostly without rows.
do $outer$
declare
  r record;
begin
  for r in select * from (values
    ('get_warehouse', $d$
      create function get_warehouse(p_warehouse text default null)
      returns setof warehouse
      language sql stable as $b$
        select w.* from warehouse w where p_warehouse is null or w.warehouse = p_warehouse order by w.warehouse $b$ $d$),
    ('get_facility_type', $d$
      create function get_facility_type(p_facility_type text, p_user_id text default null)
      returns table(warehouse text, description text)
      language sql stable as $b$
        select w.warehouse, w.description from warehouse w
        where w.facility_type = upper(trim(p_facility_type)) and w.status = 'ACTIVE' order by w.warehouse $b$ $d$),
    ('system_gridtitle_whse_aisle', $d$
      create function system_gridtitle_whse_aisle(p_warehouse text)
      returns table(form_width integer, col_title text, col_width integer, col_align text)
      language sql stable as $b$
        select x.form_width, x.col_title, x.col_width, x.col_align from (
          select 6000 as form_width, 'Aisle'::text as col_title, 8 as col_width, 'C'::text as col_align, 0 as part, ''::text as code
          union all
          select null, z.zone, 6, 'C', 1, z.zone from zone z where z.warehouse = p_warehouse and z.status = 'ACTIVE'
        ) x order by x.part, x.code $b$ $d$),
    ('waybil_id_next', $d$
      create function waybil_id_next(p_user_id text, p_flag text, p_carrier text, p_key text default null)
      returns table(next_seq text)
      language sql volatile as $b$
        select case when coalesce(trim(p_carrier), '') = '' then null
                    else pickers_next_number('DEFAULT', 'WAYBILL ' || upper(trim(p_carrier))) end $b$ $d$),
    ('get_equipment', $d$
      create function get_equipment(p_type text, p_code text default null)
      returns table(equipment_code text, description text, load_unit numeric)
      language sql stable as $b$ select null::text, null::text, null::numeric where false $b$ $d$),
    ('entity_master_get', $d$
      create function entity_master_get(p_entity_code text)
      returns table(entity_name text, street text, building text, street3 text, town text, state text,
                    country text, post_code text, phone text, fax text, contact_person text,
                    payment_term text, currency text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::text, null::text,
               null::text, null::text, null::text, null::text, null::text, null::text where false $b$ $d$),
    ('delivery_route_postal_default', $d$
      create function delivery_route_postal_default(p_country text, p_post_code text)
      returns table(delivery_zone text)
      language sql stable as $b$ select null::text where false $b$ $d$),
    ('crm_postal_street_get', $d$
      create function crm_postal_street_get(p_country text, p_post_code text)
      returns table(building_number text, street_name text, building_name text)
      language sql stable as $b$ select null::text, null::text, null::text where false $b$ $d$),
    ('get_exchange_rate', $d$
      create function get_exchange_rate(p_client text, p_currency text, p_local_currency text default null)
      returns table(exchange_rate numeric)
      language sql stable as $b$ select 1::numeric where p_currency = p_local_currency $b$ $d$),
    ('tax_rate_bill_code_get', $d$
      create function tax_rate_bill_code_get(p_company text, p_bill_code text, p_date date default null)
      returns table(tax_rate numeric)
      language sql stable as $b$ select null::numeric where false $b$ $d$),
    ('validate_wi_import', $d$
      create function validate_wi_import(p_file_name text)
      returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
      language sql stable as $b$ select null::integer, null::text, null::text where false $b$ $d$),
    ('stock_count_ref_get', $d$
      create function stock_count_ref_get(p_client text, p_count_type text)
      returns table(stocktake_ref text, client text, stocktake_date date, status text)
      language sql stable as $b$ select null::text, null::text, null::date, null::text where false $b$ $d$),
    ('acc_trx_code_get', $d$
      create function acc_trx_code_get(p1 text, p2 text default null, p3 text default null, p4 text default null,
                                       p5 text default null, p6 text default null)
      returns table(trx_code text, trx_descr text, quoted text, tax_type text)
      language sql stable as $b$ select null::text, null::text, null::text, null::text where false $b$ $d$),
    ('acc_debtor_get', $d$
      create function acc_debtor_get(p_company text, p_debtor text default null)
      returns table(company text, company_name text)
      language sql stable as $b$ select null::text, null::text where false $b$ $d$),
    ('acc_creditor_get', $d$
      create function acc_creditor_get(p_company text, p_creditor text default null)
      returns table(company text, company_name text)
      language sql stable as $b$ select null::text, null::text where false $b$ $d$),
    ('crm_customer_master_list', $d$
      create function crm_customer_master_list(p1 text, p2 text default null, p3 text default null, p4 text default null,
        p5 text default null, p6 text default null, p7 text default null, p8 text default null, p9 text default null,
        p10 text default null, p11 text default null, p12 text default null, p13 text default null)
      returns table(cust_no text, nric text, cust_name text, block_no text, unit_no text, street text,
                    building text, country text, post_code text)
      language sql stable as $b$
        select null::text, null::text, null::text, null::text, null::text, null::text, null::text,
               null::text, null::text where false $b$ $d$),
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
