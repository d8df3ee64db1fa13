-- The location holds of rows inserted (migration 3430: where a pallet
-- stands, where a works order or its task takes stock from and puts it, a
-- count line's and a service part's location, a location code kept without
-- its warehouse) hold a statement's locations once, after it, instead of
-- once a row: pick generation inserts a task per allocation (2,000 for a
-- 2,000-line order) in one statement, and the row trigger cost a trigger
-- call, a row made into JSON and a row lock a task (1.26x the same road
-- without the holds). Each table's column has a statement trigger of its
-- own (its columns named in the function, so its plan is kept): the
-- statement's distinct locations (of the row's warehouse, or every
-- warehouse's location of the code) locked for key share in one read, in
-- the order of their key, so two statements holding the same locations
-- never wait on each other crosswise. As the row trigger did: a code that
-- named a location when the hold's read began and is gone after the lock
-- waited (the location deleted meanwhile) refuses the statement ("Error!
-- Location ... no longer exists."); a code that names none (a dock a pallet
-- waits at) is kept as typed. A change of a row's location keeps the row
-- trigger (a change moves one row).
create or replace function master_reference_hold_statement_make(p_table text, p_column text, p_scope text)
returns void
language plpgsql as $make$
declare
  v_fn text := left('master_reference_hold_' || p_table || '_' || p_column, 63);
  v_trigger text := left(p_table || '_' || p_column, 50) || '_hold_ins';
  v_named text;
  v_lock text;
  v_match text;
  v_there text;
begin
  if p_scope <> '' then
    v_named := format('select n.%I as scope, n.%I as code from hold_new n where n.%I is not null',
                      p_scope, p_column, p_column);
    v_lock := 'select d.scope as warehouse, d.code as location '
              'from (select distinct n.scope, n.code from named n order by n.scope, n.code) d '
              'cross join lateral (select from public.location l where l.warehouse = d.scope and l.location = d.code '
              'for key share) x';
    v_match := '(d.scope, d.code) not in (select h.warehouse, h.location from held h)';
    v_there := 'l.warehouse = d.scope and l.location = d.code';
  else
    v_named := format('select null::text as scope, n.%I as code from hold_new n where n.%I is not null',
                      p_column, p_column);
    v_lock := 'select x.warehouse, d.code as location '
              'from (select distinct n.code from named n order by n.code) d '
              'cross join lateral (select l.warehouse from public.location l where l.location = d.code '
              'order by l.warehouse for key share) x';
    v_match := 'd.code not in (select h.location from held h)';
    v_there := 'l.location = d.code';
  end if;
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql as $body$
    declare
      v_gone text;
    begin
      -- (One statement: the locked read, and the same codes read in the
      -- statement's snapshot, taken before the lock waited. Each location
      -- is found by its key and locked in the order of the codes: the plan
      -- is made once, for the first statement's rows, and a join planned
      -- for 2,000 rows read every location of the table; the codes held are
      -- hashed, where an anti join planned for one row compared every pair.)
      with named as not materialized (%2$s),
      held as materialized (%3$s)
      select min(d.code) into v_gone
        from named d
       where (select count(*) from held) >= 0
         and %4$s
         and exists (select 1 from public.location l where %6$s);
      if v_gone is not null then
        raise exception using errcode = 'foreign_key_violation',
          message = format('Error! Location %%s no longer exists.', v_gone),
          table = tg_table_name, column = %5$L;
      end if;
      return null;
    end $body$
  $f$, v_fn, v_named, v_lock, v_match, p_column, v_there);
  execute format('drop trigger if exists %I on %I', v_trigger, p_table);
  execute format('create trigger %I after insert on %I referencing new table as hold_new for each statement '
                 'execute function %I(%L, %L, %L, %L)', v_trigger, p_table, v_fn, 'LOCATION', p_column, p_scope, '');
end $make$;

do $$
declare
  r record;
begin
  for r in
    select * from (values
      ('pallet', 'location', 'warehouse'),
      ('works_orders', 'from_location', 'warehouse'),
      ('works_orders', 'to_location', 'warehouse'),
      ('works_order_task', 'from_location', 'warehouse'),
      ('stock_count_line', 'location', 'warehouse'),
      ('crm_service_parts', 'location', 'warehouse'),
      ('sales_order_line', 'location', ''),
      ('owner_trf_detail', 'location', ''),
      ('kit_order_set', 'location', ''),
      ('attribute_series', 'location', '')) v(table_name, code_column, scope_column)
     where to_regclass(v.table_name) is not null
  loop
    perform master_reference_hold_statement_make(r.table_name, r.code_column, r.scope_column);
  end loop;
end $$;
