-- Shipment packing: the header, its attached sales orders, its pallets and
-- cartons, close and reopen. Carton item packing, the packing list and the
-- shipment loading screen all work through these. Every change locks the
-- packing's row first (shipment_packing_lock), so changes of one packing run
-- one after the other; a closed packing takes no change. The helpers are in
-- packing_00_model.sql, which loads before every packing file.


-- The packing --------------------------------------------------------------

-- The header, one row per carton (with its pallet), then one per pallet
-- without cartons; a packing without either answers one row with neither.
-- In plpgsql, so that its plan is kept for the session (a sql function with
-- the call names' settings is planned again on every call).
create or replace function shipment_packing_get(p_client text, p_shipment_no text)
returns table(client text, shipment_no text, warehouse text, customer text, ship_date date, carrier text,
              vehicle text, driver text, route text, despatch_date date, etd date, eta date, ship_mode text,
              awb text, hawb text, bill_of_lading text, vessel text, voyage_no text, container text, remark text,
              status text, source_document text, order_no text, pallet_no text, carton_no text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  return query
  with h as (
    select * from shipment_packing h where h.client = v_client and h.shipment_no = v_no),
  packages as (
    select c.pallet_no, c.carton_no, 1 as part, c.seq_no from shipment_packing_carton c, h
     where c.client = h.client and c.shipment_no = h.shipment_no
    union all
    select p.pallet_no, null, 2, p.seq_no from shipment_packing_pallet p, h
     where p.client = h.client and p.shipment_no = h.shipment_no
       and not exists (select 1 from shipment_packing_carton c where c.client = p.client
                          and c.shipment_no = p.shipment_no and c.pallet_no = p.pallet_no)
    union all
    select null, null, 3, 0 from h
     where not exists (select 1 from shipment_packing_carton c where c.client = h.client and c.shipment_no = h.shipment_no)
       and not exists (select 1 from shipment_packing_pallet p where p.client = h.client and p.shipment_no = h.shipment_no))
  select h.client, h.shipment_no, h.warehouse, h.customer, h.ship_date, h.carrier, h.vehicle, h.driver, h.route,
         h.despatch_date, h.etd, h.eta, h.ship_mode, h.awb, h.hawb, h.bill_of_lading, h.vessel, h.voyage_no,
         h.container, h.remark, h.status, h.source_document, h.order_no,
         pallet_shown(x.pallet_no), x.carton_no
    from h cross join packages x
   order by x.part, x.seq_no;
end $$;

-- Saves the header; a blank number takes the next "SHIPMENT_NO" number, an
-- unknown one creates the packing. Every value is stored as sent.
create or replace function shipment_packing_master_update(
  p_user_id text, p_client text, p_shipment_no text, p_customer text, p_ship_date date, p_carrier text,
  p_vehicle text, p_driver text, p_route text, p_despatch_date date, p_etd date, p_eta date, p_ship_mode text,
  p_awb text, p_hawb text, p_bl text, p_vessel text, p_voyage text, p_container text, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, shipment_no text)
language plpgsql as $$
declare
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_shipment_no);
  v_customer text := clean_key(p_customer);
  v_user     text := acting_user();
  h          shipment_packing;
begin
  return query select r.*, v_no from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, '')) r;
  if found then return; end if;
  if v_customer is null or not exists (select 1 from customer_master m where m.client = v_client
                                                                         and m.customer = v_customer) then
    return query select -1, 'Error! Invalid customer.'::text, coalesce(p_customer, ''), v_no; return;
  end if;
  return query select r.*, v_no from (select 1) one
    left join shipment_packing s on s.client = v_client and s.shipment_no = v_no,
    lateral refusal_row(parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, s.ship_mode),
                        coalesce(clean_key(p_ship_mode), '')) r;
  if found then return; end if;
  return query select r.*, v_no from refusal_row(vehicle_route_refusal(clean_key(p_vehicle), clean_key(p_route))) r;
  if found then return; end if;
  if v_no is null then
    v_no := pickers_next_number(pickers_series(null), 'SHIPMENT_NO');
  end if;
  h := shipment_packing_lock(v_client, v_no);
  if h.shipment_no is null then
    insert into shipment_packing (client, shipment_no, customer, ship_date, carrier, vehicle, driver, route,
                                  despatch_date, etd, eta, ship_mode, awb, hawb, bill_of_lading, vessel, voyage_no,
                                  container, remark, status, created_by)
    values (v_client, v_no, v_customer, coalesce(p_ship_date, current_date), clean_key(p_carrier),
            clean_key(p_vehicle), clean_text(p_driver), clean_key(p_route), p_despatch_date, p_etd, p_eta,
            clean_key(p_ship_mode), clean_text(p_awb), clean_text(p_hawb), clean_text(p_bl), clean_text(p_vessel),
            clean_text(p_voyage), clean_text(p_container), clean_text(p_remark), 'DATA ENTRY', v_user);
    return query select 0, ('Shipment packing ' || v_no || ' created.')::text, ''::text, v_no; return;
  end if;
  if h.status <> 'DATA ENTRY' then
    return query select -1, shipment_packing_change_refusal(h, v_no), ''::text, v_no; return;
  end if;
  if h.customer is distinct from v_customer
     and exists (select 1 from shipment_packing_order o where o.client = v_client and o.shipment_no = v_no) then
    return query select -1, ('Error! Shipment packing ' || v_no || ' belongs to customer '
                             || coalesce(h.customer, '') || '.')::text,
                        'Detach its orders before changing the customer.'::text, v_no;
    return;
  end if;
  update shipment_packing s
     set customer = v_customer, ship_date = coalesce(p_ship_date, s.ship_date), carrier = clean_key(p_carrier),
         vehicle = clean_key(p_vehicle), driver = clean_text(p_driver), route = clean_key(p_route),
         despatch_date = p_despatch_date, etd = p_etd, eta = p_eta, ship_mode = clean_key(p_ship_mode),
         awb = clean_text(p_awb), hawb = clean_text(p_hawb), bill_of_lading = clean_text(p_bl),
         vessel = clean_text(p_vessel), voyage_no = clean_text(p_voyage), container = clean_text(p_container),
         remark = clean_text(p_remark), updated_by = v_user, updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select 0, ('Shipment packing ' || v_no || ' saved.')::text, ''::text, v_no;
