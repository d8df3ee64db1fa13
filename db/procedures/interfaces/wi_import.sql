-- The name-driven import: a file's prefix (its name up to the first "_")
-- chooses a registered import procedure; each data row of the file becomes
-- one call of it, its columns bound by name to the procedure's arguments.

-- The import procedure of a prefix: the registration of kind "WI_IMPORT",
-- else the standard uploads.
create or replace function wi_import_procedure(p_prefix text)
returns text
language sql stable as $$
  select coalesce(
    (select r.ref_name from report_procedure r
      where r.ref_type = 'WI_IMPORT' and r.ref_code = upper(trim(p_prefix))),
    case upper(trim(p_prefix))
      when 'CLIENT' then 'wi_upload_client'
      when 'CUSTOMER' then 'wi_upload_customer'
      when 'PRODUCT' then 'wi_upload_product'
      when 'STOCK' then 'wi_upload_stock'
    end)
$$;

-- Whether a file may be imported: its name (without folder) must carry a
-- prefix whose procedure exists and is allowed for imports. Answers the
-- prefix and the procedure.
create or replace function validate_wi_import(p_file_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, prefix text, proc_name text)
language plpgsql stable as $$
declare
  v_name text := regexp_replace(coalesce(p_file_name, ''), '^.*[/\\]', '');
  v_base text;
  v_prefix text;
  v_proc text;
  v record;
begin
  v_base := case when position('.' in v_name) > 0 then regexp_replace(v_name, '\.[^.]*$', '') else v_name end;
  v_prefix := split_part(v_base, '_', 1);
  if trim(v_name) = '' then
    return query select -1, 'File name is not valid - not prefix.'::text, ''::text, null::text, null::text;
    return;
  end if;
  if trim(v_prefix) = '' then
    return query select -1, 'File name is not valid - not prefix.'::text, v_name, null::text, null::text;
    return;
  end if;
  v_proc := wi_import_procedure(v_prefix);
  if v_proc is null then
    return query select -2, 'No stored procedure is defined for prefix.'::text, upper(v_prefix), upper(v_prefix), null::text;
    return;
  end if;
  select * into v from procedure_allowed_check('WI_IMPORT', v_proc);
  if v."SQLstatus" <> 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, upper(v_prefix), null::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, upper(v_prefix), v.proc_name;
end $$;

-- The input arguments of an import procedure in their order, once the
-- procedure is allowed for imports: the names a file's headers bind to.
create or replace function wi_import_arguments(p_proc_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, arg_no integer, arg_name text, arg_type text)
language plpgsql stable as $$
declare
  v record;
begin
  select * into v from procedure_allowed_check('WI_IMPORT', p_proc_name);
  if v."SQLstatus" <> 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, null::integer, null::text, null::text;
    return;
  end if;
  return query
  select 0, ''::text, ''::text, a.n::integer, a.name, format_type(a.type_oid, null)
  from pg_proc p
  cross join lateral (
    select row_number() over () as n, x.name, x.type_oid
    from unnest(coalesce(p.proargnames, array[]::text[]), coalesce(p.proargmodes, array[]::"char"[]),
                p.proallargtypes) as x(name, mode, type_oid)
    where p.proallargtypes is not null and x.mode in ('i', 'b')
    union all
    select x.n, x.name, x.type_oid
    from unnest(coalesce(p.proargnames, array[]::text[]), p.proargtypes::oid[]) with ordinality as x(name, type_oid, n)
    where p.proallargtypes is null
  ) a
  where p.pronamespace = 'public'::regnamespace and p.proname = v.proc_name
  order by a.n;
end $$;

-- The fixed-position layout of a prefix as "NAME=start,width" texts in
-- field order: the layout p_layout ("TXT_" + prefix), else the prefix's own.
create or replace function wi_import_data_element_get(p_prefix text, p_layout text default null)
returns table(ref_name text)
language sql stable as $$
  select d.field_name || '=' || d.start_pos || ',' || d.width
  from itf_fix_pos_detail d
  where d.import_id = coalesce(
    (select h.import_id from itf_fix_pos h where h.import_id = upper(trim(coalesce(p_layout, '')))),
    upper(trim(coalesce(p_prefix, ''))))
  order by d.pos
