-- FAIRMART of ACME wants a delivery ASN file (spreadsheet, prefixed "ASN_")
-- from the standard procedure.
insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_SP', 'delivery_asn_get', 'N'),
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_PREFIX', 'ASN_', 'N'),
  ('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER', 'DELIVERY_ASN_FILETYPE', 'XLS', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;
