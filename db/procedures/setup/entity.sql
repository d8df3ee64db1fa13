-- Business entities (carriers and other parties), their contacts, and the
-- numbering of a carrier's waybills.

-- One argument serves two reads: a prefix (one character, or text ending in
-- "%") lists the entities whose code begins with it, the exact code first;
-- any other text reads that one entity; NULL lists them all.
create or replace function entity_master_get(p_key text default null)
returns table(entity_code text, entity_name text, entity_type text, ean_country text, ean_company text,
              "Street" text, "Building" text, "Street3" text, "Town" text, "State" text, "Country" text,
              post_code text, "Phone" text, fax text, email text, contact_person text, business_no text,
              "Remark" text, surcharge numeric, payment_term text, "Currency" text, waybill_id_method text,
              waybill_prefix text, waybill_from numeric, waybill_to numeric, waybill_last numeric,
              waybill_procedure text, waybill_template text)
language sql stable as $$
  with k as (select clean_key(p_key) as key,
                    clean_key(p_key) is null or length(clean_key(p_key)) <= 1 or clean_key(p_key) like '%\%' as is_prefix)
  select e.entity_code, e.entity_name, e.entity_type, e.ean_country, e.ean_company, e.street, e.building,
         e.street3, e.town, e.state, e.country, e.post_code, e.phone, e.fax, e.email, e.contact_person,
         e.business_no, e.remark, e.surcharge, e.payment_term, e.currency, e.waybill_id_method,
         e.waybill_prefix, e.waybill_from, e.waybill_to, e.waybill_last, e.waybill_procedure, e.waybill_template
  from entity e, k
  where case when k.key is null then true
             when k.is_prefix then e.entity_code like replace(replace(rtrim(k.key, '%'), '\', '\\'), '_', '\_') || '%'
             else e.entity_code = k.key end
  order by e.entity_code <> coalesce(rtrim(k.key, '%'), ''), e.entity_code
$$;

create or replace function entity_master_update(
  p_user text, p_entity text, p_ean_country text, p_ean_company text, p_name text, p_street text,
  p_building text, p_street3 text, p_town text, p_state text, p_country text, p_post_code text, p_phone text,
  p_fax text, p_email text, p_contact_person text, p_business_no text, p_remark text, p_entity_type text,
  p_surcharge numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_entity);
  v_new  boolean;
begin
  if v_code is null or length(v_code) > 20 or v_code !~ '^[A-Z0-9 _()/&-]+$' then
    return query select * from status_row(-1, 'Error! Invalid Entity Code.', coalesce(v_code, ''));
    return;
  end if;
  if clean_text(p_name) is null then
    return query select * from status_row(-1, 'Error! Entity Name must be specified.', v_code);
    return;
  end if;
  if clean_key(p_entity_type) is null then
    return query select * from status_row(-1, 'Error! Entity Type must be specified.', v_code);
    return;
  end if;
  if coalesce(trim(p_ean_country), '') !~ '^[0-9]{0,3}$' or coalesce(trim(p_ean_company), '') !~ '^[0-9]{0,6}$' then
    return query select * from status_row(-1, 'Error! Invalid GS1 Company Code.',
      'Up to 3 digits of country and 6 digits of company.');
    return;
  end if;
  if p_surcharge < 0 then
    return query select * from status_row(-1, 'Error! Surcharge cannot be negative.', v_code);
    return;
  end if;
  return query select r.* from (select 1) one left join entity e on e.entity_code = v_code,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, e.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, e.state,
      'Entity Type', 'ENTITY_TYPE', p_entity_type, e.entity_type), v_code) r;
  if found then return; end if;
  v_new := not exists (select 1 from entity e where e.entity_code = v_code);
  insert into entity as e (entity_code, ean_country, ean_company, entity_name, street, building, street3, town,
                           state, country, post_code, phone, fax, email, contact_person, business_no, remark,
                           entity_type, surcharge, created_by)
  values (v_code, clean_text(p_ean_country), clean_text(p_ean_company), clean_text(p_name), clean_text(p_street),
          clean_text(p_building), clean_text(p_street3), clean_text(p_town), clean_text(p_state),
          clean_text(p_country), clean_text(p_post_code), clean_text(p_phone), clean_text(p_fax),
          clean_text(p_email), clean_text(p_contact_person), clean_text(p_business_no), clean_text(p_remark),
          clean_key(p_entity_type), p_surcharge, acting_user(p_user))
  on conflict (entity_code) do update set
    ean_country = excluded.ean_country, ean_company = excluded.ean_company, entity_name = excluded.entity_name,
    street = excluded.street, building = excluded.building, street3 = excluded.street3, town = excluded.town,
    state = excluded.state, country = excluded.country, post_code = excluded.post_code, phone = excluded.phone,
    fax = excluded.fax, email = excluded.email, contact_person = excluded.contact_person,
    business_no = excluded.business_no, remark = excluded.remark, entity_type = excluded.entity_type,
    surcharge = excluded.surcharge, updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Entity ' || v_code || case when v_new then ' created.' else ' updated.' end);
