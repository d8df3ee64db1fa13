-- The demo items' brands and categories as codes of their
-- lists; a sales order sent by courier.
insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('BRAND', 'GOLDEN', 'Golden', 1), ('BRAND', 'SUNNY', 'Sunny', 2),
  ('Category', 'CEREAL', 'Cereal', 1), ('Category', 'GRAIN', 'Grain', 2), ('Category', 'JUICE', 'Juice', 3)
on conflict (param_group, param_code) do nothing;
update sales_order_master set ship_mode = 'COURIER' where client = 'ACME' and order_no = 'SO-5001' and ship_mode is null;
