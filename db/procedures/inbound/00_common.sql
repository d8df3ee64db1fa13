-- Helpers of the receipt procedures. They are plpgsql so that they may name
-- procedures of folders loaded after this one.

-- A new pallet ID of the client (or of its customer), suffix included, drawn
-- under the counter's row lock.
create or replace function inbound_next_pallet(p_client text, p_customer text)
returns text
language plpgsql volatile as $$
declare
  r record;
begin
  select * into r from get_next_pallet_no(p_client, p_customer) limit 1;
  if not found or r."SQLstatus" <> 0 or coalesce(trim(r.pallet), '') = '' then
    return null;
  end if;
  return trim(r.pallet);
end $$;

-- The grade received stock takes when the line names none: the item's own
-- default grade, else the system's receipt grade, else the grade list's default,
-- so that received stock carries the grade its orders ask for.
create or replace function inbound_default_grade(p_client text, p_item text)
returns text
language sql stable as $$
  select coalesce(
    (select nullif(upper(trim(p.default_grade)), '') from product_master p
      where p.client = p_client and p.item_no = upper(trim(coalesce(p_item, '')))),
    (select nullif(upper(trim(c.cfg_value)), '') from system_config c where c.cfg_code = 'DEFAULT RCPTGRADE'),
    (select g.param_code from parameter g where g.param_group = 'GRADE' and g.default_flag = 'Y'
      order by g.param_code limit 1),
    '01')
$$;

-- The item's lowest unit.
create or replace function inbound_lowest_uom(p_client text, p_item text)
returns text
language sql stable as $$
  -- the base of the item's unit chain (pickers_uom_factor's level 0): a
  -- packing that is its own unit, the first by name
  select u.packing from product_uom u
   where u.client = p_client and u.item_no = p_item and u.packing = u.uom
   order by u.packing limit 1
$$;

-- A location row for a check-in station, so that stock may stand there until
-- it is put away. Stations are never offered as putaway locations.
create or replace function inbound_station_location(p_warehouse text, p_station text)
returns void
language plpgsql volatile as $$
begin
  insert into location (warehouse, location, storage, status, pallet_unit, multi_sku)
  values (p_warehouse, p_station, 'STATION', 'AVAIL', 9999, 9999)
  on conflict (warehouse, location) do nothing;
end $$;

-- A purchase order line's whole ordered quantity in its own unit: the loose
-- quantity (qty_ordered) and the whole quantity the screen keeps beside it
-- (whole_qty in whole_uom), as get_unit_qty2 adds them; null when the whole
-- unit is not the item's. Everything that asks what a line still awaits
-- reads it, so that a whole quantity is never dropped.
create or replace function po_line_ordered(l purchase_order_line)
returns numeric
language sql stable as $$
  select case when coalesce(l.whole_qty, 0) = 0 then l.qty_ordered
              else l.qty_ordered + l.whole_qty * uom_factor(l.client, l.item_no, l.whole_uom)
                                   / nullif(uom_factor(l.client, l.item_no, l.uom), 0) end
$$;

-- Adds a received quantity (lowest units) to the purchase order's lines of the
-- item, oldest line first; the order closes once every line is received.
create or replace function inbound_po_receive(p_client text, p_po text, p_item text, p_owner text,
                                              p_qty numeric, p_user text)
returns void
language plpgsql volatile as $$
declare
  l record;
  v_left numeric := p_qty;
  v_factor numeric;
  v_take numeric;
  v_last record;
  v_any boolean := false;
begin
  if coalesce(trim(p_po), '') = '' or coalesce(p_qty, 0) = 0 then
    return;
  end if;
  for l in select pl.*, coalesce(po_line_ordered(pl), pl.qty_ordered) as ordered from purchase_order_line pl
            where pl.client = p_client and pl.po_no = p_po and pl.item_no = p_item
              and (coalesce(p_owner, '') = '' or coalesce(pl.owner, '') in ('', p_owner))
            order by pl.line_no for update loop
    v_factor := coalesce(uom_factor(p_client, p_item, l.uom), 1);
    v_take := least(v_left, greatest((l.ordered - l.qty_received) * v_factor, 0));
    if v_take > 0 then
      update purchase_order_line pl set qty_received = trim_scale(pl.qty_received + v_take / v_factor),
             updated_by = p_user, updated_at = now()
       where pl.client = l.client and pl.po_no = l.po_no and pl.line_no = l.line_no;
      v_left := v_left - v_take;
    end if;
    v_last := l;
    v_any := true;
  end loop;
  if v_any and v_left > 0 then
    -- More than ordered: the excess is received on the last line of the item.
    v_factor := coalesce(uom_factor(p_client, p_item, v_last.uom), 1);
    update purchase_order_line pl set qty_received = trim_scale(pl.qty_received + v_left / v_factor),
           updated_by = p_user, updated_at = now()
     where pl.client = v_last.client and pl.po_no = v_last.po_no and pl.line_no = v_last.line_no;
  end if;
  update purchase_order p set last_receipt = current_date, received_by = p_user
   where p.client = p_client and p.po_no = p_po;
  update purchase_order p set status = 'CLOSED', updated_by = p_user, updated_at = now()
   where p.client = p_client and p.po_no = p_po and p.status = 'WAITING'
     and not exists (select 1 from purchase_order_line pl where pl.client = p_client and pl.po_no = p_po
                      and pl.qty_received < coalesce(po_line_ordered(pl), pl.qty_ordered));
