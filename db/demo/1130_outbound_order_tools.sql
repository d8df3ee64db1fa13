-- Order tools: two shipment plans of ACME's customer group RETAIL to merge
-- (the second asks for juice, which is all on hold, so it shows as only
-- partly in stock), a set code with its bill of material, and a received
-- carton an order may ask for.
insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, order_type, delivery_date,
                                dlvr_code, dlvr_to, dlvr_street, dlvr_town, dlvr_country, dlvr_postcode, backorder)
select 'ACME', v.order_no, c.customer, c.customer_name, 'DATA ENTRY', 'WH01', 'NORMAL', current_date + 3,
       c.customer, c.customer_name, c.street, c.town, c.country, c.post_code, 'Y'
  from (values ('PLAN-0001', 'FAIRMART'), ('PLAN-0002', 'HOMEPLUS')) v(order_no, customer)
  join customer_master c on c.client = 'ACME' and c.customer = v.customer
on conflict (client, order_no) do nothing;

insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, input_uom, input_qty, grade, status)
values
  ('ACME', 'PLAN-0001', 1, 'CEREAL-500', 'EA', 24, 'EA', 24, 'A', 'WAITING'),
  ('ACME', 'PLAN-0002', 1, 'CEREAL-500', 'EA', 12, 'EA', 12, 'A', 'WAITING'),
  ('ACME', 'PLAN-0002', 2, 'JUICE-1L', 'EA', 6, 'EA', 6, 'A', 'WAITING')
on conflict (client, order_no, line_no) do nothing;

insert into product_master (client, item_no, description, product_group, product_class, default_grade, currency,
                            retail_price)
values ('ACME', 'BREAKFAST-SET', 'Breakfast Set (cereal and juice)', 'FOOD', 'SET', 'A', 'SGD', 15.00)
on conflict (client, item_no) do nothing;
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no)
values ('ACME', 'BREAKFAST-SET', 'EA', 1, 'EA', 1)
on conflict (client, item_no, packing) do nothing;

insert into bom_master (client, setcode, description, created_by)
values ('ACME', 'BREAKFAST-SET', 'Breakfast Set: two cereals and one juice', 'DEMO')
on conflict (client, setcode) do nothing;
insert into bom_detail (client, setcode, line_no, item_no, uom, qty) values
  ('ACME', 'BREAKFAST-SET', 1, 'CEREAL-500', 'EA', 2),
  ('ACME', 'BREAKFAST-SET', 2, 'JUICE-1L', 'EA', 1)
on conflict (client, setcode, line_no) do nothing;

insert into receipt_scan (client, receipt_no, pallet_no, line_no, barcode, qty, item_no, uom, grade, carton_no, sign,
                          status)
select 'ACME', 'RC00000001', 'A0000009010', 1, 'CTN-DEMO-01', 12, 'CEREAL-500', 'EA', 'A', 'CTN-DEMO-01', '+', 'POSTED'
 where not exists (select 1 from receipt_scan s where s.client = 'ACME' and s.carton_no = 'CTN-DEMO-01');
