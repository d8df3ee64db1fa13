-- Value-added services recorded against a client's document reference.

-- Without a reference: one row (status 0) when the client offers services,
-- none otherwise. With one: every service of the client with the quantity
-- recorded for the reference (0 when none), and recorded lines of services
-- no longer offered; a service recorded in several units has a row per unit
-- (quantities of different units are never added).
create or replace function value_add_activity_get(p_client text, p_reference text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, billing_group text, bill_code text,
              "Description" text, "UOM" text, "Qty" numeric, grade_type text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_reference);
begin
  return query select r.*, null::text, null::text, null::text, null::text, null::numeric, null::text
                 from refusal_row(client_refusal(v_client)) r;
  if found then
    return;
  end if;
  if v_ref is null then
    return query select 0, ''::text, ''::text, null::text, null::text, null::text, null::text, null::numeric,
                        null::text
      where exists (select 1 from value_add_service v where v.client = v_client and v.status = 'ACTIVE');
    return;
  end if;
  return query
  select 0, ''::text, ''::text, x.billing_group, x.bill_code, x.description, x.uom, x.qty, x.grade_type from (
    select v.billing_group, v.bill_code, coalesce(a.description, v.description) as description,
           coalesce(a.uom, v.uom) as uom, coalesce(a.qty, 0) as qty, a.grade_type
      from value_add_service v
      -- (a service recorded in several lines shows the description and grade
      -- type recorded first, never the greatest text of them)
      left join lateral (select (array_agg(y.description order by y.activity_id)
                                   filter (where coalesce(trim(y.description), '') <> ''))[1] as description,
                                y.uom, sum(y.qty) as qty,
                                (array_agg(y.grade_type order by y.activity_id)
                                   filter (where coalesce(trim(y.grade_type), '') <> ''))[1] as grade_type
                           from value_add_activity y
                          where y.client = v.client and y.ref_no = v_ref and y.bill_code = v.bill_code
                          group by y.uom) a on true
     where v.client = v_client and v.status = 'ACTIVE'
    union all
    select (array_agg(y.billing_group order by y.activity_id)
              filter (where coalesce(trim(y.billing_group), '') <> ''))[1], y.bill_code,
           (array_agg(y.description order by y.activity_id) filter (where coalesce(trim(y.description), '') <> ''))[1],
           y.uom, sum(y.qty),
           (array_agg(y.grade_type order by y.activity_id) filter (where coalesce(trim(y.grade_type), '') <> ''))[1]
      from value_add_activity y
     where y.client = v_client and y.ref_no = v_ref
       and not exists (select 1 from value_add_service v where v.client = y.client and v.bill_code = y.bill_code
                         and v.status = 'ACTIVE')
     group by y.bill_code, y.uom) x
  order by x.billing_group nulls last, x.bill_code, x.uom;
end $$;

create or replace function value_add_activity_update(
  p_client text, p_reference text, p_billing_group text, p_bill_code text, p_description text, p_uom text,
  p_qty numeric, p_status text default 'WAITING', p_user_id text default null, p_works_order text default null,
  p_completion text default 'OK', p_grade_type text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_msg text;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  v_msg := client_refusal(v_client);
  if v_msg is not null then
    return query select -1, v_msg, ''::text;
    return;
  end if;
  if clean_key(p_reference) is null or clean_key(p_bill_code) is null then
    return query select -1, 'Error! Reference and bill code must be specified.'::text, ''::text;
    return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select -1, 'Error! Quantity must be above 0.'::text, coalesce(p_qty::text, '');
    return;
  end if;
  insert into value_add_activity (client, ref_no, billing_group, bill_code, description, uom, qty, status,
                                  works_order, completion, grade_type, created_by)
  values (v_client, clean_key(p_reference), clean_text(p_billing_group), clean_key(p_bill_code),
          clean_text(p_description), clean_key(p_uom), p_qty, coalesce(clean_key(p_status), 'WAITING'),
          clean_key(p_works_order), case when clean_key(p_completion) = 'PENDING' then 'PENDING' else 'OK' end,
          clean_key(p_grade_type), acting_user());
  return query select 0, ''::text, ''::text;
end $$;

-- The dialog's "delete from value_add_activity where client = ... and ref_no = ...".
create or replace function value_add_activity_delete(p_client text, p_reference text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_msg text;
  n integer;
begin
  return query select * from acting_refused();
  if found then
    return;
  end if;
  v_msg := client_refusal(clean_key(p_client));
  if v_msg is not null then
    return query select -1, v_msg, ''::text;
    return;
  end if;
  delete from value_add_activity y where y.client = clean_key(p_client) and y.ref_no = clean_key(p_reference);
  get diagnostics n = row_count;
  return query select 0, ''::text, (count_text(n, 'line') || ' removed.')::text;
end $$;
