-- Carton sorting at despatch: the packed cartons of a sales order on a pallet,
-- and moving a whole carton from one pallet to another. Pallets are given as
-- shown (without the suffix); cartons keep their pallet stored with it.

-- The cartons of a sales order on a pallet: carton, the order's quantity in
-- it, and "Y" (the carton lies on that pallet).
create or replace function product_serial_pallet_carton_get(p_client text, p_order_no text, p_pallet text)
returns table(carton_no text, qty numeric, on_pallet text)
language sql stable as $$
  select c.carton_no, sum(l.qty), 'Y'::text
    from shipment_packing_carton c
    join shipment_packing_line l on l.client = c.client and l.shipment_no = c.shipment_no and l.carton_no = c.carton_no
   where c.client = clean_key(p_client) and l.order_no = clean_key(p_order_no)
     and c.pallet_no = pallet_stored(p_pallet)
     and (select client_refusal(clean_key(p_client))) is null
   group by c.carton_no
   order by min(c.seq_no), c.carton_no
$$;

-- Moves a carton of a sales order from the source pallet to the destination
-- pallet (which joins the carton's packing when it is new there).
create or replace function despatch_carton_pallet_update(p_user text, p_client text, p_order_no text,
                                                         p_source_pallet text, p_dest_pallet text, p_carton text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_order  text := clean_key(p_order_no);
  v_source text := pallet_stored(p_source_pallet);
  v_dest   text := pallet_stored(p_dest_pallet);
  v_carton text := clean_key(p_carton);
  v_packing text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuOutgoing'), coalesce(p_client, ''));
  if found then
    return;
  end if;
  if v_dest is null or v_dest = v_source then
    return query select * from status_row(-1, 'Source and destination pallet cannot be the same.', coalesce(v_carton, ''));
    return;
  end if;
  select c.shipment_no into v_packing
    from shipment_packing_carton c
   where c.client = v_client and c.carton_no = v_carton and c.pallet_no = v_source
     and exists (select 1 from shipment_packing_line l where l.client = c.client and l.shipment_no = c.shipment_no
                   and l.carton_no = c.carton_no and l.order_no = v_order)
   order by c.seq_no limit 1
   for update;
  if v_packing is null then
    return query select * from status_row(-1, 'Error! Carton ' || coalesce(v_carton, '') || ' of sales order '
                                              || coalesce(v_order, '') || ' is not on pallet '
                                              || coalesce(clean_key(p_source_pallet), '') || '.', coalesce(v_carton, ''));
    return;
  end if;
  insert into shipment_packing_pallet (client, shipment_no, pallet_no, updated_by)
  values (v_client, v_packing, v_dest, acting_user())
  on conflict do nothing;
  update shipment_packing_carton c set pallet_no = v_dest, updated_by = acting_user(), updated_at = now()
   where c.client = v_client and c.shipment_no = v_packing and c.carton_no = v_carton;
  return query select * from status_row(0, 'Carton ' || v_carton || ' moved to pallet '
                                            || clean_key(p_dest_pallet) || '.', v_carton);
end $$;
