-- Vendor-managed (VMI) transactions: the open VMI receipt of a client and the
-- open VMI sales order of a client and customer, their lines entered one by
-- one, the pick of a whole VMI order by hand and the consumption and
-- replenishment report rows. A VMI receipt has receipt type "VMI", a VMI
-- order order type "VMI"; both are made in "DATA ENTRY".

-- The client's open VMI receipt: the oldest one still in "DATA ENTRY" in a
-- warehouse the user's group may work in. Finding makes nothing, so a screen
-- opened and closed leaves no receipt behind: the receipt is made with its
-- first line (vmi_transaction_update). No open receipt answers no number.
create or replace function get_new_open_receipt(p_client text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client, 'mnuVMIreceipt');
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  return query
  select 0, ''::text, ''::text,
         (select r.receipt_no from receipt_master r
           where r.client = v_client and r.receipt_type = 'VMI' and r.status = 'DATA ENTRY'
             and r.warehouse in (select aw from acting_warehouses() aw)
           order by r.created_at, r.receipt_no limit 1);
end $$;

-- The open VMI sales order of a client and customer: the oldest one still in
-- "DATA ENTRY" in a warehouse the user's group may work in. As for the
-- receipt, finding makes nothing: the order is made with its first line.
create or replace function get_new_open_so(p_client text, p_customer text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_refuse   text := client_refusal(v_client, 'mnuVMIpick');
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  if v_customer is null or not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_customer) then
    return query select -1, 'Error! Invalid Customer.'::text, coalesce(p_customer, ''), null::text; return;
  end if;
  return query
  select 0, ''::text, ''::text,
         (select h.order_no from sales_order_master h
           where h.client = v_client and h.customer = v_customer and h.order_type = 'VMI' and h.status = 'DATA ENTRY'
             and h.warehouse in (select aw from acting_warehouses() aw)
           order by h.created_at, h.order_no limit 1);
end $$;

-- A new VMI order of the customer (its main delivery address) in the given
-- warehouse, else the client's first one; made here,
-- not by the order entry, as the VMI screen's users need no order entry right.
create or replace function vmi_order_create(p_client text, p_customer text, p_warehouse text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, order_no text)
language plpgsql as $$
declare
  v_whse text := p_warehouse;
  v_no   text;
begin
  return query select r.*, null::text from refusal_row(client_refusal(clean_key(p_client), 'mnuVMIpick')) r;
  if found then
    return;
  end if;
  if v_whse is null then
    select cw.warehouse into v_whse from client_warehouse cw
     where cw.client = p_client and cw.warehouse in (select aw from acting_warehouses() aw)
     order by cw.warehouse limit 1;
  end if;
  if v_whse is null then
    return query select -1, 'Error! No warehouse for client.'::text, p_client, null::text; return;
  end if;
  return query select r.*, null::text from refusal_row(warehouse_access_refusal(v_whse)) r;
  if found then
    return;
  end if;
  v_no := pickers_next_order_number(pickers_series(v_whse), 'SALES ORDER', 'VMI');
  insert into sales_order_master (client, order_no, customer, status, order_date, order_type, warehouse, customer_name,
                                  created_by)
  select p_client, v_no, c.customer, 'DATA ENTRY', current_date, 'VMI', v_whse, c.customer_name, acting_user()
    from customer_master c where c.client = p_client and c.customer = p_customer;
  perform sales_order_address_fill(p_client, v_no);
  return query select 0, 'VMI order created.'::text, v_no, v_no;
end $$;

