-- Despatch loads and delivery orders of picked sales orders, the order's
-- billing summary and its transport order.

-- Makes the delivery order of one order (the caller holds its row lock)
-- from its picked quantities; with p_in_pick, allocations still being
-- picked count with their planned quantity (a retail order's delivery order
-- goes out with its picks). What the order's delivery orders already carry
-- of a line is left out, taken from its earliest allocations first, so a
-- back order picked later gets a delivery order of its own for the rest
-- only. Null when there is nothing new to deliver. Its delivery date is the
-- order's wanted delivery date; an order without one is delivered on
-- p_date (the despatch date the screen sends), else today: the rule of every
-- road that makes a delivery order (despatch_make_do, despatch_make_dos).
-- p_date is never the delivery date of an order that names its own.
create or replace function outbound_make_do(p_client text, p_order_no text, p_date date, p_in_pick boolean,
                                            p_load_key text default null)
returns text
language plpgsql as $$
declare
  v_user  text := acting_user();
  v_order sales_order_master;
  v_do    text;
  v_line  integer := 0;
  r       record;
begin
  select * into v_order from sales_order_master h where h.client = p_client and h.order_no = p_order_no;
  for r in select x.allocation_id, x.line_no, x.item_no, x.uom, x.grade, x.lot_no, x.expiry_date, x.pallet_no,
                  x.stock_id, least(x.qty, greatest(x.upto - x.delivered, 0)) as qty
             from (select a.allocation_id, a.line_no, l.item_no, l.uom, s.grade, s.lot_no, s.expiry_date,
                          s.pallet_no, s.stock_id, q.qty,
                          sum(q.qty) over (partition by a.line_no order by a.allocation_id) as upto,
                          coalesce((select sum(dl.qty) from delivery_order d
                                      join delivery_order_line dl on dl.delivery_order_no = d.delivery_order_no
                                     where d.client = a.client and d.order_no = a.order_no and d.status <> 'CANCELLED'
                                       and dl.order_line = a.line_no), 0) as delivered
                     from sales_order_allocation a
                     join sales_order_line l on l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no
                     join stock s on s.stock_id = a.stock_id
                     cross join lateral (select case when a.status = 'PICKED' or a.qty_picked > 0 then a.qty_picked
                                                     else a.qty end as qty) q
                    where a.client = p_client and a.order_no = p_order_no
                      and (a.status = 'PICKED' or a.qty_picked > 0 or (p_in_pick and a.status = 'PICKING'))) x
            order by x.line_no, x.allocation_id
  loop
    continue when r.qty <= 0;
    if v_do is null then
      v_do := pickers_next_number(pickers_series(v_order.warehouse), 'DELIVERY ORDER');
      insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, load_no,
                                  status, created_by)
      values (v_do, p_client, v_order.customer, p_order_no, v_order.warehouse,
              coalesce(v_order.delivery_date, p_date, current_date), p_load_key, 'OPEN', v_user);
    end if;
    v_line := v_line + 1;
    insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, lot_no,
                                     expiry_date, pallet_no, stock_id)
    values (v_do, v_line, r.line_no, r.item_no, r.uom, r.qty, r.grade, r.lot_no, r.expiry_date, r.pallet_no,
            r.stock_id);
  end loop;
  if v_do is not null then
    update sales_order_master h set do_no = v_do, date_do_print = now(), updated_by = v_user, updated_at = now()
     where h.client = p_client and h.order_no = p_order_no;
    update despatch_load d set delivery_order_no = v_do
     where d.load_key = p_load_key and d.client = p_client and d.order_no = p_order_no;
  end if;
  return v_do;
end $$;

-- The billable summary of a closed order: what its delivery orders carried.
create or replace function billable_activity_sales_order_compute(p_user_id text, p_client text, p_order_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client);
  v_status text;
  v_nonbill text;
  v_lines  integer;
  v_qty    numeric;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''); return;
  end if;
  select h.status, h.service_nonbillable into v_status, v_nonbill from sales_order_master h
   where h.client = v_client and h.order_no = v_no;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''); return;
  end if;
  if v_status <> 'CLOSED' then
    return query select -1, 'Error! Only a CLOSED sales order can be billed.'::text, v_status; return;
  end if;
  if v_nonbill = 'Y' then
    return query select 1, 'Service Not Billable'::text, v_no; return;
  end if;
  select count(*), coalesce(sum(l.qty), 0) into v_lines, v_qty
    from delivery_order d join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
   where d.client = v_client and d.order_no = v_no and d.status <> 'CANCELLED';
  if clean_text((select h.debit_note from sales_order_master h where h.client = v_client and h.order_no = v_no)) is not null then
    return query select -1, 'Error! Sales order has been billed.'::text, v_no; return;
  end if;
  -- Priced into the client's open billing reference from the quotation in force.
  return query select * from acc_document_bill('SALESORDER', v_client, v_no,
    coalesce((select max(d.delivery_date) from delivery_order d where d.client = v_client and d.order_no = v_no
                and d.status <> 'CANCELLED'), current_date), v_lines);
end $$;

create or replace function sales_order_transport_order_get(p_client text, p_order_no text)
returns table(etd_date date, etd_time text, loading_reference text, bill_description text,
              unloading_reference text, eta_time text, currency text, unit_price numeric, order_no text)
language sql stable as $$
  select t.etd_date, t.etd_time, t.loading_reference, t.bill_description, t.unloading_reference, t.eta_time,
         t.currency, t.unit_price, t.transport_order
    from sales_transport_order t
   where t.client = clean_key(p_client) and t.order_no = clean_key(p_order_no) and (select client_refusal(clean_key(p_client))) is null
