begin;
select plan(6);

-- The owner's session acts as the administrator (notes are kept only for a
-- user who may work on the document's client).
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select "SQLstatus" from system_post_it_update('CLERK1', 'ACME', 'SALESORDER', 'SO1', 'DAMAGED', 'Box crushed') $$,
                  $$ values (0) $$, 'a note is added');
select results_eq($$ select "SQLstatus" from system_post_it_update('CLERK2', 'ACME', 'SALESORDER', 'SO1', 'NOT IN LIST', '') $$,
                  $$ values (0) $$, 'a reason code outside the list is kept as typed');
select results_eq($$ select reason_code, "Remark", create_by from system_post_it_get('ACME', 'SALESORDER', 'SO1') $$,
                  $$ values ('DAMAGED'::text, 'Box crushed'::text, 'CLERK1'::text), ('NOT IN LIST'::text, ''::text, 'CLERK2'::text) $$,
                  'notes come back in the order they were added');
select results_eq($$ select "SQLstatus" from system_post_it_update('CLERK1', 'ACME', 'SALESORDER', 'SO1', '  ', 'text') $$,
                  $$ values (-1) $$, 'a blank reason code is refused');
select results_eq($$ select "SQLstatus" from system_post_it_update('CLERK1', 'ACME', 'SALESORDER', 'SO1', 'X', repeat('x', 256)) $$,
                  $$ values (-1) $$, 'a remark over 255 characters is refused');
select is_empty($$ select * from system_post_it_get('ACME', 'RECEIPT', 'SO1') $$, 'another document type has no notes');

select * from finish();
rollback;
