-- Purchase orders: header (with shipping and letter-of-credit information),
-- lines, release with the client's authorisation rule, approval check, the
-- order and line reads of the entry screen and of the receipt's line picker,
-- and the conversion of an order's open quantities into receipt lines.
-- Every change locks the order's row first, so line numbers, release and
-- conversion of one order run one after the other.

-- Why the acting user may not change the client's purchase orders; null when they may.
create or replace function po_refusal(p_client text)
returns text
language sql stable as $$ select client_refusal(p_client, 'mnuEditPO') $$;

-- The order locked for a change, or null.
create or replace function po_lock(p_client text, p_po text)
returns purchase_order
language plpgsql as $$
declare
  o purchase_order;
begin
  select * into o from purchase_order x where x.client = p_client and x.po_no = p_po for update;
  if not found then
    return null;
  end if;
  return o;
end $$;

create or replace function po_editable(p_status text)
returns boolean
language sql immutable as $$ select coalesce(p_status, '') in ('DATA ENTRY', 'WAITING') $$;

-- The client's orders of a status for the order lists ("Data Entry" matches "DATA ENTRY").
create or replace function extract_purchase_order(p_client text, p_status text default null, p_column text default null)
returns table(order_no text, status text, reference_no text, supplier text)
language sql stable as $$
  select o.po_no, o.status, o.reference_no, o.supplier from purchase_order o
  where o.client = clean_key(p_client)
    and (select client_refusal(clean_key(p_client))) is null
    and (clean_key(p_status) is null or o.status = clean_key(p_status))
  order by o.po_no
$$;

-- The supplier's price of an item: the supplier's item record when it has a
-- price, else the item's purchase (FOB) price, else its landed price.
create or replace function item_cost_get(p_client text, p_supplier text, p_item text)
returns table(currency text, unit_price numeric)
language sql stable as $$
  select p.currency, coalesce(p.fob_price, p.landed_price) from product_master p
  where p.client = clean_key(p_client) and p.item_no = clean_key(p_item)
    and (select client_refusal(clean_key(p_client))) is null
$$;

-- One order by number, or by the client's document reference when no number is given.
create or replace function get_purchase_order(p_client text, p_po_no text, p_reference text default null)
returns table(po_no text, "Order_No" text, "Supplier" text, "Status" text, create_date date, maker text,
              last_receipt date, received_by text, "Last_Update" timestamp, updated_by text, reference_no text,
              "ORDER_TYPE" text, payment_term text, supplier_name text, "Street" text, bldg text, "Street3" text,
              "Town" text, "State" text, "Country" text, "PostCode" text, "Contact" text, "Phone" text, fax text,
              transport_mode text, "Carrier" text, ship_instruction text, request_by text, letter_of_credit text,
              lc_expiry date, "VESSEL" text, num_container numeric, ship_from text, ship_to text, "ETD" date,
              eta date, "Remarks" text, bank_code text, lc_reqd_date date, lc_issue_date date, remarks2 text,
              approval_level text, approval_flag text)
language sql stable as $$
  select o.po_no, o.po_no, o.supplier, o.status, o.po_date, o.created_by, o.last_receipt, o.received_by,
         coalesce(o.updated_at, o.created_at)::timestamp, coalesce(o.updated_by, o.created_by), o.reference_no,
         o.order_type, o.payment_term, o.supplier_name, o.street, o.bldg, o.street3, o.town, o.state, o.country,
         o.post_code, o.contact, o.phone, o.fax, o.transport_mode, o.carrier, o.ship_instruction, o.request_by,
         o.letter_of_credit, o.lc_expiry, o.vessel, o.num_container, o.ship_from, o.ship_to, o.etd, o.eta,
         o.remarks, o.bank_code, o.lc_reqd_date, o.lc_issue_date, o.remarks2, o.approval_level, o.approval_flag
  from purchase_order o
  where o.client = clean_key(p_client)
    and (select client_refusal(clean_key(p_client))) is null
    and case when clean_key(p_po_no) is not null then o.po_no = clean_key(p_po_no)
             else clean_key(p_reference) is not null and o.reference_no = clean_key(p_reference) end
  order by o.po_no
  limit 1
