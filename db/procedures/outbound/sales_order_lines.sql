-- Sales order lines: list and read, save with its checks, remove, and the
-- narrow updates of a saved line; the selling price and the line's lists.

-- The lines of an order (line null: all, for the grid "SOENT01") or one line.
create or replace function get_sales_details(p_client text, p_customer text, p_order_no text,
                                             p_line_no text default null, p_grid_key text default null)
returns table(line_no integer, item_no text, description text, input_uom text, input_qty numeric,
  whole_uom text, whole numeric, qty_ordered numeric, qty_allocated numeric, qty_backorder numeric,
  qty_picked numeric, line_status text, grade text, lot_no text, batch_no text, expiry_date date,
  item_size text, item_color text, item_class text, pallet text, location_picked text,
  currency text, unit_price numeric, receipt_date date, prod_date date, supplier text, custom_lot text,
  ppq_packing text, ppq_qty text, user_defined text, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
  udf6 text, line_remark text, line_discount numeric, line_gst numeric, origin_country text, serial_no text)
-- The arguments are cleaned and the client checked once, so the query
-- compares plain values and is planned for them, on every call: a plan kept
-- for the session, made for the small orders a clerk opened first, looked
-- each of a 2,000-line order's items up by index where a plan for the order
-- hashes them (1.5x the plain query against 1.1x). The order (of the
-- customer when one is given) is looked up once, not once a line: its lines
-- follow it (a line cannot outlive its order).
language plpgsql stable set plan_cache_mode = force_custom_plan as $$
#variable_conflict use_column
declare
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_order_no);
  v_customer text := clean_key(p_customer);
  v_line     text := clean_text(p_line_no);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  if not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_no
                                                     and (v_customer is null or h.customer = v_customer)) then
    return;
  end if;
  return query
  select l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.whole_uom, l.whole_qty, l.qty_ordered,
         l.qty_allocated, l.qty_backorder, l.qty_picked, l.status, l.grade, l.lot_no, l.batch_no, l.expiry_date,
         l.item_size, l.item_color, l.item_class, pallet_shown(l.pallet_no), l.location, l.currency, l.unit_price, l.receipt_date,
         l.production_date, l.supplier, l.custom_lot, l.ppq_packing, l.ppq_qty, l.user_defined, l.udf1, l.udf2,
         l.udf3, l.udf4, l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, l.origin_country, l.serial_no
    from sales_order_line l
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where l.client = v_client and l.order_no = v_no
     and (v_line is null or l.line_no::text = trim(p_line_no))
   order by l.line_no;
end $$;

