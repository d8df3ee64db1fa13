-- The rows of the receipt notes and of the receipt confirmation file.

-- Receipt note rows: the header with each line (pallets without suffix); a
-- notice not yet received shows the lines it announces.
create or replace function rpt_receipt_note(p_client text, p_receipt_no text)
returns table(client text, client_name text, receipt_no text, receipt_date date, receipt_type text, status text,
              warehouse text, receipt_station text, supplier text, client_po_no text, receipt_ref_no text,
              line_no integer, pallet text, item_no text, description text, uom text, qty numeric, grade text,
              lot_no text, batch_no text, expiry_date date, location text, line_status text, unit_cost numeric,
              currency text)
language sql stable as $$
  select r.client, c.client_name, r.receipt_no, r.receipt_date::date, r.receipt_type, r.status,
         r.warehouse, r.receipt_station, r.supplier, r.client_po_no, r.receipt_ref_no, l.line_no,
         l.pallet, l.item_no, p.description, l.uom, l.qty, l.grade, l.lot_no, l.batch_no,
         l.expiry_date::date, l.location, l.line_status, l.unit_cost, l.currency
  from receipt_master r
  join client_master c on c.client = r.client
  left join lateral (
    select d.line_no, pallet_shown(d.pallet_no) as pallet, d.item_no, d.input_uom as uom, d.input_qty as qty, d.grade,
           d.lot_no, d.batch_no, d.expiry_date, d.location, d.status as line_status, d.unit_cost, d.currency
      from receipt_detail d where d.client = r.client and d.receipt_no = r.receipt_no
    union all
    select a.line_no, null, a.item_no, a.uom, a.qty, a.grade, a.lot_no, a.batch_no, a.expiry_date, null, a.status,
           a.unit_cost, a.currency
      from receipt_asn_line a
     where a.client = r.client and a.receipt_no = r.receipt_no
       and not exists (select 1 from receipt_detail x where x.client = r.client and x.receipt_no = r.receipt_no)
  ) l on true
  left join product_master p on p.client = r.client and p.item_no = l.item_no
  where r.client = p_client and r.receipt_no = upper(trim(p_receipt_no))
    and (select client_refusal(clean_key(p_client))) is null
  order by l.line_no
$$;

-- Receipt confirmation file rows (client parameter ORDER_CONFIRM_IN): one row
-- per line received, in the item's lowest unit.
create or replace function export_receipt_confirm(p_file_name text, p_client text, p_receipt_no text,
                                                  p_key2 text default null, p_key3 text default null)
returns table(receipt_no text, receipt_ref_no text, client_po_no text, line_no integer, item_no text, qty numeric,
              uom text, grade text, lot_no text, batch_no text, expiry_date text, pallet text, status text)
language sql stable as $$
  select r.receipt_no, r.receipt_ref_no, coalesce(d.client_po_no, r.client_po_no), d.line_no, d.item_no, d.qty,
         inbound_lowest_uom(d.client, d.item_no),
         d.grade, d.lot_no, d.batch_no, to_char(d.expiry_date, 'YYYY-MM-DD'), pallet_shown(d.pallet_no), d.status
  from receipt_master r join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no
  where r.client = p_client and r.receipt_no = upper(trim(p_receipt_no)) and d.status <> 'WAITING'
    and (select client_refusal(clean_key(p_client))) is null
  order by d.line_no
$$;

-- Customs receipt file rows (client parameter CUSTOMS_RECEIPT): the receipt's
-- customs declaration with each line's customs lot, origin, quantity and
-- declared value. Called with the file name, the client, the receipt number
-- and the user who exported it.
create or replace function export_receipt_customs(p_file_name text, p_client text, p_receipt_no text,
                                                  p_user_id text default null, p_key3 text default null)
returns table(receipt_no text, receipt_date text, custom_type text, custom_permit_no text, supplier text,
              line_no integer, item_no text, description text, custom_lot text, origin_country text, qty numeric,
              uom text, currency text, unit_cost numeric, line_value numeric)
language sql stable as $$
  select r.receipt_no, to_char(r.receipt_date, 'YYYY-MM-DD'), r.custom_type, r.custom_permit_no,
         coalesce(d.supplier, r.supplier), d.line_no, d.item_no, p.description, d.custom_lot, d.origin_country,
         d.input_qty, d.input_uom, d.currency, d.unit_cost, d.input_qty * d.unit_cost
    from receipt_master r
    join receipt_detail d on d.client = r.client and d.receipt_no = r.receipt_no
    left join product_master p on p.client = d.client and p.item_no = d.item_no
   where r.client = p_client and r.receipt_no = clean_key(p_receipt_no)
     and (select client_refusal(clean_key(p_client))) is null
   order by d.line_no
$$;
