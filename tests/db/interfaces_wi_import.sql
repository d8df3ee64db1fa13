-- The name-driven import: a file's prefix chooses its procedure only when that
-- procedure is allowed for imports; the arguments a header binds to; the
-- fixed-position layout; the standard client, product, customer and opening
-- stock uploads.
begin;
select * from no_plan();

select set_config('wms.user_id', 'SUPER1', true);

-- Which files pass, as a table: (file, status, procedure).
select results_eq(
  $$ select c.file, v."SQLstatus", v.proc_name
       from (values ('PRODUCT_0101.csv', 1), ('C:\in\product.xlsx', 2), ('/in/Customer_a_b.txt', 3),
                    ('_nothing.csv', 4), ('', 5), ('UNKNOWN_1.csv', 6), ('STOCK_1.csv', 7), ('client_01.csv', 8)) c(file, n)
       cross join lateral validate_wi_import(c.file) v order by c.n $$,
  $$ values ('PRODUCT_0101.csv', 0, 'wi_upload_product'::text), ('C:\in\product.xlsx', 0, 'wi_upload_product'),
            ('/in/Customer_a_b.txt', 0, 'wi_upload_customer'), ('_nothing.csv', -1, null),
            ('', -1, null), ('UNKNOWN_1.csv', -2, null), ('STOCK_1.csv', 0, 'wi_upload_stock'),
            ('client_01.csv', 0, 'wi_upload_client') $$,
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
  $$ values (-1, 'Error! Product Class SPARE is not known.'::text) $$,
  'a product class the list does not hold is refused, the item left as it was');
select results_eq($$ select "SQLstatus", sqlmsg from wi_upload_product('ACME', 'WI-TEST-1', 'Renamed', 'set') $$,
  $$ values (0, 'Item updated.'::text) $$, 'the same item again is updated');
select results_eq($$ select description, product_class from product_master where client = 'ACME' and item_no = 'WI-TEST-1' $$,
  $$ values ('Renamed'::text, 'SET'::text) $$, 'the item holds the uploaded values');
select is((select "SQLstatus" from wi_upload_product('ACME', '', 'x')), -1, 'an item without code is refused');
select is((select "SQLstatus" from wi_upload_product('NOSUCHCLIENT', 'X1', 'x')), -1, 'an unknown client is refused');
select is((select "SQLstatus" from wi_upload_customer('ACME', 'WI-CUST-1', null)), -1, 'a new customer needs a name');
select is((select "SQLstatus" from wi_upload_customer('ACME', 'WI-CUST-1', 'Wi Customer', 'Street 1', 'Town')), 0,
          'a customer is added');