-- The free quantity a line may still ask for: available stock of the item
-- with the line's attributes less what is allocated and what open orders
-- ask for (pickers_item_stock, as the screen's stock figures show it).
create or replace function outbound_free_qty(p_client text, p_item text, p_grade text, p_lot text, p_batch text,
                                             p_size text, p_color text, p_class text, p_supplier text,
                                             p_warehouse text)
returns numeric
language sql stable as $$
  select coalesce((select f.qty_avail - f.qty_sales - f.qty_reserved
                     from pickers_item_stock(p_client, p_item, p_grade, p_lot, p_batch, p_size, p_color, p_class,
                                             null, p_supplier, null, p_warehouse) f), 0)
$$;

-- Saves a line (blank line number: a new line, numbered under the order's
-- row lock). Quantities are kept as entered and in the item's loose unit
-- (qty_ordered). Refused: blocked items, unknown units, a grade that is not
-- bonded on a "BONDED" order, more than the free quantity when the client
-- takes no advance orders, and a line already released.
create or replace function upd_so_line(
  p_client text, p_customer text, p_order_no text, p_reference text, p_line_no numeric, p_item text,
  p_whole_uom text, p_whole numeric, p_input_uom text, p_input_qty numeric, p_currency text, p_unit_price numeric,
  p_receipt_date date, p_lot_no text, p_batch_no text, p_size text, p_color text, p_class text, p_grade text,
  p_prod_date date, p_expiry date, p_supplier text, p_line_status text, p_user_id text, p_flag text,
  p_location text, p_custom_lot text, p_pallet text, p_ppq_packing text, p_ppq_qty text, p_user_defined text,
  p_udf1 text, p_udf2 text, p_udf3 text, p_udf4 text, p_udf5 text, p_udf6 text, p_discount numeric,
  p_gst numeric, p_remark text, p_country text default null, p_serial_no text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer)
language plpgsql as $$
declare
  v_user    text := acting_user();
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_order_no);
  v_item    text := clean_key(p_item);
  v_grade   text := clean_key(p_grade);
  v_refuse  text := client_refusal(v_client, vmi_order_option('mnuEditSO', v_client, v_no));
  v_order   sales_order_master;
  v_line    sales_order_line;
  v_line_no integer := p_line_no::integer;
  v_status  text;
  v_units   numeric;
  v_free    numeric;
  v_prefix  text;
  v_class   text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_line_no; return;
  end if;
  if quantity_refusal(p_client, p_item, p_input_qty, p_input_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_input_qty, p_input_uom), ''::text, v_line_no;
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_whole, p_whole_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_whole, p_whole_uom), ''::text, v_line_no;
    return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select -1, 'Please create/retrieve Sales order header.'::text, coalesce(v_no, ''), v_line_no; return;
  end if;
  if v_order.status in ('PICKING', 'PICKED', 'CLOSED', 'CANCELLED') then
    return query select -1, 'Error! Lines cannot be changed in ' || v_order.status || ' status.', v_no, v_line_no; return;
  end if;
  select p.status into v_status from product_master p where p.client = v_client and p.item_no = v_item;
  if not found then
    return query select -1, 'Invalid Item Code'::text, coalesce(v_item, ''), v_line_no; return;
  end if;
  if v_status = 'BLOCK ALL' then
    return query select -1, 'Item has been blocked from receiving and issuing.'::text, 'PLEASE INFORM SUPERVISOR.'::text, v_line_no; return;
  elsif v_status = 'BLOCKED' then
    return query select -1, 'Item has been blocked from issuing.'::text, v_item, v_line_no; return;
  end if;
  v_units := outbound_line_units(v_client, v_item, clean_key(p_whole_uom), p_whole, clean_key(p_input_uom), p_input_qty);
  if v_units is null then
    return query select -1, 'Error! Invalid unit of measure.'::text, coalesce(p_whole_uom, '') || ' ' || coalesce(p_input_uom, ''), v_line_no; return;
  end if;
  if v_units <= 0 then
    return query select -1, 'Error! Quantity must be greater than zero.'::text, ''::text, v_line_no; return;
  end if;
  select o.order_class into v_class from order_type o where o.doc_type = 'SALES' and o.order_type = v_order.order_type;
  if v_order.order_type = 'BONDED' or v_class = 'BONDED' then
    v_prefix := coalesce((select trim(c.cfg_value) from system_config c where c.cfg_code = 'BONDED PREFIX'), '');
    if v_prefix <> '' and left(coalesce(v_grade, ''), length(v_prefix)) <> v_prefix then
      return query select -1, 'Only bonded grade is allowed for BONDED order.'::text, coalesce(v_grade, ''), v_line_no; return;
    end if;
  end if;

  if v_line_no is not null then
    select * into v_line from sales_order_line l
     where l.client = v_client and l.order_no = v_no and l.line_no = v_line_no for update;
    if not found then
      return query select -1, 'Error! Order line not found.'::text, v_line_no::text, v_line_no; return;
    end if;
    if v_line.status <> 'WAITING' or v_line.qty_allocated > 0 or v_line.qty_picked > 0 then
      return query select -1, 'Error! Selected order line have been processed.'::text, v_line.status, v_line_no; return;
    end if;
  end if;
  -- The country of origin typed on the line; the one the line holds passes.
  if parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_line.origin_country) is not null then
    return query select -1, parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_line.origin_country),
                        coalesce(v_no, ''), v_line_no;
    return;
  end if;

  if upper(coalesce((select trim(cp.param_value) from client_parameter cp
                      where cp.client = v_client and cp.second_key = '' and cp.param_group = 'CLIENT_PARAMETER'
                        and cp.param_code = 'NO ADVANCE SO'), 'N')) = 'Y' then
    v_free := outbound_free_qty(v_client, v_item, v_grade, clean_key(p_lot_no), clean_key(p_batch_no),
                                clean_key(p_size), clean_key(p_color), clean_key(p_class), clean_key(p_supplier),
                                v_order.warehouse)
              + case when v_line.item_no = v_item then v_line.qty_ordered else 0 end;
    if v_units > v_free then
      return query select -1, 'Required Qty (' || v_units || ') is greater than Free Qty (' || v_free || ').',
                          'Item Line not accepted as ADVANCE SALES ORDER is not allowed.'::text, v_line_no;
      return;
    end if;
  end if;

  if pallet_label_refusal(p_pallet) is not null then
    return query select -1, pallet_label_refusal(p_pallet), pallet_shown(pallet_id(p_pallet)), v_line_no;
    return;
  end if;
  if v_line_no is null then
    select coalesce(max(l.line_no), 0) + 1 into v_line_no from sales_order_line l
     where l.client = v_client and l.order_no = v_no;
    insert into sales_order_line (client, order_no, line_no, item_no, status, created_by)
    values (v_client, v_no, v_line_no, v_item, 'WAITING', v_user);
  end if;
  update sales_order_line l set
    item_no = v_item, uom = outbound_loose_uom(v_client, v_item), qty_ordered = v_units, qty_backorder = 0,
    whole_uom = clean_key(p_whole_uom), whole_qty = p_whole, input_uom = clean_key(p_input_uom),
    input_qty = p_input_qty, currency = clean_key(p_currency), unit_price = p_unit_price,
    receipt_date = p_receipt_date, lot_no = clean_key(p_lot_no), batch_no = clean_key(p_batch_no),
    item_size = clean_key(p_size), item_color = clean_key(p_color), item_class = clean_key(p_class), grade = v_grade,
    production_date = p_prod_date, expiry_date = p_expiry, supplier = clean_key(p_supplier),
    location = clean_key(p_location), custom_lot = clean_key(p_custom_lot), pallet_no = pallet_id(p_pallet),
    ppq_packing = clean_key(p_ppq_packing), ppq_qty = clean_text(p_ppq_qty), user_defined = clean_text(p_user_defined),
    udf1 = clean_text(p_udf1), udf2 = clean_text(p_udf2), udf3 = clean_text(p_udf3), udf4 = clean_text(p_udf4),
    udf5 = clean_text(p_udf5), udf6 = clean_text(p_udf6), line_discount = p_discount, line_gst = p_gst,
    line_remark = clean_text(p_remark), origin_country = clean_key(p_country), serial_no = clean_key(p_serial_no),
    updated_by = v_user, updated_at = now()
  where l.client = v_client and l.order_no = v_no and l.line_no = v_line_no;
  update sales_order_master h set updated_by = v_user, updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select 0, ''::text, ''::text, v_line_no;
