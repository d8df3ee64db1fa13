-- A client, customer, item, supplier, location, warehouse or entity (a
-- carrier) that any row of any other table names (a document open or closed,
-- its history) is not deleted, and the refusal names the row; where a column
-- always holds a client's code the database keeps the reference itself.
-- Table-driven from the catalogue: a row naming a fresh record of each kind
-- is written in every table and column that names one (references off while
-- it is written), and each delete must refuse, naming that table; a table
-- made here is looked at without a change to the check.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- A client with one customer and nothing else; another with one item.
insert into client_master (client, client_name, company) values ('DELREF', 'Delete test client', 'VANTREL'),
                                                                ('DELITEM', 'Delete test items', 'VANTREL');
insert into customer_master (client, customer, customer_name) values ('DELREF', 'SHOP', 'Delete test shop');
insert into product_master (client, item_no, description) values ('DELITEM', 'GADGET', 'Delete test item');
-- A supplier, a warehouse with one location, an entity, each named by nothing.
insert into supplier_master (client, supplier, supplier_name) values ('DELITEM', 'DELSUP', 'Delete test supplier');
insert into warehouse (warehouse, description) values ('DELWH', 'Delete test warehouse');
insert into location (warehouse, location) values ('DELWH', 'DELLOC');
insert into entity (entity_code, entity_name) values ('DELENT', 'Delete test carrier');

-- Writes one row of a table naming the client p_client in p_client_column
-- (and the code p_code in p_code_column); answers its ctid as text, null
-- when a required value could not be made.
create function pg_temp.naming_row(p_table text, p_client_column text, p_code_column text,
                                   p_client text, p_code text, p_extra jsonb default '{}')
returns text language plpgsql as $$
declare
  v_columns text := '';
  v_values text := '';
  a record;
  v_ctid text;
begin
  for a in select att.attname::text as name, format_type(att.atttypid, att.atttypmod) as type,
                  -- the first value a check of the column alone lists
                  (select substring(pg_get_constraintdef(k.oid) from '''([^'']*)''') from pg_constraint k
                    where k.conrelid = att.attrelid and k.contype = 'c' and k.conkey = array[att.attnum]
                      and pg_get_constraintdef(k.oid) ~ '= ANY \(ARRAY\['
                    limit 1) as listed
             from pg_attribute att
            where att.attrelid = p_table::regclass and att.attnum > 0 and not att.attisdropped
              and att.attgenerated = '' and att.attidentity = ''
              and (att.attnotnull and not att.atthasdef
                   or att.attname in (p_client_column, coalesce(p_code_column, p_client_column))
                   or p_extra ? att.attname)
  loop
    v_columns := v_columns || format('%I, ', a.name);
    v_values := v_values || case
      when a.name = p_client_column then quote_literal(p_client)
      when a.name = p_code_column then quote_literal(p_code)
      when p_extra ? a.name then quote_literal(p_extra ->> a.name)
      when a.listed is not null then quote_literal(a.listed)
      when a.type = 'text' or a.type like 'character%' then quote_literal('T' || upper(substr(md5(random()::text), 1, 10)))
      when a.type in ('integer', 'bigint', 'smallint') or a.type like 'numeric%' then '1'
      when a.type = 'date' then 'current_date'
      when a.type like 'timestamp%' then 'now()'
      when a.type = 'boolean' then 'false'
      when a.type = 'bytea' then quote_literal('')
      else 'null' end || ', ';
  end loop;
  perform set_config('session_replication_role', 'replica', true);
  begin
    execute format('insert into %I (%s) values (%s) returning ctid::text', p_table, rtrim(v_columns, ', '),
                   rtrim(v_values, ', '))
      into v_ctid;
  exception when check_violation then
    -- a check the values above miss (a pattern): the table's checks are not
    -- what is tried here, so they go (undone with the test)
    for a in select k.conname from pg_constraint k where k.conrelid = p_table::regclass and k.contype = 'c' loop
      execute format('alter table %I drop constraint %I', p_table, a.conname);
    end loop;
    execute format('insert into %I (%s) values (%s) returning ctid::text', p_table, rtrim(v_columns, ', '),
                   rtrim(v_values, ', '))
      into v_ctid;
  when not_null_violation or invalid_text_representation then
    v_ctid := null;
  end;
  perform set_config('session_replication_role', 'origin', true);
  return v_ctid;
