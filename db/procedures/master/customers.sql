-- Customers of a client: the record, delivery addresses and special
-- instructions.

-- The customer's special instruction of one kind in force: active, not past
-- its date, the one updated last. A new sales order starts with it.
create or replace function customer_instruction(p_client text, p_customer text, p_task_type text)
returns text
language sql stable as $$
  select i.instruction from delivery_instruction i
   where i.client = p_client and i.customer = p_customer and i.task_type = p_task_type and i.status = 'ACTIVE'
     and (i.valid_till is null or i.valid_till >= current_date)
   order by coalesce(i.updated_at, i.created_at) desc, i.reference
   limit 1
$$;

-- A customer's main delivery address: its delivery address of its own code
-- (with that code, its route, drop, instruction, map and despatch station),
-- else the customer's own address and contact, as its goods go there. One
-- row for a customer of the client, none for an unknown one. The order
-- screen fills a new order from it (get_customer_info), and every other road
-- that makes an order through sales_order_address_fill.
create or replace function customer_main_address(p_client text, p_customer text)
returns table(delivery text, deliver_to text, street text, building text, street3 text, town text, state text,
              country text, post_code text, phone text, fax text, contact_person text, route text,
              drop_seq integer, instruction text, map_filename text, despatch_grid text)
language sql stable as $$
  select d.delivery, coalesce(nullif(trim(d.delivery_name), ''), m.customer_name), a.street, a.building, a.street3,
         a.town, a.state, a.country, a.post_code, a.phone, a.fax, a.contact_person, d.route, d.drop_seq, d.instruction,
         d.map_filename, d.despatch_grid
    from customer_master m
    left join customer_delivery d
      on d.client = m.client and d.customer = m.customer and d.delivery = m.customer and d.status <> 'INACTIVE'
   cross join lateral (
     select d.street, d.building, d.street3, d.town, d.state, d.country, d.post_code, d.phone, d.fax,
            d.contact_person
      where d.delivery is not null
     union all
     select m.street, m.building, m.street3, m.town, m.state, m.country, m.post_code, m.phone, m.fax,
            m.contact_person
      where d.delivery is null) a
   where m.client = p_client and m.customer = p_customer
$$;

-- Gives an order that holds no part of a delivery address its customer's
-- main delivery address, so that its delivery order and despatch label print
-- one, whatever road made the order (upload, interface, order tools). An
-- order with any part of an address keeps what it has, and a customer
-- without any address gives none. A step of the procedures that make or
-- save orders, after their own checks.
create or replace function sales_order_address_fill(p_client text, p_order_no text)
returns void
language sql as $$
  update sales_order_master h
     set dlvr_code = a.delivery, dlvr_to = a.deliver_to, dlvr_street = a.street, dlvr_bldg = a.building,
         dlvr_street3 = a.street3, dlvr_town = a.town, dlvr_state = a.state, dlvr_country = a.country,
         dlvr_postcode = a.post_code
    from customer_main_address(p_client, (select o.customer from sales_order_master o
                                            where o.client = p_client and o.order_no = p_order_no)) a
   where h.client = p_client and h.order_no = p_order_no
     and coalesce(trim(h.dlvr_to), '') = '' and coalesce(trim(h.dlvr_street), '') = ''
     and coalesce(trim(h.dlvr_bldg), '') = '' and coalesce(trim(h.dlvr_street3), '') = ''
     and coalesce(trim(h.dlvr_town), '') = '' and coalesce(trim(h.dlvr_state), '') = ''
     and coalesce(trim(h.dlvr_country), '') = '' and coalesce(trim(h.dlvr_postcode), '') = ''
     and coalesce(trim(a.street), '') || coalesce(trim(a.building), '') || coalesce(trim(a.street3), '')
         || coalesce(trim(a.town), '') || coalesce(trim(a.post_code), '') <> ''
$$;

