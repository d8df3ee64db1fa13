-- The demo courier's interface and a delivery order ready to ship with it:
-- FASTCOURIER writes its interface files with waybill_fc_interface (allowed
-- for "WAYBILL_EXPORT"); CORAL's DEMO-FC1 for STYLEHUB, delivered by
-- DEMO-DO-FC1, leaves with FASTCOURIER. On "Courier Waybills" find the order,
-- type the waybill count and press Enter: the packages get the carrier's
-- waybill IDs, their waybills print and one interface file per package goes
-- to CORAL's export folder (as CSV).
update entity set waybill_procedure = 'waybill_fc_interface'
 where entity_code = 'FASTCOURIER' and waybill_procedure is null;

insert into client_parameter (client, second_key, param_group, param_code, param_value, param_desc, default_flag,
                              value_type) values
  ('CORAL', '', 'CLIENT_INTERFACE', 'EXPORT_FILE_EXT', 'CSV', 'Export file extension', 'N', 'TEXT')
on conflict (client, second_key, param_group, param_code) do nothing;

do $$
begin
  if exists (select 1 from delivery_order d where d.delivery_order_no = 'DEMO-DO-FC1') then
    return;
  end if;
  insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date, carrier,
                                  dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
  select 'CORAL', 'DEMO-FC1', c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date + 1, 'FASTCOURIER',
         c.customer_name, c.street, c.town, c.country, c.post_code
    from customer_master c where c.client = 'CORAL' and c.customer = 'STYLEHUB'
  on conflict (client, order_no) do nothing;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked)
  values ('CORAL', 'DEMO-FC1', 1, 'TEE-BASIC', 'EA', 12, 12)
  on conflict do nothing;
  insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                              despatch_date, carrier)
  values ('DEMO-DO-FC1', 'CORAL', 'STYLEHUB', 'DEMO-FC1', 'WH01', current_date + 1, 'DO PRINT', current_date,
          'FASTCOURIER');
  insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty) values
    ('DEMO-DO-FC1', 1, 1, 'TEE-BASIC', 'EA', 12);
end $$;
