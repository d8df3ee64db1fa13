-- The packing list: the lines of one picked sales order or delivery order
-- packed into the pallets and cartons of a shipment packing, each line with
-- the packing's header and transport data. Lines go into the shared packing
-- tables (packing_00_model.sql): what is left to pack of an order line is
-- its pick less what its delivery orders carry and what is packed
-- (shipment_packing_left), of a delivery order its own lines less what is
-- packed (shipment_packing_do_left), checked under the packing's and the
-- sales order's row locks.


-- An order's lines with what is left to pack, one row per order line and
-- carton line key (item, size, colour, class); with p_do the lines that
-- delivery order carries, with what is left of them. Attributes that differ
-- between the units picked for a row are left blank. Rec_Num names a stock
-- record the units were picked from. Read as sets, each table once for the
-- order (shipment_packing_figures, shipment_packing_do_figures), never a
-- query per line.
create or replace function shipment_packing_pending(p_client text, p_order_no text, p_source text,
                                                    p_do text default null)
returns table(order_line integer, row_id bigint, "Rec_Num" bigint, "Item_No" text, "UOM" text, pend_qty numeric,
              "Grade" text, batch text, lot text, "Expiry" date, "Prod_Date" date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, custom_lot text, "Customer" text,
              source_document text)
language sql stable as $$
  with units as (
    select u.line_no, u.item_no, u.item_size, u.item_color, u.item_class, min(u.uom) as uom,
           case when count(distinct u.grade) <= 1 then min(u.grade) end as grade,
           case when count(distinct u.batch) <= 1 then min(u.batch) end as batch,
           case when count(distinct u.lot) <= 1 then min(u.lot) end as lot,
           case when count(distinct u.expiry) <= 1 then min(u.expiry) end as expiry,
           case when count(distinct u.prod_date) <= 1 then min(u.prod_date) end as prod_date,
           case when count(distinct u.supplier) <= 1 then min(u.supplier) end as supplier,
           case when count(distinct u.custom_lot) <= 1 then min(u.custom_lot) end as custom_lot
      from shipment_order_picked_units(p_client, p_order_no) u
     where p_do is null or exists (select 1 from delivery_order_line dl
                                    where dl.delivery_order_no = p_do and dl.order_line = u.line_no)
     group by u.line_no, u.item_no, u.item_size, u.item_color, u.item_class),
  -- what is left per line and key: by the sales order, or by the delivery order
  f as materialized (
    select f.line_no, f.k, f.left_qty from shipment_packing_figures(p_client, p_order_no) f where p_do is null
    union all
    select f.line_no, f.k, f.left_qty from shipment_packing_do_figures(p_client, p_do) f where p_do is not null),
  -- the first stock record each line picked from, per size, colour and class
  rec as (
    select a.line_no, shipment_line_key('', s.item_size, s.item_color, s.item_class) as k, min(a.stock_id) as stock_id
      from sales_order_allocation a join stock s on s.stock_id = a.stock_id
     where a.client = p_client and a.order_no = p_order_no and a.qty_picked > 0
     group by 1, 2)
  select x.line_no,
         row_number() over (order by x.line_no, x.item_size, x.item_color, x.item_class),
         r.stock_id, x.item_no, x.uom, coalesce(f.left_qty, 0),
         x.grade, x.batch, x.lot, x.expiry, x.prod_date, x.item_size, x.item_color, x.item_class, x.supplier,
         x.custom_lot, m.customer, p_source
    from units x
    join sales_order_master m on m.client = p_client and m.order_no = p_order_no
    left join f on f.line_no = x.line_no
               and f.k = shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class)
    left join rec r on r.line_no = x.line_no
                   and r.k = shipment_line_key('', x.item_size, x.item_color, x.item_class)
   where shipment_packing_refusal(p_client) is null
   order by x.line_no, x.item_size, x.item_color, x.item_class
$$;

-- Lines still to pack of a picked sales order.
create or replace function shipment_packing_salesorder_get(p_client text, p_order_no text)
returns table(order_line integer, row_id bigint, "Rec_Num" bigint, "Item_No" text, "UOM" text, pend_qty numeric,
              "Grade" text, batch text, lot text, "Expiry" date, "Prod_Date" date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, custom_lot text, "Customer" text,
              source_document text)
