-- Bills of lading: the header, its package lines and its freight charges,
-- close and unclose. A closed bill of lading is not changed; unclosing it
-- needs access level 40. Charges are exact: revenue tons times rate, or a
-- lump sum when either is missing.

-- The refusal of a change to a bill of lading: the acting user may work on
-- the client (and holds the screen's option), the bill exists and is open.
-- Null when the change may go on. Callers lock the bill's row first.
create or replace function bill_lading_change_refusal(p_bl_no text)
returns text
language plpgsql stable as $$
declare
  v_bl bill_lading%rowtype;
begin
  select * into v_bl from bill_lading b where b.bl_no = clean_key(p_bl_no);
  if not found then
    return 'Error! Bill of lading not found.';
  end if;
  return coalesce(client_refusal(v_bl.client, 'mnuBillOfLading'),
                  case when v_bl.status = 'CLOSED' then 'Error! Bill of lading ' || v_bl.bl_no || ' is closed.' end);
end $$;

create or replace function bill_lading_master_get(p_bl_no text, p_client text default null)
returns table(bl_no text, "Status" text, "Client" text, sales_order text, consignee text, client_address text,
              consignee_address text, notify_party text, pre_carriage text, place_receipt text, "VESSEL" text,
              port_loading text, port_discharge text, place_delivery text, freight_payable text, no_of_bl text,
              delivery_agent_dest text, shipped_on_board text, place_of_issue text, date_of_issue date,
              on_behalf_carrier text, prepaid_total numeric, collect_total numeric)
language sql stable as $$
  select b.bl_no, b.status, b.client, b.sales_order, b.consignee, b.client_address, b.consignee_address,
         b.notify_party, b.pre_carriage, b.place_receipt, b.vessel, b.port_loading, b.port_discharge,
         b.place_delivery, b.freight_payable, b.no_of_bl, b.delivery_agent_dest, b.shipped_on_board,
         b.place_of_issue, b.date_of_issue, b.on_behalf_carrier,
         (select coalesce(sum(c.amount), 0) from bill_lading_charge c where c.bl_no = b.bl_no and c.pay_mode = 'P'),
         (select coalesce(sum(c.amount), 0) from bill_lading_charge c where c.bl_no = b.bl_no and c.pay_mode = 'C')
    from bill_lading b
   where b.bl_no = clean_key(p_bl_no)
     and (clean_key(p_client) is null or b.client = clean_key(p_client))
     and b.client in (select ac from acting_clients() ac)
$$;

-- Creates the bill of lading or replaces its header. The values come in the
-- screen's order: number, client, shipper address, consignee and address,
-- notify party, pre-carriage, place of receipt, vessel, ports of loading and
-- discharge, place of delivery, freight payable at, number of originals,
-- delivery agent, shipped on board, place and date of issue, signed on behalf
-- of the carrier, sales order, user.
create or replace function bill_lading_master_update(
  p_bl_no text, p_client text, p_client_address text, p_consignee text, p_consignee_address text,
  p_notify_party text, p_pre_carriage text, p_place_receipt text, p_vessel text, p_port_loading text,
  p_port_discharge text, p_place_delivery text, p_freight_payable text, p_no_of_bl text,
  p_delivery_agent_dest text, p_shipped_on_board text, p_place_of_issue text, p_date_of_issue date,
  p_on_behalf_carrier text, p_sales_order text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no       text := clean_key(p_bl_no);
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_consignee);
  v_order    text := clean_key(p_sales_order);
  v_old      bill_lading%rowtype;
begin
  if v_no is null then
    return query select * from status_row(-1, 'Please specify Bill of Lading number.');
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuBillOfLading'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_old from bill_lading b where b.bl_no = v_no for update;
  if found then
    return query select * from refusal_row(client_refusal(v_old.client, 'mnuBillOfLading'), v_old.client);
    if found then return; end if;
    if v_old.status = 'CLOSED' then
      return query select * from status_row(-1, 'Error! Bill of lading ' || v_no || ' is closed.',
                                            'Unclose it before changing it.');
      return;
    end if;
  end if;
  if v_customer is not null
     and not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select * from status_row(-1, 'Invalid Customer Code', v_customer);
    return;
  end if;
  if v_order is not null
     and not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_order) then
    return query select * from status_row(-1, 'Error! Invalid sales order.', v_order);
    return;
  end if;
  insert into bill_lading as b (bl_no, client, sales_order, consignee, client_address, consignee_address, notify_party,
                                pre_carriage, place_receipt, vessel, port_loading, port_discharge, place_delivery,
                                freight_payable, no_of_bl, delivery_agent_dest, shipped_on_board, place_of_issue,
                                date_of_issue, on_behalf_carrier, created_by)
  values (v_no, v_client, v_order, v_customer, clean_text(p_client_address), clean_text(p_consignee_address),
          clean_text(p_notify_party), clean_text(p_pre_carriage), clean_text(p_place_receipt), clean_text(p_vessel),
          clean_text(p_port_loading), clean_text(p_port_discharge), clean_text(p_place_delivery),
          clean_text(p_freight_payable), clean_text(p_no_of_bl), clean_text(p_delivery_agent_dest),
          clean_text(p_shipped_on_board), clean_text(p_place_of_issue), coalesce(p_date_of_issue, current_date),
          clean_text(p_on_behalf_carrier), acting_user())
  on conflict on constraint bill_lading_pkey do update set
    client = excluded.client, sales_order = excluded.sales_order, consignee = excluded.consignee,
    client_address = excluded.client_address, consignee_address = excluded.consignee_address,
    notify_party = excluded.notify_party, pre_carriage = excluded.pre_carriage,
    place_receipt = excluded.place_receipt, vessel = excluded.vessel, port_loading = excluded.port_loading,
    port_discharge = excluded.port_discharge, place_delivery = excluded.place_delivery,
    freight_payable = excluded.freight_payable, no_of_bl = excluded.no_of_bl,
    delivery_agent_dest = excluded.delivery_agent_dest, shipped_on_board = excluded.shipped_on_board,
    place_of_issue = excluded.place_of_issue, date_of_issue = excluded.date_of_issue,
    on_behalf_carrier = excluded.on_behalf_carrier, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Bill of lading ' || v_no || ' saved.');
