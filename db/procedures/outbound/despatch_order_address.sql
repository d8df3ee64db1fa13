-- The delivery address of an order on the despatch screen.

-- The order's own delivery address and date, and the despatch data the order
-- read of the despatch screen lacks (route, voyage, driver). The second
-- argument is not used by the despatch screen and selects nothing.
create or replace function get_sales_order2(p_client text, p_spare text default null, p_order_no text default null)
returns table(order_no text, customer text, "Dlvr_code" text, delivery_date date, dlvr_to text, dlvr_street text,
              dlvr_bldg text, dlvr_street3 text, dlvr_town text, dlvr_state text, dlvr_country text,
              dlvr_postcode text, telephone text, "Contact" text, "Remarks" text, route text, voyage_no text,
              driver text)
language sql stable as $$
  select h.order_no, h.customer, h.dlvr_code, h.delivery_date, h.dlvr_to, h.dlvr_street, h.dlvr_bldg,
         h.dlvr_street3, h.dlvr_town, h.dlvr_state, h.dlvr_country, h.dlvr_postcode, h.telephone, h.contact,
         h.remarks, h.route, h.voyage_no, h.driver
    from sales_order_master h
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
$$;

-- Corrects the delivery address and date of an order not yet delivered.
create or replace function update_delivery_info(
  p_client text, p_customer text, p_order_no text, p_dlvr_code text, p_delivery_date date, p_dlvr_to text,
  p_street text, p_bldg text, p_town text, p_country text, p_postcode text, p_phone text, p_contact text,
  p_remarks text, p_user_id text default null, p_street3 text default null, p_state text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_order  sales_order_master;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  if v_order.status in ('CLOSED', 'CANCELLED') then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is ' || v_order.status || '.', ''); return;
  end if;
  if clean_key(p_customer) is not null and clean_key(p_customer) is distinct from v_order.customer then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' belongs to customer '
                                              || coalesce(v_order.customer, '') || '.', ''); return;
  end if;
  return query select * from refusal_row(outbound_delivery_code_refusal(v_client, v_order.customer,
                                                                       clean_key(p_dlvr_code)), coalesce(p_dlvr_code, ''));
  if found then return; end if;
  -- The order's country passes, and the one of the delivery address chosen.
  return query select * from refusal_row(parameter_code_refusal('Country', 'COUNTRY', p_country,
    coalesce((select d.country from customer_delivery d
               where d.client = v_client and d.customer = v_order.customer and d.delivery = clean_key(p_dlvr_code)
                 and clean_key(d.country) = clean_key(p_country)), v_order.dlvr_country)), coalesce(p_country, ''));
  if found then return; end if;
  update sales_order_master h
     set dlvr_code = clean_key(p_dlvr_code), delivery_date = p_delivery_date, dlvr_to = clean_text(p_dlvr_to),
         dlvr_street = clean_text(p_street), dlvr_bldg = clean_text(p_bldg), dlvr_street3 = clean_text(p_street3),
         dlvr_town = clean_text(p_town), dlvr_state = clean_text(p_state), dlvr_country = clean_text(p_country),
         dlvr_postcode = clean_text(p_postcode), telephone = clean_text(p_phone), contact = clean_text(p_contact),
         remarks = clean_text(p_remarks), updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select * from status_row(0, 'Delivery address of ' || v_no || ' updated.', '');
end $$;

-- Packing list and despatch labels of an order on a despatch load: its picked
-- pallets with what each carries. Once the order's picks have gone out on a
-- delivery order (the delivery data prints its labels after making it), the
-- pallets of its latest delivery order: a label printed then is never empty.
create or replace function rpt_despatch_pack(p_client text, p_order_no text, p_load_key text default null)
returns table(client text, order_no text, customer text, customer_name text, dlvr_to text, dlvr_street text,
              dlvr_town text, dlvr_postcode text, delivery_date date, load_key text, pallet_id text, item_no text,
              description text, qty numeric, uom text, lot_no text, expiry_date date)
language sql stable as $$
  with h as (
    select h.* from sales_order_master h
     where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
       and (select client_refusal(clean_key(p_client))) is null
  ), picked as (
    select s.pallet_no, s.item_no, s.qty, lu.uom, s.lot_no, s.expiry_date
      from h
      join stock s on s.client = h.client and s.pallet_no = any (despatch_order_pallets(h.client, h.order_no))
                  and s.stock_status = 'PICKED' and s.qty > 0
      left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
  ), delivered as (
    select l.pallet_no, l.item_no, l.qty, coalesce(l.uom, lu.uom), l.lot_no, l.expiry_date
      from h
      join lateral (select d.delivery_order_no from delivery_order d
                     where d.client = h.client and d.order_no = h.order_no
                     order by d.created_at desc, d.delivery_order_no desc limit 1) d on true
      join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
      left join item_loose_unit lu on lu.client = h.client and lu.item_no = l.item_no
     where l.qty > 0 and l.pallet_no is not null and not exists (select 1 from picked)
  ), pallets as (
    select * from picked union all select * from delivered
  )
  select h.client, h.order_no, h.customer, h.customer_name, h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_postcode,
         h.delivery_date, p_load_key, pallet_shown(x.pallet_no), x.item_no, p.description, x.qty,
         x.uom, x.lot_no, x.expiry_date
    from h
    join pallets x on true
    left join product_master p on p.client = h.client and p.item_no = x.item_no
   order by x.pallet_no, x.item_no
$$;
