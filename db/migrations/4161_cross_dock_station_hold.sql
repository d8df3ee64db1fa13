-- A cross-dock receipt (type "XDOCK-D") names in its zone column its
-- despatch station, a station of the receipt's warehouse, and held none
-- (the zone hold of migration 4120 skips it): a station could be deleted
-- while receipts name it. The column is now held to the station for that
-- kind of row (code_reference_hold 'STATION', beside the receipt's
-- warehouse, as it is written and when its code, warehouse or type
-- changes), so the station's delete, which locks the row first and then
-- reads it (code_reference_in_use), sees the write or makes it wait and
-- refuses it ("Error! Station OUT01 no longer exists."). Any delete of a
-- station, a plain one too, is refused while a held column names it
-- ("Error! Station OUT01 is in use and cannot be deleted."). A code that
-- names no station is kept as typed.
--
-- The other columns naming a station beside the row's warehouse are keys to
-- it (below): a route's and a delivery point's despatch station, a
-- receipt's check-in station and a zone's stations.
--
-- Stored rows: a blank is cleared to none; a code that names a station of
-- the receipt's warehouse once trimmed and in upper case is mapped to it;
-- one naming none is kept; each is listed in data_repair_log, once.

create or replace function code_reference_hold()
returns trigger
language plpgsql as $$
-- tg_argv: the kind ('UNIT', 'BILL CODE', 'ZONE' or 'STATION'), the column of the code,
-- and where the code's scope is read: for a bill code 'client' (the company
-- of the row's client) or 'journal' (the company of the row's journal); for
-- a zone the row's warehouse columns, the first that is set ('to_warehouse,
-- warehouse'), or '' for a zone of that code in any warehouse; for a station
-- the row's warehouse columns.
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
  elsif tg_argv[0] = 'STATION' then
    v_whse := (select v_row ->> c from unnest(string_to_array(tg_argv[2], ',')) with ordinality w(c, n)
                where v_row ->> c is not null order by n limit 1);
    v_held := coalesce((select true from public.station s where s.warehouse = v_whse and s.station = v_code for key share),
                       (select false from public.station s where s.warehouse = v_whse and s.station = v_code));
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
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' when 'ZONE' then 'Zone' when 'STATION' then 'Station'
                                       else 'Transaction code' end, v_code),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

create or replace function code_reference_delete_guard()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
-- tg_argv: the kind ('UNIT', 'BILL CODE', 'ZONE' or 'STATION')
declare
  v_row  jsonb := to_jsonb(old);
  v_code text := v_row ->> case tg_argv[0] when 'UNIT' then 'uom' when 'ZONE' then 'zone' when 'STATION' then 'station'
                                          else 'trx_code' end;
begin
  if public.code_reference_in_use(tg_argv[0], v_row ->> case when tg_argv[0] in ('ZONE', 'STATION') then 'warehouse' else 'company' end,
                                  v_code, true) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s is in use and cannot be deleted.',
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' when 'ZONE' then 'Zone' when 'STATION' then 'Station'
                                       else 'Transaction code' end, v_code),
      table = tg_table_name;
  end if;
  return old;
end $$;

do $$
begin
  if not exists (select 1 from pg_trigger t where t.tgrelid = 'receipt_master'::regclass
                                              and t.tgname = 'receipt_master_zone_station_hold_ins') then
    with c as (update receipt_master x set zone = null
                where x.receipt_type = 'XDOCK-D' and btrim(x.zone) = '' returning x.client || ' ' || x.receipt_no as k)
    insert into data_repair_log (subject, row_key, old_value, new_value, note)
    select 'receipt_master.zone', c.k, '', null, 'a blank despatch station: cleared to none' from c;
    with m1 as (select x.ctid as id, x.client || ' ' || x.receipt_no as k, x.zone as v, upper(btrim(x.zone)) as nv
                  from receipt_master x
                 where x.receipt_type = 'XDOCK-D' and x.zone is not null and x.zone <> upper(btrim(x.zone))
                   and not exists (select 1 from station s where s.warehouse = x.warehouse and s.station = x.zone)
                   and exists (select 1 from station s where s.warehouse = x.warehouse and s.station = upper(btrim(x.zone)))),
         u as (update receipt_master x set zone = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv)
    insert into data_repair_log (subject, row_key, old_value, new_value, note)
    select 'receipt_master.zone', u.k, u.v, u.nv, 'a despatch station as typed: mapped to the station it names' from u;
    insert into data_repair_log (subject, row_key, old_value, note)
    select 'receipt_master.zone', x.client || ' ' || x.receipt_no, x.zone,
           'names no station of its warehouse: kept; the hold holds for every new write'
      from receipt_master x
     where x.receipt_type = 'XDOCK-D' and x.zone is not null and btrim(x.zone) <> ''
       and not exists (select 1 from station s where s.warehouse = x.warehouse and s.station = x.zone);
  end if;
