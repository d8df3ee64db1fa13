begin;
select plan(3);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

-- Client parameters belong to the master data; the table stands in here when
-- this database has none yet.
create table if not exists client_parameter (
  client text not null, second_key text not null default '', param_group text not null, param_code text not null,
  param_value text, param_desc text, primary key (client, second_key, param_group, param_code));

insert into client_parameter (client, second_key, param_group, param_code, param_value, param_desc) values
  ('ACME', '', 'CLIENT_LABEL', 'CARTON', 'ACME Carton.rpt', 'Carton label'),
  ('ACME', '', 'CLIENT_LABEL', 'ITEM', 'ACME Item.rpt', 'Item label'),
  ('ACME', 'SHOP1', 'CLIENT_LABEL', 'ITEM', 'Shop1 Item.rpt', 'Shop item label'),
  ('ACME', '', 'EMAIL_PARAMETER', 'EMAIL_ENABLED', 'Y', 'E-mail on');

select results_eq($$ select param_code, "Param_desc", param_value from client_parameter_list_get('ACME', null, 'CLIENT_LABEL') $$,
                  $$ values ('CARTON'::text, 'Carton label'::text, 'ACME Carton.rpt'::text),
                            ('ITEM'::text, 'Item label'::text, 'ACME Item.rpt'::text) $$,
                  'the client''s label templates of the group only');
select results_eq($$ select param_value from client_parameter_list_get('acme', 'SHOP1', 'CLIENT_LABEL') $$,
                  $$ values ('ACME Carton.rpt'::text), ('Shop1 Item.rpt'::text) $$,
                  'a customer''s own row stands in for the client''s');
select is_empty($$ select * from client_parameter_list_get('BETA', null, 'CLIENT_LABEL') $$, 'another client has none');

select * from finish();
rollback;
