-- Every column that names a master record (a client, customer, item,
-- supplier, location, warehouse or entity) and is no key is now held, and a
-- master's delete by any road, a plain one too, is refused while a held
-- column names it, as a key refuses it for the keyed columns (the unit and
-- bill-code holds got the same guard in migration 3981).
--
-- The columns the delete checks read that had no hold (the checks read
-- them, but a write racing the delete was not made to wait): the interface
-- tables' and the stock snapshots' client, a snapshot's customer and item, a
-- customer's stock owner group, a
-- warehouse's host, an import line's new warehouse, a receipt line's and a
-- stock transaction's location, a works order task's destination, and the
-- item of a delivery order line and an air waybill line (their client is
-- their document's). A row written naming the master holds its row (for
-- key share) until it commits: an insert statement's rows at once, after the
-- statement (one trigger a statement: snapshots, pick tasks and delivery
-- lines are written many rows at a time), a change of the code by the row
-- (master_reference_hold), or by the statement where the client is the
-- document's. As the other holds: a code that names no master is kept as
-- typed; one whose master was deleted while the write waited is refused
-- ("Error! Client ... no longer exists.").
-- (Kept as a migration's tool: a load drops it with the other functions.)
create or replace function master_reference_hold_rows_make(p_kind text, p_table text, p_column text, p_scope text,
                                                           p_scope_table text default null,
                                                           p_scope_join text default null,
                                                           p_update boolean default false)
returns void
language plpgsql as $make$
declare
  v_fn      text := left('master_reference_hold_' || p_table || '_' || p_column, 63);
  v_trigger text := left(p_table || '_' || p_column, 50) || case when p_update then '_hold_upd' else '_hold_ins' end;
  v_master  text;
  v_mcode   text;
  v_mscope  text;
  v_scope   text;
  v_match   text;
begin
  select m.t, m.c, m.s into v_master, v_mcode, v_mscope
    from (values ('CLIENT', 'client_master', 'client', null), ('CUSTOMER', 'customer_master', 'customer', 'client'),
                 ('ITEM', 'product_master', 'item_no', 'client'), ('SUPPLIER', 'supplier_master', 'supplier', 'client'),
                 ('WAREHOUSE', 'warehouse', 'warehouse', null), ('ENTITY', 'entity', 'entity_code', null),
                 ('LOCATION', 'location', 'location', 'warehouse')) m(k, t, c, s)
   where m.k = p_kind;
  v_scope := case when p_scope_table is not null then format('s.%I', p_scope)
                  when coalesce(p_scope, '') <> '' then format('x.%I', p_scope)
                  else 'null::text' end;
  v_match := case when v_mscope is not null and v_scope <> 'null::text' then format('m.%I = d.scope and ', v_mscope)
                  else '' end || format('m.%I = d.code', v_mcode);
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql as $body$
    declare
      v_gone text;
    begin
      -- (One statement: the statement's distinct codes locked in the order
      -- of their key, and the same codes read in the statement's snapshot,
      -- taken before the lock waited: a code there then and not locked now
      -- names a master deleted meanwhile.)
      with named as not materialized (
        select %2$s as scope, x.%3$I as code from hold_new x %4$s where x.%3$I is not null),
      held as materialized (
        select d.scope, d.code from (select distinct n.scope, n.code from named n order by n.scope, n.code) d
         cross join lateral (select from public.%5$I m where %6$s for key share) l)
      select min(d.code) into v_gone
        from named d
       where (select count(*) from held) >= 0
         and not exists (select 1 from held h where h.scope is not distinct from d.scope and h.code = d.code)
         and exists (select 1 from public.%5$I m where %6$s);
      if v_gone is not null then
        raise exception using errcode = 'foreign_key_violation',
          message = format('Error! %%s %%s no longer exists.', %7$L, v_gone),
          table = tg_table_name, column = %3$L;
      end if;
      return null;
    end $body$
  $f$, v_fn, v_scope, p_column,
       case when p_scope_table is not null then format('join public.%I s on %s', p_scope_table, p_scope_join) else '' end,
       v_master, v_match, initcap(p_kind));
  execute format('drop trigger if exists %I on %I', v_trigger, p_table);
  execute format('create trigger %I after %s on %I referencing new table as hold_new for each statement '
                 'execute function %I(%L, %L, %L, %L)', v_trigger, case when p_update then 'update' else 'insert' end,
                 p_table, v_fn, p_kind, p_column, coalesce(p_scope, ''), '');
end $make$;

do $$
declare
  r      record;
  v_name text;
