begin;
select plan(2);

-- The sales order lookup: with "PICKING" only orders whose picked goods are
-- still to go out.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'LKP-T', 'Lookup test item');
insert into sales_order_master (client, order_no, customer, status, warehouse) values
  ('ACME', 'LKP-OPEN', 'FAIRMART', 'DATA ENTRY', 'WH01'),
  ('ACME', 'LKP-PART', 'FAIRMART', 'PICKING', 'WH01'),
  ('ACME', 'LKP-PICKED', 'FAIRMART', 'PICKED', 'WH01'),
  ('ACME', 'LKP-CLOSED', 'FAIRMART', 'CLOSED', 'WH01');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked) values
  ('ACME', 'LKP-OPEN', 1, 'LKP-T', 'EA', 5, 0),
  ('ACME', 'LKP-PART', 1, 'LKP-T', 'EA', 5, 2),
  ('ACME', 'LKP-PICKED', 1, 'LKP-T', 'EA', 5, 5),
  ('ACME', 'LKP-CLOSED', 1, 'LKP-T', 'EA', 5, 5);

select is((select string_agg(order_no, ',' order by order_no)
             from popup_sales_order_get('ACME', 'LKP-', '', '', '', '', '', '', '', '', '', '', '', '', '')),
  'LKP-CLOSED,LKP-OPEN,LKP-PART,LKP-PICKED', 'without the option every order of the client');
select is((select string_agg(order_no, ',' order by order_no)
             from popup_sales_order_get('ACME', 'LKP-', '', '', '', 'PICKING', '', '', '', '', '', '', '', '', '')),
  'LKP-PART,LKP-PICKED', 'with "PICKING" only orders with picked goods still here');

select * from finish();
rollback;
