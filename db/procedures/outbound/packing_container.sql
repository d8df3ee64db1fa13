-- Shipment loading: the delivery orders that travel in a shipment and the
-- picked pallets of its orders loaded into its containers. A shipment is a
-- shipment packing (packing_00_model.sql, packing_shipment.sql); its orders
-- are the rows of shipment_packing_order. Pallets come from the orders'
-- picks and delivery orders, with the measures the pallet dimensions dialog
-- recorded (delivery_pallet_get): volume in cubic metres from millimetres.


-- The pallets of a shipment's orders (shown IDs), each with the container it
-- is loaded in (null when not loaded), its volume and weight.
create or replace function shipment_load_pallets(p_client text, p_customer text, p_shipment_no text)
returns table(order_no text, customer text, delivery_order_no text, pallet_no text, container text,
              pallet_volume numeric, pallet_weight numeric, seq_no bigint)
language sql stable as $$
  select o.order_no, o.customer, o.delivery_order_no, g.pallet_no, c.container,
         round(g."Height" * g."Depth" * g."Width" / 1e9, 3), g.weight, c.seq_no
    from shipment_packing_order o
    cross join lateral delivery_pallet_get(o.client, o.order_no) g
    left join shipment_container_pallet c on c.client = o.client and c.shipment_no = o.shipment_no
                                          and c.order_no = o.order_no
                                          and c.pallet_no = pallet_stored(g.pallet_no)
   where o.client = clean_key(p_client) and o.shipment_no = clean_key(p_shipment_no)
     and (clean_key(p_customer) is null or o.customer = clean_key(p_customer))
     and (select shipment_packing_refusal(clean_key(p_client))) is null
$$;

-- The customer's delivery orders not yet delivered that may travel in the
-- shipment, and those attached to it ("Y"). Orders of another open shipment
-- are not offered; those of a closed (packed) one are.
create or replace function shipment_load_delivery_order_get(p_client text, p_customer text, p_shipment_no text)
returns table("Selected" text, sales_order text, "Customer" text, delivery_order text, delivery_date date)
language sql stable as $$
  select case when o.shipment_no = clean_key(p_shipment_no) then 'Y' else 'N' end,
         d.order_no, d.customer, d.delivery_order_no, d.delivery_date
    from delivery_order d
    left join shipment_packing_order o on o.client = d.client and o.order_no = d.order_no
   where d.client = clean_key(p_client) and (select shipment_packing_refusal(clean_key(p_client))) is null
     and (coalesce(trim(d.warehouse), '') = '' or d.warehouse in (select aw from acting_warehouses() aw))
     and ((o.shipment_no is not null and o.shipment_no = clean_key(p_shipment_no)
           and (o.delivery_order_no is null or o.delivery_order_no = d.delivery_order_no))
          or (clean_key(p_customer) is not null and d.customer = clean_key(p_customer)
              and d.status not in ('CLOSED', 'CANCELLED')
              and (o.shipment_no is null
                   or not exists (select 1 from shipment_packing p where p.client = o.client
                                     and p.shipment_no = o.shipment_no and p.status = 'DATA ENTRY'))))
   order by 1 desc, d.delivery_date, d.delivery_order_no
$$;

-- The shipment's containers: the header's, then those pallets were loaded
-- into, in the order first loaded.
create or replace function shipment_container_get(p_client text, p_customer text, p_shipment_no text)
returns table("Container" text)
language sql stable as $$
  with loaded as (
    select h.container, 0::bigint as seq_no from shipment_packing h
     where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no) and h.container is not null
    union all
    select c.container, min(c.seq_no) from shipment_container_pallet c
     where c.client = clean_key(p_client) and c.shipment_no = clean_key(p_shipment_no)
       and (clean_key(p_customer) is null or c.customer = clean_key(p_customer))
     group by c.container)
  select l.container from loaded l
   where shipment_packing_refusal(clean_key(p_client)) is null
   group by l.container
   order by min(l.seq_no), l.container
$$;

-- Pallets of the shipment: with no container those still to load; with
-- "ALL PALLETS" every loaded one; else those in that container. The totals
-- are those of the pallets answered.
create or replace function sales_order_picked_pallet_get(p_client text, p_customer text, p_shipment_no text,
                                                         p_container text default null)
returns table(pallet_no text, sales_order text, "Customer" text, pallet_volume numeric, pallet_weight numeric,
              "Container" text, load_volume numeric, load_weight numeric)