-- One customer (the code as it stands) with its main delivery address, or
-- with a grid key the customer list of the code pattern (blank: every
-- customer). List and record answer the same columns: code first, status
-- third, the main delivery address (customer_main_address) after the
-- record. Nothing of a client the user may not work on.
create or replace function get_customer_info(p_client text, p_customer text, p_option text default null,
                                             p_option2 text default null, p_grid_key text default null)
returns table(customer text, customer_name text, status text, shortname text, town text, country text,
              phone text, contact_person text, street text, building text, street3 text, state text,
              post_code text, fax text, email text, despatch text, seq_group text, bill_to text,
              bill_street text, bill_building text, bill_street3 text, bill_town text, bill_state text,
              bill_country text, bill_postcode text, payment_term text, full_pick_flag text, backorder text,
              pick_by text, ean_code text, country_code text, pallet_seq numeric, pallet_length numeric,
              pallet_alpha text, stk_owner_group text, customer_group text, product_group text,
              price_type text, currency text, pick_window text, delivery_window text, client text,
              pick_instruction text, pack_instruction text, delivery_instruction text,
              delivery text, "DELIVER_TO" text, deliver_street text, deliver_building text, deliver_street3 text,
              deliver_town text, deliver_state text, deliver_country text, deliver_postcode text, deliver_phone text,
              deliver_fax text, deliver_contact text, dr_route text, dr_dlvry_stop integer, instruction text,
              map_filename text, despatch_grid text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_pattern text := upper(trim(coalesce(p_customer, '')));
begin
  if clean_text(p_grid_key) is null then
    return query
      select m.customer, m.customer_name, m.status, m.short_name, m.town, m.country, m.phone, m.contact_person,
             m.street, m.building, m.street3, m.state, m.post_code, m.fax, m.email, m.despatch, m.seq_group,
             m.bill_to, m.bill_street, m.bill_building, m.bill_street3, m.bill_town, m.bill_state,
             m.bill_country, m.bill_postcode, m.payment_term, m.full_pick_flag, m.backorder, m.pick_by,
             m.ean_code, m.country_code, m.pallet_seq, m.pallet_length, m.pallet_alpha, m.stk_owner_group,
             m.customer_group, m.product_group, m.price_type, m.currency, m.pick_window, m.delivery_window,
             m.client, customer_instruction(m.client, m.customer, 'PICKING'),
             customer_instruction(m.client, m.customer, 'PACKING'),
             customer_instruction(m.client, m.customer, 'DELIVERY'),
             a.delivery, a.deliver_to, a.street, a.building, a.street3, a.town, a.state, a.country, a.post_code,
             a.phone, a.fax, a.contact_person, a.route, a.drop_seq, a.instruction, a.map_filename, a.despatch_grid
      from customer_master m
      cross join lateral customer_main_address(m.client, m.customer) a
      where m.client = v_client and m.customer = v_pattern and (select client_refusal(v_client)) is null;
    return;
  end if;
  return query
    select m.customer, m.customer_name, m.status, m.short_name, m.town, m.country, m.phone, m.contact_person,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::numeric,
           null::numeric, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, m.client, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::integer, null::text, null::text, null::text
    from customer_master m
    where m.client = v_client and (select client_refusal(v_client)) is null
      and (v_pattern = '' or m.customer like v_pattern)
    order by m.customer;
end $$;

-- Creates or changes a customer (44 arguments as the customer screen sends
-- them). A blank customer group or stock owner group is the customer itself;
-- a stock owner group that is not a stock owner of the client is saved with
-- a warning.
create or replace function customer_master_update(
    p_user text, p_flag text, p_status text, p_client text, p_customer text, p_customer_name text,
    p_contact text, p_street text, p_building text, p_town text, p_country text, p_post_code text,
    p_phone text, p_fax text, p_email text, p_short_name text, p_despatch text, p_seq_group text,
    p_bill_to text, p_bill_street text, p_bill_building text, p_bill_town text, p_bill_country text,
    p_bill_postcode text, p_payment_term text, p_full_pick_flag text, p_backorder text, p_pick_by text,
    p_ean_code text, p_country_code text, p_pallet_seq numeric, p_stk_owner_group text,
    p_customer_group text, p_product_group text, p_price_type text, p_currency text, p_pick_window text,
    p_street3 text default null, p_state text default null, p_bill_street3 text default null,
    p_bill_state text default null, p_pallet_length numeric default null, p_pallet_alpha text default null,
    p_delivery_window text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_name     text := clean_text(p_customer_name);
  v_owner    text;
  v_exists   boolean;
begin
  if v_client is null or not exists (select 1 from client_master c where c.client = v_client) then
    return query select -1, 'Invalid Client !'::text, coalesce(v_client, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), v_client); if found then return; end if;
  if v_customer is null or v_name is null then
    return query select -1, 'Invalid Customer Code / Name!'::text, ''::text;
    return;
  end if;
  if length(v_customer) > 20 or v_customer !~ '^[A-Z0-9 _()/&-]+$' then
    return query select -1, 'Error! Invalid Customer Code.'::text, v_customer;
    return;
  end if;
  if coalesce(trim(p_ean_code), '') !~ '^[0-9]*$' or coalesce(trim(p_country_code), '') !~ '^[0-9]*$' then
    return query select -1, 'Error! Invalid EAN code.'::text, ''::text;
    return;
  end if;
  if coalesce(trim(p_pick_window), '') !~ '^[0-9]*$' or coalesce(trim(p_delivery_window), '') !~ '^[0-9]*$' then
    return query select -1, 'Error! Pick and delivery windows are whole days.'::text, ''::text;
    return;
  end if;
  if p_pallet_seq is not null and p_pallet_seq < 0 or p_pallet_length is not null
     and (p_pallet_length < 0 or p_pallet_length > 18) then
    return query select -1, 'Error! Invalid pallet numbering.'::text, ''::text;
    return;
  end if;
  return query select r.* from (select 1) one
    left join customer_master m on m.client = v_client and m.customer = v_customer,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, m.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, m.state,
      'Billing Country', 'COUNTRY', p_bill_country, m.bill_country,
      'Billing State', 'STATE OF ' || coalesce(p_bill_country, ''), p_bill_state, m.bill_state,
      'Payment Term', 'PAY-TERM', p_payment_term, m.payment_term, 'Price Type', 'PRICE TYPE', p_price_type, m.price_type,
      'Pick By', 'PICK_BY', p_pick_by, m.pick_by), v_customer) r;
  if found then return; end if;
  v_owner := coalesce(clean_key(p_stk_owner_group), v_customer);
  perform 1 from customer_master m where m.client = v_client and m.customer = v_customer for update;
  v_exists := found;
  if v_exists then
    update customer_master m set
      status = coalesce(clean_key(p_status), m.status), customer_name = v_name,
      contact_person = clean_text(p_contact), street = clean_text(p_street),
      building = clean_text(p_building), town = clean_text(p_town), country = clean_key(p_country),
      post_code = clean_text(p_post_code), phone = clean_text(p_phone), fax = clean_text(p_fax),
      email = clean_text(p_email), short_name = clean_key(p_short_name), despatch = clean_key(p_despatch),
      seq_group = clean_key(p_seq_group), bill_to = clean_text(p_bill_to),
      bill_street = clean_text(p_bill_street), bill_building = clean_text(p_bill_building),
      bill_town = clean_text(p_bill_town), bill_country = clean_key(p_bill_country),
      bill_postcode = clean_text(p_bill_postcode), payment_term = coalesce(clean_key(p_payment_term), 'NA'),
      full_pick_flag = master_flag(p_full_pick_flag), backorder = master_flag(p_backorder),
      pick_by = clean_key(p_pick_by), ean_code = clean_text(p_ean_code),
      country_code = clean_text(p_country_code), pallet_seq = coalesce(p_pallet_seq, m.pallet_seq),
      stk_owner_group = v_owner, customer_group = coalesce(clean_key(p_customer_group), v_customer),
      product_group = clean_key(p_product_group), price_type = coalesce(clean_key(p_price_type), 'NA'),
      currency = clean_key(p_currency), pick_window = clean_text(p_pick_window),
      street3 = clean_text(p_street3), state = clean_key(p_state), bill_street3 = clean_text(p_bill_street3),
      bill_state = clean_key(p_bill_state), pallet_length = p_pallet_length,
      pallet_alpha = clean_key(p_pallet_alpha), delivery_window = clean_text(p_delivery_window),
      updated_by = v_user, updated_at = now()
    where m.client = v_client and m.customer = v_customer;
  else
    insert into customer_master (client, customer, customer_name, status, short_name, contact_person, street,
      building, street3, town, state, country, post_code, phone, fax, email, despatch, seq_group, bill_to,
      bill_street, bill_building, bill_street3, bill_town, bill_state, bill_country, bill_postcode,
      payment_term, full_pick_flag, backorder, pick_by, ean_code, country_code, pallet_seq, pallet_length,
      pallet_alpha, stk_owner_group, customer_group, product_group, price_type, currency, pick_window,
      delivery_window, created_by)
    values (v_client, v_customer, v_name, coalesce(clean_key(p_status), 'ACTIVE'), clean_key(p_short_name),
      clean_text(p_contact), clean_text(p_street), clean_text(p_building), clean_text(p_street3),
      clean_text(p_town), clean_key(p_state), clean_key(p_country), clean_text(p_post_code),
      clean_text(p_phone), clean_text(p_fax), clean_text(p_email), clean_key(p_despatch),
      clean_key(p_seq_group), clean_text(p_bill_to), clean_text(p_bill_street),
      clean_text(p_bill_building), clean_text(p_bill_street3), clean_text(p_bill_town),
      clean_key(p_bill_state), clean_key(p_bill_country), clean_text(p_bill_postcode),
      coalesce(clean_key(p_payment_term), 'NA'), master_flag(p_full_pick_flag), master_flag(p_backorder),
      clean_key(p_pick_by), clean_text(p_ean_code), clean_text(p_country_code), coalesce(p_pallet_seq, 0),
      p_pallet_length, clean_key(p_pallet_alpha), v_owner, coalesce(clean_key(p_customer_group), v_customer),
      clean_key(p_product_group), coalesce(clean_key(p_price_type), 'NA'), clean_key(p_currency),
      clean_text(p_pick_window), clean_text(p_delivery_window), v_user);
  end if;
  if v_owner <> v_customer
     and not exists (select 1 from client_stockowner o where o.client = v_client and o.stock_owner = v_owner) then
    return query select 1, 'Customer saved. Warning! Stock owner group is not a stock owner of the client.'::text,
                        v_owner;
    return;
  end if;
  return query select 0, case when v_exists then 'Customer updated.' else 'Customer created.' end::text,
                      v_customer;
