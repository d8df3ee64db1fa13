-- The outbound road from packing to the truck for ACME's customer FAIRMART
-- in WH01. DEMO-CHAIN1 (24 cereal) is picked and waits to be packed on
-- "Carton Item Packing", despatched and loaded: its pick took the whole
-- record of pallet PKCHAIN1 at the despatch station, so the allocation holds
-- the picked quantity and the record stands at 0 (as with DEMO-PACK1, the
-- demo stock figures other demo data rely on stay as they are). DEMO-CHAIN2
-- was despatched already: its printed delivery order DOCHAIN02 waits for a
-- truck load, so that a load can take two orders of the client.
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
    values ('ACME', 'DEMO-CHAIN1', 1, 'CEREAL-500', 'EA', 24, 24, 24);
    insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, packing,
                       qty, qty_reserved, stock_status)
    values ('WH01', 'DS-01', 'PKCHAIN1' || pallet_suffix(), 'ACME', 'CEREAL-500', 'A', 'L2601', date '2027-01-31',
            'ACME', 'EA', 0, 0, 'PICKED')
    returning stock_id into v_stock;
    insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, qty_picked, status)
    values ('ACME', 'DEMO-CHAIN1', 1, v_stock, 24, 24, 'PICKED');
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
    values ('WO-DEMO-CHAIN1', 'P', 'ACME', 'WH01', 'DEMO-CHAIN1', 'CLOSED')
    on conflict do nothing;
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-DEMO-CHAIN1', 1, 'P', 'ACME', 'WH01', 'CEREAL-500', 'DEMO-CHAIN1', 1, 'DS-01',
            'PKCHAIN1' || pallet_suffix(), 24, 24, 'DONE');
  end if;

  if not exists (select 1 from delivery_order d where d.delivery_order_no = 'DOCHAIN02') then
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select 'ACME', 'DEMO-CHAIN2', c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date + 1,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = 'ACME' and c.customer = 'FAIRMART'
    on conflict (client, order_no) do nothing;
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, qty_despatched)
    values ('ACME', 'DEMO-CHAIN2', 1, 'CEREAL-500', 'EA', 12, 12, 12)
    on conflict do nothing;
    insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                                despatch_date, created_by)
    values ('DOCHAIN02', 'ACME', 'FAIRMART', 'DEMO-CHAIN2', 'WH01', current_date + 1, 'DO PRINT', current_date,
            'DEMO');
    insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, pallet_no)
    values ('DOCHAIN02', 1, 1, 'CEREAL-500', 'EA', 12, 'A', 'PKCHAIN2' || pallet_suffix());
  end if;
end $$;
