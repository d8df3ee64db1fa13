-- Serial numbers recorded before they are on a stock record: a receipt line's
-- serials are entered while the line is checked in, before its stock exists;
-- a task's serials and a sales order's corrections carry their document.
-- stock_id stays null until the serial is on stock; every read of stock
-- serials joins on stock_id, so such a serial is in no stock figure.
-- A serial stays unique per client and item (the primary key).
alter table stock_serial
  alter column stock_id drop not null,
  add column if not exists serial_mode     text,   -- R receipt line, WS putaway task, WP pick task, S sales order
  add column if not exists receipt_no      text,
  add column if not exists receipt_line    text,
  add column if not exists receipt_date    date,
  add column if not exists supplier        text,
  add column if not exists pallet_no       text,   -- as recorded, with the pallet suffix
  add column if not exists works_order_no  text,
  add column if not exists task_no         text,
  add column if not exists activity        text,
  add column if not exists warranty_no     text,
  add column if not exists sales_order     text,
  add column if not exists delivery_order  text,
  add column if not exists delivery_date   date;
create index if not exists stock_serial_doc_ref_idx on stock_serial (client, doc_ref);
create index if not exists stock_serial_receipt_idx on stock_serial (client, receipt_no);
create index if not exists stock_serial_sales_order_idx on stock_serial (client, sales_order);
