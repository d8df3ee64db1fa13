-- A document for each shipping and registry screen, made through the
-- procedures as ADMIN so that they stand as the screens would leave them:
-- - CORAL's DEMO-DLV1 for STYLEHUB, delivered by FASTCOURIER: its delivery
--   order DEMO-DO-DLV1 has its issued courier waybill, its invoice and its
--   proof of delivery (delivery order closed);
-- - a bill of lading of that shipment's sea leg (DEMO-BL1), with a package line
--   and the freight;
-- - an air waybill of ACME for FAIRMART's distribution centre (618-SIN
--   12345675), with one rating line;
-- - a visitor with a visit in progress.
do $$
declare
  r record;
  v_invoice text;
begin
  if exists (select 1 from delivery_order d where d.delivery_order_no = 'DEMO-DO-DLV1') then
    return;
  end if;
  perform set_config('wms.user_id', 'ADMIN', true);

  insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, delivery_date, carrier,
                                  dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode)
  select 'CORAL', 'DEMO-DLV1', c.customer, c.customer_name, 'DO PRINT', 'WH01', current_date - 1, 'FASTCOURIER',
         c.customer_name, c.street, c.town, c.country, c.post_code
    from customer_master c where c.client = 'CORAL' and c.customer = 'STYLEHUB';
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, qty_despatched)
  values ('CORAL', 'DEMO-DLV1', 1, 'TEE-BASIC', 'EA', 6, 6, 6);
  insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status,
                              despatch_date, carrier)
  values ('DEMO-DO-DLV1', 'CORAL', 'STYLEHUB', 'DEMO-DLV1', 'WH01', current_date - 1, 'DO PRINT', current_date - 2,
          'FASTCOURIER');
  insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty) values
    ('DEMO-DO-DLV1', 1, 1, 'TEE-BASIC', 'EA', 6);

  select * into r from waybill_update('ADMIN', 'CORAL', 'DEMO-DLV1', 'DEMO-DO-DLV1', null, null, null, null, null, 1,
                                      null, 'N', 'FASTCOURIER');
  if r."SQLstatus" <> 0 then
    raise exception 'demo courier waybill: %', r.sqlmsg;
  end if;
  select * into r from generate_invoice('CORAL', 'DEMO-DLV1', 'DEMO-DO-DLV1', null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo invoice: %', r.sqlmsg;
  end if;
  v_invoice := r.invoice_no;
  select * into r from update_delivery_confirmation('ADMIN', 'Y', 'CORAL', 'DEMO-DLV1', 'DEMO-DO-DLV1',
                                                    current_date - 2, current_date - 1, '14:30', v_invoice,
                                                    current_date - 1, 'Store manager', 'S-1042', 'Demo: delivered');
  if r."SQLstatus" <> 0 then
    raise exception 'demo proof of delivery: %', r.sqlmsg;
  end if;

  select * into r from bill_lading_master_update('DEMO-BL1', 'CORAL', '21 Tuas Avenue 3, Singapore 639418',
    'STYLEHUB', 'StyleHub Retail, 8 Harbour Road, Port Klang', 'StyleHub Retail logistics desk', 'Truck', 'Tuas',
    'MV Straits Pioneer', 'SINGAPORE', 'PORT KLANG', 'Port Klang', 'SINGAPORE', '3', 'Klang Forwarding Sdn Bhd',
    'Shipped on board', 'SINGAPORE', current_date - 2, 'Vantrel Logistics as agent', 'DEMO-DLV1', 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo bill of lading: %', r.sqlmsg;
  end if;
  select * into r from bill_lading_detail_update('DEMO-BL1', null, 'STYLEHUB / PORT KLANG / 1-1',
                                                 '1 carton T-shirts (6 pieces)', 4.2, 0.03, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo bill of lading line: %', r.sqlmsg;
  end if;
  select * into r from bill_lading_charge_update('DEMO-BL1', 'CORAL', null, 'Ocean freight', 1, 45, null, null, 'P',
                                                 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo bill of lading charge: %', r.sqlmsg;
  end if;

  select * into r from airwaybill_master_update('618', 'SIN', '12345675', null, 'DATA ENTRY', null,
    'ACME', null, null, null, 'FAIRMART-DC', null, null, null, null, null, 'SIN', 'SYD', 'SQ', null, null, null, null,
    'SYDNEY', 'SQ221', current_date + 3, null, null, null, null, 'SGD', null, 'Z', 'Z', 'Z', 'Z', null, null, null,
    null, null, null, current_date, 'SINGAPORE', null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo air waybill: %', r.sqlmsg;
  end if;
  select * into r from airwaybill_detail_update('618', 'SIN', '12345675', null, 2, 36, 'K', 'Q', null, 40, 4.35,
                                                'Breakfast cereal, 2 cartons', 'P', 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo air waybill line: %', r.sqlmsg;
  end if;

  select * into r from visitor_registry_update('ADMIN', 'VDEMO1', 'Lim Wei Ming', 'Male', 'FASTCOURIER',
    'Fast Courier Pte Ltd', '8 Loyang Way', null, 'SG', '508707', '+65 6545 0000', null, '+65 9123 4567', null,
    'SGX 1234 A', 'P01', to_char(current_date, 'YYYY-MM-DD') || ' 09:00', null, 'Warehouse supervisor', 'MEETING',
    'Demo: courier account review');
  if r."SQLstatus" <> 0 then
    raise exception 'demo visitor: %', r.sqlmsg;
  end if;
end $$;
