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

-- The tables a master record's delete removes with it or keeps beside it
-- (its own table, the parts its delete procedure deletes, and the rows a
-- foreign key to any of them deletes with them): no reference of the kind.
create or replace function master_reference_parts(p_master text)
returns table(table_name text)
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
                    -- its empty stock records
                    when 'WAREHOUSE' then array['warehouse', 'location', 'zone', 'station', 'zone_station',
                                                'aisle_definition', 'delivery_route', 'post_code_delivery_zone',
                                                'client_warehouse', 'stock']
                    when 'ENTITY' then array['entity']
                  end)
  )
  select o.table_name from owned o
  union
  select f.conrelid::regclass::text from pg_constraint f join owned o on f.confrelid = o.table_name::regclass
   where f.contype = 'f' and f.confdeltype = 'c'
$$;

-- Every column of the catalogue that names a master record of a kind
-- (p_master), read from the catalogue so that a new table is looked at
-- without a change here: code_column holds the record's code, scope_column
-- (when the code is kept per client or per warehouse) the client's or
-- warehouse's code beside it, null when the code alone names the record.
-- Where the row keeps no client of its own, the scope is its document's
-- (scope_table, joined to the row by the foreign key scope_join spells: a
-- delivery order line's item is of its delivery order's client).
-- self_column: a master's own table naming another record of its kind (a
-- warehouse hosted by another, a customer in another's stock owner group)
-- names the record only from a row that is not the record itself.
-- - 'CLIENT': a text column named client (client_code, dest_client,
--   web_client), or one that alone refers to client_master;
-- - 'CUSTOMER': beside the table's client column, a text column named
--   customer (cust_no, cust_code, customer_code, customer_no, consignee,
--   plan_customer, web_customer) that refers to no other table than
--   customer_master and is no master's own code that other tables refer to
--   (a service consumer's cust_no), or one that refers to customer_master. A
--   stock owner column (stock.customer, owner, stock_owner, orig_owner,
--   dest_owner; not an item's owner, a flag) counts too: a customer is its own stock owner group unless
--   it names another; a customer named as another's stock owner group;
--   a customer named as an order's delivery code (dlvr_code);
-- - 'ITEM': item_no, orig_item_no or setcode (a kit's set item) beside
--   client, or beside the client of the row's document; dest_item_no beside
--   dest_client;
-- - 'SUPPLIER': supplier beside client (not the items' supplier, a flag);
-- - 'LOCATION': location, from_location or to_location beside the table's
--   warehouse column (alone when it has none; a pickface's prefer_location
--   is a flag, Y/N; a code keyed to a code list is the list's: a fixed
--   asset's location is a code of the asset locations list),
--   location_before and location_after beside warehouse_before and
--   warehouse_after;
-- - 'WAREHOUSE': warehouse, to_warehouse, whse_dest, host_whse,
--   new_warehouse, warehouse_before, warehouse_after, or one that alone
--   refers to warehouse; a warehouse named as another's host or as a
--   transport order's pick-up point (src_code);
-- - 'ENTITY' (carriers and other partners): carrier, on_behalf_carrier,
--   carrier_via (_2, _3), entity_code, service_provider, or one that alone
--   refers to entity; the trade partner a finance document bills or posts
--   to (a trade partner is an entity); a visitor's company.
-- The master's own table and the parts its delete removes or keeps with it
-- (its delete's own tables, and the rows a foreign key deletes with them) are
-- left out. key_columns: what names a row in a refusal (its primary key,
-- else its first column).
-- The delete checks read the list this answers as kept in
-- master_reference_column (master_reference_refresh), not the catalogue.
create or replace function master_reference_columns(p_master text)
returns table(table_name text, scope_column text, code_column text, key_columns text,
              scope_table text, scope_join text, self_column text)
language sql stable as $$
  with parts as (
    select p.table_name from master_reference_parts(p_master) p
  ), all_cols as (
    select c.oid, c.relname::text as table_name, a.attname::text as column_name, a.attnum
      from pg_class c join pg_attribute a on a.attrelid = c.oid
     where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
       and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
  ), cols as (
    select k.* from all_cols k where k.table_name not in (select p.table_name from parts p)
  ), keyed as (
    -- columns that alone refer to a master's table
    select k.oid, k.column_name, f.confrelid from cols k
      join pg_constraint f on f.conrelid = k.oid and f.contype = 'f' and f.conkey = array[k.attnum]
  ), client_cols as (
    select k.oid, k.table_name, k.column_name from cols k
     where k.column_name in ('client', 'client_code', 'dest_client', 'web_client')
        or exists (select 1 from keyed y where y.oid = k.oid and y.column_name = k.column_name
                      and y.confrelid = 'client_master'::regclass)
  ), customer_cols as (
    select k.oid, k.table_name, k.column_name,
           coalesce((select min(cc.column_name) from client_cols cc where cc.oid = k.oid and cc.column_name = 'client'),
                    (select min(cc.column_name) from client_cols cc where cc.oid = k.oid)) as scope_column
      from cols k
     where (k.column_name in ('customer', 'cust_no', 'cust_code', 'customer_code', 'customer_no', 'consignee',
                              'plan_customer', 'web_customer', 'owner', 'stock_owner', 'orig_owner', 'dest_owner')
            -- an item's owner is a flag (Y/N), not a stock owner
            and not (k.table_name = 'product_master' and k.column_name = 'owner')
            and not exists (select 1 from pg_constraint f where f.conrelid = k.oid and f.contype = 'f'
                               and k.attnum = any (f.conkey) and f.confrelid <> 'customer_master'::regclass)
            -- a master's own code that other tables refer to (a service consumer's cust_no)
            and not exists (select 1 from pg_constraint f where f.confrelid = k.oid and f.contype = 'f'
                               and k.attnum = any (f.confkey)))
        or exists (select 1 from pg_constraint f where f.conrelid = k.oid and f.contype = 'f'
                      and f.confrelid = 'customer_master'::regclass and k.attnum = any (f.conkey)
                      and k.column_name not in (select cc.column_name from client_cols cc where cc.oid = k.oid))
  ), code_kinds(kind, code, scope, needs_scope) as (
    values ('ITEM', 'item_no', 'client', true), ('ITEM', 'orig_item_no', 'client', true),
           ('ITEM', 'setcode', 'client', true), ('ITEM', 'dest_item_no', 'dest_client', true),
           ('SUPPLIER', 'supplier', 'client', true),
           ('LOCATION', 'location', 'warehouse', false), ('LOCATION', 'from_location', 'warehouse', false),
           ('LOCATION', 'to_location', 'warehouse', false),
           ('LOCATION', 'location_before', 'warehouse_before', false),
           ('LOCATION', 'location_after', 'warehouse_after', false)
  ), scoped as (
    -- the code columns of the kinds kept per client or warehouse, each with
    -- the column its scope is read from
    select k.oid, k.table_name, k.column_name,
           (select x.column_name from cols x where x.oid = k.oid and x.column_name = v.scope) as scope_column,
           v.needs_scope, v.scope
      from cols k join code_kinds v on v.kind = upper(p_master) and v.code = k.column_name
     where not (upper(p_master) = 'SUPPLIER' and k.table_name = 'product_master')
       -- a code keyed to a code list is the list's (a fixed asset's
       -- location: a code of the asset locations list)
       and not exists (select 1 from pg_constraint f where f.conrelid = k.oid and f.contype = 'f'
                          and k.attnum = any (f.conkey) and f.confrelid = 'parameter'::regclass)
  ), parent_scoped as (
    -- a code kept per client in a row without a client: the client of the
    -- document its foreign key names
    select s.oid, s.table_name, s.column_name, s.scope as scope_column, f.confrelid::regclass::text as scope_table,
           (select string_agg(format('s.%I = x.%I', pa.attname, ca.attname), ' and ' order by u.n)
              from unnest(f.conkey, f.confkey) with ordinality u(ck, pk, n)
              join pg_attribute ca on ca.attrelid = f.conrelid and ca.attnum = u.ck
              join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk) as scope_join
      from scoped s
      join lateral (select f.* from pg_constraint f
                     where f.conrelid = s.oid and f.contype = 'f'
                       and exists (select 1 from pg_attribute pa where pa.attrelid = f.confrelid and pa.attname = s.scope
                                      and not pa.attisdropped)
                     order by f.conname limit 1) f on true
     where s.scope_column is null and s.needs_scope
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
                              'entity_code', 'service_provider')
            or exists (select 1 from keyed y where y.oid = k.oid and y.column_name = k.column_name
                          and y.confrelid = 'entity'::regclass))
  ), named(kind, table_name, column_name, scope_column, self_column) as (
    -- columns whose names say less than their values: a finance document's
    -- trade partner, a visitor's company; a master's own table naming
    -- another record of its kind
    values ('ENTITY', 'acc_debit_note', 'bill_to', null, null), ('ENTITY', 'acc_credit_note', 'billto_code', null, null),
           ('ENTITY', 'acc_journal', 'partner', null, null), ('ENTITY', 'acc_open_item', 'partner', null, null),
           ('ENTITY', 'visitor_visit', 'company_id', null, null),
           -- a transport order's pick-up point may be a warehouse; an
           -- order's delivery code may be another customer of its client
           ('WAREHOUSE', 'sales_transport_order', 'src_code', null, null),
           ('CUSTOMER', 'sales_order_master', 'dlvr_code', 'client', null),
           ('WAREHOUSE', 'warehouse', 'host_whse', null, 'warehouse'),
           ('CUSTOMER', 'customer_master', 'stk_owner_group', 'client', 'customer')
  ), picked as (
    select c.oid, c.table_name, null::text as scope_column, c.column_name as code_column,
           null::text as scope_table, null::text as scope_join, null::text as self_column
      from client_cols c where upper(p_master) = 'CLIENT'
    union all
    select c.oid, c.table_name, c.scope_column, c.column_name, null, null, null
      from customer_cols c where upper(p_master) = 'CUSTOMER' and c.scope_column is not null
    union all
    select c.oid, c.table_name, c.scope_column, c.column_name, null, null, null
      from scoped c where c.scope_column is not null or not c.needs_scope
    union all
    select c.oid, c.table_name, c.scope_column, c.column_name, c.scope_table, c.scope_join, null
      from parent_scoped c
    union all
    select c.oid, c.table_name, null, c.column_name, null, null, null
      from plain c
     where not exists (select 1 from named n where n.kind = upper(p_master) and n.table_name = c.table_name
                          and n.column_name = c.column_name)
    union all
    select k.oid, n.table_name, n.scope_column, n.column_name, null, null, n.self_column
      from named n join all_cols k on k.table_name = n.table_name and k.column_name = n.column_name
     where n.kind = upper(p_master)
  )
  select p.table_name, p.scope_column, p.code_column,
         coalesce((select string_agg(format('%I', a.attname), ', ' order by k.ord)
                     from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
                     join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
                    where i.indrelid = p.oid and i.indisprimary),
                  (select format('%I', a.attname) from pg_attribute a
                    where a.attrelid = p.oid and a.attnum > 0 and not a.attisdropped order by a.attnum limit 1)),
         p.scope_table, p.scope_join, p.self_column
    from picked p
   order by p.table_name, p.code_column, p.scope_column
$$;

-- Whether a master's delete must read every column that names it before it
-- deletes: when a column without a key that no trigger holds names the code
-- (the keyed ones are left to the delete itself, and so are the held ones:
-- the delete's guard, master_reference_delete_guard, reads them under the
-- row's lock and refuses as a key does; the delete words either refusal by
-- the full check), or when the keys' and guards' triggers are off (a
-- maintenance session's session_replication_role). The caller has locked
-- the master's row. (The held columns were read here and again by the
-- guard: a customer's 35 columns twice in every delete.)
create or replace function master_reference_check_first(p_master text, p_scope text, p_code text)
returns boolean
language plpgsql stable as $$
begin
  return current_setting('session_replication_role') <> 'origin'
         or master_reference_unheld_named(upper(p_master), p_scope, p_code);
end $$;

-- The refusal of a master's delete that a key refused, in the words of the
-- full check (master_reference_refusal); when the check finds no row naming
-- the record (a key it does not know of), the key's error (p_error) is
-- raised again.
create or replace function master_reference_key_refusal(p_master text, p_scope text, p_code text, p_error text)
returns text
language plpgsql stable as $$
declare
  v_refusal text := master_reference_refusal(p_master, p_scope, p_code);
begin
  if v_refusal is null then
    raise exception using errcode = 'foreign_key_violation', message = p_error;
  end if;
  return v_refusal;
end $$;

-- The kinds of master record whose deletes are checked.
create or replace function master_reference_kinds()
returns text[]
language sql immutable as $$
  select array['CLIENT', 'CUSTOMER', 'ITEM', 'SUPPLIER', 'LOCATION', 'WAREHOUSE', 'ENTITY']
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
           when 'waybill_issued' then 'issued waybill'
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
           when 'setcode' then 'set item'
           when 'host_whse' then 'host warehouse'
           when 'stk_owner_group' then 'stock owner group'
           when 'bill_to' then 'billed partner'
           when 'billto_code' then 'billed partner'
           when 'company_id' then 'company'
           when 'src_code' then 'pick-up point'
           when 'dlvr_code' then 'delivery code'
           when 'location_from' then 'location range'
           when 'orig_owner' then 'original owner'
           when 'dest_owner' then 'destination owner'
           else replace(p_column, '_', ' ')
         end
$$;

-- Why a master record of a kind (p_master as for master_reference_columns;
-- p_code its code, p_scope its client's or warehouse's code where the kind
-- is kept per client or warehouse) may not be deleted: the first row of any
-- table of the kept list (master_reference_column) that names it, open or
-- closed, history included, as the refusal to show, in the user's words:
-- "Customer is named by bill of lading BL-7 (its consignee) and cannot be
-- deleted." (the row of the table's lowest key). The row is named by its key without the record's own code and
-- scope (its order number, not the client it belongs to) unless they are
-- all of it, a pallet as shown; null when no row names it. The reads are
-- those master_reference_refresh wrote into master_reference_named, each
-- one statement whose plan the session keeps, by an index leading on the code.
create or replace function master_reference_refusal(p_master text, p_scope text, p_code text)
returns text
language plpgsql stable as $$
begin
  if p_code is null then
    return null;
  end if;
  return master_reference_named(upper(p_master), p_scope, p_code);
end $$;

-- Keeps the list of the columns that name each kind of master record
-- (master_reference_column, as master_reference_columns reads them from the
-- catalogue) and writes the delete checks' reads from it: the function
-- master_reference_named(kind, scope, code), one plain statement per column
-- in the list's order, each read by its index: the plan a session keeps for a
-- statement is made for any code, and without an index forced it may read a
-- whole table on the chance of an early match, which a code that nothing
-- names never gives; first one statement over every column of the kind,
-- which answers a code that nothing names. Every statement is a read by a
-- code's index, so the plan for any code is made at once (not after five
-- plannings for the codes given). Run by every load after the migrations and the
-- procedures (db/load), and by anything that adds a table outside a load;
-- answers how many columns are kept.
create or replace function master_reference_refresh()
returns integer
language plpgsql as $$
declare
  v_kind text;
  c      record;
  v_cols text;
  v_from text;
  v_where text;
  v_body text := '';
  v_kind_body text;
  v_any text;
  v_unkeyed text;
  v_unkeyed_body text := '';
  v_held text;
  v_held_body text := '';
  v_unheld text;
  v_unheld_body text := '';
  v_count integer;
begin
  delete from master_reference_column;
  insert into master_reference_column (master, table_name, code_column, scope_column, scope_table, scope_join,
                                       self_column, key_columns)
  select k, r.table_name, r.code_column, r.scope_column, r.scope_table, r.scope_join, r.self_column, r.key_columns
    from unnest(master_reference_kinds()) k, master_reference_columns(k) r;
  get diagnostics v_count = row_count;
  -- The columns whose rows the record's delete itself refuses: a foreign key
  -- of the column and its scope to the record's own row (its primary key)
  -- that restricts a delete, checked at once (not deferrable). A master's own
  -- table naming another record of its kind, and a code scoped through its
  -- document, are never counted so.
  update master_reference_column m set keyed = true
    from (values ('CLIENT', 'client_master', 'client'), ('CUSTOMER', 'customer_master', 'customer'),
                 ('ITEM', 'product_master', 'item_no'), ('SUPPLIER', 'supplier_master', 'supplier'),
                 ('LOCATION', 'location', 'location'), ('WAREHOUSE', 'warehouse', 'warehouse'),
                 ('ENTITY', 'entity', 'entity_code')) r(master, master_table, master_code)
   where r.master = m.master and m.self_column is null and m.scope_table is null
     and exists (
       select 1 from pg_constraint f
        where f.conrelid = m.table_name::regclass and f.confrelid = r.master_table::regclass and f.contype = 'f'
          and f.confdeltype in ('a', 'r') and not f.condeferrable
          and cardinality(f.conkey) = case when m.scope_column is null then 1 else 2 end
          -- the code refers to the record's code, the scope to the rest of its key
          and exists (select 1 from unnest(f.conkey, f.confkey) u(ck, pk)
                        join pg_attribute ca on ca.attrelid = f.conrelid and ca.attnum = u.ck
                        join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
                       where ca.attname = m.code_column and pa.attname = r.master_code)
          and (m.scope_column is null
               or exists (select 1 from unnest(f.conkey, f.confkey) u(ck, pk)
                            join pg_attribute ca on ca.attrelid = f.conrelid and ca.attnum = u.ck
                            join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
                           where ca.attname = m.scope_column and pa.attname <> r.master_code))
          and (select array_agg(x order by x) from unnest(f.confkey) x)
              = (select array_agg(x order by x) from pg_constraint k, unnest(k.conkey) x
                  where k.conrelid = f.confrelid and k.contype = 'p'));
  foreach v_kind in array master_reference_kinds() loop
    v_kind_body := '';
    v_any := null;
    v_unkeyed := null;
    v_held := null;
    v_unheld := null;
    for c in select * from master_reference_column m where m.master = v_kind
              order by m.table_name, m.code_column, m.scope_column loop
      select coalesce(string_agg(case when k like '%pallet%' then format('pallet_shown(x.%s)', k) else 'x.' || k end,
                                 ', ' order by n),
                      (select string_agg('x.' || k2, ', ') from unnest(string_to_array(c.key_columns, ', ')) k2))
        into v_cols
        from unnest(string_to_array(c.key_columns, ', ')) with ordinality u(k, n)
       where k <> format('%I', c.code_column)
         and (c.scope_column is null or c.scope_table is not null or k <> format('%I', c.scope_column));
      v_from := format('%I x', c.table_name);
      v_where := format('x.%I = p_code', c.code_column);
      if c.scope_table is not null then
        v_from := v_from || format(' join %I s on %s', c.scope_table, c.scope_join);
        v_where := format('s.%I = p_scope and ', c.scope_column) || v_where;
      elsif c.scope_column is not null then
        v_where := format('x.%I = p_scope and ', c.scope_column) || v_where;
      end if;
      if c.self_column is not null then
        v_where := v_where || format(' and x.%I <> p_code', c.self_column);
      end if;
      v_any := concat_ws(E'\n        or ', v_any, format('exists (select from %s where %s)', v_from, v_where));
      if not c.keyed then
        v_unkeyed := concat_ws(E'\n        or ', v_unkeyed, format('exists (select from %s where %s)', v_from, v_where));
      end if;
      -- a held column: a trigger holds the master's row as a row is written
      if not c.keyed and exists (
           select 1 from pg_trigger t
            where t.tgrelid = c.table_name::regclass and not t.tgisinternal and t.tgname like '%\_hold\_ins'
              and (string_to_array(encode(t.tgargs, 'escape'), '\000'))[1:2] = array[v_kind, c.code_column]) then
        v_held := concat_ws(E'\n        or ', v_held, format('exists (select from %s where %s)', v_from, v_where));
      elsif not c.keyed then
        v_unheld := concat_ws(E'\n        or ', v_unheld, format('exists (select from %s where %s)', v_from, v_where));
      end if;
      -- whether a row names it, by the code's index alone (the plan kept
      -- for any code reads no table rows for it); then which row
      v_kind_body := v_kind_body || format(E'    if exists (select from %s where %s) then\n'
                                 || E'      v_key := (select concat_ws('' '', %s) from %s where %s order by %s limit 1);\n'
                                 || E'      return %L || v_key || %L;\n'
                                 || E'    end if;\n',
                                 v_from, v_where, v_cols, v_from, v_where,
                                 (select string_agg('x.' || k, ', ') from unnest(string_to_array(c.key_columns, ', ')) k),
                                 format('Error! %s is named by %s ', initcap(v_kind),
                                        master_reference_table_words(c.table_name)),
                                 format(' (its %s) and cannot be deleted.', master_reference_column_words(c.code_column)));
    end loop;
    -- A code that nothing names, the usual case, is answered by one
    -- statement over every column (each read by its index, as below): one
    -- plan to check and one executor for all of them, where a statement
    -- per column cost twice as much. Only a code that a row names is read
    -- column by column, in the list's order, for the first row to name.
    v_body := v_body || format(E'  if p_master = %L then\n', v_kind);
    if v_any is not null then
      v_body := v_body || format(E'    if not (%s) then\n      return null;\n    end if;\n', v_any);
    end if;
    v_body := v_body || v_kind_body || E'  end if;\n';
    v_unkeyed_body := v_unkeyed_body || format(E'  if p_master = %L then\n    return %s;\n  end if;\n',
                                               v_kind, coalesce(v_unkeyed, 'false'));
    v_held_body := v_held_body || format(E'  if p_master = %L then\n    return %s;\n  end if;\n',
                                         v_kind, coalesce(v_held, 'false'));
    v_unheld_body := v_unheld_body || format(E'  if p_master = %L then\n    return %s;\n  end if;\n',
                                             v_kind, coalesce(v_unheld, 'false'));
  end loop;
  execute format(E'create or replace function master_reference_named(p_master text, p_scope text, p_code text)\n'
                 || E'returns text\nlanguage plpgsql stable set enable_seqscan = off set plan_cache_mode = force_generic_plan as $named$\ndeclare\n  v_key text;\nbegin\n%s  return null;\nend $named$',
                 v_body);
  execute format(E'create or replace function master_reference_unkeyed_named(p_master text, p_scope text, p_code text)\n'
                 || E'returns boolean\nlanguage plpgsql stable set enable_seqscan = off set plan_cache_mode = force_generic_plan as $named$\nbegin\n%s  return false;\nend $named$',
                 v_unkeyed_body);
  -- (the held columns alone: what a master's delete guard reads, migration 4080)
  execute format(E'create or replace function master_reference_held_named(p_master text, p_scope text, p_code text)\n'
                 || E'returns boolean\nlanguage plpgsql stable set enable_seqscan = off set plan_cache_mode = force_generic_plan as $named$\nbegin\n%s  return false;\nend $named$',
                 v_held_body);
  -- (the columns without a key that no trigger holds: what a master's delete
  -- reads before it deletes, master_reference_check_first)
  execute format(E'create or replace function master_reference_unheld_named(p_master text, p_scope text, p_code text)\n'
                 || E'returns boolean\nlanguage plpgsql stable set enable_seqscan = off set plan_cache_mode = force_generic_plan as $named$\nbegin\n%s  return false;\nend $named$',
                 v_unheld_body);
  return v_count;
end $$;

-- The trigger of the columns that name a master record but cannot be keys
-- (migrations 3421 and after list them): a row written naming the master
-- holds the master's row (for key share, as a key's check does) until it
-- commits, so that the master's delete, which locks the row (for update) and
-- then reads these columns (master_reference_refusal), waits for the write
-- and sees it, and a write that comes during the delete waits for it.
-- A write that waited for a delete finds the row gone: where the code named
-- the master when the write's statement began, the write is refused ("...
-- no longer exists."), as a key would refuse it, and leaves no row naming a
-- master that is gone; a code that named no master then (a typed carrier or
-- pick-up point, a dock a pallet waits at) is kept as typed. One statement
-- per row: the lock by the code's index, and only when it finds nothing, the
-- same read without the lock in the statement's own snapshot.
-- tg_argv: the master's kind (CLIENT, CUSTOMER, ITEM, SUPPLIER, ENTITY,
-- WAREHOUSE or LOCATION), the column of the code, the column of its scope
-- (its client, or the location's warehouse; '' for none: a location code of
-- every warehouse), and 'refuse' where
-- a code that names nothing (other than the row's own client) is refused,
-- 'delivery' where it may also be the row's customer's address (or, on an
-- order whose customer is its own client, a warehouse: a transfer order's
-- goods go to the destination warehouse, which its delivery code names).
create or replace function master_reference_hold()
returns trigger
language plpgsql as $$
declare
  v_row   jsonb := to_jsonb(new);
  v_code  text := v_row ->> tg_argv[1];
  v_scope text := case when tg_argv[2] <> '' then v_row ->> tg_argv[2] end;
  -- true: held; false: named the master when the statement began, gone
  -- since (deleted while this write waited); null: names none
  v_held  boolean;
begin
  if tg_argv[0] = 'CUSTOMER' then
    v_held := coalesce((select true from public.customer_master m where m.client = v_scope and m.customer = v_code
                         for key share),
                       (select false from public.customer_master m where m.client = v_scope and m.customer = v_code));
  elsif tg_argv[0] = 'CLIENT' then
    v_held := coalesce((select true from public.client_master c where c.client = v_code for key share),
                       (select false from public.client_master c where c.client = v_code));
  elsif tg_argv[0] = 'SUPPLIER' then
    v_held := coalesce((select true from public.supplier_master s where s.client = v_scope and s.supplier = v_code
                         for key share),
                       (select false from public.supplier_master s where s.client = v_scope and s.supplier = v_code));
  elsif tg_argv[0] = 'ITEM' then
    v_held := coalesce((select true from public.product_master p where p.client = v_scope and p.item_no = v_code
                         for key share),
                       (select false from public.product_master p where p.client = v_scope and p.item_no = v_code));
  elsif tg_argv[0] = 'ENTITY' then
    v_held := coalesce((select true from public.entity e where e.entity_code = v_code for key share),
                       (select false from public.entity e where e.entity_code = v_code));
  elsif tg_argv[0] = 'LOCATION' and tg_argv[2] = '' then
    -- a location code kept without its warehouse: the locations of that
    -- code in every warehouse, as the delete check reads it
    v_held := coalesce((select bool_or(true) from (select from public.location l where l.location = v_code
                                                     for key share) x),
                       (select false from public.location l where l.location = v_code limit 1));
  elsif tg_argv[0] = 'LOCATION' then
    v_held := coalesce((select true from public.location l where l.warehouse = v_scope and l.location = v_code
                         for key share),
                       (select false from public.location l where l.warehouse = v_scope and l.location = v_code));
  else
    v_held := coalesce((select true from public.warehouse w where w.warehouse = v_code for key share),
                       (select false from public.warehouse w where w.warehouse = v_code));
  end if;
  if v_held then
    return new;
  end if;
  -- (a delivery code may still be an address of the order's customer:
  -- checked below)
  if not v_held and tg_argv[3] <> 'delivery' then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s no longer exists.', initcap(tg_argv[0]), v_code),
      table = tg_table_name, column = tg_argv[1];
  end if;
  if tg_argv[3] = '' then
    return new;
  end if;
  if tg_argv[3] = 'refuse' then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s is no customer of client %s.', v_code, coalesce(v_scope, '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  if v_row ->> 'customer' = v_scope then
    v_held := coalesce((select true from public.warehouse w where w.warehouse = v_code for key share),
                       (select false from public.warehouse w where w.warehouse = v_code));
    if v_held then
      return new;
    elsif not v_held then
      raise exception using errcode = 'foreign_key_violation',
        message = format('Error! Warehouse %s no longer exists.', v_code),
        table = tg_table_name, column = tg_argv[1];
    end if;
  end if;
  if v_code is distinct from v_row ->> 'customer'
     and not exists (select 1 from public.customer_delivery d
                      where d.client = v_scope and d.customer = v_row ->> 'customer' and d.delivery = v_code) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! Delivery code %s is no customer of client %s nor an address of customer %s.',
                       v_code, coalesce(v_scope, ''), coalesce(v_row ->> 'customer', '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

-- Whether a row names a unit of measure (p_kind 'UNIT', p_code the unit),
-- a bill code (p_kind 'BILL CODE', p_code the code of company p_scope) or a
-- zone (p_kind 'ZONE', p_code the zone of warehouse p_scope) or a station
-- (p_kind 'STATION', of warehouse p_scope: a cross-dock receipt's despatch
-- station, migration 4161): every column
-- with a key to the master's row (but the master's own parts, whose key
-- deletes them with it: a zone's stations), and every column held to it
-- (code_reference_hold, migrations 3980 and 4120: a unit typed as free text
-- or a billing unit; a bill code kept beside a client or a journal; a zone
-- kept without its warehouse, in the row's first set warehouse column, or
-- for one kind of row only: the trigger's condition, %1$s standing for the
-- row), found from the catalogue and each read by the
-- index leading on its code (p_held_only: the held columns alone, which no
-- key guards). The master's delete locks the master's row (for update)
-- first, so a write naming it either came before and is seen here, or waits
-- for the delete and is then refused.
create or replace function code_reference_in_use(p_kind text, p_scope text, p_code text,
                                                 p_held_only boolean default false)
returns boolean
language plpgsql stable as $$
declare
  v_master regclass := case upper(p_kind) when 'UNIT' then 'uom'::regclass when 'ZONE' then 'zone'::regclass
                                          when 'STATION' then 'station'::regclass else 'acc_trx_code'::regclass end;
  v_mcode  text := case upper(p_kind) when 'UNIT' then 'uom' when 'ZONE' then 'zone' when 'STATION' then 'station'
                                      else 'trx_code' end;
  v_mscope text := case when upper(p_kind) in ('ZONE', 'STATION') then 'warehouse' else 'company' end;
  r        record;
  v_used   boolean;
begin
  for r in
    select f.conrelid::regclass::text as table_name,
           (select a.attname::text from unnest(f.conkey, f.confkey) u(ck, pk)
              join pg_attribute a on a.attrelid = f.conrelid and a.attnum = u.ck
              join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
             where pa.attname = v_mcode) as code_column,
           (select a.attname::text from unnest(f.conkey, f.confkey) u(ck, pk)
              join pg_attribute a on a.attrelid = f.conrelid and a.attnum = u.ck
              join pg_attribute pa on pa.attrelid = f.confrelid and pa.attnum = u.pk
             where pa.attname = v_mscope) as scope_column,
           null::text as scope, null::text as cond
      from pg_constraint f
     where f.contype = 'f' and f.confrelid = v_master and f.confdeltype <> 'c' and not p_held_only
    union all
    select t.tgrelid::regclass::text, a[2], null, a[3], nullif(a[4], '')
      from pg_trigger t cross join lateral string_to_array(encode(t.tgargs, 'escape'), '\000') a
     where t.tgfoid = 'code_reference_hold'::regproc and t.tgname like '%\_hold\_ins' and a[1] = upper(p_kind)
  loop
    if upper(p_kind) in ('ZONE', 'STATION') and r.scope is not null then
      -- a held zone: in the row's first set warehouse column, or any
      -- warehouse's zone of the code ('')
      execute format('select exists (select from %I x where x.%I = $1%s%s)', r.table_name, r.code_column,
                     case when r.scope <> '' then format(' and coalesce(%s) = $2',
                                                         (select string_agg('x.' || quote_ident(c), ', ')
                                                            from unnest(string_to_array(r.scope, ',')) c))
                          else '' end,
                     case when r.cond is not null then ' and ' || format(r.cond, 'x') else '' end)
        into v_used using p_code, p_scope;
    elsif r.scope = 'client' then
      execute format('select exists (select from %I x join client_master c on c.client = x.client '
                     'where x.%I = $1 and c.company = $2)', r.table_name, r.code_column)
        into v_used using p_code, p_scope;
    elsif r.scope = 'journal' then
      execute format('select exists (select from %I x join acc_journal j on j.journal_id = x.journal_id '
                     'where x.%I = $1 and j.company = $2)', r.table_name, r.code_column)
        into v_used using p_code, p_scope;
    elsif r.scope_column is not null then
      execute format('select exists (select from %I x where x.%I = $1 and x.%I = $2)',
                     r.table_name, r.code_column, r.scope_column)
        into v_used using p_code, p_scope;
    else
      execute format('select exists (select from %I x where x.%I = $1)', r.table_name, r.code_column)
        into v_used using p_code;
    end if;
    if v_used then
      return true;
    end if;
  end loop;
  return false;
end $$;
