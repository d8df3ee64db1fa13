-- The tool box's product tools: the product file import and export, the
-- alternate code check, the item code swap, the client's product status,
-- works order reassignment, ABC classes and cycle count frequencies, price
-- mark-ups and the warehouse walk sequence.

-- The product file's 23 fields, by position (the export writes them in this
-- order, so that an exported file imports again):
--   1 item_no (the key: only existing items are updated), 2 description,
--   3 product_class, 4 alternate_code, 5 brand, 6 product_group, 7 category,
--   8 sub_category, 9 billing_group, 10 default_grade, 11 origin_country,
--   12 hs_code, 13 currency, 14 pallet_config, 15 ship_packing,
--   16 shelf_life (number), 17 status (ACTIVE or INACTIVE), 18 max_stock,
--   19 reorder_level, 20 net_weight, 21 ex_work_price, 22 fob_price,
--   23 landed_price (numbers).
-- An empty field keeps the item's value: a short line changes only the fields
-- it carries.
create or replace function product_attributes_export(p_client text)
returns table(item_no text, description text, product_class text, alternate_code text, brand text,
              product_group text, category text, sub_category text, billing_group text, default_grade text,
              origin_country text, hs_code text, currency text, pallet_config text, ship_packing text,
              shelf_life numeric, status text, max_stock numeric, reorder_level numeric, net_weight numeric,
              ex_work_price numeric, fob_price numeric, landed_price numeric)
language plpgsql stable as $$
begin
  if utility_client_refusal('PRODUCT_DATA_SYN', p_client) is not null then
    return;
  end if;
  return query
  select p.item_no, p.description, p.product_class, p.alternate_code, p.brand, p.product_group, p.category,
         p.sub_category, p.billing_group, p.default_grade, p.origin_country, p.hs_code, p.currency,
         p.pallet_config, p.ship_packing, p.shelf_life, p.status, p.max_stock, p.reorder_level, p.net_weight,
         p.ex_work_price, p.fob_price, p.landed_price
    from product_master p where p.client = clean_key(p_client)
   order by p.item_no;
end $$;

