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

-- The document tables that name a client or a customer, and when one of
-- their rows is still open, read from the catalogue so that a new document
-- table is looked at without a change here. A document table is a table of
-- schema public with a text column "client" and a text status column (one
-- named "status", else its only text column named "..._status"); its
-- customer column is one named customer, cust_no, cust_code, customer_code
-- or customer_no that is no part of a reference to another table than
-- customer_master (crm_service_job.cust_no names a consumer). Not counted:
-- master data (a status that starts as "ACTIVE"), the lines and parts of a
-- document that another document table heads (deleted with its row: the
-- head decides), and the tables master_document_exceptions() leaves out. A
-- row is open while its status is none of master_closed_statuses() nor of
-- its table's own closed statuses there.
create or replace function master_closed_statuses()
returns text[]
language sql immutable as $$
  select array['CLOSED', 'CONFIRMED', 'DELETED', 'CANCELLED', 'COMPLETED', 'POSTED', 'PROCESSED', 'DELIVERED',
               'REVERSED', 'INVOICED', 'PAID', 'REJECTED', 'EXPIRED', 'INACTIVE']
$$;

-- The tables the rule above reads wrongly: what each one is (kind "NOT A
-- DOCUMENT" leaves it out; "DOCUMENT" counts it with the status column and
-- the further closed statuses given here).
create or replace function master_document_exceptions()
returns table(table_name text, kind text, status_column text, closed text[], why text)
language sql immutable as $$
  values
    ('supplier_master', 'NOT A DOCUMENT', null, null::text[], 'master data (a supplier starts APPROVED)'),
    ('stock', 'NOT A DOCUMENT', null, null, 'stock, which the client delete checks on its own'),
    ('stock_transaction', 'NOT A DOCUMENT', null, null, 'the history of stock movements'),
    ('purchase_order_line', 'NOT A DOCUMENT', null, null, 'lines of purchase_order, which decides'),
    ('sales_order_allocation', 'NOT A DOCUMENT', null, null, 'stock allocated to order lines; the order decides'),
    ('crm_service_job', 'DOCUMENT', 'job_status', null, 'the job''s status, not its billing status'),
    ('truck_load', 'DOCUMENT', 'status', array['SUMMARY'], 'a load is done once summarised')
$$;

create or replace function master_document_tables()
returns table(table_name text, status_column text, customer_column text, closed text[])
language sql stable as $$
  with t as (
    select c.oid, c.relname::text as table_name
      from pg_class c
     where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
       and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'client' and a.attnum > 0
                      and not a.attisdropped and a.atttypid = 'text'::regtype)
  ), s as (
    select t.oid, t.table_name,
           coalesce((select e.status_column from master_document_exceptions() e where e.table_name = t.table_name),
                    (select a.attname::text from pg_attribute a where a.attrelid = t.oid and a.attname = 'status'
                        and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype),
                    (select min(a.attname)::text from pg_attribute a where a.attrelid = t.oid and a.attname ~ '_status$'
                        and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
                      having count(*) = 1)) as status_column,
           exists (select 1 from master_document_exceptions() e
                    where e.table_name = t.table_name and e.kind = 'NOT A DOCUMENT')
           or exists (select 1 from pg_attrdef d join pg_attribute a on a.attrelid = d.adrelid and a.attnum = d.adnum
                       where d.adrelid = t.oid and a.attname in ('status', 'job_status')
                         and pg_get_expr(d.adbin, d.adrelid) = '''ACTIVE''::text') as left_out
      from t
  ), docs as (
    select * from s where s.status_column is not null and not s.left_out
  )
  select d.table_name, d.status_column,
         (select min(a.attname)::text from pg_attribute a
           where a.attrelid = d.oid and a.attnum > 0 and not a.attisdropped and a.atttypid = 'text'::regtype
             and a.attname in ('customer', 'cust_no', 'cust_code', 'customer_code', 'customer_no')
             and not exists (select 1 from pg_constraint f where f.conrelid = d.oid and f.contype = 'f'
                                and a.attnum = any (f.conkey) and f.confrelid <> 'customer_master'::regclass)),
         master_closed_statuses() || coalesce((select e.closed from master_document_exceptions() e
                                               where e.table_name = d.table_name), '{}')
    from docs d
   -- lines and parts: deleted with another document table's row (the head
   -- decides)
   where not exists (select 1 from pg_constraint f join docs h on h.oid = f.confrelid
                      where f.conrelid = d.oid and f.contype = 'f' and f.confrelid <> d.oid
                        and f.confdeltype = 'c')
   order by 1
$$;

-- How many open documents name a client (with a customer: that customer of
-- the client), over every table of master_document_tables().
create or replace function master_open_documents(p_client text, p_customer text default null)
returns bigint
language plpgsql stable as $$
declare
  d record;
  v_count bigint;
  v_total bigint := 0;
begin
  for d in select * from master_document_tables() x where p_customer is null or x.customer_column is not null loop
    execute format('select count(*) from %I x where x.client = $1 and ($2::text is null or x.%I = $2)'
                   ' and coalesce(x.%I, '''') <> all ($3)',
                   d.table_name, coalesce(d.customer_column, 'client'), d.status_column)
      into v_count using p_client, p_customer, d.closed;
    v_total := v_total + v_count;
  end loop;
  return v_total;
end $$;