end $$;

-- Saves the package data of a pallet and of a carton (on that pallet); both
-- are made when new. Measures come as text and must be numbers of 0 or more.
create or replace function shipment_packing_data_update(
  p_user_id text, p_client text, p_shipment_no text, p_pallet text, p_plt_height text, p_plt_depth text,
  p_plt_width text, p_plt_weight text, p_carton text, p_box_height text, p_box_depth text, p_box_width text,
  p_box_weight text, p_pack_id text, p_ship_packing text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  v_pallet text := pallet_stored(p_pallet);
  v_carton text := clean_key(p_carton);
  v_user   text := acting_user();
  m        numeric[];
  h        shipment_packing;
begin
  return query select * from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select * from refusal_row(shipment_packing_change_refusal(h, v_no));
  if found then return; end if;
  if v_pallet is null and v_carton is null then
    return query select * from status_row(1, 'Nothing to save.', 'Choose a carton or a pallet.'); return;
  end if;
  begin
    m := array[shipment_measure(p_plt_height, 'Pallet height'), shipment_measure(p_plt_depth, 'Pallet depth'),
               shipment_measure(p_plt_width, 'Pallet width'), shipment_measure(p_plt_weight, 'Pallet weight'),
               shipment_measure(p_box_height, 'Carton height'), shipment_measure(p_box_depth, 'Carton depth'),
               shipment_measure(p_box_width, 'Carton width'), shipment_measure(p_box_weight, 'Carton weight')];
  exception when raise_exception then
    declare v_detail text; begin
      get stacked diagnostics v_detail = pg_exception_detail;
      return query select * from status_row(-1, sqlerrm, v_detail); return;
    end;
  end;
  if v_pallet is not null then
    insert into shipment_packing_pallet as p (client, shipment_no, pallet_no, height, depth, width, weight,
                                              updated_by, updated_at)
    values (v_client, v_no, v_pallet, m[1], m[2], m[3], m[4], v_user, now())
    on conflict (client, shipment_no, pallet_no) do update
      set height = excluded.height, depth = excluded.depth, width = excluded.width, weight = excluded.weight,
          updated_by = excluded.updated_by, updated_at = now();
  end if;
  if v_carton is not null then
    insert into shipment_packing_carton as c (client, shipment_no, carton_no, pallet_no, height, depth, width,
                                              weight, pack_id, ship_packing, updated_by, updated_at)
    values (v_client, v_no, v_carton, v_pallet, m[5], m[6], m[7], m[8], clean_text(p_pack_id),
            clean_key(p_ship_packing), v_user, now())
    on conflict (client, shipment_no, carton_no) do update
      set pallet_no = coalesce(excluded.pallet_no, c.pallet_no), height = excluded.height, depth = excluded.depth,
          width = excluded.width, weight = excluded.weight, pack_id = excluded.pack_id,
          ship_packing = excluded.ship_packing, updated_by = excluded.updated_by, updated_at = now();
  end if;
  update shipment_packing s set updated_by = v_user, updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select * from status_row(0, 'Packing data saved.',
                                        concat_ws(' ', 'Pallet ' || pallet_shown(v_pallet),
                                                       'Carton ' || v_carton));
end $$;

-- The package data of a carton ("BOX", any type but "PALLET") with its
-- pallet's, or of a pallet alone. In plpgsql, so that its plans are kept.
create or replace function shipment_packing_package_get(p_client text, p_shipment_no text, p_type text,
                                                        p_package_no text)
returns table(pallet_no text, box_height numeric, box_depth numeric, box_width numeric, box_weight numeric,
              pack_id text, num_pack numeric, ship_packing text, plt_height numeric, plt_depth numeric,
              plt_width numeric, plt_weight numeric)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  if clean_key(p_type) = 'PALLET' then
    return query
    select pallet_shown(p.pallet_no), null::numeric, null::numeric, null::numeric, null::numeric,
           null::text, null::numeric, null::text, p.height, p.depth, p.width, p.weight
      from shipment_packing_pallet p
     where p.client = v_client and p.shipment_no = v_no and p.pallet_no = pallet_stored(p_package_no);
    return;
  end if;
  return query
  select pallet_shown(c.pallet_no), c.height, c.depth, c.width, c.weight, c.pack_id, c.num_pack,
         c.ship_packing, p.height, p.depth, p.width, p.weight
    from shipment_packing_carton c
    left join shipment_packing_pallet p on p.client = c.client and p.shipment_no = c.shipment_no
                                       and p.pallet_no = c.pallet_no
   where c.client = v_client and c.shipment_no = v_no and c.carton_no = clean_key(p_package_no);
end $$;

-- Closing: the packing's status becomes "CLOSED"; the answer's Status is the
-- packing's status after the call (unchanged on a refusal).
create or replace function shipment_packing_close(p_client text, p_shipment_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  h        shipment_packing;
begin
  return query select r.*, shipment_packing_status(v_client, v_no)
                 from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, '')) r;
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  if h.shipment_no is null then
    return query select r.*, null::text from refusal_row(shipment_packing_change_refusal(h, v_no)) r; return;
  end if;
  if h.status <> 'DATA ENTRY' then
    return query select -1, ('Error! Shipment packing ' || v_no || ' is already closed.')::text, ''::text, h.status;
    return;
  end if;
  update shipment_packing s set status = 'CLOSED', closed_by = acting_user(), closed_at = now(),
         updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select 0, ('Shipment packing ' || v_no || ' closed.')::text, ''::text, 'CLOSED'::text;
