-- Carton item packing: the contents of a carton and the signed moves of a
-- carton line. Packing takes from the packing's attached orders what is left
-- to pack of the line's key (item, size, colour, class), never more; a
-- negative quantity takes units out of the carton again.

-- The carton's lines, one row per key; with an item the one line of that key.
-- In plpgsql, so that its plan is kept for the session.
create or replace function shipment_packing_detail_carton_get(p_client text, p_shipment_no text, p_carton text,
                                                              p_item text default null, p_size text default null,
                                                              p_color text default null, p_class text default null)
returns table(item_no text, uom text, qty numeric, grade text, item_size text, item_color text, item_class text,
              batch text, lot text, custom_lot text, expiry date, prod_date date, supplier text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_key    text := case when p_item is not null then shipment_line_key(p_item, p_size, p_color, p_class) end;
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  return query
  select min(l.item_no), min(l.uom), sum(l.qty),
         case when count(l.grade) = count(*) and min(l.grade) = max(l.grade) then min(l.grade) end,
         min(l.item_size), min(l.item_color), min(l.item_class),
         case when count(l.batch) = count(*) and min(l.batch) = max(l.batch) then min(l.batch) end,
         case when count(l.lot) = count(*) and min(l.lot) = max(l.lot) then min(l.lot) end,
         case when count(l.custom_lot) = count(*) and min(l.custom_lot) = max(l.custom_lot) then min(l.custom_lot) end,
         case when count(l.expiry) = count(*) and min(l.expiry) = max(l.expiry) then min(l.expiry) end,
         case when count(l.prod_date) = count(*) and min(l.prod_date) = max(l.prod_date) then min(l.prod_date) end,
         case when count(l.supplier) = count(*) and min(l.supplier) = max(l.supplier) then min(l.supplier) end
    from shipment_packing_line l
   where l.client = v_client and l.shipment_no = clean_key(p_shipment_no) and l.carton_no = clean_key(p_carton)
     and (v_key is null or shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) = v_key)
   group by shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class)
   order by min(l.line_no);
end $$;

