-- Deleting a client or a customer is refused while any document table of the
-- catalogue holds an open document that names it, and allowed once that
-- document is closed. Table-driven from the catalogue: one open row of every
-- document table (its required columns filled, references off while it is
-- written), then the same row closed; and a document table made here is
-- looked at without a change to the check.
begin;
select * from no_plan();
select set_config('wms.user_id', 'ADMIN', true);

-- A client with one customer and nothing else.
insert into client_master (client, client_name, company) values ('DELDOC', 'Delete test client', 'VANTREL');
insert into customer_master (client, customer, customer_name) values ('DELDOC', 'SHOP', 'Delete test shop');

-- Writes one row of a table naming the client (and the customer), its status
-- p_status; the row's ctid as text, null when the table's own checks refuse
-- every value tried.
create function pg_temp.document_row(p_table text, p_status_column text, p_customer_column text, p_status text)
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
                   or att.attname in ('client', p_status_column, coalesce(p_customer_column, 'client')))
  loop
    v_columns := v_columns || format('%I, ', a.name);
    v_values := v_values || case
      when a.name = 'client' then quote_literal('DELDOC')
      when a.name = p_customer_column then quote_literal('SHOP')
      when a.name = p_status_column then quote_literal(p_status)
      when a.listed is not null then quote_literal(a.listed)
      when a.type = 'text' or a.type like 'character%' then quote_literal('T' || upper(substr(md5(random()::text), 1, 10)))
      when a.type in ('integer', 'bigint', 'smallint', 'numeric') then '1'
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
  exception when check_violation or not_null_violation or invalid_text_representation then
    v_ctid := null;
  end;
  perform set_config('session_replication_role', 'origin', true);
  return v_ctid;
end $$;

-- The kinds that the old check never looked at are among the tables.
select ok(exists (select 1 from master_document_tables() where table_name = t), t || ' is a document table')
  from unnest(array['sales_transport_order', 'acc_service_quotation', 'acc_debit_note', 'crm_service_job',
                    'sales_order_master', 'receipt_master', 'purchase_order', 'delivery_order']) t;
select is((select customer_column from master_document_tables() where table_name = 'sales_order_master'), 'customer',
          'an order names its customer');
select is((select customer_column from master_document_tables() where table_name = 'crm_service_job'), null,
          'a service job''s cust_no is a consumer, not a customer');
select ok(not exists (select 1 from master_document_tables() where table_name = t), t || ' is not counted on its own')
  from unnest(array['customer_master', 'product_master', 'sales_order_line', 'receipt_detail', 'stock',
                    'crm_service_job_history']) t;

-- Every document table: an open row refuses the delete, the same row closed
-- lets it pass (both rolled back to the savepoint).
create function pg_temp.deletes(p_customer_too boolean) returns text language sql as $$
  select case when p_customer_too then (select "SQLstatus" from delete_customer('DELDOC', 'SHOP', 'ADMIN'))::text
              else '-' end
         || ' ' || (select "SQLstatus" from delete_client('DELDOC', 'ADMIN'))::text
$$;
create function pg_temp.try_table(d_table text, d_status text, d_customer text, d_closed text[])
returns setof text language plpgsql as $$
declare
  d record;
  v_ctid text;
  v_closed text;
  v_open text := coalesce((select trim(both '''' from split_part(pg_get_expr(df.adbin, df.adrelid), '::', 1))
                             from pg_attrdef df join pg_attribute a on a.attrelid = df.adrelid and a.attnum = df.adnum
                            where df.adrelid = d_table::regclass and a.attname = d_status),
                          'DATA ENTRY');
  v_customer boolean := d_customer is not null;
begin
  select d_table as table_name, d_status as status_column, d_customer as customer_column, d_closed as closed into d;
  v_ctid := pg_temp.document_row(d.table_name, d.status_column, d.customer_column, v_open);
  if v_ctid is null then
    return next fail(format('%s: an open row (%s) could be written', d.table_name, v_open));
    return;
  end if;
  return next is(pg_temp.deletes(v_customer), case when v_customer then '-1 -1' else '- -1' end,
                 format('%s: an open document (%s) keeps the client%s', d.table_name, v_open,
                        case when v_customer then ' and the customer' else '' end));
  -- The same row in its table's first closed status that the table accepts
  -- (references still off).
  perform set_config('session_replication_role', 'replica', true);
  foreach v_closed in array d.closed loop
    begin
      execute format('update %I set %I = $1 where ctid = $2::tid returning ctid::text', d.table_name, d.status_column)
        using v_closed, v_ctid into v_ctid;
      exit;
    exception when check_violation then
      v_closed := null;
    end;
  end loop;
  perform set_config('session_replication_role', 'origin', true);
  if v_closed is null then
    return next fail(format('%s: no closed status of %s is accepted', d.table_name, array_to_string(d.closed, ', ')));
    return;
  end if;
  return next is(master_open_documents('DELDOC', case when v_customer then 'SHOP' end), 0::bigint,
                 format('%s: a %s document is not open', d.table_name, v_closed));
  perform set_config('session_replication_role', 'replica', true);
  execute format('delete from %I where ctid = $1::tid', d.table_name) using v_ctid;
  perform set_config('session_replication_role', 'origin', true);
end $$;
select pg_temp.try_table(d.table_name, d.status_column, d.customer_column, d.closed) from master_document_tables() d;

-- With nothing open both deletes pass (the customer first, then the client).
savepoint unused;
select is(pg_temp.deletes(true), '0 0', 'a client and a customer without open documents are deleted');
rollback to savepoint unused;

-- A document table made after the check was written is looked at.
create table public.test_new_document (doc_no text primary key, client text not null, customer text,
                                       status text not null default 'OPEN');
insert into test_new_document values ('N1', 'DELDOC', 'SHOP', 'OPEN');
select is((select customer_column from master_document_tables() where table_name = 'test_new_document'), 'customer',
          'a new document table is found with its customer column');
select is(pg_temp.deletes(true), '-1 -1', 'its open document keeps the client and the customer');
update test_new_document set status = 'CANCELLED';
select is(pg_temp.deletes(true), '0 0', 'a cancelled one does not');

select * from finish();
rollback;
