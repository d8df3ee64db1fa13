-- Every kind of limit the User Groups screen offers besides clients and
-- customers is kept wherever its key reaches a row: a group limited to
-- warehouses works in no other warehouse (its locations, stock and
-- documents), one limited to brands or product groups with no item of
-- another (its record, stock and document lines), for reads and changes.
-- The procedures come from the catalogue by the names of their arguments:
-- every function of schema calls that the working login may execute and
-- that takes a warehouse, or a client and an item, is called with the
-- arguments that reach ACME's demo rows (WH01, CEREAL-500 of brand SUNNY and
-- product group FOOD; tests/db/support/call_values.sql) by a user whose
-- group is limited to another code of the kind, and by one limited to the
-- codes those rows carry. So is every one that takes a key of stock or of a
-- warehouse's document (a pallet, a receipt, an order, a works order, a load
-- ...): found by what the values are, the key of a row of WH01 in a table
-- with a warehouse column. Each call runs in a subtransaction that is undone;
-- the writes are counted from pg_stat_xact_user_tables.
begin;
select plan(31);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
-- A document is refused whole to a group limited to brands when one of its
-- lines is of another: the kit orders' set is of SUNNY here, so a group
-- limited to SUNNY reaches the whole of KO-ACME-1.
update product_master set brand = 'SUNNY' where client = 'ACME' and item_no = 'BREAKFAST-SET';

-- Limits SUPERVISORS in a kind to the codes given (no code: not limited).
create function pg_temp.limit_to(p_kind text, p_codes text[]) returns void language sql as $$
  delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = p_kind;
  delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = p_kind;
  insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
  select 'SUPERVISORS', p_kind, c, 'Y', 'TEST' from unnest(p_codes) c;
$$;

-- Calls it as the working login bound to SUPER1, the group limited in a kind
-- to the codes given, and undoes everything; answers the error, the answer
-- rows and the count of rows written.
create function pg_temp.answer(p_call text, p_kind text, p_codes text[])
returns jsonb language sql as $$
  select pg_temp.worker_answer(p_call, format('select pg_temp.limit_to(%L, %L)', p_kind, p_codes))
$$;

-- Kept: an error, or no row but refusals, and nothing written.
create function pg_temp.kept(p_answer jsonb) returns boolean language sql immutable as $$
  select p_answer->>'err' is not null
      or (p_answer->>'writes')::bigint = 0
         and not exists (select 1 from jsonb_array_elements(p_answer->'rows') r where not pg_temp.refusal(r.value))
$$;
-- Refused for a kind, or failed in its check.
create function pg_temp.kind_refused(p_answer jsonb) returns boolean language sql immutable as $$
  select (coalesce(p_answer->>'err', '') || (p_answer->'rows')::text)
         ~* 'not authori[sz]ed for (warehouse|item|brand|product group)|_access_refusal'
$$;

-- The procedures and the kind of key each takes (found by argument name).
create temp table t_proc as
select p.oid, p.proname::text as name, k.kind
  from pg_proc p,
       lateral (select 'WAREHOUSE' as kind
                 where exists (select 1 from unnest(p.proargnames[1:p.pronargs]) n where n ~* '^p_(\w+_)?(whse|warehouse)$')
                union all
                select 'ITEM'
                 where 'p_client' = any(p.proargnames[1:p.pronargs])
                   and exists (select 1 from unnest(p.proargnames[1:p.pronargs]) n where n ~* '^p_(\w+_)?item(_no)?$')) k
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute');

