-- The user's clients (acting_clients) are exactly those client_refusal lets
-- pass, for every client, whoever acts and in whatever state: users of groups
-- without client rights, limited to some clients, with rights only refused
-- ("N"), limited to a code that names no client; a user without a group,
-- disabled, locked out, with a password to change, signed off or never signed
-- on; and the owner's scripts acting for a named user or for nobody known.
-- Each named client (acting_clients(client)) agrees too, and a code that
-- names no client gives none.
begin;
select plan(14);
select set_config('wms.user_id', 'ADMIN', true);

-- A few more clients, one of them granted to a group with a padded code.
insert into client_master (client, client_name, company)
select 'AGREE' || g, 'Agreement test client ' || g, 'VANTREL' from generate_series(1, 8) g;
insert into user_group (groupid, group_name, access_level) values ('REFUSEDONLY', 'Only refused rows', 30),
                                                                    ('NOCLIENT', 'Granted a code of no client', 30);
insert into user_profile (user_id, user_name, user_group) values ('REFUSER', 'Refused rows only', 'REFUSEDONLY'),
                                                                 ('NOCLI', 'No client granted', 'NOCLIENT');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) values
  ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'),
  ('SUPERVISORS', 'CLIENT', 'AGREE3', 'Y', 'TEST'),
  ('SUPERVISORS', 'CLIENT', 'ACME', 'N', 'TEST'),
  ('CLERKS', 'CLIENT', 'CORAL', 'Y', 'TEST'),
  ('CLERKS', 'CLIENT', 'BETA', 'N', 'TEST'),
  ('REFUSEDONLY', 'CLIENT', 'ACME', 'N', 'TEST'),
  ('NOCLIENT', 'CLIENT', 'NOSUCHCLIENT', 'Y', 'TEST'),
  -- a right of another kind does not limit the clients
  ('GUESTS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');

-- Where acting_clients and client_refusal disagree for the acting user:
-- 'same (<n> clients)' when they agree on the whole list and on every client
-- named (and on a code of no client), else the clients on which they differ.
-- Security definer: the working login runs it (pg_temp.as_worker) without
-- the right to run the helpers itself.
create function pg_temp.agreement() returns text
language plpgsql security definer as $$
declare
  v_list text[] := array(select c from acting_clients() c order by 1);
  v_allowed text[] := array(select m.client from client_master m where client_refusal(m.client) is null order by 1);
  v_named text[] := array(select m.client from client_master m
                           where exists (select 1 from acting_clients(m.client) c where c = m.client)
                              <> (client_refusal(m.client) is null)
                              or (select count(*) from acting_clients(m.client)) > 1
                           order by 1);
begin
  if v_list is distinct from v_allowed then
    return format('list %s against %s', v_list, v_allowed);
  end if;
  if cardinality(v_named) > 0 then
    return format('named clients differ: %s', v_named);
  end if;
  if exists (select 1 from acting_clients('NOSUCHCLIENT')) or exists (select 1 from acting_clients('')) then
    return 'a code of no client is answered';
  end if;
  return format('same (%s clients)', cardinality(v_list));
end $$;
grant execute on function pg_temp.agreement() to wms_user;

-- As the working login, bound to the user in the state, undone after.
create function pg_temp.agreement_of(p_user text, p_state text default null) returns text
language sql as $$ select pg_temp.as_worker_in_state(p_user, p_state, 'select pg_temp.agreement()') $$;

select is(pg_temp.agreement_of('ADMIN'), 'same (11 clients)', 'a group without client rights: every client');
select is(pg_temp.agreement_of('SUPER1'), 'same (2 clients)', 'a group limited to two clients (a third refused)');
select is(pg_temp.agreement_of('CLERK1'), 'same (1 clients)', 'a group limited to one client');
select is(pg_temp.agreement_of('REFUSER'), 'same (11 clients)', 'a group whose client rows are all refused, never granted: every client');
select is(pg_temp.agreement_of('NOCLI'), 'same (0 clients)', 'a group granted only a code that names no client');
select is(pg_temp.agreement_of('GUEST1'), 'same (11 clients)', 'rights of another kind do not limit the clients');
select is(pg_temp.agreement_of('CLERK1', 'no group'), 'same (0 clients)', 'a user without a group');
select is(pg_temp.agreement_of('CLERK1', 'disabled'), 'same (0 clients)', 'a disabled user');
select is(pg_temp.agreement_of('CLERK1', 'locked'), 'same (0 clients)', 'a locked-out user');
select is(pg_temp.agreement_of('SUPER1', 'must change'), 'same (0 clients)', 'a password to change first');
select is(pg_temp.agreement_of('SUPER1', 'ended'), 'same (0 clients)', 'a session signed off');
select is(pg_temp.agreement_of(null), 'same (0 clients)', 'a connection never signed on');

-- The owner's scripts act for the user they name.
select set_config('wms.user_id', 'SUPER1', true);
select is(pg_temp.agreement(), 'same (2 clients)', 'the owner''s scripts acting for a limited user');
select set_config('wms.user_id', 'NOBODY', true);
select is(pg_temp.agreement(), 'same (0 clients)', 'the owner''s scripts acting for no known user');

select * from finish();
rollback;
