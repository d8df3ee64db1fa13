-- The name-driven import: a file's prefix chooses its procedure only when that
-- procedure is allowed for imports; the arguments a header binds to; the
-- fixed-position layout; the standard product and customer uploads.
begin;
select * from no_plan();

select set_config('wms.user_id', 'SUPER1', true);

-- Which files pass, as a table: (file, status, procedure).
select results_eq(
  $$ select c.file, v."SQLstatus", v.proc_name
       from (values ('PRODUCT_0101.csv', 1), ('C:\in\product.xlsx', 2), ('/in/Customer_a_b.txt', 3),
                    ('_nothing.csv', 4), ('', 5), ('UNKNOWN_1.csv', 6), ('STOCK_1.csv', 7)) c(file, n)
       cross join lateral validate_wi_import(c.file) v order by c.n $$,
  $$ values ('PRODUCT_0101.csv', 0, 'wi_upload_product'::text), ('C:\in\product.xlsx', 0, 'wi_upload_product'),
            ('/in/Customer_a_b.txt', 0, 'wi_upload_customer'), ('_nothing.csv', -1, null),
            ('', -1, null), ('UNKNOWN_1.csv', -2, null), ('STOCK_1.csv', -2, null) $$,
  'a prefix passes only with an existing procedure allowed for imports');

-- A registration naming a procedure that is not allowed for imports (or not
-- one of ours) is refused before any row is sent.
insert into report_procedure (ref_type, ref_code, ref_name) values
  ('WI_IMPORT', 'EVIL', 'about_system'), ('WI_IMPORT', 'GHOST', 'no_such_procedure');
select is((select "SQLstatus" from validate_wi_import('EVIL_1.csv')), -3, 'an existing procedure not allowed for imports is refused');
select is((select "SQLstatus" from validate_wi_import('GHOST_1.csv')), -2, 'a registered procedure that does not exist is refused');
select is((select count(*)::int from wi_import_arguments('about_system') where arg_name is not null), 0,
          'no arguments are told for a procedure not allowed for imports');
select is((select "SQLstatus" from wi_import_arguments('wi_upload_product; drop table product_master')), -1,
          'a name that is no identifier is refused');

select results_eq(
  $$ select arg_no, arg_name from wi_import_arguments('wi_upload_product') $$,
  $$ values (1, 'p_client'::text), (2, 'p_item_no'), (3, 'p_description'), (4, 'p_product_class'), (5, 'p_maker') $$,
  'the input arguments of an allowed procedure, in order');

-- The layout "TXT_" + prefix as NAME=start,width.
select results_eq($$ select ref_name from wi_import_data_element_get('PRODUCT', 'TXT_PRODUCT') $$,
  $$ values ('CLIENT=1,6'::text), ('ITEM_NO=7,12'), ('DESCRIPTION=19,20'), ('WI_SQLSTATUS=39,4'), ('WI_SQLMSG=43,40') $$,
  'the demo layout in field order');
select is((select count(*)::int from wi_import_data_element_get('NOLAYOUT', 'TXT_NOLAYOUT')), 0, 'no layout, no elements');

-- The uploads: added, then updated; refusals as status rows.
select results_eq($$ select "SQLstatus", sqlmsg from wi_upload_product('acme', ' wi-test-1 ', 'It''s new', null) $$,
  $$ values (0, 'Item added.'::text) $$, 'a new item is added');
select results_eq($$ select "SQLstatus", sqlmsg from wi_upload_product('ACME', 'WI-TEST-1', 'Renamed', 'spare') $$,
  $$ values (0, 'Item updated.'::text) $$, 'the same item again is updated');
select results_eq($$ select description, product_class from product_master where client = 'ACME' and item_no = 'WI-TEST-1' $$,
  $$ values ('Renamed'::text, 'SPARE'::text) $$, 'the item holds the uploaded values');
select is((select "SQLstatus" from wi_upload_product('ACME', '', 'x')), -1, 'an item without code is refused');
select is((select "SQLstatus" from wi_upload_product('NOSUCHCLIENT', 'X1', 'x')), -1, 'an unknown client is refused');
select is((select "SQLstatus" from wi_upload_customer('ACME', 'WI-CUST-1', null)), -1, 'a new customer needs a name');
select is((select "SQLstatus" from wi_upload_customer('ACME', 'WI-CUST-1', 'Wi Customer', 'Street 1', 'Town')), 0,
          'a customer is added');

-- The VMI screen's mode tags turn into their option types.
select results_eq($$ select param_code, param_value from parameter where param_group = 'OPTION_TYPE'
                      and param_code in ('g_fVMIreceipt', 'g_fVMIpick') order by param_code $$,
  $$ values ('g_fVMIpick'::text, 'VMISO'::text), ('g_fVMIreceipt', 'VMIRC') $$, 'the VMI modes');

select * from finish();
rollback;
