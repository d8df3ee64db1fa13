-- Billing company profiles (the company profile screen, mnuCompanyProfile):
-- the profile, contacts, dated tax rates and trade partners; the debtor,
-- creditor, trade-partner and tax-rate reads of the document screens.

-- (The logo upload names company_master no more: company_master_logo_update below.)
drop view if exists company_master;

-- Why a company's documents cannot be kept: the company does not exist
-- (null when it does).
create or replace function acc_company_refusal(p_company text)
returns text
language sql stable as $$
  select case when exists (select 1 from company c where c.company = clean_key(p_company)) then null
              else key_not_found('Company', clean_key(p_company)) end
$$;

-- Saves a company's profile (new or changed). The GST rate is a percent.
create or replace function acc_company_profile_update(
  p_company text, p_company_name text, p_street text, p_building text, p_town text, p_country text,
  p_post_code text, p_phone text, p_fax text, p_remark text, p_user_id text, p_seq_group text,
  p_business_no text, p_gst_no text, p_gst_rate numeric, p_street3 text, p_state text, p_local_currency text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_company is null then
    return query select * from status_row(-1, 'Please specify company code'); return;
  end if;
  if clean_text(p_company_name) is null then
    return query select * from status_row(-1, 'Error! Company name must be specified.'); return;
  end if;
  if p_gst_rate is not null and (p_gst_rate < 0 or p_gst_rate > 100) then
    return query select * from status_row(-1, 'Error! GST rate must lie from 0 to 100.'); return;
  end if;
  if length(coalesce(p_post_code, '')) > 20 or length(coalesce(p_phone, '')) > 20 or length(coalesce(p_fax, '')) > 20
     or length(coalesce(p_remark, '')) > 255 then
    return query select * from status_row(-1, 'Error! Postal code, phone and fax take 20 characters, remarks 255.');
    return;
  end if;
  -- The ledger is kept in the company's currency: once anything is posted
  -- the currency stays.
  if exists (select 1 from company c where c.company = v_company
                and c.currency is distinct from clean_key(p_local_currency))
     and exists (select 1 from acc_journal j where j.company = v_company) then
    return query select * from status_row(-1, 'Error! Company ' || v_company || ' keeps its books in '
                                              || coalesce((select c.currency from company c where c.company = v_company), 'no currency')
                                              || '; with postings its currency stays.');
    return;
  end if;
  return query select r.* from (select 1) one left join company c on c.company = v_company,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, c.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, c.state),
      v_company) r;
  if found then return; end if;
  insert into company as c (company, company_name, street, building, town, country, post_code, phone, fax, remark,
                            seq_group, reg_no, tax_reg_no, gst_rate, street3, state, currency, created_by)
  values (v_company, clean_text(p_company_name), clean_text(p_street), clean_text(p_building), clean_text(p_town),
          clean_key(p_country), clean_text(p_post_code), clean_text(p_phone), clean_text(p_fax), clean_text(p_remark),
          clean_text(p_seq_group), clean_text(p_business_no), clean_text(p_gst_no), p_gst_rate, clean_text(p_street3),
          clean_text(p_state), clean_key(p_local_currency), acting_user())
  on conflict (company) do update
     set company_name = excluded.company_name, street = excluded.street, building = excluded.building,
         town = excluded.town, country = excluded.country, post_code = excluded.post_code, phone = excluded.phone,
         fax = excluded.fax, remark = excluded.remark, seq_group = excluded.seq_group, reg_no = excluded.reg_no,
         tax_reg_no = excluded.tax_reg_no, gst_rate = excluded.gst_rate, street3 = excluded.street3,
         state = excluded.state, currency = excluded.currency, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Company ' || v_company || ' saved.');
end $$;

-- Deletes a company that nothing refers to (its contacts and tax rates go
-- with it).
create or replace function acc_company_delete(p_company text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
begin
  return query select * from acting_refused();
  if found then return; end if;
  begin
    delete from company c where c.company = v_company;
    if not found then
      return query select * from status_row(-1, key_not_found('Company', v_company, '')); return;
    end if;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'Company ' || v_company || ' is in use and cannot be deleted.',
                                          'Clients, codes, bank accounts, years, partners or documents refer to it.');
    return;
  end;
  return query select * from status_row(0, 'Company ' || v_company || ' deleted.');
end $$;

-- Contacts of a company (one when named).
create or replace function acc_company_contact_get(p_company text, p_contact_name text default null)
returns table(contact_name text, contact_title text, did text, email text, birthday text, spouse_name text,
              "Remark" text)
language sql stable as $$
  select c.contact_name, c.contact_title, c.did, c.email, c.birthday, c.spouse_name, c.remark
    from acc_company_contact c
   where c.company = clean_key(p_company)
     and (clean_text(p_contact_name) is null or c.contact_name = clean_text(p_contact_name))
   order by c.contact_name
$$;

