-- The columns that name a master record, found by what the data holds, not
-- by their names: for every text column of every table whose demo values
-- are all codes of a client, customer, item, supplier, location, warehouse
-- or carrier (compared as the keys are stored: upper case, no blanks
-- around), the delete check of that master reads the column, or the column
-- is part of what the master's delete removes, or it is named below with
-- the reason, and the reason is checked against the data where it can be.
-- The kept list the checks read is the catalogue's, and every column a
-- check or a key to a master reads has an index leading on the code.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- Every master's codes as they are stored.
create temp table master_code(kind text, code text);
insert into master_code
select 'CLIENT', client from client_master union all select 'CUSTOMER', customer from customer_master
union all select 'ITEM', item_no from product_master union all select 'SUPPLIER', supplier from supplier_master
union all select 'LOCATION', location from location union all select 'WAREHOUSE', warehouse from warehouse
union all select 'ENTITY', entity_code from entity;

-- Every text column's distinct values that are not blank.
create temp table column_value(table_name text, column_name text, value text);
do $$ declare r record; begin
  for r in select c.relname::text as t, a.attname::text as a from pg_class c join pg_attribute a on a.attrelid = c.oid
            where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p') and a.attnum > 0
              and not a.attisdropped and a.atttypid in ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
              and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e')
  loop
    execute format('insert into column_value select distinct %L, %L, x.%I::text from %I x '
                   'where nullif(trim(x.%I::text), '''') is not null', r.t, r.a, r.a, r.t, r.a);
  end loop;
end $$;

-- A column names a kind when each of its values (the every-client words
-- "*" and "ALL" aside) is a code of that kind.
create temp table found as
select v.table_name, v.column_name, m.kind
  from column_value v join master_code m on m.code = clean_key(v.value)
 group by 1, 2, 3
having count(distinct v.value) = (select count(*) from column_value w
                                   where w.table_name = v.table_name and w.column_name = v.column_name
                                     and clean_key(w.value) not in ('*', 'ALL'));

-- Found by value and read by no check, each with why.
create temp table not_read(kind text, table_name text, column_name text, reason text);
insert into not_read values
  ('CLIENT', 'stock', 'customer', 'a stock owner of the row''s client: the client itself, which the row''s client column names'),
  ('CLIENT', 'receipt_master', 'customer', 'the receipt''s stock owner: the client itself, which the row''s client column names'),
  ('CLIENT', 'receipt_detail', 'owner', 'a stock owner of the row''s client: the client itself, which the row''s client column names'),
  ('CLIENT', 'receipt_asn_line', 'owner', 'a stock owner of the row''s client: the client itself, which the row''s client column names'),
  ('CLIENT', 'purchase_order_line', 'owner', 'a stock owner of the row''s client: the client itself, which the row''s client column names'),
  ('CUSTOMER', 'client_parameter', 'second_key', 'the customer''s own parameters, deleted with it'),
  ('CLIENT', 'document_line_class', 'doc_client', 'the client of a document''s lines, kept with the document by the lines'' triggers: the lines'' own client column names it'),
  ('WAREHOUSE', 'acc_fixed_asset', 'location', 'where an asset stands: a place of the asset register, kept as typed');

select is(array(select format('%s %s.%s', f.kind, f.table_name, f.column_name) from found f
                 where not exists (select 1 from master_reference_column r where r.master = f.kind
                                      and r.table_name = f.table_name and r.code_column = f.column_name)
                   and not exists (select 1 from master_reference_parts(f.kind) p where p.table_name = f.table_name)
                   and not exists (select 1 from not_read n where (n.kind, n.table_name, n.column_name)
                                                                = (f.kind, f.table_name, f.column_name))
                 order by 1),
          '{}'::text[], 'every column whose values are codes of a master is read by that master''s delete check');
select is(array(select format('%s %s.%s', n.kind, n.table_name, n.column_name) from not_read n
                 where not exists (select 1 from found f where (f.kind, f.table_name, f.column_name)
                                                             = (n.kind, n.table_name, n.column_name))
                 order by 1),
          '{}'::text[], 'each column named as not read still holds codes of its master');
-- The found columns the issue named are among those read.
select ok(exists (select 1 from master_reference_column r where (r.master, r.table_name, r.code_column) = (k, t, c)),
          format('%s %s.%s is read', k, t, c))
  from (values ('ITEM', 'bom_master', 'setcode'), ('ITEM', 'bom_detail', 'setcode'), ('ITEM', 'kit_order', 'setcode'),
               ('ITEM', 'sales_order_line', 'setcode'), ('ITEM', 'delivery_order_line', 'item_no'),
               ('CLIENT', 'user_profile', 'web_client'), ('CUSTOMER', 'user_profile', 'web_customer'),
               ('WAREHOUSE', 'customer_delivery', 'warehouse'), ('WAREHOUSE', 'warehouse', 'host_whse'),
               ('ENTITY', 'acc_debit_note', 'bill_to'), ('ENTITY', 'job_rate_detail', 'service_provider'),
               ('CUSTOMER', 'receipt_detail', 'owner'), ('WAREHOUSE', 'sales_transport_order', 'src_code'),
               ('CUSTOMER', 'sales_order_master', 'dlvr_code')) v(k, t, c);

-- The reasons hold in the data: a stock owner that is a client is the row's
-- own client; an order's delivery code is its own customer or an address of it.
select is((select count(*) from stock x join client_master m on m.client = x.customer where x.customer <> x.client)
          + (select count(*) from receipt_master x join client_master m on m.client = x.customer where x.customer <> x.client)
          + (select count(*) from receipt_detail x join client_master m on m.client = x.owner where x.owner <> x.client)
          + (select count(*) from receipt_asn_line x join client_master m on m.client = x.owner where x.owner <> x.client)
          + (select count(*) from purchase_order_line x join client_master m on m.client = x.owner where x.owner <> x.client),
          0::bigint, 'a stock owner that is a client''s code is the row''s own client');
select is((select count(*) from sales_order_master o
            where o.dlvr_code is not null and o.dlvr_code <> o.customer
              and not exists (select 1 from customer_delivery d where d.client = o.client and d.customer = o.customer
                                 and d.delivery = o.dlvr_code)),
          0::bigint, 'an order''s delivery code is its customer or an address of it');

-- Codes are stored as the keys are (the checks compare them as stored).
select is(array(select distinct format('%s.%s', r.table_name, r.code_column)
                  from master_reference_column r
                  join column_value v on v.table_name = r.table_name and v.column_name = r.code_column
                  join master_code m on m.kind = r.master and m.code = clean_key(v.value)
                 where v.value <> m.code order by 1),
          '{}'::text[], 'every code a check reads is stored as its key is');

-- The kept list is the catalogue's, and the checks read it.
select is(array(select format('%s %s.%s %s %s %s %s %s', r.master, r.table_name, r.code_column, r.scope_column,
                              r.scope_table, r.scope_join, r.self_column, r.key_columns)
                  from master_reference_column r order by 1),
          array(select format('%s %s.%s %s %s %s %s %s', k, c.table_name, c.code_column, c.scope_column,
                              c.scope_table, c.scope_join, c.self_column, c.key_columns)
                  from unnest(master_reference_kinds()) k, master_reference_columns(k) c order by 1),
          'the kept list is what the catalogue says');
select is((select (length(p.prosrc) - length(replace(p.prosrc, 'v_key := (select', ''))) / length('v_key := (select')
             from pg_proc p where p.proname = 'master_reference_named'),
          (select count(*)::integer from master_reference_column),
          'the checks read one statement per kept column');

-- Every column a check reads, and every column of a key to a master, has
-- an index that leads on the code (its client or warehouse beside it).
create function pg_temp.indexed(p_table text, p_code text, p_scope text) returns boolean language sql as $$
  select exists (select 1 from pg_index i
                  where i.indrelid = p_table::regclass and i.indpred is null
                    and ((select a.attname::text from pg_attribute a where a.attrelid = i.indrelid and a.attnum = i.indkey[0]) = p_code
                         or p_scope is not null and i.indnatts >= 2
                            and array(select a.attname::text from pg_attribute a
                                       where a.attrelid = i.indrelid and a.attnum in (i.indkey[0], i.indkey[1]))
                                @> array[p_code, p_scope]))
$$;
select is(array(select format('%s.%s', r.table_name, r.code_column) from master_reference_column r
                 where not pg_temp.indexed(r.table_name, r.code_column,
                                           case when r.scope_table is null then r.scope_column end)
                 order by 1),
          '{}'::text[], 'every column a delete check reads has an index leading on the code');
select is(array(select format('%s.%s', f.conrelid::regclass, a.attname) from pg_constraint f
                  join pg_attribute a on a.attrelid = f.conrelid and a.attnum = f.conkey[array_length(f.conkey, 1)]
                 where f.contype = 'f'
                   and f.confrelid in ('client_master'::regclass, 'customer_master'::regclass, 'product_master'::regclass,
                                       'supplier_master'::regclass, 'location'::regclass, 'warehouse'::regclass,
                                       'entity'::regclass)
                   and not pg_temp.indexed(f.conrelid::regclass::text, a.attname,
                                           (select b.attname::text from pg_attribute b
                                             where b.attrelid = f.conrelid and b.attnum = f.conkey[1]
                                               and array_length(f.conkey, 1) > 1))
                 order by 1),
          '{}'::text[], 'every key to a master has an index leading on its code');

-- What the issue found, each refused now.
select is((select "SQLstatus" || ' ' || sqlmsg from delete_product('ACME', i, 'ADMIN')),
          '-1 Error! Item is named by bom detail 1 (its set item) and cannot be deleted.', i || ': a kit''s set item stays')
  from unnest(array['TEA-GIFT', 'BREAKFAST-SET']) i;

insert into client_master (client, client_name, company) values ('VALREF', 'Reference test client', 'VANTREL'),
                                                                ('VALOTHER', 'Another client', 'VANTREL');
insert into customer_master (client, customer, customer_name) values ('VALREF', 'VALSHOP', 'Reference test shop'),
                                                                     ('VALREF', 'VALGROUP', 'Reference test group');
insert into product_master (client, item_no, description) values ('VALREF', 'VALSET', 'A set'),
                                                                 ('VALREF', 'VALPART', 'A part of the set'),
                                                                 ('VALOTHER', 'VALSET', 'Another client''s set');
insert into warehouse (warehouse, description) values ('VALWH', 'Reference test warehouse'),
                                                      ('VALHOST', 'Hosting warehouse');

-- Each case: its rows written, then its steps in order (a delete and what it
-- answers, or a statement between), all undone after the case. A step's
-- answer is compared whole ('is') or by a pattern ('matches').
create temp table ref_case(id serial, name text, setup text, steps jsonb);
insert into ref_case (name, setup, steps) values
  ('a kit order keeps its set item',
   $$ insert into kit_order (client, kit_order, setcode, req_qty) values ('VALREF', 'KO1', 'VALSET', 1) $$,
   jsonb_build_array(jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_product('VALREF', 'VALSET', 'ADMIN') $$,
     'is', '-1 Error! Item is named by kit order KO1 (its set item) and cannot be deleted.', 'a kit order keeps its set item'))),
  ('an order line keeps the set it was ordered in',
   $$ insert into sales_order_master (client, order_no, status) values ('VALREF', 'SOSET', 'CLOSED');
      insert into sales_order_line (client, order_no, line_no, item_no, setcode, uom, qty_ordered, status)
      values ('VALREF', 'SOSET', 1, 'VALPART', 'VALSET', 'EA', 1, 'CLOSED') $$,
   jsonb_build_array(jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_product('VALREF', 'VALSET', 'ADMIN') $$,
     'is', '-1 Error! Item is named by sales order line SOSET 1 (its set item) and cannot be deleted.',
     'an order line keeps the set it was ordered in'))),
  -- A delivery order line's item is of its delivery order's client: another
  -- client's item of the same code stays named, this one goes.
  ('a delivery order line keeps its client''s item',
   $$ set local session_replication_role = replica;
      insert into delivery_order (delivery_order_no, client, status) values ('DOVAL', 'VALOTHER', 'CLOSED');
      insert into delivery_order_line (delivery_order_no, line_no, item_no, uom, qty) values ('DOVAL', 1, 'VALSET', 'EA', 1);
      set local session_replication_role = origin $$,
   jsonb_build_array(
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_product('VALOTHER', 'VALSET', 'ADMIN') $$,
       'is', '-1 Error! Item is named by delivery order line DOVAL 1 (its item) and cannot be deleted.',
       'a delivery order line keeps its client''s item'),
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_product('VALREF', 'VALSET', 'ADMIN') $$,
       'is', '0 Item VALSET deleted.', 'another client''s item of the same code is not named by it'))),
  ('a user''s web customer and web client stay',
   $$ update user_profile set web_client = 'VALREF', web_customer = 'VALSHOP' where user_id = 'GUEST1' $$,
   jsonb_build_array(
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('VALREF', 'VALSHOP', 'ADMIN') $$,
       'is', '-1 Error! Customer is named by user profile GUEST1 (its web customer) and cannot be deleted.',
       'a user''s web customer stays'),
     jsonb_build_array($$ update user_profile set web_customer = null where user_id = 'GUEST1';
                          delete from customer_master where client = 'VALREF' and customer = 'VALSHOP';
                          delete from product_master where client = 'VALREF' $$, null, null, null),
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_client('VALREF', 'ADMIN') $$,
       'is', '-1 Error! Client is named by user profile GUEST1 (its web client) and cannot be deleted.',
       'a user''s web client stays'))),
  -- A customer in another's stock owner group stays; its own group is no reference.
  ('a stock owner group',
   $$ update customer_master set stk_owner_group = 'VALGROUP' where client = 'VALREF' and customer = 'VALSHOP' $$,
   jsonb_build_array(
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('VALREF', 'VALGROUP', 'ADMIN') $$,
       'is', '-1 Error! Customer is named by customer VALSHOP (its stock owner group) and cannot be deleted.',
       'a customer that is another''s stock owner group stays'),
     jsonb_build_array($$ update customer_master set stk_owner_group = customer where client = 'VALREF' $$, null, null, null),
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from delete_customer('VALREF', 'VALGROUP', 'ADMIN') $$,
       'is', '0 Customer deleted.', 'a customer that is only its own group is deleted'))),
  -- A delivery address's warehouse stays (it was forgotten before).
  ('a delivery address keeps its warehouse',
   $$ insert into customer_delivery (client, customer, delivery, delivery_name, warehouse)
      values ('VALREF', 'VALSHOP', 'MAIN', 'Main address', 'VALWH') $$,
   jsonb_build_array(
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('VALWH', 'ADMIN') $$,
       'is', '-1 Error! Warehouse is named by customer delivery VALREF VALSHOP MAIN (its warehouse) and cannot be deleted.',
       'a delivery address keeps its warehouse'),
     jsonb_build_array($$ select warehouse from customer_delivery where client = 'VALREF' and customer = 'VALSHOP' $$,
       'is', 'VALWH', 'and the address still names it'))),
  -- A warehouse hosting another stays, one hosting only itself goes.
  ('a host warehouse',
   $$ update warehouse set host_whse = 'VALHOST' where warehouse in ('VALWH', 'VALHOST') $$,
   jsonb_build_array(
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('VALHOST', 'ADMIN') $$,
       'is', '-1 Error! Warehouse is named by warehouse VALWH (its host warehouse) and cannot be deleted.',
       'a warehouse hosting another stays'),
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('VALWH', 'ADMIN') $$,
       'matches', '^0 ', 'a warehouse hosted by another is deleted'),
     jsonb_build_array($$ select "SQLstatus" || ' ' || sqlmsg from warehouses_delete('VALHOST', 'ADMIN') $$,
       'matches', '^0 ', 'then the host, which hosts only itself')));

-- A case's steps answered, then undone.
create function pg_temp.ref_case_run(c ref_case)
returns table(n integer, mode text, have text, want text, description text) language plpgsql as $$
declare st jsonb; i integer := 0; v text; v_out jsonb := '[]';
begin
  begin
    execute c.setup;
    for st in select * from jsonb_array_elements(c.steps) loop
      i := i + 1;
      if st->>1 is null then
        execute st->>0;
      else
        execute st->>0 into v;
        v_out := v_out || jsonb_build_array(jsonb_build_object('n', c.id * 100 + i, 'mode', st->>1, 'have', v,
                                                               'want', st->>2, 'description', st->>3));
      end if;
    end loop;
    raise exception 'undo the case';
  exception when others then
    if sqlerrm <> 'undo the case' then raise; end if;
  end;
  return query select (e->>'n')::integer, e->>'mode', e->>'have', e->>'want', e->>'description'
                 from jsonb_array_elements(v_out) e;
end $$;

select case a.mode when 'is' then is(a.have, a.want, a.description) else matches(a.have, a.want, a.description) end
  from ref_case c cross join lateral pg_temp.ref_case_run(c) a
 order by a.n;

select * from finish();
rollback;
