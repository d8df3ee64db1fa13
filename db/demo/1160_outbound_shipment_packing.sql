-- Picked orders ready to pack on "Carton Item Packing": ACME's DEMO-PACK1
-- for FAIRMART (cereal and juice, scanned by their EAN barcodes or by ACME's
-- qualified barcodes "#I<item>#Q<qty>#P<pallet>#C<carton>") and CORAL's
-- DEMO-PACK2 for STYLEHUB (T-shirts of size M, colour BLACK; CORAL's
-- qualified barcodes carry size and colour: "]I<item>]Q<qty>]P<pallet>]C<carton>]SM]KBLACK").
-- The picked quantities stand on the order lines. DEMO-PACK1's picked stock
-- stands on its pick-to pallet at the despatch station, as a pick leaves it,
-- so that its despatch label and its despatch find the pallet and what it
-- carries; DEMO-PACK2 keeps the CORAL stock figures other demo data rely on.

insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_START', ']', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_END', '', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_ITEM', 'I', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_QTY', 'Q', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_PALLET', 'P', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_CARTON', 'C', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_SIZE', 'S', 'N'),
  ('CORAL', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_COLOR', 'K', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;

do $$
declare
  o record;
  v_line integer;
begin
  for o in select * from (values
             ('ACME', 'DEMO-PACK1', 'FAIRMART', 'PKDEMO10', 1, 'CEREAL-500', 'EA', 24, null, null),
             ('ACME', 'DEMO-PACK1', 'FAIRMART', 'PKDEMO10', 2, 'JUICE-1L', 'EA', 12, null, null),
             ('CORAL', 'DEMO-PACK2', 'STYLEHUB', 'PKDEMO20', 1, 'TEE-BASIC', 'PCS', 10, 'M', 'BLACK'))
           as t(client, order_no, customer, pallet, line_no, item, uom, qty, size, color)
  loop
    continue when exists (select 1 from sales_order_line l where l.client = o.client and l.order_no = o.order_no
                                                          and l.line_no = o.line_no);
    insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date,
                                    dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
    select o.client, o.order_no, c.customer, c.customer_name, 'PICKED', 'WH01', current_date + 2,
           c.customer_name, c.street, c.town, c.country, c.post_code
      from customer_master c where c.client = o.client and c.customer = o.customer
    on conflict (client, order_no) do nothing;
    insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, item_size,
                                  item_color)
    values (o.client, o.order_no, o.line_no, o.item, o.uom, o.qty, o.qty, o.size, o.color);
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status)
    values ('WO-' || o.order_no, 'P', o.client, 'WH01', o.order_no, 'CLOSED')
    on conflict do nothing;
    insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line,
                                  to_location, to_pallet, qty, qty_confirmed, status)
    values ('WO-' || o.order_no, o.line_no, 'P', o.client, 'WH01', o.item, o.order_no, o.line_no, 'DS-01', o.pallet,
            o.qty, o.qty, 'DONE');
    if o.order_no = 'DEMO-PACK1' then
      insert into pallet (pallet_no, warehouse, location, client, status)
      values (o.pallet, 'WH01', 'DS-01', o.client, 'ACTIVE')
      on conflict (pallet_no) do nothing;
      insert into stock (warehouse, location, pallet_no, client, item_no, grade, customer, packing, qty, qty_reserved,
                         stock_status)
      values ('WH01', 'DS-01', o.pallet, o.client, o.item, 'A', o.client, o.uom, o.qty, 0, 'PICKED');
    end if;
  end loop;
end $$;