language sql stable as $$
  select * from shipment_packing_pending(clean_key(p_client), clean_key(p_order_no), 'SO')
$$;

-- Lines still to pack of a delivery order: those it carries of its sales order.
create or replace function do_packing_pending_get(p_client text, p_delivery_order text)
returns table(order_line integer, row_id bigint, "Rec_Num" bigint, "Item_No" text, "UOM" text, pend_qty numeric,
              "Grade" text, batch text, lot text, "Expiry" date, "Prod_Date" date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, custom_lot text, "Customer" text,
              source_document text)
language sql stable as $$
  select p.* from delivery_order d
   cross join lateral shipment_packing_pending(d.client, d.order_no, 'DO', d.delivery_order_no) p
   where d.client = clean_key(p_client) and d.delivery_order_no = clean_key(p_delivery_order)
$$;

-- The lines packed in one carton of a packing.
create or replace function shipment_packing_detail_get(p_client text, p_shipment_no text, p_carton text)
returns table("Line_No" bigint, "Order_No" text, order_line integer, "Rec_Num" bigint, "Item_No" text, "UOM" text,
              "Qty" numeric, "Grade" text, batch text, lot text, "Expiry" date, "Prod_Date" date, "Item_Size" text,
              "Item_Color" text, "Item_Class" text, "Supplier" text, custom_lot text)
