begin;
select plan(10);
select set_config('wms.user_id', 'ADMIN', true);

-- Definitions are kept rows of the definition tables (the test rolls back);
-- the run reads them through the editor's calls.
create function pg_temp.define(p_name text, p_view text, p_fields text[], p_criteria text[][]) returns void language sql as $$
  delete from udf_export_master where export_name = p_name;
  insert into udf_export_master (export_name, export_descr, table_name) values (p_name, 'test', p_view);
  insert into udf_export_detail (export_name, line_no, field_name)
    select p_name, n, f from unnest(p_fields) with ordinality u(f, n);
  insert into udf_export_select (export_name, line_no, select_name, select_field, select_operator)
    select p_name, i, p_criteria[i][1], p_criteria[i][2], p_criteria[i][3] from generate_subscripts(p_criteria, 1) i;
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
select throws_ok($$select pg_temp.define('BAD3', 'VIEW_CLIENT_STOCK', array['item_no'], array[array['C', 'client', '= client or true or client =']])$$,
                 '23514', null, 'the criteria table keeps only the six operators');
-- Were one stored all the same, the run refuses it.
alter table udf_export_select drop constraint udf_export_select_select_operator_check;
select pg_temp.define('BAD3', 'VIEW_CLIENT_STOCK', array['item_no'], array[array['C', 'client', '= client or true or client =']]);
select udf_export_select_value_update('BAD3', 1, 'ACME', 'ADMIN');
select ok(pg_temp.run('BAD3') like 'ERROR: Error! Invalid operator%', 'an operator must be one of the six');
select udf_export_select_value_update('BAD3', 11, 'x', 'ADMIN');
select is((select count(*)::int from udf_export_select_value where export_name = 'BAD3'), 1, 'only slots 1 to 10 are kept');

select * from finish();
rollback;