end $$;

-- The client's delete and, when p_customer_too, first the customer's:
-- "<customer's status> <its message> / <client's status> <its message>".
create function pg_temp.deletes(p_customer_too boolean) returns text language sql as $$
  select case when p_customer_too then (select "SQLstatus" || ' ' || sqlmsg from delete_customer('DELREF', 'SHOP', 'ADMIN'))
              else '-' end
         || ' / ' || (select "SQLstatus" || ' ' || sqlmsg from delete_client('DELREF', 'ADMIN'))
$$;

-- The delete of the fresh record of a kind: "<status> <message>".
create function pg_temp.delete_of(p_master text) returns text language sql as $$
  select r."SQLstatus" || ' ' || r.sqlmsg
    from (select * from delete_product('DELITEM', 'GADGET', 'ADMIN') where p_master = 'ITEM'
          union all select * from delete_supplier('DELITEM', 'DELSUP', 'ADMIN') where p_master = 'SUPPLIER'
          union all select * from delete_location('DELWH', 'DELLOC', 'ADMIN') where p_master = 'LOCATION'
          union all select * from warehouses_delete('DELWH', 'ADMIN') where p_master = 'WAREHOUSE'
          union all select * from entity_master_delete('DELENT', 'ADMIN') where p_master = 'ENTITY') r
$$;

-- One row naming the fresh record of the kind in the table and column (with
-- its client or warehouse in the scope column, or in its document's when the
-- row keeps none: p_scope_table, joined as p_scope_join says): the delete
-- refuses and names the table; the rows are taken away after.
create function pg_temp.try_column(p_master text, p_table text, p_scope_column text, p_code_column text,
                                   p_scope_table text default null, p_scope_join text default null)
returns setof text language plpgsql as $$
declare
  v_code text := case p_master when 'CLIENT' then 'DELREF' when 'CUSTOMER' then 'SHOP' when 'ITEM' then 'GADGET'
                               when 'SUPPLIER' then 'DELSUP' when 'LOCATION' then 'DELLOC'
                               when 'WAREHOUSE' then 'DELWH' else 'DELENT' end;
  v_scope text := case p_master when 'CUSTOMER' then 'DELREF' when 'LOCATION' then 'DELWH' else 'DELITEM' end;
  v_ctid text := pg_temp.naming_row(p_table, case when p_scope_table is null then coalesce(p_scope_column, p_code_column)
                                                  else p_code_column end, p_code_column,
                                    case when p_scope_column is null or p_scope_table is not null then v_code
                                         else v_scope end, v_code);
  v_parent_ctid text;
  v_row jsonb;
  v_link jsonb := '{}';
  j record;
  v_named text := format('^-1 Error! %s is named by %s .* \(its %s\) and cannot be deleted\.$', initcap(p_master),
                         master_reference_table_words(p_table), master_reference_column_words(p_code_column));
  v_what text := format('%s.%s', p_table, p_code_column);
  v_answer text;
begin
  if v_ctid is null then
    return next fail(format('%s: a row could be written', v_what));
    return;
  end if;
  if p_scope_table is not null then
    -- the row's document, of the record's client
    execute format('select to_jsonb(x) from %I x where ctid = $1::tid', p_table) into v_row using v_ctid;
    for j in select m[1] as parent_column, m[2] as row_column
               from regexp_matches(p_scope_join, 's\.(\w+) = x\.(\w+)', 'g') m loop
      v_link := v_link || jsonb_build_object(j.parent_column, v_row ->> j.row_column);
    end loop;
    v_parent_ctid := pg_temp.naming_row(p_scope_table, p_scope_column, null, v_scope, null, v_link);
  end if;
  if p_master = 'CUSTOMER' then
    -- the customer's delete alone: a row of the client's own parts (its
    -- stock owners, its customers) names the customer, not the client
    v_answer := (select "SQLstatus" || ' ' || sqlmsg from delete_customer('DELREF', 'SHOP', 'ADMIN'));
  elsif p_master = 'CLIENT' then
    v_answer := split_part(pg_temp.deletes(false), ' / ', 2);
  else
    v_answer := pg_temp.delete_of(p_master);
  end if;
  if (p_master, p_table) in (('CLIENT', 'product_master'), ('CLIENT', 'stock')) then
    return next matches(v_answer, '^-1 Error! Client has (items|stock) and cannot be deleted\.$', v_what || ': the client has items or stock');
  elsif (p_master, p_table) = ('ITEM', 'stock') then
    return next is(v_answer, '-1 Item cannot be deleted: it has stock.', v_what || ': the item has stock');
  elsif (p_master, p_table) = ('ITEM', 'attribute_series') then
    return next matches(v_answer, '^-1 Item cannot be deleted: documents name', v_what || ': the item''s attribute values are named');
  else
    return next matches(v_answer, v_named, format('%s: the %s is not deleted, the refusal names the row', v_what,
                                                 lower(p_master)));
  end if;
  perform set_config('session_replication_role', 'replica', true);
  execute format('delete from %I where ctid = $1::tid', p_table) using v_ctid;
  if v_parent_ctid is not null then
    execute format('delete from %I where ctid = $1::tid', p_scope_table) using v_parent_ctid;
  end if;
  perform set_config('session_replication_role', 'origin', true);
