-- Label definitions per client, and the label rows a print run generates for
-- the signed-on user (read back by the label templates). Nothing of a client
-- the acting user may not work on is read or written: a change answers its
-- refusal row, a read no row.

create or replace function label_utility_get(p_client text)
returns table(label_type text, template_name text, vendor_no text, customer text)
language sql stable as $$
  select l.label_type, l.template_name, l.vendor_no, l.customer
    from label_utility l
   where l.client = upper(trim(coalesce(p_client, ''))) and (select client_refusal(clean_key(p_client))) is null
   order by l.label_type
$$;

create or replace function get_label_utility(p_client text, p_label text)
returns table(client text, label_type text, template_name text, last_seq numeric, vendor_no text, vendor_name text,
              "Destination" text, "Customer" text, delivery text, "Lot_No" text, "Batch_No" text, "Size" text,
              "Class" text, color text, "Serial_No" text, expiry_date text, "Prod_Date" text, "Grade" text,
              weight text, dimension text, job text, "Line" text, do_no text, "UOM" text, pack_issue text)
language sql stable as $$
  select l.client, l.label_type, l.template_name, l.last_seq, l.vendor_no, l.vendor_name, l.destination, l.customer,
         l.delivery, l.lot_no, l.batch_no, l.size, l.class, l.color, l.serial_no, l.expiry_date, l.prod_date,
         l.grade, l.weight, l.dimension, l.job, l.line, l.do_no, l.uom, l.pack_issue
    from label_utility l
   where l.client = upper(trim(coalesce(p_client, '')))
     and l.label_type = upper(trim(coalesce(p_label, '')))
     and (select client_refusal(clean_key(p_client))) is null
$$;

create or replace function update_label_utility(
    p_client text, p_label text, p_template text, p_start numeric, p_vendor text, p_vendor_name text,
    p_destination text, p_customer text, p_delivery text, p_lot text, p_batch text, p_size text, p_class text,
    p_color text, p_serial text, p_expiry text, p_prod text, p_grade text, p_weight text, p_dimension text,
    p_job text, p_line text, p_do text, p_uom text, p_pack_issue text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := upper(trim(coalesce(p_client, '')));
  v_label  text := upper(trim(coalesce(p_label, '')));
  v_flags  text[] := array[p_delivery, p_lot, p_batch, p_size, p_class, p_color, p_serial, p_expiry, p_prod,
                           p_grade, p_weight, p_dimension, p_job, p_line, p_do, p_uom, p_pack_issue];
  v_new    boolean;
begin
  if v_client = '' or v_label = '' then
    return query select -1, 'Error! Client and label name are required.'::text, ''::text;
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), v_client);
  if found then
    return;
  end if;
  if trim(coalesce(p_vendor, '')) = '' or trim(coalesce(p_vendor_name, '')) = '' then
    return query select -1, 'Please Specify Vendor code and name.'::text, ''::text;
    return;
  end if;
  if coalesce(p_start, 0) < 0 or p_start <> trunc(p_start) then
    return query select -1, 'Error! Label start number must be a whole number from 0.'::text, ''::text;
    return;
  end if;
  if exists (select 1 from unnest(v_flags) f where coalesce(f, 'N') not in ('Y', 'N')) then
    return query select -1, 'Error! Field flags are Y or N.'::text, ''::text;
    return;
  end if;
  if trim(coalesce(p_template, '')) <> '' and upper(trim(p_template)) not like '%.RPT' then
    return query select -1, 'Report Template invalid.'::text, trim(p_template);
    return;
  end if;
  v_new := not exists (select 1 from label_utility l where l.client = v_client and l.label_type = v_label);
  insert into label_utility as l (client, label_type, template_name, last_seq, vendor_no, vendor_name, destination,
                                  customer, delivery, lot_no, batch_no, size, class, color, serial_no, expiry_date,
                                  prod_date, grade, weight, dimension, job, line, do_no, uom, pack_issue, created_by)
  values (v_client, v_label, nullif(trim(coalesce(p_template, '')), ''), coalesce(p_start, 0), trim(p_vendor),
          trim(p_vendor_name), nullif(trim(coalesce(p_destination, '')), ''),
          nullif(upper(trim(coalesce(p_customer, ''))), ''),
          coalesce(p_delivery, 'N'), coalesce(p_lot, 'N'), coalesce(p_batch, 'N'), coalesce(p_size, 'N'),
          coalesce(p_class, 'N'), coalesce(p_color, 'N'), coalesce(p_serial, 'N'), coalesce(p_expiry, 'N'),
          coalesce(p_prod, 'N'), coalesce(p_grade, 'N'), coalesce(p_weight, 'N'), coalesce(p_dimension, 'N'),
          coalesce(p_job, 'N'), coalesce(p_line, 'N'), coalesce(p_do, 'N'), coalesce(p_uom, 'N'),
          coalesce(p_pack_issue, 'N'), acting_user(p_user))
  on conflict (client, label_type) do update
     set template_name = excluded.template_name, last_seq = excluded.last_seq, vendor_no = excluded.vendor_no,
         vendor_name = excluded.vendor_name, destination = excluded.destination, customer = excluded.customer,
         delivery = excluded.delivery, lot_no = excluded.lot_no, batch_no = excluded.batch_no, size = excluded.size,
         class = excluded.class, color = excluded.color, serial_no = excluded.serial_no,
         expiry_date = excluded.expiry_date, prod_date = excluded.prod_date, grade = excluded.grade,
         weight = excluded.weight, dimension = excluded.dimension, job = excluded.job, line = excluded.line,
         do_no = excluded.do_no, uom = excluded.uom, pack_issue = excluded.pack_issue,
         updated_by = excluded.created_by, updated_at = now();
  return query select 0, case when v_new then 'Label definition added.' else 'Label definition updated.' end,
                      v_client || ' ' || v_label;
