begin;
select plan(8);

-- The owner's session acts as the administrator (attachments are kept only
-- for a user who may work on the document's client).
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select "SQLstatus" from file_attachment_update('CLERK1', 'SALES ORDER', 'ACME', 'SO1', '/data/po scan.pdf', 'Customer PO') $$,
                  $$ values (0) $$, 'a file is attached');
select results_eq($$ select "SQLstatus" from file_attachment_update('CLERK1', 'SALES ORDER', 'ACME', 'SO1', '/data/photo.jpg', null) $$,
                  $$ values (0) $$, 'a second file is attached');
select results_eq($$ select "SQLstatus" from file_attachment_update('CLERK2', 'SALES ORDER', 'ACME', 'SO1', '/data/po scan.pdf', 'Signed PO') $$,
                  $$ values (0) $$, 'attaching the same path again changes its remark');
select results_eq($$ select attachment_filename, "Remark" from file_attachment_get('SALES ORDER', 'ACME', 'SO1') $$,
                  $$ values ('/data/po scan.pdf'::text, 'Signed PO'::text), ('/data/photo.jpg'::text, null::text) $$,
                  'the document lists its files');
select results_eq($$ select "SQLstatus" from file_attachment_update('CLERK1', 'SALES ORDER', 'ACME', 'SO1', '  ', 'x') $$,
                  $$ values (-1) $$, 'an empty path is refused');
select results_eq($$ select "SQLstatus" from file_attachment_delete('CLERK1', 'SALES ORDER', 'ACME', 'SO1', '/data/other.pdf') $$,
                  $$ values (-1) $$, 'removing a path that is not attached is refused');
select results_eq($$ select "SQLstatus" from file_attachment_delete('CLERK1', 'SALES ORDER', 'ACME', 'SO1', '/data/photo.jpg') $$,
                  $$ values (0) $$, 'a file is removed');
select results_eq($$ select attachment_filename from file_attachment_get('SALES ORDER', 'ACME', 'SO1') $$,
                  $$ values ('/data/po scan.pdf'::text) $$, 'the other file stays');

select * from finish();
rollback;
