-- Service quotations of the quotation screen (frmK7VBillingSetup): header,
-- service lines, rate tiers, terms, activation, copies and deletes.
-- The amendment rule holds for every change: a quotation changes only while
-- it is "DATA ENTRY" or "WAITING", or for a user of access level 50 and
-- above; a "CLOSED" quotation changes for nobody.

-- Why the acting user may not change quotation p_no of company p_company;
-- null when allowed. Also checks the screen's right and the client.
create or replace function acc_quotation_amend_refusal(p_company text, p_no text)
returns text
language plpgsql stable as $$
declare
  h acc_service_quotation;
  v_refuse text;
begin
  select * into h from acc_service_quotation q where q.company = p_company and q.quotation_no = p_no;
  if not found then
    return key_not_found('Quotation', p_no::text);
  end if;
  v_refuse := client_refusal(h.client, 'mnuBilling');
  if v_refuse is not null then
    return v_refuse;
  end if;
  if h.status = 'CLOSED' then
    return 'Quotation have been confirmed or deleted. Amendment not allowed.';
  end if;
  if h.status not in ('DATA ENTRY', 'WAITING') and acting_level() < 50 then
    return 'Quotation have been confirmed or deleted. Amendment not allowed.';
  end if;
  return null;
end $$;

-- Why a copy into quotation p_no of p_company from quotation p_src_no of
-- p_src_co is refused; null when allowed: both named and not the same
-- quotation (a copy onto itself would empty it), the target amendable (and
-- locked), the source found and of a client the user may work for.
create or replace function acc_quotation_copy_refusal(p_company text, p_no text, p_src_co text, p_src_no text)
returns text
language plpgsql as $$
declare
  v_client text;
  v_refuse text;
begin
  -- The clients of the quotations named first: a refused user learns nothing from other messages.
  for v_client in select q.client from acc_service_quotation q
                   where q.company = p_company and q.quotation_no = p_no
                      or q.company = p_src_co and q.quotation_no = p_src_no loop
    v_refuse := client_refusal(v_client, 'mnuBilling');
    if v_refuse is not null then
      return v_refuse;
    end if;
  end loop;
  if p_company is null or p_no is null or p_src_co is null or p_src_no is null then
    return 'Error! Both Source and Target Company / Quotation Must be specified.';
  end if;
  if p_company = p_src_co and p_no = p_src_no then
    return 'Error! Source and target are the same quotation.';
  end if;
  perform acc_quotation_lock(p_company, p_no);
  v_refuse := acc_quotation_amend_refusal(p_company, p_no);
  if v_refuse is not null then
    return v_refuse;
  end if;
  if not exists (select 1 from acc_service_quotation q where q.company = p_src_co and q.quotation_no = p_src_no) then
    return key_not_found('Source quotation', p_src_no::text);
  end if;
  return null;
end $$;

-- The quotation row locked for a change (null when there is none).
create or replace function acc_quotation_lock(p_company text, p_no text)
returns acc_service_quotation
language sql as $$
  select * from acc_service_quotation q where q.company = p_company and q.quotation_no = p_no for update
$$;

-- ------------------------------------------------------------------ header

