-- Clients: the master record, the list with the acting user's access flag,
-- stock owners and the billing company link.

-- One client (p_grid_key blank: the client of that code, with the acting
-- user's access flag, company and logo), or the client list (p_grid_key
-- given: the clients whose code begins with p_client, every client for a
-- blank one). The access flag is the acting user's, never the group's the
-- call names: "N" for a client the user may not work on (client_refusal),
-- "D" for an inactive client, else "Y". Of a client flagged "N" only the
-- code and the flag are answered, so that the screen can say that it is
-- denied; every other column is empty. The clients are checked once each
-- (acting_clients), not once per row.
create or replace function client_master_get(p_client text, p_option text default null,
                                             p_user_group text default null, p_flag text default null,
                                             p_grid_key text default null)
returns table(client text, client_name text, access_status text, status text, contact_person text,
              phone text, town text, country text, street text, building text, street3 text, state text,
              post_code text, fax text, email text, bill_to text, bill_street text, bill_building text,
              bill_street3 text, bill_town text, bill_state text, bill_country text, bill_postcode text,
              seq_group text, ean_code text, country_code text, pick_by text, reference text, costing text,
              dlvry_confirmation text, customer_owner text, payment_term text, currency text,
              pick_method text, putaway_method text, pick_seq_method text, interface_export_inship text,
              interface_export_outship text, file_prefix_inship text, file_prefix_outship text,
              backorder_flag text, rch_change_cs text, soh_change_cs text, poh_change_cs text,
              doh_change_cs text, toh_change_cs text, pick_pack_first text, bank_code text, acct_no text,
              truck_loading text, pallet_seq numeric, pallet_length numeric, pallet_alpha text,
              "Company" text, logo bytea)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_key text := clean_key(p_client);
begin
  if clean_text(p_grid_key) is null then
    -- c is the client's row only when the user may work on it.
    return query
      select k.client, c.client_name, case when c.client is null then 'N' when c.status = 'INACTIVE' then 'D' else 'Y' end,
             c.status, c.contact_person, c.phone,
             c.town, c.country, c.street, c.building, c.street3, c.state, c.post_code, c.fax, c.email,
             c.bill_to, c.bill_street, c.bill_building, c.bill_street3, c.bill_town, c.bill_state,
             c.bill_country, c.bill_postcode, c.seq_group, c.ean_code, c.country_code, c.pick_by, c.reference,
             c.costing, c.dlvry_confirmation, c.customer_owner, c.payment_term, c.currency, c.pick_method,
             c.putaway_method, c.pick_seq_method, c.interface_export_inship, c.interface_export_outship,
             c.file_prefix_inship, c.file_prefix_outship, c.backorder_flag, c.rch_change_cs, c.soh_change_cs,
             c.poh_change_cs, c.doh_change_cs, c.toh_change_cs, c.pick_pack_first, c.bank_code, c.acct_no,
             c.truck_loading, c.pallet_seq, c.pallet_length, c.pallet_alpha, c.company, c.logo
      from client_master k
      left join client_master c on c.client = k.client and c.client in (select ac from acting_clients(v_key) ac)
      where k.client = v_key;
    return;
  end if;
  -- The list: the columns the list shows, the rest left empty.
  return query
    select k.client, c.client_name, case when c.client is null then 'N' when c.status = 'INACTIVE' then 'D' else 'Y' end,
           c.status, c.contact_person, c.phone,
           c.town, c.country, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text,
           null::text, null::text, null::text, null::text, null::numeric, null::numeric, null::text,
           c.company, null::bytea
    from client_master k
    left join client_master c on c.client = k.client and c.client in (select ac from acting_clients() ac)
    where v_key is null or k.client like replace(replace(v_key, '%', ''), '_', '\_') || '%'
    order by k.client;
end $$;

