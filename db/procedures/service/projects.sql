-- Warranty projects of a client's customers and the units (serial numbers)
-- installed under them. A project is changed only while its status is
-- "DATA ENTRY"; its units can be kept in any status.

-- Null when the acting user may work on the client's project; else the refusal.
create or replace function pm_project_refusal(p_client text, p_project_no text)
returns text
language plpgsql stable as $$
declare
  v_refusal text := client_refusal(clean_key(p_client));
begin
  if v_refusal is not null then
    return v_refusal;
  end if;
  if clean_key(p_project_no) is null then
    return 'Error! No Project Number selected.';
  end if;
  if not exists (select 1 from pm_project p where p.client = clean_key(p_client)
                   and p.project_no = clean_key(p_project_no)) then
    return key_not_found('Project', clean_key(p_project_no));
  end if;
  return null;
end $$;

-- The client's projects that are not closed, newest first.
create or replace function pm_project_open_get(p_client text)
returns table(project_no text, project_name text, "Status" text)
language sql stable as $$
  select p.project_no, p.project_name, p.status from pm_project p
  where p.client in (select ac from acting_clients(clean_key(p_client)) ac) and p.status <> 'CLOSED'
  order by p.project_date desc, p.project_no desc
$$;

create or replace function pm_project_master_get(p_client text, p_project_no text)
returns table(project_no text, project_name text, project_date date, "Customer" text, "Status" text,
              address1 text, address2 text, "Town" text, "Country" text, "PostCode" text, "Contact" text,
              "Phone" text, fax text, mobile text, email text, commence_date date, warranty_mth text,
              "Remark" text)
language sql stable as $$
  select p.project_no, p.project_name, p.project_date, p.customer, p.status, p.address1, p.address2, p.town,
         p.country, p.post_code, p.contact, p.phone, p.fax, p.mobile, p.email, p.commence_date,
         p.warranty_mth::text, p.remark
  from pm_project p
  where p.client in (select ac from acting_clients(clean_key(p_client)) ac) and p.project_no = clean_key(p_project_no)
$$;

-- A blank project number registers a new project (status "DATA ENTRY",
-- dated today) under a number the database issues. Warranty months are a
-- whole number of months, or blank.
create or replace function pm_project_master_update(p_client text, p_project_no text, p_project_name text,
  p_customer text, p_status text, p_address1 text, p_address2 text, p_town text, p_country text,
  p_post_code text, p_contact text, p_phone text, p_fax text, p_mobile text, p_email text, p_commence_date date,
  p_warranty_mth text, p_remark text, p_user_id text default null)
returns table(sqlmsg text, "SQLstatus" integer, sqlmsg2 text, project_no text, "Status" text, project_date date)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_project_no);
  v_cust    text := clean_key(p_customer);
  v_months  text := clean_text(p_warranty_mth);
  v_refusal text := client_refusal(clean_key(p_client));
  v_status  text;
begin
  if v_refusal is null and v_no is not null then
    select p.status into v_status from pm_project p where p.client = v_client and p.project_no = v_no;
    if not found then
      v_refusal := 'Error! Project ' || v_no || ' not found.';
    elsif v_status <> 'DATA ENTRY' then
      v_refusal := 'Error! Project already been activated';
    end if;
  end if;
  if v_refusal is null and v_cust is null then
    v_refusal := 'Error! Customer not provided.';
  end if;
  if v_refusal is null and not exists (select 1 from customer_master c where c.client = v_client
                                         and c.customer = v_cust) then
    v_refusal := 'Error! Customer ' || v_cust || ' not found for client ' || v_client || '.';
  end if;
  if v_refusal is null and clean_text(p_project_name) is null then
    v_refusal := 'Error! Please input project name.';
  end if;
  if v_refusal is null and v_months is not null and v_months !~ '^[0-9]{1,4}$' then
    v_refusal := 'Error! Warranty months must be a whole number of months.';
  end if;
  if v_refusal is null and length(coalesce(p_remark, '')) > 255 then
    v_refusal := 'Error! The comments hold at most 255 characters.';
  end if;
  -- The project's country passes, and its customer's its address comes from.
  v_refusal := coalesce(v_refusal, (select parameter_code_refusal('Country', 'COUNTRY', p_country,
                 coalesce(p.country, c.country))
                 from (select 1) one
                 left join pm_project p on p.client = v_client and p.project_no = v_no
                 left join customer_master c on c.client = v_client and c.customer = v_cust));
  if v_refusal is not null then
    return query select v_refusal, -1, ''::text, v_no, v_status, null::date; return;
  end if;
  if v_no is null then
    loop
      v_no := 'PJ' || (select lpad(s::text, greatest(7, length(s::text)), '0') from nextval('pm_project_seq') s);
      exit when not exists (select 1 from pm_project p where p.client = v_client and p.project_no = v_no);
    end loop;
    insert into pm_project (client, project_no, project_name, customer, created_by)
    values (v_client, v_no, clean_text(p_project_name), v_cust, acting_user());
  end if;
  update pm_project p set project_name = clean_text(p_project_name), customer = v_cust,
    address1 = clean_text(p_address1), address2 = clean_text(p_address2), town = clean_text(p_town),
    country = clean_text(p_country), post_code = clean_text(p_post_code), contact = clean_text(p_contact),
    phone = clean_text(p_phone), fax = clean_text(p_fax), mobile = clean_text(p_mobile),
    email = clean_text(p_email), commence_date = p_commence_date, warranty_mth = v_months::integer,
    remark = clean_text(p_remark), updated_by = acting_user(), updated_at = now()
  where p.client = v_client and p.project_no = v_no;
  return query select ('Project ' || v_no || ' saved.')::text, 0, ''::text, p.project_no, p.status, p.project_date
    from pm_project p where p.client = v_client and p.project_no = v_no;