begin
  for r in
    select * from (values
      ('CLIENT', 'interface_file_register', 'client', '', null, null),
      ('CLIENT', 'interface_queue', 'client', '', null, null),
      ('CLIENT', 'interface_upload_msg', 'client', '', null, null),
      ('CLIENT', 'stock_status_snapshot', 'client', '', null, null),
      ('CLIENT', 'stock_status_snapshot_run', 'client', '', null, null),
      ('CUSTOMER', 'customer_master', 'stk_owner_group', 'client', null, null),
      ('CUSTOMER', 'stock_status_snapshot', 'customer', 'client', null, null),
      ('ITEM', 'stock_status_snapshot', 'item_no', 'client', null, null),
      ('ITEM', 'airwaybill_detail', 'item_no', 'client', 'airwaybill_master',
       's.airline = x.airline and s.country = x.country and s.awb_no = x.awb_no'),
      ('ITEM', 'delivery_order_line', 'item_no', 'client', 'delivery_order', 's.delivery_order_no = x.delivery_order_no'),
      ('LOCATION', 'receipt_detail', 'location', '', null, null),
      ('LOCATION', 'stock_transaction', 'location', 'warehouse', null, null),
      ('LOCATION', 'works_order_task', 'to_location', '', null, null),
      ('WAREHOUSE', 'warehouse', 'host_whse', '', null, null),
      ('WAREHOUSE', 'whse_move_import_line', 'new_warehouse', '', null, null)
    ) v(kind, table_name, code_column, scope, scope_table, scope_join)
     where to_regclass(v.table_name) is not null
  loop
    -- the insert statement's rows at once (a location code kept without its
    -- warehouse, or in another warehouse than the row's: the locations of
    -- that code in every warehouse, as migration 3590 holds them)
    perform master_reference_hold_rows_make(r.kind, r.table_name, r.code_column, r.scope, r.scope_table, r.scope_join);
    -- a change of the code: the row's (its scope on the row), or the
    -- statement's where the scope is the document's
    v_name := left(r.table_name || '_' || r.code_column, 50);
    if r.scope_table is not null then
      perform master_reference_hold_rows_make(r.kind, r.table_name, r.code_column, r.scope, r.scope_table, r.scope_join,
                                              true);
    else
      execute format('drop trigger if exists %I on %I', v_name || '_hold_upd', r.table_name);
      execute format('create trigger %I before update on %I for each row '
                     'when (new.%I is not null and (new.%I is distinct from old.%I%s)) '
                     'execute function master_reference_hold(%L, %L, %L, %L)',
                     v_name || '_hold_upd', r.table_name, r.code_column, r.code_column, r.code_column,
                     case when r.scope <> '' then format(' or new.%1$I is distinct from old.%1$I', r.scope) else '' end,
                     r.kind, r.code_column, r.scope, '');
    end if;
  end loop;
end $$;

-- (A client purge's authorisation record names the client it purged and
-- outlives it: no hold. The screens' delete of a client still reads it.)
--
-- The guard: any delete of a master record, a plain one too, is refused
-- while a held column names it (master_reference_held_named, which
-- master_reference_refresh writes from the catalogue on every load: each
-- column the delete checks read without a key that a trigger holds, above
-- and in migrations 3421, 3430 and 3590),
-- in the words of the screens' delete checks (master_reference_named). The
-- delete has locked the master's row when the trigger runs, so a write
-- naming it either came before and is seen, or waits for the delete and is
-- then refused ("... no longer exists."). The screens' deletes say the same
-- first. A record named only by a row of its own kind that it names itself
-- (a customer its own stock owner group, a warehouse its own host) is not
-- held by itself. Before the delete checks' reads are first written (a new
-- database's migrations) nothing names a master yet. The guard runs as the
-- owner, whoever sends the delete (the checks it reads are no client's to
-- execute), and so does the unit and bill-code guard of migration 3981.
create or replace function master_reference_delete_guard()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
-- tg_argv: the kind, the column of the code, the column of its scope ('' for none)
declare
  v_row   jsonb := to_jsonb(old);
  v_code  text := v_row ->> tg_argv[1];
  v_scope text := case when tg_argv[2] <> '' then v_row ->> tg_argv[2] end;
begin
  if to_regproc('public.master_reference_held_named') is not null
     and public.master_reference_held_named(tg_argv[0], v_scope, v_code) then
    raise exception using errcode = 'foreign_key_violation',
      message = coalesce(public.master_reference_named(tg_argv[0], v_scope, v_code),
                         format('Error! %s %s is in use and cannot be deleted.', initcap(tg_argv[0]), v_code)),
      table = tg_table_name;
  end if;
  return old;
end $$;

do $$
declare
  r record;
begin
  for r in
    select * from (values ('CLIENT', 'client_master', 'client', ''), ('CUSTOMER', 'customer_master', 'customer', 'client'),
                          ('ITEM', 'product_master', 'item_no', 'client'), ('SUPPLIER', 'supplier_master', 'supplier', 'client'),
                          ('LOCATION', 'location', 'location', 'warehouse'), ('WAREHOUSE', 'warehouse', 'warehouse', ''),
                          ('ENTITY', 'entity', 'entity_code', '')) v(kind, table_name, code_column, scope)
  loop
    execute format('drop trigger if exists %I on %I', r.table_name || '_held_delete_guard', r.table_name);
    execute format('create trigger %I before delete on %I for each row '
                   'execute function master_reference_delete_guard(%L, %L, %L)',
                   r.table_name || '_held_delete_guard', r.table_name, r.kind, r.code_column, r.scope);
  end loop;
end $$;
alter function code_reference_delete_guard() security definer set search_path = public, pg_temp;
