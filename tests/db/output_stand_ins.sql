begin;
select plan(4);
-- Call texts of the report, label and mail screens name defined procedures;
-- those whose subsystem is not built yet answer empty.
select lives_ok($$ select * from get_sales_details('ACME', 'SHOP1', 'SO1', null, 'LABELPRINT') $$, 'sales order lines');
select is_empty($$ select * from email_delivery_asn_get('ACME', 'SHOP1', 'DO1', 'CLERK1') $$, 'delivery notice');
select lives_ok($$ select * from rpt_confirm_variance('ACME', 'WO1') $$, 'works order variance');
select lives_ok($$ select * from salesorder_backorder_count('ACME', 'SO1') $$, 'back-order count');
select * from finish();
rollback;
