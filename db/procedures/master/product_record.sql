-- The item record: its two saves and the delete of a whole item.

-- Creates the item when it does not exist yet, else updates it. The user
-- argument is kept for the call's shape; who acts is the signed-on user.
create or replace function product_master_update(
  p_user_id text, p_client text, p_item text, p_product_class text, p_description text, p_pallet_config text,
  p_brand text, p_product_group text, p_category text, p_sub_category text, p_sub_category_1 text,
  p_sub_category_2 text, p_sub_category_3 text, p_sub_category_4 text, p_sub_category_5 text,
  p_tolerance numeric, p_reorder_level numeric, p_max_stock numeric, p_sample_size numeric,
  p_expiry_prealert numeric, p_num_serial numeric, p_shelf_life numeric, p_auto_zoning text,
  p_stack_factor numeric, p_dual_uom text, p_bonded text, p_batch text, p_lot text, p_expiry text,
  p_production text, p_size text, p_color text, p_class text, p_weight text, p_dimensions text,
  p_serial_no text, p_supplier text, p_owner text, p_country_origin text, p_prepack text,
  p_alternate_code text, p_substitute text, p_billing_group text, p_default_grade text, p_pick_seq text,
  p_status text, p_currency text, p_fob_price numeric, p_landed_price numeric, p_ex_work_price numeric,
  p_retail_price numeric, p_export_price numeric, p_dealer_price numeric, p_abc_class text, p_abc_value text,
  p_cycle_count numeric, p_image_file text, p_dg_flag text, p_un_code text, p_hazchem_code text,
  p_imo_class text, p_pick_tolerance text, p_quarantine_day numeric, p_nesting_factor numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_status text := coalesce(clean_key(p_status), 'ACTIVE');
  v_serial text := coalesce(clean_key(p_serial_no), 'N');
  v_seq    numeric;
  v_limit  integer;
  v_new    boolean;
begin
  return query select * from master_product_refused();
  if found then
    return;
  end if;
  if v_client is null or not exists (select 1 from client_master c where c.client = v_client) then
    return query select -1, 'Invalid client code.'::text, coalesce(p_client, ''); return;
  end if;
  return query select * from master_client_product_refused(v_client);
  if found then
    return;
  end if;
  select case when trim(c.cfg_value) ~ '^[0-9]{1,3}$' then least(greatest(trim(c.cfg_value)::integer, 20), 30) end
    into v_limit from system_config c where c.cfg_code = 'PRODUCT CFG';
  if v_item is null or length(v_item) > coalesce(v_limit, 20) then
    return query select -1, 'Invalid item code.'::text,
                        'Item codes are 1 to ' || coalesce(v_limit, 20) || ' characters.'; return;
  end if;
  if clean_text(p_description) is null then
    return query select -1, 'Product Description not provided!'::text, v_item; return;
  end if;
  if coalesce(p_nesting_factor, 0) <= 0 then
    return query select -1, 'Nesting factor cannot be zero or negative'::text, v_item; return;
  end if;
  if coalesce(p_stack_factor, 0) < 0 then
    return query select -1, 'Stack factor cannot be negative.'::text, v_item; return;
  end if;
  -- Counts of days and of serials are whole numbers: a fraction typed is
  -- refused in words, never stored.
  if p_shelf_life <> trunc(p_shelf_life) then
    return query select -1, 'Shelf Life is a whole number of days.'::text, p_shelf_life::text; return;
  end if;
  if p_expiry_prealert <> trunc(p_expiry_prealert) then
    return query select -1, 'Pre Alert is a whole number of days.'::text, p_expiry_prealert::text; return;
  end if;
  if p_quarantine_day <> trunc(p_quarantine_day) then
    return query select -1, 'Quarantine (Days) is a whole number of days.'::text, p_quarantine_day::text; return;
  end if;
  if p_num_serial <> trunc(p_num_serial) then
    return query select -1, 'Serial # EACH is a whole number.'::text, p_num_serial::text; return;
  end if;
  if v_serial not in ('N', 'R', 'T') then
    return query select -1, 'Invalid serial number flag.'::text, v_serial; return;
  end if;
  if not exists (select 1 from application_status s where s.application = 'PRODUCT' and s.status = v_status) then
    return query select -1, 'Invalid product status.'::text, v_status; return;
  end if;
  if not master_number_readable(p_pick_seq) then
    return query select -1, 'Density sequence must be a number.'::text, p_pick_seq; return;
  end if;
  v_seq := master_number(p_pick_seq);
  if clean_key(p_substitute) = v_item then
    return query select -1, 'Item Code cannot be substitute to itself'::text, v_item; return;
  end if;
  return query select r.* from (select 1) one
    left join product_master p on p.client = v_client and p.item_no = v_item,
    lateral refusal_row(coalesce(parameter_code_refusal('Product Class', 'PRODUCT CLASS', p_product_class, p.product_class,
                                               'Default Grade', 'GRADE', p_default_grade, p.default_grade,
                                               'Brand', 'BRAND', p_brand, p.brand,
                                               'Category', 'Category', p_category, p.category,
                                               'Sub Category', 'Sub Category', p_sub_category, p.sub_category,
                                               'Sub Category 1', 'Category 1', p_sub_category_1, p.sub_category_1,
                                               'Sub Category 2', 'Category 2', p_sub_category_2, p.sub_category_2,
                                               'Sub Category 3', 'Category 3', p_sub_category_3, p.sub_category_3,
                                               'Sub Category 4', 'Category 4', p_sub_category_4, p.sub_category_4,
                                               'Sub Category 5', 'Category 5', p_sub_category_5, p.sub_category_5,
                                               'ABC Movement', 'ABC CLASS', p_abc_class, p.abc_classification,
                                               'Billing Group', 'BILL GROUP', p_billing_group, p.billing_group),
                                 -- and the billing group one of the client's (the list the screen offers)
                                 master_billing_group_refusal(v_client, p_billing_group, p.billing_group)),
                        v_item) r;
  if found then return; end if;

  v_new := not master_item_exists(v_client, v_item);
  insert into product_master as p (client, item_no, created_by) values (v_client, v_item, v_user)
  on conflict (client, item_no) do nothing;
  update product_master p set
    product_class = clean_text(p_product_class), description = trim(p_description),
    pallet_config = clean_text(p_pallet_config), brand = clean_key(p_brand),
    product_group = clean_text(p_product_group), category = clean_key(p_category),
    sub_category = clean_key(p_sub_category), sub_category_1 = clean_key(p_sub_category_1),
    sub_category_2 = clean_key(p_sub_category_2), sub_category_3 = clean_key(p_sub_category_3),
    sub_category_4 = clean_key(p_sub_category_4), sub_category_5 = clean_key(p_sub_category_5),
    tolerance = p_tolerance, reorder_level = p_reorder_level, max_stock = p_max_stock,
    sample_size = p_sample_size, expiry_prealert = p_expiry_prealert, num_serial = p_num_serial,
    shelf_life = p_shelf_life, auto_zoning = master_flag(p_auto_zoning), stack_factor = coalesce(p_stack_factor, 1),
    dual_uom = master_flag(p_dual_uom), bonded_flag = master_flag(p_bonded), batch_no = master_flag(p_batch),
    lot_no = master_flag(p_lot), expiry_dt = master_flag(p_expiry), production_dt = master_flag(p_production),
    item_size = master_flag(p_size), item_color = master_flag(p_color), item_class = master_flag(p_class),
    weight_required = master_flag(p_weight), dimensions = master_flag(p_dimensions), serial_no = v_serial,
    supplier = master_flag(p_supplier), owner = master_flag(p_owner),
    country_origin = master_flag(p_country_origin), nonstandard_pack = master_flag(p_prepack),
    alternate_code = clean_text(p_alternate_code), substitute = clean_key(p_substitute),
    billing_group = clean_key(p_billing_group), default_grade = clean_text(p_default_grade),
    pick_seq = v_seq, status = v_status, currency = clean_text(p_currency),
    fob_price = p_fob_price, landed_price = p_landed_price, ex_work_price = p_ex_work_price,
    retail_price = p_retail_price, export_price = p_export_price, dealer_price = p_dealer_price,
    abc_classification = clean_key(p_abc_class), abc_value = clean_text(p_abc_value),
    cycle_count_frequency = p_cycle_count, image_filename = clean_text(p_image_file),
    dg_flag = master_flag(p_dg_flag), un_code = clean_text(p_un_code), hazchem_code = clean_text(p_hazchem_code),
    imo_class = clean_text(p_imo_class), pick_tolerance = clean_text(p_pick_tolerance),
    quarantine_day = p_quarantine_day, nesting_factor = p_nesting_factor,
    updated_by = v_user, updated_at = now()
  where p.client = v_client and p.item_no = v_item;
  return query select 0, case when v_new then 'Item ' || v_item || ' created.' else 'Item ' || v_item || ' updated.' end,
                      ''::text;
end $$;

-- The second part of the record. Places 8 to 10 are kept for the call's shape.
create or replace function product_master_update2(
  p_client text, p_item text, p_hs_code text, p_hs_code_region text, p_net_weight numeric,
  p_degree_fr numeric, p_degree_to numeric, p_spare1 text, p_spare2 text, p_spare3 text, p_user_id text,
  p_humidity text, p_ship_packing text, p_origin_country text, p_item_version text, p_catch_weight text,
  p_strict_ambiance text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user   text := acting_user();
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
begin
  return query select * from master_item_refused(v_client, v_item, p_item);
  if found then
    return;
  end if;
  if p_degree_fr is not null and p_degree_to is not null and p_degree_to < p_degree_fr then
    return query select -1, 'TO temperature cannot be lower than FROM temperature.'::text, ''::text; return;
  end if;
  if coalesce(p_net_weight, 0) < 0 then
    return query select -1, 'Net weight cannot be negative.'::text, ''::text; return;
  end if;
  return query select r.* from (select 1) one
    left join product_master p on p.client = v_client and p.item_no = v_item,
    lateral refusal_row(parameter_code_refusal('Default Country of Origin', 'COUNTRY', p_origin_country,
                                               p.origin_country), v_item) r;
  if found then return; end if;
  update product_master p set
    hs_code = clean_text(p_hs_code), hs_code_region = clean_text(p_hs_code_region), net_weight = p_net_weight,
    degree_fr = p_degree_fr, degree_to = p_degree_to, humidity = clean_text(p_humidity),
    ship_packing = clean_text(p_ship_packing), origin_country = clean_text(p_origin_country),
    item_version = clean_text(p_item_version), catch_weight_flag = master_flag(p_catch_weight),
    strict_ambiance_flag = master_flag(p_strict_ambiance), updated_by = v_user, updated_at = now()
  where p.client = v_client and p.item_no = v_item;
  return query select 0, ''::text, ''::text;
end $$;

-- Why an item may not be deleted while a row names it, in the user's words:
-- its stock, the generated attribute values documents name, else the first
-- other row that names it (a document's line, open or closed, its history);
-- null when nothing names it.
create or replace function master_product_delete_refusal(p_client text, p_item text)
returns text
language plpgsql stable set enable_seqscan = off as $$
begin
  if exists (select 1 from stock s where s.client = p_client and s.item_no = p_item) then
    return 'Item cannot be deleted: it has stock.';
  end if;
  if exists (select 1 from attribute_series a where a.client = p_client and a.item_no = p_item) then
    return 'Item cannot be deleted: documents name its attribute values.';
  end if;
  return master_reference_refusal('ITEM', p_client, p_item);
end $$;

-- Deletes a whole item with everything kept beside it, in one call. An item
-- that stock, generated attribute values or any other row still names is
-- refused (master_product_delete_refusal): no line is left naming no item.
-- The columns whose foreign keys restrict the delete (stock, attribute
-- values, receipt lines ...: master_reference_column.keyed) are checked by
-- the delete itself, as any delete of the row would be, and so are the held
-- ones by the delete's guard; the others are looked at first
-- (master_reference_check_first). Either way a refused
-- delete is worded by the full check, so the refusal is the same whichever
-- column names the item.
create or replace function delete_product(p_client text, p_item text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
-- A code that nothing names is the usual case: the plans the session keeps
-- read each table by its index (every column read here has one), never the
-- whole table on the chance of an early match.
language plpgsql set enable_seqscan = off as $$
declare
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item);
  v_refusal text;
begin
  return query select * from master_client_product_refused(v_client, v_item, 'Please specify Client and Item No.');
  if found then
    return;
  end if;
  -- The item's row is locked first: a row written naming it holds the row
  -- (for key share) until it commits, by its key or, where the column
  -- cannot be a key, by its trigger (master_reference_hold), so the checks
  -- below see every such row, and one written meanwhile waits for this
  -- delete and then finds no item. An item that is not there is found by
  -- the delete, or before the refusal of a row that names it.
  perform 1 from product_master p where p.client = v_client and p.item_no = v_item for update;
  -- (With the keys' triggers off, as a maintenance session may set them,
  -- every column is looked at first; master_reference_check_first.)
  if master_reference_check_first('ITEM', v_client, v_item) then
    if not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
      return query select -1, 'Item code not found.'::text, v_item; return;
    end if;
    return query select * from refusal_row(master_product_delete_refusal(v_client, v_item), v_item);
    if found then return; end if;
  end if;
  -- The side rows go with it (their keys cascade): units, barcodes, attributes,
  -- zones, pickfaces, data strings, partner codes, translations, duty, warranty, prices.
  begin
    delete from product_master p where p.client = v_client and p.item_no = v_item;
    if not found then
      return query select -1, 'Item code not found.'::text, v_item; return;
    end if;
  exception when foreign_key_violation then
    v_refusal := master_product_delete_refusal(v_client, v_item);
    if v_refusal is null then
      -- a key this check does not know of: the server's own error
      raise;
    end if;
    return query select * from refusal_row(v_refusal, v_item); return;
  end;
  return query select 0, 'Item ' || v_item || ' deleted.', ''::text;
end $$;