end $$;

-- Removes a line that no pick has touched; what it held allocated goes back.
create or replace function delete_so_line(p_client text, p_customer text, p_order_no text, p_line_no text,
                                          p_item text default null, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, vmi_order_option('mnuEditSO', v_client, v_no));
  v_status text;
  v_line   sales_order_line;
  v_line_no integer;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  if trim(coalesce(p_line_no, '')) !~ '^[0-9]+$' then
    return query select -1, 'Please specify Line Number.'::text, coalesce(p_line_no, ''); return;
  end if;
  v_line_no := trim(p_line_no)::integer;
  select h.status into v_status from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''); return;
  end if;
  select * into v_line from sales_order_line l
   where l.client = v_client and l.order_no = v_no and l.line_no = v_line_no for update;
  if not found or (clean_key(p_item) is not null and v_line.item_no <> clean_key(p_item)) then
    return query select -1, 'Error! Order line not found.'::text, v_line_no::text; return;
  end if;
  if v_line.qty_picked > 0 or exists (select 1 from sales_order_allocation a where a.client = v_client
       and a.order_no = v_no and a.line_no = v_line_no and a.status <> 'ALLOCATED') then
    return query select -1, 'Error! Selected order line have been processed.'::text, v_line.status; return;
  end if;
  perform outbound_give_back(v_client, v_no, v_line_no);
  delete from sales_order_line l where l.client = v_client and l.order_no = v_no and l.line_no = v_line_no;
  if v_status <> 'DATA ENTRY' then
    update sales_order_master h set status = outbound_order_status(v_client, v_no, h.status)
     where h.client = v_client and h.order_no = v_no
       and exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no);
  end if;
  return query select 0, 'Order line ' || v_line_no || ' removed.', ''::text;
