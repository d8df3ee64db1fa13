-- Order duplication and line copy: an order copied to the customers of a
-- customer group (a new order each, its lines times the customer's
-- multiplier), the lines of one order copied into another, and a line's
-- quantity changed from the duplication dialog.

-- Copies the lines of one order into another, each quantity times the
-- multiplier; with p_replace the target's unprocessed lines go first. The
-- number of lines copied; the caller has locked the target and checked both.
create or replace function so_copy_lines(p_client text, p_source text, p_target text, p_multiplier numeric,
                                         p_replace boolean)
returns integer
language plpgsql as $$
declare
  v_base  integer;
  v_count integer;
begin
  if p_replace then
    delete from sales_order_line l
     where l.client = p_client and l.order_no = p_target
       and l.qty_allocated = 0 and l.qty_picked = 0 and l.status = 'WAITING';
  end if;
  select coalesce(max(l.line_no), 0) into v_base from sales_order_line l
   where l.client = p_client and l.order_no = p_target;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, grade, lot_no, batch_no,
    expiry_date, item_size, item_color, item_class, whole_uom, whole_qty, input_uom, input_qty, currency, unit_price,
    receipt_date, production_date, supplier, location, custom_lot, pallet_no, ppq_packing, ppq_qty, user_defined,
    udf1, udf2, udf3, udf4, udf5, udf6, line_discount, line_gst, line_remark, origin_country, setcode, carton_no,
    created_by)
  select p_client, p_target, v_base + row_number() over (order by l.line_no), l.item_no, l.uom,
         l.qty_ordered * p_multiplier, 'WAITING', l.grade, l.lot_no, l.batch_no, l.expiry_date, l.item_size,
         l.item_color, l.item_class, l.whole_uom, l.whole_qty * p_multiplier, l.input_uom,
         l.input_qty * p_multiplier, l.currency, l.unit_price, l.receipt_date, l.production_date, l.supplier,
         l.location, l.custom_lot, l.pallet_no, l.ppq_packing, l.ppq_qty, l.user_defined, l.udf1, l.udf2, l.udf3,
         l.udf4, l.udf5, l.udf6, l.line_discount, l.line_gst, l.line_remark, l.origin_country, l.setcode,
         l.carton_no, acting_user()
    from sales_order_line l
   where l.client = p_client and l.order_no = p_source
   order by l.line_no;
  get diagnostics v_count = row_count;
  update sales_order_master h set updated_by = acting_user(), updated_at = now()
   where h.client = p_client and h.order_no = p_target;
  return v_count;
end $$;

-- The customers of a client's customer group (all groups when none is
-- given), the source customer left out.
create or replace function get_group_customer(p_client text, p_customer text default null, p_group text default null)
returns table(customer text, customer_name text, street text, building text, country text, post_code text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select c.customer, c.customer_name, c.street, c.building, c.country, c.post_code
    from customer_master c
   where c.client = v_client
     and (clean_key(p_group) is null or c.customer_group = clean_key(p_group))
     and c.customer is distinct from clean_key(p_customer)
   order by c.customer;
end $$;

-- A new order for another customer with the source order's terms (type,
-- warehouse, dates, flags) and the customer's own name and address; no lines.
create or replace function duplicate_sales_order(p_client text, p_customer text, p_order_no text,
                                                 p_new_customer text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, order_no text, order_type text, order_status text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_source sales_order_master;
  v_cust   customer_master;
  v_no     text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text, null::text, null::text; return;
  end if;
  select * into v_source from sales_order_master h
   where h.client = v_client and h.order_no = clean_key(p_order_no)
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer));
  if not found then
    return query select -1, 'Error! Source sales order not found.'::text, coalesce(p_order_no, ''),
                        null::text, null::text, null::text;
    return;
  end if;
  select * into v_cust from customer_master c where c.client = v_client and c.customer = clean_key(p_new_customer);
  if not found then
    return query select -1, 'Error! Invalid Customer.'::text, coalesce(p_new_customer, ''),
                        null::text, null::text, null::text;
    return;
  end if;
  v_no := pickers_next_number(pickers_series(v_source.warehouse), 'SALES ORDER');
  insert into sales_order_master (client, order_no, customer, customer_name, status, order_date, warehouse,
    order_type, delivery_date, full_pick_flag, backorder, priority, payment_term, remarks, required_date, pick_date,
    telephone, created_by)
  values (v_client, v_no, v_cust.customer, v_cust.customer_name, 'DATA ENTRY', current_date, v_source.warehouse,
    v_source.order_type, coalesce(v_source.delivery_date, current_date), v_source.full_pick_flag, v_source.backorder,
    v_source.priority, v_source.payment_term, v_source.remarks, v_source.required_date, v_source.pick_date,
    v_cust.phone, acting_user());
  perform sales_order_address_fill(v_client, v_no);
  return query select 0, ('Sales order ' || v_no || ' created.')::text, ''::text, v_no, v_source.order_type,
                      'DATA ENTRY'::text;
