begin;
select plan(9);
select set_config('wms.user_id', 'ADMIN', true);

-- The definition is read through the definition editor's calls; for this
-- test they answer from a table of its own (the test rolls back).
create temp table udf_def (export_name text, kind text, n int, a text, b text, c text);
do $$ declare r record; begin
  for r in select p.oid::regprocedure as sig from pg_proc p
            where p.pronamespace = 'public'::regnamespace
              and p.proname in ('udf_export_master_get', 'udf_export_select_get', 'udf_export_detail_get') loop
    execute 'drop function ' || r.sig || ' cascade';
  end loop;
end $$;
create function public.udf_export_master_get(p_export text default null)
returns table(export_name text, export_descr text, table_name text) language sql as
$f$ select d.export_name, 'test', d.a from pg_temp.udf_def d where d.kind = 'M' and d.export_name = p_export $f$;
create function public.udf_export_select_get(p_export text)
returns table(select_name text, select_field text, select_operator text, select_value text) language sql as
$f$ select d.a, d.b, d.c, null::text from pg_temp.udf_def d where d.kind = 'S' and d.export_name = p_export order by d.n $f$;
create function public.udf_export_detail_get(p_export text)
returns table(field_name text) language sql as
$f$ select d.a from pg_temp.udf_def d where d.kind = 'D' and d.export_name = p_export order by d.n $f$;

create function pg_temp.define(p_name text, p_view text, p_fields text[], p_criteria text[][]) returns void language sql as $$
  delete from pg_temp.udf_def where export_name = p_name;
  insert into pg_temp.udf_def values (p_name, 'M', 0, p_view, null, null);
  insert into pg_temp.udf_def select p_name, 'D', n, f, null, null from unnest(p_fields) with ordinality u(f, n);
  insert into pg_temp.udf_def select p_name, 'S', i, p_criteria[i][1], p_criteria[i][2], p_criteria[i][3]
    from generate_subscripts(p_criteria, 1) i;
$$;
create function pg_temp.run(p_name text) returns text language plpgsql as $$
declare v text;
begin
  select string_agg(export_row::text, ' | ') into v from udf_export_data_get(p_name, 'ADMIN');
  return coalesce(v, '');
exception when others then
  return 'ERROR: ' || sqlerrm;
end $$;

select pg_temp.define('STOCK', 'VIEW_CLIENT_STOCK', array['item_no', 'qty'],
                      array[array['Client', 'CLIENT', '='], array['Item', 'item_no', 'LIKE'], array['Qty', 'qty', '>=']]);
select udf_export_select_value_update('STOCK', 1, 'ACME', 'ADMIN');
select udf_export_select_value_update('STOCK', 2, 'CEREAL%', 'ADMIN');
select udf_export_select_value_update('STOCK', 3, '1', 'ADMIN');
select is(split_part(pg_temp.run('STOCK'), ' | ', 1), '["item_no", "qty"]', 'the column names come first, in the definition''s order');
select ok(pg_temp.run('STOCK') ~ '\["CEREAL-500", [0-9]+\]', 'the rows of the view that the values select');
select is((select count(*)::int from udf_export_select_value where export_name = 'STOCK' and user_id = 'ADMIN'), 3,
          'the values are kept per export, slot and user');

-- Values travel as parameters: a hostile value selects nothing and changes nothing.
select udf_export_select_value_update('STOCK', 2, $v$'; delete from stock; --$v$, 'ADMIN');
select is(pg_temp.run('STOCK'), '', 'a hostile value is only a value');
select ok((select count(*) from stock) > 0, 'and the stock is still there');

-- The catalogue decides: a source that is no VIEW_ view, a field the view
-- does not have, an operator outside the six.
select pg_temp.define('BAD1', 'user_profile', array['user_id'], array[array['U', 'user_id', '=']]);
select ok(pg_temp.run('BAD1') like 'ERROR: Error! The data source of export BAD1 is not an export view.%', 'only VIEW_ views are sources');
select pg_temp.define('BAD2', 'VIEW_CLIENT_STOCK', array['item_no", (select password_hash from user_profile limit 1) as "x'],
                      array[array['C', 'client', '=']]);
select ok(pg_temp.run('BAD2') like 'ERROR: Error! % is not a field of view_client_stock.', 'a field must be a column of the view');
select pg_temp.define('BAD3', 'VIEW_CLIENT_STOCK', array['item_no'], array[array['C', 'client', '= client or true or client =']]);
select udf_export_select_value_update('BAD3', 1, 'ACME', 'ADMIN');
select ok(pg_temp.run('BAD3') like 'ERROR: Error! Invalid operator%', 'an operator must be one of the six');
select udf_export_select_value_update('BAD3', 11, 'x', 'ADMIN');
select is((select count(*)::int from udf_export_select_value where export_name = 'BAD3'), 1, 'only slots 1 to 10 are kept');

select * from finish();
rollback;