$$;

-- Standard upload of a product: adds the item or updates its description
-- and class. Values arrive as the file's text.
create or replace function wi_upload_product(p_client text, p_item_no text, p_description text default null,
    p_product_class text default null, p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item text := clean_key(p_item_no);
  v_added boolean;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_client is null or v_item is null then
    return query select * from status_row(-1, 'Error! Client and item are required.', coalesce(v_item, ''));
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuWIImport'), v_client); if found then return; end if;
  if char_length(v_item) > 30 then
    return query select * from status_row(-1, 'Error! Item code longer than 30 characters.', v_item);
    return;
  end if;
  return query select r.* from (select 1) one
    left join product_master p on p.client = v_client and p.item_no = v_item,
    lateral refusal_row(parameter_code_refusal('Product Class', 'PRODUCT CLASS', p_product_class, p.product_class), v_item) r;
  if found then return; end if;
  insert into product_master as p (client, item_no, description, product_class)
  values (v_client, v_item, nullif(trim(p_description), ''), clean_key(p_product_class))
  on conflict (client, item_no) do update
    set description = coalesce(excluded.description, p.description),
        product_class = coalesce(excluded.product_class, p.product_class)
  returning (xmax = 0) into v_added;
  return query select * from status_row(0, case when v_added then 'Item added.' else 'Item updated.' end, v_item);
end $$;

-- Standard upload of a customer of a client: adds or updates name and address.
create or replace function wi_upload_customer(p_client text, p_customer text, p_customer_name text default null,
    p_street text default null, p_town text default null, p_country text default null,
    p_post_code text default null, p_phone text default null, p_contact_person text default null,
    p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_name text;
  v_country text;
  v_added boolean;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_client is null or v_customer is null then
    return query select * from status_row(-1, 'Error! Client and customer are required.', coalesce(v_customer, ''));
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuWIImport'), v_client); if found then return; end if;
  select c.customer_name, c.country into v_name, v_country from customer_master c
   where c.client = v_client and c.customer = v_customer;
  -- A row without a name keeps the stored name (the insert below needs one
  -- even when it ends as an update); a new customer must bring one.
  v_name := coalesce(clean_text(p_customer_name), v_name);
  if v_name is null then
    return query select * from status_row(-1, 'Error! A new customer needs a name.', v_customer);
    return;
  end if;
  return query select * from refusal_row(parameter_code_refusal('Country', 'COUNTRY', p_country, v_country), v_customer);
  if found then return; end if;
  insert into customer_master as c (client, customer, customer_name, street, town, country, post_code, phone, contact_person)
  values (v_client, v_customer, v_name, nullif(trim(p_street), ''), nullif(trim(p_town), ''),
          clean_key(p_country), nullif(trim(p_post_code), ''), nullif(trim(p_phone), ''),
          nullif(trim(p_contact_person), ''))
  on conflict (client, customer) do update
    set customer_name = excluded.customer_name,
        street = coalesce(excluded.street, c.street),
        town = coalesce(excluded.town, c.town),
        country = coalesce(excluded.country, c.country),
        post_code = coalesce(excluded.post_code, c.post_code),
        phone = coalesce(excluded.phone, c.phone),
        contact_person = coalesce(excluded.contact_person, c.contact_person)
  returning (xmax = 0) into v_added;
  return query select * from status_row(0, case when v_added then 'Customer added.' else 'Customer updated.' end, v_customer);
end $$;

-- A value of an import file as a date: blank is null, ISO dates
-- (yyyy-mm-dd) only, so that no workstation's locale decides the day.
-- Raises 22007 for anything else.
create or replace function wi_import_date(p_value text, p_label text)
returns date
language plpgsql immutable as $$
declare
  v text := nullif(trim(coalesce(p_value, '')), '');
begin
  if v is null then
    return null;
  end if;
  if v ~ '^\d{4}-\d{2}-\d{2}$' then
    begin
      return v::date;
    exception when others then
      null;
    end;
  end if;
  raise exception using errcode = '22007', message = 'Error! Invalid ' || p_label || ' (yyyy-mm-dd).', detail = v;
end $$;

-- Standard upload of a client: adds a client or changes the fields the file
-- carries; the fields it does not carry keep what is stored. The client
-- screen's save does the work, so its checks hold (code and name, code form,
-- the acting user's access to an existing client), and making or changing a
-- client needs the client screen's right as well.
create or replace function wi_upload_client(p_client text, p_client_name text default null,
    p_contact_person text default null, p_street text default null, p_building text default null,
    p_town text default null, p_state text default null, p_country text default null,
    p_post_code text default null, p_phone text default null, p_fax text default null, p_email text default null,
    p_status text default null, p_currency text default null, p_payment_term text default null,
    p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  c client_master%rowtype;
begin
  return query select * from acting_refused(); if found then return; end if;
  return query select * from acting_right_refused('mnuClients'); if found then return; end if;
  if v_client is null then
    return query select * from status_row(-1, 'Error! Client code and name are required.', '');
    return;
  end if;
  select * into c from client_master m where m.client = v_client;
  if clean_key(p_status) is not null and clean_key(p_status) not in ('ACTIVE', 'INACTIVE') then
    return query select * from status_row(-1, 'Error! Invalid client status.', clean_key(p_status));
    return;
  end if;
  return query
  select u."SQLstatus", u.sqlmsg, u.sqlmsg2
    from client_master_update(
      p_user => acting_user(), p_client => v_client,
      p_status => coalesce(clean_key(p_status), c.status),
      p_client_name => coalesce(clean_text(p_client_name), c.client_name),
      p_contact => coalesce(clean_text(p_contact_person), c.contact_person),
      p_street => coalesce(clean_text(p_street), c.street),
      p_building => coalesce(clean_text(p_building), c.building),
      p_street3 => c.street3,
      p_town => coalesce(clean_text(p_town), c.town),
      p_state => coalesce(clean_key(p_state), c.state),
      p_country => coalesce(clean_key(p_country), c.country),
      p_post_code => coalesce(clean_text(p_post_code), c.post_code),
      p_phone => coalesce(clean_text(p_phone), c.phone),
      p_fax => coalesce(clean_text(p_fax), c.fax),
      p_email => coalesce(clean_text(p_email), c.email),
      p_bill_to => c.bill_to, p_bill_street => c.bill_street, p_bill_building => c.bill_building,
      p_bill_street3 => c.bill_street3, p_bill_town => c.bill_town, p_bill_state => c.bill_state,
      p_bill_country => c.bill_country, p_bill_postcode => c.bill_postcode, p_seq_group => c.seq_group,
      p_ean_code => c.ean_code, p_country_code => c.country_code, p_pick_by => c.pick_by,
      p_reference => c.reference, p_costing => c.costing, p_dlvry_confirmation => c.dlvry_confirmation,
      p_customer_owner => c.customer_owner, p_unused => null,
      p_payment_term => coalesce(clean_key(p_payment_term), c.payment_term),
      p_currency => coalesce(clean_key(p_currency), c.currency),
      p_pick_method => c.pick_method, p_putaway_method => c.putaway_method,
      p_pick_seq_method => c.pick_seq_method, p_inship => c.interface_export_inship,
      p_outship => c.interface_export_outship, p_prefix_inship => c.file_prefix_inship,
      p_prefix_outship => c.file_prefix_outship, p_backorder_flag => c.backorder_flag,
      p_rch_change_cs => c.rch_change_cs, p_soh_change_cs => c.soh_change_cs,
      p_poh_change_cs => c.poh_change_cs, p_doh_change_cs => c.doh_change_cs,
      p_toh_change_cs => c.toh_change_cs, p_flag => null, p_pick_pack_first => c.pick_pack_first,
      p_bank_code => c.bank_code, p_acct_no => c.acct_no, p_truck_loading => c.truck_loading,
      p_pallet_seq => c.pallet_seq, p_pallet_length => c.pallet_length, p_pallet_alpha => c.pallet_alpha) u;
end $$;

-- Standard upload of opening stock: one row puts a quantity of an item onto
-- a pallet in a location, as a stock adjustment that adds a record does
-- (its checks hold: the adjustment right and the client, the item, the
-- unit, the destination pallet and location, a second user's authorisation
-- where the client asks for one), journaled under the reference given (else
-- "OPENING STOCK"). The quantity is a plain number in the unit given (else
-- the item's lowest unit) and must suit the unit's decimals. The pallet is
-- written as shown on its label (without its check suffix); a blank one
-- takes the client's next pallet number.
create or replace function wi_upload_stock(p_client text, p_item_no text, p_warehouse text default null,
    p_location text default null, p_pallet_no text default null, p_uom text default null,
    p_qty text default null, p_grade text default null, p_lot_no text default null,
    p_batch_no text default null, p_expiry_date text default null, p_production_date text default null,
    p_receipt_date text default null, p_reason text default null, p_reference text default null,
    p_maker text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item text := clean_key(p_item_no);
  v_uom text;
  v_qty numeric;
  v_pallet text;
  v_expiry date;
  v_production date;
  v_receipt date;
  v_lowest text;
  v_factor numeric;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_client is null or v_item is null then
    return query select * from status_row(-1, 'Error! Client and item are required.', coalesce(v_item, ''));
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuAdjustments'), v_client);
  if found then return; end if;
  if trim(coalesce(p_qty, '')) !~ '^[0-9]+(\.[0-9]+)?$' or trim(p_qty)::numeric <= 0 then
    return query select * from status_row(-1, 'Error! Invalid quantity.', coalesce(p_qty, ''));
    return;
  end if;
  v_qty := trim(p_qty)::numeric;
  v_lowest := inbound_lowest_uom(v_client, v_item);
  v_uom := coalesce(clean_key(p_uom), v_lowest);
  v_factor := uom_factor(v_client, v_item, v_uom);
  if v_factor is null then
    return query select * from status_row(-1, 'Error! Please specify UOM!', coalesce(v_uom, ''));
    return;
  end if;
  -- The adjustment checks the quantity in the unit sent; the quantity of the
  -- lowest unit it comes to is checked by the same helper.
  return query select * from refusal_row(quantity_refusal(v_client, v_item, v_qty * v_factor, v_lowest), v_lowest);
  if found then return; end if;
  begin
    v_expiry := wi_import_date(p_expiry_date, 'expiry date');
    v_production := wi_import_date(p_production_date, 'production date');
    v_receipt := wi_import_date(p_receipt_date, 'receipt date');
  exception when sqlstate '22007' then
    declare
      v_msg text;
      v_detail text;
    begin
      get stacked diagnostics v_msg = message_text, v_detail = pg_exception_detail;
      return query select * from status_row(-1, v_msg, v_detail);
      return;
    end;
  end;
  v_pallet := case when clean_key(p_pallet_no) is null then inbound_next_pallet(v_client, null)
                   else pallet_stored(p_pallet_no) end;
  if v_pallet is null then
    return query select * from status_row(-1, 'Error! Invalid Pallet ID', coalesce(p_pallet_no, ''));
    return;
  end if;
  return query
  select a."SQLstatus", a.sqlmsg, a.sqlmsg2
    from stock_adjustment_update(
      p_rec_num => null, p_dest_pallet => v_pallet, p_dest_whse => clean_key(p_warehouse),
      p_dest_location => clean_key(p_location), p_client => v_client, p_item => v_item,
      p_lot_no => clean_text(p_lot_no), p_batch_no => clean_text(p_batch_no), p_receipt_date => v_receipt,
      p_prod_date => v_production, p_expiry => v_expiry, p_size => null, p_color => null, p_class => null,
      p_grade => clean_key(p_grade), p_supplier => null, p_country => null, p_owner => null, p_weight => null,
      p_height => null, p_width => null, p_depth => null, p_spare_c => null, p_spare_n => null,
      p_uom => v_uom, p_qty => v_qty, p_doc_ref => coalesce(clean_text(p_reference), 'OPENING STOCK'),
      p_reason => coalesce(clean_key(p_reason), 'OPENING'), p_remark => 'Opening stock import',
      p_user_id => acting_user(), p_custom_lot => null, p_custom_type => null, p_custom_permit => null,
      p_flag => null, p_ppq_packing => null, p_ppq_qty => null, p_key => null) a;
end $$;
