-- Clients, customers, suppliers, stock owners and parameter tables.
begin;
select * from no_plan();

-- A level-45 and a level-50 group that may use ACME only, and the
-- administrator (level 50, every client).
insert into user_group (groupid, group_name, access_level) values ('CLT45', 'Client 45', 45), ('CLT50', 'Client 50', 50);
insert into user_profile (user_id, user_name, user_group, access_lvl)
values ('U45', 'User 45', 'CLT45', 45), ('U50', 'User 50', 'CLT50', 50);
insert into user_group_access_control (groupid, access_kind, code, grant_flag)
values ('CLT45', 'CLIENT', 'ACME', 'Y'), ('CLT50', 'CLIENT', 'ACME', 'Y');
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.new_client(p_client text, p_name text, p_rch text default null, p_poh text default 'YNNNNNNNNN')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text) language sql as $$
  select * from client_master_update('X', p_client, 'ACTIVE', p_name, 'Ann', '1 Main St', 'Blk 2', 'Unit 3', 'Town',
    'ST', 'sg', '123456', '555', '556', 'a@b.example', null, null, null, null, null, null, null, null, 'DEFAULT',
    '123456', '888', 'ORDER', 'y', 'B', 'N', 'Y', null, 'NA', 'SGD', 'FIFO', 'SYSTEM', 'LOCATION', 'C', 'x',
    'IN', 'OUT', 'Y', p_rch, 'YNNNNNNNNN', p_poh, 'YNNNNNNNNN', 'YNNNNNNNNN', 'N', 'Y', 'DBS', '123', 'N', 7, 10, 'z')
$$;

-- Client record.
select results_eq($$ select "SQLstatus" from pg_temp.new_client('newc', 'New Client', 'YNNNNYNNNN', 'YYNNNNNNNN') $$,
                  $$ values (0) $$, 'a client is created');
select results_eq($$ select client, country, reference, costing, interface_export_inship, interface_export_outship,
                            rch_change_cs, poh_change_cs, pallet_seq, pallet_alpha, access_status
                     from client_master_get('NEWC') $$,
                  $$ values ('NEWC'::text, 'SG'::text, 'Y'::text, 'B'::text, 'C'::text, 'N'::text, 'YNNNNYNNNN'::text,
                            'YYNNNNNNNN'::text, 7::numeric, 'Z'::text, 'Y'::text) $$,
                  'codes and flags are stored in one form; an unknown trigger is "N"');
select results_eq($$ select "SQLstatus" from pg_temp.new_client('NEWC', 'New Client', 'YNNNNNNNNN') $$,
                  $$ values (0) $$, 'and changed');
select results_eq($$ select poh_change_cs, rch_change_cs from client_master_get('NEWC') $$,
                  $$ values ('YYNNNNNNNN'::text, 'YNNNNNNNNN'::text) $$,
                  'a change keeps the purchase order mask the screen does not show');
select results_eq($$ select "SQLstatus" from pg_temp.new_client('NEWC', 'New Client', 'YNN') $$,
                  $$ values (-1) $$, 'a short mask is refused');
select results_eq($$ select "SQLstatus" from pg_temp.new_client('', 'Nameless') $$, $$ values (-1) $$,
                  'a blank client code is refused');
select results_eq($$ select "SQLstatus" from pg_temp.new_client('bad;code', 'Bad') $$, $$ values (-1) $$,
                  'a code outside the key-field characters is refused');

-- The list and the access flag from the group's "CLIENT" rights.
select results_eq($$ select client, access_status from client_master_get('A', null, 'ADMINISTRATORS', 'N', 'CLIENTPROFILE') $$,
                  $$ values ('ACME'::text, 'Y'::text) $$, 'the list by prefix');
select set_config('wms.user_id', 'U45', true);
select results_eq($$ select client, access_status from client_master_get(null, null, 'ADMINISTRATORS', 'N', 'CLIENTPROFILE')
                     where client in ('ACME', 'BETA') $$,
                  $$ values ('ACME'::text, 'Y'::text), ('BETA', 'N') $$,
                  'the flag is the acting user''s, whatever group the call names');
