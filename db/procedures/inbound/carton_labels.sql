-- Carton labels of a receipt, kept per user: generated from the receipt's
-- lines (one label per carton of the item's "CTN" unit, else one per line),
-- selected or unselected, given carton numbers, and read by the label report.
-- The user is always the acting user; the user arguments of the calls are
-- kept for their shape only.

create or replace function carton_label_refusal(p_client text)
returns text
language sql stable as $$ select client_refusal(p_client, 'mnuIncoming') $$;

-- Answers the labels; with labels already there and no fourth argument it
-- asks first (status 100); "N" replaces them with new ones.
create or replace function generate_receipt_carton_label(p_client text, p_receipt_no text, p_user_id text default null,
                                                         p_keep text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, label_type text, "Serial_No" text, "Pallet" text,
              "Item_No" text, "Description" text, pack_qty numeric)
language plpgsql as $$
declare
  v_user text := acting_user();
  v_client text := clean_key(p_client);
  v_receipt text := clean_key(p_receipt_no);
  v_refuse text := carton_label_refusal(clean_key(p_client));
begin
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text, null::text, null::text, null::text, null::text, null::text,
                        null::numeric;
    return;
  end if;
  if not exists (select 1 from receipt_master r where r.client = v_client and r.receipt_no = v_receipt) then
    return query select -1, 'Please specify Receipt Number.'::text, ''::text, null::text, null::text, null::text,
                        null::text, null::text, null::numeric;
    return;
  end if;
  perform 1 from receipt_master r where r.client = v_client and r.receipt_no = v_receipt for update;
  if exists (select 1 from receipt_carton_label c where c.user_id = v_user and c.receipt_no = v_receipt
               and c.client = v_client) then
    if upper(coalesce(trim(p_keep), '')) <> 'N' then
      return query select 100, 'Carton labels of this receipt exist. Generate them again?'::text, ''::text,
                          c.label_type, c.serial_no, c.pallet, c.item_no, c.description, c.pack_qty
                     from receipt_carton_label c
                    where c.user_id = v_user and c.receipt_no = v_receipt and c.client = v_client
                    order by c.serial_no;
      return;
    end if;
    delete from receipt_carton_label c where c.user_id = v_user and c.receipt_no = v_receipt and c.client = v_client;
  end if;
  insert into receipt_carton_label (client, receipt_no, user_id, serial_no, label_type, pallet, item_no, description,
                                    pack_qty)
  select v_client, v_receipt, v_user, v_receipt || '-'
         || lpad((row_number() over w)::text, greatest(4, length((row_number() over w)::text)), '0'),
         'Y', pallet_shown(d.pallet_no), d.item_no, p.description,
         case when f.factor is null then d.qty else least(f.factor, d.qty - (n.k - 1) * f.factor) end
    from receipt_detail d
    left join product_master p on p.client = d.client and p.item_no = d.item_no
    left join lateral (select u.factor from pickers_uom_factor(d.client, d.item_no) u
                        where u.packing = 'CTN' and u.factor > 0 limit 1) f on true
    cross join lateral generate_series(1, case when f.factor is null then 1 else ceil(d.qty / f.factor)::integer end) n(k)
   where d.client = v_client and d.receipt_no = v_receipt
  window w as (order by d.line_no, n.k);
  return query select 0, ''::text, ''::text, c.label_type, c.serial_no, c.pallet, c.item_no, c.description, c.pack_qty
                 from receipt_carton_label c
                where c.user_id = v_user and c.receipt_no = v_receipt and c.client = v_client
                order by c.serial_no;
end $$;

-- The acting user's carton labels of a receipt, of each client he may work
-- on whose receipt of that number lies in a warehouse open to his group (the
-- call names no client, so the wrapper cannot check the receipt).
create or replace function receipt_carton_label_get(p_user_id text, p_receipt_no text)
returns table(label_type text, "Serial_No" text, "Pallet" text, "Item_No" text, "Description" text, pack_qty numeric)
language sql stable as $$
  select c.label_type, c.serial_no, c.pallet, c.item_no, c.description, c.pack_qty
  from receipt_carton_label c
  where c.user_id = acting_user() and c.receipt_no = clean_key(p_receipt_no)
    and c.client in (select ac from acting_clients() ac)
    and not exists (select 1 from receipt_master r
                     where r.client = c.client and r.receipt_no = c.receipt_no and r.warehouse is not null
                       and r.warehouse not in (select aw from acting_warehouses() aw))
  order by c.serial_no
$$;

create or replace function update_receipt_label_selection(p_client text, p_receipt_no text, p_serial text, p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text := carton_label_refusal(clean_key(p_client));
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  update receipt_carton_label c set label_type = case when upper(trim(coalesce(p_flag, ''))) = 'Y' then 'Y' else 'N' end
   where c.user_id = acting_user() and c.client = clean_key(p_client) and c.receipt_no = clean_key(p_receipt_no)
     and (upper(trim(coalesce(p_serial, ''))) = 'ALL' or c.serial_no = trim(p_serial));
  return query select * from status_row(0, '');
end $$;

create or replace function temp_label_update(p_carton text, p_serial text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text;
begin
  -- The acting user's own label rows, of a client they still receive for.
  select carton_label_refusal(c.client) into v_refuse from receipt_carton_label c
   where c.user_id = acting_user() and c.serial_no = trim(p_serial)
   limit 1;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  update receipt_carton_label c set pallet = clean_text(p_carton)
   where c.user_id = acting_user() and c.serial_no = trim(p_serial);
  return query select * from status_row(0, '');
end $$;

-- The carton label report's rows: the user's selected labels of the receipt.
create or replace function rpt_receipt_carton_label(p_client text, p_receipt_no text, p_user_id text default null)
returns table(client text, client_name text, receipt_no text, serial_no text, carton text, item_no text,
              description text, pack_qty numeric, uom text)
language sql stable as $$
  select c.client, m.client_name, c.receipt_no, c.serial_no, c.pallet, c.item_no, c.description, c.pack_qty, lu.uom
  from receipt_carton_label c
  join client_master m on m.client = c.client
  left join item_loose_unit lu on lu.client = c.client and lu.item_no = c.item_no
  where c.user_id = acting_user() and c.client = clean_key(p_client) and c.receipt_no = clean_key(p_receipt_no)
    and (select client_refusal(clean_key(p_client))) is null
    and c.label_type = 'Y'
  order by c.serial_no
$$;

-- The purchase order report's rows: the order with its lines.
create or replace function rpt_purchase_order(p_client text, p_po_no text, p_user_id text default null)
returns table(client text, client_name text, po_no text, po_date date, status text, reference_no text,
              order_type text, supplier text, supplier_name text, address text, contact text, phone text,
              ship_mode text, ship_instruction text, line_no integer, item_no text, description text, uom text,
              qty_ordered numeric, qty_received numeric, currency text, unit_cost numeric, req_delivery date)
language sql stable as $$
  select o.client, m.client_name, o.po_no, o.po_date::date, o.status, o.reference_no, o.order_type,
         o.supplier, o.supplier_name, concat_ws(', ', o.street, o.bldg, o.street3, o.town, o.state, o.country, o.post_code),
         o.contact, o.phone, o.transport_mode, o.ship_instruction, l.line_no, l.item_no, p.description, l.uom,
         coalesce(po_line_ordered(l), l.qty_ordered), l.qty_received, l.currency, l.unit_cost,
         l.req_delivery::date
  from purchase_order o
  join client_master m on m.client = o.client
  left join purchase_order_line l on l.client = o.client and l.po_no = o.po_no
  left join product_master p on p.client = l.client and p.item_no = l.item_no
  where o.client = clean_key(p_client) and o.po_no = clean_key(p_po_no)
    and (select client_refusal(clean_key(p_client))) is null
  order by l.line_no
$$;