-- One quotation header (client p_client's, when given).
create or replace function acc_service_quotation_get(p_company text, p_client text, p_quotation_no text)
returns table("Client" text, quote_date date, valid_from date, valid_till date, "Status" text, "Currency" text,
              payment_term text, "Street" text, "Building" text, "Street3" text, city text, "State" text,
              "Country" text, post_code text, "Phone" text, fax text, contact_person text, "Remark" text,
              remark2 text, min_total numeric, activated_by text, authorised_by text)
language sql stable as $$
  select h.client, h.quote_date, h.valid_from, h.valid_till, h.status, h.currency, h.payment_term, h.street,
         h.building, h.street3, h.city, h.state, h.country, h.post_code, h.phone, h.fax, h.contact_person,
         h.remark, h.remark2, h.min_total, h.activated_by, h.authorised_by
    from acc_service_quotation h
   where h.company = clean_key(p_company) and h.quotation_no = clean_key(p_quotation_no)
     and (clean_key(p_client) is null or h.client = clean_key(p_client))
     and h.client in (select ac from acting_clients(h.client) ac)
$$;

-- The "QUOTATION" lookup: quotations of company p1 (p2 "CURRENT": not
-- closed), of client p4 when given, for the clients the user serves.
create or replace function popup_quotation_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(quotation_no text, client text, status text, valid_from date, valid_till date)
language sql stable as $$
  select h.quotation_no, h.client, h.status, h.valid_from, h.valid_till
    from acc_service_quotation h
   where h.company = clean_key(p1)
     and (upper(coalesce(p2, '')) <> 'CURRENT' or h.status <> 'CLOSED')
     and (clean_key(p4) is null or h.client = clean_key(p4))
     and h.client in (select ac from acting_clients() ac)
   order by h.quotation_no desc
   limit 500
$$;

-- Saves a header; a blank number makes a new quotation ("DATA ENTRY", the
-- next "QUOTATION" number). The status argument is not written: statuses
-- change only by activation and closing. A quotation with service lines
-- keeps its currency (their rates and charges are priced in it). Answers the
-- number saved (the one sent when refused).
create or replace function acc_service_quotation_master_update(
  p_company text, p_client text, p_quotation_no text, p_quote_date date, p_valid_till date, p_status text,
  p_currency text, p_payment_term text, p_street text, p_building text, p_city text, p_country text,
  p_post_code text, p_phone text, p_fax text, p_contact text, p_remark text, p_user_id text, p_street3 text,
  p_state text, p_min_total numeric, p_valid_from date, p_remark2 text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, quotation_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_quotation_no);
  v_refuse  text;
  v_company_of_client text;
  h acc_service_quotation;
begin
  v_refuse := client_refusal(v_client, 'mnuBilling');
  if v_refuse is null and not exists (select 1 from company c where c.company = v_company) then
    v_refuse := 'Error! Invalid Company';
  end if;
  if v_refuse is null then
    select c.company into v_company_of_client from client_master c where c.client = v_client;
    if v_company_of_client is not null and v_company_of_client <> v_company then
      v_refuse := 'Error! Client ' || v_client || ' is billed by company ' || v_company_of_client || '.';
    end if;
  end if;
  if v_refuse is null and (p_quote_date is null or p_valid_from is null or p_valid_till is null) then
    v_refuse := 'Error! Quotation date, valid from and valid till are required.';
  end if;
  if v_refuse is null and p_valid_from > p_valid_till then
    v_refuse := 'Error! Valid From is after Valid Till.';
  end if;
  if v_refuse is null and p_min_total < 0 then
    v_refuse := 'Error! Minimum Total cannot be negative.';
  end if;
  if v_refuse is null and v_no is not null then
    h := acc_quotation_lock(v_company, v_no);
    if h.quotation_no is null then
      v_refuse := 'Error! Quotation ' || v_no || ' not found.';
    elsif h.client <> v_client then
      -- A quotation of a client the user may not work on is refused as that
      -- client's, before it is named.
      v_refuse := coalesce(client_refusal(h.client, 'mnuBilling'),
                           'Error! Quotation ' || v_no || ' belongs to client ' || h.client || '.');
    else
      v_refuse := acc_quotation_amend_refusal(v_company, v_no);
    end if;
  end if;
  v_refuse := coalesce(v_refuse, parameter_code_refusal(
    'Payment Term', 'PAY-TERM', p_payment_term, h.payment_term, 'Country', 'COUNTRY', p_country, h.country,
    'State', 'STATE OF ' || coalesce(p_country, ''), p_state, h.state));
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, coalesce(v_no, '');
    return;
  end if;
  -- Its service lines' rates and charges are in its currency: another one
  -- is refused, not relabelled over them.
  if h.quotation_no is not null then
    v_refuse := currency_change_refusal('quotation ' || v_no, h.currency, p_currency,
                                        exists (select 1 from acc_service_quotation_detail d
                                                 where d.company = v_company and d.quotation_no = v_no));
    if v_refuse is not null then
      return query select -1, v_refuse, 'Remove its lines first to change the currency.'::text, v_no;
      return;
    end if;
  end if;

  if v_no is null then
    v_no := pickers_next_number('DEFAULT', 'QUOTATION');
    insert into acc_service_quotation (company, quotation_no, client, quote_date, valid_from, valid_till, status,
      currency, payment_term, street, building, street3, city, state, country, post_code, phone, fax,
      contact_person, remark, remark2, min_total, created_by)
    values (v_company, v_no, v_client, p_quote_date, p_valid_from, p_valid_till, 'DATA ENTRY',
      clean_key(p_currency), nullif(trim(p_payment_term), ''), p_street, p_building, p_street3, p_city,
      nullif(trim(p_state), ''), nullif(trim(p_country), ''), p_post_code, p_phone, p_fax, p_contact,
      p_remark, p_remark2, p_min_total, v_user);
    return query select 0, 'Quotation ' || v_no || ' created.', ''::text, v_no;
    return;
  end if;
  update acc_service_quotation q
     set quote_date = p_quote_date, valid_from = p_valid_from, valid_till = p_valid_till,
         currency = clean_key(p_currency), payment_term = nullif(trim(p_payment_term), ''),
         street = p_street, building = p_building, street3 = p_street3, city = p_city,
         state = nullif(trim(p_state), ''), country = nullif(trim(p_country), ''), post_code = p_post_code,
         phone = p_phone, fax = p_fax, contact_person = p_contact, remark = p_remark, remark2 = p_remark2,
         min_total = p_min_total, updated_by = v_user, updated_at = now()
   where q.company = v_company and q.quotation_no = v_no;
  return query select 0, 'Quotation ' || v_no || ' updated.', ''::text, v_no;
end $$;

-- Closes a quotation (tab "HEADER"), deletes a service line with its tiers
-- ("DETAIL") or one rate tier ("RATE": line, grade, order type, tier from),
-- under the amendment rule.
create or replace function acc_service_quotation_delete2(p_user_id text, p_tab text, p_company text,
  p_quotation_no text, p_line_no numeric default null, p_grade text default null, p_order_type text default null,
  p_tier_from numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_tab     text := clean_key(p_tab);
  v_refuse  text;
  h acc_service_quotation;
  n integer;
begin
  h := acc_quotation_lock(v_company, v_no);
  v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if v_tab = 'HEADER' then
    update acc_service_quotation q set status = 'CLOSED', closed_by = v_user, closed_at = now(),
           updated_by = v_user, updated_at = now()
     where q.company = v_company and q.quotation_no = v_no;
    return query select * from status_row(0, 'Quotation ' || v_no || ' closed.');
  elsif v_tab = 'DETAIL' then
    delete from acc_service_quotation_detail d
     where d.company = v_company and d.quotation_no = v_no and d.line_no = p_line_no;
    get diagnostics n = row_count;
    if n = 0 then
      return query select * from status_row(-1, 'Error! No selected line to delete.', coalesce(p_line_no::text, '')); return;
    end if;
    return query select * from status_row(0, 'Line ' || p_line_no || ' deleted.');
  elsif v_tab = 'RATE' then
    delete from acc_service_quotation_rate r
     where r.company = v_company and r.quotation_no = v_no and r.line_no = p_line_no
       and r.grade_type = coalesce(clean_key(p_grade), 'NON-BONDED')
       and r.order_type = coalesce(clean_key(p_order_type), '')
       and r.range_from = coalesce(p_tier_from, 0);
    get diagnostics n = row_count;
    if n = 0 then
      return query select * from status_row(-1, 'Error! Rate tier not found.', coalesce(p_line_no::text, '')); return;
    end if;
    return query select * from status_row(0, 'Rate tier deleted.');
  else
    return query select * from status_row(-1, 'Error! Nothing to delete on this tab.');
  end if;
end $$;

-- ------------------------------------------------------------- activation

-- The count of a client's billing groups (parameter group p_group, "BILL
-- GROUP"): the client's own, else the system's.
create or replace function billing_group_client_count(p_group text, p_client text)
returns table(cltbg_count integer)
language sql stable as $$
  select count(*)::integer from popup_bill_group_get(p_client, null, null, null, null, null, null, null, null,
                                                     null, null, null, null, null, null)
   where upper(trim(coalesce(p_group, ''))) = 'BILL GROUP'
$$;

-- The count of billing groups the lines of a quotation of the client name.
create or replace function billing_group_count(p_client text, p_quotation_no text)
returns table(bg_count integer)
language sql stable as $$
  select count(distinct d.billing_group)::integer from acc_service_quotation_detail d
   where d.client = clean_key(p_client) and d.quotation_no = clean_key(p_quotation_no)
  having (select client_refusal(clean_key(p_client))) is null
$$;

-- Activates a quotation in "DATA ENTRY" or "WAITING" with at least one line,
-- under the authorisation that another user holding the quotation screen's
-- right gave on this connection moments ago for this quotation ("Activate selected quotation? - " and its number),
-- which it uses up and records. A quotation of the same client already in
-- force over an overlapping period refuses it.
create or replace function acc_service_quotation_activate(p_company text, p_quotation_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_refuse  text;
  v_log     bigint;
  v_auth    text;
  v_other   text;
  h acc_service_quotation;
begin
  h := acc_quotation_lock(v_company, v_no);
  if h.quotation_no is null then
    return query select -1, key_not_found('Quotation', v_no), ''::text, null::text; return;
  end if;
  v_refuse := client_refusal(h.client, 'mnuBilling');
  if v_refuse is null and h.status not in ('DATA ENTRY', 'WAITING') then
    v_refuse := 'Error! Quotation ' || v_no || ' is ' || h.status || '; only a quotation in data entry or waiting is activated.';
  end if;
  if v_refuse is null and not exists (select 1 from acc_service_quotation_detail d
                                       where d.company = v_company and d.quotation_no = v_no) then
    v_refuse := 'Error! Quotation ' || v_no || ' has no service lines.';
  end if;
  if v_refuse is null then
    select q.quotation_no into v_other from acc_service_quotation q
     where q.company = v_company and q.client = h.client and q.status = 'ACTIVE' and q.quotation_no <> v_no
       and q.valid_from <= h.valid_till and h.valid_from <= q.valid_till
     limit 1;
    if v_other is not null then
      v_refuse := 'Error! Quotation ' || v_other || ' of client ' || h.client || ' is in force over the same period.';
    end if;
  end if;
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, case when client_refusal(h.client) is null then h.status end; return;
  end if;

  select t.log_id, t.authoriser into v_log, v_auth from approval_take('acc_service_quotation_activate', v_no) t;
  if v_log is null then
    return query select -1, 'Activation of Quotation NOT Authorised!'::text,
                        coalesce(approval_approver_refusal('acc_service_quotation_activate', v_no),
                                 'Another user must authorise the activation.'), h.status;
    return;
  end if;
  insert into acc_quotation_authorisation_use (log_id, company, quotation_no) values (v_log, v_company, v_no);
  update acc_service_quotation q
     set status = 'ACTIVE', activated_by = v_user, authorised_by = v_auth, activated_at = now(),
         updated_by = v_user, updated_at = now()
   where q.company = v_company and q.quotation_no = v_no;
  return query select 0, 'Quotation ' || v_no || ' activated.', 'Authorised by ' || v_auth || '.', 'ACTIVE'::text;
end $$;

-- ------------------------------------------------------------------ copies

-- Copies the service lines of the source quotation, with their tiers, into
-- the quotation shown. A source line already on the target (same billing
-- group, bill code, service type and warehouse task) is not copied again.
create or replace function acc_service_quotation_copy(p_user_id text, p_company text, p_quotation_no text,
  p_src_company text, p_src_quotation_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_src_co  text := clean_key(p_src_company);
  v_src_no  text := clean_key(p_src_quotation_no);
  v_refuse  text;
  h acc_service_quotation;
  v_next    integer;
  n integer := 0;
  l record;
begin
  v_refuse := acc_quotation_copy_refusal(v_company, v_no, v_src_co, v_src_no);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  h := acc_quotation_lock(v_company, v_no);
  -- The rates copied are in the source's currency: into a quotation of
  -- another one they would be relabelled.
  select 'Error! Quotation ' || v_no || ' is in ' || coalesce(h.currency, 'no currency') || ', source quotation '
         || v_src_no || ' in ' || coalesce(s.currency, 'none') || '.'
    into v_refuse
    from acc_service_quotation s
   where s.company = v_src_co and s.quotation_no = v_src_no and s.currency is distinct from h.currency;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, 'Copy from a quotation of the same currency.'); return;
  end if;
  select coalesce(max(d.line_no), 0) into v_next from acc_service_quotation_detail d
   where d.company = v_company and d.quotation_no = v_no;
  for l in
    select d.* from acc_service_quotation_detail d
     where d.company = v_src_co and d.quotation_no = v_src_no
       and exists (select 1 from acc_trx_code t where t.company = v_company and t.trx_code = d.bill_code)
       and not exists (select 1 from acc_service_quotation_detail x
                        where x.company = v_company and x.quotation_no = v_no and x.billing_group = d.billing_group
                          and x.bill_code = d.bill_code and x.bill_type = d.bill_type
                          and coalesce(x.whse_task, '') = coalesce(d.whse_task, ''))
     order by d.line_no
  loop
    v_next := v_next + 1;
    n := n + 1;
    insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code,
      description, bill_type, billing_period, billing_method, billing_uom, min_charge, free_method, free_period,
      billing_factor, whse_task, calculate_method, trx_date_type, next_compute, prorate_method, rate_method,
      min_storage_day, min_charge_option, ship_mode, region, tax_type, work_unit, whse_cost_group, surcharge,
      created_by)
    values (v_company, v_no, v_next, h.client, l.billing_group, l.bill_code, l.description, l.bill_type,
      l.billing_period, l.billing_method, l.billing_uom, l.min_charge, l.free_method, l.free_period,
      l.billing_factor, l.whse_task, l.calculate_method, l.trx_date_type, l.next_compute, l.prorate_method,
      l.rate_method, l.min_storage_day, l.min_charge_option, l.ship_mode, l.region, l.tax_type, l.work_unit,
      l.whse_cost_group, l.surcharge, v_user);
    insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from,
      range_to, unit_rate, fixed_amount, percent_price, price_type, bill_code, created_by)
    select v_company, v_no, v_next, r.grade_type, r.order_type, r.range_from, r.range_to, r.unit_rate,
           r.fixed_amount, r.percent_price, r.price_type, r.bill_code, v_user
      from acc_service_quotation_rate r
     where r.company = v_src_co and r.quotation_no = v_src_no and r.line_no = l.line_no;
  end loop;
  return query select * from status_row(0, count_text(n, 'line') || ' copied from ' || v_src_no || '.',
    case when n = 0 then 'Lines already on the quotation are not copied again.' else '' end);
end $$;

-- Replaces the terms of the quotation shown with those of the source quotation.
create or replace function acc_service_quotation_term_copy(p_user_id text, p_company text, p_quotation_no text,
  p_src_company text, p_src_quotation_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_src_co  text := clean_key(p_src_company);
  v_src_no  text := clean_key(p_src_quotation_no);
  v_refuse  text;
  n integer;
begin
  v_refuse := acc_quotation_copy_refusal(v_company, v_no, v_src_co, v_src_no);
  if v_refuse is null and not exists (select 1 from acc_service_quotation_term t
                                       where t.company = v_src_co and t.quotation_no = v_src_no) then
    v_refuse := 'Error! Source quotation ' || v_src_no || ' has no terms and conditions.';
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from acc_service_quotation_term t where t.company = v_company and t.quotation_no = v_no;
  insert into acc_service_quotation_term (company, quotation_no, term_line, term_text, created_by)
  select v_company, v_no, t.term_line, t.term_text, v_user from acc_service_quotation_term t
   where t.company = v_src_co and t.quotation_no = v_src_no;
  get diagnostics n = row_count;
  return query select * from status_row(0, count_text(n, 'term') || ' copied from ' || v_src_no || '.');
end $$;

-- Deletes every service line (with the tiers) of a quotation.
create or replace function acc_service_quotation_details_delete(p_company text, p_quotation_no text,
                                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_refuse  text;
  h acc_service_quotation;
  n integer;
begin
  h := acc_quotation_lock(v_company, v_no);
  v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from acc_service_quotation_detail d where d.company = v_company and d.quotation_no = v_no;
  get diagnostics n = row_count;
  return query select * from status_row(0, count_text(n, 'line') || ' deleted.');
end $$;

-- ------------------------------------------------------------------- terms

create or replace function acc_service_quotation_terms_get(p_company text, p_quotation_no text)
returns table(term_line integer, term_text text)
language sql stable as $$
  select t.term_line, t.term_text from acc_service_quotation_term t
    join acc_service_quotation h on h.company = t.company and h.quotation_no = t.quotation_no
   where t.company = clean_key(p_company) and t.quotation_no = clean_key(p_quotation_no)
     and h.client in (select ac from acting_clients(h.client) ac)
   order by t.term_line
$$;

-- Saves a term: a blank line number takes the next one.
create or replace function acc_service_quotation_terms_update(p_user_id text, p_company text, p_quotation_no text,
  p_term_line numeric, p_term_text text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_refuse  text;
  v_line    integer;
  h acc_service_quotation;
begin
  h := acc_quotation_lock(v_company, v_no);
  v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  if v_refuse is null and coalesce(trim(p_term_text), '') = '' then
    v_refuse := 'Error! The term text is required.';
  end if;
  if v_refuse is null and p_term_line is not null and (p_term_line <> trunc(p_term_line) or p_term_line < 1) then
    v_refuse := 'Error! Invalid term line.';
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  v_line := coalesce(p_term_line::integer,
                     (select coalesce(max(t.term_line), 0) + 1 from acc_service_quotation_term t
                       where t.company = v_company and t.quotation_no = v_no));
  insert into acc_service_quotation_term (company, quotation_no, term_line, term_text, created_by)
  values (v_company, v_no, v_line, p_term_text, v_user)
  on conflict (company, quotation_no, term_line)
  do update set term_text = excluded.term_text, updated_by = v_user, updated_at = now();
  return query select * from status_row(0, 'Term ' || v_line || ' saved.');
end $$;

create or replace function acc_service_quotation_terms_delete(p_user_id text, p_company text, p_quotation_no text,
  p_term_line numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_no      text := clean_key(p_quotation_no);
  v_refuse  text;
  h acc_service_quotation;
  n integer;
begin
  h := acc_quotation_lock(v_company, v_no);
  v_refuse := acc_quotation_amend_refusal(v_company, v_no);
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from acc_service_quotation_term t
   where t.company = v_company and t.quotation_no = v_no and t.term_line = p_term_line;
  get diagnostics n = row_count;
  if n = 0 then
    return query select * from status_row(-1, 'Error! No selected term to delete.'); return;
  end if;
  return query select * from status_row(0, 'Term ' || p_term_line || ' deleted.');
end $$;
