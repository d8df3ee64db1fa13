-- Receipt lines: read, save by pallet or by item (a quantity by item is split
-- into full pallets), delete, the lines grid, and the reads of the line entry.

-- The lines of a receipt: one line by its number, or the lines on one pallet
-- (the pallet as the screens show it, without its suffix). The status
-- argument is what the screens hold of the receipt; it filters nothing.
drop function if exists get_receipt_detail(text, text, text, numeric);
drop function if exists get_receipt_detail(text, text, text, numeric, text);
create function get_receipt_detail(p_client text, p_receipt_no text, p_key text default null,
                                   p_line_no numeric default null, p_pallet text default null)
returns table("Line_No" integer, "Item_No" text, pallet_no text, "Input_UOM" text, "Input_Qty" numeric, "Grade" text,
              "Lot_No" text, "Batch_No" text, "Supplier" text, "Owner" text, expiry_date date, "Prod_Date" date,
              "Item_Size" text, "Item_Color" text, "Item_Class" text, origin_country text, "PPQ_Packing" text,
              ppq_qty numeric, "Width" numeric, "Depth" numeric, "Height" numeric, weight numeric, "Currency" text,
              unit_cost numeric, "Status" text, "Location" text, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
              custom_lot text, catch_weight numeric, line_remark text, client_po_no text, "UOM" text, "Qty" numeric,
              "Description" text)
language sql stable as $$
  select d.line_no, d.item_no, pallet_shown(d.pallet_no), d.input_uom, d.input_qty, d.grade, d.lot_no, d.batch_no, d.supplier,
         d.owner, d.expiry_date, d.prod_date, d.item_size, d.item_color, d.item_class, d.origin_country,
         d.ppq_packing, d.ppq_qty, d.width, d.depth, d.height, d.weight, d.currency, d.unit_cost, d.status,
         d.location, d.udf1, d.udf2, d.udf3, d.udf4, d.udf5, d.custom_lot, d.catch_weight, d.line_remark,
         d.client_po_no, d.input_uom, d.input_qty, p.description
  from receipt_detail d
  left join product_master p on p.client = d.client and p.item_no = d.item_no
  where d.client = p_client and d.receipt_no = upper(trim(p_receipt_no))
    and (select client_refusal(clean_key(p_client))) is null
    and (p_line_no is null or d.line_no = p_line_no)
    and (clean_key(p_pallet) is null or d.pallet_no = pallet_stored(p_pallet))
  order by d.line_no
$$;

-- The lines grid ("RCD2"): line number first, pallets shown without suffix.
-- The client is checked once; the lines are read by a query kept for the
-- session (a sql function plans its query again on every call).
create or replace function gridbox_receipt_detail_get(p_grid_key text, p_client text, p_receipt_no text,
                                                      p_line_no numeric default null)
