-- Cross-docking: a receipt of type "XDOCK-D" goes straight to its despatch
-- station for the customer (and its sales order), and the sales orders that
-- need an item are listed for a break-bulk receipt ("XDOCK-B").

-- Sales orders still open.
create or replace function inbound_so_open(p_status text)
returns boolean
language sql immutable as $$
  select coalesce(upper(p_status), '') not in ('CLOSED', 'CANCELLED', 'CANCELED', 'DESPATCHED', 'DELIVERED', 'VOID')
$$;

-- What open sales orders still need of an item, in each line's unit: all of
-- them (the break-bulk grid), or one customer's order. last_pallet is the
-- customer pallet the order's portions were last packed on; stock_qty what
-- waits packed for the order on receipts not yet checked in.
create or replace function item_so_requirement(p_client text, p_item text, p_customer text default null,
                                               p_order_no text default null)
returns table("Customer" text, "Order_No" text, "UOM" text, "Qty" numeric, last_pallet text, stock_qty numeric)
language sql stable as $$
  select m.customer, m.order_no, l.uom,
         sum(greatest(l.qty_ordered - l.qty_allocated / coalesce(uom_factor(l.client, l.item_no, l.uom), 1), 0)),
         (select pallet_shown(d.pallet_no) from receipt_detail d
           where d.client = m.client and d.user_defined = m.order_no and d.item_no = l.item_no
           order by d.created_at desc, d.line_no desc limit 1),
         (select sum(d.input_qty) from receipt_detail d
           where d.client = m.client and d.user_defined = m.order_no and d.item_no = l.item_no
             and d.status = 'WAITING')
    from sales_order_master m
    join sales_order_line l on l.client = m.client and l.order_no = m.order_no
   where m.client = p_client and l.item_no = clean_key(p_item) and inbound_so_open(m.status)
     and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
     and (select client_refusal(clean_key(p_client))) is null
     and coalesce(upper(l.status), '') not in ('CLOSED', 'CANCELLED')
     and (clean_key(p_customer) is null or m.customer = clean_key(p_customer))
     and (clean_key(p_order_no) is null or m.order_no = clean_key(p_order_no))
   group by m.client, m.customer, m.order_no, l.item_no, l.uom
  having sum(greatest(l.qty_ordered - l.qty_allocated / coalesce(uom_factor(l.client, l.item_no, l.uom), 1), 0)) > 0
   order by min(m.order_date), m.order_no
$$;

-- "SALESORDER" lookup: open sales orders of a client (p1), order pattern
-- (p2), customer (p3), status (p6: "WAITING" lists every open order); only
-- orders of the warehouses the user's group may work in (or of none).
create or replace function popup_receipt_sales_order_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text,
  p7 text, p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(order_no text, customer text, order_date text, status text)
language sql stable as $$
  select m.order_no, m.customer, to_char(m.order_date, 'YYYY-MM-DD'), m.status
    from sales_order_master m
   where m.client = p1 and m.order_no ilike inbound_pattern(p2)
     and (select client_refusal(clean_key(p1))) is null
     and (coalesce(trim(m.warehouse), '') = '' or m.warehouse in (select aw from acting_warehouses() aw))
     and (clean_key(p3) is null or m.customer = clean_key(p3))
     and (coalesce(upper(trim(p6)), 'WAITING') = 'WAITING' and inbound_so_open(m.status)
          or m.status = upper(trim(p6)))
   order by m.order_no
$$;