end $$;

-- The tables the old checks never looked at are among those read.
select ok(exists (select 1 from master_reference_columns('CUSTOMER') c
                   where c.table_name = t and c.code_column = col), t || '.' || col || ' names a customer')
  from (values ('bill_lading', 'consignee'), ('airwaybill_master', 'consignee'), ('truck_load_order', 'customer'),
               ('despatch_load', 'customer'), ('sales_order_master', 'customer'), ('invoice_master', 'customer')) v(t, col);
select ok(exists (select 1 from master_reference_columns('CLIENT') c where c.table_name = t), t || ' names a client')
  from unnest(array['sales_order_master', 'acc_debit_note', 'invoice_master', 'job_cost_detail', 'stock_movement',
                    'stock_transaction', 'sales_order_line', 'owner_trf_master']) t;
select ok(not exists (select 1 from master_reference_columns('CUSTOMER') c where c.table_name = 'crm_consumer'),
          'a service consumer''s own number is no customer');
select ok(not exists (select 1 from master_reference_columns('CLIENT') c where c.table_name = t),
          t || ' is deleted with the client, not counted')
  from unnest(array['client_master', 'customer_master', 'customer_delivery', 'supplier_master', 'client_warehouse',
                    'delivery_instruction']) t;

-- Every text column named client or customer-like of the catalogue is read
-- by the check, or is part of what the delete removes, or is no code at all
-- (a list kept here, each with why).
select is(array(select format('%s.%s', c.relname, a.attname)
                  from pg_class c join pg_attribute a on a.attrelid = c.oid
                 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
                   and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
                   and a.attname in ('client', 'client_code', 'dest_client', 'customer', 'customer_code', 'consignee')
                   and c.relname not in ('client_master', 'customer_master', 'customer_delivery', 'client_parameter',
                                         'supplier_master', 'client_stockowner', 'client_warehouse',
                                         'customer_product', 'delivery_instruction', 'value_add_service',
                                         'cycle_count_frequency', 'supplier_item')
                   and not exists (select 1 from master_reference_columns('CLIENT') r
                                    where r.table_name = c.relname and r.code_column = a.attname)
                   and not exists (select 1 from master_reference_columns('CUSTOMER') r
                                    where r.table_name = c.relname and r.code_column = a.attname)
                 order by 1),
          '{}'::text[], 'every client and customer column is read by the delete check');
select is(array(select format('%s.%s', c.relname, a.attname)
                  from pg_class c join pg_attribute a on a.attrelid = c.oid
                 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
                   and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
                   and a.attname in ('item_no', 'orig_item_no', 'dest_item_no')
                   and exists (select 1 from pg_attribute k where k.attrelid = c.oid and k.attname = 'client')
                   and c.relname <> 'product_master'
                   -- the item's own parts, deleted with it
                   and not exists (select 1 from pg_constraint f where f.conrelid = c.oid and f.contype = 'f'
                                      and f.confrelid = 'product_master'::regclass and f.confdeltype = 'c')
                   and not exists (select 1 from master_reference_columns('ITEM') r
                                    where r.table_name = c.relname and r.code_column = a.attname)
                 order by 1),
          '{}'::text[], 'every item column beside a client is read by the item''s delete check');
