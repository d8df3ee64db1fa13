-- The tools a migration uses to make a column that names a master row a key
-- to it, or to hold it where it cannot be a key. Each of the earlier key and
-- hold migrations (3980/3981, 4120, 4160, 4161) wrote the same two blocks of
-- its own: the repair and log of the stored rows, and the key or the guard.
-- They stay as they ran; a new one calls these.
--
-- The tools live in schema migration_tools: a load drops and recreates
-- every function of schema public after the migrations, so a tool kept there
-- would be gone when a later migration runs on a stored database. Nobody but
-- the owner may use the schema.
--
--   migration_tools.code_rows_repair(table, column, master, master code,
--                                    word, scope, row condition, how)
--     the stored rows of table.column: a blank code (spaces too) is no
--     master and is cleared to none where the column allows none and is no part of the
--     row's own key; a code that names no master as stored but names one
--     trimmed and in upper case (as the screens key it) is mapped to it;
--     every row still naming nothing is kept. Each change and each row kept
--     naming nothing is listed in data_repair_log (subject "table.column",
--     the row's primary key). The scope, when given, is a column of both
--     the row and the master (a code kept per warehouse); the row condition,
--     when given, an expression over the row (alias x) that picks the rows
--     whose column names the master; how, the word of the log's note ('key'
--     or 'hold'). Answers the number of rows kept naming nothing.
--   migration_tools.code_key_make(table, column, master, master code, word,
--                                 scope)
--     the repair above, then a key to the master (named
--     "<table>_<column>_ref_fkey") that restricts the master's delete at
--     once and follows a renamed code; added NOT VALID (it holds for every
--     new write) and validated only when no stored row names nothing
--     (else a warning); an index leading on the code where none leads on
--     it. A key already there: nothing is done, nothing listed again.
--   migration_tools.code_hold_make(table, column, kind, master, master code,
--                                  word, scope, row condition)
--     for a column that cannot be a key: the repair above, then the hold
--     triggers (code_reference_hold, on insert and on a change of the code
--     or of its scope) and the master's delete guard
--     (code_reference_delete_guard, "<master>_held_delete_guard"); an index
--     leading on the code. For the kinds code_reference_hold knows. Already
--     held: nothing is done.
create schema if not exists migration_tools;
revoke all on schema migration_tools from public;

create or replace function migration_tools.code_rows_repair(p_table regclass, p_column text, p_master regclass,
                                                            p_master_code text, p_word text, p_scope text default null,
                                                            p_row_condition text default null, p_how text default 'key')
returns bigint
language plpgsql as $$
declare
  v_keycols text;
  v_inkey   boolean;
  v_notnull boolean;
  v_subject text := p_table::text || '.' || p_column;
  v_match   text;
  v_cond    text := coalesce('(' || nullif(btrim(p_row_condition), '') || ') and ', '');
  v_count   bigint;
