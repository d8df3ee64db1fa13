-- FAIRMART of ACME wants a delivery ASN file (spreadsheet, prefixed "ASN_")
-- from the standard procedure.
insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_SP', 'delivery_asn_get', 'N'),
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_PREFIX', 'ASN_', 'N'),
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_FILETYPE', 'XLS', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;

-- An export shipment the sales orders of ACME can go with.
insert into shipment_master (client, direction, shipment_no, status, awb_no, hawb_no, bl_no, etd, vessel_flight) values
  ('ACME', 'EXPORT', 'SX00000001', 'OPEN', null, null, 'BL-900417', current_date + 5, 'MV CORAL BAY')
on conflict (client, direction, shipment_no) do nothing;
insert into shipment_container (client, direction, shipment_no, container_no) values
  ('ACME', 'EXPORT', 'SX00000001', 'TCLU7788990')
on conflict do nothing;
