-- The columns that name a master record but cannot be keys, and their
-- writers, whichever procedure writes them: a row written naming the
-- master holds the master's row (for key share, as a key's check does) until
-- it commits, so that the master's delete, which locks the row (for update)
-- and then reads these columns (master_reference_refusal), waits for the
-- write and sees it, and a write that comes during the delete waits for it.
--   sales_order_master.customer: a customer of the order's client, or the
--     client itself (a transfer order between warehouses): any other code is
--     refused, as a key would; so too the customer its delivery orders,
--     loads, packages, pallets, cartons, shipments and invoices copy from it;
--   the stock owner columns (a pallet's customer among them): the client
--     itself, a customer, or a stock owner of the client's own list;
--   stock.supplier: a supplier of the client that received it, kept when an
--     ownership transfer gives the stock to another client;
--   sales_order_master.dlvr_code: the order's customer's own code, one of
--     its addresses, or another customer of the client: any other code is
--     refused;
--   sales_transport_order.src_code: a load point, a warehouse or a
--     customer, as typed with its address;
--   the carriers (typed as free text on the order, despatch, truck load,
--     shipment and receipt screens, and travelling with a load to its orders),
--     the trade partner a finance document bills or posts to (a client's code
--     or an entity), a service provider, and a visitor's company;
--   a receipt's cost line's code (an item, or a charge such as FREIGHT);
--   a serial's supplier, as the serial's entry gives it;
--   a service job's parts (an item and warehouse of the service's own
--     records) and a user group's warehouses (as the group screen types them);
--   the client, customer and item of the rows that hold an every-client
--     value ("*" or "ALL") or a code of no client (defaults, labels, mail,
--     rates, notes, a count of all clients).
-- A write that names no master is not held (the code is something else).
create or replace function master_reference_hold()
returns trigger
language plpgsql as $$
-- tg_argv: the master's kind (CLIENT, CUSTOMER, ITEM, SUPPLIER, ENTITY or
-- WAREHOUSE), the column of the code, the column of its client ('' for
-- none), and 'refuse' where a code
-- that names nothing (other than the row's own client) is refused,
-- 'delivery' where it may also be the row's customer's address.
declare
  v_row   jsonb := to_jsonb(new);
  v_code  text := v_row ->> tg_argv[1];
  v_scope text := case when tg_argv[2] <> '' then v_row ->> tg_argv[2] end;
begin
  if tg_argv[0] = 'CUSTOMER' then
    perform 1 from public.customer_master m where m.client = v_scope and m.customer = v_code for key share;
  elsif tg_argv[0] = 'CLIENT' then
    perform 1 from public.client_master c where c.client = v_code for key share;
  elsif tg_argv[0] = 'SUPPLIER' then
    perform 1 from public.supplier_master s where s.client = v_scope and s.supplier = v_code for key share;
  elsif tg_argv[0] = 'ITEM' then
    perform 1 from public.product_master p where p.client = v_scope and p.item_no = v_code for key share;
  elsif tg_argv[0] = 'ENTITY' then
    perform 1 from public.entity e where e.entity_code = v_code for key share;
  else
    perform 1 from public.warehouse w where w.warehouse = v_code for key share;
  end if;
  if found or tg_argv[3] = '' then
    return new;
  end if;
  if tg_argv[3] = 'refuse' then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s is no customer of client %s.', v_code, coalesce(v_scope, '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  if v_code is distinct from v_row ->> 'customer'
     and not exists (select 1 from public.customer_delivery d
                      where d.client = v_scope and d.customer = v_row ->> 'customer' and d.delivery = v_code) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! Delivery code %s is no customer of client %s nor an address of customer %s.',
                       v_code, coalesce(v_scope, ''), coalesce(v_row ->> 'customer', '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

do $$
declare
  r record;
  v_self text;
begin
  for r in
    select * from (values
      ('sales_order_master', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('delivery_order', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('delivery_package', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('delivery_pallet', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('despatch_load', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('invoice_master', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('sales_order_carton', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('shipment_packing', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('shipment_packing_order', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('truck_load_order', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('batch_pick_order', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('shipment_container_pallet', 'customer', 'client', 'CUSTOMER', 'refuse', 'client'),
      ('pallet', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('stock', 'supplier', 'client', 'SUPPLIER', '', ''),
      ('sales_order_master', 'dlvr_code', 'client', 'CUSTOMER', 'delivery', 'customer'),
      ('stock', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('stock_count_line', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('receipt_master', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('receipt_detail', 'owner', 'client', 'CUSTOMER', '', 'client'),
      ('receipt_asn_line', 'owner', 'client', 'CUSTOMER', '', 'client'),
      ('purchase_order_line', 'owner', 'client', 'CUSTOMER', '', 'client'),
      ('sales_order_line', 'stock_owner', 'client', 'CUSTOMER', '', 'client'),
      ('kit_order', 'owner', 'client', 'CUSTOMER', '', 'client'),
      ('kit_order_detail', 'owner', 'client', 'CUSTOMER', '', 'client'),
      ('owner_trf_detail', 'orig_owner', 'client', 'CUSTOMER', '', 'client'),
      ('owner_trf_detail', 'dest_owner', 'client', 'CUSTOMER', '', 'client'),
      ('client_stockowner', 'stock_owner', 'client', 'CUSTOMER', '', 'client'),
      ('sales_transport_order', 'src_code', '', 'WAREHOUSE', '', ''),
      ('sales_order_master', 'carrier', '', 'ENTITY', '', ''),
      ('delivery_order', 'carrier', '', 'ENTITY', '', ''),
      ('despatch_load', 'carrier', '', 'ENTITY', '', ''),
      ('despatch_load_pallet', 'carrier', '', 'ENTITY', '', ''),
      ('truck_load', 'carrier', '', 'ENTITY', '', ''),
      ('visitor_visit', 'company_id', '', 'ENTITY', '', ''),
      ('acc_credit_note', 'billto_code', '', 'ENTITY', '', ''),
      ('acc_debit_note', 'bill_to', '', 'ENTITY', '', ''),
      ('acc_journal', 'partner', '', 'ENTITY', '', ''),
      ('acc_open_item', 'partner', '', 'ENTITY', '', ''),
      ('batch_pick_order', 'carrier', '', 'ENTITY', '', ''),
      ('delivery_package', 'carrier', '', 'ENTITY', '', ''),
      ('job_cost_detail', 'service_provider', '', 'ENTITY', '', ''),
      ('job_rate_detail', 'service_provider', '', 'ENTITY', '', ''),
      ('purchase_order', 'carrier', '', 'ENTITY', '', ''),
      ('receipt_master', 'carrier', '', 'ENTITY', '', ''),
      ('shipment_container', 'carrier', '', 'ENTITY', '', ''),
      ('shipment_packing', 'carrier', '', 'ENTITY', '', ''),
      ('receipt_costing', 'item_no', 'client', 'ITEM', '', ''),
      ('stock_serial', 'supplier', 'client', 'SUPPLIER', '', ''),
      ('crm_service_parts', 'item_no', 'client', 'ITEM', '', ''),
      ('crm_service_parts', 'warehouse', '', 'WAREHOUSE', '', ''),
      ('user_group', 'warehouse', '', 'WAREHOUSE', '', ''),
      ('user_group_access', 'warehouse', '', 'WAREHOUSE', '', ''),
      ('cycle_count_plan', 'client', '', 'CLIENT', '', ''),
      ('email_address', 'client', '', 'CLIENT', '', ''),
      ('email_schedule', 'client', '', 'CLIENT', '', ''),
      ('enhance_client_request', 'client', '', 'CLIENT', '', ''),
      ('exchange_rate', 'client', '', 'CLIENT', '', ''),
      ('file_attachment', 'client', '', 'CLIENT', '', ''),
      ('job_rate_detail', 'client', '', 'CLIENT', '', ''),
      ('label_user', 'client', '', 'CLIENT', '', ''),
      ('label_utility', 'client', '', 'CLIENT', '', ''),
      ('product_attribute_exclusion', 'client', '', 'CLIENT', '', ''),
      ('product_size_color_class', 'client', '', 'CLIENT', '', ''),
      ('report_template', 'client', '', 'CLIENT', '', ''),
      ('system_post_it', 'client', '', 'CLIENT', '', ''),
      ('transport_point', 'client', '', 'CLIENT', '', ''),
      ('stocktake_master', 'client', '', 'CLIENT', '', ''),
      ('realtime_order_alert', 'client', '', 'CLIENT', '', ''),
      ('realtime_order_alerted', 'client', '', 'CLIENT', '', ''),
      ('cycle_count_plan', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('email_address', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('label_user', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('label_utility', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('product_attribute_exclusion', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('report_template', 'customer', 'client', 'CUSTOMER', '', 'client'),
      ('cycle_count_plan', 'item_no', 'client', 'ITEM', '', ''),
      ('label_user', 'item_no', 'client', 'ITEM', '', ''),
      ('product_attribute_exclusion', 'item_no', 'client', 'ITEM', '', '')) v(table_name, code_column, scope_column, kind, mode, self_column)
     where to_regclass(v.table_name) is not null
  loop
    -- the row's own client (a stock owner that is the client) is no
    -- customer; an order delivered to its own customer names it already
    v_self := case when r.self_column <> '' then format(' and new.%I is distinct from new.%I', r.code_column,
                                                           r.self_column) else '' end;
    execute format('drop trigger if exists %I on %I', left(r.table_name || '_' || r.code_column, 50) || '_hold_ins',
                   r.table_name);
    execute format('create trigger %I before insert on %I for each row when (new.%I is not null%s) '
                   'execute function master_reference_hold(%L, %L, %L, %L)',
                   left(r.table_name || '_' || r.code_column, 50) || '_hold_ins', r.table_name, r.code_column, v_self,
                   r.kind, r.code_column, r.scope_column, r.mode);
    execute format('drop trigger if exists %I on %I', left(r.table_name || '_' || r.code_column, 50) || '_hold_upd',
                   r.table_name);
    execute format('create trigger %I before update on %I for each row '
                   'when (new.%I is not null and (new.%I is distinct from old.%I%s)%s) '
                   'execute function master_reference_hold(%L, %L, %L, %L)',
                   left(r.table_name || '_' || r.code_column, 50) || '_hold_upd', r.table_name, r.code_column,
                   r.code_column, r.code_column,
                   case when r.scope_column <> '' then format(' or new.%I is distinct from old.%I', r.scope_column,
                                                             r.scope_column) else '' end,
                   v_self, r.kind, r.code_column, r.scope_column, r.mode);
  end loop;
end $$;

-- The delete checks read the pick-up points and delivery codes by their index.
create index if not exists sales_order_master_dlvr_code_ref_idx on sales_order_master (dlvr_code, client);
create index if not exists sales_transport_order_src_code_ref_idx on sales_transport_order (src_code);
