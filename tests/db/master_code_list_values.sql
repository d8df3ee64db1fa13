-- A column that holds the codes of a code list (table parameter) stores only
-- codes the list knows: every save given an unknown code refuses it in one
-- wording ("Error! Country ZQ9X is not known.") and writes nothing.
--
-- The coded columns come from the data: a text column of a table whose
-- stored demo values all lie in one list, and only one, and whose name holds
-- every word of the list's name (supplier_master.supplier_type and
-- "SUPPLIER_TYPE", sales_order_master.dlvr_country and "COUNTRY"). The saves
-- come from the catalogue: every function of schema calls the working login
-- may execute with an argument named after such a column (p_country,
-- p_bill_country). Each is called twice with the demo values
-- (tests/db/support/call_values.sql): with a new code just added to the list
-- (ZQ8K), which shows the call reaches the column when ZQ8K is stored; then,
-- where it does, with a code no list holds (ZQ9X), which must be refused,
-- with nothing written. So a new save or a new coded column is tried without
-- a new line here.
begin;
select plan(8);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
-- Values the demo names for the saves whose other arguments have none.
insert into t_arg (proc, name, value) values
  ('upd_supplier', 'p_supplier_name', 'Sun Foods'),
  ('client_master_update', 'p_client_name', 'Acme Consumer Goods'),
  ('customer_master_update', 'p_customer_name', 'Fairmart'),
  ('entity_master_update', 'p_entity', 'LIFTCO'), ('entity_master_update', 'p_name', 'Liftco Forklift Hire'),
  ('entity_master_update', 'p_entity_type', 'SUPPLIER'),
  ('employee_master_update', 'p_employee', 'E011'), ('employee_master_update', 'p_name', 'Tan Mei Ling'),
  ('warehouses_update', 'p_description', 'Main Warehouse'),
  ('acc_company_profile_update', 'p_company_name', 'Vantrel Demo Logistics Pte Ltd'),
  ('acc_company_profile_update', 'p_local_currency', 'SGD'),
  ('country_state_update', 'p_state_code', 'NTH'),
  ('update_customer_delivery', 'p_deliver_to', 'Fairmart Depot'),
  ('update_customer_delivery', 'p_delivery', 'FAIRMART'),
  -- the lines that carry a country of origin: an order line, a receipt line
  -- on a new pallet, an advance notice line, a stock record relabelled or
  -- adjusted, a completed-kit line of the released kit order below
  ('upd_so_line', 'p_whole_uom', 'CTN'), ('upd_so_line', 'p_whole', '1'),
  ('update_receipt_detail_udf', 'p_receipt_no', 'RC00000001'), ('update_receipt_detail_udf', 'p_pallet', 'A000000777'),
  ('update_receipt_detail_udf', 'p_item', 'CEREAL-500'), ('update_receipt_detail_udf', 'p_uom', 'EA'),
  ('update_receipt_detail_udf', 'p_qty', '1'), ('update_receipt_detail_udf', 'p_expiry', '2099-12-31'),
  ('receipt_item_udf', 'p_receipt_no', 'RC00000001'), ('receipt_item_udf', 'p_pallet', 'A000000777'),
  ('receipt_item_udf', 'p_item', 'CEREAL-500'), ('receipt_item_udf', 'p_uom', 'EA'),
  ('receipt_item_udf', 'p_qty', '1'), ('receipt_item_udf', 'p_expiry', '2099-12-31'),
  ('receipt_asn_update', 'p_receipt_no', 'RC90000001'), ('receipt_asn_update', 'p_line_no', '1'),
  ('receipt_asn_update', 'p_item', 'CEREAL-500'), ('receipt_asn_update', 'p_uom', 'CTN'), ('receipt_asn_update', 'p_qty', '20'),
  ('item_relabel_update', 'p_rec_num', '1'), ('item_relabel_update', 'p_client', 'ACME'),
  ('item_relabel_update', 'p_item', 'CEREAL-500'), ('item_relabel_update', 'p_pallet', 'A000000001'),
  ('item_relabel_update', 'p_reason', 'RELABEL'), ('item_relabel_update', 'p_uom', 'EA'),
  ('item_relabel_update', 'p_qty', '480'),
  ('stock_adjustment_update', 'p_rec_num', '1'), ('stock_adjustment_update', 'p_client', 'ACME'),
  ('stock_adjustment_update', 'p_item', 'CEREAL-500'), ('stock_adjustment_update', 'p_reason', 'ADJUST'),
  ('stock_adjustment_update', 'p_uom', 'EA'), ('stock_adjustment_update', 'p_qty', '480'),
  ('kit_order_set_update', 'p_client', 'ACME'), ('kit_order_set_update', 'p_kit_order', 'KO-CODE-1'),
  ('kit_order_set_update', 'p_line_no', '1'), ('kit_order_set_update', 'p_pallet', 'A000000777'),
  ('kit_order_set_update', 'p_location', 'A01-01-1'), ('kit_order_set_update', 'p_uom', 'EA'),
  ('kit_order_set_update', 'p_qty', '1'),
  -- the item, receipt header and transport order saves
  ('product_master_update', 'p_description', 'Sunny Cereal 500g'), ('product_master_update', 'p_nesting_factor', '1'),
  ('product_master_update', 'p_stack_factor', '1'), ('product_master_update', 'p_serial_no', 'N'),
  ('update_receipt_master', 'p_receipt_no', 'RC00000001'), ('update_receipt_master', 'p_receipt_type', 'NORMAL'),
  ('update_receipt_master', 'p_warehouse', 'WH01'), ('update_receipt_master', 'p_loc_assign', 'SYSTEM'),
  ('update_receipt_master', 'p_receipt_date', current_date::text)