-- Moves a signed quantity of one carton line key into (above 0) or out of
-- (below 0) the carton. A carton not yet stored is made, on the pallet given
-- (the last, optional argument); a pallet given for a carton that stands on
-- another pallet is refused. All or nothing. The server does not compile its
-- queries (jit): the picked units of a long order are read inside them.
create or replace function shipment_packing_detail_carton_update(
  p_user_id text, p_client text, p_shipment_no text, p_carton text, p_item text, p_qty numeric, p_grade text,
  p_size text, p_color text, p_class text, p_batch text, p_lot text, p_custom_lot text, p_expiry date,
  p_prod_date date, p_supplier text, p_barcode text, p_pallet text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql set jit = off as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  v_carton text := clean_key(p_carton);
  v_item   text := clean_key(p_item);
  v_pallet text := pallet_stored(p_pallet);
  v_key    text := shipment_line_key(p_item, p_size, p_color, p_class);
  v_user   text := acting_user();
  v_rest   numeric := abs(coalesce(p_qty, 0));
  v_take   numeric;
  v_total  numeric;
  v_line   bigint;
  h        shipment_packing;
  c        shipment_packing_carton;
  r        record;
begin
  return query select * from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_item, p_qty, null));
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select * from refusal_row(shipment_packing_change_refusal(h, v_no));
  if found then return; end if;
  if v_carton is null then
    return query select * from status_row(-1, 'Error! Please choose a carton.', ''); return;
  end if;
  if v_item is null then
    return query select * from status_row(-1, 'Error! Please specify the item.', ''); return;
  end if;
  if coalesce(p_qty, 0) = 0 then
    return query select * from status_row(-1, 'Error! Please specify a quantity other than 0.', v_item); return;
  end if;
  -- The attached orders' rows, in order, so that no other packing takes the
  -- same picked units meanwhile.
  perform 1 from sales_order_master m
    join shipment_packing_order o on o.client = m.client and o.order_no = m.order_no
   where o.client = v_client and o.shipment_no = v_no
   order by m.order_no for update of m;

  select * into c from shipment_packing_carton k
   where k.client = v_client and k.shipment_no = v_no and k.carton_no = v_carton for update;
  if c.carton_no is not null and v_pallet is not null and c.pallet_no is not null and c.pallet_no <> v_pallet then
    return query select * from status_row(-1, 'Error! Carton ' || v_carton || ' is on pallet '
                                              || pallet_shown(c.pallet_no) || '.',
                                          'Scanned pallet ' || pallet_shown(v_pallet)); return;
  end if;

  if p_qty < 0 then
    select coalesce(sum(l.qty), 0) into v_total from shipment_packing_line l
     where l.client = v_client and l.shipment_no = v_no and l.carton_no = v_carton
       and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) = v_key;
    if v_total < v_rest then
      return query select * from status_row(-1, 'Error! Carton ' || v_carton || ' holds less than '
                                                || trim_scale(v_rest)::text || ' of ' || v_item || '.',
                                            'Packed: ' || trim_scale(v_total)::text); return;
    end if;
    for r in select l.line_no, l.qty from shipment_packing_line l
              where l.client = v_client and l.shipment_no = v_no and l.carton_no = v_carton
                and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) = v_key
              order by l.order_no desc, l.order_line desc, l.line_no desc for update
    loop
      exit when v_rest <= 0;
      v_take := least(r.qty, v_rest);
      if v_take = r.qty then
        delete from shipment_packing_line l where l.line_no = r.line_no;
      else
        update shipment_packing_line l set qty = l.qty - v_take, barcode = coalesce(clean_text(p_barcode), l.barcode),
               updated_by = v_user, updated_at = now()
         where l.line_no = r.line_no;
      end if;
      v_rest := v_rest - v_take;
    end loop;
    return query select * from status_row(0, trim_scale(abs(p_qty))::text || ' of ' || v_item
                                             || ' taken out of carton ' || v_carton || '.', ''); return;
  end if;

  -- Packing: what is left of the key on each attached order line.
  select coalesce(sum(greatest(x.left_qty, 0)), 0) into v_total
    from (select shipment_packing_left(v_client, u.order_no, u.line_no, p_item, p_size, p_color, p_class) as left_qty
            from shipment_packing_picked_units(v_client, v_no) u
           where shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class) = v_key
           group by u.order_no, u.line_no) x;
  if v_total < v_rest then
    return query select * from status_row(-1, 'Error! Quantity to pack is more than is left to pack of '
                                              || v_item || '.', 'Left to pack: ' || trim_scale(v_total)::text);
    return;
  end if;
  if c.carton_no is null then
    if v_pallet is not null then
      insert into shipment_packing_pallet (client, shipment_no, pallet_no, updated_by)
      values (v_client, v_no, v_pallet, v_user) on conflict do nothing;
    end if;
    insert into shipment_packing_carton (client, shipment_no, carton_no, pallet_no, updated_by)
    values (v_client, v_no, v_carton, v_pallet, v_user);
  elsif c.pallet_no is null and v_pallet is not null then
    insert into shipment_packing_pallet (client, shipment_no, pallet_no, updated_by)
    values (v_client, v_no, v_pallet, v_user) on conflict do nothing;
    update shipment_packing_carton k set pallet_no = v_pallet, updated_by = v_user, updated_at = now()
     where k.client = v_client and k.shipment_no = v_no and k.carton_no = v_carton;
  end if;
  for r in select u.order_no, u.line_no, min(u.item_no) as item_no, min(u.uom) as uom,
                  min(u.item_size) as item_size, min(u.item_color) as item_color, min(u.item_class) as item_class,
                  case when count(u.grade) = count(*) and min(u.grade) = max(u.grade) then min(u.grade) end as grade,
                  case when count(u.batch) = count(*) and min(u.batch) = max(u.batch) then min(u.batch) end as batch,
                  case when count(u.lot) = count(*) and min(u.lot) = max(u.lot) then min(u.lot) end as lot,
                  case when count(u.custom_lot) = count(*) and min(u.custom_lot) = max(u.custom_lot) then min(u.custom_lot) end as custom_lot,
                  case when count(u.expiry) = count(*) and min(u.expiry) = max(u.expiry) then min(u.expiry) end as expiry,
                  case when count(u.prod_date) = count(*) and min(u.prod_date) = max(u.prod_date) then min(u.prod_date) end as prod_date,
                  case when count(u.supplier) = count(*) and min(u.supplier) = max(u.supplier) then min(u.supplier) end as supplier,
                  shipment_packing_left(v_client, u.order_no, u.line_no, p_item, p_size, p_color, p_class) as left_qty
             from shipment_packing_picked_units(v_client, v_no) u
            where shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class) = v_key
            group by u.order_no, u.line_no
            order by u.order_no, u.line_no
  loop
    exit when v_rest <= 0;
    continue when r.left_qty <= 0;
    v_take := least(r.left_qty, v_rest);
    select l.line_no into v_line from shipment_packing_line l
     where l.client = v_client and l.shipment_no = v_no and l.carton_no = v_carton and l.order_no = r.order_no
       and l.order_line = r.line_no and shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) = v_key
     order by l.line_no limit 1 for update;
    if found then
      update shipment_packing_line l
         set qty = l.qty + v_take, grade = coalesce(clean_key(p_grade), l.grade),
             batch = coalesce(clean_text(p_batch), l.batch), lot = coalesce(clean_text(p_lot), l.lot),
             custom_lot = coalesce(clean_text(p_custom_lot), l.custom_lot), expiry = coalesce(p_expiry, l.expiry),
             prod_date = coalesce(p_prod_date, l.prod_date), supplier = coalesce(clean_key(p_supplier), l.supplier),
             barcode = coalesce(clean_text(p_barcode), l.barcode), updated_by = v_user, updated_at = now()
       where l.line_no = v_line;
    else
      insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, item_size,
                                         item_color, item_class, grade, batch, lot, custom_lot, expiry, prod_date,
                                         supplier, qty, barcode, updated_by)
      values (v_client, v_no, v_carton, r.order_no, r.line_no, r.item_no, r.uom, r.item_size, r.item_color,
              r.item_class, coalesce(clean_key(p_grade), r.grade), coalesce(clean_text(p_batch), r.batch),
              coalesce(clean_text(p_lot), r.lot), coalesce(clean_text(p_custom_lot), r.custom_lot),
              coalesce(p_expiry, r.expiry), coalesce(p_prod_date, r.prod_date),
              coalesce(clean_key(p_supplier), r.supplier), v_take, clean_text(p_barcode), v_user);
    end if;
    v_rest := v_rest - v_take;
  end loop;
  update shipment_packing s set updated_by = v_user, updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select * from status_row(0, trim_scale(p_qty)::text || ' of ' || v_item || ' packed into carton '
                                           || v_carton || '.', '');
end $$;
