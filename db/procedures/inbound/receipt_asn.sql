-- Advance shipping notices: the lines a notice announces (typed while the
-- receipt is in "ASN ENTRY"), and its release to the warehouse for check-in.
-- Every change locks the receipt row first, so lines are numbered one after
-- the other.

-- Without a line: the notice's lines for the grid. With one: that line.
create or replace function receipt_asn_get(p_client text, p_receipt_no text, p_line_no numeric default null)
returns table("Line_No" integer, "Item_No" text, "Description" text, "UOM" text, "Qty" numeric, "Grade" text,
              "Status" text, client_po_no text, "Lot_No" text, "Batch_No" text, expiry_date date, "Prod_Date" date,
              "Item_Size" text, "Item_Color" text, "Item_Class" text, "Supplier" text, "Owner" text,
              origin_country text, "PPQ_Packing" text, ppq_qty numeric, "Currency" text, unit_cost numeric,
              carton_no text, line_remark text)
language sql stable as $$
  select a.line_no, a.item_no, p.description, a.uom, a.qty, a.grade, a.status, a.client_po_no, a.lot_no, a.batch_no,
         a.expiry_date, a.prod_date, a.item_size, a.item_color, a.item_class, a.supplier, a.owner, a.origin_country,
         a.ppq_packing, a.ppq_qty, a.currency, a.unit_cost, a.carton_no, a.line_remark
    from receipt_asn_line a
    left join product_master p on p.client = a.client and p.item_no = a.item_no
   where a.client = p_client and a.receipt_no = clean_key(p_receipt_no)
     and (select client_refusal(clean_key(p_client))) is null
     and (p_line_no is null or a.line_no = p_line_no)
   order by a.line_no
$$;

