-- Material returns advices: a memo per client and reference (numbered from
-- the series "MRA" under the counter's row lock when none is given), its
-- lines, release, force close, the advice report's rows, and the lookups of
-- memos and of the delivery orders the goods went out on. Every change locks
-- the memo's row first.

create or replace function mra_refusal(p_client text, p_min_level integer default 0)
returns text
language plpgsql stable as $$
declare
  v text := client_refusal(p_client, 'mnuMRA');
begin
  if v is null and client_session() and acting_level() < coalesce(p_min_level, 0) then
    v := format('Error! Access level %s or above is required.', p_min_level);
  end if;
  return v;
end $$;

create or replace function mra_lock(p_client text, p_ref text)
returns mra_master
language plpgsql as $$
declare
  m mra_master;
begin
  select * into m from mra_master x where x.client = p_client and x.mra_ref = p_ref for update;
  if not found then
    return null;
  end if;
  return m;
end $$;

create or replace function mra_master_get(p_client text, p_customer text, p_mra_ref text)
returns table("Customer" text, customer_name text, delivery_code text, "Status" text, memo_date date,
              "DELIVER_TO" text, deliver_street text, deliver_building text, deliver_street3 text,
              deliver_town text, deliver_state text, deliver_country text, deliver_postcode text,
              contact_person text, "Phone" text, instruction text, delivery_note text, mra_ref text)
language sql stable as $$
  select m.customer, c.customer_name, m.delivery_code, m.status, m.memo_date, m.deliver_to, m.deliver_street,
         m.deliver_building, m.deliver_street3, m.deliver_town, m.deliver_state, m.deliver_country,
         m.deliver_postcode, m.contact_person, m.phone, m.instruction, m.delivery_note, m.mra_ref
  from mra_master m
  left join customer_master c on c.client = m.client and c.customer = m.customer
  where m.client = clean_key(p_client) and m.mra_ref = clean_key(p_mra_ref)
    and (select client_refusal(clean_key(p_client))) is null
    and (clean_key(p_customer) is null or m.customer = clean_key(p_customer))
$$;

create or replace function mra_master_update(
  p_client text, p_mra_ref text, p_customer text, p_delivery_code text, p_deliver_to text, p_street text,
  p_building text, p_town text, p_country text, p_postcode text, p_phone text, p_contact text,
  p_delivery_note text, p_user_id text default null, p_instruction text default null, p_street3 text default null,
  p_state text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text, mra_ref text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_customer text := clean_key(p_customer);
  v_note text := clean_key(p_delivery_note);
  v_refuse text := mra_refusal(clean_key(p_client));
  m mra_master;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text, v_ref; return;
  end if;
  if v_customer is null or not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select -1, 'Error! Invalid Customer Code.'::text, coalesce(v_customer, ''), null::text, v_ref; return;
  end if;
  -- (a delivery order outside the group's limits is none of its)
  if v_note is not null and (not exists (select 1 from delivery_order d where d.delivery_order_no = v_note
                                           and d.client = v_client and coalesce(d.customer, v_customer) = v_customer)
                             or key_access_refusal('DELIVERY ORDER', v_note) is not null) then
    return query select -1, 'Error! Invalid Delivery Note.'::text,
                        v_note || ' is not a delivery order of customer ' || v_customer || '.', null::text, v_ref;
    return;
  end if;
  v_refuse := (select parameter_code_refusal('Country', 'COUNTRY', p_country, x.deliver_country)
                 from (select 1) one left join mra_master x on x.client = v_client and x.mra_ref = v_ref);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text, v_ref; return;
  end if;
  if v_ref is null then
    v_ref := pickers_next_number('DEFAULT', 'MRA');
  end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null then
    insert into mra_master (client, mra_ref, customer, status, memo_date, created_by)
    values (v_client, v_ref, v_customer, 'DATA ENTRY', current_date, v_user);
  elsif m.status <> 'DATA ENTRY' then
    return query select -1, 'Error! MRA Memo already released or closed.'::text, 'Status: ' || m.status, m.status, v_ref;
    return;
  end if;
  update mra_master x
     set customer = v_customer, delivery_code = clean_key(p_delivery_code), deliver_to = clean_text(p_deliver_to),
         deliver_street = clean_text(p_street), deliver_building = clean_text(p_building),
         deliver_street3 = clean_text(p_street3), deliver_town = clean_text(p_town), deliver_state = clean_text(p_state),
         deliver_country = clean_text(p_country), deliver_postcode = clean_text(p_postcode),
         phone = clean_text(p_phone), contact_person = clean_text(p_contact), delivery_note = v_note,
         instruction = clean_text(p_instruction),
         updated_by = case when m.mra_ref is null then null else v_user end,
         updated_at = case when m.mra_ref is null then null else now() end
   where x.client = v_client and x.mra_ref = v_ref
  returning * into m;
  return query select 0, 'MRA ' || v_ref || ' saved.', ''::text, m.status, v_ref;
end $$;

create or replace function mra_master_delete(p_client text, p_mra_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_refuse text := mra_refusal(clean_key(p_client));
  m mra_master;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null then
    return query select * from status_row(-1, 'No record of specified MRA advice.', coalesce(v_ref, '')); return;
  end if;
  if m.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! MRA Memo already released or closed.', 'Status: ' || m.status);
    return;
  end if;
  delete from mra_master x where x.client = v_client and x.mra_ref = v_ref;
  return query select * from status_row(0, 'MRA ' || v_ref || ' deleted.');
end $$;

-- The memo's lines; with a line number that one line.
create or replace function mra_detail_get(p_client text, p_mra_ref text, p_line_no text default null)
returns table("Line_No" integer, "Item_No" text, "Description" text, "UOM" text, "Qty" numeric, "Remark" text,
              return_grade text, "Currency" text, unit_price numeric, delivery_note text)
language sql stable as $$
  select d.line_no, d.item_no, p.description, d.uom, d.qty, d.remark, d.return_grade, d.currency, d.unit_price,
         d.delivery_note
  from mra_detail d
  left join product_master p on p.client = d.client and p.item_no = d.item_no
  where d.client = clean_key(p_client) and d.mra_ref = clean_key(p_mra_ref)
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_line_no), '') = '' or d.line_no::text = trim(p_line_no))
  order by d.line_no
$$;

-- Saves a line of a memo in data entry: a new line (no number) or the named
-- one. With a delivery note the item must have gone out on it.
-- Quantity and price come as numbers; the screen reads them in the workstation's own number form.
drop function if exists mra_detail_update(text, text, text, text, text, text, text, text, text, text, text, text);
drop function if exists mra_number(text);
create or replace function mra_detail_update(
  p_client text, p_mra_ref text, p_line_no text, p_item text, p_grade text, p_uom text, p_qty numeric,
  p_currency text, p_unit_price numeric, p_delivery_note text, p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_item text := clean_key(p_item);
  v_uom text := clean_key(p_uom);
  v_note text := clean_key(p_delivery_note);
  v_refuse text := mra_refusal(clean_key(p_client));
  v_qty numeric := p_qty;
  v_price numeric := p_unit_price;
  v_line integer;
  m mra_master;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_qty, p_uom));
  if found then return; end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null then
    return query select * from status_row(-1, 'No record of specified MRA advice.', coalesce(v_ref, '')); return;
  end if;
  if m.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! MRA Memo already released or closed.', 'Status: ' || m.status);
    return;
  end if;
  if not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
    return query select * from status_row(-1, 'Error! Invalid Product ID.', coalesce(v_item, '')); return;
  end if;
  if v_uom is null or uom_factor(v_client, v_item, v_uom) is null then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, '')); return;
  end if;
  if coalesce(v_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Error! Quantity must be more than zero.'); return;
  end if;
  if v_price < 0 then
    return query select * from status_row(-1, 'Error! Unit Price cannot be negative.'); return;
  end if;
  if v_note is not null and (not exists (
       select 1 from delivery_order_line l join delivery_order d on d.delivery_order_no = l.delivery_order_no
        where d.delivery_order_no = v_note and d.client = v_client and l.item_no = v_item)
       or key_access_refusal('DELIVERY ORDER', v_note) is not null) then
    return query select * from status_row(-1, 'Error! Item was not delivered on ' || v_note || '.', v_item); return;
  end if;
  if clean_text(p_line_no) is null then
    select coalesce(max(d.line_no), 0) + 1 into v_line from mra_detail d where d.client = v_client and d.mra_ref = v_ref;
    insert into mra_detail (client, mra_ref, line_no, item_no, uom, qty, created_by)
    values (v_client, v_ref, v_line, v_item, v_uom, v_qty, v_user);
  else
    if trim(p_line_no) !~ '^[0-9]{1,9}$'
       or not exists (select 1 from mra_detail d where d.client = v_client and d.mra_ref = v_ref
                        and d.line_no = trim(p_line_no)::integer) then
      return query select * from status_row(-1, 'Invalid Line Number!', trim(p_line_no)); return;
    end if;
    v_line := trim(p_line_no)::integer;
  end if;
  update mra_detail d
     set item_no = v_item, return_grade = coalesce(clean_key(p_grade), '01'), uom = v_uom, qty = v_qty,
         currency = clean_key(p_currency), unit_price = v_price, delivery_note = v_note,
         remark = clean_text(p_remark), updated_by = v_user, updated_at = now()
   where d.client = v_client and d.mra_ref = v_ref and d.line_no = v_line;
  return query select * from status_row(0, 'Line ' || v_line || ' saved.');
end $$;

create or replace function mra_detail_delete(p_client text, p_mra_ref text, p_line_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_refuse text := mra_refusal(clean_key(p_client));
  m mra_master;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null or m.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! MRA Memo already released or closed.'); return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Invalid Line Number!'); return;
  end if;
  delete from mra_detail d where d.client = v_client and d.mra_ref = v_ref and d.line_no = trim(p_line_no)::integer;
  if not found then
    return query select * from status_row(-1, 'Invalid Line Number!', trim(p_line_no)); return;
  end if;
  return query select * from status_row(0, 'Line ' || trim(p_line_no) || ' deleted.');
end $$;

-- Releases a memo in data entry with at least one line (level 40 and above).
create or replace function mra_authorise(p_client text, p_mra_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_refuse text := mra_refusal(clean_key(p_client), 40);
  m mra_master;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text; return;
  end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null then
    return query select -1, 'No record of specified MRA advice.'::text, coalesce(v_ref, ''), null::text; return;
  end if;
  if m.status <> 'DATA ENTRY' then
    return query select -1, 'MRA Memo already released or closed.'::text, ''::text, m.status; return;
  end if;
  if not exists (select 1 from mra_detail d where d.client = v_client and d.mra_ref = v_ref) then
    return query select -1, 'Error! MRA has no line.'::text, ''::text, m.status; return;
  end if;
  update mra_master x set status = 'RELEASED', authorised_by = v_user, authorised_at = now(),
         updated_by = v_user, updated_at = now()
   where x.client = v_client and x.mra_ref = v_ref;
  return query select 0, 'MRA ' || v_ref || ' authorised for returns.', ''::text, 'RELEASED'::text;
end $$;

-- Closes a memo that is not closed yet; needs the release's level (40).
create or replace function mra_force_close(p_client text, p_mra_ref text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_mra_ref);
  v_refuse text := mra_refusal(clean_key(p_client), 40);
  m mra_master;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text; return;
  end if;
  m := mra_lock(v_client, v_ref);
  if m.mra_ref is null then
    return query select -1, 'No record of specified MRA advice.'::text, coalesce(v_ref, ''), null::text; return;
  end if;
  if m.status = 'CLOSED' then
    return query select -1, 'MRA Memo already closed.'::text, ''::text, m.status; return;
  end if;
  update mra_master x set status = 'CLOSED', closed_by = v_user, closed_at = now(), updated_by = v_user,
         updated_at = now()
   where x.client = v_client and x.mra_ref = v_ref;
  return query select 0, 'MRA ' || v_ref || ' closed.', ''::text, 'CLOSED'::text;
end $$;

-- The advice report's rows: the memo with its lines.
create or replace function rpt_mra_advice(p_client text, p_mra_ref text)
returns table(client text, client_name text, mra_ref text, memo_date date, status text, customer text,
              customer_name text, delivery_note text, deliver_to text, address text, contact_person text,
              phone text, instruction text, line_no integer, item_no text, description text, uom text,
              qty numeric, return_grade text, remark text)
language sql stable as $$
  select m.client, cm.client_name, m.mra_ref, m.memo_date::date, m.status, m.customer,
         c.customer_name, m.delivery_note, m.deliver_to,
         concat_ws(', ', m.deliver_street, m.deliver_building, m.deliver_street3, m.deliver_town, m.deliver_state,
                   m.deliver_country, m.deliver_postcode),
         m.contact_person, m.phone, m.instruction, d.line_no, d.item_no, p.description, d.uom, d.qty,
         d.return_grade, d.remark
  from mra_master m
  join client_master cm on cm.client = m.client
  left join customer_master c on c.client = m.client and c.customer = m.customer
  left join mra_detail d on d.client = m.client and d.mra_ref = m.mra_ref
  left join product_master p on p.client = d.client and p.item_no = d.item_no
  where m.client = clean_key(p_client) and m.mra_ref = clean_key(p_mra_ref)
    and (select client_refusal(clean_key(p_client))) is null
  order by d.line_no
$$;

-- "MRA" lookup: p1 client, p2 reference pattern, p3 customer, p4 status.
create or replace function popup_mra_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(mra_ref text, customer text, memo_date text, status text, delivery_note text)
language sql stable as $$
  select m.mra_ref, m.customer, to_char(m.memo_date, 'YYYY-MM-DD'), m.status, m.delivery_note from mra_master m
  where m.client = clean_key(p1) and m.mra_ref ilike inbound_pattern(p2)
    and (select client_refusal(clean_key(p1))) is null
    and (clean_key(p3) is null or m.customer = clean_key(p3))
  order by m.mra_ref desc
$$;