select results_eq($$ select jsonb_strip_nulls(to_jsonb(g)) from client_master_get('BETA') g $$,
                  $$ values ('{"client": "BETA", "access_status": "N"}'::jsonb) $$,
                  'the one-client read of a client flagged "N": its code and the flag, none of its data');
select results_eq($$ select jsonb_strip_nulls(to_jsonb(g)) from client_master_get(null, null, 'ADMINISTRATORS', 'N',
                     'CLIENTPROFILE') g where client = 'BETA' $$,
                  $$ values ('{"client": "BETA", "access_status": "N"}'::jsonb) $$, 'nor in the list');
select results_eq($$ select client_name, access_status from client_master_get('ACME') $$,
                  $$ values ('Acme Consumer Goods'::text, 'Y'::text) $$, 'a client the group may use is read whole');
-- What no catalogue test names as a client: a new client's warehouse list,
-- the report over every client, the lookups' first argument.
select results_eq($$ select (select count(*) from client_warehouse_get('BETA')),
                            (select count(*) from client_warehouse_get('NEWCLIENT')),
                            (select count(distinct client) from rpt_customer_list('All Clients')),
                            (select count(distinct client) from rpt_customer_list('')),
                            (select count(*) from rpt_customer_list('BETA')),
                            (select count(*) from popup_bill_group_get('BETA', null, null, null, null, null, null, null,
                                                                       null, null, null, null, null, null, null)),
                            (select count(*) from popup_price_ref_get('BETA', '', null, null, null, null, null, null,
                                                                      null, null, null, null, null, null, null)) $$,
                  $$ values (0::bigint, 3::bigint, 1::bigint, 1::bigint, 0::bigint, 0::bigint, 0::bigint) $$,
                  'none of a client the group may not use: its warehouses, customers, billing groups, price lists');
select results_eq($$ select (select count(*) from popup_bill_group_get('ACME', null, null, null, null, null, null, null,
                                                                       null, null, null, null, null, null, null)),
                            (select count(*) from popup_price_ref_get('ACME', '', null, null, null, null, null, null,
                                                                      null, null, null, null, null, null, null)) $$,
                  $$ values (2::bigint, 1::bigint) $$, 'the lookups of a client it may use');
select results_eq($$ select "SQLstatus", sqlmsg from pg_temp.new_client('BETA', 'Beta Electronics') $$,
                  $$ values (-1, 'Error! User U45 is not authorised for client BETA.'::text) $$,
                  'a client flagged "N" cannot be saved');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('BETA', null, 'CLIENT_PARAMETER', 'GST_PERCENT',
                     null, '8', null, 'NUMERIC') $$, $$ values (-1) $$, 'nor its parameters set');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_delete('BETA', null, 'CLIENT_PARAMETER', 'GST_PERCENT') $$,
                  $$ values (-1) $$, 'nor deleted');
select results_eq($$ select "SQLstatus" from client_stockowner_update('BETA', 'X1', 'X', null) $$, $$ values (-1) $$,
                  'nor its stock owners changed');
select results_eq($$ select "SQLstatus" from acc_company_client_relation_update('VANTREL', 'BETA') $$, $$ values (-1) $$,
                  'nor its company link');
select results_eq($$ select "SQLstatus" from pg_temp.new_client('ACME', 'Acme Consumer Goods') $$, $$ values (0) $$,
                  'a client the group may use is saved');
select set_config('wms.user_id', 'U50', true);
select results_eq($$ select "SQLstatus", sqlmsg from pg_temp.new_client('BETA', 'Beta Electronics') $$,
                  $$ values (-1, 'Error! User U50 is not authorised for client BETA.'::text) $$,
                  'nor at level 50: no level saves a client the group may not use');
select results_eq($$ select jsonb_strip_nulls(to_jsonb(g)) from client_master_get('BETA') g $$,
                  $$ values ('{"client": "BETA", "access_status": "N"}'::jsonb) $$, 'nor reads it');
select set_config('wms.user_id', 'ADMIN', true);
select results_eq($$ select "SQLstatus" from pg_temp.new_client('BETA', 'Beta Electronics') $$, $$ values (0) $$,
                  'a user who may work on every client saves it');

-- Deletes refuse what is in use.
select results_eq($$ select "SQLstatus", sqlmsg from delete_client('ACME', 'X') $$,
                  $$ values (-1, 'Error! Client has items and cannot be deleted.'::text) $$, 'a client with items stays');
