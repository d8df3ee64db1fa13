-- A group limited to brands or product groups is refused a document with a
-- line of an item outside them (key_access_refusal). Its test reads the
-- brands and product groups of a document's lines in one statement a kind
-- (key_line_classes); it must find the same pairs as the document's lines
-- that key_rows answers (p_lines), joined with their items' records, for
-- every document of every kind in the data. The demo's items are given
-- several brands and product groups first, so that a document's lines carry
-- more than one pair; a kind whose table of lines holds no demo row is not
-- reached here.
-- The pairs of the kinds kept in a table of lines are kept with each
-- document (document_line_class, by the lines' and the items' triggers):
-- after each change of a table of them (a line added, its item or document
-- changed, deleted, an item's brand or product group or code changed, a
-- header renumbered or deleted, a bulk insert, lines and items deleted with
-- the keys' triggers off) the kept pairs and their counts of lines are
-- those of the lines, and every document's pairs those of key_rows' lines.
begin;
select plan(18);

update product_master
   set brand = 'LC-B' || (abs(hashtext(client || item_no)) % 3),
       product_group = 'LC-G' || (abs(hashtext(item_no || client)) % 2);

create temp table line_docs as
  select distinct 'RECEIPT' as kind, client, receipt_no as doc from receipt_detail
  union select distinct 'ORDER', client, order_no from sales_order_line
  union select distinct 'MRA', client, mra_ref from mra_detail
  union select distinct 'SHIPMENT', client, shipment_no from shipment_packing_line
  union select distinct 'MATERIAL DOCUMENT', client, mat_doc from sap_material_document_line
  union select distinct 'WORKS ORDER', null, works_order_no from works_order_task
  union select distinct 'DELIVERY ORDER', null, delivery_order_no from delivery_order_line
  union select distinct 'STOCKTAKE', null, stocktake_ref from stock_count_line
  union select distinct 'KIT ORDER', client, kit_order from kit_order
  union select distinct 'OWNER TRANSFER', client, owner_trf_ref from owner_trf_detail
  -- the key as typed in lower case finds the same document
  union select distinct 'ORDER', client, lower(order_no) from sales_order_line;

-- Several pairs on one document at least, or the comparison says little.
select ok(exists (select 1 from line_docs d
                   where (select count(*) from key_line_classes(d.kind, d.doc, d.client)) > 1),
          'a document of the data carries lines of more than one brand and product group');

-- Whether a document's pairs (key_line_classes) differ from those of the
-- lines key_rows answers, joined with their items' records.
create function pg_temp.pairs_differ(p_kind text, p_doc text, p_client text) returns boolean language sql as $$
  with kept as (select c.brand, c.product_group from key_line_classes(p_kind, p_doc, p_client) c),
       lines as (select m.brand, m.product_group
                   from (select distinct k.client, k.item_no from key_rows(p_kind, p_doc, p_client, true) k
                          where k.item_no is not null) k
                   join product_master m on m.client = k.client and m.item_no = k.item_no)
  select exists ((select * from kept except select * from lines) union all (select * from lines except select * from kept))
$$;

select is(array(select d.kind || ' ' || d.doc from line_docs d
                 where pg_temp.pairs_differ(d.kind, d.doc, d.client)
                 order by 1),
          '{}'::text[],
          'the lines'' brands and product groups of every document are those of its lines as key_rows finds them');

-- The kept pairs that differ from the lines' own: each document's pairs
-- and how many of its lines carry each, counted afresh.
create function pg_temp.kept_stale() returns text[] language sql as $$
  with counted as (
    select k.kind, k.doc_key, k.doc_client, m.brand, m.product_group, count(*) as lines
      from (select 'RECEIPT' as kind, receipt_no as doc_key, client as doc_client, item_no from receipt_detail
            union all select 'ORDER', order_no, client, item_no from sales_order_line
            union all select 'MRA', mra_ref, client, item_no from mra_detail
            union all select 'SHIPMENT', shipment_no, client, item_no from shipment_packing_line
            union all select 'MATERIAL DOCUMENT', mat_doc, client, item_no from sap_material_document_line
            union all select 'WORKS ORDER', works_order_no, client, item_no from works_order_task
            union all select 'STOCKTAKE', stocktake_ref, client, item_no from stock_count_line) k
      join product_master m on m.client = k.doc_client and m.item_no = k.item_no
     where k.doc_key is not null
     group by 1, 2, 3, 4, 5
  ), kept as (
    select c.kind, c.doc_key, c.doc_client, c.brand, c.product_group, c.lines from document_line_class c
  )
  select coalesce(array_agg(x.what order by x.what), '{}')
    from (select 'kept, not of the lines: ' || concat_ws(' ', kind, doc_key, doc_client, brand, product_group, lines) as what
            from (select * from kept except select * from counted) a
          union all
          select 'of the lines, not kept: ' || concat_ws(' ', kind, doc_key, doc_client, brand, product_group, lines)
            from (select * from counted except select * from kept) b) x
$$;

-- The documents whose pairs (key_line_classes) are not those of key_rows' lines.
create function pg_temp.docs_differing() returns text[] language sql as $$
  with docs as (
    select distinct 'RECEIPT' as kind, client, receipt_no as doc from receipt_detail
    union select distinct 'ORDER', client, order_no from sales_order_line
    union select distinct 'MRA', client, mra_ref from mra_detail
    union select distinct 'SHIPMENT', client, shipment_no from shipment_packing_line
    union select distinct 'MATERIAL DOCUMENT', client, mat_doc from sap_material_document_line
    union select distinct 'WORKS ORDER', null, works_order_no from works_order_task
    union select distinct 'STOCKTAKE', null, stocktake_ref from stock_count_line
    union select distinct 'RECEIPT', client, receipt_no from receipt_master
    union select distinct 'ORDER', client, order_no from sales_order_master
  )
  select coalesce(array_agg(d.kind || ' ' || d.doc order by 1), '{}') from docs d
   where pg_temp.pairs_differ(d.kind, d.doc, d.client)
$$;

-- A line's copy: the row of the key given as JSON, with the changes given.
create function pg_temp.receipt_line(p_receipt text, p_line integer, p_changes jsonb) returns receipt_detail
language sql as $$
  select jsonb_populate_record(null::receipt_detail, to_jsonb(d) || p_changes)
    from receipt_detail d where d.client = 'ACME' and d.receipt_no = p_receipt and d.line_no = p_line
$$;

select is(pg_temp.kept_stale(), '{}'::text[], 'the kept pairs of the stored lines are the lines''');

-- The changes, in order, each followed by the comparison.
create temp table line_changes(n serial, what text, change text);
insert into line_changes(what, change) values
  ('a line of an item of another pair added',
   $c$insert into receipt_detail select (pg_temp.receipt_line('RC00000001', 1, '{"line_no": 90, "item_no": "UTL-COFFEE"}')).*$c$),
  ('a line''s item changed',
   $c$update receipt_detail set item_no = 'UTL-TEA' where client = 'ACME' and receipt_no = 'RC00000001' and line_no = 2$c$),
  ('a line''s quantity changed (nothing kept changes)',
   $c$update receipt_detail set qty = qty + 1 where client = 'ACME'$c$),
  ('a line deleted, the last of its pair on its document',
   $c$delete from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001' and line_no = 90$c$),
  ('an item''s brand changed',
   $c$update product_master set brand = 'LC-NEW' where client = 'ACME' and item_no = 'CEREAL-500'$c$),
  ('an item''s product group and brand emptied',
   $c$update product_master set brand = null, product_group = null where client = 'ACME' and item_no = 'UTL-TEA'$c$),
  ('an item''s code changed (its lines follow by their keys)',
   $c$update product_master set item_no = 'CEREAL-501' where client = 'ACME' and item_no = 'CEREAL-500'$c$),
  ('an item''s code and brand changed at once',
   $c$update product_master set item_no = 'CEREAL-502', brand = 'LC-NEWER' where client = 'ACME' and item_no = 'CEREAL-501'$c$),
  ('a receipt renumbered (its lines follow by their keys)',
   $c$update receipt_master set receipt_no = 'RC00000009' where client = 'ACME' and receipt_no = 'RC00000001'$c$),
  ('a bulk insert of 2,000 lines of every item of the client',
   $c$insert into receipt_detail
        select (pg_temp.receipt_line('RC00001820', 1,
                  jsonb_build_object('line_no', 100 + g,
                                     'item_no', (array(select item_no from product_master where client = 'ACME' order by item_no))
                                                [1 + g % (select count(*) from product_master where client = 'ACME')]))).*
          from generate_series(1, 2000) g$c$),
  ('a bulk delete of half of them',
   $c$delete from receipt_detail where client = 'ACME' and receipt_no = 'RC00001820' and line_no > 100 and line_no % 2 = 0$c$),
  ('the lines of one item moved to another document',
   $c$update receipt_detail set receipt_no = 'RC-BILL-1105', line_no = line_no + 5000
       where client = 'ACME' and receipt_no = 'RC00001820' and item_no = 'UTL-COFFEE'$c$),
  ('a sales order''s header deleted (its lines go by their key)',
   $c$delete from sales_order_master where client = 'ACME' and order_no = 'DEMO-PACK1'$c$),
  ('lines and items deleted with the keys'' triggers off (a maintenance session)',
   $c$set local session_replication_role = replica;
      delete from receipt_detail where client = 'ACME' and receipt_no = 'RC-BILL-1105' and line_no > 5000;
      delete from product_master where client = 'ACME' and item_no = 'UTL-TEA';
      set local session_replication_role = origin$c$),
  ('an item''s record made again for lines that name it (the keys'' triggers off before)',
   $c$set local session_replication_role = replica;
      insert into product_master select * from jsonb_populate_record(null::product_master,
        (select to_jsonb(m) || '{"item_no": "UTL-TEA", "brand": "LC-BACK"}' from product_master m
          where m.client = 'ACME' and m.item_no = 'UTL-COFFEE'));
      set local session_replication_role = origin$c$);

do $$
declare
  r record;
begin
  for r in select * from line_changes order by n loop
    execute r.change;
    perform set_config('test.stale_' || r.n, array_to_string(pg_temp.kept_stale() || pg_temp.docs_differing(), '; '), true);
  end loop;
end $$;

select is(current_setting('test.stale_' || n), '', 'after ' || what || ', the kept pairs are the lines''')
  from line_changes order by n;

select * from finish();
rollback;
