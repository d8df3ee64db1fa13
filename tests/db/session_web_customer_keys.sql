-- Web users' client and customer codes stored as typed before the profile
-- save stored keys: the upgrade rewrites each to the key it names by the key
-- rule (upper case, trimmed) and leaves, and reports, one that names no key.
begin;
select plan(3);
select set_config('wms.user_id', 'ADMIN', true);

-- As the database stood then: before the web client and customer were keys.
alter table user_profile drop constraint user_profile_web_client_ref_fkey;
alter table user_profile drop constraint user_profile_web_customer_ref_fkey;
insert into customer_master (client, customer, customer_name) values ('BETA', 'Lower', 'a key stored in lower case');
create temp table t_case (user_id text, client_before text, customer_before text, client_after text,
                          customer_after text, logged text);
insert into t_case values
  ('WEBTYPED', ' acme ', 'fairmart ', 'ACME', 'FAIRMART', 'client rewritten, customer rewritten'),
  ('WEBKEYS', 'ACME', 'GROCERLY', 'ACME', 'GROCERLY', ''),
  ('WEBCUST', 'ACME', ' HomePlus', 'ACME', 'HOMEPLUS', 'customer rewritten'),
  ('WEBLOWER', 'BETA', 'lower ', 'BETA', 'Lower', 'customer rewritten'),
  ('WEBOTHER', 'ACME', 'circuitco', 'ACME', 'circuitco', 'customer left'),
  ('WEBNOCLI', 'nowhere', 'fairmart', 'nowhere', 'fairmart', 'client left, customer left'),
  ('WEBBLANK', 'ACME', '  ', 'ACME', '  ', 'customer left'),
  ('WEBNONE', null, null, null, null, '');
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, web_client, web_customer, created_by)
select user_id, 'web', 'GUESTS', 10, 'WEB', client_before, customer_before, 'OLD' from t_case;
delete from data_repair_log;

\set m :migrations '/3082_web_customer_keys.sql'
\i :m

select is_empty($$ select t.user_id from t_case t join user_profile u using (user_id)
                    where u.web_client is distinct from t.client_after or u.web_customer is distinct from t.customer_after $$,
  'each code that names one key by the key rule is rewritten to it, the others left');
select set_eq($$ select row_key || ' ' || split_part(subject, '.', 2) || ' ' || split_part(note, ' ', 1)
                  from data_repair_log where row_key like 'WEB%' $$,
  $$ values ('WEBTYPED web_client rewritten'), ('WEBTYPED web_customer rewritten'),
            ('WEBCUST web_customer rewritten'), ('WEBLOWER web_customer rewritten'),
            ('WEBOTHER web_customer matches'), ('WEBNOCLI web_client matches'), ('WEBNOCLI web_customer matches'),
            ('WEBBLANK web_customer matches') $$,
  'every code rewritten or left is logged');
\i :m
select is((select count(*)::int from data_repair_log where note like 'rewritten%'), 4,
  'run again, nothing more is rewritten');

select * from finish();
rollback;