end $$;

create or replace function delete_label_utility(p_client text, p_label text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then
    return;
  end if;
  delete from label_utility l
   where l.client = upper(trim(coalesce(p_client, ''))) and l.label_type = upper(trim(coalesce(p_label, '')));
  if not found then
    return query select -1, 'Error! Label definition not found.'::text, ''::text;
    return;
  end if;
  return query select 0, 'Label definition deleted.'::text, ''::text;
end $$;

-- Generates the labels of one print run for the user, replacing the user's
-- previous run: labels numbered from the start number, or after the last
-- number the definition used when the start is 0. With a pack and an issue
-- quantity each label carries a pack, the last one what is left.
create or replace function generate_label_user(
    p_client text, p_label text, p_vendor text, p_vendor_name text, p_customer text, p_destination text,
    p_item text, p_delivery date, p_lot text, p_batch text, p_prod date, p_expiry date, p_size text, p_color text,
    p_class text, p_grade text, p_serial text, p_weight text, p_start numeric, p_qty numeric, p_job text,
    p_line text, p_do text, p_pack numeric, p_issue numeric, p_width numeric, p_depth numeric, p_height numeric,
    p_uom text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, first_label numeric, last_label numeric)
language plpgsql as $$
declare
  v_user  text := acting_user(p_user);
  v_def   label_utility%rowtype;
  v_count integer;
  v_first numeric;
  v_desc  text;
  v_qty   numeric;
begin
  if v_user is null then
    return query select -1, 'Error! User ID is required.'::text, ''::text, null::numeric, null::numeric;
    return;
  end if;
  return query select r.*, null::numeric, null::numeric
                 from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), '')) r;
  if found then
    return;
  end if;
  select * into v_def from label_utility l
   where l.client = upper(trim(coalesce(p_client, ''))) and l.label_type = upper(trim(coalesce(p_label, '')))
   for update;
  if not found then
    return query select -1, 'Error! Label definition not found.'::text,
                        'Save the label definition before printing.'::text, null::numeric, null::numeric;
    return;
  end if;
  if trim(coalesce(p_item, '')) = '' then
    return query select -1, 'Error!, Please Specify Product Code.'::text, ''::text, null::numeric, null::numeric;
    return;
  end if;
  if p_qty is null or p_qty < 1 or p_qty <> trunc(p_qty) or p_qty > 5000
     or coalesce(p_start, 0) < 0 or coalesce(p_start, 0) <> trunc(coalesce(p_start, 0)) then
    return query select -1, 'Error! Invalid Barcode Label Request.'::text,
                        'Labels required: 1 to 5000; start number: 0 or more.'::text, null::numeric, null::numeric;
    return;
  end if;
  v_count := p_qty::integer;
  v_first := case when coalesce(p_start, 0) = 0 then v_def.last_seq + 1 else p_start end;
  select p.description into v_desc from product_master p
   where p.client = v_def.client and p.item_no = upper(trim(p_item));
  delete from label_user u where u.user_id = v_user;
  for i in 1 .. v_count loop
    v_qty := case when coalesce(p_pack, 0) > 0 and coalesce(p_issue, 0) > 0
                  then least(p_pack, greatest(p_issue - p_pack * (i - 1), 0))
                  else p_pack end;
    insert into label_user (user_id, label_seq, label_count, label_no, pallet_id, client, label_type, vendor_no,
                            vendor_name, customer, destination, item_no, item_desc, uom, delivery_date, lot_no,
                            batch_no, prod_date, expiry_date, size, color, class, grade, serial_no, weight, qty,
                            pack_qty, issue_qty, job_no, line_no, do_no, width, depth, height)
    -- nine digits at least; a longer number keeps every digit
    values (v_user, i, v_count, v_first + i - 1, lpad((v_first + i - 1)::text, greatest(9, length((v_first + i - 1)::text)), '0'),
            v_def.client,
            v_def.label_type, p_vendor, p_vendor_name, upper(trim(p_customer)), p_destination, upper(trim(p_item)),
            v_desc, p_uom, p_delivery, p_lot, p_batch, p_prod, p_expiry, p_size, p_color, p_class, p_grade,
            p_serial, p_weight, v_qty, p_pack, p_issue, p_job, p_line, p_do, p_width, p_depth, p_height);
  end loop;
  update label_utility l set last_seq = greatest(l.last_seq, v_first + v_count - 1)
   where l.client = v_def.client and l.label_type = v_def.label_type;
  return query select 0, count_text(v_count, 'label') || ' generated.', 'Labels ' || v_first || ' to ' || (v_first + v_count - 1),
                      v_first, v_first + v_count - 1;
