begin;
select plan(8);

-- A VMI document is written only with its first line: finding the open
-- receipt or order makes none; the first line's save makes it (and answers
-- its number); a line refused after the document would have been made
-- leaves none. Stored documents the old opening made and nobody used go.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');
update product_master set lot_no = 'N', expiry_dt = 'N' where client = 'ACME' and item_no = 'CEREAL-500';

create function pg_temp.vmi_documents() returns text language sql as $$
  select (select count(*) from receipt_master where receipt_type = 'VMI') || '/'
         || (select count(*) from sales_order_master where order_type = 'VMI')
$$;

select is((select coalesce("Order_No", '-') || ' ' || "SQLstatus" from get_new_open_receipt('ACME', 'ADMIN'))
          || ' ' || (select coalesce("Order_No", '-') || ' ' || "SQLstatus" from get_new_open_so('ACME', 'GROCERLY', 'ADMIN'))
          || ' ' || pg_temp.vmi_documents(),
          '- 0 - 0 0/0', 'finding with none open answers no number and makes nothing');

select is((select "SQLstatus" || ' ' || sqlmsg || ' ' || coalesce("Order_No", '-')
             from vmi_transaction_update('ADMIN', 'VMIRC', 'ACME', null, current_date, 'ZZQ9', null, 'CEREAL-500',
                                         'REF', 'EA', 6, 'B02-05-3'))
          || ' ' || pg_temp.vmi_documents(),
          '-1 Error! Invalid Supplier. - 0/0', 'a refused first line leaves no receipt');

create temp table first_lines as
select 'receipt' as kind, u.* from vmi_transaction_update('ADMIN', 'VMIRC', 'ACME', null, current_date, 'SUNFOODS', null,
                                                          'CEREAL-500', 'REF', 'EA', 6, 'B02-05-3') u
union all
select 'order', u.* from vmi_transaction_update('ADMIN', 'VMISO', 'ACME', null, current_date, 'GROCERLY', null,
                                                'CEREAL-500', 'REF', 'EA', 4, null) u;
select is((select string_agg(kind || ' ' || "SQLstatus" || ' ' || line_no, ', ' order by kind) from first_lines)
          || ' ' || pg_temp.vmi_documents(),
          'order 0 1, receipt 0 1 1/1', 'the first line makes its document');
select is((select string_agg(f.kind, ', ' order by f.kind) from first_lines f
            where f."Order_No" = case f.kind when 'receipt' then (select "Order_No" from get_new_open_receipt('ACME'))
                                             else (select "Order_No" from get_new_open_so('ACME', 'GROCERLY')) end),
          'order, receipt', 'the number answered is the open document found next');
select is((select count(*)::text from vmi_transaction_update('ADMIN', 'VMIRC', 'ACME', null, current_date, 'SUNFOODS', null,
                                                             'CEREAL-500', 'REF2', 'EA', 2, 'B02-05-3') u
            where u."Order_No" = (select "Order_No" from first_lines where kind = 'receipt'))
          || ' ' || pg_temp.vmi_documents(),
          '1 1/1', 'a second line without a number goes into the same open receipt');

-- Stored documents of every state, as the old opening and the screens left them.
update receipt_master set status = 'CANCELLED' where receipt_type = 'VMI';
update sales_order_master set status = 'CANCELLED' where order_type = 'VMI';
insert into receipt_master (client, receipt_no, warehouse, receipt_type, receipt_date, status, created_by, updated_by, updated_at)
values ('ACME', 'ZQVMI-GO', 'WH01', 'VMI', current_date, 'DATA ENTRY', 'CLERK1', null, null),
       ('ACME', 'ZQVMI-TOUCHED', 'WH01', 'VMI', current_date, 'DATA ENTRY', 'CLERK1', 'CLERK1', now()),
       ('ACME', 'ZQVMI-CLOSED', 'WH01', 'VMI', current_date, 'CHECK-IN', 'CLERK1', null, null),
       ('ACME', 'ZQVMI-NAMED', 'WH01', 'VMI', current_date, 'DATA ENTRY', 'CLERK1', null, null),
       ('ACME', 'ZQRC-PLAIN', 'WH01', 'NORMAL', current_date, 'DATA ENTRY', 'CLERK1', null, null);
-- A note kept on it: the number named by another row.
insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
values ('ACME', 'RECEIPT', 'ZQVMI-NAMED', 'NOTE', 'keep', 'CLERK1');
insert into sales_order_master (client, order_no, customer, status, order_date, order_type, warehouse, customer_name, created_by)
values ('ACME', 'ZQSO-GO', 'GROCERLY', 'DATA ENTRY', current_date, 'VMI', 'WH01', 'Grocerly', 'CLERK1');
-- A used document with lines: the receipt and order the lines above made, open again.
update receipt_master set status = 'DATA ENTRY', updated_by = null, updated_at = null
 where receipt_no = (select "Order_No" from first_lines where kind = 'receipt');
update sales_order_master set status = 'DATA ENTRY', updated_by = null, updated_at = null
 where order_no = (select "Order_No" from first_lines where kind = 'order');

\set m :migrations '/4245_vmi_documents_made_at_opening.sql'
\i :m
select is((select string_agg(receipt_no, ', ' order by receipt_no) from receipt_master where receipt_no like 'ZQ%')
          || ' | ' || (select count(*) from receipt_master r join first_lines f on f."Order_No" = r.receipt_no)
          || ' | ' || (select coalesce(string_agg(order_no, ', '), '-') from sales_order_master where order_no like 'ZQ%')
          || ' | ' || (select count(*) from sales_order_master h join first_lines f on f."Order_No" = h.order_no),
          'ZQRC-PLAIN, ZQVMI-CLOSED, ZQVMI-NAMED, ZQVMI-TOUCHED | 1 | - | 1',
          'only unused empty VMI documents in data entry go: one changed, closed, named elsewhere, of another type or with lines stays');
select is((select string_agg(subject || ' ' || row_key, ', ' order by row_key) from data_repair_log
            where note like 'empty VMI document%'),
          'sales_order_master ACME/ZQSO-GO, receipt_master ACME/ZQVMI-GO', 'each removed document is listed');
\i :m
select is((select count(*)::text from data_repair_log where note like 'empty VMI document%')
          || ' ' || (select count(*) from receipt_master where receipt_no like 'ZQ%'),
          '2 4', 'run again it changes nothing');

select * from finish();
rollback;