end $$;

-- Receives one line: its pallet (made when new) at the location, its stock in
-- lowest units with the line's attributes, and the stock transaction. Raises
-- on a pallet that already holds stock elsewhere, so the caller rolls back.
create or replace function inbound_receive_line(p_receipt receipt_master, p_line receipt_detail, p_location text,
                                                p_pallet_status text, p_stock_status text, p_user text)
returns void
language plpgsql volatile as $$
declare
  v_pallet pallet%rowtype;
  v_stock bigint;
begin
  select * into v_pallet from pallet p where p.pallet_no = p_line.pallet_no for update;
  if not found then
    insert into pallet (pallet_no, warehouse, location, client, customer, status, receipt_no, created_by)
    values (p_line.pallet_no, p_receipt.warehouse, p_location, p_receipt.client, p_receipt.customer,
            p_pallet_status, p_receipt.receipt_no, p_user);
  elsif v_pallet.receipt_no is distinct from p_receipt.receipt_no or v_pallet.client is distinct from p_receipt.client
        or v_pallet.location is distinct from p_location then
    if exists (select 1 from stock s where s.pallet_no = p_line.pallet_no and s.qty > 0
                and (s.receipt_no is distinct from p_receipt.receipt_no or s.location is distinct from p_location)) then
      raise exception 'Error! Pallet % already holds stock at another location.', pallet_shown(p_line.pallet_no);
    end if;
    update pallet p set warehouse = p_receipt.warehouse, location = p_location, client = p_receipt.client,
           status = p_pallet_status, receipt_no = p_receipt.receipt_no, updated_by = p_user, updated_at = now()
     where p.pallet_no = p_line.pallet_no;
  end if;
  insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                     production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                     stock_status, receipt_no, created_by)
  values (p_receipt.warehouse, p_location, p_line.pallet_no, p_receipt.client, p_line.item_no, p_line.grade,
          p_line.lot_no, p_line.batch_no, p_line.expiry_date, p_line.prod_date, p_line.item_size, p_line.item_color,
          p_line.item_class, coalesce(nullif(p_line.owner, ''), p_receipt.customer), p_line.supplier,
          inbound_lowest_uom(p_receipt.client, p_line.item_no), p_line.qty, p_stock_status, p_receipt.receipt_no, p_user)
  returning stock_id into v_stock;
  perform inbound_line_serials_to_stock(p_receipt, p_line, v_stock);
  insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, batch_no,
                                 qty, stock_status, doc_no, doc_line, created_by)
  values ('RECEIPT', p_receipt.client, p_line.item_no, p_receipt.warehouse, p_location, p_line.pallet_no, p_line.grade,
          p_line.lot_no, p_line.batch_no, p_line.qty, p_stock_status, p_receipt.receipt_no, p_line.line_no, p_user);
  perform inbound_po_receive(p_receipt.client, coalesce(nullif(p_line.client_po_no, ''), p_receipt.client_po_no),
                             p_line.item_no, p_line.owner, p_line.qty, p_user);
end $$;

-- Receives every waiting line of the pallets in a few statements (a receipt
-- checked in by the system holds hundreds): the pallets (made when new) at
-- the location, the lines' stock in lowest units and their stock
-- transactions. The purchase orders are the caller's. Raises on a pallet
-- that already holds stock (the first in pallet order), so the caller rolls
-- back.
create or replace function inbound_receive_pallets(p_receipt receipt_master, p_pallets text[], p_location text,
                                                   p_status text, p_user text)
returns void
language plpgsql volatile as $$
declare
  v_full text;
  v_line receipt_detail;
  v_stock bigint;
  v_taken bigint[] := '{}';