end $$;

-- Reopening a closed packing needs the level "SHIPMENT_PACKING_REOPEN_LEVEL".
create or replace function shipment_packing_reopen(p_client text, p_shipment_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  h        shipment_packing;
begin
  return query select r.*, shipment_packing_status(v_client, v_no)
                 from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, '')) r;
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select r.*, h.status
                 from refusal_row(case when acting_right_refusal(null, shipment_packing_reopen_level()) is not null
                                       then 'Error! Your access level does not allow reopening a shipment packing.'
                                  end, 'Level ' || shipment_packing_reopen_level() || ' or above is required.') r;
  if found then return; end if;
  if h.shipment_no is null then
    return query select r.*, null::text from refusal_row(shipment_packing_change_refusal(h, v_no)) r; return;
  end if;
  if h.status = 'DATA ENTRY' then
    return query select -1, ('Error! Shipment packing ' || v_no || ' is not closed.')::text, ''::text, h.status;
    return;
  end if;
  update shipment_packing s set status = 'DATA ENTRY', reopened_by = acting_user(), reopened_at = now(),
         updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select 0, ('Shipment packing ' || v_no || ' reopened.')::text, ''::text, 'DATA ENTRY'::text;
end $$;


-- Attached orders -----------------------------------------------------------

-- The customer's picked sales orders (and those attached to the packing):
-- "Y" for the orders of this packing, the delivery order and the packing an
-- order is attached to. Picked is what the order picked less what its
-- delivery orders carry unpacked (shipment_packing_unpacked_total), packed
-- what its packings hold: picked less packed is what is left to pack, as the
-- packing list and the carton item packing offer it. What an order picked
-- is what its picked units (shipment_picked_unit) add up to, from its own
-- lines and their
-- allocations: per line not cancelled what its allocations picked and what
-- the line picked beyond them; the stock picked from is not read. The orders
-- that picked something are found by the mark "has_picks" and its index of
-- open orders (the customer's other open orders are not read); what each
-- picked is the figure kept for it (sales_order_picked_total, added up again
-- by the triggers of lines and allocations, db/procedures/outbound/00_picked_mark.sql),
-- read by its key one order at a time; an order without a kept figure is
-- added up from its rows. The server does not compile the query (jit): a
-- query over several thousand orders passed the threshold, and compiling
-- took about 1 s.
create or replace function sales_order_picked_get(p_client text, p_customer text, p_shipment_no text default null)
returns table("Attach" text, sales_order text, delivery_order text, shipment_no text, customer text, status text,
              delivery_date date, qty_picked numeric, qty_packed numeric, reference_no text)
language plpgsql stable set jit = off as $$
#variable_conflict use_column
declare
  v_client   text := clean_key(p_client);
  v_customer text := clean_key(p_customer);
  v_no       text := clean_key(p_shipment_no);
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  return query
  with c as (
    -- the open orders that picked something, by the index of open orders
    -- with picks ("has_picks", kept by the triggers of lines and allocations)
    select h.client, h.order_no, h.customer, h.status, h.delivery_date, h.reference_no, h.has_picks
      from sales_order_master h
     where h.client = v_client and (v_customer is null or h.customer = v_customer)
       and h.has_picks and h.status not in ('CLOSED', 'CANCELLED')
       and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
    union
    -- and those attached to this packing, whether they picked or not
    select h.client, h.order_no, h.customer, h.status, h.delivery_date, h.reference_no, h.has_picks
      from shipment_packing_order o
      join sales_order_master h on h.client = o.client and h.order_no = o.order_no
     where o.client = v_client and o.shipment_no = v_no and (v_customer is null or h.customer = v_customer)
       and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))),
  p as (
    -- what each picked: the order's kept figure, read by its key one order
    -- at a time; an order without one is added up from its rows; less what
    -- its delivery orders carry unpacked (delivered, or packed by an open
    -- delivery order), so that picked less packed is what its packing list
    -- and the carton item packing offer to pack
    select c.*, case when not c.has_picks then null
                     when t.kept is null then sales_order_picked_count(c.client, c.order_no)
                     else t.kept[1] end
                - case when c.has_picks
                            and exists (select 1 from delivery_order d where d.client = c.client
                                           and d.order_no = c.order_no and d.status <> 'CANCELLED')
                       then shipment_packing_unpacked_total(c.client, c.order_no) else 0 end as qty
      from c
      cross join lateral (select (select array[t.qty] from sales_order_picked_total t
                                   where t.client = c.client and t.order_no = c.order_no) as kept offset 0) t),
  h as (
    select p.client, p.order_no, p.customer, p.status, p.delivery_date, p.reference_no, o.shipment_no,
           o.delivery_order_no, o.shipment_no is not null and o.shipment_no = v_no as attached, p.qty
      from p
      left join shipment_packing_order o on o.client = p.client and o.order_no = p.order_no
     where (o.shipment_no is not null and o.shipment_no = v_no)
        or (p.status not in ('CLOSED', 'CANCELLED') and p.qty is not null)),
  k as (
    select s.order_no, sum(s.qty) as qty from shipment_packing_line s
     where s.client = v_client and s.order_no in (select h.order_no from h)
     group by s.order_no)
  select case when h.attached then 'Y' else 'N' end,
         h.order_no,
         coalesce(h.delivery_order_no, (select d.delivery_order_no from delivery_order d
                                         where d.client = h.client and d.order_no = h.order_no
                                         order by d.created_at desc, d.delivery_order_no desc limit 1)),
         h.shipment_no, h.customer, h.status, h.delivery_date,
         coalesce(h.qty, 0),
         coalesce(k.qty, 0),
         h.reference_no
    from h
    left join k on k.order_no = h.order_no
   order by h.order_no;
