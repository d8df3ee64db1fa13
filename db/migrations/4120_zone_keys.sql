-- Zones are a master the database keeps, as units and bill codes are
-- (migration 3980). A zone is keyed by its warehouse and its code.
--   Keys: every column that names a zone beside the row's warehouse, where
--   every row names one, gets a foreign key (warehouse, code) to the zone's
--   row: a count's zone, a works order's zone and an aisle definition's
--   zone. Each restricts the zone's delete at once, follows a renamed code,
--   and is read by an index leading on the code.
--   Holds: a zone code kept without its warehouse (an item's zoning: a zone
--   of that code in any warehouse), a task's destination zone (in the
--   task's destination warehouse, else its own), a group's zone rights
--   (beside a warehouse the group screen types, which may name none), and
--   a column that names a zone for one kind of row only: a receipt's zone
--   (a cross-dock receipt's names its despatch station) and a costing
--   page's zone (the same column holds a year on the warehouse page). Each
--   holds the zone's row as it is written (code_reference_hold, for key
--   share), so the zone's delete, which locks the row first and then reads
--   them (code_reference_in_use), either sees the write or makes it wait and
--   refuses it ("Error! Zone A no longer exists."). A code that names no
--   zone is kept as typed.
--   Guard: any delete of a zone, a plain one too, is refused while a held
--   column names it ("Error! Zone A is in use and cannot be deleted.").
--
-- Stored rows: a blank code is no zone and is cleared to none where the
-- column allows it; a code that names no zone as stored but names one of
-- the row's warehouse trimmed and in upper case is mapped to it (but where
-- the code is part of the row's own key); each such change is listed in
-- data_repair_log. A row still naming no zone is kept and listed; a key is
-- added NOT VALID (it holds for every new write), validated only when no
-- stored row is left naming nothing.

create or replace function code_reference_hold()
returns trigger
language plpgsql as $$
-- tg_argv: the kind ('UNIT', 'BILL CODE' or 'ZONE'), the column of the code,
-- and where the code's scope is read: for a bill code 'client' (the company
-- of the row's client) or 'journal' (the company of the row's journal); for
-- a zone the row's warehouse columns, the first that is set ('to_warehouse,
-- warehouse'), or '' for a zone of that code in any warehouse.
declare
  v_row     jsonb := to_jsonb(new);
  v_code    text := v_row ->> tg_argv[1];
  v_company text;
  v_whse    text;
  -- true: held; false: named the master when the statement began, gone
  -- since (deleted while this write waited); null: names none
  v_held    boolean;
begin
  if tg_argv[0] = 'UNIT' then
    v_held := coalesce((select true from public.uom u where u.uom = v_code for key share),
                       (select false from public.uom u where u.uom = v_code));
  elsif tg_argv[0] = 'ZONE' then
    if coalesce(tg_argv[2], '') <> '' then
      v_whse := (select v_row ->> c from unnest(string_to_array(tg_argv[2], ',')) with ordinality w(c, n)
                  where v_row ->> c is not null order by n limit 1);
      v_held := coalesce((select true from public.zone z where z.warehouse = v_whse and z.zone = v_code for key share),
                         (select false from public.zone z where z.warehouse = v_whse and z.zone = v_code));
    else
      -- every zone of the code, in any warehouse (locked in the key's order)
      v_held := coalesce((select nullif(count(*), 0) > 0
                            from (select 1 from public.zone z where z.zone = v_code
                                   order by z.warehouse for key share) l),
                         (select false from public.zone z where z.zone = v_code limit 1));
    end if;
  else
    if tg_argv[2] = 'journal' then
      v_company := (select j.company from public.acc_journal j where j.journal_id = (v_row ->> 'journal_id')::bigint);
    else
      v_company := (select c.company from public.client_master c where c.client = v_row ->> 'client');
    end if;
    v_held := coalesce((select true from public.acc_trx_code t where t.company = v_company and t.trx_code = v_code
                         for key share),
                       (select false from public.acc_trx_code t where t.company = v_company and t.trx_code = v_code));
  end if;
  if v_held is false then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s no longer exists.',
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' when 'ZONE' then 'Zone'
                                       else 'Transaction code' end, v_code),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

create or replace function code_reference_delete_guard()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
-- tg_argv: the kind ('UNIT', 'BILL CODE' or 'ZONE')
declare
  v_row  jsonb := to_jsonb(old);
  v_code text := v_row ->> case tg_argv[0] when 'UNIT' then 'uom' when 'ZONE' then 'zone' else 'trx_code' end;
