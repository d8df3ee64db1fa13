-- A closed receipt of ACME whose two pallets stand put away in racking B,
-- untouched since: the tool box's reversal takes it back. Its two items are
-- its own, so that no other demo figure counts its stock.
insert into product_master (client, item_no, description, product_group, default_grade, currency, landed_price)
values ('ACME', 'UTL-COFFEE', 'Ground Coffee 1kg', 'DRINKS', 'A', 'SGD', 9.40),
       ('ACME', 'UTL-TEA', 'Black Tea 250g', 'DRINKS', 'A', 'SGD', 2.10)
on conflict (client, item_no) do nothing;
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no)
values ('ACME', 'UTL-COFFEE', 'EA', 1, 'EA', 1), ('ACME', 'UTL-TEA', 'EA', 1, 'EA', 1)
on conflict do nothing;
insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, receipt_date, supplier,
                            receipt_ref_no, status, loc_assign_flag, checked_in_by, checked_in_at, created_by)
values ('ACME', 'RC00002820', 'IN01', 'WH01', 'NORMAL', current_date - 3, 'SUNFOODS', 'INV-2820', 'CLOSED', 'SYSTEM',
        'ADMIN', now() - interval '3 days', 'ADMIN')
on conflict (client, receipt_no) do nothing;
insert into receipt_detail (client, receipt_no, line_no, pallet_no, location, item_no, input_uom, input_qty, qty, grade,
                            lot_no, expiry_date, owner, status, created_by)
values ('ACME', 'RC00002820', 1, 'A0000028010', 'B02-05-3', 'UTL-COFFEE', 'EA', 40, 40, 'A', null, null, 'ACME',
        'CLOSED', 'ADMIN'),
       ('ACME', 'RC00002820', 2, 'A0000028020', 'B02-05-2', 'UTL-TEA', 'EA', 120, 120, 'A', 'T2820',
        date '2027-09-30', 'ACME', 'CLOSED', 'ADMIN')
on conflict (client, receipt_no, line_no) do nothing;
insert into pallet (pallet_no, warehouse, location, client, status, receipt_no, created_by) values
  ('A0000028010', 'WH01', 'B02-05-3', 'ACME', 'ACTIVE', 'RC00002820', 'ADMIN'),
  ('A0000028020', 'WH01', 'B02-05-2', 'ACME', 'ACTIVE', 'RC00002820', 'ADMIN')
on conflict (pallet_no) do nothing;
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, qty,
                   stock_status, receipt_no, receipt_date, created_by)
select 'WH01', d.location, d.pallet_no, d.client, d.item_no, d.grade, d.lot_no, d.expiry_date, d.owner, d.qty,
       'AVAIL', d.receipt_no, current_date - 3, 'ADMIN'
  from receipt_detail d
 where d.client = 'ACME' and d.receipt_no = 'RC00002820'
   and not exists (select 1 from stock s where s.client = 'ACME' and s.receipt_no = 'RC00002820');
insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, qty,
                               stock_status, doc_no, doc_line, created_by, created_at)
select 'RECEIPT', d.client, d.item_no, 'WH01', 'IN01', d.pallet_no, d.grade, d.lot_no, d.qty, 'RECEIVING',
       d.receipt_no, d.line_no, 'ADMIN', now() - interval '3 days'
  from receipt_detail d
 where d.client = 'ACME' and d.receipt_no = 'RC00002820'
   and not exists (select 1 from stock_transaction t where t.client = 'ACME' and t.doc_no = 'RC00002820');