create or replace function acc_company_contact_update(p_company text, p_contact_name text, p_contact_title text,
                                                      p_did text, p_email text, p_birthday text, p_spouse_name text,
                                                      p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_name text := clean_text(p_contact_name);
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_name is null then
    return query select * from status_row(-1, 'Error! Contact name must be specified.'); return;
  end if;
  if length(coalesce(p_did, '')) > 20 or length(coalesce(p_birthday, '')) > 20 or length(coalesce(p_spouse_name, '')) > 20 then
    return query select * from status_row(-1, 'Error! DID number, birthday and spouse name take 20 characters.'); return;
  end if;
  insert into acc_company_contact as c (company, contact_name, contact_title, did, email, birthday, spouse_name, remark,
                                        created_by)
  values (v_company, v_name, clean_text(p_contact_title), clean_text(p_did), clean_text(p_email), clean_text(p_birthday),
          clean_text(p_spouse_name), clean_text(p_remark), acting_user())
  on conflict (company, contact_name) do update
     set contact_title = excluded.contact_title, did = excluded.did, email = excluded.email,
         birthday = excluded.birthday, spouse_name = excluded.spouse_name, remark = excluded.remark,
         updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Contact ' || v_name || ' saved.');
end $$;

create or replace function acc_company_contact_delete(p_company text, p_contact_name text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  delete from acc_company_contact c where c.company = clean_key(p_company) and c.contact_name = clean_text(p_contact_name);
  if not found then
    return query select * from status_row(-1, key_not_found('Contact', clean_text(p_contact_name), '')); return;
  end if;
  return query select * from status_row(0, 'Contact ' || clean_text(p_contact_name) || ' deleted.');
end $$;

-- Tax rates of a company: each tax type's rates by the date from which they apply.
create or replace function acc_tax_rate_detail_get(p_company text)
returns table(tax_type text, valid_from date, tax_rate numeric, tax_desc text)
language sql stable as $$
  select t.tax_type, t.valid_from, t.tax_rate, p.param_desc
    from acc_tax_rate t
    left join parameter p on p.param_group = 'TAX_TYPE' and p.param_code = t.tax_type
   where t.company = clean_key(p_company)
   order by t.tax_type, t.valid_from desc
$$;

-- Saves the rate (percent) of a tax type from a date on. p_reserved is not used.
create or replace function acc_tax_rate_detail_update(p_user_id text, p_company text, p_reserved text, p_tax_type text,
                                                      p_valid_from date, p_tax_rate numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_type text := clean_key(p_tax_type);
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_type is null or p_valid_from is null then
    return query select * from status_row(-1, 'Error! Tax type and valid-from date must be specified.'); return;
  end if;
  if p_tax_rate is null or p_tax_rate < 0 or p_tax_rate > 100 then
    return query select * from status_row(-1, 'Error! The tax rate must lie from 0 to 100.'); return;
  end if;
  insert into acc_tax_rate as t (company, tax_type, valid_from, tax_rate, created_by)
  values (v_company, v_type, p_valid_from, p_tax_rate, acting_user())
  on conflict (company, tax_type, valid_from) do update
     set tax_rate = excluded.tax_rate, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Tax rate of ' || v_type || ' from ' || to_char(p_valid_from, 'DD Mon YYYY')
                                        || ' saved.');
end $$;

create or replace function acc_tax_rate_detail_delete(p_user_id text, p_company text, p_reserved text, p_tax_type text,
                                                      p_valid_from date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  delete from acc_tax_rate t
   where t.company = clean_key(p_company) and t.tax_type = clean_key(p_tax_type) and t.valid_from = p_valid_from;
  if not found then
    return query select * from status_row(-1, 'Tax rate not found.',
                                          coalesce(clean_key(p_tax_type), '') || ' ' || coalesce(to_char(p_valid_from, 'DD Mon YYYY'), ''));
    return;
  end if;
  return query select * from status_row(0, 'Tax rate deleted.');
end $$;

-- The tax rate of a bill code of a company on a date (today when none): the
-- rate of the code's tax type that applies from the latest date on or before it.
create or replace function tax_rate_bill_code_get(p_company text, p_bill_code text, p_date date default null)
returns table(tax_rate numeric)
language sql stable as $$
  select r.tax_rate
    from acc_trx_code x
    join acc_tax_rate r on r.company = x.company and r.tax_type = x.tax_type
   where x.company = clean_key(p_company) and x.trx_code = clean_key(p_bill_code)
     and r.valid_from <= coalesce(p_date, current_date)
   order by r.valid_from desc
   limit 1
$$;

-- Trade partners of a company with their entity names.
create or replace function trade_partners_get(p_company text)
returns table(partner_id text, partner_name text, partner_type text, payment_term text, currency text,
              active_flag text)
language sql stable as $$
  select t.partner_id, e.entity_name, t.partner_type, t.payment_term, t.currency, t.active_flag
    from acc_trade_partner t
    join entity e on e.entity_code = t.partner_id
   where t.company = clean_key(p_company)
   order by t.partner_id
$$;

-- Saves a trade partner: an entity, "AR" (debtor) or "AP" (creditor).
-- p_active "N" keeps it but offers it no more.
create or replace function trade_partners_update(p_user_id text, p_active text, p_company text, p_partner_id text,
                                                 p_partner_type text, p_payment_term text, p_currency text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_partner text := clean_key(p_partner_id);
  v_type text := clean_key(p_partner_type);
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_partner is null or not exists (select 1 from entity e where e.entity_code = v_partner) then
    return query select * from status_row(-1, 'Error! Trade partner ' || coalesce(v_partner, '') || ' is not an entity.');
    return;
  end if;
  if v_type is null or not exists (select 1 from parameter p where p.param_group = 'TRADE_PARTNER' and p.param_code = v_type) then
    return query select * from status_row(-1, 'Error! Partnership type ' || coalesce(v_type, '') || ' is not a trade partner type.');
    return;
  end if;
  return query select r.* from (select 1) one
    left join acc_trade_partner t on t.company = v_company and t.partner_id = v_partner,
    lateral refusal_row(parameter_code_refusal('Payment Term', 'PAY-TERM', p_payment_term, t.payment_term), v_partner) r;
  if found then return; end if;
  insert into acc_trade_partner as t (company, partner_id, partner_type, payment_term, currency, active_flag, created_by)
  values (v_company, v_partner, v_type, clean_key(p_payment_term), clean_key(p_currency),
          case when clean_key(p_active) = 'N' then 'N' else 'Y' end, acting_user())
  on conflict (company, partner_id) do update
     set partner_type = excluded.partner_type, payment_term = excluded.payment_term, currency = excluded.currency,
         active_flag = excluded.active_flag, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Trade partner ' || v_partner || ' saved.');
end $$;

-- Deletes a trade partner that has no outstanding receivable or payable.
create or replace function trade_partners_delete(p_user_id text, p_active text, p_company text, p_partner_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_partner text := clean_key(p_partner_id);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if exists (select 1 from acc_open_item i where i.company = v_company and i.partner = v_partner and i.status = 'OUTSTANDING') then
    return query select * from status_row(-1, 'Trade partner ' || v_partner || ' has outstanding documents.'); return;
  end if;
  delete from acc_trade_partner t where t.company = v_company and t.partner_id = v_partner;
  if not found then
    return query select * from status_row(-1, key_not_found('Trade partner', v_partner, '')); return;
  end if;
  return query select * from status_row(0, 'Trade partner ' || v_partner || ' deleted.');
end $$;

-- Debtors ("AR") and creditors ("AP") of a company, active, matching an
-- optional code pattern.
create or replace function acc_debtor_get(p_company text, p_debtor text default null)
returns table(partner_id text, partner_name text)
language sql stable as $$
  select t.partner_id, e.entity_name from acc_trade_partner t join entity e on e.entity_code = t.partner_id
   where t.company = clean_key(p_company) and t.partner_type = 'AR' and t.active_flag = 'Y'
     and t.partner_id ilike pickers_pattern(p_debtor)
   order by t.partner_id
$$;

create or replace function acc_creditor_get(p_company text, p_creditor text default null)
returns table(partner_id text, partner_name text)
language sql stable as $$
  select t.partner_id, e.entity_name from acc_trade_partner t join entity e on e.entity_code = t.partner_id
   where t.company = clean_key(p_company) and t.partner_type = 'AP' and t.active_flag = 'Y'
     and t.partner_id ilike pickers_pattern(p_creditor)
   order by t.partner_id
$$;

-- "COMPANYTRADE": the trade partners of company p1 matching p2, of kind p3
-- ("AR" or "AP"; none: both).
create or replace function popup_company_trade_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(partner_id text, partner_name text, partner_type text, payment_term text, currency text)
language sql stable as $$
  select t.partner_id, e.entity_name, t.partner_type, t.payment_term, t.currency
    from acc_trade_partner t join entity e on e.entity_code = t.partner_id
   where t.company = clean_key(p1) and t.active_flag = 'Y' and t.partner_id ilike pickers_pattern(p2)
     and (clean_key(p3) is null or t.partner_type = clean_key(p3))
   order by t.partner_id
$$;

-- Stores a company's logo (the picture's bytes as hex text, blank: none);
-- the company profile screen's logo upload.
create or replace function company_master_logo_update(p_company text, p_logo_hex text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
begin
  return query select * from acting_right_refused('mnuCompanyProfile'); if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company), coalesce(v_company, ''));
  if found then return; end if;
  return query select * from refusal_row(picture_hex_refusal(p_logo_hex), v_company); if found then return; end if;
  update company c set logo = picture_bytes(p_logo_hex), updated_by = acting_user(), updated_at = now() where c.company = v_company;
  return query select * from status_row(0, 'Logo saved.', v_company);
end $$;