language sql stable as $$
  select p.pallet_no, p.order_no, p.customer, p.pallet_volume, p.pallet_weight, p.container,
         sum(p.pallet_volume) over (), sum(p.pallet_weight) over ()
    from shipment_load_pallets(p_client, p_customer, p_shipment_no) p
   where case when clean_key(p_container) is null then p.container is null
              when clean_key(p_container) = 'ALL PALLETS' then p.container is not null
              else p.container = clean_key(p_container) end
   order by p.container nulls first, p.seq_no nulls last, p.order_no, p.pallet_no
$$;

-- Loads a pallet of an order of the shipment into a container, or (no
-- container) takes it out of the one it is in.
create or replace function sales_order_picked_pallet_container_update(
  p_user_id text, p_client text, p_customer text, p_order_no text, p_pallet_no text, p_shipment_no text,
  p_container text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client    text := clean_key(p_client);
  v_no        text := clean_key(p_shipment_no);
  v_order     text := clean_key(p_order_no);
  v_pallet    text := clean_key(p_pallet_no);
  v_container text := clean_key(p_container);
  h           shipment_packing;
  v_attached  shipment_packing_order;
begin
  return query select * from refusal_row(shipment_packing_refusal(v_client), coalesce(p_client, ''));
  if found then return; end if;
  h := shipment_packing_lock(v_client, v_no);
  return query select * from refusal_row(shipment_packing_change_refusal(h, v_no));
  if found then return; end if;
  select * into v_attached from shipment_packing_order o
   where o.client = v_client and o.order_no = v_order and o.shipment_no = v_no;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order ' || coalesce(v_order, '')
                                              || ' is not in shipment ' || v_no || '.', ''); return;
  end if;
  if v_pallet is null or not exists (select 1 from delivery_pallet_get(v_client, v_order) g where g.pallet_no = v_pallet) then
    return query select * from status_row(-1, 'Error! Pallet ' || coalesce(v_pallet, '')
                                              || ' is not a pallet of sales order ' || v_order || '.', ''); return;
  end if;
  if v_container is null then
    delete from shipment_container_pallet c
     where c.client = v_client and c.shipment_no = v_no and c.order_no = v_order
       and c.pallet_no = pallet_stored(v_pallet);
    if not found then
      return query select * from status_row(0, 'Pallet ' || v_pallet || ' is not loaded.', ''); return;
    end if;
    return query select * from status_row(0, 'Pallet ' || v_pallet || ' removed from its container.', ''); return;
  end if;
  if v_container = 'ALL PALLETS' then
    return query select * from status_row(-1, 'Error! Please choose the container the pallet is loaded into.',
                                          '"ALL PALLETS" lists the pallets of every container.'); return;
  end if;
  insert into shipment_container_pallet as c (client, shipment_no, order_no, pallet_no, customer, container, loaded_by)
  values (v_client, v_no, v_order, pallet_stored(v_pallet), v_attached.customer, v_container, acting_user())
  on conflict (client, shipment_no, order_no, pallet_no) do update
    set container = excluded.container, loaded_by = excluded.loaded_by, loaded_at = now();
  update shipment_packing s set updated_by = acting_user(), updated_at = now()
   where s.client = v_client and s.shipment_no = v_no;
  return query select * from status_row(0, 'Pallet ' || v_pallet || ' loaded into container ' || v_container || '.', '');
end $$;

-- The container report: the loaded pallets of a shipment (of one container,
-- or of all when none is named) with the shipment's transport data.
create or replace function rpt_shipment_container(p_client text, p_container text, p_shipment_no text)
returns table(client text, shipment_no text, customer text, ship_date date, carrier text, ship_mode text,
              vessel text, voyage_no text, bill_of_lading text, container text, pallet_no text, order_no text,
              delivery_order_no text, pallet_volume numeric, pallet_weight numeric)
language sql stable as $$
  select h.client, h.shipment_no, h.customer, h.ship_date, h.carrier, h.ship_mode, h.vessel, h.voyage_no,
         h.bill_of_lading, p.container, p.pallet_no, p.order_no, p.delivery_order_no, p.pallet_volume,
         p.pallet_weight
    from shipment_packing h
    join shipment_load_pallets(h.client, null, h.shipment_no) p on p.container is not null
   where h.client = clean_key(p_client) and h.shipment_no = clean_key(p_shipment_no)
     and (clean_key(p_container) is null or p.container = clean_key(p_container))
   order by p.container, p.seq_no
$$;
