-- The scan store of the receipt scanning dialog: each scan of a receipt
-- pallet is resolved to an item and a signed quantity in the item's lowest
-- unit, kept until the pallet's scans are posted into receipt lines (all or
-- nothing) or aborted. Cartons group scans; a carton used on another receipt
-- or pallet is refused. Every change locks the receipt's row first.

-- The stored pallet ID of a pallet number as the screens show it (taken as
-- typed; pallet_label_refusal says when it reads as another pallet's label).
create or replace function scan_pallet_id(p_pallet text)
returns text
language sql stable as $$
  select pallet_id(pallet_stored(p_pallet))
$$;

-- Where else a carton is used (another receipt, or another pallet of this
-- receipt); null when nowhere.
create or replace function scan_carton_elsewhere(p_client text, p_carton text, p_receipt text, p_pallet text)
returns text
language sql stable as $$
  -- (the receipt and pallet named only in a warehouse the group may work in:
  -- a carton number is the client's in every warehouse, so one in use in
  -- another is still refused, without naming where)
  select case when exists (select 1 from receipt_master r
                            where r.client = s.client and r.receipt_no = s.receipt_no
                              and coalesce(trim(r.warehouse), '') <> ''
                              and r.warehouse not in (select aw from acting_warehouses() aw))
              then 'a receipt of another warehouse'
              else 'receipt ' || s.receipt_no || ', pallet ' || pallet_shown(coalesce(s.pallet_no, ' ')) end
  from receipt_scan s
  where s.client = p_client and s.carton_no = p_carton
    and (s.receipt_no <> p_receipt or s.pallet_no is distinct from p_pallet)
  limit 1
$$;

-- The receipt locked for scanning, with the refusal when it may not be scanned into.
create or replace function scan_receipt_lock(p_client text, p_receipt text, out r receipt_master, out refusal text)
language plpgsql as $$
begin
  refusal := client_refusal(p_client, 'mnuIncoming');
  if refusal is not null then
    return;
  end if;
  select * into r from receipt_master x where x.client = p_client and x.receipt_no = p_receipt for update;
  if not found then
    refusal := 'Receipt Header must be specified.';
  elsif r.status <> 'DATA ENTRY' then
    refusal := 'Error! Receipt is not in data entry (' || r.status || ').';
  end if;
end $$;

-- The pallets of a receipt that hold scans not yet posted (shown without suffix).
-- The receipt screen's pallet look-up sends the receipt as a search text ("%" appended).
create or replace function receipt_scan_pallet_get(p_client text, p_receipt_no text)
returns table(pallet_no text, scans bigint)
language sql stable as $$
  select pallet_shown(s.pallet_no), count(*) from receipt_scan s
  where s.client = clean_key(p_client) and s.receipt_no = clean_key(rtrim(p_receipt_no, '%')) and s.status = 'SCANNED'
    and (select client_refusal(clean_key(p_client))) is null
    and s.pallet_no is not null
  group by s.pallet_no
  order by 1
$$;

-- Another user whose scans of a receipt pallet are not yet posted; null when none.
create or replace function scan_other_owner(p_client text, p_receipt text, p_pallet text)
returns text
language sql stable as $$
  select s.created_by from receipt_scan s
   where s.client = p_client and s.receipt_no = p_receipt and s.pallet_no is not distinct from p_pallet
     and s.status = 'SCANNED' and s.created_by is distinct from acting_user()
   limit 1
$$;

-- Records one scan. The barcode is an item code (one lowest unit) or a
-- product barcode (its carton quantity and attributes); a qualified record
-- brings its own quantity, lot and batch. The sign "-" takes the quantity off.
create or replace function receipt_scan_insert(
  p_user_id text, p_client text, p_receipt_no text, p_pallet text, p_line_no text, p_carton text, p_barcode text,
  p_sign text, p_grade text, p_lot text default null, p_batch text default null, p_qty numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, barcode_no text, "Item_No" text, "Qty" numeric,
              "Grade" text, "Item_Size" text, "Item_Color" text, "Item_Class" text, "Batch_No" text, "Lot_No" text,
              "Status" text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_pallet text := scan_pallet_id(p_pallet);
  v_carton text := clean_key(p_carton);
  v_code text := clean_key(p_barcode);
  v_elsewhere text;
  v_line integer;
  v_line_item text;
  v_item text;
  v_qty numeric;
  v_size text;
  v_color text;
  v_class text;
  v_grade text;
  b product_barcode;
  l record;
  s receipt_scan;
begin
  select x.r, x.refusal into l from scan_receipt_lock(v_client, v_receipt) x;
  if l.refusal is not null then
    return query select -1, l.refusal, ''::text, v_code, null::text, null::numeric, null::text, null::text,
                        null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  l.refusal := open_work_refusal(scan_other_owner(v_client, v_receipt, v_pallet),
                                 'The scan of pallet ' || coalesce(pallet_shown(v_pallet), ''));
  if l.refusal is not null then
    return query select -1, l.refusal, ''::text, v_code, null::text, null::numeric, null::text, null::text,
                        null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  if v_pallet is null then
    return query select -1, 'Please specify pallet number that is being check in.'::text, ''::text, v_code, null::text,
                        null::numeric, null::text, null::text, null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  if pallet_label_refusal(v_pallet) is not null then
    return query select -1, pallet_label_refusal(v_pallet), pallet_shown(v_pallet), v_code, null::text,
                        null::numeric, null::text, null::text, null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  if v_carton is not null then
    v_elsewhere := scan_carton_elsewhere(v_client, v_carton, v_receipt, v_pallet);
    if v_elsewhere is not null then
      return query select -1, 'Error! Carton ' || v_carton || ' is already used.', 'On ' || v_elsewhere, v_code,
                          null::text, null::numeric, null::text, null::text, null::text, null::text, null::text,
                          null::text, null::text;
      return;
    end if;
  end if;
  if v_code is null then
    return query select -1, 'Invalid barcode reading.'::text, 'Please rescan/check barcode.'::text, v_code, null::text,
                        null::numeric, null::text, null::text, null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  select p.item_no into v_item from product_master p where p.client = v_client and p.item_no = v_code;
  if found then
    v_qty := 1;
  else
    select * into b from product_barcode x where x.client = v_client and x.barcode = v_code and x.status = 'ACTIVE';
    if not found then
      return query select -1, 'Error! Unknown barcode.'::text, v_code, v_code, null::text, null::numeric, null::text,
                          null::text, null::text, null::text, null::text, null::text, null::text;
      return;
    end if;
    v_item := b.item_no;
    v_qty := b.unit_equivalent;
    v_size := b.item_size; v_color := b.item_color; v_class := b.item_class;
    v_grade := b.ctn_grade;
  end if;
  if p_qty is not null then
    v_qty := p_qty;
  elsif p_lot is not null or p_batch is not null then
    null;
  end if;
  if coalesce(v_qty, 0) <= 0 then
    return query select -1, 'Error! Invalid scanned quantity.'::text, coalesce(p_qty::text, 'no quantity'), v_code,
                        v_item, null::numeric, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text;
    return;
  end if;
  if quantity_refusal(p_client, v_item, v_qty, null) is not null then
    return query select -1, quantity_refusal(p_client, v_item, v_qty, null), ''::text, v_code, v_item, null::numeric, null::text, null::text, null::text, null::text, null::text, null::text, null::text;
    return;
  end if;
  if clean_text(p_line_no) is not null then
    if trim(p_line_no) !~ '^[0-9]{1,9}$' then
      return query select -1, 'Invalid Line Number!'::text, trim(p_line_no), v_code, v_item, null::numeric, null::text,
                          null::text, null::text, null::text, null::text, null::text, null::text;
      return;
    end if;
    v_line := trim(p_line_no)::integer;
    select d.item_no into v_line_item from receipt_detail d
     where d.client = v_client and d.receipt_no = v_receipt and d.line_no = v_line;
    if v_line_item is not null and v_line_item <> v_item then
      return query select -1, 'Error! Item ' || v_item || ' is not the item of line ' || v_line || '.', v_line_item,
                          v_code, v_item, null::numeric, null::text, null::text, null::text, null::text, null::text,
                          null::text, null::text;
      return;
    end if;
  end if;
  insert into receipt_scan (client, receipt_no, pallet_no, line_no, barcode, qty, item_no, uom, grade, item_size,
                            item_color, item_class, batch_no, lot_no, carton_no, sign, status, created_by)
  values (v_client, v_receipt, v_pallet, v_line, v_code,
          case when trim(coalesce(p_sign, '+')) = '-' then -v_qty else v_qty end, v_item,
          inbound_lowest_uom(v_client, v_item), coalesce(v_grade, clean_key(p_grade), inbound_default_grade(v_client, v_item)), v_size, v_color, v_class,
          clean_key(p_batch), clean_key(p_lot), v_carton, case when trim(coalesce(p_sign, '+')) = '-' then '-' else '+' end,
          'SCANNED', v_user)
  returning * into s;
  return query select 0, ''::text, ''::text, s.barcode, s.item_no, s.qty, s.grade, s.item_size, s.item_color,
                      s.item_class, s.batch_no, s.lot_no, s.status;
end $$;

-- Posts a pallet's scans into receipt lines: one line per item and set of
-- attributes with the net quantity in the lowest unit, at the putaway
-- location when one is given. All or nothing: a net quantity of zero or
-- less, or a location the receipt's warehouse cannot use, refuses the post.
create or replace function receipt_scan_post(p_user_id text, p_client text, p_receipt_no text, p_pallet text,
                                             p_line_no text default null, p_location text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_pallet text := scan_pallet_id(p_pallet);
  v_location text := clean_key(p_location);
  v_bad record;
  v_line integer;
  v_count integer;
  v_scans integer;
  l record;
begin
  select x.r, x.refusal into l from scan_receipt_lock(v_client, v_receipt) x;
  if l.refusal is not null then
    return query select * from status_row(-1, l.refusal); return;
  end if;
  return query select * from refusal_row(open_work_refusal(scan_other_owner(v_client, v_receipt, v_pallet),
                                                           'The scan of pallet ' || coalesce(pallet_shown(v_pallet), '')));
  if found then return; end if;
  if v_pallet is null then
    return query select * from status_row(-1, 'Please specify pallet number that is being check in.'); return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(v_pallet), pallet_shown(v_pallet));
  if found then return; end if;
  if v_location is not null and inbound_location_refusal((l.r).warehouse, v_location) is not null then
    return query select * from status_row(-1, inbound_location_refusal((l.r).warehouse, v_location)); return;
  end if;
  perform 1 from receipt_scan s
   where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.status = 'SCANNED'
   for update;
  get diagnostics v_scans = row_count;
  if v_scans = 0 then
    return query select * from status_row(-1, 'Error! No scanned data to post.', 'Pallet ' || pallet_shown(v_pallet)); return;
  end if;
  select s.item_no, sum(s.qty) as qty into v_bad from receipt_scan s
   where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.status = 'SCANNED'
   group by s.item_no, s.uom, s.grade, s.lot_no, s.batch_no, s.item_size, s.item_color, s.item_class,
            s.expiry_date, s.prod_date
  having sum(s.qty) <= 0
   limit 1;
  if found then
    return query select * from status_row(-1, 'Error! Scanned quantity of ' || v_bad.item_no || ' is not above zero.',
                                          'Net quantity ' || trim_scale(v_bad.qty) || '. Nothing posted.');
    return;
  end if;
  select coalesce(max(d.line_no), 0) into v_line from receipt_detail d
   where d.client = v_client and d.receipt_no = v_receipt;
  insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, location, item_no, input_uom,
                              input_qty, qty, grade, lot_no, batch_no, supplier, expiry_date, prod_date, item_size,
                              item_color, item_class, status, created_by)
  select v_client, v_receipt, v_line + row_number() over (order by g.first_scan), (l.r).client_po_no, v_pallet,
         v_location, g.item_no, g.uom, g.qty, g.qty, g.grade, g.lot_no, g.batch_no, (l.r).supplier, g.expiry_date,
         g.prod_date, g.item_size, g.item_color, g.item_class, 'WAITING', v_user
    from (select s.item_no, s.uom, s.grade, s.lot_no, s.batch_no, s.item_size, s.item_color, s.item_class,
                 s.expiry_date, s.prod_date, sum(s.qty) as qty, min(s.scan_id) as first_scan
            from receipt_scan s
           where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.status = 'SCANNED'
           group by s.item_no, s.uom, s.grade, s.lot_no, s.batch_no, s.item_size, s.item_color, s.item_class,
                    s.expiry_date, s.prod_date) g;
  get diagnostics v_count = row_count;
  update receipt_scan s set status = 'POSTED'
   where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.status = 'SCANNED';
  update receipt_master x set updated_by = v_user, updated_at = now()
   where x.client = v_client and x.receipt_no = v_receipt;
  return query select * from status_row(0, 'Scanned data posted.',
                                        format('%s into %s on pallet %s.', count_text(v_scans, 'scan'), count_text(v_count, 'receipt line'),
                                               pallet_shown(v_pallet)));
end $$;

-- Deletes the pallet's scans not yet posted (of one carton, or one line, when given).
create or replace function receipt_scan_abort(p_user_id text, p_client text, p_receipt_no text, p_pallet text,
                                              p_line_no text default null, p_carton text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_pallet text := scan_pallet_id(p_pallet);
  v_count integer;
  l record;
begin
  select x.r, x.refusal into l from scan_receipt_lock(v_client, v_receipt) x;
  if l.refusal is not null then
    return query select * from status_row(-1, l.refusal); return;
  end if;
  return query select * from refusal_row(open_work_refusal(scan_other_owner(v_client, v_receipt, v_pallet),
                                                           'The scan of pallet ' || coalesce(pallet_shown(v_pallet), '')));
  if found then return; end if;
  delete from receipt_scan s
   where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no is not distinct from v_pallet
     and s.status = 'SCANNED'
     and (clean_key(p_carton) is null or s.carton_no = clean_key(p_carton))
     and (clean_text(p_line_no) is null or s.line_no::text = trim(p_line_no));
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Scanned data deleted.', format('%s deleted.', count_text(v_count, 'scan')));
end $$;

-- Whether a carton may be scanned on this receipt pallet: 0 a new carton,
-- 1 a carton holding scans here (they are replaced when the clerk goes on),
-- -999 a carton used on another receipt or pallet (refused).
create or replace function receipt_carton_exist_check(p_client text, p_carton text, p_receipt_no text, p_pallet text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_carton text := clean_key(p_carton);
  v_pallet text := scan_pallet_id(p_pallet);
  v_elsewhere text;
  v_count integer;
begin
  return query select * from refusal_row(client_refusal(v_client));
  if found then
    return;
  end if;
  if v_carton is null then
    return query select * from status_row(0, ''); return;
  end if;
  v_elsewhere := scan_carton_elsewhere(v_client, v_carton, clean_key(p_receipt_no), v_pallet);
  if v_elsewhere is not null then
    return query select * from status_row(-999, 'Carton Number already used.', v_carton || ' is on ' || v_elsewhere);
    return;
  end if;
  select count(*) into v_count from receipt_scan s
   where s.client = v_client and s.carton_no = v_carton and s.status = 'SCANNED';
  if v_count > 0 then
    return query select * from status_row(1, 'Carton ' || v_carton || ' has ' || count_text(v_count, 'scan') || '.'); return;
  end if;
  return query select * from status_row(0, '');
end $$;

-- Starts a carton on the receipt pallet: its scans not yet posted are
-- deleted (the clerk confirmed), and the carton's posted scans are answered.
create or replace function receipt_asn_carton_item_get(p_user_id text, p_client text, p_receipt_no text,
                                                       p_pallet text, p_carton text, p_grade text default null,
                                                       p_line_no numeric default null)
returns table(barcode_no text, "Item_No" text, "Qty" numeric, "Grade" text, "Item_Size" text, "Item_Color" text,
              "Item_Class" text, "Batch_No" text, "Lot_No" text, expiry_date date, "Prod_Date" date, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_pallet text := scan_pallet_id(p_pallet);
  v_carton text := clean_key(p_carton);
  l record;
begin
  select x.r, x.refusal into l from scan_receipt_lock(v_client, v_receipt) x;
  if l.refusal is not null or v_carton is null or v_pallet is null
     or scan_carton_elsewhere(v_client, v_carton, v_receipt, v_pallet) is not null then
    return;
  end if;
  delete from receipt_scan s
   where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.carton_no = v_carton
     and s.status = 'SCANNED';
  return query
    select s.barcode, s.item_no, s.qty, s.grade, s.item_size, s.item_color, s.item_class, s.batch_no, s.lot_no,
           s.expiry_date, s.prod_date, s.status
      from receipt_scan s
     where s.client = v_client and s.receipt_no = v_receipt and s.pallet_no = v_pallet and s.carton_no = v_carton
     order by s.scan_id;
end $$;

-- The scanned carton label's rows: the carton's items and quantities.
create or replace function rpt_receipt_carton_scan(p_client text, p_receipt_no text, p_carton text)
returns table(carton_no text, item_no text, description text, qty numeric, uom text)
language sql stable as $$
  select s.carton_no, s.item_no, p.description, sum(s.qty), lu.uom
  from receipt_scan s
  left join product_master p on p.client = s.client and p.item_no = s.item_no
  left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
  where s.client = clean_key(p_client) and s.receipt_no = clean_key(p_receipt_no) and s.carton_no = clean_key(p_carton)
    and (select client_refusal(clean_key(p_client))) is null
  group by s.carton_no, s.item_no, p.description, lu.uom
  order by s.item_no
$$;
