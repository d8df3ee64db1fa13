-- Picked orders of CORAL waiting at the despatch station of WH01, as the task
-- screen leaves them: the picks on the order's pick-to pallet (status
-- PICKED) named by a done pick task. DEMO-DSP2 needs a customs permit;
-- DEMO-DSP3 carries serial numbers.
insert into zone (warehouse, zone, description, zone_type, default_zone)
values ('WH01', 'D', 'Despatch stations', 'STAGING', 'N')
on conflict do nothing;
insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku)
values ('WH01', 'DS-01', 'D', 'DS', 'FLOOR', 20, 20)
on conflict (warehouse, location) do nothing;

do $$
declare
  o record;
  v_stock bigint;
begin
  for o in select * from (values ('DEMO-DSP1', 'STYLEHUB', 'DSPDEMO10', 'TEE-BASIC', 6, 'N'),
                                 ('DEMO-DSP2', 'STYLEHUB', 'DSPDEMO20', 'TEE-BASIC', 4, 'Y'),
                                 ('DEMO-DSP3', 'STYLEHUB', 'DSPDEMO30', 'TEE-BASIC', 3, 'N'))
                    as t(order_no, customer, pallet, item, qty, customs)
  loop
    continue when exists (select 1 from sales_order_master h where h.client = 'CORAL' and h.order_no = o.order_no);
    insert into pallet (pallet_no, warehouse, location, client) values (o.pallet, 'WH01', 'DS-01', 'CORAL')
    on conflict (pallet_no) do nothing;
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    custom_type, dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select 'CORAL', o.order_no, c.customer, c.customer_name, 'PICKED', 'WH01', current_date + 1, o.customs,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = 'CORAL' and c.customer = o.customer;
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
    values ('CORAL', o.order_no, 1, o.item, 'PCS', o.qty, o.qty);
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
    values ('WO-' || o.order_no, 'P', 'CORAL', 'WH01', o.order_no, 'CLOSED');
    insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status)
    values ('WH01', 'DS-01', o.pallet, 'CORAL', o.item, o.qty, 'PICKED')
    returning stock_id into v_stock;
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-' || o.order_no, 1, 'P', 'CORAL', 'WH01', o.item, o.order_no, 1, 'DS-01', o.pallet, o.qty, o.qty,
            'DONE');
    if o.order_no = 'DEMO-DSP3' then
      insert into stock_serial (client, item_no, serial_no, stock_id)
      select 'CORAL', o.item, 'SN-DSP3-' || g, v_stock from generate_series(1, o.qty) g
      on conflict do nothing;
    end if;
  end loop;
end $$;