language sql stable as $$
  select l.line_no, l.order_no, l.order_line, l.rec_num, l.item_no, l.uom, l.qty, l.grade, l.batch, l.lot, l.expiry,
         l.prod_date, l.item_size, l.item_color, l.item_class, l.supplier, l.custom_lot
    from shipment_packing_line l
   where l.client = clean_key(p_client) and l.shipment_no = clean_key(p_shipment_no)
     and l.carton_no = clean_key(p_carton) and (select shipment_packing_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;

-- Packs a quantity of an order line into a carton (on a pallet) of a
-- packing, with the packing's header and transport data. A blank packing
-- number takes the next "SHIPMENT_NO" number; the answer names the packing
-- and its status. All or nothing: a refusal changes nothing.
create or replace function shipment_packing_update(
  p_client text, p_shipment_no text, p_customer text, p_unused numeric, p_ship_date date, p_source text,
  p_order_no text, p_order_line numeric, p_carrier text, p_route text, p_vehicle text, p_driver text,
  p_despatch_date date, p_ship_mode text, p_awb text, p_hawb text, p_bl text, p_vessel text, p_voyage text,
  p_container text, p_pallet_no text, p_plt_height text, p_plt_depth text, p_plt_width text, p_plt_weight text,
  p_carton_no text, p_num_pack text, p_box_height text, p_box_depth text, p_box_width text, p_box_weight text,
  p_ship_packing text, p_item_no text, p_rec_num numeric, p_qty numeric, p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, shipment_no text, "Status" text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_shipment_no);
  v_source   text := clean_key(p_source);
  v_doc      text := clean_key(p_order_no);
  v_carton   text := clean_key(p_carton_no);
  v_pallet   text := pallet_stored(p_pallet_no);
  v_user     text := acting_user();
  v_order    text;
  v_do       text;
  v_msg      text;
  v_left     numeric;
  v_plt      numeric[];
  v_box      numeric[];
  v_num_pack numeric;
  h          shipment_packing;
  so         sales_order_master;
  ln         sales_order_line;
  st         stock;
  v_held     text;
  v_key      text[];
  v_carried  numeric;
begin
  return query select r.*, v_no, null::text from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, '')) r;
  if found then return; end if;
  if quantity_refusal(p_client, coalesce(clean_key(p_item_no), (select k.item_no from stock k where k.stock_id = p_rec_num)), p_qty, null) is not null then
    return query select -1, quantity_refusal(p_client, coalesce(clean_key(p_item_no), (select k.item_no from stock k where k.stock_id = p_rec_num)), p_qty, null), ''::text, v_no, null::text;
    return;
  end if;
  -- What is packed: a sales order, or the sales order a delivery order delivers.
  if v_source = 'SO' then
    v_order := v_doc;
  elsif v_source = 'DO' then
    select d.order_no, d.delivery_order_no into v_order, v_do from delivery_order d
     where d.client = v_client and d.delivery_order_no = v_doc;
    if v_order is null then
      return query select -1, 'Error! Delivery order not found.'::text, coalesce(v_doc, ''), v_no, null::text; return;
    end if;
  else
    return query select -1, 'Error! Invalid order type.'::text, coalesce(p_source, ''), v_no, null::text; return;
  end if;
  if v_order is null then
    return query select -1, 'Error! Please choose the order to pack.'::text, ''::text, v_no, null::text; return;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select -1, 'Error! The quantity to pack must be more than 0.'::text, ''::text, v_no, null::text; return;
  end if;
  if v_carton is null then
    return query select -1, 'Error! Please enter the package number.'::text, ''::text, v_no, null::text; return;
  end if;
  -- Measures come as text: each a number of 0 or more, or blank.
  begin
    v_plt := array[shipment_measure(p_plt_height, 'Pallet height'), shipment_measure(p_plt_depth, 'Pallet depth'),
                   shipment_measure(p_plt_width, 'Pallet width'), shipment_measure(p_plt_weight, 'Pallet weight')];
    v_box := array[shipment_measure(p_box_height, 'Package height'), shipment_measure(p_box_depth, 'Package depth'),
                   shipment_measure(p_box_width, 'Package width'), shipment_measure(p_box_weight, 'Package weight')];
    v_num_pack := shipment_measure(p_num_pack, 'Number of packages');
  exception when sqlstate 'P0001' then
    get stacked diagnostics v_msg = pg_exception_detail;
    return query select -1, sqlerrm, coalesce(v_msg, ''), v_no, null::text; return;
  end;

  -- The packing first, then the order: the order the other packing procedures lock in.
  if v_no is null then
    v_no := pickers_next_number(pickers_series(null), 'SHIPMENT_NO');
  end if;
  h := shipment_packing_lock(v_client, v_no);
  if h.shipment_no is not null then
    v_msg := shipment_packing_change_refusal(h, v_no);
    if v_msg is not null then
      return query select -1, v_msg, ''::text, v_no, h.status; return;
    end if;
  end if;
  select * into so from sales_order_master m where m.client = v_client and m.order_no = v_order for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, v_order, v_no, h.status; return;
  end if;
  if clean_key(p_customer) is not null and clean_key(p_customer) is distinct from so.customer then
    return query select -1, ('Error! Sales order ' || v_order || ' is not an order of customer '
                             || clean_key(p_customer) || '.')::text, ''::text, v_no, h.status; return;
  end if;
  if h.shipment_no is not null and h.customer is not null and h.customer is distinct from so.customer then
    return query select -1, ('Error! Shipment packing ' || v_no || ' belongs to customer ' || h.customer || '.')::text,
                        ''::text, v_no, h.status; return;
  end if;
  if h.shipment_no is not null and h.order_no is not null
     and (h.order_no, coalesce(h.source_document, '')) is distinct from (v_doc, v_source) then
    return query select -1, ('Error! Shipment packing ' || v_no || ' packs order ' || h.order_no || '.')::text,
                        ''::text, v_no, h.status; return;
  end if;
  -- An order is packed in one open packing at a time; a closed packing hands
  -- it on (what its back order brings later is packed anew).
  select o.shipment_no into v_held from shipment_packing_order o
    join shipment_packing p on p.client = o.client and p.shipment_no = o.shipment_no
   where o.client = v_client and o.order_no = v_order and p.status = 'DATA ENTRY';
  if v_held is not null and v_held <> v_no then
    return query select -1, ('Error! Sales order ' || v_order || ' is packed in shipment packing ' || v_held || '.')::text,
                        ''::text, v_no, h.status; return;
  end if;
  select * into ln from sales_order_line l
   where l.client = v_client and l.order_no = v_order and l.line_no = p_order_line;
  if not found then
    return query select -1, 'Error! Please choose the order line to pack.'::text, ''::text, v_no, h.status; return;
  end if;
  if clean_key(p_item_no) is distinct from ln.item_no then
    return query select -1, ('Error! Item ' || coalesce(clean_key(p_item_no), '') || ' is not the item of order line '
                             || ln.line_no || '.')::text, ''::text, v_no, h.status; return;
  end if;
  -- The carton line key and attributes: those of the stock record the units
  -- were picked from, else the order line's own.
  if p_rec_num is not null then
    select s.* into st from stock s
     where s.stock_id = p_rec_num and s.client = v_client
       and exists (select 1 from sales_order_allocation a where a.stock_id = s.stock_id and a.client = v_client
                      and a.order_no = v_order and a.line_no = ln.line_no and a.qty_picked > 0);
  end if;
  -- What is left: of a sales order, picked less what delivery orders carry
  -- and what is packed besides; of a delivery order, what it carries less
  -- what is packed of it. The refusal says how the figure comes about.
  v_key := array[coalesce(st.item_size, ln.item_size), coalesce(st.item_color, ln.item_color),
                 coalesce(st.item_class, ln.item_class)];
  if v_do is null then
    v_left := shipment_packing_left(v_client, v_order, ln.line_no, ln.item_no, v_key[1], v_key[2], v_key[3]);
    v_carried := shipment_despatched_qty(v_client, v_order, ln.line_no, ln.item_no, v_key[1], v_key[2], v_key[3]);
    v_msg := 'picked ' || trim_scale(coalesce((select sum(u.qty) from shipment_picked_unit u
                                                where u.client = v_client and u.order_no = v_order
                                                  and u.line_no = ln.line_no
                                                  and shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class)
                                                      = shipment_line_key(ln.item_no, v_key[1], v_key[2], v_key[3])),
                                              0))::text
             || ', on delivery orders ' || trim_scale(v_carried)::text || ', packed besides '
             || trim_scale(coalesce((select sum(u.qty) from shipment_picked_unit u
                                      where u.client = v_client and u.order_no = v_order and u.line_no = ln.line_no
                                        and shipment_line_key(u.item_no, u.item_size, u.item_color, u.item_class)
                                            = shipment_line_key(ln.item_no, v_key[1], v_key[2], v_key[3])), 0)
                           - v_carried - v_left)::text || '.';
  else
    v_left := shipment_packing_do_left(v_client, v_do, ln.line_no, ln.item_no, v_key[1], v_key[2], v_key[3]);
    v_carried := shipment_despatched_qty(v_client, v_order, ln.line_no, ln.item_no, v_key[1], v_key[2], v_key[3], v_do);
    select case when d.status in ('CLOSED', 'CANCELLED') then 'delivery order ' || v_do || ' is ' || d.status || '.'
                else 'delivery order ' || v_do || ' carries ' || trim_scale(v_carried)::text || ', packed '
                     || trim_scale(v_carried - v_left)::text || '.' end
      into v_msg from delivery_order d where d.delivery_order_no = v_do;
  end if;
  if p_qty > v_left then
    return query select -1, ('Error! Only ' || trim_scale(v_left)::text || ' left to pack of line ' || ln.line_no
                             || '.')::text, ln.item_no || ': ' || v_msg, v_no, h.status; return;
  end if;
  if v_pallet is not null and exists (select 1 from shipment_packing_pallet p where p.client = v_client
                                        and p.pallet_no = v_pallet and p.shipment_no <> v_no) then
    return query select -1, ('Error! Pallet ' || clean_key(p_pallet_no) || ' belongs to another shipment packing.')::text,
                        ''::text, v_no, h.status; return;
  end if;
  v_msg := coalesce(parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, h.ship_mode),
                    vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route)));
  if v_msg is not null then
    return query select -1, v_msg, ''::text, v_no, h.status; return;
  end if;

  -- The header with its transport data, as the line carries it.
  if h.shipment_no is null then
    insert into shipment_packing (client, shipment_no, customer, ship_date, status, created_by)
    values (v_client, v_no, so.customer, coalesce(p_ship_date, current_date), 'DATA ENTRY', v_user);
  end if;
  update shipment_packing s
     set customer = so.customer, ship_date = coalesce(p_ship_date, s.ship_date),
         warehouse = coalesce(s.warehouse, so.warehouse),
         source_document = coalesce(s.source_document, v_source), order_no = coalesce(s.order_no, v_doc),
         carrier = clean_key(p_carrier), route = clean_key(p_route), vehicle = clean_key(p_vehicle),
         driver = clean_text(p_driver), despatch_date = p_despatch_date, ship_mode = clean_key(p_ship_mode),
         awb = clean_text(p_awb), hawb = clean_text(p_hawb), bill_of_lading = clean_text(p_bl),
         vessel = clean_text(p_vessel), voyage_no = clean_text(p_voyage), container = clean_text(p_container),
         remark = clean_text(p_remark), updated_by = v_user, updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  insert into shipment_packing_order as o (client, order_no, shipment_no, delivery_order_no, customer, created_by)
  values (v_client, v_order, v_no, v_do, so.customer, v_user)
  on conflict on constraint shipment_packing_order_pkey do update
    set shipment_no = excluded.shipment_no,
        delivery_order_no = case when o.shipment_no = excluded.shipment_no
                                 then coalesce(o.delivery_order_no, excluded.delivery_order_no)
                                 else excluded.delivery_order_no end;
  -- Pallet and carton: made when new; measures left blank keep the stored ones.
  if v_pallet is not null then
    insert into shipment_packing_pallet as p (client, shipment_no, pallet_no, height, depth, width, weight, updated_by)
    values (v_client, v_no, v_pallet, v_plt[1], v_plt[2], v_plt[3], v_plt[4], v_user)
    on conflict on constraint shipment_packing_pallet_pkey do update
      set height = coalesce(excluded.height, p.height), depth = coalesce(excluded.depth, p.depth),
          width = coalesce(excluded.width, p.width), weight = coalesce(excluded.weight, p.weight),
          updated_by = v_user, updated_at = now();
  end if;
  insert into shipment_packing_carton as c (client, shipment_no, carton_no, pallet_no, height, depth, width, weight,
                                            num_pack, ship_packing, updated_by)
  values (v_client, v_no, v_carton, v_pallet, v_box[1], v_box[2], v_box[3], v_box[4], coalesce(v_num_pack, 1),
          clean_key(p_ship_packing), v_user)
  on conflict on constraint shipment_packing_carton_pkey do update
    set pallet_no = coalesce(excluded.pallet_no, c.pallet_no), height = coalesce(excluded.height, c.height),
        depth = coalesce(excluded.depth, c.depth), width = coalesce(excluded.width, c.width),
        weight = coalesce(excluded.weight, c.weight), num_pack = coalesce(v_num_pack, c.num_pack),
        ship_packing = coalesce(excluded.ship_packing, c.ship_packing), updated_by = v_user, updated_at = now();
  insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, item_size,
                                     item_color, item_class, grade, batch, lot, custom_lot, expiry, prod_date, supplier,
                                     rec_num, qty, updated_by)
  select v_client, v_no, v_carton, v_order, ln.line_no, ln.item_no,
         (select u.uom from shipment_picked_unit u where u.client = v_client and u.order_no = v_order
             and u.line_no = ln.line_no limit 1),
         coalesce(st.item_size, ln.item_size), coalesce(st.item_color, ln.item_color),
         coalesce(st.item_class, ln.item_class),
         case when st.stock_id is null then ln.grade else st.grade end,
         case when st.stock_id is null then ln.batch_no else st.batch_no end,
         case when st.stock_id is null then ln.lot_no else st.lot_no end,
         case when st.stock_id is null then ln.custom_lot else st.custom_lot end,
         case when st.stock_id is null then ln.expiry_date else st.expiry_date end,
         case when st.stock_id is null then ln.production_date else st.production_date end,
         case when st.stock_id is null then ln.supplier else st.supplier end,
         st.stock_id, p_qty, v_user;
  return query select 0, ('Packed ' || trim(to_char(p_qty, 'FM999999999990.########')) || ' of ' || ln.item_no
                          || ' into package ' || v_carton || '.')::text, ''::text, v_no,
                      shipment_packing_status(v_client, v_no);
end $$;

-- Removes one packed line from a carton of a packing.
create or replace function shipment_packing_detail_delete(p_client text, p_shipment_no text, p_carton text,
                                                          p_line_no numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  h        shipment_packing;
begin
  return query select * from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select * from refusal_row(shipment_packing_change_refusal(h, v_no));
  if found then return; end if;
  delete from shipment_packing_line l
   where l.line_no = p_line_no and l.client = v_client and l.shipment_no = v_no and l.carton_no = clean_key(p_carton);
  if not found then
    return query select * from status_row(-1, 'Error! Packing line ' || coalesce(p_line_no::text, '')
                                              || ' is not in package ' || coalesce(clean_key(p_carton), '') || '.', '');
    return;
  end if;
  update shipment_packing s set updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select * from status_row(0, 'Packing line ' || p_line_no || ' removed.', '');
end $$;
