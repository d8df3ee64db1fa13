-- Bill codes (transaction codes) of a billing company and the billing units
-- of the service types.

-- The "TRX_CODE" lookup: the codes of company p1 whose type matches p2 ("AR",
-- "AP", with or without "%"), whose code matches p3 (a pattern), active.
-- "quoted" says whether the code is on a line of client p4's quotation in
-- force today; p5 "Y" keeps only those; p6 a service type keeps the codes of
-- that type and those of no type.
create or replace function acc_trx_code_get(p1 text, p2 text default null, p3 text default null, p4 text default null,
                                            p5 text default null, p6 text default null)
returns table(trx_code text, trx_descr text, quoted text, tax_type text)
language sql stable as $$
  with q as (
    select distinct d.bill_code
      from acc_service_quotation h
      join acc_service_quotation_detail d on d.company = h.company and d.quotation_no = h.quotation_no
     where h.company = clean_key(p1) and h.client = clean_key(p4) and h.status = 'ACTIVE'
       and current_date between h.valid_from and h.valid_till)
  select t.trx_code, t.trx_descr,
         case when t.trx_code in (select bill_code from q) then 'Y' else 'N' end,
         t.tax_type
    from acc_trx_code t
   where t.company = clean_key(p1) and t.active_flag = 'Y'
     and t.trx_type like coalesce(nullif(upper(trim(p2)), ''), '%')
     and t.trx_code ilike coalesce(nullif(trim(p3), ''), '%')
     and (upper(coalesce(p5, '')) <> 'Y' or t.trx_code in (select bill_code from q))
     and (clean_key(p6) is null or t.bill_type is null or t.bill_type = clean_key(p6))
   order by t.trx_code
   limit 500
$$;

-- With a service type alone: the billing methods it offers, each once, in
-- order. With a method too: the billing units of that method.
create or replace function acc_service_bill_uom_get(p_service_type text, p_billing_method text default null)
returns table(billing_method text, bill_uom text)
language sql stable as $$
  select x.billing_method, x.bill_uom from (
    select u.billing_method, null::text as bill_uom, min(u.seq_no) as seq
      from acc_service_bill_uom u
     where clean_key(p_billing_method) is null and u.bill_type = clean_key(p_service_type)
     group by u.billing_method
    union all
    select u.billing_method, u.bill_uom, u.seq_no
      from acc_service_bill_uom u
     where clean_key(p_billing_method) is not null and u.bill_type = clean_key(p_service_type)
       and u.billing_method = clean_key(p_billing_method)) x
  order by x.seq, x.billing_method, x.bill_uom
$$;

-- The "BILL_UOM" lookup: units of service type p1 and billing method p2 (a pattern).
create or replace function popup_bill_uom_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(bill_uom text, billing_method text)
language sql stable as $$
  select u.bill_uom, u.billing_method from acc_service_bill_uom u
   where u.bill_type = clean_key(p1) and u.billing_method ilike coalesce(nullif(trim(p2), ''), '%')
   order by u.seq_no, u.bill_uom
$$;

-- The "BILL_CALCULATION" lookup: the calculation methods (p1 service type,
-- p2 billing period, p3 billing method are the screen's context).
create or replace function popup_bill_calculation_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(param_code text, param_desc text)
language sql stable as $$
  select g.param_code, g.param_desc from parameter g
   where g.param_group = 'BILL_CALCULATION' and g.active_flag = 'Y'
   order by g.seq_no, g.param_code
$$;
