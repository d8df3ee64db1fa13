-- The pick-list upload: the standard processing of one uploaded pick-list
-- file ("bi_upload_option", method "UPLOAD PICKLIST"). The file's lines wait in
-- the acting user's interface workspace under the client (the file loader put
-- them there). Layout of a line (docs/pick-list-upload.md), fields separated
-- by commas (or by "|" when the line holds one), a field in double quotes may
-- hold separators:
--   ORDER_REF, CUSTOMER, ITEM_NO, QTY, UOM, DELIVERY_DATE, REMARKS
-- Lines of one ORDER_REF make one sales order of that customer; QTY is a
-- plain number with a point ("12" or "2.5") in UOM (the item's loose unit when
-- blank); DELIVERY_DATE is YYYY-MM-DD (today when blank). A first line whose
-- first field is ORDER_REF is a heading.
-- The file is turned into orders all or nothing: any bad line, an order
-- reference the client used already, or a content imported before for the
-- client leaves no order and one negative message row per problem; success
-- leaves one message row (0) per order. The workspace rows are used up
-- either way, so they never feed the processing of a later file. Runs of one
-- client wait for each other (an advisory lock per client). Given the path the
-- lines were loaded from, only the lines of that path count: a run of the
-- same user elsewhere that loaded another file meanwhile is never taken for
-- this one.
create or replace function bi_upload_option(p_client text, p_interface_type text, p_user text default null,
                                            p_file_name text default null, p_sha256 text default null,
                                            p_work_path text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_method  text := coalesce(clean_key(p_interface_type), 'UPLOAD PICKLIST');
  v_user    text := acting_user();
  v_refuse  text;
  v_file    text;
  v_sha     text;
  v_prior   record;
  v_whse    text;
  v_errors  text[] := '{}';
  v_details text[] := '{}';
  v_lines   integer := 0;
  v_orders  integer := 0;
  r         record;
  o         record;
  v_no      text;
  v_fail    text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  -- The methods of the manual interface screen: their own procedures.
  if v_method <> 'UPLOAD PICKLIST' then
    return query select * from interface_method_upload(v_client, v_method, p_file_name, p_sha256, p_work_path);
    return;
  end if;
  v_refuse := client_refusal(v_client, 'mnuAutoUpload');
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse, coalesce(p_client, ''));
    return;
  end if;
  perform pg_advisory_xact_lock(hashtextextended('bi_upload_option:' || v_client, 0));

  select min(w.file_path) into v_file from interface_manual_workspace w
   where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path);
  v_file := coalesce(nullif(trim(p_file_name), ''), v_file, '');
  if trim(coalesce(p_sha256, '')) ~* '^[0-9a-f]{64}$' then
    v_sha := lower(trim(p_sha256));
  else
    select encode(sha256(convert_to(coalesce(string_agg(w.line_text, E'\n' order by w.row_id), ''), 'UTF8')), 'hex')
      into v_sha from interface_manual_workspace w
     where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path);
  end if;

  select * into v_prior from interface_file_imported(v_client, v_method, v_sha);
  if found then
    delete from interface_manual_workspace w where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path);
    return query select * from interface_upload_msg_add(v_client, v_method, v_file, -1,
      'Error! This content was imported already.',
      v_prior.file_name || ' ' || to_char(v_prior.imported_at, 'YYYY-MM-DD HH24:MI:SS'));
    return;
  end if;

  select cw.warehouse into v_whse from client_warehouse cw where cw.client = v_client
   order by (cw.default_flag = 'Y') desc, cw.warehouse limit 1;

  -- The lines, split into fields and checked.
  create temp table if not exists pg_temp.upload_line (
    n integer, order_ref text, customer text, item_no text, qty numeric, uom text, units numeric,
    delivery_date date, remarks text) on commit drop;
  truncate pg_temp.upload_line;
  for r in select row_number() over (order by w.row_id)::integer as n, postal_line_fields(w.line_text) as f
             from interface_manual_workspace w
            where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path) and w.line_text is not null
            order by w.row_id loop
    if r.n = 1 and upper(coalesce(r.f[1], '')) = 'ORDER_REF' then
      continue;
    end if;
    v_lines := v_lines + 1;
    v_fail := null;
    declare
      v_ref   text := clean_key(r.f[1]);
      v_cust  text := clean_key(r.f[2]);
      v_item  text := clean_key(r.f[3]);
      v_qtyt  text := trim(coalesce(r.f[4], ''));
      v_uom   text := clean_key(r.f[5]);
      v_datet text := trim(coalesce(r.f[6], ''));
      v_qty   numeric;
      v_units numeric;
      v_date  date;
      v_stat  text;
    begin
      if v_ref is null then
        v_fail := 'Error! Order reference is missing.';
      elsif length(v_ref) > 25 then
        v_fail := 'Error! Order reference is longer than 25 characters.';
      elsif v_cust is null or not exists (select 1 from customer_master c where c.client = v_client and c.customer = v_cust) then
        v_fail := 'Error! Invalid Customer.';
      elsif v_item is null then
        v_fail := 'Error! Item is missing.';
      elsif v_qtyt !~ '^[0-9]{1,12}(\.[0-9]{1,6})?$' then
        v_fail := 'Error! Quantity must be a plain number.';
      elsif v_datet <> '' and v_datet !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' then
        v_fail := 'Error! Delivery date must be YYYY-MM-DD.';
      else
        select p.status into v_stat from product_master p where p.client = v_client and p.item_no = v_item;
        v_qty := v_qtyt::numeric;
        if not found then
          v_fail := 'Invalid Item Code';
        elsif v_stat in ('BLOCK ALL', 'BLOCKED') then
          v_fail := 'Item has been blocked from issuing.';
        else
          v_units := outbound_line_units(v_client, v_item, null, null, coalesce(v_uom, outbound_loose_uom(v_client, v_item)), v_qty);
          if v_units is null then
            v_fail := 'Error! Invalid unit of measure.';
          elsif v_units <= 0 then
            v_fail := 'Error! Quantity must be greater than zero.';
          end if;
        end if;
        if v_fail is null and v_datet <> '' then
          begin
            v_date := v_datet::date;
          exception when others then
            v_fail := 'Error! Delivery date must be YYYY-MM-DD.';
          end;
        end if;
      end if;
      if v_fail is null then
        insert into pg_temp.upload_line values (r.n, v_ref, v_cust, v_item, v_qty,
          coalesce(v_uom, outbound_loose_uom(v_client, v_item)), v_units, v_date, clean_text(r.f[7]));
      else
        v_errors := v_errors || v_fail;
        v_details := v_details || ('Line ' || r.n || ': ' || coalesce(array_to_string(r.f, ','), ''));
      end if;
    end;
  end loop;

  if v_lines = 0 then
    v_errors := v_errors || 'Error! The file holds no order lines.'::text;
    v_details := v_details || ''::text;
  end if;
  if v_whse is null then
    v_errors := v_errors || 'Error! Invalid warehouse for client.'::text;
    v_details := v_details || v_client;
  end if;
  for o in select l.order_ref from pg_temp.upload_line l group by l.order_ref
            having count(distinct l.customer) > 1 order by l.order_ref loop
    v_errors := v_errors || 'Error! Lines of one order name different customers.'::text;
    v_details := v_details || o.order_ref;
  end loop;
  for o in select distinct l.order_ref from pg_temp.upload_line l
            where exists (select 1 from sales_order_master h where h.client = v_client
                            and h.reference_no = l.order_ref and h.status <> 'CANCELLED')
            order by l.order_ref loop
    v_errors := v_errors || 'Error! Order reference already exists.'::text;
    v_details := v_details || o.order_ref;
  end loop;

  if cardinality(v_errors) = 0 then
    begin
      for o in select l.order_ref, min(l.customer) as customer, min(l.delivery_date) as delivery_date,
                      -- the first non-blank remark in file order (docs/pick-list-upload.md)
                      (array_agg(l.remarks order by l.n)
                         filter (where coalesce(trim(l.remarks), '') <> ''))[1] as remarks
                 from pg_temp.upload_line l group by l.order_ref order by min(l.n) loop
        v_no := pickers_next_number(pickers_series(v_whse), 'SALES ORDER');
        insert into sales_order_master (client, order_no, customer, status, order_date, created_by)
        values (v_client, v_no, o.customer, 'DATA ENTRY', current_date, v_user);
        update sales_order_master h set
          customer_name = c.customer_name, reference_no = o.order_ref,
          delivery_date = coalesce(o.delivery_date, current_date), remarks = o.remarks, warehouse = v_whse,
          priority = 50, full_pick_flag = 'N', backorder = 'N', service_nonbillable = 'N'
          from customer_master c
         where h.client = v_client and h.order_no = v_no and c.client = v_client and c.customer = o.customer;
        perform sales_order_address_fill(v_client, v_no);
        insert into sales_order_line (client, order_no, line_no, item_no, status, uom, qty_ordered, qty_backorder,
                                      input_uom, input_qty, grade, created_by)
        select v_client, v_no, row_number() over (order by l.n), l.item_no, 'WAITING',
               lu.uom, l.units, 0, l.uom, l.qty,
               null, v_user
          from pg_temp.upload_line l
          left join item_loose_unit lu on lu.client = v_client and lu.item_no = l.item_no
         where l.order_ref = o.order_ref;
        perform interface_upload_msg_add(v_client, v_method, v_file, 0, 'Sales order created.',
                                         v_no || ' ' || o.order_ref);
        v_orders := v_orders + 1;
      end loop;
      perform interface_file_register_put(v_client, v_method, v_file, v_sha, 'IMPORTED',
                                          count_text(v_orders, 'sales order') || ' created.');
    exception when others then
      -- Nothing of the file is kept.
      v_errors := array['Error! The orders could not be created.'];
      v_details := array[sqlerrm];
    end;
  end if;

  delete from interface_manual_workspace w where w.ws_key = v_client and w.user_id = v_user and w.data_type = v_method
     and (p_work_path is null or w.file_path = p_work_path);
  if cardinality(v_errors) > 0 then
    for i in 1 .. least(cardinality(v_errors), 100) loop
      perform interface_upload_msg_add(v_client, v_method, v_file, -1, v_errors[i], v_details[i]);
    end loop;
    if cardinality(v_errors) > 100 then
      perform interface_upload_msg_add(v_client, v_method, v_file, -1, 'Error! More problems not listed.',
                                       (cardinality(v_errors) - 100)::text);
    end if;
    perform interface_file_register_put(v_client, v_method, v_file, v_sha, 'ERROR', v_errors[1]);
    return query select * from status_row(-1, v_errors[1], v_details[1]);
    return;
  end if;
  return query select * from status_row(0, count_text(v_orders, 'sales order') || ' created.', v_file);
end $$;

-- The interface clients the upload screen's timer serves: the clients the
-- acting user may work on whose pick lists arrive in an import folder of
-- their own (client parameter "FTP_IMPORT" of "CLIENT_INTERFACE").
create or replace function client_interface_get()
returns table("Client" text)
language sql stable as $$
  select p.client
    from client_parameter p
   where p.second_key = '' and p.param_group = 'CLIENT_INTERFACE' and p.param_code = 'FTP_IMPORT'
     and trim(coalesce(p.param_value, '')) <> ''
     and p.client in (select ac from acting_clients() ac)
   order by p.client
$$;
