-- Consumers (the end users who own a client's products) with their
-- demography answers, their product warranties with expiry dates and
-- extensions, and the service codes of the departments. A consumer belongs
-- to a client; users see and change only the consumers of the clients their
-- group may work on.

-- The months of a warranty extension period code: the number the code begins
-- with, up to its first blank, rounded to the nearest whole month (halves to
-- the even one). A code without a blank, or one that does not begin with a
-- number, gives 0.
create or replace function crm_period_months(p_period text)
returns integer
language plpgsql immutable as $$
declare
  v_head text;
  v_num  numeric;
  v_floor numeric;
begin
  if p_period is null or position(' ' in p_period) = 0 then
    return 0;
  end if;
  v_head := substring(substring(p_period from 1 for position(' ' in p_period) - 1)
                      from '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)');
  if v_head is null then
    return 0;
  end if;
  v_num := v_head::numeric;
  v_floor := floor(v_num);
  if v_num - v_floor > 0.5 or (v_num - v_floor = 0.5 and mod(v_floor, 2) <> 0) then
    return (v_floor + 1)::integer;
  end if;
  return v_floor::integer;
end $$;

-- A date plus whole calendar months: the same day of the month, or the last
-- day of a shorter month. No date, or no months, gives no date.
create or replace function crm_add_months(p_date date, p_months numeric)
returns date
language sql immutable as $$
  select case when p_date is null or p_months is null then null
              else (p_date + make_interval(months => round(p_months)::integer))::date end
$$;

-- Null when the acting user may work on the consumer; else the refusal.
create or replace function crm_consumer_refusal(p_cust_no text)
returns text
language plpgsql stable as $$
declare
  v_client text;
begin
  if clean_key(p_cust_no) is null then
    return 'Error! Please select a consumer.';
  end if;
  select c.client into v_client from crm_consumer c where c.cust_no = clean_key(p_cust_no);
  if not found or client_refusal(v_client) is not null then
    return key_not_found('Consumer', clean_key(p_cust_no));
  end if;
  return null;
end $$;

-- The consumer lookup ("CRM CUSTOMER"): every criterion given narrows the
-- list (the start of the value, "%" for any text); the client, when given,
-- too. Only consumers of the clients the user may work on.
create or replace function crm_customer_master_list(p1 text, p2 text default null, p3 text default null,
  p4 text default null, p5 text default null, p6 text default null, p7 text default null, p8 text default null,
  p9 text default null, p10 text default null, p11 text default null, p12 text default null, p13 text default null)
returns table(cust_no text, nric text, cust_name text, block_no text, unit_no text, "Street" text,
              "Building" text, "Country" text, post_code text)
language sql stable as $$
  select c.cust_no, c.nric, c.cust_name, c.block_no, c.unit_no, c.street, c.building, c.country, c.post_code
  from crm_consumer c
  where c.client in (select ac from acting_clients(clean_key(p13)) ac)
    and (clean_text(p1) is null or c.cust_no ilike clean_text(p1) || '%')
    and (clean_text(p2) is null or c.nric ilike clean_text(p2) || '%')
    and (clean_text(p3) is null or c.cust_name ilike clean_text(p3) || '%')
    and (clean_text(p4) is null or c.street ilike clean_text(p4) || '%')
    and (clean_text(p5) is null or c.post_code ilike clean_text(p5) || '%')
    and (clean_text(p6) is null or c.home_phone ilike clean_text(p6) || '%')
    and (clean_text(p7) is null or c.office_phone ilike clean_text(p7) || '%')
    and (clean_text(p8) is null or c.mobile_phone ilike clean_text(p8) || '%')
    and (clean_text(p9) is null or c.pager ilike clean_text(p9) || '%')
    and (clean_text(p10) is null or c.email ilike clean_text(p10) || '%')
    and (clean_text(p11) is null or exists (select 1 from crm_warranty w where w.cust_no = c.cust_no
                                              and w.warranty_no ilike clean_text(p11) || '%'))
    and (clean_text(p12) is null or exists (select 1 from crm_warranty w where w.cust_no = c.cust_no
                                              and w.application_no ilike clean_text(p12) || '%'))
  order by c.cust_name, c.cust_no
  limit 1000
$$;

create or replace function crm_customer_master_get(p_cust_no text)
returns table(cust_no text, client text, nric text, cust_name text, block_no text, unit_no text, "Street" text,
              "Building" text, city text, "Country" text, post_code text, home_phone text, office_phone text,
              mobile_phone text, pager text, fax text, others text, email text, mail_name text, mail_block text,
              mail_unit text, mail_street text, mail_building text, mail_city text, mail_country text,
              mail_post_code text, district text)
language sql stable as $$
  select c.cust_no, c.client, c.nric, c.cust_name, c.block_no, c.unit_no, c.street, c.building, c.city, c.country,
         c.post_code, c.home_phone, c.office_phone, c.mobile_phone, c.pager, c.fax, c.others, c.email, c.mail_name,
         c.mail_block, c.mail_unit, c.mail_street, c.mail_building, c.mail_city, c.mail_country, c.mail_post_code,
         c.district
  from crm_consumer c
  where c.cust_no = clean_key(p_cust_no) and c.client in (select ac from acting_clients() ac)
$$;

-- A blank consumer number registers a new consumer under the client (the
-- client is needed then; a known consumer keeps its client). The NRIC is
-- unique within a client. Answers the consumer number with the status row.
create or replace function crm_customer_master_update(p_cust_no text, p_nric text, p_name text, p_block text,
  p_unit text, p_street text, p_building text, p_city text, p_country text, p_post_code text, p_home_phone text,
  p_office_phone text, p_mobile text, p_pager text, p_fax text, p_others text, p_email text, p_mail_name text,
  p_mail_block text, p_mail_unit text, p_mail_street text, p_mail_building text, p_mail_city text,
  p_mail_country text, p_mail_post_code text, p_district text, p_user_id text default null,
  p_client text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, cust_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_cust   text := clean_key(p_cust_no);
  v_client text := clean_key(p_client);
  v_nric   text := clean_key(p_nric);
  v_name   text := clean_text(p_name);
  v_refusal text;
begin
  -- The client first: a refused user learns nothing from other messages.
  if v_cust is not null then
    v_refusal := crm_consumer_refusal(v_cust);
    if v_refusal is not null then
      return query select -1, v_refusal, ''::text, v_cust; return;
    end if;
    select c.client into v_client from crm_consumer c where c.cust_no = v_cust;
  else
    if v_client is null then
      return query select -1, 'Error! Client not provided.'::text, ''::text, v_cust; return;
    end if;
    v_refusal := client_refusal(v_client);
    if v_refusal is not null then
      return query select -1, v_refusal, ''::text, v_cust; return;
    end if;
  end if;
  if v_name is null then
    return query select -1, 'Name cannot be blank'::text, ''::text, v_cust; return;
  end if;
  if v_nric is not null and exists (select 1 from crm_consumer c where c.client = v_client and c.nric = v_nric
                                      and c.cust_no is distinct from v_cust) then
    return query select -1, 'Error! NRIC / Passport No ' || v_nric || ' is already registered.', ''::text, v_cust;
    return;
  end if;
  v_refusal := (select parameter_code_refusal('Country', 'COUNTRY', p_country, c.country,
                                              'Mailing Country', 'COUNTRY', p_mail_country, c.mail_country)
                  from (select 1) one left join crm_consumer c on c.cust_no = v_cust);
  if v_refusal is not null then
    return query select -1, v_refusal, ''::text, v_cust; return;
  end if;
  if v_cust is null then
    loop
      v_cust := 'C' || (select lpad(s::text, greatest(8, length(s::text)), '0') from nextval('crm_consumer_seq') s);
      exit when not exists (select 1 from crm_consumer c where c.cust_no = v_cust);
    end loop;
    insert into crm_consumer (cust_no, client, nric, cust_name, created_by)
    values (v_cust, v_client, v_nric, v_name, acting_user());
  end if;
  update crm_consumer c set nric = v_nric, cust_name = v_name, block_no = clean_text(p_block),
    unit_no = clean_text(p_unit), street = clean_key(p_street), building = clean_text(p_building),
    city = clean_text(p_city), country = clean_key(p_country), post_code = clean_key(p_post_code),
    home_phone = clean_text(p_home_phone), office_phone = clean_text(p_office_phone),
    mobile_phone = clean_text(p_mobile), pager = clean_text(p_pager), fax = clean_text(p_fax),
    others = clean_text(p_others), email = clean_text(p_email), mail_name = clean_text(p_mail_name),
    mail_block = clean_text(p_mail_block), mail_unit = clean_text(p_mail_unit),
    mail_street = clean_key(p_mail_street), mail_building = clean_text(p_mail_building),
    mail_city = clean_text(p_mail_city), mail_country = clean_key(p_mail_country),
    mail_post_code = clean_key(p_mail_post_code), district = clean_key(p_district),
    updated_by = acting_user(), updated_at = now()
  where c.cust_no = v_cust;
  return query select 0, ('Consumer ' || v_cust || ' saved.')::text, ''::text, v_cust;
end $$;

-- A consumer with warranties stays: its warranties are deleted first.
create or replace function crm_customer_master_delete(p_cust_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_cust text := clean_key(p_cust_no);
begin
  return query select * from refusal_row(crm_consumer_refusal(v_cust));
  if found then return; end if;
  if exists (select 1 from crm_warranty w where w.cust_no = v_cust) then
    return query select * from status_row(-1, 'Error! Consumer ' || v_cust || ' has warranties; delete them first.');
    return;
  end if;
  delete from crm_consumer c where c.cust_no = v_cust;
  return query select * from status_row(0, 'Consumer ' || v_cust || ' deleted.');
end $$;

-- Every demography code (parameter group "CRM_DEMOGRAPHY") with the
-- consumer's answer; without a consumer, the codes with empty values.
create or replace function crm_customer_demography_get(p_cust_no text)
returns table("Code" text, value text)
language sql stable as $$
  select p.param_code, d.value
  from parameter p
  left join crm_consumer_demography d on d.code = p.param_code and d.cust_no = clean_key(p_cust_no)
       and crm_consumer_refusal(p_cust_no) is null
  where p.param_group = 'CRM_DEMOGRAPHY' and p.active_flag = 'Y'
  order by p.seq_no, p.param_code
$$;

-- One answer: the value is one of the code's own list (the parameter group
-- named by the code); a blank value removes the answer.
create or replace function crm_customer_demography_update(p_cust_no text, p_code text, p_value text,
                                                          p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_cust  text := clean_key(p_cust_no);
  v_code  text := clean_key(p_code);
  v_value text := clean_text(p_value);
begin
  return query select * from refusal_row(crm_consumer_refusal(v_cust));
  if found then return; end if;
  if v_code is null or not exists (select 1 from parameter p where p.param_group = 'CRM_DEMOGRAPHY'
                                     and p.param_code = v_code) then
    return query select * from status_row(-1, 'Error! Invalid demographic code.', coalesce(v_code, ''));
    return;
  end if;
  if v_value is null then
    delete from crm_consumer_demography d where d.cust_no = v_cust and d.code = v_code;
    return query select * from status_row(0, '');
    return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = v_code and p.param_code = v_value) then
    return query select * from status_row(-1, 'Error! Invalid demographic value.', v_code || ' ' || v_value);
    return;
  end if;
  insert into crm_consumer_demography as d (cust_no, code, value, updated_by)
  values (v_cust, v_code, v_value, acting_user())
  on conflict (cust_no, code) do update set value = excluded.value, updated_by = excluded.updated_by,
    updated_at = now();
  return query select * from status_row(0, '');
end $$;

-- A consumer's warranties (under the client, or every client the user may
-- work on when none is given), or the one warranty named. The first fifteen
-- columns are the warranty list's.
create or replace function crm_warranty_customer_get(p_layout text, p_client text, p_cust_no text,
                                                     p_warranty_no text default null)
returns table(warranty_no text, application_no text, "Brand" text, "Item_No" text, purchase_date date,
              service_expiry date, parts_expiry date, key_expiry date, color text, "Serial_No" text,
              imei_no text, "Batch_No" text, "Dealer" text, installer text, purpose text, product_group text,
              warranty_ext_ref text, warranty_ext_period text, service_expiry_ext date, parts_expiry_ext date,
              key_expiry_ext date, client text, cust_no text)
language sql stable as $$
  select w.warranty_no, w.application_no, p.brand, w.item_no, w.purchase_date, w.service_expiry, w.parts_expiry,
         w.key_expiry, w.color, w.serial_no, w.imei_no, w.batch_no, w.dealer, w.installer, w.purpose,
         p.product_group, w.warranty_ext_ref, w.warranty_ext_period, w.service_expiry_ext, w.parts_expiry_ext,
         w.key_expiry_ext, w.client, w.cust_no
  from crm_warranty w
  join crm_consumer c on c.cust_no = w.cust_no
  left join product_master p on p.client = w.client and p.item_no = w.item_no
  where w.cust_no = clean_key(p_cust_no)
    and c.client in (select ac from acting_clients() ac)
    and w.client in (select ac from acting_clients(clean_key(p_client)) ac)
    and (clean_key(p_warranty_no) is null or w.warranty_no = clean_key(p_warranty_no))
  order by w.purchase_date desc, w.warranty_no
$$;

-- The expiry dates of a warranty from the product's warranty months; no
-- warranty months kept for the product give no expiry dates.
create or replace function crm_warranty_set_expiry(p_client text, p_cust_no text, p_warranty_no text)
returns void
language plpgsql as $$
begin
  update crm_warranty w set
    service_expiry = crm_add_months(w.purchase_date, a.service_warranty),
    parts_expiry = crm_add_months(w.purchase_date, a.parts_warranty),
    key_expiry = crm_add_months(w.purchase_date, a.key_warranty)
  from crm_product_attribute a
  where a.client = w.client and a.item_no = w.item_no
    and w.client = p_client and w.cust_no = p_cust_no and w.warranty_no = p_warranty_no;
  if not found then
    update crm_warranty w set service_expiry = null, parts_expiry = null, key_expiry = null
    where w.client = p_client and w.cust_no = p_cust_no and w.warranty_no = p_warranty_no;
  end if;
end $$;

-- A blank warranty number registers a new warranty under a number the
-- database issues; a typed one records an older warranty under that number,
-- or changes the consumer's warranty of that number. The expiry dates follow
-- the purchase date and the product's warranty months whenever the item or
-- the purchase date is new.
create or replace function crm_warranty_update(p_client text, p_cust_no text, p_warranty_no text,
  p_application_no text, p_item text, p_purchase_date date, p_color text, p_serial text, p_imei text,
  p_batch text, p_dealer text, p_installer text, p_purpose text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, warranty_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client   text := clean_key(p_client);
  v_cust     text := clean_key(p_cust_no);
  v_no       text := clean_key(p_warranty_no);
  v_item     text := clean_key(p_item);
  v_refusal  text;
  v_old      crm_warranty%rowtype;
begin
  v_refusal := coalesce(client_refusal(v_client), crm_consumer_refusal(v_cust));
  if v_refusal is null and v_item is null then
    v_refusal := 'Please specify Item';
  end if;
  if v_refusal is null and not exists (select 1 from product_master p where p.client = v_client
                                         and p.item_no = v_item) then
    v_refusal := 'Error! Item ' || v_item || ' not found for client ' || v_client || '.';
  end if;
  if v_refusal is null and p_purchase_date is null then
    v_refusal := 'Please specify purchase date';
  end if;
  if v_refusal is null and p_purchase_date > current_date then
    v_refusal := 'Error! The purchase date lies in the future.';
  end if;
  if v_refusal is null and v_no is not null
     and exists (select 1 from crm_warranty w where w.warranty_no = v_no
                   and (w.client <> v_client or w.cust_no <> v_cust)) then
    v_refusal := 'Error! Warranty # ' || v_no || ' belongs to another consumer.';
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal, ''::text, v_no; return;
  end if;
  if v_no is null then
    loop
      v_no := 'W' || (select lpad(s::text, greatest(8, length(s::text)), '0') from nextval('crm_warranty_seq') s);
      exit when not exists (select 1 from crm_warranty w where w.warranty_no = v_no);
    end loop;
  end if;
  select * into v_old from crm_warranty w where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no;
  if not found then
    insert into crm_warranty (client, cust_no, warranty_no, item_no, purchase_date, created_by)
    values (v_client, v_cust, v_no, v_item, p_purchase_date, acting_user());
  end if;
  update crm_warranty w set application_no = clean_key(p_application_no), item_no = v_item,
    purchase_date = p_purchase_date, color = clean_key(p_color), serial_no = clean_key(p_serial),
    imei_no = clean_key(p_imei), batch_no = clean_key(p_batch), dealer = clean_text(p_dealer),
    installer = clean_text(p_installer), purpose = clean_text(p_purpose),
    updated_by = acting_user(), updated_at = now()
  where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no;
  if v_old.warranty_no is null or v_old.item_no <> v_item or v_old.purchase_date <> p_purchase_date then
    perform crm_warranty_set_expiry(v_client, v_cust, v_no);
    update crm_warranty w set service_expiry_ext = crm_add_months(w.service_expiry, w.ext_months),
      parts_expiry_ext = crm_add_months(w.parts_expiry, w.ext_months),
      key_expiry_ext = crm_add_months(w.key_expiry, w.ext_months)
    where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no and w.ext_months is not null;
  end if;
  return query select 0, ('Warranty # ' || v_no || ' saved.')::text, ''::text, v_no;
end $$;

-- The dates and extension of a warranty. An expiry date given replaces the
-- stored one, a blank one keeps it. The period (a code of "WARRANTY_EXT")
-- adds its months to each of the three expiry dates; a blank expiry date has
-- no extended date, and a blank period no extension. The extended dates are
-- computed here from the period; the ones sent are not taken.
create or replace function crm_warranty_extension_update(p_user_id text, p_client text, p_cust_no text,
  p_warranty_no text, p_application_no text, p_ext_ref text, p_period text, p_service_expiry date,
  p_parts_expiry date, p_key_expiry date, p_service_expiry_ext date default null,
  p_parts_expiry_ext date default null, p_key_expiry_ext date default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_cust   text := clean_key(p_cust_no);
  v_no     text := clean_key(p_warranty_no);
  v_period text := clean_text(p_period);
  v_months integer;
begin
  return query select * from refusal_row(coalesce(client_refusal(v_client), crm_consumer_refusal(v_cust)));
  if found then return; end if;
  if v_no is null or not exists (select 1 from crm_warranty w where w.client = v_client and w.cust_no = v_cust
                                   and w.warranty_no = v_no) then
    return query select * from status_row(-1, 'Error! Please select a warranty.', coalesce(v_no, ''));
    return;
  end if;
  if v_period is not null and not exists (select 1 from parameter p where p.param_group = 'WARRANTY_EXT'
                                            and p.param_code = v_period) then
    return query select * from status_row(-1, 'Error! Invalid warranty extension period.', v_period);
    return;
  end if;
  v_months := nullif(greatest(crm_period_months(v_period), 0), 0);
  update crm_warranty w set
    service_expiry = coalesce(p_service_expiry, w.service_expiry),
    parts_expiry = coalesce(p_parts_expiry, w.parts_expiry),
    key_expiry = coalesce(p_key_expiry, w.key_expiry),
    application_no = coalesce(clean_key(p_application_no), w.application_no),
    warranty_ext_ref = clean_key(p_ext_ref),
    warranty_ext_period = v_period,
    ext_months = v_months,
    updated_by = acting_user(), updated_at = now()
  where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no;
  update crm_warranty w set service_expiry_ext = crm_add_months(w.service_expiry, w.ext_months),
    parts_expiry_ext = crm_add_months(w.parts_expiry, w.ext_months),
    key_expiry_ext = crm_add_months(w.key_expiry, w.ext_months)
  where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no;
  return query select * from status_row(0, 'Warranty # ' || v_no || ' dates saved.');
end $$;

create or replace function crm_warranty_delete(p_client text, p_cust_no text, p_warranty_no text,
                                               p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_cust   text := clean_key(p_cust_no);
  v_no     text := clean_key(p_warranty_no);
begin
  if v_no is null then
    return query select * from status_row(-1, 'Error! Please select a warranty.'); return;
  end if;
  return query select * from refusal_row(coalesce(client_refusal(v_client), crm_consumer_refusal(v_cust)));
  if found then return; end if;
  begin
    delete from crm_warranty w where w.client = v_client and w.cust_no = v_cust and w.warranty_no = v_no;
    if not found then
      return query select * from status_row(-1, 'Error! Warranty # ' || v_no || ' not found.'); return;
    end if;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'Error! Warranty # ' || v_no || ' has service jobs; it is kept.');
    return;
  end;
  return query select * from status_row(0, 'Warranty # ' || v_no || ' deleted.');
end $$;

-- The active service codes of a type and department, or (with a code) that
-- one code.
create or replace function crm_service_code_get(p_code_type text, p_department text, p_code text default null)
returns table(service_code text, "Description" text, code_type text, department text, seq_no integer,
              active_flag text, "Category" text)
language sql stable as $$
  select s.service_code, s.description, s.code_type, s.department, s.seq_no, s.active_flag, s.category
  from crm_service_code s
  where s.code_type = clean_key(p_code_type) and s.department = clean_key(p_department)
    and (case when clean_key(p_code) is null then s.active_flag = 'Y' else s.service_code = clean_key(p_code) end)
  order by s.seq_no, s.service_code
$$;
