-- Delivery planning: the delivery requirement per day of a warehouse, the
-- orders due on a day and the move of an order to another delivery date.

-- The sales orders still to be delivered (not yet despatched, closed,
-- cancelled or merged away).
create or replace function delivery_order_open(p_status text)
returns boolean
language sql immutable as $$
  select coalesce(p_status, '') not in ('DESPATCHED', 'DO PRINT', 'IN TRANSIT', 'DELIVERED', 'CONFIRMED', 'CLOSED',
                                        'CANCELLED', 'DELETED', 'MERGED')
$$;

-- One row per delivery day of the range: the orders due, their delivery
-- points and units, and the trips needed (one per delivery point).
create or replace function delivery_transport_reqn_get(p_warehouse text, p_date_from date, p_date_to date)
returns table(delivery_date date, orders bigint, customers bigint, units numeric, trip_count bigint)
language sql stable as $$
  select m.delivery_date, count(distinct m.order_no), count(distinct m.customer),
         coalesce(sum(l.qty), 0),
         count(distinct m.customer || '|' || coalesce(m.dlvr_code, ''))
  from sales_order_master m
  left join lateral (select sum(d.qty_ordered * uom_factor(d.client, d.item_no, d.uom)) qty from sales_order_line d
                      where d.client = m.client and d.order_no = m.order_no) l on true
  where m.warehouse = clean_key(p_warehouse)
    and m.client in (select ac from acting_clients() ac)
    and m.delivery_date between coalesce(p_date_from, current_date) and coalesce(p_date_to, coalesce(p_date_from, current_date) + 14)
    and delivery_order_open(m.status)
  group by m.delivery_date
  order by m.delivery_date
$$;

-- The orders of a warehouse due on a day: client, order and customer first.
create or replace function warehouse_sales_order_get(p_warehouse text, p_delivery_date date)
returns table("Client" text, order_no text, customer text, customer_name text, "Status" text, order_type text,
              order_date date, dlvr_to text, dlvr_town text, reference_no text)
language sql stable as $$
  select m.client, m.order_no, m.customer, m.customer_name, m.status, m.order_type, m.order_date, m.dlvr_to,
         m.dlvr_town, m.reference_no
  from sales_order_master m
  where m.warehouse = clean_key(p_warehouse)
    and m.client in (select ac from acting_clients() ac)
    and m.delivery_date = p_delivery_date
    and delivery_order_open(m.status)
  order by m.client, m.order_no
$$;

-- Moves an open order of a client to another delivery date (not before today).
create or replace function delivery_date_change_salesorder(p_user text, p_client text, p_order_no text,
                                                           p_delivery_date date)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_order  text := clean_key(p_order_no);
  v_row    sales_order_master%rowtype;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  if p_delivery_date is null then
    return query select * from status_row(-1, 'Error! Please specify the delivery date.');
    return;
  end if;
  select * into v_row from sales_order_master m where m.client = v_client and m.order_no = v_order for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_client, '') || ' / ' || coalesce(v_order, ''));
    return;
  end if;
  if not delivery_order_open(v_row.status) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_order || ' is ' || v_row.status || '.',
      'Its delivery date cannot change.');
    return;
  end if;
  if p_delivery_date < current_date then
    return query select * from status_row(-1, 'Error! Delivery date cannot be in the past.', to_char(p_delivery_date, 'DD Mon YYYY'));
    return;
  end if;
  update sales_order_master m set delivery_date = p_delivery_date, updated_by = acting_user(), updated_at = now()
   where m.client = v_client and m.order_no = v_order;
  return query select * from status_row(0, 'Delivery date of sales order ' || v_order || ' changed.',
    coalesce(to_char(v_row.delivery_date, 'DD Mon YYYY'), '(none)') || ' -> ' || to_char(p_delivery_date, 'DD Mon YYYY'));
end $$;