-- A new VMI receipt of the client, in the VMI warehouse when it is one of
-- the client's, else in the client's first active warehouse open to the
-- user's group.
create or replace function vmi_receipt_create(p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, order_no text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text;
  v_whse   text := clean_key((select c.cfg_value from system_config c where c.cfg_code = 'VMI_WAREHOUSE'));
begin
  return query select r.*, null::text from refusal_row(client_refusal(v_client, 'mnuVMIreceipt')) r;
  if found then
    return;
  end if;
  if v_whse is null or not exists (select 1 from client_warehouse cw where cw.client = v_client and cw.warehouse = v_whse) then
    select cw.warehouse into v_whse from client_warehouse cw join warehouse w on w.warehouse = cw.warehouse
     where cw.client = v_client and w.status = 'ACTIVE' and cw.warehouse in (select aw from acting_warehouses() aw)
     order by cw.warehouse limit 1;
  end if;
  return query select r.*, null::text from refusal_row(warehouse_access_refusal(v_whse)) r;
  if found then
    return;
  end if;
  if v_whse is null then
    return query select -1, 'Error! No warehouse for client.'::text, v_client, null::text; return;
  end if;
  v_no := pickers_next_number(pickers_series(v_whse), 'RECEIPT');
  insert into receipt_master (client, receipt_no, warehouse, receipt_type, receipt_date, status, created_by)
  values (v_client, v_no, v_whse, 'VMI', current_date, 'DATA ENTRY', acting_user());
  return query select 0, 'VMI receipt created.'::text, v_no, v_no;
end $$;

-- One line of the open VMI document, new (no line number) or changed. In
-- receipt mode the line goes into the receipt with a new pallet number; in
-- pick mode into the sales order in the unit entered. Without a document
-- number the line goes into the client's (and customer's) open VMI
-- document, made now when there is none: a document is written only with
-- its first line, and a refused line leaves none behind (nor any change of
-- the document). A document number that is not an open VMI document of the
-- client is refused. Answers the line's number, so that saving it again
-- changes that line, and the document's number ("Order_No").
drop function if exists vmi_transaction_update(text, text, text, text, date, text, text, text, text, text, numeric, text);
create or replace function vmi_transaction_update(
  p_user_id text, p_type text, p_client text, p_order_no text, p_date date, p_code text, p_line_no text,
  p_item text, p_reference text, p_uom text, p_qty numeric, p_location text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer, "Order_No" text)
language plpgsql as $$
declare
  v_type   text := clean_key(p_type);
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_code   text := clean_key(p_code);
  v_line   integer;
  v_refuse text;
  v_r      receipt_master;
  v_pallet text;
  v_whse   text;
  v_detail text;
  a        record;