-- The client and opening stock uploads, as the working login sends them
-- (through their wrappers), with the checks of the screens that make clients
-- and stock. Each case: who, the call, what the first answer column holds.
insert into pallet (pallet_no, warehouse, location, client) values ('B0000009770', 'WH01', 'B02-05-2', 'BETA');
create temp table t_upload (n int, who text, call text, expected text);
insert into t_upload values
  (1, 'SUPER1', $$ select sqlmsg from wi_upload_client(' wi-c1 ', 'Wi Client', p_town => 'Penang', p_maker => 'X') $$,
   'Client created.'),
  (2, 'SUPER1', $$ select sqlmsg from wi_upload_client('WI-C1', p_phone => '123') $$, 'Client updated.'),
  (3, 'SUPER1', $$ select sqlmsg from wi_upload_client('WI C?', 'Bad Code') $$, 'Error! Invalid Client Code.'),
  (4, 'SUPER1', $$ select sqlmsg from wi_upload_client('WI-C2', null) $$, 'Error! Client code and name are required.'),
  (5, 'SUPER1', $$ select sqlmsg from wi_upload_client('WI-C2', 'Two', p_status => 'GONE') $$,
   'Error! Invalid client status.'),
  -- opening stock: 2 cartons of 48 tees are 96 pieces on a new pallet
  (6, 'SUPER1', $$ select sqlmsg2 from wi_upload_stock('coral', 'tee-basic', 'WH01', 'B02-05-1', 'C000000977', 'CTN', '2',
                                                       p_lot_no => 'OPEN-1', p_expiry_date => '2027-06-30') $$,
   '96 TEE-BASIC added to pallet C000000977.'),
  (7, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '1.5') $$,
   'Error! Quantity must be a whole number for UOM. 1.5 PCS cannot be split.'),
  (8, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'CTN', '0.5') $$,
   'Error! Quantity must be a whole number for UOM. 0.5 CTN cannot be split.'),
  (9, 'SUPER1', $$ select sqlmsg from wi_upload_stock('ACME', 'SUGAR-BULK', 'WH01', 'B02-04-1', 'A000000977', 'KG', '12.25') $$,
   'Stock adjusted.'),
  (10, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '1,5') $$,
   'Error! Invalid quantity.'),
  (11, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '-3') $$,
   'Error! Invalid quantity.'),
  (12, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '3',
                                                      p_expiry_date => '30/06/2027') $$,
   'Error! Invalid expiry date (yyyy-mm-dd).'),
  (13, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'NO-SUCH', 'WH01', 'B02-05-1', 'C000000977', null, '3') $$,
   'Error! Invalid Product'),
  (14, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'BOX', '3') $$,
   'Error! Please specify UOM!'),
  -- a pallet of another client is not taken
  (15, 'SUPER1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-2', 'B000000977', 'PCS', '3') $$,
   'Error! Pallet B000000977 belongs to another client.'),
  -- rights: the import's own, and those of the screens that make clients and stock
  (16, 'CLERK1', $$ select sqlmsg from wi_upload_client('WI-C3', 'Three') $$, 'Error! You are not authorised for this function.'),
  (17, 'ZZIMPORT1', $$ select sqlmsg from wi_upload_client('WI-C3', 'Three') $$, 'Error! You are not authorised for this function.'),
  (18, 'ZZIMPORT1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '3') $$,
   'Error! You are not authorised for this function.'),
  -- client access: a group that may work on ACME only
  (19, 'ZZACME1', $$ select sqlmsg from wi_upload_stock('CORAL', 'TEE-BASIC', 'WH01', 'B02-05-1', 'C000000977', 'PCS', '3') $$,
   'Error! User ZZACME1 is not authorised for client CORAL.'),
  (20, 'ZZACME1', $$ select sqlmsg from wi_upload_client('CORAL', 'Renamed by file') $$,
   'Error! User ZZACME1 is not authorised for client CORAL.'),
  (21, 'ZZACME1', $$ select sqlmsg from wi_upload_stock('ACME', 'SUGAR-BULK', 'WH01', 'B02-04-1', 'A000000977', 'KG', '1') $$,
   'Stock adjusted.');
-- A group with the import's right only, and one with every right but for ACME only.
insert into user_group (groupid, group_name, access_level) values ('ZZIMPORT', 'Import only', 40), ('ZZACME', 'Acme only', 40);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) values
  ('ZZIMPORT1', 'Import only', 'ZZIMPORT', 40, 'FULL', 'ADMIN'), ('ZZACME1', 'Acme only', 'ZZACME', 40, 'FULL', 'ADMIN');
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
select g, 'WMS', o.option_name, 'Y' from menu_option o, unnest(array['ZZIMPORT', 'ZZACME']) g
 where o.product_code = 'WMS' and not o.is_menu and (g = 'ZZACME' or o.option_name = 'mnuWIImport');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('ZZACME', 'CLIENT', 'ACME', 'Y', 'TEST');

create function pg_temp.uploaded(p_who text, p_call text) returns text language plpgsql as $$
begin
  perform pg_temp.bind_as(p_who);
  return pg_temp.as_worker(p_call);
end $$;
select is(array_agg(format('%s: %s', n, answer) order by n), null, 'the client and stock uploads answer as expected')
  from (select t.n, t.expected, pg_temp.uploaded(t.who, t.call) as answer from t_upload t order by t.n) a
 where answer is distinct from expected;