-- A key to client_master or customer_master never deletes a document with
-- the master: only the master's own parts go with it.
select is(array(select f.conrelid::regclass::text from pg_constraint f
                 where f.contype = 'f' and f.confrelid in ('client_master'::regclass, 'customer_master'::regclass)
                   and f.confdeltype not in ('r', 'a')
                   and f.conrelid::regclass::text not in ('client_warehouse', 'value_add_service', 'cycle_count_frequency',
                                                          'customer_product', 'delivery_instruction')
                 order by 1),
          '{}'::text[], 'no key deletes or empties a document with its client or customer');
-- Where the client column always holds a client's code, the database keeps
-- it. Left out (read by the check only): codes of no client ("ALL", "*", a
-- company, a blank), what interface files held, the customers' access of a
-- group (and its mark that the group is limited for the client's customers), a user's web client (a setting of the user's profile), a count of
-- every client's stock ("All Clients"), and the record of a purge's
-- authorisation (it outlives the client).
select is(array(select format('%s.%s', r.table_name, r.code_column) from master_reference_columns('CLIENT') r
                 where not exists (select 1 from pg_constraint f
                                    where f.conrelid = r.table_name::regclass and f.contype = 'f'
                                      and f.confrelid = 'client_master'::regclass and f.confdeltype in ('r', 'a')
                                      and f.conkey = array[(select a.attnum from pg_attribute a
                                                             where a.attrelid = f.conrelid and a.attname = r.code_column)])
                   and r.table_name not in ('email_address', 'email_schedule', 'exchange_rate', 'file_attachment',
                                            'label_user', 'label_utility', 'report_template', 'system_post_it',
                                            'interface_queue', 'interface_upload_msg', 'interface_file_register',
                                            'enhance_client_request', 'realtime_order_alert', 'realtime_order_alerted',
                                            'stock_status_snapshot', 'stock_status_snapshot_run', 'job_rate_detail',
                                            'product_attribute_exclusion', 'product_size_color_class',
                                            'transport_point', 'cycle_count_plan', 'user_group_customer', 'user_group_customer_limit',
                                            'utility_authorisation_use', 'user_profile', 'stocktake_master')
                 order by 1),
          '{}'::text[], 'every client column that always holds a client''s code has a key that restricts the delete');

-- Every table and column of every kind: a row naming the record keeps it.
select pg_temp.try_column(r.master, r.table_name, r.scope_column, r.code_column, r.scope_table, r.scope_join)
  from master_reference_column r order by r.master, r.table_name, r.code_column;
-- and each record that nothing names is deleted
savepoint unnamed;
select is(pg_temp.delete_of(k), '0 ' || m, k || ': deleted when nothing names it')
  from (values ('ITEM', 'Item GADGET deleted.'), ('SUPPLIER', 'Supplier deleted.'),
               ('LOCATION', 'Location DELLOC deleted.'), ('ENTITY', 'Entity DELENT deleted.')) v(k, m);
select matches(pg_temp.delete_of('WAREHOUSE'), '^0 ', 'WAREHOUSE: deleted when nothing names it');
rollback to savepoint unnamed;

-- Closed documents keep their client and customer too.
savepoint closed;
insert into bill_lading (bl_no, client, consignee, status, created_by) values ('BLDEL', 'DELREF', 'SHOP', 'CLOSED', 'ADMIN');
select is(pg_temp.deletes(true),
          '-1 Error! Customer is named by bill of lading BLDEL (its consignee) and cannot be deleted. / '
          '-1 Error! Client is named by bill of lading BLDEL (its client) and cannot be deleted.',
          'a closed bill of lading keeps its consignee and its client');
rollback to savepoint closed;
-- (the load's order and the truck load's delivery order left out: references off)
set local session_replication_role = replica;
insert into despatch_load (load_key, client, order_no, customer) values ('LDDEL', 'DELREF', 'SODEL', 'SHOP');
set local session_replication_role = origin;
select matches(pg_temp.deletes(true), '^-1 Error! Customer is named by despatch load LDDEL SODEL \(its customer\)',
               'a despatch load keeps its customer');
rollback to savepoint closed;
set local session_replication_role = replica;
insert into truck_load_order (delivery_order_no, load_ref, client, customer) values ('DODEL', 'TLDEL', 'DELREF', 'SHOP');
set local session_replication_role = origin;
select matches(pg_temp.deletes(true), '^-1 Error! Customer is named by truck load order DODEL',
               'a truck-load order keeps its customer');
rollback to savepoint closed;
insert into sales_order_master (client, order_no, customer, status) values ('DELREF', 'SODEL', 'SHOP', 'CLOSED');
select matches(pg_temp.deletes(true), '^-1 Error! Customer is named by sales order SODEL \(its customer\) .* / -1 Error! Client is named by',
               'a closed sales order keeps its customer and its client');
rollback to savepoint closed;
insert into acc_debit_note (company, debit_note, client, status) values ('VANTREL', 'DNDEL', 'DELREF', 'POSTED');
select is(pg_temp.deletes(false), '- / -1 Error! Client is named by debit note VANTREL DNDEL (its client) and cannot be deleted.',
          'a posted debit note keeps its client');
rollback to savepoint closed;
insert into invoice_master (client, invoice_no, status, amount, paid_amount) values ('DELREF', 'INVDEL', 'PAID', 10, 10);
select is(pg_temp.deletes(false), '- / -1 Error! Client is named by invoice INVDEL (its client) and cannot be deleted.',
          'a paid invoice keeps its client');
rollback to savepoint closed;
insert into job_cost_detail (client, job_type, job_no, line_no) values ('DELREF', 'INBOUND', 'JOBDEL', 1);
select matches(pg_temp.deletes(false), '^- / -1 Error! Client is named by job cost detail ',
               'a job cost line keeps its client');
rollback to savepoint closed;

insert into sales_order_master (client, order_no, status) values ('DELITEM', 'SOITEM', 'CLOSED');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('DELITEM', 'SOITEM', 1, 'GADGET', 'EA', 1, 'CLOSED');
select is((select "SQLstatus" || ' ' || sqlmsg from delete_product('DELITEM', 'GADGET', 'ADMIN')),
          '-1 Error! Item is named by sales order line SOITEM 1 (its item) and cannot be deleted.',
          'a closed order''s line keeps its item');
rollback to savepoint closed;
select is((select "SQLstatus" from delete_product('DELITEM', 'GADGET', 'ADMIN')), 0, 'an item that nothing names is deleted');
rollback to savepoint closed;

-- The database keeps the reference whatever deletes the client.
insert into sales_order_master (client, order_no, customer, status) values ('DELREF', 'SODEL', 'SHOP', 'CLOSED');
select throws_ok($$delete from client_master where client = 'DELREF'$$, '23503', null,
                 'a client named by an order cannot be deleted by hand either');
rollback to savepoint closed;
insert into bill_lading (bl_no, client, consignee, status, created_by) values ('BLDEL', 'DELREF', 'SHOP', 'CLOSED', 'ADMIN');
select throws_ok($$delete from customer_master where client = 'DELREF' and customer = 'SHOP'$$, '23503', null,
                 'nor a customer named as consignee');
rollback to savepoint closed;
select throws_ok($$insert into sales_order_master (client, order_no, status) values ('NOSUCHCLIENT', 'SODEL', 'OPEN')$$,
                 '23503', null, 'and no document names a client that does not exist');
rollback to savepoint closed;

-- With nothing naming them both deletes pass (the customer first, then the client).
select is(pg_temp.deletes(true), '0 Customer deleted. / 0 Client deleted.',
          'a client and a customer that nothing names are deleted');
rollback to savepoint closed;

-- A pallet is named as shown, without its check suffix.
insert into pallet (pallet_no, warehouse, location, status) values (pallet_stored('PDEL1'), 'DELWH', 'DELLOC', 'CLOSED');
select is(pg_temp.delete_of('LOCATION'), '-1 Error! Location is named by pallet PDEL1 (its location) and cannot be deleted.',
          'a pallet that stood at the location keeps it, named as shown');
rollback to savepoint closed;

-- A table made after the check was written is looked at once the list is
-- kept again (as every load does after its migrations).
create table public.test_new_document (doc_no text primary key, client text not null, customer text,
                                       status text not null default 'CLOSED');
insert into test_new_document values ('N1', 'DELREF', 'SHOP');
select cmp_ok(master_reference_refresh(), '>', 0, 'the list is kept again');
select is(pg_temp.deletes(true),
          '-1 Error! Customer is named by test new document N1 (its customer) and cannot be deleted. / '
          '-1 Error! Client is named by test new document N1 (its client) and cannot be deleted.',
          'a new table''s row keeps the client and the customer');


-- The columns an item's delete leaves to the keys that restrict it are
-- those with such a key, checked at once: a key checked only at the
-- transaction's end would let the delete through and fail later.
rollback to savepoint closed;
select is(array(select format('%s.%s', m.table_name, m.code_column) from master_reference_column m
                 where m.master = 'ITEM' and m.keyed order by 1),
          array(select format('%s.%s', m.table_name, m.code_column) from master_reference_column m
                 where m.master = 'ITEM'
                   and exists (select 1 from pg_constraint f
                                where f.conrelid = m.table_name::regclass and f.contype = 'f'
                                  and f.confrelid = 'product_master'::regclass and f.confdeltype in ('a', 'r')
                                  and not f.condeferrable
                                  and (select a.attnum from pg_attribute a
                                        where a.attrelid = f.conrelid and a.attname = m.code_column) = any (f.conkey))
                 order by 1),
          'the item columns left to the delete are those with a key that restricts it at once');
select ok((select not keyed from master_reference_column
            where master = 'ITEM' and table_name = 'delivery_order_line' and code_column = 'item_no'),
          'a delivery order line''s item, without a key (its client is its document''s), is looked at before the delete');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, uom_type, lowest_uom)
values ('DELITEM', 'GADGET', 'EA', 1, 'EA', 1, 'LOOSE', 'Y');
create table public.test_deferred_line (doc_no text primary key, client text not null, item_no text not null,
                                        foreign key (client, item_no) references product_master (client, item_no)
                                          deferrable initially deferred);
create table public.test_keyed_line (doc_no text primary key, client text not null, item_no text not null,
                                     foreign key (client, item_no) references product_master (client, item_no));
select cmp_ok(master_reference_refresh(), '>', 0, 'the list is kept again with two keyed tables');
select is(array(select format('%s %s', m.table_name, m.keyed) from master_reference_column m
                 where m.master = 'ITEM' and m.table_name like 'test\_%' order by 1),
          array['test_deferred_line f', 'test_keyed_line t'],
          'a key checked at the transaction''s end is not left to the delete');
-- The item's delete with one row naming GADGET in the table (written with
-- the keys off, p_role the replication role the delete runs in):
-- "<status> <message> / <msg2> / <items> item, <units> unit".
create function pg_temp.item_delete_named_by(p_table text, p_role text default 'origin')
returns text language plpgsql as $$
declare
  v_ctid text;
  v text;
