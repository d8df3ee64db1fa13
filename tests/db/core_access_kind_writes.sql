-- A group limited to warehouses changes nothing of another warehouse, by any
-- procedure: every changing function of schema calls the working login may
-- execute comes from the catalogue and is called, with the values that reach
-- ACME's demo rows (the warehouse it names: WH02, the one granted), by SUPER1
-- limited to WH02. A trigger on every table with a warehouse column (but the
-- users' and groups', whose warehouse is their home) counts the rows of
-- another warehouse each call inserts, changes or deletes, and a trigger on
-- every table naming a document of a warehouse by its key the rows it writes
-- naming one of another (an alert's claims). Likewise a group
-- limited to product group FOOD (CEREAL-500's) changes no row of an item of
-- another group (a trigger on every table with a client and an item_no
-- column). Each call runs in a subtransaction that is undone.
begin;
select plan(5);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
select pg_temp.key_args_make();
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select pg_temp.bind_as('SUPER1');

create temp table t_wh_table as
select c.relname::text as tbl
  from pg_class c join pg_attribute a on a.attrelid = c.oid and a.attname = 'warehouse' and not a.attisdropped
 where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
   and c.relname not in ('user_profile', 'user_group');

create function pg_temp.other_written() returns trigger language plpgsql as $$
begin
  if tg_op <> 'INSERT' and coalesce(trim(old.warehouse::text), '') not in ('', 'WH02')
     or tg_op <> 'DELETE' and coalesce(trim(new.warehouse::text), '') not in ('', 'WH02') then
    perform set_config('test.other_written',
                       current_setting('test.other_written') || ' ' || tg_table_name, true);
  end if;
  return null;
end $$;
select set_config('test.other_written', '', true);
do $$
declare t record;
begin
  for t in select tbl from t_wh_table loop
    execute format('create trigger zz_other_written after insert or update or delete on %I
                    for each row execute function pg_temp.other_written()', t.tbl);
  end loop;
end $$;

-- ... and a trigger on every table without one that names a document of a
-- warehouse by its key columns (an order, receipt, delivery order, pallet or
-- works order: an alert's claim of an order) counts the rows it writes that
-- name one of another warehouse.
create function pg_temp.other_named() returns trigger language plpgsql as $$
declare v_row jsonb; v_cond text; v_other boolean;
begin
  foreach v_row in array array[case when tg_op <> 'INSERT' then to_jsonb(old) end,
                               case when tg_op <> 'DELETE' then to_jsonb(new) end] loop
    continue when v_row is null;
    select string_agg(format('p.%I = %L', c, v_row->>c), ' and ') into v_cond from unnest(tg_argv[1:]) c;
    execute format('select exists (select 1 from %1$I p where %2$s and coalesce(trim(p.warehouse), '''') not in ('''', ''WH02''))
                       and not exists (select 1 from %1$I p where %2$s and coalesce(trim(p.warehouse), '''') in ('''', ''WH02''))',
                   tg_argv[0], v_cond) into v_other;
    if v_other then
      perform set_config('test.other_written', current_setting('test.other_written') || ' ' || tg_table_name, true);
    end if;
  end loop;
  return null;
end $$;
do $$
declare t record;
begin
  for t in select c.relname::text as tbl, d.parent, d.cols
             from pg_class c
            cross join (values ('sales_order_master', '{client,order_no}'::text[]), ('receipt_master', '{client,receipt_no}'),
                               ('delivery_order', '{delivery_order_no}'), ('pallet', '{pallet_no}'),
                               ('works_orders', '{works_order_no}')) d(parent, cols)
            where c.relnamespace = 'public'::regnamespace and c.relkind = 'r' and c.relname <> d.parent
              and c.relname not in (select tbl from t_wh_table)
              and (select count(*) from pg_attribute a where a.attrelid = c.oid and a.attname = any (d.cols)
                                                          and not a.attisdropped) = cardinality(d.cols) loop
    execute format('create trigger zz_other_named_%s after insert or update or delete on %I
                    for each row execute function pg_temp.other_named(%L, %s)', t.parent, t.tbl, t.parent,
                   (select string_agg(quote_literal(x), ', ') from unnest(t.cols) x));
  end loop;
end $$;

-- The call as the working login bound to SUPER1, undone: the error, the
-- rows, and the tables of the rows of another warehouse it wrote.
create function pg_temp.answer(p_call text)
returns jsonb language sql as $$
  select a - 'after' || jsonb_build_object('other', coalesce(a->>'after', ''))
    from pg_temp.worker_answer(p_call, $b$select set_config('test.other_written', '', true)$b$,
                               $a$select trim(current_setting('test.other_written'))$a$) a
$$;

create temp table t_change as
select p.oid, p.proname::text as name, pg_temp.call_in(pg_temp.call_of(p.oid), p.oid, 'WH02') as call
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and p.provolatile = 'v'
   and has_function_privilege('wms_user', p.oid, 'execute');
alter table t_change add answer jsonb;
update t_change set answer = pg_temp.answer(call);

-- Changes that may write rows of another warehouse, with why (a name here
-- that writes none fails the test, so the list only shrinks).
create temp table t_other_write (name text primary key, reason text not null);

select cmp_ok((select count(*) from t_change), '>', 300::bigint, 'the changing procedures are found in the catalogue');
select is((select array_agg(name || ': ' || (answer->>'other') || ' / ' || left(coalesce(answer->>'err', '') || (answer->'rows')::text, 120)
                            order by name)
             from t_change where answer->>'other' <> '' and name not in (select name from t_other_write)), null,
  'a group limited to WH02 changes no row of another warehouse');
select is((select array_agg(name order by name) from t_other_write
            where name not in (select name from t_change where answer->>'other' <> '')), null,
  '... but the procedures named as writing another warehouse''s rows, each of which still does');

-- Items: the warehouse limit lifted, the group limited to FOOD.
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
create function pg_temp.other_item_written() returns trigger language plpgsql as $$
begin
  if tg_op <> 'INSERT' and exists (select 1 from product_master m where m.client = old.client and m.item_no = old.item_no
                                     and m.product_group is distinct from 'FOOD')
     or tg_op <> 'DELETE' and exists (select 1 from product_master m where m.client = new.client and m.item_no = new.item_no
                                        and m.product_group is distinct from 'FOOD') then
    perform set_config('test.other_written',
                       current_setting('test.other_written') || ' ' || tg_table_name, true);
  end if;
  return null;
end $$;
do $$
declare t record;
begin
  for t in select tbl from t_wh_table loop
    execute format('drop trigger zz_other_written on %I', t.tbl);
  end loop;
  for t in select g.tgname, g.tgrelid::regclass::text as tbl from pg_trigger g where g.tgname like 'zz_other_named_%' loop
    execute format('drop trigger %I on %s', t.tgname, t.tbl);
  end loop;
  for t in select c.relname::text as tbl from pg_class c
            where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
              and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'client' and not a.attisdropped)
              and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'item_no' and not a.attisdropped) loop
    execute format('create trigger zz_other_item_written after insert or update or delete on %I
                    for each row execute function pg_temp.other_item_written()', t.tbl);
  end loop;
end $$;
alter table t_change add item_answer jsonb;
update t_change set item_answer = pg_temp.answer(call);
create temp table t_other_item_write (name text primary key, reason text not null);
select is((select array_agg(name || ': ' || (item_answer->>'other') || ' / ' || left(coalesce(item_answer->>'err', '') || (item_answer->'rows')::text, 120)
                            order by name)
             from t_change where item_answer->>'other' <> '' and name not in (select name from t_other_item_write)), null,
  'a group limited to product group FOOD changes no row of an item of another group');
select is((select array_agg(name order by name) from t_other_item_write
            where name not in (select name from t_change where item_answer->>'other' <> '')), null,
  '... but the procedures named as writing such rows, each of which still does');
select * from finish();
rollback;