end $$;

-- Deletes an entity and its contacts. An entity that a document names (a
-- carrier of an order, a load, a waybill) stays, and so does a courier whose
-- issued waybill numbers are on record (their key refuses its delete), so
-- that no number it issued is ever issued again.
create or replace function entity_master_delete(p_entity text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_code text := clean_key(p_entity);
begin
  perform 1 from entity e where e.entity_code = v_code for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Entity Code.', coalesce(v_code, ''));
    return;
  end if;
  -- The columns with a key are left to the delete itself (the entity's row
  -- is locked); a refusal is worded by the full check either way.
  if master_reference_check_first('ENTITY', null, v_code) then
    return query select * from refusal_row(master_reference_refusal('ENTITY', null, v_code), v_code);
    if found then return; end if;
  end if;
  begin
    delete from entity e where e.entity_code = v_code;
  exception when foreign_key_violation then
    return query select * from refusal_row(master_reference_key_refusal('ENTITY', null, v_code, sqlerrm), v_code); return;
  end;
  return query select * from status_row(0, 'Entity ' || v_code || ' deleted.');
end $$;

create or replace function entity_contact_get(p_entity text)
returns table(contact_name text, contact_title text, birthday text, email text, did text, spouse_name text,
              "Remark" text)
language sql stable as $$
  select c.contact_name, c.contact_title, c.birthday, c.email, c.did, c.spouse_name, c.remark
  from entity_contact c where c.entity_code = clean_key(p_entity)
  order by c.contact_name
$$;

-- Adds a contact, or changes the one of the same name.
create or replace function entity_contact_update(p_entity text, p_contact_name text, p_title text, p_did text,
                                                 p_email text, p_birthday text, p_spouse text, p_remark text,
                                                 p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_entity);
  v_name text := clean_text(p_contact_name);
  v_new  boolean;
begin
  if not exists (select 1 from entity e where e.entity_code = v_code) then
    return query select * from status_row(-1, 'Error! Save the entity before its contacts.', coalesce(v_code, ''));
    return;
  end if;
  if v_name is null then
    return query select * from status_row(-1, 'Error! Contact Person must be specified.');
    return;
  end if;
  v_new := not exists (select 1 from entity_contact c where c.entity_code = v_code and c.contact_name = v_name);
  insert into entity_contact as c (entity_code, contact_name, contact_title, did, email, birthday, spouse_name,
                                   remark, created_by)
  values (v_code, v_name, clean_text(p_title), clean_text(p_did), clean_text(p_email), clean_text(p_birthday),
          clean_text(p_spouse), clean_text(p_remark), acting_user(p_user))
  on conflict (entity_code, contact_name) do update set
    contact_title = excluded.contact_title, did = excluded.did, email = excluded.email,
    birthday = excluded.birthday, spouse_name = excluded.spouse_name, remark = excluded.remark,
    updated_by = acting_user(p_user), updated_at = now();
  return query select * from status_row(0, 'Contact ' || v_name || case when v_new then ' added.' else ' updated.' end);
end $$;

-- Keeps a carrier's waybill numbering. Runs under a lock of the carrier's row:
-- a "last number" below the stored one (the screen read it before numbers
-- were drawn) is not written back while the stored one lies in the range, so
-- a number is never issued twice. The export procedure must be a listed one.
create or replace function waybill_parameter_update(
  p_user text, p_entity text, p_method text, p_prefix text, p_from numeric, p_to numeric, p_last numeric,
  p_procedure text, p_template text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code   text := clean_key(p_entity);
  v_method text := clean_key(p_method);
  v_prefix text := coalesce(clean_key(p_prefix), '');
  v_proc   text := lower(clean_text(p_procedure));
  v_row    entity%rowtype;
  v_last   numeric := p_last;
  v_check  record;
  v_note   text := '';
begin
  -- The configuration page of the screen is offered from level 40; so is the change.
  return query select * from acting_right_refused(null, 40);
  if found then
    return;
  end if;
  select * into v_row from entity e where e.entity_code = v_code for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Entity Code.', coalesce(v_code, ''));
    return;
  end if;
  if v_row.entity_type is distinct from 'CARRIER' then
    return query select * from status_row(-1, 'Error! Waybill numbering is kept for carriers only.', v_code);
    return;
  end if;
  if v_method is not null and v_method not in ('SEQUENTIAL', 'RANDOM') then
    return query select * from status_row(-1, 'Error! Invalid Waybill ID Method.', v_method);
    return;
  end if;
  if v_prefix !~ '^[A-Z0-9-]{0,10}$' then
    return query select * from status_row(-1, 'Error! Invalid waybill prefix.', 'Up to 10 letters, digits and -.');
    return;
  end if;
  if least(p_from, p_to, p_last) < 0 or p_from <> trunc(p_from) or p_to <> trunc(p_to) or p_last <> trunc(p_last)
     or greatest(p_from, p_to, p_last) >= 1e18 then
    return query select * from status_row(-1, 'Error! Waybill numbers must be whole numbers from 0.');
    return;
  end if;
  if v_method is not null and (p_from is null or p_to is null) then
    return query select * from status_row(-1, 'Error! Specify the waybill range From and To.');
    return;
  end if;
  if p_from > p_to then
    return query select * from status_row(-1, 'Error! Range From cannot be above Range To.');
    return;
  end if;
  if v_proc is not null then
    select * into v_check from procedure_allowed_check('WAYBILL_EXPORT', v_proc);
    if v_check."SQLstatus" < 0 then
      return query select * from status_row(-1, 'Error! Export Procedure not allowed.',
        v_proc || ': ' || v_check.sqlmsg);
      return;
    end if;
    v_proc := v_check.proc_name;
  end if;

  if v_row.waybill_last is not null and (v_last is null or v_last < v_row.waybill_last)
     and v_row.waybill_last between coalesce(p_from, 0) - 1 and coalesce(p_to, v_row.waybill_last) then
    if v_last is not null then
      v_note := format('Last Number kept at %s: waybill numbers were issued meanwhile.', v_row.waybill_last);
    end if;
    v_last := v_row.waybill_last;
  end if;
  if v_last is not null and p_from is not null and (v_last < p_from - 1 or v_last > p_to) then
    return query select * from status_row(-1, 'Error! Last Number must lie within the range.',
      format('From %s To %s.', p_from, p_to));
    return;
  end if;

  update entity e set waybill_id_method = v_method, waybill_prefix = nullif(v_prefix, ''), waybill_from = p_from,
         waybill_to = p_to, waybill_last = v_last, waybill_procedure = v_proc,
         waybill_template = clean_text(p_template), updated_by = acting_user(p_user), updated_at = now()
  where e.entity_code = v_code;
  if v_note <> '' then
    return query select * from status_row(1, 'Waybill numbering saved.', v_note);
  else
    return query select * from status_row(0, 'Waybill numbering saved.');
  end if;
end $$;

-- Draws a carrier's next waybill number under a lock of its row. "N" as the
-- flag only shows the number that comes next; any other value takes it.
-- Numbers already issued (also under an earlier range) are skipped. A carrier
-- without numbering, or whose range is used up, raises an error: a document
-- must not go out without its waybill number.
create or replace function waybil_id_next(p_user_id text, p_flag text, p_carrier text, p_key text default null)
returns table(next_seq text)
language plpgsql as $$
declare
  v_code  text := clean_key(p_carrier);
  v_row   entity%rowtype;
  v_take  boolean := coalesce(clean_key(p_flag), 'Y') <> 'N';
  v_n     numeric;
  v_size  numeric;
  v_tries integer := 0;
  v_id    text;
begin
  select * into v_row from entity e where e.entity_code = v_code for update;
  if not found then
    raise exception 'Invalid carrier: %', coalesce(v_code, '') using errcode = 'P0002';
  end if;
  if v_row.waybill_id_method is null or v_row.waybill_from is null or v_row.waybill_to is null then
    raise exception 'No waybill numbering is set for carrier %.', v_code using errcode = 'P0002';
  end if;
  if v_row.waybill_id_method = 'SEQUENTIAL' then
    v_n := greatest(coalesce(v_row.waybill_last, v_row.waybill_from - 1), v_row.waybill_from - 1) + 1;
    while v_n <= v_row.waybill_to
          and exists (select 1 from waybill_issued w where w.entity_code = v_code and w.waybill_no = v_n) loop
      v_n := v_n + 1;
    end loop;
    if v_n > v_row.waybill_to then
      v_n := null;
    end if;
  else
    v_size := v_row.waybill_to - v_row.waybill_from + 1;
    while v_tries < 32 and v_n is null loop
      v_n := v_row.waybill_from
             + mod(abs(('x' || encode(gen_random_bytes(8), 'hex'))::bit(64)::bigint)::numeric, v_size);
      if exists (select 1 from waybill_issued w where w.entity_code = v_code and w.waybill_no = v_n) then
        v_n := null;
      end if;
      v_tries := v_tries + 1;
    end loop;
    if v_n is null then
      select g into v_n from generate_series(v_row.waybill_from, v_row.waybill_to) g
      where not exists (select 1 from waybill_issued w where w.entity_code = v_code and w.waybill_no = g)
      limit 1;
    end if;
  end if;
  if v_n is null then
    raise exception 'The waybill range of carrier % (% to %) is used up.', v_code, v_row.waybill_from,
      v_row.waybill_to using errcode = 'P0002';
  end if;
  v_id := coalesce(v_row.waybill_prefix, '') || lpad(v_n::text, length(v_row.waybill_to::bigint::text), '0');
  if v_take then
    insert into waybill_issued (entity_code, waybill_no, waybill_id, reference, issued_by)
    values (v_code, v_n, v_id, clean_text(p_key), acting_user(p_user_id));
    update entity e set waybill_last = v_n where e.entity_code = v_code;
  end if;
  return query select v_id;
end $$;
