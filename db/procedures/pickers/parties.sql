-- Companies, clients, customers, suppliers and stock owners. The reads of
-- one client's parties (and their counts) answer nothing of a client the
-- acting user may not work on.

-- The clients the acting user may work on; with a client named, that client's
-- row with its address and terms (when the user may work on it).
create or replace function get_client(p_client text default null)
returns table(client text, client_name text, status text, contact_person text, "Street" text, "Building" text,
              "Street3" text, "Town" text, "State" text, "Country" text, post_code text, "Phone" text, fax text,
              payment_term text, "Currency" text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  -- (plpgsql: its plans are kept for the session, where a sql call name is
  -- planned again on every call; one statement each, so that the named
  -- client is found by its key.)
  if v_client is not null then
    return query
      select c.client, c.client_name, c.status, c.contact_person, c.street, c.building, c.street3, c.town, c.state,
             c.country, c.post_code, c.phone, c.fax, c.payment_term, c.currency
      from acting_client_list() c
      where c.client = v_client and c.status <> 'INACTIVE';
    return;
  end if;
  return query
    select c.client, c.client_name, c.status, c.contact_person, c.street, c.building, c.street3, c.town, c.state,
           c.country, c.post_code, c.phone, c.fax, c.payment_term, c.currency
    from acting_client_list() c
    where c.status <> 'INACTIVE'
    order by c.client;
end $$;

-- The clients a user group serves (a group never limited to clients serves
-- all, a limited one those granted) that the acting user may work on: the combos and the lookup
-- offer no other client, whichever group is named. A sql function that the
-- planner inlines into the list that reads it (acting_client_list).
create or replace function group_client_list(p_user_group text)
returns setof client_master
language sql stable as $$
  select c.* from acting_client_list() c
   where c.status <> 'INACTIVE'
     -- the user's own group: its clients are the ones acting_client_list allowed
     and (upper(trim(p_user_group)) = (select u.user_group from user_profile u where u.user_id = acting_user())
          or group_access_open(upper(trim(p_user_group)), 'CLIENT', c.client))
$$;

create or replace function get_group_clients(p_user_group text)
returns table(client text, client_name text, status text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query select c.client, c.client_name, c.status from group_client_list(p_user_group) c order by c.client;
end $$;

-- The client lookup: search field "NAME" searches the name, any other the code.
create or replace function client_help_get(p_search_field text, p_user_group text, p_pattern text,
                                           p_option text default null)
returns table(client text, client_name text, status text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_pattern text := pickers_pattern(p_pattern);
  v_group   text := upper(trim(p_user_group));
  s         record;
  v_own     boolean;
begin
  if upper(coalesce(p_search_field, 'CODE')) = 'NAME' then
    return query
      select c.client, c.client_name, c.status from group_client_list(p_user_group) c
      where c.client_name ilike v_pattern
      order by c.client_name, c.client
      limit 500;
    return;
  end if;
  -- The code's search: the user's access read once (acting_client_scope),
  -- the clients acting_client_list allows, read in key order and stopped at
  -- the 500th row. The statement is planned for the values of each call
  -- (execute, the values passed as values): knowing the group and the
  -- pattern, the server reads the group's grants in code order beside the
  -- clients (a merge) and stops early, where one plan kept for any group
  -- hashed every grant of the group, or read every client before it sorted.
  -- (The nested helpers keep their plans: no plan mode is set for the call.)
  s := acting_client_scope();
  if s.user_group is null then
    return;
  end if;
  -- the user's own group: its clients are the ones the user's access allows;
  -- another group named: only those of them that group may use as well
  v_own := v_group is not distinct from s.user_group;
  if s.every_client then
    return query execute
      $q$select m.client, m.client_name, m.status from client_master m
          where trim(m.client) <> '' and m.status <> 'INACTIVE' and ($1 = '%' or m.client ilike $1)
            and ($2 or group_access_open($3, 'CLIENT', m.client))
          order by m.client
          limit 500$q$
      using v_pattern, v_own, v_group;
    return;
  end if;
  -- A grant names the client's code trimmed. While no key has spaces around
  -- it (client_master_untrimmed: one look-up), a client meets its grant by
  -- its key, so the server can read the group's grants in code order beside
  -- the clients; otherwise each client's trimmed code is looked up.
  if not exists (select 1 from client_master m where m.client like ' %' or m.client like '% ') then
    return query execute
      $q$select m.client, m.client_name, m.status from client_master m
           join user_group_access_control a
             on a.groupid = $1 and a.access_kind = 'CLIENT' and a.grant_flag = 'Y' and a.code = m.client
          where m.client <> '' and m.status <> 'INACTIVE' and ($2 = '%' or m.client ilike $2)
            and ($3 or group_access_open($4, 'CLIENT', m.client))
          order by m.client
          limit 500$q$
      using s.user_group, v_pattern, v_own, v_group;
    return;
  end if;
  return query execute
    $q$select m.client, m.client_name, m.status from client_master m
        where trim(m.client) <> '' and m.status <> 'INACTIVE' and ($2 = '%' or m.client ilike $2)
          and exists (select 1 from user_group_access_control a
                       where a.groupid = $1 and a.access_kind = 'CLIENT' and a.grant_flag = 'Y'
                         and a.code = trim(m.client))
          and ($3 or group_access_open($4, 'CLIENT', m.client))
        order by m.client
        limit 500$q$
    using s.user_group, v_pattern, v_own, v_group;
end $$;

-- One field of a client's master record. Only the fields that screens read by
-- name are served; the name is data, never part of the statement.
create or replace function client_master_field_get(p_client text, p_field text default null)
returns table(data_string text)
language plpgsql stable as $$
declare
  v_field text := lower(trim(coalesce(p_field, '')));
begin
  if v_field = '' then
    v_field := 'client_name';
  end if;
  if v_field not in ('client_name', 'costing', 'email', 'contact_person', 'currency', 'ls_billing_group',
                     'billing_flag', 'rch_change_cs', 'soh_change_cs', 'poh_change_cs', 'doh_change_cs',
                     'toh_change_cs', 'status', 'company', 'seq_group', 'pick_by', 'customer_owner',
                     'backorder_flag', 'truck_loading', 'dlvry_confirmation')
     or client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query execute format('select c.%I::text from client_master c where c.client = $1', v_field) using p_client;
end $$;

-- The company a client bills under: its code in Company (and company_code),
-- which the screens send on as the billing company (its service codes, its
-- currency), and its name in company_name, which reports print; a client
-- without a company answers no code and its own name.
create or replace function get_client_company(p_client text)
returns table(company text, company_name text, company_code text)
language sql stable as $$
  select c.company, coalesce(co.company_name, c.client_name), c.company
  from client_master c left join company co on co.company = c.company
  where c.client = p_client and (select client_refusal(clean_key(p_client))) is null
$$;

-- The billing companies (one when given), with the profile screen's columns;
-- the logo bytes only when one company is asked for.
create or replace function acc_company_get(p_company text default null)
returns table(company text, company_name text, street text, building text, street3 text, town text, state text,
              country text, post_code text, phone text, fax text, email text, contact_person text,
              currency text, status text, business_no text, gst_no text, gst_rate numeric, local_currency text,
              seq_group text, remark text, logo bytea)
language sql stable as $$
  select co.company, co.company_name, co.street, co.building, co.street3, co.town, co.state, co.country,
         co.post_code, co.phone, co.fax, co.email, co.contact_person, co.currency, co.status,
         co.reg_no, co.tax_reg_no, co.gst_rate, co.currency, co.seq_group, co.remark,
         case when p_company is not null then co.logo end
  from company co
  where p_company is null or co.company = upper(trim(p_company))
  order by co.company
$$;

-- Customers of a client by a field list: "customer_group" answers the
-- client's distinct customer groups; otherwise one customer, or all of them
-- when the customer is empty. (plpgsql: each form's plan is kept for the
-- session; as a sql call name, which cannot be inlined, the union of both
-- forms was parsed and planned again on every call, three times its work.)
create or replace function customer_master_field_get(p_client text, p_customer text default null,
                                                     p_fields text default null)
returns table(customer text, customer_name text, customer_group text, data_string text)
language plpgsql stable as $$
begin
  if client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  if lower(trim(coalesce(p_fields, ''))) = 'customer_group' then
    return query
      select distinct null::text, null::text, c.customer_group, c.customer_group
        from customer_master c
       where c.client = p_client and c.customer_group is not null
       order by 3;
  elsif coalesce(p_customer, '') = '' then
    return query
      select c.customer, c.customer_name, c.customer_group, c.customer_name
        from customer_master c
       where c.client = p_client
       order by 1, 3;
  else
    return query
      select c.customer, c.customer_name, c.customer_group, c.customer_name
        from customer_master c
       where c.client = p_client and c.customer = p_customer
       order by 1, 3;
  end if;
end $$;

-- get_customer_info (one customer, or the customer list) is the customer
-- maintenance's: db/procedures/master/customers.sql.

create or replace function customer_count_check(p_client text, p_customer text)
returns table(ncount bigint)
language sql stable as $$
  select count(*) from customer_master c
  where c.client = p_client and c.customer = p_customer and c.status <> 'INACTIVE' and (select client_refusal(clean_key(p_client))) is null
$$;

-- get_customer_delivery (a customer's delivery addresses, or one) is the
-- customer maintenance's: db/procedures/master/customers.sql.

-- A client's suppliers whose code begins with the given text (the exact code
-- first). p_active "Y" leaves out blocked and inactive suppliers.
create or replace function get_supplier(p_client text, p_supplier text default null, p_active text default null)
returns table(supplier text, supplier_name text, status text, contact_person text, street text, building text,
              street3 text, town text, state text, country text, post_code text, phone text, fax text,
              email text, supplier_type text, price_type text, currency text)
language sql stable as $$
  select s.supplier, s.supplier_name, s.status, s.contact_person, s.street, s.building, s.street3, s.town,
         s.state, s.country, s.post_code, s.phone, s.fax, s.email, s.supplier_type, s.price_type, s.currency
  from supplier_master s
  where s.client = p_client and (select client_refusal(clean_key(p_client))) is null
    and s.supplier like pickers_pattern(p_supplier)
    and (coalesce(p_active, 'N') <> 'Y' or s.status not in ('BLOCKED', 'INACTIVE'))
  order by s.supplier <> coalesce(p_supplier, ''), s.supplier
$$;

create or replace function supplier_count_check(p_client text, p_supplier text)
returns table(ncount bigint)
language sql stable as $$
  select count(*) from supplier_master s
  where s.client = p_client and s.supplier = p_supplier and s.status not in ('BLOCKED', 'INACTIVE') and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function client_stockowner_list(p_client text)
returns table(stock_owner text, owner_name text, remark text)
language sql stable as $$
  select o.stock_owner, o.owner_name, o.remark from client_stockowner o
   where o.client = p_client and (select client_refusal(clean_key(p_client))) is null
   order by o.stock_owner
$$;

-- The stock owners of a client; with an item, owners holding its stock first.
create or replace function get_product_owner(p_client text, p_item text default null)
returns table(customer text, owner_name text)
language sql stable as $$
  select o.stock_owner, o.owner_name
  from client_stockowner o
  where o.client = p_client and (select client_refusal(clean_key(p_client))) is null
  order by not exists (select 1 from stock s where s.client = o.client and s.item_no = p_item
                       and s.customer = o.stock_owner), o.stock_owner
$$;

-- Whether a customer may own the client's stock: when the client requires
-- stock ownership the customer must be one of its stock owners; otherwise a
-- stock owner or a customer of the client (or none) will do.
create or replace function check_stock_owner(p_client text, p_customer text, p_item text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_required text;
begin
  select c.customer_owner into v_required from client_master c where c.client = p_client;
  if not found then
    return query select -1, 'Error! Invalid client.'::text, coalesce(p_client, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(p_client), p_client);
  if found then
    return;
  end if;
  if exists (select 1 from client_stockowner o where o.client = p_client and o.stock_owner = p_customer) then
    return query select 0, ''::text, ''::text;
  elsif v_required = 'Y' then
    return query select -2, 'Error! Stock owner is not valid for client.'::text, coalesce(p_customer, '');
  elsif coalesce(p_customer, '') = ''
        or exists (select 1 from customer_master m where m.client = p_client and m.customer = p_customer) then
    return query select 0, ''::text, ''::text;
  else
    return query select -2, 'Error! Stock owner is not valid for client.'::text, coalesce(p_customer, '');
  end if;
end $$;

-- An address on several lines (carriage return and line feed between the
-- non-blank parts): of a client, a client's customer, a company (the client's,
-- or the company of that code) or a warehouse. A client's, a customer's and a
-- client's company's address only for a client the acting user may work on,
-- a warehouse's only for one open to the acting user's group.
create or replace function address_composite_get(p_kind text, p_client text, p_second_key text default null,
                                                 p_third_key text default null)
returns table(address text)
language sql stable as $$
  select concat_ws(E'\r\n', variadic array_remove(array[nullif(trim(a.street), ''), nullif(trim(a.building), ''),
                   nullif(trim(a.street3), ''), nullif(trim(a.town), ''),
                   nullif(trim(concat_ws(' ', nullif(trim(a.state), ''), nullif(trim(a.post_code), ''))), ''),
                   nullif(trim(a.country), '')], null))
  from (
    select c.street, c.building, c.street3, c.town, c.state, c.post_code, c.country
      from client_master c where upper(p_kind) = 'CLIENT' and c.client = p_client and (select client_refusal(clean_key(p_client))) is null
    union all
    select m.street, m.building, m.street3, m.town, m.state, m.post_code, m.country
      from customer_master m where upper(p_kind) = 'CUSTOMER' and m.client = p_client and m.customer = p_second_key
       and (select client_refusal(clean_key(p_client))) is null
    union all
    select co.street, co.building, co.street3, co.town, co.state, co.post_code, co.country
      from company co
     where upper(p_kind) = 'COMPANY'
       and co.company = coalesce((select c.company from client_master c where c.client = p_client), p_client)
       and (select client_code_refusal(clean_key(p_client))) is null
    union all
    select w.address, w.building, w.street3, w.town, w.state, w.post_code, w.country
      from warehouse w where upper(p_kind) = 'WAREHOUSE' and w.warehouse = p_second_key
       and w.warehouse in (select aw from acting_warehouses() aw)
  ) a
  limit 1
$$;

create or replace function client_item_count(p_client text)
returns table(item_count bigint)
language sql stable as $$
  select count(*) from product_master p cross join acting_item_scope() i
   where p.client = p_client and (select client_refusal(clean_key(p_client))) is null
     and item_access_open(i.user_group, i.every_brand, i.every_product_group, p.brand, p.product_group)
$$;