$$;

-- Saves a header: a new order under the typed number (or the next number of
-- the series "PURCHASE ORDER"), or the header of an order still open. The
-- status argument is the screen's and is not stored: the order's status
-- moves only by release and receipt.
create or replace function upd_purchase_order(
  p_client text, p_po_no text, p_order_type text, p_status text, p_reference text, p_supplier text,
  p_payment_term text, p_supplier_name text, p_street text, p_bldg text, p_town text, p_country text,
  p_post_code text, p_contact text, p_phone text, p_fax text, p_ship_mode text, p_carrier text,
  p_ship_instruction text, p_user_id text default null, p_street3 text default null, p_state text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text, "Status" text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  o purchase_order;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_po, null::text; return;
  end if;
  if clean_key(p_supplier) is not null
     and not exists (select 1 from supplier_master s where s.client = v_client and s.supplier = clean_key(p_supplier)) then
    return query select -1, 'Error! Invalid Supplier Code.'::text, clean_key(p_supplier), v_po, null::text; return;
  end if;
  if clean_key(p_order_type) is not null
     and not exists (select 1 from order_type t where t.doc_type = 'PURCHASE' and t.order_type = clean_key(p_order_type)) then
    return query select -1, 'Error! Invalid Order Type.'::text, clean_key(p_order_type), v_po, null::text; return;
  end if;
  -- The codes the order holds pass, and for a new order the supplier's
  -- country its address comes from.
  v_refuse := (select parameter_code_refusal(
                 'Payment Term', 'PAY-TERM', p_payment_term, x.payment_term,
                 'Shipping Mode', 'SHIP MODE', p_ship_mode, x.transport_mode,
                 'Country', 'COUNTRY', p_country,
                 coalesce(x.country, (select s.country from supplier_master s
                                       where s.client = v_client and s.supplier = clean_key(p_supplier))))
                 from (select 1) one left join purchase_order x on x.client = v_client and x.po_no = v_po);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, v_po, null::text; return;
  end if;
  if v_po is null then
    v_po := pickers_next_number('DEFAULT', 'PURCHASE ORDER');
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    insert into purchase_order (client, po_no, status, po_date, created_by)
    values (v_client, v_po, 'DATA ENTRY', current_date, v_user);
  elsif not po_editable(o.status) then
    return query select -1, 'Error! Purchase Order cannot be modified.'::text, 'Status: ' || o.status, v_po, o.status;
    return;
  end if;
  update purchase_order x
     set order_type = clean_key(p_order_type), reference_no = clean_key(p_reference), supplier = clean_key(p_supplier),
         payment_term = clean_key(p_payment_term), supplier_name = clean_text(p_supplier_name),
         street = clean_text(p_street), bldg = clean_text(p_bldg), street3 = clean_text(p_street3),
         town = clean_text(p_town), state = clean_text(p_state), country = clean_text(p_country),
         post_code = clean_text(p_post_code), contact = clean_text(p_contact), phone = clean_text(p_phone),
         fax = clean_text(p_fax), transport_mode = clean_key(p_ship_mode), carrier = clean_key(p_carrier),
         ship_instruction = clean_text(p_ship_instruction),
         updated_by = case when o.po_no is null then x.updated_by else v_user end,
         updated_at = case when o.po_no is null then x.updated_at else now() end
   where x.client = v_client and x.po_no = v_po
  returning * into o;
  return query select 0, 'Purchase Order saved.'::text, v_po, v_po, o.status;
end $$;

-- Deletes an order that nothing was received against and no receipt names.
create or replace function del_purchase_order(p_client text, p_po_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  o purchase_order;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select * from status_row(-1, 'Error! Invalid Purchase Order.', coalesce(v_po, '')); return;
  end if;
  if not po_editable(o.status)
     or exists (select 1 from purchase_order_line l where l.client = v_client and l.po_no = v_po and l.qty_received <> 0)
     or exists (select 1 from receipt_detail d where d.client = v_client and d.client_po_no = v_po)
     or exists (select 1 from receipt_master r where r.client = v_client and r.client_po_no = v_po) then
    return query select * from status_row(-1, 'Error! Purchase Order cannot be deleted.',
                                          'It is ' || lower(o.status) || ' or already on a receipt.');
    return;
  end if;
  delete from purchase_order_line l where l.client = v_client and l.po_no = v_po;
  delete from purchase_order x where x.client = v_client and x.po_no = v_po;
  return query select * from status_row(0, 'Purchase Order ' || v_po || ' deleted.');
end $$;

-- The order's lines. Mode "POENTRY" lists ordered quantities (the loose
-- quantity, with the whole quantity and its unit last, as the screen saved
-- them, so that a line saved again keeps both); "QUERYPO" the quantities
-- still to come, whole quantity included (no whole columns). Columns 1 to 8
-- are what the receipt's line picker hands back (item, unit, quantity, grade,
-- lot, batch, expiry, production).
drop function if exists get_po_detail(text, text, text, numeric);
create or replace function get_po_detail(p_mode text, p_client text, p_po_no text, p_line_no numeric default null)
returns table(line_no integer, "Item_No" text, "UOM" text, "Qty" numeric, "Grade" text, lot text, batch text,
              expiry_date date, "Prod_Date" date, "Description" text, qty_received numeric, "Status" text,
              req_delivery date, "Currency" text, unit_cost numeric, "Owner" text, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, item_width numeric, item_depth numeric, item_height numeric,
              "Item_Weight" numeric, line_remark text, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
              "Whole_UOM" text, "Whole_Qty" numeric)