create or replace function upload_update_product(
  p_client text, p_item_no text, p_description text, p_product_class text, p_alternate_code text, p_brand text,
  p_product_group text, p_category text, p_sub_category text, p_billing_group text, p_default_grade text,
  p_origin_country text, p_hs_code text, p_currency text, p_pallet_config text, p_ship_packing text,
  p_shelf_life numeric, p_status text, p_max_stock numeric, p_reorder_level numeric, p_net_weight numeric,
  p_ex_work_price numeric, p_fob_price numeric, p_landed_price numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_item   text := clean_key(p_item_no);
  v_status text := clean_key(p_status);
begin
  return query select * from refusal_row(utility_client_refusal('PRODUCT_DATA_SYN', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_item is null then
    return query select * from status_row(-1, 'Error! Item code missing.', ''); return;
  end if;
  if v_status is not null and v_status not in ('ACTIVE', 'INACTIVE') then
    return query select * from status_row(-1, 'Error! Invalid product status ' || v_status || '.', v_item); return;
  end if;
  if least(p_shelf_life, p_max_stock, p_reorder_level, p_net_weight, p_ex_work_price, p_fob_price, p_landed_price) < 0 then
    return query select * from status_row(-1, 'Error! Negative quantities and prices are not accepted.', v_item);
    return;
  end if;
  if p_shelf_life <> trunc(p_shelf_life) then
    return query select * from status_row(-1, 'Error! Shelf life is a whole number of days.', v_item); return;
  end if;
  return query select r.* from (select 1) one
    left join product_master p on p.client = v_client and p.item_no = v_item,
    lateral refusal_row(coalesce(parameter_code_refusal('Product Class', 'PRODUCT CLASS', p_product_class, p.product_class,
                                               'Country of Origin', 'COUNTRY', p_origin_country, p.origin_country,
                                               'Brand', 'BRAND', p_brand, p.brand,
                                               'Category', 'Category', p_category, p.category,
                                               'Sub Category', 'Sub Category', p_sub_category, p.sub_category,
                                               'Billing Group', 'BILL GROUP', p_billing_group, p.billing_group),
                                 -- and the billing group one of the client's (the list the screen offers)
                                 master_billing_group_refusal(v_client, p_billing_group, p.billing_group)),
                        v_item) r;
  if found then return; end if;
  update product_master p set
    description    = coalesce(nullif(trim(p_description), ''), p.description),
    product_class  = coalesce(clean_key(p_product_class), p.product_class),
    alternate_code = coalesce(nullif(trim(p_alternate_code), ''), p.alternate_code),
    brand          = coalesce(clean_key(p_brand), p.brand),
    product_group  = coalesce(clean_key(p_product_group), p.product_group),
    category       = coalesce(clean_key(p_category), p.category),
    sub_category   = coalesce(clean_key(p_sub_category), p.sub_category),
    billing_group  = coalesce(clean_key(p_billing_group), p.billing_group),
    default_grade  = coalesce(clean_key(p_default_grade), p.default_grade),
    origin_country = coalesce(clean_key(p_origin_country), p.origin_country),
    hs_code        = coalesce(nullif(trim(p_hs_code), ''), p.hs_code),
    currency       = coalesce(clean_key(p_currency), p.currency),
    pallet_config  = coalesce(nullif(trim(p_pallet_config), ''), p.pallet_config),
    ship_packing   = coalesce(nullif(trim(p_ship_packing), ''), p.ship_packing),
    shelf_life     = coalesce(p_shelf_life, p.shelf_life),
    status         = coalesce(v_status, p.status),
    max_stock      = coalesce(p_max_stock, p.max_stock),
    reorder_level  = coalesce(p_reorder_level, p.reorder_level),
    net_weight     = coalesce(p_net_weight, p.net_weight),
    ex_work_price  = coalesce(p_ex_work_price, p.ex_work_price),
    fob_price      = coalesce(p_fob_price, p.fob_price),
    landed_price   = coalesce(p_landed_price, p.landed_price),
    updated_by = acting_user(), updated_at = now()
   where p.client = v_client and p.item_no = v_item;
  if not found then
    return query select * from status_row(-1, 'Error! Item ' || v_item || ' not found for client ' || v_client
                                              || '. The import adds no new item.', v_item);
    return;
  end if;
  return query select * from status_row(0, 'Item ' || v_item || ' updated.', v_item);
end $$;

-- The alternate code check's work rows: a table of the connection's own, so
-- that two users' checks never mix or empty each other's rows.
create or replace function utility_temp_alternate_make()
returns void
language plpgsql as $$
begin
  if to_regclass('pg_temp.temp_alternate') is not null then
    return;
  end if;
  create temporary table temp_alternate (
    line_no        bigint generated always as identity,
    client         text,
    item_no        text,
    alternate_code text,
    description    text,
    uom            text,
    barcode        text,
    pack_qty       numeric,
    remark         text,
    created_by     text
  ) on commit preserve rows;
end $$;

-- Empties the connection's work rows (the screen's "truncate table
-- temp_alternate " statement).
create or replace function temp_alternate_clear()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(coalesce(acting_refusal(), utility_tool_refusal('ALTERNATE_CODE_SYN'),
                                                  acting_right_refusal('mnuUtilityMiscell')));
  if found then return; end if;
  perform utility_temp_alternate_make();
  truncate table pg_temp.temp_alternate;
  return query select * from status_row(0, '', '');
end $$;

-- One line of the alternate code file: 1 item_no, 2 alternate code (upper
-- case), 3 description, 4 unit, 5 barcode, 6 pack quantity, 7 remark.
create or replace function upload_temp_alternate(p_client text, p_item_no text, p_alternate_code text,
                                                 p_description text, p_uom text, p_barcode text, p_pack_qty numeric,
                                                 p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(utility_client_refusal('ALTERNATE_CODE_SYN', p_client), coalesce(p_client, ''));
  if found then return; end if;
  perform utility_temp_alternate_make();
  insert into pg_temp.temp_alternate (client, item_no, alternate_code, description, uom, barcode, pack_qty, remark,
                                      created_by)
  values (clean_key(p_client), clean_key(p_item_no), upper(trim(p_alternate_code)), trim(p_description),
          clean_key(p_uom), trim(p_barcode), p_pack_qty, trim(p_remark), acting_user());
  return query select * from status_row(0, '', '');
end $$;

-- The report "Invalid Alternate Code.rpt": the connection's loaded lines of the
-- client whose item is unknown or whose alternate code differs from the item's.
create or replace function rpt_invalid_alternate_code(p_client text)
returns table(line_no bigint, item_no text, file_alternate_code text, item_alternate_code text, description text,
              problem text)
language plpgsql stable as $$
begin
  if utility_client_refusal('ALTERNATE_CODE_SYN', p_client) is not null
     or to_regclass('pg_temp.temp_alternate') is null then
    return;
  end if;
  return query
  select t.line_no, t.item_no, t.alternate_code, p.alternate_code, coalesce(p.description, t.description),
         case when p.item_no is null then 'Item not found'
              else 'Alternate code differs' end
    from pg_temp.temp_alternate t
    left join product_master p on p.client = t.client and p.item_no = t.item_no
   where t.client = clean_key(p_client)
     and (p.item_no is null or p.alternate_code is distinct from t.alternate_code)
   order by t.line_no;
end $$;

-- Replaces a temporary item code of the client by its actual code, in the
-- item and everything that names it.
create or replace function swap_item_code(p_client text, p_temp_item text, p_actual_item text,
                                          p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_old    text := clean_key(p_temp_item);
  v_new    text := clean_key(p_actual_item);
begin
  return query select * from refusal_row(utility_client_refusal('UPD_DUMMY_CODE', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_old is null or v_new is null then
    return query select * from status_row(-1, 'Please specify both Temporary and Actual Item Codes', ''); return;
  end if;
  if v_old = v_new then
    return query select * from status_row(-1, 'Error! Temporary and actual item codes are the same.', v_old); return;
  end if;
  perform 1 from product_master p where p.client = v_client and p.item_no in (v_old, v_new)
   order by p.item_no for update;
  if not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_old) then
    return query select * from status_row(-1, 'Error! Item ' || v_old || ' not found.', v_old); return;
  end if;
  if exists (select 1 from product_master p where p.client = v_client and p.item_no = v_new) then
    return query select * from status_row(-1, 'Error! Item ' || v_new || ' exists already.', v_new); return;
  end if;
  -- Tables with a key on the item follow the item itself; the history rows
  -- that carry the code as text are renamed with it.
  update product_master p set item_no = v_new, updated_by = acting_user(), updated_at = now()
   where p.client = v_client and p.item_no = v_old;
  update stock_transaction t set item_no = v_new where t.client = v_client and t.item_no = v_old;
  update stock_movement m set item_no = v_new where m.client = v_client and m.item_no = v_old;
  update stock_serial z set item_no = v_new where z.client = v_client and z.item_no = v_old;
  update sales_order_line l set item_no = v_new where l.client = v_client and l.item_no = v_old;
  update purchase_order_line l set item_no = v_new where l.client = v_client and l.item_no = v_old;
  update works_order_task t set item_no = v_new where t.client = v_client and t.item_no = v_old;
  return query select * from status_row(0, 'Item code ' || v_old || ' replaced by ' || v_new || '.', v_new);
end $$;

-- Sets every item of the client ACTIVE or INACTIVE.
create or replace function product_master_status_update(p_client text, p_status text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_status text := clean_key(p_status);
  v_count  integer;
begin
  return query select * from refusal_row(utility_client_refusal('PRODUCT_STATUS_UPDATE', p_client),
                                         coalesce(p_client, ''));
  if found then return; end if;
  if v_status is null or v_status not in ('ACTIVE', 'INACTIVE') then
    return query select * from status_row(-1, 'Error! Invalid product status.', coalesce(v_status, '')); return;
  end if;
  update product_master p set status = v_status, updated_by = acting_user(), updated_at = now()
   where p.client = clean_key(p_client) and p.status is distinct from v_status;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, format('%s set %s.', count_text(v_count, 'item'), v_status), clean_key(p_client));
end $$;

-- The works orders not yet closed (one, when given): number, operator and
-- warehouse, of the clients and warehouses the user may work on.
create or replace function get_current_wo(p_works_order text default null)
returns table(works_order text, assigned_to text, "Warehouse" text, client text, status text)
language plpgsql stable as $$
begin
  if coalesce(acting_refusal(), utility_tool_refusal('WO_REASSIGN'), acting_right_refusal('mnuUtilityMiscell'))
     is not null then
    return;
  end if;
  return query
  select w.works_order_no, w.operator, w.warehouse, w.client, w.status
    from works_orders w
   where w.status <> 'CLOSED'
     and (clean_key(p_works_order) is null or w.works_order_no = clean_key(p_works_order))
     and (w.client is null or exists (select from acting_clients(w.client) ac))
     and (w.warehouse is null or acting_warehouse_open(w.warehouse))
     and operations_pick_open(w.works_order_no)
   order by w.works_order_no;
end $$;

-- Hands a works order to another operator, by the task screen's own
-- assignment (its checks of the operator, the task type and the order).
create or replace function reassign_wo(p_works_order text, p_operator text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(coalesce(utility_tool_refusal('WO_REASSIGN'),
                                                  acting_right_refusal('mnuUtilityMiscell')));
  if found then return; end if;
  return query select * from assign_wo_manual(p_works_order, p_operator, 'CHECK', p_user_id);
end $$;

-- Takes a works order away from its operator before its work started; with
-- "Y" the not-started tasks of a putaway order go too, and with them the
-- locations they name (the next assignment makes them again).
create or replace function release_wo_operator(p_works_order text, p_user_id text default null,
                                               p_release_location text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_wo text := clean_key(p_works_order);
  w    works_orders%rowtype;
begin
  return query select * from refusal_row(coalesce(acting_refusal(), utility_tool_refusal('WO_REASSIGN'),
                                                  acting_right_refusal('mnuUtilityMiscell')));
  if found then return; end if;
  select * into w from works_orders o where o.works_order_no = v_wo for update;
  if not found then
    return query select * from status_row(-1, 'Error! Work Order ' || coalesce(v_wo, '') || ' does not exist!', '');
    return;
  end if;
  return query select * from refusal_row(coalesce(client_refusal(w.client), operations_pick_refusal(v_wo)));
  if found then return; end if;
  if w.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Work Order ' || v_wo || ' has already been CLOSED!', ''); return;
  end if;
  if exists (select 1 from works_order_task t where t.works_order_no = v_wo and t.status <> 'OPEN') then
    return query select * from status_row(-1, 'Error! Work on works order ' || v_wo || ' has started.', ''); return;
  end if;
  update works_orders o set operator = null, assigned_at = null, updated_by = acting_user(), updated_at = now()
   where o.works_order_no = v_wo;
  if upper(coalesce(trim(p_release_location), 'N')) = 'Y' and operations_movement(w.movement, w.wo_type) = 'S' then
    delete from works_order_task t where t.works_order_no = v_wo;
  else
    update works_order_task t set operator = null where t.works_order_no = v_wo;
  end if;
  return query select * from status_row(0, 'Work Order ' || v_wo || ' released.', coalesce(w.operator, ''));
end $$;

-- The checks of the classification and pricing tools: the tool, the client
-- and three distinct class codes of the list "ABC CLASS".
create or replace function utility_abc_refusal(p_tool text, p_client text, p_a text, p_b text, p_c text,
                                               p_upper numeric, p_lower numeric)
returns text
language plpgsql stable as $$
begin
  return coalesce(utility_client_refusal(p_tool, p_client),
                  case when clean_key(p_a) is null or clean_key(p_b) is null or clean_key(p_c) is null
                         then 'Please specify all class.'
                       when (select count(distinct p.param_code) from parameter p
                              where p.param_group = 'ABC CLASS'
                                and p.param_code in (clean_key(p_a), clean_key(p_b), clean_key(p_c))) <> 3
                         then 'Error! The three classes must be distinct codes of the ABC class list.'
                       when coalesce(p_upper, 0) = 0 or coalesce(p_lower, 0) = 0 or p_upper = p_lower
                         then 'Invalid Upper and/or Lower Limit.' end);
end $$;

-- Days of a period word of the classification tool.
create or replace function utility_period_days(p_period text)
returns integer
language sql immutable as $$
  select case upper(trim(coalesce(p_period, ''))) when 'DAILY' then 1 when 'WEEKLY' then 7 when 'FORTNIGHTLY' then 14
              when 'MONTHLY' then 30 when 'QUARTERLY' then 91 when 'HALFYEARLY' then 182 when 'YEARLY' then 365 end
$$;

-- Classes the client's items by movement: the picks of each item over the
-- computation period, per averaging period; at or above the higher limit
-- the first class, at or above the lower the second, else the third (the
-- limits may come in either order).
create or replace function update_abc_class(p_client text, p_class_a text, p_class_b text, p_class_c text,
                                            p_upper numeric, p_lower numeric, p_avg_period text,
                                            p_compute_period text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_compute integer := utility_period_days(p_compute_period);
  v_avg     integer := utility_period_days(p_avg_period);
  v_count   integer;
begin
  return query select * from refusal_row(utility_abc_refusal('ABC_CLASS', p_client, p_class_a, p_class_b, p_class_c,
                                                             p_upper, p_lower));
  if found then return; end if;
  if v_compute is null or v_avg is null or v_avg > v_compute then
    return query select * from status_row(-1, 'Please specify calculation periods.', ''); return;
  end if;
  with picks as (
    select t.item_no, count(*)::numeric * v_avg / v_compute as freq
      from works_order_task t
     where t.client = v_client and t.movement = 'P' and t.status = 'CLOSED'
       and t.created_at >= now() - make_interval(days => v_compute)
     group by t.item_no)
  update product_master p
     set abc_classification = case when coalesce(k.freq, 0) >= greatest(p_upper, p_lower) then clean_key(p_class_a)
                                   when coalesce(k.freq, 0) >= least(p_upper, p_lower) then clean_key(p_class_b)
                                   else clean_key(p_class_c) end,
         updated_by = acting_user(), updated_at = now()
    from product_master q left join picks k on k.item_no = q.item_no
   where p.client = v_client and q.client = p.client and q.item_no = p.item_no;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, v_count::text, 'Movement classes updated.');
end $$;

-- Classes the client's items by value: the unit FOB cost against the limits.
create or replace function update_abc_value(p_client text, p_class_a text, p_class_b text, p_class_c text,
                                            p_upper numeric, p_lower numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_count integer;
begin
  return query select * from refusal_row(utility_abc_refusal('ABC_CLASS', p_client, p_class_a, p_class_b, p_class_c,
                                                             p_upper, p_lower));
  if found then return; end if;
  update product_master p
     set abc_value = case when coalesce(p.fob_price, 0) >= greatest(p_upper, p_lower) then clean_key(p_class_a)
                          when coalesce(p.fob_price, 0) >= least(p_upper, p_lower) then clean_key(p_class_b)
                          else clean_key(p_class_c) end,
         updated_by = acting_user(), updated_at = now()
   where p.client = clean_key(p_client);
  get diagnostics v_count = row_count;
  return query select * from status_row(0, v_count::text, 'Value classes updated.');
end $$;

-- Stores the count frequencies of the nine pairs of movement class and value
-- class (A, B, C each, in the order AA, AB, AC, BA ... CC) and the work days of
-- a count period, and gives each item of the client the frequency of its
-- pair. Frequencies and work days must be whole numbers of 0 or more.
create or replace function cycle_count_setup(p_client text, p_f1 text, p_f2 text, p_f3 text, p_f4 text, p_f5 text,
                                             p_f6 text, p_f7 text, p_f8 text, p_f9 text, p_work_days text,
                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_freq   text[] := array[p_f1, p_f2, p_f3, p_f4, p_f5, p_f6, p_f7, p_f8, p_f9];
  v_count  integer;
begin
  return query select * from refusal_row(utility_client_refusal('ABC_CLASS', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if exists (select 1 from unnest(v_freq) f where coalesce(trim(f), '') !~ '^[0-9]{1,4}$')
     or coalesce(trim(p_work_days), '') !~ '^[0-9]{1,4}$' or trim(p_work_days)::integer = 0 then
    return query select * from status_row(-1, 'Error! Frequencies and work days must be whole numbers.',
                                          'Work days must be more than 0.');
    return;
  end if;
  insert into cycle_count_frequency (client, movement_class, value_class, frequency, work_days, updated_by)
  select v_client, m.c, v.c, trim(v_freq[(m.n - 1) * 3 + v.n])::integer, trim(p_work_days)::integer, acting_user()
    from unnest(array['A', 'B', 'C']) with ordinality m(c, n)
    cross join unnest(array['A', 'B', 'C']) with ordinality v(c, n)
  on conflict (client, movement_class, value_class) do update
     set frequency = excluded.frequency, work_days = excluded.work_days, updated_by = excluded.updated_by,
         updated_at = now();
  update product_master p set cycle_count_frequency = f.frequency, updated_by = acting_user(), updated_at = now()
    from cycle_count_frequency f
   where p.client = v_client and f.client = v_client
     and f.movement_class = p.abc_classification and f.value_class = p.abc_value;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Cycle count frequency updated.',
                                        format('%s given their frequency.', count_text(v_count, 'item')));
end $$;

-- Prices of the client's items (of one product group, when given) from a cost
-- base and mark-ups in percent; a mark-up of 0 leaves that price as it is.
create or replace function update_product_price(p_client text, p_product_group text, p_cost_base text,
                                                p_retail numeric, p_dealer numeric, p_export numeric,
                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_base  text := clean_key(p_cost_base);
  v_count integer;
begin
  return query select * from refusal_row(utility_client_refusal('PRICE_UPDATE', p_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_base is null or v_base not in ('LANDED', 'EX-WORK', 'FOB') then
    return query select * from status_row(-1, 'Please specify Cost base reference.', coalesce(v_base, '')); return;
  end if;
  if coalesce(p_retail, 0) = 0 and coalesce(p_dealer, 0) = 0 and coalesce(p_export, 0) = 0 then
    return query select * from status_row(-1, 'Please specified Markup factors', ''); return;
  end if;
  if least(p_retail, p_dealer, p_export) <= -100 then
    return query select * from status_row(-1, 'Error! A mark-up of -100% or less makes no price.', ''); return;
  end if;
  with b as (
    select p.item_no, case v_base when 'LANDED' then p.landed_price when 'EX-WORK' then p.ex_work_price
                                  else p.fob_price end as cost
      from product_master p
     where p.client = clean_key(p_client)
       and (clean_key(p_product_group) is null or p.product_group = clean_key(p_product_group))
     for update of p)
  update product_master p set
         retail_price = case when coalesce(p_retail, 0) = 0 then p.retail_price else round(b.cost * (1 + p_retail / 100), 4) end,
         dealer_price = case when coalesce(p_dealer, 0) = 0 then p.dealer_price else round(b.cost * (1 + p_dealer / 100), 4) end,
         export_price = case when coalesce(p_export, 0) = 0 then p.export_price else round(b.cost * (1 + p_export / 100), 4) end,
         updated_by = acting_user(), updated_at = now()
    from b
   where p.client = clean_key(p_client) and p.item_no = b.item_no and b.cost is not null;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Prices updated.', format('%s priced from %s.', count_text(v_count, 'item'), v_base));
end $$;

-- Renumbers the walk order (pick_seq) of a warehouse's locations. Bay
-- priority: the whole warehouse by bay, level, slot, aisle. Aisle and level
-- priority: one aisle, its bays ascending ("A") or descending ("D"), numbered
-- after the aisles (or levels) before it, so that the calls of every aisle
-- make one walk.
create or replace function walkorder_resequence(p_warehouse text, p_key text, p_user_id text default null,
                                                p_aisle text default null, p_direction text default 'A')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_whse  text := clean_key(p_warehouse);
  v_key   text := clean_key(p_key);
  v_desc  boolean := upper(coalesce(trim(p_direction), 'A')) = 'D';
  v_aisle_rank integer;
  v_count integer;
begin
  return query select * from refusal_row(utility_warehouse_refusal('WALK SEQ', p_warehouse), coalesce(p_warehouse, ''));
  if found then return; end if;
  if v_key is null or v_key not in ('AISLE', 'BAY', 'LEVEL') then
    return query select * from status_row(-1, 'Error! Invalid walk priority.', coalesce(v_key, '')); return;
  end if;
  if v_key <> 'BAY' and clean_key(p_aisle) is null then
    return query select * from status_row(-1, 'Error! Please specify the aisle.', v_key); return;
  end if;
  if upper(coalesce(trim(p_direction), 'A')) not in ('A', 'D') then
    return query select * from status_row(-1, 'Error! Walk direction is A or D.', p_direction); return;
  end if;
  perform 1 from location l where l.warehouse = v_whse
     and (v_key = 'BAY' or l.aisle = clean_key(p_aisle)) order by l.location for update;
  if v_key = 'BAY' then
    update location l set pick_seq = x.seq
      from (select k.location, row_number() over (order by k.bay, k.level_no, k.position_no, k.aisle, k.location) as seq
              from location k where k.warehouse = v_whse) x
     where l.warehouse = v_whse and l.location = x.location;
  else
    select count(distinct x.aisle) + 1 into v_aisle_rank from location x
     where x.warehouse = v_whse and x.aisle < clean_key(p_aisle);
    update location l set pick_seq = x.seq
      from (select k.location,
                   case when v_key = 'AISLE'
                        then v_aisle_rank * 100000
                             + row_number() over (order by case when v_desc then k.bay end desc,
                                                           case when not v_desc then k.bay end,
                                                           k.level_no, k.position_no, k.location)
                        else (select count(distinct y.level_no) + 1 from location y
                               where y.warehouse = v_whse and y.level_no < k.level_no) * 10000000
                             + v_aisle_rank * 10000
                             + row_number() over (partition by k.level_no
                                                  order by case when v_desc then k.bay end desc,
                                                           case when not v_desc then k.bay end,
                                                           k.position_no, k.location)
                   end as seq
              from location k where k.warehouse = v_whse and k.aisle = clean_key(p_aisle)) x
     where l.warehouse = v_whse and l.location = x.location;
  end if;
  get diagnostics v_count = row_count;
  if v_count = 0 then
    -- a run that changed nothing says so
    return query select * from status_row(1, 'Nothing re-sequenced: no locations found.',
                                          coalesce(clean_key(p_aisle), v_whse));
    return;
  end if;
  return query select * from status_row(0, 'Walk order re-sequenced', format('%s.', count_text(v_count, 'location')));
end $$;