end $$;

-- The lines of the source order copied into a new order (in data entry, of
-- the customer named), each quantity times the multiplier; "Y" replaces the
-- target's unprocessed lines. A multiplier of 0 or less, or a source without
-- lines, copies nothing and says so.
create or replace function copy_so_detail2(p_client text, p_customer text, p_order_no text, p_target_customer text,
                                           p_target_order text, p_user_id text, p_multiplier numeric,
                                           p_replace text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_source text := clean_key(p_order_no);
  v_target text := clean_key(p_target_order);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  if coalesce(p_multiplier, 0) <= 0 then
    return query select * from status_row(-1, 'Error! Multiplier must be greater than zero.',
                                          coalesce(p_multiplier::text, '')); return;
  end if;
  if not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_source
                    and (clean_key(p_customer) is null or h.customer = clean_key(p_customer))) then
    return query select * from status_row(-1, 'Error! Source sales order not found.', coalesce(v_source, '')); return;
  end if;
  if v_source = v_target then
    return query select * from status_row(-1, 'Error! Order cannot be copied into itself.'); return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_target for update;
  if not found or v_order.customer is distinct from clean_key(p_target_customer) then
    return query select * from status_row(-1, 'Error! Target sales order not found.', coalesce(v_target, '')); return;
  end if;
  if v_order.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! Lines can be copied only into an order in DATA ENTRY.',
                                          v_order.status);
    return;
  end if;
  if not exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_source) then
    return query select * from status_row(-1, 'Error! Source sales order has no lines.', v_source); return;
  end if;
  v_count := so_copy_lines(v_client, v_source, v_target, p_multiplier, upper(trim(coalesce(p_replace, 'N'))) = 'Y');
  return query select * from status_row(0, count_text(v_count, 'line') || ' copied.', v_target);
end $$;

-- The lines of another order of the client added to the order on screen.
create or replace function copy_so_detail(p_client text, p_customer text, p_order_no text, p_target_customer text,
                                          p_target_order text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_source text := clean_key(p_order_no);
  v_target text := clean_key(p_target_order);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  if v_source = v_target then
    return query select * from status_row(-1, 'Error! Order cannot be copied into itself.'); return;
  end if;
  if not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_source
                    and h.customer = clean_key(p_customer)) then
    return query select * from status_row(-1, 'Error! Source sales order not found.',
                                          coalesce(p_customer, '') || ' ' || coalesce(v_source, ''));
    return;
  end if;
  select * into v_order from sales_order_master h
   where h.client = v_client and h.order_no = v_target and h.customer = clean_key(p_target_customer) for update;
  if not found then
    return query select * from status_row(-1, 'Error! Target sales order not found.', coalesce(v_target, '')); return;
  end if;
  if not outbound_releasable(v_order.status) then
    return query select * from status_row(-1, 'Error! Lines cannot be changed in ' || v_order.status || ' status.',
                                          v_target);
    return;
  end if;
  v_count := so_copy_lines(v_client, v_source, v_target, 1, false);
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! Source sales order has no lines.', v_source); return;
  end if;
  return query select * from status_row(0, count_text(v_count, 'line') || ' copied from ' || v_source || '.', v_target);