language sql stable as $$
  select l.line_no, l.item_no, l.uom,
         case when upper(coalesce(p_mode, '')) = 'QUERYPO' then greatest(coalesce(po_line_ordered(l), l.qty_ordered) - l.qty_received, 0)
              else l.qty_ordered end,
         l.grade, l.lot_no, l.batch_no, l.expiry_date, l.prod_date, p.description, l.qty_received, l.status,
         l.req_delivery, l.currency, l.unit_cost, l.owner, l.item_size, l.item_color, l.item_class, l.item_width,
         l.item_depth, l.item_height, l.item_weight, l.line_remark, l.udf1, l.udf2, l.udf3, l.udf4, l.udf5,
         case when upper(coalesce(p_mode, '')) = 'QUERYPO' then null else l.whole_uom end,
         case when upper(coalesce(p_mode, '')) = 'QUERYPO' then null else l.whole_qty end
  from purchase_order_line l
  left join product_master p on p.client = l.client and p.item_no = l.item_no
  where l.client = clean_key(p_client) and l.po_no = clean_key(p_po_no)
    and (select client_refusal(clean_key(p_client))) is null
    and (p_line_no is null or l.line_no = p_line_no)
    and (upper(coalesce(p_mode, '')) <> 'QUERYPO' or coalesce(po_line_ordered(l), l.qty_ordered) > l.qty_received)
  order by l.line_no
$$;