begin
  -- The client first (with the right of the type's screen): a refused user learns nothing from other messages.
  v_refuse := client_refusal(v_client, case v_type when 'VMIRC' then 'mnuVMIreceipt' when 'VMISO' then 'mnuVMIpick' end);
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::integer, null::text; return;
  end if;
  if v_type not in ('VMIRC', 'VMISO') or v_type is null then
    return query select -1, 'Error! Unknown VMI transaction type.'::text, coalesce(p_type, ''), null::integer, null::text;
    return;
  end if;
  return query select r.*, null::integer, null::text from refusal_row(quantity_refusal(p_client, p_item, p_qty, p_uom)) r;
  if found then return; end if;
  if clean_text(p_line_no) is not null then
    if trim(p_line_no) !~ '^[0-9]+$' then
      return query select -1, 'Error! Invalid line number.'::text, p_line_no, null::integer, null::text; return;
    end if;
    v_line := trim(p_line_no)::integer;
  end if;
  if p_qty is null or p_qty <= 0 then
    return query select -1, 'Error! Quantity must be more than zero.'::text, ''::text, null::integer, null::text; return;
  end if;
  if v_line is not null and v_no is null then
    return query select -1, 'Error! No open VMI document.'::text, 'Please find the document first.'::text, null::integer,
                        null::text;
    return;
  end if;

  -- The document made here, its header and the line stand or fall together.
  begin
    if v_type = 'VMIRC' then
      if v_no is null then
        -- One open receipt a client: a second clerk's first line waits and finds it.
        perform 1 from client_master c where c.client = v_client for update;
        select o."Order_No" into v_no from get_new_open_receipt(v_client) o;
        if v_no is null then
          select * into a from vmi_receipt_create(v_client);
          if a."SQLstatus" < 0 then
            raise exception using errcode = 'P0001', message = coalesce(a.sqlmsg, 'Error!'), detail = coalesce(a.sqlmsg2, '');
          end if;
          v_no := a.order_no;
        end if;
      end if;
      select * into v_r from receipt_master r where r.client = v_client and r.receipt_no = v_no for update;
      if not found or v_r.receipt_type is distinct from 'VMI' then
        raise exception using errcode = 'P0001', message = 'Error! VMI receipt not found.', detail = v_no;
      end if;
      if v_r.status <> 'DATA ENTRY' then
        raise exception using errcode = 'P0001', message = 'Error! Receipt is not open for data entry.', detail = v_r.status;
      end if;
      if v_code is not null and not exists (select 1 from supplier_master s where s.client = v_client and s.supplier = v_code) then
        raise exception using errcode = 'P0001', message = 'Error! Invalid Supplier.', detail = v_code;
      end if;
      update receipt_master r set supplier = coalesce(v_code, r.supplier), receipt_date = coalesce(p_date, r.receipt_date),
             updated_by = acting_user(), updated_at = now()
       where r.client = v_client and r.receipt_no = v_no;
      if v_line is null then
        v_pallet := inbound_next_pallet(v_client, v_r.customer);
      else
        select pallet_shown(d.pallet_no) into v_pallet from receipt_detail d
         where d.client = v_client and d.receipt_no = v_no and d.line_no = v_line;
      end if;
      select * into a from inbound_save_line(false, v_client, v_no, v_line, null, v_pallet, p_location, p_item, p_uom,
        p_qty, null, null, null, v_code, null, null, null, null, null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null, null, null, null, p_reference, 'N');
      v_line := a."Line_No";
    else
      if v_no is null then
        if v_code is null or not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_code) then
          raise exception using errcode = 'P0001', message = 'Error! Invalid Customer.', detail = coalesce(p_code, '');
        end if;
        perform 1 from customer_master c where c.client = v_client and c.customer = v_code for update;
        select o."Order_No" into v_no from get_new_open_so(v_client, v_code) o;
        if v_no is null then
          v_whse := clean_key((select c.cfg_value from system_config c where c.cfg_code = 'VMI_WAREHOUSE'));
          if v_whse is not null and not exists (select 1 from client_warehouse cw where cw.client = v_client and cw.warehouse = v_whse) then
            v_whse := null;
          end if;
          select * into a from vmi_order_create(v_client, v_code, v_whse);
          if a."SQLstatus" < 0 then
            raise exception using errcode = 'P0001', message = coalesce(a.sqlmsg, 'Error!'), detail = coalesce(a.sqlmsg2, '');
          end if;
          v_no := a.order_no;
        end if;
      end if;
      if not exists (select 1 from sales_order_master h where h.client = v_client and h.order_no = v_no
                                                        and h.order_type = 'VMI' and h.status = 'DATA ENTRY'
                                                        and (v_code is null or h.customer = v_code)) then
        raise exception using errcode = 'P0001', message = 'Error! No open VMI sales order.', detail = v_no;
      end if;
      select * into a from upd_so_line(v_client, v_code, v_no, null, v_line, p_item, null, null, p_uom, p_qty, null, null,
        null, null, null, null, null, null, null, null, null, null, null, acting_user(), case when v_line is null then 'NEW' else 'EDIT' end,
        p_location, null, null, null, null, null, null, null, null, null, null, null, null, null, p_reference);
      v_line := a.line_no;
    end if;
    if a."SQLstatus" < 0 then
      raise exception using errcode = 'P0001', message = coalesce(a.sqlmsg, 'Error!'), detail = coalesce(a.sqlmsg2, '');
    end if;
  exception when sqlstate 'P0001' then
    get stacked diagnostics v_detail = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_detail, ''), null::integer, null::text; return;
  end;
  return query select a."SQLstatus", a.sqlmsg, a.sqlmsg2, v_line, v_no;
