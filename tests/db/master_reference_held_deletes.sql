begin;
select plan(2);
select pg_temp.bind_as('ADMIN');
select set_config('wms.user_id', 'ADMIN', true);

-- No master record that a row names is deleted by any road: a plain delete
-- of the master's row (a maintenance session's, a purge's, a procedure's
-- own) is refused while a held column names it, as a key refuses it. The
-- cases come from the catalogue: every column held to a master (a trigger
-- of master_reference_hold, or of a function master_reference_hold_...
-- holding an insert statement's rows; a zone's, code_reference_hold), each
-- tried on a stored row of its table (of the kind of row the hold keeps: a
-- costing page's zone): a new master record of the row's scope (its client,
-- its document's client, its warehouse: the first set of the hold's
-- warehouse columns) is made, the row's column set to name it, and the
-- record deleted with a plain delete. Each case is undone.
create temp table t_master(kind text primary key, master text, code_column text, scope_column text, make text);
insert into t_master values
  ('CLIENT', 'client_master', 'client', null,
   $$insert into client_master (client, client_name, company) values (%1$L, 'Held', 'VANTREL')$$),
  ('CUSTOMER', 'customer_master', 'customer', 'client',
   $$insert into customer_master (client, customer, customer_name) values (%2$L, %1$L, 'Held')$$),
  ('ITEM', 'product_master', 'item_no', 'client',
   $$insert into product_master (client, item_no, description) values (%2$L, %1$L, 'Held')$$),
  ('SUPPLIER', 'supplier_master', 'supplier', 'client',
   $$insert into supplier_master (client, supplier, supplier_name) values (%2$L, %1$L, 'Held')$$),
  ('LOCATION', 'location', 'location', 'warehouse',
   $$insert into location (warehouse, location) values (coalesce(%2$L, 'WH01'), %1$L)$$),
  ('WAREHOUSE', 'warehouse', 'warehouse', null,
   $$insert into warehouse (warehouse, description) values (%1$L, 'Held')$$),
  ('ENTITY', 'entity', 'entity_code', null,
   $$insert into entity (entity_code, entity_name) values (%1$L, 'Held')$$),
  ('ZONE', 'zone', 'zone', 'warehouse',
   $$insert into zone (warehouse, zone) values (coalesce(%2$L, 'WH01'), %1$L)$$),
  ('STATION', 'station', 'station', 'warehouse',
   $$insert into station (warehouse, station) values (coalesce(%2$L, 'WH01'), %1$L)$$);
-- (a cross-dock receipt, whose zone column names its despatch station: the
-- demo keeps none)
insert into receipt_master (client, receipt_no, warehouse, receipt_type) values ('ACME', 'RCHELDX', 'WH01', 'XDOCK-D');

-- The held columns, with where a row's scope is read: its own column, or
-- its document's (the scope table of master_reference_column).
create temp table t_held as
select distinct a[1] as kind, t.tgrelid::regclass::text as table_name, a[2] as code_column,
       coalesce(m.scope_column, nullif(a[3], '')) as scope_column, m.scope_table, m.scope_join, null::text as cond
  from pg_trigger t
  cross join lateral string_to_array(encode(t.tgargs, 'escape'), '\000') a
  left join master_reference_column m on m.master = a[1] and m.table_name = t.tgrelid::regclass::text
                                     and m.code_column = a[2]
 where not t.tgisinternal and t.tgname like '%\_hold\_ins'
   and (t.tgfoid = 'master_reference_hold'::regproc or t.tgfoid::regproc::text like 'master\_reference\_hold\_%')
   and a[1] in (select kind from t_master)
union
-- a zone's and a station's hold: its warehouse columns (the first set is the scope), and
-- the kind of row it holds
select a[1], t.tgrelid::regclass::text, a[2], nullif(a[3], ''), null, null, nullif(a[4], '')
  from pg_trigger t
  cross join lateral string_to_array(encode(t.tgargs, 'escape'), '\000') a
 where not t.tgisinternal and t.tgname like '%\_hold\_ins' and t.tgfoid = 'code_reference_hold'::regproc
   and a[1] in (select kind from t_master);

-- One case: the outcome of the plain delete ('refused: ' and its words, or
-- 'deleted'), 'no row' where the table holds none, or what stopped the
-- case being made.
create function pg_temp.held_delete(h t_held) returns text language plpgsql as $$
declare
  m       t_master;
  v_code  text := 'HELD-' || upper(left(md5(h.table_name || h.code_column), 6));
  v_row   tid;
  v_scope text;
  v_out   text;
begin
  select * into m from t_master where kind = h.kind;
  begin
    if h.scope_table is not null then
      execute format('select x.ctid, s.%I from %I x join %I s on %s where s.%I is not null limit 1',
                     h.scope_column, h.table_name, h.scope_table, h.scope_join, h.scope_column) into v_row, v_scope;
    elsif h.scope_column is not null and m.scope_column is not null then
      execute format('select x.ctid, %1$s from %2$I x where coalesce(%1$s, '''') not in ('''', ''*'', ''ALL'')%3$s limit 1',
                     case when h.scope_column ~ ',' then 'coalesce(x.' || replace(h.scope_column, ',', ', x.') || ')'
                          else 'x.' || quote_ident(h.scope_column) end,
                     h.table_name, coalesce(' and ' || format(h.cond, 'x'), '')) into v_row, v_scope;
    else
      execute format('select x.ctid from %I x%s limit 1', h.table_name, coalesce(' where ' || format(h.cond, 'x'), '')) into v_row;
    end if;
    if v_row is null then
      execute format('select case when exists (select from %I) then ''no row with a scope'' else ''no row'' end',
                     h.table_name) into v_out;
      return v_out;
    end if;
    execute format(m.make, v_code, v_scope);
    execute format('update %I x set %I = %L where x.ctid = %L', h.table_name, h.code_column, v_code, v_row);
    v_scope := coalesce(v_scope, case when h.kind in ('LOCATION', 'ZONE', 'STATION') then 'WH01' end);
    begin
      execute format('delete from %I where %I = %L%s', m.master, m.code_column, v_code,
                     case when m.scope_column is not null then format(' and %I = %L', m.scope_column, v_scope) else '' end);
      v_out := 'deleted';
    exception when foreign_key_violation then
      v_out := 'refused: ' || sqlerrm;
    end;
    raise exception 'undo';
  exception when others then
    if sqlerrm <> 'undo' then
      v_out := 'not made: ' || sqlerrm;
    end if;
  end;
  return v_out;
end $$;
create temp table t_case as select h.*, pg_temp.held_delete(h) as outcome from t_held h;

select cmp_ok((select count(distinct kind) from t_case where outcome like 'refused%'), '=', 9::bigint,
              'held columns of every kind of master are tried on stored rows');
select is(array(select format('%s %s.%s: %s', kind, table_name, code_column, outcome) from t_case
                 where outcome not like 'refused: Error! % is named by % (its %) and cannot be deleted.'
                   and not (kind in ('ZONE', 'STATION')
                            and outcome = format('refused: Error! %s %s is in use and cannot be deleted.', initcap(kind),
                                                 'HELD-' || upper(left(md5(table_name || code_column), 6))))
                   and outcome <> 'no row'
                 order by 1),
          '{}'::text[], 'a plain delete of a master that a held column names is refused, in the delete check''s words');

select * from finish();
rollback;