-- Saves a line: a new one (no line number) numbered under the order's lock,
-- or the named line. The quantity may not fall below what was received.
create or replace function upd_order_line(
  p_client text, p_po_no text, p_line_no text, p_supplier text, p_reference text, p_owner text, p_item text,
  p_whole_uom text, p_whole_qty numeric, p_uom text, p_qty numeric, p_currency text, p_unit_cost numeric,
  p_req_date date, p_grade text, p_lot text, p_batch text, p_expiry date, p_prod_date date, p_size text,
  p_color text, p_class text, p_width numeric, p_depth numeric, p_height numeric, p_weight numeric,
  p_user_id text default null, p_remark text default null, p_udf1 text default null, p_udf2 text default null,
  p_udf3 text default null, p_udf4 text default null, p_udf5 text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_item text := clean_key(p_item);
  v_uom text := clean_key(p_uom);
  v_refuse text := po_refusal(clean_key(p_client));
  v_line integer;
  o purchase_order;
  l purchase_order_line;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer; return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, p_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, p_uom), ''::text, null::integer;
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_whole_qty, p_whole_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_whole_qty, p_whole_uom), ''::text, null::integer;
    return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select -1, 'Error! Invalid Purchase Order.'::text, coalesce(v_po, ''), null::integer; return;
  end if;
  if not po_editable(o.status) then
    return query select -1, 'Error! Purchase Order cannot be modified.'::text, 'Status: ' || o.status, null::integer;
    return;
  end if;
  if not exists (select 1 from product_master p where p.client = v_client and p.item_no = v_item) then
    return query select -1, 'Error! Invalid Product ID.'::text, coalesce(v_item, ''), null::integer; return;
  end if;
  if v_uom is null or uom_factor(v_client, v_item, v_uom) is null then
    return query select -1, 'Error! Invalid Unit of Measure.'::text, coalesce(v_uom, ''), null::integer; return;
  end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select -1, 'Error! Quantity must be more than zero.'::text, ''::text, null::integer; return;
  end if;
  -- The owner is one the stock-owner list offers: a stock owner of the client,
  -- or, where the client does not require one, a customer of the client.
  if clean_key(p_owner) is not null and exists (
       select 1 from check_stock_owner(v_client, clean_key(p_owner), v_item) k where k."SQLstatus" <> 0) then
    return query select -1, 'Invalid Customer Code.'::text, clean_key(p_owner), null::integer; return;
  end if;
  if clean_text(p_line_no) is null then
    select coalesce(max(x.line_no), 0) + 1 into v_line from purchase_order_line x
     where x.client = v_client and x.po_no = v_po;
    insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, status, created_by)
    values (v_client, v_po, v_line, v_item, v_uom, p_qty, 'WAITING', v_user);
  else
    if trim(p_line_no) !~ '^[0-9]{1,9}$' then
      return query select -1, 'Invalid Line Number!'::text, trim(p_line_no), null::integer; return;
    end if;
    v_line := trim(p_line_no)::integer;
    select * into l from purchase_order_line x where x.client = v_client and x.po_no = v_po and x.line_no = v_line
       for update;
    if not found then
      return query select -1, 'Invalid Line Number!'::text, v_line::text, null::integer; return;
    end if;
    if l.qty_received > 0 and (l.item_no <> v_item or l.uom <> v_uom or p_qty < l.qty_received) then
      return query select -1, 'Error! Line already received.'::text,
                          format('Received %s %s; item and unit stay, quantity not below it.', l.qty_received, l.uom),
                          v_line;
      return;
    end if;
  end if;
  update purchase_order_line x
     set item_no = v_item, owner = clean_key(p_owner), whole_uom = clean_key(p_whole_uom), whole_qty = p_whole_qty,
         uom = v_uom, qty_ordered = p_qty, currency = clean_key(p_currency), unit_cost = p_unit_cost,
         req_delivery = p_req_date, grade = coalesce(clean_key(p_grade), '01'), lot_no = clean_key(p_lot),
         batch_no = clean_key(p_batch), expiry_date = p_expiry, prod_date = p_prod_date,
         item_size = clean_key(p_size), item_color = clean_key(p_color), item_class = clean_key(p_class),
         item_width = p_width, item_depth = p_depth, item_height = p_height, item_weight = p_weight,
         line_remark = clean_text(p_remark), udf1 = clean_text(p_udf1), udf2 = clean_text(p_udf2),
         udf3 = clean_text(p_udf3), udf4 = clean_text(p_udf4), udf5 = clean_text(p_udf5),
         updated_by = v_user, updated_at = now()
   where x.client = v_client and x.po_no = v_po and x.line_no = v_line;
  update purchase_order x set updated_by = v_user, updated_at = now() where x.client = v_client and x.po_no = v_po;
  return query select 0, 'Purchase Order line saved.'::text, ''::text, v_line;