end $$;

-- Attaches ("Y") a picked sales order to the packing or detaches it ("N").
-- An order travels in one open packing; one with cartons packed stays
-- attached while its packing is open. Once that packing is closed (packed),
-- the order may join another packing, the shipment that loads its delivery
-- order: its cartons stay in the closed one.
create or replace function so_picked_shipment_no_update(p_user_id text, p_client text, p_customer text,
                                                        p_order_no text, p_delivery_order text, p_shipment_no text,
                                                        p_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_order  text := clean_key(p_order_no);
  v_no     text := clean_key(p_shipment_no);
  v_flag   text := clean_key(p_flag);
  h        shipment_packing;
  v_so     sales_order_master;
  v_held   shipment_packing_order;
begin
  return query select * from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  if v_flag is null or v_flag not in ('Y', 'N') then
    return query select * from status_row(-1, 'Error! Invalid attach flag.', coalesce(p_flag, '')); return;
  end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select * from refusal_row(shipment_packing_change_refusal(h, v_no));
  if found then return; end if;
  select * into v_so from sales_order_master m where m.client = v_client and m.order_no = v_order for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_order, '')); return;
  end if;
  select * into v_held from shipment_packing_order o where o.client = v_client and o.order_no = v_order for update;
  if v_flag = 'N' then
    if v_held.shipment_no is distinct from v_no then
      return query select * from status_row(0, 'Sales order ' || v_order || ' is not attached to this shipment packing.', '');
      return;
    end if;
    if exists (select 1 from shipment_packing_line l where l.client = v_client and l.shipment_no = v_no
                                                      and l.order_no = v_order) then
      return query select * from status_row(-1, 'Error! Sales order ' || v_order
                                                || ' has items packed in this shipment packing.',
                                            'Remove them from the cartons first.');
      return;
    end if;
    delete from shipment_packing_order o where o.client = v_client and o.order_no = v_order;
    return query select * from status_row(0, 'Sales order ' || v_order || ' detached.', v_no); return;
  end if;
  if h.customer is not null and v_so.customer is distinct from h.customer then
    return query select * from status_row(-1, 'Error! Sales order ' || v_order || ' is not an order of customer '
                                              || h.customer || '.', ''); return;
  end if;
  if v_held.shipment_no is not null and v_held.shipment_no <> v_no
     and exists (select 1 from shipment_packing p where p.client = v_client and p.shipment_no = v_held.shipment_no
                                                  and p.status = 'DATA ENTRY') then
    return query select * from status_row(-1, 'Error! Sales order ' || v_order || ' is attached to shipment packing '
                                              || v_held.shipment_no || '.', ''); return;
  end if;
  if not exists (select 1 from shipment_picked_unit u where u.client = v_client and u.order_no = v_order) then
    return query select * from status_row(-1, 'Error! Sales order ' || v_order || ' has nothing picked.', ''); return;
  end if;
  insert into shipment_packing_order as o (client, order_no, shipment_no, delivery_order_no, customer, created_by)
  values (v_client, v_order, v_no, clean_key(p_delivery_order), v_so.customer, acting_user())
  on conflict (client, order_no) do update
    set shipment_no = excluded.shipment_no,
        delivery_order_no = coalesce(excluded.delivery_order_no, o.delivery_order_no);
  -- The packing ships from the warehouse of its first order.
  update shipment_packing s set warehouse = v_so.warehouse, updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.shipment_no = v_no and s.warehouse is null and v_so.warehouse is not null;
  return query select * from status_row(0, 'Sales order ' || v_order || ' attached.', v_no);