end $$;

drop trigger if exists receipt_master_zone_station_hold_ins on receipt_master;
create trigger receipt_master_zone_station_hold_ins before insert on receipt_master for each row
  when (new.zone is not null and new.zone <> '' and new.receipt_type = 'XDOCK-D')
  execute function code_reference_hold('STATION', 'zone', 'warehouse', '%1$s.receipt_type = ''XDOCK-D''');
drop trigger if exists receipt_master_zone_station_hold_upd on receipt_master;
create trigger receipt_master_zone_station_hold_upd before update on receipt_master for each row
  when (new.zone is not null and new.zone <> '' and new.receipt_type = 'XDOCK-D'
        and (new.zone is distinct from old.zone or new.warehouse is distinct from old.warehouse
             or new.receipt_type is distinct from old.receipt_type))
  execute function code_reference_hold('STATION', 'zone', 'warehouse', '%1$s.receipt_type = ''XDOCK-D''');

drop trigger if exists station_held_delete_guard on station;
create trigger station_held_delete_guard before delete on station for each row
  execute function code_reference_delete_guard('STATION');

-- The keys: a station beside the row's warehouse (a route's and a delivery
-- point's despatch station, a receipt's check-in station, a zone's
-- stations). Each restricts
-- the station's delete at once and follows a renamed code. Stored rows as
-- above (a code in the row's own key is not mapped); a key whose rows do not
-- all hold is left to validate.
do $$
declare
  r         record;
  v_name    text;
  v_keycols text;
  v_count   bigint;
  v_inkey   boolean;
begin
  for r in
    select * from (values ('delivery_route', 'despatch_grid'), ('customer_delivery', 'despatch_grid'),
                          ('receipt_master', 'receipt_station'), ('zone_station', 'station')) v(table_name, code_column)
  loop
    v_name := left(r.table_name || '_' || r.code_column, 54) || '_ref_fkey';
    continue when exists (select 1 from pg_constraint f where f.conrelid = r.table_name::regclass and f.conname = v_name);
    select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text'),
           bool_or(a.attname = r.code_column)
      into v_keycols, v_inkey
      from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
      join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
     where i.indrelid = r.table_name::regclass and i.indisprimary;
    if not coalesce(v_inkey, false) then
      execute format(
        'with c as (update %1$I x set %2$I = null where btrim(x.%2$I) = '''' returning %3$s as k) '
        'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
        'select %4$L, c.k, '''', null, ''a blank station: cleared to none'' from c',
        r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
      execute format(
        'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$I x '
        '             where x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) '
        '               and not exists (select 1 from station m where m.warehouse = x.warehouse and m.station = x.%2$I) '
        '               and exists (select 1 from station m where m.warehouse = x.warehouse and m.station = upper(btrim(x.%2$I)))), '
        '     u as (update %1$I x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
        'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
        'select %4$L, u.k, u.v, u.nv, ''a station as typed: mapped to the station it names'' from u',
        r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
    end if;
    execute format('alter table %I add constraint %I foreign key (warehouse, %I) references station (warehouse, station) '
                   'on update cascade not valid', r.table_name, v_name, r.code_column);
    execute format(
      'insert into data_repair_log (subject, row_key, old_value, note) '
      'select %1$L, %2$s, x.%3$I, ''names no station of its warehouse: kept; the key holds for every new write'' '
      '  from %4$I x where x.%3$I is not null and x.warehouse is not null '
      '   and not exists (select 1 from station m where m.warehouse = x.warehouse and m.station = x.%3$I)',
      r.table_name || '.' || r.code_column, v_keycols, r.code_column, r.table_name);
    get diagnostics v_count = row_count;
    if v_count = 0 then
      execute format('alter table %I validate constraint %I', r.table_name, v_name);
    else
      raise warning '%.%: % stored rows name no station (listed in data_repair_log); key % left to validate.',
        r.table_name, r.code_column, v_count, v_name;
    end if;
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I, warehouse)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;
end $$;