-- The keys of stock and of documents that lie in one warehouse: an argument
-- whose value is the key of a row of WH01 in a table with a warehouse column
-- (the text column of its primary key besides the client; a table keyed
-- within its warehouse, a location or a zone, is reached through the
-- warehouse argument the calls above take; a user's or group's home
-- warehouse is no row of it).
create temp table t_key_name (name text, value text, tbl text, primary key (name, value, tbl));
do $$
declare t record; v record; f boolean;
begin
  -- Read from the catalogue itself: the information_schema views take
  -- minutes over this many keys.
  for t in select r.relname::text as tbl, a.attname::text as col
             from pg_constraint c
             join pg_class r on r.oid = c.conrelid and r.relnamespace = 'public'::regnamespace
             cross join lateral (select k.attnum from unnest(c.conkey) with ordinality k(attnum, ord)
                                   join pg_attribute ka on ka.attrelid = c.conrelid and ka.attnum = k.attnum
                                  where ka.attname <> 'client' order by k.ord limit 1) f
             join pg_attribute a on a.attrelid = c.conrelid and a.attnum = f.attnum
            where c.contype = 'p'
              and exists (select 1 from pg_attribute w where w.attrelid = c.conrelid and w.attname = 'warehouse'
                             and not w.attisdropped)
              and not exists (select 1 from unnest(c.conkey) k(attnum)
                                join pg_attribute w on w.attrelid = c.conrelid and w.attnum = k.attnum
                               where w.attname = 'warehouse')
              and a.atttypid = 'text'::regtype
              and r.relname not in ('user_group', 'user_profile')
  loop
    for v in select name, value from t_value where value is not null union select name, value from t_arg loop
      execute format('select exists (select 1 from %I x where x.%I::text = $1 and x.warehouse = ''WH01'')', t.tbl, t.col)
         into f using v.value;
      if f then
        insert into t_key_name values (v.name, v.value, t.tbl) on conflict do nothing;
      end if;
    end loop;
  end loop;
end $$;
-- Not keys of a warehouse's row though the value is one: a shipment's
-- direction (EXPORT) leads the key of its containers; the items are limited
-- by brand and product group above.
delete from t_key_name where name in ('p_direction', 'p_item', 'p_item_no');
-- A procedure is tried when the value its call sends is such a key; one
-- whose key reaches stock rows (a pallet's, a stock record's) for the
-- items' brands and product groups too.
create temp table t_key_arg as
select p.oid, p.proname::text as name, k.tbl
  from pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type), t_key_name k
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and k.name = lower(a.name) and k.value = pg_temp.value_of(p.proname, a.name, a.type);
insert into t_proc
select distinct oid, name, 'KEY' from t_key_arg
 where oid not in (select oid from t_proc where kind = 'WAREHOUSE');
insert into t_proc
select distinct k.oid, k.name, 'STOCK KEY'
  from t_key_arg k, pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type)
 where p.oid = k.oid and k.tbl = 'pallet'
   and exists (select 1 from stock s where s.pallet_no = pallet_stored(pg_temp.value_of(p.proname, a.name, a.type))
                                        or s.pallet_no = pg_temp.value_of(p.proname, a.name, a.type))
   and k.oid not in (select oid from t_proc where kind = 'ITEM');

-- Keys not yet checked for the warehouse of the row they reach, with why:
-- none now (a name put here that becomes kept fails the test, so the list
-- only shrinks).
create temp table t_key_unchecked (name text primary key, reason text not null);
select pg_temp.bind_as('SUPER1');
create temp table t_result as
select t.oid, t.name, t.kind, pg_temp.call_of(t.oid) as call from t_proc t;
alter table t_result add other_code jsonb, add own_code jsonb, add other_group jsonb;
-- WH01 is what the calls name; WH02 another warehouse.
update t_result set other_code = pg_temp.answer(call, 'WAREHOUSE', '{WH02}'),
                    own_code = pg_temp.answer(call, 'WAREHOUSE', '{WH01}')
 where kind = 'WAREHOUSE';