-- Creates or changes a client (55 arguments as the client screen sends them).
-- The purchase, delivery and transfer order masks (45 to 47) are taken only
-- for a new client: the screen neither shows nor edits them, so a change keeps
-- what is stored. A blank last pallet number keeps the stored one.
create or replace function client_master_update(
    p_user text, p_client text, p_status text, p_client_name text, p_contact text, p_street text,
    p_building text, p_street3 text, p_town text, p_state text, p_country text, p_post_code text,
    p_phone text, p_fax text, p_email text, p_bill_to text, p_bill_street text, p_bill_building text,
    p_bill_street3 text, p_bill_town text, p_bill_state text, p_bill_country text, p_bill_postcode text,
    p_seq_group text, p_ean_code text, p_country_code text, p_pick_by text, p_reference text,
    p_costing text, p_dlvry_confirmation text, p_customer_owner text, p_unused text,
    p_payment_term text, p_currency text, p_pick_method text, p_putaway_method text,
    p_pick_seq_method text, p_inship text, p_outship text, p_prefix_inship text, p_prefix_outship text,
    p_backorder_flag text, p_rch_change_cs text, p_soh_change_cs text, p_poh_change_cs text,
    p_doh_change_cs text, p_toh_change_cs text, p_flag text, p_pick_pack_first text, p_bank_code text,
    p_acct_no text, p_truck_loading text, p_pallet_seq numeric default null,
    p_pallet_length numeric default null, p_pallet_alpha text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_name   text := clean_text(p_client_name);
  v_exists boolean;
  v_len    integer;
begin
  if exists (select 1 from client_master c where c.client = v_client) then
    return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  end if;
  if v_client is null or v_name is null then
    return query select -1, 'Error! Client code and name are required.'::text, ''::text;
    return;
  end if;
  v_len := coalesce((select case when trim(s.cfg_value) ~ '^[0-9]+$' then trim(s.cfg_value)::integer end
                       from system_config s where s.cfg_code = 'KEY_FIELD_LENGTH'), 12);
  if length(v_client) > least(v_len, 12) or v_client !~ '^[A-Z0-9 _()/&-]+$' then
    return query select -1, 'Error! Invalid Client Code.'::text, v_client;
    return;
  end if;
  if coalesce(trim(p_ean_code), '') !~ '^[0-9]*$' or coalesce(trim(p_country_code), '') !~ '^[0-9]*$' then
    return query select -1, 'Error! GS1 company and country codes must be numeric.'::text, ''::text;
    return;
  end if;
  if p_pallet_length is not null and (p_pallet_length < 0 or p_pallet_length > 18) then
    return query select -1, 'Error! Pallet Number Length - Max 18'::text, p_pallet_length::text;
    return;
  end if;
  if p_pallet_seq is not null and p_pallet_seq < 0 then
    return query select -1, 'Error! Pallet Sequence MUST be numeric.'::text, p_pallet_seq::text;
    return;
  end if;
  return query select r.* from (select 1) one
    left join client_master c on c.client = v_client,
    lateral refusal_row(parameter_code_refusal(
      'Country', 'COUNTRY', p_country, c.country, 'State', 'STATE OF ' || coalesce(p_country, ''), p_state, c.state,
      'Billing Country', 'COUNTRY', p_bill_country, c.bill_country,
      'Billing State', 'STATE OF ' || coalesce(p_bill_country, ''), p_bill_state, c.bill_state,
      'Payment Term', 'PAY-TERM', p_payment_term, c.payment_term, 'Bank', 'BANK', p_bank_code, c.bank_code,
      'Pick By', 'PICK_BY', p_pick_by, c.pick_by, 'Pick Method', 'PICK METHOD', p_pick_method, c.pick_method,
      'RF Putaway Method', 'PUTAWAY METHOD', p_putaway_method, c.putaway_method,
      'Pick Sequence Method', 'PICK SEQUENCE', p_pick_seq_method, c.pick_seq_method), v_client) r;
  if found then return; end if;
  perform 1 from client_master c where c.client = v_client for update;
  v_exists := found;
  begin
    if v_exists then
      update client_master c set
        status = coalesce(clean_key(p_status), c.status), client_name = v_name,
        contact_person = clean_text(p_contact), street = clean_text(p_street),
        building = clean_text(p_building), street3 = clean_text(p_street3), town = clean_text(p_town),
        state = clean_key(p_state), country = clean_key(p_country), post_code = clean_text(p_post_code),
        phone = clean_text(p_phone), fax = clean_text(p_fax), email = clean_text(p_email),
        bill_to = clean_text(p_bill_to), bill_street = clean_text(p_bill_street),
        bill_building = clean_text(p_bill_building), bill_street3 = clean_text(p_bill_street3),
        bill_town = clean_text(p_bill_town), bill_state = clean_key(p_bill_state),
        bill_country = clean_key(p_bill_country), bill_postcode = clean_text(p_bill_postcode),
        seq_group = clean_key(p_seq_group), ean_code = clean_text(p_ean_code),
        country_code = clean_text(p_country_code), pick_by = clean_key(p_pick_by),
        reference = master_flag(p_reference), costing = master_choice(p_costing, array['N', 'B', 'R', 'S']),
        dlvry_confirmation = master_flag(p_dlvry_confirmation), customer_owner = master_flag(p_customer_owner),
        payment_term = clean_key(p_payment_term), currency = clean_key(p_currency),
        pick_method = clean_key(p_pick_method), putaway_method = clean_key(p_putaway_method),
        pick_seq_method = clean_key(p_pick_seq_method),
        interface_export_inship = master_choice(p_inship, array['N', 'C', 'P']),
        interface_export_outship = master_choice(p_outship, array['N', 'P', 'D']),
        file_prefix_inship = clean_text(p_prefix_inship), file_prefix_outship = clean_text(p_prefix_outship),
        backorder_flag = master_flag(p_backorder_flag), rch_change_cs = master_mask(p_rch_change_cs),
        soh_change_cs = master_mask(p_soh_change_cs),
        pick_pack_first = master_choice(p_pick_pack_first, array['N', 'Y']),
        bank_code = clean_key(p_bank_code), acct_no = clean_text(p_acct_no),
        truck_loading = master_flag(p_truck_loading), pallet_seq = coalesce(p_pallet_seq, c.pallet_seq),
        pallet_length = p_pallet_length, pallet_alpha = clean_key(p_pallet_alpha),
        updated_by = v_user, updated_at = now()
      where c.client = v_client;
    else
      insert into client_master (client, status, client_name, contact_person, street, building, street3, town,
        state, country, post_code, phone, fax, email, bill_to, bill_street, bill_building, bill_street3,
        bill_town, bill_state, bill_country, bill_postcode, seq_group, ean_code, country_code, pick_by,
        reference, costing, dlvry_confirmation, customer_owner, payment_term, currency, pick_method,
        putaway_method, pick_seq_method, interface_export_inship, interface_export_outship,
        file_prefix_inship, file_prefix_outship, backorder_flag, rch_change_cs, soh_change_cs,
        poh_change_cs, doh_change_cs, toh_change_cs, pick_pack_first, bank_code, acct_no, truck_loading,
        pallet_seq, pallet_length, pallet_alpha, created_by)
      values (v_client, coalesce(clean_key(p_status), 'ACTIVE'), v_name, clean_text(p_contact),
        clean_text(p_street), clean_text(p_building), clean_text(p_street3), clean_text(p_town),
        clean_key(p_state), clean_key(p_country), clean_text(p_post_code), clean_text(p_phone),
        clean_text(p_fax), clean_text(p_email), clean_text(p_bill_to), clean_text(p_bill_street),
        clean_text(p_bill_building), clean_text(p_bill_street3), clean_text(p_bill_town),
        clean_key(p_bill_state), clean_key(p_bill_country), clean_text(p_bill_postcode),
        clean_key(p_seq_group), clean_text(p_ean_code), clean_text(p_country_code), clean_key(p_pick_by),
        master_flag(p_reference), master_choice(p_costing, array['N', 'B', 'R', 'S']),
        master_flag(p_dlvry_confirmation), master_flag(p_customer_owner), clean_key(p_payment_term),
        clean_key(p_currency), clean_key(p_pick_method), clean_key(p_putaway_method),
        clean_key(p_pick_seq_method), master_choice(p_inship, array['N', 'C', 'P']),
        master_choice(p_outship, array['N', 'P', 'D']), clean_text(p_prefix_inship),
        clean_text(p_prefix_outship), master_flag(p_backorder_flag), master_mask(p_rch_change_cs),
        master_mask(p_soh_change_cs), master_mask(p_poh_change_cs), master_mask(p_doh_change_cs),
        master_mask(p_toh_change_cs), master_choice(p_pick_pack_first, array['N', 'Y']),
        clean_key(p_bank_code), clean_text(p_acct_no), master_flag(p_truck_loading),
        coalesce(p_pallet_seq, 0), p_pallet_length, clean_key(p_pallet_alpha), v_user);
    end if;
  exception when invalid_parameter_value then
    return query select -1, 'Error! Invalid change control string.'::text, ''::text;
    return;
  end;
  return query select 0, case when v_exists then 'Client updated.' else 'Client created.' end::text, v_client;
end $$;

-- Deletes a client with its customers, suppliers, stock owners and
-- parameters; refused while it has items or stock, or any row of any other
-- table names it (master_reference_refusal: documents open or closed, their
-- history), so that no document is left naming no client.
create or replace function delete_client(p_client text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_client text := clean_key(p_client);
begin
  return query select * from master_client_locked_refused(v_client); if found then return; end if;
  if exists (select 1 from product_master p where p.client = v_client) then
    return query select -1, 'Error! Client has items and cannot be deleted.'::text, v_client;
    return;
  end if;
  if exists (select 1 from stock s where s.client = v_client) then
    return query select -1, 'Error! Client has stock and cannot be deleted.'::text, v_client;
    return;
  end if;
  -- The columns with a key are left to the delete itself (the client's row
  -- is locked: a row naming it waits, or is seen); a refusal is worded by
  -- the full check either way.
  if master_reference_check_first('CLIENT', null, v_client) then
    return query select * from refusal_row(master_reference_refusal('CLIENT', null, v_client), v_client); if found then return; end if;
  end if;
  begin
    delete from client_parameter p where p.client = v_client;
    delete from customer_delivery d where d.client = v_client;
    delete from customer_master m where m.client = v_client;
    delete from supplier_master s where s.client = v_client;
    delete from client_stockowner o where o.client = v_client;
    delete from client_warehouse w where w.client = v_client;
    delete from client_master c where c.client = v_client;
  exception when foreign_key_violation then
    return query select * from refusal_row(master_reference_key_refusal('CLIENT', null, v_client, sqlerrm), v_client); return;
  end;
  return query select 0, 'Client deleted.'::text, v_client;
end $$;

-- A client's stock owners; none of a client the user may not work on.
create or replace function client_stockowner_get(p_client text)
returns table(stock_owner text, owner_name text, remark text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query select o.stock_owner, o.owner_name, o.remark from client_stockowner o
               where o.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
               order by o.stock_owner;
end $$;

create or replace function client_stockowner_update(p_client text, p_stock_owner text, p_owner_name text,
                                                    p_remark text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_owner  text := clean_key(p_stock_owner);
  v_user   text := acting_user();
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_owner is null then
    return query select -1, 'Error! Stock owner code is required.'::text, ''::text;
    return;
  end if;
  insert into client_stockowner as o (client, stock_owner, owner_name, remark, created_by)
  values (v_client, v_owner, clean_text(p_owner_name), clean_text(p_remark), v_user)
  on conflict (client, stock_owner) do update
    set owner_name = excluded.owner_name, remark = excluded.remark, updated_by = v_user, updated_at = now();
  return query select 0, 'Stock owner saved.'::text, v_owner;
end $$;

-- A stock owner that holds stock, or that customers name as their stock
-- owner group, stays.
create or replace function client_stockowner_delete(p_client text, p_stock_owner text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_owner  text := clean_key(p_stock_owner);
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  if v_owner is null then
    return query select -1, 'Error! Stock owner code is required.'::text, ''::text;
    return;
  end if;
  if exists (select 1 from stock s where s.client = v_client and s.customer = v_owner) then
    return query select -1, 'Error! Stock owner holds stock and cannot be deleted.'::text, v_owner;
    return;
  end if;
  if exists (select 1 from customer_master m where m.client = v_client and m.stk_owner_group = v_owner
                                                 and m.customer <> v_owner) then
    return query select -1, 'Error! Stock owner is in use by customers.'::text, v_owner;
    return;
  end if;
  delete from client_stockowner o where o.client = v_client and o.stock_owner = v_owner;
  if not found then
    return query select -1, 'Error! Stock owner not found.'::text, v_owner;
    return;
  end if;
  return query select 0, 'Stock owner deleted.'::text, v_owner;
end $$;

-- Makes each active customer of the client a stock owner of its own code,
-- once: customers already listed keep their row.
create or replace function customer_stock_owner_update(p_client text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_count  integer;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, '')); if found then return; end if;
  insert into client_stockowner (client, stock_owner, owner_name, created_by)
  select m.client, m.customer, m.customer_name, acting_user()
  from customer_master m
  where m.client = v_client and m.status <> 'INACTIVE'
  on conflict (client, stock_owner) do nothing;
  get diagnostics v_count = row_count;
  return query select 0, count_text(v_count, 'customer') || ' set as stock owner.', v_client;
end $$;

-- The billing company of a client; a blank company removes the link.
create or replace function acc_company_client_relation_update(p_company text, p_client text,
                                                             p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_company text := clean_key(p_company);
begin
  return query select * from master_client_locked_refused(v_client); if found then return; end if;
  if v_company is not null and not exists (select 1 from company co where co.company = v_company) then
    return query select -1, 'Error! Invalid Company.'::text, v_company;
    return;
  end if;
  update client_master c set company = v_company, updated_by = acting_user(), updated_at = now()
   where c.client = v_client and c.company is distinct from v_company;
  return query select 0, ''::text, ''::text;
end $$;

-- The warehouses a client may be served from, for the client screen: every
-- active warehouse (and any inactive one still linked), "Y" in served for the
-- client's own, its default flagged. A code that is no client yet (a new
-- client) gets the active warehouses, none served; a client the user may not
-- work on gets nothing.
create or replace function client_warehouse_get(p_client text)
returns table(warehouse text, description text, served text, default_flag text)
language sql stable as $$
  select w.warehouse, w.description,
         case when cw.client is null then 'N' else 'Y' end,
         coalesce(cw.default_flag, 'N')
  from warehouse w
  left join client_warehouse cw on cw.warehouse = w.warehouse and cw.client = clean_key(p_client)
  where (w.status = 'ACTIVE' or cw.client is not null)
    and (not exists (select 1 from client_master c where c.client = clean_key(p_client))
         or (select client_refusal(clean_key(p_client))) is null)
  order by w.warehouse
$$;

-- Sets the warehouses that serve a client to the list given (codes separated
-- by commas). The stored default stays while it is listed, else the first
-- listed warehouse becomes the default. A warehouse still holding the
-- client's stock or open receipts is not dropped; an unknown or inactive
-- warehouse is not added. A group limited to warehouses sets only those open
-- to it (the list its screen shows): the client's others stay, and one listed
-- that is not open is refused. All or nothing.
create or replace function client_warehouse_update(p_client text, p_warehouses text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_list   text[];
  v_shown  text;
  v_bad    text;
  v_first  text;
begin
  return query select * from acting_right_refused('mnuClients'); if found then return; end if;
  return query select * from master_client_locked_refused(v_client); if found then return; end if;
  select coalesce(array_agg(distinct x.code), '{}') into v_list
    from (select clean_key(unnest(string_to_array(coalesce(p_warehouses, ''), ','))) code) x
   where x.code is not null;
  select warehouse_access_refusal(x) into v_bad from unnest(v_list) x
   where warehouse_access_refusal(x) is not null order by x limit 1;
  if v_bad is not null then
    return query select -1, v_bad, ''::text;
    return;
  end if;
  v_shown := array_to_string(v_list, ',');
  v_list := v_list || array(select cw.warehouse from client_warehouse cw
                             where cw.client = v_client and not cw.warehouse = any (v_list)
                               and cw.warehouse not in (select aw from acting_warehouses() aw));
  select x into v_bad from unnest(v_list) x
   where not exists (select 1 from warehouse w where w.warehouse = x and w.status = 'ACTIVE')
     and not exists (select 1 from client_warehouse cw where cw.client = v_client and cw.warehouse = x)
   order by x limit 1;
  if v_bad is not null then
    return query select -1, 'Error! Invalid Warehouse.'::text, v_bad;
    return;
  end if;
  select cw.warehouse into v_bad from client_warehouse cw
   where cw.client = v_client and not cw.warehouse = any (v_list)
     and (exists (select 1 from stock s where s.client = v_client and s.warehouse = cw.warehouse and s.qty <> 0)
          or exists (select 1 from receipt_master r where r.client = v_client and r.warehouse = cw.warehouse
                                                    and r.status in ('DATA ENTRY', 'ASN ENTRY')))
   order by cw.warehouse limit 1;
  if v_bad is not null then
    return query select -1, 'Error! The client has stock or open receipts in this warehouse.'::text, v_bad;
    return;
  end if;
  delete from client_warehouse cw where cw.client = v_client and not cw.warehouse = any (v_list);
  insert into client_warehouse (client, warehouse, default_flag, created_by)
  select v_client, x, 'N', acting_user() from unnest(v_list) x
  on conflict (client, warehouse) do nothing;
  if not exists (select 1 from client_warehouse cw where cw.client = v_client and cw.default_flag = 'Y') then
    -- (one of those listed, before a warehouse kept of another group's)
    v_first := coalesce((select min(x) from unnest(string_to_array(v_shown, ',')) x), (select min(x) from unnest(v_list) x));
    update client_warehouse cw set default_flag = 'Y' where cw.client = v_client and cw.warehouse = v_first;
  end if;
  update client_master c set updated_by = acting_user(), updated_at = now() where c.client = v_client;
  return query select 0, 'Client warehouses saved.'::text, v_shown;
end $$;

-- Stores a client's logo (the picture's bytes as hex text, blank: none);
-- the client maintenance screen's logo upload. The client's own checks
-- (master_client_locked_refused) and its access.
create or replace function client_master_logo_update(p_client text, p_logo_hex text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuClients'), coalesce(v_client, ''));
  if found then return; end if;
  return query select * from master_client_locked_refused(v_client); if found then return; end if;
  return query select * from refusal_row(picture_hex_refusal(p_logo_hex), v_client); if found then return; end if;
  update client_master c set logo = picture_bytes(p_logo_hex), updated_by = acting_user(), updated_at = now() where c.client = v_client;
  return query select * from status_row(0, 'Logo saved.', v_client);
end $$;