end $$;

-- The items of the packing's attached orders, one row per carton line key
-- (item, size, colour, class): Qty is what is left to pack, order line by
-- order line as shipment_packing_left counts it (picked less what delivery
-- orders carry and what is packed in any packing); Picked is what was
-- picked less what the delivery orders carry unpacked, so that it is what is
-- left and what is packed together. With an item the one row of that key.
-- In plpgsql, so that its plan is kept for the session (as a sql function
-- with the call names' settings it was planned again on every call, the
-- picked units' query with it); the picked units are read inside the same
-- query (shipment_packing_picked_units is inlined), not through a function
-- call that stored its rows first. The server does not compile the query (jit).
create or replace function so_picked_shipment_no_get(p_client text, p_customer text, p_shipment_no text,
                                                     p_item text default null, p_size text default null,
                                                     p_color text default null, p_class text default null)
returns table(item_no text, uom text, qty numeric, grade text, item_size text, item_color text, item_class text,
              batch text, lot text, custom_lot text, expiry date, prod_date date, supplier text, description text,
              qty_picked numeric, qty_packed numeric)
language plpgsql stable set jit = off as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_shipment_no);
  v_key    text := case when p_item is not null then shipment_line_key(p_item, p_size, p_color, p_class) end;
begin
  if shipment_packing_refusal(v_client) is not null then
    return;
  end if;
  return query
  with orders as (
    select o.client, o.order_no from shipment_packing_order o
     where o.client = v_client and o.shipment_no = v_no),
  units as (
    select u.order_no, u.line_no, u.item_no, u.uom, u.item_size, u.item_color, u.item_class, u.grade, u.batch, u.lot,
           u.custom_lot, u.expiry, u.prod_date, u.supplier, u.qty as picked, 0::numeric as packed
      from shipment_packing_picked_units(v_client, v_no) u
    union all
    select l.order_no, l.order_line, l.item_no, l.uom, l.item_size, l.item_color, l.item_class, null, null, null,
           null, null, null, null, 0, l.qty
      from shipment_packing_line l join orders o on o.client = l.client and o.order_no = l.order_no),
  keyed as (
    select shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class) as k, x.* from units x
     where v_key is null
        or shipment_line_key(x.item_no, x.item_size, x.item_color, x.item_class) = v_key),
  -- what is left of each order line, as shipment_packing_left counts it:
  -- picked less packed, less what the delivery orders carry unpacked (what
  -- they carry, less their own packings and the units packed by sales order
  -- that went out on them), read as sets from the orders' delivery orders
  carried as (
    select shipment_line_key(x.item_no, case when k.stock_id is null then l.item_size else k.item_size end,
                             case when k.stock_id is null then l.item_color else k.item_color end,
                             case when k.stock_id is null then l.item_class else k.item_class end) as k,
           d.order_no, x.order_line as line_no, sum(x.qty) as qty
      from orders o
      join delivery_order d on d.client = o.client and d.order_no = o.order_no and d.status <> 'CANCELLED'
      join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
      join sales_order_line l on l.client = d.client and l.order_no = d.order_no and l.line_no = x.order_line
      left join stock k on k.stock_id = x.stock_id
     group by 1, 2, 3),
  packed as (
    select shipment_line_key(l.item_no, l.item_size, l.item_color, l.item_class) as k, l.order_no,
           l.order_line as line_no,
           sum(l.qty) filter (where d.delivery_order_no is not null) as by_do,
           sum(l.qty) filter (where h.source_document is distinct from 'DO') as by_so
      from orders o
      join shipment_packing_line l on l.client = o.client and l.order_no = o.order_no
      join shipment_packing h on h.client = l.client and h.shipment_no = l.shipment_no
      left join delivery_order d on h.source_document = 'DO' and d.client = l.client
                                and d.delivery_order_no = h.order_no and d.status <> 'CANCELLED'
     group by 1, 2, 3),
  -- the units packed by sales order that went out on the delivery orders,
  -- for the orders that have some (shipment_packing_do_steps)
  taken as (
    select o.order_no, s.line_no, s.k, sum(s.packed_taken) as qty
      from orders o
      cross join lateral shipment_packing_do_steps(o.client, o.order_no) s
     where exists (select 1 from carried c where c.order_no = o.order_no)
     group by 1, 2, 3),
  lines as (
    select y.k, y.base - coalesce(c.qty, 0) + coalesce(p.by_do, 0)
                + case when c.qty > 0 and p.by_so > 0 then coalesce(t.qty, 0) else 0 end as left_qty,
           coalesce(c.qty, 0) - coalesce(p.by_do, 0)
                - case when c.qty > 0 and p.by_so > 0 then coalesce(t.qty, 0) else 0 end as unpacked
      from (select x.k, x.order_no, x.line_no, sum(x.picked) - sum(x.packed) as base
              from keyed x group by x.k, x.order_no, x.line_no) y
      left join carried c on c.k = y.k and c.order_no = y.order_no and c.line_no = y.line_no
      left join packed p on p.k = y.k and p.order_no = y.order_no and p.line_no = y.line_no
      left join taken t on t.k = y.k and t.order_no = y.order_no and t.line_no = y.line_no),
  left_by_key as (
    select l.k, sum(l.left_qty) as qty, sum(l.unpacked) as unpacked from lines l group by l.k)
  select min(x.item_no), min(x.uom), min(y.qty),
         case when count(x.grade) = count(*) and min(x.grade) = max(x.grade) then min(x.grade) end,
         min(x.item_size), min(x.item_color), min(x.item_class),
         case when count(x.batch) = count(*) and min(x.batch) = max(x.batch) then min(x.batch) end,
         case when count(x.lot) = count(*) and min(x.lot) = max(x.lot) then min(x.lot) end,
         case when count(x.custom_lot) = count(*) and min(x.custom_lot) = max(x.custom_lot) then min(x.custom_lot) end,
         case when count(x.expiry) = count(*) and min(x.expiry) = max(x.expiry) then min(x.expiry) end,
         case when count(x.prod_date) = count(*) and min(x.prod_date) = max(x.prod_date) then min(x.prod_date) end,
         case when count(x.supplier) = count(*) and min(x.supplier) = max(x.supplier) then min(x.supplier) end,
         (select p.description from product_master p where p.client = v_client and p.item_no = min(x.item_no)),
         -- picked less what the delivery orders carry unpacked: To Pack and Packed add up to it
         sum(x.picked) - min(y.unpacked), sum(x.packed)
    from keyed x
    join left_by_key y on y.k = x.k
   group by x.k
   order by min(x.item_no), min(x.item_size) nulls first, min(x.item_color) nulls first, min(x.item_class) nulls first;