begin
  if public.code_reference_in_use(tg_argv[0], v_row ->> case tg_argv[0] when 'ZONE' then 'warehouse' else 'company' end,
                                  v_code, true) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s is in use and cannot be deleted.',
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' when 'ZONE' then 'Zone'
                                       else 'Transaction code' end, v_code),
      table = tg_table_name;
  end if;
  return old;
end $$;

do $$
declare
  r          record;
  v_name     text;
  v_keycols  text;
  v_count    bigint;
  v_notnull  boolean;
  v_inkey    boolean;
  v_whse     text;
begin
  -- The keys: a zone beside the row's warehouse.
  for r in
    select * from (values
      ('stocktake_master', 'zone_code'),
      ('works_orders', 'zone'),
      ('aisle_definition', 'zone')
    ) v(table_name, code_column)
     where to_regclass(v.table_name) is not null
  loop
    v_name := left(r.table_name || '_' || r.code_column, 54) || '_ref_fkey';
    continue when exists (select 1 from pg_constraint f where f.conrelid = r.table_name::regclass and f.conname = v_name);
    select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text')
      into v_keycols
      from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
      join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
     where i.indrelid = r.table_name::regclass and i.indisprimary;
    select a.attnotnull into v_notnull from pg_attribute a
     where a.attrelid = r.table_name::regclass and a.attname = r.code_column;
    -- a blank code is none
    if not v_notnull then
      execute format(
        'with c as (update %1$I x set %2$I = null where btrim(x.%2$I) = '''' returning %3$s as k, x.%2$I as v) '
        'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
        'select %4$L, c.k, '''', null, ''a blank zone: cleared to none'' from c',
        r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
    end if;
    -- a code that names a zone of the row's warehouse once trimmed and in upper case
    execute format(
      'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$I x '
      '             where x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) '
      '               and not exists (select 1 from zone m where m.warehouse = x.warehouse and m.zone = x.%2$I) '
      '               and exists (select 1 from zone m where m.warehouse = x.warehouse and m.zone = upper(btrim(x.%2$I)))), '
      '     u as (update %1$I x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
      'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
      'select %4$L, u.k, u.v, u.nv, ''a zone as typed: mapped to the zone it names'' from u',
      r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
    execute format('alter table %I add constraint %I foreign key (warehouse, %I) references zone (warehouse, zone) '
                   'on update cascade not valid', r.table_name, v_name, r.code_column);
    -- The stored rows that still name nothing: listed, kept.
    execute format(
      'insert into data_repair_log (subject, row_key, old_value, note) '
      'select %1$L, %2$s, x.%3$I, ''names no zone of its warehouse: kept; the key holds for every new write'' '
      '  from %4$I x where x.%3$I is not null and x.warehouse is not null '
      '   and not exists (select 1 from zone m where m.warehouse = x.warehouse and m.zone = x.%3$I)',
      r.table_name || '.' || r.code_column, v_keycols, r.code_column, r.table_name);
    get diagnostics v_count = row_count;
    if v_count = 0 then
      execute format('alter table %I validate constraint %I', r.table_name, v_name);
    else
      raise warning '%.%: % stored rows name no zone (listed in data_repair_log); key % left to validate.',
        r.table_name, r.code_column, v_count, v_name;
    end if;
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I, warehouse)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;

  -- The held columns: a zone code kept without its warehouse, in another
  -- warehouse than the row's, beside a warehouse typed as free text, or in
  -- a column that holds a zone for one kind of row only (its condition on
  -- the row, %1$s standing for the row, which the hold's trigger and the
  -- delete's read both keep, and the column it reads).
  for r in
    select * from (values
      ('product_zoning', 'zone', '', null, null),
      ('works_order_task', 'to_zone', 'to_warehouse,warehouse', null, null),
      ('user_group_access', 'zone', 'warehouse', null, null),
      ('receipt_master', 'zone', 'warehouse', 'coalesce(%1$s.receipt_type, '''') <> ''XDOCK-D''', 'receipt_type'),
      ('warehouse_cost', 'year_zone', 'warehouse', '%1$s.cost_kind = ''COSTING''', 'cost_kind')
    ) v(table_name, code_column, scope, cond, cond_column)
     where to_regclass(v.table_name) is not null
  loop
    v_name := left(r.table_name || '_' || r.code_column, 50);
    v_whse := case when r.scope <> '' then 'coalesce(' || (select string_agg('x.' || quote_ident(c), ', ')
                                                              from unnest(string_to_array(r.scope, ',')) c) || ')' end;
    -- The stored rows, once (the hold not yet there).
    if not exists (select 1 from pg_trigger t where t.tgrelid = r.table_name::regclass and t.tgname = v_name || '_hold_ins') then
      select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text'),
             bool_or(a.attname = r.code_column)
        into v_keycols, v_inkey
        from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
        join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
       where i.indrelid = r.table_name::regclass and i.indisprimary;
      select a.attnotnull into v_notnull from pg_attribute a
       where a.attrelid = r.table_name::regclass and a.attname = r.code_column;
      -- a blank code is none, where the column allows it
      if not v_notnull then
        execute format(
          'with c as (update %1$I x set %2$I = null where btrim(x.%2$I) = '''' returning %3$s as k) '
          'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
          'select %4$L, c.k, '''', null, ''a blank zone: cleared to none'' from c',
          r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
      end if;
      -- a code as typed that names a zone of the row's warehouse, but where
      -- the code is part of the row's key
      if v_whse is not null and not coalesce(v_inkey, false) then
        execute format(
          'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$I x '
          '             where x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) %4$s'
          '               and not exists (select 1 from zone m where m.warehouse = %5$s and m.zone = x.%2$I) '
          '               and exists (select 1 from zone m where m.warehouse = %5$s and m.zone = upper(btrim(x.%2$I)))), '
          '     u as (update %1$I x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
          'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
          'select %6$L, u.k, u.v, u.nv, ''a zone as typed: mapped to the zone it names'' from u',
          r.table_name, r.code_column, v_keycols,
          case when r.cond is not null then 'and ' || format(r.cond, 'x') || ' ' else '' end,
          v_whse, r.table_name || '.' || r.code_column);
      end if;
      -- the rows naming no zone: listed, kept
      execute format(
        'insert into data_repair_log (subject, row_key, old_value, note) '
        'select %1$L, %2$s, x.%3$I, ''names no zone: kept; the hold holds for every new write'' '
        '  from %4$I x where x.%3$I is not null and btrim(x.%3$I) <> '''' %5$s '
        '   and not exists (select 1 from zone m where m.zone = x.%3$I %6$s)',
        r.table_name || '.' || r.code_column, v_keycols, r.code_column, r.table_name,
        case when r.cond is not null then 'and ' || format(r.cond, 'x') else '' end,
        case when v_whse is not null then 'and m.warehouse = ' || v_whse else '' end);
    end if;
    execute format('drop trigger if exists %I on %I', v_name || '_hold_ins', r.table_name);
    execute format('create trigger %I before insert on %I for each row when (new.%I is not null and new.%I <> ''''%s) '
                   'execute function code_reference_hold(%L, %L, %L, %L)',
                   v_name || '_hold_ins', r.table_name, r.code_column, r.code_column,
                   case when r.cond is not null then ' and ' || format(r.cond, 'new') else '' end,
                   'ZONE', r.code_column, r.scope, coalesce(r.cond, ''));
    execute format('drop trigger if exists %I on %I', v_name || '_hold_upd', r.table_name);
    execute format('create trigger %I before update on %I for each row '
                   'when (new.%I is not null and new.%I <> ''''%s and (new.%I is distinct from old.%I%s)) '
                   'execute function code_reference_hold(%L, %L, %L, %L)',
                   v_name || '_hold_upd', r.table_name, r.code_column, r.code_column,
                   case when r.cond is not null then ' and ' || format(r.cond, 'new') else '' end,
                   r.code_column, r.code_column,
                   (select coalesce(string_agg(format(' or new.%1$I is distinct from old.%1$I', c), ''), '')
                      from unnest(string_to_array(nullif(r.scope, ''), ',') || r.cond_column) c where c is not null),
                   'ZONE', r.code_column, r.scope, coalesce(r.cond, ''));
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;
end $$;

drop trigger if exists zone_held_delete_guard on zone;
create trigger zone_held_delete_guard before delete on zone for each row
  execute function code_reference_delete_guard('ZONE');

-- A location's zone (a key since the layout was made) is read by the zone's
-- delete by an index leading on the code too.
create index if not exists location_zone_ref_idx on location (zone, warehouse);
