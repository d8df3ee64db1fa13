begin;
select plan(27);
select set_config('wms.user_id', 'ADMIN', true);

-- A file's lines in ADMIN's workspace of ACME, as the file loader leaves them.
create function pg_temp.load(p_path text, p_lines text[]) returns void language sql as $$
  delete from interface_manual_workspace where ws_key = 'ACME' and user_id = 'ADMIN';
  insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id)
  select 'ACME', 'UPLOAD PICKLIST', l, p_path, 'ADMIN' from unnest(p_lines) with ordinality u(l, n) order by n;
$$;
create function pg_temp.process(p_file text, p_sha text default null) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from bi_upload_option('ACME', 'UPLOAD PICKLIST', 'ADMIN', p_file, p_sha)
$$;
create function pg_temp.orders(p_ref text) returns text language sql as $$
  select coalesce(string_agg(h.customer || ':' || l.item_no || 'x' || l.qty_ordered::int, ' ' order by l.line_no), '')
    from sales_order_master h join sales_order_line l on l.client = h.client and l.order_no = h.order_no
   where h.client = 'ACME' and h.reference_no = p_ref
$$;
create function pg_temp.msgs() returns text language sql as $$
  select coalesce(string_agg("SQLstatus" || ' ' || sqlmsg, ' | ' order by msg_id), '')
    from interface_manual_workspace_msg_get('ADMIN')
$$;
create function pg_temp.order_count() returns bigint language sql as $$
  select count(*) from sales_order_master where client = 'ACME'
$$;

-- A good file: a heading, two orders (quoted fields, a unit, a date).
select pg_temp.load('/in/PCK001.CSV', array[
  'ORDER_REF,CUSTOMER,ITEM_NO,QTY,UOM,DELIVERY_DATE,REMARKS',
  'UPL-1,FAIRMART,CEREAL-500,2,CTN,2027-01-15,"rush, please"',
  'UPL-1,FAIRMART,JUICE-1L,5,,,',
  'UPL-2,GROCERLY,CEREAL-500,7,EA,,']);
select interface_manual_workspace_msg_delete('ADMIN');
select is(pg_temp.process('/in/PCK001.CSV', repeat('a', 64)), '0 2 sales orders created.', 'a good file creates its orders');
select is(pg_temp.orders('UPL-1'), 'FAIRMART:CEREAL-500x24 FAIRMART:JUICE-1Lx5', 'lines of one reference make one order, units from the unit');
select is(pg_temp.orders('UPL-2'), 'GROCERLY:CEREAL-500x7', 'the second reference is its own order');
select is((select delivery_date || ' ' || remarks || ' ' || status || ' ' || warehouse from sales_order_master
            where client = 'ACME' and reference_no = 'UPL-1'), '2027-01-15 rush, please DATA ENTRY WH01', 'header fields from the file');
select is(pg_temp.msgs(), '0 Sales order created. | 0 Sales order created.', 'one success row per order');
select is((select file_name || ' ' || outcome from interface_file_register where sha256 = repeat('a', 64)),
          '/in/PCK001.CSV IMPORTED', 'the file is registered by its content');
select is((select count(*)::int from interface_manual_workspace where user_id = 'ADMIN'), 0, 'the workspace rows are used up');

-- An order's remark is the first non-blank of its lines in file order, never
-- the smallest text of them.
select pg_temp.load('/in/PCK020.CSV', array[
  'UPL-20,FAIRMART,CEREAL-500,1,,,',
  'UPL-20,FAIRMART,JUICE-1L,1,,,Zebra dock after 4pm',
  'UPL-20,FAIRMART,CEREAL-500,2,,,Aisle note']);
select pg_temp.process('/in/PCK020.CSV', repeat('7', 64));
select is((select remarks from sales_order_master where client = 'ACME' and reference_no = 'UPL-20'),
          'Zebra dock after 4pm', 'the remark is the first non-blank line''s');

-- Problem files: each leaves no order, only negative rows, and the register says ERROR.
create temp table cases (n int, file text, sha text, lines text[], expect_first text, what text);
insert into cases values
  (1, '/in/PCK002.CSV', repeat('a', 64), array['UPL-9,FAIRMART,CEREAL-500,1,,,'],
   '-1 Error! This content was imported already.', 'the same content under another name'),
  (2, '/in/PCK003.CSV', repeat('b', 64), array['UPL-3,FAIRMART,CEREAL-500,1,,,', 'UPL-3,FAIRMART,NO-SUCH,1,,,'],
   '-1 Invalid Item Code', 'one bad line refuses the whole file'),
  (3, '/in/PCK004.CSV', repeat('c', 64), array['UPL-4,FAIRMART,CEREAL-500,1.234.5,,,'],
   '-1 Error! Quantity must be a plain number.', 'a quantity with separators is no number'),
  (4, '/in/PCK005.CSV', repeat('d', 64), array['UPL-1,FAIRMART,CEREAL-500,1,,,'],
   '-1 Error! Order reference already exists.', 'a reference the client used already'),
  (5, '/in/PCK006.CSV', repeat('e', 64), array[]::text[],
   '-1 Error! The file holds no order lines.', 'no loaded lines: never an earlier file''s rows'),
  (6, '/in/PCK007.CSV', repeat('f', 64), array['UPL-7,FAIRMART,CEREAL-500,1,,2027-02-30,'],
   '-1 Error! Delivery date must be YYYY-MM-DD.', 'an impossible date'),
  (7, '/in/PCK008.CSV', repeat('0', 64), array['UPL-8,FAIRMART,CEREAL-500,1,,,', 'UPL-8,GROCERLY,CEREAL-500,1,,,'],
   '-1 Error! Lines of one order name different customers.', 'one reference, two customers');