end $$;


-- Lookup "SHIP PACK": the client's (p1) shipment packings, from the number
-- typed (p2), newest first; only those of the warehouses the user's group
-- may work in (or of none).
create or replace function popup_ship_pack_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(shipment_no text, customer text, ship_date date, status text, remark text)
language sql stable as $$
  select h.shipment_no, h.customer, h.ship_date, h.status, h.remark
    from shipment_packing h
   where h.client = clean_key(p1) and (select shipment_packing_refusal(clean_key(p1))) is null
     and (coalesce(trim(h.warehouse), '') = '' or h.warehouse in (select aw from acting_warehouses() aw))
     and (clean_key(p2) is null or h.shipment_no like clean_key(p2) || '%')
   order by h.created_at desc, h.shipment_no desc
   limit 500
$$;


-- Documents -------------------------------------------------------------------

-- The packing list of a packing: one row per packed line, by pallet and
-- carton, with the header and the customer's address. A packing with
-- nothing packed yet still answers its header (one row without a line).
create or replace function rpt_shipment_packing(p_client text, p_shipment_no text, p_user_id text default null)
returns table(client text, shipment_no text, customer text, customer_name text, street text, town text,
              country text, post_code text, ship_date date, carrier text, vehicle text, ship_mode text, awb text,
              bill_of_lading text, vessel text, voyage_no text, container text, remark text, status text,
              pallet_no text, carton_no text, box_height numeric, box_depth numeric, box_width numeric,
              box_weight numeric, order_no text, item_no text, description text, item_size text, item_color text,
              item_class text, lot text, expiry date, uom text, qty numeric)