end $$;

-- Only a project in "DATA ENTRY" without units can be deleted.
create or replace function pm_project_delete(p_client text, p_project_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_project_no);
begin
  return query select * from refusal_row(pm_project_refusal(v_client, v_no));
  if found then return; end if;
  if exists (select 1 from pm_project p where p.client = v_client and p.project_no = v_no
               and p.status <> 'DATA ENTRY') then
    return query select * from status_row(-1, 'Error! Project already been activated'); return;
  end if;
  if exists (select 1 from pm_project_serial s where s.client = v_client and s.project_no = v_no) then
    return query select * from status_row(-1, 'Error! Project ' || v_no || ' has serial numbers; delete them first.');
    return;
  end if;
  delete from pm_project p where p.client = v_client and p.project_no = v_no;
  return query select * from status_row(0, 'Project ' || v_no || ' deleted.');
end $$;

-- The items installed under a project, with the quantity of their units.
create or replace function pm_project_item_get(p_client text, p_project_no text)
returns table("Item_No" text, "Qty" numeric)
language sql stable as $$
  select s.item_no, sum(s.qty) from pm_project_serial s
  where s.client in (select ac from acting_clients(clean_key(p_client)) ac) and s.project_no = clean_key(p_project_no)
  group by s.item_no
  order by s.item_no
$$;

-- The units of a project, of one item when one is given.
create or replace function pm_project_item_serial_get(p_client text, p_project_no text, p_item text default null)
returns table(unit_no text, "Item_No" text, "Serial_No" text, color text, "Qty" numeric, warranty_till date,
              last_serviced date)
language sql stable as $$
  select s.unit_no, s.item_no, s.serial_no, s.color, s.qty, s.warranty_till, s.last_serviced
  from pm_project_serial s
  where s.client in (select ac from acting_clients(clean_key(p_client)) ac) and s.project_no = clean_key(p_project_no)
    and (clean_key(p_item) is null or s.item_no = clean_key(p_item))
  order by s.item_no, s.serial_no
$$;

-- Adds the unit, or changes it when the project already holds the item's
-- serial number. A blank quantity is one unit.
create or replace function pm_project_serial_update(p_client text, p_project_no text, p_item text, p_serial text,
  p_qty text, p_color text, p_batch text, p_lot text, p_warranty_till date, p_unit_no text,
  p_user_id text default null)
returns table(sqlmsg text, "SQLstatus" integer, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_project_no);
  v_item    text := clean_key(p_item);
  v_serial  text := clean_key(p_serial);
  v_qty     text := coalesce(clean_text(p_qty), '1');
  v_refusal text := pm_project_refusal(v_client, v_no);
begin
  if v_refusal is null and v_item is null then
    v_refusal := 'Error! Please specifiy Item';
  end if;
  if v_refusal is null and not exists (select 1 from product_master p where p.client = v_client
                                         and p.item_no = v_item) then
    v_refusal := 'Error! Item ' || v_item || ' not found for client ' || v_client || '.';
  end if;
  if v_refusal is null and v_serial is null then
    v_refusal := 'Error! Please specifiy Serial Number';
  end if;
  if v_refusal is null and p_warranty_till is null then
    v_refusal := 'Error! Please Warranty Date';
  end if;
  if v_refusal is null and (v_qty !~ '^[0-9]+(\.[0-9]+)?$' or v_qty::numeric <= 0) then
    v_refusal := 'Error! The quantity must be a number above 0.';
  end if;
  if v_refusal is null then
    v_refusal := quantity_refusal(v_client, v_item, v_qty::numeric);
  end if;
  if v_refusal is not null then
    return query select v_refusal, -1, ''::text; return;
  end if;
  insert into pm_project_serial as s (client, project_no, item_no, serial_no, qty, color, batch_no, lot_no,
                                      warranty_till, unit_no, created_by)
  values (v_client, v_no, v_item, v_serial, v_qty::numeric, clean_key(p_color), clean_key(p_batch),
          clean_key(p_lot), p_warranty_till, clean_text(p_unit_no), acting_user())
  on conflict (client, project_no, item_no, serial_no) do update set qty = excluded.qty, color = excluded.color,
    batch_no = excluded.batch_no, lot_no = excluded.lot_no, warranty_till = excluded.warranty_till,
    unit_no = excluded.unit_no, updated_by = acting_user(), updated_at = now();
  return query select ('Serial # ' || v_serial || ' saved.')::text, 0, ''::text;
end $$;

create or replace function pm_project_serial_delete(p_client text, p_project_no text, p_item text, p_serial text,
                                                    p_user_id text default null)
returns table(sqlmsg text, "SQLstatus" integer, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_project_no);
  v_refusal text := pm_project_refusal(v_client, v_no);
begin
  if v_refusal is null and (clean_key(p_item) is null or clean_key(p_serial) is null) then
    v_refusal := 'Error! Please select a serial number.';
  end if;
  if v_refusal is not null then
    return query select v_refusal, -1, ''::text; return;
  end if;
  delete from pm_project_serial s where s.client = v_client and s.project_no = v_no
    and s.item_no = clean_key(p_item) and s.serial_no = clean_key(p_serial);
  if not found then
    return query select ('Error! Serial # ' || clean_key(p_serial) || ' not found.')::text, -1, ''::text; return;
  end if;
  return query select ('Serial # ' || clean_key(p_serial) || ' deleted.')::text, 0, ''::text;
end $$;
