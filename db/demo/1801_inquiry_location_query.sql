-- The location and pallet query's demo: the history of pallet A000000001 in
-- A01-01-1 (received, then moved in from A01-01-3) and the item pictures of
-- the image browser (files in the image folder: db/demo/images).
insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, qty,
                               stock_status, doc_no, doc_line, created_by, created_at)
select 'RCPT', 'ACME', 'CEREAL-500', 'WH01', 'A01-01-3', 'A0000000010', 'A', 'L2601', 480, 'AVAIL', 'DEMO-RCPT-1801', 1,
       'DEMO', now() - interval '6 days'
where not exists (select 1 from stock_transaction t where t.doc_no = 'DEMO-RCPT-1801');

insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, warehouse_before, location_before,
                            pallet_before, qty_before, warehouse_after, location_after, pallet_after, qty_after,
                            grade_before, grade_after, moved_by, moved_at)
select 'T', 'DEMO-MOVE-1801', s.stock_id, s.client, s.item_no, 'WH01', 'A01-01-3', s.pallet_no, s.qty, 'WH01', 'A01-01-1',
       s.pallet_no, s.qty, s.grade, s.grade, 'DEMO', now() - interval '5 days'
  from stock s
 where s.pallet_no = 'A0000000010' and s.item_no = 'CEREAL-500'
   and not exists (select 1 from stock_movement m where m.doc_ref = 'DEMO-MOVE-1801');

update product_master set brand = coalesce(brand, 'SUNNY'), category = coalesce(category, 'CEREAL'),
                          image_filename = coalesce(image_filename, 'CEREAL-500.png')
 where client = 'ACME' and item_no = 'CEREAL-500';
update product_master set brand = coalesce(brand, 'SUNNY'), category = coalesce(category, 'JUICE'),
                          image_filename = coalesce(image_filename, 'JUICE-1L.png')
 where client = 'ACME' and item_no = 'JUICE-1L';
update product_master set brand = coalesce(brand, 'GOLDEN'), category = coalesce(category, 'GRAIN'),
                          image_filename = coalesce(image_filename, 'RICE-5KG.png')
 where client = 'ACME' and item_no = 'RICE-5KG';