language sql stable as $$
  select h.client, h.shipment_no, h.customer, m.customer_name, m.street, m.town, m.country, m.post_code, h.ship_date,
         h.carrier, h.vehicle, h.ship_mode, h.awb, h.bill_of_lading, h.vessel, h.voyage_no, h.container, h.remark,
         h.status, pallet_shown(c.pallet_no), c.carton_no, c.height, c.depth, c.width, c.weight,
         l.order_no, l.item_no, p.description, l.item_size, l.item_color, l.item_class, l.lot, l.expiry, l.uom, l.qty
    from shipment_packing h
    left join (shipment_packing_carton c
               join shipment_packing_line l on l.client = c.client and l.shipment_no = c.shipment_no
                                            and l.carton_no = c.carton_no)
           on c.client = h.client and c.shipment_no = h.shipment_no
    left join customer_master m on m.client = h.client and m.customer = h.customer
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no)
     and (select shipment_packing_refusal(clean_key(p_client))) is null
   order by c.pallet_no nulls last, c.seq_no, l.line_no
$$;

-- A carton's label: the carton with its totals and where it goes.
create or replace function rpt_shipment_carton_label(p_client text, p_shipment_no text, p_carton text)
returns table(client text, shipment_no text, carton_no text, pallet_no text, customer text, customer_name text,
              street text, town text, country text, post_code text, pack_id text, num_pack numeric,
              weight numeric, lines integer, qty numeric, orders text, carton_seq bigint, cartons bigint, uom text)
