begin;
select plan(13);
select set_config('wms.user_id', 'ADMIN', true);

-- Data sources are the VIEW_ views, their fields the view's columns in order.
select ok('VIEW_CLIENT_STOCK' in (select data_source from data_source_get()), 'a VIEW_ view is a data source');
select ok(not exists (select 1 from data_source_get() where data_source not like 'VIEW\_%'), 'nothing else is');
select is((select string_agg(field_name, ',') from (select field_name from data_source_field_get('view_client_stock') limit 3) f),
          'CLIENT,WAREHOUSE,ITEM_NO', 'the fields in the view''s order');
select is((select count(*)::int from data_source_field_get('user_profile')), 0, 'a table is no data source');

-- A master that is kept replaces its lines; one over a table is refused.
select is((select "SQLstatus" from udf_export_master_update('t1', 'Test', 'view_client_stock', 'ADMIN')), 0, 'a definition is kept');
select udf_export_select_update('T1', '1', 'Client', 'client', '=', 'ADMIN');
select udf_export_detail_update('T1', '1', 'item_no', 'ADMIN');
select udf_export_detail_update('T1', '2', 'qty', 'ADMIN');
select is((select string_agg(field_name, ',') from udf_export_detail_get('t1')), 'ITEM_NO,QTY', 'its fields in their order');
select is((select method_kind from interface_method where method_code = 'T1'), 'UDF', 'and it is a user-defined export method');
select udf_export_master_update('T1', 'Test', 'VIEW_CLIENT_STOCK', 'ADMIN');
select is((select count(*)::int from udf_export_detail_get('T1')) + (select count(*)::int from udf_export_select_get('T1')), 0,
          'saving the master again drops the earlier lines the screen sends anew');
select is((select "SQLstatus" from udf_export_master_update('T2', 'Test', 'user_profile', 'ADMIN')), -1, 'a table is no source');
select throws_ok($$select udf_export_detail_update('T1', '1', 'password_hash', 'ADMIN')$$, 'P0001',
                 'Error! password_hash is not a field of VIEW_CLIENT_STOCK.', 'a field must be a column of the view');

-- A deletion takes the lines, the method row and the stored values.
select udf_export_select_update('T1', '1', 'Client', 'client', '=', 'ADMIN');
select udf_export_select_value_update('T1', 1, 'ACME', 'ADMIN');
select udf_export_delete('T1', 'ADMIN');
select is((select count(*)::int from interface_method where method_code = 'T1')
          + (select count(*)::int from udf_export_select_value where export_name = 'T1'), 0, 'a deleted definition leaves nothing');

-- The layouts are the support user's to change.
select is((select "SQLstatus" from itf_fix_pos_detail_update('ADMIN', 'L1', 'd', 'ABCDEF', 1, 'F1', '', 'C', 1, 2, '', 'Y')), -1,
          'another user may not change a layout');
select set_config('wms.user_id', session_support_user(), true);
select is((select "SQLstatus" from itf_fix_pos_detail_update('X', 'L1', 'd', 'ABCDEF', 1, 'F1', '', 'C', 2.5, 2, '', 'Y')), -1,
          'a start must be a whole number');

select * from finish();
rollback;
