-- Truck loading demo: printed delivery orders of CORAL in WH01 waiting to be
-- loaded (the layout's demo truck TRK01 carries them, with its load space).
do $$
declare
  o record;
begin
  for o in select * from (values ('DEMO-TL1', 'DOTL00001', 'DTLP10', 12),
                                 ('DEMO-TL2', 'DOTL00002', 'DTLP20', 24),
                                 ('DEMO-TL3', 'DOTL00003', 'DTLP30', 6))
                    as t(order_no, do_no, pallet, qty)
  loop
    continue when exists (select 1 from sales_order_master h where h.client = 'CORAL' and h.order_no = o.order_no);
    insert into pallet (pallet_no, warehouse, client, status) values (o.pallet, 'WH01', 'CORAL', 'DESPATCHED')
    on conflict (pallet_no) do nothing;
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select 'CORAL', o.order_no, c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date + 1,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = 'CORAL' and c.customer = 'STYLEHUB';
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, qty_despatched)
    values ('CORAL', o.order_no, 1, 'TEE-BASIC', 'PCS', o.qty, o.qty, o.qty);
    insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                                despatch_date, created_by)
    values (o.do_no, 'CORAL', 'STYLEHUB', o.order_no, 'WH01', current_date + 1, 'DO PRINT', current_date, 'DEMO');
    insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, pallet_no)
    values (o.do_no, 1, 1, 'TEE-BASIC', 'PCS', o.qty, 'A', o.pallet);
  end loop;
end $$;
