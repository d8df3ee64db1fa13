-- Invoices of delivery orders: one per delivery order, numbered from the
-- warehouse's "INVOICE" series, one priced line per delivery order line at
-- the item's price. Invoices are open for payment posting.

-- Who may invoice and save a load as its documents print: a user of the
-- screens that print them (truck loading, despatch, shipment loading), for a
-- client the user may work on.
create or replace function invoice_refusal(p_client text)
returns text
language plpgsql stable as $$
declare
  v_msg text := client_refusal(p_client);
begin
  if v_msg is not null then
    return v_msg;
  end if;
  if not (acting_has_option('mnuTruckLoading') or acting_has_option('mnuOutgoing')
          or acting_has_option('mnuShipmentLoad')) then
    return 'Error! You are not authorised for this function.';
  end if;
  return null;
end $$;

-- An invoice is in its client's currency and prices each line at its item's
-- retail price: an item priced in another currency would be relabelled, so
-- the first such item of the lines (p_items) is named; null when none.
create or replace function invoice_price_currency_refusal(p_client text, p_items text[])
returns text
language sql stable as $$
  select 'Error! Item ' || p.item_no || ' is priced in ' || p.currency || ', the invoice in '
         || coalesce(c.currency, 'no currency') || '.'
    from product_master p join client_master c on c.client = p.client
   where p.client = p_client and p.item_no = any (p_items) and p.retail_price is not null
     and p.currency is distinct from c.currency and p.currency is not null
   order by p.item_no
   limit 1
$$;

-- Invoices a delivery order of a sales order. Without a delivery order number
-- the order's earliest delivery order without an invoice is taken. A delivery
-- order is invoiced once: a second call is refused and names the invoice in
-- invoice_no; so is a sales order that was invoiced as a whole.
create or replace function generate_invoice(p_client text, p_order_no text, p_do text default null,
                                            p_spare text default null, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, invoice_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_order  text := clean_key(p_order_no);
  v_do     text := clean_key(p_do);
  d        delivery_order%rowtype;
  v_inv    text;
  v_amount numeric;
  v_refuse text;
begin
  return query select r.*, null::text from refusal_row(invoice_refusal(v_client)) r;
  if found then
    return;
  end if;
  if v_do is null then
    select o.delivery_order_no into v_do from delivery_order o
     where o.client = v_client and o.order_no = v_order and o.status <> 'CANCELLED'
       and not exists (select 1 from invoice_master i where i.delivery_order_no = o.delivery_order_no)
     order by o.created_at, o.delivery_order_no limit 1;
    if v_do is null then
      return query select -1, ('Error! Sales order ' || coalesce(v_order, '') || ' has no delivery order to invoice.')::text,
                          ''::text, null::text;
      return;
    end if;
  end if;
  -- The delivery order's row lock makes two invoice runs of one order wait for each other.
  select * into d from delivery_order o where o.delivery_order_no = v_do for update;
  if not found or d.client <> v_client or (v_order is not null and d.order_no is distinct from v_order) then
    return query select -1, ('Error! Delivery order ' || v_do || ' not found.')::text, coalesce(v_order, ''), null::text;
    return;
  end if;
  if d.status = 'CANCELLED' then
    return query select -1, ('Error! Delivery order ' || v_do || ' is CANCELLED.')::text, ''::text, null::text;
    return;
  end if;
  select i.invoice_no into v_inv from invoice_master i where i.delivery_order_no = v_do;
  if v_inv is not null then
    return query select -1, ('Error! Delivery order ' || v_do || ' is already invoiced.')::text, v_inv, v_inv;
    return;
  end if;
  select min(i.invoice_no) into v_inv from invoice_master i
   where i.client = v_client and i.order_no = d.order_no and i.delivery_order_no is null
     and i.status <> 'CANCELLED';
  if v_inv is not null then
    return query select -1, ('Error! Sales order ' || d.order_no || ' is already invoiced.')::text, v_inv, v_inv;
    return;
  end if;
  if not exists (select 1 from delivery_order_line l where l.delivery_order_no = v_do and l.qty > 0) then
    return query select -1, ('Error! Delivery order ' || v_do || ' has no line to invoice.')::text, ''::text, null::text;
    return;
  end if;
  v_refuse := invoice_price_currency_refusal(v_client, array(select l.item_no from delivery_order_line l
                                                               where l.delivery_order_no = v_do and l.qty > 0));
  if v_refuse is not null then
    return query select -1, v_refuse, 'Price the item in the client''s currency first.'::text, null::text;
    return;
  end if;
  v_inv := pickers_next_number(pickers_series(d.warehouse), 'INVOICE');
  -- An invoice is in its client's currency: its items' retail prices are the client's.
  insert into invoice_master (client, invoice_no, customer, order_no, invoice_date, amount, status, created_by,
                              delivery_order_no, warehouse, load_ref, currency)
  values (v_client, v_inv, d.customer, d.order_no, current_date, 0, 'OPEN', acting_user(), v_do, d.warehouse,
          (select o.load_ref from truck_load_order o where o.delivery_order_no = v_do),
          (select c.currency from client_master c where c.client = v_client));
  insert into invoice_detail (client, invoice_no, line_no, item_no, description, uom, qty, unit_price, amount, pallet_no)
  select v_client, v_inv, row_number() over (order by l.line_no), l.item_no, p.description, l.uom, l.qty,
         coalesce(p.retail_price, 0),
         money_round(l.qty * coalesce(p.retail_price, 0), (select c.currency from client_master c where c.client = v_client)),
         l.pallet_no
    from delivery_order_line l
    left join product_master p on p.client = v_client and p.item_no = l.item_no
   where l.delivery_order_no = v_do and l.qty > 0;
  select coalesce(sum(x.amount), 0) into v_amount from invoice_detail x where x.client = v_client and x.invoice_no = v_inv;
  update invoice_master i set amount = v_amount where i.client = v_client and i.invoice_no = v_inv;
  return query select 0, ('Invoice ' || v_inv || ' generated.')::text, v_do, v_inv;
end $$;

-- The invoice document: one row per invoice line.
create or replace function rpt_invoice(p_client text, p_invoice_no text)
returns table(client text, client_name text, invoice_no text, invoice_date date, customer text, customer_name text,
              bill_to text, bill_street text, bill_town text, bill_postcode text, order_no text,
              delivery_order_no text, load_ref text, status text, total_amount numeric, line_no integer,
              item_no text, description text, qty numeric, uom text, unit_price numeric, amount numeric,
              currency text)
language sql stable as $$
  select i.client, c.client_name, i.invoice_no, i.invoice_date, i.customer,
         coalesce(h.customer_name, cu.customer_name), coalesce(h.bill_to, h.customer_name, cu.customer_name),
         h.bill_street, h.bill_town, h.bill_postcode, i.order_no, i.delivery_order_no, i.load_ref, i.status, i.amount,
         x.line_no, x.item_no, x.description, x.qty, x.uom, x.unit_price, x.amount, i.currency
    from invoice_master i
    join invoice_detail x on x.client = i.client and x.invoice_no = i.invoice_no
    left join client_master c on c.client = i.client
    left join sales_order_master h on h.client = i.client and h.order_no = i.order_no
    left join customer_master cu on cu.client = i.client and cu.customer = i.customer
   where i.client = clean_key(p_client) and i.invoice_no = clean_key(p_invoice_no)
     and (select client_refusal(clean_key(p_client))) is null
   order by x.line_no
$$;