select results_eq($$ select "SQLstatus" from delete_client('NEWC', 'X') $$, $$ values (0) $$, 'an unused client goes');
select is_empty($$ select 1 from client_master where client = 'NEWC' $$, 'and is gone');

-- Company link.
select results_eq($$ select "SQLstatus" from acc_company_client_relation_update('NOPE', 'ACME') $$, $$ values (-1) $$,
                  'an unknown company is refused');
select results_eq($$ select "SQLstatus" from acc_company_client_relation_update('VTMY', 'ACME') $$, $$ values (0) $$,
                  'a company is linked');
select results_eq($$ select "Company" from client_master_get('ACME') $$, $$ values ('VTMY'::text) $$, 'and read back');

-- Stock owners.
select results_eq($$ select "SQLstatus" from client_stockowner_update('ACME', ' ', 'Nobody', null) $$, $$ values (-1) $$,
                  'a blank stock owner code is refused');
select results_eq($$ select "SQLstatus" from customer_stock_owner_update('ACME') $$, $$ values (0) $$,
                  'customers are adopted');
select results_eq($$ select stock_owner from client_stockowner_get('ACME') $$,
                  $$ values ('ACME'::text), ('FAIRMART'), ('GROCERLY'), ('HOMEPLUS') $$, 'each customer once');
select results_eq($$ select owner_name from client_stockowner_get('ACME') where stock_owner = 'FAIRMART' $$,
                  $$ values ('FairMart Supermarkets (consignment)'::text) $$, 'an owner already listed keeps its row');
select results_eq($$ select sqlmsg from customer_stock_owner_update('ACME') $$,
                  $$ values ('0 customers set as stock owner.'::text) $$, 'a second run adopts nobody');
insert into stock (warehouse, client, item_no, customer, supplier) values ('WH01', 'ACME', 'RICE-5KG', 'HOMEPLUS', 'PACKWELL');
select results_eq($$ select "SQLstatus" from client_stockowner_delete('ACME', 'HOMEPLUS') $$, $$ values (-1) $$,
                  'a stock owner holding stock stays');
select results_eq($$ select "SQLstatus" from client_stockowner_delete('ACME', 'GROCERLY') $$, $$ values (0) $$,
                  'another goes');

-- Customers.
create function pg_temp.save_customer(p_customer text, p_owner text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text) language sql as $$
  select * from customer_master_update('X', 'Y', null, 'ACME', p_customer, 'New Shop', null, '5 Road', null, 'Town',
    'SG', '460010', null, null, null, 'shop', null, null, null, null, null, null, null, null, null, 'Y', 'N', null,
    null, null, null, p_owner, null, null, null, null, '2', null, null, null, null, null, null, null)
$$;
select results_eq($$ select "SQLstatus" from pg_temp.save_customer('NEWSHOP') $$, $$ values (0) $$, 'a customer is created');
select results_eq($$ select customer_group, stk_owner_group, price_type, payment_term, full_pick_flag, backorder,
                            shortname, pick_window, delivery_window, status
                     from get_customer_info('ACME', 'NEWSHOP') $$,
                  $$ values ('NEWSHOP'::text, 'NEWSHOP'::text, 'NA'::text, 'NA'::text, 'Y'::text, 'N'::text,
                            'SHOP'::text, '2'::text, null::text, 'ACTIVE'::text) $$,
                  'blank groups are its own code, blank terms "NA", a blank window stays blank');
select results_eq($$ select "SQLstatus" from pg_temp.save_customer('NEWSHOP', 'NOOWNER') $$, $$ values (1) $$,
                  'an unknown stock owner group saves with a warning');
select results_eq($$ select customer from get_customer_info('ACME', 'F%', null, null, 'CUSTPROFILER1') $$,
                  $$ values ('FAIRMART'::text) $$, 'the customer list by pattern');
select results_eq($$ select count(*)::integer from get_customer_info('ACME', null, null, null, 'CUSTPROFILER1') $$,
                  $$ values (4) $$, 'a blank pattern lists every customer');