returns table(line_no integer, pallet text, item_no text, description text, uom text, qty numeric, grade text,
              lot_no text, batch_no text, expiry_date text, location text, status text, client_po_no text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_no text := upper(trim(p_receipt_no));
begin
  if client_refusal(p_client) is not null then
    return;
  end if;
  if p_line_no is null then
    return query
    select d.line_no, pallet_shown(d.pallet_no), d.item_no, p.description, d.input_uom, d.input_qty, d.grade, d.lot_no,
           d.batch_no, to_char(d.expiry_date, 'YYYY-MM-DD'), d.location, d.status, d.client_po_no
      from receipt_detail d
      left join product_master p on p.client = d.client and p.item_no = d.item_no
     where d.client = p_client and d.receipt_no = v_no
     order by d.line_no;
    return;
  end if;
  return query
  select d.line_no, pallet_shown(d.pallet_no), d.item_no, p.description, d.input_uom, d.input_qty, d.grade, d.lot_no,
         d.batch_no, to_char(d.expiry_date, 'YYYY-MM-DD'), d.location, d.status, d.client_po_no
    from receipt_detail d
    left join product_master p on p.client = d.client and p.item_no = d.item_no
   where d.client = p_client and d.receipt_no = v_no and d.line_no = p_line_no
   order by d.line_no;
end $$;

-- The scans of a line still waiting to be posted (pallet shown without its
-- suffix), oldest first; posted and aborted scans are not listed.
drop function if exists receipt_scan_get(text, text, text, text);
create function receipt_scan_get(p_client text, p_receipt_no text, p_pallet text default null,
                                 p_line_no text default null)
returns table(scan_id bigint, barcode_no text, "Item_No" text, "Qty" numeric, "Grade" text, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Batch_No" text, "Status" text)
language sql stable as $$
  select s.scan_id, s.barcode, s.item_no, s.qty, s.grade, s.item_size, s.item_color, s.item_class, s.batch_no,
         s.status
  from receipt_scan s
  where s.client = p_client and s.receipt_no = upper(trim(p_receipt_no)) and s.status = 'SCANNED'
    and (select client_refusal(clean_key(p_client))) is null
    and (coalesce(trim(p_line_no), '') = '' or s.line_no::text = trim(p_line_no))
    and (clean_key(p_pallet) is null or s.pallet_no = pallet_stored(p_pallet))
  order by s.scan_id
$$;

-- How many lowest units fill one unit of the packing (a pallet), and the lowest unit.
create or replace function get_packing_qty(p_client text, p_item text, p_packing text default 'PALLET')
returns table(luom_equivalent numeric, lowest_uom text)
language plpgsql stable as $$
begin
  if client_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query
  select f.factor, inbound_lowest_uom(p_client, p_item)
    from pickers_uom_factor(p_client, p_item) f
   where f.packing = upper(trim(p_packing));
end $$;

create or replace function product_shelf_life_get(p_client text, p_item text)
returns table(shelf_life numeric)
language sql stable as $$
  select coalesce(p.shelf_life, 0) from product_master p where p.client = p_client and p.item_no = p_item
    and (select client_refusal(clean_key(p_client))) is null
$$;

-- The grade the receipt's advance notice gives the item.
create or replace function receipt_asn_item_get(p_client text, p_receipt_no text, p_item text)
returns table("Grade" text)
language sql stable as $$
  select a.grade from receipt_asn_line a
  where a.client = p_client and a.receipt_no = clean_key(p_receipt_no) and a.item_no = clean_key(p_item)
    and (select client_refusal(clean_key(p_client))) is null
  order by a.line_no limit 1
$$;

-- A receipt that came with an advance notice receives only the items the
-- notice brings; a receipt without one receives any item.
create or replace function item_validate_asn(p_client text, p_receipt_no text, p_item text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  with c as (select client_refusal(clean_key(p_client)) as refusal)
  select * from refusal_row((select c.refusal from c))
  union all
  select case when not n.has_notice or n.item_on_notice then 0 else -1 end,
         case when not n.has_notice or n.item_on_notice then ''
              else 'Error! Item is not in the receipt ASN.' end,
         coalesce(clean_key(p_item), '')
  from (select exists (select 1 from receipt_asn_line a where a.client = p_client
                        and a.receipt_no = clean_key(p_receipt_no)) as has_notice,
               exists (select 1 from receipt_asn_line a where a.client = p_client
                        and a.receipt_no = clean_key(p_receipt_no) and a.item_no = clean_key(p_item)) as item_on_notice) n
   where (select c.refusal from c) is null
$$;

-- The save of one line, shared by the pallet and the item saves. Checks the
-- receipt, line, item, unit, grade, quantity, pallet and location; answers
-- -200 for what the clerk must confirm while p_confirm is 'Y'. By item, a new
-- line whose quantity fills more than one pallet is split into full pallets:
-- the first on the given pallet, the rest on pallets drawn now.
create or replace function inbound_save_line(
  p_by_item boolean, p_client text, p_receipt_no text, p_line_no numeric, p_po text, p_pallet text,
  p_location text, p_item text, p_uom text, p_qty numeric, p_grade text, p_lot text, p_batch text,
  p_supplier text, p_owner text, p_expiry date, p_prod_date date, p_size text, p_color text,
  p_class text, p_country text, p_ppq_packing text, p_ppq_qty numeric, p_width numeric, p_depth numeric,
  p_height numeric, p_weight numeric, p_currency text, p_unit_cost numeric, p_user_defined text, p_udf1 text,
  p_udf2 text, p_udf3 text, p_udf4 text, p_udf5 text, p_custom_lot text, p_catch_weight numeric,
  p_remark text, p_confirm text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql volatile as $$
#variable_conflict use_column
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := upper(trim(coalesce(p_receipt_no, '')));
  v_item    text := upper(trim(coalesce(p_item, '')));
  v_uom     text := upper(trim(coalesce(p_uom, '')));
  v_grade   text := coalesce(nullif(upper(trim(p_grade)), ''), inbound_default_grade(p_client, p_item));
  v_pallet  text := pallet_id(p_pallet);
  v_loc     text := nullif(upper(trim(coalesce(p_location, ''))), '');
  v_po      text := nullif(upper(trim(coalesce(p_po, ''))), '');
  v_confirm boolean := upper(trim(coalesce(p_confirm, 'Y'))) <> 'N';
  v_r       receipt_master%rowtype;
  v_d       receipt_detail%rowtype;
  v_p       product_master%rowtype;
  v_factor  numeric;
  v_low     numeric;
  v_pal_qty numeric;
  v_left    numeric;
  v_part    numeric;
  v_lowuom  text;
  v_line    integer;
  v_first   integer;
  v_outst   numeric;
  v_count   integer := 0;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::integer;
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select -1, 'Error! Receipt Number not found.'::text, v_no, null::integer;
    return;
  end if;
  if v_r.status not in ('DATA ENTRY', 'WAITING') then
    return query select -1, 'Error! Receipt is not open for data entry.'::text, v_r.status, null::integer;
    return;
  end if;
  if p_line_no is not null then
    select * into v_d from receipt_detail d
     where d.client = p_client and d.receipt_no = v_no and d.line_no = p_line_no for update;
    if not found then
      return query select -1, 'Error! Receipt line not found.'::text, p_line_no::text, null::integer;
      return;
    end if;
    if v_d.status <> 'WAITING' then
      return query select -1, 'Error! Receipt line has been checked in.'::text, v_d.status, p_line_no::integer;
      return;
    end if;
  end if;
  select * into v_p from product_master p where p.client = p_client and p.item_no = v_item;
  if not found or upper(v_p.status) = 'INACTIVE' then
    return query select -1, 'Error! Item Code invalid / inactive.'::text, v_item, null::integer;
    return;
  end if;
  -- A line without a grade takes the item's own, as its orders do.
  v_grade := coalesce(v_grade, nullif(upper(trim(v_p.default_grade)), ''), '01');
  v_factor := uom_factor(p_client, v_item, v_uom);
  if v_factor is null then
    return query select -1, 'Error! Invalid UOM for item.'::text, v_uom, null::integer;
    return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select -1, 'Error! Quantity must be more than zero.'::text, ''::text, null::integer;
    return;
  end if;
  if quantity_refusal(p_client, v_item, p_qty, v_uom) is not null then
    return query select -1, quantity_refusal(p_client, v_item, p_qty, v_uom), v_uom, null::integer;
    return;
  end if;
  -- "01" stays accepted for stock released from a QA hold.
  if v_grade <> '01' and exists (select 1 from parameter g where g.param_group = 'GRADE')
     and not exists (select 1 from parameter g where g.param_group = 'GRADE' and g.param_code = v_grade) then
    return query select -1, 'Error! Invalid grade.'::text, v_grade, null::integer;
    return;
  end if;
  if v_pallet is null then
    return query select -1, 'Error! Please specify pallet number.'::text, ''::text, null::integer;
    return;
  end if;
  if pallet_label_refusal(v_pallet) is not null then
    return query select -1, pallet_label_refusal(v_pallet), pallet_shown(v_pallet), null::integer;
    return;
  end if;
  if exists (select 1 from stock s where s.pallet_no = v_pallet and s.qty > 0) then
    return query select -1, 'Error! Pallet is already in stock.'::text, pallet_shown(v_pallet), null::integer;
    return;
  end if;
  if exists (select 1 from receipt_detail d where d.pallet_no = v_pallet and d.status = 'WAITING'
              and (d.client <> p_client or d.receipt_no <> v_no)) then
    return query select -1, 'Error! Pallet is used by another receipt.'::text, pallet_shown(v_pallet), null::integer;
    return;
  end if;
  if v_loc is not null and (inbound_location_refusal(v_r.warehouse, v_loc) is not null) then
    return query select -1, inbound_location_refusal(v_r.warehouse, v_loc), ''::text, null::integer;
    return;
  end if;
  if v_p.lot_no in ('Y', '1') and coalesce(trim(p_lot), '') = '' then
    return query select -1, 'Error! Lot Number is required for item.'::text, v_item, null::integer;
    return;
  end if;
  if v_p.batch_no in ('Y', '1') and coalesce(trim(p_batch), '') = '' then
    return query select -1, 'Error! Batch Number is required for item.'::text, v_item, null::integer;
    return;
  end if;
  if v_p.expiry_dt in ('Y', '1') and p_expiry is null then
    return query select -1, 'Error! Expiry Date is required for item.'::text, v_item, null::integer;
    return;
  end if;
  if p_expiry is not null and p_prod_date is not null and p_expiry < p_prod_date then
    return query select -1, 'Error! Expiry Date is before Production Date.'::text, ''::text, null::integer;
    return;
  end if;
  if parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_d.origin_country) is not null then
    return query select -1, parameter_code_refusal('Country of Origin', 'COUNTRY', p_country, v_d.origin_country),
                        coalesce(clean_key(p_country), ''), p_line_no::integer;
    return;
  end if;
  v_po := coalesce(v_po, v_r.client_po_no);
  if v_po is not null then
    if not exists (select 1 from purchase_order o where o.client = p_client and o.po_no = v_po and o.status = 'WAITING') then
      return query select -1, 'Error! Purchase Order is not pending.'::text, v_po, null::integer;
      return;
    end if;
    if not exists (select 1 from purchase_order_line l where l.client = p_client and l.po_no = v_po and l.item_no = v_item) then
      return query select -1, 'Error! Item is not on the Purchase Order.'::text, v_po || ' / ' || v_item, null::integer;
      return;
    end if;
  end if;

  v_low := p_qty * v_factor;
  if v_confirm then
    if p_expiry is not null and p_expiry < current_date then
      return query select -200, 'Expiry Date has passed.'::text, 'Receive the item all the same?'::text, null::integer;
      return;
    end if;
    if v_po is not null then
      select coalesce(sum((coalesce(po_line_ordered(l), l.qty_ordered) - l.qty_received)
                          * coalesce(uom_factor(p_client, v_item, l.uom), 1)), 0)
             - coalesce((select sum(d.qty) from receipt_detail d
                           join receipt_master x on x.client = d.client and x.receipt_no = d.receipt_no
                          where d.client = p_client and d.status = 'WAITING' and d.item_no = v_item
                            -- a line is under the PO it names, or else under its own receipt's PO
                            and coalesce(d.client_po_no, x.client_po_no) = v_po
                            and not (d.receipt_no = v_no and d.line_no is not distinct from p_line_no::integer)
                            and x.status in ('DATA ENTRY', 'WAITING')), 0)
        into v_outst
        from purchase_order_line l where l.client = p_client and l.po_no = v_po and l.item_no = v_item;
      if v_low > v_outst then
        return query select -200, 'Quantity is more than the Purchase Order balance.'::text,
                            format('Balance %s, receiving %s. Continue?', v_outst, v_low), null::integer;
        return;
      end if;
    end if;
  end if;

  v_lowuom := inbound_lowest_uom(p_client, v_item);
  select f.factor into v_pal_qty from pickers_uom_factor(p_client, v_item) f where f.packing = 'PALLET';
  select coalesce(max(d.line_no), 0) into v_line from receipt_detail d where d.client = p_client and d.receipt_no = v_no;

  if p_line_no is not null then
    update receipt_detail d
       set client_po_no = nullif(upper(trim(p_po)), ''), pallet_no = v_pallet, location = v_loc, item_no = v_item,
           input_uom = v_uom, input_qty = p_qty, qty = v_low, grade = v_grade, lot_no = nullif(trim(p_lot), ''),
           batch_no = nullif(trim(p_batch), ''), supplier = nullif(upper(trim(p_supplier)), ''),
           owner = nullif(upper(trim(p_owner)), ''), expiry_date = p_expiry, prod_date = p_prod_date,
           item_size = nullif(trim(p_size), ''), item_color = nullif(trim(p_color), ''),
           item_class = nullif(trim(p_class), ''), origin_country = clean_key(p_country),
           ppq_packing = nullif(trim(p_ppq_packing), ''), ppq_qty = p_ppq_qty, width = p_width, depth = p_depth,
           height = p_height, weight = p_weight, currency = nullif(trim(p_currency), ''), unit_cost = p_unit_cost,
           user_defined = nullif(trim(p_user_defined), ''), udf1 = nullif(trim(p_udf1), ''),
           udf2 = nullif(trim(p_udf2), ''), udf3 = nullif(trim(p_udf3), ''), udf4 = nullif(trim(p_udf4), ''),
           udf5 = nullif(trim(p_udf5), ''), status = 'WAITING', custom_lot = nullif(trim(p_custom_lot), ''),
           catch_weight = p_catch_weight, line_remark = nullif(trim(p_remark), ''), updated_by = v_user,
           updated_at = now()
     where d.client = p_client and d.receipt_no = v_no and d.line_no = p_line_no;
    return query select 0, ''::text, ''::text, p_line_no::integer;
    return;
  end if;

  v_left := v_low;
  loop
    if p_by_item and coalesce(v_pal_qty, 0) >= 1 and v_left > v_pal_qty then
      v_part := v_pal_qty;
    else
      v_part := v_left;
    end if;
    if v_count > 0 then
      v_pallet := inbound_next_pallet(p_client, v_r.customer);
      if v_pallet is null then
        raise exception 'Error! No pallet number could be drawn for client %.', p_client;
      end if;
    end if;
    v_line := v_line + 1;
    v_count := v_count + 1;
    v_first := coalesce(v_first, v_line);
    insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, location, item_no, input_uom,
                                input_qty, qty, grade, lot_no, batch_no, supplier, owner, expiry_date, prod_date,
                                item_size, item_color, item_class, origin_country, ppq_packing, ppq_qty, width,
                                depth, height, weight, currency, unit_cost, user_defined, udf1, udf2, udf3, udf4,
                                udf5, status, custom_lot, catch_weight, line_remark, created_by)
    values (p_client, v_no, v_line, nullif(upper(trim(p_po)), ''), v_pallet, v_loc, v_item,
            case when v_part = v_low then v_uom else v_lowuom end,
            case when v_part = v_low then p_qty else v_part end, v_part, v_grade,
            nullif(trim(p_lot), ''), nullif(trim(p_batch), ''), nullif(upper(trim(p_supplier)), ''),
            nullif(upper(trim(p_owner)), ''), p_expiry, p_prod_date, nullif(trim(p_size), ''),
            nullif(trim(p_color), ''), nullif(trim(p_class), ''), clean_key(p_country),
            nullif(trim(p_ppq_packing), ''), p_ppq_qty, p_width, p_depth, p_height, p_weight,
            nullif(trim(p_currency), ''), p_unit_cost, nullif(trim(p_user_defined), ''), nullif(trim(p_udf1), ''),
            nullif(trim(p_udf2), ''), nullif(trim(p_udf3), ''), nullif(trim(p_udf4), ''), nullif(trim(p_udf5), ''),
            'WAITING', nullif(trim(p_custom_lot), ''), p_catch_weight, nullif(trim(p_remark), ''), v_user);
    v_left := v_left - v_part;
    exit when v_left <= 0;
  end loop;
  return query select 0, case when v_count > 1 then count_text(v_count, 'pallet') || ' received.' else '' end,
                      ''::text, v_first;
end $$;

create or replace function update_receipt_detail_udf(
  p_client text, p_receipt_no text, p_line_no numeric, p_po text, p_pallet text, p_location text, p_item text,
  p_uom text, p_qty numeric, p_grade text, p_lot text, p_batch text, p_supplier text, p_owner text,
  p_expiry date, p_prod_date date, p_receipt_date date, p_size text, p_color text, p_class text,
  p_country text, p_ppq_packing text, p_ppq_qty numeric, p_width numeric, p_depth numeric, p_height numeric,
  p_weight numeric, p_currency text, p_unit_cost numeric, p_user_defined text, p_udf1 text, p_udf2 text,
  p_udf3 text, p_udf4 text, p_udf5 text, p_status text, p_user_id text, p_custom_lot text,
  p_catch_weight numeric, p_remark text, p_flag text default 'Y', p_confirm text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  return query select * from inbound_save_line(false, p_client, p_receipt_no, p_line_no, p_po, p_pallet, p_location,
    p_item, p_uom, p_qty, p_grade, p_lot, p_batch, p_supplier, p_owner, p_expiry, p_prod_date, p_size, p_color,
    p_class, p_country, p_ppq_packing, p_ppq_qty, p_width, p_depth, p_height, p_weight, p_currency, p_unit_cost,
    p_user_defined, p_udf1, p_udf2, p_udf3, p_udf4, p_udf5, p_custom_lot, p_catch_weight, p_remark, p_confirm);
exception when others then
  return query select -1, sqlerrm::text, ''::text, null::integer;
end $$;

create or replace function receipt_item_udf(
  p_client text, p_receipt_no text, p_line_no numeric, p_po text, p_pallet text, p_location text, p_item text,
  p_uom text, p_qty numeric, p_grade text, p_lot text, p_batch text, p_supplier text, p_owner text,
  p_expiry date, p_prod_date date, p_receipt_date date, p_size text, p_color text, p_class text,
  p_country text, p_ppq_packing text, p_ppq_qty numeric, p_width numeric, p_depth numeric, p_height numeric,
  p_weight numeric, p_currency text, p_unit_cost numeric, p_user_defined text, p_udf1 text, p_udf2 text,
  p_udf3 text, p_udf4 text, p_udf5 text, p_status text, p_user_id text, p_custom_lot text,
  p_catch_weight numeric, p_remark text, p_flag text default 'Y', p_confirm text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  return query select * from inbound_save_line(true, p_client, p_receipt_no, p_line_no, p_po, p_pallet, p_location,
    p_item, p_uom, p_qty, p_grade, p_lot, p_batch, p_supplier, p_owner, p_expiry, p_prod_date, p_size, p_color,
    p_class, p_country, p_ppq_packing, p_ppq_qty, p_width, p_depth, p_height, p_weight, p_currency, p_unit_cost,
    p_user_defined, p_udf1, p_udf2, p_udf3, p_udf4, p_udf5, p_custom_lot, p_catch_weight, p_remark, p_confirm);
exception when others then
  return query select -1, sqlerrm::text, ''::text, null::integer;
end $$;

create or replace function delete_receipt_line(p_client text, p_receipt_no text, p_line_no numeric,
                                               p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := upper(trim(coalesce(p_receipt_no, '')));
  v_r      receipt_master%rowtype;
  v_d      receipt_detail%rowtype;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if p_line_no is null then
    return query select -1, 'Error! Please select the line to delete.'::text, ''::text;
    return;
  end if;
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if not found then
    return query select -1, 'Error! Receipt Number not found.'::text, v_no;
    return;
  end if;
  select * into v_d from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.line_no = p_line_no;
  if not found then
    return query select -1, 'Error! Receipt line not found.'::text, p_line_no::text;
    return;
  end if;
  if v_d.status <> 'WAITING' or v_r.status not in ('DATA ENTRY', 'WAITING') then
    return query select -1, 'Error! Receipt line has been checked in and cannot be deleted.'::text, v_d.status;
    return;
  end if;
  delete from receipt_scan s where s.client = p_client and s.receipt_no = v_no and s.line_no = p_line_no;
  delete from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.line_no = p_line_no;
  return query select 0, 'Receipt line deleted.'::text, ''::text;
end $$;

-- Moves the receipt's waiting lines on a pallet (shown without suffix) to another location.
create or replace function pallet_location_change_update(p_client text, p_receipt_no text, p_warehouse text,
                                                         p_pallet text, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user   text := acting_user();
  v_refuse text := client_refusal(p_client);
  v_no     text := upper(trim(coalesce(p_receipt_no, '')));
  v_pallet text := pallet_stored(p_pallet);
  v_loc    text := upper(trim(coalesce(p_location, '')));
  v_count  integer;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if v_pallet is null then
    return query select -1, 'Error! Please specify pallet number.'::text, ''::text;
    return;
  end if;
  if inbound_location_refusal(p_warehouse, v_loc) is not null then
    return query select -1, inbound_location_refusal(p_warehouse, v_loc), ''::text;
    return;
  end if;
  perform 1 from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
  if exists (select 1 from stock s where s.pallet_no = v_pallet and s.qty > 0) then
    return query select -1, 'Error! Pallet is in stock; relocate it with a pallet move.'::text, pallet_shown(v_pallet);
    return;
  end if;
  update receipt_detail d set location = v_loc, updated_by = v_user, updated_at = now()
   where d.client = p_client and d.receipt_no = v_no and d.pallet_no = v_pallet and d.status = 'WAITING';
  get diagnostics v_count = row_count;
  if v_count = 0 then
    return query select -1, 'Error! No waiting line of the receipt is on the pallet.'::text, pallet_shown(v_pallet);
    return;
  end if;
  return query select 0, format('Pallet moved to location %s.', v_loc), ''::text;
end $$;