end $$;

-- A new quantity for an unprocessed line. Without p_whole: one quantity in
-- the unit the line was entered in (its whole unit when it has only a whole
-- quantity, else its loose one), the other part kept. With p_whole: the
-- line's whole quantity (in its whole unit) and its loose quantity (p_qty,
-- in its loose unit) both, either may be 0 but not both. The line's quantity
-- in the item's loose unit follows.
drop function if exists sales_details_line_update(text, text, text, text, numeric, text);
create or replace function sales_details_line_update(p_client text, p_customer text, p_order_no text,
                                                     p_line_no text, p_qty numeric, p_user_id text default null,
                                                     p_whole numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_line   sales_order_line;
  v_units  numeric;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  perform 1 from sales_order_master h where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  select * into v_line from sales_order_line l
   where l.client = v_client and l.order_no = v_no and l.line_no::text = trim(coalesce(p_line_no, '')) for update;
  if not found then
    return query select * from status_row(-1, 'Error! Order line not found.', coalesce(p_line_no, '')); return;
  end if;
  -- Each quantity in the unit it counts in.
  return query select * from refusal_row(quantity_refusal(p_client, v_line.item_no, p_qty,
    case when p_whole is null and v_line.input_uom is null and v_line.whole_uom is not null then v_line.whole_uom
         else coalesce(v_line.input_uom, v_line.uom) end));
  if found then return; end if;
  if p_whole is not null then
    return query select * from refusal_row(quantity_refusal(p_client, v_line.item_no, p_whole, v_line.whole_uom));
    if found then return; end if;
  end if;
  if v_line.status <> 'WAITING' or v_line.qty_allocated > 0 or v_line.qty_picked > 0 then
    return query select * from status_row(-1, 'Error! Selected order line have been processed.', v_line.status); return;
  end if;
  if p_whole is not null then
    if v_line.whole_uom is null and p_whole <> 0 then
      return query select * from status_row(-1, 'Error! Order line has no whole unit of measure.',
                                            coalesce(p_line_no, ''));
      return;
    end if;
    if coalesce(p_qty, 0) < 0 or p_whole < 0 then
      return query select * from status_row(-1, 'Error! Quantity must be greater than zero.'); return;
    end if;
    v_units := outbound_line_units(v_client, v_line.item_no, v_line.whole_uom, p_whole,
                                   coalesce(v_line.input_uom, v_line.uom), coalesce(p_qty, 0));
    if v_units is null or v_units <= 0 then
      return query select * from status_row(-1, 'Error! Quantity must be greater than zero.'); return;
    end if;
    update sales_order_line l set whole_qty = p_whole, input_qty = coalesce(p_qty, 0),
           input_uom = coalesce(l.input_uom, l.uom), qty_ordered = v_units, updated_by = acting_user(),
           updated_at = now()
     where l.client = v_client and l.order_no = v_no and l.line_no = v_line.line_no;
    return query select * from status_row(0, 'Quantity updated.', v_no);
    return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Error! Quantity must be greater than zero.'); return;
  end if;
  if v_line.input_uom is null and v_line.whole_uom is not null then
    v_units := outbound_line_units(v_client, v_line.item_no, v_line.whole_uom, p_qty, null, null);
    update sales_order_line l set whole_qty = p_qty, qty_ordered = v_units, updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_no and l.line_no = v_line.line_no;
  else
    v_units := outbound_line_units(v_client, v_line.item_no, v_line.whole_uom, v_line.whole_qty,
                                   coalesce(v_line.input_uom, v_line.uom), p_qty);
    update sales_order_line l set input_qty = p_qty, input_uom = coalesce(l.input_uom, l.uom), qty_ordered = v_units,
           updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.order_no = v_no and l.line_no = v_line.line_no;
  end if;
  return query select * from status_row(0, 'Quantity updated.', v_no);
end $$;
