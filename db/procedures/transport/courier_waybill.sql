-- Courier waybills: the packages of a delivery order that leave with a
-- courier, each with a waybill ID typed, scanned or drawn from the carrier's
-- sequence (waybil_id_next, under the carrier's row lock, so no number is
-- issued twice), the waybill print and the demo courier's interface rows.

-- The packages of a client's sales order, or the one of a package number.
-- Column 1 is the waybill ID (the key of the courier's interface file);
-- column 5 is filled for a package that gets no interface file: "DELETED"
-- (flagged for deletion) or "WRITTEN" (its interface file was written).
create or replace function delivery_packing_get(p_layout text, p_client text, p_order_no text,
                                                p_package_no text default null)
returns table(package_no integer, package_id text, weight numeric, delivery_order text, carrier text,
              excluded text, package_id_last text, delete_flag text, customer text)
language sql stable as $$
  select p.package_no, p.waybill_id, p.weight, p.delivery_order_no, p.carrier,
         case when p.delete_flag = 'Y' then 'DELETED' when p.interface_file is not null then 'WRITTEN' else '' end,
         p.waybill_id_last, p.delete_flag, p.customer
    from delivery_package p
   where p.client = clean_key(p_client) and p.order_no = clean_key(p_order_no)
     and (select client_refusal(clean_key(p_client))) is null
     and (clean_key(p_package_no) is null
          or (clean_key(p_package_no) ~ '^[0-9]{1,9}$' and p.package_no = clean_key(p_package_no)::integer))
   order by p.package_no
$$;

-- Saves a package of a delivery order, or creates the order's packages:
-- - a package count with neither package number nor waybill ID, while the
--   order has no packages, creates that many packages, each with the next
--   waybill ID of the carrier's sequence;
-- - no package number adds one package (the next number), with the typed
--   waybill ID or, when none is typed, the carrier's next one;
-- - a package number replaces that package (its previous waybill ID kept as
--   the last one).
-- A waybill ID belongs to one package of a carrier only.
create or replace function waybill_update(
  p_user text, p_client text, p_order_no text, p_do_no text, p_customer text, p_waybill_id text,
  p_package_no numeric, p_weight numeric, p_waybill_id_last text, p_package_count numeric, p_unused text,
  p_delete_flag text, p_carrier text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client  text := clean_key(p_client);
  v_carrier text := clean_key(p_carrier);
  v_waybill text := clean_key(p_waybill_id);
  v_flag    text := case when clean_key(p_delete_flag) = 'Y' then 'Y' else 'N' end;
  v_do      delivery_order%rowtype;
  v_old     delivery_package%rowtype;
  v_no      integer;
  v_n       integer;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuWaybill'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_do from delivery_order d
   where d.client = v_client
     and (clean_key(p_do_no) is not null or clean_key(p_order_no) is not null)
     and (clean_key(p_do_no) is null or d.delivery_order_no = clean_key(p_do_no))
     and (clean_key(p_order_no) is null or d.order_no = clean_key(p_order_no))
   order by d.created_at, d.delivery_order_no
   limit 1
   for update;
  if not found then
    return query select * from status_row(-1, 'Error! Delivery order not found.',
                                          concat_ws(' / ', clean_key(p_order_no), clean_key(p_do_no)));
    return;
  end if;
  if v_carrier is null or not exists (select 1 from entity e where e.entity_code = v_carrier) then
    return query select * from status_row(-1, 'Error! Invalid carrier.', coalesce(v_carrier, ''));
    return;
  end if;
  if coalesce(p_weight, 0) < 0 then
    return query select * from status_row(-1, 'Error! Weight cannot be negative.');
    return;
  end if;
  if p_package_no is not null and (p_package_no <> trunc(p_package_no) or p_package_no not between 1 and 999999) then
    return query select * from status_row(-1, 'Error! Invalid waybill number.', p_package_no::text);
    return;
  end if;
  if v_waybill is not null and exists (select 1 from delivery_package p where p.carrier = v_carrier
                                          and p.waybill_id = v_waybill
                                          and not (p.client = v_client and p.order_no = v_do.order_no
                                                   and p.package_no is not distinct from p_package_no::integer)) then
    return query select * from status_row(-1, 'Error! Waybill ID ' || v_waybill || ' is already used.', v_carrier);
    return;
  end if;

  -- The count: the order's packages with the carrier's next waybill IDs.
  if p_package_no is null and v_waybill is null and coalesce(p_package_count, 0) > 0
     and not exists (select 1 from delivery_package p where p.client = v_client and p.order_no = v_do.order_no) then
    if p_package_count <> trunc(p_package_count) or p_package_count > 999 then
      return query select * from status_row(-1, 'Error! Invalid waybill count.', p_package_count::text);
      return;
    end if;
    for v_n in 1 .. p_package_count::integer loop
      insert into delivery_package (client, order_no, package_no, delivery_order_no, customer, carrier, waybill_id,
                                    weight, delete_flag, created_by)
      select v_client, v_do.order_no, v_n, v_do.delivery_order_no, v_do.customer, v_carrier, w.next_seq, p_weight,
             'N', acting_user()
        from waybil_id_next(p_user, 'Y', v_carrier, v_do.delivery_order_no) w;
    end loop;
    return query select * from status_row(0, p_package_count::integer || ' waybills created.');
    return;
  end if;

  if p_package_no is null then
    select coalesce(max(p.package_no), 0) + 1 into v_no from delivery_package p
     where p.client = v_client and p.order_no = v_do.order_no;
    if v_waybill is null then
      select w.next_seq into v_waybill from waybil_id_next(p_user, 'Y', v_carrier, v_do.delivery_order_no) w;
    end if;
    insert into delivery_package (client, order_no, package_no, delivery_order_no, customer, carrier, waybill_id,
                                  weight, delete_flag, created_by)
    values (v_client, v_do.order_no, v_no, v_do.delivery_order_no, v_do.customer, v_carrier, v_waybill, p_weight,
            v_flag, acting_user());
    return query select * from status_row(0, 'Waybill ' || v_no || ' added.', v_waybill);
    return;
  end if;

  v_no := p_package_no::integer;
  select * into v_old from delivery_package p
   where p.client = v_client and p.order_no = v_do.order_no and p.package_no = v_no for update;
  if not found then
    if v_waybill is null then
      select w.next_seq into v_waybill from waybil_id_next(p_user, 'Y', v_carrier, v_do.delivery_order_no) w;
    end if;
    insert into delivery_package (client, order_no, package_no, delivery_order_no, customer, carrier, waybill_id,
                                  weight, delete_flag, created_by)
    values (v_client, v_do.order_no, v_no, v_do.delivery_order_no, v_do.customer, v_carrier, v_waybill, p_weight,
            v_flag, acting_user());
    return query select * from status_row(0, 'Waybill ' || v_no || ' added.', v_waybill);
    return;
  end if;
  update delivery_package p
     set waybill_id = coalesce(v_waybill, v_old.waybill_id),
         waybill_id_last = case when coalesce(v_waybill, v_old.waybill_id) <> v_old.waybill_id then v_old.waybill_id
                                else v_old.waybill_id_last end,
         weight = p_weight, delete_flag = v_flag, carrier = v_carrier, delivery_order_no = v_do.delivery_order_no,
         -- a new waybill ID or carrier needs its own interface file
         interface_file = case when coalesce(v_waybill, v_old.waybill_id) <> v_old.waybill_id
                                 or v_carrier is distinct from v_old.carrier then null else v_old.interface_file end,
         interface_written_at = case when coalesce(v_waybill, v_old.waybill_id) <> v_old.waybill_id
                                       or v_carrier is distinct from v_old.carrier then null
                                     else v_old.interface_written_at end,
         updated_by = acting_user(), updated_at = now()
   where p.client = v_client and p.order_no = v_do.order_no and p.package_no = v_no;
  return query select * from status_row(0, 'Waybill ' || v_no || ' saved.',
                                        case when coalesce(v_waybill, v_old.waybill_id) <> v_old.waybill_id
                                             then 'Replaced waybill ID ' || v_old.waybill_id else '' end);
end $$;

-- Removes the package of a waybill ID from the order (the order and the
-- delivery order may be left blank: any of the client's, but of a warehouse
-- the acting user's group may not work in).
create or replace function delivery_packing_delete(p_user text, p_client text, p_order_no text, p_do_no text,
                                                   p_customer text, p_waybill_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuWaybill'), coalesce(p_client, ''));
  if found then return; end if;
  if clean_key(p_waybill_id) is null then
    return query select * from status_row(-1, 'Please select the waybill to delete.');
    return;
  end if;
  delete from delivery_package p
   where p.client = v_client and p.waybill_id = clean_key(p_waybill_id)
     and (clean_key(p_order_no) is null or p.order_no = clean_key(p_order_no))
     and (clean_key(p_do_no) is null or p.delivery_order_no = clean_key(p_do_no))
     and not exists (select 1 from sales_order_master h
                      where h.client = p.client and h.order_no = p.order_no and coalesce(trim(h.warehouse), '') <> ''
                        and h.warehouse not in (select aw from acting_warehouses() aw));
  if not found then
    return query select * from status_row(-1, 'Error! Waybill not found.', clean_key(p_waybill_id));
    return;
  end if;
  return query select * from status_row(0, 'Waybill ' || clean_key(p_waybill_id) || ' deleted.');
end $$;

-- Records the courier interface file written for a package (the file's
-- name), so that the next export leaves the package out.
create or replace function courier_interface_mark(p_user text, p_client text, p_order_no text, p_waybill_id text,
                                                  p_file text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuWaybill'), coalesce(p_client, ''));
  if found then return; end if;
  if nullif(trim(p_file), '') is null then
    return query select * from status_row(-1, 'Error! No interface file named.', coalesce(p_waybill_id, ''));
    return;
  end if;
  update delivery_package p
     set interface_file = trim(p_file), interface_written_at = now(), updated_by = acting_user(), updated_at = now()
   where p.client = v_client and p.order_no = clean_key(p_order_no) and p.waybill_id = clean_key(p_waybill_id);
  if not found then
    return query select * from status_row(-1, 'Error! Waybill not found.', coalesce(clean_key(p_waybill_id), ''));
    return;
  end if;
  return query select * from status_row(0, 'Interface file of waybill ' || clean_key(p_waybill_id) || ' recorded.');
end $$;

-- The waybills of a delivery order, one per package not flagged for
-- deletion; only the one of a waybill ID when given.
create or replace function rpt_courier_waybill(p_user text, p_client text, p_order_no text, p_do_no text,
                                               p_waybill_id text default null)
returns table(waybill_id text, package_no integer, package_count bigint, carrier text, carrier_name text,
              client text, client_name text, order_no text, delivery_order text, customer text, deliver_to text,
              street text, town text, post_code text, country text, weight numeric)
language sql stable as $$
  select p.waybill_id, p.package_no,
         count(*) over (), p.carrier, e.entity_name, p.client, c.client_name, p.order_no, p.delivery_order_no,
         p.customer, coalesce(h.dlvr_to, h.customer_name), h.dlvr_street, h.dlvr_town, h.dlvr_postcode,
         h.dlvr_country, p.weight
    from delivery_package p
    left join entity e on e.entity_code = p.carrier
    left join client_master c on c.client = p.client
    left join sales_order_master h on h.client = p.client and h.order_no = p.order_no
   where p.client = clean_key(p_client) and p.client in (select ac from acting_clients() ac)
     and p.order_no = coalesce(clean_key(p_order_no),
                               (select d.order_no from delivery_order d where d.delivery_order_no = clean_key(p_do_no)))
     and (clean_key(p_do_no) is null or p.delivery_order_no = clean_key(p_do_no))
     and (clean_key(p_waybill_id) is null or p.waybill_id = clean_key(p_waybill_id))
     and p.delete_flag = 'N'
   order by p.package_no
$$;

-- The demo courier's interface rows for one package: a header record and a
-- package record, comma separated as the courier reads them.
create or replace function waybill_fc_interface(p_user text, p_client text, p_order_no text, p_do_no text,
                                                p_waybill_id text)
returns table(record_type text, waybill_id text, reference text, consignee text, street text, town text,
              post_code text, country text, weight numeric, pieces bigint)
language sql stable as $$
  select r.kind, w.waybill_id, w.order_no || '/' || w.delivery_order, w.deliver_to, w.street, w.town, w.post_code,
         w.country, case when r.kind = 'PKG' then w.weight end, w.package_count
    from rpt_courier_waybill(p_user, p_client, p_order_no, p_do_no, p_waybill_id) w
    cross join (values (1, 'HDR'), (2, 'PKG')) r (seq, kind)
   where clean_key(p_waybill_id) is not null
   order by r.seq
$$;