begin
  select min(s.pallet_no) into v_full from stock s where s.pallet_no = any (p_pallets) and s.qty > 0;
  if v_full is not null then
    raise exception 'Error! Pallet % already holds stock.', left(v_full, -1);
  end if;
  insert into pallet (pallet_no, warehouse, location, client, customer, status, receipt_no, created_by)
  select x.pallet_no, p_receipt.warehouse, p_location, p_receipt.client, p_receipt.customer, p_status,
         p_receipt.receipt_no, p_user
    from unnest(p_pallets) as x(pallet_no) order by x.pallet_no
  on conflict (pallet_no) do update
     set warehouse = excluded.warehouse, location = excluded.location, client = excluded.client,
         status = excluded.status, receipt_no = excluded.receipt_no, updated_by = p_user, updated_at = now();
  insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, batch_no, expiry_date,
                     production_date, item_size, item_color, item_class, customer, supplier, packing, qty,
                     stock_status, receipt_no, created_by)
  select p_receipt.warehouse, p_location, d.pallet_no, d.client, d.item_no, d.grade, d.lot_no, d.batch_no,
         d.expiry_date, d.prod_date, d.item_size, d.item_color, d.item_class,
         coalesce(nullif(d.owner, ''), p_receipt.customer), d.supplier, u.lowest, d.qty, p_status,
         d.receipt_no, p_user
    from receipt_detail d
    cross join lateral (select inbound_lowest_uom(d.client, d.item_no) as lowest) u
   where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no and d.pallet_no = any (p_pallets)
     and d.status = 'WAITING'
   order by d.pallet_no, d.line_no;
  insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, batch_no,
                                 qty, stock_status, doc_no, doc_line, created_by)
  select 'RECEIPT', d.client, d.item_no, p_receipt.warehouse, p_location, d.pallet_no, d.grade, d.lot_no,
         d.batch_no, d.qty, p_status, d.receipt_no, d.line_no, p_user
    from receipt_detail d
   where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no and d.pallet_no = any (p_pallets)
     and d.status = 'WAITING'
   order by d.pallet_no, d.line_no;
  -- Only lines whose item has serials waiting are looked at one by one.
  for v_line in select d.* from receipt_detail d
                 where d.client = p_receipt.client and d.receipt_no = p_receipt.receipt_no
                   and d.pallet_no = any (p_pallets) and d.status = 'WAITING'
                   and exists (select 1 from stock_serial z
                                where z.client = d.client and z.receipt_no = d.receipt_no and z.item_no = d.item_no
                                  and z.serial_mode = 'R' and z.stock_id is null)
                 order by d.pallet_no, d.line_no loop
    -- The line's own record: its pallet, item and attributes, one not yet
    -- taken by an identical line before it.
    select s.stock_id into v_stock from stock s
     where s.pallet_no = v_line.pallet_no and s.client = v_line.client and s.item_no = v_line.item_no
       and s.receipt_no = v_line.receipt_no and s.qty = v_line.qty
       and s.grade is not distinct from v_line.grade and s.lot_no is not distinct from v_line.lot_no
       and s.batch_no is not distinct from v_line.batch_no and s.expiry_date is not distinct from v_line.expiry_date
       and s.stock_id <> all (v_taken)
     order by s.stock_id
     limit 1;
    if v_stock is not null then
      v_taken := v_taken || v_stock;
    end if;
    perform inbound_line_serials_to_stock(p_receipt, v_line, v_stock);
  end loop;
end $$;

-- Puts a checked-in line's waiting serials onto the stock record the line
-- made: those recorded for the line, then those recorded for the receipt and
-- item before the line had a number, oldest first. A record takes no more
-- serials than its units; any beyond stay waiting with their receipt and
-- line (the entry dialog and the serial list still show them).
create or replace function inbound_line_serials_to_stock(p_receipt receipt_master, p_line receipt_detail,
                                                         p_stock_id bigint)
returns void
language plpgsql volatile as $$
declare
  v_serial record;
begin
  if p_stock_id is null then
    return;
  end if;
  for v_serial in select z.serial_no, z.doc_ref from stock_serial z
                   where z.client = p_receipt.client and z.receipt_no = p_receipt.receipt_no
                     and z.item_no = p_line.item_no and z.serial_mode = 'R' and z.stock_id is null
                     and coalesce(z.receipt_line, '') in ('', p_line.line_no::text)
                   order by coalesce(z.receipt_line, '') = '', z.created_at, z.serial_no loop
    exit when inventory_serial_to(p_receipt.client, p_line.item_no, v_serial.serial_no, p_stock_id,
                                  coalesce(v_serial.doc_ref, p_receipt.receipt_no), 'R') is not null;
  end loop;
end $$;

-- Why a location of the warehouse cannot take a manually put-away line; null when it can.
create or replace function inbound_location_refusal(p_warehouse text, p_location text)
returns text
language plpgsql stable as $$
declare
  l record;
begin
  if coalesce(trim(p_location), '') = '' then
    return 'Error! Please Specify Putaway Location.';
  end if;
  select * into l from location x where x.warehouse = p_warehouse and x.location = upper(trim(p_location));
  if not found or l.storage = 'STATION' then
    return 'Error! Location ' || upper(trim(p_location)) || ' is not a location of warehouse ' || coalesce(p_warehouse, '') || '.';
  end if;
  if l.status <> 'AVAIL' then
    return 'Error! Location ' || l.location || ' is not available (' || l.status || ').';
  end if;
  return null;
end $$;

-- A lookup's search text as a pattern: "%" appended unless it holds one.
create or replace function inbound_pattern(p_text text)
returns text
language sql immutable as $$
  select case when coalesce(trim(p_text), '') = '' then '%'
              when strpos(p_text, '%') > 0 then trim(p_text)
              else trim(p_text) || '%' end
$$;