end $$;

create or replace function sales_details_udf_update(p_client text, p_order_no text, p_line_no text, p_udf1 text,
                                                    p_udf2 text, p_udf3 text, p_udf4 text, p_udf5 text,
                                                    p_udf6 text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  update sales_order_line l set udf1 = clean_text(p_udf1), udf2 = clean_text(p_udf2), udf3 = clean_text(p_udf3),
         udf4 = clean_text(p_udf4), udf5 = clean_text(p_udf5), udf6 = clean_text(p_udf6),
         updated_by = acting_user(), updated_at = now()
   where l.client = v_client and l.order_no = clean_key(p_order_no) and l.line_no::text = trim(p_line_no);
  if not found then
    return query select -1, 'Error! Order line not found.'::text, coalesce(p_line_no, ''); return;
  end if;
  return query select 0, 'UDFs updated.'::text, ''::text;
end $$;

-- One named field of a saved line; only the fields listed here may be set.
create or replace function sales_details_field_update(p_user_id text, p_client text, p_order_no text,
                                                      p_line_no numeric, p_field text, p_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_field  text := lower(trim(coalesce(p_field, '')));
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  if v_field not in ('custom_lot', 'line_remark', 'user_defined') then
    return query select -1, 'Error! Field cannot be updated.'::text, coalesce(p_field, ''); return;
  end if;
  update sales_order_line l set
    custom_lot = case when v_field = 'custom_lot' then clean_key(p_value) else l.custom_lot end,
    line_remark = case when v_field = 'line_remark' then clean_text(p_value) else l.line_remark end,
    user_defined = case when v_field = 'user_defined' then clean_text(p_value) else l.user_defined end,
    updated_by = acting_user(), updated_at = now()
   where l.client = v_client and l.order_no = clean_key(p_order_no) and l.line_no = p_line_no;
  if not found then
    return query select -1, 'Error! Order line not found.'::text, coalesce(p_line_no::text, ''); return;
  end if;
  return query select 0, 'Order line updated.'::text, ''::text;
end $$;

-- The selling price of an item for a customer: the customer's own price,
-- else the price list of the customer's price type valid today (loose unit
-- first), else the item's retail price.
create or replace function get_selling_price(p_client text, p_customer text, p_item text)
returns table(currency text, unit_price numeric)
language sql stable as $$
  select x.currency, x.unit_price from (
    select cp.currency, cp.unit_price, 1 as rank
      from customer_product cp
     where cp.client = p_client and cp.customer = p_customer and cp.item_no = p_item and cp.unit_price is not null
    union all
    select pp.currency, pp.price / nullif(uom_factor(p_client, p_item, pp.uom), 0), 2
      from product_price pp
      join customer_master c on c.client = pp.client and c.customer = p_customer and c.price_type = pp.price_type
     where pp.client = p_client and pp.item_no = p_item
       and (pp.valid_from is null or pp.valid_from <= current_date)
       and (pp.valid_to is null or pp.valid_to >= current_date)
    union all
    select p.currency, p.retail_price, 3 from product_master p
     where p.client = p_client and p.item_no = p_item
  ) x
   where (select client_refusal(clean_key(p_client))) is null
   order by x.rank limit 1
$$;

create or replace function check_customer_pricetype(p_client text, p_customer text)
returns table(price_type text, currency text)
language sql stable as $$
  select c.price_type, c.currency from customer_master c where c.client = p_client and c.customer = p_customer
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- The lots ("L") or batches ("B") of an item in available stock (none frozen
-- by an open stock count), of the warehouses the user's group may work in.
create or replace function get_item_control(p_client text, p_item text, p_kind text)
returns table(attribute text)
language sql stable as $$
  select distinct case upper(trim(p_kind)) when 'B' then s.batch_no else s.lot_no end
    from stock s
   where s.client = p_client and s.item_no = p_item and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved
     and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
     and (select client_refusal(clean_key(p_client))) is null
     and case upper(trim(p_kind)) when 'B' then s.batch_no else s.lot_no end is not null
     and (coalesce(trim(s.warehouse), '') = '' or s.warehouse in (select aw from acting_warehouses() aw))
   order by 1
$$;
