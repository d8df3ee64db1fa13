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

-- Open documents of a client (and customer) in the document tables of the
-- other subsystems that exist so far.
create or replace function master_open_documents(p_client text, p_customer text default null)
returns bigint
language plpgsql stable as $$
declare
  v_table text;
  v_count bigint;
  v_total bigint := 0;
begin
  foreach v_table in array array['receipt_master', 'so_master', 'po_master', 'do_master', 'to_master'] loop
    if to_regclass('public.' || v_table) is null then
      continue;
    end if;
    if p_customer is not null and not exists (select 1 from information_schema.columns
                                               where table_name = v_table and column_name = 'customer') then
      continue;
    end if;
    execute format('select count(*) from %I d where d.client = $1 and ($2::text is null or d.customer = $2)'
                   ' and coalesce(d.status, '''') not in (''CLOSED'', ''CONFIRMED'', ''DELETED'', ''CANCELLED'')',
                   v_table)
      into v_count using p_client, p_customer;
    v_total := v_total + v_count;
  end loop;
  return v_total;
end $$;
