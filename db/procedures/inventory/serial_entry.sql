-- Serial numbers entered one at a time at receipt (mode "R", a receipt line),
-- putaway ("WS") and pick ("WP", both a task) and corrected by sales order
-- ("S"). A serial is unique per client and item (the table's key). The
-- sender's user argument is ignored: who acts comes from acting_user().

-- The document reference of a serial record, the one rule for every writer
-- and reader (check_serial_recording counts a task's serials by it): a task's
-- serials carry works order "/" task number, a receipt line's the receipt
-- number, a sales order's the order number.
create or replace function serial_doc_ref(p_mode text, p_document text, p_works_order text default null,
                                          p_task text default null)
returns text
language sql immutable as $$
  select case when upper(trim(p_mode)) in ('WS', 'WP') then clean_key(p_works_order) || '/' || clean_key(p_task)
              else clean_key(p_document) end
$$;

-- Whether a serial record belongs to the context an entry dialog lists: a
-- receipt line (receipt, item and line; serials of the line taken before it
-- had a number count for it), a task (its document reference and item) or a
-- sales order.
create or replace function serial_in_context(z stock_serial, p_mode text, p_document text, p_line text,
                                             p_item text, p_works_order text, p_task text)
returns boolean
language sql stable as $$
  select case upper(coalesce(trim(p_mode), ''))
           when 'R' then z.serial_mode = 'R' and z.receipt_no = clean_key(p_document) and z.item_no = clean_key(p_item)
                         and coalesce(z.receipt_line, '') in ('', coalesce(clean_key(p_line), ''))
           when 'WS' then z.doc_ref = serial_doc_ref('WS', null, p_works_order, p_task) and z.item_no = clean_key(p_item)
           when 'WP' then z.doc_ref = serial_doc_ref('WP', null, p_works_order, p_task) and z.item_no = clean_key(p_item)
           when 'S' then z.sales_order = clean_key(p_document)
           else false end
$$;

-- The serials of a context, oldest first. The entry dialog sends all ten
-- arguments; the maintenance screen the client, "S" and the sales order.
-- Pallet is answered without the pallet suffix; serial_required is the
-- quantity of serial-controlled items ordered on a sales order. A client the
-- acting user may not use gives no rows.
create or replace function product_serial_get(p_client text, p_mode text, p_document text, p_line text default null,
                                              p_item text default null, p_unused text default null,
                                              p_pallet text default null, p_works_order text default null,
                                              p_task text default null, p_activity text default null)
returns table("Serial_No" text, warranty_no text, "Item_No" text, "Supplier" text, receipt_no text,
              receipt_date date, "Customer" text, sales_order text, delivery_order text, delivery_date date,
              works_order text, "Pallet" text, "Last_Update" timestamptz, maker text, serial_required numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
    select z.serial_no, z.warranty_no, z.item_no, z.supplier, z.receipt_no, z.receipt_date, m.customer,
           z.sales_order, z.delivery_order, z.delivery_date, z.works_order_no, pallet_shown(z.pallet_no),
           coalesce(z.updated_at, z.created_at), coalesce(z.updated_by, z.created_by),
           (select coalesce(sum(l.qty_ordered * uom_factor(l.client, l.item_no, l.uom)), 0) from sales_order_line l
              join product_master p on p.client = l.client and p.item_no = l.item_no and p.serial_no = 'Y'
             where l.client = v_client and l.order_no = z.sales_order)
      from stock_serial z
      left join sales_order_master m on m.client = z.client and m.order_no = z.sales_order
     where z.client = v_client
       and serial_in_context(z, p_mode, p_document, p_line, p_item, p_works_order, p_task)
     order by z.created_at, z.serial_no;
end $$;

-- A task's quantity in its loose unit, as confirmed or else as planned.
create or replace function serial_task_qty(p_client text, p_works_order text, p_task text)
returns numeric
language sql stable as $$
  select coalesce(t.qty_confirmed, t.qty) from works_order_task t
   where t.client = clean_key(p_client) and t.works_order_no = clean_key(p_works_order)
     and t.task_no::text = clean_key(p_task)
$$;

-- How many serials the context still needs: the caller's quantity (the
-- receipt line's or the task's, as plain digits), or the task's stored
-- quantity when the caller's is no number, less the serials recorded; never
-- below 0. A client the acting user may not use gives no row.
create or replace function serial_pending_get(p_client text, p_mode text, p_document text, p_line text,
                                              p_item text, p_pallet text, p_qty text, p_works_order text,
                                              p_task text, p_activity text)
returns table(serial_pending numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_qty numeric;
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  if trim(coalesce(p_qty, '')) ~ '^[0-9]+(\.[0-9]+)?$' then
    v_qty := trim(p_qty)::numeric;
  elsif upper(trim(coalesce(p_mode, ''))) in ('WS', 'WP') then
    v_qty := serial_task_qty(v_client, p_works_order, p_task);
  end if;
  return query
    select greatest(coalesce(v_qty, 0)
                    - (select count(*) from stock_serial z
                        where z.client = v_client
                          and serial_in_context(z, p_mode, p_document, p_line, p_item, p_works_order, p_task)), 0);
end $$;

-- Why a serial may not be added to a task: the task unknown, or all its
-- units have their serials. Null when it may.
create or replace function serial_task_refusal(p_client text, p_item text, p_works_order text, p_task text,
                                               p_mode text)
returns text
language plpgsql stable as $$
declare
  v_qty numeric := serial_task_qty(p_client, p_works_order, p_task);
begin
  if v_qty is null then
    return 'Error! Task not found.';
  end if;
  if (select count(*) from stock_serial z
       where z.client = p_client and z.item_no = p_item
         and z.doc_ref = serial_doc_ref(p_mode, null, p_works_order, p_task)) >= v_qty then
    return 'Error! Required number of Serial Numbers have been fulfilled';
  end if;
  return null;
end $$;

-- Whether a serial's receipt, sales order or stock record lies in a
-- warehouse the acting user's group may not work in.
create or replace function serial_other_warehouse(p_client text, p_receipt text, p_order text, p_stock bigint)
returns boolean
language sql stable as $$
  select exists (select 1 from receipt_master r where r.client = p_client and r.receipt_no = p_receipt
                    and coalesce(trim(r.warehouse), '') <> '' and r.warehouse not in (select aw from acting_warehouses() aw))
      or exists (select 1 from sales_order_master h where h.client = p_client and h.order_no = p_order
                    and coalesce(trim(h.warehouse), '') <> '' and h.warehouse not in (select aw from acting_warehouses() aw))
      or exists (select 1 from stock s where s.stock_id = p_stock
                    and coalesce(trim(s.warehouse), '') <> '' and s.warehouse not in (select aw from acting_warehouses() aw))
$$;

-- Why a serial may not be recorded (blank, an unknown item, or the serial
-- already recorded for the item: a serial is the item's in every warehouse,
-- its document named only when none of its receipt, order and stock lies in
-- a warehouse the acting user's group may not work in); null when it may.
create or replace function serial_new_refusal(p_client text, p_item text, p_serial text)
returns text
language plpgsql stable as $$
declare
  v_doc text;
begin
  if p_serial is null then
    return 'Error! Invalid serial number.';
  end if;
  if not exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item) then
    return 'Error! Invalid item ' || coalesce(p_item, '') || '.';
  end if;
  select case when serial_other_warehouse(z.client, z.receipt_no, z.sales_order, z.stock_id) then 'another warehouse'
              else coalesce(z.doc_ref, z.receipt_no, z.sales_order, '') end into v_doc
    from stock_serial z
   where z.client = p_client and z.item_no = p_item and z.serial_no = p_serial;
  if found then
    return 'Error! Serial number ' || p_serial || ' of item ' || p_item || ' is already recorded'
           || case when v_doc <> '' then ' (' || v_doc || ')' else '' end || '.';
  end if;
  return null;
end $$;

-- Records one serial of a receipt line ("R") or a putaway task ("WS"). A
-- receipt line's serial waits without a stock record (its stock does not
-- exist yet); a putaway serial goes onto the task's stock record when the task
-- has one. Answers the status row.
create or replace function update_receipt_serial(p_client text, p_mode text, p_item text, p_serial text,
                                                 p_document text, p_line text, p_date date, p_supplier text,
                                                 p_works_order text, p_task text, p_activity text, p_pallet text,
                                                 p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_mode text := upper(trim(coalesce(p_mode, '')));
  v_item text := clean_key(p_item);
  v_serial text := clean_key(p_serial);
  v_refusal text;
  v_stock bigint;
begin
  v_refusal := client_refusal(v_client);
  if v_refusal is null and v_mode not in ('R', 'WS') then
    v_refusal := 'Error! Invalid serial mode.';
  end if;
  if v_refusal is null and v_mode = 'R' and clean_key(p_document) is null then
    v_refusal := 'Error! Invalid receipt number.';
  end if;
  v_refusal := coalesce(v_refusal, serial_new_refusal(v_client, v_item, v_serial));
  if v_refusal is null and v_mode = 'WS' then
    v_refusal := serial_task_refusal(v_client, v_item, p_works_order, p_task, v_mode);
  end if;
  if v_refusal is null and v_mode = 'WS' then
    select t.stock_id into v_stock from works_order_task t
     where t.client = v_client and t.works_order_no = clean_key(p_works_order) and t.task_no::text = clean_key(p_task)
       and t.item_no = v_item;
    if v_stock is not null then
      v_refusal := inventory_serial_to(v_client, v_item, v_serial, v_stock,
                                       serial_doc_ref(v_mode, p_document, p_works_order, p_task), 'WS');
    end if;
  end if;
  if v_refusal is not null then
    return query select * from refusal_row(v_refusal, coalesce(v_serial, ''));
    return;
  end if;
  insert into stock_serial as z (client, item_no, serial_no, stock_id, doc_ref, created_by)
  values (v_client, v_item, v_serial, null, serial_doc_ref(v_mode, p_document, p_works_order, p_task), acting_user())
  on conflict (client, item_no, serial_no) do nothing;
  update stock_serial z
     set serial_mode = v_mode, receipt_no = clean_key(p_document),
         receipt_line = case when v_mode = 'R' then clean_key(p_line) end, receipt_date = p_date,
         supplier = clean_key(p_supplier), pallet_no = clean_key(p_pallet),
         works_order_no = clean_key(p_works_order), task_no = clean_key(p_task), activity = clean_key(p_activity)
   where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial;
  return query select * from status_row(0, '');
end $$;

-- Records one serial of a pick task with its warranty number, for the task's
-- sales order. A serial on stock keeps its stock record and gains the order;
-- one not known yet is recorded for the order alone. Answers the status row.
create or replace function update_salesorder_serial(p_client text, p_item text, p_serial text, p_works_order text,
                                                    p_task text, p_activity text, p_pallet text, p_user_id text,
                                                    p_warranty text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_item text := clean_key(p_item);
  v_serial text := clean_key(p_serial);
  v_refusal text;
  v_order text;
  v_row stock_serial;
begin
  v_refusal := client_refusal(v_client);
  if v_refusal is null and v_serial is null then
    v_refusal := 'Error! Invalid serial number.';
  end if;
  v_refusal := coalesce(v_refusal, serial_task_refusal(v_client, v_item, p_works_order, p_task, 'WP'));
  if v_refusal is null then
    select t.doc_no into v_order from works_order_task t
     where t.client = v_client and t.works_order_no = clean_key(p_works_order) and t.task_no::text = clean_key(p_task);
    select * into v_row from stock_serial z where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial
       for update;
    if found and v_row.sales_order is not null then
      v_refusal := 'Error! Serial number ' || v_serial || ' of item ' || v_item || ' is already recorded ('
                   || case when serial_other_warehouse(v_row.client, v_row.receipt_no, v_row.sales_order, v_row.stock_id)
                           then 'another warehouse' else v_row.sales_order end || ').';
    elsif not found then
      v_refusal := serial_new_refusal(v_client, v_item, v_serial);
    end if;
  end if;
  if v_refusal is not null then
    return query select * from refusal_row(v_refusal, coalesce(v_serial, ''));
    return;
  end if;
  insert into stock_serial as z (client, item_no, serial_no, stock_id, serial_mode, created_by)
  values (v_client, v_item, v_serial, null, 'WP', acting_user())
  on conflict (client, item_no, serial_no) do nothing;
  update stock_serial z
     set doc_ref = serial_doc_ref('WP', null, p_works_order, p_task), sales_order = v_order,
         warranty_no = clean_text(p_warranty), works_order_no = clean_key(p_works_order), task_no = clean_key(p_task),
         activity = clean_key(p_activity), pallet_no = coalesce(clean_key(p_pallet), z.pallet_no),
         updated_by = acting_user(), updated_at = now()
   where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial;
  return query select * from status_row(0, '');
end $$;

-- Takes one serial off its context: a receipt line's or putaway task's serial
-- ("R", "WS": the receipt or the task's order number as the document) is
-- deleted; a pick's or sales order's ("WP", "S": the sales order) leaves the
-- order, and is deleted only when nothing else recorded it (no stock record,
-- no receipt). Answers the status row, always one.
create or replace function delete_serial_no(p_client text, p_mode text, p_document text, p_item text,
                                            p_serial text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_mode text := upper(trim(coalesce(p_mode, '')));
  v_item text := clean_key(p_item);
  v_serial text := clean_key(p_serial);
  v_doc text := clean_key(p_document);
  v_row stock_serial;
  v_refusal text;
begin
  v_refusal := client_refusal(v_client, case when v_mode = 'S' then 'mnuProductSerial' end);
  if v_refusal is null and v_mode not in ('R', 'WS', 'WP', 'S') then
    v_refusal := 'Error! Invalid serial mode.';
  end if;
  if v_refusal is null then
    select * into v_row from stock_serial z
     where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial
       and case when v_mode in ('R', 'WS') then z.serial_mode = v_mode and z.receipt_no is not distinct from v_doc
                else z.sales_order = v_doc end
       for update;
    if not found then
      v_refusal := key_not_found('Serial number', v_serial);
    end if;
  end if;
  if v_refusal is not null then
    return query select * from refusal_row(v_refusal, coalesce(v_serial, ''));
    return;
  end if;
  if v_mode in ('R', 'WS') or (v_row.stock_id is null and v_row.receipt_no is null) then
    delete from stock_serial z where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial;
    if v_row.stock_id is not null then
      insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, pallet_before, serial_no, remark,
                                  moved_by)
      select 'S', v_row.doc_ref, s.stock_id, v_client, v_item, s.pallet_no, v_serial, 'D', acting_user()
        from stock s where s.stock_id = v_row.stock_id;
    end if;
  else
    update stock_serial z
       set sales_order = null, delivery_order = null, delivery_date = null, warranty_no = null,
           doc_ref = case when z.serial_mode in ('WP', 'S') then z.receipt_no else z.doc_ref end,
           serial_mode = case when z.serial_mode in ('WP', 'S') then 'R' else z.serial_mode end,
           updated_by = acting_user(), updated_at = now()
     where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial;
  end if;
  return query select * from status_row(0, 'Serial number ' || v_serial || ' deleted.');
end $$;

-- Corrects or adds a sales order's serial record from the maintenance screen:
-- the item's serial takes the order, delivery order and date, works order and
-- pallet (as sent, with the pallet suffix). A serial of the order recorded
-- under another item is moved to the item sent (the item corrected), unless
-- it is on a stock record of that item. Answers the status row.
create or replace function update_serial_no(p_client text, p_item text, p_serial text, p_sales_order text,
                                            p_delivery_order text, p_delivery_date date, p_works_order text,
                                            p_pallet text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_item text := clean_key(p_item);
  v_serial text := clean_key(p_serial);
  v_order text := clean_key(p_sales_order);
  v_refusal text;
  v_other stock_serial;
  v_count integer;
begin
  v_refusal := client_refusal(v_client, 'mnuProductSerial');
  if v_refusal is null and v_serial is null then
    v_refusal := 'Error! Invalid serial number.';
  end if;
  if v_refusal is null and not exists (select 1 from sales_order_master m where m.client = v_client
                                                                            and m.order_no = v_order) then
    v_refusal := key_not_found('Sales order', v_order);
  end if;
  if v_refusal is null and not exists (select 1 from product_master p where p.client = v_client
                                                                       and p.item_no = v_item) then
    v_refusal := 'Error! Invalid item ' || coalesce(v_item, '') || '.';
  end if;
  if v_refusal is null and exists (select 1 from stock_serial z where z.client = v_client and z.item_no = v_item
                                      and z.serial_no = v_serial and z.sales_order <> v_order) then
    v_refusal := 'Error! Serial number ' || v_serial || ' of item ' || v_item || ' is on another sales order.';
  end if;
  if v_refusal is null and not exists (select 1 from stock_serial z where z.client = v_client
                                          and z.item_no = v_item and z.serial_no = v_serial) then
    select count(*) into v_count from stock_serial z
     where z.client = v_client and z.serial_no = v_serial and z.sales_order = v_order;
    if v_count = 1 then
      select * into v_other from stock_serial z
       where z.client = v_client and z.serial_no = v_serial and z.sales_order = v_order for update;
      if v_other.stock_id is not null then
        v_refusal := 'Error! Serial number ' || v_serial || ' is on stock of item ' || v_other.item_no || '.';
      else
        update stock_serial z set item_no = v_item
         where z.client = v_client and z.item_no = v_other.item_no and z.serial_no = v_serial;
      end if;
    else
      insert into stock_serial (client, item_no, serial_no, stock_id, serial_mode, doc_ref, created_by)
      values (v_client, v_item, v_serial, null, 'S', v_order, acting_user());
    end if;
  end if;
  if v_refusal is not null then
    return query select * from refusal_row(v_refusal, coalesce(v_serial, ''));
    return;
  end if;
  update stock_serial z
     set sales_order = v_order, delivery_order = clean_key(p_delivery_order), delivery_date = p_delivery_date,
         works_order_no = clean_key(p_works_order), pallet_no = clean_key(p_pallet),
         updated_by = acting_user(), updated_at = now()
   where z.client = v_client and z.item_no = v_item and z.serial_no = v_serial;
  return query select * from status_row(0, '');
end $$;

-- The serial list of a sales order ("SaleOrderSerialList.rpt"): the serials
-- the maintenance screen lists for the order, by item, with the order's
-- customer; an item given lists that item's alone. A client the acting user
-- may not use gives no rows.
create or replace function rpt_sales_order_serial_list(p_client text, p_order_no text, p_item text default null)
returns table(client text, order_no text, customer text, customer_name text, item_no text, description text,
              serial_no text, warranty_no text, delivery_order text, delivery_date date, works_order text,
              pallet text, receipt_no text, supplier text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
    select z.client, z.sales_order, m.customer, c.customer_name, z.item_no, p.description, z.serial_no,
           z.warranty_no, z.delivery_order, z.delivery_date, z.works_order_no, pallet_shown(z.pallet_no),
           z.receipt_no, z.supplier
      from stock_serial z
      left join sales_order_master m on m.client = z.client and m.order_no = z.sales_order
      left join customer_master c on c.client = m.client and c.customer = m.customer
      left join product_master p on p.client = z.client and p.item_no = z.item_no
     where z.client = v_client and z.sales_order = clean_key(p_order_no)
       and (clean_key(p_item) is null or z.item_no = clean_key(p_item))
     order by z.item_no, z.serial_no;
end $$;