-- Delivery addresses: route and drop through the route's numbering.
select results_eq($$ select "SQLstatus" from update_customer_delivery('ACME', 'NEWSHOP', null, 'Shop', null, null, null,
                     null, null, null, null, null, null, null, 'X') $$, $$ values (-1) $$, 'a blank delivery code is refused');
select results_eq($$ select "SQLstatus" from update_customer_delivery('ACME', 'NEWSHOP', 'newshop', 'New Shop', 'Bob',
                     '5 Road', null, 'Town', 'SG', '460010', null, null, null, 'Ring first', 'X', 'L3', null, 'Y',
                     '/tmp/map.pdf', 'b@c.example', 'R01', '') $$, $$ values (0) $$, 'an address is saved');
select results_eq($$ select delivery, "DELIVER_TO", route_id, deliver_street3, deliver_email2, instruction, map_filename
                     from get_customer_delivery('ACME', 'NEWSHOP', 'NEWSHOP') $$,
                  $$ values ('NEWSHOP'::text, 'New Shop'::text, 'R01'::text, 'L3'::text, 'b@c.example'::text,
                            'Ring first'::text, '/tmp/map.pdf'::text) $$, 'and read back');
select isnt((select drop_seq from customer_delivery where client = 'ACME' and customer = 'NEWSHOP'), null,
            'it has a drop on its route');
select results_eq($$ select "SQLstatus" from update_customer_delivery('ACME', 'NEWSHOP', 'NEWSHOP', 'New Shop', null,
                     null, null, null, null, null, null, null, null, null, 'X', null, null, 'Y', null, null, 'NOROUTE', null) $$,
                  $$ values (-1) $$, 'an unknown route is refused');
select results_eq($$ select "SQLstatus" from delete_customer_delivery('ACME', 'NEWSHOP', '') $$, $$ values (-1) $$,
                  'a blank delivery code deletes nothing');

-- Instructions: closed first, removed when closed again.
select results_eq($$ select "SQLstatus" from delivery_instruction_update('ACME', 'NEWSHOP', ' ', null, null, 'x') $$,
                  $$ values (-1) $$, 'a blank reference is refused');
select results_eq($$ select "SQLstatus" from delivery_instruction_update('ACME', 'NEWSHOP', 'r1', date '2027-01-31', null,
                     'Use side door') $$, $$ values (0) $$, 'an instruction is saved');
select results_eq($$ select reference, valid_till, instruction, task_type from delivery_instruction_get('ACME', 'NEWSHOP') $$,
                  $$ values ('R1'::text, date '2027-01-31', 'Use side door'::text, 'PICKING'::text) $$,
                  'with the default type');
select results_eq($$ select sqlmsg from delivery_instruction_delete('ACME', 'NEWSHOP', 'R1') $$,
                  $$ values ('Instruction closed.'::text) $$, 'a delete closes it');
select results_eq($$ select sqlmsg from delivery_instruction_delete('ACME', 'NEWSHOP', 'R1') $$,
                  $$ values ('Instruction deleted.'::text) $$, 'and removes a closed one');

select results_eq($$ select "SQLstatus" from delete_customer('ACME', 'NEWSHOP') $$, $$ values (0) $$, 'a customer is deleted');
select is_empty($$ select 1 from customer_delivery where client = 'ACME' and customer = 'NEWSHOP' $$,
                'with its addresses');

-- Suppliers.
select results_eq($$ select "SQLstatus" from upd_supplier('ACME', '', 'Nameless', null, null, null, null, null, null,
                     null, null, null, null) $$, $$ values (-1) $$, 'a blank supplier code is refused');
select results_eq($$ select "SQLstatus" from upd_supplier('ACME', 'newsup', 'New Supplies', 'Cat', '1 St', null, 'Town',
                     'sg', '1', null, null, null, null, 'X', 'LOCAL', 'L3', null, 'NA') $$, $$ values (0) $$,
                  'a supplier is created');
select results_eq($$ select supplier, status, country, supplier_type, street3 from get_supplier('ACME', 'NEWSUP') $$,
                  $$ values ('NEWSUP'::text, 'APPROVED'::text, 'SG'::text, 'LOCAL'::text, 'L3'::text) $$,
                  'the exact code first, approved by default');