-- Cross-dock check-in: each pallet of the receipt's waiting lines stands at
-- the receipt's despatch station (its "zone"), its stock available for the
-- customer and, with a sales order, allocated to the order's open lines of
-- the item; the purchase orders receive what came; the receipt closes. One
-- transaction: any failure leaves nothing behind.
create or replace function receipt_xdock_processing(p_user_id text, p_client text, p_receipt_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user    text := acting_user();
  v_refuse  text := client_refusal(p_client);
  v_no      text := clean_key(p_receipt_no);
  v_r       receipt_master%rowtype;
  v_so      record;
  v_so_no   text;
  v_pal     record;
  v_stock   record;
  v_line    record;
  v_left    numeric;
  v_open    numeric;
  v_take    numeric;
  v_pallets integer := 0;
  v_alloc   numeric := 0;
  v_detail  text;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  begin
    select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = v_no for update;
    if not found then
      return query select * from status_row(-1, 'Error! Receipt Number not found.', coalesce(v_no, ''));
      return;
    end if;
    if coalesce(v_r.receipt_type, '') <> 'XDOCK-D' then
      return query select * from status_row(-1, 'Error! Receipt is not a cross-dock receipt.', coalesce(v_r.receipt_type, ''));
      return;
    end if;
    if v_r.status <> 'DATA ENTRY' then
      return query select * from status_row(-1, 'Receipt Already Putaway!', v_r.status);
      return;
    end if;
    if clean_key(v_r.customer) is null then
      return query select * from status_row(-1, 'Please specify customer', v_no);
      return;
    end if;
    if clean_key(v_r.zone) is null
       or not exists (select 1 from station s where s.warehouse = v_r.warehouse and s.station = v_r.zone) then
      return query select * from status_row(-1, 'Error! Please specify the despatch station of the receipt.',
                                            coalesce(v_r.zone, ''));
      return;
    end if;
    if clean_key(v_r.client_so_no) is not null then
      select * into v_so from sales_order_master m
       where m.client = p_client and m.order_no = clean_key(v_r.client_so_no) for update;
      if not found or v_so.customer is distinct from v_r.customer or not inbound_so_open(v_so.status) then
        return query select * from status_row(-1, 'Error! Sales order is not open for the customer.',
                                              v_r.client_so_no || ' / ' || v_r.customer);
        return;
      end if;
      v_so_no := v_so.order_no;
    end if;
    if not exists (select 1 from receipt_detail d where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING') then
      return query select * from status_row(-1, 'Error! There is not detail line in receipt', v_no);
      return;
    end if;
    perform inbound_station_location(v_r.warehouse, v_r.zone);
    for v_pal in select distinct d.pallet_no from receipt_detail d
                  where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING' order by 1 loop
      perform inbound_receive_pallets(v_r, array[v_pal.pallet_no], v_r.zone, 'AVAIL', v_user);
      update pallet p set customer = v_r.customer where p.pallet_no = v_pal.pallet_no;
      v_pallets := v_pallets + 1;
    end loop;
    -- The sales order's open lines take the new stock, oldest line first.
    if v_so_no is not null then
      for v_stock in select s.stock_id, s.item_no, s.qty from stock s
                      where s.client = p_client and s.receipt_no = v_no order by s.stock_id for update loop
        v_left := v_stock.qty;
        for v_line in select l.* from sales_order_line l
                       where l.client = p_client and l.order_no = v_so_no and l.item_no = v_stock.item_no
                         and coalesce(upper(l.status), '') not in ('CLOSED', 'CANCELLED')
                       order by l.line_no for update loop
          exit when v_left <= 0;
          v_open := v_line.qty_ordered * coalesce(uom_factor(p_client, v_line.item_no, v_line.uom), 1)
                    - v_line.qty_allocated;
          v_take := least(v_left, greatest(v_open, 0));
          continue when v_take <= 0;
          insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, created_by)
          values (p_client, v_line.order_no, v_line.line_no, v_stock.stock_id, v_take, v_user);
          update sales_order_line l set qty_allocated = l.qty_allocated + v_take, updated_by = v_user, updated_at = now()
           where l.client = p_client and l.order_no = v_line.order_no and l.line_no = v_line.line_no;
          update stock s set qty_reserved = s.qty_reserved + v_take where s.stock_id = v_stock.stock_id;
          v_left := v_left - v_take;
          v_alloc := v_alloc + v_take;
        end loop;
      end loop;
    end if;
    for v_line in select coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) as po_no, d.item_no, d.owner,
                         sum(d.qty) as qty
                    from receipt_detail d
                   where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING'
                     and coalesce(nullif(d.client_po_no, ''), v_r.client_po_no) is not null
                   group by 1, 2, 3 order by 1, 2, 3 loop
      perform inbound_po_receive(p_client, v_line.po_no, v_line.item_no, v_line.owner, v_line.qty, v_user);
    end loop;
    update receipt_detail d set status = 'CLOSED', location = v_r.zone, updated_by = v_user, updated_at = now()
     where d.client = p_client and d.receipt_no = v_no and d.status = 'WAITING';
    update receipt_master r set status = 'CLOSED', checked_in_by = v_user, checked_in_at = now(),
           updated_by = v_user, updated_at = now()
     where r.client = p_client and r.receipt_no = v_no;
  exception when others then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select * from status_row(-1, sqlerrm, coalesce(nullif(v_detail, ''), v_no));
    return;
  end;
  return query select * from status_row(0, 'Cross-dock receipt processed.',
                                        format('%s at %s for %s%s.', count_text(v_pallets, 'pallet'), v_r.zone, v_r.customer,
                                               coalesce(', order ' || v_so_no || ' allocated ' || v_alloc, '')));
end $$;
