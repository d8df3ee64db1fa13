-- The item inquiry's demo month: the cereal's first pallet came in on a
-- completed receipt early this month, so that Trx Detail shows the month's
-- receipt beside the picks, and Receipt Detail shows its line.
insert into receipt_master (client, receipt_no, warehouse, receipt_date, status, customer, supplier, remarks,
                            created_by)
values ('ACME', 'RC00001820', 'WH01', date_trunc('month', current_date)::date, 'COMPLETED', 'ACME', null,
        'Demo opening receipt of the cereal', 'DEMO')
on conflict do nothing;
insert into receipt_detail (client, receipt_no, line_no, pallet_no, location, item_no, input_uom, input_qty, qty,
                            grade, lot_no, owner, expiry_date, status, created_by)
values ('ACME', 'RC00001820', 1, 'A0000000010', 'A01-01-1', 'CEREAL-500', 'EA', 480, 480, 'A', 'L2601', 'ACME',
        date '2027-01-31', 'RECEIVED', 'DEMO')
on conflict do nothing;
insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, qty,
                               stock_status, doc_no, doc_line, created_by, created_at)
select 'RECEIPT', 'ACME', 'CEREAL-500', 'WH01', 'A01-01-1', 'A0000000010', 'A', 'L2601', 480, 'AVAIL',
       'RC00001820', 1, 'DEMO', date_trunc('month', current_date)
 where not exists (select 1 from stock_transaction t where t.client = 'ACME' and t.doc_no = 'RC00001820');