create temp table results (n int, what text, expect_first text);
do $$ declare c record; v_before bigint; v_got text; v_msgs text; begin
  for c in select * from cases order by n loop
    -- case 5 loads nothing after the rows of an earlier file were left behind
    if c.n = 5 then
      perform pg_temp.load('/in/OLD.CSV', array['UPL-5,FAIRMART,CEREAL-500,1,,,']);
      delete from interface_manual_workspace where file_path = '/in/OLD.CSV';
    else
      perform pg_temp.load(c.file, c.lines);
    end if;
    perform interface_manual_workspace_msg_delete('ADMIN');
    v_before := pg_temp.order_count();
    v_got := pg_temp.process(c.file, c.sha);
    insert into results (n, what, expect_first) values (c.n, c.what,
      v_got || ' / orders +' || (pg_temp.order_count() - v_before)
      || ' / positive rows ' || (select count(*) from interface_manual_workspace_msg_get('ADMIN') where "SQLstatus" >= 0)
      || ' / first ' || (select "SQLstatus" || ' ' || sqlmsg from interface_manual_workspace_msg_get('ADMIN') order by msg_id limit 1));
  end loop;
end $$;
select is(r.expect_first, c.expect_first || ' / orders +0 / positive rows 0 / first ' || c.expect_first, c.what)
  from results r join cases c using (n) order by n;
select is((select outcome from interface_file_register where sha256 = repeat('b', 64)), 'ERROR', 'a refused file is registered as an error');
select is((select outcome || ' ' || file_name from interface_file_register where sha256 = repeat('a', 64)),
          'IMPORTED /in/PCK001.CSV', 'a refused copy leaves the imported entry as it was');

-- A refused content imports once it is sound (its error entry is replaced).
insert into product_master (client, item_no, description) values ('ACME', 'NO-SUCH', 'Now known');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'NO-SUCH', 'EA', 1, 'EA', 1);
select pg_temp.load('/in/PCK003.CSV', array['UPL-3,FAIRMART,CEREAL-500,1,,,', 'UPL-3,FAIRMART,NO-SUCH,1,,,']);
select is(pg_temp.process('/in/PCK003.CSV', repeat('b', 64)), '0 1 sales order created.', 'a corrected set-up lets the same content in');
select is((select outcome from interface_file_register where sha256 = repeat('b', 64)), 'IMPORTED', 'its entry says imported');

-- Without a given digest the content of the loaded lines counts.
select pg_temp.load('/in/PCK010.CSV', array['UPL-10,FAIRMART,CEREAL-500,1,,,']);
select is(pg_temp.process('/in/PCK010.CSV'), '0 1 sales order created.', 'first load of a content');
select pg_temp.load('/in/PCK011.CSV', array['UPL-10,FAIRMART,CEREAL-500,1,,,']);
select is(pg_temp.process('/in/PCK011.CSV'), '-1 Error! This content was imported already.', 'the same lines again are refused');

-- The queued e-mail document: the run's rows to the client's UPLOAD_MSG addresses.
insert into email_address (client, customer, purpose_code, email) values ('ACME', '', 'UPLOAD_MSG', 'ops@acme.example')
on conflict (client, customer, purpose_code) do update set email = excluded.email;
select is((select send_to || ' / ' || email_subject || ' / ' || count(*) over () from email_interface_upload_msg_get('ACME', 'ADMIN',
            (select min(msg_id)::text from interface_upload_msg), (select max(msg_id)::text from interface_upload_msg)) limit 1),
          'ops@acme.example / Interface Upload Messages ACME / ' || (select count(*) from interface_upload_msg where client = 'ACME'),
          'the mail lists every message row of the run');
-- The messages were left for ADMIN: another reader whose group is limited
-- (SUPERVISORS to WH02) gets none of them, one limited in nothing all.
select pg_temp.bind_as('SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select is(pg_temp.as_worker($$select count(*) from email_interface_upload_msg_get('ACME', 'ADMIN', '1', '999999999')$$),
          '0', 'another user''s upload messages are not handed to a group limited to a warehouse');
delete from user_group_access_control where groupid = 'SUPERVISORS' and updated_by = 'TEST';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
select is(pg_temp.as_worker($$select count(*) from email_interface_upload_msg_get('ACME', 'ADMIN', '1', '999999999')$$),
          (select count(*)::text from interface_upload_msg where client = 'ACME'),
          '... and all of them to a reader limited in nothing');
select pg_temp.bind_as(null);
delete from email_address where client = 'ACME' and purpose_code = 'UPLOAD_MSG';
select is((select count(*)::int from email_interface_upload_msg_get('ACME', 'ADMIN', '1', '999999999')), 0,
          'no UPLOAD_MSG address: nothing to send');

-- Given the path the lines came from, lines of another path are never taken.
select pg_temp.load('/in/.PCK012.CSV.other', array['UPL-12,FAIRMART,CEREAL-500,1,,,']);
select is((select "SQLstatus" || ' ' || sqlmsg from bi_upload_option('ACME', 'UPLOAD PICKLIST', 'ADMIN', '/in/PCK012.CSV',
            repeat('9', 64), '/in/.PCK012.CSV.mine')), '-1 Error! The file holds no order lines.',
          'lines loaded from another path are not this file''s');

-- The message rows belong to the acting user; clearing keeps them as history.
select interface_manual_workspace_msg_delete('ADMIN');
select is(pg_temp.msgs(), '', 'a cleared user has no rows of a run');

select * from finish();
rollback;
