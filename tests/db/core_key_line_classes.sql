-- A group limited to brands or product groups is refused a document with a
-- line of an item outside them (key_access_refusal). Its test reads the
-- brands and product groups of a document's lines in one statement a kind
-- (key_line_classes); it must find the same pairs as the document's lines
-- that key_rows answers (p_lines), joined with their items' records, for
-- every document of every kind in the data. The demo's items are given
-- several brands and product groups first, so that a document's lines carry
-- more than one pair; a kind whose table of lines holds no demo row is not
-- reached here.
begin;
select plan(2);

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

select is(array(select d.kind || ' ' || d.doc from line_docs d
                 where exists ((select c.brand, c.product_group from key_line_classes(d.kind, d.doc, d.client) c
                                except
                                select m.brand, m.product_group
                                  from (select distinct k.client, k.item_no from key_rows(d.kind, d.doc, d.client, true) k
                                         where k.item_no is not null) k
                                  join product_master m on m.client = k.client and m.item_no = k.item_no)
                               union all
                               (select m.brand, m.product_group
                                  from (select distinct k.client, k.item_no from key_rows(d.kind, d.doc, d.client, true) k
                                         where k.item_no is not null) k
                                  join product_master m on m.client = k.client and m.item_no = k.item_no
                                except
                                select c.brand, c.product_group from key_line_classes(d.kind, d.doc, d.client) c))
                 order by 1),
          '{}'::text[],
          'the lines'' brands and product groups of every document are those of its lines as key_rows finds them');

select * from finish();
rollback;