end $$;

-- Deletes a customer with its delivery addresses, instructions and own
-- parameters; refused while any row of another table names it
-- (master_reference_refusal: documents open or closed, their history).
create or replace function delete_customer(p_client text, p_customer text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  perform 1 from customer_master m where m.client = v_client and m.customer = v_customer for update;
  if not found then
    return query select -1, 'Invalid Customer !'::text, coalesce(v_customer, '');
    return;
  end if;
  -- The columns with a key are left to the delete itself (the customer's
  -- row is locked: a row naming it waits, or is seen); a refusal is worded
  -- by the full check either way.
  if master_reference_check_first('CUSTOMER', v_client, v_customer) then
    return query select * from refusal_row(master_reference_refusal('CUSTOMER', v_client, v_customer), v_customer);
    if found then return; end if;
  end if;
  begin
    -- (its own rows looked for by key first: a customer without any, the
    -- usual case, sends no delete, and no table's write checks, for them)
    if exists (select from client_parameter p where p.client = v_client and p.second_key = v_customer) then
      delete from client_parameter p where p.client = v_client and p.second_key = v_customer;
    end if;
    if exists (select from customer_delivery d where d.client = v_client and d.customer = v_customer) then
      delete from customer_delivery d where d.client = v_client and d.customer = v_customer;
    end if;
    delete from customer_master m where m.client = v_client and m.customer = v_customer;
  exception when foreign_key_violation then
    return query select * from refusal_row(master_reference_key_refusal('CUSTOMER', v_client, v_customer, sqlerrm), v_customer); return;
  end;
  return query select 0, 'Customer deleted.'::text, v_customer;
end $$;

-- A customer's delivery addresses (the customer's own code first), or one.
create or replace function get_customer_delivery(p_client text, p_customer text, p_delivery text default null,
                                                 p_grid_key text default null)
returns table(delivery text, "DELIVER_TO" text, deliver_town text, deliver_country text, route_id text,
              drop_seq integer, deliver_contact text, deliver_street text, deliver_building text,
              deliver_street3 text, deliver_state text, deliver_postcode text, deliver_phone text,
              deliver_fax text, deliver_email text, deliver_email2 text, instruction text, map_filename text,
              despatch_grid text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
    select d.delivery, d.delivery_name, d.town, d.country, d.route, d.drop_seq, d.contact_person, d.street,
           d.building, d.street3, d.state, d.post_code, d.phone, d.fax, d.email, d.email2, d.instruction,
           d.map_filename, d.despatch_grid
    from customer_delivery d
    where d.client = clean_key(p_client) and d.customer = clean_key(p_customer) and d.status <> 'INACTIVE'
      and (select client_refusal(clean_key(p_client))) is null
      and (clean_key(p_delivery) is null or d.delivery = clean_key(p_delivery))
    order by d.delivery = d.customer desc, d.delivery;
end $$;

-- Creates or changes a delivery address (22 arguments as the customer screen
-- sends them). The route and drop go through the route's own numbering.
create or replace function update_customer_delivery(
    p_client text, p_customer text, p_delivery text, p_deliver_to text, p_contact text, p_street text,
    p_building text, p_town text, p_country text, p_post_code text, p_phone text, p_fax text, p_email text,
    p_instruction text, p_user text, p_street3 text default null, p_state text default null,
    p_flag text default null, p_map_filename text default null, p_email2 text default null,
    p_route text default null, p_drop text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user     text := acting_user();
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_delivery text := clean_key(p_delivery);
  v_route    text := clean_key(p_route);
  v_old      record;
  v_answer   record;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_delivery is null then
    return query select -1, 'Error! Delivery code is required.'::text, ''::text;
    return;
  end if;
  if length(v_delivery) > 20 or v_delivery !~ '^[A-Z0-9 _()/&-]+$' then
    return query select -1, 'Error! Invalid delivery code.'::text, v_delivery;
    return;
  end if;
  if not exists (select 1 from customer_master m where m.client = v_client and m.customer = v_customer) then
    return query select -1, 'Invalid Customer !'::text, coalesce(v_customer, '');
    return;
  end if;
  if clean_text(p_deliver_to) is null then
    return query select -1, 'Error! Delivery name is required.'::text, v_delivery;
    return;
  end if;
  if coalesce(trim(p_drop), '') !~ '^[0-9]*$' then
    return query select -1, 'Error! Invalid drop number.'::text, p_drop;
    return;
  end if;
  if v_route is not null and not exists (select 1 from delivery_route r where r.route_id = v_route) then
    return query select -1, 'Error! Invalid Route ID.'::text, v_route;
    return;
  end if;
  return query select r.* from (select 1) one
    left join customer_delivery d on d.client = v_client and d.customer = v_customer and d.delivery = v_delivery,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, d.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, d.state),
      v_delivery) r;
  if found then return; end if;
  select d.route, d.drop_seq into v_old from customer_delivery d
   where d.client = v_client and d.customer = v_customer and d.delivery = v_delivery for update;
  insert into customer_delivery as d (client, customer, delivery, delivery_name, contact_person, street,
    building, street3, town, state, country, post_code, phone, fax, email, email2, instruction,
    map_filename, created_by)
  values (v_client, v_customer, v_delivery, clean_text(p_deliver_to), clean_text(p_contact),
    clean_text(p_street), clean_text(p_building), clean_text(p_street3), clean_text(p_town),
    clean_key(p_state), clean_key(p_country), clean_text(p_post_code), clean_text(p_phone),
    clean_text(p_fax), clean_text(p_email), clean_text(p_email2), clean_text(p_instruction),
    clean_text(p_map_filename), v_user)
  on conflict (client, customer, delivery) do update set
    delivery_name = excluded.delivery_name, contact_person = excluded.contact_person, street = excluded.street,
    building = excluded.building, street3 = excluded.street3, town = excluded.town, state = excluded.state,
    country = excluded.country, post_code = excluded.post_code, phone = excluded.phone, fax = excluded.fax,
    email = excluded.email, email2 = excluded.email2, instruction = excluded.instruction,
    map_filename = excluded.map_filename, status = 'ACTIVE', updated_by = v_user, updated_at = now();
  if v_route is distinct from v_old.route
     or (v_route is not null and clean_text(p_drop) is not null
         and clean_text(p_drop)::integer is distinct from v_old.drop_seq) then
    select * into v_answer
      from customer_delivery_route_update(v_user, v_client, v_customer, v_delivery, v_route,
                                          coalesce(clean_text(p_drop), '0'));
    if v_answer."SQLstatus" < 0 then
      raise exception '%', v_answer.sqlmsg using detail = v_answer.sqlmsg2;
    end if;
  end if;
  return query select 0, 'Delivery address saved.'::text, v_delivery;
end $$;

create or replace function delete_customer_delivery(p_client text, p_customer text, p_delivery text,
                                                    p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_delivery text := clean_key(p_delivery);
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then return; end if;
  if v_delivery is null then
    return query select -1, 'Error! Delivery code is required.'::text, ''::text;
    return;
  end if;
  delete from customer_delivery d
   where d.client = clean_key(p_client) and d.customer = clean_key(p_customer) and d.delivery = v_delivery;
  if not found then
    return query select -1, 'Error! Delivery address not found.'::text, v_delivery;
    return;
  end if;
  return query select 0, 'Delivery address deleted.'::text, v_delivery;
end $$;

-- A customer's special instructions, the one in force (updated last) first.
create or replace function delivery_instruction_get(p_client text, p_customer text)
returns table(reference text, valid_till date, instruction text, task_type text, status text,
              updated_by text, updated_at timestamptz)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
    select i.reference, i.valid_till, i.instruction, i.task_type, i.status,
           coalesce(i.updated_by, i.created_by), coalesce(i.updated_at, i.created_at)
    from delivery_instruction i
    where i.client = clean_key(p_client) and i.customer = clean_key(p_customer)
      and (select client_refusal(clean_key(p_client))) is null
    order by coalesce(i.updated_at, i.created_at) desc, i.reference;
end $$;

create or replace function delivery_instruction_update(p_client text, p_customer text, p_reference text,
                                                      p_valid_till date, p_task_type text, p_instruction text,
                                                      p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client    text := clean_key(p_client);
  v_customer  text := clean_key(p_customer);
  v_reference text := clean_key(p_reference);
  v_user      text := acting_user();
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_reference is null then
    return query select -1, 'Please specify reference.'::text, ''::text;
    return;
  end if;
  if not exists (select 1 from customer_master m where m.client = v_client and m.customer = v_customer) then
    return query select -1, 'Invalid Customer !'::text, coalesce(v_customer, '');
    return;
  end if;
  insert into delivery_instruction as i (client, customer, reference, valid_till, task_type, instruction,
                                        created_by)
  values (v_client, v_customer, v_reference, p_valid_till, coalesce(clean_key(p_task_type), 'PICKING'),
          clean_text(p_instruction), v_user)
  on conflict (client, customer, reference) do update set
    valid_till = excluded.valid_till, task_type = excluded.task_type, instruction = excluded.instruction,
    status = 'ACTIVE', updated_by = v_user, updated_at = now();
  return query select 0, 'Instruction saved.'::text, v_reference;
end $$;

-- Closes an instruction in force; a closed one is removed.
create or replace function delivery_instruction_delete(p_client text, p_customer text, p_reference text,
                                                      p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_reference text := clean_key(p_reference);
  v_status    text;
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then return; end if;
  if v_reference is null then
    return query select -1, 'Please specify reference.'::text, ''::text;
    return;
  end if;
  select i.status into v_status from delivery_instruction i
   where i.client = clean_key(p_client) and i.customer = clean_key(p_customer) and i.reference = v_reference
   for update;
  if not found then
    return query select -1, 'Error! Instruction not found.'::text, v_reference;
    return;
  end if;
  if v_status = 'CLOSED' then
    delete from delivery_instruction i
     where i.client = clean_key(p_client) and i.customer = clean_key(p_customer) and i.reference = v_reference;
    return query select 0, 'Instruction deleted.'::text, v_reference;
    return;
  end if;
  update delivery_instruction i set status = 'CLOSED', updated_by = acting_user(), updated_at = now()
   where i.client = clean_key(p_client) and i.customer = clean_key(p_customer) and i.reference = v_reference;
  return query select 0, 'Instruction closed.'::text, v_reference;
end $$;

-- The customer list report: a client's customers, or every client's ("All
-- Clients" or blank), by client and code; only of the clients the user may
-- work on, each checked once.
create or replace function rpt_customer_list(p_client text)
returns table(client text, client_name text, customer text, customer_name text, status text, town text,
              country text, phone text, contact_person text, customer_group text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if v_client = 'ALL CLIENTS' then
    v_client := null;
  end if;
  -- The user's access is looked up by key for each client the customers
  -- belong to, not read for every client there is: the cost follows the
  -- customers listed, not the number of clients.
  return query
    select m.client, c.client_name, m.customer, m.customer_name, m.status, m.town, m.country, m.phone,
           m.contact_person, m.customer_group
    from customer_master m join client_master c on c.client = m.client
    where (v_client is null or m.client = v_client)
      and m.client in (select d.client from (select distinct x.client from customer_master x
                                               where v_client is null or x.client = v_client) d
                        where exists (select from acting_clients(d.client) ac))
    order by m.client, m.customer;
end $$;

-- The delivery instruction report: a customer's instructions ("ALL" or blank
-- for every customer of the client), the one in force first.
create or replace function rpt_delivery_instruction(p_client text, p_customer text default null,
                                                   p_delivery text default null, p_task_type text default null,
                                                   p_status text default null)
returns table(client text, customer text, customer_name text, reference text, valid_till date,
              task_type text, instruction text, status text, updated_at timestamptz)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_customer text := nullif(clean_key(p_customer), 'ALL');
  v_type     text := nullif(clean_key(p_task_type), 'ALL');
  v_status   text := nullif(clean_key(p_status), 'ALL');
begin
  return query
    select i.client, i.customer, m.customer_name, i.reference, i.valid_till, i.task_type, i.instruction,
           i.status, coalesce(i.updated_at, i.created_at)
    from delivery_instruction i join customer_master m on m.client = i.client and m.customer = i.customer
    where i.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
      and (v_customer is null or i.customer = v_customer)
      and (v_type is null or i.task_type = v_type)
      and (v_status is null or i.status = v_status)
    order by i.customer, coalesce(i.updated_at, i.created_at) desc, i.reference;
end $$;
