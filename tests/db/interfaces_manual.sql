begin;
select plan(14);
select set_config('wms.user_id', 'ADMIN', true);

-- A file's lines in ADMIN's workspace of ACME under a method, as the loader leaves them.
create function pg_temp.load(p_method text, p_path text, p_lines text[]) returns void language sql as $$
  insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id)
  select 'ACME', p_method, l, p_path, 'ADMIN' from unnest(p_lines) with ordinality u(l, n) order by n;
$$;
create function pg_temp.process(p_method text, p_path text, p_sha text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from bi_upload_option('ACME', p_method, 'ADMIN', p_path, p_sha, p_path)
$$;
create function pg_temp.descr() returns text language sql as $$
  select description from product_master where client = 'ACME' and item_no = 'CEREAL-500'
$$;

select is((select string_agg(method_code || ':' || method_kind, ',') from upload_parameter_get('INTERFACEMANUALIMPORT', 'UPLOAD')),
          'ITEM DESCRIPTION:STD', 'the import list holds the upload methods');
select is((select upload_file from upload_parameter_get('INTERFACEMANUALEXPORT', 'STOCK STATUS')),
          'STOCK.CSV', 'a method code answers its details');
select is((select count(*)::int from upload_parameter_get('INTERFACEMANUALIMPORT', 'STOCK STATUS')), 0,
          'an export method is no detail of the import list');

-- A method's file, all or nothing, and its content only once.
select pg_temp.load('ITEM DESCRIPTION', '/in/A.CSV', array['ITEM_NO,DESCRIPTION', 'CEREAL-500,Oats ^ More']);
select is(pg_temp.process('ITEM DESCRIPTION', '/in/A.CSV', repeat('1', 64)), '0 1 item descriptions imported.', 'a good file is imported');
select is(pg_temp.descr(), 'Oats ^ More', 'its lines reached the items');
select pg_temp.load('ITEM DESCRIPTION', '/in/B.CSV', array['CEREAL-500,Other']);
select is(pg_temp.process('ITEM DESCRIPTION', '/in/B.CSV', repeat('1', 64)), '-1 Error! This content was imported already.',
          'the same content under another name is refused');
select pg_temp.load('ITEM DESCRIPTION', '/in/C.CSV', array['CEREAL-500,Changed', 'NO-SUCH,Other']);
select is(pg_temp.process('ITEM DESCRIPTION', '/in/C.CSV', repeat('2', 64)), '-1 Error! Line 2: invalid item NO-SUCH.',
          'one bad line refuses the file');
select is(pg_temp.descr(), 'Oats ^ More', 'and undoes the lines before it');
select is((select outcome from interface_file_register where sha256 = repeat('2', 64)), 'ERROR', 'the failed attempt is registered as such');
select is((select count(*)::int from interface_manual_workspace where user_id = 'ADMIN'), 0, 'the workspace lines are used up');
select is(pg_temp.process('ITEM DESCRIPTION', '/in/D.CSV', repeat('3', 64)), '-1 Error! The file left no lines to import.',
          'no lines: no earlier file is processed again');

-- A procedure the allow-list does not name for the use never runs.
update interface_method set proc_name = 'interface_export_stock_status' where method_code = 'ITEM DESCRIPTION';
select pg_temp.load('ITEM DESCRIPTION', '/in/E.CSV', array['CEREAL-500,Never']);
select is(pg_temp.process('ITEM DESCRIPTION', '/in/E.CSV', repeat('4', 64)),
          '-1 Stored procedure INVALID. Please contact implementation team.', 'an upload runs only an allowed procedure');

-- The rights: a clerk without the import option is refused; the export
-- answers its rows as JSON arrays, the column names first.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from bi_upload_option('ACME', 'ITEM DESCRIPTION', 'CLERK1', 'x', null, 'x') $$),
          'Error! You are not authorised for this function.', 'the manual import needs its right');
insert into user_group_menu (groupid, product_code, option_name, grant_flag) values ('CLERKS', 'WMS', 'mnuExport', 'Y')
on conflict (groupid, product_code, option_name) do update set grant_flag = 'Y';
select is(pg_temp.as_worker($$ select export_row::text from bi_export_option('ACME', 'STOCK STATUS', 'CLERK1') limit 1 $$),
          '["item_no", "description", "stock_status", "qty", "qty_reserved"]', 'an export answers its column names first');

select * from finish();
rollback;
