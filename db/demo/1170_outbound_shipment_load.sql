-- A despatched order ready for "Shipment Loading": CORAL's DEMO-SHIP1 for
-- STYLEHUB, delivered by DEMO-DO-SHIP1 on two pallets whose dimensions were
-- recorded, as delivery order generation and the pallet dimensions dialog
-- leave them. Attach the delivery order to a new shipment and load its
-- pallets into a container to see the load's volume and weight.
do $$
begin
  if exists (select 1 from delivery_order d where d.delivery_order_no = 'DEMO-DO-SHIP1') then
    return;
  end if;
  insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                  dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
  select 'CORAL', 'DEMO-SHIP1', c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date + 3,
         c.customer_name, c.street, c.town, c.country, c.post_code
    from customer_master c where c.client = 'CORAL' and c.customer = 'STYLEHUB'
  on conflict (client, order_no) do nothing;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
  values ('CORAL', 'DEMO-SHIP1', 1, 'TEE-BASIC', 'EA', 40, 40)
  on conflict do nothing;
  insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                              despatch_date)
  values ('DEMO-DO-SHIP1', 'CORAL', 'STYLEHUB', 'DEMO-SHIP1', 'WH01', current_date + 3, 'DO PRINT', current_date);
  insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, pallet_no) values
    ('DEMO-DO-SHIP1', 1, 1, 'TEE-BASIC', 'EA', 24, 'SHDEMO10' || pallet_suffix()),
    ('DEMO-DO-SHIP1', 2, 1, 'TEE-BASIC', 'EA', 16, 'SHDEMO20' || pallet_suffix());
  insert into delivery_pallet (client, order_no, pallet_no, delivery_order_no, customer, height, depth, width, weight,
                               packing_type, pack_count)
  values ('CORAL', 'DEMO-SHIP1', 'SHDEMO10' || pallet_suffix(), 'DEMO-DO-SHIP1', 'STYLEHUB', 1400, 1200, 1000, 180,
          'PALLET', 24),
         ('CORAL', 'DEMO-SHIP1', 'SHDEMO20' || pallet_suffix(), 'DEMO-DO-SHIP1', 'STYLEHUB', 900, 1200, 1000, 120,
          'PALLET', 16)
  on conflict (client, order_no, pallet_no) do nothing;
end $$;