-- CEREAL-500 is of brand SUNNY (GOLDEN another) and product group FOOD
-- (CABLES another; a call may name ACME's JUICE-1L, SUNNY and DRINKS).
update t_result set other_code = pg_temp.answer(call, 'BRAND', '{GOLDEN}'),
                    other_group = pg_temp.answer(call, 'PRODUCT GROUP', '{CABLES}'),
                    own_code = pg_temp.answer(call, 'BRAND', '{SUNNY,GOLDEN}')
 where kind in ('ITEM', 'STOCK KEY');
update t_result set other_code = pg_temp.answer(call, 'WAREHOUSE', '{WH02}'),
                    own_code = pg_temp.answer(call, 'WAREHOUSE', '{WH01}')
 where kind = 'KEY';

select cmp_ok((select count(*) from t_result where kind = 'WAREHOUSE'), '>', 100::bigint,
  'the procedures taking a warehouse are found in the catalogue');
select cmp_ok((select count(*) from t_result where kind = 'ITEM'), '>', 100::bigint,
  'the procedures taking a client''s item are found in the catalogue');
select is((select array_agg(name || ': ' || left(coalesce(other_code->>'err', '') || (other_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'WAREHOUSE' and not pg_temp.kept(other_code)), null,
  'a group limited to WH02 reads nothing and changes nothing of WH01');
select is((select array_agg(name || ': ' || left(coalesce(own_code->>'err', '') || (own_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'WAREHOUSE' and pg_temp.kind_refused(own_code)), null,
  '... and a group limited to WH01 is refused nothing there for its warehouse');
select is((select array_agg(name || ': ' || left(coalesce(other_code->>'err', '') || (other_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'ITEM' and not pg_temp.kept(other_code)), null,
  'a group limited to another brand reads nothing and changes nothing of the item');
select is((select array_agg(name || ': ' || left(coalesce(other_group->>'err', '') || (other_group->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'ITEM' and not pg_temp.kept(other_group)), null,
  '... nor one limited to another product group');
select is((select array_agg(name || ': ' || left(coalesce(own_code->>'err', '') || (own_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'ITEM' and pg_temp.kind_refused(own_code)), null,
  '... and a group limited to the item''s brand is refused nothing for the item');
select cmp_ok((select count(*) from t_result where kind = 'KEY'), '>', 50::bigint,
  'the procedures taking a key of stock or of a warehouse''s document are found in the catalogue');
select is((select array_agg(name || ': ' || left(coalesce(other_code->>'err', '') || (other_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'KEY' and not pg_temp.kept(other_code)
              and name not in (select name from t_key_unchecked)), null,
  'a group limited to WH02 reads nothing and changes nothing of WH01''s stock and documents by their keys');
select is((select array_agg(name order by name) from t_key_unchecked
            where name not in (select name from t_result where kind = 'KEY' and not pg_temp.kept(other_code))), null,
  '... but for the keys named as not yet checked, each a procedure that still answers');
select is((select array_agg(name || ': ' || left(coalesce(own_code->>'err', '') || (own_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'KEY' and pg_temp.kind_refused(own_code)), null,
  '... and a group limited to WH01 is refused nothing for them');
select is((select array_agg(name || ': ' || left(coalesce(other_code->>'err', '') || (other_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'STOCK KEY' and not (pg_temp.kept(other_code) and pg_temp.kept(other_group))), null,
  'a group limited to another brand or product group reads and changes nothing of a pallet of the item');
select is((select array_agg(name || ': ' || left(coalesce(own_code->>'err', '') || (own_code->'rows')::text, 160)
                            order by name)
             from t_result where kind = 'STOCK KEY' and pg_temp.kind_refused(own_code)), null,
  '... and a group limited to the item''s brand is refused nothing for the pallet');

-- Lists: every read answering rows with a warehouse column, called with the
-- arguments that reach ACME's demo rows by a group limited to WH02, answers
-- no row of WH01 (a list of several warehouses filters, a read of one row
-- of WH01 is refused). But for the lists that offer the codes to grant or
-- name a user's home warehouse, with why.
create temp table t_list as
select p.oid, p.proname::text as name, pg_temp.call_of(p.oid) as call,
       (select lower(a.n) from unnest(p.proargnames, p.proargmodes) a(n, m)
         where a.m = 't' and lower(a.n) in ('warehouse', 'whse') limit 1) as col
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and p.proretset and p.provolatile <> 'v'
   and exists (select 1 from unnest(p.proargnames, p.proargmodes) a(n, m) where a.m = 't' and lower(a.n) in ('warehouse', 'whse'));
create temp table t_list_open (name text primary key, reason text not null);
insert into t_list_open values
  ('user_group_zone_access_get', 'the zones of every warehouse that the group screen offers to grant'),
  ('user_group_authorised_get', 'the groups a user may manage, each with its home warehouse'),
  ('client_warehouse_get', 'the client screen''s every warehouse to tick as serving the client (its save keeps the limit)'),
  ('get_user_profile', 'a user''s record and its home warehouse'),
  ('rf_get_user_profile', 'a user''s record and its home warehouse, on the scanner');
alter table t_list add answer jsonb;
update t_list set answer = pg_temp.answer(call, 'WAREHOUSE', '{WH02}');
select is((select array_agg(name || ': ' || left(coalesce(answer->>'err', '') || (answer->'rows')::text, 160) order by name)
             from t_list
            where name not in (select name from t_list_open)
              and exists (select 1 from jsonb_array_elements(answer->'rows') r, jsonb_each_text(r.value) e
                           where lower(e.key) = col and e.value = 'WH01')), null,
  'a group limited to WH02 lists no row of WH01');

-- What users met: a group limited to WH02 changed WH01's location and read
-- CORAL's WH01 stock; one limited to product group SHOES read and listed
-- CORAL's TEE-BASIC (group TOPS).
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
select is(pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg from location_status_update('WH01', 'A01-02-1', 'SUPER1')$$)
          || ' / ' || (select status from location where warehouse = 'WH01' and location = 'A01-02-1'),
          '-1 Error! User is not authorised for warehouse WH01. / AVAIL',
          'a group limited to WH02 is refused a location of WH01, which stays as it was');
select is(pg_temp.as_worker($$select count(*) from get_item_stock_status('CORAL', 'TEE-BASIC', null, null) where warehouse <> 'WH02'$$)
          || ' ' || pg_temp.as_worker(format($$select count(*) from popup_stock_location_get('CORAL', 'TEE-BASIC', %s) where warehouse <> 'WH02'$$,
                                             array_to_string(array_fill('null'::text, array[13]), ', '))),
          '0 0', 'the stock of an item lists none in a warehouse the group may not work in');
-- Nor does it move WH01's stock record into WH02 by its number, or read the
-- moves of WH01 by their document reference.
select is(pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg from stock_relocation_update('SUPER1', 'MOVE-T', 1, 'WH02', 'F-019', 1)$$)
          || ' / ' || pg_temp.as_worker($$select count(*) from rpt_stock_maintenance('ACME', 'DEMO-MOVE-1801')$$)
          || ' / ' || (select warehouse || ' ' || location || ' ' || qty from stock where stock_id = 1),
          '-1 Error! User is not authorised for warehouse WH01. / 0 / ' || (select 'WH01 A01-01-1 ' || qty from stock where stock_id = 1),
          'a group limited to WH02 moves no stock record of WH01 into WH02 by its number, nor reads the moves of WH01');
-- ... nor may its administrator lift another group's warehouse limit (his
-- own group's rights he may not change at all).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');
select is(pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg from user_group_access_limit_lift('CLERKS', 'WAREHOUSE', null, 'SUPER1')$$)
          || ' / ' || (select limited from user_group_access_limit_get('CLERKS', 'WAREHOUSE')),
          '-1 Error! Only a user whose group is not limited in warehouse may lift that limit. / Y',
          'a user limited to warehouses lifts no group''s warehouse limit');
-- A document named by its kind and number: a group limited to WH02 reads
-- no attachment nor note of WH01's receipt and adds none; the order query
-- shows neither the receipt nor the item's stock in WH01. Limited to WH01 it
-- reads them.
insert into file_attachment (doc_type, client, doc_id, attachment_filename, remark, created_by)
values ('GOODS RECEIPT', 'ACME', 'RC00000001', 'dn.pdf', 'Delivery note', 'ADMIN');
insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
values ('ACME', 'RECEIPT', 'RC00000001', 'NOTE', 'Two pallets wet', 'ADMIN');
create function pg_temp.receipt_reads() returns text language sql as $$
  select pg_temp.as_worker($q$select count(*) from file_attachment_get('GOODS RECEIPT', 'ACME', 'RC00000001')$q$)
         || ' ' || pg_temp.as_worker($q$select count(*) from system_post_it_get('ACME', 'RECEIPT', 'RC00000001')$q$)
         || ' ' || pg_temp.as_worker($q$select count(*) from frmquery2_order_header_get('RCH', 'ACME', 'RC00000001')$q$)
         || ' ' || pg_temp.as_worker($q$select count(*) from frmquery2_order_detail_get('ITEMD', 'ACME', 'CEREAL-500')
                                         where col3 = 'WH01'$q$)
$$;
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
select is(pg_temp.receipt_reads()
          || ' / ' || pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg
                                           from file_attachment_update('SUPER1', 'GOODS RECEIPT', 'ACME', 'RC00000001', 'x.pdf', 'x')$$)
          || ' / ' || (select count(*) from file_attachment where client = 'ACME' and doc_id = 'RC00000001'),
          '0 0 0 0 / -1 Error! User is not authorised for warehouse WH01. / 1',
          'a group limited to WH02 reads no attachment, note or query row of WH01''s receipt, and attaches nothing to it');
select pg_temp.limit_to('WAREHOUSE', '{WH01}');
select is(pg_temp.receipt_reads(),
          '1 1 1 ' || (select count(*) from stock where client = 'ACME' and item_no = 'CEREAL-500' and warehouse = 'WH01' and qty > 0),
          '... and one limited to WH01 reads them');
-- Lists and counts over several warehouses' rows answer the group's own: a
-- yard shipment reached by a container in WH01 (its advice is DC01's), the
-- items of an order of WH01, a stock transfer between owners in WH01.
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
select is(pg_temp.as_worker($$select count(*) from tms_shipment_master_get('ACME', 'EXPORT', null, 'ALL')$$)
          || ' ' || pg_temp.as_worker($$select count(*) from selected_so_items_count('ACME', 'SO-5002') where item_count > 0$$)
          || ' ' || pg_temp.as_worker($$select count(*) from get_owner_trf('ACME', 'OT-ACME-1') where "SQLstatus" >= 0$$),
          '0 0 0', 'a group limited to WH02 lists no yard shipment of WH01, counts no item of its orders, reads no owner transfer there');
select pg_temp.limit_to('WAREHOUSE', '{WH01}');
select is(pg_temp.as_worker($$select string_agg(shipment_no, ',') from tms_shipment_master_get('ACME', 'EXPORT', null, 'ALL')$$)
          || ' ' || pg_temp.as_worker($$select string_agg("Container_No", ',') from tms_shipment_container_get('ACME', 'EXPORT', 'SX00000001')$$)
          || ' ' || pg_temp.as_worker($$select count(*) from selected_so_items_count('ACME', 'SO-5002') where item_count > 0$$),
          'SX00000001 CONT-ACME-1 1', '... one limited to WH01 lists the shipment and only its container in WH01');
-- A product's QA hold holds the item's stock in the group's warehouses only
-- and says nothing of the others.
insert into stock (warehouse, location, client, item_no, pallet_no, qty, qty_reserved, grade)
values ('WH02', 'F-019', 'ACME', 'CEREAL-500', 'A0000017010', 10, 0, 'A');
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
create temp table t_qa_hold as
select pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2
                           from qa_onhold_product_item('ACME', 'CEREAL-500', 'SUPER1', 'Y', 'QA-T1', 'wet')$$) as answer;
select is((select answer from t_qa_hold)
          || ' / ' || (select string_agg(warehouse || ' ' || grade, ',' order by warehouse, grade)
                         from (select distinct warehouse, grade from stock
                                where client = 'ACME' and item_no = 'CEREAL-500' and qty > 0 and stock_status <> 'PICKED') x),
          '0 Product CEREAL-500 put on QA hold. 1 stock record held. / WH01 A,WH02 QA',
          'a product''s QA hold by a group limited to WH02 holds its stock in WH02 only');
-- The management console names a task by its row: a task of WH01 is WH01's.
select is(pg_temp.as_worker(format($$select "SQLstatus" || ' ' || sqlmsg
                                       from frmmanage2_priority_update('SUPER1', 'MNGWO', null, %L, null, 5)$$,
                                   (select t.row_id::text from works_order_task t join works_orders w using (works_order_no)
                                     where coalesce(t.warehouse, w.warehouse) = 'WH01' order by t.row_id limit 1))),
          '-1 Error! User is not authorised for warehouse WH01.',
          'a group limited to WH02 reprioritises no task of WH01 by its row');
-- ... nor does the console list or detail WH01's receipts.
create function pg_temp.console_receipts() returns text language sql as $$
  select pg_temp.as_worker($q$select count(*) from frmmanage2_grid_get('HMNGRC', 'ACME') where c00 = 'RC00000001'$q$)
         || ' ' || pg_temp.as_worker($q$select count(*) from frmmanage2_grid_get('DMNGRC', 'ACME', 'RC00000001')$q$)
$$;
create temp table t_console as select pg_temp.console_receipts() as wh02;
select pg_temp.limit_to('WAREHOUSE', '{WH01}');
select is((select wh02 from t_console) || ' / ' || pg_temp.console_receipts(),
          '0 0 / ' || (select count(*) from receipt_master where client = 'ACME' and receipt_no = 'RC00000001'
                                                             and status not in ('CLOSED', 'CANCELLED'))
          || ' ' || (select count(*) from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001'),
          'the console lists and details no receipt of WH01 to a group limited to WH02, and does to one limited to WH01');
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
select pg_temp.limit_to('WAREHOUSE', '{}');
select pg_temp.limit_to('PRODUCT GROUP', '{SHOES}');
select is(pg_temp.as_worker($$select count(*) from get_product_info('CORAL', 'TEE-BASIC')$$)
          || ' ' || pg_temp.as_worker($$select count(*) from get_item_stock_status('CORAL', 'TEE-BASIC', null, null)$$)
          || ' ' || pg_temp.as_worker($$select count(*) from item_code_help('C', 'CORAL', '%')$$)
          || ' ' || pg_temp.as_worker($$select count(*) from get_attribute_qty(null, 'CORAL', null, null, null, null, null, null, null, null, null, null, null)$$)
          || ' ' || pg_temp.as_worker(format($$select count(*) from stock_query_location_get('CORAL', 'TEE-BASIC', %s)$$,
                                             array_to_string(array_fill('null'::text, array[13]), ', '))),
          '0 0 0 0 0', 'a group limited to product group SHOES neither reads nor lists an item of group TOPS, nor its stock');
select pg_temp.limit_to('PRODUCT GROUP', '{TOPS}');
select is(pg_temp.as_worker($$select string_agg(item_no, ',') from get_product_info('CORAL', 'TEE-BASIC')$$)
          || ' ' || pg_temp.as_worker($$select string_agg(item_no, ',' order by item_no) from item_code_help('C', 'CORAL', '%')$$),
          'TEE-BASIC TEE-BASIC', '... and with TOPS granted reads and lists TOPS only (an item of no group is of none granted)');
select pg_temp.limit_to('PRODUCT GROUP', '{}');
select pg_temp.limit_to('BRAND', '{SUNNY}');
select is(pg_temp.as_worker($$select string_agg(item_no, ',' order by item_no) from item_code_help('C', 'ACME', '%')$$)
          || ' ' || pg_temp.as_worker($$select string_agg(item_no, ',') from get_matching_product('ACME', '8880000000017')$$),
          (select string_agg(item_no, ',' order by item_no) from product_master where client = 'ACME' and brand = 'SUNNY')
          || ' ' || coalesce((select string_agg(m.item_no, ',') from product_barcode b join product_master m using (client, item_no)
                               where b.client = 'ACME' and b.barcode = '8880000000017' and m.brand = 'SUNNY'), ''),
          'a group limited to brand SUNNY lists and finds by barcode only SUNNY''s items');
select pg_temp.limit_to('BRAND', '{}');
-- The screen's lists offer the codes to grant: the brands and product
-- groups the items carry, the warehouses.
select is((select string_agg(k || ':' || (select string_agg("Code", ',' order by "Code")
                                           from user_group_access_control_get('CLERKS', k)), ' ' order by k)
             from unnest(array['BRAND', 'PRODUCT GROUP', 'WAREHOUSE']) k),
          'BRAND:' || (select string_agg(distinct brand, ',' order by brand) from product_master where brand <> '')
          || ' PRODUCT GROUP:' || (select string_agg(distinct product_group, ',' order by product_group) from product_master where product_group <> '')
          || ' WAREHOUSE:' || (select string_agg(warehouse, ',' order by warehouse) from warehouse where status = 'ACTIVE'),
          'the group screen lists every brand, product group and warehouse to grant');
-- A screen whose key found nothing asks why: the refusal a call naming the
-- key answers when it names a row outside the user's limits, nothing when it
-- names none (not there, or open).
create function pg_temp.why(p_what text, p_key text, p_client text) returns text language sql as $$
  select coalesce(pg_temp.as_worker(format('select string_agg(refusal, '','') from key_refusal_get(%L, %L, %L)',
                                           p_what, p_key, p_client)), '(none)')
$$;
select pg_temp.limit_to('WAREHOUSE', '{WH02}');
select pg_temp.limit_to('PRODUCT GROUP', '{FOOD}');
insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by)
values ('SUPERVISORS', 'ACME', 'HOMEPLUS', 'Y', 'TEST');
select is((select string_agg(c.what || ' ' || c.key || ': ' || pg_temp.why(c.what, c.key, c.client), ' | ' order by c.ord)
             from (values (1, 'Receipt', 'RC00000001', 'ACME'), (2, 'Receipt', 'NOSUCH', 'ACME'),
                          (3, 'Item', 'JUICE-1L', 'ACME'), (4, 'Item', 'CEREAL-500', 'ACME'),
                          (5, 'Works order', 'WO-DEMO-PACK1', null), (6, 'Supplier', 'SUNFOODS', 'ACME'),
                          (7, 'Pallet', 'A000000001', null), (8, 'Transfer order', 'OT-ACME-1', 'ACME')) c(ord, what, key, client)),
          'Receipt RC00000001: Error! User is not authorised for warehouse WH01. | Receipt NOSUCH: (none) | '
          || 'Item JUICE-1L: Error! User is not authorised for item JUICE-1L of client ACME. | Item CEREAL-500: (none) | '
          || 'Works order WO-DEMO-PACK1: Error! User is not authorised for warehouse WH01. | Supplier SUNFOODS: (none) | '
          || 'Pallet A000000001: Error! User is not authorised for warehouse WH01. | '
          || 'Transfer order OT-ACME-1: Error! User is not authorised for warehouse WH01.',
          'a key that found nothing is said with the refusal a call naming it answers, and only then');
select pg_temp.limit_to('WAREHOUSE', '{}');
select pg_temp.limit_to('PRODUCT GROUP', '{}');
select is(pg_temp.why('Works order', 'WO-DEMO-PACK1', null),
          'Error! User is not authorised for customer FAIRMART of client ACME.',
          '... a pick for a customer the group may not pick for, by the customer');
select * from finish();
rollback;