select results_eq($$ select "SQLstatus" from upd_supplier('ACME', 'NEWSUP', 'New Supplies', null, null, null, null, null,
                     null, null, null, null, 'WEIRD') $$, $$ values (-1) $$, 'a status the list lacks is refused');
-- Which of its stock records the refusal names depends on the rows the
-- files before this one numbered; that it names one is what counts.
select results_eq($$ select "SQLstatus", sqlmsg ~ '^Error! Supplier is named by stock record [0-9]+ \(its supplier\) and cannot be deleted\.$'
                       from delete_supplier('ACME', 'PACKWELL') $$,
                  $$ values (-1, true) $$,
                  'a supplier in use stays, the refusal names the row');
select results_eq($$ select "SQLstatus" from delete_supplier('ACME', 'NEWSUP') $$, $$ values (0) $$, 'an unused one goes');

-- Parameters: value types, billing groups and procedure names.
select results_eq($$ select param_code, value_type from client_parameter_list_get('ACME', null, 'CLIENT_PARAMETER')
                     where param_code in ('JOB_COSTING', 'GST_PERCENT', 'LANGUAGE') $$,
                  $$ values ('LANGUAGE'::text, 'TEXT'::text), ('JOB_COSTING', 'BOOLEAN'), ('GST_PERCENT', 'NUMERIC') $$,
                  'defined parameters are listed with their value types');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', null, 'CLIENT_PARAMETER', 'GST_PERCENT',
                     null, '12abc', null, 'TEXT') $$, $$ values (-1) $$, 'a numeric parameter takes numbers only');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', null, 'CLIENT_PARAMETER', 'JOB_COSTING',
                     null, 'y', null, 'BOOLEAN') $$, $$ values (0) $$, 'a flag is saved');
select results_eq($$ select param_value from client_parameter_list_get('ACME', null, 'CLIENT_PARAMETER')
                     where param_code = 'JOB_COSTING' $$, $$ values ('Y'::text) $$, 'in upper case');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', null, 'CLIENT_PARAMETER', '', null, 'x',
                     null, null) $$, $$ values (-1) $$, 'a blank parameter code is refused');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', null, 'BILL GROUP', 'COLD', null, 'Enabled',
                     '', null) $$, $$ values (0) $$, 'a billing group is set not in use');
select results_eq($$ select param_value, default_flag from client_parameter_list_get('ACME', null, 'BILL GROUP')
                     where param_code = 'COLD' $$, $$ values (null::text, ''::text) $$, 'with no value and no flag');
select results_eq($$ select "SQLstatus", sqlmsg from client_parameter_tbl_update('ACME', null, 'CLIENT_INTERFACE',
                     'ORDER_CONFIRM_IN', null, 'drop_client', null, 'TEXT') $$,
                  $$ values (-1, 'Error! Procedure not allowed for ORDER_CONFIRM_IN.'::text) $$,
                  'a procedure outside the allow-list is refused');
create function receipt_export_demo(p text) returns integer language sql as $$ select 1 $$;
insert into procedure_allow_list (purpose, proc_name) values ('ORDER_CONFIRM_IN', 'receipt_export_demo');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', null, 'CLIENT_INTERFACE',
                     'ORDER_CONFIRM_IN', null, 'receipt_export_demo', null, 'TEXT') $$, $$ values (0) $$,
                  'an allowed one is saved');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_update('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER',
                     'PICK_METHOD', null, 'FEFO', null, 'TEXT') $$, $$ values (0) $$, 'a customer''s parameter is set');
select results_eq($$ select second_key, param_value from client_parameter_list_get('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER')
                     where param_code = 'PICK_METHOD' $$, $$ values ('FAIRMART'::text, 'FEFO'::text) $$,
                  'under the customer''s key');
select results_eq($$ select "SQLstatus" from client_parameter_tbl_delete('ACME', 'FAIRMART', 'CUSTOMER_PARAMETER',
                     'PICK_METHOD') $$, $$ values (0) $$, 'and deleted');

-- Report reads.
select results_eq($$ select count(distinct client)::integer from rpt_customer_list('All Clients') $$,
                  $$ select count(distinct client)::integer from customer_master $$, '"All Clients" lists every client');
select results_eq($$ select distinct client from rpt_customer_list('acme') $$, $$ values ('ACME'::text) $$,
                  'one client''s customers');