begin
  select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text'),
         coalesce(bool_or(a.attname = p_column), false)
    into v_keycols, v_inkey
    from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
    join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
   where i.indrelid = p_table and i.indisprimary;
  v_keycols := coalesce(v_keycols, 'x.ctid::text');
  v_inkey := coalesce(v_inkey, false);
  select a.attnotnull into v_notnull from pg_attribute a
   where a.attrelid = p_table and a.attname = p_column and not a.attisdropped;
  if v_notnull is null then
    raise exception 'code_rows_repair: %.% is no column', p_table, p_column;
  end if;
  -- the master row the code (an expression over x) names, beside the scope
  v_match := 'exists (select 1 from ' || p_master::text || ' m where m.' || quote_ident(p_master_code) || ' = %s'
             || case when p_scope is not null then format(' and m.%1$I = x.%1$I', p_scope) else '' end || ')';
  if not v_notnull and not v_inkey then
    execute format(
      'with o as (select x.ctid as id, %4$s as k, x.%2$I as v from %1$s x where %3$s btrim(x.%2$I) = ''''), '
      '     c as (update %1$s x set %2$I = null from o where x.ctid = o.id returning o.k, o.v) '
      'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
      'select %5$L, c.k, c.v, null, %6$L from c',
      p_table, p_column, v_cond, v_keycols, v_subject, format('a blank %s: cleared to none', p_word));
  end if;
  if not v_inkey then
    execute format(
      'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$s x '
      '             where %4$s x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) '
      '               and not %5$s and %6$s), '
      '     u as (update %1$s x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
      'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
      'select %7$L, u.k, u.v, u.nv, %8$L from u',
      p_table, p_column, v_keycols, v_cond,
      format(v_match, format('x.%I', p_column)), format(v_match, format('upper(btrim(x.%I))', p_column)),
      v_subject, format('a %s as typed: mapped to the %s it names', p_word, p_word));
  end if;
  execute format(
    'insert into data_repair_log (subject, row_key, old_value, note) '
    'select %1$L, %2$s, x.%3$I, %4$L from %5$s x '
    ' where %6$s x.%3$I is not null%7$s and not %8$s',
    v_subject, v_keycols, p_column,
    format('names no %s: kept; the %s holds for every new write', p_word, p_how),
    p_table, v_cond, case when p_scope is not null then format(' and x.%I is not null', p_scope) else '' end,
    format(v_match, format('x.%I', p_column)));
  get diagnostics v_count = row_count;
  return v_count;
end $$;

create or replace function migration_tools.code_index_make(p_table regclass, p_column text, p_scope text default null)
returns void
language plpgsql as $$
begin
  if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                  where i.indrelid = p_table and a.attname = p_column) then
    execute format('create index %I on %s (%s)',
                   left((select c.relname::text from pg_class c where c.oid = p_table) || '_' || p_column, 54) || '_ref_idx',
                   p_table, concat_ws(', ', quote_ident(p_column), quote_ident(p_scope)));
  end if;
end $$;

create or replace function migration_tools.code_key_make(p_table regclass, p_column text, p_master regclass,
                                                         p_master_code text, p_word text, p_scope text default null)
returns bigint
language plpgsql as $$
declare
  v_name  text := left((select c.relname::text from pg_class c where c.oid = p_table) || '_' || p_column, 54) || '_ref_fkey';
  v_count bigint;
begin
  if exists (select 1 from pg_constraint f where f.conrelid = p_table and f.conname = v_name) then
    return 0;
  end if;
  v_count := migration_tools.code_rows_repair(p_table, p_column, p_master, p_master_code, p_word, p_scope);
  execute format('alter table %s add constraint %I foreign key (%s) references %s (%s) on update cascade not valid',
                 p_table, v_name, concat_ws(', ', quote_ident(p_scope), quote_ident(p_column)),
                 p_master, concat_ws(', ', quote_ident(p_scope), quote_ident(p_master_code)));
  if v_count = 0 then
    execute format('alter table %s validate constraint %I', p_table, v_name);
  else
    raise warning '%.%: % stored rows name no % (listed in data_repair_log); key % left to validate.',
      p_table, p_column, v_count, p_word, v_name;
  end if;
  perform migration_tools.code_index_make(p_table, p_column, p_scope);
  return v_count;
end $$;

create or replace function migration_tools.code_hold_make(p_table regclass, p_column text, p_kind text, p_master regclass,
                                                          p_master_code text, p_word text, p_scope text default null,
                                                          p_row_condition text default null)
returns bigint
language plpgsql as $$
declare
  v_rel   text := (select c.relname::text from pg_class c where c.oid = p_table);
  v_ins   text := left(v_rel || '_' || p_column, 50) || '_hold_ins';
  v_upd   text := left(v_rel || '_' || p_column, 50) || '_hold_upd';
  v_guard text := (select c.relname::text from pg_class c where c.oid = p_master) || '_held_delete_guard';
  v_when  text;
  v_count bigint;
begin
  if exists (select 1 from pg_trigger t where t.tgrelid = p_table and t.tgname = v_ins) then
    return 0;
  end if;
  v_count := migration_tools.code_rows_repair(p_table, p_column, p_master, p_master_code, p_word, p_scope,
                                              replace(p_row_condition, '%1$s', 'x'), 'hold');
  v_when := format('new.%1$I is not null and new.%1$I <> %2$L', p_column, '')
            || coalesce(' and (' || replace(nullif(btrim(p_row_condition), ''), '%1$s', 'new') || ')', '');
  execute format('create trigger %I before insert on %s for each row when (%s) '
                 'execute function code_reference_hold(%L, %L, %L, %L)',
                 v_ins, p_table, v_when, p_kind, p_column, coalesce(p_scope, ''), coalesce(p_row_condition, ''));
  execute format('create trigger %I before update on %s for each row when (%s and (new.%I is distinct from old.%I%s)) '
                 'execute function code_reference_hold(%L, %L, %L, %L)',
                 v_upd, p_table, v_when, p_column, p_column,
                 case when p_scope is not null then format(' or new.%1$I is distinct from old.%1$I', p_scope) else '' end,
                 p_kind, p_column, coalesce(p_scope, ''), coalesce(p_row_condition, ''));
  if not exists (select 1 from pg_trigger t where t.tgrelid = p_master and t.tgname = v_guard) then
    execute format('create trigger %I before delete on %s for each row execute function code_reference_delete_guard(%L)',
                   v_guard, p_master, p_kind);
  end if;
  perform migration_tools.code_index_make(p_table, p_column, p_scope);
  return v_count;
end $$;

revoke all on all functions in schema migration_tools from public;
