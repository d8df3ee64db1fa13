-- Small helpers of the client, customer and supplier procedures.

-- A client the acting user may not work on (client_refusal) is changed by
-- nobody, at any level, and read by nobody (client_master_get answers its
-- code and the access flag "N" only): the procedures check client_refusal.
drop function if exists master_client_access(text);
drop function if exists master_may_update_client(text);

-- Locks a client's row for a change and answers the refusal when the client
-- is unknown or the acting user may not work on it; no row when it may.
create or replace function master_client_locked_refused(p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  perform 1 from client_master c where c.client = p_client for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Client Code.', coalesce(p_client, ''));
  else
    return query select * from refusal_row(client_refusal(p_client), p_client);
  end if;
end $$;

-- Flags are stored as "Y" or "N" only.
create or replace function master_flag(p_value text)
returns text
language plpgsql immutable as $$
begin
  return case when upper(trim(coalesce(p_value, ''))) = 'Y' then 'Y' else 'N' end;
end $$;

-- One of the allowed codes (upper case), else the first (the default).
create or replace function master_choice(p_value text, p_allowed text[])
returns text
language plpgsql immutable as $$
declare
  v text := upper(trim(coalesce(p_value, '')));
begin
  return case when v = any (p_allowed) then v else p_allowed[1] end;
end $$;

-- A change mask of ten "Y"/"N"; NULL for a blank one (readers count that as
-- "YNNNNNNNNN"); an ill-formed mask raises.
create or replace function master_mask(p_value text)
returns text
language plpgsql immutable as $$
declare
  v text := upper(trim(coalesce(p_value, '')));
begin
  if v = '' then
    return null;
  end if;
  if v !~ '^[YN]{10}$' then
    raise exception using errcode = '22023', message = 'Error! Invalid change control string.', detail = v;
  end if;
  return v;
end $$;

-- Every column of the catalogue that names a master record of a kind
-- (p_master), read from the catalogue so that a new table is looked at
-- without a change here: code_column holds the record's code, scope_column
-- (when the code is kept per client or per warehouse) the client's or
-- warehouse's code beside it, null when the code alone names the record.
-- - 'CLIENT': a text column named client (client_code, dest_client), or one
--   that alone refers to client_master;
-- - 'CUSTOMER': beside the table's client column, a text column named
--   customer (cust_no, cust_code, customer_code, customer_no, consignee,
--   plan_customer) that refers to no other table than customer_master and is
--   no master's own code that other tables refer to (a service consumer's
--   cust_no), or one that refers to customer_master. A stock owner column
--   (stock.customer) counts too: a customer is its own stock owner group
--   unless it names another;
-- - 'ITEM': item_no or orig_item_no beside client, dest_item_no beside
--   dest_client;
-- - 'SUPPLIER': supplier beside client (not the items' supplier, a flag);
-- - 'LOCATION': location, from_location, to_location or prefer_location
--   beside the table's warehouse column (alone when it has none),
--   location_before and location_after beside warehouse_before and
--   warehouse_after;
-- - 'WAREHOUSE': warehouse, to_warehouse, whse_dest, host_whse,
--   new_warehouse, warehouse_before, warehouse_after, or one that alone
--   refers to warehouse;
-- - 'ENTITY' (carriers and other partners): carrier, on_behalf_carrier,
--   carrier_via (_2, _3), entity_code, or one that alone refers to entity.
-- The master's own table and the parts its delete removes or keeps with it
-- (its delete's own tables, and the rows a foreign key deletes with them) are
-- left out. key_columns: what names a row in a refusal (its primary key,
-- else its first column).
create or replace function master_reference_columns(p_master text)
returns table(table_name text, scope_column text, code_column text, key_columns text)
language sql stable as $$
  with owned(table_name) as (
    select unnest(case upper(p_master)
                    when 'CLIENT' then array['client_master', 'client_parameter', 'customer_delivery', 'customer_master',
                                             'supplier_master', 'client_stockowner', 'client_warehouse']
                    when 'CUSTOMER' then array['customer_master', 'customer_delivery']
                    when 'ITEM' then array['product_master']
                    when 'SUPPLIER' then array['supplier_master']
                    when 'LOCATION' then array['location']
                    -- the warehouse's delete removes its layout and routes and
                    -- its empty stock records, and forgets it as a delivery
                    -- address's warehouse
                    when 'WAREHOUSE' then array['warehouse', 'location', 'zone', 'station', 'zone_station',
                                                'aisle_definition', 'delivery_route', 'post_code_delivery_zone',
                                                'client_warehouse', 'stock', 'customer_delivery']
                    -- the waybill numbers an entity issued stay on record
                    when 'ENTITY' then array['entity', 'waybill_issued']
                  end)
  ), parts as (
    select o.table_name from owned o
    union
    select f.conrelid::regclass::text from pg_constraint f join owned o on f.confrelid = o.table_name::regclass
     where f.contype = 'f' and f.confdeltype = 'c'
  ), cols as (
    select c.oid, c.relname::text as table_name, a.attname::text as column_name, a.attnum
      from pg_class c join pg_attribute a on a.attrelid = c.oid
     where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
       and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
       and c.relname not in (select p.table_name from parts p)
  ), keyed as (
    -- columns that alone refer to a master's table
    select k.oid, k.column_name, f.confrelid from cols k
      join pg_constraint f on f.conrelid = k.oid and f.contype = 'f' and f.conkey = array[k.attnum]
  ), client_cols as (
    select k.oid, k.table_name, k.column_name from cols k
     where k.column_name in ('client', 'client_code', 'dest_client')
        or exists (select 1 from keyed y where y.oid = k.oid and y.column_name = k.column_name
                      and y.confrelid = 'client_master'::regclass)
  ), customer_cols as (
    select k.oid, k.table_name, k.column_name,
           coalesce((select min(cc.column_name) from client_cols cc where cc.oid = k.oid and cc.column_name = 'client'),
                    (select min(cc.column_name) from client_cols cc where cc.oid = k.oid)) as scope_column
      from cols k
     where (k.column_name in ('customer', 'cust_no', 'cust_code', 'customer_code', 'customer_no', 'consignee',
                              'plan_customer')
            and not exists (select 1 from pg_constraint f where f.conrelid = k.oid and f.contype = 'f'
                               and k.attnum = any (f.conkey) and f.confrelid <> 'customer_master'::regclass)
            -- a master's own code that other tables refer to (a service consumer's cust_no)
            and not exists (select 1 from pg_constraint f where f.confrelid = k.oid and f.contype = 'f'
                               and k.attnum = any (f.confkey)))
        or exists (select 1 from pg_constraint f where f.conrelid = k.oid and f.contype = 'f'
                      and f.confrelid = 'customer_master'::regclass and k.attnum = any (f.conkey)
                      and k.column_name not in (select cc.column_name from client_cols cc where cc.oid = k.oid))
  ), scoped as (
    -- the code columns of the kinds kept per client or warehouse, each with
    -- the column its scope is read from
    select k.oid, k.table_name, k.column_name,
           (select x.column_name from cols x where x.oid = k.oid and x.column_name = v.scope) as scope_column,
           v.needs_scope
      from cols k join (values
        ('ITEM', 'item_no', 'client', true), ('ITEM', 'orig_item_no', 'client', true),
        ('ITEM', 'dest_item_no', 'dest_client', true),
        ('SUPPLIER', 'supplier', 'client', true),
        ('LOCATION', 'location', 'warehouse', false), ('LOCATION', 'from_location', 'warehouse', false),
        ('LOCATION', 'to_location', 'warehouse', false), ('LOCATION', 'prefer_location', 'warehouse', false),
        ('LOCATION', 'location_before', 'warehouse_before', false),
        ('LOCATION', 'location_after', 'warehouse_after', false)) v(kind, code, scope, needs_scope)
        on v.kind = upper(p_master) and v.code = k.column_name
     where not (upper(p_master) = 'SUPPLIER' and k.table_name = 'product_master')
  ), plain as (
    -- the kinds whose code alone names the record
    select k.oid, k.table_name, k.column_name from cols k
     where upper(p_master) = 'WAREHOUSE'
       and (k.column_name in ('warehouse', 'to_warehouse', 'whse_dest', 'host_whse', 'new_warehouse',
                              'warehouse_before', 'warehouse_after')
            or exists (select 1 from keyed y where y.oid = k.oid and y.column_name = k.column_name
                          and y.confrelid = 'warehouse'::regclass))
    union
    select k.oid, k.table_name, k.column_name from cols k
     where upper(p_master) = 'ENTITY'
       and (k.column_name in ('carrier', 'on_behalf_carrier', 'carrier_via', 'carrier_via_2', 'carrier_via_3',
                              'entity_code')
            or exists (select 1 from keyed y where y.oid = k.oid and y.column_name = k.column_name
                          and y.confrelid = 'entity'::regclass))
  ), picked as (
    select c.oid, c.table_name, null::text as scope_column, c.column_name as code_column
      from client_cols c where upper(p_master) = 'CLIENT'
    union all
    select c.oid, c.table_name, c.scope_column, c.column_name
      from customer_cols c where upper(p_master) = 'CUSTOMER' and c.scope_column is not null
    union all
    select c.oid, c.table_name, c.scope_column, c.column_name
      from scoped c where c.scope_column is not null or not c.needs_scope
    union all
    select c.oid, c.table_name, null, c.column_name from plain c
  )
  select p.table_name, p.scope_column, p.code_column,
         coalesce((select string_agg(format('%I', a.attname), ', ' order by k.ord)
                     from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
                     join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
                    where i.indrelid = p.oid and i.indisprimary),
                  (select format('%I', a.attname) from pg_attribute a
                    where a.attrelid = p.oid and a.attnum > 0 and not a.attisdropped order by a.attnum limit 1))
    from picked p
   order by p.table_name, p.code_column, p.scope_column
$$;

-- A table's row and a column as a user names them in a message: the
-- documents by their names ("sales order" for sales_order_master, "bill of
-- lading" for bill_lading), the codes by what they hold ("item" for item_no).
create or replace function master_reference_table_words(p_table text)
returns text
language sql immutable as $$
  select case p_table
           when 'bill_lading' then 'bill of lading'
           when 'airwaybill_master' then 'air waybill'
           when 'connote_header' then 'consignment note'
           when 'connote_line' then 'consignment note line'
           when 'works_orders' then 'works order'
           when 'inter_whse_transfer' then 'inter-warehouse transfer'
           when 'owner_trf_master' then 'owner transfer'
           when 'owner_trf_detail' then 'owner transfer line'
           when 'mra_master' then 'return authorisation'
           when 'mra_detail' then 'return authorisation line'
           when 'stock' then 'stock record'
           when 'pallet' then 'pallet'
           else replace(regexp_replace(regexp_replace(p_table, '^(acc|crm|pm|sap)_', ''),
                                       '_(master|header)$', ''), '_', ' ')
         end
$$;

create or replace function master_reference_column_words(p_column text)
returns text
language sql immutable as $$
  select case p_column
           when 'item_no' then 'item'
           when 'orig_item_no' then 'original item'
           when 'dest_item_no' then 'destination item'
           when 'dest_client' then 'destination client'
           when 'client_code' then 'client'
           when 'customer_code' then 'customer'
           when 'plan_customer' then 'planned customer'
           when 'whse_dest' then 'destination warehouse'
           when 'partner_id' then 'trade partner'
           when 'carrier_via_2' then 'second carrier'
           when 'carrier_via_3' then 'third carrier'
           else replace(p_column, '_', ' ')
         end
$$;

-- Why a master record of a kind (p_master as for master_reference_columns;
-- p_code its code, p_scope its client's or warehouse's code where the kind
-- is kept per client or warehouse) may not be deleted: the first row of any
-- table of master_reference_columns() that names it, open or closed, history
-- included, as the refusal to show, in the user's words: "Customer is named
-- by bill of lading BL-7 (its consignee) and cannot be deleted." The row is
-- named by its key without the record's own code and scope (its order
-- number, not the client it belongs to) unless they are all of it, a
-- pallet as shown; null when no row names it.
create or replace function master_reference_refusal(p_master text, p_scope text, p_code text)
returns text
language plpgsql stable as $$
declare
  c      record;
  v_key  text;
  v_cols text;
begin
  for c in select * from master_reference_columns(p_master) loop
    select coalesce(string_agg(case when k like '%pallet%' then format('pallet_shown(%s)', k) else k end, ', '
                               order by n), c.key_columns) into v_cols
      from unnest(string_to_array(c.key_columns, ', ')) with ordinality u(k, n)
     where k <> format('%I', c.code_column) and (c.scope_column is null or k <> format('%I', c.scope_column));
    if c.scope_column is null then
      execute format('select concat_ws('' '', %s) from %I x where x.%I = $1 limit 1',
                     v_cols, c.table_name, c.code_column)
        into v_key using p_code;
    else
      execute format('select concat_ws('' '', %s) from %I x where x.%I = $1 and x.%I = $2 limit 1',
                     v_cols, c.table_name, c.scope_column, c.code_column)
        into v_key using p_scope, p_code;
    end if;
    if v_key is not null then
      return format('Error! %s is named by %s %s (its %s) and cannot be deleted.', initcap(p_master),
                    master_reference_table_words(c.table_name), v_key,
                    master_reference_column_words(c.code_column));
    end if;
  end loop;
  return null;
end $$;
