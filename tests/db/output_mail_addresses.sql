begin;
select plan(10);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

insert into email_address (client, customer, purpose_code, email) values
  ('ACME', '', '', 'office@acme.example'),
  ('ACME', '', 'SHORT_SUPPLY', 'supply@acme.example'),
  ('ACME', 'SHOP1', 'SHORT_SUPPLY', 'shop1@acme.example');
select results_eq($$ select email from email_address_get('ACME', 'SHOP1', 'SHORT_SUPPLY') $$,
                  $$ values ('shop1@acme.example'::text) $$, 'the customer''s own address first');
select results_eq($$ select email from email_address_get('acme', 'SHOP2', 'SHORT_SUPPLY') $$,
                  $$ values ('supply@acme.example'::text) $$, 'the client''s address stands in for a customer');
select results_eq($$ select email from email_address_get('ACME', null, null) $$,
                  $$ values ('office@acme.example'::text) $$, 'an empty purpose is allowed');
select is_empty($$ select * from email_address_get('ACME', null, 'UPLOAD_MSG') $$, 'no address for another purpose');

-- The SMTP password never stays in the configuration.
select results_eq($$ select "SQLstatus" from upd_config('SMTP_LOGIN_PW', null, 'Mail-Secret-1') $$, $$ values (0) $$,
                  'the password is maintained like any key');
select results_eq($$ select cfg_value from get_system_config('SMTP_LOGIN_PW') $$, $$ values ('********'::text) $$,
                  'the configuration shows a mask');
select results_eq($$ select cfg_value from smtp_password_get() $$, $$ values ('Mail-Secret-1'::text) $$,
                  'the mail routine reads the password');
select is(pg_temp.as_worker($$ select cfg_value from smtp_password_get() $$), 'ERROR: Error! You are not signed on.',
          'not for a connection nobody signed on');
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker($$ select cfg_value from smtp_password_get() $$), null, 'not for a group that sends no mail');
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select cfg_value from smtp_password_get() $$), 'Mail-Secret-1', 'a clerk''s mail routine reads it');

select * from finish();
rollback;
