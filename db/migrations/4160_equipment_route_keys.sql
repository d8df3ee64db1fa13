-- A vehicle and a delivery route are masters the database keeps, as units
-- and zones are (migrations 3980, 4120). Every column that names one is a
-- key to its row now: an equipment code (a route's vehicle, a transport
-- order's truck and each fleet job's, a trip's vessel) and a route (a
-- delivery point's route, a postal code's delivery zone). Each key restricts
-- the master's delete at once (a plain delete too), makes a save racing the
-- delete wait for it and then refuses it ("Error! Equipment TRK01 does not
-- exist.", key_refusal), follows a renamed code, and is read by an index
-- leading on the code. The screens' deletes say in their own words what
-- still names the master (delete_equipment, delivery_routes_master_delete).
--
-- Stored rows: a blank code is no master and is cleared to none where the
-- column allows it; a code that
-- names none as stored but names one trimmed and in upper case (as the
-- screens key it) is mapped to it; each such change is listed in
-- data_repair_log. A row still naming nothing is kept and listed; the key is
-- then added NOT VALID (it holds for every new write) and validated only when
-- no stored row is left naming nothing. Run again, it changes nothing.
do $$
declare
  r         record;
  v_name    text;
  v_keycols text;
  v_count   bigint;
  v_notnull boolean;
begin
  for r in
    select * from (values
      ('delivery_route', 'vehicle_id', 'equipment', 'equipment_code', 'vehicle'),
      ('sales_transport_order', 'vehicle_no', 'equipment', 'equipment_code', 'vehicle'),
      ('fleet_job_assignment', 'vehicle_no', 'equipment', 'equipment_code', 'vehicle'),
      ('trip_master', 'vessel', 'equipment', 'equipment_code', 'vehicle'),
      ('customer_delivery', 'route', 'delivery_route', 'route_id', 'route'),
      ('post_code_delivery_zone', 'delivery_zone', 'delivery_route', 'route_id', 'route')
    ) v(table_name, code_column, master, master_code, word)
     where to_regclass(v.table_name) is not null
  loop
    v_name := left(r.table_name || '_' || r.code_column, 54) || '_ref_fkey';
    continue when exists (select 1 from pg_constraint f where f.conrelid = r.table_name::regclass and f.conname = v_name);
    select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text')
      into v_keycols
      from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
      join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
     where i.indrelid = r.table_name::regclass and i.indisprimary;
    -- a blank code is none, where the column allows none
    select a.attnotnull into v_notnull from pg_attribute a
     where a.attrelid = r.table_name::regclass and a.attname = r.code_column;
    if not v_notnull then
      execute format(
        'with c as (update %1$I x set %2$I = null where btrim(x.%2$I) = '''' returning %3$s as k) '
        'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
        'select %4$L, c.k, '''', null, %5$L from c',
        r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column,
        format('a blank %s: cleared to none', r.word));
    end if;
    -- a code that names the master once trimmed and in upper case
    execute format(
      'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$I x '
      '             where x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) '
      '               and not exists (select 1 from %5$I m where m.%6$I = x.%2$I) '
      '               and exists (select 1 from %5$I m where m.%6$I = upper(btrim(x.%2$I)))), '
      '     u as (update %1$I x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
      'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
      'select %4$L, u.k, u.v, u.nv, %7$L from u',
      r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column, r.master, r.master_code,
      format('a %s as typed: mapped to the %s it names', r.word, r.word));
    execute format('alter table %I add constraint %I foreign key (%I) references %I (%I) on update cascade not valid',
                   r.table_name, v_name, r.code_column, r.master, r.master_code);
    -- the stored rows that still name nothing: listed, kept
    execute format(
      'insert into data_repair_log (subject, row_key, old_value, note) '
      'select %1$L, %2$s, x.%3$I, %6$L from %4$I x where x.%3$I is not null '
      '   and not exists (select 1 from %5$I m where m.%7$I = x.%3$I)',
      r.table_name || '.' || r.code_column, v_keycols, r.code_column, r.table_name, r.master,
      format('names no %s: kept; the key holds for every new write', r.word), r.master_code);
    get diagnostics v_count = row_count;
    if v_count = 0 then
      execute format('alter table %I validate constraint %I', r.table_name, v_name);
    else
      raise warning '%.%: % stored rows name no % (listed in data_repair_log); key % left to validate.',
        r.table_name, r.code_column, v_count, r.word, v_name;
    end if;
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;
end $$;