select results_eq($$ select client_name, town, phone, status from client_master where client = 'WI-C1' $$,
  $$ values ('Wi Client'::text, 'Penang'::text, '123'::text, 'ACTIVE'::text) $$,
  'a client file changes the fields it carries and keeps the others');
select isnt((select client_name from client_master where client = 'CORAL'), 'Renamed by file',
  'a client the user may not change stays as it was');
select results_eq($$ select pallet_no, location, qty, lot_no, expiry_date, stock_status from stock
                      where client = 'CORAL' and pallet_no = 'C0000009770' $$,
  $$ values ('C0000009770'::text, 'B02-05-1'::text, 96::numeric, 'OPEN-1'::text, date '2027-06-30', 'AVAIL'::text) $$,
  'opening stock stands on its pallet in the lowest unit');
select results_eq($$ select qty from stock where client = 'ACME' and pallet_no = 'A0000009770' $$,
  $$ values (13.25::numeric) $$, 'a unit with decimals takes fractions, added to the same record');
select is((select count(*)::int from stock_movement m join stock s on s.stock_id = m.stock_id
            where s.pallet_no = 'C0000009770' and m.doc_ref = 'OPENING STOCK'), 1,
  'opening stock is journaled under its reference');

-- The VMI screen's mode tags turn into their option types.
select results_eq($$ select param_code, param_value from parameter where param_group = 'OPTION_TYPE'
                      and param_code in ('g_fVMIreceipt', 'g_fVMIpick') order by param_code $$,
  $$ values ('g_fVMIpick'::text, 'VMISO'::text), ('g_fVMIreceipt', 'VMIRC') $$, 'the VMI modes');

-- Every upload a file may drive (the procedures allowed for imports, found in
-- procedure_allow_list) answers a row, never a database error, when a file
-- row carries only its keys: for a stored row (ACME's customer FAIRMART, item
-- CEREAL-500, the client ACME) and for a new key; a refusal writes nothing,
-- and a stored row keeps what the row does not carry (its name).
select pg_temp.bind_as('SUPER1');
select pg_temp.call_values_make();
create temp table t_key_call as
select p.oid, p.proname::text as proc, k.new_key,
       format('select jsonb_agg(to_jsonb(r)) from calls.%I(%s) r', p.proname,
              string_agg(format('%L', case when k.new_key and a.ord = p.pronargs - p.pronargdefaults then 'ZQNEW1'
                                           else pg_temp.value_of(p.proname, p.proargnames[a.ord], a.type) end),
                         ', ' order by a.ord)) as call
  from pg_proc p
  join procedure_allow_list l on l.purpose = 'WI_IMPORT' and l.proc_name = p.proname
  cross join lateral unnest(p.proargtypes::oid[]) with ordinality a(type, ord)
  cross join (values (false), (true)) k(new_key)
 where p.pronamespace = 'calls'::regnamespace and a.ord <= p.pronargs - p.pronargdefaults
 group by p.oid, p.proname, k.new_key;
create temp table t_key_answer as
select c.proc, c.new_key,
       pg_temp.worker_answer(c.call, null, 'select string_agg(customer_name, '','') from customer_master '
                                           || 'where client = ''ACME'' and customer = ''FAIRMART''') as answer
  from t_key_call c;
select ok((select count(distinct proc) from t_key_answer) >= 4, 'the uploads are found from the catalogue');
select is((select array_agg(a.proc || case when a.new_key then ' (new key): ' else ': ' end
                            || coalesce(a.answer->>'err', a.answer->>'rows') order by a.proc, a.new_key)
             from t_key_answer a
            where a.answer->>'err' is not null or jsonb_array_length(a.answer->'rows') = 0
               or (pg_temp.refusal(a.answer->'rows'->0) and (a.answer->>'writes')::bigint > 0)
               or a.answer->>'after' is distinct from 'FairMart Supermarkets'),
          null, 'a file row of keys only: each upload answers in words, a refusal writes nothing, a stored name stays');
select is((select a.answer->'rows'->0->>'sqlmsg' from t_key_answer a where a.proc = 'wi_upload_customer' and a.new_key),
          'Error! A new customer needs a name.', 'a new customer without a name is said as such');

select * from finish();
rollback;
