-- The demo's air waybill (618-SIN-12345675) leaves from Singapore Changi:
-- its country code SIN is one of the country list's, as every waybill's is.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('COUNTRY', 'SIN', 'Singapore (Changi, air waybill origin)', null, 20, 'N')
on conflict (param_group, param_code) do nothing;
