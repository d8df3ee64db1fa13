begin;
-- The delivery notice procedure belongs to despatch; a stand-in with a row answers here.
drop function if exists email_delivery_asn_get(text, text, text, text);
create function email_delivery_asn_get(p_client text, p_customer text, p_doc text, p_user text)
returns table(send_to text) language sql as $$ select 'x@y.example'::text $$;
select plan(14);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

insert into report_template (client, template_code, customer, template_name) values
  ('ACME', 'REPORT_TEMPLATE_DO', '', 'ACME DO.rpt'),
  ('ACME', 'REPORT_TEMPLATE_DO', 'SHOP1', 'ACME DO Shop1.rpt'),
  ('ACME', 'REPORT_TEMPLATE_SO', '', '   ');

select results_eq($$ select template_name from report_template_get('ACME', 'REPORT_TEMPLATE_DO', 'SHOP1') $$,
                  $$ values ('ACME DO Shop1.rpt'::text) $$, 'a customer''s own template first');
select results_eq($$ select template_name from report_template_get('ACME', 'REPORT_TEMPLATE_DO', 'SHOP2') $$,
                  $$ values ('ACME DO.rpt'::text) $$, 'the client''s template for other customers');
select results_eq($$ select template_name from report_template_get('ACME', 'REPORT_TEMPLATE_DO', null) $$,
                  $$ values ('ACME DO.rpt'::text) $$, 'the client''s template without a key');
select is_empty($$ select * from report_template_get('BETA', 'REPORT_TEMPLATE_DO', null) $$, 'another client has none');
select results_eq($$ select template_name from report_template_get('ACME', 'REPORT_TEMPLATE_SO', null) $$,
                  $$ values ('   '::text) $$, 'a blank template comes back as stored (the caller treats it as none)');

-- The print queue takes ten values; parameters not used arrive as NULL. It
-- queues only a template the catalogue or a client's templates register.
select results_eq($$ select "SQLstatus" from print_queue_update('ACME DO.rpt', 'ACME', 'SO1', null, null, null, null, null, null, 'Office-Laser') $$,
                  $$ values (0) $$, 'a print job of a client''s template is queued');
select results_eq($$ select "SQLstatus" from print_queue_update(' Sales Order.rpt', 'ACME', 'SO2') $$,
                  $$ values (0) $$, 'and one of the report catalogue''s');
select results_eq($$ select template_name, param1, param2, param3, printer, status from print_queue order by job_no $$,
                  $$ values ('ACME DO.rpt'::text, 'ACME'::text, 'SO1'::text, null::text, 'Office-Laser'::text, 'WAITING'::text),
                            ('Sales Order.rpt', 'ACME', 'SO2', null, null, 'WAITING') $$,
                  'the job holds its template, parameters and printer');
select results_eq($$ select q."SQLstatus", q.sqlmsg
                       from unnest(array[null, ' ', 'ZZ Invented.rpt', '../Sales Order.rpt']) with ordinality u(t, n),
                            lateral print_queue_update(u.t, 'ACME', 'SO1') q order by u.n $$,
                  $$ values (-1, 'Error! Report template is required.'::text), (-1, 'Error! Report template is required.'),
                            (-1, 'Error! Invalid Report Template.'), (-1, 'Error! Invalid Report Template.') $$,
                  'a job without a template, or of a template nobody registered, is refused');
select is((select count(*) from print_queue), 2::bigint, 'and not queued');

select results_eq($$ select "SQLstatus" from procedure_allowed_check('EMAIL_DOCUMENT', 'EMAIL_DELIVERY_ASN_GET') $$,
                  $$ values (0) $$, 'an allowed document procedure passes in any case');

-- The registrations and the allow-list are the owner's: the working login
-- reads them only through the procedures.
select ok(not has_table_privilege('wms_user', 'procedure_allow_list', 'SELECT, INSERT, UPDATE, DELETE'),
          'the working login cannot read or extend the allow-list');
select ok(not has_table_privilege('wms_user', 'report_procedure', 'INSERT, UPDATE, DELETE'),
          'nor change registered procedures');
select ok(has_function_privilege('wms_user', 'calls.procedure_allowed_check(text, text)', 'EXECUTE'),
          'but checks names against it');

select * from finish();
rollback;
