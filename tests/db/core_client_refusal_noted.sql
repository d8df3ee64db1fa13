-- client_refusal takes the acting user's access that the statement noted
-- (the wrapper's read, acting_access_scope) in place of reading the sign-on,
-- the right and the group's client limit again: its answer is the one the
-- look-up of the tables gives (acting_check, then client_access_refusal),
-- word for word, for every kind of user and state, client code and right.
begin;
select plan(2);
select set_config('wms.user_id', 'ADMIN', true);

insert into user_group (groupid, group_name, access_level) values ('NOTECLI', 'Limited to clients', 30),
                                                                    ('NOTEFREE', 'Not limited', 30);
insert into user_profile (user_id, user_name, user_group) values
  ('NCLIM', 'Limited to ACME', 'NOTECLI'),
  ('NCFREE', 'Every client', 'NOTEFREE'),
  ('NCNOGRP', 'No group', null),
  ('NCPWD', 'Password to change', 'NOTEFREE');
insert into user_password (user_id, password_hash, must_change)
values ('NCPWD', crypt('Set-By-Admin-1', gen_salt('bf', 4)), true);
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) values
  ('NOTECLI', 'CLIENT', 'ACME', 'Y', 'TEST'),
  ('NOTECLI', 'CLIENT', 'BETA', 'N', 'TEST');
-- a right of the menu granted to both groups, one granted to neither
insert into menu_option (product_code, option_name, description) values ('WMS', 'NOTE TEST RIGHT', 'Notes test');
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
select g, 'WMS', 'NOTE TEST RIGHT', 'Y' from unnest(array['NOTECLI', 'NOTEFREE']) g;

-- Both answers for one client code and right, as the working login would
-- reach them: noted (the access read once, then client_refusal) and read
-- (no note: acting_check and client_access_refusal on the tables).
create function pg_temp.both_answers(p_client text, p_option text) returns text
language plpgsql security definer as $$
declare
  c record;
  v_read text;
  v_noted text;
  v_scope jsonb;
begin
  perform set_config('wms.acting_scope', '', true);
  c := acting_check(p_option);
  v_read := coalesce(c.refusal, client_access_refusal(p_client, c.user_id, c.user_group));
  perform set_config('wms.acting_scope', '', true);
  v_scope := acting_access_scope();
  v_noted := client_refusal(p_client, p_option);
  return format('%s|%s|%s', acting_scope_noted() is not null, coalesce(v_read, 'open'), coalesce(v_noted, 'open'));
end $$;
grant execute on function pg_temp.both_answers(text, text) to wms_user;

create temp table t_case (user_id text, client text, option text);
insert into t_case
select u, c, o
  from unnest(array['NCLIM', 'NCFREE', 'NCNOGRP', 'NCPWD', 'SUPER1']) u,
       unnest(array['ACME', 'BETA', 'CORAL', ' ACME', 'acme', '', null, 'NOSUCHCLIENT']) c,
       unnest(array[null, 'NOTE TEST RIGHT', 'NO SUCH RIGHT']) o;

create temp table t_answer (user_id text, client text, option text, answer text);
do $$ declare r record; begin
  for r in select * from t_case loop
    perform pg_temp.bind_as(r.user_id);
    insert into t_answer values (r.user_id, r.client, r.option,
                                 pg_temp.as_worker(format('select pg_temp.both_answers(%L, %L)', r.client, r.option)));
  end loop;
end $$;

select is((select count(*)::integer from t_answer where answer like 't|%'), (select count(*)::integer from t_case),
          'the access is noted in every case (each user may act: a password to change and no group are refused later)');
select is_empty($$ select user_id, client, option, answer from t_answer
                    where split_part(answer, '|', 2) is distinct from split_part(answer, '|', 3) $$,
  'the noted answer is the tables'' answer, word for word, in every case');

select * from finish();
rollback;