end $$;

create or replace function delete_po_detail(p_client text, p_po_no text, p_line_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  o purchase_order;
  l purchase_order_line;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null or not po_editable(o.status) then
    return query select * from status_row(-1, 'Error! Purchase Order cannot be modified.'); return;
  end if;
  if coalesce(trim(p_line_no), '') !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Invalid Line Number!'); return;
  end if;
  select * into l from purchase_order_line x
   where x.client = v_client and x.po_no = v_po and x.line_no = trim(p_line_no)::integer for update;
  if not found then
    return query select * from status_row(-1, 'Invalid Line Number!', trim(p_line_no)); return;
  end if;
  if l.qty_received <> 0 then
    return query select * from status_row(-1, 'Error! Line already received; it cannot be deleted.'); return;
  end if;
  delete from purchase_order_line x where x.client = v_client and x.po_no = v_po and x.line_no = l.line_no;
  return query select * from status_row(0, 'Line ' || l.line_no || ' deleted.');
end $$;

-- An accepted authorisation of this order's release, given on this
-- connection by another user and not used before; taken for the release.
create or replace function po_take_release_authorisation(p_client text, p_po text)
returns boolean
language plpgsql as $$
declare
  v_user text := acting_user();
  v_log bigint;
begin
  select t.log_id into v_log from approval_take('po_release_update', p_po) t;
  if v_log is null then
    return false;
  end if;
  insert into po_release_authorisation_use (log_id, client, po_no) values (v_log, p_client, p_po);
  return true;
end $$;

-- Releases an order in data entry with at least one line to the warehouse
-- ("WAITING"). With the client parameter PO_AUTHORISATION "Y" the release
-- needs another user's authorisation given moments ago on this connection.
create or replace function po_release_update(p_client text, p_po_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  o purchase_order;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text; return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select -1, 'Error! Invalid Purchase Order.'::text, coalesce(v_po, ''), null::text; return;
  end if;
  if o.status <> 'DATA ENTRY' then
    return query select -1, 'Error! Purchase Order already released.'::text, 'Status: ' || o.status, o.status; return;
  end if;
  if not exists (select 1 from purchase_order_line l where l.client = v_client and l.po_no = v_po) then
    return query select -1, 'Error! Purchase Order has no line.'::text, ''::text, o.status; return;
  end if;
  if upper(coalesce((select c.param_value from client_parameter c
                      where c.client = v_client and c.second_key = '' and c.param_group = 'CLIENT_PARAMETER'
                        and c.param_code = 'PO_AUTHORISATION'), 'N')) = 'Y'
     and not po_take_release_authorisation(v_client, v_po) then
    return query select -1, 'Purchase Order Not Authorised'::text,
                        'The release needs the authorisation of another user.'::text, o.status;
    return;
  end if;
  update purchase_order_line l set status = 'WAITING', updated_by = v_user, updated_at = now()
   where l.client = v_client and l.po_no = v_po;
  update purchase_order x set status = 'WAITING', released_by = v_user, released_at = now(),
         approval_flag = 'Y', updated_by = v_user, updated_at = now()
   where x.client = v_client and x.po_no = v_po;
  return query select 0, 'Purchase Order released for receipt.'::text, ''::text, 'WAITING'::text;
end $$;

create or replace function po_ship_info_update(
  p_client text, p_po_no text, p_request_by text, p_bank text, p_lc_reqd_date date, p_lc_no text,
  p_lc_issue_date date, p_lc_expiry date, p_vessel text, p_num_container numeric, p_ship_from text,
  p_ship_to text, p_etd date, p_eta date, p_remarks text, p_remarks2 text, p_user_id text default null,
  p_flag text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  o purchase_order;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select * from status_row(-1, 'Error! Invalid Purchase Order.', coalesce(v_po, '')); return;
  end if;
  if o.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Purchase Order cannot be modified.', 'Status: ' || o.status);
    return;
  end if;
  update purchase_order x
     set request_by = clean_text(p_request_by), bank_code = clean_key(p_bank), lc_reqd_date = p_lc_reqd_date,
         letter_of_credit = clean_key(p_lc_no), lc_issue_date = p_lc_issue_date, lc_expiry = p_lc_expiry,
         vessel = clean_text(p_vessel), num_container = p_num_container, ship_from = clean_key(p_ship_from),
         ship_to = clean_key(p_ship_to), etd = p_etd, eta = p_eta, remarks = clean_text(p_remarks),
         remarks2 = clean_text(p_remarks2), updated_by = v_user, updated_at = now()
   where x.client = v_client and x.po_no = v_po;
  return query select * from status_row(0, 'Shipment information updated.');
end $$;

-- The approval level an order needs by its value (1 up to 10,000, 2 up to
-- 100,000, 3 above), and whether it was approved (released). The value is in
-- the client's currency (else the lines' one currency): a line of another
-- currency counts at the stored exchange rate of the day
-- (exchange_rate_between), which the answer names; with no stored rate the
-- value is not known and the check is refused, never a sum of currencies.
create or replace function po_approval_check(p_client text, p_po_no text, p_user_id text default null)
returns table(approval_level text, approval_flag text, sqlmsg text, sqlmsg2 text, "SQLstatus" integer)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_refuse text := po_refusal(clean_key(p_client));
  v_value numeric;
  v_level text;
  v_currency text;
  v_missing text;
  v_rates text;
  o purchase_order;
begin
  if v_refuse is not null then
    return query select null::text, null::text, v_refuse, ''::text, -1; return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select null::text, null::text, 'Error! Invalid Purchase Order.'::text, coalesce(v_po, ''), -1; return;
  end if;
  v_currency := coalesce((select clean_key(c.currency) from client_master c where c.client = v_client),
                         (select min(l.currency) from purchase_order_line l
                           where l.client = v_client and l.po_no = v_po having count(distinct l.currency) = 1));
  select min(l.currency) filter (where x.rate is null),
         string_agg(distinct '1 ' || l.currency || ' = ' || trim_scale(round(x.rate, 6)) || ' ' || v_currency, ', ')
           filter (where l.currency is distinct from v_currency),
         coalesce(sum(coalesce(po_line_ordered(l), l.qty_ordered) * coalesce(l.unit_cost, 0) * x.rate), 0)
    into v_missing, v_rates, v_value
    from purchase_order_line l
    cross join lateral (select case when l.currency is null or l.currency = v_currency then 1
                                    else exchange_rate_between(v_client, l.currency, v_currency, current_date) end
                                 as rate) x
   where l.client = v_client and l.po_no = v_po;
  if v_missing is not null then
    return query select null::text, null::text,
                        'Error! No exchange rate from ' || v_missing || ' to ' || coalesce(v_currency, 'the client''s currency')
                          || ' is stored: the order''s value is not known.', o.po_no, -1;
    return;
  end if;
  v_level := case when v_value <= 10000 then '1' when v_value <= 100000 then '2' else '3' end;
  update purchase_order x set approval_level = v_level,
         approval_flag = case when x.status = 'DATA ENTRY' then 'N' else 'Y' end
   where x.client = v_client and x.po_no = v_po
  returning * into o;
  return query select o.approval_level, o.approval_flag, 'Approval status checked.'::text,
                      format('Order value %s%s%s', money_text(v_value, v_currency), ' ' || v_currency,
                             ' (at ' || v_rates || ')'), 0;
end $$;

-- Turns the open quantities of a released order into lines of a receipt in
-- data entry, one new pallet per order line, all or nothing.
create or replace function convert_po2receipt(p_client text, p_receipt_no text, p_po_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_po text := clean_key(p_po_no);
  v_receipt text := clean_key(p_receipt_no);
  -- The receiving clerk converts from the receipt screen: the receipt's right.
  v_refuse text := client_refusal(clean_key(p_client), 'mnuIncoming');
  r receipt_master;
  o purchase_order;
  l record;
  v_line integer;
  v_count integer := 0;
  v_factor numeric;
  v_pallet text;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  select * into r from receipt_master x where x.client = v_client and x.receipt_no = v_receipt for update;
  if not found then
    return query select * from status_row(-1, 'Please Specify Receipt Number.', coalesce(v_receipt, '')); return;
  end if;
  if r.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! Receipt is not in data entry.', 'Status: ' || r.status); return;
  end if;
  o := po_lock(v_client, v_po);
  if o.po_no is null then
    return query select * from status_row(-1, 'Error! Invalid Purchase Order.', coalesce(v_po, '')); return;
  end if;
  if o.status <> 'WAITING' then
    return query select * from status_row(-1, 'Error! Purchase Order is not released for receipt.', 'Status: ' || o.status);
    return;
  end if;
  if exists (select 1 from receipt_detail d where d.client = v_client and d.receipt_no = v_receipt and d.client_po_no = v_po) then
    return query select * from status_row(-1, 'Error! Purchase Order already converted into this receipt.', v_po); return;
  end if;
  select coalesce(max(d.line_no), 0) into v_line from receipt_detail d where d.client = v_client and d.receipt_no = v_receipt;
  -- A line's whole quantity is part of what it awaits (po_line_ordered).
  for l in select x.*, po_line_ordered(x) - x.qty_received as outstanding from purchase_order_line x
            where x.client = v_client and x.po_no = v_po
              and (po_line_ordered(x) is null or po_line_ordered(x) > x.qty_received)
            order by x.line_no for update loop
    v_factor := uom_factor(v_client, l.item_no, l.uom);
    if v_factor is null or l.outstanding is null then
      raise exception 'Error! Invalid Unit of Measure % of item % on line %.',
        case when v_factor is null then l.uom else l.whole_uom end, l.item_no, l.line_no;
    end if;
    v_pallet := inbound_next_pallet(v_client, r.customer);
    if v_pallet is null then
      raise exception 'Error! No pallet number could be drawn for client %.', v_client;
    end if;
    v_line := v_line + 1;
    insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, item_no, input_uom, input_qty,
                                qty, grade, lot_no, batch_no, supplier, owner, expiry_date, prod_date, item_size,
                                item_color, item_class, currency, unit_cost, udf1, udf2, udf3, udf4, udf5,
                                line_remark, status, created_by)
    values (v_client, v_receipt, v_line, v_po, v_pallet, l.item_no, l.uom, l.outstanding, l.outstanding * v_factor,
            coalesce(l.grade, '01'), l.lot_no, l.batch_no,
            o.supplier, l.owner, l.expiry_date, l.prod_date, l.item_size, l.item_color, l.item_class, l.currency,
            l.unit_cost, l.udf1, l.udf2, l.udf3, l.udf4, l.udf5, l.line_remark, 'WAITING', v_user);
    v_count := v_count + 1;
  end loop;
  if v_count = 0 then
    return query select * from status_row(1, 'Nothing left to receive on Purchase Order ' || v_po || '.'); return;
  end if;
  update receipt_master x set client_po_no = coalesce(x.client_po_no, v_po),
         supplier = coalesce(x.supplier, o.supplier), updated_by = v_user, updated_at = now()
   where x.client = v_client and x.receipt_no = v_receipt;
  return query select * from status_row(0, format('%s of Purchase Order %s converted.', count_text(v_count, 'line'), v_po));
exception when others then
  return query select * from status_row(-1, 'Error! Purchase Order not converted.', sqlerrm);
end $$;

-- "PO_LC" lookup: orders of a client by letter of credit (p2 pattern).
create or replace function popup_po_lc_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(po_no text, letter_of_credit text, supplier text, status text)
language sql stable as $$
  select o.po_no, o.letter_of_credit, o.supplier, o.status from purchase_order o
  where o.client = clean_key(p1) and o.letter_of_credit is not null
    and (select client_refusal(clean_key(p1))) is null
    and o.letter_of_credit ilike inbound_pattern(p2)
  order by o.letter_of_credit, o.po_no
$$;
