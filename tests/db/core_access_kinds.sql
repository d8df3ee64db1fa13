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
-- codes those rows carry. Each call runs in a subtransaction that is undone;
-- the writes are counted from pg_stat_xact_user_tables.
begin;
select plan(14);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();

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
 where kind = 'ITEM';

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
-- ... nor may its administrator lift another group's warehouse limit (his
-- own group's rights he may not change at all).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');
select is(pg_temp.as_worker($$select "SQLstatus" || ' ' || sqlmsg from user_group_access_limit_lift('CLERKS', 'WAREHOUSE', null, 'SUPER1')$$)
          || ' / ' || (select limited from user_group_access_limit_get('CLERKS', 'WAREHOUSE')),
          '-1 Error! Only a user whose group is not limited in warehouse may lift that limit. / Y',
          'a user limited to warehouses lifts no group''s warehouse limit');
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
select * from finish();
rollback;