language sql stable as $$
  -- The carton's quantity with its unit where its lines share one; lines of
  -- several units add up to no quantity (qty and uom null), never a sum of
  -- pieces and cartons.
  select h.client, h.shipment_no, c.carton_no, pallet_shown(c.pallet_no), h.customer, m.customer_name,
         m.street, m.town, m.country, m.post_code, c.pack_id, c.num_pack, c.weight,
         (select count(*)::integer from shipment_packing_line l where l.client = c.client
             and l.shipment_no = c.shipment_no and l.carton_no = c.carton_no),
         q.qty,
         (select string_agg(distinct l.order_no, ', ') from shipment_packing_line l where l.client = c.client
             and l.shipment_no = c.shipment_no and l.carton_no = c.carton_no),
         (select count(*) from shipment_packing_carton x where x.client = c.client and x.shipment_no = c.shipment_no
             and x.seq_no <= c.seq_no),
         (select count(*) from shipment_packing_carton x where x.client = c.client and x.shipment_no = c.shipment_no),
         q.uom
    from shipment_packing h
    join shipment_packing_carton c on c.client = h.client and c.shipment_no = h.shipment_no
    cross join lateral (select case when count(distinct l.uom) <= 1 then coalesce(sum(l.qty), 0) end as qty,
                               case when count(distinct l.uom) = 1 then min(l.uom) end as uom
                          from shipment_packing_line l where l.client = c.client
                           and l.shipment_no = c.shipment_no and l.carton_no = c.carton_no) q
    left join customer_master m on m.client = h.client and m.customer = h.customer
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no)
     and c.carton_no = clean_key(p_carton) and (select shipment_packing_refusal(clean_key(p_client))) is null
$$;

-- A pallet's label: the pallet with its cartons' totals and where it goes.
create or replace function rpt_shipment_pallet_label(p_client text, p_shipment_no text, p_pallet text)
returns table(client text, shipment_no text, pallet_no text, customer text, customer_name text, street text,
              town text, country text, post_code text, height numeric, depth numeric, width numeric, weight numeric,
              cartons integer, qty numeric, uom text)
language sql stable as $$
  -- The pallet's quantity with its unit where its lines share one; lines of
  -- several units add up to no quantity (qty and uom null).
  select h.client, h.shipment_no, pallet_shown(p.pallet_no), h.customer, m.customer_name, m.street, m.town,
         m.country, m.post_code, p.height, p.depth, p.width, p.weight,
         (select count(*)::integer from shipment_packing_carton c where c.client = p.client
             and c.shipment_no = p.shipment_no and c.pallet_no = p.pallet_no),
         q.qty, q.uom
    from shipment_packing h
    join shipment_packing_pallet p on p.client = h.client and p.shipment_no = h.shipment_no
    cross join lateral (select case when count(distinct l.uom) <= 1 then coalesce(sum(l.qty), 0) end as qty,
                               case when count(distinct l.uom) = 1 then min(l.uom) end as uom
                          from shipment_packing_line l
                          join shipment_packing_carton c on c.client = l.client and c.shipment_no = l.shipment_no
                                                        and c.carton_no = l.carton_no
                         where c.client = p.client and c.shipment_no = p.shipment_no and c.pallet_no = p.pallet_no) q
    left join customer_master m on m.client = h.client and m.customer = h.customer
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no)
     and p.pallet_no = pallet_stored(p_pallet) and (select shipment_packing_refusal(clean_key(p_client))) is null
$$;
