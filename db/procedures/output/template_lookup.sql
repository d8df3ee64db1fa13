-- Report templates per client and customer, registered procedures and the
-- print queue. The allow-list check of procedures named by data is core's
-- (procedure_allowed_check).

-- A client's template for a document kind: the customer's own row when the
-- key names one, else the client's row. No row when there is neither, or
-- for a client the acting user may not work on.
create or replace function report_template_get(p_client text, p_template_code text, p_key text default null)
returns table(template_name text, client text, template_code text, customer text)
language sql stable as $$
  select t.template_name, t.client, t.template_code, t.customer
  from report_template t
  where t.client = upper(trim(p_client)) and (select client_code_refusal(clean_key(p_client))) is null
    and t.template_code = upper(trim(p_template_code))
    and t.customer in ('', upper(trim(coalesce(p_key, ''))))
  order by (t.customer = '')
  limit 1
$$;

-- Registered procedures of a kind; the code may hold "%" wildcards
-- ("EMAIL%"), otherwise it is matched exactly.
drop function if exists get_report_procedure(text, text);
create or replace function get_report_procedure(p_ref_type text, p_ref_code text default null)
returns table(ref_code text, ref_name text, description text, maker text, "Last_Update" timestamptz)
language sql stable security definer set search_path = public, pg_temp as $$
  select r.ref_code, r.ref_name, r.description, r.maker, r.last_update
  from report_procedure r
  where r.ref_type = upper(trim(p_ref_type))
    and (p_ref_code is null
         or (position('%' in p_ref_code) > 0 and r.ref_code like upper(trim(p_ref_code)))
         or (position('%' in p_ref_code) = 0 and r.ref_code = upper(trim(p_ref_code))))
  order by r.ref_code
$$;

-- Whether a template name is one the report catalogue or a client's
-- templates register (the names the screens print).
create or replace function report_template_known(p_template_name text)
returns boolean
language sql stable as $$
  select exists (select 1 from report_master m where m.template_name = trim(p_template_name))
      or exists (select 1 from report_template t where trim(t.template_name) = trim(p_template_name))
$$;

-- One job for the printing service outside the program, of a registered
-- template only.
create or replace function print_queue_update(p_template_name text, p_param1 text default null,
    p_param2 text default null, p_param3 text default null, p_param4 text default null,
    p_param5 text default null, p_param6 text default null, p_param7 text default null,
    p_param8 text default null, p_printer text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, job_no bigint)
language plpgsql as $$
declare
  v_job bigint;
begin
  if trim(coalesce(p_template_name, '')) = '' then
    return query select -1, 'Error! Report template is required.'::text, ''::text, null::bigint;
    return;
  end if;
  if not report_template_known(p_template_name) then
    return query select -1, 'Error! Invalid Report Template.'::text, trim(p_template_name), null::bigint;
    return;
  end if;
  insert into print_queue (template_name, param1, param2, param3, param4, param5, param6, param7, param8, printer)
  values (trim(p_template_name), p_param1, p_param2, p_param3, p_param4, p_param5, p_param6, p_param7, p_param8,
          p_printer)
  returning print_queue.job_no into v_job;
  return query select 0, 'Print job queued.'::text, ''::text, v_job;
end $$;