create or replace function receipt_asn_update(
  p_client text, p_receipt_no text, p_line_no numeric, p_po text, p_item text, p_uom text, p_qty numeric,
  p_currency text, p_price numeric, p_grade text, p_lot text, p_batch text, p_supplier text, p_owner text,
  p_expiry date, p_prod_date date, p_size text, p_color text, p_class text, p_origin_country text, p_packing text,
  p_pack_qty numeric, p_carton text, p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_item   text := clean_key(p_item);
  v_uom    text := clean_key(p_uom);
  v_po     text := clean_key(p_po);
  v_grade  text := coalesce(clean_key(p_grade), inbound_default_grade(p_client, p_item));
  v_r      receipt_master%rowtype;
  v_p      product_master%rowtype;
  v_line   integer;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer;
    return;
  end if;
  if quantity_refusal(p_client, p_item, p_qty, p_uom) is not null then
    return query select -1, quantity_refusal(p_client, p_item, p_qty, p_uom), ''::text, null::integer;
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select -1, 'Error! Receipt Number not found.'::text, coalesce(v_no, ''), null::integer;
    return;
  end if;
  if v_r.status <> 'ASN ENTRY' then
    return query select -1, 'Error! Receipt ASN has been released.'::text, v_r.status, null::integer;
    return;
  end if;
  select * into v_p from product_master p where p.client = p_client and p.item_no = v_item;
  if not found or upper(coalesce(v_p.status, '')) <> 'ACTIVE' then
    return query select -1, 'Invalid / Inactive Product ID.'::text, coalesce(v_item, ''), null::integer;
    return;
  end if;
  if v_uom is null or uom_factor(p_client, v_item, v_uom) is null then
    return query select -1, 'Error! Invalid UOM for item.'::text, coalesce(v_uom, ''), null::integer;
    return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select -1, 'Error! Quantity must be more than zero.'::text, ''::text, null::integer;
    return;
  end if;
  if p_expiry is not null and p_prod_date is not null and p_expiry < p_prod_date then
    return query select -1, 'Error! Expiry Date is before Production Date.'::text, ''::text, null::integer;
    return;
  end if;
  -- The country of origin typed on the line; the one the line holds passes.
  return query select r.*, p_line_no::integer from (select 1) one
    left join receipt_asn_line a on a.client = p_client and a.receipt_no = v_no and a.line_no = p_line_no,
    lateral refusal_row(parameter_code_refusal('Country of Origin', 'COUNTRY', p_origin_country, a.origin_country),
                        coalesce(clean_key(p_origin_country), '')) r;
  if found then
    return;
  end if;
  v_po := coalesce(v_po, clean_key(v_r.client_po_no));
  if v_po is not null and not exists (select 1 from purchase_order_line l join purchase_order o
                                         on o.client = l.client and o.po_no = l.po_no
                                       where l.client = p_client and l.po_no = v_po and l.item_no = v_item
                                         and o.status = 'WAITING') then
    return query select -1, 'Error! Item is not on a pending Purchase Order.'::text, v_po || ' / ' || v_item,
                        null::integer;
    return;
  end if;
  if p_line_no is not null then
    update receipt_asn_line a
       set client_po_no = v_po, item_no = v_item, uom = v_uom, qty = p_qty, currency = clean_key(p_currency),
           unit_cost = p_price, grade = v_grade, lot_no = clean_text(p_lot), batch_no = clean_text(p_batch),
           supplier = clean_key(p_supplier), owner = clean_key(p_owner), expiry_date = p_expiry,
           prod_date = p_prod_date, item_size = clean_text(p_size), item_color = clean_text(p_color),
           item_class = clean_text(p_class), origin_country = clean_key(p_origin_country), ppq_packing = clean_key(p_packing),
           ppq_qty = p_pack_qty, carton_no = clean_text(p_carton), line_remark = clean_text(p_remark),
           updated_by = v_user, updated_at = now()
     where a.client = p_client and a.receipt_no = v_no and a.line_no = p_line_no;
    if not found then
      return query select -1, 'Error! ASN line not found.'::text, p_line_no::text, null::integer;
      return;
    end if;
    return query select 0, ''::text, ''::text, p_line_no::integer;
    return;
  end if;
  select coalesce(max(a.line_no), 0) + 1 into v_line from receipt_asn_line a
   where a.client = p_client and a.receipt_no = v_no;
  insert into receipt_asn_line (client, receipt_no, line_no, client_po_no, item_no, uom, qty, currency, unit_cost, grade,
                                lot_no, batch_no, supplier, owner, expiry_date, prod_date, item_size, item_color,
                                item_class, origin_country, ppq_packing, ppq_qty, carton_no, line_remark, created_by)
  values (p_client, v_no, v_line, v_po, v_item, v_uom, p_qty, clean_key(p_currency), p_price, v_grade,
          clean_text(p_lot), clean_text(p_batch), clean_key(p_supplier), clean_key(p_owner), p_expiry, p_prod_date,
          clean_text(p_size), clean_text(p_color), clean_text(p_class), clean_key(p_origin_country), clean_key(p_packing),
          p_pack_qty, clean_text(p_carton), clean_text(p_remark), v_user);
  update receipt_master r set asn_flag = 'Y', updated_by = v_user, updated_at = now()
   where r.client = p_client and r.receipt_no = v_no and r.asn_flag <> 'Y';
  return query select 0, ''::text, ''::text, v_line;
end $$;

create or replace function receipt_asn_line_delete(p_client text, p_receipt_no text, p_line_no numeric,
                                                   p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if p_line_no is null then
    return query select * from status_row(-1, 'Please select line to delete.');
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, ''));
    return;
  end if;
  if v_r.status <> 'ASN ENTRY' then
    return query select * from status_row(-1, 'Error! Receipt ASN has been released.', v_r.status);
    return;
  end if;
  delete from receipt_asn_line a where a.client = p_client and a.receipt_no = v_no and a.line_no = p_line_no;
  if not found then
    return query select * from status_row(-1, 'Error! ASN line not found.', p_line_no::text);
    return;
  end if;
  return query select * from status_row(0, 'ASN line deleted.', p_line_no::text);
end $$;

-- Hands a notice with lines to the warehouse: "ASN ENTRY" becomes "DATA ENTRY".
create or replace function receipt_asn_release(p_client text, p_receipt_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := clean_key(p_receipt_no);
  v_r      receipt_master%rowtype;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text;
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select -1, 'Error! Receipt Number not found.'::text, coalesce(v_no, ''), null::text;
    return;
  end if;
  if v_r.status <> 'ASN ENTRY' then
    return query select -1, 'Error! Receipt is not in ASN ENTRY.'::text, v_r.status, v_r.status;
    return;
  end if;
  if not exists (select 1 from receipt_asn_line a where a.client = p_client and a.receipt_no = v_no) then
    return query select -1, 'Error! There is no ASN line to release.'::text, v_no, v_r.status;
    return;
  end if;
  update receipt_master r set status = 'DATA ENTRY', asn_flag = 'Y', updated_by = v_user, updated_at = now()
   where r.client = p_client and r.receipt_no = v_no;
  update receipt_asn_line a set status = 'RELEASED', updated_by = v_user, updated_at = now()
   where a.client = p_client and a.receipt_no = v_no;
  return query select 0, 'ASN released to warehouse for check in.'::text, v_no, 'DATA ENTRY'::text;
end $$;