select results_eq($$ select reference from rpt_delivery_instruction('ACME', 'ALL', null, 'ALL', 'ALL') $$,
                  $$ values ('DOCK-HOURS'::text) $$, 'the instructions of every customer of a client');

-- The warehouses that serve a client, as the client screen saves them: a new
-- client so served is accepted by receipt entry there.
select set_config('wms.user_id', 'ADMIN', true);
select results_eq($$ select "SQLstatus" from pg_temp.new_client('WHNEW', 'Warehouse New') $$, $$ values (0) $$,
                  'a new client');
select results_eq($$ select warehouse, served from client_warehouse_get('WHNEW') where warehouse in ('WH01', 'WH02') $$,
                  $$ values ('WH01'::text, 'N'::text), ('WH02'::text, 'N'::text) $$,
                  'lists the active warehouses, none serving it yet');
select results_eq($$ select sqlmsg from update_receipt_master('WHNEW', null, null, null, 'WH01', null, 'NORMAL', null,
                     null, null, current_date, null, null, null, null, null, null, null, null, null, null, null, null,
                     null, 'DATA ENTRY', 'ADMIN', 'Y', null, 'N', null, 'SYSTEM', null, null, null, null) $$,
                  $$ values ('Error! Invalid warehouse for client.'::text) $$, 'unserved, its receipt is refused');
select results_eq($$ select "SQLstatus", sqlmsg2 from client_warehouse_update('WHNEW', ' wh02, WH01,,wh01') $$,
                  $$ values (0, 'WH01,WH02'::text) $$, 'two warehouses saved, each once');
select results_eq($$ select warehouse, default_flag from get_client_warehouse('WHNEW') $$,
                  $$ values ('WH01'::text, 'Y'::text), ('WH02'::text, 'N'::text) $$,
                  'the first listed is its default');
select results_eq($$ select "SQLstatus" from update_receipt_master('WHNEW', null, null, null, 'WH01', null, 'NORMAL', null,
                     null, null, current_date, null, null, null, null, null, null, null, null, null, null, null, null,
                     null, 'DATA ENTRY', 'ADMIN', 'Y', null, 'N', null, 'SYSTEM', null, null, null, null) $$,
                  $$ values (0) $$, 'receipt entry accepts the client in its warehouse');
select results_eq($$ select "SQLstatus", sqlmsg2 from client_warehouse_update('WHNEW', 'WH02') $$,
                  $$ values (-1, 'WH01'::text) $$, 'a warehouse with an open receipt of the client is kept');
select results_eq($$ select "SQLstatus" from client_warehouse_update('WHNEW', 'WH01,NOSUCH') $$, $$ values (-1) $$,
                  'an unknown warehouse is refused');
select results_eq($$ select string_agg(warehouse || default_flag, ',' order by warehouse) from client_warehouse
                     where client = 'WHNEW' $$, $$ values ('WH01Y,WH02N'::text) $$, 'and a refusal changes nothing');
select results_eq($$ select "SQLstatus" from client_warehouse_update('WHNEW', 'WH01') $$, $$ values (0) $$,
                  'one dropped');
select results_eq($$ select string_agg(warehouse || default_flag, ',' order by warehouse) from client_warehouse
                     where client = 'WHNEW' $$, $$ values ('WH01Y'::text) $$, 'the default stays');
select results_eq($$ select "SQLstatus", sqlmsg2 from client_warehouse_update('ACME', 'WH02') $$,
                  $$ values (-1, 'WH01'::text) $$, 'a warehouse holding the client''s stock is kept');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from client_warehouse_update('WHNEW', 'WH01,WH02') $$),
          'Error! You are not authorised for this function.', 'without the client screen''s right nothing is saved');
insert into user_group_menu (groupid, product_code, option_name, grant_flag) values ('CLT45', 'WMS', 'mnuClients', 'Y');
select pg_temp.bind_as('U45');
select is(pg_temp.as_worker($$ select sqlmsg from client_warehouse_update('BETA', 'WH01,WH02') $$),
          'Error! User U45 is not authorised for client BETA.', 'nor for a client the group may not use');
delete from session_binding where backend_pid = pg_backend_pid();

select * from finish();
rollback;