end $$;

create or replace function bill_lading_master_delete(p_bl_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  perform 1 from bill_lading b where b.bl_no = clean_key(p_bl_no) for update;
  return query select * from refusal_row(bill_lading_change_refusal(p_bl_no), coalesce(p_bl_no, ''));
  if found then return; end if;
  delete from bill_lading b where b.bl_no = clean_key(p_bl_no);
  return query select * from status_row(0, 'Bill of lading ' || clean_key(p_bl_no) || ' deleted.');
end $$;

-- Closes an open bill of lading; the answer carries the status it now has.
create or replace function bill_lading_master_close(p_bl_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bl_status text)
language plpgsql as $$
declare
  v_no text := clean_key(p_bl_no);
begin
  perform 1 from bill_lading b where b.bl_no = v_no for update;
  return query select r.*, (select b.status from bill_lading b where b.bl_no = v_no and client_refusal(b.client) is null)
                 from refusal_row(bill_lading_change_refusal(v_no), coalesce(v_no, '')) r;
  if found then return; end if;
  if not exists (select 1 from bill_lading_detail d where d.bl_no = v_no) then
    return query select s.*, 'DATA ENTRY'::text
                   from status_row(-1, 'Error! Bill of lading ' || v_no || ' has no packages.',
                                   'Enter its packages before closing it.') s;
    return;
  end if;
  update bill_lading b set status = 'CLOSED', closed_by = acting_user(), closed_at = now(),
                           updated_by = acting_user(), updated_at = now()
   where b.bl_no = v_no;
  return query select s.*, 'CLOSED'::text from status_row(0, 'Bill of lading ' || v_no || ' closed.') s;
end $$;

-- Opens a closed bill of lading again: access level 40 or above.
create or replace function bill_lading_master_unclose(p_bl_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, bl_status text)
language plpgsql as $$
declare
  v_no  text := clean_key(p_bl_no);
  v_bl  bill_lading%rowtype;
  v_why text;
begin
  select * into v_bl from bill_lading b where b.bl_no = v_no for update;
  if not found then
    return query select s.*, null::text from status_row(-1, 'Error! Bill of lading not found.', coalesce(v_no, '')) s;
    return;
  end if;
  v_why := coalesce(client_refusal(v_bl.client, 'mnuBillOfLading'), acting_right_refusal('mnuBillOfLading', 40));
  if v_why is not null then
    return query select s.*, case when client_refusal(v_bl.client) is null then v_bl.status end from status_row(-1, v_why, v_no) s;
    return;
  end if;
  if v_bl.status <> 'CLOSED' then
    return query select s.*, v_bl.status
                   from status_row(-1, 'Error! Bill of lading ' || v_no || ' is not closed.', v_bl.status) s;
    return;
  end if;
  update bill_lading b set status = 'DATA ENTRY', closed_by = null, closed_at = null,
                           updated_by = acting_user(), updated_at = now()
   where b.bl_no = v_no;
  return query select s.*, 'DATA ENTRY'::text from status_row(0, 'Bill of lading ' || v_no || ' unclosed.') s;
end $$;

create or replace function bill_lading_detail_get(p_bl_no text)
returns table(line_no integer, marks text, packages_goods text, gross_weight numeric, volume numeric)
language sql stable as $$
  select d.line_no, d.marks, d.packages_goods, d.gross_weight, d.volume
    from bill_lading_detail d join bill_lading b using (bl_no)
   where d.bl_no = clean_key(p_bl_no) and b.client in (select ac from acting_clients() ac)
   order by d.line_no
$$;

-- Adds a package line (no line key) or replaces the line of the key.
create or replace function bill_lading_detail_update(p_bl_no text, p_line_no text, p_marks text, p_packages text,
                                                     p_gross_weight numeric, p_volume numeric, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no   text := clean_key(p_bl_no);
  v_line integer;
begin
  perform 1 from bill_lading b where b.bl_no = v_no for update;
  return query select * from refusal_row(bill_lading_change_refusal(v_no), coalesce(p_bl_no, ''));
  if found then return; end if;
  if clean_key(p_line_no) is not null and clean_key(p_line_no) !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Error! Invalid line.', p_line_no);
    return;
  end if;
  if clean_text(p_marks) is null and clean_text(p_packages) is null then
    return query select * from status_row(-1, 'Please specify the marks or the packages and goods.');
    return;
  end if;
  if coalesce(p_gross_weight, 0) < 0 or coalesce(p_volume, 0) < 0 then
    return query select * from status_row(-1, 'Error! Weight and volume cannot be negative.');
    return;
  end if;
  v_line := clean_key(p_line_no)::integer;
  if v_line is not null and not exists (select 1 from bill_lading_detail d where d.bl_no = v_no and d.line_no = v_line) then
    return query select * from status_row(-1, 'Error! Package line not found.', v_line::text);
    return;
  end if;
  if v_line is null then
    insert into bill_lading_detail (bl_no, line_no, marks, packages_goods, gross_weight, volume, created_by)
    select v_no, coalesce(max(d.line_no), 0) + 1, clean_text(p_marks), clean_text(p_packages), p_gross_weight, p_volume,
           acting_user()
      from bill_lading_detail d where d.bl_no = v_no;
  else
    update bill_lading_detail d set marks = clean_text(p_marks), packages_goods = clean_text(p_packages),
                                    gross_weight = p_gross_weight, volume = p_volume,
                                    updated_by = acting_user(), updated_at = now()
     where d.bl_no = v_no and d.line_no = v_line;
  end if;
  return query select * from status_row(0, '');
end $$;

create or replace function bill_lading_detail_delete(p_bl_no text, p_line_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no text := clean_key(p_bl_no);
begin
  perform 1 from bill_lading b where b.bl_no = v_no for update;
  return query select * from refusal_row(bill_lading_change_refusal(v_no), coalesce(p_bl_no, ''));
  if found then return; end if;
  delete from bill_lading_detail d
   where d.bl_no = v_no and clean_key(p_line_no) ~ '^[0-9]{1,9}$' and d.line_no = clean_key(p_line_no)::integer;
  if not found then
    return query select * from status_row(-1, 'Error! Package line not found.', coalesce(p_line_no, ''));
    return;
  end if;
  return query select * from status_row(0, '');
end $$;

-- The charges: the amount in the fifth column when prepaid, in the sixth when
-- collect, the other one empty.
create or replace function bill_lading_charge_get(p_bl_no text, p_client text default null)
returns table(line_no integer, description text, revenue_ton numeric, rate numeric, uom text, prepaid numeric,
              collect numeric, pay_mode text)
language sql stable as $$
  select c.line_no, c.description, c.revenue_ton, c.rate, c.uom,
         case when c.pay_mode = 'P' then c.amount end, case when c.pay_mode = 'C' then c.amount end, c.pay_mode
    from bill_lading_charge c join bill_lading b using (bl_no)
   where c.bl_no = clean_key(p_bl_no) and b.client in (select ac from acting_clients() ac)
   order by c.line_no
$$;

-- A charge's amount: revenue tons times rate when both are given, else the
-- amount given (a lump sum).
create or replace function bill_lading_charge_amount(p_revenue_ton numeric, p_rate numeric, p_amount numeric)
returns numeric
language sql stable as $$
  select money_round(case when p_revenue_ton is not null and p_rate is not null then p_revenue_ton * p_rate
                          else coalesce(p_amount, 0) end)
$$;

create or replace function bill_lading_charge_update(p_bl_no text, p_client text, p_line_no text, p_description text,
                                                     p_revenue_ton numeric, p_rate numeric, p_uom text, p_amount numeric,
                                                     p_pay_mode text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no   text := clean_key(p_bl_no);
  v_line integer;
  v_mode text := coalesce(clean_key(p_pay_mode), 'P');
  v_uom  text := clean_key(p_uom);
begin
  perform 1 from bill_lading b where b.bl_no = v_no for update;
  return query select * from refusal_row(bill_lading_change_refusal(v_no), coalesce(p_bl_no, ''));
  if found then return; end if;
  if clean_key(p_line_no) is not null and clean_key(p_line_no) !~ '^[0-9]{1,9}$' then
    return query select * from status_row(-1, 'Error! Invalid line.', p_line_no);
    return;
  end if;
  if clean_text(p_description) is null then
    return query select * from status_row(-1, 'Please specify Freight and Charges.');
    return;
  end if;
  if v_mode not in ('P', 'C') then
    return query select * from status_row(-1, 'Error! Payment mode is Prepaid (P) or Collect (C).', v_mode);
    return;
  end if;
  if coalesce(p_revenue_ton, 0) < 0 or coalesce(p_rate, 0) < 0 or coalesce(p_amount, 0) < 0 then
    return query select * from status_row(-1, 'Error! Revenue ton, rate and amount cannot be negative.');
    return;
  end if;
  if v_uom is not null and not exists (select 1 from uom u where u.uom = v_uom) then
    return query select * from status_row(-1, 'Error! Invalid UOM.', v_uom);
    return;
  end if;
  v_line := clean_key(p_line_no)::integer;
  if v_line is not null and not exists (select 1 from bill_lading_charge c where c.bl_no = v_no and c.line_no = v_line) then
    return query select * from status_row(-1, 'Error! Charge line not found.', v_line::text);
    return;
  end if;
  if v_line is null then
    insert into bill_lading_charge (bl_no, line_no, description, revenue_ton, rate, uom, amount, pay_mode, created_by)
    select v_no, coalesce(max(c.line_no), 0) + 1, clean_text(p_description), p_revenue_ton, p_rate, v_uom,
           bill_lading_charge_amount(p_revenue_ton, p_rate, p_amount), v_mode, acting_user()
      from bill_lading_charge c where c.bl_no = v_no;
  else
    update bill_lading_charge c set description = clean_text(p_description), revenue_ton = p_revenue_ton, rate = p_rate,
                                    uom = v_uom, amount = bill_lading_charge_amount(p_revenue_ton, p_rate, p_amount),
                                    pay_mode = v_mode, updated_by = acting_user(), updated_at = now()
     where c.bl_no = v_no and c.line_no = v_line;
  end if;
  return query select * from status_row(0, '');
end $$;

create or replace function bill_lading_charge_delete(p_bl_no text, p_line_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no text := clean_key(p_bl_no);
begin
  perform 1 from bill_lading b where b.bl_no = v_no for update;
  return query select * from refusal_row(bill_lading_change_refusal(v_no), coalesce(p_bl_no, ''));
  if found then return; end if;
  delete from bill_lading_charge c
   where c.bl_no = v_no and clean_key(p_line_no) ~ '^[0-9]{1,9}$' and c.line_no = clean_key(p_line_no)::integer;
  if not found then
    return query select * from status_row(-1, 'Error! Charge line not found.', coalesce(p_line_no, ''));
    return;
  end if;
  return query select * from status_row(0, '');
end $$;

-- The customer of a client's sales order.
create or replace function sales_order_info_get(p_client text, p_order_no text)
returns table("Customer" text, customer_name text, "Status" text)
language sql stable as $$
  select h.customer, h.customer_name, h.status from sales_order_master h
   where h.client = clean_key(p_client) and h.order_no = clean_key(p_order_no)
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- "BILLLADING": bills of lading matching pattern p1, of client p2 when given.
create or replace function popup_bill_lading_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(bl_no text, client text, consignee text, vessel text, status text)
language sql stable as $$
  select b.bl_no, b.client, b.consignee, b.vessel, b.status from bill_lading b
   where b.bl_no ilike pickers_pattern(trim(p1))
     and (clean_key(p2) is null or b.client = clean_key(p2))
     and b.client in (select ac from acting_clients() ac)
   order by b.bl_no desc
   limit 500
$$;

-- The bill of lading's print: the header with each package line, and the
-- charges. p_original "Y" prints the original, else a copy.
create or replace function rpt_bill_lading(p_bl_no text, p_original text default 'Y')
returns table(bl_no text, copy_kind text, client text, client_name text, client_address text, consignee text,
              consignee_name text, consignee_address text, notify_party text, delivery_agent_dest text, pre_carriage text,
              place_receipt text, vessel text, port_loading text, port_discharge text, place_delivery text,
              freight_payable text, no_of_bl text, shipped_on_board text, place_of_issue text, date_of_issue date,
              on_behalf_carrier text, status text, line_kind text, line_no integer, marks text, packages_goods text,
              gross_weight numeric, volume numeric, charge text, revenue_ton numeric, rate numeric, uom text,
              prepaid numeric, collect numeric, prepaid_total numeric, collect_total numeric)
language sql stable as $$
  select b.bl_no, case when clean_key(p_original) = 'N' then 'COPY - NON NEGOTIABLE' else 'ORIGINAL' end,
         b.client, cm.client_name, b.client_address, b.consignee, k.consignee_name,
         coalesce(nullif(trim(b.consignee_address), ''), k.consignee_address), b.notify_party,
         b.delivery_agent_dest, b.pre_carriage, b.place_receipt, b.vessel, b.port_loading, b.port_discharge,
         b.place_delivery, b.freight_payable, b.no_of_bl, b.shipped_on_board, b.place_of_issue, b.date_of_issue,
         b.on_behalf_carrier, b.status, l.kind, l.line_no, l.marks, l.packages_goods, l.gross_weight, l.volume,
         l.charge, l.revenue_ton, l.rate, l.uom, l.prepaid, l.collect,
         (select coalesce(sum(c.amount), 0) from bill_lading_charge c where c.bl_no = b.bl_no and c.pay_mode = 'P'),
         (select coalesce(sum(c.amount), 0) from bill_lading_charge c where c.bl_no = b.bl_no and c.pay_mode = 'C')
    from bill_lading b
    left join client_master cm on cm.client = b.client
    left join lateral transport_consignee(b.client, b.consignee) k on true
    left join lateral (
      select 'PACKAGE' as kind, d.line_no, d.marks, d.packages_goods, d.gross_weight, d.volume, null::text as charge,
             null::numeric as revenue_ton, null::numeric as rate, null::text as uom, null::numeric as prepaid,
             null::numeric as collect
        from bill_lading_detail d where d.bl_no = b.bl_no
      union all
      select 'CHARGE', c.line_no, null, null, null, null, c.description, c.revenue_ton, c.rate, c.uom,
             case when c.pay_mode = 'P' then c.amount end, case when c.pay_mode = 'C' then c.amount end
        from bill_lading_charge c where c.bl_no = b.bl_no
    ) l on true
   where b.bl_no = clean_key(p_bl_no) and b.client in (select ac from acting_clients() ac)
   order by l.kind desc, l.line_no
$$;
