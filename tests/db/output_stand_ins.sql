begin;
select plan(4);
-- Call texts of the built screens whose subsystems are not built yet name
-- defined procedures that answer empty.
select is_empty($$ select * from get_sales_details('ACME', 'SHOP1', 'SO1', null, 'LABELPRINT') $$, 'sales order lines');
select is_empty($$ select * from email_delivery_asn_get('ACME', 'SHOP1', 'DO1', 'CLERK1') $$, 'delivery notice');
select is_empty($$ select * from rpt_confirm_variance('ACME', 'WO1') $$, 'works order variance');
select is_empty($$ select * from salesorder_backorder_count('ACME', 'SO1') $$, 'back-order count');
select * from finish();
rollback;