end $$;

-- The labels of the user's last print run, in order: the data of the label
-- templates. A client connection reads the acting user's own run only, and
-- only labels of clients the user may (still) work on.
create or replace function label_user_get(p_user text)
returns table(label_seq integer, label_count integer, label_no numeric, pallet_id text, client text,
              label_type text, vendor_no text, vendor_name text, customer text, destination text, item_no text,
              item_desc text, uom text, delivery_date date, lot_no text, batch_no text, prod_date date,
              expiry_date date, size text, color text, class text, grade text, serial_no text, weight text,
              qty numeric, pack_qty numeric, issue_qty numeric, job_no text, line_no text, do_no text,
              width numeric, depth numeric, height numeric)
language sql stable as $$
  select u.label_seq, u.label_count, u.label_no, u.pallet_id, u.client, u.label_type, u.vendor_no, u.vendor_name,
         u.customer, u.destination, u.item_no, u.item_desc, u.uom, u.delivery_date, u.lot_no, u.batch_no,
         u.prod_date, u.expiry_date, u.size, u.color, u.class, u.grade, u.serial_no, u.weight, u.qty, u.pack_qty,
         u.issue_qty, u.job_no, u.line_no, u.do_no, u.width, u.depth, u.height
    from label_user u
   where u.user_id = (select acting_user(upper(trim(coalesce(p_user, '')))))
     and u.client in (select ac from acting_clients() ac)
   order by u.label_seq
$$;

-- The label definitions of a client (or of every client the acting user may
-- work on), for the catalogue's report.
create or replace function rpt_label_definitions(p_client text default null)
returns table(client text, label_type text, template_name text, last_seq numeric, vendor_no text,
              vendor_name text, destination text, customer text, fields text)
language sql stable as $$
  select l.client, l.label_type, l.template_name, l.last_seq, l.vendor_no, l.vendor_name, l.destination,
         l.customer,
         concat_ws(', ',
           case when l.delivery = 'Y' then 'Delivery Date' end, case when l.lot_no = 'Y' then 'Lot' end,
           case when l.batch_no = 'Y' then 'Batch' end, case when l.size = 'Y' then 'Size' end,
           case when l.class = 'Y' then 'Class' end, case when l.color = 'Y' then 'Color' end,
           case when l.serial_no = 'Y' then 'Serial' end, case when l.expiry_date = 'Y' then 'Expiry' end,
           case when l.prod_date = 'Y' then 'Production' end, case when l.grade = 'Y' then 'Grade' end,
           case when l.weight = 'Y' then 'Weight' end, case when l.dimension = 'Y' then 'Dimensions' end,
           case when l.job = 'Y' then 'Job' end, case when l.line = 'Y' then 'Line' end,
           case when l.do_no = 'Y' then 'D/O' end, case when l.uom = 'Y' then 'UOM' end,
           case when l.pack_issue = 'Y' then 'Pack/Issue Qty' end)
    from label_utility l
   where (trim(coalesce(p_client, '')) in ('', 'ALL', 'ALL CLIENTS') or l.client = upper(trim(p_client)))
     and l.client in (select ac from acting_clients() ac)
   order by l.client, l.label_type
$$;