end $$;

-- A VMI order picked by hand: released (allocated), its picks made and
-- confirmed as planned, all or nothing; answers the order's status.
create or replace function vmi_pick_order(p_client text, p_customer text, p_order_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, status text, works_order text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_wo     text;
  v_status text;
  a        record;
begin
  begin
    select * into a from release_sales_order(v_client, p_customer, v_no);
    if a."SQLstatus" < 0 then
      return query select a."SQLstatus", a.sqlmsg, a.sqlmsg2, 'DATA ENTRY'::text, null::text; return;
    end if;
    perform 1 from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
    v_wo := outbound_make_picks(v_client, v_no);
    if v_wo is null then
      raise exception using errcode = 'P0001', message = 'Error! No allocated stock to pick.', detail = v_no;
    end if;
    -- Picked by the user who closes the order.
    update works_orders w set operator = acting_user(), assigned_at = now(), updated_by = acting_user(), updated_at = now()
     where w.works_order_no = v_wo;
    update works_order_task t set operator = acting_user() where t.works_order_no = v_wo and t.status = 'OPEN';
    select * into a from confirm_works_order(v_wo);
    if a."SQLstatus" < 0 then
      raise exception using errcode = 'P0001', message = coalesce(a.sqlmsg, 'Error!'), detail = coalesce(a.sqlmsg2, '');
    end if;
  exception when sqlstate 'P0001' then
    get stacked diagnostics v_status = pg_exception_detail;
    return query select -1, sqlerrm::text, coalesce(v_status, ''), 'DATA ENTRY'::text, null::text; return;
  end;
  v_status := outbound_sync_order(v_client, v_no);
  return query select 0, 'VMI order picked.'::text, 'Works order ' || v_wo, v_status, v_wo;
end $$;

-- The report rows of the VMI mails: with an order, what the order consumed
-- (its picked lines); without one, what each item of the client needs to
-- come back to its re-order level (free stock below the level).
create or replace function email_pick_replenish(p_client text, p_order_no text default null, p_user_id text default null)
returns table(client text, order_no text, item_no text, description text, uom text, qty numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  if v_no is not null then
    return query
    select l.client, l.order_no, l.item_no, p.description, coalesce(l.input_uom, l.whole_uom), l.qty_picked
      from sales_order_line l left join product_master p on p.client = l.client and p.item_no = l.item_no
     where l.client = v_client and l.order_no = v_no and l.qty_picked > 0
     order by l.line_no;
    return;
  end if;
  return query
  select p.client, null::text, p.item_no, p.description, inbound_lowest_uom(p.client, p.item_no),
         p.reorder_level - coalesce(s.qty, 0)
    from product_master p
    left join lateral (select sum(k.qty - k.qty_reserved) as qty from stock k
                        where k.client = p.client and k.item_no = p.item_no and k.stock_status = 'AVAIL'
                          and k.warehouse in (select aw from acting_warehouses() aw)) s on true
   where p.client = v_client and coalesce(p.reorder_level, 0) > coalesce(s.qty, 0)
   order by p.item_no;
end $$;

-- Records that today's replenishment report went out (VMI_LAST_REPLENISH,
-- the server's date as an ISO date); a later date already stored stays.
create or replace function vmi_last_replenish_update(p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_right_refused('mnuVMIpick');
  if found then
    return;
  end if;
  insert into system_config as c (cfg_code, cfg_value, description)
  values ('VMI_LAST_REPLENISH', to_char(current_date, 'YYYY-MM-DD'), 'VMI Last Replenishment Processing')
  on conflict (cfg_code) do update
    set cfg_value = case when c.cfg_value ~ '^\d{4}-\d{2}-\d{2}$' and c.cfg_value > excluded.cfg_value
                         then c.cfg_value else excluded.cfg_value end,
        updated_by = acting_user(), updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;