begin
  if p_table like 'test\_%' then
    execute format('insert into %I values (''K1'', ''DELITEM'', ''GADGET'') returning ctid::text', p_table) into v_ctid;
  else
    v_ctid := pg_temp.naming_row(p_table, 'client', 'item_no', 'DELITEM', 'GADGET');
  end if;
  perform set_config('session_replication_role', p_role, true);
  select r."SQLstatus" || ' ' || r.sqlmsg || ' / ' || r.sqlmsg2 into v
    from delete_product('DELITEM', 'GADGET', 'ADMIN') r;
  perform set_config('session_replication_role', 'origin', true);
  v := v || ' / ' || (select count(*) from product_master where client = 'DELITEM' and item_no = 'GADGET') || ' item, '
         || (select count(*) from product_uom where client = 'DELITEM' and item_no = 'GADGET') || ' unit';
  perform set_config('session_replication_role', 'replica', true);
  execute format('delete from %I where ctid = $1::tid', p_table) using v_ctid;
  perform set_config('session_replication_role', 'origin', true);
  return v;
end $$;
select is(pg_temp.item_delete_named_by(t, r), format('%s / GADGET / 1 item, 1 unit', e), d)
  from (values ('test_keyed_line', 'origin',
                '-1 Error! Item is named by test keyed line K1 (its item) and cannot be deleted.',
                'a row whose key refuses the delete: the refusal as worded before, the item and its units kept'),
               ('test_deferred_line', 'origin',
                '-1 Error! Item is named by test deferred line K1 (its item) and cannot be deleted.',
                'a row whose key is checked at the end: refused before the delete, the item and its units kept'),
               ('stock', 'origin', '-1 Item cannot be deleted: it has stock.',
                'stock: its own refusal, the item and its units kept'),
               ('test_keyed_line', 'replica',
                '-1 Error! Item is named by test keyed line K1 (its item) and cannot be deleted.',
                'with the keys'' triggers off every column is looked at first'))
       v(t, r, e, d);
select * from finish();
rollback;