$$;

-- Why a transport order may not take the currency p_currency: its lines are
-- priced in its own (the transport order screen refuses it the same way).
create or replace function sales_transport_currency_refusal(p_client text, p_transport_order text, p_currency text)
returns text
language sql stable as $$
  select currency_change_refusal('transport order ' || t.transport_order, t.currency, p_currency,
                                 exists (select 1 from transport_order_line l
                                          where l.client = t.client and l.transport_order = t.transport_order))
    from sales_transport_order t
   where t.client = p_client and t.transport_order = p_transport_order
$$;

-- Makes or updates a transport order. The order screen and the despatch data
-- dialog name a sales order in p_order_no; truck loading names its load
-- reference there (and again as loading reference and transport order
-- number), and the load gets one transport order numbered with that
-- reference. The user argument is kept for the call's shape: who acts comes
-- from the session.
create or replace function sales_order_transport_order_generate(
  p_client text, p_order_no text, p_loading_date date, p_etd_time text, p_load_ref text, p_goods text,
  p_unload_ref text, p_eta_time text, p_currency text, p_price numeric, p_transport_order text,
  p_carrier text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, transport_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_given  text := clean_key(p_transport_order);
  v_whse   text;
  v_order  boolean := false;
  v_load   text;
  v_to     text;
  v_owner  text;
  v_refuse text;
begin
  if v_no is not null and v_given = v_no
     and not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_no) then
    v_load := v_no;
  end if;
  -- A load's transport order is truck loading's; an order's, that of every
  -- screen that keeps the order's despatch data.
  v_refuse := client_refusal(v_client, case when v_load is not null then 'mnuTruckLoading' else coalesce(
    (select o from unnest(array['mnuEditSO', 'mnuManageSO', 'mnuOutgoing', 'mnuTruckLoading', 'mnuDeliveryManage'])
                   with ordinality as x(o, n) where acting_has_option(o) order by n limit 1), 'mnuEditSO') end);
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  if v_load is null then
    select h.warehouse into v_whse from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
    v_order := found;
  end if;
  if not v_order and v_load is null then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''), null::text; return;
  end if;
  if v_load is not null then
    select t.transport_order, t.order_no into v_to, v_owner from sales_transport_order t
     where t.client = v_client and (t.transport_order = v_load or (t.order_no is null and t.load_ref = v_load))
     order by t.order_no is null desc limit 1 for update;
    if v_owner is not null then
      return query select -1, 'Error! Transport order ' || v_to || ' belongs to sales order ' || v_owner || '.',
                          v_load, null::text;
      return;
    end if;
    if v_to is null then
      -- Two orders joining a new load at once make one transport order.
      v_to := v_load;
      insert into sales_transport_order (client, order_no, load_ref, transport_order, created_by)
      values (v_client, null, v_load, v_to, acting_user())
      on conflict do nothing;
      perform 1 from sales_transport_order t where t.client = v_client and t.transport_order = v_to for update;
    end if;
    v_refuse := sales_transport_currency_refusal(v_client, v_to, p_currency);
    if v_refuse is not null then
      return query select -1, v_refuse, 'Remove its lines first to change the currency.'::text, v_to; return;
    end if;
    update sales_transport_order t set etd_date = p_loading_date, etd_time = clean_text(p_etd_time),
           loading_reference = clean_text(p_load_ref), bill_description = clean_text(p_goods),
           unloading_reference = clean_text(p_unload_ref), eta_time = clean_text(p_eta_time),
           currency = clean_key(p_currency), unit_price = p_price, carrier = clean_text(p_carrier),
           updated_by = acting_user(), updated_at = now()
     where t.client = v_client and t.transport_order = v_to;
    return query select 0, 'Transport order ' || v_to || ' updated.', 'Load ' || v_load, v_to;
    return;
  end if;
  select t.transport_order into v_to from sales_transport_order t
   where t.client = v_client and t.order_no = v_no for update;
  if v_to is null then
    v_to := coalesce(v_given, pickers_next_number(pickers_series(v_whse), 'TRANSPORT ORDER'));
    select t.order_no, t.load_ref into v_owner, v_load from sales_transport_order t
     where t.client = v_client and t.transport_order = v_to;
    if found then
      return query select -1, 'Error! Transport order ' || v_to || ' belongs to '
                              || coalesce('sales order ' || v_owner, 'load ' || v_load) || '.', v_no, null::text;
      return;
    end if;
    insert into sales_transport_order (client, order_no, transport_order, created_by)
    values (v_client, v_no, v_to, acting_user());
  elsif v_given is not null and v_given <> v_to and v_given <> v_no then
    -- The despatch data dialog gives the order number there: it names the
    -- order, whose transport order is updated. Any other number is refused.
    return query select -1, 'Error! Sales order already has transport order ' || v_to || '.', v_to, v_to; return;
  end if;
  v_refuse := sales_transport_currency_refusal(v_client, v_to, p_currency);
  if v_refuse is not null then
    return query select -1, v_refuse, 'Remove its lines first to change the currency.'::text, v_to; return;
  end if;
  update sales_transport_order t set etd_date = p_loading_date, etd_time = clean_text(p_etd_time),
         loading_reference = clean_text(p_load_ref), bill_description = clean_text(p_goods),
         unloading_reference = clean_text(p_unload_ref), eta_time = clean_text(p_eta_time),
         currency = clean_key(p_currency), unit_price = p_price, carrier = clean_text(p_carrier),
         updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.order_no = v_no;
  return query select 0, 'Transport order ' || v_to || ' updated.', ''::text, v_to;
end $$;
