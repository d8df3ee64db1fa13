-- The outbound road from packing to the truck for ACME's customer FAIRMART
-- in WH01, with an item of its own (GRANOLA-400, cartons of 12 scanned by
-- their EAN 18880000000038), so that the figures of the other demo items stay
-- as they are: DEMO-CHAIN1 is picked (24 granola on the pick-to pallet PKCHAIN1
-- at the despatch station, as a confirmed pick task leaves it) and waits to
-- be packed on "Carton Item Packing", despatched and loaded; DEMO-CHAIN2 was
-- despatched already (its printed delivery order DOCHAIN02 waits for a
-- truck load), so that a load can take two orders of the client.
insert into product_master (client, item_no, description, product_group, default_grade, currency, retail_price,
                            landed_price, lot_no, expiry_dt, batch_no, item_size, item_color, serial_no, dual_uom, bonded_flag)
values ('ACME', 'GRANOLA-400', 'Honey Granola 400g', 'FOOD', 'A', 'SGD', 4.50, 2.40, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N')
on conflict (client, item_no) do nothing;
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('ACME', 'GRANOLA-400', 'CTN', 12, 'EA', 1), ('ACME', 'GRANOLA-400', 'EA', 1, 'EA', 2)
on conflict (client, item_no, packing) do nothing;
insert into product_barcode (client, barcode, item_no, pack_uom, unit_equivalent, item_size, item_color, ctn_grade) values
  ('ACME', '8880000000031', 'GRANOLA-400', 'EA', 1, null, null, null),
  ('ACME', '18880000000038', 'GRANOLA-400', 'CTN', 12, null, null, 'A')
on conflict do nothing;

do $$
declare
  v_stock bigint;
begin
  if not exists (select 1 from sales_order_master h where h.client = 'ACME' and h.order_no = 'DEMO-CHAIN1') then
    insert into pallet (pallet_no, warehouse, location, client, status)
    values ('PKCHAIN1' || pallet_suffix(), 'WH01', 'DS-01', 'ACME', 'ACTIVE')
    on conflict (pallet_no) do nothing;
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select 'ACME', 'DEMO-CHAIN1', c.customer, c.customer_name, 'PICKED', 'WH01', current_date + 2,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = 'ACME' and c.customer = 'FAIRMART';
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated, qty_picked)
    values ('ACME', 'DEMO-CHAIN1', 1, 'GRANOLA-400', 'EA', 24, 24, 24);
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, packing,
                       qty, qty_reserved, stock_status)
    values ('WH01', 'DS-01', 'PKCHAIN1' || pallet_suffix(), 'ACME', 'GRANOLA-400', 'A', null, null,
            'ACME', 'EA', 24, 0, 'PICKED')
    returning stock_id into v_stock;
    insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
    values ('ACME', 'DEMO-CHAIN1', 1, v_stock, 24, 24, 'PICKED');
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
    values ('WO-DEMO-CHAIN1', 'P', 'ACME', 'WH01', 'DEMO-CHAIN1', 'CLOSED')
    on conflict do nothing;
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-DEMO-CHAIN1', 1, 'P', 'ACME', 'WH01', 'GRANOLA-400', 'DEMO-CHAIN1', 1, 'DS-01',
            'PKCHAIN1' || pallet_suffix(), 24, 24, 'DONE');
  end if;

  if not exists (select 1 from delivery_order d where d.delivery_order_no = 'DOCHAIN02') then
    insert into pallet (pallet_no, warehouse, client, status)
    values ('PKCHAIN2' || pallet_suffix(), 'WH01', 'ACME', 'DESPATCHED')
    on conflict (pallet_no) do nothing;
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select 'ACME', 'DEMO-CHAIN2', c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date + 1,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = 'ACME' and c.customer = 'FAIRMART'
    on conflict (client, order_no) do nothing;
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, qty_despatched)
    values ('ACME', 'DEMO-CHAIN2', 1, 'GRANOLA-400', 'EA', 12, 12, 12)
    on conflict do nothing;
    insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                                despatch_date, created_by)
    values ('DOCHAIN02', 'ACME', 'FAIRMART', 'DEMO-CHAIN2', 'WH01', current_date + 1, 'DO PRINT', current_date,
            'DEMO');
    insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, pallet_no)
    values ('DOCHAIN02', 1, 1, 'GRANOLA-400', 'EA', 12, 'A', 'PKCHAIN2' || pallet_suffix());
  end if;
end $$;