on conflict (proc, name) do update set value = excluded.value;
insert into kit_order (client, kit_order, order_type, status, setcode, uom, req_qty, warehouse, pack_station)
values ('ACME', 'KO-CODE-1', 'KITTING', 'RELEASED', 'CEREAL-500', 'EA', 10, 'WH01', 'A01-01-1');
insert into kit_order_set (client, kit_order, line_no, pallet_no, location, uom, qty, status, created_by)
values ('ACME', 'KO-CODE-1', 1, 'A0000007770', 'A01-01-1', 'EA', 1, 'OPEN', 'SUPER1');

-- The coded columns and their lists, by the data.
create temp table t_list_value as
select p.param_group as list, upper(trim(p.param_code)) as code from parameter p;
create temp table t_column (tbl text, col text, list text);
create temp table t_blank (tbl text, col text);
do $$
declare
  c record;
  v_lists text[];
  v_filled boolean;
begin
  for c in select a.attrelid::regclass::text as tbl, a.attname::text as col
             from pg_attribute a join pg_class t on t.oid = a.attrelid
            where t.relnamespace = 'public'::regnamespace and t.relkind = 'r' and a.attnum > 0
              and not a.attisdropped and a.atttypid = 'text'::regtype and a.attgenerated = ''
              and t.relname not in ('parameter', 'client_parameter', 'data_repair_log')
              -- a column with a key (a currency's, an asset location's) is
              -- guarded by its key (core_currency_keys.sql), and one that keys
              -- refer to (table currency, the list's codes) is the list
              and not exists (select 1 from pg_constraint k where k.contype = 'f'
                                 and (k.conrelid = a.attrelid and a.attnum = any(k.conkey)
                                      or k.confrelid = a.attrelid and a.attnum = any(k.confkey))) loop
    execute format('select exists (select 1 from %I x where nullif(trim(x.%I), '''') is not null)', c.tbl, c.col)
       into v_filled;
    if not v_filled then
      insert into t_blank values (c.tbl, c.col);
      continue;
    end if;
    execute format('select array_agg(q.list) from (select l.list from (select distinct upper(trim(x.%I)) v '
                   '  from %I x where nullif(trim(x.%I), '''') is not null) d join t_list_value l on l.code = d.v '
                   '  group by l.list having count(*) = (select count(distinct upper(trim(y.%I))) from %I y '
                   '  where nullif(trim(y.%I), '''') is not null)) q',
                   c.col, c.tbl, c.col, c.col, c.tbl, c.col) into v_lists;
    if cardinality(v_lists) = 1
       and not exists (select 1 from regexp_split_to_table(lower(v_lists[1]), '[^a-z]+') w
                        where w <> '' and strpos(c.col, w) = 0) then
      insert into t_column values (c.tbl, c.col, v_lists[1]);
    end if;
  end loop;
end $$;
-- A column that holds no code yet (no demo row fills it: the country of
-- origin of receipt, order and kit lines and of stock) is a coded column when
-- it is named as the coded columns of one list are (stock.country), or after
-- one with a word before it (receipt_detail.origin_country): its values
-- cannot show its list, its name does. The data alone missed the writers of
-- the countries of origin: no country of origin was stored to show its list.
insert into t_column
select b.tbl, b.col, min(c.list) from t_blank b join t_column c on b.col = c.col or b.col like '%\_' || c.col
 group by b.tbl, b.col having count(distinct c.list) = 1;

-- The saves' arguments named after a coded column (p_<column> or
-- p_<anything>_<column>), with that column's lists.
create temp table t_try as
select p.oid, p.proname::text as name, a.n as arg, array_agg(distinct c.list) as lists
  from pg_proc p, unnest(p.proargnames[1:p.pronargs]) a(n), t_column c
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and p.provolatile = 'v' and (a.n = 'p_' || c.col or a.n like 'p\_%\_' || c.col)
 group by 1, 2, 3;
alter table t_try add known jsonb, add unknown jsonb;

-- Arguments named like a coded column that hold no code of its list, with
-- why: they are left out.
create temp table t_not_code (name text, arg text, reason text not null, primary key (name, arg));
insert into t_not_code values
  ('connote_detail_update', 'p_payment_term', 'the payment terms printed on a consignment note: free text of up to 200 characters'),
  ('msg_center_update', 'p_msg_type', 'the kind of a note the program posts (UPLOAD, NOTE): never typed, and a refusal would lose the note'),
  ('client_master_update', 'p_seq_group', 'the screen offers the numbering groups of last_number_counter and <WAREHOUSE>, not the list''s codes'),
  ('customer_master_update', 'p_seq_group', 'the screen offers the numbering groups of last_number_counter, not the list''s codes'),
  ('acc_company_profile_update', 'p_seq_group', 'the screen offers the numbering groups of last_number_counter, not the list''s codes'),
  ('sales_order_despatch_data_update', 'p_driver', 'a driver''s name: the despatch and shipment screens take it typed with '
                                                   'no list; only the delivery data dialog''s editable box offers DRIVER'),
  ('trip_detail_charter_update', 'p_driver', 'the charter line''s driver is a text box with no list');
delete from t_try t using t_not_code n where n.name = t.name and n.arg = t.arg;

-- How many rows hold a code in the coded columns of those lists, or in a
-- column named as the argument in a table that holds such a column
-- (client_master.bill_country beside client_master.country).
create function pg_temp.holding(p_lists text[], p_arg text, p_code text)
returns text language sql as $$
  select 'select 0' || coalesce(string_agg(format(' + (select count(*) from %I x where x.%I = %L)',
                                                  c.tbl, c.col, p_code), ''), '')
    from (select c.tbl, c.col from t_column c where c.list = any(p_lists)
          union
          select a.attrelid::regclass::text, a.attname::text
            from pg_attribute a
           where a.attname = substr(p_arg, 3) and a.atttypid = 'text'::regtype and not a.attisdropped
             and a.attrelid::regclass::text in (select c.tbl from t_column c where c.list = any(p_lists))) c
$$;

select pg_temp.bind_as('SUPER1');
update t_try t set known = pg_temp.worker_answer(
  pg_temp.call_of(t.oid, t.arg, 'ZQ8K'),
  (select string_agg(format('insert into parameter (param_group, param_code, param_desc) values (%L, %L, %L)',
                            l, 'ZQ8K', 'Test code'), '; ') from unnest(t.lists) l),
  pg_temp.holding(t.lists, t.arg, 'ZQ8K'));
update t_try t set unknown = pg_temp.worker_answer(pg_temp.call_of(t.oid, t.arg, 'ZQ9X'), null,
                                                   pg_temp.holding(t.lists, t.arg, 'ZQ9X'))
 where (t.known->>'after')::bigint > 0;

-- The cases are found: the writers of the codes the screens of suppliers,
-- customers and clients save are among the saves reached.
select ok((select count(*) from t_column c where c.tbl || '.' || c.col in
             ('supplier_master.supplier_type', 'client_master.country', 'customer_master.country')) = 3
          and (select count(distinct t.name) from t_try t where (t.known->>'after')::bigint > 0) >= 3,
          'the coded columns and the saves that write them are found by the data');

select is((select array_agg(t.name || '(' || t.arg || '): ' || coalesce(t.unknown->>'err', t.unknown->>'rows')
                            order by t.name, t.arg)
             from t_try t
            where t.unknown is not null
              and (t.unknown->>'err' is not null
                   or not exists (select 1 from jsonb_array_elements(t.unknown->'rows') r
                                   where pg_temp.refusal(r.value)
                                     and exists (select 1 from pg_temp.values_of(r.value) v
                                                  where v #>> '{}' ~ '^Error! [A-Za-z ]+ ZQ9X is not (known|a state of \w+)\.$')))),
          null, 'every save given an unknown code refuses it, naming it as unknown');

select is((select array_agg(t.name || '(' || t.arg || ')' order by t.name, t.arg) from t_try t
            where t.unknown is not null and (t.unknown->>'after')::bigint > 0),
          null, 'and stores it nowhere');

-- The one check: blanks pass, codes are compared as the saves store them
-- (upper case, trimmed), the first unknown one is said, and a state is a
-- state of its country when that country lists states.
select is(array[parameter_code_refusal('Country', 'COUNTRY', ' sg ', null, 'Supplier Type', 'SUPPLIER_TYPE', '', null),
                parameter_code_refusal('Country', 'COUNTRY', 'sg', null, 'Price Type', 'PRICE TYPE', 'zq9x', null,
                                       'Supplier Type', 'SUPPLIER_TYPE', 'ZQ8X', null),
                parameter_code_refusal('Country', 'COUNTRY', ' cn', 'CN'),
                parameter_code_refusal('Country', 'COUNTRY', 'CN', 'SG'),
                parameter_code_refusal('State', 'STATE OF MY', 'jhr', null),
                parameter_code_refusal('State', 'STATE OF MY', 'NSW', null),
                parameter_code_refusal('State', 'STATE OF SG', 'ANY', null),
                parameter_code_refusal('State', 'STATE OF ', 'ANY', null)],
          array[null, 'Error! Price Type ZQ9X is not known.', null, 'Error! Country CN is not known.', null,
                'Error! State NSW is not a state of MY.', null, null]::text[],
          'one check: blanks and the code the row holds pass, the first unknown code is said, '
          'a state belongs to its country');

-- The screens keep what was typed: the save's refusal is all they show.
-- The walk's case: supplier SHENZHENX is stored with country CN, a code the
-- list lacks; its other fields still save, its country changes only to a
-- known one.
select is(array[pg_temp.as_worker($$ select sqlmsg from upd_supplier('BETA', 'SHENZHENX', 'Shenzhen X', null, null, null,
                                    null, 'ZQ9X', null, null, null, null, 'APPROVED', null, 'LOCAL') $$),
                pg_temp.as_worker($$ select sqlmsg from upd_supplier('BETA', 'SHENZHENX', 'Shenzhen X', null, null, null,
                                    null, 'CN', null, null, null, null, 'APPROVED', null, 'ZQ9X') $$),
                (select country || ' ' || supplier_type from supplier_master where client = 'BETA' and supplier = 'SHENZHENX'),
                pg_temp.as_worker($$ select sqlmsg from upd_supplier('BETA', 'SHENZHENX', 'Shenzhen X', null, null, null,
                                    null, 'CN', null, null, null, null, 'APPROVED', null, 'LOCAL') $$)],
          array['Error! Country ZQ9X is not known.', 'Error! Supplier Type ZQ9X is not known.', 'CN OVERSEAS',
                'Supplier saved.'],
          'the supplier save refuses an unknown country or type and nothing changes; the country it holds stays');

-- Saves whose coded column the data above cannot show: a purchase order's
-- transport mode (a shipping mode), an item's ABC movement class and
-- sub-categories, an item's billing group (the client's own list), the job
-- data of a staff member, a service staff member and a user. Each refuses an
-- unknown code in the list's words and writes nothing; a job title of the
-- service staff's former list is a job title.
insert into t_arg (proc, name, value) values
  ('employee_master_job_update', 'p_company', 'VANTREL'), ('employee_master_job_update', 'p_employee', 'E001'),
  ('employee_master_job_update', 'p_job_type', 'FULL TIME'), ('employee_master_job_update', 'p_department', 'OPS'),
  ('hrm_personnel_profile_update', 'p_code', 'TECH01'), ('hrm_personnel_profile_update', 'p_name', 'Lim Technician'),
  ('hrm_personnel_profile_update', 'p_status', 'ACTIVE'), ('hrm_personnel_profile_update', 'p_department', 'CS'),
  ('hrm_personnel_profile_update', 'p_job_title', 'TECHNICIAN')
on conflict (proc, name) do update set value = excluded.value;
create temp table t_case (n int, proc text, arg text, value text, expected text);
insert into t_case values
  (1, 'upd_purchase_order', 'p_ship_mode', 'zq9x', 'Error! Shipping Mode ZQ9X is not known.'),
  (2, 'product_master_update', 'p_abc_class', 'ZQ9X', 'Error! ABC Movement ZQ9X is not known.'),
  (3, 'product_master_update', 'p_sub_category_1', 'ZQ9X', 'Error! Sub Category 1 ZQ9X is not known.'),
  (4, 'product_master_update', 'p_billing_group', 'BULK', 'Error! Billing Group BULK is not a billing group of client ACME.'),
  (5, 'employee_master_job_update', 'p_job_title', 'ZQ9X', 'Error! Job Title ZQ9X is not known.'),
  (6, 'employee_master_job_update', 'p_department', 'ZQ9X', 'Error! Department ZQ9X is not known.'),
  (7, 'employee_master_job_update', 'p_job_title', 'TECHNICIAN', 'Staff job data updated.'),
  (8, 'hrm_personnel_profile_update', 'p_job_title', 'ZQ9X', 'Error! Job Title ZQ9X is not known.'),
  (9, 'hrm_personnel_profile_update', 'p_job_title', 'COORDINATOR', 'Service staff TECH01 updated.'),
  (10, 'user_employee_job_update', 'p_department', 'ZQ9X', 'Error! Department ZQ9X is not known.'),
  (11, 'user_employee_job_update', 'p_job_title', 'ZQ9X', 'Error! Job Title ZQ9X is not known.');
alter table t_case add answer jsonb;
update t_case c set answer = pg_temp.worker_answer(pg_temp.call_of(p.oid, c.arg, c.value))
  from pg_proc p where p.pronamespace = 'calls'::regnamespace and p.proname = c.proc;
select is((select array_agg(c.n || ' ' || c.proc || '(' || c.arg || '): ' || coalesce(c.answer::text, 'no call') order by c.n)
             from t_case c
            where c.answer->'rows'->0->>'sqlmsg' is distinct from c.expected
               or (c.expected like 'Error!%' and (c.answer->>'writes')::bigint <> 0)),
          null, 'the saves of shipping modes, item classes, billing groups and job data refuse an unknown code and write nothing');

-- Job titles are one list: the former "JOB TITLE" list is gone and no
-- procedure names it; its codes are codes of "JOB_TITLE".
select is((select count(*) from parameter where param_group = 'JOB TITLE')
          + (select count(*) from pg_proc where pronamespace = 'public'::regnamespace and prosrc like '%''JOB TITLE''%'),
          0::bigint, 'no second list of job titles');
-- The move on rows of its own: the old list's codes join "JOB_TITLE" (one it
-- holds already stays as it is), a client's rows move, stored titles stay.
insert into parameter (param_group, param_code, param_desc, seq_no, default_flag) values
  ('JOB TITLE', 'WELDER', 'Welder', 1, 'N'), ('JOB TITLE', 'CLERK', 'Office clerk', 2, 'Y');
insert into client_parameter (client, param_group, param_code, param_desc) values ('ACME', 'JOB TITLE', 'WELDER', 'Welder');
update employee set job_title = 'WELDER' where employee_code = 'E002';
\set m :migrations '/3640_job_title_one_list.sql'
\i :m
select is(array[(select string_agg(param_code || ' ' || param_desc || ' ' || default_flag, ', ' order by param_code)
                   from parameter where param_group = 'JOB_TITLE' and param_code in ('WELDER', 'CLERK')),
                (select string_agg(param_group, ',') from parameter where param_code = 'WELDER'),
                (select string_agg(param_group, ',') from client_parameter where client = 'ACME' and param_code = 'WELDER'),
                (select job_title from employee where employee_code = 'E002')],
          array['CLERK Clerk N, WELDER Welder N', 'JOB_TITLE', 'JOB_TITLE', 'WELDER'],
          'the former list''s codes and client rows move into JOB_TITLE; stored titles stay');

select * from finish();
rollback;
